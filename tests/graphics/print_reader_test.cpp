/*
 * Feeds byte sequences to CTvxPrintReader through an in-memory file and checks the decoded records
 * and the status the reader stops with. Hand-written bytes pin down the layout of single records,
 * while streams made by CTvxPrintFile check that writer and reader agree. A test normally reads
 * the 20-byte header first, then calls ReadRecord with one reused record until it returns false,
 * and only then asks for the status. Tables of refused headers and damaged records, cut copies of
 * a sample file and pseudo-random bytes cover input that ends early or makes no sense.
 */
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/graphics/print_file.h"
#include "framework/graphics/print_reader.h"

namespace {

using Bytes = std::vector<BYTE>;

// Magic 19940930, version 500, no table of contents, time 0x40302010, decimal ','.
const Bytes kHeader = {0x42, 0x46, 0x30, 0x01, 0xF4, 0x01, 0x00, 0x00, 0x00, 0x00,
                       0x00, 0x00, 0x10, 0x20, 0x30, 0x40, ',',  0x00, 0x00, 0x00};

// Writing leaves the file position at the end, so without the rewind a reader would find no data.
// An empty vector is not written at all, since its data() may be null. Callers hold the returned
// pointer for as long as they use the reader built on it.
std::unique_ptr<CMemFile> MemoryFile(const Bytes& bytes) {
  auto file = std::make_unique<CMemFile>();
  if (!bytes.empty()) file->Write(bytes.data(), static_cast<UINT>(bytes.size()));
  file->SeekToBegin();
  return file;
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(TvxPrintReader, DecodesAHandWrittenFile) {
  // A LOGFONT as stored, little-endian: 0xFFFFFF9C is height -100 and 0x0190 at offset 16 is
  // weight 400. The 1 at offset 21 is the underline flag, 2 and 34 at offsets 26 and 27 are
  // quality and pitch, and the face name starts at offset 28.
  Bytes font = {0x9C, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0,  0,   0,   0,   0,   0,  0x90,
                0x01, 0,    0,    0,    1, 0, 0, 0, 0, 2, 34, 'A', 'r', 'i', 'a', 'l'};
  // 28 bytes of fields plus a 32-byte face name make 60; the zeros fill the rest of the name.
  font.resize(60, 0);
  // Integers are four bytes, lowest first. The comment's length 3 counts the closing zero of "Hi",
  // whereas the text run has no length and ends at its zero byte.
  const Bytes file = Join({
      kHeader,
      {0x2A, 0, 0, 0, 3, 0, 0, 0, 'H', 'i', 0},  // comment "Hi"
      {0x01, 0, 0, 0, 0xE6, 'b', 0},             // text run "æb"
      {0x09, 0, 0, 0, 2, 0, 0, 0},
      font,
      {100, 0, 0, 0, 0xFF, 0, 0, 0},  // font 2
      {0x4A, 0,    0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
       0x90, 0x01, 0, 0, 1,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},  // font, null face, push
      {0x5D, 0,    0,    0,    2,    0,    0,    0,    1,    0,    0,    0,    1,    0,    0,
       0,    2,    0,    0,    0,    0xAA, 0xBB, 0xCC, 0xDD, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00,
       0x00, 0x40, 0xAA, 0xBB, 0xCC, 0xDD, 0x00, 0x00, 0x40, 0x40, 0x00, 0x00, 0x80, 0x40},  // two 1-point polygons
      {0x15, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 'z', 0},      // reserved, kind 0: a string
      {0x16, 0, 0, 0, 7, 0, 0, 0, 4, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8},  // reserved, kind 4: 8 bytes
      {0, 0, 0, 0},
  });
  auto f = MemoryFile(file);
  CTvxPrintReader reader(*f);
  CTvxPrintFileHeader header;
  ASSERT_TRUE(reader.ReadHeader(header));
  EXPECT_EQ(header.tableOfContents, 0);
  EXPECT_EQ(header.time, 0x40302010);
  EXPECT_EQ(header.decimalSign, ',');

  CTvxPrintRecord r;
  ASSERT_TRUE(reader.ReadRecord(r));
  EXPECT_EQ(r.opcode, OP_Comment);
  // The record's position is the offset of its opcode, here right behind the 20-byte header.
  EXPECT_EQ(r.position, 20u);
  EXPECT_EQ(r.strings, std::vector<std::string>{"Hi"});

  ASSERT_TRUE(reader.ReadRecord(r));
  EXPECT_EQ(r.opcode, OP_Text);
  // The literal is split because 'b' is a hex digit and would otherwise be taken into the \xA6
  // escape. The single file byte 0xE6 comes out as two bytes of UTF-8.
  EXPECT_EQ(r.text,
            "\xC3\xA6"
            "b");

  ASSERT_TRUE(reader.ReadRecord(r));
  EXPECT_EQ(r.opcode, OP_DefineFont);
  // Integers are collected in file order even when the font lies between them: 2 stands before the
  // LOGFONT, 100 and 0xFF after it.
  EXPECT_EQ(r.ints, (std::vector<std::int32_t>{2, 100, 0xFF}));
  EXPECT_EQ(r.font.lfHeight, -100);
  EXPECT_EQ(r.font.lfWeight, 400);
  EXPECT_EQ(r.font.lfUnderline, 1);
  EXPECT_EQ(r.font.lfQuality, 2);
  EXPECT_EQ(r.font.lfPitchAndFamily, 34);
  EXPECT_STREQ(r.font.lfFaceName, "Arial");

  ASSERT_TRUE(reader.ReadRecord(r));
  EXPECT_EQ(r.opcode, OP_SelectFont);
  EXPECT_EQ(r.ints, (std::vector<std::int32_t>{10, 0, 0, 0, 400, 1}));
  EXPECT_EQ(r.bytes, (Bytes{1, 0, 0, 0, 0, 0, 0, 0}));
  // A null face is stored as length 0 with no bytes behind it, and still yields one empty string,
  // so the strings keep their number.
  EXPECT_EQ(r.strings, std::vector<std::string>{""});

  ASSERT_TRUE(reader.ReadRecord(r));
  EXPECT_EQ(r.opcode, OP_PolyPolygon);
  // The record holds the number of polygons (2), a point count for each (1, 1), the total (2) and
  // then the points. A point takes 12 bytes, and the four before its two floats do not show in the
  // expected values.
  EXPECT_EQ(r.counts, (std::vector<std::int32_t>{1, 1}));
  ASSERT_EQ(r.points.size(), 2u);
  EXPECT_EQ(r.points[0], CTvxPoint(1, 2));
  EXPECT_EQ(r.points[1], CTvxPoint(3, 4));

  ASSERT_TRUE(reader.ReadRecord(r));
  EXPECT_EQ(r.opcode, OP_Reserved21);
  EXPECT_EQ(r.strings, std::vector<std::string>{"z"});

  ASSERT_TRUE(reader.ReadRecord(r));
  EXPECT_EQ(r.opcode, OP_Reserved22);
  EXPECT_EQ(r.bytes, (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));

  ASSERT_TRUE(reader.ReadRecord(r));
  // The end record is itself returned with true; only the call after it fails.
  EXPECT_EQ(r.opcode, OP_End);
  EXPECT_FALSE(reader.ReadRecord(r));
  EXPECT_EQ(reader.GetStatus(), CTvxPrintReader::endOfData);
}

// Reads operands one at a time without ReadHeader or ReadRecord, so the caller must ask for them
// in the order the record stores them.
TEST(TvxPrintReader, PrimitivesForAPlayersOwnDispatch) {
  const Bytes file = Join({kHeader,
                           {0x5B, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF},                         // polyline, count -2
                           {0x50, 0, 0, 0, 0, 0, 0xC0, 0x3F, 0, 0, 0, 0x3F, 0, 0, 0, 0}});  // text out, null text
  auto f = MemoryFile(file);
  CTvxPrintReader reader(*f);
  reader.SetPosition(20);
  std::int32_t op = 0;
  // Filled beforehand, as is the string below, to show that a read replaces the old content even
  // when the file supplies nothing.
  std::vector<CTvxPoint> pts{CTvxPoint(9, 9)};
  ASSERT_TRUE(reader.ReadOpcode(op));
  EXPECT_EQ(op, OP_Polyline);
  ASSERT_TRUE(reader.ReadPoints(pts));
  EXPECT_TRUE(pts.empty());  // no points, and no bytes taken for them
  ASSERT_TRUE(reader.ReadOpcode(op));
  EXPECT_EQ(op, OP_TextOut);
  float x = 0, y = 0;
  std::string text = "old";
  ASSERT_TRUE(reader.ReadFloat(x));
  ASSERT_TRUE(reader.ReadFloat(y));
  ASSERT_TRUE(reader.ReadString(text));
  EXPECT_EQ(x, 1.5f);
  EXPECT_EQ(y, 0.5f);
  EXPECT_EQ(text, "");
  EXPECT_FALSE(reader.ReadOpcode(op));  // no end record: the data just ends
  EXPECT_EQ(reader.GetStatus(), CTvxPrintReader::endOfData);
  // Moving the position also clears the stop status, so a reader that reached the end can be used
  // again.
  reader.SetPosition(20);
  EXPECT_EQ(reader.GetStatus(), CTvxPrintReader::ok);
}

struct HeaderCase {
  const char* name;
  Bytes bytes;
};

class TvxPrintReaderHeader : public ::testing::TestWithParam<HeaderCase> {};

// Even an empty file gives badHeader rather than endOfData, and a refused header leaves ReadRecord
// failing too.
TEST_P(TvxPrintReaderHeader, IsRefused) {
  auto f = MemoryFile(GetParam().bytes);
  CTvxPrintReader reader(*f);
  CTvxPrintFileHeader header;
  EXPECT_FALSE(reader.ReadHeader(header));
  EXPECT_EQ(reader.GetStatus(), CTvxPrintReader::badHeader);
  CTvxPrintRecord r;
  EXPECT_FALSE(reader.ReadRecord(r));
}

// Each case departs from kHeader in one respect: 19 bytes instead of 20, a first byte of 0x43, or
// version 0x01F5 (501) instead of 500. The name becomes part of the test name, so it may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TvxPrintReaderHeader,
    ::testing::Values(HeaderCase{"Empty", {}}, HeaderCase{"ShortHeader", Bytes(kHeader.begin(), kHeader.end() - 1)},
                      HeaderCase{"OtherMagic", Join({{0x43}, Bytes(kHeader.begin() + 1, kHeader.end())})},
                      HeaderCase{"OtherVersion", Join({Bytes(kHeader.begin(), kHeader.begin() + 4),
                                                       {0xF5, 1, 0, 0},
                                                       Bytes(kHeader.begin() + 8, kHeader.end())})}),
    [](const auto& info) { return std::string(info.param.name); });

struct DamageCase {
  const char* name;
  Bytes records;  // after the header
  // How many times ReadRecord returns true before it stops, an end record included.
  int wholeRecords;
  CTvxPrintReader::Status status;
};

class TvxPrintReaderDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(TvxPrintReaderDamage, StopsWithoutCrashing) {
  const DamageCase& c = GetParam();
  auto f = MemoryFile(Join({kHeader, c.records}));
  CTvxPrintReader reader(*f);
  CTvxPrintFileHeader header;
  ASSERT_TRUE(reader.ReadHeader(header));
  CTvxPrintRecord r;
  int whole = 0;
  while (reader.ReadRecord(r)) ++whole;
  EXPECT_EQ(whole, c.wholeRecords);
  EXPECT_EQ(reader.GetStatus(), c.status);
  // Once stopped it stays stopped.
  EXPECT_FALSE(reader.ReadRecord(r));
}

using S = CTvxPrintReader;

// endOfData means the data stopped between records, truncated that an operand or opcode lacks
// bytes. A polyline count of -1 reads as no points, so the four zeros after it form an end record
// and two are whole, but a negative polygon count is badCount. The 0x40000000 polygons would need
// 2^32 bytes of counts, a product that wraps to 0 in 32 bits. A text run may end with the data
// instead of its zero and still counts as whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, TvxPrintReaderDamage,
    ::testing::Values(
        DamageCase{"NothingAfterHeader", {}, 0, S::endOfData},
        DamageCase{"StrayBytesAfterARecord", {0x25, 0, 0, 0, 1, 0, 0, 0, 0x01, 0x02}, 1, S::truncated},
        DamageCase{"OpcodeAboveTheTable", {0x70, 0, 0, 0}, 0, S::badOpcode},
        DamageCase{"NegativeOpcode", {0xFF, 0xFF, 0xFF, 0xFF}, 0, S::badOpcode},
        DamageCase{"HugeStringLength", {0x2A, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0}, 0, S::truncated},
        DamageCase{"NegativeStringLength", {0x2A, 0, 0, 0, 0xFB, 0xFF, 0xFF, 0xFF}, 0, S::badCount},
        DamageCase{"StringCutShort", {0x0F, 0, 0, 0, 4, 0, 0, 0, 'a', 'b'}, 0, S::truncated},
        DamageCase{"HugePointCount", {0x5B, 0, 0, 0, 0, 0, 0, 0x10, 0, 0, 0, 0}, 0, S::truncated},
        DamageCase{"NegativePointCountGivesNone", {0x5B, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}, 2, S::endOfData},
        DamageCase{"PointArrayCutShort",
                   {0x5C, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3F, 0, 0, 0x80, 0x3F, 1},
                   0,
                   S::truncated},
        DamageCase{"HugePolygonCount", {0x5D, 0, 0, 0, 0, 0, 0, 0x40, 1, 0, 0, 0}, 0, S::truncated},
        DamageCase{"NegativeNumberOfPolygons", {0x5D, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}, 0, S::badCount},
        DamageCase{"NegativePolygonPointCount", {0x5D, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}, 0, S::badCount},
        DamageCase{"PolygonsReachBeyondThePoints",
                   {0x5D, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                   0,
                   S::badCount},
        DamageCase{"TextRunWithoutItsZero", {0x01, 0, 0, 0, 'a', 'b'}, 1, S::endOfData},
        DamageCase{"FloatCutShort", {0x52, 0, 0, 0, 0, 0, 0x80, 0x3F, 0, 0}, 0, S::truncated},
        DamageCase{"LogFontCutShort", {0x4B, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}, 0, S::truncated},
        DamageCase{"LogPenCutShort", {0x48, 0, 0, 0, 1, 0, 0, 0}, 0, S::truncated},
        DamageCase{"ReservedStringTooLong", {0x15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0}, 0, S::truncated},
        DamageCase{
            "ReservedUnknownKindHasNoOperand", {0x16, 0, 0, 0, 1, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0}, 2, S::endOfData},
        DamageCase{"OpcodeCutShort", {0x25, 0}, 0, S::truncated}),
    [](const auto& info) { return std::string(info.param.name); });

// A print file with records of many kinds, written by the writer.
Bytes SampleFile() {
  CTvxPrintFile pf(CTvxPrintFile::kStorageMemory);
  EXPECT_TRUE(pf.Open(nullptr, CTvxPrintFile::kMemoryFile));
  const int col = pf.DefineColumn(0, -17, -12);
  pf.SelectColumn(col);
  pf.SetChapterPageBreak(1);
  pf.WriteHeading("Laster", 0, -1, 0);
  pf.WriteText("Tekst med \xC3\xA6\xC3\xB8\xC3\xA5");
  pf.NewLines(1);
  LOGFONT lf;
  std::strcpy(lf.lfFaceName, "Arial");
  pf.DefineFont(&lf, 100, 0);
  pf.BeginFigure(1000, 500, 10, 10, 0, 0, 10, 5, 0);
  pf.SelectFontIndirect(&lf, true);
  pf.SelectPenIndirect(nullptr, true);
  // One set of four points serves both calls below; the counts 2 + 2 must add up to it.
  const CTvxPoint pts[4] = {CTvxPoint(0, 0), CTvxPoint(1, 0), CTvxPoint(1, 1), CTvxPoint(0, 1)};
  const int counts[2] = {2, 2};
  pf.Polygon(pts, 4);
  pf.PolyPolygon(pts, counts, 2);
  pf.DimensionLine(0, 0, 10, 0, 10, nullptr, 1);
  pf.QuarterCircle(5, 5, 1, 2, false);
  pf.RestorePen();
  pf.RestoreFont();
  pf.EndFigure();
  pf.WriteTabNumber(12345, nullptr, -1, 1);
  pf.Close();
  // Fetched after Close, when the stream is complete. The return by value copies the bytes, so
  // they outlive pf.
  const auto* mem = DynamicDowncast<CMemFile>(pf.GetFile());
  return mem->GetBytes();
}

TEST(TvxPrintReaderRobustness, EveryTruncationEndsCleanly) {
  const Bytes full = SampleFile();
  // The upper bound is included: the full length is the one case where an end record is expected.
  for (std::size_t length = 0; length <= full.size(); ++length) {
    auto f = MemoryFile(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length)));
    CTvxPrintReader reader(*f);
    CTvxPrintFileHeader header;
    if (!reader.ReadHeader(header)) {
      EXPECT_LT(length, 20u);
      continue;
    }
    CTvxPrintRecord r;
    std::size_t records = 0;
    bool sawEnd = false;
    while (reader.ReadRecord(r)) {
      ++records;
      // Overwritten by each record, so it ends up true only if the last one read was the end
      // record.
      sawEnd = r.opcode == OP_End;
    }
    // A record takes at least its four opcode bytes, so 24 bytes allow one record at most. More
    // would mean that the reader made up records without consuming data.
    EXPECT_LE(records * 4, length - 20) << "length " << length;
    // A cut leaves the bytes before it intact, so badCount or badOpcode here would mean that a
    // shortened operand had been taken for a value.
    EXPECT_TRUE(reader.GetStatus() == S::endOfData || reader.GetStatus() == S::truncated)
        << "length " << length << " status " << reader.GetStatus();
    EXPECT_EQ(sawEnd, length == full.size()) << "length " << length;
  }
}

