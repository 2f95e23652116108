/*
 * Decides from the path alone whether a file is a picture plug-in library, and supplies the fixed
 * refusal messages; nothing here opens, loads or runs a file.
 */
#include "media/fc_susie_plugin.h"

#include <cctype>

namespace yumetsu {

bool FCSusiePlugIn::isPluginFile(std::string_view path) {
  if (path.size() < 4) return false;
  const std::string_view ext = path.substr(path.size() - 4);
  // Only the last four characters count, with the letters compared case-insensitively:
  // "viewer.SPI" matches, while "spi" (too short) and "a.spix" do not.
  return ext[0] == '.' && std::tolower(static_cast<unsigned char>(ext[1])) == 's' &&
         std::tolower(static_cast<unsigned char>(ext[2])) == 'p' &&
         std::tolower(static_cast<unsigned char>(ext[3])) == 'i';
}

std::string FCSusiePlugIn::refusal() {
  return "unknown picture format (picture plug-ins are not supported on this platform)";
}

std::string FCSusiePlugIn::pluginRefusal() {
  return "picture plug-in libraries (.spi) are Windows code and are never loaded on this platform";
}

}  // namespace yumetsu
