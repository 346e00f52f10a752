// The punching calculation of slabpunch against EN 1992-1-1 6.4 worked out
// by hand: an inner column 400 x 400 with d = 250 and N = -800 kN (u1, beta,
// vEd, vRd,c, vRd,max and the links it needs), the second pass that starts
// from raised bars, an edge and a corner column beside an opening, and the
// shear-reinforcement results the plate statics records.
//
// C30/37 under the recommended values: CRd,c = 0.18 / 1.5 = 0.12,
// vmin = 0.035 k^1.5 fck^0.5, vRd,max = 0.4 nu fcd with nu = 0.6 (1 - fck/250)
// and fcd = fck / 1.5, fywd,ef = 250 + 0.25 d. Bars phi 16 at 150 in both
// directions: As = 1340.4 mm2/m, rho_l = As / (1000 d).
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <numbers>

#include "framework/records/undo.h"
#include "platform/core/resources.h"
#include "tests/slabpunch/slabpunch_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace {

using gjenfix::Document;

constexpr double kPi = std::numbers::pi;
constexpr double kD = 250, kFck = 30;
const double kAs150 = kPi / 4 * 16 * 16 * 1000 / 150;  // 1340.4 mm2/m
const double kK = 1 + std::sqrt(200 / kD);             // 1.894

// vRd,c of (6.47) for a ratio, with vmin below it.
double VRdc(double rho) {
  const double byBars = 0.12 * kK * std::cbrt(100 * std::min(rho, 0.02) * kFck);
  return std::max(byBars, 0.035 * std::pow(kK, 1.5) * std::sqrt(kFck));
}
const double kVRdMax = 0.4 * 0.6 * (1 - kFck / 250) * kFck / 1.5;  // 4.224

// Hand values of the inner column 400 x 400 with Mx = 80 kNm (e = 100 mm):
// u1 = 2 (400 + 400) + 2 pi 2d, W1 = c1²/2 + c1 c2 + 4 c2 d + 16 d² + 2 pi d c1,
// beta = 1 + k e u1 / W1 with k = 0.6 for c1 / c2 = 1.
const double kU1 = 1600 + 4 * kPi * kD;                                                               // 4741.6
const double kW1 = 400.0 * 400 / 2 + 400.0 * 400 + 4 * 400 * kD + 16 * kD * kD + 2 * kPi * kD * 400;  // 2.268e6
const double kBeta = 1 + 0.6 * 100 * kU1 / kW1;                                                       // 1.1254
const double kVEd = kBeta * 800e3 / (kU1 * kD);                                                       // 0.7595

// Engine values are floats stored through a record: 1e-4 relative where
// nothing is integrated, the perimeter's W1 numerically to 0.1 %.
void ExpectRelative(double actual, double expected, double tolerance, const char* what) {
  EXPECT_NEAR(actual, expected, std::fabs(expected) * tolerance) << what;
}

TEST(SlabpunchCalculation, InnerColumnMatchesTheHandValuesAndNeedsLinks) {
  Document d;
  gjenfix::SlabWithBars(d);
  d.Builder().AddLoad(-800, 80);
  ASSERT_EQ(d.Run()->Calculate(), 1);
  CTGPResultEURec* r = d.Result();
  ASSERT_NE(r, nullptr);
  const double rho = kAs150 / (1000 * kD);
  EXPECT_EQ(r->GetInt(1), 0);  // inner
  ExpectRelative(r->GetFloat(9), kD, 1e-6, "d");
  ExpectRelative(r->GetFloat(3), kU1, 1e-4, "u1");
  ExpectRelative(r->GetFloat(8), kBeta, 1e-3, "beta");
  ExpectRelative(r->GetFloat(12), kVEd, 1e-3, "vEd");
  ExpectRelative(r->GetFloat(10), rho * 100, 1e-4, "rho in %");
  ExpectRelative(r->GetFloat(15), VRdc(rho), 1e-4, "vRd,c");
  ExpectRelative(r->GetFloat(16), VRdc(0.02), 1e-4, "vRd,c at 2 %");
  // Crushing at u0 = 2 (c1 + c2): vEd,0 = beta |N| / (u0 d) against vRd,max.
  ExpectRelative(r->GetFloat(2), 1600, 1e-6, "u0");
  ExpectRelative(r->GetFloat(11), kBeta * 800e3 / (1600 * kD), 1e-3, "vEd,0");
  ExpectRelative(r->GetFloat(13), kVRdMax, 1e-4, "vRd,max");
  // vEd > vRd,c: links by (6.52) at sr = 0.75 d, fywd,ef = 312.5:
  // Asw = (vEd - 0.75 vRd,c) u1 sr / (1.5 fywd,ef), about 624 mm2 per perimeter.
  ASSERT_GT(kVEd, VRdc(rho));
  const double fywdEf = 250 + 0.25 * kD;
  ExpectRelative(r->GetFloat(18), fywdEf, 1e-6, "fywd,ef");
  ExpectRelative(r->GetFloat(20), 0.75 * kD, 1e-6, "sr");
  const double asw = (kVEd - 0.75 * VRdc(rho)) * kU1 * 0.75 * kD / (1.5 * fywdEf);
  ExpectRelative(r->GetFloat(21), asw, 2e-3, "Asw per perimeter");
  // Legs of phi 10: enough for Asw, rounded up, and at least the 1.5 d spacing along u1.
  const int legsForArea = static_cast<int>(asw / (kPi * 25) + 0.98);
  EXPECT_EQ(r->GetInt(22), legsForArea);
  EXPECT_GE(r->GetInt(24), std::max(legsForArea, static_cast<int>(std::ceil(kU1 / (1.5 * kD)))));
  // Without a smallest spacing the bars stay as entered.
  EXPECT_EQ(d.Layer(0)->GetFloat(CBTArmSTvxRec::colSpacing), 150.0f);
  EXPECT_EQ(d.Layer(3)->GetFloat(CBTArmSTvxRec::colSpacing), 150.0f);
}

