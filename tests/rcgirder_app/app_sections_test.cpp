// The reinforcement sections across the beam: the cross-section of a
// section point with the bars that pass it, the views and the dialog that
// place a section, live dragging of its mark and the sections' printout.
#include <QCoreApplication>
#include <QDir>
#include <QWidget>
#include <cstdlib>
#include <cmath>
#include <string>
#include <vector>

#include "beam/statics_ui/beam_graphics_ids.h"
#include "engine/concrete/rebar_layer.h"
#include "engine/concrete/reinforcement_data.h"
#include "engine/concrete/section.h"
#include "engine/statics/elements.h"
#include "framework/records/document.h"
#include "framework/records/framework_messages.h"
#include "framework/records/undo.h"
#include "framework/shell/shell_ids.h"
#include "framework/shell/spread_control.h"
#include "platform/core/time.h"
#include "platform/ui/frame.h"
#include "programs/rcgirder/model/rcg_ids.h"
#include "programs/rcgirder/model/rcg_reinforcement.h"
#include "programs/rcgirder/model/rcg_root.h"
#include "programs/rcgirder/model/rcg_sections.h"
#include "programs/rcgirder/ui/rcg_arm_graphics.h"
#include "programs/rcgirder/ui/rcg_graphics_ids.h"
#include "programs/rcgirder/ui/rcg_result_views.h"
#include "programs/rcgirder/ui/rcg_section_views.h"
#include "tests/support/form_input_names.h"
#include "programs/rcgirder/ui/rcg_sketches.h"
#include "tests/beam_ui/sketch_recorder.h"
#include "tests/rcgirder_app/app_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace rcgapp {
namespace {

// With TVX_DIALOG_PICTURES set, a picture of the window to look at.
void SavePicture(CWnd* window, const char* name) {
  if (const char* pictures = std::getenv("TVX_DIALOG_PICTURES"))
    window->GetWidget()->grab().save(QDir(QString::fromUtf8(pictures)).filePath(QString::fromUtf8(name)));
}

class SectionsTest : public AppTest {
 protected:
  CArmGrafFrame* Reinforcement() {
    EXPECT_TRUE(m_app->GetMainFrame()->ExecuteMenuCommand(ID_RCG_SHOW_REQUIRED));
    auto* frame = dynamic_cast<CArmGrafFrame*>(ActiveFrame()->GetLowerFrameOf("CArmGrafFrame"));
    if (frame) frame->MoveWindow({0, 0, 1400, 900});
    return frame;
  }
  static CStavTvxElem* Span(CBetBjelkeTvxRec* root, int index) {
    return static_cast<CStavTvxElem*>(root->GetSpans()->GetRecord(index));
  }
  // The first section point of a span whose position lies inside (from, to).
  static int PointBetween(CStavTvxElem* span, float from, float to) {
    CTvxRecordList* points = span->GetSections();
    for (int i = 0; i < points->GetCount(); ++i)
      if (points->GetRecord(i)->GetFloat(0) > from && points->GetRecord(i)->GetFloat(0) < to) return i;
    return -1;
  }
  static std::vector<RcgSectionBar> Face(const RcgSectionLayout& layout, bool bottom, float diameter) {
    std::vector<RcgSectionBar> out;
    for (const RcgSectionBar& bar : layout.bars)
      if (bar.bottom == bottom && bar.diameter == diameter) out.push_back(bar);
    return out;
  }
};

// ---------------------------------------------------------------- cross-section

TEST_F(SectionsTest, ASectionPointShowsTheBarsAndStirrupsThatPassIt) {
  CTvxRudalDoc* doc = Calculated(true);
  ASSERT_NE(doc, nullptr);
  CBetBjelkeTvxRec* root = doc->GetGirder();
  ASSERT_TRUE(root->IsDesignDone());
  // Two more bottom bars ø16 from 1000 to 3000 mm along the beam, at the
  // level of the ø20 bars.
  auto* extra =
      DynamicDowncast<CKLArmSKBRec>(CTvxRecordList::GetAt(root->GetBottomBars()->Append(nullptr, 0, nullptr)));
  ASSERT_NE(extra, nullptr);
  extra->SetBars(16, 2, 545, 0, 1000, 3000, 0, 1, 1);
  {
    // Calculated again, the sections take the new bars (still no warning).
    tvxtest::ScriptedMessageBox boxes;
    ASSERT_TRUE(m_app->GetMainFrame()->ExecuteMenuCommand(ID_TVX_CALCULATE));
  }
  ASSERT_TRUE(root->IsDesignDone());
  CStavTvxElem* first = Span(root, 0);
  const int inside = PointBetween(first, 1200, 2800);
  const int outside = PointBetween(first, 3400, 6800);
  ASSERT_GE(inside, 0);
  ASSERT_GE(outside, 0);

  // The example's T-beam: web 300 between overhangs of 600, height 600,
  // flange 200; stirrups ø10 with cover 35, two legs, so the bars' side
  // cover is 35 + 10 = 45. Bottom ø20 (4): outer centres at
  // 600 + 45 + 10 = 655 and 900 - 55 = 845, spacing 190 / 3 = 63.33;
  // 600 - 545 = 55 above the bottom. Bottom ø16 (2): 600 + 45 + 8 = 653 and
  // 847. Stirrup centre line 35 + 5 = 40 in from the web's sides, the
  // bottom and the top.
  struct Case {
    int point;
    size_t bottom16;
  } cases[] = {{inside, 2}, {outside, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.point);
    RcgSectionLayout layout;
    ASSERT_TRUE(RcgLayOutSectionPoint(first->GetSections()->GetRecord(c.point), layout));
    const std::vector<RcgSectionBar> main = Face(layout, true, 20);
    ASSERT_EQ(main.size(), 4u);
    const float expected[] = {655.0f, 718.333f, 781.667f, 845.0f};
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_NEAR(main[i].x, expected[i], 0.01f);
      EXPECT_NEAR(main[i].y, 55.0f, 0.01f);
    }
    const std::vector<RcgSectionBar> added = Face(layout, true, 16);
    ASSERT_EQ(added.size(), c.bottom16);
    if (c.bottom16 == 2) {
      EXPECT_NEAR(added[0].x, 653.0f, 0.01f);
      EXPECT_NEAR(added[1].x, 847.0f, 0.01f);
      EXPECT_NEAR(added[0].y, 55.0f, 0.01f);
    }
    // Top ø20 (2, the extra bars start at 4500) at 600 - 55 = 545 above the bottom.
    const std::vector<RcgSectionBar> top = Face(layout, false, 20);
    ASSERT_EQ(top.size(), 2u);
    for (const RcgSectionBar& bar : top) EXPECT_NEAR(bar.y, 545.0f, 0.01f);
    ASSERT_TRUE(layout.stirrup);
    EXPECT_EQ(layout.legs, 2);
    EXPECT_NEAR(layout.left, 640.0f, 0.01f);
    EXPECT_NEAR(layout.right, 860.0f, 0.01f);
    EXPECT_NEAR(layout.bottom, 40.0f, 0.01f);
    EXPECT_NEAR(layout.top, 560.0f, 0.01f);
    // The bending schedule lists this stirrup at its outer dimensions, the
    // drawn centre line plus a diameter: 230 x 530.
    std::string schedule;
    ASSERT_EQ(root->WriteBendingSchedule(schedule, CTime(2026, 12, 15, 12, 0, 0)), 1);
    const int width = static_cast<int>(layout.right - layout.left + layout.stirrupDiameter);
    const int height = static_cast<int>(layout.top - layout.bottom + layout.stirrupDiameter);
    EXPECT_EQ(width, 230);
    EXPECT_NE(schedule.find("NS-51; " + std::to_string(width) + "; " + std::to_string(height) + ";"),
              std::string::npos);
    // The stirrup holds the bars from outside: every bar of the web lies
    // inside the stirrup's centre line by at least its own radius plus half
    // the stirrup's diameter (5), so the line never crosses a bar.
    for (const RcgSectionBar& bar : layout.bars) {
      if (bar.x < 600 || bar.x > 900 || !bar.bottom) continue;
      const float clear = bar.diameter / 2 + 5.0f - 0.01f;
      EXPECT_GE(bar.x - layout.left, clear);
      EXPECT_GE(layout.right - bar.x, clear);
      EXPECT_GE(bar.y - layout.bottom, clear);
    }
  }

