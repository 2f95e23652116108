#pragma once
// FCVector<T>: a growable array with a growth step. Writing access to an index at or past the
// capacity grows the array to (index / step + 1) * step elements, keeping the elements it
// held; new elements are value-initialised.

#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <utility>

#include "core/diagnostic.h"

namespace yumetsu {

template <class T>
class FCVector {
public:
  static constexpr int kDefaultStep = 16;

  // Nothing allocated yet; the step is kDefaultStep.
  FCVector() = default;
  explicit FCVector(int step) { init(step); }
  FCVector(const FCVector& other) { *this = other; }
  FCVector& operator=(const FCVector& other) {
    if (this == &other) return *this;
    std::unique_ptr<T[]> data = allocate(other.capacity_, "FCVector - init");
    for (int i = 0; i < other.capacity_; ++i) data[i] = other.data_[i];
    data_ = std::move(data);
    capacity_ = other.capacity_;
    step_ = other.step_;
    return *this;
  }
  FCVector(FCVector&&) noexcept = default;
  FCVector& operator=(FCVector&&) noexcept = default;

  // Drops the elements and allocates step elements (step 0 keeps the current step).
  // Failure: NotEnoughMemoryException("FCVector - init").
  void init(int step) {
    if (step > 0) step_ = step;
    data_ = allocate(step_, "FCVector - init");
    capacity_ = step_;
  }

  // The element at index, growing the array when index >= capacity. A negative index:
  // OutOfBoundException("FCVector"); failure to grow: NotEnoughMemoryException
  // ("FCVector - increase").
  T& operator[](int index) {
    if (index < 0) throw OutOfBoundException("FCVector");
    if (index >= capacity_) grow(index);
    return data_[index];
  }
  // Reading access never grows: an index outside the capacity is OutOfBoundException.
  const T& operator[](int index) const {
    if (index < 0 || index >= capacity_) throw OutOfBoundException("FCVector");
    return data_[index];
  }

  int capacity() const { return capacity_; }
  int step() const { return step_; }
  T* data() { return data_.get(); }
  const T* data() const { return data_.get(); }

private:
  static std::unique_ptr<T[]> allocate(int64_t count, const char* context) {
    if (count < 0 || count > std::numeric_limits<int>::max())
      throw NotEnoughMemoryException(context);
    std::unique_ptr<T[]> data(new (std::nothrow) T[static_cast<size_t>(count)]());
    if (!data && count > 0) throw NotEnoughMemoryException(context);
    return data;
  }

  void grow(int index) {
    const int64_t capacity = (static_cast<int64_t>(index) / step_ + 1) * step_;
    std::unique_ptr<T[]> data = allocate(capacity, "FCVector - increase");
    for (int i = 0; i < capacity_; ++i) data[i] = std::move(data_[i]);
    data_ = std::move(data);
    capacity_ = static_cast<int>(capacity);
  }

  std::unique_ptr<T[]> data_;
  int capacity_ = 0;
  int step_ = kDefaultStep;
};

}  // namespace yumetsu
