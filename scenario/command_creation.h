#pragma once
// Creating a command node in the shown command chart, as the command chooser does.

#include <cstdint>

#include "core/fc_point.h"
#include "core/fc_string.h"

namespace yumetsu {

class ChartEditContext;
class UxChartNode;

// Creates a command node of code at point in the shown scene's chart, captioned with the
// command's catalog label and its record filled from params. A command that jumps to scenes
// (choice branch, condition branch, title screen) is checked at once: a target its scene does
// not lead to gives the node the warning "飛び先に指定されたシーンが\n繋がれていません". Null when
// no command chart is shown or code is not a catalog code.
UxChartNode* createCommandNode(ChartEditContext& context, FCPoint point, int32_t code,
                               const FCString& params);

}  // namespace yumetsu
