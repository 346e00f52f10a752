// sectlab's application and document: start-up with both bars, the model
// chooser, the document of each model with its tree, the Data and Results
// commands by what the document holds, the annex commands, the warning
// texts, and the result view chosen after a calculation.
#include <QApplication>
#include <QScrollBar>
#include <QTreeView>
#include <algorithm>
#include <cstdint>
#include <fstream>

#include "framework/records/record_archive.h"
#include "framework/records/undo.h"
#include "framework/shell/control_source.h"
#include "framework/shell/help_pane.h"
#include "platform/core/resources.h"
#include "programs/sectlab/calculation/calc_driver.h"
#include "programs/sectlab/model/root_record.h"
#include "tests/sectlab_ui/sectui_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace sectui {
namespace {

using AppTest = SectUiTest;

// The frame pointer is asserted before use because each later check goes through it; a null frame
// ends the test here instead of crashing it. The window texts tell the two bars apart, and the
// module number is checked both ways, so an IsModule that accepted any number would fail on 19.
TEST_F(AppTest, TheProgramStartsWithBothBarsAndTheHelpPane) {
  CTvxKolm1App& app = Start();
  CMainFrame* frame = app.GetKolmiFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetToolBar().GetWindowText(), "KALVX sectlab");
  EXPECT_EQ(frame->GetSecondBar().GetWindowText(), "Geometri grafisk");
  // Every main-bar button has a picture and a tool tip.
  for (int i = 0; i < frame->GetToolBar().GetButtonCount(); ++i) {
    EXPECT_TRUE(frame->GetToolBar().HasButtonIcon(i)) << i;
    EXPECT_FALSE(frame->GetToolBar().GetButtonTip(i).empty()) << i;
  }
  ASSERT_NE(frame->GetHelpBar(), nullptr);
  // Index 0 names the second bar, not the main one, so the main bar has to be reached through
  // GetToolBar.
  EXPECT_EQ(frame->GetToolBarByIndex(0), &frame->GetSecondBar());
  EXPECT_EQ(app.GetModuleId(), 18);
  EXPECT_EQ(app.GetDataVersion(), 624);
  EXPECT_TRUE(app.IsModule(18));
  EXPECT_FALSE(app.IsModule(19));
}

// "Send som E-mail..." after "Lagre som..." in the document menu only;
// "Velg skriver..." in both file menus, after the print items.
TEST_F(AppTest, TheFileMenusHoldTheMailAndPrinterItems) {
  CTvxKolm1App& app = Start();
  CMainFrame* frame = app.GetKolmiFrame();
  ASSERT_NE(frame, nullptr);
  // The menu is looked up anew at each call, because the frame shows another menu once a document
  // is active. A pointer kept from before NewDocument would still describe the menu without a
  // document. The result is null while the frame has no menu.
  auto fileMenu = [frame]() { return frame->GetMenu() ? frame->GetMenu()->GetSubMenu(0) : nullptr; };
  CMenu* file = fileMenu();
  ASSERT_NE(file, nullptr);
  // FindCommand gives the item's position, or -1 when the menu lacks it. Positions one apart
  // therefore mean that one item stands directly after the other.
  EXPECT_EQ(file->FindCommand(ID_FRAME_SEND_MAIL), -1);
  EXPECT_EQ(file->FindCommand(ID_FRAME_PRINT_SETUP), file->FindCommand(ID_FILE_PAGE_SETUP) + 1);
  NewDocument(SECT_MODEL_RECT_BEAM);
  frame->OnIdleUpdate();  // the document menu comes with the idle update
  file = fileMenu();
  ASSERT_NE(file, nullptr);
  const int mail = file->FindCommand(ID_FRAME_SEND_MAIL);
  // This must stop the test when the item is missing, since the position is used below to read the
  // item's text and state, and -1 is no position.
  ASSERT_GE(mail, 0);
  EXPECT_EQ(mail, file->FindCommand(ID_FILE_SAVE_AS) + 1);
  EXPECT_EQ(file->GetMenuString(mail), "Send som E&-mail...");
  const int printer = file->FindCommand(ID_FRAME_PRINT_SETUP);
  EXPECT_EQ(printer, file->FindCommand(ID_FILE_PRINT) + 1);
  EXPECT_EQ(file->GetMenuString(printer), "&Velg skriver...");
  // The enabled states are read after UpdateItems, so that they reflect the active document.
  file->UpdateItems();
  EXPECT_TRUE(file->IsEnabled(mail));
  EXPECT_TRUE(file->IsEnabled(printer));
}

