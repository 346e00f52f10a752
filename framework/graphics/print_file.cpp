/*
 * Records a printout as a stream of opcodes with their operands, to be laid out and drawn later by
 * a player. Open picks a memory or disk file and writes the header; drawing and text calls then
 * append records through WriteOpcode and the typed writers into one buffer, which FlushBuffer
 * hands to the file. Close ends the stream and rewinds it, and from then on writes are dropped
 * until BeginAppend reopens it. Figure calls keep the scale for estimating text sizes, and text
 * calls track columns and fonts so that Greek letters can go out in a symbol font.
 */
#include "framework/graphics/print_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "framework/records/country_settings.h"
#include "framework/records/ini_file.h"
#include "framework/records/tvx_helpers.h"
#include "platform/core/codepage.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"

TVX_IMPLEMENT_DYNAMIC(CTvxPrintFile, CTvxDrawing)

namespace {

// Heading levels beyond this are written without a number rather than
// growing the counters without bound.
constexpr int kMaxHeadingLevel = 63;

// A fresh file "~tvx" + unique letters in the temporary folder, created
// atomically and readable only by the user; empty on failure.
std::string CreateTemporaryFile() {
  std::string name;
  if (!TvxGetTempFileName(name)) name.clear();
  return name;
}

// A null text counts as empty, so WriteText can pass its argument on untested.
std::string ToAnsi(const char* utf8) { return utf8 ? TvxUtf8ToAnsi(utf8) : std::string(); }

// A text cannot carry a 0 byte in the file: it would end a run or a string early.
std::string CutAtNul(std::string ansi) {
  const auto nul = ansi.find('\0');
  if (nul != std::string::npos) ansi.resize(nul);
  return ansi;
}

}  // namespace

int CTvxPrintFile::ReadStorageSetting(int& size) { return CUserIniFile().ReadIntermediateFileMode(size); }

CTvxPrintFile::CTvxPrintFile(int storageMode, int storageSize) {
  if (storageMode == kStorageFromSetting) {
    // Read once per process, on first use. The initialiser of settingMode fills settingSize as a
    // side effect, so settingSize has to be declared first; later printouts reuse both values.
    static int settingSize = 0;
    static const int settingMode = ReadStorageSetting(settingSize);
    storageMode = settingMode;
    storageSize = settingSize;
  }
  m_nStorageMode = storageMode;
  // Only shared memory takes its grow step from the setting; the step also
  // serves a memory file chosen by the caller.
  UINT step = kMinGrowStep;
  // The size is tested before the cast, as a negative one would become a huge unsigned number and
  // be clamped to the largest step.
  if (storageMode == kStorageSharedMemory && storageSize > 0)
    step = std::clamp(static_cast<UINT>(storageSize), kMinGrowStep, kMaxGrowStep);
  m_nGrowStep = step;
}

CTvxPrintFile::~CTvxPrintFile() {
  // An exception must not leave a destructor, as that would end the program. A derived class that
  // overrides WriteDocumentHeading has to call Close itself: at this point its override is no
  // longer reached.
  if (m_pFile && !m_bClosed) {
    try {
      Close();
    } catch (const CException&) {
      // A failed final write cannot be reported from a destructor.
    }
  }
  DeleteTemporaryFile();
}

void CTvxPrintFile::DeleteTemporaryFile() {
  // A file is temporary by the caller's flag or because Open made up its name. For a memory file
  // the name is only a label, or the path that Load read from, so deleting by it could remove a
  // file that belongs to someone else.
  const bool temporary = (m_nOpenFlags & kTemporaryFile) || m_bOwnsTemporaryName;
  if (!m_pFile || (m_nOpenFlags & kMemoryFile) || !temporary) return;
  // Comes before the remove, since Windows does not normally delete a file that is still open.
  m_pFile->Abort();
  if (!m_strFileName.empty()) std::remove(m_strFileName.c_str());
  m_strFileName.clear();
}

void CTvxPrintFile::BeginReport() {}
void CTvxPrintFile::WriteDocumentHeading() {}
void CTvxPrintFile::BeforeDrawing() {}

bool CTvxPrintFile::Open(const char* path, int flags) {
  // One object records or loads one file: a second Open fails even after Close, because m_pFile
  // stays set.
  if (m_pFile) return false;
  // The storage mode overrules the caller's memory flag in both directions; with any other mode
  // the flag counts as passed.
  switch (m_nStorageMode) {
    case kStorageDisk: flags &= ~kMemoryFile; break;
    case kStorageSharedMemory:
    case kStorageMemory: flags |= kMemoryFile; break;
    default: break;
  }

  if (flags & kMemoryFile) {
    // Plain memory grows by the platform's step; the shared kind by the setting's.
    if (m_nStorageMode == kStorageMemory)
      m_pFile = std::make_unique<CMemFile>(kMinGrowStep);
    else
      m_pFile = std::make_unique<CTvxLargeMemFile>(m_nGrowStep);
    // Only a label here: nothing is created at this path.
    if (path) m_strFileName = path;
  } else {
    if (path) {
      m_strFileName = path;
    } else {
      m_strFileName = CreateTemporaryFile();
      if (m_strFileName.empty()) return false;
      // A name nobody asked for is ours to remove.
      m_bOwnsTemporaryName = true;
    }
    auto file = std::make_unique<CFile>();
    if (!file->Open(m_strFileName, CFile::modeCreate | CFile::modeReadWrite)) {
      // The temporary name already exists as an empty file, so it is removed again. Name and
      // ownership go back to their empty state and m_pFile is still null, so Open can be tried
      // anew.
      if (m_bOwnsTemporaryName) std::remove(m_strFileName.c_str());
      m_strFileName.clear();
      m_bOwnsTemporaryName = false;
      return false;
    }
    m_pFile = std::move(file);
  }
  m_nOpenFlags = flags;
  // Must be 0 before the header is written, because WriteRaw and WriteOpcode drop everything while
  // the stream counts as closed.
  m_bClosed = 0;
  m_nLastOpcode = 0;
  m_appendOffset = 0;

  WriteHeader();
  WriteComment(TVX_PRINTFILE_IDENT);
  BeginReport();
  return true;
}

