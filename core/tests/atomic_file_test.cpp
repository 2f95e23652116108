// The one writer that replaces files: links followed and kept, permissions kept, leftovers of
// killed saves removed (and nothing else), temporary names short whatever the final name.

#include "core/atomic_file.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/testing/temp_dir.h"

namespace yumetsu {

namespace {

namespace fs = std::filesystem;

// Names in a folder, sorted.
std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  // Sorting makes comparisons of folder listings independent of the order the directory iterator
  // returns entries in.
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

mode_t modeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
  // file-type bits, so a value compares directly with 0640.
  return st.st_mode & 07777;
}

TEST(AtomicFile, ASaveThroughLinksReplacesTheFileTheyLeadToAndKeepsThem) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> links;  // made in order: name → text
    const char* saved;                                       // the path saved to
    const char* holder;                                      // the file that holds the new bytes
  };
  const Case cases[] = {
      {"a plain file", {}, "real/game.rpj", "real/game.rpj"},
      {"a relative link", {{"game.rpj", "real/game.rpj"}}, "game.rpj", "real/game.rpj"},
      {"a link into a link's folder",
       {{"real/near.rpj", "game.rpj"}, {"game.rpj", "real/near.rpj"}},
       "game.rpj",
       "real/game.rpj"},
      {"a dangling link", {{"game.rpj", "real/new.rpj"}}, "game.rpj", "real/new.rpj"},
  };
  // Each case gets its own TempDir, so the links and files of one case cannot affect the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.write("real/game.rpj", "old content");
    ::chmod(dir.file("real/game.rpj").c_str(), 0640);
    // A relative link text is resolved from the link's own folder. In the third case,
    // real/near.rpj → game.rpj therefore means real/game.rpj, and saving to game.rpj follows two
    // hops: game.rpj → real/near.rpj → real/game.rpj.
    for (const auto& [name, text] : c.links) fs::create_symlink(text, dir.file(name));
    // This snapshot is taken before the save, so any temporary file left behind in real/ shows up
    // as a difference.
    const auto before = namesIn(dir.path() / "real");

    ASSERT_TRUE(replaceFileAtomically(dir.file(c.saved), "new"));
    EXPECT_EQ(TempDir::read(dir.file(c.holder)), "new");
    EXPECT_EQ(TempDir::read(dir.file(c.saved)), "new");
    for (const auto& [name, text] : c.links) {
      ASSERT_TRUE(fs::is_symlink(dir.file(name))) << name << " stays a link";
      EXPECT_EQ(fs::read_symlink(dir.file(name)), text);
    }
    // These checks run only where the new bytes land in the pre-existing file. In the
    // dangling-link case real/new.rpj is created by the save, so the folder listing grows and the
    // mode is not the 0640 set above.
    if (std::string(c.holder) == "real/game.rpj") {
      EXPECT_EQ(modeOf(dir.file(c.holder)), 0640u);
      EXPECT_EQ(namesIn(dir.path() / "real"), before) << "no temporary file is left";
    }
  }

  // Replace (a copy's choice) puts the file in the link's place and leaves the target alone.
  TempDir dir;
  dir.write("target", "kept");
  fs::create_symlink(dir.file("target"), dir.file("link"));
  // Designated initializers must follow the declaration order of the options struct, so finalLink
  // comes before mode.
  ASSERT_TRUE(replaceFileAtomically(dir.file("link"), "new",
                                    {.finalLink = FinalLink::Replace, .mode = std::nullopt}));
  EXPECT_FALSE(fs::is_symlink(dir.file("link")));
  EXPECT_EQ(TempDir::read(dir.file("link")), "new");
  EXPECT_EQ(TempDir::read(dir.file("target")), "kept");

  // A loop of links is refused and changes nothing.
  fs::create_symlink("loop2", dir.file("loop1"));
  fs::create_symlink("loop1", dir.file("loop2"));
  // errno is reset first, so ELOOP can only come from the call below.
  errno = 0;
  EXPECT_FALSE(replaceFileAtomically(dir.file("loop1"), "new"));
  EXPECT_EQ(errno, ELOOP);
  // The listing shows that nothing was created or removed: no temporary file was left beside the
  // loop.
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"link", "loop1", "loop2", "target"}));
}

