/*
 * Turns a project's scene charts into RLD files and reports what became of each. encodeScene runs
 * a converter over one chart and hands each run of items to an RldEncoder as it is made, into the
 * shared encoded_. convertForExport puts the name, loop and folder checks around it;
 * exportSceneWith writes one file, exportScenes many through a write batch, and exportEntryFiles
 * the character and start files. encoded_, converted_ and itemMaker_ are reused between calls, so
 * encoded_ holds only the latest encoding and must be written or moved before the next. lineIndex
 * and nodeAtLine re-encode a scene to map records to nodes.
 */
#include "scenario/scenario_export.h"

#include <algorithm>
#include <deque>
#include <unordered_set>
#include <utility>

#include "core/diagnostic.h"
#include "core/integer_text.h"
#include "core/message_catalog.h"
#include "core/project_output.h"
#include "core/prompter.h"
#include "message_texts.h"
#include "registry/ux_character_table.h"
#include "rld_texts.h"
#include "scenario/chart_view_port.h"
#include "scenario/command_codes.h"
#include "scenario/command_record.h"
#include "scenario/rld_expansion.h"
#include "scenario/rld_write_batch.h"
#include "scenario/rld_writer.h"
#include "scenario/scene_name_rules.h"
#include "scenario/ux_chart_node.h"
#include "scenario/ux_node_manager.h"