// With a smallest spacing of 60 the bars can reach rho = 1.34 %, more than
// the (vEd / (CRd,c k))³ / (100 fck) = 1.24 % that makes vRd,c = vEd: the
// first pass raises them by rho / rho_required, rounded down to 5 mm
// (150 x 0.431 = 64.7 -> 60), and the second pass needs no links.
TEST(SlabpunchCalculation, SecondPassStartsFromTheRaisedBars) {
  Document d;
  gjenfix::SlabWithBars(d, 60);
  d.Builder().AddLoad(-800, 80);
  const double rho = kAs150 / (1000 * kD);
  const double rhoRequired = std::pow(kVEd / (0.12 * kK), 3) / (100 * kFck);
  ASSERT_GT(rhoRequired, rho);
  ASSERT_LT(rhoRequired, kPi / 4 * 256 * 1000 / 60 / (1000 * kD));
  const double scaled = 150 * rho / rhoRequired;
  const float expected = static_cast<float>(5 * std::floor(scaled / 5));
  ASSERT_EQ(expected, 60.0f);

  ASSERT_EQ(d.Run()->Calculate(), 1);
  EXPECT_EQ(d.Layer(0)->GetFloat(CBTArmSTvxRec::colSpacing), expected);
  EXPECT_EQ(d.Layer(3)->GetFloat(CBTArmSTvxRec::colSpacing), expected);
  CTGPResultEURec* r = d.Result();
  ASSERT_NE(r, nullptr);
  const double raised = kPi / 4 * 256 * 1000 / 60 / (1000 * kD);
  ExpectRelative(r->GetFloat(10), raised * 100, 1e-4, "rho of the raised bars");
  ExpectRelative(r->GetFloat(15), VRdc(raised), 1e-4, "vRd,c of the raised bars");
  EXPECT_GT(VRdc(raised), kVEd);
  // No links: their values stay not computed.
  EXPECT_EQ(r->GetFloat(21), FLT_MAX);
  EXPECT_EQ(r->GetInt(24), INT_MAX);
  // Calculated again, the bars stay where they are and sections made before
  // are gone: the result depends on the input only.
  CTvxRecordList* sectionsX = d.Run()->GetPlate()->GetList(TEK_LIST_SECTIONS);
  d.Run()->GetPlateStatics()->InitSection(
      DynamicDowncast<CBPlateTverr>(CTvxRecordList::GetAt(sectionsX->Append(nullptr, 0, nullptr))), 700);
  ASSERT_EQ(sectionsX->GetCount(), 2);
  ASSERT_EQ(d.Run()->Calculate(), 1);
  EXPECT_EQ(d.Layer(0)->GetFloat(CBTArmSTvxRec::colSpacing), expected);
  EXPECT_EQ(d.Run()->GetPlate()->GetList(TEK_LIST_SECTIONS)->GetCount(), 1);
}

