// Concrete sections and members: check rows linked to their results, the
// ultimate check and the design of a rectangle against the parabola-rectangle
// hand values, the crack check of a row, members stopping at their first
// failing section, and a T-beam member that puts its flange widths back.
#include "engine/concrete/section.h"

#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "engine/concrete/geometry_beam.h"
#include "engine/concrete/material.h"
#include "engine/concrete/material_values.h"
#include "engine/concrete/min_results.h"
#include "engine/concrete/reinforcement_data.h"
#include "framework/records/program_document.h"
#include "framework/records/record_archive.h"
#include "framework/records/undo.h"
#include "tests/concrete/rebar_fixture.h"
#include "tests/support/record_archive_util.h"
#include "tests/support/scripted_message_box.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A run record that keeps the engine's messages instead of showing them.
class SectionRunRecord : public rebarfix::RebarRunRecord {
  TVX_DECLARE_SERIAL(SectionRunRecord)
 public:
  int ReportCalcError(UINT messageId, UINT flags, CTvxRecord*, int, const TekSectionMessage* section) override {
    reported.push_back(static_cast<int>(messageId));
    reportedFlags.push_back(flags);
    sections.push_back(section ? *section : TekSectionMessage{});
    return 1;
  }
  int AddUnfulfilledRequirement(UINT messageId, CTvxRecord*) override {
    if (acceptRequirements) requirements.push_back(static_cast<int>(messageId));
    return acceptRequirements ? 1 : 0;
  }
  int GetOldCrackRowValues(float& share, float& factor) override {
    ++oldCrackAsked;
    if (!giveOldCrackValues) return 0;
    share = 0.7f;
    factor = 0.82f;
    return 1;
  }
  std::vector<int> reported;
  std::vector<UINT> reportedFlags;
  std::vector<TekSectionMessage> sections;
  std::vector<int> requirements;
  bool acceptRequirements = false;
  bool giveOldCrackValues = false;
  int oldCrackAsked = 0;
};
using rebarfix::RebarRunRecord;
TVX_IMPLEMENT_SERIAL(SectionRunRecord, RebarRunRecord, VERSIONABLE_SCHEMA | 510)

// An EN material whose general reinforcement data are the beam's (flange bars and T-beam switches).
class BeamMaterial : public CBMatEuroRec {
  TVX_DECLARE_SERIAL(BeamMaterial)
 protected:
  CTvxRecord* CreateReinforcementDataRecord() override { return new CKGenArmBjeTvxRec; }
};
TVX_IMPLEMENT_SERIAL(BeamMaterial, CBMatEuroRec, VERSIONABLE_SCHEMA | 510)

// One member of C30/37 (steel with a flat top branch) over a geometry, with sections along it.
template <class Document>
struct ModelIn {
  explicit ModelIn(bool beamData = false) : run(new SectionRunRecord) {
    doc.SetRootRecord(run);
    run->CreateChildLists();
    CBMatEuroRec* made = beamData ? new BeamMaterial : new CBMatEuroRec;
    material = static_cast<CBMatEuroRec*>(CTvxRecordList::GetAt(run->materials->Append(made, 0, nullptr)));
    material->StoreInt(5, CBMatEuroRec::colStrengthClass);
    material->SetNationalAnnex(BET_ANNEX_RECOMMENDED, 0);
    material->m_ftk = material->m_fyk;
  }
  ~ModelIn() {
    CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
    doc.SetRootRecord(nullptr);
  }
  ModelIn(const ModelIn&) = delete;
  ModelIn& operator=(const ModelIn&) = delete;

  // Columns: the geometry's dimensions, set once it stands in its list.
  void Build(CStavTvxElem* newMember, CBetTGTvxRec* newGeometry, const std::vector<float>& sections,
             std::vector<std::pair<int, float>> columns = {}) {
    geometry = static_cast<CBetTGTvxRec*>(CTvxRecordList::GetAt(run->geometries->Append(newGeometry, 0, nullptr)));
    for (auto [column, value] : columns) ASSERT_TRUE(geomfix::UserSetFloat(geometry, column, value));
    if (!BetFindMaterialValues(geometry, material)) BetAddMaterialValues(geometry, material);
    member = static_cast<CStavTvxElem*>(CTvxRecordList::GetAt(run->members->Append(newMember, 0, nullptr)));
    member->StorePtr(material, CStavTvxElem::colMaterial);
    member->StoreFloat(sections.back(), CStavTvxElem::colLength);
    auto* segment = static_cast<CStavAvsPrismRec*>(
        CTvxRecordList::GetAt(member->GetList(TEK_LIST_SEGMENTS)->Append(nullptr, 0, nullptr)));
    segment->SetGeometry(geometry);
    for (float x : sections) member->InsertSection(x, geometry);
  }
  CBDekBjeTverr* Section(int i) { return static_cast<CBDekBjeTverr*>(member->GetSections()->GetRecord(i)); }
  CTKapEuroBDSnittRec* AddCapacityRow(CBDekBjeTverr* section, float momentKNm, float shearKN = 0) {
    auto* row = static_cast<CTKapEuroBDSnittRec*>(
        CTvxRecordList::GetAt(section->GetList(TEK_LIST_CAPACITY)->Append(nullptr, 0, nullptr)));
    row->StoreFloat(momentKNm, CTKapBDSnittRec::colMoment);
    row->StoreFloat(1e30f, CTKapBDSnittRec::colLimit);  // no limit
    row->StoreFloat(shearKN, CTKapBDSnittRec::colShiftShear);
    row->StoreFloat(shearKN, CTKapBDSnittRec::colStrutShear);
    row->StoreFloat(shearKN, CTKapBDSnittRec::colShear);
    return row;
  }

  Document doc;
  SectionRunRecord* run;
  CBMatEuroRec* material = nullptr;
  CBetTGTvxRec* geometry = nullptr;
  CStavTvxElem* member = nullptr;
};
using Model = ModelIn<CTvxDocument>;

std::vector<std::pair<int, float>> RectangleSize(float b, float h) {
  return {{CBRBjeTGTvxRec::colWidth, b}, {CBRBjeTGTvxRec::colHeight, h}};
}

// 3 Ø20 with their centres 50 mm above the bottom edge.
void ProvideThreeBars20(CBDekBjeTverr* section) {
  rebarfix::AddLayer(section->GetList(BET_LIST_PROVIDED_BOTTOM), 20, 3, 40);
}

double HandMRd(double as, double fcd) {
  const double alpha = 17.0 / 21.0, beta = 99.0 / 238.0, fyd = 500 / 1.15;
  const double x = as * fyd / (alpha * 300 * fcd);
  return as * fyd * (550 - beta * x);
}

// ---------------------------------------------------------------------------
// Rows and results

TEST(CheckRows, ARowMakesOneLinkedResultAndTakesItAlongWhenRemoved) {
  Model m;
  m.Build(new CBRBjeStav, new CBRBjeTGTvxRec, {0, 3000}, RectangleSize(300, 600));
  CBDekBjeTverr* section = m.Section(0);
  ASSERT_NE(section, nullptr);
  CTKapEuroBDSnittRec* row = m.AddCapacityRow(section, -100);
  CTvxRecordList* results = section->GetList(BET_LIST_CAPACITY_RESULTS);
  ASSERT_EQ(results->GetCount(), 1);
  EXPECT_EQ(row->GetResult(), results->GetRecord(0));
  EXPECT_EQ(row->GetResult()->GetRow(), row);

  auto* crack = static_cast<CTRisEuroBDSnittRec*>(
      CTvxRecordList::GetAt(section->GetList(TEK_LIST_CRACK)->Append(nullptr, 0, nullptr)));
  EXPECT_EQ(section->GetList(BET_LIST_CRACK_RESULTS)->GetCount(), 1);
  crack->SetFloat(0.0f, TVX_SET_VALIDATE_AFTER, nullptr, CTRisBDSnittRec::colShare);
  EXPECT_FLOAT_EQ(crack->m_factor, 0.5f);
  crack->SetFloat(1.0f, TVX_SET_VALIDATE_AFTER, nullptr, CTRisBDSnittRec::colShare);
  EXPECT_FLOAT_EQ(crack->m_factor, 1.0f);

  section->GetList(TEK_LIST_CAPACITY)->RemoveIndex(0, 0, nullptr);
  EXPECT_EQ(results->GetCount(), 0);
}

TEST(CheckRows, CrackMinimumAreaByTheSignOfTheTotalMoment) {
  Model m;
  m.Build(new CBRBjeStav, new CBRBjeTGTvxRec, {0, 3000}, RectangleSize(300, 600));
  auto* crack = static_cast<CTRisEuroBDSnittRec*>(
      CTvxRecordList::GetAt(m.Section(0)->GetList(TEK_LIST_CRACK)->Append(nullptr, 0, nullptr)));
  CBTRowResult* result = crack->GetResult();
  ASSERT_NE(result, nullptr);
  result->StoreFloat(250.0f, BET_RIS_MIN_AREA);
  result->StoreFloat(0.5f, BET_RIS_STEEL_STRAIN);
  crack->m_longTerm = -10;
  EXPECT_FLOAT_EQ(crack->GetCrackMinimumArea(true), 250.0f);
  EXPECT_FLOAT_EQ(crack->GetCrackMinimumArea(false), 0.0f);
  crack->m_longTerm = 0;  // zero qualifies for both faces
  EXPECT_FLOAT_EQ(crack->GetCrackMinimumArea(true), 250.0f);
  EXPECT_FLOAT_EQ(crack->GetCrackMinimumArea(false), 250.0f);
}

TEST(CheckRows, VersionGatesOfRowsAndResults) {
  Model m;
  m.Build(new CBRBjeStav, new CBRBjeTGTvxRec, {0, 3000}, RectangleSize(300, 600));
  CBDekBjeTverr* section = m.Section(0);
  CTKapEuroBDSnittRec* row = m.AddCapacityRow(section, -100);
  auto* crack = static_cast<CTRisEuroBDSnittRec*>(
      CTvxRecordList::GetAt(section->GetList(TEK_LIST_CRACK)->Append(nullptr, 0, nullptr)));
  CBTRowResult* capacity = row->GetResult();
  CBTRowResult* crackResult = crack->GetResult();
  tvxtest::DataVersionScope dataVersion(622);
  const int newer = 623;
  struct Case {
    int version;
    CTvxRecord* record;
    int column;
    bool stored;
  };
  const Case cases[] = {
      {606, crack, CTRisBDSnittRec::colShare, false},
      {606, crack, CTRisBDSnittRec::colFactor, false},
      {607, crack, CTRisBDSnittRec::colShare, true},
      {606, crackResult, 4, false},
      {606, crackResult, 3, true},
      {607, crackResult, 7, true},
      {611, capacity, 9, false},
      {612, capacity, 9, true},
      {622, capacity, 21, false},
      {623, capacity, 22, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.version << " column " << c.column);
    m.doc.SetFileVersion(c.version);
    EXPECT_EQ(c.record->IsColumnStored(c.column), c.stored);
  }
  for (CTvxRecord* record :
       {static_cast<CTvxRecord*>(crack), static_cast<CTvxRecord*>(capacity), static_cast<CTvxRecord*>(crackResult)}) {
    DWORD flags = 0;
    m.doc.SetFileVersion(600);
    EXPECT_TRUE(record->IsLoadableVersion(flags));
    EXPECT_TRUE(flags & TVX_LOAD_COLUMN_STORED);
    m.doc.SetFileVersion(newer);
    EXPECT_FALSE(record->IsLoadableVersion(flags));
  }
}

