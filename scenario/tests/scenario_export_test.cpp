// Scenario export: the files written and refused, the entry files, line numbers in both
// directions, and the moments scenes are written (leaving a chart, validity, test runs).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/diagnostic.h"
#include "core/native_path.h"
#include "core/testing/scripted_prompter.h"
#include "core/testing/temp_dir.h"
#include "scenario/scenario_export.h"
#include "scenario/tests/rld_fixture.h"

namespace yumetsu {

namespace {

// Each fixture owns a temporary project folder, a project and a scripted prompter. exporter()
// builds a new ScenarioExport over the same nodes and folder on every call. Some tests keep one
// exporter in a variable instead.
struct ExportFixture {
  TempDir dir;
  RldProject p;
  ScriptedPrompter prompter;
  // The project folder as an FCString with a trailing separator. The exporter writes under
  // game\rld of it.
  FCString folder = *fromNativeFolder(dir.path().string() + "/");

  ScenarioExport exporter() { return ScenarioExport(p.nodes, folder, p.context(), prompter); }
  // Native path of game/rld/<name>.rld in the temporary folder, with the name given in UTF-8.
  std::string file(std::string_view utf8Name) const {
    return dir.file("game/rld/" + std::string(utf8Name) + ".rld");
  }
  // Reads one written file and parses it. Bytes the reader refuses fail the test and yield an
  // empty RldFile, so later checks fail on counts rather than crash.
  RldFile read(std::string_view utf8Name) const {
    const std::string bytes = TempDir::read(file(utf8Name));
    RldReadResult result = readRldBytes(bytes);
    EXPECT_TRUE(result.file.has_value()) << utf8Name << ": " << result.error;
    return result.file.value_or(RldFile{});
  }
};

// A straight chart of waits with the ids given.
std::vector<UxChartNode*> straightChart(RldProject& p, UxChartNode* scene,
                                        std::vector<int32_t> ids) {
  // Each wait is attached after the previous node, starting at the scene's start. They are
  // returned in chain order, without the start node.
  std::vector<UxChartNode*> nodes;
  UxChartNode* at = RldProject::startOf(*scene);
  for (int32_t id : ids) nodes.push_back(at = p.then(at, 13, "", id));
  return nodes;
}

TEST(ScenarioExport, WritesTheSceneFileUnderGameRld) {
  ExportFixture f;
  UxChartNode* scene = f.p.scene("序章");
  straightChart(f.p, scene, {1, 2});
  const ExportResult result = f.exporter().exportScene(*scene, false);
  EXPECT_EQ(result.status, ExportStatus::Written);
  // 3 = the leading block + two waits, as both the result and the file say.
  EXPECT_EQ(result.recordCount, 3u);
  const RldFile file = f.read("序章");
  ASSERT_EQ(file.records.size(), 3u);
  EXPECT_EQ(file.records[2].integers, std::vector<int32_t>{2});
  EXPECT_TRUE(f.prompter.asked().empty());
  // The path is built with backslashes under the project folder, with the caption as the file
  // name.
  EXPECT_EQ(*ScenarioExport::sceneFilePath(f.folder, *scene),
            FCString(f.folder).append(sjis("game\\rld\\序章.rld")));
  // The start node is no scene, so it has no file path.
  EXPECT_FALSE(ScenarioExport::sceneFilePath(f.folder, *RldProject::startOf(*scene)));
}

TEST(ScenarioExport, LoopingChartIsRefusedAndItsOldFileKept) {
  ExportFixture f;
  UxChartNode* scene = f.p.scene("序章");
  std::vector<UxChartNode*> nodes = straightChart(f.p, scene, {1, 2, 3});
  // The first export, with the second argument true, writes the file whose bytes must survive the
  // refused exports below.
  ASSERT_EQ(f.exporter().exportScene(*scene, true).status, ExportStatus::Written);
  const std::string old = TempDir::read(f.file("序章"));

  // Connecting the last wait back to the first closes a loop. nodes[0] is the node reported for
  // it.
  nodes[2]->connect(nodes[0]);
  f.prompter.acceptInformation(true);
  // With true, the loop is reported without a prompt. The node is still marked with both warning
  // flags and a note.
  const ExportResult quiet = f.exporter().exportScene(*scene, true);
  EXPECT_EQ(quiet.status, ExportStatus::Looped);
  EXPECT_EQ(quiet.loopNode, nodes[0]);
  EXPECT_TRUE(f.prompter.asked().empty());
  EXPECT_TRUE(nodes[0]->flags & kFlagWarning);
  EXPECT_TRUE(nodes[0]->flags & kFlagAutoClearWarning);
  EXPECT_EQ(nodes[0]->noteText(), sjisText("ノードの接続がループしています"));

  nodes[0]->caption = sjisText("待ち");
  // With false, the prompt appears once and shows the caption set just above between the color
  // markers.
  EXPECT_EQ(f.exporter().exportScene(*scene, false).status, ExportStatus::Looped);
  ASSERT_EQ(f.prompter.asked().size(), 1u);
  EXPECT_EQ(
      f.prompter.asked()[0].text,
      sjis(
          "循環しているノードがみつかりました。\n⊆0xFF0000⊇待ち\n⊆-1⊇無限ループになる可能性があります。"));
  // The refused exports leave the old file byte for byte.
  EXPECT_EQ(TempDir::read(f.file("序章")), old);
  // While the chart loops, lineIndex gives kChartLoops even for a node outside the loop's start.
  EXPECT_EQ(f.exporter().lineIndex(*scene, *nodes[1]), ScenarioExport::kChartLoops);
}

TEST(ScenarioExport, ALoopingChartWarnsOfNothingItsFileWouldHold) {
  ExportFixture f;
  UxChartNode* scene = f.p.scene("序章");
  // A view preparation whose layout file does not exist, placed before the loop.
  UxChartNode* view =
      f.p.then(RldProject::startOf(*scene), 203, "0,1,res\\v\\missing.rnf", -1, 0, 1);
  UxChartNode* first = f.p.then(view, 13, "", 1);
  UxChartNode* second = f.p.then(first, 13, "", 2);
  second->connect(first);
  f.prompter.acceptInformation(true);
  ScenarioExport exporter = f.exporter();
  // The loop is found before anything is encoded, so the missing layout file raises no warning of
  // its own.
  EXPECT_EQ(exporter.exportScene(*scene, false).status, ExportStatus::Looped);
  std::vector<ExportStatus> many;
  UxChartNode* const scenes[] = {scene};
  exporter.exportScenes(
      scenes, [&](UxChartNode&, const ExportResult& result) { many.push_back(result.status); });
  // exportScenes reports the same Looped status and does not ask again; the count of prompts stays
  // at one.
  EXPECT_EQ(many, std::vector<ExportStatus>{ExportStatus::Looped});
  ASSERT_EQ(f.prompter.asked().size(), 1u);  // the loop, said once by the export not quiet
  EXPECT_EQ(f.prompter.asked()[0].text.find(sjis("選択用VIEW")), std::string::npos);

  second->unlink(kLinkOutgoing);
  // Once the loop is broken, the export goes ahead and the missing layout gives the second prompt.
  // The file holds the block and two waits, with the view left out.
  EXPECT_EQ(exporter.exportScene(*scene, false).status, ExportStatus::Written);
  ASSERT_EQ(f.prompter.asked().size(), 2u);
  EXPECT_EQ(f.prompter.asked()[1].title, sjis("ゆめつぐRLDの出力エラー"));
  EXPECT_EQ(f.read("序章").records.size(), 3u);
}

TEST(ScenarioExport, CaptionThatIsNoFileNameIsRefusedByName) {
  ExportFixture f;
  f.prompter.acceptInformation(true);
  // A slash, "..", a colon, a backslash, a tab and an empty caption are each refused as a file
  // name.
  for (const char* caption : {"a/b", "..", "x:y", "a\\b", "tab\there", ""}) {
    SCOPED_TRACE(caption);
    UxChartNode* scene = f.p.scene(caption);
    straightChart(f.p, scene, {1});
    EXPECT_EQ(f.exporter().exportScene(*scene, false).status, ExportStatus::BadName);
  }
  // One prompt per refused scene, naming its caption.
  EXPECT_EQ(f.prompter.asked().size(), 6u);
  EXPECT_NE(f.prompter.asked()[0].text.find("a/b"), std::string::npos);
  // Refused names create no game\rld folder at all.
  EXPECT_FALSE(std::filesystem::exists(f.dir.path() / "game" / "rld"));
  // "表" ends in the byte of "\" but is one character: a valid name.
  UxChartNode* table = f.p.scene("表");
  straightChart(f.p, table, {1});
  // The check goes by characters, so a double-byte character whose second byte equals "\" is
  // accepted.
  EXPECT_EQ(f.exporter().exportScene(*table, false).status, ExportStatus::Written);
  EXPECT_TRUE(std::filesystem::exists(f.file("表")));
}

TEST(ScenarioExport, AnOldFileSpelledInAnotherCaseIsReplacedInPlace) {
  ExportFixture f;
  // An old file whose name differs from the caption only by case.
  f.dir.write("game/rld/Scene.rld", "old");
  UxChartNode* scene = f.p.scene("scene");
  straightChart(f.p, scene, {1});
  const ExportResult result = f.exporter().exportScene(*scene, true);
  EXPECT_EQ(result.status, ExportStatus::Written);
  // The result names the old spelling, and the file there now holds the new 306 bytes. No second
  // file with the caption's own spelling appears.
  EXPECT_EQ(result.path, FCString(f.folder).append("game\\rld\\Scene.rld"));
  EXPECT_EQ(std::filesystem::file_size(f.dir.file("game/rld/Scene.rld")), 306u);
  EXPECT_FALSE(std::filesystem::exists(f.dir.file("game/rld/scene.rld")));
}

TEST(ScenarioExport, RldFolderLeadingOutOfTheProjectIsRefused) {
  ExportFixture f;
  TempDir outside;
  std::filesystem::create_directories(f.dir.path() / "game");
  // game/rld is a directory link pointing outside the project.
  std::filesystem::create_directory_symlink(outside.path(), f.dir.path() / "game" / "rld");
  UxChartNode* scene = f.p.scene("序章");
  straightChart(f.p, scene, {1});
  f.prompter.acceptInformation(true);
  // The scene is refused as Outside, the entry files produce no results, and nothing reaches the
  // outside folder; a single prompt says why.
  EXPECT_EQ(f.exporter().exportScene(*scene, false).status, ExportStatus::Outside);
  EXPECT_TRUE(f.exporter().exportEntryFiles().empty());
  EXPECT_TRUE(std::filesystem::is_empty(outside.path()));
  ASSERT_EQ(f.prompter.asked().size(), 1u);
  EXPECT_NE(f.prompter.asked()[0].text.find(sjis("プロジェクトの外")), std::string::npos);
}

TEST(ScenarioExport, AFileLeadingOutOfTheProjectOrReadOnlyIsRefusedAndTheOthersWritten) {
  ExportFixture f;
  TempDir outside;
  const std::string theirs = outside.write("theirs.rld", "theirs");
  f.dir.write("game/rld/old.rld", "read-only");
  // The old file is made read-only. Links to a file outside stand where the "link" scene's file
  // and start.rld would go.
  std::filesystem::permissions(f.file("old"), std::filesystem::perms::owner_read);
  std::filesystem::create_symlink(theirs, f.file("link"));
  std::filesystem::create_symlink(theirs, f.file("start"));
  std::vector<UxChartNode*> scenes;
  for (const char* caption : {"link", "fine", "old"}) {
    scenes.push_back(f.p.scene(caption));
    straightChart(f.p, scenes.back(), {1});
  }
  std::vector<ExportResult> results;
  ScenarioExport exporter = f.exporter();
  exporter.exportScenes(
      scenes, [&](UxChartNode&, const ExportResult& result) { results.push_back(result); });
  // exportScenes hands out one result per scene, in scene order. The link is refused as Outside
  // and the read-only file as ReadOnly, while "fine" is written.
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0].status, ExportStatus::Refused);
  EXPECT_EQ(results[0].refusal, OutputRefusal::Outside);
  EXPECT_EQ(results[1].status, ExportStatus::Written);
  EXPECT_EQ(results[2].status, ExportStatus::Refused);
  EXPECT_EQ(results[2].refusal, OutputRefusal::ReadOnly);
  // defChara is written; start.rld is refused because its link leads outside.
  const std::vector<ExportResult> entry = exporter.exportEntryFiles();
  ASSERT_EQ(entry.size(), 2u);
  EXPECT_EQ(entry[0].status, ExportStatus::Written);
  EXPECT_EQ(entry[1].status, ExportStatus::Refused);
  // Neither the link target nor the read-only file changed, and the link itself is still there.
  EXPECT_EQ(TempDir::read(theirs), "theirs");
  EXPECT_EQ(TempDir::read(f.file("old")), "read-only");
  EXPECT_TRUE(std::filesystem::is_symlink(f.file("link")));

