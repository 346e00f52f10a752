// The general reinforcement data of a sectlab document: the single wall's
// bars in the middle of the wall, the columns' formats of the program, and
// the material's grid and clipboard.
#include "engine/concrete/reinforcement_data.h"
#include "framework/records/col_info.h"
#include "programs/sectlab/model/sect_clipboard.h"
#include "programs/sectlab/model/sect_materials.h"
#include "programs/sectlab/model/wall_members.h"
#include "tests/sectlab/sect_fixture.h"

// Bar layers whose record infos the format test makes: an info joins the
// global map of its class for good, so each probe has a class of its own.
class FormatProbeSlab : public CBTArmSTvxRec {
  TVX_DECLARE_SERIAL(FormatProbeSlab)
};
class FormatProbeBeam : public CBTArmSTvxRec {
  TVX_DECLARE_SERIAL(FormatProbeBeam)
};
TVX_IMPLEMENT_SERIAL(FormatProbeSlab, CBTArmSTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(FormatProbeBeam, CBTArmSTvxRec, VERSIONABLE_SCHEMA | 510)

namespace secttest {
namespace {

constexpr DWORD kUserEdit = TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL;

using GeneralDataTest = SectTest;

// The covers the engine gives for the data's material and diameters.
float EngineCover(CKGenArmTvxRec* data) {
  CKGenArmTvxRec plain;
  plain.m_bottomDiameter = data->m_bottomDiameter;
  plain.m_topDiameter = data->m_topDiameter;
  plain.m_stirrupDiameter = data->m_stirrupDiameter;
  plain.ComputeCovers(data->GetMaterial());
  return plain.m_bottomCover;
}

TEST_F(GeneralDataTest, TheSingleWallsBarsLieInTheMiddleOfTheWall) {
  auto doc = NewDocument(14);
  CKolmiru1TvxRec* root = doc->Root();
  CKGenArmTvxRec* data = root->GetGeneralReinforcement();
  ASSERT_FLOAT_EQ(data->m_bottomDiameter, 12);
  const float engine = EngineCover(data);
  ASSERT_LT(engine, 94.0f);
  // t = 200, d = 12: (200 - 12) / 2.
  EXPECT_FLOAT_EQ(data->m_bottomCover, 94);
  EXPECT_FLOAT_EQ(data->m_topCover, 94);
  // The thickness edited by the user: (500 - 12) / 2.
  ASSERT_TRUE(root->GetGeometry()->SetFloat(500, kUserEdit, nullptr, CBVeggTGTvxRec::colThickness));
  EXPECT_FLOAT_EQ(data->m_bottomCover, 244);
  EXPECT_FLOAT_EQ(data->m_topCover, 244);
  // A thin wall of a material with a large cover keeps the material's cover.
  ASSERT_TRUE(root->GetGeometry()->SetFloat(120, kUserEdit, nullptr, CBVeggTGTvxRec::colThickness));
  root->GetMaterial()->StoreFloat(90, CBMatTvxRec::colTolerance);
  data->RecomputeCoversFromOwner();
  const float large = EngineCover(data);
  ASSERT_GT(large, 54.0f);
  EXPECT_FLOAT_EQ(data->m_bottomCover, large);
  EXPECT_FLOAT_EQ(data->m_topCover, large);
}

TEST_F(GeneralDataTest, TheDoubleWallKeepsTheEnginesCovers) {
  auto doc = NewDocument(13);
  CKGenArmTvxRec* data = doc->Root()->GetGeneralReinforcement();
  EXPECT_FLOAT_EQ(data->m_bottomCover, EngineCover(data));
}

// The program's formats, defaults and limits, applied to a class's columns
// while it describes them.
TEST_F(GeneralDataTest, TheBarLayerDefaultsFollowTheDocumentThatDescribesTheClass) {
  const struct {
    int model;
    const CRuntimeClass* probe;
  } cases[] = {{3, RUNTIME_CLASS(FormatProbeSlab)}, {5, RUNTIME_CLASS(FormatProbeBeam)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    auto doc = NewDocument(c.model);
    auto* info = new CTvxRecordInfo(c.probe);  // the global map owns it
    CTvxDataExchange dx(info);
    std::unique_ptr<CObject> layer(c.probe->CreateObject());
    static_cast<CTvxRecord*>(layer.get())->DescribeColumns(dx);  // outside a document: the engine's columns
    doc->Root()->SetColumnFormats(dx, BET_LIST_PROVIDED_BOTTOM);
    EXPECT_FLOAT_EQ(info->GetFloatInitialValue(CBTArmSTvxRec::colDiameter), c.model == 3 ? 12 : 16);
    EXPECT_FLOAT_EQ(info->GetFloatInitialValue(CBTArmSTvxRec::colEdgeDistance), c.model == 3 ? 25 : 35);
    EXPECT_EQ(info->GetFormat(CBTArmSTvxRec::colDiameter), "%.1f");
  }
}

TEST_F(GeneralDataTest, UserLimitsRefuseValuesOutsideThem) {
  auto doc = NewDocument(5);
  CBTArmBoyleRec* stirrups = doc->Root()->GetStirrups();
  ASSERT_NE(stirrups, nullptr);
  if (stirrups->GetCount() == 0) stirrups->Append(nullptr, 0, nullptr);
  CBTArmBTvxRec* stirrup = stirrups->GetStirrup();
  const CTvxColInfo* legs = stirrup->GetColInfo(CBTArmBTvxRec::colLegs);
  EXPECT_TRUE(legs->IsValidInt(4));
  EXPECT_FALSE(legs->IsValidInt(5)) << "legs 2-4";
  EXPECT_FALSE(legs->IsValidInt(1));
  EXPECT_EQ(stirrup->GetIntInitialValue(CBTArmBTvxRec::colLegs), 2);
  const CTvxColInfo* spacing = stirrup->GetColInfo(CBTArmBTvxRec::colSpacing);
  EXPECT_FALSE(spacing->IsValidFloat(40)) << "spacing 50-500";
  EXPECT_TRUE(spacing->IsValidFloat(500));
  // The count of bars of a layer: 1-20.
  CBTArmStrekk* bars = doc->Root()->GetTensionBars(0);
  CTvxRecord* layer = CTvxRecordList::GetAt(bars->Append(nullptr, 0, nullptr));
  EXPECT_FALSE(layer->GetColInfo(CBTArmSTvxRec::colCount)->IsValidInt(21));
  EXPECT_TRUE(layer->GetColInfo(CBTArmSTvxRec::colCount)->IsValidInt(20));
  // Section forces within +-100000, cot theta 1 to 2.5.
  for (int model : {5, 9}) {
    SCOPED_TRACE(model);
    auto section = NewDocument(model);
    CTvxRecordList* rows = section->Root()->GetCapacitySections();
    ASSERT_NE(rows, nullptr);
    CTvxRecord* row = CTvxRecordList::GetAt(rows->Append(nullptr, 0, nullptr));
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->GetColInfo(3)->IsValidFloat(150000));
    EXPECT_TRUE(row->GetColInfo(3)->IsValidFloat(-100000));
    EXPECT_EQ(row->GetColumnFormat(3), "%.0f");
    EXPECT_FALSE(row->GetColInfo(model == 5 ? 11 : 9)->IsValidFloat(2.6f));
    EXPECT_TRUE(row->GetColInfo(model == 5 ? 11 : 9)->IsValidFloat(2.5f));
  }
}

// A result column shows while the calculation state holds its result bit.
TEST_F(GeneralDataTest, ResultColumnsCarryTheirResultBitAndFormat) {
  const struct {
    int model;
    int column;
    WORD mask;
    const char* format;
    bool ratio;
  } cases[] = {{5, 1, 8, "%.2f", true}, {5, 14, 8, "%.3f", false}, {9, 3, 8, "%.2f", true}, {9, 23, 8, "%.0f", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    SCOPED_TRACE(c.column);
    auto doc = NewDocument(c.model);
    CTvxRecord* row = CTvxRecordList::GetAt(doc->Root()->GetCapacitySections()->Append(nullptr, 0, nullptr));
    ASSERT_NE(row, nullptr);
    CTvxRecord* result = row->GetPtr(2);
    ASSERT_NE(result, nullptr) << "the row's result";
    EXPECT_EQ(result->GetColumnResultMask(c.column), c.mask);
    EXPECT_EQ(result->GetColumnFormat(c.column), c.format);
    EXPECT_EQ((result->GetColumnFlags(c.column) & TVX_CF_RATIO) != 0, c.ratio);
    doc->SetCalcState(0);
    EXPECT_FALSE(result->IsColumnActive(c.column));
    doc->SetCalcState(8);
    EXPECT_TRUE(result->IsColumnActive(c.column));
  }
}

TEST_F(GeneralDataTest, TheGeneralDataCopyOnlyToTheirOwnFormat) {
  auto tee = NewDocument(6);
  CKGenArmTvxRec* data = tee->Root()->GetGeneralReinforcement();
  ASSERT_TRUE(data->SetFloat(20, kUserEdit, nullptr, CKGenArmTvxRec::colBottomDiameter));
  ASSERT_TRUE(data->SetFloat(14, kUserEdit, nullptr, CKGenArmBjeTvxRec::colFlangeDiameter));
  std::unique_ptr<CTvxDataObject> copy = data->CreateClipboardData();
  ASSERT_NE(copy, nullptr);

  auto other = NewDocument(6);
  other->Root()->GetGeneralReinforcement()->Paste(*copy);
  auto* pasted = DynamicDowncast<CKGenArmBjeTvxRec>(other->Root()->GetGeneralReinforcement());
  ASSERT_NE(pasted, nullptr);
  EXPECT_FLOAT_EQ(pasted->m_bottomDiameter, 20);
  EXPECT_FLOAT_EQ(pasted->m_flangeDiameter, 14);

  auto slab = NewDocument(3);
  slab->Root()->GetGeneralReinforcement()->Paste(*copy);
  EXPECT_FLOAT_EQ(slab->Root()->GetGeneralReinforcement()->m_bottomDiameter, 12);
}

TEST_F(GeneralDataTest, TheMaterialGridJoinsMaterialValuesAndCrackData) {
  auto doc = NewDocument(9);
  CBMatB1Info info;
  info.AttachSource(doc->Root());
  EXPECT_TRUE(info.IsColumn());
  CBMatEuroRec* material = doc->Root()->GetMaterial();
  float value = 0;
  ASSERT_TRUE(info.GetFloat(value, 3, 0));
  EXPECT_FLOAT_EQ(value, material->GetFloat(CBMatTvxRec::colFck));
  ASSERT_TRUE(info.GetFloat(value, 32, 0));
  EXPECT_FLOAT_EQ(value, material->GetFloat(CBMatTvxRec::colFyk));
  ASSERT_TRUE(info.GetFloat(value, 23, 0));
  EXPECT_FLOAT_EQ(value, material->GetCrackData()->GetFloat(0));

  // The material copies to another document through its grid.
  ASSERT_TRUE(material->SetFloat(550, kUserEdit, nullptr, CBMatTvxRec::colFyk));
  std::unique_ptr<CTvxDataObject> copy = material->CreateClipboardData();
  ASSERT_NE(copy, nullptr);
  auto other = NewDocument(9);
  other->Root()->GetMaterial()->Paste(*copy);
  EXPECT_FLOAT_EQ(other->Root()->GetMaterial()->GetFloat(CBMatTvxRec::colFyk), 550);
}

}  // namespace
}  // namespace secttest
