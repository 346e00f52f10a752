// The print-file player on a page device with round numbers (page_device.h):
// line heights, page breaks, page headers and footers, keep-together blocks,
// the appended table of contents, decimal tab stops, wrapping, rewinding and
// damaged files. Expected positions are worked out from the device's metrics:
// one device unit is 0.1 mm, a 10-point font is 35 units high (ascent 28) and
// each of its characters 17 units wide.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "framework/graphics/print_file.h"
#include "framework/graphics/printer.h"
#include "framework/records/country_settings.h"
#include "platform/core/inifile_backend.h"
#include "platform/core/profile.h"
#include "tests/graphics/page_device.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/test_env.h"

namespace {

using pagetest::TestPageDevice;

// Exposes the records that only the report writer writes.
class TestPrintFile : public CTvxPrintFile {
 public:
  TestPrintFile() : CTvxPrintFile(kStorageMemory) {}
  void Op(std::int32_t op) { WriteOpcode(op); }
  void Int(std::int32_t v) { WriteInt(v); }
};

constexpr int kLeft = 200, kRight = 100, kTop = 100, kBottom = 100;
constexpr int kLineHeight = 35, kAscent = 28, kCharWidth = 17;

// Margins 20, 10, 10, 10 mm, one 10-point font, one column between the margins.
void OpenPage(TestPrintFile& f) {
  ASSERT_TRUE(f.Open(nullptr, CTvxPrintFile::kMemoryFile));
  f.SetMargin(0, kLeft);
  f.SetMargin(1, kRight);
  f.SetMargin(2, kTop);
  f.SetMargin(3, kBottom);
  LOGFONT lf;
  TvxDefaultLogFont(lf);
  f.DefineFont(&lf, 100, 0);
  f.SelectColumn(f.DefineColumn(0, TVX_POS_RIGHT_MARGIN, TVX_POS_LEFT_MARGIN));
  f.SelectTextFont(0);
}

void WriteLines(TestPrintFile& f, int from, int to) {
  for (int i = from; i <= to; ++i) {
    f.WriteText(("Linje " + std::to_string(i)).c_str());
    f.NewLines(1);
  }
}

// A page header with the page number at the right and an empty line below.
void WritePageNumberHeader(TestPrintFile& f) {
  f.Op(OP_BeginPageHeader);
  f.SelectColumn(0);
  f.SelectTextFont(0);
  f.SetAlignment(1);
  f.Op(OP_PageNumber);
  f.NewLines(2);
  f.SetAlignment(0);
  f.Op(OP_EndPageHeader);
}

// A page as OpenPage makes it, numbered "Side n" in its header.
void OpenNumberedPage(TestPrintFile& f) {
  OpenPage(f);
  f.SetPageNumberPrefix("Side ");
  WritePageNumberHeader(f);
}

struct Played {
  TestPageDevice device;
  int pages = 0;
};

// Counts the pages, then plays each of them once.
void PlayAll(CTvxPrinter& player, Played& out) { out.pages = pagetest::PlayAll(player, out.device); }

void PlayAll(TestPrintFile& f, Played& out) {
  CTvxPrinter player;
  ASSERT_TRUE(player.AttachPrintFile(&f));
  PlayAll(player, out);
}

// ---- Lines, pages, page header ----

TEST(PrintPlayer, LinesFillThePageBetweenMarginsAndBreakToTheNext) {
  TestPrintFile f;
  OpenPage(f);
  WriteLines(f, 1, 200);
  f.Close();
  Played p;
  PlayAll(f, p);
  // Text area 100 .. 2870: after line k the next fits while 100 + 35k + 35 <= 2870,
  // so a page holds 79 lines: 79 + 79 + 42.
  ASSERT_EQ(p.pages, 3);
  const auto& page1 = p.device.Pages().at(1).texts;
  ASSERT_EQ(page1.size(), 79u);
  EXPECT_EQ(page1.front().x, kLeft);
  EXPECT_EQ(page1.front().baseline, kTop + kAscent);
  EXPECT_EQ(page1.back().text, "Linje 79");
  EXPECT_EQ(page1.back().baseline, kTop + 78 * kLineHeight + kAscent);
  EXPECT_LE(page1.back().baseline - kAscent + kLineHeight, 2970 - kBottom);
  EXPECT_EQ(p.device.Lines(2).front(), "Linje 80");
  EXPECT_EQ(p.device.Lines(3).back(), "Linje 200");
  EXPECT_EQ(p.device.Lines(3).size(), 42u);
}

TEST(PrintPlayer, MoreBlankLinesThanAPageTakesEndThePageAndNoMore) {
  // A page holds 79 lines (see above); line 1 stands on it already, and the
  // blank lines follow it. Line 2 comes after them.
  struct Case {
    const char* name;
    int count;
    int pages;
    int line2Baseline;  // on the last page
  };
  const Case cases[] = {
      {"within the page", 5, 1, kTop + 6 * kLineHeight + kAscent},
      {"more than the page takes", 100, 2, kTop + kAscent},
      {"the largest count a file can hold", 2147483647, 2, kTop + kAscent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestPrintFile f;
    OpenPage(f);
    WriteLines(f, 1, 1);
    f.NewLines(c.count);
    WriteLines(f, 2, 2);
    f.Close();
    Played p;
    PlayAll(f, p);
    ASSERT_EQ(p.pages, c.pages);
    const auto& texts = p.device.Pages().at(c.pages).texts;
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().text, "Linje 2");
    EXPECT_EQ(texts.back().baseline, c.line2Baseline);
  }
}

TEST(PrintPlayer, PageHeaderTakesItsHeightOnEveryPageAndNumbersThePages) {
  TestPrintFile f;
  OpenNumberedPage(f);
  WriteLines(f, 1, 200);
  f.Close();
  Played p;
  PlayAll(f, p);
  // The header is two lines (70): the body starts at 170 and a page holds 77
  // lines (170 + 35k + 35 <= 2870 up to k = 76).
  ASSERT_EQ(p.pages, 3);
  for (int page = 1; page <= 3; ++page) {
    const auto lines = p.device.Lines(page);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Side " + std::to_string(page)) << page;
    const auto& first = p.device.Pages().at(page).texts.front();
    EXPECT_EQ(first.baseline, kTop + kAscent);
    // Right-aligned at the right margin: 6 characters of 17.
    EXPECT_EQ(first.x, 2100 - kRight - 6 * kCharWidth);
  }
  EXPECT_EQ(p.device.Lines(1)[1], "Linje 1");
  EXPECT_EQ(p.device.Pages().at(1).texts[1].baseline, kTop + 2 * kLineHeight + kAscent);
  EXPECT_EQ(p.device.Lines(1).back(), "Linje 77");
  EXPECT_EQ(p.device.Lines(2)[1], "Linje 78");
}

TEST(PrintPlayer, PageFooterIsPlayedAtTheBottomOfEachPage) {
  TestPrintFile f;
  OpenPage(f);
  f.Op(OP_BeginPageFooter);
  f.SelectColumn(0);
  f.SelectTextFont(0);
  f.WriteText("Bunn");
  f.NewLines(1);
  f.Op(OP_EndPageFooter);
  WriteLines(f, 1, 100);
  f.Close();
  Played p;
  PlayAll(f, p);
  // Footer of one line: the bottom limit is 2870 - 35 = 2835; 78 lines a page.
  ASSERT_EQ(p.pages, 2);
  for (int page = 1; page <= 2; ++page) {
    const auto& texts = p.device.Pages().at(page).texts;
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().text, "Bunn");
    EXPECT_EQ(texts.back().baseline, 2970 - kBottom - kLineHeight + kAscent);
  }
  EXPECT_EQ(p.device.Lines(1)[77], "Linje 78");
  EXPECT_EQ(p.device.Lines(2).front(), "Linje 79");
}

