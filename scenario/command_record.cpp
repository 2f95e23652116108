#include "scenario/command_record.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <optional>
#include <string>
#include <vector>

#include "core/integer_text.h"
#include "scenario/command_catalog.h"
#include "scenario/command_codes.h"

namespace yumetsu {

namespace {

constexpr char kSeparator = '`';
// A backquote inside params or explain is stored as this byte.
constexpr char kStoredBackquote = 0x08;
constexpr char kChildMark = '@';
constexpr char kCommentMark = '/';
constexpr std::string_view kEscapedLineFeed = "\\n";

constexpr int32_t kMessageLayoutVersion = 3;
constexpr int kPageModeField = 3;  // the fourth comma field, counted from 0

// How a line feed of a params or explain field is written.
enum class LineFeeds {
  Raw,        // as it is: params run up to the next separator, so nothing is lost
  Escaped,    // as the two characters "\n" (params of 28 and 218, explain of 218 and 228)
  Separated,  // as a separator: the explain of every other code, which a raw line feed would cut
};

LineFeeds paramsLineFeeds(int32_t code) {
  return code == CMD_MESSAGE || code == CMD_MESSAGEGROUP ? LineFeeds::Escaped : LineFeeds::Raw;
}
// The separator is the one byte that no field can hold (a backquote in a text is stored as
// 0x08), so an explanation written with separators for its line feeds reads back unambiguously,
// and one without line feeds is written exactly as before: "c:\new" or a literal "\n" stays.
LineFeeds explainLineFeeds(int32_t code) {
  return code == CMD_MESSAGEGROUP || code == CMD_SELECTBRANCH ? LineFeeds::Escaped
                                                              : LineFeeds::Separated;
}

// Bytes of the character at i: a lead byte and the byte after it form one character.
size_t charWidth(std::string_view text, size_t i) {
  return isCp932LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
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

// The first N comma fields of text, as commaField(text, 0), commaField(text, 1), …
// in one walk; fields the text lacks are empty.
template <size_t N>
void commaFields(std::string_view text, std::string_view (&out)[N]) {
  size_t start = 0, pos = 0, index = 0;
  while (pos < text.size() && index < N) {
    const size_t width = charWidth(text, pos);
    if (width == 1 && text[pos] == ',') {
      out[index++] = text.substr(start, pos - start);
      start = pos + 1;
    }
    pos += width;
  }
  if (index < N) out[index++] = text.substr(start);
  for (; index < N; ++index) out[index] = {};
}

// text without a lead byte left dangling at its end. Such half a character (a cut text) would
// join the separator written after it into one double-byte character when read back.
std::string_view wholeCharacters(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    size_t width = charWidth(text, i);
    if (width == 1 && isCp932LeadByte(static_cast<unsigned char>(text[i])))
      return text.substr(0, i);
    i += width;
  }
  return text;
}

// Appends a params or explain field: backquotes become 0x08 and line feeds are written as
// lineFeeds says. Only single-byte characters are looked at, so a trail byte 0x60 ("～") stays
// as it is. A dangling lead byte at the end is left out (see wholeCharacters).
void appendField(std::string& out, std::string_view field, LineFeeds lineFeeds) {
  std::string_view text = wholeCharacters(field);
  for (size_t i = 0; i < text.size();) {
    size_t width = charWidth(text, i);
    if (width == 1 && text[i] == kSeparator)
      out += kStoredBackquote;
    else if (width == 1 && text[i] == '\n' && lineFeeds == LineFeeds::Escaped)
      out += kEscapedLineFeed;
    else if (width == 1 && text[i] == '\n' && lineFeeds == LineFeeds::Separated)
      out += kSeparator;
    else
      out.append(text, i, width);
    i += width;
  }
}

// True when the byte at pos starts a character, from being a character boundary at or before
// pos. A single byte searched for may also be the trail of a double-byte character ("～" ends
// in 0x60, "表" in 0x5C), and a lead byte takes the byte after it even when that is a line
// feed. Bytes that are not lead-byte values always end a character, so the lead-byte values
// just before pos pair up from the start of their run: an even run leaves pos a start.
bool startsCharacter(std::string_view text, size_t from, size_t pos) {
  size_t run = 0;
  while (pos - run > from && isCp932LeadByte(static_cast<unsigned char>(text[pos - run - 1])))
    ++run;
  return run % 2 == 0;
}

// The offset of the first character at or after from (a boundary) that is the single byte
// wanted, or the end of text. Candidates are found with memchr, so a long text costs little
// more than its length in bytes compared.
size_t findCharacter(std::string_view text, size_t from, char wanted) {
  size_t pos = from;
  while (pos < text.size()) {
    const void* hit = std::memchr(text.data() + pos, wanted, text.size() - pos);
    if (hit == nullptr) break;
    const size_t at = static_cast<size_t>(static_cast<const char*>(hit) - text.data());
    if (startsCharacter(text, pos, at)) return at;
    pos = at + 1;  // the trail ended its character: the next byte starts one
  }
  return text.size();
}

// The offset just past the next line feed at or after pos (the end when there is none).
size_t pastLineEnd(std::string_view text, size_t pos) {
  const size_t lineFeed = findCharacter(text, pos, '\n');
  return lineFeed < text.size() ? lineFeed + 1 : lineFeed;
}

// Read fields are held in small blocks: a project holds a million of them. An empty field
// holds no buffer at all.
constexpr int kFieldBlock = 16;

void setField(FCString& out, std::string_view bytes) {
  if (bytes.empty())
    out = FCString();
  else
    out.assign(kFieldBlock, bytes);
}

// Copies text to out with the two characters "\\n" turned into line feeds and returns the
// length written (at most text.size()). A backslash that is the trail byte of a double-byte
// character ("表" is 0x95 0x5C) is never taken for one. Sixteen bytes are looked at a time:
// a message group's text holds an escape every few dozen bytes.
size_t unescapeLineFeeds(std::string_view text, char* out) {
  const char* in = text.data();
  const size_t n = text.size();
  size_t i = 0, written = 0;
  size_t boundary = 0;              // a character starts here, at or before i
  auto escapeAt = [&](size_t at) {  // the backslash at `at` (at >= i) and what follows it
    std::memmove(out + written, in + i, at - i);
    written += at - i;
    if (at + 1 < n && in[at + 1] == 'n' && startsCharacter(text, boundary, at)) {
      out[written++] = '\n';
      i = at + kEscapedLineFeed.size();
    } else {
      out[written++] = in[at];  // any other backslash, or a trail byte, stays as it is
      i = at + 1;
    }
    boundary = i;  // after an escape, a single byte or a trail byte, a character starts
  };
#if defined(__SSE2__)
  const __m128i backslash = _mm_set1_epi8('\\');
  while (i + 16 <= n) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    unsigned hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, backslash)));
    if (hits == 0) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + written), bytes);
      i += 16;
      written += 16;
      continue;
    }
    escapeAt(i + static_cast<size_t>(__builtin_ctz(hits)));
  }
