// The three-pane document frame and its record tree: items that follow the
// list they show, label editing as one undo step, drops refused from the
// same document, views swapped by the selected item's classes, the split
// and placement kept per frame kind, the title and the tree keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <utility>

#include <string>
#include <vector>

#include "engine/statics/beam_run_record.h"
#include "engine/statics/loads.h"
#include "framework/records/ini_file.h"
#include "framework/records/record_list.h"
#include "framework/records/undo.h"
#include "framework/shell/alpha_views.h"
#include "framework/shell/doc_template.h"
#include "framework/shell/help_pane.h"
#include "framework/shell/shell_ids.h"
#include "framework/shell/splitter_frame.h"
#include "framework/shell/tree_view.h"
#include "platform/core/resources.h"
#include "programs/spanframe/app/span_document.h"
#include "programs/spanframe/app/span_tree.h"
#include "tests/shell/shell_fixture.h"

namespace shelltest {
namespace {

// Each test starts the application with a freshly written document and works on its active
// three-pane frame. The helpers take the frame as an argument because some tests have more than
// one.
class FrameTreeTest : public ShellTest {
 protected:
  C3WaySplitterFrame& OpenFrame(const std::string& name = "ramme.tvxj") {
    CTvxPilvoApp& app = Start({WriteDocument(name, 6000.0f)});
    auto* frame = DynamicDowncast<C3WaySplitterFrame>(app.GetMainFrame()->MDIGetActive());
    EXPECT_NE(frame, nullptr);
    return *frame;
  }
  static CTvxPilvoDoc& Doc(C3WaySplitterFrame& frame) { return *DynamicDowncast<CTvxPilvoDoc>(frame.GetDocument()); }
  static CTreeCtrlEx& Tree(C3WaySplitterFrame& frame) { return frame.GetTreeView()->GetTreeCtrl(); }
  // Items are looked up by the text of their string resource, so the tests hold no label texts of
  // the chapters. An item that is not there gives an empty reference, which tests of absence rely
  // on.
  static CTreeItemRef Item(C3WaySplitterFrame& frame, UINT textId) {
    return Tree(frame).FindItemByLabel(TvxLoadString(textId));
  }
  // Handles tell whether an item is still the same one, which Labels cannot: an item deleted and
  // inserted again would have the same text.
  static std::vector<HTREEITEM> Children(const CTreeItemRef& item) {
    std::vector<HTREEITEM> out;
    // The walk ends at an empty reference, so an item without children gives an empty list.
    for (CTreeItemRef c = item.GetChild(); !c.IsEmpty(); c = c.GetNextSibling()) out.push_back(c.GetHandle());
    return out;
  }
  static std::vector<std::string> Labels(const CTreeItemRef& item) {
    std::vector<std::string> out;
    for (CTreeItemRef c = item.GetChild(); !c.IsEmpty(); c = c.GetNextSibling()) out.push_back(c.GetLabel());
    return out;
  }
  // Goes through the record's own setter, so the tree has to learn of the new name by itself; no
  // test refreshes the tree.
  static void Name(CTvxRecord* loadCase, const std::string& name) {
    loadCase->SetString(name, 0, nullptr, CLastTvxRec::colName);
  }
};

TEST_F(FrameTreeTest, ListItemsFollowInsertsAndRemovalsWithoutRebuildingTheOthers) {
  struct Case {
    const char* name;
    int how;  // 0 at the head, 1 appended, 2 before the second record
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {"appended", 1, {"G", "Q", "Ny"}},
      {"at the head", 0, {"Ny", "G", "Q"}},
      {"before the second", 2, {"G", "Ny", "Q"}},
  };
  // Every item's row is its record's index: renaming record i renames item i.
  auto renameAll = [](CTvxRecordList* list, const std::string& prefix) {
    // With three records and the prefix "R" the names are R0, R1, R2 in record order. The labels
    // read from the tree equal this list only if item i shows record i.
    std::vector<std::string> names;
    for (int i = 0; i < list->GetCount(); ++i) {
      names.push_back(prefix + std::to_string(i));
      Name(list->GetRecord(i), names.back());
    }
    return names;
  };
  for (const Case& c : cases) {
    C3WaySplitterFrame& frame = OpenFrame(std::string("liste-") + std::to_string(c.how) + ".tvxj");
    // From here on cases is the document's record list and hides the table of the same name
    // outside the loop.
    CTvxRecordList* cases = Doc(frame).GetBeam()->GetLoadCases();
    // The document comes with one load case, "G", so the list is G, Q before the insertion under
    // test. The pointer is kept because Q's row depends on where the new record goes.
    CTvxRecord* q = cases->Add(true, 0, nullptr);
    Name(q, "Q");
    CTreeItemRef list = Item(frame, IDS_BEAM_TREE_LOAD_CASES);
    ASSERT_FALSE(list.IsEmpty()) << c.name;
    // Taken before the insertion, to be compared with the handles after it.
    const std::vector<HTREEITEM> before = Children(list);
    ASSERT_EQ(before.size(), 2u) << c.name;
    // The three ways in: Add(true) appends, Add(false) puts the record at the head, and
    // InsertAt(1) puts it between G and Q.
    CTvxRecord* added = c.how == 1   ? cases->Add(true, 0, nullptr)
                        : c.how == 0 ? cases->Add(false, 0, nullptr)
                                     : cases->InsertAt(1, true, 0, nullptr);
    ASSERT_NE(added, nullptr) << c.name;
    Name(added, "Ny");
    EXPECT_EQ(Labels(list), c.labels) << c.name;
    // The items that were there are the same items.
    const std::vector<HTREEITEM> after = Children(list);
    // Equal labels alone would also come from a tree that was rebuilt; the old handles must still
    // be among the children.
    for (HTREEITEM old : before) EXPECT_NE(std::find(after.begin(), after.end(), old), after.end()) << c.name;
    EXPECT_EQ(Labels(list), renameAll(cases, "R")) << c.name;
    // "Q" (in no combination) goes; the items behind it move up a row.
    int row = 0;
    while (row < cases->GetCount() && cases->GetRecord(row) != q) ++row;
    // Q must have been found, or RemoveIndex would be given a row past the end. It is row 1 when
    // the new record was appended and row 2 in the other two cases.
    ASSERT_LT(row, cases->GetCount()) << c.name;
    cases->RemoveIndex(row, 0, nullptr);
    EXPECT_EQ(Children(list).size(), 2u) << c.name;
    // A new prefix, so labels left from the first renaming cannot pass. With Q removed from row 1,
    // the items R0 and R2 must become S0 and S1; an item that kept its old row would miss its
    // record.
    EXPECT_EQ(Labels(list), renameAll(cases, "S")) << c.name;
  }
}

TEST_F(FrameTreeTest, RemovingTheSelectedRecordSelectsItsList) {
  C3WaySplitterFrame& frame = OpenFrame();
  CTvxRecordList* cases = Doc(frame).GetBeam()->GetLoadCases();
  Name(cases->Add(true, 0, nullptr), "Q");
  CTreeItemRef list = Item(frame, IDS_BEAM_TREE_LOAD_CASES);
  // The second child is Q, the record at index 1 that is removed next.
  ASSERT_TRUE(list.GetChild().GetNextSibling().Select());
  cases->RemoveIndex(1, 0, nullptr);
  // The selection goes up to the list item and not to the neighbour G, which is still there.
  EXPECT_EQ(list.GetSelected(), list);
  EXPECT_EQ(Labels(list), (std::vector<std::string>{"G"}));
}

TEST_F(FrameTreeTest, RenamingARecordInTheTreeIsOneUndoStep) {
  C3WaySplitterFrame& frame = OpenFrame();
  CTvxUndoList* undo = Doc(frame).GetUndoList();
  // Record 0 and the list's first child are the same load case, so the test can read the name on
  // both sides.
  CTvxRecord* loadCase = Doc(frame).GetBeam()->GetLoadCases()->GetRecord(0);
  CTreeItemRef item = Item(frame, IDS_BEAM_TREE_LOAD_CASES).GetChild();
  ASSERT_TRUE(item.Select());
  // Counted after the item is selected, so that only what the label editing adds shows in the
  // comparisons below.
  const int actions = undo->GetUndoCount();

  // An empty text changes nothing.
  ASSERT_TRUE(item.EditLabel());
  Tree(frame).SetEditText("");
  // The argument says whether to cancel; false takes the text as the Enter key would. The empty
  // text is thus refused by the tree and not dropped by a cancelled edit.
  Tree(frame).EndEditLabelNow(false);
  EXPECT_EQ(item.GetLabel(), "G");
  EXPECT_EQ(undo->GetUndoCount(), actions);

  ASSERT_TRUE(item.EditLabel());
  Tree(frame).SetEditText("Egenlast");
  Tree(frame).EndEditLabelNow(false);
  std::string name;
  // Read from the record itself, since a label could change without the data behind it.
  loadCase->GetColumnText(name, CLastTvxRec::colName, 0, 0);
  EXPECT_EQ(name, "Egenlast");
  EXPECT_EQ(item.GetLabel(), "Egenlast");
  // One step for the whole edit, so a single Undo brings back the old name.
  ASSERT_EQ(undo->GetUndoCount(), actions + 1);
  EXPECT_EQ(undo->GetUndoNameId(), IDS_TVX_ACTION_WRITE_DATA);
  undo->Undo();
  // Undo works on the record; the label follows it without another call to the tree.
  EXPECT_EQ(item.GetLabel(), "G");
}

TEST_F(FrameTreeTest, ItemsWithoutLabelEditingRefuseTheEditor) {
  C3WaySplitterFrame& frame = OpenFrame();
  EXPECT_FALSE(Item(frame, IDS_BEAM_TREE_GEOMETRY).EditLabel());
  // The refusal must also leave no editor open behind it.
  EXPECT_FALSE(Tree(frame).IsEditingLabel());
}

// A source that accepts the clipboard data of the tests.
class AcceptingSource : public CTvxDataSource {
 public:
  bool CanCopy(CObject*) override { return true; }
  bool CanPaste(CObject*) override { return true; }
  // The data holds just the one test format, the same that the tree items' change views are told
  // to accept.
  std::unique_ptr<CTvxDataObject> CreateClipboardData() override {
    auto data = std::make_unique<CTvxDataObject>();
    data->SetData(Format(), "rad");
    return data;
  }
  // Only counts, so a test can tell which source was pasted into and how often.
  void Paste(const CTvxDataObject&) override { ++pastes; }
  static UINT Format() { return TvxRegisterClipboardFormat("KALVX test rows"); }
  int pastes = 0;
};

// Answers a drag by asking a tree view's drop side while the drag runs.
class DragScript : public ITvxDragDropService {
 public:
  // Installs itself as the drag service for as long as it lives and then puts back the one before,
  // so it must be a local of the test.
  DragScript() : m_prev(TvxSetDragDropService(this)) {}
  ~DragScript() override { TvxSetDragDropService(m_prev); }
  // Takes the place of the mouse loop of a real drag: it enters the target at once and drops only
  // if the target accepts. The result is what the drag's source sees, while answer keeps what the
  // target said on entering.
  DWORD DoDragDrop(const CTvxDataObject& data, DWORD, CWnd*) override {
    if (!target) return DROPEFFECT_NONE;
    answer = target->OnDragEnter(*target, data, 0, {});
    if (answer == DROPEFFECT_NONE) return answer;
    return target->OnDrop(*target, data, DROPEFFECT_COPY, {}) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
  }
  CTreeViewEx* target = nullptr;
  // Starts as a value that is neither of the effects the test expects, so a drag that never
  // reached the target is not mistaken for a refusal, which is 0.
  DWORD answer = 0xFF;

