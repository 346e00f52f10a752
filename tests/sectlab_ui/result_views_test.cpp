// The result side of a calculated document: every result item of the tree
// opens its grid or form with the pane below it, a case shows its strain
// figure and the list clears it, the N-M pane draws the document's diagram
// at its hand-scaled coordinates, the minimum forms bind their fields, and
// the report of each example plays to PDF with its chapters in order.
#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <tuple>

#include "engine/concrete/rebar_layer.h"
#include "framework/graphics/report_writer.h"
#include "framework/records/change_view.h"
#include "framework/records/undo.h"
#include "framework/shell/spread_control.h"
#include "platform/core/resources.h"
#include "platform/ui/image_list.h"
#include "programs/sectlab/report/sect_report.h"
#include "programs/sectlab/app/sect_report_dialog.h"
#include "programs/sectlab/ui/sect_result_views.h"
#include "programs/sectlab/ui/sect_views.h"
#include "programs/sectlab/calculation/calc_driver.h"
#include "programs/sectlab/model/nm_results.h"
#include "programs/sectlab/model/root_record.h"
#include "programs/sectlab/model/sect_records.h"
#include "tests/beam_ui/sketch_recorder.h"
#include "tests/graphics/tick_label_recorder.h"
#include "tests/sectlab_ui/sectui_fixture.h"
#include "tests/support/preview_match.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/test_env.h"

