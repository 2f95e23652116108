// Drawing surfaces: fill, blend, copy, stretch, fit, alpha planes, lines, load and save.
#include <gtest/gtest.h>

#include <cstring>

#include "core/diagnostic.h"
#include "core/testing/temp_dir.h"
#include "media/fc_vsurface.h"
#include "media/fc_vsurface24.h"
#include "media/fit_into.h"
#include "media/fitted_picture.h"
#include "media/lanczos_stretch.h"
#include "media/picture_file_io.h"
#include "media/tests/picture_fixtures.h"
#include "media/ymg_codec.h"

namespace yumetsu {

namespace {

// Turns the temporary directory's path for name into an FCString.
FCString path(const TempDir& dir, const char* name) {
  return FCString(std::string_view(dir.file(name)));
}

void solid(FCVSurface24& s, int w, int h, uint32_t colour) {
  s.create(w, h);
  s.fill(colour);
}

// fill takes 0x00BBGGRR, so 0x604020 is stored as blue 0x60, green 0x40, red 0x20 and a zero byte.
TEST(Surface24, FillWritesBlueGreenRedZeroAndClipsTheRectangle) {
  FCVSurface24 s;
  s.create(3, 2);
  s.fill(0x604020);
  const uint8_t* top = s.row(0);
  EXPECT_EQ(top[0], 0x60);
  EXPECT_EQ(top[1], 0x40);
  EXPECT_EQ(top[2], 0x20);
  EXPECT_EQ(top[3], 0);
  // Rows are stored bottom-up: the top line is the last stored row.
  EXPECT_EQ(s.row(0), s.pixels().data() + s.stride());
  // FCRect is left, top, right, bottom with exclusive right and bottom. Clipping turns (−5, 1, 2,
  // 10) into columns 0 and 1 of row 1 only.
  s.fill(0x0000FF, FCRect(-5, 1, 2, 10));
  EXPECT_EQ(s.pixel(0, 1), 0x0000FFu);
  EXPECT_EQ(s.pixel(1, 1), 0x0000FFu);
  EXPECT_EQ(s.pixel(2, 1), 0x604020u);
  EXPECT_EQ(s.pixel(0, 0), 0x604020u);
}

struct BlendCase {
  const char* name;
  uint8_t src, dst;
  int level;
  // The alpha member, when not −1, is the value the whole alpha plane is filled with.
  int alpha;  // -1: no alpha plane
  uint8_t expected;
};

TEST(Surface24, BlendLevelsWithAndWithoutAlpha) {
  const BlendCase cases[] = {
      {"level 0 leaves the destination", 255, 0, 0, -1, 0},
      {"level 8 white over black is 127", 255, 0, 8, -1, 127},
      {"level 16 copies", 200, 10, 16, -1, 200},
      {"level 4 mixes by sixteenths", 200, 100, 4, -1, 125},
      {"levels above 16 are clamped", 200, 10, 40, -1, 200},
      {"alpha 255 at level 16 copies", 200, 10, 16, 255, 200},
      {"alpha 0 leaves the destination", 200, 10, 16, 0, 10},
      {"alpha at level 0 leaves the destination", 200, 10, 0, 255, 10},
      {"alpha 128 at level 16", 255, 0, 16, 128, 128},
      {"alpha 255 at level 8", 255, 0, 8, 255, 127},
  };
  for (const BlendCase& c : cases) {
    FCVSurface24 src, dst;
    // Multiplying by 0x010101 copies the grey byte into all three channels.
    const uint32_t grey = c.src * 0x010101u;
    solid(src, 2, 2, grey);
    solid(dst, 2, 2, c.dst * 0x010101u);
    if (c.alpha >= 0) src.createAlpha().fill(static_cast<uint8_t>(c.alpha));
    // The arguments are destination, destination x and y, source x and y, width, height, and a
    // level in sixteenths.
    src.blend(dst, 0, 0, 0, 0, 2, 2, c.level);
    EXPECT_EQ(dst.pixel(1, 1), c.expected * 0x010101u) << c.name;
    // Byte 7 of the row is the fourth byte of pixel 1.
    EXPECT_EQ(dst.row(1)[7], 0) << c.name;  // the fourth byte stays 0
  }
}

TEST(Surface24, WideRowsAtEveryLevelFollowTheFormula) {
  // 37 pixels: the packed paths (16 and 32 bytes a step) and the tail.
  for (int level = 0; level <= 16; ++level) {
    FCVSurface24 src, dst;
    src.create(37, 2);
    dst.create(37, 2);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 37; ++x) {
        src.setPixel(x, y, static_cast<uint32_t>(x * 0x070B0D + y * 0x554433) & 0xFFFFFF);
        dst.setPixel(x, y, static_cast<uint32_t>(x * 0x0D0B07 + 0x102030) & 0xFFFFFF);
      }
    }
    // The destination is copied before blending, so the expected values use its original pixels.
    FCVSurface24 before;
    before.create(37, 2);
    dst.copy(before, FCRect(0, 0, 37, 2));
    src.blend(dst, 0, 0, 0, 0, 37, 2, level);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 37; ++x) {
        for (int c = 0; c < 3; ++c) {
          const int s = (src.pixel(x, y) >> (8 * c)) & 0xFF;
          const int d = (before.pixel(x, y) >> (8 * c)) & 0xFF;
          // Each channel must equal (s × level + d × (16 − level)) / 16 with integer division. At
          // level 4, s = 200 and d = 100 give (800 + 1200) / 16 = 125.
          ASSERT_EQ(static_cast<int>((dst.pixel(x, y) >> (8 * c)) & 0xFF),
                    (s * level + d * (16 - level)) / 16)
              << "level " << level << " x " << x;
        }
        ASSERT_EQ(dst.row(y)[4 * x + 3], 0);
      }
    }
  }
}

