// The project file and the node tree at full size: a generated project of 5,000 scenes × 200
// commands (about a million commands and as many arrows), measured as a user meets it, each
// against a baseline measured in the same run:
//   1. a fresh `yumetsu-cli check` of one scene (a process that opens the project once and
//      exits) against `cat FILE > /dev/null` in a fresh process (target <= 12x);
//   2. the peak memory of that process against the file size (target <= 3x);
//   3. a fresh `yumetsu-cli resave` against a flushed raw copy, `dd … conv=fsync` (target
//      <= 12x);
//   4. undo in a project of 20,000 commands against opening that project (target <= 1.5x);
//   5. deleting a scene of 20,000 commands against one of 40,000, and 1,000 random commands
//      against 2,000, inside the big project: doubling the count at most 2.5x the time.
// Programs are timed by wall time from start to exit; the rest by CPU time. Prints one summary
// line per figure and exits 1 when a target is missed.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_report.h"
#include "bench/program_runner.h"
#include "bench/project_generator.h"
#include "core/encoding.h"
#include "core/native_path.h"
#include "core/prompter.h"
#include "platform/system_clock.h"
#include "scenario/edit_history.h"
#include "scenario/project_file.h"
#include "scenario/project_reader.h"
#include "scenario/project_session.h"
#include "scenario/ux_chart_node.h"

using namespace yumetsu;

