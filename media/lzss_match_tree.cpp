#include "media/lzss_match_tree.h"

#include <bit>
#include <cstring>

namespace yumetsu {

namespace {

constexpr int N = LzssMatchTree::kWindowSize;
constexpr int F = LzssMatchTree::kMaxMatch;

// Bytes 1 to 8 of a key as a number that orders as the bytes do.
uint64_t keyWord(const uint8_t* key) {
  uint64_t word;
  std::memcpy(&word, key + 1, 8);
  return std::endian::native == std::endian::little ? __builtin_bswap64(word) : word;
}

// Compares two keys whose bytes 0 to 8 are equal. Sets length to the number of leading bytes
// they share (9 to 18); returns the difference of the first bytes that differ, 0 when all 18
// are equal.
int compareTails(const uint8_t* a, const uint8_t* b, int& length) {
  uint64_t x;
  uint64_t y;
  std::memcpy(&x, a + 9, 8);
  std::memcpy(&y, b + 9, 8);
  if (x != y) {
    const int bits = std::endian::native == std::endian::little ? std::countr_zero(x ^ y)
                                                                : std::countl_zero(x ^ y);
    length = 9 + bits / 8;
    return a[length] - b[length];
  }
  length = a[F - 1] == b[F - 1] ? F : F - 1;
  return a[F - 1] - b[F - 1];
}

bool sameKeys(const uint8_t* a, const uint8_t* b) {
  uint64_t x[2];
  uint64_t y[2];
  std::memcpy(x, a, 16);
  std::memcpy(y, b, 16);
  return x[0] == y[0] && x[1] == y[1] && a[16] == b[16] && a[17] == b[17];
}

}  // namespace

void LzssMatchTree::reset() {
  text_.fill(0);
  for (int i = N + 1; i <= N + 256; ++i) right(i) = kNone;
  parent_.fill(kNone);
  holder_.fill(kNone);
  nextRank_ = 0;
  lastReplaced_ = kNone;
}

int LzssMatchTree::heirBelow(int holder, int subtree) const {
  const unsigned wanted = prefix(holder);
  int x = subtree;
  for (unsigned here; x != kNone && (here = prefix(x)) != wanted;) {
    x = here < wanted ? right(x) : left(x);
  }
  return x;
}

LzssMatchTree::Match LzssMatchTree::insert(int place) {
  const uint8_t* k = key(place);
  left(place) = right(place) = kNone;
  // In a repeat, the place after the one the last insertion replaced usually has this key; a
  // key is in the trees at most once, so that place is the walk's full-length match.
  const int next = (lastReplaced_ + 1) & (N - 1);
  if (lastReplaced_ != kNone && parent_[next] != kNone && sameKeys(key(next), k)) {
    replace(next, place);
    return Match{F, next};
  }
  lastReplaced_ = kNone;
  // The walk from the root meets the holder of the key's two-byte prefix before any other
  // place sharing it, and every place it passes before then matches one byte only.
  int16_t& holder = holder_[prefix(place)];
  const int start = holder;
  const uint64_t word = keyWord(k);  // compared with other keys' in one step
  Match match;
  int p = start != kNone ? start : N + 1 + k[0];
  for (bool compare = start != kNone;; compare = true) {
    int direction = 1;  // from a root: right
    if (compare) {
      const uint64_t other = keyWord(key(p));
      int length;
      if (word != other) {
        length = 1 + std::countl_zero(word ^ other) / 8;
        direction = word > other;
      } else {
        const int cmp = compareTails(k, key(p), length);
        if (length >= F) {
          replace(p, place);
          return Match{F, p};
        }
        direction = cmp > 0;
      }
      if (length > match.length) match = Match{length, p};
    }
    int16_t& child = direction ? nodes_[p].child[1] : nodes_[p].child[0];
    if (child == kNone) {
      child = place;
      parent_[place] = p;
      break;
    }
    p = child;
  }
  rank_[place] = nextRank_++;
  if (start == kNone) holder = place;
  return match;
}

// A place with the same 18 bytes: the new place takes its node, rank and prefix holding.
void LzssMatchTree::replace(int old, int place) {
  lastReplaced_ = old;
  nodes_[place] = nodes_[old];
  parent_[place] = parent_[old];
  parent_[left(old)] = place;
  parent_[right(old)] = place;
  if (right(parent_[old]) == old) {
    right(parent_[old]) = place;
  } else {
    left(parent_[old]) = place;
  }
  parent_[old] = kNone;
  rank_[place] = rank_[old];
  int16_t& holder = holder_[prefix(old)];
  if (holder == old) holder = place;
}

void LzssMatchTree::remove(int p) {
  if (parent_[p] == kNone) return;
  int q;
  bool predecessorMovesUp = false;
  if (right(p) == kNone) {
    q = left(p);
  } else if (left(p) == kNone) {
    q = right(p);
  } else {
    // Both children: the predecessor q takes p's node.
    predecessorMovesUp = true;
    q = left(p);
    if (right(q) != kNone) {
      do {
        q = right(q);
      } while (right(q) != kNone);
      right(parent_[q]) = left(q);
      parent_[left(q)] = parent_[q];
      left(q) = left(p);
      parent_[left(p)] = q;
    }
    right(q) = right(p);
    parent_[right(p)] = q;
  }
  parent_[q] = parent_[p];
  if (right(parent_[p]) == p) {
    right(parent_[p]) = q;
  } else {
    left(parent_[p]) = q;
  }
  parent_[p] = kNone;

  // The holdings go to the places that now rank lowest among those sharing their prefixes.
  int rest = q;  // the subtree now holding every other place of p's prefix
  if (predecessorMovesUp) {
    rank_[q] = rank_[p];
    int16_t& holder = holder_[prefix(q)];
    if (holder == p || rank_[holder] > rank_[q]) holder = q;
    rest = right(q);
  }
  int16_t& holder = holder_[prefix(p)];
  if (holder == p) holder = heirBelow(p, rest);
}

}  // namespace yumetsu
