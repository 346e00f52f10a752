// The load cases of a pad and of a strip travel over the clipboard with
// their loads, not only their names: copied from one document and pasted
// into another, every column comes back. So do a retaining wall's, terrain
// load included.
#include <gtest/gtest.h>

#include <string>

#include "programs/footings/model/geo_clipboard.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/model/pad_load_case.h"
#include "programs/footings/model/wall_problem.h"
#include "tests/footings_design/design_fixture.h"

namespace {

using designfix::Document;

// Appends an empty case to the document's own load case list and names it. The list makes the
// record in the kind its model uses, so one helper serves pad, strip and wall; the caller gets it
// as the common base class. The record stays in the list, so the pointer is good only while the
// document lives.
CLastGeoRec* AddCase(Document& d, const char* name) {
  auto* c =
      DynamicDowncast<CLastGeoRec>(CTvxRecordList::GetAt(d.List(TEK_LIST_LOAD_CASES)->Append(nullptr, 0, nullptr)));
  c->StoreString(name, CLastTvxRec::colName);
  return c;
}

}  // namespace

TEST(LoadCaseClipboard, APadsCasesKeepTheirForcesAndMoments) {
  std::string bytes;
  {
    Document from(GEO_MODEL_PAD);
    CLastGeoRec* c = AddCase(from, "Vind");
    // The five values all differ and two are negative, so a swapped column or a lost sign shows up
    // after the paste.
    c->StoreFloat(800, CLastGeoRec::colVertical);
    // Columns are addressed by number, so a column named in the pad's own record class can be
    // stored through the base class pointer.
    c->StoreFloat(35, CLastFundRec::colMomentX);
    c->StoreFloat(-20, CLastGeoRec::colMoment);
    c->StoreFloat(15, CLastGeoRec::colHorizontal);
    c->StoreFloat(-12, CLastFundRec::colHorizontalZ);
    // The copy is a plain byte string, which stays valid when the source document goes at the end
    // of this block.
    bytes = GeoCopyLoadCases(*DynamicDowncast<CLasterGeoList>(from.List(TEK_LIST_LOAD_CASES)));
  }
  Document to(GEO_MODEL_PAD);
  auto* list = DynamicDowncast<CLasterGeoList>(to.List(TEK_LIST_LOAD_CASES));
  ASSERT_NE(list, nullptr);
  // With true as the last argument the list is expected to hold just the pasted case afterwards.
  // The wall test below passes false and expects the case to be added behind those already there.
  ASSERT_TRUE(GeoPasteLoadCases(*list, bytes, true));
  ASSERT_EQ(list->GetCount(), 1);
  CTvxRecord* c = list->GetRecord(0);
  EXPECT_EQ(c->GetString(CLastTvxRec::colName), "Vind");
  EXPECT_FLOAT_EQ(c->GetFloat(CLastGeoRec::colVertical), 800);
  EXPECT_FLOAT_EQ(c->GetFloat(CLastFundRec::colMomentX), 35);
  EXPECT_FLOAT_EQ(c->GetFloat(CLastGeoRec::colMoment), -20);
  EXPECT_FLOAT_EQ(c->GetFloat(CLastGeoRec::colHorizontal), 15);
  EXPECT_FLOAT_EQ(c->GetFloat(CLastFundRec::colHorizontalZ), -12);
}

TEST(LoadCaseClipboard, AStripsCasesKeepTheirLoads) {
  std::string bytes;
  {
    Document from(GEO_MODEL_STRIP);
    CLastGeoRec* c = AddCase(from, "Nyttelast");
    // A strip's case is tested with the three columns of the common base class only; the pad's
    // second moment and second horizontal force are not used here.
    c->StoreFloat(60, CLastGeoRec::colVertical);
    c->StoreFloat(10, CLastGeoRec::colMoment);
    c->StoreFloat(4, CLastGeoRec::colHorizontal);
    bytes = GeoCopyLoadCases(*DynamicDowncast<CLasterGeoList>(from.List(TEK_LIST_LOAD_CASES)));
  }
  Document to(GEO_MODEL_STRIP);
  auto* list = DynamicDowncast<CLasterGeoList>(to.List(TEK_LIST_LOAD_CASES));
  ASSERT_TRUE(GeoPasteLoadCases(*list, bytes, true));
  ASSERT_EQ(list->GetCount(), 1);
  CTvxRecord* c = list->GetRecord(0);
  EXPECT_FLOAT_EQ(c->GetFloat(CLastGeoRec::colVertical), 60);
  EXPECT_FLOAT_EQ(c->GetFloat(CLastGeoRec::colMoment), 10);
  EXPECT_FLOAT_EQ(c->GetFloat(CLastGeoRec::colHorizontal), 4);
}

TEST(LoadCaseClipboard, AWallsCasesKeepTheirLoadsAndTerrainLoad) {
  std::string bytes;
  {
    Document from(GEO_MODEL_WALL);
    CLastGeoRec* c = AddCase(from, "Trafikk");
    c->StoreFloat(25, CLastGeoRec::colVertical);
    c->StoreFloat(-6, CLastGeoRec::colMoment);
    // The fraction matters: a format that wrote whole numbers would bring back 3 or 4.
    c->StoreFloat(3.5f, CLastGeoRec::colHorizontal);
    c->StoreFloat(10, CLastStotteRec::colTerrain);
    bytes = GeoCopyLoadCases(*DynamicDowncast<CLasterGeoList>(from.List(TEK_LIST_LOAD_CASES)));
  }
  Document to(GEO_MODEL_WALL);
  auto* list = DynamicDowncast<CLasterGeoList>(to.List(TEK_LIST_LOAD_CASES));
  ASSERT_NE(list, nullptr);
  // The count is taken first, so the test does not depend on how many cases a new wall document
  // starts with. With 0 the pasted case is record 0, with 2 it is record 2.
  const int before = list->GetCount();
  ASSERT_TRUE(GeoPasteLoadCases(*list, bytes, false));
  // This must hold before the record at that index is fetched, hence the assertion that stops the
  // test.
  ASSERT_EQ(list->GetCount(), before + 1);
  // The cast shows that the paste made a record of the wall's own kind, which is the class that
  // names the terrain column checked last.
  auto* c = DynamicDowncast<CLastStotteRec>(list->GetRecord(before));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetString(CLastTvxRec::colName), "Trafikk");
  EXPECT_FLOAT_EQ(c->GetFloat(CLastGeoRec::colVertical), 25);
  EXPECT_FLOAT_EQ(c->GetFloat(CLastGeoRec::colMoment), -6);
  EXPECT_FLOAT_EQ(c->GetFloat(CLastGeoRec::colHorizontal), 3.5f);
  EXPECT_FLOAT_EQ(c->GetFloat(CLastStotteRec::colTerrain), 10);
}
