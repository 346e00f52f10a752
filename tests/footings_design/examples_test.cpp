// The pad foundation example calculated headless by the document dump, as
// the program calculates it, against EN 1992-1-1 by hand: 2000 x 3000 x 600,
// column 400 x 400 in the middle, bars 16 at 120 both ways (d 542 across
// the width, 526 along the length), C25/30 under the Norwegian annex
// (fcd = 0.85 x 25 / 1.5), the ultimate combination 1.2 x 800 + 1.5 x 300
// = 1410 kN: a net pressure of 235 kN/m2.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <vector>

#include "tools/tvxdump/json.h"
#include "tools/tvxdump/tvxdump.h"

namespace {

using tvxjson::Value;

const std::filesystem::path kExamples = TVX_EXAMPLES_DIR;
constexpr double kPi = std::numbers::pi;
constexpr double kNet = 1410.0 / 6;
constexpr double kDz = 600 - 50 - 16 - 8, kDx = 600 - 50 - 8;
const double kArea = kPi * 64 * 1000 / 120;  // 16 at 120: 1675.5 mm2/m

double Column(const Value& record, int id) {
  for (const Value& c : record.Member("columns", "columns").items)
    if (c.Member("id", "id").AsInt("id") == id) return c.Member("value", "value").AsNumber("value");
  ADD_FAILURE() << "no column " << id;
  return 0;
}

void Collect(const Value& record, const std::string& cls, std::vector<const Value*>& out) {
  if (const Value* name = record.Find("class"); name && name->text == cls) out.push_back(&record);
  const Value* lists = record.Find("lists");
  if (!lists) return;
  for (const Value& list : lists->items)
    for (const Value& child : list.Member("records", "records").items) Collect(child, cls, out);
}

// The records of the class in the lists of the record itself: the punching
// summaries of the problem, not the footing plate's result of each load.
void CollectOwn(const Value& record, const std::string& cls, std::vector<const Value*>& out) {
  if (const Value* lists = record.Find("lists"))
    for (const Value& list : lists->items)
      for (const Value& child : list.Member("records", "records").items)
        if (const Value* name = child.Find("class"); name && name->text == cls) out.push_back(&child);
}

}  // namespace

TEST(FootingsExamples, ThePadIsCalculatedWithItsGoverningRows) {
  std::string json, error;
  ASSERT_TRUE(TvxCalcDocument((kExamples / "footings-fundament.tvxp").string(), "", json, error)) << error;
  const Value doc = tvxjson::Parse(json);
  // Model, stability, bearing, section checks, capacity, crack and punching.
  EXPECT_EQ(doc.Member("calcState", "state").AsInt("state"), 0x177);
  std::vector<const Value*> capacity, crack, punching;
  Collect(doc.Member("root", "root"), "CGeoKapBDResult", capacity);
  Collect(doc.Member("root", "root"), "CGeoRissBDResult", crack);
  std::vector<const Value*> problems;
  Collect(doc.Member("root", "root"), "CGFundProblem", problems);
  ASSERT_EQ(problems.size(), 1u);
  CollectOwn(*problems[0], "CTGPResultEURec", punching);
  ASSERT_EQ(capacity.size(), 4u);
  ASSERT_EQ(crack.size(), 4u);
  ASSERT_EQ(punching.size(), 1u);

  // The length direction governs: a = 1300, m = 235 x 1.3^2 / 2 = 198.58 kNm/m.
  const Value& z = *capacity[3];
  const double moment = kNet * 1.3 * 1.3 / 2;
  EXPECT_NEAR(-Column(z, 2), moment, 0.05);
  // MRd = As fyd (d - 0.4 x), x = As fyd / (0.8 fcd b).
  const double fcd = 0.85 * 25 / 1.5, fyd = 500 / 1.15;
  const double x = kArea * fyd / (0.8 * fcd * 1000);
  const double mrd = kArea * fyd * (kDz - 0.4 * x) / 1e6;
  EXPECT_NEAR(-Column(z, 3), mrd, 0.001 * mrd);
  EXPECT_NEAR(Column(z, 4), moment / mrd, 0.002);
  // The shear at d from the face: 235 x (1.3 - 0.526).
  EXPECT_NEAR(Column(z, 12), kNet * (1.3 - kDz / 1000), 0.3);
  // The width direction: a = 800, m = 75.2 kNm/m.
  EXPECT_NEAR(-Column(*capacity[0], 2), kNet * 0.8 * 0.8 / 2, 0.05);

  // The quasi-permanent moment 890 / 6 x 1.3^2 / 2 and a crack width within 0.3 mm.
  const Value& w = *crack[3];
  EXPECT_NEAR(-Column(w, 2), 890.0 / 6 * 0.845, 0.05);
  EXPECT_GT(Column(w, 5), 0);
  EXPECT_LT(Column(w, 6), 1);

  // Punching: the governing perimeter at a from its length u = 1600 + 2 pi a;
  // V = 1410 less 235 over the area inside; vEd = V / (u d) with d = 534;
  // vRd,c = 0.12 k (100 rho 25)^(1/3) 2d/a.
  const Value& p = *punching[0];
  const double d = (kDx + kDz) / 2, u = Column(p, 3);
  const double a = (u - 1600) / (2 * kPi);
  EXPECT_GE(a, 0.5 * d - 1);
  EXPECT_LE(a, 2 * d + 1);
  const double inside = 0.16 + 1.6 * a / 1000 + kPi * a * a / 1e6;
  const double vEd = (1410 - kNet * inside) * 1000 / (u * d);
  EXPECT_NEAR(Column(p, 9), d, 1e-3);
  EXPECT_NEAR(Column(p, 12), vEd, 0.002 * vEd);
  const double k = 1 + std::sqrt(200 / d);
  const double rho = std::sqrt(kArea / (1000 * kDx) * kArea / (1000 * kDz));
  const double vRdc = std::max(0.12 * k * std::cbrt(100 * rho * 25), 0.035 * std::pow(k, 1.5) * 5) * 2 * d / a;
  EXPECT_NEAR(Column(p, 15), vRdc, 0.005 * vRdc);
  EXPECT_LT(Column(p, 12), Column(p, 15));
}

