// The calculation run of a concrete beam: which steps the choices start,
// what the run returns, when it stops, and what the input check asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/concrete/rebar_layer.h"
#include "engine/concrete/rebar_lists.h"
#include "engine/concrete/reinforcement_data.h"
#include "programs/rcgirder/model/rcg_calc.h"
#include "programs/rcgirder/model/rcg_design.h"
#include "programs/rcgirder/model/rcg_example.h"
#include "programs/rcgirder/model/rcg_general.h"
#include "programs/rcgirder/model/rcg_requirements.h"
#include "programs/rcgirder/model/rcg_results.h"
#include "programs/rcgirder/model/rcg_material.h"
#include "tests/rcgirder/rcg_fixture.h"
#include "platform/core/resources.h"
#include "tests/support/scripted_message_box.h"

using rcgfix::Girder;
using tvxtest::ScriptedMessageBox;

namespace {

CBetBjeBerRec* ChoicesOf(Girder& g) {
  return DynamicDowncast<CBetBjeBerRec>(g.run->GetModelList(TEK_LIST_CALC_REQUEST)->GetRecord(0));
}

// Sets the choices: statics, deflections, minimum, required, capacity,
// quantities, cracks and the mode (0 compute, 1 check).
void Choose(CBetBjeBerRec* c, std::initializer_list<int> ticks, int mode) {
  int* columns[] = {&c->m_statics, &c->m_deflections, &c->m_minimum, &c->m_required,
                    &c->m_capacity, &c->m_quantities, &c->m_cracks};
  int i = 0;
  for (int tick : ticks) *columns[i++] = tick;
  c->m_mode = mode;
}

// Two spans of 6 m under 20 kN/m on a rectangular section.
void Beam(Girder& g, bool withUls = true) {
  g.AddSection(BET_GEOM_RECTANGLE);
  CBeamBuilder b(g.run);
  for (int i = 0; i < 2; ++i) b.AddSpan(6000);
  CLastKBRec* load = b.AddLoadCase("G");
  for (int i = 0; i < 2; ++i) CBeamBuilder::AddLoad(load, BEAM_LOAD_UNIFORM, b.Span(i), 0, 0, 20);
  if (withUls) CBeamBuilder::AddRow(b.AddCombination(TEK_COMB_ULS, "Brudd"), load, {});
  CBeamBuilder::AddRow(b.AddCombination(TEK_COMB_CHARACTERISTIC, "Bruks"), load, {});
}

// Bars along the whole beam at both faces and stirrups in both spans.
void EnterReinforcement(Girder& g) {
  auto add = [](CTvxRecordList* list) {
    return DynamicDowncast<CKLArmSKBRec>(CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr)));
  };
  add(g.run->GetBottomBars())->SetBars(20, 3, 550, 0, 0, 12000, 0, 1, 1);
  add(g.run->GetTopBars())->SetBars(16, 3, 50, 0, 0, 12000, 0, 1, 1);
  for (int i = 0; i < 2; ++i) {
    auto* stirrup = DynamicDowncast<CKLArmBKBRec>(
        CTvxRecordList::GetAt(g.run->GetStirrups()->Append(nullptr, 0, nullptr)));
    stirrup->SetRegion(g.Span(i), 10, 2, 25, 200, 0, 6000);
  }
}

}  // namespace

TEST(RcgCalcChoices, DefaultsAndTheOldFilesModeFollowsCompute) {
  Girder g(1);
  CBetBjeBerRec* c = ChoicesOf(g);
  ASSERT_NE(c, nullptr);
  for (int column = 0; column <= 8; ++column)
    EXPECT_EQ(c->GetInt(column), column == CBetBjeBerRec::colMode ? 0 : 1) << column;

  // Files of version 601 have no mode column; later ones up to the
  // program's version have it; newer ones are refused.
  DWORD flags = 0;
  g.doc.SetFileVersion(CBetBjeBerRec::kOldVersion);
  EXPECT_TRUE(c->IsLoadableVersion(flags));
  EXPECT_NE(flags & TVX_LOAD_COLUMN_STORED, 0u);
  EXPECT_FALSE(c->IsColumnStored(CBetBjeBerRec::colMode));
  EXPECT_TRUE(c->IsColumnStored(CBetBjeBerRec::colCompute));
  g.doc.SetFileVersion(RCG_DATA_VERSION);
  flags = 0;
  EXPECT_TRUE(c->IsLoadableVersion(flags));
  EXPECT_TRUE(c->IsColumnStored(CBetBjeBerRec::colMode));
  g.doc.SetFileVersion(RCG_DATA_VERSION + 1);
  EXPECT_FALSE(c->IsLoadableVersion(flags));
}