TEST(AtomicFile, PermissionsAreTheReplacedFilesOrTheGivenOnes) {
  // The modes include a read-only one (0444) and one with setuid (04711). Each must come back
  // exactly after the replacement.
  for (const mode_t mode : {0600u, 0640u, 0755u, 0444u, 04711u}) {
    TempDir dir;
    const std::string path = dir.write("f", "old");
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    ASSERT_TRUE(replaceFileAtomically(path, "new")) << std::oct << mode;
    EXPECT_EQ(modeOf(path), mode);
    EXPECT_EQ(TempDir::read(path), "new");
  }
  TempDir dir;
  // With umask 022, a newly created file gets 0666 & ~022 = 0644. The old mask is restored at the
  // end of the test.
  const mode_t umaskWas = ::umask(022);
  ASSERT_TRUE(replaceFileAtomically(dir.file("new"), "x"));
  EXPECT_EQ(modeOf(dir.file("new")), 0644u) << "a new file gets what the umask allows";
  // An explicit mode wins over the 0644 that the existing file now has.
  ASSERT_TRUE(replaceFileAtomically(dir.file("new"), "y", {.mode = 0600}));
  EXPECT_EQ(modeOf(dir.file("new")), 0600u);
  ::umask(umaskWas);
}

TEST(AtomicFile, AStreamedContentAppearsOnlyOnCommit) {
  TempDir dir;
  const std::string path = dir.write("game.rpj", "old");
  {
    AtomicFileWriter writer(path);
    ASSERT_TRUE(writer.open());
    // The temporary file is created beside the target, in the same folder.
    EXPECT_EQ(fs::path(writer.temporaryPath()).parent_path(), dir.path());
    // This writes 100 chunks of 10000 bytes, cycling through 'a'..'z', for 1000000 bytes in all.
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(writer.write(std::string(10000, 'a' + i % 26)));
    // Halfway through, the target still holds its old bytes; only the temporary file grows.
    EXPECT_EQ(TempDir::read(path), "old");
    EXPECT_EQ(fs::file_size(writer.temporaryPath()), 1000000u);
    ASSERT_TRUE(writer.commit());
    EXPECT_FALSE(fs::exists(writer.temporaryPath()));
  }
  EXPECT_EQ(fs::file_size(path), 1000000u);
  {
    // This writer is destroyed without a commit. The checks after the block show the target
    // unchanged and no temporary file left.
    AtomicFileWriter abandoned(path);
    ASSERT_TRUE(abandoned.open());
    ASSERT_TRUE(abandoned.write("half"));
  }
  EXPECT_EQ(fs::file_size(path), 1000000u);
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"game.rpj"});

  // A rename that fails (a folder stands in the way) removes the temporary file.
  fs::create_directory(dir.file("taken"));
  // The target path is a folder, so open and write succeed and only the final rename at commit
  // fails.
  AtomicFileWriter blocked(dir.file("taken"));
  ASSERT_TRUE(blocked.open());
  ASSERT_TRUE(blocked.write("x"));
  EXPECT_FALSE(blocked.commit());
  EXPECT_FALSE(fs::exists(blocked.temporaryPath()));
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"game.rpj", "taken"}));
}

TEST(AtomicFile, AFlushedContentStillAppearsOnlyOnCommit) {
  TempDir dir;
  const std::string path = dir.write("scene.rld", "old");
  // With this durability setting, the caller flushes the folder itself; the test does so with
  // flushFolder after the commit.
  AtomicWriteOptions folderLater;
  folderLater.durability = FileDurability::FolderFlushedByCaller;
  {
    AtomicFileWriter abandoned(path, folderLater);
    ASSERT_TRUE(abandoned.open());
    ASSERT_TRUE(abandoned.write("new"));
    // Even after a flush, the abandoned bytes never reach the target.
    ASSERT_TRUE(abandoned.flush());
  }
  EXPECT_EQ(TempDir::read(path), "old");
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"scene.rld"});

  // Bytes written after a flush are flushed again by the commit, not lost.
  AtomicFileWriter writer(path, folderLater);
  ASSERT_TRUE(writer.open());
  ASSERT_TRUE(writer.write("ne"));
  ASSERT_TRUE(writer.flush());
  ASSERT_TRUE(writer.write("w"));
  // The commit must flush the "w" written after the earlier flush, giving "ne" + "w" = "new".
  ASSERT_TRUE(writer.commit());
  EXPECT_EQ(TempDir::read(path), "new");
  EXPECT_TRUE(flushFolder(dir.path().string()));
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"scene.rld"});
}

