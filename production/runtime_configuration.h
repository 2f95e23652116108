#pragma once
// The runtime player's configuration "game\yumerun.configuration": the keys the editor keeps
// in step with the project settings and the characters registry, and the start entry of a
// test run. Everything else in the file belongs to the player and is kept byte for byte.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fc_string.h"

namespace yumetsu {

class LoomerProject;
class UxCharacterTable;

inline constexpr std::string_view kConfigurationFileName = "yumerun.configuration";
inline constexpr std::string_view kSettingSection = "setting";
inline constexpr std::string_view kExecSection = "exec";
inline constexpr std::string_view kEntryKey = "entry";

// The statuses of a written configuration.
inline constexpr int kConfigurationOk = 0;
inline constexpr int kConfigurationTooManyCharacters = -2;  // CHARACTERS above 110
inline constexpr int32_t kMaxCharactersValue = 110;
// The id the refusal message names: the first character id the player cannot take.
inline constexpr int32_t kFirstRefusedCharacterId = 111;

// One key of section "setting" and its value (CP932).
struct ConfigurationKey {
  std::string_view key;
  std::string value;
};

// max(user character count, largest registered character id) - 2; lastCharacterId is 2 for
// an empty characters table.
[[nodiscard]] int32_t charactersValue(int32_t userCharacterCount, int32_t lastCharacterId);

// The keys of section "setting" in the order they are written: CLASS, TITLE, EUDC, W_VIEW,
// H_VIEW, N_REG, N_STRREG, N_SYSREG, N_LOCREG, N_USAVE, N_ASAVE, N_QSAVE, N_CG, N_MESSAGE,
// N_SCENE, N_SOUND, VOICE, CHARACTERS.
std::vector<ConfigurationKey> configurationKeys(const LoomerProject& settings,
                                                int32_t lastCharacterId);

// What applying the keys to a file's text gave.
struct ConfigurationText {
  std::string text;        // the new text; empty when refused
  bool refused = false;    // a value could not be written (a line break would inject keys)
  std::string refusedKey;  // the key whose value was refused
};

// The file's text with keys set in section "setting" and "entry" of section "exec" set to
// entry, or removed when there is none. Nothing is applied when any value is refused.
ConfigurationText applyConfiguration(std::string_view text,
                                     const std::vector<ConfigurationKey>& keys,
                                     const std::optional<FCString>& entry);

// The result of writing the file.
enum class ConfigurationWrite {
  Written,
  ValueRefused,  // a value holds a line break: the file is left as it was
  Unreadable,    // the file exists and cannot be read: it is left as it was
  Unwritable,    // the new file could not be written: the old one is left as it was
  Refused,       // the file may not be written (project_output.h): nothing is touched
};

struct ConfigurationResult {
  ConfigurationWrite write = ConfigurationWrite::Written;
  int status = kConfigurationOk;  // 0 or -2, computed once the keys are written
  FCString path;                  // the configuration file
  FCString complaint;             // the system's words for a failure (CP932)
};

// The configuration file of the project in projectFolder (ending in "\").
FCString configurationPath(const FCString& projectFolder);

// Writes the configuration of the project in projectFolder from settings and characters,
// with entry as the start scene (nothing: the entry is removed). A missing file is created;
// the file is replaced atomically (a temporary file renamed over it). A file that leads out of
// the project folder, or may not be written, is refused before anything is read or written.
ConfigurationResult writeRuntimeConfiguration(const FCString& projectFolder,
                                              const LoomerProject& settings,
                                              const UxCharacterTable& characters,
                                              const std::optional<FCString>& entry);

}  // namespace yumetsu
