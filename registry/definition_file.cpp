/*
 * Loads and saves one definition file through FCString, turning a failed load or save into the
 * file layer's exceptions.
 */
#include "registry/definition_file.h"

#include "core/diagnostic.h"
#include "core/file_tests.h"
#include "core/stored_path.h"

namespace yumetsu {

std::optional<std::string> readDefinitionFile(const FCString& path) {
  if (!file_tests::exists(path)) return std::nullopt;
  FCString bytes;
  // Existence is checked first, so only a file that is present but cannot be loaded throws.
  if (!bytes.loadFile(path)) throw CannotReadException(path);
  return bytes.str();
}

void writeDefinitionFile(const FCString& path, const FCString& text) {
  const size_t slash = lastStoredSeparator(path.view());
  // A path with no separator creates no folder.
  if (slash != std::string_view::npos)
    file_tests::createFolders(FCString(path.view().substr(0, slash)));
  if (!text.saveAsFile(path)) throw CannotWriteException(path);
}

}  // namespace yumetsu
