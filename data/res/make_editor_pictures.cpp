// make_editor_pictures FOLDER: draws the chart view's own pictures into FOLDER (normally
// data/res), one 24-bit ".ymg" with an 8-bit alpha plane each:
//
//   n000-n003   node boxes by picture selector: normal, current, invalid, scene-flow command
//   n010-n016   overlays over a box (mostly transparent): link, selected, warning, unused,
//               pair mark, dimmed (drawn at reduced level, so it is an opaque dark box), walk mark
//   n100+s      arrow start connector on side s (0 up, 2 right, 4 down, 6 left)
//   n120+s      arrow head of an arrow going towards s
//   n021        the animated picture: a strip of spinner frames
//   n022, n023  the six-button bar, plain and highlighted
//   n024        the scene chart corner picture
//   c000        the information box background
//
// Shapes are tested at 4 x 4 points per pixel in integer coordinates, so edges are smooth and
// the output depends on nothing but this program: the files can be regenerated and compared.

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/atomic_file.h"
#include "media/picture.h"
#include "media/ymg_codec.h"
#include "scenario/chart_metrics.h"

using namespace yumetsu;

namespace {

// Geometry is in sub-pixels: kSub per pixel, so half pixels are exact.
constexpr int64_t kSub = 8;
constexpr int64_t px(int64_t pixels) { return pixels * kSub; }

// A region of the plane: is the sub-pixel point (x, y) inside?
using Shape = std::function<bool(int64_t x, int64_t y)>;

struct Point {
  int64_t x, y;  // sub-pixels
};
constexpr Point at(int64_t x, int64_t y) { return {px(x), px(y)}; }

// The rectangle [left, right) x [top, bottom) with circular corners of the radius.
Shape roundRect(int64_t left, int64_t top, int64_t right, int64_t bottom, int64_t radius = 0) {
  return [=](int64_t x, int64_t y) {
    if (x < left || x >= right || y < top || y >= bottom) return false;
    const int64_t cx = x < left + radius ? left + radius : x >= right - radius ? right - radius : x;
    const int64_t cy = y < top + radius ? top + radius : y >= bottom - radius ? bottom - radius : y;
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
  };
}
// A pixel rectangle, with a radius in pixels.
Shape box(int64_t left, int64_t top, int64_t right, int64_t bottom, int64_t radius = 0) {
  return roundRect(px(left), px(top), px(right), px(bottom), px(radius));
}

Shape disc(Point centre, int64_t radius) {
  return [=](int64_t x, int64_t y) {
    return (x - centre.x) * (x - centre.x) + (y - centre.y) * (y - centre.y) <= radius * radius;
  };
}

// A convex polygon with its corners in either order around it.
Shape polygon(std::vector<Point> corners) {
  return [corners = std::move(corners)](int64_t x, int64_t y) {
    bool positive = false, negative = false;
    for (size_t i = 0; i < corners.size(); ++i) {
      const Point& a = corners[i];
      const Point& b = corners[(i + 1) % corners.size()];
      const int64_t cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
      positive |= cross > 0;
      negative |= cross < 0;
    }
    return !(positive && negative);
  };
}

// A line of the width from a to b with round ends.
Shape stroke(Point a, Point b, int64_t width) {
  return [=](int64_t x, int64_t y) {
    const int64_t abx = b.x - a.x, aby = b.y - a.y, apx = x - a.x, apy = y - a.y;
    const int64_t along = abx * apx + aby * apy, length2 = abx * abx + aby * aby;
    const int64_t half2 = width * width / 4;
    if (along <= 0) return apx * apx + apy * apy <= half2;
    if (along >= length2) return (x - b.x) * (x - b.x) + (y - b.y) * (y - b.y) <= half2;
    const int64_t cross = abx * apy - aby * apx;
    return cross * cross <= half2 * length2;
  };
}

Shape any(std::vector<Shape> shapes) {
  return [shapes = std::move(shapes)](int64_t x, int64_t y) {
    for (const Shape& s : shapes)
      if (s(x, y)) return true;
    return false;
  };
}
Shape both(Shape a, Shape b) {
  return [=](int64_t x, int64_t y) { return a(x, y) && b(x, y); };
}
Shape except(Shape a, Shape b) {
  return [=](int64_t x, int64_t y) { return a(x, y) && !b(x, y); };
}
// Diagonal stripes of the period (sub-pixels), half of each period inside.
Shape stripes(int64_t period) {
  return [=](int64_t x, int64_t y) { return (x + y) % period < period / 2; };
}
// Squares of the side (sub-pixels) in a chequer: cuts a frame thinner than a square into dashes.
Shape chequer(int64_t side) {
  return [=](int64_t x, int64_t y) { return (x / side + y / side) % 2 == 0; };
}

struct Rgb {
  uint8_t red, green, blue;
};
// A colour written 0xRRGGBB.
constexpr Rgb rgb(uint32_t value) {
  return {static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
          static_cast<uint8_t>(value)};
}

// A picture being drawn: straight (not premultiplied) colour and opacity per pixel.
class Canvas {
public:
  Canvas(int width, int height) : width_(width), height_(height), pixels_(width * height) {}

