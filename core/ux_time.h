#pragma once
// UxTimeCore and UxTime: a calendar time (year … millisecond, proleptic Gregorian, no time
// zone of its own) and its 64-bit file time: 100-ns ticks since 1601-01-01 00:00:00. Valid
// years are 1601 to 30827, as for Windows file times; a change that would leave that range,
// or name a day that does not exist, is refused and leaves the time as it was.

#include <cstdint>

#include "core/fc_file.h"
#include "core/fc_string.h"

namespace yumetsu {

class Clock;

inline constexpr int64_t kTicksPerMillisecond = 10'000;
inline constexpr int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
inline constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

class UxTimeCore {
public:
  UxTimeCore() = default;  // 1601-01-01 00:00:00.000, file time 0

  // Sets every field; false (and no change) when they do not form a valid time.
  bool set(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           int millisecond = 0);
  bool set(const FileTimeFields& fields);
  FileTimeFields fields() const { return fields_; }

  int year() const { return fields_.year; }
  int month() const { return fields_.month; }
  int day() const { return fields_.day; }
  int hour() const { return fields_.hour; }
  int minute() const { return fields_.minute; }
  int second() const { return fields_.second; }
  int millisecond() const { return fields_.millisecond; }

  // The file time of the fields.
  int64_t fileTime() const;
  // The fields of a file time (sub-millisecond ticks dropped); false when out of range.
  bool setFileTime(int64_t ticks);

  // <0, 0 or >0 as this time is earlier than, equal to or later than other.
  int compare(const UxTimeCore& other) const;
  friend bool operator==(const UxTimeCore& a, const UxTimeCore& b) { return a.compare(b) == 0; }

  // Moves the time by ticks (either sign); false and no change when the result leaves range.
  bool add(int64_t ticks);
  bool subtract(int64_t ticks);
  // This time minus earlier, in ticks.
  int64_t ticksSince(const UxTimeCore& earlier) const { return fileTime() - earlier.fileTime(); }

private:
  FileTimeFields fields_{1601, 1, 1, 0, 0, 0, 0};
};

// The placeholder texts of UxTime::format; a null (or empty) one is absent.
struct TimePlaceholders {
  const char* year = nullptr;
  const char* month = nullptr;
  const char* day = nullptr;
  const char* hour = nullptr;
  const char* minute = nullptr;
  const char* second = nullptr;
  const char* millisecond = nullptr;
};

class UxTime : public UxTimeCore {
public:
  using UxTimeCore::set;

  // The local time now, read from clock.
  static UxTime now(Clock& clock);

  // Reads "year/month/day hour:minute:second": fields separated by "/", " " and ":" (runs of
  // them count once), each read as an integer; missing time fields are 0. False and no change
  // when the fields do not form a valid time.
  bool set(const FCString& text);

  // Replaces every occurrence of each present placeholder, in the order year, month, day,
  // hour, minute, second, millisecond, by its value (case-sensitive). With a fill character
  // the year takes 4 digits, the millisecond 3 and the others 2, filled on the left; with
  // fill 0, plain decimal.
  FCString format(const FCString& text, const TimePlaceholders& placeholders, char fill = 0) const;
};

}  // namespace yumetsu
