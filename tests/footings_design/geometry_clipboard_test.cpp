// The geometry of a pad and of a strip on the clipboard: copied from one
// document it replaces another's; a damaged payload changes nothing and
// tells the user; another model's geometry is not taken.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/data_object.h"
#include "programs/footings/model/foundation_layouts.h"
#include "programs/footings/model/pad_problem.h"
#include "programs/footings/model/strip_problem.h"
#include "tests/footings_design/design_fixture.h"
#include "tests/support/scripted_message_box.h"

using designfix::Document;

TEST(GeometryClipboard, APadsGeometryReplacesAnothersAndADamagedOneChangesNothing) {
  // Declared outside the block so that the payload outlives the document it came from. The source
  // is destroyed before the paste, so the geometry has to be held by the data object itself and
  // not read back from the first pad.
  std::unique_ptr<CTvxDataObject> data;
  {
    Document from(GEO_MODEL_PAD);
    CGFundProblem* pad = from.Pad();
    pad->StoreFloat(2500, CGFundProblem::colWidth);
    pad->StoreFloat(3200, CGFundProblem::colLength);
    // The kind is changed along with the diameter, so the paste has to carry an integer column as
    // well as the float ones.
    pad->StoreInt(CGFundProblem::COLUMN_CIRCULAR, CGFundProblem::colColumnKind);
    pad->StoreFloat(450, CGFundProblem::colDiameter);
    pad->StoreFloat(700, CGFundProblem::colThickness);
    ASSERT_TRUE(pad->CanCopyData());
    data = pad->CreateClipboardData();
    ASSERT_NE(data, nullptr);
  }
  Document to(GEO_MODEL_PAD);
  CGFundProblem* pad = to.Pad();
  pad->Paste(*data);
  EXPECT_FLOAT_EQ(pad->GetFloat(CGFundProblem::colWidth), 2500);
  EXPECT_FLOAT_EQ(pad->GetFloat(CGFundProblem::colLength), 3200);
  EXPECT_EQ(pad->GetInt(CGFundProblem::colColumnKind), CGFundProblem::COLUMN_CIRCULAR);
  EXPECT_FLOAT_EQ(pad->GetFloat(CGFundProblem::colDiameter), 450);
  EXPECT_FLOAT_EQ(pad->GetFloat(CGFundProblem::colThickness), 700);

  // The same payload cut short.
  std::string bytes;
  // The payload is taken out as raw bytes under the pad's own format name. The damaged object
  // below offers its bytes under that same name, so the paste finds data of the right format and
  // has to notice the damage in the content.
  ASSERT_TRUE(data->GetData(TvxRegisterClipboardFormat(GEO_PAD_GEOMETRY_FORMAT), bytes));
  CTvxDataObject damaged;
  // Only the last three bytes go, so the start of the payload is still readable. A reader that
  // stored each value as it came would already have changed the pad before it met the missing end.
  damaged.SetData(TvxRegisterClipboardFormat(GEO_PAD_GEOMETRY_FORMAT), bytes.substr(0, bytes.size() - 3));
  // The width is moved away from the payload's 2500, so a half-finished paste would show as 2500
  // in place of 1800. The thickness is 700 in both the pad and the payload, so its check below
  // only catches a value that was cleared or garbled.
  pad->StoreFloat(1800, CGFundProblem::colWidth);
  {
    tvxtest::ScriptedMessageBox boxes;
    // The text has to be announced before the paste, because a box that nobody announced fails the
    // test.
    boxes.ExpectText("Dette gikk til @&* @@£$!");
    pad->Paste(damaged);
  }
  EXPECT_FLOAT_EQ(pad->GetFloat(CGFundProblem::colWidth), 1800);
  EXPECT_FLOAT_EQ(pad->GetFloat(CGFundProblem::colThickness), 700);
}

TEST(GeometryClipboard, AStripTakesAStripsGeometryOnly) {
  std::unique_ptr<CTvxDataObject> stripData, padData;
  {
    Document from(GEO_MODEL_STRIP);
    auto* strip = DynamicDowncast<CGStripeProblem>(from.Problem());
    strip->StoreFloat(1600, CGStripeProblem::colWidth);
    strip->StoreFloat(800, CGStripeProblem::colWallPosition);
    strip->StoreFloat(400, CGStripeProblem::colThickness);
    stripData = strip->CreateClipboardData();
    Document pad(GEO_MODEL_PAD);
    padData = pad.Pad()->CreateClipboardData();
  }
  Document to(GEO_MODEL_STRIP);
  auto* strip = DynamicDowncast<CGStripeProblem>(to.Problem());
  // The pad's payload is offered first, while the strip still has the width it was created with,
  // 1000. After the strip's own payload the width is 1600 and this check could no longer be made.
  strip->Paste(*padData);
  EXPECT_FLOAT_EQ(strip->GetFloat(CGStripeProblem::colWidth), 1000);
  // The same strip then takes a payload of its own kind, so the refused paste has not left it
  // unable to accept a later one.
  strip->Paste(*stripData);
  EXPECT_FLOAT_EQ(strip->GetFloat(CGStripeProblem::colWidth), 1600);
  EXPECT_FLOAT_EQ(strip->GetFloat(CGStripeProblem::colWallPosition), 800);
  EXPECT_FLOAT_EQ(strip->GetFloat(CGStripeProblem::colThickness), 400);
}
