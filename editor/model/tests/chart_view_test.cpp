// The chart view assembled: the chart painted into the base surface and presented where it
// changed, the overlays on their layers, and scrolling that moves pixels instead of painting
// the whole view again.

#include "editor/model/chart_view.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

#include "core/native_path.h"
#include "core/testing/fake_clock.h"
#include "core/testing/temp_dir.h"
#include "editor/model/chart_painter.h"
#include "editor/model/surface_canvas.h"
#include "media/tests/fixed_advance_font.h"
#include "scenario/command_codes.h"
#include "scenario/ux_node_manager.h"

namespace yumetsu {

// Rectangles print as their edges (defined with the view state's tests).
void PrintTo(const FCRect& r, std::ostream* out);

namespace {

constexpr uint32_t kNormalBox = 0x0000C0, kCurrentBox = 0xC00000;
constexpr uint32_t kBar = 0x808080, kLitBar = 0x00FFFF, kCorner = 0xFF00FF,
                   kLayoutPicture = 0x00C0C0;

// A layout command's picture: 288 × 128 of one colour (it fits the popup at half size).
struct OnePictureSource final : NodePictureSource {
  std::unique_ptr<FCVSurface24> picture(const UxChartNode& node) override {
    if (node.commandCode() != CMD_LAYOUT) return nullptr;
    auto out = std::make_unique<FCVSurface24>();
    out->create(288, 128);
    out->fill(kLayoutPicture);
    return out;
  }
};

// Records every rectangle presented.
struct RecordingPresenter final : ViewportPresenter {
  void show(const FCVSurface24&, const FCRect& source, const FCRect&) override {
    shown.push_back(source);
  }
  std::vector<FCRect> shown;
};

// A folder of editor pictures, each filled with one colour (fully opaque).
struct PictureFolder {
  TempDir dir;
  EditorPictures pictures{*fromNativeFolder(dir.path().string())};

  void add(const char* name, int width, int height, uint32_t colour) {
    FCVSurface24 picture;
    picture.create(width, height);
    picture.fill(colour);
    picture.createAlpha();
    EXPECT_TRUE(picture.save(*fromNativePath(dir.file(name))));
  }
};

// A view of 400 × 300 on a command chart: a box at (16, 16), another at (200, 100) linked
// from it, and one far away at (1500, 1200) that makes the chart larger than the view.
struct ViewFixture {
  FakeClock clock;
  PictureFolder folder;
  FixedAdvanceFontSource fonts;
  UxNodeManager manager;
  UxChartNode* root = manager.createRootChart();
  UxChartNode& scene = *root->createChild(200, 16, NODE_SCENE);
  UxChartNode& first = *scene.createCommandChild(16, 16, CMD_MESSAGE, FCString());
  UxChartNode& second = *scene.createCommandChild(200, 100, CMD_MESSAGE, FCString());
  UxChartNode& far = *scene.createCommandChild(1500, 1200, CMD_MESSAGE, FCString());
  UxChartNode& layout = *scene.createCommandChild(16, 200, CMD_LAYOUT, FCString());
  OnePictureSource nodePictures;
  std::unique_ptr<ChartView> view;
  RecordingPresenter presenter;

