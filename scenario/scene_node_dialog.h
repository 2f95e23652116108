#pragma once
// The scene node dialog, in creation mode ("ノードの新規作成") and properties mode ("ノードの
// プロパティ"), and the two operations that use it: creating a scene node on the scene chart and
// editing a scene node's properties. The dialog's controls are the editor's (SceneNodeDialog);
// the rules of its OK and what OK stores are here.
//
// OK is refused (the dialog stays open) for an empty name; with "リンクノードにする" for a name
// no node has (message 78 of group 0); otherwise for a name that cannot name a scenario file
// and for the name of another scene (message 77). Only scene names count as duplicates.

#include <cstdint>
#include <functional>

#include "core/fc_point.h"
#include "core/fc_string.h"

class ChartEditContext;
class UxChartNode;

// The values of the dialog's controls.
struct SceneNodeForm {
  bool creating = true;      // creation mode, else properties mode
  FCString windowTitle;
  FCString name;
  FCString explanation;      // multi-line; "\r\n" is stored as "\n"
  bool titleNode = false;    // "タイトルノードを作成する": the name is "title"
  bool linkNode = false;     // "リンクノードにする"
  bool singleOutput = true;  // "シングル出力モード": MULTI-LINK clear
  bool invalid = false;      // "このノードを無効にする"
  int32_t nodeId = -1;       // shown in properties mode
  int32_t subId = -1;
};

class SceneNodeDialog {
public:
  virtual ~SceneNodeDialog() = default;
  // Shows form. Each OK calls accept with the controls' values; accept returns false (having
  // said why) to keep the dialog open. True when the dialog closed with an accepted OK.
  virtual bool run(SceneNodeForm& form,
                   const std::function<bool(const SceneNodeForm&)>& accept) = 0;
};

// The form for editing node, or for a new scene when node is null.
SceneNodeForm sceneNodeForm(const UxChartNode* node);

// The name a form stores: "title" for a title node, else the name box.
FCString formName(const SceneNodeForm& form);

// The checks of OK for the node being edited (null while creating); shows the refusal's
// message. True when the values may be taken.
bool acceptSceneNodeForm(ChartEditContext& context, const SceneNodeForm& form,
                         const UxChartNode* edited);

// Creates a scene node at point while the scene chart is shown: the point is snapped, the
// dialog opens in creation mode, and on OK a scene is made at the point with the dialog's
// values; the chart grows to contain it. The new node, or null.
UxChartNode* createSceneNode(ChartEditContext& context, FCPoint point, SceneNodeDialog& dialog);

// Edits scene node's properties; on OK the caption, explanation, link and MULTI-LINK bits are
// stored and the invalid box is applied by invalidating or validating. True on OK.
bool editSceneNode(ChartEditContext& context, UxChartNode& node, SceneNodeDialog& dialog);
