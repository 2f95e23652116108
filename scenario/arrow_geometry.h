#pragma once
// Arrow geometry: the direction from one node rectangle to another and the connector
// rectangles an arrow is drawn between. Pure functions of rectangles and picture sizes.

#include "core/fc_rect.h"
#include "scenario/chart_metrics.h"

namespace yumetsu {

// The direction from rectangle p to rectangle q by their integer centre offsets
// (dx = q.left + q.width/2 - p.width/2 - p.left, dy likewise): up when dy < dx and dy < -dx,
// right when dy < dx and dy >= -dx, left when dy >= dx and dy < -dx, otherwise down. So the
// ties go: equal centres and the lower-right diagonal down, the upper-right diagonal right,
// the upper-left diagonal left, the lower-left diagonal down.
ArrowDirection arrowDirection(const FCRect& p, const FCRect& q);

// A rectangle of the given size just outside node on side direction (right of the right edge,
// below the bottom edge, left of the left edge, above the top edge), centred along that edge.
FCRect connectorRect(const FCRect& node, ArrowDirection direction, PictureSize size);

}  // namespace yumetsu
