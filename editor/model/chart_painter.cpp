/*
 * Paints the chart's damaged areas. Each area is given in chart pixels, shifted to client pixels,
 * clipped and filled with the background. It is then drawn in two passes, arrows before boxes, so
 * boxes cover arrow lines. A ChartIndex, when given, limits the walk to the positions it finds for
 * the area; without one, every child is tested. A box is built up in layers: its state picture,
 * the rule overlays, a thumbnail, the caption and the command's colour bar. Arrow ends take their
 * pictures from styles packed in surfId.
 */
#include "editor/model/chart_painter.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "editor/model/chart_index.h"
#include "editor/model/chart_view_state.h"
#include "scenario/command_band.h"
#include "scenario/command_catalog.h"
#include "scenario/command_codes.h"

namespace yumetsu {

namespace {

// Commands that move between scenes get their own box.
constexpr int32_t kSceneFlowCommands[] = {CMD_CHANGESCENARIO, CMD_SELECTBRANCH, CMD_CONDBRANCH};

// A picture drawn over a box when the node has any of kindBits or flagBits.
struct OverlayRule {
  // Tested through node.has(), while flagBits is tested against node.flags; the rule fires when
  // either matches.
  uint32_t kindBits;
  uint32_t flagBits;
  bool validOnly;  // not drawn over an invalid node
  int picture;
  int level;
};

// Drawn right over the box picture.
constexpr OverlayRule kUnderCaption[] = {
    {0, kFlagWalkMark, false, chart_picture::kWalkMark, kBlendOpaque},  // mark bit 28
};
// Drawn over the caption, under the colour bar.
constexpr OverlayRule kOverCaption[] = {
    {0, kFlagPairMark, false, chart_picture::kPairMark, kBlendOpaque},  // mark bit 30
};
// Drawn last, in this order.
constexpr OverlayRule kOnTop[] = {
    {kNodeLink, 0, false, chart_picture::kLink, kBlendOpaque},
    {0, kFlagWarning, false, chart_picture::kWarning, kBlendOpaque},  // mark bit 31
    {0, kFlagDimmed, true, chart_picture::kDimmed, 6},                // mark bit 29
    {kNodeSelected, 0, false, chart_picture::kSelected, kBlendOpaque},
};

// The thumbnail's place inside a box and its level over an invalid node.
constexpr int kThumbnailX = 3, kThumbnailY = 15, kThumbnailWidth = 40, kThumbnailHeight = 30;
// Replaces kBlendOpaque for an invalid node's thumbnail.
constexpr int kInvalidThumbnailLevel = 8;

constexpr int kArrowStyleCount = 7;  // styles 0-6; the odd ones have no pictures

template <size_t N>
void paintOverlays(const OverlayRule (&rules)[N], const UxChartNode& node, FCPoint at,
                   Canvas& canvas) {
  const bool invalid = node.has(kNodeInvalid);
  for (const OverlayRule& rule : rules) {
    if (!node.has(rule.kindBits) && (node.flags & rule.flagBits) == 0) continue;
    if (rule.validOnly && invalid) continue;
    canvas.blendPicture(rule.picture, at, rule.level);
  }
}

void paintColourBar(const UxChartNode& node, FCPoint at, Canvas& canvas) {
  // A bar is drawn only for command nodes that carry a command, and a band without a colour draws
  // nothing.
  if (!node.isCommand() || !node.command) return;
  const int32_t code = node.command->code;
  const int32_t id = node.command->id;
  const auto colour = bandColour(nodeBandIndex(code, id));
  if (!colour) return;
  const BandStrip strip = bandStrip(code, id, node.has(kNodeInvalid), at.x, at.y);
  canvas.fillRect(FCRect(strip.x, strip.y, strip.x + strip.width, strip.y + strip.height), *colour);
}

int arrowPicture(int style, int first) {
  if (style < 0 || style >= kArrowStyleCount) style = 0;
  // A style outside 0-6 falls back to 0. Even styles give first + style and odd ones give kNone.
  // Example: style 4 gives first + 4, style 3 gives kNone, and style 9 becomes 0, giving first.
  return style % 2 == 0 ? first + style : chart_picture::kNone;
}

FCPoint centreOf(const FCRect& r, FCPoint viewOrigin) {
  return FCPoint(r.left + r.width() / 2 - viewOrigin.x, r.top + r.height() / 2 - viewOrigin.y);
}

FCPoint clientPoint(int32_t x, int32_t y, FCPoint viewOrigin) {
  return FCPoint(x - viewOrigin.x, y - viewOrigin.y);
}

}  // namespace

bool showsThumbnail(int32_t code) {
  // Looked up by name on the first call only, then kept in the static.
  static const int32_t drawCode = CommandCatalog::codeOf("CMD_DRAW");
  return code == drawCode || code == CMD_LAYOUT || code == CMD_ENTERLAYOUT;
}

uint32_t chartBackground(const UxChartNode* chart) {
  return chart && chart->isScene() ? kCommandChartBackground : kSceneChartBackground;
}

BoxSelector boxSelector(const UxChartNode& node) {
  // The order sets precedence: invalid beats current, which beats the scene-flow commands.
  if (node.has(kNodeInvalid)) return kBoxInvalid;
  if (node.has(kNodeCurrent)) return kBoxCurrent;
  const int32_t code = node.commandCode();
  if (std::find(std::begin(kSceneFlowCommands), std::end(kSceneFlowCommands), code) !=
      std::end(kSceneFlowCommands))
    return kBoxSceneFlow;
  return kBoxNormal;
}

int arrowStartPicture(int32_t surfId) {
  // The start style is the upper 16 bits, shifted unsigned so a negative surfId does not
  // sign-extend. The end style is the low 8 bits. Example: 0x00020004 gives start style 2 and end
  // style 4.
  return arrowPicture(static_cast<int32_t>(static_cast<uint32_t>(surfId) >> 16),
                      chart_picture::kArrowStart);
}

int arrowEndPicture(int32_t surfId) {
  return arrowPicture(surfId & 0xFF, chart_picture::kArrowEnd);
}

void paintBox(UxChartNode& node, FCPoint at, Canvas& canvas) {
  // Overwrites surfId with the selector, which also offsets the box picture; arrow nodes instead
  // read surfId as packed styles.
  node.surfId = boxSelector(node);
  canvas.blendPicture(chart_picture::kBox + node.surfId, at, kBlendOpaque);
  paintOverlays(kUnderCaption, node, at, canvas);

  // Drawn before the caption so that the caption lies over the thumbnail.
  if (showsThumbnail(node.commandCode())) {
    const FCRect area(at.x + kThumbnailX, at.y + kThumbnailY, at.x + kThumbnailX + kThumbnailWidth,
                      at.y + kThumbnailY + kThumbnailHeight);
    canvas.drawThumbnail(node, area,
                         node.has(kNodeInvalid) ? kInvalidThumbnailLevel : kBlendOpaque);
  }
  canvas.drawCaption(node, FCRect(at.x, at.y, at.x + node.rect.width(), at.y + node.rect.height()));
  paintOverlays(kOverCaption, node, at, canvas);
  paintColourBar(node, at, canvas);
  paintOverlays(kOnTop, node, at, canvas);
}

void paintArrow(const UxChartNode& arrow, FCPoint viewOrigin, Canvas& canvas) {
  canvas.drawLine(centreOf(arrow.rcStart, viewOrigin), centreOf(arrow.rcEnd, viewOrigin));
  const int start = arrowStartPicture(arrow.surfId);
  if (start != chart_picture::kNone)
    canvas.blendPicture(start, clientPoint(arrow.rcStart.left, arrow.rcStart.top, viewOrigin),
                        kBlendOpaque);
  const int end = arrowEndPicture(arrow.surfId);
  if (end != chart_picture::kNone)
    canvas.blendPicture(end, clientPoint(arrow.rcEnd.left, arrow.rcEnd.top, viewOrigin),
                        kBlendOpaque);
}

void paintChartArea(UxChartNode* chart, const FCRect& area, FCPoint viewOrigin, Canvas& canvas,
                    const ChartIndex* index) {
  FCRect client = area;
  // area is in chart pixels; shifting it by the view origin gives the client rectangle to clip and
  // fill.
  client.offset(-viewOrigin.x, -viewOrigin.y);
  canvas.clipTo(client);
  canvas.fillRect(client, chartBackground(chart));
  if (!chart) return;
  // The arrows first, then the boxes, each pass in list order.
  auto paintPasses = [&](auto forEachChild) {
    forEachChild([&](UxChartNode& node) {
      // The intersects test also applies to the positions an index returns.
      if (node.isArrow() && node.rect.intersects(area)) paintArrow(node, viewOrigin, canvas);
    });
    forEachChild([&](UxChartNode& node) {
      if (node.isBox() && node.rect.intersects(area))
        paintBox(node, clientPoint(node.rect.left, node.rect.top, viewOrigin), canvas);
    });
  };
  const UxNodeList& children = chart->subList;
  if (!index) {
    paintPasses([&](auto paint) {
      for (UxChartNode* node : children) paint(*node);
    });
    return;
  }
  std::vector<int32_t> positions;
  // Both passes walk these positions in the order find gives them, instead of the whole list.
  index->find(area, positions);
  paintPasses([&](auto paint) {
    // A position beyond the list (an index older than the chart) is passed over.
    for (int32_t position : positions)
      if (position < children.count()) paint(*children.at(position));
  });
}

void paintDamage(ChartViewState& state, Canvas& canvas, const ChartIndex* index) {
  const FCPoint origin(state.view().left, state.view().top);
  // Each damaged area is repainted on its own, with the view's top-left corner as origin.
  for (const FCRect& area : state.takeDamage())
    paintChartArea(state.chart(), area, origin, canvas, index);
}

}  // namespace yumetsu
