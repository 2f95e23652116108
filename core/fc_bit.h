#pragma once
// FCBit: a fixed set of N bits stored most significant bit first: bit i lives in byte i / 8
// under the mask 128 >> (i % 8). Storage is N / 8 bytes when N is a multiple of 32, otherwise
// the next multiple of 4 above N / 8 (20 bits occupy 4 bytes).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace yumetsu {

class FCBit {
public:
  // N bits, all clear. N above INT32_MAX: NotEnoughMemoryException("FCBit").
  explicit FCBit(uint32_t bitCount);

  // Index >= N: OutOfBoundException("FCBit").
  void set(int index);
  void clear(int index);
  bool test(int index) const;
  void clearAll();
  // The first clear bit at or after from (from < 0 counts as 0); -1 when there is none.
  int findFirstClear(int from = 0) const;

  uint32_t bitCount() const { return bitCount_; }
  // The storage bytes, in the layout described above.
  const std::vector<uint8_t>& bytes() const { return bytes_; }

  // The storage size for bitCount bits.
  static uint32_t storageBytes(uint32_t bitCount);

private:
  // The position of the byte holding index, after the bounds check.
  size_t byteIndex(int index) const;

  uint32_t bitCount_;
  std::vector<uint8_t> bytes_;
};

}  // namespace yumetsu
