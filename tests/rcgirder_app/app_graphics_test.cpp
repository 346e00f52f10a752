// The drawings of the calculated example: the utilisation curves under the
// capacity checks and their pick dialog, and the reinforcement window where
// bars and stirrup regions are moved, stretched, drawn and edited with the
// mouse, each gesture one undo step.
#include <QCoreApplication>
#include <cmath>

#include "beam/statics_ui/beam_graphics_ids.h"
#include "engine/statics/elements.h"
#include "framework/records/document.h"
#include "framework/records/undo.h"
#include "framework/shell/shell_ids.h"
#include "platform/ui/frame.h"
#include "platform/ui/spread_sheet.h"
#include "programs/rcgirder/app/rcg_app_ids.h"
#include "programs/rcgirder/ui/rcg_input_forms.h"
#include "framework/shell/spread_control.h"
#include "programs/rcgirder/calculation/rcg_calc.h"
#include "programs/rcgirder/model/rcg_ids.h"
#include "programs/rcgirder/model/rcg_root.h"
#include "programs/rcgirder/ui/rcg_arm_graphics.h"
#include "programs/rcgirder/ui/rcg_curves.h"
#include "programs/rcgirder/ui/rcg_graphics_ids.h"
#include "programs/rcgirder/ui/rcg_schedule_dialog.h"
#include "programs/rcgirder/model/rcg_results.h"
#include "framework/records/col_info.h"
#include "tests/beam_ui/sketch_recorder.h"
#include "tests/rcgirder_app/app_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace rcgapp {
namespace {

class GraphicsTest : public AppTest {
 protected:
  template <class T>
  T* Lower(UINT command, const char* frameClass) {
    EXPECT_TRUE(m_app->GetMainFrame()->ExecuteMenuCommand(command)) << command;
    return dynamic_cast<T*>(ActiveFrame()->GetLowerFrameOf(frameClass));
  }
  CArmGrafFrame* Reinforcement() {
    auto* frame = Lower<CArmGrafFrame>(ID_RCG_SHOW_REQUIRED, "CArmGrafFrame");
    if (frame) frame->MoveWindow({0, 0, 1400, 900});
    return frame;
  }
  static void Send(CTvxDrawView* view, UINT message, POINT p, WPARAM keys = 0) {
    view->SendMessage(message, keys, MAKELPARAM(p.x, p.y));
    if (message == WM_LBUTTONDOWN) QCoreApplication::processEvents();  // the deferred press
  }
  static void Drag(CTvxDrawView* view, POINT from, POINT to) {
    Send(view, WM_MOUSEMOVE, from);
    Send(view, WM_LBUTTONDOWN, from, MK_LBUTTON);
    const POINT middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
    Send(view, WM_MOUSEMOVE, middle, MK_LBUTTON);
    Send(view, WM_MOUSEMOVE, to, MK_LBUTTON);
    Send(view, WM_LBUTTONUP, to);
  }
  static CTvxUndoList* Undo(CTvxRudalDoc* doc) { return doc->GetUndoList(); }
};

// ---------------------------------------------------------------- curves

TEST_F(GraphicsTest, TheChecksShowTheUtilisationCurvesOfTheirState) {
  CTvxRudalDoc* doc = Calculated(true);
  ASSERT_NE(doc, nullptr);
  auto* frame = Lower<CSammenKBSnittGrafFrame>(ID_RCG_SHOW_SUMMARY, "CSammenKBSnittGrafFrame");
  ASSERT_NE(frame, nullptr);
  CTvxDrawView* view = frame->GetDrawView();
  const int state = doc->GetCalcState();
  ASSERT_TRUE(state & 0x40);
  std::vector<std::string> classes;
  for (CTvxFigure* f : view->GetFigures()) classes.push_back(f->GetRuntimeClass()->m_lpszClassName);
  std::vector<std::string> expected = {"CMaxUKUtnyttFigure", "CMaxOKUtnyttFigure", "CMaxSkjarUtnyttFigure"};
  if (state & 0x100) {
    expected.push_back("CMaxRissUtnyttFigure");
    expected.push_back("CMaxSpenUtnyttFigure");
  }
  EXPECT_EQ(classes, expected);
  // Without the crack bit the state change takes the crack and stress
  // figures away; back with it they return at once.
  auto figures = [&]() -> size_t {
    auto* shown = dynamic_cast<CSammenKBSnittGrafFrame*>(ActiveFrame()->GetLowerFrameOf("CSammenKBSnittGrafFrame"));
    return shown ? shown->GetDrawView()->GetFigures().size() : 0;
  };
  if (state & 0x100) {
    doc->SetCalcState(state & ~0x100);
    EXPECT_EQ(figures(), 3u);
    doc->SetCalcState(state);
    EXPECT_EQ(figures(), 5u);
  }
}

TEST_F(GraphicsTest, AUtilisationBeyondOneHundredIsDrawnAtOneHundredAndTheBottomCurveHangs) {
  CTvxRudalDoc* doc = Calculated(true);
  ASSERT_NE(doc, nullptr);
  auto* frame = Lower<CSammenKBSnittGrafFrame>(ID_RCG_SHOW_SUMMARY, "CSammenKBSnittGrafFrame");
  ASSERT_NE(frame, nullptr);
  auto* bottom = dynamic_cast<CMaxUKUtnyttFigure*>(frame->GetDrawView()->GetFigures().at(0));
  auto* top = dynamic_cast<CMaxOKUtnyttFigure*>(frame->GetDrawView()->GetFigures().at(1));
  ASSERT_TRUE(bottom && top);
  CTvxRecord* point =
      static_cast<CStavTvxElem*>(doc->GetGirder()->GetSpans()->GetRecord(0))->GetSections()->GetRecord(2);
  CTvxRecord* summary = BeamSectionResults(point, RCG_LIST_SECTION_SUMMARY)->GetRecord(0);
  summary->SetFloat(150.0f, 0, nullptr, 1);
  float value = 0;
  ASSERT_TRUE(bottom->ValueAt(point, 1, value));
  EXPECT_FLOAT_EQ(value, 100.0f);
  ASSERT_TRUE(bottom->Collect());
  EXPECT_FLOAT_EQ(bottom->m_fLargest, 100.0f);
  // The largest value is 1000 units tall; the bottom moment below the axis.
  EXPECT_FLOAT_EQ(bottom->CurveScale(), -10.0f);
  ASSERT_TRUE(top->Collect());
  EXPECT_GT(top->CurveScale(), 0.0f);
  EXPECT_EQ(bottom->GetLabelFormat(), "%.2f");
}

TEST_F(GraphicsTest, ThePickDialogShowsTheForcesAndUtilisationsAsTheTablesDo) {
  CTvxRudalDoc* doc = Calculated(true);
  ASSERT_NE(doc, nullptr);
  auto* frame = Lower<CSammenKBSnittGrafFrame>(ID_RCG_SHOW_SUMMARY, "CSammenKBSnittGrafFrame");
  ASSERT_NE(frame, nullptr);
  CTvxDrawView* view = frame->GetDrawView();
  auto* figure = dynamic_cast<CMinMaxFigure*>(view->GetFigures().at(0));
  ASSERT_NE(figure, nullptr);
  // The first support inside the beam: the end of span 1, top in tension.
  auto* span = static_cast<CStavTvxElem*>(doc->GetGirder()->GetSpans()->GetRecord(0));
  const float x = span->GetFloat(CStavTvxElem::colLength);
  std::map<UINT, std::string> shown;
  DialogScript script([&](CDialog& d) {
    EXPECT_EQ(d.GetTemplateId(), IDD_RCG_UTILISATION_PICK);
    for (UINT id : {IDC_BEAM_PICK_SPAN, IDC_BEAM_PICK_POSITION, IDC_BEAM_PICK_MIN_MOMENT, IDC_BEAM_PICK_MAX_MOMENT,
                    UINT(IDC_RCG_PICK_BOTTOM_UTILISATION), UINT(IDC_RCG_PICK_TOP_UTILISATION),
                    UINT(IDC_RCG_PICK_SHEAR_UTILISATION), UINT(IDC_RCG_PICK_CRACK_UTILISATION)})
      shown[id] = d.GetDlgItem(static_cast<int>(id))->GetWindowText();
    return static_cast<int>(IDOK);
  });
  view->SetActiveFigure(figure);
  const POINT p = figure->FigureToDevice({x - 1.0f, 0});
  Send(view, WM_MOUSEMOVE, p);
  Send(view, WM_LBUTTONDOWN, p, MK_LBUTTON);
  Send(view, WM_LBUTTONUP, p);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown[IDC_BEAM_PICK_SPAN], "1");
  CTvxRecordList* points = span->GetSections();
  CTvxRecord* last = points->GetRecord(points->GetCount() - 1);
  CTvxRecord* summary = BeamSectionResults(last, RCG_LIST_SECTION_SUMMARY)->GetRecord(0);
  // The summary's utilisations as ratios with two decimals.
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(summary->GetFloat(5)));
  EXPECT_EQ(shown[IDC_RCG_PICK_TOP_UTILISATION], std::string(text).replace(std::string(text).find('.'), 1, ","))
      << text;
  // Over a support the smallest moment pulls the top: shown negative.
  EXPECT_EQ(shown[IDC_BEAM_PICK_MIN_MOMENT].substr(0, 1), "-");
}

