// How the expansion of a message group cuts the stored text: the messages are those
// groupMessageTexts lists, and "@" is found only as a character of its own.

#include <gtest/gtest.h>

#include <string_view>

#include "core/debug_channel.h"
#include "scenario/command_codes.h"
#include "scenario/message_group_expansion.h"
#include "scenario/tests/message_group_fixture.h"

namespace yumetsu {

namespace {

TEST(MessageGroupExpansionCuts, MessagesAreTheListedOnes) {
  CharacterFixture f;
  setDebugSink([](std::string_view) {});  // empty names are not registered
  const char* const groups[] = {
      "3,太郎@4.1\na\f太郎@4.2\nb",  // fewer parts than counted
      "1,太郎@4.1\na\f太郎@4.2\nb",  // more parts than counted
      "2,",
      "1",
      "2,太郎@4.1\na\f\f",
      "0x2,太郎@4.1\na\f太郎@4.2\nb",
      "0,太郎@4.1\na",
      "-3,a",
  };
  for (const char* utf8 : groups) {
    SCOPED_TRACE(utf8);
    UxKorvanEditData group;
    group.fill(CMD_MESSAGEGROUP, -1, sjisText(utf8), FCString(), 0, 0);
    FCXList<UxKorvanEditData> out;
    expandMessageGroup(group, nullptr, f.context(), out);
    const auto listed = groupMessageTexts(group.params.view());
    ASSERT_EQ(static_cast<size_t>(out.count()), listed.size());
    size_t index = 0;
    for (const UxKorvanEditData* item : out) {
      // The body ends the parameter text; a message without a line feed has an empty one.
      const std::string_view text = listed[index++];
      const size_t lineEnd = text.find('\n');
      const std::string_view body =
          lineEnd == std::string_view::npos ? "" : text.substr(lineEnd + 1);
      EXPECT_TRUE(item->params.view().ends_with(body)) << item->params;
    }
  }
  setDebugSink({});
}

TEST(MessageGroupExpansionCuts, AnAtSignInsideADoubleByteCharacterIsNoSeparator) {
  CharacterFixture f;
  // "ァ" is 0x83 0x40: its trail byte is the byte of "@".
  UxKorvanEditData group;
  group.fill(CMD_MESSAGEGROUP, -1, sjisText("1,ァ太郎@4.7\nx"), FCString(), 0, 0);
  ASSERT_EQ(sjis("ァ")[1], '@');
  FCXList<UxKorvanEditData> out;
  expandMessageGroup(group, nullptr, f.context(), out);
  ASSERT_EQ(out.count(), 1);
  EXPECT_EQ(out.first()->id, 4);
  EXPECT_EQ(out.first()->explain, sjisText("太郎.ァ太郎"));
  EXPECT_EQ(out.first()->params, sjisText("4,7,1,1,0,0,0,1073750562,-1,-1,0,150,-1,ァ太郎,x"));
}

}  // namespace

}  // namespace yumetsu
