#include "scenario/message_group_expansion.h"

#include <charconv>
#include <string>

#include "core/cp932_walk.h"
#include "core/integer_text.h"
#include "media/debug_channel.h"
#include "registry/speaker_name.h"
#include "registry/ux_character_table.h"
#include "registry_texts.h"
#include "scenario/command_codes.h"
#include "scenario/rld_item_maker.h"

namespace {

constexpr std::string_view kUnregisteredSpeaker = "stageDirection";
constexpr int32_t kMessageLayoutVersion = 3;

std::string_view withoutLeadingBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

// One stored message cut into its parts, pointing into the group's parameter text.
struct MessageParts {
  std::string_view name;  // with its mark
  int32_t characterId = -1;
  int32_t messageId = -1;
  std::string_view body;
};

// The offset of the first "@" of text that is a character of its own (never the trail byte of
// a double-byte character), or npos.
size_t findAtSign(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '@') return i;
    if (isCp932LeadByte(static_cast<unsigned char>(text[i]))) ++i;  // steps over its trail
  }
  return std::string_view::npos;
}

// Calls visit(message text) for the messages of a group's parameter text, as
// groupMessageTexts lists them (the count before the first comma, bounded by the form-feed
// separated parts present), without building the list.
template <class Visit>
void forEachGroupMessage(std::string_view params, Visit visit) {
  const size_t comma = params.find(',');
  const int32_t count = readInteger32(params.substr(0, comma));
  const std::string_view rest =
      comma == std::string_view::npos ? std::string_view() : params.substr(comma + 1);
  size_t start = 0;
  for (int32_t i = 0; i < count; ++i) {
    const size_t end = rest.find('\f', start);
    visit(rest.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return;
    start = end + 1;
  }
}

// The name line (name, "@", character id, ".", message id up to a second ".") and the body.
// A name line without "@" leaves both ids unset.
MessageParts partsOf(std::string_view text) {
  MessageParts parts;
  const size_t lineEnd = text.find('\n');
  const std::string_view nameLine = text.substr(0, lineEnd);
  if (lineEnd != std::string_view::npos) parts.body = text.substr(lineEnd + 1);
  const size_t at = findAtSign(nameLine);
  parts.name = nameLine.substr(0, at);
  if (at == std::string_view::npos) return parts;
  const std::string_view idPart = withoutLeadingBlanks(nameLine.substr(at + 1));
  const size_t dot = idPart.find('.');
  parts.characterId = readInteger32(idPart.substr(0, dot));
  if (dot == std::string_view::npos) return parts;
  const std::string_view messageId = idPart.substr(dot + 1);
  parts.messageId = readInteger32(messageId.substr(0, messageId.find('.')));
  return parts;
}

void appendDecimal(std::string& out, int64_t value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, static_cast<size_t>(end - digits));
}

}  // namespace

void expandMessageGroup(const UxKorvanEditData& group, UxChartNode* source,
                        const MessageGroupContext& context, RldItemMaker& maker, RldItems& out) {
  forEachGroupMessage(group.params.view(), [&](std::string_view text) {
    const MessageParts message = partsOf(text);
    const MarkedName marked = splitSpeakerMark(withoutLeadingBlanks(message.name));
    const std::string_view name = marked.bare;
    const int mode = displayModeOf(marked.mark, context.novelStyle);
    int32_t characterId = message.characterId;
    std::string_view registeredName = kUnregisteredSpeaker;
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
      appendDecimal(params, characterId);
      params.push_back(',');
      appendDecimal(params, message.messageId);
      params.append(",1,");
      appendDecimal(params, mode);
      params.append(",0,0,0,");
      appendDecimal(params, kMessageStyleBits);
      params.append(",-1,-1,0,");
      appendDecimal(params, kMessageSpeed);
      params.append(",-1,").append(callName(name)).push_back(',');
      if (character == nullptr) params.append(name).push_back(' ');  // a description
      params.append(message.body);
      RldItemMaker::setText(item.params, params);
    }
    {
      std::string& names = maker.scratch();
      names.append(registeredName).push_back('.');
      names.append(name);
      RldItemMaker::setText(item.explain, names);
    }
    item.fill(CMD_MESSAGE, characterId, item.params, item.explain,
              message.messageId == -1 ? kMessageAuxUnnumbered : 0, kMessageLayoutVersion);
  });
}

void expandMessageGroup(const UxKorvanEditData& group, UxChartNode* source,
                        const MessageGroupContext& context, FCXList<UxKorvanEditData>& out) {
  RldItemMaker maker;
  RldItems items;
  expandMessageGroup(group, source, context, maker, items);
  items.moveTo(out);
}
