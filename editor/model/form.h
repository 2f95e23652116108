#pragma once
// The shape of every dialog of the editor, without widgets. A form
//   - holds the values of its controls (public members, named for the control),
//   - load(...) fills them from the data the dialog edits,
//   - commit() checks them and gives the new values, or the complaint that keeps the dialog
//     open (FormResult),
//   - reaches the outside (questions, messages, file and colour pickers, links, programs,
//     timers) only through the UiServices it is given.
// The Qt layer binds the controls to the members by object name, shows the form in a
// FormWindow and calls load/commit; tests drive the same form with a scripted UiServices.
// Texts are CP932 throughout.

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include "core/fc_string.h"

namespace yumetsu {

class UiServices;

// Where a complaint is shown. A help-line complaint is the binding's to show (in the help
// line, with a beep); a message-box complaint was already shown through UiServices when
// commit() returned.
enum class ComplaintPlace { HelpLine, MessageBox };

// Why commit() refused the values.
struct Complaint {
  FCString text;  // empty: the dialog stays open without a word
  ComplaintPlace place = ComplaintPlace::HelpLine;
};

// What commit() gives: the committed values, or the complaint.
template <class Values>
class [[nodiscard]] FormResult {
public:
  FormResult(Values values) : outcome_(std::move(values)) {}
  FormResult(Complaint complaint) : outcome_(std::move(complaint)) {}

  bool accepted() const { return std::holds_alternative<Values>(outcome_); }
  explicit operator bool() const { return accepted(); }
  // Only when accepted.
  const Values& values() const { return std::get<Values>(outcome_); }
  // Only when refused.
  const Complaint& complaint() const { return std::get<Complaint>(outcome_); }

private:
  std::variant<Values, Complaint> outcome_;
};

// Shows form modally and lets the user edit its controls: true on OK, false on cancel. Each
// OK returns to the model, which commits and shows the window again when refused.
template <class Form>
using FormWindow = std::function<bool(Form& form)>;

// Shows form until a commit is accepted: the committed values, or nothing when the user
// cancelled. A refused commit shows the form again as the user left it.
template <class Form>
auto runForm(Form& form, const FormWindow<Form>& window)
    -> std::optional<std::decay_t<decltype(form.commit().values())>> {
  while (window(form)) {
    auto result = form.commit();
    if (result) return result.values();
  }
  return std::nullopt;
}

// Shows text in a message box titled "ゆめつぐ Manager" and gives it as a complaint.
Complaint complainInBox(const FCString& text, UiServices& ui);
// Shows entry number of group 0 of the message catalog with "%1" replaced by insert (as
// showMessage does) and gives it as a complaint.
Complaint complainWithMessage(int number, const FCString& insert, UiServices& ui);

}  // namespace yumetsu
