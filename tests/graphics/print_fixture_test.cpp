/*
 * Checks the print file format from both sides against one hand-written hex report. The fixture
 * text is parsed into bytes, and the first test reads them through CTvxPrintReader and compares
 * the decoded records with literal values. The second test makes the same report with
 * CTvxPrintFile calls in memory and compares the result byte for byte. Both depend on the same
 * fixture, so a change to it has to be matched in the expected values and in the order of the
 * writer calls.
 */
#include <cctype>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/graphics/print_file.h"
#include "framework/graphics/print_reader.h"
#include "tests/support/test_env.h"

namespace {

using Bytes = std::vector<BYTE>;

// Parses the annotated hex form of a fixture: hex byte pairs, "text" for the
// bytes of its characters, '#' comments to the end of the line.
Bytes ParseHexFixture(const std::string& text) {
  Bytes out;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    for (std::size_t i = 0; i < line.size();) {
      const char c = line[i];
      if (c == '#') break;
      if (c == '"') {
        const std::size_t end = line.find('"', i + 1);
        if (end == std::string::npos) throw std::runtime_error("open quote: " + line);
        // The quoted bytes are copied raw with no escapes, so a quote character inside a text has
        // to be given as its hex pair.
        out.insert(out.end(), line.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                   line.begin() + static_cast<std::ptrdiff_t>(end));
        i = end + 1;
      } else if (std::isxdigit(static_cast<unsigned char>(c))) {
        // Digits must stand in unbroken pairs, since the index moves two places whatever the
        // second character is: "1F 20" gives 31 and 32. Unquoted letters a to f count as digits
        // too.
        out.push_back(static_cast<BYTE>(std::stoi(line.substr(i, 2), nullptr, 16)));
        i += 2;
      } else {
        // Spaces and other characters outside quotes only separate the pairs.
        ++i;
      }
    }
  }
  return out;
}

Bytes Fixture() { return ParseHexFixture(tvxtest::ReadTestData("graphics/small_report.hex")); }

std::unique_ptr<CMemFile> MemoryFile(const Bytes& bytes) {
  auto file = std::make_unique<CMemFile>();
  file->Write(bytes.data(), static_cast<UINT>(bytes.size()));
  // Writing leaves the position at the end, and the reader has to start at the first byte.
  file->SeekToBegin();
  return file;
}

std::vector<CTvxPrintRecord> ReadAll(const Bytes& bytes, CTvxPrintFileHeader& header) {
  auto f = MemoryFile(bytes);
  CTvxPrintReader reader(*f);
  std::vector<CTvxPrintRecord> records;
  EXPECT_TRUE(reader.ReadHeader(header));
  CTvxPrintRecord r;
  while (reader.ReadRecord(r)) records.push_back(r);
  // ReadRecord returning false only ends the loop; the status tells a proper end of data from a
  // record that could not be read.
  EXPECT_EQ(reader.GetStatus(), CTvxPrintReader::endOfData);
  return records;
}

TEST(TvxPrintFixture, HandWrittenReportReadsRecordByRecord) {
  CTvxPrintFileHeader header;
  const auto records = ReadAll(Fixture(), header);
  EXPECT_EQ(header.time, 0x5F5E1000);
  EXPECT_EQ(header.decimalSign, ',');

  std::vector<int> ops;
  for (const auto& r : records) ops.push_back(r.opcode);
  EXPECT_EQ(ops,
            (std::vector<int>{OP_Comment,        OP_SetMargin,        OP_DefineColumn, OP_SelectColumn,   OP_DefineFont,
                              OP_SelectTextFont, OP_ChapterPageBreak, OP_Heading,      OP_Text,           OP_NewLines,
                              OP_BeginFigure,    OP_SelectPen,        OP_MoveTo,       OP_LineTo,         OP_Polygon,
                              OP_DimensionLine,  OP_RestorePen,       OP_EndFigure,    OP_HorizontalRule, OP_End}));
  ASSERT_EQ(records.size(), ops.size());
  EXPECT_EQ(records[0].strings.at(0), TVX_PRINTFILE_IDENT);
  // The negative numbers are named positions: the writer test gets -17 from
  // TVX_POS_PRINTABLE_RIGHT and -12 from TVX_POS_FROM_LEFT_MARGIN.
  EXPECT_EQ(records[2].ints, (std::vector<std::int32_t>{0, 0, -17, -12}));
  EXPECT_EQ(records[4].font.lfHeight, -33);
  EXPECT_EQ(records[4].font.lfWeight, 700);
  EXPECT_STREQ(records[4].font.lfFaceName, "Arial");
  EXPECT_EQ(records[4].ints, (std::vector<std::int32_t>{0, 100, 0}));
  EXPECT_EQ(records[7].strings, (std::vector<std::string>{"1.", "Laster"}));
  EXPECT_EQ(records[8].text, "J\xC3\xA6vnt fordelt: 5 kN/m");
  EXPECT_EQ(records[10].ints, (std::vector<std::int32_t>{1000, 400, 20, 20, 0}));
  EXPECT_EQ(records[10].floats, (std::vector<float>{0.0f, -1.0f, 10.0f, 2.0f}));
  // Stops the test here on a wrong count, because the next line indexes the third point.
  ASSERT_EQ(records[14].points.size(), 3u);
  EXPECT_EQ(records[14].points[2], CTvxPoint(5.0f, 1.0f));
  EXPECT_EQ(records[15].floats, (std::vector<float>{0.0f, -0.5f, 10.0f, -0.5f, 10.0f}));
  EXPECT_EQ(records[15].strings.at(0), "%.1f");
  EXPECT_EQ(records[18].ints, (std::vector<std::int32_t>{0, -16, -17, 25, 0}));
}

