// The column results of a calculation: the N-M interaction diagram and the
// section stiffness, their grids, report tables and the diagram drawing.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/concrete/material_values.h"
#include "engine/slabs/column_geometry.h"
#include "engine/slabs/column_section.h"
#include "framework/graphics/print_listing.h"
#include "framework/graphics/report_writer.h"
#include "programs/sectlab/calculation/calc_driver.h"
#include "programs/sectlab/model/nm_results.h"
#include "programs/sectlab/model/sect_records.h"
#include "tests/sectlab/sect_fixture.h"

namespace secttest {
namespace {

class ColumnResultTest : public SectTest {
 protected:
  // A 400 x 400 column (C25/30, B500, no buckling length) with bars of 20 mm
  // at 40 mm cover: `countB` in face B, `countA` in face A.
  std::unique_ptr<SectDocument> Column(int countA = 4, int countB = 4) {
    auto doc = NewDocument(SECT_MODEL_RECT_COLUMN);
    CKolmiru1TvxRec* root = doc->Root();
    // Stored as the form stores an edit, so that the section's area, notional
    // size and creep number follow the new size.
    for (int column : {CBRSoyTGTvxRec::colWidth, CBRSoyTGTvxRec::colDepth})
      root->GetGeometry()->SetFloat(400, TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL,
                                    nullptr, column);
    for (auto [id, count] : {std::pair{BET_LIST_PROVIDED_BOTTOM, countB}, std::pair{BET_LIST_PROVIDED_TOP, countA}}) {
      CTvxRecordList* layers = root->GetSectionList(id);
      if (layers->GetCount() == 0) layers->Append(nullptr, 0, nullptr);
      layers->GetRecord(0)->StoreFloat(20, CBTArmSTvxRec::colDiameter);
      layers->GetRecord(0)->StoreFloat(40, CBTArmSTvxRec::colEdgeDistance);
      layers->GetRecord(0)->StoreInt(count, CBTArmSTvxRec::colCount);
    }
    return doc;
  }
  static int Run(CKolmiru1TvxRec* root, std::initializer_list<int> checks) {
    CBetBerRec* choices = root->GetCalcChoices();
    for (int& c : choices->m_checks) c = 0;
    for (int c : checks) choices->m_checks[c] = 1;
    choices->m_mode = 1;
    return SectRunCalculation(*root);
  }
  std::vector<std::string> Print(CKolmiru1TvxRec* root, const std::function<void(CHvnPrintFile&)>& write) {
    CHvnPrintFile report(CTvxPrintFile::kStorageByCaller);
    report.SetPageLayout(root);
    EXPECT_TRUE(report.Open(nullptr, CTvxPrintFile::kMemoryFile));
    write(report);
    report.Close();
    std::vector<std::string> lines;
    CTvxPrintListingOptions options;
    options.showTime = false;
    EXPECT_TRUE(TvxListPrintFile(*report.GetFile(), lines, options));
    return lines;
  }
};

COLORREF TestColour(int entry) { return static_cast<COLORREF>(0x10 + entry); }

int CountLines(const std::vector<std::string>& lines, const std::string& start) {
  return static_cast<int>(
      std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; }));
}
bool HasText(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// The pure-bending capacity of the column by EN 1992-1-1 3.1.7 and 6.1:
// fcd = 0.85 x 25 / 1.5, fyd = 500 / 1.15, b = h = 400, d = 350, d' = 50,
// As = As' = 1256.6 mm2, the parabola-rectangle block (eps_c2 = 2, eps_cu =
// 3.5 per mille) and the steel's strain limit of 10 per mille: the neutral
// axis where the forces balance, the moment about the centroid. By hand it
// is x = 74.8 mm with the concrete at 2.72 per mille and the tension bars at
// 10: MRd = 170.4 kNm.
double PureBendingCapacity() {
  const double b = 400, h = 400, d = 350, dp = 50, as = 1256.64, fcd = 0.85 * 25 / 1.5, fyd = 500 / 1.15;
  auto steel = [&](double strain) { return std::clamp(200.0 * strain, -fyd, fyd); };  // strain per mille
  auto block = [](double ec) {
    if (ec <= 2) return std::pair{ec / 2 * (1 - ec / 6), (8 - ec) / (4 * (6 - ec))};
    return std::pair{1 - 2 / (3 * ec), (ec * (3 * ec - 4) + 2) / (2 * ec * (3 * ec - 2))};
  };
  auto forces = [&](double x, double& moment) {
    const double ec = std::min(3.5, 10 * x / (d - x));
    const auto [alpha, beta] = block(ec);
    const double c = alpha * b * x * fcd, s2 = as * steel(ec * (x - dp) / x), t = as * steel(ec * (d - x) / x);
    moment = (c * (h / 2 - beta * x) + s2 * (h / 2 - dp) + t * (d - h / 2)) / 1e6;
    return c + s2 - t;
  };
  double lo = 1, hi = 200, moment = 0;
  for (int i = 0; i < 80; ++i) {
    const double x = (lo + hi) / 2;
    (forces(x, moment) > 0 ? hi : lo) = x;
  }
  return moment;
}

TEST_F(ColumnResultTest, TheDiagramRunsFromTheAxialCapacityToPureBending) {
  auto doc = Column();
  CKolmiru1TvxRec* root = doc->Root();
  EXPECT_EQ(Run(root, {CBetBerRec::colNMDiagram}), SECT_RESULT_NM);
  CTvxRecordList* points = root->GetNMResults();
  ASSERT_TRUE(points);
  ASSERT_GE(points->GetCount(), 2);
  EXPECT_EQ(points->GetCount(), 21) << "equal faces: one run of 21 forces";
  // Forces fall in steps of a twentieth of the axial capacity down to 0.
  const float first = points->GetRecord(0)->GetFloat(SECT_NM_FORCE);
  const float step = (points->GetRecord(points->GetCount() - 2)->GetFloat(SECT_NM_FORCE) -
                      points->GetRecord(0)->GetFloat(SECT_NM_FORCE));
  EXPECT_LT(first, -2500.0f);
  for (int i = 1; i < points->GetCount(); ++i)
    EXPECT_GT(points->GetRecord(i)->GetFloat(SECT_NM_FORCE), points->GetRecord(i - 1)->GetFloat(SECT_NM_FORCE));
  EXPECT_GT(step, 0.0f);
  CTvxRecord* last = points->GetRecord(points->GetCount() - 1);
  EXPECT_EQ(last->GetFloat(SECT_NM_FORCE), 0.0f);
  const double hand = PureBendingCapacity();
  EXPECT_NEAR(hand, 170.4, 0.1);
  EXPECT_NEAR(last->GetFloat(SECT_NM_CAPACITY), hand, 0.01 * hand);
  EXPECT_NEAR(last->GetFloat(SECT_NM_MOMENT), hand, 0.01 * hand) << "no second order at N = 0";
}

// An independent strain-compatibility solution by EN 1992-1-1 3.1.7, 3.2.7
// and 6.1 of the 400 x 400 column with 4 + 4 Ø20 at 50 mm (C30/37, B500 class
// A, Norwegian annex: fcd = 0.85 x 30 / 1.5 = 17, fyd = 434.8, ftd = 1.01 fyd
// at eps_uk = 25 per mille, eps_ud = 10 per mille), in double over 400
// strips: at N, the largest moment of the planes that keep eps_cu2 = 3.5 per
// mille at the compressed edge, eps_c2 = 2 per mille at 3/7 h from it (Figure
// 6.1: a fully compressed section turns about that point) and eps_ud in the
// bars. The squash load by hand: uniform 2 per mille, the concrete at fcd less
// the bars' area, the bars at 200000 x 0.002 = 400 MPa: 157487 x 17 + 2513 x
// 400 = 2677 + 1005 = 3683 kN.
struct EnColumn {
  double b = 400, h = 400, fcd = 17, as = 4 * 100 * 3.14159265358979, fyd = 500 / 1.15;
  double Steel(double e) const {
    const double epsYd = fyd / 200000, slope = 0.01 * fyd / (0.025 - epsYd);
    return std::fabs(e) <= epsYd ? 200000 * e : std::copysign(fyd + slope * (std::fabs(e) - epsYd), e);
  }
  double Concrete(double e) const {  // compression negative
    if (e >= 0) return 0;
    if (e <= -0.002) return -fcd;
    const double r = 1 + e / 0.002;
    return -fcd * (1 - r * r);
  }
  // Forces of the plane with strain e at mid-depth and curvature k (the underside compressed for k > 0).
  void Forces(double e, double k, double& n, double& m) const {
    n = m = 0;
    const int strips = 400;
    for (int i = 0; i < strips; ++i) {
      const double y = (i + 0.5) * h / strips, f = b * h / strips * Concrete(e + k * (y - h / 2));
      n += f;
      m += f * (y - h / 2);
    }
    for (const double y : {50.0, 350.0}) {
      const double strain = e + k * (y - h / 2), f = as * (Steel(strain) - Concrete(strain));
      n += f;
      m += f * (y - h / 2);
    }
  }
  double Moment(double N, double k, bool& within) const {
    double lo = -0.01, hi = 0.02;
    double n = 0, m = 0;
    for (int i = 0; i < 70; ++i) {
      const double mid = (lo + hi) / 2;
      Forces(mid, k, n, m);
      (n > N ? hi : lo) = mid;
    }
    const double e = (lo + hi) / 2, edge = e - k * h / 2;
    Forces(e, k, n, m);
    within = edge >= -0.0035 && edge + k * 3 * h / 7 >= -0.002 && e + k * 150 <= 0.010;
    return m;
  }
  double Capacity(double N) const {
    double lo = 0, hi = 2e-4;
    bool within = false;
    for (int i = 0; i < 60; ++i) {
      const double mid = (lo + hi) / 2;
      Moment(N, mid, within);
      (within ? lo : hi) = mid;
    }
    double best = 0;
    for (int i = 1; i <= 100; ++i) best = std::max(best, Moment(N, lo * i / 100, within));
    return best;
  }
};

// With no creep and no shrinkage (typed by the user in the material form)
// the diagram is EN 1992-1-1 6.1's: its top the squash load of 3683 kN, every
// moment within 0.5 % of the strain-compatibility solution at its force.
TEST_F(ColumnResultTest, WithoutCreepTheDiagramIsTheStrainCompatibilitySolution) {
  auto doc = Column();
  CKolmiru1TvxRec* root = doc->Root();
  const DWORD byUser = TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL;
  root->GetMaterial()->SetInt(5, byUser, nullptr, CBMatEuroRec::colStrengthClass);  // C30/37
  CBMatSniRec* values = BetFindMaterialValues(root->GetGeometry(), root->GetMaterial());
  ASSERT_TRUE(values);
  values->SetFloat(0.0f, byUser, nullptr, CBMatSniRec::colCreep);
  values->SetFloat(0.0f, byUser, nullptr, CBMatSniRec::colShrinkage);
  ASSERT_EQ(Run(root, {CBetBerRec::colNMDiagram}), SECT_RESULT_NM);
  EXPECT_EQ(values->GetFloat(CBMatSniRec::colShrinkage), 0.0f) << "the user's shrinkage is kept";
  CTvxRecordList* points = root->GetNMResults();
  ASSERT_EQ(points->GetCount(), 21);
  const EnColumn hand;
  double squash = 0, m = 0;
  hand.Forces(-0.002, 0, squash, m);
  EXPECT_NEAR(squash / 1e3, -3683, 1);
  EXPECT_NEAR(points->GetRecord(0)->GetFloat(SECT_NM_FORCE) / (squash / 1e3), 1.0, 0.005);
  for (int i = 1; i < points->GetCount(); ++i) {
    const float n = points->GetRecord(i)->GetFloat(SECT_NM_FORCE);
    EXPECT_NEAR(points->GetRecord(i)->GetFloat(SECT_NM_CAPACITY) / (hand.Capacity(n * 1e3) / 1e6), 1.0, 0.005)
        << "N = " << n;
  }
}

// The printed diagram says when creep is in its concrete law (phi_ef = phi / 2),
// and says nothing without creep.
TEST_F(ColumnResultTest, ThePrintedDiagramNamesTheCreepOfItsConcreteLaw) {
  auto doc = Column();
  CKolmiru1TvxRec* root = doc->Root();
  CBMatSniRec* values = BetFindMaterialValues(root->GetGeometry(), root->GetMaterial());
  ASSERT_TRUE(values);
  auto* list = static_cast<CBNMB1ResultList*>(root->GetNMResults());
  const DWORD byUser = TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL;
  values->SetFloat(2.5f, byUser, nullptr, CBMatSniRec::colCreep);
  const auto withCreep = Print(root, [&](CHvnPrintFile& file) { list->PrintCreepNote(file); });
  EXPECT_TRUE(HasText(withCreep, "fi,ef = fi/2 = 1,25 (kryptall fi = 2,50)"));
  EXPECT_TRUE(HasText(withCreep, "EN 1992-1-1 6.1 uten kryp"));
  values->SetFloat(0.0f, byUser, nullptr, CBMatSniRec::colCreep);
  const auto withoutCreep = Print(root, [&](CHvnPrintFile& file) { list->PrintCreepNote(file); });
  EXPECT_FALSE(HasText(withoutCreep, "fi,ef"));
}

// Under a high creep number the capacities follow a smooth, concave curve:
// every force of the 21 gets its point, each point lies on or above the chord
// of its neighbours, and the capacity rises with compression from the squash
// load down to the balance point. By hand the balance point without creep is
// x = 350 x 3.5 / (3.5 + 2.17) = 215.9 mm, N = 0.810 x 400 x 215.9 x 14.17 =
// 991 kN (the bars' forces cancel); creep stretches the block and moves it to
// about 1030 kN, so the rise is checked from 1.1 x 991 kN on.
TEST_F(ColumnResultTest, TheDiagramUnderCreepIsSmoothAndRisesToTheBalancePoint) {
  auto doc = Column();
  CKolmiru1TvxRec* root = doc->Root();
  // The user's own creep number, as high as a small section gets.
  CBMatSniRec* values = BetFindMaterialValues(root->GetGeometry(), root->GetMaterial());
  ASSERT_TRUE(values);
  values->SetFloat(3.04f, TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL, nullptr,
                   CBMatSniRec::colCreep);
  ASSERT_FLOAT_EQ(values->GetFloat(CBMatSniRec::colCreep), 3.04f);
  ASSERT_EQ(Run(root, {CBetBerRec::colNMDiagram}), SECT_RESULT_NM);
  CTvxRecordList* points = root->GetNMResults();
  ASSERT_TRUE(points);
  EXPECT_EQ(points->GetCount(), 21) << "every force gets its point";
  std::vector<float> n, m;
  for (int i = 0; i < points->GetCount(); ++i) {
    n.push_back(points->GetRecord(i)->GetFloat(SECT_NM_FORCE));
    m.push_back(points->GetRecord(i)->GetFloat(SECT_NM_CAPACITY));
  }
  const float largest = *std::max_element(m.begin(), m.end());
  for (size_t i = 1; i + 1 < m.size(); ++i) {
    const float chord = m[i - 1] + (m[i + 1] - m[i - 1]) * (n[i] - n[i - 1]) / (n[i + 1] - n[i - 1]);
    EXPECT_GE(m[i], chord - 0.005f * largest) << "N = " << n[i];
  }
  const float balance = 0.810f * 400 * 215.9f * 14.17f / 1000;
  EXPECT_NEAR(balance, 991, 1);
  for (size_t i = 1; i < m.size() && n[i] < -1.1f * balance; ++i) EXPECT_GT(m[i], m[i - 1]) << "N = " << n[i];
  EXPECT_NEAR(m.back(), PureBendingCapacity(), 0.01 * PureBendingCapacity());
}

// Unequal faces give a second run for the other moment sign.
TEST_F(ColumnResultTest, UnequalFacesGiveASecondRun) {
  auto doc = Column(2, 4);
  CKolmiru1TvxRec* root = doc->Root();
  EXPECT_EQ(Run(root, {CBetBerRec::colNMDiagram}), SECT_RESULT_NM);
  CTvxRecordList* points = root->GetNMResults();
  ASSERT_TRUE(points);
  EXPECT_EQ(points->GetCount(), 42) << "a second run of 21 for the other moment sign";
  int runs = 1;
  for (int i = 1; i < points->GetCount(); ++i)
    runs += points->GetRecord(i)->GetFloat(SECT_NM_FORCE) < points->GetRecord(i - 1)->GetFloat(SECT_NM_FORCE);
  EXPECT_EQ(runs, 2);
}

// Each stiffness row: E I = M / (1/r) and 1/r = (eps_s - eps_c) / d with d = 350.
TEST_F(ColumnResultTest, StiffnessRowsAreMomentOverCurvature) {
  auto doc = Column();
  CKolmiru1TvxRec* root = doc->Root();
  EXPECT_EQ(Run(root, {CBetBerRec::colStiffness}), SECT_RESULT_STIFFNESS);
  CTvxRecordList* rows = root->GetStiffnessResults();
  ASSERT_TRUE(rows && rows->GetCount() > 0);
  int checked = 0;
  for (int i = 0; i < rows->GetCount(); ++i) {
    CTvxRecord* r = rows->GetRecord(i);
    const double m = r->GetFloat(1), curvature = r->GetFloat(4);  // kNm, 1/mm x 10^6
    if (curvature < 0.1) continue;
    ++checked;
    EXPECT_NEAR(curvature, (r->GetFloat(2) - r->GetFloat(3)) / 350.0 * 1000.0, 0.01 * curvature) << i;
    EXPECT_NEAR(r->GetFloat(5), m / curvature * 1000.0, 0.01 * r->GetFloat(5)) << i;  // kNm2
  }
  EXPECT_GT(checked, 5);
}

// The diagram's figure from points written by hand.
class NMDiagramTest : public ColumnResultTest {
 protected:
  // Points of (N, MEd, MRd).
  static void SetPoints(CTvxRecordList* list, std::initializer_list<std::array<float, 3>> points) {
    list->RemoveAll(0, nullptr);
    for (const auto& p : points) {
      CTvxRecord* r = CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr));
      r->StoreFloat(p[0], SECT_NM_FORCE);
      r->StoreFloat(p[1], SECT_NM_MOMENT);
      r->StoreFloat(p[2], SECT_NM_CAPACITY);
    }
  }
};

