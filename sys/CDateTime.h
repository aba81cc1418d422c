// A point in time as a Windows file time: 100-nanosecond units since 1 January 1601, UTC.
#pragma once

#include "windows.h"

class CDateTime {
public:
  // Now.
  CDateTime() { Now(); }
  explicit CDateTime(ULONGLONG time) : mTime(time) {}
  CDateTime(const CDateTime& other) = default;
  CDateTime& operator=(const CDateTime& other) = default;
  virtual ~CDateTime() = default;

  void Now();
  // Midnight of that day; a day that does not exist leaves the time as it is.
  void SetDate(int year, int month, int day);
  // Zeros for a time beyond the calendar.
  void GetDate(int& year, int& month, int& day) const;
  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  ULONGLONG GetTime() const { return mTime; }

  CDateTime operator+(const CDateTime& other) const { return CDateTime(mTime + other.mTime); }
  CDateTime operator-(const CDateTime& other) const { return CDateTime(mTime - other.mTime); }
  bool operator>(const CDateTime& other) const { return mTime > other.mTime; }
  bool operator<(const CDateTime& other) const { return mTime < other.mTime; }

private:
  ULONGLONG mTime = 0;
};