TEST_F(AppTest, TheClipboardFormatsAreRegisteredInTheirOrder) {
  CTvxKolm1App& app = Start();
  EXPECT_NE(app.GetClipboardFormat(0), 0u);
  // Each format is compared with the one before it, which is why the loop starts at 1.
  // SECT_CF_COUNT itself lies one past the last valid index and must give 0.
  for (int i = 1; i < SECT_CF_COUNT; ++i) EXPECT_NE(app.GetClipboardFormat(i), app.GetClipboardFormat(i - 1)) << i;
  EXPECT_EQ(app.GetClipboardFormat(SECT_CF_COUNT), 0u);
}

TEST_F(AppTest, TheColourKindsMapOntoTheTable) {
  // The cases cover the breaks in the mapping as well as its regular part: kinds 0, 1, 2, 5 and 8
  // give the kind plus one, but 9 jumps to 12 and 10 shares entry 2 with kind 1. Kinds outside the
  // range, here 11 and -1, fall back to entry 0.
  const struct {
    int kind;
    int entry;
  } cases[] = {{0, 1}, {1, 2}, {10, 2}, {2, 3}, {5, 6}, {8, 9}, {9, 12}, {11, 0}, {-1, 0}};
  for (const auto& c : cases) EXPECT_EQ(CTvxKolm1App::EntryOfKind(c.kind), c.entry) << c.kind;
  CTvxKolm1App& app = Start();
  EXPECT_EQ(app.GetDefaultColour(10), CTvxWinApp::RGB(128, 0, 128));  // the N-M curve
  EXPECT_EQ(app.GetHelpBackColour(), app.Entry(14));
}

// ---- the model chooser

TEST_F(AppTest, TheChooserRetitlesOnlyATextThatBeginsWithAModelTitle) {
  Start();
  // The four cases are a known title with a tail, an empty text, a text of the user's own and a
  // bare title. In the first, "Dekketverrsnitt" is exchanged for the T-beam's title while " over
  // kjeller" is kept; the empty text becomes the whole new title, and the user's own text comes
  // back unchanged.
  const struct {
    std::string text;
    int model;
    std::string expected;
  } cases[] = {
      {"Dekketverrsnitt over kjeller", SECT_MODEL_TEE_BEAM, "T-formet bjelketverrsnitt over kjeller"},
      {"", SECT_MODEL_RECT_COLUMN, "Rektangulært søyletverrsnitt"},
      {"Bjelke i akse 3", SECT_MODEL_SLAB, "Bjelke i akse 3"},
      {"Enkeltarmert vegg", SECT_MODEL_DOUBLE_WALL, "Dobbeltarmert vegg"},
  };
  for (const auto& c : cases) EXPECT_EQ(CVelgModellDialog::RetitledContents(c.text, c.model), c.expected) << c.text;
}

