/*
 * Decodes a print file from a CFile into CTvxPrintRecord values, converting its little-endian
 * numbers and ANSI texts on the way. ReadRecord takes an opcode and ReadRecordOperands then either
 * follows that opcode's layout string or calls one of the special readers. The methods share the
 * file position and m_status: the first failure is kept there, and later reads refuse until
 * ReadHeader or SetPosition clears it. Operands carry no tags or record lengths, so each must be
 * consumed exactly, or everything after it is misread.
 */
#include "framework/graphics/print_reader.h"

#include <algorithm>
#include <cstring>

#include "platform/core/codepage.h"

namespace {

// Operand layout of each opcode: i int32, f float, b byte, s string, p point
// array, F LOGFONT, P LOGPEN. Opcodes 1, 21, 22 and 93 are read by hand ('*').
const char* const kLayout[TVX_PRINT_OPCODE_COUNT] = {
    "",        // 0 end
    "*",       // 1 text run
    "iiii",    // 2 define column
    "iisiii",  // 3 define column fitting a text
    "i",       // 4 delete column
    "iiiii",   // 5 define tab
    "iiiiii",  // 6 define decimal tab
    "i",       // 7 delete tab
    "ii",      // 8
    "iFii",    // 9 define font
    "siiii",   // 10 table of contents
    "i",       // 11 chapter page break
    "i",       // 12
    "ii",      // 13 margin
    "i",       // 14 first page number
    "s",       // 15 page-number prefix
    "i",       // 16 select column
    "ii",      // 17 indent
    "i",       // 18 wrap mode
    "i",       // 19 alignment
    "i",       // 20 text font
    "*",       // 21
    "*",       // 22
    "",
    "",
    "",
    "",
    "",
    "",
    "",           // 23-29 repeat block, page header and footer
    "ii",         // 30 keep together
    "",           // 31
    "iiiiffffi",  // 32 begin figure
    "",
    "",
    "",   // 33-35
    "i",  // 36
    "i",  // 37 new lines
    "i",  // 38
    "",   // 39 new page
    "i",
    "i",  // 40, 41
    "s",  // 42 comment
    "",
    "",
    "",
    "",        // 43-46
    "isi",     // 47
    "i",       // 48
    "ssiii",   // 49 heading
    "ii",      // 50 heading at tab
    "sii",     // 51 text at tab
    "i",       // 52 reset measure
    "iisii",   // 53 measure text
    "iiiiii",  // 54 measure tab span
    "ii",
    "",  // 55, 56 map mode
    "iii",
    "",  // 57, 58 viewport origin
    "ii",
    "",  // 59, 60 text align
    "ii",
    "",  // 61, 62 text colour
    "ii",
    "",  // 63, 64 background colour
    "ii",
    "",  // 65, 66 background mode
    "ii",
    "",  // 67, 68 poly-fill mode
    "i",
    "i",                // 69, 70 tick and arrow size
    "iiii",             // 71 pen
    "Pi",               // 72 pen indirect
    "",                 // 73
    "iiiiibbbbbbbbsi",  // 74 font
    "Fi",               // 75 font indirect
    "",                 // 76
    "ii",               // 77 solid brush
    "iii",              // 78 hatch brush
    "",                 // 79
    "ffs",              // 80 text out
    "sffffi",           // 81 draw text
    "ff",
    "ff",      // 82, 83 move and line
    "ffff",    // 84 rectangle
    "ffffff",  // 85 round rectangle
    "ffff",    // 86 ellipse
    "ffii",    // 87 ellipse at
    "ffffffff",
    "ffffffff",
    "ffffffff",  // 88-90 arc, chord, pie
    "p",
    "p",         // 91, 92 polyline, polygon
    "*",         // 93 poly-polygon
    "ffffii",    // 94 coloured line
    "fffffsi",   // 95 dimension line
    "ffffi",     // 96 arrow line
    "ffffsi",    // 97 arrow line with text
    "ffffffsi",  // 98 scale
    "ffff",      // 99 break mark
    "ffiiiii",   // 100 number circle
    "iiiii",     // 101 horizontal rule
    "iiii",      // 102
    "iii",       // 103 page frame
    "",
    "",          // 104, 105 path brackets
    "ffffffff",  // 106 arc to
    "",
    "",
    "",
    "",   // 107-110 path rendering
    "i",  // 111 arc direction
};

// Upper bound for one step of memory growth in ReadBytes, and for the first reservation in
// ReadPoints.
constexpr std::size_t kChunk = 65536;

// Builds the value from single bytes, so neither host byte order nor alignment matters. The shifts
// are done unsigned because a top byte of 0x80 or more would not fit a signed int; FE FF FF FF
// gives -2.
std::int32_t LittleEndian32(const BYTE* b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                                   (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24));
}

}  // namespace

