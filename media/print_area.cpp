/*
 * Lays CP932 text out in a rectangle on a layer's paletted surface and draws it as palette
 * indices. printTexts turns each text into a style (slot, opened font, line decorations) and each
 * converted character into an item with its advance. Then, under the layer's lock and a counted
 * drawing context, it hands them to a Printer. The Printer splits lines, wraps before characters
 * the line-start rule forbids, clears and restarts or stops when the area is full, and draws each
 * piece. The area and the Printer share the cursor, start point, dirty rectangle and list of
 * printed pieces.
 */
#include "media/print_area.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>

#include "core/cp932_walk.h"
#include "core/debug_channel.h"
#include "media/fc_vsurface.h"
#include "media/font_source.h"
#include "media/ux_layer_surface.h"
#include "text_texts.h"

namespace yumetsu {

namespace {

constexpr uint16_t kLineFeed = 0x0A;
constexpr uint16_t kSpace = 0x20;
// The double-byte code of the full-width space; like kSpace it is laid out with its advance but
// gets no glyph.
constexpr uint16_t kIdeographicSpace = 0x8140;
constexpr int kOutlineMargin = 4;  // outlined pieces keep this much room at the right
// Smooth text uses two banks of 16-entry ramps per slot, the first at 16·slot and the second at
// 128 + 16·slot; slot 2, for example, owns entries 32–47 and 160–175.
constexpr int kRampSize = 16;
constexpr int kSecondRamp = 128;
constexpr char kManagerTitle[] = "FCPrintArea manager";

// The 16 entries of a ramp: entry k = from + (to − from)·k/15, so level 1 is the start colour
// and level 16 the end colour.
void writeRamp(UxLayerSurface& layer, int first, RgbQuad from, uint32_t to) {
  // Colours are packed with red in the low byte, then green, then blue, as quadOf reads them too.
  const int toRed = to & 0xFF, toGreen = to >> 8 & 0xFF, toBlue = to >> 16 & 0xFF;
  for (int k = 0; k < kRampSize; ++k) {
    auto mix = [k](int a, int b) {
      // With a = 0 and b = 255, k = 0 gives 0, k = 15 gives 255 and k = 7 gives 1785 / 15 = 119;
      // the division truncates.
      return static_cast<uint8_t>(a + (b - a) * k / (kRampSize - 1));
    };
    layer.setPaletteEntry(first + k, mix(from.red, toRed), mix(from.green, toGreen),
                          mix(from.blue, toBlue));
  }
}

RgbQuad quadOf(uint32_t colour) {
  RgbQuad q;
  q.red = colour & 0xFF;
  q.green = colour >> 8 & 0xFF;
  q.blue = colour >> 16 & 0xFF;
  return q;
}

// Calls write(destination pixel, source value) for every pixel of a w × h block placed at
// (left, top) that lies on the surface.
template <class Write>
void forEachPixel(FCVSurface& surface, const uint8_t* values, int w, int h, int left, int top,
                  Write write) {
  // Clips the block to the surface: with left = −3, w = 10 on a 100-wide surface, x runs from 3 to
  // 9, so the first three source columns are skipped.
  const int x0 = std::max(0, -left), x1 = std::min(w, surface.width() - left);
  const int y0 = std::max(0, -top), y1 = std::min(h, surface.height() - top);
  for (int y = y0; y < y1; ++y) {
    uint8_t* row = surface.row(top + y) + left;
    const uint8_t* src = values + static_cast<size_t>(y) * w;
    for (int x = x0; x < x1; ++x) write(row[x], src[x]);
  }
}

}  // namespace

// A distinct combination of palette slot, opened font and decorations; items refer to it by index.
struct FCPrintArea::Style {
  int slot = 0;
  GlyphFont* font = nullptr;
  bool underline = false;
  bool strikeOut = false;
};

// One character of the joined text; offset and size let a run of items be cut back out as bytes.
struct FCPrintArea::Item {
  uint16_t code = 0;
  uint16_t style = 0;
  int advance = 0;
  uint32_t offset = 0;  // in the joined text
  uint8_t size = 1;     // bytes
};

// One print: the items of the text, the layout loop and the drawing.
class FCPrintArea::Printer {
public:
  Printer(FCPrintArea& area, FCVSurface& surface, std::vector<Style> styles,
          std::vector<Item> items, std::string text)
      : a_(area),
        surface_(surface),
        styles_(std::move(styles)),
        items_(std::move(items)),
        text_(std::move(text)) {}

