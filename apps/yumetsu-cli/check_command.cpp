// yumetsu-cli check: the chart checks of a project (unconnected nodes, pair commands without
// their partner, command charts whose chain of first connections loops), one line per finding.

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/yumetsu-cli/cli_project.h"
#include "apps/yumetsu-cli/cli_prompter.h"
#include "apps/yumetsu-cli/cli_text.h"
#include "apps/yumetsu-cli/commands.h"
#include "scenario/chart_checks.h"
#include "scenario/chart_walk.h"
#include "scenario/ux_chart_node.h"
#include "scenario/ux_node_manager.h"

namespace yumetsu {

namespace {

const char kUsage[] = "yumetsu-cli check PROJECT.rpj [--scene NAME]";

// Exit statuses.
constexpr int kClean = 0;
constexpr int kFound = 1;
constexpr int kUnreadable = 2;

const char* findingName(CheckFinding finding) {
  switch (finding) {
    case CheckFinding::NoInput: return "no-input";
    case CheckFinding::NoOutput: return "no-output";
    case CheckFinding::Isolated: return "isolated";
    case CheckFinding::Unpaired: return "unpaired";
    case CheckFinding::Loop: return "loop";
  }
  return "?";
}

const char* repairName(ProjectRepairs::Kind kind) {
  switch (kind) {
    case ProjectRepairs::Kind::UnresolvedId: return "unresolved-id";
    case ProjectRepairs::Kind::ArrowEnd: return "broken-arrow";
    case ProjectRepairs::Kind::Root: return "root";
    case ProjectRepairs::Kind::IdCounter: return "id-counter";
  }
  return "?";
}

// A text for one field of a line: UTF-8, its line breaks and tabs left out.
std::string field(const FCString& text) {
  std::string out;
  for (char c : displayUtf8(text.view()))
    if (c != '\n' && c != '\r' && c != '\t') out += c;
  return out;
}

// Checks the chart of chart (the scene chart, or a scene's command chart) and appends a line
// per finding to out: "scene<TAB>node id<TAB>node caption<TAB>finding<TAB>note".
int checkChart(UxChartNode& chart, std::string& out) {
  int found = 0;
  const FindingSink report = [&](UxChartNode& node, CheckFinding finding, const FCString& note) {
    out += field(chart.caption) + "\t" + std::to_string(node.nodeId) + "\t" + field(node.caption) +
           "\t" + findingName(finding) + "\t" + field(note) + "\n";
    ++found;
  };
  errorCheck(chart, nullptr, report);
  // Only a command chart is played in order; scenes may well lead back to each other.
  if (chart.isScene())
    if (UxChartNode* start = chartStartNode(chart)) loopWalk(*start, report);
  return found;
}

int runCheck(int argc, char** argv) {
  const std::optional<ProjectSceneArguments> arguments =
      readProjectSceneArguments(argc, argv, "yumetsu-cli check", kUsage);
  if (!arguments) return kUnreadable;
  const char* file = arguments->file;
  const std::optional<std::string>& scene = arguments->scene;

  CliPrompter prompter("yumetsu-cli check");
  std::optional<FCString> sceneName;
  if (scene) sceneName = argumentText(*scene);
  if (scene && !sceneName) {
    std::fprintf(stderr, "yumetsu-cli check: the scene name cannot be held in CP932\n");
    return kUnreadable;
  }
  CliProject* const project =
      openCliProject(file, prompter, "yumetsu-cli check", CliCharacters::Skip);
  if (!project) return kUnreadable;
  UxChartNode* root = project->content.nodes->root();
  if (root == nullptr) return kClean;

  // The scene chart, then every scene's command chart in the scene chart's order; with
  // --scene only the command charts of the scenes so named.
  std::vector<UxChartNode*> charts;
  if (!sceneName) charts.push_back(root);
  bool sceneFound = false;
  for (UxChartNode* child : root->subList) {
    if (!child->isScene() || child->has(kNodeLink)) continue;
    if (sceneName && child->caption.view() != sceneName->view()) continue;
    sceneFound = true;
    if (!child->subList.empty()) charts.push_back(child);
  }
  if (sceneName && !sceneFound) {
    std::fprintf(stderr, "yumetsu-cli check: the project has no scene named %s\n", scene->c_str());
    return kUnreadable;
  }
  std::string out;
  int found = 0;
  // Each mend made on reading is a finding of its own (the node it names may be gone).
  for (const ProjectRepairs::Mend& mend : project->content.repairs.listed()) {
    out += "\t" + std::to_string(mend.nodeId) + "\t\t" + repairName(mend.kind) + "\t" +
           field(mend.text) + "\n";
    ++found;
  }
  for (UxChartNode* chart : charts) found += checkChart(*chart, out);
  std::fwrite(out.data(), 1, out.size(), stdout);
  return found > 0 ? kFound : kClean;
}

CliCommandRegistrar registrar{
    {"check", "check a project's charts for unconnected nodes, unpaired commands and loops",
     "yumetsu-cli check PROJECT.rpj [--scene NAME]\n"
     "  Runs the chart checks over the scene chart and every scene's command chart (or only\n"
     "  the command chart of the scene NAME) and prints one line per finding in UTF-8:\n"
     "  scene, node id, node caption, finding and the warning, separated by tabs. The findings\n"
     "  are no-input, no-output, isolated (unconnected nodes), unpaired (a layout move or a\n"
     "  sound without its partner) and loop (a command chart's chain from its start node comes\n"
     "  back on itself). Exit status 0 when nothing is found, 1 when something is, 2 when the\n"
     "  project cannot be read (or has no scene NAME).",
     runCheck}};

}  // namespace

}  // namespace yumetsu
