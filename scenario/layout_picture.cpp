/*
 * Builds the path of a layout node's picture and deletes that file; pictures are spread over three
 * folder levels keyed by the upper bytes of the node id.
 */
#include "scenario/layout_picture.h"

#include <unistd.h>

#include "core/fc_path_name.h"
#include "core/file_tests.h"
#include "core/native_path.h"
#include "scenario/command_codes.h"

namespace yumetsu {

bool hasLayoutPicture(int32_t commandCode) {
  return commandCode == CMD_LAYOUT || commandCode == CMD_ENTERLAYOUT;
}

FCString layoutPicturePath(const FCString& projectFolder, int32_t nodeId, bool forWriting) {
  // Unsigned, so that shifts bring in no sign bits: id 0x12345678 gives "12\34\56\12345678.ymg",
  // and -1 gives "ff\ff\ff\ffffffff.ymg".
  const auto id = static_cast<uint32_t>(nodeId);
  FCString folder(projectFolder);
  folder.append("project\\temp\\layout\\");
  for (int shift = 24; shift >= 8; shift -= 8) {
    folder.appendUnsigned((id >> shift) & 0xFF, 16, 2);
    folder.append('\\');
  }
  if (forWriting) file_tests::createFolders(folder);
  FCString path(folder);
  path.appendUnsigned(id, 16, 8);
  path.append(".ymg");
  return path;
}

bool removeLayoutPicture(const FCString& projectFolder, int32_t nodeId) {
  const FCString path = layoutPicturePath(projectFolder, nodeId, false);
  if (!file_tests::exists(path)) return false;
  const NativePath native = toNativePath(path);
  // Also false when the path has no native form or unlink fails.
  return native && ::unlink(native.path.c_str()) == 0;
}

}  // namespace yumetsu
