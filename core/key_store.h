#pragma once
// KeyStore: the port through which the system reads and writes registry-style keys and their
// string values. A key path is CP932 text with "\" between its parts ("Software\Maker\Game");
// key paths and value names compare ignoring ASCII case.

#include <optional>
#include <string_view>

#include "core/fc_string.h"

namespace yumetsu {

// The two roots the system uses: the current user's keys and the machine's keys.
enum class KeyRoot { CurrentUser, LocalMachine };

class KeyStore {
public:
  virtual ~KeyStore() = default;
  // True when the key exists (it can be opened).
  virtual bool hasKey(KeyRoot root, std::string_view keyPath) const = 0;
  // The string value; nullopt when the key or the value is missing.
  virtual std::optional<FCString> readString(KeyRoot root, std::string_view keyPath,
                                             std::string_view valueName) const = 0;
  // Creates the key when missing and sets the value; false when it cannot be stored.
  virtual bool writeString(KeyRoot root, std::string_view keyPath, std::string_view valueName,
                           std::string_view value) = 0;
};

}  // namespace yumetsu
