#pragma once
// MainWindow: the editor's main window: the chart view in the middle, a two-part status bar at
// the bottom and the main menu built from its table (main_menu.h). Every chosen command goes to
// the EditorShell; before a menu opens its items are enabled and checked as the shell says, and
// the recent projects are listed anew. Closing runs the shell's close sequence, which may keep
// the window open.

#include <QMainWindow>
#include <map>

#include "editor/model/editor_shell.h"
#include "editor/model/main_menu.h"

class QAction;
class QLabel;
class QMenu;

namespace yumetsu {

class ChartNavigation;
class ChartView;
class ChartViewWidget;

class MainWindow : public QMainWindow {
  Q_OBJECT

public:
  // shell, view and navigation must outlive the window; navigation works on view.
  MainWindow(EditorShell& shell, ChartView& view, ChartNavigation& navigation,
             QWidget* parent = nullptr);
  ~MainWindow() override;

  // The project was opened, created, saved or reloaded: the chart, the view settings and the
  // title follow it.
  void showProject();
  // Places the window where the settings file says, or leaves it to the system.
  void applyPlacement(const FCRect& placement);
  ChartViewWidget* chartWidget() const { return chartWidget_; }
  // The action of a menu command (tests press it); null when there is none.
  QAction* action(MenuCommand command) const;

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void buildMenus();
  void updateMenu(QMenu* menu);
  void fillRecentMenu();

  EditorShell& shell_;
  ChartView& view_;
  ChartViewWidget* chartWidget_ = nullptr;
  QMenu* recentMenu_ = nullptr;
  std::map<MenuCommand, QAction*> actions_;
  QLabel* statusParts_[2] = {nullptr, nullptr};
};

}  // namespace yumetsu