// The header has no opcode: four 32-bit words, one byte and three bytes of filler, 4 * 4 + 1 + 3 =
// 20 bytes. Its layout has to stay in step with the reader.
void CTvxPrintFile::WriteHeader() {
  WriteInt(TVX_PRINTFILE_MAGIC);
  WriteInt(TVX_PRINTFILE_VERSION);
  WriteInt(0);
  WriteInt(static_cast<std::int32_t>(CTime::GetCurrentTime().GetTime()));
  // The player splits numbers at this sign for decimal tabs.
  const std::string sign = TvxUtf8ToAnsi(TvxCountrySettings().GetDecimalSeparator());
  // One byte has to do, so only the first byte of the sign is kept; 0 means that there is none.
  WriteByte(sign.empty() ? 0 : static_cast<BYTE>(sign[0]));
  const BYTE filler[3] = {0, 0, 0};
  WriteRaw(filler, sizeof filler);
}

void CTvxPrintFile::Close() {
  // A second call does nothing, which lets the destructor and the caller both close.
  if (!m_pFile || m_bClosed) return;
  // The order matters: heading and end mark need a stream that is still writable, and the buffer
  // has to reach the file before the position goes back to the start.
  WriteDocumentHeading();
  WriteOpcode(OP_End);
  FlushBuffer();
  if ((m_nOpenFlags & kMemoryFile) && !(m_nOpenFlags & kTemporaryFile) && m_strFileName.empty()) {
    // A name only, so that messages can name the printout; nothing is created.
    std::string name = CreateTemporaryFile();
    // Getting a unique name leaves an empty file behind, which is removed at once.
    if (!name.empty()) std::remove(name.c_str());
    m_strFileName = name;
  }
  m_pFile->SeekToBegin();
  m_bClosed = 1;
}

// Reopens a closed or loaded stream for writing. New records overwrite what stands at the offset,
// so an offset at the final OP_End carries the stream on in its place.
bool CTvxPrintFile::BeginAppend(ULONGLONG offset) {
  if (!m_pFile || !m_bClosed) return false;
  // Offsets inside the header are refused; one equal to the length is allowed and writes behind
  // the last byte.
  if (offset < TVX_PRINTFILE_HEADER_SIZE || offset > m_pFile->GetLength()) return false;
  m_pFile->Seek(static_cast<LONGLONG>(offset), CFile::begin);
  m_bClosed = 0;
  // Forgets the record written last, so that the first text after this opens a run of its own.
  m_nLastOpcode = 0;
  m_appendOffset = offset;
  return true;
}

// Unlike Close, this writes no document heading and does not rewind: the file position stays
// behind the new OP_End.
void CTvxPrintFile::EndAppend() {
  if (!IsWritable()) return;
  WriteOpcode(OP_End);
  FlushBuffer();
  m_bClosed = 1;
}

// Returns false for every failure and uses tooLarge to tell an oversized file from the rest. The
// members change only after all bytes are in memory, so a failed load leaves the object ready for
// another Load or Open.
bool CTvxPrintFile::Load(const char* path, bool* tooLarge) {
  if (tooLarge) *tooLarge = false;
  if (m_pFile || !path) return false;
  CFile in;
  if (!in.Open(path, CFile::modeRead)) return false;
  auto file = std::make_unique<CTvxLargeMemFile>(kMinGrowStep);
  try {
    // Gathered first and handed to the memory file in one write: the file
    // grows by its fixed step, and step after step a large input would be
    // copied over and over (quadratic where realloc cannot grow in place).
    std::vector<BYTE> bytes;
    BYTE buffer[16384];
    for (UINT got; (got = in.Read(buffer, sizeof buffer)) > 0;) {
      // Tested before the insert, so the vector never grows past the limit; a file of exactly
      // kMaxLoadBytes still loads.
      if (bytes.size() + got > kMaxLoadBytes) {
        if (tooLarge) *tooLarge = true;
        return false;
      }
      bytes.insert(bytes.end(), buffer, buffer + got);
    }
    if (!bytes.empty()) file->Write(bytes.data(), static_cast<UINT>(bytes.size()));
  } catch (const CException&) {
    return false;
  }
  file->SeekToBegin();
  m_pFile = std::move(file);
  m_nOpenFlags = kMemoryFile;
  m_strFileName = path;
  // A loaded stream counts as closed: it stands at its start for playing, and BeginAppend accepts
  // it.
  m_bClosed = 1;
  m_appendOffset = 0;
  return true;
}

void CTvxPrintFile::ReserveIds(int nextColumn, int nextTab, int nextFont) {
  // The counters only go up, so ids already given out are not given out twice. With the next
  // column id at 5, a call with 3 leaves 5 and a call with 9 makes it 9.
  m_nNextColumnId = std::max(m_nNextColumnId, nextColumn);
  m_nNextTabId = std::max(m_nNextTabId, nextTab);
  m_nNextFontId = std::max(m_nNextFontId, nextFont);
}

void CTvxPrintFile::WritePageBreak() { WriteOpcode(OP_NewPage); }

// Record writing.

bool CTvxPrintFile::IsWritable() const { return m_pFile != nullptr && !m_bClosed; }

void CTvxPrintFile::WriteRaw(const void* data, std::size_t size) {
  // Without a file, or once closed (the file then sits at offset 0 for the
  // player), nothing may be written.
  if (!IsWritable()) return;
  const BYTE* p = static_cast<const BYTE*>(data);
  m_buffer.insert(m_buffer.end(), p, p + size);
  // Small records are gathered up to about 16 KB per write to the file. A write error can
  // therefore surface in a later call than the one whose data failed.
  if (m_buffer.size() >= 16384) FlushBuffer();
}