TEST(RcgCalcRun, CheckingEnteredReinforcementRunsEveryChosenStep) {
  Girder g(1);
  Beam(g);
  EnterReinforcement(g);
  Choose(ChoicesOf(g), {1, 1, 1, 1, 1, 1, 1}, 1);
  ScriptedMessageBox boxes;
  const int bits = ChoicesOf(g)->RunCalculation();
  // Statics, minimum, required and placed, both section forces, capacity,
  // cracks, deflections and quantities; nothing generated when checking.
  EXPECT_EQ(bits, RCG_CALC_STATICS | RCG_CALC_MINIMUM | RCG_CALC_REQUIRED | RCG_CALC_PLACED | RCG_CALC_ULS_FORCES |
                      RCG_CALC_SLS_FORCES | RCG_CALC_CAPACITY | RCG_CALC_CRACKS | RCG_CALC_DEFLECTIONS |
                      RCG_CALC_QUANTITIES);
  EXPECT_EQ(ChoicesOf(g)->m_compute, 0);
  EXPECT_EQ(RcgGetCalcPhase(), 1);
  EXPECT_TRUE(boxes.Shown().empty());
  // The detailing rules ran: with cnom = 35 and stirrups of 10 mm, the
  // stirrup cover 25 is too small, the bottom bars' centre at 550 lies below
  // 600 - 45 - 10 and the top bars' at 50 above 0 + 45 + 8, in both spans.
  ASSERT_FLOAT_EQ(g.run->GetConcreteMaterial()->GetNominalCover(), 35.0f);
  std::map<int, int> perId;
  for (CEnkMinRec* entry : TvxRecordsOf<CEnkMinRec>(g.run->GetRequirements())) ++perId[entry->m_requirement];
  EXPECT_EQ(perId[3860], 2);
  EXPECT_EQ(perId[3844], 2);
  EXPECT_EQ(perId[3845], 2);
  for (int id : {3840, 3841, 3855, 3856, 3857, 3858}) EXPECT_EQ(perId[id], 0) << id;
}

// The example T-beam as its file holds it ("Kontrollere", every step
// ticked), calculated without a window: every result bit but the
// generation's, no message box, and the detailing rules' entries by hand.
// Web 300, cnom 35, stirrups 10 mm, side cover 35; four bars of 25 at level
// 545 at the bottom and four of 20 at level 55 at the top, 600 high:
// - 3844 once per span: the bottom bars' level 545 lies below
//   yb - (cnom + stirrup) - r = 600 - 45 - 12.5 = 542.5;
// - 3846 at every section point: the bottom layer's spacing
//   (300 - 25 - 2 x 35) / 3 = 68.3 mm is below the least centre distance
//   25 + max(k1 x 25, dg + 5, 20) = 25 + 50 = 75 (k1 = 2, the Norwegian
//   annex to EN 1992-1-1 8.2(2));
// - the top bars at 55 are just at y0 + 45 + 10 (no 3845), their spacing
//   across the 1500 mm flange is far above 75, the stirrups' cover equals
//   cnom (no 3860).
TEST(RcgCalcRun, TheExampleBeamCheckedWithoutAWindow) {
  Girder g(1);
  RcgBuildExampleBeam(g.run);
  ScriptedMessageBox boxes;
  const int bits = ChoicesOf(g)->RunCalculation();
  EXPECT_EQ(bits, RCG_CALC_STATICS | RCG_CALC_DEFLECTIONS | RCG_CALC_MINIMUM | RCG_CALC_REQUIRED | RCG_CALC_PLACED |
                      RCG_CALC_CAPACITY | RCG_CALC_QUANTITIES | RCG_CALC_CRACKS | RCG_CALC_ULS_FORCES |
                      RCG_CALC_SLS_FORCES);
  EXPECT_TRUE(boxes.Shown().empty());
  ASSERT_FLOAT_EQ(g.run->GetConcreteMaterial()->GetNominalCover(), 35.0f);
  std::map<std::pair<int, int>, int> perIdAndSpan;
  for (CEnkMinRec* entry : TvxRecordsOf<CEnkMinRec>(g.run->GetRequirements())) {
    ++perIdAndSpan[{entry->m_requirement, entry->GetInt(0)}];
    if (entry->m_requirement == 3844) {
      EXPECT_NEAR(entry->GetFloat(3), 542.5f, 0.01f);
    } else if (entry->m_requirement == 3846) {
      EXPECT_NEAR(entry->GetFloat(3), 75.0f, 0.01f);
    }
  }
  size_t entries = 0;
  for (int span = 1; span <= 3; ++span) {
    SCOPED_TRACE(span);
    EXPECT_EQ(perIdAndSpan[std::make_pair(3844, span)], 1);
    EXPECT_EQ(perIdAndSpan[std::make_pair(3846, span)], g.Span(span - 1)->GetSections()->GetCount());
    entries += 1 + static_cast<size_t>(g.Span(span - 1)->GetSections()->GetCount());
  }
  EXPECT_EQ(static_cast<size_t>(g.run->GetRequirements()->GetCount()), entries);
}