TEST(Surface24, IgnoreAlphaFlagBlendsAsOpaque) {
  FCVSurface24 src, dst;
  solid(src, 1, 1, 0xFFFFFF);
  solid(dst, 1, 1, 0);
  src.createAlpha().fill(0);
  // kIgnoreAlpha makes the fully transparent plane count as opaque, so white replaces black at
  // level 16.
  src.setFlags(FCVSurface24::kIgnoreAlpha);
  src.blend(dst, 0, 0, 0, 0, 1, 1, 16);
  EXPECT_EQ(dst.pixel(0, 0), 0xFFFFFFu);
}

TEST(Surface24, BlendAndCopyAreClippedToBothSurfaces) {
  FCVSurface24 src, dst;
  src.create(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) src.setPixel(x, y, static_cast<uint32_t>(10 * y + x + 1));
  solid(dst, 3, 3, 0);
  // Destination (2, 2) receives source (3, 1) = 14. Row 0 stays 0 because the offset starts at row
  // 1.
  src.blend(dst, -1, 1, 0, 0, 4, 4, 16);  // source (1, 0) lands on (0, 1)
  EXPECT_EQ(dst.pixel(0, 1), 2u);
  EXPECT_EQ(dst.pixel(2, 2), 14u);
  EXPECT_EQ(dst.pixel(0, 0), 0u);
  // Starting the source at (3, 3) leaves only pixel 34, which lands on (0, 0).
  src.blend(dst, 0, 0, 3, 3, 10, 10, 16);  // one pixel left after clipping
  EXPECT_EQ(dst.pixel(0, 0), 34u);
  FCVSurface24 other;
  solid(other, 3, 3, 0);
  // copy keeps coordinates. The rectangle is clipped to columns and rows 1 and 2 of the 3×3
  // surface, so other(1, 1) = 12 and other(2, 2) = 23.
  src.copy(other, FCRect(1, 1, 9, 9));
  EXPECT_EQ(other.pixel(1, 1), 12u);
  EXPECT_EQ(other.pixel(2, 2), 23u);
  EXPECT_EQ(other.pixel(0, 0), 0u);
}

