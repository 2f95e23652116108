#pragma once
// Hand-made node manager blocks for the reader tests: every field of a record as the file
// stores it, so that a test can write exactly the fault it is about.

#include <cstdint>
#include <string>
#include <vector>

#include "core/fc_rect.h"
#include "scenario/record_writer.h"

namespace yumetsu {

struct StoredNode {
  int32_t version = 101;
  int32_t id = 0;
  int32_t subId = 0;
  uint32_t kind = 0;
  int32_t surfId = 0;
  uint32_t flags = 0;
  int32_t parent = -1;
  FCRect rect{0, 0, 96, 48};
  FCRect rcStart, rcEnd;
  std::string caption, explain, bypass;
  int32_t genId = 1;
  std::string command;
  std::vector<int32_t> iNode, oNode, refLink, subList;
};

inline void writeStoredNode(RecordWriter& out, const StoredNode& n) {
  for (int32_t v : {n.version, n.id, n.subId, static_cast<int32_t>(n.kind), n.surfId,
                    static_cast<int32_t>(n.flags), n.parent})
    out.writeInt32(v);
  out.writeRect(n.rect);
  out.writeRect(n.rcStart);
  out.writeRect(n.rcEnd);
  out.writeString(n.caption);
  out.writeString(n.explain);
  if (n.version > 100) out.writeString(n.bypass);
  out.writeInt32(n.genId);
  out.writeString(n.command);
  for (const auto* list : {&n.iNode, &n.oNode, &n.refLink, &n.subList}) {
    out.writeUInt32(static_cast<uint32_t>(list->size()));
    for (int32_t id : *list) out.writeInt32(id);
  }
}

// idRoot, idCounter, the count and the records.
inline std::string storedBlock(int32_t idRoot, int32_t idCounter,
                               const std::vector<StoredNode>& nodes) {
  std::string bytes;
  RecordWriter out(bytes);
  out.writeInt32(idRoot);
  out.writeInt32(idCounter);
  out.writeUInt32(static_cast<uint32_t>(nodes.size()));
  for (const StoredNode& n : nodes) writeStoredNode(out, n);
  out.flush();
  return bytes;
}

// A valid little tree: root 0 with scene 1 (start) and scene 2, an arrow 3 from 1 to 2, and in
// scene 2 a command 4.
inline std::vector<StoredNode> smallTree() {
  std::vector<StoredNode> nodes(5);
  StoredNode& root = nodes[0];
  root.kind = 0x101;
  root.caption = "ROOT";
  root.genId = 3;
  root.subList = {1, 2, 3};
  StoredNode& start = nodes[1];
  start.id = 1;
  start.subId = 1;
  start.kind = 0x802;
  start.parent = 0;
  start.rect = {16, 16, 112, 64};
  start.oNode = {3};
  StoredNode& scene = nodes[2];
  scene.id = 2;
  scene.subId = 2;
  scene.kind = 0x102;
  scene.parent = 0;
  scene.rect = {200, 16, 296, 64};
  scene.caption = "S";
  scene.genId = 2;
  scene.iNode = {3};
  scene.subList = {4};
  StoredNode& arrow = nodes[3];
  arrow.id = 3;
  arrow.kind = 8;
  arrow.surfId = 0x20002;
  arrow.parent = 0;
  arrow.iNode = {1};
  arrow.oNode = {2};
  StoredNode& command = nodes[4];
  command.id = 4;
  command.subId = 1;
  command.kind = 0x804;
  command.parent = 2;
  command.command = "CMD_WAIT`-1`0`69206016,2,-1,0`0`100`\n";
  return nodes;
}

}  // namespace yumetsu
