// The reinforcement input of footings: the general reinforcement record of
// each bar list, bar layers as the design writes them, their coupled start,
// end and length, their steel weight, and the defaults a new layer or bar
// group takes from its own document.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/concrete/reinforcement_data.h"
#include "programs/footings/calculation/footing_parts.h"
#include "programs/footings/model/bar_layers.h"
#include "programs/footings/model/footing_material.h"
#include "tests/footings_design/design_fixture.h"

using designfix::Document;

namespace {
template <class Layer>
Layer* AddLayer(Document& d, int listId) {
  return DynamicDowncast<Layer>(CTvxRecordList::GetAt(d.List(listId)->Append(nullptr, 0, nullptr)));
}
}  // namespace

TEST(FootingsGenArm, EachBarListHasTheRecordOfItsPart) {
  Document pad(GEO_MODEL_PAD), strip(GEO_MODEL_STRIP);
  CBMatGeotRec* m = pad.Root()->GetMaterialRecord();
  CTvxRecordList* data = pad.Root()->GetGenArmList();
  const struct {
    int listId, index;
  } padCases[] = {{0, 0}, {1041, 0}, {1042, 0}, {1043, 1}, {1044, 1}, {1052, 2}, {1053, 2}, {999, 2}};
  for (const auto& c : padCases) EXPECT_EQ(m->GetGenArmRecord(c.listId), data->GetRecord(c.index)) << c.listId;
  CBMatGeotRec* s = strip.Root()->GetMaterialRecord();
  CTvxRecordList* stripData = strip.Root()->GetGenArmList();
  EXPECT_EQ(s->GetGenArmRecord(1042), stripData->GetRecord(0));
  EXPECT_EQ(s->GetGenArmRecord(1052), stripData->GetRecord(1));
  EXPECT_EQ(s->GetReinforcementData(), stripData->GetRecord(0));
}

TEST(FootingsGenArm, TheColumnRecordUsesItsBottomValuesOnEveryFace) {
  Document pad(GEO_MODEL_PAD), strip(GEO_MODEL_STRIP);
  auto* column = DynamicDowncast<CKGenArmTvxRec>(pad.Root()->GetMaterialRecord()->GetGenArmRecord(1052));
  column->StoreFloat(20, CKGenArmTvxRec::colBottomDiameter);
  column->StoreFloat(45, CKGenArmTvxRec::colBottomCover);
  pad.Root()->GetMaterialRecord()->SyncFoundationCovers();
  EXPECT_FLOAT_EQ(column->m_topDiameter, 20);
  EXPECT_FLOAT_EQ(column->m_topCover, 45);
  EXPECT_FLOAT_EQ(column->m_sideCover, 45);
  // The strip has no column record: its second record stays as it is.
  auto* second = DynamicDowncast<CKGenArmTvxRec>(strip.Root()->GetGenArmList()->GetRecord(1));
  second->StoreFloat(20, CKGenArmTvxRec::colBottomDiameter);
  const float top = second->m_topDiameter;
  strip.Root()->GetMaterialRecord()->SyncFoundationCovers();
  EXPECT_FLOAT_EQ(second->m_topDiameter, top);
}

TEST(FootingsBarLayer, TheDesignsValuesAreRoundedToWholeTenMillimetres) {
  Document d(GEO_MODEL_STRIP);
  auto* layer = AddLayer<CLArmSGeoRec>(d, GEO_LIST_BOTTOM_BARS);
  ASSERT_NE(layer, nullptr);
  const struct {
    float spacing, start, end;
    float wantSpacing, wantStart, wantEnd;
  } cases[] = {
      {199.5f, 12, 401, 200, 10, 400},    // 0.5 below 200 counts as 200; 2 above 10 is 10; 1 above 400 is 400
      {198.5f, 9, 403, 190, 10, 410},     // 1.5 below is the lower multiple; 1 below 10 is 10; 3 above is 410
      {150, -105, 1000, 150, -100, 1000}  // toward zero
  };
  for (const auto& c : cases) {
    layer->SetValues(12, 0, 40, c.spacing, c.start, c.end, 0, 0.3f, 0.3f);
    EXPECT_FLOAT_EQ(layer->m_spacing, c.wantSpacing) << c.spacing;
    EXPECT_FLOAT_EQ(layer->m_start, c.wantStart) << c.start;
    EXPECT_FLOAT_EQ(layer->m_end, c.wantEnd) << c.end;
    EXPECT_FLOAT_EQ(layer->m_length, c.wantEnd - c.wantStart);
  }
  EXPECT_EQ(layer->m_origin, 0);
  EXPECT_FLOAT_EQ(layer->m_anchorStart, 0.3f);
}

TEST(FootingsBarLayer, StartEndAndLengthFollowEachOther) {
  Document d(GEO_MODEL_STRIP);
  auto* layer = AddLayer<CLArmSGeoRec>(d, GEO_LIST_BOTTOM_BARS);
  layer->SetValues(12, 0, 40, 200, 0, 1000, -1, 0, 0);
  ASSERT_TRUE(layer->SetFloat(1200, 0x1000, nullptr, CLArmSGeoRec::colStart));
  EXPECT_FLOAT_EQ(layer->m_end, 1200);
  EXPECT_FLOAT_EQ(layer->m_length, 0);
  ASSERT_TRUE(layer->SetFloat(800, 0x1000, nullptr, CLArmSGeoRec::colLength));
  EXPECT_FLOAT_EQ(layer->m_end, 2000);
  ASSERT_TRUE(layer->SetFloat(500, 0x1000, nullptr, CLArmSGeoRec::colEnd));
  EXPECT_FLOAT_EQ(layer->m_start, 500);
  EXPECT_FLOAT_EQ(layer->m_length, 0);
}

