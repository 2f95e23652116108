/*
 * Implements FCString as a handle on a reference-counted FCStringRep. Copies share one rep through
 * retain and release, and every change of the text first takes a rep of its own (reserveOwn,
 * makeRep, adoptRep), so it never shows through another copy. Buffers come from malloc in
 * multiples of the block size and end in a NUL, and lengths stay within kMaxLength. Allocation
 * failures throw NotEnoughMemoryException with the operation's context text. Character walks step
 * by charLength over the CP932 bytes. cursor_ is a byte offset that cursor() clamps to the length,
 * and the scanners move it past what they consume.
 */
#include "core/fc_string.h"

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <ostream>
#include <string>

#include "core/diagnostic.h"
#include "core/format_text.h"
#include "core/integer_text.h"
#include "core/prompter.h"

namespace yumetsu {

namespace {

constexpr int kMinimumBlockSize = 16;
// The longest text a rep can hold: its length and capacity are int32.
constexpr int64_t kMaxLength = std::numeric_limits<int32_t>::max() - 1;

const char kContextCreate[] = "FCString - create()";
const char kContextFormat[] = "FCString - create(LPCTSTR,...)";
const char kContextAppend[] = "FCString - append";
const char kContextPrepend[] = "FCString - prepend";
const char kContextCopy[] = "FCString";
const char kContextSeek[] = "FCString - seek";
const char kSubstringTitle[] = "FCString class";

// blockSize * ((length + 1) / blockSize + 1), limited to what an int32 capacity holds.
int32_t capacityFor(int64_t length, int32_t blockSize) {
  // The result is always more than length + 1: length 20 in blocks of 16 gives 16 * (21 / 16 + 1)
  // = 32. Since kMaxLength is INT32_MAX - 1, the clamp still leaves room for the NUL.
  int64_t capacity = blockSize * ((length + 1) / blockSize + 1);
  return static_cast<int32_t>(std::min<int64_t>(capacity, std::numeric_limits<int32_t>::max()));
}

// A new unshared rep holding first followed by second.
FCStringRep* makeRep(int blockSize, std::string_view first, std::string_view second,
                     const char* context) {
  const int64_t length = static_cast<int64_t>(first.size()) + static_cast<int64_t>(second.size());
  // Each size is checked before the sum, so huge size_t values cannot wrap it.
  if (static_cast<uint64_t>(first.size()) > static_cast<uint64_t>(kMaxLength) ||
      static_cast<uint64_t>(second.size()) > static_cast<uint64_t>(kMaxLength) ||
      length > kMaxLength)
    throw NotEnoughMemoryException(context);
  const int32_t block = std::max(blockSize, kMinimumBlockSize);
  const int32_t capacity = capacityFor(length, block);
  char* text = static_cast<char*>(std::malloc(static_cast<size_t>(capacity)));
  // The rep is made only when the buffer was; either failure frees what was taken and throws.
  FCStringRep* rep = text ? new (std::nothrow) FCStringRep : nullptr;
  if (!rep) {
    std::free(text);
    throw NotEnoughMemoryException(context);
  }
  if (!first.empty()) std::memcpy(text, first.data(), first.size());
  if (!second.empty()) std::memcpy(text + first.size(), second.data(), second.size());
  text[length] = '\0';
  rep->length = static_cast<int32_t>(length);
  rep->capacity = capacity;
  rep->blockSize = block;
  rep->text = text;
  return rep;
}

void retain(FCStringRep* rep) {
  // Increments need no ordering; the acq_rel in release makes every owner's writes visible before
  // the last owner frees the text.
  if (rep) rep->references.fetch_add(1, std::memory_order_relaxed);
}

void release(FCStringRep* rep) {
  if (rep == nullptr || rep->references.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  std::free(rep->text);
  delete rep;
}

const unsigned char* bytes(const char* text) {
  return reinterpret_cast<const unsigned char*>(text);
}

// The byte length of the character at pos in text of length bytes (pos < length).
int charLength(const char* text, int pos, int length) {
  // A lead byte in the last position counts as one byte, so no walk reads past length.
  return isCp932LeadByte(bytes(text)[pos]) && pos + 1 < length ? 2 : 1;
}

// The 16-bit code of the character at pos (pos < length).
uint16_t charCode(const char* text, int pos, int length) {
  const unsigned char* b = bytes(text);
  // The lead byte goes high and the trail byte low: 0x95 0x5C gives 0x955C.
  if (charLength(text, pos, length) == 2) return static_cast<uint16_t>(b[pos] << 8 | b[pos + 1]);
  return b[pos];
}

// True when the CP932 text set holds the character code.
bool setContains(std::string_view set, uint16_t code) {
  // set is walked character by character, so a trail byte inside set never matches a single-byte
  // code.
  const int length = static_cast<int>(set.size());
  for (int i = 0; i < length; i += charLength(set.data(), i, length))
    if (charCode(set.data(), i, length) == code) return true;
  return false;
}

// The start of the character before pos (0 < pos <= length). Bytes that are not lead bytes
// always end a character, so the walk goes back over the run of lead-byte values before pos
// only; inside that run characters pair up from its start.
int previousCharStart(const char* text, int pos) {
  const unsigned char* b = bytes(text);
  // For bytes 0x95 0x5C 0x41 with pos 2, the run before pos-1 holds one lead value (0x95), so the
  // character starts at 0. With pos 3, 0x5C is not a lead byte, so the character starts at 2.
  int runStart = pos - 1;
  while (runStart > 0 && isCp932LeadByte(b[runStart - 1])) --runStart;
  // Bytes runStart .. pos-2 are lead-byte values; characters start at runStart, runStart+2, ...
  return ((pos - 1 - runStart) % 2 == 1) ? pos - 2 : pos - 1;
}

// The first character boundary at or after pos.
int boundaryAtOrAfter(const char* text, int pos, int length) {
  // Both boundary helpers walk from the start, since only a forward walk tells lead bytes from
  // trail bytes.
  int i = 0;
  while (i < pos && i < length) i += charLength(text, i, length);
  return std::min(i, length);
}

// The last character boundary at or before pos.
int boundaryAtOrBefore(const char* text, int pos, int length) {
  int i = 0;
  while (i < length) {
    int next = i + charLength(text, i, length);
    if (next > pos) break;
    i = next;
  }
  return i;
}

// The text format and args make, at most kMaxLength bytes; nothing when it would be longer or
// memory runs out.
std::optional<std::string> formatWithin(const char* format, va_list args) {
  std::string text;
  try {
    // A too-long result and bad_alloc both yield nothing, which the callers turn into
    // NotEnoughMemoryException.
    if (formatText(text, static_cast<size_t>(kMaxLength), format, args)) return text;
  } catch (const std::bad_alloc&) {
  }
  return std::nullopt;
}

}  // namespace

// --- construction -----------------------------------------------------------------------

FCString::FCString(const char* text) { assign(kDefaultBlockSize, text); }

FCString::FCString(std::string_view bytes) { assign(bytes); }

// Shares other's rep; cursor_ is not copied.
FCString::FCString(const FCString& other) : rep_(other.rep_) { retain(rep_); }

// other is left with no rep and cursor 0.
FCString::FCString(FCString&& other) noexcept : rep_(other.rep_) {
  other.rep_ = nullptr;
  other.cursor_ = 0;
}

FCString& FCString::operator=(const FCString& other) {
  copy(other);
  return *this;
}

FCString& FCString::operator=(FCString&& other) noexcept {
  // A self-move keeps the rep; the cursor is reset either way.
  if (this != &other) {
    release(rep_);
    rep_ = other.rep_;
    other.rep_ = nullptr;
    other.cursor_ = 0;
  }
  cursor_ = 0;
  return *this;
}

FCString& FCString::operator=(const char* text) {
  assign(kDefaultBlockSize, text);
  return *this;
}

FCString::~FCString() { release(rep_); }

void FCString::adoptRep(FCStringRep* rep) {
  // The old rep is released before the new one is taken, so callers build the new rep from view()
  // first. cursor_ is reset, and callers that want to keep it save and restore it.
  release(rep_);
  rep_ = rep;
  cursor_ = 0;
}

void FCString::assign(int blockSize, const char* text) {
  // Null text counts as empty.
  adoptRep(
      makeRep(blockSize, text ? std::string_view(text) : std::string_view(), {}, kContextCreate));
}

void FCString::assign(std::string_view bytes) {
  adoptRep(makeRep(kDefaultBlockSize, bytes, {}, kContextCreate));
}

void FCString::assign(int blockSize, std::string_view bytes) {
  adoptRep(makeRep(blockSize, bytes, {}, kContextCreate));
}

void FCString::copy(const FCString& other) {
  retain(other.rep_);  // before the release, so that copying oneself keeps the rep alive
  adoptRep(other.rep_);
}

FCString FCString::formatted(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::optional<std::string> text = formatWithin(format, args);
  va_end(args);
  // A result longer than kMaxLength throws here, before any rep is built.
  if (!text) throw NotEnoughMemoryException(kContextFormat);
  FCString result;
  result.adoptRep(makeRep(kDefaultBlockSize, *text, {}, kContextFormat));
  return result;
}

void FCString::createFormatted(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::optional<std::string> text = formatWithin(format, args);
  va_end(args);
  if (!text) throw NotEnoughMemoryException(kContextFormat);
  adoptRep(makeRep(kDefaultBlockSize, *text, {}, kContextFormat));
}

void FCString::clear() {
  // An unshared rep is emptied in place and keeps its capacity; a shared or missing one is
  // replaced by a new empty rep, so other copies keep their text.
  if (rep_ && !rep_->shared()) {
    rep_->length = 0;
    rep_->text[0] = '\0';
    cursor_ = 0;
    return;
  }
  adoptRep(makeRep(rep_ ? rep_->blockSize : kDefaultBlockSize, {}, {}, kContextCreate));
}

// --- appending and editing --------------------------------------------------------------

FCStringRep* FCString::reserveOwn(int64_t extra, const char* context) {
  const int64_t length = rep_ ? rep_->length : 0;
  // These checks come before anything is touched, so a throw leaves the string as it was.
  if (extra < 0 || extra > kMaxLength || length + extra > kMaxLength)
    throw NotEnoughMemoryException(context);
  // The +1 is for the NUL.
  const int64_t needed = length + extra + 1;
  // Fast path: the rep is already this string's own and has room.
  if (rep_ && !rep_->shared() && needed <= rep_->capacity) return rep_;
  if (rep_ == nullptr || rep_->shared()) {
    // A shared or missing rep is first copied into a private one, keeping the cursor.
    FCStringRep* own = makeRep(rep_ ? rep_->blockSize : kDefaultBlockSize, view(), {}, context);
    const int cursor = cursor_;
    adoptRep(own);
    cursor_ = cursor;
    if (needed <= own->capacity) return own;
  }
  // Geometric growth keeps a run of appends linear in the bytes appended.
  const int64_t grown = std::max<int64_t>(capacityFor(needed - 1, rep_->blockSize),
                                          static_cast<int64_t>(rep_->capacity) * 2);
  // With capacity 32, block 16 and 40 bytes needed, capacityFor(39, 16) is 48 and doubling gives
  // 64, so 64 is taken.
  const int32_t capacity =
      static_cast<int32_t>(std::min<int64_t>(grown, std::numeric_limits<int32_t>::max()));
  // realloc is allowed because the rep is unshared here; if it fails, the old buffer stays valid
  // and the string keeps its text.
  char* text = static_cast<char*>(std::realloc(rep_->text, static_cast<size_t>(capacity)));
  if (!text) throw NotEnoughMemoryException(context);
  rep_->text = text;
  rep_->capacity = capacity;
  return rep_;
}

FCString& FCString::append(std::string_view bytes) {
  if (bytes.empty()) return *this;
  if (bytes.size() > static_cast<uint64_t>(kMaxLength))
    throw NotEnoughMemoryException(kContextAppend);
  // The bytes may lie inside this string's own buffer, which growing can move.
  const char* own = rep_ ? rep_->text : nullptr;
  const bool inside = own && bytes.data() >= own && bytes.data() < own + rep_->capacity;
  const size_t offset = inside ? static_cast<size_t>(bytes.data() - own) : 0;
  FCStringRep* rep = reserveOwn(static_cast<int64_t>(bytes.size()), kContextAppend);
  // The buffer may have moved or been copied, but the text's bytes keep their offset, so
  // s.append(s.view()) reads them from the new place.
  const char* source = inside ? rep->text + offset : bytes.data();
  std::memmove(rep->text + rep->length, source, bytes.size());
  rep->length += static_cast<int32_t>(bytes.size());
  rep->text[rep->length] = '\0';
  return *this;
}

FCString& FCString::append(const char* text, size_t count) {
  if (!text) return *this;
  // strnlen stops at the first NUL within count bytes.
  return append(std::string_view(text, strnlen(text, count)));
}

FCString& FCString::prepend(std::string_view bytes) {
  if (bytes.empty()) return *this;
  if (bytes.size() > static_cast<uint64_t>(kMaxLength))
    throw NotEnoughMemoryException(kContextPrepend);
  const int cursor = cursor_;
  adoptRep(makeRep(rep_ ? rep_->blockSize : kDefaultBlockSize, bytes, view(), kContextPrepend));
  // The cursor keeps its byte value, so after prepending "ab", cursor 5 points where old offset 3
  // was.
  cursor_ = cursor;
  return *this;
}

namespace {

// The digits of value in radix (2 to 36; anything else counts as 10), lower case.
std::string digitsOf(uint64_t value, int radix) {
  if (radix < 2 || radix > 36) radix = 10;
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string digits;
  // The do-while makes 0 yield "0".
  do {
    digits.insert(digits.begin(), kDigits[value % static_cast<uint64_t>(radix)]);
    value /= static_cast<uint64_t>(radix);
  } while (value != 0);
  return digits;
}

// Fits digits to width: left-filled when shorter, only the last width kept when longer.
std::string fitToWidth(std::string digits, int width, char fill) {
  if (width <= 0) return digits;
  const size_t w = static_cast<size_t>(width);
  // "42" at width 5 with fill '0' gives "00042"; "12345" at width 3 keeps "345".
  if (digits.size() < w)
    digits.insert(digits.begin(), w - digits.size(), fill);
  else if (digits.size() > w)
    digits.erase(0, digits.size() - w);
  return digits;
}

}  // namespace

FCString& FCString::appendNumber(int32_t value, int radix, int width, char fill) {
  const bool negative = value < 0;
  // Negating in 64 bits handles INT32_MIN, whose magnitude 2147483648 fits.
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(static_cast<int64_t>(value))
                                      : static_cast<uint64_t>(value);
  std::string digits = digitsOf(magnitude, radix);
  // The sign is added before fitting, so width counts it.
  if (negative) digits.insert(digits.begin(), '-');
  return append(fitToWidth(std::move(digits), width, fill));
}

FCString& FCString::appendUnsigned(uint32_t value, int radix, int width, char fill) {
  return append(fitToWidth(digitsOf(value, radix), width, fill));
}

void FCString::replaceAll(std::string_view from, std::string_view to) {
  if (from.empty() || !rep_ || rep_->length == 0) return;
  const char* text = rep_->text;
  const int length = rep_->length;
  const int size = static_cast<int>(std::min<size_t>(from.size(), kMaxLength));
  std::string result;
  bool changed = false;
  int i = 0;
  while (i < length) {
    // i steps by charLength, so matches are tried only at character starts and never begin on a
    // trail byte.
    if (length - i >= size && std::memcmp(text + i, from.data(), from.size()) == 0) {
      // The match must also end on a character boundary of the text.
      int end = i;
      while (end < i + size) end += charLength(text, end, length);
      // A match that ends inside a double-byte character is rejected, and that character is copied
      // as it is.
      if (end == i + size) {
        result.append(to);
        i = end;
        changed = true;
        continue;
      }
    }
    const int step = charLength(text, i, length);
    result.append(text + i, static_cast<size_t>(step));
    i += step;
  }
  // The rep is replaced only when something matched, so an unchanged string keeps its shared rep
  // and its cursor.
  if (changed) adoptRep(makeRep(rep_->blockSize, result, {}, kContextCreate));
}

namespace {

// Applies map to every single-byte character, leaving double-byte characters as they are.
template <class Map>
void mapAsciiLetters(char* text, int length, Map map) {
  for (int i = 0; i < length;) {
    const int step = charLength(text, i, length);
    // Trail bytes are skipped along with their lead byte, so one such as 0x61 is never taken for
    // "a".
    if (step == 1) text[i] = map(text[i]);
    i += step;
  }
}

}  // namespace

void FCString::toUpperAscii() {
  if (!rep_ || rep_->length == 0) return;
  // mutableData unshares first, so other copies keep their case.
  char* text = mutableData();
  mapAsciiLetters(text, rep_->length,
                  [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; });
}

void FCString::toLowerAscii() {
  if (!rep_ || rep_->length == 0) return;
  char* text = mutableData();
  mapAsciiLetters(text, rep_->length,
                  [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; });
}

// reserveOwn with no extra room only unshares.
char* FCString::mutableData() { return reserveOwn(0, kContextCopy)->text; }

// --- inspection -------------------------------------------------------------------------

int FCString::charCount() const {
  const int length = this->length();
  const char* text = c_str();
  int count = 0;
  // A double-byte character counts once: 0x95 0x5C 0x41 gives 2.
  for (int i = 0; i < length; i += charLength(text, i, length)) ++count;
  return count;
}

bool FCString::equal(const FCString& other) const {
  // The same rep means the same text, with no bytes compared.
  return rep_ == other.rep_ || view() == other.view();
}

int32_t FCString::toInteger(bool fromCursor) const {
  // With fromCursor, parsing starts at the clamped cursor.
  return readInteger32(fromCursor ? view().substr(static_cast<size_t>(cursor())) : view());
}

uint32_t FCString::toUnsigned(bool fromCursor) const {
  return readUnsigned32(fromCursor ? view().substr(static_cast<size_t>(cursor())) : view());
}

bool FCString::isValidFileName(bool strict) const {
  static constexpr std::string_view kForbidden = "\\/:*?\"<>|";
  static constexpr std::string_view kStrictlyForbidden = "+,;=[]";
  const int length = this->length();
  const char* text = c_str();
  for (int i = 0; i < length; i += charLength(text, i, length)) {
    // Double-byte characters are skipped, so the 0x5C trail byte of 0x95 0x5C is not taken for
    // "\".
    if (charLength(text, i, length) == 2) continue;
    if (kForbidden.find(text[i]) != std::string_view::npos) return false;
    if (strict && kStrictlyForbidden.find(text[i]) != std::string_view::npos) return false;
  }
  return true;
}

uint16_t FCString::currentChar() const {
  const int at = cursor();
  // Returns 0 at the end of the text.
  return at < length() ? charCode(c_str(), at, length()) : 0;
}

// --- cursor -----------------------------------------------------------------------------

int FCString::cursor() const { return std::min(cursor_, length()); }

void FCString::seek(int offset, int origin) {
  int64_t base = 0;
  if (origin == kFromCursor)
    base = cursor();
  else if (origin == kFromEnd)
    base = length();
  // Computed in 64 bits so base + offset cannot overflow; target may equal length, and any other
  // out-of-range target throws with the cursor unchanged.
  const int64_t target = base + offset;
  if (target < 0 || target > length()) throw OutOfBoundException(kContextSeek);
  cursor_ = static_cast<int>(target);
}

bool FCString::prevChar() {
  const int at = cursor();
  if (at == 0) return false;
  cursor_ = previousCharStart(c_str(), at);
  return true;
}

void FCString::moveChars(int n, int origin) {
  if (origin == kFromStart) {
    cursor_ = 0;
  } else if (origin == kFromEnd) {
    cursor_ = length();
    // From the end, n counts backwards: moveChars(2, kFromEnd) ends two characters before the end.
    n = -n;
  } else {
    cursor_ = cursor();
  }
  // Each loop stops early when nextChar or prevChar returns false.
  for (; n > 0 && nextChar(); --n) {
  }
  for (; n < 0 && prevChar(); ++n) {
  }
}

void FCString::skipChars(std::string_view set) {
  const int length = this->length();
  const char* text = c_str();
  int i = cursor();
  while (i < length && setContains(set, charCode(text, i, length)))
    i += charLength(text, i, length);
  cursor_ = i;
}

bool FCString::findChar(uint16_t character) {
  const int length = this->length();
  const char* text = c_str();
  for (int i = cursor(); i < length; i += charLength(text, i, length)) {
    if (charCode(text, i, length) == character) {
      cursor_ = i;
      return true;
    }
  }
  // When nothing is found, the cursor is left at the end, so later scans find nothing.
  cursor_ = length;
  return false;
}

bool FCString::findAnyOf(std::string_view set) {
  const int length = this->length();
  const char* text = c_str();
  for (int i = cursor(); i < length; i += charLength(text, i, length)) {
    if (setContains(set, charCode(text, i, length))) {
      cursor_ = i;
      return true;
    }
  }
  cursor_ = length;
  return false;
}

int FCString::scanToken(std::string_view separators, bool keepEmpty, int& begin, int& end,
                        uint16_t* found) {
  const int length = this->length();
  const char* text = c_str();
  int i = cursor();
  if (found) *found = 0;
  if (!keepEmpty) {
    // Without keepEmpty, runs of separators are skipped, so ",,a" yields just "a".
    while (i < length && setContains(separators, charCode(text, i, length)))
      i += charLength(text, i, length);
  }
  if (i >= length) {
    // With no token left, the cursor and both bounds go to the end.
    cursor_ = length;
    begin = end = length;
    return kNoToken;
  }
  begin = i;
  while (i < length) {
    const uint16_t code = charCode(text, i, length);
    if (setContains(separators, code)) {
      end = i;
      if (found) *found = code;
      cursor_ = i + charLength(text, i, length);
      // kTokenAtEnd is returned when keepEmpty is set and the separator was the last character:
      // "a," gives "a" with an empty token still due.
      return keepEmpty && cursor_ >= length ? kTokenAtEnd : kToken;
    }
    i += charLength(text, i, length);
  }
  end = cursor_ = length;
  return kToken;
}

int FCString::nextToken(FCString& out, std::string_view separators, bool keepEmpty,
                        uint16_t* found) {
  int begin = 0, end = 0;
  const int result = scanToken(separators, keepEmpty, begin, end, found);
  if (result == kNoToken)
    out.clear();
  else
    out.assign(view().substr(static_cast<size_t>(begin), static_cast<size_t>(end - begin)));
  return result;
}

int FCString::split(FCString* out, int count, std::string_view separators, bool lastTakesRest,
                    bool keepEmpty, std::string_view skipSet) {
  int filled = 0;
  while (filled < count) {
    if (!skipSet.empty()) skipChars(skipSet);
    // The last slot takes the rest, separators included: "a,b,c" split into 2 gives "a" and "b,c".
    if (lastTakesRest && filled == count - 1) {
      // An empty remainder leaves the last slot unfilled.
      if (atEnd()) break;
      out[filled++].assign(view().substr(static_cast<size_t>(cursor())));
      cursor_ = length();
      break;
    }
    const int result = nextToken(out[filled], separators, keepEmpty);
    if (result == kNoToken) break;
    ++filled;
    if (result == kTokenAtEnd) {  // the text ended on a separator: one more, empty slot
      if (filled < count) out[filled++].clear();
      break;
    }
  }
  return filled;
}

int FCString::countTokens(std::string_view separators, bool keepEmpty) {
  const int saved = cursor_;
  int count = 0;
  int begin = 0, end = 0;
  for (;;) {
    const int result = scanToken(separators, keepEmpty, begin, end, nullptr);
    if (result == kNoToken) break;
    // With keepEmpty, "a,b," counts 1 for "a", then 2 for "b" and the trailing empty token, giving
    // 3.
    count +=
        result == kTokenAtEnd ? 2 : 1;  // a text ending on a separator ends with an empty token
    if (result == kTokenAtEnd) break;
  }
  // The cursor is restored, so counting consumes nothing.
  cursor_ = saved;
  return count;
}

bool FCString::nextLine(FCString& out, bool trim, bool fullWidthTrim) {
  const int length = this->length();
  const char* text = c_str();
  int i = cursor();
  if (i >= length) {
    out.clear();
    return false;
  }
  // Only leading spaces and tabs are trimmed; trailing ones stay.
  if (trim) {
    constexpr uint16_t kIdeographicSpace = 0x8140;
    for (; i < length; i += charLength(text, i, length)) {
      const uint16_t code = charCode(text, i, length);
      if (code != ' ' && code != '\t' && !(fullWidthTrim && code == kIdeographicSpace)) break;
    }
  }
  const int begin = i;
  // Only CR LF ends a line; a lone CR or LF stays in it.
  while (i < length && !(text[i] == '\r' && i + 1 < length && text[i + 1] == '\n'))
    i += charLength(text, i, length);
  out.assign(view().substr(static_cast<size_t>(begin), static_cast<size_t>(i - begin)));
  // The cursor moves past the CR LF, or to the end for the last line.
  cursor_ = i < length ? i + 2 : length;
  return true;
}

void FCString::substring(FCString& out, int from, int to) const {
  const int length = this->length();
  // Out-of-range offsets show a warning with the values and give an empty result.
  if (from < 0 || to < 0 || from > length || to > length) {
    FCString message =
        FCString::formatted("  start:%d\n    end:%d\nstrings:%d\n length:%d", from, to, 0, length);
    defaultPrompter().ask(kSubstringTitle, message, PromptButtons::Ok, PromptKind::Warning);
    out.clear();
    return;
  }
  // Offsets are bytes and may come in either order: (5, 2) gives bytes 2 to 4.
  if (from > to) std::swap(from, to);
  out.assign(view().substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
}

void FCString::substringChars(FCString& out, int start, int count, int flags) const {
  const int length = this->length();
  const char* text = c_str();
  // start and count are clamped into the text: start -3 with count 5 gives begin 0 and end 2.
  int64_t begin = std::clamp<int64_t>(start, 0, length);
  int64_t end =
      std::clamp<int64_t>(static_cast<int64_t>(start) + std::max(count, 0), begin, length);
  // kWholeCharacters moves begin forward and end back to character boundaries: in 0x95 0x5C 0x41
  // with start 1 and count 2, begin becomes 2 and end stays 3, leaving "A".
  if (flags & kWholeCharacters) {
    begin = boundaryAtOrAfter(text, static_cast<int>(begin), length);
    end = std::max(begin,
                   static_cast<int64_t>(boundaryAtOrBefore(text, static_cast<int>(end), length)));
  }
  out.assign(view().substr(static_cast<size_t>(begin), static_cast<size_t>(end - begin)));
}

// Writes the raw CP932 bytes, unconverted.
std::ostream& operator<<(std::ostream& out, const FCString& text) { return out << text.view(); }

}  // namespace yumetsu