  // Lays colour at the opacity over the shape, edges weighted by how much of a pixel they cover.
  void paint(const Shape& shape, Rgb colour, int opacity = 255) {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        int covered = 0;
        for (int64_t sy = 1; sy < kSub; sy += 2)
          for (int64_t sx = 1; sx < kSub; sx += 2) covered += shape(px(x) + sx, px(y) + sy);
        if (covered > 0) over(pixels_[y * width_ + x], colour, (opacity * covered + 8) / 16);
      }
  }

  // The picture as a 24-bit colour plane with an 8-bit alpha plane, rows bottom-up.
  Picture picture() const {
    Picture picture;
    picture.dib.create(width_, height_, 24);
    picture.alpha.assign(static_cast<size_t>(picture.alphaRowSize() * height_), 0);
    picture.alphaKind = AlphaKind::Full;
    for (int row = 0; row < height_; ++row) {
      uint8_t* colour = picture.dib.storedRow(row);
      uint8_t* alpha = picture.alpha.data() + row * picture.alphaRowSize();
      for (int x = 0; x < width_; ++x) {
        const Pixel& p = pixels_[(height_ - 1 - row) * width_ + x];
        colour[3 * x] = p.blue;
        colour[3 * x + 1] = p.green;
        colour[3 * x + 2] = p.red;
        alpha[x] = p.alpha;
      }
    }
    return picture;
  }

private:
  struct Pixel {
    uint8_t red = 0, green = 0, blue = 0, alpha = 0;
  };

  static void over(Pixel& p, Rgb colour, int alpha) {
    if (alpha <= 0) return;
    const int below = p.alpha * (255 - alpha);  // weight of the old colour, times 255
    const int total = alpha * 255 + below;      // the new opacity, times 255
    auto mix = [&](uint8_t top, uint8_t old) {
      return static_cast<uint8_t>((top * alpha * 255 + old * below + total / 2) / total);
    };
    p.red = mix(colour.red, p.red);
    p.green = mix(colour.green, p.green);
    p.blue = mix(colour.blue, p.blue);
    p.alpha = static_cast<uint8_t>((total + 127) / 255);
  }

  int width_, height_;
  std::vector<Pixel> pixels_;  // top-down
};

const ChartMetrics kMetrics;
const int kNodeWidth = kMetrics.node.width, kNodeHeight = kMetrics.node.height;
constexpr int kNodeRadius = 6;

// The outline of a node box, inset by the pixels.
Shape nodeShape(int inset) {
  return box(inset, inset, kNodeWidth - inset, kNodeHeight - inset, kNodeRadius - inset / 2);
}

// ---- node boxes ----

// How a node box is drawn; the box is filled with border, then with body inside the border.
enum class Marking { None, Hatched, DoubleBorder };

struct BoxLook {
  uint32_t body, border;
  int borderWidth;
  Marking marking;
};
// By picture selector: normal, current (warm, thick edge), invalid (grey, hatched: it takes no
// part in the run), scene-flow command (violet, double edge: the run leaves the line here).
// Selection (blue) and the marks have colours of their own, so no box looks marked.
constexpr BoxLook kBoxLooks[] = {
    {0xEEF1F4, 0x46515C, 1, Marking::None},
    {0xFFF1BF, 0xE88E00, 3, Marking::None},
    {0xBDC0C4, 0x70757B, 1, Marking::Hatched},
    {0xF0EAFF, 0x6C44B8, 1, Marking::DoubleBorder},
};

void drawBox(Canvas& c, const BoxLook& look) {
  c.paint(nodeShape(0), rgb(look.border));
  c.paint(nodeShape(look.borderWidth), rgb(look.body));
  const Shape inside = nodeShape(look.borderWidth);
  switch (look.marking) {
    case Marking::None: break;
    case Marking::Hatched: c.paint(both(inside, stripes(px(8))), rgb(0xAEB1B5)); break;
    case Marking::DoubleBorder:
      c.paint(except(nodeShape(2), nodeShape(3)), rgb(look.border));
      break;
  }
}