  ASSERT_TRUE(root->GetReinforcementSections()->CanInsert(root->GetReinforcementSections()->GetCount()));
  auto* section = DynamicDowncast<CArmSnittRec>(
      CTvxRecordList::GetAt(root->GetReinforcementSections()->Append(nullptr, 0, nullptr)));
  ASSERT_NE(section, nullptr);
  section->StorePtr(Span(root, 0), CArmSnittRec::colSpan);
  // Drawn: the outline, one filled circle per bar, the stirrup and the heading.
  section->StoreInt(inside, CArmSnittRec::colNumber);
  sketchtest::SketchRecorder drawing;
  ASSERT_TRUE(RcgDrawSection(drawing, *section, 0));
  int circles = 0;
  for (const sketchtest::Stroke& s : drawing.strokes) circles += s.what.rfind("ellipse", 0) == 0 ? 1 : 0;
  EXPECT_EQ(circles, 8);
  // The stirrup ø10 drawn as its two faces: the outer at the cover 35, the
  // inner at 35 + 10 = 45, against which the bars (ø20 at 55) lie.
  EXPECT_NE(drawing.Find("rect 635,565 865,35"), nullptr);
  EXPECT_NE(drawing.Find("rect 645,555 855,45"), nullptr);
  const std::string heading = "Snitt: " + section->GetString(CArmSnittRec::colName);
  bool headed = false;
  for (const sketchtest::Stroke& s : drawing.strokes) headed = headed || s.text == heading;
  EXPECT_TRUE(headed);
  EXPECT_EQ(drawing.OpenPens(), 0);
  EXPECT_EQ(drawing.OpenBrushes(), 0);
  // A number beyond the span's points is not drawn.
  section->StoreInt(first->GetSections()->GetCount(), CArmSnittRec::colNumber);
  sketchtest::SketchRecorder none;
  EXPECT_FALSE(RcgDrawSection(none, *section, 0));
}