namespace sectui {
namespace {

const std::filesystem::path kExamples = TVX_EXAMPLES_DIR;

class ResultViews : public SectUiTest {
 protected:
  CTvxKolm1Doc& Open(const char* name) {
    if (!m_app) Start();
    const std::filesystem::path copy = m_work / name;
    std::filesystem::copy_file(kExamples / name, copy, std::filesystem::copy_options::overwrite_existing);
    auto* doc = DynamicDowncast<CTvxKolm1Doc>(m_app->OpenDocumentFile(copy.string()));
    EXPECT_NE(doc, nullptr) << name;
    static CTvxKolm1Doc none;
    return doc ? *doc : none;
  }
  // Calculates through the menu command; the boxes the calculation shows are answered.
  bool Calculate() {
    // F9 first asks for the calculation choices: the stored ones are taken.
    DialogScript choices([](CDialog& d) {
      d.PressButton(IDOK);
      return d.GetResult();
    });
    tvxtest::ScriptedMessageBox boxes;
    for (int i = 0; i < 4; ++i) boxes.Expect();
    CKolmi3WaySplitter* frame = ActiveFrame();
    const bool ran = frame && frame->ExecuteCommand(ID_TVX_CALCULATE);
    while (boxes.Pending() > 0) boxes.ShowMessageBox("", 0, 0);
    return ran;
  }
  template <class View>
  View* Alpha() {
    CKolmi3WaySplitter* frame = ActiveFrame();
    return frame ? DynamicDowncast<View>(frame->GetAlphaView()) : nullptr;
  }
  template <class View>
  View* Graphic() {
    CKolmi3WaySplitter* frame = ActiveFrame();
    return frame ? DynamicDowncast<View>(frame->GetGraphicView()) : nullptr;
  }
  bool Show(CTvxDataSource* source) {
    if (CMainFrame* main = m_app ? m_app->GetKolmiFrame() : nullptr; main && !main->IsWindowVisible()) {
      main->GetWidget()->resize(1300, 900);
      main->ShowWindow(SW_SHOW);
      QApplication::processEvents();
    }
    // What opening and calculating posted comes first, as it would before a click.
    QApplication::processEvents();
    CKolmi3WaySplitter* frame = ActiveFrame();
    const bool shown = frame && source && frame->ShowDataSource(source, 0);
    QApplication::processEvents();
    return shown;
  }
};

TEST_F(ResultViews, TheCalculatedBeamOpensItsResultsFromTheTree) {
  CTvxKolm1Doc& doc = Open("sectlab-bjelke.tvxi");
  // With bars in both faces the example may be checked: F9 keeps its bars.
  ASSERT_TRUE(doc.GetRoot()->HasTensionBars());
  ASSERT_TRUE(Calculate());
  CKolmiru1TvxRec* root = doc.GetRoot();
  EXPECT_EQ(root->GetCalcChoices()->m_mode, 1);
  for (const auto& [face, count, diameter] : {std::tuple{0, 4, 20.0f}, std::tuple{1, 2, 12.0f}}) {
    ASSERT_EQ(root->GetTensionBars(face)->GetCount(), 1) << face;
    auto* layer = DynamicDowncast<CBTArmSTvxRec>(root->GetTensionBars(face)->GetRecord(0));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->m_count, count) << face;
    EXPECT_FLOAT_EQ(layer->m_diameter, diameter) << face;
  }
  ASSERT_TRUE(Show(root->GetCapacitySections()));
  auto* list = Alpha<CBKapBDB1ResView>();
  ASSERT_NE(list, nullptr);
  CSpreadControl* grid = list->GetGrid();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->GetDlgCtrlID(), 2004);
  EXPECT_EQ(list->GetSpreadInfo()->GetRowCount(), root->GetCapacitySections()->GetCount());
  auto* pane = Graphic<CBjelkeToyningerGrafView>();
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->GetShownRecord(), nullptr);

  // The first case: its form over its strain figure.
  CTvxRecord* first = root->GetCapacitySections()->GetRecord(0);
  ASSERT_TRUE(Show(first));
  auto* form = Alpha<CTKapBDSnittView>();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->GetCase(), first);
  CCmdUI del;
  del.m_nID = ID_TVX_NAV_DELETE;
  del.m_bEnabled = true;
  form->OnUpdateNavigation(del);
  EXPECT_FALSE(del.m_bEnabled);
  pane = Graphic<CBjelkeToyningerGrafView>();
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->GetShownRecord(), first);
  sketchtest::SketchRecorder figure;
  EXPECT_TRUE(pane->DrawRecord(figure, first));
  EXPECT_EQ(figure.figures.size(), 1u);
  // Back on the list the pane has no case to draw.
  ASSERT_TRUE(Show(root->GetCapacitySections()));
  pane = Graphic<CBjelkeToyningerGrafView>();
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->GetShownRecord(), nullptr);

  ASSERT_TRUE(Show(root->GetCrackSections()));
  EXPECT_NE(Alpha<CBRisBDB1ResView>(), nullptr);
  EXPECT_NE(Graphic<CBjelkeRissningerGrafView>(), nullptr);
  ASSERT_TRUE(Show(root->GetBeamMembers()));
  EXPECT_NE(Alpha<CBTorBDB1ResView>(), nullptr);
  ASSERT_TRUE(Show(root->GetMinReinforcement()));
  EXPECT_NE(Alpha<CBTMinArmBjeB1View>(), nullptr);
}

// The requirements not met open in their grid, one rule per row with its
// text and the value checked against, also after the document is saved and
// opened again; no row can be added or removed there.
TEST_F(ResultViews, TheRequirementsNotMetShowInTheirGrid) {
  CTvxKolm1Doc& doc = Open("sectlab-bjelke.tvxi");
  auto* list = DynamicDowncast<CMinMangelB1Liste>(doc.GetRoot()->GetRequirementsList());
  ASSERT_NE(list, nullptr);
  // "Bøyleavstanden er for stor" against 337 mm.
  list->AddEntry(1851, CMinMangelB1Liste::kNoSpan, std::numeric_limits<float>::max(), 337);
  const std::string rule = TvxLoadString(1851);
  ASSERT_FALSE(rule.empty());
  const std::string path = (m_work / "requirements.tvxi").string();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    CTvxKolm1Doc* shown = round == 0 ? &doc : DynamicDowncast<CTvxKolm1Doc>(m_app->OpenDocumentFile(path));
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(Show(shown->GetRoot()->GetRequirementsList()));
    auto* view = Alpha<CMinMangelB1View>();
    ASSERT_NE(view, nullptr);
    CSpreadControl* grid = view->GetGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetDlgCtrlID(), 2089);
    EXPECT_EQ(view->GetSpreadInfo()->GetRowCount(), 1);
    grid->SetLong(SPR_COL, 1);
    grid->SetLong(SPR_ROW, 1);
    EXPECT_EQ(grid->GetText(SPR_TEXT), rule);
    grid->SetLong(SPR_COL, 2);
    EXPECT_EQ(grid->GetText(SPR_TEXT), "337");
    EXPECT_EQ(grid->GetOptions() & TVX_GRID_ROWS_EDITABLE, 0);
    if (round == 0) {
      ASSERT_TRUE(doc.OnSaveDocument(path));
      doc.SetModifiedFlag(false);
      Command(ID_FILE_CLOSE);
    }
  }
}