TEST(PrintPlayer, AskingForALaterPageFirstGivesTheSamePageAsPlayingInOrder) {
  TestPrintFile f;
  OpenNumberedPage(f);
  WriteLines(f, 1, 200);
  f.Close();
  Played inOrder;
  PlayAll(f, inOrder);

  CTvxPrinter player;
  ASSERT_TRUE(player.AttachPrintFile(&f));
  TestPageDevice device;
  CPrintInfo info;
  player.PrepareDevice(&device, &info);
  for (int page : {3, 1, 2}) {
    device.BeginPage(page);
    info.m_nCurPage = static_cast<UINT>(page);
    EXPECT_EQ(player.PrintPage(&device, &info), 1) << page;
  }
  for (int page = 1; page <= 3; ++page) EXPECT_EQ(device.Lines(page), inOrder.device.Lines(page)) << page;
}

// ---- Keep-together ----

TEST(PrintPlayer, KeepTogetherMovesABlockThatDoesNotFitToTheNextPage) {
  for (bool keep : {false, true}) {
    TestPrintFile f;
    OpenPage(f);
    WriteLines(f, 1, 76);  // three lines of page 1 are left
    if (keep) f.BeginKeepTogether(1, 0);
    for (int i = 1; i <= 5; ++i) {
      f.WriteText(("Blokk " + std::to_string(i)).c_str());
      f.NewLines(1);
    }
    if (keep) f.Op(OP_EndKeepTogether);
    WriteLines(f, 77, 80);
    f.Close();
    Played p;
    PlayAll(f, p);
    ASSERT_EQ(p.pages, 2);
    const auto page1 = p.device.Lines(1);
    const auto page2 = p.device.Lines(2);
    if (keep) {
      EXPECT_EQ(page1.back(), "Linje 76");
      EXPECT_EQ(page2.front(), "Blokk 1");
      EXPECT_EQ(page2[5], "Linje 77");
    } else {
      EXPECT_EQ(page1.back(), "Blokk 3");
      EXPECT_EQ(page2.front(), "Blokk 4");
    }
  }
}