TEST(AtomicFile, TemporaryNamesStayShortWhateverTheFinalName) {
  TempDir dir;
  // 255 is the longest name common file systems allow, so a temporary name made by extending the
  // final name could not fit. The checks require the ".~" prefix and at most 15 characters for
  // every length.
  for (const size_t length : {1u, 100u, 243u, 255u}) {
    const std::string name(length, 'n');
    AtomicFileWriter writer(dir.file(name));
    ASSERT_TRUE(writer.open()) << length;
    const std::string temporary = fs::path(writer.temporaryPath()).filename();
    EXPECT_EQ(temporary.substr(0, 2), ".~");
    EXPECT_LE(temporary.size(), 15u);
    ASSERT_TRUE(writer.write(name));
    ASSERT_TRUE(writer.commit()) << length;
    EXPECT_EQ(TempDir::read(dir.file(name)), name);
  }
}

// A child process that starts saves of path (size bytes each), then is killed before it
// commits; the temporaries it leaves.
std::vector<std::string> leftoversOfAKilledSave(const std::string& path, int saves, size_t size) {
  // The child sends each temporary path back to the parent through the pipe, one per line.
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    std::vector<AtomicFileWriter*> writers;  // never destroyed: the process dies mid-save
    for (int i = 0; i < saves; ++i) {
      writers.push_back(new AtomicFileWriter(path));
      // Exiting with 1 on a failed open or write, rather than dying by SIGKILL, makes the parent's
      // signal check fail.
      if (!writers.back()->open() || !writers.back()->write(std::string(size, 'x'))) ::_exit(1);
      const std::string line = writers.back()->temporaryPath() + "\n";
      if (::write(pipeEnds[1], line.data(), line.size()) < 0) ::_exit(1);
    }
    ::kill(::getpid(), SIGKILL);
    ::_exit(2);
  }
  ::close(pipeEnds[1]);
  std::string text;
  char buffer[4096];
  // This reads until end of file. End of file comes only because the parent has already closed its
  // own write end, and the killed child's copy closes with the process.
  for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // This confirms that the child died by SIGKILL rather than reaching either _exit.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  std::vector<std::string> paths;
  // The text is split at each newline; a trailing piece without a newline is not returned.
  for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
    paths.push_back(text.substr(at, end - at));
  return paths;
}

TEST(AtomicFile, TheNextSaveRemovesLeftoversOfAKilledSaveAndNothingElse) {
  TempDir dir;
  const std::string path = dir.write("game.rpj", "old");
  // Names of other forms, or of another file's temporaries, are never touched.
  const std::vector<std::string> others = {"game.rpj.~4194304-1", ".~game.rpj.0", "x.~1a2b3c4d.0",
                                           ".~1a2b3c4d.0"};
  for (const std::string& name : others) dir.write(name, "other");
  AtomicFileWriter otherFile(dir.file("other.rpj"));
  ASSERT_TRUE(otherFile.open());  // a live writer of another file in the same folder

  // Two killed saves of 1 << 20 = 1048576 bytes each leave two sizeable temporary files.
  const std::vector<std::string> leftovers = leftoversOfAKilledSave(path, 2, 1 << 20);
  ASSERT_EQ(leftovers.size(), 2u);
  for (const std::string& leftover : leftovers) ASSERT_TRUE(fs::exists(leftover));

  // A live writer of the same file: it clears the leftovers, and its own file survives the
  // saves that run meanwhile.
  AtomicFileWriter slow(path);
  ASSERT_TRUE(slow.open());
  // Each leftover is gone unless the new writer's temporary file happens to have the same name.
  // The size check below shows that such a file is freshly created.
  for (const std::string& leftover : leftovers)
    EXPECT_TRUE(!fs::exists(leftover) || leftover == slow.temporaryPath()) << leftover;
  EXPECT_EQ(fs::file_size(slow.temporaryPath()), 0u) << "a new file, not the leftover";
  ASSERT_TRUE(slow.write("slow"));
  // A quick save finishes while slow is still open, and slow's temporary file must survive it.
  ASSERT_TRUE(replaceFileAtomically(path, "quick"));
  EXPECT_EQ(TempDir::read(path), "quick");
  EXPECT_EQ(TempDir::read(slow.temporaryPath()), "slow");
  // The later commit wins, so the target ends with slow's bytes.
  ASSERT_TRUE(slow.commit());
  EXPECT_EQ(TempDir::read(path), "slow");

  std::vector<std::string> expected = others;
  expected.push_back("game.rpj");
  // otherFile is still open and uncommitted, so its temporary file must remain in the listing.
  expected.push_back(fs::path(otherFile.temporaryPath()).filename());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(namesIn(dir.path()), expected);
  for (const std::string& name : others) EXPECT_EQ(TempDir::read(dir.file(name)), "other");
}

}  // namespace

}  // namespace yumetsu