  ViewFixture() {
    folder.add("n000.ymg", 96, 48, kNormalBox);
    folder.add("n001.ymg", 96, 48, kCurrentBox);
    folder.add("n022.ymg", ButtonBar::kWidth, ButtonBar::kHeight, kBar);
    folder.add("n023.ymg", ButtonBar::kWidth, ButtonBar::kHeight, kLitBar);
    folder.add("n024.ymg", 64, 16, kCorner);
    folder.add("c000.ymg", InfoBox::kWidth, InfoBox::kHeight, 0x202020);
    first.connect(&second);
    view = std::make_unique<ChartView>(clock, folder.pictures, &nodePictures, fonts);
    view->setPresenter(&presenter);
    view->resize(400, 300);
    view->setChart(&scene);
    view->refresh();
    presenter.shown.clear();
  }
  uint32_t pixel(int x, int y) const { return view->backBuffer().pixel(x, y); }
  // The layer's place and level when it is visible; nothing when hidden or absent.
  std::optional<FCRect> shownAt(int layer) const {
    const LayerRecord* l = view->viewport().layer(layer);
    if (!l || !l->visible || l->level == 0) return std::nullopt;
    return l->destination();
  }
  int level(int layer) const { return view->viewport().layer(layer)->level; }
  void hover(const UxChartNode* node, FCPoint pointer) {
    (void)view->overlays().hover(pointer, node, view->state().view(), view->thumbnailsOnHover);
  }
};

FCRect sized(int32_t left, int32_t top, int32_t width, int32_t height) {
  return FCRect(left, top, left + width, top + height);
}

TEST(ChartView, PaintsTheChartAndPresentsOnlyWhatChanged) {
  ViewFixture f;
  ASSERT_EQ(f.view->backBuffer().width(), 400);
  ASSERT_EQ(f.view->backBuffer().height(), 300);
  EXPECT_EQ(f.pixel(0, 0), kCommandChartBackground);
  EXPECT_EQ(f.pixel(300, 250), kCommandChartBackground);
  EXPECT_EQ(f.pixel(250, 120), kNormalBox);
  EXPECT_EQ(f.pixel(90, 205), kNormalBox);

  // Nothing changed: nothing is presented.
  f.view->refresh();
  EXPECT_TRUE(f.presenter.shown.empty());

  // The current node changes its box; only its rectangle is painted and presented.
  f.view->state().setCurrentNode(&f.second);
  f.view->refresh();
  EXPECT_EQ(f.presenter.shown, std::vector<FCRect>{FCRect(200, 100, 296, 148)});
  EXPECT_EQ(f.pixel(250, 120), kCurrentBox);
  EXPECT_EQ(f.pixel(90, 205), kNormalBox);

  // Cleared: the scene chart's background everywhere.
  f.view->setChart(nullptr);
  f.view->refresh();
  EXPECT_EQ(f.pixel(250, 120), kSceneChartBackground);
}

TEST(ChartView, ANewSizeRepaintsEverything) {
  ViewFixture f;
  f.view->resize(500, 200);
  f.view->refresh();
  ASSERT_EQ(f.view->backBuffer().width(), 500);
  EXPECT_EQ(f.presenter.shown, std::vector<FCRect>{FCRect(0, 0, 500, 200)});
  EXPECT_EQ(f.pixel(250, 120), kNormalBox);
  EXPECT_EQ(f.pixel(450, 199), kCommandChartBackground);
}

TEST(ChartView, EachOverlayShowsOnItsLayerAtItsPlaceAndHidesAgain) {
  ViewFixture f;
  using L = ChartView;
  // Shown from the start: the overview (the chart is larger than the view) and the bar.
  EXPECT_EQ(f.shownAt(L::kOverviewLayer), sized(8, 8, 128 * 1596 / 1596, 128 * 1248 / 1596));
  EXPECT_EQ(f.shownAt(L::kOverviewFrameLayer), sized(8, 8, 400 * 128 / 1596, 300 * 128 / 1596));
  EXPECT_EQ(f.shownAt(L::kButtonBarLayer), sized(400 - 46, 8, 38, 220));
  for (int layer : {L::kCornerLayer, L::kPicturePopupLayer, L::kCommentLayer,
                    L::kInfoBackgroundLayer, L::kInfoTextLayer, L::kTipLayer, L::kStatusLayer})
    EXPECT_FALSE(f.shownAt(layer)) << layer;

  f.view->overlays().showInfo(-30, 40, "info", std::chrono::milliseconds(0));
  f.view->overlays().showTip(50, 60, "tip", std::chrono::milliseconds(1000));
  f.view->overlays().setStatus("status");
  f.second.explain = "a comment";
  f.hover(&f.second, FCPoint(210, 110));
  f.view->refresh();
  // Kept inside the client.
  EXPECT_EQ(f.shownAt(L::kInfoBackgroundLayer), sized(0, 40, 400, 150));
  EXPECT_EQ(f.shownAt(L::kInfoTextLayer), sized(8, 48, 384, 134));
  EXPECT_EQ(f.pixel(2, 42), 0x202020u);  // its background picture "c000"
  EXPECT_EQ(f.shownAt(L::kTipLayer), sized(50, 60, 400, 80));
  EXPECT_EQ(f.shownAt(L::kStatusLayer), sized(144, 12, 128 - 8, 54));
  EXPECT_EQ(f.shownAt(L::kCommentLayer), sized(200, 148 + 4, 400, 100));
  EXPECT_FALSE(f.shownAt(L::kPicturePopupLayer));  // thumbnails on hover are off

  f.view->overlays().hideInfo(false);
  f.hover(nullptr, FCPoint(5, 290));
  f.view->overlays().buttonBarEnabled = false;
  f.view->resize(1596, 1248);  // the whole chart fits: no overview
  f.view->refresh();
  for (int layer : {L::kInfoBackgroundLayer, L::kInfoTextLayer, L::kCommentLayer,
                    L::kButtonBarLayer, L::kOverviewLayer, L::kOverviewFrameLayer})
    EXPECT_FALSE(f.shownAt(layer)) << layer;
  // The status panel follows the new width.
  EXPECT_EQ(f.shownAt(L::kStatusLayer), sized(144, 12, 1596 - 280 - 8, 54));
}

TEST(ChartView, FadesSetTheLayersOpacityAtTheClocksPresent) {
  ViewFixture f;
  f.view->overlays().showInfo(0, 0, "info");  // fades in over 300 ms
  f.view->refresh();
  EXPECT_TRUE(f.view->animating());
  EXPECT_FALSE(f.shownAt(ChartView::kInfoBackgroundLayer));
  f.clock.advance(std::chrono::milliseconds(150));
  f.view->refresh();
  EXPECT_EQ(f.level(ChartView::kInfoBackgroundLayer), 8);
  EXPECT_EQ(f.level(ChartView::kInfoTextLayer), 8);
  f.clock.advance(std::chrono::milliseconds(150));
  f.view->refresh();
  EXPECT_EQ(f.level(ChartView::kInfoBackgroundLayer), 16);
  EXPECT_FALSE(f.view->animating());

  // The tip stays for its time, then fades out.
  f.view->overlays().showTip(0, 0, "tip", std::chrono::milliseconds(1000));
  f.view->refresh();
  EXPECT_TRUE(f.view->animating());
  EXPECT_EQ(f.level(ChartView::kTipLayer), 16);
  f.clock.advance(std::chrono::milliseconds(1000));
  f.view->refresh();  // the timer fires: the fade out starts
  f.clock.advance(std::chrono::milliseconds(150));
  f.view->refresh();
  EXPECT_EQ(f.level(ChartView::kTipLayer), 8);
  f.clock.advance(std::chrono::milliseconds(150));
  f.view->refresh();
  EXPECT_FALSE(f.shownAt(ChartView::kTipLayer));
  EXPECT_FALSE(f.view->animating());
}

TEST(ChartView, TheCornerPictureShowsOnTheSceneChartOnly) {
  ViewFixture f;
  EXPECT_FALSE(f.shownAt(ChartView::kCornerLayer));
  f.view->setChart(f.root);
  f.view->refresh();
  EXPECT_EQ(f.shownAt(ChartView::kCornerLayer), sized(400 - 64, 300 - 16, 64, 16));
  EXPECT_EQ(f.pixel(399, 299), kCorner);
  f.view->resize(500, 350);  // it stays at the bottom edge
  f.view->refresh();
  EXPECT_EQ(f.shownAt(ChartView::kCornerLayer), sized(500 - 64, 350 - 16, 64, 16));
  f.view->setChart(&f.scene);
  f.view->refresh();
  EXPECT_FALSE(f.shownAt(ChartView::kCornerLayer));
  EXPECT_EQ(f.pixel(499, 349), kCommandChartBackground);
}

TEST(ChartView, ThePicturePopupShowsTheLayoutPictureFittedOnGreen) {
  ViewFixture f;
  f.view->thumbnailsOnHover = true;
  f.hover(&f.layout, FCPoint(20, 210));  // left of the node's centre: the popup goes right
  f.view->refresh();
  ASSERT_EQ(f.shownAt(ChartView::kPicturePopupLayer), sized(16 + 96 + 4, 200 - 8, 144, 128));
  // 288 × 128 fitted into 144 × 128 is 144 × 64, centred: green above and below.
  EXPECT_EQ(f.pixel(116 + 72, 192 + 2), ChartOverlayLayers::kPopupBackground);
  EXPECT_EQ(f.pixel(116 + 72, 192 + 64), kLayoutPicture);

  // A node without a picture shows none.
  f.hover(&f.first, FCPoint(20, 20));
  f.view->refresh();
  EXPECT_FALSE(f.shownAt(ChartView::kPicturePopupLayer));
}

TEST(ChartView, TheButtonBarLightsTheHoveredButton) {
  ViewFixture f;
  const int barLeft = 400 - 46;
  EXPECT_EQ(f.pixel(barLeft + 5, 8 + 42 + 5), kBar);
  f.hover(nullptr, FCPoint(barLeft + 5, 8 + 42 + 5));  // the second button
  f.view->refresh();
  EXPECT_EQ(f.pixel(barLeft + 5, 8 + 42 + 5), kLitBar);
  EXPECT_EQ(f.pixel(barLeft + 5, 8 + 5), kBar);
}

TEST(ChartView, TheOverviewFrameMovesWithoutBeingRedrawnAndTextsAreLaidOutOnce) {
  ViewFixture f;
  const LayerRecord* frame = f.view->viewport().layer(ChartView::kOverviewFrameLayer);
  ASSERT_NE(frame, nullptr);
  const uint64_t drawn = frame->sequence;
  const FCRect before = frame->destination();
  ASSERT_TRUE(f.view->state().scrollBy(200, 100));
  f.view->refresh();
  frame = f.view->viewport().layer(ChartView::kOverviewFrameLayer);
  EXPECT_EQ(frame->sequence, drawn);
  EXPECT_EQ(frame->destination(),
            sized(8 + 200 * 128 / 1596, 8 + 100 * 128 / 1596, before.width(), before.height()));
  EXPECT_EQ(f.pixel(frame->destX, frame->destY), ChartOverlayLayers::kFrameColour);

  f.view->overlays().setStatus("same");
  f.view->refresh();
  const int glyphs = f.fonts.font->requests;
  EXPECT_GT(glyphs, 0);
  f.view->overlays().setStatus("same");
  f.view->overlays().showInfo(0, 0, "", std::chrono::milliseconds(0));
  f.view->refresh();
  f.view->refresh();
  EXPECT_EQ(f.fonts.font->requests, glyphs);
}

// A command chart of 15 × 12 boxes 110 × 70 apart, chained by arrows, in a 300 × 200 view:
// every strip a scroll exposes cuts boxes and arrows. The box picture is a gradient, so a
// pixel moved by the wrong amount shows.
struct GridFixture {
  FakeClock clock;
  PictureFolder folder;
  FixedAdvanceFontSource fonts;
  UxNodeManager manager;
  UxChartNode* root = manager.createRootChart();
  UxChartNode& scene = *root->createChild(200, 16, NODE_SCENE);
  std::vector<UxChartNode*> boxes;
  std::unique_ptr<ChartView> view;

