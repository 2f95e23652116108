/*
 * Splits text with embedded style codes into runs, each carrying the style in force where it
 * begins. parseMarkup finds the open delimiter only at CP932 character starts, emits the text
 * before it as a run, applies the tokens up to the close delimiter to one running TextStyle, and
 * continues after close. Every code resets bold, italic and underline, while the colour lasts
 * until a code changes it. plainText joins the runs' text without the codes.
 */
#include "media/markup.h"

#include <cstdlib>
#include <string>

#include "core/cp932_walk.h"
#include "text_texts.h"

namespace yumetsu {

namespace {

// Offset of the next occurrence of needle that starts on a character boundary at or after
// from; npos when there is none. The walk never takes a trail byte for the start of a match.
size_t findAtCharacter(std::string_view text, size_t from, std::string_view needle) {
  // An empty needle never matches, and a start at or past the end finds nothing.
  if (needle.empty() || from >= text.size()) return std::string_view::npos;
  const char first = needle.front();
  size_t found = std::string_view::npos;
  forEachCp932Char(
      text,
      [&](uint16_t, size_t at) {
        // Only offsets the walk reports as character starts are tested; the first hit is kept and
        // false is returned to end the walk.
        if (text[at] == first && text.substr(at, needle.size()) == needle) {
          found = at;
          return false;
        }
        return true;
      },
      from);
  return found;
}

uint32_t parseHexColour(std::string_view token) {
  const std::string digits(token);
  // strtoul in base 16 reads leading hex digits, accepting an optional 0x, and stops at the first
  // other character, so "0x112233" gives 0x112233.
  return static_cast<uint32_t>(std::strtoul(digits.c_str(), nullptr, 16));
}

// Clears the styles and applies the tokens of one code.
void applyCode(std::string_view code, TextStyle& style) {
  // Colour is not reset here, so a code without a colour token keeps the previous colour.
  style.bold = style.italic = style.underline = false;
  size_t at = 0;
  while (at < code.size()) {
    // Tokens are split at commas, spaces and tabs; adjacent separators give empty tokens, which
    // are skipped.
    const size_t end = code.find_first_of(", \t", at);
    const std::string_view token =
        code.substr(at, end == std::string_view::npos ? code.npos : end - at);
    if (!token.empty()) {
      switch (token.front()) {
        case '-': style.defaultColour = true; break;
        case '0':
          style.defaultColour = false;
          style.colour = markupColourToSurface(parseHexColour(token));
          break;
        case 'B':
        case 'b': style.bold = true; break;
        case 'I':
        case 'i': style.italic = true; break;
        case 'U':
        case 'u': style.underline = true; break;
        default: break;  // "N", "NORMAL", …: nothing of their own
      }
    }
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
}

void appendRun(std::vector<StyledRun>& runs, std::string_view text, const TextStyle& style) {
  if (!text.empty()) runs.push_back(StyledRun{FCString(text), style});
}

}  // namespace

MarkupDelimiters messageDelimiters() {
  return {FCString(text_texts::kMessageOpen), FCString(text_texts::kMessageClose)};
}

MarkupDelimiters defaultDelimiters() {
  return {FCString(text_texts::kDefaultOpen), FCString(text_texts::kDefaultClose)};
}

uint32_t markupColourToSurface(uint32_t rrggbb) {
  // Swaps the red and blue bytes: 0x112233 becomes 0x332211.
  return (rrggbb & 0xFF) << 16 | (rrggbb & 0xFF00) | (rrggbb >> 16 & 0xFF);
}

std::vector<StyledRun> parseMarkup(std::string_view text, const MarkupDelimiters& delimiters) {
  // Unless both delimiters are non-empty, the default pair is used.
  const bool named = !delimiters.open.empty() && !delimiters.close.empty();
  const MarkupDelimiters pair = named ? delimiters : defaultDelimiters();
  const std::string_view open = pair.open.view(), close = pair.close.view();

  std::vector<StyledRun> runs;
  TextStyle style;
  size_t at = 0;
  while (at < text.size()) {
    const size_t code = findAtCharacter(text, at, open);
    if (code == std::string_view::npos) {
      appendRun(runs, text.substr(at), style);
      break;
    }
    appendRun(runs, text.substr(at, code - at), style);
    const size_t codeStart = code + open.size();
    const size_t codeEnd = findAtCharacter(text, codeStart, close);
    if (codeEnd == std::string_view::npos) {  // never closed: the rest is the code
      // An unclosed code still sets the style, but no text follows it, so it yields no run.
      applyCode(text.substr(codeStart), style);
      break;
    }
    applyCode(text.substr(codeStart, codeEnd - codeStart), style);
    at = codeEnd + close.size();
  }
  return runs;
}

FCString plainText(const std::vector<StyledRun>& runs) {
  FCString out;
  for (const StyledRun& run : runs) out.append(run.text);
  return out;
}

}  // namespace yumetsu
