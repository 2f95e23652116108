#include "editor/model/close_sequence.h"

#include "core/diagnostic.h"
#include "core/message_catalog.h"
#include "core/prompter.h"

namespace yumetsu {

namespace {

// The Save command's result; a failure it throws is shown here and counts as not saved.
bool saved(const CloseActions& actions, Prompter& prompter) {
  try {
    return actions.saveProject();
  } catch (const Diagnostic& failure) {
    failure.show(prompter);
    return false;
  }
}

}  // namespace

bool runCloseSequence(bool projectOpen, const CloseActions& actions, Prompter& prompter) {
  if (projectOpen) {
    switch (askBeforeExit(prompter)) {
      case kAnswerYes:
        if (!saved(actions, prompter)) return false;
        break;
      case kAnswerNo: break;
      default: return false;  // Cancel, or the box closed otherwise
    }
  }
  actions.saveSettings();
  if (actions.closeToolWindows) actions.closeToolWindows();
  return true;
}

}  // namespace yumetsu
