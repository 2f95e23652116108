#pragma once
// The first-step guide after a project was created by the wizard without a template: a few
// explanations (message catalog group 2, numbers 10-16), the theme chooser, and, when the user
// agrees, the initial scene chart.

#include <functional>
#include <optional>

namespace yumetsu {

class ChartEditContext;
class UxChartNode;

// The scene chart the guide draws from the start node S at (x, y):
//   title     (x + 128, y)        from S; multi-link
//   終了      (x + 256, y)        from title
//   scene001  (x + 128, y + 64)   from title
//   scene002  (x + 128, y + 128)  from scene001
//   title     (x + 128, y + 192)  a link node, from scene002
struct InitialChart {
  UxChartNode* title = nullptr;
  UxChartNode* end = nullptr;
  UxChartNode* scene1 = nullptr;
  UxChartNode* scene2 = nullptr;
  UxChartNode* titleLink = nullptr;
};

// Builds the initial chart on the project's scene chart (places through the view's placement
// rules), then enters and leaves the command charts of title, scene001 and scene002 once, so
// that they are created, and shows the scene chart. Nothing when the scene chart has no start
// node or a node cannot be allocated.
std::optional<InitialChart> buildInitialChart(ChartEditContext& context);

struct GuideHooks {
  // The theme chooser (theme packages); unset: no theme is chosen.
  std::function<void()> chooseTheme;
};

enum class GuideEnd {
  NoChart,    // the user declined the initial chart (number 13 shown)
  ChartOnly,  // the chart was built; the user left before the command chart tutorial
  Tutorial,   // scene001's command chart was opened and explained
};

// The guide: number 10 (with the project's name), 11 and the theme chooser, 12 as a question
// (no: 13 and the end), the initial chart, 14 as a question (no: the end), 15, scene001's
// command chart, 16.
GuideEnd runFirstStepGuide(ChartEditContext& context, const GuideHooks& hooks);

}  // namespace yumetsu
