// yumetsu-cli rld: a readable listing of an RLD scenario file: its header, then one line per
// record with its command name, integers and strings, in UTF-8.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "apps/yumetsu-cli/cli_text.h"
#include "apps/yumetsu-cli/commands.h"
#include "scenario/command_catalog.h"
#include "scenario/rld_reader.h"

namespace yumetsu {

namespace {

const char kCommand[] = "yumetsu-cli rld";
const char kUsage[] = "yumetsu-cli rld FILE.rld";
// Files larger than this are not listed (no scenario file comes near it).
constexpr std::streamoff kMaxFileBytes = std::streamoff{1} << 30;

// A record string quoted: line feeds, carriage returns, tabs and form feeds as \n, \r, \t, \f,
// a double quote as \", other control bytes as \xHH; the text in UTF-8.
std::string quoted(const std::string& cp932) {
  std::string out = "\"";
  for (char c : displayUtf8(cp932)) {
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\f': out += "\\f"; break;
      case '"': out += "\\\""; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

std::string listing(const RldFile& file) {
  char magic[16];
  std::snprintf(magic, sizeof magic, "0x%08X", file.magic);
  std::string out = std::string("magic: ") + magic + "\n";
  out += "version: " + std::to_string(file.version) + "\n";
  out += "records: " + std::to_string(file.recordCount) + "\n";
  out += "libraries: " + std::to_string(file.libraryCount) + " [" + file.libraryList + "]\n";
  for (size_t i = 0; i < file.records.size(); ++i) {
    const RldRecord& record = file.records[i];
    out += std::to_string(i) + "\t" + std::to_string(record.code) + "\t" +
           std::string(CommandCatalog::nameOf(record.code).value_or("?")) + "\t" +
           std::to_string(record.variant) + "\t";
    for (size_t n = 0; n < record.integers.size(); ++n)
      out += (n == 0 ? "" : " ") + std::to_string(record.integers[n]);
    out += "\t";
    for (size_t s = 0; s < record.strings.size(); ++s)
      out += (s == 0 ? "" : " ") + quoted(record.strings[s]);
    out += "\n";
  }
  return out;
}

int runRld(int argc, char** argv) {
  if (argc != 1 || (argv[0][0] == '-' && argv[0][1] != '\0')) {
    std::fprintf(stderr, "usage: %s\n", kUsage);
    return 2;
  }
  std::ifstream in(argv[0], std::ios::binary | std::ios::ate);
  if (!in) {
    std::fprintf(stderr, "%s: %s: cannot open\n", kCommand, argv[0]);
    return 1;
  }
  if (in.tellg() > kMaxFileBytes) {
    std::fprintf(stderr, "%s: %s: the file is too large for a scenario file\n", kCommand, argv[0]);
    return 1;
  }
  in.seekg(0);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const RldReadResult read = readRldBytes(bytes);
  if (!read.file) {
    std::fprintf(stderr, "%s: %s: %s (offset %zu)\n", kCommand, argv[0], read.error.c_str(),
                 read.errorOffset);
    return 1;
  }
  const std::string out = listing(*read.file);
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

CliCommandRegistrar registrar{
    {"rld", "list the records of an RLD scenario file",
     "yumetsu-cli rld FILE.rld\n"
     "  Prints the header (magic, version, record count, shared library list), then one line per\n"
     "  record, tab-separated: index, code, command name, variant, the integers (space-separated)\n"
     "  and the strings (quoted; line feeds, tabs and form feeds shown as \\n, \\t, \\f), in UTF-8.\n"
     "  A file that does not hold what its header says is refused with the reason.",
     runRld}};

}  // namespace

}  // namespace yumetsu
