// The footing's members and sections in the engine's road: the section
// forces of the pad's strips at the column faces (the hand integral of the
// net contact pressure), the rows their statics objects make of each
// combination (ultimate 135, serviceability 136), the support rule of the
// companion shear, the column's joining of opposite parts, the member end
// forces, and the sections' minimum reinforcement against EN 1992-1-1
// 9.2.1.1 and 9.3.1.1.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/concrete/reinforcement_data.h"
#include "engine/concrete/section.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/calculation/section_forces.h"
#include "programs/footings/calculation/footing_parts.h"
#include "programs/footings/model/pad_load_case.h"
#include "programs/footings/model/bar_layers.h"
#include "programs/footings/model/footing_material.h"
#include "programs/footings/model/footing_members.h"
#include "programs/footings/model/footing_minimum.h"
#include "programs/footings/calculation/footing_sections.h"
#include "tests/footings_design/design_fixture.h"
#include "tests/support/scripted_message_box.h"
#include "platform/core/services.h"

namespace {

using tvxtest::AnyMessageBox;

// A pad 2000 x 3000 x 500 under a centric 400 x 400 column with bottom bars
// 16 mm at 170 both ways (X at 50 mm cover, Z on them at 66 mm).
struct Pad : designfix::Document {
  Pad() : Document(GEO_MODEL_PAD) {
    SetTestPad();
    AddTestBottomBars();
  }
  CKombGeoRec* AddCombination(int type, float n) { return AddTestCombination(type, n); }
  // The capacity and crack checks of the bars entered.
  int Check() {
    CRarovaBerRec* options = Root()->GetCalcOptions();
    for (int c = CRarovaBerRec::colStability; c <= CRarovaBerRec::colPunching; ++c) options->m_options[c] = 0;
    options->m_options[CRarovaBerRec::colCapacity] = 1;
    options->m_options[CRarovaBerRec::colCrack] = 1;
    options->m_mode = GEO_MODE_CHECK;
    AnyMessageBox boxes;
    return doc.RunCalculation();
  }
  CBDekkeTverr* Section(int member) {
    CStavTvxElem* m = Problem()->GetMember(member);
    CTvxRecordList* sections = m ? m->GetSections() : nullptr;
    return sections && sections->GetCount() == 1 ? DynamicDowncast<CBDekkeTverr>(sections->GetRecord(0)) : nullptr;
  }
};

// The rows of a section's list for one combination.
std::vector<CTvxRecord*> Rows(CTvxTverrElem* section, int listId, CKombTvxRec* combination) {
  std::vector<CTvxRecord*> rows;
  for (CTvxRecord* r : section->GetList(listId)->GetRecords())
    if (r->GetPtr(0) == combination) rows.push_back(r);
  return rows;
}

// Net contact pressure of 1500 kN on 2 x 3 m; effective depths of the X bars
// (outermost) and the Z bars on them.
constexpr double kNet = 1500.0 / 6, kDx = 500 - 50 - 8, kDz = 500 - 50 - 16 - 8;
}  // namespace

