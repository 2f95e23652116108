// The history dialog: its rows and columns, and OK restoring the chosen snapshot.

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "core/native_path.h"
#include "core/testing/fake_clock.h"
#include "core/testing/temp_dir.h"
#include "editor/model/history_list_form.h"
#include "editor/model/testing/scripted_ui.h"
#include "editor/model/tests/form_fixture.h"
#include "scenario/edit_history.h"
#include "scenario/project_session.h"

namespace yumetsu {

namespace {

// An open project "game" in a temporary folder; each step adds a scene named after the step.
struct HistoryBench {
  TempDir dir;
  ScriptedUi ui;
  ProjectSession session{ui};
  FakeClock clock;
  EditHistory history{session, ui, clock};

  HistoryBench() {
    session.startEmpty();
    session.settings().setLocation(*fromNativeFolder(dir.path().string() + "/"), FCString("game"));
    history.reset();
  }
  void addScene(const char* caption) {
    UxChartNode* scene = session.nodes().root()->createChild(200, 16, NODE_SCENE);
    scene->caption = FCString(caption);
  }
  // The captions of the scenes after the start scene, joined by ",".
  std::string scenes() {
    std::string out;
    for (UxChartNode* child : session.nodes().root()->subList)
      if (child->isScene() && !child->has(kNodeStart))
        out += (out.empty() ? "" : ",") + child->caption.str();
    return out;
  }
};

// A window that chooses row (nothing: cancels) and keeps what it was shown.
struct PickRow {
  std::optional<size_t> row;
  int opened = 0;
  std::vector<HistoryRow> shown;
  FormWindow<HistoryListForm> window() {
    return [this](HistoryListForm& form) {
      ++opened;
      shown = form.rows();
      form.chosenRow = row;
      return row.has_value();
    };
  }
};

TEST(HistoryListForm, ListsTheSnapshotsAndRestoresTheChosenRow) {
  HistoryBench f;
  PickRow none{std::nullopt};
  EXPECT_FALSE(runHistoryDialog(f.history, none.window()));
  EXPECT_EQ(none.opened, 0);  // not opened on an empty history

  // 9:05:03 on 1 December, local time.
  std::tm local{};
  local.tm_year = 2024 - 1900;
  local.tm_mon = 11;
  local.tm_mday = 1;
  local.tm_hour = 9;
  local.tm_min = 5;
  local.tm_sec = 3;
  local.tm_isdst = -1;
  f.clock.advance(std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::system_clock::from_time_t(std::mktime(&local)).time_since_epoch()));
  f.addScene("a");
  f.history.takeSnapshot(FCString("first"));
  f.addScene("b");
  f.history.takeSnapshot(FCString("second"));
  f.addScene("c");

  PickRow first{0};
  EXPECT_TRUE(runHistoryDialog(f.history, first.window()));
  ASSERT_EQ(first.shown.size(), 2u);
  EXPECT_EQ(first.shown[0].id, "0");
  EXPECT_EQ(first.shown[0].time, "09:05:03 12/01");
  EXPECT_EQ(first.shown[1].label, "second");
  EXPECT_EQ(utf8(HistoryListForm::columns()[1]), "記録時間");
  EXPECT_EQ(f.scenes(), "a");

  PickRow cancelled{std::nullopt};
  EXPECT_FALSE(runHistoryDialog(f.history, cancelled.window()));
  EXPECT_EQ(cancelled.opened, 1);
  EXPECT_EQ(f.scenes(), "a");

  // OK without a chosen row (or one past the list) restores nothing.
  HistoryListForm form(f.history);
  form.load();
  EXPECT_FALSE(form.commit());
  form.chosenRow = 9;
  EXPECT_FALSE(form.commit());
  EXPECT_EQ(f.scenes(), "a");
  EXPECT_TRUE(f.ui.asked().empty());
}

}  // namespace

}  // namespace yumetsu
