#pragma once
// The history dialog's window: a HistoryListForm's rows in a three-column list, OK and
// Cancel. OK (or a double-click on a row) puts the selected row into the form's chosenRow.

#include <QDialog>

#include "editor/model/history_list_form.h"

class QTreeWidget;

namespace yumetsu {

class HistoryListWindow : public QDialog {
  Q_OBJECT

public:
  // form must be loaded and outlive the window.
  explicit HistoryListWindow(HistoryListForm& form, QWidget* parent = nullptr);

  // Shows the window modally: true on OK, with the form's chosenRow set from the selection.
  bool run();

  QTreeWidget* list() const { return list_; }

private:
  HistoryListForm& form_;
  QTreeWidget* list_ = nullptr;
};

}  // namespace yumetsu
