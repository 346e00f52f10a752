/*
 * Gathers small services the rest of the program leans on: message boxes built from string
 * resources, texts for exceptions, temporary files, rounding, and text formatting that ignores the
 * user's locale. The message box functions funnel into TvxMessageBox, and TvxReportException picks
 * the resource ids that feed them. Formatting goes through TvxFormatCV and number parsing through
 * TvxStrToDoubleC, both of which hold a CLocaleScope while they work. Apart from the cached C
 * locale, no state is kept between calls.
 */
#include "framework/records/tvx_helpers.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/core/resources.h"
#include "platform/core/services.h"

namespace {
// Switches the calling thread to the C locale for one formatting call, so that
// a program that adopted the user's locale still writes "1.5" into settings.
class CLocaleScope {
 public:
  CLocaleScope() {
    // Created on first use and kept for the life of the process, so later scopes only pay for the
    // switch. If creation fails, the scope changes nothing and formatting runs in the caller's
    // locale.
    static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    m_old = c ? uselocale(c) : static_cast<locale_t>(nullptr);
  }
  ~CLocaleScope() {
    if (m_old) uselocale(m_old);
  }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  // The thread's previous locale, put back by the destructor; null means no switch took place.
  locale_t m_old;
};

constexpr UINT kIdOutOfMemory = 27344;
constexpr UINT kIdNotSupported = 27345;
constexpr UINT kIdArchiveError = 27346;
constexpr UINT kIdFileError = 27347;
constexpr UINT kIdResourceError = 27349;
// The cause ids are bases: the exception's cause number is added to them. File causes run up to
// 14, thus 27168 + 14 = 27182, and the two special texts follow directly at 27183 and 27184.
constexpr UINT kIdArchiveCause0 = 27360;
constexpr UINT kIdFileCause0 = 27168;
constexpr UINT kIdFileTooLarge = 27183;
constexpr UINT kIdReadOnlyFileSystem = 27184;
}  // namespace

// ---- Message boxes ----

int TvxMessageBox(bool error, const std::string& text, const std::string& detail) {
  std::string all = text;
  if (!detail.empty()) {
    all += '\n';
    all += detail;
  }
  return AfxMessageBox(all, MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION));
}

// A detailId of 0 means no detail, so the box shows the text alone.
int TvxMessageBoxTexts(bool error, const std::string& text, UINT detailId) {
  return TvxMessageBox(error, text, detailId ? TvxLoadString(detailId) : std::string());
}

int TvxMessageBoxId(bool error, UINT textId, UINT detailId) {
  return TvxMessageBoxTexts(error, TvxLoadString(textId), detailId);
}

int TvxErrorBoxFormat(UINT formatId, UINT detailId, ...) {
  std::string format = TvxLoadString(formatId);
  va_list args;
  va_start(args, detailId);
  std::string text = TvxFormatCV(format.c_str(), args);
  va_end(args);
  // The limit counts UTF-8 characters rather than bytes, so the cut cannot split a multibyte
  // character.
  return TvxMessageBoxTexts(true, TvxUtf8Left(text, 256), detailId);
}

// ---- Exception texts ----

UINT TvxArchiveErrorTextId(const CArchiveException& e) {
  // Causes without a text of their own share the one at base + 1: cause 3 gives 27363, while 1, 9
  // or a negative cause gives 27361.
  if (e.m_cause == 0 || (e.m_cause >= 2 && e.m_cause <= 7)) return kIdArchiveCause0 + static_cast<UINT>(e.m_cause);
  return kIdArchiveCause0 + 1;
}

UINT TvxFileErrorTextId(const CFileException& e) {
  // Two failures of a save that the causes lump with others: a file past the
  // size limit (no cause of its own) and a read-only file system (which is no
  // missing right to the file, and no other place to save would say so).
  if (e.m_lOsError == EFBIG) return kIdFileTooLarge;
  if (e.m_lOsError == EROFS) return kIdReadOnlyFileSystem;
  if (e.m_cause == 0 || (e.m_cause >= 2 && e.m_cause <= 14)) return kIdFileCause0 + static_cast<UINT>(e.m_cause);
  return kIdFileCause0 + 1;
}

