#pragma once
// The start-up check that the writable editor data folder (where the settings file lives) can
// be written: the editor keeps its settings there and must not run on without them. There is
// no permission tool on this system that could make a protected folder writable, so such a
// folder ends the start with the message that says what is needed.

#include <string>
#include <string_view>

namespace yumetsu {

class Prompter;

enum class DataFolderState {
  Writable,
  Missing,    // no folder of that name
  Protected,  // the settings file or a new file in the folder may not be written
};

// The name of the probe file created and removed by the check.
inline constexpr std::string_view kWriteProbeName = "__dummy.write.check__";

// Tests folder (a native path): it must exist; fileName in it, when present, must open for
// writing (its content is left as it is); the probe file must be creatable (it is removed
// again, and a probe left by an earlier run too). Only a refusal of access (permissions, a
// read-only file system) marks the folder protected; other errors do not.
[[nodiscard]] DataFolderState checkDataFolderWrite(const std::string& folder,
                                                   std::string_view fileName);

// The start-up step: creates folder (and its parents; the new folder private to the user) when
// it does not exist yet, a first start's normal case, then checks it. A folder that fails shows
// message 65 of group 0 titled "ゆめつぐ UAC Manager" through prompter. True when the editor
// may start.
[[nodiscard]] bool prepareDataFolder(const std::string& folder, std::string_view fileName,
                                     Prompter& prompter);

}  // namespace yumetsu
