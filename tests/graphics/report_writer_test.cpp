// The report writer: report frame from the page layout, chapters, key/value
// groups, tables, deferred figures and its temporary files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <limits>

#include "framework/records/ini_file.h"
#include "platform/core/resources.h"
#include "tests/graphics/report_support.h"
#include "tests/support/test_env.h"

using namespace reptest;

namespace {

constexpr LONG kNoFrame = 0;
constexpr LONG kExplanations = TVX_PF_TABLE_LEGENDS;
const std::string kMarked = "SetBkColor 16744447 0";  // RGB(255, 127, 255), not pushed
const std::string kWindow = "SetBkColor 16777215 0";  // RGB(255, 255, 255)

// Points TMP, where temporary print files go, at a folder for one test.
class ScopedTmp {
 public:
  explicit ScopedTmp(const std::filesystem::path& dir) {
    // Copied into a string, since setenv may invalidate the pointer that getenv returned.
    if (const char* old = std::getenv("TMP")) m_old = old;
    setenv("TMP", dir.c_str(), 1);
  }
  // An empty m_old stands for a variable that was not set, so TMP is removed instead of being left
  // as an empty value.
  ~ScopedTmp() {
    if (m_old.empty())
      unsetenv("TMP");
    else
      setenv("TMP", m_old.c_str(), 1);
  }

 private:
  std::string m_old;
};

// Lists the folder itself without going into subfolders, in no fixed order, so the tests look at
// the count or at a single entry.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(dir)) files.push_back(e.path());
  return files;
}

// The lines from the first that starts with `from` up to (not including) the
// first later one that starts with `to`.
std::vector<std::string> Slice(const std::vector<std::string>& lines, const std::string& from, const std::string& to) {
  std::vector<std::string> out;
  bool in = false;
  for (const std::string& l : lines) {
    // The line that starts the slice is not tested against `to`, because the branches exclude each
    // other; the two prefixes may therefore match the same line. An empty `to` runs to the end of
    // the list, and a `from` that is not found gives an empty result.
    if (!in && l.rfind(from, 0) == 0)
      in = true;
    else if (in && !to.empty() && l.rfind(to, 0) == 0)
      break;
    if (in) out.push_back(l);
  }
  return out;
}

// Compares whole lines and returns the size of the list when there is no match. Callers check the
// index against size() before they use it or a neighbour of it.
size_t IndexOf(const std::vector<std::string>& lines, const std::string& line, size_t from = 0) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i] == line) return i;
  return lines.size();
}

}  // namespace

// ---------------------------------------------------------------------------

TEST(ReportTemporaryFiles, DiskReportIsCreatedPrivatelyAndRemoved) {
  const auto dir = tvxtest::MakeTempDir("report-tmp");
  // Set before the report opens, because the folder for the temporary file is taken from TMP at
  // that point.
  ScopedTmp tmp(dir);
  ReportDocument d(kNoFrame);
  {
    CHvnPrintFile report(CTvxPrintFile::kStorageByCaller);
    report.SetPageLayout(d.layout);
    ASSERT_TRUE(report.Open(nullptr, CTvxPrintFile::kTemporaryFile));
    const auto files = FilesIn(dir);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename().string().rfind("~tvx", 0), 0u) << files[0];
    struct stat st {};
    ASSERT_EQ(::stat(files[0].c_str(), &st), 0);
    // Only the owner may read and write the file, as a report can hold the contents of a user's
    // document.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    report.WriteChapterId(kChapter, 0);
    report.Close();
    // The player still reads it after closing.
    EXPECT_EQ(FilesIn(dir).size(), 1u);
  }
  // Close left the file in place; it is the destructor at the end of the inner block that removes
  // it.
  EXPECT_TRUE(FilesIn(dir).empty());
}

TEST(ReportTemporaryFiles, UnnamedDiskReportIsRemovedEvenWithoutTheTemporaryFlag) {
  const auto dir = tvxtest::MakeTempDir("report-tmp");
  ScopedTmp tmp(dir);
  ReportDocument d(kNoFrame);
  {
    CHvnPrintFile report(CTvxPrintFile::kStorageByCaller);
    report.SetPageLayout(d.layout);
    // Neither a name nor a flag is given. The missing name alone makes the file temporary.
    ASSERT_TRUE(report.Open(nullptr, 0));
    EXPECT_EQ(FilesIn(dir).size(), 1u);
  }  // destroyed while still open: closed, then removed
  EXPECT_TRUE(FilesIn(dir).empty());
}

TEST(ReportTemporaryFiles, MemoryReportLeavesNoFileBehind) {
  const auto dir = tvxtest::MakeTempDir("report-tmp");
  ScopedTmp tmp(dir);
  ReportDocument d(TVX_DEFAULT_PRINT_FLAGS);
  {
    auto report = OpenReport(d);
    report->WriteChapterId(kChapter, 0);
    report->Close();
    // A name to show in messages, nothing on disk.
    EXPECT_EQ(std::filesystem::path(report->GetFileName()).filename().string().rfind("~tvx", 0), 0u);
    // Checked while the report is alive and again after its end, because a file made by mistake
    // could be removed by the destructor and would then go unseen by the later check.
    EXPECT_TRUE(FilesIn(dir).empty());
  }
  EXPECT_TRUE(FilesIn(dir).empty());
}

TEST(ReportOpen, FailsWithoutPageLayoutAndWritesNothing) {
  const auto dir = tvxtest::MakeTempDir("report-tmp");
  ScopedTmp tmp(dir);
  // No layout is set on this report. Open must refuse before it creates anything, so there is no
  // file object and the folder stays empty.
  CHvnPrintFile report(CTvxPrintFile::kStorageByCaller);
  EXPECT_FALSE(report.Open(nullptr, 0));
  EXPECT_EQ(report.GetFile(), nullptr);
  EXPECT_TRUE(FilesIn(dir).empty());
}

// ---------------------------------------------------------------------------