// Under a run record that is not Eurocode a beam section makes capacity rows
// with torsion: each row owns a capacity and a torsion result.
TEST(TorsionRows, ARowOwnsBothResultsAndUndoBringsThemBack) {
  Model m;
  m.run->eurocode = 0;
  m.Build(new CBRBjeStav, new CBRBjeTGTvxRec, {0, 3000}, RectangleSize(300, 600));
  CBDekBjeTverr* section = m.Section(0);
  CTvxRecordList* rows = section->GetList(TEK_LIST_CAPACITY);
  auto* row = DynamicDowncast<CTTorBDSnittRec>(CTvxRecordList::GetAt(rows->Append(nullptr, 0, nullptr)));
  ASSERT_NE(row, nullptr);
  CTvxRecordList* capacity = section->GetList(BET_LIST_CAPACITY_RESULTS);
  CTvxRecordList* torsion = section->GetList(BET_LIST_TORSION_RESULTS);
  ASSERT_TRUE(capacity && torsion);
  ASSERT_EQ(capacity->GetCount(), 1);
  ASSERT_EQ(torsion->GetCount(), 1);
  EXPECT_EQ(row->GetResult(), capacity->GetRecord(0));
  EXPECT_EQ(row->GetTorsionResult(), torsion->GetRecord(0));
  EXPECT_TRUE(DynamicDowncast<CBTTorResult>(row->GetTorsionResult()));
  EXPECT_EQ(row->GetTorsionResult()->GetRow(), row);

  CTvxUndoList* undo = m.doc.GetUndoList();
  {
    CTvxUndoActionScope action(undo, 27446);
    rows->RemoveIndex(0, 0, nullptr);
  }
  EXPECT_EQ(capacity->GetCount(), 0);
  EXPECT_EQ(torsion->GetCount(), 0);
  undo->Undo();
  ASSERT_EQ(rows->GetCount(), 1);
  ASSERT_EQ(torsion->GetCount(), 1);
  ASSERT_EQ(capacity->GetCount(), 1);
  row = DynamicDowncast<CTTorBDSnittRec>(rows->GetRecord(0));
  EXPECT_EQ(row->GetTorsionResult(), torsion->GetRecord(0));
  EXPECT_EQ(row->GetResult(), capacity->GetRecord(0));

  // Under the Eurocode run record the same section makes the EN row without torsion.
  m.run->eurocode = 1;
  CTvxRecord* euro = CTvxRecordList::GetAt(rows->Append(nullptr, 0, nullptr));
  EXPECT_TRUE(DynamicDowncast<CTKapEuroBDSnittRec>(euro));
  EXPECT_EQ(torsion->GetCount(), 1);
}

TEST(TorsionRows, StoredIndexesResolveInTheSectionsLists) {
  Model m;
  m.run->eurocode = 0;
  m.Build(new CBRBjeStav, new CBRBjeTGTvxRec, {0, 3000}, RectangleSize(300, 600));
  CBDekBjeTverr* section = m.Section(0);
  CTvxRecordList* rows = section->GetList(TEK_LIST_CAPACITY);
  for (int i = 0; i < 2; ++i) rows->Append(nullptr, 0, nullptr);
  CTvxRecordList* torsion = section->GetList(BET_LIST_TORSION_RESULTS);
  CTvxRecordList* capacity = section->GetList(BET_LIST_CAPACITY_RESULTS);
  auto* row = static_cast<CTTorBDSnittRec*>(rows->GetRecord(0));
  EXPECT_EQ(row->ResolvePointer(CTTorBDSnittRec::colTorsionResult, 1), torsion->GetRecord(1));
  EXPECT_EQ(row->ResolvePointer(CTTorBDSnittRec::colResult, 1), capacity->GetRecord(1));
  EXPECT_EQ(row->ResolvePointer(CTTorBDSnittRec::colTorsionResult, 2), nullptr);
  EXPECT_EQ(torsion->GetRecord(0)->ResolvePointer(0, 1), rows->GetRecord(1));
  EXPECT_EQ(torsion->GetRecord(0)->ResolvePointer(0, -1), nullptr);
}

TEST(TorsionRows, TheResultOfAFileBefore610HasNoColumn10) {
  Model m;
  m.run->eurocode = 0;
  m.Build(new CBRBjeStav, new CBRBjeTGTvxRec, {0, 3000}, RectangleSize(300, 600));
  CTvxRecord* row = CTvxRecordList::GetAt(m.Section(0)->GetList(TEK_LIST_CAPACITY)->Append(nullptr, 0, nullptr));
  CBTRowResult* result = static_cast<CTTorBDSnittRec*>(row)->GetTorsionResult();
  ASSERT_NE(result, nullptr);
  tvxtest::DataVersionScope dataVersion(609);
  struct Case {
    int version;
    bool loadable, byColumn, column10;
  };
  for (Case c : {Case{609, true, true, false}, Case{605, true, true, false}, Case{610, false, false, true}}) {
    SCOPED_TRACE(c.version);
    m.doc.SetFileVersion(c.version);
    DWORD flags = 0;
    EXPECT_EQ(result->IsLoadableVersion(flags), c.loadable);
    EXPECT_EQ((flags & TVX_LOAD_COLUMN_STORED) != 0, c.byColumn);
    EXPECT_EQ(result->IsColumnStored(10), c.column10);
    EXPECT_TRUE(result->IsColumnStored(11));
  }
}

// ---------------------------------------------------------------------------
// Ultimate check and design of a section

TEST(SectionUltimate, ProvidedBarsGiveTheHandCapacityAndTheRowStrainState) {
  Model m;
  m.Build(new CBRBjeStav, new CBRBjeTGTvxRec, {0, 3000}, RectangleSize(300, 600));
  CBDekBjeTverr* section = m.Section(0);
  ProvideThreeBars20(section);
  CTKapEuroBDSnittRec* row = m.AddCapacityRow(section, -150);
  ASSERT_TRUE(section->SelectReinforcementSet(BET_SET_PROVIDED));
  ASSERT_EQ(section->CheckUltimate(nullptr, 0), 1) << (m.run->reported.empty() ? 0 : m.run->reported[0]);
  CBTRowResult* r = row->GetResult();
  const double hand = HandMRd(3 * kPi * 100, 20.0) / 1e6;
  EXPECT_NEAR(-r->Value(BET_KAP_MRD), hand, 0.01 * hand);
  EXPECT_NEAR(r->Value(BET_KAP_UTILISATION), 150 / hand, 0.01);
  EXPECT_FLOAT_EQ(r->Value(BET_KAP_MED), -150.0f);
  EXPECT_GT(r->Value(BET_KAP_STEEL_STRAIN), 2.17f);  // yielded
  EXPECT_LT(r->Value(BET_KAP_STATE_EDGE_STRAIN), 0.0f);
  EXPECT_TRUE(std::isfinite(r->Value(BET_KAP_STATE_STEEL_STRAIN)));
  EXPECT_NEAR(
      r->Value(BET_KAP_VRDC),
      0.12 * (1 + std::sqrt(200.0 / 550)) * std::cbrt(100 * 3 * kPi * 100 / (300 * 550.0) * 30) * 300 * 550 / 1000,
      0.2);
}

// The torsion check of a beam section reads its lists and the shear results
// of the ultimate check and writes the torsion result: 300 x 600, 3 Ø20 at the
// bottom and 2 Ø12 at the top (bar centres 50 and 46 from the edges, so
// t_ef = A/u = 100, Ak = 1e5, uk = 1400), Ø10 links c/c 150, C30/37:
// MEd -100 kNm, VEd 50 kN, TEd 30 kNm, cot theta 1. By hand: TRd,max = 105.6
// kNm, Asw/s = 30e6/(2 1e5 434.78) = 345.0 mm²/m per wall, sum Asl = 483.0,
// 172.5 per side (3 Ø10), 69.0 in the bottom (tension) chord (1 Ø20), none in
// the compressed top chord, s = 78.54/0.345 = 227.6, s,max = 1800/8 = 225.
TEST(SectionTorsion, TheTorsionResultOfABeamRowByHand) {
  Model m;
  m.run->eurocode = 0;  // the sections make capacity rows with torsion
  m.Build(new CBRBjeStav, new CBRBjeTGTvxRec, {0, 1500, 3000}, RectangleSize(300, 600));
  CBDekBjeTverr* section = m.Section(1);
  ProvideThreeBars20(section);
  rebarfix::AddLayer(section->GetList(BET_LIST_PROVIDED_TOP), 12, 2, 40);
  auto* stirrup = static_cast<CTvxRecord*>(
      CTvxRecordList::GetAt(section->GetList(BET_LIST_PROVIDED_STIRRUPS)->Append(nullptr, 0, nullptr)));
  stirrup->StoreFloat(10, CBTArmBTvxRec::colDiameter);
  stirrup->StoreFloat(150, CBTArmBTvxRec::colSpacing);
  auto* row = DynamicDowncast<CTTorBDSnittRec>(
      CTvxRecordList::GetAt(section->GetList(TEK_LIST_CAPACITY)->Append(nullptr, 0, nullptr)));
  ASSERT_NE(row, nullptr);
  row->StoreFloat(-100, CTKapBDSnittRec::colMoment);
  row->StoreFloat(1e30f, CTKapBDSnittRec::colLimit);
  for (int column : {CTKapBDSnittRec::colShiftShear, CTKapBDSnittRec::colStrutShear, CTKapBDSnittRec::colShear})
    row->StoreFloat(50, column);
  row->StoreFloat(30, CTTorBDSnittRec::colTorsion);
  ASSERT_TRUE(section->SelectReinforcementSet(BET_SET_PROVIDED));
  ASSERT_EQ(section->CheckUltimate(nullptr, 0), 1) << (m.run->reported.empty() ? 0 : m.run->reported[0]);
  auto* beam = static_cast<CBBjelkeTverr*>(section);
  EXPECT_EQ(beam->CheckTorsion(nullptr, 1), 1);  // no row for other modes
  CBTRowResult* t = row->GetTorsionResult();
  EXPECT_EQ(t->Value(BET_TOR_LINKS), 0.0f);
  ASSERT_EQ(beam->CheckTorsion(nullptr, 0), 1);
  CBTRowResult* k = row->GetResult();
  EXPECT_NEAR(t->Value(BET_TOR_CRUSHING), 30 / 105.6 + k->Value(BET_KAP_STRUT_UTILISATION), 1e-3);
  EXPECT_NEAR(t->Value(BET_TOR_LINKS), 345.0, 0.7);
  EXPECT_NEAR(t->Value(BET_TOR_LINK_SPACING), 227.6, 0.5);
  EXPECT_NEAR(t->Value(BET_TOR_MAX_SPACING), 225.0, 1e-3);
  EXPECT_NEAR(t->Value(BET_TOR_LINK_UTILISATION), 50 / k->Value(BET_KAP_VRDS) + 0.345 / (kPi / 4 * 100 / 150), 1e-3);
  EXPECT_NEAR(t->Value(BET_TOR_SIDE_AREA), 172.5, 0.4);
  EXPECT_EQ(t->Count(BET_TOR_SIDE_BARS), 3);
  EXPECT_NEAR(t->Value(BET_TOR_BOTTOM_AREA), 69.0, 0.2);
  EXPECT_EQ(t->Count(BET_TOR_BOTTOM_BARS), 1);
  EXPECT_NEAR(t->Value(BET_TOR_TOP_AREA), 0.0, 1e-3);
  EXPECT_EQ(t->Count(BET_TOR_TOP_BARS), 0);
  EXPECT_EQ(m.run->reported, std::vector<int>{});
}

