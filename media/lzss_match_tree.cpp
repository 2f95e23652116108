#include "media/lzss_match_tree.h"

#include <bit>
#include <cstring>

namespace yumetsu {

namespace {

constexpr int N = LzssMatchTree::kWindowSize;
constexpr int F = LzssMatchTree::kMaxMatch;
constexpr int kNone = LzssMatchTree::kNone;

// Compares two keys from their second byte on (their first bytes are equal: they share a tree).
// Sets length to the number of leading bytes they share (1 to 18); returns the difference of
// the first bytes that differ, 0 when all 18 are equal.
int compareKeys(const uint8_t* a, const uint8_t* b, int& length) {
  for (int at = 1; at < F - 1; at += 8) {
    uint64_t x;
    uint64_t y;
    std::memcpy(&x, a + at, 8);
    std::memcpy(&y, b + at, 8);
    if (x != y) {
      const int bits = std::endian::native == std::endian::little ? std::countr_zero(x ^ y)
                                                                  : std::countl_zero(x ^ y);
      length = at + bits / 8;
      return a[length] - b[length];
    }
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
  for (int i = N + 1; i <= N + 256; ++i) right_[i] = kNone;
  parent_.fill(kNone);
  holder_.fill(kNone);
  nextRank_ = 0;
  lastReplaced_ = kNone;
}

int LzssMatchTree::heirBelow(int holder, int subtree) const {
  const unsigned wanted = prefix(holder);
  int x = subtree;
  for (unsigned here; x != kNone && (here = prefix(x)) != wanted;) {
    x = here < wanted ? right_[x] : left_[x];
  }
  return x;
}

LzssMatchTree::Match LzssMatchTree::insert(int place) {
  const uint8_t* k = key(place);
  left_[place] = right_[place] = kNone;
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
  Match match;
  int p = start != kNone ? start : N + 1 + k[0];
  int cmp = 1;
  for (bool compare = start != kNone;; compare = true) {
    if (compare) {
      int length;
      cmp = compareKeys(k, key(p), length);
      if (length > match.length) {
        match = Match{length, p};
        if (length >= F) {
          replace(p, place);
          return match;
        }
      }
    }
    int& child = cmp >= 0 ? right_[p] : left_[p];
    if (child == kNone) {
      child = place;
      parent_[place] = p;
      break;
    }
    p = child;
  }
  rank_[place] = nextRank_++;
  if (start == kNone) holder = static_cast<int16_t>(place);
  return match;
}

// A place with the same 18 bytes: the new place takes its node, rank and prefix holding.
void LzssMatchTree::replace(int old, int place) {
  lastReplaced_ = old;
  parent_[place] = parent_[old];
  left_[place] = left_[old];
  right_[place] = right_[old];
  parent_[left_[old]] = place;
  parent_[right_[old]] = place;
  if (right_[parent_[old]] == old) {
    right_[parent_[old]] = place;
  } else {
    left_[parent_[old]] = place;
  }
  parent_[old] = kNone;
  rank_[place] = rank_[old];
  int16_t& holder = holder_[prefix(old)];
  if (holder == old) holder = static_cast<int16_t>(place);
}

void LzssMatchTree::remove(int p) {
  if (parent_[p] == kNone) return;
  int q;
  bool predecessorMovesUp = false;
  if (right_[p] == kNone) {
    q = left_[p];
  } else if (left_[p] == kNone) {
    q = right_[p];
  } else {
    // Both children: the predecessor q takes p's node.
    predecessorMovesUp = true;
    q = left_[p];
    if (right_[q] != kNone) {
      do {
        q = right_[q];
      } while (right_[q] != kNone);
      right_[parent_[q]] = left_[q];
      parent_[left_[q]] = parent_[q];
      left_[q] = left_[p];
      parent_[left_[p]] = q;
    }
    right_[q] = right_[p];
    parent_[right_[p]] = q;
  }
  parent_[q] = parent_[p];
  if (right_[parent_[p]] == p) {
    right_[parent_[p]] = q;
  } else {
    left_[parent_[p]] = q;
  }
  parent_[p] = kNone;

  // The holdings go to the places that now rank lowest among those sharing their prefixes.
  int rest = q;  // the subtree now holding every other place of p's prefix
  if (predecessorMovesUp) {
    rank_[q] = rank_[p];
    int16_t& holder = holder_[prefix(q)];
    if (holder == p || rank_[holder] > rank_[q]) holder = static_cast<int16_t>(q);
    rest = right_[q];
  }
  int16_t& holder = holder_[prefix(p)];
  if (holder == p) holder = static_cast<int16_t>(heirBelow(p, rest));
}

}  // namespace yumetsu
