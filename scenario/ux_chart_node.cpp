#include "scenario/ux_chart_node.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "scenario/arrow_geometry.h"
#include "scenario/command_catalog.h"
#include "scenario/command_record.h"
#include "scenario/project_format_error.h"
#include "scenario/record_reader.h"
#include "scenario/record_writer.h"
#include "scenario/stored_command_lines.h"
#include "scenario/stored_links.h"
#include "scenario/text_pool.h"
#include "scenario/ux_node_manager.h"
#include "scenario_texts.h"

namespace yumetsu {

namespace {

constexpr const char* kRootCaption = "ROOT";
constexpr int32_t kStartX = 16;
constexpr int32_t kStartY = 16;
// Bits of kind that describe the chart view's state, not the project.
constexpr uint32_t kTransientKindBits = kNodeSelected | kNodeCurrent;

// Searches top and then its descendants in search order.
template <class Match>
UxChartNode* searchSubtree(UxChartNode* top, Match match) {
  return match(*top) ? top : searchDescendants(*top, match);
}

// The far end of a connection: an arrow's source (incoming) or target (outgoing); a
// connection that is not an arrow is its own far end.
UxChartNode* farEnd(UxChartNode* connection, bool outgoing) {
  if (!connection->isArrow()) return connection;
  return outgoing ? connection->oNode.first() : connection->iNode.first();
}

// The catalog label of a valid code; every node of that code shares the one buffer.
const FCString& commandLabel(int32_t code) {
  static const std::vector<FCString> labels = [] {
    std::vector<FCString> out(CommandCatalog::kCount);
    for (int c = 0; c < CommandCatalog::kCount; ++c) {
      const std::string_view label = CommandCatalog::labelOf(c).value_or(std::string_view());
      if (!label.empty()) out[static_cast<size_t>(c)].assign(16, label);
    }
    return out;
  }();
  return labels[static_cast<size_t>(code)];
}

// The caption-kind rule of the searches: any of the low 16 bits, none of the high 16 bits.
bool kindMeets(uint32_t kind, uint32_t mask) {
  return (kind & (mask & 0xFFFF)) != 0 && (kind & (mask >> 16)) == 0;
}

}  // namespace

// Deleting a node with everything that goes with it, in two passes: first every node that
// dies is marked (the subtree, the arrows at each dying box, the refLink members, except the
// root and the ancestors of the node the caller deletes); then the survivors let go of the
// dying, and the dying are destroyed. No node is visited twice, whatever refLink cycles a file
// held, and the walk keeps its own list instead of the call stack.
//
// A large subtree does not fit in the caches. The walks over it therefore turn round each
// time: the marking meets children newest first (the nodes made last are the ones still in
// the caches), letting go walks the dying back to front and destroying front to back, so
// that each pass starts with the nodes the pass before left in the caches.
class NodeDeletion {
public:
  explicit NodeDeletion(UxNodeManager& manager) : manager_(manager) {}

  void run(UxChartNode* start) { run(std::vector<UxChartNode*>{start}); }

  // Deletes starts, which are children of one parent, and everything that goes with them.
  void run(const std::vector<UxChartNode*>& starts) {
    if (starts.empty()) return;
    UxChartNode* start = starts.front();
    markAncestors(start, true);
    for (UxChartNode* node : starts) add(node);
    for (size_t i = 0; i < dying_.size(); ++i) {
      UxChartNode* node = dying_[i];
      if (node->isArrow()) continue;
      for (UxChartNode* arrow : node->iNode) add(arrow);
      for (UxChartNode* arrow : node->oNode) add(arrow);
      for (UxChartNode* referred : node->refLink)
        if (!(referred->marks_ & UxChartNode::kMarked)) add(referred);
      for (int k = node->subList.count() - 1; k >= 0; --k) add(node->subList.at(k));
    }
    markAncestors(start, false);
    detachSurvivors();
    for (UxChartNode* node : dying_) {
      node->iNode.clear();
      node->oNode.clear();
      node->refLink.clear();
      node->subList.clear();
      manager_.deleteNodeById(node->nodeId);
    }
  }

private:
  void add(UxChartNode* node) {
    if (node == nullptr || (node->marks_ & UxChartNode::kDying)) return;
    node->marks_ |= UxChartNode::kDying;
    dying_.push_back(node);
  }

