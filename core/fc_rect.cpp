/*
 * Implements FCRect's edge arithmetic and its text and file forms. Edge sums and widths go through
 * wrapAdd and wrapSub, which compute in uint32 so that overflow wraps instead of being undefined.
 * shrinkToFit works in int64 so that its products cannot overflow.
 */
#include "core/fc_rect.h"

#include <algorithm>
#include <utility>

#include "core/binary_io.h"
#include "core/integer_text.h"

namespace yumetsu {

namespace {

// a + b and a - b modulo 2^32, without signed overflow.
int32_t wrapAdd(int32_t a, int32_t b) {
  // wrapAdd(INT32_MAX, 1) gives INT32_MIN.
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t wrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

}  // namespace

int32_t FCRect::width() const { return wrapSub(right, left); }
int32_t FCRect::height() const { return wrapSub(bottom, top); }

FCString FCRect::toText(std::string_view separator) const {
  FCString text;
  // Writes width and height, not right and bottom, so fromText reads this back.
  text.appendNumber(left).append(separator).appendNumber(top).append(separator);
  text.appendNumber(width()).append(separator).appendNumber(height());
  return text;
}

void FCRect::write(FCFile& file) const { writeInt32s(file, {left, top, right, bottom}); }

bool FCRect::fromText(const FCString& text, std::string_view separators) {
  // split moves the cursor of the string it runs on, so it works on a copy of the const text.
  FCString walker = text;
  FCString parts[4];
  const int found = walker.split(parts, 4, separators, false, false);
  left = readInteger32(parts[0].view());
  top = readInteger32(parts[1].view());
  // "10,20,30,40" gives right 40 and bottom 60.
  right = wrapAdd(left, readInteger32(parts[2].view()));
  bottom = wrapAdd(top, readInteger32(parts[3].view()));
  return found == 4;
}

void FCRect::read(FCFile& file) {
  int32_t values[4];
  // The edges change only when all four values were read.
  if (readInt32s(file, values, 4)) {
    left = values[0];
    top = values[1];
    right = values[2];
    bottom = values[3];
  }
}

void FCRect::normalize() {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
}

FCRect FCRect::united(const FCRect& other) const {
  // An empty side yields the other rectangle unchanged, even when that one is also empty.
  if (other.isEmpty()) return *this;
  if (isEmpty()) return other;
  return FCRect(std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom));
}

bool FCRect::intersects(const FCRect& other) const {
  // Edges are half-open: [0,10) and [10,20) do not intersect.
  return std::max(left, other.left) < std::min(right, other.right) &&
         std::max(top, other.top) < std::min(bottom, other.bottom);
}

bool FCRect::contains(const FCPoint& point) const {
  return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
}

void FCRect::moveEdges(int32_t dLeft, int32_t dTop, int32_t dRight, int32_t dBottom) {
  left = wrapAdd(left, dLeft);
  top = wrapAdd(top, dTop);
  right = wrapAdd(right, dRight);
  bottom = wrapAdd(bottom, dBottom);
}

void FCRect::shrinkToFit(int32_t maxWidth, int32_t maxHeight) {
  const int64_t w = static_cast<int64_t>(right) - left;
  const int64_t h = static_cast<int64_t>(bottom) - top;
  // Empty rectangles and non-positive limits are left alone.
  if (w <= 0 || h <= 0 || maxWidth <= 0 || maxHeight <= 0) return;
  if (w <= maxWidth && h <= maxHeight) return;
  int64_t newWidth = maxWidth, newHeight = maxHeight;
  // Cross-multiplied aspect test: fitting 400x100 into 200x200 compares 80000 with 20000, so the
  // width limits and the height becomes 100*200/400 = 50.
  if (w * maxHeight > h * maxWidth)
    newHeight = h * maxWidth / w;  // width limits
  else
    newWidth = w * maxHeight / h;  // height limits
  right = static_cast<int32_t>(left + newWidth);
  bottom = static_cast<int32_t>(top + newHeight);
}

}  // namespace yumetsu
