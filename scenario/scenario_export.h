#pragma once
// Scenario export: which RLD files are written and when, and the map between a chart node and
// its record number in its scene's file.
//
// A scene's file is project folder + "game\rld\" + caption + ".rld". A scene is refused, and
// its old file kept byte for byte, when its command chart loops (or a link leads back into a
// scene being converted) or when its caption is not usable as a file name; nothing is ever
// written outside "game\rld\" (rld_folder.h). Files are replaced whole (temporary file,
// flush, rename).
//
// Records are numbered from 0 (the leading block), so the items of a scene are lines 1, 2, …;
// numbering uses the same encoding pass as writing.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/fc_string.h"
#include "scenario/message_group_text.h"
#include "scenario/rld_conversion.h"
#include "scenario/rld_folder.h"
#include "scenario/rld_item_maker.h"
#include "scenario/rld_writer.h"
#include "scenario/scene_name_rules.h"

namespace yumetsu {

class ChartViewPort;
class Prompter;
class UxChartNode;
class UxNodeManager;

inline constexpr std::string_view kRldFolder = "game\\rld\\";
inline constexpr std::string_view kRldExtension = ".rld";
inline constexpr std::string_view kCharacterScenario = "defChara";
inline constexpr std::string_view kStartScenario = "start";

// What exporting a scene did.
enum class ExportStatus {
  Written,       // the file was replaced
  NoChart,       // the scene has no command chart (or is no scene): nothing to write
  Looped,        // refused: loopNode is where the chart loops
  BadName,       // refused: the caption cannot name a file inside game\rld (nameFault says why)
  Outside,       // refused: game\rld\ leads out of the project folder
  NoProject,     // the project has no folder yet: nothing is written
  StartRefused,  // "start" not written: the first scene's caption cannot name a file
  Refused,       // not written: the file may not be written (refusal says why), old file kept
  WriteFailed,   // not written: writing the file failed (writeFailure says why), old file kept
};

struct ExportResult {
  ExportStatus status = ExportStatus::NoChart;
  UxChartNode* loopNode = nullptr;
  FCString path;  // the file written (Written)
  // BadName, StartRefused: why the caption (of the scene, or of the first scene) names no file.
  SceneNameFault nameFault = SceneNameFault::Empty;
  UxChartNode* firstScene = nullptr;  // StartRefused: the scene "start" would lead to
  OutputRefusal refusal = OutputRefusal::Outside;  // Refused: why
  FCString refusedPath;                            // Refused: the file not written
  FCString writeFailure;  // WriteFailed: the file and why it failed, in the file layer's words
  // Written: the scenes this file moves to whose names cannot name a file, each once: the game
  // finds no file there.
  std::vector<FCString> scenesWithoutFile;
  uint32_t recordCount = 0;
};

// Where the running player says it is: record index and scene caption.
struct PlayerPosition {
  int32_t index = 0;
  FCString caption;
};
// "index,file name"; the caption is the file name up to its last ".". Nothing without a comma.
std::optional<PlayerPosition> parsePlayerPosition(std::string_view text);

class ScenarioExport {
public:
  // projectFolder ends in "\" (empty: nothing can be written). messages carries the character
  // registry, which also fills "defChara". prompter shows the messages of not-quiet exports
  // and the writer's warnings. The tree must not change while one call runs; between calls it
  // may, so one object can serve the editor's hooks.
  ScenarioExport(UxNodeManager& nodes, FCString projectFolder, const MessageGroupContext& messages,
                 Prompter& prompter);

  // project folder + "game\rld\" + caption + ".rld" for a scene node; nothing for other nodes.
  static std::optional<FCString> sceneFilePath(const FCString& projectFolder,
                                               const UxChartNode& node);

  // Converts the scene and writes its file. A loop marks the loop node with its warning and,
  // unless quiet, says so; a refused name is reported unless quiet. File errors throw the file
  // layer's exceptions (the old file is then untouched).
  ExportResult exportScene(UxChartNode& scene, bool quiet);
  // Exports scenes as exportScene(scene, true) one after another does: the same files, results,
  // marks and warnings in the same order, each result handed to done in scene order. Scenes
  // are converted and encoded on the calling thread, their files written side by side and
  // replaced in scene order (RldWriteBatch), and game\rld\ is flushed once at the end. A
  // scene whose file cannot be written is handed out as WriteFailed (its old file kept) and
  // the later scenes are still written.
  void exportScenes(
      std::span<UxChartNode* const> scenes,
      const std::function<void(UxChartNode& scene, const ExportResult& result)>& done);
  // Writes "defChara" (one character creation per registered character) and "start" (a scene
  // change to the scene the scene chart's start node leads to), and says what was written.
  // When that scene's caption cannot name a file, "start" is not written (its old file is kept)
  // and its result is StartRefused; a file that may not be written is Refused. File errors
  // throw.
  std::vector<ExportResult> exportEntryFiles();

