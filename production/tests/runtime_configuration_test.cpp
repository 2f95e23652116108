// The runtime configuration: golden files of the keys written into the player's own file
// (foreign lines kept byte for byte, missing keys and sections placed, a missing file made),
// the values of the keys, the CHARACTERS status, and the refusals.

#include <gtest/gtest.h>

#include "production/runtime_configuration.h"
#include "production/tests/production_fixture.h"
#include "registry/ux_character_table.h"
#include "scenario/loomer_project.h"

namespace yumetsu {

namespace {

std::string golden(std::string_view name) {
  return TempDir::read(sourceFile("production/tests/configuration/" + std::string(name)));
}

// The project of the golden files: named 夢, captioned 夜明け, every other setting default.
LoomerProject dreamProject(const FCString& folder) {
  LoomerProject settings;
  settings.setLocation(folder, sj("夢"));
  settings.caption = sj("夜明け");
  return settings;
}

struct ProjectWithGame {
  TempDir dir;
  FCString folder() const { return folderOf(dir.path()); }
  std::string configuration() const { return dir.file("game/yumerun.configuration"); }
  ProjectWithGame() { std::filesystem::create_directories(dir.path() / "game"); }
};

TEST(RuntimeConfiguration, GoldenFiles) {
  struct Case {
    const char* input;  // nullptr: no file
    std::optional<const char*> entry;
    const char* expected;
  };
  const Case cases[] = {
      {"foreign.in", "start", "foreign_start.expected"},
      {"foreign.in", std::nullopt, "foreign_no_entry.expected"},
      {"sections.in", "start", "sections_start.expected"},
      {nullptr, "start", "missing_start.expected"},
      {nullptr, std::nullopt, "missing_no_entry.expected"},
  };
  for (const Case& c : cases) {
    ProjectWithGame project;
    if (c.input) project.dir.write("game/yumerun.configuration", golden(c.input));
    UxCharacterTable characters;
    std::optional<FCString> entry;
    if (c.entry) entry = FCString(*c.entry);
    const ConfigurationResult result = writeRuntimeConfiguration(
        project.folder(), dreamProject(project.folder()), characters, entry);
    ASSERT_EQ(result.write, ConfigurationWrite::Written) << c.expected;
    EXPECT_EQ(result.status, kConfigurationOk);
    EXPECT_EQ(TempDir::read(project.configuration()), golden(c.expected)) << c.expected;
    // Writing again changes nothing: every key is found where the first write put it.
    writeRuntimeConfiguration(project.folder(), dreamProject(project.folder()), characters, entry);
    EXPECT_EQ(TempDir::read(project.configuration()), golden(c.expected)) << c.expected << " again";
  }
}

TEST(RuntimeConfiguration, KeyValuesFollowTheSettings) {
  LoomerProject settings;
  settings.setLocation(FCString("/p/"), FCString("game"));
  settings.externalCharacterFile = "font\\gaiji.tte";
  settings.viewWidth = 1024;
  settings.registers = -5;
  settings.optionBits |= kOptionVoices;
  auto valueOf = [](const std::vector<ConfigurationKey>& keys, std::string_view key) {
    for (const ConfigurationKey& k : keys)
      if (k.key == key) return k.value;
    return std::string("(missing)");
  };
  std::vector<ConfigurationKey> keys = configurationKeys(settings, 2);
  ASSERT_EQ(keys.size(), 18u);
  EXPECT_EQ(keys.front().key, "CLASS");
  EXPECT_EQ(keys.back().key, "CHARACTERS");
  EXPECT_EQ(valueOf(keys, "CLASS"), "game");
  EXPECT_EQ(valueOf(keys, "EUDC"), "font\\gaiji.tte");
  EXPECT_EQ(valueOf(keys, "W_VIEW"), "1024");
  EXPECT_EQ(valueOf(keys, "N_REG"), "-5");
  EXPECT_EQ(valueOf(keys, "VOICE"), "1, 1");
  settings.optionBits &= ~kOptionVoices;
  EXPECT_EQ(valueOf(configurationKeys(settings, 2), "VOICE"), "0, 1");
  // The user character count wins while it is larger than the largest id.
  settings.userCharacterCount = 60;
  EXPECT_EQ(valueOf(configurationKeys(settings, 50), "CHARACTERS"), "58");
}

TEST(RuntimeConfiguration, CharactersFromTheLargestIdDecideTheStatus) {
  struct Case {
    int32_t largestId;
    const char* characters;
    int status;
  };
  for (const Case& c : {Case{112, "CHARACTERS=110", kConfigurationOk},
                        Case{113, "CHARACTERS=111", kConfigurationTooManyCharacters}}) {
    ProjectWithGame project;
    UxCharacterTable characters;
    characters.setPath(FCString("unused"));
    characters.fillDefaults();
    UxCharacter character;
    character.id = c.largestId;
    character.name = "x";
    ASSERT_EQ(characters.registerCharacter(character), kRegisterAdded);
    const ConfigurationResult result = writeRuntimeConfiguration(
        project.folder(), dreamProject(project.folder()), characters, FCString("start"));
    EXPECT_EQ(result.write, ConfigurationWrite::Written);
    EXPECT_EQ(result.status, c.status) << c.largestId;
    // The file is up to date even when the run is refused.
    EXPECT_NE(TempDir::read(project.configuration()).find(std::string(c.characters) + "\r\n"),
              std::string::npos);
  }
}

TEST(RuntimeConfiguration, LineBreaksAndUnreadableFilesLeaveTheFileAlone) {
  ProjectWithGame project;
  const std::string original = golden("foreign.in");
  project.dir.write("game/yumerun.configuration", original);
  UxCharacterTable characters;
  LoomerProject settings = dreamProject(project.folder());

  settings.caption = "a\r\n[exec]\r\nentry=evil";
  ConfigurationResult result =
      writeRuntimeConfiguration(project.folder(), settings, characters, std::nullopt);
  EXPECT_EQ(result.write, ConfigurationWrite::ValueRefused);
  EXPECT_NE(utf8(result.complaint).find("TITLE"), std::string::npos);
  EXPECT_EQ(TempDir::read(project.configuration()), original);

  settings.caption = "fine";
  result = writeRuntimeConfiguration(project.folder(), settings, characters, FCString("s\nx=1"));
  EXPECT_EQ(result.write, ConfigurationWrite::ValueRefused);
  EXPECT_EQ(TempDir::read(project.configuration()), original);

  // A folder where the file belongs cannot be read: nothing is replaced.
  ProjectWithGame blocked;
  std::filesystem::create_directories(blocked.dir.path() / "game" / "yumerun.configuration");
  result = writeRuntimeConfiguration(blocked.folder(), settings, characters, std::nullopt);
  EXPECT_EQ(result.write, ConfigurationWrite::Unreadable);
  EXPECT_TRUE(std::filesystem::is_directory(blocked.configuration()));
}

TEST(RuntimeConfiguration, AGameFolderLeadingOutOfTheProjectIsRefused) {
  // The editor's test run and the CLI write through this one function.
  TempDir project, outside;
  std::filesystem::create_directory_symlink(outside.path(), project.path() / "game");
  UxCharacterTable characters;
  const FCString folder = folderOf(project.path());
  const ConfigurationResult result =
      writeRuntimeConfiguration(folder, dreamProject(folder), characters, std::nullopt);
  EXPECT_EQ(result.write, ConfigurationWrite::Refused);
  EXPECT_NE(utf8(result.complaint).find("プロジェクトフォルダの外"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty(outside.path()));
}

}  // namespace

}  // namespace yumetsu
