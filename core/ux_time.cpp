/*
 * Converts between calendar fields and file-time ticks, 100-ns units counted from 1601-01-01.
 * Every write goes through set or setFileTime, and both refuse input outside the valid range, so
 * fields_ always holds a valid time. fileTime derives ticks from the stored fields on each call,
 * and setFileTime rebuilds fields from ticks. add and subtract do their arithmetic in ticks, check
 * it against maxTicks, and store the result through setFileTime. UxTime adds reading local time
 * from a Clock, parsing "y/m/d h:m:s" text and filling placeholders.
 */
#include "core/ux_time.h"

#include <chrono>
#include <ctime>
#include <string_view>

#include "core/clock.h"

namespace yumetsu {

namespace {

constexpr int kFirstYear = 1601;
constexpr int kLastYear = 30827;
// Days from 1601-01-01 to 1970-01-01.
constexpr int64_t kDaysTo1970 = 134'774;

// Gregorian rule: 1900 is not a leap year, 2000 is.
bool isLeap(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

bool valid(const FileTimeFields& f) {
  // The month bounds are tested before daysInMonth, so kDays is only indexed with a month from 1
  // to 12.
  return f.year >= kFirstYear && f.year <= kLastYear && f.month >= 1 && f.month <= 12 &&
         f.day >= 1 && f.day <= daysInMonth(f.year, f.month) && f.hour >= 0 && f.hour <= 23 &&
         f.minute >= 0 && f.minute <= 59 && f.second >= 0 && f.second <= 59 && f.millisecond >= 0 &&
         f.millisecond <= 999;
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Counts years from March, so that February, and its leap day, falls at the end of the counted
  // year.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // Trace for 1970-01-01: y=1969, era=4, yoe=369, doy=306, doe=135080, and 584388+135080-719468
  // gives 0.
  return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil.
void civilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// Recomputed on each call, from the last valid moment, 30827-12-31 23:59:59.999.
int64_t maxTicks() {
  UxTimeCore last;
  last.set(kLastYear, 12, 31, 23, 59, 59, 999);
  return last.fileTime();
}

// The integer a field text holds, read as the framework reads integers.
int fieldValue(std::string_view text) { return FCString(text).toInteger(); }

}  // namespace

bool UxTimeCore::set(int year, int month, int day, int hour, int minute, int second,
                     int millisecond) {
  return set(FileTimeFields{year, month, day, hour, minute, second, millisecond});
}

bool UxTimeCore::set(const FileTimeFields& fields) {
  if (!valid(fields)) return false;
  fields_ = fields;
  return true;
}

int64_t UxTimeCore::fileTime() const {
  const FileTimeFields& f = fields_;
  // Example: 1601-01-01 gives daysFromCivil -134774, plus kDaysTo1970, which is day 0 and so tick
  // 0.
  int64_t days = daysFromCivil(f.year, f.month, f.day) + kDaysTo1970;
  return days * kTicksPerDay + ((f.hour * 60 + f.minute) * 60 + f.second) * kTicksPerSecond +
         f.millisecond * kTicksPerMillisecond;
}

bool UxTimeCore::setFileTime(int64_t ticks) {
  // Negative ticks are refused, so the divisions and remainders below never see a negative value.
  if (ticks < 0 || ticks > maxTicks()) return false;
  FileTimeFields f;
  civilFromDays(ticks / kTicksPerDay - kDaysTo1970, f.year, f.month, f.day);
  int64_t rest = ticks % kTicksPerDay;
  f.hour = static_cast<int>(rest / (3600 * kTicksPerSecond));
  f.minute = static_cast<int>(rest / (60 * kTicksPerSecond) % 60);
  f.second = static_cast<int>(rest / kTicksPerSecond % 60);
  f.millisecond = static_cast<int>(rest / kTicksPerMillisecond % 1000);
  fields_ = f;
  return true;
}

int UxTimeCore::compare(const UxTimeCore& other) const {
  int64_t a = fileTime(), b = other.fileTime();
  return a < b ? -1 : a > b ? 1 : 0;
}

bool UxTimeCore::add(int64_t ticks) {
  int64_t now = fileTime();
  // Compares ticks with the room left instead of computing now+ticks, so an extreme argument
  // cannot overflow. Example: with now=0 and ticks=-1, -1 < -0 and the call is refused.
  if (ticks > 0 ? ticks > maxTicks() - now : ticks < -now) return false;
  return setFileTime(now + ticks);
}

bool UxTimeCore::subtract(int64_t ticks) {
  // -INT64_MIN is not representable, so this value is refused before negation.
  if (ticks == INT64_MIN) return false;
  return add(-ticks);
}

UxTime UxTime::now(Clock& clock) {
  auto point = clock.now();
  auto sinceEpoch = std::chrono::duration_cast<std::chrono::milliseconds>(point.time_since_epoch());
  int64_t ms = sinceEpoch.count();
  // Rounds negative times down, not toward zero. Example: ms=-1 gives seconds=-1 and a millisecond
  // of -1+1000=999.
  time_t seconds = static_cast<time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
  struct tm tm {};
  localtime_r(&seconds, &tm);
  UxTime time;
  // A leap second (tm_sec 60) is clamped to 59. The result of set is ignored, so a local time
  // outside the valid years leaves the default 1601-01-01.
  time.set(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
           tm.tm_sec > 59 ? 59 : tm.tm_sec, static_cast<int>(ms - int64_t{seconds} * 1000));
  return time;
}

bool UxTime::set(const FCString& text) {
  // The separators are single bytes below 0x40, so they never occur as trail bytes.
  int values[6] = {0, 0, 0, 0, 0, 0};
  int count = 0;
  std::string_view rest = text.view();
  while (!rest.empty() && count < 6) {
    // Skips a whole run of separators, so "2024//5" still yields two fields.
    size_t start = rest.find_first_not_of("/ :");
    if (start == std::string_view::npos) break;
    rest.remove_prefix(start);
    size_t end = rest.find_first_of("/ :");
    // Reads at most six fields; any text after the sixth is ignored.
    values[count++] = fieldValue(rest.substr(0, end));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
  }
  // The millisecond is always 0. A missing date field stays 0, and month or day 0 fails
  // validation.
  return UxTimeCore::set(values[0], values[1], values[2], values[3], values[4], values[5], 0);
}

FCString UxTime::format(const FCString& text, const TimePlaceholders& placeholders,
                        char fill) const {
  struct Field {
    const char* placeholder;
    int value;
    int width;
  };
  const Field order[] = {
      {placeholders.year, year(), 4},
      {placeholders.month, month(), 2},
      {placeholders.day, day(), 2},
      {placeholders.hour, hour(), 2},
      {placeholders.minute, minute(), 2},
      {placeholders.second, second(), 2},
      {placeholders.millisecond, millisecond(), 3},
  };
  FCString result(text.view());
  for (const Field& field : order) {
    if (!field.placeholder || !*field.placeholder) continue;
    FCString value;
    // When fill is 0, the width is 0 and the digits are plain decimal.
    value.appendNumber(field.value, 10, fill ? field.width : 0, fill ? fill : '0');
    // Replacements run in the order of the table, so a placeholder can also match digits that an
    // earlier replacement inserted.
    result.replaceAll(field.placeholder, value.view());
  }
  return result;
}

}  // namespace yumetsu
