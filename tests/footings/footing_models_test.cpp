// The foundation models: the linear ground pressure and its split onto the
// footing parts (statics by hand, tolerance 1e-6), and the strip and the
// rectangular foundation run through the driver with the effective area and
// the undrained bearing capacity of EN 1997-1 annex D.3 worked by hand
// (tolerance 0.1 %).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/slabs/column_section.h"
#include "programs/footings/model/single_loads.h"
#include "programs/footings/calculation/footing_parts.h"
#include "engine/geotechnics/ground_pressure.h"
#include "programs/footings/model/pad_load_case.h"
#include "programs/footings/model/pad_problem.h"
#include "programs/footings/model/strip_problem.h"
#include "programs/footings/model/subsoil.h"
#include "tests/footings/footings_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace {

// ---------------------------------------------------------------------------
// The pressure of one direction

struct Load {
  int member;
  double x1, extent, q1, q2;
};

void ExpectLoads(const GroundPressure& p, std::initializer_list<Load> expected, const char* name) {
  ASSERT_EQ(p.loads.size(), expected.size()) << name;
  size_t i = 0;
  for (const Load& e : expected) {
    const GroundPressureLoad& l = p.loads[i++];
    EXPECT_EQ(l.member, e.member) << name << " load " << i;
    EXPECT_NEAR(l.x1, e.x1, 1e-6) << name << " load " << i;
    EXPECT_NEAR(l.extent, e.extent, 1e-6) << name << " load " << i;
    EXPECT_NEAR(l.q1, e.q1, 1e-6) << name << " load " << i;
    EXPECT_NEAR(l.q2, e.q2, 1e-6) << name << " load " << i;
  }
}

TEST(GroundPressure, CentricLoadIsUniform) {
  // B = 1000, wall at the middle, N = 100 kN/m downward: 100 kN/m2 on both parts.
  const GroundPressure p = SplitGroundPressure(500, 500, 0, -100);
  EXPECT_EQ(p.warnings, 0);
  EXPECT_NEAR(p.largest, -100, 1e-9);
  EXPECT_NEAR(p.farEdge, -100, 1e-9);
  EXPECT_NEAR(p.atJoint, -100, 1e-9);
  EXPECT_NEAR(p.contact, 1000, 1e-9);
  ExpectLoads(p, {{1, 0, 500, 100, 100}, {0, 0, 500, 100, 100}}, "centric");
}

TEST(GroundPressure, TrapezoidInTheKernAndTriangleBeyondIt) {
  // B = 1.2 m, N = 120 kN/m. At e = B/6: sigma = N/B (1 +- 6e/B) = 200 and 0.
  const GroundPressure kern = SplitGroundPressure(600, 600, 0.2, -120);
  EXPECT_EQ(kern.warnings, 0);
  EXPECT_NEAR(kern.largest, -200, 1e-9);
  EXPECT_NEAR(kern.farEdge, 0, 1e-9);
  // At the middle half way between 200 and 0.
  ExpectLoads(kern, {{0, 0, 600, 200, 100}, {1, 0, 600, 100, 0}}, "kern");

  // e = 0.3 m: contact 3 (0.6 - 0.3) = 0.9 m, sigma max = 2N / 0.9 = 266.67;
  // at the joint (0.6 m) 266.67 (1 - 0.6/0.9) = 88.89; the area 0.5 x 266.67 x 0.9 = N.
  const GroundPressure tri = SplitGroundPressure(600, 600, 0.3, -120);
  EXPECT_EQ(tri.warnings, SOIL_WARN_TRIANGLE);
  EXPECT_NEAR(tri.contact, 900, 1e-9);
  const double top = 240 / 0.9;
  ExpectLoads(tri, {{0, 0, 600, top, top / 3}, {1, 0, 300, top / 3, 0}}, "triangle");
  EXPECT_NEAR(0.5 * top * 0.9, 120, 1e-9);
}

TEST(GroundPressure, TheContactEndsWhereTheResultantPutsIt) {
  // B = 1.2 m split 800 / 400, N = 120, |e| = 0.4: contact 0.6 m, sigma max 400.
  struct Case {
    const char* name;
    double e;
    std::initializer_list<Load> loads;
  };
  const Case cases[] = {
      // Towards the left edge: the contact ends inside the left part.
      {"left", 0.4, {{0, 0, 600, 400, 0}}},
      // Towards the right edge: the whole right part and 200 mm of the left;
      // at the joint (0.4 m from the right edge) 400 (1 - 0.4/0.6) = 133.33.
      {"right", -0.4, {{1, 0, 400, 400.0 / 3, 400}, {0, 600, 200, 0, 400.0 / 3}}},
  };
  for (const Case& c : cases) {
    const GroundPressure p = SplitGroundPressure(800, 400, c.e, -120);
    EXPECT_EQ(p.warnings, SOIL_WARN_TRIANGLE) << c.name;
    ExpectLoads(p, c.loads, c.name);
  }
}

TEST(GroundPressure, AResultantAtOrBeyondTheEdgeFailsWithoutPressure) {
  // At the edge the contact length would be 0 and the pressure N/0.
  for (double e : {0.5, -0.5, 0.501, -0.7}) {
    const GroundPressure p = SplitGroundPressure(500, 500, e, -100);
    EXPECT_EQ(p.warnings, SOIL_ERR_OVERTURNING) << e;
    EXPECT_TRUE(p.Failed()) << e;
    EXPECT_TRUE(p.loads.empty()) << e;
    EXPECT_TRUE(std::isfinite(p.largest)) << e;
  }
  // Just inside the edge the triangle is short and steep but finite.
  const GroundPressure near = SplitGroundPressure(500, 500, 0.499, -100);
  EXPECT_FALSE(near.Failed());
  EXPECT_NEAR(near.contact, 3.0, 1e-6);
  EXPECT_NEAR(near.largest, -200 / 0.003, 1e-3);
}

// ---------------------------------------------------------------------------
// The models through the driver