  // Splits items at line feeds; when i reaches items_.size() the stretch after the last feed, or
  // the whole text when there is none, is laid out too.
  int run() {
    size_t lineBegin = 0;
    for (size_t i = 0; i <= items_.size(); ++i) {
      if (i < items_.size() && items_[i].code != kLineFeed) continue;
      // The area being full with kStopWhenFull set ends the whole print here.
      if (!layOutLine(lineBegin, i)) return FCPrintArea::kStoppedFull;
      // Each line ends with a new line; a text ending in "\n" starts no empty last line.
      if (i < items_.size() || (i > lineBegin)) newLine();
      lineBegin = i + 1;
    }
    // kClearedAndContinued reports that the area was wiped at least once to make room.
    return cleared_ ? FCPrintArea::kClearedAndContinued : FCPrintArea::kPrinted;
  }

private:
  // Lays out items [begin, end) of one line; false when output stopped.
  bool layOutLine(size_t begin, size_t end) {
    // prefix_[k] is the summed advance of the line's first k items, so any span's width is one
    // subtraction; advances 10, 12 and 8 give 0, 10, 22, 30.
    prefix_.assign(1, 0);
    for (size_t i = begin; i < end; ++i) prefix_.push_back(prefix_.back() + items_[i].advance);
    auto width = [&](size_t from, size_t to) {
      return prefix_[to - begin] - prefix_[from - begin];
    };

    size_t pos = begin;
    while (pos < end) {
      // Room left on the row, from the cursor to the right edge less the right indent; it can be
      // zero or negative.
      const int available = a_.rect_.right - a_.indentRight_ - a_.cursor_.x;
      // The most characters from pos whose width fits, found on the line's running widths.
      const int64_t limit = prefix_[pos - begin] + available;
      // upper_bound finds the first running width beyond the limit. Example: prefix 0, 10, 22, 30,
      // pos at the line start and available 25 give limit 25; past points at 30 (index 3), so fit
      // = 3 − 1 − 0 = 2 items.
      const auto past = std::upper_bound(prefix_.begin() + (pos - begin), prefix_.end(), limit);
      size_t fit =
          static_cast<size_t>(std::max<ptrdiff_t>(past - prefix_.begin() - 1 - (pos - begin), 0));
      // The outline needs kOutlineMargin extra pixels, so characters are dropped from the end
      // until piece plus margin fits.
      if (a_.flags_ & kOutline)
        while (fit > 0 && width(pos, pos + fit) + kOutlineMargin > available) --fit;
      if (fit == 0 && a_.atLineStart_) fit = 1;  // a line always takes a character

      // Truncating draws only what fits on this row and drops the rest of the line without
      // wrapping.
      if ((a_.flags_ & kTruncate) && fit < end - pos) {
        return drawPiece(pos, pos + fit);
      }
      if (fit >= end - pos) {
        // Centring applies only when the rest of the line fits in one piece; the offset is taken
        // from the rect's left edge, ignoring indents, and a line wider than the rect keeps the
        // cursor where it is.
        if (a_.flags_ & kCentre) {
          const int offset = (a_.rect_.width() - static_cast<int>(width(pos, end))) / 2;
          if (offset > 0) a_.cursor_.x = a_.rect_.left + offset;
        }
        return drawPiece(pos, end);
      }
      // fit < end − pos here, so items_[cut] exists. The cut moves back over characters the
      // line-start rule forbids, so none of them begins the next row; if every candidate is
      // forbidden, the cut returns to the full fit.
      size_t cut = pos + fit;
      while (cut > pos && a_.lineStart_.forbids(items_[cut].code)) --cut;
      if (cut == pos) cut = pos + fit;
      if (!drawPiece(pos, cut)) return false;
      pos = cut;
      // The next row starts at the left indent, and the loop recomputes the room from there.
      newLine();
    }
    return true;
  }

