#include "scenario/message_group_expansion.h"

#include <string>

#include "core/integer_text.h"
#include "media/debug_channel.h"
#include "registry/speaker_name.h"
#include "registry/ux_character_table.h"
#include "registry_texts.h"

namespace {

constexpr const char* kUnregisteredSpeaker = "stageDirection";

std::string_view withoutLeadingBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

// The message id of a stored id part: the number after the first ".", up to a second one.
int32_t messageIdOf(const FCString& storedMessageId) {
  std::string_view text = storedMessageId.view();
  return readInteger32(text.substr(0, text.find('.')));
}

}  // namespace

void expandMessageGroup(const UxKorvanEditData& group, UxChartNode* source,
                        const MessageGroupContext& context, FCXList<UxKorvanEditData>& out) {
  for (const GroupMessage& message : readGroupMessages(group.params.view())) {
    const MarkedName marked = splitSpeakerMark(withoutLeadingBlanks(message.name.view()));
    const int mode = displayModeOf(marked.mark, context.novelStyle);
    const FCString name(marked.bare);
    const int32_t messageId = messageIdOf(message.messageId);
    int32_t characterId = message.characterId;
    FCString registeredName, body = message.body;
    if (const UxCharacter* character = context.characters.findById(characterId)) {
      registeredName = character->name;
    } else {
      std::string line(registry_texts::kUnregisteredAtOutput);
      line.append("\nCID:").append(std::to_string(characterId)).append(" ");
      line.append(name.view()).append("\n");
      writeDebugLine(line);
      body.prepend(" ");
      body.prepend(name.view());
      registeredName = kUnregisteredSpeaker;
      characterId = UxCharacterTable::kDescriptionId;
    }
    FCString params;
    params.appendNumber(characterId).append(',').appendNumber(messageId).append(",1,");
    params.appendNumber(mode).append(",0,0,0,").appendUnsigned(kMessageStyleBits);
    params.append(",-1,-1,0,").appendNumber(kMessageSpeed).append(",-1,");
    params.append(callName(name.view())).append(',').append(body);

    auto* item = new UxKorvanEditData();
    item->fillMessage(characterId, registeredName, name, params,
                      messageId == -1 ? kMessageAuxUnnumbered : 0);
    item->source = source;
    out.append(item, true);
  }
}
