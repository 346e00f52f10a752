// The dialogs of the graphic views and the draw view's settings: the options
// dialog enabled by the view's options, refusing a zoom beyond the view's
// limits and handing its values back; the settings kept per kind of view;
// the colour dialog editing a working copy; a coordinate point's properties;
// the help ids and the output view's layout.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "framework/records/document.h"
#include "framework/records/ini_file.h"
#include "framework/records/record.h"
#include "framework/records/record_list.h"
#include "framework/records/spread_info.h"
#include "framework/records/undo.h"
#include "framework/shell/alpha_views.h"
#include "framework/shell/coor_figure.h"
#include "framework/shell/draw_tool.h"
#include "framework/shell/draw_view.h"
#include "framework/shell/graphic_dialogs.h"
#include "framework/shell/output_view.h"
#include "framework/shell/shell_ids.h"
#include "framework/shell/tvx_edit.h"
#include "platform/core/resources.h"
#include "platform/core/data_object.h"
#include "tests/shell/shell_fixture.h"
#include "tests/shell/point_records.h"
#include "tests/support/scripted_message_box.h"

namespace shelltest {
namespace {

using tvxtest::ScriptedMessageBox;

// A started spanframe (the application keeps the settings) with a draw view
// of a coordinate figure of three points in a window of its own.
class GraphicDialogsTest : public ShellTest {
 protected:
  // The order matters: the program must run before the records are built, and the layout needs its
  // source and columns before MakeView hands it to the figure. The view comes last because it
  // needs the parent window.
  void SetUp() override {
    ShellTest::SetUp();
    Start();
    owner = new DrawPointOwner;
    // The fixture never deletes the owner itself; it goes in as the document's root record.
    doc.SetRootRecord(owner);
    owner->CreateChildLists();
    // The tests rely on these positions: index 1 is (-700, 900) and index 2 is (-800, 700). The
    // values go straight into the fields, not through a setter.
    for (auto [x, y] : {std::pair{-900.0f, 900.0f}, {-700.0f, 900.0f}, {-800.0f, 700.0f}}) {
      auto* p = static_cast<DrawPointRecord*>(CTvxRecordList::GetAt(owner->m_pPoints->Append(nullptr, 0, nullptr)));
      p->m_x = x;
      p->m_y = y;
    }
    info.AttachSource(owner->m_pPoints);
    info.SetMainSource(owner->m_pPoints);
    info.SetColumn(0, 0);
    info.SetColumn(1, 1);
    // A failed assertion returns from SetUp at once and leaves the view null, which is why
    // TearDown checks for it.
    ASSERT_TRUE(top.Create("TvxTop", "", WS_VISIBLE, {0, 0, 600, 600}, nullptr, 0));
    view = MakeView();
  }
  // Takes things down in the reverse of SetUp: the view's window goes before its parent, and the
  // layout lets go of the point list while the document that holds the records still exists. The
  // base class comes last because it was set up first.
  void TearDown() override {
    if (view) view->DestroyWindow();
    delete view;
    top.DestroyWindow();
    info.DetachAll();
    ShellTest::TearDown();
  }
  // Builds a view over the fixture's document and points. The caller owns the result and must
  // destroy its window and then delete it. The figure member is overwritten, so it refers to the
  // latest view's figure. WM_INITIALUPDATE is not sent here; a test that needs it sends it itself.
  // EXPECT is used because ASSERT cannot stand in a function that returns a value.
  CTvxDrawView* MakeView(int options = TVX_VIEW_HORZ_GRID | TVX_VIEW_VERT_GRID) {
    auto* v = new CTvxDrawView;
    EXPECT_TRUE(v->CreateView(&top, {0, 0, 560, 560}, 1, &doc));
    v->m_nOptions = options;
    figure = new CCoorFigure(0, 1, 2, 0, 1);
    v->AddFigure(figure);
    // The layout is attached first, so that the rebuild has the points to work from.
    figure->AttachSpreadInfo(&info);
    figure->RebuildObjects();
    return v;
  }
  DrawPointRecord* At(int i) { return static_cast<DrawPointRecord*>(owner->m_pPoints->GetRecord(i)); }
  // The dialog must be a CTvxDialog and the id that of a CTvxEdit in it, since the result of the
  // downcast is dereferenced unchecked.
  static CTvxEdit& Edit(CDialog& d, int id) {
    return *DynamicDowncast<CTvxEdit>(static_cast<CTvxDialog&>(d).GetFormData().FindControl(id));
  }