TEST(RcgCalcRun, QuantitiesByHand) {
  Girder g(1);
  Beam(g);
  EnterReinforcement(g);
  Choose(ChoicesOf(g), {1, 0, 0, 0, 0, 1, 0}, 1);
  ScriptedMessageBox boxes;
  EXPECT_EQ(ChoicesOf(g)->RunCalculation(), RCG_CALC_STATICS | RCG_CALC_QUANTITIES);
  CKMengdeKBRec* q = g.run->GetQuantities();
  ASSERT_NE(q, nullptr);
  // 300 x 600 over 12 m: 0.18 m2 x 12 m = 2.16 m3, all of it web.
  EXPECT_NEAR(q->Value(0), 2.16f, 0.001f);
  EXPECT_NEAR(q->Value(1), 2.16f, 0.001f);
  EXPECT_NEAR(q->Value(2), 0.0f, 1e-6f);
  // 3 x 314.16 + 3 x 201.06 mm2 over 12 m at 7850 kg/m3: 88.78 + 56.82 = 145.6 kg.
  EXPECT_NEAR(q->Value(3), 145.6f, 0.5f);
  EXPECT_GT(q->Value(4), 0.0f);
}

TEST(RcgCalcRun, CheckingWithoutBarDependentStepsNeedsNoBars) {
  Girder g(1);
  Beam(g);
  // Minimum reinforcement only, "Kontrollere": the statics run because none are stored.
  Choose(ChoicesOf(g), {0, 0, 1, 0, 0, 0, 0}, 1);
  ScriptedMessageBox boxes;
  const int bits = ChoicesOf(g)->RunCalculation();
  EXPECT_EQ(bits, RCG_CALC_STATICS | RCG_CALC_MINIMUM);
  EXPECT_TRUE(boxes.Shown().empty());
  // With the statics stored they are kept and still reported.
  g.doc.AddCalcState(bits);
  EXPECT_EQ(ChoicesOf(g)->RunCalculation(), RCG_CALC_STATICS | RCG_CALC_MINIMUM);
}

TEST(RcgCalcRun, MissingBarsOrStirrupsRefuseTheRun) {
  Girder g(1);
  Beam(g);
  Choose(ChoicesOf(g), {1, 0, 1, 0, 1, 0, 0}, 1);
  {
    ScriptedMessageBox boxes;
    boxes.ExpectText(TvxLoadString(IDS_RCG_NO_STIRRUPS));
    EXPECT_EQ(ChoicesOf(g)->RunCalculation(), 0);
  }
  // Bars only at the bottom, stirrups entered: the bars' message.
  EnterReinforcement(g);
  g.run->GetTopBars()->RemoveAll(0, nullptr);
  {
    ScriptedMessageBox boxes;
    boxes.ExpectText(TvxLoadString(IDS_RCG_NO_BARS));
    EXPECT_EQ(ChoicesOf(g)->RunCalculation(), 0);
  }
  // The silent checks of one tree node.
  EXPECT_EQ(g.run->CheckReinforcementInput(false, false, 65, 1), 1);
  EXPECT_EQ(g.run->CheckReinforcementInput(false, false, 65, 0), 0);
  EXPECT_EQ(g.run->CheckReinforcementInput(false, false, 65, 2), 1);
  EXPECT_EQ(g.run->CheckReinforcementInput(false, false, 68, 0), 1);
}

