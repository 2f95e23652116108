#pragma once
// The history dialog: the snapshots in a list with the columns "ID" (the slot), "記録時間" (the
// time as "%h:%m:%s %M/%D") and "解説" (the label), oldest first; OK with a row restores its
// snapshot.

#include <optional>
#include <vector>

#include "core/fc_string.h"
#include "editor/model/form.h"

namespace yumetsu {

class EditHistory;

struct HistoryRow {
  FCString id;
  FCString time;
  FCString label;
};

// The rows of history's snapshots, oldest first.
std::vector<HistoryRow> historyRows(const EditHistory& history);

class HistoryListForm {
public:
  explicit HistoryListForm(EditHistory& history);

  // The three column titles.
  static std::vector<FCString> columns();
  // Fills the list from the history; no row is chosen.
  void load();
  const std::vector<HistoryRow>& rows() const { return rows_; }

  // --- the control ------------------------------------------------------------------------
  std::optional<size_t> chosenRow;

  // OK: restores the chosen row's snapshot and gives its slot. Refused without a word when no
  // row is chosen or the snapshot could not be restored (the history said why).
  FormResult<int32_t> commit();

private:
  EditHistory& history_;
  std::vector<HistoryRow> rows_;
};

// Opens the dialog (not when the history is empty) and restores the chosen snapshot. True when
// a snapshot was restored.
bool runHistoryDialog(EditHistory& history, const FormWindow<HistoryListForm>& window);

}  // namespace yumetsu
