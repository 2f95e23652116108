/*
 * Stores a point as two int32 values through the binary_io helpers and measures distance in
 * double.
 */
#include "core/fc_point.h"

#include <cmath>

#include "core/binary_io.h"

namespace yumetsu {

void FCPoint::write(FCFile& file) const { writeInt32s(file, {x, y}); }

void FCPoint::read(FCFile& file) {
  int32_t values[2];
  // The coordinates change only when both values were read.
  if (readInt32s(file, values, 2)) {
    x = values[0];
    y = values[1];
  }
}

double FCPoint::distance(const FCPoint& other) const {
  return std::hypot(static_cast<double>(other.x) - x, static_cast<double>(other.y) - y);
}

}  // namespace yumetsu