// The document's calculation clears the undo history before it runs, so the
// raised bars stay and cannot be undone (the help text says so); the state
// becomes 1, and 0 again when a calculation fails.
TEST(SlabpunchCalculation, DocumentRunRaisesBarsThatCannotBeUndone) {
  Document d;
  gjenfix::SlabWithBars(d, 60);
  {
    CTvxUndoActionScope action(d.doc.GetUndoList(), 0);
    d.Builder().AddLoad(-800, 80);
  }
  std::string text;
  ASSERT_TRUE(d.doc.GetUndoMenuText(text));
  ASSERT_TRUE(d.doc.HasInput());
  EXPECT_EQ(d.doc.RunCalculation(), kGjenResultsValid);
  EXPECT_EQ(d.doc.GetCalcState(), kGjenResultsValid);
  EXPECT_FALSE(d.doc.GetUndoMenuText(text));
  d.doc.UndoCommand();
  EXPECT_EQ(d.Layer(0)->GetFloat(CBTArmSTvxRec::colSpacing), 60.0f);
  EXPECT_EQ(d.Run()->GetForces()->GetCount(), 1);
  // A load that fails its check: no results.
  d.Builder().AddLoad(-100, 0, 0, -5);
  tvxtest::ScriptedMessageBox boxes;
  boxes.Expect();
  EXPECT_EQ(d.doc.RunCalculation(), 0);
  EXPECT_EQ(d.doc.GetCalcState(), 0);
}

// Column 400 x 400 with its right face on the slab edge (x = 200), loaded
// towards the inside (Mz = -40 kNm), and an opening 200 x 200 at
// x = -1000 .. -800 on the centre line. Hand values: u1 = c2 + 2 c1 + pi 2d
// = 2770.8 less the part of the inner side x = -700 between the rays from
// the centre to the opening's near corners (-800, +-100): |z| <= 87.5, 175
// mm. u1* = c2 + 2 min(1.5 d, c1 / 2) + pi 2d less the same 175.
// beta = u1 / u1*; u0 = c2 + 3 d (< c2 + 2 c1).
TEST(SlabpunchCalculation, EdgeColumnBesideAnOpening) {
  Document d;
  gjenfix::SlabWithBars(d);
  CGjenBuilder b = d.Builder();
  b.SetEdge(kPunRight, 200);
  b.SetFormula(kGjenFormulaEdgeOrCorner);
  b.AddOpening(200, 200, -900, 0);
  b.AddLoad(-400, 0, -40);
  ASSERT_EQ(d.Run()->Calculate(), 1);
  CTGPResultEURec* r = d.Result();
  ASSERT_NE(r, nullptr);
  const double cut = 2 * 700 * 100.0 / 800;
  const double u1 = 400 + 800 + 2 * kPi * kD - cut;
  const double u1Reduced = 400 + 2 * std::min(1.5 * kD, 200.0) + 2 * kPi * kD - cut;
  EXPECT_EQ(r->GetInt(1), 1);  // edge
  ExpectRelative(r->GetFloat(3), u1, 1e-3, "u1");
  ExpectRelative(r->GetFloat(4), u1Reduced, 1e-3, "u1*");
  ExpectRelative(r->GetFloat(8), u1 / u1Reduced, 2e-3, "beta");
  ExpectRelative(r->GetFloat(12), u1 / u1Reduced * 400e3 / (u1 * kD), 2e-3, "vEd");
  ExpectRelative(r->GetFloat(2), 400 + 3 * kD, 1e-6, "u0");
}

// Column 400 x 400 in the corner of the edges x = 200 and z = 200, loaded
// towards the inside in both directions, and an opening 200 x 200 at
// z = -1000 .. -800 on the centre line. Hand values: u1 = c1 + c2 + pi d
// = 1585.4 less 175 on the side z = -700; u1* = 2 min(1.5 d, c / 2) + pi d
// less the part of the cut inside the centre lines (x < 0), 87.5.
// beta = u1 / u1*; u0 = 3 d (< c1 + c2).
TEST(SlabpunchCalculation, CornerColumnBesideAnOpening) {
  Document d;
  gjenfix::SlabWithBars(d);
  CGjenBuilder b = d.Builder();
  b.SetEdge(kPunRight, 200);
  b.SetEdge(kPunUnder, 200);
  b.SetFormula(kGjenFormulaEdgeOrCorner);
  b.AddOpening(200, 200, 0, -900);
  b.AddLoad(-300, 30, -30);
  ASSERT_EQ(d.Run()->Calculate(), 1);
  CTGPResultEURec* r = d.Result();
  ASSERT_NE(r, nullptr);
  const double cut = 2 * 700 * 100.0 / 800;
  const double u1 = 800 + kPi * kD - cut;
  const double u1Reduced = 2 * std::min(1.5 * kD, 200.0) + kPi * kD - cut / 2;
  EXPECT_EQ(r->GetInt(1), 2);  // corner
  ExpectRelative(r->GetFloat(3), u1, 1e-3, "u1");
  ExpectRelative(r->GetFloat(4), u1Reduced, 1e-3, "u1*");
  ExpectRelative(r->GetFloat(8), u1 / u1Reduced, 2e-3, "beta");
  ExpectRelative(r->GetFloat(12), u1 / u1Reduced * 300e3 / (u1 * kD), 2e-3, "vEd");
  ExpectRelative(r->GetFloat(2), 3 * kD, 1e-6, "u0");
}

