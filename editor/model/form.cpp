/*
 * Shows a text in a message box through UiServices, then returns it as a MessageBox complaint, so
 * that the binding does not show it a second time.
 */
#include "editor/model/form.h"

#include "core/message_catalog.h"
#include "editor/model/ui_services.h"
#include "message_texts.h"

namespace yumetsu {

Complaint complainInBox(const FCString& text, UiServices& ui) {
  ui.inform(message_texts::kManagerTitle, text);
  return Complaint{text, ComplaintPlace::MessageBox};
}

Complaint complainWithMessage(int number, const FCString& insert, UiServices& ui) {
  showMessage(number, 0, insert, ui);
  return Complaint{composeMessage(0, number, insert.view()).text, ComplaintPlace::MessageBox};
}

}  // namespace yumetsu
