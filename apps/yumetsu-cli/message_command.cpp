// yumetsu-cli message: one composed message of the catalog in UTF-8.

#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "apps/yumetsu-cli/commands.h"
#include "core/encoding.h"
#include "core/message_catalog.h"

namespace yumetsu {

namespace {

// Prints one numbered message from the editor's message catalog as a UTF-8 title line and text
// line. runMessage parses GROUP and NUMBER as whole integers and converts an optional INSERT to
// CP932 for composeMessage. A missing group or entry gives exit status 1 with the valid range
// named.
const char kUsage[] = "yumetsu-cli message GROUP NUMBER [INSERT]";

int usageError(const char* why) {
  std::fprintf(stderr, "yumetsu-cli message: %s\nusage: %s\n", why, kUsage);
  return 2;
}

// A whole decimal integer; nothing for anything else.
std::optional<int> parseInt(const char* text) {
  int value = 0;
  const char* end = text + std::strlen(text);
  auto [ptr, ec] = std::from_chars(text, end, value);
  // from_chars accepts a leading minus but no plus or spaces: "-3" parses, but "+3", " 3", "3x"
  // and a value beyond int do not.
  if (ec != std::errc() || ptr != end || ptr == text) return std::nullopt;
  return value;
}

// UTF-8 of a CP932 text on one line: each line break as the two characters "\n".
std::string oneLine(const FCString& cp932) {
  std::string utf8 = cp932ToUtf8(cp932.view()).text;
  std::string out;
  for (char c : utf8) {
    // Only '\n' is rewritten, so a '\r' before it stays in the output.
    if (c == '\n')
      out += "\\n";
    else
      out += c;
  }
  return out;
}

int runMessage(int argc, char** argv) {
  if (argc < 2 || argc > 3) return usageError("expected GROUP NUMBER [INSERT]");
  std::optional<int> group = parseInt(argv[0]), number = parseInt(argv[1]);
  if (!group || !number) return usageError("GROUP and NUMBER must be whole numbers");
  std::optional<std::string> insert;
  if (argc == 3) {
    TextConversion converted = utf8ToCp932(argv[2]);
    if (!converted) {
      // The offset printed is the failing position as utf8ToCp932 reports it.
      std::fprintf(stderr, "yumetsu-cli message: INSERT cannot be written in CP932 (byte %zu)\n",
                   converted.errorOffset);
      return 1;
    }
    insert = converted.text;
  }
  ComposedMessage m = composeMessage(*group, *number, insert);
  switch (m.kind) {
    case MessageKind::NoGroup:
      std::fprintf(stderr, "yumetsu-cli message: there is no message group %d (groups 0-%d)\n",
                   *group, kMessageGroupCount - 1);
      return 1;
    case MessageKind::NoEntry:
      std::fprintf(stderr, "yumetsu-cli message: group %d has no message %d (0-%d)\n", *group,
                   *number, messageGroupSize(*group) - 1);
      return 1;
    case MessageKind::Text: break;
  }
  std::string out = "title: " + oneLine(m.title) + "\ntext: " + oneLine(m.text) + "\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

CliCommandRegistrar registrar{
    {"message", "compose a numbered message of the editor",
     "yumetsu-cli message GROUP NUMBER [INSERT]\n"
     "  Prints the title and the text of the message, every \"%1\" replaced by INSERT when it\n"
     "  is given; a line break in the text is printed as the two characters \\n.",
     runMessage}};

}  // namespace

}  // namespace yumetsu
