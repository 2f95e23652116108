// yumetsu-cli export: writes the game's scenario files of a project: one RLD file per scene
// (or of one scene), then "defChara" and "start", into the project's game\rld\ folder.

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "apps/yumetsu-cli/cli_project.h"
#include "apps/yumetsu-cli/cli_prompter.h"
#include "apps/yumetsu-cli/cli_text.h"
#include "apps/yumetsu-cli/commands.h"
#include "core/diagnostic.h"
#include "core/project_output.h"
#include "scenario/scenario_export.h"
#include "scenario/ux_chart_node.h"
#include "scenario/ux_node_manager.h"

namespace yumetsu {

namespace {

// Exports a project's scenes as scenario files and reports how each one went. runExport reads the
// project and an optional scene name, checks the game\rld folder once, and collects the root's
// scene nodes: all of them, or those captioned NAME. It hands them to a ScenarioExport, whose
// callback turns each scene's result into a listing line or an error on standard error, and then
// the entry files follow. Listing lines are buffered and printed at the end. A refusal or failure
// sets the exit status to 1 but does not stop the other files.
const char kCommand[] = "yumetsu-cli export";
const char kUsage[] = "yumetsu-cli export PROJECT.rpj [--scene NAME]";

// The written file as the project names it: "game\rld\<name>.rld".
std::string writtenLine(const CliProject& project, const ExportResult& result) {
  std::string_view path = result.path.view();
  if (path.substr(0, project.folder.view().size()) == project.folder.view())
    path.remove_prefix(project.folder.view().size());
  return displayUtf8(path) + ": " + std::to_string(result.recordCount) +
         (result.recordCount == 1 ? " record\n" : " records\n");
}

// Why a caption names no file, as the refusal line ends.
struct NameFaultReason {
  SceneNameFault fault;
  const char* reason;
};
constexpr NameFaultReason kNameFaultReasons[] = {
    {SceneNameFault::Empty, "the name is empty"},
    {SceneNameFault::BadCharacter, "it holds \\ / : * ? \" < > | or a control character"},
    {SceneNameFault::Dots, "\".\" and \"..\" name no file"},
    {SceneNameFault::NotCp932, "it is not valid CP932 text"},
    {SceneNameFault::TooLong, "it is longer than a file name may be"},
};

const char* nameFaultReason(SceneNameFault fault) {
  for (const NameFaultReason& entry : kNameFaultReasons)
    if (entry.fault == fault) return entry.reason;
  // A fault missing from the table gives an empty reason, so the message still prints and ends in
  // "()".
  return "";
}

int runExport(int argc, char** argv) {
  const std::optional<ProjectSceneArguments> arguments =
      readProjectSceneArguments(argc, argv, kCommand, kUsage);
  // 2 marks a usage error; readProjectSceneArguments gets the command and usage texts for its own
  // message.
  if (!arguments) return 2;
  const char* file = arguments->file;
  const std::optional<std::string>& sceneArgument = arguments->scene;

  CliPrompter prompter(kCommand);
  std::optional<FCString> sceneName;
  // sceneName is set only when --scene was given. A name that cannot become CP932 ends the run
  // with 1 before the project is opened.
  if (sceneArgument && !(sceneName = argumentText(*sceneArgument))) {
    std::fprintf(stderr, "%s: the scene name cannot be held in CP932\n", kCommand);
    return 1;
  }
  CliProject* const project = openCliProject(file, prompter, kCommand);
  if (!project) return 1;
  UxNodeManager& nodes = *project->content.nodes;
  // The folder every file goes to, checked as every writer checks before anything is written.
  const ProjectOutput rldFolder = resolveProjectOutput(project->folder, FCString("game\\rld"));
  // A refused folder stops the run before any scene is exported, so no file is written at all.
  if (rldFolder.refusal) {
    prompter.report(outputRefusalText(*rldFolder.refusal, rldFolder.path));
    return 1;
  }
  ScenarioExport exporter(nodes, project->folder, project->messageContext(), prompter);

  std::vector<UxChartNode*> scenes;
  // Only the root's direct children are candidates, and link nodes are skipped even when they are
  // scenes. With no root the list stays empty and only the entry files are attempted.
  if (UxChartNode* root = nodes.root())
    for (UxChartNode* scene : root->subList) {
      if (!scene->isScene() || scene->has(kNodeLink)) continue;
      // Captions are compared as CP932 text, so every scene sharing the given caption is exported.
      if (sceneName && !(scene->caption == *sceneName)) continue;
      scenes.push_back(scene);
    }
  // Only a named scene that matched nothing is an error here.
  if (sceneName && scenes.empty()) {
    std::fprintf(stderr, "%s: the project has no scene named %s\n", kCommand,
                 sceneArgument->c_str());
    return 1;
  }

  // status starts at 0 and only ever moves to 1. out collects the listing so it reaches stdout in
  // one write at the end.
  int status = 0;
  std::string out;
  try {
    exporter.exportScenes(scenes, [&](UxChartNode& scene, const ExportResult& result) {
      const std::string caption = displayUtf8(scene.caption.view());
      switch (result.status) {
        case ExportStatus::Written:
          out += writtenLine(*project, result);
          // A written scene may still list move targets whose captions cannot name a file. Each
          // one is reported and the run ends with 1, even though this scene's file exists.
          for (const FCString& target : result.scenesWithoutFile) {
            std::fprintf(stderr,
                         "%s: scene \"%s\" moves to scene \"%s\", which has no file: its name "
                         "cannot name a file (%s)\n",
                         kCommand, caption.c_str(), displayUtf8(target.view()).c_str(),
                         nameFaultReason(*sceneNameFault(target)));
            status = 1;
          }
          break;
        case ExportStatus::Looped:
          std::fprintf(stderr,
                       "%s: scene \"%s\" refused: its command chart loops at node %d (%s)\n",
                       kCommand, caption.c_str(), result.loopNode->nodeId,
                       displayUtf8(result.loopNode->caption.view()).c_str());
          status = 1;
          break;
        case ExportStatus::BadName:
          std::fprintf(stderr,
                       "%s: scene \"%s\" refused: its name cannot name a file in game\\rld\\ "
                       "(%s)\n",
                       kCommand, caption.c_str(), nameFaultReason(result.nameFault));
          status = 1;
          break;
        case ExportStatus::Outside:
          std::fprintf(stderr,
                       "%s: scene \"%s\" refused: game\\rld\\ leads out of the project folder\n",
                       kCommand, caption.c_str());
          status = 1;
          break;
        case ExportStatus::Refused:
          prompter.report(outputRefusalText(result.refusal, result.refusedPath));
          status = 1;
          break;
        case ExportStatus::WriteFailed:
          prompter.report(result.writeFailure);
          status = 1;
          break;
        // These results print nothing and leave the status as it was.
        case ExportStatus::StartRefused:
        case ExportStatus::NoChart:
        case ExportStatus::NoProject: break;
      }
    });
    // The entry files come after all scenes. Any result that is neither written nor refused is
    // reported as the first scene's name fault.
    for (const ExportResult& result : exporter.exportEntryFiles()) {
      if (result.status == ExportStatus::Written) {
        out += writtenLine(*project, result);
        continue;
      }
      status = 1;
      if (result.status == ExportStatus::Refused) {
        prompter.report(outputRefusalText(result.refusal, result.refusedPath));
        continue;
      }
      std::fprintf(stderr,
                   "%s: game\\rld\\start.rld not written: the first scene \"%s\" cannot name a "
                   "file (%s)\n",
                   kCommand, displayUtf8(result.firstScene->caption.view()).c_str(),
                   nameFaultReason(result.nameFault));
    }
  } catch (const Diagnostic& failed) {
    // A Diagnostic stops the export midway. The lines already gathered are printed first, so the
    // files written so far are still listed.
    std::fwrite(out.data(), 1, out.size(), stdout);
    prompter.report(failed.message());
    return 1;
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return status;
}

CliCommandRegistrar registrar{
    {"export", "write a project's scenario (RLD) files",
     "yumetsu-cli export PROJECT.rpj [--scene NAME]\n"
     "  Converts the command chart of every scene (or of the scene captioned NAME) and writes it\n"
     "  as game\\rld\\<scene>.rld beside the project file, then writes defChara.rld (the\n"
     "  characters) and start.rld (the first scene). Prints one line per file written:\n"
     "  \"game\\rld\\<name>.rld: <n> records\". A scene whose chart loops, or whose name cannot\n"
     "  name a file, is reported by name on standard error, its old file is kept, and the exit\n"
     "  status is 1; every other file is still written. When the first scene's name cannot name\n"
     "  a file, start.rld is not written either, and a scene that moves to it is written but\n"
     "  reported (status 1). A file that cannot be written (a full disk, a folder in its place)\n"
     "  is named with the reason, its old file kept, and the others are still written. A file that is read-only, or a game, game\\rld\n"
     "  or file that is a link leading out of the project folder, is never written: the\n"
     "  refusal is reported and the status is 1.",
     runExport}};

}  // namespace

}  // namespace yumetsu
