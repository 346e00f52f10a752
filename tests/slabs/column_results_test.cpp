// Column force rows and their results: each row makes and links its result in
// the section's list, removes it with the row, finds it by index; the crack
// row's factor follows its ratio; the version gates of the stored columns; the
// links survive the stored form.
#include "engine/slabs/column_results.h"

#include <gtest/gtest.h>

#include "engine/statics/list_ids.h"
#include "framework/records/record_archive.h"
#include "tests/concrete/geometry_fixture.h"
#include "tests/support/record_archive_util.h"

namespace {

using geomfix::Document;

// A section with the rows and result lists of a column.
class ColumnSectionForRows : public CTvxTverrElem {
  TVX_DECLARE_SERIAL(ColumnSectionForRows)
 public:
  // GetListSlot returns a pointer to the slot, dereferenced here without a check, so the id must
  // be one the section has a slot for.
  CTvxRecordList* List(int id) { return *GetListSlot(id); }

 protected:
  const std::vector<int>& GetOwnListIds() const override {
    // The vector is static because the method returns a reference, which has to outlive the call.
    static const std::vector<int> ids{TEK_LIST_CAPACITY,
                                      TEK_LIST_CRACK,
                                      BET_LIST_COLUMN_NM,
                                      BET_LIST_COLUMN_STIFFNESS,
                                      BET_LIST_COLUMN_CAPACITY_RESULTS,
                                      BET_LIST_COLUMN_CRACK_RESULTS};
    return ids;
  }
  CTvxRecord* CreateOwnRecord(int listId) override {
    // Every id from GetOwnListIds has a case here, so a list added there needs its record kind
    // here too. Rows and results are separate kinds in separate lists; other ids go to the base
    // class.
    switch (listId) {
      case TEK_LIST_CAPACITY: return new CTKapEuroSSnittRec;
      case TEK_LIST_CRACK: return new CTRisEuroSSnittRec;
      case BET_LIST_COLUMN_CAPACITY_RESULTS: return new CBTKapEUSResult;
      case BET_LIST_COLUMN_CRACK_RESULTS: return new CBTRisEUSResult;
      case BET_LIST_COLUMN_NM: return new CBNMResult;
      case BET_LIST_COLUMN_STIFFNESS: return new CBStiResult;
      default: return CTvxTverrElem::CreateOwnRecord(listId);
    }
  }
};
TVX_IMPLEMENT_SERIAL(ColumnSectionForRows, CTvxTverrElem, VERSIONABLE_SCHEMA | 510)

struct Fixture {
  Fixture() {
    d.run->makeRecord = [](int id) -> CTvxRecord* {
      return id == TEK_LIST_MEMBERS ? new ColumnSectionForRows : nullptr;
    };
    section = d.Append(d.run->members, new ColumnSectionForRows);
  }
  template <class T>
  T* AddRow(int listId) {
    // Append yields a position that GetAt turns into the record. The downcast gives nullptr for
    // another kind, which is why tests compare the row with nullptr before using it.
    return DynamicDowncast<T>(CTvxRecordList::GetAt(section->List(listId)->Append(nullptr, 0, nullptr)));
  }
  Document d;
  ColumnSectionForRows* section;
};

}  // namespace

