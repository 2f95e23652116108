/*
 * Rebuilds the message-ID state by walking every message-group node, then either counting the IDs
 * it finds or handing out new ones, and formats that state as a summary line and a per-character
 * report. scanMessageIds parses all groups first and builds a fresh MessageIdState beside the
 * caller's. It writes the rewritten group params and moves the result into the caller's state only
 * after the loop, so a cancel leaves both unchanged. The MessageIdTools operations build their
 * ports, may first ask for confirmation and take a snapshot, then scan and show the report.
 */
#include "scenario/message_ids.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <unordered_set>
#include <utility>

#include "core/integer_text.h"
#include "core/progress.h"
#include "core/prompter.h"
#include "message_texts.h"
#include "registry/ux_character_table.h"
#include "rld_texts.h"
#include "scenario/command_catalog.h"
#include "scenario/command_codes.h"
#include "scenario/command_record.h"
#include "scenario/message_group_text.h"
#include "scenario/ux_chart_node.h"
#include "scenario/ux_node_manager.h"

namespace yumetsu {

namespace {

// The counted and numbered character IDs; this 0-255 range also indexes the 256-entry
// per-character arrays and the verdict cache.
constexpr int32_t kLowestCharacter = 0;
constexpr int32_t kHighestCharacter = 255;

bool numberedCharacter(int32_t characterId) {
  return characterId >= kLowestCharacter && characterId <= kHighestCharacter;
}

// The message ID of a stored ID part: the number up to a second "." ("x" reads as 0).
int32_t messageIdOf(const FCString& stored) {
  const std::string_view text = stored.view();
  // find returns npos when there is no '.', and substr(0, npos) keeps the whole text.
  return readInteger32(text.substr(0, text.find('.')));
}

// The groups of the scan, in ascending node id, with their messages.
struct ScannedGroup {
  UxChartNode* node;
  std::vector<GroupMessage> messages;
};

// Each node's stored params are parsed once here, so the scan can edit these message copies and
// write them back only after it completes.
std::vector<ScannedGroup> messageGroups(UxNodeManager& nodes) {
  static constexpr int32_t kCodes[] = {CMD_MESSAGEGROUP, CommandCatalog::kCount};
  std::vector<UxChartNode*> found;
  nodes.nodesWithCodes(kCodes, false, found);
  std::vector<ScannedGroup> groups;
  groups.reserve(found.size());
  for (UxChartNode* node : found)
    groups.push_back({node, readGroupMessages(node->command->params.view())});
  return groups;
}

// Registered or not, decided once per character ID.
class RegistryVerdicts {
public:
  explicit RegistryVerdicts(const UxCharacterTable& characters) : characters_(characters) {
    verdicts_.fill(kUnknown);
  }
  // The first call for an ID stores 1 or 0 from the table lookup, and later calls only read it.
  // The index is unchecked, so the ID must be within 0-255; scanMessageIds calls this only after
  // numberedCharacter.
  bool registered(int32_t characterId) {
    int8_t& verdict = verdicts_[static_cast<size_t>(characterId)];
    if (verdict == kUnknown) verdict = characters_.findById(characterId) != nullptr ? 1 : 0;
    return verdict == 1;
  }

private:
  static constexpr int8_t kUnknown = -1;
  const UxCharacterTable& characters_;
  std::array<int8_t, 256> verdicts_;
};

// Zero-fills to at least six digits, so 42 becomes "000042"; longer values print in full.
void appendSixDigits(FCString& out, int32_t value) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%06d", value);
  out.append(digits);
}

FCString capacityWarning(int32_t capacity, int64_t next) {
  FCString text(rld_texts::kCapacityHead);
  text.appendNumber(capacity - 1).append(rld_texts::kCapacityMiddle);
  text.append(std::to_string(next - 1)).append(rld_texts::kCapacityTail);
  return text;
}

}  // namespace