  // The editor's rewrite of one scene says why, in the words every writer uses.
  f.prompter.acceptInformation(true);
  exporter.rewriteScene(*scenes[0]);
  // Nothing above prompted; rewriteScene is the call that reports the refusal.
  ASSERT_EQ(f.prompter.asked().size(), 1u);
  EXPECT_NE(f.prompter.asked()[0].text.find(sjis("プロジェクトフォルダの外")), std::string::npos);
}

TEST(ScenarioExport, EntryFilesHoldTheCharactersAndTheFirstScene) {
  ExportFixture f;
  UxCharacter voiced;
  voiced.id = 5;
  voiced.name = sjisText("花子");
  voiced.flags = UxCharacter::kFlagVoice;
  // A character with id 5 and the voice flag, added to those the project already holds.
  f.p.characters.characters.registerCharacter(voiced);
  UxChartNode* first = f.p.scene("序章");
  f.p.startScene->connect(first);
  f.exporter().exportEntryFiles();
  const RldFile characters = f.read("defChara");
  ASSERT_EQ(characters.records.size(), 7u);  // the block, then 0, 1, 2, 4, 5 and 6
  // Each character is one code 48 record holding a single comma-separated string that begins with
  // its id. 花子, registered with kFlagVoice, is written as "5,0,1".
  EXPECT_EQ(characters.records[1].code, 48);
  EXPECT_EQ(characters.records[1].strings, std::vector<std::string>{sjis("0,0,0,予約A,,,,,,,,,,")});
  EXPECT_EQ(characters.records[5].strings, std::vector<std::string>{sjis("5,0,1,花子,,,,,,,,,,")});
  const RldFile start = f.read("start");
  ASSERT_EQ(start.records.size(), 2u);
  // start.rld holds a single scene change to the scene connected from startScene.
  EXPECT_EQ(start.records[1].code, 17);
  EXPECT_EQ(start.records[1].variant, 2);
  EXPECT_EQ(start.records[1].strings, std::vector<std::string>{sjis("序章,*,0")});
}

