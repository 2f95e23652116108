#pragma once
// ChartNavigation: the gestures that explore a chart, without widgets. A widget hands it the
// pointer, wheel and key events of the chart view (points in client pixels); it selects nodes,
// scrolls the view, enters a scene's command chart and returns to the scene chart through the
// chart view's state, its overlays and the editing context. The editing gestures (linking,
// moving, range selection) are not handled here.

#include <cstdint>

#include "core/fc_point.h"
#include "editor/model/chart_overlays.h"
#include "editor/model/chart_view_state.h"
#include "scenario/chart_edit_context.h"

namespace yumetsu {

// The gesture in progress with the left button.
enum class NavigationMode {
  Idle,               // no button down
  NodePressed,        // pressed on a node
  BackgroundPressed,  // pressed on the chart's background
  ScrollDrag,         // the chart follows the pointer
};

// The modifier keys held during an event.
struct Modifiers {
  bool shift = false;
  bool ctrl = false;
};

// What a double-click (or Enter) does with the node it chose.
enum class NodeAction {
  None,                // nothing (the background, or an action that comes with editing)
  ReturnToSceneChart,  // the start node of a command chart
  EnterCommandChart,   // a scene node other than the start scene
  EditCommand,         // another command node: a scene move jumps to its scene
};

class ChartNavigation {
public:
  // context's view must be state: the operations it runs repaint and show charts there.
  ChartNavigation(ChartViewState& state, ChartOverlays& overlays, ChartEditContext& context);

  NavigationMode mode() const { return mode_; }
  ChartViewState& state() const { return state_; }
  ChartEditContext& context() const { return context_; }

  // Left press at client point: the information box fades out; without a chart nothing else.
  // On a node: it is selected (not with Ctrl), NodePressed. On the background: the current
  // node is dropped and repainted, BackgroundPressed.
  void press(FCPoint client, Modifiers modifiers);
  // Pointer move with the left button down. BackgroundPressed starts a scroll drag anchored
  // at the pointer; a scroll drag scrolls by (anchor - pointer) and re-anchors; NodePressed
  // hides the node popups and selects the node under the pointer when it is not current.
  void drag(FCPoint client, Modifiers modifiers);
  // Left release: a scroll drag scrolls a last time. The mode is Idle afterwards.
  void release(FCPoint client, Modifiers modifiers);
  // Left double-click: the mode is Idle and the action for the node under the pointer runs.
  void doubleClick(FCPoint client, Modifiers modifiers);
  // Enter: the double-click action for the current node (nothing without one).
  void enterKey();
  // Wheel turned by notches (positive: towards the user): the chart scrolls by one node height
  // per notch, down for notches towards the user. True when the view moved.
  bool wheel(int32_t notches);
  // Pointer move with no button down: the overlays follow the node under the pointer (found
  // with the edge width). True when the pointer is over a node (the hand cursor).
  bool hover(FCPoint client, bool thumbnails);

  // The action a double-click on node chooses (node null: the background).
  NodeAction actionFor(const UxChartNode* node) const;
  // The user selects node: the view's selectNode, then what the project's options ask for
  // (same-kind emphasis, the error checks, pair marking). False for arrows.
  bool selectNode(UxChartNode& node, bool repaint, bool centre);
  // The chart shown changed: the view goes back to its origin and the session remembers the
  // scene whose command chart is shown.
  void chartChanged();

private:
  // The chart point under client point, and the box there (edge: the band left out).
  FCPoint chartPoint(FCPoint client) const;
  UxChartNode* nodeAt(FCPoint client, int32_t edge) const;
  void perform(NodeAction action, UxChartNode& node);
  // A scene move jumps to the scene its first parameter names: its command chart is shown
  // with its start node selected. True when it jumped.
  bool jumpToScene(UxChartNode& sceneMove);

  ChartViewState& state_;
  ChartOverlays& overlays_;
  ChartEditContext& context_;
  NavigationMode mode_ = NavigationMode::Idle;
  FCPoint scrollAnchor_;
};

}  // namespace yumetsu
