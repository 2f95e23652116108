/*
 * Maps folder kinds to fixed relative paths, builds resource file names from ids, and converts
 * between stored paths and paths under a project folder. lookUp searches the two tables linearly.
 * resourceParts splits each resource path into folder and file, so resourcePath can return the
 * file name alone or both. The prefix and absolute-path checks walk CP932 characters, so a trail
 * byte is never read as a backslash or a letter.
 */
#include "registry/project_paths.h"

#include <array>
#include <string>
#include <utility>

#include "core/cp932_walk.h"

namespace yumetsu {

namespace {

// Every path is relative to the project folder and ends in a backslash, so projectPath can append
// it directly and a file name can follow it.
constexpr std::array<std::pair<ProjectFolderKind, std::string_view>, 23> kProjectFolders{{
    {ProjectFolderKind::Project, "project\\"},
    {ProjectFolderKind::Settings, "project\\settings\\"},
    {ProjectFolderKind::Temp, "project\\temp\\"},
    {ProjectFolderKind::History, "project\\temp\\history\\"},
    {ProjectFolderKind::Layout, "project\\temp\\layout\\"},
    {ProjectFolderKind::VoiceEdits, "project\\temp\\smo\\"},
    {ProjectFolderKind::Data, "project\\data\\"},
    {ProjectFolderKind::ResourceDefinitions, "project\\data\\rsd\\"},
    {ProjectFolderKind::Game, "game\\"},
    {ProjectFolderKind::GameDoc, "game\\doc\\"},
    {ProjectFolderKind::GameRld, "game\\rld\\"},
    {ProjectFolderKind::GameRes, "game\\res\\"},
    {ProjectFolderKind::Sounds, "game\\res\\s\\"},
    {ProjectFolderKind::Music, "game\\res\\s\\m\\"},
    {ProjectFolderKind::SoundEffects, "game\\res\\s\\e\\"},
    {ProjectFolderKind::Voices, "game\\res\\s\\v\\"},
    {ProjectFolderKind::Pictures, "game\\res\\g\\"},
    {ProjectFolderKind::Cg, "game\\res\\g\\ev\\"},
    {ProjectFolderKind::GeneralPictures, "game\\res\\g\\gn\\"},
    {ProjectFolderKind::TransitionMasks, "game\\res\\g\\gn\\m\\"},
    {ProjectFolderKind::SystemPictures, "game\\res\\g\\sy\\"},
    {ProjectFolderKind::GameTools, "game\\tools\\"},
    {ProjectFolderKind::UserData, "game\\userdata\\"},
}};

constexpr std::array<std::pair<EditorFolderKind, std::string_view>, 6> kEditorFolders{{
    {EditorFolderKind::Data, "data\\"},
    {EditorFolderKind::Res, "data\\res\\"},
    {EditorFolderKind::Init, "data\\res\\init\\"},
    {EditorFolderKind::Templates, "data\\templateProjects\\"},
    {EditorFolderKind::Themes, "data\\theme\\"},
    {EditorFolderKind::VoiceSettings, "data\\Sonarek\\"},
}};

template <class Table, class Key>
std::string_view lookUp(const Table& table, Key key) {
  for (const auto& [k, path] : table)
    if (k == key) return path;
  // A key missing from the table gives an empty view.
  return {};
}

// value in decimal, left-filled with zeros to at least digits digits (never cut).
std::string padded(uint32_t value, size_t digits) {
  std::string text = std::to_string(value);
  // 7 with 2 digits gives "07", and 12345 with 4 digits gives "12345".
  if (text.size() < digits) text.insert(0, digits - text.size(), '0');
  return text;
}

// value in lower-case hexadecimal, exactly digits digits.
std::string hex(uint32_t value, int digits) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(static_cast<size_t>(digits), '0');
  // Fills from the right at four bits a digit and drops the higher bits that do not fit: 0x1A2
  // with 2 digits gives "a2".
  for (int i = digits - 1; i >= 0; --i, value >>= 4)
    text[static_cast<size_t>(i)] = kDigits[value & 0xF];
  return text;
}

struct SplitPath {
  std::string folder;  // relative, ending in "\"
  std::string file;
};

SplitPath resourceParts(ResourceKind kind, uint32_t id, std::string_view pictureExtension) {
  const std::string extension(pictureExtension);
  switch (kind) {
    case ResourceKind::Picture:
    case ResourceKind::Animation:
    case ResourceKind::Movie: {
      const std::string folder =
          std::string(lookUp(kProjectFolders, ProjectFolderKind::Cg)) + padded(id / 100, 2) + "\\";
      const std::string stem = padded(id, 4);
      // Only pictures take the caller's extension; the other two kinds have fixed ones.
      const std::string suffix = kind == ResourceKind::Picture     ? extension
                                 : kind == ResourceKind::Animation ? std::string(".dlt")
                                                                   : std::string(".mpg");
      return {folder, stem + suffix};
    }
    case ResourceKind::TransitionMask:
      return {std::string(lookUp(kProjectFolders, ProjectFolderKind::TransitionMasks)),
              padded(id, 4) + extension};
    case ResourceKind::Music:
      return {std::string(lookUp(kProjectFolders, ProjectFolderKind::Music)),
              "m" + padded(id, 2) + ".ogg"};
    case ResourceKind::SoundEffect:
      return {std::string(lookUp(kProjectFolders, ProjectFolderKind::SoundEffects)),
              padded(id, 3) + ".wav"};
    case ResourceKind::Voice:
      return {std::string(lookUp(kProjectFolders, ProjectFolderKind::Voices)) +
                  padded(id / 1000, 2) + "\\",
              padded(id, 5) + ".v"};
    case ResourceKind::VoiceEdit:
      return {std::string(lookUp(kProjectFolders, ProjectFolderKind::VoiceEdits)) +
                  padded(id / 1000, 2) + "\\",
              padded(id, 5) + ".smo"};
    case ResourceKind::LayoutPicture: {
      std::string folder(lookUp(kProjectFolders, ProjectFolderKind::Layout));
      // The top three bytes name three nested folders: id 0x12345678 is "12\34\56\12345678.ymg"
      // under the layout folder.
      for (int shift = 24; shift >= 8; shift -= 8) folder += hex((id >> shift) & 0xFF, 2) + "\\";
      return {folder, hex(id, 8) + ".ymg"};
    }
  }
  // A kind outside the switch gives an empty folder and file.
  return {};
}

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c; }