TEST(RcgSectionBundles, ABundlesBarsStandAroundItsCentreTouchingEachOther) {
  // phi 25. Two bars: +-phi/2 on the level. Three (bottom): r = 0.5813953 phi
  // = 14.535 from the centre at -30, 90 and 210 degrees, the centre lifted by
  // 0.29069766 phi / 2 = 3.634: (+-12.588, 3.634 - 7.267 = -3.634) and
  // (0, 3.634 + 14.535 = 18.169); a top bundle is the mirror image. Four:
  // r = 0.7092199 phi = 17.730 at 45, 135, 225 and 315 degrees, lifted by
  // 0.7092199 phi / 2 = 8.865: (+-12.537, 21.402) and (+-12.537, -3.672).
  struct Case {
    int bundle;
    bool bottom;
    std::vector<RcgPoint> expected;
  } cases[] = {{1, true, {{0, 0}}},
               {2, true, {{12.5f, 0}, {-12.5f, 0}}},
               {3, true, {{12.588f, -3.634f}, {0, 18.169f}, {-12.588f, -3.634f}}},
               {3, false, {{12.588f, 3.634f}, {-12.588f, 3.634f}, {0, -18.169f}}},
               {4, true, {{12.537f, 21.402f}, {-12.537f, 21.402f}, {-12.537f, -3.672f}, {12.537f, -3.672f}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bundle) + (c.bottom ? " bottom" : " top"));
    const std::vector<RcgPoint> bars = RcgBundleBars(c.bundle, 25, c.bottom);
    ASSERT_EQ(bars.size(), c.expected.size());
    for (size_t i = 0; i < bars.size(); ++i) {
      EXPECT_NEAR(bars[i].x, c.expected[i].x, 0.01f) << i;
      EXPECT_NEAR(bars[i].y, c.expected[i].y, 0.01f) << i;
    }
    // Neighbours touch: no two centres closer than a diameter, and each bar
    // has a neighbour within one per cent of it.
    for (size_t i = 0; i < bars.size() && bars.size() > 1; ++i) {
      float nearest = 1e9f;
      for (size_t j = 0; j < bars.size(); ++j)
        if (j != i) nearest = std::min(nearest, std::hypot(bars[i].x - bars[j].x, bars[i].y - bars[j].y));
      EXPECT_GE(nearest, 25.0f * 0.999f);
      EXPECT_LE(nearest, 25.0f * 1.01f);
    }
  }
}

