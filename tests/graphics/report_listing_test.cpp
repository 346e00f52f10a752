// The readable listing of print files, checked on files written by hand
// from the record layout.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <sstream>

#include "framework/graphics/print_listing.h"
#include "framework/graphics/print_opcodes.h"
#include "tests/support/test_env.h"

namespace {

using Bytes = std::vector<BYTE>;

// Hex byte pairs, "text" for the bytes of its characters, '#' comments.
Bytes ParseHex(const std::string& text) {
  // A byte takes exactly two hex digits. Characters that are neither a digit, a quote nor '#' are
  // stepped over one at a time, so blanks only set groups apart and may fall anywhere between
  // bytes.
  Bytes out;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    for (size_t i = 0; i < line.size();) {
      const char c = line[i];
      // Leaves only the character loop: the rest of this line is dropped and the next line is
      // read. A '#' inside quotes does not get here, since the quoted branch jumps past the
      // closing quote.
      if (c == '#') break;
      if (c == '"') {
        // The closing quote has to be on the same line and there is no escape, so a quote byte in
        // the data is written as hex 22 between two quoted pieces.
        const size_t end = line.find('"', i + 1);
        // Copies the characters alone. A terminating zero is not added, so the input spells it out
        // as 00 and counts it in the length it gives.
        out.insert(out.end(), line.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                   line.begin() + static_cast<std::ptrdiff_t>(end));
        i = end + 1;
      } else if (std::isxdigit(static_cast<unsigned char>(c))) {
        out.push_back(static_cast<BYTE>(std::stoi(line.substr(i, 2), nullptr, 16)));
        i += 2;
      } else {
        ++i;
      }
    }
  }
  return out;
}

// The file is not rewound after writing, so the listing has to find the start of the data itself.
// EXPECT rather than ASSERT lets the lines come back for damaged input too, whose last line holds
// the reason.
std::vector<std::string> List(const Bytes& bytes, bool expectOk, CTvxPrintListingOptions options = {}) {
  CMemFile file;
  file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  std::vector<std::string> lines;
  EXPECT_EQ(TvxListPrintFile(file, lines, options), expectOk);
  return lines;
}

// Five little-endian fields of four bytes, 20 in all, so the first record of a test starts at
// offset 20. F4 01 is version 500, 00 10 5E 5F is time 1600000000 and 2E is the decimal sign '.'.
const char* const kHeader = "42 46 30 01  F4 01 00 00  01 00 00 00  00 10 5E 5F  2E 00 00 00\n";

}  // namespace

TEST(PrintListing, HandWrittenReportListedRecordByRecord) {
  // Listed with the default options: the header shows its time and the records carry no offsets.
  const auto lines = List(ParseHex(tvxtest::ReadTestData("graphics/small_report.hex")), true);
  const std::vector<std::string> expected = {
      "header magic=19940930 version=500 contents=0 time=1600000000 decimal=','",
      "Comment \"Dette er en KALVX printer fil.\"",
      "SetMargin 0 200",
      "DefineColumn 0 0 -17 -12",
      "SelectColumn 0",
      "DefineFont 0 {-33 0 0 0 700 0 0 0 0 0 0 2 34 \"Arial\"} 100 0",
      "SelectTextFont 0",
      "ChapterPageBreak 1",
      "Heading \"1.\" \"Laster\" 0 -1 0",
      "Text \"J\xC3\xA6vnt fordelt: 5 kN/m\"",
      "NewLines 1",
      "BeginFigure 1000 400 20 20 0 -1 10 2 0",
      "SelectPen 0 0 0 1",
      "MoveTo 0 0",
      "LineTo 10 0",
      "Polygon [(0,0) (10,0) (5,1)]",
      "DimensionLine 0 -0.5 10 -0.5 10 \"%.1f\" 1",
      "RestorePen",
      "EndFigure",
      "HorizontalRule 0 -16 -17 25 0",
      "End",
  };
  EXPECT_EQ(lines, expected);
}