TEST(SectionUltimate, AnExceededRowKeepsItsUtilisationAndGetsNoStrainState) {
  Model m;
  m.Build(new CBRBjeStav, new CBRBjeTGTvxRec, {0, 3000}, RectangleSize(300, 600));
  CBDekBjeTverr* section = m.Section(0);
  ProvideThreeBars20(section);
  CTKapEuroBDSnittRec* row = m.AddCapacityRow(section, -300);
  section->SelectReinforcementSet(BET_SET_PROVIDED);
  ASSERT_EQ(section->CheckUltimate(nullptr, 0), 1);
  CBTRowResult* r = row->GetResult();
  EXPECT_GT(r->Value(BET_KAP_UTILISATION), 1.0f);
  EXPECT_EQ(r->Value(BET_KAP_STATE_EDGE_STRAIN), kBetNotComputed);
  EXPECT_EQ(r->Value(BET_KAP_TENSION_EDGE_STRAIN), kBetNotComputed);
  EXPECT_TRUE(section->GetWarnings() & BET_WARN_MOMENT_EXCEEDED);
}

TEST(SectionDesign, ADesignedBeamSectionPassesItsOwnCheck) {
  struct Row {
    float b, h, moment, shear;
  };
  for (const Row row :
       {Row{300, 600, -200, 0}, Row{300, 600, -200, 150}, Row{250, 500, 120, 80}, Row{400, 800, -450, 300}}) {
    SCOPED_TRACE(testing::Message() << row.b << "x" << row.h << " M " << row.moment << " V " << row.shear);
    Model m;
    m.Build(new CBRBjeStav, new CBRBjeTGTvxRec, {0, 3000}, RectangleSize(row.b, row.h));
    CBDekBjeTverr* section = m.Section(0);
    CTKapEuroBDSnittRec* capacityRow = m.AddCapacityRow(section, row.moment, row.shear);
    capacityRow->m_cotTheta = 2.0f;
    ASSERT_EQ(section->SelectReinforcementSet(BET_SET_REQUIRED), 1);
    ASSERT_EQ(section->DesignReinforcement(nullptr, 0), 1) << (m.run->reported.empty() ? 0 : m.run->reported[0]);
    // The design holds for the same set.
    ASSERT_EQ(section->CheckUltimate(nullptr, 0), 1) << (m.run->reported.empty() ? 0 : m.run->reported[0]);
    const float u = capacityRow->GetResult()->Value(BET_KAP_UTILISATION);
    EXPECT_GE(u, 0.0f);
    EXPECT_LE(u, 1.0f);
    if (row.shear > 0) {
      EXPECT_LE(capacityRow->GetResult()->Value(BET_KAP_SHEAR_UTILISATION), 1.0f + 1e-6f);
    }
  }
}

TEST(SectionDesign, TheDesignedAreaIsAtLeastTheHandValue) {
  Model m;
  m.Build(new CBRBjeStav, new CBRBjeTGTvxRec, {0, 3000}, RectangleSize(300, 600));
  CBDekBjeTverr* section = m.Section(0);
  m.AddCapacityRow(section, -200);
  section->SelectReinforcementSet(BET_SET_REQUIRED);
  ASSERT_EQ(section->DesignReinforcement(nullptr, 0), 1);
  // Hand: 888 mm² at d = 550; the bars chosen sit lower or higher, so compare with the d they give.
  const float d = section->GetFaceEffectiveDepth(1);
  const double alpha = 17.0 / 21.0, beta = 99.0 / 238.0, fyd = 500 / 1.15;
  const double c = beta / (alpha * 300 * 20.0);
  const double hand = (d - std::sqrt(d * d - 4 * c * 200e6)) / (2 * c) / fyd;
  EXPECT_GE(section->GetReinforcementArea(1), 0.99 * hand);
}

TEST(SectionDesign, ASaggingSlabEndsWithoutTopReinforcement) {
  Model m;
  m.Build(new CBDekStav, new CBDekkTGTvxRec, {0, 4000}, {{CBDekkTGTvxRec::colThickness, 220}});
  CBDekBjeTverr* section = m.Section(0);
  ASSERT_NE(DynamicDowncast<CBDekkeTverr>(section), nullptr);
  CTKapEuroBDSnittRec* row = m.AddCapacityRow(section, -40);
  section->SelectReinforcementSet(BET_SET_REQUIRED);
  ASSERT_EQ(section->DesignReinforcement(nullptr, 0), 1) << (m.run->reported.empty() ? 0 : m.run->reported[0]);
  EXPECT_EQ(section->GetReinforcementArea(0), 0.0f);
  ASSERT_EQ(section->CheckUltimate(nullptr, 0), 1);
  EXPECT_LE(row->GetResult()->Value(BET_KAP_UTILISATION), 1.0f);
  // Per metre: at least the EN minimum 0.26 fctm/fyk b d with b = 1000.
  const float d = section->GetFaceEffectiveDepth(1);
  EXPECT_GE(section->GetReinforcementArea(1), 0.26f * 2.8965f / 500.0f * 1000.0f * d * 0.99f);
}

// A section point that says where it stands and what cover it gives the bottom face.
class EndPoint : public CStatikkTverr, public IBetSectionStatics {
  TVX_DECLARE_SERIAL(EndPoint)
 public:
  bool IsFirstPhase() override { return firstPhase; }
  bool IsAtMemberEnd() override { return atEnd; }
  float GetOffset(int face, CBetongTverr*) override { return face == 1 ? bottomOffset : 0.0f; }
  bool atEnd = true;
  bool firstPhase = false;
  float bottomOffset = 0;
};
TVX_IMPLEMENT_SERIAL(EndPoint, CStatikkTverr, VERSIONABLE_SCHEMA | 510)

EndPoint* PlaceEndPoint(CBDekBjeTverr* section) {
  CTvxRecordList* list = section->GetList(TEK_LIST_STATICS_OBJECT);
  EXPECT_NE(list, nullptr);
  if (!list) return nullptr;
  while (list->GetCount() > 0) list->RemoveIndex(0, 0, nullptr);
  return static_cast<EndPoint*>(CTvxRecordList::GetAt(list->Append(new EndPoint, 0, nullptr)));
}

TEST(SectionDesign, AtTheEndOfTheBeamASaggingSlabKeepsItsTopMinimum) {
  for (int atEnd : {0, 1}) {
    SCOPED_TRACE(atEnd);
    Model m;
    m.Build(new CBDekStav, new CBDekkTGTvxRec, {0, 4000}, {{CBDekkTGTvxRec::colThickness, 220}});
    CBDekBjeTverr* section = m.Section(0);
    EndPoint* point = PlaceEndPoint(section);
    ASSERT_NE(point, nullptr);
    point->atEnd = atEnd;
    m.AddCapacityRow(section, -40);
    section->SelectReinforcementSet(BET_SET_REQUIRED);
    ASSERT_EQ(section->DesignReinforcement(nullptr, 0), 1) << (m.run->reported.empty() ? 0 : m.run->reported[0]);
    const float d = section->GetFaceEffectiveDepth(1);
    // Both faces are designed at the end: the top takes half the EN minimum 0.26 fctm/fyk b d.
    if (atEnd)
      EXPECT_GE(section->GetReinforcementArea(0), 0.5f * 0.26f * 2.8965f / 500.0f * 1000.0f * d * 0.99f);
    else
      EXPECT_EQ(section->GetReinforcementArea(0), 0.0f);
  }
}

// EN 9.3.1.1 / 9.2.1.1 for a slab of C30/37 and B500: As,min = max(0.26
// fctm / fyk, 0.0013) b d with fctm = 0.3 x 30^(2/3) = 2.8965, so 0.0015062 x
// 1000 d per metre. A face that can be in tension takes all of it: the bottom
// under sagging alone (the top none), the top under hogging alone (the
// bottom, never in tension, half), both faces under moments of both signs or
// when no moment is known. The depth is that of the face in tension (the
// top's under hogging alone, else the bottom's).
TEST(MinimumResult, EuroSlabMinimumByTheSignsOfItsMoments) {
  Model m;
  m.Build(new CBDekStav, new CBDekkTGTvxRec, {0, 4000}, {{CBDekkTGTvxRec::colThickness, 220}});
  CBDekBjeTverr* section = m.Section(0);
  auto* minimum = DynamicDowncast<CBTMinArmDekEURec>(section->GetMinimumRecord());
  ASSERT_NE(minimum, nullptr);
  const double perD = 0.26 * 0.3 * std::pow(30.0, 2.0 / 3) / 500 * 1000;
  const double bottomD = section->GetFaceEffectiveDepth(1), topD = section->GetFaceEffectiveDepth(0);
  ASSERT_GT(bottomD, 150);
  struct Case {
    int faces;
    double d, bottomShare, topShare;
  };
  for (const Case& c :
       {Case{0, bottomD, 1, 1}, Case{1, bottomD, 1, 0}, Case{2, topD, 0.5, 1}, Case{3, bottomD, 1, 1}}) {
    SCOPED_TRACE(c.faces);
    minimum->ComputeMinimum(m.geometry, m.material, section, c.faces);
    EXPECT_NEAR(minimum->GetFloat(0), c.bottomShare * perD * c.d, 0.5);  // bottom
    EXPECT_NEAR(minimum->GetFloat(2), c.topShare * perD * c.d, 0.5);     // top
  }
}

// The same rule through the design of an 800 mm slab (a raft) whose moments
// are too small to need more than the minimum: 5 kNm/m against As,min =
// 0.0015062 x 1000 x d, some 1150 mm2/m, which carries about 380 kNm/m. Half
// of it (some 580) would give way to the bars at their largest spacing
// (Ø16 at 250: 804 mm2/m), so only the whole minimum shows. Sagging alone
// gives the bottom all of As,min and the top nothing; moments of both signs
// give each face all of it.
TEST(SectionDesign, ASlabUnderSmallMomentsGetsTheWholeMinimumOnEveryFaceInTension) {
  const double perD = 0.26 * 0.3 * std::pow(30.0, 2.0 / 3) / 500 * 1000;
  struct Case {
    std::vector<float> moments;
    bool topInTension;
  };
  for (const Case& c : {Case{{-5}, false}, Case{{-5, 5}, true}, Case{{5, -5, 0}, true}}) {
    SCOPED_TRACE(c.moments.size());
    Model m;
    m.Build(new CBDekStav, new CBDekkTGTvxRec, {0, 4000}, {{CBDekkTGTvxRec::colThickness, 800}});
    CBDekBjeTverr* section = m.Section(0);
    for (float moment : c.moments) m.AddCapacityRow(section, moment);
    section->SelectReinforcementSet(BET_SET_REQUIRED);
    ASSERT_EQ(section->DesignReinforcement(nullptr, 0), 1) << (m.run->reported.empty() ? 0 : m.run->reported[0]);
    const double bottom = perD * section->GetFaceEffectiveDepth(1), top = perD * section->GetFaceEffectiveDepth(0);
    ASSERT_GT(bottom, 1100);
    // The bars' spacing is rounded down to whole centimetres: up to some 6 % more.
    EXPECT_GE(section->GetReinforcementArea(1), 0.99 * bottom);
    EXPECT_LE(section->GetReinforcementArea(1), 1.07 * bottom);
    if (c.topInTension) {
      EXPECT_GE(section->GetReinforcementArea(0), 0.99 * top);
      EXPECT_LE(section->GetReinforcementArea(0), 1.07 * top);
    } else {
      EXPECT_EQ(section->GetReinforcementArea(0), 0.0f);
    }
  }
}

