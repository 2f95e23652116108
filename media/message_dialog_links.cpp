/*
 * Finds http and https addresses in CP932 text and decides what clicking one opens.
 * detectAddresses walks the text one CP932 character at a time, so a trail byte of a double-byte
 * character is never taken for the "h" of a scheme. From each scheme it extends over address bytes
 * and trims trailing punctuation. resolveMessageLink first refuses the listed extensions and
 * unknown schemes, then sends any host other than "help" to the web. A help address becomes a
 * relative path that joinConfined joins below the help folder.
 */
#include "media/message_dialog_links.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/confined_path.h"
#include "core/cp932_walk.h"

namespace yumetsu {

namespace {

// Written in lower case because startsWithNoCase lowers only the text, so a prefix with capitals
// here would never match.
constexpr std::string_view kSchemes[] = {"http://", "https://"};
constexpr std::string_view kRefusedExtensions[] = {"exe", "scr", "com", "bat", "cmd"};
constexpr std::string_view kAddressStops = "<>\"'`{}|\\^";
constexpr std::string_view kTrailingPunctuation = ".,;:!?)]";
constexpr std::string_view kHelpHost = "help";

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A text shorter than the prefix is false before any substring is taken.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && lower(text.substr(0, prefix.size())) == prefix;
}

// The length of the scheme at the start of text ("http://", "https://"), 0 when none.
size_t schemeLength(std::string_view text) {
  for (std::string_view scheme : kSchemes)
    if (startsWithNoCase(text, scheme)) return scheme.size();
  return 0;
}

// Only printable ASCII outside kAddressStops counts, so a blank, a control or any byte of 0x80 and
// above ends an address.
bool isAddressByte(unsigned char c) {
  return c > 0x20 && c < 0x7F && kAddressStops.find(static_cast<char>(c)) == std::string_view::npos;
}

LinkTarget refuse() { return LinkTarget{LinkAction::Refuse, FCString()}; }

}  // namespace

std::vector<DetectedAddress> detectAddresses(std::string_view text) {
  std::vector<DetectedAddress> found;
  size_t resumeAt = 0;
  forEachCp932Char(text, [&](uint16_t code, size_t at) {
    // Offsets before resumeAt lie inside an address already taken, so an "http" inside it never
    // starts a second, overlapping match.
    if (at < resumeAt || (code != 'h' && code != 'H')) return true;
    const size_t scheme = schemeLength(text.substr(at));
    if (scheme == 0) return true;
    size_t end = at + scheme;
    while (end < text.size() && isAddressByte(static_cast<unsigned char>(text[end]))) ++end;
    while (end > at + scheme && kTrailingPunctuation.find(text[end - 1]) != std::string_view::npos)
      --end;
    if (end > at + scheme) {
      found.push_back(DetectedAddress{static_cast<int>(at), static_cast<int>(end),
                                      FCString(text.substr(at, end - at))});
      resumeAt = end;
    }
    return true;
  });
  return found;
}

LinkTarget resolveMessageLink(const FCString& address, const FCString& helpFolder) {
  const std::string_view text = address.view();
  const size_t dot = text.rfind('.');
  if (dot != std::string_view::npos) {
    const std::string extension = lower(text.substr(dot + 1));
    for (std::string_view refused : kRefusedExtensions)
      if (extension == refused) return refuse();
  }
  const size_t scheme = schemeLength(text);
  if (scheme == 0) return refuse();
  const std::string_view rest = text.substr(scheme);
  const size_t slash = rest.find('/');
  const std::string_view host = rest.substr(0, slash);
  // The host is compared without case, but the address returned for the web is the one given,
  // unchanged.
  if (lower(host) != kHelpHost) return LinkTarget{LinkAction::OpenWebAddress, address};

  // A help page: the path after the host, without query or fragment, below the help folder.
  if (slash == std::string_view::npos) return refuse();
  std::string_view page = rest.substr(slash + 1);
  page = page.substr(0, page.find_first_of("?#"));
  if (page.empty() || page.find('\\') != std::string_view::npos) return refuse();
  std::string relative;
  size_t from = 0;
  // The "<=" lets the part after the last slash, or the whole page when it has none, be handled.
  // Empty parts from "//" or a trailing "/" are skipped, so "a//b/" gives "a\b".
  while (from <= page.size()) {
    const size_t next = std::min(page.find('/', from), page.size());
    const std::string_view part = page.substr(from, next - from);
    // A ".." part refuses the whole link before anything is joined, even when a later part would
    // bring the path back inside the folder.
    if (part == "..") return refuse();
    if (!part.empty()) {
      if (!relative.empty()) relative += '\\';
      relative += part;
    }
    from = next + 1;
  }
  if (relative.empty()) return refuse();
  // The result is tested before its path is used; a join that joinConfined does not accept is
  // refused.
  const ConfinedPath joined = joinConfined(helpFolder, FCString(std::string_view(relative)));
  if (!joined) return refuse();
  return LinkTarget{LinkAction::OpenHelpPage, joined.path};
}

}  // namespace yumetsu
