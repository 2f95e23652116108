/*
 * Implements the scene node dialog's model. sceneNodeForm fills a SceneNodeForm from a node, or
 * gives creation defaults for null, and the dialog runs with acceptSceneNodeForm as its check on
 * every OK. The node is changed only after the dialog closes accepted: store copies the form into
 * it, then applyValidity toggles its invalid state. createSceneNode and editSceneNode are the two
 * entry points. Both mark the context modified and repaint, and creation also grows the chart to
 * the new node's rect.
 */
#include "scenario/scene_node_dialog.h"

#include <optional>

#include "core/message_catalog.h"
#include "editing_texts.h"
#include "message_texts.h"
#include "scenario/chart_edit_context.h"
#include "scenario/chart_view_port.h"
#include "scenario/node_validity.h"
#include "scenario/scene_name_rules.h"
#include "scenario/ux_chart_node.h"

namespace {

// These are message numbers passed to showMessage with group 0: one for a name another scene
// already has, one for a link node whose name no node has.
constexpr int kNameTaken = 77;
constexpr int kNoLinkSource = 78;

// The values OK stores into node (not the invalid box).
void store(ChartEditContext& context, UxChartNode& node, const SceneNodeForm& form) {
  // The caption comes from formName, so a title-node form stores the title scene's caption
  // whatever the name box holds.
  node.caption = formName(form);
  FCString explanation(form.explanation);
  // The node keeps "\n" line ends only, whatever line ends the explanation box produced.
  explanation.replaceAll("\r\n", "\n");
  node.explain = explanation;
  if (form.linkNode)
    node.kind |= kNodeLink;
  else
    node.kind &= ~kNodeLink;
  // The box and the bit are inverted: a checked single-output box clears MULTI-LINK. A default
  // form (singleOutput true) therefore stores a node without it.
  if (form.singleOutput)
    node.kind &= ~kNodeMultiLink;
  else
    node.kind |= kNodeMultiLink;
  // The node is registered with the context's captions after its new caption is set.
  // acceptSceneNodeForm looks scenes up by name through the same captions().
  context.captions().add(node);
}

// Applies the invalid box to node.
void applyValidity(ChartEditContext& context, UxChartNode& node, bool invalid) {
  // Only a change of state calls invalidateNode or validateNode. A box that matches the node's
  // current bit does nothing, so an already invalid node is not invalidated again.
  if (invalid && !node.has(kNodeInvalid))
    invalidateNode(context, node);
  else if (!invalid && node.has(kNodeInvalid))
    validateNode(context, node);
}

}  // namespace

SceneNodeForm sceneNodeForm(const UxChartNode* node) {
  SceneNodeForm form;
  form.creating = node == nullptr;
  form.windowTitle =
      node == nullptr ? editing_texts::kSceneDialogCreate : editing_texts::kSceneDialogProperties;
  if (node == nullptr) return form;
  form.name = node->caption;
  form.explanation = node->explain;
  // The title box comes up checked exactly when the caption equals the title scene's text.
  form.titleNode = node->caption.view() == std::string_view(editing_texts::kTitleScene);
  form.linkNode = node->has(kNodeLink);
  form.singleOutput = !node->has(kNodeMultiLink);
  form.invalid = node->has(kNodeInvalid);
  form.nodeId = node->nodeId;
  form.subId = node->subId;
  return form;
}

FCString formName(const SceneNodeForm& form) {
  return form.titleNode ? FCString(editing_texts::kTitleScene) : form.name;
}

bool acceptSceneNodeForm(ChartEditContext& context, const SceneNodeForm& form,
                         const UxChartNode* edited) {
  const FCString name = formName(form);
  // An empty name refuses without a message; the dialog stays open.
  if (name.empty()) return false;
  if (form.linkNode) {
    // A link node only needs its name to match an existing node. The file-name rules and the
    // duplicate-scene check are skipped for it.
    if (context.findNodeByCaption(name) != nullptr) return true;
    showMessage(kNoLinkSource, 0, name, context.prompter());
    return false;
  }
  if (std::optional<FCString> problem = sceneNameProblem(name)) {
    context.prompter().inform(FCString(message_texts::kManagerTitle), *problem);
    return false;
  }
  // Any scene with the name other than the edited node is a clash, so a node may keep its own name
  // in properties mode. Only the first clash is reported.
  for (UxChartNode* scene : context.captions().scenesNamed(context.nodes(), name)) {
    if (scene == edited) continue;
    showMessage(kNameTaken, 0, name, context.prompter());
    return false;
  }
  return true;
}

UxChartNode* createSceneNode(ChartEditContext& context, FCPoint point, SceneNodeDialog& dialog) {
  ChartViewPort& view = context.view();
  UxChartNode* root = context.root();
  // Scenes are made only on the root chart, and only while the view shows it. Otherwise the
  // function returns null without opening the dialog.
  if (root == nullptr || view.shownChart() != root) return nullptr;
  const FCPoint at = view.snap(point);
  SceneNodeForm form = sceneNodeForm(nullptr);
  if (!dialog.run(form, [&](const SceneNodeForm& values) {
        return acceptSceneNodeForm(context, values, nullptr);
      }))
    return nullptr;
  // The node is created only after OK, so a cancelled dialog leaves the chart untouched.
  // createChild can still return null.
  UxChartNode* scene = root->createChild(at.x, at.y, NODE_SCENE);
  if (scene == nullptr) return nullptr;
  store(context, *scene, form);
  context.markModified();
  view.extendChart(scene->rect);
  applyValidity(context, *scene, form.invalid);
  view.repaint(*scene);
  return scene;
}

bool editSceneNode(ChartEditContext& context, UxChartNode& node, SceneNodeDialog& dialog) {
  SceneNodeForm form = sceneNodeForm(&node);
  if (!dialog.run(form, [&](const SceneNodeForm& values) {
        return acceptSceneNodeForm(context, values, &node);
      }))
    return false;
  store(context, node, form);
  context.markModified();
  applyValidity(context, node, form.invalid);
  context.view().repaint(node);
  return true;
}