#endif
  while (i < n) {
    const void* hit = std::memchr(in + i, '\\', n - i);
    if (hit == nullptr) break;
    escapeAt(static_cast<size_t>(static_cast<const char*>(hit) - in));
  }
  std::memmove(out + written, in + i, n - i);
  return written + (n - i);
}

// The field with the two characters "\\n" turned into line feeds.
void setUnescapedField(FCString& out, std::string_view text) {
  // (A field the line lacks has no bytes at all, not even an address for memchr.)
  if (text.empty() || std::memchr(text.data(), '\\', text.size()) == nullptr) {
    setField(out, text);
    return;
  }
  // The text only shrinks: it is rebuilt on the stack, or in a buffer for a long one.
  char small[1024];
  std::string large;
  char* unescaped = small;
  if (text.size() > sizeof small) {
    large.resize(text.size());
    unescaped = large.data();
  }
  setField(out, std::string_view(unescaped, unescapeLineFeeds(text, unescaped)));
}

// Walks the fields of one record line. Every backquote ends exactly one field. The name and
// the numbers also end at a line feed, which ends the record (they can never hold one, and a
// line without backquotes must not swallow the lines after it); params run up to the next
// backquote only, since several commands keep line feeds there.
class FieldScanner {
public:
  FieldScanner(std::string_view text, size_t pos, bool ended = false)
      : text_(text), pos_(pos), ended_(ended) {}

