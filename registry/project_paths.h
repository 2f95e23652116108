#pragma once
// The project path scheme: the folders of a project and of the editor's installation, and the
// file under which each registered resource is stored, as fixed relative paths that follow
// from the kind and the id alone. Pure functions of their arguments: nothing here touches the
// file system. Paths are CP932 in the framework's form ("game\res\s\m\m05.ogg"); folder paths
// end in "\". A caller that opens a path taken from outside (a command's parameter) joins it
// with joinConfined (core/confined_path.h), not with the text helpers below.

#include <cstdint>
#include <string_view>

#include "core/fc_string.h"

namespace yumetsu {

// Folders of a project, relative to the project folder.
enum class ProjectFolderKind {
  Project,              // "project\"         the editor's side of the project
  Settings,             // "project\settings\" registry files
  Temp,                 // "project\temp\"
  History,              // "project\temp\history\" undo snapshots
  Layout,               // "project\temp\layout\" layout pictures
  VoiceEdits,           // "project\temp\smo\" voice edit files
  Data,                 // "project\data\"
  ResourceDefinitions,  // "project\data\rsd\"
  Game,                 // "game\"            what the runtime player sees
  GameDoc,              // "game\doc\"
  GameRld,              // "game\rld\"        scenario files
  GameRes,              // "game\res\"
  Sounds,               // "game\res\s\"
  Music,                // "game\res\s\m\"
  SoundEffects,         // "game\res\s\e\"
  Voices,               // "game\res\s\v\"
  Pictures,             // "game\res\g\"
  Cg,                   // "game\res\g\ev\"   registered pictures
  GeneralPictures,      // "game\res\g\gn\"
  TransitionMasks,      // "game\res\g\gn\m\"
  SystemPictures,       // "game\res\g\sy\"
  GameTools,            // "game\tools\"
  UserData,             // "game\userdata\"   the game's save files
};

// Folders of the editor's installation, relative to the folder of the editor's program.
enum class EditorFolderKind {
  Data,           // "data\"
  Res,            // "data\res\"
  Init,           // "data\res\init\" what every new game receives
  Templates,      // "data\templateProjects\"
  Themes,         // "data\theme\"
  VoiceSettings,  // "data\Sonarek\"
};

// The relative path of a folder, ending in "\".
std::string_view projectFolderPath(ProjectFolderKind folder);
std::string_view editorFolderPath(EditorFolderKind folder);

// projectFolder (ending in "\") + the folder's relative path.
FCString projectPath(const FCString& projectFolder, ProjectFolderKind folder);

// The project file's name: name + ".rpj".
FCString projectFileName(const FCString& projectName);

// Registered resources and the files that store them.
enum class ResourceKind {
  Picture,         // "game\res\g\ev\" + NN + "\" + NNNN + picture extension
  Animation,       // the picture's stem + ".dlt"
  Movie,           // the picture's stem + ".mpg"
  TransitionMask,  // "game\res\g\gn\m\" + NNNN + picture extension
  Music,           // "game\res\s\m\m" + NN + ".ogg"
  SoundEffect,     // "game\res\s\e\" + NNN + ".wav"
  Voice,           // "game\res\s\v\" + NN + "\" + NNNNN + ".v"
  VoiceEdit,       // "project\temp\smo\" + NN + "\" + NNNNN + ".smo"
  LayoutPicture,   // "project\temp\layout\" + hh\hh\hh\ + hhhhhhhh + ".ymg"
};

enum class PathPart { RelativePath, FileName };

inline constexpr std::string_view kDefaultPictureExtension = ".ymg";

// The file of resource id, relative to the project folder, or only its file name.
// pictureExtension (with its dot) applies to pictures and transition masks.
FCString resourcePath(ResourceKind kind, uint32_t id, PathPart part = PathPart::RelativePath,
                      std::string_view pictureExtension = kDefaultPictureExtension);

// Stored paths of commands. Absolute when the path holds ":" or "\\" (two backslashes, walked
// double-byte aware so that the trail byte of "表" never counts).
[[nodiscard]] bool isAbsoluteStoredPath(std::string_view path);
// An absolute path as it is; a relative one under projectFolder + "game\".
FCString gamePathOf(const FCString& projectFolder, const FCString& stored);
// Without a leading projectFolder + "game\" (ASCII case ignored); unchanged otherwise.
FCString relativeToGame(const FCString& projectFolder, const FCString& path);
// Without a leading projectFolder (ASCII case ignored); unchanged otherwise.
FCString relativeToProject(const FCString& projectFolder, const FCString& path);

}  // namespace yumetsu