// A document whose warning table gives the soil bits their texts.
class WarningDocument : public CHvnDocument {
 public:
  UINT GetWarningMessageId(UINT bit, int index) override {
    if (index != 1) return 0;
    switch (bit) {
      case 2: return 3402;
      case 0x100: return 3421;
      case 0x800: return 3424;
      default: return 0;
    }
  }
};

template <class Problem>
struct Model {
  Model() {
    footfix::LinkStrings();
    root = new CTvxRarovaKjor;
    doc.SetRootRecord(root);
    root->CreateChildLists();
    options = DynamicDowncast<CRarovaBerRec>(
        CTvxRecordList::GetAt(root->GetModelList(GEO_LIST_CALC_OPTIONS)->Append(nullptr, 0, nullptr)));
    problem = DynamicDowncast<Problem>(
        CTvxRecordList::GetAt(root->GetModelList(GEO_LIST_PROBLEM)->Append(new Problem, 0, nullptr)));
    for (int c = CRarovaBerRec::colStability; c <= CRarovaBerRec::colPunching; ++c) options->m_options[c] = 0;
    options->m_options[CRarovaBerRec::colStability] = 1;
    options->m_options[CRarovaBerRec::colBearing] = 1;
    options->m_mode = GEO_MODE_STATICS_ONLY;
  }
  ~Model() {
    CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
    doc.SetRootRecord(nullptr);
  }
  CLastGeoRec* AddLoadCase(float n, float mz, float hx) {
    auto* c = DynamicDowncast<CLastGeoRec>(
        CTvxRecordList::GetAt(problem->GetList(TEK_LIST_LOAD_CASES)->Append(nullptr, 0, nullptr)));
    c->StoreString("Last", CLastTvxRec::colName);
    c->StoreFloat(n, CLastGeoRec::colVertical);
    c->StoreFloat(mz, CLastGeoRec::colMoment);
    c->StoreFloat(hx, CLastGeoRec::colHorizontal);
    return c;
  }
  CKombGeoRec* AddCombination(int type, CLastGeoRec* loadCase) {
    auto* c = DynamicDowncast<CKombGeoRec>(
        CTvxRecordList::GetAt(problem->GetList(TEK_LIST_COMBINATIONS)->Append(nullptr, 0, nullptr)));
    c->StoreInt(type, CKombTvxRec::colType);
    c->StoreString("K", CKombTvxRec::colName);
    auto* row = DynamicDowncast<CEnkKombTvxRec>(CTvxRecordList::GetAt(c->GetRows()->Append(nullptr, 0, nullptr)));
    row->StorePtr(loadCase, CEnkKombTvxRec::colLoadCase);
    row->StoreFloat(1.0f, CEnkKombTvxRec::colGammaMax);
    row->StoreFloat(1.0f, CEnkKombTvxRec::colGammaMin);
    row->StoreFloat(1.0f, CEnkKombTvxRec::colPsi);
    return c;
  }
  CStabilEnveisRec* Record(int list) {
    CTvxRecordList* l = problem->GetList(list);
    return l && l->GetCount() > 0 ? DynamicDowncast<CStabilEnveisRec>(l->GetRecord(0)) : nullptr;
  }
  // The permanent load (kN or kN/m) times its unfavourable factor of the type.
  double Factored(int type, double permanent) {
    float gammaMax = 1, gammaMin = 1;
    root->GetPartialFactors(type, 1, 0, gammaMax, gammaMin);
    return gammaMax * permanent;
  }

  WarningDocument doc;
  CTvxRarovaKjor* root = nullptr;
  CRarovaBerRec* options = nullptr;
  Problem* problem = nullptr;
};

using Strip = Model<CGStripeProblem>;
using Pad = Model<CGFundProblem>;
// The permanent load per metre of the default strip (B 1000, b 300,
// D 1000, t 500, concrete 25 kN/m3, soil 20 kN/m3): footing
// 0.5 x 1.0 x 25 = 12.5, wall 0.3 x 0.5 x 25 = 3.75, soil 0.5 x 0.7 x 20 = 7.
constexpr double kStripPermanent = 12.5 + 3.75 + 7.0;

TEST(StripModel, ANewStripStandsOnSandWithItsDefaultGeometry) {
  Strip s;
  EXPECT_EQ(s.problem->GetModelType(), FOOTING_MODEL_STRIP);
  EXPECT_FLOAT_EQ(s.problem->m_width, 1000);
  EXPECT_FLOAT_EQ(s.problem->m_wallPosition, 500);
  EXPECT_FLOAT_EQ(s.problem->m_thickness, 500);
  ASSERT_NE(s.problem->GetSubsoil(), nullptr);
  EXPECT_EQ(s.problem->GetSubsoil()->GetKind(), SOIL_SAND_JANBU);
  EXPECT_EQ(s.problem->GetSubsoil()->GetFactorRecord(), s.problem->GetSoilFactors());
  EXPECT_EQ(s.problem->GetPartName(2), "Vegg");
}

TEST(StripModel, TheStructuralModelIsTheTwoFootingPartsAndTheWall) {
  Strip s;
  s.problem->StoreFloat(2000, CGStripeProblem::colWidth);
  s.problem->StoreFloat(600, CGStripeProblem::colWallPosition);
  ASSERT_TRUE(s.problem->BuildStructuralModel());
  ASSERT_NE(s.problem->GetMember(2), nullptr);
  EXPECT_NEAR(s.problem->GetMember(0)->GetLength(), 600, 1e-3);
  EXPECT_NEAR(s.problem->GetMember(1)->GetLength(), 1400, 1e-3);
  EXPECT_NEAR(s.problem->GetMember(2)->GetLength(), 1000, 1e-3);
  auto* joint = DynamicDowncast<CKnuteOpplGeoElem>(s.problem->GetNode(0));
  ASSERT_NE(joint, nullptr);
  EXPECT_EQ(joint->GetSupportType(), 6);
  EXPECT_FLOAT_EQ(joint->m_halfWidth, 150);
  EXPECT_FLOAT_EQ(joint->m_depth, 500);
  EXPECT_EQ(s.problem->GetMember(0)->GetStartNode(), s.problem->GetNode(1));
}

