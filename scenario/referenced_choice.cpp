/*
 * Decides whether a choice branch's register is still read by some conditional branch, and refuses
 * deleting or invalidating such a choice. A choice's register is its parameters' second comma
 * field. A conditional branch reads it when its parameter text names it as R and the number,
 * standing alone. Nodes with kNodeLink are skipped on both sides. A refusal informs through the
 * Prompter and can list the choice with its readers in the view's node list.
 */
#include "scenario/referenced_choice.h"

#include <string>

#include "core/cp932_walk.h"
#include "core/integer_text.h"
#include "core/message_catalog.h"
#include "core/prompter.h"
#include "editing_texts.h"
#include "message_texts.h"
#include "scenario/chart_view_port.h"
#include "scenario/command_codes.h"
#include "scenario/command_record.h"
#include "scenario/ux_chart_node.h"
#include "scenario/ux_node_manager.h"

namespace yumetsu {

namespace {

// The report's question number is the register minus this: register 1503 is shown as Q3.
constexpr int32_t kFirstQuestionRegister = 1500;
// The message shown when a choice has no readers and the node list is closed.
constexpr int kNoReferringBranches = 64;

// The field-th comma field of params (0 = first); empty past the last. A comma is never a
// trail byte, so a byte search is safe.
std::string_view commaField(std::string_view params, int field) {
  // For "a,b,c", field 1 gives "b" and field 3 gives empty; the last field runs to the end of the
  // text.
  size_t start = 0;
  for (int i = 0; i < field; ++i) {
    const size_t comma = params.find(',', start);
    if (comma == std::string_view::npos) return {};
    start = comma + 1;
  }
  const size_t end = params.find(',', start);
  return params.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

bool isAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool continuesName(unsigned char c) {
  return isAsciiDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isChoice(const UxChartNode& node) {
  return node.command && node.command->code == CMD_SELECTBRANCH && !node.has(kNodeLink);
}

}  // namespace

// Parameters "x,1503,Which way" give register 1503.
int32_t choiceRegister(std::string_view params) { return readInteger32(commaField(params, 1)); }

bool namesRegister(std::string_view text, int32_t number) {
  const std::string name = "R" + std::to_string(number);
  bool afterNameCharacter = false;  // the character before is a one-byte letter or digit
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // A lead byte followed by another byte is a two-byte character and is skipped whole, so its
    // trail byte is never taken for 'R' or a name character; a lead byte at the very end counts as
    // one byte.
    const size_t width = isCp932LeadByte(byte) && i + 1 < text.size() ? 2 : 1;
    // For 1503, "R1503" and "R1503+1" match; "R15030" (digit after) and "XR1503" (name character
    // before) do not.
    if (width == 1 && byte == 'R' && !afterNameCharacter && text.substr(i, name.size()) == name &&
        (i + name.size() == text.size() ||
         !isAsciiDigit(static_cast<unsigned char>(text[i + name.size()]))))
      return true;
    afterNameCharacter = width == 1 && continuesName(byte);
    i += width;
  }
  return false;
}

std::vector<UxChartNode*> branchesReading(const UxNodeManager& nodes, int32_t number) {
  std::vector<UxChartNode*> out;
  nodes.forEachNode([&](UxChartNode& node) {
    if (node.command && node.command->code == CMD_CONDBRANCH && !node.has(kNodeLink) &&
        namesRegister(node.command->params.view(), number))
      out.push_back(&node);
  });
  return out;
}

bool isReferencedChoice(const UxChartNode& choice, const UxNodeManager& nodes) {
  if (!isChoice(choice)) return false;
  const int32_t number = choiceRegister(choice.command->params.view());
  bool found = false;
  nodes.forEachNode([&](UxChartNode& node) {
    // After the first match nothing more is tested, though forEachNode still visits every node.
    if (!found && node.command && node.command->code == CMD_CONDBRANCH && !node.has(kNodeLink) &&
        namesRegister(node.command->params.view(), number))
      found = true;
  });
  return found;
}

FCString referencedChoiceReport(const UxChartNode& choice, ChoiceRefusal why, bool listed) {
  const std::string_view params = choice.command ? choice.command->params.view() : "";
  FCString text("Q");
  text.appendNumber(choiceRegister(params) - kFirstQuestionRegister)
      .append(editing_texts::kChoiceSeparator)
      .append(commaField(params, 2))
      .append(why == ChoiceRefusal::Deleting ? editing_texts::kChoiceReferencedDeleting
                                             : editing_texts::kChoiceReferencedInvalidating);
  // The hint is added only when the readers are not being listed.
  if (!listed) text.append(editing_texts::kChoiceReferenceHint);
  return text;
}

bool refuseReferencedChoice(UxChartNode& choice, const UxNodeManager& nodes, ChoiceRefusal why,
                            bool list, ChartViewPort& view, Prompter& prompter) {
  if (!isReferencedChoice(choice, nodes)) return false;
  prompter.inform(FCString(message_texts::kManagerTitle),
                  referencedChoiceReport(choice, why, list));
  if (list) findReferringBranches(choice, nodes, view, prompter);
  return true;
}

std::vector<UxChartNode*> findReferringBranches(UxChartNode& choice, const UxNodeManager& nodes,
                                                ChartViewPort& view, Prompter& prompter) {
  if (!isChoice(choice)) return {};
  std::vector<UxChartNode*> referring =
      branchesReading(nodes, choiceRegister(choice.command->params.view()));
  if (referring.empty()) {
    // With the node list open it is emptied instead of showing a message box.
    if (view.nodeListOpen())
      view.showNodeList({});
    else
      showMessage(kNoReferringBranches, 0, FCString(), prompter);
    return referring;
  }
  // The choice comes first, then its readers in the order forEachNode visits them.
  std::vector<UxChartNode*> listed{&choice};
  listed.insert(listed.end(), referring.begin(), referring.end());
  view.showNodeList(listed);
  return referring;
}

}  // namespace yumetsu
