// The design of a footing slab without shear reinforcement: the bottom bars
// that carry the bending are raised while the one-way shear resistance of
// EN 1992-1-1 6.2.2(1), which grows with rho_l up to 0.02, is below the
// design shear at d from the column face; where even rho_l = 0.02 does not
// carry it, the design keeps those bars and the shear warning stays.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/concrete/reinforcement_data.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/calculation/footing_parts.h"
#include "programs/footings/model/pad_load_case.h"
#include "programs/footings/model/calc_options.h"
#include "programs/footings/model/bar_layers.h"
#include "programs/footings/model/footing_material.h"
#include "programs/footings/model/footing_results.h"
#include "tests/footings_design/design_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace {

constexpr double kPi = std::numbers::pi;

// The pad example's footing, 2000 x 3000 under a centric 400 x 400 column,
// bottom bars 16 mm (X at cover 50, Z on them at 66), designed under one
// ultimate combination 1.2 x 800 + 1.5 x 300 = 1410 kN.
struct Pad : designfix::Document {
  explicit Pad(float thickness, float n) : Document(GEO_MODEL_PAD) {
    SetTestPad(thickness);
    for (const auto& [list, cover, top] :
         {std::tuple{GEO_LIST_BOTTOM_BARS, 50.f, 50.f}, std::tuple{GEO_LIST_BOTTOM_BARS_Z, 66.f, 62.f}}) {
      auto* data = DynamicDowncast<CKGenArmTvxRec>(Root()->GetMaterialRecord()->GetGenArmRecord(list));
      data->StoreFloat(16, CKGenArmTvxRec::colBottomDiameter);
      data->StoreFloat(cover, CKGenArmTvxRec::colBottomCover);
      data->StoreFloat(12, CKGenArmTvxRec::colTopDiameter);
      data->StoreFloat(top, CKGenArmTvxRec::colTopCover);
    }
    AddTestCombination(GEO_COMBINATION_STR, n);
  }
  // A design run with the capacity check; the caller's boxes answer it.
  int Design() {
    CRarovaBerRec* options = Root()->GetCalcOptions();
    for (int c = CRarovaBerRec::colStability; c <= CRarovaBerRec::colPunching; ++c) options->m_options[c] = 0;
    options->m_options[CRarovaBerRec::colDesign] = 1;
    options->m_options[CRarovaBerRec::colCapacity] = 1;
    options->m_mode = GEO_MODE_DESIGN;
    return doc.RunCalculation();
  }
  CLArmFGeoRec* Layer(int list) { return DynamicDowncast<CLArmFGeoRec>(List(list)->GetRecord(0)); }
  CGeoKapBDResult* Capacity(int index) {
    return DynamicDowncast<CGeoKapBDResult>(Root()->GetConcreteResultList(0)->GetRecord(index));
  }
};

// VRd,c of 6.2.2(1) per metre under the Norwegian annex (CRd,c = 0.18 /
// 1.5, fck = 25), kN/m, without the vmin floor (below the values here).
double HandVRdc(double as, double d) {
  const double k = std::min(1 + std::sqrt(200 / d), 2.0), rho = std::min(as / (1000 * d), 0.02);
  return 0.12 * k * std::cbrt(100 * rho * 25) * d;
}

}  // namespace

