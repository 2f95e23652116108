/*
 * Serves the numbered messages from the generated table. messageText bounds-checks group and
 * number, and composeMessage fills "%1" and sets the manager title. Every show or ask function
 * goes through present, which composes the message and shows nothing for a missing group or entry.
 * Otherwise it hands title, text and buttons to the Prompter. Ask functions turn an unshown
 * message into a fallback answer.
 */
#include "core/message_catalog.h"

#include <string>

#include "message_table.h"
#include "message_texts.h"

namespace yumetsu {

// composeMessage checks groups against kMessageGroupCount while messageGroupSize checks the
// table's own count; the build fails unless both agree.
static_assert(message_table::kGroupCount == kMessageGroupCount,
              "data/messages.txt must hold exactly five groups");

namespace {

constexpr std::string_view kPlaceholder = "%1";

// An empty catalog entry is still Text and is shown.
bool showable(const ComposedMessage& m) { return m.kind == MessageKind::Text; }

// Composes and, when there is something to show, asks it with the given buttons.
std::optional<int> present(int group, int number, std::optional<std::string_view> insert,
                           const FCString* title, PromptButtons buttons, Prompter& prompter) {
  ComposedMessage m = composeMessage(group, number, insert);
  if (!showable(m)) return std::nullopt;
  // Ok alone gives an information prompt; YesNo and YesNoCancel give a question.
  PromptKind kind = buttons == PromptButtons::Ok ? PromptKind::Information : PromptKind::Question;
  return prompter.ask(title ? *title : m.title, m.text, buttons, kind);
}

}  // namespace

int messageGroupSize(int group) {
  if (group < 0 || group >= message_table::kGroupCount) return 0;
  return message_table::kGroupSizes[group];
}

std::optional<std::string_view> messageText(int group, int number) {
  // A bad group has size 0, so every number fails here before the table is indexed.
  if (number < 0 || number >= messageGroupSize(group)) return std::nullopt;
  return std::string_view(message_table::kGroups[group][number]);
}

FCString replacePlaceholder(std::string_view text, std::string_view insert) {
  std::string out;
  out.reserve(text.size() + insert.size());
  size_t i = 0;
  while (i < text.size()) {
    // Near the end the compared span is shorter than "%1" and simply differs.
    if (text.compare(i, kPlaceholder.size(), kPlaceholder) == 0) {
      out += insert;
      i += kPlaceholder.size();
      continue;
    }
    // One character: two bytes when a lead byte has its trail byte.
    size_t width =
        isCp932LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
    out.append(text, i, width);
    i += width;
  }
  return FCString(std::string_view(out));
}

ComposedMessage composeMessage(int group, int number, std::optional<std::string_view> insert) {
  ComposedMessage m;
  if (group < 0 || group >= kMessageGroupCount) return m;
  std::optional<std::string_view> text = messageText(group, number);
  if (!text) {
    m.kind = MessageKind::NoEntry;
    return m;
  }
  m.kind = MessageKind::Text;
  m.title = FCString(std::string_view(message_texts::kManagerTitle));
  // Without an insert any "%1" stays in the text as written.
  m.text = insert ? replacePlaceholder(*text, *insert) : FCString(*text);
  return m;
}

void showMessage(int number, int group, const FCString& insert, Prompter& prompter) {
  // An insert is always passed, so an empty one removes every "%1".
  present(group, number, insert.view(), nullptr, PromptButtons::Ok, prompter);
}

void showMessageWithTitle(int number, const FCString& title, int group, Prompter& prompter) {
  present(group, number, std::nullopt, &title, PromptButtons::Ok, prompter);
}

int askMessage(int number, int group, int defaultAnswer, Prompter& prompter) {
  // present gives nullopt when nothing was shown, which yields defaultAnswer.
  return present(group, number, std::nullopt, nullptr, PromptButtons::YesNo, prompter)
      .value_or(defaultAnswer);
}

int askMessageWithText(int number, const FCString& insert, Prompter& prompter) {
  return present(0, number, insert.view(), nullptr, PromptButtons::YesNo, prompter)
      .value_or(kAnswerNo);
}

int askMessageWithNumber(int number, int32_t value, Prompter& prompter) {
  // value becomes decimal text, e.g. -5 gives "-5".
  std::string digits = std::to_string(value);
  return present(0, number, digits, nullptr, PromptButtons::YesNo, prompter).value_or(kAnswerNo);
}

int askBeforeExit(Prompter& prompter) {
  // Cancel is the answer when nothing could be asked.
  constexpr int kSaveBeforeExit = 93;
  return present(0, kSaveBeforeExit, std::nullopt, nullptr, PromptButtons::YesNoCancel, prompter)
      .value_or(kAnswerCancel);
}

}  // namespace yumetsu
