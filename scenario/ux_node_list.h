#pragma once
// UxNodeList: an ordered list of chart node references that owns none of them (the node
// manager owns every node). It is the list type of a node's connections, referrers and
// children. One reference is held inline, so the single input and output of the usual node
// and arrow cost no allocation; a million-node project stays within a few times its file size.

#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <new>

class UxChartNode;

class UxNodeList {
public:
  UxNodeList() = default;
  UxNodeList(const UxNodeList&) = delete;
  UxNodeList& operator=(const UxNodeList&) = delete;
  UxNodeList(UxNodeList&& other) noexcept { take(other); }
  UxNodeList& operator=(UxNodeList&& other) noexcept {
    if (this != &other) {
      release();
      take(other);
    }
    return *this;
  }
  ~UxNodeList() { release(); }

  int count() const { return static_cast<int>(size_); }
  bool empty() const { return size_ == 0; }
  UxChartNode* first() const { return size_ ? data()[0] : nullptr; }
  UxChartNode* last() const { return size_ ? data()[size_ - 1] : nullptr; }
  // The index-th reference; null outside the list.
  UxChartNode* at(int index) const {
    return index >= 0 && static_cast<uint32_t>(index) < size_ ? data()[index] : nullptr;
  }
  // True when an entry holds exactly this node.
  bool contains(const UxChartNode* node) const { return indexOf(node) >= 0; }
  // The index of the first entry holding node, or -1.
  int indexOf(const UxChartNode* node) const {
    UxChartNode* const* items = data();
    for (uint32_t i = 0; i < size_; ++i)
      if (items[i] == node) return static_cast<int>(i);
    return -1;
  }
  // Number of entries holding node.
  int occurrences(const UxChartNode* node) const {
    int n = 0;
    UxChartNode* const* items = data();
    for (uint32_t i = 0; i < size_; ++i) n += items[i] == node;
    return n;
  }

  // Adds node at the end (null is ignored).
  void append(UxChartNode* node) {
    if (node == nullptr) return;
    if (size_ == capacity_) grow();
    data()[size_++] = node;
  }
  // Removes the first entry holding node; false when none does. Later entries keep their order.
  bool remove(const UxChartNode* node) {
    const int index = indexOf(node);
    if (index < 0) return false;
    removeAt(index);
    return true;
  }
  void removeAt(int index) {
    UxChartNode** items = data();
    std::memmove(items + index, items + index + 1,
                 (size_ - static_cast<uint32_t>(index) - 1) * sizeof(UxChartNode*));
    --size_;
  }
  // Keeps the entries for which keep(node) is true, in order.
  template <class Keep>
  void retain(Keep keep) {
    UxChartNode** items = data();
    uint32_t out = 0;
    for (uint32_t i = 0; i < size_; ++i)
      if (keep(items[i])) items[out++] = items[i];
    size_ = out;
  }
  // Removes every entry and gives back the storage.
  void clear() {
    release();
    size_ = 0;
    capacity_ = 1;
    one_ = nullptr;
  }
  // Makes room for count entries in all.
  void reserve(uint32_t count) {
    while (capacity_ < count) grow(count);
  }

  UxChartNode* const* begin() const { return data(); }
  UxChartNode* const* end() const { return data() + size_; }

private:
  UxChartNode** data() { return capacity_ == 1 ? &one_ : many_; }
  UxChartNode* const* data() const { return capacity_ == 1 ? &one_ : many_; }

  void grow(uint32_t atLeast = 0) {
    uint32_t capacity = capacity_ < 4 ? 4 : capacity_ * 2;
    if (capacity < atLeast) capacity = atLeast;
    auto** items = static_cast<UxChartNode**>(std::malloc(capacity * sizeof(UxChartNode*)));
    if (items == nullptr) throw std::bad_alloc();
    std::memcpy(items, data(), size_ * sizeof(UxChartNode*));
    release();
    many_ = items;
    capacity_ = capacity;
  }
  void release() {
    if (capacity_ != 1) std::free(many_);
  }
  void take(UxNodeList& other) {
    size_ = other.size_;
    capacity_ = other.capacity_;
    if (capacity_ == 1)
      one_ = other.one_;
    else
      many_ = other.many_;
    other.size_ = 0;
    other.capacity_ = 1;
    other.one_ = nullptr;
  }

  uint32_t size_ = 0;
  uint32_t capacity_ = 1;  // 1: the single entry is held inline in one_
  union {
    UxChartNode* one_ = nullptr;
    UxChartNode** many_;
  };
};
