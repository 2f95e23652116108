#include "core/ux_rnf.h"

#include "core/diagnostic.h"
#include "core/fc_file.h"
#include "core/file_retry_box.h"
#include "core/integer_text.h"
#include "core/prompter.h"
#include "core/system_error.h"

namespace yumetsu {

namespace {

constexpr std::string_view kIdeographicSpace = "\x81\x40";  // "　"

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool endsKey(char c) { return c == '=' || c == ' ' || c == '\t'; }
bool holdsLineBreak(std::string_view s) {
  return s.find_first_of("\r\n") != std::string_view::npos;
}

enum class FileText { Read, Missing, GivenUp };

// The whole file as text. A file that does not exist is Missing; any other failure to open or
// read it asks the retry box until it is read or the user gives up.
FileText readWholeFile(const FCString& path, Prompter& prompter, FCString& text) {
  FCFile file(prompter);
  while (true) {
    const int error = file.open(path, FileCreation::OpenExisting, kFileRead, kShareRead, 0, true);
    if (error == kErrorNone) break;
    if (error == kErrorFileNotFound || error == kErrorPathNotFound) return FileText::Missing;
    if (!askRetryFileStep(prompter, FileStep::Open, path, error)) return FileText::GivenUp;
  }
  try {
    text.readRest(file);  // a failed read asks its own retry box
  } catch (const CannotReadException&) {
    return FileText::GivenUp;
  }
  return FileText::Read;
}

}  // namespace

UxRnf::UxRnf() = default;

UxRnf::UxRnf(const FCString& path) { load(path); }

UxRnf::~UxRnf() {
  if (!saveOnDestroy_ || loadFailed_ || path_.empty()) return;
  try {
    static_cast<void>(save());  // a destructor has no one to tell of a failed save
  } catch (...) {
    // A destructor must not throw; the failure was already shown by the file layer.
  }
}

bool UxRnf::load(const FCString& path) { return load(path, defaultPrompter()); }

bool UxRnf::load(const FCString& path, Prompter& prompter) {
  entries_.clear();
  path_ = path;
  FCString text;
  loadFailed_ = true;  // until the file is known: a load left by an exception saves nothing
  const FileText read = readWholeFile(path, prompter, text);
  loadFailed_ = read == FileText::GivenUp;
  if (read != FileText::Read || text.empty()) return false;
  parse(text.view());
  return true;
}

void UxRnf::parse(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;

    // Leading blanks, the ideographic space included; the bytes tested can never be the
    // trail byte of a double-byte character, so a byte scan is safe.
    size_t i = 0;
    for (;;) {
      if (i < line.size() && isBlank(line[i])) {
        ++i;
      } else if (line.substr(i, 2) == kIdeographicSpace) {
        i += 2;
      } else {
        break;
      }
    }
    if (i >= line.size() || line[i] == ';') continue;

    while (i < line.size() && endsKey(line[i])) ++i;
    size_t keyStart = i;
    while (i < line.size() && !endsKey(line[i])) ++i;
    std::string_view key = line.substr(keyStart, i - keyStart);
    while (i < line.size() && endsKey(line[i])) ++i;
    size_t valueEnd = line.find('\t', i);
    std::string_view value =
        line.substr(i, valueEnd == std::string_view::npos ? std::string_view::npos : valueEnd - i);
    entries_.emplace(std::string(key), std::string(value));  // the first occurrence wins
  }
}

void UxRnf::dump(FCString& out) const {
  for (const auto& [key, value] : entries_) {
    out.append(key);
    out.append('=');
    out.append(value);
    out.append('\n');
  }
}

bool UxRnf::save() {
  if (loadFailed_) return false;  // whatever the file holds is not in the table
  if (path_.empty()) return true;
  FCString text;
  dump(text);
  return text.saveAsFile(path_);
}

std::string UxRnf::fullKey(std::string_view key, int index) {
  std::string full(key);
  if (index >= 0) full += std::to_string(index);
  return full;
}

bool UxRnf::getText(FCString& out, std::string_view key, int index) const {
  auto it = entries_.find(fullKey(key, index));
  if (it == entries_.end()) return false;
  out.assign(it->second);
  return true;
}

bool UxRnf::getInteger(int32_t& out, std::string_view key, int index) const {
  auto it = entries_.find(fullKey(key, index));
  if (it == entries_.end()) return false;
  out = readInteger32(it->second);
  return true;
}

bool UxRnf::getText(FCString& out, std::string_view key, const FCString& defaultValue, int index,
                    bool storeDefault) {
  if (getText(out, key, index)) return true;
  out = defaultValue;
  if (storeDefault) setText(key, defaultValue.view(), index);
  return false;
}

bool UxRnf::getInteger(int32_t& out, std::string_view key, int32_t defaultValue, int index,
                       bool storeDefault) {
  if (getInteger(out, key, index)) return true;
  out = defaultValue;
  if (storeDefault) setInteger(key, defaultValue, index);
  return false;
}

bool UxRnf::setText(std::string_view key, std::string_view value, int index) {
  if (holdsLineBreak(key) || holdsLineBreak(value)) return false;
  entries_.insert_or_assign(fullKey(key, index), std::string(value));
  return true;
}

bool UxRnf::setInteger(std::string_view key, int32_t value, int index) {
  return setText(key, std::to_string(value), index);
}

}  // namespace yumetsu
