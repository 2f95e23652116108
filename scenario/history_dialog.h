#pragma once
// The history dialog: the snapshots in a list with the columns "ID" (the slot), "記録時間" (the
// time as "%h:%m:%s %M/%D") and "解説" (the label), oldest first; OK with a row restores its
// snapshot. The list itself is the editor's: HistoryPicker shows it.

#include <optional>
#include <vector>

#include "core/fc_string.h"

class EditHistory;

struct HistoryRow {
  FCString id;
  FCString time;
  FCString label;
};

class HistoryPicker {
public:
  virtual ~HistoryPicker() = default;
  // Shows rows under the three column titles; the chosen row's index on OK, nothing when no
  // row was chosen or the dialog was cancelled.
  virtual std::optional<size_t> pick(const std::vector<FCString>& columns,
                                     const std::vector<HistoryRow>& rows) = 0;
};

// The rows of history's snapshots, oldest first.
std::vector<HistoryRow> historyRows(const EditHistory& history);

// Opens the dialog (not when the history is empty) and restores the chosen snapshot. True when
// a snapshot was restored.
bool runHistoryDialog(EditHistory& history, HistoryPicker& picker);