TEST_F(AppTest, TheChooserOpensOnTheApplicationsModelAndChoosesTheNextOne) {
  CTvxKolm1App& app = Start();
  EXPECT_EQ(CVelgModellDialog::IndexOfModel(0), 1);
  EXPECT_EQ(CVelgModellDialog::IndexOfModel(42), 0);
  EXPECT_EQ(CVelgModellDialog::CommandOfControl(2086), ID_SECT_MODEL_DOUBLE_WALL);
  std::string shownFirst;
  // The script has to be in place before ID_FILE_NEW is sent, since it plays the user while the
  // command has the dialog open. It runs inside that command, so the text first shown is carried
  // out through shownFirst and compared afterwards.
  DialogScript script([&](CDialog& d) {
    EXPECT_EQ(d.GetTemplateId(), IDD_SECT_NEW_DOCUMENT);
    shownFirst = d.GetDlgItemText(IDC_SECT_CONTENTS);
    // The contents get a tail before the model is changed, so that the next check proves two
    // things: the title is exchanged as soon as the button is pressed, not at OK, and " i akse B"
    // survives it.
    d.SetDlgItemText(IDC_SECT_CONTENTS, "Rektangulært bjelketverrsnitt i akse B");
    d.PressButton(2082);  // the T-beam
    EXPECT_EQ(d.GetDlgItemText(IDC_SECT_CONTENTS), "T-formet bjelketverrsnitt i akse B");
    d.PressButton(IDOK);
    return d.GetResult();
  });
  ASSERT_TRUE(Command(ID_FILE_NEW));
  EXPECT_EQ(shownFirst, "Rektangulært bjelketverrsnitt");
  CTvxKolm1Doc* doc = ActiveDocument();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetRoot()->GetModelType(), SECT_MODEL_TEE_BEAM);
  EXPECT_EQ(doc->GetContentText(), "T-formet bjelketverrsnitt i akse B");
  // The choice is also kept by the application, so the T-beam is now its model for new documents.
  EXPECT_EQ(app.GetNewModelType(), SECT_MODEL_TEE_BEAM);
}

TEST_F(AppTest, CancellingTheChooserMakesNoDocument) {
  Start();
  DialogScript script([](CDialog& d) {
    d.PressButton(IDCANCEL);
    return d.GetResult();
  });
  Command(ID_FILE_NEW);
  EXPECT_EQ(ActiveDocument(), nullptr);
}

// ---- documents and their trees

TEST_F(AppTest, EachModelGetsItsTree) {
  // The empty second entry holds the place of the model's own title, which is filled in for each
  // model below. The labels are compared as ordered lists, so a chapter in the wrong place fails
  // just as a missing one does.
  const std::vector<std::string> common = {"Materialdata", "", "Armering", "Kapasitetskontroll"};
  for (int model : kSectModelTypes) {
    SCOPED_TRACE(model);
    CTvxKolm1Doc& doc = NewDocument(model);
    const std::string title = TvxLoadString(CTvxKolm1Doc::GetModelTitleId(model));
    EXPECT_EQ(doc.GetContentText(), title);
    const TreeItem root = TreeOf();
    EXPECT_EQ(root.label, title);
    std::vector<std::string> top = common;
    top[1] = title;
    if (SectIsColumn(model)) top.push_back("Resultater for søyler");
    EXPECT_EQ(Labels(root), top);
    const TreeItem& checks = Child(root, "Kapasitetskontroll");
    // The list is built in the order of the tree: torsion comes between capacity and cracks, and
    // for beams alone. A beam thus has four entries here and other models three.
    std::vector<std::string> expected = {"Kapasitetskontroll"};
    if (SectIsBeam(model)) expected.push_back("Torsjonskontroll");
    expected.push_back("Risskontroll");
    expected.push_back("Minimumskrav som ikke er oppfylt");
    EXPECT_EQ(Labels(checks), expected);
    const TreeItem& bars = Child(root, "Armering");
    EXPECT_EQ(Labels(bars).back(), "Minimumsarmering");
    const std::vector<std::string> barItems = Labels(bars);
    const bool flange = std::find(barItems.begin(), barItems.end(), "Flensarmering") != barItems.end();
    // The flange chapter is compared in both directions: it must be there for the T-beam and
    // absent for the other models.
    EXPECT_EQ(flange, model == SECT_MODEL_TEE_BEAM);
    if (SectIsColumn(model)) {
      EXPECT_EQ(Labels(Child(root, "Resultater for søyler")),
                (std::vector<std::string>{"N/M-diagram", "Søylestivheter"}));
    }
    Command(ID_FILE_CLOSE);
  }
}