TEST(RcgCalcRun, ComputingWithoutUltimateCombinationStopsAfterTheStatics) {
  Girder g(1);
  Beam(g, false);
  EnterReinforcement(g);
  Choose(ChoicesOf(g), {1, 1, 1, 1, 1, 1, 1}, 0);
  ScriptedMessageBox boxes;
  boxes.ExpectText(TvxLoadString(IDS_RCG_NO_ULS));
  EXPECT_EQ(ChoicesOf(g)->RunCalculation(), RCG_CALC_STATICS | RCG_CALC_MINIMUM);
  EXPECT_EQ(RcgGetCalcPhase(), 1);
}

TEST(RcgCalcRun, GeneratingOnlyDesignsTheMinimumAndKeepsEnteredBarsWithoutProposal) {
  Girder g(1);
  Beam(g);
  EnterReinforcement(g);
  Choose(ChoicesOf(g), {1, 0, 0, 0, 0, 0, 0}, 0);
  // A proposal from the minimum reinforcement generates nothing here.
  DynamicDowncast<CKGenArmKBRec>(g.run->GetGeneralReinforcement())->m_proposalMode = 1;
  ScriptedMessageBox boxes;
  const int bits = ChoicesOf(g)->RunCalculation();
  // No flange widths, no ULS section forces, minimum design only.
  EXPECT_EQ(bits, RCG_CALC_STATICS | RCG_CALC_REINFORCEMENT);
  EXPECT_EQ(ChoicesOf(g)->m_compute, 1);
  // The entered bars stay.
  EXPECT_EQ(g.run->GetProposalMode(), 1);
  EXPECT_EQ(g.run->GetBottomBars()->GetCount(), 1);
  EXPECT_EQ(g.run->GetTopBars()->GetCount(), 1);
  EXPECT_EQ(g.run->GetStirrups()->GetCount(), 2);
  EXPECT_TRUE(boxes.Shown().empty());
}

namespace {

// Parabola-rectangle stress block of a concrete up to C50/60 (EN 1992-1-1
// 3.1.7): resultant 0.8095 fcd b x acting 0.416 x below the compressed edge.
constexpr double kAlphaR = 0.8095, kBeta = 0.416;

// The tension area that carries M (N mm) at depth d with the steel yielding.
double RequiredArea(double m, double b, double d, double fcd, double fyd) {
  const double a = kBeta * kAlphaR * fcd * b, bq = kAlphaR * fcd * b * d;
  const double x = (bq - std::sqrt(bq * bq - 4 * a * m)) / (2 * a);
  return kAlphaR * fcd * b * x / fyd;
}

// MRd (N mm) of a tension area As at depth d, with a compression area As2
// at d2 from the compressed edge by strain compatibility (eps_cu2 = 3.5
// per mille, Es = 200 000, the tension steel yielding): the compression
// zone x by bisection on the equilibrium of forces.
double MomentCapacity(double as, double d, double as2, double d2, double b, double fcd, double fyd) {
  auto compressionSteel = [&](double x) { return std::clamp(200000.0 * 0.0035 * (x - d2) / x, -fyd, fyd); };
  double lo = 1, hi = d;
  for (int i = 0; i < 100; ++i) {
    const double x = (lo + hi) / 2;
    (kAlphaR * fcd * b * x + as2 * compressionSteel(x) > as * fyd ? hi : lo) = x;
  }
  const double x = (lo + hi) / 2;
  return kAlphaR * fcd * b * x * (d - kBeta * x) + as2 * compressionSteel(x) * (d - d2);
}

}  // namespace