// A new document stands on the inner formula; ticking a slab edge moves the
// formula to the edge or corner column's, and clearing it moves it back. A
// document that keeps the inner formula with an edge ticked (an older file)
// is still checked as an edge column, and the run says so. The column
// 400 x 400 flush with the edge x = 200, d = 250, a = 500, N = -400 kN:
// u1 = 400 + 2 x 400 + 500 pi = 2770.80, u1* = 400 + 2 x 200 + 500 pi =
// 2370.80: beta = u1 / u1* = 1.16872 (not 1.000 of an inner column).
TEST(SlabpunchCalculation, AnEdgeColumnIsCheckedAsOneWhateverTheFormulaField) {
  Document d;
  gjenfix::SlabWithBars(d);
  CStatGjenPlate* statics = d.Run()->GetPlateStatics();
  ASSERT_NE(statics, nullptr);
  EXPECT_EQ(statics->GetInt(CBStatikkEUPlate::colFormula), kGjenFormulaInner);
  CGjenBuilder b = d.Builder();
  b.SetEdge(kPunRight, 200);
  EXPECT_EQ(statics->GetInt(CBStatikkEUPlate::colFormula), kGjenFormulaEdgeOrCorner);
  b.AddLoad(-400, 0, 0);
  const double u1 = 1200 + 2 * kPi * kD, u1Reduced = 800 + 2 * kPi * kD;
  {
    tvxtest::ScriptedMessageBox boxes;
    ASSERT_EQ(d.Run()->Calculate(), 1);
    EXPECT_TRUE(boxes.Shown().empty());
  }
  ASSERT_NE(d.Result(), nullptr);
  EXPECT_EQ(d.Result()->GetInt(1), 1);
  ExpectRelative(d.Result()->GetFloat(8), u1 / u1Reduced, 1e-4, "beta with the edge formula");
  // An older file: the edge ticked, the formula left on the inner column.
  b.SetFormula(kGjenFormulaInner);
  {
    tvxtest::ScriptedMessageBox boxes;
    boxes.ExpectText(TvxLoadString(PUN_MSG_CHECKED_AS_EDGE));
    ASSERT_EQ(d.Run()->Calculate(), 1);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].type & MB_ICONINFORMATION, MB_ICONINFORMATION);
  }
  EXPECT_EQ(d.Result()->GetInt(1), 1);
  ExpectRelative(d.Result()->GetFloat(8), u1 / u1Reduced, 1e-4, "beta with the inner formula");
  ExpectRelative(d.Result()->GetFloat(12), u1 / u1Reduced * 400e3 / (u1 * kD), 1e-4, "vEd");
  // Clearing the edge moves the formula back.
  statics->SetInt(0, TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL, nullptr,
                  CBStatikkPlate::colHasRight);
  EXPECT_EQ(statics->GetInt(CBStatikkEUPlate::colFormula), kGjenFormulaInner);
}

// The same column with Mz = +40 kNm turning the load towards the edge
// (e3 = -Mz / N = 100 mm outwards): (6.39) with u1 and W1 of the edge's
// perimeter, e from its centroid. xc = -(400 x 700 + 2 x 500 (200 pi / 2 +
// 500)) / u1 = -394.890; W1 = int |x - xc| dl = 400 (700 - 394.890) + 2 x 400
// x 394.890 + 2 x 500 (2 g phi0 + 1000 cos(phi0) - 500 - g pi / 2), g =
// 194.890, phi0 = asin(g / 500): 708797. beta = 1 + 0.6 x 2770.80 x
// (100 + 394.890) / 708797 = 2.1608.
TEST(SlabpunchCalculation, EdgeColumnWithTheMomentTowardsTheEdge) {
  Document d;
  gjenfix::SlabWithBars(d);
  CGjenBuilder b = d.Builder();
  b.SetEdge(kPunRight, 200);
  b.AddLoad(-400, 0, 40);
  ASSERT_EQ(d.Run()->Calculate(), 1);
  CTGPResultEURec* r = d.Result();
  ASSERT_NE(r, nullptr);
  const double u1 = 1200 + 2 * kPi * kD;
  const double xc = -(400.0 * 700 + 2 * 500 * (200 * kPi / 2 + 500)) / u1;
  const double g = -200 - xc, phi0 = std::asin(g / 500);
  const double w1 = 400 * (700 + xc) + 800 * -xc + 2 * 500 * (2 * g * phi0 + 1000 * std::cos(phi0) - 500 - g * kPi / 2);
  // The formula column names (6.39), "Moment utover (6.39)".
  EXPECT_EQ(r->GetInt(1), kPunOutwardFormula);
  ExpectRelative(r->GetFloat(6), w1, 1e-4, "W1 across the edge");
  ExpectRelative(r->GetFloat(8), 1 + 0.6 * u1 * (100 - xc) / w1, 1e-4, "beta");
  ExpectRelative(r->GetFloat(8), 2.1608, 1e-4, "beta by hand");
}

