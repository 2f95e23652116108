#include "bench/project_generator.h"

#include <string>
#include <string_view>
#include <vector>

#include "core/encoding.h"
#include "scenario/command_catalog.h"
#include "scenario/command_record.h"
#include "scenario/ux_chart_node.h"

namespace yumetsu {

namespace {

// splitmix64: a small generator whose sequence is fixed by its seed alone (the standard
// library's distributions may differ between implementations).
class Random {
public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 … n-1.
  uint32_t below(uint32_t n) { return static_cast<uint32_t>(next() % n); }

private:
  uint64_t state_;
};

std::string cp932(std::string_view utf8) { return utf8ToCp932(utf8).text; }

// The CP932 texts the project is made of, converted once.
struct Texts {
  struct Speaker {
    std::string name;
    int id;
  };
  std::vector<Speaker> speakers;
  std::vector<std::string> lines;
  std::string episode, episodeEnd, question, title;
  std::string endScene, startChoice, exitChoice;  // the title screen's
  std::vector<std::string> answers;
  std::string equals;  // the full-width comparison sign of conditions

  Texts() {
    speakers = {{cp932("花子"), 3}, {cp932("太郎"), 4}, {cp932("先生"), 5}, {cp932("記述"), 1}};
    for (const char* line :
         {"おはよう。", "今日は早いね。", "表の通りに進もう。", "待って～！", "雨が降ってきた。",
          "それは本当なの？", "静かな夜だった。", "扉の向こうで声がする。",
          "もう一度だけ話を聞いて。", "時計の針は十二時を指している。"})
      lines.push_back(cp932(line));
    episode = cp932("第");
    episodeEnd = cp932("話");
    question = cp932("どうする？");
    for (const char* answer : {"進む", "戻る", "待つ"}) answers.push_back(cp932(answer));
    equals = cp932("＝");
    title = cp932("生成されたプロジェクト");
    endScene = cp932("終了");
    startChoice = cp932("最初から始める");
    exitChoice = cp932("ゲームを終了する");
  }
};

std::string sceneCaption(const Texts& t, int32_t number) {
  return t.episode + std::to_string(number) + t.episodeEnd;
}

constexpr int kTitleSlots = 6;  // pairs of number and scene of a title screen

// How a scene's command chart ends.
enum class Ending { Move, Choice, Condition, None };

struct SceneInfo {
  UxChartNode* node = nullptr;
  std::vector<int32_t> targets;  // scene numbers it leads to
  Ending ending = Ending::None;
};

class Generator {
public:
  Generator(const GeneratorSize& size, UxNodeManager& nodes)
      : size_(size), nodes_(nodes), random_(size.seed) {}

  void run() {
    UxChartNode* root = nodes_.createRootChart();
    UxChartNode* start = root->subList.first();
    const int32_t count = size_.scenes;
    scenes_.resize(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
      SceneInfo& scene = scenes_[static_cast<size_t>(i)];
      scene.node =
          root->createChild(16 + 128 * ((i + 1) % 40), 100 + 80 * ((i + 1) / 40), NODE_SCENE);
      scene.node->caption = FCString(std::string_view(sceneCaption(texts_, i + 1)));
      if (i > 0 && i % 50 == 0) addLinkScene(root, i);
    }
    if (count > 0) {
      UxChartNode* title = addTitleScene(root);
      start->connect(title);
      title->connect(scenes_[0].node);
    }
    for (int32_t i = 0; i < count; ++i) planEnding(i);
    for (int32_t i = 0; i < count; ++i) {
      SceneInfo& scene = scenes_[static_cast<size_t>(i)];
      if (scene.targets.size() > 1) scene.node->kind |= kNodeMultiLink;
      for (int32_t target : scene.targets)
        scene.node->connect(scenes_[static_cast<size_t>(target)].node);
      fillChart(scene);
    }
  }

private:
  void addLinkScene(UxChartNode* root, int32_t i) {
    UxChartNode* link =
        root->createChild(16 + 128 * (i % 40), 60 + 80 * (i / 40), NODE_SCENE | kNodeLink);
    link->caption = FCString(std::string_view(sceneCaption(texts_, i - 25 + 1)));
  }

  // The title scene: a title screen whose two choices lead to the first scene and to the end
  // of the game, its explanation one line per choice.
  UxChartNode* addTitleScene(UxChartNode* root) {
    UxChartNode* title = root->createChild(144, 16, NODE_SCENE);
    title->caption = FCString("title");
    UxChartNode* start = title->createStartChild();
    const std::string first = sceneCaption(texts_, 1);
    std::string params = "1," + first + ",2," + texts_.endScene;
    for (int slot = 2; slot < kTitleSlots; ++slot) params += ",-1,-1";
    const std::string explain =
        texts_.startChoice + ": " + first + "\n" + texts_.exitChoice + ": " + texts_.endScene;
    start->connect(title->createCommandChild(16, 100, 232, FCString(std::string_view(params)), -1,
                                             FCString(std::string_view(explain)), 0, 0));
    return title;
  }

  void planEnding(int32_t i) {
    SceneInfo& scene = scenes_[static_cast<size_t>(i)];
    const int32_t left = size_.scenes - 1 - i;  // scenes after this one
    if (left <= 0) return;
    const uint32_t roll = random_.below(10);
    if (left >= 3 && roll == 0) {
      scene.ending = Ending::Choice;
      scene.targets = {i + 1, i + 2, i + 3};
    } else if (left >= 2 && roll == 1) {
      scene.ending = Ending::Condition;
      scene.targets = {i + 1, i + 2};
    } else {
      scene.ending = Ending::Move;
      scene.targets = {i + 1};
    }
  }

