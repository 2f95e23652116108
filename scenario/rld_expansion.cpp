/*
 * Expands the compound commands (choice, condition branch, title, special and parameter settings)
 * into plain command items appended to out, each tagged with the chart node it came from. Each
 * expander reads its record's parameter text and builds items either with fill or by reading a
 * command line from rld_texts with its %name% placeholders filled afterwards, then passes each to
 * appendItem. A choice gives one question item plus one scene change per option; a condition
 * branch gives only scene changes, both through appendSceneChange.
 */
#include "scenario/rld_expansion.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/integer_text.h"
#include "registry/definition_lines.h"
#include "rld_texts.h"

namespace yumetsu {

namespace {

// Options read per choice: a count of 15 still reads at most 10.
constexpr int kMaxOptions = 10;
// Value options past the ninth get no jump or text slot in the question, but still get their scene
// change.
constexpr int kJumpSlots = 9;
// An option of value -1 only sets flag 0x1 of the question and takes no jump slot; -2 sets the
// timeout from its second field.
constexpr int32_t kCancelValue = -1;
constexpr int32_t kTimeoutValue = -2;
// Title pair k gets block number and id 30000 + k, e.g. 30003 for k = 3, both in its jump and in
// its block head.
constexpr int32_t kTitleBlockBase = 30000;
// Setting P<index> writes register 1400 + index, for index 0 to 31.
constexpr int32_t kParameterRegisterBase = 1400;
constexpr int32_t kParameterCount = 32;

using Placeholders = std::initializer_list<std::pair<std::string_view, std::string_view>>;

// text with every "%name%" of values replaced in one pass: an inserted value is never looked
// at again, so a scene name holding "%k%" stays as it is. "%" is never a trail byte.
FCString fillPlaceholders(std::string_view text, Placeholders values) {
  FCString out;
  size_t at = 0;
  while (at < text.size()) {
    // Text between markers is copied as is; each '%' is tried against the names in list order, and
    // the first whose full text, both percent signs included, starts there is replaced.
    const size_t mark = text.find('%', at);
    if (mark == std::string_view::npos) break;
    out.append(text.substr(at, mark - at));
    bool replaced = false;
    for (const auto& [name, value] : values) {
      if (text.compare(mark, name.size(), name) == 0) {
        out.append(value);
        at = mark + name.size();
        replaced = true;
        break;
      }
    }
    // An unknown marker keeps its '%' and scanning resumes right after it: "100% %k%" with k = 3
    // gives "100% 3".
    if (!replaced) {
      out.append('%');
      at = mark + 1;
    }
  }
  out.append(text.substr(at));
  return out;
}

// An item read from a command line of the texts table, with the placeholders of its
// parameters and explanation filled after reading (so no value can cut the line's fields).
UxKorvanEditData* itemFromTemplate(std::string_view line, Placeholders values) {
  auto* item = new UxKorvanEditData();
  item->readLine(FCString(line));
  item->params = fillPlaceholders(item->params.view(), values);
  item->explain = fillPlaceholders(item->explain.view(), values);
  return item;
}

void appendItem(UxKorvanEditData* item, UxChartNode* source, RldItems& out) {
  item->source = source;
  out.append(item, true);
}

std::string decimal(int64_t value) { return std::to_string(value); }

std::string_view fieldAt(const std::vector<std::string_view>& fields, size_t index) {
  return index < fields.size() ? fields[index] : std::string_view();
}

// --- CMD_SELECTBRANCH ----------------------------------------------------------------------

struct BranchOption {
  int32_t value = 0;
  int32_t second = 0;
  std::string_view text;
  std::string_view scene;
};

std::vector<BranchOption> branchOptions(std::string_view optionsText, int32_t count) {
  std::vector<BranchOption> options;
  if (count <= 0) return options;
  while (!optionsText.empty() && optionsText.front() == '\f') optionsText.remove_prefix(1);
  const size_t wanted = static_cast<size_t>(std::min(count, kMaxOptions));
  // A count of zero or less gives no options at all; otherwise each option holds value, second,
  // text and scene on up to four lines.
  for (std::string_view option : splitFields(optionsText, '\f', wanted, SplitRule::Strict, false)) {
    const std::vector<std::string_view> parts =
        splitFields(option, '\n', 4, SplitRule::Strict, true);
    BranchOption parsed;
    parsed.value = readInteger32(fieldAt(parts, 0));
    parsed.second = readInteger32(fieldAt(parts, 1));
    parsed.text = fieldAt(parts, 2);
    parsed.scene = fieldAt(parts, 3);
    options.push_back(parsed);
  }
  return options;
}

// "R" + register + "＝" + value.
FCString registerEquals(int32_t registerNumber, int32_t value) {
  // registerEquals(1502, 2) gives "R1502", then kConditionEquals, then "2".
  FCString text("R");
  text.appendNumber(registerNumber).append(rld_texts::kConditionEquals).appendNumber(value);
  return text;
}

}  // namespace

void appendSceneChange(const FCString& scene, const FCString& condition,
                       const FCString& shownCondition, UxChartNode* source, RldItems& out) {
  // params are "scene,condition,0" and explain "scene [ shownCondition ]", so the explanation may
  // show a different value than the one tested.
  FCString params(scene);
  params.append(',').append(condition).append(",0");
  FCString explain(scene);
  explain.append(" [ ").append(shownCondition).append(" ]");
  auto* item = new UxKorvanEditData();
  item->fill(CMD_CHANGESCENARIO, -1, params, explain, 2, 2);
  appendItem(item, source, out);
}

void appendBypassSceneChange(const FCString& scene, UxChartNode* source, RldItems& out) {
  appendItem(itemFromTemplate(rld_texts::kBypassSceneChange, {{"%scene%", scene.view()}}), source,
             out);
}

void expandSelectBranch(const UxKorvanEditData& branch, UxChartNode* source, RldItems& out) {
  // A nonzero layout version adds an option-flags field before the options, which then sit in
  // field 4 instead of field 3.
  const bool withFlags = branch.layoutVersion() != 0;
  const std::vector<std::string_view> fields =
      splitFields(branch.params.view(), ',', withFlags ? 5 : 4, SplitRule::Strict, true);
  const int32_t count = readInteger32(fieldAt(fields, 0));
  const int32_t question = readInteger32(fieldAt(fields, 1));
  const std::string_view questionText = fieldAt(fields, 2);
  const uint32_t optionFlags = withFlags ? readUnsigned32(fieldAt(fields, 3)) : 0;
  const std::vector<BranchOption> options =
      branchOptions(fieldAt(fields, withFlags ? 4 : 3), count);

  // Option flags map to question flags: 0x1 gives 0x2, 0x4 stays 0x4, 0x2 gives 0x80.
  uint32_t flags = 0;
  if (optionFlags & 0x1) flags |= 0x2;
  if (optionFlags & 0x4) flags |= 0x4;
  if (optionFlags & 0x2) flags |= 0x80;
  int32_t timeout = 0;
  std::array<int32_t, kJumpSlots> jumps;
  jumps.fill(-1);
  int valueOptions = 0;
  // E.g. option values 1, 2, -1, -2 give jumps 1 and 2 with the rest -1, flag 0x1, the -2 option's
  // second field as timeout, and valueOptions 2.
  for (const BranchOption& option : options) {
    if (option.value == kCancelValue) {
      flags |= 0x1;
    } else if (option.value == kTimeoutValue) {
      timeout = option.second;
    } else if (valueOptions < kJumpSlots) {
      jumps[static_cast<size_t>(valueOptions++)] = option.value;
    }
  }
  // Without bit 0x1 the background is "bg." + (valueOptions - 1), "bg.1" for two value options,
  // and b carries the value-option count; with it the background is "*".
  const bool panels = (optionFlags & 0x1) != 0;
  FCString background("*");
  int32_t a = -12345, b = -12345;
  if (!panels) {
    background = "bg.";
    background.appendNumber(valueOptions - 1);
    a = -99999999;
    b = valueOptions;
  }

  // Tab-separated fields: question, flags, timeout, nine jumps, a, b, nine option texts or "*", a
  // "*" and the background, 25 in all.
  FCString params;
  params.appendNumber(question).append('\t').appendUnsigned(flags).append('\t').appendNumber(
      timeout);
  for (int32_t jump : jumps) params.append('\t').appendNumber(jump);
  params.append('\t').appendNumber(a).append('\t').appendNumber(b);
  for (int slot = 0; slot < kJumpSlots; ++slot) {
    params.append('\t');
    if (slot < valueOptions && static_cast<size_t>(slot) < options.size())
      params.append(options[static_cast<size_t>(slot)].text);
    else
      params.append('*');
  }
  params.append("\t*\t").append(background);
  FCString explain("QID:");
  explain.appendNumber(question).append(" Q.").append(questionText);
  auto* item = new UxKorvanEditData();
  item->fill(CMD_QUESTION, question, params, explain, valueOptions, 3);
  appendItem(item, source, out);

  // Every option, cancel and timeout included, gets a scene change; the timeout option tests the
  // register against 0 while its explanation shows -2.
  for (const BranchOption& option : options) {
    const FCString scene(option.scene);
    appendSceneChange(scene,
                      registerEquals(question, option.value == kTimeoutValue ? 0 : option.value),
                      registerEquals(question, option.value), source, out);
  }
}

void expandConditionBranch(const UxKorvanEditData& branch, UxChartNode* source, RldItems& out) {
  const std::string_view params = branch.params.view();
  // params are "count,condition\nscene\fcondition\nscene"; a count of zero or less, or no comma,
  // gives nothing.
  const size_t comma = params.find(',');
  const int32_t count = readInteger32(params.substr(0, comma));
  if (count <= 0 || comma == std::string_view::npos) return;
  for (std::string_view entry : splitFields(params.substr(comma + 1), '\f',
                                            static_cast<size_t>(count), SplitRule::Strict, false)) {
    const size_t lineEnd = entry.find('\n');
    const FCString condition(entry.substr(0, lineEnd));
    // An entry without a newline changes to an empty scene name.
    const FCString scene(lineEnd == std::string_view::npos ? std::string_view()
                                                           : entry.substr(lineEnd + 1));
    appendSceneChange(scene, condition, condition, source, out);
  }
}

void expandTitle(const UxKorvanEditData& title, UxChartNode* source, RldItems& out) {
  // The twelve fields: blanks and extra commas before each field are passed over.
  const std::string_view params = title.params.view();
  std::vector<std::pair<int32_t, std::string_view>> pairs;
  size_t at = 0;
  // So ",,3, s" reads "3" and then "s", and no field can be empty.
  auto nextField = [&]() -> std::optional<std::string_view> {
    while (at < params.size() && (params[at] == ' ' || params[at] == '\t' || params[at] == ','))
      ++at;
    if (at >= params.size()) return std::nullopt;
    const size_t end = std::min(params.find(',', at), params.size());
    std::string_view field = params.substr(at, end - at);
    at = end;
    return field;
  };
  // At most six pairs: reading stops at the first missing number, a number with no scene gets an
  // empty scene, and number -1 drops its pair.
  for (int pair = 0; pair < 6; ++pair) {
    const std::optional<std::string_view> number = nextField();
    if (!number) break;
    const std::string_view scene = nextField().value_or(std::string_view());
    const int32_t k = readInteger32(*number);
    if (k != -1) pairs.emplace_back(k, scene);
  }

  const std::string_view layoutFile = rld_texts::kTitleLayoutFile;
  auto fixed = [&](std::string_view line) {
    appendItem(itemFromTemplate(line, {{"%fname%", layoutFile}}), source, out);
  };
  fixed(rld_texts::kTitlePrepareView);
  fixed(rld_texts::kTitleShowView);
  fixed(rld_texts::kTitleBlock);
  fixed(rld_texts::kTitleSelectView);
  for (const auto& [k, scene] : pairs) {
    const std::string block = decimal(int64_t{kTitleBlockBase} + k), number = decimal(k);
    UxKorvanEditData* jump = itemFromTemplate(
        rld_texts::kTitleChoiceJump, {{"%block%", block}, {"%k%", number}, {"%scene%", scene}});
    jump->id = kTitleBlockBase + k;
    appendItem(jump, source, out);
  }
  fixed(rld_texts::kTitleLoopJump);
  fixed(rld_texts::kTitleFunction);
  fixed(rld_texts::kTitleDestroyView);
  fixed(rld_texts::kTitleRemoveView);
  fixed(rld_texts::kTitleFadeOut);
  fixed(rld_texts::kTitleReturn);
  for (const auto& [k, scene] : pairs) {
    const std::string block = decimal(int64_t{kTitleBlockBase} + k);
    UxKorvanEditData* head =
        itemFromTemplate(rld_texts::kTitlePairBlock, {{"%block%", block}, {"%scene%", scene}});
    head->id = kTitleBlockBase + k;
    appendItem(head, source, out);
    fixed(rld_texts::kTitlePairCall);
    // Pair 10 alone gets the extra kTitleTenthPair item between its call and its scene change.
    if (k == 10) fixed(rld_texts::kTitleTenthPair);
    appendItem(itemFromTemplate(rld_texts::kTitlePairSceneChange, {{"%scene%", scene}}), source,
               out);
  }
  fixed(rld_texts::kTitleTerminate);
}

void expandSpecial(const UxKorvanEditData& special, UxChartNode* source, RldItems& out) {
  std::string text(special.params.view());
  // Backspace bytes in the stored text become backquotes before any line is read.
  for (char& c : text)
    if (c == '\x08') c = '`';
  const size_t comma = text.find(',');
  // Only a first field of exactly 1 followed by a comma gives items; anything else yields nothing.
  if (readInteger32(std::string_view(text).substr(0, comma)) != 1 || comma == std::string::npos)
    return;
  std::string_view body = std::string_view(text).substr(comma + 1);
  while (!body.empty()) {
    const size_t lineEnd = body.find('\n');
    std::string_view line = body.substr(0, lineEnd);
    body = lineEnd == std::string_view::npos ? std::string_view() : body.substr(lineEnd + 1);
    // CRLF and LF line ends both work: "1,a\r\n;x\nb" reads "a" and "b" and skips the ';' line.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == ';') continue;
    auto* item = new UxKorvanEditData();
    size_t end = 0;
    // A line readLine rejects with a negative result is dropped and its item freed; the remaining
    // lines still expand.
    if (item->readLine(line, &end) < 0) {
      delete item;
      continue;
    }
    appendItem(item, source, out);
  }
}

void expandSetParams(const UxKorvanEditData& settings, UxChartNode* source, RldItems& out) {
  static constexpr std::pair<int32_t, const char*> kOperationNames[] = {
      {0, rld_texts::kOperationAssign},    {1, rld_texts::kOperationAdd},
      {2, rld_texts::kOperationMultiply},  {3, rld_texts::kOperationDivide},
      {4, rld_texts::kOperationRemainder}, {10, rld_texts::kOperationInitialise},
  };
  const std::vector<std::string_view> fields =
      splitFields(settings.params.view(), ',', SIZE_MAX, SplitRule::Strict, false);
  const int32_t count = readInteger32(fieldAt(fields, 0));
  for (int64_t entry = 0; entry < count; ++entry) {
    // Each entry is six fields after the count: index, two fields not read here, the operation
    // code f, the condition and the value.
    const size_t base = 1 + static_cast<size_t>(entry) * 6;
    if (base >= fields.size()) break;  // the count is bounded by the entries present
    const int32_t index = readInteger32(fields[base]);
    // An index outside 0-31 skips its entry without stopping the loop.
    if (index < 0 || index >= kParameterCount) continue;
    const int32_t f = readInteger32(fieldAt(fields, base + 3));
    // A negative f gives its magnitude, worked in unsigned so negating never overflows; 2 gives 1;
    // any other nonnegative f gives 0. E.g. f = -3 gives 3, the divide entry.
    const int32_t operation =
        f < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(f)) : (f == 2 ? 1 : 0);
    const std::string_view condition = fieldAt(fields, base + 4);
    const int32_t registerNumber = kParameterRegisterBase + index;
    FCString params("6,");
    params.appendNumber(registerNumber).append(',').appendNumber(operation).append(',');
    params.append(fieldAt(fields, base + 5)).append(',');
    // An empty condition is written as "*": index 5, operation 1, value 10 and no condition give
    // "6,1405,1,10,*,".
    params.append(condition.empty() ? std::string_view("*") : condition).append(',');
    FCString explain("[P");
    explain.appendNumber(index).append("] ");
    // An operation missing from the name table, such as 7 from f = -7, leaves the explanation as
    // "[P5] " alone.
    for (const auto& [value, name] : kOperationNames)
      if (value == operation) explain.append(name);
    auto* item = new UxKorvanEditData();
    item->fill(CMD_SETREG, registerNumber, params, explain, 1, 1);
    appendItem(item, source, out);
  }
}

}  // namespace yumetsu
