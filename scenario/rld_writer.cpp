/*
 * Turns command items into the bytes of an RLD scenario file, and writes such a file. begin lays
 * down a zeroed header and the leading block record. add appends one record per item through
 * appendRecord, or for a library list item replaces the held list. finish fills in the header
 * last, once the record count and the list are known; encode runs the three in that order. Records
 * are packed little-endian by hand, and the layout files that view preparations embed are read
 * once per name and kept in the encoder.
 */
#include "scenario/rld_writer.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/confined_path.h"
#include "core/diagnostic.h"
#include "core/file_tests.h"
#include "core/integer_text.h"
#include "core/native_path.h"
#include "core/prompter.h"
#include "core/ux_rnf.h"
#include "registry/definition_lines.h"
#include "rld_texts.h"
#include "scenario/command_codes.h"
#include "scenario/command_record.h"
#include "scenario/rld_encoding.h"
#include "scenario/rld_folder.h"
#include "scenario/rld_reader.h"

namespace yumetsu {

namespace {

// Little-endian: 0x524C4400 becomes the bytes 00 44 4C 52, as the reader expects of the magic.
void appendUint32(std::string& out, uint32_t value) {
  const char bytes[4] = {static_cast<char>(value), static_cast<char>(value >> 8),
                         static_cast<char>(value >> 16), static_cast<char>(value >> 24)};
  out.append(bytes, 4);
}

void putUint32(std::string& out, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i)
    out[offset + static_cast<size_t>(i)] = static_cast<char>(value >> (8 * i));
}

// Code goes in bits 0-15, the integer count in 16-23, the string count in 24-27 and the variant in
// 28-31, each masked so larger values lose their high bits. Example: code 0x0123, 2 integers, 1
// string and variant 3 give 0x31020123.
uint32_t headWord(int32_t code, uint32_t integers, uint32_t strings, uint32_t variant) {
  return (static_cast<uint32_t>(code) & 0xFFFF) | (integers & 0xFF) << 16 | (strings & 0xF) << 24 |
         (variant & 0xF) << 28;
}

void appendHead(std::string& out, int32_t code, uint32_t integers, uint32_t strings,
                uint32_t variant) {
  appendUint32(out, headWord(code, integers, strings, variant));
}

// The bytes of a string field: up to a zero byte, which would end it early in the file.
std::string_view stringBytes(std::string_view text) { return text.substr(0, text.find('\0')); }

// A string field and its zero byte.
void appendString(std::string& out, std::string_view text) {
  out.append(stringBytes(text));
  out.push_back('\0');
}

// text cut at separator into at most count fields (the last one takes the rest); fields that
// are not there are empty. No allocation: a record never has more than kRldMaxFields fields.
struct CutFields {
  std::array<std::string_view, kRldMaxFields> fields{};
  size_t count = 0;
  std::string_view operator[](size_t index) const {
    return index < count ? fields[index] : std::string_view();
  }
};
// Example: "a,b,c,d" cut at ',' into 3 gives "a", "b" and "c,d", because the loop stops once count
// - 1 fields are taken. Empty text still gives one empty field, and count 0 gives none. count must
// not pass kRldMaxFields, the array's size; appendFields caps it.
CutFields cutFields(std::string_view text, char separator, size_t count) {
  CutFields cut;
  if (count == 0) return cut;
  // One pass over the bytes: fields are short, so a plain loop beats a search per field.
  size_t start = 0;
  for (size_t i = 0; i < text.size() && cut.count + 1 < count; ++i) {
    if (text[i] != separator) continue;
    cut.fields[cut.count++] = text.substr(start, i - start);
    start = i + 1;
  }
  cut.fields[cut.count++] = text.substr(start);
  return cut;
}

// text cut into the shape's integers and strings at its separator. The record's size is known
// once the text is cut, so out grows once and the record is stored straight into it.
void appendFields(std::string& out, int32_t code, const RldShape& shape, uint8_t variant,
                  std::string_view text) {
  // Fields past the cut read as empty through CutFields::operator[], so the record still carries
  // the counts the shape declares.
  const size_t integers = shape.integers, strings = shape.strings;
  const size_t wanted = std::min<size_t>(integers + strings, kRldMaxFields);
  const CutFields fields = cutFields(text, shape.separator, wanted);
  // The head, the integers and a zero after each string, then the strings' bytes (those past
  // the fields cut are empty).
  size_t bytes = 4 + 4 * integers + strings;
  std::array<std::string_view, kRldMaxFields> stringFields{};
  const size_t cutStrings = std::min<size_t>(strings, kRldMaxFields);
  for (size_t s = 0; s < cutStrings; ++s) {
    stringFields[s] = stringBytes(fields[integers + s]);
    bytes += stringFields[s].size();
  }
  // Example: 2 integers and 1 string with the text "5,7,abc" need 4 + 8 + 1 + 3 = 16 bytes past
  // at; the writes below fill exactly that many.
  const size_t at = out.size();
  out.resize(at + bytes);
  char* to = out.data() + at;
  auto putWord = [&to](uint32_t value) {
    for (int i = 0; i < 4; ++i) *to++ = static_cast<char>(value >> (8 * i));
  };
  putWord(headWord(code, shape.integers, shape.strings, variant));
  // Integers take the first fields in order; readInteger32 decides what a field that is no number
  // becomes.
  for (size_t i = 0; i < integers; ++i) putWord(static_cast<uint32_t>(readInteger32(fields[i])));
  for (size_t s = 0; s < strings; ++s) {
    const std::string_view field = s < cutStrings ? stringFields[s] : std::string_view();
    // The check keeps memcpy from being handed the data pointer of an empty view.
    if (!field.empty()) std::memcpy(to, field.data(), field.size());
    to += field.size();
    *to++ = '\0';
  }
}

// A view preparation's parameters: view id, flags and the rest, cut at the first two commas.
struct ViewPreparation {
  std::string_view viewId, flags, rest;
  bool embedsFile() const { return (readUnsigned32(flags) & 0x1) != 0; }
};
ViewPreparation viewPreparationOf(std::string_view params) {
  const std::vector<std::string_view> parts = splitFields(params, ',', 3, SplitRule::Strict, true);
  ViewPreparation view;
  if (parts.size() > 0) view.viewId = parts[0];
  if (parts.size() > 1) view.flags = parts[1];
  if (parts.size() > 2) view.rest = parts[2];
  return view;
}

}  // namespace

