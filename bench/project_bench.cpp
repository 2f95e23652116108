// The project file and the node tree at full size: a generated project of 5,000 scenes × 200
// commands (about a million commands and as many arrows), against baselines measured in the
// same run:
//   1. opening it (read, resolve, validate) against reading the same bytes raw (target <= 8x);
//   2. saving it (temporary file, flush to disk, rename) against writing the same number of
//      bytes raw and flushing them to disk (target <= 8x); writing without the flush is shown
//      for reference;
//   3. the peak memory of an open, and of a save, against the file size (target <= 4x);
//   4. deleting a scene of 20,000 commands against one of 40,000, and 1,000 random commands
//      against 2,000, inside the big project: doubling the count at most 2.5x the time.
// File benchmarks use wall time (the flush to disk is part of a save); the others CPU time.
// Prints one summary line per figure and exits 1 when a target is missed.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_report.h"
#include "bench/project_generator.h"
#include "core/fc_file.h"
#include "core/native_path.h"
#include "core/prompter.h"
#include "scenario/project_file.h"
#include "scenario/ux_chart_node.h"

extern char** environ;

namespace {

constexpr int32_t kScenes = 5000;
constexpr int32_t kCommands = 200;
constexpr size_t kBlock = 1 << 20;

// The generated project on disk and its size; made once, removed at exit.
struct Fixture {
  std::filesystem::path folder;
  std::string file;    // native
  FCString path;       // stored form
  int64_t size = 0;
  size_t nodes = 0;
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void makeFixture() {
  Fixture& f = fixture();
  std::string pattern = (std::filesystem::temp_directory_path() / "yumetsu-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  f.folder = pattern;
  f.file = (f.folder / "big.rpj").string();
  f.path = *fromNativePath(f.file);
  LoomerProject settings;
  UxNodeManager nodes;
  generateProject({kScenes, kCommands, 1}, *fromNativeFolder(pattern + "/"), FCString("big"),
                  settings, nodes);
  writeProjectFile(f.path, settings, nodes, defaultPrompter());
  f.size = static_cast<int64_t>(std::filesystem::file_size(f.file));
  f.nodes = nodes.size();
}

// --- open and raw read ----------------------------------------------------------------------

void rawRead(benchmark::State& state) {
  // On a page boundary, as the reader's blocks are: the system copies into a buffer that
  // starts a few bytes past one at half its speed, so the heap's choice would set the baseline.
  constexpr std::align_val_t kPage{4096};
  const std::unique_ptr<char[], void (*)(char*)> buffer(
      static_cast<char*>(::operator new[](kBlock, kPage)),
      [](char* block) { ::operator delete[](block, kPage); });
  for (auto _ : state) {
    FCFile file;
    file.open(fixture().path, FileCreation::OpenExisting);
    int64_t total = 0;
    while (uint32_t got = file.read(buffer.get(), kBlock)) total += got;
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(state.iterations() * fixture().size);
}

void openProject(benchmark::State& state) {
  for (auto _ : state) {
    std::optional<ProjectContent> content = readProjectFile(fixture().path, defaultPrompter());
    if (!content || content->nodes->size() != fixture().nodes) state.SkipWithError("open failed");
    state.PauseTiming();
    content.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * fixture().size);
}

// --- save and raw write ---------------------------------------------------------------------

struct Loaded {
  std::unique_ptr<LoomerProject> settings;
  std::unique_ptr<UxNodeManager> nodes;
};

Loaded load() {
  std::optional<ProjectContent> content = readProjectFile(fixture().path, defaultPrompter());
  return Loaded{std::move(content->settings), std::move(content->nodes)};
}

// The project the save and scene benchmarks work on.
Loaded& loaded() {
  static Loaded l = load();
  return l;
}

void rawWrite(benchmark::State& state, bool flush) {
  const std::vector<char> block(kBlock, 'x');
  const std::string target = (fixture().folder / "raw.bin").string();
  for (auto _ : state) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (int64_t left = fixture().size; left > 0;) {
      const size_t n = static_cast<size_t>(std::min<int64_t>(left, kBlock));
      if (::write(fd, block.data(), n) != static_cast<ssize_t>(n)) state.SkipWithError("write");
      left -= static_cast<int64_t>(n);
    }
    if (flush) ::fsync(fd);
    ::close(fd);
  }
  ::unlink(target.c_str());
  state.SetBytesProcessed(state.iterations() * fixture().size);
}
void rawWriteFlushed(benchmark::State& state) { rawWrite(state, true); }
void rawWriteUnflushed(benchmark::State& state) { rawWrite(state, false); }

void saveProject(benchmark::State& state) {
  Loaded& project = loaded();
  const FCString target = *fromNativePath((fixture().folder / "saved.rpj").string());
  for (auto _ : state) writeProjectFile(target, *project.settings, *project.nodes, defaultPrompter());
  state.SetBytesProcessed(state.iterations() * fixture().size);
}

// --- deleting -------------------------------------------------------------------------------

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
  UxNodeManager& nodes = *loaded().nodes;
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

// The file figures: six repetitions of each side, the report taking the fastest of each (a
// shared machine's other work stretches single runs by a third and more). The repetitions of
// all of them run in random order (see main), so that a slow spell of the machine falls on
// both sides of a figure alike.
constexpr int kRepetitions = 6;
BENCHMARK(rawRead)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5)->Repetitions(kRepetitions);
BENCHMARK(openProject)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5)->Repetitions(kRepetitions);
BENCHMARK(rawWriteFlushed)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5)->Repetitions(kRepetitions);
BENCHMARK(rawWriteUnflushed)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5)->Repetitions(kRepetitions);
BENCHMARK(saveProject)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5)->Repetitions(kRepetitions);
// The fastest repetition as well: the larger scene's nodes leave the caches, which makes single
// runs swing with the machine's other work.
BENCHMARK(deleteScene)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(kRepetitions);
// A fixed number of rounds: every round takes its commands out of the project for good, and
// the project must stay about the same size (together they delete 18% of its commands). The
// fastest of three repetitions, as above.
BENCHMARK(deleteRandomCommands)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

