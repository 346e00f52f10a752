/*
 * Keeps settings as section/key texts in one of three places: an ini file, an opened registry key,
 * or the program's own profile when registry mode has no open key. The mode, file name and
 * open-key flag choose the place, so a location should be set before values are read or written.
 * Numbers, quoted texts, multi-line texts and window placements are turned into plain texts and go
 * through the same string reads and writes. The derived classes differ mainly in the location
 * their constructors pick and in the keys they use.
 */
#include "framework/records/ini_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <vector>

#include "framework/records/tvx_helpers.h"
#include "platform/core/inifile_backend.h"
#include "platform/core/profile.h"

TVX_IMPLEMENT_DYNAMIC(CTvxIniFile, CObject)
TVX_IMPLEMENT_DYNAMIC(CKalvxCfgFile, CTvxIniFile)
TVX_IMPLEMENT_DYNAMIC(CKalvxIniFile, CTvxIniFile)
TVX_IMPLEMENT_DYNAMIC(CUserIniFile, CTvxIniFile)
TVX_IMPLEMENT_DYNAMIC(CAppUserFile, CUserIniFile)
TVX_IMPLEMENT_DYNAMIC(CProjectIniFile, CTvxIniFile)

namespace {

constexpr int kTextRoom = 256;
constexpr int kIntRoom = 33;
constexpr int kDoubleRoom = 50;
// A registry text value holds at most this many characters, terminator included.
constexpr int kRegistryRoom = 256;
// Bounds a damaged "Count" so that reading a multi-line value cannot run away.
constexpr LONG kMaxLines = 1000;

// atol in the C conventions, held to the 32-bit range.
LONG ToLong(const std::string& text) {
  // Text without leading digits gives 0, and reading stops at the first character that is not a
  // digit: "12px" gives 12. "3000000000" is held to 2147483647 instead of wrapping to a negative
  // number.
  errno = 0;
  long long v = std::strtoll(text.c_str(), nullptr, 10);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<LONG>(v);
}

// Runs of commas, semicolons and blanks count as one separator, so "2, 500" gives "2" and "500".
// Empty fields vanish: "1,,3" gives two tokens, not three, and later fields move up.
std::vector<std::string> Tokens(const std::string& text) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t b = text.find_first_not_of(",; ", pos);
    if (b == std::string::npos) break;
    size_t e = text.find_first_of(",; ", b);
    if (e == std::string::npos) e = text.size();
    out.push_back(text.substr(b, e - b));
    pos = e;
  }
  return out;
}

int Length(const std::string& text) { return static_cast<int>(TvxUtf8Length(text)); }

}  // namespace

// ---- Placement and key helpers ----

std::string TvxFormatPlacement(const WINDOWPLACEMENT& wp) {
  // The eleven fields are stored by position, without names. Their order must stay the same as in
  // TvxParsePlacement, or placements already stored would be read into the wrong members.
  return TvxFormatC("%u,%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", wp.length, wp.flags, wp.showCmd, wp.ptMinPosition.x,
                    wp.ptMinPosition.y, wp.ptMaxPosition.x, wp.ptMaxPosition.y, wp.rcNormalPosition.left,
                    wp.rcNormalPosition.top, wp.rcNormalPosition.right, wp.rcNormalPosition.bottom);
}

bool TvxParsePlacement(const std::string& text, WINDOWPLACEMENT& wp) {
  std::vector<std::string> t = Tokens(text);
  // A short text, such as the empty default of a missing value, is refused before anything is
  // assigned, so the caller's placement keeps its contents. Tokens after the eleventh are ignored.
  if (t.size() < 11) return false;
  LONG v[11];
  for (int i = 0; i < 11; ++i) v[i] = ToLong(t[static_cast<size_t>(i)]);
  wp.length = static_cast<UINT>(v[0]);
  wp.flags = static_cast<UINT>(v[1]);
  wp.showCmd = static_cast<UINT>(v[2]);
  wp.ptMinPosition.x = v[3];
  wp.ptMinPosition.y = v[4];
  wp.ptMaxPosition.x = v[5];
  wp.ptMaxPosition.y = v[6];
  wp.rcNormalPosition.left = v[7];
  wp.rcNormalPosition.top = v[8];
  wp.rcNormalPosition.right = v[9];
  wp.rcNormalPosition.bottom = v[10];
  return true;
}

std::string TvxNumberedKey(const std::string& name, int n, bool zeroBased) {
  std::string out;
  TvxAppendNumber(out, name, n, zeroBased);
  return out;
}

