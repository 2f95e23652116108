/*
 * Builds the history dialog from a loaded HistoryListForm and, after a modal run, writes the
 * user's pick back into the form. The constructor copies the form's rows into a flat
 * single-selection list once. run then reads only the list's current item.
 */
#include "editor/qt/history_list_window.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "editor/qt/qt_text.h"

namespace yumetsu {

namespace {

constexpr int kListWidth = 480;
constexpr int kListHeight = 320;

}  // namespace

HistoryListWindow::HistoryListWindow(HistoryListForm& form, QWidget* parent)
    : QDialog(parent), form_(form) {
  setObjectName(QStringLiteral("historyList"));
  setWindowTitle(QStringLiteral("履歴一覧"));
  auto* layout = new QVBoxLayout(this);

  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("historyRows"));
  list_->setRootIsDecorated(false);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setMinimumSize(kListWidth, kListHeight);
  QStringList titles;
  for (const FCString& title : HistoryListForm::columns()) titles << toQt(title);
  list_->setHeaderLabels(titles);
  // Each row becomes a top-level item in form order, so a top-level index later equals the form's
  // row index.
  for (const HistoryRow& row : form_.rows())
    new QTreeWidgetItem(list_, QStringList{toQt(row.id), toQt(row.time), toQt(row.label)});
  for (int column = 0; column < titles.size(); ++column) list_->resizeColumnToContents(column);
  layout->addWidget(list_);

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Activating a row accepts the dialog just as OK does.
  connect(list_, &QTreeWidget::itemActivated, this, &QDialog::accept);
  layout->addWidget(buttons);
}

bool HistoryListWindow::run() {
  if (exec() != QDialog::Accepted) return false;
  const int row = list_->indexOfTopLevelItem(list_->currentItem());
  // With no current item the index is -1 and the && stops before isSelected is called on null. A
  // current item that is not selected also clears chosenRow, yet OK still returns true.
  if (row >= 0 && list_->currentItem()->isSelected())
    form_.chosenRow = static_cast<size_t>(row);
  else
    form_.chosenRow.reset();
  return true;
}

}  // namespace yumetsu
