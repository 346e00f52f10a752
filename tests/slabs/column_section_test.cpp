// Column sections and members as records: the member kinds make their
// sections and give them l0; the ultimate check of provided bars against the
// hand pure-bending capacity writes its results and the moment warning; the
// N-M diagram lands in its list; the design reaches a section that passes its
// own check; the ring section; shear rows and the serviceability pass.
#include "engine/slabs/column_section.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "engine/concrete/material.h"
#include "engine/concrete/material_values.h"
#include "engine/slabs/column_geometry.h"
#include "tests/concrete/rebar_fixture.h"
#include "tests/slabs/ring_fibres.h"

namespace {

// Area of one 20 mm bar, pi x 10² = 314.16 mm². The tests count in these: 4 bars make 1256.6 mm²,
// which is one face of the rectangle or half of the 8-bar ring.
constexpr double kA20 = std::numbers::pi * 100.0;
// Design yield strength of the bars, 500 / 1.15 = 434.8 N/mm², used for the hand value of the
// shear links.
constexpr double kFyd = 500.0 / 1.15;

class ColumnRunRecord : public rebarfix::RebarRunRecord {
  TVX_DECLARE_SERIAL(ColumnRunRecord)
 public:
  // Errors are collected instead of shown. Tests can then assert that none came, or print the
  // first id when a calculation does not answer 1.
  int ReportCalcError(UINT messageId, UINT, CTvxRecord*, int, const TekSectionMessage*) override {
    reported.push_back(static_cast<int>(messageId));
    return 1;
  }
  // The two ring lists need their own typed classes here; every other id falls through to the
  // fixture. BetListArea is later fed a downcast to CBTArmStrekk, so the provided ring list must
  // really be of that class.
  CTvxRecordList* CreateList(CTvxRecord* owner, int listId) override {
    if (listId == BET_LIST_COLUMN_RING_REQUIRED) return new CBTArmNodvStrekk;
    if (listId == BET_LIST_COLUMN_RING_PROVIDED) return new CBTArmStrekk;
    return rebarfix::RebarRunRecord::CreateList(owner, listId);
  }
  std::vector<int> reported;
};
using rebarfix::RebarRunRecord;
TVX_IMPLEMENT_SERIAL(ColumnRunRecord, RebarRunRecord, VERSIONABLE_SCHEMA | 510)

// One column member of C30/37 (steel without hardening) over a geometry, with one section.
struct Model {
  // The document gets its root before the child lists are made, and the lists must exist before
  // the material can be appended to run->materials.
  Model() : run(new ColumnRunRecord) {
    doc.SetRootRecord(run);
    run->CreateChildLists();
    material = static_cast<CBMatEuroRec*>(CTvxRecordList::GetAt(run->materials->Append(new CBMatEuroRec, 0, nullptr)));
    material->StoreInt(5, CBMatEuroRec::colStrengthClass);
    material->SetNationalAnnex(BET_ANNEX_RECOMMENDED, 0);
    // With the tensile strength equal to the yield strength the steel branch is flat after
    // yielding, so bar stress stops at fyd and the hand capacities apply.
    material->m_ftk = material->m_fyk;
  }
  ~Model() {
    // The scope object lives to the end of this body, so closing mode is in force while the root
    // record is let go. The doc member is destroyed only after that.
    CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
    doc.SetRootRecord(nullptr);
  }
  // The members are raw pointers to records in this document. A copy would point into the other
  // model's records, so copying is barred.
  Model(const Model&) = delete;
  Model& operator=(const Model&) = delete;