const char* TvxPrintRecordLayout(std::int32_t opcode) {
  if (opcode < 0 || opcode >= TVX_PRINT_OPCODE_COUNT) return nullptr;
  // An opcode without operands has "", not null. ReadOperands dereferences the layout at once, so
  // every row of the table must be filled.
  return kLayout[opcode];
}

// Needed before a record is reused, since the operand readers append to the vectors. Font and pen
// are zeroed too, so values from an earlier record do not linger.
void CTvxPrintRecord::Clear() {
  opcode = OP_End;
  position = 0;
  ints.clear();
  floats.clear();
  bytes.clear();
  strings.clear();
  points.clear();
  counts.clear();
  font = LOGFONT{};
  pen = LOGPEN{};
  text.clear();
}

bool CTvxPrintReader::Fail(Status status) {
  // The first failure wins, so the status names the original cause and not a consequence of it.
  // The constant false lets callers fail and return in one statement.
  if (m_status == ok) m_status = status;
  return false;
}

// The position is not checked to be a record start; anywhere else, the next four bytes are simply
// taken as an opcode.
void CTvxPrintReader::SetPosition(ULONGLONG position) {
  m_file.Seek(static_cast<LONGLONG>(position), CFile::begin);
  m_status = ok;
}

bool CTvxPrintReader::Fits(std::uint64_t size) const {
  const auto remaining = m_file.GetRemainingLength();
  // An unknown remaining length counts as fitting. The callers therefore still compare the number
  // of bytes read with the number wanted.
  return !remaining || size <= *remaining;
}

bool CTvxPrintReader::ReadExact(void* buffer, std::size_t size) {
  if (m_status != ok) return false;
  // Refusing here leaves the file position where it was, while a short read below has already
  // moved it.
  if (!Fits(size)) return Fail(truncated);
  if (m_file.Read(buffer, static_cast<UINT>(size)) != size) return Fail(truncated);
  return true;
}

bool CTvxPrintReader::ReadBytes(std::size_t size, std::string& out) {
  out.clear();
  if (m_status != ok) return false;
  if (!Fits(size)) return Fail(truncated);
  // In chunks, so that memory follows the bytes actually read even where the
  // file cannot tell its length.
  while (out.size() < size) {
    // For 150000 bytes the parts are 65536, 65536 and 18928. A false length in a file of unknown
    // size thus costs at most one part more than the data really there.
    const std::size_t part = std::min(kChunk, size - out.size());
    const std::size_t at = out.size();
    out.resize(at + part);
    if (m_file.Read(out.data() + at, static_cast<UINT>(part)) != part) {
      out.clear();
      return Fail(truncated);
    }
  }
  return true;
}

bool CTvxPrintReader::ReadHeader(CTvxPrintFileHeader& header) {
  header = CTvxPrintFileHeader{};
  // Clearing the status first lets a stopped reader start over from the header.
  m_status = ok;
  m_file.SeekToBegin();
  BYTE b[TVX_PRINTFILE_HEADER_SIZE];
  if (m_file.Read(b, sizeof b) != sizeof b) return Fail(badHeader);
  header.magic = LittleEndian32(b);
  header.version = LittleEndian32(b + 4);
  header.tableOfContents = LittleEndian32(b + 8);
  header.time = LittleEndian32(b + 12);
  header.decimalSign = static_cast<char>(b[16]);
  // The fields are filled before this test, so a caller can still see the magic and version of a
  // rejected header. After a short read they hold their defaults.
  if (!header.IsValid()) return Fail(badHeader);
  return true;
}

bool CTvxPrintReader::ReadOpcode(std::int32_t& opcode) {
  if (m_status != ok) return false;
  BYTE b[4];
  const UINT got = m_file.Read(b, 4);
  // Reads directly and not through ReadExact, which would call a clean end truncated. No bytes at
  // all means the data stopped between records; one to three bytes mean it stopped inside an
  // opcode.
  if (got == 0) return Fail(endOfData);
  if (got != 4) return Fail(truncated);
  opcode = LittleEndian32(b);
  return true;
}

// The value is left untouched on failure.
bool CTvxPrintReader::ReadInt(std::int32_t& value) {
  BYTE b[4];
  if (!ReadExact(b, 4)) return false;
  value = LittleEndian32(b);
  return true;
}

bool CTvxPrintReader::ReadFloat(float& value) {
  std::int32_t bits;
  if (!ReadInt(bits)) return false;
  // Copies the bit pattern instead of converting the number: 0x3F800000 becomes 1.0, not
  // 1065353216.
  std::memcpy(&value, &bits, 4);
  return true;
}

bool CTvxPrintReader::ReadByte(BYTE& value) { return ReadExact(&value, 1); }

