#pragma once
// A small project for the RLD writer and export tests: the root with its start scene, scenes
// with command charts built as chains from their start node, the characters of
// CharacterFixture, and helpers that encode items and read them back with the RLD reader.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "scenario/command_record.h"
#include "scenario/rld_conversion.h"
#include "scenario/rld_reader.h"
#include "scenario/rld_writer.h"
#include "scenario/tests/message_group_fixture.h"
#include "scenario/ux_chart_node.h"
#include "scenario/ux_node_manager.h"

namespace yumetsu {

struct RldProject {
  UxNodeManager nodes;
  CharacterFixture characters;
  UxChartNode* root = nullptr;
  UxChartNode* startScene = nullptr;
  int32_t nextY = 16;

  RldProject() {
    root = nodes.createRootChart();
    startScene = root->subList.first();
  }

  // A scene captioned utf8Caption with the start node of its command chart.
  UxChartNode* scene(std::string_view utf8Caption) {
    UxChartNode* s = root->createChild(200, nextY += 64, NODE_SCENE);
    s->caption = sjisText(utf8Caption);
    s->createStartChild();
    return s;
  }
  static UxChartNode* startOf(const UxChartNode& scene) { return rldChartStart(scene); }

  // A command node of scene (not connected).
  UxChartNode* command(UxChartNode* scene, int32_t code, std::string_view utf8Params,
                       int32_t id = -1, int32_t aux = 0, int32_t layoutVersion = -1) {
    return scene->createCommandChild(16, nextY += 48, code, sjisText(utf8Params), id, FCString(),
                                     aux, layoutVersion);
  }
  // A command node connected after after (its first connection).
  UxChartNode* then(UxChartNode* after, int32_t code, std::string_view utf8Params, int32_t id = -1,
                    int32_t aux = 0, int32_t layoutVersion = -1) {
    UxChartNode* node = command(after->parent, code, utf8Params, id, aux, layoutVersion);
    after->connect(node);
    return node;
  }

  MessageGroupContext context() const { return characters.context(); }
};

// The converted items of a node.
struct Converted {
  RldItems items;
  UxChartNode* loop = nullptr;
  std::vector<const UxKorvanEditData*> list() const {
    std::vector<const UxKorvanEditData*> out;
    for (const UxKorvanEditData* item : items) out.push_back(item);
    return out;
  }
};

inline void convertNode(const RldProject& project, UxChartNode& node, Converted& out) {
  RldConverter converter(project.context());
  out.loop = converter.convert(node, out.items);
}

// The file of items, read back; fails the test when the reader refuses it.
inline RldFile readBack(const RldEncoded& encoded) {
  RldReadResult read = readRldBytes(encoded.bytes);
  EXPECT_TRUE(read.file.has_value()) << read.error << " at " << read.errorOffset;
  return read.file.value_or(RldFile{});
}

inline RldEncoded encodeItems(const RldItems& items, const FCString& gameFolder = FCString(),
                              Prompter* warnings = nullptr) {
  RldEncoder encoder(gameFolder, warnings);
  return encoder.encode(items);
}

// One item, made as a command record is filled.
inline UxKorvanEditData* makeItem(int32_t code, std::string_view utf8Params, int32_t id = -1,
                                  int32_t aux = 0, int32_t layoutVersion = 0) {
  auto* item = new UxKorvanEditData();
  item->fill(code, id, sjisText(utf8Params), FCString(), aux, layoutVersion);
  return item;
}

}  // namespace yumetsu
