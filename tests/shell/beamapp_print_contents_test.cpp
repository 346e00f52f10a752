// "&Innhold utskrift...": the program's output-contents dialog opens on the
// active document, and what is ticked in it is what the next printout holds.
#include <gtest/gtest.h>

#include <QTreeWidgetItem>
#include <functional>

#include "beam/statics_ui/beam_frames.h"
#include "beam/statics_ui/beam_printout_ids.h"
#include "framework/graphics/print_file.h"
#include "framework/graphics/print_reader.h"
#include "platform/ui/tree_ctrl.h"
#include "programs/spanframe/app/span_document.h"
#include "programs/spanframe/ui/span_printout.h"
#include "tests/shell/shell_fixture.h"

namespace shelltest {
namespace {

using PrintContentsTest = ShellTest;

// Every text the report writes, in order, one per line.
std::string ReportTexts(CTvxMDIFrameWnd& frame, CHvnDocument& doc) {
  // Builds the print file through the frame and reads it back record by record. A failed build, a
  // missing file or an unreadable header gives an empty string, so the caller must check for that
  // before it looks for texts that should be absent: in an empty report they would all seem
  // rightly left out.
  std::unique_ptr<CTvxPrintFile> file;
  if (!frame.CreatePrintFile(static_cast<CObject*>(&doc), file) || !file || !file->GetFile()) return {};
  CTvxPrintReader reader(*file->GetFile());
  CTvxPrintFileHeader header;
  if (!reader.ReadHeader(header)) return {};
  std::string texts;
  CTvxPrintRecord record;
  while (reader.ReadRecord(record)) {
    // A record can carry its text in either member, so both are gathered. The newline after each
    // keeps a search from matching across two texts.
    if (!record.text.empty()) texts += record.text + "\n";
    for (const std::string& s : record.strings) texts += s + "\n";
  }
  return texts;
}

// Searches depth first and returns the first item whose text equals the given one, or nullptr.
// With a parent given, the walk starts at its first child, so neither the parent nor its siblings
// can match.
HTREEITEM FindItem(CTreeCtrlEx& tree, const std::string& text, HTREEITEM under = TVI_ROOT) {
  std::function<HTREEITEM(HTREEITEM)> walk = [&](HTREEITEM item) -> HTREEITEM {
    for (; item; item = tree.GetNextSiblingItem(item)) {
      if (tree.GetItemText(item) == text) return item;
      if (HTREEITEM found = walk(tree.GetChildItem(item))) return found;
    }
    return nullptr;
  };
  return walk(under == TVI_ROOT ? tree.GetRootItem() : tree.GetChildItem(under));
}

TEST_F(PrintContentsTest, TheChoicesOfTheDialogAreWhatThePrintoutHolds) {
  const std::string path = WriteDocument("innhold.tvxj", 6000.0f);
  CTvxPilvoApp& app = Start({path});
  CSpanMainFrame* frame = app.GetSpanFrame();
  auto* doc = DynamicDowncast<CTvxPilvoDoc>(frame->GetActiveDocument());
  ASSERT_NE(doc, nullptr);
  ASSERT_TRUE(frame->ExecuteMenuCommand(ID_TVX_CALCULATE));
  ASSERT_NE(doc->GetCalcState(), 0);
  CKombTvxRec* uls = DynamicDowncast<CKombTvxRec>(doc->GetBeam()->GetCombinations()->GetRecord(0));
  ASSERT_NE(uls, nullptr);
  ASSERT_EQ(uls->GetType(), 0);

  // Nothing but the material table and the summary of the first combination.
  int shown = 0;
  // The script answers the dialog that the menu command below opens, and the counter proves that
  // exactly one came up. It must be in place before the command runs.
  DialogScript script([&](CDialog& d) {
    ++shown;
    auto* dialog = DynamicDowncast<CStatBjUtsDial>(&d);
    if (!dialog) {
      // ADD_FAILURE is used because a fatal ASSERT cannot stand in a lambda that returns a value.
      ADD_FAILURE() << "dialog " << d.GetTemplateId();
      return static_cast<int>(IDCANCEL);
    }
    // Pressed before the two ticks are set, so that they are the only choices left.
    d.PressButton(IDC_UTS_NONE);
    CTreeCtrlEx& tree = *dialog->GetTree();
    HTREEITEM material = FindItem(tree, TvxLoadString(IDS_UTS_MATERIAL));
    HTREEITEM combination = FindItem(tree, "Kombinasjon: " + uls->m_name);
    // Looked up under its own combination, since the same label elsewhere in the tree would
    // otherwise be found first.
    HTREEITEM summary = combination ? FindItem(tree, TvxLoadString(IDS_UTS_SUMMARY), combination) : nullptr;
    EXPECT_NE(material, nullptr);
    EXPECT_NE(summary, nullptr);
    // The EXPECTs above do not stop the script, so a missing item is skipped here and the dialog
    // is still closed.
    if (material) CTreeCtrl::ItemOf(material)->setCheckState(0, Qt::Checked);
    if (summary) CTreeCtrl::ItemOf(summary)->setCheckState(0, Qt::Checked);
    d.PressButton(IDOK);
    return d.GetResult();
  });
  ASSERT_TRUE(frame->ExecuteMenuCommand(ID_TVX_PRINT_CONTENTS));
  EXPECT_EQ(shown, 1);
  CStaBjeUtsRec* contents = doc->GetBeam()->GetPrintoutContents();
  EXPECT_EQ(contents->GetInt(CStaBjeUtsRec::colMaterial), 1);
  EXPECT_EQ(contents->GetInt(CStaBjeUtsRec::colGeometryTables), 0);
  // The tick on a single combination's summary leaves this column at 0, yet the report below must
  // hold that combination's results.
  EXPECT_EQ(contents->GetInt(CStaBjeUtsRec::colUlsSummary), 0);

  const std::string texts = ReportTexts(*frame, *doc);
  ASSERT_FALSE(texts.empty());
  EXPECT_NE(texts.find("Materialdata"), std::string::npos) << texts;
  EXPECT_NE(texts.find("Resultater for kombinasjon: " + uls->m_name), std::string::npos) << texts;
  for (const char* absent : {"Hovedgeometri", "Lasttilfeller", "Oppleggskrefter", "Ekstremverdier fra alle"})
    EXPECT_EQ(texts.find(absent), std::string::npos) << absent;
}

TEST_F(PrintContentsTest, WithoutADocumentTheCommandIsDisabled) {
  CTvxPilvoApp& app = Start();
  CCmdUI ui;
  ui.m_nID = ID_TVX_PRINT_CONTENTS;
  app.GetMainFrame()->UpdateCommand(ui);
  EXPECT_FALSE(ui.m_bEnabled);
}

}  // namespace
}  // namespace shelltest
