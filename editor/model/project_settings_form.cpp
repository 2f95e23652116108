/*
 * Drives the project settings dialog from one table, kItems, which has one entry for each line of
 * the dialog. Each entry points at a text or number member of LoomerProject, or names an option
 * bit, and carries the words shown before and after an edit. load builds the shown labels and
 * select gives the help. activate checks whether the item is read-only, fills a SettingEditForm,
 * runs the edit window and passes the result to applyEdit, which writes into the project and
 * relabels the item. Edits are written into the project as soon as each edit window confirms.
 * runProjectSettingsDialog marks the session modified only when the dialog window itself returns
 * true.
 */
#include "editor/model/project_settings_form.h"

#include <climits>
#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>

#include "editor/model/ui_services.h"
#include "message_texts.h"
#include "project_settings_texts.h"
#include "scenario/loomer_project.h"
#include "scenario/project_session.h"

namespace yumetsu {

namespace {

namespace t = project_settings_texts;

// These values index the list that headings() returns, in the same order; load copies them into
// each item.
enum Heading : size_t {
  kProjectHeading,
  kEditorHeading,
  kRuntimeHeading,
  kResourceHeading,
  kExtensionHeading
};

// ReadOnly items are never edited; ViewSize items edit the width and the height together in one
// dialog.
enum class ItemKind { ReadOnly, Text, Number, TwoChoices, ViewSize };

// The words a two-choice item shows for its bit.
struct ValueWords {
  // The word shown while the bit is set.
  const char* whenSet = nullptr;
  // The word shown while the bit is clear.
  const char* whenClear = nullptr;
};

// One item of the dialog: where it stands, what it shows and edits, and how.
struct SettingItem {
  Heading heading;
  const char* label;  // the prefix before the value
  ItemKind kind;
  // The setting: one of a text, a number or an option bit.
  FCString LoomerProject::*text = nullptr;
  // Used by Number and ViewSize items. valueText looks at text first and then at number, so an
  // item sets at most one of the two.
  int32_t LoomerProject::*number = nullptr;
  // Used only by TwoChoices items.
  uint32_t bit = 0;
  ValueWords values{};
  const char* title = nullptr;  // of the edit dialog
  // Two choices: their texts in order, and whether the first one sets the bit.
  std::array<const char*, 2> choices{};
  // With firstChoiceSets true, choosing the first choice sets the bit; with it false, the first
  // choice clears the bit.
  bool firstChoiceSets = false;
  // After an edit: the prefix and value words when they differ from the initial ones.
  const char* labelAfterEdit = nullptr;
  // Used only when its whenSet is given; otherwise the values words stay after an edit.
  ValueWords valuesAfterEdit{};
  const char* fileFilter = nullptr;            // the text box has a file chooser
  const char* readOnlyMessage = nullptr;       // shown instead of an edit dialog
  uint32_t editableWith = 0;                   // an option bit without which the item is read-only
  const char* messageWhenSet = nullptr;        // shown when an edit sets the bit
  // The default of INT32_MIN means readNumber never raises that item's numbers.
  int32_t lowest = INT32_MIN;                  // a smaller number becomes this, after raisedMessage
  std::array<const char*, 2> raisedMessage{};  // around the number typed
  const char* help = nullptr;
};

// The shared pair of words for items that just turn something on or off.
constexpr ValueWords kDoOrNot{t::kValueDo, t::kValueDont};

// clang-format off
const SettingItem kItems[] = {
    {.heading = kProjectHeading, .label = t::kNameLabel, .kind = ItemKind::Text,
     .text = &LoomerProject::name, .title = t::kNameTitle, .help = t::kNameHelp},
    {.heading = kProjectHeading, .label = t::kFolderLabel, .kind = ItemKind::ReadOnly,
     .text = &LoomerProject::folder, .readOnlyMessage = t::kFolderReadOnly,
     .help = t::kFolderHelp},

    {.heading = kEditorHeading, .label = t::kPagingLabel, .kind = ItemKind::TwoChoices,
     .bit = kOptionNovelStyle, .values = {t::kPagingNovel, t::kPagingAdv},
     .title = t::kPagingTitle, .choices = {t::kPagingChoiceAdv, t::kPagingChoiceNovel},
     .firstChoiceSets = false,
     .valuesAfterEdit = {t::kPagingNovelAfterEdit, t::kPagingAdvAfterEdit},
     .help = t::kPagingHelp},
    {.heading = kEditorHeading, .label = t::kRenumberingLabel, .kind = ItemKind::TwoChoices,
     .bit = kOptionNoRenumbering, .values = {t::kRenumberingForbidden, t::kRenumberingAllowed},
     .title = t::kRenumberingTitle,
     .choices = {t::kRenumberingChoiceAllow, t::kRenumberingChoiceForbid},
     .firstChoiceSets = false, .help = t::kRenumberingHelp},
    {.heading = kEditorHeading, .label = t::kThumbnailsLabel, .kind = ItemKind::TwoChoices,
     .bit = kOptionThumbnails, .values = {t::kThumbnailsShown, t::kThumbnailsHidden},
     .title = t::kThumbnailsTitle,
     .choices = {t::kThumbnailsChoiceShow, t::kThumbnailsChoiceHide},
     .firstChoiceSets = true, .help = t::kThumbnailsHelp},
    {.heading = kEditorHeading, .label = t::kSameKindLabel, .kind = ItemKind::TwoChoices,
     .bit = kOptionSameKindEmphasis, .values = kDoOrNot, .title = t::kSameKindTitle,
     .choices = {t::kSameKindChoice, t::kNothing}, .firstChoiceSets = true,
     .labelAfterEdit = t::kSameKindLabelAfterEdit, .help = t::kSameKindHelp},
    {.heading = kEditorHeading, .label = t::kCheckOnSelectLabel, .kind = ItemKind::TwoChoices,
     .bit = kOptionCheckOnSelect, .values = kDoOrNot, .title = t::kCheckOnSelectTitle,
     .choices = {t::kWholeCheck, t::kNothing}, .firstChoiceSets = true,
     .labelAfterEdit = t::kCheckOnSelectLabelAfterEdit, .help = t::kCheckOnSelectHelp},
    {.heading = kEditorHeading, .label = t::kPairLabel, .kind = ItemKind::TwoChoices,
     .bit = kOptionPairEmphasis, .values = kDoOrNot, .title = t::kPairTitle,
     .choices = {t::kPairChoice, t::kNothing}, .firstChoiceSets = true,
     .labelAfterEdit = t::kPairLabelAfterEdit, .help = t::kPairHelp},
    {.heading = kEditorHeading, .label = t::kCheckOnConnectLabel, .kind = ItemKind::TwoChoices,
     .bit = kOptionCheckOnConnect, .values = kDoOrNot, .title = t::kCheckOnConnectTitle,
     .choices = {t::kWholeCheck, t::kNothing}, .firstChoiceSets = true,
     .help = t::kCheckOnConnectHelp},
    {.heading = kEditorHeading, .label = t::kRangeDelayLabel, .kind = ItemKind::Number,
     .number = &LoomerProject::rangeSelectDelay, .title = t::kRangeDelayTitle,
     .labelAfterEdit = t::kRangeDelayLabelAfterEdit, .help = t::kRangeDelayHelp},
    {.heading = kEditorHeading, .label = t::kEdgeWidthLabel, .kind = ItemKind::Number,
     .number = &LoomerProject::edgeWidth, .title = t::kEdgeWidthTitle,
     .labelAfterEdit = t::kEdgeWidthLabelAfterEdit, .help = t::kEdgeWidthHelp},
    {.heading = kEditorHeading, .label = t::kExtensionLabel, .kind = ItemKind::TwoChoices,
     .bit = kOptionCommandExtension, .values = {t::kExtensionUsed, t::kExtensionUnused},
     .title = t::kExtensionTitle, .choices = {t::kExtensionUsed, t::kExtensionUnused},
     .firstChoiceSets = true, .messageWhenSet = t::kExtensionEnabled,
     .help = t::kExtensionHelp},
    {.heading = kEditorHeading, .label = t::kVoiceWarningLabel, .kind = ItemKind::TwoChoices,
     .bit = kOptionNoVoiceWarning, .values = {t::kVoiceWarningOff, t::kVoiceWarningOn},
     .title = t::kVoiceWarningTitle,
     .choices = {t::kVoiceWarningChoiceOn, t::kVoiceWarningChoiceOff},
     .firstChoiceSets = false, .labelAfterEdit = t::kVoiceWarningLabelAfterEdit,
     .help = t::kVoiceWarningHelp},

    {.heading = kRuntimeHeading, .label = t::kCaptionLabel, .kind = ItemKind::Text,
     .text = &LoomerProject::caption, .title = t::kCaptionTitle, .help = t::kCaptionHelp},
    {.heading = kRuntimeHeading, .label = t::kViewWidthLabel, .kind = ItemKind::ViewSize,
     .number = &LoomerProject::viewWidth, .title = t::kViewSizeTitle,
     .readOnlyMessage = t::kViewSizeReadOnly, .editableWith = kOptionCommandExtension,
     .help = t::kViewWidthHelp},
    {.heading = kRuntimeHeading, .label = t::kViewHeightLabel, .kind = ItemKind::ViewSize,
     .number = &LoomerProject::viewHeight, .title = t::kViewSizeTitle,
     .readOnlyMessage = t::kViewSizeReadOnly, .editableWith = kOptionCommandExtension,
     .help = t::kViewHeightHelp},
    {.heading = kRuntimeHeading, .label = t::kVoicesLabel, .kind = ItemKind::TwoChoices,
     .bit = kOptionVoices, .values = {t::kVoicesOn, t::kVoicesOff}, .title = t::kVoicesTitle,
     .choices = {t::kVoicesChoiceNone, t::kVoicesChoiceSome}, .firstChoiceSets = false,
     .help = t::kVoicesHelp},
    {.heading = kRuntimeHeading, .label = t::kRegistersLabel, .kind = ItemKind::Number,
     .number = &LoomerProject::registers, .title = t::kRegistersTitle,
     .labelAfterEdit = t::kRegistersLabelAfterEdit, .help = t::kRegistersHelp},
    {.heading = kRuntimeHeading, .label = t::kStringRegistersLabel, .kind = ItemKind::Number,
     .number = &LoomerProject::stringRegisters, .title = t::kStringRegistersTitle,
     .labelAfterEdit = t::kStringRegistersLabelAfterEdit, .help = t::kStringRegistersHelp},
    {.heading = kRuntimeHeading, .label = t::kSystemRegistersLabel, .kind = ItemKind::Number,
     .number = &LoomerProject::systemRegisters, .title = t::kSystemRegistersTitle,
     .labelAfterEdit = t::kSystemRegistersLabelAfterEdit, .help = t::kSystemRegistersHelp},
    {.heading = kRuntimeHeading, .label = t::kMessageHistoryLabel, .kind = ItemKind::Number,
     .number = &LoomerProject::messageHistory, .title = t::kMessageHistoryTitle,
     .labelAfterEdit = t::kMessageHistoryLabelAfterEdit, .help = t::kMessageHistoryHelp},
    {.heading = kRuntimeHeading, .label = t::kUserCharactersLabel, .kind = ItemKind::Number,
     .number = &LoomerProject::userCharacterCount, .title = t::kUserCharactersTitle,
     .labelAfterEdit = t::kUserCharactersLabelAfterEdit, .help = t::kUserCharactersHelp},

    {.heading = kResourceHeading, .label = t::kExternalCharactersLabel, .kind = ItemKind::Text,
     .text = &LoomerProject::externalCharacterFile, .title = t::kExternalCharactersTitle,
     .labelAfterEdit = t::kExternalCharactersLabelAfterEdit,
     .fileFilter = t::kExternalCharactersFilter, .help = t::kExternalCharactersHelp},
    {.heading = kResourceHeading, .label = t::kLocalRegistersLabel, .kind = ItemKind::Number,
     .number = &LoomerProject::localSystemRegisters, .title = t::kLocalRegistersTitle,
     .labelAfterEdit = t::kLocalRegistersLabelAfterEdit, .lowest = 10,
     .raisedMessage = {t::kLocalRegistersRaisedHead, t::kLocalRegistersRaisedTail},
     .help = t::kLocalRegistersHelp},
    {.heading = kResourceHeading, .label = t::kMessagesLabel, .kind = ItemKind::Number,
     .number = &LoomerProject::messages, .title = t::kMessagesTitle,
     .labelAfterEdit = t::kMessagesLabelAfterEdit, .help = t::kMessagesHelp},
    {.heading = kResourceHeading, .label = t::kCgPicturesLabel, .kind = ItemKind::Number,
     .number = &LoomerProject::cgPictures, .title = t::kCgPicturesTitle,
     .labelAfterEdit = t::kCgPicturesLabelAfterEdit, .help = t::kCgPicturesHelp},
    {.heading = kResourceHeading, .label = t::kMusicLabel, .kind = ItemKind::Number,
     .number = &LoomerProject::music, .title = t::kMusicTitle,
     .labelAfterEdit = t::kMusicLabelAfterEdit, .help = t::kMusicHelp},

    {.heading = kExtensionHeading, .label = t::kAutoDescriptionLabel, .kind = ItemKind::Number,
     .number = &LoomerProject::autoDescriptionThreshold, .title = t::kAutoDescriptionTitle,
     .labelAfterEdit = t::kAutoDescriptionLabelAfterEdit, .help = t::kAutoDescriptionHelp},
};
// clang-format on

constexpr size_t kItemCount = std::size(kItems);

// The decimal form of a number, used both for the shown value and for the text an edit box starts
// with.
FCString numberText(int32_t value) {
  FCString text;
  text.appendNumber(value);
  return text;
}

bool bitSet(const LoomerProject& project, const SettingItem& item) {
  return (project.optionBits & item.bit) != 0;
}

// The value an item shows: its text, its number in decimal, or its bit's word.
FCString valueText(const LoomerProject& project, const SettingItem& item, bool afterEdit) {
  // The first member the item uses wins: its text, then its number, then the word for its bit.
  if (item.text != nullptr) return project.*item.text;
  if (item.number != nullptr) return numberText(project.*item.number);
  // The after-edit words apply only when the item defines them.
  const ValueWords& words =
      afterEdit && item.valuesAfterEdit.whenSet != nullptr ? item.valuesAfterEdit : item.values;
  return FCString(bitSet(project, item) ? words.whenSet : words.whenClear);
}

// An item with an editableWith bit is read-only while that bit is clear in the project. The view
// size items, for example, stay read-only until the command extension option is set.
bool readOnlyNow(const LoomerProject& project, const SettingItem& item) {
  if (item.kind == ItemKind::ReadOnly) return true;
  return item.editableWith != 0 && (project.optionBits & item.editableWith) == 0;
}

// The number typed into a box, raised to the item's lowest after its message.
int32_t readNumber(const SettingItem& item, const FCString& typed, UiServices& ui) {
  // With a lowest of 10, typing 4 shows the message head, then 4, then the tail, and returns 10.
  // Items left at the default lowest return the typed value unchanged.
  const int32_t value = typed.toInteger();
  if (value >= item.lowest) return value;
  FCString message(item.raisedMessage[0]);
  message.appendNumber(value).append(item.raisedMessage[1]);
  ui.inform(t::kLocalRegistersRaisedTitle, message);
  return item.lowest;
}

}  // namespace

// The chooser opens with the form's title, start folder and filter; a cancel leaves the text as it
// was.
void SettingEditForm::browse(UiServices& ui) {
  std::optional<FCString> chosen = ui.pickFile({title, startFolder, fileFilter, false});
  if (chosen) text = std::move(*chosen);
}

// Keeps references to the project and to ui, so both must outlive the form.
ProjectSettingsForm::ProjectSettingsForm(LoomerProject& project, UiServices& ui,
                                         FormWindow<SettingEditForm> editWindow)
    : project_(project), ui_(ui), editWindow_(std::move(editWindow)) {}

// Same order as the Heading values, so an item's heading indexes this list.
std::vector<FCString> ProjectSettingsForm::headings() {
  return {t::kHeadingProject, t::kHeadingEditor, t::kHeadingRuntime, t::kHeadingResources,
          t::kHeadingExtension};
}

// Sizes items_ to the table and gives every line its initial wording. It must run before activate,
// because relabel writes into items_ by index.
void ProjectSettingsForm::load() {
  items_.assign(kItemCount, {});
  for (size_t i = 0; i < kItemCount; ++i) {
    items_[i].heading = kItems[i].heading;
    relabel(i, false);
  }
  help_.clear();
}

void ProjectSettingsForm::select(size_t item) {
  // An index outside the table clears the help.
  help_ = item < kItemCount ? FCString(kItems[item].help) : FCString();
}

// Returns true only when an edit window was confirmed and its result applied; false for an index
// outside the table, a read-only item or a cancel.
bool ProjectSettingsForm::activate(size_t item) {
  if (item >= kItemCount) return false;
  const SettingItem& row = kItems[item];
  if (readOnlyNow(project_, row)) {
    // A read-only item shows its message in place of an edit dialog.
    ui_.inform(message_texts::kManagerTitle, row.readOnlyMessage);
    return false;
  }
  SettingEditForm edit;
  edit.title = row.title;
  switch (row.kind) {
    case ItemKind::Text:
      edit.kind = SettingEditKind::Text;
      edit.text = project_.*row.text;
      if (row.fileFilter != nullptr) {
        edit.fileFilter = row.fileFilter;
        edit.startFolder = project_.folder;
      }
      break;
    case ItemKind::Number:
      edit.kind = SettingEditKind::Number;
      edit.text = numberText(project_.*row.number);
      break;
    case ItemKind::TwoChoices:
      edit.kind = SettingEditKind::TwoChoices;
      edit.choices = {FCString(row.choices[0]), FCString(row.choices[1])};
      // Selects the choice that matches the current bit. For the thumbnails item (firstChoiceSets
      // true), a set bit selects 0; for the paging item (false), a set bit selects 1.
      edit.chosen = bitSet(project_, row) == row.firstChoiceSets ? 0 : 1;
      break;
    case ItemKind::ViewSize:
      edit.kind = SettingEditKind::ViewSize;
      edit.explanation = t::kViewSizeText;
      edit.width = numberText(project_.viewWidth);
      edit.height = numberText(project_.viewHeight);
      break;
    // Read-only kinds have already returned through readOnlyNow; this case keeps the switch
    // complete.
    case ItemKind::ReadOnly: return false;
  }
  // A cancelled edit window leaves the project and the labels untouched.
  if (!editWindow_(edit)) return false;
  applyEdit(item, edit);
  return true;
}

void ProjectSettingsForm::applyEdit(size_t item, const SettingEditForm& edit) {
  const SettingItem& row = kItems[item];
  switch (row.kind) {
    case ItemKind::Text: project_.*row.text = edit.text; break;
    // readNumber may show its raised message before the number is stored.
    case ItemKind::Number: project_.*row.number = readNumber(row, edit.text, ui_); break;
    case ItemKind::TwoChoices: {
      // The inverse of the mapping in activate: for firstChoiceSets true, choice 0 sets the bit,
      // and for false, choice 0 clears it.
      const bool set = (edit.chosen == 0) == row.firstChoiceSets;
      if (set)
        project_.optionBits |= row.bit;
      else
        project_.optionBits &= ~row.bit;
      // The message follows any edit that leaves the bit set, even one that found it already set.
      if (set && row.messageWhenSet != nullptr)
        ui_.inform(message_texts::kManagerTitle, row.messageWhenSet);
      break;
    }
    case ItemKind::ViewSize:
      // Width is read before height. Both use the item's lowest, which the view size items leave
      // at the default, so neither value is raised.
      project_.viewWidth = readNumber(row, edit.width, ui_);
      project_.viewHeight = readNumber(row, edit.height, ui_);
      // The dialog edits both sizes: both items show them.
      for (size_t i = 0; i < kItemCount; ++i)
        if (kItems[i].kind == ItemKind::ViewSize) relabel(i, true);
      // Returns early because the loop has already relabelled this item along with the other size
      // item.
      return;
    case ItemKind::ReadOnly: return;
  }
  relabel(item, true);
}

void ProjectSettingsForm::relabel(size_t item, bool afterEdit) {
  const SettingItem& row = kItems[item];
  // After an edit the alternate prefix is used if there is one. The same-kind item, for example,
  // gets its after-edit label followed by its do or do-not word.
  FCString label(afterEdit && row.labelAfterEdit != nullptr ? row.labelAfterEdit : row.label);
  label.append(valueText(project_, row, afterEdit));
  items_[item].label = std::move(label);
}

bool runProjectSettingsDialog(ProjectSession& session, UiServices& ui,
                              const FormWindow<ProjectSettingsForm>& window,
                              const FormWindow<SettingEditForm>& editWindow) {
  // The form edits the session's own settings object, so confirmed item edits are already in the
  // session when the window closes.
  ProjectSettingsForm form(session.settings(), ui, editWindow);
  form.load();
  if (!window(form)) return false;
  // The session is marked modified only when the dialog window returns true.
  session.setModified(true);
  return true;
}

}  // namespace yumetsu
