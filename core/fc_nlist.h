#pragma once
// FCNList<T>: an ordered list of values (each T copied into its entry) with value-based find
// and indexed access; FCNQue<T>: the same used first-in first-out.

#include <deque>

#include "core/diagnostic.h"

namespace yumetsu {

template <class T>
class FCNList {
public:
  virtual ~FCNList() = default;

  // Calls predicate(value) first to last until it returns false; true when it held for all.
  template <class Predicate>
  bool forEachUntil(Predicate predicate) {
    for (T& value : values_)
      if (!predicate(value)) return false;
    return true;
  }

  virtual void clear() { values_.clear(); }
  virtual void prepend(const T& value) { values_.push_front(value); }
  virtual void append(const T& value) { values_.push_back(value); }
  // Removes the first entry equal to value; false when there is none.
  virtual bool remove(const T& value) {
    for (auto it = values_.begin(); it != values_.end(); ++it) {
      if (*it == value) {
        values_.erase(it);
        return true;
      }
    }
    return false;
  }
  // Index outside the list: OutOfBoundException("FCNList").
  void removeAt(int index) { values_.erase(values_.begin() + checked(index)); }

  // The index of the first entry equal to value, or -1.
  int find(const T& value) const {
    for (size_t i = 0; i < values_.size(); ++i)
      if (values_[i] == value) return static_cast<int>(i);
    return -1;
  }
  bool contains(const T& value) const { return find(value) >= 0; }

  // Index outside the list: OutOfBoundException("FCNList").
  T& at(int index) { return values_[checked(index)]; }
  const T& at(int index) const { return values_[checked(index)]; }
  T& operator[](int index) { return at(index); }
  const T& operator[](int index) const { return at(index); }

  int count() const { return static_cast<int>(values_.size()); }
  bool empty() const { return values_.empty(); }

  auto begin() { return values_.begin(); }
  auto end() { return values_.end(); }
  auto begin() const { return values_.begin(); }
  auto end() const { return values_.end(); }

protected:
  size_t checked(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= values_.size())
      throw OutOfBoundException("FCNList");
    return static_cast<size_t>(index);
  }

  std::deque<T> values_;
};

// First in, first out: push at the back, pop from the front.
template <class T>
class FCNQue : public FCNList<T> {
public:
  void push(const T& value) { this->append(value); }
  // Moves the first value into out; false (out untouched) when the queue is empty.
  bool pop(T& out) {
    if (this->values_.empty()) return false;
    out = std::move(this->values_.front());
    this->values_.pop_front();
    return true;
  }
  // The first value, or null when the queue is empty.
  T* front() { return this->values_.empty() ? nullptr : &this->values_.front(); }
};

}  // namespace yumetsu
