/*
 * Tests the project file format from end to end: writing a LoomerProject with its node tree to
 * disk and reading it back, upgrading a version 1 settings record, telling foreign bytes from
 * broken ones, keeping the old file when a save fails, saving through symlinks, and the text dump.
 * Each test builds its data either through SampleProject or by hand with RecordWriter and
 * storedBlock. It then compares the bytes from projectBytes with what readProjectBytes or
 * readProjectFile gives back. ScriptedPrompter supplies the answers to any boxes a call raises,
 * and its asked() list records which boxes were shown.
 */
#include "scenario/project_file.h"
#include "scenario/project_reader.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "core/diagnostic.h"
#include "core/native_path.h"
#include "core/testing/scripted_prompter.h"
#include "core/testing/temp_dir.h"
#include "scenario/project_format_error.h"
#include "scenario/record_writer.h"
#include "scenario/tests/chart_fixture.h"
#include "scenario/tests/stored_block.h"

namespace yumetsu {

namespace {

// Dereferences the optional from fromNativePath directly, so every path passed here must convert.
FCString stored(const std::string& native) { return *fromNativePath(native); }

// Counts the direct entries of folder without recursing; the tests use it to show that no
// temporary file was left beside the project.
size_t filesIn(const std::filesystem::path& folder) {
  size_t n = 0;
  for (auto it = std::filesystem::directory_iterator(folder);
       it != std::filesystem::directory_iterator(); ++it)
    ++n;
  return n;
}

// Settings with a location and a cp932 caption, plus a tree filled by ChartFixture; chart is
// declared after nodes, so nodes already exists when chart is constructed with it.
struct SampleProject {
  LoomerProject settings;
  UxNodeManager nodes;
  ChartFixture chart{nodes};
  SampleProject() {
    settings.setLocation(FCString("\\work\\game\\"), FCString("game"));
    settings.caption = FCString(cp932("物語"));
  }
};

// Checks that the disk writer and projectBytes agree, then reads the file back and serializes it
// again, so any field the reader dropped or altered would change the bytes.
TEST(ProjectFile, WriteReadWriteIsByteIdentical) {
  TempDir dir;
  SampleProject sample;
  const FCString path = stored(dir.file("game.rpj"));
  ScriptedPrompter prompter;
  writeProjectFile(path, sample.settings, sample.nodes, prompter);
  const std::string first = TempDir::read(dir.file("game.rpj"));
  // The header is the four magic bytes followed by the settings version, 2, in four bytes with the
  // low byte first.
  EXPECT_EQ(first.substr(0, 8), std::string("2JPR\x02\0\0\0", 8));
  EXPECT_EQ(first, projectBytes(sample.settings, sample.nodes));

  std::optional<ProjectContent> content = readProjectFile(path, prompter);
  ASSERT_TRUE(content);
  EXPECT_EQ(content->settingsVersion, 2);
  EXPECT_FALSE(content->repairs.any());
  EXPECT_EQ(content->settings->caption, sample.settings.caption);
  EXPECT_EQ(content->nodes->size(), sample.nodes.size());
  EXPECT_EQ(projectBytes(*content->settings, *content->nodes), first);
  EXPECT_EQ(filesIn(dir.path()), 1u);  // no temporary file left
}

// Builds a version 1 file by hand: version 1, eight strings, 18 ints, the option bits, an
// extension string, 256 ints, and then a node block with root 0 and counter 5.
TEST(ProjectFile, AVersion1FileIsSavedAsVersion2) {
  std::string bytes = "2JPR";
  RecordWriter out(bytes);
  out.writeInt32(1);
  for (const char* text : {"old", "C:\\old\\", "old.rpj", "", "Old", "", "", ""})
    out.writeString(text);
  // Writes the values 100 to 117; the expectations below read viewWidth from the first (100) and
  // scenes from the last (100 + 17 = 117).
  for (int i = 0; i < 18; ++i) out.writeInt32(100 + i);
  out.writeUInt32(0x00DA0000);
  out.writeString(".bmp");
  for (int i = 0; i < 256; ++i) out.writeInt32(1);
  out.flush();
  bytes += storedBlock(0, 5, smallTree());

  std::optional<ProjectContent> v1 = readProjectBytes(bytes);
  ASSERT_TRUE(v1);
  EXPECT_EQ(v1->settingsVersion, 1);
  EXPECT_EQ(v1->settings->name, "old");
  EXPECT_EQ(v1->settings->viewWidth, 100);
  EXPECT_EQ(v1->settings->scenes, 117);
  // Once the settings are saved as version 2, the new fields read back with the values checked
  // below, and the creation wizard bit is set on top of the stored bits.
  const std::string saved = projectBytes(*v1->settings, *v1->nodes);
  std::optional<ProjectContent> v2 = readProjectBytes(saved);
  ASSERT_TRUE(v2);
  EXPECT_EQ(v2->settingsVersion, 2);
  EXPECT_EQ(v2->settings->pictureExtension, ".ymg");
  EXPECT_EQ(v2->settings->historySlots, 8);
  EXPECT_EQ(v2->settings->optionBits, 0x00DA0000u | kOptionCreationWizard);
  EXPECT_EQ(projectBytes(*v2->settings, *v2->nodes), saved);
  // Everything after the settings is the node block as it was.
  EXPECT_EQ(saved.substr(saved.size() - storedBlock(0, 5, smallTree()).size()),
            storedBlock(0, 5, smallTree()));
}

// Tries every proper prefix of a valid file. Below four bytes the magic cannot match, so the
// result is nullopt; from four bytes on, any shortfall must throw ProjectFormatException and must
// never return a project.
TEST(ProjectFile, AFileCutAnywhereIsRefused) {
  SampleProject sample;
  const std::string whole = projectBytes(sample.settings, sample.nodes);
  for (size_t length = 0; length < whole.size(); ++length) {
    const std::string_view cut = std::string_view(whole).substr(0, length);
    if (length < 4) {
      EXPECT_FALSE(readProjectBytes(cut)) << length;  // not even the magic
      continue;
    }
    EXPECT_THROW(readProjectBytes(cut), ProjectFormatException) << "cut at " << length;
  }
  EXPECT_TRUE(readProjectBytes(whole));
}

// Separates bytes that are not a project (empty, too short, or the wrong magic give nullopt) from
// a project that is broken (the magic alone with nothing after it throws).
TEST(ProjectFile, OtherBytesAreNoProject) {
  EXPECT_FALSE(readProjectBytes(""));
  EXPECT_FALSE(readProjectBytes("2JP"));
  EXPECT_FALSE(readProjectBytes("RPJ2 and more bytes"));
  EXPECT_THROW(readProjectBytes("2JPR"), ProjectFormatException);
}

// Limits the size a file may grow to while the object lives; a write beyond fails with EFBIG
// instead of a signal.
class FileSizeLimit {
public:
  // Ignores SIGXFSZ before lowering the soft limit, so going over it fails the write instead of
  // ending the test; only rlim_cur changes, and the hard limit stays as it was.
  explicit FileSizeLimit(rlim_t bytes) {
    previousHandler_ = signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Undoes the constructor's steps in reverse order: the limit first, then the handler.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    signal(SIGXFSZ, previousHandler_);
  }

private:
  rlimit previous_{};
  sighandler_t previousHandler_;
};

// Saves once, then grows the tree so the second write crosses a limit set 100 bytes above the
// first file; with Cancel scripted for the retry box, the save must throw and leave the first file
// byte for byte, with no temporary file beside it.
TEST(ProjectFile, AFailedSaveKeepsTheOldFile) {
  TempDir dir;
  SampleProject sample;
  const FCString path = stored(dir.file("game.rpj"));
  ScriptedPrompter prompter;
  writeProjectFile(path, sample.settings, sample.nodes, prompter);
  const std::string before = TempDir::read(dir.file("game.rpj"));

  // A bigger tree that cannot be written whole: the retry box is cancelled.
  for (int i = 0; i < 200; ++i) sample.chart.prologue->createCommandChild(0, 0, 13, FCString("1"));
  prompter.script({kAnswerCancel});
  {
    // The inner scope lifts the limit again before the reads that follow.
    FileSizeLimit limit(before.size() + 100);
    EXPECT_THROW(writeProjectFile(path, sample.settings, sample.nodes, prompter),
                 CannotWriteException);
  }
  // Exactly one box was shown, the retry box that was cancelled.
  ASSERT_EQ(prompter.asked().size(), 1u);
  EXPECT_EQ(TempDir::read(dir.file("game.rpj")), before);
  EXPECT_EQ(filesIn(dir.path()), 1u);

  // A folder that does not exist: the open box says so, and nothing is created anywhere.
  prompter.script({kAnswerCancel});
  // A folder that does not exist makes the open fail; Cancel on its box ends the save with
  // CannotOpenException.
  EXPECT_THROW(writeProjectFile(stored(dir.file("missing/game.rpj")), sample.settings, sample.nodes,
                                prompter),
               CannotOpenException);
  ASSERT_EQ(prompter.asked().size(), 2u);
  EXPECT_EQ(prompter.asked()[1].title, "FCFile - open");
  EXPECT_EQ(filesIn(dir.path()), 1u);
}

// For a short name and the longest name a file may have, the project path is a symlink to a file
// with mode 0604 under real/; a save must write through the link, keep the link and the mode, and
// leave no temporary file.
TEST(ProjectFile, ASaveKeepsTheLinkTheModeAndAnyValidName) {
  TempDir dir;
  SampleProject sample;
  ScriptedPrompter prompter;
  // 251 + 4 = 255 bytes.
  const std::string longName = std::string(251, 'g') + ".rpj";  // NAME_MAX, 255 bytes
  for (const std::string& name : {std::string("game.rpj"), longName}) {
    SCOPED_TRACE(name.size());
    const std::string real = dir.write("real/" + name, "old");
    ::chmod(real.c_str(), 0604);
    std::filesystem::create_symlink(real, dir.file(name));
    writeProjectFile(stored(dir.file(name)), sample.settings, sample.nodes, prompter,
                     FileDurability::Scratch);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file(name)));
    EXPECT_EQ(TempDir::read(real), projectBytes(sample.settings, sample.nodes));
    EXPECT_EQ(std::filesystem::status(real).permissions(), std::filesystem::perms(0604));
  }
  // The two entries are the two target files, one for each name.
  EXPECT_EQ(filesIn(dir.path() / "real"), 2u);  // no temporary file left
  EXPECT_TRUE(prompter.asked().empty());
}