TEST(FootingSections, EachFaceOfThePadHasASectionWhoseRowsCarryTheHandMoment) {
  Pad p;
  CKombGeoRec* uls = p.AddCombination(GEO_COMBINATION_STR, 1500);
  CKombGeoRec* sls = p.AddCombination(GEO_COMBINATION_SLS, 1500);
  ASSERT_TRUE(p.Check() & FOOTING_STATE_SECTION_CHECK);
  // Per direction: the cantilever a from the column face to the edge, the
  // moment q a^2 / 2 and the shear q (a - d) at d from the face; the section
  // lies at the face, measured from its member's start (the edge for the
  // low member, the column's centre for the high one).
  const struct {
    int member;
    double x, a, d;
  } cases[] = {{0, 800, 0.8, kDx}, {1, 200, 0.8, kDx}, {2, 1300, 1.3, kDz}, {3, 200, 1.3, kDz}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.member);
    CBDekkeTverr* section = p.Section(c.member);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->GetInt(CTvxTverrElem::colKind), GEO_KIND_SLAB);
    EXPECT_NEAR(section->GetX(), c.x, 1e-3);
    const double moment = kNet * c.a * c.a / 2, shear = kNet * (c.a - c.d / 1000);
    auto* forces = DynamicDowncast<CKombSnittGeoRec>(section->FindCombinationRecord(uls));
    ASSERT_NE(forces, nullptr);
    EXPECT_NEAR(-forces->Value(1), moment, 1e-3 * moment);
    EXPECT_NEAR(forces->Value(7), shear, 2e-3 * shear);
    // One ultimate row: the moments are one, tension at the bottom.
    const std::vector<CTvxRecord*> capacity = Rows(section, TEK_LIST_CAPACITY, uls);
    ASSERT_EQ(capacity.size(), 1u);
    EXPECT_EQ(capacity[0]->GetInt(1), 0);
    EXPECT_NEAR(-capacity[0]->GetFloat(3), moment, 1e-3 * moment);
    EXPECT_NEAR(-capacity[0]->GetFloat(4), moment, 1e-3 * moment);
    EXPECT_NEAR(capacity[0]->GetFloat(8), shear, 2e-3 * shear);
    // One serviceability row of the sagging kind: long-term the whole moment.
    const std::vector<CTvxRecord*> crack = Rows(section, TEK_LIST_CRACK, sls);
    ASSERT_EQ(crack.size(), 1u);
    EXPECT_EQ(crack[0]->GetInt(1), 1);
    EXPECT_NEAR(-crack[0]->GetFloat(3), moment, 1e-3 * moment);
    EXPECT_NEAR(crack[0]->GetFloat(4), 0, 1e-6);
    EXPECT_TRUE(Rows(section, TEK_LIST_CAPACITY, sls).empty());
  }
}

TEST(FootingSections, TheSectionMinimumIsTheHandValueOf9211And9311) {
  Pad p;
  p.AddCombination(GEO_COMBINATION_STR, 400);
  ASSERT_TRUE(p.Check() & FOOTING_STATE_SECTION_CHECK);
  // C25: fctm = 0.3 x 25^(2/3) = 2.565 MPa; 0.26 fctm / fyk = 0.001334 > 0.0013.
  const double rho = std::max(0.26 * 0.3 * std::pow(25.0, 2.0 / 3.0) / 500, 0.0013);
  for (const auto& [member, d] : {std::pair{0, kDx}, std::pair{3, kDz}}) {
    SCOPED_TRACE(member);
    CBDekkeTverr* section = p.Section(member);
    ASSERT_NE(section, nullptr);
    auto* minimum = DynamicDowncast<CBTMinArmDekkeGeoRec>(section->GetMinimumRecord());
    ASSERT_NE(minimum, nullptr);
    // 9.2.1.1 (9.1N) for the bottom in tension, b = 1000, d of the bars entered.
    EXPECT_NEAR(minimum->GetFloat(0), rho * 1000 * d, 0.002 * rho * 1000 * d);
    EXPECT_NEAR(minimum->GetFloat(1), 16, 1e-6);
    EXPECT_NEAR(minimum->GetFloat(2), 0, 1e-6);
    // 9.3.1.1(3), h = 500: principal bars 2h <= 250 near the column, 3h <= 400 elsewhere.
    EXPECT_NEAR(minimum->GetFloat(8), 250, 1e-3);
    EXPECT_NEAR(minimum->GetFloat(9), 400, 1e-3);
  }
}