TEST(PrintPlayer, KeepTogetherBlockThatFitsIsPlayedInPlaceOnce) {
  TestPrintFile f;
  OpenPage(f);
  WriteLines(f, 1, 10);
  f.BeginKeepTogether(1, 0);
  WriteLines(f, 11, 15);
  f.Op(OP_EndKeepTogether);
  f.Close();
  Played p;
  PlayAll(f, p);
  ASSERT_EQ(p.pages, 1);
  const auto lines = p.device.Lines(1);
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[10], "Linje 11");
}

// ---- Table of contents ----

TEST(PrintPlayer, TableOfContentsIsAppendedWithTheHeadingsAndTheirPages) {
  TestPrintFile f;
  OpenNumberedPage(f);
  f.BeginTableOfContents("Innhold", 0, 0, 0, 0);
  f.SetChapterPageBreak(1);
  f.WriteHeading("Alfa", 0, -1, 0);
  f.NewLines(1);
  WriteLines(f, 1, 3);
  f.WriteHeading("Beta", 1, -1, 0);
  f.NewLines(1);
  WriteLines(f, 4, 100);  // runs onto page 2
  f.WriteHeading("Gamma", 0, -1, 0);
  f.NewLines(1);
  WriteLines(f, 101, 102);
  f.Close();
  Played p;
  PlayAll(f, p);
  // Alfa and Beta on page 1, Gamma opens page 3 (chapter page break); the
  // contents page follows, numbered i-1.
  ASSERT_EQ(p.pages, 4);
  EXPECT_EQ(p.device.Lines(1)[1], "1.  Alfa");
  EXPECT_EQ(p.device.Lines(3)[1], "2.  Gamma");
  const auto toc = p.device.Lines(4);
  ASSERT_EQ(toc.size(), 5u);
  EXPECT_EQ(toc[0], "Side i-1");
  EXPECT_EQ(toc[1], "Innhold");
  EXPECT_EQ(toc[2], "1.|Alfa|1");
  EXPECT_EQ(toc[3], "1.1|Beta|1");
  EXPECT_EQ(toc[4], "2.|Gamma|3");
  // A blank line before every main entry but the first.
  const auto& texts = p.device.Pages().at(4).texts;
  auto baselineOf = [&](const std::string& text) {
    for (const auto& t : texts)
      if (t.text == text) return t.baseline;
    return -1;
  };
  EXPECT_EQ(baselineOf("Beta") - baselineOf("Alfa"), kLineHeight);
  EXPECT_EQ(baselineOf("Gamma") - baselineOf("Beta"), 2 * kLineHeight);
  // Page numbers right-aligned at the right margin.
  EXPECT_EQ(texts.back().x + kCharWidth, 2100 - kRight);

  // The header says so now, and a second player adds no second contents.
  auto* memory = DynamicDowncast<CMemFile>(f.GetFile());
  ASSERT_NE(memory, nullptr);
  EXPECT_EQ(memory->GetBytes()[8], 1);
  Played again;
  PlayAll(f, again);
  EXPECT_EQ(again.pages, 4);
  EXPECT_EQ(again.device.Lines(4), toc);
}

