#pragma once
// The large-project generator: a valid project of a given size, the same bytes for the same
// size and seed on every machine. A title scene (a title screen whose explanation has two
// lines) leads to the first scene. Scenes are chained on the scene chart, some branch to two or
// three later scenes, and link scenes stand for earlier ones; each scene's command chart is a
// start node followed by a chain of commands (message groups with CP932 dialogue, music,
// pictures, waits, layouts, link commands) that ends in a scene move, a choice branch or a
// condition branch naming the scenes the scene leads to.

#include <cstdint>

#include "scenario/loomer_project.h"
#include "scenario/ux_node_manager.h"

namespace yumetsu {

struct GeneratorSize {
  int32_t scenes = 10;
  int32_t commands = 20;  // per scene, besides its start node
  uint64_t seed = 1;
};

// Fills settings (named name, lying in folder) and an empty nodes with a generated project.
void generateProject(const GeneratorSize& size, const FCString& folder, const FCString& name,
                     LoomerProject& settings, UxNodeManager& nodes);

}  // namespace yumetsu
