#pragma once
// The folders of the system on Linux, all native (UTF-8) paths without a trailing "/". Each
// can be overridden by an environment variable so that tests run in a temporary folder:
//
//   program data (read-only)  YUMETSU_DATA_DIR, else <exe dir>/../share/yumetsu when it
//                             exists, else the source tree's data/
//   config (writable)         $YUMETSU_HOME/config, else $XDG_CONFIG_HOME/yumetsu,
//                             else $HOME/.config/yumetsu
//   user data (writable)      $YUMETSU_HOME/data, else $XDG_DATA_HOME/yumetsu,
//                             else $HOME/.local/share/yumetsu
//   user key store (HKCU)     YUMETSU_USER_KEYS, else <config>/registry.ini
//   machine key store (HKLM)  YUMETSU_MACHINE_KEYS, else $YUMETSU_HOME/etc/registry.ini,
//                             else /etc/yumetsu/registry.ini
//   Windows folder            setWindowsFolder(), else YUMETSU_WINDOWS_DIR, else "/"
//   system folder             YUMETSU_SYSTEM_DIR, else /usr/lib
//
// Nothing here creates a folder; callers create what they write into.

#include <optional>
#include <string>

namespace yumetsu {

namespace app_folders {

std::string programDataFolder();
std::string configFolder();
std::string userDataFolder();
std::string userKeyStoreFile();
std::string machineKeyStoreFile();
std::string windowsFolder();
std::string systemFolder();

// The Windows folder as the program's settings give it; nullopt returns to the default.
void setWindowsFolder(std::optional<std::string> folder);

// The full path of the running program (/proc/self/exe); empty when it cannot be read.
std::string executablePath();

// The folder of the running program; empty when it cannot be read.
std::string executableFolder();

}  // namespace app_folders

}  // namespace yumetsu
