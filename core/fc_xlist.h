#pragma once
// FCXList<T>: an ordered list of references to T. Each entry records, when the element is
// added, whether the list owns it: owned elements are deleted when their entry is removed
// with deletion and when the list is cleared or destroyed; the others are left alone.
// FCXListIterator<T> walks a list first to last; FCXSortableList<T> can be sorted.
//
// Customisation points, found by argument-dependent lookup for the exact element type:
//   K listKey(const T&)                   the element's key for find and contains
//                                         (default: its address, i.e. identity)
//   int listCompare(const T&, const T&)   the order of FCXSortableList (default: operator<)

#include <list>
#include <memory>

namespace yumetsu {

namespace fc_list {

template <class T>
const void* listKey(const T& element) {
  return std::addressof(element);
}

template <class T>
int listCompare(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// True when a and b have equal keys.
template <class T>
bool sameKey(const T& a, const T& b) {
  return listKey(a) == listKey(b);
}

template <class T>
bool ordersBefore(const T& a, const T& b) {
  return listCompare(a, b) < 0;
}

}  // namespace fc_list

template <class T>
class FCXListIterator;

template <class T>
class FCXList {
protected:
  struct Entry {
    T* element;
    bool owned;  // the list deletes the element when the entry goes with deletion
  };

public:
  FCXList() = default;
  FCXList(const FCXList&) = delete;
  FCXList& operator=(const FCXList&) = delete;
  // Moving hands the entries, ownership flags included, to the new list.
  FCXList(FCXList&& other) noexcept : entries_(std::move(other.entries_)) {}
  FCXList& operator=(FCXList&& other) noexcept {
    if (this != &other) {
      clear();
      entries_ = std::move(other.entries_);
    }
    return *this;
  }
  virtual ~FCXList() { clear(); }

  // Calls predicate(element) first to last until it returns false; true when it held for all.
  template <class Predicate>
  bool forEachUntil(Predicate predicate) const {
    for (const Entry& entry : entries_)
      if (!predicate(*entry.element)) return false;
    return true;
  }

  // Removes every entry, deleting the owned elements.
  virtual void clear() {
    while (!entries_.empty()) {
      Entry entry = entries_.front();
      entries_.pop_front();
      if (entry.owned) delete entry.element;
    }
  }

  // Adds element first / last, owned or not. False when acceptEntry refuses it; the list then
  // takes nothing, ownership included.
  virtual bool prepend(T* element, bool owned) {
    if (!acceptEntry(element)) return false;
    entries_.push_front({element, owned});
    return true;
  }
  virtual bool append(T* element, bool owned) {
    if (!acceptEntry(element)) return false;
    entries_.push_back({element, owned});
    return true;
  }

  // Removes the first entry holding exactly this element; deletes the element when asked and
  // the entry owns it. False when no entry holds it.
  virtual bool remove(T* element, bool deleteElement) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->element != element) continue;
      const bool owned = it->owned;
      entries_.erase(it);
      if (owned && deleteElement) delete element;
      return true;
    }
    return false;
  }

  // The first element whose key equals key's, or null (also for a null key).
  T* find(const T* key) const {
    if (key == nullptr) return nullptr;
    for (const Entry& entry : entries_)
      if (fc_list::sameKey(*entry.element, *key)) return entry.element;
    return nullptr;
  }
  // True when an element with the same key is in the list.
  bool contains(const T* element) const { return find(element) != nullptr; }
  // True when an entry holds exactly this element.
  bool containsExactly(const T* element) const {
    for (const Entry& entry : entries_)
      if (entry.element == element) return true;
    return false;
  }
  // True when an entry holds exactly this element and owns it.
  bool owns(const T* element) const {
    for (const Entry& entry : entries_)
      if (entry.element == element) return entry.owned;
    return false;
  }

  int count() const { return static_cast<int>(entries_.size()); }
  bool empty() const { return entries_.empty(); }
  T* first() const { return entries_.empty() ? nullptr : entries_.front().element; }
  T* last() const { return entries_.empty() ? nullptr : entries_.back().element; }

  // Range-for over the elements (T*), first to last. Do not remove entries during it; use
  // FCXListIterator for that.
  class const_iterator {
  public:
    using Base = typename std::list<typename FCXList::Entry>::const_iterator;
    explicit const_iterator(Base base) : base_(base) {}
    T* operator*() const { return base_->element; }
    const_iterator& operator++() {
      ++base_;
      return *this;
    }
    bool operator==(const const_iterator& other) const { return base_ == other.base_; }

  private:
    Base base_;
  };
  const_iterator begin() const { return const_iterator(entries_.begin()); }
  const_iterator end() const { return const_iterator(entries_.end()); }

protected:
  // Lets a derived list refuse elements; the base accepts every non-null element.
  virtual bool acceptEntry(const T* element) const { return element != nullptr; }

  std::list<Entry> entries_;

  friend class FCXListIterator<T>;
};

// Walks a list first to last. The element just returned may be removed through the list's
// remove at once, since the iterator has already moved on; no other entry may be removed
// while walking.
template <class T>
class FCXListIterator {
public:
  explicit FCXListIterator(const FCXList<T>& list) : list_(&list), next_(list.entries_.begin()) {}
  // The next element (the first on the first call), or null after the last.
  T* next() {
    if (next_ == list_->entries_.end()) return nullptr;
    T* element = next_->element;
    ++next_;
    return element;
  }
  // Starts again from the first element.
  void reset() { next_ = list_->entries_.begin(); }

private:
  const FCXList<T>* list_;
  typename std::list<typename FCXList<T>::Entry>::const_iterator next_;
};

// An FCXList kept in the order of listCompare(const T&, const T&).
template <class T>
class FCXSortableList : public FCXList<T> {
public:
  // Sorts the entries (stable: equal elements keep their order), ownership flags with them.
  void sort() {
    this->entries_.sort(
        [](const auto& a, const auto& b) { return fc_list::ordersBefore(*a.element, *b.element); });
  }
  // Adds element after every element that does not order after it. False when refused.
  bool insertSorted(T* element, bool owned) {
    if (!this->acceptEntry(element)) return false;
    auto it = this->entries_.begin();
    while (it != this->entries_.end() && !fc_list::ordersBefore(*element, *it->element)) ++it;
    this->entries_.insert(it, {element, owned});
    return true;
  }
};

}  // namespace yumetsu
