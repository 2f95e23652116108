#include "scenario/chart_checks.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "editing_texts.h"
#include "scenario/chart_marks.h"
#include "scenario/chart_view_port.h"
#include "scenario/chart_walk.h"
#include "scenario/command_band.h"
#include "scenario/command_codes.h"
#include "scenario/command_record.h"
#include "scenario/ux_chart_node.h"

namespace yumetsu {

namespace {

// The warnings as shared texts: putting one on a node copies no bytes.
struct Warnings {
  FCString noInput{editing_texts::kNoInput};
  FCString noOutput{editing_texts::kNoOutput};
  FCString isolated{editing_texts::kIsolated};
  FCString noLeaveLayout{editing_texts::kNoLeaveLayout};
  FCString noEnterLayout{editing_texts::kNoEnterLayout};
  FCString noStopSound{editing_texts::kNoStopSound};
  FCString noPlaySound{editing_texts::kNoPlaySound};
  FCString loop{editing_texts::kLoop};
};

const Warnings& warnings() {
  static const Warnings shared;
  return shared;
}

bool endsTheGame(const UxChartNode& node) {
  return node.caption.view() == std::string_view(editing_texts::kEndScene);
}

// Commands whose node may lead nowhere: they leave the scene.
bool leavesTheScene(const UxChartNode& node) {
  const int32_t code = node.commandCode();
  return code == CMD_CHANGESCENARIO || code == CMD_SELECTBRANCH || code == CMD_TITLE;
}

// The walks of the pair check. Walk and channel (0 for the layout walks) form a key: two walks
// of one key that meet at a node have the same result from there on.
enum class PairWalk { LayoutEnd, LayoutStart, SoundStop, SoundPlay };

struct PairStart {
  UxChartNode* node;
  PairWalk walk;
  int32_t channel;
  UxChartNode* partner;

  bool sameKey(const PairStart& other) const {
    return walk == other.walk && channel == other.channel;
  }
  bool keyBefore(const PairStart& other) const {
    return walk != other.walk ? walk < other.walk : channel < other.channel;
  }
};

struct PairRule {
  WalkDirection direction;
  WalkEntry wanted[1];
  WalkEntry stopping[3];
  size_t stops;
  const FCString* warning;
};

PairRule ruleOf(PairWalk walk, int32_t channel) {
  const Warnings& w = warnings();
  switch (walk) {
    case PairWalk::LayoutEnd:
      return {WalkDirection::Forward,
              {{CMD_LEAVELAYOUT, 0}},
              {{CMD_ENTERLAYOUT, 0}, {CMD_LAYOUT, 0}},
              2,
              &w.noLeaveLayout};
    case PairWalk::LayoutStart:
      return {WalkDirection::Backward,
              {{CMD_ENTERLAYOUT, kWalkLayoutNeedingEnd}},
              {{CMD_ENTERLAYOUT, kWalkLayoutWithoutEnd}, {CMD_LEAVELAYOUT, 0}, {CMD_LAYOUT, 0}},
              3,
              &w.noEnterLayout};
    case PairWalk::SoundStop:
      return {WalkDirection::Forward,
              {{CMD_STOPSOUND, channel}},
              {{CMD_PLAYSOUND, channel}},
              1,
              &w.noStopSound};
    case PairWalk::SoundPlay:
      return {WalkDirection::Backward,
              {{CMD_PLAYSOUND, channel}},
              {{CMD_STOPSOUND, channel}},
              1,
              &w.noPlaySound};
  }
  return {};
}

// The pair-check walk node starts, if any.
bool pairStartOf(UxChartNode& node, PairStart& out) {
  if (!node.command || node.has(kNodeLink) || !node.isCommand()) return false;
  switch (node.command->code) {
    case CMD_ENTERLAYOUT:
      if (!isMoveWithEnd(CMD_ENTERLAYOUT, node.command->id)) return false;
      out = {&node, PairWalk::LayoutEnd, 0, nullptr};
      return true;
    case CMD_LEAVELAYOUT: out = {&node, PairWalk::LayoutStart, 0, nullptr}; return true;
    case CMD_PLAYSOUND:
      out = {&node, PairWalk::SoundStop, firstParameterNumber(node), nullptr};
      return true;
    case CMD_STOPSOUND:
      out = {&node, PairWalk::SoundPlay, firstParameterNumber(node), nullptr};
      return true;
    default: return false;
  }
}

// The walks of one key. They share their results at the nodes where chains join, so no node
// is passed twice however the chains of the chart merge. Every start of the pair check matches
// its own stopping list, so a walk that comes back to its start ends there with nothing, as
// the plain walk does.
class SharedPairWalks {
public:
  explicit SharedPairWalks(const PairRule& rule) : rule_(rule) {}