// ---- overlays ----

void drawLink(Canvas& c) {  // a dashed inner frame and a folded corner
  const Rgb teal = rgb(0x00808C);
  c.paint(both(except(nodeShape(2), nodeShape(4)), chequer(px(6))), teal);
  c.paint(both(nodeShape(0), polygon({at(0, 0), at(13, 0), at(0, 13)})), teal);
}
void drawSelected(Canvas& c) {  // a blue tint and a bold blue frame
  const Rgb blue = rgb(0x2A7FFF);
  c.paint(nodeShape(0), blue, 56);
  c.paint(except(nodeShape(0), nodeShape(3)), blue);
}
void drawWarning(Canvas& c) {  // a red frame and a yellow "!" triangle at the top right
  c.paint(except(nodeShape(0), nodeShape(2)), rgb(0xE0301E));
  c.paint(polygon({{px(86), px(0)}, {px(96), px(18)}, {px(76), px(18)}}), rgb(0x4A3000));
  c.paint(polygon({{px(86), px(3)}, {px(94), px(17)}, {px(78), px(17)}}), rgb(0xFFC81E));
  c.paint(stroke({px(86), px(7)}, {px(86), px(11)}, px(2)), rgb(0x201400));
  c.paint(disc({px(86), px(14)}, px(1)), rgb(0x201400));
}
void drawUnused(Canvas& c) {  // a thin grey frame
  c.paint(except(nodeShape(0), nodeShape(1)), rgb(0x909090));
}
void drawPairMark(Canvas& c) {  // magenta brackets at the four corners
  const Rgb magenta = rgb(0xD0209A);
  const int w = kNodeWidth, h = kNodeHeight, arm = 14, thick = 3;
  c.paint(both(nodeShape(0),
               any({box(0, 0, arm, thick), box(0, 0, thick, arm), box(w - arm, 0, w, thick),
                    box(w - thick, 0, w, arm), box(0, h - thick, arm, h), box(0, h - arm, thick, h),
                    box(w - arm, h - thick, w, h), box(w - thick, h - arm, w, h)})),
          magenta);
}
void drawDimmed(Canvas& c) {  // blended at a low level, an opaque dark box darkens the node
  c.paint(nodeShape(0), rgb(0x202830));
}
void drawWalkMark(Canvas& c) {  // drawn under the texts: a green wash and a green bottom band
  const Rgb green = rgb(0x22A650);
  c.paint(nodeShape(1), green, 72);
  c.paint(both(nodeShape(0), box(0, kNodeHeight - 5, kNodeWidth, kNodeHeight)), green);
}

// ---- arrow connectors ----

constexpr Rgb kArrowColour = {0xFF, 0xFF, 0xFF};

// The size of the connector picture on side s (s = 0, 2, 4, 6).
PictureSize sideSize(const std::array<PictureSize, 4>& sizes, int side) { return sizes[side / 2]; }

// Per side (up, right, down, left), points and rectangles of connector pictures in halves of
// the picture's width and height.
struct Halves {
  int x, y;
};
// The half of a start connector that touches the node (top-left and bottom-right corner): the
// bottom half of one above the node, the left half of one right of it, and so on.
constexpr std::array<std::array<Halves, 2>, 4> kNearHalf = {{
    {{{0, 1}, {2, 2}}},
    {{{0, 0}, {1, 2}}},
    {{{0, 0}, {2, 1}}},
    {{{1, 0}, {2, 2}}},
}};
// The tip and the two back corners of an arrow head pointing towards the side.
constexpr std::array<std::array<Halves, 3>, 4> kHeadCorners = {{
    {{{1, 0}, {2, 2}, {0, 2}}},
    {{{2, 1}, {0, 2}, {0, 0}}},
    {{{1, 2}, {0, 0}, {2, 0}}},
    {{{0, 1}, {2, 0}, {2, 2}}},
}};

Point inPicture(PictureSize size, Halves h) {
  return {px(size.width) * h.x / 2, px(size.height) * h.y / 2};
}

// Start connector on side s of the source node: a tab, square where it meets the node.
void drawStart(Canvas& c, int side, PictureSize size) {
  const Point from = inPicture(size, kNearHalf[side / 2][0]);
  const Point to = inPicture(size, kNearHalf[side / 2][1]);
  c.paint(any({box(0, 0, size.width, size.height, std::min(size.width, size.height) / 2),
               roundRect(from.x, from.y, to.x, to.y)}),
          kArrowColour);
}
// Arrow head of an arrow going towards s: a triangle pointing that way.
void drawHead(Canvas& c, int side, PictureSize size) {
  std::vector<Point> corners;
  for (Halves corner : kHeadCorners[side / 2]) corners.push_back(inPicture(size, corner));
  c.paint(polygon(std::move(corners)), kArrowColour);
}

