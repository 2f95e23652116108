// Feeds arbitrary bytes to the update script reader: lines, header keys and the operation
// lines of every format, and the parameter splitting of "e" operations.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "patchfiles/operation_line.h"
#include "patchfiles/program_parameters.h"
#include "patchfiles/script_header.h"
#include "patchfiles/script_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines = patchfiles::scriptLines(bytes);
  patchfiles::ScriptHeader header = patchfiles::parseHeader(lines);
  for (size_t i = header.operationsStart; i < lines.size(); ++i) {
    for (int format : {header.format, 100, 101}) {
      patchfiles::OperationLine op = patchfiles::readOperationLine(lines[i], format);
      if (op.kind == patchfiles::OperationKind::Execute) patchfiles::splitParameters(op.args[1]);
    }
  }
  return 0;
}
