#pragma once
// RldItems: the command items of a conversion in order, each owned by the list (deleted with
// it) or only referred to. It is the framework list's interface for what scenario output needs,
// kept in one array: a long scene has some ten thousand items, and walking, appending and
// dropping them costs no allocation per item.

#include <cstddef>
#include <utility>
#include <vector>

#include "core/fc_xlist.h"
#include "scenario/command_record.h"

namespace yumetsu {

class RldItems {
  struct Entry {
    UxKorvanEditData* item;
    bool owned;
  };

public:
  RldItems() = default;
  RldItems(const RldItems&) = delete;
  RldItems& operator=(const RldItems&) = delete;
  // Moving hands the entries, ownership included, to the new list.
  RldItems(RldItems&& other) noexcept : entries_(std::move(other.entries_)) {
    other.entries_.clear();
  }
  RldItems& operator=(RldItems&& other) noexcept {
    if (this != &other) {
      clear();
      entries_ = std::move(other.entries_);
      other.entries_.clear();
    }
    return *this;
  }
  ~RldItems() { clear(); }

  // Adds item last, owned or not; false (and nothing taken) for a null item.
  bool append(UxKorvanEditData* item, bool owned) {
    if (item == nullptr) return false;
    entries_.push_back({item, owned});
    return true;
  }
  // Removes every entry, deleting the owned items; the room for entries stays.
  void clear();
  // Hands every entry, with its ownership, to out and empties this list.
  void moveTo(FCXList<UxKorvanEditData>& out);

  int count() const { return static_cast<int>(entries_.size()); }
  bool empty() const { return entries_.empty(); }
  UxKorvanEditData* first() const { return entries_.empty() ? nullptr : entries_.front().item; }
  UxKorvanEditData* last() const { return entries_.empty() ? nullptr : entries_.back().item; }

  // Range-for over the items (UxKorvanEditData*), first to last.
  class const_iterator {
  public:
    explicit const_iterator(const Entry* at) : at_(at) {}
    UxKorvanEditData* operator*() const { return at_->item; }
    const_iterator& operator++() {
      ++at_;
      return *this;
    }
    bool operator==(const const_iterator& other) const { return at_ == other.at_; }

  private:
    const Entry* at_;
  };
  const_iterator begin() const { return const_iterator(entries_.data()); }
  const_iterator end() const { return const_iterator(entries_.data() + entries_.size()); }

private:
  std::vector<Entry> entries_;
};

}  // namespace yumetsu
