// The surface canvas against real pixels: fills and pictures stay inside the clip, a picture's
// alpha plane and blend level weigh it, absent pictures draw nothing, pictures are read once
// from their folder, captions stay inside their box, thumbnails are fitted and read anew.

#include "editor/model/surface_canvas.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/native_path.h"
#include "core/testing/temp_dir.h"
#include "media/tests/fixed_advance_font.h"
#include "editor/model/node_caption.h"
#include "scenario/ux_node_manager.h"

namespace yumetsu {
namespace {

constexpr uint32_t kRed = 0x0000FF, kBlue = 0xFF0000, kWhite = 0xFFFFFF, kBlack = 0;

// A folder holding picture 5: 4 × 2 red pixels, its right half fully transparent.
struct PictureFolder {
  TempDir dir;
  EditorPictures pictures{*fromNativeFolder(dir.path().string())};
  FixedAdvanceFontSource fonts;

  PictureFolder() {
    FCVSurface24 picture;
    picture.create(4, 2);
    picture.fill(kRed);
    FCVSurface& alpha = picture.createAlpha();
    for (int y = 0; y < 2; ++y)
      for (int x = 2; x < 4; ++x) alpha.row(y)[x] = 0;
    EXPECT_TRUE(picture.save(*fromNativePath(dir.file("n005.ymg"))));
  }
};

TEST(SurfaceCanvas, FillsAndPicturesStayInsideTheClipAndTheSurface) {
  PictureFolder folder;
  FCVSurface24 surface;
  surface.create(8, 6);
  SurfaceCanvas canvas(surface, folder.pictures, folder.fonts);

  canvas.clipTo(FCRect(1, 1, 6, 5));
  canvas.fillRect(FCRect(-10, -10, 100, 100), kBlue);
  EXPECT_EQ(surface.pixel(0, 0), kBlack);
  EXPECT_EQ(surface.pixel(1, 1), kBlue);
  EXPECT_EQ(surface.pixel(5, 4), kBlue);
  EXPECT_EQ(surface.pixel(6, 4), kBlack);

  // Placed at (0, 3): its column 0 lies left of the clip, its row 1 ends at the clip's bottom.
  canvas.blendPicture(5, FCPoint(0, 3), kBlendOpaque);
  EXPECT_EQ(surface.pixel(0, 3), kBlack);  // outside the clip
  EXPECT_EQ(surface.pixel(1, 3), kRed);
  EXPECT_EQ(surface.pixel(1, 4), kRed);
  EXPECT_EQ(surface.pixel(2, 3), kBlue);   // transparent half
  EXPECT_EQ(surface.pixel(1, 5), kBlack);  // below the clip

  // Placed partly off the surface: no fault, the visible part is drawn.
  canvas.clipTo(FCRect(-50, -50, 50, 50));
  canvas.blendPicture(5, FCPoint(-1, -1), kBlendOpaque);
  EXPECT_EQ(surface.pixel(0, 0), kRed);
  EXPECT_EQ(surface.pixel(1, 0), kBlack);  // the transparent column
}

TEST(SurfaceCanvas, BlendLevelWeighsThePicture) {
  PictureFolder folder;
  FCVSurface24 surface;
  surface.create(4, 2);
  SurfaceCanvas canvas(surface, folder.pictures, folder.fonts);
  canvas.blendPicture(5, FCPoint(0, 0), 8);
  EXPECT_EQ(surface.pixel(0, 0), 0x00007F);  // half of red over black
  canvas.blendPicture(5, FCPoint(0, 0), 0);
  EXPECT_EQ(surface.pixel(0, 0), 0x00007F);
}

TEST(SurfaceCanvas, AbsentPicturesDrawNothingAndPicturesAreReadOnce) {
  PictureFolder folder;
  FCVSurface24 surface;
  surface.create(4, 2);
  SurfaceCanvas canvas(surface, folder.pictures, folder.fonts);
  for (int number : {6, -1, 1000}) canvas.blendPicture(number, FCPoint(0, 0), kBlendOpaque);
  EXPECT_EQ(surface.pixel(0, 0), kBlack);

  ASSERT_NE(folder.pictures.find(5), nullptr);
  std::filesystem::remove(folder.dir.file("n005.ymg"));
  canvas.blendPicture(5, FCPoint(0, 0), kBlendOpaque);  // kept from the first read
  EXPECT_EQ(surface.pixel(0, 0), kRed);

  EditorPictures nowhere{FCString()};
  EXPECT_EQ(nowhere.find(0), nullptr);
}

TEST(SurfaceCanvas, LinesAreWhiteOnePixelAndClipped) {
  PictureFolder folder;
  FCVSurface24 surface;
  surface.create(8, 8);
  SurfaceCanvas canvas(surface, folder.pictures, folder.fonts);
  canvas.clipTo(FCRect(0, 0, 5, 8));
  canvas.drawLine(FCPoint(-3, 2), FCPoint(20, 2));
  for (int x = 0; x < 5; ++x) EXPECT_EQ(surface.pixel(x, 2), kWhite) << x;
  EXPECT_EQ(surface.pixel(5, 2), kBlack);
  EXPECT_EQ(surface.pixel(0, 1), kBlack);
  EXPECT_EQ(surface.pixel(0, 3), kBlack);
}

// Hands out a copy of one picture for every node, and counts the reads.
class OnePicture final : public NodePictureSource {
public:
  std::unique_ptr<FCVSurface24> picture(const UxChartNode&) override {
    ++reads;
    if (colour == kBlack) return nullptr;
    auto copy = std::make_unique<FCVSurface24>();
    copy->create(80, 60);  // the 40 × 30 thumbnail's aspect at twice its size
    copy->fill(colour);
    return copy;
  }
  uint32_t colour = kRed;
  int reads = 0;
};

TEST(SurfaceCanvas, CaptionsAreDrawnInsideTheirBoxAndClip) {
  PictureFolder folder;
  UxNodeManager nodes;
  UxChartNode& scene = *nodes.createRootChart()->createChild(200, 16, NODE_SCENE);
  scene.caption = FCString("WWWWWWWWWWWWWWWWWWWWWWWW");  // longer than any box
  FCVSurface24 surface;
  surface.create(200, 60);
  surface.fill(kWhite);
  SurfaceCanvas canvas(surface, folder.pictures, folder.fonts);
  canvas.clipTo(FCRect(0, 0, 90, 60));
  canvas.drawCaption(scene, FCRect(10, 10, 106, 58));

  int inked = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x) {
      if (surface.pixel(x, y) == kWhite) continue;
      ++inked;
      EXPECT_TRUE(x >= 10 + node_caption::kLeft && x < 90 && y >= 10 && y < 58)
          << "ink outside the box or the clip at " << x << "," << y;
    }
  EXPECT_GT(inked, 0);
  EXPECT_EQ(folder.fonts.asked.size(), 1u);  // opened once, in the caption font
  EXPECT_EQ(folder.fonts.asked[0].height, node_caption::kFontHeight);
}

TEST(SurfaceCanvas, ThumbnailsAreFittedWeighedAndReadOnEveryCall) {
  PictureFolder folder;
  OnePicture source;
  UxNodeManager nodes;
  UxChartNode& node = *nodes.createRootChart();
  FCVSurface24 surface;
  surface.create(60, 40);
  SurfaceCanvas canvas(surface, folder.pictures, folder.fonts, &source);
  const FCRect area(3, 5, 43, 35);

  canvas.drawThumbnail(node, area, kBlendOpaque);
  EXPECT_EQ(surface.pixel(3, 5), kRed);
  EXPECT_EQ(surface.pixel(42, 34), kRed);
  EXPECT_EQ(surface.pixel(43, 34), kBlack);
  EXPECT_EQ(surface.pixel(2, 5), kBlack);

  source.colour = kBlue;
  surface.fill(kBlack);
  canvas.drawThumbnail(node, area, 8);  // invalid nodes' level: half
  EXPECT_EQ(surface.pixel(10, 10), 0x7F0000);
  EXPECT_EQ(source.reads, 2);

  source.colour = kBlack;  // the file went missing: nothing is drawn
  surface.fill(kWhite);
  canvas.drawThumbnail(node, area, kBlendOpaque);
  EXPECT_EQ(surface.pixel(10, 10), kWhite);

  SurfaceCanvas withoutSource(surface, folder.pictures, folder.fonts);
  withoutSource.drawThumbnail(node, area, kBlendOpaque);
  EXPECT_EQ(surface.pixel(10, 10), kWhite);
}

}  // namespace
}  // namespace yumetsu
