#pragma once
// File tests: questions about a path that show no message. Attributes are the Windows bits,
// derived from the entry's status:
//
//   0x1   read-only   the owner has no write permission (a symbolic link never is)
//   0x2   hidden      the name starts with "."
//   0x4   system      a device, a pipe or a socket
//   0x10  directory   a folder (or a link to one)
//   0x20  archive     a regular file (or a link to one)
//   0x400 reparse     a symbolic link
//
// Read-only is decided from these bits, never from a failing call: permissions do not stop
// root, yet a read-only file must still be treated as read-only.

#include <cstdint>
#include <functional>

#include "core/fc_string.h"

namespace yumetsu {

enum FileAttribute : uint32_t {
  kAttributeReadOnly = 0x1,
  kAttributeHidden = 0x2,
  kAttributeSystem = 0x4,
  kAttributeDirectory = 0x10,
  kAttributeArchive = 0x20,
  kAttributeReparsePoint = 0x400,
};

// The high bits of state().
enum FileState : uint32_t {
  kStateAvailable = 0x80000000u,   // a folder, or a file that can be opened exclusively
  kStateSharedOpen = 0x84000000u,  // another program holds it open and lets others read
  kStateLocked = 0x88000000u,      // it cannot be opened at all
  kStateNoAccess = 0xC0000000u,    // its attributes cannot be read for lack of access
};

// The phases a tree walk reports to its callback, with the path concerned.
enum TreeWalkPhase : int {
  kPhaseEnterFolder = 1,
  kPhaseLeaveFolder = 2,
  kPhaseBeforeFile = 3,
  kPhaseAfterFile = 4,
};
using TreeWalkCallback = std::function<void(int phase, const FCString& path)>;

namespace file_tests {

// True when the path exists; its attributes go to *attributes when given. A symbolic link
// exists even when its target does not.
[[nodiscard]] bool exists(const FCString& path, uint32_t* attributes = nullptr);

// The attributes of path (a link's target's bits plus 0x400), or -1 when it does not exist.
[[nodiscard]] int32_t attributes(const FCString& path);

// The attributes of the entry itself, a symbolic link not followed (0x400 and nothing else
// for a link), or -1 when it does not exist. Tree walks decide with these.
[[nodiscard]] int32_t entryAttributes(const FCString& path);

// True when the path exists and has any attribute of mask.
[[nodiscard]] bool hasAttribute(const FCString& path, uint32_t mask);

// True when path exists, is not read-only and this user may write it (permissions do stop
// others than root).
[[nodiscard]] bool mayWrite(const FCString& path);

// Removes the attributes of mask that the path has; only read-only can be removed (the owner
// gets write permission). A symbolic link is left alone: its target may lie anywhere. False
// when the path is missing or the change fails.
bool clearAttribute(const FCString& path, uint32_t mask);

// 0 when the path does not exist, kStateNoAccess when its status cannot be read; otherwise
// one of kStateAvailable / kStateSharedOpen / kStateLocked plus the low 12 bits of the
// attributes. Holding a file is seen through the advisory locks of FCFile.
[[nodiscard]] int32_t state(const FCString& path);

// True when both files can be opened and b was last written earlier than a.
[[nodiscard]] bool isNewer(const FCString& a, const FCString& b);

// Creates every missing folder along the path ("\" or "/" separated, the last component
// included); stops at the first failure. True when every folder exists afterwards; false
// with errno telling why.
bool createFolders(const FCString& path);

// The total size of a file, or of a folder tree. callback hears kPhaseEnterFolder and
// kPhaseLeaveFolder around each folder and kPhaseBeforeFile / kPhaseAfterFile around each
// file. Symbolic links inside the tree are not followed and count nothing. 0 when missing.
int64_t sizeOf(const FCString& path, const TreeWalkCallback& callback = {});

}  // namespace file_tests

}  // namespace yumetsu
