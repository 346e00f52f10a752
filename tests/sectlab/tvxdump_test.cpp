// The document dump reads, writes and calculates sectlab documents: the
// root class follows from the header's module, the JSON gives the same file
// back byte for byte, and the calculation goes as far as the model's steps.
#include <fstream>
#include <iterator>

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

// The calculation's checks are not here yet: the dump runs the input check
// and the section's preparation and says that no results came of it.
TEST_F(DumpTest, TheCalculationRunsTheModelsStepsAndTellsThatNoResultsCame) {
  auto doc = NewDocument(5);
  const std::string path = (m_dir / "calc.tvx").string();
  ASSERT_TRUE(doc->OnSaveDocument(path));
  std::string json, error;
  EXPECT_FALSE(TvxCalcDocument(path, "", json, error));
  EXPECT_NE(error.find("no results"), std::string::npos) << error;
  EXPECT_NE(json.find("CBRBjeTGB1Rec"), std::string::npos);
}

}  // namespace
}  // namespace secttest