TEST_F(SectionsTest, ASectionDrawsEveryBarOfItsBundles) {
  CTvxRudalDoc* doc = Calculated(true);
  ASSERT_NE(doc, nullptr);
  CBetBjelkeTvxRec* root = doc->GetGirder();
  ASSERT_TRUE(root->IsDesignDone());
  CStavTvxElem* first = Span(root, 0);
  const int point = PointBetween(first, 3400, 6800);
  ASSERT_GE(point, 0);
  auto* section = DynamicDowncast<CBetongTverr>(first->GetSections()->GetRecord(point));
  ASSERT_NE(section, nullptr);
  auto* bottom = section->GetList(BET_LIST_PROVIDED_BOTTOM);
  ASSERT_NE(bottom, nullptr);
  ASSERT_EQ(bottom->GetCount(), 1);
  // The four ø20 of the example as four bundles of three.
  bottom->GetRecord(0)->StoreInt(3, CBTArmSTvxRec::colBundle);
  RcgSectionLayout layout;
  ASSERT_TRUE(RcgLayOutSectionPoint(section, layout));
  const std::vector<RcgSectionBar> bundles = Face(layout, true, 20);
  ASSERT_EQ(bundles.size(), 4u);
  // A bundle's centre stands a diameter in from the side cover of 45 (a
  // single bar's half a diameter): 600 + 45 + 20 = 665 and 900 - 65 = 835.
  EXPECT_NEAR(bundles.front().x, 665.0f, 0.01f);
  EXPECT_NEAR(bundles.back().x, 835.0f, 0.01f);
  for (const RcgSectionBar& bar : bundles) EXPECT_EQ(bar.bundle, 3);
  // Drawn: three circles of ø20 per bottom bundle, one per top bar ø20
  // (two there: the extra top bars start at 4500).
  sketchtest::SketchRecorder drawing;
  ASSERT_TRUE(RcgDrawSectionPoint(drawing, section, 0, "A"));
  int circles = 0;
  for (const sketchtest::Stroke& s : drawing.strokes) circles += s.what.rfind("ellipse", 0) == 0 ? 1 : 0;
  EXPECT_EQ(circles, 4 * 3 + 2);
}

// ---------------------------------------------------------------- places

TEST_F(SectionsTest, NumbersAreClampedIntoASpanAndSteppedIntoItsNeighbours) {
  CTvxRudalDoc* doc = Calculated(true);
  ASSERT_NE(doc, nullptr);
  CBetBjelkeTvxRec* root = doc->GetGirder();
  CTvxRecordList* spans = root->GetSpans();
  ASSERT_EQ(spans->GetCount(), 3);
  const int n1 = Span(root, 0)->GetSections()->GetCount(), n3 = Span(root, 2)->GetSections()->GetCount();
  ASSERT_GT(n1, 2);
  // Span 1: one step past its last point is the first of span 2.
  RcgSectionPlace p = RcgStepSectionNr(spans, 1, n1);
  EXPECT_EQ(p.span, 2);
  EXPECT_EQ(p.number, 0);
  EXPECT_TRUE(p.valid);
  EXPECT_FLOAT_EQ(p.position, Span(root, 1)->GetSections()->GetRecord(0)->GetFloat(0));
  EXPECT_EQ(p.min, -1);
  EXPECT_EQ(p.max, Span(root, 1)->GetSections()->GetCount());
  // Below 0 in span 2: the last point of span 1.
  p = RcgStepSectionNr(spans, 2, -1);
  EXPECT_EQ(p.span, 1);
  EXPECT_EQ(p.number, n1 - 1);
  EXPECT_EQ(p.min, 0);
  // Past the last point of the last span it stays there; below 0 in the first stays at 0.
  p = RcgStepSectionNr(spans, 3, n3);
  EXPECT_EQ(p.span, 3);
  EXPECT_EQ(p.number, n3 - 1);
  EXPECT_EQ(p.max, n3 - 1);
  EXPECT_EQ(RcgStepSectionNr(spans, 1, -1).number, 0);
  // A span the beam does not have is not a place.
  EXPECT_FALSE(RcgClampSectionNr(spans, 4, 0).valid);
  EXPECT_FALSE(RcgClampSectionNr(spans, 0, 0).valid);
  EXPECT_EQ(RcgClampSectionNr(spans, 1, 1000).number, n1 - 1);
}

