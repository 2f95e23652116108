/*
 * Converts between the models' CP932 bytes and Qt's QString through UTF-8, and between stored
 * paths and native paths, using core/encoding and core/native_path.
 */
#include "editor/qt/qt_text.h"

#include <cstdio>
#include <string>

#include "core/encoding.h"
#include "core/native_path.h"

namespace yumetsu {

QString toQt(std::string_view cp932) {
  std::string utf8;
  while (!cp932.empty()) {
    TextConversion part = cp932ToUtf8(cp932);
    if (part) {
      utf8 += part.text;
      break;
    }
    // An error reported at or past the end leaves nothing to split off, so the loop stops there.
    if (part.errorOffset >= cp932.size()) break;
    // Keep what converts, show the offending byte, and go on after it.
    utf8 += cp932ToUtf8(cp932.substr(0, part.errorOffset)).text;
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02X",
                  static_cast<unsigned char>(cp932[part.errorOffset]));
    utf8 += escaped;
    // Example: errorOffset 3 converts bytes 0 to 2, appends "\xNN" for byte 3, and continues from
    // byte 4.
    cp932.remove_prefix(part.errorOffset + 1);
  }
  return QString::fromStdString(utf8);
}

std::optional<FCString> fromQt(const QString& text) {
  TextConversion cp932 = utf8ToCp932(text.toStdString());
  // One character without a CP932 form makes the whole text fail.
  if (!cp932) return std::nullopt;
  return FCString(std::string_view(cp932.text));
}

QString pathToQt(const FCString& stored) {
  if (stored.empty()) return {};
  NativePath native = toNativePath(stored);
  return native ? QString::fromStdString(native.path) : QString();
}

std::optional<FCString> pathFromQt(const QString& native) {
  return fromNativePath(native.toStdString());
}

std::optional<FCString> folderFromQt(const QString& native) {
  return fromNativeFolder(native.toStdString());
}

}  // namespace yumetsu
