// The statics report of a beam played to PDF through tvxprint and read back
// with pdftotext: the chapters come in their order for the small and the
// complete printout, what the options leave out is not there, and the
// printed values agree with the statics worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <sstream>

#include "beam/statics_ui/beam_printout_dialog.h"
#include "beam/statics_ui/beam_printout_ids.h"
#include "engine/statics/beam_layouts.h"
#include "tests/beam_ui/printout_fixture.h"

void tvx_resources_beam_link();

namespace {

using beamprint::PrintoutDocument;

constexpr size_t npos = std::string::npos;

// The numbers of the first line after `heading` whose row label (the text
// before a gap of two blanks) is `label`. Numbers are printed with a blank
// between thousands and a comma before the decimals.
std::vector<double> RowNumbers(const std::string& report, const std::string& heading, const std::string& label) {
  // The report's own pages: the contents before them name the same headings.
  const std::string text = tvxtest::WithoutContents(report);
  const size_t start = text.find(heading);
  if (start == npos) return {};
  std::istringstream lines(text.substr(start));
  std::string line;
  const std::regex rowLabel("^\\s*" + label + "\\s{2,}(.*)$");
  const std::regex number("-?\\d{1,3}(?: \\d{3}(?!\\d))*(?:,\\d+)?");
  while (std::getline(lines, line)) {
    std::smatch row;
    if (!std::regex_match(line, row, rowLabel)) continue;
    std::vector<double> values;
    const std::string rest = row[1].str();
    for (auto it = std::sregex_iterator(rest.begin(), rest.end(), number); it != std::sregex_iterator(); ++it) {
      std::string digits = it->str();
      std::erase(digits, ' ');
      std::replace(digits.begin(), digits.end(), ',', '.');
      values.push_back(std::stod(digits));
    }
    return values;
  }
  return {};
}

// Two equal spans of 6 m under 10 kN/m, unit factors; E = 30 000 MPa,
// I = 5.4e9 mm4.
void TwoSpanBeam(PrintoutDocument& d) {
  d.build.SetMaterial(30000.0f, 25.0f);
  d.build.UniformBeam(2, 6000.0f, 10.0f);
}

class PrintoutReport : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!beamprint::HavePdfTools()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    tvx_resources_beam_link();
    dir = tvxtest::MakeTempDir("printout");
  }
  // The preset as the dialog's button sets it.
  void ApplyPreset(PrintoutDocument& d, UINT button) {
    CStaBjeUtsDial dialog(d.run);
    ASSERT_TRUE(dialog.Create(nullptr));
    dialog.PressButton(button);
    dialog.DestroyWindow();
  }
  std::filesystem::path dir;
};