  // Moves down one line height to the left indent; an indent that puts the cursor outside the rect
  // is reported and reset to zero.
  void newLine() {
    a_.cursor_.y += a_.lineHeight_;
    a_.cursor_.x = a_.rect_.left + a_.indentLeft_;
    if (a_.cursor_.x < a_.rect_.left || a_.cursor_.x >= a_.rect_.right) {
      a_.prompter_.ask(kManagerTitle, text_texts::kIndentTooWide, PromptButtons::Ok,
                       PromptKind::Warning);
      a_.indentLeft_ = 0;
      a_.cursor_.x = a_.rect_.left;
    }
    // atLineStart_ lets the next layout force at least one character onto this row, so a character
    // wider than the area cannot stall the loop.
    a_.atLineStart_ = true;
  }

  // Before a line is drawn into: when it does not fit below, stop or start over at the top.
  // The area's first line always counts as fitting.
  bool makeRoomForLine() {
    if (a_.cursor_.y + a_.lineHeight_ <= a_.rect_.bottom || a_.cursor_.y <= a_.home().y)
      return true;
    if (a_.flags_ & kStopWhenFull) return false;
    // Before wiping, what was drawn so far is presented; cleared_ later turns the result into
    // kClearedAndContinued.
    a_.presentDirty();
    a_.clearArea();
    a_.cursor_ = a_.home();
    a_.atLineStart_ = true;
    cleared_ = true;
    return true;
  }

