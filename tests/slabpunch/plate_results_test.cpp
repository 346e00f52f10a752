// The plate statics of slabpunch: what it records after the control
// perimeters of a loaded area are checked (per section line outside the
// area, one summary per side, the minimum at the area), the bars it carries
// back to the first section, the oblique sections' bars between X and Z,
// and its stored-version gates.
#include <gtest/gtest.h>

#include <numbers>

#include "engine/concrete/geometry.h"
#include "tests/slabpunch/slabpunch_fixture.h"

namespace {

using gjenfix::Document;

struct Row {
  float force, area, utilisation, compression, compressionCapacity;
  const char* name;
  float capacities[5] = {0, 0, 0, 0, 0};  // columns 5-9
};

// A section of the X list at a position, with check rows as the base road leaves them.
CBPlateTverr* AddSectionX(Document& d, float position, std::initializer_list<Row> rows) {
  CTvxRecordList* sections = d.Run()->GetPlate()->GetList(TEK_LIST_SECTIONS);
  auto* section = DynamicDowncast<CBPlateTverr>(CTvxRecordList::GetAt(sections->Append(nullptr, 0, nullptr)));
  d.Run()->GetPlateStatics()->InitSection(section, position);
  for (const Row& r : rows) {
    auto* row = DynamicDowncast<CTGPResult>(
        CTvxRecordList::GetAt(section->GetList(PUN_LIST_BASE_RESULTS)->Append(nullptr, 0, nullptr)));
    row->StoreFloat(r.force, CTGPResult::colForcePerLength);
    row->StoreFloat(r.area, CTGPResult::colLinkArea);
    row->StoreFloat(r.utilisation, CTGPResult::colUtilisation);
    row->StoreFloat(r.compression, CTGPResult::colFaceUtilisation);
    row->StoreFloat(r.compressionCapacity, CTGPResult::colVmaxFace);
    for (int k = 0; k < 5; ++k) row->StoreFloat(r.capacities[k], CTGPResult::colVc1 + k);
    row->SetString(r.name, 0, nullptr, CTGPResult::colName);
  }
  return section;
}

float Value(CTvxRecordList* list, int index, int column) { return list->GetRecord(index)->GetFloat(column); }

TEST(SlabpunchPlateStatics, RecordsEachSideAndTheGoverningRowOfEverySection) {
  Document d;
  gjenfix::SlabWithBars(d);
  // The loaded area is 400 x 400: its edge at x = 200.
  AddSectionX(d, 200.5f, {{123, 0, 0, 0.7f, 456, "kant"}});  // on the edge: summary only
  CBPlateTverr* s500 = AddSectionX(d, 500,
                                   {{10, 100, 0.8f, 0, 1, "A", {1, 2, 3, 4, 5}},
                                    {20, 100.005f, 0.9f, 0, 2, "B", {6, 7, 8, 9, 10}},
                                    {30, 50, 0.95f, 0, 3, "C"}});
  AddSectionX(d, -500, {{40, 80, 0.5f, 0, 0, "D", {11, 12, 13, 14, 15}}});
  auto* links = DynamicDowncast<CBTArmSkjaerRec>(
      CTvxRecordList::GetAt(s500->GetList(PUN_LIST_PROVIDED_LINKS)->Append(nullptr, 0, nullptr)));
  links->StoreFloat(12, CBTArmSkjaerRec::colDiameter);
  links->StoreFloat(60, CBTArmSkjaerRec::colAngle);
  links->StoreInt(4, CBTArmSkjaerRec::colCount);

  d.Run()->GetPlateStatics()->OnPerimetersChecked();
  CTvxRecordList* perSection = d.Run()->GetSectionShearList(0);
  CTvxRecordList* summaries = d.Run()->GetShearSummaryList(0);
  ASSERT_EQ(perSection->GetCount(), 2);  // 500 and -500; 200.5 lies on the edge
  ASSERT_EQ(summaries->GetCount(), 2);   // the second came with -500
  // At 500 the rows A and B need the same area (within 0.01): B is more utilised.
  EXPECT_EQ(Value(perSection, 0, CBTArmSkGjRec::colPosition), 500.0f);
  EXPECT_NEAR(Value(perSection, 0, CBTArmSkGjRec::colArea), 100.005f, 1e-4);
  EXPECT_EQ(Value(perSection, 0, CBTArmSkGjRec::colUtilisation), 0.9f);
  EXPECT_EQ(Value(perSection, 0, CBTArmSkGjRec::colForce), 20.0f);
  EXPECT_EQ(perSection->GetRecord(0)->GetString(CBTArmSkGjRec::colName), "B");
  EXPECT_EQ(perSection->GetRecord(0)->GetInt(CBTArmSkGjRec::colCount), 4);
  EXPECT_NEAR(Value(perSection, 0, CBTArmSkGjRec::colTensionArea), std::numbers::pi / 4 * 256 * 1000 / 150, 0.05);
  // The first side's summary: the edge section's compression, the links of
  // 500, the capacities of B (no compression there).
  EXPECT_EQ(Value(summaries, 0, CBTArmSkGjRec::colCompressionUtilisation), 0.7f);
  EXPECT_EQ(Value(summaries, 0, CBTArmSkGjRec::colForce), 123.0f);
  EXPECT_EQ(summaries->GetRecord(0)->GetString(CBTArmSkGjRec::colName), "kant");
  EXPECT_EQ(Value(summaries, 0, CBTArmSkGjRec::colDiameter), 12.0f);
  EXPECT_EQ(Value(summaries, 0, CBTArmSkGjRec::colAngle), 60.0f);
  // The capacities of B; its compression capacity (column 7, here 8) takes
  // the place of the edge section's 456 in column 10.
  for (int k = 0; k < 5; ++k) EXPECT_EQ(Value(summaries, 0, CBTArmSkGjRec::colCapacityWith + k), 6.0f + k);
  // The other side: D.
  EXPECT_EQ(Value(perSection, 1, CBTArmSkGjRec::colPosition), -500.0f);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(Value(summaries, 1, CBTArmSkGjRec::colCapacityWith + k), 11.0f + k);
  // The section through the area gives the minimum of both faces; Z has one summary.
  EXPECT_EQ(d.Run()->GetMinShearReinforcement()->GetCount(), 4);
  EXPECT_EQ(d.Run()->GetShearSummaryList(3)->GetCount(), 1);
  // Checked again, the lists are filled anew.
  d.Run()->GetPlateStatics()->OnPerimetersChecked();
  EXPECT_EQ(perSection->GetCount(), 2);
  EXPECT_EQ(summaries->GetCount(), 2);
}

TEST(SlabpunchPlateStatics, OnlyOneSummaryWhileEverySectionLiesOnOneSide) {
  Document d;
  gjenfix::SlabWithBars(d);
  AddSectionX(d, 400, {{1, 1, 0.1f, 0, 0, "a"}});
  AddSectionX(d, 700, {{1, 1, 0.1f, 0, 0, "b"}});
  d.Run()->GetPlateStatics()->OnPerimetersChecked();
  EXPECT_EQ(d.Run()->GetShearSummaryList(0)->GetCount(), 1);
  EXPECT_EQ(d.Run()->GetSectionShearList(0)->GetCount(), 2);
}

// Bars the design raised in a section become the input bars of its direction.
TEST(SlabpunchPlateStatics, RaisedBarsOfASectionAreCarriedBackToTheFirst) {
  Document d;
  gjenfix::SlabWithBars(d);
  CBPlateTverr* far = AddSectionX(d, 600, {{1, 1, 0.1f, 0, 0, "a"}});
  auto* layer = DynamicDowncast<CBTArmSGjRec>(far->GetList(BET_LIST_PROVIDED_TOP)->GetRecord(0));
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->GetFloat(CBTArmSTvxRec::colSpacing), 150.0f);  // taken from the first section
  layer->StoreFloat(100, CBTArmSTvxRec::colSpacing);
  d.Run()->GetPlateStatics()->OnPerimetersChecked();
  EXPECT_EQ(d.Layer(0)->GetFloat(CBTArmSTvxRec::colSpacing), 100.0f);
  // Fewer bars than the first section's are not carried back.
  layer->StoreFloat(200, CBTArmSTvxRec::colSpacing);
  d.Run()->GetPlateStatics()->OnPerimetersChecked();
  EXPECT_EQ(d.Layer(0)->GetFloat(CBTArmSTvxRec::colSpacing), 100.0f);
}

