// Feeds arbitrary bytes to the reader of "def.cg.txt" (pictures and keywords), to the keyword
// picker's reading of checked ids and to the CG palette's keyword update text; writes the
// table back and reads it again: the written text reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "editor/model/keyword_picker_form.h"
#include "registry/keyword_update.h"
#include "registry/ux_picture_table.h"

using namespace yumetsu;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  UxPictureTable table;
  table.readText(bytes);
  if (table.keywords().size() > UxPictureTable::kMaxKeywords) std::abort();
  const FCString written = table.text();
  UxPictureTable again;
  again.readText(written.view());
  if (again.text().view() != written.view()) std::abort();

  KeywordPickerForm picker(table);
  picker.load(bytes);
  picker.result();
  const KeywordUpdate update = parseKeywordUpdate(bytes);
  if (update.keywords.size() > size || update.characters.size() > size) std::abort();
  applyKeywordUpdate(table, update);  // the table has no file: nothing is saved
  return 0;
}
