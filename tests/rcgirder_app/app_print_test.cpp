// The printed result tables of the calculated example played to PDF: the
// span tables only for the chosen spans, each chapter headed once and its
// first table explaining the symbols, the whole-beam tables with a row per
// span, and the deflection table's fgk unit.
#include <QCoreApplication>
#include <filesystem>
#include <memory>

#include "framework/graphics/report_writer.h"
#include "framework/shell/shell_ids.h"
#include "platform/ui/frame.h"
#include "programs/rcgirder/report/rcg_result_print.h"
#include "tests/rcgirder_app/app_fixture.h"
#include "tests/support/preview_match.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/test_env.h"

namespace rcgapp {
namespace {

class PrintTest : public AppTest {
 protected:
  // Writes what `write` prints into a report, plays it to PDF and answers
  // its text (empty when the tools are missing).
  std::string Played(CTvxRudalDoc& doc, const std::function<void(CHvnPrintFile&)>& write) {
    const std::string printPath = (m_work / "tabeller.prt").string();
    const std::string pdf = (m_work / "tabeller.pdf").string();
    {
      CHvnPrintFile file(CTvxPrintFile::kStorageDisk);
      file.SetPageLayout(doc.GetGirder());
      if (!file.Open(printPath.c_str(), 0)) return {};
      write(file);
      file.Close();
    }
#ifdef TVX_TVXPRINT_PATH
    if (tvxtest::PlayPrintFile(TVX_TVXPRINT_PATH, printPath, pdf, "rcgirder-tabeller.pdf").status != 0) return {};
    return tvxtest::PdfText(pdf);
#else
    return {};
#endif
  }
  static size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
  }
};

using tvxtest::HavePdfTools;

TEST_F(PrintTest, MomentTablesOnlyForTheChosenSpans) {
  if (!HavePdfTools()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  CTvxRudalDoc* doc = Calculated();
  ASSERT_NE(doc, nullptr);
  std::vector<std::vector<bool>> choices(3, std::vector<bool>(5, false));
  choices[0][RCG_PRINT_MOMENT] = choices[2][RCG_PRINT_MOMENT] = true;
  const std::string text = Played(*doc, [&](CHvnPrintFile& file) {
    RcgPrintMomentChecks(file, *doc->GetGirder(), choices);
    RcgPrintShearChecks(file, *doc->GetGirder(), choices);
  });
  ASSERT_FALSE(text.empty());
  // Both moment chapters (each also in the page header and the contents),
  // each with the tables of spans 1 and 3; no shear chapter without a
  // chosen span.
  EXPECT_GE(Count(text, "Kapasitetskontroll for moment i underkant"), 1u);
  EXPECT_EQ(Count(text, "Kapasitetskontroll for moment i underkant"),
            Count(text, "Kapasitetskontroll for moment i overkant"));
  EXPECT_EQ(Count(text, "Kapasitetskontroll for skjærkraft"), 0u);
  EXPECT_EQ(Count(text, "Feltnummer: 1"), 2u);
  EXPECT_EQ(Count(text, "Feltnummer: 3"), 2u);
  EXPECT_EQ(Count(text, "Feltnummer: 2"), 0u);
  // The first table of each chapter explains its symbols: twice in all.
  EXPECT_EQ(Count(text, "Momentkapasitet"), 2u);
  EXPECT_NE(text.find("MEdmax/"), std::string::npos);
}

TEST_F(PrintTest, TheWholeBeamTablesHaveARowPerSpan) {
  if (!HavePdfTools()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  CTvxRudalDoc* doc = Calculated();
  ASSERT_NE(doc, nullptr);
  bool flanges = false;
  const std::string text = Played(*doc, [&](CHvnPrintFile& file) {
    RcgPrintCapacitySummary(file, *doc->GetGirder());
    flanges = RcgPrintFlangeWidths(file, *doc->GetGirder());
    RcgPrintDeflections(file, *doc->GetGirder(), true, nullptr);
    RcgPrintQuantities(file, *doc->GetGirder(), 1);
  });
  ASSERT_FALSE(text.empty());
  EXPECT_TRUE(flanges);  // the example's spans are T-beams
  for (const char* title :
       {"Sammendrag av kapasitetskontroll", "Effektive flensbredder", "Forskyvninger fra alle bruksgrensekombinasjoner",
        "Mengder", "LLTlang", "fgk", "BvolumS", "Harmer", "Barmer"})
    EXPECT_NE(text.find(title), std::string::npos) << title;
  // A slab prints its whole volume and no stirrup weight.
  const std::string slab = Played(*doc, [&](CHvnPrintFile& file) { RcgPrintQuantities(file, *doc->GetGirder(), 2); });
  EXPECT_NE(slab.find("Bvolum"), std::string::npos);
  EXPECT_EQ(slab.find("BvolumS"), std::string::npos);
  EXPECT_EQ(slab.find("Barmer"), std::string::npos);
}

TEST_F(PrintTest, NoChosenSpanWritesNoChapter) {
  if (!HavePdfTools()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  CTvxRudalDoc* doc = Calculated();
  ASSERT_NE(doc, nullptr);
  const std::vector<std::vector<bool>> none(3, std::vector<bool>(5, false));
  std::vector<std::vector<bool>> crack = none;
  crack[1][RCG_PRINT_CRACK] = true;
  const std::string text = Played(*doc, [&](CHvnPrintFile& file) {
    RcgPrintRequiredReinforcement(file, *doc->GetGirder(), none);
    RcgPrintExtendedSummary(file, *doc->GetGirder(), none);
    RcgPrintCrackChecks(file, *doc->GetGirder(), crack);
  });
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.find("Nødvendig armeringsareal"), std::string::npos);
  EXPECT_EQ(text.find("utvidet"), std::string::npos);
  EXPECT_GE(Count(text, "Kapasitetskontroll for riss"), 1u);
  EXPECT_EQ(Count(text, "Kapasitetskontroll for riss"), Count(text, "Spenningskontroll"));
  EXPECT_EQ(Count(text, "Feltnummer: 2"), 2u);
  EXPECT_EQ(Count(text, "Feltnummer: 1"), 0u);
  // The stress utilisation is a ratio: no "MPa" under it, only under the stresses.
  EXPECT_NE(text.find("Sigma.max"), std::string::npos);
}

// Printing from the program (File Print, the preview) writes the concrete
// report: its reinforcement and capacity chapters, not the statics report
// alone.
TEST_F(PrintTest, TheProgramPrintsTheConcreteReport) {
  CTvxRudalDoc* doc = Calculated();
  ASSERT_NE(doc, nullptr);
  auto* frame = dynamic_cast<CBjelkeMainFrame*>(m_app->GetMainFrame());
  ASSERT_NE(frame, nullptr);
  std::unique_ptr<CHvnPrintFile> file = frame->WriteReport(*doc);
  ASSERT_NE(file, nullptr);
  CFile* records = file->GetFile();
  ASSERT_NE(records, nullptr);
  std::string bytes(static_cast<size_t>(records->SeekToEnd()), '\0');
  records->SeekToBegin();
  bytes.resize(records->Read(bytes.data(), static_cast<UINT>(bytes.size())));
  ASSERT_FALSE(bytes.empty());
  for (const char* chapter : {"Armering", "Kapasitetskontroll", "Sammendrag av kapasitetskontroll", "Mengder"})
    EXPECT_NE(bytes.find(chapter), std::string::npos) << chapter;
}

}  // namespace
// The preview of the calculated example shows what its PDF prints:
// everything after the first beam figure on a page too.
TEST_F(PrintTest, TheExamplesPreviewShowsWhatPrints) {
  if (!HavePdfTools()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  CTvxRudalDoc* doc = Calculated();
  ASSERT_NE(doc, nullptr);
  const auto report = [&]() {
    std::unique_ptr<CTvxPrintFile> file;
    m_app->GetMainFrame()->CreatePrintFile(static_cast<CObject*>(doc), file);
    return file;
  };
  const std::vector<std::string> differences = tvxtest::PreviewDifferences(report, m_work);
  EXPECT_TRUE(differences.empty()) << ::testing::PrintToString(differences);
}

}  // namespace rcgapp
