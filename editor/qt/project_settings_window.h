#pragma once
// The project settings dialog's windows: ProjectSettingsWindow shows a ProjectSettingsForm as
// a tree of items under their headings with the selected item's help text below; activating
// an item (double-click, Enter) runs the form's activation and the items are relabelled.
// SettingEditWindow is the small edit dialog of one setting: a text box (with a browse button
// when the form has a file chooser), a number box, two choices or the view size's two boxes.

#include <QDialog>

#include "editor/model/project_settings_form.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace yumetsu {

class UiServices;

class SettingEditWindow : public QDialog {
  Q_OBJECT

public:
  // Shows form's controls; ui serves the browse button. Both must outlive the window.
  SettingEditWindow(SettingEditForm& form, UiServices& ui, QWidget* parent = nullptr);

  // Shows the window modally; on OK the controls are written into the form (true).
  bool edit();

private:
  void store();

  SettingEditForm& form_;
  QLineEdit* text_ = nullptr;
  QLineEdit* width_ = nullptr;
  QLineEdit* height_ = nullptr;
  QButtonGroup* choices_ = nullptr;
};

class ProjectSettingsWindow : public QDialog {
  Q_OBJECT

public:
  // form must be loaded and outlive the window.
  explicit ProjectSettingsWindow(ProjectSettingsForm& form, QWidget* parent = nullptr);

  // Shows the window modally: true on OK, false on Cancel.
  bool run() { return exec() == QDialog::Accepted; }

  QTreeWidget* tree() const { return tree_; }
  // The tree item of the form's item index.
  QTreeWidgetItem* treeItem(size_t item) const;

private:
  void relabel();

  ProjectSettingsForm& form_;
  QTreeWidget* tree_ = nullptr;
  QLabel* help_ = nullptr;
  std::vector<QTreeWidgetItem*> treeItems_;
};

// The window of SettingEditForm, for ProjectSettingsForm: shown modally over parent.
FormWindow<SettingEditForm> settingEditWindow(QWidget* parent, UiServices& ui);

}  // namespace yumetsu
