#pragma once
// FileKeyStore: the KeyStore kept in two INI files, one per root. Each key is a section named
// by its key path and each value a "name=value" line ("@" names the key's default value).
// The files are those of app_folders (userKeyStoreFile, machineKeyStoreFile) unless given;
// every write rereads the file and saves it through a temporary file and a rename.

#include <string>

#include "core/key_store.h"

namespace yumetsu {

class FileKeyStore final : public KeyStore {
public:
  FileKeyStore();                                               // the files of app_folders
  FileKeyStore(std::string userFile, std::string machineFile);  // native paths

  bool hasKey(KeyRoot root, std::string_view keyPath) const override;
  std::optional<FCString> readString(KeyRoot root, std::string_view keyPath,
                                     std::string_view valueName) const override;
  bool writeString(KeyRoot root, std::string_view keyPath, std::string_view valueName,
                   std::string_view value) override;

private:
  // The file of root in the framework's form; empty when its name cannot be held in CP932.
  FCString fileOf(KeyRoot root) const;

  std::string userFile_;
  std::string machineFile_;
};

}  // namespace yumetsu
