#pragma once
// The RLD writer: command items → the bytes of a scenario file, and the file written whole.
//
// A file is the 276-byte header (magic, format version 3, 272, record count, library count,
// the 256-byte library list), a leading CMD_BLOCK record, then one record per item that
// produces one: items with the no-output bit and codes whose encoding writes nothing are left
// out, CMD_DEFLIB sets the library list instead, and a view preparation whose layout file is
// missing (or lies outside the game folder) is left out with a warning. Each record is its
// head (code, integer count, string count, variant), the integers and the zero-terminated
// strings; rld_encoding.h says how each item's parameter text is cut.
//
// Line numbers and the written file come from the same encoding pass, so a record number
// always names the node the record was made from.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fc_string.h"
#include "scenario/rld_encoding.h"
#include "scenario/rld_expansion.h"

namespace yumetsu {

class Prompter;
class UxChartNode;

// The first record of every file: a CMD_BLOCK with this parameter text (block 1).
inline constexpr std::string_view kLeadingBlockParams = "1,16777216,-1,*,*";
// The library list holds at most this many bytes.
inline constexpr size_t kRldLibraryListBytes = 254;
// A parameter text is cut into at most this many fields.
inline constexpr int kRldMaxFields = 24;

struct RldEncoded {
  std::string bytes;                  // the whole file
  std::vector<UxChartNode*> sources;  // the source of the item of record 1, 2, … (0 is the block)
  uint32_t recordCount = 0;           // the leading block included
  uint32_t libraryCount = 0;
};

class RldEncoder {
public:
  // gameFolder (ending in "\", may be empty: then no layout file can be found) is where the
  // layout files of view preparations are looked up. warnings (may be null) is told of layout
  // files that are left out, titled "ゆめつぐRLDの出力エラー".
  RldEncoder(FCString gameFolder, Prompter* warnings);

  // The file's bytes for items.
  RldEncoded encode(const RldItems& items);
  // The same into encoded, whose buffers keep their capacity: a caller that writes file after
  // file reuses them instead of allocating a file's worth of fresh memory each time.
  void encode(const RldItems& items, RldEncoded& encoded);

  // encode in pieces, for items made a few at a time and dropped once encoded: begin, add
  // each run of items in order, finish. The bytes are those of encode of all the items.
  // begin empties encoded (its buffers keep their capacity); finish fills in the header.
  void begin(RldEncoded& encoded);
  void add(const RldItems& items, RldEncoded& encoded);
  void finish(RldEncoded& encoded);

  // Whether item produces a record: no no-output bit, an encoding that writes one, and for a
  // view preparation that embeds its layout file, a usable file.
  bool producesRecord(const UxKorvanEditData& item);

private:
  struct LayoutFile {
    bool usable = false;
    bool outside = false;  // refused: the name leaves the game folder
    FCString shownPath;    // for the warning
    std::string content;   // the settings text form of the file
  };
  // The layout file named by a view preparation, read once per name.
  const LayoutFile& layoutFile(std::string_view name);
  // The bytes of one record written with shape; false when the item is left out.
  bool appendRecord(std::string& out, const UxKorvanEditData& item, const RldShape& shape);
  void warnAboutLayoutFile(const LayoutFile& file);

  FCString gameFolder_;
  Prompter* warnings_;
  std::map<std::string, LayoutFile, std::less<>> layoutFiles_;
  std::string libraryList_;
  uint32_t libraryCount_ = 0;
};

// Writes bytes as the file at path: a temporary file beside it, flushed, renamed over the old
// one, so a failure leaves the old file as it was. CannotWriteException when it cannot be
// written.
void writeRldFile(const FCString& path, std::string_view bytes);

}  // namespace yumetsu
