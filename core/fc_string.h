#pragma once
// FCString: shared, copy-on-write text of CP932 bytes with a cursor for walks and searches.
//
// Copies share one FCStringRep (atomic reference count); any change first makes the rep the
// string's own. Every walk steps over a double-byte character as one character, so the trail
// byte of a double-byte character is never taken for "\", "`", "[" or any other single byte.
// Characters are 16-bit codes: a single byte as itself, a double-byte character as
// lead << 8 | trail. Sets of characters (separators, skip sets) are CP932 texts and may hold
// double-byte characters.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "core/cp932_walk.h"
#include "core/fc_string_rep.h"

namespace yumetsu {

class FCFile;

class FCString {
public:
  static constexpr int kDefaultBlockSize = 256;

  // Origins of seek and move.
  enum Origin { kFromStart = 0, kFromCursor = 1, kFromEnd = 2 };
  // Results of nextToken.
  enum TokenResult { kNoToken = 0, kToken = 1, kTokenAtEnd = 2 };
  // Flags of substringChars.
  static constexpr int kWholeCharacters = 2;

  FCString() = default;
  FCString(const char* text);  // NOLINT: implicit from a CP932 literal, as the framework allows
  explicit FCString(std::string_view bytes);
  FCString(const FCString& other);  // shares the rep
  FCString(FCString&& other) noexcept;
  FCString& operator=(const FCString& other);  // shares the rep; cursor to the start
  FCString& operator=(FCString&& other) noexcept;
  FCString& operator=(const char* text);
  ~FCString();  // not virtual: a string is 16 bytes, and a project holds millions

