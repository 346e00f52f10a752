// The column's starter bars and the column's sections at its foot: the bar
// groups go into the sections' provided layers (both faces of a rectangle
// alike, the ring of a circle) and come back out of them, and the design in
// design mode works in those layers and reads the lists back from the
// sections, a rectangle's first section giving the left and right faces
// (list 1052) and its last the upper and lower ones (list 1053).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/concrete/rebar_lists.h"
#include "engine/concrete/reinforcement_data.h"
#include "engine/slabs/column_section.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/calculation/footing_parts.h"
#include "programs/footings/model/pad_load_case.h"
#include "programs/footings/model/calc_options.h"
#include "programs/footings/model/bar_layers.h"
#include "programs/footings/model/footing_material.h"
#include "programs/footings/model/footing_results.h"
#include "programs/footings/model/result_infos.h"
#include "tests/footings_design/design_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace {

struct Group {
  float diameter;
  int count;
  float cover;
};

// A pad 2000 x 3000 x 500 with bottom bars 16 at 170 both ways under a
// 400 x 400 column (or one of 400 diameter) with N = 800 kN and a small
// moment, the column check chosen.
struct Pad : designfix::Document {
  explicit Pad(bool circle) : Document(GEO_MODEL_PAD) {
    SetTestPad();
    CGFundProblem* p = Document::Pad();
    p->StoreFloat(400, CGFundProblem::colDiameter);
    if (circle) p->StoreInt(CGFundProblem::COLUMN_CIRCULAR, CGFundProblem::colColumnKind);
    AddTestBottomBars(170, false);
    AddTestCombination(GEO_COMBINATION_STR, 800, 10);
  }
  CSArmSGeoListe* Bars(int list) { return DynamicDowncast<CSArmSGeoListe>(List(list)); }
  void SetGroups(int list, std::initializer_list<Group> groups) {
    Bars(list)->RemoveAll(0, nullptr);
    for (const Group& g : groups) {
      auto* r = DynamicDowncast<CSArmSGeoRec>(CTvxRecordList::GetAt(Bars(list)->Append(nullptr, 0, nullptr)));
      r->StoreFloat(g.diameter, CSArmSGeoRec::colDiameter);
      r->StoreInt(g.count, CSArmSGeoRec::colCount);
      r->StoreFloat(g.cover, CSArmSGeoRec::colCover);
    }
  }
  int Run(int mode) {
    CRarovaBerRec* options = Root()->GetCalcOptions();
    for (int c = CRarovaBerRec::colStability; c <= CRarovaBerRec::colPunching; ++c) options->m_options[c] = 0;
    options->m_options[CRarovaBerRec::colDesign] = mode == GEO_MODE_DESIGN;
    options->m_options[CRarovaBerRec::colCapacity] = 1;
    options->m_options[CRarovaBerRec::colColumn] = 1;
    options->m_mode = mode;
    tvxtest::ScriptedMessageBox boxes;
    const int result = doc.RunCalculation();
    EXPECT_TRUE(boxes.Shown().empty());
    return result;
  }
  CBSoyleTverr* Section(int index) {
    CTvxRecordList* sections = Problem()->GetMember(4)->GetSections();
    return index < sections->GetCount() ? DynamicDowncast<CBSoyleTverr>(sections->GetRecord(index)) : nullptr;
  }
};

std::vector<Group> GroupsOf(CTvxRecordList* list) {
  std::vector<Group> out;
  for (CSArmSGeoRec* g : TvxRecordsOf<CSArmSGeoRec>(list)) out.push_back({g->m_diameter, g->m_count, g->m_cover});
  return out;
}
std::vector<Group> LayersOf(CTvxRecordList* list) {
  std::vector<Group> out;
  for (CTvxRecord* r : list->GetRecords())
    out.push_back({r->GetFloat(CBTArmSTvxRec::colDiameter), r->GetInt(CBTArmSTvxRec::colCount),
                   r->GetFloat(CBTArmSTvxRec::colEdgeDistance)});
  return out;
}
void ExpectSame(const std::vector<Group>& a, const std::vector<Group>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(a[i].diameter, b[i].diameter);
    EXPECT_EQ(a[i].count, b[i].count);
    EXPECT_FLOAT_EQ(a[i].cover, b[i].cover);
  }
}

}  // namespace

