/*
 * Formats chart nodes as text, both for dumps and for the node information view. appendHead and
 * appendMiddle write the fields shared by two dumps, and each dump writes its own parent value
 * between them. appendNodeDump reads the parent and the link lists from node pointers.
 * appendStoredNodeDump reads them as ids from a StoredLinks record and an id pool. nodeInformation
 * builds a separate description with attribute names and one line per connected node.
 */
#include "scenario/node_dump.h"

#include "scenario/stored_links.h"
#include "scenario/ux_chart_node.h"
#include "scenario_texts.h"

namespace yumetsu {

namespace {

constexpr const char* kDashLine =
    "\n-----------------------------------------------------------------------";

// Zero-filled to eight hexadecimal digits, so 255 gives six zeros and then its two digits.
void appendHex8(FCString& out, uint32_t value) { out.appendUnsigned(value, 16, 8); }

// udec " (0x" hex8 ")" or dec " (0x" hex8 ")".
void appendNumberAndHex(FCString& out, uint32_t value, bool asSigned) {
  if (asSigned)
    out.appendNumber(static_cast<int32_t>(value));
  else
    out.appendUnsigned(value);
  out.append(" (0x");
  appendHex8(out, value);
  out.append(')');
}

// A rect at 10,20 that is 30 wide and 40 high prints after the label as "10,20 (30x40)".
void appendRect(FCString& out, const char* label, const FCRect& r) {
  out.append(label);
  out.appendNumber(r.left).append(',').appendNumber(r.top).append(" (");
  out.appendNumber(r.width()).append('x').appendNumber(r.height()).append(')');
}

// The fields every form shares, up to and including the parent line's label.
void appendHead(FCString& out, const UxChartNode& node) {
  out.append("\n");
  out.append("\n  node id: ");
  appendNumberAndHex(out, static_cast<uint32_t>(node.nodeId), false);
  out.append("\n   sub id: ");
  appendNumberAndHex(out, static_cast<uint32_t>(node.subId), false);
  out.append("\n     kind: ");
  appendNumberAndHex(out, node.kind, true);
  out.append("\n  surf id: ");
  appendNumberAndHex(out, static_cast<uint32_t>(node.surfId), true);
  out.append("\n    flags: ");
  appendNumberAndHex(out, node.flags, false);
  // Ends on the parent label with no value, so each caller must append the parent right after it.
  out.append("\n   parent: ");
}

void appendMiddle(FCString& out, const UxChartNode& node) {
  appendRect(out, "\n     rect: ", node.rect);
  appendRect(out, "\n  rcStart: ", node.rcStart);
  appendRect(out, "\n    rcEnd: ", node.rcEnd);
  out.append("\n  caption: ").append(node.caption);
  out.append("\n  explain: ").append(node.explain);
  out.append("\n    genId: ");
  appendNumberAndHex(out, static_cast<uint32_t>(node.genId), true);
}

// This order must match the lists built in both dumps: iNode, oNode, refLink, subList.
constexpr const char* kListLabels[StoredLinks::kListCount] = {
    "\n    iNode: ", "\n    oNode: ", "\n  refLink: ", "\n  subList: "};

// "n/a" for no ids, else the ids separated by ", ".
template <class Ids, class Append>
void appendIds(FCString& out, const char* label, const Ids& ids, Append append) {
  out.append(label);
  // Works for any range with begin and end, so the live node lists and the stored Range share this
  // code.
  if (ids.begin() == ids.end()) {
    out.append("n/a");
    return;
  }
  bool first = true;
  for (auto id : ids) {
    if (!first) out.append(", ");
    first = false;
    append(id);
  }
}

// "ID:0x" id "(" id ")" " SUBID:0x"… kind name " 0x" kind (hexadecimal without zero fill).
void appendShortId(FCString& out, const UxChartNode& node) {
  out.append("ID:0x").appendUnsigned(static_cast<uint32_t>(node.nodeId), 16);
  out.append('(').appendNumber(node.nodeId).append(')');
  out.append(" SUBID:").appendUnsigned(static_cast<uint32_t>(node.subId), 16);
  out.append('(').appendNumber(node.subId).append(')');
  switch (node.kindCode()) {
    case NODE_SCENE: out.append(" SCENE 0x"); break;
    case NODE_COMMAND: out.append(" COMMAND 0x"); break;
    case NODE_ARROW: out.append(" ARROW 0x"); break;
    default: out.append(" NUKNOWN 0x"); break;
  }
  out.appendUnsigned(node.kind, 16);
}

// One connection line: an arrow is shown by its far end, or itself with " |-STOP" when that
// end is missing.
void appendConnection(FCString& out, const char* lead, const UxChartNode* member, bool toTarget) {
  // Outputs and referrers show the arrow's first oNode, and inputs its first iNode; any further
  // nodes in that list are not shown.
  out.append(lead);
  if (!member->isArrow()) {
    appendShortId(out, *member);
    return;
  }
  const UxChartNode* end = toTarget ? member->oNode.first() : member->iNode.first();
  if (end != nullptr) {
    appendShortId(out, *end);
  } else {
    appendShortId(out, *member);
    out.append(" |-STOP");
  }
}

struct AttributeLabel {
  uint32_t bit;
  const char* label;
};

}  // namespace

void appendManagerDumpHeader(FCString& out, const UxChartNode* root) {
  out.append(kDashLine).append("\nUxNodeManager (normal)").append(kDashLine);
  out.append("\nROOT: ");
  if (root != nullptr)
    out.appendNumber(root->nodeId);
  else
    out.append("n/a");
}

void appendNodeDump(FCString& out, const UxChartNode& node) {
  appendHead(out, node);
  if (node.parent == nullptr)
    out.append("n/a");
  else
    appendNumberAndHex(out, static_cast<uint32_t>(node.parent->nodeId), true);
  appendMiddle(out, node);
  const UxNodeList* lists[StoredLinks::kListCount] = {&node.iNode, &node.oNode, &node.refLink,
                                                      &node.subList};
  for (int list = 0; list < StoredLinks::kListCount; ++list)
    appendIds(out, kListLabels[list], *lists[list],
              [&](const UxChartNode* member) { out.appendNumber(member->nodeId); });
}

void appendStoredNodeDump(FCString& out, const UxChartNode& node, const StoredLinks& links,
                          const StoredIdPool& pool) {
  appendHead(out, node);
  // -1 in the stored record means no parent.
  if (links.parent == -1)
    out.append("n/a");
  else
    appendNumberAndHex(out, static_cast<uint32_t>(links.parent), false);
  appendMiddle(out, node);
  for (int list = 0; list < StoredLinks::kListCount; ++list) {
    // A minimal range over a pool slice, so appendIds can iterate stored ids like a node list.
    struct Range {
      const int32_t* first;
      const int32_t* last;
      const int32_t* begin() const { return first; }
      const int32_t* end() const { return last; }
    };
    // Each list's ids sit contiguously in the pool, starting at links.begin(list) and counts[list]
    // long; a count of 0 gives an empty range and "n/a".
    const int32_t* start = pool.data() + links.begin(list);
    const Range ids{start, start + links.counts[list]};
    appendIds(out, kListLabels[list], ids,
              [&](int32_t id) { out.appendUnsigned(static_cast<uint32_t>(id)); });
  }
}

FCString nodeInformation(const UxChartNode& node) {
  namespace t = scenario_texts;
  FCString out("CAPTION:");
  out.append(node.caption).append("\n");
  appendShortId(out, node);
  out.append(t::kInfoSection);
  out.append(t::kInfoArea);
  out.appendNumber(node.rect.left).append(',').appendNumber(node.rect.top).append('(');
  out.appendNumber(node.rect.width()).append('x').appendNumber(node.rect.height()).append(')');
  out.append(t::kInfoPicture).appendUnsigned(static_cast<uint32_t>(node.surfId), 16);
  out.append(" (").appendNumber(node.surfId).append(')');
  if (node.parent != nullptr) {
    out.append(t::kInfoParent).appendUnsigned(static_cast<uint32_t>(node.parent->nodeId), 16);
    out.append(" (").appendNumber(node.parent->nodeId).append(')');
  } else {
    out.append(t::kInfoNoParent);
  }
  out.append(t::kInfoGenId).appendNumber(node.genId);
  out.append(t::kInfoExplain).append(node.explain);
  out.append(t::kInfoAttributes);
  // Every bit set in kind adds its label in this order, so several attributes can appear together.
  const AttributeLabel labels[] = {
      {kNodeInvalid, t::kAttrInvalid},   {kNodeCurrent, t::kAttrCurrent},
      {kNodeStart, t::kAttrStart},       {kNodeHasChildren, t::kAttrParent},
      {NODE_ROOT, t::kAttrRoot},         {kNodeLink, t::kAttrLink},
      {kNodeSelected, t::kAttrSelected}, {kNodeMultiLink, " MULTI-LINK"},
  };
  for (const AttributeLabel& label : labels)
    if (node.kind & label.bit) out.append(label.label);
  out.append(t::kInfoInputs).appendNumber(node.iNode.count());
  for (const UxChartNode* member : node.iNode)
    appendConnection(out, t::kInfoInputLine, member, false);
  out.append(t::kInfoOutputs).appendNumber(node.oNode.count());
  for (const UxChartNode* member : node.oNode)
    appendConnection(out, t::kInfoOutputLine, member, true);
  out.append(t::kInfoReferrers).appendNumber(node.refLink.count());
  for (const UxChartNode* member : node.refLink)
    appendConnection(out, t::kInfoReferrerLine, member, true);
  // Children are only counted; no line is written per child.
  out.append(t::kInfoChildren).appendNumber(node.subList.count());
  return out;
}

}  // namespace yumetsu
