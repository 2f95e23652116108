// Layered viewports: composing layers into the back buffer, dirty rectangles, fades.
#include <gtest/gtest.h>

#include <vector>

#include "core/diagnostic.h"
#include "core/testing/fake_clock.h"
#include "media/fc_layer_viewport.h"
#include "media/fc_popup_viewport24.h"
#include "media/ux_layer_surface.h"

namespace yumetsu {

namespace {

// Records what the viewport shows, and one sampled pixel of the back buffer at each show.
class RecordingPresenter : public ViewportPresenter {
public:
  // The back-buffer pixel read at each show, so each step of a fade can be checked.
  int sampleX = 0;
  int sampleY = 0;
  std::vector<FCRect> sources;
  std::vector<FCRect> targets;
  std::vector<uint32_t> samples;
  void show(const FCVSurface24& back, const FCRect& source, const FCRect& target) override {
    sources.push_back(source);
    targets.push_back(target);
    samples.push_back(back.pixel(sampleX, sampleY));
  }
};

class LayerViewportTest : public ::testing::Test {
protected:
  // Every test starts from a 20 × 10 base of 0x100000, the colour that any uncovered pixel
  // composes to.
  void SetUp() override {
    view.createLayerBase(20, 10);
    view.base().fill(0x100000);  // dark blue
    view.setPresenter(&presenter);
  }
  // A true-colour layer of one colour.
  void colourLayer(int index, int x, int y, int w, int h, uint32_t colour, int level = 16,
                   int z = -1, uint32_t flags = 0) {
    // Only the size, position, level, z and flags are passed through. A result of 1 means the
    // layer was made.
    ASSERT_EQ(view.createLayer(index, w, h, 0, 0, 0, 0, x, y, 0, 0, 0, 0, 0, level, z,
                               flags | FCLayerViewport::kLayerTrueColour),
              1);
    view.surface24(index)->fill(colour);
  }
  uint32_t composed(int x, int y) {
    // Presenting the whole base with true is what composes the back buffer before the pixel is
    // read.
    view.present(FCRect(0, 0, 20, 10), true);
    return view.backBuffer().pixel(x, y);
  }

