// Load cases and combinations over the clipboard: whole lists replace,
// single records append, and a damaged payload changes nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "framework/records/clipboard_payload.h"
#include "platform/core/data_object.h"
#include "programs/footings/model/geo_clipboard.h"
#include "tests/footings/footings_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace {

using footfix::Document;

// Collects one column's text in list order, so a single vector comparison checks count, order and
// content together.
std::vector<std::string> Names(CTvxRecordList* list, int column) {
  std::vector<std::string> names;
  for (CTvxRecord* r : list->GetRecords()) names.push_back(r->GetString(column));
  return names;
}

// Covers both paste modes on one target in sequence: the append starts from what the replace left
// behind, so the order of the two pastes matters.
TEST(GeoClipboard, AWholeListOfLoadCasesReplacesTheListAndOneCaseIsAppended) {
  Document from;
  from.AddLoadCase("G", 100, 0, 0);
  from.AddLoadCase("Q", 50, 0, 0);
  from.AddLoadCase("W", 0, 0, 10);
  auto* source = DynamicDowncast<CLasterGeoList>(from.List(TEK_LIST_LOAD_CASES));
  const std::string whole = GeoCopyLoadCases(*source);
  // Passing a record narrows the copy to that one case; index 1 is "Q", the second case added.
  const std::string one = GeoCopyLoadCases(*source, DynamicDowncast<CLastGeoRec>(source->GetRecord(1)));

  Document to;
  to.AddLoadCase("A", 1, 0, 0);
  to.AddLoadCase("B", 1, 0, 0);
  auto* target = DynamicDowncast<CLasterGeoList>(to.List(TEK_LIST_LOAD_CASES));
  // With true, "A" and "B" must go: three names are expected, not five.
  ASSERT_TRUE(GeoPasteLoadCases(*target, whole, true));
  EXPECT_EQ(Names(target, CLastTvxRec::colName), (std::vector<std::string>{"G", "Q", "W"}));
  // With false the list is kept and the case goes last. "Q" is already there, so the expected
  // second "Q" shows that a duplicate name is neither merged nor renamed.
  ASSERT_TRUE(GeoPasteLoadCases(*target, one, false));
  EXPECT_EQ(Names(target, CLastTvxRec::colName), (std::vector<std::string>{"G", "Q", "W", "Q"}));
}

// Each damaged payload is pasted in replace mode, where clearing the list before the payload has
// been read through would lose "A". The surviving name shows that a refusal leaves the target as
// it was.
TEST(GeoClipboard, ADamagedPayloadChangesNothing) {
  Document from;
  from.AddLoadCase("G", 100, 0, 0);
  from.AddLoadCase("Q", 50, 0, 0);
  auto* source = DynamicDowncast<CLasterGeoList>(from.List(TEK_LIST_LOAD_CASES));
  std::string whole = GeoCopyLoadCases(*source);
  Document to;
  to.AddLoadCase("A", 1, 0, 0);
  auto* target = DynamicDowncast<CLasterGeoList>(to.List(TEK_LIST_LOAD_CASES));
  // Cut short in the second case's name.
  const std::string cut = whole.substr(0, whole.size() - 1);
  // A count that claims more cases than the payload can hold.
  std::string inflated = whole;
  const std::int32_t many = 1 << 30;
  // The count is the payload's first four bytes, so overwriting them leaves the cases themselves
  // intact while claiming 1073741824 of them.
  std::memcpy(inflated.data(), &many, sizeof many);
  // The last payload is a single byte, too short to hold even the four-byte count.
  for (const std::string& bad : {cut, inflated, std::string("\x01")}) {
    // Made anew for each payload, so every refusal has its own expected message.
    tvxtest::ScriptedMessageBox boxes;
    boxes.ExpectText(TVX_PASTE_FAILED_TEXT);
    EXPECT_FALSE(GeoPasteLoadCases(*target, bad, true));
    EXPECT_EQ(Names(target, CLastTvxRec::colName), std::vector<std::string>{"A"});
  }
}

