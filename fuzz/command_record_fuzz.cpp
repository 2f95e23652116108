// Feeds arbitrary bytes to the command record reader, record after record with their "@"
// children, writes each record back and checks that the written form reads back to itself:
// whatever was read, its text form is stable.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "scenario/command_record.h"

using namespace yumetsu;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t before = pos;
    UxKorvanEditData record;
    if (record.readTree(text, pos) == UxKorvanEditData::TreeRead::TooDeep) break;
    if (pos <= before) __builtin_trap();  // every read moves on
    FCString first;
    record.writeLine(first, false);
    UxKorvanEditData again;
    size_t end = 0;
    again.readTree(first.view(), end);
    FCString second;
    again.writeLine(second, false);
    if (end != first.view().size() || !second.equal(first)) __builtin_trap();
  }
  return 0;
}
