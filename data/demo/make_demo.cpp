// make_demo FOLDER: makes the demo project "demo" in FOLDER (made when missing; it must not
// hold a project) the way the editor makes projects: the folder tree with the files new games
// receive, the registries, two registered characters, and a scene chart with
//
//   title      the title screen (layout and title commands, as entering a title scene makes them)
//   出会い     a message group, then a choice: 公園 or 図書館 (question 1500)
//   公園       a message group, then a scene move to 結末
//   図書館     a message group, then a scene move to 結末
//   結末       a message group, then a condition on the choice's answer R1500 (公園: 晴れ),
//              else a scene move to 雨
//   晴れ, 雨   a message group each, then a scene move to 終了
//   終了       the end scene
//
// The project is stored as lying in "\demo\", whatever FOLDER is, so that the same program
// always writes the same bytes; a copy used elsewhere is found where it lies (the command line)
// or moved on opening (the editor). data/demo/regenerate replaces the shipped demo with its
// output.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "core/diagnostic.h"
#include "core/encoding.h"
#include "core/native_path.h"
#include "core/progress.h"
#include "core/prompter.h"
#include "demo_texts.h"
#include "production/editor_data.h"
#include "production/project_creation.h"
#include "production/runtime_configuration.h"
#include "registry/ux_resource_registry.h"
#include "scenario/chart_edit_context.h"
#include "scenario/chart_view_port.h"
#include "scenario/message_group_text.h"
#include "scenario/project_session.h"
#include "scenario/scene_entry.h"
#include "scenario/ux_chart_node.h"
#include "scenario/ux_node_manager.h"

using namespace yumetsu;

namespace {

constexpr const char* kStoredFolder = "\\demo\\";
constexpr int32_t kChangeScenario = 17;  // CMD_CHANGESCENARIO
constexpr int32_t kMessageGroup = 218;   // CMD_MESSAGEGROUP
constexpr int32_t kSelectBranch = 228;   // CMD_SELECTBRANCH
constexpr int32_t kCondBranch = 229;     // CMD_CONDBRANCH
constexpr int32_t kQuestionId = 1500;
constexpr int32_t kCommandX = 16;
constexpr int32_t kCommandStep = 64;

// Shows every box on standard error and gives the safe answer: the demo is made without
// questions, and any box says something went wrong.
class ReportingPrompter final : public Prompter {
public:
  int ask(const FCString& title, const FCString& text, PromptButtons buttons, PromptKind) override {
    std::fprintf(stderr, "make_demo: [%s] %s\n", cp932ToUtf8(title.view()).text.c_str(),
                 cp932ToUtf8(text.view()).text.c_str());
    ++shown;
    return safeAnswer(buttons);
  }
  CopyQueryAnswer askOverwrite(const FCString&, const FCString&) override {
    return CopyQueryAnswer{kCopyNeverOverwrite, false, false};
  }
  int shown = 0;
};

struct Demo {
  ReportingPrompter prompter;
  ProjectSession session{prompter};
  ChartViewPort view;

  UxResourceRegistry& registries() { return session.registries(); }
  std::optional<ChartEditContext> context;

  UxChartNode* root() { return session.nodes().root(); }

  UxChartNode* scene(int32_t x, int32_t y, const char* caption, uint32_t attributes = 0) {
    UxChartNode* node = root()->createChild(x, y, NODE_SCENE | attributes);
    node->caption = caption;
    context->captions().add(*node);
    return node;
  }

  void registerCharacter(int32_t id, const char* name, const char* profile) {
    UxCharacter character;
    character.id = id;
    character.name = name;
    character.profile = profile;
    registries().characters.registerCharacter(character);
  }

  // A command chart: the start node, then the commands one below the other, each linked from
  // the one before.
  class Chart {
  public:
    Chart(Demo& demo, UxChartNode& scene)
        : demo_(demo), scene_(scene), last_(scene.createStartChild()) {}
    UxChartNode* add(int32_t code, const FCString& params, int32_t id, const FCString& explain,
                     int32_t aux, int32_t layoutVersion) {
      y_ += kCommandStep;
      UxChartNode* node =
          scene_.createCommandChild(kCommandX, y_, code, params, id, explain, aux, layoutVersion);
      last_->connect(node);
      last_ = node;
      return node;
    }
    void messages(const char* text) {
      const MessageGroupContext context{demo_.registries().characters, 0, false};
      const ParsedGroupText group = parseGroupText(text, context);
      add(kMessageGroup, group.params, -1, group.explanation, 0, 0);
    }
    void moveTo(const char* scene) {
      FCString params(scene), explain(scene);
      params.append(",*,0");
      explain.append(" [ * ]");
      add(kChangeScenario, params, -1, explain, 2, 2);
    }

