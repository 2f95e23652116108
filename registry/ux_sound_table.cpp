/*
 * One class serves both sound effects and music: Kind indexes kKinds to pick the id count, file
 * name, folder, file pattern and the offset of the number in file names. State is a flag per id in
 * hasFile_, sized once at construction, and descriptions_, a map that may also hold ids outside
 * the table. load must run clear, then scanFolder, then readText: clearing resets both, scanning
 * sets flags from files on disk, and reading adds the descriptions.
 */
#include "registry/ux_sound_table.h"

#include "core/cp932_walk.h"
#include "core/fc_file_enumeration.h"
#include "core/integer_text.h"
#include "registry/definition_file.h"
#include "registry/definition_lines.h"

namespace yumetsu {

namespace {

struct KindInfo {
  int32_t size;
  const char* fileName;
  const char* folder;
  const char* pattern;
  size_t numberOffset;  // characters before the id in a file name
};

// The rows must stay in Kind's order, SoundEffect 0 then Music 1, because infoOf indexes this
// array by the enum value.
const KindInfo kKinds[] = {
    {1000, "def.se.txt", "game\\res\\s\\e\\", "*.wav", 0},
    {100, "def.music.txt", "game\\res\\s\\m\\", "*.ogg", 1},
};

const KindInfo& infoOf(UxSoundTable::Kind kind) { return kKinds[static_cast<int>(kind)]; }

}  // namespace

UxSoundTable::UxSoundTable(Kind kind)
    : kind_(kind), hasFile_(static_cast<size_t>(infoOf(kind).size), false) {}

const char* UxSoundTable::fileName() const { return infoOf(kind_).fileName; }
const char* UxSoundTable::folder() const { return infoOf(kind_).folder; }
const char* UxSoundTable::pattern() const { return infoOf(kind_).pattern; }

void UxSoundTable::clear() {
  // assign keeps the vector's size, so size() still gives 1000 or 100 after clearing.
  hasFile_.assign(hasFile_.size(), false);
  descriptions_.clear();
  path_.clear();
}

std::optional<FCString> UxSoundTable::description(int32_t id) const {
  auto it = descriptions_.find(id);
  if (it == descriptions_.end()) return std::nullopt;
  return it->second;
}

void UxSoundTable::setDescription(int32_t id, const FCString& text) {
  descriptions_[id] = text;
  markFile(id);
}

bool UxSoundTable::hasFile(int32_t id) const {
  // The bounds test runs first, so negative or large ids read false instead of indexing past the
  // vector.
  return id >= 0 && id < size() && hasFile_[static_cast<size_t>(id)];
}

void UxSoundTable::markFile(int32_t id) {
  if (id >= 0 && id < size()) hasFile_[static_cast<size_t>(id)] = true;
}

std::optional<int32_t> UxSoundTable::idOfFileName(std::string_view name) const {
  size_t start = 0;
  if (infoOf(kind_).numberOffset > 0) {
    // The first character of a music name is passed over, double-byte or not.
    if (name.empty()) return std::nullopt;
    // A CP932 lead byte followed by another byte starts a two-byte character, so two bytes are
    // skipped; "m05.ogg" starts at index 1.
    start = isCp932LeadByte(static_cast<unsigned char>(name[0])) && name.size() > 1 ? 2 : 1;
  }
  // A name without a number there names no id (the integer reader would read 0).
  if (start >= name.size() || name[start] < '0' || name[start] > '9') return std::nullopt;
  const int32_t id = readInteger32(name.substr(start));
  // "1500.wav" reads 1500, outside 0..999 for sound effects, so it names no id.
  if (id < 0 || id >= size()) return std::nullopt;
  return id;
}

void UxSoundTable::scanFolder(const FCString& folderPath) {
  FCString pattern = folderPath;
  pattern.append(this->pattern());
  FCFileEnumeration files;
  // When the pattern cannot be set, every flag stays as clear() left it.
  if (!files.setPattern(pattern)) return;
  while (files.next()) {
    // Folders matching the pattern are passed over.
    if (files.isFolder()) continue;
    if (std::optional<int32_t> id = idOfFileName(files.name().view())) markFile(*id);
  }
}

void UxSoundTable::readText(std::string_view text) {
  for (const DefinitionLine& line : definitionLines(text, LeadingBlanks::WithFullWidth, true)) {
    const auto fields = splitFields(line.text, '\t', 2, SplitRule::Strict, true);
    const int32_t id = readInteger32(fields[0]);
    // emplace keeps the first line of an id; ids outside the table are still stored but mark no
    // file.
    descriptions_.emplace(id, FCString(fields.size() > 1 ? fields[1] : std::string_view()));
  }
}

FCString UxSoundTable::text() const {
  FCString out;
  for (const auto& [id, text] : descriptions_)
    out.appendNumber(id).append('\t').append(text).append('\n');
  return out;
}

void UxSoundTable::load(const FCString& projectFolder, const FCString& path) {
  clear();
  path_ = path;
  FCString folderPath = projectFolder;
  folderPath.append(folder());
  scanFolder(folderPath);
  // A missing file leaves no descriptions, while the flags from the scan remain.
  if (std::optional<std::string> bytes = readDefinitionFile(path)) readText(*bytes);
}

void UxSoundTable::save() const {
  if (!path_.empty()) writeDefinitionFile(path_, text());
}

}  // namespace yumetsu
