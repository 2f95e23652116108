#include "scenario/command_record.h"

#include <optional>
#include <string>
#include <vector>

#include "core/integer_text.h"
#include "scenario/command_catalog.h"

namespace {

constexpr char kSeparator = '`';
// A backquote inside params or explain is stored as this byte.
constexpr char kStoredBackquote = 0x08;
constexpr char kChildMark = '@';
constexpr char kCommentMark = '/';
constexpr std::string_view kEscapedLineFeed = "\\n";

constexpr int32_t kCodeMessage = 28;
constexpr int32_t kCodeMessageGroup = 218;
constexpr int32_t kCodeSelectBranch = 228;
constexpr int32_t kMessageLayoutVersion = 3;
constexpr int kPageModeField = 3;  // the fourth comma field, counted from 0

// Which fields of a code carry line feeds as the two characters "\n".
bool paramsEscapeLineFeeds(int32_t code) {
  return code == kCodeMessage || code == kCodeMessageGroup;
}
bool explainEscapesLineFeeds(int32_t code) {
  return code == kCodeMessageGroup || code == kCodeSelectBranch;
}

// Bytes of the character at i: a lead byte and the byte after it form one character.
size_t charWidth(std::string_view text, size_t i) {
  return isCp932LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
}

// The offset just past the next line feed at or after pos (the end when there is none).
size_t pastLineEnd(std::string_view text, size_t pos) {
  while (pos < text.size()) {
    size_t width = charWidth(text, pos);
    if (width == 1 && text[pos] == '\n') return pos + 1;
    pos += width;
  }
  return text.size();
}

// The field of index n (from 0) of text cut at commas; empty when text has fewer fields.
std::string_view commaField(std::string_view text, int n) {
  size_t start = 0, pos = 0;
  int index = 0;
  while (pos < text.size()) {
    size_t width = charWidth(text, pos);
    if (width == 1 && text[pos] == ',') {
      if (index == n) return text.substr(start, pos - start);
      ++index;
      start = pos + 1;
    }
    pos += width;
  }
  return index == n ? text.substr(start) : std::string_view();
}

// text without a lead byte left dangling at its end. Such half a character (a cut text) would
// join the separator written after it into one double-byte character when read back.
std::string_view wholeCharacters(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    size_t width = charWidth(text, i);
    if (width == 1 && isCp932LeadByte(static_cast<unsigned char>(text[i]))) return text.substr(0, i);
    i += width;
  }
  return text;
}

// Appends a params or explain field: backquotes become 0x08 and, when asked, line feeds the
// two characters "\n". Only single-byte characters are looked at, so a trail byte 0x60 ("～")
// stays as it is. A dangling lead byte at the end is left out (see wholeCharacters).
void appendField(std::string& out, std::string_view field, bool escapeLineFeeds) {
  std::string_view text = wholeCharacters(field);
  for (size_t i = 0; i < text.size();) {
    size_t width = charWidth(text, i);
    if (width == 1 && text[i] == kSeparator)
      out += kStoredBackquote;
    else if (width == 1 && text[i] == '\n' && escapeLineFeeds)
      out += kEscapedLineFeed;
    else
      out.append(text, i, width);
    i += width;
  }
}

// Read fields are held in small blocks: a project holds a million of them. An empty field
// holds no buffer at all.
constexpr int kFieldBlock = 16;

FCString fieldText(std::string_view bytes) {
  FCString text;
  if (!bytes.empty()) text.assign(kFieldBlock, bytes);
  return text;
}

// The two characters "\n" turned into a line feed; a backslash that is the trail byte of a
// double-byte character ("表" is 0x95 0x5C) is never taken for one.
FCString unescapeLineFeeds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    size_t width = charWidth(text, i);
    if (width == 1 && text.compare(i, kEscapedLineFeed.size(), kEscapedLineFeed) == 0) {
      out += '\n';
      i += kEscapedLineFeed.size();
      continue;
    }
    out.append(text, i, width);
    i += width;
  }
  return fieldText(out);
}