TEST(RcgCalcRun, DesignAtMidSpanAndAtTheSupportFaceByHand) {
  Girder g(1);
  Beam(g);
  EnterReinforcement(g);
  Choose(ChoicesOf(g), {1, 1, 1, 1, 1, 1, 1}, 1);
  ScriptedMessageBox boxes;
  ASSERT_NE(ChoicesOf(g)->RunCalculation() & RCG_CALC_CAPACITY, 0);
  // C25/30, B500: fcd = 0.85 x 25 / 1.5, fyd = 500 / 1.15; 300 x 600.
  CBMatKBRec* material = g.run->GetConcreteMaterial();
  ASSERT_FLOAT_EQ(material->GetFloat(CBMatTvxRec::colFck), 25.0f);
  const double fcd = 0.85 * 25 / 1.5, fyd = 500 / 1.15, b = 300, h = 600;
  const double fctm = 0.3 * std::pow(25.0, 2.0 / 3.0);
  const double q = 20, l = 6000;  // N/mm and mm
  const double pi = 3.14159265358979;
  const std::vector<CTvxTverrElem*> points = TvxRecordsOf<CTvxTverrElem>(g.Span(0)->GetSections());
  ASSERT_GE(points.size(), 3u);
  struct Check {
    CTvxTverrElem* point;
    int momentList;    // the face in tension
    double barDiameter;  // of the required bars (general data) and the entered bars
  };
  // The section point nearest the largest span moment at 3L/8, and the
  // last one, at the face of the interior support.
  CTvxTverrElem* mid = points.front();
  for (CTvxTverrElem* p : points)
    if (std::fabs(p->GetX() - 0.375 * l) < std::fabs(mid->GetX() - 0.375 * l)) mid = p;
  const Check checks[] = {{mid, RCG_LIST_MOMENT_BOTTOM, 20}, {points.back(), RCG_LIST_MOMENT_TOP, 16}};
  for (const Check& c : checks) {
    const double x = c.point->GetX();
    // Two equal spans under q: M(x) = 3qL/8 x - q x^2 / 2 in the first span.
    const double m = std::fabs(3 * q * l / 8 * x - q * x * x / 2);
    auto* statics = DynamicDowncast<CStatikkBetTverrKB>(c.point->GetStatikkObject());
    CTvxRecord* moment = statics->GetResult(c.momentList);
    EXPECT_NEAR(std::fabs(moment->GetFloat(0)) * 1e6, m, 0.01 * m) << x;
    // Required: the fewest bars, at least two, covering the larger of the
    // area for M and the minimum 0.26 fctm / fyk b d (EN 1992-1-1 9.2.1.1),
    // at the depth of the required layer.
    const bool bottom = c.momentList == RCG_LIST_MOMENT_BOTTOM;
    CTvxRecordList* required = *c.point->GetListSlot(bottom ? BET_LIST_REQUIRED_BOTTOM : BET_LIST_REQUIRED_TOP);
    ASSERT_TRUE(required && required->GetCount() > 0);
    const double d = h - required->GetRecord(0)->GetFloat(CBTArmSTvxRec::colEdgeDistance);
    const double asMin = std::max(0.26 * fctm / 500 * b * d, 0.0013 * b * d);
    const double bar = pi / 4 * c.barDiameter * c.barDiameter;
    const double bars = std::max(2.0, std::ceil(std::max(RequiredArea(m, b, d, fcd, fyd), asMin) / bar));
    CTvxRecord* result = statics->GetResult(RCG_LIST_REQUIRED_RESULT);
    EXPECT_NEAR(result->GetFloat(bottom ? 2 : 3), bars * bar, 0.01 * bars * bar) << x;
    // MRd of the entered bars: 3 x 20 at level 550 and 3 x 16 at level 50,
    // both 50 mm from their faces; the other face's bars in compression.
    const double bottomBars = 3 * pi / 4 * 400, topBars = 3 * pi / 4 * 256;
    const double mrd = bottom ? MomentCapacity(bottomBars, h - 50, topBars, 50, b, fcd, fyd)
                              : MomentCapacity(topBars, h - 50, bottomBars, 50, b, fcd, fyd);
    EXPECT_NEAR(std::fabs(moment->GetFloat(2)) * 1e6, mrd, 0.01 * mrd) << x;
  }
  EXPECT_TRUE(boxes.Shown().empty());
}