void CTvxPrintFile::FlushBuffer() {
  // There is no test for a closed stream: Close and EndAppend flush first and set m_bClosed
  // afterwards.
  if (m_buffer.empty() || !m_pFile) return;
  m_pFile->Write(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
  m_buffer.clear();
}

// Writes the low byte first on every machine: 258 (0x102) becomes the bytes 2, 1, 0, 0. The
// unsigned copy keeps the shifts well defined for negative values.
void CTvxPrintFile::WriteInt(std::int32_t value) {
  const std::uint32_t u = static_cast<std::uint32_t>(value);
  const BYTE b[4] = {static_cast<BYTE>(u), static_cast<BYTE>(u >> 8), static_cast<BYTE>(u >> 16),
                     static_cast<BYTE>(u >> 24)};
  WriteRaw(b, 4);
}

void CTvxPrintFile::WriteFloat(float value) {
  std::uint32_t bits;
  // Copies the bit pattern instead of converting the number: 1.0f has the bits 0x3F800000 and goes
  // out as 00 00 80 3F.
  std::memcpy(&bits, &value, 4);
  WriteInt(static_cast<std::int32_t>(bits));
}

void CTvxPrintFile::WriteFloats(std::initializer_list<float> values) {
  for (float v : values) WriteFloat(v);
}

void CTvxPrintFile::WriteByte(BYTE value) { WriteRaw(&value, 1); }

void CTvxPrintFile::WriteOpcode(std::int32_t op) {
  if (!IsWritable()) return;
  // A text run carries no length, so a 0 byte ends it as soon as another record follows. Two
  // WriteText calls with "ab" and then NewLines give OP_Text, the bytes abab, a 0 and OP_NewLines.
  if (m_nLastOpcode == OP_Text && op != OP_Text) WriteByte(0);
  WriteInt(op);
  m_nLastOpcode = op;
}

void CTvxPrintFile::WriteString(const char* utf8) {
  // A null pointer is recorded as length 0, an empty string as length 1 and a 0 byte, so a reader
  // can tell the two apart.
  if (!utf8) {
    WriteInt(0);
    return;
  }
  WriteAnsiString(TvxUtf8ToAnsi(utf8));
}

void CTvxPrintFile::WriteAnsiString(const std::string& bytes) {
  const std::string ansi = CutAtNul(bytes);
  // The length includes the closing 0: "abc" is written as 4 and four bytes. The cut comes first,
  // so that length and bytes agree.
  WriteInt(static_cast<std::int32_t>(ansi.size() + 1));
  WriteRaw(ansi.data(), ansi.size());
  WriteByte(0);
}

void CTvxPrintFile::WritePoints(const CTvxPoint* points, int count) {
  // A null array or a negative count becomes 0 points, which keeps the record complete.
  if (!points || count < 0) count = 0;
  WriteInt(count);
  for (int i = 0; i < count; ++i) {
    // The first four bytes of an element carry no meaning for any reader.
    WriteInt(0);
    WriteFloat(points[i].x);
    WriteFloat(points[i].y);
  }
}

// Written field by field, so that the record does not depend on how the structure is laid out in
// memory: five words, eight single bytes and a face of 32 bytes, 60 in all. A null font gives the
// same 60 bytes, all zero.
void CTvxPrintFile::WriteLogFont(const LOGFONT* font) {
  const LOGFONT zero{};
  const LOGFONT& f = font ? *font : zero;
  WriteInt(f.lfHeight);
  WriteInt(f.lfWidth);
  WriteInt(f.lfEscapement);
  WriteInt(f.lfOrientation);
  WriteInt(f.lfWeight);
  const BYTE bytes[8] = {f.lfItalic,       f.lfUnderline,     f.lfStrikeOut, f.lfCharSet,
                         f.lfOutPrecision, f.lfClipPrecision, f.lfQuality,   f.lfPitchAndFamily};
  WriteRaw(bytes, 8);
  // The face in the code page, cut to 31 bytes and padded with zeros.
  char face[LF_FACESIZE] = {};
  // The length is bounded because a face name that fills its field may have no closing 0.
  const std::size_t len = strnlen(f.lfFaceName, LF_FACESIZE);
  const std::string ansi = CutAtNul(TvxUtf8ToAnsi(std::string_view(f.lfFaceName, len)));
  std::memcpy(face, ansi.data(), std::min<std::size_t>(ansi.size(), LF_FACESIZE - 1));
  WriteRaw(face, LF_FACESIZE);
}

void CTvxPrintFile::WriteLogPen(const LOGPEN* pen) {
  const LOGPEN zero{};
  // A null pen is recorded as one with all fields 0, so the record keeps its four words.
  const LOGPEN& p = pen ? *pen : zero;
  WriteInt(static_cast<std::int32_t>(p.lopnStyle));
  WriteInt(p.lopnWidth.x);
  WriteInt(p.lopnWidth.y);
  WriteInt(static_cast<std::int32_t>(p.lopnColor));
}

// Drawing surface.

CDC* CTvxPrintFile::GetDC() { return nullptr; }
bool CTvxPrintFile::IsDeviceDrawing() { return false; }
int CTvxPrintFile::WorldToDeviceX(float) { return 0; }
int CTvxPrintFile::WorldToDeviceY(float) { return 0; }
float CTvxPrintFile::DeviceToWorldX(int) { return 0.0f; }
float CTvxPrintFile::DeviceToWorldY(int) { return 0.0f; }

void CTvxPrintFile::BeginFigure(int width, int height, int marginX, int marginY, float x0, float y0, float worldWidth,
                                float worldHeight, int flags) {
  WriteOpcode(OP_BeginFigure);
  WriteInt(width);
  WriteInt(height);
  WriteInt(marginX);
  WriteInt(marginY);
  WriteFloats({x0, y0, worldWidth, worldHeight});
  WriteInt(flags);
  // Gets the same numbers as the record, so that the estimates of GetTextWidth and GetTextHeight
  // fit the figure just begun.
  NoteFigureScale(width, height, marginX, marginY, worldWidth, worldHeight, flags);
}

void CTvxPrintFile::NoteFigureScale(int width, int height, int marginX, int marginY, float worldWidth,
                                    float worldHeight, int flags) {
  // The player maps the world inside the margins (tenths of mm); with flag
  // 0x40 each axis on its own, else at one scale that fits both.
  const float innerWidth = static_cast<float>(width - 2 * marginX) / 10.0f;
  const float innerHeight = static_cast<float>(height - 2 * marginY) / 10.0f;
  float x = 0, y = 0;
  // A width of 1000 with margins of 50 leaves 90 mm, so a world 45 wide gets 2 mm per unit. Where
  // no room or no world is left the scale stays 0, which the text estimates take as unknown.
  if (width > 0 && innerWidth > 0 && innerHeight > 0 && worldWidth > 0 && worldHeight > 0) {
    x = innerWidth / worldWidth;
    y = innerHeight / worldHeight;
    // The smaller scale wins, so that the world fits both ways: 2 and 3 mm per unit give 2 on both
    // axes.
    if (!(flags & 0x40)) x = y = std::min(x, y);
  }
  m_fFigureMmPerWorldX = x;
  m_fFigureMmPerWorldY = y;
  // A new figure starts with the label font again, for which the estimates hold.
  m_bFigureFontChosen = false;
}

void CTvxPrintFile::EndFigure() {
  WriteOpcode(OP_EndFigure);
  // With the scale at 0, text estimates outside a figure answer 0.
  m_fFigureMmPerWorldX = m_fFigureMmPerWorldY = 0;
}

namespace {
// The label font of the figure surfaces: Arial (Liberation Sans, of the same
// metrics) at 8 pt, whose advance widths in thousandths of the em are those
// of the font's own tables.
constexpr float kLabelEmMm = 8.0f / 72.0f * 25.4f;
constexpr float kLabelLineEm = 1.117f;  // ascent 0.905 + descent 0.212
// Indexed by character code minus 32: 'A' is 65, so its width is entry 33, which is 667.
constexpr short kArialAdvance[95] = {
    278,  278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,  // space to /
    556,  556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,  // 0 to ?
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,  // @ to O
    667,  778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,  // P to _
    333,  556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,  // ` to o
    556,  556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};      // p to ~

float LabelTextEm(const char* text) {
  float em = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if ((*p & 0xC0) == 0x80) continue;  // the rest of a UTF-8 character
    // Characters outside the table count as 556, among them control characters and the lead byte
    // of a longer UTF-8 character. An 'A' followed by an accented e gives 0.667 + 0.556 = 1.223
    // em.
    em += (*p >= 32 && *p < 127 ? kArialAdvance[*p - 32] : 556) / 1000.0f;
  }
  return em;
}
}  // namespace