TEST(ReportFrame, FontsAndBlankLinesComeFromThePageLayout) {
  ReportDocument d(kNoFrame);
  CSkriftRecord* font = d.layout->GetFont(7);
  // A copy to change and hand back with SetPageFont. The fields not touched here keep their
  // default values, which is why "2 34" still stands in the expected line.
  CTvxPageFont f = font->GetPageFont();
  f.lfHeight = -16;
  f.lfWeight = 900;
  f.lfItalic = 1;
  f.faceName = "Courier New";
  // Tenths of a point, so this is 12 point. The colour below has blue in its third byte: 255 *
  // 65536 = 16711680 in the listing.
  f.size = 120;
  f.colour = RGB(0, 0, 255);
  font->SetPageFont(f);
  // Entries 2 and 3 are the blank lines before chapter headings of level 0 and level 1. They get
  // different counts so that a mix-up between the levels shows in the NewLines records.
  DynamicDowncast<CBlankeRecord>(d.layout->GetBlankLineList().GetRecord(2))->SetCount(3);
  DynamicDowncast<CBlankeRecord>(d.layout->GetBlankLineList().GetRecord(3))->SetCount(2);

  auto report = OpenReport(d);
  EXPECT_EQ(report->GetBlankLines(2), 3);
  EXPECT_EQ(report->GetBlankLines(3), 2);
  report->WriteChapter("Last", 0);
  report->WriteChapter("Egenlast", 1);
  const auto lines = CloseAndList(*report);

  // The layout changes one font, yet the report defines its full set of 12.
  EXPECT_EQ(Count(lines, "DefineFont "), 12);
  EXPECT_TRUE(Contains(lines, "DefineFont 7 {-16 0 0 0 900 1 0 0 0 0 0 2 34 \"Courier New\"} 120 16711680"));
  // Level 0 takes font 5 and blank entry 2, level 1 takes font 6 and entry 3. The second heading
  // is numbered below the first, so it becomes "1.1".
  const std::vector<std::string> chapters = {"SelectTextFont 5",
                                             "NewLines 3",
                                             "BeginKeepTogether 1 2",
                                             "Heading \"1.\" \"Last\" 0 -1 0",
                                             "SelectTextFont 6",
                                             "NewLines 2",
                                             "BeginKeepTogether 1 2",
                                             "Heading \"1.1\" \"Egenlast\" 1 -1 0",
                                             "End"};
  EXPECT_EQ(Slice(lines, "SelectTextFont 5", ""), chapters);
}

TEST(ReportFrame, MissingFontsAndBlankLinesTakeTheBuiltInOnes) {
  struct Doc : CTvxDocument {
  } doc;
  auto* layout = new CKjoringRecord;
  doc.SetRootRecord(layout);
  // Creates the child lists without filling them, in place of LoadPageDefaults, so the layout
  // holds just the three fonts and the one blank-line entry added below.
  layout->CreateChildLists();
  for (int i = 0; i < 3; ++i) {
    auto* font = new CSkriftRecord;
    layout->GetFontList().Append(font, 0, nullptr);
    // Starts from the built-in font and changes only the size. Sizes 300, 301 and 302 then tell a
    // font taken from the layout from a built-in one.
    CTvxPageFont f = TvxDefaultPageFont(i);
    f.size = 300 + i;
    font->SetPageFont(f);
  }
  auto* blank = new CBlankeRecord;
  layout->GetBlankLineList().Append(blank, 0, nullptr);
  blank->SetCount(4);

  CHvnPrintFile report(CTvxPrintFile::kStorageByCaller);
  report.SetPageLayout(layout);
  ASSERT_TRUE(report.Open(nullptr, CTvxPrintFile::kMemoryFile));
  // The 4 comes from the layout's single entry; the six after it are the built-in counts, the last
  // of which is 0.
  const int expectedBlanks[] = {4, 1, 1, 1, 1, 1, 0};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(report.GetBlankLines(i), expectedBlanks[i]) << i;
  const auto lines = CloseAndList(report);
  ASSERT_EQ(Count(lines, "DefineFont "), 12);
  EXPECT_TRUE(Contains(lines, "DefineFont 2 {-12 0 0 0 400 0 0 0 0 0 0 2 34 \"Arial\"} 302 0"));
  // Font 10 ("Data") as built in: 9 point, height -12, weight 400.
  EXPECT_TRUE(Contains(lines, "DefineFont 10 {-12 0 0 0 400 0 0 0 0 0 0 2 34 \"Arial\"} 90 0"));
}

TEST(ReportFrame, PageSetupTruncatesMarginsAndPenWidth) {
  ReportDocument d(TVX_PF_PAGE_FRAME | TVX_PF_NEW_PAGE_CHAPTER);
  d.layout->m_topMargin = 12.9f;
  d.layout->m_leftMargin = 25.5f;
  d.layout->m_penWidth1 = 0.35f;  // 0.35f * 100 is just below 35
  auto report = OpenReport(d);
  const auto lines = CloseAndList(*report);
  // Margins are cut to whole millimetres and written in tenths: 12.9 gives 120 and 25.5 gives 250,
  // not 255. The index in front is 2 for top, 3 for bottom, 0 for left and 1 for right. The frame
  // line carries the pen width, 34 hundredths.
  const std::vector<std::string> expected = {"SetMargin 2 120", "SetMargin 3 150",    "SetMargin 0 250",
                                             "SetMargin 1 100", "PageFrame 34 20 20", "DefineColumn 0 0 -13 -12",
                                             "SelectColumn 0",  "ChapterPageBreak 1"};
  EXPECT_EQ(Slice(lines, "SetMargin", "DefineFont"), expected);
  EXPECT_EQ(report->GetPenWidth(), 34);
}

// Margins and pen width come from the document file: a damaged value (not a
// number, or far beyond any page) is written as 0 or held at the largest
// whole millimetres whose tenths still fit, never overflowing.
struct PageSetupCase {
  // Also the test's name through the generator at the end of the list, so it may hold only
  // letters, digits and underscores and must be unique.
  const char* name;
  float margin;
  float penWidth;
  // The complete record line expected for the left margin, in tenths of a millimetre.
  std::string marginLine;
  // The value GetPenWidth must return, in hundredths of a millimetre.
  int penWidthHundredths;
};

class ReportPageSetupValues : public ::testing::TestWithParam<PageSetupCase> {};

TEST_P(ReportPageSetupValues, MarginsAndPenWidthAreWholeAndInRange) {
  ReportDocument d(TVX_PF_PAGE_FRAME);
  d.layout->m_leftMargin = GetParam().margin;
  d.layout->m_penWidth1 = GetParam().penWidth;
  auto report = OpenReport(d);
  const auto lines = CloseAndList(*report);
  EXPECT_TRUE(Contains(lines, GetParam().marginLine)) << GetParam().marginLine;
  EXPECT_EQ(report->GetPenWidth(), GetParam().penWidthHundredths);
  // The frame record has to carry the same limited width that GetPenWidth returns, also when it is
  // negative.
  EXPECT_TRUE(Contains(lines, "PageFrame " + std::to_string(GetParam().penWidthHundredths) + " 20 20"));
}

