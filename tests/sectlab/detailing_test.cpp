// The detailing checks of a section after a calculation: every rule not met
// becomes one entry of the requirements-not-met list, in a fixed order.
#include <algorithm>
#include <vector>

#include "engine/concrete/material.h"
#include "engine/concrete/stirrup.h"
#include "programs/sectlab/calculation/calc_driver.h"
#include "programs/sectlab/model/minimum_results.h"
#include "programs/sectlab/model/sect_records.h"
#include "tests/sectlab/sect_fixture.h"

namespace secttest {
namespace {

class DetailingTest : public SectTest {
 protected:
  // Checking the entered bars with the minimum and the capacity check.
  static int Check(CKolmiru1TvxRec* root) {
    CBetBerRec* choices = root->GetCalcChoices();
    for (int& c : choices->m_checks) c = 0;
    choices->m_checks[CBetBerRec::colMinimum] = choices->m_checks[CBetBerRec::colCapacity] = 1;
    choices->m_mode = 1;
    return SectRunCalculation(*root);
  }
  static CTvxRecord* Layer(CTvxRecordList* list, float phi, float cover, int count, float spacing = 0) {
    CTvxRecord* layer = CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr));
    layer->StoreFloat(phi, CBTArmSTvxRec::colDiameter);
    layer->StoreFloat(cover, CBTArmSTvxRec::colEdgeDistance);
    layer->StoreInt(count, CBTArmSTvxRec::colCount);
    if (spacing > 0) layer->StoreFloat(spacing, CBTArmSTvxRec::colSpacing);
    return layer;
  }
  struct Entry {
    int id;
    float value;
  };
  static std::vector<Entry> Entries(CKolmiru1TvxRec* root) {
    std::vector<Entry> entries;
    for (CTvxRecord* r : root->GetRequirementsList()->GetRecords())
      entries.push_back({r->GetInt(CEnkMinRec::colRequirement), r->GetFloat(CEnkMinRec::colValue)});
    return entries;
  }
  static const Entry* Find(const std::vector<Entry>& entries, int id) {
    auto it = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
    return it == entries.end() ? nullptr : &*it;
  }
  static std::string Ids(const std::vector<Entry>& entries) {
    std::string s;
    for (const Entry& e : entries) s += std::to_string(e.id) + " ";
    return s;
  }
};

// A 300 x 300 column with one 20 mm bar per face: too few bars on the left
// (1880) and then on the right (1881), each against 2 bars; the area 628
// mm2 is below As,min = 0.01 Ac = 900 of the Norwegian annex (1884).
TEST_F(DetailingTest, AColumnWithOneBarPerFaceHasTooFewBars) {
  auto doc = NewDocument(SECT_MODEL_RECT_COLUMN);
  CKolmiru1TvxRec* root = doc->Root();
  Layer(root->GetTensionBars(0), 20, 50, 1);
  Layer(root->GetTensionBars(1), 20, 50, 1);
  EXPECT_EQ(Check(root), SECT_RESULT_MINIMUM | SECT_RESULT_CAPACITY);
  const std::vector<Entry> entries = Entries(root);
  auto left = std::find_if(entries.begin(), entries.end(), [](const Entry& e) { return e.id == 1880; });
  ASSERT_NE(left, entries.end()) << Ids(entries);
  ASSERT_NE(left + 1, entries.end()) << Ids(entries);
  EXPECT_EQ((left + 1)->id, 1881) << Ids(entries);
  EXPECT_FLOAT_EQ(left->value, 2.0f);
  EXPECT_FLOAT_EQ((left + 1)->value, 2.0f);
  const Entry* below = Find(entries, 1884);
  ASSERT_TRUE(below) << Ids(entries);
  EXPECT_NEAR(below->value, 900.0f, 1.0f);
  EXPECT_LT(below - entries.data(), left - entries.begin()) << "the area before the bar counts";
  EXPECT_FALSE(root->CheckDetailing());
}

// A circular column with three bars has too few (1882 against 4).
TEST_F(DetailingTest, ACircularColumnNeedsFourBars) {
  auto doc = NewDocument(SECT_MODEL_CIRCLE_COLUMN);
  CKolmiru1TvxRec* root = doc->Root();
  Layer(root->GetTensionBars(0), 20, 50, 3);
  Check(root);
  const std::vector<Entry> entries = Entries(root);
  const Entry* few = Find(entries, 1882);
  ASSERT_TRUE(few) << Ids(entries);
  EXPECT_FLOAT_EQ(few->value, 4.0f);
}

// A 200 mm double wall with 10 mm bars at 500 mm on the left and nothing on
// the right: the left spacing is beyond min(3 t, 400) = 400 (1875), and so
// is the empty right face's (1876); the area is below As,vmin = 400 (1884).
TEST_F(DetailingTest, ADoubleWallWithAnEmptyFaceHasTooLargeASpacing) {
  auto doc = NewDocument(SECT_MODEL_DOUBLE_WALL);
  CKolmiru1TvxRec* root = doc->Root();
  Layer(root->GetTensionBars(0), 10, 40, 0, 500);
  Check(root);
  const std::vector<Entry> entries = Entries(root);
  for (int id : {1875, 1876}) {
    const Entry* e = Find(entries, id);
    ASSERT_TRUE(e) << id << " in " << Ids(entries);
    EXPECT_NEAR(e->value, 400.0f, 0.01f);
  }
  const Entry* below = Find(entries, 1884);
  ASSERT_TRUE(below) << Ids(entries);
  EXPECT_NEAR(below->value, 400.0f, 0.01f);
  EXPECT_FALSE(Find(entries, 1861)) << "walls have no stirrups to conflict with";
}