TEST_F(ResultViews, TheCalculatedColumnOpensItsResultsFromTheTree) {
  CTvxKolm1Doc& doc = Open("sectlab-soyle.tvxi");
  ASSERT_TRUE(Calculate());
  CKolmiru1TvxRec* root = doc.GetRoot();
  ASSERT_TRUE(Show(root->GetCapacitySections()));
  EXPECT_NE(Alpha<CBKapSB1ResView>(), nullptr);
  ASSERT_TRUE(Show(root->GetCapacitySections()->GetRecord(0)));
  EXPECT_NE(Alpha<CTKapSSnittView>(), nullptr);
  EXPECT_NE(Graphic<CSoyleToyningerGrafView>(), nullptr);
  ASSERT_TRUE(Show(root->GetCrackSections()));
  EXPECT_NE(Alpha<CBRisSB1ResView>(), nullptr);
  ASSERT_TRUE(Show(root->GetNMResults()));
  auto* nm = Alpha<CBNMB1ResView>();
  ASSERT_NE(nm, nullptr);
  EXPECT_EQ(nm->GetSpreadInfo()->GetRowCount(), root->GetNMResults()->GetCount());
  auto* diagram = Graphic<CBNMGrafB1ResView>();
  ASSERT_NE(diagram, nullptr);
  sketchtest::SketchRecorder r;
  EXPECT_TRUE(diagram->DrawDiagram(r));
  ASSERT_TRUE(Show(root->GetStiffnessResults()));
  EXPECT_NE(Alpha<CBStivB1ResView>(), nullptr);
}

// The column example's N-M pane on the screen: its force axis starts below
// zero (tension) and ends a little above a decade, yet shows 0, not -0, and
// no scale label overprints another.
TEST_F(ResultViews, TheColumnsNMPaneLabelsItsAxesWithoutOverlaps) {
  CTvxKolm1Doc& doc = Open("sectlab-soyle.tvxi");
  ASSERT_TRUE(Calculate());
  ASSERT_TRUE(Show(doc.GetRoot()->GetNMResults()));
  auto* pane = Graphic<CBNMGrafB1ResView>();
  ASSERT_NE(pane, nullptr);
  ticktest::TickLabelRecorder r(pane);
  ASSERT_TRUE(pane->DrawDiagram(r));
  const std::vector<std::string> texts = r.Texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "-0"), 0);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "0"), 2) << "the zero of each axis";
  EXPECT_EQ(r.FirstOverlap(), "");
}

