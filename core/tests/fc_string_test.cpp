/*
 * Exercises FCString: shared bytes with copy on write, capacity by blocks, appends and number
 * formatting, printf-style formatting, walks over CP932 text, a byte cursor with seek, token and
 * line splitting, substrings and comparison. Many cases use CP932 characters whose trail byte
 * equals an ASCII sign, to show that searches, replacements and tokenizers step over whole
 * double-byte characters and never take half of one for a separator. Failures show either as
 * exceptions carrying the operation's context text or, for substring, as an information box sent
 * to the default prompter.
 */
#include "core/fc_string.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/diagnostic.h"
#include "core/prompter.h"
#include "core/testing/scripted_prompter.h"

namespace yumetsu {

namespace {

// CP932 characters whose trail byte equals an ASCII sign the walks look for.
const std::string kHyo = "\x95\x5C";    // 表: trail byte is "\"
const std::string kWave = "\x81\x60";   // ～: trail byte is "`"
const std::string kChoon = "\x81\x5B";  // ー: trail byte is "["
// Used where a backward step cannot tell from a byte's value alone whether it is a lead or a trail
// byte.
const std::string kA = "\x88\x9F";      // 亜: both bytes are in the lead-byte range
const std::string kDi = "\x83\x61";     // ヂ: trail byte is "a"
const std::string kSpace = "\x81\x40";  // 　 (ideographic space)

// Keeps every byte of the given std::string, zeros included.
FCString text(const std::string& bytes) { return FCString(std::string_view(bytes)); }

// All tokens of s as nextToken gives them, with the final result code.
std::vector<std::string> tokens(FCString s, std::string_view separators, bool keepEmpty,
                                int* last = nullptr) {
  // s is taken by value, so its cursor moves in a private copy; the loop ends at kNoToken, and
  // last receives the code of the final token produced, kToken or kTokenAtEnd.
  std::vector<std::string> out;
  FCString token;
  int result;
  while ((result = s.nextToken(token, separators, keepEmpty)) != FCString::kNoToken) {
    out.push_back(token.str());
    if (last) *last = result;
  }
  return out;
}

using Strings = std::vector<std::string>;

// --- sharing ---------------------------------------------------------------------------------

TEST(FCStringSharing, ChangesToACopyNeverReachTheOriginal) {
  // Each change is applied first to a plain copy and then to the original after copy() took a
  // second copy, so every writer, mutableData included, must unshare the bytes before writing.
  const std::vector<std::pair<const char*, std::function<void(FCString&)>>> changes = {
      {"append", [](FCString& s) { s.append("!"); }},
      {"append char", [](FCString& s) { s.append('!'); }},
      {"prepend", [](FCString& s) { s.prepend("!"); }},
      {"appendNumber", [](FCString& s) { s.appendNumber(7); }},
      {"replaceAll", [](FCString& s) { s.replaceAll("a", "b"); }},
      {"toUpperAscii", [](FCString& s) { s.toUpperAscii(); }},
      {"clear", [](FCString& s) { s.clear(); }},
      {"mutableData", [](FCString& s) { s.mutableData()[0] = 'X'; }},
  };
  for (const auto& [name, change] : changes) {
    FCString original("abc");
    FCString copy = original;
    // Equal c_str pointers show that a plain copy shares the buffer until one side changes.
    EXPECT_EQ(copy.c_str(), original.c_str()) << name << ": a copy shares the bytes";
    change(copy);
    EXPECT_EQ(original, "abc") << name;
    EXPECT_NE(copy.c_str(), original.c_str()) << name;
    FCString copy2;
    copy2.copy(original);
    change(original);
    EXPECT_EQ(copy2, "abc") << name << ": changing the original leaves the copy";
  }
}

TEST(FCStringSharing, CopiesSurviveTheOriginalAndSelfAssignment) {
  FCString* original = new FCString("kept");
  FCString copy(*original);
  delete original;
  EXPECT_EQ(copy, "kept");
  FCString& alias = copy;
  // Assigning or copying a string to itself must keep its text rather than give up the shared
  // bytes before taking them again.
  copy = alias;
  copy.copy(alias);
  EXPECT_EQ(copy, "kept");
  FCString moved(std::move(copy));
  EXPECT_EQ(moved, "kept");
  EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): moved-from is empty
}

// Two threads copy and drop copies of one string 200000 times each, all changing the same shared
// count at once; the string must still hold its text afterwards.
TEST(FCStringSharing, CopiesOnManyThreadsKeepTheCountRight) {
  const FCString shared("shared between threads");
  auto work = [&shared] {
    for (int i = 0; i < 100000; ++i) {
      FCString copy(shared);
      FCString again = copy;
      // "shared between threads" is 22 bytes long.
      ASSERT_EQ(again.length(), 22);
    }
  };
  std::thread a(work), b(work);
  a.join();
  b.join();
  EXPECT_EQ(shared, "shared between threads");
}

// --- capacity and appends --------------------------------------------------------------------

TEST(FCStringCapacity, RepsFromTextsFollowTheBlockRule) {
  struct Case {
    int blockSize;
    int length;
    int capacity;
  };
  // The capacity is the smallest multiple of the block size above length + 1: block 16 with length
  // 14 needs 15 and gets 16, length 15 needs 16 and gets 32, and block 100 with length 250 needs
  // 251 and gets 300.
  const Case cases[] = {
      {16, 0, 16},   {16, 14, 16},    {16, 15, 32},
      {16, 16, 32},  {4, 15, 32},  // block sizes below 16 count as 16
      {256, 0, 256}, {256, 255, 512}, {100, 250, 300},
  };
  for (const Case& c : cases) {
    FCString s;
    s.assign(c.blockSize, std::string(static_cast<size_t>(c.length), 'x').c_str());
    EXPECT_EQ(s.capacity(), c.capacity) << "block " << c.blockSize << " length " << c.length;
    EXPECT_EQ(s.length(), c.length);
  }
}

TEST(FCStringCapacity, ClearKeepsTheBlockSize) {
  FCString s;
  s.assign(64, "abc");
  FCString shared = s;
  shared.clear();  // shared: a new rep, with the same block size
  EXPECT_EQ(shared.capacity(), 64);
  EXPECT_TRUE(shared.empty());
  EXPECT_EQ(s, "abc");
}

// Twenty growths can reach 200000 bytes only if each growth multiplies the capacity, as doubling
// from 16 does in about 14 steps; the zero must stand right after the last byte.
TEST(FCStringCapacity, ByteWiseAppendsGrowGeometrically) {
  FCString s;
  int growths = 0;
  int capacity = s.capacity();
  for (int i = 0; i < 200000; ++i) {
    s.append(static_cast<char>('a' + i % 26));
    if (s.capacity() != capacity) ++growths;
    capacity = s.capacity();
  }
  ASSERT_EQ(s.length(), 200000);
  EXPECT_EQ(s.view().substr(0, 3), "abc");
  EXPECT_EQ(s.c_str()[200000], '\0');
  EXPECT_LE(growths, 20) << "linear growth makes byte-wise appends quadratic";
}

TEST(FCStringAppend, AppendsPrependsAndAppendsFromItself) {
  FCString s("middle");
  // Each call returns the string so calls chain; append with a count takes only the first two
  // bytes of xyz, and a null pointer appends nothing.
  s.prepend("<").append(">").append("xyz", 2).append(static_cast<const char*>(nullptr));
  EXPECT_EQ(s, "<middle>xy");
  s.append("ab\0cd", 5);  // the first count bytes, never past the text's zero
  EXPECT_EQ(s, "<middle>xyab");
  FCString self("0123456789");
  // Each pass appends a view into the very buffer that append must grow, so the source has to be
  // read before the old buffer goes; six doublings give 10 × 64 = 640 bytes.
  for (int i = 0; i < 6; ++i) self.append(self.view());  // the source moves as the buffer grows
  ASSERT_EQ(self.length(), 640);
  for (int i = 0; i < 640; i += 10)
    ASSERT_EQ(self.view().substr(static_cast<size_t>(i), 10), "0123456789");
  FCString tail("abcdef");
  // The source is the second half of the string itself, so the bytes copied are def.
  tail.append(tail.view().substr(3));
  EXPECT_EQ(tail, "abcdefdef");
}

TEST(FCStringAppend, NumbersFollowTheWidthRule) {
  struct Case {
    int64_t value;  // appended unsigned when unsignedForm
    bool unsignedForm;
    int radix, width;
    char fill;
    const char* expected;
  };
  // A width below the digit count keeps only the lowest digits, so 123456 at width 3 gives 456 and
  // 0x12345678 in hex at width 4 gives 5678; width 0 adds no fill, and -1 taken as uint32 is
  // ffffffff in hex.
  const Case cases[] = {
      {255, false, 16, 8, '0', "000000ff"},
      {123456, false, 10, 3, '0', "456"},
      {-1, true, 16, 0, '0', "ffffffff"},
      {-1, true, 10, 0, '0', "4294967295"},
      {0, false, 10, 0, '0', "0"},
      {42, false, 10, 2, '0', "42"},  // width equal to the digit count
      {7, false, 10, 3, ' ', "  7"},
      {-42, false, 10, 0, '0', "-42"},
      {INT32_MIN, false, 10, 0, '0', "-2147483648"},
      {0xABCDEF, false, 16, 0, '0', "abcdef"},
      {0x12345678, false, 16, 4, '0', "5678"},
  };
  for (const Case& c : cases) {
    FCString s("[");
    if (c.unsignedForm)
      s.appendUnsigned(static_cast<uint32_t>(c.value), c.radix, c.width, c.fill);
    else
      s.appendNumber(static_cast<int32_t>(c.value), c.radix, c.width, c.fill);
    EXPECT_EQ(s.str(), std::string("[") + c.expected) << c.value << " radix " << c.radix;
  }
}

TEST(FCStringAppend, OversizedInputThrowsWithTheOperationsContext) {
  // A view longer than any string can hold is refused before a byte of it is read.
  const std::string_view huge("x", static_cast<size_t>(INT32_MAX) + 10);
  FCString s("a");
  try {
    s.append(huge);
    FAIL() << "append accepted 2 GiB";
  } catch (const NotEnoughMemoryException& e) {
    EXPECT_EQ(e.context(), "FCString - append");
  }
  try {
    s.prepend(huge);
    FAIL() << "prepend accepted 2 GiB";
  } catch (const NotEnoughMemoryException& e) {
    EXPECT_EQ(e.context(), "FCString - prepend");
  }
  // Both refused calls leave the text as it was.
  EXPECT_EQ(s, "a");
}

// --- formatting ------------------------------------------------------------------------------

TEST(FCStringFormat, FormatsLikePrintf) {
  // %05.1f turns 3.14159 into 3.1 padded with zeros to five characters, and %u prints 4000000000
  // as unsigned.
  EXPECT_EQ(FCString::formatted("%d|%5s|%-4d|%05.1f|%x|%X|%o|%c|%%|%u", -12, "ab", 7, 3.14159, 255,
                                255, 8, 'z', 4000000000u),
            "-12|   ab|7   |003.1|ff|FF|10|z|%|4000000000");
  // %hd keeps 16 bits of 70000, giving 70000 − 65536 = 4464, and %.*s takes its precision 2 from
  // the argument list.
  EXPECT_EQ(FCString::formatted("%*d|%-*d|%.*s|%hd|%ld|%lld", 4, 1, 3, 2, 2, "abcdef", 70000, -5L,
                                123456789012LL),
            "   1|2  |ab|4464|-5|123456789012");
  EXPECT_EQ(FCString::formatted("%*d|", -3, 9), "9  |");  // a negative "*" width left-justifies
  EXPECT_EQ(FCString::formatted("%e %g %G", 12345.678, 0.0001, 1e-10), "1.234568e+04 0.0001 1E-10");
  // %S and %C take wide arguments just as %ls does, and each comes out as the string's narrow
  // bytes.
  EXPECT_EQ(FCString::formatted("%S|%C|%ls", L"wide", static_cast<wint_t>(L'w'), L"x"), "wide|w|x");
  EXPECT_EQ(FCString::formatted("%s", static_cast<const char*>(nullptr)), "(null)");

  // The size prefixes F and N change nothing; "%F" alone is a double. Not literals, so the
  // compiler's printf check does not object to the framework's prefixes.
  const char* prefixes = "%Fs|%Nd|%F|%q";
  // %q is no conversion, so it is copied as written and uses up no argument.
  EXPECT_EQ(FCString::formatted(prefixes, "far", 12, 1.5), "far|12|1.500000|%q");

  const std::string big(5000, 'q');
  // Output of 5002 bytes must come back whole, not cut to some fixed buffer.
  EXPECT_EQ(FCString::formatted("<%s>", big.c_str()).str(), "<" + big + ">");
  FCString s("old");
  s.createFormatted("%s-%03d", kHyo.c_str(), 5);
  EXPECT_EQ(s.str(), kHyo + "-005");
}

TEST(FCStringFormat, PercentNStoresNothingAndKeepsTheArgumentsInStep) {
  int count = -7;
  short shortCount = -7;
  long longCount = -7;
  // %n, %hn and %ln each use up their pointer argument without writing through it, so %d still
  // gets 42 and %s gets end while the counters keep -7.
  const char* format = "ab%ncd%hn|%d|%ln%s";  // a variable, as a caller passing %n would
  EXPECT_EQ(FCString::formatted(format, &count, &shortCount, 42, &longCount, "end"), "abcd|42|end");
  EXPECT_EQ(count, -7);
  EXPECT_EQ(shortCount, -7);
  EXPECT_EQ(longCount, -7);
  FCString s;
  s.createFormatted(format, &count, &shortCount, 1, &longCount, "x");
  EXPECT_EQ(s, "abcd|1|x");
  EXPECT_EQ(count, -7);
}

// Each width alone nearly fills INT32_MAX and their sum passes it, so the length check throws;
// formatted reports it under the create(LPCTSTR,...) context.
TEST(FCStringFormat, OutputTooLongForAStringThrows) {
  const char* format = "%2147483000d%2147483000d";  // measured, never allocated
  try {
    FCString::formatted(format, 1, 2);
    FAIL() << "4 GiB of output accepted";
  } catch (const NotEnoughMemoryException& e) {
    EXPECT_EQ(e.context(), "FCString - create(LPCTSTR,...)");
  }
}

// --- double-byte walks ----------------------------------------------------------------------

TEST(FCStringDoubleByte, TrailBytesAreNeverTakenForSigns) {
  // 表\ ～` ー[ : each sign once inside a character, once on its own.
  const FCString s = text(kHyo + "\\" + kWave + "`" + kChoon + "[");
  // Bytes: 表 at 0–1, backslash at 2, ～ at 3–4, backtick at 5, ー at 6–7, bracket at 8; every search
  // must pass over the trail bytes at 1, 4 and 7 and stop on the lone signs.
  FCString walker = s;
  EXPECT_TRUE(walker.findChar('\\'));
  EXPECT_EQ(walker.cursor(), 2);
  walker.seek(0);
  EXPECT_TRUE(walker.findChar('`'));
  EXPECT_EQ(walker.cursor(), 5);
  walker.seek(0);
  EXPECT_TRUE(walker.findAnyOf("[x"));
  EXPECT_EQ(walker.cursor(), 8);
  walker.seek(0);
  // A value above 0xFF is looked for as one two-byte character and found at its lead byte, 6.
  EXPECT_TRUE(walker.findChar(0x815B));  // ー as one character
  EXPECT_EQ(walker.cursor(), 6);
  // A failed search leaves the cursor at the end.
  EXPECT_FALSE(walker.findChar('@'));
  EXPECT_TRUE(walker.atEnd());

  // Each separator splits the text only where it stands alone, never at the matching trail byte
  // inside a character.
  EXPECT_EQ(tokens(s, "\\", false), (Strings{kHyo, kWave + "`" + kChoon + "["}));
  EXPECT_EQ(tokens(s, "`", false), (Strings{kHyo + "\\" + kWave, kChoon + "["}));
  EXPECT_EQ(tokens(s, "[", false), (Strings{kHyo + "\\" + kWave + "`" + kChoon}));

  FCString replaced = s;
  replaced.replaceAll("\\", "/");
  replaced.replaceAll("`", "'");
  replaced.replaceAll("[", "(");
  EXPECT_EQ(replaced.str(), kHyo + "/" + kWave + "'" + kChoon + "(");
}

TEST(FCStringDoubleByte, ReplaceAllMatchesOnlyWholeCharacters) {
  FCString s = text("a" + kHyo + kHyo + "b");
  s.replaceAll(kHyo, "<>");
  EXPECT_EQ(s, "a<><>b");
  // "\x5C\x95" appears across the two characters, but starts on a trail byte.
  FCString across = text(kHyo + kHyo);
  across.replaceAll("\x5C\x95", "!");
  EXPECT_EQ(across.str(), kHyo + kHyo);
  FCString grow("a.b.c");
  // Inserted text is not searched again, so replacing a dot with three dots ends after two
  // replacements.
  grow.replaceAll(".", "...");
  EXPECT_EQ(grow, "a...b...c");
  // An empty pattern changes nothing.
  grow.replaceAll("", "x");
  EXPECT_EQ(grow, "a...b...c");
}

TEST(FCStringDoubleByte, CountsAndCaseMappingStepOverCharacters) {
  EXPECT_EQ(text("a" + kHyo + "b").charCount(), 3);
  EXPECT_EQ(text("a\x95").charCount(), 2);  // a lead byte at the very end is one character
  EXPECT_EQ(FCString().charCount(), 0);
  FCString mixed = text("ab" + kDi + "Cd");
  mixed.toUpperAscii();
  EXPECT_EQ(mixed.str(), "AB" + kDi + "CD");  // ヂ's trail byte "a" is not a letter
  mixed.toLowerAscii();
  EXPECT_EQ(mixed.str(), "ab" + kDi + "cd");
}

// currentChar gives a double-byte character as lead × 256 + trail, so 表 is 0x955C; a lead byte at
// the very end stands alone, and at the end itself the value is 0 while nextChar returns false.
TEST(FCStringDoubleByte, CurrentCharGivesSixteenBitCodes) {
  FCString s = text("a" + kHyo + "\x95");
  EXPECT_EQ(s.currentChar(), 'a');
  ASSERT_TRUE(s.nextChar());
  EXPECT_EQ(s.currentChar(), 0x955C);
  ASSERT_TRUE(s.nextChar());
  EXPECT_EQ(s.cursor(), 3);
  EXPECT_EQ(s.currentChar(), 0x95);  // the lone lead byte at the end
  ASSERT_TRUE(s.nextChar());
  EXPECT_EQ(s.currentChar(), 0);
  EXPECT_FALSE(s.nextChar());
  EXPECT_EQ(s.cursor(), 4);
}

TEST(FCStringDoubleByte, PrevCharRetracesTheForwardWalk) {
  // Runs of bytes in the lead-byte range (亜 is two of them) make the backward step hard.
  const FCString s = text("x" + kA + kA + "y" + kHyo + kA + "\\" + kChoon + "a" + kA + "\x95");
  // The forward walk records every cursor stop; walking back from the end must stop at the same
  // places in reverse, even across runs of bytes that could each be lead bytes.
  FCString walker = s;
  std::vector<int> forward{0};
  while (walker.nextChar()) forward.push_back(walker.cursor());
  std::vector<int> backward{walker.cursor()};
  while (walker.prevChar()) backward.push_back(walker.cursor());
  std::reverse(backward.begin(), backward.end());
  EXPECT_EQ(backward, forward);
  EXPECT_FALSE(walker.prevChar());
  EXPECT_EQ(walker.cursor(), 0);
}

// Both forms check whole characters, so a trail byte backslash, bracket or bar inside a CP932
// character is accepted and the empty name is valid; the strict form also refuses plus, comma,
// semicolon, equals and square brackets.
TEST(FCStringDoubleByte, ValidFileNames) {
  struct Case {
    std::string name;
    bool valid, strictlyValid;
  };
  const Case cases[] = {
      {"scene01.txt", true, true},
      {kHyo + kChoon + ".txt", true, true},         // trail bytes "\" and "["
      {"a" + std::string("\x81\x7C"), true, true},  // a trail byte "|" (－)
      {"", true, true},
      {"a\\b", false, false},
      {"a/b", false, false},
      {"c:", false, false},
      {"*", false, false},
      {"?", false, false},
      {"\"", false, false},
      {"<", false, false},
      {">", false, false},
      {"|", false, false},
      {"a+b", true, false},
      {"a,b", true, false},
      {"a;b", true, false},
      {"a=b", true, false},
      {"[a]", true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text(c.name).isValidFileName(false), c.valid) << c.name;
    EXPECT_EQ(text(c.name).isValidFileName(true), c.strictlyValid) << c.name;
  }
}

// --- cursor ----------------------------------------------------------------------------------

TEST(FCStringCursor, SeekWithinTheTextOrThrow) {
  // kFromCursor adds to the current place and kFromEnd to the length: from 2, +1 gives 3, −5 from
  // the end of 5 gives 0, and the end itself, 5, is a valid place.
  FCString s("abcde");
  s.seek(2);
  s.seek(1, FCString::kFromCursor);
  EXPECT_EQ(s.cursor(), 3);
  s.seek(-5, FCString::kFromEnd);
  EXPECT_EQ(s.cursor(), 0);
  s.seek(5);
  EXPECT_TRUE(s.atEnd());
  // Each of these lands before 0 or after 5.
  const std::pair<int, int> outside[] = {{6, FCString::kFromStart},
                                         {-1, FCString::kFromStart},
                                         {1, FCString::kFromEnd},
                                         {-6, FCString::kFromEnd}};
  for (auto [offset, origin] : outside) {
    s.seek(2);
    try {
      s.seek(offset, origin);
      FAIL() << offset << " from " << origin;
    } catch (const OutOfBoundException& e) {
      EXPECT_EQ(e.context(), "FCString - seek");
    }
    EXPECT_EQ(s.cursor(), 2) << "a failed seek leaves the cursor";
  }
  FCString empty;
  // In an empty string only place 0 exists, as both start and end.
  EXPECT_NO_THROW(empty.seek(0, FCString::kFromEnd));
  EXPECT_THROW(empty.seek(1), OutOfBoundException);
}

TEST(FCStringCursor, MoveSkipAndFind) {
  // moveChars counts characters, not bytes, over 表 at 0–1, a at 2, 表 at 3–4, b at 5: two from the
  // start is 3, one back from the end is 5, two back from 5 is 2, and a count past the end stops
  // at 6.
  FCString s = text(kHyo + "a" + kHyo + "b");
  s.moveChars(2, FCString::kFromStart);
  EXPECT_EQ(s.cursor(), 3);
  s.moveChars(1, FCString::kFromEnd);
  EXPECT_EQ(s.cursor(), 5);
  s.moveChars(-2, FCString::kFromCursor);
  EXPECT_EQ(s.cursor(), 2);
  s.moveChars(99, FCString::kFromCursor);
  EXPECT_EQ(s.cursor(), 6);

  // Bytes: two spaces at 0–1, the ideographic space at 2–3, a space at 4, x at 5 and the
  // ideographic space at 6–7, so skipping stops on x at 5.
  FCString blanks = text("  " + kSpace + " x" + kSpace);
  blanks.skipChars(" " + kSpace);
  EXPECT_EQ(blanks.cursor(), 5);
  blanks.skipChars("\x81");  // a lone lead byte in a set is not 　
  EXPECT_EQ(blanks.cursor(), 5);
  // The set holds one two-byte character, found whole at 6; a failed search leaves the cursor at
  // the length, 8.
  EXPECT_TRUE(blanks.findAnyOf(kSpace));
  EXPECT_EQ(blanks.cursor(), 6);
  EXPECT_FALSE(blanks.findAnyOf("z"));
  EXPECT_EQ(blanks.cursor(), blanks.length());
}

TEST(FCStringTokens, KeepEmptyDecidesAboutEmptyTokens) {
  int last = 0;
  EXPECT_EQ(tokens("a,,b", ",", false), (Strings{"a", "b"}));
  EXPECT_EQ(tokens("a,,b", ",", true), (Strings{"a", "", "b"}));
  // Without keepEmpty leading and trailing separators give no token; with it a text ending on a
  // separator ends with kTokenAtEnd instead of one more empty token.
  EXPECT_EQ(tokens(",,a,", ",", false, &last), (Strings{"a"}));
  EXPECT_EQ(last, FCString::kToken);
  EXPECT_EQ(tokens(",a,", ",", true, &last), (Strings{"", "a"}));
  EXPECT_EQ(last, FCString::kTokenAtEnd);  // the text ended on a separator
  EXPECT_EQ(tokens("a;b,c", ",;", false), (Strings{"a", "b", "c"}));
  EXPECT_EQ(tokens(",,,", ",", false), Strings{});
  // An empty text yields no token even with keepEmpty.
  EXPECT_EQ(tokens("", ",", true), Strings{});
  EXPECT_EQ(tokens("abc", ",", true), (Strings{"abc"}));
  // A two-byte separator splits only where the whole character appears.
  EXPECT_EQ(tokens(text(kHyo + kSpace + "b"), kSpace, true), (Strings{kHyo, "b"}));
}

TEST(FCStringTokens, ReportsTheSeparatorAndMovesPastIt) {
  // found receives the separator that ended the token, or 0 when the text ran out; the cursor
  // stands just past the separator, so after k= it is 2, and kNoToken also empties token.
  FCString s = text("k=v;" + kHyo);
  FCString token;
  uint16_t found = 1;
  EXPECT_EQ(s.nextToken(token, "=;", false, &found), FCString::kToken);
  EXPECT_EQ(token, "k");
  EXPECT_EQ(found, '=');
  EXPECT_EQ(s.cursor(), 2);
  EXPECT_EQ(s.nextToken(token, "=;", false, &found), FCString::kToken);
  EXPECT_EQ(found, ';');
  EXPECT_EQ(s.nextToken(token, "=;", false, &found), FCString::kToken);
  EXPECT_EQ(token.str(), kHyo);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(s.nextToken(token, "=;", false, &found), FCString::kNoToken);
  EXPECT_TRUE(token.empty());
}

TEST(FCStringTokens, SplitFillsTheSlots) {
  struct Case {
    const char* text;
    int count;
    bool lastTakesRest, keepEmpty;
    const char* skip;
    Strings expected;
  };
  const Case cases[] = {
      {"a,b,c,d", 3, true, false, "", {"a", "b", "c,d"}},
      {"a,b,c,d", 3, false, false, "", {"a", "b", "c"}},
      {"a,b", 4, false, false, "", {"a", "b"}},
      {"a,b,", 4, false, true, "", {"a", "b", ""}},  // ends on a separator: one cleared slot
      {"a,,b", 3, false, true, "", {"a", "", "b"}},
      {"a, b,  c", 3, false, false, " ", {"a", "b", "c"}},
      {" a, b c", 2, true, false, " ", {"a", "b c"}},
      {"a,", 2, true, false, "", {"a"}},
      {"", 3, false, true, "", {}},
  };
  for (const Case& c : cases) {
    FCString slots[4] = {"stale", "stale", "stale", "stale"};
    FCString s(c.text);
    // split returns how many slots it filled; lastTakesRest puts everything from the last slot's
    // start onward in it, separators included, and skip lists characters dropped before each
    // token.
    const int filled = s.split(slots, c.count, ",", c.lastTakesRest, c.keepEmpty, c.skip);
    Strings got;
    for (int i = 0; i < filled; ++i) got.push_back(slots[i].str());
    EXPECT_EQ(got, c.expected) << '"' << c.text << "\" count " << c.count;
  }
}

TEST(FCStringTokens, CountTokensRestoresTheCursor) {
  FCString s("x,a,,b,");
  // Counting starts at the cursor, so the x before it is not counted, and the cursor is back at 2
  // afterwards.
  s.seek(2);
  EXPECT_EQ(s.countTokens(",", false), 2);
  EXPECT_EQ(s.countTokens(",", true), 4);  // a, "", b and the empty one after the last ","
  EXPECT_EQ(s.cursor(), 2);
  EXPECT_EQ(FCString("").countTokens(",", true), 0);
}

TEST(FCStringTokens, NextLineSplitsAtCrLf) {
  // Only CR LF ends a line, so a lone LF stays inside the line and the doubled CR LF gives an
  // empty line; true drops leading spaces and tabs, and the third argument also drops the
  // ideographic space.
  FCString s = text("one\r\n  \ttwo\r\n\r\n" + kSpace + "three\nstill\r\n");
  std::vector<std::string> lines;
  FCString line;
  while (s.nextLine(line, true)) lines.push_back(line.str());
  EXPECT_EQ(lines, (Strings{"one", "two", "", kSpace + "three\nstill"}));
  EXPECT_FALSE(s.nextLine(line, true));

  s.seek(0);
  lines.clear();
  while (s.nextLine(line, true, true)) lines.push_back(line.str());
  EXPECT_EQ(lines[3], "three\nstill");
  s.seek(0);
  ASSERT_TRUE(s.nextLine(line, false));
  ASSERT_TRUE(s.nextLine(line, false));
  EXPECT_EQ(line, "  \ttwo");
}

TEST(FCStringSubstring, BytesBetweenTwoPlacesInEitherOrder) {
  const FCString s("abcdef");
  FCString out;
  // The end is exclusive and the two places may come in either order, so 1 and 4 both ways give
  // bcd.
  s.substring(out, 1, 4);
  EXPECT_EQ(out, "bcd");
  s.substring(out, 4, 1);
  EXPECT_EQ(out, "bcd");
  s.substring(out, 6, 6);
  EXPECT_EQ(out, "");
}

TEST(FCStringSubstring, PlacesOutsideShowTheBoxAndProduceNothing) {
  // ScopedDefaultPrompter routes the boxes to prompter for this test; each out-of-range call shows
  // one box listing its arguments and the length and leaves out empty.
  ScriptedPrompter prompter;
  prompter.acceptInformation(true);
  ScopedDefaultPrompter scope(prompter);
  const FCString s("abcde");
  FCString out("previous");
  s.substring(out, -1, 3);
  EXPECT_TRUE(out.empty());
  s.substring(out, 2, 6);
  ASSERT_EQ(prompter.asked().size(), 2u);
  EXPECT_EQ(prompter.asked()[0].title, "FCString class");
  EXPECT_EQ(prompter.asked()[0].text, "  start:-1\n    end:3\nstrings:0\n length:5");
  EXPECT_EQ(prompter.asked()[1].text, "  start:2\n    end:6\nstrings:0\n length:5");
}

TEST(FCStringSubstring, ByteRangesCanKeepWholeCharacters) {
  const FCString s = text("a" + kHyo + "b" + kHyo);  // a 表 b 表: bytes 0, 1-2, 3, 4-5
  struct Case {
    int start, count, flags;
    std::string expected;
  };
  const Case cases[] = {
      {0, 2, 0, "a\x95"},                       // cuts 表
      {0, 2, FCString::kWholeCharacters, "a"},  // the end moves back before 表
      {2, 3, 0,
       "\x5C"
       "b\x95"},                                // starts on a trail byte
      {2, 3, FCString::kWholeCharacters, "b"},  // the start moves past it
      {1, 3, FCString::kWholeCharacters, kHyo + "b"},
      {4, 99, 0, kHyo},  // clamped to the text
      {-1, 2, 0, "a"},   // the range is cut to the text
      {2, 1, FCString::kWholeCharacters, ""},
  };
  // Without flags the range is plain bytes cut to the text; kWholeCharacters moves a start inside
  // a character forward past it and an end inside one back before it, so 2 + 1, a lone trail byte,
  // leaves nothing.
  for (const Case& c : cases) {
    FCString out("x");
    s.substringChars(out, c.start, c.count, c.flags);
    EXPECT_EQ(out.str(), c.expected) << c.start << "+" << c.count << " flags " << c.flags;
  }
}

TEST(FCStringInspection, EqualityAndEmptyStrings) {
  FCString a("same"), b("same"), c("other");
  EXPECT_TRUE(a.equal(b));
  EXPECT_FALSE(a.equal(c));
  EXPECT_TRUE(a == "same");
  EXPECT_TRUE(FCString().equal(FCString("")));
  // A default string gives an empty c_str rather than a null pointer, and every walk on it fails
  // without throwing; assign with a null text also gives the empty string.
  FCString none;
  EXPECT_STREQ(none.c_str(), "");
  EXPECT_EQ(none.length(), 0);
  EXPECT_FALSE(none.nextChar());
  EXPECT_FALSE(none.prevChar());
  EXPECT_EQ(none.currentChar(), 0);
  FCString assigned;
  assigned.assign(32, nullptr);
  EXPECT_TRUE(assigned.empty());
  EXPECT_LT(FCString("a"), FCString("b"));
  EXPECT_LT(FCString("z"), text(kHyo));  // bytes compare unsigned
}

}  // namespace

}  // namespace yumetsu