// Worked through: -3.7 mm is cut to -3 and written as -30, and -0.019 * 100 = -1.9 is cut to -1.
// The huge margin is held at 214748364 whole millimetres, times 10 = 2147483640. The smallest int
// is written as -2147483647 - 1, because 2147483648 does not fit in an int before the minus is
// applied.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportPageSetupValues,
    ::testing::Values(PageSetupCase{"Ordinary", 25.5f, 0.5f, "SetMargin 0 250", 50},
                      PageSetupCase{"NegativeTruncatesTowardZero", -3.7f, -0.019f, "SetMargin 0 -30", -1},
                      PageSetupCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(),
                                    std::numeric_limits<float>::quiet_NaN(), "SetMargin 0 0", 0},
                      // 214748364 mm is the most whose tenths fit in 32 bits; 1e30 x 100 is held at INT_MAX.
                      PageSetupCase{"HugeIsHeld", 1e30f, 1e30f, "SetMargin 0 2147483640", 2147483647},
                      PageSetupCase{"HugeNegativeIsHeld", -1e30f, -1e30f, "SetMargin 0 -2147483640", -2147483647 - 1},
                      PageSetupCase{"Infinite", std::numeric_limits<float>::infinity(),
                                    std::numeric_limits<float>::infinity(), "SetMargin 0 2147483640", 2147483647}),
    [](const ::testing::TestParamInfo<PageSetupCase>& info) { return std::string(info.param.name); });

TEST(ReportFrame, PageNumbersAndDateAloneMakeNoHeader) {
  // Both items share the first header line with some other text. When no such text is chosen there
  // is no line to put them on, and the whole header is left out.
  ReportDocument d(TVX_PF_HEADER_PAGE_NUMBER | TVX_PF_HEADER_DATE_TIME);
  auto report = OpenReport(d);
  const auto lines = CloseAndList(*report);
  EXPECT_EQ(Count(lines, "BeginPageHeader"), 0);
  EXPECT_EQ(Count(lines, "PageNumber"), 0);
  // The number of the first page is recorded whether or not a header prints it.
  EXPECT_TRUE(Contains(lines, "SetFirstPageNumber 1"));
}

TEST(ReportFrame, DateAndPageNumberGoOnTheFirstHeaderLine) {
  // The company name in the header comes from the ini settings, not from the layout. It is set
  // through a temporary object and read back by the writer later.
  CKalvxIniFile().SetUserName("Firma");
  ReportDocument d(TVX_PF_HEADER_PAGE_NUMBER | TVX_PF_HEADER_DATE_TIME | TVX_PF_HEADER_COMPANY |
                   TVX_PF_HEADER_DOCUMENT);
  d.layout->m_headerDocumentText = "Bjelke 1";
  auto report = OpenReport(d);
  const auto lines = CloseAndList(*report);
  const auto header = Slice(lines, "BeginPageHeader", "BeginPageFooter");
  ASSERT_GE(header.size(), 14u);
  EXPECT_EQ(header[3], "Text \"Firma\"");
  EXPECT_EQ(header[4], "SelectTextFont 3");
  EXPECT_EQ(header[5], "SetAlignment 2");
  // The short date, two blanks and the time in one text run.
  EXPECT_NE(header[6].find("  "), std::string::npos) << header[6];
  EXPECT_EQ(header[7], "SetAlignment 0");
  EXPECT_EQ(header[8], "SelectTextFont 3");
  EXPECT_EQ(header[9], "SetAlignment 1");
  EXPECT_EQ(header[10], "PageNumber");
  EXPECT_EQ(header[11], "SetAlignment 0");
  EXPECT_EQ(header[12], "NewLines 1");
  // The second line has neither.
  EXPECT_EQ(header[13], "Text \"Bjelke 1\"");
  // Counted over the whole header, so a page number repeated on the second line or later would
  // show.
  EXPECT_EQ(Count(header, "PageNumber"), 1);
}

TEST(ReportFrame, DocumentHeadingAloneOpensNoTitlePage) {
  // The document heading only accompanies other title page content. Chosen alone, it yields
  // neither its text nor a page break.
  ReportDocument alone(TVX_PF_TITLE_DOCUMENT);
  alone.layout->m_titleDocumentText = "Dokument";
  auto a = OpenReport(alone);
  const auto aLines = CloseAndList(*a);
  EXPECT_EQ(Count(aLines, "NewPage"), 0);
  EXPECT_FALSE(Contains(aLines, "Text \"Dokument\""));

  ReportDocument both(TVX_PF_TITLE_DOCUMENT | TVX_PF_TITLE_PROJECT);
  both.layout->m_titleDocumentText = "Dokument";
  both.layout->m_titleProjectText = "Prosjekt";
  auto b = OpenReport(both);
  const auto bLines = CloseAndList(*b);
  EXPECT_EQ(Count(bLines, "NewPage"), 1);
  const size_t project = IndexOf(bLines, "Text \"Prosjekt\"");
  const size_t document = IndexOf(bLines, "Text \"Dokument\"");
  // IndexOf gives the size of the list for a missing line. As one NewPage is known to exist, the
  // two comparisons together prove that both texts were found, in this order and before the page
  // break.
  EXPECT_LT(project, document);
  EXPECT_LT(document, IndexOf(bLines, "NewPage"));
}

// A root record whose "Norm:" line names the standard its document is
// computed by.
class NormLayout : public CKjoringRecord {
 public:
  std::string norm;
  void GetNormDisplayName(std::string& out) override { out = norm; }
};