  GridFixture() {
    FCVSurface24 box;
    box.create(96, 48);
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 96; ++x) box.setPixel(x, y, static_cast<uint32_t>(x * 2 + (y << 9)));
    box.createAlpha();
    EXPECT_TRUE(box.save(*fromNativePath(folder.dir.file("n000.ymg"))));
    folder.add("n001.ymg", 96, 48, kCurrentBox);
    for (int row = 0; row < 12; ++row)
      for (int column = 0; column < 15; ++column) {
        boxes.push_back(
            scene.createCommandChild(7 + column * 110, 5 + row * 70, CMD_MESSAGE, FCString()));
        if (boxes.size() > 1) boxes[boxes.size() - 2]->connect(boxes.back());
      }
    view = std::make_unique<ChartView>(clock, folder.pictures, nullptr, fonts);
    view->resize(300, 200);
    view->setChart(&scene);
    (void)view->state().scrollBy(500, 300);
    view->refresh();
  }

  // The first pixel where the base differs from the whole view painted anew; none when equal.
  std::optional<FCPoint> differenceFromFullRepaint() {
    FCVSurface24 full;
    full.create(300, 200);
    SurfaceCanvas canvas(full, folder.pictures, fonts);
    const FCRect& v = view->state().view();
    paintChartArea(&scene, v, FCPoint(v.left, v.top), canvas);
    const FCVSurface24& base = view->viewport().base();
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 300; ++x)
        if (base.pixel(x, y) != full.pixel(x, y)) return FCPoint(x, y);
    return std::nullopt;
  }
};

