#pragma once
// Whole-file reading and writing for picture files. Reading is bounded by the file's real
// size; writing goes to a temporary file in the same folder, is flushed to disk and renamed
// over the target, so a failure leaves any old file as it was.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/fc_string.h"

namespace yumetsu {

// The bytes of the file at a native (UTF-8) path. Throws PictureError (saying why, not which
// file: the caller names it) when it cannot be read
// or is larger than the largest picture file accepted (1 GiB).
std::vector<uint8_t> readPictureFile(const std::string& nativePath);
// The same for a stored (CP932) path, through the path layer.
std::vector<uint8_t> readPictureFile(const FCString& path);

// Writes bytes as the file at a native path. Throws PictureError on failure.
void writePictureFile(const std::string& nativePath, std::span<const uint8_t> bytes);
void writePictureFile(const FCString& path, std::span<const uint8_t> bytes);

}  // namespace yumetsu