bool CTvxPrintReader::ReadString(std::string& utf8) {
  utf8.clear();
  std::int32_t length;
  if (!ReadInt(length)) return false;
  // Must come before the cast to size_t, which would turn -1 into a huge length.
  if (length < 0) return Fail(badCount);
  std::string ansi;
  if (!ReadBytes(static_cast<std::size_t>(length), ansi)) return false;
  const auto nul = ansi.find('\0');
  // The stored length decides how far the file moves, the first NUL how much text is kept. Length
  // 4 with "abc" and a NUL gives "abc"; bytes behind an earlier NUL are consumed but dropped.
  if (nul != std::string::npos) ansi.resize(nul);
  utf8 = TvxAnsiToUtf8(ansi);
  return true;
}

bool CTvxPrintReader::ReadPoints(std::vector<CTvxPoint>& points) {
  points.clear();
  std::int32_t count;
  if (!ReadInt(count)) return false;
  if (count <= 0) return true;
  // Multiplied in 64 bits, because a count near 2^31 times 12 overflows 32.
  if (!Fits(static_cast<std::uint64_t>(count) * 12)) return Fail(truncated);
  // Reserves at most 5461 points up front, since Fits cannot reject a false count when the file
  // length is unknown. Beyond that the vector grows with the points actually read.
  points.reserve(std::min<std::size_t>(static_cast<std::size_t>(count), kChunk / 12));
  for (std::int32_t i = 0; i < count; ++i) {
    BYTE b[12];
    if (!ReadExact(b, 12)) {
      // A point array is delivered whole or not at all.
      points.clear();
      return false;
    }
    CTvxPoint p;
    std::memcpy(&p.x, b + 4, 4);
    std::memcpy(&p.y, b + 8, 4);
    points.push_back(p);
  }
  return true;
}

bool CTvxPrintReader::ReadLogFont(LOGFONT& font) {
  BYTE b[TVX_LOGFONT_BYTES];
  if (!ReadExact(b, sizeof b)) return false;
  // The zeroing also ends the face name: at most LF_FACESIZE - 1 bytes are copied into it below,
  // so a 0 always remains.
  font = LOGFONT{};
  font.lfHeight = LittleEndian32(b);
  font.lfWidth = LittleEndian32(b + 4);
  font.lfEscapement = LittleEndian32(b + 8);
  font.lfOrientation = LittleEndian32(b + 12);
  font.lfWeight = LittleEndian32(b + 16);
  font.lfItalic = b[20];
  font.lfUnderline = b[21];
  font.lfStrikeOut = b[22];
  font.lfCharSet = b[23];
  font.lfOutPrecision = b[24];
  font.lfClipPrecision = b[25];
  font.lfQuality = b[26];
  font.lfPitchAndFamily = b[27];
  const char* face = reinterpret_cast<const char*>(b + 28);
  // strnlen keeps the search inside the field, as a name that fills it has no NUL.
  std::string utf8 = TvxAnsiToUtf8(std::string_view(face, strnlen(face, LF_FACESIZE)));
  // Keep whole characters only when the UTF-8 form is longer than the field.
  std::size_t len = std::min<std::size_t>(utf8.size(), LF_FACESIZE - 1);
  while (len > 0 && len < utf8.size() && (static_cast<BYTE>(utf8[len]) & 0xC0) == 0x80) --len;
  std::memcpy(font.lfFaceName, utf8.data(), len);
  return true;
}

// Four 4-byte fields in order: style, width x, width y and colour.
bool CTvxPrintReader::ReadLogPen(LOGPEN& pen) {
  BYTE b[TVX_LOGPEN_BYTES];
  if (!ReadExact(b, sizeof b)) return false;
  pen.lopnStyle = static_cast<UINT>(LittleEndian32(b));
  pen.lopnWidth.x = LittleEndian32(b + 4);
  pen.lopnWidth.y = LittleEndian32(b + 8);
  pen.lopnColor = static_cast<COLORREF>(LittleEndian32(b + 12));
  return true;
}

// A text run has no length in front, so it is read in blocks until a 0 byte turns up, and the
// whole run is converted at once at the end.
bool CTvxPrintReader::ReadTextRun(std::string& utf8) {
  utf8.clear();
  if (m_status != ok) return false;
  std::string ansi;
  char buffer[512];
  for (;;) {
    const ULONGLONG start = m_file.GetPosition();
    const UINT got = m_file.Read(buffer, sizeof buffer);
    // Searches only the bytes just read; the rest of the buffer may be left over from the previous
    // block or never set.
    const void* nul = std::memchr(buffer, 0, got);
    if (nul) {
      const std::size_t used = static_cast<std::size_t>(static_cast<const char*>(nul) - buffer);
      ansi.append(buffer, used);
      // The block usually reaches into the following records, so the file goes back to just behind
      // the 0 byte. A run of three letters starting at 100 continues at 104. Without this the next
      // opcode would be read from the wrong place.
      m_file.Seek(static_cast<LONGLONG>(start + used + 1), CFile::begin);
      break;
    }
    ansi.append(buffer, got);
    // This still counts as success and leaves the status ok; the next ReadOpcode finds no bytes
    // and reports endOfData.
    if (got < sizeof buffer) break;  // the data ended inside the run
  }
  utf8 = TvxAnsiToUtf8(ansi);
  return true;
}

