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

namespace {

// Runs part(begin, end, half) over the two halves of count records: the first half on a
// thread of its own when two are wanted and one can be had, else one after the other. True
// when both halves are.
template <class Part>
bool inHalves(uint32_t count, bool twoThreads, Part part) {
  const uint32_t middle = count / 2;
  bool firstSound = true;
  std::exception_ptr firstFailure;
  std::jthread first;  // joined on every way out, the throwing one too
  if (twoThreads) {
    try {
      first = std::jthread([&] {
        try {
          firstSound = part(0, middle, 0);
        } catch (...) {
          firstFailure = std::current_exception();
        }
      });
    } catch (const std::system_error&) {
      // No thread to be had: the halves run one after the other below.
    }
  }
  const bool secondSound = part(middle, count, 1);
  if (first.joinable()) {
    first.join();
    if (firstFailure) std::rethrow_exception(firstFailure);
  } else {
    firstSound = secondSound && part(0, middle, 0);
  }
  return firstSound && secondSound;
}

}  // namespace

bool StoredTree::check(int32_t idRoot, int32_t idCounter, Threads threads) {
  if (ids_.empty()) return true;
  if (idRoot != 0 || !indexIds(idCounter)) return false;
  root_ = indexOf(0);
  if (root_ == kNone) return false;
  state_.assign(size(), 0);
  seenOut_.assign(size(), 0);
  seenIn_.assign(size(), 0);
  const bool twoThreads =
      threads == Threads::Two || (threads == Threads::BySize && size() >= kParallelCheckRecords);
  bool inOrder[2] = {true, true};
  if (!inHalves(size(), twoThreads, [&](uint32_t begin, uint32_t end, int half) {
        return checkRecords(begin, end, inOrder[half]);
      }))
    return false;
  // Every record but the root was claimed by its parent, and every arrow listed by its source
  // and by its target.
  state_[root_] |= kClaimed;
  bool allMarked = true;
  for (uint32_t i = 0; i < size(); ++i)
    allMarked &= (state_[i] & kClaimed) != 0 && (!arrows_[i] || (seenOut_[i] & seenIn_[i]) != 0);
  if (!allMarked) return false;
  // Parents that all come before their children in the file (as the editor writes them: a
  // child is made after its parent) make every chain end at the root without a cycle.
  return (inOrder[0] && inOrder[1]) || checkChains();
}

bool StoredTree::indexIds(int32_t idCounter) {
  int32_t low = ids_[0];
  int32_t high = ids_[0];
  uint32_t highUnsigned = 0;
  for (int32_t id : ids_) {
    low = std::min(low, id);
    high = std::max(high, id);
    highUnsigned = std::max(highUnsigned, static_cast<uint32_t>(id));
  }
  if (static_cast<uint32_t>(idCounter) <= highUnsigned) return false;
  const int64_t span = int64_t{high} - low + 1;
  if (span > kSpreadPerRecord * static_cast<int64_t>(ids_.size()) + kSpreadSlack) return false;
  firstId_ = low;
  indexOfId_.assign(static_cast<size_t>(span), kNone);
  for (uint32_t i = 0; i < size(); ++i) indexOfId_[static_cast<size_t>(ids_[i] - firstId_)] = i;
  return true;
}

bool StoredTree::checkRecords(uint32_t begin, uint32_t end, bool& inOrder) {
  // Each member of a refLink is looked for along the record's parent chain; a deep tree full
  // of referrers could make that quadratic, so past a budget the general path (one walk)
  // takes over. The budget goes by the range, the same whether the ranges run side by side.
  int64_t budget = 4 * static_cast<int64_t>(end - begin) + kSpreadSlack;
  bool parentsBefore = true;
  for (uint32_t i = begin; i < end; ++i) {
    const StoredLinks& links = links_[i];
    if (i == root_) {
      if (links.parent != -1) return false;
    } else {
      const uint32_t parent = indexOf(links.parent);  // -1 names no record
      if (parent == kNone) return false;
      parentsBefore = parentsBefore && parent < i;
    }
    // The children: each names this record as its parent (so no other range marks it).
    const uint32_t firstChild = links.begin(StoredLinks::kChildren);
    for (uint32_t k = 0; k < links.counts[StoredLinks::kChildren]; ++k) {
      const uint32_t child = indexOf(pool_[firstChild + k]);
      if (child == kNone || links_[child].parent != ids_[i] || (state_[child] & kClaimed))
        return false;
      state_[child] |= kClaimed;
    }
    if (arrows_[i]) {
      if (!checkArrow(i)) return false;
    } else if (!checkConnections(i, StoredLinks::kOutputs, seenOut_) ||
               !checkConnections(i, StoredLinks::kInputs, seenIn_)) {
      return false;
    }
    if (!checkReferrers(i, budget)) return false;
  }
  inOrder = parentsBefore;
  return true;
}

bool StoredTree::checkArrow(uint32_t index) const {
  const StoredLinks& links = links_[index];
  if (links.counts[StoredLinks::kInputs] != 1 || links.counts[StoredLinks::kOutputs] != 1 ||
      links.counts[StoredLinks::kChildren] != 0)
    return false;
  const uint32_t source = indexOf(pool_[links.begin(StoredLinks::kInputs)]);
  const uint32_t target = indexOf(pool_[links.begin(StoredLinks::kOutputs)]);
  // Equal parent ids name the same record: every parent id is checked to name one.
  return source != kNone && target != kNone && !arrows_[source] && !arrows_[target] &&
         links_[source].parent == links.parent;
}

bool StoredTree::checkConnections(uint32_t index, int list, BulkVector<uint8_t>& seen) {
  // The arrow's own stored end that must name the box: its input for a box's output.
  const int end = list == StoredLinks::kOutputs ? StoredLinks::kInputs : StoredLinks::kOutputs;
  const StoredLinks& links = links_[index];
  const uint32_t first = links.begin(list);
  for (uint32_t k = 0; k < links.counts[list]; ++k) {
    const uint32_t arrow = indexOf(pool_[first + k]);
    if (arrow == kNone || !arrows_[arrow]) return false;
    const StoredLinks& arrowLinks = links_[arrow];
    // The arrow's end names this box, so no other range marks it.
    if (arrowLinks.counts[end] == 0 || pool_[arrowLinks.begin(end)] != ids_[index]) return false;
    if (seen[arrow]) return false;
    seen[arrow] = 1;
  }
  return true;
}

bool StoredTree::checkReferrers(uint32_t index, int64_t& budget) const {
  const StoredLinks& links = links_[index];
  const uint32_t first = links.begin(StoredLinks::kReferrers);
  for (uint32_t k = 0; k < links.counts[StoredLinks::kReferrers]; ++k) {
    const uint32_t member = indexOf(pool_[first + k]);
    if (member == kNone) return false;
    for (uint32_t at = index; at != kNone; at = parentIndex(at))
      if (at == member || --budget < 0) return false;
  }
  return true;
}

bool StoredTree::checkChains() {
  state_[root_] |= kRooted;
  std::vector<uint32_t> chain;
  for (uint32_t i = 0; i < size(); ++i) {
    for (uint32_t at = i; !(state_[at] & kRooted); at = parentIndex(at)) {
      if (state_[at] & kOnChain) return false;  // a cycle
      state_[at] |= kOnChain;
      chain.push_back(at);
    }
    for (uint32_t at : chain) state_[at] = static_cast<uint8_t>((state_[at] & ~kOnChain) | kRooted);
    chain.clear();
  }
  return true;
}