  void Build(CStavTvxElem* newMember, CBetTGTvxRec* newGeometry, std::vector<std::pair<int, float>> columns,
             float length = 3000, bool withSection = true) {
    geometry = static_cast<CBetTGTvxRec*>(CTvxRecordList::GetAt(run->geometries->Append(newGeometry, 0, nullptr)));
    // ASSERT_TRUE returns from the function it stands in, which is why Build is void. It ends
    // Build only, not the calling test.
    for (auto [column, value] : columns) ASSERT_TRUE(geomfix::UserSetFloat(geometry, column, value));
    // Material values belong to a pair of geometry and material. They are looked up first so that
    // a pair which already has its record does not get a second one.
    if (!BetFindMaterialValues(geometry, material)) BetAddMaterialValues(geometry, material);
    // No creep or shrinkage: the hand values are short-term.
    if (CBMatSniRec* values = BetFindMaterialValues(geometry, material)) {
      values->StoreFloat(0.0f, CBMatSniRec::colCreep);
      values->StoreFloat(0.0f, CBMatSniRec::colShrinkage);
    }
    member = static_cast<CStavTvxElem*>(CTvxRecordList::GetAt(run->members->Append(newMember, 0, nullptr)));
    member->StorePtr(material, CStavTvxElem::colMaterial);
    member->StoreFloat(length, CStavTvxElem::colLength);
    // Append is given no record here, so the list makes its own segment. The segment is tied to
    // the same geometry that is passed to InsertSection below.
    auto* segment = static_cast<CStavAvsPrismRec*>(
        CTvxRecordList::GetAt(member->GetList(TEK_LIST_SEGMENTS)->Append(nullptr, 0, nullptr)));
    segment->SetGeometry(geometry);
    // Without a section the member stays empty, which the first test uses to ask what a member
    // with nothing to check answers.
    if (withSection) member->InsertSection(0, geometry);
  }
  CBSoyleTverr* Section() { return DynamicDowncast<CBSoyleTverr>(member->GetSections()->GetRecord(0)); }
  // Moments are in kNm and forces in kN, with compression negative: a column load of 1500 kN is
  // entered as -1500. The returned row belongs to the section's capacity list, and its result is
  // read after a check or design has run.
  CTKapEuroSSnittRec* AddRow(float mgKNm, float ngKN, float vKN = 0) {
    auto* row = DynamicDowncast<CTKapEuroSSnittRec>(
        CTvxRecordList::GetAt(Section()->GetList(TEK_LIST_CAPACITY)->Append(nullptr, 0, nullptr)));
    row->StoreFloat(mgKNm, CTKapSSnittRec::colMG);
    row->StoreFloat(ngKN, CTKapSSnittRec::colNG);
    row->StoreFloat(vKN, CTKapSSnittRec::colShear);
    // EN 1992-1-1 recommends 2.5 as the upper limit for cot theta. The hand formula in the shear
    // test divides by the same 2.5, so the two must change together.
    row->StoreFloat(2.5f, CTKapSSnittRec::colCotTheta);
    return row;
  }

  CTvxDocument doc;
  ColumnRunRecord* run;
  CBMatEuroRec* material = nullptr;
  CBetTGTvxRec* geometry = nullptr;
  CStavTvxElem* member = nullptr;
};

// Gross area is 400 x 400 = 160000 mm², the Ac behind the minimum reinforcement values in the
// design tests.
std::vector<std::pair<int, float>> Square400() {
  return {{CBRSoyTGTvxRec::colWidth, 400}, {CBRSoyTGTvxRec::colDepth, 400}};
}

// 4 Ø20 on each face, centres 50 mm in.
void ProvideBars(CBSoyleTverr* section) {
  section->SelectReinforcementSet(BET_SET_PROVIDED);
  // Cover 40 plus half a bar gives the 50 mm to the centres, so the effective depth is 400 - 50 =
  // 350 mm. The shear test's lever arm 0.9 x 350 = 315 mm rests on this.
  rebarfix::AddLayer(section->GetList(BET_LIST_PROVIDED_TOP), 20, 4, 40);
  rebarfix::AddLayer(section->GetList(BET_LIST_PROVIDED_BOTTOM), 20, 4, 40);
  section->SelectReinforcementSet(BET_SET_PROVIDED);
}

// A program's own minimum kind: its hooks take the diameters from the section
// it computes for, as the footings program's kinds do.
class HookedMinimum : public CBTMinArmR_SoyEURec {
  TVX_DECLARE_SERIAL(HookedMinimum)
 public:
  void TakeBottomDiameter(CBetongTverr* section) override { Took(section, 0); }
  void TakeTopDiameter(CBetongTverr* section) override { Took(section, 1); }
  void TakeStirrupDiameter(CBetongTverr* section) override { Took(section, 2); }
  void SetLinkAngle() override { ++calls[3]; }
  // All calls are counted, and those that bring the expected section are counted again apart.
  // Equal totals therefore prove that no call came with another section or with null.
  void Took(CBetongTverr* section, int hook) {
    ++calls[hook];
    if (section == expected) ++fromSection[hook];
  }
  CBetongTverr* expected = nullptr;
  // Slots 0 to 2 are the bottom, top and stirrup diameter hooks and slot 3 is the link angle. That
  // last hook receives no section, so fromSection has one slot fewer.
  int calls[4] = {}, fromSection[3] = {};
};
TVX_IMPLEMENT_SERIAL(HookedMinimum, CBTMinArmR_SoyEURec, VERSIONABLE_SCHEMA | 510)

// Old bars that the groups must replace.
void ProvideBarsIfRectangle(CBSoyleTverr* section) {
  // A section that answers null for the top list is left alone, so the table loop can call this
  // for rectangle and ring alike.
  if (section->GetList(BET_LIST_PROVIDED_TOP)) ProvideBars(section);
}

}  // namespace