// ---------------------------------------------------------------- bars

TEST_F(GraphicsTest, DraggingABottomBarDownMoreThanHalfALevelMovesItOneLevelInOneUndoStep) {
  CTvxRudalDoc* doc = Calculated(true);
  ASSERT_NE(doc, nullptr);
  CArmGrafFrame* frame = Reinforcement();
  ASSERT_NE(frame, nullptr);
  CLArmFigure* bars = frame->GetBarFigure();
  ASSERT_NE(bars, nullptr);
  CLArmFigObj* bottom = bars->GetFigureObject(true);
  ASSERT_NE(bottom, nullptr);
  ASSERT_GT(bottom->GetDrawObjectCount(), 0);
  auto* bar = dynamic_cast<CLArmDrawObject*>(bottom->GetDrawObject(0));
  CTvxRecord* record = bar->GetRecord();
  ASSERT_NE(record, nullptr);
  const int level = bar->m_level;
  const float start = bar->m_start, end = bar->m_end;
  const float step = bar->LevelStep();
  // s = 2500 / (highest level + 2)
  EXPECT_FLOAT_EQ(step, 2500.0f / static_cast<float>(bottom->HighestLevel() + 2));
  CTvxDrawView* view = frame->GetDrawView();
  view->SetActiveFigure(bars);
  float a = 0, b = 0;
  bar->BandY(a, b);
  const float middle = (start + end) / 2;
  const int before = Undo(doc)->GetUndoCount();
  // 0.4 s down keeps the level (x unchanged: same pixel column).
  Drag(view, bars->FigureToDevice({middle, b}), bars->FigureToDevice({middle, b - 0.4f * step}));
  EXPECT_EQ(record->GetInt(CKLArmSKBRec::colRow), level);
  // 0.6 s down: one level farther from the beam.
  bar = dynamic_cast<CLArmDrawObject*>(bottom->GetDrawObject(0));
  bar->BandY(a, b);
  Drag(view, bars->FigureToDevice({middle, b}), bars->FigureToDevice({middle, b - 0.6f * step}));
  EXPECT_EQ(record->GetInt(CKLArmSKBRec::colRow), level + 1);
  EXPECT_FLOAT_EQ(record->GetFloat(CKLArmSKBRec::colStart), start);
  EXPECT_FLOAT_EQ(record->GetFloat(CKLArmSKBRec::colEnd), end);
  EXPECT_EQ(Undo(doc)->GetUndoCount(), before + 1);
  EXPECT_EQ(Undo(doc)->GetUndoNameId(), 27426u);
  Undo(doc)->Undo();
  EXPECT_EQ(record->GetInt(CKLArmSKBRec::colRow), level);
}

TEST_F(GraphicsTest, AMovedBarKeepsItsEndsOffTheGridAndMovesByTheSnappedDisplacement) {
  CTvxRudalDoc* doc = Calculated();
  ASSERT_NE(doc, nullptr);
  CArmGrafFrame* frame = Reinforcement();
  ASSERT_NE(frame, nullptr);
  CLArmFigure* bars = frame->GetBarFigure();
  CTvxDrawView* view = frame->GetDrawView();
  ASSERT_TRUE(view->m_bSnap);
  ASSERT_FLOAT_EQ(view->m_fGridSpacing, 50.0f);
  // A bar typed in the table at 40-22760, off the 50 mm grid.
  {
    CTvxUndoActionScope action(Undo(doc), 27426);
    ASSERT_TRUE(bars->WriteColumn(true, 0, CKLArmSKBRec::colStart, 40, 0x400000));
    ASSERT_TRUE(bars->WriteColumn(true, 0, CKLArmSKBRec::colEnd, 22760));
  }
  CLArmFigObj* bottom = bars->GetFigureObject(true);
  auto* bar = dynamic_cast<CLArmDrawObject*>(bottom->GetDrawObject(0));
  CTvxRecord* record = bar->GetRecord();
  ASSERT_FLOAT_EQ(bar->m_start, 40.0f);
  ASSERT_FLOAT_EQ(bar->m_end, 22760.0f);
  const int level = bar->m_level;
  // Straight down by 0.6 of a level step with the mouse: one level farther
  // from the beam, the ends where they were.
  view->SetActiveFigure(bars);
  view->InvalidateAll(false);
  QCoreApplication::processEvents();
  view->RepaintNow();  // the objects' places for the hit test
  float a = 0, b = 0;
  bar->BandY(a, b);
  const float middle = 11400;
  const int before = Undo(doc)->GetUndoCount();
  Drag(view, bars->FigureToDevice({middle, b}), bars->FigureToDevice({middle, b - 0.6f * bar->LevelStep()}));
  EXPECT_EQ(record->GetInt(CKLArmSKBRec::colRow), level + 1);
  EXPECT_FLOAT_EQ(record->GetFloat(CKLArmSKBRec::colStart), 40.0f);
  EXPECT_FLOAT_EQ(record->GetFloat(CKLArmSKBRec::colEnd), 22760.0f);
  EXPECT_FLOAT_EQ(record->GetFloat(CKLArmSKBRec::colLength), 22720.0f);
  EXPECT_EQ(Undo(doc)->GetUndoCount(), before + 1);
  // Sideways the displacement snaps to the 50 mm grid, the length stays.
  bar = dynamic_cast<CLArmDrawObject*>(bottom->GetDrawObject(0));
  struct Case {
    float dx, start, end;
  } cases[] = {{0, 40, 22760}, {-20, 40, 22760}, {37, 90, 22810}, {130, 190, 22910}, {-80, -60, 22660}};
  for (const Case& c : cases) {
    float start = 0, end = 0;
    int moved = 0;
    bar->MovedValues(c.dx, 0, start, end, moved);
    EXPECT_FLOAT_EQ(start, c.start) << c.dx;
    EXPECT_FLOAT_EQ(end, c.end) << c.dx;
  }
  // Without snapping the displacement is taken as it comes.
  view->m_bSnap = false;
  float start = 0, end = 0;
  int moved = 0;
  bar->MovedValues(37, 0, start, end, moved);
  EXPECT_FLOAT_EQ(start, 77.0f);
  EXPECT_FLOAT_EQ(end, 22797.0f);
}

