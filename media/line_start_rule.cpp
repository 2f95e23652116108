#include "media/line_start_rule.h"

#include <cstdint>

#include "core/cp932_walk.h"
#include "text_texts.h"

namespace yumetsu {

namespace {

// The codes that follow the 45 characters of the text table, in this order. The F0xx codes
// are user-defined characters of the game font; 815C and 8148 repeat two of the 45.
constexpr uint16_t kMoreLineStartCodes[] = {
    0xF040, 0xF041, 0xF042, 0xF043, 0xF044, 0xF045, 0xF048, 0xF049, 0xF050, 0xF051, 0xF052,
    0xF056, 0xF057, 0xF05C, 0xF05D, 0xF05E, 0xF05F, 0xF060, 0xF061, 0xF062, 0xF063, 0xF064,
    0xF065, 0xF067, 0xF06D, 0xF04B, 0xF055, 0xF059, 0xF04A, 0xF054, 0xF06E, 0xF06F, 0xF072,
    0xF04F, 0xF070, 0x815C, 0xF04E, 0xF046, 0x8148, 0xF04D, 0xF066, 0xF05B, 0xF074, 0xF084,
    0xF085, 0xF086, 0xF087, 0xF088, 0xF097, 0xF09C, 0xF09D, 0xF09E, 0xF09F, 0xF0A0, 0xF0A1,
    0xF0A2, 0xF0A3, 0xF0A4, 0xF0A5, 0xF0A6, 0xF0A7, 0xF0A8,
};

}  // namespace

LineStartRule::LineStartRule(std::string_view characters) : characters_(characters) {
  if (characters.empty()) return;
  bits_.assign(65536 / 64, 0);
  forEachCp932Char(characters, [&](uint16_t code, size_t) {
    bits_[code >> 6] |= uint64_t{1} << (code & 63);
    return true;
  });
}

FCString editorLineStartCharacters() {
  FCString text(text_texts::kLineStartCharacters);
  for (uint16_t code : kMoreLineStartCodes) {
    text.append(static_cast<char>(code >> 8));
    text.append(static_cast<char>(code & 0xFF));
  }
  return text;
}

}  // namespace yumetsu
