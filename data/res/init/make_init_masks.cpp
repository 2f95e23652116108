// make_init_masks FOLDER: writes the transition masks every new game receives into FOLDER
// (normally data/res/init), with the registry file that names them:
//
//   res/g/gn/m/NNNN.ymg      one 8-bit grey picture per mask, at the size of a new game's view
//                            (800 × 600); a pixel changes to the next picture when the
//                            transition's progress reaches its level, so dark pixels change first
//   default/def.mask.txt     "id<TAB>description" per mask, the file new projects receive
//
// New games receive data\res\init\res\ as game\res\, so a mask lies where a game keeps the mask
// of its id (the resource path without its leading "game\"). The output depends on nothing but
// this program, so the files can be regenerated and compared.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/atomic_file.h"
#include "core/encoding.h"
#include "media/picture.h"
#include "media/ymg_codec.h"
#include "registry/project_paths.h"
#include "registry/ux_transition_table.h"

using namespace yumetsu;

namespace {

constexpr int kWidth = 800;  // a new game's view (yumerun.configuration)
constexpr int kHeight = 600;
constexpr int kLevels = 256;
constexpr uint8_t kCrossFadeLevel = 128;  // every pixel at once, halfway through

// The level (0 changes first, 255 last) of the pixel x, y counted from the top left.
using LevelOf = uint8_t (*)(int x, int y);

// position along a length of count pixels, spread over the levels.
uint8_t spread(int position, int count) {
  return static_cast<uint8_t>(position * (kLevels - 1) / (count - 1));
}

// The integer square root of n, the same on every machine whatever its floating point.
int64_t integerRoot(int64_t n) {
  auto root = static_cast<int64_t>(std::sqrt(static_cast<double>(n)));
  while (root * root > n) --root;
  while ((root + 1) * (root + 1) <= n) ++root;
  return root;
}

// The distance from the centre, spread so that the corners change last.
uint8_t fromCentre(int x, int y) {
  const int64_t dx = 2 * x - (kWidth - 1), dy = 2 * y - (kHeight - 1);
  const int64_t corner =
      integerRoot(int64_t{kWidth - 1} * (kWidth - 1) + int64_t{kHeight - 1} * (kHeight - 1));
  return static_cast<uint8_t>(integerRoot(dx * dx + dy * dy) * (kLevels - 1) / corner);
}

struct Mask {
  uint32_t id;
  const char* description;  // UTF-8
  LevelOf level;
};

constexpr Mask kMasks[] = {
    {UxTransitionTable::kFirstMaskId + 0, "ワイプ 左から右へ",
     [](int x, int) { return spread(x, kWidth); }},
    {UxTransitionTable::kFirstMaskId + 1, "ワイプ 右から左へ",
     [](int x, int) { return spread(kWidth - 1 - x, kWidth); }},
    {UxTransitionTable::kFirstMaskId + 2, "ワイプ 上から下へ",
     [](int, int y) { return spread(y, kHeight); }},
    {UxTransitionTable::kFirstMaskId + 3, "ワイプ 下から上へ",
     [](int, int y) { return spread(kHeight - 1 - y, kHeight); }},
    {UxTransitionTable::kFirstMaskId + 4, "ワイプ 中央から外へ", fromCentre},
    {UxTransitionTable::kFirstMaskId + 5, "クロスフェード",
     [](int, int) { return kCrossFadeLevel; }},
};

constexpr std::string_view kListHead =
    "; def.mask.txt: このプロジェクトのトランジションマスク\n"
    "; 1 行に 1 つ、「ID<TAB>説明」と書きます。ID は 300 から始まり、\n"
    "; マスクの画像は game\\res\\g\\gn\\m\\ に ID の 4 桁の名前 (0300.ymg など) で置きます。\n";

Picture maskPicture(LevelOf level) {
  Picture picture;
  picture.dib.create(kWidth, kHeight, 8);
  for (int i = 0; i < kLevels; ++i) {
    const auto grey = static_cast<uint8_t>(i);
    picture.dib.colours[static_cast<size_t>(i)] = RgbQuad{grey, grey, grey, 0};
  }
  for (int row = 0; row < kHeight; ++row) {
    uint8_t* pixels = picture.dib.storedRow(row);  // row 0 is the bottom line
    for (int x = 0; x < kWidth; ++x) pixels[x] = level(x, kHeight - 1 - row);
  }
  return picture;
}

// A text of this program in CP932 with CR LF line ends, as the other shipped texts are.
std::string shippedText(std::string_view utf8) {
  std::string text;
  for (char c : utf8ToCp932(utf8).text) {
    if (c == '\n') text += '\r';
    text += c;
  }
  return text;
}

bool write(const std::filesystem::path& path, std::string_view bytes) {
  std::error_code failed;
  std::filesystem::create_directories(path.parent_path(), failed);
  if (failed || !replaceFileAtomically(path.string(), bytes)) {
    std::fprintf(stderr, "make_init_masks: %s: cannot be written\n", path.string().c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_init_masks FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  constexpr std::string_view kGameFolder = "game\\";
  std::string list(kListHead);
  for (const Mask& mask : kMasks) {
    std::string inGame(resourcePath(ResourceKind::TransitionMask, mask.id).view());
    std::string inInit = inGame.substr(kGameFolder.size());
    for (char& c : inInit)
      if (c == '\\') c = '/';
    const std::vector<uint8_t> bytes =
        encodeYmg(maskPicture(mask.level), YmgHeader::kNoKey, kYmgLzssAlt).fileBytes();
    if (!write(folder / inInit,
               std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
      return 1;
    list += std::to_string(mask.id) + "\t" + mask.description + "\n";
  }
  return write(folder / "default" / UxTransitionTable::kMaskFileName, shippedText(list)) ? 0 : 1;
}
