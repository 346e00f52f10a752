#pragma once
// The page layout that every program's root record carries for its printouts:
// option flags, margins, pen widths, page numbering, heading and page texts, one
// font per kind of printed text and one blank-line count per report position.
// The root record also receives the document's life-cycle hooks.
#include <cstring>
#include <string>

#include "framework/records/record.h"
#include "framework/records/record_list.h"

class CTvxIniFile;

// Print option flags (column 0 of the page layout), one per check box of the
// page setup.
enum TvxPrintFlags : DWORD {
  TVX_PF_NEW_PAGE_CHAPTER = 0x1,
  TVX_PF_REPEAT_TABLE_HEAD = 0x2,
  TVX_PF_TABLE_LEGENDS = 0x4,
  TVX_PF_CONTENTS = 0x8,
  TVX_PF_PAGE_FRAME = 0x10,
  TVX_PF_FIGURE_FRAME = 0x20,
  TVX_PF_TITLE_COMPANY = 0x40,
  TVX_PF_TITLE_ADDRESS = 0x80,
  TVX_PF_TITLE_PROJECT = 0x100,
  TVX_PF_TITLE_DOCUMENT = 0x200,
  TVX_PF_TITLE_DATE = 0x400,
  TVX_PF_TITLE_TIME = 0x800,
  TVX_PF_TITLE_SIGNATURE = 0x1000,
  TVX_PF_TITLE_PROGRAM_ID = 0x2000,
  TVX_PF_TITLE_DOCUMENT_ID = 0x4000,
  TVX_PF_LAST_PAGE_TEXT = 0x8000,
  TVX_PF_HEADER_PAGE_NUMBER = 0x10000,
  TVX_PF_HEADER_DATE_TIME = 0x20000,
  TVX_PF_HEADER_COMPANY = 0x40000,
  TVX_PF_HEADER_PROJECT = 0x80000,
  TVX_PF_HEADER_DOCUMENT = 0x100000,
  TVX_PF_HEADER_MODULE = 0x200000,
  TVX_PF_HEADER_CHAPTER = 0x400000,
  TVX_PF_HEADER_RULE_BEFORE = 0x800000,
  TVX_PF_HEADER_RULE_AFTER = 0x1000000,
  TVX_PF_FOOTER_TEXT = 0x2000000,
  TVX_PF_FOOTER_RULE_BEFORE = 0x4000000,
  TVX_PF_FOOTER_RULE_AFTER = 0x8000000,
  TVX_PF_FOOTER_DOCUMENT_ID = 0x10000000,
};

// Every option but the chapter page break, the figure frame, the last-page
// text, the rule before the header and the rule after and document id of the
// footer.
inline constexpr LONG TVX_DEFAULT_PRINT_FLAGS = 125796318;  // 0x077F7FDE

// Page-setup values while nothing is stored (margins and pen width in mm).
inline constexpr double TVX_DEFAULT_TOP_MARGIN = 10;
inline constexpr double TVX_DEFAULT_BOTTOM_MARGIN = 10;
inline constexpr double TVX_DEFAULT_LEFT_MARGIN = 20;
inline constexpr double TVX_DEFAULT_RIGHT_MARGIN = 10;
inline constexpr double TVX_DEFAULT_PEN_WIDTH = 0.1;

// The twelve kinds of printed text, in the order of the font list.
inline constexpr int TVX_FONT_COUNT = 12;
// The seven report positions, in the order of the blank-line list.
inline constexpr int TVX_BLANK_LINE_COUNT = 7;
// Names of the text kinds (ids + 0 .. 11) and of the positions (ids + 0 .. 6).
inline constexpr UINT IDS_TVX_FONT_KIND_FIRST = 27312;
inline constexpr UINT IDS_TVX_BLANK_POSITION_FIRST = 27328;
// The page-number prefix when none is stored.
inline constexpr UINT IDS_TVX_PAGENO_PREFIX = 27019;
// Program identification: its second line is the design standard's name.
inline constexpr UINT IDS_TVX_NORM_NAME = 27013;

// The data version that added the two project headings.
inline constexpr int TVX_VERSION_PROJECT_HEADINGS = 605;