// An oblique section at angle 0 carries the Z area, at pi/2 the X area.
TEST(SlabpunchPlateStatics, ObliqueSectionCarriesTheAreaBetweenXAndZ) {
  const double ax = std::numbers::pi / 4 * 256 * 1000 / 150, az = std::numbers::pi / 4 * 256 * 1000 / 200;
  for (double angle : {0.0, std::numbers::pi / 2}) {
    SCOPED_TRACE(angle);
    Document d;
    gjenfix::SlabWithBars(d);
    d.Layer(3)->StoreFloat(200, CBTArmSTvxRec::colSpacing);
    CBDekkTGTvxRec* slab = d.Run()->GetSlabGeometry();
    ASSERT_TRUE(slab->ComputeSectionValues(0));
    slab->ComputeProperties(0);
    CTvxRecordList* oblique = d.Run()->GetPlateStatics()->GetList(PUN_LIST_OBLIQUE_SECTIONS);
    auto* section = DynamicDowncast<CBPlateTverr>(CTvxRecordList::GetAt(oblique->Append(nullptr, 0, nullptr)));
    ASSERT_NE(section, nullptr);
    d.Run()->GetPlateStatics()->InitObliqueSection(section, 0, static_cast<float>(angle));
    const double expected = angle == 0 ? az : ax;
    const double area = section->GetTensionArea(0);
    EXPECT_GE(area, expected - 1);
    // The bars added for the difference come per metre at a rounded spacing.
    EXPECT_LT(area, expected * 1.15);
  }
}

