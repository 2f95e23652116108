#pragma once
// RldConverter: a scene's command chart → the ordered command items of its scenario file.
//
// The walk starts at the chart's start node and follows the first outgoing arrow of each
// node; a node reached only through a second arrow is not written. Invalid nodes yield
// nothing, a link node is replaced by its link source, message groups give one message each,
// and the compound commands are expanded (rld_expansion.h). Every item records the chart node
// it came from (for a link node: the link node, also for what its source yields), so records
// can be mapped back to nodes.
//
// The converter remembers the nodes it visited: a chart that comes back to a node, or a link
// whose source is a scene already being converted (its own scene included), stops the
// conversion and names the node where it looped. The walk keeps its own stack, so no chart or
// chain of linked scenes can make it recurse or spin.

#include <functional>
#include <string_view>
#include <unordered_map>

#include "scenario/message_group_text.h"
#include "scenario/rld_expansion.h"
#include "scenario/rld_item_maker.h"

namespace yumetsu {

class UxChartNode;

// The start node of chart (a scene, or the root): its first child with the start bit that is
// not a link; null when it has none.
UxChartNode* rldChartStart(const UxChartNode& chart);

class RldConverter {
public:
  // messages: the character registry and options message groups are expanded with. items
  // makes the copies and messages (null: records of their own, owned by the output list).
  explicit RldConverter(const MessageGroupContext& messages, RldItemMaker* items = nullptr);

  // Called after the items of each node the walk meets were appended to out: a caller that
  // takes them then (encodes them and empties out) holds one node's items at a time, however
  // long the chart.
  using ItemsMade = std::function<void(RldItems& out)>;

  // Appends the items of node to out: for a scene, those of its whole command chart; an
  // invalid scene with a replacement caption gives one scene change to it. Returns the node
  // at which the walk looped (what out holds or was given is then a partial list that must not
  // be written), or null. made (may be empty) is told of the items of each node met.
  UxChartNode* convert(UxChartNode& node, RldItems& out, const ItemsMade& made = {});

  // The items of one command node (not followed further): nothing for an invalid node or one
  // without a record; a copy of the record, or its expansion.
  void convertCommand(const UxChartNode& node, UxChartNode* source, RldItems& out);

  // The link source of a link node, looked up once per caption. After many distinct captions
  // the converter indexes every caption of the tree at once, so a chart full of links costs one
  // walk of the tree instead of one per link. The tree must not change while the converter is
  // in use.
  UxChartNode* linkSourceOf(const UxChartNode& link);

private:
  void indexCaptions(const UxChartNode& root);

  MessageGroupContext messages_;
  RldItemMaker ownItems_;
  RldItemMaker* items_;  // the copies and messages this converter makes
  std::unordered_map<std::string_view, UxChartNode*> linkSources_;
  bool captionsIndexed_ = false;
};

}  // namespace yumetsu
