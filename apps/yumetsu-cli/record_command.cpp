// yumetsu-cli record: reads command record lines (CP932, LF or CRLF) and writes each record
// with its "@" children back in the text form, or explains each one in UTF-8.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "apps/yumetsu-cli/commands.h"
#include "core/encoding.h"
#include "scenario/command_catalog.h"
#include "scenario/command_record.h"

namespace yumetsu {

namespace {

const char kUsage[] = "yumetsu-cli record [--numeric] [--explain] [FILE]";

int usageError(const char* why) {
  std::fprintf(stderr, "yumetsu-cli record: %s\nusage: %s\n", why, kUsage);
  return 2;
}

// The bytes of an input, or the system's words for why it cannot be read.
struct Input {
  std::string bytes;
  std::string failure;  // empty when read
};

// The whole of path ("-" or none: standard input).
[[nodiscard]] Input readInput(const char* path) {
  Input input;
  bool useStdin = path == nullptr || std::strcmp(path, "-") == 0;
  std::FILE* file = useStdin ? stdin : std::fopen(path, "rb");
  if (!file) {
    input.failure = std::strerror(errno);
    return input;
  }
  char buffer[1 << 16];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) input.bytes.append(buffer, got);
  if (std::ferror(file)) input.failure = std::strerror(errno);
  if (!useStdin) std::fclose(file);
  return input;
}

// CRLF line ends become LF, so both kinds of file read alike. (CR and LF are never trail
// bytes of a double-byte character.)
std::string withLineFeeds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
  return out;
}

// CP932 text as readable UTF-8 on one line: control bytes as \n, \r, \t, \f or \xHH, and any
// byte that is not CP932 as \xHH.
std::string displayText(std::string_view cp932) {
  std::string escaped;
  for (unsigned char c : cp932) {
    char buf[8];
    switch (c) {
      case '\n': escaped += "\\n"; break;
      case '\r': escaped += "\\r"; break;
      case '\t': escaped += "\\t"; break;
      case '\f': escaped += "\\f"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          std::snprintf(buf, sizeof buf, "\\x%02X", c);
          escaped += buf;
        } else {
          escaped += static_cast<char>(c);
        }
    }
  }
  std::string out;
  std::string_view rest = escaped;
  while (!rest.empty()) {
    TextConversion c = cp932ToUtf8(rest);
    if (c) {
      out += c.text;
      break;
    }
    out += cp932ToUtf8(rest.substr(0, c.errorOffset)).text;
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned char>(rest[c.errorOffset]));
    out += buf;
    rest.remove_prefix(c.errorOffset + 1);
  }
  return out;
}

// One block per record, its children after it, each labelled with its place ("2.1").
void explain(std::string& out, const UxKorvanEditData& r, const std::string& place, int depth) {
  std::string indent(static_cast<size_t>(depth) * 2, ' ');
  std::optional<std::string_view> name = CommandCatalog::nameOf(r.code);
  std::string shownName = name ? std::string(*name) : displayText(r.unknownName.view());
  char flags[16];
  std::snprintf(flags, sizeof flags, "0x%08X", r.flags);
  auto line = [&](const char* key, const std::string& value) {
    out += indent + "  " + key + ": " + value + "\n";
  };
  out += indent + "record " + place + "\n";
  line("code", std::to_string(r.code));
  line("name", shownName);
  line("id", std::to_string(r.id));
  line("aux", std::to_string(r.aux));
  line("flags", flags);
  line("textVersion", std::to_string(r.textVersion));
  line("reserved1", std::to_string(r.reserved1));
  line("reserved2", std::to_string(r.reserved2));
  line("pageMode", std::to_string(r.pageMode));
  line("params", displayText(r.params.view()));
  line("explain", displayText(r.explain.view()));
  line("children", std::to_string(r.children.count()));
  out += "\n";
  int index = 0;
  for (const UxKorvanEditData* child : r.children)
    explain(out, *child, place + "." + std::to_string(++index), depth + 1);
}

int lineNumberAt(std::string_view text, size_t pos) {
  int line = 1;
  for (size_t i = 0; i < pos && i < text.size(); ++i) line += text[i] == '\n';
  return line;
}

int runRecord(int argc, char** argv) {
  bool numeric = false, explainMode = false;
  const char* path = nullptr;
  for (int i = 0; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--numeric")
      numeric = true;
    else if (arg == "--explain")
      explainMode = true;
    else if (arg.size() > 1 && arg[0] == '-')
      return usageError(("unknown option '" + std::string(arg) + "'").c_str());
    else if (path)
      return usageError("only one FILE may be given");
    else
      path = argv[i];
  }
  const Input input = readInput(path);
  if (!input.failure.empty()) {
    std::fprintf(stderr, "yumetsu-cli record: cannot read %s: %s\n", path ? path : "standard input",
                 input.failure.c_str());
    return 1;
  }
  const std::string text = withLineFeeds(input.bytes);

  std::string out;
  int status = 0;
  size_t pos = 0;
  int count = 0;
  while (pos < text.size()) {
    const size_t start = pos;
    UxKorvanEditData record;
    UxKorvanEditData::TreeRead read = record.readTree(text, pos);
    if (read == UxKorvanEditData::TreeRead::NotACommand) continue;
    if (read == UxKorvanEditData::TreeRead::TooDeep) {
      std::fprintf(stderr, "yumetsu-cli record: line %d: children nested deeper than %d levels\n",
                   lineNumberAt(text, start), UxKorvanEditData::kMaxChildDepth);
      status = 1;
      break;
    }
    if (explainMode) {
      explain(out, record, std::to_string(++count), 0);
    } else {
      FCString line;
      record.writeLine(line, numeric);
      out += line.view();
    }
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return status;
}

CliCommandRegistrar registrar{
    {"record", "read command record lines and write them back (or --explain them)",
     "yumetsu-cli record [--numeric] [--explain] [FILE]\n"
     "  Reads record lines (CP932, LF or CRLF) from FILE or standard input and writes each\n"
     "  record with its \"@\" children in the text form (CP932) to standard output.\n"
     "  --numeric  write command codes instead of names\n"
     "  --explain  print one readable block per record in UTF-8 instead",
     runRecord}};

}  // namespace

}  // namespace yumetsu
