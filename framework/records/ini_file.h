#pragma once
// The framework's one settings interface: sections of named values read and
// written as text, numbers, quoted texts and multi-line texts, over three
// back ends: a private INI file, a key of the current user's registry (each
// section a subkey, each value a text value) or the program's application
// profile. Stores are short-lived: made where needed, used for a few values,
// destroyed; every write reaches the store at once.
#include <string>

#include "platform/core/object.h"
#include "platform/core/types.h"

// A window's placement as the settings keep it.
struct WINDOWPLACEMENT {
  UINT length = 44;
  UINT flags = 0;
  UINT showCmd = 0;
  struct {
    LONG x = 0, y = 0;
  } ptMinPosition, ptMaxPosition;
  struct {
    LONG left = 0, top = 0, right = 0, bottom = 0;
  } rcNormalPosition;
};

// The eleven numbers of a placement, decimal, separated by ",": length,
// flags, show command, minimised x, y, maximised x, y, normal left, top,
// right, bottom.
std::string TvxFormatPlacement(const WINDOWPLACEMENT& wp);
// Splits at ',', ';' and ' '; needs all eleven numbers, else answers false and
// leaves the placement as it was.
bool TvxParsePlacement(const std::string& text, WINDOWPLACEMENT& wp);

// "name" followed by n + 1 (or by n itself when zero-based).
std::string TvxNumberedKey(const std::string& name, int n, bool zeroBased = false);
void TvxAppendNumber(std::string& out, const std::string& name, int n, bool zeroBased = false);
std::string TvxRecentFileKey(int n);  // "Fil" + (n + 1)
std::string TvxWindowKey(int n);      // "Vindu" + (n + 1)
std::string TvxSetupSection(int n);   // "Oppsett" + n

struct CTvxPageFont;

class CTvxIniFile : public CObject {
  TVX_DECLARE_DYNAMIC(CTvxIniFile)
 public:
  enum Mode { modeIniFile = 0, modeRegistry = 1 };

  // No location yet: reads give their defaults and writes fail until a file
  // or key is opened.
  CTvxIniFile();
  ~CTvxIniFile() override;
  CTvxIniFile(const CTvxIniFile&) = delete;
  CTvxIniFile& operator=(const CTvxIniFile&) = delete;

  virtual void SetFileName(const std::string& path);
  // The path of the private INI file, or null when none is set.
  virtual const char* GetFileName() const;

  // Looks for the file in the first folder, then the second. Found in
  // neither: with useSystemDir the workplace folder is used whether the file
  // is there or not; without, the name alone is tried and then the first (else
  // the second) folder is used. Nothing happens when a file name is already
  // set. The mode becomes the INI file.
  bool OpenFile(const std::string& name, const char* dir1, const char* dir2, bool useSystemDir);
  // Opens (with tryOpenFirst) or creates a current-user key. False for an
  // empty path.
  bool OpenRegistryKey(const std::string& keyPath, bool tryOpenFirst);
  // Forgets the key and any file name: no location, mode 0.
  void CloseLocation();
  static bool FileExistsIn(const std::string& name, const std::string& dir);

  bool WriteString(const std::string& section, const std::string& key, const std::string& text);
  // Registry back end: an empty text deletes the value.
  bool WriteRegistryString(const std::string& section, const std::string& key, const std::string& text);
  bool DeleteValue(const std::string& section, const std::string& key);
  bool Flush();

  // The text and its length in characters; the default when missing.
  int ReadString(const std::string& section, const std::string& key, const std::string& def, std::string& out);
  // The value and its length in characters plus one; the default and its
  // length when the value is missing or longer than 255 characters.
  int ReadRegistryString(const std::string& section, const std::string& key, const std::string& def, std::string& out);
  // At most `size` characters of the value (or the default).
  int ReadIntoBuffer(const std::string& section, const std::string& key, const std::string& def, std::string& out,
                     int size);

  // Decimal text; a value that does not start with a number reads as 0.
  LONG ReadInt(const std::string& section, const std::string& key, LONG def);
  LONG ReadIntValue(const std::string& section, const std::string& key, LONG def) { return ReadInt(section, key, def); }
  bool WriteInt(const std::string& section, const std::string& key, LONG value);
  // "%lf" text (six decimals); a value that is not a number reads as 0.0.
  double ReadDouble(const std::string& section, const std::string& key, double def);
  bool WriteDouble(const std::string& section, const std::string& key, double value);
  // One leading and one trailing double quote are dropped when present.
  int ReadQuotedString(const std::string& section, const std::string& key, const std::string& def, std::string& out);
  bool WriteQuotedString(const std::string& section, const std::string& key, const std::string& text);

  // A multi-line text kept as "Count" and "Line1".. "LineN" in its own
  // section; lines are joined with CR LF.
  void ReadLines(const std::string& section, const std::string& def, std::string& out);
  bool WriteLines(const std::string& section, const std::string& text);

  bool IsFound() const { return m_bFound != 0; }
  int GetMode() const { return m_nMode; }
  bool HasOpenKey() const { return m_bKeyOpen; }
  const std::string& GetKeyName() const { return m_strKeyName; }

 protected:
  // The raw value, or false when missing (every back end).
  bool ReadValue(const std::string& section, const std::string& key, std::string& out);