RldEncoder::RldEncoder(FCString gameFolder, Prompter* warnings)
    : gameFolder_(std::move(gameFolder)), warnings_(warnings) {}

// Results are cached by name, failures included, so each name is checked and loaded at most once
// per encoder. std::map keeps references to its values valid across later insertions, so a caller
// may hold the returned reference while other names are looked up, and std::less<> allows lookup
// by string_view without building a string.
const RldEncoder::LayoutFile& RldEncoder::layoutFile(std::string_view name) {
  if (auto known = layoutFiles_.find(name); known != layoutFiles_.end()) return known->second;
  LayoutFile file;
  file.shownPath = FCString(name);
  // An empty game folder counts as a missing base: the file is then neither usable nor outside,
  // and its warning calls it missing.
  const ConfinedPath path = gameFolder_.empty() ? ConfinedPath{FCString(), Confinement::BaseMissing}
                                                : joinConfined(gameFolder_, FCString(name));
  switch (path.result) {
    case Confinement::Inside: {
      file.shownPath = path.path;
      uint32_t attributes = 0;
      // A directory of that name counts as missing; a file is loaded and dumped to its settings
      // text, which is what the record embeds.
      if (file_tests::exists(path.path, &attributes) && !(attributes & kAttributeDirectory)) {
        UxRnf layout;
        layout.load(path.path);
        layout.keepUnsaved();
        FCString text;
        layout.dump(text);
        file.content = text.str();
        file.usable = true;
      }
      break;
    }
    case Confinement::Absolute:
    case Confinement::DriveLetter:
    case Confinement::ParentComponent:
    case Confinement::LeavesBase: file.outside = true; break;
    case Confinement::BadName:
    case Confinement::BaseMissing: break;
  }
  return layoutFiles_.emplace(std::string(name), std::move(file)).first->second;
}

// Called each time an unusable file is met, so a name used by two items is warned about twice
// though read once.
void RldEncoder::warnAboutLayoutFile(const LayoutFile& file) {
  if (warnings_ == nullptr) return;
  FCString text(rld_texts::kViewFileHead);
  text.append(file.shownPath)
      .append(file.outside ? rld_texts::kViewFileOutside : rld_texts::kViewFileMissing);
  warnings_->ask(FCString(rld_texts::kRldErrorTitle), text, PromptButtons::Ok, PromptKind::Warning);
}

// Mirrors appendRecord's choices without writing or warning: the no-output bit, the contents that
// write nothing, and an embedded layout file that is not usable. A change to one of the two
// switches needs the same change in the other.
bool RldEncoder::producesRecord(const UxKorvanEditData& item) {
  if (item.flags & UxKorvanEditData::kFlagNoOutput) return false;
  const RldShape shape = rldShapeOf(item);
  switch (shape.content) {
    case RldContent::NoRecord:
    case RldContent::LibraryList: return false;
    case RldContent::LayoutView: {
      const ViewPreparation view = viewPreparationOf(item.params.view());
      return !view.embedsFile() || layoutFile(view.rest).usable;
    }
    default: return true;
  }
}

