/*
 * Builds and tests the path texts of the update utility. Folder texts get a trailing "\" when they
 * lack a separator, joins add one only between a non-empty folder and the relative part, and
 * display texts turn "\" into "/" while stepping over the second byte of each CP932 double-byte
 * character.
 */
#include "patchfiles/update_paths.h"

#include "core/file_tests.h"
#include "core/stored_path.h"
#include "patchfiles/framework_names.h"

namespace patchfiles {

FCString asFolder(std::string_view folder) {
  FCString text(folder);
  if (!endsWithStoredSeparator(folder)) text.append('\\');
  return text;
}

FCString joinedText(const FCString& folder, std::string_view relative) {
  FCString text(folder.view());
  // An empty folder adds no separator, so the result is just the relative text and never starts
  // with "\".
  if (!text.empty() && !endsWithStoredSeparator(text.view())) text.append('\\');
  text.append(relative);
  return text;
}

FCString displayPath(const FCString& path) {
  std::string shown(path.view());
  for (size_t i = 0; i < shown.size(); ++i) {
    // A CP932 trail byte can equal the "\" byte, so the byte after each lead byte is skipped
    // rather than tested.
    if (isCp932LeadByte(static_cast<unsigned char>(shown[i]))) {
      ++i;
    } else if (shown[i] == '\\') {
      shown[i] = '/';
    }
  }
  return FCString(std::string_view(shown));
}

bool isExistingFolder(const FCString& path) {
  uint32_t attributes = 0;
  return file_tests::exists(path, &attributes) && (attributes & kAttributeDirectory);
}

}  // namespace patchfiles
