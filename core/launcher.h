#pragma once
// Launcher: the port through which the system starts a program and opens a web address. A
// program gets an argument list, never a command line for a shell; only http and https
// addresses are ever opened. The machine's launcher is platform/spawn_launcher.h.

#include <string>
#include <string_view>
#include <vector>

namespace yumetsu {

class Launcher {
public:
  virtual ~Launcher() = default;
  // Starts program (a native path) with args (UTF-8) in workingFolder without waiting for it.
  // True when the program started.
  virtual bool startProgram(const std::string& program, const std::vector<std::string>& args,
                            const std::string& workingFolder) = 0;
  // Opens an http or https address in the browser; false for any other address or when no
  // browser could be started.
  virtual bool openAddress(const std::string& address) = 0;
};

// True for an address that starts with "http://" or "https://" (either case) and holds no
// blank or control character: the only addresses a Launcher opens.
bool isWebAddress(std::string_view address);

}  // namespace yumetsu
