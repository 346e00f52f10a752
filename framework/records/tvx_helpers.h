#pragma once
// Small shared helpers: message boxes from string ids, the texts of the
// platform's exceptions, file and directory helpers, rounding, and number
// text in the C conventions that stored settings use.
#include <cstdarg>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/types.h"

// ---- Message boxes (modal, OK button; error or information icon) ----

// The text, and when the detail is not empty a newline and the detail.
int TvxMessageBox(bool error, const std::string& text, const std::string& detail = {});
// As above with the detail from the string table; id 0 means no detail.
int TvxMessageBoxTexts(bool error, const std::string& text, UINT detailId);
// The text and the detail from the string table.
int TvxMessageBoxId(bool error, UINT textId, UINT detailId = 0);
// An error box whose text is the string formatId filled with the values
// (printf rules, at most 256 characters), with the optional detail string.
int TvxErrorBoxFormat(UINT formatId, UINT detailId, ...);

// ---- Exception texts ----

// The string id of an archive exception's cause.
UINT TvxArchiveErrorTextId(const CArchiveException& e);
// The string id of a file exception's cause.
UINT TvxFileErrorTextId(const CFileException& e);
// One error box for an exception, chosen by its class; none for a
// CUserException, whose cause the user has already been told.
void TvxReportException(const CException& e);

// ---- Files and directories ----

// Whether the file's status can be read; false for a null path.
bool TvxFileExists(const char* path);
// Appends the path separator unless the text already ends in one ('/' or
// '\'); an empty text becomes the separator alone.
void TvxAppendBackslash(std::string& path);
// The temporary folder ($TMP, else $TMPDIR, else /tmp), ending in '/'.
void TvxGetTempPath(std::string& out);
// Creates a new empty file "~tvx" + unique letters in the temporary folder,
// readable and writable by the user only, and gives its path; false (and an
// empty path) when none can be made. The caller removes the file when done;
// CTvxTempFile does that by itself.
bool TvxGetTempFileName(std::string& out);

// A temporary file from TvxGetTempFileName that is removed with the object.
class CTvxTempFile {
 public:
  CTvxTempFile();
  ~CTvxTempFile();
  CTvxTempFile(const CTvxTempFile&) = delete;
  CTvxTempFile& operator=(const CTvxTempFile&) = delete;
  // Empty when no file could be made.
  const std::string& GetPath() const { return m_path; }

 private:
  std::string m_path;
};

// A memory file that grows in the steps given at construction (a step of 0
// means 1024 bytes), in moveable, shareable memory; closed with the object.
class CTvxLargeMemFile : public CSharedFile {
  TVX_DECLARE_DYNAMIC(CTvxLargeMemFile)
 public:
  explicit CTvxLargeMemFile(UINT growBytes);
  ~CTvxLargeMemFile() override;
};

// ---- Numbers and fonts ----

// Rounds half up: floor(value) when the fraction is below 0.5, else ceil(value);
// values outside the int range give the nearest end of it.
int TvxRound(double value);
// A position worked out in 64 bits brought back to int, within half the int
// range, so that adding two such positions cannot overflow either. Damaged
// print files give operands near 2^31.
int TvxClampPosition(long long value);
// The face name of the default printout font.
void TvxDefaultFontName(std::string& out);

// ---- Text helpers ----

// printf in the C conventions (decimal point '.') whatever the process locale.
std::string TvxFormatC(const char* format, ...);
std::string TvxFormatCV(const char* format, va_list args);
// The argument a printf format takes when it is exactly one conversion of the
// wanted family (floating or integer) with at most three digits of width and
// of precision; None otherwise. A format read from a file may hold anything
// (%n, %s, several conversions): check it before it reaches TvxFormatC.
enum class TvxFormatArg { None, Int, Long, LongLong, Double, LongDouble };
TvxFormatArg TvxCheckFormat(const char* format, bool floating);
// strtod in the C conventions; 0 when the text does not start with a number.
double TvxStrToDoubleC(const std::string& text);
// The first `chars` characters of a UTF-8 text (a character is never split).
std::string TvxUtf8Left(std::string_view text, size_t chars);
// The number of characters of a UTF-8 text.
size_t TvxUtf8Length(std::string_view text);