TEST(FootingSections, ASectionWithoutBarsTakesTheDiameterOfThePartsData) {
  Pad p;
  p.AddCombination(GEO_COMBINATION_STR, 400);
  ASSERT_TRUE(p.Check() & FOOTING_STATE_SECTION_CHECK);
  auto* data = DynamicDowncast<CKGenArmTvxRec>(p.Root()->GetMaterialRecord()->GetGenArmRecord(GEO_LIST_BOTTOM_BARS_Z));
  data->StoreFloat(20, CKGenArmTvxRec::colBottomDiameter);
  CStavTvxElem* member = p.Problem()->GetMember(2);
  CTGeomTvxRec* geometry = p.Section(2)->GetGeometry();
  CBDekkeTverr* bare = GeoPlaceSlabSection(member, 1300, geometry, {});
  ASSERT_NE(bare, nullptr);
  ASSERT_TRUE(GeoComputeSectionMinimum(bare, p.Root()->GetMaterialRecord(), 1));
  EXPECT_NEAR(bare->GetMinimumRecord()->GetFloat(1), 20, 1e-6);
  // Without bars d is 0.9 h.
  const double rho = std::max(0.26 * 0.3 * std::pow(25.0, 2.0 / 3.0) / 500, 0.0013);
  EXPECT_NEAR(bare->GetMinimumRecord()->GetFloat(0), rho * 1000 * 450, 0.002 * rho * 1000 * 450);
}

namespace {
// Sets a section's combination record of `c` to the given columns (the rest zero).
void SetForces(CTvxTverrElem* section, CKombTvxRec* c, std::initializer_list<std::pair<int, float>> values) {
  auto* r = DynamicDowncast<CKombSnittGeoRec>(section->FindCombinationRecord(c));
  ASSERT_NE(r, nullptr);
  for (int column = 1; column <= 14; ++column) r->StoreFloat(0, column);
  for (const auto& [column, value] : values) r->StoreFloat(value, column);
}
}  // namespace

TEST(FootingSections, TheMemberRowsFollowTheMomentsAndTheSupportAtTheColumn) {
  Pad p;
  CKombGeoRec* uls = p.AddCombination(GEO_COMBINATION_STR, 400);
  ASSERT_TRUE(p.Check() & FOOTING_STATE_SECTION_CHECK);
  // The column's foot takes support kind 4: h holds, g does not.
  p.Problem()->GetNode(0)->StoreInt(4, CKnuteOpplGeoElem::colSupport);
  struct Case {
    int member;  // 0 ends at the foot, 1 starts there
    float m1, m2, v, c;
    size_t rows;
    float companion;
  };
  const Case cases[] = {
      // Equal moments give one row, a smaller second moment a second.
      {1, 50, 50, 0, 0, 1, 0},
      {1, 50, 20, 0, 0, 2, 0},
      // V = -30 with c = 10: -30 + min(10, 30) = -20 where the foot starts
      // the member (h), -30 where it ends it (g).
      {1, 5, 5, -30, 10, 1, -20},
      {0, 5, 5, -30, 10, 1, -30},
      // V > 0 at the start (g does not hold): V.
      {1, 5, 5, 30, -10, 1, 30},
      // V > 0 at the end (h holds): 30 + max(-10, -30) = 20.
      {0, 5, 5, 30, -10, 1, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.member << " " << c.m2 << " " << c.v);
    CStavTvxElem* member = p.Problem()->GetMember(c.member);
    CBDekkeTverr* section = p.Section(c.member);
    SetForces(section, uls, {{1, c.m1}, {4, c.m2}, {7, c.v}, {8, c.c}});
    auto* statics = DynamicDowncast<CStatikkStavGeo>(member->GetStatikkObject());
    ASSERT_NE(statics, nullptr);
    ASSERT_TRUE(statics->ClearUlsRows());
    ASSERT_TRUE(statics->AddUlsCombination(uls));
    const std::vector<CTvxRecord*> rows = Rows(section, TEK_LIST_CAPACITY, uls);
    ASSERT_EQ(rows.size(), c.rows);
    EXPECT_FLOAT_EQ(rows[0]->GetFloat(3), c.m1);
    EXPECT_FLOAT_EQ(rows[0]->GetFloat(6), c.v);
    EXPECT_FLOAT_EQ(rows[0]->GetFloat(8), c.companion);
    if (c.rows == 2) {
      EXPECT_EQ(rows[1]->GetInt(1), 1);
      EXPECT_FLOAT_EQ(rows[1]->GetFloat(3), c.m2);
    }
  }
}

