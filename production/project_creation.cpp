/*
 * Creates a project into the open session, either from scratch by making the folder tree or by
 * expanding a template and renaming its project file. Both paths reset the session, set the
 * location, load the registries and save through saveNewProject. The template path also writes the
 * runtime configuration without a start entry. After a tree failure the session is reset again, so
 * no half-set project remains.
 */
#include "production/project_creation.h"

#include <cstdio>

#include "core/message_catalog.h"
#include "core/native_path.h"
#include "core/prompter.h"
#include "message_texts.h"
#include "production/runtime_configuration.h"
#include "production_texts.h"
#include "registry/project_paths.h"
#include "registry/ux_resource_registry.h"
#include "scenario/project_session.h"

namespace yumetsu {

namespace {

constexpr int kExistingProject = 121;  // group 0

// Says why the tree was not made, where the user has not been told yet.
void reportTreeFailure(const MakeTreeResult& tree, const FCString& folder, Prompter& prompter) {
  switch (tree.status) {
    case MakeTreeStatus::ExistingProject:
      // The message names the project file that blocks creation, or the folder itself when no file
      // is found any more.
      showMessage(kExistingProject, 0, findProjectFile(folder).value_or(folder), prompter);
      break;
    case MakeTreeStatus::FolderFailed:
      prompter.inform(
          message_texts::kManagerTitle,
          replacePlaceholder(production_texts::kFolderNotCreated, tree.failedPath.view()));
      break;
    default:  // refused or cancelled by the user, or a copy the file layer has reported
      break;
  }
}

// Saves the session's project, with its registries, to its own file.
FCString saveNewProject(ProjectSession& session) {
  // Relies on setLocation having set the full path before any call.
  const FCString path = *session.settings().fullPath();
  session.save(path, false);
  return path;
}

bool renameFile(const FCString& from, const FCString& to) {
  const NativePath source = toNativePath(from);
  // The target is looked up with exact case and the source with the default lookup; a failed
  // conversion of either counts as a failed rename.
  const NativePath target = toNativePath(to, CaseLookup::Exact);
  return source && target && std::rename(source.path.c_str(), target.path.c_str()) == 0;
}

}  // namespace

CreationResult createProject(ProjectSession& session, const FCString& folder, const FCString& name,
                             CreationServices& services) {
  CreationResult result;
  session.startEmpty();
  session.settings().setLocation(withTrailingSeparator(folder), name);
  result.tree = makeTree(session.settings().folder, services.dataFolder, services.prompter,
                         services.progress, services.missingFolder);
  if (!result.tree) {
    reportTreeFailure(result.tree, session.settings().folder, services.prompter);
    // Resets again so the name and folder set above do not stay behind without a tree.
    session.startEmpty();
    return result;
  }
  session.loadProjectFiles();
  result.projectFile = saveNewProject(session);
  result.created = true;
  return result;
}

CreationResult createFromTemplate(ProjectSession& session, const TemplateChoice& choice,
                                  const FCString& folderGiven, const FCString& name,
                                  CreationServices& services) {
  CreationResult result;
  const FCString folder = withTrailingSeparator(folderGiven);
  // Returns before any reset, so a missing or failing expansion leaves the session as it was.
  if (!services.expandTemplate || !services.expandTemplate(choice, folder)) return result;
  session.startEmpty();
  const std::optional<FCString> expanded = findProjectFile(folder);
  FCString target(folder);
  target.append(projectFileName(name));
  // No rename is needed when the expanded file already is folder + name + ".rpj". The session is
  // reset by now, so a failure here leaves it without a project.
  if (!expanded || (expanded->view() != target.view() && !renameFile(*expanded, target))) {
    services.prompter.inform(
        message_texts::kManagerTitle,
        replacePlaceholder(production_texts::kTemplateProjectMissing, folder.view()));
    return result;
  }
  // Opened as a reload: the template's project names another folder, which is set right after,
  // so the question about a moved project would only confuse.
  if (!session.open(target, ProjectSession::OpenOptions{true, false})) {
    session.startEmpty();
    return result;
  }
  session.settings().setLocation(folder, name);
  session.loadProjectFiles();
  const ConfigurationResult configuration = writeRuntimeConfiguration(
      folder, session.settings(), session.registries().characters, std::nullopt);
  // A configuration that is not written is only reported; creation still goes on and saves.
  if (configuration.write != ConfigurationWrite::Written)
    services.prompter.inform(message_texts::kManagerTitle, configuration.complaint);
  result.projectFile = saveNewProject(session);
  result.created = true;
  return result;
}

}  // namespace yumetsu
