/*
 * Turns an EditHistory's items into the history dialog's rows and restores the row the user picks.
 * load() copies the rows, the binding sets chosenRow, and commit() maps that index back to the
 * history's item to restore its slot.
 */
#include "editor/model/history_list_form.h"

#include "editing_texts.h"
#include "scenario/edit_history.h"

namespace yumetsu {

std::vector<HistoryRow> historyRows(const EditHistory& history) {
  TimePlaceholders placeholders;
  placeholders.month = "%M";
  placeholders.day = "%D";
  placeholders.hour = "%h";
  placeholders.minute = "%m";
  placeholders.second = "%s";
  const FCString layout("%h:%m:%s %M/%D");
  std::vector<HistoryRow> rows;
  for (const HistItem& item : history.items()) {
    FCString id;
    id.appendNumber(item.slot);
    rows.push_back({id, item.time.format(layout, placeholders, '0'), item.label});
  }
  return rows;
}

HistoryListForm::HistoryListForm(EditHistory& history) : history_(history) {}

std::vector<FCString> HistoryListForm::columns() {
  return {FCString(editing_texts::kHistoryId), FCString(editing_texts::kHistoryTime),
          FCString(editing_texts::kHistoryLabel)};
}

void HistoryListForm::load() {
  rows_ = historyRows(history_);
  chosenRow.reset();
}

FormResult<int32_t> HistoryListForm::commit() {
  // rows_ is a copy taken at load(), so the index is checked against the history itself. An empty
  // Complaint keeps the dialog open without a word.
  if (!chosenRow || *chosenRow >= history_.items().size()) return Complaint{};
  const int32_t slot = history_.items()[*chosenRow].slot;
  if (!history_.restore(slot)) return Complaint{};
  return slot;
}

bool runHistoryDialog(EditHistory& history, const FormWindow<HistoryListForm>& window) {
  if (history.items().empty()) return false;
  HistoryListForm form(history);
  form.load();
  // The dialog is shown once only. Unlike runForm, a refused commit ends the dialog and the
  // function returns false.
  if (!window(form)) return false;
  return form.commit().accepted();
}

}  // namespace yumetsu