// The result views hand the help pane the force sketch of the document's
// model; one case's form the same sketch for every column.
TEST_F(ResultViews, TheResultViewsShowTheForceSketchOfTheirModel) {
  auto sketchOf = [](CView* view) -> std::string {
    auto* form = dynamic_cast<CTvxFormView*>(view);
    CObject* sketch = form ? form->m_pHelpObject.get() : nullptr;
    return sketch ? sketch->GetRuntimeClass()->m_lpszClassName : "none";
  };
  CTvxKolm1Doc& column = Open("sectlab-soyle.tvxi");
  ASSERT_TRUE(Calculate());
  CKolmiru1TvxRec* root = column.GetRoot();
  ASSERT_TRUE(Show(root->GetCapacitySections()));
  EXPECT_EQ(sketchOf(Alpha<CBKapSB1ResView>()), "CKolmiTegneInfoRSKrefter");
  ASSERT_TRUE(Show(root->GetCapacitySections()->GetRecord(0)));
  EXPECT_EQ(sketchOf(Alpha<CTKapSSnittView>()), "CKolmiTegneInfoRSKrefter");
  ASSERT_TRUE(Show(root->GetNMResults()));
  EXPECT_EQ(sketchOf(Alpha<CBNMB1ResView>()), "CKolmiTegneInfoRSKrefter");
  ASSERT_TRUE(Show(root->GetCrackSections()));
  EXPECT_EQ(sketchOf(Alpha<CBRisSB1ResView>()), "CKolmiTegneInfoRSKrefter");
  CTvxKolm1Doc& beam = Open("sectlab-bjelke.tvxi");
  ASSERT_TRUE(Calculate());
  ASSERT_TRUE(Show(beam.GetRoot()->GetCapacitySections()));
  EXPECT_EQ(sketchOf(Alpha<CBKapBDB1ResView>()), "CKolmiTegneInfoRBKrefter");
  ASSERT_TRUE(Show(beam.GetRoot()->GetMinReinforcement()));
  EXPECT_EQ(sketchOf(ActiveFrame()->GetAlphaView()), "CKolmiTegneInfoRBArmer");
}

// The column's tree, before and after a calculation: the capacity case is
// labelled as the beam's are, and the minimum item opens its form over the
// record the calculation fills (the section holds it from the start).
TEST_F(ResultViews, TheColumnsTreeKeepsItsItemsThroughACalculation) {
  CTvxKolm1Doc& doc = Open("sectlab-soyle.tvxi");
  CKolmiru1TvxRec* root = doc.GetRoot();
  ASSERT_TRUE(Show(root->GetMinReinforcement()));
  EXPECT_NE(Alpha<CBTMinArmRSoyB1View>(), nullptr);
  CTvxRecord* minimum = root->GetMinReinforcement();
  ASSERT_NE(minimum, nullptr);
  const auto cases = [this] { return Labels(Child(Child(TreeOf(), "Kapasitetskontroll"), "Kapasitetskontroll")); };
  EXPECT_EQ(cases(), std::vector<std::string>{"Snittkrefter: 1"});

  ASSERT_TRUE(Calculate());
  EXPECT_EQ(cases(), std::vector<std::string>{"Snittkrefter: 1"});
  EXPECT_EQ(root->GetMinReinforcement(), minimum);
  ASSERT_TRUE(Show(root->GetCapacitySections()->GetRecord(0)));
  EXPECT_NE(Alpha<CTKapSSnittView>(), nullptr);
  ASSERT_TRUE(Show(root->GetMinReinforcement()));
  auto* form = Alpha<CBTMinArmRSoyB1View>();
  ASSERT_NE(form, nullptr);
  // Selecting the item in the tree opens the same form.
  ASSERT_TRUE(Show(root->GetMaterial()));
  CTreeCtrlEx& ctrl = Tree()->GetTreeCtrl();
  CTreeItemRef item = ctrl.FindItemOfChangeView(root->GetMinReinforcement()->GetChangeView(0, true));
  ASSERT_FALSE(item.IsEmpty());
  ctrl.SelectItem(item.GetHandle());
  QApplication::processEvents();
  EXPECT_NE(Alpha<CBTMinArmRSoyB1View>(), nullptr);
}

