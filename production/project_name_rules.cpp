#include "production/project_name_rules.h"

#include <string_view>

namespace yumetsu {

NameCheck checkProjectName(const FCString& name) {
  const std::string_view text = name.view();
  if (text.empty()) return NameCheck::Empty;
  // "." and ".." name the folder itself and its parent: as a project-named folder they would
  // put the project somewhere else than asked.
  if (text == "." || text == "..") return NameCheck::Forbidden;
  if (!name.isValidFileName(true)) return NameCheck::Forbidden;
  // Control characters (below 0x20) are single bytes and never trail bytes.
  for (char c : text)
    if (static_cast<unsigned char>(c) < 0x20) return NameCheck::Forbidden;
  return NameCheck::Ok;
}

}  // namespace yumetsu
