#pragma once
// A small project tree for the node, file and session tests: the root with its start scene and
// two scenes joined by arrows, a link scene, and in the first scene a start command, a message
// group with line feeds, a layout command and a choice branch.

#include <string>
#include <string_view>

#include "core/encoding.h"
#include "scenario/command_record.h"
#include "scenario/ux_chart_node.h"
#include "scenario/ux_node_manager.h"

namespace yumetsu {

inline std::string cp932(std::string_view utf8) { return utf8ToCp932(utf8).text; }

struct ChartFixture {
  UxNodeManager& manager;
  UxChartNode* root = nullptr;
  UxChartNode* startScene = nullptr;
  UxChartNode* prologue = nullptr;   // "序章"
  UxChartNode* epilogue = nullptr;   // "終章"
  UxChartNode* linkScene = nullptr;  // a link standing for "序章"
  UxChartNode* startCommand = nullptr;
  UxChartNode* messages = nullptr;  // CMD_MESSAGEGROUP
  UxChartNode* layout = nullptr;    // CMD_LAYOUT
  UxChartNode* branch = nullptr;    // CMD_SELECTBRANCH, MULTI-LINK

  explicit ChartFixture(UxNodeManager& m) : manager(m) {
    root = manager.createRootChart();
    startScene = root->subList.first();
    prologue = root->createChild(200, 16, NODE_SCENE);
    prologue->caption = FCString(cp932("序章"));
    prologue->explain = FCString(cp932("はじまり"));
    epilogue = root->createChild(400, 16, NODE_SCENE);
    epilogue->caption = FCString(cp932("終章"));
    epilogue->bypassName = FCString(cp932("序章"));
    linkScene = root->createChild(200, 200, NODE_SCENE | kNodeLink);
    linkScene->caption = prologue->caption;
    startScene->connect(prologue);
    prologue->connect(epilogue);

    startCommand = prologue->createStartChild();
    messages = prologue->createCommandChild(16, 100, 218,
                                            FCString(cp932("2\f[花子]\nこんにちは\f\nさようなら")),
                                            -1, FCString(cp932("一行目\n二行目")));
    layout = prologue->createCommandChild(16, 200, 220, FCString("bg,1,2"));
    branch = prologue->createCommandChild(16, 300, 228, FCString("2,1500,q"));
    branch->kind |= kNodeMultiLink;
    startCommand->connect(messages);
    messages->connect(layout);
    layout->connect(branch);
  }
};

}  // namespace yumetsu