TEST(ScenarioExport, EntryFilesOfAnEmptyProjectHoldOnlyTheBlock) {
  ExportFixture f;
  // With no characters and no first scene, both entry files are still written.
  f.p.characters.characters.clear();
  f.exporter().exportEntryFiles();
  EXPECT_EQ(f.read("defChara").records.size(), 1u);
  EXPECT_EQ(f.read("start").records.size(), 1u);
  // start.rld is exactly the 298-byte file of the leading block alone.
  EXPECT_EQ(std::filesystem::file_size(f.file("start")), 298u);
}

TEST(ScenarioExport, LineIndexAndNodeAtLineAgree) {
  ExportFixture f;
  UxChartNode* scene = f.p.scene("序章");
  std::vector<UxChartNode*> nodes = straightChart(f.p, scene, {1, 2, 3, 4});
  ScenarioExport exporter = f.exporter();
  EXPECT_EQ(exporter.lineIndex(*scene, *nodes[2]), 3);
  EXPECT_EQ(exporter.nodeAtLine(scene->caption, 4), nodes[2]);
  EXPECT_EQ(exporter.nodeAtLine(scene->caption, 1), RldProject::startOf(*scene));
  EXPECT_EQ(exporter.nodeAtLine(scene->caption, 6), nullptr);
  EXPECT_EQ(exporter.nodeAtLine(sjisText("無い"), 3), nullptr);

  // A group of five messages before the node: its five messages come first.
  UxChartNode* group =
      f.p.command(scene, 218, "5,太郎@4.1\na\f太郎@4.2\nb\f太郎@4.3\nc\f太郎@4.4\nd\f太郎@4.5\ne");
  RldProject::startOf(*scene)->connect(group);
  group->connect(nodes[0]);
  EXPECT_EQ(exporter.lineIndex(*scene, *group), 1);
  EXPECT_EQ(exporter.lineIndex(*scene, *nodes[2]), 8);
  EXPECT_EQ(exporter.nodeAtLine(scene->caption, 3), group);
  EXPECT_EQ(exporter.nodeAtLine(scene->caption, 9), nodes[2]);

  // Nodes that write nothing have no line; the numbering follows what the writer writes.
  nodes[1]->kind |= kNodeInvalid;
  nodes[0]->command->flags |= UxKorvanEditData::kFlagNoOutput;
  EXPECT_EQ(exporter.lineIndex(*scene, *nodes[1]), ScenarioExport::kNoLine);
  EXPECT_EQ(exporter.lineIndex(*scene, *nodes[0]), ScenarioExport::kNoLine);
  EXPECT_EQ(exporter.lineIndex(*scene, *nodes[2]), 6);
  EXPECT_EQ(exporter.nodeAtLine(scene->caption, 7), nodes[2]);
}

