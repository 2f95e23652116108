#pragma once
// The short creation dialog ("新規作成"): a folder, a project name and the box that adds a
// folder of the name. It is offered when an operation needs a project, and by the new-project
// command when the wizard is off. Its OK creates the project without a template; the dialog
// can always be cancelled.

#include <functional>
#include <optional>

#include "core/fc_string.h"

class ProjectSession;
class UxResourceRegistry;
struct CreationServices;

struct ShortCreationForm {
  FCString folder;
  FCString name;
  bool namedFolder = false;  // "プロジェクト名のフォルダを追加する"
};

enum class ShortCreationField { Folder, Name };

// The help line shown for a box of the dialog.
FCString shortCreationHelp(ShortCreationField field);

// The dialog's window: shows form, lets the user edit it, and returns it on OK; nothing on
// cancel.
using ShortCreationWindow = std::function<std::optional<ShortCreationForm>(const ShortCreationForm& form)>;

// The project folder the form names: folder + "\" (when missing) and, with the box, name + "\".
FCString shortCreationFolder(const ShortCreationForm& form);

// Runs the dialog until a project is made (oneShot: once). An OK with an empty or forbidden
// name, an empty folder, or a folder that already holds a project file is refused with the
// system's message and (unless oneShot) the dialog shows again with the form as it was.
// True when a project was made.
bool runShortCreation(ProjectSession& session, UxResourceRegistry& registries,
                      CreationServices& services, const ShortCreationWindow& window, bool oneShot);
