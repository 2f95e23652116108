// The definition files of "project\settings\": defaults of missing files, the read quirks of
// each file, the picture line, and saving what was read.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/diagnostic.h"
#include "registry/definition_lines.h"
#include "registry/release_lists.h"
#include "registry/tests/registry_fixture.h"
#include "registry/ux_picture_entry.h"
#include "registry/ux_resource_registry.h"

namespace yumetsu {

namespace {

TEST(DefinitionLines, LineEndsBlanksAndComments) {
  const std::string text = cp932("a\r\n\r\n\n  b\r\tc\n;skip\n　d\n \t \n");
  std::vector<std::string> taken;
  std::vector<int> numbers;
  for (const DefinitionLine& line : definitionLines(text, LeadingBlanks::HalfWidth, true)) {
    taken.emplace_back(line.text);
    numbers.push_back(line.number);
  }
  EXPECT_EQ(taken, (std::vector<std::string>{"a", "b", "c", cp932("　d")}));
  EXPECT_EQ(numbers, (std::vector<int>{1, 4, 5, 7}));

  taken.clear();
  // WithFullWidth also strips the full-width blank, and false keeps the comment line.
  for (const DefinitionLine& line : definitionLines(text, LeadingBlanks::WithFullWidth, false))
    taken.emplace_back(line.text);
  EXPECT_EQ(taken, (std::vector<std::string>{"a", "b", "c", ";skip", "d"}));
}

// Strict keeps empty fields and stops at the field limit, either dropping the rest or, with true,
// leaving it in the last field. Loose skips runs of separators, including leading and trailing
// ones, and keeps the rest verbatim.
TEST(DefinitionLines, StrictAndLooseSplits) {
  using Fields = std::vector<std::string_view>;
  EXPECT_EQ(splitFields("a,,b,c", ',', 3, SplitRule::Strict, false), (Fields{"a", "", "b"}));
  EXPECT_EQ(splitFields("a,,b,c", ',', 3, SplitRule::Strict, true), (Fields{"a", "", "b,c"}));
  EXPECT_EQ(splitFields("a,", ',', 3, SplitRule::Strict, false), (Fields{"a", ""}));
  EXPECT_EQ(splitFields("\t\ta\t\tb\tc\t\td", '\t', 3, SplitRule::Loose, true),
            (Fields{"a", "b", "c\t\td"}));
  EXPECT_EQ(splitFields("a\t", '\t', 4, SplitRule::Loose, true), (Fields{"a"}));
}

// One file's text and what the registry holds after loading it.
struct ReadQuirk {
  const char* what;
  const char* file;
  const char* utf8Text;
  std::function<void(const UxResourceRegistry&)> check;
};

// Each quirk writes only its own file, so the other tables load as they would with no file.
TEST(DefinitionFiles, ReadQuirks) {
  const ReadQuirk quirks[] = {
      {"two tabs between id and flags, a profile with tabs", "def.characters.txt",
       "3\t\t1\tアリス\tよく\t笑う\n",
       [](const UxResourceRegistry& r) {
         // The two tabs between id and flags act as one separator. The profile keeps its inner tab
         // as the rest of the line.
         const UxCharacter* alice = r.characters.findById(3);
         ASSERT_NE(alice, nullptr);
         EXPECT_EQ(alice->flags, 1);
         EXPECT_EQ(alice->name, sj("アリス"));
         EXPECT_EQ(alice->profile, sj("よく\t笑う"));
       }},
      {"full-width blanks before a character line, comments", "def.characters.txt",
       ";0\t0\tX\n　 4\t0\tボブ\t\n",
       [](const UxResourceRegistry& r) {
         // Only ボブ is present: the comment line is skipped, and a size of 1 shows that no system
         // characters are added when the file is read.
         EXPECT_EQ(r.characters.size(), 1u);
         ASSERT_NE(r.characters.findById(4), nullptr);
       }},
      {"a repeated name with another id is dropped; the same id replaces", "def.characters.txt",
       "3\t0\tアリス\tA\n4\t0\tアリス\tB\n3\t1\tアリス\tC\n",
       [](const UxResourceRegistry& r) {
         // The id-4 line loses to the name already under id 3, and the third line replaces id 3's
         // entry.
         EXPECT_EQ(r.characters.size(), 1u);
         EXPECT_EQ(r.characters.findById(3)->profile, FCString("C"));
       }},
      {"a picture name is cut at a comma", "def.cg.txt",
       "#data\n1,305,4294967295,0,0,640,480,24,0,0,0,0,a,b.png\n",
       [](const UxResourceRegistry& r) {
         // 4294967295 reads back as a linkId of -1, and the name stops at the comma, leaving "a".
         ASSERT_NE(r.pictures.findPicture(305), nullptr);
         EXPECT_EQ(r.pictures.findPicture(305)->name, FCString("a"));
         EXPECT_EQ(r.pictures.findPicture(305)->linkId, -1);
       }},
      {"picture lines before a section line; ids outside 300..9699 skipped; a keyword name "
       "takes the rest",
       "def.cg.txt",
       "0,300,1,0,0,8,8,24,0,0,0,first.png\n1,299,0,0,0,1,1,1,0,0,0,0,low\n"
       "1,9700,0,0,0,1,1,1,0,0,0,0,high\n#keyword\n7,雨,夜\n300,大\n#data\n"
       "1,301,0,0,0,1,1,1,0,0,1.3,1.7,second.png\n",
       [](const UxResourceRegistry& r) {
         // The first line is read as data although no #data line precedes it: a version-0 line
         // with its name in the twelfth field. Ids 299 and 9700 are skipped.
         EXPECT_EQ(r.pictures.pictures().size(), 2u);
         EXPECT_EQ(r.pictures.findPicture(300)->name, FCString("first.png"));
         EXPECT_TRUE(r.pictures.findPicture(300)->keywords.empty());
         EXPECT_EQ(r.pictures.findPicture(301)->keywords, (std::set<uint32_t>{7}));
         // A keyword line takes everything after its first comma as the name; keyword 300 is not
         // kept.
         EXPECT_EQ(r.pictures.keywordName(7), sj("雨,夜"));
         EXPECT_FALSE(r.pictures.keywordName(300).has_value());
       }},
      {"a set count beyond the ids present takes only those present", "def.cg.txt",
       "1,305,0,0,0,1,1,1,0,0,2147483647.3.5,9.1,n\n",
       [](const UxResourceRegistry& r) {
         // Each set field is a count followed by ids. A count of 2147483647 takes just the two ids
         // present, and "9.1" gives {1}.
         EXPECT_EQ(r.pictures.findPicture(305)->characters, (std::set<uint32_t>{3, 5}));
         EXPECT_EQ(r.pictures.findPicture(305)->keywords, (std::set<uint32_t>{1}));
       }},
      {"sound descriptions: the first line of an id wins, text with tabs", "def.se.txt",
       "12\tdoor\tslam\n12\tlater\n　5\tbell\n",
       [](const UxResourceRegistry& r) {
         // Unlike parameters, the first line of an id wins here. The full-width blank before 5 is
         // skipped.
         EXPECT_EQ(r.soundEffects.description(12), FCString("door\tslam"));
         EXPECT_EQ(r.soundEffects.description(5), FCString("bell"));
       }},
      {"parameters: 3 taken, 40 ignored, a later line replaces, no comment lines", "def.params.txt",
       "3\tx\n40\ty\n3\tz\n;5\tc\n",
       [](const UxResourceRegistry& r) {
         // The ";5" line is not taken as a comment; it ends up as the description of id 0. Id 40
         // is left out.
         EXPECT_EQ(r.parameters.description(3), FCString("z"));
         EXPECT_EQ(r.parameters.description(0), FCString("c"));
         EXPECT_FALSE(r.parameters.description(40).has_value());
       }},
      {"transitions: leading tabs skipped, the description ends at a tab", "def.transition.txt",
       "\t\t5\t\tfade\tslow\n5\tsecond\n",
       [](const UxResourceRegistry& r) {
         // The description stops at the tab after "fade", and the second line for id 5 does not
         // replace it.
         EXPECT_EQ(r.transitions.description(5), FCString("fade"));
       }},
  };
  // A fresh folder and registry for each quirk keep the cases apart.
  for (const ReadQuirk& quirk : quirks) {
    SCOPED_TRACE(quirk.what);
    ProjectFolder project;
    project.writeSettings(quirk.file, cp932(quirk.utf8Text));
    UxResourceRegistry registry;
    registry.load(project.folder());
    quirk.check(registry);
  }
}

// Loading a folder with no settings files reports no issues and writes default files only for
// characters and pictures.
TEST(DefinitionFiles, MissingFilesGiveTheExactDefaultFiles) {
  ProjectFolder project;
  UxResourceRegistry registry;
  EXPECT_TRUE(registry.load(project.folder()).empty());
  EXPECT_EQ(project.readSettings("def.characters.txt"),
            cp932("0\t0\t予約A\t\n1\t0\t記述\t\n2\t0\t予約B\t\n"));
  EXPECT_EQ(project.readSettings("def.cg.txt"),
            cp932("#keyword\n0,イベント\n1,立ち\n2,背景\n3,その他\n#data\n"));
  for (const char* unwritten :
       {"def.se.txt", "def.music.txt", "def.params.txt", "def.transition.txt"})
    EXPECT_FALSE(std::filesystem::exists(project.settings(unwritten))) << unwritten;
  // Without its file, the parameter table is absent and the transition table is empty.
  EXPECT_FALSE(registry.parameters.present());
  EXPECT_TRUE(registry.transitions.entries().empty());

  // Saving writes every table that has a path; the absent parameter table stays unwritten.
  registry.save();
  // The sound effect table has a path but no entries, so it is written as an empty file.
  EXPECT_EQ(project.readSettings("def.se.txt"), "");
  EXPECT_FALSE(std::filesystem::exists(project.settings("def.params.txt")));

  ProjectFolder readOnly;
  UxResourceRegistry quiet;
  // With writeDefaults false, the three default characters exist in memory but no file is written.
  quiet.load(readOnly.folder(), {.writeDefaults = false});
  EXPECT_EQ(quiet.characters.size(), 3u);
  EXPECT_FALSE(std::filesystem::exists(readOnly.settings("def.characters.txt")));
}

// The expected line holds, in order: version 1, id 305, a linkId of -1 written as 4294967295, two
// zero fields, 640, 480, 32, imageFlags 2, and flags 0xC0000007 written as 3221225479. Then come
// each set as its count followed by its ids, and the name's bytes as they are.
TEST(DefinitionFiles, PictureLineRoundTrips) {
  UxPictureEntry entry;
  entry.id = 305;
  entry.linkId = -1;
  entry.width = 640;
  entry.height = 480;
  entry.bitsPerPixel = 32;
  entry.imageFlags = UxPictureEntry::kImageAlpha;
  entry.flags = 0xC0000007u;
  entry.characters = {3, 5};
  entry.keywords = {14, 200};
  entry.name = sj("C:\\絵\\表紙.png");
  const FCString line = pictureLine(entry);
  EXPECT_EQ(
      line,
      FCString(std::string_view("1,305,4294967295,0,0,640,480,32,2,3221225479,2.3.5,2.14.200," +
                                cp932("C:\\絵\\表紙.png"))));
  const UxPictureEntry back = readPictureLine(line.view());
  EXPECT_EQ(back.linkId, -1);
  EXPECT_EQ(back.flags, entry.flags);
  EXPECT_EQ(back.characters, entry.characters);
  EXPECT_EQ(back.keywords, entry.keywords);
  EXPECT_EQ(back.name, entry.name);
  // Writing what was read gives the same line back.
  EXPECT_EQ(pictureLine(back), line);

  // Format version 0: twelve fields, the name in the twelfth, no keyword set.
  const UxPictureEntry old = readPictureLine("0,310,7,0,0,1,2,8,0,65536,1.4,old.bmp");
  EXPECT_EQ(old.linkId, 7);
  // "1.4" is a count of one followed by id 4.
  EXPECT_EQ(old.characters, (std::set<uint32_t>{4}));
  EXPECT_TRUE(old.keywords.empty());
  EXPECT_EQ(old.name, FCString("old.bmp"));
}

// After saving, CRLF becomes LF, the doubled tab is gone, rows, keywords and pictures are in id
// order, and the def.mask.txt line appears in def.transition.txt. Loading and saving that output
// again must change nothing.
TEST(DefinitionFiles, SaveLoadSaveIsIdentical) {
  ProjectFolder project;
  project.writeSettings("def.characters.txt",
                        cp932("0\t0\t予約A\t\r\n1\t0\t記述\t\r\n2\t0\t予約B\t\r\n"
                              "7\t\t4294967295\t表示（ひょうじ）\t一行目\\n二行目\n"));
  project.writeSettings("def.cg.txt",
                        cp932("#keyword\n5,夜\n0,イベント\n#data\n"
                              "1,9699,4294967295,0,0,1,1,24,0,2147483648,0,1.200,z.png\n"
                              "1,300,12,-3,4,10,20,8,2,65537,2.3.4,2.0.5,a.png\n"));
  project.writeSettings("def.se.txt", "9\tz\n-4\tneg\n1\ta\n");
  project.writeSettings("def.music.txt", "3\tm\n");
  project.writeSettings("def.params.txt", "31\tlast\n0\tfirst\n");
  project.writeSettings("def.transition.txt", "10\tten\n2\ttwo\n");
  project.writeSettings("def.mask.txt", "300\tmask\n");

  const char* files[] = {"def.characters.txt", "def.cg.txt",     "def.se.txt",
                         "def.music.txt",      "def.params.txt", "def.transition.txt"};
  UxResourceRegistry first;
  first.load(project.folder());
  first.save();
  std::vector<std::string> saved;
  for (const char* file : files) saved.push_back(project.readSettings(file));
  EXPECT_EQ(saved[0], cp932("0\t0\t予約A\t\n1\t0\t記述\t\n2\t0\t予約B\t\n"
                            "7\t4294967295\t表示（ひょうじ）\t一行目\\n二行目\n"));
  EXPECT_EQ(saved[1], cp932("#keyword\n0,イベント\n5,夜\n#data\n"
                            "1,300,12,-3,4,10,20,8,2,65537,2.3.4,2.0.5,a.png\n"
                            "1,9699,4294967295,0,0,1,1,24,0,2147483648,0,1.200,z.png\n"));
  // -4 comes before 1 and 9, so the ids are ordered as signed numbers.
  EXPECT_EQ(saved[2], "-4\tneg\n1\ta\n9\tz\n");
  // The mask file's 300 line follows the transition ids in the transition file.
  EXPECT_EQ(saved[5], "2\ttwo\n10\tten\n300\tmask\n");

  UxResourceRegistry second;
  second.load(project.folder());
  second.save();
  for (size_t i = 0; i < std::size(files); ++i)
    EXPECT_EQ(project.readSettings(files[i]), saved[i]) << files[i];
}

// Exactly ids 0 to 31 are written, each empty when it has no description; id 40 is dropped.
TEST(DefinitionFiles, ParametersAlwaysWriteThirtyTwoLines) {
  ProjectFolder project;
  project.writeSettings("def.params.txt", "3\tthree\n40\tforty\n");
  UxResourceRegistry registry;
  registry.load(project.folder());
  registry.save();
  std::string expected;
  for (int i = 0; i < 32; ++i)
    expected += std::to_string(i) + "\t" + (i == 3 ? "three" : "") + "\n";
  EXPECT_EQ(project.readSettings("def.params.txt"), expected);
}

TEST(DefinitionFiles, AMaskLineReplacesATransitionLineAndOnlyTransitionsAreWritten) {
  ProjectFolder project;
  project.writeSettings("def.transition.txt", "5\tfrom transition\n6\tsix\n");
  project.writeSettings("def.mask.txt", "5\tfrom mask\n5\tsecond mask line\n");
  UxResourceRegistry registry;
  registry.load(project.folder());
  EXPECT_EQ(registry.transitions.description(5), FCString("from mask"));
  registry.save();
  EXPECT_EQ(project.readSettings("def.transition.txt"), "5\tfrom mask\n6\tsix\n");
  EXPECT_EQ(project.readSettings("def.mask.txt"), "5\tfrom mask\n5\tsecond mask line\n");

  const auto combo = registry.transitions.comboItems(6u);
  ASSERT_EQ(combo.items.size(), 2u);
  // Combo items take the form id.description in id order, and selected is the index of id 6.
  EXPECT_EQ(combo.items[0], FCString("5.from mask"));
  EXPECT_EQ(combo.selected, 1u);
}

TEST(DefinitionFiles, FirstFreeTransitionId) {
  UxTransitionTable table;
  // An empty table's first free id is 300.
  EXPECT_EQ(table.firstFreeId(), 300u);
  for (uint32_t id = 300; id <= 340; ++id) table.set(id, FCString("x"));
  table.set(342, FCString("x"));
  // 300, 316 and 332 are taken, 348 is free: the first free id after 332 is 341.
  EXPECT_EQ(table.firstFreeId(), 341u);
}

TEST(DefinitionFiles, SoundFoldersAreScanned) {
  ProjectFolder project;
  for (const char* file : {"game/res/s/m/m7.ogg", "game/res/s/m/m07.ogg", "game/res/s/m/m100.ogg",
                           "game/res/s/m/m9.wav", "game/res/s/e/012.wav", "game/res/s/e/1000.wav",
                           "game/res/s/e/x.wav"})
    project.dir.write(file, "");
  std::filesystem::create_directories(project.dir.path() / "game/res/s/m/m08.ogg");
  UxResourceRegistry registry;
  registry.load(project.folder());
  std::vector<int32_t> music, effects;
  for (int32_t id = 0; id < registry.music.size(); ++id)
    if (registry.music.hasFile(id)) music.push_back(id);
  for (int32_t id = 0; id < registry.soundEffects.size(); ++id)
    if (registry.soundEffects.hasFile(id)) effects.push_back(id);
  // m7.ogg and m07.ogg both give id 7, while m9.wav and the m08.ogg folder give nothing. m100.ogg
  // and 1000.wav add no id below the tables' sizes.
  EXPECT_EQ(music, (std::vector<int32_t>{7}));
  // "x.wav" has no number: it names no id.
  EXPECT_EQ(effects, (std::vector<int32_t>{12}));
}

TEST(DefinitionFiles, CharacterIdsOutsideTheTableAreReported) {
  ProjectFolder project;
  project.writeSettings("def.characters.txt",
                        cp932("3\t0\tA\t\n300\t0\tB\t\n-1\t0\tC\t\n4\t0\tA\t\n"));
  UxResourceRegistry registry;
  const DefinitionIssues issues = registry.load(project.folder());
  ASSERT_EQ(issues.size(), 3u);
  EXPECT_EQ(issues[0].line, 2);
  EXPECT_EQ(
      issues[0].text,
      sj("キャラクターID 300 は使用できる範囲（0～252）の外にあるため読み込みませんでした。（2行目）"));
  EXPECT_EQ(issues[1].line, 3);
  EXPECT_EQ(issues[2].line, 4);
  EXPECT_EQ(registry.characters.size(), 1u);
}

TEST(DefinitionFiles, AFailedSaveThrows) {
  ProjectFolder project;
  UxResourceRegistry registry;
  registry.load(project.folder());
  // A file stands where the folder should be: neither it nor the file can be made.
  project.dir.write("blocked", "");
  registry.characters.setPath(
      FCString(std::string_view(project.dir.file("blocked/def.characters.txt"))));
  // The failure surfaces as a CannotWriteException thrown from save.
  EXPECT_THROW(registry.characters.save(), CannotWriteException);
}

TEST(ReleaseLists, EntriesAreMadeAbsoluteOrPassedOn) {
  ProjectFolder project;
  project.writeSettings("common.files.txt",
                        "doc\\manual.txt\r\n  @x\n;comment\nC:\\a.txt\n..\\..\\secret\n");
  project.writeSettings("theme.files.txt", "\tfont\\a.ttf\n");
  FCString list("before\n");
  const ReleaseListRead read = readReleaseLists(project.folder(), list);
  const std::string folder = project.folder().str();
  EXPECT_EQ(read.entries, 4);
  EXPECT_EQ(list.str(), "before\n" + folder + "game\\doc\\manual.txt\n@x\nC:\\a.txt\n" + folder +
                            "game\\font\\a.ttf\n");
  ASSERT_EQ(read.issues.size(), 1u);
  EXPECT_EQ(read.issues[0].line, 5);

  ProjectFolder empty;
  FCString none;
  // With neither list present nothing is read, and the list stays empty.
  EXPECT_EQ(readReleaseLists(empty.folder(), none).entries, 0);
  EXPECT_TRUE(none.empty());
}

}  // namespace

}  // namespace yumetsu
