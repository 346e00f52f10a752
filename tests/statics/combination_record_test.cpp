// The beam's combination record: its default name, the generated flag that
// came with data version 617, and the refusal of a file from a newer program.
#include <gtest/gtest.h>

#include "engine/statics/combinations.h"
#include "engine/statics/elements.h"
#include "engine/statics/loads.h"
#include "framework/records/undo.h"
#include "tests/statics/beam_fixture.h"

using namespace beamfix;

namespace combinationrecord {

// Appending a null record makes the list create the record itself, and GetAt turns the position
// that Append returns into that record. The cast is unchecked, so it relies on the run making
// CKombKBRec for this list.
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
  // The data version belongs to the application and outlives this test, so it is put back at the
  // end. Only EXPECT checks stand in between: an ASSERT would return early and leave 620 behind.
  const int dataVersion = TvxDocumentApp().m_nDataVersion;
  TvxDocumentApp().m_nDataVersion = 620;
  struct Row {
    int version;
    bool generatedStored, mayLackColumns, loadable;
  };
  // 616 and 617 lie on either side of the version that brought the column; 620 and 621 lie on
  // either side of the program's own version, 620.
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

// Undoing or redoing a type change gives the sections the result records the
// restored type needs, as the change itself did.
TEST(BeamCombinationRecord, UndoOfATypeChangeReachesTheSections) {
  BeamModel m;
  m.AppendGeometry();
  CStavTvxElem* span = m.AppendSpan(4000.0f);
  CKombKBRec* combination = AppendCombination(m);
  span->PlaceSections(0);
  auto* section = static_cast<CTvxTverrElem*>(span->GetSections()->GetRecord(0));
  // Both lookups search the section's list anew at each call, since a type change, an undo or a
  // redo can remove or add the record.
  auto forces = [&] { return TekFindByOwner(section->GetList(TEK_LIST_COMBINATION_SECTION_FORCES), combination); };
  auto displacements = [&] { return TekFindByOwner(section->GetList(TEK_LIST_SLS_DISPLACEMENTS), combination); };
  ASSERT_NE(forces(), nullptr);
  CTvxUndoList* undo = m.run->GetUndoList();
  ASSERT_NE(undo, nullptr);
  struct Step {
    int type;
    bool forces, displacements;
  };
  // From ULS (0) to not calculated (-2), and from ULS to frequent (2).
  for (Step to : {Step{TEK_COMB_NOT_CALCULATED, false, false}, Step{TEK_COMB_FREQUENT, true, true}}) {
    // The type change between BeginAction and EndAction forms one action, so a single Undo must
    // bring back both the type and the sections' records.
    ASSERT_TRUE(undo->BeginAction(IDS_COMB_UNDO_GENERATE));
    combination->SetInt(to.type, TVX_SET_FROM_CONTROL | TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER, nullptr,
                        CKombTvxRec::colType);
    undo->EndAction();
    EXPECT_EQ(forces() != nullptr, to.forces) << to.type;
    EXPECT_EQ(displacements() != nullptr, to.displacements) << to.type;
    undo->Undo();
    EXPECT_EQ(combination->GetType(), TEK_COMB_ULS) << to.type;
    EXPECT_NE(forces(), nullptr) << to.type;
    EXPECT_EQ(displacements(), nullptr) << to.type;
    undo->Redo();
    EXPECT_EQ(combination->GetType(), to.type);
    EXPECT_EQ(forces() != nullptr, to.forces) << to.type;
    EXPECT_EQ(displacements() != nullptr, to.displacements) << to.type;
    // This returns the combination to ULS, so the second step starts from the same state as the
    // first.
    undo->Undo();
  }
}

}  // namespace combinationrecord
