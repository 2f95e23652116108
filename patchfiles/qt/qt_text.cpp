/*
 * Converts CP932 texts to QString through their UTF-8 display form, and native folder paths from
 * Qt into the framework's form.
 */
#include "patchfiles/qt/qt_text.h"

#include "core/native_path.h"
#include "patchfiles/display_text.h"
#include "patchfiles/framework_names.h"

namespace patchfiles {

QString toQt(std::string_view cp932) { return QString::fromStdString(utf8ForDisplay(cp932)); }

std::optional<FCString> folderFromQt(const QString& native) {
  return fromNativeFolder(native.toStdString());
}

}  // namespace patchfiles
