#include "scenario/project_session.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

#include "core/case_fold.h"
#include "core/encoding.h"
#include "core/fc_path_name.h"
#include "core/file_tests.h"
#include "core/message_catalog.h"
#include "core/native_path.h"
#include "core/prompter.h"
#include "message_texts.h"
#include "scenario/project_file.h"
#include "scenario/project_format_error.h"
#include "scenario/project_reader.h"
#include "scenario_texts.h"

namespace yumetsu {

namespace {

constexpr const char* kProjectExtension = "rpj";
constexpr const char* kYesNoTitle = "yes / no";
constexpr int32_t kEdgeMargin = 4;

FCString managerTitle() { return FCString(message_texts::kManagerTitle); }

FCString withPath(const char* text, const FCString& path) {
  return replacePlaceholder(text, path.view());
}

}  // namespace

ProjectSession::ProjectSession(Prompter& prompter)
    : prompter_(prompter),
      settings_(std::make_unique<LoomerProject>()),
      nodes_(std::make_unique<UxNodeManager>(this)) {
  applyViewSettings();
}

ProjectSession::~ProjectSession() = default;

void ProjectSession::startEmpty() {
  settings_->reset();
  nodes_->clear();
  nodes_->createRootChart();
  modified_ = false;
  applyViewSettings();
}

FCString ProjectSession::projectFolder() const { return settings_->folder; }

void ProjectSession::releaseQuestionId(int32_t questionId) {
  if (questionReleased) questionReleased(questionId);
}

void ProjectSession::applyViewSettings() {
  const PictureSize node = nodes_->metrics().node;
  const int32_t widest = std::min(node.width, node.height) / 2 - kEdgeMargin;
  const int32_t edge = settings_->edgeWidth;
  if (edge >= 0 && edge <= widest) appliedEdgeWidth_ = edge;
  appliedRangeSelectDelay_ = settings_->rangeSelectDelay;
}

std::optional<ProjectSession::RealLocation> ProjectSession::locate(const FCString& path) {
  const NativePath native = toNativePath(path);
  if (!native) return std::nullopt;
  const size_t slash = native.path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : native.path.substr(0, slash + 1);
  const std::string name = native.path.substr(slash == std::string::npos ? 0 : slash + 1);
  char resolved[PATH_MAX];
  if (::realpath(folder.c_str(), resolved) == nullptr) return std::nullopt;
  std::string absoluteFolder = resolved;
  if (absoluteFolder.back() != '/') absoluteFolder += '/';
  std::optional<FCString> storedFolder = fromNativeFolder(absoluteFolder);
  std::optional<FCString> storedName = fromNativePath(name);
  if (!storedFolder || !storedName) return std::nullopt;
  return RealLocation{*storedFolder, *storedName, absoluteFolder + name};
}

bool ProjectSession::storedPathMatches(const RealLocation& location) const {
  const std::optional<FCString> stored = settings_->fullPath();
  if (!stored) return false;
  const NativePath native = toNativePath(*stored, CaseLookup::Exact);
  return native && equalIgnoringCase(native.path, location.nativePath);
}

bool ProjectSession::open(const FCString& path, const OpenOptions& options) {
  if (!file_tests::exists(path)) {
    prompter_.inform(managerTitle(), withPath(scenario_texts::kProjectNotFound, path));
    return false;
  }
  if (!FCPathName(path).hasExtension(kProjectExtension)) {
    prompter_.inform(managerTitle(), withPath(scenario_texts::kNotProjectExtension, path));
    return false;
  }
  if (!options.reload && openElsewhere && openElsewhere(path)) {
    prompter_.inform(managerTitle(), withPath(scenario_texts::kAlreadyOpen, path));
    return false;
  }
  if (modified_ && prompter_.ask(kYesNoTitle, scenario_texts::kSaveModified, PromptButtons::YesNo,
                                 PromptKind::Question) == kAnswerYes)
    save(std::nullopt, false);  // its own file when there is one, else the dialog
  if (!options.reload && closeProjectTools) closeProjectTools();

  std::optional<ProjectContent> content;
  try {
    content = readProjectFile(path, prompter_);
  } catch (const ProjectFormatException& refused) {
    refused.show(prompter_);
    return false;
  }
  if (!content) return false;

  // The whole file is in: it replaces the open project.
  adopt(std::move(*content));

  bool movedFolder = false;
  if (!options.reload) {
    const std::optional<RealLocation> location = locate(path);
    if (location && !storedPathMatches(*location)) {
      FCString question(settings_->folder);
      question.append("\n").append(location->folder).append(scenario_texts::kFolderChanged);
      if (prompter_.ask(scenario_texts::kFolderTitle, question, PromptButtons::OkCancel,
                        PromptKind::Question) == kAnswerOk) {
        settings_->setLocation(location->folder, std::nullopt);
        movedFolder = true;
      } else {
        // Declined: later writes still go where the file really is, never to a stale folder.
        settings_->folder = location->folder;
        settings_->fileName = location->fileName;
      }
    }
  }
  if (movedFolder && options.interactive &&
      prompter_.ask(managerTitle(), scenario_texts::kSaveNewFolder, PromptButtons::YesNo,
                    PromptKind::Question) == kAnswerYes)
    save(std::nullopt, false);
  return true;
}

ProjectContent ProjectSession::adopt(ProjectContent&& content) {
  content.nodes->setOwner(this);
  content.nodes->setMetrics(nodes_->metrics());
  ProjectContent previous;
  previous.settings = std::exchange(settings_, std::move(content.settings));
  previous.nodes = std::exchange(nodes_, std::move(content.nodes));
  modified_ = false;
  applyViewSettings();
  if (content.unresolvedAddresses)
    prompter_.inform(managerTitle(), scenario_texts::kUnresolvedAddresses);
  return previous;
}

bool ProjectSession::save(const std::optional<FCString>& path, bool interactive, bool snapshot) {
  if (settings_->name.empty()) return false;
  std::optional<FCString> target = path;
  if (!target) {
    const std::optional<FCString> own = settings_->fullPath();
    if (own && !interactive && file_tests::exists(*own) &&
        !file_tests::hasAttribute(*own, kAttributeDirectory))
      target = own;
    else if (chooseSavePath)
      target = chooseSavePath(settings_->folder, settings_->fileName);
    if (!target) return false;
  }
  writeProjectFile(*target, *settings_, *nodes_, prompter_);
  if (!snapshot) recent_.add(*target);
  modified_ = false;
  return true;
}

}  // namespace yumetsu