// Two points, N = -1000 and 0 kN, moments 10 and 20, capacities 100 and 200
// kNm: forces span 1000, moments 0..200, so 5 world units a kNm; the figure
// starts 0.2 x 1000 left of the axis and is 1.4 x 1000 wide, 1.2 x 1000 high.
TEST_F(ResultViews, TheNMPaneDrawsTheDiagramAtItsScale) {
  CTvxKolm1Doc& doc = NewDocument(SECT_MODEL_RECT_COLUMN);
  CTvxRecordList* list = doc.GetRoot()->GetNMResults();
  ASSERT_NE(list, nullptr);
  for (const auto& p : {std::array<float, 3>{-1000, 10, 100}, std::array<float, 3>{0, 20, 200}}) {
    CTvxRecord* r = CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr));
    r->StoreFloat(p[0], SECT_NM_FORCE);
    r->StoreFloat(p[1], SECT_NM_MOMENT);
    r->StoreFloat(p[2], SECT_NM_CAPACITY);
  }
  ASSERT_TRUE(Show(list));
  auto* pane = Graphic<CBNMGrafB1ResView>();
  ASSERT_NE(pane, nullptr);
  sketchtest::SketchRecorder r;
  ASSERT_TRUE(pane->DrawDiagram(r));
  ASSERT_EQ(r.figures.size(), 1u);
  EXPECT_FLOAT_EQ(r.figures[0].x0, 200);
  EXPECT_FLOAT_EQ(r.figures[0].worldWidth, 1400);
  EXPECT_FLOAT_EQ(r.figures[0].worldHeight, 1200);
  EXPECT_EQ(r.figuresOpen, 0);
  // The capacity from (5 x 100, 1000) to (5 x 200, 0), the applied moments from (50, 1000) to (100, 0).
  EXPECT_NE(r.Find("line 500,1000 1000,-0"), nullptr);
  EXPECT_NE(r.Find("line 50,1000 100,-0"), nullptr);
  // The axes from the origin past the largest moment and force by a tenth of the larger range.
  EXPECT_NE(r.Find("arrow 0,-0 1100,-0 M"), nullptr);
  EXPECT_NE(r.Find("arrow 0,-0 0,1100 N"), nullptr);
  pane->GetWidget()->repaint();
  EXPECT_GT(pane->GetDrawCount(), 0);
  // While a calculation runs the curve is not drawn, as the table beside is
  // blank; it is drawn again when the run ends.
  const int drawn = pane->GetDrawCount();
  pane->SendMessage(0x8022, 0, 0);
  pane->GetWidget()->repaint();
  EXPECT_EQ(pane->GetDrawCount(), drawn);
  pane->SendMessage(0x8023, 0, 0);
  pane->GetWidget()->repaint();
  EXPECT_EQ(pane->GetDrawCount(), drawn + 1);

  // One moment everywhere: no range, nothing drawn.
  for (int i = 0; i < list->GetCount(); ++i) {
    list->GetRecord(i)->StoreFloat(0, SECT_NM_MOMENT);
    list->GetRecord(i)->StoreFloat(0, SECT_NM_CAPACITY);
  }
  sketchtest::SketchRecorder empty;
  EXPECT_FALSE(pane->DrawDiagram(empty));
  EXPECT_TRUE(empty.figures.empty());
}

std::string HeadingOf(CSpreadControl& grid, int column) {
  grid.SetLong(SPR_COL, column);
  grid.SetLong(SPR_ROW, 0);
  return grid.GetText(SPR_TEXT);
}

// The column/wall crack grid heads its utilisation "wk/wd", the slab/beam one "wk/wmax".
TEST_F(ResultViews, TheCrackGridsHeadTheirUtilisation) {
  const struct {
    int model;
    int column;
    const char* heading;
  } cases[] = {
      {SECT_MODEL_RECT_BEAM, 3, "wk/wmax"}, {SECT_MODEL_RECT_COLUMN, 5, "wk/wd"}, {SECT_MODEL_DOUBLE_WALL, 5, "wk/wd"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    CTvxKolm1Doc& doc = NewDocument(c.model);
    ASSERT_TRUE(Show(doc.GetRoot()->GetCrackSections()));
    auto* view = Alpha<CSectResultListView>();
    ASSERT_NE(view, nullptr);
    CSpreadControl* grid = view->GetGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(HeadingOf(*grid, c.column).rfind(c.heading, 0), 0u) << HeadingOf(*grid, c.column);
    EXPECT_EQ(HeadingOf(*grid, 0), "Tilf.");
  }
}

TEST_F(ResultViews, SlabsAndBeamsOpenTheirMinimumForms) {
  const struct {
    int model;
    const char* view;
    int control;
  } cases[] = {
      {SECT_MODEL_SLAB, "CBTMinArmDekkB1View", 1756},
      {SECT_MODEL_RECT_BEAM, "CBTMinArmBjeB1View", 2716},
      {SECT_MODEL_TEE_BEAM, "CBTMinArmTBjeB1View", 1776},
      {SECT_MODEL_POLYGON_BEAM, "CBTMinArmBjeB1View", 2716},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.view);
    CTvxKolm1Doc& doc = NewDocument(c.model);
    ASSERT_TRUE(Show(doc.GetRoot()->GetMinReinforcement()));
    auto* view = Alpha<CBMinArmB1View>();
    ASSERT_NE(view, nullptr);
    EXPECT_STREQ(view->GetRuntimeClass()->m_lpszClassName, c.view);
    EXPECT_NE(view->GetFormData().FindControl(c.control), nullptr);
  }
  // The single wall's design rows repeat the required rows' headings: their controls differ.
  CBTMinArmEVeggB1View wall;
  EXPECT_EQ(wall.ControlOfRow(8, 1292), 2752);
  EXPECT_EQ(wall.ControlOfRow(6, 1792), 2776);
  EXPECT_EQ(wall.ControlOfRow(0, 1292), 1292);
}