TEST_F(GraphicsTest, TheBarLevelsAndStretchFollowTheDrawingRules) {
  CTvxRudalDoc* doc = Calculated(true);
  ASSERT_NE(doc, nullptr);
  CArmGrafFrame* frame = Reinforcement();
  ASSERT_NE(frame, nullptr);
  CLArmFigObj* bottom = frame->GetBarFigure()->GetFigureObject(true);
  ASSERT_NE(bottom, nullptr);
  ASSERT_GT(bottom->GetDrawObjectCount(), 0);
  auto* bar = dynamic_cast<CLArmDrawObject*>(bottom->GetDrawObject(0));
  frame->GetDrawView()->m_bSnap = false;
  const int highest = bottom->m_nMaxLevel;
  const float s = 2500.0f / static_cast<float>(highest + 2);
  struct Case {
    float dy;
    int level;
    int expected;
  } cases[] = {{-0.4f * s, 0, 0}, {-0.6f * s, 0, 1}, {0.6f * s, 0, 0}, {0.6f * s, 2, 1}, {-1.6f * s, 1, 3}};
  for (const Case& c : cases) {
    bar->m_level = c.level;
    float start = 0, end = 0;
    int level = 0;
    bar->MovedValues(0, c.dy, start, end, level);
    EXPECT_EQ(level, c.expected) << c.dy << " from " << c.level;
  }
  // Stretching the left end beyond the right end: length 0 at the right end.
  bar->m_start = 1000;
  bar->m_end = 3000;
  float start = 0, end = 0;
  bar->StretchedValues(2500, 0, start, end);
  EXPECT_FLOAT_EQ(start, 3000);
  EXPECT_FLOAT_EQ(end, 3000);
}

TEST_F(GraphicsTest, TheMainBarToolWritesTheMembersDefaults) {
  CTvxRudalDoc* doc = Calculated(true);
  ASSERT_NE(doc, nullptr);
  CArmGrafFrame* frame = Reinforcement();
  ASSERT_NE(frame, nullptr);
  CLArmFigure* bars = frame->GetBarFigure();
  CTvxDrawView* view = frame->GetDrawView();
  CBetBjelkeTvxRec* root = doc->GetGirder();
  const int before = root->GetBottomBars()->GetCount();
  ASSERT_TRUE(frame->OnCmdMsg(ID_RCG_ARM_TOOL_MAIN_BARS));
  EXPECT_EQ(frame->GetToolMode(), 15);
  view->SetActiveFigure(bars);
  const float x0 = 1000, x1 = 2500;
  int kind = 0;
  float diameter = 0, spacing = 0, axis = 0;
  ASSERT_TRUE(root->GetBarEndData(x0, true, kind, diameter, spacing, axis, false));
  Drag(view, bars->FigureToDevice({x0, -1500}), bars->FigureToDevice({x1, -1500}));
  ASSERT_EQ(root->GetBottomBars()->GetCount(), before + 1);
  CTvxRecord* added = root->GetBottomBars()->GetRecord(before);
  // The beam member's defaults: its bottom diameter and axis, two bars.
  EXPECT_FLOAT_EQ(added->GetFloat(CKLArmSKBRec::colDiameter), diameter);
  EXPECT_FLOAT_EQ(added->GetFloat(CKLArmSKBRec::colLevel), axis);
  EXPECT_EQ(added->GetInt(CKLArmSKBRec::colCount), 2);
  EXPECT_EQ(kind, 2);
  EXPECT_NEAR(added->GetFloat(CKLArmSKBRec::colStart), x0, 50.0f);
  EXPECT_NEAR(added->GetFloat(CKLArmSKBRec::colEnd), x1, 50.0f);
  EXPECT_FLOAT_EQ(added->GetFloat(CKLArmSKBRec::colStartFactor), 0.0f);
  EXPECT_EQ(frame->GetBarFigure()->GetFigureObject(true)->GetDrawObjectCount(), before + 1);
  // One click gives a bar of the least length (the grid spacing) at the click.
  Send(view, WM_MOUSEMOVE, bars->FigureToDevice({4000, -1500}));
  Send(view, WM_LBUTTONDOWN, bars->FigureToDevice({4000, -1500}), MK_LBUTTON);
  Send(view, WM_LBUTTONUP, bars->FigureToDevice({4000, -1500}));
  ASSERT_EQ(root->GetBottomBars()->GetCount(), before + 2);
  EXPECT_FLOAT_EQ(root->GetBottomBars()->GetRecord(before + 1)->GetFloat(CKLArmSKBRec::colLength), 50.0f);
}