// The contents are appended last but printed where the report began them:
// first, or after the title page that comes before them. The sheets of the
// printout take the pages in that order, and a second player of the same
// file (printing after the preview) finds them too. Body: a heading on
// page 1 and lines running onto page 2; contents one page (numbered i-1).
TEST(PrintPlayer, TheContentsAreSheetsWhereTheReportBeganThem) {
  struct Case {
    const char* name;
    bool titlePage;
    std::vector<int> pageOfSheet;  // the page played as sheet 1, 2, ...
  };
  const Case cases[] = {{"no title page", false, {3, 1, 2}}, {"after the title page", true, {1, 4, 2, 3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestPrintFile f;
    OpenNumberedPage(f);
    if (c.titlePage) {
      f.WriteText("Tittel");
      f.NewLines(1);
      f.WritePageBreak();
    }
    f.BeginTableOfContents("Innhold", 0, 0, 0, 0);
    f.WriteHeading("Alfa", 0, -1, 0);
    f.NewLines(1);
    WriteLines(f, 1, 100);
    f.Close();
    const int pages = static_cast<int>(c.pageOfSheet.size());
    for (int player = 1; player <= 2; ++player) {
      SCOPED_TRACE(player == 1 ? "the player that appends" : "a second player");
      CTvxPrinter printer;
      ASSERT_TRUE(printer.AttachPrintFile(&f));
      TestPageDevice device;
      CPrintInfo info;
      printer.PrepareDevice(&device, &info);
      ASSERT_EQ(printer.CountPages(&device), pages);
      std::vector<int> order;
      for (int sheet = 1; sheet <= pages; ++sheet) order.push_back(printer.PageOfSheet(sheet));
      EXPECT_EQ(order, c.pageOfSheet);
      // The contents page keeps its own number and names the page its
      // heading is printed on.
      const int contents = c.pageOfSheet[c.titlePage ? 1 : 0];
      device.BeginPage(contents);
      info.m_nCurPage = static_cast<UINT>(contents);
      printer.PrintPage(&device, &info);
      const auto lines = device.Lines(contents);
      ASSERT_GE(lines.size(), 3u);
      EXPECT_EQ(lines[0], "Side i-1");
      EXPECT_EQ(lines[2], std::string("Alfa|") + (c.titlePage ? "2" : "1"));
      printer.ReleaseDevice();
    }
  }
}

// A file played without a table of contents keeps its order.
TEST(PrintPlayer, WithoutContentsEverySheetIsItsPage) {
  TestPrintFile f;
  OpenPage(f);
  WriteLines(f, 1, 100);
  f.Close();
  CTvxPrinter printer;
  ASSERT_TRUE(printer.AttachPrintFile(&f));
  TestPageDevice device;
  CPrintInfo info;
  printer.PrepareDevice(&device, &info);
  ASSERT_EQ(printer.CountPages(&device), 2);
  EXPECT_EQ(printer.PageOfSheet(1), 1);
  EXPECT_EQ(printer.PageOfSheet(2), 2);
  printer.ReleaseDevice();
}

// A page break met when the page before has just filled to its last line
// starts no page of its own: no page goes out empty, whether the break is the
// report's own or the one before the appended table of contents.
TEST(PrintPlayer, ABreakAfterAFullPageLeavesNoEmptyPage) {
  // With the page-number header (two lines) a page holds 77 lines:
  // 170 + 35k + 35 <= 2870 up to k = 76.
  struct Case {
    const char* name;
    std::function<void(TestPrintFile&)> body;
    std::vector<std::string> secondPage;
  };
  const Case cases[] = {
      {"the report's own break",
       [](TestPrintFile& f) {
         WriteLines(f, 1, 77);
         f.WritePageBreak();
         WriteLines(f, 78, 79);
       },
       {"Side 2", "Linje 78", "Linje 79"}},
      {"the break before the contents",
       [](TestPrintFile& f) {
         f.BeginTableOfContents("Innhold", 0, 0, 0, 0);
         f.WriteHeading("Alfa", 0, -1, 0);
         f.NewLines(1);
         WriteLines(f, 1, 76);
       },
       {"Side i-1", "Innhold", "Alfa|1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestPrintFile f;
    OpenNumberedPage(f);
    c.body(f);
    f.Close();
    Played p;
    PlayAll(f, p);
    ASSERT_EQ(p.pages, 2);
    EXPECT_EQ(p.device.Lines(1).size(), 78u);  // the page number and 77 lines
    EXPECT_EQ(p.device.Lines(2), c.secondPage);
  }
}

// ---- Tab stops ----

struct DecimalCase {
  const char* regional;  // decimal sign of the regional settings when written
  const char* text;
  int x;        // where the first part starts
  int secondX;  // where the part from the decimal sign starts, -1 for none
};

class DecimalTabs : public ::testing::TestWithParam<DecimalCase> {};

// A decimal tab with 2 decimals at 100 mm from the column's left edge (1200):
// its stored position is 1200 - 17 - 2 * 17 = 1149, where the decimal sign starts.
TEST_P(DecimalTabs, NumbersAlignOnTheRegionalDecimalSign) {
  const DecimalCase& c = GetParam();
  const std::string previous = TvxCountrySettings().GetDecimalSeparator();
  ASSERT_TRUE(tvx::IniWriteValue(TvxWinIniPath(), "Intl", "sDecimal", c.regional, tvx::IniFlavour::Store));
  TvxCountrySettings().ReadIntlSettings();
  TestPrintFile f;
  OpenPage(f);
  const int tab = f.DefineDecimalTab(1000, TVX_POS_COLUMN_LEFT, 0, 0, 2);
  f.WriteTabText(c.text, tab, 0);
  f.NewLines(1);
  f.Close();
  ASSERT_TRUE(tvx::IniWriteValue(TvxWinIniPath(), "Intl", "sDecimal", previous, tvx::IniFlavour::Store));
  TvxCountrySettings().ReadIntlSettings();

  Played p;
  PlayAll(f, p);
  const auto& texts = p.device.Pages().at(1).texts;
  ASSERT_EQ(texts.size(), c.secondX < 0 ? 1u : 2u);
  EXPECT_EQ(texts[0].x, c.x);
  if (c.secondX >= 0) {
    EXPECT_EQ(texts[1].x, c.secondX);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalTabs,
    ::testing::Values(DecimalCase{",", "12,34", 1149 - 2 * 17, 1149}, DecimalCase{",", "1234,5", 1149 - 4 * 17, 1149},
                      DecimalCase{",", "77", 1149 - 2 * 17, -1}, DecimalCase{",", "*ikke", 1149, -1},
                      DecimalCase{".", "12.34", 1149 - 2 * 17, 1149}, DecimalCase{".", "1,5", 1149 - 3 * 17, -1}));

TEST(PrintPlayer, PlainTabsAlignLeftRightAndCentre) {
  TestPrintFile f;
  OpenPage(f);
  const int tab = f.DefineTab(500, TVX_POS_COLUMN_LEFT, 0, 0);
  for (int alignment : {0, 1, 2}) {
    f.WriteTabText("abcd", tab, alignment);
    f.NewLines(1);
  }
  f.Close();
  Played p;
  PlayAll(f, p);
  const auto& texts = p.device.Pages().at(1).texts;
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].x, kLeft + 500);
  EXPECT_EQ(texts[1].x, kLeft + 500 - 4 * kCharWidth);
  EXPECT_EQ(texts[2].x, kLeft + 500 - 2 * kCharWidth);
}

// A header line: a left text, then the date centred and the page number at
// the right. A short left text leaves the date in the middle; one that
// reaches past the middle has the date after it, two spaces on, so no text is
// drawn over another.
TEST(PrintPlayer, ACentredTextOnALineFollowsALeftTextThatReachesIt) {
  const struct {
    std::string left;
    int dateX;
  } cases[] = {
      // Column 200 .. 2000, width 1800; "14.12.2026" is 10 characters (170):
      // centred at 200 + (1800 - 170) / 2 = 1015.
      {"Kort tittel", 200 + (1800 - 10 * kCharWidth) / 2},
      // 60 characters end at 200 + 1020 = 1220, past 1015: the date starts at
      // 1220 + 2 spaces = 1254.
      {std::string(60, 'x'), 200 + 60 * kCharWidth + 2 * kCharWidth},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.left);
    TestPrintFile f;
    OpenPage(f);
    f.WriteText(c.left.c_str());
    f.SetAlignment(2);
    f.WriteText("14.12.2026");
    f.SetAlignment(1);
    f.WriteText("Side 1");
    f.SetAlignment(0);
    f.NewLines(1);
    f.Close();
    Played p;
    PlayAll(f, p);
    const auto& texts = p.device.Pages().at(1).texts;
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].x, kLeft);
    EXPECT_EQ(texts[1].text, "14.12.2026");
    EXPECT_EQ(texts[1].x, c.dateX);
    EXPECT_GE(texts[1].x, texts[0].x + static_cast<int>(c.left.size()) * kCharWidth);
    // The page number stays at the right margin.
    EXPECT_EQ(texts[2].x, 2100 - kRight - 6 * kCharWidth);
  }
}