  std::string m_strFileName;
  std::string m_strKeyName;
  int m_bFound = 0;
  int m_nMode = modeIniFile;
  bool m_bKeyOpen = false;
};

// The workplace configuration: the registry key "Software\TQL", or the file
// KALVX.CFG in the workplace folder when the key names no program folder.
class CKalvxCfgFile : public CTvxIniFile {
  TVX_DECLARE_DYNAMIC(CKalvxCfgFile)
 public:
  CKalvxCfgFile();
  void GetProgramDir(std::string& out);  // [KALVX] "Kalvx"
  void GetUserId(std::string& out);      // [KALVX] "KalvxUser"
};

// The family's data of the user's company and network, key "Software\TQL\KALVX".
class CKalvxIniFile : public CTvxIniFile {
  TVX_DECLARE_DYNAMIC(CKalvxIniFile)
 public:
  CKalvxIniFile();
  void GetUserName(std::string& out);
  bool SetUserName(const std::string& text);
  void GetAddress1(std::string& out);
  bool SetAddress1(const std::string& text);
  void GetAddress2(std::string& out);
  void GetPostalPlace(std::string& out);
  bool SetPostalPlace(const std::string& text);
  void GetPhone(std::string& out);
  bool SetPhone(const std::string& text);
  void GetFax(std::string& out);
  bool SetFax(const std::string& text);
  void GetUserVariable(std::string& out);  // [Nett] "Uservar"
  LONG GetPrintLogo();                     // [Utskrift] "KalvxLogo"
};

// The program's per-user settings in its application profile.
class CUserIniFile : public CTvxIniFile {
  TVX_DECLARE_DYNAMIC(CUserIniFile)
 public:
  // The application profile.
  CUserIniFile();
  bool ReadMainWindowPlacement(WINDOWPLACEMENT& wp);
  bool WriteMainWindowPlacement(const WINDOWPLACEMENT& wp);
  // The intermediate-file mode of print files ([Oppsett] "Mellomfil"): 1 disk,
  // 2 shared memory with a grow size (0..65535), 3 plain memory; 0 when unset.
  int ReadIntermediateFileMode(int& size);
  void ReadRecentFile(int n, std::string& out);
  bool WriteRecentFile(int n, const std::string& text);
  COLORREF ReadColour(int n, COLORREF def);
  bool WriteColour(int n, COLORREF value);
  // 0 no progress dialog, 1 dialog without Cancel, 2 or more with Cancel.
  int ReadCancelCalculation();
};

class CAppUserFile : public CUserIniFile {
  TVX_DECLARE_DYNAMIC(CAppUserFile)
 public:
  CAppUserFile() = default;
  // Placement of frame m of kind n: section "Oppsett" + n, key "Vindu" + (m + 1).
  bool ReadWindowPlacement(int n, int m, WINDOWPLACEMENT& wp);
  bool WriteWindowPlacement(int n, int m, const WINDOWPLACEMENT& wp);
};

// Page-setup values: the user's defaults under "Software\TQL\KALVX\Daduro",
// or a template file used as a private INI file.
//
// A template comes from outside: every text read is bounded (single-line
// texts to 255 characters, multi-line texts to 4096) and font lines keep at
// most 31 characters of face name.
class CProjectIniFile : public CTvxIniFile {
  TVX_DECLARE_DYNAMIC(CProjectIniFile)
 public:
  CProjectIniFile();
  explicit CProjectIniFile(const std::string& path);

  LONG GetFlag();
  bool SetFlag(LONG flags);
  double GetTopMargin();
  bool SetTopMargin(double mm);
  double GetBottomMargin();
  bool SetBottomMargin(double mm);
  double GetLeftMargin();
  bool SetLeftMargin(double mm);
  double GetRightMargin();
  bool SetRightMargin(double mm);
  double GetPenWidth();
  bool SetPenWidth(double mm);
  LONG GetPagenoStart();
  bool SetPagenoStart(LONG number);
  // Quoted in the store, so that its blanks survive.
  void GetPagenoPrefix(std::string& out);
  bool SetPagenoPrefix(const std::string& text);
  // Multi-line texts (lines joined with CR LF).
  void GetFirstPageText(std::string& out);
  bool SetFirstPageText(const std::string& text);
  void GetLastPageText(std::string& out);
  bool SetLastPageText(const std::string& text);
  void GetHeaderText(std::string& out);
  bool SetHeaderText(const std::string& text);
  void GetFooterText(std::string& out);
  bool SetFooterText(const std::string& text);
  void GetInitials(std::string& out);
  bool SetInitials(const std::string& text);
  LONG GetBlankLineCount();
  bool SetBlankLineCount(LONG count);
  // Blank lines at position i (0-based; the key is "Blanks" + (i + 1)).
  LONG GetBlankLines(int i);
  bool SetBlankLines(int i, LONG count);
  LONG GetFontCount();
  bool SetFontCount(LONG count);
  // Font i (0-based), the built-in font i where nothing is stored.
  void GetFont(int i, CTvxPageFont& font);
  bool SetFont(int i, const CTvxPageFont& font);
  bool SetTitle(const std::string& title);
  // Every key of the page setup with its built-in value.
  bool WriteDefaults();
};
