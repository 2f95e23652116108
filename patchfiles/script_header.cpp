/*
 * Parses an update script's header. readHeaderLine classifies one line by its first character and
 * cuts out its value, applyHeaderLine stores that in a ScriptHeader, and parseHeader feeds the
 * lines in order until the D line. A later line of the same key overwrites an earlier one. Text is
 * handled byte by byte as CP932, so only ASCII letters are case-folded.
 */
#include "patchfiles/script_header.h"

#include "core/integer_text.h"
#include "patchfiles/framework_names.h"

namespace patchfiles {
namespace {

// Folds only ASCII a to z and leaves every other byte, including CP932 double-byte characters, as
// it is.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 0x20) : c; }

bool equalAsciiIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (upper(a[i]) != upper(b[i])) return false;
  return true;
}

// Cuts value at the first end character, or keeps all of it when there is none.
std::string_view upTo(std::string_view value, char end) {
  // ";" (0x3B) and tab are never the trail byte of a double-byte character.
  size_t at = value.find(end);
  return at == std::string_view::npos ? value : value.substr(0, at);
}

}  // namespace

// The result always holds at least one field: an empty value gives one empty field, and "a;;b"
// gives "a", "" and "b".
std::vector<std::string> splitFields(std::string_view value) {
  std::vector<std::string> fields;
  size_t pos = 0;
  while (true) {
    size_t at = value.find(';', pos);
    fields.emplace_back(
        value.substr(pos, at == std::string_view::npos ? std::string_view::npos : at - pos));
    if (at == std::string_view::npos) return fields;
    pos = at + 1;
  }
}

HeaderLine readHeaderLine(std::string_view line) {
  HeaderLine out;
  if (line.empty()) return out;
  // With no "=", name is the whole line and value stays empty.
  size_t equal = line.find('=');
  std::string_view name = line.substr(0, equal);
  std::string_view value;
  if (equal != std::string_view::npos) {
    // The value starts at the "=" itself, so find_first_not_of skips it together with any further
    // "=", spaces and tabs; "T= =Game" gives "Game".
    value = line.substr(equal);
    size_t start = value.find_first_not_of("= \t");
    value = start == std::string_view::npos ? std::string_view() : value.substr(start);
  }
  // Only the first character decides the key, so "Title=x" and "t=x" are both a title line.
  switch (upper(line.front())) {
    case 'C': return {HeaderKey::Format, std::string(upTo(value, ';'))};
    case 'T': return {HeaderKey::Title, std::string(upTo(value, ';'))};
    case 'V': return {HeaderKey::Version, std::string(upTo(value, ';'))};
    case 'U': return {HeaderKey::VersionStore, std::string(value)};
    case 'I': return {HeaderKey::Install, std::string(value)};
    case 'D': return {HeaderKey::End, std::string()};
    case 'S': {
      // Trailing blanks of the name are dropped so "SITE_URL =" still matches; an S line with any
      // other name is ignored.
      size_t last = name.find_last_not_of(" \t");
      name = last == std::string_view::npos ? std::string_view() : name.substr(0, last + 1);
      if (equalAsciiIgnoringCase(name, "SITE_URL"))
        return {HeaderKey::SiteUrl, std::string(upTo(value, '\t'))};
      if (equalAsciiIgnoringCase(name, "SITE_EXPL"))
        return {HeaderKey::SiteLabel, std::string(upTo(value, '\t'))};
      return out;
    }
    default: return out;
  }
}

bool applyHeaderLine(ScriptHeader& header, const HeaderLine& line) {
  switch (line.key) {
    case HeaderKey::Format: header.format = readInteger32(line.value); break;
    case HeaderKey::Title: header.title = line.value; break;
    case HeaderKey::Version: header.version = line.value; break;
    case HeaderKey::VersionStore: {
      std::vector<std::string> fields = splitFields(line.value);
      // splitFields returns at least one field, so front() exists even for an empty value.
      header.store.type = readInteger32(fields.front());
      header.store.fields.assign(fields.begin() + 1, fields.end());
      break;
    }
    case HeaderKey::Install: {
      std::vector<std::string> fields = splitFields(line.value);
      InstallRule rule;
      rule.type = readInteger32(fields.front());
      // rest is everything after the first ";", semicolons included: "1;C:\a;b" gives type 1, rest
      // "C:\a;b" and the fields "C:\a" and "b".
      size_t semicolon = line.value.find(';');
      if (semicolon != std::string::npos) rule.rest = line.value.substr(semicolon + 1);
      rule.fields.assign(fields.begin() + 1, fields.end());
      header.install = std::move(rule);
      break;
    }
    case HeaderKey::SiteUrl: header.siteUrl = line.value; break;
    case HeaderKey::SiteLabel: header.siteLabel = line.value; break;
    // The D line marks the header ended and returns false so parseHeader stops.
    case HeaderKey::End: header.ended = true; return false;
    case HeaderKey::Ignored: break;
  }
  return true;
}

ScriptHeader parseHeader(const std::vector<std::string>& lines) {
  ScriptHeader header;
  size_t i = 0;
  while (i < lines.size() && applyHeaderLine(header, readHeaderLine(lines[i]))) ++i;
  // A D line at index 5 gives operationsStart 6; without a D line every line counts as header and
  // none are left for operations.
  header.operationsStart = header.ended ? i + 1 : lines.size();
  return header;
}

}  // namespace patchfiles