TEST(ColumnRows, EachRowMakesLinksAndRemovesItsResult) {
  Fixture f;
  auto* first = f.AddRow<CTKapEuroSSnittRec>(TEK_LIST_CAPACITY);
  auto* second = f.AddRow<CTKapEuroSSnittRec>(TEK_LIST_CAPACITY);
  auto* crack = f.AddRow<CTRisEuroSSnittRec>(TEK_LIST_CRACK);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(crack, nullptr);
  CTvxRecordList* results = f.section->List(BET_LIST_COLUMN_CAPACITY_RESULTS);
  // No result was appended by hand: the two come from adding the two capacity rows.
  ASSERT_EQ(results->GetCount(), 2);
  // The link is checked from both ends: the row's GetResult, and pointer 0 of the result, which
  // leads back to its row.
  EXPECT_EQ(first->GetResult(), results->GetRecord(0));
  EXPECT_EQ(results->GetRecord(1)->GetPtr(0), second);
  ASSERT_EQ(f.section->List(BET_LIST_COLUMN_CRACK_RESULTS)->GetCount(), 1);
  EXPECT_TRUE(crack->GetResult()->IsKindOf(RUNTIME_CLASS(CBTRisEUSResult)));
  EXPECT_FALSE(crack->GetResult()->IsKindOf(RUNTIME_CLASS(CBTKapSResult)));

  // Look-ups by index: kind 2 from a row, kind 0 from a result; other questions answer none.
  EXPECT_EQ(first->GetLinkedRecord(2, 1), results->GetRecord(1));
  // With two results the valid indices are 0 and 1, so -1 and 5 test both sides of the range.
  EXPECT_EQ(first->GetLinkedRecord(2, -1), nullptr);
  EXPECT_EQ(first->GetLinkedRecord(2, 5), nullptr);
  EXPECT_EQ(DynamicDowncast<CBTKapSResult>(results->GetRecord(1))->GetLinkedRecord(0, 0), first);

  // Removing row 0 takes its result along, so the count drops from 2 to 1 and the second row's
  // result moves to index 0, still linked to its row. The pointer first must not be used after
  // this.
  f.section->List(TEK_LIST_CAPACITY)->RemoveIndex(0, 0, nullptr);
  ASSERT_EQ(results->GetCount(), 1);
  EXPECT_EQ(results->GetRecord(0)->GetPtr(0), second);
}

TEST(ColumnRows, CrackRowFactorFollowsItsRatio) {
  Fixture f;
  auto* crack = f.AddRow<CTRisEuroSSnittRec>(TEK_LIST_CRACK);
  ASSERT_NE(crack, nullptr);
  EXPECT_FLOAT_EQ(crack->GetFloat(CTRisSSnittRec::colFactor), 0.5f);
  const DWORD edit = TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER;
  // The ratio rises to 1 and then falls back to 0.5, so the factor has to be set anew on each
  // edit. The middle value is 0.7, not the 0.75 that a straight line from 0.5 to 1.0 would give.
  for (const auto& [ratio, factor] : {std::pair{0.0f, 0.5f}, std::pair{1.0f, 1.0f}, std::pair{0.5f, 0.7f}}) {
    ASSERT_TRUE(crack->SetFloat(ratio, edit, nullptr, CTRisSSnittRec::colRatio));
    EXPECT_FLOAT_EQ(crack->GetFloat(CTRisSSnittRec::colFactor), factor);
  }
  // A capacity row takes its ratio without further action.
  auto* row = f.AddRow<CTKapEuroSSnittRec>(TEK_LIST_CAPACITY);
  ASSERT_TRUE(row->SetFloat(1.0f, edit, nullptr, CTKapSSnittRec::colRatio));
  EXPECT_FLOAT_EQ(row->GetFloat(CTKapSSnittRec::colShear), 0.0f);
  // The largest finite float stands in the limit column of a new row, and editing the ratio leaves
  // it there.
  EXPECT_EQ(row->GetFloat(CTKapSSnittRec::colLimit), 3.4028235e38f);
}

