// The example documents of sectlab: each agrees with the readable JSON kept
// beside it, the JSON writes a document that reads back and calculates the
// same, and the beam's calculation gives the hand-worked moment capacity.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/test_env.h"
#include "tools/tvxdump/json.h"
#include "tests/tools/example_json.h"
#include "tools/tvxdump/tvxdump.h"

namespace {

using tvxjson::Value;

const std::filesystem::path kExamples = TVX_EXAMPLES_DIR;

using tvxtest::ReadText;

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
                           "tvx_examples examples sectlab";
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

// Every record of class `cls` below `record`, in the order of the dump.
void Collect(const Value& record, const std::string& cls, std::vector<const Value*>& out) {
  if (record.Member("class", "class").text == cls) out.push_back(&record);
  for (const Value& list : record.Member("lists", "lists").items)
    for (const Value& child : list.Member("records", "records").items) Collect(child, cls, out);
}

double Column(const Value& record, int id) {
  for (const Value& c : record.Member("columns", "columns").items)
    if (c.Member("id", "id").AsInt("id") == id) return c.Member("value", "value").AsNumber("value");
  ADD_FAILURE() << "no column " << id;
  return 0;
}

// 300 x 600, 4 ø20 and 2 ø12 at a cover of 50 mm (inside ø10 stirrups at a
// cover of 40 mm), C25/30 and B500 under the Norwegian annex: fyd = 434.8 MPa,
// fcd = 14.17 MPa, Es = 200 GPa, the concrete at 3.5 per mille (alpha 0.810,
// beta 0.416), d = 600 - 50 - 10 = 540 mm, d2 = 50 + 6 = 56 mm. Tension
// 1256.6 x 434.8 = 546.4 kN. The top bars stay elastic:
// sigma = 700 (x - 56) / x MPa, and 0.810 x 14.17 x 300 x + 226.2 sigma =
// 546.4e3 gives 3443.3 x² - 388.0e3 x - 8.867e6 = 0, x = 132.2 mm,
// sigma = 403.4 MPa (below fyd), the top bars 91.2 kN, the concrete
// 455.1 kN. MRd = 455.1 (540 - 0.416 x 132.2) + 91.2 (540 - 56)
// = 220.7 + 44.2 = 264.9 kNm; MEd 180 kNm at mid-span, the first row.
// The second row is the support's: no moment, VEd = VEd,max = 120 kN and
// VEd,red = 98 kN. Shear by EN 1992-1-1 (6.8) with the row's cot theta = 1:
// two legs of ø10 at 150 mm, Asw / s = 157.1 / 150 = 1.047 mm, z = 0.9 d =
// 486 mm, VRd,s = 1.047 x 486 x 434.8 = 221.3 kN against VEd,red = 98 kN:
// 0.443. VRd,c by (6.2.a): rho = 1256.6 / (300 x 540) = 0.776 %, k = 1 +
// sqrt(200 / 540) = 1.609, 0.12 x 1.609 x (0.776 x 25)^(1/3) = 0.519 MPa,
// 0.519 x 300 x 540 = 84.0 kN, below VEd: the shifted moment of 6.2.3(7) is
// VEd cot theta / 2 x z = 120 x 0.5 x 0.486 = 29.16 kNm, sagging as its
// limit, the span's 180 kNm.
TEST(SectlabExampleCalc, TheBeamCarriesItsMomentWithTheHandWorkedCapacity) {
  std::string json, error;
  ASSERT_TRUE(TvxCalcDocument((kExamples / "sectlab-bjelke.tvxi").string(), "", json, error)) << error;
  const Value doc = tvxjson::Parse(json);
  std::vector<const Value*> results;
  Collect(doc.Member("root", "root"), "CBTKapEUBDResult", results);
  ASSERT_EQ(results.size(), 2u);
  const Value& span = *results[0];
  EXPECT_NEAR(-Column(span, 8), 264.9, 0.005 * 264.9);  // MRd
  EXPECT_NEAR(Column(span, 9), -180.0, 1e-3);           // MEd
  EXPECT_NEAR(Column(span, 1), 180.0 / 264.9, 0.005);   // utilisation
  EXPECT_NEAR(Column(span, 5), 0.0, 1e-6);              // no shear at mid-span
  const Value& support = *results[1];
  EXPECT_NEAR(Column(support, 7), 84.0, 0.01 * 84.0);      // VRd,c
  EXPECT_NEAR(Column(support, 9), -29.16, 0.005 * 29.16);  // MEd shifted
  EXPECT_NEAR(Column(support, 1), 29.16 / 264.9, 0.005);   // utilisation
  EXPECT_NEAR(Column(support, 16), 221.3, 0.01 * 221.3);   // VRd,s
  EXPECT_NEAR(Column(support, 5), 98.0 / 221.3, 0.005);    // VEd,red / VRd,s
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

// Out of the box each example passes its own checks: no requirement of the
// detailing is unmet and no capacity case is used beyond 1.
TEST_P(SectlabExample, ChecksWithoutAFailure) {
  std::string json, error;
  ASSERT_TRUE(TvxCalcDocument((kExamples / GetParam().file).string(), "", json, error)) << error;
  const Value doc = tvxjson::Parse(json);
  EXPECT_EQ(FindRecord(doc.Member("root", "root"), "CEnkMinRec"), nullptr) << "a requirement not met";
  for (const char* cls : {"CBTKapEUBDResult", "CBTKapEUSResult"})
    if (const Value* result = FindRecord(doc.Member("root", "root"), cls)) {
      EXPECT_LE(Column(*result, 1), 1.0) << cls;
    }
}

}  // namespace
