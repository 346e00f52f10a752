// The three example documents calculated headless by the document dump, as
// the program calculates them, against EN 1992-1-1 6.4 by hand: the inner
// column whose bars the first pass raises, the edge and the corner column
// beside an opening. The slab of every example: d = 250, C30/37 under the
// Norwegian annex (its vRd,c constants are the recommended ones), bars
// phi 16 at 150 in both directions.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <numbers>
#include <utility>
#include <vector>

#include "tests/support/test_env.h"
#include "tools/tvxdump/json.h"
#include "tools/tvxdump/tvxdump.h"

namespace {

using tvxjson::Value;

const std::filesystem::path kExamples = TVX_EXAMPLES_DIR;
constexpr double kPi = std::numbers::pi;
constexpr double kD = 250;

double Column(const Value& record, int id) {
  for (const Value& c : record.Member("columns", "columns").items)
    if (c.Member("id", "id").AsInt("id") == id) return c.Member("value", "value").AsNumber("value");
  ADD_FAILURE() << "no column " << id;
  return 0;
}

// Every record of a class in the tree, in the order the dump writes them.
void Collect(const Value& record, const std::string& cls, std::vector<const Value*>& out) {
  if (const Value* name = record.Find("class"); name && name->text == cls) out.push_back(&record);
  const Value* lists = record.Find("lists");
  if (!lists) return;
  for (const Value& list : lists->items)
    for (const Value& child : list.Member("records", "records").items) Collect(child, cls, out);
}

struct Calculated {
  Value doc;
  std::vector<const Value*> results, layers;
};

Calculated Calculate(const char* file) {
  std::string json, error;
  EXPECT_TRUE(TvxCalcDocument((kExamples / file).string(), "", json, error)) << error;
  Calculated c{tvxjson::Parse(json), {}, {}};
  EXPECT_EQ(c.doc.Member("calcState", "state").AsInt("state"), 1);
  Collect(c.doc.Member("root", "root"), "CTGPResultEURec", c.results);
  Collect(c.doc.Member("root", "root"), "CBTArmSGjRec", c.layers);
  return c;
}

// The inner column (N = -800 kN, Mx = 80 kNm) beside an opening 200 x 200 at
// x = -1100 .. -900: the rays to its near corners (-900, +-100) cut
// 2 x 700 / 9 of the perimeter side x = -700. Mx bends about the X axis:
// e = 100 mm along z, beta = 1 + 0.6 e u1 / W1 with W1 = integral of |z| dl,
// that of the whole perimeter less the cut's integral of |z| over its length
// c, c^2 / 4 (the cut lies symmetric about z = 0, so z0 stays 0).
// The bars may close to 50: rho_required = (vEd / (0.12 k))³ / 3000 lies
// below 4021 / 250000, so the first pass raises them to
// 5 floor(150 rho / rho_required / 5) = 55 and the second finds no links.
TEST(SlabpunchExamples, InnerColumnRaisesItsBars) {
  Calculated c = Calculate("slabpunch-innersoyle.tvxo");
  ASSERT_EQ(c.results.size(), 2u);
  const Value& r = *c.results[0];
  const double u1 = 1600 + 4 * kPi * kD - 2 * 700.0 * 100 / 900;  // 4586.0
  EXPECT_NEAR(Column(r, 3), u1, u1 * 1e-4);
  const double k = 1 + std::sqrt(200 / kD);
  const double beta = Column(r, 8);
  const double cut = 2 * 700.0 * 100 / 900;
  const double w1 = 400.0 * 400 / 2 + 400.0 * 400 + 4 * 400 * kD + 16 * kD * kD + 2 * kPi * kD * 400 - cut * cut / 4;
  EXPECT_NEAR(beta, 1 + 0.6 * 100 * u1 / w1, 1e-4);
  const double vEd = beta * 800e3 / (u1 * kD);
  EXPECT_NEAR(Column(r, 12), vEd, vEd * 1e-4);
  const double rho = kPi / 4 * 256 * 1000 / 150 / (1000 * kD);
  const double rhoRequired = std::pow(vEd / (0.12 * k), 3) / 3000;
  ASSERT_LT(rho, rhoRequired);
  const double spacing = 5 * std::floor(150 * rho / rhoRequired / 5);
  EXPECT_EQ(spacing, 55);
  ASSERT_EQ(c.layers.size(), 2u);
  for (const Value* layer : c.layers) EXPECT_EQ(Column(*layer, 2), spacing);
  const double raised = kPi / 4 * 256 * 1000 / spacing / (1000 * kD);
  const double vRdc = 0.12 * k * std::cbrt(100 * raised * 30);
  EXPECT_NEAR(Column(r, 15), vRdc, vRdc * 1e-4);
  EXPECT_GT(vRdc, vEd);
}

// The inner column with a second opening, round, 300 across at z = 900 in
// front of it. The first pass checks the bars phi 16 at 150: rho = 201.1 /
// 150 / 250 = 0.536 %, vRd,c = 0.12 k (100 rho 30)^(1/3) = 0.12 x 1.894 x
// 16.08^(1/3) = 0.574 MPa, and the Norwegian annex bounds vRd,max by 1.6
// vRd,c u1 / (beta u0): for the first load (beta 1.125, u1 4349, u0 1600)
// 1.6 x 0.574 x 4349 / (1.125 x 1600) = 2.22 MPa, under vEd,0 = beta 800 kN
// / (u0 d) = 2.25 MPa. The second load raises the bars (it needs rho 0.603 %,
// which spacings down to 50 reach; the first load's 1.62 % they do not), so
// the second pass checks vRd,c = 0.602 and vRd,max = 2.33 MPa: the results
// shown pass, and no box may say the crushing capacity is exceeded. With 20 %
// more force the shown results exceed it and the box says so.
TEST(SlabpunchExamples, TheCrushingWarningFollowsTheResultsShown) {
  std::ifstream in(kExamples / "slabpunch-innersoyle.tvxo.json");
  std::stringstream text;
  text << in.rdbuf();
  const std::string kept = text.str();
  const std::string round = R"({"class": "CBPlateUtsparing", "columns": [], "lists": [{"max": 2147483647, "records": [
      {"class": "CTvxGeoflateSirk", "columns": [
        {"id": 5, "kind": "float", "value": 900.0}, {"id": 4, "kind": "float", "value": 0.0},
        {"id": 3, "kind": "float", "value": 300.0}, {"id": 2, "kind": "float", "value": 200.0},
        {"id": 1, "kind": "float", "value": 200.0}, {"id": 0, "kind": "int", "value": 1}], "lists": []}]}]}, )";
  const size_t opening = kept.rfind('{', kept.find(R"("class": "CBPlateUtsparing")"));
  ASSERT_NE(opening, std::string::npos);
  const std::string force = R"({"id": 1, "kind": "float", "value": -800.0})";
  ASSERT_NE(kept.find(force), std::string::npos);
  const std::filesystem::path dir = tvxtest::MakeTempDir("crushing");
  for (const double factor : {1.0, 1.2}) {
    SCOPED_TRACE(factor);
    std::string json = kept;
    json.insert(opening, round);
    json.replace(json.find(force), force.size(),
                 R"({"id": 1, "kind": "float", "value": )" + std::to_string(-800 * factor) + "}");
    const std::string path = (dir / ("rund" + std::to_string(static_cast<int>(factor * 10)) + ".tvxo")).string();
    std::string error, calculated;
    ASSERT_TRUE(TvxWriteDocument(json, path, error)) << error;
    ::testing::internal::CaptureStderr();
    const bool ok = TvxCalcDocument(path, "", calculated, error);
    const std::string boxes = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(ok) << error;
    const Value doc = tvxjson::Parse(calculated);
    std::vector<const Value*> results, openings;
    Collect(doc.Member("root", "root"), "CTGPResultEURec", results);
    Collect(doc.Member("root", "root"), "CTvxGeoflateSirk", openings);
    ASSERT_EQ(openings.size(), 1u);
    ASSERT_EQ(results.size(), 2u);
    const Value& first = *results[0];
    // vEd,0 = beta |N| / (u0 d) and vRd,max = 1.6 vRd,c u1 / (beta u0).
    const double beta = Column(first, 8), u1 = Column(first, 3), u0 = Column(first, 2);
    EXPECT_NEAR(u0, 1600, 1e-3);
    const double vEd0 = beta * 800e3 * factor / (u0 * kD);
    const double vRdMax = 1.6 * Column(first, 15) * u1 / (beta * u0);
    EXPECT_NEAR(Column(first, 11), vEd0, 1e-4 * vEd0);
    EXPECT_NEAR(Column(first, 13), vRdMax, 1e-4 * vRdMax);
    const bool exceeded = vEd0 > vRdMax;
    EXPECT_EQ(exceeded, factor > 1.0);
    EXPECT_EQ(boxes.find("Trykkbruddkapasiteten overskredet") != std::string::npos, exceeded) << boxes;
  }
}

