#pragma once
// The compound commands of the editor turned into the runtime's plain commands for scenario
// output: choice branches and condition branches become scene changes (a choice with its
// question first), the title screen its view, choice and jump commands, special effects the
// command lines they hold, parameter settings register settings. Each function appends owned
// items to out whose source is the given node; nothing here recurses into what it appends.

#include "core/fc_string.h"
#include "scenario/command_codes.h"
#include "scenario/command_record.h"
#include "scenario/rld_items.h"

namespace yumetsu {

class UxChartNode;

// A CMD_QUESTION, then one CMD_CHANGESCENARIO per option (at most ten options).
void expandSelectBranch(const UxKorvanEditData& branch, UxChartNode* source, RldItems& out);
// One CMD_CHANGESCENARIO per entry.
void expandConditionBranch(const UxKorvanEditData& branch, UxChartNode* source, RldItems& out);
// The title screen's commands for the used (number, scene) pairs.
void expandTitle(const UxKorvanEditData& title, UxChartNode* source, RldItems& out);
// For kind 1, every command line of the body, read in the record text form.
void expandSpecial(const UxKorvanEditData& special, UxChartNode* source, RldItems& out);
// One CMD_SETREG per entry whose parameter index is 0-31.
void expandSetParams(const UxKorvanEditData& settings, UxChartNode* source, RldItems& out);

// The single scene change to scene that an invalid scene is written as.
void appendBypassSceneChange(const FCString& scene, UxChartNode* source, RldItems& out);
// A CMD_CHANGESCENARIO (id -1, aux 2, layout version 2): scene + "," + condition + ",0",
// explanation scene + " [ " + shownCondition + " ]".
void appendSceneChange(const FCString& scene, const FCString& condition,
                       const FCString& shownCondition, UxChartNode* source, RldItems& out);

}  // namespace yumetsu