TEST(SlabpunchPlateStatics, StoredVersionGates) {
  Document d;
  CStatGjenPlate* statics = d.Run()->GetPlateStatics();
  auto* stored = statics->GetList(GJEN_LIST_SHEAR_X);
  CBTArmSkGjRec& record = *DynamicDowncast<CBTArmSkGjRec>(CTvxRecordList::GetAt(stored->Append(nullptr, 0, nullptr)));
  d.doc.SetFileVersion(519);
  DWORD flags = 0;
  EXPECT_TRUE(record.IsLoadableVersion(flags));
  EXPECT_NE(flags & 2, 0u);
  const struct {
    int version;
    bool c5, c6, c8, c9, c15, c16;
  } cases[] = {{519, true, false, false, false, false, false},
               {603, true, true, true, false, false, false},
               {604, true, true, true, true, true, false},
               {605, true, true, true, true, true, true}};
  for (const auto& c : cases) {
    d.doc.SetFileVersion(c.version);
    EXPECT_EQ(record.IsColumnStored(5), c.c5) << c.version;
    EXPECT_EQ(record.IsColumnStored(6), c.c6) << c.version;
    EXPECT_EQ(record.IsColumnStored(8), c.c8) << c.version;
    EXPECT_EQ(record.IsColumnStored(9), c.c9) << c.version;
    EXPECT_EQ(record.IsColumnStored(15), c.c15) << c.version;
    EXPECT_EQ(record.IsColumnStored(16), c.c16) << c.version;
  }
  // The summaries and the minimum came with 604; files up to 603 are old files.
  d.doc.SetFileVersion(603);
  flags = 0;
  EXPECT_TRUE(statics->IsLoadableVersion(flags));
  EXPECT_NE(flags & 0x10, 0u);
  EXPECT_FALSE(statics->IsListStored(statics->GetList(GJEN_LIST_SUMMARY_X)));
  EXPECT_FALSE(statics->IsListStored(statics->GetList(GJEN_LIST_MIN_SHEAR)));
  EXPECT_TRUE(statics->IsListStored(statics->GetList(GJEN_LIST_SHEAR_X)));
  d.doc.SetFileVersion(604);
  EXPECT_TRUE(statics->IsListStored(statics->GetList(GJEN_LIST_SUMMARY_Z)));
  // A file newer than the program is refused.
  d.doc.SetFileVersion(625);
  flags = 0;
  EXPECT_FALSE(statics->IsLoadableVersion(flags));
  EXPECT_FALSE(record.IsLoadableVersion(flags));
  d.doc.SetFileVersion(kGjenDataVersion);
}

}  // namespace
