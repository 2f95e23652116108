/*
 * Turns the release lists into one newline-separated path list. readReleaseLists builds each
 * list's path in the settings folder, reads it and hands its text to readReleaseList, then sums
 * the counts and gathers the refusals. readReleaseList appends to the caller's list without
 * clearing it, so both lists and any text already there accumulate in one buffer.
 */
#include "registry/release_lists.h"

#include "core/stored_path.h"
#include "registry/definition_lines.h"
#include "registry/placeholder_text.h"
#include "registry/ux_resource_registry.h"
#include "registry_texts.h"

namespace yumetsu {

namespace {

// The lists are read in this order, so entries from common.files.txt come before those from
// theme.files.txt.
constexpr const char* kListNames[] = {"common.files.txt", "theme.files.txt"};

// An entry that is rooted, or that has ".." as any component (as in ..\..\secret), counts as
// leaving the game folder.
bool leavesGameFolder(std::string_view entry) {
  if (isRootedStoredPath(entry)) return true;
  for (std::string_view component : storedPathComponents(entry))
    if (component == "..") return true;
  return false;
}

}  // namespace

ReleaseListRead readReleaseList(std::string_view text, const FCString& projectFolder,
                                FCString& list) {
  ReleaseListRead read;
  for (const DefinitionLine& line : definitionLines(text, LeadingBlanks::HalfWidth, true)) {
    const std::string_view entry = line.text;
    // ":" is below 0x40, never a trail byte, so a byte search finds only a real ":".
    const bool passedOn = entry.front() == '@' || entry.find(':') != std::string_view::npos;
    // A refused line goes only into issues, tagged with its line number in its file; entries
    // counts only the lines that were taken.
    if (!passedOn && leavesGameFolder(entry)) {
      read.issues.push_back({line.number, fillPlaceholders(registry_texts::kReleaseEntryLeaves,
                                                           {entry, decimal(line.number)})});
      continue;
    }
    // With folder F, "doc\manual.txt" becomes F + "game\doc\manual.txt", so projectFolder must end
    // in "\".
    if (!passedOn) list.append(projectFolder).append("game\\");
    list.append(entry).append('\n');
    ++read.entries;
  }
  return read;
}

ReleaseListRead readReleaseLists(const FCString& projectFolder, FCString& list) {
  ReleaseListRead total;
  for (const char* name : kListNames) {
    FCString path = projectFolder;
    path.append(UxResourceRegistry::kSettingsFolder).append(name);
    const std::optional<std::string> bytes = readDefinitionFile(path);
    if (!bytes) continue;
    ReleaseListRead read = readReleaseList(*bytes, projectFolder, list);
    total.entries += read.entries;
    // Issue line numbers stay those of their own file and are not offset across the two lists.
    total.issues.insert(total.issues.end(), read.issues.begin(), read.issues.end());
  }
  return total;
}

}  // namespace yumetsu
