#pragma once
// The web addresses of a message: finding them in the shown text, and what clicking one opens.
// Only http and https addresses are opened; an address whose host is the single word "help"
// (http://help/TUTOR/page.html) names a page below the local help folder instead, and one that
// would leave that folder is refused.

#include <string_view>
#include <vector>

#include "core/fc_string.h"

namespace yumetsu {

// An address in a text: bytes [begin, end) of the text.
struct DetectedAddress {
  int begin = 0;
  int end = 0;
  FCString address;
};

// Every "http://…" and "https://…" address (scheme in any case) of a CP932 text. An address
// runs over printable ASCII up to a blank, a control, a double-byte character or one of
// < > " ' ` { } | \ ^; trailing . , ; : ! ? ) ] are not part of it.
std::vector<DetectedAddress> detectAddresses(std::string_view text);

enum class LinkAction { OpenWebAddress, OpenHelpPage, Refuse };

struct LinkTarget {
  LinkAction action = LinkAction::Refuse;
  FCString target;  // the address, or the help page's stored path
};

// What clicking address opens. helpFolder is the stored path of the program's help folder.
// Refused: an address whose last "." part is exe, scr, com, bat or cmd (any case, web
// addresses ending in ".com" too); a scheme other than http and https; a help address without
// a page, or whose page path holds "..", "\" or would leave the help folder.
LinkTarget resolveMessageLink(const FCString& address, const FCString& helpFolder);

}  // namespace yumetsu