TEST(FootingsBarLayer, SteelWeightIsTheBarsMassAndZeroWithoutASpacing) {
  Document strip(GEO_MODEL_STRIP), pad(GEO_MODEL_PAD);
  auto* layer = AddLayer<CLArmSGeoRec>(strip, GEO_LIST_BOTTOM_BARS);
  layer->SetValues(16, 0, 40, 200, 0, 2000, 0, 0, 0);
  // 5 bars per metre of 201.06 mm2 over 2 m: 2.0106e6 mm3, 7.85e-6 kg/mm3.
  const double area = std::numbers::pi / 4 * 16 * 16;
  EXPECT_NEAR(layer->GetSteelWeight(), 5 * area * 2000 * 7.85e-6, 1e-3);
  auto* padLayer = AddLayer<CLArmFGeoRec>(pad, GEO_LIST_BOTTOM_BARS);
  padLayer->SetValues(16, 0, 40, 200, 0, 2000, 0, 0, 0, 0, 3000);
  EXPECT_NEAR(padLayer->GetSteelWeight(), 15 * area * 2000 * 7.85e-6, 1e-3);
  // A spacing of zero (a layer still being entered) weighs nothing.
  for (CLArmSGeoRec* l : {layer, static_cast<CLArmSGeoRec*>(padLayer)}) {
    l->StoreFloat(0, CLArmSGeoRec::colSpacing);
    EXPECT_EQ(l->GetSteelWeight(), 0.0f);
    EXPECT_TRUE(std::isfinite(l->GetSteelWeight()));
  }
}

TEST(FootingsBarLayer, ANewLayerTakesItsFacesDefaultsFromItsOwnDocument) {
  Document first(GEO_MODEL_PAD), second(GEO_MODEL_STRIP);
  auto* lengthData = DynamicDowncast<CKGenArmTvxRec>(first.Root()->GetMaterialRecord()->GetGenArmRecord(1043));
  lengthData->StoreFloat(20, CKGenArmTvxRec::colBottomDiameter);
  lengthData->StoreFloat(55, CKGenArmTvxRec::colBottomCover);
  lengthData->StoreFloat(10, CKGenArmTvxRec::colTopDiameter);
  lengthData->StoreFloat(45, CKGenArmTvxRec::colTopCover);
  auto* bottom = AddLayer<CLArmFGeoRec>(first, GEO_LIST_BOTTOM_BARS_Z);
  auto* top = AddLayer<CLArmFGeoRec>(first, GEO_LIST_TOP_BARS_Z);
  EXPECT_FLOAT_EQ(bottom->m_diameter, 20);
  EXPECT_FLOAT_EQ(bottom->m_cover, 55);
  EXPECT_FLOAT_EQ(top->m_diameter, 10);
  EXPECT_FLOAT_EQ(top->m_cover, 45);
  // The other document's layer knows nothing of the first one's data.
  auto* data = DynamicDowncast<CKGenArmTvxRec>(second.Root()->GetMaterialRecord()->GetGenArmRecord(1041));
  auto* other = AddLayer<CLArmSGeoRec>(second, GEO_LIST_BOTTOM_BARS);
  EXPECT_FLOAT_EQ(other->m_diameter, data->m_bottomDiameter);
  EXPECT_FLOAT_EQ(other->m_cover, data->m_bottomCover);
  // A starter-bar group takes the column record's diameter and cover.
  auto* column = DynamicDowncast<CKGenArmTvxRec>(first.Root()->GetMaterialRecord()->GetGenArmRecord(1052));
  column->StoreFloat(25, CKGenArmTvxRec::colBottomDiameter);
  auto* bars = AddLayer<CSArmSGeoRec>(first, GEO_LIST_COLUMN_BARS_LAST);
  EXPECT_FLOAT_EQ(bars->m_diameter, 25);
  EXPECT_FLOAT_EQ(bars->m_cover, column->m_bottomCover);
}

TEST(FootingsBarLayer, AUsersEditOfBarsClearsTheConcreteResults) {
  Document d(GEO_MODEL_PAD);
  auto* layer = AddLayer<CLArmFGeoRec>(d, GEO_LIST_BOTTOM_BARS);
  auto* bars = AddLayer<CSArmSGeoRec>(d, GEO_LIST_COLUMN_BARS);
  for (CTvxRecord* record : {static_cast<CTvxRecord*>(layer), static_cast<CTvxRecord*>(bars)}) {
    d.doc.SetCalcState(0x1ff);
    ASSERT_TRUE(record->SetFloat(20, 0, nullptr, 0));
    // The model, stability and bearing stay; the column and punching results go.
    EXPECT_EQ(d.doc.GetCalcState(), 0x7) << record->GetRuntimeClass()->m_lpszClassName;
  }
}
