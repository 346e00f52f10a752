// The strip foundation example, calculated by the document dump as the
// program calculates it and checked by hand against EN 1997-1 annex D.3:
// a strip 1600 wide and 400 thick at 1.0 m depth under a centred wall 300
// thick, on undrained clay with cu = 50 kN/m2 and 19 kN/m3, loaded by 150
// kN/m permanent and 60 kN/m with 10 kNm/m imposed.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "platform/core/services.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/strip_problem.h"
#include "programs/footings/model/stability_records.h"
#include "programs/footings/model/subsoil.h"
#include "tests/footings_design/design_fixture.h"
#include "tests/support/scripted_message_box.h"
#include "tools/tvxdump/json.h"
#include "tools/tvxdump/tvxdump.h"

namespace {

const std::filesystem::path kStrip = std::filesystem::path(TVX_EXAMPLES_DIR) / "footings-stripefundament.tvxp";

// The run's boxes, answered as by default and kept.
using KeptBoxes = tvxtest::AnyMessageBox;

}  // namespace

TEST(FootingsExamples, TheStripIsCalculatedByTheDump) {
  std::string json, error;
  ASSERT_TRUE(TvxCalcDocument(kStrip.string(), "", json, error)) << error;
  const tvxjson::Value doc = tvxjson::Parse(json);
  const int state = doc.Member("calcState", "state").AsInt("state");
  // Model, stability, bearing, the design and the section capacity.
  for (int bit : {FOOTING_STATE_MODEL, FOOTING_STATE_STABILITY, FOOTING_STATE_BEARING, FOOTING_STATE_CAPACITY})
    EXPECT_NE(state & bit, 0) << std::hex << state << " lacks " << bit;
}

TEST(FootingsExamples, TheStripsBearingIsTheHandValueOfAnnexD3) {
  designfix::Document d(GEO_MODEL_STRIP);
  ASSERT_TRUE(d.doc.OnOpenDocument(kStrip.string()));
  auto* strip = DynamicDowncast<CGStripeProblem>(d.Problem());
  ASSERT_NE(strip, nullptr);
  ASSERT_NE(strip->GetSubsoil(), nullptr);
  EXPECT_EQ(strip->GetSubsoil()->GetKind(), SOIL_UNDRAINED_D3);
  KeptBoxes boxes;
  ASSERT_TRUE(d.doc.HasInput());
  const int result = d.doc.RunCalculation();
  ASSERT_NE(result & FOOTING_STATE_BEARING, 0) << result;
  float gammaMax = 1, gammaMin = 1;
  d.Root()->GetPartialFactors(GEO_COMBINATION_GEO, 1, 0, gammaMax, gammaMin);

  // N per metre: 150 + 1.3 x 60 from the cases, and the weights with their
  // GEO factor: footing 1.6 x 0.4 x 25 = 16, wall below ground 0.3 x 0.6 x
  // 25 = 4.5, soil beside the wall 1.3 x 0.6 x 19 = 14.82.
  const double n = 150 + 1.3 * 60 + gammaMax * (16 + 4.5 + 14.82);
  // Only the imposed moment turns the centred strip: e = 1.3 x 10 / N.
  const double e = 1.3 * 10 / n;
  const double effective = 1.6 - 2 * e;
  // D.3: R/A' = (pi + 2) cu / gamma_cu bc sc ic + q, with bc = sc = ic = 1
  // for a long strip on level ground without horizontal load, gamma_cu 1.4
  // and q = 19 x 1.0 at the founding depth.
  const double capacity = (std::numbers::pi + 2) * 50 / 1.4 + 19 * 1.0;
  const double pressure = n / effective;

  ASSERT_EQ(d.List(GEO_LIST_BEARING)->GetCount(), 1);
  auto* bearing = DynamicDowncast<CStabilEnveisRec>(d.List(GEO_LIST_BEARING)->GetRecord(0));
  ASSERT_NE(bearing, nullptr);
  EXPECT_NEAR(std::fabs(bearing->Value(CStabilEnveisRec::colEccentricity)), 1000 * e, 0.5);
  EXPECT_NEAR(bearing->Value(CStabilEnveisRec::colEffectiveWidth), 1000 * effective, 1.0);
  EXPECT_NEAR(bearing->Value(CStabilEnveisRec::colPressure), pressure, 2e-3 * pressure);
  EXPECT_NEAR(bearing->Value(CStabilEnveisRec::colCapacity), capacity, 2e-3 * capacity);
  EXPECT_NEAR(bearing->Value(CStabilEnveisRec::colBearing), pressure / capacity, 3e-3);
  // Within the capacity: no bearing failure among the boxes.
  for (const std::string& box : boxes.shown) EXPECT_EQ(box.find("grunntrykk"), std::string::npos) << box;
}
