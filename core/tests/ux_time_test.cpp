// UxTime: calendar fields and file times, reading and formatting; UxOsVersion.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "core/testing/fake_clock.h"
#include "core/testing/scoped_env.h"
#include "core/ux_os_version.h"
#include "core/ux_time.h"

namespace yumetsu {

namespace {

// Builds a UxTime from calendar fields; a refused set is recorded as a test failure.
UxTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
          int millisecond = 0) {
  UxTime time;
  EXPECT_TRUE(time.set(year, month, day, hour, minute, second, millisecond));
  return time;
}

TEST(UxTimeFormat, PlaceholdersWidthsAndFill) {
  const UxTime december = at(2024, 12, 1, 9, 5, 3, 7);
  // These placeholders leave the year and millisecond unset, so "%Y" below stays as written.
  const TimePlaceholders editor{
      .month = "%M", .day = "%D", .hour = "%h", .minute = "%m", .second = "%s"};
  const TimePlaceholders all{.year = "YYYY",
                             .month = "MM",
                             .day = "DD",
                             .hour = "hh",
                             .minute = "mi",
                             .second = "ss",
                             .millisecond = "fff"};
  struct Case {
    const char* text;
    const TimePlaceholders* placeholders;
    char fill;
    const char* expected;
  };
  // Fill '0' pads fields: two digits for most and three for milliseconds ("007"). Fill 0 pads
  // nothing ("9:5:3 12/1"), and ' ' pads with spaces ("12- 1", ".  7").
  const Case cases[] = {
      {"%h:%m:%s %M/%D", &editor, '0', "09:05:03 12/01"},
      {"%h:%m:%s %M/%D", &editor, 0, "9:5:3 12/1"},
      {"%h%h-%Y", &editor, '0', "0909-%Y"},  // every occurrence; absent ones stay
      {"YYYY-MM-DD hh:mi:ss.fff", &all, '0', "2024-12-01 09:05:03.007"},
      {"YYYY-MM-DD hh:mi:ss.fff", &all, ' ', "2024-12- 1  9: 5: 3.  7"},
      {"YYYY.fff", &all, 0, "2024.7"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(december.format(c.text, *c.placeholders, c.fill).str(), c.expected) << c.text;
}

TEST(UxTimeParse, FieldsSeparatedBySlashSpaceAndColon) {
  struct Case {
    const char* text;
    bool ok;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  };
  const Case cases[] = {
      {"2024/12/1 9:05:03", true, 2024, 12, 1, 9, 5, 3},
      {"  2024 / 12 / 01   23:59:59", true, 2024, 12, 1, 23, 59, 59},
      {"2024/2/29", true, 2024, 2, 29, 0, 0, 0},
      {"2023/2/29 0:0:0", false},
      {"2024/12/1 24:00:00", false},
      {"1600/12/31 0:0:0", false},
      {"not a time", false},
      {"", false},
  };
  for (const Case& c : cases) {
    // Starts from a known time so a refused text can be shown to change nothing.
    UxTime time = at(2000, 1, 2, 3, 4, 5);
    EXPECT_EQ(time.set(FCString(c.text)), c.ok) << c.text;
    const UxTime expected = c.ok ? at(c.year, c.month, c.day, c.hour, c.minute, c.second)
                                 : at(2000, 1, 2, 3, 4, 5);  // a refused text changes nothing
    EXPECT_EQ(time.fileTime(), expected.fileTime()) << c.text;
  }
}

TEST(UxTimeFileTime, EpochsRoundTripsAndArithmetic) {
  EXPECT_EQ(UxTime().fileTime(), 0);
  // The Unix epoch lies this many file-time ticks after the zero of a default UxTime.
  EXPECT_EQ(at(1970, 1, 1).fileTime(), 116444736000000000);
  // The samples cover the first millisecond after zero, a leap day, a non-leap century year and
  // the last accepted millisecond.
  const UxTime samples[] = {at(1601, 1, 1, 0, 0, 0, 1), at(2000, 2, 29, 12, 34, 56, 789),
                            at(2100, 3, 1), at(30827, 12, 31, 23, 59, 59, 999)};
  for (const UxTime& sample : samples) {
    UxTime back;
    ASSERT_TRUE(back.setFileTime(sample.fileTime()));
    EXPECT_EQ(back, sample);
    EXPECT_EQ(back.day(), sample.day());
  }

  UxTime time = at(2023, 12, 31, 23, 59, 59, 999);
  // One millisecond past the last of 2023 rolls over into the new year.
  ASSERT_TRUE(time.add(kTicksPerMillisecond));
  EXPECT_EQ(time, at(2024, 1, 1));
  ASSERT_TRUE(time.subtract(kTicksPerDay));
  EXPECT_EQ(time, at(2023, 12, 31));
  // 2024 is a leap year, so 28 February to 1 March is two days.
  EXPECT_EQ(at(2024, 3, 1).ticksSince(at(2024, 2, 28)), 2 * kTicksPerDay);
  EXPECT_LT(at(2024, 1, 1).compare(at(2024, 1, 1, 0, 0, 0, 1)), 0);
  EXPECT_GT(at(2025, 1, 1).compare(at(2024, 12, 31)), 0);

  UxTime first;
  EXPECT_FALSE(first.subtract(1));  // before 1601: refused, unchanged
  EXPECT_EQ(first.fileTime(), 0);
  UxTime last = at(30827, 12, 31, 23, 59, 59, 999);
  // Adding past the last accepted millisecond is refused.
  EXPECT_FALSE(last.add(kTicksPerMillisecond));
  // A negative file time, month 13 and 31 April are each refused.
  EXPECT_FALSE(first.setFileTime(-1));
  EXPECT_FALSE(first.set(2024, 13, 1));
  EXPECT_FALSE(first.set(2024, 4, 31));
}

TEST(UxTimeNow, LocalTimeFromTheClock) {
  // POSIX TZ "JST-9" is nine hours ahead of UTC; tzset makes the C library read it.
  ScopedEnv env{{"TZ", "JST-9"}};
  tzset();
  // 2024-12-01 00:05:03.250 UTC is 09:05:03.250 in Japan.
  FakeClock clock(std::chrono::system_clock::time_point(std::chrono::milliseconds(1733011503250)));
  UxTime now = UxTime::now(clock);
  EXPECT_EQ(now, at(2024, 12, 1, 9, 5, 3, 250));
  tzset();
}

TEST(UxOsVersionTest, ChecksTheMinimumOfItsPlatform) {
  struct Case {
    int major, minor;
    bool nt;
    int consumerMinimum, ntMinimum;
    bool expected;
  };
  // check compares major * 256 + minor: 5.1 gives 0x0501, which meets 0x0501 but not 0x0502. The
  // non-NT 4.10 case uses the consumer minimum 0x040A. A minimum of -1 always fails.
  const Case cases[] = {
      {5, 1, true, -1, 0x0501, true},       {5, 1, true, 0, 0x0502, false},
      {6, 0, true, 0x0400, 0x0501, true},   {6, 0, true, 0x0400, -1, false},  // -1: never
      {4, 10, false, 0x040A, 0x0500, true}, {4, 10, false, -1, 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UxOsVersion(c.major, c.minor, c.nt).check(c.consumerMinimum, c.ntMinimum), c.expected)
        << c.major << "." << c.minor;
  // The default constructor reads the real system and keeps the NT flag true; the check passes for
  // any version of at least 2.0.
  UxOsVersion running;
  EXPECT_TRUE(running.isNtPlatform());
  EXPECT_GE(running.major(), 2);
  EXPECT_TRUE(running.check(-1, 0x0200));
}

}  // namespace

}  // namespace yumetsu