  bool drawPiece(size_t from, size_t to) {
    if (from == to) return true;
    if (!makeRoomForLine()) return false;
    // start_ records where this print's first drawn piece began; it is set once per Printer.
    if (!started_) {
      a_.start_ = a_.cursor_;
      started_ = true;
    }
    // Every glyph first: one that cannot be rasterised ends the piece there.
    glyphs_.assign(to - from, nullptr);
    for (size_t i = from; i < to; ++i) {
      const Item& item = items_[i];
      if (item.code == kSpace || item.code == kIdeographicSpace) continue;
      int error = 0;
      glyphs_[i - from] = styles_[item.style].font->glyph(item.code, error);
      // On failure the piece ends before the failing character; the caller still moves past the
      // original end, so the characters from the failing one on are not drawn.
      if (!glyphs_[i - from]) {
        reportGlyphFailure(from, to, item.code, error);
        to = i;
        break;
      }
    }
    // When the first character fails, nothing is drawn and the cursor stays put.
    if (to == from) return true;
    const int x0 = a_.cursor_.x, y = a_.cursor_.y;
    // xs_[k] is the left edge of the piece's k-th character and xs_[to − from] its right end; a
    // piece at x 100 with advances 10 and 12 gives 100, 110, 122.
    xs_.resize(to - from + 1);
    xs_[0] = x0;
    for (size_t i = from; i < to; ++i) xs_[i - from + 1] = xs_[i - from] + items_[i].advance;

    // Passes run back to front, each overwriting the one before: cell backgrounds, shadow, the
    // plain-mode outline at four one-pixel offsets, then text and lines.
    if (a_.flags_ & kOpaqueCells) fillCells(from, to, y);
    if (a_.flags_ & kDropShadow) drawPass(from, to, y, a_.shadowDx_, a_.shadowDy_, Pass::Shadow);
    // In smooth mode the outline comes from each glyph's halo inside the Text pass instead.
    if (!a_.smooth_ && (a_.flags_ & kOutline)) {
      static constexpr int kOffsets[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
      for (const auto& o : kOffsets) drawPass(from, to, y, o[0], o[1], Pass::PlainOutline);
    }
    drawPass(from, to, y, 0, 0, Pass::Text);
    drawLines(from, to, y);

    const int right = xs_[to - from];
    // pieces_ gets the text, origin and width of each drawn piece; printTexts empties it at the
    // start of every print.
    a_.pieces_.push_back(PrintedPiece{pieceText(from, to), FCPoint(x0, y), right - x0});
    markDirty(x0, y, right);
    a_.cursor_.x = right;
    a_.atLineStart_ = false;
    return true;
  }

  // The CP932 bytes of items [from, to), to > from.
  FCString pieceText(size_t from, size_t to) const {
    // Uses the byte offsets stored in the items; a last item at offset 6 of size 2 after a first
    // at offset 4 gives bytes 4 to 7.
    const uint32_t begin = items_[from].offset, end = items_[to - 1].offset + items_[to - 1].size;
    return FCString(std::string_view(text_).substr(begin, end - begin));
  }

  void reportGlyphFailure(size_t from, size_t to, uint16_t code, int error) {
    std::string line = "error - textOut: <";
    line += pieceText(from, to).view();
    line += ">\nuChar is " + std::to_string(code) + " / error code is " + std::to_string(error);
    writeDebugLine(line);
  }

  void fillCells(size_t from, size_t to, int y) {
    for (size_t i = from; i < to; ++i) {
      const int x = xs_[i - from];
      const int h = styles_[items_[i].style].font->cellHeight();
      // Each cell is filled two pixels wider and taller than its advance and cell height, the same
      // margin markDirty adds below.
      surface_.fill(kBackgroundIndex, FCRect(x, y, x + items_[i].advance + 2, y + h + 2));
    }
  }

  enum class Pass { Shadow, PlainOutline, Text };

  void drawPass(size_t from, size_t to, int y, int dx, int dy, Pass pass) {
    for (size_t i = from; i < to; ++i) {
      const GlyphImage* g = glyphs_[i - from];
      // Spaces, failed glyphs and glyphs with no coverage are skipped.
      if (!g || g->levels.empty()) continue;
      const Style& style = styles_[items_[i].style];
      const int left = xs_[i - from] + g->left + dx;
      // g->top is measured up from the baseline, and the baseline lies ascent pixels below the
      // row's top y.
      const int top = y + style.font->ascent() - g->top + dy;
      drawGlyph(*g, style.slot, left, top, pass);
    }
  }

  // Writes palette indices, not colours: each coverage level l from levels maps to entry l − 1 of
  // a 16-entry ramp, so l = 1 is the ramp's start colour.
  void drawGlyph(const GlyphImage& g, int slot, int left, int top, Pass pass) {
    const int threshold = a_.outlineThreshold_;
    const bool opaque = (a_.flags_ & kOpaqueCells) != 0;
    const bool outlined = (a_.flags_ & kOutline) != 0;
    const uint8_t* levels = g.levels.data();
    if (!a_.smooth_) {  // one index where the coverage reaches the threshold
      const uint32_t colour = pass == Pass::Shadow         ? a_.shadowColour_
                              : pass == Pass::PlainOutline ? a_.outlineColour_[slot]
                                                           : a_.textColour_[slot];
      // In plain mode the colour's low byte is used directly as the palette index.
      const uint8_t index = static_cast<uint8_t>(colour & 0xFF);
      forEachPixel(surface_, levels, g.width, g.height, left, top, [&](uint8_t& d, uint8_t l) {
        // l > 0 keeps a threshold of 0 from painting the glyph's empty pixels.
        if (l >= threshold && l > 0) d = index;
      });
      return;
    }
    // Slot 3, for example, gives firstRamp 48 and secondRamp 176.
    const uint8_t firstRamp = static_cast<uint8_t>(kRampSize * slot);
    const uint8_t secondRamp = static_cast<uint8_t>(kSecondRamp + kRampSize * slot);
    // The shadow uses whichever ramp writeRamps filled for it: the outline ramp when outlined,
    // otherwise the second ramp, which runs from background to shadow colour while kDropShadow is
    // on.
    if (pass == Pass::Shadow) {  // the second ramp (plain text) or the outline ramp
      const uint8_t base = outlined ? firstRamp : secondRamp;
      forEachPixel(surface_, levels, g.width, g.height, left, top, [&](uint8_t& d, uint8_t l) {
        if (l >= 1) d = static_cast<uint8_t>(base + l - 1);
      });
      return;
    }
    if (!outlined) {
      forEachPixel(surface_, levels, g.width, g.height, left, top, [&](uint8_t& d, uint8_t l) {
        if (l == 0) return;
        // With opaque cells, coverage below the threshold becomes the background index instead of
        // a pale ramp entry.
        d = opaque && l < threshold ? kBackgroundIndex : static_cast<uint8_t>(firstRamp + l - 1);
      });
      return;
    }
    // Outlined: the glyph in the second ramp, and a one-pixel halo in the first ramp that never
    // covers text already drawn (indices of second ramps) and never weakens an earlier halo.
    const uint8_t lastOfFirst = static_cast<uint8_t>(firstRamp + kRampSize - 1);
    // halo has a one-pixel border on every side, so its block is two pixels wider and taller and
    // placed one pixel up and left.
    forEachPixel(surface_, g.halo.data(), g.width + 2, g.height + 2, left - 1, top - 1,
                 [&](uint8_t& d, uint8_t k) {
                   // Levels 0 and 1 leave the pixel alone; any index of 128 or more belongs to
                   // some slot's second ramp, that is text.
                   if (k <= 1 || d >= kSecondRamp) return;
                   const uint8_t index = static_cast<uint8_t>(firstRamp + k - 1);
                   // For slot 0, a pixel holding 10 from an earlier halo keeps it when this halo
                   // asks for 6 and is raised when it asks for 12.
                   if (d >= firstRamp && d <= lastOfFirst && d >= index) return;
                   d = index;
                 });
    forEachPixel(surface_, levels, g.width, g.height, left, top, [&](uint8_t& d, uint8_t l) {
      if (l == 0) return;
      d = opaque && l < threshold ? kBackgroundIndex : static_cast<uint8_t>(secondRamp + l - 1);
    });
  }

  // Underline and strike-out: one full-level row across each character's advance.
  void drawLines(size_t from, size_t to, int y) {
    // Lines take the last, strongest entry of the ramp the text uses, or the plain text index.
    for (size_t i = from; i < to; ++i) {
      const Style& style = styles_[items_[i].style];
      if (!style.underline && !style.strikeOut) continue;
      const int baseline = y + style.font->ascent();
      uint8_t index;
      if (!a_.smooth_)
        index = static_cast<uint8_t>(a_.textColour_[style.slot] & 0xFF);
      else if (a_.flags_ & kOutline)
        index = static_cast<uint8_t>(kSecondRamp + kRampSize * style.slot + kRampSize - 1);
      else
        index = static_cast<uint8_t>(kRampSize * style.slot + kRampSize - 1);
      const int x = xs_[i - from], w = items_[i].advance;
      // The underline is the row just below the baseline; the strike-out sits a third of the
      // ascent above it, so ascent 18 puts it at baseline − 6.
      if (style.underline) surface_.fill(index, FCRect(x, baseline + 1, x + w, baseline + 2));
      if (style.strikeOut) {
        const int row = baseline - style.font->ascent() / 3;
        surface_.fill(index, FCRect(x, row, x + w, row + 1));
      }
    }
  }

  // The box spans the line height or the tallest cell of any style plus two, whichever is larger,
  // with a one-pixel margin; the shadow's shifted copy is added, then the box is clipped to the
  // surface.
  void markDirty(int x0, int y, int right) {
    int bottom = y + a_.lineHeight_;
    for (const Style& s : styles_) bottom = std::max(bottom, y + s.font->cellHeight() + 2);
    FCRect box(x0 - 1, y - 1, right + 2, bottom + 1);
    if (a_.flags_ & kDropShadow) {
      FCRect moved = box;
      moved.offset(a_.shadowDx_, a_.shadowDy_);
      box = box.united(moved);
    }
    box = FCRect(std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, surface_.width()),
                 std::min(box.bottom, surface_.height()));
    if (!box.isEmpty()) a_.dirty_ = a_.dirty_.united(box);
  }

