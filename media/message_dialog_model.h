#pragma once
// The message dialog's model: what the dialog that shows every message of the editor holds —
// its kind, title, buttons with their answers, the text as styled runs, and the web addresses
// found in it. The window that shows it belongs to the user interface; this is its content.

#include <optional>
#include <vector>

#include "core/fc_string.h"
#include "core/prompter.h"
#include "media/markup.h"
#include "media/message_dialog_links.h"

enum class MessageDialogKind {
  Information,       // "OK" → OK
  Question,          // "はい" → Yes, "いいえ" → No
  ThreeWayQuestion,  // "はい" → Yes, "いいえ" → No, "キャンセル" → Cancel
};

struct MessageDialogButton {
  FCString label;  // CP932
  int answer = kAnswerOk;
};

class MessageDialogModel {
public:
  // The text box is 260 × 124 dialog units, the dialog 266 × 151, centred on its owner (on the
  // desktop without one); the font is "ＭＳ Ｐゴシック" size 10.
  static constexpr int kTextBoxWidth = 260;
  static constexpr int kTextBoxHeight = 124;
  static constexpr int kDialogWidth = 266;
  static constexpr int kDialogHeight = 151;
  static constexpr int kFontSize = 10;
  static FCString fontFace();

  // With markup off the text is one plain run, unchanged; with it on it is parsed with the
  // delimiters (the default pair "【" "】" when they are empty).
  MessageDialogModel(MessageDialogKind kind, const FCString& title, const FCString& text,
                     bool markup, const MarkupDelimiters& delimiters = {});

  MessageDialogKind kind() const { return kind_; }
  const FCString& title() const { return title_; }
  const std::vector<MessageDialogButton>& buttons() const { return buttons_; }
  const std::vector<StyledRun>& runs() const { return runs_; }
  // The text as shown, without styles (what the console prints).
  const FCString& plainText() const { return plain_; }
  // The web addresses of the shown text, in order.
  const std::vector<DetectedAddress>& addresses() const { return addresses_; }
  // The address under a place of the shown text (byte offset); null when there is none.
  const DetectedAddress* addressAt(int offset) const;
  // The first time the text box gets the focus: the caret goes to the end of the text with
  // nothing selected (the returned offset). Later focus changes leave the caret alone.
  std::optional<int> caretOnFocus();

private:
  MessageDialogKind kind_;
  FCString title_;
  std::vector<MessageDialogButton> buttons_;
  std::vector<StyledRun> runs_;
  FCString plain_;
  std::vector<DetectedAddress> addresses_;
  bool focusedBefore_ = false;
};

// "ゆめつぐ Manager": the title of messages that name no other.
FCString managerTitle();

// The three calls of the dialog.
MessageDialogModel messageDialog(const FCString& title, const FCString& text, bool markup,
                                 const MarkupDelimiters& delimiters = {});
MessageDialogModel yesNoDialog(const FCString& title, const FCString& text, bool markup,
                               const MarkupDelimiters& delimiters = {});
// Titled "ゆめつぐ Manager".
MessageDialogModel yesNoCancelDialog(const FCString& text, bool markup,
                                     const MarkupDelimiters& delimiters = {});

// The dialog kind that shows a Prompter question with these buttons; nothing for the buttons
// this dialog does not offer (OK/Cancel, Retry/Cancel: the retry boxes).
std::optional<MessageDialogKind> messageDialogKind(PromptButtons buttons);
// How the user interface shows a Prompter question: the editor's messages carry "⊆" "⊇"
// markup, so it is on with that pair. Nothing for buttons the dialog does not offer.
std::optional<MessageDialogModel> messageDialogForPrompt(const FCString& title, const FCString& text,
                                                        PromptButtons buttons);