TEST_F(GraphicsTest, AStretchedBarShowsItsNewLengthInTheBarGrid) {
  CTvxRudalDoc* doc = Calculated(true);
  ASSERT_NE(doc, nullptr);
  ASSERT_TRUE(m_app->GetMainFrame()->ExecuteMenuCommand(ID_RCG_SHOW_BOTTOM_BARS));
  auto* view = dynamic_cast<CKLArmSKBView*>(ActiveFrame()->GetAlphaView());
  ASSERT_NE(view, nullptr);
  constexpr int kBarGrid = 2066;  // the bar list's grid (the input ids clash with the graphics ids here)
  CSpreadControl* grid = view->GetGrid(kBarGrid);
  ASSERT_NE(grid, nullptr);
  auto cell = [grid](int column) {
    QCoreApplication::processEvents();  // the grid fetches its shown rows
    grid->SetLong(SPR_COL, column);
    grid->SetLong(SPR_ROW, 1);
    return grid->GetText(SPR_TEXT);
  };
  // Columns 5 and 6: end and length. The example's bar runs 50-22750.
  ASSERT_EQ(cell(6), "22700");
  auto* frame = dynamic_cast<CArmGrafFrame*>(ActiveFrame()->GetLowerFrameOf("CArmGrafFrame"));
  ASSERT_NE(frame, nullptr);
  // The drawing stretches its end to 11300: 11250 long.
  {
    CTvxUndoActionScope action(Undo(doc), 27426);
    ASSERT_TRUE(frame->GetBarFigure()->WriteColumn(true, 0, CKLArmSKBRec::colEnd, 11300));
  }
  EXPECT_EQ(cell(5), "11300");
  EXPECT_EQ(cell(6), "11250");
}

// ---------------------------------------------------------------- stirrups

TEST_F(GraphicsTest, StirrupsShareTheRemainderAtBothEnds) {
  struct Case {
    float spacing;
    std::vector<float> expected;
  } cases[] = {{300, {50, 350, 650, 950}}, {250, {0, 250, 500, 750}}, {1.0f, {}}};
  for (const Case& c : cases) EXPECT_EQ(CBArmDrawObject::StirrupPositions(0, 1000, c.spacing), c.expected);
  EXPECT_EQ(CBArmDrawObject::StirrupPositions(2000, 3000, 300), (std::vector<float>{2050, 2350, 2650, 2950}));
}

