/*
 * Expands a stored message group into one CMD_MESSAGE record per message for scenario output. Each
 * message is cut into name, ids and body; the name loses leading blanks and its speaker mark, and
 * the character id is looked up in the project's table. The parameter and explanation texts are
 * assembled in the maker's scratch buffers and set on the record, which fill then completes. The
 * overload for a framework list runs the same expansion with a local maker and item list and moves
 * the records into the list.
 */
#include "scenario/message_group_expansion.h"

#include <charconv>
#include <string>

#include "core/debug_channel.h"
#include "core/integer_text.h"
#include "registry/speaker_name.h"
#include "registry/ux_character_table.h"
#include "registry_texts.h"
#include "scenario/command_codes.h"
#include "scenario/rld_item_maker.h"

namespace yumetsu {

namespace {

// Put in front of the name in the explanation when the character id is not registered.
constexpr std::string_view kUnregisteredSpeaker = "stageDirection";
constexpr int32_t kMessageLayoutVersion = 3;

// The longest int64 text, sign included, is 20 characters, so the 24-byte buffer always holds it
// and the result is not checked.
void appendDecimal(std::string& out, int64_t value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, static_cast<size_t>(end - digits));
}

}  // namespace

void expandMessageGroup(const UxKorvanEditData& group, UxChartNode* source,
                        const MessageGroupContext& context, RldItemMaker& maker, RldItems& out) {
  for (std::string_view text : groupMessageTexts(group.params.view())) {
    const GroupMessageParts message = cutGroupMessage(text);
    // The message id is the stored part up to a second ".".
    const int32_t messageId =
        readInteger32(message.messageId.substr(0, message.messageId.find('.')));
    const MarkedName marked = splitSpeakerMark(withoutLeadingBlanks(message.name));
    const std::string_view name = marked.bare;
    const int mode = displayModeOf(marked.mark, context.novelStyle);
    int32_t characterId = message.characterId;
    std::string_view registeredName = kUnregisteredSpeaker;
    // An unknown id is reported on the debug channel and replaced by the description id;
    // registeredName keeps the unregistered-speaker text.
    const UxCharacter* character = context.characters.findById(characterId);
    if (character != nullptr) {
      registeredName = character->name.view();
    } else {
      std::string line(registry_texts::kUnregisteredAtOutput);
      line.append("\nCID:").append(std::to_string(characterId)).append(" ");
      line.append(name).append("\n");
      writeDebugLine(line);
      characterId = UxCharacterTable::kDescriptionId;
    }

    UxKorvanEditData& item = maker.add(out, source, RldItemMaker::Use::OwnTexts);
    {
      // CID, MID, 1, display mode, 0, 0, 0, style, -1, -1, 0, speed, -1, call name, body.
      std::string& params = maker.scratch();
      // For character 5, message 12 and mode 0 the text starts
      // "5,12,1,0,0,0,0,1073750562,-1,-1,0,150,-1," followed by the call name, a comma and the
      // body.
      appendDecimal(params, characterId);
      params.push_back(',');
      appendDecimal(params, messageId);
      params.append(",1,");
      appendDecimal(params, mode);
      params.append(",0,0,0,");
      appendDecimal(params, kMessageStyleBits);
      params.append(",-1,-1,0,");
      appendDecimal(params, kMessageSpeed);
      params.append(",-1,").append(callName(name)).push_back(',');
      // A description carries the speaker's name in its body, since its character id no longer
      // names the speaker.
      if (character == nullptr) params.append(name).push_back(' ');  // a description
      params.append(message.body);
      RldItemMaker::setText(item.params, params);
    }
    {
      std::string& names = maker.scratch();
      // The explanation is the registered name, ".", then the name as typed without its mark.
      names.append(registeredName).push_back('.');
      names.append(name);
      RldItemMaker::setText(item.explain, names);
    }
    // An unset message id (-1) is marked by aux 2 so it can be numbered later; numbered messages
    // get aux 0.
    item.fill(CMD_MESSAGE, characterId, item.params, item.explain,
              messageId == -1 ? kMessageAuxUnnumbered : 0, kMessageLayoutVersion);
  }
}

void expandMessageGroup(const UxKorvanEditData& group, UxChartNode* source,
                        const MessageGroupContext& context, FCXList<UxKorvanEditData>& out) {
  // The local maker and list only live for this call; moveTo hands the records over to out.
  RldItemMaker maker;
  RldItems items;
  expandMessageGroup(group, source, context, maker, items);
  items.moveTo(out);
}

}  // namespace yumetsu
