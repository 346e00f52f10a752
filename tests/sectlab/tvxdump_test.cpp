// The document dump reads, writes and calculates sectlab documents: the
// root class follows from the header's module, the JSON gives the same file
// back byte for byte, and the calculation gives the section's results.
#include <fstream>
#include <iterator>

#include "programs/sectlab/model/sect_records.h"
#include "tests/sectlab/sect_fixture.h"
#include "tools/tvxdump/json.h"
#include "tools/tvxdump/tvxdump.h"

namespace secttest {
namespace {

std::vector<char> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

using DumpTest = SectTest;

TEST_F(DumpTest, EverySectionDocumentGoesToJsonAndBackUnchanged) {
  for (int model : kSectModelTypes) {
    SCOPED_TRACE(model);
    auto doc = NewDocument(model);
    doc->Root()->GetTensionBars(0)->Append(nullptr, 0, nullptr);
    const std::string path = (m_dir / ("m" + std::to_string(model) + ".tvx")).string();
    ASSERT_TRUE(doc->OnSaveDocument(path));

    EXPECT_STREQ(TvxRootClassForModule(SECT_MODULE_ID), "CKolmiru1TvxRec");
    std::string json, error;
    ASSERT_TRUE(TvxDumpDocument(path, "", json, error)) << error;
    const tvxjson::Value v = tvxjson::Parse(json);
    EXPECT_EQ(v.Member("header", "").Member("module", "").AsInt(""), SECT_MODULE_ID);
    EXPECT_EQ(v.Member("root", "").Member("class", "").AsString(""), "CKolmiru1TvxRec");
    EXPECT_NE(json.find(CKolmiru1TvxRec::GeometryClassOf(model)->m_lpszClassName), std::string::npos);

    const std::string again = (m_dir / ("again" + std::to_string(model) + ".tvx")).string();
    ASSERT_TRUE(TvxWriteDocument(json, again, error)) << error;
    EXPECT_EQ(ReadAll(again), ReadAll(path));
  }
}

// The dump calculates a beam as the program does: its capacity check writes
// the row's results into the file's JSON.
TEST_F(DumpTest, TheCalculationGivesTheCapacityResultsOfABeam) {
  auto doc = NewDocument(5);
  CKolmiru1TvxRec* root = doc->Root();
  CTvxRecord* layer = CTvxRecordList::GetAt(root->GetTensionBars(0)->Append(nullptr, 0, nullptr));
  layer->StoreFloat(20, CBTArmSTvxRec::colDiameter);
  layer->StoreFloat(50, CBTArmSTvxRec::colEdgeDistance);
  layer->StoreInt(4, CBTArmSTvxRec::colCount);
  CTvxRecord* row = CTvxRecordList::GetAt(root->GetCapacitySections()->Append(nullptr, 0, nullptr));
  row->StoreFloat(-100, CTKapBDSnittRec::colMoment);
  CBetBerRec* choices = root->GetCalcChoices();
  for (int& c : choices->m_checks) c = 0;
  choices->m_checks[CBetBerRec::colCapacity] = 1;
  choices->m_mode = 1;
  const std::string path = (m_dir / "calc.tvx").string();
  ASSERT_TRUE(doc->OnSaveDocument(path));
  std::string json, error;
  ASSERT_TRUE(TvxCalcDocument(path, "", json, error)) << error;
  EXPECT_NE(json.find("CBTKapEUBDResult"), std::string::npos);
  // MRd of the 4 bars of 20 mm by hand: 258.9 kNm (the calculation tests give the working).
  EXPECT_NE(json.find("-259."), std::string::npos) << "the moment capacity";
}

}  // namespace
}  // namespace secttest