// A zero or negative capacity leaves used empty; the default-constructed state clears every count
// first.
void resetMessageIds(MessageIdState& state, int32_t capacity) {
  state = MessageIdState{};
  state.capacity = capacity;
  state.nextId = 1;
  state.used.assign(static_cast<size_t>(std::max(capacity, 0)), false);
}

bool scanMessageIds(MessageIdState& state, UxNodeManager& nodes, const UxCharacterTable& characters,
                    MessageIdMode mode, MessageIdScope scope, const MessageIdScanPorts& ports) {
  const bool assigning = mode == MessageIdMode::Assign;
  // Only an Assign over All renumbers; UndefinedOnly keeps every existing ID, and Check changes
  // none.
  const bool renumberAll = assigning && scope == MessageIdScope::All;
  std::vector<ScannedGroup> groups = messageGroups(nodes);

  // The IDs that stay after this scan: an assignment must not hand them out again.
  std::unordered_set<int32_t> kept;
  // When renumbering, messages of characters 0-255 give up their IDs, so only IDs of out-of-range
  // characters stay reserved; otherwise every non-negative ID found is kept. For example, with
  // UndefinedOnly, IDs 1 and 3 present and next at 1, handOut yields 2 and then 4.
  if (assigning) {
    for (const ScannedGroup& group : groups)
      for (const GroupMessage& message : group.messages) {
        const int32_t id = messageIdOf(message.messageId);
        if (id >= 0 && (!numberedCharacter(message.characterId) || !renumberAll)) kept.insert(id);
      }
  }

  // The result keeps the caller's capacity and the size of its used bits, which markUsed checks
  // against, so IDs at or above that size are counted but not marked.
  MessageIdState result;
  result.capacity = state.capacity;
  result.used.assign(state.used.size(), false);
  RegistryVerdicts verdicts(characters);
  // 64-bit, so stepping past the largest 32-bit ID can be detected instead of wrapping.
  int64_t next = state.nextId;
  auto markUsed = [&](int64_t id) {
    if (id >= 0 && id < static_cast<int64_t>(result.used.size()))
      result.used[static_cast<size_t>(id)] = true;
  };
  // The next ID that no kept message holds; -1 once no 32-bit ID is left.
  auto handOut = [&]() -> int32_t {
    while (next <= std::numeric_limits<int32_t>::max() &&
           kept.count(static_cast<int32_t>(next)) != 0)
      ++next;
    if (next > std::numeric_limits<int32_t>::max()) return -1;
    // The post-increment leaves next one past the ID just given; that value becomes nextId.
    const int32_t id = static_cast<int32_t>(next++);
    markUsed(id);
    return id;
  };

  const ProgressWindow window{
      FCString(rld_texts::kIdProgressTitle),
      FCString(assigning ? rld_texts::kAssignHeading : rld_texts::kCheckHeading),
      FCString(assigning ? rld_texts::kAssignText : rld_texts::kCheckText)};
  if (ports.progress != nullptr)
    ports.progress->beginWindow(window, static_cast<int64_t>(groups.size()));
  std::vector<std::pair<UxChartNode*, FCString>> rewritten;
  int64_t done = 0;
  for (ScannedGroup& group : groups) {
    // Steps count from 0. A false step stops the scan only when the ports are cancellable, and
    // returning here skips both the group rewrite and the state move.
    if (ports.progress != nullptr && !ports.progress->step(done++, group.node->caption) &&
        ports.cancellable) {
      ports.progress->end();
      return false;
    }
    for (GroupMessage& message : group.messages) {
      const int32_t characterId = message.characterId;
      // Messages outside 0-255 are not counted, not renumbered, and keep their stored ID text.
      if (!numberedCharacter(characterId)) continue;
      const bool registered = verdicts.registered(characterId);
      result.highestCharacter = std::max(result.highestCharacter, characterId);
      int32_t id = messageIdOf(message.messageId);
      // When renumbering, every message gets a fresh ID. Otherwise an existing ID is marked, and
      // in Check it raises next past itself (ID 7 makes next 8). In Assign, a missing ID is filled
      // from handOut. In Check, a missing ID stays negative and is counted as undefined.
      if (renumberAll) {
        id = handOut();
      } else if (id >= 0) {
        markUsed(id);
        if (mode == MessageIdMode::Check && id >= next) next = int64_t{id} + 1;
      } else if (assigning) {
        id = handOut();
      }
      // In Assign, every counted message is rewritten, kept IDs included, so a stored part with
      // text after a '.' is written back as its number alone.
      if (assigning) message.messageId = FCString(std::to_string(id));
      const bool defined = id >= 0;
      // Registered characters are counted per ID; all unregistered ones share one pair of
      // counters.
      if (registered)
        ++(defined ? result.defined : result.undefined)[static_cast<size_t>(characterId)];
      else
        ++(defined ? result.unregisteredDefined : result.unregisteredUndefined);
      ++result.total;
    }
    // The rebuilt params are held until after the loop, so a cancel on a later group leaves
    // earlier groups untouched.
    if (assigning) rewritten.emplace_back(group.node, groupParams(group.messages));
  }
  if (ports.progress != nullptr) ports.progress->end();

  // Complete: the groups take their new text, the state its new values.
  for (auto& [node, params] : rewritten) node->command->params = std::move(params);
  // next - 1 is the highest ID in use or handed out; with capacity 1000 and next 1001 this warns,
  // since 999 is the highest the capacity allows.
  if (result.capacity <= next - 1 && ports.prompter != nullptr)
    ports.prompter->ask(FCString(message_texts::kManagerTitle),
                        capacityWarning(result.capacity, next), PromptButtons::Ok,
                        PromptKind::Warning);
  // Clamped so that a next past the 32-bit range still fits the stored field.
  result.nextId =
      static_cast<int32_t>(std::min<int64_t>(next, std::numeric_limits<int32_t>::max()));
  state = std::move(result);
  // The summary reads the state just moved in.
  if (ports.showSummary) ports.showSummary(messageIdSummary(state));
  return true;
}

