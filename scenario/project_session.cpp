/*
 * Keeps the one open project: its settings, its node manager, the resource tables and theme read
 * from its folder, and a lock file beside it that keeps a second session off the same file. open
 * checks the path, takes the lock, offers to save unsaved changes, reads the whole file and only
 * then swaps it in through adopt, after which the folder tables are loaded. save picks a target
 * (the given path, the project's own file, or a chosen one), refuses the read-only opened file,
 * sets a damaged original aside once, and makes the written file the session's file. filePath_,
 * fileNative_, readOnly_, keepOriginal_ and lock_ describe that file and change together in
 * startEmpty, open and save.
 */
#include "scenario/project_session.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>
#include <vector>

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
constexpr const char* kLockSuffix = ".lock";
constexpr const char* kThemesFolder = "theme\\";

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

// Leaves an empty project with only a root chart; the lock is released and every field that names
// the former file is emptied.
void ProjectSession::startEmpty() {
  settings_->reset();
  nodes_->clear();
  nodes_->createRootChart();
  modified_ = false;
  registries_.clear();
  registryFolder_.clear();
  theme_.reset();
  lock_.release();
  filePath_.clear();
  fileNative_.clear();
  readOnly_ = keepOriginal_ = false;
  shownScene_ = nullptr;
  applyViewSettings();
}

// For example /a/b.rpj is locked by /a/b.rpj.lock.
std::string ProjectSession::lockFilePath(const std::string& nativeProjectPath) {
  return nativeProjectPath + kLockSuffix;
}

FCString ProjectSession::title() const {
  FCString text(filePath_);
  if (readOnly_) text.append(scenario_texts::kReadOnlyMark);
  return text;
}

// Compares the held lock's path with the one this location would use, so reopening or saving over
// the session's own file does not lock against itself.
bool ProjectSession::holdsLock(const RealLocation& location) const {
  return lock_.held() && lock_.path() == lockFilePath(location.nativePath);
}

// False only when another holder has the lock; a stale lock taken over is reported with its former
// holder, and Unavailable lets the caller go on without a lock.
bool ProjectSession::takeProjectLock(LockFile& lock, const std::string& nativeProjectPath,
                                     const FCString& path, Prompter& prompter) {
  switch (lock.take(lockFilePath(nativeProjectPath))) {
    case LockFile::Outcome::Held:
      prompter.inform(managerTitle(), withPath(scenario_texts::kAlreadyOpen, path));
      return false;
    case LockFile::Outcome::TakenOver: {
      const std::optional<FCString> holder = fromNativePath(lock.previousHolder().describe());
      prompter.inform(managerTitle(),
                      withPath(scenario_texts::kStaleLockTaken, holder.value_or(FCString())));
      return true;
    }
    case LockFile::Outcome::Taken:
    case LockFile::Outcome::Unavailable:
      return true;
  }
  return true;
}

// The taken lock goes into the caller's LockFile, which becomes lock_ only after the read or write
// succeeds.
bool ProjectSession::lock(const RealLocation& location, const FCString& path, LockFile& lock) {
  if (holdsLock(location)) return true;  // this session's own file: lock stays empty
  return takeProjectLock(lock, location.nativePath, path, prompter_);
}

// The tables held before are cleared first, so a load that throws leaves none rather than tables
// from the previous project.
void ProjectSession::loadProjectFiles() {
  registries_.clear();
  registryFolder_.clear();
  theme_.reset();
  try {
    // Defaults are written at once only into a writable project's own settings folder: an open
    // never makes folders, and a read-only project is never written.
    UxResourceRegistry::LoadOptions options;
    options.writeDefaults =
        !readOnly_ && file_tests::hasAttribute(UxResourceRegistry::settingsFolder(settings_->folder),
                                               kAttributeDirectory);
    for (const DefinitionIssue& issue : registries_.load(settings_->folder, options))
      prompter_.inform(managerTitle(), issue.text);
  } catch (...) {
    // Tables read only in part are never written back over their files.
    registries_.clear();
    throw;
  }
  // Without a project folder registryFolder_ stays empty, which makes saveRegistries write
  // nothing.
  if (!settings_->folder.empty())
    registryFolder_ = UxResourceRegistry::settingsFolder(settings_->folder);
  // Without an editor data folder or a theme name, theme_ stays reset.
  if (!editorDataFolder_.empty() && !settings_->theme.empty()) {
    FCString file(editorDataFolder_);
    file.append(kThemesFolder).append(settings_->theme).append("\\").append(UxThemeInfo::kFileName);
    theme_ = UxThemeInfo::load(file);
  }
}