TEST(StripModel, SelfWeightAndSoilWeightSumToTheirHandValues) {
  Strip s;
  ASSERT_TRUE(s.problem->BuildStructuralModel());
  ASSERT_TRUE(s.problem->MakeSelfWeightCases());
  ASSERT_TRUE(s.problem->TransferLoadCases());
  CLastGeoRec* footing = s.problem->FindCalculatedCase(CALC_CASE_FOOTING_WEIGHT, true);
  CLastGeoRec* soil = s.problem->FindCalculatedCase(CALC_CASE_SOIL_WEIGHT, true);
  ASSERT_TRUE(footing && soil);
  // Downward sums (kN/m); both symmetric about the wall at the middle, so
  // the moment about the left edge is the weight times 0.5 m.
  EXPECT_NEAR(footing->GetSingleLoadSums().vertical, -(12.5 + 3.75), 1e-4);
  EXPECT_NEAR(soil->GetSingleLoadSums().vertical, -7.0, 1e-4);
  const CLastGeoRec::Sums f = footing->GetSingleLoadSums();
  EXPECT_NEAR(f.momentPlusA + f.momentMinusA, -(12.5 + 3.75) * 0.5, 1e-4);

  // Groundwater 300 mm above the underside of a footing on sand lifts it by
  // 10 kN/m3 x 0.3 m over the 1.0 m, less on clay nothing.
  s.problem->StoreFloat(300, CGStripeProblem::colWater);
  ASSERT_TRUE(s.problem->MakeSelfWeightCases() && s.problem->TransferLoadCases());
  EXPECT_NEAR(soil->GetSingleLoadSums().vertical, -7.0 + 3.0, 1e-4);
  s.problem->GetSubsoil()->SetInt(SOIL_UNDRAINED_D3, 0, nullptr, CGJordMatRec::colKind);
  ASSERT_EQ(s.problem->GetSubsoil()->GetKind(), SOIL_UNDRAINED_D3);
  ASSERT_TRUE(s.problem->MakeSelfWeightCases() && s.problem->TransferLoadCases());
  EXPECT_NEAR(soil->GetSingleLoadSums().vertical, -7.0, 1e-4);
}

// Undrained clay, cu,k 60 with the Norwegian annex's gamma_cu 1.4 and
// gamma 20: qult = (pi + 2) cu,d + gamma D (EN 1997-1 D.3, strip, vertical).
template <class M>
CGJordUnderRec* MakeClay(M& s) {
  // The kind column makes the record of its kind.
  s.problem->GetSubsoil()->SetInt(SOIL_UNDRAINED_D3, 0, nullptr, CGJordMatRec::colKind);
  CGJordUnderRec* clay = s.problem->GetSubsoil();
  EXPECT_NE(DynamicDowncast<CGUdrenUnderRec>(clay), nullptr);
  EXPECT_EQ(clay->GetFactorRecord(), s.problem->GetSoilFactors());
  clay->m_undrained = 60;
  clay->m_weight = 20;
  return clay;
}

TEST(StripModel, ACentricLoadGivesItsPressureAndBearingUtilisation) {
  Strip s;
  MakeClay(s);
  CLastGeoRec* load = s.AddLoadCase(100, 0, 0);
  s.AddCombination(GEO_COMBINATION_GEO, load);
  tvxtest::ScriptedMessageBox boxes;
  const int result = s.options->RunCalculation(*s.root, 0);
  EXPECT_EQ(result, FOOTING_STATE_MODEL | FOOTING_STATE_STABILITY | FOOTING_STATE_BEARING);
  CStabilEnveisRec* bearing = s.Record(GEO_LIST_BEARING);
  ASSERT_NE(bearing, nullptr);
  const double n = 100 + s.Factored(GEO_COMBINATION_GEO, kStripPermanent);
  const double capacity = (std::numbers::pi + 2) * 60 / 1.4 + 20 * 1.0;
  EXPECT_NEAR(bearing->Value(CStabilEnveisRec::colEffectiveWidth), 1000, 1e-2);
  EXPECT_NEAR(bearing->Value(CStabilEnveisRec::colPressure), n, n * 1e-3);
  EXPECT_NEAR(bearing->Value(CStabilEnveisRec::colCapacity), capacity, capacity * 1e-3);
  EXPECT_NEAR(bearing->Value(CStabilEnveisRec::colBearing), n / capacity, 1e-3 * n / capacity);
  EXPECT_EQ(boxes.Shown().size(), 0u);
}

TEST(StripModel, AMomentAndAHorizontalForceShiftTheEffectiveWidth) {
  struct Case {
    const char* name;
    float mz, hx;
    double extraMoment;  // about the footing's centre, kNm/m (positive towards the left edge)
  };
  // Hx acts at the top of the wall, D = 1.0 m above the underside; Mz turns
  // as Hx does (the load sketch's sense), towards the right edge.
  const Case cases[] = {{"moment", 10, 0, -10}, {"horizontal", 0, 10, -10}, {"moment against", -10, 0, 10}};
  for (const Case& c : cases) {
    Strip s;
    MakeClay(s);
    CLastGeoRec* load = s.AddLoadCase(100, c.mz, c.hx);
    s.AddCombination(GEO_COMBINATION_GEO, load);
    tvxtest::ScriptedMessageBox boxes;
    s.options->RunCalculation(*s.root, 0);
    CStabilEnveisRec* bearing = s.Record(GEO_LIST_BEARING);
    ASSERT_NE(bearing, nullptr) << c.name;
    const double n = 100 + s.Factored(GEO_COMBINATION_GEO, kStripPermanent);
    const double e = c.extraMoment / n;  // m
    const double effective = 1000 - 2000 * std::fabs(e);
    EXPECT_NEAR(bearing->Value(CStabilEnveisRec::colEccentricity), 1000 * e, 0.05) << c.name;
    EXPECT_NEAR(bearing->Value(CStabilEnveisRec::colEffectiveWidth), effective, 0.05) << c.name;
    EXPECT_NEAR(bearing->Value(CStabilEnveisRec::colPressure), 1000 * n / effective, 1e-3 * n) << c.name;
  }
}

