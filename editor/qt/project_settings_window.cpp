/*
 * Builds the two Qt dialogs over the settings model: SettingEditWindow edits one SettingEditForm,
 * and ProjectSettingsWindow shows a ProjectSettingsForm as a tree. Each tree item keeps its form
 * item's index in its data, so selection and activation call the form's select and activate with
 * that index. After an activation that returns true, relabel re-reads the labels. The edit window
 * creates only the controls of the form's kind and writes them back only when OK closes it;
 * settingEditWindow wraps it as the FormWindow the model calls once per edit.
 */
#include "editor/qt/project_settings_window.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <optional>

#include "editor/qt/qt_text.h"

namespace yumetsu {

namespace {

constexpr int kEditBoxWidth = 360;
constexpr int kTreeWidth = 560;
constexpr int kTreeHeight = 420;
constexpr int kHelpLines = 4;

// OK and Cancel under a dialog's controls.
QDialogButtonBox* okCancel(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(dialog);
  // setDefault makes Enter in a line edit press OK.
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

// A widget's text in CP932, or what the form held when a character has no CP932 form.
FCString cp932Or(const QString& text, const FCString& previous) {
  // Keeping the previous value means an untypable character leaves the field as it was instead of
  // emptying it.
  return fromQt(text).value_or(previous);
}

}  // namespace

SettingEditWindow::SettingEditWindow(SettingEditForm& form, UiServices& ui, QWidget* parent)
    : QDialog(parent), form_(form) {
  setObjectName(QStringLiteral("settingEdit"));
  setWindowTitle(toQt(form.title));
  auto* layout = new QVBoxLayout(this);
  // Only the controls of this kind are made; the other pointers stay null, which store() checks
  // before reading each one.
  switch (form.kind) {
    case SettingEditKind::Text:
    case SettingEditKind::Number: {
      auto* row = new QHBoxLayout;
      text_ = new QLineEdit(toQt(form.text), this);
      text_->setObjectName(QStringLiteral("text"));
      text_->setMinimumWidth(kEditBoxWidth);
      row->addWidget(text_);
      // An empty filter means the setting has no file chooser, so there is no browse button.
      if (!form.fileFilter.empty()) {
        auto* browse = new QPushButton(QStringLiteral("参照..."), this);
        browse->setObjectName(QStringLiteral("browse"));
        connect(browse, &QPushButton::clicked, this, [this, &ui] {
          // The typed text goes into the form first so browse starts from it; whatever browse
          // leaves in form_.text is then shown back in the box.
          form_.text = cp932Or(text_->text(), form_.text);
          form_.browse(ui);
          text_->setText(toQt(form_.text));
        });
        row->addWidget(browse);
      }
      layout->addLayout(row);
      break;
    }
    case SettingEditKind::TwoChoices:
      choices_ = new QButtonGroup(this);
      for (int i = 0; i < static_cast<int>(form.choices.size()); ++i) {
        auto* radio = new QRadioButton(toQt(form.choices[i]), this);
        radio->setChecked(i == form.chosen);
        // The button id is the choice's index, so checkedId() is directly the value for
        // form_.chosen; when form.chosen matches no index, no radio is checked.
        choices_->addButton(radio, i);
        layout->addWidget(radio);
      }
      break;
    case SettingEditKind::ViewSize: {
      if (!form.explanation.empty()) layout->addWidget(new QLabel(toQt(form.explanation), this));
      auto* boxes = new QFormLayout;
      width_ = new QLineEdit(toQt(form.width), this);
      width_->setObjectName(QStringLiteral("width"));
      height_ = new QLineEdit(toQt(form.height), this);
      height_->setObjectName(QStringLiteral("height"));
      boxes->addRow(QStringLiteral("幅"), width_);
      boxes->addRow(QStringLiteral("高さ"), height_);
      layout->addLayout(boxes);
      break;
    }
  }
  layout->addWidget(okCancel(this));
}

bool SettingEditWindow::edit() {
  // Cancel or closing returns before store(), so the form is untouched.
  if (exec() != QDialog::Accepted) return false;
  store();
  return true;
}

void SettingEditWindow::store() {
  if (text_) form_.text = cp932Or(text_->text(), form_.text);
  if (width_) form_.width = cp932Or(width_->text(), form_.width);
  if (height_) form_.height = cp932Or(height_->text(), form_.height);
  // checkedId() is -1 when no radio is checked; chosen then keeps its value.
  if (choices_ && choices_->checkedId() >= 0) form_.chosen = choices_->checkedId();
}

ProjectSettingsWindow::ProjectSettingsWindow(ProjectSettingsForm& form, QWidget* parent)
    : QDialog(parent), form_(form) {
  setObjectName(QStringLiteral("projectSettings"));
  setWindowTitle(QStringLiteral("プロジェクトの設定"));
  auto* layout = new QVBoxLayout(this);

  tree_ = new QTreeWidget(this);
  tree_->setObjectName(QStringLiteral("settingsTree"));
  tree_->setHeaderHidden(true);
  tree_->setMinimumSize(kTreeWidth, kTreeHeight);
  std::vector<QTreeWidgetItem*> headings;
  for (const FCString& heading : ProjectSettingsForm::headings()) {
    auto* top = new QTreeWidgetItem(tree_, QStringList{toQt(heading)});
    // Headings are enabled but not selectable and carry no index, so indexOf gives nothing for
    // them.
    top->setFlags(Qt::ItemIsEnabled);
    headings.push_back(top);
  }
  for (size_t i = 0; i < form_.items().size(); ++i) {
    // The item's heading is an index into headings(); at() throws std::out_of_range for an index
    // past the list.
    auto* item = new QTreeWidgetItem(headings.at(form_.items()[i].heading));
    // treeItems_[i] and form_.items()[i] share the index i, which relabel and treeItem rely on.
    item->setData(0, Qt::UserRole, static_cast<qulonglong>(i));
    treeItems_.push_back(item);
  }
  tree_->expandAll();
  relabel();
  layout->addWidget(tree_);

  help_ = new QLabel(this);
  help_->setObjectName(QStringLiteral("help"));
  help_->setWordWrap(true);
  help_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  // The label is at least kHelpLines (4) lines high, whatever the length of the current help.
  help_->setMinimumHeight(help_->fontMetrics().lineSpacing() * kHelpLines);
  help_->setFrameShape(QFrame::StyledPanel);
  layout->addWidget(help_);
  layout->addWidget(okCancel(this));

  auto indexOf = [](QTreeWidgetItem* item) -> std::optional<size_t> {
    // currentItemChanged may pass null; a null item, like a heading, yields an invalid QVariant
    // and so no index.
    const QVariant index = item ? item->data(0, Qt::UserRole) : QVariant();
    if (!index.isValid()) return std::nullopt;
    return static_cast<size_t>(index.toULongLong());
  };
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this, indexOf](QTreeWidgetItem* current) {
    // Moving onto a heading changes nothing, so the previous item's help stays shown.
    if (const std::optional<size_t> index = indexOf(current)) {
      form_.select(*index);
      help_->setText(toQt(form_.help()));
    }
  });
  connect(tree_, &QTreeWidget::itemActivated, this, [this, indexOf](QTreeWidgetItem* item) {
    if (const std::optional<size_t> index = indexOf(item); index && form_.activate(*index))
      relabel();
  });
}

QTreeWidgetItem* ProjectSettingsWindow::treeItem(size_t item) const {
  // An index past the items gives null instead of throwing.
  return item < treeItems_.size() ? treeItems_[item] : nullptr;
}

void ProjectSettingsWindow::relabel() {
  for (size_t i = 0; i < treeItems_.size(); ++i)
    treeItems_[i]->setText(0, toQt(form_.items()[i].label));
}

FormWindow<SettingEditForm> settingEditWindow(QWidget* parent, UiServices& ui) {
  // Each call builds and shows a fresh window on the stack; ui is captured by reference and must
  // outlive the returned function.
  return [parent, &ui](SettingEditForm& form) {
    SettingEditWindow window(form, ui, parent);
    return window.edit();
  };
}

}  // namespace yumetsu
