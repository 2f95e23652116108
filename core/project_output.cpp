/*
 * Places a relative stored path inside a project folder and decides whether it may be written.
 * joinConfined does the confined join, and kJoinRefusals maps each way the join fails to an
 * OutputRefusal. An existing file that may not be written is refused as ReadOnly.
 * outputRefusalText turns a refusal into its catalog text with the path filled in.
 */
#include "core/project_output.h"

#include "core/confined_path.h"
#include "core/file_tests.h"
#include "core/message_catalog.h"
#include "core_texts.h"

namespace yumetsu {

namespace {

// The refusal of each way a join is refused.
struct JoinRefusal {
  Confinement join;
  OutputRefusal refusal;
};
constexpr JoinRefusal kJoinRefusals[] = {
    {Confinement::Absolute, OutputRefusal::BadPath},
    {Confinement::DriveLetter, OutputRefusal::BadPath},
    {Confinement::ParentComponent, OutputRefusal::BadPath},
    {Confinement::BadName, OutputRefusal::BadPath},
    {Confinement::LeavesBase, OutputRefusal::Outside},
    {Confinement::BaseMissing, OutputRefusal::NoFolder},
};

struct RefusalText {
  OutputRefusal refusal;
  const char* text;
};
constexpr RefusalText kRefusalTexts[] = {
    {OutputRefusal::Outside, core_texts::kOutputOutside},
    {OutputRefusal::ReadOnly, core_texts::kOutputReadOnly},
    {OutputRefusal::BadPath, core_texts::kOutputBadPath},
    {OutputRefusal::NoFolder, core_texts::kOutputNoFolder},
};

}  // namespace

ProjectOutput resolveProjectOutput(const FCString& projectFolder, const FCString& relative) {
  ProjectOutput output;
  // The plain concatenation is stored first, so a refused output still names the file in its
  // message.
  output.path = projectFolder;
  output.path.append(relative);
  const ConfinedPath joined = joinConfined(projectFolder, relative);
  if (!joined) {
    for (const JoinRefusal& entry : kJoinRefusals)
      if (entry.join == joined.result) output.refusal = entry.refusal;
    return output;
  }
  output.path = joined.path;
  // A file that does not exist passes; only an existing file is tested for write permission.
  if (file_tests::exists(output.path) && !file_tests::mayWrite(output.path))
    output.refusal = OutputRefusal::ReadOnly;
  return output;
}

FCString outputRefusalText(OutputRefusal refusal, const FCString& path) {
  for (const RefusalText& entry : kRefusalTexts)
    if (entry.refusal == refusal) return replacePlaceholder(entry.text, path.view());
  // A refusal with no text gives the path alone.
  return FCString(path);
}

}  // namespace yumetsu