TEST(ScenarioExport, LineNumbersSkipAViewWhoseLayoutFileIsMissing) {
  ExportFixture f;
  UxChartNode* scene = f.p.scene("序章");
  UxChartNode* view =
      f.p.then(RldProject::startOf(*scene), 203, "0,1,res\\v\\missing.rnf", -1, 0, 1);
  UxChartNode* wait = f.p.then(view, 13, "", 5);
  ScenarioExport exporter = f.exporter();
  // The missing layout file means the view writes nothing, so it gets -1 and the wait moves up to
  // record 1.
  EXPECT_EQ(exporter.lineIndex(*scene, *view), -1);
  EXPECT_EQ(exporter.lineIndex(*scene, *wait), 1);
  f.dir.write("game/res/v/missing.rnf", "a=1\n");
  // The same exporter sees the file once it exists. The view counts again and the wait shifts to
  // 2, so each call goes by the files as they are at that moment.
  EXPECT_EQ(exporter.lineIndex(*scene, *view), 1);
  EXPECT_EQ(exporter.lineIndex(*scene, *wait), 2);
}

TEST(ScenarioExport, LeavingALoopingChartAsksAndNeverWrites) {
  ExportFixture f;
  UxChartNode* scene = f.p.scene("序章");
  std::vector<UxChartNode*> nodes = straightChart(f.p, scene, {1, 2});
  nodes[1]->connect(nodes[0]);
  nodes[0]->caption = sjisText("待ち");
  // The first question is answered No and the second Yes.
  f.prompter.script({kAnswerNo, kAnswerYes});
  // No keeps the user in the chart (false) and Yes leaves it (true). Neither answer writes the
  // looping scene.
  EXPECT_FALSE(f.exporter().leaveChart(*scene));
  EXPECT_TRUE(f.exporter().leaveChart(*scene));
  ASSERT_EQ(f.prompter.asked().size(), 2u);
  EXPECT_EQ(f.prompter.asked()[0].buttons, PromptButtons::YesNo);
  EXPECT_EQ(
      f.prompter.asked()[0].text,
      sjis(
          "序章には循環があります。\nそのため、ゲームへの出力は行われませんでした。循環参照を修正して下さい。"
          "\n循環しているノードは、⊆0xAA00FF⊇待ち⊆-1⊇です。\n\nエラーを無視して上の階層に移動しますか？"));
  EXPECT_FALSE(std::filesystem::exists(f.file("序章")));
  // The hook for the editing operations that ask the question themselves.
  ScenarioExport exporter = f.exporter();
  // The hook returns the looping node without asking and without writing.
  EXPECT_EQ(exporter.leaveHook()(*scene), nodes[0]);
  EXPECT_FALSE(std::filesystem::exists(f.file("序章")));

  nodes[1]->unlink(kLinkOutgoing);
  // Without a loop the hook returns nullptr. The file is removed next so that the check below sees
  // what leaveChart itself writes.
  EXPECT_EQ(exporter.leaveHook()(*scene), nullptr);
  std::filesystem::remove(f.file("序章"));
  EXPECT_TRUE(f.exporter().leaveChart(*scene));
  EXPECT_EQ(f.read("序章").records.size(), 3u);
}