TEST(Surface8, BlendsThroughItsPaletteLeavingTheTransparentIndex) {
  FCVSurface s;
  s.create(3, 1);
  s.setPaletteEntry(1, 255, 0, 0);
  s.setPaletteEntry(2, 0, 0, 255);
  s.row(0)[0] = 1;
  s.row(0)[1] = 2;
  s.row(0)[2] = 0;
  FCVSurface24 dst;
  solid(dst, 3, 1, 0x00FF00);
  // The last argument 0 is the index the test expects to leave the destination unchanged.
  s.blend(dst, 0, 0, 0, 0, 3, 1, 16, 0);
  EXPECT_EQ(dst.pixel(0, 0), 0x0000FFu);  // red as 0x00BBGGRR
  EXPECT_EQ(dst.pixel(1, 0), 0xFF0000u);
  EXPECT_EQ(dst.pixel(2, 0), 0x00FF00u);  // index 0 left out
  dst.fill(0);
  s.blend(dst, 0, 0, 0, 0, 1, 1, 8);
  // Index 1 is red 255 at level 8, which gives 255 × 8 / 16 = 127 = 0x7F in the red (low) byte.
  EXPECT_EQ(dst.pixel(0, 0), 0x00007Fu);
}

TEST(Stretch, WeightsOfEveryOutputPixelAddUpToOne) {
  for (int S : {1, 2, 3, 7, 100, 1920}) {
    for (int D : {1, 2, 5, 90, 160, 199, 720, 1280}) {
      // For output pixel i, count[i] taps start at start[i] in index and weight. The weights are
      // fixed-point values that must add up to exactly kOne.
      const StretchTable t = buildStretchTable(S, D);
      for (int i = 0; i < D; ++i) {
        int32_t sum = 0;
        for (int k = 0; k < t.count[i]; ++k) {
          sum += t.weight[t.start[i] + k];
          ASSERT_GE(t.index[t.start[i] + k], 0);
          ASSERT_LT(t.index[t.start[i] + k], S);
        }
        ASSERT_EQ(sum, StretchTable::kOne) << S << "->" << D << " pixel " << i;
      }
    }
  }
  // A table of some output pixels is that slice of the whole table.
  const StretchTable whole = buildStretchTable(1920, 160);
  // The extra arguments select outputs 40 through 44, which is five entries matching the whole
  // table.
  const StretchTable part = buildStretchTable(1920, 160, 40, 45);
  ASSERT_EQ(part.count.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    ASSERT_EQ(part.count[i], whole.count[40 + i]);
    for (int k = 0; k < part.count[i]; ++k) {
      EXPECT_EQ(part.index[part.start[i] + k], whole.index[whole.start[40 + i] + k]);
      EXPECT_EQ(part.weight[part.start[i] + k], whole.weight[whole.start[40 + i] + k]);
    }
  }
}

TEST(Stretch, ConstantPictureStaysConstant) {
  const int sizes[][4] = {
      {37, 23, 100, 7}, {5, 5, 1, 1}, {1, 1, 9, 4}, {64, 48, 20, 15}, {3, 2, 50, 41}};
  for (const auto& s : sizes) {
    FCVSurface24 src, dst;
    solid(src, s[0], s[1], 0x5A3C96);
    solid(dst, s[2], s[3], 0);
    // stretch takes the destination surface, the destination rectangle and the source rectangle.
    // Because the weights sum to kOne, a constant source comes out exactly constant.
    src.stretch(dst, FCRect(0, 0, s[2], s[3]), FCRect(0, 0, s[0], s[1]));
    for (int y = 0; y < s[3]; ++y)
      for (int x = 0; x < s[2]; ++x)
        ASSERT_EQ(dst.pixel(x, y), 0x5A3C96u) << s[0] << "x" << s[1] << "->" << s[2] << "x" << s[3];
  }
}