TEST(ColumnMembers, KindsSectionsAndEffectiveLength) {
  struct Case {
    CStavTvxElem* member;
    CBetTGTvxRec* geometry;
    int kind;
  };
  // Each case hands fresh records to a Model of its own. The third member kind shares the
  // rectangular geometry with the first, so the section kind must follow the member and not the
  // geometry.
  for (const Case c : {Case{new CBRSoyStav, new CBRSoyTGTvxRec, 9}, Case{new CBSSoyStav, new CBSSoyTGTvxRec, 10},
                       Case{new CBSoyStavTvxElem, new CBRSoyTGTvxRec, 8}}) {
    SCOPED_TRACE(c.kind);
    Model m;
    m.Build(c.member, c.geometry, {});
    m.member->StoreFloat(2.0f, CStavTvxElem::colFactor1);
    CBSoyleTverr* section = m.Section();
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->GetInt(CTvxTverrElem::colKind), c.kind);
    EXPECT_FLOAT_EQ(section->GetEffectiveLength(), 6000.0f);  // 3000 x 2
    // No capacity rows were added, so nothing can fail and the member passes. The empty member
    // below passes in the same way, having no section at all.
    EXPECT_TRUE(DynamicDowncast<CBSoyStavTvxElem>(m.member)->AllSectionsPass(BET_SET_PROVIDED));
  }
  Model empty;
  empty.Build(new CBRSoyStav, new CBRSoyTGTvxRec, {}, 3000, false);
  EXPECT_TRUE(DynamicDowncast<CBSoyStavTvxElem>(empty.member)->AllSectionsPass(BET_SET_REQUIRED));
}

