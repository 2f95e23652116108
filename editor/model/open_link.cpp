/*
 * Carries out what resolveMessageLink decides for a clicked link through UiServices, and returns
 * that decision so callers can tell whether anything was opened.
 */
#include "editor/model/open_link.h"

#include "core/app_folders.h"
#include "core/native_path.h"
#include "editor/model/ui_services.h"

namespace yumetsu {

std::optional<FCString> helpFolder() {
  return fromNativeFolder(app_folders::programDataFolder() + "/help");
}

LinkAction openLink(const FCString& text, const FCString& helpFolder, UiServices& ui) {
  const LinkTarget target = resolveMessageLink(text, helpFolder);
  switch (target.action) {
    case LinkAction::OpenWebAddress: ui.openWebAddress(target.target); break;
    case LinkAction::OpenHelpPage: ui.openHelpPage(target.target); break;
    // A refusal opens nothing and is still reported.
    case LinkAction::Refuse: break;
  }
  return target.action;
}

}  // namespace yumetsu