// ---- Wrapping ----

TEST(PrintPlayer, WrapModesClipBreakCharactersOrBreakAfterTheLastBlank) {
  struct Case {
    int mode;
    std::vector<std::string> lines;
  };
  // A column 10 characters wide (170 units).
  const Case cases[] = {
      {0, {"abcde fghi"}},
      {1, {"abcde fghi", "jkl"}},
      {2, {"abcde ", "fghijkl"}},
  };
  for (const Case& c : cases) {
    TestPrintFile f;
    OpenPage(f);
    f.SelectColumn(f.DefineColumn(0, 170, TVX_POS_LEFT_MARGIN));
    f.SelectTextFont(0);
    f.Op(OP_SetWrapMode);
    f.Int(c.mode);
    f.WriteText("abcde fghijkl");
    f.NewLines(1);
    f.Close();
    Played p;
    PlayAll(f, p);
    EXPECT_EQ(p.device.Lines(1), c.lines) << "mode " << c.mode;
  }
}

// ---- Damaged files ----

TEST(PrintPlayer, CutFileEndsThePrintoutWithOneMessageWhereverItIsCut) {
  TestPrintFile f;
  OpenNumberedPage(f);
  WriteLines(f, 1, 100);
  f.Close();
  const std::vector<BYTE> whole = DynamicDowncast<CMemFile>(f.GetFile())->GetBytes();
  const auto dir = tvxtest::MakeTempDir("player-cut");
  const std::string path = (dir / "cut.tvp").string();
  // Every cut after the header, within and between records alike.
  for (size_t size = TVX_PRINTFILE_HEADER_SIZE; size < whole.size(); size += 31) {
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(whole.data()), static_cast<std::streamsize>(size));
    }
    tvxtest::ScriptedMessageBox boxes;
    boxes.Expect();
    CTvxPrinter player;
    ASSERT_TRUE(player.OpenFile(path.c_str()));
    Played p;
    PlayAll(player, p);
    EXPECT_TRUE(player.IsDamaged()) << size;
    EXPECT_FALSE(player.HasMorePages()) << size;
    EXPECT_LE(p.pages, 2) << size;
    ASSERT_EQ(boxes.Shown().size(), 1u) << size;
    EXPECT_NE(boxes.Shown()[0].text.find("slutten av filen"), std::string::npos) << boxes.Shown()[0].text;
  }
}