// A new frame on an ordinary screen gives the tree pane the width of its
// longest label, "Minimumskrav som ikke er oppfylt" two levels down, though
// its branch starts closed: with every branch open nothing scrolls sideways,
// and the pane takes no more than it needs.
TEST_F(AppTest, TheTreePaneShowsItsLongestLabelWhole) {
  CTvxKolm1App& app = Start();
  CMainFrame* main = app.GetKolmiFrame();
  ASSERT_NE(main, nullptr);
  // The window gets its size before any document is made, because the pane width under test is the
  // one a new frame chooses for itself. The events are processed so that the layout has settled
  // before anything is measured.
  main->GetWidget()->resize(1200, 750);
  main->ShowWindow(SW_SHOW);
  QApplication::processEvents();
  for (int model : {SECT_MODEL_RECT_COLUMN, SECT_MODEL_RECT_BEAM}) {
    SCOPED_TRACE(model);
    NewDocument(model);
    QApplication::processEvents();
    CKolmi3WaySplitter* frame = ActiveFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(Tree(), nullptr);
    auto* view = qobject_cast<QTreeView*>(Tree()->GetTreeCtrl().GetWidget());
    ASSERT_NE(view, nullptr);
    int tree = 0, right = 0, minimum = 0;
    frame->GetOuterSplitter()->GetColumnInfo(0, tree, minimum);
    frame->GetOuterSplitter()->GetColumnInfo(1, right, minimum);
    // With 1000 pixels shared by the two columns, for example, the tree must stay below 500.
    EXPECT_LT(tree, (tree + right) / 2) << "the forms keep most of the frame";
    // The branches are opened after the widths have been read, so the pane was sized while they
    // were still closed. A scroll bar whose maximum is 0 has nowhere to go, which means that the
    // widest label fits.
    view->expandAll();
    QApplication::processEvents();
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0) << "tree pane " << tree << " of " << tree + right;
    Command(ID_FILE_CLOSE);
  }
}

// The crack cases are labelled as the capacity cases are, for every model.
TEST_F(AppTest, CrackRowsAreNumberedInTheTree) {
  for (int model : {SECT_MODEL_SLAB, SECT_MODEL_RECT_BEAM, SECT_MODEL_RECT_COLUMN, SECT_MODEL_CIRCLE_COLUMN,
                    SECT_MODEL_DOUBLE_WALL}) {
    CTvxKolm1Doc& doc = NewDocument(model);
    // A new document may already hold crack rows, so the list is filled up to at least two and the
    // expected labels are built from the actual count.
    CTvxRecordList* rows = doc.GetRoot()->GetCrackSections();
    ASSERT_NE(rows, nullptr) << model;
    while (rows->GetCount() < 2) rows->Append(nullptr, 0, nullptr);
    std::vector<std::string> expected;
    for (int row = 1; row <= rows->GetCount(); ++row) expected.push_back("Snittkrefter: " + std::to_string(row));
    const TreeItem tree = TreeOf();
    const TreeItem& crack = Child(Child(tree, "Kapasitetskontroll"), "Risskontroll");
    EXPECT_EQ(Labels(crack), expected) << model;
    // The appended rows can leave the document marked as changed; clearing the mark first lets it
    // close without a question about saving.
    doc.SetModifiedFlag(false);
    Command(ID_FILE_CLOSE);
  }
}

TEST_F(AppTest, CapacityRowsAreNumberedInTheTree) {
  CTvxKolm1Doc& doc = NewDocument(SECT_MODEL_RECT_BEAM);
  CTvxRecordList* rows = doc.GetRoot()->GetCapacitySections();
  for (int i = 0; i < 3; ++i) rows->Append(nullptr, 0, nullptr);
  const TreeItem tree = TreeOf();
  const TreeItem& capacity = Child(Child(tree, "Kapasitetskontroll"), "Kapasitetskontroll");
  EXPECT_EQ(Labels(capacity), (std::vector<std::string>{"Snittkrefter: 1", "Snittkrefter: 2", "Snittkrefter: 3"}));
  // The number in a label is the row's position and does not belong to the row: when the first of
  // three goes, the former second and third become 1 and 2. The tree has to be read again, since
  // the earlier copy still holds the old labels.
  rows->RemoveAt(0, 0, nullptr);
  const TreeItem treeAfter = TreeOf();
  const TreeItem& after = Child(Child(treeAfter, "Kapasitetskontroll"), "Kapasitetskontroll");
  EXPECT_EQ(Labels(after), (std::vector<std::string>{"Snittkrefter: 1", "Snittkrefter: 2"}));
}

