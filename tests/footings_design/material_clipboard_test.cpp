// The concrete and steel material of a footings document on the clipboard:
// copied from one document it replaces another's (of any model); a damaged
// payload changes nothing and tells the user; data of another format are
// not taken.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/data_object.h"
#include "programs/footings/model/footing_material.h"
#include "programs/footings/model/material_layout.h"
#include "tests/footings_design/design_fixture.h"
#include "tests/support/scripted_message_box.h"

using designfix::Document;

namespace {

// Both models keep their material in the document's root record, so the same helper serves the
// wall and the pad. The result is null if the record is of another class, which the first test
// asserts against before using it.
CBMatGeotRec* Material(Document& d) { return DynamicDowncast<CBMatGeotRec>(d.Root()->GetMaterialRecord()); }

}  // namespace

TEST(MaterialClipboard, AMaterialCopiedFromAWallReplacesAPadsAndADamagedOneChangesNothing) {
  std::unique_ptr<CTvxDataObject> data;
  {
    Document from(GEO_MODEL_WALL);
    CBMatGeotRec* material = Material(from);
    ASSERT_NE(material, nullptr);
    EXPECT_TRUE(material->CanCopyData());
    EXPECT_FALSE(material->CanCutData());
    // Four columns are given values of their own here, so that the checks after the paste can tell
    // the wall's material from the one the pad had.
    material->StoreFloat(1.6f, CBMatEuroRec::colGammaC);
    material->StoreFloat(1.2f, CBMatEuroRec::colGammaS);
    material->StoreFloat(460, CBMatEuroRec::colFyk);
    material->StoreFloat(55, CBMatEuroRec::colHumidity);
    data = material->CreateClipboardData();
    ASSERT_NE(data, nullptr);
  }
  Document to(GEO_MODEL_PAD);
  CBMatGeotRec* material = Material(to);
  ASSERT_NE(material, nullptr);
  // The source is a wall and the target a pad, and the wall document is already gone: the payload
  // depends neither on the model nor on the source still being open.
  material->Paste(*data);
  EXPECT_FLOAT_EQ(material->GetFloat(CBMatEuroRec::colGammaC), 1.6f);
  EXPECT_FLOAT_EQ(material->GetFloat(CBMatEuroRec::colGammaS), 1.2f);
  EXPECT_FLOAT_EQ(material->GetFloat(CBMatEuroRec::colFyk), 460);
  EXPECT_FLOAT_EQ(material->GetFloat(CBMatEuroRec::colHumidity), 55);

  std::string bytes;
  ASSERT_TRUE(data->GetData(TvxRegisterClipboardFormat(GEO_MATERIAL_FORMAT), bytes));
  CTvxDataObject damaged;
  // Half the bytes are kept under the right format name, so the paste gets as far as reading the
  // content before it can fail.
  damaged.SetData(TvxRegisterClipboardFormat(GEO_MATERIAL_FORMAT), bytes.substr(0, bytes.size() / 2));
  // The steel strength is set to 500 while the payload carries 460, so a paste that stored values
  // before it failed would show. The concrete factor is 1.6 on both sides, and its check shows
  // only that it was not reset.
  material->StoreFloat(500, CBMatEuroRec::colFyk);
  {
    tvxtest::ScriptedMessageBox boxes;
    boxes.ExpectText("Dette gikk til @&* @@£$!");
    material->Paste(damaged);
  }
  EXPECT_FLOAT_EQ(material->GetFloat(CBMatEuroRec::colFyk), 500);
  EXPECT_FLOAT_EQ(material->GetFloat(CBMatEuroRec::colGammaC), 1.6f);
}

TEST(MaterialClipboard, AnotherFormatIsNotTaken) {
  Document from(GEO_MODEL_PAD);
  // This object holds a pad's geometry and no material, though it comes from a document of the
  // same model as the target.
  std::unique_ptr<CTvxDataObject> geometry = from.Pad()->CreateClipboardData();
  Document to(GEO_MODEL_PAD);
  CBMatGeotRec* material = Material(to);
  // The strength is read before the paste and compared with itself afterwards, so the test does
  // not depend on which default a new document has.
  const float fyk = material->GetFloat(CBMatEuroRec::colFyk);
  material->Paste(*geometry);
  EXPECT_FLOAT_EQ(material->GetFloat(CBMatEuroRec::colFyk), fyk);
}
