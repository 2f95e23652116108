// The chart checks, editing and undo at full size, against baselines measured in the same run:
//   1. every check on a generated command chart of 20,000 commands against the same check on
//      one of 40,000: doubling the chart at most 2.5x the time (no check clears or walks the
//      whole chart per node). The caches are emptied before each run (a chart of 20,000
//      commands fits in the processor's caches and one of 40,000 does not, which would measure
//      the caches rather than the checks), and the fastest of three repetitions counts (other
//      programs on the machine only slow a run). The same figures with every tenth command
//      made a pair command (sounds on four channels, layout moves and their ends, some left
//      without a partner), so that the pair walks have work to do, are shown for reference:
//      their walks pass exactly twice the nodes on the larger chart, but the error check's
//      walks follow a pass over the whole chart that leaves the smaller chart in the cache;
//   2. connecting two nodes with the default checks of a new project (the error check of the
//      whole chart) on the generator's chart of 20,000 commands: under a millisecond;
//   3. finding a scene by its caption in a generated project of 5,000 scenes x 200 commands
//      (about two million nodes with the arrows): under a millisecond; the search from the
//      root is shown for reference;
//   4. taking an undo snapshot of that project against saving it, and undoing (which also
//      writes the redo file) against opening it: each at most 1.5x.
// Check and editing benchmarks use CPU time, file benchmarks wall time. Prints one summary line
// per figure and exits 1 when a target is missed.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_report.h"
#include "bench/project_generator.h"
#include "core/native_path.h"
#include "core/prompter.h"
#include "platform/system_clock.h"
#include "scenario/chart_checks.h"
#include "scenario/chart_connect.h"
#include "scenario/chart_edit_context.h"
#include "scenario/chart_highlights.h"
#include "scenario/chart_marks.h"
#include "scenario/chart_view_port.h"
#include "scenario/chart_walk.h"
#include "scenario/command_record.h"
#include "scenario/edit_history.h"
#include "scenario/pair_finder.h"
#include "scenario/project_file.h"
#include "scenario/project_session.h"
#include "scenario/ux_chart_node.h"
#include "scenario/ux_node_manager.h"

using namespace yumetsu;

namespace {

constexpr int32_t kBigScenes = 5000;
constexpr int32_t kBigCommands = 200;

// A temporary folder for the benchmark's files, removed at exit.
const std::filesystem::path& scratchFolder() {
  static const std::filesystem::path folder = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "yumetsu-chart-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return std::filesystem::path(pattern);
  }();
  return folder;
}

FCString storedFolder(const std::filesystem::path& folder) {
  return *fromNativeFolder(folder.string() + "/");
}

// Empties the processor's caches (and most of the address translation caches) by writing a
// buffer larger than the last-level cache.
void evictCaches() {
  static std::vector<char> buffer(64 << 20);
  static char round = 0;
  ++round;
  for (size_t i = 0; i < buffer.size(); i += 64) buffer[i] = round;
  benchmark::ClobberMemory();
}

// --- the command charts ---------------------------------------------------------------------

// A generated project of one scene of commands commands, with every tenth command turned
// into a pair command.
struct CommandChart {
  ProjectSession session{defaultPrompter()};
  ChartViewPort view;
  ChartEditContext context{session, defaultPrompter(), view};
  UxChartNode* chart = nullptr;
  UxChartNode* start = nullptr;
  UxChartNode* firstSound = nullptr;
  UxChartNode* firstMusic = nullptr;
  std::vector<UxChartNode*> chain;  // the commands in chain order

  CommandChart(int32_t commands, bool withPairs) {
    generateProject({1, commands, 7}, storedFolder(scratchFolder()), FCString("chart"),
                    session.settings(), session.nodes());
    session.nodes().forEachNode([&](UxChartNode& node) {
      if (node.isScene() && !node.has(kNodeLink) &&
          (chart == nullptr || node.subList.count() > chart->subList.count()))
        chart = &node;
    });
    start = chartStartNode(*chart);
    for (UxChartNode* node = walkStep(*start, WalkDirection::Forward); node != nullptr;
         node = walkStep(*node, WalkDirection::Forward))
      chain.push_back(node);
    // Pairs: a sound played on channel k and stopped three commands on, except on channel 3
    // which is never stopped; a move with end closed five commands on, every other one not.
    for (size_t i = 0; withPairs && i + 10 < chain.size(); i += 10) {
      const int32_t channel = static_cast<int32_t>(i / 10 % 4);
      fill(chain[i], 230, FCString::formatted("%d,0,0", channel), -1);
      if (channel != 3) fill(chain[i + 3], 231, FCString::formatted("%d", channel), -1);
      if (i % 20 == 0) {
        fill(chain[i + 1], 226, FCString("0"), 2);
        if (i % 40 == 0) fill(chain[i + 6], 227, FCString("0"), -1);
      }
    }
    firstSound = chain.front();
    for (UxChartNode* node : chain)
      if (node->commandCode() == 50) {
        firstMusic = node;
        break;
      }
  }