// A document of version 622 was written before the shear utilisations
// (columns 8 and 9), the crack list's stress utilisation (column 14) and the
// stress list 1348 existed: it opens with those at their initial values,
// every other result as it was stored, until the next calculation.
TEST(RcgCalcResults, AVersion622FileOpensWithoutTheLaterUtilisations) {
  Girder g(1);
  Beam(g);
  EnterReinforcement(g);
  Choose(ChoicesOf(g), {1, 1, 1, 1, 1, 1, 1}, 1);
  ScriptedMessageBox boxes;
  ASSERT_NE(ChoicesOf(g)->RunCalculation() & RCG_CALC_CRACKS, 0);
  auto resultsAt = [&g](int listId) {
    std::vector<std::vector<float>> values;
    for (CTvxTverrElem* point : TvxRecordsOf<CTvxTverrElem>(g.Span(0)->GetSections())) {
      auto* statics = DynamicDowncast<CStatikkBetTverrKB>(point->GetStatikkObject());
      auto* result = statics ? DynamicDowncast<CRcgValuesRec>(statics->GetResult(listId)) : nullptr;
      std::vector<float> row;
      for (int c = 0; result && c < 15; ++c) row.push_back(result->Value(c));
      values.push_back(row);
    }
    return values;
  };
  const auto shear = resultsAt(RCG_LIST_SHEAR), crack = resultsAt(RCG_LIST_CRACK);
  ASSERT_FALSE(shear.empty());
  bool later = false;
  for (const auto& row : shear) later |= row.at(8) != 0 || row.at(9) != 0;
  EXPECT_TRUE(later) << "the run wrote no shear utilisation to lose";
  g.doc.SetFileVersion(622);
  std::vector<BYTE> bytes;
  {
    CTvxOlderFormatScope older;
    bytes = tvxtest::StoreRecordTree(*g.run, g.doc);
  }
  g.run = tvxtest::ReloadRecordTree<CBetBjelkeTvxRec>(g.doc, bytes);
  const auto shear622 = resultsAt(RCG_LIST_SHEAR), crack622 = resultsAt(RCG_LIST_CRACK);
  const auto stress622 = resultsAt(RCG_LIST_STRESS);
  ASSERT_EQ(shear622.size(), shear.size());
  for (size_t i = 0; i < shear.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(shear622[i].size(), 15u);
    ASSERT_EQ(crack622[i].size(), 15u);
    for (int c = 0; c < 15; ++c) {
      EXPECT_FLOAT_EQ(shear622[i][c], c == 8 || c == 9 ? 0.0f : shear[i][c]) << "shear " << c;
      EXPECT_FLOAT_EQ(crack622[i][c], c == 14 ? 0.0f : crack[i][c]) << "crack " << c;
    }
    // The stress list was not in the file: the point makes its one record new.
    ASSERT_EQ(stress622[i].size(), 15u);
    for (float v : stress622[i]) EXPECT_FLOAT_EQ(v, 0.0f);
  }
}

namespace {

// A general reinforcement record whose generation succeeds (entering the
// bars it is given) or fails, and whose end anchorage fails.
class ProposingData : public CKGenArmKBRec {
 public:
  bool GenerateBars() override {
    if (!generate) return false;
    generate(*root);
    return true;
  }
  bool GenerateEndAnchorage() override { return false; }
  std::function<void(Girder&)> generate;
  Girder* root = nullptr;
};

ProposingData* Propose(Girder& g) {
  CTvxRecordList* list = *g.run->GetConcreteMaterial()->GetListSlot(BET_LIST_REINFORCEMENT_DATA);
  list->RemoveAll(0, nullptr);
  auto* data = new ProposingData;
  data->root = &g;
  list->Append(data, 0, nullptr);
  return data;
}

}  // namespace