TEST_F(SectionsTest, BeforeTheReinforcementIsPlacedTheGridIsLocked) {
  CTvxRudalApp& app = Start();
  ASSERT_TRUE(app.OpenDocumentFile(ExampleCopy()));
  CBetBjelkeTvxRec* root = Active()->GetGirder();
  // The example is stored calculated: take the placed reinforcement away.
  Active()->SetCalcState(Active()->GetCalcState() & ~0x200);
  CArmSnittListInfo info;
  info.AttachSource(root);
  ASSERT_EQ(info.GetSections(), root->GetReinforcementSections());
  EXPECT_NE(RcgSectionListState(info.GetSections()) & 0x10, 0);
  for (int column = 0; column <= 4; ++column) EXPECT_TRUE(info.IsCellLocked(column, info.GetRowCount()));
  EXPECT_FALSE(DynamicDowncast<CArmSnittList>(root->GetReinforcementSections())->CanInsert(0));
}

// ---------------------------------------------------------------- views

TEST_F(SectionsTest, TheListViewPreviewsTheSectionTheDrawingSelects) {
  CTvxRudalDoc* doc = Calculated(true);
  ASSERT_NE(doc, nullptr);
  CBetBjelkeTvxRec* root = doc->GetGirder();
  CArmGrafFrame* frame = Reinforcement();
  ASSERT_NE(frame, nullptr);
  CArmSnittFigure* marks = frame->GetSectionFigure();
  ASSERT_TRUE(marks->AddSection(0, 2000));
  ASSERT_TRUE(marks->AddSection(1, 4000));
  CTvxRecordList* sections = root->GetReinforcementSections();
  ASSERT_GE(sections->GetCount(), 2);
  // The tree's "all sections" item shows the list above the working drawing.
  ASSERT_TRUE(ActiveFrame()->ShowDataSource(sections, 0));
  QCoreApplication::processEvents();
  auto* view = dynamic_cast<CArmSnittListViewNy*>(ActiveFrame()->GetAlphaView());
  ASSERT_NE(view, nullptr);
  auto* second = DynamicDowncast<CArmSnittRec>(sections->GetRecord(sections->GetCount() - 1));
  // Selecting the mark in the drawing makes its row current and previews it.
  ASSERT_EQ(view->SendMessage(0x8037, reinterpret_cast<WPARAM>(second), 0), 1);
  EXPECT_EQ(view->GetCurrentSection(), second);
  const int paints = view->GetPreview().GetPaintCount();
  // Painted as the screen would paint it.
  view->GetPreview().GetWidget()->grab();
  ASSERT_TRUE(view->GetPreview().IsWindowVisible());
  EXPECT_GT(view->GetPreview().GetPaintCount(), paints);
  EXPECT_TRUE(view->GetPreview().HasDrawn());
  EXPECT_FALSE(view->GetDlgItem(2147)->IsWindowVisible());
  SavePicture(m_app->GetMainFrame(), "rcg-sections-list.png");
}

TEST_F(SectionsTest, OneSectionShowsItsFormAndItsCrossSection) {
  CTvxRudalDoc* doc = Calculated(true);
  ASSERT_NE(doc, nullptr);
  CBetBjelkeTvxRec* root = doc->GetGirder();
  CArmGrafFrame* frame = Reinforcement();
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(root->IsDesignDone());
  // "Nytt armeringssnitt" of the tree: the new section's item is selected.
  auto* tree = dynamic_cast<CTvxBetBjelkeTreeCView*>(TvxGetFrameTreeView(ActiveFrame()));
  ASSERT_NE(tree, nullptr);
  CTvxRecordList* sections = root->GetReinforcementSections();
  const int before = sections->GetCount();
  tree->OnNewReinforcementSection();
  ASSERT_EQ(sections->GetCount(), before + 1);
  auto* section = DynamicDowncast<CArmSnittRec>(sections->GetRecord(before));
  // Placed at point 2 of span 1 as the form would.
  constexpr DWORD kValidated = TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER;
  ASSERT_TRUE(section->SetPtr(Span(root, 0), kValidated, nullptr, CArmSnittRec::colSpan));
  ASSERT_TRUE(section->SetInt(2, kValidated, nullptr, CArmSnittRec::colNumber));
  ASSERT_TRUE(ActiveFrame()->ShowDataSource(section, 0));
  QCoreApplication::processEvents();
  auto* form = dynamic_cast<CArmSnittView*>(ActiveFrame()->GetAlphaView());
  ASSERT_NE(form, nullptr);
  auto* pane = dynamic_cast<CArmSnittGraphView*>(ActiveFrame()->GetGraphicView());
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->GetSection(), section);
  pane->GetWidget()->grab();
  EXPECT_TRUE(pane->HasDrawn());
  // Placed: every field open, the note hidden; the name shows the section's.
  EXPECT_EQ(form->GetDlgItem(4452)->GetWindowText(), section->GetString(CArmSnittRec::colName));
  EXPECT_TRUE(form->GetDlgItem(4448)->IsWindowEnabled());
  EXPECT_FALSE(form->GetDlgItem(2147)->IsWindowVisible());
  // The input check names the section's place by the form's title and labels.
  EXPECT_EQ(tvxtest::UnnamedInputFields(form->GetFormData()), std::vector<std::string>());
  EXPECT_EQ(TvxInputNameOf(*section, CArmSnittRec::colNumber), "Presentasjon av alle snitt: Nr");
  EXPECT_EQ(TvxInputNameOf(*section, CArmSnittRec::colDistance), "Presentasjon av alle snitt: Avstand");
  // Without a span only name and span stay open, and the note says why.
  section->StorePtr(nullptr, CArmSnittRec::colSpan);
  form->UpdateFields();
  EXPECT_TRUE(form->GetDlgItem(1480)->IsWindowEnabled());
  EXPECT_FALSE(form->GetDlgItem(4448)->IsWindowEnabled());
  EXPECT_FALSE(form->GetDlgItem(1490)->IsWindowEnabled());
  EXPECT_TRUE(form->GetDlgItem(2147)->IsWindowVisible());
  SavePicture(m_app->GetMainFrame(), "rcg-section-form.png");
}