bool RldEncoder::appendRecord(std::string& out, const UxKorvanEditData& item,
                              const RldShape& shape) {
  const uint8_t variant = rldVariantOf(shape, item);
  const std::string_view params = item.params.view();
  switch (shape.content) {
    case RldContent::NoRecord:
    case RldContent::LibraryList: return false;
    case RldContent::Fields: appendFields(out, item.code, shape, variant, params); return true;
    case RldContent::IdInteger:
      appendHead(out, item.code, 1, 0, variant);
      appendUint32(out, static_cast<uint32_t>(item.id));
      return true;
    // Example: "hello;rest" stores "hello"; a text with no ';' is stored whole.
    case RldContent::TextUpToSemicolon:
      appendHead(out, item.code, 0, 1, variant);
      appendString(out, params.substr(0, params.find(';')));
      return true;
    case RldContent::LayoutView: {
      const ViewPreparation view = viewPreparationOf(params);
      std::string text(view.viewId);
      // The parts are joined again with form-feed bytes in place of the commas, and appendFields
      // cuts the result at the shape's separator.
      text.append(1, '\f').append(view.flags).append(1, '\f');
      if (view.embedsFile()) {
        const LayoutFile& file = layoutFile(view.rest);
        // The whole record is dropped after the warning, so add stores no source for the item and
        // does not count it.
        if (!file.usable) {
          warnAboutLayoutFile(file);
          return false;
        }
        text.append(file.content);
      } else {
        text.append(view.rest);
      }
      appendFields(out, item.code, shape, variant, text);
      return true;
    }
  }
  return false;
}

RldEncoded RldEncoder::encode(const RldItems& items) {
  RldEncoded encoded;
  encode(items, encoded);
  return encoded;
}

void RldEncoder::encode(const RldItems& items, RldEncoded& encoded) {
  begin(encoded);
  encoded.bytes.reserve(encoded.bytes.size() + 64 * static_cast<size_t>(items.count()));
  encoded.sources.reserve(static_cast<size_t>(items.count()));
  add(items, encoded);
  finish(encoded);
}

void RldEncoder::begin(RldEncoded& encoded) {
  libraryList_.clear();
  libraryCount_ = 0;
  // The header starts as zeros and finish fills it in; the zeros also pad the library field after
  // the list.
  encoded.bytes.assign(kRldHeaderBytes, '\0');
  encoded.sources.clear();
  UxKorvanEditData block;
  block.fill(CMD_BLOCK, -1, FCString(kLeadingBlockParams), FCString(), 0, 0);
  appendRecord(encoded.bytes, block, rldShapeOf(block));
  // The block has no source entry, so sources[i] belongs to record i + 1.
  encoded.recordCount = 1;
}

void RldEncoder::add(const RldItems& items, RldEncoded& encoded) {
  for (const UxKorvanEditData* item : items) {
    if (item->flags & UxKorvanEditData::kFlagNoOutput) continue;
    const RldShape shape = rldShapeOf(*item);
    if (shape.content == RldContent::LibraryList) {
      // The eight fields that name a library (not -1, not empty); a later list replaces it.
      libraryList_.clear();
      libraryCount_ = 0;
      // Example: the fields "3,-1,12,,7" give the list "3,12,7" and a count of 3. Once the next
      // entry would pass kRldLibraryListBytes the loop stops, dropping later fields even if they
      // are shorter.
      for (std::string_view field :
           splitFields(item->params.view(), ',', 8, SplitRule::Strict, true)) {
        const int32_t library = readInteger32(field);
        if (field.empty() || library == -1) continue;
        const std::string entry = std::to_string(library);
        const size_t needed = entry.size() + (libraryList_.empty() ? 0 : 1);
        if (libraryList_.size() + needed > kRldLibraryListBytes) break;
        if (!libraryList_.empty()) libraryList_.push_back(',');
        libraryList_.append(entry);
        ++libraryCount_;
      }
      continue;
    }
    if (!appendRecord(encoded.bytes, *item, shape)) continue;
    encoded.sources.push_back(item->source);
    ++encoded.recordCount;
  }
}

void RldEncoder::finish(RldEncoded& encoded) {
  std::string& out = encoded.bytes;
  putUint32(out, 0, kRldMagicValue);
  putUint32(out, 4, kRldFormatVersion);
  putUint32(out, 8, kRldHeaderValue);
  putUint32(out, 12, encoded.recordCount);
  putUint32(out, 16, libraryCount_);
  // At most 254 bytes go into the 256-byte field that begin zeroed, so at least two zero bytes
  // follow the list and a reader stops at the first.
  std::memcpy(out.data() + 20, libraryList_.data(), libraryList_.size());
  encoded.libraryCount = libraryCount_;
}

// A path with no native form is refused before anything touches the disk.
void writeRldFile(const FCString& path, std::string_view bytes) {
  const NativePath native = toNativePath(path);
  if (!native) throw CannotWriteException(path);
  replaceFileWhole(native.path, bytes, path);
}

}  // namespace yumetsu