TEST_F(ResultViews, TheReportDialogTicksItsSetsAndStoresOnOk) {
  CTvxKolm1Doc& doc = NewDocument(SECT_MODEL_RECT_COLUMN);
  CBetUtsRec* contents = SectReportContents(doc.GetRoot());
  ASSERT_NE(contents, nullptr);
  std::vector<std::string> labels;
  DialogScript script([&](CDialog& d) {
    auto& dialog = dynamic_cast<CBetUtsDial&>(d);
    labels = dialog.Labels();
    // The small report: set 0 on, set 1 off; Cancel keeps the record as it was.
    dialog.SendMessage(WM_COMMAND, IDC_SECT_REPORT_SMALL, 0);
    EXPECT_EQ(dialog.GetTree()->GetCheck(dialog.ItemOf(0)), 1);
    EXPECT_EQ(dialog.GetTree()->GetCheck(dialog.ItemOf(1)), 0);
    EXPECT_EQ(dialog.ItemOf(10), nullptr) << "no torsion for columns";
    dialog.OnOK();
    return IDOK;
  });
  ASSERT_TRUE(Command(ID_TVX_PRINT_CONTENTS));
  const std::vector<std::string> expected = {"Materialdata inndata",
                                             "Ber. materialdata",
                                             "Tegne arbeidsdiagram",
                                             "Geometri tekst",
                                             "Geometri grafisk",
                                             "Armering tekst",
                                             "Armering grafisk",
                                             "Resultater",
                                             "Minimumsarmering",
                                             "Kapasitetskontroll",
                                             "Tegne tilhørende tøyninger",
                                             "Risskontroll",
                                             "Tegne tilhørende tøyninger",
                                             "Minimumsarmering ikke oppfylt.",
                                             "N/M-diagram",
                                             "NM-diagram grafisk",
                                             "Søylestivheter"};
  EXPECT_EQ(labels, expected);
  for (int c = 0; c < CBetUtsRec::kColumns; ++c)
    // Torsion is no part of a column's dialog: its choice stays.
    if (c != 16 && c != 10) {
      EXPECT_EQ(contents->m_parts[c], CBetUtsDial::InSmallReport(c) ? 1 : 0) << c;
    }
  // One undo step brings every choice back.
  doc.UndoCommand();
  for (int c = 0; c < CBetUtsRec::kColumns; ++c) EXPECT_EQ(contents->m_parts[c], 1) << c;
}