TEST(RcgCalcGeneration, AStoppedGenerationGivesTheEnteredBarsBack) {
  Girder g(1);
  Beam(g);
  EnterReinforcement(g);
  Propose(g);
  ASSERT_EQ(g.run->GetProposalMode(), 0);
  Choose(ChoicesOf(g), {1, 0, 0, 1, 0, 0, 0}, 0);
  ScriptedMessageBox boxes;
  boxes.ExpectText(TvxLoadString(IDS_RCG_GENERATION_FAILED));
  const int bits = ChoicesOf(g)->RunCalculation();
  EXPECT_EQ(bits, RCG_CALC_STATICS | RCG_CALC_ULS_FORCES | RCG_CALC_REQUIRED | RCG_CALC_PLACED);
  ASSERT_EQ(g.run->GetBottomBars()->GetCount(), 1);
  ASSERT_EQ(g.run->GetTopBars()->GetCount(), 1);
  ASSERT_EQ(g.run->GetStirrups()->GetCount(), 2);
  auto* bar = DynamicDowncast<CKLArmSKBRec>(g.run->GetBottomBars()->GetRecord(0));
  EXPECT_FLOAT_EQ(bar->m_diameter, 20.0f);
  EXPECT_EQ(bar->m_count, 3);
  EXPECT_FLOAT_EQ(bar->m_end, 12000.0f);
  auto* stirrup = DynamicDowncast<CKLArmBKBRec>(g.run->GetStirrups()->GetRecord(1));
  EXPECT_EQ(stirrup->GetSpan(), g.Span(1));
  EXPECT_FLOAT_EQ(stirrup->m_spacing, 200.0f);
}

TEST(RcgCalcGeneration, GeneratedBarsReplaceTheEnteredOnesAndAFailedAnchorageWarns) {
  Girder g(1);
  Beam(g);
  EnterReinforcement(g);
  ProposingData* data = Propose(g);
  data->generate = [](Girder& girder) {
    auto* bar = DynamicDowncast<CKLArmSKBRec>(
        CTvxRecordList::GetAt(girder.run->GetBottomBars()->Append(nullptr, 0, nullptr)));
    bar->SetBars(16, 4, 550, 0, 0, 12000, 0, 0, 0);
    auto* top = DynamicDowncast<CKLArmSKBRec>(
        CTvxRecordList::GetAt(girder.run->GetTopBars()->Append(nullptr, 0, nullptr)));
    top->SetBars(16, 3, 50, 0, 0, 12000, 0, 0, 0);
    for (int i = 0; i < 2; ++i) {
      auto* stirrup = DynamicDowncast<CKLArmBKBRec>(
          CTvxRecordList::GetAt(girder.run->GetStirrups()->Append(nullptr, 0, nullptr)));
      stirrup->SetRegion(girder.Span(i), 8, 2, 25, 250, 0, 6000);
    }
  };
  Choose(ChoicesOf(g), {1, 0, 0, 1, 0, 0, 0}, 0);
  ScriptedMessageBox boxes;
  boxes.ExpectText(TvxLoadString(IDS_RCG_ANCHORAGE_FAILED));
  const int bits = ChoicesOf(g)->RunCalculation();
  EXPECT_EQ(bits, RCG_CALC_STATICS | RCG_CALC_ULS_FORCES | RCG_CALC_REQUIRED | RCG_CALC_PLACED);
  ASSERT_EQ(g.run->GetBottomBars()->GetCount(), 1);
  EXPECT_FLOAT_EQ(DynamicDowncast<CKLArmSKBRec>(g.run->GetBottomBars()->GetRecord(0))->m_diameter, 16.0f);
  EXPECT_EQ(g.run->GetStirrups()->GetCount(), 2);
}

// Generated bars that the capacity check cannot check (no top bars over the
// inner support, where the moment is negative: the section engine finds no
// tension steel there) warn with the generation's capacity message, not
// with the end anchorage's; the run goes on without the capacity bit.
TEST(RcgCalcGeneration, ACapacityCheckFailingAfterGenerationWarnsWithItsOwnMessage) {
  Girder g(1);
  Beam(g);
  EnterReinforcement(g);
  ProposingData* data = Propose(g);
  data->generate = [](Girder& girder) {
    auto* bar = DynamicDowncast<CKLArmSKBRec>(
        CTvxRecordList::GetAt(girder.run->GetBottomBars()->Append(nullptr, 0, nullptr)));
    bar->SetBars(20, 3, 550, 0, 0, 12000, 0, 0, 0);
    for (int i = 0; i < 2; ++i) {
      auto* stirrup = DynamicDowncast<CKLArmBKBRec>(
          CTvxRecordList::GetAt(girder.run->GetStirrups()->Append(nullptr, 0, nullptr)));
      stirrup->SetRegion(girder.Span(i), 10, 2, 35, 200, 0, 6000);
    }
  };
  Choose(ChoicesOf(g), {1, 0, 0, 1, 0, 0, 0}, 0);
  ScriptedMessageBox boxes;
  boxes.ExpectText(TvxLoadString(20004) + "\n" + "Ønsker du mere info?", IDNO);
  boxes.ExpectText(TvxLoadString(IDS_RCG_CAPACITY_FAILED));
  const int bits = ChoicesOf(g)->RunCalculation();
  EXPECT_EQ(bits, RCG_CALC_STATICS | RCG_CALC_ULS_FORCES | RCG_CALC_REQUIRED | RCG_CALC_PLACED);
  for (const ScriptedMessageBox::Box& box : boxes.Shown())
    EXPECT_NE(box.text, TvxLoadString(IDS_RCG_ANCHORAGE_FAILED));
  // The generated bars stand.
  ASSERT_EQ(g.run->GetBottomBars()->GetCount(), 1);
  EXPECT_EQ(g.run->GetTopBars()->GetCount(), 0);
}

