#pragma once
// FCPrintArea: a text area that lays CP932 text out into a rectangle of a layer's 8-bit surface:
// wrapping by the line-start rule, truncation, centring, indents, a first-line offset, line
// height, outline, drop shadow, eight colour slots, text conversions and a stop when the area
// is full. Smooth glyphs (17 coverage levels) are written as palette indices of two 16-entry
// ramps per slot: s·16 … s·16+15 and 128+s·16 … 128+s·16+15.
//
// Every public operation holds the area's lock; printing also holds the layer's lock and the
// surface's drawing context (acquired once however deeply operations nest).

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "core/fc_point.h"
#include "core/fc_rect.h"
#include "core/fc_string.h"
#include "core/prompter.h"
#include "media/counted_lock.h"
#include "media/glyph_font.h"
#include "media/line_start_rule.h"
#include "media/logical_font.h"
#include "media/markup.h"

namespace yumetsu {

class FCVSurface;
class UxLayerSurface;

// What a print laid out: one entry per piece drawn (a line, or the part of a line that fitted).
struct PrintedPiece {
  FCString text;  // CP932
  FCPoint at;     // the cursor where the piece began (top of its line)
  int width = 0;  // pixels
};

class FCPrintArea {
public:
  // flags
  static constexpr uint32_t kAttached = 0x1;
  static constexpr uint32_t kAttachedDirect = 0x2;
  static constexpr uint32_t kDropShadow = 0x80;
  static constexpr uint32_t kTruncate = 0x100;  // cut lines instead of wrapping
  static constexpr uint32_t kCentre = 0x200;    // centre every line
  static constexpr uint32_t kOutline = 0x400;
  static constexpr uint32_t kOpaqueCells = 0x800;  // fill each character cell first
  static constexpr uint32_t kStopWhenFull = 0x1000;
  // results of print
  static constexpr int kPrinted = 0;
  static constexpr int kClearedAndContinued = 1;
  static constexpr int kStoppedFull = 2;
  // options of print
  static constexpr int kPresentWhenDone = 1;
  static constexpr int kKeepCursor = 2;
  static constexpr int kSlotCount = 8;
  // the index written where a cell is opaque but the glyph is not (the index clear writes)
  static constexpr uint8_t kBackgroundIndex = 0;

  // Defaults: line height 20, shadow 0x202020 at (2, 2), alpha 255, layer alpha 255, slot 0,
  // text colours 0x000000, outline colours 0xFFFFFF, outline threshold 6, smooth glyphs,
  // font "ＭＳ ゴシック" 16/400, no line-start rule, no conversions. Warnings go to prompter.
  explicit FCPrintArea(GlyphFontSource& fonts, Prompter& prompter = defaultPrompter());
  FCPrintArea();  // the system's fonts (systemFontSource) and the default prompter
  FCPrintArea(const FCPrintArea&) = delete;
  FCPrintArea& operator=(const FCPrintArea&) = delete;

  // Binds the area to a layer (null detaches); true when the layer has an 8-bit surface to
  // draw into. Sets kAttached, and kAttachedDirect when direct.
  bool attach(UxLayerSurface* layer, bool direct);

  // The area; start and cursor go to its home place (top-left + left indent + first-line
  // offset).
  void setRect(int x, int y, int width, int height);
  // The start of the text; the cursor goes there (checked like setCursor).
  void setStart(int x, int y);
  // Moves the cursor. A point outside the area shows the "FCPrintArea manager" warning and
  // puts the cursor at the area's top-left.
  void setCursor(int x, int y);
  // Each argument given as -1 (a null or empty face) keeps the current value. style: 1 italic,
  // 2 underline, 4 strike-out. The face name is cut to 31 bytes.
  void setFont(int height, int weight, int style, int quality, int charSet,
               const char* faceName = nullptr);
  // Records the shadow and turns it on (kDropShadow).
  void setShadow(uint32_t colour, int dx, int dy);
  // Selects colour slot n (below 0 → 0, above 7 → 7).
  void setSlot(int n);
  void setTextColour(int slot, uint32_t colour);  // 0x00BBGGRR; slot outside 0-7: ignored
  void setOutlineColour(int slot, uint32_t colour);
  // Sets the flags; kAttached and kAttachedDirect follow attach and are kept as they are.
  void setFlags(uint32_t flags) {
    guarded([&] {
      flags_ = (flags & ~(kAttached | kAttachedDirect)) | (flags_ & (kAttached | kAttachedDirect));
    });
  }
  void setLineHeight(int pixels) {
    guarded([&] { lineHeight_ = pixels; });
  }
  void setIndent(int left, int right) {
    guarded([&] {
      indentLeft_ = left;
      indentRight_ = right;
    });
  }
  void setFirstLineOffset(int x, int y) {
    guarded([&] { firstLineOffset_ = FCPoint(x, y); });
  }
  void setOutlineThreshold(int level) {
    guarded([&] { outlineThreshold_ = level; });
  }
  void setSmooth(bool smooth) {
    guarded([&] { smooth_ = smooth; });
  }
  void setAlpha(int alpha) {
    guarded([&] { alpha_ = alpha; });
  }
  void setLayerAlpha(int alpha) {
    guarded([&] { layerAlpha_ = alpha; });
  }
  // The characters that may not begin a line (CP932; empty: none).
  void setLineStartForbidden(const FCString& characters);
  // Appends a (from, to) pair; every print replaces all of from by to, pairs in order.
  void addConversion(const FCString& from, const FCString& to);
  void clearConversions();

