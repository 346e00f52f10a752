// A report of a continuous-beam document written to a print file on disk:
// title page and page frame from the beam run record's page layout, a
// chapter, a key/value group of the run record's columns and a table of the
// span list. Its listing is compared with a listing reviewed line by line, and
// the tvxdump command must list the same file the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "framework/graphics/print_listing.h"
#include "framework/graphics/report_writer.h"
#include "framework/records/ini_file.h"
#include "framework/records/spread_info.h"
#include "engine/statics/beam_solver.h"
#include "engine/statics/combinations.h"
#include "engine/statics/section_results.h"
#include "platform/core/resources.h"
#include "tests/statics/beam_fixture.h"
#include "tests/graphics/beam_report_fixture.h"
#include "tests/support/test_env.h"

namespace beamreport {

std::vector<std::string> ListFile(const std::string& path, bool showTime) {
  CTvxPrintListingOptions options;
  options.showTime = showTime;
  std::vector<std::string> lines;
  EXPECT_TRUE(TvxListPrintFile(path, lines, options));
  return lines;
}

// The reviewed listing without its notes.
std::vector<std::string> ReviewedListing() {
  std::istringstream in(tvxtest::ReadTestData("graphics/beam_report.lst"));
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    lines.push_back(line);
  }
  return lines;
}

void ExpectSameLines(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) EXPECT_EQ(actual[i], expected[i]) << "line " << i + 1;
}

using tvxtest::CommandResult;
using tvxtest::Quoted;
using tvxtest::RunCommand;

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

}  // namespace beamreport

using namespace beamreport;

TEST(BeamReport, PrintFileMatchesTheReviewedListing) {
  const std::string path = (tvxtest::MakeTempDir("beamreport") / "bjelke.prt").string();
  {
    BeamDocument d;
    ASSERT_EQ(d.SpanCount(), 2);
    WriteBeamReport(d, path);
  }
  ASSERT_TRUE(std::filesystem::exists(path));
  const std::vector<std::string> actual = ListFile(path, false);
  if (const char* out = std::getenv("TVX_WRITE_LISTING")) {
    std::ofstream f(out);
    for (const std::string& l : actual) f << l << "\n";
  }
  ExpectSameLines(actual, ReviewedListing());
}

