// Scenario export at full size, against baselines measured in the same run:
//   1. exporting every scene of a generated project of 5,000 scenes × 200 commands (about a
//      million commands) plus the entry files, against writing the same number of files with
//      the same sizes raw, each flushed to disk as the export flushes its files (target <= 4x).
//      Writing all those bytes as one flushed file, and converting and encoding without any
//      file, are shown for reference;
//   2. exporting one scene of 5,000 commands, as leaving its chart does (target < 20 ms),
//      with a raw flushed write of the same file for reference.
// File benchmarks use wall time (the flush to disk is part of a save). Prints one summary line
// per figure and exits 1 when a target is missed.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_report.h"
#include "bench/project_generator.h"
#include "core/encoding.h"
#include "core/native_path.h"
#include "core/prompter.h"
#include "registry/ux_character_table.h"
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

Project& bigProject() {
  static Project p({5000, 200, 1}, "big");
  return p;
}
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

// --- the whole project ------------------------------------------------------------------------

void exportProject(benchmark::State& state) {
  Project& p = bigProject();
  for (auto _ : state) {
    const std::vector<uint64_t> sizes = p.exportAll();
    p.fileSizes = sizes;
  }
  p.totalBytes = 0;
  for (uint64_t size : p.fileSizes) p.totalBytes += size;
  state.counters["files"] = static_cast<double>(p.fileSizes.size());
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(p.totalBytes));
}

void rawWriteSameFiles(benchmark::State& state) {
  Project& p = bigProject();
  if (p.fileSizes.empty()) p.fileSizes = p.exportAll();
  for (auto _ : state) writeRawFiles(p.folder / "raw", p.fileSizes, state);
  std::filesystem::remove_all(p.folder / "raw");
}

void rawWriteOneFile(benchmark::State& state) {
  Project& p = bigProject();
  if (p.fileSizes.empty()) p.fileSizes = p.exportAll();
  uint64_t total = 0;
  for (uint64_t size : p.fileSizes) total += size;
  for (auto _ : state) writeRawFiles(p.folder / "one", {total}, state);
  std::filesystem::remove_all(p.folder / "one");
}

// Conversion and encoding of every scene, no file written.
void convertAndEncodeProject(benchmark::State& state) {
  Project& p = bigProject();
  for (auto _ : state) {
    RldConverter converter(p.context());
    uint64_t bytes = 0;
    for (UxChartNode* scene : p.scenes) {
      RldItems items;
      converter.convert(*scene, items);
      RldEncoder encoder(FCString(), nullptr);
      bytes += encoder.encode(items).bytes.size();
    }
    benchmark::DoNotOptimize(bytes);
  }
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

BENCHMARK(exportProject)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(rawWriteSameFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(rawWriteOneFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(convertAndEncodeProject)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(exportLongScene)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(convertLongScene)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(encodeLongScene)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(rawWriteLongScene)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// --- the report -------------------------------------------------------------------------------

}  // namespace

int main(int argc, char** argv) {
  if (!readBenchmarkOptions(argc, argv)) return 2;
  BenchReport report;
  runBenchmarks(report);
  bool ok = report.ratio("export of the project vs the same files written raw", "exportProject",
                         "export", "rawWriteSameFiles", "raw writes", 4);
  report.ratio("export of the project vs its bytes as one raw file", "exportProject", "export",
               "rawWriteOneFile", "one raw write", BenchReport::kNoTarget);
  report.ratio("conversion and encoding alone vs the same files written raw",
               "convertAndEncodeProject", "conversion and encoding", "rawWriteSameFiles",
               "raw writes", BenchReport::kNoTarget);
  ok = report.below("export of one 5,000-command scene", "exportLongScene", 20) && ok;
  report.ratio("export of one scene vs its file written raw", "exportLongScene", "export",
               "rawWriteLongScene", "raw write", BenchReport::kNoTarget);
  return ok ? 0 : 1;
}
