/*
 * Reads the title screen's hint items from a project's title layout file and picks the numbers of
 * its start and exit choices. readTitleHints walks the numbered hint.item keys up to the first
 * missing one, splits each value into a number and a caption, and looks up that item's action on
 * the hint layer. titleChoiceNumbers finds the two captions among the action-51 items and checks
 * the numbers, and titleChoiceNumbersOf chains path, load and both steps, falling back to the
 * defaults when anything is missing.
 */
#include "scenario/title_layout_hints.h"

#include <string>
#include <string_view>

#include "core/integer_text.h"
#include "core/ux_rnf.h"
#include "editing_texts.h"
#include "rld_texts.h"

namespace yumetsu {

namespace {

constexpr int32_t kFirstChoiceNumber = 1;
constexpr int32_t kLastChoiceNumber = 299;

bool usableNumber(int32_t number) {
  return number >= kFirstChoiceNumber && number <= kLastChoiceNumber;
}

// The number of the choice item captioned caption, or nothing.
std::optional<int32_t> choiceNumber(std::span<const TitleHintItem> items,
                                    std::string_view caption) {
  for (const TitleHintItem& item : items)
    if (item.action == kTitleChoiceAction && item.caption.view() == caption) return item.number;
  return std::nullopt;
}

}  // namespace

FCString titleLayoutPath(const FCString& projectFolder) {
  FCString path(projectFolder);
  path.append("game\\").append(rld_texts::kTitleLayoutFile);
  return path;
}

std::optional<std::vector<TitleHintItem>> readTitleHints(const UxRnf& layout) {
  int32_t layer = 0;
  // Without the layer key there is no hint set at all, which is not the same as an empty list of
  // items.
  if (!layout.getInteger(layer, "hint.layer")) return std::nullopt;
  std::vector<TitleHintItem> items;
  FCString text;
  for (int index = 0; layout.getText(text, "hint.item.", index); ++index) {
    const std::string_view value = text.view();
    const size_t comma = value.find(',');
    TitleHintItem item;
    // With no comma the whole value is the number and the caption stays empty; e.g. "3, Start"
    // gives 3 and "Start".
    item.number = readInteger32(value.substr(0, comma));
    if (comma != std::string_view::npos) {
      const size_t caption = value.find_first_not_of(" \t", comma + 1);
      if (caption != std::string_view::npos) item.caption = FCString(value.substr(caption));
    }
    const std::string actionKey =
        "layer." + std::to_string(layer) + ".item." + std::to_string(item.number) + ".action";
    // A missing action leaves kNoTitleAction in place, so such an item is never counted as a
    // choice.
    layout.getInteger(item.action, actionKey);
    items.push_back(std::move(item));
  }
  return items;
}

TitleChoiceNumbers titleChoiceNumbers(std::span<const TitleHintItem> items) {
  const std::optional<int32_t> start = choiceNumber(items, editing_texts::kTitleStartCaption);
  const std::optional<int32_t> exit = choiceNumber(items, editing_texts::kTitleExitCaption);
  // Equal or out-of-range numbers, e.g. a start of 0 or an exit of 300, bring back both defaults
  // together, never one found number mixed with one default.
  if (!start || !exit || *start == *exit || !usableNumber(*start) || !usableNumber(*exit))
    return TitleChoiceNumbers();
  return TitleChoiceNumbers{*start, *exit};
}

TitleChoiceNumbers titleChoiceNumbersOf(const FCString& projectFolder) {
  UxRnf layout;
  layout.keepUnsaved();
  layout.load(titleLayoutPath(projectFolder));
  const std::optional<std::vector<TitleHintItem>> items = readTitleHints(layout);
  return items ? titleChoiceNumbers(*items) : TitleChoiceNumbers();
}

}  // namespace yumetsu