// Walks the fields of one record line. Every backquote ends exactly one field. The name and
// the numbers also end at a line feed, which ends the record (they can never hold one, and a
// line without backquotes must not swallow the lines after it); params run up to the next
// backquote only, since several commands keep line feeds there.
class FieldScanner {
public:
  FieldScanner(std::string_view text, size_t pos) : text_(text), pos_(pos) {}

  // The next field; empty once the record has ended.
  std::string_view next(bool lineFeedEnds) {
    if (ended_) return {};
    size_t start = pos_;
    while (pos_ < text_.size()) {
      size_t width = charWidth(text_, pos_);
      bool separator = width == 1 && text_[pos_] == kSeparator;
      bool lineEnd = width == 1 && text_[pos_] == '\n' && lineFeedEnds;
      if (separator || lineEnd) {
        ended_ = lineEnd;
        size_t end = pos_++;  // the separator or line feed is used up
        return text_.substr(start, end - start);
      }
      pos_ += width;
    }
    ended_ = true;
    return text_.substr(start);
  }
  // Passes over whatever follows the last field up to the end of the line.
  void finishLine() {
    if (!ended_) pos_ = pastLineEnd(text_, pos_);
    ended_ = true;
  }
  size_t pos() const { return pos_; }

private:
  std::string_view text_;
  size_t pos_;
  bool ended_ = false;
};

}  // namespace

void UxKorvanEditData::reset() {
  code = 0;
  id = -1;
  params = FCString();  // emptied without allocating a buffer
  aux = 0;
  explain = FCString();
  spare = FCString();
  textVersion = 2;
  reserved1 = -1;
  children.clear();
  flags = kFlagTextNumbers;
  work = 0;
  pageMode = 0;
  source = nullptr;
  unknownName = FCString();
}

void UxKorvanEditData::fill(int32_t newCode, int32_t newId, const FCString& newParams,
                            const FCString& newExplain, int32_t newAux, int32_t layoutVersion) {
  code = newCode;
  id = newId;
  params = newParams;
  explain = newExplain;
  aux = newAux;
  unknownName = FCString();
  if (layoutVersion >= 0 && layoutVersion <= 15)
    flags = (flags & ~kLayoutVersionMask) |
            (static_cast<uint32_t>(layoutVersion) << kLayoutVersionShift);
  reserved2 = 0;
  pageMode = code == kCodeMessage ? pageModeOf(params.view()) : 0;
}

void UxKorvanEditData::fillMessage(int32_t characterId, const FCString& registeredName,
                                   const FCString& typedName, const FCString& newParams,
                                   int32_t newAux) {
  FCString names = registeredName;
  names.append('.');
  names.append(typedName);
  fill(kCodeMessage, characterId, newParams, names, newAux, kMessageLayoutVersion);
}

void UxKorvanEditData::copyFrom(const UxKorvanEditData& other) {
  work = 0;
  if (&other == this) return;
  code = other.code;
  id = other.id;
  params = other.params;
  aux = other.aux;
  explain = other.explain;
  reserved1 = other.reserved1;
  pageMode = other.pageMode;
  source = other.source;
  unknownName = other.unknownName;
  flags = (flags & kOwnFlagsOnCopy) | (other.flags & ~kOwnFlagsOnCopy);
  textVersion = (other.flags & kFlagTextNumbers) ? other.textVersion : 0;
  std::vector<UxKorvanEditData*> references;
  for (UxKorvanEditData* child : other.children) references.push_back(child);
  children.clear();
  for (UxKorvanEditData* child : references) children.append(child, false);
}

int UxKorvanEditData::layoutVersion() const {
  return static_cast<int>((flags & kLayoutVersionMask) >> kLayoutVersionShift);
}