  static bool dying(const UxChartNode* node) { return node->marks_ & UxChartNode::kDying; }

  // The root and the ancestors of start are never deleted through a refLink.
  void markAncestors(UxChartNode* start, bool on) {
    for (UxChartNode* node = start->parent; node != nullptr; node = node->parent) {
      if (on) {
        if (node->marks_ & UxChartNode::kMarked) break;  // a cycle cannot pass validation
        node->marks_ |= UxChartNode::kMarked;
      } else {
        if (!(node->marks_ & UxChartNode::kMarked)) break;
        node->marks_ &= static_cast<uint8_t>(~UxChartNode::kMarked);
      }
    }
    if (UxChartNode* root = manager_.root(); root != nullptr && root != start) {
      if (on)
        root->marks_ |= UxChartNode::kMarked;
      else
        root->marks_ &= static_cast<uint8_t>(~UxChartNode::kMarked);
    }
  }

  // Survivors drop every reference to a dying node: arrow ends, children lists (one pass per
  // surviving parent, however many of its children go), referrers.
  void detachSurvivors() {
    std::vector<UxChartNode*> ends;
    std::vector<UxChartNode*> parents;
    for (auto it = dying_.rbegin(); it != dying_.rend(); ++it) {
      UxChartNode* node = *it;
      if (node->isArrow()) {
        for (UxChartNode* source : node->iNode)
          if (!dying(source) && source->oNode.remove(node)) ends.push_back(source);
        for (UxChartNode* target : node->oNode)
          if (!dying(target) && target->iNode.remove(node)) ends.push_back(target);
      }
      UxChartNode* parent = node->parent;
      if (parent != nullptr && !dying(parent) && !(parent->marks_ & UxChartNode::kMarked)) {
        parent->marks_ |= UxChartNode::kMarked;
        parents.push_back(parent);
      }
    }
    for (UxChartNode* parent : parents) {
      parent->subList.retain([](UxChartNode* child) { return !dying(child); });
      parent->marks_ &= static_cast<uint8_t>(~UxChartNode::kMarked);
    }
    auto& referrers = manager_.referrers_;
    if (!referrers.empty()) {
      size_t kept = 0;
      for (UxChartNode* referrer : referrers) {
        if (dying(referrer)) continue;
        referrer->refLink.retain([](UxChartNode* member) { return !dying(member); });
        if (!referrer->refLink.empty()) referrers[kept++] = referrer;
      }
      referrers.resize(kept);
    }
    for (UxChartNode* end : ends) end->clearSettledWarning();
  }

