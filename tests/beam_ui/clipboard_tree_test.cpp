// The beam's records on the record tree's clipboard: what is copied in one
// document pastes into another through the system clipboard as one undo step,
// a cut takes the record away and a paste brings it back, and a damaged
// payload is refused with its message and leaves no undo step.
#include <gtest/gtest.h>

#include "engine/statics/beam_clipboard.h"
#include "engine/statics/list_ids.h"
#include "framework/records/clipboard_payload.h"
#include "framework/records/undo.h"
#include "framework/shell/tvx_edit.h"
#include "platform/ui/clipboard_formats.h"
#include "tests/beam_ui/beam_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace beamtest {
namespace {

using ClipboardTreeTest = BeamUiTest;

std::vector<std::string> Names(CTvxRecordList* list, int column) {
  std::vector<std::string> names;
  for (CTvxRecord* record : list->Records()) names.push_back(record->GetString(column));
  return names;
}

// The tree has the focus: its own clipboard commands.
bool Command(CStatBjelkeTreeControlView* tree, UINT command) { return tree && tree->ExecuteCommand(command); }

TEST_F(ClipboardTreeTest, ListsCopiedInOneDocumentPasteIntoAnotherAsOneUndoStepEach) {
  struct Case {
    const char* chapter;
    int listId;
    int nameColumn;
  } cases[] = {
      {"Tverrsnittsgeometrier", TEK_LIST_GEOMETRIES, CTGeomTvxRec::colName},
      {"Lasttilfelle", TEK_LIST_LOAD_CASES, CLastTvxRec::colName},
      {"Lastkombinasjon", TEK_LIST_COMBINATIONS, CKombTvxRec::colName},
  };
  NewDocument();
  BuildBeam(2);
  CStatBjelkTvxRec& a = Beam();
  CStatBjelkeTreeControlView* treeA = Tree();
  NewDocument();
  CStatBjelkTvxRec& b = Beam();
  ASSERT_NE(&a, &b);
  CStatBjelkeTreeControlView* treeB = Tree();
  CTvxUndoList* undo = ActiveDocument()->GetUndoList();
  for (const Case& c : cases) {
    // The target's spans come after its sections, which a pasted list replaces.
    if (c.listId == TEK_LIST_LOAD_CASES) {
      Builder().AddSpan(5000);
      Builder().AddSpan(5000);
    }
    ASSERT_TRUE(FindItem(treeA->GetTreeCtrl(), c.chapter).Select()) << c.chapter;
    ASSERT_TRUE(Command(treeA, ID_EDIT_COPY)) << c.chapter;
    ASSERT_TRUE(TvxIsClipboardFormatAvailable(BeamAcceptedClipboardFormats(a.GetModelList(c.listId)).front()));
    undo->Clear();
    ASSERT_TRUE(Command(treeB, ID_EDIT_PASTE)) << c.chapter;
    EXPECT_EQ(Names(b.GetModelList(c.listId), c.nameColumn), Names(a.GetModelList(c.listId), c.nameColumn))
        << c.chapter;
    EXPECT_EQ(undo->GetUndoCount(), 1) << c.chapter;
  }
  // The pasted load case carries its loads onto the target's spans.
  auto* g = DynamicDowncast<CLastTvxRec>(b.GetLoadCases()->GetRecord(0));
  ASSERT_TRUE(g);
  ASSERT_EQ(g->GetLoads()->GetCount(), 2);
  EXPECT_EQ(g->GetLoads()->GetRecord(1)->GetPtr(CEnkLastTvxRec::colMember), b.GetSpans()->GetRecord(1));
  EXPECT_FLOAT_EQ(g->GetLoads()->GetRecord(1)->GetFloat(CEnkLastTvxRec::colValue1), 10.0f);
  // And the tree shows the pasted records under their chapter.
  EXPECT_EQ(ChildLabels(FindItem(Tree()->GetTreeCtrl(), "Lasttilfelle")), (std::vector<std::string>{"G", "Q"}));
}

TEST_F(ClipboardTreeTest, ACutLoadCaseGoesAndAPasteBringsItBack) {
  NewDocument();
  BuildBeam(2);
  CTvxRecordList* cases = Beam().GetLoadCases();
  ASSERT_EQ(Names(cases, CLastTvxRec::colName), (std::vector<std::string>{"G", "Q"}));
  CTreeItemRef q = FindItem(Tree()->GetTreeCtrl(), "Q");
  ASSERT_TRUE(q.Select());
  {
    // The combinations that use the case are asked about first.
    tvxtest::ScriptedMessageBox box;
    box.Expect(IDYES);
    ASSERT_TRUE(Command(Tree(), ID_EDIT_CUT));
  }
  EXPECT_EQ(Names(cases, CLastTvxRec::colName), (std::vector<std::string>{"G"}));
  ASSERT_TRUE(Command(Tree(), ID_EDIT_PASTE));
  EXPECT_EQ(Names(cases, CLastTvxRec::colName), (std::vector<std::string>{"G", "Q"}));
  auto* pasted = static_cast<CLastTvxRec*>(cases->GetRecord(1));
  ASSERT_EQ(pasted->GetLoads()->GetCount(), 2);
  EXPECT_FLOAT_EQ(pasted->GetLoads()->GetRecord(0)->GetFloat(CEnkLastTvxRec::colValue1), 5.0f);
}

TEST_F(ClipboardTreeTest, ADamagedPayloadIsRefusedWithItsMessageAndLeavesNoUndoStep) {
  NewDocument();
  BuildBeam(2);
  CTvxUndoList* undo = ActiveDocument()->GetUndoList();
  undo->Clear();
  CTvxDataObject data;
  // A count of cases far beyond the bytes that follow.
  data.SetData(BeamGetClipboardFormatId(BEAM_CF_ALL_LOAD_CASES), std::string("\xff\xff\xff\x7f\x01", 5));
  ASSERT_TRUE(TvxSetClipboardData(data));
  tvxtest::ScriptedMessageBox box;
  box.ExpectText(TVX_PASTE_FAILED_TEXT);
  ASSERT_TRUE(Command(Tree(), ID_EDIT_PASTE));
  EXPECT_EQ(box.Pending(), 0u);
  EXPECT_EQ(Names(Beam().GetLoadCases(), CLastTvxRec::colName), (std::vector<std::string>{"G", "Q"}));
  EXPECT_EQ(undo->GetUndoCount(), 0);
}

}  // namespace
}  // namespace beamtest
