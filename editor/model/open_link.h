#pragma once
// Opening a link the user clicked (a message's address, the about box's button, a command's
// help): only http and https addresses go to the browser, and help addresses
// ("http://help/TUTOR/page.html") open the page below the help folder of the program data
// folder, never outside it. Program-like names (.exe .scr .com .bat .cmd, any case, web
// addresses ending in ".com" too) and everything else open nothing.

#include <optional>

#include "core/fc_string.h"
#include "media/message_dialog_links.h"

namespace yumetsu {

class UiServices;

// The help folder: the program data folder's "help", in the framework's form ending in "\";
// nothing when its name cannot be held in CP932.
std::optional<FCString> helpFolder();

// Opens text as resolveMessageLink decides, through ui.openWebAddress or ui.openHelpPage.
// What was done.
LinkAction openLink(const FCString& text, const FCString& helpFolder, UiServices& ui);

}  // namespace yumetsu