float CTvxPrintFile::GetTextWidth(const char* text) {
  // 0 means that no estimate is possible: no text, no figure scale, or a font chosen by the
  // caller, whose widths the table does not hold.
  if (!text || m_fFigureMmPerWorldX <= 0 || m_bFigureFontChosen) return 0.0f;
  // "10" is 1.112 em, about 3.14 mm with the 8 pt font; at 2 mm per world unit that makes 1.57
  // units.
  return LabelTextEm(text) * kLabelEmMm / m_fFigureMmPerWorldX;
}

float CTvxPrintFile::GetTextHeight() {
  if (m_fFigureMmPerWorldY <= 0 || m_bFigureFontChosen) return 0.0f;
  // One line is 1.117 em, about 3.15 mm, whatever the text; at 2 mm per world unit that makes 1.58
  // units.
  return kLabelLineEm * kLabelEmMm / m_fFigureMmPerWorldY;
}

namespace {
// The flag goes out as a full 32-bit word, like the other integer operands.
constexpr std::int32_t PushWord(bool push) { return push ? 1 : 0; }
}  // namespace

void CTvxPrintFile::SetMapMode(int mode, bool push) {
  // The hook runs before the opcode, here and in the drawing calls below, so that records it may
  // write land in front of this one and not between the opcode and its operands.
  BeforeDrawing();
  WriteOpcode(OP_SetMapMode);
  WriteInt(mode);
  WriteInt(PushWord(push));
}

void CTvxPrintFile::RestoreMapMode() {
  BeforeDrawing();
  WriteOpcode(OP_RestoreMapMode);
}

void CTvxPrintFile::SetViewportOrg(int x, int y, bool push) {
  BeforeDrawing();
  WriteOpcode(OP_SetViewportOrg);
  WriteInt(x);
  WriteInt(y);
  WriteInt(PushWord(push));
}

void CTvxPrintFile::RestoreViewportOrg() {
  BeforeDrawing();
  WriteOpcode(OP_RestoreViewportOrg);
}

void CTvxPrintFile::SetTextAlign(UINT align, bool push) {
  BeforeDrawing();
  WriteOpcode(OP_SetTextAlign);
  WriteInt(static_cast<std::int32_t>(align));
  WriteInt(PushWord(push));
}

void CTvxPrintFile::RestoreTextAlign() {
  BeforeDrawing();
  WriteOpcode(OP_RestoreTextAlign);
}

void CTvxPrintFile::SetTextColor(COLORREF colour, bool push) {
  BeforeDrawing();
  WriteOpcode(OP_SetTextColor);
  WriteInt(static_cast<std::int32_t>(colour));
  WriteInt(PushWord(push));
}

void CTvxPrintFile::RestoreTextColor() {
  BeforeDrawing();
  WriteOpcode(OP_RestoreTextColor);
}

void CTvxPrintFile::SetBkColor(COLORREF colour, bool push) {
  BeforeDrawing();
  WriteOpcode(OP_SetBkColor);
  WriteInt(static_cast<std::int32_t>(colour));
  WriteInt(PushWord(push));
}

void CTvxPrintFile::RestoreBkColor() {
  BeforeDrawing();
  WriteOpcode(OP_RestoreBkColor);
}

void CTvxPrintFile::SetBkMode(int mode, bool push) {
  BeforeDrawing();
  WriteOpcode(OP_SetBkMode);
  WriteInt(mode);
  WriteInt(PushWord(push));
}

void CTvxPrintFile::RestoreBkMode() {
  BeforeDrawing();
  WriteOpcode(OP_RestoreBkMode);
}

void CTvxPrintFile::SetPolyFillMode(int mode, bool push) {
  BeforeDrawing();
  WriteOpcode(OP_SetPolyFillMode);
  WriteInt(mode);
  WriteInt(PushWord(push));
}

void CTvxPrintFile::RestorePolyFillMode() {
  BeforeDrawing();
  WriteOpcode(OP_RestorePolyFillMode);
}

void CTvxPrintFile::SetTickSize(int size) {
  // The base class is told as well, so that the size held by this object agrees with the recorded
  // one.
  CTvxDrawing::SetTickSize(size);
  BeforeDrawing();
  WriteOpcode(OP_SetTickSize);
  WriteInt(size);
}

void CTvxPrintFile::SetArrowSize(int size) {
  CTvxDrawing::SetArrowSize(size);
  BeforeDrawing();
  WriteOpcode(OP_SetArrowSize);
  WriteInt(size);
}

void CTvxPrintFile::SelectPenIndirect(const LOGPEN* pen, bool push) {
  BeforeDrawing();
  WriteOpcode(OP_SelectPenIndirect);
  WriteLogPen(pen);
  WriteInt(PushWord(push));
  // Counts pushed pens only; a pen selected without push needs no restore of its own.
  if (push) ++m_nPenDepth;
}

void CTvxPrintFile::SelectPen(int style, int width, COLORREF colour, bool push) {
  BeforeDrawing();
  WriteOpcode(OP_SelectPen);
  WriteInt(style);
  WriteInt(width);
  WriteInt(static_cast<std::int32_t>(colour));
  WriteInt(PushWord(push));
  if (push) ++m_nPenDepth;
}

int CTvxPrintFile::RestorePen() {
  BeforeDrawing();
  WriteOpcode(OP_RestorePen);
  // The depth stops at 0, though a restore without a push is still recorded. Two pushes and three
  // restores return 1, 0 and 0.
  if (m_nPenDepth > 0) --m_nPenDepth;
  return m_nPenDepth;
}