// ---- the animated picture ----

constexpr int kSpinnerFrames = 8, kSpinnerSide = 32;
// cos and sin of k × 45°, times 1000.
constexpr int kCos[kSpinnerFrames] = {1000, 707, 0, -707, -1000, -707, 0, 707};
constexpr int kSin[kSpinnerFrames] = {0, 707, 1000, 707, 0, -707, -1000, -707};

// Frame f of a ring of eight dots whose bright dot goes round clockwise, a fading tail behind.
void drawSpinner(Canvas& c) {
  for (int frame = 0; frame < kSpinnerFrames; ++frame)
    for (int dot = 0; dot < kSpinnerFrames; ++dot) {
      const int age = (frame - dot + kSpinnerFrames) % kSpinnerFrames;  // 0: the bright dot
      const Point centre{px(frame * kSpinnerSide + kSpinnerSide / 2) + px(10) * kCos[dot] / 1000,
                         px(kSpinnerSide / 2) + px(10) * kSin[dot] / 1000};
      c.paint(disc(centre, px(3)), rgb(0xFFFFFF), 255 - age * 28);
    }
}

// ---- the button bar ----

constexpr int kButtonWidth = 38, kButtonHeight = 34;
constexpr int kButtonTops[] = {0, 42, 76, 110, 152, 186};
constexpr int kBarHeight = kButtonTops[5] + kButtonHeight;

// The icon of each button, within a 38 × 34 button whose top is at top.
using Icon = Shape (*)(int top);
Point in(int top, int x, int y) { return at(x, top + y); }
const Icon kIcons[] = {
    [](int t) {  // back to the scene chart: a house
      return any({polygon({in(t, 19, 6), in(t, 31, 17), in(t, 7, 17)}),
                  except(box(10, t + 16, 28, t + 28), box(17, t + 21, 21, t + 28))});
    },
    [](int t) {  // layout editor: a frame divided into panes
      return any({except(box(7, t + 7, 31, t + 27), box(9, t + 9, 29, t + 25)),
                  box(11, t + 11, 18, t + 23), box(20, t + 11, 27, t + 16),
                  box(20, t + 18, 27, t + 23)});
    },
    [](int t) {  // picture palette: a framed landscape with a sun
      return any({except(box(7, t + 7, 31, t + 27), box(9, t + 9, 29, t + 25)),
                  disc({px(24), px(t + 13)}, px(2)),
                  polygon({in(t, 10, 24), in(t, 16, 15), in(t, 22, 24)}),
                  polygon({in(t, 18, 24), in(t, 23, 18), in(t, 28, 24)})});
    },
    [](int t) {  // message view: a speech bubble with lines
      return any({except(box(7, t + 6, 31, t + 23, 4), box(9, t + 8, 29, t + 21, 3)),
                  polygon({in(t, 12, 22), in(t, 18, 22), in(t, 11, 29)}),
                  stroke(in(t, 13, 12), in(t, 25, 12), px(2)),
                  stroke(in(t, 13, 17), in(t, 21, 17), px(2))});
    },
    [](int t) {  // room above the current node: a bar and an arrow down
      return any({box(9, t + 6, 29, t + 9), stroke(in(t, 19, 12), in(t, 19, 22), px(3)),
                  polygon({in(t, 12, 20), in(t, 26, 20), in(t, 19, 28)})});
    },
    [](int t) {  // room left of the current node: a bar and an arrow right
      return any({box(7, t + 7, 10, t + 27), stroke(in(t, 13, 17), in(t, 23, 17), px(3)),
                  polygon({in(t, 21, 10), in(t, 21, 24), in(t, 30, 17)})});
    },
};

struct ButtonLook {
  uint32_t face;
  int faceOpacity;
  uint32_t border, icon;
};
constexpr ButtonLook kPlainButton = {0x1C2733, 215, 0x6F8499, 0xE3EAF1};
constexpr ButtonLook kHoverButton = {0x2F6FC0, 240, 0xA8D0FF, 0xFFFFFF};

void drawButtonBar(Canvas& c, const ButtonLook& look) {
  for (size_t i = 0; i < std::size(kButtonTops); ++i) {
    const int t = kButtonTops[i];
    c.paint(box(0, t, kButtonWidth, t + kButtonHeight, 6), rgb(look.border));
    c.paint(box(1, t + 1, kButtonWidth - 1, t + kButtonHeight - 1, 5), rgb(look.face),
            look.faceOpacity);
    c.paint(kIcons[i](t), rgb(look.icon));
  }
}

