// Greek letters in a print file. Its texts are Windows-1252, which has no
// Greek: a Greek letter is written as its key in a Symbol font ('b' for β)
// with a switch to that font around it, and the player draws the key as the
// Greek letter again, where the letter stood in the text (in a text run, at a
// tab stop with each alignment, in a measured width). Files written without
// Greek, and files that chose a Symbol font themselves, play as they always
// did. Positions come from the page device of page_device.h: a 10-point font
// is 35 units high and each of its characters, Greek ones too, 17 units wide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/graphics/print_file.h"
#include "framework/graphics/print_listing.h"
#include "framework/graphics/printer.h"
#include "platform/core/codepage.h"
#include "tests/graphics/page_device.h"

namespace {

using pagetest::TestPageDevice;

constexpr int kLeft = 200, kTab = 500, kCharWidth = 17;

class GreekPrintFile : public CTvxPrintFile {
 public:
  GreekPrintFile() : CTvxPrintFile(kStorageMemory) {}
};

// Left margin 20 mm, one 10-point font (id 0) in one column.
void OpenPage(CTvxPrintFile& f) {
  ASSERT_TRUE(f.Open(nullptr, CTvxPrintFile::kMemoryFile));
  f.SetMargin(0, kLeft);
  f.SetMargin(2, 100);
  LOGFONT lf;
  TvxDefaultLogFont(lf);
  f.DefineFont(&lf, 100, 0);
  f.SelectColumn(f.DefineColumn(0, TVX_POS_RIGHT_MARGIN, TVX_POS_LEFT_MARGIN));
  f.SelectTextFont(0);
}

std::vector<pagetest::TextItem> PlayPage1(CTvxPrintFile& f, TestPageDevice& device) {
  CTvxPrinter player;
  EXPECT_TRUE(player.AttachPrintFile(&f));
  EXPECT_GE(pagetest::PlayAll(player, device), 1);
  return device.Pages().at(1).texts;
}

// The records after the column's font is chosen, as the listing shows them.
std::vector<std::string> RecordsAfterSetUp(CTvxPrintFile& f) {
  std::vector<std::string> lines;
  EXPECT_TRUE(TvxListPrintFile(*f.GetFile(), lines, {.showTime = false}));
  f.GetFile()->SeekToBegin();
  std::vector<std::string> out;
  bool after = false;
  for (const std::string& line : lines) {
    if (after) out.push_back(line);
    if (line == "SelectTextFont 0") after = true;
  }
  return out;
}

TEST(PrintGreek, SymbolKeysOfTheGreekLettersAndBack) {
  const struct {
    const char* utf8;
    char key;
  } cases[] = {{"β", 'b'}, {"ν", 'n'}, {"ρ", 'r'}, {"γ", 'g'}, {"α", 'a'}, {"ε", 'e'}, {"φ", 'f'},
               {"θ", 'q'}, {"ψ", 'y'}, {"Δ", 'D'}, {"Σ", 'S'}, {"ω", 'w'}, {"χ", 'c'}, {"μ", 'm'}};
  for (const auto& c : cases) {
    const auto pieces = TvxSplitGreek(c.utf8);
    ASSERT_EQ(pieces.size(), 1u) << c.utf8;
    EXPECT_TRUE(pieces[0].symbol) << c.utf8;
    EXPECT_EQ(pieces[0].bytes, std::string(1, c.key)) << c.utf8;
    EXPECT_EQ(TvxSymbolToUtf8(pieces[0].bytes), c.utf8);
  }
  // The micro sign is Windows-1252's own; digits and signs are the same in both fonts.
  EXPECT_FALSE(TvxHasGreek("µm ø æ 1,5"));
  EXPECT_EQ(TvxSymbolToUtf8("1,5 = (b)"), "1,5 = (β)");
}

TEST(PrintGreek, TextIsCutIntoPiecesOfEachFontInOrder) {
  const auto pieces = TvxSplitGreek("vRd,c/β ≤ ρø");
  ASSERT_EQ(pieces.size(), 5u);
  EXPECT_FALSE(pieces[0].symbol);
  EXPECT_EQ(pieces[0].bytes, "vRd,c/");
  EXPECT_EQ(pieces[1].bytes, "b");
  // ≤ is in neither font: the code page's '?' as before.
  EXPECT_EQ(pieces[2].bytes, " ? ");
  EXPECT_TRUE(pieces[3].symbol);
  EXPECT_EQ(pieces[3].bytes, "r");
  // ø is Windows-1252's own byte.
  EXPECT_FALSE(pieces[4].symbol);
  EXPECT_EQ(pieces[4].bytes, "\xF8");
  EXPECT_TRUE(TvxSplitGreek("").empty());
}

TEST(PrintGreek, WriterSwitchesToOneSymbolFontOfTheTextFontAroundGreekLetters) {
  GreekPrintFile f;
  OpenPage(f);
  f.WriteText("β = 1,15");
  f.NewLines(1);
  f.WriteText("ρ");
  f.Close();
  const std::vector<std::string> records = RecordsAfterSetUp(f);
  const std::vector<std::string> expected = {
      // The Symbol font: the text font's size and colour, face "Symbol", character set 2.
      "DefineFont 1 {0 0 0 0 400 0 0 0 2 0 0 2 34 \"Symbol\"} 100 0",
      "SelectTextFont 1",
      "Text \"b\"",
      "SelectTextFont 0",
      "Text \" = 1,15\"",
      "NewLines 1",
      // Defined once.
      "SelectTextFont 1",
      "Text \"r\"",
      "SelectTextFont 0",
      "End",
  };
  EXPECT_EQ(records, expected);
}

TEST(PrintGreek, TextWithoutGreekIsWrittenAsBefore) {
  GreekPrintFile f;
  OpenPage(f);
  const int tab = f.DefineTab(kTab, TVX_POS_COLUMN_LEFT, 0, 0);
  f.WriteText("Dekketykkelse µm");
  f.WriteTabText("fck", tab, 1);
  f.MeasureText(0, 0, "Ecm", 1, 5);
  f.Close();
  const std::vector<std::string> records = RecordsAfterSetUp(f);
  const std::vector<std::string> expected = {
      "DefineTab 0 500 -7 0 0",
      "Text \"Dekketykkelse µm\"",
      "TextAtTab \"fck\" 0 1",
      "MeasureText 0 0 \"Ecm\" 1 5",
      "End",
  };
  EXPECT_EQ(records, expected);
}

TEST(PrintGreek, GreekLettersPlayBackWhereTheyStandInARun) {
  GreekPrintFile f;
  OpenPage(f);
  f.WriteText("β = 1,15 og ν");
  f.Close();
  TestPageDevice device;
  const auto texts = PlayPage1(f, device);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, "β");
  EXPECT_EQ(texts[0].x, kLeft);
  EXPECT_EQ(texts[1].text, " = 1,15 og ");
  EXPECT_EQ(texts[1].x, kLeft + kCharWidth);
  EXPECT_EQ(texts[2].text, "ν");
  EXPECT_EQ(texts[2].x, kLeft + 12 * kCharWidth);
  EXPECT_EQ(device.Lines(1), std::vector<std::string>{"β| = 1,15 og |ν"});
}

