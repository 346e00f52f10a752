// The geometry forms and the section panes: each section drawn with its
// dimensions named by their symbols, the bars where their layers put them,
// an edit of the beam's height written through the form and drawn again,
// and the wall's root node without a form but with its section.
#include <QApplication>
#include <QTest>
#include <QWidget>

#include "engine/concrete/geometry_beam.h"
#include "engine/concrete/rebar_layer.h"
#include "framework/shell/alpha_views.h"
#include "framework/shell/tvx_edit.h"
#include "programs/sectlab/ui/sect_graphics.h"
#include "programs/sectlab/ui/sect_views.h"
#include "programs/sectlab/model/root_record.h"
#include "tests/beam_ui/sketch_recorder.h"
#include "tests/sectlab_ui/sectui_fixture.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/form_input_names.h"

namespace sectui {
namespace {

using GeometryView = SectUiTest;

std::vector<std::string> DimensionLabels(const sketchtest::SketchRecorder& r) {
  std::vector<std::string> labels;
  for (const sketchtest::Stroke& s : r.strokes)
    if (s.what.rfind("dim ", 0) == 0) labels.push_back(s.text);
  return labels;
}

TEST_F(GeometryView, EachSectionIsFramedAndNamesItsDimensions) {
  const struct {
    int model;
    float worldWidth, worldHeight;  // the section and 3.5 tenths of its larger side
    std::vector<std::string> labels;
  } cases[] = {
      {SECT_MODEL_RECT_BEAM, 300 + 252, 600 + 252, {"h = %.0f", "b = %.0f"}},
      {SECT_MODEL_SLAB, 1000 + 420, 200 + 420, {"t = %.0f"}},
      {SECT_MODEL_RECT_COLUMN, 300 + 126, 300 + 126, {"h = %.0f", "b = %.0f"}},
      {SECT_MODEL_CIRCLE_COLUMN, 300 + 126, 300 + 126, {"dy = %.0f"}},
      {SECT_MODEL_DOUBLE_WALL, 1000 + 420, 200 + 420, {"t = %.0f"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    CTvxKolm1Doc& doc = NewDocument(c.model);
    CKolmiru1TvxRec& root = *doc.GetRoot();
    sketchtest::SketchRecorder r;
    ASSERT_TRUE(SectBeginSection(r, root));
    SectDrawGeometry(r, root, nullptr);
    ASSERT_EQ(r.figures.size(), 1u);
    EXPECT_FLOAT_EQ(r.figures[0].worldWidth, c.worldWidth);
    EXPECT_FLOAT_EQ(r.figures[0].worldHeight, c.worldHeight);
    EXPECT_EQ(DimensionLabels(r), c.labels);
    EXPECT_EQ(r.OpenPens(), 0);
    EXPECT_EQ(r.unmatchedRestores, 0);
  }
}

// A layer's cover is measured to its bars, so their centres lie half a
// diameter further in, as the calculation takes them: 4 ø20 at a cover of
// 50 mm in a 300 mm web have their centres 50 + 10 = 60 mm up, from 60 to
// 240 mm across, 60 mm apart; a slab's ø12 at 150 mm with a cover of 40 mm:
// six bars a metre, centred in the strip, 200 - 40 - 6 = 154 mm up.
TEST_F(GeometryView, TheBarsStandWhereTheirLayersPutThem) {
  CTvxKolm1Doc& beam = NewDocument(SECT_MODEL_RECT_BEAM);
  CBTArmStrekk* bottom = beam.GetRoot()->GetTensionBars(0);
  auto* layer = DynamicDowncast<CBTArmSTvxRec>(CTvxRecordList::GetAt(bottom->Append(nullptr, 0, nullptr)));
  ASSERT_NE(layer, nullptr);
  layer->m_diameter = 20;
  layer->m_edgeDistance = 50;
  layer->m_count = 4;
  const std::vector<SectBar> bars = SectBarsOfFace(*beam.GetRoot(), 0);
  ASSERT_EQ(bars.size(), 4u);
  const float expected[] = {60, 120, 180, 240};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(bars[i].y, expected[i], 0.01) << i;
    EXPECT_FLOAT_EQ(bars[i].z, 60);
  }
  EXPECT_TRUE(SectBarsOfFace(*beam.GetRoot(), 1).empty());

  CTvxKolm1Doc& slab = NewDocument(SECT_MODEL_SLAB);
  CBTArmStrekk* top = slab.GetRoot()->GetTensionBars(1);
  auto* mesh = DynamicDowncast<CBTArmSTvxRec>(CTvxRecordList::GetAt(top->Append(nullptr, 0, nullptr)));
  ASSERT_NE(mesh, nullptr);
  mesh->m_diameter = 12;
  mesh->m_edgeDistance = 40;
  mesh->m_spacing = 150;
  const std::vector<SectBar> perMetre = SectBarsOfFace(*slab.GetRoot(), 1);
  ASSERT_EQ(perMetre.size(), 6u);
  EXPECT_FLOAT_EQ(perMetre.front().y, 125);
  EXPECT_FLOAT_EQ(perMetre.back().y, 875);
  EXPECT_FLOAT_EQ(perMetre.front().z, 200 - 40 - 6);
}

// A column 300 wide and 500 deep lies with its depth across the pane, so each
// face stands on its own side: 3 ø20 at a cover of 50 mm in the left face
// at y = 50 + 10 = 60, z = 60, 150, 240; 2 ø16 at a cover of 40 mm in the
// right face at y = 500 - 40 - 8 = 452, z = 48 and 300 - 48 = 252. The stirrup and the outline frame the same
// 500 x 300 rectangle, and the bars lie inside it.
TEST_F(GeometryView, AColumnsFacesStandOnItsLeftAndRightSides) {
  CTvxKolm1Doc& doc = NewDocument(SECT_MODEL_RECT_COLUMN);
  CKolmiru1TvxRec& root = *doc.GetRoot();
  auto* column = DynamicDowncast<CBRSoyTGTvxRec>(root.GetGeometry());
  ASSERT_NE(column, nullptr);
  column->m_width = 300;
  column->m_depth = 500;
  const struct {
    int face, count;
    float diameter, edge;
  } layers[] = {{0, 3, 20, 50}, {1, 2, 16, 40}};
  for (const auto& l : layers) {
    CBTArmStrekk* list = root.GetTensionBars(l.face);
    ASSERT_NE(list, nullptr);
    auto* layer = DynamicDowncast<CBTArmSTvxRec>(CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr)));
    ASSERT_NE(layer, nullptr);
    layer->m_diameter = l.diameter;
    layer->m_edgeDistance = l.edge;
    layer->m_count = l.count;
  }
  SectExtent x;
  ASSERT_TRUE(SectSectionExtent(root, x));
  EXPECT_FLOAT_EQ(x.right, 500);
  EXPECT_FLOAT_EQ(x.top, 300);