FCString messageIdSummary(const MessageIdState& state) {
  FCString text(rld_texts::kSummaryUsed);
  text.appendNumber(state.total).append(rld_texts::kSummaryNext).appendNumber(state.nextId);
  text.append(rld_texts::kSummaryMax).appendNumber(state.capacity - 1);
  return text;
}

// The unregistered line comes first, then one line per registered character in ID order, then the
// separator and the totals. The totals add every registered character, whether or not its line
// passed the filter.
FCString messageIdReport(const MessageIdState& state, const UxCharacterTable& characters,
                         uint32_t filter) {
  const bool speaking = filter & kReportSpeaking;
  // Always false while the speaking bit is clear; otherwise a line shows when it has defined IDs
  // and Defined is set, or undefined IDs and Undefined is set.
  auto shows = [&](int32_t definedCount, int32_t undefinedCount) {
    return speaking && (((filter & kReportDefined) && definedCount > 0) ||
                        ((filter & kReportUndefined) && undefinedCount > 0));
  };
  FCString out;
  auto appendCounts = [&](int32_t definedCount, int32_t undefinedCount) {
    appendSixDigits(out, definedCount);
    out.append(" : ");
    appendSixDigits(out, undefinedCount);
  };
  if (shows(state.unregisteredDefined, state.unregisteredUndefined)) {
    appendCounts(state.unregisteredDefined, state.unregisteredUndefined);
    out.append(rld_texts::kReportUnregistered);
  }
  int32_t totalDefined = 0, totalUndefined = 0;
  for (int32_t id = kLowestCharacter; id <= kHighestCharacter; ++id) {
    const UxCharacter* character = characters.findById(id);
    if (character == nullptr) continue;
    const int32_t d = state.defined[static_cast<size_t>(id)];
    const int32_t u = state.undefined[static_cast<size_t>(id)];
    totalDefined += d;
    totalUndefined += u;
    // Silent lines appear only when Speaking is off, and only for characters with no counted
    // messages at all.
    const bool silentShown = !speaking && (filter & kReportSilent) && d == 0 && u == 0;
    if (!shows(d, u) && !silentShown) continue;
    // IDs 0 to 2 are wrapped in the grey markup.
    const bool system = id <= 2;
    if (system) out.append(rld_texts::kReportGreyOpen);
    appendCounts(d, u);
    out.append("   [ ").append(character->name).append(" ]");
    if (system) out.append(rld_texts::kReportColourClose);
    out.append('\n');
  }
  out.append(rld_texts::kReportSeparator);
  appendCounts(totalDefined, totalUndefined);
  out.append(rld_texts::kReportTotal);
  return out;
}

