/*
 * Gates operations that need a project; a project counts as open when its settings hold a
 * non-empty name.
 */
#include "production/require_project.h"

#include "core/prompter.h"
#include "message_texts.h"
#include "production_texts.h"
#include "scenario/project_session.h"

namespace yumetsu {

bool requireProject(const ProjectSession& session, Prompter& prompter,
                    const std::function<void()>& createOnce) {
  if (!session.settings().name.empty()) return true;
  if (prompter.ask(message_texts::kManagerTitle, production_texts::kRequireProjectQuestion,
                   PromptButtons::YesNo, PromptKind::Question) != kAnswerYes)
    return false;
  if (createOnce) createOnce();
  // Checked again because the dialog may end without a project, or createOnce may be unset.
  return !session.settings().name.empty();
}

}  // namespace yumetsu
