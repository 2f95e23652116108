// make_project: writes a generated project file of the given size (see project_generator.h).
//
//   make_project --scenes N --commands M [--seed S] OUT.rpj
//
// The project is named after OUT and lies in OUT's folder. The same arguments give the same
// bytes.

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "bench/project_generator.h"
#include "core/diagnostic.h"
#include "core/encoding.h"
#include "core/native_path.h"
#include "core/prompter.h"
#include "scenario/project_file.h"

using namespace yumetsu;

namespace {

const char kUsage[] = "usage: make_project --scenes N --commands M [--seed S] OUT.rpj\n";

// Prints the reason and the usage text to stderr and returns 2, which main returns as is, so a bad
// command line exits with 2 while a failure to resolve the folder, convert the name or write the
// file exits with 1.
int usage(const char* why) {
  std::fprintf(stderr, "make_project: %s\n%s", why, kUsage);
  return 2;
}

// Accepts only a whole decimal string: nothing before the number, nothing after it, no overflow
// (strtoull sets errno), no value above limit; out is left untouched when false is returned.
bool readNumber(const char* text, uint64_t limit, uint64_t& out) {
  char* end = nullptr;
  errno = 0;
  const unsigned long long value = std::strtoull(text, &end, 10);
  // The '-' test is needed because strtoull accepts a minus sign and wraps the value, so "-1"
  // would otherwise read as the largest 64-bit number.
  if (errno != 0 || end == text || *end != '\0' || text[0] == '-' || value > limit) return false;
  out = value;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  GeneratorSize size;
  bool haveScenes = false, haveCommands = false;
  const char* out = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    uint64_t value = 0;
    if (arg == "--scenes" || arg == "--commands" || arg == "--seed") {
      if (i + 1 >= argc) return usage("a number must follow each option");
      // The 10,000,000 cap keeps scenes and commands inside int32_t for the casts below; the seed
      // may be any 64-bit value.
      const uint64_t limit = arg == "--seed" ? UINT64_MAX : 10'000'000;
      if (!readNumber(argv[++i], limit, value)) return usage("not a number in range");
      if (arg == "--scenes") {
        size.scenes = static_cast<int32_t>(value);
        haveScenes = true;
      } else if (arg == "--commands") {
        size.commands = static_cast<int32_t>(value);
        haveCommands = true;
      } else {
        size.seed = value;
      }
    } else if (!arg.empty() && arg[0] == '-') {
      return usage("unknown option");
    } else if (out != nullptr) {
      return usage("only one OUT file may be given");
    } else {
      out = argv[i];
    }
  }
  if (!haveScenes || !haveCommands || out == nullptr)
    return usage("--scenes, --commands and OUT are needed");

  // The project's folder is where OUT really lies; its name is OUT's name without ".rpj".
  std::string path = out;
  // For example, "out/big.rpj" gives the folder "out/" and the name "big", and "big.rpj" gives "."
  // and "big"; a name of just ".rpj" keeps its suffix, because the name must be longer than four
  // characters for it to be cut.
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".rpj") == 0)
    name.resize(name.size() - 4);
  char resolved[PATH_MAX];
  // realpath makes the stored folder absolute, and it fails when the folder does not exist.
  if (::realpath(folder.c_str(), resolved) == nullptr) {
    std::fprintf(stderr, "make_project: %s: %s\n", folder.c_str(), std::strerror(errno));
    return 1;
  }
  const std::optional<FCString> storedFolder = fromNativeFolder(std::string(resolved) + "/");
  const TextConversion storedName = utf8ToCp932(name);
  // The file is written at OUT exactly as given, which may be relative, not at the resolved
  // folder.
  const TextConversion storedPath = utf8ToCp932(path);
  if (!storedFolder || !storedName || !storedPath) {
    std::fprintf(stderr, "make_project: %s: the name cannot be held in CP932\n", out);
    return 1;
  }
  LoomerProject settings;
  UxNodeManager nodes;
  generateProject(size, *storedFolder, FCString(std::string_view(storedName.text)), settings,
                  nodes);
  try {
    // A failed write is reported as a thrown Diagnostic, whose CP932 message is turned back into
    // UTF-8 for the terminal.
    writeProjectFile(FCString(std::string_view(storedPath.text)), settings, nodes,
                     defaultPrompter());
  } catch (const Diagnostic& failed) {
    std::fprintf(stderr, "make_project: %s: %s\n", out,
                 cp932ToUtf8(failed.message().view()).text.c_str());
    return 1;
  }
  std::printf("%s: %zu nodes\n", out, nodes.size());
  return 0;
}
