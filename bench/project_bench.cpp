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
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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

extern char** environ;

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

struct Finished {
  bool ok = false;     // started and exited with an accepted status
  double seconds = 0;  // from start to exit
  int64_t peakKb = 0;  // the program's peak resident memory
};

// Runs args (args[0] a path) with its output thrown away and waits for it; accepted: the exit
// statuses the program may end with.
Finished runHere(const std::vector<std::string>& args, const std::vector<int>& accepted) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  Finished finished;
  const auto start = std::chrono::steady_clock::now();
  pid_t child = -1;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return finished;
  int status = 0;
  struct rusage usage {};
  if (::wait4(child, &status, 0, &usage) != child) return finished;
  finished.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  finished.peakKb = usage.ru_maxrss;
  if (WIFEXITED(status))
    for (int code : accepted) finished.ok = finished.ok || WEXITSTATUS(status) == code;
  return finished;
}

// The programs are started by a small process forked before this one grows: a program started
// from a large process counts that process's memory in its own peak.
class ProgramRunner {
public:
  void start() {
    int requests[2], replies[2];
    if (::pipe(requests) != 0 || ::pipe(replies) != 0) std::abort();
    const pid_t pid = ::fork();
    if (pid < 0) std::abort();
    if (pid == 0) {
      ::close(requests[1]);
      ::close(replies[0]);
      serve(requests[0], replies[1]);
      ::_exit(0);
    }
    ::close(requests[0]);
    ::close(replies[1]);
    to_ = requests[1];
    from_ = replies[0];
  }

  Finished run(const std::vector<std::string>& args, const std::vector<int>& accepted) {
    std::string request;
    for (int code : accepted) request += std::to_string(code) + ' ';
    request += '\0';
    for (const std::string& arg : args) request += arg + '\0';
    request += '\0';
    const uint32_t length = static_cast<uint32_t>(request.size());
    Finished finished;
    if (!writeAll(to_, &length, sizeof length) || !writeAll(to_, request.data(), request.size()) ||
        !readAll(from_, &finished, sizeof finished))
      return Finished{};
    return finished;
  }

private:
  static bool writeAll(int fd, const void* data, size_t size) {
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
      const ssize_t done = ::write(fd, at, size);
      if (done <= 0) return false;
      at += done;
      size -= static_cast<size_t>(done);
    }
    return true;
  }
  static bool readAll(int fd, void* data, size_t size) {
    char* at = static_cast<char*>(data);
    while (size > 0) {
      const ssize_t done = ::read(fd, at, size);
      if (done <= 0) return false;
      at += done;
      size -= static_cast<size_t>(done);
    }
    return true;
  }
  static void serve(int from, int to) {
    uint32_t length = 0;
    while (readAll(from, &length, sizeof length)) {
      std::string request(length, '\0');
      if (!readAll(from, request.data(), length)) return;
      std::vector<int> accepted;
      size_t at = request.find('\0');
      for (size_t pos = 0; pos < at;) {
        const size_t space = request.find(' ', pos);
        accepted.push_back(std::atoi(request.c_str() + pos));
        pos = space + 1;
      }
      std::vector<std::string> args;
      for (++at; at < request.size() && request[at] != '\0';) {
        const size_t end = request.find('\0', at);
        args.push_back(request.substr(at, end - at));
        at = end + 1;
      }
      const Finished finished = runHere(args, accepted);
      if (!writeAll(to, &finished, sizeof finished)) return;
    }
  }

  int to_ = -1;
  int from_ = -1;
};

ProgramRunner& runner() {
  static ProgramRunner r;
  return r;
}

Finished runProgram(const std::vector<std::string>& args,
                    std::initializer_list<int> accepted = {0}) {
  return runner().run(args, std::vector<int>(accepted));
}

// Times args once per iteration; the last run's peak memory goes to peakKb.
void timeProgram(benchmark::State& state, const std::vector<std::string>& args,
                 std::initializer_list<int> accepted = {0}, int64_t* peakKb = nullptr) {
  for (auto _ : state) {
    const Finished finished = runProgram(args, accepted);
    if (!finished.ok) {
      state.SkipWithError(("failed: " + args[0]).c_str());
      return;
    }
    state.SetIterationTime(finished.seconds);
    if (peakKb != nullptr) *peakKb = finished.peakKb;
  }
}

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
  // Repetitions interleaved at random, unless the command line says otherwise after it.
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> args(argv, argv + argc);
  args.insert(args.begin() + 1, interleave);
  int argCount = static_cast<int>(args.size());
  args.push_back(nullptr);
  if (!readBenchmarkOptions(argCount, args.data())) return 1;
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