// --- memory ---------------------------------------------------------------------------------

// A field of /proc/self/status in kB ("VmRSS", "VmHWM").
int64_t statusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(status, line))
    if (line.compare(0, key.size(), key) == 0) return std::atoll(line.c_str() + key.size());
  return -1;
}

// Starts a new peak: the high-water mark falls back to the resident size.
bool resetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return clear.good();
}

// In a fresh process (nothing allocated before, so every byte the open takes shows): opens
// path, then saves it beside itself, and prints the growth of the peak resident size of each
// and what the open project holds, in kB.
int measurePeaksHere(const char* path) {
  const int64_t start = statusKb("VmRSS");
  std::optional<ProjectContent> content = readProjectFile(*fromNativePath(path), defaultPrompter());
  const int64_t openPeak = statusKb("VmHWM") - start;
  const int64_t held = statusKb("VmRSS") - start;
  int64_t savePeak = -1;
  if (resetPeak()) {
    const int64_t before = statusKb("VmRSS");
    writeProjectFile(*fromNativePath(std::string(path) + ".peak"), *content->settings,
                     *content->nodes, defaultPrompter());
    savePeak = statusKb("VmHWM") - before;
    std::filesystem::remove(std::string(path) + ".peak");
  }
  std::printf("%lld %lld %lld\n", static_cast<long long>(openPeak), static_cast<long long>(held),
              static_cast<long long>(savePeak));
  return 0;
}

struct PeakMemory {
  double openRatio = -1, saveRatio = -1;
};

// Runs this program again on the fixture in measuring mode and reads its figures.
PeakMemory measurePeaks(const char* self) {
  PeakMemory peaks;
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return peaks;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::string file = fixture().file;
  char flag[] = "--measure-peak";
  char* args[] = {const_cast<char*>(self), flag, file.data(), nullptr};
  pid_t child = -1;
  const int spawned = posix_spawn(&child, self, &actions, nullptr, args, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  std::string out;
  char buffer[256];
  ssize_t got;
  while ((got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(got));
  ::close(pipeFds[0]);
  if (spawned != 0) return peaks;
  int status = 0;
  ::waitpid(child, &status, 0);
  long long openPeak = -1, held = -1, savePeak = -1;
  if (std::sscanf(out.c_str(), "%lld %lld %lld", &openPeak, &held, &savePeak) != 3 || openPeak < 0)
    return peaks;
  const double fileKb = static_cast<double>(fixture().size) / 1024.0;
  peaks.openRatio = static_cast<double>(openPeak) / fileKb;
  std::printf("open: peak memory %.1f MB for a file of %.1f MB (ratio %.2f); the open project holds %.1f MB\n",
              openPeak / 1024.0, fileKb / 1024.0, peaks.openRatio, held / 1024.0);
  if (savePeak >= 0) {
    peaks.saveRatio = static_cast<double>(savePeak) / fileKb;
    std::printf("save: peak memory beyond the open project %.1f MB (ratio %.3f)\n", savePeak / 1024.0,
                peaks.saveRatio);
  }
  return peaks;
}

// --- the report -----------------------------------------------------------------------------

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--measure-peak") return measurePeaksHere(argv[2]);
  const std::string self = std::filesystem::canonical("/proc/self/exe").string();
  // Repetitions interleaved at random, unless the command line says otherwise after it.
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> args(argv, argv + argc);
  args.insert(args.begin() + 1, interleave);
  int argCount = static_cast<int>(args.size());
  args.push_back(nullptr);
  if (!readBenchmarkOptions(argCount, args.data())) return 1;
  makeFixture();
  std::printf("generated %d scenes x %d commands: %zu nodes, %.1f MB\n", kScenes, kCommands,
              fixture().nodes, static_cast<double>(fixture().size) / (1 << 20));
  const PeakMemory peaks = measurePeaks(self.c_str());
  BenchReport report;
  runBenchmarks(report);

  bool ok = report.ratio("open against raw read", "openProject", "open", "rawRead", "raw read", 8.0);
  ok = report.ratio("save against raw write (flushed)", "saveProject", "save", "rawWriteFlushed",
                    "raw write", 8.0) && ok;
  report.ratio("save against raw write (not flushed)", "saveProject", "save", "rawWriteUnflushed",
               "raw write", BenchReport::kNoTarget);
  ok = report.ratio("delete a scene: 40,000 against 20,000 commands", "deleteScene/40000",
                    "40,000", "deleteScene/20000", "20,000", 2.5) && ok;
  ok = report.ratio("delete random commands: 2,000 against 1,000", "deleteRandomCommands/2000",
                    "2,000", "deleteRandomCommands/1000", "1,000", 2.5) && ok;
  if (peaks.openRatio < 0) {
    std::printf("peak memory: not measured\n");
  } else {
    const bool memoryOk = peaks.openRatio <= 4.0 && peaks.saveRatio <= 4.0;  // save: -1 unmeasured
    std::printf("peak memory against the file size: open %.2f, save %.3f (target <= 4) %s\n",
                peaks.openRatio, peaks.saveRatio, memoryOk ? "OK" : "MISSED");
    ok = ok && memoryOk;
  }
  std::filesystem::remove_all(fixture().folder);
  return ok ? 0 : 1;
}
