/*
 * Exercises the core containers: the pointer list FCXList with per-entry ownership, lookup by key
 * and an iterator that survives removals; its sortable form; the value list FCNList and the queue
 * FCNQue; the stepped FCVector; and FCHeap's failure modes. Each Node increments a shared counter
 * when destroyed, so ownership is observed through counts of deletions.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/diagnostic.h"
#include "core/fc_heap.h"
#include "core/fc_nlist.h"
#include "core/fc_vector.h"
#include "core/fc_xlist.h"

namespace yumetsu {

namespace containers_test {

// An element that counts its deletions, keyed by an id as chart nodes are.
struct Node {
  Node(int id, int* deletions) : id(id), deletions(deletions) {}
  ~Node() { ++*deletions; }
  int id;
  int* deletions;
};
// These are free functions over Node. The find and sort tests show that lists match and order
// Nodes by id, while int, which has neither, is matched by address.
int listKey(const Node& node) { return node.id; }
int listCompare(const Node& a, const Node& b) { return a.id - b.id; }

std::vector<int> ids(const FCXList<Node>& list) {
  std::vector<int> out;
  for (Node* node : list) out.push_back(node->id);
  return out;
}

TEST(FCXList, OwnedElementsAreDeletedExactlyOnce) {
  int deletions = 0;
  // The counter shows this stack object is never deleted by a list, even after remove(..., true).
  Node kept(99, &deletions);  // never owned by a list
  {
    FCXList<Node> list;
    Node* owned1 = new Node(1, &deletions);
    Node* owned2 = new Node(2, &deletions);
    list.append(owned1, true);
    list.append(&kept, false);
    list.prepend(owned2, true);
    EXPECT_EQ(ids(list), (std::vector<int>{2, 1, 99}));
    EXPECT_TRUE(list.owns(owned1));
    EXPECT_FALSE(list.owns(&kept));

    EXPECT_TRUE(list.remove(owned1, true));
    EXPECT_EQ(deletions, 1);
    EXPECT_FALSE(list.remove(owned1, true)) << "no entry holds it any more";
    EXPECT_TRUE(list.remove(&kept, true));  // not owned: removed, not deleted
    EXPECT_EQ(deletions, 1);
    EXPECT_TRUE(list.remove(owned2, false));  // owned, removed without deletion
    EXPECT_EQ(deletions, 1);
    list.append(owned2, true);
    list.append(new Node(3, &deletions), true);
    list.append(&kept, false);
    list.clear();
    // clear deletes owned2, owned again since its re-append, and node 3, but not kept: 1 + 2 = 3.
    EXPECT_EQ(deletions, 3);
    EXPECT_TRUE(list.empty());
    list.append(new Node(4, &deletions), true);
  }  // the destructor clears
  // The destructor deletes the fourth node, the only owned entry left.
  EXPECT_EQ(deletions, 4);
  FCXList<Node> refusing;
  EXPECT_FALSE(refusing.append(nullptr, true));
  EXPECT_EQ(refusing.count(), 0);
}

TEST(FCXList, FindAndContainsGoByKey) {
  int deletions = 0;
  Node a(7, &deletions), b(8, &deletions), sameIdAsA(7, &deletions);
  FCXList<Node> list;
  list.append(&a, false);
  list.append(&b, false);
  // find returns the element held in the list, not the argument passed to it.
  EXPECT_EQ(list.find(&sameIdAsA), &a);  // a different object with the same node id
  EXPECT_TRUE(list.contains(&sameIdAsA));
  // containsExactly compares addresses, so an equal id is not enough.
  EXPECT_FALSE(list.containsExactly(&sameIdAsA));
  EXPECT_EQ(list.find(nullptr), nullptr);
  Node other(9, &deletions);
  EXPECT_FALSE(list.contains(&other));
  EXPECT_FALSE(list.remove(&sameIdAsA, false)) << "remove takes the very element";

  // Without a key of its own, an element is found by its address.
  int x = 1, y = 1;
  FCXList<int> numbers;
  numbers.append(&x, false);
  EXPECT_TRUE(numbers.contains(&x));
  EXPECT_FALSE(numbers.contains(&y));
  // forEachUntil reports false once the visitor returns false. With id == 7, the first node passes
  // and the second, id 8, stops the walk.
  EXPECT_TRUE(list.forEachUntil([](Node& n) { return n.id > 0; }));
  EXPECT_FALSE(list.forEachUntil([](Node& n) { return n.id == 7; }));
}

TEST(FCXList, IteratorSurvivesRemovingTheElementItJustGave) {
  int deletions = 0;
  FCXList<Node> list;
  for (int id = 1; id <= 5; ++id) list.append(new Node(id, &deletions), true);
  std::vector<int> seen;
  FCXListIterator<Node> it(list);
  while (Node* node = it.next()) {
    seen.push_back(node->id);
    // Removing and deleting odd ids mid-walk must not skip or repeat the nodes still ahead.
    if (node->id % 2 == 1) list.remove(node, true);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(ids(list), (std::vector<int>{2, 4}));
  EXPECT_EQ(deletions, 3);
  // reset starts again from the list's present first entry, which is now id 2.
  it.reset();
  EXPECT_EQ(it.next()->id, 2);
}

TEST(FCXList, MovingHandsOverOwnership) {
  int deletions = 0;
  FCXList<Node> target;
  target.append(new Node(1, &deletions), true);
  {
    FCXList<Node> source;
    source.append(new Node(2, &deletions), true);
    // Move assignment deletes node 1, which target owned, and takes over source's node 2.
    target = std::move(source);  // the old owned element goes
    EXPECT_EQ(deletions, 1);
  }
  EXPECT_EQ(deletions, 1) << "the moved-from list no longer owns anything";
  EXPECT_EQ(ids(target), (std::vector<int>{2}));
}

TEST(FCXSortableList, SortsByTheElementsComparisonKeepingOwnership) {
  int deletions = 0;
  Node unowned(2, &deletions);
  {
    FCXSortableList<Node> list;
    list.append(new Node(5, &deletions), true);
    list.append(&unowned, false);
    list.append(new Node(9, &deletions), true);
    list.append(new Node(1, &deletions), true);
    // The ids 5, 2, 9, 1 sort to 1, 2, 5, 9; the unowned node moves but stays unowned.
    list.sort();
    EXPECT_EQ(ids(list), (std::vector<int>{1, 2, 5, 9}));
    list.insertSorted(new Node(6, &deletions), true);
    EXPECT_EQ(ids(list), (std::vector<int>{1, 2, 5, 6, 9}));
    EXPECT_FALSE(list.owns(&unowned));
  }
  // The four owned nodes (5, 9, 1, 6) are deleted; the unowned node 2 is not.
  EXPECT_EQ(deletions, 4);
}

TEST(FCNList, ValuesFindAndIndex) {
  FCNList<std::string> list;
  std::string value = "b";
  list.append(value);
  value = "changed";  // the list holds its own copy
  list.append("c");
  list.prepend("a");
  EXPECT_EQ(list.count(), 3);
  EXPECT_EQ(list[0], "a");
  EXPECT_EQ(list.at(1), "b");
  EXPECT_EQ(list.find("c"), 2);
  EXPECT_EQ(list.find("changed"), -1);
  EXPECT_TRUE(list.remove("b"));
  EXPECT_FALSE(list.remove("b"));
  // With "b" already gone, removing index 0 drops "a" and leaves only "c".
  list.removeAt(0);
  EXPECT_EQ(list[0], "c");
  // Only one element is left, so both -1 and 1 are outside.
  for (int index : {-1, 1}) EXPECT_THROW(list.at(index), OutOfBoundException) << index;
  EXPECT_THROW(list.removeAt(5), OutOfBoundException);
}

TEST(FCNQue, FirstInFirstOut) {
  FCNQue<int> queue;
  for (int i = 1; i <= 3; ++i) queue.push(i);
  int out = 0;
  std::vector<int> popped;
  while (queue.pop(out)) popped.push_back(out);
  EXPECT_EQ(popped, (std::vector<int>{1, 2, 3}));
  out = 42;
  EXPECT_FALSE(queue.pop(out));
  // A failed pop leaves the output variable untouched.
  EXPECT_EQ(out, 42);
  EXPECT_EQ(queue.front(), nullptr);
}

TEST(FCVector, GrowsInStepsKeepingElements) {
  // The argument is the growth step, and the capacity starts at one step.
  FCVector<int> v(4);
  EXPECT_EQ(v.capacity(), 4);
  v[0] = 10;
  v[3] = 13;
  v[4] = 14;  // (4 / 4 + 1) * 4
  EXPECT_EQ(v.capacity(), 8);
  v[21] = 21;  // (21 / 4 + 1) * 4
  EXPECT_EQ(v.capacity(), 24);
  EXPECT_EQ(v[0], 10);
  EXPECT_EQ(v[3], 13);
  EXPECT_EQ(v[4], 14);
  // Index 10 was never written; it came into being with the growth to 24.
  EXPECT_EQ(v[10], 0) << "new elements start value-initialised";
  EXPECT_THROW(v[-1], OutOfBoundException);

  const FCVector<int> copy = v;
  EXPECT_EQ(copy[21], 21);
  EXPECT_THROW(copy[24], OutOfBoundException) << "reading never grows";

  v.init(0);  // keeps the step, drops the elements
  EXPECT_EQ(v.capacity(), 4);
  EXPECT_EQ(v[0], 0);
  FCVector<std::string> unset;  // the default step
  unset[0] = "x";
  EXPECT_EQ(unset.capacity(), FCVector<std::string>::kDefaultStep);
}

TEST(FCHeap, FailureThrowsOnlyWhenAsked) {
  void* block = FCHeap(64);
  ASSERT_NE(block, nullptr);
  static_cast<char*>(block)[63] = 1;
  FCHeapFree(block);
  FCHeapFree(nullptr);

  const size_t impossible = SIZE_MAX;
  // With no flags, a failed allocation returns null instead of throwing.
  EXPECT_EQ(FCHeap(impossible, 0), nullptr);
  try {
    FCHeap(impossible, kHeapThrowOnFailure);
    FAIL() << "an impossible block was given";
  } catch (const NotEnoughMemoryException& e) {
    EXPECT_EQ(e.context(), "FCHeap - malloc");
  }
}

}  // namespace containers_test

}  // namespace yumetsu
