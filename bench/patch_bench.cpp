// The update utility's operations landing in one folder: 1,000 and 16,000 lines of each of
//   m  m;d\<i>          a new folder each,
//   u  u;new.txt;d\f<i> a new file each,
//   cb cb;d\bk_%1       a new backup folder each, its counter searched,
// run by the operation runner into a fresh install folder. The figure of each is the cost per
// operation at 16,000 against that at 1,000 (target <= 1.5x: the cost stays linear in the
// script). The cost is the processor time of this process (user and system: listing folders
// and resolving paths are system time); the wall time per operation is shown beside it as
// "wall_us", mostly the disk's flushes of each copied file on a machine shared with others.
// Exits 1 when a target is missed.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <time.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_report.h"
#include "patchfiles/operation_line.h"
#include "patchfiles/operation_runner.h"
#include "patchfiles/update_ui.h"

using namespace patchfiles;
namespace fs = std::filesystem;

namespace {

class SilentUi final : public UpdateUi {
public:
  void inform(const FCString&, const FCString&, const SiteLink&) override {}
  bool ask(const FCString&, const FCString&) override { return false; }
  std::optional<FCString> chooseFolder(const FCString&, const FCString&) override {
    return std::nullopt;
  }
  void setStatus(const FCString&) override {}
  void appendLog(const FCString&) override {}
};

class NoLauncher final : public Launcher {
public:
  bool startProgram(const std::string&, const std::vector<std::string>&,
                    const std::string&) override {
    return false;
  }
  bool openAddress(const std::string&) override { return false; }
};

// A patch folder holding "new.txt" and an empty install folder holding "d", removed at the end.
class Folders {
public:
  Folders() {
    std::string pattern = (fs::temp_directory_path() / "patch_bench.XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    fs::create_directories(root_ / "patch");
    fs::create_directories(root_ / "install" / "d");
    std::ofstream(root_ / "patch" / "new.txt") << "new";
  }
  ~Folders() { fs::remove_all(root_); }
  FCString patch() const { return *fromNativeFolder((root_ / "patch").string()); }
  FCString install() const { return *fromNativeFolder((root_ / "install").string()); }

private:
  fs::path root_;
};

std::string lineOf(OperationKind kind, int64_t i) {
  switch (kind) {
    case OperationKind::MakeFolder: return "m;d\\" + std::to_string(i);
    case OperationKind::Update: return "u;new.txt;d\\f" + std::to_string(i);
    default: return "cb;d\\bk_%1";
  }
}

double processorSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Runs state.range(0) operations of kind into one folder; the time is per operation.
void runOperations(benchmark::State& state, OperationKind kind) {
  const int64_t count = state.range(0);
  std::vector<OperationLine> lines;
  for (int64_t i = 0; i < count; ++i) lines.push_back(readOperationLine(lineOf(kind, i), 101));
  for (auto _ : state) {
    Folders folders;
    SilentUi ui;
    NoLauncher launcher;
    OperationRunner runner(folders.patch(), folders.install(), ui, launcher,
                           ExecPermission::Refused);
    const auto wallStart = std::chrono::steady_clock::now();
    const double start = processorSeconds();
    for (const OperationLine& line : lines) benchmark::DoNotOptimize(runner.run(line));
    const double spent = processorSeconds() - start;
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
    if (runner.failures() != 0) state.SkipWithError("an operation failed");
    state.SetIterationTime(spent / static_cast<double>(count));
    state.counters["wall_us"] = wall.count() * 1e6 / static_cast<double>(count);
  }
}

void makeFolders(benchmark::State& state) { runOperations(state, OperationKind::MakeFolder); }
void updateFiles(benchmark::State& state) { runOperations(state, OperationKind::Update); }
void backupFolders(benchmark::State& state) {
  runOperations(state, OperationKind::CreateBackupFolder);
}

#define PATCH_BENCHMARK(name)                                                                   \
  BENCHMARK(name)->Arg(1000)->Arg(16000)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit( \
      benchmark::kMicrosecond)
PATCH_BENCHMARK(makeFolders);
PATCH_BENCHMARK(updateFiles);
PATCH_BENCHMARK(backupFolders);

}  // namespace

int main(int argc, char** argv) {
  if (!readInterleavedBenchmarkOptions(argc, argv)) return 2;
  BenchReport report;
  runBenchmarks(report);
  bool ok = true;
  const struct {
    const char* figure;
    const char* name;
  } figures[] = {{"m per operation, 16,000 against 1,000", "makeFolders"},
                 {"u per operation, 16,000 against 1,000", "updateFiles"},
                 {"cb per operation, 16,000 against 1,000", "backupFolders"}};
  for (const auto& figure : figures) {
    const std::string name = figure.name;
    ok = report.ratio(figure.figure, name + "/16000", "16,000", name + "/1000", "1,000", 1.5) && ok;
  }
  return ok ? 0 : 1;
}
