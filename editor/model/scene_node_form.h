#pragma once
// The scene node dialog, in creation mode ("ノードの新規作成") and properties mode ("ノードの
// プロパティ"), and the two operations that use it: creating a scene node on the scene chart and
// editing a scene node's properties.
//
// OK is refused (the dialog stays open) for an empty name, without a word; with "リンクノードに
// する" for a name no node has (message 78 of group 0); otherwise for a name that cannot name a
// scenario file (scene_name_rules.h) and for the name of another scene (message 77). Only scene
// names count as duplicates.

#include <cstdint>

#include "core/fc_point.h"
#include "core/fc_string.h"
#include "editor/model/form.h"

namespace yumetsu {

class ChartEditContext;
class UiServices;
class UxChartNode;

// What an accepted OK stores into the node.
struct SceneNodeValues {
  FCString caption;
  FCString explanation;  // "\r\n" turned into "\n"
  bool linkNode = false;
  bool multiLink = false;
  bool invalid = false;  // applied by invalidating or validating
};

class SceneNodeForm {
public:
  SceneNodeForm(ChartEditContext& context, UiServices& ui);

  // Fills the controls for editing node, or for a new scene when node is null.
  void load(const UxChartNode* node);

  // --- the controls -----------------------------------------------------------------------
  bool creating = true;  // creation mode, else properties mode
  FCString windowTitle;
  FCString name;
  FCString explanation;      // multi-line; "\r\n" is stored as "\n"
  bool titleNode = false;    // "タイトルノードを作成する": the name is "title"
  bool linkNode = false;     // "リンクノードにする"
  bool singleOutput = true;  // "シングル出力モード": MULTI-LINK clear
  bool invalid = false;      // "このノードを無効にする"
  int32_t nodeId = -1;       // shown in properties mode
  int32_t subId = -1;

  // The name the form stores: "title" for a title node, else the name box.
  FCString storedName() const;
  // OK: the checks above (messages shown through UiServices), then the values to store.
  FormResult<SceneNodeValues> commit() const;

private:
  ChartEditContext& context_;
  UiServices& ui_;
  const UxChartNode* edited_ = nullptr;
};

// Creates a scene node at point while the scene chart is shown: the point is snapped, the
// dialog opens in creation mode, and on OK a scene is made at the point with the dialog's
// values; the chart grows to contain it. The new node, or null.
UxChartNode* createSceneNode(ChartEditContext& context, FCPoint point, UiServices& ui,
                             const FormWindow<SceneNodeForm>& window);

// Edits scene node's properties; on OK the caption, explanation, link and MULTI-LINK bits are
// stored and the invalid box is applied by invalidating or validating. True on OK.
bool editSceneNode(ChartEditContext& context, UxChartNode& node, UiServices& ui,
                   const FormWindow<SceneNodeForm>& window);

}  // namespace yumetsu