namespace yumetsu {

namespace {

constexpr int kLoopMessageNumber = 61;  // group 0: "循環しているノードがみつかりました。…"

// The node at which the walk from the chart's start node along first outgoing arrows comes
// back to a node it met, or null.
UxChartNode* chartLoop(const UxChartNode& scene) {
  // Example: from start A with arrows A→B→C→B the walk returns B, the first node inserted twice; a
  // walk that runs out of arrows returns null.
  UxChartNode* node = rldChartStart(scene);
  std::unordered_set<const UxChartNode*> met;
  while (node != nullptr) {
    if (!met.insert(node).second) return node;
    node = node->follow(kLinkOutgoing, true);
  }
  return nullptr;
}

// Both reportLoop and lineIndex mark a loop this way, so the node carries the same warning
// whichever finds it.
void markLoop(UxChartNode& node) {
  node.setWarning(FCString(rld_texts::kLoopWarning));
  node.flags |= kFlagAutoClearWarning;
}

// A warning of the encoder, held until the scenes before its own were shown.
struct HeldWarning {
  FCString title;
  FCString text;
  PromptKind kind;
};

// Holds the encoder's warnings (plain messages: their answer is never looked at).
class WarningHolder final : public Prompter {
public:
  // Stores the warning and answers at once, so encoding never stops for the user; the held
  // warnings are shown later by showWarnings, in scene order.
  int ask(const FCString& title, const FCString& text, PromptButtons buttons,
          PromptKind kind) override {
    held.push_back({title, text, kind});
    return safeAnswer(buttons);
  }
  CopyQueryAnswer askOverwrite(const FCString&, const FCString&) override {
    return {kCopyNeverOverwrite, false, false};
  }
  std::vector<HeldWarning> held;
};

// Adds the names of without that items move to (a scene change's parameters start with the
// scene's name and a comma) to found, each once, in the order met.
void addScenesMovedTo(const RldItems& items, const std::vector<FCString>& without,
                      std::vector<FCString>& found) {
  // Example: with "opening" in without, a scene change whose text is "opening,*,*" adds it, while
  // "openingB,*,*" or a bare "opening" do not, since a comma must follow the name. The find keeps
  // each name once across all the runs of items one scene passes in.
  for (const UxKorvanEditData* item : items) {
    if (item->code != CMD_CHANGESCENARIO) continue;
    const std::string_view params = item->params.view();
    for (const FCString& name : without)
      if (params.size() > name.view().size() && params.starts_with(name.view()) &&
          params[name.view().size()] == ',' &&
          std::find(found.begin(), found.end(), name) == found.end())
        found.push_back(name);
  }
}

// Each warning is asked again with an Ok button, keeping its title and kind; the answers are
// dropped.
void showWarnings(const std::vector<HeldWarning>& warnings, Prompter& prompter) {
  for (const HeldWarning& warning : warnings)
    prompter.ask(warning.title, warning.text, PromptButtons::Ok, warning.kind);
}

}  // namespace

// Example: "3,scene01.rld" gives the index read from "3" and the caption "scene01". Only the last
// dot is cut, so "a.b.rld" gives "a.b", and a file part with no dot is kept whole. Text with no
// comma gives nothing.
std::optional<PlayerPosition> parsePlayerPosition(std::string_view text) {
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  PlayerPosition position;
  position.index = readInteger32(text.substr(0, comma));
  const std::string_view file = text.substr(comma + 1);
  position.caption = FCString(file.substr(0, file.rfind('.')));
  return position;
}

ScenarioExport::ScenarioExport(UxNodeManager& nodes, FCString projectFolder,
                               const MessageGroupContext& messages, Prompter& prompter)
    : nodes_(nodes),
      projectFolder_(std::move(projectFolder)),
      messages_(messages),
      prompter_(prompter),
      folder_(projectFolder_) {}

// A node that is not a scene has no file; the path is the project folder, kRldFolder, the caption
// and kRldExtension joined as they are, with no name check.
std::optional<FCString> ScenarioExport::sceneFilePath(const FCString& projectFolder,
                                                      const UxChartNode& node) {
  if (!node.isScene()) return std::nullopt;
  FCString path(projectFolder);
  path.append(kRldFolder).append(node.caption).append(kRldExtension);
  return path;
}

// An empty project folder gives an empty game folder, which leaves the encoder unable to find any
// layout file.
FCString ScenarioExport::gameFolder() const {
  if (projectFolder_.empty()) return FCString();
  FCString folder(projectFolder_);
  return folder.append("game\\");
}

ExportStatus ScenarioExport::folderStatus() {
  switch (folder_.open()) {
    case RldFolder::Status::Ready: return ExportStatus::Written;
    case RldFolder::Status::Outside: return ExportStatus::Outside;
    case RldFolder::Status::NoProject: break;
  }
  return ExportStatus::NoProject;
}

UxChartNode* ScenarioExport::encodeScene(UxChartNode& scene, RldConverter& converter,
                                         Prompter* warnings, const std::vector<FCString>* watched,
                                         std::vector<FCString>* movedTo) {
  // Each node's items are encoded and dropped at once: the records go back to the maker.
  auto restart = [this] {
    converted_.clear();  // first: its entries refer to the records start() gives out again
    itemMaker_.start();
  };
  restart();
  // An invalid scene is written as its replacement, but its chart is still checked first.
  if (scene.has(kNodeInvalid))
    if (UxChartNode* loop = chartLoop(scene)) return loop;
  // A fresh encoder per scene, so its layout-file cache and library list never carry over from the
  // scene before.
  RldEncoder encoder(gameFolder(), warnings);
  encoder.begin(encoded_);
  const bool watching = watched != nullptr && !watched->empty() && movedTo != nullptr;
  // Runs for each run of items the converter makes: the names moved to are gathered, the items
  // encoded, and the maker restarted, so no node's items outlive this call.
  UxChartNode* loop = converter.convert(scene, converted_, [&](RldItems& items) {
    if (watching) addScenesMovedTo(items, *watched, *movedTo);
    encoder.add(items, encoded_);
    restart();
  });
  // After a loop the header stays unfilled and encoded_ holds a partial file; callers check the
  // returned node before writing anything.
  if (loop == nullptr) encoder.finish(encoded_);
  return loop;
}

// Writes whatever encoded_ holds, so it must follow the encodeScene or encode of the same scene
// with no other encoding between.
ExportResult ScenarioExport::writeEncoded(const FCString& name) {
  ExportResult result;
  result.path = folder_.write(name, encoded_.bytes);
  result.recordCount = encoded_.recordCount;
  result.status = ExportStatus::Written;
  return result;
}

ExportResult ScenarioExport::writeItems(const FCString& name, const RldItems& items) {
  RldEncoder encoder(gameFolder(), &prompter_);
  encoder.encode(items, encoded_);
  return writeEncoded(name);
}

void ScenarioExport::reportRefusedFolder() {
  prompter_.ask(FCString(message_texts::kManagerTitle), FCString(rld_texts::kRldFolderOutside),
                PromptButtons::Ok, PromptKind::Warning);
}

void ScenarioExport::reportRefusedName(const UxChartNode& scene) {
  prompter_.ask(FCString(message_texts::kManagerTitle),
                replacePlaceholder(rld_texts::kSceneNameRefused, scene.caption.view()),
                PromptButtons::Ok, PromptKind::Warning);
}

void ScenarioExport::reportRefusedFile(const ExportResult& result) {
  prompter_.ask(FCString(message_texts::kManagerTitle),
                outputRefusalText(result.refusal, result.refusedPath), PromptButtons::Ok,
                PromptKind::Warning);
}

// Only a bad name, a refused folder and a refused file have messages; every other status is passed
// over.
void ScenarioExport::reportRefusal(const UxChartNode& scene, const ExportResult& result) {
  if (result.status == ExportStatus::BadName) reportRefusedName(scene);
  if (result.status == ExportStatus::Outside) reportRefusedFolder();
  if (result.status == ExportStatus::Refused) reportRefusedFile(result);
}

// result changes only when the folder refuses the name; refusedPath has the same shape as
// sceneFilePath and is built for the message.
void ScenarioExport::refuseUnwritable(const FCString& name, ExportResult& result) const {
  if (const std::optional<OutputRefusal> refusal = folder_.refusalOf(name)) {
    result.status = ExportStatus::Refused;
    result.refusal = *refusal;
    result.refusedPath =
        FCString(projectFolder_).append(kRldFolder).append(name).append(kRldExtension);
  }
}

std::vector<FCString> ScenarioExport::sceneNamesWithoutFile() const {
  std::vector<FCString> names;
  if (const UxChartNode* root = nodes_.root())
    for (const UxChartNode* scene : root->subList)
      if (scene->isScene() && !isSceneFileName(scene->caption) &&
          std::find(names.begin(), names.end(), scene->caption) == names.end())
        names.push_back(scene->caption);
  return names;
}

// A node that is not a scene or has no chart start returns the result unchanged, and the name is
// judged before any encoding. The folder is opened only after encoding succeeded, and the file's
// own refusal is asked for only once the folder is ready.
ExportResult ScenarioExport::convertForExport(UxChartNode& scene, RldConverter& converter,
                                              Prompter& warnings,
                                              const std::vector<FCString>& sceneNamesWithoutFile) {
  ExportResult result;
  if (!scene.isScene() || rldChartStart(scene) == nullptr) return result;
  if (projectFolder_.empty()) {
    result.status = ExportStatus::NoProject;
    return result;
  }
  if (const std::optional<SceneNameFault> fault = sceneNameFault(scene.caption)) {
    result.status = ExportStatus::BadName;
    result.nameFault = *fault;
    return result;
  }
  if (UxChartNode* loop = encodeScene(scene, converter, &warnings, &sceneNamesWithoutFile,
                                      &result.scenesWithoutFile)) {
    result.status = ExportStatus::Looped;
    result.loopNode = loop;
    return result;
  }
  result.status = folderStatus();
  if (result.status == ExportStatus::Written) refuseUnwritable(scene.caption, result);
  return result;
}

// The node is marked and repainted even when quiet; quiet holds back the message alone.
void ScenarioExport::reportLoop(UxChartNode& loop, bool quiet) {
  markLoop(loop);
  if (view_ != nullptr) view_->repaint(loop);
  if (quiet) return;
  const ComposedMessage message = composeMessage(0, kLoopMessageNumber, loop.caption.view());
  prompter_.ask(message.title, message.text, PromptButtons::Ok, PromptKind::Warning);
}

// The held warnings reach the user only when the file is about to be written; on every other
// status they are dropped with the holder.
ExportResult ScenarioExport::exportSceneWith(UxChartNode& scene, bool quiet,
                                             RldConverter& converter) {
  WarningHolder warnings;
  const ExportResult result = convertForExport(scene, converter, warnings, sceneNamesWithoutFile());
  switch (result.status) {
    case ExportStatus::Written: {
      showWarnings(warnings.held, prompter_);
      // writeEncoded builds a fresh result, so the scene names found during conversion are copied
      // over.
      ExportResult written = writeEncoded(scene.caption);
      written.scenesWithoutFile = result.scenesWithoutFile;
      return written;
    }
    case ExportStatus::BadName:
      if (!quiet) reportRefusedName(scene);
      break;
    case ExportStatus::Looped: reportLoop(*result.loopNode, quiet); break;
    case ExportStatus::Outside:
      if (!quiet) reportRefusedFolder();
      break;
    case ExportStatus::Refused:
      if (!quiet) reportRefusedFile(result);
      break;
    case ExportStatus::WriteFailed:
      break;
    case ExportStatus::StartRefused:
    case ExportStatus::NoChart:
    case ExportStatus::NoProject: break;
  }
  return result;
}

ExportResult ScenarioExport::exportScene(UxChartNode& scene, bool quiet) {
  RldConverter converter(messages_, &itemMaker_);
  return exportSceneWith(scene, quiet, converter);
}

// done is called for each scene in the order given while files are written in the background:
// results wait in a deque until every scene before them has been handed out.
void ScenarioExport::exportScenes(
    std::span<UxChartNode* const> scenes,
    const std::function<void(UxChartNode& scene, const ExportResult& result)>& done) {
  // A scene converted, its file perhaps still being written; shown once the scenes before it
  // were.
  struct Converted {
    UxChartNode* scene;
    ExportResult result;
    std::optional<size_t> file;         // its number in the batch
    std::vector<HeldWarning> warnings;  // the encoder's, shown before its file counts as written
  };
  std::deque<Converted> waiting;
  std::optional<RldWriteBatch> batch;
  // A write failure becomes a WriteFailed status with its message instead of escaping, and a loop
  // is marked without a message before done is called.
  auto handOut = [&](Converted& converted) {
    showWarnings(converted.warnings, prompter_);
    if (converted.file) {
      try {
        converted.result.path = batch->wait(*converted.file);
      } catch (const CannotWriteException& failed) {
        converted.result.status = ExportStatus::WriteFailed;
        converted.result.writeFailure = failed.message();
      }
    }
    if (converted.result.status == ExportStatus::Looped)
      reportLoop(*converted.result.loopNode, true);
    done(*converted.scene, converted.result);
  };
  auto handOutAll = [&] {
    for (; !waiting.empty(); waiting.pop_front()) handOut(waiting.front());
  };

  RldConverter converter(messages_, &itemMaker_);
  const std::vector<FCString> withoutFile = sceneNamesWithoutFile();
  for (UxChartNode* scene : scenes) {
    WarningHolder warnings;
    Converted converted{
        scene, convertForExport(*scene, converter, warnings, withoutFile), std::nullopt, {}};
    if (converted.result.status == ExportStatus::Written) {
      // The count is read before the bytes are moved into the batch, since the next scene's
      // encoding reuses encoded_.
      converted.result.recordCount = encoded_.recordCount;
      converted.warnings = std::move(warnings.held);
      // The batch and its writer threads start only once some scene has a file to write.
      if (!batch) batch.emplace(folder_);
      try {
        converted.file = batch->add(scene->caption, std::move(encoded_.bytes));
      } catch (const Diagnostic&) {
        handOutAll();  // the scenes before it first, as one after another
        showWarnings(converted.warnings, prompter_);
        throw;
      }
    }
    waiting.push_back(std::move(converted));
    // Hands out, without blocking, each front entry that has no file or whose file has settled, so
    // results come out as early as their order allows.
    while (!waiting.empty() && (!waiting.front().file || batch->settled(*waiting.front().file))) {
      handOut(waiting.front());
      waiting.pop_front();
    }
  }
  handOutAll();
  if (batch) batch->finish();
}

std::vector<ExportResult> ScenarioExport::exportEntryFiles() {
  RldItems characters;
  for (const auto& [id, character] : messages_.characters.characters()) {
    FCString params;
    // Example: character 7 named Hero with a voice gives "7,0,1,Hero,,,,,,,,,,".
    params.appendNumber(id).append(",0,").append(character.hasVoice() ? "1" : "0").append(',');
    params.append(character.name).append(",,,,,,,,,,");
    FCString explain("CID:");
    explain.appendNumber(id).append(", ").append(character.name);
    auto* item = new UxKorvanEditData();
    item->fill(CMD_CREATECHARACTER, -1, params, explain, 0, 0);
    characters.append(item, true);
  }
  RldItems start;
  ExportResult startRefused;
  if (UxChartNode* root = nodes_.root())
    if (UxChartNode* startNode = rldChartStart(*root))
      if (UxChartNode* first = startNode->follow(kLinkOutgoing, true)) {
        // The start file changes to the first scene reached from the root chart's start node; the
        // change is built even for a refused name, but the file is then not written.
        appendSceneChange(first->caption, FCString("*"), FCString("*"), nullptr, start);
        // A scene change to a name no file can have would leave the game nowhere to go.
        if (const std::optional<SceneNameFault> fault = sceneNameFault(first->caption)) {
          startRefused.status = ExportStatus::StartRefused;
          startRefused.nameFault = *fault;
          startRefused.firstScene = first;
        }
      }

  const std::pair<std::string_view, const RldItems*> files[] = {{kCharacterScenario, &characters},
                                                                {kStartScenario, &start}};
  std::vector<ExportResult> written;
  // The start refusal is worked out before the folder is opened; when the folder is not ready
  // nothing is written and the list is empty.
  if (folderStatus() != ExportStatus::Written) return written;
  for (const auto& [name, items] : files) {
    ExportResult result;
    if (name == kStartScenario) result = startRefused;
    // Writing is tried only while the status is still NoChart: a StartRefused result skips both
    // steps, and a name the folder refuses is reported instead of written.
    if (result.status == ExportStatus::NoChart) refuseUnwritable(FCString(name), result);
    if (result.status == ExportStatus::NoChart) result = writeItems(FCString(name), *items);
    written.push_back(result);
  }
  return written;
}

void ScenarioExport::exportEntryFilesShown() {
  try {
    // Only a refused start and a refused file have messages here; a Diagnostic thrown while
    // writing is shown instead of passed on.
    for (const ExportResult& result : exportEntryFiles()) {
      if (result.status == ExportStatus::StartRefused) reportRefusedName(*result.firstScene);
      if (result.status == ExportStatus::Refused) reportRefusedFile(result);
    }
  } catch (const Diagnostic& failed) {
    failed.show(prompter_);
  }
}

int32_t ScenarioExport::lineIndex(UxChartNode& scene, const UxChartNode& node) {
  RldConverter converter(messages_, &itemMaker_);
  // The scene is encoded again with no warnings; a loop marks its node and gives kChartLoops.
  if (UxChartNode* loop = encodeScene(scene, converter, nullptr)) {
    markLoop(*loop);
    return kChartLoops;
  }
  // sources[i] is record i + 1, record 0 being the leading block; the first record made from node
  // wins.
  for (size_t i = 0; i < encoded_.sources.size(); ++i)
    if (encoded_.sources[i] == &node) return static_cast<int32_t>(i + 1);
  return kNoLine;
}

UxChartNode* ScenarioExport::nodeAtLine(const FCString& caption, int32_t index) {
  UxChartNode* root = nodes_.root();
  if (root == nullptr) return nullptr;
  UxChartNode* scene = root->findByCaption((uint32_t{kNodeLink} << 16) | NODE_SCENE, caption);
  if (scene == nullptr) return nullptr;
  // An index below 2 gives the chart's start node without encoding. Example: index 5 gives item 3,
  // sources[3]; an index past the records gives null, as does a chart that loops.
  if (index < 2) return rldChartStart(*scene);
  RldConverter converter(messages_, &itemMaker_);
  if (encodeScene(*scene, converter, nullptr) != nullptr) return nullptr;
  const size_t item = static_cast<size_t>(index) - 2;  // item number index - 1, counted from 1
  return item < encoded_.sources.size() ? encoded_.sources[item] : nullptr;
}

// Returns whether the chart may be left: yes unless it loops, and then the user's answer. The
// export is quiet so reportRefusal shows each refusal once; an error is shown and the chart may be
// left.
bool ScenarioExport::leaveChart(UxChartNode& scene) {
  ExportResult result;
  try {
    result = exportScene(scene, true);
  } catch (const Diagnostic& failed) {
    failed.show(prompter_);
    return true;
  }
  reportRefusal(scene, result);
  if (result.status != ExportStatus::Looped) return true;
  FCString text(scene.caption);
  text.append(rld_texts::kLeaveLoopHead)
      .append(result.loopNode->caption)
      .append(rld_texts::kLeaveLoopTail);
  return prompter_.ask(FCString(message_texts::kManagerTitle), text, PromptButtons::YesNo,
                       PromptKind::Question) == kAnswerYes;
}

void ScenarioExport::rewriteScene(UxChartNode& scene) {
  try {
    exportScene(scene, false);
  } catch (const Diagnostic& failed) {
    failed.show(prompter_);
  }
}

// Both hooks capture this, so this ScenarioExport must outlive every copy of them.
std::function<void(UxChartNode& scene)> ScenarioExport::rewriteHook() {
  return [this](UxChartNode& scene) { rewriteScene(scene); };
}

std::function<UxChartNode*(UxChartNode& scene)> ScenarioExport::leaveHook() {
  // Gives the result's loopNode, set for a looped chart, and null after an error was shown;
  // refusals are reported here, not returned.
  return [this](UxChartNode& scene) -> UxChartNode* {
    try {
      const ExportResult result = exportScene(scene, true);
      reportRefusal(scene, result);
      return result.loopNode;
    } catch (const Diagnostic& failed) {
      failed.show(prompter_);
      return nullptr;
    }
  };
}

void ScenarioExport::exportForSceneRun(UxChartNode& scene) {
  rewriteScene(scene);
  exportEntryFilesShown();
}

// Scenes are written only after a yes, one at a time with their messages, skipping link nodes; an
// error is shown and the next scene still written. The entry files are written either way, and the
// answer is returned.
bool ScenarioExport::exportForGameRun() {
  const bool writeScenes =
      prompter_.ask(FCString(message_texts::kManagerTitle), FCString(rld_texts::kWholeRunQuestion),
                    PromptButtons::YesNo, PromptKind::Question) == kAnswerYes;
  if (writeScenes) {
    RldConverter converter(messages_, &itemMaker_);
    if (UxChartNode* root = nodes_.root())
      for (UxChartNode* scene : root->subList) {
        if (!scene->isScene() || scene->has(kNodeLink)) continue;
        try {
          exportSceneWith(*scene, false, converter);
        } catch (const Diagnostic& failed) {
          failed.show(prompter_);
        }
      }
  }
  exportEntryFilesShown();
  return writeScenes;
}

}  // namespace yumetsu