TEST(FootingSections, TheServiceabilityRowsDropASmallMomentOfTheOtherSign) {
  Pad p;
  CKombGeoRec* sls = p.AddCombination(GEO_COMBINATION_SLS, 400);
  p.AddCombination(GEO_COMBINATION_STR, 400);
  ASSERT_TRUE(p.Check() & FOOTING_STATE_SECTION_CHECK);
  CStavTvxElem* member = p.Problem()->GetMember(0);
  CBDekkeTverr* section = p.Section(0);
  auto* statics = DynamicDowncast<CStatikkStavGeo>(member->GetStatikkObject());
  ASSERT_NE(statics, nullptr);
  const struct {
    float a, b;
    int kind;
    float c3, c4;
  } cases[] = {{0.3f, -10, 1, 0, -10}, {8, 2, 0, 2, 6}};
  for (const auto& c : cases) {
    SetForces(section, sls, {{1, c.a}, {4, c.b}});
    ASSERT_TRUE(statics->ClearSlsRows());
    ASSERT_TRUE(statics->AddSlsCombination(sls));
    const std::vector<CTvxRecord*> rows = Rows(section, TEK_LIST_CRACK, sls);
    ASSERT_EQ(rows.size(), 1u) << c.a;
    EXPECT_EQ(rows[0]->GetInt(1), c.kind);
    EXPECT_FLOAT_EQ(rows[0]->GetFloat(3), c.c3);
    EXPECT_FLOAT_EQ(rows[0]->GetFloat(4), c.c4);
  }
}

TEST(FootingSections, OppositePartsAreJoinedAsTheColumnRuleSays) {
  const struct {
    float a, b, newA, newB;
    bool unchanged;
  } cases[] = {
      {-3, 400, 0, 400, false},     // 100 x 3 < 400: a vanishes
      {400, -3, 400, 0, false},     // and the other way round
      {-3, 5, -2, -1, false},       // b = s + a = -1, a = -s = -2
      {10, -4, -4, 6, false},       // e > f: a = b, b = s
      {-100, 101, 0, -101, false},  // nearly cancel (50 x 1 < 100): the larger alone
      {2, 3, 2, 3, true},           // one sign: nothing
  };
  for (const auto& c : cases) {
    float a = c.a, b = c.b;
    EXPECT_EQ(CStatikkSoyleGeo::CombineOppositeParts(a, b), c.unchanged) << c.a << " " << c.b;
    EXPECT_FLOAT_EQ(a, c.newA) << c.a << " " << c.b;
    EXPECT_FLOAT_EQ(b, c.newB) << c.a << " " << c.b;
  }
}

TEST(FootingSections, EndForcesAddOnlyInTheirOwnWidth) {
  CTvxMatrise four(2, 4), six(2, 6);
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 4; ++c) four.Element(r, c) = 10 * r + c + 1;
    for (int c = 0; c < 6; ++c) six.Element(r, c) = 100 + 10 * r + c;
  }
  CGeoEndKreft2Rec column;
  EXPECT_TRUE(column.AddEndForces(4, four));
  EXPECT_EQ(column.GetMatrix().GetColumns(), 6);
  EXPECT_DOUBLE_EQ(column.GetMatrix().Element(1, 3), 14);
  EXPECT_DOUBLE_EQ(column.GetMatrix().Element(1, 4), 0);
  EXPECT_DOUBLE_EQ(column.GetMatrix().Element(1, 5), 0);
  EXPECT_FALSE(column.AddEndForces(5, six));
  CGeoEndKreft1Rec footing;
  EXPECT_TRUE(footing.AddEndForces(6, six));
  EXPECT_TRUE(footing.AddEndForces(4, four));
  EXPECT_EQ(footing.GetMatrix().GetColumns(), 4);
  EXPECT_DOUBLE_EQ(footing.GetMatrix().Element(0, 2), 102 + 3);
  footing.Reset();
  EXPECT_DOUBLE_EQ(footing.GetMatrix().Element(0, 2), 0);
}