// One printout font as the page setup keeps it: the LOGFONT fields, the size
// in tenths of a point and the text colour.
struct CTvxPageFont {
  LONG lfHeight = 0;
  LONG lfWidth = 0;
  LONG lfEscapement = 0;
  LONG lfOrientation = 0;
  LONG lfWeight = 0;
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = 0;
  BYTE lfOutPrecision = 0;
  BYTE lfClipPrecision = 0;
  BYTE lfQuality = 0;
  BYTE lfPitchAndFamily = 0;
  std::string faceName;  // at most 31 characters
  int size = 0;
  COLORREF colour = 0;
};

// The built-in font of text kind i (0 .. 11); kinds beyond have the plain
// default printout font.
CTvxPageFont TvxDefaultPageFont(int i);
// The built-in blank-line count of position i (0 .. 6): 1, 1, 1, 1, 1, 1, 0.
int TvxDefaultBlankLines(int i);
// A font line of the page-setup store: colour, size, the LOGFONT fields and
// the face name, comma-separated. Fields that are missing or do not parse keep
// the value of `font`; the face name runs to the end of the line.
void TvxParseFontLine(const std::string& line, CTvxPageFont& font);
std::string TvxFormatFontLine(const CTvxPageFont& font);

// One printout font.
class CSkriftRecord : public CTvxRecord {
  TVX_DECLARE_SERIAL(CSkriftRecord)
 public:
  enum Column {
    colHeight = 0,
    colWidth = 1,
    colEscapement = 2,
    colOrientation = 3,
    colWeight = 4,
    colItalic = 5,
    colUnderline = 6,
    colStrikeOut = 7,
    colCharSet = 8,
    colOutPrecision = 9,
    colClipPrecision = 10,
    colQuality = 11,
    colPitchAndFamily = 12,
    colFaceName = 13,
    colSize = 14,
    colColour = 15,
  };

  void DescribeColumns(CTvxDataExchange& dx) override;

  CTvxPageFont GetPageFont() const;
  // Sets the columns directly: no undo, no notification.
  void SetPageFont(const CTvxPageFont& font);

  // The columns as a LOGFONT (any structure with the LOGFONT fields and a
  // char lfFaceName[32]); the face name is cut to 31 characters.
  template <class LogFont>
  void GetLogFont(LogFont& lf, int& size, COLORREF& colour) const {
    lf.lfHeight = m_height;
    lf.lfWidth = m_width;
    lf.lfEscapement = m_escapement;
    lf.lfOrientation = m_orientation;
    lf.lfWeight = m_weight;
    lf.lfItalic = m_italic;
    lf.lfUnderline = m_underline;
    lf.lfStrikeOut = m_strikeOut;
    lf.lfCharSet = m_charSet;
    lf.lfOutPrecision = m_outPrecision;
    lf.lfClipPrecision = m_clipPrecision;
    lf.lfQuality = m_quality;
    lf.lfPitchAndFamily = m_pitchAndFamily;
    const std::string face = FaceNameForLogFont(sizeof(lf.lfFaceName) - 1);
    std::memset(lf.lfFaceName, 0, sizeof(lf.lfFaceName));
    std::memcpy(lf.lfFaceName, face.data(), face.size());
    size = m_size;
    colour = static_cast<COLORREF>(m_colour);
  }
  template <class LogFont>
  void SetLogFont(const LogFont& lf, int size, COLORREF colour) {
    CTvxPageFont font;
    font.lfHeight = lf.lfHeight;
    font.lfWidth = lf.lfWidth;
    font.lfEscapement = lf.lfEscapement;
    font.lfOrientation = lf.lfOrientation;
    font.lfWeight = lf.lfWeight;
    font.lfItalic = lf.lfItalic;
    font.lfUnderline = lf.lfUnderline;
    font.lfStrikeOut = lf.lfStrikeOut;
    font.lfCharSet = lf.lfCharSet;
    font.lfOutPrecision = lf.lfOutPrecision;
    font.lfClipPrecision = lf.lfClipPrecision;
    font.lfQuality = lf.lfQuality;
    font.lfPitchAndFamily = lf.lfPitchAndFamily;
    font.faceName.assign(lf.lfFaceName, strnlen(lf.lfFaceName, sizeof(lf.lfFaceName)));
    font.size = size;
    font.colour = colour;
    SetPageFont(font);
  }

