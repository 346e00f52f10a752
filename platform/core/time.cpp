/*
 * Converts between seconds since 1970 and local calendar fields by the C library's time zone
 * rules.
 */
#include "platform/core/time.h"

CTime::CTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  // Minus one lets mktime decide whether daylight saving applies on that date.
  t.tm_isdst = -1;
  m_time = static_cast<std::int64_t>(std::mktime(&t));
}

CTime CTime::GetCurrentTime() { return CTime(static_cast<std::int64_t>(std::time(nullptr))); }

std::tm CTime::GetLocalTm() const {
  std::time_t tt = static_cast<std::time_t>(m_time);
  std::tm out{};
  localtime_r(&tt, &out);
  return out;
}
