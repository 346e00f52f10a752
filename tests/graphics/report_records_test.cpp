// The test records and document of the report writer's tests, and the
// writer's helpers for decimals and alignment.
#include <gtest/gtest.h>

#include "framework/records/ini_file.h"
#include "platform/core/resources.h"
#include "tests/graphics/report_support.h"

namespace reptest {

TVX_IMPLEMENT_SERIAL(BeamRecord, CTvxRecord, VERSIONABLE_SCHEMA | 510)

void BeamRecord::DescribeColumns(CTvxDataExchange& dx) {
  // The base class describes its own columns before the ones of this record are added.
  CTvxRecord::DescribeColumns(dx);
  AddStringCol(dx, &m_name, colName, 0, 0, nullptr);
  // The formats decide what the writer tests expect: "%.2f" gives two decimals, so 6.25 prints as
  // "6,25" and numbers beside it are measured with two decimals as well. A null format counts as
  // none.
  AddFloatCol(dx, &m_length, colLength, 0, 0, "%.2f", 0, 0, 0, 0, 0);
  AddIntCol(dx, &m_spans, colSpans, 0, 0, nullptr, 0, 0, 0, 0, 0);
  AddIntCol(dx, &m_kind, colKind, 0, 0, nullptr, 0, 0, 0, 0, 0);
  // The only column with the ratio flag. The tests see 1.25, 1.5 and 2.0 written on the marked
  // background, while 0.5 and 0.75 are not.
  AddFloatCol(dx, &m_ratio, colRatio, TVX_CF_RATIO, 0, "%.3f", 0, 0, 0, 0, 0);
  AddFloatCol(dx, &m_load, colLoad, 0, 0, "%.2e", 0, 0, 0, 0, 0);
}

// Runs for each ReportDocument and simply sets the same texts again. The last two entries are
// found by adding a beam's kind to kKindBase, so kind 1 prints as "Innspent".
void RegisterTexts() {
  const std::pair<UINT, const char*> texts[] = {{kChapter, "Bjelke"},
                                                {kGroupTitle, "Hoveddata"},
                                                {kTableTitle, "Spenn"},
                                                {kLabelName, "Navn"},
                                                {kLabelLength, "Lengde"},
                                                {kSymbolLength, "L"},
                                                {kUnitMetre, "m"},
                                                {kLabelSpans, "Antall felt"},
                                                {kSymbolSpans, "n"},
                                                {kHeadingSpan, "Felt"},
                                                {kHeadingLength, "L"},
                                                {kHeadingUnit, "[m]"},
                                                {kHeadingNumber, "Nr"},
                                                {kExplainSpan, "Feltnavn"},
                                                {kExplainLength, "Spennvidde"},
                                                {kSecondTitle, "Laster"},
                                                {kKindBase + 0, "Fritt opplagt"},
                                                {kKindBase + 1, "Innspent"}};
  for (const auto& [id, text] : texts) tvx::SetString(id, text);
}

ReportDocument::ReportDocument(LONG flags) {
  RegisterTexts();
  layout = new CKjoringRecord;
  doc.SetRootRecord(layout);
  // Loads the defaults before the fields below are set, so that the test's own flags, margins and
  // texts are the ones that stand.
  layout->LoadPageDefaults();
  layout->m_flags = flags;
  // Millimetres with a fraction on purpose: the writer cuts margins to whole millimetres before it
  // records tenths, so 10.7 becomes 100.
  layout->m_topMargin = 10.7f;
  layout->m_bottomMargin = 15.0f;
  layout->m_leftMargin = 20.0f;
  layout->m_rightMargin = 10.0f;
  layout->m_penWidth1 = 0.25f;
  layout->m_firstPage = 1;
  layout->m_pagenoPrefix = "Side:  ";
  layout->m_signature = "ABC";
}

BeamRecord* BeamTable::Add(const std::string& name, float length, int spans, int kind, float ratio) {
  auto* beam = new BeamRecord;
  // The list holds this very object, so the fields filled in after the append are what the report
  // reads. The load is not set and stays 0.
  list.Append(beam, 0, nullptr);
  beam->m_name = name;
  beam->m_length = length;
  beam->m_spans = spans;
  beam->m_kind = kind;
  beam->m_ratio = ratio;
  return beam;
}

void BeamTable::Show() {
  info.SetMainSource(&list);
  // View column and record column get the same number, which lets the tests pass
  // BeamRecord::Column values straight to AddGroupColumn and AddTableColumn.
  for (int c = 0; c <= BeamRecord::colLoad; ++c) info.SetColumn(c, c);
}

BeamForm::BeamForm(const std::string& name, float length, int spans) {
  beam.m_name = name;
  beam.m_length = length;
  beam.m_spans = spans;
  // The spread info refers to the member itself, so a test may still change the beam after
  // construction and see the new value printed. The form must stay in place until the report has
  // written it.
  info.SetMainSource(&beam);
  for (int c = 0; c <= BeamRecord::colLoad; ++c) info.SetColumn(c, c);
}

std::unique_ptr<CHvnPrintFile> OpenReport(ReportDocument& d) {
  auto report = std::make_unique<CHvnPrintFile>(CTvxPrintFile::kStorageByCaller);
  // The layout has to be set before Open, which fails without one.
  report->SetPageLayout(d.layout);
  EXPECT_TRUE(report->Open(nullptr, CTvxPrintFile::kMemoryFile));
  return report;
}

std::vector<std::string> CloseAndList(CHvnPrintFile& report) {
  // Closing comes first because it writes the closing text and the end record, without which the
  // listing would report an error. The file can still be read through GetFile afterwards.
  report.Close();
  std::vector<std::string> lines;
  CTvxPrintListingOptions options;
  // The time differs from run to run and would spoil comparisons with fixed lines.
  options.showTime = false;
  EXPECT_TRUE(TvxListPrintFile(*report.GetFile(), lines, options));
  return lines;
}

std::vector<std::string> LinesAfter(const std::vector<std::string>& lines, const std::string& after) {
  // Starts at 1 to leave out the header line when nothing matches. For an empty list that is past
  // the end, which the min below brings back to 0.
  size_t start = 1;
  // The loop runs to the end without a break, so the last matching line counts, not the first.
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind(after, 0) == 0) start = i + 1;
  return std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(std::min(start, lines.size())),
                                  lines.end());
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Compares only the start of a line: "NewLines 1" would count "NewLines 10" too. Contains, by
// contrast, needs the whole line.
int Count(const std::vector<std::string>& lines, const std::string& prefix) {
  int n = 0;
  for (const std::string& l : lines)
    if (l.rfind(prefix, 0) == 0) ++n;
  return n;
}

}  // namespace reptest