TEST(ColumnRows, VersionGatesOfTheStoredColumns) {
  // Declared before the fixture, so it is destroyed after it. The file versions below lie under,
  // at and above this 624.
  tvxtest::DataVersionScope program(624);
  Fixture f;
  auto* row = f.AddRow<CTKapEuroSSnittRec>(TEK_LIST_CAPACITY);
  auto* crack = f.AddRow<CTRisEuroSSnittRec>(TEK_LIST_CRACK);
  auto* result = DynamicDowncast<CBTKapEUSResult>(row->GetResult());
  ASSERT_NE(result, nullptr);

  f.d.doc.SetFileVersion(606);
  DWORD flags = 0;
  EXPECT_TRUE(row->IsLoadableVersion(flags));
  // An older file is still loadable, but the flag is set and the columns it holds are then told by
  // IsColumnStored.
  EXPECT_TRUE(flags & TVX_LOAD_COLUMN_STORED);
  EXPECT_TRUE(row->IsColumnStored(6));
  EXPECT_FALSE(row->IsColumnStored(7));
  EXPECT_FALSE(row->IsColumnStored(8));
  EXPECT_FALSE(crack->IsColumnStored(7));
  EXPECT_FALSE(crack->IsColumnStored(8));
  // Gates belong to the record kind: at 606 column 6 is stored for the capacity row but not for
  // its result.
  EXPECT_FALSE(result->IsColumnStored(6));

  f.d.doc.SetFileVersion(623);
  EXPECT_TRUE(row->IsColumnStored(8));
  EXPECT_TRUE(row->IsColumnStored(9));
  EXPECT_FALSE(row->IsColumnStored(10));
  EXPECT_TRUE(result->IsColumnStored(21));
  // One version below the program's, column 21 of the result is stored but column 23 is not; it
  // appears at 624.
  EXPECT_FALSE(result->IsColumnStored(23));

  f.d.doc.SetFileVersion(624);
  // Cleared because the bit set by the call at 606 would otherwise still be there and the check
  // for its absence would prove nothing.
  flags = 0;
  EXPECT_TRUE(row->IsLoadableVersion(flags));
  EXPECT_FALSE(flags & TVX_LOAD_COLUMN_STORED);
  EXPECT_TRUE(result->IsColumnStored(23));

  f.d.doc.SetFileVersion(625);  // newer than the program
  EXPECT_FALSE(row->IsLoadableVersion(flags));
  EXPECT_FALSE(result->IsLoadableVersion(flags));
}

TEST(ColumnRows, LinksAndValuesComeBackFromTheStoredForm) {
  tvxtest::DataVersionScope program(624);
  Fixture f;
  f.d.doc.SetFileVersion(624);
  auto* row = f.AddRow<CTKapEuroSSnittRec>(TEK_LIST_CAPACITY);
  // A second row gives the reload two rows and two results to pair, so a link to the wrong one
  // would show.
  f.AddRow<CTKapEuroSSnittRec>(TEK_LIST_CAPACITY);
  row->StoreFloat(-1200.0f, CTKapSSnittRec::colNG);
  row->StoreFloat(45.0f, CTKapSSnittRec::colLimit);
  row->GetResult()->StoreFloat(0.83f, CBTKapSResult::colUtilisation);
  const std::vector<BYTE> bytes = tvxtest::StoreRecordTree(*f.d.run, f.d.doc);

  auto* fresh = tvxtest::ReloadRecordTree<geomfix::FixtureRunRecord>(f.d.doc, bytes);
  f.d.run = fresh;
  // The section is fetched from the reloaded run, since f.section still points to the one built
  // before storing.
  auto* section = DynamicDowncast<ColumnSectionForRows>(fresh->members->GetRecord(0));
  ASSERT_NE(section, nullptr);
  ASSERT_EQ(section->List(TEK_LIST_CAPACITY)->GetCount(), 2);
  // Still two: reloading a row must not add a further result beside the stored one.
  ASSERT_EQ(section->List(BET_LIST_COLUMN_CAPACITY_RESULTS)->GetCount(), 2);
  auto* back = DynamicDowncast<CTKapEuroSSnittRec>(section->List(TEK_LIST_CAPACITY)->GetRecord(0));
  ASSERT_NE(back, nullptr);
  EXPECT_FLOAT_EQ(back->m_ng, -1200.0f);
  EXPECT_FLOAT_EQ(back->m_limit, 45.0f);
  CTvxRecord* result = section->List(BET_LIST_COLUMN_CAPACITY_RESULTS)->GetRecord(0);
  // Pointer identity within the new tree, in both directions; equal values alone would not show
  // that the links were restored.
  EXPECT_EQ(back->GetResult(), result);
  EXPECT_EQ(result->GetPtr(0), back);
  EXPECT_FLOAT_EQ(result->GetFloat(CBTKapSResult::colUtilisation), 0.83f);
}
