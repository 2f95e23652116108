#pragma once
// The report every benchmark program prints: Google Benchmark's console lines, then one summary
// line per figure comparing a measurement with its baseline from the same run, marked OK or
// MISSED against the figure's target. A program's exit status is 1 when a target is missed.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

class BenchReport : public benchmark::ConsoleReporter {
public:
  // A ratio shown for reference only.
  static constexpr double kNoTarget = 0;

  // Keeps each benchmark's time per iteration in milliseconds, named "function" or
  // "function/args": wall time where the benchmark uses real time, else CPU time; the fastest
  // of its repetitions, the one least disturbed by other work on the machine.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const double toMs = 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
      // Manual time is the wall time of a program the benchmark started and waited for.
      const bool manual = run.run_name.time_type == "manual_time";
      const bool wall = run.run_name.time_type == "real_time";
      const double ms =
          (wall || manual ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime()) * toMs;
      const std::string& args = run.run_name.args;
      const std::string name = run.run_name.function_name + (args.empty() ? "" : "/" + args);
      auto [it, fresh] = milliseconds_.emplace(name, ms);
      if (!fresh && ms < it->second) it->second = ms;
      if (wall) {
        const double cpu = run.GetAdjustedCPUTime() * toMs;
        auto [cpuIt, cpuFresh] = cpuMilliseconds_.emplace(name, cpu);
        if (!cpuFresh && cpu < cpuIt->second) cpuIt->second = cpu;
      }
    }
  }

  // The time of a benchmark; nothing when it did not run (filtered out or failed).
  std::optional<double> milliseconds(const std::string& name) const {
    const auto found = milliseconds_.find(name);
    if (found == milliseconds_.end()) return std::nullopt;
    return found->second;
  }

  // "figure: <oursLabel> a ms, <baselineLabel> b ms, ratio r (target <= t) OK|MISSED"; false
  // when the ratio is above target. A figure whose benchmarks did not run prints nothing.
  bool ratio(const std::string& figure, const std::string& ours, const std::string& oursLabel,
             const std::string& baseline, const std::string& baselineLabel, double target) const {
    const std::optional<double> a = milliseconds(ours), b = milliseconds(baseline);
    if (!a || !b) return true;
    const double r = *a / *b;
    std::printf("%s: %s %.3f ms, %s %.3f ms, ratio %.2f", figure.c_str(), oursLabel.c_str(), *a,
                baselineLabel.c_str(), *b, r);
    // Wall times stretch on a machine busy with other work; processor times show what the
    // program itself spent.
    const auto cpuA = cpuMilliseconds_.find(ours), cpuB = cpuMilliseconds_.find(baseline);
    if (cpuA != cpuMilliseconds_.end() && cpuB != cpuMilliseconds_.end() && cpuB->second > 0)
      std::printf(" [processor time %.3f ms against %.3f ms, ratio %.2f]", cpuA->second,
                  cpuB->second, cpuA->second / cpuB->second);
    if (target == kNoTarget) {
      std::printf(" (for reference)\n");
      return true;
    }
    const bool ok = r <= target;
    std::printf(" (target <= %g) %s\n", target, ok ? "OK" : "MISSED");
    return ok;
  }

  // "figure: a ms (target < limit ms) OK|MISSED"; false when it takes limit or longer.
  bool below(const std::string& figure, const std::string& ours, double limitMs) const {
    const std::optional<double> a = milliseconds(ours);
    if (!a) return true;
    const bool ok = *a < limitMs;
    std::printf("%s: %.3f ms", figure.c_str(), *a);
    if (const auto cpu = cpuMilliseconds_.find(ours); cpu != cpuMilliseconds_.end())
      std::printf(" [processor time %.3f ms]", cpu->second);
    std::printf(" (target < %g ms) %s\n", limitMs, ok ? "OK" : "MISSED");
    return ok;
  }

private:
  std::map<std::string, double> milliseconds_;
  std::map<std::string, double> cpuMilliseconds_;  // of the benchmarks judged by wall time
};

// Takes the benchmark options of the command line; false on an unknown argument.
inline bool readBenchmarkOptions(int& argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  return !benchmark::ReportUnrecognizedArguments(argc, argv);
}

// readBenchmarkOptions with the repetitions of all benchmarks run in random order (unless the
// command line says otherwise), so that a slow spell of the machine falls on both sides of a
// figure alike.
inline bool readInterleavedBenchmarkOptions(int argc, char** argv) {
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> args(argv, argv + argc);
  args.insert(args.begin() + 1, interleave);
  int argCount = static_cast<int>(args.size());
  args.push_back(nullptr);
  return readBenchmarkOptions(argCount, args.data());
}

// Runs the benchmarks the options select into report.
inline void runBenchmarks(BenchReport& report) {
  benchmark::RunSpecifiedBenchmarks(&report);
  benchmark::Shutdown();
}
