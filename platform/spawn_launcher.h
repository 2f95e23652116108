#pragma once
// SpawnLauncher: the Launcher of the machine: programs start through posix_spawn with their
// argument list (no shell), web addresses through xdg-open. Neither is waited for; their exit
// is collected so that no zombie remains.

#include "core/launcher.h"

namespace yumetsu {

class SpawnLauncher final : public Launcher {
public:
  // False when program is not an executable file or cannot be started in workingFolder.
  bool startProgram(const std::string& program, const std::vector<std::string>& args,
                    const std::string& workingFolder) override;
  // False for anything but an http(s) address (isWebAddress) or when xdg-open cannot start.
  bool openAddress(const std::string& address) override;
};

}  // namespace yumetsu
