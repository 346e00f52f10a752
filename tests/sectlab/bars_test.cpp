// The bar and stirrup lists of a section: their copy to a second document
// (both faces and the stirrups), the formats that keep documents of other
// element types apart, a damaged or oversized payload that changes nothing,
// the paste as one undo action, and the first layers written back into the
// general reinforcement data when a document opens.
#include "framework/records/undo.h"
#include "programs/sectlab/model/bar_lists.h"
#include "programs/sectlab/model/sect_clipboard.h"
#include "tests/sectlab/sect_fixture.h"

namespace secttest {
namespace {

struct Layer {
  float diameter, cover, spacing;
  int count, bundle;
};

CBTArmSTvxRec* AddLayer(CBTArmStrekk* list, const Layer& l) {
  auto* layer = static_cast<CBTArmSTvxRec*>(CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr)));
  layer->StoreFloat(l.diameter, CBTArmSTvxRec::colDiameter);
  layer->StoreFloat(l.cover, CBTArmSTvxRec::colEdgeDistance);
  layer->StoreFloat(l.spacing, CBTArmSTvxRec::colSpacing);
  layer->StoreInt(l.count, CBTArmSTvxRec::colCount);
  layer->StoreInt(l.bundle, CBTArmSTvxRec::colBundle);
  return layer;
}

std::vector<std::vector<float>> Rows(CBTArmStrekk* list) {
  std::vector<std::vector<float>> rows;
  for (CTvxRecord* r : list->GetRecords())
    rows.push_back({r->GetFloat(CBTArmSTvxRec::colDiameter), r->GetFloat(CBTArmSTvxRec::colEdgeDistance),
                    static_cast<float>(r->GetInt(CBTArmSTvxRec::colCount)),
                    static_cast<float>(r->GetInt(CBTArmSTvxRec::colBundle))});
  return rows;
}

std::vector<float> StirrupOf(CKolmiru1TvxRec* root) {
  CBTArmBTvxRec* s = root->GetStirrups()->GetStirrup();
  if (!s) return {};
  return {s->m_diameter, s->m_cover, s->m_spacing};
}

class BarsTest : public SectTest {
 protected:
  // A beam with two bottom layers, one top layer and stirrups.
  std::unique_ptr<SectDocument> Beam() {
    auto doc = NewDocument(5);
    CKolmiru1TvxRec* root = doc->Root();
    AddLayer(root->GetTensionBars(0), {25, 40, 0, 4, 1});
    AddLayer(root->GetTensionBars(0), {20, 90, 0, 2, 2});
    AddLayer(root->GetTensionBars(1), {16, 45, 0, 3, 1});
    CBTArmBoyleRec* stirrups = root->GetStirrups();
    if (stirrups->GetCount() == 0) stirrups->Append(nullptr, 0, nullptr);
    CBTArmBTvxRec* s = stirrups->GetStirrup();
    s->StoreFloat(12, CBTArmBTvxRec::colDiameter);
    s->StoreFloat(30, CBTArmBTvxRec::colCover);
    s->StoreFloat(175, CBTArmBTvxRec::colSpacing);
    return doc;
  }
};

TEST_F(BarsTest, ABeamsBarsAndStirrupsCopyIntoASecondDocument) {
  auto from = Beam();
  // Copying the top face copies the element's whole set.
  std::unique_ptr<CTvxDataObject> data = from->Root()->GetTensionBars(1)->CreateClipboardData();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->HasFormat(SectFormatId("HVNW2 Kolmir StrekkArmering Bjelke")));

  auto to = NewDocument(5);
  AddLayer(to->Root()->GetTensionBars(1), {10, 30, 0, 2, 1});
  AddLayer(to->Root()->GetTensionBars(1), {10, 60, 0, 2, 1});
  to->Root()->GetTensionBars(0)->Paste(*data);
  EXPECT_EQ(Rows(to->Root()->GetTensionBars(0)), Rows(from->Root()->GetTensionBars(0)));
  EXPECT_EQ(Rows(to->Root()->GetTensionBars(1)), Rows(from->Root()->GetTensionBars(1)));
  EXPECT_EQ(StirrupOf(to->Root()), StirrupOf(from->Root()));
  EXPECT_EQ(StirrupOf(to->Root()), (std::vector<float>{12, 30, 175}));

  // The paste is one undo action that brings the old rows back.
  CTvxUndoList* undo = to->GetUndoList();
  undo->Undo();
  EXPECT_EQ(to->Root()->GetTensionBars(0)->GetCount(), 0);
  EXPECT_EQ(Rows(to->Root()->GetTensionBars(1)), (std::vector<std::vector<float>>{{10, 30, 2, 1}, {10, 60, 2, 1}}));
}