TEST(FaceCovers, SlabsTakeTheirLayersAndBeamsTheStaticsOffsetOrTheStirrups) {
  Model slab;
  slab.Build(new CBDekStav, new CBDekkTGTvxRec, {0, 4000}, {{CBDekkTGTvxRec::colThickness, 220}});
  CBDekBjeTverr* slabSection = slab.Section(0);
  rebarfix::AddLayer(slabSection->GetList(BET_LIST_PROVIDED_BOTTOM), 12, 5, 50);
  rebarfix::AddLayer(slabSection->GetList(BET_LIST_PROVIDED_BOTTOM), 12, 5, 30);
  slabSection->SelectReinforcementSet(BET_SET_PROVIDED);
  EXPECT_FLOAT_EQ(slabSection->GetFaceCover(1), 30.0f);

  Model beam;
  beam.Build(new CBRBjeStav, new CBRBjeTGTvxRec, {0, 3000}, RectangleSize(300, 600));
  CBDekBjeTverr* section = beam.Section(0);
  section->SelectReinforcementSet(BET_SET_PROVIDED);
  CTvxRecordList* stirrups = section->GetList(BET_LIST_PROVIDED_STIRRUPS);
  ASSERT_NE(stirrups, nullptr);
  if (stirrups->GetCount() == 0) stirrups->Append(nullptr, 0, nullptr);
  stirrups->GetRecord(0)->StoreFloat(25, CBTArmBTvxRec::colCover);
  EXPECT_FLOAT_EQ(section->GetFaceCover(1), 25.0f);
  EndPoint* point = PlaceEndPoint(section);
  ASSERT_NE(point, nullptr);
  point->bottomOffset = 45;
  EXPECT_FLOAT_EQ(section->GetFaceCover(1), 45.0f);
  EXPECT_FLOAT_EQ(section->GetFaceCover(0), 25.0f);  // no offset for the top: the stirrups
}

// The top face of a T-beam: its bars over the web, combined with the flange
// bars when the flange takes part in the section.
TEST(TeeBeamFaces, TopSpacingAndBondCountTheFlangeBarsWhenTheFlangeTakesPart) {
  for (int flangeInSection : {0, 1}) {
    SCOPED_TRACE(flangeInSection);
    Model m(true);
    auto* data = DynamicDowncast<CKGenArmBjeTvxRec>(m.material->GetReinforcementData());
    ASSERT_NE(data, nullptr);
    data->m_flangeInSection = flangeInSection;
    m.Build(new CBTBjeStav, new CBTBjeTGTvxRec, {0, 3000},
            {{CBTBjeTGTvxRec::colWeb, 300},
             {CBTBjeTGTvxRec::colHeight, 600},
             {CBTBjeTGTvxRec::colFlange, 150},
             {CBTBjeTGTvxRec::colLeft, 500},
             {CBTBjeTGTvxRec::colRight, 500}});
    auto* section = static_cast<CBTBjeTverr*>(m.Section(0));
    rebarfix::AddLayer(section->GetList(BET_LIST_PROVIDED_TOP), 20, 3, 40);
    rebarfix::AddLayer(section->GetList(BET_LIST_PROVIDED_BOTTOM), 16, 4, 40);
    rebarfix::AddLayer(section->GetList(BET_LIST_PROVIDED_FLANGE), 10, 4, 40);
    section->SelectReinforcementSet(BET_SET_PROVIDED);
    // Over the web: (300 - 20 - 2 x 40) / (3 - 1) = 100 mm; the flange bars
    // alone (1300 - 300) / 4 = 250 mm; together 1/(1/250 + 1/100) = 71.4 mm.
    const float top = section->GetBarSpacingOnFace(m.geometry, 40, 0);
    EXPECT_NEAR(top, flangeInSection ? 1.0 / (1.0 / 250 + 1.0 / 100) : 100.0, 0.01);
    // The bottom face keeps its own: (300 - 16 - 80) / 3 = 68 mm.
    EXPECT_NEAR(section->GetBarSpacingOnFace(m.geometry, 40, 1), 68.0, 0.01);
    // Bond: 3 pi 20, plus 4 pi 10 of the flange bars when they take part.
    EXPECT_NEAR(section->GetBondPerimeter(0), 3 * kPi * 20 + (flangeInSection ? 4 * kPi * 10 : 0), 0.01);
    EXPECT_NEAR(section->GetBondPerimeter(1), 4 * kPi * 16, 0.01);
  }
}

TEST(MinimumResult, BeamFaceMinimumTakesTheBars) {
  Model m;
  m.Build(new CBRBjeStav, new CBRBjeTGTvxRec, {0, 3000}, RectangleSize(300, 600));
  CTvxRecordList* list = m.Section(0)->GetList(BET_LIST_MINIMUM);
  ASSERT_EQ(list->GetCount(), 1);
  auto* minimum = DynamicDowncast<CBTMinArmBjelkeEURec>(list->GetRecord(0));
  ASSERT_NE(minimum, nullptr);
  minimum->StoreFloat(300, 2);
  minimum->StoreFloat(12, 3);
  minimum->StoreInt(3, 7);
  EXPECT_NEAR(minimum->GetMinimumArea(4, true), 338.99, 0.005);
}

TEST(MinimumResult, EuroBeamMinimumOfASectionWithTheBottomInTension) {
  Model m;
  m.Build(new CBRBjeStav, new CBRBjeTGTvxRec, {0, 3000}, RectangleSize(300, 600));
  CBDekBjeTverr* section = m.Section(0);
  auto* minimum = DynamicDowncast<CBTMinArmBjelkeEURec>(section->GetMinimumRecord());
  ASSERT_NE(minimum, nullptr);
  minimum->SetBottomDiameter(16);
  minimum->SetTopDiameter(12);
  section->SelectReinforcementSet(BET_SET_REQUIRED);
  minimum->ComputeMinimum(m.geometry, m.material, section, 1);
  // Without layers d = 0.9 h = 540: As,min = 0.26 x 2.8965/500 x 300 x 540 = 244.0 mm²;
  // less two Ø12 at the top (226.2) leaves 17.8 -> two Ø16 at the bottom.
  EXPECT_NEAR(minimum->m_asFace, 244.0, 0.3);
  EXPECT_EQ(minimum->m_barsTop, 2);
  EXPECT_EQ(minimum->m_barsBottom, 2);
  EXPECT_NEAR(minimum->m_asBottom, 2 * kPi / 4 * 256, 0.1);
  // Links: rho_w,min 0.08 sqrt(30)/500 bw = 262.9 mm²/m, vertical; sl,max = 0.75 d.
  EXPECT_NEAR(minimum->m_aswMinEu, 262.9, 0.2);
  EXPECT_NEAR(minimum->m_alpha, kPi / 2, 1e-6);
  EXPECT_NEAR(minimum->m_slMax, 0.75 * 540, 0.1);
  // With compression bars allowed the links around them (15 x Ø12 = 180) govern the spacing.
  ASSERT_TRUE(m.material->AllowsCompressionReinforcement());
  EXPECT_NEAR(minimum->m_compressionSpacing, 180.0, 1e-3);
  EXPECT_NEAR(minimum->m_maxStirrupSpacing, 180.0, 1e-3);
}

TEST(SectionDesign, TBeamFlangeBarsOnlyWhenTheDataAskForThem) {
  for (bool flangeBars : {false, true}) {
    SCOPED_TRACE(flangeBars);
    Model m(true);
    auto* data = DynamicDowncast<CKGenArmBjeTvxRec>(m.material->GetReinforcementData());
    ASSERT_NE(data, nullptr);
    data->m_designFlange = flangeBars ? 1 : 0;
    m.Build(new CBTBjeStav, new CBTBjeTGTvxRec, {0, 3000},
            {{CBTBjeTGTvxRec::colWeb, 300},
             {CBTBjeTGTvxRec::colHeight, 600},
             {CBTBjeTGTvxRec::colFlange, 150},
             {CBTBjeTGTvxRec::colLeft, 500},
             {CBTBjeTGTvxRec::colRight, 500}});
    CBDekBjeTverr* section = m.Section(0);
    CTvxRecordList* flange = section->GetList(BET_LIST_REQUIRED_FLANGE);
    ASSERT_NE(flange, nullptr);
    rebarfix::AddLayer(flange, 10, 4, 30);  // left from an earlier design
    m.AddCapacityRow(section, -150);
    section->SelectReinforcementSet(BET_SET_REQUIRED);
    ASSERT_EQ(section->DesignReinforcement(nullptr, 0), 1) << (m.run->reported.empty() ? 0 : m.run->reported[0]);
    auto* minimum = DynamicDowncast<CBTMinArmT_BjeEURec>(section->GetMinimumRecord());
    ASSERT_NE(minimum, nullptr);
    if (flangeBars) {
      // Ø12 at the secondary spacing over both overhangs (1000 mm).
      EXPECT_GT(minimum->m_flangeArea, 0.0f);
      EXPECT_GE(static_cast<CBTArmStrekk*>(flange)->GetTotalArea(), minimum->GetFlangeMinimumArea());
    } else {
      EXPECT_EQ(flange->GetCount(), 0);
    }
  }
}

// ---------------------------------------------------------------------------
// Serviceability

TEST(SectionServiceability, ACrackRowGetsStressesAndACrackWidth) {
  Model m;
  m.Build(new CBRBjeStav, new CBRBjeTGTvxRec, {0, 3000}, RectangleSize(300, 600));
  CBDekBjeTverr* section = m.Section(0);
  ProvideThreeBars20(section);
  auto* crack = static_cast<CTRisEuroBDSnittRec*>(
      CTvxRecordList::GetAt(section->GetList(TEK_LIST_CRACK)->Append(nullptr, 0, nullptr)));
  crack->m_longTerm = -60;
  crack->m_shortTerm = -20;
  section->SelectReinforcementSet(BET_SET_PROVIDED);
  ASSERT_EQ(section->CheckServiceability(nullptr, 1), 1) << (m.run->reported.empty() ? 0 : m.run->reported[0]);
  CBTRowResult* r = crack->GetResult();
  EXPECT_GT(r->Value(BET_RIS_STEEL_STRESS), 100.0f);
  EXPECT_LT(r->Value(BET_RIS_CONCRETE_STRESS), 0.0f);
  EXPECT_GT(r->Value(BET_RIS_WIDTH), 0.0f);
  EXPECT_TRUE(std::isfinite(r->Value(BET_RIS_WIDTH)));
  EXPECT_NEAR(r->Value(BET_RIS_K2), 0.5, 1e-6);
  EXPECT_GT(r->Value(BET_RIS_MIN_AREA), 0.0f);
}

