#include "core/confined_path.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "core/encoding.h"
#include "core/native_path.h"
#include "core/stored_path.h"

namespace yumetsu {

namespace {

ConfinedPath refuse(Confinement why) { return ConfinedPath{FCString(), why}; }

std::optional<std::string> realPath(const std::string& path) {
  std::unique_ptr<char, void (*)(void*)> resolved(::realpath(path.c_str(), nullptr), &std::free);
  if (!resolved) return std::nullopt;
  return std::string(resolved.get());
}

bool isInside(const std::string& path, const std::string& folder) {
  if (path == folder) return true;
  std::string prefix = folder.back() == '/' ? folder : folder + "/";
  return path.compare(0, prefix.size(), prefix) == 0;
}

// The longest prefix of path (cut at "/") that exists, links not followed.
std::string longestExistingPrefix(const std::string& path) {
  std::string prefix = path;
  while (true) {
    struct stat st {};
    if (::lstat(prefix.c_str(), &st) == 0) return prefix;
    size_t slash = prefix.rfind('/');
    if (slash == std::string::npos || slash == 0) return std::string();
    prefix.resize(slash);
  }
}

// The native path with its existing part resolved (links, case) and its missing part added
// without empty and "." parts; nullopt when nothing of it exists or it has no native form.
std::optional<std::string> resolvedPath(const FCString& stored) {
  NativePath native = toNativePath(stored);
  if (!native) return std::nullopt;
  std::string existing = longestExistingPrefix(native.path);
  if (existing.empty()) return std::nullopt;
  std::optional<std::string> resolved = realPath(existing);
  if (!resolved) return std::nullopt;
  appendPathParts(*resolved, std::string_view(native.path).substr(existing.size()));
  return resolved;
}

}  // namespace

bool liesWithin(const FCString& path, const FCString& folder) {
  std::optional<std::string> resolvedFolder = resolvedPath(folder);
  std::optional<std::string> resolved = resolvedPath(path);
  return resolvedFolder && resolved && isInside(*resolved, *resolvedFolder);
}

ConfinedPath joinConfined(const FCString& base, const FCString& relative) {
  std::string_view rel = relative.view();
  if (rel.find('\0') != std::string_view::npos || endsInsideDoubleByte(rel) || !cp932ToUtf8(rel))
    return refuse(Confinement::BadName);
  if (hasDriveLetter(rel) || (rel.size() >= 2 && rel[0] == '\\' && rel[1] == '\\'))
    return refuse(Confinement::DriveLetter);
  if (isRootedStoredPath(rel)) return refuse(Confinement::Absolute);
  for (std::string_view part : storedPathComponents(rel))
    if (part == "..") return refuse(Confinement::ParentComponent);

  NativePath nativeBase = toNativePath(base);
  if (!nativeBase) return refuse(Confinement::BaseMissing);
  std::optional<std::string> realBase = realPath(nativeBase.path);
  if (!realBase) return refuse(Confinement::BaseMissing);

  FCString joined(base.view());
  if (!rel.empty()) {
    if (!joined.empty() && !endsWithStoredSeparator(joined.view())) joined.append('\\');
    joined.append(rel);
  }
  NativePath nativeJoined = toNativePath(joined);
  if (!nativeJoined) return refuse(Confinement::BadName);

  // Every existing part must resolve inside the base; a dangling link cannot be resolved and
  // could create a file wherever it points, so it is refused as well.
  std::string existing = longestExistingPrefix(nativeJoined.path);
  std::optional<std::string> realExisting = realPath(existing);
  if (!realExisting || !isInside(*realExisting, *realBase)) return refuse(Confinement::LeavesBase);
  return ConfinedPath{joined, Confinement::Inside};
}

}  // namespace yumetsu
