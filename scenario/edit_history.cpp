#include "scenario/edit_history.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <thread>

#include "core/diagnostic.h"
#include "core/file_tests.h"
#include "core/message_catalog.h"
#include "core/prompter.h"
#include "scenario/project_file.h"
#include "scenario/project_format_error.h"
#include "scenario/project_reader.h"
#include "scenario/project_session.h"

namespace yumetsu {

namespace {

constexpr const char* kHistoryFolder = "project\\temp\\history";
constexpr const char* kRedoFile = "$REDO$.rpj";
constexpr int kMissingSnapshot = 5;  // group 0: no history file for that id

}  // namespace

// The redo file being written on a thread of its own from the project a restore replaced,
// which it owns and lets go of once written. Nothing else touches that project meanwhile.
class EditHistory::RedoWrite {
public:
  RedoWrite(FCString path, ProjectContent replaced)
      : path_(std::move(path)), replaced_(std::move(replaced)), thread_([this] { run(); }) {}
  ~RedoWrite() {
    if (thread_.joinable()) thread_.join();
  }
  RedoWrite(const RedoWrite&) = delete;
  RedoWrite& operator=(const RedoWrite&) = delete;

  // Waits for the write; its failure, if any.
  std::exception_ptr finish() {
    if (thread_.joinable()) thread_.join();
    return failure_;
  }

private:
  void run() {
    try {
      // Boxes belong to the user-interface thread: the file layer's questions get their safe
      // answer here, and a failure comes back as the file layer's exception.
      SilentPrompter quiet;
      writeProjectFile(path_, *replaced_.settings, *replaced_.nodes, quiet,
                       FileDurability::Scratch);
    } catch (...) {
      failure_ = std::current_exception();
    }
    replaced_ = ProjectContent();  // the old tree is freed here too, not on the user's time
  }

  FCString path_;
  ProjectContent replaced_;
  std::exception_ptr failure_;
  std::thread thread_;  // last: it starts once the members above are in place
};

EditHistory::EditHistory(ProjectSession& session, Prompter& prompter, Clock& clock)
    : session_(session), prompter_(prompter), clock_(clock) {}

EditHistory::~EditHistory() {
  if (redoWrite_) redoWrite_->finish();
}

bool EditHistory::redoPending() {
  settle();
  return redoPending_;
}

void EditHistory::settle() {
  if (!redoWrite_) return;
  const std::exception_ptr failure = redoWrite_->finish();
  redoWrite_.reset();
  if (!failure) {
    redoPending_ = true;
    return;
  }
  // Without its file there is nothing to redo; the user hears why.
  try {
    std::rethrow_exception(failure);
  } catch (const Diagnostic& failed) {
    failed.show(prompter_);
  }
}

int32_t EditHistory::slotCount() const {
  const int32_t slots = session_.settings().historySlots;
  return slots > 0 ? slots : kDefaultSlots;
}

void EditHistory::reset() {
  settle();
  redoPending_ = false;
  items_.clear();
  free_.clear();
  const int32_t slots = slotCount();
  for (int32_t slot = 0; slot < slots; ++slot) free_.push_back(slot);
}

FCString EditHistory::slotPath(int32_t slot) const {
  const FCString& folder = session_.settings().folder;
  if (folder.empty()) return FCString();
  FCString path(folder);
  path.append(kHistoryFolder).append("\\");
  if (slot == kRedoSlot)
    path.append(kRedoFile);
  else
    path.append("$").appendNumber(slot).append("$.rpj");
  return path;
}

void EditHistory::dropItem(size_t index) {
  free_.push_back(items_[index].slot);
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
}

bool EditHistory::takeSnapshot(const FCString& label) {
  if (label.empty() || session_.settings().folder.empty()) return false;
  settle();
  if (items_.empty() && free_.empty()) reset();
  // The states undone past the current snapshot cannot be reached any more.
  auto current =
      std::find_if(items_.begin(), items_.end(), [](const HistItem& item) { return item.current; });
  if (current != items_.end()) {
    current->current = false;
    const size_t keep = static_cast<size_t>(current - items_.begin()) + 1;
    while (items_.size() > keep) dropItem(keep);
  }
  redoPending_ = false;
  if (free_.empty()) dropItem(0);

  const int32_t slot = free_.front();
  free_.erase(free_.begin());
  items_.push_back(HistItem{slot, label, UxTime::now(clock_), false});
  try {
    FCString folder(session_.settings().folder);
    file_tests::createFolders(folder.append(kHistoryFolder));
    writeProjectFile(slotPath(slot), session_.settings(), session_.nodes(), prompter_,
                     FileDurability::Scratch);
  } catch (...) {
    // Nothing was written: the item goes, and its slot is the next one used again.
    items_.pop_back();
    free_.insert(free_.begin(), slot);
    throw;
  }
  return true;
}

bool EditHistory::restore(int32_t slot) {
  settle();
  int32_t chosen = slot;
  if (slot == kNewest) {
    if (items_.empty()) return false;
    chosen = items_.back().slot;
  } else if (slot == kRedoSlot && !redoPending_) {
    return false;
  }
  const FCString path = slotPath(chosen);
  if (path.empty() || !file_tests::exists(path)) {
    showMessage(kMissingSnapshot, 0, FCString::formatted("%d", chosen), prompter_);
    return false;
  }
  const bool saveRedo = chosen != kRedoSlot && !redoPending_;
  if (!reload(path, saveRedo)) return false;
  markCurrent(chosen);
  return true;
}

void EditHistory::markCurrent(int32_t slot) {
  for (HistItem& item : items_) item.current = item.slot == slot;
}

bool EditHistory::redo() {
  settle();
  if (!redoPending_) return false;
  const bool restored = restore(kRedoSlot);
  redoPending_ = false;
  return restored;
}

bool EditHistory::reload(const FCString& path, bool saveRedo) {
  std::optional<ProjectContent> content;
  try {
    content = readProjectFile(path, prompter_);
  } catch (const ProjectFormatException& refused) {
    refused.show(prompter_);
  }
  if (!content) return false;

  if (beforeReload) beforeReload();
  ProjectContent replaced = session_.adopt(std::move(*content));
  // The snapshot's state differs from the user's file: it counts as modified.
  session_.setModified(true);
  if (afterReload) afterReload();
  if (saveRedo) {
    // The state before the first undo goes to the redo file, written while the user goes on.
    FCString folder(session_.settings().folder);
    file_tests::createFolders(folder.append(kHistoryFolder));
    redoWrite_ = std::make_unique<RedoWrite>(slotPath(kRedoSlot), std::move(replaced));
  }
  return true;
}

}  // namespace yumetsu
