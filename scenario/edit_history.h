#pragma once
// EditHistory: undo by whole-project snapshots. Before an operation that is hard to reverse
// the caller takes a snapshot: the project is written, with the ordinary project file writer,
// into a numbered slot file in the project's "project\temp\history\" folder. Undo reloads the
// newest snapshot, restore any listed one; the state before the first undo is kept in the redo
// file "$REDO$.rpj" and comes back with redo.
//
// A snapshot is a copy, not a save of the user's project: taking one leaves the modified flag
// as it was and the recent-projects list alone. A snapshot that could not be written is taken
// out of the history again, so undo never loads a stale slot file. A restore leaves the project
// modified: it differs from the user's saved file. Slot files are written atomically but not
// waited for to reach the disk: only this editor session reads them.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/fc_string.h"
#include "core/ux_time.h"

namespace yumetsu {

class Clock;
class ProjectSession;
class Prompter;

// One snapshot.
struct HistItem {
  int32_t slot = 0;      // the slot file that holds it
  FCString label;        // what it was taken for
  UxTime time;           // local time when it was taken
  bool current = false;  // the snapshot last restored
};

class EditHistory {
public:
  // restore's slot for the newest snapshot and for the redo file.
  static constexpr int32_t kNewest = -1;
  static constexpr int32_t kRedoSlot = 0xFFFF;
  static constexpr int32_t kDefaultSlots = 8;

  // session is the project the snapshots are of; prompter shows the messages; clock stamps the
  // snapshots.
  EditHistory(ProjectSession& session, Prompter& prompter, Clock& clock);
  // Waits for a redo file still being written.
  ~EditHistory();
  EditHistory(const EditHistory&) = delete;
  EditHistory& operator=(const EditHistory&) = delete;

  // Called around every reload of a snapshot, once it was read: before the node tree is
  // replaced and after. A snapshot that cannot be read leaves the tree alone and calls neither.
  std::function<void()> beforeReload;
  std::function<void()> afterReload;

  // Snapshots, oldest first.
  const std::vector<HistItem>& items() const { return items_; }
  // Free slot numbers, the next to use first.
  const std::vector<int32_t>& freeSlots() const { return free_; }
  // True when redo has a state to go back to; waits for a redo file still being written.
  bool redoPending();
  // The project's history slots setting; 8 when it is 0 or less.
  int32_t slotCount() const;

  // Empties the history; the free slots become 0 … slotCount() − 1.
  void reset();

  // Takes a snapshot labelled label (an empty label takes none): drops the snapshots newer
  // than the one last restored, forgets a pending redo, drops the oldest snapshot when no slot
  // is free, and writes the project into the first free slot. False when nothing was written
  // (empty label, or a project without folder). A write that fails is taken out of the history
  // again and the file layer's exception passes on.
  bool takeSnapshot(const FCString& label);

  // Restores slot (kNewest: the newest snapshot; kRedoSlot: the redo file, only while a redo
  // is pending). A missing file shows message 5 of group 0 with the slot number and changes
  // nothing. Restoring a numbered slot also saves the project it replaces as the redo file,
  // unless a redo is pending. That file is written on a thread of its own from the replaced
  // tree, which nothing else uses any more, so an undo costs about what opening the project
  // costs; every later call of the history waits for it first, and a redo file that could not
  // be written is reported then, leaving nothing to redo. True when the snapshot was loaded.
  bool restore(int32_t slot);
  // Restores the newest snapshot.
  bool undo() { return restore(kNewest); }
  // Restores the redo file; afterwards no redo is pending.
  bool redo();

  // The slot file of slot (kRedoSlot: the redo file); empty while the project has no folder.
  FCString slotPath(int32_t slot) const;

private:
  void dropItem(size_t index);
  void markCurrent(int32_t slot);
  // Reads the snapshot at path and makes it the open project; with saveRedo the project it
  // replaced starts on its way to the redo file.
  bool reload(const FCString& path, bool saveRedo);
  // Waits for the redo file being written: a redo is pending once it is, and a failure is
  // shown.
  void settle();

  ProjectSession& session_;
  Prompter& prompter_;
  Clock& clock_;
  std::vector<HistItem> items_;
  std::vector<int32_t> free_;
  bool redoPending_ = false;
  class RedoWrite;
  std::unique_ptr<RedoWrite> redoWrite_;
};

}  // namespace yumetsu
