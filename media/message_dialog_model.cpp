/*
 * Builds the content of the message dialog from a kind, a title and a text. The constructor takes
 * the buttons from the kind and turns the text into styled runs, either parsed markup or one plain
 * run. It then joins the runs into the plain text and finds the addresses there, so address
 * offsets refer to the shown text, not the marked-up input. The free functions pick the kind and
 * title for each way the dialog is called. messageDialogForPrompt maps Prompter buttons to a kind
 * and parses with the message delimiters.
 */
#include "media/message_dialog_model.h"

#include "text_texts.h"

namespace {

// The order of each list is the order the buttons are shown in. A value outside the three kinds
// gives no buttons.
std::vector<MessageDialogButton> buttonsOf(MessageDialogKind kind) {
  switch (kind) {
    case MessageDialogKind::Information:
      return {{FCString(text_texts::kButtonOk), kAnswerOk}};
    case MessageDialogKind::Question:
      return {{FCString(text_texts::kButtonYes), kAnswerYes}, {FCString(text_texts::kButtonNo), kAnswerNo}};
    case MessageDialogKind::ThreeWayQuestion:
      return {{FCString(text_texts::kButtonYes), kAnswerYes},
              {FCString(text_texts::kButtonNo), kAnswerNo},
              {FCString(text_texts::kButtonCancel), kAnswerCancel}};
  }
  return {};
}

}  // namespace

FCString MessageDialogModel::fontFace() { return FCString(text_texts::kFacePGothic); }

MessageDialogModel::MessageDialogModel(MessageDialogKind kind, const FCString& title,
                                       const FCString& text, bool markup,
                                       const MarkupDelimiters& delimiters)
    : kind_(kind), title_(title), buttons_(buttonsOf(kind)) {
  // An empty text without markup gives no run at all, so the plain text is empty and no address is
  // found.
  if (markup)
    runs_ = parseMarkup(text.view(), delimiters);
  else if (!text.empty())
    runs_.push_back(StyledRun{text, TextStyle{}});
  // The global plainText is named with "::" because the member plainText() would hide it inside
  // the class.
  plain_ = ::plainText(runs_);
  addresses_ = detectAddresses(plain_.view());
}

// A linear search over half-open ranges, so the offset equal to an address's end is not part of
// it. The pointer stays valid as long as the model does.
const DetectedAddress* MessageDialogModel::addressAt(int offset) const {
  for (const DetectedAddress& a : addresses_)
    if (offset >= a.begin && offset < a.end) return &a;
  return nullptr;
}

// Only the first call returns an offset, the plain text's length; every later call returns
// nothing.
std::optional<int> MessageDialogModel::caretOnFocus() {
  if (focusedBefore_) return std::nullopt;
  focusedBefore_ = true;
  return plain_.length();
}

FCString managerTitle() { return FCString(text_texts::kManagerTitle); }

MessageDialogModel messageDialog(const FCString& title, const FCString& text, bool markup,
                                 const MarkupDelimiters& delimiters) {
  return MessageDialogModel(MessageDialogKind::Information, title, text, markup, delimiters);
}

MessageDialogModel yesNoDialog(const FCString& title, const FCString& text, bool markup,
                               const MarkupDelimiters& delimiters) {
  return MessageDialogModel(MessageDialogKind::Question, title, text, markup, delimiters);
}

MessageDialogModel yesNoCancelDialog(const FCString& text, bool markup,
                                     const MarkupDelimiters& delimiters) {
  return MessageDialogModel(MessageDialogKind::ThreeWayQuestion, managerTitle(), text, markup, delimiters);
}

// Every PromptButtons case is listed. The last return covers a value outside the enumeration.
std::optional<MessageDialogKind> messageDialogKind(PromptButtons buttons) {
  switch (buttons) {
    case PromptButtons::Ok: return MessageDialogKind::Information;
    case PromptButtons::YesNo: return MessageDialogKind::Question;
    case PromptButtons::YesNoCancel: return MessageDialogKind::ThreeWayQuestion;
    case PromptButtons::OkCancel:
    case PromptButtons::RetryCancel: return std::nullopt;
  }
  return std::nullopt;
}

std::optional<MessageDialogModel> messageDialogForPrompt(const FCString& title, const FCString& text,
                                                        PromptButtons buttons) {
  const std::optional<MessageDialogKind> kind = messageDialogKind(buttons);
  if (!kind) return std::nullopt;
  // An empty title becomes the manager title. Kinds the dialog lacks have already returned nothing
  // above.
  return MessageDialogModel(*kind, title.empty() ? managerTitle() : title, text, true, messageDelimiters());
}