  // The results of lineIndex besides a line (>= 1).
  static constexpr int32_t kNoLine = -1;      // node writes no record
  static constexpr int32_t kChartLoops = -2;  // the chart loops
  // The line of node's first record in scene's file: >= 1, kNoLine or kChartLoops.
  [[nodiscard]] int32_t lineIndex(UxChartNode& scene, const UxChartNode& node);
  // The node whose record the player runs at index in the scene captioned caption: the chart's
  // start node for an index below 2, else the source of item index - 1; nothing when there is
  // no such scene or item.
  UxChartNode* nodeAtLine(const FCString& caption, int32_t index);

  // --- when scenes are written ----------------------------------------------------------------
  // Leaving a command chart: exports it quietly. A loop asks whether to leave anyway (true:
  // leave). A refused name is reported and the chart is left.
  bool leaveChart(UxChartNode& scene);
  // A scene was invalidated or validated: its file is written again at once.
  void rewriteScene(UxChartNode& scene);
  // The rewrite as the hook the chart editing operations call (EditHooks::rewriteScene).
  std::function<void(UxChartNode& scene)> rewriteHook();
  // Leaving a chart as the hook the chart editing operations call when they ask the question
  // themselves (EditHooks::writeSceneOnLeave): exports quietly and returns the loop node, or
  // null.
  std::function<UxChartNode*(UxChartNode& scene)> leaveHook();
  // The chart view that repaints a node marked as the loop node (may be null).
  void setView(ChartViewPort* view) { view_ = view; }
  // Before a test run of one scene or from one of its nodes: the scene, then the entry files.
  void exportForSceneRun(UxChartNode& scene);
  // Before a test run of the whole game: asks whether to write every scene first (on "はい"
  // every non-link scene of the scene chart, in its order), then writes the entry files.
  // Returns whether the scenes were written. File errors of one scene are shown and the
  // others still written.
  bool exportForGameRun();

private:
  // Converts scene and encodes its items into encoded_ as they are made, so a long chart's
  // items never all live at once; the encoder's warnings go to warnings (may be null). The
  // node where the chart loops, if it does (encoded_ then holds no file to write).
  // When watched and movedTo are given, the names of watched that the scene's scene changes
  // move to are added to movedTo.
  UxChartNode* encodeScene(UxChartNode& scene, RldConverter& converter, Prompter* warnings,
                           const std::vector<FCString>* watched = nullptr,
                           std::vector<FCString>* movedTo = nullptr);
  // Everything of an export before anything is shown, marked or written: the status, and for
  // Written, the scene's file in encoded_ and game\rld\ ready for it, the encoder's warnings
  // told to warnings, and the scenes of sceneNamesWithoutFile (the captions of the project's
  // scenes that cannot name a file) the file moves to. A loop is named in loopNode, not yet
  // marked.
  ExportResult convertForExport(UxChartNode& scene, RldConverter& converter, Prompter& warnings,
                                const std::vector<FCString>& sceneNamesWithoutFile);
  // The captions of the scenes of the scene chart that cannot name a file, each once.
  std::vector<FCString> sceneNamesWithoutFile() const;
  ExportResult exportSceneWith(UxChartNode& scene, bool quiet, RldConverter& converter);
  // Marks the node where a chart loops and repaints it; unless quiet, says so.
  void reportLoop(UxChartNode& loop, bool quiet);
  // Writes encoded_ as game\rld\<name>.rld (the folder must be Ready).
  ExportResult writeEncoded(const FCString& name);
  // Encodes items and writes them as game\rld\<name>.rld (the folder must be Ready).
  ExportResult writeItems(const FCString& name, const RldItems& items);
  // The state of game\rld\ as an export status: Written when files can be written.
  ExportStatus folderStatus();
  FCString gameFolder() const;
  void reportRefusedName(const UxChartNode& scene);
  // exportEntryFiles as the editor runs it: a refused "start" and file errors are shown.
  void exportEntryFilesShown();
  void reportRefusedFolder();
  void reportRefusedFile(const ExportResult& result);
  // For a result that would be Written: Refused when the file of name may not be written.
  void refuseUnwritable(const FCString& name, ExportResult& result) const;
  // Reports a refusal leaveChart and leaveHook show even though they export quietly.
  void reportRefusal(const UxChartNode& scene, const ExportResult& result);

  UxNodeManager& nodes_;
  FCString projectFolder_;
  MessageGroupContext messages_;
  Prompter& prompter_;
  ChartViewPort* view_ = nullptr;
  RldFolder folder_;  // checked and listed once; a listed name is used only while it exists
  // The items of one chart node being converted and the bytes of one file, reused by the
  // next: leaving a chart writes its scene again and again.
  RldItemMaker itemMaker_{true};
  RldItems converted_;
  RldEncoded encoded_;
};

}  // namespace yumetsu