  // The next field; empty once the record has ended.
  std::string_view next(bool lineFeedEnds) {
    if (ended_) return {};
    const size_t start = pos_;
    size_t end;
    if (lineFeedEnds) {
      // The line end found for an earlier field still holds while reading has not passed it.
      if (lineEnd_ == kUnknown || lineEnd_ < pos_) lineEnd_ = findCharacter(text_, pos_, '\n');
      end = findCharacter(text_.substr(0, lineEnd_), pos_, kSeparator);
      ended_ = end == lineEnd_;
    } else {
      end = findCharacter(text_, pos_, kSeparator);
      ended_ = end == text_.size();
    }
    pos_ = end < text_.size() ? end + 1 : end;  // the separator or line feed is used up
    return text_.substr(start, end - start);
  }
  // Passes over whatever follows the last field up to the end of the line.
  void finishLine() {
    if (!ended_) pos_ = pastLineEnd(text_, pos_);
    ended_ = true;
  }
  size_t pos() const { return pos_; }
  bool ended() const { return ended_; }

private:
  static constexpr size_t kUnknown = static_cast<size_t>(-1);

  std::string_view text_;
  size_t pos_;
  bool ended_;
  size_t lineEnd_ = kUnknown;  // the line feed ending the current line, or the end of text
};

// The name and the numbers of a line, the fields before its params.
struct LineHead {
  std::string_view name;
  int32_t id = 0;
  int32_t aux = 0;
  int32_t flagNumbers[4] = {};  // flags, textVersion, reserved1, reserved2 (0 when absent)
  int32_t childCount = 0;
  size_t next = 0;     // where the params start
  bool ended = false;  // the line ended before them
};

// The offset of the first separator at or after pos, or size when a byte of 0x80 or above or
// a line feed comes first or there is none: the end of a plain name.
size_t plainNameEnd(const unsigned char* bytes, size_t pos, size_t size) {
  size_t i = pos;
#if defined(__SSE2__)
  const __m128i separator = _mm_set1_epi8(kSeparator);
  const __m128i lineFeed = _mm_set1_epi8('\n');
  for (; i + 16 <= size; i += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
    const unsigned separators =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, separator)));
    const unsigned refused = static_cast<unsigned>(
        _mm_movemask_epi8(chunk) | _mm_movemask_epi8(_mm_cmpeq_epi8(chunk, lineFeed)));
    // Only what lies before the first separator counts.
    const unsigned before = separators != 0 ? (separators & (0u - separators)) - 1 : 0xFFFFu;
    if (refused & before) return size;
    if (separators != 0) return i + static_cast<size_t>(__builtin_ctz(separators));
  }
#endif
  for (; i < size && bytes[i] != kSeparator; ++i)
    if (bytes[i] >= 0x80 || bytes[i] == '\n') return size;
  return i;
}

// The head of a line the editor wrote: an ASCII name and plain decimal numbers, each ended by
// its separator. Anything else (a line feed, a double-byte character, "0x", a blank, a fifth
// flag number) gives false, and the line is read field by field instead; both read the same.
bool readPlainHead(std::string_view text, size_t pos, LineHead& head) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const size_t size = text.size();
  size_t i = plainNameEnd(bytes, pos, size);
  if (i == size) return false;
  head.name = text.substr(pos, i - pos);
  const unsigned char* at = bytes + i + 1;
  const unsigned char* const end = bytes + size;
  // A number ended by separator or other: the byte that ended it, or -1 when it is not plain.
  auto number = [&at, end](int32_t& out, unsigned char separator, unsigned char other) {
    const bool negative = at < end && *at == '-';
    at += negative ? 1 : 0;
    uint32_t value = 0;  // wraps as the integer rule's low 32 bits do
    for (unsigned digit; at < end && (digit = *at - unsigned{'0'}) <= 9; ++at)
      value = value * 10u + digit;
    if (at == end || (*at != separator && *at != other)) return -1;
    out = static_cast<int32_t>(negative ? 0u - value : value);
    return static_cast<int>(*at++);
  };
  constexpr unsigned char separator = kSeparator;
  if (number(head.id, separator, separator) < 0 || number(head.aux, separator, separator) < 0)
    return false;
  for (int k = 0;; ++k) {
    const int endedBy = number(head.flagNumbers[k], separator, ',');
    if (endedBy < 0) return false;
    if (endedBy == separator) break;
    if (k == 3) return false;  // more than four numbers: left to the field walk
  }
  if (number(head.childCount, separator, separator) < 0) return false;
  head.next = static_cast<size_t>(at - bytes);
  return true;
}