TEST(ColumnSections, UltimateCheckOfProvidedBarsWritesResultsAndWarns) {
  Model m;
  m.Build(new CBRSoyStav, new CBRSoyTGTvxRec, Square400());
  CBSoyleTverr* section = m.Section();
  ProvideBars(section);
  // Pure bending MRd of 4 + 4 Ø20 (see the engine tests): about 174 kNm.
  CTKapEuroSSnittRec* inside = m.AddRow(100, 0);
  // 190 / 174 = 1.09 exceeds the capacity, while the row above uses 100 / 174 = 0.57, inside the
  // 0.5 to 0.65 band expected below.
  CTKapEuroSSnittRec* outside = m.AddRow(190, 0);
  // The answer 1 means the check was carried out, not that the section holds. The overloaded row
  // shows only in its utilisation and in the warning bit, and no error is reported.
  ASSERT_EQ(section->CheckUltimate(nullptr, 0), 1);
  EXPECT_TRUE(m.run->reported.empty());
  const float u1 = inside->GetResult()->GetFloat(CBTKapSResult::colUtilisation);
  const float u2 = outside->GetResult()->GetFloat(CBTKapSResult::colUtilisation);
  EXPECT_GT(u1, 0.5f);
  EXPECT_LT(u1, 0.65f);
  EXPECT_GT(u2, 1.0f);
  EXPECT_NE(section->GetWarnings() & BET_COLUMN_WARN_MOMENT, 0u);
  EXPECT_EQ(outside->GetResult()->GetFloat(CBTKapSResult::colMe0), kBetNotComputed);
  // The design moment of the row without shear: the applied moment shifted by 0.
  EXPECT_NEAR(inside->GetResult()->GetFloat(CBTKapSResult::colDesignMoment), 100.0f, 0.01f);
  EXPECT_GT(inside->GetResult()->GetFloat(CBTKapSResult::colSteelStrain), 0.0f);
}

TEST(ColumnSections, DiagramOfTheSectionLandsInItsList) {
  Model m;
  m.Build(new CBRSoyStav, new CBRSoyTGTvxRec, Square400());
  CBSoyleTverr* section = m.Section();
  ProvideBars(section);
  ASSERT_EQ(section->BuildNMDiagram(), 1);
  CTvxRecordList* points = section->GetList(BET_LIST_COLUMN_NM);
  ASSERT_GE(points->GetCount(), 19);
  ASSERT_LE(points->GetCount(), 21);
  CTvxRecord* last = points->GetRecord(points->GetCount() - 1);
  // The points run from high compression to N = 0, so the last one must give the pure bending
  // capacity of about 174 kNm.
  EXPECT_FLOAT_EQ(last->GetFloat(0), 0.0f);
  EXPECT_NEAR(last->GetFloat(1), 174.0f, 4.0f);
  // The concrete alone carries about 160000 mm² x 20 N/mm² = 3200 kN, so -2000 is a loose bound
  // that a diagram starting in high compression clears easily.
  EXPECT_LT(points->GetRecord(0)->GetFloat(0), -2000.0f);  // kN, compression
  ASSERT_EQ(section->CalcNominalStiffness(), 1);
  EXPECT_GT(section->GetList(BET_LIST_COLUMN_STIFFNESS)->GetCount(), 0);
}

TEST(ColumnSections, RingSectionChecksAndHasOnlyThePositiveBranch) {
  Model m;
  m.Build(new CBSSoyStav, new CBSSoyTGTvxRec, {{CBSSoyTGTvxRec::colDiameter, 400}});
  CBSoyleTverr* section = m.Section();
  section->SelectReinforcementSet(BET_SET_PROVIDED);
  rebarfix::AddLayer(section->GetList(BET_LIST_COLUMN_RING_PROVIDED), 20, 8, 40);
  section->SelectReinforcementSet(BET_SET_PROVIDED);
  // For a ring the area at index 0 is half of the bars, 4 of the 8, as if the circle had two
  // faces.
  EXPECT_NEAR(section->GetReinforcementArea(0), 4 * kA20, 1.0);
  CTKapEuroSSnittRec* row = m.AddRow(60, -800);
  ASSERT_EQ(section->CheckUltimate(nullptr, 0), 1);
  const float u = row->GetResult()->GetFloat(CBTKapSResult::colUtilisation);
  EXPECT_GT(u, 0.2f);
  EXPECT_LT(u, 1.0f);
  ASSERT_EQ(section->BuildNMDiagram(), 1);
  CTvxRecordList* points = section->GetList(BET_LIST_COLUMN_NM);
  ASSERT_GE(points->GetCount(), 15);
  ASSERT_LE(points->GetCount(), 21);
  for (CTvxRecord* p : points->GetRecords()) EXPECT_GT(p->GetFloat(1), 0.0f);
}