TEST(ReportFrame, TheCoverNamesTheStandardsOfItsNormLine) {
  const std::string norwegian = "Norsk Standard NS-EN 1992 med norsk nasjonalt tillegg NA:2008";
  const std::string recommended = "Eurocode EN 1992 uten nasjonale tillegg";
  const std::string swedish = "Svensk Standard SS-EN 1992 med svensk nasjonalt tillegg NA:2007";
  const struct Case {
    const char* description;
    // A reference to one of the strings above, which outlive the cases.
    const std::string& norm;
    const char* printed;
  } cases[] = {
      {"Betongtverrsnitt etter NS-EN 1992-1-1", norwegian, "Betongtverrsnitt etter NS-EN 1992-1-1"},
      {"Betongtverrsnitt etter NS-EN 1992-1-1", recommended, "Betongtverrsnitt etter EN 1992-1-1"},
      {"Betongtverrsnitt etter NS-EN 1992-1-1", swedish, "Betongtverrsnitt etter EN 1992-1-1"},
      {"Fundamenter og murer etter NS-EN 1997-1 og NS-EN 1992-1-1", recommended,
       "Fundamenter og murer etter EN 1997-1 og EN 1992-1-1"},
  };
  // The description keeps "NS-EN" only when the norm line names the Norwegian standard. For the
  // recommended values and for the Swedish standard it is printed as plain "EN", and the last case
  // shows that both references in a text are changed.
  for (const Case& c : cases) {
    // Text 27010 is the description printed with the program identification. It has to be in place
    // before the report opens, since the title page is written from it.
    tvx::SetString(27010, c.description);
    ReportDocument d(TVX_PF_TITLE_PROGRAM_ID);
    auto* layout = new NormLayout;
    layout->norm = c.norm;
    // Takes the place of the root record that ReportDocument made. The defaults and flags have to
    // be set once more, as the constructor set them on the other record.
    d.doc.SetRootRecord(layout);
    layout->LoadPageDefaults();
    layout->m_flags = TVX_PF_TITLE_PROGRAM_ID;
    // OpenReport takes the layout from this pointer, so it must follow the new root or the norm
    // line would come from the old one.
    d.layout = layout;
    auto report = OpenReport(d);
    const auto lines = CloseAndList(*report);
    EXPECT_TRUE(Contains(lines, std::string("Text \"") + c.printed + "\"")) << c.printed << " / " << c.norm;
  }
}

TEST(ReportFrame, ClosingTextBeforeTheEndRecord) {
  ReportDocument d(TVX_PF_LAST_PAGE_TEXT);
  d.layout->m_lastPageText = "Slutt";
  auto report = OpenReport(d);
  const auto lines = CloseAndList(*report);
  // The closing text is introduced by an empty heading with level -1, written without a number or
  // title.
  const std::vector<std::string> expected = {"Heading \"\" \"\" -1 -1 0",
                                             "SelectTextFont 9",
                                             "NewLines 1",
                                             "NewLines 1",
                                             "Text \"Slutt\"",
                                             "NewLines 1",
                                             "End"};
  EXPECT_EQ(Slice(lines, "Heading", ""), expected);

  // The flag is set but the text is empty, in which case nothing is added, not even the empty
  // heading.
  ReportDocument empty(TVX_PF_LAST_PAGE_TEXT);
  auto e = OpenReport(empty);
  EXPECT_EQ(Count(CloseAndList(*e), "Heading"), 0);
}

// ---------------------------------------------------------------------------

TEST(ReportGroups, TextsAloneAreLeftAlignedAtTheValueStart) {
  ReportDocument d(kNoFrame);
  BeamForm form("B1", 4.0f, 1);
  auto report = OpenReport(d);
  const int g = report->AddGroup(&form.info, 0, 1, 0, 0, 0, 0, 1);
  report->AddGroupColumn(g, BeamRecord::colName, kLabelName, 0, 0, 0);
  report->WriteGroups();
  const auto lines = CloseAndList(*report);
  // Tabs: label 0, symbol 1, value start 2, decimal value 3, unit 4.
  EXPECT_TRUE(Contains(lines, "DefineTab 3 -19 2 10 -2"));
  // With no numbers in any group, the text goes left-aligned to the value start, tab 2, and not to
  // the decimal tab 3.
  EXPECT_TRUE(Contains(lines, "TextAtTab \"B1\" 2 0"));
  // No title: the rows follow the keep-together at once.
  const std::vector<std::string> expected = {"BeginKeepTogether 1 0",  "SelectTextFont 9",  "NewLines 1",
                                             "TextAtTab \"Navn\" 0 0", "SelectTextFont 10", "TextAtTab \"B1\" 2 0",
                                             "EndKeepTogether",        "NewLines 1",        "EndKeepTogether"};
  EXPECT_EQ(Slice(lines, "BeginKeepTogether", "DeleteTab"), expected);
  // Writing empties the list of pending groups, so another WriteGroups would not print them again.
  EXPECT_TRUE(report->GetPendingGroups().empty());
}

TEST(ReportGroups, TextsBesideNumbersGoRightAlignedToTheDecimalTab) {
  ReportDocument d(kNoFrame);
  BeamForm words("B1", 4.0f, 1);
  BeamForm numbers("B2", 6.25f, 3);
  auto report = OpenReport(d);
  // This title becomes a numbered heading in font 5, while that of group b is plain text in font
  // 6, placed at the group's own left tab 5.
  const int a = report->AddGroup(&words.info, kGroupTitle, 0, 0, 0, 0, 0, 1);
  report->AddGroupColumn(a, BeamRecord::colName, kLabelName, 0, 0, 0);
  const int b = report->AddGroup(&numbers.info, kSecondTitle, 1, 0, 0, 0, 0, 0);
  report->AddGroupColumn(b, BeamRecord::colLength, kLabelLength, kSymbolLength, kUnitMetre, 0);
  report->AddGroupColumn(b, BeamRecord::colSpans, kLabelSpans, kSymbolSpans, 0, 0);
  report->AddGroupColumn(99, BeamRecord::colSpans, kLabelSpans, 0, 0, 0);  // no such group
  report->WriteGroups();
  const auto lines = CloseAndList(*report);

  // Group a: tabs 0-4 (no decimals); the second group starts after the
  // widest unit of the first (none, extra 4) from its unit tab: tab 5.
  EXPECT_TRUE(Contains(lines, "DefineTab 3 -19 2 10 -2"));
  EXPECT_TRUE(Contains(lines, "DefineTab 5 -19 4 0 0"));
  // Group b: two decimals from "%.2f"; its values measured padded.
  EXPECT_TRUE(Contains(lines, "MeasureText 0 10 \"6,25\" 2 5"));
  // The span count is an integer but is measured as "3,00", because the group's widest format has
  // two decimals. Its digits then line up with those of 6,25, although it prints as "3" below.
  EXPECT_TRUE(Contains(lines, "MeasureText 0 10 \"3,00\" 2 5"));
  EXPECT_TRUE(Contains(lines, "DefineDecimalTab 8 -19 7 10 -2 2"));
  // Group a holds only a text, yet it is right-aligned at the decimal tab: one numeric column in
  // another group of the same block is enough to change this for the text.
  EXPECT_TRUE(Contains(lines, "TextAtTab \"B1\" 3 1"));
  EXPECT_TRUE(Contains(lines, "TextAtTab \"6,25\" 8 1"));
  EXPECT_TRUE(Contains(lines, "TextAtTab \"3\" 8 1"));
  // A numbered heading and a plain title side by side, blank 2 before the first.
  const std::vector<std::string> headings = {
      "BeginKeepTogether 1 0", "SelectTextFont 5",         "NewLines 1", "Heading \"1.\" \"Hoveddata\" 0 0 0",
      "SelectTextFont 6",      "TextAtTab \"Laster\" 5 0", "NewLines 1"};
  EXPECT_EQ(Slice(lines, "BeginKeepTogether", "SelectTextFont 9"), headings);
  // Row 0 carries both groups' first columns; row 1 only the second group's.
  const auto rows = Slice(lines, "SelectTextFont 9", "DeleteTab");
  EXPECT_EQ(Count(rows, "EndKeepTogether"), 2);
  // Group b has two rows and group a has one. Rows with the same number share a line, so two row
  // ends follow the blank line and not three.
  EXPECT_EQ(Count(rows, "NewLines 1"), 3);  // blank 5, then one per row
  EXPECT_EQ(Count(rows, "TextAtTab \"Antall felt\""), 1);
}