FCString ProjectSession::projectFolder() const { return settings_->folder; }

void ProjectSession::releaseQuestionId(int32_t questionId) {
  if (questionReleased) questionReleased(questionId);
}

// An edge width is applied only when it fits the node: for a 40 by 30 node, widest is 30 / 2 - 4 =
// 11, so 0 to 11 is taken, while 12 or -1 keeps the width applied before.
void ProjectSession::applyViewSettings() {
  const PictureSize node = nodes_->metrics().node;
  const int32_t widest = std::min(node.width, node.height) / 2 - kEdgeMargin;
  const int32_t edge = settings_->edgeWidth;
  if (edge >= 0 && edge <= widest) appliedEdgeWidth_ = edge;
  appliedRangeSelectDelay_ = settings_->rangeSelectDelay;
}

// Only the folder goes through realpath and the name is joined back, so two spellings of one file
// give the same nativePath. For "a.rpj" there is no slash: folder "." is resolved and the name is
// the whole path.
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

// The stored folder and name are compared with the real location without case; a project with no
// stored path never matches.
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
  const std::optional<RealLocation> location = locate(path);
  LockFile newLock;
  // A reload does not take the lock again, and a path that cannot be located opens without one.
  if (!options.reload && location && !lock(*location, path, newLock)) return false;
  // The save comes before the read, so a yes writes the old project even when the new file is then
  // refused.
  if (modified_ && prompter_.ask(kYesNoTitle, scenario_texts::kSaveModified, PromptButtons::YesNo,
                                 PromptKind::Question) == kAnswerYes)
    save(std::nullopt, false);  // its own file when there is one, else the dialog
  if (!options.reload && closeProjectTools) closeProjectTools();

  std::optional<ProjectContent> content;
  // A refused file is shown and leaves the open project and its fields untouched; newLock is
  // dropped on return.
  try {
    content = readProjectFile(path, prompter_);
  } catch (const ProjectFormatException& refused) {
    refused.show(prompter_);
    return false;
  }
  // Nothing is read when the magic is missing; no message is shown for it.
  if (!content) return false;

  // The whole file is in: it replaces the open project.
  if (!options.reload) {
    // When this session already holds the file's lock, newLock is empty and the held lock is kept.
    if (!location || !holdsLock(*location)) lock_ = std::move(newLock);
    filePath_ = path;
    fileNative_ = location ? location->nativePath : std::string();
    readOnly_ = !file_tests::mayWrite(path);
  }
  adopt(std::move(*content), options.reload);

  bool movedFolder = false;
  if (!options.reload) {
    // Asked only when the file lies somewhere other than its stored path; OK records the new
    // folder and, in an interactive open, later offers to save there.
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
  // Runs after adopt and any folder change, so the tables come from the folder finally chosen.
  loadProjectFiles();
  if (movedFolder && options.interactive &&
      prompter_.ask(managerTitle(), scenario_texts::kSaveNewFolder, PromptButtons::YesNo,
                    PromptKind::Question) == kAnswerYes)
    save(std::nullopt, false);
  return true;
}

// The handed-out manager gets no owner, so it no longer refers to this session; fresh settings and
// nodes stay behind.
ProjectContent ProjectSession::releaseForExit() {
  lock_.release();
  ProjectContent released;
  released.nodes = std::exchange(nodes_, std::make_unique<UxNodeManager>(this));
  released.nodes->setOwner(nullptr);
  released.settings = std::exchange(settings_, std::make_unique<LoomerProject>());
  shownScene_ = nullptr;
  return released;
}