TEST_F(AppTest, DataAndResultCommandsFollowWhatTheDocumentHolds) {
  Start();
  for (UINT id : {ID_SECT_SHOW_MATERIAL, ID_SECT_SHOW_GEOMETRY, ID_SECT_SHOW_CAPACITY, ID_SECT_SHOW_NM})
    EXPECT_FALSE(Enabled(id)) << id;
  NewDocument(SECT_MODEL_SLAB);
  for (UINT id : {ID_SECT_SHOW_MATERIAL, ID_SECT_SHOW_GEOMETRY, ID_SECT_SHOW_BARS, ID_SECT_SHOW_CAPACITY,
                  ID_SECT_SHOW_CRACK, ID_SECT_SHOW_MINIMUM, ID_SECT_SHOW_REQUIREMENTS})
    EXPECT_TRUE(Enabled(id)) << id;
  for (UINT id : {ID_SECT_SHOW_TORSION, ID_SECT_SHOW_NM, ID_SECT_SHOW_STIFFNESS}) EXPECT_FALSE(Enabled(id)) << id;
  // The slab's document stays open behind this one, so the commands must follow the active
  // document and not the first one opened.
  NewDocument(SECT_MODEL_CIRCLE_COLUMN);
  for (UINT id : {ID_SECT_SHOW_NM, ID_SECT_SHOW_STIFFNESS}) EXPECT_TRUE(Enabled(id)) << id;
  EXPECT_FALSE(Enabled(ID_SECT_SHOW_TORSION));
  // The command selects its chapter in the tree.
  ASSERT_TRUE(Command(ID_SECT_SHOW_NM));
  CKolmiTreeControlView* tree = Tree();
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(CTreeItemRef(tree->GetTreeCtrl().GetSelectedItem(), &tree->GetTreeCtrl()).GetLabel(), "N/M-diagram");
}

TEST_F(AppTest, TheModelCommandsMarkTheActiveDocumentsModel) {
  Start();
  CCmdUI ui;
  ui.m_nID = ID_SECT_MODEL_SLAB;
  // Without a document the model commands are enabled but none is marked.
  m_app->GetKolmiFrame()->UpdateCommand(ui);
  EXPECT_TRUE(ui.m_bEnabled);
  EXPECT_EQ(ui.m_nCheck, 0);
  NewDocument(SECT_MODEL_DOUBLE_WALL);
  for (UINT id : {ID_SECT_MODEL_SLAB, ID_SECT_MODEL_DOUBLE_WALL}) {
    // Each command gets a fresh CCmdUI, so that a mark set for one cannot carry over to the next.
    CCmdUI mark;
    mark.m_nID = id;
    m_app->GetKolmiFrame()->UpdateCommand(mark);
    EXPECT_EQ(mark.m_nCheck, id == ID_SECT_MODEL_DOUBLE_WALL ? 1 : 0) << id;
  }
}

