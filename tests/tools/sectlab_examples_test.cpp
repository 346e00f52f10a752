// The example documents of sectlab: each agrees with the readable JSON kept
// beside it, the JSON writes a document that reads back and calculates the
// same, and the beam's calculation gives the hand-worked moment capacity.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/test_env.h"
#include "tools/tvxdump/json.h"
#include "tools/tvxdump/tvxdump.h"

namespace {

using tvxjson::Value;

const std::filesystem::path kExamples = TVX_EXAMPLES_DIR;

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct SectExample {
  const char* file;
  int state;  // the result bits of its calculation
};

class SectlabExample : public ::testing::TestWithParam<SectExample> {};

TEST_P(SectlabExample, AgreesWithItsJson) {
  const std::filesystem::path doc = kExamples / GetParam().file;
  const std::string kept = ReadText(doc.string() + ".json");
  ASSERT_FALSE(kept.empty());
  std::string json, error;
  ASSERT_TRUE(TvxDumpDocument(doc.string(), "", json, error)) << error;
  EXPECT_EQ(json, kept) << "after a change of the model's records, write the examples again: "
                           "sectlab_example examples";
  EXPECT_EQ(tvxjson::Parse(kept).Member("root", "root").Member("class", "class").text, "CKolmiru1TvxRec");
}

TEST_P(SectlabExample, JsonWritesADocumentThatCalculatesLikeTheExample) {
  const std::filesystem::path doc = kExamples / GetParam().file;
  const std::string written = (tvxtest::MakeTempDir("sectlab-examples") / GetParam().file).string();
  std::string error;
  ASSERT_TRUE(TvxWriteDocument(ReadText(doc.string() + ".json"), written, error)) << error;
  std::string fromExample, fromWritten;
  ASSERT_TRUE(TvxCalcDocument(doc.string(), "", fromExample, error)) << error;
  ASSERT_TRUE(TvxCalcDocument(written, "", fromWritten, error)) << error;
  EXPECT_EQ(tvxjson::Parse(fromWritten).Member("calcState", "state").AsInt("state"), GetParam().state);
  EXPECT_EQ(fromWritten, fromExample);
}

// Minimum reinforcement, capacity, torsion (beams), crack, and for columns
// the N-M diagram and stiffness: the entered bars are checked, not designed
// anew.
INSTANTIATE_TEST_SUITE_P(Sectlab, SectlabExample,
                         ::testing::Values(SectExample{"sectlab-bjelke.tvxi", 2 | 8 | 0x10 | 0x20},
                                           SectExample{"sectlab-soyle.tvxi", 2 | 8 | 0x20 | 0x40 | 0x80}),
                         [](const auto& info) {
                           std::string name = info.param.file;
                           name = name.substr(name.find('-') + 1);
                           return name.substr(0, name.find('.'));
                         });

// The first record of class `cls` anywhere below `record`, or null.
const Value* FindRecord(const Value& record, const std::string& cls) {
  if (record.Member("class", "class").text == cls) return &record;
  for (const Value& list : record.Member("lists", "lists").items)
    for (const Value& child : list.Member("records", "records").items)
      if (const Value* found = FindRecord(child, cls)) return found;
  return nullptr;
}

double Column(const Value& record, int id) {
  for (const Value& c : record.Member("columns", "columns").items)
    if (c.Member("id", "id").AsInt("id") == id) return c.Member("value", "value").AsNumber("value");
  ADD_FAILURE() << "no column " << id;
  return 0;
}

// 300 x 600, 4 ø20 at 50 mm and 2 ø12 at 45 mm in the top, C25/30 and B500
// under the Norwegian annex: fyd = 434.8 MPa, fcd = 14.17 MPa, the concrete
// at 3.5 per mille (alpha 0.810, beta 0.416), d = 540 mm. Tension
// 1256.6 * 434.8 = 546.4 kN, compression bars 226.2 * 434.8 = 98.3 kN, so the
// concrete takes 448.0 kN: x = 448.0e3 / (0.810 * 14.17 * 300) = 130.1 mm
// (the top bars strain 3.5 (130.1 - 45) / 130.1 = 2.29 per mille, past
// fyd / Es = 2.17: they yield). MRd = 448.0 (540 - 0.416 * 130.1)
// + 98.3 (540 - 45) = 217.7 + 48.7 = 266.4 kNm (without the bars in the top
// 259.0); MEd 180 kNm.
TEST(SectlabExampleCalc, TheBeamCarriesItsMomentWithTheHandWorkedCapacity) {
  std::string json, error;
  ASSERT_TRUE(TvxCalcDocument((kExamples / "sectlab-bjelke.tvxi").string(), "", json, error)) << error;
  const Value doc = tvxjson::Parse(json);
  const Value* result = FindRecord(doc.Member("root", "root"), "CBTKapEUBDResult");
  ASSERT_NE(result, nullptr);
  EXPECT_NEAR(-Column(*result, 8), 266.4, 0.005 * 266.4);  // MRd
  EXPECT_NEAR(Column(*result, 9), -180.0, 1e-3);           // MEd
  EXPECT_NEAR(Column(*result, 1), 180.0 / 266.4, 0.005);   // utilisation
}

// The column's crack case is checked for its crack width (so the example
// does not warn that crack checking was chosen without such a case), under
// the limits k1 fck = 0.6 x 25 = 15 MPa and k3 fyk = 0.8 x 500 = 400 MPa.
TEST(SectlabExampleCalc, TheColumnChecksTheCrackWidthOfItsQuasiPermanentCase) {
  std::string json, error;
  ASSERT_TRUE(TvxCalcDocument((kExamples / "sectlab-soyle.tvxi").string(), "", json, error)) << error;
  const Value doc = tvxjson::Parse(json);
  const Value* result = FindRecord(doc.Member("root", "root"), "CBTRisEUSResult");
  ASSERT_NE(result, nullptr);
  EXPECT_NEAR(Column(*result, 18), -15.0, 1e-3);  // concrete stress limit
  EXPECT_NEAR(Column(*result, 16), 400.0, 1e-3);  // steel stress limit
  EXPECT_GT(Column(*result, 5), 0.0);             // the crack-width limit of a checked case
}

}  // namespace