 private:
  ITvxDragDropService* m_prev;
};

TEST_F(FrameTreeTest, DropsFromTheSameDocumentAreRefusedAndOthersPasted) {
  const std::string second = WriteDocument("b.tvxj", 5000.0f);
  CTvxPilvoApp& app = Start({WriteDocument("a.tvxj", 6000.0f)});
  ASSERT_NE(app.GetDocTemplates()[0]->OpenDocumentFile(second), nullptr);
  std::vector<C3WaySplitterFrame*> frames;
  for (CMDIChildWnd* child : app.GetMainFrame()->GetChildFrames())
    if (auto* f = DynamicDowncast<C3WaySplitterFrame>(child)) frames.push_back(f);
  // Two documents with a frame each; the rest of the test needs a source and a target that differ.
  ASSERT_EQ(frames.size(), 2u);
  AcceptingSource sourceA, sourceB;
  auto addItem = [](C3WaySplitterFrame& frame, AcceptingSource& source) {
    // The item's change view belongs to a source that is a local of the test, which is why the
    // views are released by hand at the end.
    CTvxChangeView* view = source.GetChangeView(0, false);
    view->AddClipboardFormat(AcceptingSource::Format());
    return Tree(frame).InsertItem("Rader", 0, 1, view, TVI_ROOT, TVI_LAST);
  };
  CTreeItemRef itemA = addItem(*frames[0], sourceA);
  addItem(*frames[1], sourceB);
  DragScript drags;
  // Sends the tree the notice that starts a drag, as if the user had pulled the item; the tree
  // then calls the installed service, which runs the whole drag before Notify returns.
  auto drag = [&](C3WaySplitterFrame& from, const CTreeItemRef& item) {
    NMTREEVIEW nm;
    nm.hdr.code = TVN_BEGINDRAG;
    nm.itemNew = item.GetHandle();
    Tree(from).Notify(nm.hdr);
  };
  // The target is the tree the item comes from. Its source would accept the paste, so the refusal
  // can only be due to the document being the same.
  drags.target = frames[0]->GetTreeView();
  drag(*frames[0], itemA);
  EXPECT_EQ(drags.answer, DROPEFFECT_NONE);
  EXPECT_EQ(sourceA.pastes, 0);
  drags.target = frames[1]->GetTreeView();
  // The same item again, now over the other document's tree, where it is accepted and pasted once.
  drag(*frames[0], itemA);
  EXPECT_EQ(drags.answer, DROPEFFECT_COPY);
  EXPECT_EQ(sourceB.pastes, 1);
  // A move is refused.
  CTvxDataObject data;
  data.SetData(AcceptingSource::Format(), "rad");
  CTreeViewEx* viewB = frames[1]->GetTreeView();
  // Entering with this data is accepted first, so the failing drop below is down to the move
  // effect and not to the format.
  ASSERT_EQ(viewB->OnDragEnter(*viewB, data, 0, {}), DROPEFFECT_COPY);
  EXPECT_FALSE(viewB->OnDrop(*viewB, data, DROPEFFECT_MOVE, {}));
  EXPECT_EQ(sourceB.pastes, 1);
  // The application goes first, because its tree items still refer to the change views of the two
  // local sources; only then are the views released, while the sources still exist.
  Stop();
  sourceA.ReleaseChangeViews(true);
  sourceB.ReleaseChangeViews(true);
}

TEST_F(FrameTreeTest, SelectionShowsTheNamedViewsAndKeepsAViewOfTheSameClass) {
  C3WaySplitterFrame& frame = OpenFrame();
  // A second load case, so there are two neighbouring items whose records want the same view
  // class.
  Doc(frame).GetBeam()->GetLoadCases()->Add(true, 0, nullptr);
  CTreeItemRef material = Item(frame, IDS_BEAM_TREE_MATERIAL);
  ASSERT_TRUE(material.Select());
  ASSERT_NE(material.GetChangeView(), nullptr);
  // The item's change view names the class, and the frame puts a view of exactly that class in its
  // pane.
  EXPECT_EQ(frame.GetAlphaView()->GetRuntimeClass(), material.GetChangeView()->GetAlphaViewClass());
  CTreeItemRef list = Item(frame, IDS_BEAM_TREE_LOAD_CASES);
  ASSERT_TRUE(list.GetChild().Select());
  CView* caseView = frame.GetAlphaView();
  ASSERT_TRUE(list.GetChild().GetNextSibling().Select());
  // The pointers are compared, not the classes: going from one load case to the next must keep the
  // very same view.
  EXPECT_EQ(frame.GetAlphaView(), caseView);
  // The pane shows the view, and no other view is left in it.
  EXPECT_EQ(frame.GetInnerSplitter()->GetPane(0, 0), frame.GetAlphaView());
  EXPECT_TRUE(frame.GetAlphaView()->IsWindowVisible());
}

TEST_F(FrameTreeTest, TitleHoldsTheDocumentAndOneLabel) {
  C3WaySplitterFrame& frame = OpenFrame("tittel.tvxj");
  const std::string model = TvxLoadString(IDS_BEAM_MODEL_TITLE_FIRST);
  // Another item is chosen first, so a title that added each new label to the last one would show
  // both and fail below.
  ASSERT_TRUE(Item(frame, IDS_BEAM_TREE_MATERIAL).Select());
  ASSERT_TRUE(Item(frame, IDS_BEAM_MODEL_TITLE_FIRST).Select());
  EXPECT_EQ(frame.GetWindowText(), Doc(frame).GetTitle() + " - " + model);
  // A list's record is labelled with its list.
  ASSERT_TRUE(Item(frame, IDS_BEAM_TREE_LOAD_CASES).GetChild().Select());
  EXPECT_EQ(frame.GetWindowText(), Doc(frame).GetTitle() + " - " + TvxLoadString(IDS_BEAM_TREE_LOAD_CASES) + ": G");
}

TEST_F(FrameTreeTest, TreeKeysMoveTheSelection) {
  C3WaySplitterFrame& frame = OpenFrame();
  // The root item is the model itself; its first child is the material chapter, which is where one
  // step down lands.
  CTreeItemRef model = CTreeItemRef(Tree(frame).GetRootItem(), &Tree(frame));
  ASSERT_TRUE(model.Select());
  frame.ExecuteMenuCommand(ID_TVX_TREE_DOWN);
  EXPECT_EQ(CTreeItemRef(Tree(frame).GetSelectedItem(), &Tree(frame)).GetLabel(),
            TvxLoadString(IDS_BEAM_TREE_MATERIAL));
  frame.ExecuteMenuCommand(ID_TVX_TREE_UP);
  EXPECT_EQ(Tree(frame).GetSelectedItem(), model.GetHandle());
  frame.ExecuteMenuCommand(ID_TVX_TREE_END);
  // Checks only that End leaves the root, so the test holds whichever item comes last.
  EXPECT_NE(Tree(frame).GetSelectedItem(), model.GetHandle());
  frame.ExecuteMenuCommand(ID_TVX_TREE_HOME);
  EXPECT_EQ(Tree(frame).GetSelectedItem(), model.GetHandle());
}

TEST_F(FrameTreeTest, NewFrameIsSplitByDefaultAndTakesBackTheSavedSplit) {
  CTvxPilvoApp& app = Start({});
  CTvxMDIFrameWnd* main = app.GetMainFrame();
  // A fixed size for the main window, since the size and split of a new document frame are checked
  // in pixels.
  main->MoveWindow(CRect{0, 0, 1000, 800});
  main->ExecuteMenuCommand(ID_FILE_NEW);
  auto* frame = DynamicDowncast<C3WaySplitterFrame>(main->MDIGetActive());
  ASSERT_NE(frame, nullptr);
  const CRect r = frame->GetWindowRect();
  EXPECT_EQ(r.Width(), 800);
  EXPECT_EQ(r.Height(), 500);
  // The tree takes a fifth of the width, widened to show its labels up to
  // two fifths; the top view half the height; the other panes what is left
  // inside the frame.
  int tree = 0, top = 0, minimum = 0;
  frame->GetOuterSplitter()->GetColumnInfo(0, tree, minimum);
  frame->GetInnerSplitter()->GetRowInfo(0, top, minimum);
  // For a frame 800 wide the limits are 160 and 320: an ideal width of 100 gives 160, 200 stays
  // 200, and 400 is cut to 320.
  EXPECT_EQ(tree, std::clamp(Tree(*frame).GetIdealWidth(), 160, 800 * 2 / 5));
  // Half of the frame's 500.
  EXPECT_EQ(top, 250);
  // The user moves the bars; the next frame of the kind has them there.
  frame->GetOuterSplitter()->SetColumnInfo(0, 230, 10);
  // The new sizes take effect with the layout, so it is run before the frame closes and its split
  // is saved.
  frame->GetOuterSplitter()->RecalcLayout();
  frame->GetInnerSplitter()->SetRowInfo(0, 140, 10);
  frame->GetInnerSplitter()->RecalcLayout();
  // Closing the frame is what writes its split and placement; the application keeps running, so
  // both can be read back at once.
  frame->OnClose();
  std::string split;
  CAppUserFile settings;
  settings.ReadString("Oppsett0", "Deling", "", split);
  // The first number is the tree's width. The comma is part of the comparison, so 2301 would not
  // pass for 230.
  EXPECT_EQ(split.substr(0, 4), "230,");
  WINDOWPLACEMENT wp;
  EXPECT_TRUE(settings.ReadWindowPlacement(0, 0, wp));
  main->ExecuteMenuCommand(ID_FILE_NEW);
  frame = DynamicDowncast<C3WaySplitterFrame>(main->MDIGetActive());
  ASSERT_NE(frame, nullptr);
  frame->GetOuterSplitter()->GetColumnInfo(0, tree, minimum);
  frame->GetInnerSplitter()->GetRowInfo(0, top, minimum);
  EXPECT_EQ(tree, 230);
  EXPECT_EQ(top, 140);
  EXPECT_EQ(frame->GetWindowRect().Width(), wp.rcNormalPosition.right - wp.rcNormalPosition.left);
}

// A frame opened at its normal size and maximised later gives the form pane
// its share of the new height, not only the drawing; restored, it is as before.
TEST_F(FrameTreeTest, AMaximisedFrameKeepsTheShareOfTheFormOverTheDrawing) {
  CTvxPilvoApp& app = Start({});
  CTvxMDIFrameWnd* main = app.GetMainFrame();
  main->MoveWindow(CRect{0, 0, 1000, 800});
  // The main window is really shown here, and events are processed after each change, so the panes
  // have their laid-out sizes when they are read.
  main->GetWidget()->show();
  main->ExecuteMenuCommand(ID_FILE_NEW);
  auto* frame = DynamicDowncast<C3WaySplitterFrame>(main->MDIGetActive());
  ASSERT_NE(frame, nullptr);
  QApplication::processEvents();
  CSplitterWnd* inner = frame->GetInnerSplitter();
  // Reads the heights at the moment of the call; the same lambda serves before, during and after
  // the maximising.
  const auto rows = [&] {
    int top = 0, bottom = 0, minimum = 0;
    inner->GetRowInfo(0, top, minimum);
    inner->GetRowInfo(1, bottom, minimum);
    return std::pair{top, bottom};
  };
  const auto [top, bottom] = rows();
  // Both panes must have a height, or the share below would be 0, 1 or a division by zero.
  ASSERT_GT(top, 0);
  ASSERT_GT(bottom, 0);
  frame->ShowWindow(SW_SHOWMAXIMIZED);
  QApplication::processEvents();
  const auto [bigTop, bigBottom] = rows();
  // The panes together must have grown by more than 100 pixels; with no real growth an unchanged
  // share would prove nothing.
  ASSERT_GT(bigTop + bigBottom, top + bottom + 100);
  const double share = static_cast<double>(top) / (top + bottom);
  // With 250 over 240 the share is 0.51, so of 700 pixels the form must get about 357, give or
  // take 7. A form left at 250 would have only 0.36.
  EXPECT_NEAR(static_cast<double>(bigTop) / (bigTop + bigBottom), share, 0.01);
  frame->ShowWindow(SW_SHOWNORMAL);
  QApplication::processEvents();
  const auto [againTop, againBottom] = rows();
  // Two pixels are allowed for rounding to whole pixels on the way up and back.
  EXPECT_NEAR(againTop, top, 2);
  EXPECT_NEAR(againBottom, bottom, 2);
}

TEST_F(FrameTreeTest, ResultChaptersComeWithTheResultsAndGoWithThem) {
  C3WaySplitterFrame& frame = OpenFrame();
  // The document is opened without results, so the chapter must not be there yet.
  EXPECT_TRUE(Item(frame, IDS_BEAM_TREE_RESULTS).IsEmpty());
  m_app->GetMainFrame()->ExecuteMenuCommand(ID_TVX_CALCULATE);
  CTreeItemRef results = Item(frame, IDS_BEAM_TREE_RESULTS);
  ASSERT_FALSE(results.IsEmpty());
  EXPECT_FALSE(Item(frame, IDS_BEAM_TREE_SECTION_FORCES).IsEmpty());
  // A new load case makes the results invalid.
  Doc(frame).GetBeam()->GetLoadCases()->Add(true, 0, nullptr);
  // Looked up anew, since the item found above has been removed and its reference must not be used
  // any more.
  EXPECT_TRUE(Item(frame, IDS_BEAM_TREE_RESULTS).IsEmpty());
}

}  // namespace
}  // namespace shelltest