// The ring's bars enter the section where they lie: D 400, 8 Ø20 with 50 mm
// cover (centres at r = 140), C30/37 (fcd = 20), no length. Every point of
// the N-M diagram is the weaker orientation's capacity of the fibre solution
// (tests/slabs/ring_fibres.h).
TEST(ColumnSections, RingBarsLieWhereTheyAreInTheDiagram) {
  Model m;
  m.Build(new CBSSoyStav, new CBSSoyTGTvxRec, {{CBSSoyTGTvxRec::colDiameter, 400}}, 0);
  CBSoyleTverr* section = m.Section();
  section->SelectReinforcementSet(BET_SET_PROVIDED);
  rebarfix::AddLayer(section->GetList(BET_LIST_COLUMN_RING_PROVIDED), 20, 8, 50);
  section->SelectReinforcementSet(BET_SET_PROVIDED);
  ASSERT_EQ(section->BuildNMDiagram(), 1);
  ringfix::RingFibres hand;
  hand.fcd = 20;
  // The material keeps this strain in per mille, and the fibre solution takes it as a plain ratio.
  hand.epsUd = m.material->m_epsUd / 1000.0;
  CTvxRecordList* points = section->GetList(BET_LIST_COLUMN_NM);
  ASSERT_EQ(points->GetCount(), 21);
  for (CTvxRecord* p : points->GetRecords()) {
    const double n = p->GetFloat(0), mrd = p->GetFloat(1);
    // The diagram is in kN and kNm and the fibre solution in N and Nmm, hence 1e3 going in and 1e6
    // coming out.
    const double expected = hand.WeakerCapacity(n * 1e3) / 1e6;
    // The tolerance is 0.2 % plus a fixed 0.2 kNm, which keeps it from shrinking to nothing where
    // the capacity is small.
    EXPECT_NEAR(mrd, expected, 0.002 * expected + 0.2) << "N " << n;
  }
}

TEST(ColumnSections, ADesignedSectionPassesItsOwnCheck) {
  Model m;
  m.Build(new CBRSoyStav, new CBRSoyTGTvxRec, Square400());
  CBSoyleTverr* section = m.Section();
  // The required set stays selected through the whole test, so the check afterwards reads the bars
  // that the design has just written.
  section->SelectReinforcementSet(BET_SET_REQUIRED);
  CTKapEuroSSnittRec* row = m.AddRow(150, -1500);
  ASSERT_EQ(section->DesignReinforcement(nullptr, 0), 1) << (m.run->reported.empty() ? 0 : m.run->reported[0]);
  const float asA = section->GetReinforcementArea(0), asB = section->GetReinforcementArea(1);
  // The minimum is 0.002 x 160000 = 320 mm² in all, thus 160 mm² on each face.
  EXPECT_GT(asA, 0.001f * 160000);  // at least the minimum of 0.002 Ac over both faces
  EXPECT_GT(asB, 0.001f * 160000);
  ASSERT_EQ(section->CheckUltimate(nullptr, 0), 1);
  EXPECT_LE(row->GetResult()->GetFloat(CBTKapSResult::colUtilisation), 1.0f);
}

TEST(ColumnSections, DesignRecomputesTheMinimumThroughTheProgramHooksForEveryRow) {
  Model m;
  m.Build(new CBRSoyStav, new CBRSoyTGTvxRec, Square400());
  CBSoyleTverr* section = m.Section();
  section->SelectReinforcementSet(BET_SET_REQUIRED);
  // The hooked record must be in the minimum list before the design starts, since the calls made
  // before the first row are counted too.
  auto* minimum = static_cast<HookedMinimum*>(
      CTvxRecordList::GetAt(section->GetList(BET_LIST_MINIMUM)->Append(new HookedMinimum, 0, nullptr)));
  minimum->expected = section;
  m.AddRow(150, -1500);
  m.AddRow(-80, -900);
  m.AddRow(0, -2000);
  ASSERT_EQ(section->DesignReinforcement(nullptr, 0), 1) << (m.run->reported.empty() ? 0 : m.run->reported[0]);
  // Once before the rows (reset to the minimum), once per row, once after them.
  for (int hook = 0; hook < 3; ++hook) {
    // Three rows give 1 + 3 + 1 = 5 calls. A design that computed the minimum once and reused it
    // would stop short of that.
    EXPECT_EQ(minimum->calls[hook], 5) << hook;
    EXPECT_EQ(minimum->fromSection[hook], 5) << hook;
  }
  EXPECT_EQ(minimum->calls[3], 5);
  // The EN computation still ran: As,min = 0.002 Ac with no NEd given, half per face.
  EXPECT_NEAR(minimum->GetFloat(CBTMinArmR_SoyEURec::colAsMin), 0.002 * 160000, 1.0);
  EXPECT_NEAR(minimum->GetFloat(CBTMinArmR_SoyRec::colAreaB), 0.001 * 160000, 1.0);
}

