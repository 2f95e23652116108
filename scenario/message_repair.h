#pragma once
// The repair of every message after the characters registry changed: speaker names and
// character ids are made to agree with the registry again. A message with an id that is
// registered takes the registered true name (a call name in front of "（" and the message's
// mark stay); a message with no id, or an id no longer registered, takes the id of its name,
// or -1. Groups in which nothing changed are left exactly as they were.

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "core/fc_string.h"
#include "scenario/message_group_text.h"

namespace yumetsu {

class Progress;
class UxCharacterTable;
class UxNodeManager;

// The messages of a stored group after the repair, or nothing when none of them changed.
std::optional<std::vector<GroupMessage>> repairGroupMessages(std::string_view params,
                                                             const UxCharacterTable& characters);

struct MessageRepairHooks {
  // Takes the undo snapshot before anything changes (label: "キャラ登録の変更に伴うメッセージの
  // 修正直前").
  std::function<void(const FCString& label)> takeSnapshot;
  Progress* progress = nullptr;  // counts the groups
};

// Repairs every CMD_MESSAGEGROUP node of nodes; returns the number of groups changed.
int repairAllMessages(UxNodeManager& nodes, const UxCharacterTable& characters,
                      const MessageRepairHooks& hooks);

}  // namespace yumetsu