// ---- the corner picture and the information box ----

constexpr int kCornerWidth = 128, kCornerHeight = 32;

// A tab standing on the bottom edge with a small scene chart: three boxes joined by arrows.
void drawCorner(Canvas& c) {
  c.paint(box(0, 0, kCornerWidth, kCornerHeight + 8, 8), rgb(0x0E1A2E), 170);
  for (int left : {10, 50, 90}) c.paint(box(left, 9, left + 28, 23, 3), rgb(0xDCE6F0));
  for (int left : {38, 78}) {
    c.paint(stroke(at(left + 1, 16), at(left + 7, 16), px(2)), rgb(0xFFFFFF));
    c.paint(polygon({at(left + 6, 12), at(left + 11, 16), at(left + 6, 20)}), rgb(0xFFFFFF));
  }
}

constexpr int kInfoWidth = 400, kInfoHeight = 150;  // text area 384 × 134 at (8, 8)

void drawInfoBox(Canvas& c) {
  c.paint(box(0, 0, kInfoWidth, kInfoHeight, 10), rgb(0x8FA6BF));
  c.paint(box(2, 2, kInfoWidth - 2, kInfoHeight - 2, 8), rgb(0x0C1420), 230);
  c.paint(except(box(3, 3, kInfoWidth - 3, kInfoHeight - 3, 7),
                 box(4, 4, kInfoWidth - 4, kInfoHeight - 4, 6)),
          rgb(0x2A3A4E));
}

// ---- the list of pictures ----

struct EditorPicture {
  std::string name;  // without ".ymg"
  int width, height;
  std::function<void(Canvas&)> draw;
};

std::string numbered(int number) {
  char name[8];
  std::snprintf(name, sizeof name, "n%03d", number);
  return name;
}

std::vector<EditorPicture> editorPictures() {
  std::vector<EditorPicture> pictures;
  for (int id = 0; id < 4; ++id)
    pictures.push_back(
        {numbered(id), kNodeWidth, kNodeHeight, [id](Canvas& c) { drawBox(c, kBoxLooks[id]); }});
  const std::pair<int, void (*)(Canvas&)> overlays[] = {
      {10, drawLink},     {11, drawSelected}, {12, drawWarning},  {13, drawUnused},
      {14, drawPairMark}, {15, drawDimmed},   {16, drawWalkMark},
  };
  for (const auto& [id, draw] : overlays)
    pictures.push_back({numbered(id), kNodeWidth, kNodeHeight, draw});
  for (int side : {kArrowUp, kArrowRight, kArrowDown, kArrowLeft}) {
    const PictureSize start = sideSize(kMetrics.startConnector, side);
    pictures.push_back({numbered(100 + side), start.width, start.height,
                        [side, start](Canvas& c) { drawStart(c, side, start); }});
    // The head lies on the target's side facing back along the arrow.
    const PictureSize head = sideSize(kMetrics.endConnector, (side + 4) % 8);
    pictures.push_back({numbered(120 + side), head.width, head.height,
                        [side, head](Canvas& c) { drawHead(c, side, head); }});
  }
  pictures.push_back({"n021", kSpinnerFrames * kSpinnerSide, kSpinnerSide, drawSpinner});
  pictures.push_back(
      {"n022", kButtonWidth, kBarHeight, [](Canvas& c) { drawButtonBar(c, kPlainButton); }});
  pictures.push_back(
      {"n023", kButtonWidth, kBarHeight, [](Canvas& c) { drawButtonBar(c, kHoverButton); }});
  pictures.push_back({"n024", kCornerWidth, kCornerHeight, drawCorner});
  pictures.push_back({"c000", kInfoWidth, kInfoHeight, drawInfoBox});
  return pictures;
}

bool write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::error_code failed;
  std::filesystem::create_directories(path.parent_path(), failed);
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (failed || !replaceFileAtomically(path.string(), text)) {
    std::fprintf(stderr, "make_editor_pictures: %s: cannot be written\n", path.string().c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_editor_pictures FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  for (const EditorPicture& picture : editorPictures()) {
    Canvas canvas(picture.width, picture.height);
    picture.draw(canvas);
    const std::vector<uint8_t> bytes =
        encodeYmg(canvas.picture(), YmgHeader::kNoKey, kYmgLzssAlt).fileBytes();
    if (!write(folder / (picture.name + ".ymg"), bytes)) return 1;
  }
  return 0;
}
