#pragma once
// UxResourceRegistry: every registry of the open project, read from and written to the
// definition files in project folder + "project\settings\": characters, pictures with their
// keywords, sound effects, music, parameter descriptions and transitions.

#include "core/fc_string.h"
#include "registry/definition_file.h"
#include "registry/ux_character_table.h"
#include "registry/ux_parameter_table.h"
#include "registry/ux_picture_table.h"
#include "registry/ux_sound_table.h"
#include "registry/ux_transition_table.h"

namespace yumetsu {

class UxResourceRegistry {
public:
  static constexpr const char* kSettingsFolder = "project\\settings\\";

  struct LoadOptions {
    // Missing "def.characters.txt" and "def.cg.txt" are written with their defaults at once.
    bool writeDefaults = true;
  };

  UxResourceRegistry();

  UxCharacterTable characters;
  UxPictureTable pictures;
  UxSoundTable music;
  UxSoundTable soundEffects;
  UxParameterTable parameters;
  UxTransitionTable transitions;

  // The folder of the registry files of projectFolder (which ends in "\").
  static FCString settingsFolder(const FCString& projectFolder);

  // Loads every table from projectFolder: characters and pictures (only when not yet loaded),
  // sound effects, music, parameters, transitions; nothing without a project folder. Returns the
  // lines of "def.characters.txt" that were not taken. File errors throw the file layer's
  // exceptions.
  DefinitionIssues load(const FCString& projectFolder, const LoadOptions& options);
  DefinitionIssues load(const FCString& projectFolder) {
    return load(projectFolder, LoadOptions{});
  }
  // Writes every table that has a path: characters, pictures, sound effects, music,
  // parameters, transitions.
  void save() const;
  // Empties every table and forgets its path.
  void clear();
};

}  // namespace yumetsu