TEST(ReportGroups, GroupsWithoutDataSourceAreDropped) {
  ReportDocument d(kNoFrame);
  // Has no main source, so there is no record to read. The group is accepted by AddGroup and only
  // dropped when the groups are written.
  CTvxSpreadInfo unattached;
  auto report = OpenReport(d);
  const int g = report->AddGroup(&unattached, kGroupTitle, 0, 0, 0, 0, 0, 1);
  report->AddGroupColumn(g, 0, kLabelName, 0, 0, 0);
  ASSERT_EQ(report->GetPendingGroups().size(), 1u);
  report->WriteGroups();
  EXPECT_TRUE(report->GetPendingGroups().empty());
  const auto lines = CloseAndList(*report);
  EXPECT_EQ(Count(lines, "BeginKeepTogether"), 0);
  // The group is left out before the layout is computed, so it takes no tabs either.
  EXPECT_EQ(Count(lines, "DefineTab"), 0);
}

TEST(ReportGroups, HookSeesEveryValueBeforeItIsWritten) {
  struct Hooked : CHvnPrintFile {
    Hooked() : CHvnPrintFile(kStorageByCaller) {}
    // Notes the call and does not pass it on to the base class. The text is read from the cell at
    // once.
    void WriteGroupValue(int group, int column, CTvxDataCell& cell) override {
      calls.push_back({group, column, cell.GetString()});
    }
    struct Call {
      int group, column;
      std::string text;
    };
    std::vector<Call> calls;
  };
  ReportDocument d(kNoFrame);
  BeamForm form("B7", 4.0f, 1);
  Hooked report;
  report.SetPageLayout(d.layout);
  ASSERT_TRUE(report.Open(nullptr, CTvxPrintFile::kMemoryFile));
  // A group without columns: it brings no calls but takes index 0, so the calls below must report
  // group 1.
  report.AddGroup(&form.info, 0, 1, 0, 0, 0, 0, 1);
  const int g = report.AddGroup(&form.info, 0, 1, 0, 0, 0, 0, 1);
  report.AddGroupColumn(g, BeamRecord::colName, kLabelName, 0, 0, 0);
  report.AddGroupColumn(g, BeamRecord::colSpans, kLabelSpans, 0, 0, 0);
  report.WriteGroups();
  // Stops the test if the count differs, as the elements are indexed next.
  ASSERT_EQ(report.calls.size(), 2u);
  EXPECT_EQ(report.calls[0].group, 1);
  EXPECT_EQ(report.calls[0].column, BeamRecord::colName);
  EXPECT_EQ(report.calls[0].text, "B7");
  EXPECT_EQ(report.calls[1].column, BeamRecord::colSpans);
}

// ---------------------------------------------------------------------------

TEST(ReportTables, OneRecordWithRowNumbersAndExplanations) {
  ReportDocument d(kExplanations);
  BeamTable spans;
  spans.Add("A-B", 5.0f, 1);
  spans.Show();
  auto report = OpenReport(d);
  // The last argument, 3, asks for both a numbered heading and row numbers, as the "1." and the
  // "1" at tab 0 show.
  const int t = report->AddTable(&spans.info, kTableTitle, 0, 0, 0, 0, 3);
  report->AddTableColumn(t, BeamRecord::colName, kExplainSpan, kHeadingSpan, 0, 0, 0, 0, 0);
  report->AddTableColumn(t, BeamRecord::colLength, kExplainLength, kHeadingLength, kHeadingUnit, 0, 0, 0, 0);
  report->WriteTables();
  const auto lines = CloseAndList(*report);

  const std::vector<std::string> expected = {
      "BeginKeepTogether 1 0", "SelectTextFont 5", "NewLines 1", "Heading \"1.\" \"Spenn\" 0 0 0", "NewLines 1",
      "SelectTextFont 7", "NewLines 1", "TextAtTab \"Felt\" 2 0", "TextAtTab \"L\" 4 1", "NewLines 1",
      "TextAtTab \"[m]\" 4 1", "NewLines 1",
      // The only row is also the last: it opens the block that keeps it with the legend.
      "BeginKeepTogether 1 0", "SelectTextFont 10", "NewLines 0", "TextAtTab \"1\" 0 0", "TextAtTab \"A-B\" 2 0",
      "TextAtTab \"5,00\" 5 1", "EndKeepTogether", "NewLines 1", "SelectTextFont 11", "NewLines 1",
      "TextAtTab \"Felt\" 0 0", "TextAtTab \": Feltnavn\" 7 0", "NewLines 1", "SelectTextFont 11",
      "TextAtTab \"L\" 0 0", "TextAtTab \": Spennvidde\" 7 0", "NewLines 1", "EndKeepTogether"};
  EXPECT_EQ(Slice(lines, "BeginKeepTogether", "DeleteTab"), expected);
  // Row numbers without a heading: the first column starts after the widest
  // row number, the record count.
  EXPECT_TRUE(Contains(lines, "MeasureText 1 10 \"1\" 1 5"));
  EXPECT_TRUE(Contains(lines, "DefineTab 1 -20 0 0 0"));
  // Two columns with a numeric one need seven tabs with explanations, as counted in the next test;
  // the row number adds one in front.
  EXPECT_EQ(Count(lines, "DeleteTab"), 8);
}

