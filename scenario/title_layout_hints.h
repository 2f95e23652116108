#pragma once
// The hint items of a game's title layout file ("game\res\c\title.rnf"): the choices its title
// screen offers, each with the number the screen returns when it is chosen, a caption, and the
// action of its layout item. The title template and the title screen command take their
// numbers from here.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/fc_string.h"

namespace yumetsu {

class UxRnf;

// The action of a layout item that leads to a scene: an item a title screen command can use.
inline constexpr int32_t kTitleChoiceAction = 51;
// The action of a hint item whose layout item has none.
inline constexpr int32_t kNoTitleAction = -1;

struct TitleHintItem {
  int32_t number = 0;
  FCString caption;
  int32_t action = kNoTitleAction;
};

// The project's title layout file: projectFolder (ending in "\") + "game\res\c\title.rnf".
FCString titleLayoutPath(const FCString& projectFolder);

// The hint items of layout in order: "hint.item.0", "hint.item.1", … up to the first missing
// one, each "number,caption" (cut at the first comma, blanks after it skipped), with the action
// "layer." L ".item." number ".action" of the layer L named by "hint.layer". Nothing when the
// layout has no "hint.layer".
std::optional<std::vector<TitleHintItem>> readTitleHints(const UxRnf& layout);

// The numbers of the title template's two choices, "最初から始める" and "ゲームを終了する".
struct TitleChoiceNumbers {
  int32_t start = 1;
  int32_t exit = 2;
};

// The numbers of the choice items (action 51) captioned "最初から始める" and "ゲームを終了する".
// Both must be found, differ and lie in 1-299, so that their blocks (30000 + number) fall
// between the title screen's own selection block 30000 and its function 30300; otherwise, as
// when the file is missing, the template uses 1 and 2.
TitleChoiceNumbers titleChoiceNumbers(std::span<const TitleHintItem> items);

// titleChoiceNumbers of the project's title layout file (read, never written back).
TitleChoiceNumbers titleChoiceNumbersOf(const FCString& projectFolder);

}  // namespace yumetsu