// The geometry item keeps a picture after it was selected and left: the tree
// moves an item to the picture before its own when its data are valid.
TEST_F(ResultViews, TheGeometryItemKeepsItsPictureAfterASelection) {
  CTvxKolm1Doc& doc = NewDocument(SECT_MODEL_RECT_BEAM);
  ASSERT_TRUE(Show(doc.GetRoot()->GetGeometry()));
  ASSERT_TRUE(Show(doc.GetRoot()->GetMaterial()));
  CKolmiTreeControlView* tree = Tree();
  ASSERT_NE(tree, nullptr);
  CTreeCtrlEx& ctrl = tree->GetTreeCtrl();
  CTreeItemRef item = ctrl.FindItemOfChangeView(doc.GetRoot()->GetGeometry()->GetChangeView(0, true));
  ASSERT_FALSE(item.IsEmpty());
  int image = -1, selected = -1;
  ASSERT_TRUE(ctrl.GetItemImage(item.GetHandle(), image, selected));
  ASSERT_NE(ctrl.GetImageList(), nullptr);
  EXPECT_NE(ctrl.GetImageList()->GetIcon(image), nullptr) << image;
  EXPECT_NE(ctrl.GetImageList()->GetIcon(selected), nullptr) << selected;
  // Every kind has its picture in all three places.
  CImageList images;
  SectLoadTreeImages(images);
  for (int i = 0; i < images.GetImageCount(); ++i) EXPECT_NE(images.GetIcon(i), nullptr) << i;
}

using tvxtest::HavePdfTools;

// The chapters' first lines, in the order they are found in the text.
std::vector<size_t> Positions(const std::string& text, const std::vector<std::string>& marks) {
  std::vector<size_t> at;
  for (const std::string& m : marks) at.push_back(text.find(m));
  return at;
}

TEST_F(ResultViews, TheColumnReportPlaysToPdfWithItsChaptersInOrder) {
  if (!HavePdfTools()) GTEST_SKIP() << "pdftotext missing";
#ifndef TVX_TVXPRINT_PATH
  GTEST_SKIP() << "tvxprint not built";
#else
  CTvxKolm1Doc& doc = Open("sectlab-soyle.tvxi");
  ASSERT_TRUE(Calculate());
  // The print command's road: the main frame asks for the report.
  std::unique_ptr<CTvxPrintFile> inMemory;
  ASSERT_TRUE(m_app->GetKolmiFrame()->CreatePrintFile(&doc, inMemory));
  ASSERT_NE(inMemory, nullptr);
  const std::string prt = (m_work / "soyle.prt").string(), pdf = (m_work / "soyle.pdf").string();
  SectPrintReport(doc.GetRoot(), SectColourOf, prt.c_str()).reset();
  const auto played = tvxtest::PlayPrintFile(TVX_TVXPRINT_PATH, prt, pdf, "sectlab-soyle.pdf");
  ASSERT_EQ(played.status, 0) << played.output;
  // The chapters are sought on the report's own pages: the contents name them too.
  const std::string text = tvxtest::WithoutContents(tvxtest::PdfText(pdf));
  // The tables 2588 (capacity), 1452 (cracks), 1520 (N-M) and 1560 (stiffness) by their titles.
  const std::vector<std::string> chapters = {
      "Materialdata", "Geometri",    "1. Armering",   "Minimumsarmering", "Kapasitetskontroll for moment",
      "Risskontroll", "N/M-diagram", "Søylestivheter"};
  const std::vector<size_t> at = Positions(text, chapters);
  for (size_t i = 0; i < at.size(); ++i) {
    ASSERT_NE(at[i], std::string::npos) << chapters[i];
    if (i > 0) {
      EXPECT_LT(at[i - 1], at[i]) << chapters[i];
    }
  }
  EXPECT_EQ(text.find("Torsjonskontroll"), std::string::npos);
#endif
}