TEST(PrintPlayer, FileWithAnotherHeaderIsRefused) {
  const auto dir = tvxtest::MakeTempDir("player-header");
  const std::string path = (dir / "other.tvp").string();
  {
    std::ofstream out(path, std::ios::binary);
    out << std::string(40, 'x');
  }
  CTvxPrinter player;
  EXPECT_FALSE(player.OpenFile(path.c_str()));
}

}  // namespace

namespace {

// ---- Figures ----

// A figure of width 0 as wide as the column (1800), 30 mm high, left-placed,
// without fitting to the aspect; text continues below it.
void WriteFigure(TestPrintFile& f) {
  f.BeginFigure(0, 300, 0, 0, 0.0f, 0.0f, 100.0f, 100.0f, 0x40 | 0x4 | 0x20);
  f.MoveTo(0.0f, 0.0f);
  f.LineTo(100.0f, 100.0f);
  f.EndFigure();
  f.WriteText("Under");
  f.NewLines(1);
}

TEST(PrintPlayer, FigureSpansTheColumnAndTextContinuesBelowIt) {
  TestPrintFile f;
  OpenPage(f);
  WriteFigure(f);
  f.Close();
  Played p;
  PlayAll(f, p);
  const auto& page = p.device.Pages().at(1);
  // World (100, 100) is the inner area's top-right corner: x 200 + 1800,
  // y 100 + 300 - 300 - 1.
  EXPECT_EQ(page.figureLog, (std::vector<std::string>{"LineTo 2000 99"}));
  ASSERT_EQ(page.texts.size(), 1u);
  EXPECT_EQ(page.texts[0].baseline, kTop + 300 + kAscent);
}

TEST(PrintPlayer, FigureInAKeepTogetherBlockIsDrawnOnceNotWhileMeasuring) {
  TestPrintFile f;
  OpenPage(f);
  WriteLines(f, 1, 3);
  f.BeginKeepTogether(1, 0);
  WriteFigure(f);
  f.Op(OP_EndKeepTogether);
  f.Close();
  Played p;
  PlayAll(f, p);
  ASSERT_EQ(p.pages, 1);
  EXPECT_EQ(p.device.Pages().at(1).figureLog.size(), 1u);
}

}  // namespace

