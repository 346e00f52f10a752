// The program's minimum-reinforcement chapters and its print-contents command:
// the two commands show the span grids of the calculated example with the
// values of each span's cross-section, and "Innhold utskrift" opens the
// concrete dialog, whose ticks reach the document's output record.
#include <QTreeWidgetItem>

#include "engine/concrete/geometry.h"
#include "engine/statics/list_ids.h"
#include "framework/shell/shell_ids.h"
#include "programs/rcgirder/model/rcg_printout.h"
#include "programs/rcgirder/ui/rcg_minimum_views.h"
#include "programs/rcgirder/ui/rcg_print_dialog.h"
#include "tests/rcgirder_app/app_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace rcgapp {
namespace {

// Both tests start from the fixture's calculated document and act through the main frame's menu
// commands. The first compares what the grid reports with the records reached through the girder's
// spans. The second answers the dialog from a script, then reads the output record.
class MinimumTest : public AppTest {
 protected:
  // A refused command is only recorded as a failure, so the caller still gets the current view and
  // must check its type.
  CView* ShowBy(UINT command) {
    EXPECT_TRUE(m_app->GetMainFrame()->ExecuteMenuCommand(command)) << command;
    return ActiveFrame()->GetAlphaView();
  }
};

TEST_F(MinimumTest, BothCommandsShowTheSpansMinimumValues) {
  CTvxRudalDoc* doc = Calculated();
  ASSERT_NE(doc, nullptr);
  struct Case {
    UINT command;
    const char* viewClass;
    int listId;
  };
  for (const Case c : {Case{ID_RCG_SHOW_MIN_MAIN, "CMinArBjeKBView", BET_LIST_BEAM_MIN_MAIN},
                       Case{ID_RCG_SHOW_MIN_STIRRUPS, "CMinArBoyKBView", BET_LIST_BEAM_MIN_STIRRUPS}}) {
    SCOPED_TRACE(c.viewClass);
    auto* view = DynamicDowncast<CMinArKBView>(ShowBy(c.command));
    ASSERT_NE(view, nullptr);
    // Both views pass the cast to the shared base, so the class name is what tells them apart.
    EXPECT_STREQ(view->GetRuntimeClass()->m_lpszClassName, c.viewClass);
    CTvxRecordList* spans = doc->GetGirder()->GetSpans();
    ASSERT_EQ(view->GetInfo().GetRowCount(), spans->GetCount());
    for (int row = 0; row < spans->GetCount(); ++row) {
      auto* span = static_cast<CStavTvxElem*>(spans->GetRecord(row));
      // The span's first segment leads to its cross-section through pointer 0; the case's list id
      // then picks the minimum record there.
      auto* geometry = DynamicDowncast<CBetTGTvxRec>(span->GetList(TEK_LIST_SEGMENTS)->GetRecord(0)->GetPtr(0));
      ASSERT_NE(geometry, nullptr);
      CTvxRecord* minimum = geometry->GetList(c.listId)->GetRecord(0);
      float value = 0;
      ASSERT_TRUE(view->GetInfo().GetFloat(value, 0, row));
      EXPECT_FLOAT_EQ(value, minimum->GetFloat(0));
      // Equality alone would also hold if grid and record were both zero.
      EXPECT_GT(value, 0.0f);
    }
  }
}

TEST_F(MinimumTest, PrintContentsOpensTheConcreteDialog) {
  CTvxRudalDoc* doc = Calculated();
  ASSERT_NE(doc, nullptr);
  auto* contents = DynamicDowncast<CBetBjeUtsRec>(doc->GetGirder()->GetPrintoutContents());
  ASSERT_NE(contents, nullptr);
  bool shown = false;
  // The script must exist before the command runs, because it answers the dialog from within that
  // call.
  DialogScript script([&](CDialog& d) {
    auto* dialog = DynamicDowncast<CBetBjeUtsDial>(&d);
    shown = dialog != nullptr;
    // Any other dialog is cancelled, and shown stays false, which fails the test below.
    if (!dialog) return static_cast<int>(IDCANCEL);
    const HTREEITEM quantities = dialog->GetTree()->FindItemByLabel("Mengder.").GetHandle();
    if (quantities) CTreeCtrl::ItemOf(quantities)->setCheckState(0, Qt::Unchecked);
    d.PressButton(IDOK);
    return d.GetResult();
  });
  EXPECT_TRUE(m_app->GetMainFrame()->ExecuteMenuCommand(ID_TVX_PRINT_CONTENTS));
  EXPECT_TRUE(shown);
  // The tick was cleared only in the tree, so the zero shows that OK carried it into the record.
  EXPECT_EQ(contents->GetInt(CBetBjeUtsRec::colQuantities), 0);
}

}  // namespace
}  // namespace rcgapp
