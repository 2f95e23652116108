#pragma once
// The short creation dialog ("新規作成"): a folder, a project name and the box that adds a
// folder of the name. It is offered when an operation needs a project, and by the new-project
// command when the wizard is off. Its OK creates the project without a template; the dialog
// can always be cancelled.

#include "core/fc_string.h"
#include "editor/model/form.h"

namespace yumetsu {

class LoomerProject;
class ProjectSession;
class UiServices;
struct CreationServices;

enum class ShortCreationField { Folder, Name };

// What an accepted OK creates.
struct ShortCreationPlan {
  FCString folder;  // the project folder, ending in "\"
  FCString name;
};

class ShortCreationForm {
public:
  explicit ShortCreationForm(UiServices& ui);

  // The folder and name of the project settings; the box unchecked.
  void load(const LoomerProject& settings);

  // --- the controls -----------------------------------------------------------------------
  FCString folder;
  FCString name;
  bool namedFolder = false;  // "プロジェクト名のフォルダを追加する"

  // The help line shown for a box of the dialog.
  static FCString help(ShortCreationField field);
  // The project folder the controls name: folder + "\" (when missing) and, with the box,
  // name + "\".
  FCString projectFolder() const;
  // OK: an empty or forbidden name and an empty folder are refused with the system's message
  // (shown through UiServices); otherwise the project to create.
  FormResult<ShortCreationPlan> commit() const;

private:
  UiServices& ui_;
};

// Runs the dialog until a project is made (oneShot: once). A refused OK, or a project that
// could not be made (a folder that already holds a project file, say), shows the dialog again
// with the controls as they were, unless oneShot. True when a project was made.
bool runShortCreation(ProjectSession& session,
                      CreationServices& services, UiServices& ui,
                      const FormWindow<ShortCreationForm>& window, bool oneShot);

}  // namespace yumetsu
