#pragma once
// The project settings dialog: the project's settings as items under five headings, each
// labelled with its prefix and current value; selecting an item shows its help text,
// activating it opens its small edit dialog (a text, a number, two choices or the view size),
// and confirming that dialog changes the setting at once and relabels the item. OK marks the
// project modified; Cancel does not, and settings already confirmed stay as they are.
// The items, their texts and what each edits are the table of project_settings_form.cpp and
// data/texts/project_settings_texts.txt.

#include <array>
#include <cstddef>
#include <vector>

#include "core/fc_string.h"
#include "editor/model/form.h"

namespace yumetsu {

class LoomerProject;
class ProjectSession;
class UiServices;

enum class SettingEditKind {
  Text,        // the text box
  Number,      // the text box, read as a number
  TwoChoices,  // one of choices
  ViewSize,    // the width and height boxes, read as numbers
};

// The small dialog that edits one setting. The settings form fills it before it is shown and
// reads the control of its kind after OK; it never refuses.
struct SettingEditForm {
  SettingEditKind kind = SettingEditKind::Text;
  FCString title;
  FCString explanation;  // the view size dialog's line; empty otherwise
  FCString fileFilter;   // a text with a file chooser: its filter ("name,*.ext,..."); else empty
  FCString startFolder;  // where the file chooser starts

  // --- the controls ---------------------------------------------------------------------
  FCString text;                    // Text, Number
  std::array<FCString, 2> choices;  // TwoChoices: the two choices in order
  int chosen = 0;                   // TwoChoices: the index of the chosen one
  FCString width;                   // ViewSize
  FCString height;                  // ViewSize

  // The file chooser's button: the chosen file goes into the text box; a cancelled chooser
  // leaves it as it was.
  void browse(UiServices& ui);
};

// One item of the tree, under headings()[heading].
struct SettingsTreeItem {
  size_t heading = 0;
  FCString label;  // prefix + current value
};

class ProjectSettingsForm {
public:
  // Edits project; the edit dialogs are shown through editWindow (true on OK), messages
  // through ui.
  ProjectSettingsForm(LoomerProject& project, UiServices& ui,
                      FormWindow<SettingEditForm> editWindow);

  // The five headings in tree order.
  static std::vector<FCString> headings();
  // Labels every item with its initial prefix and the project's current value; nothing is
  // selected and the help text is empty.
  void load();
  const std::vector<SettingsTreeItem>& items() const { return items_; }

  // Selecting item shows its help text.
  void select(size_t item);
  const FCString& help() const { return help_; }

  // Activating item: a read-only item (the project folder; the view size without command
  // extension) shows its message; otherwise its edit dialog opens, and OK there changes the
  // setting and relabels the item with the prefix (and value words) it takes after an edit.
  // Numbers are read with FCString::toInteger without a range check, except that a local
  // system register count below 10 becomes 10 after a message titled "information".
  // Choosing to use command extension shows its message. True when a setting was changed.
  bool activate(size_t item);

private:
  void applyEdit(size_t item, const SettingEditForm& edit);
  void relabel(size_t item, bool afterEdit);

  LoomerProject& project_;
  UiServices& ui_;
  FormWindow<SettingEditForm> editWindow_;
  std::vector<SettingsTreeItem> items_;
  FCString help_;
};

// Shows the settings dialog of session's project through window (true on OK). OK marks the
// project modified and gives true; Cancel leaves the flag as it was and gives false.
bool runProjectSettingsDialog(ProjectSession& session, UiServices& ui,
                              const FormWindow<ProjectSettingsForm>& window,
                              const FormWindow<SettingEditForm>& editWindow);

}  // namespace yumetsu