TEST(ColumnSections, BarGroupsReplaceTheProvidedBarsAndComeBack) {
  // Rectangle: both faces get every group; the ring its one list; a rectangle
  // asked for a ring has no such list.
  struct Case {
    CStavTvxElem* member;
    CBetTGTvxRec* geometry;
    std::vector<std::pair<int, float>> columns;
    bool circular;
    int answer;
    std::vector<int> filled;
  };
  const std::vector<BetColumnBarGroup> groups{{.diameter = 20, .count = 4, .cover = 45},
                                              {.diameter = 16, .count = 2, .cover = 60}};
  for (Case& c : std::vector<Case>{{new CBRSoyStav,
                                    new CBRSoyTGTvxRec,
                                    Square400(),
                                    false,
                                    1,
                                    {BET_LIST_PROVIDED_BOTTOM, BET_LIST_PROVIDED_TOP}},
                                   {new CBSSoyStav,
                                    new CBSSoyTGTvxRec,
                                    {{CBSSoyTGTvxRec::colDiameter, 500}},
                                    true,
                                    1,
                                    {BET_LIST_COLUMN_RING_PROVIDED}},
                                   {new CBRSoyStav, new CBRSoyTGTvxRec, Square400(), true, 0, {}}}) {
    SCOPED_TRACE(c.circular);
    Model m;
    m.Build(c.member, c.geometry, c.columns);
    CBSoyleTverr* section = m.Section();
    ProvideBarsIfRectangle(section);
    EXPECT_EQ(section->SetProvidedBarGroups(c.circular, groups), c.answer);
    for (int id : c.filled) {
      CTvxRecordList* list = section->GetList(id);
      // The rectangle already held one layer per face, so groups that were added instead of
      // replacing would leave 3 records here.
      ASSERT_EQ(list->GetCount(), 2) << id;
      // 4 Ø20 + 2 Ø16 = 1256.6 + 402.1 mm².
      EXPECT_NEAR(BetListArea(DynamicDowncast<CBTArmStrekk>(list)), 4 * kA20 + 2 * std::numbers::pi * 64, 0.5) << id;
      // The second record carries the second group's cover, which shows that the order of the
      // groups is kept.
      EXPECT_FLOAT_EQ(list->GetRecord(1)->GetFloat(CBTArmSTvxRec::colEdgeDistance), 60.0f) << id;
    }
    if (c.answer) {
      const std::vector<BetColumnBarGroup> back = section->GetProvidedBarGroups(c.circular);
      ASSERT_EQ(back.size(), 2u);
      for (size_t i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(back[i].diameter, groups[i].diameter);
        EXPECT_EQ(back[i].count, groups[i].count);
        EXPECT_FLOAT_EQ(back[i].cover, groups[i].cover);
      }
      // An empty set of groups is a valid input and clears the bars.
      section->SetProvidedBarGroups(c.circular, {});
      EXPECT_TRUE(section->GetProvidedBarGroups(c.circular).empty());
    }
  }
}

