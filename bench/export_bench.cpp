// Scenario export at full size, each figure against a baseline measured in the same run:
//   1. `yumetsu-cli export` of a generated project of 5,000 scenes × 200 commands (about a
//      million commands: some 5,000 files) in a fresh process, as a user runs it, against the
//      floor of its job: `cat` of the project file in a fresh process, plus copying the files
//      the export wrote into a new folder, each flushed to disk (target <= 4x). The files the
//      process wrote are then compared byte for byte with those of exporting one scene after
//      another in this process (ScenarioExport::exportScene); any difference fails the run;
//   2. exporting one scene of 5,000 commands, as leaving its chart does (target < 20 ms),
//      with a raw flushed write of the same file, and its conversion and encoding alone, for
//      reference;
//   3. the peak memory of `yumetsu-cli export --scene` of a project of one scene of 1,000,000
//      commands in a fresh process, against a fresh `yumetsu-cli check` of it: the memory of
//      opening it (target <= 1.5x).
// Programs and file benchmarks use wall time (the flush to disk is part of a save). Prints one
// summary line per figure and exits 1 when a target is missed or the files differ.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_report.h"
#include "bench/program_runner.h"
#include "bench/project_generator.h"
#include "core/encoding.h"
#include "core/native_path.h"
#include "core/prompter.h"
#include "registry/ux_character_table.h"
#include "registry/ux_resource_registry.h"
#include "scenario/project_file.h"
#include "scenario/project_reader.h"
#include "scenario/rld_conversion.h"
#include "scenario/rld_item_maker.h"
#include "scenario/rld_writer.h"
#include "scenario/scenario_export.h"
#include "scenario/ux_chart_node.h"

using namespace yumetsu;

namespace {

// A generated project in memory with a project folder on disk; removed at exit.
struct Project {
  std::filesystem::path folder;
  FCString storedFolder;
  LoomerProject settings;
  UxNodeManager nodes;
  UxCharacterTable characters;
  std::vector<UxChartNode*> scenes;  // the non-link scenes of the scene chart
  std::vector<uint64_t> fileSizes;   // of the files one export writes
  uint64_t totalBytes = 0;

  Project(GeneratorSize size, const char* name) {
    std::string pattern = (std::filesystem::temp_directory_path() /
                           (std::string("yumetsu-export-") + name + "-XXXXXX"))
                              .string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    folder = pattern;
    storedFolder = *fromNativeFolder(pattern + "/");
    generateProject(size, storedFolder, FCString(name), settings, nodes);
    // The generator's speakers are registered (a table takes characters only once it has a
    // file; nothing is saved), so their messages are written as the speakers' own.
    characters.setPath(FCString(storedFolder).append("def.characters.txt"));
    characters.fillDefaults();
    static constexpr std::pair<int32_t, const char*> kSpeakers[] = {
        {3, "花子"}, {4, "太郎"}, {5, "先生"}};
    for (const auto& [id, utf8] : kSpeakers) {
      UxCharacter character;
      character.id = id;
      character.name = FCString(std::string_view(utf8ToCp932(utf8).text));
      if (characters.registerCharacter(character) != kRegisterAdded) std::abort();
    }
    for (UxChartNode* scene : nodes.root()->subList)
      if (scene->isScene() && !scene->has(kNodeLink) && rldChartStart(*scene) != nullptr)
        scenes.push_back(scene);
  }
  ~Project() { std::filesystem::remove_all(folder); }

  MessageGroupContext context() const { return MessageGroupContext{characters, 0, false}; }
  ScenarioExport exporter() {
    return ScenarioExport(nodes, storedFolder, context(), defaultPrompter());
  }