TEST(ReportTables, EveryColumnHasAnExplanationLineEvenWithoutItsText) {
  ReportDocument d(kExplanations);
  BeamTable spans;
  spans.Add("A-B", 5.0f, 1);
  spans.Show();
  auto report = OpenReport(d);
  const int t = report->AddTable(&spans.info, 0, 1, 0, 0, 0, 0);
  report->AddTableColumn(t, BeamRecord::colName, 0, kHeadingSpan, 0, 0, 0, 0, 0);
  report->AddTableColumn(t, BeamRecord::colLength, kExplainLength, kHeadingLength, 0, 0, 0, 0, 0);
  report->WriteTables();
  const auto lines = CloseAndList(*report);
  // Tabs: left 0; name heading 1; length start 2, heading 3, decimal value 4;
  // right 5; explanation 6. The line of a column without explanation text
  // keeps its symbol and ": ".
  // The block that keeps the last row with the legend ends after it.
  const std::vector<std::string> expected = {
      "SelectTextFont 11", "NewLines 1",        "TextAtTab \"Felt\" 0 0", "TextAtTab \": \" 6 0",
      "NewLines 1",        "SelectTextFont 11", "TextAtTab \"L\" 0 0",    "TextAtTab \": Spennvidde\" 6 0",
      "NewLines 1",        "EndKeepTogether"};
  // The tabs are deleted once the explanations are finished, so the lines just before this one are
  // the last of the table.
  const size_t last = IndexOf(lines, "DeleteTab 0");
  // Keeps last - expected.size() from going below zero, which would wrap around in unsigned
  // arithmetic.
  ASSERT_GE(last, expected.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(last - expected.size()),
                                     lines.begin() + static_cast<std::ptrdiff_t>(last)),
            expected);
}

TEST(ReportTables, RowNumberWidthCoversTheLastRowNumber) {
  ReportDocument d(kNoFrame);
  BeamTable spans;
  // Ten rows, the smallest count whose last row number has two digits. Numbers start at 1, so the
  // last row prints "10".
  for (int i = 0; i < 10; ++i) spans.Add("S" + std::to_string(i), 1.0f, 1);
  spans.Show();
  auto report = OpenReport(d);
  const int t = report->AddTable(&spans.info, 0, 1, 0, 0, 0, CHvnPrintFile::kRowNumbers);
  report->AddTableColumn(t, BeamRecord::colName, 0, kHeadingSpan, 0, 0, 0, 0, 0);
  report->WriteTables();
  const auto lines = CloseAndList(*report);
  // The width is taken from the record count, which is the widest number that can be printed.
  EXPECT_TRUE(Contains(lines, "MeasureText 1 10 \"10\" 1 5"));
  EXPECT_TRUE(Contains(lines, "TextAtTab \"10\" 0 0"));
}

TEST(ReportTables, MarkedValuesOnTheMarkedBackgroundThenTheWindowColour) {
  ReportDocument d(kNoFrame);
  BeamTable spans;
  // The ratios 0.5, 1.25 and 0.75 put the one marked value between two ordinary ones, so a
  // background left on would reach the third row.
  spans.Add("A", 1.0f, 1, 0, 0.5f);
  spans.Add("B", 1.0f, 1, 0, 1.25f);
  spans.Add("C", 1.0f, 1, 0, 0.75f);
  spans.Show();
  auto report = OpenReport(d);
  const int t = report->AddTable(&spans.info, 0, 1, 0, 0, 0, 0);
  report->AddTableColumn(t, BeamRecord::colRatio, 0, kHeadingSpan, 0, 0, 0, 0, 0);
  report->WriteTables();
  const auto lines = CloseAndList(*report);
  const size_t value = IndexOf(lines, "TextAtTab \"1,250\" 2 1");
  ASSERT_LT(value, lines.size());
  EXPECT_EQ(lines[value - 1], kMarked);
  EXPECT_EQ(lines[value + 1], kWindow);
  // One change to the marked colour and one back. The ordinary values write no colour of their
  // own, which is why the return to the window colour is needed.
  EXPECT_EQ(Count(lines, "SetBkColor"), 2);
  EXPECT_TRUE(Contains(lines, "TextAtTab \"0,750\" 2 1"));
}

TEST(ReportTables, EnumerationTextsAndExcludedRows) {
  struct OddRowsOnly : CHvnPrintFile {
    OddRowsOnly() : CHvnPrintFile(kStorageByCaller) {}
    bool IncludeTableRow(int row, CTvxSpreadInfo* info) override {
      // Rows count from 0, so of the two beams only B in row 1 is kept. The base class is asked as
      // well, so that its own conditions still hold.
      return row % 2 == 1 && CHvnPrintFile::IncludeTableRow(row, info);
    }
  };
  ReportDocument d(kNoFrame);
  BeamTable spans;
  spans.Add("A", 1.0f, 1, 0);
  spans.Add("B", 1.0f, 1, 1);
  spans.Show();
  OddRowsOnly report;
  report.SetPageLayout(d.layout);
  ASSERT_TRUE(report.Open(nullptr, CTvxPrintFile::kMemoryFile));
  const int t = report.AddTable(&spans.info, 0, 1, 0, 0, 0, 0);
  // kKindBase turns the stored number into a text: kind 1 is looked up as 61101, "Innspent".
  report.AddTableColumn(t, BeamRecord::colKind, 0, kHeadingSpan, 0, 0, 0, kKindBase, 0);
  report.WriteTables();
  const auto lines = CloseAndList(report);
  // The widths come from the enumeration texts; they are words, left-aligned.
  EXPECT_TRUE(Contains(lines, "MeasureText 2 10 \"Innspent\" 1 5"));
  EXPECT_TRUE(Contains(lines, "MeasureText 2 10 \"Fritt opplagt\" 1 5"));
  EXPECT_TRUE(Contains(lines, "DefineTab 1 0 0 10 1"));
  EXPECT_TRUE(Contains(lines, "TextAtTab \"Innspent\" 1 0"));
  // Row 0 is left out: its text never appears as a value.
  EXPECT_EQ(Count(lines, "TextAtTab \"Fritt opplagt\""), 0);
}

