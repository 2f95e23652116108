#pragma once
// The debugging texts of the node tree: the manager dump, the dump of one node (in memory,
// references printed as the referenced node's id; or as stored in a file, the stored ids
// printed), and the node information text the chart view shows for one node. CP932.

#include <cstdint>

#include "core/fc_string.h"
#include "scenario/stored_links.h"

namespace yumetsu {

class UxChartNode;

// The dash line and title of the manager dump, then "ROOT: " and root's id or "n/a".
void appendManagerDumpHeader(FCString& out, const UxChartNode* root);
// One node in the in-memory form.
void appendNodeDump(FCString& out, const UxChartNode& node);
// One node as read from a file: its parent and list ids as links and pool hold them.
void appendStoredNodeDump(FCString& out, const UxChartNode& node, const StoredLinks& links,
                          const StoredIdPool& pool);
// The node information text: caption, short identification, area, picture, parent, genId,
// explanation, attributes, and the connections, referrers and children.
FCString nodeInformation(const UxChartNode& node);

}  // namespace yumetsu