void TvxAppendNumber(std::string& out, const std::string& name, int n, bool zeroBased) {
  // Callers count from 0 while the stored names count from 1 unless zeroBased is set: "Fil" with 0
  // gives "Fil1", "Oppsett" with 0 and zeroBased gives "Oppsett0". The sum is made in long long so
  // that the largest int does not overflow.
  out = name + std::to_string(zeroBased ? static_cast<long long>(n) : static_cast<long long>(n) + 1);
}

std::string TvxRecentFileKey(int n) { return TvxNumberedKey("Fil", n); }
std::string TvxWindowKey(int n) { return TvxNumberedKey("Vindu", n); }
std::string TvxSetupSection(int n) { return TvxNumberedKey("Oppsett", n, true); }

// ---- CTvxIniFile: location ----

CTvxIniFile::CTvxIniFile() = default;
CTvxIniFile::~CTvxIniFile() = default;

void CTvxIniFile::SetFileName(const std::string& path) { m_strFileName = path; }

// Null stands for "no file chosen"; OpenFile, ReadValue, WriteString and DeleteValue test for it.
const char* CTvxIniFile::GetFileName() const { return m_strFileName.empty() ? nullptr : m_strFileName.c_str(); }

bool CTvxIniFile::FileExistsIn(const std::string& name, const std::string& dir) {
  std::string path = dir;
  if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
  path += name;
  return TvxFileExists(path.c_str());
}

// Searches dir1, then dir2, then either the system directory or the bare name. The bare name is
// not tried when useSystemDir is set. A true answer does not mean that the file exists; m_bFound
// tells that.
bool CTvxIniFile::OpenFile(const std::string& name, const char* dir1, const char* dir2, bool useSystemDir) {
  // A name already set wins and even the mode stays as it is. To move to another file, clear the
  // name first, as CloseLocation does.
  if (GetFileName()) return true;
  auto join = [&](const std::string& dir) {
    std::string p = dir;
    if (!p.empty() && p.back() != '/' && p.back() != '\\') p += '/';
    return p + name;
  };
  std::string path;
  m_bFound = 0;
  if (dir1 && FileExistsIn(name, dir1)) {
    path = join(dir1);
    m_bFound = 1;
  } else if (dir2 && FileExistsIn(name, dir2)) {
    path = join(dir2);
    m_bFound = 1;
  } else if (useSystemDir) {
    path = join(TvxSystemDir().string());
    m_bFound = TvxFileExists(path.c_str()) ? 1 : 0;
  } else if (TvxFileExists(name.c_str())) {
    path = name;
    m_bFound = 1;
  } else {
    // Nothing was found, yet a path is still chosen, preferring dir1, so that later writes have a
    // target. m_bFound stays 0.
    path = dir1 ? join(dir1) : dir2 ? join(dir2) : name;
  }
  SetFileName(path);
  m_nMode = modeIniFile;
  m_bKeyOpen = false;
  return true;
}

// With tryOpenFirst an existing key is accepted without a create call. On failure the former
// location is left untouched; on success the file name is kept, which would make a later OpenFile
// return at once.
bool CTvxIniFile::OpenRegistryKey(const std::string& keyPath, bool tryOpenFirst) {
  if (keyPath.empty()) return false;
  bool opened = tryOpenFirst && TvxRegKeyExists(keyPath);
  if (!opened && !TvxRegCreateKey(keyPath)) return false;
  m_bFound = 1;
  m_nMode = modeRegistry;
  m_strKeyName = keyPath;
  m_bKeyOpen = true;
  return true;
}

void CTvxIniFile::CloseLocation() {
  m_bKeyOpen = false;
  m_nMode = modeIniFile;
  m_bFound = 0;
  m_strKeyName.clear();
  SetFileName(std::string());
}

// ---- CTvxIniFile: values ----

bool CTvxIniFile::ReadValue(const std::string& section, const std::string& key, std::string& out) {
  // An absent value leaves `out` unchanged, so callers put in the default themselves. An ini-file
  // location without a name counts as absent too.
  std::optional<std::string> v;
  if (m_nMode == modeIniFile) {
    if (const char* file = GetFileName()) v = tvx::IniReadValue(file, section, key, tvx::IniFlavour::Private);
  } else if (m_bKeyOpen) {
    v = TvxRegReadString(m_strKeyName, section, key);
  } else {
    v = TvxGetProfileString(section, key);
  }
  if (!v) return false;
  out = std::move(*v);
  return true;
}

