#pragma once
// The text of message groups. A group's parameter text is the message count, a comma, and the
// messages separated by form feeds; each message is its name line (mark, name, "@", character
// id, ".", message id), a line feed and its body. The writer edits a group as plain text: a
// name line, the body lines, and a blank line after each message. This file turns one form
// into the other, builds the explanation shown on the chart node, and finds where the editor's
// caret splits a group.
//
// Every count read from a parameter text is bounded by the messages actually present.

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/fc_string.h"
#include "scenario/command_codes.h"

namespace yumetsu {

class Prompter;
class UxCharacterTable;

// What parsing and expanding need from the project.
struct MessageGroupContext {
  const UxCharacterTable& characters;
  // A name line whose name (without mark) has more characters than this is a description
  // line; 0 disables the rule.
  int32_t autoDescriptionThreshold = 0;
  bool novelStyle = false;  // the project's option bit 0x400
};

// One message of a stored group.
struct GroupMessage {
  FCString name;  // with its mark
  int32_t characterId = -1;
  FCString messageId;  // as stored after the first "." of the id part ("-1" when unset)
  FCString body;       // lines joined by line feeds
};

// One stored message cut into its parts, as views into the text it was cut from.
struct GroupMessageParts {
  std::string_view name;  // with its mark
  int32_t characterId = -1;
  std::string_view messageId;  // as stored after the first "." of the id part ("-1" when unset)
  std::string_view body;
};

// The messages of a parameter text: the count before the first comma, bounded by the form-feed
// separated parts present (a group of count 0 or less has none).
std::vector<std::string_view> groupMessageTexts(std::string_view params);
// One of those messages cut into its parts.
GroupMessageParts cutGroupMessage(std::string_view text);
// The messages cut into their parts.
std::vector<GroupMessage> readGroupMessages(std::string_view params);
// Leading blanks and tabs left out.
std::string_view withoutLeadingBlanks(std::string_view line);
// The parameter text of messages: count, ",", then name + "@" + id + "." + message id + LF +
// body for each, joined by form feeds.
FCString groupParams(const std::vector<GroupMessage>& messages);

// The explanation of a group from the summaries "[" + name + "] " + body of its messages:
// the first summary, "　　‥‥‥" from the third message on, the number of messages left out
// and the last summary. lastClosed tells whether the last message was followed by a blank line
// in the editing text (then the first summary always ends in a line feed).
FCString groupExplanation(const std::vector<FCString>& summaries, bool lastClosed);
// The explanation of stored messages (as if each were followed by a blank line).
FCString groupExplanation(const std::vector<GroupMessage>& messages);

struct ParsedGroupText {
  FCString params;
  FCString explanation;
  int messageCount = 0;
  // The distinct true names not found in the character registry, in the order met.
  std::vector<FCString> unregisteredNames;
};

// The editing text of a group → its parameter text and explanation. Character ids are always
// looked up again; the message id typed after the first "." is kept ("-1" when none).
ParsedGroupText parseGroupText(std::string_view text, const MessageGroupContext& context);

// The message telling the writer which names are not registered (each after a line break).
FCString unregisteredNamesMessage(const std::vector<FCString>& names);
// parseGroupText, then, when names were not registered, they replace unregisteredNames (the
// list the character dialog offers) and the message is shown through prompter. The list is
// emptied first in any case.
ParsedGroupText parseGroupTextAndReport(std::string_view text, const MessageGroupContext& context,
                                        std::vector<FCString>& unregisteredNames,
                                        Prompter& prompter);

struct FormattedGroupText {
  FCString text;  // CR LF line ends; one blank line after each message
  int messageCount = 0;
};
// The parameter text → the editing text.
FormattedGroupText formatGroupText(std::string_view params);

// A run of the message editor's rich text.
struct EditorRun {
  FCString text;
  int32_t colour = -1;  // 0x00BBGGRR; -1 the default colour
};
inline constexpr int32_t kNameLineColour = 0x0000FF;  // red
// The editing text as the message editor shows it: each name line + CR LF in red, each body +
// CR LF CR LF in the default colour.
std::vector<EditorRun> groupEditorRuns(std::string_view params);

// The number of messages whose name line lies above caretLine (0-based) of the editing text:
// the messages that stay in the first part when the editor splits the group there.
int splitGroupAtLine(std::string_view text, int caretLine);

}  // namespace yumetsu