  CTvxDocument doc;
  DrawPointOwner* owner = nullptr;
  CTvxSpreadInfo info;
  CWnd top;
  CTvxDrawView* view = nullptr;
  CCoorFigure* figure = nullptr;
};

TEST_F(GraphicDialogsTest, TheOptionsOfferOnlyWhatTheViewHas) {
  struct Case {
    int options;
    bool grid, crossHair;
  } cases[] = {
      {TVX_VIEW_HORZ_GRID | TVX_VIEW_VERT_GRID, true, false},
      {TVX_VIEW_HORZ_CROSS, false, true},
      {0, false, false},
  };
  for (const Case& c : cases) {
    view->m_nOptions = c.options;
    // The script has to be in place before the command runs, because it answers the dialog while
    // ExecuteCommand is still under way. It ends with IDCANCEL, so no pass changes the view for
    // the next one.
    DialogScript script([&](CDialog& d) {
      for (int id : {IDC_TVX_SHOW_GRID, IDC_TVX_SNAP_TO_GRID, IDC_TVX_GRID_SPACING})
        EXPECT_EQ(d.GetDlgItem(id)->IsWindowEnabled(), c.grid) << id << " options " << c.options;
      EXPECT_EQ(d.GetDlgItem(IDC_TVX_SHOW_CROSS_HAIR)->IsWindowEnabled(), c.crossHair);
      EXPECT_TRUE(d.GetDlgItem(IDC_TVX_ZOOM_PERCENT)->IsWindowEnabled());
      // No draw frame's bars and no rulers here; the main frame's graphics tool bar is.
      for (int id : {IDC_TVX_SHOW_STATUS_BAR, IDC_TVX_SHOW_RULERS})
        EXPECT_FALSE(d.GetDlgItem(id)->IsWindowEnabled()) << id;
      EXPECT_TRUE(d.GetDlgItem(IDC_TVX_SHOW_TOOLBAR)->IsWindowEnabled());
      // The view holds its zoom as a factor and the dialog shows it in percent, so 1.0 reads 100.
      EXPECT_EQ(Edit(d, IDC_TVX_ZOOM_PERCENT).GetText(), "100");
      return IDCANCEL;
    });
    EXPECT_TRUE(view->ExecuteCommand(ID_TVX_GRAPHIC_OPTIONS));
  }
}

TEST_F(GraphicDialogsTest, AZoomBeyondTheViewsLimitIsRefusedAndTheFocusGoesBack) {
  ScriptedMessageBox boxes;
  DialogScript script([&](CDialog& d) {
    CTvxEdit& zoom = Edit(d, IDC_TVX_ZOOM_PERCENT);
    // 450 percent is a factor of 4.5, above that limit.
    zoom.SetText("450");  // the view's largest zoom is 4.0
    // The answer is queued before OnOK, which shows the box and waits for it. That nothing is
    // pending afterwards proves that the box did appear.
    boxes.Expect(IDOK);
    d.OnOK();
    EXPECT_EQ(d.GetResult(), 0) << "the dialog stays open";
    EXPECT_EQ(boxes.Pending(), 0u);
    zoom.SetText("200");
    Edit(d, IDC_TVX_GRID_SPACING).SetText("250");
    // Both boxes are set outright, to opposite states, so the checks below do not depend on how
    // the dialog opened.
    d.GetControl(IDC_TVX_SHOW_GRID)->SetCheck(BST_CHECKED);
    d.GetControl(IDC_TVX_SNAP_TO_GRID)->SetCheck(BST_UNCHECKED);
    d.OnOK();
    return d.GetResult();
  });
  ASSERT_TRUE(view->ExecuteCommand(ID_TVX_GRAPHIC_OPTIONS));
  // 200 percent comes back as the factor 2.0.
  EXPECT_FLOAT_EQ(view->m_fZoom, 2.0f);
  EXPECT_FLOAT_EQ(view->m_fGridSpacing, 250.0f);
  EXPECT_TRUE(view->m_bGrid);
  EXPECT_FALSE(view->m_bSnap);
}

TEST_F(GraphicDialogsTest, AViewOfTheSameKindStartsWithTheSettingsTheLastOneLeft) {
  view->m_fGridSpacing = 50.0f;
  view->m_bGrid = true;
  view->m_bSnap = false;
  view->SetZoom(1.5f);
  // The kind is the key to the kept settings and must be read while the view still exists.
  const std::string kind = view->GetSettingsKind();
  view->DestroyWindow();
  delete view;
  // Cleared so that TearDown does not touch the deleted view if the assertion below ends the test
  // early.
  view = nullptr;
  const CTvxDrawViewData* kept = m_app->LookupDrawViewData(kind);
  ASSERT_NE(kept, nullptr);
  EXPECT_FLOAT_EQ(kept->m_fZoom, 1.5f);
  view = MakeView();
  // The kept settings are checked only after the initial update, which MakeView leaves out.
  view->SendMessage(WM_INITIALUPDATE);
  EXPECT_FLOAT_EQ(view->m_fZoom, 1.5f);
  EXPECT_FLOAT_EQ(view->m_fGridSpacing, 50.0f);
  EXPECT_TRUE(view->m_bGrid);
  EXPECT_FALSE(view->m_bSnap);
  // The cross-hair is taken only by a view that offers one.
  EXPECT_FALSE(view->m_bCrossHair);
}

TEST_F(GraphicDialogsTest, TheDrawViewFormatIsRegisteredAtStart) {
  EXPECT_NE(CTvxDrawView::GetDrawViewClipboardFormat(), 0u);
  // Registering a name again gives the same format number, so this call only ties the format to
  // its name.
  EXPECT_EQ(CTvxDrawView::GetDrawViewClipboardFormat(), TvxRegisterClipboardFormat("HVNW DrawView"));
  CCmdUI copy, paste;
  copy.m_nID = ID_EDIT_COPY;
  paste.m_nID = ID_EDIT_PASTE;
  view->UpdateCommand(copy);
  view->UpdateCommand(paste);
  EXPECT_FALSE(copy.m_bEnabled);
  EXPECT_FALSE(paste.m_bEnabled);
}

// The platform's colour dialog answered by the test.
class ColourScript : public ITvxColourDialogService {
 public:
  // Installs itself as the colour dialog service and remembers the previous one, which the
  // destructor puts back. The object must therefore outlive every dialog it is to answer.
  explicit ColourScript(COLORREF answer) : m_answer(answer), m_prev(TvxSetColourDialogService(this)) {}
  ~ColourScript() override { TvxSetColourDialogService(m_prev); }
  // The colour goes both ways: the one the caller offers is recorded, then replaced by the
  // scripted answer. Returning true stands for a user who pressed OK.
  bool ChooseColour(CWnd*, COLORREF& colour) override {
    offered = colour;
    colour = m_answer;
    return true;
  }
  COLORREF offered = 0;