TEST_F(SectionsTest, ASecondSectionOfTheSameNameIsRefused) {
  CTvxRudalDoc* doc = Calculated(true);
  ASSERT_NE(doc, nullptr);
  CBetBjelkeTvxRec* root = doc->GetGirder();
  CArmGrafFrame* frame = Reinforcement();
  ASSERT_NE(frame, nullptr);
  CTvxRecordList* sections = root->GetReinforcementSections();
  const int before = sections->GetCount();
  for (float x : {1000.0f, 2000.0f, 3000.0f, 4000.0f}) ASSERT_TRUE(frame->GetSectionFigure()->AddSection(0, x));
  // Named by their place in the list.
  auto name = [&](int i) { return sections->GetRecord(before + i)->GetString(CArmSnittRec::colName); };
  EXPECT_EQ(name(3), std::string(1, static_cast<char>('A' + before + 3)));
  tvxtest::ScriptedMessageBox boxes;
  boxes.Expect();
  constexpr DWORD kValidated = TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER;
  EXPECT_FALSE(sections->GetRecord(before + 1)->SetString(name(0), kValidated, nullptr, CArmSnittRec::colName));
  EXPECT_EQ(name(1), std::string(1, static_cast<char>('A' + before + 1)));
  EXPECT_TRUE(sections->GetRecord(before + 1)->SetString("X", kValidated, nullptr, CArmSnittRec::colName));
  EXPECT_EQ(name(1), "X");
}