TEST(ColumnStarterBars, TheGroupsGoIntoTheSectionsLayersAndComeBackOut) {
  for (bool circle : {false, true}) {
    SCOPED_TRACE(circle ? "circle" : "rectangle");
    Pad p(circle);
    p.SetGroups(GEO_LIST_COLUMN_BARS, {{16, 3, 40}, {20, 2, 55}});
    p.SetGroups(GEO_LIST_COLUMN_BARS_LAST, {{12, 4, 45}});
    // A circle's sections have their rings: without them the run stopped
    // after the model, with no message.
    ASSERT_TRUE(p.Run(GEO_MODE_CHECK) & FOOTING_STATE_COLUMN);
    CBSoyleTverr* section = p.Section(0);
    ASSERT_NE(section, nullptr);
    // Two groups: two layers in each face of a rectangle, in the ring of a circle.
    const std::vector<int> faces = circle ? std::vector<int>{BET_LIST_COLUMN_RING_PROVIDED}
                                          : std::vector<int>{BET_LIST_PROVIDED_BOTTOM, BET_LIST_PROVIDED_TOP};
    for (int face : faces) ExpectSame(LayersOf(section->GetList(face)), {{16, 3, 40}, {20, 2, 55}});
    // Back out into the other list, which had a group of its own.
    CSArmSGeoListe* other = p.Bars(GEO_LIST_COLUMN_BARS_LAST);
    EXPECT_TRUE(other->CopyFromSection(circle, section));
    ExpectSame(GroupsOf(other), {{16, 3, 40}, {20, 2, 55}});
    // A section without layers empties the list, and that is no failure.
    for (int face : faces) section->GetList(face)->RemoveAll(0, nullptr);
    EXPECT_TRUE(other->CopyFromSection(circle, section));
    EXPECT_EQ(other->GetCount(), 0);
    EXPECT_FALSE(other->CopyFromSection(circle, nullptr));
  }
}

// Design mode: the designed bars are the sections' layers, list by list.
// Hand minimum (9.5.2(2), Norwegian annex): 0.01 Ac. Rectangle 400 x 400:
// 1600 mm2 over both faces, 800 a face: 4 bars of 16 (804 mm2; 3 give 603)
// about either axis, N = 800 kN and 10 kNm far inside the capacity. Circle
// of 400: 0.01 x pi/4 x 400^2 = 1256.6 mm2: 7 bars of 16 (1407.4 mm2; 6
// give 1206.4).
TEST(ColumnStarterBars, TheDesignedBarsAreReadBackFromTheColumnsSections) {
  const struct {
    bool circle;
    int counts[2];
  } cases[] = {{false, {4, 4}}, {true, {7, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.circle ? "circle" : "rectangle");
    Pad p(c.circle);
    p.SetGroups(GEO_LIST_COLUMN_BARS, {{25, 9, 60}, {25, 9, 60}});
    p.SetGroups(GEO_LIST_COLUMN_BARS_LAST, {{25, 9, 60}});
    const int result = p.Run(GEO_MODE_DESIGN);
    ASSERT_TRUE(result & FOOTING_STATE_DESIGNED);
    ASSERT_TRUE(result & FOOTING_STATE_COLUMN);
    auto* general =
        DynamicDowncast<CKGenArmTvxRec>(p.Root()->GetMaterialRecord()->GetGenArmRecord(GEO_LIST_COLUMN_BARS));
    ASSERT_NE(general, nullptr);
    const float phi = general->m_bottomDiameter, cover = general->m_bottomCover;
    EXPECT_FLOAT_EQ(phi, 16);
    const int sections = c.circle ? 1 : 2;
    for (int i = 0; i < sections; ++i) {
      SCOPED_TRACE(i);
      const int list = i == 0 ? GEO_LIST_COLUMN_BARS : GEO_LIST_COLUMN_BARS_LAST;
      ExpectSame(GroupsOf(p.Bars(list)), {{phi, c.counts[i], cover}});
      CBSoyleTverr* section = p.Section(i);
      ASSERT_NE(section, nullptr);
      ExpectSame(
          LayersOf(section->GetList(c.circle ? int{BET_LIST_COLUMN_RING_PROVIDED} : int{BET_LIST_PROVIDED_BOTTOM})),
          {{phi, c.counts[i], cover}});
    }
    // A circle's bars are all in the first list; the second keeps what the user had.
    if (c.circle) ExpectSame(GroupsOf(p.Bars(GEO_LIST_COLUMN_BARS_LAST)), {{25, 9, 60}});
    // The designed bars carry: every column result within its capacity.
    CTvxRecordList* results = p.Root()->GetColumnResultList();
    ASSERT_EQ(results->GetCount(), sections);
    for (int i = 0; i < sections; ++i) {
      const float u = DynamicDowncast<CGeoKapSResult>(results->GetRecord(i))->Value(CGeoKapSResult::colUtil);
      EXPECT_GE(u, 0.0f);
      EXPECT_LE(u, 1.0f);
    }
  }
}