TEST(Stretch, HandCheckedCases) {
  FCVSurface24 src;
  src.create(2, 1);
  src.setPixel(0, 0, 0);
  src.setPixel(1, 0, 200 * 0x010101u);
  // Halving two pixels averages them (the kernel is symmetric about their middle).
  FCVSurface24 one;
  solid(one, 1, 1, 0xFFFFFF);
  src.stretch(one, FCRect(0, 0, 1, 1), FCRect(0, 0, 2, 1));
  EXPECT_EQ(one.pixel(0, 0), 100 * 0x010101u);
  // The same size copies exactly: every other tap sits at a zero of the kernel.
  FCVSurface24 same, copy;
  same.create(5, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x)
      same.setPixel(x, y, static_cast<uint32_t>(x * 40 + y * 9) * 0x010201u & 0xFFFFFF);
  solid(copy, 5, 4, 0);
  same.stretch(copy, FCRect(0, 0, 5, 4), FCRect(0, 0, 5, 4));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(copy.pixel(x, y), same.pixel(x, y));
  // A tenfold enlargement: pixels with no kernel weight take the nearest source pixel.
  FCVSurface24 wide;
  solid(wide, 20, 1, 0x123456);
  // The outermost destination pixels take the nearest source pixel, giving 0 on the left and 200
  // on the right.
  src.stretch(wide, FCRect(0, 0, 20, 1), FCRect(0, 0, 2, 1));
  EXPECT_EQ(wide.pixel(0, 0), 0u);
  EXPECT_EQ(wide.pixel(19, 0), 200 * 0x010101u);
}

TEST(Stretch, WritesOnlyInsideTheDestination) {
  FCVSurface24 src, dst;
  solid(src, 8, 8, 0x112233);
  solid(dst, 4, 4, 0);
  // The rectangle (2, 2, 10, 10) is clipped to the 4×4 surface, so (1, 1) keeps its 0.
  src.stretch(dst, FCRect(2, 2, 10, 10), FCRect(0, 0, 8, 8));
  EXPECT_EQ(dst.pixel(1, 1), 0u);
  EXPECT_EQ(dst.pixel(3, 3), 0x112233u);
  // A destination two billion pixels wide costs only its visible part.
  src.stretch(dst, FCRect(-1000000000, 0, 1000000000, 4), FCRect(0, 0, 8, 8));
  EXPECT_EQ(dst.pixel(0, 0), 0x112233u);
  EXPECT_EQ(dst.pixel(3, 3), 0x112233u);
}

// fitInto centres the largest rectangle with the w:h aspect in a×b. For 480×640 into 40×30, the
// height is 30, the width is 30 × 480 / 640 = 22.5, cut to 22, and the left edge is (40 − 22) / 2
// = 9.
TEST(FitInto, KeepsTheAspectCentred) {
  struct Case {
    int w, h, a, b;
    FCRect expected;
  } cases[] = {
      {640, 480, 40, 30, FCRect(0, 0, 40, 30)},
      {480, 640, 40, 30, FCRect(9, 0, 31, 30)},
      {100, 10, 40, 30, FCRect(0, 13, 40, 17)},
      {10, 100, 30, 40, FCRect(13, 0, 17, 40)},
      {300, 100, 30, 5, FCRect(0, 0, 15, 5) /* b < h: (a - 15) / 2 = 7 */},
      {0, 480, 40, 30, FCRect()},
      {640, 0, 40, 30, FCRect()},
  };
  // The table entry is replaced before the loop, so the loop checks (7, 0, 22, 5).
  cases[4].expected = FCRect(7, 0, 22, 5);
  for (const Case& c : cases)
    EXPECT_EQ(fitInto(c.w, c.h, c.a, c.b), c.expected) << c.w << "x" << c.h;
}

