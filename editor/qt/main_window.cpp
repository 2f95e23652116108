/*
 * Hosts the chart view and routes every menu command to the EditorShell, refreshing the chart
 * widget after each one. The constructor builds the status bar and menus, then installs three
 * callbacks on the shell (close, placement, project shown). The destructor clears them again, so
 * the shell holds no callback into a destroyed window. Menu state is pulled from the shell each
 * time a menu is about to open. showProject pushes the session's view settings and the title into
 * the view and window.
 */
#include "editor/qt/main_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

#include "editor/model/chart_navigation.h"
#include "editor/model/chart_view.h"
#include "editor/qt/chart_view_widget.h"
#include "editor/qt/qt_text.h"
#include "scenario/loomer_project.h"

namespace yumetsu {

namespace {

constexpr int kFirstStatusPartWidth = 300;
constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 800;

}  // namespace

MainWindow::MainWindow(EditorShell& shell, ChartView& view, ChartNavigation& navigation,
                       QWidget* parent)
    : QMainWindow(parent), shell_(shell), view_(view) {
  setObjectName("Loomer");
  chartWidget_ = new ChartViewWidget(view, navigation, this);
  chartWidget_->setObjectName("chart_view");
  setCentralWidget(chartWidget_);

  // Both status parts are plain labels; the second gets stretch factor 1 so it fills the rest of
  // the bar.
  for (QLabel*& part : statusParts_) part = new QLabel(this);
  statusParts_[0]->setFixedWidth(kFirstStatusPartWidth);
  statusBar()->addWidget(statusParts_[0]);
  statusBar()->addWidget(statusParts_[1], 1);
  statusBar()->setSizeGripEnabled(true);

  buildMenus();
  resize(kDefaultWidth, kDefaultHeight);
  shell_.requestClose = [this] { close(); };
  // Reports the un-maximised geometry as left, top, right, bottom: a window at 10,20 sized 800×600
  // gives (10, 20, 810, 620). An invalid rectangle gives nothing.
  shell_.mainWindowPlacement = [this]() -> std::optional<FCRect> {
    const QRect r = normalGeometry();
    if (!r.isValid()) return std::nullopt;
    return FCRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
  };
  shell_.projectShown = [this] { showProject(); };
  // Run once here so the title and chart match the session before the shell first calls back.
  showProject();
}

MainWindow::~MainWindow() {
  shell_.requestClose = nullptr;
  shell_.mainWindowPlacement = nullptr;
  shell_.projectShown = nullptr;
}

QAction* MainWindow::action(MenuCommand command) const {
  auto found = actions_.find(command);
  return found == actions_.end() ? nullptr : found->second;
}

void MainWindow::buildMenus() {
  for (const MenuHeadingLabel& heading : menuHeadings()) {
    QMenu* menu = menuBar()->addMenu(toQt(std::string_view(heading.label)));
    for (const MenuItem& item : mainMenuItems()) {
      // Each heading's menu scans the whole item table and keeps only its own items, in table
      // order.
      if (item.heading != heading.heading) continue;
      if (item.separatorBefore) menu->addSeparator();
      QAction* action = menu->addAction(toQt(std::string_view(item.label)));
      action->setCheckable(item.checkable);
      const MenuCommand command = item.command;
      connect(action, &QAction::triggered, this, [this, command] {
        shell_.run(command);
        chartWidget_->refresh();
      });
      actions_[command] = action;
      // The recent-projects submenu goes right after the item whose command is
      // kRecentProjectsAfter and is filled anew on each opening.
      if (command == kRecentProjectsAfter) {
        recentMenu_ = menu->addMenu(toQt(std::string_view(recentProjectsLabel())));
        connect(recentMenu_, &QMenu::aboutToShow, this, [this] { fillRecentMenu(); });
      }
    }
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { updateMenu(menu); });
    // Also run at build time, so actions reached by shortcut already have a state before their
    // menu is first opened.
    updateMenu(menu);
  }
  // Keyboard short cuts of our own for the commands used most.
  action(MenuCommand::SaveProject)->setShortcut(QKeySequence::Save);
  action(MenuCommand::OpenProject)->setShortcut(QKeySequence::Open);
  action(MenuCommand::Undo)->setShortcut(QKeySequence::Undo);
  action(MenuCommand::Redo)->setShortcut(QKeySequence::Redo);
}

void MainWindow::updateMenu(QMenu* menu) {
  for (QAction* entry : menu->actions()) {
    // Entries that are not command actions, such as separators or the recent submenu, match
    // nothing and are left alone.
    for (const auto& [command, action] : actions_) {
      if (action != entry) continue;
      action->setEnabled(shell_.enabled(command));
      if (action->isCheckable()) action->setChecked(shell_.checked(command));
    }
  }
  // The recent submenu is disabled, only in the menu that holds it, when the shell has no recent
  // paths.
  if (recentMenu_ && menu->actions().contains(recentMenu_->menuAction()))
    recentMenu_->setEnabled(!shell_.recentNewestFirst().empty());
}

void MainWindow::fillRecentMenu() {
  recentMenu_->clear();
  const std::vector<FCString> paths = shell_.recentNewestFirst();
  for (size_t i = 0; i < paths.size(); ++i) {
    // Entry i maps to RecentFirst + i: the newest path (i = 0) gets RecentFirst itself, the third
    // gets RecentFirst + 2.
    const auto command = static_cast<MenuCommand>(static_cast<int>(MenuCommand::RecentFirst) +
                                                  static_cast<int>(i));
    QAction* entry = recentMenu_->addAction(toQt(paths[i]));
    connect(entry, &QAction::triggered, this, [this, command] {
      shell_.run(command);
      chartWidget_->refresh();
    });
  }
}

void MainWindow::showProject() {
  ProjectSession& session = shell_.session();
  ChartViewState& state = view_.state();
  (void)state.setEdgeWidth(session.appliedEdgeWidth(), session.nodes().metrics().node);
  state.setPlacementGrid(session.gridOn());
  view_.thumbnailsOnHover = (session.settings().optionBits & kOptionThumbnails) != 0;
  // A chart already shown is kept; the root chart is set only when the view has none.
  if (!state.chart()) view_.setChart(session.nodes().root());
  // The project file is named as the system names it; the rest of the title as the shell says.
  QString title = toQt(shell_.windowTitle());
  if (const FCString& file = session.filePath(); !file.empty()) {
    const QString native = pathToQt(file);
    // Replaces the first toQt(file).size() characters, taking the title to start with the path as
    // toQt renders it. When pathToQt gives an empty string, the title stays as the shell wrote it.
    if (!native.isEmpty()) title.replace(0, toQt(file).size(), native);
  }
  setWindowTitle(title);
  for (QLabel* part : statusParts_) part->clear();
  chartWidget_->refresh();
}

void MainWindow::applyPlacement(const FCRect& placement) {
  // Nothing happens for the system-chooses marker or a placement without positive width and
  // height.
  if (systemChoosesPlacement(placement) || placement.width() <= 0 || placement.height() <= 0)
    return;
  setGeometry(placement.left, placement.top, placement.width(), placement.height());
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the window open when the shell's close sequence does not agree to
  // close.
  if (shell_.closeRequested())
    event->accept();
  else
    event->ignore();
}

}  // namespace yumetsu
