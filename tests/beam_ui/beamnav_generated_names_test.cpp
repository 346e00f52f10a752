// Combinations the generator makes show their names in the tree and in the
// window's title at once, and a new item's label edit starts with its
// default text selected, so that typing replaces it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include <string>
#include <vector>

#include "beam/statics_ui/beam_dialogs.h"
#include "beam/statics_ui/beam_core_ids.h"
#include "beam/statics_ui/beam_dialogs_ids.h"
#include "engine/statics/combinations.h"
#include "tests/beam_ui/beam_fixture.h"
#include "tests/beam_ui/dialogs_fixture.h"

namespace beamtest {
namespace {

using GeneratedNames = BeamUiTest;

TEST_F(GeneratedNames, GeneratedCombinationsShowTheirNamesInTheTreeAndTitleAtOnce) {
  CBjelkeDocument& doc = NewDocument();
  BuildBeam(2);
  // The script has to stand ready before BeamGenerateCombinations is called, because the test
  // itself has no turn until that call returns.
  beamdlg::DialogScript script([](CDialog& d) {
    beamdlg::SetTicked(d, IDC_BEAM_GEN_ULS, true);
    beamdlg::SetTicked(d, IDC_BEAM_GEN_SLS, true);
    return beamdlg::PressOkElseCancel(d);
  });
  ASSERT_GT(BeamGenerateCombinations(doc), 0);
  // The expected names are read from the whole list after generating, so the comparison with the
  // tree's labels also fails on a child that is missing, extra or out of order.
  std::vector<std::string> names;
  for (CKombTvxRec* c : TvxRecordsOf<CKombTvxRec>(Beam().GetCombinations()))
    names.push_back(c->GetString(CKombTvxRec::colName));
  // No events are processed between generating and this lookup, which is what holds the tree to
  // showing the names at once.
  CTreeItemRef list = FindItem(Tree()->GetTreeCtrl(), "Lastkombinasjon");
  ASSERT_FALSE(list.IsEmpty());
  EXPECT_EQ(ChildLabels(list), names);
  // The window's title names the selected combination.
  CTreeItemRef generated = FindItem(Tree()->GetTreeCtrl(), "Ingen dominerende");
  ASSERT_FALSE(generated.IsEmpty());
  ASSERT_TRUE(generated.Select());
  const std::string title = ActiveFrame()->GetWindowText();
  EXPECT_NE(title.find("Lastkombinasjon: Ingen dominerende"), std::string::npos) << title;
}

TEST_F(GeneratedNames, ANewItemsLabelEditStartsWithItsTextSelected) {
  NewDocument();
  BuildBeam(2);
  QWidget* main = m_app->GetMainFrame()->GetWidget();
  main->activateWindow();
  QApplication::setActiveWindow(main);
  // Qt reports a focus widget only while the application has the focus, and the label editor is
  // found through it further down, so the main window must be active first.
  ASSERT_TRUE(QTest::qWaitForWindowActive(main, 1000));
  ASSERT_TRUE(ActiveFrame()->ExecuteCommand(ID_BEAM_NEW_COMBINATION));
  QCoreApplication::processEvents();
  CTreeCtrlEx& tree = Tree()->GetTreeCtrl();
  ASSERT_TRUE(tree.IsEditingLabel());
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  // With an empty text the next check would pass without showing anything, as an empty selection
  // equals an empty text.
  ASSERT_FALSE(editor->text().isEmpty());
  EXPECT_EQ(editor->selectedText(), editor->text());
  // Typing replaces the default name.
  QTest::keyClicks(editor, "Vind");
  // Return ends the edit. The exact comparison below would fail if the typed text had been added
  // to the default name instead of replacing it.
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();
  auto* combinations = Beam().GetCombinations();
  // The new combination is looked for at the end of the list.
  auto* added = DynamicDowncast<CKombTvxRec>(combinations->GetRecord(combinations->GetCount() - 1));
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->GetString(CKombTvxRec::colName), "Vind");
}

}  // namespace
}  // namespace beamtest
