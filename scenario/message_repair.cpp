/*
 * Brings each message group's speaker names and character ids back in line with the character
 * registry. repairAllMessages takes the snapshot, collects the message-group nodes, and passes
 * each one's params through repairGroupMessages. Only a group with a changed message has its
 * params, explanation and message count rebuilt and stored. repairMessage decides, message by
 * message, whether the name or the id is corrected.
 */
#include "scenario/message_repair.h"

#include "core/progress.h"
#include "registry/speaker_name.h"
#include "registry/ux_character_table.h"
#include "registry_texts.h"
#include "scenario/command_codes.h"
#include "scenario/command_record.h"
#include "scenario/message_group_edit.h"
#include "scenario/ux_chart_node.h"
#include "scenario/ux_node_manager.h"

namespace yumetsu {

namespace {

// The name with its true name replaced by registered: "呼称（old）" keeps its call name,
// any other name becomes registered; the mark stays.
FCString renamed(const MarkedName& marked, const FCString& registered) {
  // Starting from the mark keeps it in front of the rebuilt name.
  FCString name(marked.markText);
  if (trueName(marked.bare).form == kTrueNameInBrackets) {
    name.append(callName(marked.bare)).append(registry_texts::kOpenParenthesis);
    name.append(registered).append(registry_texts::kCloseParenthesis);
  } else {
    name.append(registered);
  }
  return name;
}

// Repairs one message; true when it changed.
bool repairMessage(GroupMessage& message, const UxCharacterTable& characters) {
  const MarkedName marked = splitSpeakerMark(message.name.view());
  // A message with no name after its mark is left alone.
  if (marked.bare.empty()) return false;
  // A registered id wins: the name is rewritten to match it and the id is not touched. An id that
  // is not in the table falls through to the name lookup.
  if (message.characterId >= 0) {
    if (const UxCharacter* registered = characters.findById(message.characterId)) {
      if (UxCharacterTable::nameMatches(marked.bare, *registered)) return false;
      message.name = renamed(marked, registered->name);
      return true;
    }
  }
  const int32_t found = characters.idOfName(marked.bare);
  // A message without an id keeps it when its name is still unknown.
  const int32_t repaired = message.characterId < 0 && found < 0 ? message.characterId : found;
  // Examples: an unregistered id 5 with an unknown name becomes -1 (a change); id -1 with a name
  // found as 3 becomes 3; id -1 with an unknown name stays -1 and reports no change.
  if (repaired == message.characterId) return false;
  message.characterId = repaired;
  return true;
}

}  // namespace

std::optional<std::vector<GroupMessage>> repairGroupMessages(std::string_view params,
                                                             const UxCharacterTable& characters) {
  std::vector<GroupMessage> messages = readGroupMessages(params);
  bool changed = false;
  // Putting the call before || makes every message get repaired, instead of stopping after the
  // first change.
  for (GroupMessage& message : messages) changed = repairMessage(message, characters) || changed;
  if (!changed) return std::nullopt;
  return messages;
}

int repairAllMessages(UxNodeManager& nodes, const UxCharacterTable& characters,
                      const MessageRepairHooks& hooks) {
  if (hooks.takeSnapshot) hooks.takeSnapshot(FCString(registry_texts::kRepairSnapshotLabel));
  std::vector<UxChartNode*> groups;
  nodes.forEachNode([&](UxChartNode& node) {
    if (node.command && node.commandCode() == CMD_MESSAGEGROUP) groups.push_back(&node);
  });
  // With no groups, no progress is shown, but the snapshot has already been taken.
  if (groups.empty()) return 0;
  SilentProgress silent;
  // A local SilentProgress is used when the hooks give none, so the loop calls one interface
  // either way.
  Progress& progress = hooks.progress ? *hooks.progress : silent;
  progress.begin(FCString(registry_texts::kRepairProgressTitle),
                 static_cast<int64_t>(groups.size()));
  int changed = 0;
  for (size_t i = 0; i < groups.size(); ++i) {
    progress.step(static_cast<int64_t>(i), FCString(registry_texts::kRepairProgressText));
    UxKorvanEditData& record = *groups[i]->command;
    const std::optional<std::vector<GroupMessage>> repaired =
        repairGroupMessages(record.params.view(), characters);
    if (!repaired) continue;
    ParsedGroupText text;
    text.params = groupParams(*repaired);
    text.explanation = groupExplanation(*repaired);
    text.messageCount = static_cast<int>(repaired->size());
    storeGroupText(record, text);
    ++changed;
  }
  // The final step at groups.size() reports completion before end.
  progress.step(static_cast<int64_t>(groups.size()), FCString(registry_texts::kRepairProgressText));
  progress.end();
  return changed;
}

}  // namespace yumetsu
