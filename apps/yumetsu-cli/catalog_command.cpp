// yumetsu-cli catalog: the command catalog, one line per command in UTF-8.

#include <cstdio>
#include <string>

#include "apps/yumetsu-cli/commands.h"
#include "core/encoding.h"
#include "scenario/command_catalog.h"

namespace yumetsu {

namespace {

// The command takes nothing after its name; any argument gives usage status 2.
int runCatalog(int argc, char** argv) {
  if (argc != 0) {
    std::fprintf(stderr, "yumetsu-cli catalog: takes no arguments\nusage: yumetsu-cli catalog\n");
    return 2;
  }
  std::string out;
  // Every code from 0 to kCount - 1 becomes one line. The whole text is built before anything is
  // written, so a label that is not CP932 leaves standard output empty and gives status 1.
  for (int code = 0; code < CommandCatalog::kCount; ++code) {
    TextConversion label = cp932ToUtf8(*CommandCatalog::labelOf(code));
    if (!label) {
      std::fprintf(stderr, "yumetsu-cli catalog: the label of command %d is not CP932 text\n",
                   code);
      return 1;
    }
    // Each line holds the code, the name, the band and the label in UTF-8, separated by tabs.
    out += std::to_string(code) + "\t" + std::string(*CommandCatalog::nameOf(code)) + "\t" +
           std::to_string(CommandCatalog::bandOf(code)) + "\t" + label.text + "\n";
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

// This static object registers the command, with its name, summary, usage text and run function,
// in the CLI's command list.
CliCommandRegistrar registrar{
    {"catalog", "list the command catalog",
     "yumetsu-cli catalog\n"
     "  One line per command: code, tab, name, tab, band (-1: none), tab, label.",
     runCatalog}};

}  // namespace

}  // namespace yumetsu
