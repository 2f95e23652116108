// FCString's two hot paths against baselines measured in the same run:
//   1. appending 10 MB one byte at a time, against std::string doing the same (target <= 3x);
//   2. walking 100 MB of mixed CP932 text character by character with forEachChar (counting
//      the characters and summing their codes), against a plain byte-by-byte loop over the
//      same bytes that only counts lead bytes (target <= 2x). The compiler turns that loop into
//      a 16-bytes-a-step vector loop unless told not to, so the target is judged against the
//      loop built byte by byte, and the vectorised count is printed beside it for reference.
// The cursor walk (one nextChar call per character, counting) is measured beside them for
// reference.
// Prints one summary line per figure with the ratio of CPU times (steadier than wall time on
// a shared machine) and whether it meets the target; exits 1 when a target is missed.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_report.h"
#include "core/fc_string.h"

using namespace yumetsu;

namespace {

constexpr size_t kAppendBytes = 10u << 20;
constexpr size_t kWalkBytes = 100u << 20;

// Japanese-like text: runs of double-byte characters (kana, kanji, and characters whose trail
// byte is "\", "`" or "[") between runs of ASCII, from a fixed seed.
const std::string& mixedText() {
  static const std::string text = [] {
    static const unsigned char kDoubleBytes[][2] = {
        {0x82, 0xA0}, {0x82, 0xF1}, {0x83, 0x41}, {0x88, 0x9F}, {0x95, 0x5C},
        {0x81, 0x60}, {0x81, 0x5B}, {0x8E, 0x9A}, {0xE0, 0x40}, {0x81, 0x40}};
    std::mt19937 random(20240601);
    std::string out;
    out.reserve(kWalkBytes + 64);
    while (out.size() < kWalkBytes) {
      for (int n = 1 + static_cast<int>(random() % 24); n > 0; --n) {
        const auto* c = kDoubleBytes[random() % std::size(kDoubleBytes)];
        out.push_back(static_cast<char>(c[0]));
        out.push_back(static_cast<char>(c[1]));
      }
      for (int n = static_cast<int>(random() % 8); n > 0; --n)
        out.push_back(static_cast<char>(' ' + random() % 95));
    }
    return out;
  }();
  return text;
}

void appendFCString(benchmark::State& state) {
  for (auto _ : state) {
    FCString s;
    for (size_t i = 0; i < kAppendBytes; ++i) s.append(static_cast<char>('a' + (i & 15)));
    benchmark::DoNotOptimize(s.c_str());
  }
}

void appendStdString(benchmark::State& state) {
  for (auto _ : state) {
    std::string s;
    for (size_t i = 0; i < kAppendBytes; ++i) s.push_back(static_cast<char>('a' + (i & 15)));
    benchmark::DoNotOptimize(s.data());
  }
}

void walkFCString(benchmark::State& state) {
  FCString text{std::string_view(mixedText())};
  for (auto _ : state) {
    text.seek(0);
    int64_t characters = 0;
    while (text.nextChar()) ++characters;
    benchmark::DoNotOptimize(characters);
  }
}

// Counts the characters and sums their codes, so that every character's code is produced.
void walkForEachChar(benchmark::State& state) {
  FCString text{std::string_view(mixedText())};
  for (auto _ : state) {
    int64_t characters = 0;
    uint64_t codeSum = 0;
    text.forEachChar([&](uint16_t code, size_t) {
      ++characters;
      codeSum += code;
      return true;
    });
    benchmark::DoNotOptimize(characters);
    benchmark::DoNotOptimize(codeSum);
  }
}

// The same count with the compiler's loop vectorisation switched off: a loop that really
// steps byte by byte.
__attribute__((optimize("no-tree-vectorize"))) void walkByteByByte(benchmark::State& state) {
  const std::string& text = mixedText();
  for (auto _ : state) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    int64_t leads = 0;
    for (size_t i = 0; i < text.size(); ++i) leads += isCp932LeadByte(bytes[i]);
    benchmark::DoNotOptimize(leads);
  }
}

// The count as the compiler builds it at full optimisation (vectorised, 16 bytes a step).
void walkByteLoop(benchmark::State& state) {
  const std::string& text = mixedText();
  for (auto _ : state) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    int64_t leads = 0;
    for (size_t i = 0; i < text.size(); ++i) leads += isCp932LeadByte(bytes[i]);
    benchmark::DoNotOptimize(leads);
  }
}

BENCHMARK(appendFCString)->Unit(benchmark::kMillisecond);
BENCHMARK(appendStdString)->Unit(benchmark::kMillisecond);
BENCHMARK(walkFCString)->Unit(benchmark::kMillisecond);
BENCHMARK(walkForEachChar)->Unit(benchmark::kMillisecond);
BENCHMARK(walkByteByByte)->Unit(benchmark::kMillisecond);
BENCHMARK(walkByteLoop)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!readBenchmarkOptions(argc, argv)) return 1;
  BenchReport report;
  runBenchmarks(report);
  bool ok = report.ratio("append 1-byte x 10MB", "appendFCString", "FCString", "appendStdString",
                         "std::string", 3.0);
  ok = report.ratio("walk 100MB mixed CP932 (forEachChar)", "walkForEachChar", "FCString",
                    "walkByteByByte", "byte-by-byte lead-byte count", 2.0) &&
       ok;
  report.ratio("walk 100MB mixed CP932 (forEachChar)", "walkForEachChar", "FCString",
               "walkByteLoop", "vectorised lead-byte count", BenchReport::kNoTarget);
  report.ratio("walk 100MB mixed CP932 (nextChar)", "walkFCString", "FCString", "walkByteByByte",
               "byte-by-byte lead-byte count", BenchReport::kNoTarget);
  return ok ? 0 : 1;
}
