#pragma once
// Launcher: how the update utility starts a program of an update and opens a web address.
// A program gets an argument list, never a command line for a shell; only http and https
// addresses are ever opened.

#include <string>
#include <string_view>
#include <vector>

namespace patchfiles {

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

// Starts programs with posix_spawn and addresses with xdg-open.
class SpawnLauncher final : public Launcher {
public:
  bool startProgram(const std::string& program, const std::vector<std::string>& args,
                    const std::string& workingFolder) override;
  bool openAddress(const std::string& address) override;
};

// True for an address that starts with "http://" or "https://" (either case) and holds no
// blank or control character.
bool isWebAddress(std::string_view address);

// A parameter text split into arguments: blanks separate, double quotes group ("a b" is one
// argument, "" an empty one), and a quote is never part of an argument.
std::vector<std::string> splitParameters(std::string_view parameters);

}  // namespace patchfiles