void TvxReportException(const CException& e) {
  // A user exception ends the report silently, without a box.
  if (DynamicDowncast<CUserException>(&e)) return;
  if (DynamicDowncast<CMemoryException>(&e)) {
    TvxMessageBoxId(true, kIdOutOfMemory);
  } else if (DynamicDowncast<CNotSupportedException>(&e)) {
    TvxMessageBoxId(true, kIdNotSupported);
  } else if (auto* a = DynamicDowncast<CArchiveException>(&e)) {
    TvxMessageBoxId(true, kIdArchiveError, TvxArchiveErrorTextId(*a));
  } else if (auto* f = DynamicDowncast<CFileException>(&e)) {
    TvxMessageBoxId(true, kIdFileError, TvxFileErrorTextId(*f));
  } else if (DynamicDowncast<CResourceException>(&e)) {
    TvxMessageBoxId(true, kIdResourceError);
  } else {
    TvxMessageBox(true, std::string());
  }
}

// ---- Files and directories ----

bool TvxFileExists(const char* path) {
  if (!path) return false;
  struct stat st {};
  return ::stat(path, &st) == 0;
}

void TvxAppendBackslash(std::string& path) {
  // Either kind of slash counts as a terminator; an empty path becomes "/".
  if (path.empty() || (path.back() != '/' && path.back() != '\\')) path += '/';
}

void TvxGetTempPath(std::string& out) {
  out.clear();
  // TMP wins over TMPDIR. A variable that is unset, empty or names something other than an
  // existing directory is passed over.
  for (const char* name : {"TMP", "TMPDIR"}) {
    const char* v = std::getenv(name);
    struct stat st {};
    if (v && *v && ::stat(v, &st) == 0 && S_ISDIR(st.st_mode)) {
      out = v;
      break;
    }
  }
  if (out.empty()) out = "/tmp";
  TvxAppendBackslash(out);
}

bool TvxGetTempFileName(std::string& out) {
  std::string dir;
  TvxGetTempPath(dir);
  std::string templ = dir + "~tvxXXXXXX";
  std::vector<char> name(templ.begin(), templ.end());
  name.push_back('\0');
  // mkstemp creates the file itself, so no other process can slip a file or
  // link in between choosing the name and opening it.
  int fd = ::mkstemp(name.data());
  if (fd < 0) {
    out.clear();
    return false;
  }
  ::close(fd);
  // The file now exists, empty and closed, and the caller has to delete it.
  out = name.data();
  return true;
}

// If creation fails the path stays empty, which the destructor takes as nothing to delete.
CTvxTempFile::CTvxTempFile() { TvxGetTempFileName(m_path); }

CTvxTempFile::~CTvxTempFile() {
  if (!m_path.empty()) ::unlink(m_path.c_str());
}

TVX_IMPLEMENT_DYNAMIC(CTvxLargeMemFile, CSharedFile)

CTvxLargeMemFile::CTvxLargeMemFile(UINT growBytes)
    : CSharedFile(GMEM_MOVEABLE | GMEM_SHARE, growBytes ? growBytes : 1024) {}

CTvxLargeMemFile::~CTvxLargeMemFile() {
  if (IsOpen()) Abort();
}

// ---- Numbers and fonts ----

