#pragma once

namespace yumetsu {

// UxOsVersion: the version of the running system, read at construction. Linux counts as the
// NT-family platform; its version is the kernel's major.minor.

class UxOsVersion {
public:
  UxOsVersion();  // reads uname(); 0.0 when it cannot be read
  UxOsVersion(int major, int minor, bool ntPlatform = true);

  int major() const { return major_; }
  int minor() const { return minor_; }
  bool isNtPlatform() const { return nt_; }

  // True when major * 256 + minor is at least the minimum of the running platform: the first
  // argument for the old consumer platform, the second for the NT platform. -1 means never.
  bool check(int consumerMinimum, int ntMinimum) const;

private:
  int major_ = 0;
  int minor_ = 0;
  bool nt_ = true;
};

}  // namespace yumetsu
