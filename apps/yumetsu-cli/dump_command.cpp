// yumetsu-cli dump: the project settings of a project file, then its node tree in the project
// dump's form (the node manager block and every record as stored), in UTF-8.

#include <cstdio>
#include <string>
#include <string_view>

#include "apps/yumetsu-cli/cli_prompter.h"
#include "apps/yumetsu-cli/cli_text.h"
#include "apps/yumetsu-cli/commands.h"
#include "core/diagnostic.h"
#include "scenario/loomer_project.h"
#include "scenario/project_file.h"
#include "scenario/project_format_error.h"
#include "scenario/project_reader.h"

namespace yumetsu {

namespace {

const char kUsage[] = "yumetsu-cli dump PROJECT.rpj";

// The settings, one "name: value" line each, texts in UTF-8.
std::string settingsText(const LoomerProject& p, int32_t version) {
  std::string out = "project settings (version " + std::to_string(version) + ")\n";
  auto text = [&](const char* name, const FCString& value) {
    out += std::string("  ") + name + ": " + displayUtf8(value.view()) + "\n";
  };
  auto number = [&](const char* name, int64_t value) {
    out += std::string("  ") + name + ": " + std::to_string(value) + "\n";
  };
  text("name", p.name);
  text("folder", p.folder);
  text("file name", p.fileName);
  text("theme", p.theme);
  text("caption", p.caption);
  text("external character file", p.externalCharacterFile);
  text("reserved text A", p.reservedTextA);
  text("reserved text B", p.reservedTextB);
  number("view width", p.viewWidth);
  number("view height", p.viewHeight);
  number("reserved value A", p.reservedValueA);
  number("user characters", p.userCharacterCount);
  number("reserved value B", p.reservedValueB);
  number("reserved value C", p.reservedValueC);
  number("registers", p.registers);
  number("string registers", p.stringRegisters);
  number("system registers", p.systemRegisters);
  number("user saves", p.userSaves);
  number("auto saves", p.autoSaves);
  number("quick saves", p.quickSaves);
  number("local system registers", p.localSystemRegisters);
  number("message history", p.messageHistory);
  number("messages", p.messages);
  number("CG pictures", p.cgPictures);
  number("music", p.music);
  number("scenes", p.scenes);
  text("picture extension", p.pictureExtension);
  char bits[16];
  std::snprintf(bits, sizeof bits, "0x%08x", p.optionBits);
  out += std::string("  option bits: ") + bits + "\n";
  number("edge width", p.edgeWidth);
  number("range-select delay", p.rangeSelectDelay);
  number("tip display time", p.tipDisplayTime);
  number("history slots", p.historySlots);
  number("auto-description threshold", p.autoDescriptionThreshold);
  out += "  reserved values E-H:";
  for (size_t i = 0; i < p.reservedValuesEH.size(); ++i)
    out += (i == 0 ? " " : ", ") + std::to_string(p.reservedValuesEH[i]);
  out += "\n";
  // The table as runs of equal values: "value x count".
  out += "  per-entry table:";
  for (size_t i = 0; i < p.entryTable.size();) {
    size_t end = i;
    while (end < p.entryTable.size() && p.entryTable[end] == p.entryTable[i]) ++end;
    out +=
        (i == 0 ? " " : ", ") + std::to_string(p.entryTable[i]) + " x " + std::to_string(end - i);
    i = end;
  }
  out += "\n";
  return out;
}

int runDump(int argc, char** argv) {
  if (argc != 1 || (argv[0][0] == '-' && argv[0][1] != '\0')) {
    std::fprintf(stderr, "usage: %s\n", kUsage);
    return 2;
  }
  CliPrompter prompter("yumetsu-cli dump");
  const std::optional<FCString> path = argumentText(argv[0]);
  if (!path) {
    std::fprintf(stderr, "yumetsu-cli dump: %s: the name cannot be held in CP932\n", argv[0]);
    return 1;
  }
  LoomerProject settings;
  FCString dump;
  // The text goes out as it is made, a chunk of records at a time, after the settings: a
  // project of millions of nodes never has its whole dump in memory.
  bool headerWritten = false;
  auto write = [](const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); };
  auto flush = [&](FCString& chunk, int32_t version) {
    if (!headerWritten) write(settingsText(settings, version));
    headerWritten = true;
    write(displayUtf8(chunk.view()));
  };
  try {
    const std::optional<int32_t> version = dumpProjectFile(*path, prompter, settings, dump, flush);
    if (!version) {
      prompter.report(dump);
      return 1;
    }
    if (!headerWritten) write(settingsText(settings, *version));
    write(displayUtf8(dump.view()) + "\n");
    return 0;
  } catch (const ProjectFormatException& refused) {
    // What was read before the fault is still worth a look.
    if (!dump.empty()) write(displayUtf8(dump.view()) + "\n");
    prompter.report(refused.message());
    return 1;
  } catch (const Diagnostic& failed) {
    // The file layer's box has been printed already.
    if (prompter.shown() == 0) prompter.report(failed.message());
    return 1;
  }
}

CliCommandRegistrar registrar{
    {"dump", "print a project file's settings and node tree",
     "yumetsu-cli dump PROJECT.rpj\n"
     "  Prints the project settings and then the node manager block with every node record as\n"
     "  stored, in UTF-8. Exit status 1 when the file cannot be opened or is not a project.",
     runDump}};

}  // namespace

}  // namespace yumetsu
