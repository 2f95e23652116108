#pragma once

namespace yumetsu {

// Entering and leaving a scene's command chart, with what comes with entering: the scene moves
// that keep a command chart in step with the scenes its scene leads to on the scene chart, and
// the first set-up of an empty chart (its start node, a title template for the title scene, or
// scene moves with an optional frame control in front of them).

class ChartEditContext;
class UxChartNode;

// Scene-move synchronisation. For every scene T that scene leads to, in connection order, T is
// covered when a command of scene's chart names it: a scene move whose target field is T's
// caption (it loses its warning), a choice branch with T among its targets, a title screen with
// T in a used slot. Every uncovered T gets a scene move ("シーン移動", parameters T + ",*,0",
// explanation T + " [ * ]") at (node width + 152, 16); linkFrom (may be null) is connected to
// each new one in turn. Afterwards every choice branch and title screen whose targets other than
// "終了" are all connected loses its warning. Returns the last new node when linking from a
// node, otherwise the first; null when none was made.
UxChartNode* syncSceneMoves(ChartEditContext& context, UxChartNode& scene, UxChartNode* linkFrom);

// Enters node's command chart (a link node stands for its link source; anything that is not a
// scene does nothing). The scene "終了" is refused (message 39 of group 0 at the node). A chart
// with nodes is synchronised; an empty one gets its start node and then, for the title scene
// with outgoing connections, the title template (a layout and a title screen after the start
// node), otherwise synchronised scene moves linked from the start node, and, unless quiet and
// only when the user answers Yes to message 38 of group 0, a frame control in front of them.
// The view then shows the chart with its start node selected. Returns the scene entered.
UxChartNode* enterCommandChart(ChartEditContext& context, UxChartNode& node, bool quiet);

// Leaves the shown command chart for the scene chart. The scene's scenario file is written on
// the way (the context's hook); when the chart loops the user is asked whether to leave anyway.
// True when the view went back to the scene chart.
bool leaveCommandChart(ChartEditContext& context);

}  // namespace yumetsu
