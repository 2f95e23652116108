#pragma once
// UxKorvanEditData: the record of one command (its catalog code, parameter text, explanation
// and a few numbers), its copy rules, and its one-line text form: backquote-separated fields,
// each child on a following line beginning with "@". The same form is stored in project files
// and put on the clipboard, so reading and writing keep every written field exactly.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/fc_string.h"
#include "core/fc_xlist.h"

namespace yumetsu {

class UxChartNode;

class UxKorvanEditData {
public:
  // flags: the text form carries textVersion, reserved1 and reserved2 after the flags.
  static constexpr uint32_t kFlagTextNumbers = 0x04000000;
  // flags: the record is neither written to RLD files nor counted when their lines are numbered.
  static constexpr uint32_t kFlagNoOutput = 0x10000000;
  // flags bits 20-23: the layout version (0-15) of the parameter text.
  static constexpr uint32_t kLayoutVersionMask = 0x00F00000;
  static constexpr int kLayoutVersionShift = 20;
  // copyFrom keeps these bits of its own flags and takes the others from the source.
  static constexpr uint32_t kOwnFlagsOnCopy = 0x6800FFFF;
  // readTree refuses children nested deeper than this (the reader never recurses without end).
  static constexpr int kMaxChildDepth = 256;

  // (Declared so that no padding lies between the fields: a project holds a million records.)
  int32_t code = 0;  // catalog row; -1 when a read line named an unknown command
  int32_t id = -1;   // command-specific number (character id, block number, question id…)
  FCString params;   // parameter text; a backquote in it is stored as the byte 0x08
  FCString explain;  // explanation shown on the node
  FCString spare;    // kept empty: neither written nor copied
  int32_t aux = 0;   // command-specific second number
  int32_t textVersion = 2;
  int32_t reserved1 = -1;
  int32_t reserved2 = 0;
  FCXList<UxKorvanEditData> children;  // read children are owned; copied ones are not
  uint32_t flags = kFlagTextNumbers;
  int32_t work = 0;               // work value of the conversion; cleared by read and copy
  int32_t pageMode = 0;           // CMD_MESSAGE only: the fourth comma field of params
  UxChartNode* source = nullptr;  // the chart node a converted record came from
  // The command name of a read line that the catalog does not know (code -1), written back
  // unchanged so that a line of a newer editor survives opening and saving.
  FCString unknownName;

  UxKorvanEditData() = default;
  UxKorvanEditData(const UxKorvanEditData&) = delete;
  UxKorvanEditData& operator=(const UxKorvanEditData&) = delete;

  // The defaults again: children cleared, source emptied; reserved2 keeps its value.
  void reset();
  // Sets code, id, params, explain and aux; a layoutVersion of 0-15 replaces flags bits 20-23
  // (any other value leaves them). reserved2 becomes 0; pageMode is taken from params for
  // code 28 and is 0 otherwise; the work value stays.
  void fill(int32_t code, int32_t id, const FCString& params, const FCString& explain, int32_t aux,
            int32_t layoutVersion);
  // A CMD_MESSAGE: id = characterId, explain = registeredName + "." + typedName, layout
  // version 3, pageMode from params.
  void fillMessage(int32_t characterId, const FCString& registeredName, const FCString& typedName,
                   const FCString& params, int32_t aux);
  // Takes code, id, params, aux, explain, reserved1, pageMode, source and the unknown name;
  // the work value becomes 0; flags keep their own bits kOwnFlagsOnCopy and take the others
  // from other; textVersion is other's when other carries the three numbers, else 0;
  // reserved2 and the spare text stay. The children become references to other's children
  // (not owned, not copied): other must outlive them.
  void copyFrom(const UxKorvanEditData& other);

  // The layout version held in flags bits 20-23.
  int layoutVersion() const;

  // Appends the text form: name (or the code in decimal when numericCode), id, aux, flags
  // (signed decimal, then ",textVersion,reserved1,reserved2" when they are carried), child
  // count, params, explain, a line feed; then each child as "@" + its own text form.
  // Line feeds become "\n" in params of codes 28 and 218 and in explain of codes 218 and 228;
  // in the explain of any other code each line feed is written as a backquote (a raw one would
  // end the record), and an explain without line feeds is written as it is. A backquote in
  // params or explain is written as 0x08, so no text can forge a field.
  void writeLine(FCString& out, bool numericCode = false) const;

  // Reads one record from the start of text and returns its child count (0 when the count is
  // negative), or -1 without touching the record when text is empty or starts with a line
  // feed or "/". A leading "@" is passed over. Every backquote ends one field; the name and
  // the four numbers also end at a line feed, which ends the record; params run up to the
  // next backquote (line feeds included); explain up to a backquote or line feed, and for a
  // code whose explain lines are written as backquotes (see writeLine) the further fields up to
  // the line feed are its further lines (for codes 218 and 228 they are passed over). An unknown
  // name gives code -1 and is kept in unknownName (unless it starts with "/" or "@"). The
  // children themselves are not read (see readTree).
  int readLine(const FCString& text);
  // The same, for the record at the start of text; end receives the offset just past the
  // record (past its line feed; for -1, past the line that is not a command).
  int readLine(std::string_view text, size_t* end);

  // What readTree found.
  enum class TreeRead { NotACommand, Read, TooDeep };
  // Reads the record at pos and then, recursively, up to its child count of following lines
  // that begin with "@" as its children (fewer when the text has fewer); pos moves past all of
  // them. NotACommand moves pos past that line; TooDeep when children nest deeper than
  // kMaxChildDepth.
  TreeRead readTree(std::string_view text, size_t& pos);

  // The fourth comma-separated field of params as an integer (0 when absent).
  static int32_t pageModeOf(std::string_view params);

private:
  TreeRead readTreeAt(std::string_view text, size_t& pos, int depth);
};

}  // namespace yumetsu