void CTvxPrintFile::SelectFontIndirect(const LOGFONT* font, bool push) {
  // The width table covers only the label font, so from here the text estimates answer 0 until the
  // next BeginFigure. RestoreFont does not bring them back.
  m_bFigureFontChosen = true;
  BeforeDrawing();
  WriteOpcode(OP_SelectFontIndirect);
  WriteLogFont(font);
  WriteInt(PushWord(push));
  if (push) ++m_nFontDepth;
}

void CTvxPrintFile::SelectFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                               BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                               BYTE quality, BYTE pitchAndFamily, const char* faceName, bool push) {
  m_bFigureFontChosen = true;
  BeforeDrawing();
  WriteOpcode(OP_SelectFont);
  WriteInt(height);
  WriteInt(width);
  WriteInt(escapement);
  WriteInt(orientation);
  WriteInt(weight);
  // The same eight bytes in the same order as in WriteLogFont, but the face follows as a string
  // with its length, not as a field of fixed size.
  const BYTE bytes[8] = {italic, underline, strikeOut, charSet, outPrecision, clipPrecision, quality, pitchAndFamily};
  WriteRaw(bytes, 8);
  // A null face stays null here; the player's surface makes it "Arial".
  WriteString(faceName);
  WriteInt(PushWord(push));
  if (push) ++m_nFontDepth;
}

int CTvxPrintFile::RestoreFont() {
  BeforeDrawing();
  WriteOpcode(OP_RestoreFont);
  // Only the depth goes back; m_bFigureFontChosen stays set.
  if (m_nFontDepth > 0) --m_nFontDepth;
  return m_nFontDepth;
}

void CTvxPrintFile::SelectSolidBrush(COLORREF colour, bool push) {
  BeforeDrawing();
  WriteOpcode(OP_SelectSolidBrush);
  WriteInt(static_cast<std::int32_t>(colour));
  WriteInt(PushWord(push));
  if (push) ++m_nBrushDepth;
}

void CTvxPrintFile::SelectHatchBrush(int hatch, COLORREF colour, bool push) {
  BeforeDrawing();
  WriteOpcode(OP_SelectHatchBrush);
  WriteInt(hatch);
  WriteInt(static_cast<std::int32_t>(colour));
  WriteInt(PushWord(push));
  if (push) ++m_nBrushDepth;
}

int CTvxPrintFile::RestoreBrush() {
  BeforeDrawing();
  WriteOpcode(OP_RestoreBrush);
  // Solid and hatched brushes share this depth, so one restore undoes a push of either kind.
  if (m_nBrushDepth > 0) --m_nBrushDepth;
  return m_nBrushDepth;
}

void CTvxPrintFile::TextOut(float x, float y, const char* text) {
  BeforeDrawing();
  WriteOpcode(OP_TextOut);
  WriteFloats({x, y});
  WriteString(text);
}

void CTvxPrintFile::DrawText(const char* text, float x1, float y1, float x2, float y2, UINT format) {
  BeforeDrawing();
  WriteOpcode(OP_DrawText);
  // The text comes before the coordinates here and after them in TextOut. The order of operands is
  // part of each record's format, so changing it breaks the reader.
  WriteString(text);
  WriteFloats({x1, y1, x2, y2});
  WriteInt(static_cast<std::int32_t>(format));
}

void CTvxPrintFile::MoveTo(float x, float y) {
  BeforeDrawing();
  WriteOpcode(OP_MoveTo);
  WriteFloats({x, y});
}

void CTvxPrintFile::LineTo(float x, float y) {
  BeforeDrawing();
  WriteOpcode(OP_LineTo);
  WriteFloats({x, y});
}

void CTvxPrintFile::Rectangle(float x1, float y1, float x2, float y2) {
  BeforeDrawing();
  WriteOpcode(OP_Rectangle);
  WriteFloats({x1, y1, x2, y2});
}

void CTvxPrintFile::RoundRect(float x1, float y1, float x2, float y2, float w, float h) {
  BeforeDrawing();
  WriteOpcode(OP_RoundRect);
  WriteFloats({x1, y1, x2, y2, w, h});
}

void CTvxPrintFile::Ellipse(float x1, float y1, float x2, float y2) {
  BeforeDrawing();
  WriteOpcode(OP_Ellipse);
  WriteFloats({x1, y1, x2, y2});
}

void CTvxPrintFile::EllipseAt(float x, float y, int width, int height) {
  BeforeDrawing();
  WriteOpcode(OP_EllipseAt);
  WriteFloats({x, y});
  // The position is in world units as floats, while the size is recorded as whole numbers.
  WriteInt(width);
  WriteInt(height);
}

void CTvxPrintFile::Arc(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
  BeforeDrawing();
  WriteOpcode(OP_Arc);
  WriteFloats({x1, y1, x2, y2, x3, y3, x4, y4});
}

void CTvxPrintFile::Chord(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
  BeforeDrawing();
  WriteOpcode(OP_Chord);
  WriteFloats({x1, y1, x2, y2, x3, y3, x4, y4});
}

void CTvxPrintFile::Pie(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
  BeforeDrawing();
  WriteOpcode(OP_Pie);
  WriteFloats({x1, y1, x2, y2, x3, y3, x4, y4});
}

void CTvxPrintFile::Polyline(const CTvxPoint* points, int count) {
  BeforeDrawing();
  WriteOpcode(OP_Polyline);
  WritePoints(points, count);
}

void CTvxPrintFile::Polygon(const CTvxPoint* points, int count) {
  BeforeDrawing();
  WriteOpcode(OP_Polygon);
  WritePoints(points, count);
}

void CTvxPrintFile::PolyPolygon(const CTvxPoint* points, const int* counts, int polygonCount) {
  BeforeDrawing();
  WriteOpcode(OP_PolyPolygon);
  // Null counts become 0 polygons, which also leaves the total at 0, so that no points are
  // written.
  if (!counts || polygonCount < 0) polygonCount = 0;
  WriteInt(polygonCount);
  int total = 0;
  for (int i = 0; i < polygonCount; ++i) {
    WriteInt(counts[i]);
    // The points of all polygons lie one after another in a single array: counts of 3 and 4 mean
    // that 7 points are read from it. A negative count adds nothing.
    if (counts[i] > 0) total += counts[i];
  }
  WritePoints(points, total);
}

void CTvxPrintFile::ColouredLine(float x1, float y1, float x2, float y2, COLORREF colour, int width) {
  BeforeDrawing();
  WriteOpcode(OP_ColouredLine);
  WriteFloats({x1, y1, x2, y2});
  WriteInt(static_cast<std::int32_t>(colour));
  WriteInt(width);
}