using namespace reptest;

// ---------------------------------------------------------------------------

TEST(ReportDecimals, PadDecimalsAddsSignAndZeros) {
  // The regional decimal sign of the test settings is ",".
  struct Case {
    const char* text;
    int n;
    const char* expected;
  } cases[] = {
      {"12", 2, "12,00"}, {"12,5", 2, "12,50"}, {"12,50", 2, "12,50"},   {"12,345", 2, "12,345"},
      {"7", 0, "7"},      {"", 1, ",0"},        {"1,2,3", 3, "1,2,300"},
  };
  // The text is changed in place and only ever lengthened: "12,345" keeps its three decimals when
  // two are asked for. Decimals are counted from the last sign, so "1,2,3" has one and gets two
  // zeros. With n = 0 no sign is added.
  for (const Case& c : cases) {
    std::string text = c.text;
    CHvnPrintFile::PadDecimals(text, c.n);
    EXPECT_EQ(text, c.expected) << c.text << " to " << c.n;
  }
}

// A value that rounds to zero prints without its sign; anything else as it is.
TEST(ReportDecimals, NegativeZeroLosesItsSign) {
  // Both decimal signs are accepted and trailing blanks are kept. A text needs at least one digit
  // to count as zero, so "-" and "-," stay, and so does a number with an exponent.
  const std::pair<const char*, const char*> cases[] = {
      {"-0", "0"},        {"-0,0", "0,0"}, {"-0.000", "0.000"},  {"-0,0 ", "0,0 "},
      {"-0,05", "-0,05"}, {"-10", "-10"},  {"-1 000", "-1 000"}, {"-0,00e+00", "-0,00e+00"},
      {"-", "-"},         {"0,0", "0,0"},  {"-,", "-,"},         {"Fri", "Fri"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(CHvnPrintFile::WithoutNegativeZero(text), expected) << text;
}

TEST(ReportDecimals, CellDecimalsFromTheColumnFormatOfRowZero) {
  BeamForm form("B1", 6.0f, 2);
  struct Case {
    int column;
    int decimals;
  } cases[] = {
      {BeamRecord::colName, 0},    // string: no format
      {BeamRecord::colLength, 2},  // "%.2f"
      {BeamRecord::colSpans, 0},   // no '.'
      {BeamRecord::colRatio, 3},   // "%.3f"
      {BeamRecord::colLoad, 6},    // "%.2e": 2 + 4 for "e+09"
  };
  for (const Case& c : cases) EXPECT_EQ(CHvnPrintFile::GetCellDecimals(&form.info, c.column), c.decimals) << c.column;

  // A spread info without a source, or no info at all, has no row 0 to take a format from and
  // gives 0.
  CTvxSpreadInfo empty;
  EXPECT_EQ(CHvnPrintFile::GetCellDecimals(&empty, BeamRecord::colLength), 0);
  EXPECT_EQ(CHvnPrintFile::GetCellDecimals(nullptr, 0), 0);
}

TEST(ReportAlignment, FlagsFirstThenTheColumnType) {
  struct Case {
    int flags;
    int type;
    UINT base;
    int expected;
  } cases[] = {
      {1, TVX_COL_FLOAT, 0, 0}, {2, TVX_COL_STRING, 0, 1}, {4, TVX_COL_INT, 0, 2},  {3, TVX_COL_INT, 0, 0},
      {0, TVX_COL_BYTE, 5, 0},  {0, TVX_COL_INT, 5, 0},    {0, TVX_COL_BOOL, 0, 0}, {0, TVX_COL_STRING, 0, 0},
      {0, TVX_COL_TIME, 0, 0},  {0, TVX_COL_BYTE, 0, 1},   {0, TVX_COL_INT, 0, 1},  {0, TVX_COL_LONG, 0, 1},
      {0, TVX_COL_FLOAT, 0, 1}, {0, TVX_COL_DOUBLE, 0, 1}, {0, TVX_COL_PTR, 0, 1},
  };
  // Of several flags the lowest bit wins: 3 gives 0, as 1 does. Without flags, numbers give 1
  // (right) and strings, booleans and times 0 (left). A base other than 0 means the number stands
  // for a text, so a byte or int gives 0 as well.
  for (const Case& c : cases)
    EXPECT_EQ(CHvnPrintFile::GetColumnAlignment(c.flags, c.type, c.base), c.expected)
        << "flags " << c.flags << " type " << c.type << " base " << c.base;
}