// Slabs: without top bars the top spacing stays "none" and is never too
// large (the 1000 mm guard); without bottom bars the bottom spacing is, and
// the area is below the minimum.
TEST_F(DetailingTest, ASlabWithoutTopBarsHasNoTopSpacingFault) {
  {
    auto doc = NewDocument(SECT_MODEL_SLAB);
    CKolmiru1TvxRec* root = doc->Root();
    Layer(root->GetTensionBars(0), 12, 30, 0, 150);
    Check(root);
    EXPECT_FALSE(Find(Entries(root), 1874)) << Ids(Entries(root));
    EXPECT_FALSE(Find(Entries(root), 1873)) << Ids(Entries(root));
  }
  {
    auto doc = NewDocument(SECT_MODEL_SLAB);
    CKolmiru1TvxRec* root = doc->Root();
    Layer(root->GetTensionBars(1), 8, 30, 0, 300);
    Check(root);
    const std::vector<Entry> entries = Entries(root);
    EXPECT_TRUE(Find(entries, 1873)) << Ids(entries);
    EXPECT_TRUE(Find(entries, 1884)) << Ids(entries);
  }
}

// A beam layer between the nominal cover plus the stirrup and the stirrups'
// own cover plus their diameter conflicts with the stirrups (1862 against
// c_inner); one below c_nom + stirrup diameter lacks cover (1856). A stirrup
// spacing at most 1 mm beyond its limit passes.
TEST_F(DetailingTest, ALayerInsideTheStirrupsConflictsWithThem) {
  auto doc = NewDocument(SECT_MODEL_RECT_BEAM);
  CKolmiru1TvxRec* root = doc->Root();
  const float cNom = root->GetMaterial()->GetNominalCover();
  CBTArmBoyleRec* stirrups = root->GetStirrups();
  if (stirrups->GetCount() == 0) stirrups->Append(nullptr, 0, nullptr);
  CBTArmBTvxRec* stirrup = stirrups->GetStirrup();
  ASSERT_TRUE(stirrup);
  stirrup->StoreFloat(10, CBTArmBTvxRec::colDiameter);
  stirrup->StoreFloat(cNom + 10, CBTArmBTvxRec::colCover);
  Layer(root->GetTensionBars(0), 20, cNom + 15, 3);
  Layer(root->GetTensionBars(1), 20, cNom + 5, 3);
  Check(root);
  std::vector<Entry> entries = Entries(root);
  const Entry* conflict = Find(entries, 1862);
  ASSERT_TRUE(conflict) << Ids(entries);
  EXPECT_NEAR(conflict->value, cNom + 20, 0.01f);
  EXPECT_FALSE(Find(entries, 1856)) << Ids(entries);
  const Entry* cover = Find(entries, 1858);
  ASSERT_TRUE(cover) << Ids(entries);
  EXPECT_NEAR(cover->value, cNom + 10, 0.01f);
  EXPECT_FALSE(Find(entries, 1864)) << "a cover fault is not a conflict as well";

  const float sMax = root->GetMinReinforcement()->GetFloat(13);
  ASSERT_GT(sMax, 1.0f);
  for (const auto& [spacing, fails] : {std::pair{sMax + 1.0f, false}, std::pair{sMax + 2.0f, true}}) {
    stirrup->StoreFloat(spacing, CBTArmBTvxRec::colSpacing);
    Check(root);
    entries = Entries(root);
    EXPECT_EQ(Find(entries, 1852) != nullptr, fails) << spacing << ": " << Ids(entries);
  }
}

// Crack rows and their results written by hand: the stress exceedance of
// the worst row carries that row's limit, not the last row's; the crack
// minimum of a side takes the rows that put it in tension.
TEST_F(DetailingTest, TheWorstStressRowGivesItsOwnLimit) {
  auto doc = NewDocument(SECT_MODEL_RECT_BEAM);
  CKolmiru1TvxRec* root = doc->Root();
  CTvxRecordList* rows = root->GetCrackSections();
  ASSERT_TRUE(rows);
  const struct {
    float mg, mq, steelStrain, steel, steelLimit, concrete, concreteLimit, asMin;
  } cases[] = {
      {-50, -10, 1.0f, 420, 400, -14, -15, 300},  // worst steel: 420 beyond 400
      {-40, 0, 1.0f, 390, 380, -19, -18, 350},    // worst concrete: -19 beyond -18
      {30, 5, 1.0f, 300, 360, -10, -16, 500},     // the other side
  };
  for (const auto& c : cases) {
    CTvxRecord* row = CTvxRecordList::GetAt(rows->Append(nullptr, 0, nullptr));
    row->StoreFloat(c.mg, 3);
    row->StoreFloat(c.mq, 4);
    CTvxRecord* result = row->GetPtr(2);
    ASSERT_TRUE(result);
    const std::pair<int, float> values[] = {{9, c.steelStrain}, {15, c.steel},         {16, c.steelLimit},
                                            {17, c.concrete},   {18, c.concreteLimit}, {19, c.asMin}};
    for (auto [column, value] : values) result->StoreFloat(value, column);
  }
  float limit = 0;
  EXPECT_TRUE(root->FindStressLimitExceeded(1, limit));
  EXPECT_FLOAT_EQ(limit, 400.0f);
  EXPECT_TRUE(root->FindStressLimitExceeded(0, limit));
  EXPECT_FLOAT_EQ(limit, -18.0f);
  EXPECT_FLOAT_EQ(root->GetCrackMinReinforcement(1), 350.0f);
  EXPECT_FLOAT_EQ(root->GetCrackMinReinforcement(0), 500.0f);
  rows->GetRecord(2)->GetPtr(2)->StoreFloat(-0.1f, 9);
  EXPECT_FLOAT_EQ(root->GetCrackMinReinforcement(0), 0.0f) << "a row whose steel is not in tension";
}

}  // namespace
}  // namespace secttest
