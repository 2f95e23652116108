#include "core/ini_profile.h"

#include "core/cp932_walk.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c; }

// Equal ignoring ASCII case; the trail byte of a double-byte character compares exactly.
bool equalNames(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (isCp932LeadByte(static_cast<unsigned char>(a[i])) && i + 1 < a.size()) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
      ++i;
    } else if (asciiLower(a[i]) != asciiLower(b[i])) {
      return false;
    }
  }
  return true;
}

// Offset of the single-byte character c, stepping over double-byte characters; npos if none.
size_t findSingle(std::string_view s, char c) {
  for (size_t i = 0; i < s.size(); ++i) {
    if (isCp932LeadByte(static_cast<unsigned char>(s[i]))) {
      ++i;
    } else if (s[i] == c) {
      return i;
    }
  }
  return std::string_view::npos;
}

bool holdsLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// The name of a "[section]" line; nullopt for any other line.
std::optional<std::string_view> sectionName(std::string_view line) {
  line = trimmed(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  size_t close = findSingle(line, ']');
  std::string_view name = line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1);
  return trimmed(name);
}

// The key and value of a "key=value" line; nullopt for comments and other lines.
std::optional<std::pair<std::string_view, std::string_view>> keyLine(std::string_view line) {
  line = trimmed(line);
  if (line.empty() || line.front() == ';' || line.front() == '[') return std::nullopt;
  size_t equal = line.find('=');
  if (equal == std::string_view::npos) return std::nullopt;
  return std::make_pair(trimmed(line.substr(0, equal)), trimmed(line.substr(equal + 1)));
}

}  // namespace

bool IniProfile::load(const FCString& path) {
  FCString text;
  if (!text.loadFile(path)) {
    parse({});
    return false;
  }
  parse(text.view());
  return true;
}

void IniProfile::parse(std::string_view text) {
  lines_.clear();
  lineBreak_ = "\r\n";
  endsWithBreak_ = true;
  size_t first = text.find('\n');
  if (first != std::string_view::npos && (first == 0 || text[first - 1] != '\r')) lineBreak_ = "\n";
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines_.emplace_back(line);
    if (end == std::string_view::npos) {
      endsWithBreak_ = false;
      break;
    }
    pos = end + 1;
  }
}

int IniProfile::findSection(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    std::optional<std::string_view> name = sectionName(lines_[i]);
    if (name && equalNames(*name, trimmed(section))) return static_cast<int>(i);
  }
  return -1;
}

int IniProfile::findKey(int header, std::string_view key, int* insertAt) const {
  int found = -1;
  int afterLast = header + 1;
  for (size_t i = static_cast<size_t>(header) + 1; i < lines_.size(); ++i) {
    if (sectionName(lines_[i])) break;
    if (!trimmed(lines_[i]).empty()) afterLast = static_cast<int>(i) + 1;
    std::optional<std::pair<std::string_view, std::string_view>> entry = keyLine(lines_[i]);
    if (found < 0 && entry && equalNames(entry->first, trimmed(key))) found = static_cast<int>(i);
  }
  if (insertAt) *insertAt = afterLast;
  return found;
}

bool IniProfile::hasSection(std::string_view section) const { return findSection(section) >= 0; }

std::optional<std::string> IniProfile::value(std::string_view section, std::string_view key) const {
  int header = findSection(section);
  if (header < 0) return std::nullopt;
  int line = findKey(header, key, nullptr);
  if (line < 0) return std::nullopt;
  return std::string(keyLine(lines_[static_cast<size_t>(line)])->second);
}

bool IniProfile::setValue(std::string_view section, std::string_view key, std::string_view value) {
  section = trimmed(section);
  key = trimmed(key);
  if (section.empty() || key.empty() || holdsLineBreak(section) || holdsLineBreak(key) ||
      holdsLineBreak(value) || findSingle(section, ']') != std::string_view::npos ||
      key.find('=') != std::string_view::npos || key.front() == '[' || key.front() == ';')
    return false;
  std::string entry = std::string(key) + "=" + std::string(value);
  endsWithBreak_ = true;
  int header = findSection(section);
  if (header < 0) {
    lines_.push_back("[" + std::string(section) + "]");
    lines_.push_back(entry);
    return true;
  }
  int insertAt = 0;
  int line = findKey(header, key, &insertAt);
  if (line >= 0) {
    lines_[static_cast<size_t>(line)] = entry;
  } else {
    lines_.insert(lines_.begin() + insertAt, entry);
  }
  return true;
}

std::string IniProfile::text() const {
  std::string out;
  for (size_t i = 0; i < lines_.size(); ++i) {
    out += lines_[i];
    if (i + 1 < lines_.size() || endsWithBreak_) out += lineBreak_;
  }
  return out;
}

bool IniProfile::save(const FCString& path) const {
  return FCString(std::string_view(text())).saveAsFile(path);
}
