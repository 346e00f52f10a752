/*
 * Checks the print file format byte by byte and the behaviour of the writer around it. A test
 * opens a CTvxPrintFile, writes records and closes it; Close adds the end record and rewinds,
 * after which the bytes or a CTvxPrintReader show the result. RecordsOf wraps that sequence for
 * the table-driven layout cases and strips what is common to all files. The remaining tests cover
 * heading numbers, hooks, push counts, the choice between memory and disk, temporary files and
 * appending to a closed file. Integers and floats are stored in four bytes, lowest first.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/graphics/print_file.h"
#include "framework/graphics/print_reader.h"
#include "framework/records/ini_file.h"
#include "framework/records/tvx_helpers.h"
#include "tests/support/test_env.h"

namespace {

using Bytes = std::vector<BYTE>;

// Points TMP, where temporary print files go, at a folder for one test.
class ScopedTmp {
 public:
  explicit ScopedTmp(const std::filesystem::path& dir) {
    // The value is copied because the pointer from getenv may no longer hold once the variable is
    // changed.
    if (const char* old = std::getenv("TMP")) m_old = old;
    setenv("TMP", dir.c_str(), 1);
  }
  ~ScopedTmp() {
    // An empty string stands for a variable that was not set, so it is removed again rather than
    // left behind as empty.
    if (m_old.empty())
      unsetenv("TMP");
    else
      setenv("TMP", m_old.c_str(), 1);
  }

 private:
  std::string m_old;
};

// Header (20) + identification record: opcode 42, length 31, 30 characters and the NUL.
constexpr std::size_t kPrologue = 20 + 4 + 4 + 31;

// Copies the contents of a memory file; a file on disk is no CMemFile and gives an empty list.
Bytes FileBytes(const CTvxPrintFile& pf) {
  const auto* mem = DynamicDowncast<CMemFile>(pf.GetFile());
  return mem ? mem->GetBytes() : Bytes{};
}

// The bytes written between the identification record and the end record.
Bytes RecordsOf(const std::function<void(CTvxPrintFile&)>& write) {
  // Each call starts a file of its own, so column, tab, rule and font numbers begin at 0 in every
  // case.
  CTvxPrintFile pf(CTvxPrintFile::kStorageMemory);
  EXPECT_TRUE(pf.Open(nullptr, CTvxPrintFile::kMemoryFile));
  write(pf);
  pf.Close();
  const Bytes all = FileBytes(pf);
  const Bytes end = {0, 0, 0, 0};
  // The size has to be tested first: with fewer bytes, stepping four back from the end or skipping
  // the 59 of the prologue would leave the buffer.
  if (all.size() < kPrologue + 4 || !std::equal(end.begin(), end.end(), all.end() - 4)) {
    // ADD_FAILURE is used because the fatal gtest macros cannot return from a function that has a
    // result. The empty list then fails the caller's comparison as well.
    ADD_FAILURE() << "print file without its end record";
    return {};
  }
  return Bytes(all.begin() + kPrologue, all.end() - 4);
}

TEST(TvxPrintFileHeader, OpenAndCloseGiveHeaderIdentificationAndEnd) {
  CTvxPrintFile pf(CTvxPrintFile::kStorageMemory);
  // The header holds the time of opening, which no fixed value can match, so it is bracketed by
  // clock readings on either side of Open.
  const auto before = static_cast<std::uint32_t>(std::time(nullptr));
  ASSERT_TRUE(pf.Open(nullptr, CTvxPrintFile::kMemoryFile));
  const auto after = static_cast<std::uint32_t>(std::time(nullptr));
  pf.Close();
  Bytes b = FileBytes(pf);
  // 20 for the header, 39 for the identification record and 4 for the end record. The indexing
  // below relies on this length, hence the fatal check.
  ASSERT_EQ(b.size(), 63u);

  // The top byte is widened to unsigned before the shift; as a plain int, a value of 0x80 or more
  // would run into the sign bit.
  const std::uint32_t written = b[12] | (b[13] << 8) | (b[14] << 16) | (static_cast<std::uint32_t>(b[15]) << 24);
  EXPECT_GE(written, before);
  EXPECT_LE(written, after);
  // With the time blanked out, the rest can be compared as one block.
  b[12] = b[13] = b[14] = b[15] = 0;

  const Bytes expected = {
      0x42, 0x46, 0x30, 0x01,  // magic 19940930
      0xF4, 0x01, 0x00, 0x00,  // version 500
      0x00, 0x00, 0x00, 0x00,  // no table of contents yet
      0x00, 0x00, 0x00, 0x00,  // time (checked above)
      ',',  0x00, 0x00, 0x00,  // decimal sign of the Norwegian defaults, filler
      0x2A, 0x00, 0x00, 0x00,  // opcode 42
      0x1F, 0x00, 0x00, 0x00,  // 31 = 30 characters and the NUL
      'D',  'e',  't',  't',  'e', ' ', 'e', 'r', ' ', 'e', 'n', ' ', 'K',  'A',  'L',  'V',  'X',  ' ',
      'p',  'r',  'i',  'n',  't', 'e', 'r', ' ', 'f', 'i', 'l', '.', 0x00, 0x00, 0x00, 0x00, 0x00,  // end record
  };
  EXPECT_EQ(b, expected);
  EXPECT_TRUE(pf.IsClosed());
  EXPECT_EQ(pf.GetFile()->GetPosition(), 0u);  // ready for the player
}

// One row of the layout tables: the calls to make and the exact bytes they should leave between
// prologue and end record.
struct RecordCase {
  const char* name;
  std::function<void(CTvxPrintFile&)> write;
  Bytes expected;
};

class TvxPrintFileRecords : public ::testing::TestWithParam<RecordCase> {};

TEST_P(TvxPrintFileRecords, MatchTheDocumentedLayout) { EXPECT_EQ(RecordsOf(GetParam().write), GetParam().expected); }

// gtest appends this to the test name, so the names in a table must be unique and hold only
// letters, digits and underscores.
std::string CaseName(const ::testing::TestParamInfo<RecordCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(TextRuns, TvxPrintFileRecords,
                         ::testing::Values(RecordCase{"TextThenNewLines",
                                                      [](CTvxPrintFile& pf) {
                                                        // A run is opcode 1, the characters and a NUL. The
                                                        // NUL is not written with the text but when the next
                                                        // record, here the line feed with opcode 0x25,
                                                        // forces the run to end.
                                                        pf.WriteText("ab");
                                                        pf.NewLines(1);
                                                      },
                                                      {0x01, 0, 0, 0, 'a', 'b', 0x00, 0x25, 0, 0, 0, 0x01, 0, 0, 0}},
                                           RecordCase{"TwoTextsShareOneRun",
                                                      [](CTvxPrintFile& pf) {
                                                        // Three calls without another record between them
                                                        // share one opcode and one NUL; Close supplies the
                                                        // NUL here.
                                                        pf.WriteText("ab");
                                                        pf.WriteChar('c');
                                                        pf.WriteText("d");
                                                      },
                                                      {0x01, 0, 0, 0, 'a', 'b', 'c', 'd', 0x00}},
                                           RecordCase{"EmptyTextStillOpensARun",
                                                      [](CTvxPrintFile& pf) {
                                                        pf.NewLines(2);
                                                        // Even without characters the run is opened, giving
                                                        // the opcode followed directly by the NUL.
                                                        pf.WriteText("");
                                                      },
                                                      {0x25, 0, 0, 0, 0x02, 0, 0, 0, 0x01, 0, 0, 0, 0x00}},
                                           RecordCase{"TextIsStoredInTheWindowsCodePage",
                                                      [](CTvxPrintFile& pf) {
                                                        // Callers pass UTF-8 and the file holds one byte per
                                                        // character: C3 A6 becomes E6, C3 B8 becomes F8, and
                                                        // the euro sign U+20AC becomes 80 as in
                                                        // Windows-1252.
                                                        pf.WriteText("\xC3\xA6\xC3\xB8");  // æø
                                                        pf.WriteChar(U'\u20AC');           // €
                                                      },
                                                      {0x01, 0, 0, 0, 0xE6, 0xF8, 0x80, 0x00}},
                                           RecordCase{"RunEndsBeforeAnyOtherRecord",
                                                      [](CTvxPrintFile& pf) {
                                                        pf.WriteText("x");
                                                        pf.SelectColumn(3);
                                                        // The column record closed the first run, so this
                                                        // text needs an opcode of its own.
                                                        pf.WriteText("y");
                                                      },
                                                      {0x01, 0, 0, 0, 'x',  0x00, 0x10, 0, 0,   0,
                                                       0x03, 0, 0, 0, 0x01, 0,    0,    0, 'y', 0x00}}),
                         CaseName);

INSTANTIATE_TEST_SUITE_P(
    Layout, TvxPrintFileRecords,
    ::testing::Values(
        RecordCase{"DefineColumnNumbersFromZero",
                   [](CTvxPrintFile& pf) {
                     // The writer puts the column's number in front of the arguments, 0 here and 1
                     // for the next. Negative values are two's complement: -17 is EF FF FF FF.
                     pf.DefineColumn(100, -17, -12);
                     pf.DefineColumn(5, 300, 0);
                   },
                   {0x02, 0, 0, 0, 0, 0, 0, 0, 0x64, 0, 0, 0, 0xEF, 0xFF, 0xFF, 0xFF, 0xF4, 0xFF, 0xFF, 0xFF,
                    0x02, 0, 0, 0, 1, 0, 0, 0, 0x05, 0, 0, 0, 0x2C, 0x01, 0,    0,    0,    0,    0,    0}},
        RecordCase{"TabsShareOneCounter",
                   [](CTvxPrintFile& pf) {
                     pf.DefineTab(-19, -5, 0, 2);
                     // Another kind of tab with its own opcode, yet it gets number 1 because the
                     // plain tab before it took 0. Deleting then names the tab by that number.
                     pf.DefineDecimalTab(400, 0, 1, -3, 2);
                     pf.DeleteTab(0);
                   },
                   {0x05, 0, 0, 0, 0,    0,    0,    0,    0xED, 0xFF, 0xFF, 0xFF, 0xFB, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0,
                    2,    0, 0, 0, 0x06, 0,    0,    0,    1,    0,    0,    0,    0x90, 0x01, 0,    0,    0, 0, 0, 0,
                    1,    0, 0, 0, 0xFD, 0xFF, 0xFF, 0xFF, 2,    0,    0,    0,    0x07, 0,    0,    0,    0, 0, 0, 0}},
        RecordCase{"MarginsAndPageNumbers",
                   [](CTvxPrintFile& pf) {
                     pf.SetMargin(2, 150);
                     pf.SetFirstPageNumber(7);
                     // Strings are preceded by their length with the NUL included, so two
                     // characters count as 3.
                     pf.SetPageNumberPrefix("s.");
                   },
                   {0x0D, 0, 0, 0, 2,    0, 0, 0, 0x96, 0, 0, 0, 0x0E, 0,   0, 0,
                    7,    0, 0, 0, 0x0F, 0, 0, 0, 3,    0, 0, 0, 's',  '.', 0}},
        RecordCase{"TabTextAndNullText",
                   [](CTvxPrintFile& pf) {
                     pf.WriteTabText("Sum", 4, 1);
                     // A null text is stored as length 0 with no bytes after it, not even a NUL,
                     // while the two numbers still follow.
                     pf.WriteTabText(nullptr, -1, 0);
                   },
                   {0x33, 0, 0,    0, 4, 0, 0, 0, 'S', 'u', 'm',  0,    4,    0,    0, 0, 1, 0,
                    0,    0, 0x33, 0, 0, 0, 0, 0, 0,   0,   0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}},
        RecordCase{
            "TabNumberHasThousandsSeparators",
            [](CTvxPrintFile& pf) { pf.WriteTabNumber(1234567, nullptr, 2, 1); },
            {0x33, 0, 0, 0, 10, 0, 0, 0, '1', ' ', '2', '3', '4', ' ', '5', '6', '7', 0, 2, 0, 0, 0, 1, 0, 0, 0}},
        RecordCase{"MeasuringRecords",
                   [](CTvxPrintFile& pf) {
                     pf.ResetMeasure(0);
                     // The length and the characters stand where the text stands among the
                     // arguments: 0, 3, then 3 and "1.", then 2 and 5.
                     pf.MeasureText(0, 3, "1.", 2, 5);
                     pf.MeasureTabSpan(1, 0, 2, 3, 0, 9);
                   },
                   {0x34, 0, 0, 0,   0,   0, 0, 0, 0x35, 0, 0, 0, 0, 0, 0,    0, 3, 0, 0, 0, 3,
                    0,    0, 0, '1', '.', 0, 2, 0, 0,    0, 5, 0, 0, 0, 0x36, 0, 0, 0, 1, 0, 0,
                    0,    0, 0, 0,   0,   2, 0, 0, 0,    3, 0, 0, 0, 0, 0,    0, 0, 9, 0, 0, 0}},
        RecordCase{"RulesAreNumberedFrameIsNot",
                   [](CTvxPrintFile& pf) {
                     // The two rules carry the numbers 0 and 1 ahead of their arguments; the frame
                     // record starts straight away with its 20.
                     pf.HorizontalRule(-16, -17, -1, 0);
                     pf.HorizontalRule(-7, -8, 25, 3);
                     pf.SetPageFrame(20, 30, 40);
                   },
                   {0x65, 0,    0,    0,    0,    0,    0,    0,    0xF0, 0xFF, 0xFF, 0xFF, 0xEF, 0xFF, 0xFF, 0xFF,
                    0xFF, 0xFF, 0xFF, 0xFF, 0,    0,    0,    0,    0x65, 0,    0,    0,    1,    0,    0,    0,
                    0xF9, 0xFF, 0xFF, 0xFF, 0xF8, 0xFF, 0xFF, 0xFF, 25,   0,    0,    0,    3,    0,    0,    0,
                    0x67, 0,    0,    0,    20,   0,    0,    0,    30,   0,    0,    0,    40,   0,    0,    0}},
        RecordCase{"KeepTogetherAndTableOfContents",
                   [](CTvxPrintFile& pf) {
                     pf.BeginKeepTogether(1, 0);
                     // "Innhold" has seven letters, so the length is 8, and the four numbers come
                     // after the NUL without padding.
                     pf.BeginTableOfContents("Innhold", 1, 2, 3, 0);
                     pf.SetChapterPageBreak(1);
                   },
                   {0x1E, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0x0A, 0, 0, 0, 8, 0, 0,    0, 'I', 'n', 'n', 'h', 'o', 'l',
                    'd',  0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0,    0, 0, 0, 0, 0, 0x0B, 0, 0,   0,   1,   0,   0,   0}},
        RecordCase{"FigureBlock",
                   [](CTvxPrintFile& pf) {
                     // The first four arguments and the last one are integers, the four between
                     // them floats in IEEE single precision. A reader has to know the types, as
                     // nothing in the record marks them.
                     pf.BeginFigure(1000, 500, 20, 10, 0.5f, -1.0f, 10.0f, 20.0f, 3);
                     pf.EndFigure();
                   },
                   {0x20, 0,    0,    0,    0xE8, 0x03, 0, 0, 0xF4, 0x01, 0,    0,
                    20,   0,    0,    0,    10,   0,    0, 0, 0x00, 0x00, 0x00, 0x3F,  // 0.5
                    0x00, 0x00, 0x80, 0xBF,                                            // -1.0
                    0x00, 0x00, 0x20, 0x41,                                            // 10.0
                    0x00, 0x00, 0xA0, 0x41,                                            // 20.0
                    3,    0,    0,    0,    0x21, 0,    0, 0}}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    Drawing, TvxPrintFileRecords,
    ::testing::Values(
        RecordCase{"AttributesWithPushWords",
                   [](CTvxPrintFile& pf) {
                     // The push argument becomes a full word of 0 or 1 at the end of the record,
                     // whereas a restore consists of its opcode alone.
                     pf.SetMapMode(1, true);
                     pf.RestoreMapMode();
                     pf.SetViewportOrg(-3, 4, false);
                     // The colour is stored as one integer, so 0x00123456 appears as 56 34 12 00.
                     pf.SetTextColor(0x00123456, true);
                   },
                   {0x37, 0,    0, 0, 1, 0, 0, 0, 1, 0, 0,    0, 0x38, 0, 0,    0,    0x39, 0,    0, 0, 0xFD, 0xFF,
                    0xFF, 0xFF, 4, 0, 0, 0, 0, 0, 0, 0, 0x3D, 0, 0,    0, 0x56, 0x34, 0x12, 0x00, 1, 0, 0,    0}},
        RecordCase{"SizesAreRecordedAsGiven",
                   [](CTvxPrintFile& pf) {
                     // The writer passes the size on unchanged, negative or not; giving it a
                     // meaning is left to whoever plays the file.
                     pf.SetTickSize(-1);
                     pf.SetArrowSize(15);
                   },
                   {0x45, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x46, 0, 0, 0, 15, 0, 0, 0}},
        RecordCase{"PenAndNullIndirectPen",
                   [](CTvxPrintFile& pf) {
                     pf.SelectPen(2, 5, 0x0000FF, true);
                     // A null pen still fills the whole record with zeros, four words for the pen
                     // and one for the push, so the reader finds the following opcode in its
                     // place.
                     pf.SelectPenIndirect(nullptr, false);
                     pf.RestorePen();
                   },
                   {0x47, 0, 0, 0, 2, 0, 0, 0, 5, 0, 0, 0, 0xFF, 0, 0, 0, 1, 0, 0, 0, 0x48, 0, 0, 0,
                    0,    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,    0, 0, 0, 0, 0, 0, 0, 0x49, 0, 0, 0}},
        RecordCase{"IndirectPenFieldByField",
                   [](CTvxPrintFile& pf) {
                     LOGPEN pen;
                     pen.lopnStyle = 1;
                     // The y part of the width is not set but takes up a word all the same; the
                     // expected bytes count on LOGPEN starting out as zero.
                     pen.lopnWidth.x = 3;
                     pen.lopnColor = 0x00AABBCC;
                     pf.SelectPenIndirect(&pen, true);
                   },
                   {0x48, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0xCC, 0xBB, 0xAA, 0x00, 1, 0, 0, 0}},
        RecordCase{
            "FontWithNullFaceName",
            [](CTvxPrintFile& pf) { pf.SelectFont(-40, 0, 900, 900, 700, 1, 0, 0, 0, 3, 2, 1, 34, nullptr, true); },
            {0x4A, 0,    0,    0, 0xD8, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0x84, 0x03, 0, 0, 0x84, 0x03, 0,
             0,    0xBC, 0x02, 0, 0,    1,    0,    0,    0, 3, 2, 1, 34,   0,    0, 0, 0,  // null face: length 0, no
                                                                                            // bytes
             1,    0,    0,    0}},
        RecordCase{"FontWithFaceName",
                   [](CTvxPrintFile& pf) { pf.SelectFont(10, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial", false); },
                   {0x4A, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0,   0,   0,   0,   0,   0, 0, 0x90, 0x01, 0,
                    0,    0, 0, 0, 0,  0, 0, 0, 0, 6, 0, 0, 0, 'A', 'r', 'i', 'a', 'l', 0, 0, 0,    0,    0}},
        RecordCase{"BrushesAndRestores",
                   [](CTvxPrintFile& pf) {
                     pf.SelectSolidBrush(0x00FFFFFF, true);
                     pf.SelectHatchBrush(-1, 0x00000080, false);
                     pf.RestoreBrush();
                     // No font was pushed in this case, and the record is written nevertheless.
                     pf.RestoreFont();
                   },
                   {0x4D, 0,    0,    0, 0xFF, 0xFF, 0xFF, 0x00, 1, 0, 0,    0, 0x4E, 0, 0,    0, 0xFF, 0xFF,
                    0xFF, 0xFF, 0x80, 0, 0,    0,    0,    0,    0, 0, 0x4F, 0, 0,    0, 0x4C, 0, 0,    0}},
        RecordCase{"TextOutAndDrawText",
                   [](CTvxPrintFile& pf) {
                     pf.TextOut(1.0f, 2.0f, "A");
                     // Here the text comes before the coordinates and in TextOut after them; both
                     // records follow the order of their arguments.
                     pf.DrawText("B", 1.0f, 2.0f, 3.0f, 4.0f, 0x25);
                   },
                   {0x50, 0,    0,    0,    0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40, 2,    0,    0,    0,
                    'A',  0,    0x51, 0,    0,    0,    2,    0,    0,    0,    'B',  0,    0x00, 0x00, 0x80, 0x3F,
                    0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x40, 0x40, 0x00, 0x00, 0x80, 0x40, 0x25, 0,    0,    0}},
        RecordCase{"MoveLineAndEllipseAt",
                   [](CTvxPrintFile& pf) {
                     pf.MoveTo(1.0f, 2.0f);
                     pf.LineTo(3.0f, 4.0f);
                     // The position is given in floats but the two sizes in integers, so 20 is
                     // stored as 14 00 00 00 and not as a float.
                     pf.EllipseAt(0.5f, 1.5f, 20, -1);
                   },
                   {0x52, 0,    0,    0,    0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40, 0x53, 0,    0,
                    0,    0x00, 0x00, 0x40, 0x40, 0x00, 0x00, 0x80, 0x40, 0x57, 0,    0,    0,    0x00, 0x00,
                    0x00, 0x3F, 0x00, 0x00, 0xC0, 0x3F, 20,   0,    0,    0,    0xFF, 0xFF, 0xFF, 0xFF}},
        RecordCase{"PieHasEightFloats",
                   [](CTvxPrintFile& pf) { pf.Pie(1, 2, 3, 4, 5, 10, 15, 20); },
                   {0x5A, 0,    0,    0,    0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40,
                    0x00, 0x00, 0x40, 0x40, 0x00, 0x00, 0x80, 0x40, 0x00, 0x00, 0xA0, 0x40,
                    0x00, 0x00, 0x20, 0x41, 0x00, 0x00, 0x70, 0x41, 0x00, 0x00, 0xA0, 0x41}},
        RecordCase{"PolylineWithTwelveBytePoints",
                   [](CTvxPrintFile& pf) {
                     // A point takes three words in the file, a zero and then x and y, which is
                     // where the twelve bytes come from.
                     const CTvxPoint pts[2] = {CTvxPoint(1, 2), CTvxPoint(3, 4)};
                     pf.Polyline(pts, 2);
                   },
                   {0x5B, 0,    0,    0,    2, 0, 0, 0, 0,    0,    0,    0,    0x00, 0x00, 0x80, 0x3F,
                    0x00, 0x00, 0x00, 0x40, 0, 0, 0, 0, 0x00, 0x00, 0x40, 0x40, 0x00, 0x00, 0x80, 0x40}},
        RecordCase{"PolyPolygonCountsThenAllPoints",
                   [](CTvxPrintFile& pf) {
                     const CTvxPoint pts[3] = {CTvxPoint(1, 1), CTvxPoint(2, 2), CTvxPoint(3, 3)};
                     // The counts add up to the number of points: 1 + 2 = 3. The record holds the
                     // number of polygons, the counts, that sum and finally the points in one
                     // sequence, so a reader can size its buffer before reading them.
                     const int counts[2] = {1, 2};
                     pf.PolyPolygon(pts, counts, 2);
                   },
                   {0x5D, 0,    0,    0,    2, 0, 0,    0,    1,    0,    0,    0,    2,    0,
                    0,    0,    3,    0,    0, 0, 0,    0,    0,    0,    0x00, 0x00, 0x80, 0x3F,
                    0x00, 0x00, 0x80, 0x3F, 0, 0, 0,    0,    0x00, 0x00, 0x00, 0x40, 0x00, 0x00,
                    0x00, 0x40, 0,    0,    0, 0, 0x00, 0x00, 0x40, 0x40, 0x00, 0x00, 0x40, 0x40}},
        RecordCase{"DimensionLineNullFormatIsWrittenOut",
                   [](CTvxPrintFile& pf) { pf.DimensionLine(0, 0, 10, 0, 2.0f, nullptr, 0x11); },
                   {0x5F, 0,    0,    0,    0,    0, 0, 0, 0, 0,   0,   0,   0x00, 0x00, 0x20, 0x41, 0, 0, 0,
                    0,    0x00, 0x00, 0x00, 0x40, 5, 0, 0, 0, '%', '.', '0', 'f',  0,    0x11, 0,    0, 0}},
        RecordCase{"ArrowsScaleAndNumberCircle",
                   [](CTvxPrintFile& pf) {
                     pf.ArrowLine(0, 0, 1, 0, 0x2001);
                     pf.ArrowLineText(0, 0, 0, 1, "q", 0x100);
                     // The null text stays a length of 0 here, unlike in DimensionLine, where a
                     // null format is replaced by "%.0f" before it is written.
                     pf.ScaleLine(0, 0, 1, 0, 0, 10, nullptr, 4);
                     pf.NumberCircle(1, 2, 0xFF, 0, -1, 7, 0x1D);
                   },
                   {0x60, 0, 0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0x00, 0x00, 0x80, 0x3F, 0, 0,
                    0,    0, 0x01, 0x20, 0,    0,    0x61, 0,    0,    0,    0,    0,    0,    0,    0,    0,    0, 0,
                    0,    0, 0,    0,    0x00, 0x00, 0x80, 0x3F, 2,    0,    0,    0,    'q',  0,    0x00, 0x01, 0, 0,
                    0x62, 0, 0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0x00, 0x00, 0x80, 0x3F, 0, 0,
                    0,    0, 0,    0,    0,    0,    0x00, 0x00, 0x20, 0x41, 0,    0,    0,    0,    4,    0,    0, 0,
                    0x64, 0, 0,    0,    0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40, 0xFF, 0,    0,    0,    0, 0,
                    0,    0, 0xFF, 0xFF, 0xFF, 0xFF, 7,    0,    0,    0,    0x1D, 0,    0,    0}},
        RecordCase{"ColouredLineAndBreakMark",
                   [](CTvxPrintFile& pf) {
                     // The line object is taken apart into its four coordinates; the record has
                     // the same form as a coloured line given by numbers.
                     pf.DrawLineObject(CTvxLine(0, 1, 2, 3), 0x00FF00, -1);
                     pf.BreakMark(0, 0, 1, 1);
                   },
                   {0x5E, 0,    0,    0,    0,    0,    0,    0,    0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40,
                    0x00, 0x00, 0x40, 0x40, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x63, 0,    0,    0,
                    0,    0,    0,    0,    0,    0,    0,    0,    0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x80, 0x3F}},
        RecordCase{"PathsAndArcDirection",
                   [](CTvxPrintFile& pf) {
                     // The path operations carry no operands, so their opcodes follow one another
                     // directly. The arc direction at the end adds one word.
                     pf.BeginPath();
                     pf.EndPath();
                     pf.FlattenPath();
                     pf.FillPath();
                     pf.StrokePath();
                     pf.StrokeAndFillPath();
                     pf.SetArcDirection(2);
                   },
                   {0x68, 0, 0, 0, 0x69, 0, 0, 0, 0x6B, 0, 0, 0, 0x6C, 0, 0, 0,
                    0x6D, 0, 0, 0, 0x6E, 0, 0, 0, 0x6F, 0, 0, 0, 2,    0, 0, 0}}),
    CaseName);

// The 60 bytes are five integers (20), eight single-byte attributes (8) and the face name (32),
// followed in this record by the push word.
TEST(TvxPrintFileFonts, IndirectFontIsSixtyBytes) {
  LOGFONT lf;
  lf.lfHeight = -100;
  lf.lfWeight = 700;
  lf.lfItalic = 1;
  lf.lfCharSet = 0;
  lf.lfQuality = 2;
  lf.lfPitchAndFamily = 34;
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "Times");
  Bytes expected = {0x4B, 0,    0,    0, 0x9C, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0,  0,   0,   0,   0,   0,  0,
                    0,    0xBC, 0x02, 0, 0,    1,    0,    0,    0, 0, 0, 2, 34, 'T', 'i', 'm', 'e', 's'};
  // The list above stops after "Times"; the padding matters because the name field has a fixed
  // width and no length in front of it.
  expected.resize(4 + 60, 0);  // the face name is padded to 32 bytes
  expected.insert(expected.end(), {0, 0, 0, 0});
  EXPECT_EQ(RecordsOf([&](CTvxPrintFile& pf) { pf.SelectFontIndirect(&lf, false); }), expected);

  // A defined font: opcode 9, the id, the same 60 bytes, size and colour.
  Bytes defined = {0x09, 0, 0, 0, 0, 0, 0, 0};
  // Bytes 4 to 63 are the font itself, without the opcode before it and the push word after it,
  // since a defined font carries its size and colour there instead.
  defined.insert(defined.end(), expected.begin() + 4, expected.begin() + 64);
  defined.insert(defined.end(), {0x64, 0, 0, 0, 0x00, 0x00, 0xFF, 0x00});
  EXPECT_EQ(RecordsOf([&](CTvxPrintFile& pf) { EXPECT_EQ(pf.DefineFont(&lf, 100, 0x00FF0000), 0); }), defined);
}

TEST(TvxPrintFileFonts, LongFaceNameIsCutToThirtyOneBytes) {
  LOGFONT lf;
  // Fills 31 of the 32 bytes and leaves the last for the NUL.
  std::memset(lf.lfFaceName, 'x', sizeof lf.lfFaceName - 1);
  const Bytes b = RecordsOf([&](CTvxPrintFile& pf) { pf.SelectFontIndirect(&lf, false); });
  ASSERT_EQ(b.size(), 4u + 60 + 4);
  // The face name begins 28 bytes into the font, after the integers and attributes, so these are
  // its last character and the NUL that must follow.
  EXPECT_EQ(b[4 + 28 + 30], 'x');
  EXPECT_EQ(b[4 + 28 + 31], 0);
}

// Reads the heading numbers of a print file back.
std::vector<std::string> HeadingNumbers(CTvxPrintFile& pf) {
  std::vector<std::string> numbers;
  // Expects a closed file, which is positioned at its start. The header must be read before the
  // first record, because records are read from wherever the previous read ended.
  CTvxPrintReader reader(*pf.GetFile());
  CTvxPrintFileHeader header;
  EXPECT_TRUE(reader.ReadHeader(header));
  CTvxPrintRecord r;
  // The opcode is looked at only after a successful read; at the end record the loop stops. A
  // heading's first string is its number and the title comes after it.
  while (reader.ReadRecord(r) && r.opcode != OP_End)
    if (r.opcode == OP_Heading) numbers.push_back(r.strings.at(0));
  return numbers;
}

TEST(TvxPrintFileHeadings, NumberedOnceChapterBreaksAreSet) {
  CTvxPrintFile pf(CTvxPrintFile::kStorageMemory);
  ASSERT_TRUE(pf.Open(nullptr, CTvxPrintFile::kMemoryFile));
  // Written before chapter breaks are set, so its number is the empty string at the front of the
  // expected list.
  pf.WriteHeading("Innledning", 0, -1, 0);
  pf.SetChapterPageBreak(0);
  // Traced through: 0 gives 1., the two ones 1.1 and 1.2, the next 0 gives 2. and restarts the
  // level below, so 1 gives 2.1 and 2 gives 2.1.1. Level -1 gets no number. The argument 0 to
  // SetChapterPageBreak is enough to turn numbering on.
  for (int level : {0, 1, 1, 0, 1, 2, -1}) pf.WriteHeading("T", level, -1, 0);
  pf.Close();
  EXPECT_EQ(HeadingNumbers(pf), (std::vector<std::string>{"", "1.", "1.1", "1.2", "2.", "2.1", "2.1.1", ""}));
}

TEST(TvxPrintFileHeadings, HeadingRecordLayout) {
  EXPECT_EQ(RecordsOf([](CTvxPrintFile& pf) {
              pf.SetChapterPageBreak(1);
              // The record holds two strings with their lengths, the number "1." and the title,
              // then level, 2 and 1 as given.
              pf.WriteHeading("Last", 0, 2, 1);
              pf.WriteHeadingAtTab(2, 0);
            }),
            (Bytes{0x0B, 0, 0, 0, 1, 0, 0, 0, 0x31, 0, 0, 0, 3, 0, 0,    0, '1', '.', 0, 5, 0, 0, 0, 'L', 'a', 's',
                   't',  0, 0, 0, 0, 0, 2, 0, 0,    0, 1, 0, 0, 0, 0x32, 0, 0,   0,   2, 0, 0, 0, 0, 0,   0,   0}));
}

// Counts the hook calls of the report writer.
class HookedPrintFile : public CTvxPrintFile {
 public:
  using CTvxPrintFile::CTvxPrintFile;
  // The hooks leave comment records, so their place in the file shows when they were called: this
  // one directly after the identification record, the next just before the end record.
  void BeginReport() override { WriteComment("start"); }
  void WriteDocumentHeading() override { WriteComment("slutt"); }
  // Counts without writing, so the records of the calling test stay as they would be without the
  // hook.
  void BeforeDrawing() override { ++drawingCalls; }
  int drawingCalls = 0;
};

TEST(TvxPrintFileHooks, ReportHooksFrameTheRecords) {
  HookedPrintFile pf(CTvxPrintFile::kStorageMemory);
  ASSERT_TRUE(pf.Open(nullptr, CTvxPrintFile::kMemoryFile));
  pf.Close();
  const Bytes b = FileBytes(pf);
  const Bytes tail = {0x2A, 0, 0, 0, 6, 0, 0,   0,   's', 't', 'a', 'r', 't', 0, 0x2A, 0,
                      0,    0, 6, 0, 0, 0, 's', 'l', 'u', 't', 't', 0,   0,   0, 0,    0};
  // Checked before comparing, because std::equal reads as many bytes as the expected tail has.
  ASSERT_EQ(b.size(), kPrologue + tail.size());
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), b.begin() + kPrologue));
}

TEST(TvxPrintFileHooks, EveryDrawingRecordButTheFigureBracketsAsksFirst) {
  HookedPrintFile pf(CTvxPrintFile::kStorageMemory);
  ASSERT_TRUE(pf.Open(nullptr, CTvxPrintFile::kMemoryFile));
  pf.BeginFigure(100, 100, 0, 0, 0, 0, 1, 1, 0);
  pf.EndFigure();
  pf.NewLines(1);
  pf.WriteText("x");
  // None of the four calls so far may ask: the figure brackets are exempt, and line feeds and text
  // are not drawing records.
  EXPECT_EQ(pf.drawingCalls, 0);
  pf.SetMapMode(1, false);
  pf.SetTickSize(3);
  pf.MoveTo(0, 0);
  pf.NumberCircle(0, 0, 0, 0, -1, 1, 0);
  pf.BeginPath();
  pf.SetArcDirection(1);
  // One for each of the six calls above, settings and path operations included.
  EXPECT_EQ(pf.drawingCalls, 6);
}

TEST(TvxPrintFilePushes, RestoresAnswerWhatIsLeftAndNeverGoBelowZero) {
  CTvxPrintFile pf(CTvxPrintFile::kStorageMemory);
  ASSERT_TRUE(pf.Open(nullptr, CTvxPrintFile::kMemoryFile));
  pf.SelectPen(0, 1, 0, true);
  pf.SelectPen(0, 2, 0, false);  // replaces, pushes nothing
  pf.SelectPen(0, 3, 0, true);
  // Two of the three selections pushed, so the answers run 1, 0 and then stay at 0 for the restore
  // that has nothing left to undo.
  EXPECT_EQ(pf.RestorePen(), 1);
  EXPECT_EQ(pf.RestorePen(), 0);
  EXPECT_EQ(pf.RestorePen(), 0);
  pf.SelectFont(10, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, true);
  // Font and brush are each pushed once and each answer 0, since every kind has a count of its
  // own.
  pf.SelectHatchBrush(2, 0, true);
  EXPECT_EQ(pf.RestoreFont(), 0);
  EXPECT_EQ(pf.RestoreBrush(), 0);
}

TEST(TvxPrintFilePushes, QuarterCircleRestoresWhatItPushes) {
  CTvxPrintFile pf(CTvxPrintFile::kStorageMemory);
  ASSERT_TRUE(pf.Open(nullptr, CTvxPrintFile::kMemoryFile));
  // An outer pen shows whether the figure cleans up after itself: had QuarterCircle left its own
  // pen pushed, the restore below would answer 1.
  pf.SelectPen(0, 1, 0, true);
  pf.QuarterCircle(0, 0, 1, 0, false);
  EXPECT_EQ(pf.RestorePen(), 0);
  // The end record and the return to the start both come with Close, and the reader needs them.
  pf.Close();
  std::vector<int> ops;
  CTvxPrintReader reader(*pf.GetFile());
  CTvxPrintFileHeader header;
  ASSERT_TRUE(reader.ReadHeader(header));
  CTvxPrintRecord r;
  while (reader.ReadRecord(r)) ops.push_back(r.opcode);
  // The inner pen and brush are restored in the reverse order of selection before the outer pen
  // is. The loop does not stop at the end record, so that record appears in the list too.
  EXPECT_EQ(ops, (std::vector<int>{OP_Comment, OP_SelectPen, OP_Rectangle, OP_SelectPen, OP_SelectSolidBrush, OP_Pie,
                                   OP_RestoreBrush, OP_RestorePen, OP_RestorePen, OP_End}));
}

TEST(TvxPrintFileWriting, NothingIsWrittenWithoutAFileOrAfterClose) {
  // With no Open there is no file object; the calls have to return quietly instead of using a null
  // file.
  CTvxPrintFile unopened;
  unopened.WriteText("x");
  unopened.MoveTo(1, 1);
  unopened.Close();
  EXPECT_EQ(unopened.GetFile(), nullptr);

  CTvxPrintFile pf(CTvxPrintFile::kStorageMemory);
  ASSERT_TRUE(pf.Open(nullptr, CTvxPrintFile::kMemoryFile));
  pf.Close();
  // This snapshot is what later writes and a second Close must leave unchanged, including the
  // position that the player starts from.
  const Bytes closed = FileBytes(pf);
  pf.WriteText("late");
  pf.NewLines(1);
  pf.Close();
  EXPECT_EQ(FileBytes(pf), closed);
  EXPECT_EQ(pf.GetFile()->GetPosition(), 0u);
}

TEST(TvxPrintFileWriting, NulInATextEndsIt) {
  // The length is given explicitly, as a string built from the bare literal would already stop at
  // the NUL.
  const std::string withNul("ab\0cd", 5);
  EXPECT_EQ(RecordsOf([&](CTvxPrintFile& pf) {
              pf.WriteText(withNul.c_str());
              // A NUL inside the run would end it early for a reader, which would then take the
              // next character as an opcode. The character is therefore dropped.
              pf.WriteChar(U'\0');
              pf.WriteComment(withNul.c_str());
            }),
            (Bytes{0x01, 0, 0, 0, 'a', 'b', 0, 0x2A, 0, 0, 0, 3, 0, 0, 0, 'a', 'b', 0}));
}

TEST(TvxPrintFileWriting, ColumnsAreRememberedAndSelected) {
  CTvxPrintFile pf(CTvxPrintFile::kStorageMemory);
  ASSERT_TRUE(pf.Open(nullptr, CTvxPrintFile::kMemoryFile));
  // The returned number is what SelectColumn and the like expect later. Columns, tabs and fonts
  // are counted separately, so each kind starts at 0, and a font gets its number even when the
  // LOGFONT is null.
  EXPECT_EQ(pf.DefineColumn(0, 100, -12), 0);
  EXPECT_EQ(pf.DefineColumn(0, 100, 0), 1);
  EXPECT_EQ(pf.DefineTab(10, -5, 0, 0), 0);
  EXPECT_EQ(pf.DefineFont(nullptr, 100, 0), 0);
  EXPECT_EQ(pf.DefineFont(nullptr, 120, 0), 1);
  EXPECT_TRUE(pf.IsColumnDefined(1));
  EXPECT_FALSE(pf.IsColumnDefined(2));
  pf.SelectColumn(1);
  EXPECT_EQ(pf.GetCurrentColumn(), 1);
}

// A storage mode, size and caller's flags, with the kind of file and the growth step that should
// come of them.
struct StorageCase {
  int mode;
  int size;
  int callerFlags;
  bool memory;
  bool shared;  // the growable shareable kind rather than plain memory
  UINT growStep;
};

class TvxPrintFileStorage : public ::testing::TestWithParam<StorageCase> {};

TEST_P(TvxPrintFileStorage, ModeDecidesWhereAndHowItGrows) {
  const StorageCase& c = GetParam();
  const auto dir = tvxtest::MakeTempDir("printstore");
  const ScopedTmp tmp(dir);
  {
    // The inner block destroys the print file before the folder is inspected, since a temporary
    // file on disk exists until then.
    CTvxPrintFile pf(c.mode, c.size);
    ASSERT_TRUE(pf.Open(nullptr, c.callerFlags | CTvxPrintFile::kTemporaryFile));
    EXPECT_EQ((pf.GetOpenFlags() & CTvxPrintFile::kMemoryFile) != 0, c.memory);
    EXPECT_EQ(pf.GetGrowStep(), c.growStep);
    EXPECT_EQ(DynamicDowncast<CMemFile>(pf.GetFile()) != nullptr, c.memory);
    // The shareable kind is itself a CMemFile, so it passes the check above as well and is told
    // apart only here.
    EXPECT_EQ(DynamicDowncast<CTvxLargeMemFile>(pf.GetFile()) != nullptr, c.shared);
    // Asked while the file is open, because closing can give a memory file a name.
    EXPECT_EQ(pf.GetFileName().empty(), c.memory);
    pf.Close();
    EXPECT_EQ(pf.GetFile()->GetLength(), 63u);
  }
  // A temporary disk file is gone with the print file.
  EXPECT_TRUE(std::filesystem::is_empty(dir));
}

// Mode 2 keeps its growth step within 1024 and 65535: 500 is raised, 4096 kept, 100000 cut. Mode 3
// uses 1024 whatever the size. Mode 1 goes to disk even when the caller asks for memory, while
// mode 0 follows the caller's flag, and the unknown mode 7 with that flag gives the same result as
// 0.
INSTANTIATE_TEST_SUITE_P(
    Modes, TvxPrintFileStorage,
    ::testing::Values(StorageCase{2, 500, 0, true, true, 1024}, StorageCase{2, 4096, 0, true, true, 4096},
                      StorageCase{2, 100000, 0, true, true, 65535}, StorageCase{2, 0, 0, true, true, 1024},
                      StorageCase{3, 0, 0, true, false, 1024}, StorageCase{3, 4096, 0, true, false, 1024},
                      StorageCase{1, 0, 1, false, false, 0}, StorageCase{0, 0, 1, true, true, 1024},
                      StorageCase{0, 0, 0, false, false, 0}, StorageCase{7, 0, 1, true, true, 1024}));

struct SettingCase {
  const char* text;
  int mode;
  UINT growStep;
};

class TvxPrintFileSetting : public ::testing::TestWithParam<SettingCase> {};

TEST_P(TvxPrintFileSetting, MellomfilGivesModeAndGrowStep) {
  // The setting is one text, the mode and optionally a size after a comma.
  ASSERT_TRUE(CUserIniFile().WriteString("Oppsett", "Mellomfil", GetParam().text));
  int size = -1;
  // The mode is returned and the size comes back through the argument. Both go on to the
  // constructor, so the test covers the path from the ini text to the step in use.
  const int mode = CTvxPrintFile::ReadStorageSetting(size);
  EXPECT_EQ(mode, GetParam().mode);
  CTvxPrintFile pf(mode, size);
  ASSERT_TRUE(pf.Open(nullptr, CTvxPrintFile::kTemporaryFile));
  EXPECT_EQ(pf.GetGrowStep(), GetParam().growStep);
}

INSTANTIATE_TEST_SUITE_P(Cases, TvxPrintFileSetting,
                         ::testing::Values(SettingCase{"2,500", 2, 1024}, SettingCase{"2,4096", 2, 4096},
                                           SettingCase{"2,100000", 2, 65535}, SettingCase{"2", 2, 1024},
                                           SettingCase{"3", 3, 1024}));

TEST(TvxPrintFileStorageDisk, NamelessDiskFileIsAPrivateTemporaryFile) {
  const auto dir = tvxtest::MakeTempDir("printtemp");
  const ScopedTmp tmp(dir);
  // Declared outside the block so that the path is still known after the print file is gone.
  std::string name;
  {
    CTvxPrintFile pf(CTvxPrintFile::kStorageDisk);
    ASSERT_TRUE(pf.Open(nullptr, 0));
    name = pf.GetFileName();
    const auto path = std::filesystem::path(name);
    EXPECT_EQ(path.parent_path(), dir);
    // Searching backwards from position 0 can only match at the start, which makes this a test for
    // the prefix.
    EXPECT_EQ(path.filename().string().rfind("~tvx", 0), 0u);
    const auto perms = std::filesystem::status(path).permissions();
    // Reports may hold private text, so nobody but the owner gets any right to the file.
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
    pf.WriteText("abc");
    pf.Close();
    // Measured after Close but before destruction, which deletes the file: the 63 of an empty file
    // plus opcode, three letters and NUL, 71 in all.
    EXPECT_EQ(std::filesystem::file_size(path), 63u + 4 + 3 + 1);
  }
  EXPECT_FALSE(std::filesystem::exists(name));
}

TEST(TvxPrintFileStorageDisk, NamedFileStaysAndUnwritablePathFails) {
  const auto dir = tvxtest::MakeTempDir("printnamed");
  const std::string path = (dir / "rapport.prn").string();
  {
    CTvxPrintFile pf(CTvxPrintFile::kStorageDisk);
    ASSERT_TRUE(pf.Open(path.c_str(), 0));
    // The refused second Open must not disturb the first, whose name is still in place and whose
    // file is completed below.
    EXPECT_FALSE(pf.Open(path.c_str(), 0));  // already open
    EXPECT_EQ(pf.GetFileName(), path);
  }
  // Destroyed while open: closed with its end record, and kept.
  EXPECT_EQ(std::filesystem::file_size(path), 63u);

  CTvxPrintFile bad(CTvxPrintFile::kStorageDisk);
  // The folder does not exist, so the file cannot be created; Open reports that and leaves no file
  // object behind.
  EXPECT_FALSE(bad.Open((dir / "no-such-folder" / "x.prn").string().c_str(), 0));
  EXPECT_EQ(bad.GetFile(), nullptr);
}

TEST(TvxPrintFileStorageMemory, UnnamedMemoryFileGetsANameOnlyAtClose) {
  const auto dir = tvxtest::MakeTempDir("printname");
  const ScopedTmp tmp(dir);
  CTvxPrintFile pf(CTvxPrintFile::kStorageMemory);
  ASSERT_TRUE(pf.Open(nullptr, CTvxPrintFile::kMemoryFile));
  EXPECT_TRUE(pf.GetFileName().empty());
  pf.Close();
  // The name has the form of a temporary file's, although the contents remain in memory.
  EXPECT_EQ(std::filesystem::path(pf.GetFileName()).filename().string().rfind("~tvx", 0), 0u);
  EXPECT_TRUE(std::filesystem::is_empty(dir));  // a name, no file
}

}  // namespace

namespace {

TEST(TvxPrintFileAppend, RecordsReplaceTheEndRecordOfAClosedFile) {
  CTvxPrintFile pf(CTvxPrintFile::kStorageMemory);
  ASSERT_TRUE(pf.Open(nullptr, CTvxPrintFile::kMemoryFile));
  pf.WriteText("a");
  // 59 would be a valid start, directly after the prologue, so the refusal is due to the file not
  // being closed yet.
  EXPECT_FALSE(pf.BeginAppend(59));  // still open
  pf.Close();
  ASSERT_EQ(FileBytes(pf).size(), kPrologue + 6 + 4);
  EXPECT_FALSE(pf.BeginAppend(10));    // inside the header
  EXPECT_FALSE(pf.BeginAppend(1000));  // beyond the end
  // The text run takes 6 bytes, so offset 65 is where the end record begins. Writing starts there
  // and overwrites it.
  ASSERT_TRUE(pf.BeginAppend(kPrologue + 6));
  // Appending opens a new run rather than continuing the old one, whose NUL is already in the
  // file.
  pf.WriteText("b");
  pf.NewLines(2);
  // Puts a new end record after the appended ones and closes the file again; without it a reader
  // would find no end.
  pf.EndAppend();
  EXPECT_TRUE(pf.IsClosed());
  const Bytes b = FileBytes(pf);
  const Bytes tail = {0x01, 0, 0, 0, 'a', 0, 0x01, 0, 0, 0, 'b', 0, 0x25, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0};
  ASSERT_EQ(b.size(), kPrologue + tail.size());
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), b.begin() + kPrologue));
}

}  // namespace
