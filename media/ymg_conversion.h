#pragma once
// Writing ".ymg" files: one encoded picture (writeYmg), or every picture file matching a
// pattern as a ".ymg" picture of the same name, beside it or in an output folder
// (convertToYmg: picture registration and the conversion of dropped pictures use it).

#include <cstdint>
#include <string>
#include <vector>

#include "core/fc_string.h"
#include "media/ymg_codec.h"
#include "media/ymg_header.h"

namespace yumetsu {

// Writes header, colour table, colour data, alpha data and block as the file at path (a
// temporary file renamed over the target, so a failure leaves an old file as it was).
// Throws PictureError.
void writeYmg(const FCString& path, const EncodedYmg& ymg);

// What one conversion run did.
struct YmgConversion {
  struct Failure {
    FCString source;
    std::string reason;  // plain English, as PictureError says it
  };
  std::vector<FCString> written;  // the ".ymg" files written, in the pattern's order
  std::vector<Failure> failed;    // sources that could not be read or written
};

// For every file (not folder) matching pattern ("folder\*.png", framework form): loads it,
// stores it with classic LZSS (storage 0x04, raw when that is not smaller) under key, and
// writes "<name without extension>.ymg" into outputFolder, or beside the source when
// outputFolder is empty. key -1 (the default) writes unscrambled files; 0 draws a fresh key
// per file. A picture's 1024-byte block is carried along. A file that fails is listed in
// `failed` and the others are still converted.
YmgConversion convertToYmg(const FCString& pattern, const FCString& outputFolder = FCString(),
                           int32_t key = YmgHeader::kNoKey);

}  // namespace yumetsu