namespace {

constexpr int32_t kScenes = 5000;
constexpr int32_t kCommands = 200;
constexpr int32_t kUndoScenes = 100;  // × 200 commands: the undo project

// The generated projects on disk; made once, removed at exit.
struct Fixture {
  std::filesystem::path folder;
  std::string file;  // the big project, native
  FCString path;     // the same, stored form
  int64_t size = 0;
  size_t nodes = 0;
  std::string scene;                 // the caption of a scene of it, UTF-8
  std::filesystem::path undoFolder;  // the undo project's folder
  FCString undoPath;                 // its file
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

// Generates a project of scenes × kCommands named name into folder and writes it there.
void writeGenerated(const std::filesystem::path& folder, int32_t scenes, const char* name,
                    LoomerProject& settings, UxNodeManager& nodes) {
  generateProject({scenes, kCommands, 1}, *fromNativeFolder(folder.string() + "/"), FCString(name),
                  settings, nodes);
  writeProjectFile(*fromNativePath((folder / (std::string(name) + ".rpj")).string()), settings,
                   nodes, defaultPrompter());
}

void makeFixture() {
  Fixture& f = fixture();
  std::string pattern = (std::filesystem::temp_directory_path() / "yumetsu-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  f.folder = pattern;
  {
    LoomerProject settings;
    UxNodeManager nodes;
    writeGenerated(f.folder, kScenes, "big", settings, nodes);
    f.nodes = nodes.size();
    // A scene in the middle of the chart, by its caption.
    for (UxChartNode* child : nodes.root()->subList)
      if (child->isScene() && !child->has(kNodeStart | kNodeLink) && child->subId > kScenes / 2) {
        f.scene = cp932ToUtf8(child->caption.view()).text;
        break;
      }
  }
  f.file = (f.folder / "big.rpj").string();
  f.path = *fromNativePath(f.file);
  f.size = static_cast<int64_t>(std::filesystem::file_size(f.file));
  f.undoFolder = f.folder / "undo";
  std::filesystem::create_directories(f.undoFolder);
  LoomerProject settings;
  UxNodeManager nodes;
  writeGenerated(f.undoFolder, kUndoScenes, "undo", settings, nodes);
  f.undoPath = *fromNativePath((f.undoFolder / "undo.rpj").string());
}

// --- programs run as the user runs them ------------------------------------------------------

int64_t& checkPeakKb() {
  static int64_t kb = 0;
  return kb;
}

void rawReadProcess(benchmark::State& state) { timeProgram(state, {"/bin/cat", fixture().file}); }

void checkProcess(benchmark::State& state) {
  // Exit status 1: the check found something to report; 2 would be a project it cannot read.
  timeProgram(state, {YUMETSU_CLI, "check", fixture().file, "--scene", fixture().scene}, {0, 1},
              &checkPeakKb());
}

void rawCopyProcess(benchmark::State& state) {
  const std::string target = (fixture().folder / "copy.bin").string();
  timeProgram(state, {"/bin/dd", "if=" + fixture().file, "of=" + target, "bs=1M", "conv=fsync"});
  std::filesystem::remove(target);
}

void resaveProcess(benchmark::State& state) {
  const std::string target = (fixture().folder / "resaved.rpj").string();
  timeProgram(state, {YUMETSU_CLI, "resave", fixture().file, target});
  std::filesystem::remove(target);
}

// --- undo against open, in the editor's process ------------------------------------------------

void openUndoProject(benchmark::State& state) {
  for (auto _ : state) {
    std::optional<ProjectContent> content = readProjectFile(fixture().undoPath, defaultPrompter());
    if (!content) state.SkipWithError("open failed");
    state.PauseTiming();
    content.reset();
    state.ResumeTiming();
  }
}

void undoInProject(benchmark::State& state) {
  ProjectSession session(defaultPrompter());
  if (!session.open(fixture().undoPath)) {
    state.SkipWithError("open failed");
    return;
  }
  EditHistory history(session, defaultPrompter(), systemClock());
  for (auto _ : state) {
    state.PauseTiming();
    // A fresh snapshot each time (this also waits for the redo file of the last undo).
    history.takeSnapshot(FCString("bench"));
    state.ResumeTiming();
    if (!history.undo()) state.SkipWithError("undo failed");
  }
}

// --- deleting -------------------------------------------------------------------------------

struct Loaded {
  std::unique_ptr<LoomerProject> settings;
  std::unique_ptr<UxNodeManager> nodes;
};

Loaded load() {
  std::optional<ProjectContent> content = readProjectFile(fixture().path, defaultPrompter());
  return Loaded{std::move(content->settings), std::move(content->nodes)};
}

// A scene of count commands chained from its start node, under the big project's root.
UxChartNode* addScene(UxNodeManager& nodes, int count) {
  UxChartNode* scene = nodes.root()->createChild(0, 0, NODE_SCENE);
  UxChartNode* previous = scene->createStartChild();
  for (int i = 0; i < count; ++i) {
    UxChartNode* command = scene->createCommandChild(16, 100 + 64 * i, 13, FCString("100"));
    previous->connect(command);
    previous = command;
  }
  return scene;
}

void deleteScene(benchmark::State& state) {
  static Loaded project = load();
  UxNodeManager& nodes = *project.nodes;
  const size_t before = nodes.size();
  for (auto _ : state) {
    state.PauseTiming();
    UxChartNode* scene = addScene(nodes, static_cast<int>(state.range(0)));
    state.ResumeTiming();
    nodes.root()->deleteChild(scene);
  }
  if (nodes.size() != before) state.SkipWithError("the scene was not deleted whole");
  state.counters["nodes"] = static_cast<double>(2 * state.range(0) + 2);
}

void deleteRandomCommands(benchmark::State& state) {
  // A project of its own: the commands it takes out leave free node slots all over the
  // project, which later nodes would fill, and the scene benchmarks (in random order with this
  // one) would delete scattered nodes instead of a scene made in one piece.
  static Loaded own = load();
  UxNodeManager& nodes = *own.nodes;
  // Every command that is not a start node: each deletion takes it and its two arrows.
  static std::vector<int32_t> pool = [&] {
    std::vector<int32_t> ids;
    nodes.forEachNode([&](UxChartNode& node) {
      if (node.isCommand() && !node.has(kNodeStart)) ids.push_back(node.nodeId);
    });
    return ids;
  }();
  uint64_t random = 88172645463325252ull;
  std::vector<UxChartNode*> picked;
  for (auto _ : state) {
    state.PauseTiming();
    if (pool.size() < static_cast<size_t>(state.range(0))) state.SkipWithError("no commands left");
    picked.clear();
    for (int64_t i = 0; i < state.range(0) && !pool.empty(); ++i) {
      random ^= random << 13;
      random ^= random >> 7;
      random ^= random << 17;
      const size_t at = random % pool.size();
      picked.push_back(nodes.findNode(pool[at]));
      pool[at] = pool.back();
      pool.pop_back();
    }
    state.ResumeTiming();
    for (UxChartNode* node : picked) node->parent->deleteChild(node);
  }
}

// Each figure takes the fastest of its repetitions (a shared machine's other work stretches
// single runs by a third and more), and the repetitions of all of them run in random order (see
// main), so that a slow spell of the machine falls on both sides of a figure alike.
constexpr int kRepetitions = 5;
BENCHMARK(rawReadProcess)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2)
    ->Repetitions(kRepetitions);
BENCHMARK(checkProcess)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2)
    ->Repetitions(kRepetitions);
BENCHMARK(rawCopyProcess)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kRepetitions);
BENCHMARK(resaveProcess)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kRepetitions);
BENCHMARK(openUndoProject)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(kRepetitions);
BENCHMARK(undoInProject)->Unit(benchmark::kMillisecond)->Iterations(8)->Repetitions(kRepetitions);
BENCHMARK(deleteScene)
    ->Arg(20000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(kRepetitions);
// A fixed number of rounds: every round takes its commands out of the project for good, and
// the project must stay about the same size (together they delete 18% of its commands).
BENCHMARK(deleteRandomCommands)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  if (!readInterleavedBenchmarkOptions(argc, argv)) return 1;
  runner().start();
  makeFixture();
  std::printf(
      "generated %d scenes x %d commands: %zu nodes, %.1f MB; a chart node takes %zu bytes\n",
      kScenes, kCommands, fixture().nodes, static_cast<double>(fixture().size) / (1 << 20),
      sizeof(UxChartNode));
  BenchReport report;
  runBenchmarks(report);

  bool ok = report.ratio("fresh check of one scene against cat", "checkProcess", "check",
                         "rawReadProcess", "cat", 12.0);
  ok = report.ratio("fresh resave against a flushed copy (dd conv=fsync)", "resaveProcess",
                    "resave", "rawCopyProcess", "dd", 12.0) &&
       ok;
  ok = report.ratio("undo against open, 20,000 commands", "undoInProject", "undo",
                    "openUndoProject", "open", 1.5) &&
       ok;
  ok = report.ratio("delete a scene: 40,000 against 20,000 commands", "deleteScene/40000", "40,000",
                    "deleteScene/20000", "20,000", 2.5) &&
       ok;
  ok = report.ratio("delete random commands: 2,000 against 1,000", "deleteRandomCommands/2000",
                    "2,000", "deleteRandomCommands/1000", "1,000", 2.5) &&
       ok;
  if (checkPeakKb() > 0) {
    const double ratio =
        static_cast<double>(checkPeakKb()) * 1024.0 / static_cast<double>(fixture().size);
    const bool memoryOk = ratio <= 3.0;
    std::printf(
        "peak memory of the fresh check: %.1f MB for a file of %.1f MB, ratio %.2f (target <= 3) %s\n",
        checkPeakKb() / 1024.0, fixture().size / 1048576.0, ratio, memoryOk ? "OK" : "MISSED");
    ok = ok && memoryOk;
  }
  std::filesystem::remove_all(fixture().folder);
  return ok ? 0 : 1;
}