int TvxRound(double value) {
  // NaN and values beyond int are dealt with before the cast, because converting them to int is
  // undefined.
  if (std::isnan(value)) return 0;
  double f = std::floor(value);
  // Halves go up, towards positive infinity: 2.5 gives 3 and -2.5 gives -2.
  double r = value - f < 0.5 ? f : std::ceil(value);
  if (r >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (r <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(r);
}

int TvxClampPosition(long long value) {
  // Half the int range, 1073741823, so that adding or subtracting two clamped positions still fits
  // an int.
  constexpr long long kLimit = std::numeric_limits<int>::max() / 2;
  return static_cast<int>(std::clamp(value, -kLimit, kLimit));
}

void TvxDefaultFontName(std::string& out) { out = "Arial"; }

// ---- Text helpers ----

std::string TvxFormatCV(const char* format, va_list args) {
  CLocaleScope c;
  va_list copy;
  // The first vsnprintf uses up its argument list, so it gets the copy and args stays fresh for a
  // second pass.
  va_copy(copy, args);
  char small[256];
  int n = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (n < 0) return std::string();
  // n excludes the terminator: 255 characters still fit the buffer, 256 take the second pass.
  if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
  std::string out(static_cast<size_t>(n) + 1, '\0');
  std::vsnprintf(out.data(), out.size(), format, args);
  out.resize(static_cast<size_t>(n));
  return out;
}

std::string TvxFormatC(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string out = TvxFormatCV(format, args);
  va_end(args);
  return out;
}

// Accepts a format only if it consumes exactly one argument of the wanted family, and tells which
// type to pass. With floating set, "%5.2f" gives Double; "%d %d", plain text and a null format
// give None.
TvxFormatArg TvxCheckFormat(const char* format, bool floating) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  TvxFormatArg kind = TvxFormatArg::None;
  int conversions = 0;
  for (const char* p = format; p && *p; ++p) {
    if (*p != '%') continue;
    ++p;
    if (*p == '%') continue;
    while (*p && std::string_view("-+ #0'").find(*p) != std::string_view::npos) ++p;
    int digits = 0;
    while (digit(*p)) ++p, ++digits;
    // Widths and precisions stop at three digits, which bounds the output. A '*' is not a digit,
    // so it lands in conv and is refused there.
    if (digits > 3) return TvxFormatArg::None;
    if (*p == '.') {
      ++p;
      digits = 0;
      while (digit(*p)) ++p, ++digits;
      if (digits > 3) return TvxFormatArg::None;
    }
    std::string len;
    while (*p && std::string_view("hlLq").find(*p) != std::string_view::npos && len.size() < 2) len += *p++;
    const char conv = *p;
    // The format ended inside a conversion; returning here also keeps the loop from stepping past
    // the terminator.
    if (!conv) return TvxFormatArg::None;
    ++conversions;
    if (floating) {
      if (std::string_view("fFeEgGaA").find(conv) == std::string_view::npos) return TvxFormatArg::None;
      if (len.empty() || len == "l")
        kind = TvxFormatArg::Double;
      else if (len == "L")
        kind = TvxFormatArg::LongDouble;
      else
        return TvxFormatArg::None;
    } else {
      // 's' and 'n' are missing from the list because they would treat the number passed as a
      // pointer.
      if (std::string_view("diouxXc").find(conv) == std::string_view::npos) return TvxFormatArg::None;
      if (len.empty() || len == "h" || len == "hh")
        kind = TvxFormatArg::Int;
      else if (len == "l" && conv != 'c')
        kind = TvxFormatArg::Long;
      else if ((len == "ll" || len == "q") && conv != 'c')
        kind = TvxFormatArg::LongLong;
      else
        return TvxFormatArg::None;
    }
  }
  return conversions == 1 ? kind : TvxFormatArg::None;
}

double TvxStrToDoubleC(const std::string& text) {
  CLocaleScope c;
  // Reads the leading number and ignores what follows, so "1.5mm" gives 1.5; text without a number
  // gives 0.
  return std::strtod(text.c_str(), nullptr);
}

std::string TvxUtf8Left(std::string_view text, size_t chars) {
  size_t i = 0, n = 0;
  while (i < text.size() && n < chars) {
    // Takes one lead byte, then its continuation bytes (binary 10xxxxxx), and counts them as one
    // character.
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    ++n;
  }
  return std::string(text.substr(0, i));
}

// Counts the bytes that are not continuation bytes, so "é", two bytes long, counts as 1.
size_t TvxUtf8Length(std::string_view text) {
  size_t n = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}