// A table's cells and legend are texts at tab stops: the Greek letters and
// the text after them go to the tab with the text's alignment as one.
TEST(PrintGreek, GreekInATextAtATabIsPlacedWithTheTextAsOne) {
  const struct {
    const char* text;
    int alignment;
    std::vector<std::string> pieces;
    int start;  // where the whole text starts
  } cases[] = {
      {"Max γ", 0, {"Max ", "γ"}, kLeft + kTab},
      {"Max γ", 1, {"Max ", "γ"}, kLeft + kTab - 5 * kCharWidth},
      {"Max γ", 2, {"Max ", "γ"}, kLeft + kTab - 5 * kCharWidth / 2},
      {"β", 1, {"β"}, kLeft + kTab - kCharWidth},
      {": Multiplikator β i skjærspenning", 0, {": Multiplikator ", "β", " i skjærspenning"}, kLeft + kTab},
      {"ρ %", 1, {"ρ", " %"}, kLeft + kTab - 3 * kCharWidth},
  };
  for (const auto& c : cases) {
    GreekPrintFile f;
    OpenPage(f);
    const int tab = f.DefineTab(kTab, TVX_POS_COLUMN_LEFT, 0, 0);
    f.WriteTabText("X", tab, 1);  // a cell before it on the line
    f.WriteTabText(c.text, tab + 0, c.alignment);
    f.NewLines(1);
    f.WriteTabText("neste", tab, 0);
    f.Close();
    TestPageDevice device;
    const auto texts = PlayPage1(f, device);
    ASSERT_EQ(texts.size(), c.pieces.size() + 2) << c.text;
    EXPECT_EQ(texts[0].text, "X");
    EXPECT_EQ(texts[0].x, kLeft + kTab - kCharWidth);
    int x = c.start;
    for (size_t i = 0; i < c.pieces.size(); ++i) {
      EXPECT_EQ(texts[i + 1].text, c.pieces[i]) << c.text;
      EXPECT_EQ(texts[i + 1].x, x) << c.text << " piece " << i;
      EXPECT_EQ(texts[i + 1].baseline, texts[0].baseline) << c.text;
      x += static_cast<int>(TvxSplitGreek(c.pieces[i])[0].bytes.size()) * kCharWidth;
    }
    // The next line is not joined to it.
    EXPECT_EQ(texts.back().text, "neste");
    EXPECT_EQ(texts.back().x, kLeft + kTab);
    EXPECT_GT(texts.back().baseline, texts[0].baseline);
  }
}

TEST(PrintGreek, MeasuredWidthCountsEachPieceInItsFont) {
  GreekPrintFile f;
  OpenPage(f);
  f.ResetMeasure(0);
  f.MeasureText(0, 0, "vRd,c/β", 2, 5);  // 7 characters and 2 average ones
  f.MeasureText(0, 0, "Ecm", 2, 5);
  const int tab = f.DefineTab(TVX_POS_MEASURED_0, TVX_POS_COLUMN_LEFT, 0, 0);
  f.WriteTabText("|", tab, 0);
  f.Close();
  TestPageDevice device;
  const auto texts = PlayPage1(f, device);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].x, kLeft + 9 * kCharWidth);
}

// A file whose writer chose a Symbol font itself (as the original format
// did), and a file with a font switch inside a line, play their Greek too.
TEST(PrintGreek, SymbolFontChosenByTheFileShowsGreek) {
  GreekPrintFile f;
  OpenPage(f);
  LOGFONT symbol;
  TvxDefaultLogFont(symbol);
  std::snprintf(symbol.lfFaceName, LF_FACESIZE, "%s", "Symbol");
  const int font = f.DefineFont(&symbol, 100, 0);
  f.WriteText("Formel for ");
  f.SelectTextFont(font);
  f.WriteText("b");
  f.SelectTextFont(0);
  f.WriteText(" (6.39)");
  f.Close();
  TestPageDevice device;
  PlayPage1(f, device);
  EXPECT_EQ(device.Lines(1), std::vector<std::string>{"Formel for |β| (6.39)"});
}

}  // namespace
