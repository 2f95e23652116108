#pragma once
// FCPoint: a point of two int32 coordinates, with its 8-byte file form. A plain value (no
// virtual functions, nothing derives from it).

#include <cstdint>

namespace yumetsu {

class FCFile;

class FCPoint {
public:
  FCPoint() = default;
  FCPoint(int32_t x, int32_t y) : x(x), y(y) {}

  // x then y, int32 little-endian; nothing when the file is not open.
  void write(FCFile& file) const;
  // 8 bytes as written; fewer bytes left in the file: CannotReadException.
  void read(FCFile& file);

  // The Euclidean distance to other.
  double distance(const FCPoint& other) const;

  friend bool operator==(const FCPoint& a, const FCPoint& b) { return a.x == b.x && a.y == b.y; }

  int32_t x = 0;
  int32_t y = 0;
};

}  // namespace yumetsu