namespace {
RcgErrorInfo g_shownInfo;
int ShowInfo(const RcgErrorInfo& info) {
  g_shownInfo = info;
  return 7;
}
}  // namespace

TEST(RcgCalcMessages, SectionEngineMessagesOfferWhereTheSectionFailed) {
  Girder g(1);
  TekSectionMessage section{.valueCount = 4, .values = {942.6f, 40, 402.1f, 42}, .member = 2, .position = 1500};
  const std::string text = TvxLoadString(20001) + "\n" + "Ønsker du mere info?";
  RcgSetErrorInfoDialog(&ShowInfo);
  {
    ScriptedMessageBox boxes;
    boxes.ExpectText(text, IDNO);
    EXPECT_EQ(g.run->ReportCalcError(20001, MB_OK | MB_ICONERROR, nullptr, 0, &section), 1);
    EXPECT_EQ(boxes.Shown().front().type, static_cast<UINT>(MB_YESNO | MB_ICONERROR));
  }
  {
    ScriptedMessageBox boxes;
    boxes.ExpectText(text, IDYES);
    EXPECT_EQ(g.run->ReportCalcError(20001, MB_OK | MB_ICONERROR, nullptr, 0, &section), 7);
    EXPECT_EQ(g_shownInfo.Texts(), (std::vector<std::string>{"2", "1500", "943", "40", "402", "42"}));
  }
  RcgSetErrorInfoDialog(nullptr);
  {
    // The run's own messages are plain boxes.
    ScriptedMessageBox boxes;
    boxes.ExpectText(TvxLoadString(IDS_RCG_STATICS_FAILED));
    g.run->ReportCalcError(IDS_RCG_STATICS_FAILED, MB_OK | MB_ICONERROR);
  }
}

TEST(RcgCalcMessages, TheSectionEngineMessagesOfTheRunHaveTheirTexts) {
  // Every status and warning text the section engine hands the run: a box
  // with an empty text would tell the user nothing.
  const std::pair<UINT, const char*> texts[] = {
      {20000, "For stor betongtøyning"},
      {20001, "For stor ståltøyning"},
      {20002, "Flyting i hele tverrsnittet"},
      {20003, "Iterasjonen konvergerer ikke"},
      {20004, "Strekkarmering mangler"},
      {20005, "Dekker kan ikke ha bøylearmering"},
      {20006, "Nødvendig armering rommes ikke"},
      {20008, "Strekkarmeringen ligger delvis utenfor bjelken"},
      {20021, "Trykkbruddkapasiteten overskredet"},
      {20022, "Momentkapasiteten er overskredet"},
      {20023, "Skjærkapasiteten er overskredet"},
      {20024, "Risskapasiteten er overskredet"},
      {20025, "For stor midlere tøyning i tverrsnittet (> (epscu + epsc0)/2)"},
      {20034, "Tverrsnittet må regnes med trykkarmering."},
      {20035, "Tverrsnittet trenger mer trykkarmering."},
      {20041, "Determinanten er lik null for beskjedne krefter"},
      {20042, "Iterasjonen konvergerer ikke for beskjedne krefter"},
  };
  for (const auto& [id, text] : texts) EXPECT_EQ(TvxLoadString(id), text) << id;
}