TEST(StripModel, ACapacityCombinationKeepsItsGroundPressureCase) {
  // The concrete design is not there yet: the run stops at the section
  // check, but the combination's ground pressure is in its case.
  Strip s;
  MakeClay(s);
  CKombGeoRec* combination = s.AddCombination(GEO_COMBINATION_STR, s.AddLoadCase(100, 0, 0));
  s.options->m_options[CRarovaBerRec::colStability] = 0;
  s.options->m_options[CRarovaBerRec::colBearing] = 0;
  s.options->m_options[CRarovaBerRec::colCapacity] = 1;
  s.options->m_mode = GEO_MODE_CHECK;
  tvxtest::ScriptedMessageBox boxes;
  EXPECT_EQ(s.options->RunCalculation(*s.root, 0), FOOTING_STATE_MODEL);
  CLastGeoRec* pressure = s.problem->FindCombinationCase(CALC_CASE_GROUND_PRESSURE, combination, true);
  ASSERT_NE(pressure, nullptr);
  ASSERT_EQ(pressure->GetLoads()->GetCount(), 2);
  // Centric: the factored load over the whole width on both parts.
  const double n = 100 + s.Factored(GEO_COMBINATION_STR, kStripPermanent);
  for (CEnkLastGeoRec* l : TvxRecordsOf<CEnkLastGeoRec>(pressure->GetLoads()))
    EXPECT_NEAR(l->GetFloat(CEnkLastTvxRec::colValue1), n, 1e-3 * n);
}

TEST(StripModel, AWallOutsideTheFootingIsRefused) {
  struct Case {
    float position;
    bool valid;
  };
  // b = 300: flush with the left edge at bx = 150 is valid, 149 is not.
  for (const Case& c : {Case{150, true}, Case{149, false}, Case{850, true}, Case{851, false}}) {
    Strip s;
    s.AddCombination(GEO_COMBINATION_EQU, s.AddLoadCase(100, 0, 0));
    s.problem->StoreFloat(c.position, CGStripeProblem::colWallPosition);
    tvxtest::ScriptedMessageBox boxes;
    if (!c.valid) boxes.ExpectText("Muren ligger utenfor sålen");
    EXPECT_EQ(s.problem->ValidateInput(), c.valid) << c.position;
    EXPECT_EQ(s.problem->GetCalcState() != 0, c.valid) << c.position;
  }
}

TEST(StripModel, TheGroundPressureCaseCarriesTheCombinationsPressure) {
  Strip s;
  ASSERT_TRUE(s.problem->BuildStructuralModel());
  CKombGeoRec* combination = s.AddCombination(GEO_COMBINATION_STR, s.AddLoadCase(100, 0, 0));
  s.problem->PrepareGroundPressureCase(combination, GEO_COMBINATION_STR);
  auto* rec = DynamicDowncast<CStabilEnveisRec>(s.problem->FindCombinationRecord(combination));
  ASSERT_NE(rec, nullptr);
  // N = 100 kN/m with its resultant 0.4 m left of the centre (e = 0.4 > B/6).
  rec->AddLoads(0, -10, 0, 0, -100, 0, 1.0);
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Triangulært grunntrykk kun på en del av sålen.");
  ASSERT_TRUE(s.problem->CalcGroundPressure(rec, combination, 0));
  CLastGeoRec* pressure = s.problem->FindCombinationCase(CALC_CASE_GROUND_PRESSURE, combination, true);
  ASSERT_NE(pressure, nullptr);
  // Contact 3 (0.5 - 0.4) = 0.3 m inside the left part, 2 x 100 / 0.3 at the edge.
  ASSERT_EQ(pressure->GetLoads()->GetCount(), 1);
  auto* load = DynamicDowncast<CEnkLastGeoRec>(pressure->GetLoads()->GetRecord(0));
  EXPECT_EQ(load->GetMember(), s.problem->GetMember(0));
  EXPECT_NEAR(load->GetFloat(CEnkLastTvxRec::colExtent), 300, 1e-3);
  EXPECT_NEAR(load->GetFloat(CEnkLastTvxRec::colValue1), 200 / 0.3, 1e-2);

  // At the edge the combination fails with the overturning message and no loads.
  rec->Reset();
  rec->AddLoads(0, 0, 0, 0, -100, 0, 1.0);
  boxes.ExpectText("For stort veltende moment.");
  EXPECT_FALSE(s.problem->CalcGroundPressure(rec, combination, 0));
  EXPECT_EQ(pressure->GetLoads()->GetCount(), 0);
}

// ---------------------------------------------------------------------------
// The rectangular foundation

// 2000 x 3000, a 400 x 400 column at the centre, D 1000, t 500 on the clay:
// footing 2 x 3 x 0.5 x 25 = 75, soil 2 x 3 x 0.5 x 20 = 60, the column
// below ground 0.16 x 0.5 x (25 - 20) = 0.4 kN.
constexpr double kPadPermanent = 75 + 60 + 0.4;

void SetPad(Pad& p) {
  p.problem->StoreFloat(2000, CGFundProblem::colWidth);
  p.problem->StoreFloat(3000, CGFundProblem::colLength);
  p.problem->StoreFloat(1000, CGFundProblem::colColumnX);
  p.problem->StoreFloat(1500, CGFundProblem::colColumnZ);
  p.problem->StoreFloat(400, CGFundProblem::colColumnWidth);
  p.problem->StoreFloat(400, CGFundProblem::colColumnThickness);
  MakeClay(p);
}

TEST(PadModel, TheStructuralModelIsFourStripsAndTheColumn) {
  Pad p;
  SetPad(p);
  ASSERT_TRUE(p.problem->BuildStructuralModel());
  const double lengths[5] = {1000, 1000, 1500, 1500, 0.3};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(p.problem->GetMember(i)->GetLength(), lengths[i], 1e-3) << i;
  EXPECT_NE(DynamicDowncast<CBRSoyStav>(p.problem->GetColumnMember()), nullptr);
  auto* foot = DynamicDowncast<CKnuteOpplGeo2Elem>(p.problem->GetNode(0));
  ASSERT_NE(foot, nullptr);
  EXPECT_FLOAT_EQ(foot->m_halfLength, 200);
  EXPECT_EQ(p.problem->GetPartName(4), "Søyle");
}

