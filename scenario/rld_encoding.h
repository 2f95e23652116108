#pragma once
// The record encoding of every command code: how many integers and strings a command item's
// parameter text is cut into, at which separator, and which variant the record head carries.
// Most codes have one fixed shape; some choose by the item's layout version, aux, id or
// parameter text. The rules are data (rld_encoding_table.cpp): per code, conditional rows
// tried in order, the last one unconditional.

#include <cstdint>
#include <span>
#include <string_view>

namespace yumetsu {

class UxKorvanEditData;

// What a rule row tests before it applies.
enum class RldCondition : uint8_t {
  Always,
  LayoutVersionIs,          // v == value
  LayoutVersionAtLeast,     // v >= value
  AuxIs,                    // aux == value
  IdIs,                     // id == value
  ParamsEmpty,              // the parameter text is empty
  CommaFieldsAtLeast,       // the parameter text has at least value comma fields
  CommaFieldsAre,           // exactly value comma fields (counted up to 26)
  BlockVariantBits,         // the second comma field, read as an integer, has bits 24-27 set
  UnsignedParamsAtMost,     // the parameter text read as an unsigned integer is <= value
  UnsignedParamsTopNibble,  // ... and its bits 28-31 equal value
};

// Where the variant of the record head comes from.
enum class RldVariant : uint8_t {
  Fixed,                    // the rule's own number
  LayoutVersion,            // the item's layout version v
  LayoutVersionAtLeastOne,  // 1 when v < 2, otherwise v
  IdLowBits,                // the item id's low four bits
  BlockBits,                // bits 24-27 of the second comma field
};

// What the record holds.
enum class RldContent : uint8_t {
  Fields,             // the parameter text cut into the integers and strings
  NoRecord,           // nothing is written
  IdInteger,          // one integer: the item's id
  TextUpToSemicolon,  // one string: the parameter text up to its first ";"
  LibraryList,        // nothing is written; the parameters set the header's library list
  LayoutView,         // view id and flags, then the layout file's content or the rest
};

struct RldShape {
  RldContent content = RldContent::NoRecord;
  uint8_t integers = 0;
  uint8_t strings = 0;
  RldVariant variant = RldVariant::Fixed;
  uint8_t fixedVariant = 0;
  char separator = ',';
};

struct RldEncodingRule {
  RldCondition when = RldCondition::Always;
  uint32_t value = 0;
  RldShape shape;
};

// One row of the table as written: the codes it applies to ("0-4, 9, 14-16") and the rule.
// Rows of one code are tried in table order.
struct RldEncodingRow {
  std::string_view codes;
  RldEncodingRule rule;
};
// The table (rld_encoding_table.cpp).
std::span<const RldEncodingRow> rldEncodingTable();

// The rows of code, in the order they are tried; empty outside 0-266.
std::span<const RldEncodingRule> rldEncodingRules(int32_t code);

// The shape item is written with: the first row of its code whose condition holds. Codes
// outside 0-266 (an unknown command) give NoRecord. The no-output bit is not looked at here.
RldShape rldShapeOf(const UxKorvanEditData& item);
// The variant number a shape gives item.
uint8_t rldVariantOf(const RldShape& shape, const UxKorvanEditData& item);

// The number of comma-separated fields of text (commas + 1), counted up to limit.
int rldCommaFields(std::string_view text, int limit);

}  // namespace yumetsu