// An empty text is treated differently by place: an ini file is handed the empty text as a value,
// while an open registry key has the value deleted.
bool CTvxIniFile::WriteString(const std::string& section, const std::string& key, const std::string& text) {
  if (m_nMode == modeIniFile) {
    const char* file = GetFileName();
    return file && tvx::IniWriteValue(file, section, key, text, tvx::IniFlavour::Private);
  }
  if (m_bKeyOpen) return WriteRegistryString(section, key, text);
  return TvxWriteProfileString(section, key, text);
}

bool CTvxIniFile::WriteRegistryString(const std::string& section, const std::string& key, const std::string& text) {
  if (!m_bKeyOpen) return false;
  if (text.empty()) return TvxRegDeleteValue(m_strKeyName, section, key);
  return TvxRegWriteString(m_strKeyName, section, key, text);
}

bool CTvxIniFile::DeleteValue(const std::string& section, const std::string& key) {
  if (m_nMode == modeIniFile) {
    const char* file = GetFileName();
    // The missing optional asks for removal, unlike the empty string that WriteString may pass.
    return file && tvx::IniWriteValue(file, section, key, std::nullopt, tvx::IniFlavour::Private);
  }
  if (m_bKeyOpen) return TvxRegDeleteValue(m_strKeyName, section, key);
  return TvxWriteProfileString(section, key, std::nullopt);
}

bool CTvxIniFile::Flush() {
  // Every write has already replaced the file on disk.
  return true;
}

int CTvxIniFile::ReadString(const std::string& section, const std::string& key, const std::string& def,
                            std::string& out) {
  if (m_nMode == modeIniFile) return ReadIntoBuffer(section, key, def, out, kTextRoom);
  if (m_bKeyOpen) {
    // The result of ReadRegistryString is dropped because it counts a terminator for stored
    // values; the length is taken afresh so that the places agree.
    ReadRegistryString(section, key, def, out);
    return Length(out);
  }
  if (!ReadValue(section, key, out)) out = def;
  return Length(out);
}

int CTvxIniFile::ReadRegistryString(const std::string& section, const std::string& key, const std::string& def,
                                    std::string& out) {
  std::string v;
  if (m_bKeyOpen) {
    // A text of 256 characters or more does not fit with its terminator and is treated as missing
    // rather than cut. For a stored "abc" the answer is 4, for a default "abc" it is 3.
    if (auto r = TvxRegReadString(m_strKeyName, section, key); r && Length(*r) < kRegistryRoom) {
      out = std::move(*r);
      return Length(out) + 1;
    }
  }
  out = def;
  return Length(out);
}

int CTvxIniFile::ReadIntoBuffer(const std::string& section, const std::string& key, const std::string& def,
                                std::string& out, int size) {
  if (m_nMode == modeRegistry && m_bKeyOpen) {
    ReadRegistryString(section, key, def, out);
  } else if (!ReadValue(section, key, out)) {
    out = def;
  }
  // The cut applies to defaults as well as stored texts. A size of zero or less gives an empty
  // text.
  out = TvxUtf8Left(out, size > 0 ? static_cast<size_t>(size) : 0);
  return Length(out);
}

LONG CTvxIniFile::ReadInt(const std::string& section, const std::string& key, LONG def) {
  std::string text;
  // The default travels as text and is parsed back, so a missing value yields it unchanged. A
  // value that is present but not a number gives 0, not the default.
  ReadIntoBuffer(section, key, std::to_string(def), text, kIntRoom);
  return ToLong(text);
}

bool CTvxIniFile::WriteInt(const std::string& section, const std::string& key, LONG value) {
  return WriteString(section, key, std::to_string(value));
}

double CTvxIniFile::ReadDouble(const std::string& section, const std::string& key, double def) {
  std::string text;
  // A missing value gives the default itself rather than its six-decimal text,
  // which would lose small defaults.
  if (!ReadValue(section, key, text)) return def;
  // ReadValue does not apply the registry length limit, so it is repeated here to match
  // ReadRegistryString.
  if (m_nMode == modeRegistry && m_bKeyOpen && Length(text) >= kRegistryRoom) return def;
  return TvxStrToDoubleC(TvxUtf8Left(text, kDoubleRoom));
}

bool CTvxIniFile::WriteDouble(const std::string& section, const std::string& key, double value) {
  // Six decimals are stored: 0.1234567 is written as 0.123457.
  return WriteString(section, key, TvxFormatC("%lf", value));
}

int CTvxIniFile::ReadQuotedString(const std::string& section, const std::string& key, const std::string& def,
                                  std::string& out) {
  ReadIntoBuffer(section, key, def, out, kTextRoom);
  // Takes off at most one quote at either end. The second emptiness test matters for a text that
  // is a single quote, which is already empty after the first step.
  if (!out.empty() && out.front() == '"') out.erase(0, 1);
  if (!out.empty() && out.back() == '"') out.pop_back();
  return Length(out);
}

