#include "scenario/command_slot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/encoding.h"
#include "scenario/command_codes.h"
#include "scenario/project_file.h"
#include "scenario/project_format_error.h"
#include "scenario/project_reader.h"
#include "scenario/stored_command_lines.h"
#include "scenario/ux_chart_node.h"

namespace yumetsu {

namespace {

std::string cp932(std::string_view utf8) { return utf8ToCp932(utf8).text; }

std::string written(const UxKorvanEditData& record) {
  FCString out;
  record.writeLine(out);
  return out.str();
}

// Stored lines of every kind: escapes, double-byte trail bytes, an unknown name, a child line,
// a comment (no command), and stored bytes that go on past the text's terminating zero.
std::vector<std::string> storedLines() {
  return {
      cp932("CMD_MESSAGEGROUP`-1`0`69206016,2,-1,0`0`2\f一\\n二\f表n\\n三`甲\\n乙\n") + '\0',
      cp932("CMD_SELECTBRANCH`5`0`70254592,2,-1,0`0`1,5,問\f1\n0\nはい\nS2`QID\\n問\n") + '\0',
      cp932("CMD_MESSAGE`1`0`70254592,2,-1,0`0`表n～表\\n,～`～表n\n") + '\0',
      std::string("CMD_FROM_A_NEWER_EDITOR`1`2`67108864,2,-1,0`0`p`e\n") + '\0',
      std::string("CMD_WAIT`0`0`67108864,2,-1,0`0``\n") + '\0' + "garbage after the zero" + '\0',
      std::string("@CMD_WAIT`0`0`67108864,2,-1,0`0`x`y\n") + '\0',
      std::string("/ a comment\n") + '\0',
      std::string("CMD_WAIT`0`0`67108864,2,-1,0`0`without its zero`e\n"),
  };
}

// A record read on first use from its kept line is exactly the record read from the line at
// once: for every kind of line, over several blocks of kept lines, and for a line too long to
// be packed into a block.
TEST(CommandSlot, ReadsOnFirstUseAsAtOnce) {
  const std::vector<std::string> kinds = storedLines();
  const size_t count = 90000;  // more than one block of lines
  std::vector<std::string> lines;
  for (size_t i = 0; i < count; ++i) lines.push_back(kinds[i % kinds.size()]);
  lines[count / 2] = "CMD_MESSAGE`3`0`70254592,2,-1,0`0`" + std::string(600000, 'x') + "`e\n";
  StoredCommandLines store;
  std::vector<CommandSlot> slots(count);
  for (size_t i = 0; i < count; ++i) slots[i].keepStoredLine(store.keep(lines[i]));
  for (size_t i = 0; i < count; ++i) {
    ASSERT_TRUE(slots[i].waitsForReading()) << i;
    UxKorvanEditData own;
    size_t end = 0;
    own.readLine(std::string_view(lines[i].c_str()), &end);
    const UxKorvanEditData& read = *slots[i];
    ASSERT_FALSE(slots[i].waitsForReading()) << i;
    ASSERT_EQ(read.code, own.code) << i;
    ASSERT_EQ(read.params, own.params) << i;
    ASSERT_EQ(read.explain, own.explain) << i;
    ASSERT_EQ(read.unknownName, own.unknownName) << i;
    ASSERT_EQ(written(read), written(own)) << i;
  }
}

// A slot waiting for its line counts as holding a record; a record put in or a reset replaces
// the line, which is then never read.
TEST(CommandSlot, AWaitingLineIsARecordUntilReplaced) {
  StoredCommandLines store;
  const char* line = store.keep(std::string("CMD_SETREG`0`0`67108864,2,-1,0`0`1,2`\n") + '\0');
  CommandSlot slot;
  EXPECT_FALSE(slot);
  EXPECT_TRUE(slot == nullptr);
  slot.keepStoredLine(line);
  EXPECT_TRUE(slot);
  EXPECT_TRUE(slot != nullptr);
  EXPECT_EQ(slot->code, CMD_SETREG);
  EXPECT_EQ(slot->params, FCString("1,2"));

  slot.keepStoredLine(line);
  auto replacement = std::make_unique<UxKorvanEditData>();
  replacement->code = CMD_MESSAGEGROUP;
  slot = std::move(replacement);
  EXPECT_FALSE(slot.waitsForReading());
  EXPECT_EQ(slot->code, CMD_MESSAGEGROUP);

  slot.keepStoredLine(line);
  slot.reset();
  EXPECT_FALSE(slot);
  EXPECT_EQ(slot.get(), nullptr);
}

// An opened project keeps its command lines unread; written again, read or not, it comes back
// byte for byte, and a record changed after opening is written as changed. Cut short anywhere
// in its records, it is refused.
TEST(CommandSlot, AnOpenedProjectReadsBackByteForByte) {
  LoomerProject settings;
  UxNodeManager nodes;
  UxChartNode* root = nodes.createRootChart();
  const FCString groupParams(cp932("1,花子@3.-1\n表の通りに進もう。\nおはよう。"));
  for (int scene = 0; scene < 8; ++scene) {
    UxChartNode* chart = root->createChild(16, 100 + 80 * scene, NODE_SCENE);
    UxChartNode* previous = chart->createStartChild();
    for (int i = 0; i < 200; ++i) {
      UxChartNode* command =
          i % 3 == 0 ? chart->createCommandChild(16, 100 + 64 * i, CMD_MESSAGEGROUP, groupParams,
                                                 -1, FCString(cp932("花子:甲\n乙")))
                     : chart->createCommandChild(16, 100 + 64 * i, CMD_SETREG, FCString("1,2"));
      ASSERT_NE(command, nullptr);
      previous->connect(command);
      previous = command;
    }
  }
  const std::string bytes = projectBytes(settings, nodes);
  std::optional<ProjectContent> read = readProjectBytes(bytes);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->nodes->size(), nodes.size());
  size_t waiting = 0;
  read->nodes->forEachNode(
      [&](const UxChartNode& node) { waiting += node.command.waitsForReading(); });
  EXPECT_EQ(waiting, 8u * 200u);  // every command (a start node has no record)
  EXPECT_EQ(projectBytes(*read->settings, *read->nodes), bytes);

  std::optional<ProjectContent> edited = readProjectBytes(bytes);
  ASSERT_TRUE(edited);
  UxChartNode* command = nullptr;
  edited->nodes->forEachNode([&](UxChartNode& node) {
    if (command == nullptr && node.commandCode() == CMD_SETREG) command = &node;
  });
  ASSERT_NE(command, nullptr);
  command->command->params = FCString("7,8");
  std::optional<ProjectContent> again =
      readProjectBytes(projectBytes(*edited->settings, *edited->nodes));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->nodes->findNode(command->nodeId)->command->params, FCString("7,8"));

  for (size_t cut : {bytes.size() / 3, bytes.size() / 2, bytes.size() - 1})
    EXPECT_THROW(readProjectBytes(std::string_view(bytes).substr(0, cut)), ProjectFormatException)
        << cut;
}

}  // namespace

}  // namespace yumetsu
