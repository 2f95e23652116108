// The containment check of every writer into a project folder: links leading out of the
// project at any depth, read-only files (root included), paths that name no file inside.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/native_path.h"
#include "core/project_output.h"
#include "core/testing/temp_dir.h"

namespace yumetsu {

namespace {

namespace fs = std::filesystem;

// Each case gets a fresh project folder and a fresh outside folder. Then arrange shapes them, and
// the test checks the refusal cause, the boolean form and, on acceptance, the joined path.
TEST(ProjectOutput, RefusesWhatLeadsOutOfTheProjectOrMayNotBeWritten) {
  // name labels the trace. relative is the backslash-separated stored form. arrange builds files
  // or links in the two fresh folders. refusal is the expected cause, where nullopt means the
  // write is accepted.
  struct Case {
    const char* name;
    const char* relative;  // stored form
    void (*arrange)(const fs::path& project, const fs::path& outside);
    std::optional<OutputRefusal> refusal;
  };
  // The link cases go from the first folder, to a nested folder, to the file itself. A link whose
  // target does not exist is still expected to be refused as Outside when it points into the
  // outside folder.
  const Case cases[] = {
      {"new file, new folders", "game\\rld\\a.rld", [](const fs::path&, const fs::path&) {},
       std::nullopt},
      {"existing writable file", "game\\a.txt",
       [](const fs::path& p, const fs::path&) {
         fs::create_directories(p / "game");
         std::ofstream(p / "game" / "a.txt") << "old";
       },
       std::nullopt},
      {"link staying inside", "game\\rld\\a.rld",
       [](const fs::path& p, const fs::path&) {
         fs::create_directories(p / "data" / "rld");
         // The link "game" points at "data" inside the project, so "game\rld\a.rld" reaches
         // data/rld/a.rld and is accepted.
         fs::create_directory_symlink(p / "data", p / "game");
       },
       std::nullopt},
      {"game leads outside", "game\\yumerun.configuration",
       [](const fs::path& p, const fs::path& o) { fs::create_directory_symlink(o, p / "game"); },
       OutputRefusal::Outside},
      {"game\\rld leads outside", "game\\rld\\a.rld",
       [](const fs::path& p, const fs::path& o) {
         fs::create_directories(p / "game");
         fs::create_directory_symlink(o, p / "game" / "rld");
       },
       OutputRefusal::Outside},
      {"the file leads outside", "game\\a.rld",
       [](const fs::path& p, const fs::path& o) {
         fs::create_directories(p / "game");
         std::ofstream(o / "a.rld") << "theirs";
         fs::create_symlink(o / "a.rld", p / "game" / "a.rld");
       },
       OutputRefusal::Outside},
      {"the file is a link to nowhere outside", "game\\a.rld",
       [](const fs::path& p, const fs::path& o) {
         fs::create_directories(p / "game");
         fs::create_symlink(o / "missing.rld", p / "game" / "a.rld");
       },
       OutputRefusal::Outside},
      {"read-only file", "game\\a.rld",
       [](const fs::path& p, const fs::path&) {
         fs::create_directories(p / "game");
         std::ofstream(p / "game" / "a.rld") << "old";
         // Only read bits remain on the existing file, so writing over it is expected to be
         // refused as ReadOnly.
         fs::permissions(p / "game" / "a.rld", fs::perms::owner_read | fs::perms::group_read);
       },
       OutputRefusal::ReadOnly},
      {"parent component", "game\\..\\..\\a.rld", [](const fs::path&, const fs::path&) {},
       OutputRefusal::BadPath},
      {"absolute", "\\etc\\a", [](const fs::path&, const fs::path&) {}, OutputRefusal::BadPath},
      {"not CP932 text", "game\\a\x81", [](const fs::path&, const fs::path&) {},
       OutputRefusal::BadPath},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both folders are constructed anew in each iteration, so links left by one case cannot reach
    // the next.
    TempDir project, outside;
    c.arrange(project.path(), outside.path());
    // The native temp path is turned into the stored folder form; the dereference relies on that
    // conversion succeeding for a temp folder.
    const FCString folder = *fromNativeFolder(project.path().string());
    const ProjectOutput output = resolveProjectOutput(folder, FCString(c.relative));
    EXPECT_EQ(output.refusal, c.refusal);
    // The boolean form of the result must agree with the absence of a refusal.
    EXPECT_EQ(static_cast<bool>(output), !c.refusal);
    if (!c.refusal) {
      // An accepted output is the folder text followed by the relative text; appending to a
      // temporary copy leaves folder unchanged.
      EXPECT_EQ(output.path, FCString(folder).append(c.relative));
    }
  }
}

TEST(ProjectOutput, AMissingProjectFolderIsRefused) {
  TempDir dir;
  // "gone" names an entry in the temp folder that is never created, so the project folder itself
  // does not exist.
  const FCString folder = *fromNativeFolder(dir.file("gone"));
  EXPECT_EQ(resolveProjectOutput(folder, FCString("a.rpj")).refusal, OutputRefusal::NoFolder);
}

// Every refusal text must contain the path it is about and differ from the text of every other
// cause.
TEST(ProjectOutput, EachRefusalNamesTheFileInItsOwnWords) {
  const FCString path("C:\\p\\game\\a.rld");
  const OutputRefusal refusals[] = {OutputRefusal::Outside, OutputRefusal::ReadOnly,
                                    OutputRefusal::BadPath, OutputRefusal::NoFolder};
  std::vector<std::string> texts;
  for (OutputRefusal refusal : refusals) {
    const FCString text = outputRefusalText(refusal, path);
    EXPECT_NE(text.view().find(path.view()), std::string_view::npos);
    texts.emplace_back(text.view());
  }
  std::sort(texts.begin(), texts.end());
  // After sorting, equal texts would sit next to each other, so std::unique returns end only when
  // all four texts differ.
  EXPECT_EQ(std::unique(texts.begin(), texts.end()), texts.end());  // one text per cause
}

}  // namespace

}  // namespace yumetsu
