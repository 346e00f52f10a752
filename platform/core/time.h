#pragma once
// A point in time as seconds since 1970 (UTC), stored in files as 32 bits.
#include <cstdint>
#include <ctime>

class CTime {
 public:
  CTime() = default;
  explicit CTime(std::int64_t seconds) : m_time(seconds) {}
  // Local date and time; fields as in struct tm but with the real year and month 1..12.
  CTime(int year, int month, int day, int hour, int minute, int second);

  static CTime GetCurrentTime();
  std::int64_t GetTime() const { return m_time; }

  // Broken-down local time.
  std::tm GetLocalTm() const;
  int GetYear() const { return GetLocalTm().tm_year + 1900; }
  int GetMonth() const { return GetLocalTm().tm_mon + 1; }
  int GetDay() const { return GetLocalTm().tm_mday; }
  int GetHour() const { return GetLocalTm().tm_hour; }
  int GetMinute() const { return GetLocalTm().tm_min; }
  int GetSecond() const { return GetLocalTm().tm_sec; }
  int GetDayOfWeek() const { return GetLocalTm().tm_wday + 1; }  // 1 = Sunday

  friend bool operator==(const CTime& a, const CTime& b) { return a.m_time == b.m_time; }
  friend bool operator!=(const CTime& a, const CTime& b) { return a.m_time != b.m_time; }
  friend bool operator<(const CTime& a, const CTime& b) { return a.m_time < b.m_time; }

 private:
  std::int64_t m_time = 0;
};
