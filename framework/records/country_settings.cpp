/*
 * Turns numbers, dates and times into text by the user's regional settings, and typed numbers back
 * into values. ReadIntlSettings fills the separators, clock switches and date pictures that the
 * formatters and parsers then work from. A floating number is written with '.' first; the point is
 * then swapped for the regional one, and thousands separators go in last. ParseDatePicture splits
 * a picture into elements once, and FormatDate walks them for a given time. The parsers also keep
 * their result code in the object, so a later parse replaces it.
 */
#include "framework/records/country_settings.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "framework/records/tvx_helpers.h"
#include "platform/core/inifile_backend.h"
#include "platform/core/profile.h"
#include "platform/core/resources.h"

TVX_IMPLEMENT_DYNAMIC(CTvxDateFmtElement, CObject)
TVX_IMPLEMENT_DYNAMIC(CTvxCountrySettings, CObject)

namespace {

// Room of the text buffer the formatters work in, terminator included. It is
// large enough for any double with two decimals and its separators, so that a
// shown number is never cut.
constexpr size_t kTextRoom = 1024;
// Room for one [Intl] setting.
constexpr size_t kSettingRoom = 256;

// FormatDate adds tm_wday (0 is Sunday) or tm_mon (0 is January) to these bases, so the names must
// lie at consecutive ids: Wednesday is 27402 + 3 = 27405.
constexpr UINT kIdSunday = 27402;
constexpr UINT kIdJanuary = 27409;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Cut(std::string text) {
  if (text.size() >= kTextRoom) text.resize(kTextRoom - 1);
  return text;
}

// Formats an integer with the caller's format; false when the format does not suit.
bool FormatIntegerWith(long long value, const char* format, std::string& text) {
  // A variadic call does not convert its arguments, so the value is cast to the type the
  // conversion reads. An unsuitable format leaves text unchanged, and the caller falls back.
  switch (TvxCheckFormat(format, false)) {
    case TvxFormatArg::Int: text = Cut(TvxFormatC(format, static_cast<int>(value))); return true;
    case TvxFormatArg::Long: text = Cut(TvxFormatC(format, static_cast<long>(value))); return true;
    case TvxFormatArg::LongLong: text = Cut(TvxFormatC(format, value)); return true;
    default: return false;
  }
}

bool FormatFloatingWith(double value, const char* format, std::string& text) {
  switch (TvxCheckFormat(format, true)) {
    case TvxFormatArg::Double: text = Cut(TvxFormatC(format, value)); return true;
    case TvxFormatArg::LongDouble: text = Cut(TvxFormatC(format, static_cast<long double>(value))); return true;
    default: return false;
  }
}

std::string Pad2(int n) {
  std::string s = std::to_string(n);
  return n >= 0 && n < 10 ? "0" + s : s;
}

// One [Intl] text, or the default when the key is not stored.
std::string IntlText(const char* key, const char* def) {
  // A key that is stored empty gives an empty text, not the default; this is how a separator can
  // be switched off.
  auto v = tvx::IniReadValue(TvxWinIniPath(), "Intl", key, tvx::IniFlavour::Store);
  return v ? TvxUtf8Left(*v, kSettingRoom - 1) : std::string(def);
}

int IntlInt(const char* key, int def) {
  auto v = tvx::IniReadValue(TvxWinIniPath(), "Intl", key, tvx::IniFlavour::Store);
  return v ? std::atoi(v->c_str()) : def;
}

// Gathers the digits as an unsigned magnitude and tests the range after each one. With a 32-bit
// int, "2147483648" gives 2147483647 and TVX_PARSE_TOO_LARGE, while "-2147483648" is accepted,
// since the negative range reaches one further.
template <class T>
int ParseInteger(const std::string& text, T& value) {
  value = 0;
  size_t b = text.find_first_not_of(' ');
  if (b == std::string::npos) return TVX_PARSE_EMPTY;
  size_t e = text.find_last_not_of(' ') + 1;
  bool negative = false;
  if (text[b] == '-' || text[b] == '+') {
    negative = text[b] == '-';
    if (++b == e) return TVX_PARSE_SIGN_ONLY;
  }
  constexpr unsigned long long kMax = static_cast<unsigned long long>(std::numeric_limits<T>::max());
  unsigned long long magnitude = 0;
  for (size_t i = b; i < e; ++i) {
    if (!IsDigit(text[i])) {
      // The digits before the bad character are kept: "12x" leaves 12, and "1 000" leaves 1.
      value = static_cast<T>(magnitude);
      return TVX_PARSE_BAD_CHAR;
    }
    magnitude = magnitude * 10 + static_cast<unsigned long long>(text[i] - '0');
    if (!negative && magnitude > kMax) {
      value = std::numeric_limits<T>::max();
      return TVX_PARSE_TOO_LARGE;
    }
    if (negative && magnitude > kMax + 1) {
      value = std::numeric_limits<T>::min();
      return TVX_PARSE_TOO_LARGE;
    }
  }
  value = negative ? static_cast<T>(-static_cast<long long>(magnitude)) : static_cast<T>(magnitude);
  return TVX_PARSE_OK;
}

}  // namespace