TEST(ChartView, AScrollMovesPixelsAndPaintsTheStripsExactlyAsAFullRepaint) {
  struct Case {
    const char* what;
    std::vector<FCPoint> moves;
    int damagedBox;  // -1: none
  };
  const Case cases[] = {
      {"right", {{37, 0}}, -1},
      {"up", {{0, -23}}, -1},
      {"diagonal", {{51, 29}}, -1},
      {"left and down", {{-64, 13}}, -1},
      {"two moves in one refresh", {{-64, 13}, {20, -40}}, -1},
      {"back where it was", {{30, 30}, {-30, -30}}, -1},
      {"almost a view", {{299, 199}}, -1},
      {"larger than the view", {{400, 10}}, -1},
      {"a scroll and a node change", {{41, -17}}, 5 * 15 + 6},
      {"a node change and a scroll", {{-41, 17}}, 4 * 15 + 5},
  };
  for (const Case& c : cases) {
    GridFixture f;
    ASSERT_FALSE(f.differenceFromFullRepaint()) << "before " << c.what;
    const bool nodeFirst = std::string_view(c.what).starts_with("a node");
    if (c.damagedBox >= 0 && nodeFirst) f.view->state().setCurrentNode(f.boxes[c.damagedBox]);
    for (FCPoint move : c.moves) ASSERT_TRUE(f.view->state().scrollBy(move.x, move.y)) << c.what;
    if (c.damagedBox >= 0 && !nodeFirst) f.view->state().setCurrentNode(f.boxes[c.damagedBox]);
    f.view->refresh();
    const std::optional<FCPoint> differs = f.differenceFromFullRepaint();
    EXPECT_FALSE(differs) << c.what << ": first at " << differs->x << ", " << differs->y;
  }
}