  FakeClock clock;
  FCLayerViewport view{clock};
  RecordingPresenter presenter;
};

TEST_F(LayerViewportTest, LayersAreComposedByZOrderAndOpacity) {
  // Green has index 3 but z 9, so it is drawn over red and comes last in the order 5, 7, 3.
  colourLayer(5, 2, 2, 4, 4, 0x0000FF);         // red, z 5
  colourLayer(3, 4, 4, 4, 4, 0x00FF00, 16, 9);  // green above it by z although index 3
  colourLayer(7, 10, 0, 2, 2, 0xFFFFFF, 8);     // white at half opacity
  EXPECT_EQ(composed(0, 0), 0x100000u);
  EXPECT_EQ(composed(2, 2), 0x0000FFu);
  EXPECT_EQ(composed(5, 5), 0x00FF00u);
  // Example: red is (255·8 + 0·8)/16 = 127 (0x7F) and blue is (255·8 + 16·8)/16 = 135 (0x87).
  EXPECT_EQ(composed(10, 0), 0x877F7Fu);  // (255·8 + base·8) / 16 per channel
  EXPECT_EQ(view.order(), (std::vector<int>{5, 7, 3}));
  view.hideLayer(3);
  EXPECT_EQ(composed(5, 5), 0x0000FFu);
  view.showLayer(3, 255, 1);  // now below red
  EXPECT_EQ(composed(5, 5), 0x0000FFu);
  // (7, 7) lies outside red's square at x and y 2 to 5, so green still shows there.
  EXPECT_EQ(composed(7, 7), 0x00FF00u);
}

TEST_F(LayerViewportTest, EightBitLayersUseTheirPaletteAndTransparentIndexZero) {
  // Alpha mode 1 on an 8-bit layer leaves index 0 transparent and sends other indices through the
  // layer's palette.
  ASSERT_EQ(view.createLayer(2, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, /*alphaMode*/ 1, 16, -1, 0), 1);
  UxLayerSurface text(view, 2);
  ASSERT_NE(text.surface(), nullptr);
  text.setPaletteEntry(1, 255, 255, 0);
  // Pixel (1, 0) takes index 1, whose red and green are 255, so it reads back as 0x00FFFF.
  text.surface()->row(0)[1] = 1;
  EXPECT_EQ(composed(0, 0), 0x100000u);  // index 0: transparent
  EXPECT_EQ(composed(1, 0), 0x00FFFFu);  // yellow
}

TEST_F(LayerViewportTest, TrueColourLayersUseTheirAlphaPlaneWhenAsked) {
  ASSERT_EQ(view.createLayer(1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 16, -1,
                             FCLayerViewport::kLayerTrueColour),
            1);
  view.surface24(1)->fill(0x0000FF);
  // The alpha plane is an 8-bit surface: 0 leaves the base showing and 255 shows the layer fully.
  FCVSurface& a = view.surface24(1)->createAlpha();
  a.row(0)[0] = 0;
  a.row(0)[1] = 255;
  EXPECT_EQ(composed(0, 0), 0x100000u);
  EXPECT_EQ(composed(1, 0), 0x0000FFu);
}

TEST_F(LayerViewportTest, TiledLayersRepeatTheirSource) {
  // A 2 × 1 source placed at (1, 1) repeats over a 7 × 3 destination. So x 1, 3, 5 and 7 read the
  // first pixel, and rows 1 to 3 all repeat it.
  ASSERT_EQ(view.createLayer(4, 2, 1, 0, 0, 0, 0, 1, 1, 7, 3, 0, 0, 0, 16, -1,
                             FCLayerViewport::kLayerTrueColour | FCLayerViewport::kLayerRepeatX |
                                 FCLayerViewport::kLayerRepeatY),
            1);
  view.surface24(4)->setPixel(0, 0, 0x000001);
  view.surface24(4)->setPixel(1, 0, 0x000002);
  EXPECT_EQ(composed(1, 1), 1u);
  EXPECT_EQ(composed(2, 1), 2u);
  EXPECT_EQ(composed(7, 3), 1u);
  EXPECT_EQ(composed(8, 3), 0x100000u);  // outside the 7 × 3 destination
  EXPECT_EQ(composed(1, 4), 0x100000u);
}

TEST_F(LayerViewportTest, IndicesOutsideOrUnusedDoNothing) {
  // Indices 180 and −1 are refused, and the other indices used here hold no layer. Each call
  // returns 0 and the order stays empty.
  EXPECT_EQ(view.createLayer(180, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, -1, 0), 0);
  EXPECT_EQ(view.createLayer(-1, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, -1, 0), 0);
  EXPECT_FALSE(view.isLayerInUse(180));
  EXPECT_EQ(view.showLayer(9), 0);
  EXPECT_EQ(view.moveLayer(9, 1, 1), 0);
  EXPECT_EQ(view.setOpacity(179, 4), 0);
  EXPECT_EQ(view.fade(179, 0, 16, 4, 10), 0);
  EXPECT_EQ(view.removeLayer(0, true), 0);
  EXPECT_TRUE(view.order().empty());
}

TEST_F(LayerViewportTest, CreatingOnAnIndexInUseReplacesTheLayer) {
  colourLayer(6, 0, 0, 4, 4, 0x0000FF);
  // The second create on index 6 drops the first layer entirely, so its old area shows the base
  // again.
  colourLayer(6, 10, 0, 2, 2, 0x00FF00);
  EXPECT_EQ(view.layer(6)->width, 2);
  EXPECT_EQ(view.order(), (std::vector<int>{6}));
  EXPECT_EQ(composed(0, 0), 0x100000u);
  EXPECT_EQ(composed(10, 0), 0x00FF00u);
  EXPECT_EQ(view.removeLayer(6, true), 1);
  EXPECT_FALSE(view.isLayerInUse(6));
  EXPECT_EQ(composed(10, 0), 0x100000u);
}

TEST_F(LayerViewportTest, CentredAndMovedLayers) {
  // Centring a 4 × 2 layer on the 20 × 10 base gives (20 − 4)/2 = 8 and (10 − 2)/2 = 4. The later
  // move overrides this.
  colourLayer(1, 0, 0, 4, 2, 0x0000FF, 16, -1,
              FCLayerViewport::kLayerCentreX | FCLayerViewport::kLayerCentreY);
  EXPECT_EQ(view.layer(1)->destX, 8);
  EXPECT_EQ(view.layer(1)->destY, 4);
  view.moveLayer(1, 0, 0);
  EXPECT_EQ(composed(0, 0), 0x0000FFu);
  EXPECT_EQ(composed(8, 4), 0x100000u);
}

TEST_F(LayerViewportTest, FewDirtyRectanglesShowOneByOneManyAsTheirBounds) {
  // Rectangles collect until a present with true. The duplicate is held once, so three are shown
  // one by one.
  view.present(FCRect(0, 0, 2, 2), false);
  view.present(FCRect(5, 5, 6, 6), false);
  view.present(FCRect(5, 5, 6, 6), false);  // already in the set
  view.present(FCRect(3, 0, 4, 1), true);
  EXPECT_EQ(presenter.sources.size(), 3u);
  presenter.sources.clear();
  // Five rectangles are shown instead as the single rectangle that bounds them.
  for (int i = 0; i < 5; ++i) view.present(FCRect(i, i, i + 1, i + 1), false);
  view.flush();
  ASSERT_EQ(presenter.sources.size(), 1u);
  EXPECT_EQ(presenter.sources[0], FCRect(0, 0, 5, 5));
  // A window twice the base's size gets every rectangle scaled.
  presenter.targets.clear();
  // A 40 × 20 window doubles each coordinate, so (1, 1, 3, 2) becomes (2, 2, 6, 4).
  view.setWindowSize(40, 20);
  view.present(FCRect(1, 1, 3, 2), true);
  ASSERT_EQ(presenter.targets.size(), 1u);
  EXPECT_EQ(presenter.targets[0], FCRect(2, 2, 6, 4));
}

TEST_F(LayerViewportTest, FadeStepsThroughTheLevelsWithoutSleepingForReal) {
  view.base().fill(0);
  colourLayer(3, 0, 0, 2, 2, 0xFFFFFF, 0, -1, FCLayerViewport::kLayerHidden);
  // This fades from level 0 to 4 in steps of 2 with waits of 50. That shows levels 0, 2 and 4, and
  // the two waits between them come to 100 ms on the fake clock, with no real sleep.
  EXPECT_EQ(view.fade(3, 0, 4, 2, 50), 1);
  // Levels 0, 2, 4 of white over black: 0, 255·2/16, 255·4/16.
  EXPECT_EQ(presenter.samples, (std::vector<uint32_t>{0, 0x1F1F1F, 0x3F3F3F}));
  EXPECT_EQ(clock.slept(), std::chrono::milliseconds(100));
  EXPECT_EQ(view.layer(3)->level, 4);
  presenter.samples.clear();
  // Steps of 3 from 4 give 4 and then 1, and the last show is the target 0. At level 1, 255·1/16 =
  // 15, which is 0x0F0F0F.
  EXPECT_EQ(view.fade(3, 4, 0, 3, 10), 1);  // the last level is always the target
  EXPECT_EQ(presenter.samples, (std::vector<uint32_t>{0x3F3F3F, 0x0F0F0F, 0}));
  view.setOpacity(3, 9);
  EXPECT_EQ(view.fadeOut(3, 0, 10), 1);  // no step: straight to 0
  EXPECT_EQ(view.layer(3)->level, 0);
}

TEST_F(LayerViewportTest, FadeGroupMovesLayersTogetherOverTheDuration) {
  colourLayer(1, 0, 0, 1, 1, 0xFFFFFF, 0);
  colourLayer(2, 1, 0, 1, 1, 0xFFFFFF, 16);
  // The list holds triples of index, start level and end level, closed by −1. Layer 99 is not
  // counted, so two layers moved.
  const int list[] = {1, 0, 16, 2, 16, 8, 99, 0, 16, -1};
  EXPECT_EQ(view.fadeGroup(320, list), 2);  // layer 99 is outside
  EXPECT_EQ(view.layer(1)->level, 16);
  EXPECT_EQ(view.layer(2)->level, 8);
  EXPECT_EQ(clock.slept(), std::chrono::milliseconds(320));
}

TEST_F(LayerViewportTest, ResizeMakesANewBaseAndCentresAgain) {
  colourLayer(1, 0, 0, 4, 2, 0x0000FF, 16, -1, FCLayerViewport::kLayerCentreX);
  // The new 40-wide base centres the layer again: (40 − 4)/2 = 18.
  view.resizeLayers(40, 10);
  EXPECT_EQ(view.base().width(), 40);
  EXPECT_EQ(view.layer(1)->destX, 18);
  EXPECT_EQ(composed(18, 0), 0x0000FFu);
}

TEST(LayerBase, BeyondTheLimitsFailsAsOutOfMemoryNamingThePlace) {
  FakeClock clock;
  FCLayerViewport view(clock);
  try {
    // 100000 pixels wide is beyond the picture limits. The failure surfaces as the out-of-memory
    // exception naming this call, and the base stays empty.
    view.createLayerBase(100000, 10);
    ADD_FAILURE() << "no exception";
  } catch (const NotEnoughMemoryException& e) {
    EXPECT_EQ(e.context().str(), "FCLayerViewport::createLayerBase()");
  }
  EXPECT_TRUE(view.base().empty());
}

TEST(PopupViewport, IsALayeredViewportWithItsOwnWindowClass) {
  FakeClock clock;
  FCPopupViewport24 popup(clock);
  popup.createLayerBase(4, 4);
  EXPECT_STREQ(popup.windowClassName(), "FCPopupViewport");
  EXPECT_EQ(popup.createLayer(0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, -1, 0), 1);
}

}  // namespace

}  // namespace yumetsu
