// The editor as a writer meets it, whole processes timed from start to exit under Qt's
// offscreen platform, each against a baseline measured in the same run:
//   1. `yumetsu --quit-after-paint` on a copy of the demo project (start, open, first painted
//      scene chart) against a bare Qt window program that ends after its first paint
//      (bench/qt/bare_qt_window): target <= 1.5x;
//   2. the same on the generated 5,000 scenes × 200 commands project against a fresh
//      `yumetsu-cli check` of one scene, the command line's open of the same file (a process
//      that reads the whole project and checks one scene; `dump` would time printing
//      gigabytes of text): target <= 1.3x.
// The projects lie in a temporary folder that is their stored folder, so opening them asks
// nothing; YUMETSU_HOME points into it, so no real settings are read or written. The fastest
// of the repetitions counts. Prints one summary line per figure and exits 1 when a target is
// missed.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_report.h"
#include "bench/program_runner.h"
#include "bench/project_generator.h"
#include "core/encoding.h"
#include "core/native_path.h"
#include "core/prompter.h"
#include "scenario/project_file.h"
#include "scenario/project_reader.h"
#include "scenario/ux_chart_node.h"

using namespace yumetsu;

namespace {

constexpr int32_t kScenes = 5000;
constexpr int32_t kCommands = 200;

// The projects on disk; made once, removed at exit.
struct Fixture {
  std::filesystem::path folder;
  std::string demo;   // the copy of the demo project, native
  std::string big;    // the generated project, native
  std::string scene;  // the caption of a scene of it, UTF-8
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

// The temporary folder, and the environment every program started from here runs in; before
// the program runner starts, which keeps this environment.
bool prepareEnvironment() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "yumetsu-editor-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return false;
  fixture().folder = pattern;
  const std::string home = pattern + "/home";
  std::filesystem::create_directories(home);
  return ::setenv("QT_QPA_PLATFORM", "offscreen", 1) == 0 &&
         ::setenv("YUMETSU_HOME", home.c_str(), 1) == 0;
}

// A copy of the demo project whose stored folder is the copy's own.
bool copyDemo() {
  Fixture& f = fixture();
  const std::filesystem::path copy = f.folder / "demo";
  std::filesystem::copy(YUMETSU_DEMO, copy, std::filesystem::copy_options::recursive);
  f.demo = (copy / "demo.rpj").string();
  const FCString path = *fromNativePath(f.demo);
  std::optional<ProjectContent> content = readProjectFile(path, defaultPrompter());
  if (!content) return false;
  content->settings->setLocation(*fromNativeFolder(copy.string() + "/"), std::nullopt);
  writeProjectFile(path, *content->settings, *content->nodes, defaultPrompter());
  return true;
}

// The generated project, as the project benchmark makes it, and a scene in its middle.
void generateBig() {
  Fixture& f = fixture();
  const std::filesystem::path folder = f.folder / "big";
  std::filesystem::create_directories(folder);
  LoomerProject settings;
  UxNodeManager nodes;
  generateProject({kScenes, kCommands, 1}, *fromNativeFolder(folder.string() + "/"),
                  FCString("big"), settings, nodes);
  f.big = (folder / "big.rpj").string();
  writeProjectFile(*fromNativePath(f.big), settings, nodes, defaultPrompter());
  for (UxChartNode* child : nodes.root()->subList)
    if (child->isScene() && !child->has(kNodeStart | kNodeLink) && child->subId > kScenes / 2) {
      f.scene = cp932ToUtf8(child->caption.view()).text;
      break;
    }
}

void bareWindowProcess(benchmark::State& state) { timeProgram(state, {BARE_QT_WINDOW}); }

void editorDemoProcess(benchmark::State& state) {
  timeProgram(state, {YUMETSU_EDITOR, "--quit-after-paint", fixture().demo});
}

void checkBigProcess(benchmark::State& state) {
  // Exit status 1: the check found something to report; 2 would be a project it cannot read.
  timeProgram(state, {YUMETSU_CLI, "check", fixture().big, "--scene", fixture().scene}, {0, 1});
}

void editorBigProcess(benchmark::State& state) {
  timeProgram(state, {YUMETSU_EDITOR, "--quit-after-paint", fixture().big});
}

// The repetitions of all of them run in random order (see main), so that a slow spell of the
// machine falls on both sides of a figure alike.
constexpr int kRepetitions = 5;
BENCHMARK(bareWindowProcess)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3)
    ->Repetitions(kRepetitions);
BENCHMARK(editorDemoProcess)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3)
    ->Repetitions(kRepetitions);
BENCHMARK(checkBigProcess)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kRepetitions);
BENCHMARK(editorBigProcess)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kRepetitions);

}  // namespace

int main(int argc, char** argv) {
  if (!readInterleavedBenchmarkOptions(argc, argv)) return 1;
  if (!prepareEnvironment()) {
    std::fprintf(stderr, "editor_bench: cannot make a temporary folder\n");
    return 1;
  }
  runner().start();
  if (!copyDemo()) {
    std::fprintf(stderr, "editor_bench: cannot read the demo project\n");
    std::filesystem::remove_all(fixture().folder);
    return 1;
  }
  generateBig();
  BenchReport report;
  runBenchmarks(report);

  bool ok = report.ratio("start with the demo project against a bare Qt window",
                         "editorDemoProcess", "editor", "bareWindowProcess", "bare window", 1.5);
  ok = report.ratio(
           "open of the 5,000-scene project: editor (scene chart painted) against "
           "yumetsu-cli check of one scene",
           "editorBigProcess", "editor", "checkBigProcess", "check", 1.3) &&
       ok;
  std::filesystem::remove_all(fixture().folder);
  return ok ? 0 : 1;
}