TEST(ChartView, NodesMovedOrReorderedByTheEditingOperationsAreDrawnWhereTheyAreNow) {
  ViewFixture f;
  ChartViewPort& port = f.view->state();
  const uint64_t overviewDrawn = f.view->viewport().layer(ChartView::kOverviewLayer)->sequence;
  // The far node comes into view: the view finds it at its new place.
  port.placeNode(f.far, 250, 220);
  f.view->refresh();
  EXPECT_EQ(f.pixel(300, 240), kNormalBox);
  // The overview shows the chart as it is now.
  EXPECT_NE(f.view->viewport().layer(ChartView::kOverviewLayer)->sequence, overviewDrawn);
  // The node goes on top of the one it now covers when selected. (289, 146) lies in both
  // boxes, right of the caption's and the colour bar's columns; (289, 105) in second only.
  port.placeNode(f.far, 210, 110);
  f.view->state().selectNode(&f.second, true, false);
  f.view->refresh();
  EXPECT_EQ(f.pixel(289, 146), kCurrentBox);  // second, current, drawn last
  f.view->state().selectNode(&f.far, true, false);
  f.view->refresh();
  EXPECT_EQ(f.pixel(289, 146), kCurrentBox);  // far, current, drawn last
  EXPECT_EQ(f.pixel(289, 105), kNormalBox);   // second, no longer current
}

TEST(ChartView, AScrollPaintsOnlyTheExposedStrips) {
  GridFixture f;
  RecordingPresenter presenter;
  f.view->setPresenter(&presenter);
  ASSERT_TRUE(f.view->state().scrollBy(0, 48));
  ASSERT_EQ(f.view->state().damage(), std::vector<FCRect>{FCRect(500, 500, 800, 548)});
  f.view->refresh();
  EXPECT_TRUE(f.view->state().damage().empty());
  // The whole client is shown again (its pixels moved), once; besides it only the overview's
  // frame moved.
  ASSERT_FALSE(presenter.shown.empty());
  EXPECT_EQ(presenter.shown.front(), FCRect(0, 0, 300, 200));
  const FCRect overviewBox(8, 8, 136, 136);
  for (size_t i = 1; i < presenter.shown.size(); ++i)
    EXPECT_EQ(presenter.shown[i].united(overviewBox), overviewBox);
}

}  // namespace
}  // namespace yumetsu
