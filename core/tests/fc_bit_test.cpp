/*
 * Pins FCBit's layout and bounds. Storage is rounded up to whole 4-byte words, bit 0 is the top
 * bit of the first byte, findFirstClear searches from a start index, and an index outside 0..N-1
 * throws OutOfBoundException.
 */
#include "core/fc_bit.h"

#include <gtest/gtest.h>

#include "core/diagnostic.h"
#include "core_texts.h"

namespace yumetsu {

namespace {

TEST(FCBit, StorageSizeRule) {
  // Storage comes in whole 32-bit words: 33 bits need two words, or 8 bytes, and 100 bits need
  // four, or 16; 0 bits need nothing.
  const std::pair<uint32_t, uint32_t> sizes[] = {{1, 4},   {8, 4},   {20, 4},   {31, 4},
                                                 {32, 4},  {33, 8},  {40, 8},   {64, 8},
                                                 {65, 12}, {96, 12}, {100, 16}, {0, 0}};
  for (auto [bits, bytes] : sizes) {
    EXPECT_EQ(FCBit::storageBytes(bits), bytes) << bits << " bits";
    EXPECT_EQ(FCBit(bits).bytes().size(), bytes) << bits << " bits";
  }
}

TEST(FCBit, MostSignificantBitFirst) {
  FCBit bits(20);
  bits.set(0);
  bits.set(9);
  bits.set(19);
  // Bit 9 lies in byte 9 / 8 = 1 with mask 0x80 >> 1 = 0x40. Bit 19 lies in byte 2 with mask 0x80
  // >> 3 = 0x10.
  EXPECT_EQ(bits.bytes(), (std::vector<uint8_t>{0x80, 0x40, 0x10, 0x00}));
  EXPECT_TRUE(bits.test(9));
  EXPECT_FALSE(bits.test(8));
  bits.clear(9);
  EXPECT_FALSE(bits.test(9));
  EXPECT_EQ(bits.bytes()[1], 0x00);
  bits.clearAll();
  EXPECT_EQ(bits.bytes(), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST(FCBit, FindFirstClear) {
  FCBit bits(20);
  for (int i = 0; i < 20; ++i)
    if (i != 3 && i != 17) bits.set(i);
  EXPECT_EQ(bits.findFirstClear(), 3);
  EXPECT_EQ(bits.findFirstClear(3), 3);
  EXPECT_EQ(bits.findFirstClear(4), 17);
  // A negative start searches as if from 0.
  EXPECT_EQ(bits.findFirstClear(-5), 3);
  bits.set(3);
  bits.set(17);
  EXPECT_EQ(bits.findFirstClear(), -1) << "padding bits past N are not bits of the set";
  EXPECT_EQ(bits.findFirstClear(20), -1);
}

TEST(FCBit, IndexOutsideThrows) {
  FCBit bits(20);
  // 31 still lies inside the 4 bytes of storage but outside the 20 bits, so it must throw as well.
  for (int index : {20, 31, -1}) {
    try {
      bits.set(index);
      FAIL() << index;
    } catch (const OutOfBoundException& e) {
      EXPECT_EQ(e.context(), "FCBit");
      EXPECT_EQ(e.message(), core_texts::kOutOfBound);
    }
    EXPECT_THROW(bits.clear(index), OutOfBoundException);
    EXPECT_THROW(bits.test(index), OutOfBoundException);
  }
}

}  // namespace

}  // namespace yumetsu
