#pragma once
// A Canvas for tests: every call is recorded in order, with the node it drew for captions
// and thumbnails, so a test can see what was drawn where and in which order.

#include <cstdint>
#include <vector>

#include "editor/model/canvas.h"

namespace yumetsu {

class RecordingCanvas final : public Canvas {
public:
  enum class Op { Clip, Fill, Picture, Line, Caption, Thumbnail };

  struct Call {
    Op op;
    FCRect area = {};                   // Clip, Fill, Caption, Thumbnail
    FCPoint from = {};                  // Picture, Line
    FCPoint to = {};                    // Line
    int picture = -1;                   // Picture
    int level = 0;                      // Picture, Thumbnail
    uint32_t colour = 0;                // Fill
    const UxChartNode* node = nullptr;  // Caption, Thumbnail
  };

  void clipTo(const FCRect& area) override { calls.push_back({.op = Op::Clip, .area = area}); }
  void fillRect(const FCRect& area, uint32_t colour) override {
    calls.push_back({.op = Op::Fill, .area = area, .colour = colour});
  }
  void blendPicture(int picture, FCPoint at, int level) override {
    calls.push_back({.op = Op::Picture, .from = at, .picture = picture, .level = level});
  }
  void drawLine(FCPoint from, FCPoint to) override {
    calls.push_back({.op = Op::Line, .from = from, .to = to});
  }
  void drawCaption(const UxChartNode& node, const FCRect& box) override {
    calls.push_back({.op = Op::Caption, .area = box, .node = &node});
  }
  void drawThumbnail(const UxChartNode& node, const FCRect& area, int level) override {
    calls.push_back({.op = Op::Thumbnail, .area = area, .level = level, .node = &node});
  }

  // The calls of one kind, in order.
  std::vector<Call> only(Op op) const {
    std::vector<Call> out;
    for (const Call& call : calls)
      if (call.op == op) out.push_back(call);
    return out;
  }
  // The numbers of the pictures blended, in order.
  std::vector<int> pictures() const {
    std::vector<int> out;
    for (const Call& call : only(Op::Picture)) out.push_back(call.picture);
    return out;
  }

  std::vector<Call> calls;
};

}  // namespace yumetsu
