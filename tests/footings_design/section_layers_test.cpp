// The bar layers of the footings' sections: each finds its general
// reinforcement data through its section's part geometry and the face of
// its list, so that a new layer of a pad section starts from its own
// direction's diameter and cover (the width direction's data are the first
// record of the material's list, the length direction's the second, the
// column's the third), and the punching plate's sections hold the plate's
// layer.
#include <gtest/gtest.h>

#include "engine/concrete/rebar_lists.h"
#include "engine/concrete/reinforcement_data.h"
#include "engine/concrete/section.h"
#include "engine/slabs/column_section.h"
#include "engine/slabs/plate_statics.h"
#include "platform/core/services.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/calculation/footing_parts.h"
#include "programs/footings/model/pad_load_case.h"
#include "programs/footings/model/calc_options.h"
#include "programs/footings/model/bar_layers.h"
#include "programs/footings/model/footing_layers.h"
#include "programs/footings/model/footing_material.h"
#include "programs/footings/model/footing_members.h"
#include "programs/footings/model/footing_minimum.h"
#include "tests/footings_design/design_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace {

using tvxtest::AnyMessageBox;

// A pad 2000 x 3000 x 500 under a 400 x 400 column, checked with bars of
// its own in both directions, with the column check; the general data of
// each part set apart so that a layer shows whose it took.
struct Pad : designfix::Document {
  Pad() : Document(GEO_MODEL_PAD) {
    SetTestPad();
    // Width direction 12/14 mm at 45/55, length direction 20/25 mm at 65/75, column 32 mm at 40.
    const struct {
      int list;
      float bottom, top, bottomCover, topCover;
    } data[] = {{GEO_LIST_BOTTOM_BARS, 12, 14, 45, 55},
                {GEO_LIST_BOTTOM_BARS_Z, 20, 25, 65, 75},
                {GEO_LIST_COLUMN_BARS, 32, 32, 40, 40}};
    for (const auto& d : data) {
      auto* g = GenArm(d.list);
      g->StoreFloat(d.bottom, CKGenArmTvxRec::colBottomDiameter);
      g->StoreFloat(d.top, CKGenArmTvxRec::colTopDiameter);
      g->StoreFloat(d.bottomCover, CKGenArmTvxRec::colBottomCover);
      g->StoreFloat(d.topCover, CKGenArmTvxRec::colTopCover);
    }
    AddTestBottomBars(170, false);
    for (int list : {GEO_LIST_COLUMN_BARS, GEO_LIST_COLUMN_BARS_LAST}) {
      auto* g = DynamicDowncast<CSArmSGeoRec>(CTvxRecordList::GetAt(List(list)->Append(nullptr, 0, nullptr)));
      g->StoreInt(3, CSArmSGeoRec::colCount);
    }
    AddTestCombination(GEO_COMBINATION_STR, 800);
  }
  CKGenArmTvxRec* GenArm(int list) {
    return DynamicDowncast<CKGenArmTvxRec>(Root()->GetMaterialRecord()->GetGenArmRecord(list));
  }
  CKGenArmTvxRec* Record(int index) {
    CTvxRecordList* data = *Root()->GetMaterialRecord()->GetListSlot(BET_LIST_REINFORCEMENT_DATA);
    return DynamicDowncast<CKGenArmTvxRec>(data->GetRecord(index));
  }
  int Check() {
    CRarovaBerRec* options = Root()->GetCalcOptions();
    for (int c = CRarovaBerRec::colStability; c <= CRarovaBerRec::colPunching; ++c) options->m_options[c] = 0;
    options->m_options[CRarovaBerRec::colCapacity] = 1;
    options->m_options[CRarovaBerRec::colColumn] = 1;
    options->m_mode = GEO_MODE_CHECK;
    AnyMessageBox boxes;
    return doc.RunCalculation();
  }
  CTvxTverrElem* Section(int member, int index = 0) {
    CTvxRecordList* sections = Problem()->GetMember(member)->GetSections();
    return sections && index < sections->GetCount() ? DynamicDowncast<CTvxTverrElem>(sections->GetRecord(index))
                                                    : nullptr;
  }
};

// A new layer appended to the section's face list.
CBTArmSTvxRec* NewLayer(CTvxTverrElem* section, int listId) {
  CTvxRecordList* list = section ? section->GetList(listId) : nullptr;
  return list ? DynamicDowncast<CBTArmSTvxRec>(CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr))) : nullptr;
}

}  // namespace