  // --- construction ---------------------------------------------------------------------
  // Replaces the content; a null text gives the empty string.
  void assign(int blockSize, const char* text);
  void assign(std::string_view bytes);
  // The bytes (zero bytes included) in a rep of the given block size: small blocks keep the
  // many short texts of a loaded project compact.
  void assign(int blockSize, std::string_view bytes);
  // Shares other's rep (no copy of the bytes).
  void copy(const FCString& other);
  // printf-style formatting sized by measuring first; "%n" is never honoured.
  static FCString formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
  void createFormatted(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Empties the text, keeping the rep's block size.
  void clear();

  // --- appending and editing ------------------------------------------------------------
  FCString& append(std::string_view bytes);
  FCString& append(const char* text) { return append(std::string_view(text ? text : "")); }
  FCString& append(const FCString& other) { return append(other.view()); }
  FCString& append(const char* text, size_t count);  // the first count bytes
  FCString& append(char byte);
  FCString& prepend(std::string_view bytes);
  // Appends value in radix 10 or 16 (lower-case digits). width 0 or equal to the digit count:
  // the digits as they are; fewer digits: left-filled with fill; more: only the last width.
  FCString& appendNumber(int32_t value, int radix = 10, int width = 0, char fill = '0');
  FCString& appendUnsigned(uint32_t value, int radix = 10, int width = 0, char fill = '0');
  // Every occurrence of from (double-byte aware) is replaced by to.
  void replaceAll(std::string_view from, std::string_view to);
  void toUpperAscii();
  void toLowerAscii();

  // --- inspection -----------------------------------------------------------------------
  const char* c_str() const;  // zero-terminated, never null
  std::string_view view() const;
  std::string str() const { return std::string(view()); }
  int length() const;    // bytes, without the terminating zero
  int capacity() const;  // bytes the rep holds (room for the zero included); 0 without a rep
  bool empty() const { return length() == 0; }
  int charCount() const;  // double-byte characters count once
  bool equal(const FCString& other) const;
  friend bool operator==(const FCString& a, const FCString& b) { return a.equal(b); }
  friend bool operator==(const FCString& a, const char* b) {
    return a.view() == std::string_view(b);
  }
  // Byte-wise order (unsigned bytes), so strings can key ordered containers.
  friend bool operator<(const FCString& a, const FCString& b) { return a.view() < b.view(); }
  // Integer reading of the framework: "0x" + hex digit reads hexadecimal, "0b" + 0/1 binary,
  // otherwise decimal (leading blanks, a sign, digits up to the first other character; no
  // digits give 0). Read in 64 bits; the result is the value's low 32 bits.
  int32_t toInteger(bool fromCursor = false) const;
  uint32_t toUnsigned(bool fromCursor = false) const;
  // None of \ / : * ? " < > | and, when strict, none of + , ; = [ ].
  bool isValidFileName(bool strict) const;
  // The character at the cursor as a 16-bit code; 0 at the end.
  uint16_t currentChar() const;

  // --- cursor ---------------------------------------------------------------------------
  int cursor() const;  // byte offset of the cursor
  bool atEnd() const { return cursor() >= length(); }
  // Moves the cursor to offset bytes from origin; outside the text: OutOfBoundException.
  void seek(int offset, int origin = kFromStart);
  // Steps over the character at the cursor; false (and no move) when already at the end.
  bool nextChar();
  // Steps back over the character before the cursor; false (and no move) at the start.
  bool prevChar();
  // Calls visit(code, offset) for every character from byte from to the end, in order, and
  // stops when visit returns false; returns the offset it stopped at, or length(). Does not
  // use the cursor. Finds the boundaries of 64 bytes at a time: the fast way through a long
  // text.
  template <class Visit>
  int forEachChar(Visit visit, int from = 0) const {
    const int start = from < 0 ? 0 : from;
    return static_cast<int>(forEachCp932Char(view(), visit, static_cast<size_t>(start)));
  }
  // Moves by n characters from the start, from the cursor (n < 0 moves back), or backwards
  // from the end; stops at either end of the text.
  void moveChars(int n, int origin);
  // Cursor to the first character not in set.
  void skipChars(std::string_view set);
  // Cursor to the next occurrence (at or after the cursor); not found: cursor at the end.
  bool findChar(uint16_t character);
  bool findAnyOf(std::string_view set);
  // Next token up to a separator; see TokenResult. found receives the separator met (0 none).
  int nextToken(FCString& out, std::string_view separators, bool keepEmpty = false,
                uint16_t* found = nullptr);
  // Fills up to count strings with tokens; returns how many were filled.
  int split(FCString* out, int count, std::string_view separators, bool lastTakesRest,
            bool keepEmpty, std::string_view skipSet = {});
  // Number of tokens from the cursor; the cursor is restored.
  int countTokens(std::string_view separators, bool keepEmpty);
  // The text up to the next "\r\n" (or the end); trim skips leading " \t" (and "　" with
  // fullWidthTrim). False when nothing remains.
  bool nextLine(FCString& out, bool trim, bool fullWidthTrim = false);
  // The bytes between two places (either order); places outside the text show the
  // "FCString class" diagnostic box and produce nothing.
  void substring(FCString& out, int from, int to) const;
  // The bytes of [start, start + count) that lie inside the text. With kWholeCharacters the ends
  // are moved inwards so that no double-byte character is cut: a start on a trail byte moves
  // past it, an end inside a character moves back before it.
  void substringChars(FCString& out, int start, int count, int flags) const;

  // --- file forms (nothing happens when the file is not open) ----------------------------
  // uint32 n = length + 1, then the text and its terminating zero.
  void write(FCFile& file) const;
  // uint32 n, then n bytes bounded by what the file holds; the first zero-terminated text of
  // them. A length past the end of the file is a read error (CannotReadException).
  void read(FCFile& file);
  void writeRaw(FCFile& file) const;
  // count bytes (0: up to the end of the file) as the new text.
  void readRest(FCFile& file, uint32_t count = 0);
  // Writes the text as the whole file (through a temporary file and a rename).
  bool saveAsFile(const FCString& path) const;
  // The whole file becomes the text; false when it cannot be read.
  bool loadFile(const FCString& path);

  // Access for the implementation's own helpers.
  char* mutableData();  // makes the rep unshared first

private:
  // Makes the rep this string's own with room for length() + extra bytes and the zero.
  FCStringRep* reserveOwn(int64_t extra, const char* context);
  void adoptRep(FCStringRep* rep);  // releases the old rep; cursor to the start
  // Next token from the cursor as byte bounds; the shared core of nextToken and countTokens.
  int scanToken(std::string_view separators, bool keepEmpty, int& begin, int& end, uint16_t* found);

  FCStringRep* rep_ = nullptr;
  int cursor_ = 0;
};

// Writes the bytes as they are (CP932), e.g. for test failure messages.
std::ostream& operator<<(std::ostream& out, const FCString& text);

// --- the hot paths, inline so that byte-wise appends and character walks stay cheap --------

inline const char* FCString::c_str() const { return rep_ ? rep_->text : ""; }

inline std::string_view FCString::view() const {
  return rep_ ? std::string_view(rep_->text, static_cast<size_t>(rep_->length))
              : std::string_view();
}

inline int FCString::length() const { return rep_ ? rep_->length : 0; }

inline int FCString::capacity() const { return rep_ ? rep_->capacity : 0; }

inline bool FCString::nextChar() {
  const FCStringRep* rep = rep_;
  if (rep == nullptr || cursor_ >= rep->length) return false;
  const bool wide =
      isCp932LeadByte(static_cast<unsigned char>(rep->text[cursor_])) && cursor_ + 1 < rep->length;
  cursor_ += wide ? 2 : 1;
  return true;
}

inline FCString& FCString::append(char byte) {
  FCStringRep* rep = rep_;
  if (rep != nullptr && rep->length + 1 < rep->capacity && !rep->shared()) {
    rep->text[rep->length++] = byte;
    rep->text[rep->length] = '\0';
    return *this;
  }
  return append(std::string_view(&byte, 1));
}

}  // namespace yumetsu
