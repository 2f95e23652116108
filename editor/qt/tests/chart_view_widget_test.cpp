// The chart view's widget on the offscreen platform, with the demo project: it shows the back
// buffer as it is, a click selects a scene and a double-click enters its command chart.

#include "editor/qt/chart_view_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <optional>

#include "core/native_path.h"
#include "core/testing/fake_clock.h"
#include "core/testing/scripted_prompter.h"
#include "editor/model/editor_pictures.h"
#include "editor/qt/tests/qt_fixture.h"
#include "media/fc_vsurface24.h"
#include "media/font_source.h"
#include "scenario/project_reader.h"
#include "scenario/project_session.h"

namespace yumetsu {

namespace {

class ChartViewWidgetTest : public QtDialogTest {};

// The demo project, read without taking its lock or writing beside it.
struct DemoProject {
  ScriptedPrompter prompter;
  ProjectSession session{prompter};

  DemoProject() {
    const char* source = std::getenv("YUMETSU_SOURCE_DIR");
    const std::string native = std::string(source ? source : ".") + "/data/demo/demo/demo.rpj";
    std::optional<ProjectContent> content = readProjectFile(*fromNativePath(native), prompter);
    if (!content) throw std::runtime_error("cannot read " + native);
    session.adopt(std::move(*content), false);
  }
};

// The first scene of the scene chart that has a command chart and lies inside view.
UxChartNode* enterableSceneIn(const UxChartNode& root, const FCRect& view) {
  for (UxChartNode* node : root.subList)
    if (node->isScene() && !node->has(kNodeStart | kNodeLink) && !node->subList.empty() &&
        view.contains(FCPoint(node->rect.left, node->rect.top)) &&
        view.contains(FCPoint(node->rect.right - 1, node->rect.bottom - 1)))
      return node;
  return nullptr;
}

// The back buffer as an image, read pixel by pixel (top row first; blue, green, red, unused).
QImage backBufferImage(const FCVSurface24& back) {
  QImage image(back.width(), back.height(), QImage::Format_RGB32);
  for (int y = 0; y < back.height(); ++y)
    for (int x = 0; x < back.width(); ++x) {
      const uint8_t* pixel = back.row(y) + 4 * x;
      image.setPixel(x, y, qRgb(pixel[2], pixel[1], pixel[0]));
    }
  return image;
}

// How many pixels of image have colour.
int pixelsOf(const QImage& image, QRgb colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == colour;
  return count;
}

// The chart backgrounds, 0x604020 and 0x406020 as blue, green, red.
const QRgb kSceneBackground = qRgb(0x20, 0x40, 0x60);
const QRgb kCommandBackground = qRgb(0x20, 0x60, 0x40);

TEST_F(ChartViewWidgetTest, AClickSelectsASceneAndADoubleClickEntersIt) {
  DemoProject demo;
  FakeClock clock;
  EditorPictures pictures = EditorPictures::installed();
  ChartView view(clock, pictures, nullptr, systemFontSource());
  ChartEditContext context(demo.session, demo.prompter, view.state());
  ChartNavigation navigation(view.state(), view.overlays(), context);
  ChartViewWidget widget(view, navigation);
  widget.resize(800, 600);
  view.setChart(demo.session.nodes().root());
  widget.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
  widget.refresh();
  EXPECT_EQ(view.backBuffer().width(), 800);
  EXPECT_EQ(view.backBuffer().height(), 600);

  // What the widget shows is the back buffer, pixel for pixel, the right way up: the scene
  // chart's dark blue background with the boxes on it.
  const QImage expected = backBufferImage(view.backBuffer());
  EXPECT_GT(pixelsOf(expected, kSceneBackground), 800 * 600 / 4);
  EXPECT_NE(expected.mirrored(), expected);
  EXPECT_EQ(widget.grab().toImage().convertToFormat(QImage::Format_RGB32), expected);
  // At a device pixel ratio of 2 every pixel becomes a 2 × 2 block of its own colour: no blur.
  QImage doubled(1600, 1200, QImage::Format_RGB32);
  doubled.setDevicePixelRatio(2);
  widget.render(&doubled);
  doubled.setDevicePixelRatio(1);
  EXPECT_EQ(doubled, expected.scaled(1600, 1200, Qt::IgnoreAspectRatio, Qt::FastTransformation));

  UxChartNode* scene = enterableSceneIn(*demo.session.nodes().root(), view.state().view());
  ASSERT_NE(scene, nullptr);
  const QPoint inside(scene->rect.left + 40, scene->rect.top + 24);
  QTest::mouseClick(&widget, Qt::LeftButton, {}, inside);
  EXPECT_EQ(view.state().currentNode(), scene);
  EXPECT_TRUE(scene->has(kNodeCurrent));
  EXPECT_EQ(navigation.mode(), NavigationMode::Idle);

  QTest::mouseDClick(&widget, Qt::LeftButton, {}, inside);
  EXPECT_EQ(view.state().chart(), scene);
  // The widget shows the command chart at once.
  const QImage entered = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_GT(pixelsOf(entered, kCommandBackground), 800 * 600 / 4);
  EXPECT_EQ(pixelsOf(entered, kSceneBackground), 0);
  EXPECT_TRUE(demo.prompter.asked().empty());
}

}  // namespace

}  // namespace yumetsu