namespace shelltest {
namespace {

// The help pane's rows: the sketch, the explanation and the title.
std::vector<int> Rows(CHelpDockingWnd& pane) {
  // The pane fills exactly three heights, from the top down.
  int heights[3];
  pane.GetRowHeights(heights);
  return {heights[0], heights[1], heights[2]};
}

TEST_F(ShellTest, HelpPaneRowsKeepTheirProportionsWhenItIsResized) {
  CTvxPilvoApp& app = Start();
  auto* pane = DynamicDowncast<CHelpDockingWnd>(app.GetMainFrame()->GetHelpBar());
  ASSERT_NE(pane, nullptr);
  pane->MoveWindow(CRect{0, 0, 200, 310});
  // Three rows have two bars between them, and only what the bars leave is shared out.
  const int bars = 2 * pane->GetSplitter().GetBarWidth();
  // 200 : 20 : 80 at the start.
  std::vector<int> rows = Rows(*pane);
  // 200 of 300 parts is two thirds, and 20 of 300 is a fifteenth. With bars of 5 pixels, 310
  // leaves 300, which gives rows of 200 and 20.
  EXPECT_NEAR(rows[0], (310 - bars) * 2 / 3, 2);
  EXPECT_NEAR(rows[1], (310 - bars) / 15, 2);
  // The user's 100 : 100 : 100 stays a third each at double the height.
  for (int row = 0; row < 3; ++row) pane->GetSplitter().SetRowInfo(row, 100, 10);
  // The layout is run before the resize, so the three equal rows are the proportions the larger
  // pane starts from.
  pane->GetSplitter().RecalcLayout();
  pane->MoveWindow(CRect{0, 0, 200, 610});
  rows = Rows(*pane);
  for (int row = 0; row < 3; ++row) EXPECT_NEAR(rows[row], (610 - bars) / 3, 2) << row;
}

TEST_F(ShellTest, HelpPaneRowHeightsComeBackAfterARestart) {
  CTvxPilvoApp& app = Start();
  auto* pane = DynamicDowncast<CHelpDockingWnd>(app.GetMainFrame()->GetHelpBar());
  ASSERT_NE(pane, nullptr);
  pane->MoveWindow(CRect{0, 0, 200, 400});
  pane->GetSplitter().SetRowInfo(0, 150, 10);
  pane->GetSplitter().SetRowInfo(1, 60, 10);
  pane->GetSplitter().RecalcLayout();
  // The heights are read back from the pane and not assumed to be 150 and 60, because the third
  // row was not set and depends on the layout.
  const std::vector<int> before = Rows(*pane);
  // The heights are to be read from the settings once the application has stopped.
  Stop();
  std::string text;
  CAppUserFile settings;
  settings.ReadString("Oppsett1", "Deling", "", text);
  // All three heights in order, separated by commas, under a section other than the one for the
  // document frame's split.
  EXPECT_EQ(text, std::to_string(before[0]) + "," + std::to_string(before[1]) + "," + std::to_string(before[2]));
  CTvxPilvoApp& again = Start();
  auto* restored = DynamicDowncast<CHelpDockingWnd>(again.GetMainFrame()->GetHelpBar());
  ASSERT_NE(restored, nullptr);
  // The same height again gives the same rows (give or take the truncation
  // of the proportional resize).
  restored->MoveWindow(CRect{0, 0, 200, 400});
  EXPECT_NEAR(Rows(*restored)[0], before[0], 1);
  EXPECT_NEAR(Rows(*restored)[1], before[1], 1);
}

// A sketch that counts what the pane asks of it.
class CountingSketch : public CTegneInfo {
 public:
  // Counts instead of drawing, so the sketch needs no picture of its own.
  void Draw(CWnd*) override { ++draws; }
  int draws = 0;
};

TEST_F(ShellTest, HelpPaneForgetsASketchThatGoes) {
  CTvxPilvoApp& app = Start();
  auto* pane = DynamicDowncast<CHelpDockingWnd>(app.GetMainFrame()->GetHelpBar());
  ASSERT_NE(pane, nullptr);
  {
    // The inner block ends the sketch's life while the pane still shows it; nobody tells the pane
    // to let go.
    CountingSketch sketch;
    pane->SetHelpObject(&sketch, 30460, 0, 1001, -1);
    EXPECT_EQ(pane->GetHelpObject(), &sketch);
    EXPECT_EQ(sketch.m_nGroupId, 1001);
  }
  EXPECT_EQ(pane->GetHelpObject(), nullptr);
  // The template id set with the sketch is cleared too, so nothing of the old help is left in the
  // pane.
  EXPECT_EQ(pane->GetTemplateId(), 0u);
}

}  // namespace
}  // namespace shelltest