TEST_F(NMDiagramTest, TheFigureFitsTheForceRangeAndTheMoments) {
  const struct {
    const char* name;
    std::initializer_list<std::array<float, 3>> points;
    int setup;
    const char* figure;  // the BeginFigure line, or null
  } cases[] = {
      {"empty", {}, 0, nullptr},
      {"moments within 0.01", {{-100, 0.001f, 0.002f}, {0, 0.003f, 0.004f}}, 0, nullptr},
      // dY = 1000, dM = 200: scale 5; the force axis 0.2 dY = 200 from the left.
      {"positive moments", {{-1000, 50, 100}, {0, 100, 200}}, 1, "BeginFigure 1000 1000 40 40 200 0 1400 1200"},
      // Mmin = -50: dM = 250, scale 4, x0 = 200 + 50 x 4 = 400.
      {"negative moments", {{-1000, -50, 100}, {0, 100, 200}}, 1, "BeginFigure 1000 1000 40 40 400 0 1400 1200"},
      // One axial force: the moment range sizes the figure (scale 1), no division by zero.
      {"one force", {{-500, 20, 100}, {-500, 30, 120}}, 1, "BeginFigure 1000 1000 40 40 24 0 168 144"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = Column();
    CKolmiru1TvxRec* root = doc->Root();
    auto* list = static_cast<CBNMB1ResultList*>(root->GetNMResults());
    SetPoints(list, c.points);
    int setup = -1;
    const auto lines = Print(root, [&](CHvnPrintFile& file) {
      setup = list->SetupDiagram(file);
      if (setup) {
        list->DrawDiagram(file, TestColour);
        file.EndFigure();
      }
    });
    EXPECT_EQ(setup, c.setup);
    EXPECT_EQ(CountLines(lines, "BeginFigure"), c.figure ? 1 : 0);
    if (c.figure) {
      EXPECT_EQ(CountLines(lines, c.figure), 1);
      EXPECT_TRUE(std::isfinite(list->GetScale()));
      EXPECT_EQ(CountLines(lines, "ScaleLine"), 2);
    } else {
      EXPECT_EQ(list->GetScale(), 0.0f);
    }
  }
}

// The second run starts a new branch of each curve.
TEST_F(NMDiagramTest, TheSecondRunStartsANewBranch) {
  auto doc = Column();
  CKolmiru1TvxRec* root = doc->Root();
  auto* list = static_cast<CBNMB1ResultList*>(root->GetNMResults());
  SetPoints(list, {{-1000, 10, 20}, {-500, 50, 80}, {0, 60, 90}, {-1000, -10, -20}, {-500, -40, -70}, {0, -50, -80}});
  const auto lines = Print(root, [&](CHvnPrintFile& file) {
    ASSERT_EQ(list->SetupDiagram(file), 1);
    list->DrawDiagram(file, TestColour);
    file.EndFigure();
  });
  // Two curves of two branches each: four moves, eight lines of the curves.
  EXPECT_EQ(CountLines(lines, "MoveTo"), 4);
  EXPECT_EQ(CountLines(lines, "SelectPen 2 0 26 1"), 1) << "the capacity curve dotted";
  EXPECT_EQ(CountLines(lines, "SelectPen 0 0 19 1"), 1) << "the axes";
  EXPECT_TRUE(HasText(lines, "\"M\"") && HasText(lines, "\"N\""));
}

// Tables 1520 and 1560 with the symbols and units of their six columns; other element types have no lists.
TEST_F(ColumnResultTest, TheReportPrintsBothTables) {
  auto doc = Column();
  CKolmiru1TvxRec* root = doc->Root();
  ASSERT_EQ(Run(root, {CBetBerRec::colNMDiagram, CBetBerRec::colStiffness}), SECT_RESULT_NM | SECT_RESULT_STIFFNESS);
  doc->SetCalcState(SECT_RESULT_NM | SECT_RESULT_STIFFNESS);
  const auto lines = Print(root, [&](CHvnPrintFile& file) {
    static_cast<CBNMB1ResultList*>(root->GetNMResults())->PrintTable(file);
    static_cast<CBStiB1ResultList*>(root->GetStiffnessResults())->PrintTable(file);
  });
  for (const char* text :
       {"\"N/M-diagram\"", "\"NEd\"", "\"MRd\"", "\"r*1E6\"", "\"Søylestivheter\"", "\"Eps.s\"", "\"E*I\"", "\"kNm2\""})
    EXPECT_TRUE(HasText(lines, text)) << text;
  auto beam = NewDocument(SECT_MODEL_RECT_BEAM);
  EXPECT_EQ(beam->Root()->GetNMResults(), nullptr);
  EXPECT_EQ(beam->Root()->GetStiffnessResults(), nullptr);
}

}  // namespace
}  // namespace secttest