  static void fill(UxChartNode* node, int32_t code, const FCString& params, int32_t id) {
    if (!node->command) node->command = std::make_unique<UxKorvanEditData>();
    node->command->fill(code, id, params, FCString(), 0, 0);
  }
};

// The charts: range(0) commands, range(1) 1 with pair commands; all four made before any is
// measured.
CommandChart& commandChart(int64_t commands, int64_t pairs) {
  static std::unique_ptr<CommandChart> charts[2][2] = {
      {std::make_unique<CommandChart>(20000, false), std::make_unique<CommandChart>(20000, true)},
      {std::make_unique<CommandChart>(40000, false), std::make_unique<CommandChart>(40000, true)}};
  return *charts[commands == 20000 ? 0 : 1][pairs != 0 ? 1 : 0];
}

// Runs check once per iteration on the chart of state's arguments, caches emptied first.
template <class Check>
void coldRuns(benchmark::State& state, Check check) {
  CommandChart& c = commandChart(state.range(0), state.range(1));
  for (auto _ : state) {
    state.PauseTiming();
    evictCaches();
    state.ResumeTiming();
    check(c);
  }
}

void errorCheckBench(benchmark::State& state) {
  int found = 0;
  coldRuns(state, [&](CommandChart& c) { found = errorCheck(*c.chart, &c.view); });
  state.counters["findings"] = found;
}

void loopWalkBench(benchmark::State& state) {
  coldRuns(state, [](CommandChart& c) { benchmark::DoNotOptimize(loopWalk(*c.start)); });
}

void routeBench(benchmark::State& state) {
  int marked = 0;
  coldRuns(state, [&](CommandChart& c) { marked = showRoute(*c.chart, nullptr, c.view); });
  state.counters["marked"] = marked;
}

void sameKindBench(benchmark::State& state) {
  // Alternating between two families, so that every round changes the marks.
  bool sound = false;
  coldRuns(state, [&](CommandChart& c) {
    sound = !sound;
    emphasiseSameKind(sound ? *c.firstSound : *c.start, &c.view);
  });
}

void pairFinderBench(benchmark::State& state) {
  // With pairs: a sound on channel 3 near the start, whose walk runs to the next sound on that
  // channel, and a move without its end, whose walk runs to the next move. Without: a music
  // command, whose walk may run to the end of the chart.
  coldRuns(state, [](CommandChart& c) {
    for (UxChartNode* node : {c.chain[30], c.chain[21], c.firstMusic})
      if (node != nullptr) benchmark::DoNotOptimize(findPair(*node, true, true, &c.view).partner);
  });
}

void clearMarksBench(benchmark::State& state) {
  coldRuns(state, [](CommandChart& c) {
    benchmark::DoNotOptimize(clearMarks(*c.chart, kClearEverything, &c.view));
  });
}

void connectBench(benchmark::State& state) {
  static CommandChart c(static_cast<int32_t>(state.range(0)), false);
  // Reconnects a command in the middle of the chain to a later one and back.
  UxChartNode* from = c.chain[c.chain.size() / 2];
  UxChartNode* next = c.chain[c.chain.size() / 2 + 1];
  UxChartNode* later = c.chain[c.chain.size() / 2 + 5];
  connectNodes(c.context, *from, later);  // the first error check warms the chart
  connectNodes(c.context, *from, next);
  for (auto _ : state) {
    if (!connectNodes(c.context, *from, later)) state.SkipWithError("not connected");
    state.PauseTiming();
    connectNodes(c.context, *from, next);
    state.ResumeTiming();
  }
}

// --- the big project ------------------------------------------------------------------------

struct BigProject {
  std::filesystem::path folder;
  FCString path;
  ProjectSession session{defaultPrompter()};
  ChartViewPort view;
  EditHistory history{session, defaultPrompter(), systemClock()};
  ChartEditContext context{session, defaultPrompter(), view, &history};
  FCString lastScene;

  BigProject() {
    folder = scratchFolder() / "big";
    std::filesystem::create_directories(folder);
    generateProject({kBigScenes, kBigCommands, 1}, storedFolder(folder), FCString("big"),
                    session.settings(), session.nodes());
    path = *fromNativePath((folder / "big.rpj").string());
    writeProjectFile(path, session.settings(), session.nodes(), defaultPrompter());
    // Every figure starts from the tree as read from the file.
    if (!session.open(path, ProjectSession::OpenOptions{false, false})) std::abort();
    history.reset();
    for (UxChartNode* child : session.nodes().root()->subList)
      if (child->isScene() && !child->has(kNodeLink)) lastScene = child->caption;
    view.showChart(session.nodes().root());
  }
};

BigProject& bigProject() {
  static BigProject big;
  return big;
}

void findCaptionIndexed(benchmark::State& state) {
  BigProject& big = bigProject();
  big.context.captions().invalidate();
  big.context.findNodeByCaption(big.lastScene);  // builds the index
  for (auto _ : state) {
    UxChartNode* found = big.context.findNodeByCaption(big.lastScene);
    if (found == nullptr || found->caption.view() != big.lastScene.view())
      state.SkipWithError("not found");
  }
}