  // Lays text out from the cursor. Returns kPrinted, kClearedAndContinued (the area filled up,
  // was presented, cleared and printing went on at the top) or kStoppedFull (full and
  // kStopWhenFull set: output stopped). Options: kPresentWhenDone presents the drawn rectangle;
  // kKeepCursor leaves the cursor where printing stopped, otherwise it returns to start.
  // Nothing is drawn without an attached surface, or when the font cannot be opened (then the
  // "FCString class" box names the engine's error).
  int print(std::string_view text, int options = 0);
  int print(const FCString& text, int options = 0) { return print(text.view(), options); }
  int print(const char* text, int options = 0) { return print(std::string_view(text), options); }
  // The same for styled runs laid out as one text: a run's colour takes a slot of its own
  // (the default colour keeps the selected slot; new colours take the other slots in order of
  // appearance, the last one shared once they run out), bold asks weight 700, italic and
  // underline add their style bits.
  int print(const std::vector<StyledRun>& runs, int options = 0);
  // Clears the area on the surface (to index 0) and puts the cursor at start.
  void clear();

  // The place getters take the area's lock, so another thread can follow a print.
  uint32_t flags() const { return locked(flags_); }
  FCPoint cursor() const { return locked(cursor_); }
  FCPoint start() const { return locked(start_); }
  // The rectangle drawn since it was last presented (surface coordinates; empty: none).
  FCRect dirty() const { return locked(dirty_); }
  const FCRect& rect() const { return rect_; }
  int lineHeight() const { return lineHeight_; }
  int indentLeft() const { return indentLeft_; }
  int indentRight() const { return indentRight_; }
  FCPoint firstLineOffset() const { return firstLineOffset_; }
  const LogicalFont& font() const { return font_; }
  int slot() const { return slot_; }
  uint32_t textColour(int slot) const { return textColour_[clampSlot(slot)]; }
  uint32_t outlineColour(int slot) const { return outlineColour_[clampSlot(slot)]; }
  uint32_t shadowColour() const { return shadowColour_; }
  FCPoint shadowOffset() const { return FCPoint(shadowDx_, shadowDy_); }
  int outlineThreshold() const { return outlineThreshold_; }
  bool smooth() const { return smooth_; }
  int alpha() const { return alpha_; }
  int layerAlpha() const { return layerAlpha_; }
  const FCString& lineStartForbidden() const { return lineStart_.characters(); }
  const std::vector<std::pair<FCString, FCString>>& conversions() const { return conversions_; }
  // The pieces the last print drew, in order.
  const std::vector<PrintedPiece>& lastPieces() const { return pieces_; }

  static int clampSlot(int n) { return n < 0 ? 0 : n >= kSlotCount ? kSlotCount - 1 : n; }

private:
  struct Style;
  struct Item;
  class Printer;
  friend class Printer;

  template <class T>
  T locked(const T& value) const {  // a copy taken under the lock
    std::lock_guard<CountedLock> guard(lock_);
    return value;
  }
  template <class F>
  void guarded(F f) {
    std::lock_guard<CountedLock> guard(lock_);
    f();
  }
  FCPoint home() const;  // where the first line of the area begins
  int printTexts(const std::vector<std::pair<FCString, TextStyle>>& texts, bool styled,
                 int options);
  void writeRamps(FCVSurface& surface, const std::vector<Style>& styles);
  void clearArea();     // fills rect with kBackgroundIndex and marks it dirty
  void presentDirty();  // presents the dirty rectangle now and forgets it

  GlyphFontSource& fonts_;
  Prompter& prompter_;
  mutable CountedLock lock_;
  int contextDepth_ = 0;  // nesting of the surface's drawing context

  uint32_t flags_ = 0;
  UxLayerSurface* layer_ = nullptr;
  uint32_t shadowColour_ = 0x202020;
  int shadowDx_ = 2;
  int shadowDy_ = 2;
  int alpha_ = 255;
  int layerAlpha_ = 255;
  FCRect rect_;
  FCPoint cursor_;
  FCPoint start_;
  bool atLineStart_ = true;  // nothing drawn on the cursor's line yet
  int lineHeight_ = 20;
  int indentLeft_ = 0;
  int indentRight_ = 0;
  FCPoint firstLineOffset_;
  LogicalFont font_ = defaultLogicalFont();
  std::array<uint32_t, kSlotCount> textColour_{};
  std::array<uint32_t, kSlotCount> outlineColour_{};
  int slot_ = 0;
  int outlineThreshold_ = 6;
  bool smooth_ = true;
  LineStartRule lineStart_;
  std::vector<std::pair<FCString, FCString>> conversions_;
  FCRect dirty_;
  std::vector<PrintedPiece> pieces_;
};

}  // namespace yumetsu
