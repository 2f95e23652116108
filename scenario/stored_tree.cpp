#include "scenario/stored_tree.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>

namespace {

// Marks of state_.
constexpr uint8_t kClaimed = 1;  // listed as a child by its parent
constexpr uint8_t kRooted = 2;   // its parent chain ends at the root
constexpr uint8_t kOnChain = 4;  // on the parent chain being followed

// Ids may spread over at most this many slots per record (plus the slack) to be indexed.
constexpr int64_t kSpreadPerRecord = 4;
constexpr int64_t kSpreadSlack = 1024;

}  // namespace

void StoredTree::reserve(uint32_t count) {
  ids_.reserve(count);
  arrows_.reserve(count);
  links_.reserve(count);
  pool_.reserve(4 * size_t{count});
}

bool StoredTree::check(int32_t idRoot, int32_t idCounter, Threads threads) {
  if (ids_.empty()) return true;
  if (!indexIds() || !checkParents(idRoot)) return false;
  // Two groups of independent checks with marks of their own: a large tree has the second
  // group checked on a thread of its own. Parents that all come before their children in the
  // file (as the editor writes them: a child is made after its parent) make every chain end at
  // the root without a cycle.
  auto checkTree = [&] {
    return checkChildren() && (parentsFirst_ || checkChains()) &&
           checkConnections(StoredLinks::kOutputs, seenOut_);
  };
  auto checkLinks = [&] {
    return checkArrows() && checkConnections(StoredLinks::kInputs, seenIn_) && checkReferrers();
  };
  bool linksSound = true;
  std::exception_ptr linksFailure;
  std::jthread linksThread;  // joined on every way out, the throwing one too
  if (threads == Threads::Two || (threads == Threads::BySize && size() >= kParallelCheckRecords)) {
    try {
      linksThread = std::jthread([&] {
        try {
          linksSound = checkLinks();
        } catch (...) {
          linksFailure = std::current_exception();
        }
      });
    } catch (const std::system_error&) {
      // No thread to be had: the checks run one after the other below.
    }
  }
  const bool treeSound = checkTree();
  if (linksThread.joinable()) {
    linksThread.join();
    if (linksFailure) std::rethrow_exception(linksFailure);
  } else {
    linksSound = treeSound && checkLinks();
  }
  if (!treeSound || !linksSound) return false;
  // Every arrow is listed by its source and by its target.
  for (uint32_t i = 0; i < size(); ++i)
    if (arrows_[i] && !(seenOut_[i] && seenIn_[i])) return false;
  uint32_t maxId = 0;
  for (int32_t id : ids_) maxId = std::max(maxId, static_cast<uint32_t>(id));
  return static_cast<uint32_t>(idCounter) > maxId;
}

bool StoredTree::indexIds() {
  const auto [low, high] = std::minmax_element(ids_.begin(), ids_.end());
  const int64_t span = int64_t{*high} - *low + 1;
  if (span > kSpreadPerRecord * static_cast<int64_t>(ids_.size()) + kSpreadSlack) return false;
  firstId_ = *low;
  indexOfId_.assign(static_cast<size_t>(span), kNone);
  for (uint32_t i = 0; i < size(); ++i) indexOfId_[static_cast<size_t>(ids_[i] - firstId_)] = i;
  return true;
}

bool StoredTree::checkParents(int32_t idRoot) {
  if (idRoot != 0) return false;
  root_ = indexOf(0);
  if (root_ == kNone) return false;
  parents_.resize(size());
  parentsFirst_ = true;
  for (uint32_t i = 0; i < size(); ++i) {
    const int32_t parent = links_[i].parent;
    if (i == root_) {
      if (parent != -1) return false;
      parents_[i] = kNone;
      continue;
    }
    parents_[i] = parent == -1 ? kNone : indexOf(parent);
    if (parents_[i] == kNone) return false;
    parentsFirst_ = parentsFirst_ && parents_[i] < i;
  }
  return true;
}

bool StoredTree::checkChildren() {
  state_.assign(size(), 0);
  for (uint32_t i = 0; i < size(); ++i) {
    const StoredLinks& links = links_[i];
    const uint32_t first = links.begin(StoredLinks::kChildren);
    for (uint32_t k = 0; k < links.counts[StoredLinks::kChildren]; ++k) {
      const uint32_t child = indexOf(pool_[first + k]);
      if (child == kNone || parents_[child] != i || (state_[child] & kClaimed)) return false;
      state_[child] |= kClaimed;
    }
  }
  for (uint32_t i = 0; i < size(); ++i)
    if (i != root_ && !(state_[i] & kClaimed)) return false;
  return true;
}

bool StoredTree::checkChains() {
  state_[root_] |= kRooted;
  std::vector<uint32_t> chain;
  for (uint32_t i = 0; i < size(); ++i) {
    for (uint32_t at = i; !(state_[at] & kRooted); at = parents_[at]) {
      if (state_[at] & kOnChain) return false;  // a cycle
      state_[at] |= kOnChain;
      chain.push_back(at);
    }
    for (uint32_t at : chain) state_[at] = static_cast<uint8_t>((state_[at] & ~kOnChain) | kRooted);
    chain.clear();
  }
  return true;
}

bool StoredTree::checkArrows() {
  for (uint32_t i = 0; i < size(); ++i) {
    if (!arrows_[i]) continue;
    const StoredLinks& links = links_[i];
    if (links.counts[StoredLinks::kInputs] != 1 || links.counts[StoredLinks::kOutputs] != 1 ||
        links.counts[StoredLinks::kChildren] != 0)
      return false;
    const uint32_t source = indexOf(pool_[links.begin(StoredLinks::kInputs)]);
    const uint32_t target = indexOf(pool_[links.begin(StoredLinks::kOutputs)]);
    if (source == kNone || target == kNone || arrows_[source] || arrows_[target] ||
        parents_[source] != parents_[i])
      return false;
  }
  return true;
}

bool StoredTree::checkConnections(int list, BulkVector<uint8_t>& seen) {
  // The arrow's own stored end that must name the box: its input for a box's output.
  const int end = list == StoredLinks::kOutputs ? StoredLinks::kInputs : StoredLinks::kOutputs;
  seen.assign(size(), 0);
  for (uint32_t i = 0; i < size(); ++i) {
    if (arrows_[i]) continue;
    const StoredLinks& links = links_[i];
    const uint32_t first = links.begin(list);
    for (uint32_t k = 0; k < links.counts[list]; ++k) {
      const uint32_t arrow = indexOf(pool_[first + k]);
      if (arrow == kNone || !arrows_[arrow] || seen[arrow]) return false;
      const StoredLinks& arrowLinks = links_[arrow];
      if (arrowLinks.counts[end] == 0 || pool_[arrowLinks.begin(end)] != ids_[i]) return false;
      seen[arrow] = 1;
    }
  }
  return true;
}

bool StoredTree::checkReferrers() {
  // Each member is looked for along the record's parent chain; a deep tree full of referrers
  // could make that quadratic, so past a budget the general path (one walk) takes over.
  int64_t budget = 4 * static_cast<int64_t>(size()) + kSpreadSlack;
  for (uint32_t i = 0; i < size(); ++i) {
    const StoredLinks& links = links_[i];
    const uint32_t first = links.begin(StoredLinks::kReferrers);
    for (uint32_t k = 0; k < links.counts[StoredLinks::kReferrers]; ++k) {
      const uint32_t member = indexOf(pool_[first + k]);
      if (member == kNone) return false;
      for (uint32_t at = i; at != kNone; at = parents_[at])
        if (at == member || --budget < 0) return false;
    }
  }
  return true;
}
