// The requirements not met (list 331): entries with their rule and value,
// the view state and the report table.
#include <algorithm>
#include <limits>

#include "framework/graphics/print_listing.h"
#include "framework/graphics/report_writer.h"
#include "programs/sectlab/model/sect_records.h"
#include "tests/sectlab/sect_fixture.h"

namespace secttest {
namespace {

class RequirementsTest : public SectTest {
 protected:
  static CMinMangelB1Liste* List(CKolmiru1TvxRec* root) {
    return static_cast<CMinMangelB1Liste*>(root->GetRequirementsList());
  }
};

// An entry keeps the rule, the value checked against and "none" for span and
// distance; the view has something to show only while entries exist.
TEST_F(RequirementsTest, AnEntryKeepsItsRuleAndValue) {
  auto doc = NewDocument(SECT_MODEL_RECT_COLUMN);
  CMinMangelB1Liste* list = List(doc->Root());
  ASSERT_TRUE(list);
  EXPECT_EQ(list->GetViewCalcState(nullptr), 1);
  const float none = std::numeric_limits<float>::max();
  EXPECT_EQ(list->AddEntry(1880, CMinMangelB1Liste::kNoSpan, none, 2.0f), 1);
  EXPECT_EQ(list->AddEntry(1884, CMinMangelB1Liste::kNoSpan, none, 900.0f), 1);
  ASSERT_EQ(list->GetCount(), 2);
  CTvxRecord* first = list->GetRecord(0);
  EXPECT_EQ(first->GetInt(CEnkMinRec::colSpan), 0x7fffffff);
  EXPECT_EQ(first->GetFloat(CEnkMinRec::colPosition), none);
  EXPECT_EQ(first->GetInt(CEnkMinRec::colRequirement), 1880);
  EXPECT_FLOAT_EQ(first->GetFloat(CEnkMinRec::colValue), 2.0f);
  EXPECT_EQ(list->GetRecord(1)->GetInt(CEnkMinRec::colRequirement), 1884);
  EXPECT_EQ(list->GetViewCalcState(nullptr), 0);
}

// The report table is headed 1820 and shows each entry's rule as its text
// and the value checked against.
TEST_F(RequirementsTest, TheReportTableShowsTheRuleTextAndValue) {
  auto doc = NewDocument(SECT_MODEL_RECT_COLUMN);
  CKolmiru1TvxRec* root = doc->Root();
  List(root)->AddEntry(1881, CMinMangelB1Liste::kNoSpan, std::numeric_limits<float>::max(), 2.0f);
  CHvnPrintFile report(CTvxPrintFile::kStorageByCaller);
  report.SetPageLayout(root);
  ASSERT_TRUE(report.Open(nullptr, CTvxPrintFile::kMemoryFile));
  List(root)->PrintTable(report);
  report.Close();
  std::vector<std::string> lines;
  CTvxPrintListingOptions options;
  options.showTime = false;
  ASSERT_TRUE(TvxListPrintFile(*report.GetFile(), lines, options));
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  for (const char* text : {"Minimumskrav til armering som ikke er oppfylt", "Hva", "Nødv. verdi",
                           "Armeringen i høyre kant inneholder for få jern."})
    EXPECT_NE(all.find(text), std::string::npos) << text << " in\n" << all;
}

}  // namespace
}  // namespace secttest