  FCPrintArea& a_;
  FCVSurface& surface_;
  std::vector<Style> styles_;
  std::vector<Item> items_;
  std::string text_;
  std::vector<int64_t> prefix_;
  std::vector<const GlyphImage*> glyphs_;
  std::vector<int> xs_;
  bool started_ = false;
  bool cleared_ = false;
};

FCPrintArea::FCPrintArea(GlyphFontSource& fonts, Prompter& prompter)
    : fonts_(fonts), prompter_(prompter) {
  outlineColour_.fill(0xFFFFFF);
}

FCPrintArea::FCPrintArea() : FCPrintArea(systemFontSource(), defaultPrompter()) {}

// Flags are cleared first, so a failed attach, including a layer without a surface, leaves the
// area detached.
bool FCPrintArea::attach(UxLayerSurface* layer, bool direct) {
  std::lock_guard<CountedLock> guard(lock_);
  layer_ = layer;
  flags_ &= ~(kAttached | kAttachedDirect);
  if (!layer_ || !layer_->surface()) return false;
  flags_ |= kAttached | (direct ? kAttachedDirect : 0);
  return true;
}

// The first line's origin: left edge plus left indent plus the first-line offset; the top ignores
// indents.
FCPoint FCPrintArea::home() const {
  return FCPoint(rect_.left + indentLeft_ + firstLineOffset_.x, rect_.top + firstLineOffset_.y);
}

// Both cursor and start go home, so the next print begins at the top left of the new rect.
void FCPrintArea::setRect(int x, int y, int width, int height) {
  std::lock_guard<CountedLock> guard(lock_);
  rect_ = FCRect(x, y, x + width, y + height);
  FCPoint place = home();
  // The warning only appears when a nonzero indent is to blame; dropping it brings home back
  // inside.
  if ((place.x < rect_.left || place.x >= rect_.right) && indentLeft_ != 0) {
    prompter_.ask(kManagerTitle, text_texts::kIndentTooWide, PromptButtons::Ok,
                  PromptKind::Warning);
    indentLeft_ = 0;
    place = home();
  }
  cursor_ = start_ = place;
  atLineStart_ = true;
}

void FCPrintArea::setCursor(int x, int y) {
  std::lock_guard<CountedLock> guard(lock_);
  // A point outside the rect is reported and replaced by the rect's top-left corner.
  if (!rect_.contains(FCPoint(x, y))) {
    prompter_.ask(kManagerTitle, text_texts::kCursorOutside, PromptButtons::Ok,
                  PromptKind::Warning);
    x = rect_.left;
    y = rect_.top;
  }
  cursor_ = FCPoint(x, y);
  // The cursor counts as at line start when it is no further right than home or the left indent,
  // whichever lies further right.
  atLineStart_ = x <= std::max(home().x, rect_.left + indentLeft_);
}

void FCPrintArea::setStart(int x, int y) {
  std::lock_guard<CountedLock> guard(lock_);
  // setCursor locks lock_ again while it is held here, so CountedLock has to allow the same thread
  // to relock it.
  setCursor(x, y);
  start_ = cursor_;
}

void FCPrintArea::setFont(int height, int weight, int style, int quality, int charSet,
                          const char* faceName) {
  std::lock_guard<CountedLock> guard(lock_);
  // −1 leaves a field as it is, and a null or empty face name keeps the current face; only the
  // logical font changes, and it is opened at the next print.
  if (height != -1) font_.height = height;
  if (weight != -1) font_.weight = weight;
  if (style != -1) font_.style = style;
  if (quality != -1) font_.quality = quality;
  if (charSet != -1) font_.charSet = charSet;
  if (faceName && *faceName) font_.faceName = limitFaceName(faceName);
}

void FCPrintArea::setShadow(uint32_t colour, int dx, int dy) {
  std::lock_guard<CountedLock> guard(lock_);
  shadowColour_ = colour;
  shadowDx_ = dx;
  shadowDy_ = dy;
  flags_ |= kDropShadow;
}

void FCPrintArea::setSlot(int n) {
  // The selected slot is the one that unstyled and default-coloured text draws with.
  guarded([&] { slot_ = clampSlot(n); });
}

void FCPrintArea::setTextColour(int slot, uint32_t colour) {
  guarded([&] {
    // Slots outside the range are ignored.
    if (slot >= 0 && slot < kSlotCount) textColour_[slot] = colour;
  });
}

void FCPrintArea::setOutlineColour(int slot, uint32_t colour) {
  guarded([&] {
    if (slot >= 0 && slot < kSlotCount) outlineColour_[slot] = colour;
  });
}

void FCPrintArea::setLineStartForbidden(const FCString& characters) {
  guarded([&] { lineStart_ = LineStartRule(characters.view()); });
}

void FCPrintArea::addConversion(const FCString& from, const FCString& to) {
  // Conversions apply in the order added, each to the result of the ones before, at every print.
  guarded([&] { conversions_.emplace_back(from, to); });
}

void FCPrintArea::clearConversions() {
  guarded([&] { conversions_.clear(); });
}

// Fills the whole rect with the background index but marks only its on-surface part dirty; it
// takes no lock, so callers hold lock_.
void FCPrintArea::clearArea() {
  FCVSurface* surface = layer_ ? layer_->surface() : nullptr;
  if (!surface) return;
  surface->fill(kBackgroundIndex, rect_);
  const FCRect cut(std::max(rect_.left, 0), std::max(rect_.top, 0),
                   std::min(rect_.right, surface->width()),
                   std::min(rect_.bottom, surface->height()));
  if (!cut.isEmpty()) dirty_ = dirty_.united(cut);
}

void FCPrintArea::presentDirty() {
  // The dirty rect is emptied whether or not anything was presented.
  if (layer_ && !dirty_.isEmpty()) layer_->present(dirty_, true);
  dirty_ = FCRect();
}

// Returns to start_, where the last print began or setStart put it, not to home.
void FCPrintArea::clear() {
  std::lock_guard<CountedLock> guard(lock_);
  clearArea();
  cursor_ = start_;
  atLineStart_ = true;
}

int FCPrintArea::print(std::string_view text, int options) {
  // One unstyled text, drawn in the selected slot with the area's font.
  return printTexts({{FCString(text), TextStyle{}}}, false, options);
}

int FCPrintArea::print(const std::vector<StyledRun>& runs, int options) {
  std::vector<std::pair<FCString, TextStyle>> texts;
  texts.reserve(runs.size());
  for (const StyledRun& run : runs) texts.emplace_back(run.text, run.style);
  return printTexts(texts, true, options);
}

// Returns kPrinted also when there is no surface or a font fails to open.
int FCPrintArea::printTexts(const std::vector<std::pair<FCString, TextStyle>>& texts, bool styled,
                            int options) {
  std::lock_guard<CountedLock> guard(lock_);
  pieces_.clear();
  FCVSurface* surface = layer_ ? layer_->surface() : nullptr;
  if (!surface) return kPrinted;

  // The styles: a slot and a font for each text.
  std::map<uint32_t, int> colourSlots;
  std::vector<int> freeSlots;  // every slot but the selected one, in order
  for (int s = 0; s < kSlotCount; ++s)
    if (s != slot_) freeSlots.push_back(s);
  size_t nextFree = 0;
  auto slotFor = [&](const TextStyle& style) {
    // Other colours get one slot per distinct colour within this print.
    if (!styled || style.defaultColour) return slot_;
    if (auto found = colourSlots.find(style.colour); found != colourSlots.end())
      return found->second;
    // Once the slots run out, the last one is shared: its colour is the latest asked.
    const int slot = nextFree < freeSlots.size() ? freeSlots[nextFree++] : freeSlots.back();
    // The slot's text colour is overwritten, which lasts beyond this print.
    textColour_[slot] = style.colour;
    colourSlots[style.colour] = slot;
    return slot;
  };
  std::vector<std::pair<LogicalFont, std::shared_ptr<GlyphFont>>> fonts;
  std::vector<Style> styles;
  std::vector<uint16_t> styleOfText;
  for (const auto& [text, textStyle] : texts) {
    LogicalFont wanted = font_;
    // Style flags only add to the area's font; they never remove italic or underline already set
    // there.
    if (styled && textStyle.bold) wanted.weight = 700;
    if (styled && textStyle.italic) wanted.style |= LogicalFont::kItalic;
    if (styled && textStyle.underline) wanted.style |= LogicalFont::kUnderline;
    // Each distinct logical font is opened once per print and shared by texts that want it.
    auto known =
        std::find_if(fonts.begin(), fonts.end(), [&](const auto& f) { return f.first == wanted; });
    if (known == fonts.end()) {
      int error = 0;
      std::shared_ptr<GlyphFont> opened = fonts_.open(wanted, error);
      // A font that fails to open abandons the print before anything is drawn.
      if (!opened) {
        FCString message("error - can't get outline text metrics: ");
        message.appendNumber(error);
        prompter_.ask("FCString class", message, PromptButtons::Ok, PromptKind::Error);
        return kPrinted;
      }
      fonts.emplace_back(wanted, std::move(opened));
      known = fonts.end() - 1;
    }
    Style style{slotFor(textStyle), known->second.get(), wanted.underline(), wanted.strikeOut()};
    // Styles are deduplicated, so styleOfText maps each text to an index into styles, and items
    // store only that index.
    auto same = std::find_if(styles.begin(), styles.end(), [&](const Style& s) {
      return s.slot == style.slot && s.font == style.font && s.underline == style.underline &&
             s.strikeOut == style.strikeOut;
    });
    // The index is taken before push_back: for a new style, same is end, whose offset equals the
    // new element's index.
    styleOfText.push_back(static_cast<uint16_t>(same - styles.begin()));
    if (same == styles.end()) styles.push_back(style);
  }

  // The items: every character of the converted texts, joined.
  std::string joined;
  std::vector<Item> items;
  for (size_t t = 0; t < texts.size(); ++t) {
    // Conversions work on a copy, and offsets refer to the converted bytes appended to joined.
    FCString text = texts[t].first;
    for (const auto& [from, to] : conversions_) text.replaceAll(from.view(), to.view());
    const uint32_t base = static_cast<uint32_t>(joined.size());
    joined.append(text.view());
    GlyphFont& font = *styles[styleOfText[t]].font;
    text.forEachChar([&](uint16_t code, size_t at) {
      Item item;
      item.code = code;
      item.style = styleOfText[t];
      item.offset = base + static_cast<uint32_t>(at);
      // Codes above 0xFF are double-byte characters and take two bytes of the text.
      item.size = code > 0xFF ? 2 : 1;
      // Line feeds have no width, so they never count toward a line; run splits on them.
      item.advance = code == kLineFeed ? 0 : font.advance(code);
      items.push_back(item);
      return true;
    });
  }

  // The layer's lock and the surface's drawing context for the whole print.
  std::lock_guard<CountedLock> layerGuard(layer_->lock());
  // contextDepth_ counts nested holds, so only the outermost one acquires and releases the drawing
  // context, also when an exception leaves the print.
  struct ContextHold {
    FCPrintArea& area;
    FCVSurface& surface;
    ContextHold(FCPrintArea& a, FCVSurface& s) : area(a), surface(s) {
      if (area.contextDepth_++ == 0) surface.drawingContext();
    }
    ~ContextHold() {
      if (--area.contextDepth_ == 0) surface.releaseContext();
    }
  } context(*this, *surface);

  // Smooth passes write ramp indices only, so the ramps go into the palette before any drawing.
  if (smooth_) writeRamps(*surface, styles);
  Printer printer(*this, *surface, std::move(styles), std::move(items), std::move(joined));
  const int result = printer.run();
  if (options & kPresentWhenDone) presentDirty();
  // Without kKeepCursor the cursor returns to start_, so the next print begins where this one did.
  if (!(options & kKeepCursor)) {
    cursor_ = start_;
    atLineStart_ = cursor_.x <= std::max(home().x, rect_.left + indentLeft_);
  }
  return result;
}

// Palette entry 0 is the background colour, and each slot in use is written once. Outlined: first
// ramp background to outline, second outline to text, so text edges fade into the halo. Otherwise:
// first ramp background to text; second is the shadow ramp with drop shadow on, else outline to
// text.
void FCPrintArea::writeRamps(FCVSurface& surface, const std::vector<Style>& styles) {
  const RgbQuad background = surface.palette()[0];
  const bool outlined = (flags_ & kOutline) != 0;
  std::array<bool, kSlotCount> done{};
  for (const Style& style : styles) {
    const int s = style.slot;
    if (done[s]) continue;
    done[s] = true;
    const uint32_t text = textColour_[s], outline = outlineColour_[s];
    if (outlined) {
      writeRamp(*layer_, kRampSize * s, background, outline);
      writeRamp(*layer_, kSecondRamp + kRampSize * s, quadOf(outline), text);
    } else {
      writeRamp(*layer_, kRampSize * s, background, text);
      writeRamp(*layer_, kSecondRamp + kRampSize * s,
                (flags_ & kDropShadow) ? background : quadOf(outline),
                (flags_ & kDropShadow) ? shadowColour_ : text);
    }
  }
}

}  // namespace yumetsu
