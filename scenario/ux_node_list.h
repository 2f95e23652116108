#pragma once
// UxNodeList: an ordered list of chart node references that owns none of them (the node
// manager owns every node). It is the list type of a node's connections, referrers and
// children. The list is one word: empty, a single reference held inline (the single input and
// output of the usual node and arrow cost no allocation), or a tagged pointer to a block of
// its own holding the entries. A project of millions of nodes holds four lists per node.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

class UxChartNode;

class UxNodeList {
public:
  UxNodeList() = default;
  UxNodeList(const UxNodeList&) = delete;
  UxNodeList& operator=(const UxNodeList&) = delete;
  UxNodeList(UxNodeList&& other) noexcept : head_(other.head_) { other.head_ = nullptr; }
  UxNodeList& operator=(UxNodeList&& other) noexcept {
    if (this != &other) {
      release();
      head_ = other.head_;
      other.head_ = nullptr;
    }
    return *this;
  }
  ~UxNodeList() { release(); }

  int count() const { return static_cast<int>(size()); }
  bool empty() const { return size() == 0; }
  UxChartNode* first() const { return size() ? data()[0] : nullptr; }
  UxChartNode* last() const { return size() ? data()[size() - 1] : nullptr; }
  // The index-th reference; null outside the list.
  UxChartNode* at(int index) const {
    return index >= 0 && static_cast<uint32_t>(index) < size() ? data()[index] : nullptr;
  }
  // True when an entry holds exactly this node.
  bool contains(const UxChartNode* node) const { return indexOf(node) >= 0; }
  // The index of the first entry holding node, or -1.
  int indexOf(const UxChartNode* node) const {
    UxChartNode* const* items = data();
    const uint32_t n = size();
    for (uint32_t i = 0; i < n; ++i)
      if (items[i] == node) return static_cast<int>(i);
    return -1;
  }
  // Number of entries holding node.
  int occurrences(const UxChartNode* node) const {
    int found = 0;
    UxChartNode* const* items = data();
    const uint32_t n = size();
    for (uint32_t i = 0; i < n; ++i) found += items[i] == node;
    return found;
  }

  // Adds node at the end (null is ignored).
  void append(UxChartNode* node) {
    if (node == nullptr) return;
    if (head_ == nullptr) {  // the first entry goes inline
      head_ = node;
      return;
    }
    if (!isBlock() || block()->size == block()->capacity) grow(size() + 1);
    Block* b = block();
    b->items()[b->size++] = node;
  }
  // For a reader that fills references in later: adds an entry holding placeholder (an even
  // address, not null) and returns where the entry lies. The room must have been reserved
  // first, so that the entry stays where it is until it is filled in.
  UxChartNode** appendPlaceholder(UxChartNode* placeholder) {
    if (head_ == nullptr) {
      head_ = placeholder;
      return &head_;
    }
    if (!isBlock() || block()->size == block()->capacity) grow(size() + 1);
    Block* b = block();
    UxChartNode** entry = b->items() + b->size++;
    *entry = placeholder;
    return entry;
  }
  // Removes the first entry holding node; false when none does. Later entries keep their order.
  bool remove(const UxChartNode* node) {
    const int index = indexOf(node);
    if (index < 0) return false;
    removeAt(index);
    return true;
  }
  void removeAt(int index) {
    if (!isBlock()) {
      head_ = nullptr;  // the single inline entry
      return;
    }
    Block* b = block();
    UxChartNode** items = b->items();
    std::memmove(items + index, items + index + 1,
                 (b->size - static_cast<uint32_t>(index) - 1) * sizeof(UxChartNode*));
    --b->size;
  }
  // Keeps the entries for which keep(node) is true, in order.
  template <class Keep>
  void retain(Keep keep) {
    if (!isBlock()) {
      if (head_ != nullptr && !keep(head_)) head_ = nullptr;
      return;
    }
    Block* b = block();
    UxChartNode** items = b->items();
    uint32_t out = 0;
    for (uint32_t i = 0; i < b->size; ++i)
      if (keep(items[i])) items[out++] = items[i];
    b->size = out;
  }
  // Removes every entry and gives back the storage.
  void clear() {
    release();
    head_ = nullptr;
  }
  // Makes room for count entries in all (one entry needs no room of its own).
  void reserve(uint32_t count) {
    if (count > capacity()) grow(count);
  }

  UxChartNode* const* begin() const { return data(); }
  UxChartNode* const* end() const { return data() + size(); }

private:
  // The storage of a list of more than one entry (or one that had more): this header, then
  // capacity entries.
  struct Block {
    uint32_t size;
    uint32_t capacity;
    UxChartNode** items() { return reinterpret_cast<UxChartNode**>(this + 1); }
  };
  static_assert(sizeof(Block) % alignof(UxChartNode*) == 0);
  static constexpr uintptr_t kBlockTag = 1;  // node and block addresses are even

  uintptr_t bits() const { return reinterpret_cast<uintptr_t>(head_); }
  bool isBlock() const { return (bits() & kBlockTag) != 0; }
  Block* block() const { return reinterpret_cast<Block*>(bits() & ~kBlockTag); }
  uint32_t size() const { return isBlock() ? block()->size : head_ != nullptr; }
  uint32_t capacity() const { return isBlock() ? block()->capacity : 1; }
  UxChartNode* const* data() const { return isBlock() ? block()->items() : &head_; }

  void grow(uint32_t atLeast) {
    const uint32_t current = capacity();
    uint32_t wanted = current < 4 ? 4 : current * 2;
    if (wanted < atLeast) wanted = atLeast;
    auto* grown =
        static_cast<Block*>(std::malloc(sizeof(Block) + size_t{wanted} * sizeof(UxChartNode*)));
    if (grown == nullptr) throw std::bad_alloc();
    grown->size = size();
    grown->capacity = wanted;
    std::memcpy(grown->items(), data(), size_t{grown->size} * sizeof(UxChartNode*));
    release();
    head_ = reinterpret_cast<UxChartNode*>(reinterpret_cast<uintptr_t>(grown) | kBlockTag);
  }
  void release() {
    if (isBlock()) std::free(block());
  }

  // Null: empty; an even address: the single entry; odd: a Block's address plus kBlockTag.
  UxChartNode* head_ = nullptr;
};
