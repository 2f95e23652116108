#pragma once
// The editor's numbered messages: five groups of CP932 texts (130, 9, 20, 7 and 7 entries)
// addressed by group and number. One pure function composes a message (placeholder filled,
// title chosen); the six operations show or ask it through a Prompter. Texts keep their
// colour and style markup between "⊆" and "⊇"; rendering it is the Prompter's business.

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/fc_string.h"
#include "core/prompter.h"

namespace yumetsu {

// What composing found for a group and number.
enum class MessageKind {
  Text,     // a catalog entry (possibly an empty one): title and text are set
  NoGroup,  // the group is not 0-4: nothing is shown
  NoEntry,  // the number lies outside its group: nothing is shown
};

// A message ready to show. For NoGroup and NoEntry title and text are empty.
struct ComposedMessage {
  MessageKind kind = MessageKind::NoGroup;
  FCString title;
  FCString text;
};

inline constexpr int kMessageGroupCount = 5;

// Number of entries of group (0-4); 0 for any other group.
[[nodiscard]] int messageGroupSize(int group);

// The entry's CP932 text as stored (no placeholder filled); nothing outside the table.
[[nodiscard]] std::optional<std::string_view> messageText(int group, int number);

// Every "%1" of text replaced by insert, left to right in one pass: an insert that itself
// holds "%1" is not processed again. The walk steps over double-byte characters.
FCString replacePlaceholder(std::string_view text, std::string_view insert);

// The pure composition behind every operation: title "ゆめつぐ Manager", the entry's text
// with "%1" replaced by insert when one is given, unchanged when none is.
ComposedMessage composeMessage(int group, int number, std::optional<std::string_view> insert);

// Shows the entry with every "%1" replaced by insert in the information dialog.
void showMessage(int number, int group, const FCString& insert,
                 Prompter& prompter = defaultPrompter());

// Shows the entry unchanged (no replacement) under the given title.
void showMessageWithTitle(int number, const FCString& title, int group,
                          Prompter& prompter = defaultPrompter());

// Asks the unchanged entry with Yes and No; a group outside 0-4 or a number outside its group
// asks nothing and returns defaultAnswer.
int askMessage(int number, int group, int defaultAnswer, Prompter& prompter = defaultPrompter());

// Asks entry number of group 0 with every "%1" replaced by insert (Yes/No). A number outside
// the group asks nothing and returns No.
int askMessageWithText(int number, const FCString& insert, Prompter& prompter = defaultPrompter());

// Asks entry number of group 0 with every "%1" replaced by value in decimal (Yes/No). A number
// outside the group asks nothing and returns No.
int askMessageWithNumber(int number, int32_t value, Prompter& prompter = defaultPrompter());

// Asks group 0 number 93 (save before exit?) with Yes, No and Cancel.
int askBeforeExit(Prompter& prompter = defaultPrompter());

}  // namespace yumetsu