  const struct {
    int face;
    std::vector<std::pair<float, float>> centres;  // y, z
    float diameter;
  } expected[] = {{0, {{60, 60}, {60, 150}, {60, 240}}, 20}, {1, {{452, 48}, {452, 252}}, 16}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.face);
    const std::vector<SectBar> bars = SectBarsOfFace(root, e.face);
    ASSERT_EQ(bars.size(), e.centres.size());
    for (size_t i = 0; i < bars.size(); ++i) {
      EXPECT_NEAR(bars[i].y, e.centres[i].first, 0.01) << i;
      EXPECT_NEAR(bars[i].z, e.centres[i].second, 0.01) << i;
      EXPECT_FLOAT_EQ(bars[i].diameter, e.diameter);
    }
  }

  // Drawn: five circles of the bars' diameters about those centres; the
  // dimensions (0.12 x 500 = 60 mm off the section) name the depth across
  // and the width up.
  sketchtest::SketchRecorder r;
  ASSERT_TRUE(SectBeginSection(r, root));
  SectDrawSectionWithBars(r, root, nullptr);
  std::vector<std::string> circles;
  for (const sketchtest::Stroke& s : r.strokes)
    if (s.what.rfind("ellipse ", 0) == 0) circles.push_back(s.what);
  EXPECT_EQ(circles, (std::vector<std::string>{"ellipse 50,70 70,50", "ellipse 50,160 70,140", "ellipse 50,250 70,230",
                                               "ellipse 444,56 460,40", "ellipse 444,260 460,244"}));
  sketchtest::SketchRecorder dims;
  ASSERT_TRUE(SectBeginSection(dims, root));
  SectDrawGeometry(dims, root, nullptr);
  EXPECT_NE(dims.Find("dim 0,-60 500,-60 h = %.0f"), nullptr);
  EXPECT_NE(dims.Find("dim -60,0 -60,300 b = %.0f"), nullptr);
  EXPECT_NE(dims.Find("rect 0,300 500,0"), nullptr);
}

