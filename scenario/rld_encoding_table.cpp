// The record encoding of the 267 command codes, as data. Each row names its codes, the
// condition under which it applies and the shape it gives; the rows of one code are tried in
// order and the last row of every code applies unconditionally. "text" is the whole parameter
// text as one string (0 integers, 1 string: cutting into one field leaves the text whole).

#include "scenario/rld_encoding.h"

namespace yumetsu {

namespace {

using C = RldCondition;
using V = RldVariant;

// Shapes.
constexpr RldShape noRecord() { return {RldContent::NoRecord}; }
// A Fields shape with a fixed head variant and a comma separator: fields(3, 0, 0) cuts the
// parameter text into three integers and no strings, with head variant 0.
constexpr RldShape fields(uint8_t integers, uint8_t strings, uint8_t variant) {
  return {RldContent::Fields, integers, strings, V::Fixed, variant, ','};
}
// integers/strings with the layout version as variant.
constexpr RldShape fieldsV(uint8_t integers, uint8_t strings) {
  // Like fields, but the variant is taken from the item's layout version when the record is
  // written; the 0 here is the fixed number, which is then not read.
  return {RldContent::Fields, integers, strings, V::LayoutVersion, 0, ','};
}
// One string holding the whole parameter text; text(1) gives head variant 1, as code 6 uses when
// aux is 1.
constexpr RldShape text(uint8_t variant) { return fields(0, 1, variant); }
// The whole text as one string, with the layout version as variant.
constexpr RldShape textV() { return fieldsV(0, 1); }
// Takes the shape by value and returns the changed copy, so it can wrap another helper inside the
// constexpr table: code 21 cuts its fields at tabs and code 203 at form feeds.
constexpr RldShape withSeparator(RldShape shape, char separator) {
  shape.separator = separator;
  return shape;
}
// Changes only where the variant comes from; the fixed number stays in the shape but is read only
// when the variant is Fixed.
constexpr RldShape withVariant(RldShape shape, RldVariant variant) {
  shape.variant = variant;
  return shape;
}
// For contents other than Fields, with their counts and variant source given explicitly: code 203
// at layout version 1 or more gets LayoutView, two integers and one string cut at form feeds, with
// the layout version as variant.
constexpr RldShape special(RldContent content, uint8_t integers, uint8_t strings,
                           RldVariant variant, uint8_t fixedVariant = 0) {
  return {content, integers, strings, variant, fixedVariant, ','};
}

// An unconditional row; Always ignores value, which is left 0.
constexpr RldEncodingRule always(RldShape shape) { return {C::Always, 0, shape}; }
// value is read as holds needs it: a version or a field count for the version and comma
// conditions, an aux or id compared as int32_t (so code 91's static_cast<uint32_t>(-1) matches id
// -1), a bound for UnsignedParamsAtMost and a nibble for UnsignedParamsTopNibble; ParamsEmpty and
// BlockVariantBits ignore it.
constexpr RldEncodingRule when(RldCondition condition, uint32_t value, RldShape shape) {
  return {condition, value, shape};
}

// Rows of one code are tried top to bottom, so the narrower test comes first. Code 28 at version 3
// fails the first row (at least 4) and takes the second, 13 integers; with the at-least-1 row
// earlier, versions 3 and 4 would both get 12. Code 71 at version 0 with params "268435456" fails
// the at-most bound, has top nibble 1 and gets six integers, while "5" gets one. Code 94 with 20
// fields fails at-least-21 and takes 19 integers and one string.
constexpr RldEncodingRow kTable[] = {
    // --- one shape per code ------------------------------------------------------------------
    {"0-4, 9, 14-16, 24-27, 31, 61, 77, 89, 96, 104, 111, 124, 132, 133, 137, 156, 195, 201, "
     "202, 208, 212-215, 218, 228, 229, 232, 233, 235, 238-266",
     always(noRecord())},
    {"32, 40, 41, 42, 43, 44, 46, 49, 64, 67, 73, 87, 100, 102, 109, 115, 116, 134, 189, 190, "
     "197, 220, 234, 236",
     always(textV())},
    {"11, 12, 48, 62, 63, 66, 68, 69, 70, 84, 85, 90, 105, 107, 135, 141, 143, 151, 152, 155, "
     "157, 160, 161, 163, 164, 167, 168, 169, 170, 171, 172, 173, 174, 175, 176, 191, 192, 196, "
     "198, 199, 200, 204, 205, 206, 209, 210, 216, 217, 219, 221, 222, 223, 224, 225, 226, 227, "
     "230, 231, 237",
     always(text(0))},
    {"29, 79, 83, 140", always(fields(0, 0, 0))},
    {"36, 53, 55, 93, 127, 128, 144, 148, 158, 165, 166, 184, 185, 207", always(fields(1, 0, 0))},
    {"45", always(fields(1, 1, 0))},
    {"18, 51, 88, 101, 126, 130, 131, 138, 145, 149, 153, 159, 162, 177, 178, 183, 194",
     always(fields(2, 0, 0))},
    {"30, 60", always(fieldsV(2, 0))},
    {"99, 117, 120, 122, 125, 150, 182, 187", always(fields(3, 0, 0))},
    {"34, 52, 54, 110, 119, 139", always(fields(4, 0, 0))},
    {"108, 181, 193", always(fields(5, 0, 0))},
    {"97, 98, 142, 147", always(fields(6, 0, 0))},
    {"59", always(fieldsV(6, 0))},
    {"7, 65, 179, 188", always(fields(7, 0, 0))},
    {"39, 80, 81", always(fields(8, 0, 0))},
    {"112", always(fields(8, 1, 0))},
    {"118", always(fields(9, 0, 0))},
    {"82", always(fields(10, 0, 0))},
    {"121", always(fields(13, 0, 0))},
    {"123", always(fields(14, 0, 0))},
    {"136", always(fields(15, 0, 0))},
    {"19", always(special(RldContent::IdInteger, 1, 0, V::Fixed))},
    {"146", always(special(RldContent::LibraryList, 0, 0, V::Fixed))},

    // --- shapes chosen by the item ------------------------------------------------------------
    // CMD_BLOCK: the block flags of the second field may carry the variant.
    {"5", when(C::LayoutVersionAtLeast, 1, textV())},
    {"5", when(C::BlockVariantBits, 0, withVariant(text(0), V::BlockBits))},
    {"5", always(fields(2, 1, 0))},

    {"6, 8", when(C::AuxIs, 1, text(1))},
    {"6, 8", always(fields(3, 1, 0))},
    {"10", when(C::AuxIs, 1, text(1))},
    {"10", always(fields(3, 2, 0))},

    {"13", when(C::ParamsEmpty, 0, special(RldContent::IdInteger, 1, 0, V::Fixed))},
    {"13", always(fields(2, 0, 0))},

    {"17", when(C::AuxIs, 2, textV())},
    {"17", when(C::AuxIs, 1, fields(0, 2, 1))},
    {"17", always(special(RldContent::TextUpToSemicolon, 0, 1, V::Fixed))},

    {"20", when(C::AuxIs, 0, fields(16, 5, 0))},
    {"20", always(fields(1, 1, 1))},

    {"21", when(C::LayoutVersionIs, 0, withSeparator(fields(12, 10, 0), '\t'))},
    {"21", when(C::LayoutVersionIs, 1, withSeparator(fields(14, 10, 1), '\t'))},
    {"21", always(textV())},

    {"22, 23", when(C::LayoutVersionIs, 0, fields(16, 5, 0))},
    {"22, 23", always(textV())},

    {"28", when(C::LayoutVersionAtLeast, 4, fieldsV(14, 2))},
    {"28", when(C::LayoutVersionIs, 3, fieldsV(13, 2))},
    {"28", when(C::LayoutVersionAtLeast, 1, fieldsV(12, 2))},
    {"28", always(fields(7, 2, 0))},

    {"33", when(C::LayoutVersionIs, 0, fields(5, 0, 0))},
    {"33", always(fieldsV(6, 0))},

    {"35", when(C::IdIs, 17, fields(17, 0, 1))},
    {"35", always(fields(1, 0, 0))},

    {"37", when(C::LayoutVersionAtLeast, 1, fieldsV(11, 0))},
    {"37", when(C::AuxIs, 11, fields(11, 0, 0))},
    {"37", when(C::AuxIs, 9, fields(9, 0, 0))},
    {"37", always(fields(7, 0, 0))},

    {"38", when(C::LayoutVersionIs, 0, fields(2, 0, 0))},
    {"38", always(fieldsV(6, 0))},

    {"47, 103", when(C::LayoutVersionIs, 0, fields(1, 0, 0))},
    {"47, 103", always(fieldsV(2, 0))},

    {"50", when(C::LayoutVersionIs, 0, fields(6, 0, 0))},
    {"50", always(fieldsV(7, 0))},

    {"56, 58", when(C::LayoutVersionIs, 2, textV())},
    {"56, 58", when(C::LayoutVersionIs, 1, fields(5, 0, 1))},
    {"56, 58", always(fields(4, 0, 0))},

    {"57", when(C::LayoutVersionIs, 1, fields(3, 0, 1))},
    {"57", always(fields(2, 0, 0))},

    {"71", when(C::LayoutVersionAtLeast, 2, textV())},
    {"71", when(C::UnsignedParamsAtMost, 0x0FFFFFFF, fields(1, 0, 0))},
    {"71", when(C::UnsignedParamsTopNibble, 1, fields(6, 0, 0))},
    {"71", always(noRecord())},

    {"72", when(C::LayoutVersionAtLeast, 2, textV())},
    {"72", when(C::LayoutVersionIs, 0, fields(1, 0, 0))},
    {"72", always(fields(2, 0, 1))},

    {"74", when(C::CommaFieldsAtLeast, 16, fields(16, 0, 0))},
    {"74", always(fields(15, 0, 0))},

    {"75", when(C::LayoutVersionIs, 0, fields(17, 0, 0))},
    {"75", always(fieldsV(18, 0))},

    {"76", when(C::IdIs, 30, text(1))},
    {"76", always(text(0))},

    {"78", when(C::LayoutVersionIs, 0, fields(5, 0, 0))},
    {"78", always(textV())},
    {"95, 114, 211", when(C::LayoutVersionIs, 0, fields(2, 0, 0))},
    {"95, 114, 211", always(textV())},

    {"86", when(C::LayoutVersionIs, 1, text(1))},
    {"86", always(text(0))},

    {"91", when(C::IdIs, static_cast<uint32_t>(-1), text(0))},
    {"91", always(withVariant(text(0), V::IdLowBits))},

    {"92", when(C::AuxIs, 2, fields(10, 0, 2))},
    {"92", when(C::AuxIs, 1, fields(9, 0, 1))},
    {"92", always(fields(7, 0, 0))},

    {"94", when(C::CommaFieldsAtLeast, 21, withVariant(text(0), V::LayoutVersionAtLeastOne))},
    {"94", when(C::CommaFieldsAre, 20, fields(19, 1, 0))},
    {"94", always(fields(18, 1, 0))},

    {"106", when(C::LayoutVersionIs, 0, fields(2, 0, 0))},
    {"106", always(fieldsV(3, 0))},

    {"113", when(C::LayoutVersionIs, 0, fields(8, 1, 0))},
    {"113", always(textV())},

    {"129", when(C::IdIs, 13, text(1))},
    {"129", always(text(0))},

    {"154", when(C::AuxIs, 4, fields(4, 0, 0))},
    {"154", always(fields(2, 0, 0))},

    {"180", when(C::LayoutVersionAtLeast, 2, textV())},
    {"180", when(C::LayoutVersionIs, 0, fields(5, 0, 0))},
    {"180", always(fields(6, 0, 1))},

    {"186", when(C::LayoutVersionIs, 0, fields(5, 0, 0))},
    {"186", always(fieldsV(7, 0))},

    // CMD_PREPAREVIEW: view id and flags, then the layout file or the rest, at form feeds.
    {"203", when(C::LayoutVersionIs, 0, text(0))},
    {"203", always(withSeparator(special(RldContent::LayoutView, 2, 1, V::LayoutVersion), '\f'))},
};

}  // namespace

// Returns a span over the static array, which lives for the whole program, so the span stays
// valid; rulesByCode reads it once to build its per-code lists.
std::span<const RldEncodingRow> rldEncodingTable() { return kTable; }

}  // namespace yumetsu
