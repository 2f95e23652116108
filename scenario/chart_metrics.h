#pragma once
// ChartMetrics: the sizes that chart geometry takes from the editor's pictures: the node face
// (the size of a new node) and the connector pictures drawn where an arrow leaves its source
// and meets its target, one per side. The chart view replaces the defaults once it has loaded
// the pictures; everything here works with the defaults alone.

#include <array>
#include <cstdint>

namespace yumetsu {

// Sides of a node, as arrow direction codes: the side an arrow leaves or enters by.
enum ArrowDirection : int { kArrowUp = 0, kArrowRight = 2, kArrowDown = 4, kArrowLeft = 6 };

struct PictureSize {
  int32_t width = 0;
  int32_t height = 0;
};

struct ChartMetrics {
  // The node face picture; a node is this big when it is set up.
  PictureSize node{96, 48};
  // Connector pictures at an arrow's source, indexed by direction code / 2 (up, right, down,
  // left); horizontal sides are wider than tall, vertical sides taller than wide.
  std::array<PictureSize, 4> startConnector{{{8, 6}, {6, 8}, {8, 6}, {6, 8}}};
  // Connector pictures (arrow heads) at an arrow's target, indexed likewise.
  std::array<PictureSize, 4> endConnector{{{12, 8}, {8, 12}, {12, 8}, {8, 12}}};
};

}  // namespace yumetsu
