// The beam's combination record: its default name, the generated flag that
// came with data version 617, and the refusal of a file from a newer program.
#include <gtest/gtest.h>

#include "engine/statics/combinations.h"
#include "tests/statics/beam_fixture.h"

using namespace beamfix;

namespace combinationrecord {

CKombKBRec* AppendCombination(BeamModel& m) {
  return static_cast<CKombKBRec*>(CTvxRecordList::GetAt(m.run->GetCombinations()->Append(nullptr, 0, nullptr)));
}

TEST(BeamCombinationRecord, NewCombinationHasTheDefaultNameAndIsNotGenerated) {
  BeamModel m;
  CKombKBRec* combination = AppendCombination(m);
  ASSERT_NE(combination, nullptr);
  EXPECT_EQ(combination->m_name, "Navn på lastkombinasjon");
  EXPECT_EQ(combination->GetInt(CKombKBRec::colGenerated), 0);
  EXPECT_EQ(combination->GetPreviousType(), -1);
}

TEST(BeamCombinationRecord, GeneratedFlagCameWithVersion617) {
  BeamModel m;
  CKombKBRec* combination = AppendCombination(m);
  const int dataVersion = TvxDocumentApp().m_nDataVersion;
  TvxDocumentApp().m_nDataVersion = 620;
  struct Row {
    int version;
    bool generatedStored, mayLackColumns, loadable;
  };
  for (const Row& r : {Row{604, false, true, true}, Row{616, false, true, true}, Row{617, true, false, true},
                       Row{620, true, false, true}, Row{621, true, false, false}}) {
    m.doc.SetFileVersion(r.version);
    EXPECT_EQ(combination->IsColumnStored(CKombKBRec::colGenerated), r.generatedStored) << r.version;
    EXPECT_TRUE(combination->IsColumnStored(CKombTvxRec::colName)) << r.version;
    DWORD flags = 0;
    EXPECT_EQ(combination->IsLoadableVersion(flags), r.loadable) << r.version;
    if (r.loadable) {
      EXPECT_EQ((flags & 0x2) != 0, r.mayLackColumns) << r.version;
    }
  }
  TvxDocumentApp().m_nDataVersion = dataVersion;
}

}  // namespace combinationrecord
