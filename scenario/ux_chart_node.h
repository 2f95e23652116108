#pragma once
// UxChartNode: one node of the project's chart tree. The root's children are the scenes, a
// scene's children are its commands, and every connection between two nodes is itself an
// arrow node under their common parent: A → B is A.oNode ∋ X, X.iNode = [A], X.oNode = [B],
// B.iNode ∋ X. Nodes refer to each other by reference; the UxNodeManager that created a node
// owns it, gives its id and destroys it.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/fc_point.h"
#include "core/fc_rect.h"
#include "core/fc_string.h"
#include "scenario/command_slot.h"
#include "scenario/stored_links.h"
#include "scenario/ux_node_list.h"

namespace yumetsu {

class RecordReader;
class RecordWriter;
class StoredCommandLines;
class TextPool;
class UxChartView;
class UxKorvanEditData;
class UxNodeManager;

// Kind codes: the low byte of UxChartNode::kind.
enum NodeKindCode : uint32_t {
  NODE_ROOT = 1,
  NODE_SCENE = 2,
  NODE_COMMAND = 4,
  NODE_ARROW = 8,
};

// Attribute bits of UxChartNode::kind.
inline constexpr uint32_t kNodeHasChildren = 0x100;  // a child was ever created under the node
inline constexpr uint32_t kNodeMultiLink = 0x200;    // may have several outgoing connections
inline constexpr uint32_t kNodeLink = 0x400;         // stands, by its caption, for another node
inline constexpr uint32_t kNodeStart = 0x800;        // the start node of its chart
inline constexpr uint32_t kNodeInvalid = 0x2000;     // disabled
inline constexpr uint32_t kNodeSelected = 0x4000;    // selected in the chart view; never stored
inline constexpr uint32_t kNodeCurrent = 0x8000;     // the chart view's current node; never stored

// The kind of the root: its code and the has-children bit.
inline constexpr uint32_t kRootKind = NODE_ROOT | kNodeHasChildren;

// Bits of UxChartNode::flags.
enum NodeFlag : uint32_t {
  kFlagAutoClearWarning = 0x00010000,  // the warning goes with the next settling relink
  kFlagVisited = 0x01000000,           // visited mark of chart walks
  kFlagWalkMark = 0x10000000,          // route check and effect range
  kFlagDimmed = 0x20000000,            // same-kind emphasis
  kFlagPairMark = 0x40000000,          // pair finder
  kFlagWarning = 0x80000000,           // noteText holds a warning to show
};

// Masks of unlink, follow and collectLinked.
enum LinkMask : int { kLinkOutgoing = 1, kLinkIncoming = 2, kLinkBoth = 3 };

// Modes of nodesIn.
enum class AreaMatch { Inside, Intersecting };

class UxChartNode {
public:
  // A bare node of manager: id -1, kind 0, no parent.
  explicit UxChartNode(UxNodeManager& manager);
  ~UxChartNode();
  UxChartNode(const UxChartNode&) = delete;
  UxChartNode& operator=(const UxChartNode&) = delete;

  // --- the fields -------------------------------------------------------------------------
  int32_t nodeId = -1;  // unique in the project; -1 until the manager assigns one
  int32_t subId = 0;    // ordinal among the parent's children; 0 for arrows
  uint32_t kind = 0;    // kind code | attribute bits
  int32_t surfId = 0;   // face picture selector; for arrows the direction, twice
  uint32_t flags = 0;
  int32_t genId = 0;  // next subId for a child; 1 once set up as chart member
  FCString caption;   // scenes are found by caption
  FCString explain;
  FCRect rect;                    // chart coordinates; for arrows rcStart ∪ rcEnd
  FCRect rcStart;                 // arrows: connector at the source
  FCRect rcEnd;                   // arrows: connector at the target
  FCString bypassName;            // scenes: the caption of the scene standing in while invalid
  UxChartNode* parent = nullptr;  // empty only for the root
  UxNodeList iNode;               // incoming connections (arrows; for an arrow, its source)
  UxNodeList oNode;               // outgoing connections (arrows; for an arrow, its target)
  UxNodeList refLink;             // nodes deleted together with this node
  UxNodeList subList;             // children, in creation order
  CommandSlot command;            // command nodes: their record

  // --- what the editor shows of the node now (not stored) -----------------------------------
  // The warning shown while flags has kFlagWarning; empty when there is none.
  const FCString& noteText() const;
  void setNoteText(const FCString& text);
  // The chart view showing this node's own chart; null when none does.
  UxChartView* chartView() const { return shown_ ? shown_->chartView : nullptr; }
  void setChartView(UxChartView* view);

