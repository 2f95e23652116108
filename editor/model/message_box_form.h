#pragma once
// The message box: the dialog that shows every message of the editor. Its form holds the
// kind, title, buttons with their answers, the text as styled runs and the web addresses
// found in it; a click on an address opens it through UiServices. It commits nothing: the
// answer is the pressed button's.

#include <optional>
#include <vector>

#include "core/fc_string.h"
#include "core/prompter.h"
#include "media/markup.h"
#include "media/message_dialog_links.h"

namespace yumetsu {

class UiServices;

enum class MessageBoxKind {
  Information,       // "OK" → OK
  Question,          // "はい" → Yes, "いいえ" → No
  ThreeWayQuestion,  // "はい" → Yes, "いいえ" → No, "キャンセル" → Cancel
};

struct MessageBoxButton {
  FCString label;  // CP932
  int answer = kAnswerOk;
};

class MessageBoxForm {
public:
  // The text box is 260 × 124 dialog units, the dialog 266 × 151, centred on its owner (on the
  // desktop without one); the font is "ＭＳ Ｐゴシック" size 10.
  static constexpr int kTextBoxWidth = 260;
  static constexpr int kTextBoxHeight = 124;
  static constexpr int kDialogWidth = 266;
  static constexpr int kDialogHeight = 151;
  static constexpr int kFontSize = 10;
  static FCString fontFace();

  MessageBoxForm(MessageBoxKind kind, const FCString& title, const FCString& text, bool markup,
                 const MarkupDelimiters& delimiters = {});

  // Fills the form. With markup off the text is one plain run, unchanged; with it on it is
  // parsed with the delimiters (the default pair "【" "】" when they are empty).
  void load(MessageBoxKind kind, const FCString& title, const FCString& text, bool markup,
            const MarkupDelimiters& delimiters = {});

  MessageBoxKind kind() const { return kind_; }
  const FCString& title() const { return title_; }
  const std::vector<MessageBoxButton>& buttons() const { return buttons_; }
  const std::vector<StyledRun>& runs() const { return runs_; }
  // The text as shown, without styles (what the console prints).
  const FCString& plainText() const { return plain_; }
  // The web addresses of the shown text, in order.
  const std::vector<DetectedAddress>& addresses() const { return addresses_; }
  // The address under a place of the shown text (byte offset); null when there is none.
  const DetectedAddress* addressAt(int offset) const;
  // A click at a place of the shown text: the address there is opened through ui as
  // resolveMessageLink says (helpFolder: the stored path of the help folder). What was done;
  // Refuse when there is no address or it may not be opened.
  LinkAction clickAt(int offset, const FCString& helpFolder, UiServices& ui) const;
  // The first time the text box gets the focus: the caret goes to the end of the text with
  // nothing selected (the returned offset). Later focus changes leave the caret alone.
  std::optional<int> caretOnFocus();

private:
  MessageBoxKind kind_ = MessageBoxKind::Information;
  FCString title_;
  std::vector<MessageBoxButton> buttons_;
  std::vector<StyledRun> runs_;
  FCString plain_;
  std::vector<DetectedAddress> addresses_;
  bool focusedBefore_ = false;
};

// "ゆめつぐ Manager": the title of messages that name no other.
FCString managerTitle();

// The three calls of the dialog.
MessageBoxForm messageBox(const FCString& title, const FCString& text, bool markup,
                          const MarkupDelimiters& delimiters = {});
MessageBoxForm yesNoBox(const FCString& title, const FCString& text, bool markup,
                        const MarkupDelimiters& delimiters = {});
// Titled "ゆめつぐ Manager".
MessageBoxForm yesNoCancelBox(const FCString& text, bool markup,
                              const MarkupDelimiters& delimiters = {});

// The box kind that shows a Prompter question with these buttons; nothing for the buttons
// this dialog does not offer (OK/Cancel, Retry/Cancel: the retry boxes).
std::optional<MessageBoxKind> messageBoxKind(PromptButtons buttons);
// How the user interface shows a Prompter question: the editor's messages carry "⊆" "⊇"
// markup, so it is on with that pair. Nothing for buttons the dialog does not offer.
std::optional<MessageBoxForm> messageBoxForPrompt(const FCString& title, const FCString& text,
                                                  PromptButtons buttons);

}  // namespace yumetsu