TEST(PrintListing, RecordsReadByHandAndOffsets) {
  // The offsets follow from the record sizes: 20 + 56 (five numbers and three points of 12 bytes)
  // = 76, + 20 (four numbers and four text bytes) = 96, + 24 = 120, + 16 = 136 for the end record.
  const std::string hex = std::string(kHeader) +
                          // 93 two polygons of 1 and 2 points
                          "5D 00 00 00  02 00 00 00  01 00 00 00  02 00 00 00  03 00 00 00\n"
                          "00 00 00 00  00 00 80 3F  00 00 00 40\n"
                          "00 00 00 00  00 00 40 40  00 00 80 40\n"
                          "00 00 00 00  00 00 A0 40  00 00 C0 40\n"
                          // 21 first 7, kind 0 with the text "a\"b"
                          "15 00 00 00  07 00 00 00  00 00 00 00  04 00 00 00  \"a\" 22 \"b\" 00\n"
                          // 72 pen indirect: style 2, width (3, 0), colour 255; push 0
                          "48 00 00 00  02 00 00 00  03 00 00 00  00 00 00 00  FF 00 00 00  00 00 00 00\n"
                          // 51 null text at tab 4, right-aligned
                          "33 00 00 00  00 00 00 00  04 00 00 00  01 00 00 00\n"
                          "00 00 00 00\n";
  CTvxPrintListingOptions options;
  // A hidden time is listed as "time=*". With offsets shown, a record line starts with the offset
  // of its opcode, while the header line has none.
  options.showTime = false;
  options.showOffsets = true;
  const auto lines = List(ParseHex(hex), true, options);
  const std::vector<std::string> expected = {
      "header magic=19940930 version=500 contents=1 time=* decimal='.'",
      "20: PolyPolygon 2 1 2 [(1,2) (3,4) (5,6)]",
      "76: Reserved21 7 0 \"a\\\"b\"",
      "96: SelectPenIndirect {2 3 0 255} 0",
      "120: TextAtTab \"\" 4 1",
      "136: End",
  };
  EXPECT_EQ(lines, expected);
}

TEST(PrintListing, DamagedFilesEndWithTheReason) {
  // The offset in a message is where reading stood, not where the record began. The opcode at 20
  // has been read in most cases, giving 24; the negative length is noticed after its own four
  // bytes, giving 28. The first case has version 501 and is refused before any record.
  struct Case {
    std::string hex;
    std::string last;
  } cases[] = {
      {"42 46 30 01  F5 01 00 00", "error: not a print file of this version"},
      {std::string(kHeader) + "25 00 00 00  01 00", "error at offset 24: the data ends inside a record"},
      {std::string(kHeader) + "70 00 00 00", "error at offset 24: unknown opcode"},
      {std::string(kHeader) + "0F 00 00 00  FF FF FF FF", "error at offset 28: negative length or count"},
      {std::string(kHeader) + "27 00 00 00", "error at offset 24: the data ends without an end record"},
  };
  // Only the last line is compared, because the header is listed before the error. The check for
  // an empty list has to stop the test, since back() needs an element.
  for (const Case& c : cases) {
    const auto lines = List(ParseHex(c.hex), false);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), c.last) << c.hex;
  }
}

TEST(PrintListing, OpcodeNames) {
  EXPECT_STREQ(TvxPrintOpcodeName(OP_End), "End");
  EXPECT_STREQ(TvxPrintOpcodeName(OP_MeasureTabSpan), "MeasureTabSpan");
  EXPECT_STREQ(TvxPrintOpcodeName(OP_SetArcDirection), "SetArcDirection");
  // Just below and just past the valid opcodes: the lookup answers "?" instead of reading outside
  // its names.
  EXPECT_STREQ(TvxPrintOpcodeName(-1), "?");
  EXPECT_STREQ(TvxPrintOpcodeName(TVX_PRINT_OPCODE_COUNT), "?");
}