  // --- kinds --------------------------------------------------------------------------------
  uint32_t kindCode() const { return kind & 0xFF; }
  bool isArrow() const { return kindCode() == NODE_ARROW; }
  bool isScene() const { return kindCode() == NODE_SCENE; }
  bool isCommand() const { return kindCode() == NODE_COMMAND; }
  // Scene or command: the nodes a chart draws as boxes.
  bool isBox() const { return isScene() || isCommand(); }
  bool has(uint32_t attributes) const { return (kind & attributes) != 0; }
  // The command code, or -1 without a command record.
  int32_t commandCode() const;
  UxNodeManager& manager() const { return *manager_; }

  // --- chart membership ---------------------------------------------------------------------
  // Makes the node a member of parent's chart at (x, y), of the node size of the manager's
  // metrics. A node already set up first loses its connections and children. Without a parent
  // the node becomes the root: kind 0x101, caption "ROOT". surfId 0, genId 1.
  void setupAsChartMember(int32_t x, int32_t y, UxChartNode* parent, int32_t subId, uint32_t kind);
  // A new child at (x, y) with subId = genId (genId then grows); the parent gets
  // kNodeHasChildren. Null when the manager has no id left.
  UxChartNode* createChild(int32_t x, int32_t y, uint32_t kind);
  // The start node "開始" at (16, 16): a start scene under the root, a start command under a
  // scene; null on other nodes.
  UxChartNode* createStartChild();
  // A command child for a catalog code (0-266, else null): caption = the command's label,
  // the record filled from the parameters (layoutVersion -1 keeps the record's default).
  UxChartNode* createCommandChild(int32_t x, int32_t y, int32_t code, const FCString& params,
                                  int32_t id = -1, const FCString& explain = {}, int32_t aux = 0,
                                  int32_t layoutVersion = -1);
  // Deletes child (which must be this node's child) with its arrows, its refLink nodes and its
  // subtree; false when child is not a child of this node. The walk is iterative, so no
  // depth of nesting or chain of referrers can exhaust the stack. A refLink member that is the
  // root or an ancestor of child is not deleted (that would delete the caller's own chart).
  bool deleteChild(UxChartNode* child);

  // --- connections --------------------------------------------------------------------------
  // Connects this node to target through an arrow. Refused (false) for an empty target or one
  // already connected from here; without kNodeMultiLink the outgoing connections are removed
  // first. True when a connection was made.
  bool connect(UxChartNode* target);
  // Joins this node and target: arrow → node sets the arrow's output, node → arrow its input,
  // node → node makes a new arrow between them under this node's parent (none for the root).
  // True when one end was an arrow; false when an arrow was created or nothing was linked.
  bool link(UxChartNode* target);
  // Deletes the incoming (kLinkIncoming) and/or outgoing (kLinkOutgoing) arrows; an arrow
  // only lets go of its ends.
  void unlink(int mask);
  // True when one of the outgoing arrows leads to target (an arrow: its output is target).
  bool isConnectedTo(const UxChartNode* target) const;
  // The first outgoing (mask bit 1, preferred) or incoming (bit 2) connection, stepped over
  // to the arrow's far end when asked. Null when there is none.
  UxChartNode* follow(int mask, bool throughArrows) const;
  // Appends the nodes at the far ends of the incoming (2) and outgoing (1) arrows, incoming
  // first; returns how many were appended.
  int collectLinked(int mask, std::vector<UxChartNode*>& out) const;
  // Arrows: connector rectangles, rect and direction from the two ends (nothing without both).
  void updateArrowGeometry();
  // Moves the node and re-routes the arrows at it.
  void moveBy(int32_t dx, int32_t dy);

  // --- search (this node, then its subtree depth-first in subList order) --------------------
  // Nodes whose kind has all (mode 0) or any (mode != 0) of mask's low 16 bits and none of its
  // high 16 bits, with the given node id and sub id unless these are negative.
  UxChartNode* findByAttributes(int mode, uint32_t mask, int32_t nodeId, int32_t subId);
  // The first node whose kind meets mask's low 16 bits (any) and none of its high 16 bits and
  // whose caption equals caption byte for byte.
  UxChartNode* findByCaption(uint32_t mask, const FCString& caption);
  // For a link node: the non-link scene or command found from the root by its caption.
  UxChartNode* linkSource() const;
  // The warning, else a scene's bypass name, else the explanation, else the command record's
  // explanation; empty when none of them has text.
  FCString displayText() const;
  // Shows text as the node's warning.
  void setWarning(const FCString& text);
  // The warning goes when it is marked kFlagAutoClearWarning and the node is not both entered
  // more than once and left.
  void clearSettledWarning();

