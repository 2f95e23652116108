// The chart view assembled: the chart painted into the base surface and presented where it
// changed, the overlays on their layers, and scrolling that moves pixels instead of painting
// the whole view again.

#include "editor/model/chart_view.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "core/native_path.h"
#include "core/testing/fake_clock.h"
#include "core/testing/temp_dir.h"
#include "editor/model/chart_painter.h"
#include "media/tests/fixed_advance_font.h"
#include "scenario/command_codes.h"
#include "scenario/ux_node_manager.h"

namespace yumetsu {
namespace {

constexpr uint32_t kNormalBox = 0x0000C0, kCurrentBox = 0xC00000;

// Records every rectangle presented.
struct RecordingPresenter final : ViewportPresenter {
  void show(const FCVSurface24&, const FCRect& source, const FCRect&) override {
    shown.push_back(source);
  }
  std::vector<FCRect> shown;
};

// A folder of editor pictures, each filled with one colour (fully opaque).
struct PictureFolder {
  TempDir dir;
  EditorPictures pictures{*fromNativeFolder(dir.path().string())};

  void add(const char* name, int width, int height, uint32_t colour) {
    FCVSurface24 picture;
    picture.create(width, height);
    picture.fill(colour);
    picture.createAlpha();
    EXPECT_TRUE(picture.save(*fromNativePath(dir.file(name))));
  }
};

// A view of 400 × 300 on a command chart: a box at (16, 16), another at (200, 100) linked
// from it, and one far away at (1500, 1200) that makes the chart larger than the view.
struct ViewFixture {
  FakeClock clock;
  PictureFolder folder;
  FixedAdvanceFontSource fonts;
  UxNodeManager manager;
  UxChartNode* root = manager.createRootChart();
  UxChartNode& scene = *root->createChild(200, 16, NODE_SCENE);
  UxChartNode& first = *scene.createCommandChild(16, 16, CMD_MESSAGE, FCString());
  UxChartNode& second = *scene.createCommandChild(200, 100, CMD_MESSAGE, FCString());
  UxChartNode& far = *scene.createCommandChild(1500, 1200, CMD_MESSAGE, FCString());
  std::unique_ptr<ChartView> view;
  RecordingPresenter presenter;

  ViewFixture() {
    folder.add("n000.ymg", 96, 48, kNormalBox);
    folder.add("n001.ymg", 96, 48, kCurrentBox);
    first.connect(&second);
    view = std::make_unique<ChartView>(clock, folder.pictures, nullptr, fonts);
    view->setPresenter(&presenter);
    view->resize(400, 300);
    view->setChart(&scene);
    view->refresh();
    presenter.shown.clear();
  }
  uint32_t pixel(int x, int y) const { return view->backBuffer().pixel(x, y); }
};

TEST(ChartView, PaintsTheChartAndPresentsOnlyWhatChanged) {
  ViewFixture f;
  ASSERT_EQ(f.view->backBuffer().width(), 400);
  ASSERT_EQ(f.view->backBuffer().height(), 300);
  EXPECT_EQ(f.pixel(0, 0), kCommandChartBackground);
  EXPECT_EQ(f.pixel(20, 20), kNormalBox);
  EXPECT_EQ(f.pixel(250, 120), kNormalBox);

  // Nothing changed: nothing is presented.
  f.view->refresh();
  EXPECT_TRUE(f.presenter.shown.empty());

  // The current node changes its box; only its rectangle is painted and presented.
  f.view->state().setCurrentNode(&f.second);
  f.view->refresh();
  EXPECT_EQ(f.presenter.shown, std::vector<FCRect>{FCRect(200, 100, 296, 148)});
  EXPECT_EQ(f.pixel(250, 120), kCurrentBox);
  EXPECT_EQ(f.pixel(20, 20), kNormalBox);

  // Cleared: the scene chart's background everywhere.
  f.view->setChart(nullptr);
  f.view->refresh();
  EXPECT_EQ(f.pixel(20, 20), kSceneChartBackground);
}

TEST(ChartView, ANewSizeRepaintsEverything) {
  ViewFixture f;
  f.view->resize(500, 200);
  f.view->refresh();
  ASSERT_EQ(f.view->backBuffer().width(), 500);
  EXPECT_EQ(f.presenter.shown, std::vector<FCRect>{FCRect(0, 0, 500, 200)});
  EXPECT_EQ(f.pixel(20, 20), kNormalBox);
  EXPECT_EQ(f.pixel(499, 199), kCommandChartBackground);
}

}  // namespace
}  // namespace yumetsu
