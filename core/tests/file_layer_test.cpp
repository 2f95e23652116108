// The file layer: system errors, the converter, FCFile with its retry boxes and sharing, the
// file tests and folder enumeration.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "core/diagnostic.h"
#include "core/encoding.h"
#include "core/fc_file.h"
#include "core/fc_file_enumeration.h"
#include "core/file_failure_text.h"
#include "core/file_tests.h"
#include "core/system_error.h"
#include "core/testing/acting_prompter.h"
#include "core/testing/scripted_prompter.h"
#include "core/testing/temp_dir.h"
#include "file_texts.h"

namespace yumetsu {

namespace {

// Keeps a native path's bytes as they are, so tests can hand UTF-8 paths straight to the file
// layer.
FCString stored(const std::string& native) { return FCString(std::string_view(native)); }

// Sets both access and modification time; AT_SYMLINK_NOFOLLOW changes a link itself rather than
// its target, and the ASSERT ends only this helper on failure.
void setWriteTime(const std::string& path, time_t seconds) {
  struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// --- system errors and the converter -------------------------------------------------------

TEST(SystemError, ErrnoTable) {
  // Several errno values may share one code, as EACCES and EISDIR do, and an errno with no entry
  // comes back as kErrnoFallbackBase or-ed with the errno itself.
  const std::pair<int, int> cases[] = {
      {0, 0},
      {ENOENT, kErrorFileNotFound},
      {ENOTDIR, kErrorPathNotFound},
      {EACCES, kErrorAccessDenied},
      {EISDIR, kErrorAccessDenied},
      {EWOULDBLOCK, kErrorSharingViolation},
      {ENOSPC, kErrorDiskFull},
      {ENOTEMPTY, kErrorDirNotEmpty},
      {EEXIST, kErrorFileExists},
      {EIO, kErrorGenFailure},
      {EILSEQ, kErrorNoUnicodeTranslation},
      {ECHILD, kErrnoFallbackBase | ECHILD},  // unknown: marked, errno kept
  };
  for (const auto& [err, code] : cases) EXPECT_EQ(systemErrorFromErrno(err), code) << err;
}

// ENOENT alone cannot tell which part is missing, so systemErrorForPath looks at the path: a
// missing last part is a missing file, while a missing folder or a file standing where a folder
// should be is a missing path.
TEST(SystemError, MissingFileOrMissingFolder) {
  TempDir dir;
  EXPECT_EQ(systemErrorForPath(ENOENT, dir.file("missing.txt")), kErrorFileNotFound);
  EXPECT_EQ(systemErrorForPath(ENOENT, dir.file("no/missing.txt")), kErrorPathNotFound);
  std::string file = dir.write("file", "x");
  EXPECT_EQ(systemErrorForPath(ENOENT, file + "/missing.txt"), kErrorPathNotFound);
}

TEST(Encoding, RoundTripsAndReportsBadBytes) {
  // "表示\ソ" in CP932: 95 5C 8E A6 5C 83 5C (two trail bytes are 0x5C).
  const std::string cp932 = "\x95\x5c\x8e\xa6\\\x83\x5c";
  const std::string utf8 = "\xe8\xa1\xa8\xe7\xa4\xba\\\xe3\x82\xbd";
  // Each converter returns a TextConversion that tests true on success and holds the converted
  // text.
  TextConversion toUtf8 = cp932ToUtf8(cp932);
  ASSERT_TRUE(toUtf8);
  EXPECT_EQ(toUtf8.text, utf8);
  TextConversion back = utf8ToCp932(utf8);
  ASSERT_TRUE(back);
  EXPECT_EQ(back.text, cp932);

  struct Bad {
    bool fromCp932;
    std::string input;
    size_t offset;
  };
  const Bad bad[] = {
      {true,
       "ab\x80"
       "c",
       2},                              // 0x80 is no CP932 character
      {true, "ab\x95", 2},              // a lead byte without its trail
      {false, "a\xf0\x9f\x98\x80", 1},  // an emoji has no CP932 form
      {false, "ab\xe3\x82", 2},         // truncated UTF-8
      {false, "\xff", 0},
  };
  // On failure the text is empty and errorOffset is the index of the first input byte that could
  // not be converted, such as 2 for ab followed by a lone lead byte.
  for (const Bad& b : bad) {
    TextConversion result = b.fromCp932 ? cp932ToUtf8(b.input) : utf8ToCp932(b.input);
    EXPECT_FALSE(result) << b.input;
    EXPECT_EQ(result.errorOffset, b.offset) << b.input;
    EXPECT_TRUE(result.text.empty());
  }
}

// --- FCFile -----------------------------------------------------------------------------

TEST(FCFileOpen, QuietFailuresReturnTheCodeAndShowNothing) {
  TempDir dir;
  ScriptedPrompter prompter;  // any box would throw
  FCFile file(prompter);
  dir.write("exists.txt", "x");
  std::filesystem::create_directory(dir.file("folder"));
  struct Case {
    std::string path;
    FileCreation creation;
    int code;
  };
  const Case cases[] = {
      {dir.file("missing.txt"), FileCreation::OpenExisting, kErrorFileNotFound},
      {dir.file("no/missing.txt"), FileCreation::OpenExisting, kErrorPathNotFound},
      {dir.file("no/new.txt"), FileCreation::CreateAlways, kErrorPathNotFound},
      {dir.file("exists.txt"), FileCreation::CreateNew, kErrorFileExists},
      {dir.file("folder"), FileCreation::OpenExisting, kErrorAccessDenied},
      {dir.file("bad\x80name"), FileCreation::CreateAlways, kErrorInvalidName},
      {"C:\\game\\a.txt", FileCreation::OpenExisting, kErrorInvalidName},
  };
  for (const Case& c : cases) {
    // The last argument makes failures quiet: open returns the error code, leaves the file closed
    // and shows no box.
    EXPECT_EQ(file.open(stored(c.path), c.creation, kFileRead, kShareRead, 0, true), c.code)
        << c.path;
    EXPECT_FALSE(file.isOpen());
  }
  EXPECT_TRUE(prompter.asked().empty());
  // A failed CreateAlways under a missing folder must not make that folder.
  EXPECT_FALSE(std::filesystem::exists(dir.file("no")));
}

TEST(FCFileOpen, RetryBoxRetriesUntilTheFileAppears) {
  TempDir dir;
  const std::string path = dir.file("later.txt");
  // Every box is answered with Retry, and while answering the second one the file is written, so
  // open fails twice, succeeds on the third try and two boxes are recorded.
  ActingPrompter prompter([&](int index, const PromptRecord&) {
    if (index == 1) dir.write("later.txt", "hello");
    return kAnswerRetry;
  });
  FCFile file(prompter);
  EXPECT_EQ(file.open(stored(path), FileCreation::OpenExisting), 0);
  ASSERT_EQ(prompter.asked().size(), 2u);
  const PromptRecord& box = prompter.asked()[0];
  EXPECT_EQ(box.title, "FCFile - open");
  EXPECT_EQ(box.text, path + file_texts::kOpenFileNotFound);
  EXPECT_EQ(box.buttons, PromptButtons::RetryCancel);
  char buffer[8] = {};
  EXPECT_EQ(file.read(buffer, sizeof buffer), 5u);  // a short read is no failure
  EXPECT_EQ(std::string(buffer), "hello");
  EXPECT_EQ(file.path().str(), path);
}

TEST(FCFileOpen, CancelThrowsWithThePath) {
  TempDir dir;
  // Cancel on the retry box throws CannotOpenException, whose context names the step and whose
  // message is the path.
  ScriptedPrompter prompter{kAnswerCancel};
  FCFile file(prompter);
  const std::string path = dir.file("none/x.txt");
  try {
    file.open(stored(path), FileCreation::OpenExisting);
    FAIL() << "no exception";
  } catch (const CannotOpenException& e) {
    EXPECT_EQ(e.context().str(), "cannot open");
    EXPECT_EQ(e.message().str(), path);
  }
  ASSERT_EQ(prompter.asked().size(), 1u);
  EXPECT_EQ(prompter.asked()[0].text, path + file_texts::kOpenPathNotFound);
}

TEST(FCFileOpen, UnknownErrorShowsItsCode) {
  TempDir dir;
  ScriptedPrompter prompter{kAnswerCancel};
  FCFile file(prompter);
  dir.write("exists.txt", "x");
  // Without the quiet flag, a code with no worded text shows the generic text followed by a
  // number.
  EXPECT_THROW(file.open(stored(dir.file("exists.txt")), FileCreation::CreateNew),
               CannotOpenException);
  ASSERT_EQ(prompter.asked().size(), 1u);
  EXPECT_EQ(prompter.asked()[0].text, dir.file("exists.txt") + file_texts::kOpenUnknown + "80");
}

TEST(FCFileIo, WritesReadsAndMeasures) {
  TempDir dir;
  FCFile file;
  const std::string path = dir.file("data.bin");
  ASSERT_EQ(file.open(stored(path), FileCreation::CreateAlways, kFileRead | kFileWrite, kShareNone),
            0);
  // size and remaining count bytes; reading 16 at place 4 of 10 returns the 6 that are left.
  EXPECT_EQ(file.write("0123456789", 10), 10u);
  EXPECT_EQ(file.size(), 10);
  file.seek(4);
  EXPECT_EQ(file.position(), 4);
  EXPECT_EQ(file.remaining(), 6);
  char buffer[16] = {};
  EXPECT_EQ(file.read(buffer, 16), 6u);
  EXPECT_EQ(std::string(buffer), "456789");
  EXPECT_TRUE(file.flush());

  // CreateAlways empties an existing file.
  file.close();
  EXPECT_TRUE(file.path().empty());
  ASSERT_EQ(file.open(stored(path), FileCreation::CreateAlways, kFileWrite, kShareNone), 0);
  EXPECT_EQ(file.size(), 0);
  file.close();

  // A closed file ignores reads and writes.
  EXPECT_EQ(file.write("x", 1), 0u);
  EXPECT_EQ(file.read(buffer, 1), 0u);
  // A closed file reports its size as -1.
  EXPECT_EQ(file.size(), -1);
}

TEST(FCFileIo, FailingReadOrWriteShowsItsBoxAndCancelThrows) {
  TempDir dir;
  const std::string path = dir.write("data.txt", "abc");
  // Access denied on read and on write give their own titles and texts; each Cancel throws and the
  // file keeps its bytes.
  ScriptedPrompter prompter{kAnswerCancel, kAnswerCancel};
  FCFile file(prompter);

  // Reading a handle opened for writing only, and writing one opened for reading only.
  ASSERT_EQ(file.open(stored(path), FileCreation::OpenExisting, kFileWrite, kShareNone), 0);
  char buffer[4];
  EXPECT_THROW(file.read(buffer, 3), CannotReadException);
  ASSERT_EQ(file.open(stored(path), FileCreation::OpenExisting, kFileRead, kShareRead), 0);
  try {
    file.write("x", 1);
    FAIL() << "no exception";
  } catch (const CannotWriteException& e) {
    EXPECT_EQ(e.message().str(), path);
  }
  ASSERT_EQ(prompter.asked().size(), 2u);
  EXPECT_EQ(prompter.asked()[0].title, "FCFile - read");
  EXPECT_EQ(prompter.asked()[0].text, path + file_texts::kReadAccessDenied);
  EXPECT_EQ(prompter.asked()[1].title, "FCFile - write");
  EXPECT_EQ(prompter.asked()[1].text, path + file_texts::kWriteAccessDenied);
  EXPECT_EQ(TempDir::read(path), "abc");
}

// The failures a user can act on read as words, not numbers, whatever the step.
TEST(FileFailureText, ActionableFailuresAreWordedForEveryStep) {
  // These four codes give the same text whether the step is Open, Read or Write, and
  // describeFileFailure appends that text to the path.
  const std::pair<int, const char*> cases[] = {
      {kErrorWriteProtect, file_texts::kWriteProtect},
      {kErrorDiskFull, file_texts::kDiskFull},
      {kErrorFilenameTooLong, file_texts::kNameTooLong},
      {kErrorInvalidName, file_texts::kInvalidName},
  };
  for (const auto& [code, text] : cases) {
    for (FileStep step : {FileStep::Open, FileStep::Read, FileStep::Write})
      EXPECT_STREQ(fileFailureText(step, code), text) << code;
    EXPECT_EQ(describeFileFailure(stored("/g/a.rld"), code).str(), std::string("/g/a.rld") + text);
  }
  EXPECT_EQ(describeFileFailure(stored("/g/a.rld"), kErrorFileNotFound).str(),
            std::string("/g/a.rld") + file_texts::kOpenFileNotFound);
  EXPECT_EQ(describeFileFailure(stored("/g/a.rld"), kErrorFileExists).str(),
            std::string("/g/a.rld") + file_texts::kOpenUnknown + "80");
}

// A real full disk and a real over-long name reach the boxes with their reasons.
TEST(FileFailureText, FullDiskAndLongNameReachTheBoxes) {
  // /dev/full accepts the open but its writes fail for lack of space, and a 300-byte name is
  // longer than the usual 255-byte limit for one part of a path.
  ScriptedPrompter prompter{kAnswerCancel, kAnswerCancel};
  FCFile file(prompter);
  ASSERT_EQ(file.open(stored("/dev/full"), FileCreation::OpenExisting, kFileWrite, kShareNone), 0);
  EXPECT_THROW(file.write("x", 1), CannotWriteException);
  TempDir dir;
  const std::string longName = dir.file(std::string(300, 'n'));
  EXPECT_THROW(file.open(stored(longName), FileCreation::CreateAlways, kFileWrite, kShareNone),
               CannotOpenException);
  ASSERT_EQ(prompter.asked().size(), 2u);
  EXPECT_EQ(prompter.asked()[0].text, std::string("/dev/full") + file_texts::kDiskFull);
  EXPECT_EQ(prompter.asked()[1].text, longName + file_texts::kNameTooLong);
}

TEST(FCFileSharing, LocksFollowAccessAndSharing) {
  TempDir dir;
  const std::string path = dir.write("shared.txt", "keep");
  struct Case {
    uint32_t firstAccess, firstShare, secondAccess, secondShare;
    int expected;
  };
  // A second open is refused unless the first's share mode allows the second's access and the
  // second's share mode allows the first's access: write and share read against read and share
  // read fails on the second rule.
  const Case cases[] = {
      {kFileRead, kShareNone, kFileRead, kShareRead | kShareWrite, kErrorSharingViolation},
      {kFileRead, kShareRead, kFileRead, kShareRead, 0},
      {kFileRead, kShareRead, kFileWrite, kShareRead, kErrorSharingViolation},
      {kFileWrite, kShareRead, kFileRead, kShareRead, kErrorSharingViolation},
      {kFileWrite, kShareRead | kShareWrite, kFileWrite, kShareRead | kShareWrite, 0},
  };
  for (const Case& c : cases) {
    FCFile first, second;
    ASSERT_EQ(first.open(stored(path), FileCreation::OpenExisting, c.firstAccess, c.firstShare), 0);
    EXPECT_EQ(second.open(stored(path), FileCreation::OpenExisting, c.secondAccess, c.secondShare,
                          0, true),
              c.expected)
        << c.firstAccess << "/" << c.firstShare << " then " << c.secondAccess << "/"
        << c.secondShare;
  }
  // A file held exclusively is not emptied by a refused CreateAlways.
  FCFile holder, other;
  ASSERT_EQ(holder.open(stored(path), FileCreation::OpenExisting, kFileRead, kShareNone), 0);
  EXPECT_EQ(other.open(stored(path), FileCreation::CreateAlways, kFileWrite, kShareNone, 0, true),
            kErrorSharingViolation);
  EXPECT_EQ(TempDir::read(path), "keep");
}

// true asks for UTC fields and no flag for local ones, checked against localtime_r for the same
// seconds so the test holds in any time zone.
TEST(FCFileTime, LastWriteInUtcAndLocal) {
  TempDir dir;
  const std::string path = dir.write("t.txt", "x");
  setWriteTime(path, 1733043903);  // 2024-12-01 09:05:03 UTC
  FCFile file;
  ASSERT_EQ(file.open(stored(path), FileCreation::OpenExisting), 0);
  FileTimeFields utc;
  ASSERT_TRUE(file.fileTime(FileTimeKind::LastWrite, utc, true));
  EXPECT_EQ(utc.year, 2024);
  EXPECT_EQ(utc.month, 12);
  EXPECT_EQ(utc.day, 1);
  EXPECT_EQ(utc.hour, 9);
  EXPECT_EQ(utc.minute, 5);
  EXPECT_EQ(utc.second, 3);
  FileTimeFields local;
  ASSERT_TRUE(file.fileTime(FileTimeKind::LastWrite, local));
  time_t seconds = 1733043903;
  struct tm tm {};
  localtime_r(&seconds, &tm);
  EXPECT_EQ(local.hour, tm.tm_hour);
  EXPECT_EQ(local.day, tm.tm_mday);
}

// --- file tests ---------------------------------------------------------------------------

TEST(FileTests, AttributesFromStatus) {
  TempDir dir;
  const std::string file = dir.write("plain.txt", "x");
  const std::string readOnly = dir.write("ro.txt", "x");
  ::chmod(readOnly.c_str(), 0444);
  const std::string hidden = dir.write(".hidden", "x");
  std::filesystem::create_directory(dir.file("folder"));
  std::filesystem::create_symlink(file, dir.file("link"));
  std::filesystem::create_symlink(dir.file("nowhere"), dir.file("dangling"));
  std::filesystem::create_symlink(readOnly, dir.file("rolink"));
  // A link reports its target's bits with 0x400 added, a dangling link 0x400 alone, and a missing
  // path -1.
  const std::pair<std::string, int32_t> cases[] = {
      {file, 0x20},
      {readOnly, 0x21},
      {hidden, 0x22},
      {dir.file("folder"), 0x10},
      {dir.file("link"), 0x420},
      {dir.file("dangling"), 0x400},
      {dir.file("missing"), -1},
  };
  for (const auto& [path, bits] : cases)
    EXPECT_EQ(file_tests::attributes(stored(path)), bits) << path;

  uint32_t bits = 0;
  EXPECT_TRUE(file_tests::exists(stored(readOnly), &bits));
  EXPECT_EQ(bits, 0x21u);
  EXPECT_FALSE(file_tests::exists(stored(dir.file("missing"))));
  // hasAttribute is true when any one of the given bits is set, so read-only alone is enough here.
  EXPECT_TRUE(file_tests::hasAttribute(stored(readOnly), kAttributeReadOnly | kAttributeHidden));
  EXPECT_FALSE(file_tests::hasAttribute(stored(file), kAttributeReadOnly));
  // The link itself is never read-only, whatever its target is.
  EXPECT_EQ(file_tests::entryAttributes(stored(dir.file("rolink"))), 0x400);

  // Clearing read-only gives the owner write permission; a link's target is left alone.
  EXPECT_TRUE(file_tests::clearAttribute(stored(dir.file("rolink")), kAttributeReadOnly));
  // Clearing through the link left its target read-only.
  EXPECT_TRUE(file_tests::hasAttribute(stored(readOnly), kAttributeReadOnly));
  EXPECT_TRUE(file_tests::clearAttribute(stored(readOnly), kAttributeReadOnly));
  EXPECT_EQ(file_tests::attributes(stored(readOnly)), 0x20);
  struct stat st {};
  ASSERT_EQ(::stat(readOnly.c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IWUSR);
}

TEST(FileTests, StateTellsHowAFileIsHeld) {
  TempDir dir;
  const std::string path = dir.write("held.txt", "x");
  const FCString file = stored(path);
  // The value for a file changes while a handle holds it and differs by share mode; once each
  // handle closes at the end of its block the value returns to that of the unheld file.
  EXPECT_EQ(file_tests::state(stored(dir.file("missing"))), 0);
  EXPECT_EQ(file_tests::state(stored(dir.path().string())),
            static_cast<int32_t>(0x80000000u | 0x10));
  EXPECT_EQ(file_tests::state(file), static_cast<int32_t>(0x80000000u | 0x20));
  {
    FCFile reader;
    ASSERT_EQ(reader.open(file, FileCreation::OpenExisting, kFileRead, kShareRead), 0);
    EXPECT_EQ(file_tests::state(file), static_cast<int32_t>(0x84000000u | 0x20));
  }
  {
    FCFile exclusive;
    ASSERT_EQ(exclusive.open(file, FileCreation::OpenExisting, kFileRead, kShareNone), 0);
    EXPECT_EQ(file_tests::state(file), static_cast<int32_t>(0x88000000u | 0x20));
  }
  EXPECT_EQ(file_tests::state(file), static_cast<int32_t>(0x80000000u | 0x20));
}

TEST(FileTests, IsNewerComparesLastWriteTimes) {
  TempDir dir;
  const std::string a = dir.write("a", "x"), b = dir.write("b", "x");
  setWriteTime(a, 2000000000);
  setWriteTime(b, 1000000000);
  // Equal times are not newer, and a missing second file makes the answer false.
  EXPECT_TRUE(file_tests::isNewer(stored(a), stored(b)));
  EXPECT_FALSE(file_tests::isNewer(stored(b), stored(a)));
  EXPECT_FALSE(file_tests::isNewer(stored(a), stored(a)));
  EXPECT_FALSE(file_tests::isNewer(stored(a), stored(dir.file("missing"))));
}

TEST(FileTests, CreateFoldersMakesOnlyTheMissingOnes) {
  TempDir dir;
  std::filesystem::create_directories(dir.file("one/two/three"));
  const std::string marker = dir.write("one/two/three/keep.txt", "k");
  // Backslashes count as separators and a trailing one is allowed; folders that already exist are
  // passed over, so the file inside three stays.
  const FCString path = stored(dir.path().string() + "\\one\\two\\three\\four\\five\\");
  EXPECT_TRUE(file_tests::createFolders(path));
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("one/two/three/four/five")));
  EXPECT_EQ(TempDir::read(marker), "k");
  EXPECT_TRUE(file_tests::createFolders(path));  // nothing missing: still success

  // A file in the way stops the walk: nothing is made beyond it.
  dir.write("blocker", "x");
  EXPECT_FALSE(file_tests::createFolders(stored(dir.file("blocker") + "\\a\\b")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("blocker/a")));
  // A drive-letter path fails.
  EXPECT_FALSE(file_tests::createFolders(FCString("C:\\a")));
}

TEST(FileTests, SizeOfWalksTheTreeButNoLinks) {
  TempDir dir;
  TempDir outside;
  outside.write("big.bin", std::string(1000, 'x'));
  dir.write("tree/a.bin", "12345");
  dir.write("tree/sub/b.bin", "123");
  std::filesystem::create_symlink(outside.path(), dir.file("tree/out"));
  std::filesystem::create_symlink(outside.file("big.bin"), dir.file("tree/sub/big"));
  const std::string root = dir.file("tree");
  std::vector<std::string> calls;
  // sizeOf adds file sizes without following links, 5 + 3 = 8; the callback gets phase 1 on
  // entering and 2 on leaving each folder, and 3 and 4 around each file, with backslash paths.
  int64_t size = file_tests::sizeOf(stored(root), [&](int phase, const FCString& path) {
    calls.push_back(std::to_string(phase) + " " + path.str().substr(root.size()));
  });
  EXPECT_EQ(size, 8);
  const std::vector<std::string> expected = {
      "1 ",      "3 \\a.bin", "4 \\a.bin", "1 \\sub", "3 \\sub\\b.bin", "4 \\sub\\b.bin",
      "2 \\sub", "2 ",
  };
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(file_tests::sizeOf(stored(dir.file("tree/a.bin"))), 5);
  // A missing path has size 0.
  EXPECT_EQ(file_tests::sizeOf(stored(dir.file("missing"))), 0);
}

// --- enumeration --------------------------------------------------------------------------

TEST(Wildcard, MatchesLikeWindows) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // Case is ignored, full-width letters included; *.* also matches a name without a dot, and ?
  // takes exactly one character.
  const Case cases[] = {
      {"*.*", "noextension", true},
      {"*", ".hidden", true},
      {"*.txt", "A.TXT", true},
      {"*.txt", "a.txt.bak", false},
      {"s?.rld", "s1.rld", true},
      {"s?.rld", "s10.rld", false},
      {"a*.*", "abc", true},
      {"*b*c*", "aXbYc", true},
      {"*b*c*", "aXcYb", false},
      {"\xe8\xa1\xa8*", "\xe8\xa1\xa8\xe7\xa4\xba.txt", true},  // "表*" matches "表示.txt"
      {"\xef\xbc\xa1.txt", "\xef\xbd\x81.TXT", true},           // full-width Ａ and ａ
      {"a*a*a*a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(matchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

TEST(FCFileEnumerationTest, ListsMatchingEntriesInOrder) {
  TempDir dir;
  dir.write("b.txt", "");
  dir.write("A.TXT", "");
  dir.write("c.rld", "");
  std::filesystem::create_directory(dir.file("sub.txt"));
  dir.write("\xe8\xa1\xa8.txt", "");      // "表.txt": listed by its CP932 name
  dir.write("\xf0\x9f\x98\x80.txt", "");  // no CP932 form: not listed
  dir.write("back\\slash.txt", "");       // would split in two: not listed
  FCFileEnumeration entries;
  // Entries come in ascending order, folders included, with names converted to CP932; a name with
  // no CP932 form or holding a backslash is left out.
  ASSERT_TRUE(entries.setPattern(stored(dir.path().string() + "\\*.txt")));
  std::vector<std::string> names;
  std::vector<bool> folders;
  while (entries.next()) {
    names.push_back(entries.name().str());
    folders.push_back(entries.isFolder());
    EXPECT_EQ(entries.fullPath().str(), dir.path().string() + "\\" + entries.name().str());
  }
  const std::vector<std::string> expected = {"A.TXT", "b.txt", "sub.txt", "\x95\x5c.txt"};
  EXPECT_EQ(names, expected);
  EXPECT_EQ(folders, (std::vector<bool>{false, false, true, false}));
  EXPECT_FALSE(entries.next());
  // After the last entry next returns false and name is empty.
  EXPECT_TRUE(entries.name().empty());

  // A pattern in a missing folder fails, and next then finds nothing.
  EXPECT_FALSE(entries.setPattern(stored(dir.file("missing") + "\\*.*")));
  EXPECT_FALSE(entries.next());
}

}  // namespace

}  // namespace yumetsu