TEST(ColumnSections, GoverningRowIsTheFirstWithTheLargestUtilisation) {
  // The symmetric section carries +M and -M alike: of the two mirrored rows
  // with the largest utilisation the first one governs, whichever sign it has.
  for (const float sign : {1.0f, -1.0f}) {
    SCOPED_TRACE(sign);
    Model m;
    m.Build(new CBRSoyStav, new CBRSoyTGTvxRec, Square400());
    CBSoyleTverr* section = m.Section();
    EXPECT_FALSE(section->GetGoverningCapacityRow().found);
    // With no computed row the utilisation reads -1, below any real value, so it cannot be taken
    // for an unloaded row at 0.
    EXPECT_FLOAT_EQ(section->GetGoverningCapacityRow().utilisation, -1.0f);
    ProvideBars(section);
    m.AddRow(40, -400);
    CTKapEuroSSnittRec* first = m.AddRow(sign * 120, -1200);
    CTKapEuroSSnittRec* mirrored = m.AddRow(-sign * 120, -1200);
    m.AddRow(20, -300);
    ASSERT_EQ(section->CheckUltimate(nullptr, 0), 1);
    CTvxRecord* result = first->GetResult();
    // The tie must be exact. If the two values differed by rounding, the larger would govern and
    // the test would say nothing about which row comes first.
    ASSERT_EQ(result->GetFloat(CBTKapSResult::colUtilisation),
              mirrored->GetResult()->GetFloat(CBTKapSResult::colUtilisation));
    const BetColumnGoverningRow g = section->GetGoverningCapacityRow();
    ASSERT_TRUE(g.found);
    EXPECT_FLOAT_EQ(g.utilisation, result->GetFloat(CBTKapSResult::colUtilisation));
    EXPECT_FLOAT_EQ(g.mg, sign * 120.0f);
    EXPECT_FLOAT_EQ(g.ng, -1200.0f);
    // Me = N e0 with e0 = max(400 / 30, 20) = 20 mm: 1200 kN x 0.02 m = 24 kNm.
    EXPECT_NEAR(g.me, 24.0, 0.05);
    EXPECT_FLOAT_EQ(g.mt, result->GetFloat(CBTKapSResult::colM2));
  }
}

TEST(ColumnSections, ShearRowsDesignLinks) {
  Model m;
  m.Build(new CBRSoyStav, new CBRSoyTGTvxRec, Square400());
  CBSoyleTverr* section = m.Section();
  ProvideBars(section);
  section->SelectReinforcementSet(BET_SET_REQUIRED);
  ProvideBars(section);
  section->CopyProvidedToRequired();
  section->SelectReinforcementSet(BET_SET_REQUIRED);
  CTKapEuroSSnittRec* row = m.AddRow(50, -500, 300);
  ASSERT_EQ(section->SetupStirrups(true), 0);  // the least link diameter at 1000 mm
  ASSERT_EQ(section->DesignShearRows(nullptr, 0), 1) << (m.run->reported.empty() ? 0 : m.run->reported[0]);
  // Asw/s = VEd / (fywd 0.9 d cot theta), written in mm²/m.
  const double required = 300e3 / (kFyd * 315 * 2.5) * 1000;
  // The hand value is 300000 / (434.8 x 315 x 2.5) = 0.876 mm²/mm, or 876 mm²/m.
  EXPECT_NEAR(row->GetResult()->GetFloat(CBTKapSResult::colRequiredAsw), required, 0.005 * required);
  // The stirrup value is per mm of length, so it is scaled to mm²/m before it is compared.
  EXPECT_GE(section->GetStirrupValue() * 1000, 0.99 * required);
}

TEST(ColumnSections, ServiceabilityWithoutCrackRowsWarnsOnce) {
  Model m;
  m.Build(new CBRSoyStav, new CBRSoyTGTvxRec, Square400());
  CBSoyleTverr* section = m.Section();
  ProvideBars(section);
  // Having no crack rows does not make the check fail: it still answers 1 and tells of the gap
  // through the warning bit alone.
  ASSERT_EQ(section->CheckServiceability(nullptr, 1), 1);
  EXPECT_NE(section->GetWarnings() & BET_COLUMN_WARN_NO_CRACK_ROWS, 0u);
}