  std::string targetCaption(int32_t target) const { return sceneCaption(texts_, target + 1); }

  std::string messageGroup(FCString& explain) {
    const uint32_t messages = 1 + random_.below(4);
    std::string params = std::to_string(messages) + ",";
    for (uint32_t m = 0; m < messages; ++m) {
      const Texts::Speaker& speaker =
          texts_.speakers[random_.below(static_cast<uint32_t>(texts_.speakers.size()))];
      if (m > 0) params += '\f';
      params += speaker.name + "@" + std::to_string(speaker.id) + "." +
                (random_.below(2) ? "-1" : std::to_string(1000 + random_.below(90000)));
      const uint32_t bodyLines = 1 + random_.below(3);
      for (uint32_t l = 0; l < bodyLines; ++l) {
        params += '\n';
        params += texts_.lines[random_.below(static_cast<uint32_t>(texts_.lines.size()))];
      }
      if (m == 0) explain = FCString(std::string_view(speaker.name + ":" + texts_.lines[0]));
    }
    return params;
  }

  // The body command at position index of a chart: mostly message groups.
  UxChartNode* bodyCommand(UxChartNode* chart, int32_t x, int32_t y) {
    const uint32_t roll = random_.below(20);
    FCString explain;
    if (roll < 12) {
      const std::string params = messageGroup(explain);
      return chart->createCommandChild(x, y, 218, FCString(std::string_view(params)), -1, explain,
                                       0, 0);
    }
    if (roll < 14)
      return chart->createCommandChild(
          x, y, 50, FCString::formatted("%u,0,%u", random_.below(100), 500 + random_.below(2000)));
    if (roll < 16)
      return chart->createCommandChild(x, y, 74,
                                       FCString::formatted("ev%04u,0,0", random_.below(1000)));
    if (roll < 17)
      return chart->createCommandChild(
          x, y, 220, FCString::formatted("bg%02u,1,%u", random_.below(50), random_.below(5)));
    if (roll < 18) {
      // A link command standing, by its caption, for the project's first message group.
      UxChartNode* link = chart->createChild(x, y, NODE_COMMAND | kNodeLink);
      link->caption = FCString(CommandCatalog::labelOf(218).value_or(std::string_view()));
      return link;
    }
    return chart->createCommandChild(x, y, 13,
                                     FCString::formatted("%u", 100 * (1 + random_.below(30))));
  }

  UxChartNode* endingCommand(UxChartNode* chart, const SceneInfo& scene, int32_t x, int32_t y,
                             int32_t sceneIndex) {
    switch (scene.ending) {
      case Ending::Move: {
        const std::string target = targetCaption(scene.targets[0]);
        return chart->createCommandChild(x, y, 17, FCString(std::string_view(target + ",*,0")), -1,
                                         FCString(std::string_view(target + " [ * ]")), 2, 2);
      }
      case Ending::Choice: {
        const int32_t question = 1500 + sceneIndex % 1000;
        std::string params = std::to_string(scene.targets.size()) + "," + std::to_string(question) +
                             "," + texts_.question + ",";
        for (size_t k = 0; k < scene.targets.size(); ++k) {
          if (k > 0) params += '\f';
          params += std::to_string(k + 1) + "\n0\n" + texts_.answers[k] + "\n" +
                    targetCaption(scene.targets[k]);
        }
        UxChartNode* branch = chart->createCommandChild(
            x, y, 228, FCString(std::string_view(params)), question,
            FCString(std::string_view(texts_.question + "\n" + texts_.answers[0])), 0, 0);
        branch->kind |= kNodeMultiLink;
        return branch;
      }
      case Ending::Condition: {
        std::string params = std::to_string(scene.targets.size()) + ",";
        for (size_t k = 0; k < scene.targets.size(); ++k) {
          if (k > 0) params += '\f';
          params +=
              "R1400" + texts_.equals + std::to_string(k) + "\n" + targetCaption(scene.targets[k]);
        }
        return chart->createCommandChild(x, y, 229, FCString(std::string_view(params)), -1, {}, 0,
                                         0);
      }
      case Ending::None: break;
    }
    return nullptr;
  }

  void fillChart(SceneInfo& scene) {
    UxChartNode* chart = scene.node;
    UxChartNode* previous = chart->createStartChild();
    const int32_t sceneIndex = static_cast<int32_t>(&scene - scenes_.data());
    const int32_t body = scene.ending == Ending::None ? size_.commands : size_.commands - 1;
    for (int32_t k = 0; k < size_.commands; ++k) {
      const int32_t x = 16 + 160 * (k % 2);
      const int32_t y = 100 + 64 * k;
      UxChartNode* command =
          k < body ? bodyCommand(chart, x, y) : endingCommand(chart, scene, x, y, sceneIndex);
      if (command == nullptr) break;
      previous->connect(command);
      previous = command;
    }
  }

  GeneratorSize size_;
  UxNodeManager& nodes_;
  Random random_;
  Texts texts_;
  std::vector<SceneInfo> scenes_;
};

}  // namespace

void generateProject(const GeneratorSize& size, const FCString& folder, const FCString& name,
                     LoomerProject& settings, UxNodeManager& nodes) {
  settings.reset();
  settings.setLocation(folder, name);
  settings.caption = FCString(std::string_view(Texts().title));
  settings.scenes = size.scenes + 10;
  Generator(size, nodes).run();
}

}  // namespace yumetsu