TEST(TvxPrintReaderRobustness, GarbageAfterAValidHeaderEndsCleanly) {
  // The fixed seed and the plain remainders give the same bytes in each run, so a failing round
  // can be repeated.
  std::mt19937 random(19940930);
  for (int round = 0; round < 300; ++round) {
    Bytes file = kHeader;
    const std::size_t size = random() % 3000;
    for (std::size_t i = 0; i < size; ++i) {
      // Mostly small values, so that many opcodes are in range.
      const auto v = random();
      // The low two bits of v choose the branch and the bits above give the value: one byte in
      // four may be anything, the rest are 0 to 111. 112 is 0x70, the opcode the damage cases
      // refuse as above the table.
      file.push_back(static_cast<BYTE>(v % 4 == 0 ? v >> 8 : (v >> 8) % 112));
    }
    auto f = MemoryFile(file);
    CTvxPrintReader reader(*f);
    CTvxPrintFileHeader header;
    ASSERT_TRUE(reader.ReadHeader(header));
    CTvxPrintRecord r;
    std::size_t records = 0;
    while (reader.ReadRecord(r)) ++records;
    EXPECT_LE(records * 4, size);
    EXPECT_NE(reader.GetStatus(), S::ok);
  }
}

TEST(TvxPrintReaderRobustness, WriterOutputReadsBackWhole) {
  const Bytes full = SampleFile();
  auto f = MemoryFile(full);
  CTvxPrintReader reader(*f);
  CTvxPrintFileHeader header;
  ASSERT_TRUE(reader.ReadHeader(header));
  CTvxPrintRecord r;
  std::vector<int> ops;
  std::string text;
  while (reader.ReadRecord(r)) {
    ops.push_back(r.opcode);
    // Keeps the last text run, so the check below also requires that nothing SampleFile writes
    // after WriteText comes back as OP_Text.
    if (r.opcode == OP_Text) text = r.text;
  }
  EXPECT_EQ(reader.GetStatus(), S::endOfData);
  ASSERT_FALSE(ops.empty());
  // SampleFile asks for no comment; the writer puts this record first by itself.
  EXPECT_EQ(ops.front(), OP_Comment);
  EXPECT_EQ(ops.back(), OP_End);
  EXPECT_EQ(text, "Tekst med \xC3\xA6\xC3\xB8\xC3\xA5");
  // The reader has consumed the file to its last byte, so no operand was left unread behind the
  // end record.
  EXPECT_EQ(f->GetPosition(), full.size());
}

}  // namespace
