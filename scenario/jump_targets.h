#pragma once
// The scenes a command jumps to, read from its parameters, and the warning a jumping command
// gets when one of its target scenes is not connected to its own scene on the scene chart.
// Scene names are compared whole and byte for byte.
//
//   CMD_CHANGESCENARIO (17): the first comma field.
//   CMD_SELECTBRANCH (228): count, question id, question, [option flags unless the record's
//     layout version is 0], options; up to min(count, 10) options separated by form feeds
//     (leading form feeds skipped), each "value\nsecond\ntext\ntarget".
//   CMD_CONDBRANCH (229): count, then up to count entries separated by form feeds, each
//     "condition\ntarget".
//   CMD_TITLE (232): six pairs "number,scene" (blanks, tabs and extra commas before a field
//     skipped); a pair whose number is -1 is left out.

#include <vector>

#include "core/fc_string.h"

namespace yumetsu {

class UxChartNode;
class UxKorvanEditData;

// The target scenes of record in parameter order; none for other commands.
std::vector<FCString> jumpTargets(const UxKorvanEditData& record);

// The scene nodes at the far ends of scene's outgoing connections, in connection order.
std::vector<UxChartNode*> connectedScenes(const UxChartNode& scene);

// True when text is the caption of one of scenes.
bool namesOneOf(const FCString& text, const std::vector<UxChartNode*>& scenes);

// The check of a command that jumps to scenes (choice branch, condition branch, title screen):
// when a target is not the caption of a scene its scene leads to, the node gets the warning
// "飛び先に指定されたシーンが\n繋がれていません", otherwise its warning goes. Returns true when
// every target is connected; other nodes are left alone (true).
bool checkJumpTargets(UxChartNode& command);

}  // namespace yumetsu
