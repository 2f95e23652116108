// make_init_rld FOLDER: writes the two scenarios every new game receives into FOLDER (made when
// missing; normally data/res/init/rld), with the system's own RLD writer:
//
//   layouter.rld  what the runtime player's layout editor mode opens: a scenario with nothing
//                 to run besides the block every scenario file starts with;
//   終了.rld      the end scene's scenario: a scene that moves to "終了" ends the game
//                 (CMD_EXITSCENARIO, "[制御] シナリオ実行終了").
//
// The output depends on nothing but this program, so the files can be regenerated and compared.

#include <cstdio>
#include <optional>

#include "core/diagnostic.h"
#include "core/fc_path_name.h"
#include "core/file_tests.h"
#include "core/native_path.h"
#include "production_texts.h"
#include "scenario/command_record.h"
#include "scenario/rld_writer.h"

using namespace yumetsu;

namespace {

constexpr int32_t kExitScenario = 140;  // CMD_EXITSCENARIO

void writeScenario(const FCString& path, RldItems& items) {
  RldEncoder encoder(FCString(), nullptr);
  writeRldFile(path, encoder.encode(items).bytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_init_rld FOLDER\n");
    return 2;
  }
  const std::optional<FCString> folder = fromNativeFolder(argv[1]);
  if (!folder) {
    std::fprintf(stderr, "make_init_rld: %s: the name cannot be held in CP932\n", argv[1]);
    return 1;
  }
  if (!file_tests::createFolders(*folder)) {
    std::fprintf(stderr, "make_init_rld: %s: the folder cannot be made\n", argv[1]);
    return 1;
  }
  try {
    RldItems empty;
    FCString layouter(*folder);
    layouter.append("layouter.rld");
    writeScenario(layouter, empty);

    RldItems end;
    auto* exit = new UxKorvanEditData;
    exit->fill(kExitScenario, -1, FCString(), FCString(), 0, 0);
    end.append(exit, true);
    FCString endPath(*folder);
    endPath.append(FCPathName(FCString(production_texts::kInitEndScenario)).fileNamePart());
    writeScenario(endPath, end);
  } catch (const Diagnostic& failed) {
    std::fprintf(stderr, "make_init_rld: cannot write the scenarios into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
