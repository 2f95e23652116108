#pragma once
// printf-style formatting that sizes its output before writing it and never stores through
// "%n".
//
// Conversions: d i o u x X p c C s S e E f F g G a A and "%%", with flags, width, precision
// ("*" included) and the size prefixes hh h l ll L j z t q, plus the prefixes F and N, which
// are accepted and have no effect. "%C" and "%S" are a wide character and a wide string. A
// "%n" conversion takes its pointer argument, writes nothing and stores nothing. A malformed
// or unknown conversion is copied as text and takes no argument.

#include <cstdarg>
#include <cstddef>
#include <string>

namespace yumetsu {

// Formats into out (replacing its content). The whole output is measured first; when it
// would exceed maxBytes nothing is written and false is returned.
bool formatText(std::string& out, size_t maxBytes, const char* format, va_list args);

}  // namespace yumetsu
