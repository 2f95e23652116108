#pragma once
// NodePictureSource: the picture a command node shows in its thumbnail and in the picture
// popup: for a CG command (CMD_DRAW) its registered CG picture, for a layout command
// (CMD_LAYOUT, CMD_ENTERLAYOUT) its layout picture. Pictures are read from disk on every call
// and never cached, so a picture changed on disk shows at the next repaint.

#include <memory>

#include "media/fc_vsurface24.h"

namespace yumetsu {

class UxChartNode;

class NodePictureSource {
public:
  virtual ~NodePictureSource() = default;
  // node's picture at its own size, or null when node shows none or its file is missing or
  // unreadable.
  virtual std::unique_ptr<FCVSurface24> picture(const UxChartNode& node) = 0;
};

}  // namespace yumetsu
