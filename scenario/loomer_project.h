#pragma once
// LoomerProject: the settings of one project (its name and folder, the game's screen and
// resource counts, the editor's options) and their record in the project file, read in the
// versions 1 and 2 and written in version 2.

#include <array>
#include <cstdint>
#include <optional>

#include "core/fc_string.h"

namespace yumetsu {

class RecordReader;
class RecordWriter;

// Bits of LoomerProject::optionBits.
enum ProjectOption : uint32_t {
  kOptionNoRenumbering = 0x00000004,     // message IDs may not be renumbered
  kOptionVoices = 0x00000100,            // the game plays voices somewhere
  kOptionNovelStyle = 0x00000400,        // no page break after a speech
  kOptionNoVoiceWarning = 0x00001000,    // missing voice data is not a release warning
  kOptionVoiceEncoderMask = 0x0000C000,  // encoder kind of synthesised voices (bits 14-15)
  kOptionThumbnails = 0x00010000,        // thumbnail with the explanation on a picture node
  kOptionSameKindEmphasis = 0x00020000,  // selecting a node highlights nodes of its kind
  kOptionCheckOnSelect = 0x00040000,     // selecting a node checks the scene
  kOptionCheckOnConnect = 0x00080000,    // connecting nodes checks the scene
  kOptionPairEmphasis = 0x00100000,      // selecting a node highlights its pair
  kOptionCommandExtension = 0x00200000,  // the view size may be edited
  kOptionCreationWizard = 0x00400000,    // new projects are made with the wizard
  kOptionPlacementGrid = 0x00800000,     // the placement grid is used
};

class LoomerProject {
public:
  // The settings record versions this editor reads; it writes kSettingsVersion.
  static constexpr int32_t kSettingsVersion = 2;
  static constexpr int kTableSize = 256;
  static constexpr uint32_t kDefaultOptions = 0x00DA0000;

  LoomerProject() { reset(); }
  virtual ~LoomerProject() = default;

  // Every field its default.
  void reset();
  // name (when given) becomes the name; a folder (when given) becomes the folder, ending in
  // "\", and the file name becomes name + ".rpj"; a name alone also sets the file name.
  void setLocation(const std::optional<FCString>& folder, const std::optional<FCString>& name);
  // folder + file name; nothing while the project has no name.
  std::optional<FCString> fullPath() const;

  // The settings record after the magic: version 2, the texts, sizes, counts, options, the
  // picture extension, the table and the editor values.
  void writeSettings(RecordWriter& out) const;
  // Reads a settings record of version 1 or 2 and returns its version. The picture extension
  // becomes ".ymg", -1 for tip time, history slots and auto-description threshold become
  // 5000, 8 and 0, and kOptionCreationWizard is set. A newer version throws
  // ProjectFormatException (too new); a table count above 256 or a truncated record throws it
  // (malformed). Fields not yet read keep their values.
  int32_t readSettings(RecordReader& in);

  // The encoder kind of synthesised voices: 3 when bits 14-15 hold 1, otherwise 6.
  int voiceEncoderKind() const;

  FCString name;
  FCString folder;    // absolute, ending in "\"
  FCString fileName;  // name + ".rpj"
  FCString theme;
  FCString caption;
  FCString externalCharacterFile;
  int32_t viewWidth;
  int32_t viewHeight;
  int32_t reservedValueA;
  int32_t userCharacterCount;
  int32_t reservedValueB;
  int32_t reservedValueC;
  FCString reservedTextA;
  FCString reservedTextB;
  int32_t edgeWidth;
  int32_t rangeSelectDelay;
  int32_t tipDisplayTime;
  int32_t historySlots;
  int32_t autoDescriptionThreshold;
  std::array<int32_t, 4> reservedValuesEH;  // written as -1
  int32_t registers;
  int32_t stringRegisters;
  int32_t systemRegisters;
  int32_t userSaves;
  int32_t autoSaves;
  int32_t quickSaves;
  int32_t localSystemRegisters;
  int32_t messageHistory;
  int32_t messages;
  int32_t cgPictures;
  int32_t music;
  int32_t scenes;
  FCString pictureExtension;
  uint32_t optionBits;
  std::array<int32_t, kTableSize> entryTable;  // kept and written back unchanged
};

}  // namespace yumetsu