TEST(ScenarioExport, InvalidatingASceneRewritesItAsTheSceneChangeToItsReplacement) {
  ExportFixture f;
  UxChartNode* s1 = f.p.scene("S1");
  UxChartNode* s2 = f.p.scene("S2");
  UxChartNode* s3 = f.p.scene("S3");
  s1->connect(s2);
  s2->connect(s3);
  straightChart(f.p, s2, {1, 2});
  ScenarioExport exporter = f.exporter();
  // The hook rewrites a scene's file from the scene's current state.
  const std::function<void(UxChartNode&)> rewrite = exporter.rewriteHook();
  s2->kind |= kNodeInvalid;
  // An invalid scene with a bypass name is written as one scene change to that name, whatever its
  // own chart holds.
  s2->bypassName = s3->caption;
  rewrite(*s2);
  RldFile file = f.read("S2");
  ASSERT_EQ(file.records.size(), 2u);
  EXPECT_EQ(file.records[1].code, 17);
  EXPECT_EQ(file.records[1].strings, std::vector<std::string>{"S3,*,0"});

  s2->kind &= ~kNodeInvalid;
  s2->bypassName.clear();
  // Valid again, the scene's own chart is written: the block and two waits.
  rewrite(*s2);
  EXPECT_EQ(f.read("S2").records.size(), 3u);
}