TEST(SectionServiceability, ATBeamWithoutItsFlangeCountsTheWebRectangleForCrackControl) {
  // Top in tension (positive moment): 3 Ø20 at the top, 2 Ø12 at the bottom.
  auto crackMinimum = [](Model& m) {
    CBDekBjeTverr* section = m.Section(0);
    rebarfix::AddLayer(section->GetList(BET_LIST_PROVIDED_TOP), 20, 3, 40);
    rebarfix::AddLayer(section->GetList(BET_LIST_PROVIDED_BOTTOM), 12, 2, 40);
    auto* crack = static_cast<CTRisEuroBDSnittRec*>(
        CTvxRecordList::GetAt(section->GetList(TEK_LIST_CRACK)->Append(nullptr, 0, nullptr)));
    crack->m_longTerm = 60;
    section->SelectReinforcementSet(BET_SET_PROVIDED);
    EXPECT_EQ(section->CheckServiceability(nullptr, 1), 1);
    return crack->GetResult()->Value(BET_RIS_MIN_AREA);
  };
  Model tee;
  tee.Build(new CBTBjeStav, new CBTBjeTGTvxRec, {0, 3000},
            {{CBTBjeTGTvxRec::colWeb, 300},
             {CBTBjeTGTvxRec::colHeight, 600},
             {CBTBjeTGTvxRec::colFlange, 150},
             {CBTBjeTGTvxRec::colLeft, 500},
             {CBTBjeTGTvxRec::colRight, 500}});
  Model rect;
  rect.Build(new CBRBjeStav, new CBRBjeTGTvxRec, {0, 3000}, RectangleSize(300, 600));
  const float teeMinimum = crackMinimum(tee);
  const float rectMinimum = crackMinimum(rect);
  // kc 0.4, k = 0.93 (h 600), fct,eff 2.8965, Act = b (h - X) of the transformed rectangle.
  EXPECT_GT(rectMinimum, 0.0f);
  EXPECT_NEAR(teeMinimum, rectMinimum, 0.001f * rectMinimum);
}

// ---------------------------------------------------------------------------
// Curvature and strain errors

