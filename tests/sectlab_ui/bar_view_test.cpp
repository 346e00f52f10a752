// The bar forms: each model's form with its grids bound to its bar lists
// (by count for beams and columns, by spacing for slabs and walls) and the
// stirrup fields only where the section has stirrups.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include <string>
#include <utility>
#include <vector>

#include "engine/concrete/rebar_layer.h"
#include "engine/concrete/stirrup.h"
#include "framework/records/tvx_helpers.h"
#include "programs/sectlab/ui/sect_bar_views.h"
#include "programs/sectlab/model/bar_lists.h"
#include "programs/sectlab/model/root_record.h"
#include "tests/sectlab_ui/sectui_fixture.h"
#include "tests/support/form_input_names.h"

namespace sectui {
namespace {

class BarView : public SectUiTest {
 protected:
  // The bar form of the active document, shown by the menu command; null
  // when the command or the frame fails.
  CBArmB1View* ShowBars() {
    if (!Command(ID_SECT_SHOW_BARS)) return nullptr;
    QApplication::processEvents();
    CKolmi3WaySplitter* frame = ActiveFrame();
    return frame ? DynamicDowncast<CBArmB1View>(frame->GetAlphaView()) : nullptr;
  }
};

TEST_F(BarView, EachModelShowsItsBarFormOverItsLists) {
  const struct {
    int model;
    const char* view;
    int grids;
    bool stirrups;
  } cases[] = {
      {SECT_MODEL_SLAB, "CBTArmDekkOB1View", 2, false},
      {SECT_MODEL_RECT_BEAM, "CBTArmBjeOB1View", 2, true},
      {SECT_MODEL_RECT_COLUMN, "CBTArmRSoyOB1View", 2, true},
      {SECT_MODEL_CIRCLE_COLUMN, "CBTArmSSoyLB1View", 1, true},
      {SECT_MODEL_DOUBLE_WALL, "CBTArmDobbVeggView", 2, false},
      {SECT_MODEL_SINGLE_WALL, "CBTArmEnkVeggView", 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    CTvxKolm1Doc& doc = NewDocument(c.model);
    // Two layers at the bottom (or the ring) that the first grid lists.
    CBTArmStrekk* bottom = doc.GetRoot()->GetTensionBars(0);
    ASSERT_NE(bottom, nullptr);
    bottom->Append(nullptr, 0, nullptr);
    QApplication::processEvents();
    CBArmB1View* view = ShowBars();
    ASSERT_NE(view, nullptr);
    EXPECT_STREQ(view->GetRuntimeClass()->m_lpszClassName, c.view);
    ASSERT_NE(view->GetBarInfo(0), nullptr);
    EXPECT_EQ(view->GetBarInfo(0)->GetRowCount(), bottom->GetCount());
    EXPECT_EQ(view->GetBarInfo(1) != nullptr, c.grids == 2);
    EXPECT_EQ(view->GetFormData().FindControl(1232) != nullptr, c.stirrups);
    doc.SetModifiedFlag(false);
    Command(ID_FILE_CLOSE);
  }
}

// The input check names a layer's value by the table of its list and the
// column's heading, as each model's bar form shows them (one class of layer
// in every list), and the stirrup fields by their box; a field bound without
// a name fails here.
TEST_F(BarView, TheInputCheckNamesEachBarTableAndStirrupFieldAsTheFormShowsThem) {
  const struct {
    int model;
    const char* tables[2];  // the titles of the first and second table; none for a form with one
    bool spacing;           // the second column is the spacing, else the count
  } cases[] = {
      {SECT_MODEL_SLAB, {"Armering i underkant", "Armering i overkant"}, true},
      {SECT_MODEL_RECT_BEAM, {"Armering i underkant", "Armering i overkant"}, false},
      {SECT_MODEL_RECT_COLUMN, {"Armering i venstre kant", "Armering i høyre kant"}, false},
      {SECT_MODEL_CIRCLE_COLUMN, {"Strekkarmering", nullptr}, false},
      {SECT_MODEL_DOUBLE_WALL, {"Armering i venstre side", "Armering i høyre side"}, true},
      {SECT_MODEL_SINGLE_WALL, {"Armering", nullptr}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    CTvxKolm1Doc& doc = NewDocument(c.model);
    for (int face = 0; face < 2; ++face)
      if (CBTArmStrekk* bars = doc.GetRoot()->GetTensionBars(face)) bars->Append(nullptr, 0, nullptr);
    QApplication::processEvents();
    CBArmB1View* view = ShowBars();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(tvxtest::UnnamedInputFields(view->GetFormData()), std::vector<std::string>());
    const std::pair<int, std::string> columns[] = {
        {CBTArmSB1Info::vcDiameter, "Ø"},
        {c.spacing ? CBTArmSB1Info::vcSpacing : CBTArmSB1Info::vcCount, c.spacing ? "CC" : "n"},
        {CBTArmSB1Info::vcBundle, "n/b"},
        {CBTArmSB1Info::vcCover, "c"}};
    for (int table = 0; table < 2; ++table) {
      CTvxSpreadInfo* info = view->GetBarInfo(table);
      ASSERT_EQ(info != nullptr, c.tables[table] != nullptr) << table;
      if (!info) continue;
      for (const auto& [viewColumn, heading] : columns) {
        const CTvxDataCell cell = info->GetCell(viewColumn, 0);
        ASSERT_NE(cell.m_pRecord, nullptr) << heading;
        EXPECT_EQ(TvxInputNameOf(*cell.m_pRecord, cell.m_nColumn), std::string(c.tables[table]) + ": " + heading);
      }
    }
    doc.SetModifiedFlag(false);
    Command(ID_FILE_CLOSE);
  }
}

// A new frame in a main window 1280 pixels wide, the tree pane as wide as
// its longest label: the bar form of each model with stirrups shows the
// stirrup fields' units inside the form pane without scrolling sideways, and
// its grids show all their columns (the units lay past the pane's edge).
TEST_F(BarView, TheStirrupFieldsShowWholeInANewFrameOnA1280PixelScreen) {
  CMainFrame* main = Start().GetKolmiFrame();
  ASSERT_NE(main, nullptr);
  main->GetWidget()->resize(1280, 960);
  main->ShowWindow(SW_SHOW);
  QApplication::processEvents();
  for (int model : {SECT_MODEL_RECT_BEAM, SECT_MODEL_RECT_COLUMN, SECT_MODEL_CIRCLE_COLUMN}) {
    SCOPED_TRACE(model);
    CTvxKolm1Doc& doc = NewDocument(model);
    QApplication::processEvents();
    CBArmB1View* view = ShowBars();
    ASSERT_NE(view, nullptr);
    // A label cut by the form pane's edge (or its scroll bar) shows part of its box.
    int units = 0;
    for (QLabel* label : view->GetWidget()->findChildren<QLabel*>()) {
      if (label->text() != QStringLiteral("mm") || !label->isVisible()) continue;
      ++units;
      EXPECT_EQ(label->visibleRegion().boundingRect().width(), label->width())
          << "a unit's box at " << label->mapTo(view->GetWidget(), QPoint(0, 0)).x() << " in a pane of "
          << view->GetWidget()->width();
    }
    EXPECT_EQ(units, 3);
    for (QAbstractScrollArea* grid : view->GetWidget()->findChildren<QAbstractScrollArea*>()) {
      if (grid != view->GetWidget()) {
        EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << "a grid scrolls sideways";
      }
    }
    doc.SetModifiedFlag(false);
    Command(ID_FILE_CLOSE);
  }
}

// The beam's stirrup fields show its stirrup and store what is typed: the
// spacing is one undoable step that marks the document changed.
TEST_F(BarView, ABeamsStirrupFieldsEditItsStirrup) {
  CMainFrame* main = Start().GetKolmiFrame();
  ASSERT_NE(main, nullptr);
  main->GetWidget()->resize(1300, 900);
  main->ShowWindow(SW_SHOW);
  CTvxKolm1Doc& doc = NewDocument(SECT_MODEL_RECT_BEAM);
  CBTArmBTvxRec* stirrup = doc.GetRoot()->GetStirrups()->GetStirrup();
  ASSERT_NE(stirrup, nullptr);
  QApplication::processEvents();
  CBArmB1View* view = ShowBars();
  ASSERT_NE(view, nullptr);
  CWnd* spacing = view->GetFormData().FindControl(1240);
  ASSERT_NE(spacing, nullptr);
  EXPECT_EQ(spacing->GetWindowText(), "300");
  EXPECT_EQ(view->GetFormData().FindControl(1236)->GetWindowText(), TvxFormatC("%.0f", stirrup->m_cover));
  EXPECT_FALSE(doc.IsModified());
  spacing->SetFocus();
  spacing->SendMessage(EM_SETSEL, 0, -1);
  QTest::keyClicks(spacing->GetWidget(), "150");
  QTest::keyClick(spacing->GetWidget(), Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_FLOAT_EQ(stirrup->m_spacing, 150);
  EXPECT_TRUE(doc.IsModified());
  doc.UndoCommand();
  QApplication::processEvents();
  EXPECT_FLOAT_EQ(stirrup->m_spacing, 300);
  EXPECT_EQ(spacing->GetWindowText(), "300");
  doc.SetModifiedFlag(false);
}

}  // namespace
}  // namespace sectui