TEST(PadModel, SelfWeightsSumToTheirHandValuesAndStayCentric) {
  Pad p;
  SetPad(p);
  ASSERT_TRUE(p.problem->BuildStructuralModel() && p.problem->MakeSelfWeightCases() && p.problem->TransferLoadCases());
  auto* footing = DynamicDowncast<CLastFundRec>(p.problem->FindCalculatedCase(CALC_CASE_FOOTING_WEIGHT, true));
  auto* soil = DynamicDowncast<CLastFundRec>(p.problem->FindCalculatedCase(CALC_CASE_SOIL_WEIGHT, true));
  ASSERT_TRUE(footing && soil);
  EXPECT_NEAR(footing->GetSums().x.vertical, -75.4, 1e-3);
  EXPECT_NEAR(soil->GetSums().x.vertical, -60, 1e-3);
  // Centric: the moments about x = 0 and z = 0 are the weight times 1.0 m and 1.5 m.
  const CLastFundRec::FundSums s = soil->GetSums();
  EXPECT_NEAR(s.x.momentPlusA + s.x.momentMinusA, -60 * 1.0, 1e-3);
  EXPECT_NEAR(s.plusZ0 + s.minusZ0, 60 * 1.5, 1e-3);
}

TEST(PadModel, BiaxialEccentricityGivesTheEffectiveAreaAndItsBearing) {
  struct Case {
    const char* name;
    float mz, mx;
  };
  for (const Case& c : {Case{"centric", 0, 0}, Case{"biaxial", 100, 150}}) {
    Pad p;
    SetPad(p);
    CLastGeoRec* load = p.AddLoadCase(1000, c.mz, 0);
    load->StoreFloat(c.mx, CLastFundRec::colMomentX);
    p.AddCombination(GEO_COMBINATION_GEO, load);
    tvxtest::ScriptedMessageBox boxes;
    EXPECT_EQ(p.options->RunCalculation(*p.root, 0),
              FOOTING_STATE_MODEL | FOOTING_STATE_STABILITY | FOOTING_STATE_BEARING)
        << c.name;
    auto* bearing = DynamicDowncast<CStabilToveisRec>(p.Record(GEO_LIST_BEARING));
    ASSERT_NE(bearing, nullptr) << c.name;
    // EN 1997-1 D.1: B' = B - 2 eB, L' = L - 2 eL with e = M / N.
    const double n = 1000 + p.Factored(GEO_COMBINATION_GEO, kPadPermanent);
    const double effB = 2000 - 2000 * c.mz / n, effL = 3000 - 2000 * c.mx / n;
    const double pressure = 1e6 * n / (effB * effL);
    const double capacity = (std::numbers::pi + 2) * 60 / 1.4 * (1 + 0.2 * effB / effL) + 20;
    EXPECT_NEAR(std::fabs(bearing->Value(CStabilEnveisRec::colEccentricity)), 1000 * c.mz / n, 0.05) << c.name;
    EXPECT_NEAR(std::fabs(bearing->Value(CStabilToveisRec::colEccentricityZ)), 1000 * c.mx / n, 0.05) << c.name;
    EXPECT_NEAR(bearing->Value(CStabilEnveisRec::colEffectiveWidth), effB, 0.1) << c.name;
    EXPECT_NEAR(bearing->Value(CStabilToveisRec::colEffectiveLength), effL, 0.1) << c.name;
    EXPECT_NEAR(bearing->Value(CStabilEnveisRec::colPressure), pressure, 1e-3 * pressure) << c.name;
    EXPECT_NEAR(bearing->Value(CStabilEnveisRec::colCapacity), capacity, 1e-3 * capacity) << c.name;
    EXPECT_NEAR(bearing->Value(CStabilEnveisRec::colBearing), pressure / capacity, 1e-3 * pressure / capacity)
        << c.name;
  }
}

TEST(PadModel, TheGroundPressureLoadsBothDirectionsStrips) {
  Pad p;
  SetPad(p);
  ASSERT_TRUE(p.problem->BuildStructuralModel());
  CKombGeoRec* combination = p.AddCombination(GEO_COMBINATION_STR, p.AddLoadCase(600, 0, 0));
  p.problem->PrepareGroundPressureCase(combination, GEO_COMBINATION_STR);
  auto* rec = DynamicDowncast<CStabilToveisRec>(p.problem->FindCombinationRecord(combination));
  ASSERT_NE(rec, nullptr);
  // N = 600 kN centric on 2 x 3 m: 100 kN/m2 everywhere.
  rec->AddLoads2D(0, -600, 0, 0, -600, 0, 900, 0, 0, 0, 0, 1.0);
  tvxtest::ScriptedMessageBox boxes;
  ASSERT_TRUE(p.problem->CalcGroundPressure(rec, combination, 0));
  CLastGeoRec* pressure = p.problem->FindCombinationCase(CALC_CASE_GROUND_PRESSURE, combination, true);
  ASSERT_EQ(pressure->GetLoads()->GetCount(), 4);
  for (CEnkLastGeoRec* l : TvxRecordsOf<CEnkLastGeoRec>(pressure->GetLoads())) {
    EXPECT_NEAR(l->GetFloat(CEnkLastTvxRec::colValue1), 100, 1e-3);
    EXPECT_NEAR(l->GetFloat(CEnkLastTvxRec::colValue2), 100, 1e-3);
    // An X strip stands for the effective length, a Z strip for the effective width.
    const bool alongX = l->GetMember() == p.problem->GetMember(0) || l->GetMember() == p.problem->GetMember(1);
    EXPECT_FLOAT_EQ(l->GetScale1(), alongX ? 0.0f : 2000.0f);
    EXPECT_FLOAT_EQ(l->GetScale2(), alongX ? 3000.0f : 0.0f);
  }

  // Lift-off in X: eB = 0.5 m > B/6, contact 3 (1.0 - 0.5) = 1.5 m, and per
  // metre of L' = 3 m the largest pressure 2 x 200 / 1.5 = 266.67 kN/m2.
  rec->Reset();
  rec->AddLoads2D(0, -300, 0, 0, -600, 0, 900, 0, 0, 0, 0, 1.0);
  boxes.ExpectText("Triangulært grunntrykk kun på en del av sålen.");
  ASSERT_TRUE(p.problem->CalcGroundPressure(rec, combination, 0));
  auto* first = DynamicDowncast<CEnkLastGeoRec>(pressure->GetLoads()->GetRecord(0));
  EXPECT_EQ(first->GetMember(), p.problem->GetMember(0));
  EXPECT_NEAR(first->GetFloat(CEnkLastTvxRec::colValue1), 400 / 1.5, 1e-2);
}

