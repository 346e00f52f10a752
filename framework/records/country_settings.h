#pragma once
// Regional formatting: every number, date and time the programs show, print
// or read from the user goes through the one CTvxCountrySettings object, the
// only place where the decimal character is applied. Its settings are the
// [Intl] keys of the per-user regional settings; Norwegian when none are
// stored (decimal ",", thousands " ", dd.MM.yyyy and d. MMMM yyyy, 24-hour
// clock). Texts are UTF-8; the separators may be any one character.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/core/types.h"

// One element of a parsed date picture: a field kind, or a literal text.
class CTvxDateFmtElement : public CObject {
  TVX_DECLARE_DYNAMIC(CTvxDateFmtElement)
 public:
  enum Kind {
    literal = 0,
    day = 1,           // d
    day2 = 2,          // dd
    weekdayShort = 3,  // ddd: first 2 characters of the name and a blank
    weekday = 4,       // dddd: the name and a blank
    month = 5,         // M
    month2 = 6,        // MM
    monthShort = 7,    // MMM: first 3 characters of the name and a blank
    monthName = 8,     // MMMM: the name and a blank
    year2 = 9,         // yy
    year4 = 10,        // yyyy
  };
  explicit CTvxDateFmtElement(int kind = literal, std::string text = {}) : m_nKind(kind), m_strText(std::move(text)) {}
  int m_nKind;
  std::string m_strText;  // for literals
};

using CTvxDatePicture = std::vector<CTvxDateFmtElement>;

// Results of the parsers; controls turn them into messages.
enum TvxParseResult {
  TVX_PARSE_OK = 0,
  TVX_PARSE_EMPTY = 1,       // empty or blank
  TVX_PARSE_SIGN_ONLY = 2,   // only a sign
  TVX_PARSE_BAD_CHAR = 3,    // a character that does not belong in a number
  TVX_PARSE_TOO_LARGE = 9,   // the value is the largest of its type, signed
  TVX_PARSE_TOO_SMALL = 10,  // the value is the smallest positive normal one, signed
};

class CTvxCountrySettings : public CObject {
  TVX_DECLARE_DYNAMIC(CTvxCountrySettings)
 public:
  // Reads the settings at once.
  CTvxCountrySettings();

  // Reads the [Intl] settings again; with a section name that is not "Intl"
  // (case ignored) nothing happens. Answers 1 when read, 0 otherwise.
  int ReadIntlSettings(const char* section = nullptr);

  // Numbers. `format` is a printf format with one conversion for the value, or
  // null; a format whose conversion does not suit the value is ignored.
  void FormatInt(int value, std::string& text, const char* format, bool thousands, int decimals) const;
  void FormatLong(LONG value, std::string& text, const char* format, bool thousands, int decimals) const;
  void FormatFloat(double value, std::string& text, const char* format, bool thousands, int decimals) const;
  void FormatDouble(double value, std::string& text, const char* format, bool thousands, int decimals) const;

  // Dates and times in local time.
  void FormatDate(const CTime& t, std::string& text, const CTvxDatePicture& picture) const;
  void FormatTime(const CTime& t, std::string& text) const;
  const CTvxDatePicture& GetShortDatePicture() const { return m_shortDate; }
  const CTvxDatePicture& GetLongDatePicture() const { return m_longDate; }

  // Parsers: answer a TvxParseResult, also kept as the last parse result.
  int ParseInt(const std::string& text, int& value);
  int ParseLong(const std::string& text, LONG& value);
  int ParseFloat(const std::string& text, float& value);
  int ParseDouble(const std::string& text, double& value);
  int GetLastParseResult() const { return m_nLastResult; }

  // The settings (separators empty when the setting is empty).
  bool Is24Hour() const { return m_iTime != 0; }
  bool HasTimeLeadingZero() const { return m_iTLZero != 0; }
  const std::string& GetTimeSeparator() const { return m_sTime; }
  const std::string& GetThousandSeparator() const { return m_sThousand; }
  const std::string& GetDecimalSeparator() const { return m_sDecimal; }
  const std::string& GetAMText() const { return m_s1159; }
  const std::string& GetPMText() const { return m_s2359; }

  // Helpers of the formatting; `size` is the room of the text buffer,
  // terminator included: an operation whose result would not fit does nothing.
  void InsertThousandsSeparators(std::string& text, size_t size) const;
  void AppendZeroDecimals(std::string& text, size_t size, int count) const;
  void ReplaceDecimalPoint(std::string& text, bool toLocale) const;

  static void ParseDatePicture(CTvxDatePicture& picture, std::string_view text);
  static void AddDateElement(CTvxDatePicture& picture, char letter, int count);
  static void AddLiteral(CTvxDatePicture& picture, std::string text);
  static void ClearDateFormat(CTvxDatePicture& picture);

 private:
  int SetResult(int result) { return m_nLastResult = result; }

  int m_nLastResult = 0;
  int m_iTime = 1;
  int m_iTLZero = 1;
  std::string m_sTime = ":";
  std::string m_sThousand = " ";
  std::string m_sDecimal = ",";
  std::string m_s1159;
  std::string m_s2359;
  CTvxDatePicture m_shortDate;
  CTvxDatePicture m_longDate;
};

// The program's one instance.
CTvxCountrySettings& TvxCountrySettings();
