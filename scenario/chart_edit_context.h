#pragma once
// ChartEditContext: what the chart editing operations work with: the open project (its
// settings, node tree and modified flag), the Prompter for messages and questions, the chart
// view, the edit history for undo snapshots, the caption index, and the hooks that later parts
// of the editor fill (writing a scene's scenario file, the voice synthesis work list).
//
// Every chart edit marks the project modified, so that opening another project or leaving the
// editor asks before the edits are lost.

#include <cstdint>
#include <functional>

#include "core/fc_string.h"
#include "scenario/caption_index.h"
#include "scenario/title_layout_hints.h"

namespace yumetsu {

class ChartViewPort;
class EditHistory;
class ProjectSession;
class Prompter;
class UxChartNode;
class UxNodeManager;

struct EditHooks {
  // Writes the scenario file of scene again (after it was invalidated or validated). Unset:
  // nothing is written.
  std::function<void(UxChartNode& scene)> rewriteScene;
  // Writes the scenario file of scene when its command chart is left; returns the node where
  // the chart loops (nothing is written then), or null. Unset: nothing is written, and the loop
  // walk from the chart's start node decides.
  std::function<UxChartNode*(UxChartNode& scene)> writeSceneOnLeave;
  // node leaves the voice synthesis work list (it is being deleted).
  std::function<void(UxChartNode& node)> dropVoiceWork;
  // True when the project holds the picture of CG id. Unset: the picture file's place in the
  // project ("game\res\g\ev\" + NN + "\" + id in four digits + picture extension) is tested.
  std::function<bool(int32_t cgId)> pictureExists;
  // The numbers of the title template's choices. Unset: taken from the project's title layout
  // file ("game\res\c\title.rnf"), 1 and 2 when it has none (see title_layout_hints.h).
  std::function<TitleChoiceNumbers()> titleChoiceNumbers;
};

class ChartEditContext {
public:
  // history may be null (no snapshots are taken). With a history, its reload hooks are set to
  // keep the view and the caption index in step with the reloaded tree.
  ChartEditContext(ProjectSession& session, Prompter& prompter, ChartViewPort& view,
                   EditHistory* history = nullptr);
  ChartEditContext(const ChartEditContext&) = delete;
  ChartEditContext& operator=(const ChartEditContext&) = delete;

  ProjectSession& session() const { return session_; }
  Prompter& prompter() const { return prompter_; }
  ChartViewPort& view() const { return view_; }
  EditHistory* history() const { return history_; }
  UxNodeManager& nodes() const;
  uint32_t optionBits() const;
  CaptionIndex& captions() { return captions_; }
  EditHooks hooks;

  // An edit was made.
  void markModified();
  // Takes an undo snapshot labelled label when there is a history.
  void takeSnapshot(const FCString& label);
  // The first non-link scene or command node captioned caption, depth-first from the root.
  UxChartNode* findNodeByCaption(const FCString& caption);
  // The root of the node tree (the scene chart's node), or null.
  UxChartNode* root() const;
  // Whether the project holds the picture of CG id (see EditHooks::pictureExists).
  bool pictureExists(int32_t cgId) const;
  // The numbers of the title template's choices (see EditHooks::titleChoiceNumbers).
  TitleChoiceNumbers titleChoiceNumbers() const;

private:
  // Around a reload: the shown scene is remembered by caption and shown again afterwards when
  // it still exists (otherwise the scene chart); the caption index is rebuilt.
  void beforeReload();
  void afterReload();

  ProjectSession& session_;
  Prompter& prompter_;
  ChartViewPort& view_;
  EditHistory* history_;
  CaptionIndex captions_;
  FCString shownScene_;
  bool sceneShown_ = false;
};

}  // namespace yumetsu
