/*
 * Reads and writes the installed version number in one of four stores chosen by store.type: an INI
 * file (1), a key value under the current-user root (2) or the machine root (3), or a settings
 * file handled by UxRnf (4). File stores resolve field 0 against the install folder through
 * joinConfined, so a refused name gives a read of 0 or a failed write. Reads never save anything,
 * and writes load the existing store first so that its other content is kept.
 */
#include "patchfiles/version_store.h"

#include <optional>
#include <string>

#include "core/confined_path.h"
#include "core/file_tests.h"
#include "core/ini_profile.h"
#include "core/integer_text.h"
#include "core/ux_rnf.h"
#include "patchfiles/framework_names.h"

namespace patchfiles {
namespace {

// Field i of the store, or empty.
std::string_view field(const VersionStoreRule& store, size_t i) {
  // An index past the end gives an empty view, so a short field list behaves like empty fields.
  return i < store.fields.size() ? std::string_view(store.fields[i]) : std::string_view();
}

// Nullopt for an empty name or one that joinConfined refuses; the file itself need not exist.
std::optional<FCString> storeFile(const VersionStoreRule& store, const FCString& installFolder) {
  std::string_view name = field(store, 0);
  if (name.empty()) return std::nullopt;
  ConfinedPath path = joinConfined(installFolder, FCString(name));
  if (!path) return std::nullopt;
  return path.path;
}

// Only type 2 maps to the current-user root; type 3, the only other caller, gets the machine root.
KeyRoot rootOf(int type) { return type == 2 ? KeyRoot::CurrentUser : KeyRoot::LocalMachine; }

}  // namespace

int32_t readInstalledVersion(const VersionStoreRule& store, const FCString& installFolder,
                             const KeyStore& keys, Prompter& prompter) {
  switch (store.type) {
    case 1: {
      std::optional<FCString> file = storeFile(store, installFolder);
      IniProfile profile;
      if (!file || !profile.load(*file)) return 0;
      // Field 1 names the section and field 2 the value within it; a missing value reads as 0.
      std::optional<std::string> value = profile.value(field(store, 1), field(store, 2));
      return value ? readInteger32(*value) : 0;
    }
    case 2:
    case 3: {
      std::optional<FCString> value =
          keys.readString(rootOf(store.type), field(store, 0), field(store, 1));
      return value ? readInteger32(value->view()) : 0;
    }
    case 4: {
      std::optional<FCString> file = storeFile(store, installFolder);
      if (!file) return 0;
      UxRnf settings;
      settings.load(*file, prompter);
      settings.keepUnsaved();  // a read leaves the file as it was
      if (settings.loadFailed()) throw CannotReadException(*file);
      int32_t version = 0;
      // If getInteger leaves version unset, the initial 0 is returned.
      settings.getInteger(version, field(store, 1));
      return version;
    }
    default: return 0;
  }
}

bool writeInstalledVersion(const VersionStoreRule& store, const FCString& installFolder,
                           KeyStore& keys, std::string_view version, Prompter& prompter) {
  switch (store.type) {
    case 1: {
      std::optional<FCString> file = storeFile(store, installFolder);
      // Both section and value name are required; an empty one refuses the write before any file
      // is touched.
      if (!file || field(store, 1).empty() || field(store, 2).empty()) return false;
      IniProfile profile;
      // A file that does not load is accepted only when it does not exist, so a new file is
      // created but an unreadable one is left alone.
      if (!profile.load(*file) && file_tests::exists(*file)) return false;
      return profile.setValue(field(store, 1), field(store, 2), version) && profile.save(*file);
    }
    case 2:
    case 3:
      // The key path is required; an empty value name is passed on as it is.
      if (field(store, 0).empty()) return false;
      return keys.writeString(rootOf(store.type), field(store, 0), field(store, 1), version);
    case 4: {
      std::optional<FCString> file = storeFile(store, installFolder);
      if (!file || field(store, 1).empty()) return false;
      UxRnf settings;
      settings.load(*file, prompter);
      settings.keepUnsaved();
      // A file that was not read refuses the save: it is never replaced by the version alone.
      return settings.setInteger(field(store, 1), readInteger32(version)) && settings.save();
    }
    // An unknown type means there is no store, which counts as a successful write.
    default: return true;
  }
}

}  // namespace patchfiles
