#pragma once
// The editor's main menu as data: every command with its number, label, heading, whether it
// needs an open project and whether a separator goes before it. The window builds its menu
// bar from this table and hands every chosen command to EditorShell::run.

#include <cstdint>
#include <span>

namespace yumetsu {

enum class MenuHeading { File, Edit, Settings, Tools };

// The command numbers of the menu (the recent projects take kRecentFirst + 0 … 15, newest
// first).
enum class MenuCommand : int32_t {
  NewProject = 40003,
  OpenLatest = 40001,
  OpenProject = 40002,
  SaveProject = 40004,
  SaveProjectAs = 40200,
  OpenProgramFolder = 40049,
  OpenThemeFolder = 40048,
  OpenProjectFolder = 40046,
  OpenGameFolder = 40047,
  OpenCgFolder = 40050,
  OpenMusicFolder = 40051,
  OpenSoundFolder = 40052,
  About = 40102,
  Exit = 40006,
  Undo = 40086,
  Redo = 40088,
  History = 40089,
  ChooseTheme = 40008,
  Characters = 40044,
  PlacementGrid = 40072,
  ProjectSettings = 40007,
  MessageFrameList = 40105,
  DebugRun = 40045,
  Release = 40056,
  TemplateOutput = 40100,
  IdCheck = 40095,
  IdNumbering = 40092,
  IdRenumbering = 40090,
  Screenplay = 40107,
  PrintScreenplay = 40055,
  CgPalette = 40057,
  LayoutEditor = 40058,
  ClearErrors = 40062,
  ErrorCheck = 40066,
  RecentFirst = 40300,
};

struct MenuItem {
  MenuCommand command;
  const char* label;  // CP932
  MenuHeading heading;
  bool needsProject;     // without a project the require-project question comes first
  bool separatorBefore;  // a line above it in its menu
  bool checkable;        // shows a check mark (the placement grid)
};

// The headings in menu bar order, with their labels (CP932).
struct MenuHeadingLabel {
  MenuHeading heading;
  const char* label;
};
std::span<const MenuHeadingLabel> menuHeadings();

// Every item, in menu order within each heading. The recent projects are a submenu of File
// placed after kRecentProjectsAfter.
std::span<const MenuItem> mainMenuItems();
inline constexpr MenuCommand kRecentProjectsAfter = MenuCommand::SaveProjectAs;
const char* recentProjectsLabel();

}  // namespace yumetsu
