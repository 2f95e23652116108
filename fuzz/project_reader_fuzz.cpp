// Feeds arbitrary bytes to the project file reader and to the project dump. Whatever is
// accepted must be a tree the editor can work on: it is written, read back and written again
// to the same bytes, then a node is deleted (with whatever refLink chains the bytes held) and
// the result must still read back. Refusals must be ProjectFormatException, nothing else.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "scenario/project_file.h"
#include "scenario/project_format_error.h"
#include "scenario/project_reader.h"
#include "scenario/record_reader.h"
#include "scenario/ux_chart_node.h"

using namespace yumetsu;

namespace {

void checkDump(std::string_view bytes) {
  if (bytes.size() < kProjectMagic.size()) return;
  RecordReader in(bytes.substr(kProjectMagic.size()));
  LoomerProject settings;
  FCString out;
  try {
    dumpProjectContent(in, settings, out);
  } catch (const ProjectFormatException&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  checkDump(bytes);
  std::optional<ProjectContent> content;
  try {
    content = readProjectBytes(bytes);
  } catch (const ProjectFormatException&) {
    return 0;
  }
  if (!content) return 0;

  const std::string first = projectBytes(*content->settings, *content->nodes);
  std::optional<ProjectContent> again = readProjectBytes(first);  // must not throw
  if (!again || again->repairs.any()) __builtin_trap();
  if (projectBytes(*again->settings, *again->nodes) != first) __builtin_trap();

  // Delete the first node below the root that has a parent, then the tree must still be whole.
  UxNodeManager& nodes = *again->nodes;
  UxChartNode* victim = nullptr;
  nodes.forEachNode([&](UxChartNode& node) {
    if (victim == nullptr && node.parent != nullptr) victim = &node;
  });
  if (victim != nullptr) {
    if (!victim->parent->deleteChild(victim)) __builtin_trap();
    const std::string after = projectBytes(*again->settings, nodes);
    std::optional<ProjectContent> reread = readProjectBytes(after);
    if (!reread || reread->repairs.any()) __builtin_trap();
  }
  return 0;
}