CTvxCountrySettings::CTvxCountrySettings() { ReadIntlSettings(nullptr); }

int CTvxCountrySettings::ReadIntlSettings(const char* section) {
  if (section) {
    std::string s(section);
    // Setting bit 0x20 folds ASCII capitals, so INTL and intl both match. Another section leaves
    // the settings untouched, while a null one skips this test.
    if (s.size() != 4 || (s[0] | 0x20) != 'i' || (s[1] | 0x20) != 'n' || (s[2] | 0x20) != 't' || (s[3] | 0x20) != 'l')
      return 0;
  }
  m_iTime = IntlInt("iTime", 1);
  m_sTime = TvxUtf8Left(IntlText("sTime", ":"), 1);
  m_s1159 = IntlText("s1159", "");
  m_s2359 = IntlText("s2359", "");
  m_iTLZero = IntlInt("iTLZero", 1);
  m_sThousand = TvxUtf8Left(IntlText("sThousand", " "), 1);
  m_sDecimal = TvxUtf8Left(IntlText("sDecimal", ","), 1);
  ParseDatePicture(m_shortDate, IntlText("sShortDate", "dd.MM.yyyy"));
  ParseDatePicture(m_longDate, IntlText("sLongDate", "d. MMMM yyyy"));
  return 1;
}

// ---- Numbers ----

void CTvxCountrySettings::FormatInt(int value, std::string& text, const char* format, bool thousands,
                                    int decimals) const {
  FormatLong(value, text, format, thousands, decimals);
}

void CTvxCountrySettings::FormatLong(LONG value, std::string& text, const char* format, bool thousands,
                                     int decimals) const {
  // The decimals count matters just when no usable format is given. Then 1234567 with two decimals
  // and thousands on becomes "1234567", "1234567.00", "1234567,00" and at last "1 234 567,00"
  // under the default separators.
  if (!format || !FormatIntegerWith(value, format, text)) {
    text = std::to_string(value);
    AppendZeroDecimals(text, kTextRoom, decimals);
    ReplaceDecimalPoint(text, true);
  }
  if (thousands) InsertThousandsSeparators(text, kTextRoom);
}

void CTvxCountrySettings::FormatFloat(double value, std::string& text, const char* format, bool thousands,
                                      int decimals) const {
  FormatDouble(value, text, format, thousands, decimals);
}

void CTvxCountrySettings::FormatDouble(double value, std::string& text, const char* format, bool thousands,
                                       int decimals) const {
  if (!format || !FormatFloatingWith(value, format, text)) {
    // More decimals than a double holds only adds zeros; the cap keeps the
    // text inside its buffer.
    int d = decimals < 0 ? 0 : decimals > 340 ? 340 : decimals;
    text = Cut(TvxFormatC("%.*f", d, value));
  }
  // The swap must come before the grouping. With '.' for thousands and ',' for decimals, grouping
  // 1234567 first would give "1.234.567", and the swap would turn its last group mark into a
  // comma.
  ReplaceDecimalPoint(text, true);
  if (thousands) InsertThousandsSeparators(text, kTextRoom);
}

void CTvxCountrySettings::AppendZeroDecimals(std::string& text, size_t size, int count) const {
  if (count < 1) return;
  // The text, the point and the terminator must fit before any zero does.
  if (text.size() + 2 > size) return;
  // Keeps two places for the point and the terminator and cuts the zeros to the rest: size 8,
  // "1234" and count 5 give "1234.00".
  size_t room = size - text.size() - 2;
  size_t n = static_cast<size_t>(count) < room ? static_cast<size_t>(count) : room;
  text += '.';
  text.append(n, '0');
}

