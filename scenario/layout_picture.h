#pragma once
// The per-node layout picture: a command node of CMD_LAYOUT (220) or CMD_ENTERLAYOUT (226)
// keeps its picture in "project\temp\layout\AA\BB\CC\<id>.ymg" of the project folder, where
// AA, BB, CC are the top three bytes of the node id and <id> the whole id, in lower-case
// hexadecimal (two and eight digits).

#include <cstdint>

#include "core/fc_string.h"

namespace yumetsu {

// True for the command codes that have a layout picture.
[[nodiscard]] bool hasLayoutPicture(int32_t commandCode);

// The picture's path under projectFolder (which ends in "\"). With forWriting the folders on
// the way are created.
FCString layoutPicturePath(const FCString& projectFolder, int32_t nodeId, bool forWriting);

// Deletes the picture of nodeId when it exists; true when a file was deleted.
bool removeLayoutPicture(const FCString& projectFolder, int32_t nodeId);

}  // namespace yumetsu