TEST_F(GraphicsTest, AStirrupLabelTakesTheFirstRowWhereItKeepsClear) {
  using Extents = std::vector<std::pair<float, float>>;
  struct Case {
    const char* name;
    Extents extents;
    int rows;
    std::vector<int> expected;
  } cases[] = {
      {"apart", {{0, 400}, {500, 900}, {1000, 1400}}, 2, {0, 0, 0}},
      {"touching", {{0, 400}, {400, 800}}, 2, {0, 0}},
      {"each covers the next", {{0, 400}, {300, 700}, {600, 1000}, {900, 1300}}, 2, {0, 1, 0, 1}},
      // Three covering each other in two rows: the third goes where the row ends first.
      {"more than the rows", {{0, 400}, {100, 500}, {200, 600}}, 2, {0, 1, 0}},
      {"one row", {{0, 400}, {300, 700}}, 1, {0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(CBArmDrawObject::LabelRows(c.extents, c.rows), c.expected) << c.name;
}

namespace {
// A surface that measures as the screen does at a middle zoom: a character
// 150 figure units wide, a line 300 high.
struct MeasuringSurface : sketchtest::SketchRecorder {
  float GetTextWidth(const char* text) override { return 150.0f * static_cast<float>(QString::fromUtf8(text).size()); }
  float GetTextHeight() override { return 300.0f; }
};
}  // namespace

TEST_F(GraphicsTest, TheLabelsOfShortRegionsSideBySideKeepApart) {
  CTvxRudalDoc* doc = Calculated();
  ASSERT_NE(doc, nullptr);
  CArmGrafFrame* frame = Reinforcement();
  ASSERT_NE(frame, nullptr);
  CBArmFigure* stirrups = frame->GetStirrupFigure();
  ASSERT_NE(stirrups, nullptr);
  // Span 1's two regions made 300 mm long, side by side from its start:
  // "cc 200" and "cc 120" are each some 1000 units wide.
  {
    CTvxUndoActionScope action(Undo(doc), 27426);
    ASSERT_TRUE(stirrups->WriteColumn(0, 6, 300));
    ASSERT_TRUE(stirrups->WriteColumn(1, 5, 300));
    ASSERT_TRUE(stirrups->WriteColumn(1, 6, 600));
  }
  MeasuringSurface surface;
  stirrups->Draw(&surface);
  struct Box {
    std::string text;
    float left, right, bottom, top;
  };
  std::vector<Box> boxes;
  for (const sketchtest::Stroke& s : surface.strokes) {
    if (s.what.rfind("text ", 0) != 0 || s.text.empty()) continue;
    if (s.text.rfind("cc ", 0) != 0 && s.text.rfind("ø", 0) != 0) continue;
    float x = 0, y = 0;
    ASSERT_EQ(std::sscanf(s.what.c_str() + 5, "%f,%f", &x, &y), 2) << s.what;
    const float w = surface.GetTextWidth(s.text.c_str());
    boxes.push_back({s.text, x - w / 2, x + w / 2, y, y + surface.GetTextHeight()});
  }
  ASSERT_EQ(boxes.size(), 2 * static_cast<size_t>(stirrups->GetFigureObject(0)->GetDrawObjectCount()));
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      const Box& a = boxes[i];
      const Box& b = boxes[j];
      EXPECT_FALSE(a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top)
          << a.text << " at " << a.left << "," << a.bottom << " covers " << b.text << " at " << b.left << ","
          << b.bottom;
      // Every label stays above the figure's lower edge.
      EXPECT_GT(a.bottom, -2500.0f) << a.text;
    }
  // Regions with room keep the place the drawing is laid out for.
  const CBArmDrawObject* wide = stirrups->ObjectOfRow(6);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->m_labelRow, 0);
}

TEST_F(GraphicsTest, StretchingARegionsRightEndPastItsStartNeverInvertsIt) {
  CTvxRudalDoc* doc = Calculated(true);
  ASSERT_NE(doc, nullptr);
  CArmGrafFrame* frame = Reinforcement();
  ASSERT_NE(frame, nullptr);
  CBArmFigure* stirrups = frame->GetStirrupFigure();
  ASSERT_NE(stirrups, nullptr);
  ASSERT_FALSE(stirrups->GetObjectCount() == 0);
  auto* region = stirrups->ObjectOfRow(0);
  ASSERT_NE(region, nullptr);
  CTvxRecord* record = region->GetRecord();
  const float start = record->GetFloat(CKLArmBKBRec::colStart);
  const float end = record->GetFloat(CKLArmBKBRec::colEnd);
  ASSERT_GT(end - start, 300.0f);
  CTvxDrawView* view = frame->GetDrawView();
  view->SetActiveFigure(stirrups);
  // Select the region, then drag its right handle past its start.
  view->InvalidateAll(false);
  QCoreApplication::processEvents();
  view->RepaintNow();
  ASSERT_GT(region->m_rect.right, region->m_rect.left)
      << region->m_rect.left << "," << region->m_rect.top << " " << view->GetClientWidth() << "x"
      << view->GetClientHeight() << " fig y " << stirrups->FigureToDevice({0, 0}).y;
  const float y = -100;
  Send(view, WM_MOUSEMOVE, stirrups->FigureToDevice({region->m_start + 60, y}));
  Send(view, WM_LBUTTONDOWN, stirrups->FigureToDevice({region->m_start + 60, y}), MK_LBUTTON);
  Send(view, WM_LBUTTONUP, stirrups->FigureToDevice({region->m_start + 60, y}));
  ASSERT_TRUE(stirrups->IsSelected(region));
  const POINT handle = region->GetHandlePoint(3);
  const int before = Undo(doc)->GetUndoCount();
  Drag(view, handle, {stirrups->FigureToDevice({region->m_start - 500, y}).x, handle.y});
  const float newStart = record->GetFloat(CKLArmBKBRec::colStart);
  const float newEnd = record->GetFloat(CKLArmBKBRec::colEnd);
  EXPECT_LE(newStart, newEnd);
  EXPECT_FLOAT_EQ(newStart, start);
  EXPECT_FLOAT_EQ(newEnd, start);
  EXPECT_EQ(Undo(doc)->GetUndoCount(), before + 1);
  EXPECT_EQ(frame->GetPaneText(5), "");
  float s = 0, e = 0;
  region = stirrups->ObjectOfRow(0);
  region->m_start = region->m_spanStart + 1000;
  region->m_end = region->m_spanStart + 2000;
  region->StretchedValues(0, -1500, s, e);
  EXPECT_FLOAT_EQ(s, 1000);
  EXPECT_FLOAT_EQ(e, 1000);
}

TEST_F(GraphicsTest, AMovedRegionKeepsItsEndsOffTheGridAndMovesByTheSnappedDisplacement) {
  CTvxRudalDoc* doc = Calculated();
  ASSERT_NE(doc, nullptr);
  CArmGrafFrame* frame = Reinforcement();
  ASSERT_NE(frame, nullptr);
  CBArmFigure* stirrups = frame->GetStirrupFigure();
  ASSERT_NE(stirrups, nullptr);
  ASSERT_TRUE(frame->GetDrawView()->m_bSnap);
  // The first region of span 1 typed at 1030-4970 (from the span's start).
  {
    CTvxUndoActionScope action(Undo(doc), 27426);
    ASSERT_TRUE(stirrups->WriteColumn(0, 5, 1030));
    ASSERT_TRUE(stirrups->WriteColumn(0, 6, 4970));
  }
  struct Case {
    float dx, dy, start, end;
  } cases[] = {{0, -300, 1030, 4970}, {20, 150, 1030, 4970}, {37, 0, 1080, 5020}};
  for (const Case& c : cases) {
    CBArmDrawObject* region = stirrups->ObjectOfRow(0);
    ASSERT_NE(region, nullptr);
    CTvxRecord* record = region->GetRecord();
    {
      CTvxUndoActionScope action(Undo(doc), 27426);
      region->MoveData({c.dx, c.dy});
    }
    // Only the last move shifts the region: each case starts where the one before left it.
    EXPECT_FLOAT_EQ(record->GetFloat(CKLArmBKBRec::colStart), c.start) << c.dx << "," << c.dy;
    EXPECT_FLOAT_EQ(record->GetFloat(CKLArmBKBRec::colEnd), c.end) << c.dx << "," << c.dy;
  }
}

// ---------------------------------------------------------------- dialogs

struct DialogPath {
  const char* name;
  bool several;
  bool refuseFirst;  // a refused value before the dialog ends
  bool cancel;
};

TEST_F(GraphicsTest, ThePropertyDialogsCloseTheirUndoActionOnEveryPath) {
  CTvxRudalDoc* doc = Calculated(true);
  ASSERT_NE(doc, nullptr);
  CArmGrafFrame* frame = Reinforcement();
  ASSERT_NE(frame, nullptr);
  const DialogPath paths[] = {{"one, OK", false, false, false},
                              {"several, OK", true, false, false},
                              {"several, refused, Cancel", true, true, true},
                              {"one, refused, Cancel", false, true, true},
                              {"several, Cancel", true, false, true}};
  for (int kind = 0; kind < 2; ++kind)
    for (const DialogPath& path : paths) {
      SCOPED_TRACE(std::string(kind ? "stirrups: " : "bars: ") + path.name);
      CArmFigure* figure =
          kind ? static_cast<CArmFigure*>(frame->GetStirrupFigure()) : static_cast<CArmFigure*>(frame->GetBarFigure());
      if (kind == 0 && path.name == paths[0].name) {
        ASSERT_TRUE(frame->GetBarFigure()->AddBar(true, 2, 16, 500, 0, 1000, 2000, 1, 1));
        ASSERT_TRUE(frame->GetBarFigure()->AddBar(true, 3, 16, 500, 0, 4000, 2000, 1, 1));
      }
      CTvxFigureObject* holder = figure->GetFigureObject(0);
      ASSERT_NE(holder, nullptr);
      ASSERT_GE(holder->GetDrawObjectCount(), 2);
      // The bars added above (short enough for every limit of the dialog).
      const int a = kind ? 0 : holder->GetDrawObjectCount() - 2;
      figure->Select(holder->GetDrawObject(a), false, false);
      if (path.several) figure->Select(holder->GetDrawObject(a + 1), true, false);
      CTvxRecord* first = holder->GetDrawObject(a)->GetRecord();
      CTvxRecord* second = holder->GetDrawObject(a + 1)->GetRecord();
      const int diameterColumn = kind ? int(CKLArmBKBRec::colDiameter) : int(CKLArmSKBRec::colDiameter);
      const float before = first->GetFloat(diameterColumn);
      const float secondBefore = second->GetFloat(diameterColumn);
      const float wanted = before == 20.0f ? 25.0f : 20.0f;
      const int undoBefore = Undo(doc)->GetUndoCount();
      const int diameterField = kind ? IDC_RCG_STIRRUP_PROP_DIAMETER : IDC_RCG_BAR_DIAMETER;
      const int otherField = kind ? IDC_RCG_STIRRUP_SPACING : IDC_RCG_BAR_FACTOR1;
      tvxtest::ScriptedMessageBox boxes;
      if (path.refuseFirst) boxes.Expect(IDNO);
      DialogScript script([&](CDialog& d) {
        EXPECT_EQ(d.GetTemplateId(), kind ? IDD_RCG_STIRRUP_PROPERTIES : IDD_RCG_BAR_PROPERTIES);
        d.GetDlgItem(diameterField)->SetWindowText(kind ? "12" : "20");
        if (kind == 0) d.GetDlgItem(diameterField)->SetWindowText(wanted == 20.0f ? "20" : "25");
        if (path.refuseFirst) {
          // Spacing or factor far out of range: OK keeps the dialog open.
          CWnd* other = d.GetDlgItem(otherField);
          if (path.several && kind == 0) other = d.GetDlgItem(IDC_RCG_BAR_COUNT);
          other->SetWindowText("-99999");
          d.PressButton(IDOK);
          EXPECT_EQ(d.GetResult(), 0);
        }
        d.PressButton(path.cancel ? IDCANCEL : IDOK);
        return d.GetResult();
      });
      figure->ShowProperties();
      EXPECT_EQ(Undo(doc)->GetCurrentAction(), nullptr);
      EXPECT_FALSE(Undo(doc)->IsLocked());
      const float expected = kind ? 12.0f : wanted;
      if (path.cancel) {
        EXPECT_EQ(Undo(doc)->GetUndoCount(), undoBefore);
        EXPECT_FLOAT_EQ(first->GetFloat(diameterColumn), before);
        EXPECT_FLOAT_EQ(second->GetFloat(diameterColumn), secondBefore);
      } else {
        EXPECT_EQ(Undo(doc)->GetUndoCount(), undoBefore + 1);
        EXPECT_FLOAT_EQ(first->GetFloat(diameterColumn), expected);
        EXPECT_FLOAT_EQ(second->GetFloat(diameterColumn), path.several ? expected : secondBefore);
        // One undo step takes the dialog and the copies back.
        Undo(doc)->Undo();
        EXPECT_FLOAT_EQ(first->GetFloat(diameterColumn), before);
        EXPECT_FLOAT_EQ(second->GetFloat(diameterColumn), secondBefore);
      }
    }
}

TEST_F(GraphicsTest, TheGridsSelectTheirRecordsInTheDrawingByClass) {
  CTvxRudalDoc* doc = Calculated(true);
  ASSERT_NE(doc, nullptr);
  CArmGrafFrame* frame = Reinforcement();
  ASSERT_NE(frame, nullptr);
  CArmGrafView* view = frame->GetArmView();
  CBetBjelkeTvxRec* root = doc->GetGirder();
  CTvxRecord* bar = root->GetBottomBars()->GetRecord(0);
  CTvxRecord* region = root->GetStirrups()->GetRecord(0);
  ASSERT_TRUE(bar && region);
  // A stirrup record from the bar grid selects nothing.
  EXPECT_EQ(view->SelectGridRecord(region, 2066), 0);
  EXPECT_TRUE(frame->GetStirrupFigure()->GetSelection().empty());
  EXPECT_EQ(view->SelectGridRecord(region, 4711), 1);
  EXPECT_EQ(view->SelectGridRecord(bar, 2066), 1);
  ASSERT_EQ(frame->GetBarFigure()->GetSelection().size(), 1u);
  EXPECT_EQ(frame->GetBarFigure()->GetSelection().front()->GetRecord(), bar);
  EXPECT_EQ(view->SelectGridRecord(region, 2087), 1);
  ASSERT_EQ(frame->GetStirrupFigure()->GetSelection().size(), 1u);
  EXPECT_EQ(frame->GetStirrupFigure()->GetSelection().front()->GetRecord(), region);
}

TEST_F(GraphicsTest, TheFrameTellsPositionsAndSwitchesAutomaticRecalculationWithStatics) {
  CTvxRudalDoc* doc = Calculated(true);
  ASSERT_NE(doc, nullptr);
  CArmGrafFrame* frame = Reinforcement();
  ASSERT_NE(frame, nullptr);
  CBetBjelkeTvxRec* root = doc->GetGirder();
  ASSERT_TRUE(root->IsStaticsDone());
  // The status panes tell the mouse position along the beam and in its span.
  CLArmFigure* bars = frame->GetBarFigure();
  frame->GetDrawView()->SetActiveFigure(bars);
  const float first = static_cast<CStavTvxElem*>(root->GetSpans()->GetRecord(0))->GetFloat(CStavTvxElem::colLength);
  frame->UpdatePositions(bars->FigureToDevice({first + 1000, 0}));
  EXPECT_NEAR(std::stof(frame->GetPaneText(1)), first + 1000, 50);
  EXPECT_NEAR(std::stof(frame->GetPaneText(3)), 1000, 50);
  CCmdUI ui;
  ui.m_nID = ID_RCG_ARM_TOOL_AUTO;
  ASSERT_TRUE(frame->OnUpdateCmdUI(ui));
  EXPECT_TRUE(ui.m_bEnabled);
  EXPECT_EQ(ui.m_nCheck, root->IsAutoRecalc() ? 1 : 0);
  // Switching it recalculates the sections at once, which may show the
  // document's panes anew: the frame must not be used after.
  EXPECT_TRUE(frame->OnCmdMsg(ID_RCG_ARM_TOOL_AUTO));
}

// ---------------------------------------------------------------- automatic recalculation

TEST_F(GraphicsTest, AnEditWithAutomaticRecalculationChecksTheBarsAsACalculationDoes) {
  CTvxRudalDoc* doc = Calculated(true);
  ASSERT_NE(doc, nullptr);
  CBetBjelkeTvxRec* root = doc->GetGirder();
  const int checks = RCG_CALC_CAPACITY | RCG_CALC_CRACKS | RCG_CALC_PLACED;
  const int state = doc->GetCalcState();
  ASSERT_EQ(state & checks, checks);
  root->SetAutoRecalc(true);
  ASSERT_TRUE(root->IsAutoRecalc());
  CArmGrafFrame* frame = Reinforcement();
  ASSERT_NE(frame, nullptr);
  // The section point of span 1 whose bottom face is used the most.
  auto* span = static_cast<CStavTvxElem*>(root->GetSpans()->GetRecord(0));
  auto summary = [](CTvxRecord* p) { return BeamSectionResults(p, RCG_LIST_SECTION_SUMMARY)->GetRecord(0); };
  CTvxRecord* point = span->GetSections()->GetRecord(0);
  for (CTvxRecord* p : TvxRecordsOf<CTvxRecord>(span->GetSections()))
    if (summary(p)->GetFloat(1) > summary(point)->GetFloat(1)) point = p;
  auto provided = [&] { return BeamSectionResults(point, RCG_LIST_REQUIRED_RESULT)->GetRecord(0)->GetFloat(0); };
  const float bottomBefore = summary(point)->GetFloat(1);
  const float crackBefore = summary(point)->GetFloat(11);
  ASSERT_GT(bottomBefore, 0.1f);
  // The example's 4 ø20 along the whole beam: 4 x 314.16 = 1256.6 mm2.
  EXPECT_NEAR(provided(), 1256.6f, 1.0f);

  // Three bars instead of four, as the bar dialog writes it (one undo step):
  // 942.5 mm2, and the moment and crack checks run again on them. (Two would
  // yield under the characteristic load: with the imposed load on spans 1
  // and 3 the span moment is 173.8 kNm, 628 mm2 x 0.52 m x 500 MPa = 163.)
  {
    CTvxUndoActionScope action(Undo(doc), 27443);
    frame->GetBarFigure()->SetCountOf(0, 3, true);
  }
  EXPECT_NEAR(provided(), 942.5f, 1.0f);
  EXPECT_EQ(doc->GetCalcState() & checks, checks);
  const float bottomAfter = summary(point)->GetFloat(1);
  const float crackAfter = summary(point)->GetFloat(11);
  // Three quarters of the steel: the lever arm grows a little, so a little
  // less than 4/3 times the utilisation.
  EXPECT_GT(bottomAfter, 1.25f * bottomBefore);
  EXPECT_LT(bottomAfter, 1.34f * bottomBefore);
  EXPECT_GT(crackAfter, crackBefore);

  // Undo puts four bars back, and the recalculation after it their
  // utilisations; redo the three again.
  ASSERT_TRUE(ActiveFrame()->OnCmdMsg(ID_EDIT_UNDO));
  EXPECT_EQ(root->GetBottomBars()->GetRecord(0)->GetInt(CKLArmSKBRec::colCount), 4);
  EXPECT_NEAR(provided(), 1256.6f, 1.0f);
  EXPECT_EQ(doc->GetCalcState() & checks, checks);
  EXPECT_NEAR(summary(point)->GetFloat(1), bottomBefore, 1e-4f * bottomBefore);
  EXPECT_NEAR(summary(point)->GetFloat(11), crackBefore, 1e-4f * crackBefore);
  ASSERT_TRUE(ActiveFrame()->OnCmdMsg(ID_EDIT_REDO));
  EXPECT_NEAR(summary(point)->GetFloat(1), bottomAfter, 1e-4f * bottomAfter);

  // A calculation of the same bars finds the same utilisations (at the same
  // point: the calculation makes the section points anew).
  const int index = point->GetIndex();
  {
    // Three ø20 do not carry the span moment (MRd about 220 kNm under the
    // 231.8 of the imposed load on spans 1 and 3): one box. Their crack
    // width stays within the limit, so no second box.
    tvxtest::ScriptedMessageBox boxes;
    boxes.ExpectText("Momentkapasiteten er overskredet");
    ASSERT_TRUE(m_app->GetMainFrame()->ExecuteMenuCommand(ID_TVX_CALCULATE));
  }
  point = static_cast<CStavTvxElem*>(root->GetSpans()->GetRecord(0))->GetSections()->GetRecord(index);
  EXPECT_NEAR(summary(point)->GetFloat(1), bottomAfter, 1e-4f * bottomAfter);
  EXPECT_NEAR(summary(point)->GetFloat(11), crackAfter, 1e-4f * crackAfter);

  // Bottom bars cut off in span 2: the capacity check fails there, without a
  // box at every section point (any box fails this test), and leaves its
  // results out of the state.
  root->SetAutoRecalc(true);
  frame = Reinforcement();
  ASSERT_NE(frame, nullptr);
  {
    CTvxUndoActionScope action(Undo(doc), 27426);
    frame->GetBarFigure()->WriteColumn(true, 0, CKLArmSKBRec::colEnd, 11400);
  }
  EXPECT_FLOAT_EQ(root->GetBottomBars()->GetRecord(0)->GetFloat(CKLArmSKBRec::colEnd), 11400);
  EXPECT_FALSE(doc->GetCalcState() & RCG_CALC_CAPACITY);
  EXPECT_TRUE(doc->GetCalcState() & RCG_CALC_PLACED);
}

// ---------------------------------------------------------------- schedule settings

TEST_F(GraphicsTest, StoredScheduleDefaultsAreWhatANewDocumentOffers) {
  Start();
  CTvxRudalDoc* first = NewDocument(1);
  ASSERT_NE(first, nullptr);
  CBoyeListeKonvRec* settings = first->GetGirder()->EnsureScheduleSettings();
  ASSERT_NE(settings, nullptr);
  // A new document: closed stirrups, bent-up bars, horizontal hairpins, 0.50, 1000, B500C.
  EXPECT_EQ(settings->GetInt(CBoyeListeKonvRec::colStirrupShape), 0);
  EXPECT_EQ(settings->GetInt(CBoyeListeKonvRec::colHairpinShape), 0);
  EXPECT_FLOAT_EQ(settings->GetFloat(CBoyeListeKonvRec::colLimit), 0.5f);
  EXPECT_EQ(settings->GetString(CBoyeListeKonvRec::colHairpinSteel), "B500C");
  CTvxRecordInfo* info = settings->GetRecordInfo();
  bool widthShown = true;
  {
    DialogScript script([&](CDialog& d) {
      EXPECT_EQ(d.GetTemplateId(), IDD_RCG_SCHEDULE_SETTINGS);
      widthShown = d.GetDlgItem(IDC_RCG_SCHEDULE_WIDTH)->IsWindowVisible();
      d.GetControl(IDC_RCG_SCHEDULE_HAIRPIN_GRADE)->SetCurSel(3);
      d.GetControl(IDC_RCG_SCHEDULE_HAIRPIN_FIRST)->SetCheck(BST_UNCHECKED);
      d.GetControl(IDC_RCG_SCHEDULE_HAIRPIN_FIRST + 1)->SetCheck(BST_CHECKED);
      d.PressButton(IDC_RCG_SCHEDULE_STORE);
      d.PressButton(IDCANCEL);
      return d.GetResult();
    });
    EXPECT_FALSE(RcgRunScheduleDialog(*first, false));
  }
  EXPECT_FALSE(widthShown);
  // The open document keeps its values; a new one starts with the stored ones.
  EXPECT_EQ(settings->GetString(CBoyeListeKonvRec::colHairpinSteel), "B500C");
  CTvxRudalDoc* second = NewDocument(1);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);
  CBoyeListeKonvRec* fresh = second->GetGirder()->EnsureScheduleSettings();
  EXPECT_EQ(fresh->GetString(CBoyeListeKonvRec::colHairpinSteel), "G250");
  EXPECT_EQ(fresh->GetInt(CBoyeListeKonvRec::colHairpinShape), 1);
  EXPECT_EQ(fresh->GetString(CBoyeListeKonvRec::colMainSteel), "B500C");
  // "Hent standard" shows the stored defaults; OK writes them in one step.
  const int undo = Undo(first)->GetUndoCount();
  {
    DialogScript script([&](CDialog& d) {
      d.PressButton(IDC_RCG_SCHEDULE_FETCH);
      d.PressButton(IDOK);
      return d.GetResult();
    });
    EXPECT_TRUE(RcgRunScheduleDialog(*first, false));
  }
  EXPECT_EQ(settings->GetString(CBoyeListeKonvRec::colHairpinSteel), "G250");
  EXPECT_EQ(settings->GetInt(CBoyeListeKonvRec::colHairpinShape), 1);
  EXPECT_EQ(Undo(first)->GetUndoCount(), undo + 1);
  EXPECT_EQ(Undo(first)->GetCurrentAction(), nullptr);
  // A limit beyond 1.0 is refused and keeps the dialog open; Cancel keeps the record.
  {
    tvxtest::ScriptedMessageBox boxes;
    boxes.Expect(IDNO);
    DialogScript script([&](CDialog& d) {
      d.GetDlgItem(IDC_RCG_SCHEDULE_LIMIT)->SetWindowText("1,5");
      d.PressButton(IDOK);
      EXPECT_EQ(d.GetResult(), 0);
      d.PressButton(IDCANCEL);
      return d.GetResult();
    });
    EXPECT_FALSE(RcgRunScheduleDialog(*first, true));
  }
  EXPECT_FLOAT_EQ(settings->GetFloat(CBoyeListeKonvRec::colLimit), 0.5f);
  EXPECT_EQ(Undo(first)->GetCurrentAction(), nullptr);
  // The class's defaults go back for the other tests of this program.
  info->FindColumn(CBoyeListeKonvRec::colHairpinSteel)->SetStringDefault("B500C");
  info->FindColumn(CBoyeListeKonvRec::colHairpinShape)->SetIntDefault(0);
}

