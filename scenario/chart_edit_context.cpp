/*
 * Implements the editing context: forwards to the project session, snapshots through the optional
 * history, caption lookups through the caption index, and fallbacks for the picture and
 * title-choice hooks. With a history, the constructor installs reload callbacks that capture this,
 * so the context must outlive the history's use of them. beforeReload empties the view;
 * afterReload rebuilds the index and shows the remembered scene, or the root.
 */
#include "scenario/chart_edit_context.h"

#include "core/file_tests.h"
#include "scenario/chart_view_port.h"
#include "scenario/edit_history.h"
#include "scenario/project_session.h"
#include "scenario/ux_chart_node.h"
#include "scenario/ux_node_manager.h"

namespace yumetsu {

namespace {

// CG pictures are grouped into folders of 100 ids, and the folder number is id / 100.
constexpr int32_t kCgPerFolder = 100;

}  // namespace

ChartEditContext::ChartEditContext(ProjectSession& session, Prompter& prompter, ChartViewPort& view,
                                   EditHistory* history)
    : session_(session), prompter_(prompter), view_(view), history_(history) {
  if (history_ != nullptr) {
    history_->beforeReload = [this] { beforeReload(); };
    history_->afterReload = [this] { afterReload(); };
  }
}

UxNodeManager& ChartEditContext::nodes() const { return session_.nodes(); }

uint32_t ChartEditContext::optionBits() const { return session_.settings().optionBits; }

UxChartNode* ChartEditContext::root() const { return session_.nodes().root(); }

void ChartEditContext::markModified() { session_.setModified(true); }

void ChartEditContext::takeSnapshot(const FCString& label) {
  if (history_ != nullptr) history_->takeSnapshot(label);
}

UxChartNode* ChartEditContext::findNodeByCaption(const FCString& caption) {
  return captions_.find(session_.nodes(), caption, CaptionIndex::Kinds::ScenesAndCommands);
}

bool ChartEditContext::pictureExists(int32_t cgId) const {
  if (hooks.pictureExists) return hooks.pictureExists(cgId);
  const LoomerProject& settings = session_.settings();
  // With no project folder or a negative id there is no picture, and the disk is not touched.
  if (settings.folder.empty() || cgId < 0) return false;
  // Example: id 1234 gives folder + game\res\g\ev\12\1234 + extension; ids of 10000 and above are
  // written without padding.
  FCString path(settings.folder);
  path.append("game\\res\\g\\ev\\")
      .appendNumber(cgId / kCgPerFolder, 10, 2)
      .append("\\")
      .appendNumber(cgId, 10, cgId < 10000 ? 4 : 0)
      .append(settings.pictureExtension);
  return file_tests::exists(path);
}

TitleChoiceNumbers ChartEditContext::titleChoiceNumbers() const {
  if (hooks.titleChoiceNumbers) return hooks.titleChoiceNumbers();
  const FCString& folder = session_.settings().folder;
  return folder.empty() ? TitleChoiceNumbers() : titleChoiceNumbersOf(folder);
}

void ChartEditContext::beforeReload() {
  UxChartNode* shown = view_.shownChart();
  // Only a scene is remembered; a shown command chart falls back to the root after the reload.
  sceneShown_ = shown != nullptr && shown->isScene();
  if (sceneShown_) shownScene_ = shown->caption;
  // The view lets go of its chart before the tree is replaced.
  view_.showChart(nullptr);
}

void ChartEditContext::afterReload() {
  // Invalidated first, so that scenesNamed rebuilds from the new tree instead of reading ids from
  // the old one.
  captions_.invalidate();
  UxChartNode* scene = nullptr;
  if (sceneShown_) {
    for (UxChartNode* candidate : captions_.scenesNamed(session_.nodes(), shownScene_))
      if (!candidate->has(kNodeStart)) {
        scene = candidate;
        break;
      }
  }
  view_.showChart(scene != nullptr ? scene : root());
}

}  // namespace yumetsu
