/*
 * Splits a program's parameter text into arguments in one pass, toggling a quoted state at each
 * double quote.
 */
#include "patchfiles/program_parameters.h"

namespace patchfiles {

std::vector<std::string> splitParameters(std::string_view parameters) {
  std::vector<std::string> args;
  std::string current;
  bool inArgument = false;
  bool quoted = false;
  for (char c : parameters) {
    if (c == '"') {
      quoted = !quoted;
      // A quote marks an argument even with nothing inside, so "" yields one empty argument; an
      // unclosed quote runs to the end of the text.
      inArgument = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (inArgument) args.push_back(current);
      current.clear();
      inArgument = false;
    } else {
      current += c;
      inArgument = true;
    }
  }
  if (inArgument) args.push_back(current);
  return args;
}

}  // namespace patchfiles