TEST(ScenarioExport, GameRunWritesEveryNonLinkSceneOnlyWhenAsked) {
  ExportFixture f;
  UxChartNode* a = f.p.scene("A");
  UxChartNode* b = f.p.scene("B");
  straightChart(f.p, a, {1});
  straightChart(f.p, b, {2});
  // A link scene captioned "A" must not get a file of its own.
  UxChartNode* link = f.p.root->createChild(0, 0, NODE_SCENE | kNodeLink);
  link->caption = FCString("A");
  f.p.startScene->connect(a);
  f.prompter.script({kAnswerNo, kAnswerYes});
  // Answering No returns false and writes no scene file, but the entry files are written anyway.
  EXPECT_FALSE(f.exporter().exportForGameRun());
  EXPECT_FALSE(std::filesystem::exists(f.file("A")));
  EXPECT_TRUE(std::filesystem::exists(f.file("defChara")));
  EXPECT_TRUE(std::filesystem::exists(f.file("start")));
  EXPECT_TRUE(f.exporter().exportForGameRun());
  // Each scene file holds the block and its single wait.
  EXPECT_EQ(f.read("A").records.size(), 2u);
  EXPECT_EQ(f.read("B").records.size(), 2u);
  // A, B, defChara and start: the link scene added no fifth file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.dir.path() / "game" / "rld"),
                          std::filesystem::directory_iterator()),
            4);
}

// What an export of many scenes gave: each result (its path relative to the project folder)
// in the order handed out, and the files of game\rld\ by name.
struct ManyScenesOutcome {
  // One describe() line per handed-out result, in the order given.
  std::vector<std::string> results;
  // Name and contents of each file in game\rld, sorted.
  std::vector<std::pair<std::string, std::string>> files;
};

// One comparable line per result: caption, status as a number, path with the project folder cut
// off (so two fixtures agree), record count, and the loop node's id or "-".
std::string describe(const ExportFixture& f, const UxChartNode& scene, const ExportResult& r) {
  std::string path(r.path.view());
  // Results without a path keep the empty string.
  if (!path.empty()) path = path.substr(f.folder.view().size());
  return std::string(scene.caption.view()) + " " + std::to_string(static_cast<int>(r.status)) +
         " " + path + " " + std::to_string(r.recordCount) + " " +
         (r.loopNode != nullptr ? std::to_string(r.loopNode->nodeId) : "-");
}

// Names and contents of every file in game\rld, sorted so that directory order does not matter.
std::vector<std::pair<std::string, std::string>> filesOf(const ExportFixture& f) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& entry : std::filesystem::directory_iterator(f.dir.path() / "game" / "rld"))
    files.emplace_back(entry.path().filename().string(), TempDir::read(entry.path().string()));
  std::sort(files.begin(), files.end());
  return files;
}

