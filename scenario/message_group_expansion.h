#pragma once
// The expansion of a message group for scenario output: one CMD_MESSAGE record per message,
// with the speaker's registered name, the call name, the display mode of its mark and the
// message's ids. A message whose character id is not registered is written as a description
// (character 1, the speaker's name in front of the body) and a line goes to the debug channel.

#include "core/fc_xlist.h"
#include "scenario/command_record.h"
#include "scenario/message_group_text.h"
#include "scenario/rld_items.h"

namespace yumetsu {

class RldItemMaker;
class UxChartNode;

// The fixed fields of an expanded message's parameter text.
inline constexpr uint32_t kMessageStyleBits = 0x40002222;  // 1073750562
inline constexpr int32_t kMessageSpeed = 150;
// aux of a message whose message id is still unset (-1).
inline constexpr int32_t kMessageAuxUnnumbered = 2;

// Appends one CMD_MESSAGE record per message of group (a CMD_MESSAGEGROUP record) to out;
// source becomes each record's source node. maker makes the records (owned by out unless the
// maker recycles them).
void expandMessageGroup(const UxKorvanEditData& group, UxChartNode* source,
                        const MessageGroupContext& context, RldItemMaker& maker, RldItems& out);
// The same into a framework list, each record new and owned by out.
void expandMessageGroup(const UxKorvanEditData& group, UxChartNode* source,
                        const MessageGroupContext& context, FCXList<UxKorvanEditData>& out);

}  // namespace yumetsu