// The pad example designed, t = 600: the length direction (Z, d = 600 - 66
// - 8 = 526) has a = 1.3 m to the edge under the net pressure 1410 / 6 =
// 235 kN/m2: m = 235 x 1.3^2 / 2 = 198.6 kNm/m needs 892 mm2/m (16 at
// 220), whose VRd,c = 0.12 x 1.617 x (100 x 0.00174 x 25)^(1/3) x 526 =
// 166.5 kN/m; vmin = 0.035 x 1.617^(2/3) x 25^(1/2) x 526 = 126.9 kN/m.
// VEd at d from the face = 235 (1.3 - 0.526) = 181.9 kN/m: Tred/Vd 1.09 on
// the bending's bars. The shear needs vEd = 181.9 / 526 = 0.3458 MPa =
// 0.12 x 1.617 (100 rho 25)^(1/3): rho = 0.002266, 1191.7 mm2/m, 201.1 /
// 1191.7 = 168.7 mm: 16 at 160 (1256.6 mm2/m), VRd,c 185.2 kN/m, 0.982.
// The width direction (X, d = 542, a = 0.8) needs only its minimum: VEd =
// 235 x 0.258 = 60.6 kN/m.
TEST(PadShearDesign, ThePadExamplesLengthDirectionGetsTheBarsItsShearNeeds) {
  Pad p(600, 1410);
  // The shear carried, and said to have chosen the bars.
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText(
      "Dimensjonering: skjærkraften bestemmer underkantarmeringen, som er økt utover det momentet krever for å gi "
      "skjærkapasitet uten skjærarmering etter EN 1992-1-1 6.2.2(1). Øk tykkelsen av fundamentet.");
  ASSERT_TRUE(p.Design() & FOOTING_STATE_CAPACITY);
  EXPECT_EQ(boxes.Shown().size(), 1u);
  EXPECT_FLOAT_EQ(p.Layer(GEO_LIST_BOTTOM_BARS_Z)->m_spacing, 160);
  const double as = kPi * 64 * 1000 / 160, d = 526, shear = 235 * (1.3 - 0.526);
  for (int i : {2, 3}) {
    SCOPED_TRACE(i);
    CGeoKapBDResult* z = p.Capacity(i);
    ASSERT_EQ(z->m_part, "Z");
    EXPECT_NEAR(z->Value(CGeoKapBDResult::colShear), shear, 0.002 * shear);
    EXPECT_NEAR(z->Value(CGeoKapBDResult::colShearCapacity), HandVRdc(as, d), 0.005 * HandVRdc(as, d));
    EXPECT_NEAR(z->Value(CGeoKapBDResult::colShearUtil), shear / HandVRdc(as, d), 0.01);
    EXPECT_LE(z->Value(CGeoKapBDResult::colShearUtil), 1.0f);
  }
  // One bar spacing wider (170: 1182.7 mm2/m) would not carry it.
  EXPECT_LT(HandVRdc(kPi * 64 * 1000 / 170, d), shear);
  for (int i : {0, 1}) EXPECT_LT(p.Capacity(i)->Value(CGeoKapBDResult::colShearUtil), 1.0f);
}

// t = 350 under 1500 kN: VEd = 250 (1.3 - d) is above VRd,c even at rho_l
// = 0.02, so the design lays 0.02 b d. With 16 mm bars (d = 276) that is
// 5520 mm2/m, 16 at 201.1 / 5.52 = 36.4 -> 30 mm: 14 mm between the bars,
// less than dg + 5 = 25 mm (EN 1992-1-1 8.2 (2)). 20 mm bars lie at d = 350
// - 66 - 10 = 274: 5480 mm2/m, 314.2 / 5.48 = 57.3 -> 50 mm, 30 mm clear.
// k = 1 + sqrt(200 / 274) = 1.854, VRd,c = 0.12 x 1.854 x 50^(1/3) x 274 =
// 224.7 kN/m against VEd = 250 x 1.026 = 256.5 kN/m: the shear warning
// stays, Tred/Vd = 1.14.
TEST(PadShearDesign, WhereEvenTwoPerCentDoNotCarryTheShearTheWarningStays) {
  Pad p(350, 1500);
  tvxtest::ScriptedMessageBox boxes;
  // The width direction (designed first) carries its shear on raised bars,
  // which is said; the length direction cannot.
  boxes.ExpectText(
      "Dimensjonering: skjærkraften bestemmer underkantarmeringen, som er økt utover det momentet krever for å gi "
      "skjærkapasitet uten skjærarmering etter EN 1992-1-1 6.2.2(1). Øk tykkelsen av fundamentet.");
  boxes.ExpectText("Skjærkapasiteten er overskredet");
  ASSERT_TRUE(p.Design() & FOOTING_STATE_CAPACITY);
  EXPECT_FLOAT_EQ(p.Layer(GEO_LIST_BOTTOM_BARS_Z)->m_diameter, 20);
  EXPECT_FLOAT_EQ(p.Layer(GEO_LIST_BOTTOM_BARS_Z)->m_spacing, 50);
  const double d = 274, shear = 250 * (1.3 - 0.274), vrdc = HandVRdc(1000 * d * 0.02, d);
  CGeoKapBDResult* z = p.Capacity(3);
  EXPECT_NEAR(z->Value(CGeoKapBDResult::colShearCapacity), vrdc, 0.005 * vrdc);
  EXPECT_NEAR(z->Value(CGeoKapBDResult::colShearUtil), shear / vrdc, 0.01);
}