TEST(ScenarioExport, ManyScenesAtOnceGiveWhatOneAfterAnotherGives) {
  // More scenes than files are ever queued at once; among them a looping chart, a name that
  // is no file name, a view whose layout file is missing (a warning), two captions equal but
  // for case, and an old file spelled in another case.
  ExportFixture together, oneByOne;
  RldProject& p = together.p;
  std::vector<UxChartNode*> scenes;
  for (int i = 0; i < 45; ++i) {
    UxChartNode* scene = p.scene("場面" + std::to_string(i));
    // Scene i has i % 7 + 1 waits, all with id i; scene 9, for instance, has three.
    straightChart(p, scene, std::vector<int32_t>(static_cast<size_t>(i % 7 + 1), i));
    scenes.push_back(scene);
  }
  std::vector<UxChartNode*> looping = straightChart(p, p.scene("輪"), {1, 2});
  looping[1]->connect(looping[0]);
  // The looping scene is inserted through the parent of its first wait.
  scenes.insert(scenes.begin() + 10, looping[0]->parent);
  UxChartNode* badName = p.scene("a/b");
  straightChart(p, badName, {1});
  scenes.insert(scenes.begin() + 20, badName);
  UxChartNode* view = p.scene("view");
  p.then(RldProject::startOf(*view), 203, "0,1,res\\v\\missing.rnf", -1, 0, 1);
  scenes.insert(scenes.begin() + 30, view);
  // "Case" and "case" differ only by case, and "Old" matches the OLD.rld written below in both
  // folders.
  for (const char* caption : {"Case", "case", "Old"}) {
    scenes.push_back(p.scene(caption));
    straightChart(p, scenes.back(), {7});
  }
  for (ExportFixture* f : {&together, &oneByOne}) {
    f->prompter.acceptInformation(true);
    f->dir.write("game/rld/OLD.rld", "old");
  }

  ManyScenesOutcome gotTogether, gotOneByOne;
  // The together folder gets one exportScenes call. The other folder gets one quiet exportScene
  // call per scene, in the same order.
  ScenarioExport exporter(p.nodes, together.folder, p.context(), together.prompter);
  exporter.exportScenes(scenes, [&](UxChartNode& scene, const ExportResult& result) {
    gotTogether.results.push_back(describe(together, scene, result));
  });
  ScenarioExport single(p.nodes, oneByOne.folder, p.context(), oneByOne.prompter);
  for (UxChartNode* scene : scenes)
    gotOneByOne.results.push_back(describe(oneByOne, *scene, single.exportScene(*scene, true)));

  EXPECT_EQ(gotTogether.results, gotOneByOne.results);
  EXPECT_EQ(filesOf(together), filesOf(oneByOne));
  EXPECT_EQ(filesOf(together).size(), 48u);  // 45 + view, Case and OLD; "case" went to Case
  // Only the missing-layout warning is shown. The loop and the bad name raise no prompt in this
  // run.
  ASSERT_EQ(together.prompter.asked().size(), 1u);
  // The same warning, each naming the layout file in its own project folder.
  auto withoutFolder = [](const ExportFixture& f) {
    std::string text = f.prompter.asked()[0].text;
    const size_t at = text.find(f.folder.view());
    return at == std::string::npos ? text : text.erase(at, f.folder.view().size());
  };
  ASSERT_EQ(oneByOne.prompter.asked().size(), 1u);
  EXPECT_EQ(withoutFolder(together), withoutFolder(oneByOne));
  // The looping scene's node is still marked with a warning.
  EXPECT_TRUE(looping[0]->flags & kFlagWarning);
}

TEST(ScenarioExport, AFailedWriteAmongManyIsNamedAndEveryOtherFileWritten) {
  ExportFixture f;
  std::vector<UxChartNode*> scenes;
  for (int i = 0; i < 12; ++i) {
    scenes.push_back(f.p.scene("s" + std::to_string(i)));
    straightChart(f.p, scenes.back(), {i});
    f.dir.write("game/rld/s" + std::to_string(i) + ".rld", "old");
  }
  // A folder where the file of s5 would go: it cannot be replaced.
  std::filesystem::remove(f.file("s5"));
  // A directory with a child stands where s5.rld would go, so no file can replace it.
  std::filesystem::create_directories(f.dir.path() / "game" / "rld" / "s5.rld" / "inside");

  std::vector<std::string> handedOut;
  std::string failure;
  ScenarioExport exporter = f.exporter();
  // Every scene is handed out in order, s0 to s11, the failed one included. Every other result
  // must be Written.
  exporter.exportScenes(scenes, [&](UxChartNode& scene, const ExportResult& result) {
    handedOut.emplace_back(scene.caption.view());
    if (result.status == ExportStatus::WriteFailed)
      failure = result.writeFailure.str();
    else
      EXPECT_EQ(result.status, ExportStatus::Written) << scene.caption.view();
  });
  std::vector<std::string> all;
  for (int i = 0; i < 12; ++i) all.push_back("s" + std::to_string(i));
  EXPECT_EQ(handedOut, all);
  // The file and why it failed, in the file layer's words: a folder stands in its place.
  EXPECT_NE(failure.find("s5.rld"), std::string::npos);
  EXPECT_NE(failure.find(sjis("アクセスが拒否されました")), std::string::npos) << failure;
  EXPECT_TRUE(std::filesystem::is_directory(f.dir.path() / "game" / "rld" / "s5.rld" / "inside"));
  for (int i = 0; i < 12; ++i) {
    if (i == 5) continue;
    SCOPED_TRACE(i);
    // Every other old file was replaced.
    EXPECT_NE(TempDir::read(f.file("s" + std::to_string(i))), "old");
  }
  // No file beginning with ".~" remains in the folder after the run.
  for (const auto& entry : std::filesystem::directory_iterator(f.dir.path() / "game" / "rld"))
    EXPECT_FALSE(entry.path().filename().string().starts_with(".~")) << entry.path();
}