TEST_F(GeometryView, EditingTheBeamsHeightRepaintsTheSectionPane) {
  CTvxKolm1Doc& doc = NewDocument(SECT_MODEL_RECT_BEAM);
  CMainFrame* main = m_app->GetKolmiFrame();
  main->GetWidget()->resize(1300, 900);
  main->ShowWindow(SW_SHOW);
  ASSERT_TRUE(Command(ID_SECT_SHOW_GEOMETRY));
  QApplication::processEvents();
  CKolmi3WaySplitter* frame = ActiveFrame();
  ASSERT_NE(frame, nullptr);
  auto* form = DynamicDowncast<CBRBjeTGB1View>(frame->GetAlphaView());
  auto* pane = DynamicDowncast<CBDekkTGB1GrafView>(frame->GetGraphicView());
  ASSERT_NE(form, nullptr);
  ASSERT_NE(pane, nullptr);
  pane->GetWidget()->repaint();
  const int drawn = pane->GetDrawCount();
  EXPECT_GT(drawn, 0);

  CWnd* edit = form->GetFormData().FindControl(1136);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->GetWindowText(), "600");
  edit->SetFocus();
  edit->SendMessage(EM_SETSEL, 0, -1);
  QTest::keyClicks(edit->GetWidget(), "750");
  QTest::keyClick(edit->GetWidget(), Qt::Key_Tab);
  QApplication::processEvents();
  auto* geometry = DynamicDowncast<CBRBjeTGTvxRec>(doc.GetRoot()->GetGeometry());
  ASSERT_NE(geometry, nullptr);
  EXPECT_FLOAT_EQ(geometry->m_height, 750);
  EXPECT_GT(pane->GetDrawCount(), drawn);
  // One undoable step.
  doc.UndoCommand();
  EXPECT_FLOAT_EQ(geometry->m_height, 600);

  // Escape takes back what was typed: the field shows the stored height, and
  // leaving it stores nothing.
  QApplication::processEvents();
  edit->SetFocus();
  edit->SendMessage(EM_SETSEL, 0, -1);
  QTest::keyClicks(edit->GetWidget(), "820");
  EXPECT_EQ(edit->GetWindowText(), "820");
  QTest::keyClick(edit->GetWidget(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(edit->GetWindowText(), "600");
  QTest::keyClick(edit->GetWidget(), Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_FLOAT_EQ(geometry->m_height, 600);
  EXPECT_EQ(edit->GetWindowText(), "600");
}

// After the limits box of a value the field refuses closes, Ctrl+Z reaches
// the frame's Undo again: the first takes back what was typed, the field
// showing the stored height, the next the width typed before.
TEST_F(GeometryView, CtrlZUndoesAfterTheLimitsBoxCloses) {
  CTvxKolm1Doc& doc = NewDocument(SECT_MODEL_RECT_BEAM);
  CMainFrame* main = m_app->GetKolmiFrame();
  main->GetWidget()->resize(1300, 900);
  main->ShowWindow(SW_SHOW);
  main->GetWidget()->activateWindow();
  ASSERT_TRUE(Command(ID_SECT_SHOW_GEOMETRY));
  QApplication::processEvents();
  auto* form = DynamicDowncast<CBRBjeTGB1View>(ActiveFrame()->GetAlphaView());
  ASSERT_NE(form, nullptr);
  auto* geometry = DynamicDowncast<CBRBjeTGTvxRec>(doc.GetRoot()->GetGeometry());
  ASSERT_NE(geometry, nullptr);
  CWnd *width = nullptr, *height = nullptr;
  for (const auto& window : form->GetFormData().GetWrappers())
    if (auto* edit = DynamicDowncast<CTvxEdit>(window.get()); edit && edit->GetControlSource()) {
      const int column = edit->GetControlSource()->GetCell().m_nColumn;
      if (column == CBRBjeTGTvxRec::colWidth) width = edit;
      if (column == CBRBjeTGTvxRec::colHeight) height = edit;
    }
  ASSERT_NE(width, nullptr);
  ASSERT_NE(height, nullptr);
  const float widthBefore = geometry->m_width, heightBefore = geometry->m_height;
  const auto type = [](CWnd* edit, const char* text) {
    edit->SetFocus();
    edit->SendMessage(EM_SETSEL, 0, -1);
    QTest::keyClicks(edit->GetWidget(), text);
    QTest::keyClick(edit->GetWidget(), Qt::Key_Tab);
    QApplication::processEvents();
  };
  type(width, "350");
  ASSERT_FLOAT_EQ(geometry->m_width, 350);
  {
    tvxtest::ScriptedMessageBox boxes;
    boxes.ExpectText("Bjelkehøyde: Grensene for gyldige verdier er 60 og 10000.\nØnsker du å endre grensene?", IDNO);
    type(height, "99999999");
    EXPECT_EQ(boxes.Pending(), 0u);
  }
  EXPECT_FLOAT_EQ(geometry->m_height, heightBefore);
  ASSERT_TRUE(height->HasFocus());
  const auto ctrlZ = [] {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
  };
  ctrlZ();
  EXPECT_EQ(height->GetWindowText(), "600");
  EXPECT_FLOAT_EQ(geometry->m_width, 350);
  ctrlZ();
  EXPECT_FLOAT_EQ(geometry->m_width, widthBefore);
  EXPECT_FLOAT_EQ(geometry->m_height, heightBefore);
}

// The dimensions a beam's or slab's geometry form shows are named in the input
// check's message by the element type and the field's symbol; a field bound
// without a name fails here.
TEST_F(GeometryView, TheInputCheckNamesEveryShownDimensionByTheFormAndItsSymbol) {
  CHvnAlfaFormView* form = nullptr;
  for (int model : {SECT_MODEL_SLAB, SECT_MODEL_RECT_BEAM, SECT_MODEL_TEE_BEAM}) {
    NewDocument(model);
    ASSERT_TRUE(Command(ID_SECT_SHOW_GEOMETRY));
    QApplication::processEvents();
    CKolmi3WaySplitter* frame = ActiveFrame();
    ASSERT_NE(frame, nullptr);
    form = DynamicDowncast<CHvnAlfaFormView>(frame->GetAlphaView());
    ASSERT_NE(form, nullptr) << model;
    EXPECT_EQ(tvxtest::UnnamedInputFields(form->GetFormData()), std::vector<std::string>()) << model;
  }
  // The tee beam's first field, its web width.
  CTvxDataCell width = form->GetSpreadInfo()->GetCell(0, 0);
  ASSERT_NE(width.m_pRecord, nullptr);
  EXPECT_EQ(TvxInputNameOf(*width.m_pRecord, width.m_nColumn), "T-formet bjelketverrsnitt: b");
}

TEST_F(GeometryView, AWallsRootShowsItsSectionWithoutAForm) {
  CTvxKolm1Doc& doc = NewDocument(SECT_MODEL_SINGLE_WALL);
  const SectViewChoice root = SectViewsOf(doc.GetRoot(), 0);
  EXPECT_EQ(root.alpha, nullptr);
  EXPECT_STREQ(root.graphic, "CBDekkTGB1GrafView");
  const SectViewChoice geometry = SectViewsOf(doc.GetRoot()->GetGeometry(), 0);
  EXPECT_STREQ(geometry.alpha, "CBVeggTGB1View");
  // The wall's own node has its form.
  QApplication::processEvents();
  ASSERT_TRUE(Command(ID_SECT_SHOW_GEOMETRY));
  CKolmi3WaySplitter* frame = ActiveFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_NE(DynamicDowncast<CBVeggTGB1View>(frame->GetAlphaView()), nullptr);
  EXPECT_NE(DynamicDowncast<CBDekkTGB1GrafView>(frame->GetGraphicView()), nullptr);
}

}  // namespace
}  // namespace sectui