void CTvxPrintFile::DimensionLine(float x1, float y1, float x2, float y2, float value, const char* format, int flags) {
  BeforeDrawing();
  WriteOpcode(OP_DimensionLine);
  WriteFloats({x1, y1, x2, y2, value});
  // The default is filled in here, so the record carries a format in any case; ScaleLine records a
  // null format as null.
  WriteString(format ? format : "%.0f");
  WriteInt(flags);
}

void CTvxPrintFile::ArrowLine(float x1, float y1, float x2, float y2, int flags) {
  BeforeDrawing();
  WriteOpcode(OP_ArrowLine);
  WriteFloats({x1, y1, x2, y2});
  WriteInt(flags);
}

void CTvxPrintFile::ArrowLineText(float x1, float y1, float x2, float y2, const char* text, int flags) {
  BeforeDrawing();
  WriteOpcode(OP_ArrowLineText);
  WriteFloats({x1, y1, x2, y2});
  WriteString(text);
  WriteInt(flags);
}

void CTvxPrintFile::ScaleLine(float x1, float y1, float x2, float y2, float from, float to, const char* format,
                              int flags) {
  BeforeDrawing();
  WriteOpcode(OP_ScaleLine);
  WriteFloats({x1, y1, x2, y2, from, to});
  WriteString(format);
  WriteInt(flags);
}

void CTvxPrintFile::BreakMark(float x1, float y1, float x2, float y2) {
  BeforeDrawing();
  WriteOpcode(OP_BreakMark);
  WriteFloats({x1, y1, x2, y2});
}

void CTvxPrintFile::NumberCircle(float x, float y, COLORREF colour, COLORREF textColour, int size, int number,
                                 int flags) {
  BeforeDrawing();
  WriteOpcode(OP_NumberCircle);
  WriteFloats({x, y});
  WriteInt(static_cast<std::int32_t>(colour));
  WriteInt(static_cast<std::int32_t>(textColour));
  WriteInt(size);
  WriteInt(number);
  WriteInt(flags);
}

// The path calls are recorded without a check of their order. As in GDI, filling and stroking work
// on a path that EndPath has finished.
void CTvxPrintFile::BeginPath() {
  BeforeDrawing();
  WriteOpcode(OP_BeginPath);
}

void CTvxPrintFile::EndPath() {
  BeforeDrawing();
  WriteOpcode(OP_EndPath);
}

void CTvxPrintFile::FlattenPath() {
  BeforeDrawing();
  WriteOpcode(OP_FlattenPath);
}

void CTvxPrintFile::FillPath() {
  BeforeDrawing();
  WriteOpcode(OP_FillPath);
}

void CTvxPrintFile::StrokePath() {
  BeforeDrawing();
  WriteOpcode(OP_StrokePath);
}

void CTvxPrintFile::StrokeAndFillPath() {
  BeforeDrawing();
  WriteOpcode(OP_StrokeAndFillPath);
}

void CTvxPrintFile::SetArcDirection(int direction) {
  StoreArcDirection(direction);
  BeforeDrawing();
  WriteOpcode(OP_SetArcDirection);
  WriteInt(direction);
}

void CTvxPrintFile::ArcTo(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
  BeforeDrawing();
  WriteOpcode(OP_ArcTo);
  WriteFloats({x1, y1, x2, y2, x3, y3, x4, y4});
}

// Text layout.

int CTvxPrintFile::DefineColumn(int left, int width, int relativeTo) {
  // The id is given out while recording, so the caller can use it in later records at once, long
  // before a player sees the definition.
  const int id = m_nNextColumnId++;
  WriteOpcode(OP_DefineColumn);
  WriteInt(id);
  WriteInt(left);
  WriteInt(width);
  WriteInt(relativeTo);
  m_definedColumns.SetAt(static_cast<WORD>(id), id);
  // The player writes into the first column until another is selected.
  if (m_nFirstColumn < 0) m_nFirstColumn = id;
  return id;
}

bool CTvxPrintFile::IsColumnDefined(int id) const {
  // The range is tested before the cast: as a WORD, 65537 would become 1 and find another column.
  return id >= 0 && id <= 0xFFFF && m_definedColumns.Find(static_cast<WORD>(id)) != nullptr;
}

int CTvxPrintFile::DefineTab(int position, int relativeTo, int fontId, int charCount) {
  const int id = m_nNextTabId++;
  WriteOpcode(OP_DefineTab);
  WriteInt(id);
  WriteInt(position);
  WriteInt(relativeTo);
  WriteInt(fontId);
  WriteInt(charCount);
  return id;
}

int CTvxPrintFile::DefineDecimalTab(int position, int relativeTo, int fontId, int charCount, int decimals) {
  // Plain and decimal tabs draw on one counter, so an id stands for one tab whatever its kind.
  const int id = m_nNextTabId++;
  WriteOpcode(OP_DefineDecimalTab);
  WriteInt(id);
  WriteInt(position);
  WriteInt(relativeTo);
  WriteInt(fontId);
  WriteInt(charCount);
  WriteInt(decimals);
  return id;
}

void CTvxPrintFile::DeleteTab(int id) {
  // The counter is not turned back, so the id of a deleted tab is not given out again.
  WriteOpcode(OP_DeleteTab);
  WriteInt(id);
}

int CTvxPrintFile::DefineFont(const LOGFONT* font, int size, COLORREF textColour) {
  const int id = m_nNextFontId++;
  WriteOpcode(OP_DefineFont);
  WriteInt(id);
  WriteLogFont(font);
  WriteInt(size);
  WriteInt(static_cast<std::int32_t>(textColour));
  // Kept so that SymbolFontOf can later derive a matching symbol font; -1 says that none exists
  // yet. A null font is not kept, so Greek text in it is written without a font switch.
  if (font) m_fontDefinitions[id] = FontDefinition{*font, size, textColour, -1};
  return id;
}

// Makes the symbol font on first use and returns the same id from then on; -1 for a font that
// DefineFont did not keep. It may write an OP_DefineFont record, so callers have to ask before
// they begin a record of their own.
int CTvxPrintFile::SymbolFontOf(int fontId) {
  auto it = m_fontDefinitions.find(fontId);
  if (it == m_fontDefinitions.end()) return -1;
  if (it->second.symbolFont >= 0) return it->second.symbolFont;
  // Copied, and looked up again after DefineFont, because that call adds an entry to the same map.
  const FontDefinition text = it->second;
  LOGFONT symbol = text.font;
  symbol.lfCharSet = SYMBOL_CHARSET;
  // The field is cleared first since the copy brings no closing 0; the tail of a longer old name
  // would otherwise remain.
  std::memset(symbol.lfFaceName, 0, sizeof(symbol.lfFaceName));
  std::memcpy(symbol.lfFaceName, kSymbolFaceName, std::strlen(kSymbolFaceName));
  const int id = DefineFont(&symbol, text.size, text.colour);
  m_fontDefinitions[fontId].symbolFont = id;
  return id;
}

