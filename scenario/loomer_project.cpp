/*
 * Holds a project's settings block. reset sets the defaults, setLocation derives the folder and
 * the file name, and writeSettings and readSettings store the block as integers and strings in one
 * fixed order. The visit helpers list the sizes and the counts once, so that writing and reading
 * walk them alike. The text lists in writeSettings and readSettings must be kept in the same order
 * by hand. Reading accepts version 1 blocks, which lack the table count and the editor values,
 * then puts defaults in place of unset values and sets the creation wizard bit.
 */
#include "scenario/loomer_project.h"

#include "scenario/numbered_text.h"
#include "scenario/project_format_error.h"
#include "scenario/record_reader.h"
#include "scenario/record_writer.h"
#include "scenario_texts.h"

namespace yumetsu {

namespace {

constexpr const char* kProjectExtension = ".rpj";
constexpr const char* kPictureExtension = ".ymg";
// Values of the editor block that stand for "not set".
constexpr int32_t kUnset = -1;
constexpr int32_t kDefaultTipTime = 5000;
constexpr int32_t kDefaultHistorySlots = 8;
constexpr int32_t kDefaultThreshold = 0;
constexpr uint32_t kVoiceEncoderShift = 14;

// The fields of the file's fixed-size blocks, in their stored order.
template <class Project, class Visit>
void visitSizes(Project& p, Visit visit) {
  // The order of each list is the order in the file; changing it changes what both writing and
  // reading expect.
  for (auto* value : {&p.viewWidth, &p.viewHeight, &p.reservedValueA, &p.userCharacterCount,
                      &p.reservedValueB, &p.reservedValueC})
    visit(*value);
}
template <class Project, class Visit>
void visitCounts(Project& p, Visit visit) {
  for (auto* value : {&p.registers, &p.stringRegisters, &p.systemRegisters, &p.userSaves,
                      &p.autoSaves, &p.quickSaves, &p.localSystemRegisters, &p.messageHistory,
                      &p.messages, &p.cgPictures, &p.music, &p.scenes})
    visit(*value);
}
template <class Project, class Visit>
void visitTexts(Project& p, Visit visit) {
  for (auto* text : {&p.name, &p.folder, &p.fileName, &p.theme, &p.caption,
                     &p.externalCharacterFile, &p.reservedTextA, &p.reservedTextB})
    visit(*text);
}

}  // namespace

void LoomerProject::reset() {
  visitTexts(*this, [](FCString& text) { text.clear(); });
  viewWidth = 800;
  viewHeight = 600;
  reservedValueA = 4;
  userCharacterCount = 40;
  reservedValueB = 8;
  reservedValueC = 0;
  edgeWidth = 8;
  rangeSelectDelay = 200;
  tipDisplayTime = kDefaultTipTime;
  historySlots = kDefaultHistorySlots;
  autoDescriptionThreshold = kDefaultThreshold;
  reservedValuesEH.fill(0);
  registers = 4096;
  stringRegisters = 256;
  systemRegisters = 4096;
  userSaves = 225;
  autoSaves = 25;
  quickSaves = 1;
  localSystemRegisters = 100;
  messageHistory = 256;
  messages = 20000;
  cgPictures = 1000;
  music = 100;
  scenes = 400;
  pictureExtension = kPictureExtension;
  optionBits = kDefaultOptions;
  entryTable.fill(1);
}

void LoomerProject::setLocation(const std::optional<FCString>& newFolder,
                                const std::optional<FCString>& newName) {
  // name is set first, so the file name below is made from the new one.
  if (newName) name = *newName;
  if (newFolder) {
    folder = *newFolder;
    // A "\" that is the trail byte of the last character (as in "表") does not end the folder.
    bool endsInSeparator = false;
    // Characters are walked whole, so a trail byte equal to "\" sits inside a two-byte code and
    // does not count as a separator.
    folder.forEachChar([&](uint16_t code, int) {
      endsInSeparator = code == '\\';
      return true;
    });
    // "C:\proj" becomes "C:\proj\"; a folder already ending in "\" is kept as it is.
    if (!endsInSeparator) folder.append('\\');
  }
  if (newFolder || newName) {
    // The file name is rebuilt from name whenever either one changes: name "demo" gives
    // "demo.rpj".
    fileName = name;
    fileName.append(kProjectExtension);
  }
}

std::optional<FCString> LoomerProject::fullPath() const {
  // Without a name there is no path, even when a folder is set.
  if (name.empty()) return std::nullopt;
  FCString path(folder);
  path.append(fileName);
  return path;
}

int LoomerProject::voiceEncoderKind() const {
  // Only a field value of 1 gives 3; 0 and every other value give 6.
  return ((optionBits & kOptionVoiceEncoderMask) >> kVoiceEncoderShift) == 1 ? 3 : 6;
}

void LoomerProject::writeSettings(RecordWriter& out) const {
  out.writeInt32(kSettingsVersion);
  for (const FCString* text : {&name, &folder, &fileName, &theme, &caption, &externalCharacterFile,
                               &reservedTextA, &reservedTextB})
    out.writeString(text->view());
  visitSizes(*this, [&](int32_t value) { out.writeInt32(value); });
  visitCounts(*this, [&](int32_t value) { out.writeInt32(value); });
  out.writeUInt32(optionBits);
  out.writeString(pictureExtension.view());
  // The count is always kTableSize, and the whole table follows it.
  out.writeUInt32(kTableSize);
  for (int32_t value : entryTable) out.writeInt32(value);
  // The last four values written are always kUnset, whatever reservedValuesEH holds.
  for (int32_t value : {edgeWidth, rangeSelectDelay, tipDisplayTime, historySlots,
                        autoDescriptionThreshold, kUnset, kUnset, kUnset, kUnset})
    out.writeInt32(value);
}

int32_t LoomerProject::readSettings(RecordReader& in) {
  const int32_t version = in.readInt32();
  // Settings versions count from 1; 100 and up are node record versions, not settings.
  static constexpr VersionFamily kSettingsVersions{1, kSettingsVersion, 100,
                                                   scenario_texts::kBadSettingsVersion};
  (void)ProjectFormatException::checkVersion(version, kSettingsVersions);
  for (FCString* text : {&name, &folder, &fileName, &theme, &caption, &externalCharacterFile,
                         &reservedTextA, &reservedTextB})
    in.readString(*text);
  visitSizes(*this, [&](int32_t& value) { value = in.readInt32(); });
  visitCounts(*this, [&](int32_t& value) { value = in.readInt32(); });
  optionBits = in.readUInt32();
  in.readString(pictureExtension);
  // The stored string is still read, so that the reader moves past it.
  pictureExtension = kPictureExtension;  // always, whatever was stored
  uint32_t tableCount = kTableSize;      // version 1: the table follows without a count
  if (version >= 2) {
    tableCount = in.readUInt32();
    // A larger count is refused. A smaller one, say 3, sets entries 0 to 2 only and leaves the
    // rest as they were before the call.
    if (tableCount > kTableSize)
      throw ProjectFormatException::malformed(
          numberedText(scenario_texts::kTableCountTooLarge, {tableCount}));
  }
  for (uint32_t i = 0; i < tableCount; ++i) entryTable[i] = in.readInt32();
  // Version 1 has no editor values, so those fields keep what they held before the call.
  if (version >= 2) {
    for (int32_t* value :
         {&edgeWidth, &rangeSelectDelay, &tipDisplayTime, &historySlots, &autoDescriptionThreshold})
      *value = in.readInt32();
    for (int32_t& value : reservedValuesEH) value = in.readInt32();
  }
  // These fixups run for every version; a stored -1 becomes the default. edgeWidth and
  // rangeSelectDelay are not fixed up.
  if (tipDisplayTime == kUnset) tipDisplayTime = kDefaultTipTime;
  if (historySlots == kUnset) historySlots = kDefaultHistorySlots;
  if (autoDescriptionThreshold == kUnset) autoDescriptionThreshold = kDefaultThreshold;
  // The creation wizard bit is set after every read, whatever was stored.
  optionBits |= kOptionCreationWizard;
  // The version read is returned, so the caller can tell a version 1 block from a later one.
  return version;
}

}  // namespace yumetsu
