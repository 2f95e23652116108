#pragma once
// FCSusiePlugIn: the picture plug-ins of the original platform (".spi" libraries). They are
// Windows libraries and do not exist here: a plug-in file is never loaded or run, and a
// picture that only a plug-in could read is refused with a clear message.

#include <string>
#include <string_view>

namespace yumetsu {

class FCSusiePlugIn {
public:
  // True for a path whose extension is ".spi" (any case).
  static bool isPluginFile(std::string_view path);
  // Why a picture of unknown kind cannot be read.
  static std::string refusal();
  // Why a plug-in file is not taken.
  static std::string pluginRefusal();
};

}  // namespace yumetsu
