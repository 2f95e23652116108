// Builds a scene's command chart from the input (commands of any code, layout version, aux, id
// and parameter text; arrows that may loop or branch; invalid, no-output and link nodes), then
// converts and encodes it as export does, and checks that the RLD reader accepts every file
// written and finds in it exactly the records the writer says it wrote. The input's bytes are
// also read as an RLD file, which must be refused or read without fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "registry/ux_character_table.h"
#include "scenario/command_catalog.h"
#include "scenario/command_record.h"
#include "scenario/rld_conversion.h"
#include "scenario/rld_reader.h"
#include "scenario/rld_writer.h"
#include "scenario/ux_chart_node.h"
#include "scenario/ux_node_manager.h"

using namespace yumetsu;

namespace {

class Input {
public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  // A parameter text: up to 63 bytes, with the separators the encodings cut at made likely.
  std::string text() {
    static constexpr char kSeparators[] = {',', '\t', '\f', '\n', ';', '\b', '0', '-'};
    const size_t length = byte() % 64;
    std::string out;
    for (size_t i = 0; i < length && !empty(); ++i) {
      const uint8_t b = byte();
      out.push_back(b < 64 ? kSeparators[b % sizeof kSeparators] : static_cast<char>(b));
    }
    return out;
  }

private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

void check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The input as an RLD file.
  const RldReadResult raw =
      readRldBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  if (raw.file) check(raw.file->records.size() == raw.file->recordCount);

  Input in(data, size);
  UxNodeManager nodes;
  UxChartNode* root = nodes.createRootChart();
  UxChartNode* scene = root->createChild(200, 16, NODE_SCENE);
  scene->caption = FCString("s");
  UxChartNode* start = scene->createStartChild();
  std::vector<UxChartNode*> chart{start};
  const int count = 1 + in.byte() % 24;
  for (int i = 0; i < count && !in.empty(); ++i) {
    const int code = (in.byte() | in.byte() << 8) % CommandCatalog::kCount;
    const uint8_t bits = in.byte();
    const int32_t aux = static_cast<int8_t>(in.byte());
    const int32_t id = static_cast<int8_t>(in.byte());
    const std::string params = in.text();
    UxChartNode* node = scene->createCommandChild(16, 64 + 48 * i, code, FCString(params), id,
                                                  FCString(), aux, bits & 0x0F);
    if (node == nullptr) break;
    if (bits & 0x10) node->command->flags |= UxKorvanEditData::kFlagNoOutput;
    if (bits & 0x20) node->kind |= kNodeInvalid;
    if (bits & 0x40) {
      // A link standing for the scene itself or for a command of the chart.
      node->kind |= kNodeLink;
      node->caption = (bits & 0x80) ? scene->caption : chart[in.byte() % chart.size()]->caption;
    }
    node->kind |= kNodeMultiLink;
    chart.push_back(node);
  }
  // Arrows: mostly a chain, sometimes back (a loop) or a second arrow (a branch).
  for (size_t i = 0; i + 1 < chart.size(); ++i) chart[i]->connect(chart[i + 1]);
  const int extra = in.byte() % 4;
  for (int i = 0; i < extra; ++i)
    chart[in.byte() % chart.size()]->connect(chart[in.byte() % chart.size()]);

  UxCharacterTable characters;
  characters.fillDefaults();
  RldConverter converter(MessageGroupContext{characters, in.byte() % 8, (in.byte() & 1) != 0});
  RldItems items;
  if (converter.convert(*scene, items) != nullptr) return 0;  // a loop: nothing is written

  RldEncoder encoder(FCString(), nullptr);
  const RldEncoded encoded = encoder.encode(items);
  const RldReadResult read = readRldBytes(encoded.bytes);
  check(read.file.has_value());
  check(read.file->recordCount == encoded.recordCount);
  // Record 1, 2, … are the items that produce one, in order.
  std::vector<const UxKorvanEditData*> recorded;
  for (const UxKorvanEditData* item : items)
    if (encoder.producesRecord(*item)) recorded.push_back(item);
  check(read.file->records.size() == recorded.size() + 1);
  check(encoded.sources.size() == recorded.size());
  for (size_t i = 0; i < recorded.size(); ++i) {
    check(read.file->records[i + 1].code == static_cast<uint16_t>(recorded[i]->code));
    check(encoded.sources[i] == recorded[i]->source);
  }
  return 0;
}