TEST_F(PrintoutReport, ChaptersComeInTheirOrderForTheSmallAndTheCompletePrintout) {
  struct Case {
    const char* name;
    UINT preset;
    std::vector<std::string> inOrder;
    std::vector<std::string> absent;
  };
  const Case cases[] = {
      {"liten",
       IDC_UTS_SMALL,
       {"Grafisk presentasjon av inndata", "Lasttilfeller", "Materialdata", "Geometri", "Tverrsnittsgeometrier",
        "Laster", "Lastkombinasjoner", "Brudd (Brudd)", "Grafisk presentasjon av snittkrefter og nedbøyninger",
        "Forskyvninger fra alle bruksgrensekombinasjoner", "Sammendrag snittkrefter fra alle bruddkombinasjoner",
        "Oppleggskrefter", "Ekstremverdier fra alle bruddkombinasjoner", "Ekstremverdier fra alle brukskombinasjoner",
        "Fortegnsregler"},
       // The span choices are the full printout's, the combinations' the huge one's.
       {"Hovedgeometri", "Sammendrag snittkrefter fra alle brukskombinasjoner", "Snittkrefter fra alle",
        "Feltnummer:", "Resultater for kombinasjon", "Feltnummer for lasten"}},
      {"enorm",
       IDC_UTS_HUGE,
       {"Grafisk presentasjon av inndata",
        "Lasttilfeller",
        "Lastkombinasjoner",
        "G eksklusive lastfaktor 1,00",
        "Materialdata",
        "Geometri",
        "Hovedgeometri",
        "Tverrsnittsgeometrier",
        "Laster",
        "Lasttilfeller",
        "Feltnummer for lasten",
        "Lastkombinasjoner",
        "Grafisk presentasjon av snittkrefter og nedbøyninger",
        "Forskyvninger fra alle bruksgrensekombinasjoner",
        "Sammendrag snittkrefter fra alle bruddkombinasjoner",
        "Sammendrag snittkrefter fra alle brukskombinasjoner",
        "Snittkrefter fra alle bruddkombinasjoner",
        "Feltnummer: 1",
        "Feltnummer: 2",
        "Snittkrefter fra alle brukskombinasjoner",
        "Oppleggskrefter",
        "Ekstremverdier fra alle bruddkombinasjoner",
        "Ekstremverdier fra alle brukskombinasjoner",
        "Resultater for kombinasjon: Brudd (Brudd)",
        "Grafisk presentasjon av snittkrefter",
        "Sammendrag snittkrefter",
        "Snittkrefter",
        "Oppleggskrefter",
        "Resultater for kombinasjon: Bruks (Bruks)",
        "Grafisk presentasjon av snittkrefter og nedbøyninger",
        "Forskyvninger",
        "Sammendrag snittkrefter",
        "Snittkrefter",
        "Oppleggskrefter",
        "Fortegnsregler"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrintoutDocument d;
    TwoSpanBeam(d);
    ASSERT_NE(d.Calculate(), 0);
    ApplyPreset(d, c.preset);
    const std::string text = beamprint::ReportText(d, dir, c.name);
    ASSERT_FALSE(text.empty());
    // The report without its table of contents.
    const std::string body = tvxtest::WithoutContents(text);
    const std::vector<size_t> at = beamprint::PositionsInOrder(body, c.inOrder);
    for (size_t i = 0; i < at.size(); ++i) EXPECT_NE(at[i], npos) << "missing or out of order: " << c.inOrder[i];
    for (const std::string& text : c.absent) EXPECT_EQ(body.find(text), npos) << "printed: " << text;
  }
}

TEST_F(PrintoutReport, ADocumentWithoutResultsPrintsTheInputOnly) {
  PrintoutDocument d;
  TwoSpanBeam(d);
  const std::string text = beamprint::ReportText(d, dir, "inndata");
  ASSERT_FALSE(text.empty());
  EXPECT_NE(text.find("Hovedgeometri"), npos);
  EXPECT_NE(text.find("Lastkombinasjoner"), npos);
  for (const char* result : {"Snittkrefter", "Oppleggskrefter", "Forskyvninger", "Fortegnsregler"})
    EXPECT_EQ(text.find(result), npos) << result;
}

// Two equal spans L under q: end reactions 3qL/8, the middle one 10qL/8, the
// support moment -qL²/8, the span moment 9qL²/128 at 3L/8 (printed at the
// nearest section, 150 mm off, so 0.1 kNm less), the shears 3qL/8 and -5qL/8;
// deflection of a simple span 5qL⁴/384EI.
TEST_F(PrintoutReport, PrintedValuesAgreeWithHandStatics) {
  PrintoutDocument d;
  TwoSpanBeam(d);
  ASSERT_NE(d.Calculate(), 0);
  const std::string text = beamprint::ReportText(d, dir, "handberegning");
  ASSERT_FALSE(text.empty());
  const double q = 10.0, L = 6.0;
  const std::vector<double> span1 = RowNumbers(text, "Sammendrag snittkrefter fra alle bruddkombinasjoner", "1");
  ASSERT_EQ(span1.size(), 6u) << text;
  EXPECT_NEAR(span1[0], 3.0 / 8.0 * L * 1000.0, 150.0);  // x of the span moment, mm
  EXPECT_NEAR(span1[1], 9.0 / 128.0 * q * L * L, 0.15);  // Mf
  EXPECT_NEAR(span1[2], 3.0 / 8.0 * q * L, 0.05);        // Vv
  EXPECT_NEAR(span1[3], 0.0, 0.05);                      // Mv
  EXPECT_NEAR(span1[4], -5.0 / 8.0 * q * L, 0.05);       // Vh
  EXPECT_NEAR(span1[5], -q * L * L / 8.0, 0.05);         // Mh
  const std::vector<double> end = RowNumbers(text, "Ekstremverdier fra alle bruddkombinasjoner", "1");
  const std::vector<double> middle = RowNumbers(text, "Ekstremverdier fra alle bruddkombinasjoner", "2");
  ASSERT_EQ(end.size(), 12u);
  ASSERT_EQ(middle.size(), 12u);
  EXPECT_NEAR(end[0], 3.0 / 8.0 * q * L, 0.05);
  EXPECT_NEAR(middle[0], 10.0 / 8.0 * q * L, 0.05);
  // Zero moments at the free ends print without a sign.
  EXPECT_EQ(text.find("-0,0"), npos);

  PrintoutDocument single;
  single.build.SetMaterial(30000.0f, 25.0f);
  single.build.UniformBeam(1, 6000.0f, 10.0f);
  ASSERT_NE(single.Calculate(), 0);
  const std::string simple = beamprint::ReportText(single, dir, "enkel");
  const std::vector<double> summary = RowNumbers(simple, "Sammendrag snittkrefter fra alle bruddkombinasjoner", "1");
  ASSERT_EQ(summary.size(), 6u);
  EXPECT_NEAR(summary[1], q * L * L / 8.0, 0.05);  // qL²/8 = 45 kNm at mid-span
  EXPECT_NEAR(summary[0], 3000.0, 0.5);
  const std::vector<double> deflection = RowNumbers(simple, "Forskyvninger fra alle bruksgrensekombinasjoner", "1");
  ASSERT_FALSE(deflection.empty());
  const double deltaMm = 5.0 * q * std::pow(6000.0, 4) / (384.0 * 30000.0 * 5.4e9);  // q in N/mm
  EXPECT_NEAR(deflection[0], deltaMm, 0.05);
}

}  // namespace

namespace {

// Section tables print the sections marked as shown, and only those.
TEST(PrintoutSections, OnlyTheSectionsMarkedAsShownArePrinted) {
  beamprint::PrintoutDocument d;
  d.build.UniformBeam(1, 6000.0f, 10.0f);
  ASSERT_NE(d.Calculate(), 0);
  CTvxRecordList* sections = d.build.Span(0)->GetSections();
  ASSERT_GE(sections->GetCount(), 3);
  sections->GetRecord(1)->StoreBool(0, CTvxTverrElem::colShown);
  CTKombKBSnittInfo info;
  info.Setup(d.run, 0, nullptr, kBeamUlsExtremes);
  EXPECT_TRUE(sections->IsRowPrinted(0, &info));
  EXPECT_FALSE(sections->IsRowPrinted(1, &info));
  EXPECT_TRUE(sections->IsRowPrinted(2, &info));
}

}  // namespace
