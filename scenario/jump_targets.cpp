/*
 * Reads the target scene names out of a jumping command's comma, form-feed and newline separated
 * parameters, one reader per command code. It then compares them with the captions of the scenes
 * that the command's parent scene leads to. checkJumpTargets puts a warning on the node or clears
 * it.
 */
#include "scenario/jump_targets.h"

#include <algorithm>
#include <string_view>

#include "core/integer_text.h"
#include "editing_texts.h"
#include "scenario/chart_marks.h"
#include "scenario/command_codes.h"
#include "scenario/command_record.h"
#include "scenario/ux_chart_node.h"

namespace yumetsu {

namespace {

constexpr int kMaxChoiceOptions = 10;
// Caps titleTargets at twelve fields, six number and scene pairs.
constexpr int kTitleSlots = 6;

// Splits text at separator (a byte that is never a trail byte: ',', '\f', '\n').
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    // With npos the part runs to the end. A trailing separator yields a last empty part, and empty
    // text yields one empty part.
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// The field-th line of text (0 = first); empty past the last.
std::string_view line(std::string_view text, size_t index) {
  const std::vector<std::string_view> lines = split(text, '\n');
  return index < lines.size() ? lines[index] : std::string_view();
}

// The text after the first fields comma fields; empty when there are fewer.
std::string_view afterFields(std::string_view params, int fields) {
  size_t start = 0;
  for (int i = 0; i < fields; ++i) {
    const size_t comma = params.find(',', start);
    // Fewer than fields commas: empty, so the callers find no entries.
    if (comma == std::string_view::npos) return {};
    start = comma + 1;
  }
  return params.substr(start);
}

std::vector<FCString> choiceTargets(const UxKorvanEditData& record) {
  const std::string_view params = record.params.view();
  const int32_t count =
      std::min(readInteger32(params.substr(0, params.find(','))), int32_t{kMaxChoiceOptions});
  // A nonzero layout version adds the option flags field, so the options begin after four fields
  // instead of three.
  std::string_view options = afterFields(params, record.layoutVersion() != 0 ? 4 : 3);
  // When options holds only form feeds, npos is clamped to the size and options ends up empty.
  options.remove_prefix(std::min(options.find_first_not_of('\f'), options.size()));
  std::vector<FCString> targets;
  if (count <= 0 || options.empty()) return targets;
  for (std::string_view option : split(options, '\f')) {
    if (static_cast<int32_t>(targets.size()) >= count) break;
    targets.emplace_back(line(option, 3));
  }
  return targets;
}

std::vector<FCString> conditionTargets(const UxKorvanEditData& record) {
  const std::string_view params = record.params.view();
  const int32_t count = readInteger32(params.substr(0, params.find(',')));
  const std::string_view entries = afterFields(params, 1);
  std::vector<FCString> targets;
  if (count <= 0 || entries.empty()) return targets;
  for (std::string_view entry : split(entries, '\f')) {
    if (static_cast<int32_t>(targets.size()) >= count) break;
    targets.emplace_back(line(entry, 1));
  }
  return targets;
}

std::vector<FCString> titleTargets(const UxKorvanEditData& record) {
  std::string_view rest = record.params.view();
  std::vector<std::string_view> fields;
  while (fields.size() < 2 * kTitleSlots) {
    // Blanks, tabs and commas before a field are skipped; blanks after a field stay part of it.
    const size_t start = rest.find_first_not_of(" \t,");
    if (start == std::string_view::npos) break;
    rest.remove_prefix(start);
    const size_t end = rest.find(',');
    fields.push_back(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  std::vector<FCString> targets;
  for (size_t i = 0; i + 1 < fields.size(); i += 2)
    if (readInteger32(fields[i]) != -1) targets.emplace_back(fields[i + 1]);
  return targets;
}

}  // namespace

std::vector<FCString> jumpTargets(const UxKorvanEditData& record) {
  switch (record.code) {
    case CMD_CHANGESCENARIO: {
      const std::string_view params = record.params.view();
      // With no comma the whole parameter text is the target.
      return {FCString(params.substr(0, params.find(',')))};
    }
    case CMD_SELECTBRANCH: return choiceTargets(record);
    case CMD_CONDBRANCH: return conditionTargets(record);
    case CMD_TITLE: return titleTargets(record);
    default: return {};
  }
}

std::vector<UxChartNode*> connectedScenes(const UxChartNode& scene) {
  std::vector<UxChartNode*> linked;
  scene.collectLinked(kLinkOutgoing, linked);
  std::erase_if(linked, [](const UxChartNode* node) { return !node->isScene(); });
  return linked;
}

bool namesOneOf(const FCString& text, const std::vector<UxChartNode*>& scenes) {
  return std::any_of(scenes.begin(), scenes.end(), [&](const UxChartNode* scene) {
    return scene->caption.view() == text.view();
  });
}

bool checkJumpTargets(UxChartNode& command) {
  const int32_t code = command.commandCode();
  // Scene changes are not checked here, though jumpTargets reads their target.
  if (code != CMD_SELECTBRANCH && code != CMD_CONDBRANCH && code != CMD_TITLE) return true;
  const std::vector<UxChartNode*> scenes =
      command.parent != nullptr ? connectedScenes(*command.parent) : std::vector<UxChartNode*>();
  for (const FCString& target : jumpTargets(*command.command)) {
    if (!namesOneOf(target, scenes)) {
      // The first unconnected target sets the warning, and the rest are not looked at.
      putWarning(command, FCString(editing_texts::kJumpTargetsNotConnected));
      return false;
    }
  }
  clearWarning(command);
  return true;
}

}  // namespace yumetsu