  // --- hit tests among the children ---------------------------------------------------------
  // The first scene or command child whose rectangle, less edgeWidth on every side, contains
  // point (left and top inclusive).
  UxChartNode* nodeAt(FCPoint point, int32_t edgeWidth) const;
  // Appends the scene and command children inside (or meeting) area; returns their number.
  int nodesIn(const FCRect& area, AreaMatch mode, std::vector<UxChartNode*>& out) const;
  // The scene or command child whose rectangle centre lies nearest to point (the first of
  // equal distances); null without such children.
  UxChartNode* nearestChild(FCPoint point) const;

  // --- the stored record (version 101) ------------------------------------------------------
  static constexpr int32_t kRecordVersion = 101;
  // The oldest layout: no bypassName string.
  static constexpr int32_t kRecordVersionWithoutBypass = 100;
  // Writes the record; selected and current bits are left out. line is scratch space for the
  // command text.
  void writeRecord(RecordWriter& out, FCString& line) const;
  // Reads a record into this bare node; the parent and list ids go to links and pool. Returns
  // the record version. A version above 101 or a malformed record: ProjectFormatException.
  int32_t readRecord(RecordReader& in, StoredLinks& links, StoredIdPool& pool);

  // The record version at in; a version above 101 throws ProjectFormatException (too new).
  // Versions up to 100 have the layout of 100.
  static int32_t readRecordVersion(RecordReader& in);

private:
  friend class UxNodeManager;
  friend class NodeBlockReader;
  friend class NodeTreeCheck;
  friend class NodeDeletion;

  // Marks of the manager's walks, all clear between operations; never stored.
  enum : uint8_t {
    kDying = 1,     // deletion: the node goes
    kMarked = 2,    // deletion: an ancestor, kept; tree check: seen in a subList / on the path
    kOrphan = 4,    // reading: the stored parent id named no loaded node
    kVisiting = 8,  // reading: on the parent chain being decided
    kKept = 16,     // reading: stays
    kDropped = 32,  // reading: goes with an orphaned ancestor or a lost arrow end
    kReached = 64,  // tree check: reached from the root
  };

  // The record after its version and node id; equal texts share buffers through texts. With
  // lines, the command line is kept there and read into the record on first use; without, it
  // is read now.
  void readRecordAfterId(RecordReader& in, int32_t version, StoredLinks& links, StoredIdPool& pool,
                         TextPool& texts, StoredCommandLines* lines);
  // Creates, links and places an arrow from this node to target; null for the root.
  UxChartNode* createArrowTo(UxChartNode* target);
  // Sets this arrow's single output (ends = oNode, backList = iNode) or input (ends = iNode,
  // backList = oNode), taking the arrow out of the former end's list.
  void setArrowEnd(UxNodeList& ends, UxNodeList UxChartNode::*backList, UxChartNode* end);

  // Few nodes at a time carry a warning or are shown in a view: what they carry lies apart,
  // so that it costs the millions of nodes of a project one word each.
  struct Shown {
    FCString noteText;
    UxChartView* chartView = nullptr;
  };
  // Lets go of shown_ once it holds nothing.
  void dropEmptyShown();

  std::unique_ptr<Shown> shown_;
  UxNodeManager* manager_;
  uint8_t marks_ = 0;
};

// Visits the descendants of top in the order every search by caption or attributes meets
// them: depth-first in subList order, descending only into nodes marked kNodeHasChildren.
// Returns the first node for which visit is true (null when none). Iterative: a deep tree
// cannot exhaust the stack.
template <class Visit>
UxChartNode* searchDescendants(const UxChartNode& top, Visit visit) {
  struct Frame {
    const UxChartNode* node;
    int next;
  };
  std::vector<Frame> stack{{&top, 0}};
  while (!stack.empty()) {
    Frame& frame = stack.back();
    UxChartNode* child = frame.node->subList.at(frame.next++);
    if (child == nullptr) {
      stack.pop_back();
      continue;
    }
    if (visit(*child)) return child;
    if (child->has(kNodeHasChildren) && !child->subList.empty()) stack.push_back({child, 0});
  }
  return nullptr;
}

}  // namespace yumetsu
