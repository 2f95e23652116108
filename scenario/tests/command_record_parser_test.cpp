#include "scenario/command_record_parser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/encoding.h"
#include "scenario/command_codes.h"
#include "scenario/command_record.h"
#include "scenario/command_record_arena.h"
#include "scenario/project_file.h"
#include "scenario/project_format_error.h"
#include "scenario/ux_chart_node.h"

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

// Records read on the parser's thread are exactly those read in place, in batches (many
// lines, more than the batches waiting at once hold), with a line longer than a batch too.
TEST(CommandRecordParser, ReadsAsInPlace) {
  const std::vector<std::string> kinds = storedLines();
  const size_t count = 40000;  // several megabytes of lines
  std::vector<std::string> lines;
  for (size_t i = 0; i < count; ++i) lines.push_back(kinds[i % kinds.size()]);
  lines[count / 2] = "CMD_MESSAGE`3`0`70254592,2,-1,0`0`" + std::string(300000, 'x') + "`e\n";
  CommandRecordArena arena;
  std::vector<std::unique_ptr<UxKorvanEditData>> records;
  {
    CommandRecordParser parser(arena);
    for (size_t i = 0; i < count; ++i) {
      records.push_back(arena.make());
      parser.add(*records.back(), lines[i]);
    }
    parser.finish();
  }
  for (size_t i = 0; i < count; ++i) {
    const std::string& line = lines[i];
    UxKorvanEditData own;
    size_t end = 0;
    own.readLine(std::string_view(line.c_str()), &end);
    const UxKorvanEditData& read = *records[i];
    ASSERT_EQ(read.code, own.code) << i;
    ASSERT_EQ(read.params, own.params) << i;
    ASSERT_EQ(read.explain, own.explain) << i;
    ASSERT_EQ(read.unknownName, own.unknownName) << i;
    ASSERT_EQ(written(read), written(own)) << i;
  }
}

// A read that fails stops the parser at once: the records handed over may be left unread,
// and nothing is touched after the parser is gone.
TEST(CommandRecordParser, AnAbandonedParserStopsCleanly) {
  const std::vector<std::string> lines = storedLines();
  for (size_t handed : {size_t{0}, size_t{1}, size_t{30000}}) {
    CommandRecordArena arena;
    std::vector<std::unique_ptr<UxKorvanEditData>> records;
    {
      CommandRecordParser parser(arena);
      for (size_t i = 0; i < handed; ++i) {
        records.push_back(arena.make());
        parser.add(*records.back(), lines[i % lines.size()]);
      }
    }  // no finish()
    records.clear();
  }
}

// A project large enough to read its command lines on the second thread: written, read and
// written again byte for byte; cut short anywhere in its records, it is refused.
TEST(CommandRecordParser, ALargeProjectReadsBackByteForByte) {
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
  ASSERT_GT(nodes.size(), 3000u);
  const std::string bytes = projectBytes(settings, nodes);
  std::optional<ProjectContent> read = readProjectBytes(bytes);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->nodes->size(), nodes.size());
  EXPECT_EQ(projectBytes(*read->settings, *read->nodes), bytes);
  for (size_t cut : {bytes.size() / 3, bytes.size() / 2, bytes.size() - 1})
    EXPECT_THROW(readProjectBytes(std::string_view(bytes).substr(0, cut)), ProjectFormatException)
        << cut;
}

}  // namespace
