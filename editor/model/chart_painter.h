#pragma once
// The chart view's drawing: a chart area painted through a Canvas. Arrows are painted before
// every other node and children in list order, so boxes cover arrows and later children cover
// earlier ones; only nodes whose rectangle meets the painted area are drawn.

#include <cstdint>

#include "core/fc_point.h"
#include "core/fc_rect.h"
#include "editor/model/canvas.h"
#include "scenario/ux_chart_node.h"

namespace yumetsu {

class ChartIndex;
class ChartViewState;

// Background colours by chart kind.
inline constexpr uint32_t kSceneChartBackground = 0x604020;    // the root's chart: dark blue
inline constexpr uint32_t kCommandChartBackground = 0x406020;  // a scene's chart: dark green

// The editor pictures the chart is drawn with, by number.
namespace chart_picture {
inline constexpr int kBox = 0;  // + the box selector 0-3
inline constexpr int kLink = 10;
inline constexpr int kSelected = 11;
inline constexpr int kWarning = 12;      // mark bit 31
inline constexpr int kPairMark = 14;     // mark bit 30
inline constexpr int kDimmed = 15;       // mark bit 29
inline constexpr int kWalkMark = 16;     // mark bit 28
inline constexpr int kArrowStart = 100;  // + the arrow style
inline constexpr int kArrowEnd = 120;    // + the arrow style
inline constexpr int kNone = -1;
}  // namespace chart_picture

// Box selectors (UxChartNode::surfId of scenes and commands).
enum BoxSelector : int32_t { kBoxNormal = 0, kBoxCurrent = 1, kBoxInvalid = 2, kBoxSceneFlow = 3 };

// The colour of chart's background: command charts (a scene's) green, all others (the
// root's, no chart) blue.
uint32_t chartBackground(const UxChartNode* chart);

// Whether a command of code shows a thumbnail in its box (CG and layout commands).
bool showsThumbnail(int32_t code);

// The box selector of node: invalid, else current, else scene-flow command
// (CMD_CHANGESCENARIO, CMD_SELECTBRANCH, CMD_CONDBRANCH), else normal.
BoxSelector boxSelector(const UxChartNode& node);

// The picture drawn at an arrow's start / end connector for its surfId (start style in the
// high 16 bits, end style in the low byte; a style outside 0-6 counts as 0); kNone for the
// odd styles, which have no pictures.
int arrowStartPicture(int32_t surfId);
int arrowEndPicture(int32_t surfId);

// Paints area (chart pixels) of chart's children as seen from a view whose top-left corner is
// viewOrigin: the canvas is clipped to the area, filled with the background, then the arrows
// and then the other nodes meeting the area are drawn. A null chart paints the background only.
// With index (built for chart as it is now) only the children it finds are visited; the
// result is the same.
void paintChartArea(UxChartNode* chart, const FCRect& area, FCPoint viewOrigin, Canvas& canvas,
                    const ChartIndex* index = nullptr);

// Paints every damaged rectangle of state (the damage is taken, so it is empty afterwards),
// through index when one is given.
void paintDamage(ChartViewState& state, Canvas& canvas, const ChartIndex* index = nullptr);

// Paints one scene or command box with its top-left corner at at (client pixels): box picture,
// walk mark, thumbnail, caption, pair mark, colour bar, then link, warning, dimmed and selected
// overlays. The box selector is stored in node.surfId.
void paintBox(UxChartNode& node, FCPoint at, Canvas& canvas);

// Paints one arrow: the line between the centres of its connectors, then its start and end
// pictures at the connectors' top-left corners.
void paintArrow(const UxChartNode& arrow, FCPoint viewOrigin, Canvas& canvas);

}  // namespace yumetsu
