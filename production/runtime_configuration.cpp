/*
 * Builds and writes the runtime player's configuration. configurationKeys turns the project
 * settings into the ordered key list, and applyConfiguration edits the existing text with them
 * through IniEditor. writeRuntimeConfiguration runs its checks in order (output refusal,
 * unreadable existing file, refused value, then the write) and reports the first failure as a
 * complaint. The character status is computed only after a successful write.
 */
#include "production/runtime_configuration.h"

#include <algorithm>
#include <cerrno>

#include "core/file_failure_text.h"
#include "core/file_tests.h"
#include "core/ini_editor.h"
#include "core/message_catalog.h"
#include "core/project_output.h"
#include "core/system_error.h"
#include "production_texts.h"
#include "registry/project_paths.h"
#include "registry/ux_character_table.h"
#include "scenario/loomer_project.h"

namespace yumetsu {

namespace {

std::string text(const FCString& value) { return value.str(); }
std::string number(int32_t value) { return std::to_string(value); }

// Each "setting" key with the project field it is written from, in the written order.
struct KeySource {
  std::string_view key;
  // A plain function pointer works because every lambda in the table is captureless.
  std::string (*value)(const LoomerProject& settings);
};

constexpr KeySource kSources[] = {
    {"CLASS", [](const LoomerProject& p) { return text(p.name); }},
    {"TITLE", [](const LoomerProject& p) { return text(p.caption); }},
    {"EUDC", [](const LoomerProject& p) { return text(p.externalCharacterFile); }},
    {"W_VIEW", [](const LoomerProject& p) { return number(p.viewWidth); }},
    {"H_VIEW", [](const LoomerProject& p) { return number(p.viewHeight); }},
    {"N_REG", [](const LoomerProject& p) { return number(p.registers); }},
    {"N_STRREG", [](const LoomerProject& p) { return number(p.stringRegisters); }},
    {"N_SYSREG", [](const LoomerProject& p) { return number(p.systemRegisters); }},
    {"N_LOCREG", [](const LoomerProject& p) { return number(p.localSystemRegisters); }},
    {"N_USAVE", [](const LoomerProject& p) { return number(p.userSaves); }},
    {"N_ASAVE", [](const LoomerProject& p) { return number(p.autoSaves); }},
    {"N_QSAVE", [](const LoomerProject& p) { return number(p.quickSaves); }},
    {"N_CG", [](const LoomerProject& p) { return number(p.cgPictures); }},
    {"N_MESSAGE", [](const LoomerProject& p) { return number(p.messages); }},
    {"N_SCENE", [](const LoomerProject& p) { return number(p.scenes); }},
    {"N_SOUND", [](const LoomerProject& p) { return number(p.music); }},
    {"VOICE",
     [](const LoomerProject& p) {
       // Only the first number follows the voices option bit; the second always stays 1.
       return std::string((p.optionBits & kOptionVoices) != 0 ? "1, 1" : "0, 1");
     }},
};

constexpr std::string_view kCharactersKey = "CHARACTERS";

}  // namespace

int32_t charactersValue(int32_t userCharacterCount, int32_t lastCharacterId) {
  // Example: 5 user characters and a table whose largest id is 2 give max(5, 2) - 2 = 3. With no
  // users and an empty table, the value is 0.
  return std::max(userCharacterCount, lastCharacterId) - 2;
}

std::vector<ConfigurationKey> configurationKeys(const LoomerProject& settings,
                                                int32_t lastCharacterId) {
  std::vector<ConfigurationKey> keys;
  for (const KeySource& source : kSources) keys.push_back({source.key, source.value(settings)});
  // CHARACTERS goes last, after every table entry, and is the only key that needs the characters
  // registry.
  keys.push_back(
      {kCharactersKey, number(charactersValue(settings.userCharacterCount, lastCharacterId))});
  return keys;
}

ConfigurationText applyConfiguration(std::string_view text,
                                     const std::vector<ConfigurationKey>& keys,
                                     const std::optional<FCString>& entry) {
  IniEditor editor(text);
  ConfigurationText result;
  // Returns result before its text is set, so a refusal yields empty text and the keys already set
  // in editor are dropped with it.
  auto refuse = [&result](std::string_view key) {
    result.refused = true;
    result.refusedKey = std::string(key);
    return result;
  };
  for (const ConfigurationKey& key : keys)
    if (!editor.set(kSettingSection, key.key, key.value)) return refuse(key.key);
  if (entry) {
    if (!editor.set(kExecSection, kEntryKey, entry->view())) return refuse(kEntryKey);
  } else {
    // Without an entry, an existing entry key in section exec is removed rather than kept.
    editor.remove(kExecSection, kEntryKey);
  }
  result.text = editor.text();
  return result;
}

FCString configurationPath(const FCString& projectFolder) {
  // The file lives in the project's Game folder; writeRuntimeConfiguration builds the same place
  // as a relative path for the output check.
  FCString path = projectPath(projectFolder, ProjectFolderKind::Game);
  path.append(kConfigurationFileName);
  return path;
}

ConfigurationResult writeRuntimeConfiguration(const FCString& projectFolder,
                                              const LoomerProject& settings,
                                              const UxCharacterTable& characters,
                                              const std::optional<FCString>& entry) {
  ConfigurationResult result;
  result.path = configurationPath(projectFolder);
  FCString relative(projectFolderPath(ProjectFolderKind::Game));
  relative.append(kConfigurationFileName);
  const ProjectOutput output = resolveProjectOutput(projectFolder, relative);
  if (output.refusal) {
    result.write = ConfigurationWrite::Refused;
    result.complaint = outputRefusalText(*output.refusal, result.path);
    return result;
  }
  FCString old;
  // A file that exists but cannot be read is never replaced: the player's own keys would go.
  if (file_tests::exists(result.path) && !old.loadFile(result.path)) {
    result.write = ConfigurationWrite::Unreadable;
    result.complaint =
        replacePlaceholder(production_texts::kConfigurationUnreadable, result.path.view());
    return result;
  }
  const ConfigurationText applied =
      applyConfiguration(old.view(), configurationKeys(settings, characters.lastId()), entry);
  if (applied.refused) {
    result.write = ConfigurationWrite::ValueRefused;
    result.complaint =
        replacePlaceholder(production_texts::kConfigurationValueRefused, applied.refusedKey);
    return result;
  }
  if (!FCString(std::string_view(applied.text)).saveAsFile(result.path)) {
    result.write = ConfigurationWrite::Unwritable;
    // errno is read right after the failed save, before describeFileFailure can change it.
    const int error = systemErrorFromErrno(errno);
    result.complaint = replacePlaceholder(production_texts::kConfigurationUnwritable,
                                          describeFileFailure(result.path, error).view());
    return result;
  }
  const int32_t value = charactersValue(settings.userCharacterCount, characters.lastId());
  // The file is already written when this is -2: the status only warns, and write stays Written.
  result.status = value > kMaxCharactersValue ? kConfigurationTooManyCharacters : kConfigurationOk;
  return result;
}

}  // namespace yumetsu
