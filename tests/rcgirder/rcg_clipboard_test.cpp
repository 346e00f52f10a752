// The concrete beam's records on the clipboard: cross-sections (one or all,
// polygons with their corners), the material and the bar lists. A paste is
// read and checked whole first: a damaged payload, or a section kind the
// model does not use, changes nothing and says so.
#include <gtest/gtest.h>

#include "framework/records/clipboard_payload.h"
#include "tests/rcgirder/rcg_fixture.h"
#include "engine/concrete/national_annex.h"
#include "tests/support/scripted_message_box.h"

using rcgfix::Girder;

namespace {

// These flags go with the SetFloat and SetInt edits in the tests, so each value is entered as an
// edit from a control, with validation asked for before and after. The polygon corners use
// StoreFloat instead, which takes no flags.
constexpr DWORD kTyped = TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL;

// The downcast gives null if the girder holds another kind of list, and the callers use the result
// without checking it.
CTverrGeomKBetList* Sections(Girder& g) { return DynamicDowncast<CTverrGeomKBetList>(g.run->GetGeometries()); }

// The payload of a format cut short by `drop` bytes.
CTvxDataObject Truncated(const CTvxDataObject& data, int format, size_t drop) {
  // Keep drop no larger than the payload. The subtraction is unsigned, so dropping 3 from 2 bytes
  // would wrap to a huge count and substr would return the whole string, undamaged.
  std::string bytes;
  EXPECT_TRUE(RcgGetPayload(data, format, bytes));
  CTvxDataObject cut;
  // The new object gets this one format only, so a paste has no intact copy under another format
  // to fall back on.
  cut.SetData(RcgClipboardFormatId(format), bytes.substr(0, bytes.size() - drop));
  return cut;
}

}  // namespace

TEST(RcgClipboard, APastedSectionIsAppendedWithItsKindAndValues) {
  Girder g(1);
  auto* tee = g.AddSection<CBTBjeTGKBRec>(BET_GEOM_TEE);
  tee->SetFloat(250, kTyped, nullptr, CBTBjeTGTvxRec::colWeb);
  tee->SetFloat(700, kTyped, nullptr, CBTBjeTGTvxRec::colHeight);
  tee->SetFloat(420, kTyped, nullptr, CBTBjeTGTvxRec::colLeft);
  auto* rectangle = g.AddSection<CBRBjeTGKBRec>(BET_GEOM_RECTANGLE);
  const std::unique_ptr<CTvxDataObject> data = tee->CreateClipboardData();
  ASSERT_NE(data, nullptr);
  // Pasting on the rectangle adds a section; it never overwrites the one pasted on.
  rectangle->Paste(*data);
  // The tee is record 0 and the rectangle record 1, so an appended section must be record 2.
  ASSERT_EQ(g.run->GetGeometries()->GetCount(), 3);
  auto* pasted = DynamicDowncast<CBTBjeTGKBRec>(g.run->GetGeometries()->GetRecord(2));
  ASSERT_NE(pasted, nullptr);
  // The three dimensions all differ, so a payload that mixed up its columns would fail here.
  EXPECT_FLOAT_EQ(pasted->GetFloat(CBTBjeTGTvxRec::colWeb), 250);
  EXPECT_FLOAT_EQ(pasted->GetFloat(CBTBjeTGTvxRec::colHeight), 700);
  EXPECT_FLOAT_EQ(pasted->GetFloat(CBTBjeTGTvxRec::colLeft), 420);
  // The test never sets this value itself, so it compares the copy with the source section, within
  // a tolerance of 1.
  EXPECT_NEAR(pasted->GetFloat(CTGeomTvxRec::colValue1), tee->GetFloat(CTGeomTvxRec::colValue1), 1.0f);
  EXPECT_EQ(rectangle->GetInt(CTGeomTvxRec::colType), BET_GEOM_RECTANGLE);
}

