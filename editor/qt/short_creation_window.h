#pragma once
// ShortCreationWindow: the short creation dialog ("新規作成") over a ShortCreationForm: the
// folder (typed or picked), the project name and the box that adds a folder of the name, with
// the help line explaining the box that has the focus. OK hands the controls to the form; the
// form's checks run in runShortCreation, which shows the window again when they refuse.

#include <QDialog>

#include "editor/model/form.h"
#include "editor/model/short_creation_form.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace yumetsu {

class UiServices;

class ShortCreationWindow : public QDialog {
  Q_OBJECT

public:
  // ui (the folder chooser) must outlive the window.
  explicit ShortCreationWindow(UiServices& ui, QWidget* parent = nullptr);

  // Shows form's controls modally. OK: the controls are stored into form, true. Cancel or
  // closing: form unchanged, false.
  bool edit(ShortCreationForm& form);

  // Refuses a text that cannot be stored (the help line says so); otherwise closes with OK.
  void accept() override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void pickFolder();

  UiServices& ui_;
  QLineEdit* folder_ = nullptr;
  QLineEdit* name_ = nullptr;
  QCheckBox* namedFolder_ = nullptr;
  QLabel* helpLine_ = nullptr;
  FCString storedFolder_;
  FCString storedName_;
};

// The dialog as the FormWindow runShortCreation takes: each showing is a fresh window over
// parent. ui must outlive the function.
FormWindow<ShortCreationForm> shortCreationWindow(UiServices& ui, QWidget* parent);

}  // namespace yumetsu