TEST_F(SectionsTest, TheTreeListsTheSectionsTheDrawingPlacesAndRemoves) {
  CTvxRudalDoc* doc = Calculated(true);
  ASSERT_NE(doc, nullptr);
  CBetBjelkeTvxRec* root = doc->GetGirder();
  CArmGrafFrame* frame = Reinforcement();
  ASSERT_NE(frame, nullptr);
  CTreeItemRef all = FindItem("Presentasjon av alle snitt");
  ASSERT_FALSE(all.IsEmpty());
  const size_t before = ChildLabels(all).size();
  CTvxRecordList* sections = root->GetReinforcementSections();
  ASSERT_EQ(before, static_cast<size_t>(sections->GetCount()));
  ASSERT_TRUE(frame->GetSectionFigure()->AddSection(0, 2000));
  auto* section = DynamicDowncast<CArmSnittRec>(sections->GetRecord(sections->GetCount() - 1));
  std::vector<std::string> labels = ChildLabels(all);
  ASSERT_EQ(labels.size(), before + 1);
  EXPECT_EQ(labels.back(), section->GetString(CArmSnittRec::colName));
  // Its item shows the section's form and cross-section.
  ASSERT_TRUE(ActiveFrame()->ShowDataSource(section, 0));
  EXPECT_NE(dynamic_cast<CArmSnittView*>(ActiveFrame()->GetAlphaView()), nullptr);
  EXPECT_NE(dynamic_cast<CArmSnittGraphView*>(ActiveFrame()->GetGraphicView()), nullptr);
  // Removed from the list (the drawing's pane is gone: the section's own
  // panes stand there now), its item goes again.
  {
    CTvxUndoActionScope action(doc->GetUndoList(), 27446);
    sections->RemoveAt(sections->IndexOf(section), 0, nullptr);
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(ChildLabels(FindItem("Presentasjon av alle snitt")).size(), before);
}

// ---------------------------------------------------------------- automatic recalculation

TEST_F(SectionsTest, SwitchingAutomaticRecalculationOnKeepsTheFlagAndTheLowerPane) {
  CTvxRudalDoc* doc = Calculated(true);
  ASSERT_NE(doc, nullptr);
  CBetBjelkeTvxRec* root = doc->GetGirder();
  CArmGrafFrame* frame = Reinforcement();
  ASSERT_NE(frame, nullptr);
  const int state = doc->GetCalcState();
  ASSERT_TRUE(root->IsStaticsDone());
  ASSERT_FALSE(root->IsAutoRecalc());
  EXPECT_TRUE(frame->OnCmdMsg(ID_RCG_ARM_TOOL_AUTO));
  QCoreApplication::processEvents();
  EXPECT_TRUE(root->IsAutoRecalc());
  EXPECT_EQ(doc->GetCalcState(), state);
  EXPECT_NE(ActiveFrame()->GetLowerFrameOf("CArmGrafFrame"), nullptr);
  // Off again, and the state still as the calculation left it.
  auto* again = dynamic_cast<CArmGrafFrame*>(ActiveFrame()->GetLowerFrameOf("CArmGrafFrame"));
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->OnCmdMsg(ID_RCG_ARM_TOOL_AUTO));
  EXPECT_FALSE(root->IsAutoRecalc());
}

// ---------------------------------------------------------------- dialog and dragging

TEST_F(SectionsTest, TheDialogPlacesASectionBySpanAndNumberInOneStep) {
  CTvxRudalDoc* doc = Calculated(true);
  ASSERT_NE(doc, nullptr);
  CBetBjelkeTvxRec* root = doc->GetGirder();
  CArmGrafFrame* frame = Reinforcement();
  ASSERT_NE(frame, nullptr);
  CArmSnittFigure* marks = frame->GetSectionFigure();
  ASSERT_TRUE(marks->AddSection(0, 2000));
  CTvxRecordList* sections = root->GetReinforcementSections();
  auto* section = DynamicDowncast<CArmSnittRec>(sections->GetRecord(sections->GetCount() - 1));
  CTvxDrawObject* mark = marks->FindDrawObject(section);
  ASSERT_NE(mark, nullptr);
  marks->Select(mark, false, false);
  ASSERT_TRUE(marks->CanShowProperties());
  const int n1 = Span(root, 0)->GetSections()->GetCount();
  const float second0 = Span(root, 1)->GetSections()->GetRecord(0)->GetFloat(0);
  const int undo = doc->GetUndoList()->GetUndoCount();
  int shown = 0;
  DialogScript script([&](CDialog& d) {
    ++shown;
    EXPECT_EQ(d.GetTemplateId(), 367u);
    auto& dialog = dynamic_cast<CArmSnittPropDlg&>(d);
    auto commit = [&](int id, const std::string& text) {
      d.GetDlgItem(id)->SetWindowText(text);
      d.SendMessage(TVX_MSG_COMMIT, 0, reinterpret_cast<LPARAM>(d.GetDlgItem(id)));
    };
    // A fourth span of a beam of three goes back to span 1, number 0.
    commit(1480, "4");
    EXPECT_EQ(dialog.GetSpanNumber(), 1);
    EXPECT_EQ(dialog.GetNumber(), 0);
    EXPECT_EQ(d.GetDlgItem(4448)->GetWindowText(), "0");
    // One past the last point of span 1: span 2, number 0, with its distance and preview.
    commit(4448, std::to_string(n1));
    EXPECT_EQ(dialog.GetSpanNumber(), 2);
    EXPECT_EQ(dialog.GetNumber(), 0);
    EXPECT_EQ(d.GetDlgItem(1480)->GetWindowText(), "2");
    EXPECT_EQ(d.GetDlgItem(1490)->GetWindowText(), std::to_string(static_cast<int>(std::lround(second0))));
    dialog.GetPreview().GetWidget()->grab();
    EXPECT_TRUE(dialog.GetPreview().HasDrawn());
    EXPECT_FALSE(d.GetDlgItem(2147)->IsWindowVisible());
    SavePicture(&d, "rcg-section-dialog.png");
    d.OnOK();
    return IDOK;
  });
  marks->ShowProperties();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(section->GetSpan(), Span(root, 1));
  EXPECT_EQ(section->GetInt(CArmSnittRec::colNumber), 0);
  EXPECT_NEAR(section->GetFloat(CArmSnittRec::colDistance), second0, 0.5f);
  EXPECT_EQ(doc->GetUndoList()->GetUndoCount(), undo + 1);
  EXPECT_EQ(doc->GetUndoList()->GetCurrentAction(), nullptr);
}

