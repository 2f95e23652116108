/*
 * Groups the six tables of one project and drives them together. load builds each path as project
 * folder + settings folder + the table's file name and hands it to the table. save and clear
 * forward to all six tables. Only the character table's issues are returned.
 */
#include "registry/ux_resource_registry.h"

namespace yumetsu {

UxResourceRegistry::UxResourceRegistry()
    : music(UxSoundTable::Kind::Music), soundEffects(UxSoundTable::Kind::SoundEffect) {}

FCString UxResourceRegistry::settingsFolder(const FCString& projectFolder) {
  FCString folder = projectFolder;
  // Plain concatenation, so projectFolder must end in a backslash: "p\" gives
  // "p\project\settings\".
  folder.append(kSettingsFolder);
  return folder;
}

DefinitionIssues UxResourceRegistry::load(const FCString& projectFolder,
                                          const LoadOptions& options) {
  const FCString folder = settingsFolder(projectFolder);
  auto pathOf = [&](const char* name) {
    FCString path = folder;
    path.append(name);
    return path;
  };
  DefinitionIssues issues;
  // Without a project folder every path would be relative to the working folder.
  if (projectFolder.empty()) return issues;
  // Characters and pictures keep an already loaded table across repeated loads; clear() empties
  // their paths, so the next load reads them again. The other tables are reread every time.
  if (characters.path().empty())
    issues = characters.load(pathOf(UxCharacterTable::kFileName), options.writeDefaults);
  if (pictures.path().empty())
    pictures.load(pathOf(UxPictureTable::kFileName), options.writeDefaults);
  // The sound tables also take projectFolder, which they need to scan their file folders.
  soundEffects.load(projectFolder, pathOf(soundEffects.fileName()));
  music.load(projectFolder, pathOf(music.fileName()));
  parameters.load(pathOf(UxParameterTable::kFileName));
  transitions.load(pathOf(UxTransitionTable::kFileName), pathOf(UxTransitionTable::kMaskFileName));
  return issues;
}

void UxResourceRegistry::save() const {
  characters.save();
  pictures.save();
  soundEffects.save();
  music.save();
  parameters.save();
  transitions.save();
}

void UxResourceRegistry::clear() {
  characters.clear();
  pictures.clear();
  soundEffects.clear();
  music.clear();
  parameters.clear();
  transitions.clear();
}

}  // namespace yumetsu