// Returns the replaced project, so the caller decides when the old nodes are destroyed; the shown
// caption is read before the swap.
ProjectContent ProjectSession::adopt(ProjectContent&& content, bool reload) {
  // The shown scene is found again by its caption; the start scene is never shown.
  const std::optional<FCString> shownCaption =
      reload && shownScene_ != nullptr ? std::optional<FCString>(shownScene_->caption)
                                       : std::nullopt;
  content.nodes->setOwner(this);
  content.nodes->setMetrics(nodes_->metrics());
  ProjectContent previous;
  previous.settings = std::exchange(settings_, std::move(content.settings));
  previous.nodes = std::exchange(nodes_, std::move(content.nodes));
  modified_ = false;
  shownScene_ = nullptr;
  if (shownCaption) {
    std::vector<UxChartNode*> scenes;
    nodes_->scenesNamed(*shownCaption, scenes);
    // Of the scenes with that caption, the first that is not a start scene is shown; with none,
    // nothing is.
    for (UxChartNode* scene : scenes)
      if ((scene->kind & kNodeStart) == 0) {
        shownScene_ = scene;
        break;
      }
  }
  applyViewSettings();
  if (content.repairs.any()) {
    // A fresh open of a repaired file sets keepOriginal_; a reload keeps what was set, and only a
    // sound fresh open clears it.
    keepOriginal_ = !reload || keepOriginal_;
    FCString text;
    if (content.repairs.unresolvedAddresses)
      text.append(scenario_texts::kUnresolvedAddresses).append("\n\n");
    text.append(content.repairs.report());
    prompter_.inform(managerTitle(), text);
  } else if (!reload) {
    keepOriginal_ = false;
  }
  return previous;
}

void ProjectSession::saveRegistries() {
  if (registryFolder_.empty()) return;  // not loaded
  // Folders are made here because an open never makes them.
  file_tests::createFolders(registryFolder_);
  registries_.save();
}

// False when nothing was written: no project name, no target, the read-only opened file, or a lock
// held elsewhere. A snapshot writes and clears modified_ but leaves the lock, file fields and
// recent list.
bool ProjectSession::save(const std::optional<FCString>& path, bool interactive, bool snapshot) {
  if (settings_->name.empty()) return false;
  std::optional<FCString> target = path;
  std::optional<RealLocation> location = target ? locate(*target) : std::nullopt;
  const auto isOpenedFile = [&] {
    return !fileNative_.empty() && location && location->nativePath == fileNative_;
  };
  // A non-interactive save without a path goes to the project's own file only when that exists as
  // a file; otherwise the chooser decides.
  if (!target) {
    const std::optional<FCString> own = settings_->fullPath();
    if (own && !interactive && file_tests::exists(*own) &&
        !file_tests::hasAttribute(*own, kAttributeDirectory)) {
      target = own;
      location = locate(*own);
    }
  }
  // A read-only project file is never written: another file is asked for.
  if (target && readOnly_ && isOpenedFile()) target.reset();
  if (!target) {
    if (chooseSavePath) target = chooseSavePath(settings_->folder, settings_->fileName);
    if (!target) return false;
    location = locate(*target);
    if (readOnly_ && isOpenedFile()) {
      prompter_.inform(managerTitle(), withPath(scenario_texts::kReadOnlyProject, *target));
      return false;
    }
  }
  if (snapshot) {
    writeProjectFile(*target, *settings_, *nodes_, prompter_);
    saveRegistries();
    modified_ = false;
    return true;
  }
  // The file's lock is taken first (a failed write lets go of a new one again).
  LockFile targetLock;
  if (location && !lock(*location, *target, targetLock)) return false;
  // Only the first save over the opened damaged file sets the original aside.
  if (keepOriginal_ && isOpenedFile() && file_tests::exists(*target)) {
    const FCString kept = keepDamagedOriginal(*target);
    prompter_.inform(managerTitle(), withPath(scenario_texts::kDamagedKept, kept));
    keepOriginal_ = false;
  }
  writeProjectFile(*target, *settings_, *nodes_, prompter_);
  saveRegistries();
  // The project is this file from now on.
  if (!location || !holdsLock(*location)) lock_ = std::move(targetLock);
  if (!isOpenedFile()) keepOriginal_ = false;
  filePath_ = *target;
  fileNative_ = location ? location->nativePath : std::string();
  readOnly_ = false;
  recent_.add(*target);
  modified_ = false;
  return true;
}

}  // namespace yumetsu