TEST(TvxPrintFixture, WriterProducesTheHandWrittenReport) {
  CTvxPrintFile pf(CTvxPrintFile::kStorageMemory);
  ASSERT_TRUE(pf.Open(nullptr, CTvxPrintFile::kMemoryFile));
  pf.SetMargin(0, 200);
  const int column = pf.DefineColumn(0, TVX_POS_PRINTABLE_RIGHT, TVX_POS_FROM_LEFT_MARGIN);
  pf.SelectColumn(column);
  LOGFONT lf;
  lf.lfHeight = -33;
  lf.lfWeight = 700;
  lf.lfQuality = 2;
  lf.lfPitchAndFamily = 34;
  std::strcpy(lf.lfFaceName, "Arial");
  pf.SelectTextFont(pf.DefineFont(&lf, 100, 0));
  pf.SetChapterPageBreak(1);
  // Only the title is passed; the "1." stored before it in the heading record comes from the
  // writer.
  pf.WriteHeading("Laster", 0, -1, 0);
  // Two calls in a row, yet the fixture holds a single text record, so the writer has to join
  // them.
  pf.WriteText("J\xC3\xA6vnt fordelt: ");
  pf.WriteText("5 kN/m");
  pf.NewLines(1);
  pf.BeginFigure(1000, 400, 20, 20, 0.0f, -1.0f, 10.0f, 2.0f, 0);
  pf.SelectPen(PS_SOLID, 0, 0, true);
  pf.MoveTo(0, 0);
  pf.LineTo(10, 0);
  const CTvxPoint triangle[3] = {CTvxPoint(0, 0), CTvxPoint(10, 0), CTvxPoint(5, 1)};
  pf.Polygon(triangle, 3);
  pf.DimensionLine(0, -0.5f, 10, -0.5f, 10, "%.1f", 1);
  pf.RestorePen();
  pf.EndFigure();
  pf.HorizontalRule(TVX_POS_PRINTABLE_LEFT, TVX_POS_PRINTABLE_RIGHT, 25, 0);
  // No call above asks for the opening comment record or the End record; the writer adds both
  // itself.
  pf.Close();

  Bytes written = DynamicDowncast<CMemFile>(pf.GetFile())->GetBytes();
  Bytes expected = Fixture();
  ASSERT_EQ(written.size(), expected.size());
  // The time of writing differs, and the fixture fills the meaningless first
  // bytes of its third polygon point, which the writer leaves zero.
  std::copy(expected.begin() + 12, expected.begin() + 16, written.begin() + 12);
  CTvxPrintFileHeader header;
  const auto records = ReadAll(expected, header);
  // Skips 8 bytes ahead of the points and two points of 12 bytes each (2 * 12 = 24). For a record
  // at position 300, bytes 332 to 335 are cleared.
  const std::size_t thirdPoint = records.at(14).position + 8 + 24;
  std::fill(expected.begin() + static_cast<std::ptrdiff_t>(thirdPoint),
            expected.begin() + static_cast<std::ptrdiff_t>(thirdPoint) + 4, 0);
  EXPECT_EQ(written, expected);
}

}  // namespace
