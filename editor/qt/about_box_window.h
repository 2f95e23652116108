#pragma once
// The about box's window: an AboutBoxForm's title, the version line centred, the product's
// description in a read-only text box, the link button (disabled without label or address)
// and OK.

#include <QDialog>

#include "editor/model/about_box.h"

namespace yumetsu {

class UiServices;

class AboutBoxWindow : public QDialog {
  Q_OBJECT

public:
  // ui opens the address of the link button and must outlive the window.
  AboutBoxWindow(AboutBoxForm form, UiServices& ui, QWidget* parent = nullptr);

private:
  AboutBoxForm form_;
};

}  // namespace yumetsu