// The status bar names what the report writes: the column stiffnesses only
// for a column, which has them, never for a beam.
TEST_F(ResultViews, TheReportSaysItWritesColumnStiffnessesOnlyForAColumn) {
  class RecordingStatus : public ITvxStatusService {
   public:
    RecordingStatus() : m_previous(TvxSetStatusService(this)) {}
    ~RecordingStatus() override { TvxSetStatusService(m_previous); }
    void SetStatusText(const std::string& text, bool) override { texts.push_back(text); }
    std::vector<std::string> texts;

   private:
    ITvxStatusService* m_previous;
  };
  struct Case {
    const char* example;
    bool stiffness;
  };
  for (const Case& c : {Case{"sectlab-bjelke.tvxi", false}, Case{"sectlab-soyle.tvxi", true}}) {
    SCOPED_TRACE(c.example);
    CTvxKolm1Doc& doc = Open(c.example);
    ASSERT_TRUE(Calculate());
    CBetUtsRec* contents = SectReportContents(doc.GetRoot());
    ASSERT_NE(contents, nullptr);
    for (int& part : contents->m_parts) part = 1;
    RecordingStatus status;
    SectPrintReport(doc.GetRoot(), SectColourOf, (m_work / "rapport.prt").c_str()).reset();
    const bool said =
        std::find(status.texts.begin(), status.texts.end(), "Skriver søylestivheter...") != status.texts.end();
    EXPECT_EQ(said, c.stiffness);
    // The report said what it wrote before that.
    EXPECT_NE(std::find(status.texts.begin(), status.texts.end(), "Skriver materialdata..."), status.texts.end());
  }
}

TEST_F(ResultViews, AReportWithEveryChoiceOffHoldsNoChapter) {
  CTvxKolm1Doc& doc = NewDocument(SECT_MODEL_RECT_BEAM);
  CBetUtsRec* contents = SectReportContents(doc.GetRoot());
  ASSERT_NE(contents, nullptr);
  for (int& part : contents->m_parts) part = 0;
  const std::string prt = (m_work / "tom.prt").string();
  std::unique_ptr<CHvnPrintFile> file = SectPrintReport(doc.GetRoot(), SectColourOf, prt.c_str());
  ASSERT_NE(file, nullptr);
  file.reset();
  const std::string full = (m_work / "full.prt").string();
  for (int& part : contents->m_parts) part = 1;
  SectPrintReport(doc.GetRoot(), SectColourOf, full.c_str()).reset();
  EXPECT_LT(std::filesystem::file_size(prt), std::filesystem::file_size(full));
}

// A run the input check refuses keeps the undo history, so that the edit
// that made the input faulty can be undone; a run that passes lets it go.
TEST_F(ResultViews, ARefusedRunKeepsTheUndoHistory) {
  CTvxKolm1Doc& doc = Open("sectlab-bjelke.tvxi");
  CBMatEuroRec* material = doc.GetRoot()->GetMaterial();
  ASSERT_NE(material, nullptr);
  const float density = material->GetFloat(CBMatTvxRec::colRho);
  {
    CTvxUndoActionScope action(doc.GetUndoList(), IDS_TVX_ACTION_WRITE_DATA);
    material->StoreFloat(1000, CBMatTvxRec::colRho);  // too light for its strength
  }
  ASSERT_TRUE(doc.GetUndoList()->CanUndo());
  Calculate();
  EXPECT_EQ(doc.GetCalcState() & SECT_RESULT_CAPACITY, 0);
  ASSERT_TRUE(doc.GetUndoList()->CanUndo());
  doc.UndoCommand();
  EXPECT_FLOAT_EQ(material->GetFloat(CBMatTvxRec::colRho), density);
  ASSERT_TRUE(Calculate());
  EXPECT_NE(doc.GetCalcState() & SECT_RESULT_CAPACITY, 0);
  EXPECT_FALSE(doc.GetUndoList()->CanUndo());
}

// The preview of each calculated example shows what its PDF prints: the
// axis labels of the diagrams and the texts of the section drawings too.
TEST_F(ResultViews, EachExamplesPreviewShowsWhatPrints) {
  if (!HavePdfTools()) GTEST_SKIP() << "pdftotext missing";
  for (const char* name : {"sectlab-bjelke.tvxi", "sectlab-soyle.tvxi"}) {
    CTvxKolm1Doc& doc = Open(name);
    ASSERT_TRUE(Calculate()) << name;
    const auto report = [&]() {
      std::unique_ptr<CTvxPrintFile> file;
      m_app->GetKolmiFrame()->CreatePrintFile(&doc, file);
      return file;
    };
    const std::vector<std::string> differences = tvxtest::PreviewDifferences(report, m_work);
    EXPECT_TRUE(differences.empty()) << name << ": " << ::testing::PrintToString(differences);
  }
}

}  // namespace
}  // namespace sectui