void CTvxCountrySettings::ReplaceDecimalPoint(std::string& text, bool toLocale) const {
  // An empty separator must stop here: towards the locale it would delete the point, and the other
  // way rfind would match the end of the text and append one.
  if (m_sDecimal.empty()) return;
  if (toLocale) {
    size_t p = text.rfind('.');
    if (p != std::string::npos) text.replace(p, 1, m_sDecimal);
  } else {
    size_t p = text.rfind(m_sDecimal);
    if (p != std::string::npos) text.replace(p, m_sDecimal.size(), ".");
  }
}

void CTvxCountrySettings::InsertThousandsSeparators(std::string& text, size_t size) const {
  if (m_sThousand.empty() || text.empty()) return;
  size_t start = 0;
  // Grouping starts at the first character or right after a sign; a text padded with leading
  // blanks by its format is left unchanged.
  if (text[0] == '-' || text[0] == '+')
    start = 1;
  else if (!IsDigit(text[0]))
    return;
  size_t end = start;
  while (end < text.size() && IsDigit(text[end])) ++end;
  size_t digits = end - start;
  if (digits <= 3) return;
  // Rounds up to groups of three, the first taking the remainder. For 1234567 there are 3 groups,
  // first is 7 - 2 * 3 = 1, and the pieces are 1, 234 and 567.
  size_t groups = (digits + 2) / 3;
  if (text.size() + (groups - 1) * m_sThousand.size() + 1 > size) return;
  std::string out = text.substr(0, start);
  size_t first = digits - (groups - 1) * 3;
  out += text.substr(start, first);
  for (size_t g = 1; g < groups; ++g) {
    out += m_sThousand;
    out += text.substr(start + first + (g - 1) * 3, 3);
  }
  out += text.substr(end);
  text = std::move(out);
}

// ---- Dates and times ----

void CTvxCountrySettings::FormatDate(const CTime& t, std::string& text, const CTvxDatePicture& picture) const {
  std::tm tm = t.GetLocalTm();
  text.clear();
  for (const auto& el : picture) {
    switch (el.m_nKind) {
      case CTvxDateFmtElement::literal: text += el.m_strText; break;
      case CTvxDateFmtElement::day: text += std::to_string(tm.tm_mday); break;
      case CTvxDateFmtElement::day2: text += Pad2(tm.tm_mday); break;
      case CTvxDateFmtElement::weekdayShort:
        text += TvxUtf8Left(TvxLoadString(kIdSunday + static_cast<UINT>(tm.tm_wday)), 2) + " ";
        break;
      case CTvxDateFmtElement::weekday: text += TvxLoadString(kIdSunday + static_cast<UINT>(tm.tm_wday)) + " "; break;
      case CTvxDateFmtElement::month: text += std::to_string(tm.tm_mon + 1); break;
      case CTvxDateFmtElement::month2: text += Pad2(tm.tm_mon + 1); break;
      case CTvxDateFmtElement::monthShort:
        text += TvxUtf8Left(TvxLoadString(kIdJanuary + static_cast<UINT>(tm.tm_mon)), 3) + " ";
        break;
      case CTvxDateFmtElement::monthName: text += TvxLoadString(kIdJanuary + static_cast<UINT>(tm.tm_mon)) + " "; break;
      case CTvxDateFmtElement::year2: text += Pad2((tm.tm_year + 1900) % 100); break;
      case CTvxDateFmtElement::year4: text += std::to_string(tm.tm_year + 1900); break;
      default: break;
    }
  }
}

void CTvxCountrySettings::FormatTime(const CTime& t, std::string& text) const {
  std::tm tm = t.GetLocalTm();
  int hour = tm.tm_hour;
  // The 12-hour clock shows noon and midnight as 12; the 24-hour clock shows
  // the hour as it is.
  if (!m_iTime) hour = hour % 12 == 0 ? 12 : hour % 12;
  // With iTime 0, a leading zero and ":" as separator, 15:04:05 gives "03:04:05" and then m_s2359.
  // The suffix goes by tm_hour, since hour may already be folded to 12-hour form.
  text = m_iTLZero ? Pad2(hour) : std::to_string(hour);
  text += m_sTime + Pad2(tm.tm_min) + m_sTime + Pad2(tm.tm_sec);
  // Either clock may carry the texts: a 24-hour setting uses them as a suffix.
  text += tm.tm_hour > 11 ? m_s2359 : m_s1159;
}

