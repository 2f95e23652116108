#include "core/encoding.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace yumetsu {

namespace {

// One iconv descriptor per thread and direction, opened on first use and reset before every
// conversion so that no shift state leaks from one call to the next.
class Converter {
public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  TextConversion run(std::string_view input) {
    TextConversion result;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::string out(input.size() * 3 + 4, '\0');  // UTF-8 needs at most 3 bytes per CP932 byte
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    char* o = out.data();
    size_t outLeft = out.size();
    while (inLeft > 0) {
      if (iconv(cd_, &in, &inLeft, &o, &outLeft) != static_cast<size_t>(-1)) continue;
      if (errno == E2BIG) {  // cannot happen with the bound above; grow anyway
        size_t used = out.size() - outLeft;
        out.resize(out.size() * 2);
        o = out.data() + used;
        outLeft = out.size() - used;
        continue;
      }
      // EILSEQ (not convertible) or EINVAL (truncated sequence at the end).
      result.errorOffset = input.size() - inLeft;
      return result;
    }
    out.resize(out.size() - outLeft);
    result.text = std::move(out);
    result.ok = true;
    return result;
  }

private:
  iconv_t cd_;
};

}  // namespace

TextConversion cp932ToUtf8(std::string_view cp932) {
  thread_local Converter converter("UTF-8", "CP932");
  return converter.run(cp932);
}

TextConversion utf8ToCp932(std::string_view utf8) {
  thread_local Converter converter("CP932", "UTF-8");
  return converter.run(utf8);
}

}  // namespace yumetsu
