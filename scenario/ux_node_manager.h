#pragma once
// UxNodeManager: the table of every chart node of a project, keyed by node id and iterated in
// ascending id order. It allocates ids, creates and destroys nodes, and writes the whole tree
// into the project file (reading it back is readNodeBlock, project_reader.h). The nodes and
// their stored command lines live in memory the manager owns and gives back when it goes.

#include <cstdint>
#include <vector>

#include "core/fc_string.h"
#include "scenario/chart_metrics.h"
#include "scenario/node_table.h"
#include "scenario/stored_command_lines.h"
#include "scenario/ux_chart_node.h"

namespace yumetsu {

class NodeBlockReader;
class RecordWriter;
class UxNodeManagerOwner;

class UxNodeManager {
public:
  // The table never holds more nodes than this.
  static constexpr uint32_t kMaxNodes = 0xFFFFFFEFu;
  // The smallest node record a file can hold (version 100, empty strings and lists).
  static constexpr uint32_t kMinRecordBytes = 108;

  // owner (may be null) gives the project folder for layout pictures and hears of released
  // question ids; a manager without one touches no files.
  explicit UxNodeManager(UxNodeManagerOwner* owner = nullptr);
  ~UxNodeManager();
  UxNodeManager(const UxNodeManager&) = delete;
  UxNodeManager& operator=(const UxNodeManager&) = delete;

  UxNodeManagerOwner* owner() const { return owner_; }
  void setOwner(UxNodeManagerOwner* owner) { owner_ = owner; }
  // The picture sizes node and arrow geometry use.
  const ChartMetrics& metrics() const { return metrics_; }
  void setMetrics(const ChartMetrics& metrics) { metrics_ = metrics; }

  // --- the table ----------------------------------------------------------------------------
  // A bare node with the next free id (idCounter onwards, wrapping, never -1), registered;
  // id 0 becomes the root. A stale layout picture of that id is deleted. Null when the table
  // is full.
  UxChartNode* allocateNode();
  // Destroys the node of id (its command record with it) and removes it from the table; a
  // layout picture is deleted and a choice branch's question id released when there is an
  // owner. Only for a node no other node refers to any more: UxChartNode::deleteChild detaches
  // first and calls this last. An id not in the table does nothing.
  void deleteNodeById(int32_t id);
  UxChartNode* findNode(int32_t id) const;
  // Destroys every node; idCounter 0, no root.
  void clear();
  // The editor's fresh chart on an empty table: the root (id 0) at (0, 0) with its start
  // scene. Null when the table is not empty.
  UxChartNode* createRootChart();

  UxChartNode* root() const { return root_; }
  int32_t idCounter() const { return idCounter_; }
  size_t size() const { return table_.size(); }
  // Calls visit(node) for every node in ascending id order.
  template <class Visit>
  void forEachNode(Visit visit) const {
    table_.forEach(visit);
  }

  // A node's refLink was filled: deleting a member of it will prune that list. (Reading does
  // this for every node it loads with referrers.)
  void noteReferrer(UxChartNode* node);

  // --- the file -----------------------------------------------------------------------------
  // idRoot, idCounter, the record count, then every node record in ascending id order.
  void write(RecordWriter& out) const;

  // --- enumerations (appended to out in ascending id order; the number appended) -------------
  // SCENE nodes whose caption equals caption.
  int scenesNamed(const FCString& caption, std::vector<UxChartNode*>& out) const;
  // SCENE nodes that are not links.
  int nonLinkScenes(std::vector<UxChartNode*>& out) const;
  // COMMAND nodes that are neither link, start, root nor invalid.
  int activeCommands(std::vector<UxChartNode*>& out) const;
  // SCENE nodes that are neither link, start, root nor invalid.
  int activeScenes(std::vector<UxChartNode*>& out) const;
  // Non-link nodes whose command code is in codes (ended by the first value above 266),
  // skipping invalid nodes when asked.
  int nodesWithCodes(const int32_t* codes, bool skipInvalid, std::vector<UxChartNode*>& out) const;

  // Appends the manager dump: a header, the root's id, every node in its in-memory dump form.
  void dump(FCString& out) const;

private:
  friend class NodeDeletion;
  friend class NodeBlockReader;

  UxNodeManagerOwner* owner_;
  ChartMetrics metrics_;
  UxChartNode* root_ = nullptr;
  int32_t idCounter_ = 0;
  // The command lines of the last read; declared before the table, whose nodes refer to them.
  StoredCommandLines storedLines_;
  NodeTable table_;
  std::vector<UxChartNode*> referrers_;  // nodes whose refLink is not empty
};

}  // namespace yumetsu