void CTvxCountrySettings::ClearDateFormat(CTvxDatePicture& picture) { picture.clear(); }

void CTvxCountrySettings::AddLiteral(CTvxDatePicture& picture, std::string text) {
  picture.emplace_back(CTvxDateFmtElement::literal, std::move(text));
}

void CTvxCountrySettings::AddDateElement(CTvxDatePicture& picture, char letter, int count) {
  int kind = 0;
  switch (letter) {
    case 'd':
    case 'D':
      // Relies on the day and month kinds having consecutive values in order of letter count: MMM
      // gives 5 + 3 - 1 = 7, monthShort.
      if (count >= 1 && count <= 4) kind = CTvxDateFmtElement::day + count - 1;
      break;
    case 'M':
    case 'm':
      if (count >= 1 && count <= 4) kind = CTvxDateFmtElement::month + count - 1;
      break;
    case 'y':
    case 'Y':
      if (count == 2)
        kind = CTvxDateFmtElement::year2;
      else if (count == 4)
        kind = CTvxDateFmtElement::year4;
      break;
    default: break;
  }
  // Kind 0 is literal, so it can stand for no field here: a run of unsupported length, such as
  // ddddd or y, adds nothing.
  if (kind) picture.emplace_back(kind);
}

// Scans the picture once, gathering either a run of equal field letters or a literal. "d. MMMM"
// gives day, the literal ". " and monthName; quoted letters are text, not fields.
void CTvxCountrySettings::ParseDatePicture(CTvxDatePicture& picture, std::string_view text) {
  ClearDateFormat(picture);
  auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  auto isField = [&](char c) { return fold(c) == 'd' || fold(c) == 'm' || fold(c) == 'y'; };
  char run = 0;  // letter of the open run
  int count = 0;
  char quote = 0;  // open quote character
  bool quoteClosed = false;
  std::string quoted, plain;
  auto flushLiteral = [&] {
    if (!quoted.empty())
      AddLiteral(picture, quoted);
    else if (!plain.empty())
      AddLiteral(picture, plain);
    quoted.clear();
    plain.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quote) {
      if (c != quote) {
        quoted += c;
      } else if (i + 1 < text.size() && text[i + 1] == quote) {
        quoted += c;  // a doubled quote stands for itself
        ++i;
      } else {
        quote = 0;
        quoteClosed = true;
      }
      continue;
    }
    if (isField(c)) {
      if (run && fold(run) == fold(c)) {
        ++count;
        continue;
      }
      // A run and a pending literal do not exist together, since other characters close the run
      // before they are collected.
      if (run)
        AddDateElement(picture, run, count);
      else
        flushLiteral();
      run = c;
      count = 1;
      quoteClosed = false;
      continue;
    }
    if (run) {
      AddDateElement(picture, run, count);
      run = 0;
      count = 0;
    }
    if (c == '\'' || c == '"')
      quote = c;
    else if (!quoteClosed)
      plain += c;
  }
  if (run)
    AddDateElement(picture, run, count);
  else
    flushLiteral();
}

// ---- Parsers ----

int CTvxCountrySettings::ParseInt(const std::string& text, int& value) { return SetResult(ParseInteger(text, value)); }

int CTvxCountrySettings::ParseLong(const std::string& text, LONG& value) {
  return SetResult(ParseInteger(text, value));
}