  int m_height = 0;
  int m_width = 0;
  int m_escapement = 0;
  int m_orientation = 0;
  int m_weight = 0;
  BYTE m_italic = 0;
  BYTE m_underline = 0;
  BYTE m_strikeOut = 0;
  BYTE m_charSet = 0;
  BYTE m_outPrecision = 0;
  BYTE m_clipPrecision = 0;
  BYTE m_quality = 0;
  BYTE m_pitchAndFamily = 0;
  std::string m_faceName;
  int m_size = 0;
  LONG m_colour = 0;

 private:
  // The face name cut to whole characters that fit in `bytes` bytes.
  std::string FaceNameForLogFont(size_t bytes) const;
};

// One blank-line count.
class CBlankeRecord : public CTvxRecord {
  TVX_DECLARE_SERIAL(CBlankeRecord)
 public:
  enum Column { colCount = 0 };
  void DescribeColumns(CTvxDataExchange& dx) override;
  // Sets column 0 directly: no undo, no notification.
  void SetCount(int count) { m_count = count; }
  int GetCount() const { return m_count; }

  int m_count = 0;
};

// The base of every program's root record.
class CKjoringRecord : public CTvxRecord {
  TVX_DECLARE_SERIAL(CKjoringRecord)
 public:
  enum Column {
    colFlags = 0,
    colTopMargin = 1,
    colBottomMargin = 2,
    colLeftMargin = 3,
    colRightMargin = 4,
    colPenWidth1 = 5,
    colPenWidth2 = 6,
    colFirstPage = 7,
    colPagenoPrefix = 8,
    colSignature = 9,
    colHeaderDocumentText = 10,
    colFooterText = 11,
    colTitleDocumentText = 12,
    colLastPageText = 13,
    colHeaderProjectText = 31,
    colTitleProjectText = 32,
  };
  // Child-list ids of the two lists.
  enum ListId { listFonts = 1, listBlankLines = 2 };

  CKjoringRecord();
  ~CKjoringRecord() override;

  void DescribeColumns(CTvxDataExchange& dx) override;
  void CreateChildLists() override;
  CTvxRecord* CreateRecord(CTvxRecordList* list, int key, int column) override;
  int GetListId(CTvxRecordList* child) override;
  // Files older than the project headings lack columns 31 and 32.
  bool IsLoadableVersion(DWORD& loadFlags) override;
  bool IsColumnStored(int column) override;

  // Document hooks.
  virtual void OnNewDocument();
  virtual void OnOpenDocument(const std::string& path);
  virtual void OnSaveDocument(const std::string& path);
  virtual void OnCloseDocument();
  virtual void GetNormDisplayName(std::string& out);
  virtual void GetExtraTitle(std::string& out);

  // The page layout of a new document from the user's page-setup defaults:
  // layout, fonts and blank lines, set directly (no undo, no notification).
  void LoadPageDefaults();
  void LoadLayoutDefaults(CTvxIniFile& store);
  void LoadFontDefaults(CTvxIniFile& store);
  void LoadBlankLineDefaults(CTvxIniFile& store);

  CTvxRecordList& GetFontList() { return m_fontList; }
  CTvxRecordList& GetBlankLineList() { return m_blankLineList; }
  // Font i of the list, or null.
  CSkriftRecord* GetFont(int i);
  // Blank-line count of position i, 0 without such a record.
  int GetBlankLines(int i);

  LONG m_flags = 0;
  float m_topMargin = 0;
  float m_bottomMargin = 0;
  float m_leftMargin = 0;
  float m_rightMargin = 0;
  float m_penWidth1 = 0;
  float m_penWidth2 = 0;
  int m_firstPage = 0;
  std::string m_pagenoPrefix;
  std::string m_signature;
  std::string m_headerDocumentText;
  std::string m_footerText;
  std::string m_titleDocumentText;
  std::string m_lastPageText;
  std::string m_headerProjectText;
  std::string m_titleProjectText;

 protected:
  // Members of the record, not separate objects: never owned by the tree.
  CTvxRecordList m_fontList;
  CTvxRecordList m_blankLineList;
};
