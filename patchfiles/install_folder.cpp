/*
 * Resolves an install folder from an InstallRule by its type: a folder written in the rule, a
 * string value read through KeyStore, a start folder or browsed folder tested for a check file, or
 * else the patch folder. Every route that yields a name ends in found(), which adds a separator
 * and reports NotFound unless the folder exists.
 */
#include "patchfiles/install_folder.h"

#include <optional>

#include "core/app_folders.h"
#include "core/confined_path.h"
#include "core/file_tests.h"
#include "core/native_path.h"
#include "patchfiles/framework_names.h"
#include "patchfiles/update_paths.h"
#include "patchfiles_texts.h"

namespace patchfiles {
namespace {

InstallFolder found(const FCString& folder) {
  FCString withSeparator = asFolder(folder.view());
  if (!isExistingFolder(withSeparator)) return {InstallSearch::NotFound, FCString()};
  return {InstallSearch::Found, withSeparator};
}

std::string_view field(const InstallRule& rule, size_t i) {
  // Missing fields read as empty, so a short rule behaves like one whose trailing fields are
  // empty.
  return i < rule.fields.size() ? std::string_view(rule.fields[i]) : std::string_view();
}

// True when folder + checkFile exists inside folder.
bool holds(const FCString& folder, std::string_view checkFile) {
  ConfinedPath path = joinConfined(folder, FCString(checkFile));
  // A join that joinConfined rejects counts as not holding the file.
  return path && file_tests::exists(path.path);
}

InstallFolder fromKeys(const InstallRule& rule, const KeyStore& keys) {
  // Type 2 reads the current user's keys; type 3, the only other type routed here, reads the
  // machine's.
  KeyRoot root = rule.type == 2 ? KeyRoot::CurrentUser : KeyRoot::LocalMachine;
  if (!keys.hasKey(root, field(rule, 0))) return {InstallSearch::NotFound, FCString()};
  std::optional<FCString> value = keys.readString(root, field(rule, 0), field(rule, 1));
  // A missing or empty value would name the root folder: it is no install folder.
  if (!value || value->empty()) return {InstallSearch::NotFound, FCString()};
  return found(*value);
}

InstallFolder byBrowsing(const InstallRule& rule, std::string_view title, UpdateUi& ui) {
  std::string_view checkFile = field(rule, 0);
  FCString start(field(rule, 1));
  start.replaceAll("%sys%", windowsFolderText().view());
  // When the start folder already holds the check file, no dialog appears. An empty check file
  // always goes to the dialog.
  if (!checkFile.empty() && holds(start, checkFile)) return found(start);

  FCString prompt;
  if (!title.empty()) {
    prompt.append(title);
    prompt.append(patchfiles_texts::kBrowseTitleJoin);
  }
  prompt.append(patchfiles_texts::kBrowsePrompt);
  while (true) {
    std::optional<FCString> chosen = ui.chooseFolder(prompt, start);
    if (!chosen) return {InstallSearch::NotSpecified, FCString()};
    FCString folder = asFolder(chosen->view());
    // With no check file, any chosen folder is taken, and found() still reports NotFound if it
    // does not exist.
    if (checkFile.empty() || holds(folder, checkFile)) return found(folder);
    FCString question(patchfiles_texts::kRetryBrowseBefore);
    question.append(displayPath(joinedText(folder, checkFile)));
    question.append(patchfiles_texts::kRetryBrowseAfter);
    // Declining to choose again ends the search as NotSpecified, the same result as cancelling the
    // browser.
    if (!ui.ask(FCString(patchfiles_texts::kRetryBrowseTitle), question))
      return {InstallSearch::NotSpecified, FCString()};
  }
}

}  // namespace

FCString windowsFolderText() {
  std::optional<FCString> folder = fromNativePath(app_folders::windowsFolder());
  if (!folder || *folder == "\\") return FCString();
  return *folder;
}

InstallFolder findInstallFolder(const InstallRule& rule, std::string_view title,
                                const FCString& patchFolder, const KeyStore& keys, UpdateUi& ui) {
  switch (rule.type) {
    case 1:
      // An empty folder after "1;" is NotFound without any folder being tested.
      if (rule.rest.empty()) return {InstallSearch::NotFound, FCString()};
      return found(FCString(std::string_view(rule.rest)));
    case 2:
    case 3: return fromKeys(rule, keys);
    case 4: return byBrowsing(rule, title, ui);
    default: return found(patchFolder);
  }
}

}  // namespace patchfiles