TEST(ReportTables, EmptyListsAreDroppedWithoutOutput) {
  ReportDocument d(kNoFrame);
  BeamTable empty;
  // Unlike a spread info without a source, this one has a list, but the list holds no records.
  empty.Show();
  auto report = OpenReport(d);
  const int t = report->AddTable(&empty.info, kTableTitle, 0, 0, 0, 0, 3);
  report->AddTableColumn(t, BeamRecord::colName, 0, kHeadingSpan, 0, 0, 0, 0, 0);
  report->WriteTables();
  EXPECT_TRUE(report->GetPendingTables().empty());
  const auto lines = CloseAndList(*report);
  EXPECT_EQ(Count(lines, "DefineTab"), 0);
  // The title and its chapter number are left out along with the table, so numbering goes on as if
  // the table had not been added.
  EXPECT_EQ(Count(lines, "Heading"), 0);
}

TEST(ReportTables, SecondTableStartsAfterTheFirstOnesWidestPart) {
  ReportDocument d(kExplanations);
  BeamTable first, second;
  first.Add("A", 1.0f, 1);
  first.Show();
  second.Add("X", 2.0f, 2);
  second.Add("Y", 3.0f, 3);
  second.Show();
  auto report = OpenReport(d);
  const int a = report->AddTable(&first.info, kTableTitle, 0, 0, 0, 0, CHvnPrintFile::kNumberedHeading);
  report->AddTableColumn(a, BeamRecord::colName, kExplainSpan, kHeadingSpan, 0, 0, 0, 0, 0);
  const int b = report->AddTable(&second.info, 0, 1, 0, 0, 0, 0);
  report->AddTableColumn(b, BeamRecord::colSpans, 0, kHeadingLength, 0, 0, 0, 0, 0);
  report->WriteTables();
  const auto lines = CloseAndList(*report);
  // First table: left 0, value 1, right 2, explanation 3.
  const std::vector<std::string> second_left = {"ResetMeasure 0", "MeasureText 0 5 \"Spenn\" 4 5",
                                                "MeasureTabSpan 0 10 0 2 4 5", "MeasureText 0 11 \": Feltnavn\" 3 9",
                                                "DefineTab 4 -19 0 0 0"};
  // The line that measures the columns serves as the anchor: two lines before it and two after it
  // make up the five expected ones.
  const size_t span = IndexOf(lines, "MeasureTabSpan 0 10 0 2 4 5");
  ASSERT_LT(span + 2, lines.size());
  ASSERT_GE(span, 2u);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(span) - 2,
                                     lines.begin() + static_cast<std::ptrdiff_t>(span) + 3),
            second_left)
      << "the second table's left tab";
  // Rows interleave: row 0 of both tables on one line, row 1 of the second alone.
  const auto body = Slice(lines, "SelectTextFont 10", "EndKeepTogether");
  // Font 10 is first selected for row 0. The 2 at tab 5 is the span count of "X", printed on the
  // same line as "A" of the first table.
  EXPECT_EQ(body, (std::vector<std::string>{"SelectTextFont 10", "NewLines 0", "TextAtTab \"A\" 1 0",
                                            "TextAtTab \"2\" 5 1"}));
}

// ---------------------------------------------------------------------------

TEST(ReportFigures, DeferredFigureStartsWithTheFirstDrawing) {
  ReportDocument d(TVX_PF_FIGURE_FRAME);
  auto report = OpenReport(d);
  // Flag 0x10 holds the figure back until something is drawn and is not recorded itself. Of 0x10 |
  // 0x4 the 4 remains, and the layout's figure frame adds 1, which gives the 5 in the listing.
  report->BeginFigure(800, 400, 10, 10, 2.0f, 3.0f, 100.0f, 50.0f, 0x10 | 0x4);
  CTvxPoint origin;
  // The origin can already be asked for while the figure is held back and no record has been
  // written.
  EXPECT_EQ(report->GetWorldOrigin(origin), 1);
  EXPECT_EQ(origin, CTvxPoint(2.0f, 3.0f));
  report->MoveTo(0, 0);
  report->LineTo(1, 1);
  report->EndFigure();
  // Without 0x10 the record is written at once, although nothing is drawn. The flags 0 become 1
  // through the figure frame.
  report->BeginFigure(100, 100, 0, 0, 0, 0, 1, 1, 0);
  const auto lines = CloseAndList(*report);
  const std::vector<std::string> expected = {
      "BeginFigure 800 400 10 10 2 3 100 50 5", "MoveTo 0 0", "LineTo 1 1", "EndFigure",
      "BeginFigure 100 100 0 0 0 0 1 1 1",      "End"};
  EXPECT_EQ(Slice(lines, "BeginFigure", ""), expected);
}

TEST(ReportFigures, KeptFigureIsEmittedAfterAGroupValue) {
  ReportDocument d(kNoFrame);
  BeamForm form("B1", 4.0f, 1);
  auto report = OpenReport(d);
  const int g = report->AddGroup(&form.info, 0, 1, 0, 0, 0, 0, 1);
  report->AddGroupColumn(g, BeamRecord::colName, kLabelName, 0, 0, 0);
  // Held back as in the test above, but here it is the first group value that brings it out. The
  // label "Navn" comes earlier and does not.
  report->BeginFigure(300, 200, 0, 0, 0, 0, 10, 10, 0x10);
  report->WriteGroups();
  const auto lines = CloseAndList(*report);
  const size_t value = IndexOf(lines, "TextAtTab \"B1\" 2 0");
  ASSERT_LT(value + 1, lines.size());
  EXPECT_EQ(lines[value + 1], "BeginFigure 300 200 0 0 0 0 10 10 0");
  // The figure is written once and not again after later output.
  EXPECT_EQ(Count(lines, "BeginFigure"), 1);
}

// ---------------------------------------------------------------------------

