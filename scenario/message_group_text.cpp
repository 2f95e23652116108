/*
 * Converts message groups between their stored parameter text and the text the writer edits.
 * groupMessageTexts splits a parameter text into messages and cutGroupMessage takes one apart;
 * readGroupMessages and groupParams go between that text and GroupMessage values. parseGroupText
 * walks the editing lines as a small state machine, looking each speaker up in the character
 * table. formatGroupText and groupEditorRuns produce editing text in which a blank line follows
 * each message, which is what parseGroupText reads as the end of a message. groupExplanation
 * builds the node's summary, and splitGroupAtLine counts messages above the caret for splitting.
 */
#include "scenario/message_group_text.h"

#include <algorithm>
#include <string>

#include "core/integer_text.h"
#include "core/message_catalog.h"
#include "core/prompter.h"
#include "message_texts.h"
#include "registry/cp932_search.h"
#include "registry/definition_lines.h"
#include "registry/speaker_name.h"
#include "registry/ux_character_table.h"
#include "registry_texts.h"

namespace yumetsu {

namespace {

// CR, LF, form feed, "," and "." are below 0x40: never the trail byte of a double-byte
// character, so byte searches for them are exact. "@" (0x40) is searched character-wise.
constexpr std::string_view kAt = "@";
// Ids stored for a line taken as a description: character 1 and an unset message id.
constexpr std::string_view kDescriptionIds = "1.-1";
constexpr std::string_view kUnsetMessageId = "-1";

// Only a CR directly before an LF is dropped: "a\r\nb\rc" becomes "a\nb\rc".
std::string withoutCarriageReturns(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

// Every LF gets a CR in front, giving the editor's line ends.
FCString withCrLf(std::string_view text) {
  FCString out;
  for (char c : text) {
    if (c == '\n') out.append('\r');
    out.append(c);
  }
  return out;
}

// Calls visit(line) for every line of text split at line feeds (the piece after the last one
// included), leading blanks removed.
template <class Visit>
void forEachEditingLine(std::string_view text, Visit visit) {
  // Empty text still yields one empty line, and a trailing LF yields a final empty line: "a\nb\n"
  // gives "a", "b", "".
  size_t pos = 0;
  for (;;) {
    const size_t end = text.find('\n', pos);
    visit(withoutLeadingBlanks(text.substr(pos, end == std::string_view::npos ? end : end - pos)));
    if (end == std::string_view::npos) return;
    pos = end + 1;
  }
}

FCString summaryOf(const FCString& name, const FCString& body) {
  FCString summary("[");
  summary.append(name).append("] ").append(body);
  return summary;
}

// The message id typed in an id part "cid.mid.…": the text between the first and the second
// ".", or "-1" when that is empty.
std::string_view typedMessageId(std::string_view idPart) {
  // "5.12.3" gives "12"; "5" and "5..3" give "-1".
  const size_t dot = idPart.find('.');
  if (dot == std::string_view::npos) return kUnsetMessageId;
  std::string_view rest = idPart.substr(dot + 1);
  rest = rest.substr(0, rest.find('.'));
  return rest.empty() ? kUnsetMessageId : rest;
}

}  // namespace

std::string_view withoutLeadingBlanks(std::string_view line) {
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  return line;
}

std::vector<std::string_view> groupMessageTexts(std::string_view params) {
  const size_t comma = params.find(',');
  // A count of zero or less returns no messages before any splitting; "2,a\fb" gives "a" and "b".
  const int32_t count = readInteger32(params.substr(0, comma));
  if (count <= 0) return {};
  const std::string_view rest =
      comma == std::string_view::npos ? std::string_view() : params.substr(comma + 1);
  return splitFields(rest, '\f', static_cast<size_t>(count), SplitRule::Strict, false);
}

GroupMessageParts cutGroupMessage(std::string_view text) {
  GroupMessageParts parts;
  const size_t lineEnd = text.find('\n');
  const std::string_view nameLine = text.substr(0, lineEnd);
  if (lineEnd != std::string_view::npos) parts.body = text.substr(lineEnd + 1);
  // findCp932 keeps a trail byte equal to "@" inside a double-byte name from being taken for the
  // separator.
  const size_t at = findCp932(nameLine, kAt);
  parts.name = nameLine.substr(0, at);
  parts.messageId = kUnsetMessageId;
  if (at == std::string_view::npos) return parts;
  const std::string_view idPart = withoutLeadingBlanks(nameLine.substr(at + 1));
  const size_t dot = idPart.find('.');
  parts.characterId = readInteger32(idPart.substr(0, dot));
  if (dot != std::string_view::npos) parts.messageId = idPart.substr(dot + 1);
  return parts;
}

std::vector<GroupMessage> readGroupMessages(std::string_view params) {
  std::vector<GroupMessage> messages;
  for (std::string_view text : groupMessageTexts(params)) {
    const GroupMessageParts parts = cutGroupMessage(text);
    GroupMessage message;
    message.name = FCString(parts.name);
    message.characterId = parts.characterId;
    message.messageId = FCString(parts.messageId);
    message.body = FCString(parts.body);
    messages.push_back(std::move(message));
  }
  return messages;
}

FCString groupParams(const std::vector<GroupMessage>& messages) {
  FCString out;
  out.appendNumber(static_cast<int32_t>(messages.size())).append(',');
  for (size_t i = 0; i < messages.size(); ++i) {
    const GroupMessage& message = messages[i];
    if (i > 0) out.append('\f');
    // The character id is always written as a number, -1 included.
    out.append(message.name).append('@').appendNumber(message.characterId).append('.');
    out.append(message.messageId).append('\n').append(message.body);
  }
  return out;
}

FCString groupExplanation(const std::vector<FCString>& summaries, bool lastClosed) {
  FCString explanation;
  const size_t count = summaries.size();
  for (size_t i = 0; i < count; ++i) {
    // Only the first and third positions add text in the loop. Five summaries with lastClosed give
    // s0, LF, the ellipsis, "3", the omitted text, LF and s4; one summary gives s0 with an LF only
    // when lastClosed is true.
    const bool openAtEnd = i + 1 == count && !lastClosed;
    if (i == 0) {
      explanation = summaries[0];
      if (!openAtEnd) explanation.append('\n');
    } else if (i == 2) {
      // With three summaries and an open last message an LF goes before the ellipsis, because the
      // first summary did not end in one.
      if (openAtEnd) explanation.append('\n');
      explanation.append(registry_texts::kExplanationEllipsis);
    }
  }
  if (count > 1) {
    if (count > 2)
      explanation.appendNumber(static_cast<int32_t>(count - 2))
          .append(registry_texts::kExplanationOmitted)
          .append('\n');
    explanation.append(summaries.back());
  }
  return explanation;
}

FCString groupExplanation(const std::vector<GroupMessage>& messages) {
  std::vector<FCString> summaries;
  for (const GroupMessage& message : messages)
    summaries.push_back(summaryOf(message.name, message.body));
  return groupExplanation(summaries, true);
}

ParsedGroupText parseGroupText(std::string_view input, const MessageGroupContext& context) {
  // A blank line closes the open message, a non-blank line while none is open becomes a name line,
  // and any other line is body. Blanks and tabs are stripped first, so a line of blanks counts as
  // blank and repeated blank lines do nothing.
  const std::string text = withoutCarriageReturns(input);
  ParsedGroupText parsed;
  FCString stored;
  std::vector<FCString> summaries;
  bool open = false, hasBody = false;
  FCString name, ids, body;

  auto closeMessage = [&] {
    // The summaries count the closed messages, so each one but the first is preceded by a form
    // feed.
    if (!summaries.empty()) stored.append('\f');
    stored.append(name).append('@').append(ids).append('\n').append(body);
    summaries.push_back(summaryOf(name, body));
    open = false;
  };
  auto appendBody = [&](std::string_view line) {
    // The first body line goes in without an LF.
    if (hasBody) body.append('\n');
    body.append(line);
    hasBody = true;
  };
  auto openMessage = [&](std::string_view line) {
    open = true;
    hasBody = false;
    body.clear();
    const size_t at = findCp932(line, kAt);
    const std::string_view namePart = line.substr(0, at);
    const std::string_view idPart =
        at == std::string_view::npos ? std::string_view() : line.substr(at + 1);
    const std::string_view bare = splitSpeakerMark(namePart).bare;
    const int32_t threshold = context.autoDescriptionThreshold;
    // A description line is kept whole as the first body line under the description name, and the
    // message stays open so the following lines join it.
    if (threshold > 0 && cp932CharCount(bare) > static_cast<size_t>(threshold)) {
      name = registry_texts::kDescriptionName;
      ids = FCString(kDescriptionIds);
      appendBody(line);
      return;
    }
    const int32_t characterId = context.characters.idOfName(bare);
    if (characterId == -1) {
      const FCString missing(trueName(bare).name);
      auto& names = parsed.unregisteredNames;
      if (std::find(names.begin(), names.end(), missing) == names.end()) names.push_back(missing);
    }
    // The stored name keeps its mark.
    name = FCString(namePart);
    ids.clear();
    ids.appendNumber(characterId).append('.').append(typedMessageId(idPart));
  };

  forEachEditingLine(text, [&](std::string_view line) {
    if (line.empty()) {
      if (open) closeMessage();
    } else if (!open) {
      openMessage(line);
    } else {
      appendBody(line);
    }
  });
  // Taken before the final close, so lastClosed tells whether a blank line ended the last message.
  const bool lastClosed = !open;
  if (open) closeMessage();

  parsed.messageCount = static_cast<int>(summaries.size());
  parsed.params.appendNumber(parsed.messageCount).append(',').append(stored);
  parsed.explanation = groupExplanation(summaries, lastClosed);
  return parsed;
}

FCString unregisteredNamesMessage(const std::vector<FCString>& names) {
  std::string list;
  // Each name is preceded by a line break before it replaces the placeholder.
  for (const FCString& name : names) list.append("\n").append(name.view());
  return replacePlaceholder(registry_texts::kUnregisteredNames, list);
}

ParsedGroupText parseGroupTextAndReport(std::string_view text, const MessageGroupContext& context,
                                        std::vector<FCString>& unregisteredNames,
                                        Prompter& prompter) {
  // Cleared first, so the caller's list never keeps names from an earlier parse.
  unregisteredNames.clear();
  ParsedGroupText parsed = parseGroupText(text, context);
  if (!parsed.unregisteredNames.empty()) {
    unregisteredNames = parsed.unregisteredNames;
    prompter.inform(FCString(message_texts::kManagerTitle),
                    unregisteredNamesMessage(parsed.unregisteredNames));
  }
  return parsed;
}

FormattedGroupText formatGroupText(std::string_view params) {
  FormattedGroupText formatted;
  for (const EditorRun& run : groupEditorRuns(params)) formatted.text.append(run.text);
  // The count is bounded by the messages actually present.
  formatted.messageCount = static_cast<int>(groupMessageTexts(params).size());
  return formatted;
}

std::vector<EditorRun> groupEditorRuns(std::string_view params) {
  std::vector<EditorRun> runs;
  for (std::string_view text : groupMessageTexts(params)) {
    const size_t lineEnd = text.find('\n');
    // The trailing CR LF pairs leave one blank line after each body, so the text parses back into
    // the same messages.
    EditorRun nameLine{withCrLf(text.substr(0, lineEnd)), kNameLineColour};
    nameLine.text.append("\r\n");
    EditorRun body{
        withCrLf(lineEnd == std::string_view::npos ? std::string_view() : text.substr(lineEnd + 1)),
        -1};
    body.text.append("\r\n\r\n");
    runs.push_back(std::move(nameLine));
    runs.push_back(std::move(body));
  }
  return runs;
}

int splitGroupAtLine(std::string_view input, int caretLine) {
  const std::string text = withoutCarriageReturns(input);
  int count = 0, index = 0;
  bool afterEmpty = true;
  forEachEditingLine(text, [&](std::string_view line) {
    // Counting stops once the caret's line is reached, and only a non-blank line after a blank one
    // (or at the start) opens a message. For "A", "hi", "", "B", "yo", "", caret 3 (B's name line)
    // gives 1 and caret 4 gives 2.
    if (index++ >= caretLine) return;
    if (!line.empty() && afterEmpty) ++count;
    afterEmpty = line.empty();
  });
  return count;
}

}  // namespace yumetsu