namespace {

// ---- Damaged operands ----

// Operands near 2^31 from a damaged file: tab stops, measures and a figure
// whose positions would overflow int are held at the end of the range, and
// the text after them is still played in place.
TEST(PrintPlayer, OperandsNearTheIntLimitsArePlayedWithoutOverflow) {
  TestPrintFile f;
  OpenPage(f);
  const int wide = f.DefineTab(INT_MAX, TVX_POS_COLUMN_INDENTED_RIGHT, 0, INT_MAX);
  const int decimal = f.DefineDecimalTab(0, TVX_POS_COLUMN_INDENTED_LEFT, 0, 0, INT_MAX);
  f.MeasureText(0, 0, "x", INT_MAX, 4);
  f.MeasureText(0, 0, "x", INT_MAX, 4);
  f.MeasureTabSpan(1, 0, decimal, wide, INT_MAX, 4);
  f.MeasureTabSpan(1, 0, wide, decimal, 0, 8);
  f.DefineTab(TVX_POS_MEASURED_0, TVX_POS_COLUMN_INDENTED_RIGHT, 0, INT_MAX);
  f.WriteTabText("1,5", decimal, 0);
  f.NewLines(1);
  f.SelectColumn(f.DefineColumn(INT_MAX, INT_MAX, TVX_POS_LEFT_MARGIN));
  f.BeginFigure(0, 300, 0, 0, 0.0f, 0.0f, 100.0f, 100.0f, 0x40 | 0x2 | 0x20);
  f.MoveTo(0.0f, 0.0f);
  f.LineTo(100.0f, 100.0f);
  f.EndFigure();
  f.SelectColumn(0);
  f.WriteText("Etter");
  f.NewLines(1);
  f.Close();
  Played p;
  PlayAll(f, p);
  ASSERT_GE(p.pages, 1);
  const auto& texts = p.device.Pages().at(p.pages).texts;
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back().text, "Etter");
  EXPECT_EQ(texts.back().x, kLeft);
}

}  // namespace