// ---------------------------------------------------------------- sections

TEST_F(GraphicsTest, APlacedSectionSnapsToTheNearestPointAndATypedDistanceStays) {
  CTvxRudalDoc* doc = Calculated(true);
  ASSERT_NE(doc, nullptr);
  CArmGrafFrame* frame = Reinforcement();
  ASSERT_NE(frame, nullptr);
  CBetBjelkeTvxRec* root = doc->GetGirder();
  ASSERT_TRUE(root->IsDesignDone());
  CArmSnittFigure* marks = frame->GetSectionFigure();
  ASSERT_NE(marks, nullptr);
  CTvxDrawView* view = frame->GetDrawView();
  auto* span = static_cast<CStavTvxElem*>(root->GetSpans()->GetRecord(1));
  const float spanStart = static_cast<CStavTvxElem*>(root->GetSpans()->GetRecord(0))->GetFloat(CStavTvxElem::colLength);
  CTvxRecordList* points = span->GetSections();
  ASSERT_GT(points->GetCount(), 4);
  const float p2 = points->GetRecord(2)->GetFloat(0), p3 = points->GetRecord(3)->GetFloat(0);
  ASSERT_GT(p3 - p2, 200.0f);
  CCmdUI ui;
  ui.m_nID = ID_RCG_ARM_TOOL_SECTION;
  ASSERT_TRUE(frame->OnUpdateCmdUI(ui));
  EXPECT_TRUE(ui.m_bEnabled);
  ASSERT_TRUE(frame->OnCmdMsg(ID_RCG_ARM_TOOL_SECTION));
  EXPECT_EQ(frame->GetToolMode(), 16);
  CTvxRecordList* sections = root->GetReinforcementSections();
  const int before = sections->GetCount();
  const int undo = Undo(doc)->GetUndoCount();
  // A click a quarter of the way from point 2 to point 3 places the section at point 2.
  const POINT p = marks->FigureToDevice({spanStart + p2 + 0.25f * (p3 - p2), 300});
  Send(view, WM_MOUSEMOVE, p);
  Send(view, WM_LBUTTONDOWN, p, MK_LBUTTON);
  Send(view, WM_LBUTTONUP, p);
  ASSERT_EQ(sections->GetCount(), before + 1);
  auto* section = static_cast<CArmSnittRec*>(sections->GetRecord(before));
  EXPECT_EQ(section->GetSpan(), span);
  EXPECT_EQ(section->GetInt(CArmSnittRec::colNumber), 2);
  EXPECT_FLOAT_EQ(section->GetFloat(CArmSnittRec::colDistance), p2);
  EXPECT_EQ(section->GetString(CArmSnittRec::colName), std::string(1, static_cast<char>('A' + before)));
  EXPECT_EQ(Undo(doc)->GetUndoCount(), undo + 1);
  // A typed distance between two points is kept and drawn there.
  const float typed = p2 + 0.4f * (p3 - p2);
  ASSERT_TRUE(
      section->SetFloat(typed, TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER, nullptr, CArmSnittRec::colDistance));
  EXPECT_FLOAT_EQ(section->GetFloat(CArmSnittRec::colDistance), typed);
  auto* mark = dynamic_cast<CArmSnittDrawObject*>(marks->FindDrawObject(section));
  ASSERT_NE(mark, nullptr);
  EXPECT_FLOAT_EQ(mark->m_distance, typed);
  EXPECT_FLOAT_EQ(mark->BeamX(), spanStart + typed);
  // A number one past the span's last point moves the section to the next span's first.
  ASSERT_TRUE(section->SetInt(points->GetCount(), TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER, nullptr,
                              CArmSnittRec::colNumber));
  EXPECT_EQ(section->GetSpan(), root->GetSpans()->GetRecord(2));
  EXPECT_EQ(section->GetInt(CArmSnittRec::colNumber), 0);
  EXPECT_FLOAT_EQ(section->GetFloat(CArmSnittRec::colDistance),
                  static_cast<CStavTvxElem*>(root->GetSpans()->GetRecord(2))->GetSections()->GetRecord(0)->GetFloat(0));
}