// Without speaking, Defined and Undefined are dropped, matching how messageIdReport ignores them
// in that case.
uint32_t MessageReportBoxes::filter() const {
  uint32_t bits = silent ? uint32_t{kReportSilent} : 0u;
  if (speaking) {
    bits |= kReportSpeaking;
    if (defined) bits |= kReportDefined;
    if (undefined) bits |= kReportUndefined;
  }
  return bits;
}

// The ports point at this tool's progress and prompter, so those must outlive any scan that uses
// them.
MessageIdScanPorts MessageIdTools::ports(bool cancellable) const {
  MessageIdScanPorts p;
  p.progress = &progress;
  p.cancellable = cancellable;
  p.prompter = &prompter;
  p.showSummary = showSummary;
  return p;
}

// A cancelled check skips the report and leaves state as it was.
bool MessageIdTools::check() {
  if (!scanMessageIds(state, nodes, characters, MessageIdMode::Check, MessageIdScope::All,
                      ports(true)))
    return false;
  if (showReport) showReport();
  return true;
}

// Declining returns before any snapshot. The scan continues from the current nextId, and the kept
// set still keeps new IDs off every existing one.
bool MessageIdTools::defineUndefined() {
  if (prompter.ask(FCString(message_texts::kManagerTitle), FCString(rld_texts::kConfirmDefine),
                   PromptButtons::YesNo, PromptKind::Question) != kAnswerYes)
    return false;
  if (takeSnapshot) {
    FCString label(rld_texts::kLabelAddNumbering);
    takeSnapshot(label.append(rld_texts::kScopeWhole));
  }
  return scanMessageIds(state, nodes, characters, MessageIdMode::Assign,
                        MessageIdScope::UndefinedOnly, ports(true));
}

bool MessageIdTools::renumberAll() {
  if (prompter.ask(FCString(message_texts::kManagerTitle), FCString(rld_texts::kConfirmRenumber),
                   PromptButtons::YesNo, PromptKind::Question) != kAnswerYes)
    return false;
  if (takeSnapshot) {
    FCString label(rld_texts::kLabelRenumber);
    takeSnapshot(label.append(rld_texts::kScopeWhole));
  }
  // Scanning into a fresh state means a cancel leaves the tool's state as it was; numbering
  // restarts at 1 with the current capacity.
  MessageIdState fresh;
  resetMessageIds(fresh, capacity);
  if (!scanMessageIds(fresh, nodes, characters, MessageIdMode::Assign, MessageIdScope::All,
                      ports(true)))
    return false;
  state = std::move(fresh);
  if (showReport) showReport();
  return true;
}

bool MessageIdTools::resetAndCheck(bool cancellable) {
  // The reset happens before the scan, so a cancel leaves the state reset rather than as it was.
  resetMessageIds(state, capacity);
  if (!scanMessageIds(state, nodes, characters, MessageIdMode::Check, MessageIdScope::All,
                      ports(cancellable)))
    return false;
  if (showReport) showReport();
  return true;
}

}  // namespace yumetsu
