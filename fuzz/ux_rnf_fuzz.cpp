// Feeds arbitrary bytes to the settings-file parser and writes the table back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/ux_rnf.h"

using namespace yumetsu;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  UxRnf rnf;
  rnf.parse(std::string_view(reinterpret_cast<const char*>(data), size));
  FCString out;
  rnf.dump(out);
  return 0;
}