TEST_F(BarsTest, SlabsCopyTheSpacingAndOtherElementTypesRefuseTheirFormat) {
  auto slab = NewDocument(3);
  AddLayer(slab->Root()->GetTensionBars(0), {12, 30, 150, 0, 1});
  AddLayer(slab->Root()->GetTensionBars(1), {10, 25, 200, 0, 1});
  std::unique_ptr<CTvxDataObject> data = slab->Root()->GetTensionBars(0)->CreateClipboardData();
  ASSERT_NE(data, nullptr);

  auto other = NewDocument(3);
  other->Root()->GetTensionBars(1)->Paste(*data);
  ASSERT_EQ(other->Root()->GetTensionBars(0)->GetCount(), 1);
  EXPECT_FLOAT_EQ(other->Root()->GetTensionBars(0)->GetRecord(0)->GetFloat(CBTArmSTvxRec::colSpacing), 150);
  EXPECT_FLOAT_EQ(other->Root()->GetTensionBars(1)->GetRecord(0)->GetFloat(CBTArmSTvxRec::colSpacing), 200);

  auto beam = NewDocument(5);
  beam->Root()->GetTensionBars(0)->Paste(*data);
  EXPECT_EQ(beam->Root()->GetTensionBars(0)->GetCount(), 0);
  EXPECT_EQ(beam->GetUndoList()->GetUndoCount(), 0) << "nothing to undo";
}

TEST_F(BarsTest, ADamagedOrOversizedPayloadChangesNothing) {
  auto from = Beam();
  std::unique_ptr<CTvxDataObject> data = from->Root()->GetTensionBars(0)->CreateClipboardData();
  const UINT format = SectFormatId("HVNW2 Kolmir StrekkArmering Bjelke");
  std::string bytes;
  ASSERT_TRUE(data->GetData(format, bytes));

  struct Damage {
    const char* what;
    std::string bytes;
  };
  std::string huge = bytes;
  // The first group claims a million layers.
  huge[0] = '\x40', huge[1] = '\x42', huge[2] = '\x0F', huge[3] = '\x00';
  const Damage damages[] = {{"cut in the stirrups", bytes.substr(0, bytes.size() - 2)},
                            {"cut in the second face", bytes.substr(0, bytes.size() / 2)},
                            {"a million layers", huge}};
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    auto to = Beam();
    AddLayer(to->Root()->GetTensionBars(0), {32, 50, 0, 5, 1});
    const auto bottom = Rows(to->Root()->GetTensionBars(0));
    const auto top = Rows(to->Root()->GetTensionBars(1));
    CTvxDataObject damaged;
    damaged.SetData(format, d.bytes);
    tvxtest::ScriptedMessageBox boxes;
    boxes.ExpectText(SECT_PASTE_FAILED_TEXT);
    to->Root()->GetTensionBars(0)->Paste(damaged);
    EXPECT_EQ(Rows(to->Root()->GetTensionBars(0)), bottom);
    EXPECT_EQ(Rows(to->Root()->GetTensionBars(1)), top);
    EXPECT_EQ(StirrupOf(to->Root()), (std::vector<float>{12, 30, 175}));
  }
}