TEST(FootingSectionLayers, APadSectionsLayerTakesTheDataOfItsDirectionAndFace) {
  Pad p;
  ASSERT_TRUE(p.Check() & FOOTING_STATE_SECTION_CHECK);
  // Members 0 and 1 are the width direction's (X: lists 1041/1042, record
  // 0), 2 and 3 the length direction's (Z: 1043/1044, record 1).
  const struct {
    int member, record;
    float bottom, top, bottomCover, topCover;
  } cases[] = {{0, 0, 12, 14, 45, 55}, {1, 0, 12, 14, 45, 55}, {2, 1, 20, 25, 65, 75}, {3, 1, 20, 25, 65, 75}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.member);
    CTvxTverrElem* section = p.Section(c.member);
    ASSERT_NE(section, nullptr);
    // The bars the section was given are layers of the footings' class.
    CTvxRecordList* provided = section->GetList(BET_LIST_PROVIDED_BOTTOM);
    ASSERT_EQ(provided->GetCount(), 1);
    EXPECT_NE(DynamicDowncast<CBTArmSGeoRec>(provided->GetRecord(0)), nullptr);
    for (int listId :
         {BET_LIST_REQUIRED_BOTTOM, BET_LIST_REQUIRED_TOP, BET_LIST_PROVIDED_BOTTOM, BET_LIST_PROVIDED_TOP}) {
      SCOPED_TRACE(listId);
      CBTArmSTvxRec* layer = NewLayer(section, listId);
      ASSERT_NE(DynamicDowncast<CBTArmSGeoRec>(layer), nullptr);
      EXPECT_EQ(layer->GetReinforcementData(), p.Record(c.record));
      EXPECT_EQ(layer->GetGeometry(), section->GetPtr(CTvxTverrElem::colGeometry));
      const bool bottom = layer->IsBottom();
      EXPECT_EQ(bottom, listId == BET_LIST_REQUIRED_BOTTOM || listId == BET_LIST_PROVIDED_BOTTOM);
      EXPECT_FLOAT_EQ(layer->m_diameter, bottom ? c.bottom : c.top);
      EXPECT_FLOAT_EQ(layer->m_edgeDistance, bottom ? c.bottomCover : c.topCover);
    }
  }
}

TEST(FootingSectionLayers, AColumnSectionsLayerTakesTheColumnsData) {
  Pad p;
  ASSERT_TRUE(p.Check() & FOOTING_STATE_SECTION_CHECK);
  CTvxTverrElem* section = p.Section(4);
  ASSERT_NE(DynamicDowncast<CBRSoylTverr>(section), nullptr);
  // The starter bars copied in keep their own diameter and count.
  CTvxRecordList* provided = section->GetList(BET_LIST_PROVIDED_BOTTOM);
  ASSERT_EQ(provided->GetCount(), 1);
  auto* starter = DynamicDowncast<CBTArmSGeoRec>(provided->GetRecord(0));
  ASSERT_NE(starter, nullptr);
  EXPECT_FLOAT_EQ(starter->m_diameter, 32);
  EXPECT_EQ(starter->m_count, 3);
  CBTArmSTvxRec* layer = NewLayer(section, BET_LIST_PROVIDED_TOP);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->GetReinforcementData(), p.Record(2));
  EXPECT_FLOAT_EQ(layer->m_diameter, 32);
  EXPECT_FLOAT_EQ(layer->m_edgeDistance, 40);
}

TEST(FootingSectionLayers, APlateSectionHoldsThePlatesLayerOfItsPartsData) {
  Pad p;
  ASSERT_TRUE(p.Check() & FOOTING_STATE_SECTION_CHECK);
  // A plate section on the length direction's geometry.
  CTvxTverrElem* slab = p.Section(2);
  ASSERT_NE(slab, nullptr);
  CTvxRecordList* sections = p.Problem()->GetMember(2)->GetSections();
  auto* plate = DynamicDowncast<CBPlateTverr>(CTvxRecordList::GetAt(sections->Append(new CBPlateTverr, 0, nullptr)));
  ASSERT_NE(plate, nullptr);
  ASSERT_EQ(plate->GetInt(CTvxTverrElem::colKind), GEO_KIND_PLATE);
  plate->StorePtr(slab->GetPtr(CTvxTverrElem::colGeometry), CTvxTverrElem::colGeometry);
  for (int listId : {BET_LIST_PROVIDED_BOTTOM, BET_LIST_PROVIDED_TOP}) {
    SCOPED_TRACE(listId);
    CBTArmSTvxRec* layer = NewLayer(plate, listId);
    ASSERT_NE(DynamicDowncast<CBTArmSkjGeoRec>(layer), nullptr);
    EXPECT_EQ(layer->GetReinforcementData(), p.Record(1));
    EXPECT_FLOAT_EQ(layer->m_diameter, listId == BET_LIST_PROVIDED_BOTTOM ? 20 : 25);
  }
}

TEST(FootingSectionLayers, ALayerOutsideAProblemOrWithoutAGeometryHasNoData) {
  CBTArmSGeoRec alone;
  EXPECT_EQ(alone.GetReinforcementData(), nullptr);
  EXPECT_EQ(alone.GetGeometry(), nullptr);
  Pad p;
  ASSERT_TRUE(p.Check() & FOOTING_STATE_SECTION_CHECK);
  CTvxTverrElem* section = p.Section(0);
  section->StorePtr(nullptr, CTvxTverrElem::colGeometry);
  CBTArmSTvxRec* layer = NewLayer(section, BET_LIST_PROVIDED_BOTTOM);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->GetReinforcementData(), nullptr);
}