// The retaining wall example checked by the dump with the bars laid in: stem
// 300 with 12 mm bars at 120 and cover 50 on its back (d 244), at-rest
// pressure K0 = 0.45 of sand (20 kN/m3) over h = 2.5 m and the terrain load
// 10 kN/m2 at 1.5, the permanent factor 1.35:
// m = 1.35 x 0.45 x 20 x 2.5^3 / 6 + 1.5 x 0.45 x 10 x 2.5^2 / 2 = 52.73 kNm/m.
TEST(FootingsExamples, TheWallIsCheckedAtItsSections) {
  std::string json, error;
  ASSERT_TRUE(TvxCalcDocument((kExamples / "footings-stottemur.tvxp").string(), "", json, error)) << error;
  const Value doc = tvxjson::Parse(json);
  // Model, stability, bearing, section checks, capacity and crack.
  EXPECT_EQ(doc.Member("calcState", "state").AsInt("state"), 0x77);
  std::vector<const Value*> capacity, crack;
  Collect(doc.Member("root", "root"), "CGeoKapBDResult", capacity);
  Collect(doc.Member("root", "root"), "CGeoRissBDResult", crack);
  // Toe, heel and three stem levels.
  ASSERT_EQ(capacity.size(), 5u);
  ASSERT_EQ(crack.size(), 5u);
  const double moment = 1.35 * 0.45 * 20 * 15.625 / 6 + 1.5 * 0.45 * 10 * 6.25 / 2;
  const Value& foot = *capacity[2];
  EXPECT_NEAR(Column(foot, 1), 500, 1e-3);
  EXPECT_NEAR(-Column(foot, 2), moment, 0.002 * moment);
  // MRd = As fyd (d - 0.4 x), x = As fyd / (0.8 fcd b).
  const double as = kPi * 36 * 1000 / 120, d = 300 - 50 - 6;
  const double fcd = 0.85 * 25 / 1.5, fyd = 500 / 1.15;
  const double x = as * fyd / (0.8 * fcd * 1000);
  const double mrd = as * fyd * (d - 0.4 * x) / 1e6;  // 94.1 kNm/m
  EXPECT_NEAR(-Column(foot, 3), mrd, 0.002 * mrd);
  EXPECT_NEAR(Column(foot, 4), moment / mrd, 0.003);
  // The quasi-permanent moment with psi 0.6 on the terrain load, and every
  // section within its capacity and crack width.
  EXPECT_NEAR(-Column(*crack[2], 2), 0.45 * 20 * 15.625 / 6 + 0.6 * 0.45 * 10 * 6.25 / 2, 0.05);
  for (size_t i = 0; i < capacity.size(); ++i) {
    EXPECT_LT(Column(*capacity[i], 4), 1) << i;
    EXPECT_LT(Column(*capacity[i], 9), 1) << i;
    EXPECT_LT(Column(*crack[i], 6), 1) << i;
  }
}