  UxChartNode* partnerOf(const UxChartNode& start) {
    joins_.clear();
    UxChartNode* partner = nullptr;
    for (UxChartNode* node = walkStep(start, rule_.direction); node != nullptr;
         node = walkStep(*node, rule_.direction)) {
      const bool join = chainsJoinAt(*node, rule_.direction);
      if (join) {
        if (auto known = known_.find(node); known != known_.end()) {
          partner = known->second.settled ? known->second.partner : nullptr;  // else a loop
          break;
        }
      }
      if (commandMatchesAny(*node, {rule_.wanted, 1})) {
        partner = node;
        break;
      }
      if (commandMatchesAny(*node, {rule_.stopping, rule_.stops})) break;
      if (join) {
        known_.emplace(node, Known{nullptr, false});
        joins_.push_back(node);
      }
    }
    for (UxChartNode* node : joins_) known_[node] = Known{partner, true};
    return partner;
  }

private:
  struct Known {
    UxChartNode* partner;
    bool settled;  // false while the walk that met the node is still under way
  };

  const PairRule& rule_;
  std::unordered_map<const UxChartNode*, Known> known_;
  std::vector<UxChartNode*> joins_;
};

// The isolation check of one node; true when it was warned.
bool checkIsolation(UxChartNode& node, const FindingSink& sink) {
  if (!node.isBox() || node.has(kNodeLink | kNodeStart | kNodeInvalid)) return false;
  int score = 0;
  if (node.iNode.empty()) score |= 1;
  if (node.oNode.empty() && !leavesTheScene(node) && !endsTheGame(node)) score |= 2;
  if (score == 0) return false;
  static constexpr CheckFinding kFindings[] = {CheckFinding::NoInput, CheckFinding::NoInput,
                                               CheckFinding::NoOutput, CheckFinding::Isolated};
  const Warnings& w = warnings();
  const FCString* scoreWarnings[] = {&w.noInput, &w.noInput, &w.noOutput, &w.isolated};
  const FCString& warning = *scoreWarnings[score];
  node.setWarning(warning);
  if (sink) sink(node, kFindings[score], warning);
  return true;
}

// Walks the pair check's starts (in chart order) and warns those without a partner.
int warnUnpaired(std::vector<PairStart>& starts, const FindingSink& sink) {
  if (starts.empty()) return 0;
  // The walks of each key together; the findings afterwards in chart order.
  std::vector<PairStart*> byKey;
  byKey.reserve(starts.size());
  for (PairStart& start : starts) byKey.push_back(&start);
  std::stable_sort(byKey.begin(), byKey.end(),
                   [](const PairStart* a, const PairStart* b) { return a->keyBefore(*b); });
  for (size_t i = 0; i < byKey.size();) {
    const PairRule rule = ruleOf(byKey[i]->walk, byKey[i]->channel);
    SharedPairWalks walks(rule);
    const PairStart& first = *byKey[i];
    for (; i < byKey.size() && byKey[i]->sameKey(first); ++i)
      byKey[i]->partner = walks.partnerOf(*byKey[i]->node);
  }
  int warned = 0;
  for (const PairStart& start : starts) {
    if (start.partner != nullptr) continue;
    const FCString& warning = *ruleOf(start.walk, start.channel).warning;
    start.node->setWarning(warning);
    ++warned;
    if (sink) sink(*start.node, CheckFinding::Unpaired, warning);
  }
  return warned;
}

}  // namespace

int isolationCheck(UxChartNode& chart, const FindingSink& sink) {
  int warned = 0;
  for (UxChartNode* node : chart.subList) warned += checkIsolation(*node, sink);
  return warned;
}

int pairCheck(UxChartNode& chart, const FindingSink& sink) {
  std::vector<PairStart> starts;
  for (UxChartNode* node : chart.subList) {
    PairStart start{};
    if (pairStartOf(*node, start)) starts.push_back(start);
  }
  return warnUnpaired(starts, sink);
}

int errorCheck(UxChartNode& chart, ChartViewPort* view, const FindingSink& sink) {
  // One pass over the chart clears the warnings and pair marks, runs the isolation check and
  // gathers the pair check's starts; then the pair walks. The result is that of the three in
  // turn, each node read once.
  std::vector<PairStart> starts;
  int found = 0;
  for (UxChartNode* node : chart.subList) {
    if (node->flags & kFlagPairMark) node->flags &= ~kFlagPairMark;  // no store when clear
    if ((node->flags & kFlagWarning) || !node->noteText().empty()) clearWarning(*node);
    if (!node->isBox()) continue;
    found += checkIsolation(*node, sink);
    PairStart start{};
    if (pairStartOf(*node, start)) starts.push_back(start);
  }
  found += warnUnpaired(starts, sink);
  if (view != nullptr) view->redraw();
  return found;
}

UxChartNode* loopWalk(UxChartNode& node, const FindingSink& sink) {
  WalkTrail trail(node, WalkDirection::Forward);
  for (UxChartNode* at = walkStep(node, WalkDirection::Forward); at != nullptr;
       at = walkStep(*at, WalkDirection::Forward)) {
    if (!trail.metBefore(*at)) continue;
    putWarning(*at, warnings().loop, true);
    if (sink) sink(*at, CheckFinding::Loop, warnings().loop);
    return at;
  }
  return nullptr;
}

}  // namespace yumetsu
