/*
 * Implements KeyStore over two INI files, fileOf picking one per root. Each call loads that file
 * afresh into an IniProfile, so no state is cached between calls. Reads report nothing when the
 * file name cannot be converted or the file does not load; a write changes one value, creates the
 * file's folder if needed and saves.
 */
#include "platform/file_key_store.h"

#include <optional>

#include "core/app_folders.h"
#include "core/fc_path_name.h"
#include "core/file_tests.h"
#include "core/ini_profile.h"
#include "core/native_path.h"

namespace yumetsu {

namespace {

// An empty value name and "@" address the same stored line.
std::string_view storedValueName(std::string_view valueName) {
  return valueName.empty() ? std::string_view("@") : valueName;
}

}  // namespace

FileKeyStore::FileKeyStore()
    : FileKeyStore(app_folders::userKeyStoreFile(), app_folders::machineKeyStoreFile()) {}

FileKeyStore::FileKeyStore(std::string userFile, std::string machineFile)
    : userFile_(std::move(userFile)), machineFile_(std::move(machineFile)) {}

// An unconvertible name yields an empty FCString, which every caller treats as no store.
FCString FileKeyStore::fileOf(KeyRoot root) const {
  std::optional<FCString> path =
      fromNativePath(root == KeyRoot::CurrentUser ? userFile_ : machineFile_);
  return path ? *path : FCString();
}

bool FileKeyStore::hasKey(KeyRoot root, std::string_view keyPath) const {
  FCString file = fileOf(root);
  IniProfile profile;
  // A missing or unloadable file reports no key rather than failing.
  return !file.empty() && profile.load(file) && profile.hasSection(keyPath);
}

std::optional<FCString> FileKeyStore::readString(KeyRoot root, std::string_view keyPath,
                                                 std::string_view valueName) const {
  FCString file = fileOf(root);
  IniProfile profile;
  if (file.empty() || !profile.load(file)) return std::nullopt;
  // The key path is the section name.
  std::optional<std::string> value = profile.value(keyPath, storedValueName(valueName));
  if (!value) return std::nullopt;
  return FCString(std::string_view(*value));
}

bool FileKeyStore::writeString(KeyRoot root, std::string_view keyPath, std::string_view valueName,
                               std::string_view value) {
  FCString file = fileOf(root);
  // Without a usable file name nothing is written and false is returned.
  if (file.empty()) return false;
  IniProfile profile;
  // A store that exists but cannot be read is never replaced by one holding only this value.
  if (!profile.load(file) && file_tests::exists(file)) return false;
  if (!profile.setValue(keyPath, storedValueName(valueName), value)) return false;
  // Folders are made only after the value is accepted, so a refused value creates nothing on disk.
  FCString folder = FCPathName(file).folderPart();
  if (!folder.empty() && !file_tests::createFolders(folder)) return false;
  return profile.save(file);
}

}  // namespace yumetsu
