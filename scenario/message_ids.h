#pragma once
// Message IDs: the project's ID state (rebuilt by scanning, never stored), the scan that checks
// or assigns IDs, the per-character report, and the three Tools-menu operations (check, define
// the undefined IDs, renumber every ID).
//
// A scan visits every CMD_MESSAGEGROUP node (links excepted, invalid nodes included) in
// ascending node id and each message in order; messages whose character ID lies outside 0-255
// are neither counted nor numbered. Assigning never hands out an ID that some message of the
// project keeps, and a numbering changes the project only when it completes: a cancelled one
// leaves every group as it was.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/fc_string.h"

namespace yumetsu {

class Progress;
class Prompter;
class UxCharacterTable;
class UxNodeManager;

struct MessageIdState {
  int32_t capacity = 0;    // the project's message capacity N at the last reset
  int32_t nextId = 1;      // the next ID to hand out; ID 0 is never handed out
  std::vector<bool> used;  // N entries: some message has ID k
  int32_t highestCharacter = 0;
  std::array<int32_t, 256> defined{};    // per character ID: messages with an ID
  std::array<int32_t, 256> undefined{};  // per character ID: messages without one
  int32_t unregisteredDefined = 0;       // the same for characters not in the registry
  int32_t unregisteredUndefined = 0;
  int32_t total = 0;  // messages counted by the last scan
};

// capacity N, next ID 1, N cleared bits, every count 0.
void resetMessageIds(MessageIdState& state, int32_t capacity);

enum class MessageIdMode { Check, Assign };
enum class MessageIdScope { UndefinedOnly, All };

// What a scan reports to and asks of its surroundings. Every member may be left empty.
struct MessageIdScanPorts {
  // Titled "進行" with the mode's heading and text; one step per group, its caption as the detail.
  Progress* progress = nullptr;
  bool cancellable = false;      // the progress may cancel (only then is a cancel honoured)
  Prompter* prompter = nullptr;  // hears the warning about IDs at or beyond the capacity
  std::function<void(const FCString& summary)> showSummary;  // the chart view's popup
};

// Scans the project. Check: counts and finds the next free ID. Assign: gives IDs (every
// message with scope All, messages without one with UndefinedOnly) and rewrites the groups.
// False when cancelled: then neither the state nor any group has changed.
bool scanMessageIds(MessageIdState& state, UxNodeManager& nodes, const UxCharacterTable& characters,
                    MessageIdMode mode, MessageIdScope scope, const MessageIdScanPorts& ports);

// The popup text: messages in use, the next ID, the highest ID the capacity allows.
FCString messageIdSummary(const MessageIdState& state);

// Bits of the report filter.
enum MessageReportFilter : uint32_t {
  kReportSpeaking = 0x1,
  kReportSilent = 0x2,
  kReportDefined = 0x10,
  kReportUndefined = 0x20,
  kReportOnOpening = 0x31,
};
// The marked-up report: defined and undefined counts (six digits) per registered character the
// filter shows, the unregistered characters' line, and the totals of registered characters.
FCString messageIdReport(const MessageIdState& state, const UxCharacterTable& characters,
                         uint32_t filter);

// The check boxes of the message information window and the filter they give.
struct MessageReportBoxes {
  bool speaking = true;   // "発言あり"; the two boxes below it count only while it is checked
  bool defined = true;    // "音声ID定義済"
  bool undefined = true;  // "音声ID未定義"
  bool silent = false;    // "発言なし"
  uint32_t filter() const;
};

// The project and the editor around the menu operations.
struct MessageIdTools {
  MessageIdState& state;
  UxNodeManager& nodes;
  const UxCharacterTable& characters;
  int32_t capacity;  // the project's message capacity now
  Prompter& prompter;
  Progress& progress;
  // Takes an edit-history snapshot with this label before a numbering.
  std::function<void(const FCString& label)> takeSnapshot;
  // Shows the message information window (after a check and a renumbering).
  std::function<void()> showReport;
  std::function<void(const FCString& summary)> showSummary;

  // "IDの調査": a cancellable check, then the report. True when it completed.
  bool check();
  // "未定義のIDを定義する": asks, takes the snapshot "追加ナンバリング前（全体）" and gives the
  // messages without an ID the next free ones. True when it ran to the end.
  bool defineUndefined();
  // "全IDの再定義": asks, takes the snapshot "ナンバリングを新規にやり直す前（全体）", resets the
  // state and numbers every message from 1, then the report. True when it ran to the end.
  bool renumberAll();
  // Opening a project, a new capacity, "再調査": reset and check (cancellable as asked), then
  // the report.
  bool resetAndCheck(bool cancellable);

private:
  MessageIdScanPorts ports(bool cancellable) const;
};

}  // namespace yumetsu
