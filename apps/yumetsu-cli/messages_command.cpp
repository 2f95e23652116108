// yumetsu-cli messages: every message group of a project as the writer edits it, scene by
// scene in chart order, for reading and proofing the script.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "apps/yumetsu-cli/cli_project.h"
#include "apps/yumetsu-cli/cli_prompter.h"
#include "apps/yumetsu-cli/cli_text.h"
#include "apps/yumetsu-cli/commands.h"
#include "scenario/command_codes.h"
#include "scenario/command_record.h"
#include "scenario/message_group_text.h"
#include "scenario/ux_chart_node.h"
#include "scenario/ux_node_manager.h"

namespace yumetsu {

namespace {

const char kUsage[] = "yumetsu-cli messages PROJECT.rpj [--scene NAME]";

// The boxes and scenes of parent's chart in chart order: from the start node along the
// outgoing connections depth-first (the first connection first), each node once; then the
// nodes no walk reached, in id order. The walk keeps its own stack, so no chart is too long.
std::vector<UxChartNode*> chartOrder(const UxChartNode& parent) {
  std::vector<UxChartNode*> order, pending;
  std::set<const UxChartNode*> seen;
  for (UxChartNode* child : parent.subList)
    if (child->isBox() && child->has(kNodeStart)) pending.push_back(child);
  while (!pending.empty()) {
    UxChartNode* node = pending.back();
    pending.pop_back();
    if (!seen.insert(node).second) continue;
    order.push_back(node);
    std::vector<UxChartNode*> next;
    node->collectLinked(kLinkOutgoing, next);
    for (auto it = next.rbegin(); it != next.rend(); ++it)
      if (seen.count(*it) == 0 && (*it)->parent == &parent) pending.push_back(*it);
  }
  std::vector<UxChartNode*> rest;
  for (UxChartNode* child : parent.subList)
    if (child->isBox() && seen.count(child) == 0) rest.push_back(child);
  std::sort(rest.begin(), rest.end(),
            [](const UxChartNode* a, const UxChartNode* b) { return a->nodeId < b->nodeId; });
  order.insert(order.end(), rest.begin(), rest.end());
  return order;
}

// The editing text with line feeds for the terminal.
std::string groupText(const UxChartNode& group) {
  std::string text = displayUtf8(formatGroupText(group.command->params.view()).text.view());
  std::string out;
  for (char c : text)
    if (c != '\r') out += c;
  return out;
}

int runMessages(int argc, char** argv) {
  const std::optional<ProjectSceneArguments> arguments =
      readProjectSceneArguments(argc, argv, "yumetsu-cli messages", kUsage);
  if (!arguments) return 2;
  const char* file = arguments->file;
  const std::optional<std::string>& scene = arguments->scene;

  CliPrompter prompter("yumetsu-cli messages");
  std::optional<FCString> sceneName;
  if (scene) sceneName = argumentText(*scene);
  if (scene && !sceneName) {
    std::fprintf(stderr, "yumetsu-cli messages: the scene name cannot be held in CP932\n");
    return 1;
  }
  CliProject* const project =
      openCliProject(file, prompter, "yumetsu-cli messages", CliCharacters::Skip);
  if (!project) return 1;
  const UxChartNode* root = project->content.nodes->root();
  if (root == nullptr) return 0;

  std::string out;
  bool sceneFound = false;
  for (UxChartNode* sceneNode : chartOrder(*root)) {
    if (!sceneNode->isScene() || sceneNode->has(kNodeLink)) continue;
    if (sceneName && sceneNode->caption.view() != sceneName->view()) continue;
    sceneFound = true;
    for (UxChartNode* node : chartOrder(*sceneNode)) {
      if (node->has(kNodeLink) || !node->command || node->commandCode() != CMD_MESSAGEGROUP)
        continue;
      out += "== " + displayUtf8(sceneNode->caption.view()) + " (node " +
             std::to_string(node->nodeId) + ") ==\n" + groupText(*node);
    }
  }
  if (sceneName && !sceneFound) {
    std::fprintf(stderr, "yumetsu-cli messages: the project has no scene named %s\n",
                 scene->c_str());
    return 1;
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

CliCommandRegistrar registrar{
    {"messages", "print a project's message groups as the writer edits them",
     "yumetsu-cli messages PROJECT.rpj [--scene NAME]\n"
     "  Prints every message group of the project (or of the scenes captioned NAME) in UTF-8:\n"
     "  scenes in the order of the scene chart, groups in the order of each command chart,\n"
     "  both walked from the start node (nodes no walk reaches follow in id order). Each group\n"
     "  is headed \"== scene (node id) ==\" and shown as editor text: per message its name line,\n"
     "  its body and one blank line.",
     runMessages}};

}  // namespace

}  // namespace yumetsu
