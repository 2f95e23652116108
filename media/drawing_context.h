#pragma once
// DrawingContext: what a surface's drawing context has selected — pen (colour, width), text
// colour and font — with the use count of its counted acquisition (drawingContext /
// releaseContext on the surfaces). Colours are 0x00BBGGRR; on 8-bit surfaces the low byte is
// the palette index.

#include <cstdint>
#include <string>

namespace yumetsu {

struct DrawingContext {
  uint32_t penColour = 0;
  int penWidth = 1;
  uint32_t textColour = 0;
  std::string fontName;  // CP932
  int fontSize = 16;
  int fontWeight = 400;
  int useCount = 0;  // raised by each acquisition, lowered by each release
};

}  // namespace yumetsu