TEST(FitInto, ThumbnailIsStretchedIntoTheFittedRectangleOnTheBackground) {
  FCVSurface24 picture, thumb;
  solid(picture, 480, 640, 0x0000FF);
  solid(thumb, 40, 30, 0);
  // The background is drawn around the fitted rectangle found above, so column 8 and column 31
  // keep the green background.
  EXPECT_EQ(drawFittedPicture(picture, thumb, 0x00FF00), FCRect(9, 0, 31, 30));
  EXPECT_EQ(thumb.pixel(8, 15), 0x00FF00u);
  EXPECT_EQ(thumb.pixel(9, 15), 0x0000FFu);
  EXPECT_EQ(thumb.pixel(30, 29), 0x0000FFu);
  EXPECT_EQ(thumb.pixel(31, 0), 0x00FF00u);
  // An empty picture leaves only the background.
  FCVSurface24 empty;
  EXPECT_TRUE(drawFittedPicture(empty, thumb, 0x123456).isEmpty());
  EXPECT_EQ(thumb.pixel(20, 15), 0x123456u);
}

TEST(AlphaPlane, IsOpaqueWhenNewAndReusedWhenTheSizeMatches) {
  FCVSurface24 s;
  s.create(3, 3);
  FCVSurface& a = s.createAlpha();
  // A new plane starts fully opaque at 255.
  EXPECT_EQ(a.pixel(2, 2), 255);
  a.fill(7);
  // Asking again at the same size returns the same plane with its contents kept.
  EXPECT_EQ(&s.createAlpha(), &a);
  EXPECT_EQ(s.alpha()->pixel(0, 0), 7);
  s.create(4, 3);  // a new size drops the plane
  EXPECT_EQ(s.alpha(), nullptr);
}

TEST(SurfaceCreate, BeyondTheLimitsFailsAsOutOfMemoryNamingThePlace) {
  auto contextOf = [](auto&& create) -> std::string {
    try {
      create();
    } catch (const NotEnoughMemoryException& e) {
      return e.context().str();
    }
    return "no exception";
  };
  FCVSurface24 s24;
  FCVSurface s8;
  // Too wide or too tall throws NotEnoughMemoryException whose context names the class and method.
  // The failed surface stays empty.
  EXPECT_EQ(contextOf([&] { s24.create(40000, 2); }), "FCVSurface24 - create");
  EXPECT_EQ(contextOf([&] { s8.create(2, 40000); }), "FCVSurface - create");
  EXPECT_TRUE(s24.empty());
}

TEST(Lines, IncludeBothEndsAndAreClipped) {
  FCVSurface24 s;
  solid(s, 5, 5, 0);
  s.drawingContext().penColour = 0x0000FF;
  // Both end points are drawn, and the horizontal line from x = −10 to 100 is clipped to row 2.
  s.drawLine(0, 0, 4, 4);
  s.drawLine(-10, 2, 100, 2);
  s.releaseContext();
  // After the context is released, its use count is back to 0.
  EXPECT_EQ(s.context().useCount, 0);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(s.pixel(i, i), 0x0000FFu);
    EXPECT_EQ(s.pixel(i, 2), 0x0000FFu);
  }
  EXPECT_EQ(s.pixel(1, 0), 0u);
  // Far-away ends are cut before the walk: this returns at once and still draws its row.
  s.drawingContext().penColour = 0x00FF00;
  s.drawLine(-2000000000, 4, 2000000000, 4);
  s.releaseContext();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(s.pixel(i, 4), 0x00FF00u);
  FCVSurface e;
  e.create(4, 1);
  e.drawingContext().penColour = 9;
  e.drawLine(1, 0, 2, 0);
  // On an 8-bit surface the pen colour is a palette index. Pixels 1 and 2 get 9, while pixel 0 is
  // untouched.
  EXPECT_EQ(e.pixel(0, 0), 0);
  EXPECT_EQ(e.pixel(1, 0), 9);
  EXPECT_EQ(e.pixel(2, 0), 9);
}