// Dumps a hand-built file with default settings. It checks the banner, the header of the node
// block and that stored ids are printed raw, then the message for a foreign file, chunked output
// through the callback, and a truncated file.
TEST(ProjectFile, DumpShowsTheStoredRecords) {
  TempDir dir;
  std::string bytes = "2JPR";
  {
    LoomerProject settings;
    RecordWriter out(bytes);
    settings.writeSettings(out);
    out.flush();
  }
  std::vector<StoredNode> nodes = smallTree();
  // The -1 is printed as its unsigned 32-bit value, 4294967295.
  nodes[2].subList = {4, -1};  // stored ids are shown as they are
  bytes += storedBlock(0, 5, nodes);
  const std::string file = dir.write("p.rpj", bytes);
  ScriptedPrompter prompter;
  LoomerProject settings;
  FCString out;
  // Returns the settings version, 2, and fills settings from the file; the default settings
  // written above read back with viewWidth 800.
  EXPECT_EQ(dumpProjectFile(stored(file), prompter, settings, out), 2);
  const std::string text = out.str();
  const std::string dash =
      "\n-----------------------------------------------------------------------";
  // "\n UxModeManager" is 15 bytes, so the text begins with a rule, that line, and another rule.
  EXPECT_EQ(text.substr(0, 2 * dash.size() + 15), dash + "\n UxModeManager" + dash);
  EXPECT_NE(
      text.find(
          "\nidRoot : 0 (0x00000000)\nidCounter : 5 (0x00000005)\ndata size : 5 (0x00000005)\n\n  node id: 0 "),
      std::string::npos);
  EXPECT_NE(text.find("\n   parent: 2 (0x00000002)"), std::string::npos);
  EXPECT_NE(text.find("\n  subList: 4, 4294967295"), std::string::npos);
  EXPECT_EQ(settings.viewWidth, 800);

  const std::string other = dir.write("other.rpj", "not a project");
  out.clear();
  // A file without the magic gives nullopt, and out holds the message followed by the file's path.
  EXPECT_EQ(dumpProjectFile(stored(other), prompter, settings, out), std::nullopt);
  EXPECT_EQ(out.str(), cp932("プロジェクトファイルではありません。\n") + stored(other).str());

  // Handed out in chunks (every record here: the chunk size is reached at once when the text
  // already holds a megabyte), the pieces and the rest make the same text.
  out = FCString(std::string(kDumpChunkBytes, 'x'));
  std::string pieces;
  int flushes = 0;
  EXPECT_EQ(dumpProjectFile(stored(file), prompter, settings, out,
                            [&](FCString& chunk, int32_t version) {
                              EXPECT_EQ(version, 2);
                              pieces += chunk.str();
                              ++flushes;
                            }),
            2);
  EXPECT_EQ(flushes, 1);  // the first record's chunk; the rest stays in out
  // The joined pieces and remainder start with the kDumpChunkBytes of filler; cutting that off
  // must leave exactly the unchunked dump.
  EXPECT_EQ((pieces + out.str()).substr(kDumpChunkBytes), text);

  // A file that breaks off keeps what was dumped before the break.
  const std::string cut = dir.write("cut.rpj", bytes.substr(0, bytes.size() - 3));
  out.clear();
  EXPECT_THROW(dumpProjectFile(stored(cut), prompter, settings, out), ProjectFormatException);
  // Node 3's record comes before the cut, so its line is in out even though the call threw.
  EXPECT_NE(out.str().find("\n  node id: 3 "), std::string::npos);
}

}  // namespace

}  // namespace yumetsu
