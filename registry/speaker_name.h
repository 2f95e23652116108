#pragma once
// Speaker names of messages. A name may open with one of three full-width marks that choose
// how its message is displayed; after the mark comes either the true name alone or a call name
// with the true name in full-width parentheses, "呼称（真の名前）". Characters are registered,
// and messages matched, by the true name; the game shows the call name.

#include <array>
#include <string_view>

namespace yumetsu {

// The display modes of an expanded message.
enum DisplayMode : int {
  kDisplayNewPage = 1,   // a new page
  kDisplayNewLine = 2,   // continue on the next line
  kDisplayContinue = 4,  // continue on the same line
};

enum class SpeakerMark { None, NewPage, NewLine, Continue };

// One row of the mark table: its text (empty for None), its label in the name-input aid, and
// the display mode it gives (None: new page, or new line in novel style).
struct SpeakerMarkInfo {
  SpeakerMark mark;
  std::string_view text;
  std::string_view label;
  int displayMode;
};

// None, Continue ("＋"), NewLine ("↓"), NewPage ("＠"), in the order of the name-input aid.
const std::array<SpeakerMarkInfo, 4>& speakerMarks();
const SpeakerMarkInfo& speakerMarkInfo(SpeakerMark mark);

// A name cut after its mark.
struct MarkedName {
  SpeakerMark mark = SpeakerMark::None;
  std::string_view markText;  // the mark's bytes, empty for None
  std::string_view bare;      // the name without its mark
};
[[nodiscard]] MarkedName splitSpeakerMark(std::string_view name);

// The display mode of a message whose name carries mark; unmarked messages start a new page,
// or continue on the next line in novel style.
[[nodiscard]] int displayModeOf(SpeakerMark mark, bool novelStyle);

// The forms of a true name, as the documents number them.
enum TrueNameForm : int {
  kTrueNameWhole = 1,       // the whole name
  kTrueNameInBrackets = 2,  // the text in full-width parentheses
};

// The true name of a name (without mark): the text between the first "（" and the following
// "）" (up to the end when no "）" follows), kTrueNameInBrackets; the whole text otherwise.
struct TrueName {
  std::string_view name;
  int form = kTrueNameWhole;
};
[[nodiscard]] TrueName trueName(std::string_view name);

// The call name: the text before the first "（", or the whole name.
[[nodiscard]] std::string_view callName(std::string_view name);

}  // namespace yumetsu