  UxNodeManager& manager_;
  std::vector<UxChartNode*> dying_;
};

UxChartNode::UxChartNode(UxNodeManager& manager) : manager_(&manager) {}

UxChartNode::~UxChartNode() = default;

int32_t UxChartNode::commandCode() const { return command ? command->code : -1; }

// --- chart membership ---------------------------------------------------------------------

void UxChartNode::setupAsChartMember(int32_t x, int32_t y, UxChartNode* newParent, int32_t newSubId,
                                     uint32_t newKind) {
  if (kindCode() != 0) {
    unlink(kLinkBoth);
    std::vector<UxChartNode*> children;
    for (UxChartNode* child : subList)
      if (child->parent == this) children.push_back(child);
    NodeDeletion(*manager_).run(children);
    subList.clear();
    kind = 0;
  }
  subId = newSubId;
  parent = newParent;
  if (newParent == nullptr) {
    kind = kRootKind;
    caption = kRootCaption;
  } else {
    kind = newKind;
  }
  const PictureSize size = manager_->metrics().node;
  rect = FCRect(x, y, x + size.width, y + size.height);
  surfId = 0;
  genId = 1;
}

UxChartNode* UxChartNode::createChild(int32_t x, int32_t y, uint32_t childKind) {
  UxChartNode* child = manager_->allocateNode();
  if (child == nullptr) return nullptr;
  child->setupAsChartMember(x, y, this, genId++, childKind);
  subList.append(child);
  kind |= kNodeHasChildren;
  return child;
}

UxChartNode* UxChartNode::createStartChild() {
  uint32_t startKind;
  if (kindCode() == NODE_ROOT)
    startKind = kNodeStart | NODE_SCENE;
  else if (isScene())
    startKind = kNodeStart | NODE_COMMAND;
  else
    return nullptr;
  UxChartNode* start = createChild(kStartX, kStartY, startKind);
  if (start != nullptr) start->caption = scenario_texts::kStartCaption;
  return start;
}

UxChartNode* UxChartNode::createCommandChild(int32_t x, int32_t y, int32_t code,
                                             const FCString& params, int32_t id,
                                             const FCString& commandExplain, int32_t aux,
                                             int32_t layoutVersion) {
  if (!CommandCatalog::isValid(code)) return nullptr;
  UxChartNode* child = createChild(x, y, NODE_COMMAND);
  if (child == nullptr) return nullptr;
  child->command = std::make_unique<UxKorvanEditData>();
  child->caption = commandLabel(code);
  child->command->fill(code, id, params, commandExplain, aux, layoutVersion);
  return child;
}

bool UxChartNode::deleteChild(UxChartNode* child) {
  if (child == nullptr || child->parent != this || !subList.contains(child)) return false;
  NodeDeletion(*manager_).run(child);
  return true;
}

// --- connections --------------------------------------------------------------------------

bool UxChartNode::connect(UxChartNode* target) {
  if (target == nullptr || isConnectedTo(target)) return false;
  if (!has(kNodeMultiLink)) unlink(kLinkOutgoing);
  link(target);
  return isConnectedTo(target);
}

bool UxChartNode::link(UxChartNode* target) {
  if (target == nullptr) return false;
  bool endWasArrow = false;
  if (isArrow() && !target->isArrow()) {
    setArrowEnd(oNode, &UxChartNode::iNode, target);
    endWasArrow = true;
  } else if (!isArrow() && target->isArrow()) {
    target->setArrowEnd(target->iNode, &UxChartNode::oNode, this);
    endWasArrow = true;
  } else if (!isArrow() && !target->isArrow()) {
    createArrowTo(target);
  }
  clearSettledWarning();
  return endWasArrow;
}

void UxChartNode::setArrowEnd(UxNodeList& ends, UxNodeList UxChartNode::*backList,
                              UxChartNode* end) {
  for (UxChartNode* former : ends)
    if (former != end) (former->*backList).remove(this);
  ends.clear();
  ends.append(end);
  if (!(end->*backList).contains(this)) (end->*backList).append(this);
}

UxChartNode* UxChartNode::createArrowTo(UxChartNode* target) {
  if (parent == nullptr) return nullptr;
  UxChartNode* arrow = manager_->allocateNode();
  if (arrow == nullptr) return nullptr;
  arrow->setupAsChartMember(0, 0, parent, 0, NODE_ARROW);
  parent->subList.append(arrow);
  parent->kind |= kNodeHasChildren;
  oNode.append(arrow);
  arrow->iNode.append(this);
  arrow->oNode.append(target);
  target->iNode.append(arrow);
  arrow->updateArrowGeometry();
  return arrow;
}

void UxChartNode::unlink(int mask) {
  if (isArrow()) {
    // An arrow only lets go of its ends.
    if (mask & kLinkIncoming) {
      for (UxChartNode* source : iNode) source->oNode.remove(this);
      iNode.clear();
    }
    if (mask & kLinkOutgoing) {
      for (UxChartNode* target : oNode) target->iNode.remove(this);
      oNode.clear();
    }
    clearSettledWarning();
    return;
  }
  std::vector<UxChartNode*> connections;
  if (mask & kLinkIncoming) connections.insert(connections.end(), iNode.begin(), iNode.end());
  if (mask & kLinkOutgoing) connections.insert(connections.end(), oNode.begin(), oNode.end());
  for (UxChartNode* connection : connections) {
    // An earlier deletion may already have taken this one.
    if (!iNode.contains(connection) && !oNode.contains(connection)) continue;
    if (connection->isArrow() && connection->parent != nullptr) {
      connection->parent->deleteChild(connection);
    } else {
      iNode.remove(connection);
      oNode.remove(connection);
    }
  }
  clearSettledWarning();
}

bool UxChartNode::isConnectedTo(const UxChartNode* target) const {
  if (target == nullptr) return false;
  if (isArrow()) return oNode.first() == target;
  for (UxChartNode* connection : oNode)
    if (farEnd(connection, true) == target) return true;
  return false;
}

UxChartNode* UxChartNode::follow(int mask, bool throughArrows) const {
  const bool outgoing = (mask & kLinkOutgoing) != 0;
  if (!outgoing && !(mask & kLinkIncoming)) return nullptr;
  UxChartNode* next = outgoing ? oNode.first() : iNode.first();
  if (next != nullptr && throughArrows && !isArrow()) next = farEnd(next, outgoing);
  return next;
}

int UxChartNode::collectLinked(int mask, std::vector<UxChartNode*>& out) const {
  const size_t before = out.size();
  if (mask & kLinkIncoming)
    for (UxChartNode* connection : iNode)
      if (UxChartNode* end = farEnd(connection, false)) out.push_back(end);
  if (mask & kLinkOutgoing)
    for (UxChartNode* connection : oNode)
      if (UxChartNode* end = farEnd(connection, true)) out.push_back(end);
  return static_cast<int>(out.size() - before);
}

void UxChartNode::updateArrowGeometry() {
  const UxChartNode* source = iNode.first();
  const UxChartNode* target = oNode.first();
  if (source == nullptr || target == nullptr) return;
  const ChartMetrics& metrics = manager_->metrics();
  const ArrowDirection out = arrowDirection(source->rect, target->rect);
  const ArrowDirection back = arrowDirection(target->rect, source->rect);
  rcStart = connectorRect(source->rect, out, metrics.startConnector[out / 2]);
  rcEnd = connectorRect(target->rect, back, metrics.endConnector[back / 2]);
  rect = rcStart.united(rcEnd);
  surfId = static_cast<int32_t>(static_cast<uint32_t>(out) << 16 | static_cast<uint32_t>(out));
}

void UxChartNode::moveBy(int32_t dx, int32_t dy) {
  rect.offset(dx, dy);
  for (UxChartNode* connection : iNode)
    if (connection->isArrow()) connection->updateArrowGeometry();
  for (UxChartNode* connection : oNode)
    if (connection->isArrow()) connection->updateArrowGeometry();
}

// --- search -------------------------------------------------------------------------------

UxChartNode* UxChartNode::findByAttributes(int mode, uint32_t mask, int32_t wantedId,
                                           int32_t wantedSubId) {
  const uint32_t wanted = mask & 0xFFFF;
  const uint32_t absent = mask >> 16;
  return searchSubtree(this, [&](const UxChartNode& node) {
    const uint32_t present = node.kind & wanted;
    const bool attributes = mode == 0 ? present == wanted : present != 0;
    return attributes && (node.kind & absent) == 0 && (wantedId < 0 || node.nodeId == wantedId) &&
           (wantedSubId < 0 || node.subId == wantedSubId);
  });
}

UxChartNode* UxChartNode::findByCaption(uint32_t mask, const FCString& wanted) {
  return searchSubtree(this, [&](const UxChartNode& node) {
    return kindMeets(node.kind, mask) && node.caption.view() == wanted.view();
  });
}

UxChartNode* UxChartNode::linkSource() const {
  if (!has(kNodeLink)) return nullptr;
  UxChartNode* root = manager_->root();
  if (root == nullptr) return nullptr;
  // Scenes and commands that are not links themselves.
  return root->findByCaption((uint32_t{kNodeLink} << 16) | NODE_SCENE | NODE_COMMAND, caption);
}

FCString UxChartNode::displayText() const {
  if ((flags & kFlagWarning) && !noteText().empty()) return noteText();
  if (isScene() && !bypassName.empty()) return bypassName;
  if (!explain.empty()) return explain;
  if (command && !command->explain.empty()) return command->explain;
  return FCString();
}

void UxChartNode::setWarning(const FCString& text) {
  flags |= kFlagWarning;
  setNoteText(text);
}

const FCString& UxChartNode::noteText() const {
  static const FCString kNone;
  return shown_ ? shown_->noteText : kNone;
}

void UxChartNode::setNoteText(const FCString& text) {
  if (text.empty() && !shown_) return;
  if (!shown_) shown_ = std::make_unique<Shown>();
  shown_->noteText = text;
  dropEmptyShown();
}

void UxChartNode::setChartView(UxChartView* view) {
  if (view == nullptr && !shown_) return;
  if (!shown_) shown_ = std::make_unique<Shown>();
  shown_->chartView = view;
  dropEmptyShown();
}

void UxChartNode::dropEmptyShown() {
  if (shown_->noteText.empty() && shown_->chartView == nullptr) shown_.reset();
}

void UxChartNode::clearSettledWarning() {
  if (!(flags & kFlagWarning) || !(flags & kFlagAutoClearWarning)) return;
  if (iNode.count() > 1 && oNode.count() >= 1) return;
  flags &= ~(kFlagWarning | kFlagAutoClearWarning);
  setNoteText(FCString());
}

// --- hit tests ----------------------------------------------------------------------------

UxChartNode* UxChartNode::nodeAt(FCPoint point, int32_t edgeWidth) const {
  for (UxChartNode* child : subList) {
    if (!child->isBox()) continue;
    FCRect inner = child->rect;
    inner.inflate(-edgeWidth, -edgeWidth);
    if (inner.contains(point)) return child;
  }
  return nullptr;
}

int UxChartNode::nodesIn(const FCRect& area, AreaMatch mode, std::vector<UxChartNode*>& out) const {
  int found = 0;
  for (UxChartNode* child : subList) {
    if (!child->isBox()) continue;
    const FCRect& r = child->rect;
    const bool inside = r.left >= area.left && r.top >= area.top && r.right <= area.right &&
                        r.bottom <= area.bottom;
    if (mode == AreaMatch::Inside ? inside : r.intersects(area)) {
      out.push_back(child);
      ++found;
    }
  }
  return found;
}

UxChartNode* UxChartNode::nearestChild(FCPoint point) const {
  UxChartNode* nearest = nullptr;
  double best = std::numeric_limits<double>::infinity();
  for (UxChartNode* child : subList) {
    if (!child->isBox()) continue;
    const FCRect& r = child->rect;
    const FCPoint centre(static_cast<int32_t>(int64_t{r.left} + r.width() / 2),
                         static_cast<int32_t>(int64_t{r.top} + r.height() / 2));
    const double distance = centre.distance(point);
    if (distance < best) {
      best = distance;
      nearest = child;
    }
  }
  return nearest;
}

// --- the stored record --------------------------------------------------------------------

namespace {

void writeIds(RecordWriter& out, const UxNodeList& list) {
  out.writeUInt32(static_cast<uint32_t>(list.count()));
  for (const UxChartNode* node : list) out.writeInt32(node->nodeId);
}

}  // namespace

void UxChartNode::writeRecord(RecordWriter& out, FCString& line) const {
  out.writeInt32(kRecordVersion);
  out.writeInt32(nodeId);
  out.writeInt32(subId);
  out.writeUInt32(kind & ~kTransientKindBits);
  out.writeInt32(surfId);
  out.writeUInt32(flags);
  out.writeInt32(parent != nullptr ? parent->nodeId : -1);
  out.writeRect(rect);
  out.writeRect(rcStart);
  out.writeRect(rcEnd);
  out.writeString(caption.view());
  out.writeString(explain.view());
  out.writeString(bypassName.view());
  out.writeInt32(genId);
  line.clear();
  if (command) command->writeLine(line);
  out.writeString(line.view());
  writeIds(out, iNode);
  writeIds(out, oNode);
  writeIds(out, refLink);
  writeIds(out, subList);
}

int32_t UxChartNode::readRecordVersion(RecordReader& in) {
  const int32_t version = in.readInt32();
  // Node record versions count from 100; 200 and up are no record version.
  static constexpr VersionFamily kRecordVersions{100, kRecordVersion, 200,
                                                 scenario_texts::kBadRecordVersion};
  return ProjectFormatException::checkVersion(version, kRecordVersions);
}

int32_t UxChartNode::readRecord(RecordReader& in, StoredLinks& links, StoredIdPool& pool) {
  const int32_t version = readRecordVersion(in);
  nodeId = in.readInt32();
  TextPool texts(0);
  readRecordAfterId(in, version, links, pool, texts, nullptr);
  return version;
}

namespace {

// The fixed part of a record after its node id: subId, kind, surfId, flags, the parent's id
// and the three rectangles, little-endian int32 values one after another.
constexpr uint32_t kFixedFieldBytes = 5 * 4 + 3 * 16;
// Ids of a list are taken from the reader this many at a time.
constexpr uint32_t kIdsPerRead = 1 << 14;

int32_t int32At(const char* at) {
  const auto* b = reinterpret_cast<const unsigned char*>(at);
  return static_cast<int32_t>(uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 |
                              uint32_t{b[3]} << 24);
}

void rectAt(const char* at, FCRect& out) {
  // left, top, right and bottom lie in the file as they lie in memory on a little-endian
  // machine: one copy.
  if constexpr (std::endian::native == std::endian::little && std::is_standard_layout_v<FCRect> &&
                sizeof(FCRect) == 16 && offsetof(FCRect, left) == 0 && offsetof(FCRect, top) == 4 &&
                offsetof(FCRect, right) == 8 && offsetof(FCRect, bottom) == 12) {
    std::memcpy(&out, at, sizeof out);
  } else {
    out.left = int32At(at);
    out.top = int32At(at + 4);
    out.right = int32At(at + 8);
    out.bottom = int32At(at + 12);
  }
}

}  // namespace

void UxChartNode::readRecordAfterId(RecordReader& in, int32_t version, StoredLinks& links,
                                    StoredIdPool& pool, TextPool& texts,
                                    StoredCommandLines* lines) {
  if (in.remaining() >= kFixedFieldBytes) {
    // In one piece when the bytes are there; a cut record is read field by field below, so
    // that the error names the field that breaks off.
    const char* at = in.readBytes(kFixedFieldBytes).data();
    subId = int32At(at);
    kind = static_cast<uint32_t>(int32At(at + 4));
    surfId = int32At(at + 8);
    flags = static_cast<uint32_t>(int32At(at + 12));
    links.parent = int32At(at + 16);
    rectAt(at + 20, rect);
    rectAt(at + 36, rcStart);
    rectAt(at + 52, rcEnd);
  } else {
    subId = in.readInt32();
    kind = in.readUInt32();
    surfId = in.readInt32();
    flags = in.readUInt32();
    links.parent = in.readInt32();
    in.readRect(rect);
    in.readRect(rcStart);
    in.readRect(rcEnd);
  }
  texts.assign(caption, in.readStringView());
  texts.assign(explain, in.readStringView());
  if (version > kRecordVersionWithoutBypass)
    texts.assign(bypassName, in.readStringView());
  else
    bypassName = FCString();
  genId = in.readInt32();
  // The line's bytes as stored: the text ends at the first zero.
  const std::string_view commandBytes = in.readStoredStringBytes();
  if (commandBytes.empty() || commandBytes[0] == '\0') {
    command.reset();
  } else if (lines != nullptr) {
    command.keepStoredLine(lines->keep(commandBytes));
  } else {
    auto record = std::make_unique<UxKorvanEditData>();
    size_t end = 0;
    record->readLine(commandBytes.substr(0, strnlen(commandBytes.data(), commandBytes.size())),
                     &end);
    command = std::move(record);
  }
  links.first = static_cast<uint32_t>(pool.size());
  for (int list = 0; list < StoredLinks::kListCount; ++list) {
    const uint32_t count = in.readCount(4, "ids");  // bounded by the bytes left
    links.counts[list] = count;
    for (uint32_t done = 0; done < count;) {
      const uint32_t now = std::min(count - done, kIdsPerRead);
      const char* ids = in.readBytes(now * 4).data();
      for (uint32_t k = 0; k < now; ++k) pool.push_back(int32At(ids + 4 * k));
      done += now;
    }
  }
}

}  // namespace yumetsu
