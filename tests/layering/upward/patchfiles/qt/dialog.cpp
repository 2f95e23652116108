// The update dialogs may use the update logic and core, not the adapters.
#include <QDialog>
#include "patchfiles/update_ui.h"
#include "core/prompter.h"
#include "platform/spawn_launcher.h"