TEST(SurfaceFiles, SaveAndLoadKeepPixelsAndAlpha) {
  TempDir dir;
  FCVSurface24 s;
  s.create(7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      s.setPixel(x, y, static_cast<uint32_t>(x * 0x203040 + y * 0x0A0B0C) & 0xFFFFFF);
  FCVSurface& a = s.createAlpha();
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) a.row(y)[x] = static_cast<uint8_t>(x * 30 + y);
  for (const char* name : {"p.ymg", "p.bmp", "P.YMG"}) {
    // Both .ymg names, in either case, keep the alpha plane, while .bmp drops it. Every loaded
    // picture reports depth 24.
    ASSERT_TRUE(s.save(path(dir, name))) << name;
    FCVSurface24 back;
    ASSERT_TRUE(back.load(path(dir, name))) << name;
    ASSERT_EQ(back.width(), 7);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 7; ++x) ASSERT_EQ(back.pixel(x, y), s.pixel(x, y)) << name;
    const bool ymg = std::string(name) != "p.bmp";
    ASSERT_EQ(back.alpha() != nullptr, ymg) << name;
    if (ymg) {
      EXPECT_EQ(back.alpha()->pixels().vector(), a.pixels().vector());
    }
    EXPECT_EQ(back.pictureDepth(), 24);
  }
  FCVSurface24 noAlpha;
  // kLoadIgnoreAlpha skips the plane even though the file stores one.
  ASSERT_TRUE(noAlpha.loadPicture(path(dir, "p.ymg"), FCVSurface24::kLoadIgnoreAlpha));
  EXPECT_EQ(noAlpha.alpha(), nullptr);
}

TEST(SurfaceFiles, MissingOrUnreadableFilesLeaveTheSurfaceEmpty) {
  TempDir dir;
  FCVSurface24 s;
  s.create(2, 2);
  // A failed load clears the surface even though it held 2×2 pixels before.
  EXPECT_FALSE(s.load(path(dir, "missing.bmp")));
  EXPECT_TRUE(s.empty());
  // The content begins with the bitmap signature but is not a valid bitmap.
  dir.write("junk.bmp", "BM not really");
  EXPECT_FALSE(s.load(path(dir, "junk.bmp")));
  EXPECT_TRUE(s.empty());
  dir.write("plugin.spi", "MZ");
  EXPECT_FALSE(s.load(path(dir, "plugin.spi")));
  FCVSurface e;
  EXPECT_FALSE(e.load(path(dir, "missing.ymg")));
}

TEST(SurfaceFiles, MaskAlphaIsNormalisedOnLoad) {
  Picture p = patternPicture(4, 2, 24, false, true);
  p.alphaKind = AlphaKind::Mask;
  std::fill(p.alpha.begin(), p.alpha.end(), 0);
  // Mask alpha is stored as 0 or 1. On load a 1 becomes 255.
  p.alpha[1] = 1;
  FCVSurface24 s;
  ASSERT_TRUE(s.loadPicture(encodeYmg(p, -1, kYmgLzssAlt).fileBytes()));
  EXPECT_EQ(s.alphaKind(), AlphaKind::Mask);
  EXPECT_EQ(s.alpha()->pixel(1, 1), 255);  // stored row 0 is the bottom line
  EXPECT_EQ(s.alpha()->pixel(0, 1), 0);
}

TEST(SurfaceFiles, EightBitSurfaceKeepsIndicesAndPalette) {
  TempDir dir;
  FCVSurface s;
  s.create(5, 3);
  for (int i = 0; i < 256; ++i)
    s.setPaletteEntry(i, static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 9);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) s.row(y)[x] = static_cast<uint8_t>(x * 50 + y);
  for (const char* name : {"i.ymg", "i.bmp"}) {
    ASSERT_TRUE(s.save(path(dir, name)));
    FCVSurface back;
    ASSERT_TRUE(back.load(path(dir, name)));
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) EXPECT_EQ(back.pixel(x, y), s.pixel(x, y)) << name;
    EXPECT_TRUE(back.palette() == s.palette()) << name;
  }
}

}  // namespace

}  // namespace yumetsu
