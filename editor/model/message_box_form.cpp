/*
 * Builds the message box form from a kind, a title and a text. The kind picks the buttons. The
 * text becomes styled runs, either parsed as markup or kept as one plain run. The plain text of
 * those runs is then scanned for web addresses. A click maps a byte offset of that plain text to
 * an address and hands it to openLink, and the first focus puts the caret at the end. The free
 * functions choose the kind for each kind of call and map Prompter button sets onto kinds, giving
 * nothing for sets the dialog cannot show.
 */
#include "editor/model/message_box_form.h"

#include "editor/model/open_link.h"
#include "text_texts.h"

namespace yumetsu {

namespace {

// The buttons in the order they are shown, each paired with the answer it returns.
std::vector<MessageBoxButton> buttonsOf(MessageBoxKind kind) {
  switch (kind) {
    case MessageBoxKind::Information: return {{FCString(text_texts::kButtonOk), kAnswerOk}};
    case MessageBoxKind::Question:
      return {{FCString(text_texts::kButtonYes), kAnswerYes},
              {FCString(text_texts::kButtonNo), kAnswerNo}};
    case MessageBoxKind::ThreeWayQuestion:
      return {{FCString(text_texts::kButtonYes), kAnswerYes},
              {FCString(text_texts::kButtonNo), kAnswerNo},
              {FCString(text_texts::kButtonCancel), kAnswerCancel}};
  }
  // Reached only for a value outside the enum, which gets no buttons.
  return {};
}

}  // namespace

FCString MessageBoxForm::fontFace() { return FCString(text_texts::kFacePGothic); }

MessageBoxForm::MessageBoxForm(MessageBoxKind kind, const FCString& title, const FCString& text,
                               bool markup, const MarkupDelimiters& delimiters) {
  load(kind, title, text, markup, delimiters);
}

// Resets every piece of state, including the one-shot focus flag, so one form can be loaded again
// and behaves like a new one.
void MessageBoxForm::load(MessageBoxKind kind, const FCString& title, const FCString& text,
                          bool markup, const MarkupDelimiters& delimiters) {
  kind_ = kind;
  title_ = title;
  buttons_ = buttonsOf(kind);
  // Cleared first because the plain branch only appends; empty text without markup leaves no runs
  // at all, and the plain text is then empty.
  runs_.clear();
  if (markup)
    runs_ = parseMarkup(text.view(), delimiters);
  else if (!text.empty())
    runs_.push_back(StyledRun{text, TextStyle{}});
  // Addresses are found in the plain text, not in the marked-up source, so every offset that
  // addressAt and clickAt take counts bytes of plain_.
  plain_ = yumetsu::plainText(runs_);
  addresses_ = detectAddresses(plain_.view());
  focusedBefore_ = false;
}

// A linear search over half-open ranges with the first match winning: for an address with begin 10
// and end 30, offset 10 finds it and offset 30 does not.
const DetectedAddress* MessageBoxForm::addressAt(int offset) const {
  for (const DetectedAddress& a : addresses_)
    if (offset >= a.begin && offset < a.end) return &a;
  return nullptr;
}

LinkAction MessageBoxForm::clickAt(int offset, const FCString& helpFolder, UiServices& ui) const {
  const DetectedAddress* address = addressAt(offset);
  // With no address under the offset, ui is never called.
  if (address == nullptr) return LinkAction::Refuse;
  return openLink(address->address, helpFolder, ui);
}

// A one-shot: the first call returns the byte length of the plain text, and later calls return
// nothing until load runs again.
std::optional<int> MessageBoxForm::caretOnFocus() {
  if (focusedBefore_) return std::nullopt;
  focusedBefore_ = true;
  return plain_.length();
}

FCString managerTitle() { return FCString(text_texts::kManagerTitle); }

MessageBoxForm messageBox(const FCString& title, const FCString& text, bool markup,
                          const MarkupDelimiters& delimiters) {
  return MessageBoxForm(MessageBoxKind::Information, title, text, markup, delimiters);
}

MessageBoxForm yesNoBox(const FCString& title, const FCString& text, bool markup,
                        const MarkupDelimiters& delimiters) {
  return MessageBoxForm(MessageBoxKind::Question, title, text, markup, delimiters);
}

MessageBoxForm yesNoCancelBox(const FCString& text, bool markup,
                              const MarkupDelimiters& delimiters) {
  return MessageBoxForm(MessageBoxKind::ThreeWayQuestion, managerTitle(), text, markup, delimiters);
}

// OK/Cancel and Retry/Cancel have no box kind, so callers must show those questions another way.
std::optional<MessageBoxKind> messageBoxKind(PromptButtons buttons) {
  switch (buttons) {
    case PromptButtons::Ok: return MessageBoxKind::Information;
    case PromptButtons::YesNo: return MessageBoxKind::Question;
    case PromptButtons::YesNoCancel: return MessageBoxKind::ThreeWayQuestion;
    case PromptButtons::OkCancel:
    case PromptButtons::RetryCancel: return std::nullopt;
  }
  return std::nullopt;
}

// An empty title falls back to the manager title, and markup is always on with the message
// delimiters.
std::optional<MessageBoxForm> messageBoxForPrompt(const FCString& title, const FCString& text,
                                                  PromptButtons buttons) {
  const std::optional<MessageBoxKind> kind = messageBoxKind(buttons);
  if (!kind) return std::nullopt;
  return MessageBoxForm(*kind, title.empty() ? managerTitle() : title, text, true,
                        messageDelimiters());
}

}  // namespace yumetsu