TEST(Curvature, TheCurvatureOfAServiceMomentAndNoShrinkageWithoutCreep) {
  Model m;
  m.Build(new CBRBjeStav, new CBRBjeTGTvxRec, {0, 3000}, RectangleSize(300, 600));
  CBDekBjeTverr* section = m.Section(0);
  ProvideThreeBars20(section);
  section->SelectReinforcementSet(BET_SET_PROVIDED);
  int handled = 0, status = -1;
  // Short-term, no creep: kappa = eps_s / (d - x) of the cracked section (x = 132 mm, sigma_s = 105 MPa).
  const float kappa = section->ComputeCurvature(-50e6f, 0.0f, false, handled, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(handled, 1);
  EXPECT_NEAR(kappa, -(104.9 / 200000.0) / (550 - 132.3), 0.03 * (104.9 / 200000.0) / (550 - 132.3));
  // A creep coefficient of 0 leaves the shrinkage out even when it is asked.
  if (CBMatSniRec* values = BetFindMaterialValues(m.geometry, m.material)) values->StoreFloat(0.0f, 0);
  const float withShrinkage = section->ComputeCurvature(-50e6f, 0.0f, true, handled, status);
  EXPECT_EQ(status, 0);
  EXPECT_FLOAT_EQ(withShrinkage, kappa);
}

TEST(Curvature, TheLongTermStateOfACrackedSectionFollowsTheEffectiveModulus) {
  Model m;
  m.Build(new CBRBjeStav, new CBRBjeTGTvxRec, {0, 3000}, RectangleSize(300, 600));
  CBDekBjeTverr* section = m.Section(0);
  ProvideThreeBars20(section);
  section->SelectReinforcementSet(BET_SET_PROVIDED);
  // Creep number 2 and no shrinkage, so that the state is the creep's alone.
  CBMatSniRec* values = BetFindMaterialValues(m.geometry, m.material);
  ASSERT_NE(values, nullptr);
  values->StoreFloat(2.0f, 0);
  values->StoreFloat(0.0f, 2);
  // C30/37 on curve 2: the parabola starts at Ec = 2 fck / eps_c2 = 30 000 MPa;
  // the creep strain is phi sigma / (1.05 Ecm), Ecm = 22 (38 / 10)^0.3 GPa
  // (EN 1992-1-1 3.1.4), so Ec,eff = 1 / (1 / Ec + phi / (1.05 Ecm)).
  const double ecm = 22000 * std::pow(3.8, 0.3);
  const double ecEff = 1 / (1 / 30000.0 + 2 / (1.05 * ecm));
  // Cracked section, 3 o20 (942.5 mm2) at d = 550, b = 300, M = 50 kNm:
  // b x^2 / 2 = n As (d - x), sigma_s = M / (As (d - x / 3)).
  const double as = 3 * 3.14159265 * 100, d = 550, n = 200000 / ecEff;
  const double x = (-n * as + std::sqrt(n * as * n * as + 2 * 300 * n * as * d)) / 300;
  const double sigmaS = 50e6 / (as * (d - x / 3));
  const double kappa = sigmaS / 200000 / (d - x);
  ASSERT_NEAR(x, 200.3, 1.0);  // Ec,eff 10 950 MPa, n 18.3; sigma_s 110 MPa
  int handled = 0, status = -1;
  const float longTerm = section->ComputeCurvature(-50e6f, 0.0f, true, handled, status);
  ASSERT_EQ(status, 0);
  // The edge stress is 0.12 fck, where the parabola is within 3 % of its tangent.
  EXPECT_NEAR(-longTerm, kappa, 0.03 * kappa);
  EXPECT_NEAR(section->GetSolver().GetMaxSteelStress(), sigmaS, 0.03 * sigmaS);
  // The compressed edge: kappa x, creep included (0.31 per mille).
  EXPECT_NEAR(-section->GetSolver().GetCompressionEdgeStrain(false), kappa * x, 0.04 * kappa * x);
}

// Under a StrainStateReuse a curvature asked again takes the one solved before,
// with the bars' stored stresses the solve left; it must be bit for bit the
// solve's, and a reuse begun after an edit of the bars must solve again.
TEST(Curvature, ACurvatureAskedAgainUnderReuseIsTheOneSolvedAnew) {
  Model m;
  m.Build(new CBRBjeStav, new CBRBjeTGTvxRec, {0, 3000}, RectangleSize(300, 600));
  CBDekBjeTverr* section = m.Section(0);
  CBTArmSTvxRec* bars = rebarfix::AddLayer(section->GetList(BET_LIST_PROVIDED_BOTTOM), 20, 3, 40);
  section->SelectReinforcementSet(BET_SET_PROVIDED);
  CBMatSniRec* values = BetFindMaterialValues(m.geometry, m.material);
  ASSERT_NE(values, nullptr);
  values->StoreFloat(2.0f, 0);  // creep number 2, the shrinkage as the form gives it
  struct Ask {
    float m1, m2;
    bool longTerm;
  };
  const Ask asks[] = {{-50e6f, 0.0f, true}, {-50e6f, -20e6f, true}, {-70e6f, 0.0f, false}, {-50e6f, 0.0f, false}};
  struct Solved {
    float kappa, stress;
  };
  auto solve = [&](const Ask& a) {
    int handled = 0, status = -1;
    const float kappa = section->ComputeCurvature(a.m1, a.m2, a.longTerm, handled, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(handled, 1);
    return Solved{kappa, bars->GetValue(2)};
  };
  std::vector<Solved> fresh;
  for (const Ask& a : asks) fresh.push_back(solve(a));
  {
    const CBDekBjeTverr::StrainStateReuse reuse;
    for (size_t i : {0, 1, 0, 2, 1, 3, 0, 3}) {
      SCOPED_TRACE(i);
      const Solved again = solve(asks[i]);
      EXPECT_EQ(again.kappa, fresh[i].kappa);
      EXPECT_EQ(again.stress, fresh[i].stress);
    }
  }
  // Four bars instead of three in the same layer record: the next reuse solves anew.
  bars->StoreInt(4, CBTArmSTvxRec::colCount);
  const Solved four = solve(asks[0]);
  // The steel stress of the cracked section falls nearly as the area grows (x grows a little).
  EXPECT_LT(four.stress, fresh[0].stress * 0.85f);
  {
    const CBDekBjeTverr::StrainStateReuse reuse;
    const Solved again = solve(asks[0]);
    EXPECT_EQ(again.kappa, four.kappa);
    EXPECT_EQ(again.stress, four.stress);
  }
}

// Three sections of one 300 x 600 beam under creep number 2 (the shrinkage
// as the form gives it): 3, 3 and 4 Ø20 at the bottom and, with `top`, 2 Ø12
// at the top of each.
struct LikeSections {
  explicit LikeSections(bool top) {
    m.Build(new CBRBjeStav, new CBRBjeTGTvxRec, {0, 1500, 3000}, RectangleSize(300, 600));
    CBMatSniRec* values = BetFindMaterialValues(m.geometry, m.material);
    EXPECT_NE(values, nullptr);
    if (values) values->StoreFloat(2.0f, 0);
    const int barCounts[] = {3, 3, 4};
    for (int i = 0; i < 3; ++i) {
      CBDekBjeTverr* section = m.Section(i);
      bars.push_back(rebarfix::AddLayer(section->GetList(BET_LIST_PROVIDED_BOTTOM), 20, barCounts[i], 40));
      if (top) rebarfix::AddLayer(section->GetList(BET_LIST_PROVIDED_TOP), 12, 2, 40);
      section->SelectReinforcementSet(BET_SET_PROVIDED);
    }
  }
  Model m;
  std::vector<CBTArmSTvxRec*> bars;
};

// Sections of one shape with like bars and moments (the like spans of a long
// beam) share a curvature under one StrainStateReuse: each takes the solve's
// curvature and its own bars get the solve's stresses, bit for bit those of
// solving it alone; a section with other bars, or other moments, solves its own.
TEST(Curvature, LikeSectionsShareACurvatureAndOtherBarsSolveTheirOwn) {
  LikeSections like(false);
  Model& m = like.m;
  const std::vector<CBTArmSTvxRec*>& bars = like.bars;
  struct Solved {
    float kappa, stress;
  };
  auto solve = [&](int i, float m1, bool longTerm) {
    int handled = 0, status = -1;
    const float kappa = m.Section(i)->ComputeCurvature(m1, 0.0f, longTerm, handled, status);
    EXPECT_EQ(status, 0);
    return Solved{kappa, bars[static_cast<size_t>(i)]->GetValue(2)};
  };
  struct Ask {
    int section;
    float m1;
    bool longTerm;
  };
  const Ask asks[] = {{0, -50e6f, true}, {1, -50e6f, true},  {2, -50e6f, true},
                      {1, -60e6f, true}, {0, -50e6f, false}, {1, -50e6f, false}};
  std::vector<Solved> alone;
  for (const Ask& a : asks) alone.push_back(solve(a.section, a.m1, a.longTerm));
  // The third section's fourth bar lowers its steel stress: it is not the others' state.
  ASSERT_LT(alone[2].stress, alone[0].stress * 0.85f);
  for (CBTArmSTvxRec* bar : bars) bar->SetValue(2, 0.0f);
  const CBDekBjeTverr::StrainStateReuse reuse;
  for (size_t i = 0; i < std::size(asks); ++i) {
    SCOPED_TRACE(i);
    const Solved shared = solve(asks[i].section, asks[i].m1, asks[i].longTerm);
    EXPECT_EQ(shared.kappa, alone[i].kappa);
    EXPECT_EQ(shared.stress, alone[i].stress);
  }
}

// A short-term strain state (a crack row's) taken from a like section under a
// StrainStateReuse leaves the solver as solving it would: every value the
// crack row reads, the bars' stored stresses, the edge bound a later run
// starts from, and a capacity run after it (which starts from what the
// solver's last run set) give the same bits.
TEST(Curvature, ASharedShortTermStrainStateLeavesTheSolverAsSolvingItWould) {
  LikeSections like(true);
  Model& m = like.m;
  const std::vector<CBTArmSTvxRec*>& bars = like.bars;
  // The second section's solver keeps the edge bound of a run without top
  // bars (its required set, the bottom bars alone): a run with bars at both
  // faces leaves it as it is, so a state shared from the first section must too.
  CBDekBjeTverr* second = m.Section(1);
  second->CopyProvidedToRequired();
  second->GetList(BET_LIST_REQUIRED_TOP)->RemoveAll(0, nullptr);
  second->SelectReinforcementSet(BET_SET_REQUIRED);
  float bareMrd = 0.0f;
  EXPECT_EQ(second->ComputeMomentCapacity(bareMrd, -50e6f), 0);
  second->SelectReinforcementSet(BET_SET_PROVIDED);
  ASSERT_NE(second->GetSolver().GetEdgeBound(), m.Section(0)->GetSolver().GetEdgeBound());
  struct Ask {
    int section;
    float m1, m2;
  };
  const Ask asks[] = {{0, -30e6f, -20e6f}, {1, -30e6f, -20e6f}, {2, -30e6f, -20e6f}, {1, 25e6f, 10e6f},
                      {0, 25e6f, 10e6f},   {1, -30e6f, -20e6f}, {0, -30e6f, -25e6f}};
  auto state = [&](const Ask& a) {
    CBDekBjeTverr* section = m.Section(a.section);
    EXPECT_EQ(section->ComputeStrainStateShort(a.m1, a.m2, 2.0f), 0);
    const CBTToynTvxRec& s = section->GetSolver();
    std::vector<float> got = {s.GetMinConcreteStress(),
                              s.GetMaxSteelStress(),
                              s.GetCreepStrainAtCompressedEdge(),
                              s.GetCreepStrainAtTensionEdge(),
                              s.GetLongTermNeutralAxisDepth(),
                              s.GetInitialStrain(),
                              s.GetTensionEdgeStrain(false),
                              s.GetTensionSteelStrain(false),
                              s.GetCompressionEdgeStrain(false),
                              s.GetCurvature(),
                              s.GetEdgeBound(),
                              bars[static_cast<size_t>(a.section)]->GetValue(2)};
    float mrd = 0.0f;
    EXPECT_EQ(section->ComputeMomentCapacity(mrd, a.m1 + a.m2), 0);
    got.push_back(mrd);
    return got;
  };
  std::vector<std::vector<float>> alone;
  for (const Ask& a : asks) alone.push_back(state(a));
  // The third section's fourth bar is not the others' state.
  ASSERT_NE(alone[2][1], alone[0][1]);
  for (CBTArmSTvxRec* bar : bars) bar->SetValue(2, 0.0f);
  const CBDekBjeTverr::StrainStateReuse reuse;
  for (size_t i = 0; i < std::size(asks); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(state(asks[i]), alone[i]);
  }
}

// ---------------------------------------------------------------------------
// Strain errors

TEST(StrainErrors, OrdinaryErrorsAreReportedAndStopTheRun) {
  Model m;
  m.Build(new CBRBjeStav, new CBRBjeTGTvxRec, {0, 3000}, RectangleSize(300, 600));
  int status = BET_STATUS_NO_CONVERGENCE;
  EXPECT_EQ(m.Section(0)->HandleStrainError(status), 0);
  EXPECT_EQ(m.run->reported, std::vector<int>{BET_STATUS_NO_CONVERGENCE});
  EXPECT_FALSE(m.Section(0)->GetSolver().IsBound());
}

// A message reaches the run record with the reinforcement the section had:
// anchored area and least edge distance of the bottom list, then of the top
// list, the member's number and the section's position.
TEST(StrainErrors, AMessageCarriesTheSectionsFourReinforcementValuesItsMemberAndPosition) {
  Model m;
  m.Build(new CBRBjeStav, new CBRBjeTGTvxRec, {0, 3000}, RectangleSize(300, 600));
  m.Build(new CBRBjeStav, new CBRBjeTGTvxRec, {0, 1500, 3000}, RectangleSize(300, 600));  // member 2
  CBDekBjeTverr* section = m.Section(1);
  ProvideThreeBars20(section);
  rebarfix::AddLayer(section->GetList(BET_LIST_PROVIDED_TOP), 12, 2, 35);
  rebarfix::AddLayer(section->GetList(BET_LIST_PROVIDED_TOP), 12, 2, 30);
  section->SelectReinforcementSet(BET_SET_PROVIDED);
  int status = BET_STATUS_STEEL_STRAIN;
  EXPECT_EQ(section->HandleStrainError(status), 0);
  ASSERT_EQ(m.run->sections.size(), 1u);
  const TekSectionMessage& s = m.run->sections[0];
  EXPECT_EQ(m.run->reported[0], BET_STATUS_STEEL_STRAIN);
  EXPECT_EQ(m.run->reportedFlags[0], kBetReportFlags);
  EXPECT_EQ(s.valueCount, 4);
  EXPECT_NEAR(s.values[0], 3 * kPi * 100, 0.01);  // 3 Ø20, fully anchored mid-span
  EXPECT_FLOAT_EQ(s.values[1], 40.0f);
  EXPECT_NEAR(s.values[2], 4 * kPi * 36, 0.01);  // 4 Ø12 in two layers
  EXPECT_FLOAT_EQ(s.values[3], 30.0f);
  EXPECT_EQ(s.member, 2);
  EXPECT_FLOAT_EQ(s.position, 1500.0f);

  // Without reinforcement lists the values are 0.
  m.run->sections.clear();
  EXPECT_EQ(m.Section(0)->ReportMessage(BET_STATUS_NO_TENSION_STEEL, kBetReportFlags), 1);
  ASSERT_EQ(m.run->sections.size(), 1u);
  EXPECT_EQ(m.run->sections[0].valueCount, 4);
  EXPECT_EQ(m.run->sections[0].values[0], 0.0f);
  EXPECT_EQ(m.run->sections[0].member, 2);
  EXPECT_EQ(m.run->sections[0].position, 0.0f);
}

// The legs of a new stirrup follow the largest transverse leg spacing of the
// geometry's minimum values, worked out for the member's EN material when the
// run has not done so yet: h 600, d = 0.9 h = 540, st,max = 0.75 d = 405
// (EN 1992-1-1 9.8N). A 1600 wide web leaves about 1540 mm between the
// outer legs: 6 legs, where h as the limit gave 4.
TEST(SectionStirrups, ANewStirrupTakesItsLegSpacingLimitFromTheMinimumValues) {
  Model m;
  m.Build(new CBRBjeStav, new CBRBjeTGTvxRec, {0, 3000}, RectangleSize(1600, 600));
  ASSERT_EQ(m.geometry->GetStirrupMinimumValues(), nullptr);
  auto* stirrup = static_cast<CBTArmBTvxRec*>(
      CTvxRecordList::GetAt(m.Section(0)->GetList(BET_LIST_PROVIDED_STIRRUPS)->Append(nullptr, 0, nullptr)));
  ASSERT_NE(m.geometry->GetStirrupMinimumValues(), nullptr);
  EXPECT_NEAR(m.geometry->GetStirrupMinimumValues()->GetFloat(4), 405.0, 0.5);
  const float freeWidth = 1600 - 2 * stirrup->m_cover - stirrup->m_diameter;
  ASSERT_GT(freeWidth, 1500.0f);
  ASSERT_LT(freeWidth, 1620.0f);
  EXPECT_EQ(CBTArmBTvxRec::LegsFor(freeWidth, 600), 4);
  EXPECT_EQ(stirrup->m_legs, 6);
}

// VRd,c of the section's own operation: 300 x 600, d 550, 3 Ø25, C30/37
// recommended: 0.12 k (100 rho fck)^(1/3) with k = 1.603, rho = 0.00893 gives
// 0.575 MPa, 95.0 kN; with 300 kN compression over the section's area,
// sigma_cp = 300000/180000 = 1.667 MPa adds k1 sigma_cp = 0.25 MPa: 136.2 kN.
TEST(SectionShear, TheSectionsVRdcTakesTheAxialForceOverItsOwnArea) {
  Model m;
  m.Build(new CBRBjeStav, new CBRBjeTGTvxRec, {0, 3000}, RectangleSize(300, 600));
  CBDekBjeTverr* section = m.Section(0);
  const float asl = 3 * kPi / 4 * 625;
  EXPECT_NEAR(section->ComputeVRdc(m.material, 0.0f, 300, 550, asl) / 1000, 95.0, 0.1);
  EXPECT_NEAR(section->ComputeVRdc(m.material, -300e3f, 300, 550, asl) / 1000, 136.2, 0.2);
  EXPECT_EQ(section->ComputeVRdc(nullptr, 0.0f, 300, 550, asl), 0.0f);
}

// The small-force question is asked once, and its answer counts: OK goes on
// (the section entered among the requirements not met where the run keeps
// that list), Cancel stops the run and enters nothing.
TEST(StrainErrors, SmallForceErrorsAskOnceAndTheAnswerCounts) {
  struct Row {
    const char* what;
    int status;
    bool runKeepsList;
    int answer;
    int expected;
    size_t entered;
  };
  const Row rows[] = {
      {"OK, the run keeps the list", BET_STATUS_SMALL_NO_CONVERGENCE, true, IDOK, 1, 1},
      {"OK, the run keeps no list", BET_STATUS_SMALL_NO_CONVERGENCE, false, IDOK, 1, 0},
      {"Cancel, the run keeps the list", BET_STATUS_SMALL_NO_CONVERGENCE, true, IDCANCEL, 0, 0},
      {"Cancel, the run keeps no list", BET_STATUS_SMALL_SINGULAR, false, IDCANCEL, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Model m;
    m.Build(new CBRBjeStav, new CBRBjeTGTvxRec, {0, 3000}, RectangleSize(300, 600));
    m.run->acceptRequirements = row.runKeepsList;
    tvxtest::ScriptedMessageBox boxes;
    boxes.Expect(row.answer);
    int status = row.status;
    EXPECT_EQ(m.Section(0)->HandleStrainError(status), row.expected);
    EXPECT_EQ(boxes.Shown().size(), 1u);
    if (!boxes.Shown().empty()) {
      EXPECT_EQ(boxes.Shown()[0].type & 0xF, static_cast<UINT>(MB_OKCANCEL));
    }
    EXPECT_TRUE(m.run->reported.empty());
    EXPECT_EQ(m.run->requirements.size(), row.entered);
    EXPECT_FALSE(m.Section(0)->GetSolver().IsBound());
  }
}

// ---------------------------------------------------------------------------
// Members

TEST(ConcreteMember, StopsAtTheFirstFailingSection) {
  Model m;
  m.Build(new CBRBjeStav, new CBRBjeTGTvxRec, {0, 1500, 3000}, RectangleSize(300, 600));
  for (int i : {0, 2}) ProvideThreeBars20(m.Section(i));  // the middle section has no tension bars
  std::vector<CTKapEuroBDSnittRec*> rows;
  for (int i = 0; i < 3; ++i) rows.push_back(m.AddCapacityRow(m.Section(i), -100));
  auto* member = static_cast<CBetStavTvxElem*>(m.member);
  EXPECT_EQ(member->CheckSectionsUltimate(0, 0), 0);
  EXPECT_NE(rows[0]->GetResult()->Value(BET_KAP_MRD), 0.0f);
  EXPECT_EQ(rows[2]->GetResult()->Value(BET_KAP_MRD), 0.0f);  // untouched
  ASSERT_EQ(m.run->reported.size(), 1u);
  EXPECT_EQ(m.run->reported[0], BET_STATUS_NO_TENSION_STEEL);
}

TEST(ConcreteMember, AMemberWithoutSectionsSucceeds) {
  Model m;
  m.Build(new CBRBjeStav, new CBRBjeTGTvxRec, {0}, RectangleSize(300, 600));
  m.member->GetSections()->RemoveAll(0, nullptr);
  auto* member = static_cast<CBetStavTvxElem*>(m.member);
  EXPECT_EQ(member->DesignSections(0, 0), 1);
  EXPECT_EQ(member->CheckSectionsUltimate(0, 0), 1);
  EXPECT_EQ(member->CheckSectionsServiceability(1, 0), 1);
  EXPECT_EQ(member->ClearRequiredReinforcement(), 1);
}

TEST(ConcreteMember, TBeamPutsItsFlangeWidthsBackAlsoAfterAFailure) {
  Model m;
  m.Build(new CBTBjeStav, new CBTBjeTGTvxRec, {0, 3000},
          {{CBTBjeTGTvxRec::colWeb, 300},
           {CBTBjeTGTvxRec::colHeight, 600},
           {CBTBjeTGTvxRec::colFlange, 150},
           {CBTBjeTGTvxRec::colLeft, 700},
           {CBTBjeTGTvxRec::colRight, 500}});
  CTvxRecordList* flanges = m.member->GetList(BET_LIST_MEMBER_FLANGES);
  ASSERT_NE(flanges, nullptr);
  CTvxRecord* flange = CTvxRecordList::GetAt(flanges->Append(nullptr, 0, nullptr));
  flange->StoreFloat(800, CKFlensTvxRec::colEffectiveWidth);
  m.AddCapacityRow(m.Section(0), -100);  // no bars: the check fails
  auto* member = static_cast<CBTBjeStav*>(m.member);
  EXPECT_EQ(member->CheckSectionsUltimate(0, 0), 0);
  EXPECT_FLOAT_EQ(m.geometry->GetFloat(CBTBjeTGTvxRec::colLeft), 700.0f);
  EXPECT_FLOAT_EQ(m.geometry->GetFloat(CBTBjeTGTvxRec::colRight), 500.0f);
}

TEST(ConcreteMember, FlangeWidthScopeSetsHalfTheEffectiveWidthWhileItLasts) {
  Model m;
  m.Build(new CBTBjeStav, new CBTBjeTGTvxRec, {0, 3000},
          {{CBTBjeTGTvxRec::colLeft, 700}, {CBTBjeTGTvxRec::colRight, 500}});
  {
    BetFlangeWidthScope scope(m.geometry, 800);
    EXPECT_FLOAT_EQ(m.geometry->GetFloat(CBTBjeTGTvxRec::colLeft), 400.0f);
    EXPECT_FLOAT_EQ(m.geometry->GetFloat(CBTBjeTGTvxRec::colRight), 400.0f);
  }
  EXPECT_FLOAT_EQ(m.geometry->GetFloat(CBTBjeTGTvxRec::colLeft), 700.0f);
  EXPECT_FLOAT_EQ(m.geometry->GetFloat(CBTBjeTGTvxRec::colRight), 500.0f);
  // Also when the calculation leaves by an exception.
  try {
    BetFlangeWidthScope scope(m.geometry, 800);
    throw std::runtime_error("cancelled");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FLOAT_EQ(m.geometry->GetFloat(CBTBjeTGTvxRec::colLeft), 700.0f);
}

// ---------------------------------------------------------------------------
// Warnings of the first phase

// A document that has a text for every warning bit, so that WarnOnce shows a box.
class TalkativeDocument : public CHvnDocument {
 public:
  UINT GetWarningMessageId(UINT bit, int) override { return bit; }
};

TEST(CapacityWarnings, TheFirstPhaseMarksTheCheckWarningsShownWithoutShowingThem) {
  constexpr unsigned kCheckBits =
      BET_WARN_STRUT_EXCEEDED | BET_WARN_MOMENT_EXCEEDED | BET_WARN_SHEAR_EXCEEDED | BET_WARN_CRACK_EXCEEDED;
  for (int firstPhase : {1, 0}) {
    SCOPED_TRACE(firstPhase);
    ModelIn<TalkativeDocument> m;
    m.Build(new CBRBjeStav, new CBRBjeTGTvxRec, {0, 3000}, RectangleSize(300, 600));
    EndPoint* point = PlaceEndPoint(m.Section(0));
    ASSERT_NE(point, nullptr);
    point->firstPhase = firstPhase;
    auto* member = static_cast<CBetStavTvxElem*>(m.member);
    EXPECT_EQ(member->MarkCapacityWarnings(), 1);
    const std::vector<unsigned>& flags = m.doc.GetWarningFlags();
    if (firstPhase) {
      ASSERT_EQ(flags.size(), 1u);
      EXPECT_EQ(flags[0], kCheckBits);
    } else {
      EXPECT_TRUE(flags.empty());
    }
    // An exceeded moment then shows its warning only outside the first phase.
    ProvideThreeBars20(m.Section(0));
    m.AddCapacityRow(m.Section(0), -300);
    m.Section(0)->SelectReinforcementSet(BET_SET_PROVIDED);
    tvxtest::ScriptedMessageBox boxes;
    if (!firstPhase) boxes.Expect();
    EXPECT_EQ(m.Section(0)->CheckUltimate(nullptr, 0), 1);
    EXPECT_EQ(boxes.Shown().size(), firstPhase ? 0u : 1u);
    EXPECT_TRUE(m.doc.GetWarningFlags()[0] & BET_WARN_MOMENT_EXCEEDED);
  }
}

TEST(CapacityWarnings, AMemberWithoutSectionsAnswersZero) {
  ModelIn<TalkativeDocument> m;
  m.Build(new CBRBjeStav, new CBRBjeTGTvxRec, {0}, RectangleSize(300, 600));
  m.member->GetSections()->RemoveAll(0, nullptr);
  EXPECT_EQ(static_cast<CBetStavTvxElem*>(m.member)->MarkCapacityWarnings(), 0);
  EXPECT_TRUE(m.doc.GetWarningFlags().empty());
}

// ---------------------------------------------------------------------------
// The strain state of a row: tried again under a slightly smaller moment

// A section whose design strain state fails above a given moment.
class LimitedSection : public CBRBjeTverr {
  TVX_DECLARE_SERIAL(LimitedSection)
 public:
  int ComputeStrainState(float m1, float m2, bool design, float phi, bool withInitial) override {
    if (!design) return CBRBjeTverr::ComputeStrainState(m1, m2, design, phi, withInitial);
    tried.push_back(double(m1) + m2);
    if (std::fabs(double(m1) + m2) > limit) return BET_STATUS_NO_CONVERGENCE;
    return CBRBjeTverr::ComputeStrainState(m1, m2, design, phi, withInitial);
  }
  std::vector<double> tried;
  double limit = 1e30;
};
TVX_IMPLEMENT_SERIAL(LimitedSection, CBRBjeTverr, VERSIONABLE_SCHEMA | 510)

class LimitedMember : public CBRBjeStav {
  TVX_DECLARE_SERIAL(LimitedMember)
 protected:
  CTvxRecord* CreateSection() override { return new LimitedSection; }
};
TVX_IMPLEMENT_SERIAL(LimitedMember, CBRBjeStav, VERSIONABLE_SCHEMA | 510)

TEST(RowStrainState, ItIsTriedUnderFactorsOf0997UntilItConvergesAtMostFiveTimes) {
  const double moment = -100e6;  // N·mm
  struct Case {
    const char* what;
    double limit;
    size_t tries;
    bool passes;
  };
  const Case cases[] = {
      {"converges at once", 1e30, 1, true},
      {"converges under 0.997^2 only", 99.5e6, 3, true},  // 0.997 M = 99.7, 0.997^2 M = 99.4009 kNm
      {"never converges", 1e6, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Model m;
    m.Build(new LimitedMember, new CBRBjeTGTvxRec, {0, 3000}, RectangleSize(300, 600));
    auto* section = static_cast<LimitedSection*>(m.Section(0));
    ProvideThreeBars20(section);
    CTKapEuroBDSnittRec* row = m.AddCapacityRow(section, static_cast<float>(moment / 1e6));
    section->SelectReinforcementSet(BET_SET_PROVIDED);
    section->limit = c.limit;
    EXPECT_EQ(section->CheckUltimate(nullptr, 0), c.passes ? 1 : 0);
    ASSERT_EQ(section->tried.size(), c.tries);
    double factor = 1.0;
    for (double tried : section->tried) {
      EXPECT_NEAR(tried, moment * factor, 1e-6 * std::fabs(moment));
      factor *= 0.997;
    }
    CBTRowResult* r = row->GetResult();
    if (c.passes) {
      // Written from the try that converged: a compressed top edge.
      EXPECT_LT(r->Value(BET_KAP_STATE_EDGE_STRAIN), 0.0f);
      EXPECT_TRUE(m.run->reported.empty());
    } else {
      ASSERT_EQ(m.run->reported.size(), 1u);
      EXPECT_EQ(m.run->reported[0], BET_STATUS_NO_CONVERGENCE);
    }
  }
}

// ---------------------------------------------------------------------------
// Crack rows of old files

TEST(CheckRows, ACrackRowOfAFileUpTo606TakesShareAndFactorFromTheProgram) {
  struct Case {
    int version;
    bool programGives;
    float share, factor;
    int asked;
  };
  const Case cases[] = {
      {606, true, 0.7f, 0.82f, 1},
      {520, true, 0.7f, 0.82f, 1},
      {606, false, 0.2f, 0.52f, 1},  // the program has none: the row keeps its own
      {607, true, 0.2f, 0.52f, 0},   // stored in the file: nothing asked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.version << " " << c.programGives);
    Model m;
    m.Build(new CBRBjeStav, new CBRBjeTGTvxRec, {0, 3000}, RectangleSize(300, 600));
    auto* crack = static_cast<CTRisEuroBDSnittRec*>(
        CTvxRecordList::GetAt(m.Section(0)->GetList(TEK_LIST_CRACK)->Append(nullptr, 0, nullptr)));
    crack->SetFloat(0.2f, TVX_SET_VALIDATE_AFTER, nullptr, CTRisBDSnittRec::colShare);
    ASSERT_FLOAT_EQ(crack->m_factor, 0.52f);
    m.run->giveOldCrackValues = c.programGives;
    m.doc.SetFileVersion(c.version);
    {
      CTvxDocumentModeScope opening(TVX_MODE_OPENING);
      crack->OnUpdate(true);
    }
    EXPECT_EQ(m.run->oldCrackAsked, c.asked);
    EXPECT_FLOAT_EQ(crack->m_share, c.share);
    EXPECT_FLOAT_EQ(crack->m_factor, c.factor);
  }
}

// ---------------------------------------------------------------------------
// Copying a section

// Bars, a capacity row and a crack row with a result value each.
struct FilledSection {
  explicit FilledSection(Model& m, CBDekBjeTverr* section) {
    ProvideThreeBars20(section);
    row = m.AddCapacityRow(section, -120, 80);
    row->GetResult()->StoreFloat(0.42f, BET_KAP_UTILISATION);
    crack = CTvxRecordList::GetAt(section->GetList(TEK_LIST_CRACK)->Append(nullptr, 0, nullptr));
    static_cast<CTRisBDSnittRec*>(crack)->GetResult()->StoreFloat(0.21f, BET_RIS_WIDTH);
  }
  CTKapEuroBDSnittRec* row;
  CTvxRecord* crack;
};

TEST(SectionCopy, ASectionOfTheSameClassHandsOverRowsResultsAndBars) {
  Model m;
  m.Build(new CBRBjeStav, new CBRBjeTGTvxRec, {0, 3000}, RectangleSize(300, 600));
  CBDekBjeTverr* target = m.Section(0);
  CBDekBjeTverr* source = m.Section(1);
  FilledSection filled(m, source);
  target->CopyFrom(source);
  CTvxRecordList* rows = target->GetList(TEK_LIST_CAPACITY);
  ASSERT_EQ(rows->GetCount(), 1);
  EXPECT_EQ(rows->GetRecord(0), filled.row);
  EXPECT_EQ(target->GetList(TEK_LIST_CRACK)->GetCount(), 1);
  EXPECT_EQ(filled.row->GetResult()->GetParent(), target->GetList(BET_LIST_CAPACITY_RESULTS));
  EXPECT_EQ(filled.row->GetResult()->GetRow(), filled.row);
  EXPECT_EQ(target->GetList(BET_LIST_PROVIDED_BOTTOM)->GetCount(), 1);
}

TEST(SectionCopy, ABeamSectionRemakesTheRowsOfAnotherClassAsItsOwnKeepingTheirResults) {
  Model m;
  m.run->eurocode = 0;  // the beam section's own rows carry torsion
  m.Build(new CBRBjeStav, new CBRBjeTGTvxRec, {0, 3000}, RectangleSize(300, 600));
  m.run->eurocode = 1;
  // A slab section beside the beam's, with EN rows.
  auto* slab =
      static_cast<CBDekBjeTverr*>(CTvxRecordList::GetAt(m.member->GetSections()->Append(new CBDekkeTverr, 0, nullptr)));
  ASSERT_NE(slab, nullptr);
  FilledSection filled(m, slab);
  CBTRowResult* oldResult = filled.row->GetResult();
  m.run->eurocode = 0;
  CBDekBjeTverr* beam = m.Section(0);
  beam->CopyFrom(slab);

  CTvxRecordList* rows = beam->GetList(TEK_LIST_CAPACITY);
  ASSERT_EQ(rows->GetCount(), 1);
  auto* row = DynamicDowncast<CTTorBDSnittRec>(rows->GetRecord(0));
  ASSERT_NE(row, nullptr);
  EXPECT_FLOAT_EQ(row->m_values[0], -120.0f);
  EXPECT_FLOAT_EQ(row->m_values[CTKapBDSnittRec::colShear - CTKapBDSnittRec::colMoment], 80.0f);
  // The old row's result goes along (and only it), pointing at the new row.
  CTvxRecordList* results = beam->GetList(BET_LIST_CAPACITY_RESULTS);
  ASSERT_EQ(results->GetCount(), 1);
  EXPECT_EQ(row->GetResult(), oldResult);
  EXPECT_EQ(oldResult->GetRow(), row);
  EXPECT_FLOAT_EQ(oldResult->Value(BET_KAP_UTILISATION), 0.42f);
  // The torsion result is the new row's own.
  ASSERT_NE(row->GetTorsionResult(), nullptr);
  EXPECT_EQ(row->GetTorsionResult()->GetRow(), row);
  // The old rows are gone; the crack rows stay behind, their results with them.
  EXPECT_EQ(slab->GetList(TEK_LIST_CAPACITY)->GetCount(), 0);
  EXPECT_EQ(slab->GetList(TEK_LIST_CRACK)->GetCount(), 0);
  EXPECT_EQ(beam->GetList(TEK_LIST_CRACK)->GetCount(), 0);
  EXPECT_EQ(beam->GetList(BET_LIST_CRACK_RESULTS)->GetCount(), 0);
  EXPECT_EQ(beam->GetList(BET_LIST_PROVIDED_BOTTOM)->GetCount(), 1);
}

TEST(SectionCopy, ASlabSectionTakesNoRowsOfAnotherClass) {
  Model m;
  m.Build(new CBDekStav, new CBDekkTGTvxRec, {0, 4000}, {{CBDekkTGTvxRec::colThickness, 220}});
  auto* beam =
      static_cast<CBDekBjeTverr*>(CTvxRecordList::GetAt(m.member->GetSections()->Append(new CBRBjeTverr, 0, nullptr)));
  ASSERT_NE(beam, nullptr);
  FilledSection filled(m, beam);
  CBDekBjeTverr* slab = m.Section(0);
  slab->CopyFrom(beam);
  EXPECT_EQ(slab->GetList(TEK_LIST_CAPACITY)->GetCount(), 0);
  EXPECT_EQ(slab->GetList(BET_LIST_CAPACITY_RESULTS)->GetCount(), 0);
  EXPECT_EQ(slab->GetList(BET_LIST_CRACK_RESULTS)->GetCount(), 0);
  EXPECT_EQ(slab->GetList(BET_LIST_PROVIDED_BOTTOM)->GetCount(), 1);
}

// ---------------------------------------------------------------------------
// A section with its rows stored and read back at the program's data version

TEST(SectionStorage, RowsResultsAndBarsComeBackLinkedAtTheProgramsDataVersion) {
  constexpr int kVersion = 624;
  tvxtest::DataVersionScope version(kVersion);
  Model m;
  m.doc.SetFileVersion(kVersion);
  m.Build(new CBRBjeStav, new CBRBjeTGTvxRec, {0, 3000}, RectangleSize(300, 600));
  CBDekBjeTverr* section = m.Section(1);
  FilledSection filled(m, section);
  filled.row->StoreFloat(25.0f, CTKapEuroBDSnittRec::colSecondMoment);
  filled.row->StoreFloat(1.8f, CTKapEuroBDSnittRec::colCotTheta);
  filled.row->GetResult()->StoreFloat(0.9f, BET_KAP_RATIO_S);
  auto* crack = static_cast<CTRisBDSnittRec*>(filled.crack);
  crack->StoreFloat(0.7f, CTRisBDSnittRec::colShare);
  crack->StoreFloat(0.82f, CTRisBDSnittRec::colFactor);
  crack->GetResult()->StoreFloat(0.35f, BET_RIS_K2);
  const std::vector<BYTE> bytes = tvxtest::StoreRecordTree(*m.run, m.doc);

  auto* fresh = tvxtest::ReloadRecordTree<SectionRunRecord>(m.doc, bytes);
  m.run = fresh;
  auto* member = static_cast<CStavTvxElem*>(fresh->members->GetRecord(0));
  auto* loaded = static_cast<CBDekBjeTverr*>(member->GetSections()->GetRecord(1));
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(loaded->GetList(TEK_LIST_CAPACITY)->GetCount(), 1);
  ASSERT_EQ(loaded->GetList(BET_LIST_CAPACITY_RESULTS)->GetCount(), 1);
  auto* row = DynamicDowncast<CTKapEuroBDSnittRec>(loaded->GetList(TEK_LIST_CAPACITY)->GetRecord(0));
  ASSERT_NE(row, nullptr);
  EXPECT_FLOAT_EQ(row->m_values[0], -120.0f);
  EXPECT_FLOAT_EQ(row->m_secondMoment, 25.0f);
  EXPECT_FLOAT_EQ(row->m_cotTheta, 1.8f);
  ASSERT_EQ(row->GetResult(), loaded->GetList(BET_LIST_CAPACITY_RESULTS)->GetRecord(0));
  EXPECT_EQ(row->GetResult()->GetRow(), row);
  EXPECT_FLOAT_EQ(row->GetResult()->Value(BET_KAP_UTILISATION), 0.42f);
  EXPECT_FLOAT_EQ(row->GetResult()->Value(BET_KAP_RATIO_S), 0.9f);

  ASSERT_EQ(loaded->GetList(TEK_LIST_CRACK)->GetCount(), 1);
  auto* loadedCrack = DynamicDowncast<CTRisEuroBDSnittRec>(loaded->GetList(TEK_LIST_CRACK)->GetRecord(0));
  ASSERT_NE(loadedCrack, nullptr);
  EXPECT_FLOAT_EQ(loadedCrack->m_share, 0.7f);
  EXPECT_FLOAT_EQ(loadedCrack->m_factor, 0.82f);
  EXPECT_EQ(fresh->oldCrackAsked, 0);
  ASSERT_EQ(loadedCrack->GetResult(), loaded->GetList(BET_LIST_CRACK_RESULTS)->GetRecord(0));
  EXPECT_EQ(loadedCrack->GetResult()->GetRow(), loadedCrack);
  EXPECT_FLOAT_EQ(loadedCrack->GetResult()->Value(BET_RIS_WIDTH), 0.21f);
  EXPECT_FLOAT_EQ(loadedCrack->GetResult()->Value(BET_RIS_K2), 0.35f);
  ASSERT_EQ(loaded->GetList(BET_LIST_PROVIDED_BOTTOM)->GetCount(), 1);
  EXPECT_FLOAT_EQ(loaded->GetReinforcementArea(1), 0.0f);  // no set chosen yet
  loaded->SelectReinforcementSet(BET_SET_PROVIDED);
  EXPECT_NEAR(loaded->GetReinforcementArea(1), 3 * kPi * 100, 0.5);
}

}  // namespace