TEST_F(BarsTest, ACircularColumnCopiesItsRingWithTheStirrups) {
  auto from = NewDocument(10);
  AddLayer(from->Root()->GetTensionBars(0), {20, 40, 0, 8, 1});
  std::unique_ptr<CTvxDataObject> data = from->Root()->GetTensionBars(0)->CreateClipboardData();
  ASSERT_TRUE(data && data->HasFormat(SectFormatId("HVNW2 Kolmir StrekkArmering Sirk Soyle")));
  auto to = NewDocument(10);
  to->Root()->GetTensionBars(0)->Paste(*data);
  EXPECT_EQ(Rows(to->Root()->GetTensionBars(0)), Rows(from->Root()->GetTensionBars(0)));
  EXPECT_EQ(StirrupOf(to->Root()), StirrupOf(from->Root()));
}

// Opening a document writes the first layers and the first stirrup into the
// general reinforcement data: the diameters always, a cover only where it is
// larger than the general one.
TEST_F(BarsTest, OpeningADocumentWritesTheFirstLayersIntoTheGeneralData) {
  auto doc = NewDocument(5);
  CKolmiru1TvxRec* root = doc->Root();
  const float generalCover = root->GetGeneralReinforcement()->m_bottomCover;
  AddLayer(root->GetTensionBars(0), {25, generalCover + 20, 0, 3, 1});
  AddLayer(root->GetTensionBars(0), {32, 200, 0, 2, 1});
  AddLayer(root->GetTensionBars(1), {20, 5, 0, 2, 1});
  const float topCover = root->GetGeneralReinforcement()->m_topCover;

  auto opened = SaveAndOpen(*doc);
  CKGenArmTvxRec* data = opened->Root()->GetGeneralReinforcement();
  EXPECT_FLOAT_EQ(data->m_bottomDiameter, 25) << "the first layer's, not the second's";
  EXPECT_FLOAT_EQ(data->m_topDiameter, 20);
  // The stirrup of a new beam document raises the covers first: the first
  // layer's larger cover wins; the top layer's smaller one leaves its cover.
  EXPECT_FLOAT_EQ(data->m_bottomCover, generalCover + 20);
  EXPECT_GE(data->m_topCover, topCover);
  EXPECT_NE(data->m_topCover, 5);
}

TEST_F(BarsTest, ASecondLayerReappliesNothing) {
  auto doc = NewDocument(5);
  CKolmiru1TvxRec* root = doc->Root();
  AddLayer(root->GetTensionBars(0), {25, 40, 0, 3, 1});
  CBTArmSTvxRec* second = AddLayer(root->GetTensionBars(0), {32, 400, 0, 2, 1});
  CKGenArmTvxRec* data = root->GetGeneralReinforcement();
  const float diameter = data->m_bottomDiameter, cover = data->m_bottomCover;
  EXPECT_TRUE(second->ReapplyValues());
  EXPECT_FLOAT_EQ(data->m_bottomDiameter, diameter);
  EXPECT_FLOAT_EQ(data->m_bottomCover, cover);
}

// The bar grids keep their edits to themselves.
TEST_F(BarsTest, EditingALayerLeavesTheGeneralDataAlone) {
  auto doc = NewDocument(5);
  CKolmiru1TvxRec* root = doc->Root();
  CBTArmSTvxRec* layer = AddLayer(root->GetTensionBars(0), {16, 40, 0, 3, 1});
  const float diameter = root->GetGeneralReinforcement()->m_bottomDiameter;
  ASSERT_TRUE(layer->SetFloat(32, TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL, nullptr,
                              CBTArmSTvxRec::colDiameter));
  EXPECT_FLOAT_EQ(layer->m_diameter, 32);
  EXPECT_FLOAT_EQ(root->GetGeneralReinforcement()->m_bottomDiameter, diameter);
}

// Rounding a spacing down never reaches zero, which would take the bars away.
TEST_F(BarsTest, ARoundedSpacingStaysPositive) {
  const struct {
    float spacing, minCentre, expected;
  } cases[] = {{4, 0, 10}, {0.5f, 0, 10}, {237, 0, 225}, {137, 0, 130}, {137, 150, 150}, {8, 30, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spacing);
    EXPECT_FLOAT_EQ(BetRoundSpacingDown(c.spacing, c.minCentre), c.expected);
  }
}

}  // namespace
}  // namespace secttest