int CTvxPrintFile::CurrentTextFont() const {
  // Until a column is selected, the first one defined counts as current. SelectTextFont files its
  // font under the same rule, and the two have to agree.
  const int column = m_nCurrentColumn >= 0 ? m_nCurrentColumn : m_nFirstColumn;
  auto it = m_columnFonts.find(column);
  return it == m_columnFonts.end() ? -1 : it->second;
}

int CTvxPrintFile::SymbolFontForText(const char* utf8) {
  const int font = CurrentTextFont();
  // -1 tells the caller to write the text in one piece: it is null, has no Greek, or its font is
  // unknown. The null test has to come before the search for Greek.
  return utf8 && font >= 0 && TvxHasGreek(utf8) ? SymbolFontOf(font) : -1;
}

// Leaves m_columnFonts alone, so that a passing switch to the symbol font does not change what
// CurrentTextFont answers. SelectTextFont is the call that records a lasting choice.
void CTvxPrintFile::WriteFontSwitch(int fontId) {
  WriteOpcode(OP_SelectTextFont);
  WriteInt(fontId);
}

void CTvxPrintFile::BeginTableOfContents(const char* title, int titleFont, int mainEntryFont, int subEntryFont,
                                         int column) {
  WriteOpcode(OP_BeginTableOfContents);
  WriteString(title);
  WriteInt(titleFont);
  WriteInt(mainEntryFont);
  WriteInt(subEntryFont);
  WriteInt(column);
}

void CTvxPrintFile::SetChapterPageBreak(int on) {
  WriteOpcode(OP_ChapterPageBreak);
  WriteInt(on);
  // Switches heading numbers on whatever the value of `on`; while they are off, WriteHeading
  // records an empty number.
  m_bHeadingNumbering = 1;
}

void CTvxPrintFile::SetMargin(int side, int value) {
  WriteOpcode(OP_SetMargin);
  WriteInt(side);
  WriteInt(value);
}

void CTvxPrintFile::SetFirstPageNumber(int number) {
  WriteOpcode(OP_SetFirstPageNumber);
  WriteInt(number);
}

void CTvxPrintFile::SetPageNumberPrefix(const char* text) {
  WriteOpcode(OP_SetPageNumberPrefix);
  WriteString(text);
}

void CTvxPrintFile::SelectColumn(int id) {
  WriteOpcode(OP_SelectColumn);
  WriteInt(id);
  // Fonts are remembered per column, so this also changes which font the Greek handling takes as
  // the current one.
  m_nCurrentColumn = id;
}

void CTvxPrintFile::SetAlignment(int alignment) {
  WriteOpcode(OP_SetAlignment);
  WriteInt(alignment);
}

void CTvxPrintFile::SelectTextFont(int fontId) {
  WriteFontSwitch(fontId);
  // Before any column is defined the font is filed under -1, where CurrentTextFont also finds it.
  m_columnFonts[m_nCurrentColumn >= 0 ? m_nCurrentColumn : m_nFirstColumn] = fontId;
}

void CTvxPrintFile::BeginKeepTogether(int kind, int lineCount) {
  WriteOpcode(OP_BeginKeepTogether);
  WriteInt(kind);
  WriteInt(lineCount);
}

void CTvxPrintFile::EndKeepTogether() { WriteOpcode(OP_EndKeepTogether); }

void CTvxPrintFile::NewLines(int count) {
  WriteOpcode(OP_NewLines);
  WriteInt(count);
}

void CTvxPrintFile::WriteComment(const char* text) {
  WriteOpcode(OP_Comment);
  WriteString(text);
}

std::string CTvxPrintFile::MakeHeadingNumber(int level) {
  // Without numbering, or for a level out of range, the number is empty and no counter moves.
  if (!m_bHeadingNumbering || level < 0 || level > kMaxHeadingLevel) return {};
  const std::size_t index = static_cast<std::size_t>(level);
  // Headings at levels 0, 1, 1 and 0 give "1.", "1.1", "1.2" and "2.".
  if (index < m_headingCounters.size()) {
    ++m_headingCounters[index];
    // Deeper counters go back to 0, so the first subheading after "2." becomes "2.1" and does not
    // carry on from "1.2".
    std::fill(m_headingCounters.begin() + static_cast<std::ptrdiff_t>(index) + 1, m_headingCounters.end(), 0);
  } else {
    // Skipped levels are filled with 0: a first heading at level 1 is numbered "0.1".
    m_headingCounters.resize(index + 1, 0);
    m_headingCounters[index] = 1;
  }
  std::string number;
  for (std::size_t i = 0; i <= index; ++i) {
    if (i) number += '.';
    number += std::to_string(m_headingCounters[i]);
  }
  // Only the top level ends in a point.
  if (level == 0) number += '.';
  return number;
}

void CTvxPrintFile::WriteHeading(const char* title, int level, int tabId, int alignment) {
  // The number is settled while recording and stored as text, so headings have to be written in
  // document order. The title goes out as one string, without the split into fonts that WriteText
  // does.
  const std::string number = MakeHeadingNumber(level);
  WriteOpcode(OP_Heading);
  WriteString(number.c_str());
  WriteString(title);
  WriteInt(level);
  WriteInt(tabId);
  WriteInt(alignment);
}

void CTvxPrintFile::WriteHeadingId(UINT stringId, int level, int tabId, int alignment) {
  // The loaded string lives until the whole statement ends, so its c_str() stays valid during the
  // call.
  WriteHeading(TvxLoadString(stringId).c_str(), level, tabId, alignment);
}

void CTvxPrintFile::WriteHeadingAtTab(int tabId, int alignment) {
  WriteOpcode(OP_HeadingTextAtTab);
  WriteInt(tabId);
  WriteInt(alignment);
}

void CTvxPrintFile::AppendTextBytes(const std::string& ansi) {
  if (!IsWritable()) return;
  // Texts that follow each other share one run; the opcode is written only when another record
  // came between. Even an empty text opens a run.
  if (m_nLastOpcode != OP_Text) WriteOpcode(OP_Text);
  WriteRaw(ansi.data(), ansi.size());
}

