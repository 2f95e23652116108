/*
 * Holds the creation steps and the runtime file names in constexpr arrays and hands them out as
 * spans over static storage, so callers neither own nor copy them. Steps run in array order: each
 * folder is made before anything is copied into it, the game tree first, then the project and
 * tools trees.
 */
#include "production/creation_list.h"

#include <array>

#include "production_texts.h"

namespace yumetsu {

namespace {

using enum CreationAction;

// With fewer initializers than the declared size, the remaining steps would be value-initialized
// (CreateFolder with an empty source), so the size must match the count of entries.
constexpr std::array<CreationStep, 40> kSteps{{
    // 1. The game's folders ("game\rld\" is listed twice; the second finds it made).
    {CreateFolder, "game\\", ""},
    {CreateFolder, "game\\doc\\", ""},
    {CreateFolder, "game\\rld\\", ""},
    {CreateFolder, "game\\res\\", ""},
    {CreateFolder, "game\\res\\s\\", ""},
    {CreateFolder, "game\\res\\s\\m\\", ""},
    {CreateFolder, "game\\res\\s\\e\\", ""},
    {CreateFolder, "game\\res\\s\\v\\", ""},
    {CreateFolder, "game\\res\\g\\", ""},
    {CreateFolder, "game\\res\\g\\ev\\", ""},
    {CreateFolder, "game\\res\\g\\gn\\", ""},
    {CreateFolder, "game\\res\\g\\gn\\m\\", ""},
    {CreateFolder, "game\\res\\g\\sy\\", ""},
    {CreateFolder, "game\\rld\\", ""},
    // 2. The scenarios every game holds.
    {Copy, "data\\res\\init\\rld\\layouter.rld", "game\\rld\\"},
    {Copy, production_texts::kInitEndScenario, "game\\rld\\"},
    // 3. The player, its configuration and its libraries.
    {Copy, "data\\res\\init\\yumerun.exe", "game\\"},
    {Copy, "data\\res\\init\\yumerun.configuration", "game\\"},
    {Copy, "data\\res\\init\\encwav.exe", "game\\"},
    {Copy, "data\\res\\init\\staylib.dll", "game\\"},
    {Copy, "data\\res\\init\\core00.dll", "game\\"},
    {Copy, "data\\res\\init\\msvcp80.dll", "game\\"},
    {Copy, "data\\res\\init\\msvcr80.dll", "game\\"},
    {Copy, "data\\res\\init\\ogg.dll", "game\\"},
    {Copy, "data\\res\\init\\vorbis.dll", "game\\"},
    {Copy, "data\\res\\init\\Microsoft.VC80.CRT.manifest", "game\\"},
    // 4. The game's documents.
    {Copy, "data\\res\\init\\doc\\OGGVORBIS COPYING", "game\\doc\\"},
    {Copy, "data\\res\\init\\doc\\readme.txt", "game\\doc\\"},
    // 5. Resources and tools, folders with their content.
    {Copy, "data\\res\\init\\res\\", "game\\res\\"},
    {Copy, "data\\res\\init\\tools\\", "game\\tools\\"},
    // 6. The editor's side.
    {CreateFolder, "project\\", ""},
    {CreateFolder, "project\\settings\\", ""},
    {CreateFolder, "project\\temp\\", ""},
    {CreateFolder, "project\\temp\\layout\\", ""},
    {CreateFolder, "project\\data\\", ""},
    {CreateFolder, "project\\data\\rsd\\", ""},
    // 7. The default registry files.
    {Copy, "data\\res\\init\\default\\def.mask.txt", "project\\settings\\"},
    {Copy, "data\\res\\init\\default\\common.files.txt", "project\\settings\\"},
    // 8. Tools of the project.
    {CreateFolder, "tools\\", ""},
    {CreateFolder, "tools\\tts", ""},
}};

// The same names that step group 3 copies into "game\", minus yumerun.configuration, in a
// different order.
constexpr std::array<std::string_view, 9> kRuntimeFiles{
    "encwav.exe",  "yumerun.exe", "Microsoft.VC80.CRT.manifest",
    "msvcp80.dll", "msvcr80.dll", "ogg.dll",
    "staylib.dll", "core00.dll",  "vorbis.dll",
};

}  // namespace

// The span covers the whole array, so its size is the array's declared size.
std::span<const CreationStep> creationList() { return kSteps; }

std::span<const std::string_view> runtimeFiles() { return kRuntimeFiles; }

}  // namespace yumetsu