void findCaptionFromRoot(benchmark::State& state) {
  BigProject& big = bigProject();
  const uint32_t mask = (uint32_t{kNodeLink} << 16) | NODE_SCENE | NODE_COMMAND;
  for (auto _ : state)
    benchmark::DoNotOptimize(big.session.nodes().root()->findByCaption(mask, big.lastScene));
}

void saveBig(benchmark::State& state) {
  BigProject& big = bigProject();
  const FCString target = *fromNativePath((big.folder / "saved.rpj").string());
  for (auto _ : state)
    writeProjectFile(target, big.session.settings(), big.session.nodes(), defaultPrompter());
}

void snapshotBig(benchmark::State& state) {
  BigProject& big = bigProject();
  for (auto _ : state)
    if (!big.history.takeSnapshot(FCString("bench"))) state.SkipWithError("no snapshot");
}

void openBig(benchmark::State& state) {
  BigProject& big = bigProject();
  for (auto _ : state) {
    if (!big.session.open(big.path, ProjectSession::OpenOptions{false, false}))
      state.SkipWithError("not opened");
    big.view.showChart(big.session.nodes().root());  // the view lets go of the old tree
    big.context.captions().invalidate();
  }
}

// Undo as the user meets it: after a new snapshot, so that the project it replaces goes to the
// redo file (written on a thread of its own; the next snapshot, outside the timing, waits for
// it).
void undoBig(benchmark::State& state) {
  BigProject& big = bigProject();
  for (auto _ : state) {
    state.PauseTiming();
    big.history.takeSnapshot(FCString("bench"));
    state.ResumeTiming();
    if (!big.history.undo()) state.SkipWithError("no undo");
  }
}

// Undo again: the redo file is already written.
void undoAgainBig(benchmark::State& state) {
  BigProject& big = bigProject();
  big.history.takeSnapshot(FCString("bench"));
  big.history.undo();
  if (!big.history.redoPending()) state.SkipWithError("no redo file");
  for (auto _ : state)
    if (!big.history.undo()) state.SkipWithError("no undo");
}

const char* const kChecks[] = {"errorCheckBench", "loopWalkBench",   "routeBench",
                               "sameKindBench",   "pairFinderBench", "clearMarksBench"};

// Each check on both sizes, without (0) and with (1) pair commands.
void checkSizes(benchmark::internal::Benchmark* b) {
  b->ArgsProduct({{20000, 40000}, {0, 1}})
      ->Unit(benchmark::kMicrosecond)
      ->MinTime(0.2)
      ->Repetitions(3)
      ->ReportAggregatesOnly(false);
}
BENCHMARK(errorCheckBench)->Apply(checkSizes);
BENCHMARK(loopWalkBench)->Apply(checkSizes);
BENCHMARK(routeBench)->Apply(checkSizes);
BENCHMARK(sameKindBench)->Apply(checkSizes);
BENCHMARK(pairFinderBench)->Apply(checkSizes);
BENCHMARK(clearMarksBench)->Apply(checkSizes);
BENCHMARK(connectBench)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(findCaptionIndexed)->Unit(benchmark::kMicrosecond);
BENCHMARK(findCaptionFromRoot)->Unit(benchmark::kMicrosecond);
// Seconds each: a fixed number of rounds.
BENCHMARK(saveBig)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);
BENCHMARK(snapshotBig)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);
BENCHMARK(openBig)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);
BENCHMARK(undoBig)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);
BENCHMARK(undoAgainBig)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);

}  // namespace

int main(int argc, char** argv) {
  if (!readBenchmarkOptions(argc, argv)) return 1;
  BenchReport report;
  runBenchmarks(report);

  bool ok = true;
  std::printf("\n");
  for (const char* check : kChecks)
    for (const char* pairs : {"0", "1"})
      ok &= report.ratio(
          std::string(check) + " 40,000 vs 20,000 commands" + (*pairs == '1' ? ", with pairs" : ""),
          std::string(check) + "/40000/" + pairs, "40,000", std::string(check) + "/20000/" + pairs,
          "20,000", *pairs == '1' ? BenchReport::kNoTarget : 2.5);
  ok &= report.below("connect with the default checks, 20,000 commands", "connectBench/20000", 1.0);
  ok &= report.below("scene by caption, 2 million nodes", "findCaptionIndexed", 1.0);
  report.ratio("scene by caption, 2 million nodes", "findCaptionIndexed", "indexed",
               "findCaptionFromRoot", "searched from the root", BenchReport::kNoTarget);
  ok &= report.ratio("snapshot vs save", "snapshotBig", "snapshot", "saveBig", "save", 1.5);
  ok &=
      report.ratio("undo (with the redo file) vs open", "undoBig", "undo", "openBig", "open", 1.5);
  ok &= report.ratio("undo again vs open", "undoAgainBig", "undo", "openBig", "open", 1.5);
  std::error_code ignored;
  std::filesystem::remove_all(scratchFolder(), ignored);
  return ok ? 0 : 1;
}
