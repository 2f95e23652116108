/*
 * Makes a project's folder tree. It checks or creates the project folder, then walks the creation
 * list, creating folders and copying installed sources under a progress window. Each step advances
 * the progress first, so a cancel stops before that step runs. A failure stops the walk and is
 * recorded in status and failedPath, while missing sources are only collected in passedOver.
 */
#include "production/project_tree.h"

#include "core/fc_file_enumeration.h"
#include "core/fc_path_name.h"
#include "core/file_tests.h"
#include "core/file_uty.h"
#include "core/progress.h"
#include "core/prompter.h"
#include "core/stored_path.h"
#include "message_texts.h"
#include "production/creation_list.h"
#include "production/editor_data.h"
#include "production_texts.h"

namespace yumetsu {

namespace {

bool isFolder(const FCString& path) { return file_tests::hasAttribute(path, kAttributeDirectory); }

// The progress line of a step.
FCString stepDetail(const CreationStep& step) {
  FCString detail(step.source);
  if (step.action == CreationAction::CreateFolder) {
    detail.append(production_texts::kTreeFolderStep);
  } else {
    detail.append(" -> ").append(step.destination);
  }
  return detail;
}

// Where a copy step's source lands: a file into a destination folder keeps its name; a folder
// source becomes the destination folder itself.
FCString copyTarget(const FCString& projectFolder, const CreationStep& step) {
  FCString target(projectFolder);
  target.append(step.destination);
  // Example: source "sys\a.dll" with destination "game\" lands at folder + "game\" + the source's
  // file-name part. A source ending in a separator is copied as the destination folder itself.
  if (!endsWithStoredSeparator(step.source))
    target.append(FCPathName(FCString(step.source)).fileNamePart());
  return target;
}

}  // namespace

FCString withTrailingSeparator(const FCString& folder) {
  FCString out(folder);
  if (!endsWithStoredSeparator(out.view())) out.append('\\');
  return out;
}

std::optional<FCString> findProjectFile(const FCString& folder) {
  FCString pattern = withTrailingSeparator(folder);
  pattern.append("*.rpj");
  FCFileEnumeration entries(pattern);
  // Entries that are folders are skipped even when their name matches the pattern.
  while (entries.next())
    if (!entries.isFolder()) return entries.fullPath();
  return std::nullopt;
}

MakeTreeResult makeTree(const FCString& folderGiven, const FCString& dataFolder, Prompter& prompter,
                        Progress& progress, MissingFolder missing) {
  MakeTreeResult result;
  const FCString folder = withTrailingSeparator(folderGiven);
  if (isFolder(folder)) {
    // An existing folder is used as it is, but only when it holds no project file.
    if (findProjectFile(folder)) {
      result.status = MakeTreeStatus::ExistingProject;
      return result;
    }
  } else {
    if (missing == MissingFolder::Ask) {
      FCString question(production_texts::kFolderMissingQuestion);
      question.append(folder);
      if (prompter.ask(message_texts::kManagerTitle, question, PromptButtons::YesNo,
                       PromptKind::Question) != kAnswerYes) {
        result.status = MakeTreeStatus::FolderRefused;
        return result;
      }
    }
    if (!file_tests::createFolders(folder)) {
      result.status = MakeTreeStatus::FolderFailed;
      result.failedPath = folder;
      return result;
    }
  }

  const auto steps = creationList();
  progress.begin(production_texts::kTreeProgressTitle, static_cast<int64_t>(steps.size()));
  // Step 0 shows the opening text and list step i shows as progress i + 1, so the last step
  // reaches the total passed to begin.
  bool going = progress.step(0, production_texts::kTreeProgressText);
  for (size_t i = 0; going && i < steps.size(); ++i) {
    const CreationStep& step = steps[i];
    going = progress.step(static_cast<int64_t>(i + 1), stepDetail(step));
    if (!going) break;
    if (step.action == CreationAction::CreateFolder) {
      FCString path(folder);
      path.append(step.source);
      // A folder that is already present is accepted and not created again.
      if (!isFolder(path) && !file_tests::createFolders(path)) {
        result.status = MakeTreeStatus::FolderFailed;
        result.failedPath = path;
        break;
      }
      continue;
    }
    const FCString source = installedPath(dataFolder, step.source);
    if (!file_tests::exists(source)) {
      result.passedOver.push_back(source);
      continue;
    }
    uint32_t options = kCopyAlwaysOverwrite;
    if (FCFileUty::copy(source, copyTarget(folder, step), options, {}, &prompter) != kCopyDone) {
      result.status = MakeTreeStatus::CopyFailed;
      result.failedPath = source;
      break;
    }
  }
  // Only a cancel turns Made into Cancelled; a failure that broke the loop keeps its own status.
  if (!going && result.status == MakeTreeStatus::Made) result.status = MakeTreeStatus::Cancelled;
  progress.end();
  return result;
}

}  // namespace yumetsu