// The second int selects what follows: 0 a string, 1 to 3 one more int, 4 eight bytes kept
// uninterpreted. With any other kind the record ends after the two ints. The values 7, 2, 5 give
// ints {7, 2, 5}.
bool CTvxPrintReader::ReadVariantOperand(CTvxPrintRecord& r) {
  std::int32_t first, kind;
  if (!ReadInt(first) || !ReadInt(kind)) return false;
  r.ints = {first, kind};
  if (kind == 0) {
    std::string s;
    if (!ReadString(s)) return false;
    r.strings.push_back(std::move(s));
  } else if (kind >= 1 && kind <= 3) {
    std::int32_t v;
    if (!ReadInt(v)) return false;
    r.ints.push_back(v);
  } else if (kind == 4) {
    BYTE b[8];
    if (!ReadExact(b, 8)) return false;
    r.bytes.assign(b, b + 8);
  }
  return true;
}

// The file holds the number of polygons, one point count for each, and then a point array with a
// count of its own. The two ways of counting have to be compared, since code that draws polygon by
// polygon walks the points by the individual counts.
bool CTvxPrintReader::ReadPolyPolygon(CTvxPrintRecord& r) {
  std::int32_t n;
  if (!ReadInt(n)) return false;
  if (n < 0) return Fail(badCount);
  if (!Fits(static_cast<std::uint64_t>(n) * 4)) return Fail(truncated);
  // 64 bits wide, as the sum of several large int32 counts would overflow 32.
  std::uint64_t total = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    std::int32_t c;
    if (!ReadInt(c)) return false;
    if (c < 0) return Fail(badCount);
    total += static_cast<std::uint64_t>(c);
    r.counts.push_back(c);
  }
  if (!ReadPoints(r.points)) return false;
  // Polygons must not reach past the points that are there.
  if (total > r.points.size()) return Fail(badCount);
  return true;
}

// Appends each value to the vector of its kind in the order met, which is what lets a reader of
// the record rebuild the file order from the layout.
bool CTvxPrintReader::ReadOperands(const char* layout, CTvxPrintRecord& r) {
  for (const char* k = layout; *k; ++k) {
    switch (*k) {
      case 'i': {
        std::int32_t v;
        if (!ReadInt(v)) return false;
        r.ints.push_back(v);
        break;
      }
      case 'f': {
        float v;
        if (!ReadFloat(v)) return false;
        r.floats.push_back(v);
        break;
      }
      case 'b': {
        BYTE v;
        if (!ReadByte(v)) return false;
        r.bytes.push_back(v);
        break;
      }
      case 's': {
        std::string s;
        if (!ReadString(s)) return false;
        r.strings.push_back(std::move(s));
        break;
      }
      case 'p':
        if (!ReadPoints(r.points)) return false;
        break;
      case 'F':
        if (!ReadLogFont(r.font)) return false;
        break;
      case 'P':
        if (!ReadLogPen(r.pen)) return false;
        break;
      // "*" would end up here; ReadRecordOperands sends the opcodes marked with it to their own
      // readers first.
      default: return false;
    }
  }
  return true;
}

bool CTvxPrintReader::ReadRecord(CTvxPrintRecord& record) {
  // Done before the status test, so a failed call never leaves the previous record's operands
  // behind. The opcode is then OP_End when none was read, so callers must go by the result and not
  // by the opcode.
  record.Clear();
  if (m_status != ok) return false;
  // Taken before the opcode is read, so passing it to SetPosition reads this same record again.
  record.position = m_file.GetPosition();
  if (!ReadOpcode(record.opcode)) return false;
  return ReadRecordOperands(record);
}

// Does not clear the record: a caller that reads opcodes itself must pass one that is empty apart
// from its opcode, or the new operands land behind the old ones.
bool CTvxPrintReader::ReadRecordOperands(CTvxPrintRecord& record) {
  if (m_status != ok) return false;
  // This test must stay ahead of the switch, whose default case indexes kLayout with the opcode.
  if (record.opcode < 0 || record.opcode >= TVX_PRINT_OPCODE_COUNT) return Fail(badOpcode);
  switch (record.opcode) {
    case OP_Text: return ReadTextRun(record.text);
    case OP_Reserved21:
    case OP_Reserved22: return ReadVariantOperand(record);
    case OP_PolyPolygon: return ReadPolyPolygon(record);
    default: return ReadOperands(kLayout[record.opcode], record);
  }
}