// True when text starts with prefix, ASCII letters compared ignoring case and double-byte
// characters compared exactly (a prefix never ends inside one of text's characters).
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (prefix.size() > text.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    // A double-byte character of prefix must match text exactly. A prefix that ends in a lone lead
    // byte never matches.
    if (isCp932LeadByte(static_cast<unsigned char>(prefix[i]))) {
      if (i + 1 >= prefix.size() || text[i] != prefix[i] || text[i + 1] != prefix[i + 1])
        return false;
      ++i;
    } else if (asciiLower(text[i]) != asciiLower(prefix[i])) {
      return false;
    }
  }
  return true;
}

FCString withoutPrefix(const FCString& path, const std::string& prefix) {
  // An empty prefix or a mismatch returns the path unchanged.
  if (prefix.empty() || !startsWithIgnoringCase(path.view(), prefix)) return path;
  return FCString(path.view().substr(prefix.size()));
}

}  // namespace

std::string_view projectFolderPath(ProjectFolderKind folder) {
  return lookUp(kProjectFolders, folder);
}

std::string_view editorFolderPath(EditorFolderKind folder) {
  return lookUp(kEditorFolders, folder);
}

FCString projectPath(const FCString& projectFolder, ProjectFolderKind folder) {
  FCString path(projectFolder);
  path.append(projectFolderPath(folder));
  return path;
}

FCString projectFileName(const FCString& projectName) {
  FCString name(projectName);
  name.append(".rpj");
  return name;
}

FCString resourcePath(ResourceKind kind, uint32_t id, PathPart part,
                      std::string_view pictureExtension) {
  const SplitPath parts = resourceParts(kind, id, pictureExtension);
  FCString path;
  // Without RelativePath, only the file name is returned.
  if (part == PathPart::RelativePath) path.append(parts.folder);
  path.append(parts.file);
  return path;
}

bool isAbsoluteStoredPath(std::string_view path) {
  // ":" is below 0x40 and never a trail byte; "\\" must be two whole characters.
  if (path.find(':') != std::string_view::npos) return true;
  bool previousBackslash = false;
  for (size_t i = 0; i < path.size(); ++i) {
    // A lead byte skips its trail byte and breaks a backslash run, so a trail byte 0x5C never
    // counts. A lead byte at the very end is read as one byte.
    if (isCp932LeadByte(static_cast<unsigned char>(path[i])) && i + 1 < path.size()) {
      ++i;
      previousBackslash = false;
      continue;
    }
    const bool backslash = path[i] == '\\';
    // Two backslashes in a row, as at the start of a network path, make the path absolute.
    if (backslash && previousBackslash) return true;
    previousBackslash = backslash;
  }
  return false;
}

FCString gamePathOf(const FCString& projectFolder, const FCString& stored) {
  // Absolute paths are kept as they are; other paths are taken as relative to the game folder.
  if (isAbsoluteStoredPath(stored.view())) return stored;
  FCString path = projectPath(projectFolder, ProjectFolderKind::Game);
  path.append(stored);
  return path;
}

FCString relativeToGame(const FCString& projectFolder, const FCString& path) {
  // Paths outside the game folder come back unchanged, and the prefix is compared ignoring ASCII
  // case.
  return withoutPrefix(path, projectPath(projectFolder, ProjectFolderKind::Game).str());
}

FCString relativeToProject(const FCString& projectFolder, const FCString& path) {
  // The same rule applies against the project folder itself.
  return withoutPrefix(path, projectFolder.str());
}

}  // namespace yumetsu
