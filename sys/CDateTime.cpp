/*
 * Converts between one 64-bit tick count and calendar dates through the Windows file time and
 * system time calls. The year, month and day getters each run the whole conversion and keep one
 * part.
 */
#include "CDateTime.h"

namespace {

FILETIME ToFileTime(ULONGLONG time)
{
  return FILETIME{DWORD(time), DWORD(time >> 32)};
}

ULONGLONG FromFileTime(const FILETIME& time)
{
  return (ULONGLONG(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

} // namespace

void CDateTime::Now()
{
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  mTime = FromFileTime(now);
}

void CDateTime::SetDate(int year, int month, int day)
{
  // Checked before the casts, since a WORD would wrap: 65537 would turn into year 1.
  if (year < 0 || year > 0xFFFF || month < 0 || month > 0xFFFF || day < 0 || day > 0xFFFF)
    return;
  SYSTEMTIME date = {};
  date.wYear = WORD(year);
  date.wMonth = WORD(month);
  date.wDay = WORD(day);
  FILETIME time;
  if (SystemTimeToFileTime(&date, &time))
    mTime = FromFileTime(time);
}

void CDateTime::GetDate(int& year, int& month, int& day) const
{
  FILETIME time = ToFileTime(mTime);
  // Cleared first, so a failed conversion hands back zeros instead of leftover stack contents.
  SYSTEMTIME date = {};
  FileTimeToSystemTime(&time, &date);
  year = date.wYear;
  month = date.wMonth;
  day = date.wDay;
}

int CDateTime::GetYear() const
{
  int year, month, day;
  GetDate(year, month, day);
  return year;
}

int CDateTime::GetMonth() const
{
  int year, month, day;
  GetDate(year, month, day);
  return month;
}

int CDateTime::GetDay() const
{
  int year, month, day;
  GetDate(year, month, day);
  return day;
}