TEST(ScenarioExport, ASceneWhoseNameIsNoTextIsRefusedAndEveryOtherFileWritten) {
  // A caption of stored bytes that are no CP932 text, among scenes before and after it, and
  // the first scene of the game: the others and defChara are written, its own old file and
  // the old start.rld stay as they were.
  ExportFixture f;
  f.prompter.acceptInformation(true);
  // A caption whose stored bytes are no CP932 text, as the NotCp932 fault below reports.
  const FCString broken(sjis("テ") + "\x81");
  std::vector<UxChartNode*> scenes;
  std::vector<UxChartNode*> last;
  for (const char* caption : {"前", "壊", "後"}) {
    scenes.push_back(f.p.scene(caption));
    last.push_back(straightChart(f.p, scenes.back(), {1}).back());
  }
  scenes[1]->caption = broken;
  // The broken scene is made the first scene of the game.
  f.p.startScene->connect(scenes[1]);
  // 前 moves to it: its file is written as the chart says, and the move is named.
  FCString move(broken);
  move.append(",*,0");
  // A scene change naming the broken caption is appended after 前's last wait.
  last[0]->connect(scenes[0]->createCommandChild(16, 480, 17, move, -1, FCString(), 2, 2));
  f.dir.write("game/rld/start.rld", "old start");

  std::vector<std::pair<std::string, ExportResult>> results;
  ScenarioExport exporter = f.exporter();
  exporter.exportScenes(scenes, [&](UxChartNode& scene, const ExportResult& result) {
    results.emplace_back(std::string(scene.caption.view()), result);
  });
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0].second.status, ExportStatus::Written);
  // 前 is written and lists the target that has no file in scenesWithoutFile. Its last record is
  // the move exactly as stored.
  EXPECT_EQ(results[0].second.scenesWithoutFile, std::vector<FCString>{broken});
  EXPECT_EQ(f.read("前").records.back().strings, std::vector<std::string>{move.str()});
  EXPECT_EQ(results[1].second.status, ExportStatus::BadName);
  // The broken scene is refused by name with the NotCp932 fault.
  EXPECT_EQ(results[1].second.nameFault, SceneNameFault::NotCp932);
  EXPECT_EQ(results[2].second.status, ExportStatus::Written);
  EXPECT_TRUE(results[2].second.scenesWithoutFile.empty());
  EXPECT_TRUE(std::filesystem::exists(f.file("前")));
  EXPECT_TRUE(std::filesystem::exists(f.file("後")));

  const std::vector<ExportResult> entry = exporter.exportEntryFiles();
  ASSERT_EQ(entry.size(), 2u);
  EXPECT_EQ(entry[0].status, ExportStatus::Written);
  // defChara is written. start.rld is refused as StartRefused, naming the first scene and its
  // fault.
  EXPECT_EQ(entry[1].status, ExportStatus::StartRefused);
  EXPECT_EQ(entry[1].firstScene, scenes[1]);
  EXPECT_EQ(entry[1].nameFault, SceneNameFault::NotCp932);
  // Six records: the block and the five characters the project holds without registrations.
  EXPECT_EQ(f.read("defChara").records.size(), 6u);
  // The old start.rld stays untouched.
  EXPECT_EQ(TempDir::read(f.file("start")), "old start");
  // game\rld holds the written files and the old start file, nothing else.
  EXPECT_EQ(filesOf(f).size(), 4u);
  // No prompt so far: the exports only reported their results.
  EXPECT_TRUE(f.prompter.asked().empty());

  // The editor's test run says why start.rld was not written.
  exporter.exportForSceneRun(*scenes[0]);
  // The scene test run is what prompts, and its text names the broken caption.
  ASSERT_EQ(f.prompter.asked().size(), 1u);
  EXPECT_NE(f.prompter.asked()[0].text.find(broken.view()), std::string::npos);
}

TEST(ScenarioExport, PlayerPositionNamesIndexAndScene) {
  // The index comes before the comma. Only the final ".rld" is stripped, so the dots inside the
  // name stay.
  const std::optional<PlayerPosition> position = parsePlayerPosition("12,s1.v2.rld");
  ASSERT_TRUE(position);
  EXPECT_EQ(position->index, 12);
  EXPECT_EQ(position->caption, FCString("s1.v2"));
  EXPECT_EQ(parsePlayerPosition("3,plain")->caption, FCString("plain"));
  // Without a comma no position is parsed.
  EXPECT_FALSE(parsePlayerPosition("12"));
}

}  // namespace

}  // namespace yumetsu
