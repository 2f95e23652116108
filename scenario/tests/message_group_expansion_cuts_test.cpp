// How the expansion of a message group cuts the stored text: the messages are the counted ones
// that are present, and "@" is found only as a character of its own.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/debug_channel.h"
#include "scenario/command_codes.h"
#include "scenario/message_group_expansion.h"
#include "scenario/tests/message_group_fixture.h"

namespace yumetsu {

namespace {

TEST(MessageGroupExpansionCuts, MessagesAreTheCountedOnesThatArePresent) {
  CharacterFixture f;
  setDebugSink([](std::string_view) {});  // empty names are not registered
  // Each message written as its character id and the last field of its parameters (the body;
  // an unregistered speaker is character 1 with its name and a space in front of the body).
  struct Case {
    const char* group;
    std::vector<std::string> messages;
  } cases[] = {
      {"2,太郎@4.1\na\f先生@6.2\nb", {"4:a", "6:b"}},
      {"3,太郎@4.1\na\f太郎@4.2\nb", {"4:a", "4:b"}},  // fewer present than counted
      {"1,太郎@4.1\na\f太郎@4.2\nb", {"4:a"}},         // more present than counted
      {"2,太郎@4.1\na\f\f", {"4:a", "1: "}},           // an empty message still counts
      {"3,太郎@4.1\na\f\f先生@6.3\nc", {"4:a", "1: ", "6:c"}},
      {"2,", {"1: "}},  // the text after the comma is one (empty) message
      {"1", {"1: "}},
      {"0x2,太郎@4.1\na\f太郎@4.2\nb", {"4:a", "4:b"}},
      {"1,太郎@4.1\nx,y\nz", {"4:x,y\nz"}},  // the body keeps its commas and lines
      {"0,太郎@4.1\na", {}},
      {"-3,a", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    UxKorvanEditData group;
    group.fill(CMD_MESSAGEGROUP, -1, sjisText(c.group), FCString(), 0, 0);
    FCXList<UxKorvanEditData> out;
    expandMessageGroup(group, nullptr, f.context(), out);
    std::vector<std::string> messages;
    for (const UxKorvanEditData* item : out) {
      // The body follows the fourteenth comma.
      std::string_view params = item->params.view();
      for (int comma = 0; comma < 14; ++comma) params.remove_prefix(params.find(',') + 1);
      messages.push_back(std::to_string(item->id) + ":" + std::string(params));
    }
    EXPECT_EQ(messages, c.messages);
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
