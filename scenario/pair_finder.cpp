/*
 * findPair chooses a walk from the command's code, clears the old marks in the parent chart, walks
 * from the node with walkChart, then marks both ends or warns at the node. Whether the view is
 * repainted per node or redrawn whole depends on the range flag. showEffectRange runs findPair
 * with marking and range, then adds an information text at the node.
 */
#include "scenario/pair_finder.h"

#include <vector>

#include "editing_texts.h"
#include "scenario/chart_marks.h"
#include "scenario/chart_view_port.h"
#include "scenario/chart_walk.h"
#include "scenario/command_band.h"
#include "scenario/command_record.h"
#include "scenario/ux_chart_node.h"

namespace yumetsu {

namespace {

// Command codes compared against node.command->code.
constexpr int32_t kPlayMusic = 50;
constexpr int32_t kStopMusic = 51;
constexpr int32_t kFadeOut = 78;
constexpr int32_t kEnterLayout = 226;
constexpr int32_t kLeaveLayout = 227;
constexpr int32_t kPlaySound = 230;
constexpr int32_t kStopSound = 231;

// The fade-out that ends a sound channel: environment sound on 3, effect sound on 4.
bool channelFadeOut(int32_t channel, WalkEntry& out) {
  if (channel == 3)
    out = {kFadeOut, 53};
  else if (channel == 4)
    out = {kFadeOut, 55};
  else
    return false;
  return true;
}

// The walk that finds a command's partner.
struct PairFinderWalk {
  WalkDirection direction = WalkDirection::Forward;
  std::vector<WalkEntry> wanted;
  std::vector<WalkEntry> stopping;
};

// Play commands walk forward and stop commands walk backward; each fills direction, wanted and
// stopping entries, and returns false when the command has no partner.
bool walkOf(const UxChartNode& node, PairFinderWalk& out) {
  // Read for every code, though only the sound cases use it.
  const int32_t channel = firstParameterNumber(node);
  WalkEntry fade{};
  switch (node.command->code) {
    case kPlayMusic:
      out = {WalkDirection::Forward, {{kStopMusic, 0}, {kPlayMusic, 0}, {kFadeOut, 51}}, {}};
      return true;
    case kStopMusic:
      out = {WalkDirection::Backward, {{kPlayMusic, 0}}, {{kStopMusic, 0}, {kFadeOut, 51}}};
      return true;
    case kEnterLayout:
      // A layout enter without an end move has no partner, so findPair reports that the rule does
      // not apply.
      if (!isMoveWithEnd(kEnterLayout, node.command->id)) return false;
      out = {WalkDirection::Forward, {{kLeaveLayout, -1}, {kFadeOut, -1}}, {}};
      return true;
    case kLeaveLayout:
      out = {WalkDirection::Backward, {{kEnterLayout, -1}}, {{kFadeOut, -1}}};
      return true;
    case kPlaySound:
      out = {WalkDirection::Forward, {{kStopSound, channel}}, {{kPlaySound, channel}}};
      // On channels 3 and 4 a fade-out ends a played sound like its stop; backward from a stop, it
      // halts the walk.
      if (channelFadeOut(channel, fade)) out.wanted.push_back(fade);
      return true;
    case kStopSound:
      out = {WalkDirection::Backward, {{kPlaySound, channel}}, {{kStopSound, channel}}};
      if (channelFadeOut(channel, fade)) out.stopping.push_back(fade);
      return true;
    default: return false;
  }
}

void repaint(ChartViewPort* view, UxChartNode& node) {
  if (view != nullptr) view->repaint(node);
}

}  // namespace

PairSearch findPair(UxChartNode& node, bool mark, bool withRange, ChartViewPort* view) {
  PairFinderWalk walk;
  // The command is checked first because walkOf dereferences it.
  if (!node.command || node.has(kNodeInvalid | kNodeLink) || !walkOf(node, walk)) return {};
  // Marks are cleared only among the node's siblings; a node without a parent clears nothing.
  if (node.parent != nullptr)
    clearMarks(*node.parent,
               kRepaintChanged | kClearPairMark | (withRange ? uint32_t{kClearWalkMark} : 0u),
               view);
  UxChartNode* partner = walkChart(node, {walk.direction, walk.wanted, walk.stopping, withRange});
  if (mark) {
    if (partner != nullptr) {
      const uint32_t marks = kFlagPairMark | (withRange ? uint32_t{kFlagWalkMark} : 0u);
      for (UxChartNode* end : {&node, partner}) {
        clearWarning(*end);
        end->flags |= marks;
      }
      // With a range the walk marks may lie on many nodes, so the whole view is redrawn instead of
      // the two ends.
      if (withRange && view != nullptr) {
        view->redraw();
      } else {
        repaint(view, node);
        repaint(view, *partner);
      }
    } else {
      putWarning(node, FCString(editing_texts::kNoPair));
      if (withRange && view != nullptr)
        view->redraw();
      else
        repaint(view, node);
    }
  } else if (withRange && view != nullptr) {
    view->redraw();
  }
  // applies stays true when no partner is found; only partner is null.
  return {true, partner};
}

PairSearch showEffectRange(UxChartNode& node, ChartViewPort& view) {
  const PairSearch found = findPair(node, true, true, &view);
  // A node the rule does not cover gets no information box.
  if (!found.applies) return found;
  FCString text(editing_texts::kRangeOpen);
  text.append(node.command->explain)
      .append(found.partner != nullptr ? editing_texts::kRangeWithPartner
                                       : editing_texts::kRangeWithoutPartner);
  view.showInfoAtNode(node, text);
  return found;
}

}  // namespace yumetsu