TEST(PadModel, AColumnOutsideTheFootingIsRefused) {
  struct Case {
    float x, z, thickness;
    bool valid;
  };
  // A 400 x 400 column on 2000 x 3000: its face may touch the edge; t at least 100.
  for (const Case& c : {Case{200, 1500, 500, true}, Case{199, 1500, 500, false}, Case{1000, 2801, 500, false},
                        Case{1000, 1500, 99, false}}) {
    Pad p;
    SetPad(p);
    p.AddCombination(GEO_COMBINATION_EQU, p.AddLoadCase(100, 0, 0));
    p.problem->StoreFloat(c.x, CGFundProblem::colColumnX);
    p.problem->StoreFloat(c.z, CGFundProblem::colColumnZ);
    p.problem->StoreFloat(c.thickness, CGFundProblem::colThickness);
    tvxtest::ScriptedMessageBox boxes;
    if (!c.valid) boxes.ExpectText("Søylen ligger utenfor eller under fundamentet");
    EXPECT_EQ(p.problem->ValidateInput(), c.valid) << c.x << " " << c.z;
  }
  // A footing standing above the ground is only a warning.
  Pad p;
  SetPad(p);
  p.AddCombination(GEO_COMBINATION_EQU, p.AddLoadCase(100, 0, 0));
  p.problem->StoreFloat(400, CGFundProblem::colDepth);
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Fundamentet har overkanten over grunnivået. Alle laster angriper i overkant fundament.");
  EXPECT_TRUE(p.problem->ValidateInput());
}

// ---------------------------------------------------------------------------
// Groundwater above the base of a footing on drained soil

// Drained soil of annex D.4 under the model: phi'k 32 deg, c'k 5 kPa, gamma 20.
template <class M>
void MakeDrained(M& m) {
  m.problem->GetSubsoil()->SetInt(SOIL_DRAINED_D4, 0, nullptr, CGJordMatRec::colKind);
  CGJordUnderRec* soil = m.problem->GetSubsoil();
  ASSERT_EQ(soil->GetKind(), SOIL_DRAINED_D4);
  soil->m_weight = 20;
  soil->m_tanPhi = static_cast<float>(std::tan(32 * std::numbers::pi / 180));
  soil->m_cohesion = 5;
}

// The soil-weight case with the water `water` mm above the base: its
// downward sum (kN, or kN/m of a strip).
template <class M>
double SoilCaseWithWater(M& m, float water, int waterColumn) {
  m.problem->StoreFloat(water, waterColumn);
  EXPECT_TRUE(m.problem->BuildStructuralModel() && m.problem->MakeSelfWeightCases() && m.problem->TransferLoadCases());
  CLastGeoRec* soil = m.problem->FindCalculatedCase(CALC_CASE_SOIL_WEIGHT, true);
  return soil ? soil->GetSingleLoadSums().vertical : 0.0;
}

// The pore pressure on the base is 10 kN/m3 times the water's height above
// it, while the soil over the footing is weighed dry (the same as buoyant
// weights below the water table); water above the ground weighs on the
// footing as much as it lifts, so the uplift stops growing at the ground.
// Strip B 1.0 m, D 1.0 m, t 0.5 m, wall 0.3 m: soil 0.5 x 0.7 x 20 = 7 kN/m.
// Pad 2.4 x 2.4 m, D 1.5 m, t 0.5 m: soil 1.0 x 5.76 x 20 = 115.2 kN.
TEST(FootingWater, TheUpliftIsThePorePressureOfTheWholeHeightAboveTheBase) {
  struct Case {
    float water;
    double stripUplift, padUplift;  // kN/m: 10 hw x 1.0 m; kN: 10 hw x 5.76 m2
  };
  for (const Case& c : {Case{-200, 0, 0}, Case{300, 3.0, 17.28}, Case{800, 8.0, 46.08}, Case{1400, 10.0, 80.64},
                        Case{2000, 10.0, 86.4}}) {
    SCOPED_TRACE(c.water);
    Strip s;
    MakeDrained(s);
    EXPECT_NEAR(SoilCaseWithWater(s, c.water, CGStripeProblem::colWater), -7.0 + c.stripUplift, 1e-4);
    Pad p;
    p.problem->StoreFloat(2400, CGFundProblem::colWidth);
    p.problem->StoreFloat(2400, CGFundProblem::colLength);
    p.problem->StoreFloat(1200, CGFundProblem::colColumnX);
    p.problem->StoreFloat(1200, CGFundProblem::colColumnZ);
    p.problem->StoreFloat(1500, CGFundProblem::colDepth);
    MakeDrained(p);
    EXPECT_NEAR(SoilCaseWithWater(p, c.water, CGFundProblem::colWater), -115.2 + c.padUplift, 1e-3);
  }
}