void CTvxPrintFile::WriteChar(char32_t ch) {
  // A 0 byte would end the text run, so this character is left out.
  if (ch == 0) return;
  std::string utf8;
  TvxAppendUtf8(utf8, ch);
  WriteText(utf8.c_str());
}

void CTvxPrintFile::WriteText(const char* text) {
  // Asked first, because it may write a font definition, which has to stand before the text.
  const int symbolFont = SymbolFontForText(text);
  if (symbolFont < 0) {
    AppendTextBytes(CutAtNul(ToAnsi(text)));
    return;
  }
  const int textFont = CurrentTextFont();
  for (const CTvxFontPiece& piece : TvxSplitGreek(text)) {
    // A font switch is a record, so it ends the running text and the next piece opens a new run.
    // For "a", alpha, "b" the stream holds text, switch to symbol, text, switch back, text.
    if (piece.symbol) WriteFontSwitch(symbolFont);
    AppendTextBytes(piece.bytes);
    // Switching back after each Greek piece leaves the text font selected even when the text ends
    // in Greek.
    if (piece.symbol) WriteFontSwitch(textFont);
  }
}

void CTvxPrintFile::WriteTextId(UINT stringId) { WriteText(TvxLoadString(stringId).c_str()); }

void CTvxPrintFile::WriteTabText(const char* text, int tabId, int alignment) {
  const int symbolFont = SymbolFontForText(text);
  if (symbolFont < 0) {
    WriteOpcode(OP_TextAtTab);
    WriteString(text);
    WriteInt(tabId);
    WriteInt(alignment);
    return;
  }
  // The first piece goes to the tab, the others follow it as text on the same
  // line: the player places the pieces together, aligned as one text.
  const int textFont = CurrentTextFont();
  bool first = true;
  for (const CTvxFontPiece& piece : TvxSplitGreek(text)) {
    // The switch has to stand before OP_TextAtTab, or the first piece would be set in the wrong
    // font. An alpha followed by " = 5" gives the switch, the alpha at the tab, the switch back
    // and " = 5" as running text.
    if (piece.symbol) WriteFontSwitch(symbolFont);
    if (first) {
      WriteOpcode(OP_TextAtTab);
      WriteAnsiString(piece.bytes);
      WriteInt(tabId);
      WriteInt(alignment);
    } else {
      AppendTextBytes(piece.bytes);
    }
    if (piece.symbol) WriteFontSwitch(textFont);
    first = false;
  }
}

void CTvxPrintFile::WriteTabTextId(UINT stringId, int tabId, int alignment) {
  WriteTabText(TvxLoadString(stringId).c_str(), tabId, alignment);
}

void CTvxPrintFile::WriteTabNumber(int value, const char* format, int tabId, int alignment) {
  std::string text;
  TvxCountrySettings().FormatInt(value, text, format ? format : "%i", true, 0);
  // Passing through WriteTabText means that Greek letters in the caller's format get the symbol
  // font too.
  WriteTabText(text.c_str(), tabId, alignment);
}

void CTvxPrintFile::ResetMeasure(int accumulator) {
  WriteOpcode(OP_ResetMeasure);
  WriteInt(accumulator);
}

void CTvxPrintFile::MeasureText(int accumulator, int fontId, const char* text, int amount, int flags) {
  // Goes by the font passed in and not by the current one, so a text can be measured before its
  // font is selected. No font switch is recorded, as each record names its font.
  const int symbolFont = text && TvxHasGreek(text) ? SymbolFontOf(fontId) : -1;
  if (symbolFont < 0) {
    WriteOpcode(OP_MeasureText);
    WriteInt(accumulator);
    WriteInt(fontId);
    WriteString(text);
    WriteInt(amount);
    WriteInt(flags);
    return;
  }
  // Each piece in its own font; the pieces after the first add their width
  // to the same line, with no extra amount.
  bool first = true;
  for (const CTvxFontPiece& piece : TvxSplitGreek(text)) {
    WriteOpcode(OP_MeasureText);
    WriteInt(accumulator);
    WriteInt(piece.symbol ? symbolFont : fontId);
    WriteAnsiString(piece.bytes);
    WriteInt(first ? amount : 0);
    WriteInt(first ? flags : 0);
    first = false;
  }
}

void CTvxPrintFile::MeasureTextId(int accumulator, int fontId, UINT stringId, int amount, int flags) {
  MeasureText(accumulator, fontId, TvxLoadString(stringId).c_str(), amount, flags);
}

void CTvxPrintFile::MeasureTabSpan(int accumulator, int fontId, int fromTab, int toTab, int amount, int flags) {
  WriteOpcode(OP_MeasureTabSpan);
  WriteInt(accumulator);
  WriteInt(fontId);
  WriteInt(fromTab);
  WriteInt(toTab);
  WriteInt(amount);
  WriteInt(flags);
}

void CTvxPrintFile::HorizontalRule(int start, int end, int penWidth, int extra) {
  WriteOpcode(OP_HorizontalRule);
  // Rules are numbered in the order in which they are recorded; the caller does not learn the
  // number.
  WriteInt(m_nNextRuleNumber++);
  WriteInt(start);
  WriteInt(end);
  WriteInt(penWidth);
  WriteInt(extra);
}

void CTvxPrintFile::SetPageFrame(int penWidth, int gapX, int gapY) {
  WriteOpcode(OP_PageFrame);
  WriteInt(penWidth);
  WriteInt(gapX);
  WriteInt(gapY);
}

UINT CTvxPrintFile::GetGrowStep() const {
  const auto* mem = DynamicDowncast<CMemFile>(m_pFile.get());
  // 0 stands for a disk file or for no file at all.
  return mem ? mem->GetGrowBytes() : 0;
}

std::string CTvxPrintFile::FormatDateText() {
  std::string text;
  CTvxCountrySettings& cs = TvxCountrySettings();
  // Takes the moment of the call, not the time stored in the header, so the text can differ from
  // it when a printout runs past midnight.
  cs.FormatDate(CTime::GetCurrentTime(), text, cs.GetShortDatePicture());
  return text;
}

std::string CTvxPrintFile::FormatLongDateText() {
  std::string text;
  CTvxCountrySettings& cs = TvxCountrySettings();
  cs.FormatDate(CTime::GetCurrentTime(), text, cs.GetLongDatePicture());
  return text;
}

std::string CTvxPrintFile::FormatTimeText() {
  std::string text;
  TvxCountrySettings().FormatTime(CTime::GetCurrentTime(), text);
  return text;
}
