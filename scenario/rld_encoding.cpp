/*
 * Turns the encoding table into per-code rule lists and, for one command item, picks the first
 * rule whose condition holds and the head variant its shape gives. rulesByCode parses each row's
 * code list once and appends the row's rule to every code it names, in table order, so
 * rldEncodingRules returns a code's rows in the order they are tried. rldShapeOf walks those rows
 * through holds; rldVariantOf then reads the variant from the chosen shape and the item.
 */
#include "scenario/rld_encoding.h"

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/integer_text.h"
#include "scenario/command_catalog.h"
#include "scenario/command_record.h"

namespace yumetsu {

namespace {

// The rows of each code, gathered once from the table's code lists.
using RulesByCode = std::array<std::vector<RldEncodingRule>, CommandCatalog::kCount>;

// Calls visit(code) for every code of a list such as "0-4, 9, 14-16". A malformed list is a
// fault of the table itself and stops the program at its first use.
template <class Visit>
void forEachListedCode(std::string_view list, Visit visit) {
  size_t at = 0;
  // Skips blanks and reads decimal digits; with no digit at all it aborts, so a list such as
  // "3,,4" or "-4" stops the program.
  auto number = [&]() {
    while (at < list.size() && list[at] == ' ') ++at;
    size_t digits = at;
    int value = 0;
    while (at < list.size() && list[at] >= '0' && list[at] <= '9')
      value = value * 10 + (list[at++] - '0');
    if (at == digits) std::abort();
    return value;
  };
  while (at < list.size()) {
    const int first = number();
    int last = first;
    if (at < list.size() && list[at] == '-') {
      ++at;
      last = number();
    }
    // A backwards range such as "9-4", or a code at or past kCount, aborts before any code of that
    // range is visited, so the per-code array is never indexed past its end.
    if (last < first || last >= CommandCatalog::kCount) std::abort();
    for (int code = first; code <= last; ++code) visit(code);
    while (at < list.size() && list[at] == ' ') ++at;
    // Only blanks and then a comma may follow a code or range: "3 4" aborts at the 4.
    if (at < list.size() && list[at++] != ',') std::abort();
  }
}

const RulesByCode& rulesByCode() {
  // A function-local static: the table is parsed on the first call only, and C++ runs this
  // initializer once even when first calls race.
  static const RulesByCode rules = [] {
    RulesByCode out;
    for (const RldEncodingRow& row : rldEncodingTable())
      forEachListedCode(row.codes,
                        [&](int code) { out[static_cast<size_t>(code)].push_back(row.rule); });
    return out;
  }();
  return rules;
}

// The second comma field of params read as an integer.
int32_t secondField(std::string_view params) {
  const size_t comma = params.find(',');
  if (comma == std::string_view::npos) return 0;
  std::string_view rest = params.substr(comma + 1);
  return readInteger32(rest.substr(0, rest.find(',')));
}

bool holds(const RldEncodingRule& rule, const UxKorvanEditData& item) {
  const int v = item.layoutVersion();
  const std::string_view params = item.params.view();
  switch (rule.when) {
    case RldCondition::Always: return true;
    case RldCondition::LayoutVersionIs: return v == static_cast<int>(rule.value);
    case RldCondition::LayoutVersionAtLeast: return v >= static_cast<int>(rule.value);
    // The table's value is unsigned; casting it back to int32_t lets a row written as
    // static_cast<uint32_t>(-1) match id -1.
    case RldCondition::AuxIs: return item.aux == static_cast<int32_t>(rule.value);
    case RldCondition::IdIs: return item.id == static_cast<int32_t>(rule.value);
    case RldCondition::ParamsEmpty: return params.empty();
    case RldCondition::CommaFieldsAtLeast:
      return rldCommaFields(params, 26) >= static_cast<int>(rule.value);
    case RldCondition::CommaFieldsAre:
      return rldCommaFields(params, 26) == static_cast<int>(rule.value);
    case RldCondition::BlockVariantBits:
      // Tests bits 24-27 of the second field: "5,16777216" holds, "5,65535" does not.
      return (static_cast<uint32_t>(secondField(params)) & 0x0F000000u) != 0;
    case RldCondition::UnsignedParamsAtMost: return readUnsigned32(params) <= rule.value;
    case RldCondition::UnsignedParamsTopNibble: return readUnsigned32(params) >> 28 == rule.value;
  }
  return false;
}

}  // namespace

std::span<const RldEncodingRule> rldEncodingRules(int32_t code) {
  // Codes isValid rejects give an empty span, so rldShapeOf finds no row and returns the default
  // RldShape, whose content is NoRecord.
  if (!CommandCatalog::isValid(code)) return {};
  return rulesByCode()[static_cast<size_t>(code)];
}

RldShape rldShapeOf(const UxKorvanEditData& item) {
  // The first row that holds wins, so narrower rows must come before broader ones of the same
  // code.
  for (const RldEncodingRule& rule : rldEncodingRules(item.code))
    if (holds(rule, item)) return rule.shape;
  return RldShape{};
}

uint8_t rldVariantOf(const RldShape& shape, const UxKorvanEditData& item) {
  const int v = item.layoutVersion();
  switch (shape.variant) {
    case RldVariant::Fixed: return shape.fixedVariant;
    case RldVariant::LayoutVersion: return static_cast<uint8_t>(v);
    case RldVariant::LayoutVersionAtLeastOne: return static_cast<uint8_t>(v < 2 ? 1 : v);
    case RldVariant::IdLowBits: return static_cast<uint8_t>(item.id & 0xF);
    case RldVariant::BlockBits:
      return static_cast<uint8_t>((static_cast<uint32_t>(secondField(item.params.view())) >> 24) &
                                  0xF);
  }
  return 0;
}

int rldCommaFields(std::string_view text, int limit) {
  // Counting stops once count reaches limit: "a,b,c" gives 3, empty text gives 1, and with limit
  // 26 a text of 30 fields gives 26.
  int count = 1;
  for (char c : text) {
    if (count >= limit) break;
    if (c == ',') ++count;
  }
  return count;
}

}  // namespace yumetsu