// Splits the text into whole digits, fraction and exponent and builds a C number text from them.
// With ',' as separator, "-12,50e1" becomes "12.50e1", 125 and then -125. An empty text, a lone
// sign or a bad character leaves 0.
int CTvxCountrySettings::ParseDouble(const std::string& text, double& value) {
  value = 0.0;
  size_t b = text.find_first_not_of(' ');
  if (b == std::string::npos) return SetResult(TVX_PARSE_EMPTY);
  size_t e = text.find_last_not_of(' ') + 1;
  bool negative = false;
  if (text[b] == '-' || text[b] == '+') {
    negative = text[b] == '-';
    if (++b == e) return SetResult(TVX_PARSE_SIGN_ONLY);
  }
  const double sign = negative ? -1.0 : 1.0;
  // The value is finally converted from a C text of the digits, so that it is
  // the double nearest to the number typed.
  std::string whole, fraction;
  double part = 0.0;
  size_t i = b;
  for (; i < e && IsDigit(text[i]); ++i) {
    double digit = text[i] - '0';
    // Tests part * 10 + digit against DBL_MAX without computing it, so that part cannot become
    // infinite; part serves this test alone.
    if ((DBL_MAX - digit) * 0.1 < part) {
      value = sign * DBL_MAX;
      return SetResult(TVX_PARSE_TOO_LARGE);
    }
    part = part * 10 + digit;
    whole += text[i];
  }
  bool hasExponent = false;
  if (i < e) {
    // The regional separator is the one accepted here: with ',' set, "1.5" has a bad character.
    if (!m_sDecimal.empty() && text.compare(i, m_sDecimal.size(), m_sDecimal) == 0) {
      for (i += m_sDecimal.size(); i < e; ++i) {
        if (IsDigit(text[i])) {
          fraction += text[i];
        } else if (text[i] == 'e' || text[i] == 'E') {
          hasExponent = true;
          ++i;
          break;
        } else {
          return SetResult(TVX_PARSE_BAD_CHAR);
        }
      }
    } else if (text[i] == 'e' || text[i] == 'E') {
      hasExponent = true;
      ++i;
    } else {
      return SetResult(TVX_PARSE_BAD_CHAR);
    }
  }
  long exponent = 0;
  if (hasExponent) {
    bool negExp = false;
    if (i < e && (text[i] == '-' || text[i] == '+')) {
      negExp = text[i] == '-';
      if (++i == e) return SetResult(TVX_PARSE_SIGN_ONLY);
    }
    for (; i < e; ++i) {
      if (!IsDigit(text[i])) return SetResult(TVX_PARSE_BAD_CHAR);
      // Stops growing once it reaches 100000, so a long exponent cannot overflow, while the
      // remaining characters are still checked to be digits.
      if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
    }
    if (negExp && exponent > 307) {
      value = sign * DBL_MIN;
      return SetResult(TVX_PARSE_TOO_SMALL);
    }
    if (!negExp && exponent > 308) {
      value = sign * DBL_MAX;
      return SetResult(TVX_PARSE_TOO_LARGE);
    }
    if (negExp) exponent = -exponent;
    // An exponent without digits before it counts from 1: "e3" reads as 1000.
    if (whole.empty() && fraction.empty()) whole = "1";
  }
  std::string c = whole.empty() ? "0" : whole;
  if (!fraction.empty()) c += "." + fraction;
  if (hasExponent) c += "e" + std::to_string(exponent);
  double result = TvxStrToDoubleC(c);
  // Catches infinity, which the exponent test lets through for a text such as "99e308"; the
  // negated comparison holds for a NaN too.
  if (!(result <= DBL_MAX)) {
    value = sign * DBL_MAX;
    return SetResult(TVX_PARSE_TOO_LARGE);
  }
  value = sign * result;
  return SetResult(TVX_PARSE_OK);
}

int CTvxCountrySettings::ParseFloat(const std::string& text, float& value) {
  double d = 0.0;
  int r = ParseDouble(text, d);
  if (r == TVX_PARSE_TOO_SMALL) {
    // d is plus or minus DBL_MIN here and turns to zero as a float, but its sign survives for
    // copysign.
    value = std::copysign(FLT_MIN, static_cast<float>(d));
    return SetResult(TVX_PARSE_TOO_SMALL);
  }
  // A value too large for ParseDouble lands here too, as DBL_MAX exceeds FLT_MAX. For "1e39" this
  // replaces the TVX_PARSE_OK that ParseDouble stored.
  if (d > FLT_MAX) {
    value = FLT_MAX;
    return SetResult(TVX_PARSE_TOO_LARGE);
  }
  if (d < -FLT_MAX) {
    value = -FLT_MAX;
    return SetResult(TVX_PARSE_TOO_LARGE);
  }
  value = static_cast<float>(d);
  return SetResult(r);
}

CTvxCountrySettings& TvxCountrySettings() {
  // Built on the first call, which reads the settings. The object is shared, so GetLastParseResult
  // must be asked before another parse takes place.
  static CTvxCountrySettings settings;
  return settings;
}