void UxKorvanEditData::writeLine(FCString& out, bool numericCode) const {
  std::string line;
  std::optional<std::string_view> name = CommandCatalog::nameOf(code);
  if (!name && !unknownName.empty())
    line += wholeCharacters(unknownName.view());  // an unknown command keeps its name
  else if (numericCode)
    line += std::to_string(code);
  else if (name)
    line += *name;
  line += kSeparator;
  line += std::to_string(id);
  line += kSeparator;
  line += std::to_string(aux);
  line += kSeparator;
  line += std::to_string(static_cast<int32_t>(flags));
  if (flags & kFlagTextNumbers) {
    for (int32_t number : {textVersion, reserved1, reserved2}) {
      line += ',';
      line += std::to_string(number);
    }
  }
  line += kSeparator;
  line += std::to_string(children.count());
  line += kSeparator;
  appendField(line, params.view(), paramsEscapeLineFeeds(code));
  line += kSeparator;
  appendField(line, explain.view(), explainEscapesLineFeeds(code));
  line += '\n';
  out.append(line);
  for (const UxKorvanEditData* child : children) {
    out.append(kChildMark);
    child->writeLine(out, numericCode);
  }
}

int UxKorvanEditData::readLine(const FCString& text) {
  size_t end = 0;
  return readLine(text.view(), &end);
}

int UxKorvanEditData::readLine(std::string_view text, size_t* end) {
  if (text.empty() || text[0] == '\n' || text[0] == kCommentMark) {
    *end = pastLineEnd(text, 0);
    return -1;
  }
  reset();
  reserved2 = 0;
  FieldScanner fields(text, text[0] == kChildMark ? 1 : 0);
  std::string_view name = fields.next(true);
  code = CommandCatalog::codeOf(name);
  // A name starting with "/" or "@" would read back as a comment or a child: not kept.
  if (code < 0 && !name.empty() && name[0] != kCommentMark && name[0] != kChildMark)
    unknownName = fieldText(name);
  id = readInteger32(fields.next(true));
  aux = readInteger32(fields.next(true));
  std::string_view flagsField = fields.next(true);
  int32_t childCount = readInteger32(fields.next(true));
  std::string_view paramsField = fields.next(false);
  std::string_view explainField = fields.next(true);
  fields.finishLine();
  *end = fields.pos();

  flags = readUnsigned32(flagsField);
  if (flags & kFlagTextNumbers) {
    textVersion = readInteger32(commaField(flagsField, 1));
    reserved1 = readInteger32(commaField(flagsField, 2));
    if (textVersion > 1) reserved2 = readInteger32(commaField(flagsField, 3));
  } else {
    flags |= kFlagTextNumbers;  // textVersion, reserved1 and reserved2 keep their defaults
  }
  params = paramsEscapeLineFeeds(code) ? unescapeLineFeeds(paramsField) : fieldText(paramsField);
  explain = explainEscapesLineFeeds(code) ? unescapeLineFeeds(explainField)
                                          : fieldText(explainField);
  work = 0;
  pageMode = code == kCodeMessage ? pageModeOf(params.view()) : 0;
  return childCount < 0 ? 0 : childCount;
}

UxKorvanEditData::TreeRead UxKorvanEditData::readTree(std::string_view text, size_t& pos) {
  return readTreeAt(text, pos, 0);
}

UxKorvanEditData::TreeRead UxKorvanEditData::readTreeAt(std::string_view text, size_t& pos,
                                                        int depth) {
  size_t used = 0;
  int childCount = readLine(text.substr(pos), &used);
  pos += used;
  if (childCount < 0) return TreeRead::NotACommand;
  // The count is only a promise: the children are the "@" lines actually present.
  for (int i = 0; i < childCount && pos < text.size() && text[pos] == kChildMark; ++i) {
    if (depth + 1 > kMaxChildDepth) return TreeRead::TooDeep;
    auto* child = new UxKorvanEditData;
    children.append(child, true);
    if (child->readTreeAt(text, pos, depth + 1) == TreeRead::TooDeep) return TreeRead::TooDeep;
  }
  return TreeRead::Read;
}

int32_t UxKorvanEditData::pageModeOf(std::string_view text) {
  return readInteger32(commaField(text, kPageModeField));
}