  private:
    Demo& demo_;
    UxChartNode& scene_;
    UxChartNode* last_;
    int32_t y_ = 16;
  };
};

void buildChart(Demo& demo) {
  using namespace demo_texts;
  UxChartNode* start = demo.root()->subList.first();
  UxChartNode* title = demo.scene(144, 16, kTitle, kNodeMultiLink);
  UxChartNode* meeting = demo.scene(144, 96, kMeeting, kNodeMultiLink);
  UxChartNode* park = demo.scene(80, 176, kPark);
  UxChartNode* library = demo.scene(208, 176, kLibrary);
  UxChartNode* ending = demo.scene(144, 256, kEnding, kNodeMultiLink);
  UxChartNode* sunny = demo.scene(80, 336, kSunny);
  UxChartNode* rainy = demo.scene(208, 336, kRainy);
  UxChartNode* end = demo.scene(528, 16, kEnd);
  start->connect(title);
  title->connect(meeting);  // the title screen starts the game at the first scene after it
  title->connect(end);
  meeting->connect(park);
  meeting->connect(library);
  park->connect(ending);
  library->connect(ending);
  ending->connect(sunny);
  ending->connect(rainy);
  sunny->connect(end);
  rainy->connect(end);

  // The title scene's chart is the template that entering an empty title scene makes.
  if (enterCommandChart(*demo.context, *title, true) != nullptr) leaveCommandChart(*demo.context);

  Demo::Chart meetingChart(demo, *meeting);
  meetingChart.messages(kMeetingText);
  FCString choice = FCString::formatted("2,%d,", kQuestionId);
  choice.append(kQuestion).append(",0,1\n0\n").append(kAnswerPark).append('\n').append(kPark);
  choice.append("\f2\n0\n").append(kAnswerLibrary).append('\n').append(kLibrary);
  FCString choiceExplain(kQuestion);
  choiceExplain.append("\n1=").append(kPark).append("\n2=").append(kLibrary);
  meetingChart.add(kSelectBranch, choice, kQuestionId, choiceExplain, 0, 1)->kind |= kNodeMultiLink;

  for (auto [scene, text] : {std::pair{park, kParkText}, std::pair{library, kLibraryText}}) {
    Demo::Chart chart(demo, *scene);
    chart.messages(text);
    chart.moveTo(kEnding);
  }

  // The condition sends the answer 公園 to 晴れ; any other answer falls through to 雨.
  Demo::Chart endingChart(demo, *ending);
  endingChart.messages(kEndingText);
  FCString condition("1,");
  condition.append(kConditionPark).append('\n').append(kSunny);
  FCString conditionExplain(kSunny);
  conditionExplain.append(" [").append(kConditionPark).append("]");
  endingChart.add(kCondBranch, condition, -1, conditionExplain, 0, 0);
  endingChart.moveTo(kRainy);

  for (auto [scene, text] : {std::pair{sunny, kSunnyText}, std::pair{rainy, kRainyText}}) {
    Demo::Chart chart(demo, *scene);
    chart.messages(text);
    chart.moveTo(kEnd);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_demo FOLDER\n");
    return 2;
  }
  std::error_code error;
  const std::filesystem::path absolute =
      std::filesystem::absolute(argv[1], error).lexically_normal();
  const std::optional<FCString> folder = error ? std::nullopt : fromNativeFolder(absolute.string());
  const std::optional<FCString> dataFolder = editorDataFolder();
  if (!folder || !dataFolder) {
    std::fprintf(stderr, "make_demo: %s: the folder cannot be named in CP932\n", argv[1]);
    return 1;
  }
  Demo demo;
  SilentProgress progress;
  CreationServices services{demo.prompter, progress, *dataFolder, MissingFolder::Create, {}};
  try {
    const CreationResult created =
        createProject(demo.session, *folder, FCString("demo"), services);
    if (!created) return 1;
    LoomerProject& settings = demo.session.settings();
    settings.caption = demo_texts::kCaption;
    demo.registerCharacter(3, demo_texts::kHanako, demo_texts::kHanakoProfile);
    demo.registerCharacter(4, demo_texts::kTaro, demo_texts::kTaroProfile);
    demo.view.showChart(demo.root());
    demo.context.emplace(demo.session, demo.prompter, demo.view);
    buildChart(demo);
    const ConfigurationResult configuration =
        writeRuntimeConfiguration(*folder, settings, demo.registries().characters, std::nullopt);
    if (configuration.write != ConfigurationWrite::Written) return 1;
    settings.folder = kStoredFolder;
    demo.session.save(created.projectFile, false);
  } catch (const Diagnostic& failed) {
    std::fprintf(stderr, "make_demo: %s\n", cp932ToUtf8(failed.message().view()).text.c_str());
    return 1;
  }
  return demo.prompter.shown == 0 ? 0 : 1;
}
