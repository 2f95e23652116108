#include "core/format_text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <limits>

namespace yumetsu {

namespace {

// The C type a conversion takes, as decided by its letter and size prefix.
enum class ArgKind {
  None,
  Int,
  Long,
  LongLong,
  IntMax,
  Size,
  PtrDiff,
  Double,
  LongDouble,
  Pointer,
  WideChar,
  WideString,
  CharString,
  StoreCount
};

enum class Size { Default, Char, Short, Long, LongLong, LongDouble, IntMax, SizeT, PtrDiff };

// Size prefixes: the text, and the size it selects. Longest first. "F" and "N" (far and near
// pointers) are accepted and ignored.
struct SizePrefix {
  const char* text;
  Size size;
};
constexpr SizePrefix kSizePrefixes[] = {
    {"hh", Size::Char},      {"ll", Size::LongLong}, {"h", Size::Short},   {"l", Size::Long},
    {"L", Size::LongDouble}, {"q", Size::LongLong},  {"j", Size::IntMax},  {"z", Size::SizeT},
    {"t", Size::PtrDiff},    {"F", Size::Default},   {"N", Size::Default},
};

ArgKind integerKind(Size size) {
  switch (size) {
    case Size::Long: return ArgKind::Long;
    case Size::LongLong: return ArgKind::LongLong;
    case Size::IntMax: return ArgKind::IntMax;
    case Size::SizeT: return ArgKind::Size;
    case Size::PtrDiff: return ArgKind::PtrDiff;
    default: return ArgKind::Int;  // char and short arrive promoted to int
  }
}

ArgKind argumentKind(char conversion, Size size) {
  switch (conversion) {
    case 'd':
    case 'i':
    case 'o':
    case 'u':
    case 'x':
    case 'X': return integerKind(size);
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G':
    case 'a':
    case 'A': return size == Size::LongDouble ? ArgKind::LongDouble : ArgKind::Double;
    case 'c': return size == Size::Long ? ArgKind::WideChar : ArgKind::Int;
    case 'C': return ArgKind::WideChar;
    case 's': return size == Size::Long ? ArgKind::WideString : ArgKind::CharString;
    case 'S': return ArgKind::WideString;
    case 'p': return ArgKind::Pointer;
    case 'n': return ArgKind::StoreCount;
    default: return ArgKind::None;
  }
}

// The C size prefix that goes with a kind in the rebuilt single-conversion format.
const char* cPrefix(ArgKind kind, Size size) {
  switch (kind) {
    case ArgKind::Int: return size == Size::Char ? "hh" : size == Size::Short ? "h" : "";
    case ArgKind::Long:
    case ArgKind::WideChar:
    case ArgKind::WideString: return "l";
    case ArgKind::LongLong: return "ll";
    case ArgKind::IntMax: return "j";
    case ArgKind::Size: return "z";
    case ArgKind::PtrDiff: return "t";
    case ArgKind::LongDouble: return "L";
    default: return "";
  }
}

// Appends text, or only counts it while measuring.
class Sink {
public:
  explicit Sink(std::string* out) : out_(out) {}
  void put(const char* text, size_t count) {
    if (out_) out_->append(text, count);
    total_ += count;
  }
  // Formats one conversion. Its length is measured without the width (a field is padded to
  // at least width bytes, so huge widths cost nothing to measure), then it is written into
  // exactly that room.
  template <class T>
  void format(const std::string& directive, const std::string& bareDirective, int width, T value) {
    const int bare = std::snprintf(nullptr, 0, bareDirective.c_str(), value);
    if (bare < 0) return;  // a conversion the C library refused (e.g. a bad wide character)
    const size_t n = std::max(static_cast<size_t>(bare), static_cast<size_t>(std::max(width, 0)));
    if (out_ && n > 0) {
      const size_t at = out_->size();
      out_->resize(at + n + 1);
      const int written = std::snprintf(out_->data() + at, n + 1, directive.c_str(), value);
      out_->resize(at + std::min(n, static_cast<size_t>(std::max(written, 0))));
    }
    total_ += n;
  }
  size_t total() const { return total_; }

private:
  std::string* out_;
  size_t total_ = 0;
};

bool isFlag(char c) {
  return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0' || c == '\'';
}

// Reads a "*" argument or a run of digits; returns -1 when there is none.
int readCount(const char*& p, va_list* args, bool& fromArgument) {
  fromArgument = false;
  if (*p == '*') {
    ++p;
    fromArgument = true;
    return va_arg(*args, int);
  }
  if (*p < '0' || *p > '9') return -1;
  long long value = 0;
  while (*p >= '0' && *p <= '9') {
    value = value * 10 + (*p++ - '0');
    if (value > std::numeric_limits<int>::max()) value = std::numeric_limits<int>::max();
  }
  return static_cast<int>(value);
}

// Walks format once, consuming the arguments, writing into sink.
void run(Sink& sink, const char* format, va_list* args) {
  const char* p = format;
  while (*p) {
    const char* percent = std::strchr(p, '%');
    if (!percent) {
      sink.put(p, std::strlen(p));
      return;
    }
    sink.put(p, static_cast<size_t>(percent - p));
    p = percent + 1;
    if (*p == '%') {
      sink.put("%", 1);
      ++p;
      continue;
    }
    // flags, width, precision, size prefix, conversion letter
    std::string directive = "%";
    while (isFlag(*p)) directive += *p++;
    bool starWidth = false, starPrecision = false;
    int width = readCount(p, args, starWidth);
    if (width < 0 && starWidth) {  // a negative "*" width means left-justified
      directive += '-';
      width = width == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -width;
    }
    int precision = -1;
    bool hasPrecision = false;
    if (*p == '.') {
      ++p;
      hasPrecision = true;
      precision = readCount(p, args, starPrecision);
      if (precision < 0 && !starPrecision) precision = 0;  // "." alone means 0
      if (precision < 0) hasPrecision = false;             // a negative "*" means none
    }
    Size size = Size::Default;
    for (const SizePrefix& prefix : kSizePrefixes) {
      size_t n = std::strlen(prefix.text);
      if (std::strncmp(p, prefix.text, n) == 0) {
        size = prefix.size;
        p += n;
        break;
      }
    }
    // "F" not followed by a conversion letter is itself the conversion (a double).
    if (p[-1] == 'F' && argumentKind(*p, size) == ArgKind::None) --p;
    const char conversion = *p;
    const ArgKind kind = argumentKind(conversion, size);
    if (kind == ArgKind::None) {  // unknown or cut short: copy the text as it stands
      sink.put(percent, static_cast<size_t>(p - percent));
      continue;
    }
    ++p;
    // The same conversion without its width, for measuring.
    std::string bare = directive;
    if (width >= 0) directive += std::to_string(width);
    std::string tail;
    if (hasPrecision) tail += "." + std::to_string(precision);
    if (conversion != 'c' && conversion != 'p')
      tail += cPrefix(kind, size);
    else if (kind == ArgKind::WideChar)
      tail += 'l';
    tail += conversion == 'C' ? 'c' : conversion == 'S' ? 's' : conversion;
    directive += tail;
    bare += tail;
    const auto put = [&](auto value) { sink.format(directive, bare, width, value); };
    switch (kind) {
      case ArgKind::Int: put(va_arg(*args, int)); break;
      case ArgKind::Long: put(va_arg(*args, long)); break;
      case ArgKind::LongLong: put(va_arg(*args, long long)); break;
      case ArgKind::IntMax: put(va_arg(*args, intmax_t)); break;
      case ArgKind::Size: put(va_arg(*args, size_t)); break;
      case ArgKind::PtrDiff: put(va_arg(*args, ptrdiff_t)); break;
      case ArgKind::Double: put(va_arg(*args, double)); break;
      case ArgKind::LongDouble: put(va_arg(*args, long double)); break;
      case ArgKind::Pointer: put(va_arg(*args, void*)); break;
      case ArgKind::WideChar: put(va_arg(*args, wint_t)); break;
      case ArgKind::WideString: put(va_arg(*args, const wchar_t*)); break;
      case ArgKind::CharString: put(va_arg(*args, const char*)); break;
      case ArgKind::StoreCount: (void)va_arg(*args, void*); break;  // never stored through
      case ArgKind::None: break;
    }
  }
}

}  // namespace

bool formatText(std::string& out, size_t maxBytes, const char* format, va_list args) {
  out.clear();
  if (format == nullptr) return true;
  va_list measureArgs;
  va_copy(measureArgs, args);
  Sink measure(nullptr);
  run(measure, format, &measureArgs);
  va_end(measureArgs);
  if (measure.total() > maxBytes) return false;

  out.reserve(measure.total() + 1);
  va_list writeArgs;
  va_copy(writeArgs, args);
  Sink write(&out);
  run(write, format, &writeArgs);
  va_end(writeArgs);
  return true;
}

}  // namespace yumetsu
