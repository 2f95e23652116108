// yumetsu-cli view: a chart drawn exactly as the chart view draws it, written as a PNG picture.

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "apps/yumetsu-cli/cli_project.h"
#include "apps/yumetsu-cli/cli_prompter.h"
#include "apps/yumetsu-cli/cli_text.h"
#include "apps/yumetsu-cli/commands.h"
#include "editor/model/chart_painter.h"
#include "editor/model/chart_view_state.h"
#include "editor/model/editor_pictures.h"
#include "editor/model/project_node_pictures.h"
#include "editor/model/surface_canvas.h"
#include "media/fc_vsurface24.h"
#include "media/font_source.h"
#include "media/picture_error.h"
#include "media/picture_file_io.h"
#include "media/png_codec.h"
#include "scenario/ux_chart_node.h"
#include "scenario/ux_node_manager.h"

namespace yumetsu {

namespace {

// Prefixes every error message and names the prompter.
constexpr const char* kCommand = "yumetsu-cli view";
constexpr const char* kUsage =
    "yumetsu-cli view PROJECT.rpj [--scene NAME] [--node ID] [--size W H] OUT.png";

// Status 2 is for bad arguments or a scene name that cannot be converted; status 1 is for every
// other failure.
constexpr int kUsageError = 2;
constexpr int kFailed = 1;

// The client size when none is given, and the largest side accepted.
constexpr int32_t kDefaultWidth = 1024, kDefaultHeight = 768;
// Bounds both --size values; the message in readArguments repeats the number.
constexpr int32_t kLargestSide = 16384;

// project and out point into argv rather than holding copies.
struct ViewArguments {
  const char* project = nullptr;
  const char* out = nullptr;
  std::optional<std::string> scene;  // as typed (UTF-8)
  std::optional<int32_t> node;
  int32_t width = kDefaultWidth;
  int32_t height = kDefaultHeight;
};

// Parses in base 10 and requires the whole text to be a number within [low, high]. errno is
// cleared first so that an out-of-range strtoll result is caught. value changes only on success;
// for example, "12x" and "-1" (with low 0) both fail.
bool parseNumber(const char* text, int64_t low, int64_t high, int32_t& value) {
  char* end = nullptr;
  errno = 0;
  const long long parsed = std::strtoll(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || parsed < low || parsed > high) return false;
  value = static_cast<int32_t>(parsed);
  return true;
}

std::optional<ViewArguments> readArguments(int argc, char** argv) {
  const auto fault = [](const char* why) {
    std::fprintf(stderr, "%s: %s\nusage: %s\n", kCommand, why, kUsage);
    return std::nullopt;
  };
  ViewArguments arguments;
  for (int i = 0; i < argc; ++i) {
    const char* arg = argv[i];
    // Options may appear before, between or after the two operands.
    if (std::strcmp(arg, "--scene") == 0) {
      if (i + 1 >= argc) return fault("--scene needs a scene name");
      arguments.scene = argv[++i];
    } else if (std::strcmp(arg, "--node") == 0) {
      int32_t id = 0;
      // ++i runs only when a next argument exists, because of the short-circuit test before it.
      if (i + 1 >= argc || !parseNumber(argv[++i], 0, INT32_MAX, id))
        return fault("--node needs a node id");
      arguments.node = id;
    } else if (std::strcmp(arg, "--size") == 0) {
      // --size needs two following arguments. i is advanced past both only after both have parsed.
      if (i + 2 >= argc || !parseNumber(argv[i + 1], 1, kLargestSide, arguments.width) ||
          !parseNumber(argv[i + 2], 1, kLargestSide, arguments.height))
        return fault("--size needs a width and a height of 1 to 16384 pixels");
      i += 2;
    } else if (arg[0] == '-' && arg[1] != '\0') {
      return fault("unknown option");
    } else if (!arguments.project) {
      arguments.project = arg;
    } else if (!arguments.out) {
      arguments.out = arg;
    } else {
      return fault("expected a project file and an output file");
    }
  }
  // A missing out means fewer than two operands were given, since project is always filled first.
  if (!arguments.out) return fault("expected a project file and an output file");
  return arguments;
}

// The scene of root named name (link scenes stand for others and are skipped), or null.
UxChartNode* findScene(UxChartNode& root, const FCString& name) {
  // Searches only the root's direct children; when several scenes share the caption, the first one
  // wins.
  for (UxChartNode* child : root.subList)
    if (child->isScene() && !child->has(kNodeLink) && child->caption.view() == name.view())
      return child;
  return nullptr;
}

int runView(int argc, char** argv) {
  const std::optional<ViewArguments> arguments = readArguments(argc, argv);
  if (!arguments) return kUsageError;
  std::optional<FCString> sceneName;
  if (arguments->scene) {
    // The name is converted before the project is opened, so an unconvertible name fails early
    // with status 2.
    sceneName = argumentText(*arguments->scene);
    if (!sceneName) {
      std::fprintf(stderr, "%s: the scene name cannot be held in CP932\n", kCommand);
      return kUsageError;
    }
  }

  CliPrompter prompter(kCommand);
  CliProject* const project =
      openCliProject(arguments->project, prompter, kCommand, CliCharacters::Skip);
  if (!project) return kFailed;
  UxChartNode* const root = project->content.nodes->root();

  // The chart shown: the scene's command chart with --scene, else the chart the node lies in
  // with --node, else the scene chart.
  UxChartNode* chart = root;
  // --scene decides the chart. When --node is also given, the node must lie directly in that
  // scene's chart.
  if (sceneName) {
    chart = root ? findScene(*root, *sceneName) : nullptr;
    if (!chart) {
      std::fprintf(stderr, "%s: the project has no scene named %s\n", kCommand,
                   arguments->scene->c_str());
      return kFailed;
    }
  }
  UxChartNode* node = nullptr;
  if (arguments->node) {
    // Without --scene, the chart becomes the node's parent. For example, a node in scene "A"
    // requested together with --scene "B" fails because its parent is not the chart shown.
    node = project->content.nodes->findNode(*arguments->node);
    if (node && !sceneName) chart = node->parent;
    if (!node || !node->parent || node->parent != chart || !node->isBox()) {
      std::fprintf(stderr, "%s: the chart shown has no scene or command node %d\n", kCommand,
                   *arguments->node);
      return kFailed;
    }
  }

  ChartViewState state;
  // The size first: the extent holds the view from the origin.
  (void)state.resize(arguments->width, arguments->height);
  state.setChart(chart);
  // Without --node, the view stays at its top-left corner.
  if (node) (void)state.ensureVisible(*node, false);

  FCVSurface24 surface;
  // The surface matches the view size, so the PNG has exactly the requested size.
  surface.create(arguments->width, arguments->height);
  EditorPictures pictures = EditorPictures::installed();
  ProjectNodePictures nodePictures(project->folder, *project->content.settings);
  SurfaceCanvas canvas(surface, pictures, systemFontSource(), &nodePictures);
  // Paints the chart area inside the view, passing the view's top-left corner as the origin point.
  paintChartArea(chart, state.view(), FCPoint(state.view().left, state.view().top), canvas);

  try {
    writePictureFile(std::string(arguments->out), encodePng(surface.toPicture()));
  } catch (const PictureError& e) {
    std::fprintf(stderr, "%s: %s: %s\n", kCommand, arguments->out, e.what());
    return kFailed;
  }
  // A project that was mended on reading still gives status 1, after the picture has been written.
  return projectRepaired() ? kFailed : 0;
}

// The help text states the defaults and exit statuses used above (1024 x 768; 0, 1 and 2).
CliCommandRegistrar registrar{
    {"view", "draw a chart as the chart view shows it, into a PNG picture",
     "yumetsu-cli view PROJECT.rpj [--scene NAME] [--node ID] [--size W H] OUT.png\n"
     "  Draws the scene chart (or the command chart of the scene NAME, or the chart that holds\n"
     "  node ID) in a view of W x H pixels (1024 x 768 unless given) scrolled to its top-left\n"
     "  corner, or by the least amount that shows node ID, and writes it as OUT.png. Captions\n"
     "  and thumbnails are not drawn yet. Exit status 0 when written, 1 when the project, the\n"
     "  scene or the node cannot be found or OUT.png cannot be written, 2 for a usage error.",
     runView}};

}  // namespace

}  // namespace yumetsu