TEST(ReportWriterClass, CreatableByRunTimeClassAsAPrintFile) {
  // Creates the writer by its run-time class, as code does that knows only the base class. The
  // caller owns the object and deletes it through CObject.
  CObject* object = RUNTIME_CLASS(CHvnPrintFile)->CreateObject();
  ASSERT_NE(object, nullptr);
  EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CTvxPrintFile)));
  EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CTvxDrawing)));
  delete object;
}

TEST(ReportWriterClass, ValueColoursComeFromTheApplication) {
  // The first function gives the marked background and the second the window colour. They hold for
  // the whole process, not for one report.
  TvxSetReportColourQueries([] { return RGB(1, 2, 3); }, [] { return RGB(4, 5, 6); });
  ReportDocument d(kNoFrame);
  BeamTable spans;
  spans.Add("A", 1.0f, 1, 0, 2.0f);
  spans.Show();
  auto report = OpenReport(d);
  const int t = report->AddTable(&spans.info, 0, 1, 0, 0, 0, 0);
  report->AddTableColumn(t, BeamRecord::colRatio, 0, kHeadingSpan, 0, 0, 0, 0, 0);
  report->WriteTables();
  const auto lines = CloseAndList(*report);
  // Put back before the checks, so that later tests see the built-in colours. The lines have been
  // collected by then, and null makes the two getters below return the defaults.
  TvxSetReportColourQueries(nullptr, nullptr);
  // Red is the low byte: 1 + 2 * 256 + 3 * 65536 = 197121. In the same way 4 + 5 * 256 + 6 * 65536
  // = 394500.
  EXPECT_TRUE(Contains(lines, "SetBkColor 197121 0"));  // RGB(1, 2, 3)
  EXPECT_TRUE(Contains(lines, "SetBkColor 394500 0"));  // RGB(4, 5, 6)
  EXPECT_EQ(TvxGetMarkedBackColour(), RGB(255, 127, 255));
  EXPECT_EQ(TvxGetWindowColour(), RGB(255, 255, 255));
}

TEST(ReportFrame, ProgramIdentificationOnTheTitlePage) {
  tvx::SetString(27008, "KALVX");
  tvx::SetString(27009, "Bjelke 5.0");
  tvx::SetString(27010, "Kontinuerlige bjelker");
  tvx::SetString(27381, "Laget med");
  // Two lines in one text. Only the second one, "NS-EN 1992", is printed, as the value of the
  // "Norm:" line.
  tvx::SetString(27013, "Modul\nNS-EN 1992");
  ReportDocument d(TVX_PF_TITLE_PROGRAM_ID);
  auto report = OpenReport(d);
  const auto lines = CloseAndList(*report);
  // The three labels are measured into one slot first, so that tab 1 lies beyond the widest of
  // them and the values line up below each other.
  const std::vector<std::string> expected = {"ResetMeasure 0",
                                             "MeasureText 0 9 \"Programsystem:\" 1 5",
                                             "MeasureText 0 9 \"Programmodul:\" 1 5",
                                             "MeasureText 0 9 \"Norm:\" 1 5",
                                             "DefineTab 1 -19 -5 0 0",
                                             "SelectTextFont 9",
                                             "NewLines 1",
                                             "Text \"Laget med\"",
                                             "NewLines 1",
                                             "SelectTextFont 9",
                                             "Text \"Programsystem:\"",
                                             "SelectTextFont 10",
                                             "TextAtTab \"KALVX\" 1 0",
                                             "NewLines 1",
                                             "SelectTextFont 9",
                                             "Text \"Programmodul:\"",
                                             "SelectTextFont 10",
                                             "TextAtTab \"Bjelke 5.0\" 1 0",
                                             "NewLines 1",
                                             "SelectTextFont 9",
                                             "Text \"Norm:\"",
                                             "SelectTextFont 10",
                                             "TextAtTab \"NS-EN 1992\" 1 0",
                                             "NewLines 1",
                                             "SelectTextFont 9",
                                             "Text \"Kontinuerlige bjelker\"",
                                             "NewLines 1",
                                             "DeleteTab 1",
                                             "NewPage"};
  // Tab 0 is that of the date, time and signature block, none of which is chosen.
  EXPECT_EQ(Slice(lines, "DefineTab 0", "ResetMeasure")[0], "DefineTab 0 -19 -5 0 0");
  // Element 0 of the slice is the DeleteTab line itself, so the identification block starts at
  // element 1.
  EXPECT_EQ(Slice(lines, "DeleteTab 0", "")[1], "ResetMeasure 0");
  // This slice begins at the first MeasureText and so misses the ResetMeasure line before it,
  // hence one less.
  EXPECT_EQ(Slice(lines, "MeasureText 0 9 \"Programsystem:\"", "End").size(), expected.size() - 1);
  const auto block = Slice(lines, "DeleteTab 0", "End");
  // Skips the DeleteTab line that opened the slice and compares the rest, up to but not including
  // the end record.
  EXPECT_EQ(std::vector<std::string>(block.begin() + 1, block.end()), expected);
}

TEST(ReportGroups, MarkedValueOnTheMarkedBackground) {
  ReportDocument d(kNoFrame);
  BeamForm form("B1", 4.0f, 1);
  // Set after the form was built; the spread info refers to the beam itself, so the writer reads
  // 1.5 and marks it.
  form.beam.m_ratio = 1.5f;
  auto report = OpenReport(d);
  const int g = report->AddGroup(&form.info, 0, 1, 0, 0, 0, 0, 1);
  report->AddGroupColumn(g, BeamRecord::colRatio, kLabelName, 0, 0, 0);
  report->AddGroupColumn(g, BeamRecord::colLength, kLabelLength, 0, 0, 0);
  report->WriteGroups();
  const auto lines = CloseAndList(*report);
  // Three decimals from "%.3f" decide the decimal tab (tab 3).
  const size_t value = IndexOf(lines, "TextAtTab \"1,500\" 3 1");
  ASSERT_LT(value + 1, lines.size());
  EXPECT_EQ(lines[value - 1], kMarked);
  EXPECT_EQ(lines[value + 1], kWindow);
  EXPECT_EQ(Count(lines, "SetBkColor"), 2);
  // The length has a two-decimal format but shares the group with a three-decimal ratio, so it is
  // measured with three to keep the decimal signs in line.
  EXPECT_TRUE(Contains(lines, "MeasureText 0 10 \"4,000\" 2 5"));
}
