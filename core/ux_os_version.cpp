/*
 * Reads the running system's major.minor from uname's release string and compares it, packed as
 * major * 256 + minor, with the minimum given for its platform.
 */
#include "core/ux_os_version.h"

#include <sys/utsname.h>

#include <cstdlib>

namespace yumetsu {

UxOsVersion::UxOsVersion() {
  struct utsname name {};
  // When uname fails, the version stays 0.0.
  if (::uname(&name) != 0) return;
  // "6.1.0-18-amd64": the leading numbers are the major and minor versions.
  char* end = nullptr;
  major_ = static_cast<int>(std::strtol(name.release, &end, 10));
  // The minor version is read only when a dot follows the major number; otherwise it stays 0.
  if (end && *end == '.') minor_ = static_cast<int>(std::strtol(end + 1, nullptr, 10));
}

UxOsVersion::UxOsVersion(int major, int minor, bool ntPlatform)
    : major_(major), minor_(minor), nt_(ntPlatform) {}

bool UxOsVersion::check(int consumerMinimum, int ntMinimum) const {
  int minimum = nt_ ? ntMinimum : consumerMinimum;
  if (minimum == -1) return false;
  // For example, 6.1 packs to 1537, which meets a minimum of 0x0600 (1536).
  return major_ * 256 + minor_ >= minimum;
}

}  // namespace yumetsu
