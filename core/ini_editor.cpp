#include "core/ini_editor.h"

#include "core/cp932_walk.h"

namespace yumetsu {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c; }

// Equal ignoring ASCII case; a double-byte character compares exactly (its trail byte may look
// like a letter).
bool sameName(std::string_view a, std::string_view b) {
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
    if (isCp932LeadByte(static_cast<unsigned char>(s[i])))
      ++i;
    else if (s[i] == c)
      return i;
  }
  return std::string_view::npos;
}

// The name of a "[section]" line; nothing for any other line.
std::optional<std::string_view> sectionName(std::string_view line) {
  line = trimmed(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  line.remove_prefix(1);
  const size_t close = findSingle(line, ']');
  return trimmed(close == std::string_view::npos ? line : line.substr(0, close));
}

struct KeyLine {
  std::string_view key;
  std::string_view value;
};

// The key and value of a "key=value" line; nothing for comments, headers and other lines.
// "=" is below 0x40, never a trail byte, so a byte search finds only a real "=".
std::optional<KeyLine> keyLine(std::string_view line) {
  line = trimmed(line);
  if (line.empty() || line.front() == ';' || line.front() == '[') return std::nullopt;
  const size_t equal = line.find('=');
  if (equal == std::string_view::npos) return std::nullopt;
  return KeyLine{trimmed(line.substr(0, equal)), trimmed(line.substr(equal + 1))};
}

bool holdsBreakOrZero(std::string_view s) {
  return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// True when the last byte of s is a lead byte without its trail. Lead-byte values pair up
// from the start of their run, so an odd run leaves the last one alone; written before the
// closing "]" of a header, it would take that byte as its trail.
bool endsInLoneLeadByte(std::string_view s) {
  size_t run = 0;
  while (run < s.size() && isCp932LeadByte(static_cast<unsigned char>(s[s.size() - run - 1])))
    ++run;
  return run % 2 == 1;
}

// A section name that "[name]" reads back as itself.
bool isWritableSection(std::string_view section) {
  return !section.empty() && !holdsBreakOrZero(section) &&
         findSingle(section, ']') == std::string_view::npos && !endsInLoneLeadByte(section);
}

// A key name that "key=value" reads back as itself, in this editor and in readers that take
// ";" anywhere in a line as the start of a comment.
bool isWritableKey(std::string_view key) {
  return !key.empty() && !holdsBreakOrZero(key) && key.find('=') == std::string_view::npos &&
         key.find(';') == std::string_view::npos && key.front() != '[';
}

}  // namespace

IniEditor::IniEditor(std::string_view text) {
  bool endSeen = false;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t lf = text.find('\n', pos);
    Line line;
    if (lf == std::string_view::npos) {
      line.content = std::string(text.substr(pos));
      pos = text.size();
    } else {
      const bool crlf = lf > pos && text[lf - 1] == '\r';
      line.content = std::string(text.substr(pos, lf - pos - (crlf ? 1 : 0)));
      line.end = crlf ? "\r\n" : "\n";
      if (!endSeen) newLine_ = line.end;
      endSeen = true;
      pos = lf + 1;
    }
    lines_.push_back(std::move(line));
  }
}

int IniEditor::findSection(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    const std::optional<std::string_view> name = sectionName(lines_[i].content);
    if (name && sameName(*name, section)) return static_cast<int>(i);
  }
  return -1;
}

size_t IniEditor::sectionEnd(size_t header) const {
  size_t i = header + 1;
  while (i < lines_.size() && !sectionName(lines_[i].content)) ++i;
  return i;
}

int IniEditor::findKey(size_t header, std::string_view key) const {
  const size_t end = sectionEnd(header);
  for (size_t i = header + 1; i < end; ++i) {
    const std::optional<KeyLine> entry = keyLine(lines_[i].content);
    if (entry && sameName(entry->key, key)) return static_cast<int>(i);
  }
  return -1;
}

bool IniEditor::hasSection(std::string_view section) const {
  return findSection(trimmed(section)) >= 0;
}

std::optional<std::string> IniEditor::value(std::string_view section, std::string_view key) const {
  const int header = findSection(trimmed(section));
  if (header < 0) return std::nullopt;
  const int line = findKey(static_cast<size_t>(header), trimmed(key));
  if (line < 0) return std::nullopt;
  return std::string(keyLine(lines_[static_cast<size_t>(line)].content)->value);
}

void IniEditor::insertLine(size_t index, std::string content) {
  if (index > 0 && lines_[index - 1].end.empty()) lines_[index - 1].end = newLine_;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index),
                Line{std::move(content), newLine_});
}

bool IniEditor::set(std::string_view section, std::string_view key, std::string_view value) {
  section = trimmed(section);
  key = trimmed(key);
  if (!isWritableSection(section) || !isWritableKey(key) || holdsBreakOrZero(value)) return false;
  std::string entry = std::string(key) + "=" + std::string(value);
  const int header = findSection(section);
  if (header < 0) {
    insertLine(lines_.size(), "[" + std::string(section) + "]");
    insertLine(lines_.size(), std::move(entry));
    return true;
  }
  const int line = findKey(static_cast<size_t>(header), key);
  if (line >= 0) {
    lines_[static_cast<size_t>(line)].content = std::move(entry);
    return true;
  }
  // After the last non-empty line of the section: the blank lines that separate it from the
  // next section stay where they are.
  size_t at = sectionEnd(static_cast<size_t>(header));
  while (at > static_cast<size_t>(header) + 1 && trimmed(lines_[at - 1].content).empty()) --at;
  insertLine(at, std::move(entry));
  return true;
}

bool IniEditor::remove(std::string_view section, std::string_view key) {
  const int header = findSection(trimmed(section));
  if (header < 0) return false;
  bool removed = false;
  for (int line; (line = findKey(static_cast<size_t>(header), trimmed(key))) >= 0; removed = true)
    lines_.erase(lines_.begin() + line);
  return removed;
}

std::string IniEditor::text() const {
  std::string out;
  for (const Line& line : lines_) out.append(line.content).append(line.end);
  return out;
}

}  // namespace yumetsu