 private:
  COLORREF m_answer;
  ITvxColourDialogService* m_prev;
};

TEST_F(GraphicDialogsTest, TheColoursDialogEditsACopyThatOnlyOkStores) {
  // The program's colour table (loaded at start), with known colours.
  const size_t count = m_app->GetColours().size();
  ASSERT_GE(count, 3u);
  std::vector<COLORREF> known(count, RGB(3, 3, 3));
  known[0] = RGB(1, 1, 1);
  known[1] = RGB(2, 2, 2);
  m_app->SetColours(known);
  ColourScript chooser(RGB(200, 100, 50));
  // Cancel has to come first. It leaves entry 1 at RGB(2, 2, 2), so the second pass is offered
  // that colour again; after an OK the offer would be RGB(200, 100, 50) and the check in the
  // script would fail.
  for (int answer : {IDCANCEL, IDOK}) {
    DialogScript script([&](CDialog& d) {
      auto& colours = static_cast<CGrafikkFargerDialog&>(d);
      EXPECT_EQ(d.GetControl(IDC_TVX_COLOUR_LIST)->GetCount(), static_cast<int>(count));
      d.GetControl(IDC_TVX_COLOUR_LIST)->SetCurSel(1);
      colours.OnEdit();
      EXPECT_EQ(chooser.offered, RGB(2, 2, 2));
      // The working copy has changed in both passes; only the program's table, checked after the
      // dialog, tells Cancel from OK.
      EXPECT_EQ(colours.m_colours[1], RGB(200, 100, 50));
      if (answer == IDOK) d.OnOK();
      return answer;
    });
    m_app->EditColours();
    const COLORREF expected = answer == IDOK ? RGB(200, 100, 50) : RGB(2, 2, 2);
    EXPECT_EQ(m_app->GetColours()[1], expected) << answer;
    EXPECT_EQ(m_app->GetColours()[0], RGB(1, 1, 1));
  }
  // What OK stored is in the user's settings.
  CUserIniFile settings;
  EXPECT_EQ(settings.ReadColour(1, 0), RGB(200, 100, 50));
  EXPECT_EQ(settings.ReadColour(0, 0), RGB(1, 1, 1));
}

TEST_F(GraphicDialogsTest, ATableColourIsTheUsersElseTheProgramsDefault) {
  // The program's table (loaded at start) with known colours, and defaults
  // that go one entry beyond it.
  const int count = static_cast<int>(m_app->GetColours().size());
  ASSERT_GE(count, 2);
  std::vector<COLORREF> known(static_cast<size_t>(count), RGB(3, 3, 3));
  known[1] = RGB(2, 2, 2);
  m_app->SetColours(known);
  const std::vector<COLORREF> defaults(static_cast<size_t>(count) + 1, RGB(30, 0, 0));
  struct Case {
    int entry;
    COLORREF expected;
  };
  // With a table of 16 colours there are 17 defaults: entries 1 and 15 come from the table, entry
  // 16 from the defaults, and 17 and -1 lie outside both and give 0.
  for (const Case& c : {Case{1, RGB(2, 2, 2)}, Case{count - 1, RGB(3, 3, 3)}, Case{count, RGB(30, 0, 0)},
                        Case{count + 1, 0}, Case{-1, 0}}) {
    EXPECT_EQ(m_app->TableColour(c.entry, defaults), c.expected) << c.entry;
    // The free function asks the running program.
    EXPECT_EQ(HvnTableColour(c.entry, defaults), c.expected) << c.entry;
  }
}

// A plain TEST without the fixture, so no program is started and there is no table to ask. Entries
// outside the defaults, or an empty list of defaults, give 0.
TEST(TableColourWithoutProgram, IsTheDefault) {
  ASSERT_EQ(HvnGetApp(), nullptr);
  const std::vector<COLORREF> defaults = {RGB(10, 0, 0), RGB(20, 0, 0)};
  EXPECT_EQ(HvnTableColour(1, defaults), RGB(20, 0, 0));
  EXPECT_EQ(HvnTableColour(2, defaults), 0u);
  EXPECT_EQ(HvnTableColour(-1, defaults), 0u);
  EXPECT_EQ(HvnTableColour(0, {}), 0u);
}

TEST_F(GraphicDialogsTest, ThePropertiesOfAPointEditItsCoordinatesInOneUndoStep) {
  // The command works on the selected point, so the selection must come before it.
  figure->Select(figure->GetPoint(2), false, false);
  CTvxUndoList* undo = doc.GetUndoList();
  ASSERT_NE(undo, nullptr);
  DialogScript script([&](CDialog& d) {
    EXPECT_EQ(d.GetDlgItemText(IDC_TVX_POINT_X), "-800");
    EXPECT_EQ(d.GetDlgItemText(IDC_TVX_POINT_Y), "700");
    // The user types a new x and leaves the field.
    CTvxEdit& x = Edit(d, IDC_TVX_POINT_X);
    x.SetText("-750");
    // SetText alone is not typing: the test marks the field as modified and commits it, as leaving
    // the field would. A result of 0 means the value was accepted.
    x.SetModified(true);
    EXPECT_EQ(x.Commit(), 0);
    d.OnOK();
    return d.GetResult();
  });
  ASSERT_TRUE(view->ExecuteCommand(ID_TVX_PROPERTIES));
  EXPECT_FLOAT_EQ(At(2)->m_x, -750.0f);
  EXPECT_FLOAT_EQ(At(2)->m_y, 700.0f);
  EXPECT_FLOAT_EQ(At(1)->m_x, -700.0f);
  // A single undo brings the old x back.
  undo->Undo();
  EXPECT_FLOAT_EQ(At(2)->m_x, -800.0f);
}

TEST_F(GraphicDialogsTest, ViewsAnswerTheHelpHitTestWithTheirHelpId) {
  view->SetHelpId(0x20010);
  EXPECT_EQ(view->SendMessage(WM_HELPHITTEST), 0x20010);
  // The template must be registered before CreateView, since the form knows it only by its number.
  ASSERT_TRUE(TvxRegisterResourceText("DIALOG 29990 0 0 100 40 \"\"\nEND\n"));
  CHvnAlfaFormView form(29990);
  ASSERT_TRUE(form.CreateView(&top, 2, {0, 0, 100, 40}));
  // Without an id of its own the form answers with its template number plus 0x20000: 29990 is
  // 0x7526, which gives 0x27526.
  EXPECT_EQ(form.SendMessage(WM_HELPHITTEST), 29990 + 0x20000);
  // The help cannot be shown here: the box says so with the view's context.
  ScriptedMessageBox boxes;
  boxes.ExpectText(TvxLoadString(IDS_TVX_HELP_NOT_AVAILABLE));
  EXPECT_EQ(form.SendMessage(WM_COMMANDHELP), 1);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].helpId, 29990u + 0x20000);
  // With help id 0 the view reports the command as not handled, and no further box is expected.
  form.SetHelpId(0);
  EXPECT_EQ(form.SendMessage(WM_COMMANDHELP), 0);
  // The form is a local object, so its window is destroyed before the object goes out of scope.
  form.DestroyWindow();
}

TEST_F(GraphicDialogsTest, AnOutputViewKeepsOneLayoutOverTheRecordItShows) {
  CTvxOutputView output;
  CTvxSpreadInfo* layout = output.CreateSpreadInfo(nullptr, At(0));
  ASSERT_NE(layout, nullptr);
  // No layout is named here: the column goes into the one the view made above, as the checks
  // through that pointer show.
  output.SetColumnInfo(0, 1);
  EXPECT_EQ(layout->GetRowSource(), At(0));
  ASSERT_NE(layout->GetColumn(0), nullptr);
  EXPECT_EQ(layout->GetColumn(0)->m_nRecordColumn, 1);
  output.SetDataSource(At(2));
  // A new source changes the record behind the rows, not the layout object, so pointers to the
  // layout stay valid.
  EXPECT_EQ(output.GetSpreadInfo(), layout);
  EXPECT_EQ(layout->GetRowSource(), At(2));
  EXPECT_FALSE(output.OnCurrentRecordChanged(nullptr));
}

}  // namespace
}  // namespace shelltest
