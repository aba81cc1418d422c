/*
 * Serves tick counts, sleeping and calendar conversion from the POSIX clocks. Elapsed time uses
 * the monotonic clock and dates use the real-time clock, so changing the date disturbs neither
 * ticks nor waits. Conversions meet in a day count: a file time splits into whole days since 1601
 * and a remainder, and the day count is shifted to the 1970 epoch for the civil date functions.
 */
#include "win_kernel.h"

#include <cerrno>
#include <ctime>

namespace {

// A tick is 100 nanoseconds, hence the factors of 10000 per millisecond below.
const ULONGLONG kTicksPerSecond = 10000000;
const ULONGLONG kTicksPerDay = 86400 * kTicksPerSecond;
// Days from 1 January 1601 to 1 January 1970.
const LONGLONG kDaysTo1970 = 134774;
// Below 0x8000000000000000, as the system's converters accept.
const ULONGLONG kLastFileTime = 0x7FFFFFFFFFFFFFFFull;

ULONGLONG ToValue(const FILETIME& time)
{
  return (ULONGLONG(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

void FromValue(ULONGLONG value, FILETIME& time)
{
  time.dwLowDateTime = DWORD(value);
  time.dwHighDateTime = DWORD(value >> 32);
}

// Days since 1 January 1970 of a proleptic Gregorian date, and back.
LONGLONG DaysFromCivil(LONGLONG year, unsigned month, unsigned day)
{
  // January and February count as the end of the year before, which puts the leap day last in the
  // shifted year, where it needs no special case.
  year -= month <= 2;
  LONGLONG era = (year >= 0 ? year : year - 399) / 400;
  unsigned yearOfEra = unsigned(year - era * 400);
  // With March as month 0, (153 * m + 2) / 5 is the number of days before month m: 0 for March, 31
  // for April, 61 for May.
  unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // An era of 400 years has 146097 days. 1 January 1970 gives era 4 and day 135080 of it, so
  // 584388 + 135080 - 719468 = 0.
  return era * 146097 + LONGLONG(dayOfEra) - 719468;
}

void CivilFromDays(LONGLONG days, LONGLONG& year, unsigned& month, unsigned& day)
{
  days += 719468;
  // Integer division rounds towards zero, so negative day counts are moved down first to land in
  // the era that contains them.
  LONGLONG era = (days >= 0 ? days : days - 146096) / 146097;
  unsigned dayOfEra = unsigned(days - era * 146097);
  // The leap days are taken out before dividing by 365. The last day of an era, 146096, becomes
  // 145999 and gives year 399 rather than spilling into year 400.
  unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  unsigned shifted = (5 * dayOfYear + 2) / 153;
  day = dayOfYear - (153 * shifted + 2) / 5 + 1;
  month = shifted < 10 ? shifted + 3 : shifted - 9;
  year = LONGLONG(yearOfEra) + era * 400 + (month <= 2);
}

bool IsLeapYear(unsigned year)
{
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

unsigned DaysInMonth(unsigned year, unsigned month)
{
  static const unsigned kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

} // namespace

DWORD GetTickCount()
{
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  // The count wraps to 0 after 2^32 milliseconds, about 49.7 days, so intervals have to be
  // computed by unsigned DWORD subtraction.
  return DWORD(ULONGLONG(now.tv_sec) * 1000 + ULONGLONG(now.tv_nsec) / 1000000);
}

// Sleeps to a deadline on the monotonic clock, so a signal that wakes the thread early
// adds no time to the wait.
void Sleep(DWORD milliseconds)
{
  timespec deadline;
  clock_gettime(CLOCK_MONOTONIC, &deadline);
  // The sum can reach 1998999999, so up to one whole second is carried into tv_sec;
  // clock_nanosleep rejects a tv_nsec of 1000000000 or more.
  long long nanoseconds = deadline.tv_nsec + (long long)(milliseconds % 1000) * 1000000;
  deadline.tv_sec += time_t(milliseconds / 1000) + time_t(nanoseconds / 1000000000);
  deadline.tv_nsec = long(nanoseconds % 1000000000);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
  }
}

void GetSystemTimeAsFileTime(LPFILETIME time)
{
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  ULONGLONG value = (ULONGLONG(now.tv_sec) + ULONGLONG(kDaysTo1970) * 86400) * kTicksPerSecond
                    + ULONGLONG(now.tv_nsec) / 100;
  FromValue(value, *time);
}

void GetSystemTime(LPSYSTEMTIME time)
{
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  FileTimeToSystemTime(&now, time);
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* systemTime, LPFILETIME fileTime)
{
  const SYSTEMTIME& t = *systemTime;
  // The month is checked before DaysInMonth runs, because that indexes its table with month - 1.
  // The wDayOfWeek field is not read.
  if (t.wYear < 1601 || t.wYear > 30827 || t.wMonth < 1 || t.wMonth > 12 || t.wDay < 1
      || t.wDay > DaysInMonth(t.wYear, t.wMonth) || t.wHour > 23 || t.wMinute > 59 || t.wSecond > 59
      || t.wMilliseconds > 999) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Years from 1601 on keep this sum from going negative; 1 January 1601 is day 0.
  ULONGLONG days = ULONGLONG(DaysFromCivil(t.wYear, t.wMonth, t.wDay) + kDaysTo1970);
  ULONGLONG seconds = ULONGLONG(t.wHour) * 3600 + ULONGLONG(t.wMinute) * 60 + t.wSecond;
  FromValue(days * kTicksPerDay + seconds * kTicksPerSecond + ULONGLONG(t.wMilliseconds) * 10000, *fileTime);
  return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime)
{
  ULONGLONG value = ToValue(*fileTime);
  if (value > kLastFileTime) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  LONGLONG days = LONGLONG(value / kTicksPerDay);
  ULONGLONG rest = value % kTicksPerDay;
  LONGLONG year = 0;
  unsigned month = 0, day = 0;
  CivilFromDays(days - kDaysTo1970, year, month, day);
  SYSTEMTIME& t = *systemTime;
  t.wYear = WORD(year);
  t.wMonth = WORD(month);
  t.wDay = WORD(day);
  // 1 January 1601 was a Monday.
  t.wDayOfWeek = WORD((days + 1) % 7);
  t.wHour = WORD(rest / (3600 * kTicksPerSecond));
  t.wMinute = WORD(rest / (60 * kTicksPerSecond) % 60);
  t.wSecond = WORD(rest / kTicksPerSecond % 60);
  t.wMilliseconds = WORD(rest / 10000 % 1000);
  return TRUE;
}