// Rows refer to load cases by position, so the target needs cases at the same indexes before the
// paste: source "G" and "Q" at 0 and 1 become "G2" and "Q2". The names differ on purpose, so a
// match by name could not pass.
TEST(GeoClipboard, CombinationsTravelWithTheirRowsByLoadCaseIndex) {
  Document from;
  CLastGeoRec* g = from.AddLoadCase("G", 100, 0, 0);
  CLastGeoRec* q = from.AddLoadCase("Q", 50, 0, 0);
  CKombGeoRec* k1 = from.AddCombination(GEO_COMBINATION_GEO, "K1");
  from.AddRow(k1, g, 1.0f, 1.0f);
  from.AddRow(k1, q, 0.0f, 1.3f);
  CKombGeoRec* k2 = from.AddCombination(GEO_COMBINATION_EQU, "K2");
  from.AddRow(k2, q, 0.0f, 1.5f, 0.7f);
  auto* source = DynamicDowncast<CKomberGeoList>(from.List(TEK_LIST_COMBINATIONS));
  const std::string whole = GeoCopyCombinations(*source);

  Document to;
  CLastGeoRec* g2 = to.AddLoadCase("G2", 1, 0, 0);
  CLastGeoRec* q2 = to.AddLoadCase("Q2", 1, 0, 0);
  to.AddCombination(GEO_COMBINATION_STR, "old");
  auto* target = DynamicDowncast<CKomberGeoList>(to.List(TEK_LIST_COMBINATIONS));
  ASSERT_TRUE(GeoPasteCombinations(*target, whole, true));
  // Fatal on failure, because the records at 0 and 1 are used below; a count of 2 also shows that
  // "old" was replaced.
  ASSERT_EQ(target->GetCount(), 2);
  auto* p1 = DynamicDowncast<CKombGeoRec>(target->GetRecord(0));
  auto* p2 = DynamicDowncast<CKombGeoRec>(target->GetRecord(1));
  EXPECT_EQ(p1->m_name, "K1");
  EXPECT_EQ(p1->GetType(), GEO_COMBINATION_GEO);
  ASSERT_EQ(p1->GetRows()->GetCount(), 2);
  auto* row = DynamicDowncast<CEnkKombTvxRec>(p1->GetRows()->GetRecord(1));
  // Compares the record itself: the second row pointed at source index 1, which is q2 here.
  EXPECT_EQ(row->m_loadCase.GetTarget(), q2);
  EXPECT_FLOAT_EQ(row->m_gammaMax, 1.3f);
  EXPECT_EQ(DynamicDowncast<CEnkKombTvxRec>(p1->GetRows()->GetRecord(0))->m_loadCase.GetTarget(), g2);
  EXPECT_EQ(p2->GetType(), GEO_COMBINATION_EQU);
  EXPECT_FLOAT_EQ(DynamicDowncast<CEnkKombTvxRec>(p2->GetRows()->GetRecord(0))->m_psi, 0.7f);
  // Each pasted combination has its soil-pressure record.
  EXPECT_EQ(to.List(GEO_LIST_SOIL_PRESSURE)->GetCount(), 2);
  // One combination appends; a damaged one changes nothing.
  const std::string one = GeoCopyCombinations(*source, k2);
  // Goes through the list's own paste entry rather than the free function, and takes the count
  // from 2 to 3.
  ASSERT_TRUE(target->PasteRecord(one));
  EXPECT_EQ(target->GetCount(), 3);
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText(TVX_PASTE_FAILED_TEXT);
  // Replace mode with the last three bytes missing: a count still at 3 shows nothing was cleared
  // first.
  EXPECT_FALSE(GeoPasteCombinations(*target, whole.substr(0, whole.size() - 3), true));
  EXPECT_EQ(target->GetCount(), 3);
}

TEST(GeoClipboard, TheListsOfferAndTakeTheirModelsFormats) {
  // The returned id is kept to ask the clipboard data for the same format below.
  const UINT list = TvxRegisterClipboardFormat(GeoLoadCaseListFormat(FOOTING_MODEL_RECTANGULAR));
  TvxRegisterClipboardFormat(GeoOneLoadCaseFormat(FOOTING_MODEL_RECTANGULAR));
  Document from;
  from.AddLoadCase("G", 100, 0, 0);
  auto data = from.List(TEK_LIST_LOAD_CASES)->CreateClipboardData();
  // Fatal on failure, since the data is dereferenced from here on.
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->HasFormat(list));
  Document to;
  to.List(TEK_LIST_LOAD_CASES)->Paste(*data);
  EXPECT_EQ(Names(to.List(TEK_LIST_LOAD_CASES), CLastTvxRec::colName), std::vector<std::string>{"G"});
  // Compared byte for byte, so the "ø" must have the same encoding in this source as in the format
  // name.
  EXPECT_STREQ(GeoOneLoadCaseFormat(FOOTING_MODEL_WALL), "HVNW Rarova 1 Last Støttemur");
}

}  // namespace
