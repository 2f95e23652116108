/*
 * Backs the scene node dialog and the two operations that use it. load fills the controls from a
 * node, or with defaults for a new one, and remembers that node so commit can tell it apart from
 * another scene of the same name. commit checks the name and returns either the values or a
 * complaint. createSceneNode and editSceneNode run the form through runForm, write the values with
 * store, mark the context modified, and apply the invalid box last through applyValidity before
 * repainting.
 */
#include "editor/model/scene_node_form.h"

#include <optional>

#include "editing_texts.h"
#include "editor/model/ui_services.h"
#include "scenario/chart_edit_context.h"
#include "scenario/chart_view_port.h"
#include "scenario/node_validity.h"
#include "scenario/scene_name_rules.h"
#include "scenario/ux_chart_node.h"

namespace yumetsu {

namespace {

constexpr int kNameTaken = 77;
constexpr int kNoLinkSource = 78;

// The values OK stores into node (not the invalid box).
void store(ChartEditContext& context, UxChartNode& node, const SceneNodeValues& values) {
  // Sets the caption and explanation, then sets or clears each of the link and MULTI-LINK bits to
  // match the boxes, leaving the node's other kind bits as they were; finally the node is added to
  // context.captions(), the index commit searches through scenesNamed.
  node.caption = values.caption;
  node.explain = values.explanation;
  if (values.linkNode)
    node.kind |= kNodeLink;
  else
    node.kind &= ~kNodeLink;
  if (values.multiLink)
    node.kind |= kNodeMultiLink;
  else
    node.kind &= ~kNodeMultiLink;
  context.captions().add(node);
}

// Applies the invalid box to node.
void applyValidity(ChartEditContext& context, UxChartNode& node, bool invalid) {
  // Calls invalidateNode or validateNode only when the box differs from the node's current
  // kNodeInvalid bit, so an unchanged box does nothing.
  if (invalid && !node.has(kNodeInvalid))
    invalidateNode(context, node);
  else if (!invalid && node.has(kNodeInvalid))
    validateNode(context, node);
}

}  // namespace

SceneNodeForm::SceneNodeForm(ChartEditContext& context, UiServices& ui)
    : context_(context), ui_(ui) {}

// Every control is reset before a null node returns, so a new scene gets an empty name, single
// output on, the other boxes off and both ids -1.
void SceneNodeForm::load(const UxChartNode* node) {
  edited_ = node;
  creating = node == nullptr;
  windowTitle =
      creating ? editing_texts::kSceneDialogCreate : editing_texts::kSceneDialogProperties;
  name.clear();
  explanation.clear();
  titleNode = linkNode = invalid = false;
  singleOutput = true;
  nodeId = subId = -1;
  if (node == nullptr) return;
  name = node->caption;
  explanation = node->explain;
  // The title box comes out checked only when the caption equals the title scene's name exactly.
  titleNode = node->caption.view() == std::string_view(editing_texts::kTitleScene);
  linkNode = node->has(kNodeLink);
  // singleOutput is the inverse of the MULTI-LINK bit; commit passes it back inverted as
  // multiLink.
  singleOutput = !node->has(kNodeMultiLink);
  invalid = node->has(kNodeInvalid);
  nodeId = node->nodeId;
  subId = node->subId;
}

FCString SceneNodeForm::storedName() const {
  return titleNode ? FCString(editing_texts::kTitleScene) : name;
}

FormResult<SceneNodeValues> SceneNodeForm::commit() const {
  const FCString caption = storedName();
  // An empty stored name is refused without a message; with the title box checked the name is
  // never empty, since storedName gives the title name.
  if (caption.empty()) return Complaint{};
  // A link node only has to name an existing node of any kind and skips the file-name and
  // duplicate checks; any other name must pass sceneNameProblem and match no scene but edited_,
  // which is null when creating, so then any match refuses.
  if (linkNode) {
    if (context_.findNodeByCaption(caption) == nullptr)
      return complainWithMessage(kNoLinkSource, caption, ui_);
  } else {
    if (std::optional<FCString> problem = sceneNameProblem(caption))
      return complainInBox(*problem, ui_);
    for (UxChartNode* scene : context_.captions().scenesNamed(context_.nodes(), caption))
      if (scene != edited_) return complainWithMessage(kNameTaken, caption, ui_);
  }
  // Only the explanation's line endings are turned from "\r\n" into "\n"; the caption is passed on
  // unchanged.
  FCString stored(explanation);
  stored.replaceAll("\r\n", "\n");
  return SceneNodeValues{caption, stored, linkNode, !singleOutput, invalid};
}

UxChartNode* createSceneNode(ChartEditContext& context, FCPoint point, UiServices& ui,
                             const FormWindow<SceneNodeForm>& window) {
  ChartViewPort& view = context.view();
  UxChartNode* root = context.root();
  // Creation works only while the root chart is the one shown, and the point is snapped before the
  // dialog opens.
  if (root == nullptr || view.shownChart() != root) return nullptr;
  const FCPoint at = view.snap(point);
  SceneNodeForm form(context, ui);
  form.load(nullptr);
  const std::optional<SceneNodeValues> values = runForm(form, window);
  if (!values) return nullptr;
  UxChartNode* scene = root->createChild(at.x, at.y, NODE_SCENE);
  // If the root cannot make the child, the dialog's values are dropped and nothing is marked
  // modified.
  if (scene == nullptr) return nullptr;
  store(context, *scene, *values);
  context.markModified();
  view.extendChart(scene->rect);
  // The invalid box is applied only after the node exists, holds its values and lies inside the
  // extended chart.
  applyValidity(context, *scene, values->invalid);
  view.repaint(*scene);
  return scene;
}

bool editSceneNode(ChartEditContext& context, UxChartNode& node, UiServices& ui,
                   const FormWindow<SceneNodeForm>& window) {
  SceneNodeForm form(context, ui);
  form.load(&node);
  const std::optional<SceneNodeValues> values = runForm(form, window);
  if (!values) return false;
  store(context, node, *values);
  context.markModified();
  applyValidity(context, node, values->invalid);
  context.view().repaint(node);
  return true;
}

}  // namespace yumetsu