// The plate statics records the minimum reinforcement of the sections
// through the loaded area (bottom and top in X and Z) and one summary per
// direction; sections outside the area are made only by the base road.
TEST(SlabpunchCalculation, MinimumShearReinforcementAtTheLoadedArea) {
  Document d;
  gjenfix::SlabWithBars(d);
  d.Builder().AddLoad(-800, 80);
  ASSERT_EQ(d.Run()->Calculate(), 1);
  CTvxRecordList* minimum = d.Run()->GetMinShearReinforcement();
  ASSERT_NE(minimum, nullptr);
  ASSERT_EQ(minimum->GetCount(), 4);
  const char* names[] = {"X, UK", "X, OK", "Z, UK", "Z, OK"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(minimum->GetRecord(i)->GetString(CBTMinArmSkGjRec::colName), names[i]);
  // Top bars as entered: phi 16 at 150 per metre.
  CTvxRecord* topX = minimum->GetRecord(1);
  EXPECT_NEAR(topX->GetFloat(CBTMinArmSkGjRec::colArea), kAs150, 0.05);
  // EN 9.4.3: radial spacing 0.75 d, tangential 1.5 d inside u1 and 2 d outside;
  // (9.11) rho_w,min = 0.08 sqrt(fck) / fyk per m2 of slab with vertical links.
  EXPECT_NEAR(topX->GetFloat(CBTMinArmSkGjRec::colRadialSpacing), 0.75 * kD, 0.01);
  EXPECT_NEAR(topX->GetFloat(CBTMinArmSkGjRec::colTangentialInside), 1.5 * kD, 0.01);
  EXPECT_NEAR(topX->GetFloat(CBTMinArmSkGjRec::colTangentialOutside), 2 * kD, 0.01);
  EXPECT_NEAR(topX->GetFloat(CBTMinArmSkGjRec::colMinShearArea), 0.08 * std::sqrt(kFck) / 500 * 1e6 / 1.5, 0.5);
  EXPECT_EQ(d.Run()->GetShearSummaryList(0)->GetCount(), 1);
  EXPECT_EQ(d.Run()->GetShearSummaryList(3)->GetCount(), 1);
  EXPECT_EQ(d.Run()->GetSectionShearList(0)->GetCount(), 0);
}

// EN 9.3.1.1 / 9.2.1.1: the top over the column is in tension and needs the
// whole As,min = max(0.26 fctm / fyk, 0.0013) b d, fctm = 0.3 x 30^(2/3) =
// 2.896: 1.506 d per metre, 388.5 mm2/m for the X bars (d = 258), 364.4 for
// the Z bars (d = 242), not half of it. The bottom, in compression, keeps half of its minimum.
TEST(SlabpunchCalculation, TheTopOverTheColumnTakesTheWholeBendingMinimum) {
  Document d;
  gjenfix::SlabWithBars(d);
  d.Builder().AddLoad(-800, 80);
  ASSERT_EQ(d.Run()->Calculate(), 1);
  CTvxRecordList* minimum = d.Run()->GetMinShearReinforcement();
  ASSERT_NE(minimum, nullptr);
  ASSERT_EQ(minimum->GetCount(), 4);
  const double perD = 0.26 * 0.3 * std::pow(30.0, 2.0 / 3) / 500 * 1000;                        // fctm = 2.896
  EXPECT_NEAR(minimum->GetRecord(1)->GetFloat(CBTMinArmSkGjRec::colMinArea), perD * 258, 0.5);  // X, OK
  EXPECT_NEAR(minimum->GetRecord(3)->GetFloat(CBTMinArmSkGjRec::colMinArea), perD * 242, 0.5);  // Z, OK
  EXPECT_LT(minimum->GetRecord(0)->GetFloat(CBTMinArmSkGjRec::colMinArea), perD * 258 * 0.75);  // X, UK
}

}  // namespace
