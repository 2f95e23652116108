// The chart view's repaints at full size, on generated command charts of 20,000 and 200,000
// commands (boxes in a grid, chained by arrows row by row, drawn with the editor's pictures of
// the tree) in a 1920 × 1080 view scrolled into the middle of the chart:
//   1. a full repaint (the whole view damaged, then refresh) of the 20,000-command chart:
//      under 8 ms, well inside one frame at 60 Hz;
//   2. the same on the 200,000-command chart: at most 1.3x the 20,000-command one (only what
//      is visible is visited);
//   3. one scroll step (a wheel notch, 48 pixels down or up, then refresh) on the
//      20,000-command chart: at most 0.5x a full repaint (pixels are moved, the strip painted).
// Processor time; the fastest of the repetitions counts. Prints one summary line per figure
// and exits 1 when a target is missed.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/bench_report.h"
#include "core/native_path.h"
#include "editor/model/chart_view.h"
#include "media/font_source.h"
#include "platform/system_clock.h"
#include "scenario/command_codes.h"
#include "scenario/ux_node_manager.h"

using namespace yumetsu;

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int32_t kColumns = 200;
constexpr int32_t kColumnStep = 128;  // boxes are 96 × 48
constexpr int32_t kRowStep = 80;
constexpr int32_t kWheelStep = 48;

// A scene of commands boxes laid out in rows of kColumns, each chained to the next by an
// arrow (rows run alternately left to right and right to left, so no arrow crosses the
// chart), shown in a view centred on its middle command.
struct ViewedChart {
  UxNodeManager manager;
  UxChartNode* root = manager.createRootChart();
  UxChartNode* scene = root->createChild(16, 16, NODE_SCENE);
  EditorPictures pictures{*fromNativeFolder(YUMETSU_EDITOR_PICTURES)};
  std::unique_ptr<ChartView> view;

  explicit ViewedChart(int32_t commands) {
    UxChartNode* previous = nullptr;
    UxChartNode* middle = nullptr;
    for (int32_t i = 0; i < commands; ++i) {
      const int32_t row = i / kColumns;
      const int32_t column = row % 2 == 0 ? i % kColumns : kColumns - 1 - i % kColumns;
      UxChartNode* node = scene->createCommandChild(16 + column * kColumnStep, 16 + row * kRowStep,
                                                    CMD_MESSAGE, FCString());
      if (previous != nullptr) previous->connect(node);
      if (i == commands / 2) middle = node;
      previous = node;
    }
    view = std::make_unique<ChartView>(systemClock(), pictures, nullptr, systemFontSource());
    view->resize(kWidth, kHeight);
    view->setChart(scene);
    (void)view->state().ensureVisible(*middle, true);
    view->refresh();
  }
};

ViewedChart& viewedChart(int64_t commands) {
  // Both charts are made before either is measured.
  static std::unique_ptr<ViewedChart> charts[2] = {std::make_unique<ViewedChart>(20000),
                                                   std::make_unique<ViewedChart>(200000)};
  return *charts[commands == 20000 ? 0 : 1];
}

void fullRepaint(benchmark::State& state) {
  ChartView& view = *viewedChart(state.range(0)).view;
  for (auto _ : state) {
    view.state().redrawAll();
    view.refresh();
  }
  benchmark::DoNotOptimize(view.backBuffer().pixel(kWidth / 2, kHeight / 2));
}

void scrollStep(benchmark::State& state) {
  ChartView& view = *viewedChart(state.range(0)).view;
  int32_t step = kWheelStep;
  for (auto _ : state) {
    if (!view.state().scrollBy(0, step)) state.SkipWithError("the view did not move");
    view.refresh();
    step = -step;  // down and up again: the view stays in the middle
  }
  benchmark::DoNotOptimize(view.backBuffer().pixel(kWidth / 2, kHeight / 2));
}

void sizes(benchmark::internal::Benchmark* b) {
  b->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Repetitions(3);
}

}  // namespace

BENCHMARK(fullRepaint)->Apply(sizes);
BENCHMARK(scrollStep)->Apply(sizes);

int main(int argc, char** argv) {
  if (!readBenchmarkOptions(argc, argv)) return 1;
  BenchReport report;
  runBenchmarks(report);

  bool ok = true;
  std::printf("\n");
  ok &= report.below("full repaint, 1920 x 1080, 20,000 commands", "fullRepaint/20000", 8.0);
  ok &= report.ratio("full repaint, 200,000 vs 20,000 commands", "fullRepaint/200000", "200,000",
                     "fullRepaint/20000", "20,000", 1.3);
  ok &= report.ratio("scroll step vs full repaint, 20,000 commands", "scrollStep/20000",
                     "scroll step", "fullRepaint/20000", "full repaint", 0.5);
  report.ratio("scroll step vs full repaint, 200,000 commands", "scrollStep/200000", "scroll step",
               "fullRepaint/200000", "full repaint", BenchReport::kNoTarget);
  return ok ? 0 : 1;
}