bool CTvxIniFile::WriteQuotedString(const std::string& section, const std::string& key, const std::string& text) {
  // With the quotes an empty text is stored as two characters, so an open registry key keeps it
  // instead of deleting the value.
  return WriteString(section, key, "\"" + text + "\"");
}

void CTvxIniFile::ReadLines(const std::string& section, const std::string& def, std::string& out) {
  // A missing, zero or negative "Count" means that nothing was stored and gives the default. A
  // stored count of 1 with an empty line gives an empty text instead.
  LONG count = ReadInt(section, "Count", 0);
  if (count <= 0) {
    out = def;
    return;
  }
  if (count > kMaxLines) count = kMaxLines;
  out.clear();
  for (LONG i = 1; i <= count; ++i) {
    std::string line;
    // The counter already starts at 1, hence zeroBased: the keys run "Line1", "Line2" and so on. A
    // line that is missing reads as empty and still takes its place in the text.
    ReadString(section, TvxNumberedKey("Line", static_cast<int>(i), true), std::string(), line);
    if (i > 1) out += "\r\n";
    out += line;
  }
}

bool CTvxIniFile::WriteLines(const std::string& section, const std::string& text) {
  // The former count must be read before "Count" is overwritten, since it tells which surplus
  // lines to remove.
  LONG old = ReadInt(section, "Count", 0);
  std::vector<std::string> pieces;
  size_t pos = 0;
  for (;;) {
    // Lines end at a carriage return, with a following line feed swallowed; a line feed alone
    // stays inside its line. "a\r\nb" gives two pieces, and a text ending in a line break gives an
    // empty last piece. An empty text still gives one piece.
    size_t cr = text.find('\r', pos);
    if (cr == std::string::npos) {
      pieces.push_back(text.substr(pos));
      break;
    }
    pieces.push_back(text.substr(pos, cr - pos));
    pos = cr + 1;
    if (pos < text.size() && text[pos] == '\n') ++pos;
  }
  bool ok = true;
  LONG n = 0;
  // The write stands before `&& ok`, so the remaining lines are still written after one has
  // failed.
  for (const auto& piece : pieces)
    ok = WriteString(section, TvxNumberedKey("Line", static_cast<int>(++n), true), piece) && ok;
  if (old > kMaxLines) old = kMaxLines;
  // Going from five lines to two deletes "Line3" to "Line5". A failed deletion does not change the
  // answer, as the new count keeps readers away from those lines.
  for (LONG i = n + 1; i <= old; ++i) DeleteValue(section, TvxNumberedKey("Line", static_cast<int>(i), true));
  return WriteInt(section, "Count", n) && ok;
}

// ---- The kinds ----

CKalvxCfgFile::CKalvxCfgFile() {
  const std::string key = "Software\\TQL";
  std::string dir;
  // The registry key is accepted only when it yields a program directory; an existing but empty
  // key falls through to the file.
  if (OpenRegistryKey(key, true)) {
    GetProgramDir(dir);
    if (!dir.empty()) return;
  }
  CloseLocation();
  // The null directories leave just the system directory to look in. The name is set even if the
  // file is missing, and the read below then decides.
  OpenFile("KALVX.CFG", nullptr, nullptr, true);
  GetProgramDir(dir);
  if (dir.empty()) {
    // Neither place gave a directory, so the object ends on the registry key. The name is cleared
    // because OpenRegistryKey would leave it set.
    SetFileName(std::string());
    OpenRegistryKey(key, true);
  }
}

void CKalvxCfgFile::GetProgramDir(std::string& out) { ReadString("KALVX", "Kalvx", "", out); }
void CKalvxCfgFile::GetUserId(std::string& out) { ReadString("KALVX", "KalvxUser", "", out); }

CKalvxIniFile::CKalvxIniFile() { OpenRegistryKey("Software\\TQL\\KALVX", false); }

