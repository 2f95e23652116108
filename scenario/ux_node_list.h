#pragma once
// UxNodeList: an ordered list of chart node references that owns none of them (the node
// manager owns every node). It is the list type of a node's connections, referrers and
// children. A single entry is held in the list itself, so the single input and output of the
// usual command and arrow cost no allocation; more entries live in an array of their own.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace yumetsu {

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
    int found = 0;
    UxChartNode* const* items = data();
    for (uint32_t i = 0; i < size_; ++i) found += items[i] == node;
    return found;
  }

  // Adds node at the end (null is ignored).
  void append(UxChartNode* node) {
    if (node == nullptr) return;
    if (size_ == capacity_) grow(size_ + 1);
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
    capacity_ = kInlineCapacity;
    single_ = nullptr;
  }
  // Makes room for count entries in all.
  void reserve(uint32_t count) {
    if (count > capacity_) grow(count);
  }

  UxChartNode* const* begin() const { return data(); }
  UxChartNode* const* end() const { return data() + size_; }

private:
  static constexpr uint32_t kInlineCapacity = 1;

  bool onHeap() const { return capacity_ > kInlineCapacity; }
  UxChartNode** data() { return onHeap() ? heap_ : &single_; }
  UxChartNode* const* data() const { return onHeap() ? heap_ : &single_; }

  void grow(uint32_t atLeast) {
    uint32_t wanted = capacity_ < 4 ? 4 : capacity_ * 2;
    if (wanted < atLeast) wanted = atLeast;
    auto** grown = static_cast<UxChartNode**>(std::malloc(size_t{wanted} * sizeof(UxChartNode*)));
    if (grown == nullptr) throw std::bad_alloc();
    std::memcpy(grown, data(), size_t{size_} * sizeof(UxChartNode*));
    release();
    heap_ = grown;
    capacity_ = wanted;
  }
  void release() {
    if (onHeap()) std::free(heap_);
  }
  void take(UxNodeList& other) {
    size_ = other.size_;
    capacity_ = other.capacity_;
    if (onHeap())
      heap_ = other.heap_;
    else
      single_ = other.single_;
    other.size_ = 0;
    other.capacity_ = kInlineCapacity;
    other.single_ = nullptr;
  }

  // Which member holds the entries is told by capacity_: the inline one up to kInlineCapacity.
  union {
    UxChartNode* single_ = nullptr;  // the entry of a list of at most one
    UxChartNode** heap_;             // capacity_ entries of their own
  };
  uint32_t size_ = 0;
  uint32_t capacity_ = kInlineCapacity;
};

}  // namespace yumetsu