TEST_F(SectionsTest, ADraggedMarkFollowsTheMouseAndJumpsToItsPointWhenLetGo) {
  CTvxRudalDoc* doc = Calculated(true);
  ASSERT_NE(doc, nullptr);
  CBetBjelkeTvxRec* root = doc->GetGirder();
  CArmGrafFrame* frame = Reinforcement();
  ASSERT_NE(frame, nullptr);
  CArmSnittFigure* marks = frame->GetSectionFigure();
  CTvxRecordList* points = Span(root, 0)->GetSections();
  ASSERT_GT(points->GetCount(), 5);
  const float p1 = points->GetRecord(1)->GetFloat(0), p2 = points->GetRecord(2)->GetFloat(0),
              p3 = points->GetRecord(3)->GetFloat(0);
  ASSERT_TRUE(marks->AddSection(0, p1));
  CTvxRecordList* sections = root->GetReinforcementSections();
  auto* section = DynamicDowncast<CArmSnittRec>(sections->GetRecord(sections->GetCount() - 1));
  CTvxDrawView* view = frame->GetDrawView();
  view->InvalidateAll(false);
  QCoreApplication::processEvents();
  auto* mark = dynamic_cast<CArmSnittDrawObject*>(marks->FindDrawObject(section));
  ASSERT_NE(mark, nullptr);
  ASSERT_TRUE(frame->OnCmdMsg(ID_BEAM_TOOL_SELECT));
  const int undo = doc->GetUndoList()->GetUndoCount();
  // Held a little past the middle between points 2 and 3: the mark stands
  // under the mouse, the record already at point 3.
  const float held = p2 + 0.6f * (p3 - p2);
  const POINT from{marks->FigureToDevice({p1, 0}).x, (mark->m_rect.top + mark->m_rect.bottom) / 2};
  const POINT to{marks->FigureToDevice({held, 0}).x, from.y};
  auto send = [&](UINT message, POINT p, WPARAM keys) {
    view->SendMessage(message, keys, MAKELPARAM(p.x, p.y));
    if (message == WM_LBUTTONDOWN) QCoreApplication::processEvents();
  };
  send(WM_MOUSEMOVE, from, 0);
  send(WM_LBUTTONDOWN, from, MK_LBUTTON);
  send(WM_MOUSEMOVE, to, MK_LBUTTON);
  EXPECT_TRUE(mark->m_bDragging);
  // One device pixel is some millimetres of beam.
  const float pixel = marks->DeviceToFigure({1, 0}).x - marks->DeviceToFigure({0, 0}).x;
  EXPECT_NEAR(mark->BeamX(), held, 2 * pixel);
  EXPECT_EQ(section->GetInt(CArmSnittRec::colNumber), 3);
  EXPECT_FLOAT_EQ(section->GetFloat(CArmSnittRec::colDistance), p3);
  send(WM_LBUTTONUP, to, 0);
  EXPECT_FALSE(mark->m_bDragging);
  EXPECT_FLOAT_EQ(mark->BeamX(), p3);
  EXPECT_EQ(doc->GetUndoList()->GetUndoCount(), undo + 1);
}

// ---------------------------------------------------------------- help sketch

TEST(RcgSectionHelp, TheRequiredReinforcementTableShowsTheBarAndStirrupSketch) {
  struct Probe : CNodvKBResultView {
    CObject* Help() const { return m_pHelpObject.get(); }
  };
  Probe view;
  EXPECT_NE(dynamic_cast<CBoyleArmTegneInfo*>(view.Help()), nullptr);
}

}  // namespace
}  // namespace rcgapp