// Without a document the command sets the annex that the next new document starts with; with one
// it writes to that document. The values run 0, then 1 for the Norwegian annex, which the new beam
// takes over, then 0 by the command and 1 again by undo. An undo count of 1 also shows that making
// the document left no step of its own.
TEST_F(AppTest, TheAnnexCommandIsOneUndoableWriteOrTheNextDocumentsAnnex) {
  CTvxKolm1App& app = Start();
  ASSERT_TRUE(Command(ID_SECT_ANNEX_DEFAULT));
  EXPECT_EQ(app.GetNewAnnex(), 0);
  ASSERT_TRUE(Command(ID_SECT_ANNEX_NORWEGIAN));
  CTvxKolm1Doc& doc = NewDocument(SECT_MODEL_RECT_BEAM);
  EXPECT_EQ(doc.GetRoot()->GetNationalAnnex(), 1);
  ASSERT_TRUE(Command(ID_SECT_ANNEX_DEFAULT));
  EXPECT_EQ(doc.GetRoot()->GetNationalAnnex(), 0);
  CTvxUndoList* undo = doc.GetUndoList();
  ASSERT_NE(undo, nullptr);
  EXPECT_EQ(undo->GetUndoCount(), 1);
  EXPECT_EQ(undo->GetUndoNameId(), IDS_TVX_ACTION_WRITE_DATA);
  doc.UndoCommand();
  EXPECT_EQ(doc.GetRoot()->GetNationalAnnex(), 1);
}

TEST_F(AppTest, OnlyIndexZeroWarningsHaveTexts) {
  CTvxKolm1Doc doc;
  // A text of 0 means that there is none. Bit 0x20 appears with index 0 and index 1 to show that
  // the index decides, and 0x100000 shows that index 0 alone is not enough.
  const struct {
    UINT bit;
    int index;
    UINT text;
  } cases[] = {{0x20, 0, 20021}, {0x1000, 0, 20024}, {0x8000, 0, 20043}, {0x40000000, 0, 20035},
               {0x100000, 0, 0}, {0x20, 1, 0},       {0x800, 2, 0}};
  for (const auto& c : cases) EXPECT_EQ(doc.GetWarningMessageId(c.bit, c.index), c.text) << c.bit << " " << c.index;
}

TEST_F(AppTest, ACalculationOpensTheCapacityViewAndAFailureSaysSo) {
  CTvxKolm1Doc& doc = NewDocument(SECT_MODEL_RECT_BEAM);
  // No bars and no section forces: only what the choices can do without them.
  EXPECT_EQ(doc.ChooseResultCommand(), ID_SECT_SHOW_CAPACITY);
  // The box must be scripted before AfterCalculation, which reports a result of 0 as a failed
  // calculation.
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Kunne ikke utføre beregning");
  doc.AfterCalculation(0);
}

// A document whose file is of version 612 loses its minimum results only.
TEST_F(AppTest, AVersion612FileHasNoValidMinimumReinforcement) {
  Start();
  const std::string path = (m_work / "gammel.tvxi").string();
  {
    // The inner block ends the writing document and the older-format scope before the file is
    // opened again to be changed.
    CTvxKolm1Doc doc;
    m_app->SetNewModelType(SECT_MODEL_RECT_BEAM);
    ASSERT_TRUE(doc.OnNewDocument());
    // Two result bits are stored so that the reading can be seen to drop one and keep the other.
    doc.SetCalcState(SECT_RESULT_MINIMUM | SECT_RESULT_CAPACITY);
    doc.SetFileVersion(612);
    CTvxOlderFormatScope older;
    ASSERT_TRUE(doc.OnSaveDocument(path));
  }
  {
    // Opening for both reading and writing keeps the existing contents; for writing alone the file
    // would be emptied. The position starts at 0, so the four bytes replace the version word at
    // the front and the rest stays as saved.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    // The word is the version plus a fixed base, written with its lowest byte first whatever the
    // machine's own byte order. The number 612 alone, 0x264, would go out as 64 02 00 00.
    const auto word = static_cast<std::uint32_t>(612 + TVX_FILE_VERSION_BASE);
    const char bytes[4] = {static_cast<char>(word & 0xFF), static_cast<char>((word >> 8) & 0xFF),
                           static_cast<char>((word >> 16) & 0xFF), static_cast<char>((word >> 24) & 0xFF)};
    file.write(bytes, 4);
  }
  CHvnDocument* opened = m_app->OpenDocumentFile(path);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->GetCalcState(), SECT_RESULT_CAPACITY);
}

}  // namespace
}  // namespace sectui
