// A short report (title page, a chapter, a key/value group and a table of a
// record list) listed record by record and compared with a listing that was
// checked line by line against the record layout.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "framework/records/ini_file.h"
#include "tests/graphics/report_support.h"
#include "tests/support/test_env.h"

using namespace reptest;

namespace {

std::vector<std::string> ExpectedLines(const std::string& name) {
  std::istringstream in(tvxtest::ReadTestData(name));
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    lines.push_back(line);
  }
  return lines;
}

// Title page with company, address, project heading and signature; header
// with company name, page number and a rule after; footer with its text and
// a rule before; table of contents, repeated table heads, explanations.
constexpr LONG kShortReportFlags =
    0x8 | 0x4 | 0x2 | 0x40 | 0x80 | 0x100 | 0x1000 | 0x10000 | 0x40000 | 0x1000000 | 0x2000000 | 0x4000000;

std::vector<std::string> WriteShortReport() {
  CKalvxIniFile company;
  company.SetUserName("Bygg & Betong AS");
  company.SetAddress1("Storgata 1");
  company.SetPostalPlace("0155 Oslo");
  company.SetPhone("22 00 00 00");
  company.SetFax("");

  ReportDocument d(kShortReportFlags);
  d.layout->m_titleProjectText = "Elvebrua";
  d.layout->m_footerText = "Beregning av bjelke";

  BeamForm form("B1", 12.5f, 2);
  BeamTable spans;
  spans.Add("A-B", 5.0f, 1);
  spans.Add("B-C", 7.5f, 1);
  spans.Show();

  auto report = OpenReport(d);
  report->WriteChapterId(kChapter, 0);

  const int group = report->AddGroup(&form.info, kGroupTitle, 1, 0, 0, 0, 0, 1);
  report->AddGroupColumn(group, BeamRecord::colName, kLabelName, 0, 0, 0);
  report->AddGroupColumn(group, BeamRecord::colLength, kLabelLength, kSymbolLength, kUnitMetre, 0);
  report->AddGroupColumn(group, BeamRecord::colSpans, kLabelSpans, kSymbolSpans, 0, 0);
  report->WriteGroups();

  const int table = report->AddTable(&spans.info, kTableTitle, 1, kHeadingNumber, 0, 0, 3);
  report->AddTableColumn(table, BeamRecord::colName, kExplainSpan, kHeadingSpan, 0, 0, 0, 0, 0);
  report->AddTableColumn(table, BeamRecord::colLength, kExplainLength, kHeadingLength, kHeadingUnit, 0, 0, 0, 0);
  report->WriteTables();
  return CloseAndList(*report);
}

}  // namespace

TEST(ReportListing, ShortReportMatchesTheReviewedListing) {
  const std::vector<std::string> actual = WriteShortReport();
  const std::vector<std::string> expected = ExpectedLines("graphics/short_report.lst");
  if (const char* out = std::getenv("TVX_WRITE_LISTING")) {
    std::ofstream f(out);
    for (const std::string& l : actual) f << l << "\n";
  }
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) EXPECT_EQ(actual[i], expected[i]) << "line " << i + 1;
}
