/*
 * Chooses a save's file bytes from the path's last four characters, lower-cased: a YMG file with
 * no key for ".ymg", a bitmap for anything else.
 */
#include "media/surface_io.h"

#include <cctype>

#include "media/bmp_codec.h"
#include "media/ymg_codec.h"

namespace yumetsu {

std::vector<uint8_t> encodeForPath(const FCString& path, const Picture& picture) {
  const std::string_view p = path.view();
  // A path shorter than four bytes gets an empty extension and so is saved as a bitmap.
  std::string ext = p.size() >= 4 ? std::string(p.substr(p.size() - 4)) : std::string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == ".ymg") return encodeYmg(picture, YmgHeader::kNoKey, kYmgLzssAlt).fileBytes();
  return encodeBmp(picture.dib);
}

}  // namespace yumetsu