TEST(RcgClipboard, AllSectionsReplaceTheListPolygonsWithTheirCorners) {
  Girder from(1);
  from.AddSection(BET_GEOM_RECTANGLE);
  auto* polygon = from.AddSection<CBVBjeTGKBRec>(BET_GEOM_POLYGON);
  CTvxRecordList* points = polygon->GetPointList();
  ASSERT_NE(points, nullptr);
  // Clearing any points the new polygon already has makes the four corners below records 0 to 3.
  points->RemoveAll(0, nullptr);
  const float corners[][2] = {{0, 0}, {400, 0}, {400, 600}, {0, 600}};
  for (const auto& c : corners) {
    // Append returns a position, which GetAt turns into the record to fill; column 0 takes the
    // first coordinate and column 1 the second.
    CTvxRecord* point = CTvxRecordList::GetAt(points->Append(nullptr, 0, nullptr));
    point->StoreFloat(c[0], 0);
    point->StoreFloat(c[1], 1);
  }
  const std::unique_ptr<CTvxDataObject> data = Sections(from)->CreateClipboardData();
  ASSERT_NE(data, nullptr);

  Girder to(1);
  // The target starts with a section of its own. Appending would give three records with the tee
  // first; replacing gives two, the rectangle and then the polygon.
  to.AddSection(BET_GEOM_TEE);
  Sections(to)->Paste(*data);
  ASSERT_EQ(to.run->GetGeometries()->GetCount(), 2);
  EXPECT_NE(DynamicDowncast<CBRBjeTGKBRec>(to.run->GetGeometries()->GetRecord(0)), nullptr);
  auto* back = DynamicDowncast<CBVBjeTGKBRec>(to.run->GetGeometries()->GetRecord(1));
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->GetPointList()->GetCount(), 4);
  // Record 2 is the corner (400, 600), the only one with both coordinates non-zero, so it proves
  // that both columns came across.
  EXPECT_FLOAT_EQ(back->GetPointList()->GetRecord(2)->GetFloat(0), 400);
  EXPECT_FLOAT_EQ(back->GetPointList()->GetRecord(2)->GetFloat(1), 600);
  // The section values of the 400 x 600 outline.
  EXPECT_NEAR(back->GetArea(), 240000.0f, 1.0f);
}

TEST(RcgClipboard, ADamagedSectionPayloadChangesNothing) {
  Girder g(1);
  auto* rectangle = g.AddSection<CBRBjeTGKBRec>(BET_GEOM_RECTANGLE);
  const std::unique_ptr<CTvxDataObject> data = Sections(g)->CreateClipboardData();
  tvxtest::ScriptedMessageBox boxes;
  // The expected text has to be scripted before the paste that raises the message.
  boxes.ExpectText(TVX_PASTE_FAILED_TEXT);
  EXPECT_FALSE(Sections(g)->PasteSections(Truncated(*data, RCG_CF_ALL_BEAM_SECTIONS, 3)));
  ASSERT_EQ(g.run->GetGeometries()->GetCount(), 1);
  // Comparing pointers shows that the original record stayed in place, which a rebuilt rectangle
  // with equal values would not.
  EXPECT_EQ(g.run->GetGeometries()->GetRecord(0), rectangle);
}

TEST(RcgClipboard, ASectionKindTheModelDoesNotUseIsRefused) {
  Girder slab(2);
  auto* section = slab.AddSection<CBDekkTGKBRec>(BET_GEOM_SLAB);
  const std::unique_ptr<CTvxDataObject> data = section->CreateClipboardData();
  std::string bytes;
  ASSERT_TRUE(RcgGetPayload(*data, RCG_CF_SLAB_SECTION, bytes));
  // A slab's rows offered as a rectangle: the kind inside is checked.
  CTvxDataObject forged;
  // Only the format id is changed; the bytes are still the slab's intact payload, so the refusal
  // can't come from a damaged read.
  forged.SetData(RcgClipboardFormatId(RCG_CF_RECTANGLE_SECTION), bytes);
  Girder beam(1);
  beam.AddSection(BET_GEOM_RECTANGLE);
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText(TVX_PASTE_FAILED_TEXT);
  EXPECT_FALSE(Sections(beam)->PasteSections(forged));
  EXPECT_EQ(beam.run->GetGeometries()->GetCount(), 1);
  // A slab under its own format is not a beam model's format at all.
  EXPECT_FALSE(Sections(beam)->PasteSections(*data));
  EXPECT_EQ(beam.run->GetGeometries()->GetCount(), 1);
}