  // Exports everything once; the sizes of the files written.
  std::vector<uint64_t> exportAll() {
    ScenarioExport exporter = this->exporter();
    std::vector<uint64_t> sizes;
    for (UxChartNode* scene : scenes) {
      const ExportResult result = exporter.exportScene(*scene, true);
      if (result.status != ExportStatus::Written) std::abort();
      sizes.push_back(std::filesystem::file_size(toNativePath(result.path).path));
    }
    for (const ExportResult& result : exporter.exportEntryFiles())
      sizes.push_back(std::filesystem::file_size(toNativePath(result.path).path));
    return sizes;
  }
};

Project& longScene() {
  static Project p({4, 5000, 7}, "long");
  return p;
}

// Writes each size as one file of folder, flushed, as a raw baseline of the export.
void writeRawFiles(const std::filesystem::path& folder, const std::vector<uint64_t>& sizes,
                   benchmark::State& state) {
  static const std::vector<char> block(1 << 20, 'x');
  std::filesystem::create_directories(folder);
  for (size_t i = 0; i < sizes.size(); ++i) {
    const std::string path = (folder / (std::to_string(i) + ".raw")).string();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (uint64_t left = sizes[i]; left > 0;) {
      const size_t n = static_cast<size_t>(std::min<uint64_t>(left, block.size()));
      if (::write(fd, block.data(), n) != static_cast<ssize_t>(n)) state.SkipWithError("write");
      left -= n;
    }
    ::fsync(fd);
    ::close(fd);
  }
}

// --- the whole project in a fresh process ------------------------------------------------------

constexpr int32_t kScenes = 5000;
constexpr int32_t kCommands = 200;

// The generated project on disk; made once, removed at exit.
struct ProjectOnDisk {
  std::filesystem::path folder;
  std::string file;  // native
  std::filesystem::path rld() const { return folder / "game" / "rld"; }
};

bool projectMade = false;

ProjectOnDisk& projectOnDisk() {
  static ProjectOnDisk p = [] {
    projectMade = true;
    ProjectOnDisk made;
    std::string pattern =
        (std::filesystem::temp_directory_path() / "yumetsu-export-process-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    made.folder = pattern;
    made.file = (made.folder / "big.rpj").string();
    LoomerProject settings;
    UxNodeManager nodes;
    generateProject({kScenes, kCommands, 1}, *fromNativeFolder(pattern + "/"), FCString("big"),
                    settings, nodes);
    writeProjectFile(*fromNativePath(made.file), settings, nodes, defaultPrompter());
    return made;
  }();
  return p;
}

bool runExportProcess(benchmark::State* state) {
  const Finished finished = runProgram({YUMETSU_CLI, "export", projectOnDisk().file});
  if (!finished.ok && state != nullptr) state->SkipWithError("yumetsu-cli export failed");
  if (finished.ok && state != nullptr) state->SetIterationTime(finished.seconds);
  return finished.ok;
}

void exportProcess(benchmark::State& state) {
  for (auto _ : state)
    if (!runExportProcess(&state)) return;
}

// The files of folder, by name.
std::vector<std::filesystem::path> filesOf(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::string contentOf(const std::filesystem::path& file) {
  std::string bytes(static_cast<size_t>(std::filesystem::file_size(file)), '\0');
  const int fd = ::open(file.c_str(), O_RDONLY);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  bytes.resize(done);
  return bytes;
}

// The floor of the export's job: reading the project file raw in a fresh process, plus copying
// the files the export writes into a new folder, each flushed, and the folder flushed.
void exportFloor(benchmark::State& state) {
  ProjectOnDisk& p = projectOnDisk();
  if (!std::filesystem::exists(p.rld()) && !runExportProcess(&state)) return;
  const std::vector<std::filesystem::path> files = filesOf(p.rld());
  const std::filesystem::path copies = p.folder / "copies";
  for (auto _ : state) {
    std::filesystem::remove_all(copies);
    std::filesystem::create_directories(copies);
    const Finished read = runProgram({"/bin/cat", p.file});
    if (!read.ok) {
      state.SkipWithError("cat failed");
      return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (const std::filesystem::path& file : files) {
      const std::string bytes = contentOf(file);
      const int fd = ::open((copies / file.filename()).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
          ::fsync(fd) != 0)
        state.SkipWithError("copy failed");
      ::close(fd);
    }
    const int folder = ::open(copies.c_str(), O_RDONLY | O_DIRECTORY);
    ::fsync(folder);
    ::close(folder);
    state.SetIterationTime(
        read.seconds +
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::filesystem::remove_all(copies);
}

// Whether the files the process wrote are, name for name and byte for byte, those of
// exporting one scene after another (and then the entry files) in this process, into a folder
// of their own.
bool sameFilesAsOneByOne() {
  ProjectOnDisk& p = projectOnDisk();
  if (!std::filesystem::exists(p.rld()) && !runExportProcess(nullptr)) return false;
  const std::filesystem::path reference = p.folder / "reference";
  std::filesystem::create_directories(reference);
  const FCString projectPath = *fromNativePath(p.file);
  std::optional<ProjectContent> content = readProjectFile(projectPath, defaultPrompter());
  if (!content) return false;
  UxCharacterTable characters;  // as the command line reads them: none, the system ones
  FCString characterFile =
      UxResourceRegistry::settingsFolder(*fromNativeFolder(p.folder.string() + "/"));
  characterFile.append(UxCharacterTable::kFileName);
  (void)characters.load(characterFile, false);
  const LoomerProject& settings = *content->settings;
  const MessageGroupContext context{characters, settings.autoDescriptionThreshold,
                                    (settings.optionBits & kOptionNovelStyle) != 0};
  ScenarioExport exporter(*content->nodes, *fromNativeFolder(reference.string() + "/"), context,
                          defaultPrompter());
  for (UxChartNode* scene : content->nodes->root()->subList)
    if (scene->isScene() && !scene->has(kNodeLink)) (void)exporter.exportScene(*scene, true);
  (void)exporter.exportEntryFiles();

  const std::vector<std::filesystem::path> ours = filesOf(p.rld());
  const std::vector<std::filesystem::path> theirs = filesOf(reference / "game" / "rld");
  bool same = ours.size() == theirs.size();
  for (size_t i = 0; same && i < ours.size(); ++i)
    same = ours[i].filename() == theirs[i].filename() && contentOf(ours[i]) == contentOf(theirs[i]);
  std::printf("files of the fresh export: %zu, one scene after another in this process: %zu, %s\n",
              ours.size(), theirs.size(), same ? "identical OK" : "DIFFERENT");
  return same;
}

// --- one scene of a million commands: peak memory ----------------------------------------------

constexpr int32_t kHugeSceneCommands = 1'000'000;

// The generated one-scene project on disk; made once, removed at exit.
struct HugeScene {
  std::filesystem::path folder;
  std::string file;       // native
  std::string sceneName;  // UTF-8, as the command line takes it
};

bool hugeSceneMade = false;

HugeScene& hugeSceneOnDisk() {
  static HugeScene p = [] {
    hugeSceneMade = true;
    HugeScene made;
    std::string pattern =
        (std::filesystem::temp_directory_path() / "yumetsu-export-huge-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    made.folder = pattern;
    made.file = (made.folder / "huge.rpj").string();
    LoomerProject settings;
    UxNodeManager nodes;
    generateProject({1, kHugeSceneCommands, 1}, *fromNativeFolder(pattern + "/"), FCString("huge"),
                    settings, nodes);
    for (UxChartNode* scene : nodes.root()->subList)
      if (scene->isScene() && scene->caption.view() != "title")
        made.sceneName = cp932ToUtf8(scene->caption.view()).text;
    writeProjectFile(*fromNativePath(made.file), settings, nodes, defaultPrompter());
    return made;
  }();
  return p;
}

// The peak resident memory of the last run of each program; 0 when it did not run.
int64_t hugeSceneCheckKb = 0;
int64_t hugeSceneExportKb = 0;

// Opening the project, as `check` does (its findings end it with status 1).
void hugeSceneCheck(benchmark::State& state) {
  timeProgram(state, {YUMETSU_CLI, "check", hugeSceneOnDisk().file}, {0, 1}, &hugeSceneCheckKb);
}

void hugeSceneExport(benchmark::State& state) {
  const HugeScene& p = hugeSceneOnDisk();
  timeProgram(state, {YUMETSU_CLI, "export", p.file, "--scene", p.sceneName}, {0},
              &hugeSceneExportKb);
}

// "figure: export a MB, check b MB, ratio r (target <= t) OK|MISSED"; false when the ratio is
// above target. Nothing when either program did not run.
bool peakMemoryRatio(const char* figure, int64_t oursKb, int64_t baselineKb, double target) {
  if (oursKb <= 0 || baselineKb <= 0) return true;
  const double ratio = static_cast<double>(oursKb) / static_cast<double>(baselineKb);
  const bool ok = ratio <= target;
  std::printf("%s: export %.0f MB, check %.0f MB, ratio %.2f (target <= %g) %s\n", figure,
              static_cast<double>(oursKb) / 1024, static_cast<double>(baselineKb) / 1024, ratio,
              target, ok ? "OK" : "MISSED");
  return ok;
}

// --- one long scene ---------------------------------------------------------------------------

void exportLongScene(benchmark::State& state) {
  Project& p = longScene();
  UxChartNode* scene = p.scenes.front();
  ScenarioExport exporter = p.exporter();
  for (auto _ : state)
    if (exporter.exportScene(*scene, true).status != ExportStatus::Written)
      state.SkipWithError("refused");
  state.counters["commands"] = static_cast<double>(scene->subList.count());
}

// The parts of exporting the long scene as the export does them, its items and file buffer
// reused from one export to the next: converting it, and encoding the converted items.
void convertLongScene(benchmark::State& state) {
  Project& p = longScene();
  RldItemMaker maker(true);
  RldItems items;
  for (auto _ : state) {
    items.clear();
    maker.start();
    RldConverter converter(p.context(), &maker);
    converter.convert(*p.scenes.front(), items);
    benchmark::DoNotOptimize(items.count());
  }
}

void encodeLongScene(benchmark::State& state) {
  Project& p = longScene();
  RldConverter converter(p.context());
  RldItems items;
  converter.convert(*p.scenes.front(), items);
  state.counters["items"] = items.count();
  RldEncoded encoded;
  for (auto _ : state) {
    RldEncoder encoder(FCString(), nullptr);
    encoder.encode(items, encoded);
    benchmark::DoNotOptimize(encoded.bytes.size());
  }
}

void rawWriteLongScene(benchmark::State& state) {
  Project& p = longScene();
  const ExportResult result = p.exporter().exportScene(*p.scenes.front(), true);
  const std::vector<uint64_t> size{std::filesystem::file_size(toNativePath(result.path).path)};
  for (auto _ : state) writeRawFiles(p.folder / "raw", size, state);
}

// The fastest of a few repetitions, run in random order (see main), so that a slow spell of
// the shared machine falls on both sides of the figure alike.
BENCHMARK(exportProcess)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK(exportFloor)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK(hugeSceneCheck)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(1);
BENCHMARK(hugeSceneExport)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(1);
BENCHMARK(exportLongScene)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(convertLongScene)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(encodeLongScene)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(rawWriteLongScene)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// --- the report -------------------------------------------------------------------------------

}  // namespace

int main(int argc, char** argv) {
  if (!readInterleavedBenchmarkOptions(argc, argv)) return 2;
  runner().start();
  BenchReport report;
  runBenchmarks(report);
  bool ok = report.ratio(
      "fresh export of the project vs its floor (cat, then its files copied and flushed)",
      "exportProcess", "export", "exportFloor", "floor", 4);
  if (report.milliseconds("exportProcess")) ok = sameFilesAsOneByOne() && ok;
  ok = report.below("export of one 5,000-command scene", "exportLongScene", 20) && ok;
  report.ratio("export of one scene vs its file written raw", "exportLongScene", "export",
               "rawWriteLongScene", "raw write", BenchReport::kNoTarget);
  ok = peakMemoryRatio("peak memory of exporting one 1,000,000-command scene vs opening it",
                       hugeSceneExportKb, hugeSceneCheckKb, 1.5) &&
       ok;
  if (projectMade) std::filesystem::remove_all(projectOnDisk().folder);
  if (hugeSceneMade) std::filesystem::remove_all(hugeSceneOnDisk().folder);
  return ok ? 0 : 1;
}