TEST_F(GraphicsTest, DraggingASectionMarkTakesItToTheNearestPointInOneStep) {
  CTvxRudalDoc* doc = Calculated(true);
  ASSERT_NE(doc, nullptr);
  CArmGrafFrame* frame = Reinforcement();
  ASSERT_NE(frame, nullptr);
  CBetBjelkeTvxRec* root = doc->GetGirder();
  CArmSnittFigure* marks = frame->GetSectionFigure();
  ASSERT_NE(marks, nullptr);
  auto* span = static_cast<CStavTvxElem*>(root->GetSpans()->GetRecord(0));
  CTvxRecordList* points = span->GetSections();
  ASSERT_GT(points->GetCount(), 5);
  ASSERT_TRUE(marks->AddSection(0, points->GetRecord(1)->GetFloat(0)));
  CTvxRecordList* sections = root->GetReinforcementSections();
  auto* section = static_cast<CArmSnittRec*>(sections->GetRecord(sections->GetCount() - 1));
  ASSERT_EQ(section->GetInt(CArmSnittRec::colNumber), 1);
  CTvxDrawView* view = frame->GetDrawView();
  view->InvalidateAll(false);
  QCoreApplication::processEvents();
  auto* mark = dynamic_cast<CArmSnittDrawObject*>(marks->FindDrawObject(section));
  ASSERT_NE(mark, nullptr);
  ASSERT_GT(mark->m_rect.bottom, mark->m_rect.top);
  ASSERT_TRUE(frame->OnCmdMsg(ID_BEAM_TOOL_SELECT));
  const float p1 = points->GetRecord(1)->GetFloat(0), p4 = points->GetRecord(4)->GetFloat(0);
  const int undo = Undo(doc)->GetUndoCount();
  // Grab the mark's stem and let go a little past point 4.
  const POINT from{marks->FigureToDevice({p1, 0}).x, (mark->m_rect.top + mark->m_rect.bottom) / 2};
  const POINT to{marks->FigureToDevice({p4 + 40, 0}).x, from.y};
  Drag(view, from, to);
  EXPECT_EQ(section->GetSpan(), span);
  EXPECT_EQ(section->GetInt(CArmSnittRec::colNumber), 4);
  EXPECT_FLOAT_EQ(section->GetFloat(CArmSnittRec::colDistance), p4);
  EXPECT_EQ(Undo(doc)->GetUndoCount(), undo + 1);
}

}  // namespace
}  // namespace rcgapp
