/*
 * A modeless window over a NodeListForm it owns. Filter text and selections go into the form, and
 * fill rebuilds the list from the form's rows after each change. The form's showNode callback, set
 * in the constructor, asks the navigation to show the chosen node and emits nodeShown when that
 * succeeds. done empties the form before the window closes.
 */
#include "editor/qt/node_list_window.h"

#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "editor/model/show_node.h"
#include "editor/qt/qt_text.h"

namespace yumetsu {

namespace {

constexpr int kListWidth = 360;
constexpr int kListHeight = 360;

// A colour stored as 0x00BBGGRR.
QColor fromBgr(int32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

}  // namespace

NodeListWindow::NodeListWindow(ChartNavigation& navigation, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("nodeList"));
  // The navigation is captured by reference; a null node or a failed showNode emits nothing.
  form_.showNode = [this, &navigation](UxChartNode* node) {
    if (node != nullptr && showNode(navigation, *node)) Q_EMIT nodeShown();
  };
  setModal(false);
  setWindowTitle(toQt(form_.title()));
  auto* layout = new QVBoxLayout(this);

  // The filter's label is the last column title.
  layout->addWidget(new QLabel(toQt(NodeListForm::columns().back()), this));
  filter_ = new QLineEdit(this);
  filter_->setObjectName(QStringLiteral("filter"));
  layout->addWidget(filter_);

  list_ = new QTreeWidget(this);
  list_->setObjectName(QStringLiteral("nodeRows"));
  list_->setRootIsDecorated(false);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setStyleSheet(QStringLiteral("QTreeView::item { border: 1px solid lightgray; }"));
  list_->setMinimumSize(kListWidth, kListHeight);
  QStringList titles;
  for (const FCString& title : NodeListForm::columns()) titles << toQt(title);
  list_->setHeaderLabels(titles);
  list_->setColumnWidth(0, NodeListForm::kKindColumnWidth);
  layout->addWidget(list_);

  auto* buttons = new QHBoxLayout;
  auto* close = new QPushButton(QStringLiteral("閉じる"), this);
  close->setObjectName(QStringLiteral("close"));
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("ok"));
  auto* edit = new QPushButton(QStringLiteral("編集"), this);
  edit->setObjectName(QStringLiteral("edit"));
  edit->setEnabled(false);
  buttons->addStretch();
  buttons->addWidget(close);
  buttons->addWidget(ok);
  buttons->addWidget(edit);
  layout->addLayout(buttons);

  // The top-level index is passed as the row index, matching fill, which adds one item per form
  // row in order.
  auto chooseSelected = [this] {
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    if (selected.isEmpty()) return;
    const int row = list_->indexOfTopLevelItem(selected.front());
    if (row >= 0) form_.choose(static_cast<size_t>(row));
  };
  // Text that fromQt cannot convert filters with an empty string.
  connect(filter_, &QLineEdit::textChanged, this, [this](const QString& text) {
    form_.setFilter(fromQt(text).value_or(FCString()));
    fill();
  });
  // A selection change by click or keyboard chooses at once; OK chooses the current selection
  // again.
  connect(list_, &QTreeWidget::itemSelectionChanged, this, chooseSelected);
  connect(ok, &QPushButton::clicked, this, chooseSelected);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void NodeListWindow::open() {
  // Restoring first lets show bring a minimised window back.
  if (isMinimized()) showNormal();
  show();
}

void NodeListWindow::showNodes(const FCString& title, std::vector<UxChartNode*> nodes,
                               UxChartNode* current) {
  form_.show(title, std::move(nodes), current);
  setWindowTitle(toQt(form_.title()));
  fill();
}

void NodeListWindow::forget(const UxChartNode* node) {
  form_.forget(node);
  fill();
}

void NodeListWindow::done(int result) {
  // Empty title, no nodes and no current node, so the hidden window's form keeps no node pointers.
  form_.show(FCString(), {}, nullptr);
  fill();
  QDialog::done(result);
}

void NodeListWindow::fill() {
  // Rebuilding the list selects nothing: only the user's selection chooses a node.
  const QSignalBlocker quiet(list_);
  list_->clear();
  const QColor highlight = fromBgr(NodeListForm::kCurrentRowColour);
  for (const NodeListRow& row : form_.rows()) {
    auto* item = new QTreeWidgetItem(list_, QStringList{toQt(row.kind), toQt(row.caption)});
    // Both columns of the current row get the highlight.
    if (row.current)
      for (int column = 0; column < 2; ++column) item->setBackground(column, highlight);
  }
  // Only the caption column is fitted; the kind column keeps the width set in the constructor.
  list_->resizeColumnToContents(1);
}

}  // namespace yumetsu