// The head of any line, field by field.
void readHeadByFields(std::string_view text, size_t pos, LineHead& head) {
  FieldScanner fields(text, pos);
  head.name = fields.next(true);
  head.id = readInteger32(fields.next(true));
  head.aux = readInteger32(fields.next(true));
  std::string_view flagsField = fields.next(true);
  head.childCount = readInteger32(fields.next(true));
  std::string_view flagNumbers[4];
  commaFields(flagsField, flagNumbers);
  for (int k = 0; k < 4; ++k) head.flagNumbers[k] = readInteger32(flagNumbers[k]);
  head.next = fields.pos();
  head.ended = fields.ended();
}

}  // namespace

namespace {

// Empties text without allocating a buffer (and without work when it has none).
void emptyText(FCString& text) {
  if (text.capacity() != 0) text = FCString();
}

}  // namespace

void UxKorvanEditData::reset() {
  code = 0;
  id = -1;
  emptyText(params);
  aux = 0;
  emptyText(explain);
  emptyText(spare);
  textVersion = 2;
  reserved1 = -1;
  children.clear();
  flags = kFlagTextNumbers;
  work = 0;
  pageMode = 0;
  source = nullptr;
  emptyText(unknownName);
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
  pageMode = code == CMD_MESSAGE ? pageModeOf(params.view()) : 0;
}

void UxKorvanEditData::fillMessage(int32_t characterId, const FCString& registeredName,
                                   const FCString& typedName, const FCString& newParams,
                                   int32_t newAux) {
  FCString names = registeredName;
  names.append('.');
  names.append(typedName);
  fill(CMD_MESSAGE, characterId, newParams, names, newAux, kMessageLayoutVersion);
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
  appendField(line, params.view(), paramsLineFeeds(code));
  line += kSeparator;
  appendField(line, explain.view(), explainLineFeeds(code));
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
  const size_t start = text[0] == kChildMark ? 1 : 0;
  LineHead head;
  if (!readPlainHead(text, start, head)) {
    head = LineHead();
    readHeadByFields(text, start, head);
  }
  code = CommandCatalog::codeOf(head.name);
  // A name starting with "/" or "@" would read back as a comment or a child: not kept.
  if (code < 0 && !head.name.empty() && head.name[0] != kCommentMark && head.name[0] != kChildMark)
    setField(unknownName, head.name);
  id = head.id;
  aux = head.aux;
  FieldScanner fields(text, head.next, head.ended);
  std::string_view paramsField = fields.next(false);
  std::string_view explainField = fields.next(true);
  // Fields after the explanation are its further lines, where line feeds are written as
  // separators; elsewhere they are passed over.
  std::string explainLines;
  if (!fields.ended() && explainLineFeeds(code) == LineFeeds::Separated) {
    explainLines.assign(explainField);
    while (!fields.ended()) explainLines.append(1, '\n').append(fields.next(true));
    explainField = explainLines;
  }
  fields.finishLine();
  *end = fields.pos();

  flags = static_cast<uint32_t>(head.flagNumbers[0]);
  if (flags & kFlagTextNumbers) {
    textVersion = head.flagNumbers[1];
    reserved1 = head.flagNumbers[2];
    if (textVersion > 1) reserved2 = head.flagNumbers[3];
  } else {
    flags |= kFlagTextNumbers;  // textVersion, reserved1 and reserved2 keep their defaults
  }
  if (paramsLineFeeds(code) == LineFeeds::Escaped)
    setUnescapedField(params, paramsField);
  else
    setField(params, paramsField);
  if (explainLineFeeds(code) == LineFeeds::Escaped)
    setUnescapedField(explain, explainField);
  else
    setField(explain, explainField);
  work = 0;
  pageMode = code == CMD_MESSAGE ? pageModeOf(params.view()) : 0;
  return head.childCount < 0 ? 0 : head.childCount;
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

}  // namespace yumetsu
