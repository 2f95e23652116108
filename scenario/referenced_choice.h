#pragma once
// Choice branches whose result a condition branch reads. The answer of a choice branch
// (CMD_SELECTBRANCH) lands in the register named by the second field of its parameters; a
// condition branch (CMD_CONDBRANCH) refers to it when its parameters name that register
// ("R" and the number) as a whole name: R1500 is not read by a condition on R15000.

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/fc_string.h"

namespace yumetsu {

class ChartViewPort;
class Prompter;
class UxChartNode;
class UxNodeManager;

// The register number of a choice branch's parameters: their second comma field.
int32_t choiceRegister(std::string_view params);

// True when text names the register "R" + number: an "R" that does not continue a name,
// followed by number in decimal and no further digit.
bool namesRegister(std::string_view text, int32_t number);

// The condition branches of the project (link nodes left out, invalid ones counted) that name
// register number, in ascending node id order.
std::vector<UxChartNode*> branchesReading(const UxNodeManager& nodes, int32_t number);

// True when choice is a choice branch whose register some condition branch names.
bool isReferencedChoice(const UxChartNode& choice, const UxNodeManager& nodes);

enum class ChoiceRefusal { Deleting, Invalidating };

// The report shown when a referenced choice is not deleted or invalidated: "Q" + (register
// - 1500) + " : " + the question, why, and (unless the referring nodes are listed) where to
// find them.
FCString referencedChoiceReport(const UxChartNode& choice, ChoiceRefusal why, bool listed);

// The refusal check of deleting and invalidating: false when choice is not a referenced choice
// branch. Otherwise the report is shown (titled "ゆめつぐ Manager") and, with list, the choice and
// the condition branches that read it are listed in the node list window; true.
bool refuseReferencedChoice(UxChartNode& choice, const UxNodeManager& nodes, ChoiceRefusal why,
                            bool list, ChartViewPort& view, Prompter& prompter);

// Find referring branches: lists choice and the condition branches that read its register in
// the node list window; with none, message 64 of group 0 is shown, or an open node list
// window is emptied. Returns the referring branches.
std::vector<UxChartNode*> findReferringBranches(UxChartNode& choice, const UxNodeManager& nodes,
                                                ChartViewPort& view, Prompter& prompter);

}  // namespace yumetsu