void CKalvxIniFile::GetUserName(std::string& out) { ReadString("Bruker", "Navn", "", out); }
// With the key open, setting an empty text deletes the value; the getter's default is empty, so it
// reads back the same.
bool CKalvxIniFile::SetUserName(const std::string& text) { return WriteString("Bruker", "Navn", text); }
void CKalvxIniFile::GetAddress1(std::string& out) { ReadString("Bruker", "Adresse1", "", out); }
bool CKalvxIniFile::SetAddress1(const std::string& text) { return WriteString("Bruker", "Adresse1", text); }
void CKalvxIniFile::GetAddress2(std::string& out) { ReadString("Bruker", "Adresse2", "", out); }
void CKalvxIniFile::GetPostalPlace(std::string& out) { ReadString("Bruker", "Poststed", "", out); }
bool CKalvxIniFile::SetPostalPlace(const std::string& text) { return WriteString("Bruker", "Poststed", text); }
void CKalvxIniFile::GetPhone(std::string& out) { ReadString("Bruker", "Telefon", "", out); }
bool CKalvxIniFile::SetPhone(const std::string& text) { return WriteString("Bruker", "Telefon", text); }
void CKalvxIniFile::GetFax(std::string& out) { ReadString("Bruker", "Telefaks", "", out); }
bool CKalvxIniFile::SetFax(const std::string& text) { return WriteString("Bruker", "Telefaks", text); }
void CKalvxIniFile::GetUserVariable(std::string& out) { ReadString("Nett", "Uservar", "", out); }
LONG CKalvxIniFile::GetPrintLogo() { return ReadInt("Utskrift", "KalvxLogo", 0); }

// Registry mode without an open key sends reads and writes to the program's profile until a key or
// file is opened.
CUserIniFile::CUserIniFile() { m_nMode = modeRegistry; }

bool CUserIniFile::ReadMainWindowPlacement(WINDOWPLACEMENT& wp) {
  std::string text;
  ReadString("Oppsett", "Vindu", "", text);
  return TvxParsePlacement(text, wp);
}

bool CUserIniFile::WriteMainWindowPlacement(const WINDOWPLACEMENT& wp) {
  return WriteString("Oppsett", "Vindu", TvxFormatPlacement(wp));
}

int CUserIniFile::ReadIntermediateFileMode(int& size) {
  size = 0;
  std::string text;
  ReadIntoBuffer("Oppsett", "Mellomfil", "", text, kTextRoom);
  std::vector<std::string> t = Tokens(text);
  if (t.empty()) return 0;
  int mode = static_cast<int>(ToLong(t[0]));
  // The second number counts in mode 2 alone and is held to 0..65535: "2,500" gives mode 2 and
  // size 500, "2,70000" gives size 65535, "1,500" gives mode 1 and size 0.
  if (mode == 2 && t.size() > 1) {
    LONG s = ToLong(t[1]);
    size = s < 0 ? 0 : s > 65535 ? 65535 : static_cast<int>(s);
  }
  return mode;
}

void CUserIniFile::ReadRecentFile(int n, std::string& out) { ReadString("SisteFiler", TvxRecentFileKey(n), "", out); }

bool CUserIniFile::WriteRecentFile(int n, const std::string& text) {
  return WriteString("SisteFiler", TvxRecentFileKey(n), text);
}

COLORREF CUserIniFile::ReadColour(int n, COLORREF def) {
  // The colour passes through a signed 32-bit number in both directions. 0xFF000000 is stored as
  // -16777216 and comes back intact; written unsigned, ToLong would cut it to 2147483647.
  return static_cast<COLORREF>(ReadInt("Oppsett", TvxNumberedKey("Farge", n), static_cast<LONG>(def)));
}

bool CUserIniFile::WriteColour(int n, COLORREF value) {
  return WriteInt("Oppsett", TvxNumberedKey("Farge", n), static_cast<LONG>(value));
}

// The default 1 agrees with CTvxDocumentApp's initial setting, a progress dialog without Cancel.
int CUserIniFile::ReadCancelCalculation() { return static_cast<int>(ReadInt("Oppsett", "AvbrytBeregning", 1)); }

bool CAppUserFile::ReadWindowPlacement(int n, int m, WINDOWPLACEMENT& wp) {
  std::string text;
  // The section counts from 0 and the key from 1: n = 0 and m = 0 read "Vindu1" in "Oppsett0". The
  // main window's placement lives apart, under "Vindu" in "Oppsett".
  ReadString(TvxSetupSection(n), TvxWindowKey(m), "", text);
  return TvxParsePlacement(text, wp);
}

bool CAppUserFile::WriteWindowPlacement(int n, int m, const WINDOWPLACEMENT& wp) {
  return WriteString(TvxSetupSection(n), TvxWindowKey(m), TvxFormatPlacement(wp));
}

CProjectIniFile::CProjectIniFile() { OpenRegistryKey("Software\\TQL\\KALVX\\Daduro", false); }

CProjectIniFile::CProjectIniFile(const std::string& path) {
  // The given path is taken without a search, whether or not the file exists; m_bFound records
  // which. A later OpenFile keeps this path.
  SetFileName(path);
  m_nMode = modeIniFile;
  m_bFound = TvxFileExists(path.c_str()) ? 1 : 0;
}
