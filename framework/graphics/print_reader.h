#pragma once
// Reading a print file back, record by record. Print files are read as
// untrusted input: every count and length is checked against the bytes that
// remain before anything is allocated for it, a file that ends without its
// end record simply ends, and a damaged record stops the reading with a
// status that says why. Nothing here repeats a record or waits for data.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/graphics/gdi_helpers.h"
#include "framework/graphics/geometry.h"
#include "framework/graphics/print_opcodes.h"
#include "platform/core/file.h"

struct CTvxPrintFileHeader {
  std::int32_t magic = 0;
  std::int32_t version = 0;
  std::int32_t tableOfContents = 0;
  std::int32_t time = 0;  // seconds since 1970 (UTC)
  char decimalSign = 0;

  bool IsValid() const { return magic == TVX_PRINTFILE_MAGIC && version == TVX_PRINTFILE_VERSION; }
};

// One record with its operands, each kind in file order. Colours, push words
// and flags are among the ints; texts are UTF-8.
struct CTvxPrintRecord {
  std::int32_t opcode = OP_End;
  ULONGLONG position = 0;  // offset of the opcode in the file
  std::vector<std::int32_t> ints;
  std::vector<float> floats;
  std::vector<BYTE> bytes;
  std::vector<std::string> strings;
  std::vector<CTvxPoint> points;
  std::vector<std::int32_t> counts;  // point counts of each polygon (PolyPolygon)
  LOGFONT font;
  LOGPEN pen;
  std::string text;  // the run of a text record

  void Clear();
};

// Operand layout of an opcode, one letter per operand in file order: i int32,
// f float, b byte, s string, p point array, F LOGFONT, P LOGPEN; "*" for the
// records read by hand (text run, 21, 22, 93); null outside the table.
const char* TvxPrintRecordLayout(std::int32_t opcode);

class CTvxPrintReader {
 public:
  enum Status {
    ok = 0,
    endOfData,  // no further record: the data ended between records
    truncated,  // the data ended inside a record
    badOpcode,  // an opcode outside 0 to 111
    badCount,   // a negative length or count, or polygon counts beyond the points
    badHeader,  // not a print file of this version
  };

  explicit CTvxPrintReader(CFile& file) : m_file(file) {}

  // Reads the 20 header bytes from offset 0 and leaves the file at the first
  // record; false (status badHeader) for a short header or another magic or version.
  bool ReadHeader(CTvxPrintFileHeader& header);

  // The next whole record, the end record included. False at the end of the
  // data or at a damaged record; the status then says which, and the reader
  // stays stopped until it is positioned again.
  bool ReadRecord(CTvxPrintRecord& record);
  // The operands of the record whose opcode (record.opcode) was just read.
  bool ReadRecordOperands(CTvxPrintRecord& record);

  // Operand reads for a player that dispatches opcodes itself. Each answers
  // false when the record is cut short or damaged.
  bool ReadOpcode(std::int32_t& opcode);
  bool ReadInt(std::int32_t& value);
  bool ReadFloat(float& value);
  bool ReadByte(BYTE& value);
  // A length that counts the NUL, then the bytes; length 0 is a null text,
  // read as empty.
  bool ReadString(std::string& utf8);
  // A count, then 12-byte elements (4 ignored bytes, x, y); a count of 0 or
  // less gives no points and no bytes.
  bool ReadPoints(std::vector<CTvxPoint>& points);
  bool ReadLogFont(LOGFONT& font);
  bool ReadLogPen(LOGPEN& pen);
  // The bytes of a text run up to and including its 0 byte; a run cut off by
  // the end of the data gives what is there.
  bool ReadTextRun(std::string& utf8);

  Status GetStatus() const { return m_status; }
  ULONGLONG GetPosition() const { return m_file.GetPosition(); }
  // Positions the reader (a record start) and clears a stopped status.
  void SetPosition(ULONGLONG position);

 private:
  bool Fail(Status status);
  // Reads exactly size bytes; never asks for more than remains.
  bool ReadExact(void* buffer, std::size_t size);
  bool ReadBytes(std::size_t size, std::string& out);
  bool Fits(std::uint64_t size) const;
  bool ReadOperands(const char* layout, CTvxPrintRecord& record);
  bool ReadVariantOperand(CTvxPrintRecord& record);
  bool ReadPolyPolygon(CTvxPrintRecord& record);

  CFile& m_file;
  Status m_status = ok;
};
