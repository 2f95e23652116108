#pragma once
// Colour and style markup: plain CP932 text interrupted by codes between an opening and a
// closing delimiter ("⊆" … "⊇" for the editor's messages, "【" … "】" by default). Inside a
// code, tokens are separated by ",", " " or tab and only their first character counts:
// "-" default colour, "0" a colour 0xRRGGBB, "B"/"b" bold, "I"/"i" italic, "U"/"u" underline,
// anything else nothing. A colour stays until another code changes it; bold, italic and
// underline are cleared at every code and set only by that code's tokens.

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/fc_string.h"

namespace yumetsu {

// The look of a run of text. colour is 0x00BBGGRR and meaningful only when !defaultColour.
struct TextStyle {
  bool defaultColour = true;
  uint32_t colour = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;

  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// A piece of text (CP932, codes removed) shown in one style.
struct StyledRun {
  FCString text;
  TextStyle style;
};

// A pair of delimiters, CP932.
struct MarkupDelimiters {
  FCString open;
  FCString close;
};

// "⊆" and "⊇": the pair of every message of the catalog and of the editor's reports.
MarkupDelimiters messageDelimiters();
// "【" and "】": the pair used when a caller names none.
MarkupDelimiters defaultDelimiters();

// 0xRRGGBB (as written in a code) → 0x00BBGGRR (the surfaces' order); bits above 24 dropped.
uint32_t markupColourToSurface(uint32_t rrggbb);

// Splits a marked-up text into runs. Empty segments give no run; a code that is never closed
// takes the rest of the text as its code. Empty delimiters are replaced by the default pair.
std::vector<StyledRun> parseMarkup(std::string_view text, const MarkupDelimiters& delimiters);

// The text of the runs one after the other (what the text box shows, without styles).
FCString plainText(const std::vector<StyledRun>& runs);

}  // namespace yumetsu