// The pad of the uplift table with a 400 x 400 column, the water 1.4 m above
// the base (0.4 m below the ground), N = 400 kN and H = 100 kN at the ground
// in a GEO combination. By hand: footing 2.4 x 2.4 x 0.5 x 25 = 72.0, column
// below ground 0.16 x 1.0 x (25 - 20) = 0.8, soil 115.2, uplift 10 x 1.4 x
// 5.76 = 80.64: G = 107.36 kN (the uplift of the footing's thickness alone,
// 28.8, would give 159.2). Sliding (EN 1997-1 6.5.3(8)) with G at 1.0:
// V'd = 507.36, tan(phi'd) = tan 32 / 1.25 = 0.49990, 100 / (507.36 x
// 0.49990) = 0.3943 (0.3577 with the footing's thickness). Bearing (D.4)
// with G at gamma_G,sup: e = 150 / V, B' = 2.4 - 2e, L' = 2.4; q' = 20 x 1.5
// - 10 x 1.4 = 16, gamma' = 10, c'd = 4; H along B' gives m = mB. With G at
// 1.35: V = 544.94, e = 0.2753, B' = 1.8495, p = 122.77 kPa, Nq = 12.588,
// Nc = 23.180, Ngamma = 11.585, sq = 1.3446, sgamma = 0.7688, sc = 1.3743,
// m = 1.5648, iq = 0.7439, igamma = 0.6157, ic = 0.7218: R = 344.13 kPa,
// 35.67 % (with G at 1.0: 116.88 against 332.46, 35.16 %).
TEST(FootingWater, WaterAboveThePadGivesTheHandSlidingAndBearing) {
  Pad p;
  p.problem->StoreFloat(2400, CGFundProblem::colWidth);
  p.problem->StoreFloat(2400, CGFundProblem::colLength);
  p.problem->StoreFloat(1200, CGFundProblem::colColumnX);
  p.problem->StoreFloat(1200, CGFundProblem::colColumnZ);
  p.problem->StoreFloat(400, CGFundProblem::colColumnWidth);
  p.problem->StoreFloat(400, CGFundProblem::colColumnThickness);
  p.problem->StoreFloat(1500, CGFundProblem::colDepth);
  p.problem->StoreFloat(1400, CGFundProblem::colWater);
  MakeDrained(p);
  ASSERT_FLOAT_EQ(p.problem->GetSubsoil()->GetDesignValue(CGJordMatRec::colTanPhi, true),
                  static_cast<float>(std::tan(32 * std::numbers::pi / 180) / 1.25));
  p.AddCombination(GEO_COMBINATION_GEO, p.AddLoadCase(400, 0, 100));
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText(
      "Norsk tillegg til EN1997 anbefaler ikke bruk av Tillegg D.\nSe teorigrunnlaget for mer informasjon.");
  EXPECT_EQ(p.options->RunCalculation(*p.root, 0),
            FOOTING_STATE_MODEL | FOOTING_STATE_STABILITY | FOOTING_STATE_BEARING);
  auto* bearing = DynamicDowncast<CStabilToveisRec>(p.Record(GEO_LIST_BEARING));
  ASSERT_NE(bearing, nullptr);
  EXPECT_NEAR(bearing->Value(CStabilEnveisRec::colSliding), 0.3943, 0.0005);
  EXPECT_NEAR(bearing->Value(CStabilEnveisRec::colBearing), 0.3567, 0.0005);
  EXPECT_NEAR(bearing->Value(CStabilEnveisRec::colCapacity), 344.13, 0.2);
  EXPECT_NEAR(bearing->Value(CStabilEnveisRec::colEffectiveWidth), 1849.5, 0.5);
}

}  // namespace

// Static equilibrium with water under the base (EN 1990 Table A1.2(A), EN
// 1997-1 2.4.7.2): the uplift destabilises with gamma_G,dst while the weights
// of the same case stabilise with gamma_G,stb = 0.9.
//
// Pad 2000 x 3000 of the tables above on sand, the water 0.6 m above the
// base: uplift U = 10 x 0.6 x 6 = 36 kN at the centre; G = 135.4 kN (the soil
// weighed dry); N = 100 kN and Hz = 20 kN at the ground, 1.0 m above the
// base. About either edge x: U x 1.0 destabilises, (N + 0.9 G) x 1.0 =
// 221.86 holds; about z = L: Hz x 1.0 + U x 1.5 against 221.86 x 1.5.
// With the Norwegian gamma_G,dst 1.2: 43.2 / 221.86 = 0.1947 and (20 +
// 64.8) / 332.79 = 0.2548 (the uplift with its case's factor gave at most
// 0.1801 and 0.2357, the soil case at 1.2).
//
// Strip of the default geometry on sand, the water 0.6 m above the base:
// uplift 6 kN/m; G = 23.25 kN/m; N = 20 and Hx = 5 kN/m at 1.0 m. About the
// edge x = B: Hx x 1.0 + 6 x 0.5 gamma_G,dst against (20 + 0.9 x 23.25) x
// 0.5 = 20.4625: 8.6 / 20.4625 = 0.4203 with 1.2.
TEST(FootingWater, TheUpliftDestabilisesInStaticEquilibrium) {
  Pad p;
  p.problem->StoreFloat(2000, CGFundProblem::colWidth);
  p.problem->StoreFloat(3000, CGFundProblem::colLength);
  p.problem->StoreFloat(1000, CGFundProblem::colColumnX);
  p.problem->StoreFloat(1500, CGFundProblem::colColumnZ);
  p.problem->StoreFloat(400, CGFundProblem::colColumnWidth);
  p.problem->StoreFloat(400, CGFundProblem::colColumnThickness);
  p.problem->StoreFloat(600, CGFundProblem::colWater);
  ASSERT_EQ(p.problem->GetSubsoil()->GetKind(), SOIL_SAND_JANBU);
  CLastGeoRec* padLoad = p.AddLoadCase(100, 0, 0);
  padLoad->StoreFloat(20, CLastFundRec::colHorizontalZ);
  p.AddCombination(GEO_COMBINATION_EQU, padLoad);
  Strip s;
  s.problem->StoreFloat(600, CGStripeProblem::colWater);
  s.AddCombination(GEO_COMBINATION_EQU, s.AddLoadCase(20, 0, 5));
  float dst = 1, stb = 1;
  p.root->GetPartialFactors(GEO_COMBINATION_EQU, 1, 0, dst, stb);
  ASSERT_FLOAT_EQ(stb, 0.9f);
  {
    tvxtest::ScriptedMessageBox boxes;
    EXPECT_EQ(p.options->RunCalculation(*p.root, 0) & FOOTING_STATE_STABILITY, FOOTING_STATE_STABILITY);
    EXPECT_EQ(s.options->RunCalculation(*s.root, 0) & FOOTING_STATE_STABILITY, FOOTING_STATE_STABILITY);
  }
  auto* pad = DynamicDowncast<CStabilToveisRec>(p.Record(GEO_LIST_STABILITY));
  CStabilEnveisRec* strip = s.Record(GEO_LIST_STABILITY);
  ASSERT_TRUE(pad && strip);
  const double holds = 100 + stb * kPadPermanent;
  EXPECT_NEAR(pad->Value(CStabilEnveisRec::colOverturning), dst * 36 * 1.0 / holds, 1e-5);
  EXPECT_NEAR(pad->Value(CStabilToveisRec::colOverturningZ), (20 * 1.0 + dst * 36 * 1.5) / (holds * 1.5), 1e-5);
  EXPECT_NEAR(pad->Value(CStabilToveisRec::colDestabilisingZ), 20 + dst * 36 * 1.5, 1e-3);
  EXPECT_NEAR(pad->Value(CStabilToveisRec::colStabilisingZ), -holds * 1.5, 1e-3);
  EXPECT_NEAR(strip->Value(CStabilEnveisRec::colOverturning),
              (5 * 1.0 + dst * 6 * 0.5) / ((20 + stb * kStripPermanent) * 0.5), 1e-5);
}

