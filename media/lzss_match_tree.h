#pragma once
// LzssMatchTree: the classic LZSS encoder's search over its 4096-byte window.
//
// The window's places are kept in binary search trees, one per first byte, ordered by the 18
// bytes from each place (the classic encoder's trees, with its insertion, replacement and
// deletion rules, so its tree shapes and so its choice among equal matches are kept exactly).
// A search yields the longest match and, among equal ones, the place nearest the tree's root:
// the first the classic walk from the root meets.
//
// What makes it fast: that walk's first place sharing the key's first k bytes is the place of
// lowest rank (an insertion's rank; a replacement or a deleted place's predecessor inherits the
// rank of the place it takes over) among the places sharing those bytes. A table keeps that
// place for every two-byte prefix present, so a search starts there instead of walking down
// from the root past places that match only one byte: keys arriving in ascending order
// (gradients) make the trees lists thousands of places deep.

#include <array>
#include <cstdint>

namespace yumetsu {

class LzssMatchTree {
public:
  static constexpr int kWindowSize = 4096;
  static constexpr int kMaxMatch = 18;
  static constexpr int kNone = kWindowSize;  // "no place"
  static_assert(kWindowSize + 256 <= INT16_MAX);

  struct Match {
    int length = 0;  // 0 when the tree of the key's first byte is empty, else 1 to 18
    int place = 0;   // meaningful when length > 0
  };

  // Empties the trees and fills the window with zeros.
  void reset();

  // The window byte at place; writes keep the copy after the window's end (read by keys that
  // run past it) in step.
  uint8_t byte(int place) const { return text_[place]; }
  void setByte(int place, uint8_t value) {
    text_[place] = value;
    if (place < kMaxMatch - 1) text_[place + kWindowSize] = value;
  }

  // Adds the place whose 18 bytes are the key and returns its longest match among the places
  // in the trees. A place with the same 18 bytes is replaced by this one.
  Match insert(int place);
  // Takes place out of the trees (nothing when it is not in them).
  void remove(int place);

private:
  const uint8_t* key(int place) const { return &text_[place]; }
  // The first two bytes of place's key.
  unsigned prefix(int place) const { return text_[place] << 8 | text_[place + 1]; }
  // The lowest-ranked place with holder's prefix in subtree, which holds all such places.
  int heirBelow(int holder, int subtree) const;
  void replace(int old, int place);

  std::array<uint8_t, kWindowSize + kMaxMatch - 1> text_{};
  // A tree node: its children. Past kWindowSize: the roots, one per first byte (right child
  // only). Places, roots included, fit in 16 bits: the trees and the window stay small enough
  // for the processor's nearest cache.
  struct Node {
    int16_t child[2];  // left, right
  };
  int16_t& left(int place) { return nodes_[place].child[0]; }
  int16_t& right(int place) { return nodes_[place].child[1]; }
  int right(int place) const { return nodes_[place].child[1]; }
  int left(int place) const { return nodes_[place].child[0]; }

  std::array<Node, kWindowSize + 257> nodes_{};
  std::array<int16_t, kWindowSize + 1> parent_{};
  std::array<uint64_t, kWindowSize + 1> rank_{};
  std::array<int16_t, 1 << 16> holder_{};  // per two-byte prefix: its lowest-ranked place
  uint64_t nextRank_ = 0;
  int lastReplaced_ = kNone;  // the place the last insertion replaced, if it replaced one
};

}  // namespace yumetsu