TEST(RcgClipboard, TheMaterialComesBackWithItsAnnex) {
  Girder g(1);
  g.AddSection(BET_GEOM_RECTANGLE);
  CBMatKBRec* material = g.run->GetConcreteMaterial();
  material->SetInt(5, kTyped, nullptr, CBMatEuroRec::colStrengthClass);
  const std::unique_ptr<CTvxDataObject> data = material->CreateClipboardData();
  // Class and annex are both changed after the copy, so the values checked below can only come
  // from the payload.
  material->SetInt(8, kTyped, nullptr, CBMatEuroRec::colStrengthClass);
  const int annex = material->GetInt(CBMatEuroRec::colAnnex);
  // Annex 1 becomes 0 and any other becomes 1, so the switch is real whichever annex the girder
  // starts with.
  material->SetNationalAnnex(annex == 1 ? 0 : 1, 0);
  material->Paste(*data);
  EXPECT_EQ(material->GetInt(CBMatEuroRec::colStrengthClass), 5);
  EXPECT_EQ(material->GetInt(CBMatEuroRec::colAnnex), annex);
  // The annex object must follow the number: it is the Norwegian class exactly when the annex is
  // 1.
  EXPECT_EQ(DynamicDowncast<CBetNasjonalNorwegian>(material->GetNationalAnnex()) != nullptr, annex == 1);

  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText(TVX_PASTE_FAILED_TEXT);
  // The good paste left class 5, the same as in the payload. Going back to 8 makes even a partly
  // applied paste visible.
  material->SetInt(8, kTyped, nullptr, CBMatEuroRec::colStrengthClass);
  material->Paste(Truncated(*data, RCG_CF_MATERIAL, 2));
  EXPECT_EQ(material->GetInt(CBMatEuroRec::colStrengthClass), 8);
}

TEST(RcgClipboard, BarRowsReplaceTheListAndADamagedPayloadChangesNothing) {
  Girder g(1);
  CKLArmSKBListe* bottom = g.run->GetBottomBars();
  EXPECT_EQ(bottom->GetClipboardFormat(), RCG_CF_BOTTOM_BARS_BEAM);
  for (float start : {0.0f, 3000.0f}) {
    auto* bar = DynamicDowncast<CKLArmSKBRec>(CTvxRecordList::GetAt(bottom->Append(nullptr, 0, nullptr)));
    // The two rows run from 0 to 2500 and from 3000 to 5500, so their start values tell them
    // apart.
    bar->SetBars(16, 2, 550, 0, start, start + 2500, 0, 0, 1);
  }
  const std::unique_ptr<CTvxDataObject> data = bottom->CreateClipboardData();
  bottom->RemoveAll(0, nullptr);
  // One fresh row is left in the list before the paste: replacing gives two rows, while appending
  // would give three.
  bottom->Append(nullptr, 0, nullptr);
  bottom->Paste(*data);
  ASSERT_EQ(bottom->GetCount(), 2);
  EXPECT_FLOAT_EQ(bottom->GetRecord(1)->GetFloat(CKLArmSKBRec::colStart), 3000);
  EXPECT_FLOAT_EQ(bottom->GetRecord(1)->GetFloat(CKLArmSKBRec::colEndFactor), 1);

  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText(TVX_PASTE_FAILED_TEXT);
  bottom->Paste(Truncated(*data, RCG_CF_BOTTOM_BARS_BEAM, 5));
  // A paste that cleared the list before checking the payload could leave fewer than two rows.
  EXPECT_EQ(bottom->GetCount(), 2);
}