// A pad 2600 x 3200 x 600 under a 500 x 400 column in its middle, D 1.5 m,
// the water 0.9 m above the base, on drained soil (gamma 19.5, tan phi'k
// 0.70, c'k 4; D.4 with tan phi'd 0.56, c'd 3.2). Permanent: N 1600, Hx 40;
// variable: N 700, Mz 80, Hx 90, Hz 30; GEO rows 1.2 / 1.0 and 1.5 / 0.
// Weights: footing 2.6 x 3.2 x 0.6 x 25 = 124.8, soil 0.9 x 8.32 x 19.5 =
// 146.016, column below ground 0.2 x 0.9 x 5.5 = 0.99, uplift 10 x 0.9 x
// 8.32 = 74.88: 196.926 kN, at 1.35: V = 1920 + 1050 + 265.850 = 3235.85.
// Towards x = B: 1.2 x 40 x 1.5 + 1.5 (80 + 90 x 1.5) = 394.5 kNm (Mz turns
// as Hx): e = 121.9 mm, B' = 2356.2; towards z = L 1.5 x 30 x 1.5 = 67.5:
// L' = 3158.3; qv = 434.84 kPa. D.4: H = hypot(183, 45) = 188.45 (k^2 =
// 0.943), Nq 16.907, Nc 28.406, Ngamma 17.816, sq 1.3645, sgamma 0.7762,
// sc 1.3874, m 1.5644, 1 - H / (V + A'c'/tan) = 0.94252, iq 0.9115, igamma
// 0.8591, ic 0.9060; q' = 19.5 x 1.5 - 9 = 20.25, gamma' 9.5: 114.26 +
// 425.84 + 132.97 = 673.07 kPa, 0.6461 (the soil's Mz against Hx gave
// 154.5 kNm and 0.60).
TEST(FootingWater, ALoadedPadOnDrainedSoilUnderWaterGivesTheHandBearing) {
  Pad p;
  const std::pair<int, float> geometry[] = {
      {CGFundProblem::colWidth, 2600},      {CGFundProblem::colLength, 3200},
      {CGFundProblem::colColumnX, 1300},    {CGFundProblem::colColumnZ, 1600},
      {CGFundProblem::colColumnWidth, 500}, {CGFundProblem::colColumnThickness, 400},
      {CGFundProblem::colThickness, 600},   {CGFundProblem::colDepth, 1500},
      {CGFundProblem::colWater, 900}};
  for (const auto& [column, value] : geometry) p.problem->StoreFloat(value, column);
  p.problem->GetSubsoil()->SetInt(SOIL_DRAINED_D4, 0, nullptr, CGJordMatRec::colKind);
  CGJordUnderRec* soil = p.problem->GetSubsoil();
  soil->m_weight = 19.5f;
  soil->m_tanPhi = 0.70f;
  soil->m_cohesion = 4;
  CLastGeoRec* permanent = p.AddLoadCase(1600, 0, 40);
  CLastGeoRec* variable = p.AddLoadCase(700, 80, 90);
  variable->StoreFloat(30, CLastFundRec::colHorizontalZ);
  CKombGeoRec* geo = p.AddCombination(GEO_COMBINATION_GEO, permanent);
  auto* first = DynamicDowncast<CEnkKombTvxRec>(geo->GetRows()->GetRecord(0));
  first->StoreFloat(1.2f, CEnkKombTvxRec::colGammaMax);
  auto* row = DynamicDowncast<CEnkKombTvxRec>(CTvxRecordList::GetAt(geo->GetRows()->Append(nullptr, 0, nullptr)));
  row->StorePtr(variable, CEnkKombTvxRec::colLoadCase);
  row->StoreFloat(1.5f, CEnkKombTvxRec::colGammaMax);
  row->StoreFloat(0.0f, CEnkKombTvxRec::colGammaMin);
  row->StoreFloat(1.0f, CEnkKombTvxRec::colPsi);
  tvxtest::AnyMessageBox boxes;
  EXPECT_EQ(p.options->RunCalculation(*p.root, 0) & FOOTING_STATE_BEARING, FOOTING_STATE_BEARING);
  auto* bearing = DynamicDowncast<CStabilToveisRec>(p.Record(GEO_LIST_BEARING));
  ASSERT_NE(bearing, nullptr);
  EXPECT_NEAR(bearing->Value(CStabilEnveisRec::colEccentricity), -121.9, 0.1);
  EXPECT_NEAR(bearing->Value(CStabilEnveisRec::colEffectiveWidth), 2356.2, 0.2);
  EXPECT_NEAR(bearing->Value(CStabilToveisRec::colEffectiveLength), 3158.3, 0.2);
  EXPECT_NEAR(bearing->Value(CStabilEnveisRec::colPressure), 434.84, 0.05);
  EXPECT_NEAR(bearing->Value(CStabilEnveisRec::colCapacity), 673.07, 0.1);
  EXPECT_NEAR(bearing->Value(CStabilEnveisRec::colBearing), 0.6461, 0.0005);
}
