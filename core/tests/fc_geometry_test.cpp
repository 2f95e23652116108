/*
 * Pins FCRect and FCPoint. It covers the text form as left, top, width and height; the file form
 * as little-endian 32-bit left, top, right and bottom; the union, intersection, containment and
 * edge operations; shrinking with the aspect ratio kept; and point distance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/diagnostic.h"
#include "core/fc_file.h"
#include "core/fc_point.h"
#include "core/fc_rect.h"
#include "core/testing/temp_dir.h"

namespace yumetsu {

namespace {

TEST(FCRect, TextFormIsLeftTopWidthHeight) {
  const FCRect r(10, 20, 110, 70);
  // width = 110 - 10 = 100 and height = 70 - 20 = 50.
  EXPECT_EQ(r.toText(","), "10,20,100,50");
  EXPECT_EQ(FCRect(-5, -5, 5, 0).toText(", "), "-5, -5, 10, 5");

  FCRect back;
  EXPECT_TRUE(back.fromText(FCString("10,20,100,50"), ","));
  EXPECT_EQ(back, r);
  EXPECT_TRUE(back.fromText(FCString("1 2;3  4"), " ;"));  // any of the separators, runs as one
  // Reading 1, 2, 3, 4 as left, top, width and height gives right 1 + 3 = 4 and bottom 2 + 4 = 6.
  EXPECT_EQ(back, FCRect(1, 2, 4, 6));
  EXPECT_FALSE(back.fromText(FCString("7,8"), ","));  // missing numbers count as 0
  // The missing width and height are 0, so right and bottom equal left and top.
  EXPECT_EQ(back, FCRect(7, 8, 7, 8));
}

TEST(FCRect, FileFormIsSixteenBytesLeftTopRightBottom) {
  TempDir dir;
  const std::string path = dir.file("rect.bin");
  FCFile file;
  ASSERT_EQ(file.open(FCString(path), FileCreation::CreateAlways, kFileRead | kFileWrite), 0);
  FCRect(1, -2, 0x01020304, 4).write(file);
  FCPoint(-1, 258).write(file);
  file.seek(0);
  FCRect r;
  r.read(file);
  FCPoint p;
  p.read(file);
  EXPECT_EQ(r, FCRect(1, -2, 0x01020304, 4));
  EXPECT_EQ(p, FCPoint(-1, 258));
  EXPECT_THROW(r.read(file), CannotReadException);  // nothing left
  file.close();
  // The file holds 16 rectangle bytes followed by 8 point bytes, all little-endian; -2 is stored
  // as FE FF FF FF.
  EXPECT_EQ(TempDir::read(path),
            std::string("\x01\x00\x00\x00\xFE\xFF\xFF\xFF\x04\x03\x02\x01\x04\x00\x00\x00"
                        "\xFF\xFF\xFF\xFF\x02\x01\x00\x00",
                        24));

  // 12 bytes are fewer than the 16 a rectangle needs.
  dir.write("short.bin", std::string(12, '\0'));
  ASSERT_EQ(file.open(FCString(dir.file("short.bin")), FileCreation::OpenExisting), 0);
  FCRect kept(9, 9, 9, 9);
  EXPECT_THROW(kept.read(file), CannotReadException);
  // A failed read leaves the rectangle's old values in place.
  EXPECT_EQ(kept, FCRect(9, 9, 9, 9));
}

TEST(FCRect, GeometryOperations) {
  FCRect flipped(10, 20, 0, 5);
  flipped.normalize();
  EXPECT_EQ(flipped, FCRect(0, 5, 10, 20));

  const FCRect a(0, 0, 10, 10), b(5, 5, 20, 8), apart(10, 0, 20, 10);
  EXPECT_EQ(a.united(b), FCRect(0, 0, 20, 10));
  EXPECT_EQ(FCRect().united(b), b);  // an empty rectangle adds nothing
  EXPECT_TRUE(a.intersects(b));
  // apart's left equals a's right; the contains checks show that the right and bottom edges are
  // not inside.
  EXPECT_FALSE(a.intersects(apart));  // touching edges share no point
  EXPECT_TRUE(a.contains(FCPoint(0, 0)));
  EXPECT_TRUE(a.contains(FCPoint(9, 9)));
  EXPECT_FALSE(a.contains(FCPoint(10, 5)));
  EXPECT_FALSE(a.contains(FCPoint(5, -1)));

  FCRect moved = a;
  // Each argument is added to its own edge: left, top, right, bottom.
  moved.moveEdges(1, 2, 3, 4);
  EXPECT_EQ(moved, FCRect(1, 2, 13, 14));
  moved.offset(-1, -2);
  EXPECT_EQ(moved, FCRect(0, 0, 12, 12));
  // inflate widens left and right by 2 and top and bottom by 1.
  moved.inflate(2, 1);
  EXPECT_EQ(moved, FCRect(-2, -1, 14, 13));
}

TEST(FCRect, ShrinkToFitKeepsTheAspectRatio) {
  struct Case {
    FCRect rect;
    int maxWidth, maxHeight;
    FCRect expected;
  };
  // In the second case, 300x600 limited to a height of 300 scales by 0.5 to 150x300 at corner
  // 10,10. In the fourth, 1000x3 scaled by 0.1 gives a height of 0.3, which rounds down to 0.
  const Case cases[] = {
      {{0, 0, 800, 600}, 400, 400, {0, 0, 400, 300}},      // width limits
      {{10, 10, 310, 610}, 400, 300, {10, 10, 160, 310}},  // height limits, corner kept
      {{0, 0, 100, 50}, 400, 400, {0, 0, 100, 50}},        // already fits: never enlarged
      {{0, 0, 1000, 3}, 100, 100, {0, 0, 100, 0}},         // rounded down
      {{0, 0, 0, 50}, 10, 10, {0, 0, 0, 50}},              // no area: left alone
  };
  for (const Case& c : cases) {
    FCRect r = c.rect;
    r.shrinkToFit(c.maxWidth, c.maxHeight);
    EXPECT_EQ(r, c.expected) << c.rect.toText(",") << " into " << c.maxWidth << "x" << c.maxHeight;
  }
}

TEST(FCPoint, Distance) {
  EXPECT_DOUBLE_EQ(FCPoint(1, 1).distance(FCPoint(4, 5)), 5.0);
  // The span 4294967295 exceeds any 32-bit int, so the expected value holds only if the difference
  // is taken in a wider type.
  EXPECT_DOUBLE_EQ(FCPoint(INT32_MIN, 0).distance(FCPoint(INT32_MAX, 0)), 4294967295.0);
}

}  // namespace

}  // namespace yumetsu
