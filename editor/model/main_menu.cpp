/*
 * Holds the main menu as two constant tables in order, headings and items, and returns them as
 * spans. Each item row gives its command, its label, its heading, whether it needs a project,
 * whether a separator comes before it and whether it is checkable. The items of one heading are
 * listed together.
 */
#include "editor/model/main_menu.h"

#include "menu_texts.h"

namespace yumetsu {

namespace {

using H = MenuHeading;
using C = MenuCommand;
namespace t = menu_texts;

// Four headings, given out by menuHeadings in this order: File, Edit, Settings, Tools.
constexpr MenuHeadingLabel kHeadings[] = {
    {H::File, t::kHeadingFile},
    {H::Edit, t::kHeadingEdit},
    {H::Settings, t::kHeadingSettings},
    {H::Tools, t::kHeadingTools},
};

// command, label, heading, needs a project, separator before, checkable
constexpr MenuItem kItems[] = {
    {C::NewProject, t::kNewProject, H::File, false, false, false},
    {C::OpenLatest, t::kOpenLatest, H::File, false, false, false},
    {C::OpenProject, t::kOpenProject, H::File, false, false, false},
    {C::SaveProject, t::kSaveProject, H::File, false, true, false},
    {C::SaveProjectAs, t::kSaveProjectAs, H::File, true, false, false},
    {C::OpenProgramFolder, t::kOpenProgramFolder, H::File, true, true, false},
    {C::OpenThemeFolder, t::kOpenThemeFolder, H::File, true, false, false},
    {C::OpenProjectFolder, t::kOpenProjectFolder, H::File, true, false, false},
    {C::OpenGameFolder, t::kOpenGameFolder, H::File, true, false, false},
    {C::OpenCgFolder, t::kOpenCgFolder, H::File, true, false, false},
    {C::OpenMusicFolder, t::kOpenMusicFolder, H::File, true, false, false},
    {C::OpenSoundFolder, t::kOpenSoundFolder, H::File, true, false, false},
    {C::About, t::kAbout, H::File, false, true, false},
    {C::Exit, t::kExit, H::File, false, true, false},
    {C::Undo, t::kUndo, H::Edit, false, false, false},
    {C::Redo, t::kRedo, H::Edit, false, false, false},
    {C::History, t::kHistory, H::Edit, false, true, false},
    {C::ChooseTheme, t::kChooseTheme, H::Settings, false, false, false},
    {C::Characters, t::kCharacters, H::Settings, false, false, false},
    {C::PlacementGrid, t::kPlacementGrid, H::Settings, false, true, true},
    {C::ProjectSettings, t::kProjectSettings, H::Settings, true, true, false},
    {C::MessageFrameList, t::kMessageFrameList, H::Settings, false, false, false},
    {C::DebugRun, t::kDebugRun, H::Tools, false, false, false},
    {C::Release, t::kRelease, H::Tools, false, false, false},
    {C::TemplateOutput, t::kTemplateOutput, H::Tools, false, false, false},
    {C::IdCheck, t::kIdCheck, H::Tools, false, true, false},
    {C::IdNumbering, t::kIdNumbering, H::Tools, false, false, false},
    {C::IdRenumbering, t::kIdRenumbering, H::Tools, false, false, false},
    {C::Screenplay, t::kScreenplay, H::Tools, false, true, false},
    {C::PrintScreenplay, t::kPrintScreenplay, H::Tools, false, false, false},
    {C::CgPalette, t::kCgPalette, H::Tools, false, true, false},
    {C::LayoutEditor, t::kLayoutEditor, H::Tools, false, false, false},
    {C::ClearErrors, t::kClearErrors, H::Tools, false, true, false},
    {C::ErrorCheck, t::kErrorCheck, H::Tools, false, false, false},
};

}  // namespace

// The arrays have static storage, so the returned spans stay valid for the whole run of the
// program.
std::span<const MenuHeadingLabel> menuHeadings() { return kHeadings; }
// Among the items, PlacementGrid alone is checkable. SaveProjectAs, ProjectSettings and the seven
// folder commands are marked as needing a project, while SaveProject is not.
std::span<const MenuItem> mainMenuItems() { return kItems; }
// The recent-projects label is kept apart from kItems, which holds only fixed commands; no
// MenuCommand in the table stands for a recent entry.
const char* recentProjectsLabel() { return t::kRecentProjects; }

}  // namespace yumetsu