// Edge column flush with the edge x = 200: u1 = c2 + 2 c1 + pi 2d less the
// cut 175 of the opening in front of it; u1* = c2 + 2 (c1 / 2) + pi 2d less
// the same; u0 = c2 + 3 d.
TEST(SlabpunchExamples, EdgeColumnBesideAnOpening) {
  Calculated c = Calculate("slabpunch-kantsoyle.tvxo");
  ASSERT_EQ(c.results.size(), 1u);
  const Value& r = *c.results[0];
  const double u1 = 1200 + 2 * kPi * kD - 175, u1Reduced = 800 + 2 * kPi * kD - 175;
  EXPECT_EQ(Column(r, 1), 1);
  EXPECT_NEAR(Column(r, 3), u1, u1 * 1e-4);
  EXPECT_NEAR(Column(r, 4), u1Reduced, u1Reduced * 1e-4);
  EXPECT_NEAR(Column(r, 8), u1 / u1Reduced, 1e-4);
  EXPECT_NEAR(Column(r, 2), 400 + 3 * kD, 1e-3);
  EXPECT_NEAR(Column(r, 12), u1 / u1Reduced * 400e3 / (u1 * kD), 1e-4);
}

// Corner column in the corner of x = 200 and z = 200: u1 = c1 + c2 + pi d
// less 175; u1* = c1 / 2 + c2 / 2 + pi d less the 87.5 of the cut inside the
// centre line; u0 = 3 d. It carries 150 kN: vEd,0 = beta 150 kN / (u0 d) =
// 1.2846 x 150e3 / (750 x 250) = 1.028 MPa, within the annex's vRd,max =
// 1.6 vRd,c u1 / (beta u0) = 1.6 x 0.574 x 1410.4 / (1.2846 x 750) =
// 1.344 MPa; vEd = beta 150 kN / (u1 d) = 0.546 MPa, below vRd,c.
TEST(SlabpunchExamples, CornerColumnBesideAnOpening) {
  Calculated c = Calculate("slabpunch-hjornesoyle.tvxo");
  ASSERT_EQ(c.results.size(), 1u);
  const Value& r = *c.results[0];
  const double u1 = 800 + kPi * kD - 175, u1Reduced = 400 + kPi * kD - 87.5;
  EXPECT_EQ(Column(r, 1), 2);
  EXPECT_NEAR(Column(r, 3), u1, u1 * 1e-4);
  EXPECT_NEAR(Column(r, 4), u1Reduced, u1Reduced * 1e-4);
  EXPECT_NEAR(Column(r, 8), u1 / u1Reduced, 1e-4);
  EXPECT_NEAR(Column(r, 2), 3 * kD, 1e-3);
  const double beta = u1 / u1Reduced, vRdc = 0.12 * (1 + std::sqrt(200 / kD)) * std::cbrt(100 * 201.06 / 150 / kD * 30);
  EXPECT_NEAR(Column(r, 15), vRdc, 1e-3 * vRdc);
  const double vEd0 = beta * 150e3 / (3 * kD * kD), vRdMax = 1.6 * vRdc * u1 / (beta * 3 * kD);
  EXPECT_NEAR(Column(r, 11), vEd0, 1e-3 * vEd0);
  EXPECT_NEAR(Column(r, 13), vRdMax, 1e-3 * vRdMax);
  EXPECT_NEAR(Column(r, 12), beta * 150e3 / (u1 * kD), 1e-3);
  EXPECT_LT(vEd0, vRdMax);
}

// The form's formula choice each example stands on: 4 "Innersøyle" for the
// inner column, 5 "Kant- eller hjørnesøyle" for the edge and corner columns.
TEST(SlabpunchExamples, EachShowsTheFormulaOfItsColumn) {
  const std::pair<const char*, int> examples[] = {
      {"slabpunch-innersoyle.tvxo", 4}, {"slabpunch-kantsoyle.tvxo", 5}, {"slabpunch-hjornesoyle.tvxo", 5}};
  for (const auto& [file, formula] : examples) {
    SCOPED_TRACE(file);
    Calculated c = Calculate(file);
    std::vector<const Value*> statics;
    Collect(c.doc.Member("root", "root"), "CStatGjenPlate", statics);
    ASSERT_EQ(statics.size(), 1u);
    EXPECT_EQ(Column(*statics[0], 8), formula);
  }
}

}  // namespace
