// The input of slabpunch on the clipboard: loads, bars with their links and
// the material travel between documents under the program's formats; a
// payload that cannot be read changes nothing and tells the user.
#include <gtest/gtest.h>

#include "platform/core/data_object.h"
#include "tests/slabpunch/slabpunch_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace {

using gjenfix::Document;

// The target starts with a load of its own, so the count of two tells replacing from appending,
// which would give three.
TEST(SlabpunchClipboard, LoadsReplaceTheLoadsOfAnotherDocument) {
  Document from;
  CGjenBuilder b = from.Builder();
  b.AddLoad(-800, 80, 0, 0);
  b.AddLoad(-600, 0, -40, -2.5f);
  std::unique_ptr<CTvxDataObject> data = from.Run()->GetForces()->CreateClipboardData();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->HasFormat(TvxRegisterClipboardFormat("HVNW Gjennom Krefter")));
  Document to;
  to.Builder().AddLoad(-100);
  to.Run()->GetForces()->Paste(*data);
  CTvxRecordList* loads = to.Run()->GetForces();
  ASSERT_EQ(loads->GetCount(), 2);
  // The second load is the one read back, since its N, M3 and Q all differ from zero: AddLoad's
  // third and fourth arguments, -40 and -2.5, land in colM3 and colQ.
  EXPECT_EQ(loads->GetRecord(1)->GetFloat(CTGPLastRec::colN), -600.0f);
  EXPECT_EQ(loads->GetRecord(1)->GetFloat(CTGPLastRec::colM3), -40.0f);
  EXPECT_EQ(loads->GetRecord(1)->GetFloat(CTGPLastRec::colQ), -2.5f);
  // Every pasted load owns its result.
  EXPECT_EQ(to.Run()->GetResults()->GetCount(), 2);
}

// The data is taken from list 0 and pasted into list 3, yet both layers must arrive: the payload
// holds both directions whichever list makes or receives it.
TEST(SlabpunchClipboard, BarsCarryBothDirectionsAndTheLinks) {
  Document from;
  gjenfix::SlabWithBars(from, 80);
  from.Run()->GetMaterial()->GetReinforcementData()->StoreFloat(12, CKGenArmSkjRec::colLinkDiameter);
  std::unique_ptr<CTvxDataObject> data = from.Run()->GetTensionBars(0)->CreateClipboardData();
  ASSERT_NE(data, nullptr);
  Document to;
  to.Run()->GetTensionBars(3)->Paste(*data);
  ASSERT_NE(to.Layer(0), nullptr);
  ASSERT_NE(to.Layer(3), nullptr);
  // The two edge distances differ, 34 and 50, so layers pasted into each other's direction would
  // fail here.
  EXPECT_EQ(to.Layer(0)->GetFloat(CBTArmSTvxRec::colEdgeDistance), 34.0f);
  EXPECT_EQ(to.Layer(3)->GetFloat(CBTArmSTvxRec::colEdgeDistance), 50.0f);
  EXPECT_EQ(to.Layer(3)->GetFloat(CBTArmSGjRec::colMinSpacing), 80.0f);
  EXPECT_EQ(to.Run()->GetMaterial()->GetReinforcementData()->GetFloat(CKGenArmSkjRec::colLinkDiameter), 12.0f);
  EXPECT_EQ(to.Run()->GetTensionBars(0)->GetCalcState(), 1);
}

TEST(SlabpunchClipboard, MaterialTravelsWithItsClass) {
  Document from;
  from.Builder().SetStrengthClass(7);
  std::unique_ptr<CTvxDataObject> data = from.Run()->GetMaterial()->CreateClipboardData();
  ASSERT_NE(data, nullptr);
  Document to;
  to.Run()->GetMaterial()->Paste(*data);
  EXPECT_EQ(to.Run()->GetMaterial()->GetInt(CBMatEuroRec::colStrengthClass), 7);
}

// The target's single load differs from both source loads in value and count, so clearing the list
// early or keeping a load read before the cut would show.
TEST(SlabpunchClipboard, DamagedPayloadChangesNothing) {
  Document from;
  from.Builder().AddLoad(-800);
  from.Builder().AddLoad(-700);
  std::unique_ptr<CTvxDataObject> data = from.Run()->GetForces()->CreateClipboardData();
  const UINT format = TvxRegisterClipboardFormat("HVNW Gjennom Krefter");
  std::string bytes;
  ASSERT_TRUE(data->GetData(format, bytes));
  CTvxDataObject cut;
  // Only the last three bytes are dropped and the format stays the same, so Paste still finds its
  // format and has to fail while reading the content.
  cut.SetData(format, bytes.substr(0, bytes.size() - 3));
  Document to;
  to.Builder().AddLoad(-100);
  // The expected text is scripted before Paste because the message comes up during that call.
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Dette gikk til @&* @@£$!");
  to.Run()->GetForces()->Paste(cut);
  ASSERT_EQ(to.Run()->GetForces()->GetCount(), 1);
  EXPECT_EQ(to.Run()->GetForces()->GetRecord(0)->GetFloat(CTGPLastRec::colN), -100.0f);
}

}  // namespace