// Whether some line of a listing holds the text.
bool ListingHas(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// The Swedish choice, which only stored files carry, computes with the
// recommended values: the printout names those, not the Swedish standard.
TEST(BeamReport, TheSwedishChoicePrintsTheRecommendedValuesItApplies) {
  const std::string path = (tvxtest::MakeTempDir("beamreport-annex") / "bjelke.prt").string();
  {
    BeamDocument d;
    d.run->m_flags |= TVX_PF_TITLE_PROGRAM_ID;
    d.run->SetNationalAnnex(TEK_ANNEX_SWEDISH, 0);
    WriteBeamReport(d, path);
    EXPECT_EQ(d.run->GetNationalAnnex(), TEK_ANNEX_SWEDISH);
  }
  const std::vector<std::string> lines = ListFile(path, false);
  EXPECT_TRUE(ListingHas(lines, "\"Eurocode EN 1990 uten nasjonale tillegg\""));
  EXPECT_FALSE(ListingHas(lines, "Svensk"));
}

// A table of span summaries after a run with serviceability combinations
// only: the ultimate summary was never computed and prints "****" in every
// moment, the serviceability summary prints its numbers. Two spans of 6 m
// under 10 kN/m with factor 1: 45 kNm hogging over the middle support and
// 22.5 x 2.4 - 10 x 2.4^2 / 2 = 25.2 kNm sagging at 2.4 m from the end.
TEST(BeamReport, AResultTablePrintsValuesNotComputedAsStars) {
  const std::string path = (tvxtest::MakeTempDir("beamreport-results") / "resultater.prt").string();
  {
    BeamDocument d;
    auto* combination =
        static_cast<CKombTvxRec*>(CTvxRecordList::GetAt(d.run->GetCombinations()->Append(nullptr, 0, nullptr)));
    combination->SetInt(TEK_COMB_CHARACTERISTIC, TVX_SET_VALIDATE_AFTER, nullptr, CKombTvxRec::colType);
    CTvxRecord* row = CTvxRecordList::GetAt(combination->GetRows()->Append(nullptr, 0, nullptr));
    row->StorePtr(d.run->GetLoadCases()->GetRecord(0), CEnkKombTvxRec::colLoadCase);
    for (int column : {CEnkKombTvxRec::colGammaMax, CEnkKombTvxRec::colGammaMin, CEnkKombTvxRec::colPsi})
      row->StoreFloat(1.0f, column);
    row->StoreInt(CEnkKombTvxRec::kindPermanent, CEnkKombTvxRec::colKind);
    ASSERT_TRUE(d.run->Validate(BEAM_VALIDATE_SILENT, -1));
    ASSERT_TRUE(d.run->CalcStatics());
    d.doc.SetCalcState(BEAM_RESULT_STATICS);

    CTvxSpreadInfo summaries;
    summaries.SetMainSource(d.Span(0)->GetList(TEK_LIST_SPAN_FORCES));
    summaries.SetColumn(0, CFeltKreftKBRec::colStartMoment);
    summaries.SetColumn(1, CFeltKreftKBRec::colSpanMoment);
    summaries.SetColumn(2, CFeltKreftKBRec::colEndMoment);
    CHvnPrintFile report(CTvxPrintFile::kStorageDisk);
    report.SetPageLayout(d.run);
    ASSERT_TRUE(report.Open(path.c_str(), 0));
    const int table = report.AddTable(&summaries, kTableTitle, 1, kHeadingSpan, 0, 0, CHvnPrintFile::kRowNumbers);
    for (int column = 0; column < 3; ++column)
      report.AddTableColumn(table, column, kExplainLength, kHeadingLength, 0, 0, 0, 0, 0);
    report.WriteTables();
    report.Close();
  }
  // The value cells of the three rows (tabs 4, 7 and 10); the sign of the
  // support moment's round-off is not the point here.
  std::vector<std::string> cells;
  std::string texts;
  const std::regex cell(R"re(TextAtTab "([^"]*)" (4|7|10) 1)re");
  for (const std::string& line : ListFile(path, false)) {
    texts += line + "\n";
    std::smatch match;
    if (std::regex_match(line, match, cell)) cells.push_back(match[1] == "-0,0" ? "0,0" : match[1].str());
  }
  EXPECT_EQ(cells, (std::vector<std::string>{"****", "****", "****", "0,0", "25,2", "-45,0", "0,0", "25,2", "-45,0"}))
      << texts;
}

#ifdef TVX_TVXDUMP_PATH
TEST(BeamReport, TvxdumpListsThePrintFile) {
  const std::string path = (tvxtest::MakeTempDir("beamreport-dump") / "bjelke.prt").string();
  {
    BeamDocument d;
    WriteBeamReport(d, path);
  }
  const CommandResult result = RunCommand(Quoted(TVX_TVXDUMP_PATH) + " --print " + Quoted(path));
  ASSERT_EQ(result.status, 0) << result.output;
  const std::vector<std::string> printed = SplitLines(result.output);

  // The command shows the time of writing; the listing is otherwise the reviewed one.
  ExpectSameLines(printed, ListFile(path, true));
  ASSERT_FALSE(printed.empty());
  const std::regex header(R"(header magic=19940930 version=500 contents=0 time=(\d+) decimal=',')");
  std::smatch match;
  ASSERT_TRUE(std::regex_match(printed[0], match, header)) << printed[0];
  std::vector<std::string> timeHidden = printed;
  timeHidden[0] = std::regex_replace(printed[0], std::regex(R"(time=\d+)"), "time=*");
  ExpectSameLines(timeHidden, ReviewedListing());
}

TEST(BeamReport, TvxdumpFailsOnATruncatedPrintFile) {
  const std::filesystem::path dir = tvxtest::MakeTempDir("beamreport-cut");
  const std::string path = (dir / "bjelke.prt").string();
  {
    BeamDocument d;
    WriteBeamReport(d, path);
  }
  // Cut inside the records: the command lists what it could and names the
  // damage on standard error.
  const auto size = std::filesystem::file_size(path);
  ASSERT_GT(size, 200u);
  std::filesystem::resize_file(path, size - 3);
  const std::string command = Quoted(TVX_TVXDUMP_PATH) + " --print " + Quoted(path);
  const CommandResult result = RunCommand(command + " 2>/dev/null");
  EXPECT_EQ(result.status, 1);
  const std::vector<std::string> printed = SplitLines(result.output);
  ASSERT_FALSE(printed.empty());
  EXPECT_EQ(printed.back().find("error"), std::string::npos) << printed.back();
  const CommandResult errors = RunCommand(command + " 2>&1 >/dev/null");
  EXPECT_EQ(errors.output.rfind("tvxdump: error at offset ", 0), 0u) << errors.output;
}
#endif  // TVX_TVXDUMP_PATH
