// slabpunch as a user meets it, offscreen: the examples opened and calculated
// through the menu (the tree then selects "Resultater etter EN1992"), the
// report with its geometry drawing and both result tables played to PDF,
// the geometry form's shape and edge rules, the shear form's title, the
// calculate command's input rule, the annex commands and the warning texts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "engine/slabs/punching_links.h"
#include "framework/records/framework_messages.h"
#include "framework/records/undo.h"
#include "framework/shell/choice_wrappers.h"
#include "framework/shell/doc_template.h"
#include "framework/shell/limits_dialog.h"
#include "framework/shell/send_mail.h"
#include "framework/shell/shell_ids.h"
#include "framework/shell/tvx_edit.h"
#include "platform/core/profile.h"
#include "platform/core/resources.h"
#include "platform/ui/frame.h"
#include "platform/ui/print_dialog.h"
#include "platform/ui/ui_resources.h"
#include "framework/shell/program_main_frame.h"
#include "programs/slabpunch/app/gjen_app.h"
#include "programs/slabpunch/app/gjen_document.h"
#include "programs/slabpunch/calculation/plate_results.h"
#include "programs/slabpunch/calculation/punching_builder.h"
#include "programs/slabpunch/report/gjen_figure.h"
#include "programs/slabpunch/report/report.h"
#include "programs/slabpunch/ui/gjen_editor.h"
#include "programs/slabpunch/app/gjen_frame.h"
#include "programs/slabpunch/ui/gjen_plan_views.h"
#include "programs/slabpunch/ui/gjen_print_dialog.h"
#include "programs/slabpunch/ui/gjen_sketches.h"
#include "programs/slabpunch/ui/gjen_ui_ids.h"
#include "programs/slabpunch/ui/gjen_views.h"
#include "tests/beam_ui/sketch_recorder.h"
#include "tests/support/dialog_script.h"
#include "tests/support/preview_match.h"
#include "tests/support/program_icon.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/test_env.h"
#include "tests/support/form_input_names.h"

namespace {

class SlabpunchProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    [[maybe_unused]] static const bool linked = [] {
      GjenLinkResources();
      return true;
    }();
    setenv("TVX_SETTINGS_DIR", tvxtest::MakeTempDir("slabpunch-settings").c_str(), 1);
    setenv("TVX_SYSTEM_DIR", tvxtest::MakeTempDir("slabpunch-system").c_str(), 1);
    unsetenv("KALVXDIR");
    unsetenv("KALVXUSER");
    m_work = tvxtest::MakeTempDir("slabpunch-work");
    TvxSetApplicationProfile("TQL\\KALVX\\Daduro\\SLABPNCH_TEST");
  }
  void TearDown() override {
    if (m_app) {
      m_app->ExitInstance();
      m_app.reset();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  CTvxTornaApp& Start() {
    m_app = std::make_unique<CTvxTornaApp>();
    m_app->m_strExecutablePath = "/opt/kalvx/bin/slabpunch";
    m_app->SetCommandLine({});
    EXPECT_TRUE(m_app->InitInstance());
    return *m_app;
  }
  CTvxTornaDoc* Active() const {
    return m_app ? DynamicDowncast<CTvxTornaDoc>(m_app->GetMainFrame()->GetActiveDocument()) : nullptr;
  }
  CGjen3WaySplitter* Frame() const {
    return m_app ? DynamicDowncast<CGjen3WaySplitter>(m_app->GetMainFrame()->MDIGetActive()) : nullptr;
  }
  std::string SelectedLabel() const {
    CGjen3WaySplitter* frame = Frame();
    CTreeViewEx* tree = frame ? frame->GetTreeView() : nullptr;
    HTREEITEM item = tree ? tree->GetTreeCtrl().GetSelectedItem() : nullptr;
    return item ? tree->GetTreeCtrl().GetItemText(item) : std::string();
  }
  CTvxTornaDoc& Open(const std::string& name) {
    CHvnDocument* doc = m_app->OpenDocumentFile(std::string(TVX_EXAMPLES_DIR) + "/" + name);
    if (!doc) throw std::runtime_error("the example did not open: " + name);
    return *DynamicDowncast<CTvxTornaDoc>(doc);
  }
  bool Calculate() {
    CGjen3WaySplitter* frame = Frame();
    return frame && frame->ExecuteCommand(ID_TVX_CALCULATE);
  }
  // Selects the tree item of a source and answers the form the frame shows.
  template <class View>
  View* Show(CTvxDataSource* source) {
    CGjen3WaySplitter* frame = Frame();
    if (!frame || !frame->ShowDataSource(source, 0)) return nullptr;
    return DynamicDowncast<View>(frame->GetAlphaView());
  }

  std::filesystem::path m_work;
  std::unique_ptr<CTvxTornaApp> m_app;
};

using tvxtest::HavePdfTools;

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

}  // namespace

TEST_F(SlabpunchProgramTest, EachExampleIsCalculatedThroughTheMenuAndShowsItsResults) {
  Start();
  // Every example passes its crushing check: no warning is shown.
  struct Example {
    const char* name;
    const char* warning;
  };
  const Example examples[] = {{"slabpunch-innersoyle.tvxo", nullptr},
                              {"slabpunch-kantsoyle.tvxo", nullptr},
                              {"slabpunch-hjornesoyle.tvxo", nullptr}};
  for (const auto& [name, warning] : examples) {
    CTvxTornaDoc& doc = Open(name);
    ASSERT_TRUE(doc.HasInput()) << name;
    tvxtest::ScriptedMessageBox boxes;
    if (warning) boxes.ExpectText(warning);
    ASSERT_TRUE(Calculate()) << name;
    EXPECT_EQ(doc.GetCalcState() & kGjenResultsValid, kGjenResultsValid) << name;
    EXPECT_EQ(SelectedLabel(), "Resultater etter EN1992") << name;
    CGjen3WaySplitter* frame = Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(DynamicDowncast<CGjenEUResultView>(frame->GetAlphaView()), nullptr) << name;
    EXPECT_NE(DynamicDowncast<CGjennomDekkGrafView>(frame->GetGraphicView()), nullptr) << name;
    CTvxRecordList* results = doc.GetRun()->GetResults();
    ASSERT_NE(results, nullptr);
    EXPECT_GT(results->GetCount(), 0) << name;
    // The undo history went with the calculation.
    EXPECT_FALSE(doc.GetUndoList()->CanUndo()) << name;
  }
}

// The program's own icon stands on its main window and its document frames,
// as sectlab's does (the frames showed Qt's default icon).
TEST_F(SlabpunchProgramTest, TheMainWindowAndTheDocumentFrameCarryTheProgramsIcon) {
  Start();
  Open("slabpunch-kantsoyle.tvxo");
  ASSERT_NE(Frame(), nullptr);
  tvxtest::ExpectProgramIcon(
      IDR_MAINFRAME, {{"main window", m_app->GetMainFrame()->GetWidget()}, {"document frame", Frame()->GetWidget()}});
}

TEST_F(SlabpunchProgramTest, TheReportOfACalculatedEdgeColumnPlaysToPdf) {
  if (!HavePdfTools()) GTEST_SKIP() << "pdftotext missing";
#ifndef TVX_TVXPRINT_PATH
  GTEST_SKIP() << "tvxprint not built";
#else
  Start();
  CTvxTornaDoc& doc = Open("slabpunch-kantsoyle.tvxo");
  ASSERT_TRUE(Calculate());
  // The main frame writes the report (the print command's road).
  std::unique_ptr<CTvxPrintFile> inMemory;
  ASSERT_TRUE(m_app->GetMainFrame()->CreatePrintFile(&doc, inMemory));
  ASSERT_NE(inMemory, nullptr);
  EXPECT_FALSE(inMemory->IsOpen());
  // The same report on disk, played by tvxprint.
  auto* contents = DynamicDowncast<CGjenUtsRec>(doc.GetRun()->GetPrintContents());
  ASSERT_NE(contents, nullptr);
  const std::string prt = (m_work / "kant.prt").string(), pdf = (m_work / "kant.pdf").string();
  contents->PrintReport(doc.GetRun(), true, prt.c_str(), GjenColour).reset();
  const auto played = tvxtest::PlayPrintFile(TVX_TVXPRINT_PATH, prt, pdf, "slabpunch-kantsoyle.pdf");
  ASSERT_EQ(played.status, 0) << played.output;
  const std::string text = tvxtest::PdfText(pdf);
  EXPECT_NE(text.find("Geometri grafisk"), std::string::npos);
  EXPECT_NE(text.find("Kantavstand i positiv X-retning fra senter lastflate"), std::string::npos);
  EXPECT_NE(text.find("Geometri for utsparinger"), std::string::npos);
  EXPECT_NE(text.find("Kantsøyle (6.44)"), std::string::npos);
  EXPECT_EQ(Count(text, "Resultater etter EN1992"), 2);
  // The minimum reinforcement's legend names st.o's own quantity (the Z2
  // field's prompt, of the same number, stood there) and the material's
  // says "kurve" of both curves.
  EXPECT_NE(text.find("Maksimal avstand mellom jernene tangentielt utenfor første bruddlinje"), std::string::npos);
  EXPECT_EQ(Count(text, "Kantavstand i positiv Z-retning"), 0);
  EXPECT_NE(text.find("Betongens bruddtøyning, kurve 1"), std::string::npos);
  EXPECT_EQ(Count(text, "kruve"), 0);
#endif
}

TEST_F(SlabpunchProgramTest, TheGeometryFormFollowsTheShapeAndTheEdgeChecks) {
  Start();
  CTvxTornaDoc& doc = Open("slabpunch-kantsoyle.tvxo");
  auto* form = Show<CGGeomAlfaView>(doc.GetRun()->GetOpenings());
  ASSERT_NE(form, nullptr);
  auto visible = [form](int id) { return form->GetDlgItem(id) && form->GetDlgItem(id)->IsWindowVisible(); };
  auto enabled = [form](int id) { return form->GetDlgItem(id) && form->GetDlgItem(id)->IsWindowEnabled(); };
  EXPECT_TRUE(visible(IDC_GJEN_HEIGHT));
  EXPECT_TRUE(visible(IDC_GJEN_WIDTH));
  EXPECT_FALSE(visible(IDC_GJEN_DIAMETER));
  // The example's edge at X2 is checked, the others not.
  EXPECT_TRUE(enabled(IDC_GJEN_X2));
  EXPECT_FALSE(enabled(IDC_GJEN_X1));
  EXPECT_FALSE(enabled(IDC_GJEN_Z1));
  // "Sirk" through the form's presentation, as the list stores it.
  {
    CTvxUndoActionScope action(doc.GetUndoList(), IDS_TVX_ACTION_WRITE_DATA);
    ASSERT_TRUE(form->GetPlateInfo().SetInt(1, TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL, nullptr,
                                            CStatGjenPlateInfo::vcShape, 0));
  }
  form->Reread();
  EXPECT_FALSE(visible(IDC_GJEN_HEIGHT));
  EXPECT_FALSE(visible(IDC_GJEN_WIDTH));
  EXPECT_TRUE(visible(IDC_GJEN_DIAMETER));
  // Ticking the edge at X1 opens its distance.
  {
    CTvxUndoActionScope action(doc.GetUndoList(), IDS_TVX_ACTION_WRITE_DATA);
    ASSERT_TRUE(form->GetPlateInfo().SetInt(1, TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL, nullptr,
                                            CStatGjenPlateInfo::vcHasX1, 0));
  }
  form->ApplyEdges();
  EXPECT_TRUE(enabled(IDC_GJEN_X1));
}

// The openings grid's current row is the selected opening in the editor.
TEST_F(SlabpunchProgramTest, AnOpeningsGridRowSelectsItsOpeningInTheEditor) {
  Start();
  CTvxTornaDoc& doc = Open("slabpunch-kantsoyle.tvxo");
  auto* form = Show<CGGeomAlfaView>(doc.GetRun()->GetOpenings());
  ASSERT_NE(form, nullptr);
  auto* editor = dynamic_cast<CGjenGrafiskFrame*>(Frame()->GetGraphicEditorFrame());
  ASSERT_NE(editor, nullptr);
  CGjenFigure* figure = editor->GetEditorView()->GetFigure();
  ASSERT_NE(figure, nullptr);
  ASSERT_TRUE(figure->AddOpening(0, 200, 200, 0, 600, 600));
  ASSERT_EQ(figure->GetOpeningCount(), 2);
  CSpreadControl* grid = form->GetGrid(IDC_GJEN_OPENINGS_GRID);
  ASSERT_NE(grid, nullptr);
  grid->OnClick(2, 2);
  EXPECT_EQ(figure->GetSelection(), (std::vector<CTvxDrawObject*>{figure->GetOpening(1)}));
  grid->OnClick(5, 1);
  EXPECT_EQ(figure->GetSelection(), (std::vector<CTvxDrawObject*>{figure->GetOpening(0)}));
  // The empty row past the last opening selects nothing.
  grid->OnClick(2, 3);
  EXPECT_TRUE(figure->GetSelection().empty());
}

// An opening typed into the openings grid's new-row line by keyboard, Tab
// after each value, as a user types it: the form's first letter picks "Rekt"
// or "Sirk", and the sizes typed after it are the opening's own. That line
// locks hu and bu as a circle's, so a line begun with du, Xu or Zu makes a
// round opening, which "R" then turns rectangular with its sizes open.
TEST_F(SlabpunchProgramTest, AnOpeningTypedIntoTheNewRowLineKeepsItsFormAndSizes) {
  struct Step {
    int column;  // 0: on from where the last Tab left
    const char* text;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int kind;
    float hu, bu, du, xu, zu;
  };
  const float kDefault = 200;  // sizes not typed keep the new opening's default
  const Case cases[] = {
      {"form, hu, bu, du (locked), Xu, Zu",
       {{1, "R"}, {0, "300"}, {0, "500"}, {0, ""}, {0, "600"}, {0, "700"}},
       PunSurface::kRectangle,
       300,
       500,
       kDefault,
       600,
       700},
      {"Xu, Zu, then form, hu, bu",
       {{5, "600"}, {0, "700"}, {1, "R"}, {0, "300"}, {0, "500"}},
       PunSurface::kRectangle,
       300,
       500,
       kDefault,
       600,
       700},
      {"du, Xu, Zu", {{4, "250"}, {0, "600"}, {0, "700"}}, PunSurface::kCircle, kDefault, kDefault, 250, 600, 700},
      {"form Sirk, hu and bu (refused), du",
       {{1, "S"}, {0, "300"}, {0, "500"}, {0, "250"}},
       PunSurface::kCircle,
       kDefault,
       kDefault,
       250,
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    CTvxTornaDoc& doc = Open("slabpunch-kantsoyle.tvxo");
    CTvxRecordList* openings = doc.GetRun()->GetOpenings();
    ASSERT_NE(openings, nullptr);
    const int before = openings->GetCount();
    auto* form = Show<CGGeomAlfaView>(openings);
    ASSERT_NE(form, nullptr);
    CSpreadControl* grid = form->GetGrid(IDC_GJEN_OPENINGS_GRID);
    ASSERT_NE(grid, nullptr);
    QApplication::setActiveWindow(m_app->GetMainFrame()->GetWidget());
    const int newRow = before + 1;
    // Painted (rows are fetched as they are), the new-row line shows no
    // form: it stands for no opening yet.
    auto paint = [grid] {
      QImage image(grid->GetWidget()->size(), QImage::Format_ARGB32_Premultiplied);
      grid->GetWidget()->render(&image);
    };
    paint();
    grid->SetLong(SPR_COL, 1);
    grid->SetLong(SPR_ROW, newRow);
    EXPECT_EQ(grid->GetText(SPR_TEXT), "");
    for (const Step& step : c.steps) {
      if (step.column != 0) {
        grid->SetFocus();
        grid->SetLong(SPR_COL, step.column);
        grid->SetLong(SPR_ROW, newRow);
        grid->SetLong(SPR_ACTION, SPR_ACTION_ACTIVE_CELL);
      }
      QTest::keyClicks(QApplication::focusWidget(), step.text);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    ASSERT_EQ(openings->GetCount(), before + 1);
    auto* opening = DynamicDowncast<CTvxFlateRec>(openings->GetRecord(before));
    ASSERT_NE(opening, nullptr);
    CTvxGeoFlate* shape = opening->GetGeometry();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->m_kind, c.kind);
    EXPECT_FLOAT_EQ(shape->m_sizeZ, c.hu);
    EXPECT_FLOAT_EQ(shape->m_sizeX, c.bu);
    EXPECT_FLOAT_EQ(shape->m_diameter, c.du);
    EXPECT_FLOAT_EQ(shape->m_x, c.xu);
    EXPECT_FLOAT_EQ(shape->m_z, c.zu);
    // The grid shows the form stored, and the editor beside it draws it.
    paint();
    grid->SetLong(SPR_COL, 1);
    grid->SetLong(SPR_ROW, newRow);
    EXPECT_EQ(grid->GetText(SPR_TEXT), c.kind == PunSurface::kCircle ? "Sirk" : "Rekt");
    auto* editor = dynamic_cast<CGjenGrafiskFrame*>(Frame()->GetGraphicEditorFrame());
    ASSERT_NE(editor, nullptr);
    CGjenFigure* figure = editor->GetEditorView()->GetFigure();
    ASSERT_NE(figure, nullptr);
    ASSERT_EQ(figure->GetOpeningCount(), before + 1);
    EXPECT_EQ(figure->GetOpening(before)->m_nForm, c.kind);
    EXPECT_FLOAT_EQ(figure->GetOpening(before)->m_h, c.hu);
    EXPECT_FLOAT_EQ(figure->GetOpening(before)->m_b, c.bu);
    // Undone step by step, the openings are as they were.
    while (doc.GetUndoList()->CanUndo()) doc.GetUndoList()->Undo();
    EXPECT_EQ(openings->GetCount(), before);
    TearDown();
  }
}

TEST_F(SlabpunchProgramTest, TheShearFormTitlesItsDirection) {
  Start();
  CTvxTornaDoc& doc = Open("slabpunch-innersoyle.tvxo");
  ASSERT_TRUE(Calculate());
  ASSERT_TRUE(Frame()->ShowDataSource(doc.GetRun()->GetPlateStatics(), 0));
  auto* form = DynamicDowncast<CGjenSkjaerArmView>(Frame()->GetAlphaView());
  ASSERT_NE(form, nullptr) << (Frame()->GetAlphaView() ? Frame()->GetAlphaView()->GetRuntimeClass()->m_lpszClassName
                                                       : "none");
  EXPECT_EQ(form->GetKind(), 0);
  CWnd* title = form->GetDlgItem(IDC_GJEN_GRID_TITLE);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetWindowText(), "Skjærarmering i X-retningen");
  form->ShowKind(3);
  EXPECT_EQ(title->GetWindowText(), "Skjærarmering i Z-retningen");
  auto* sketch = DynamicDowncast<CGjenTegneInfoSkjarm>(form->m_pHelpObject.get());
  ASSERT_NE(sketch, nullptr);
  EXPECT_EQ(sketch->m_nXFlag, 0);
}

TEST_F(SlabpunchProgramTest, CalculationNeedsBarsInBothDirectionsAndALoad) {
  Start();
  ASSERT_TRUE(m_app->GetMainFrame()->ExecuteMenuCommand(ID_FILE_NEW));
  CTvxTornaDoc* doc = Active();
  ASSERT_NE(doc, nullptr);
  CGjenBuilder b(doc->GetRun());
  b.AddLoad(-800);
  b.AddBars(0, 16, 34, 150);
  EXPECT_FALSE(doc->HasInput());
  b.AddBars(3, 16, 50, 150);
  EXPECT_TRUE(doc->HasInput());
}

TEST_F(SlabpunchProgramTest, TheAnnexCommandsChangeTheDefaultOrTheDocumentAsOneStep) {
  CTvxTornaApp& app = Start();
  EXPECT_EQ(app.GetNewAnnex(), 1);
  ASSERT_TRUE(app.OnCmdMsg(ID_GJEN_ANNEX_DEFAULT));
  EXPECT_EQ(app.GetNewAnnex(), 0);
  ASSERT_TRUE(m_app->GetMainFrame()->ExecuteMenuCommand(ID_FILE_NEW));
  CTvxTornaDoc* doc = Active();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetRun()->GetAnnex(), 0);
  ASSERT_TRUE(app.OnCmdMsg(ID_GJEN_ANNEX_NORWEGIAN));
  EXPECT_EQ(doc->GetRun()->GetAnnex(), 1);
  CTvxUndoList* undo = doc->GetUndoList();
  ASSERT_TRUE(undo->CanUndo());
  undo->Undo();
  EXPECT_EQ(doc->GetRun()->GetAnnex(), 0);
  EXPECT_FALSE(undo->CanUndo());
}

TEST_F(SlabpunchProgramTest, WarningBitsGiveTheirTexts) {
  CTvxTornaDoc doc;
  struct Case {
    UINT bit, id;
  };
  const Case cases[] = {{32, 20021},       {1024, 20022},      {2048, 20023},       {4096, 20024},
                        {0x200000, 20026}, {0x8000000, 20061}, {0x10000000, 20063}, {64, 0}};
  for (const Case& c : cases) EXPECT_EQ(doc.GetWarningMessageId(c.bit, 0), c.id) << c.bit;
  EXPECT_EQ(doc.GetWarningMessageId(32, 1), 0u);
  EXPECT_EQ(TvxLoadString(20021), "Trykkbruddkapasiteten overskredet");
}

TEST(SlabpunchSketches, TheForcesSideViewStandsBesideAWideWindowAndBeyondATallOne) {
  float f = 0, g = 0;
  CGjenTegneInfoKraf::SideViewPlace(4000, 2000, f, g);
  EXPECT_EQ(f, 1650);
  EXPECT_EQ(g, -800);
  CGjenTegneInfoKraf::SideViewPlace(2000, 2000, f, g);
  EXPECT_EQ(f, 1650);
  CGjenTegneInfoKraf::SideViewPlace(2000, 4000, f, g);
  EXPECT_EQ(f, 0);
  EXPECT_EQ(g, 1000);
}

namespace {

// The desktop's mail command, as the test sees it started.
class LauncherScript : public ITvxProcessLauncher {
 public:
  LauncherScript() : m_prev(TvxSetProcessLauncher(this)) {}
  ~LauncherScript() override { TvxSetProcessLauncher(m_prev); }
  bool IsInstalled(const std::string&) override { return true; }
  bool Start(const std::vector<std::string>& argv) override {
    started.push_back(argv);
    return true;
  }
  std::vector<std::vector<std::string>> started;

 private:
  ITvxProcessLauncher* m_prev;
};

// The printer dialog: answers with one printer.
class PrinterScript : public ITvxPrintDialogService {
 public:
  PrinterScript() : m_prev(TvxSetPrintDialogService(this)) {}
  ~PrinterScript() override { TvxSetPrintDialogService(m_prev); }
  bool ChoosePrinter(const std::string&, CTvxPrintChoice& choice) override {
    shown = choice.printerName;
    // A print job goes into a file here: no printer is installed.
    if (!outputFile.empty())
      choice.outputFile = outputFile;
    else
      choice.printerName = "Kontorskriver";
    return true;
  }
  std::string shown = "(not asked)";
  std::string outputFile;

 private:
  ITvxPrintDialogService* m_prev;
};

}  // namespace

TEST_F(SlabpunchProgramTest, TheMainFrameSendsTheDocumentAsMailAndChoosesAPrinter) {
  Start();
  auto* frame = DynamicDowncast<CMainFrame>(m_app->GetMainFrame());
  ASSERT_NE(frame, nullptr);
  // Without a document there is nothing to send.
  CCmdUI ui;
  ui.m_nID = ID_FRAME_SEND_MAIL;
  frame->OnUpdateCmdUI(ui);
  EXPECT_FALSE(ui.m_bEnabled);
  const std::string path = (m_work / "hjorne.tvxo").string();
  std::filesystem::copy_file(std::string(TVX_EXAMPLES_DIR) + "/slabpunch-hjornesoyle.tvxo", path);
  CHvnDocument* doc = m_app->OpenDocumentFile(path);
  ASSERT_NE(doc, nullptr);
  frame->OnUpdateCmdUI(ui);
  EXPECT_TRUE(ui.m_bEnabled);
  LauncherScript launcher;
  ASSERT_TRUE(frame->ExecuteMenuCommand(ID_FRAME_SEND_MAIL));
  ASSERT_EQ(launcher.started.size(), 1u);
  EXPECT_EQ(launcher.started[0], (std::vector<std::string>{"xdg-email", "--utf8", "--subject", doc->GetTitle(),
                                                           "--attach", std::filesystem::absolute(path).string()}));
  PrinterScript printers;
  ASSERT_TRUE(frame->ExecuteMenuCommand(ID_FRAME_PRINT_SETUP));
  EXPECT_EQ(printers.shown, "");
  EXPECT_EQ(frame->GetChosenPrinter(), "Kontorskriver");
  // The print job starts on the chosen printer, and so does the next choice.
  printers.outputFile = (m_work / "hjorne.pdf").string();
  ASSERT_TRUE(frame->ExecuteMenuCommand(ID_FILE_PRINT));
  EXPECT_EQ(printers.shown, "Kontorskriver");
  EXPECT_TRUE(std::filesystem::exists(printers.outputFile));
  printers.outputFile.clear();
  ASSERT_TRUE(frame->ExecuteMenuCommand(ID_FRAME_PRINT_SETUP));
  EXPECT_EQ(printers.shown, "Kontorskriver");
}

namespace {
// Clicks the check box of a tree item as the user does: along the item's
// row from its left edge until the box takes the click.
bool ClickCheckBox(CTreeCtrl& tree, HTREEITEM item) {
  auto* widget = qobject_cast<QTreeWidget*>(tree.GetWidget());
  CRect rect;
  if (!widget || !tree.GetItemRect(item, rect)) return false;
  const int before = tree.GetCheck(item);
  for (int x = rect.left; x < rect.left + 60; x += 2) {
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, (rect.top + rect.bottom) / 2));
    QApplication::processEvents();
    if (tree.GetCheck(item) != before) return true;
  }
  return false;
}
}  // namespace

TEST_F(SlabpunchProgramTest, ClicksInThePrintContentsTreeChooseTheChapters) {
  Start();
  CTvxTornaDoc& doc = Open("slabpunch-innersoyle.tvxo");
  auto* contents = DynamicDowncast<CGjenUtsRec>(doc.GetRun()->GetPrintContents());
  ASSERT_NE(contents, nullptr);
  ASSERT_TRUE(contents->GetOption(CGjenUtsRec::colGeometryDrawing));
  ASSERT_TRUE(contents->GetOption(CGjenUtsRec::colLoads));
  bool clicked = false;
  tvxtest::DialogScript script([&](CDialog& dialog) {
    auto& box = dynamic_cast<CGjenUtsDlg&>(dialog);
    CTreeCtrlEx* tree = box.GetTree();
    if (!tree) return IDCANCEL;
    box.GetWidget()->show();
    QApplication::processEvents();
    // The items by their text.
    auto find = [&](const std::string& text) -> HTREEITEM {
      std::function<HTREEITEM(HTREEITEM)> walk = [&](HTREEITEM item) -> HTREEITEM {
        for (; item; item = tree->GetNextSiblingItem(item)) {
          if (tree->GetItemText(item) == text) return item;
          if (HTREEITEM inner = walk(tree->GetChildItem(item))) return inner;
        }
        return nullptr;
      };
      return walk(tree->GetRootItem());
    };
    HTREEITEM drawing = find("Geometri grafisk");
    HTREEITEM loads = find("Krefter");
    if (!drawing || !loads) return IDCANCEL;
    clicked = ClickCheckBox(*tree, drawing) && ClickCheckBox(*tree, loads);
    dialog.PressButton(IDOK);
    return dialog.GetResult();
  });
  ASSERT_TRUE(Frame()->ExecuteCommand(ID_TVX_PRINT_CONTENTS));
  EXPECT_TRUE(clicked);
  // The clicked chapters are off, the others as they were.
  EXPECT_FALSE(contents->GetOption(CGjenUtsRec::colGeometryDrawing));
  EXPECT_FALSE(contents->GetOption(CGjenUtsRec::colLoads));
  EXPECT_TRUE(contents->GetOption(CGjenUtsRec::colGeometryText));
  EXPECT_TRUE(contents->GetOption(CGjenUtsRec::colTensionBars));
}

// Each example opened, calculated through the menu and saved by the program
// opens again whole: the same record tree and the calculated results.
TEST_F(SlabpunchProgramTest, ACalculatedExampleSavedByTheProgramOpensAgainWhole) {
  Start();
  const std::string saved = (m_work / "lagret.tvxo").string();
  CTvxTornaDoc& doc = Open("slabpunch-kantsoyle.tvxo");
  ASSERT_TRUE(Calculate());
  ASSERT_TRUE(doc.DoSave(saved, true));
  ASSERT_TRUE(TvxCloseDocument(doc));
  CHvnDocument* again = m_app->OpenDocumentFile(saved);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetCalcState() & kGjenResultsValid, kGjenResultsValid);
}

// A regression: the formula list looked the column's value up as a text and
// showed nothing. It shows the stored choice and stores the chosen one.
TEST_F(SlabpunchProgramTest, TheFormulaListShowsAndStoresTheChosenFormula) {
  Start();
  CTvxTornaDoc& doc = Open("slabpunch-kantsoyle.tvxo");
  auto* form = Show<CGGeomAlfaView>(doc.GetRun()->GetOpenings());
  ASSERT_NE(form, nullptr);
  auto* list = DynamicDowncast<CListComboBox>(form->GetDlgItem(IDC_GJEN_FORMULA));
  ASSERT_NE(list, nullptr);
  CStatGjenPlate* statics = doc.GetRun()->GetPlateStatics();
  ASSERT_EQ(statics->GetInt(CBStatikkEUPlate::colFormula), 5);
  EXPECT_EQ(list->GetWindowText(), "Kant- eller hjørnesøyle");
  list->SendMessage(CB_SETCURSEL, 0, 0);
  list->OnChildNotify(WM_COMMAND, MAKEWPARAM(IDC_GJEN_FORMULA, CBN_SELCHANGE), 0, nullptr);
  EXPECT_EQ(statics->GetInt(CBStatikkEUPlate::colFormula), 4);
  EXPECT_EQ(list->GetWindowText(), "Innersøyle");
  doc.GetUndoList()->Undo();
  EXPECT_EQ(statics->GetInt(CBStatikkEUPlate::colFormula), 5);
}

namespace {

// Counts the paints a window's widget receives.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// The critical perimeter's strokes of a plan: dotted, in its own colour.
std::vector<std::string> PerimeterStrokes(CGjennomDekkGrafView& plan) {
  sketchtest::SketchRecorder drawing;
  plan.DrawPlan(drawing);
  std::vector<std::string> out;
  for (const sketchtest::Stroke& s : drawing.strokes)
    if (s.penStyle == PS_DOT && s.penColour == GjenColour(GJEN_COLOUR_CRITICAL_PERIMETER)) out.push_back(s.what);
  return out;
}

}  // namespace

// The plan of a calculated edge column in one window, the editor of the same
// document in a second: after each edit the plan is painted again, the old
// perimeter gone with the results; calculated again, it draws the perimeter
// of the new geometry.
TEST_F(SlabpunchProgramTest, ThePlanDrawsItsPerimeterAgainAfterEachEdit) {
  Start();
  // Room for two document windows side by side, each with its editor in sight.
  m_app->GetMainFrame()->MoveWindow({0, 0, 1500, 950});
  CTvxTornaDoc& doc = Open("slabpunch-kantsoyle.tvxo");
  ASSERT_TRUE(Calculate());
  auto* plan = DynamicDowncast<CGjennomDekkGrafView>(Frame()->GetGraphicView());
  ASSERT_NE(plan, nullptr);
  PaintCounter counter;
  plan->GetWidget()->installEventFilter(&counter);
  std::vector<std::string> perimeter = PerimeterStrokes(*plan);
  ASSERT_FALSE(perimeter.empty());

  CGjen3WaySplitter* first = Frame();
  ASSERT_TRUE(m_app->GetMainFrame()->ExecuteCommand(ID_FRAME_WINDOW_NEW));
  ASSERT_NE(Frame(), first);
  ASSERT_TRUE(m_app->GetMainFrame()->ExecuteCommand(ID_WINDOW_TILE_HORZ));  // both in sight
  ASSERT_TRUE(plan->IsWindowVisible());
  // Mouse messages to the editor's view, as a user's hand gives them.
  struct Step {
    UINT tool;
    float fromX, fromZ, toX, toZ;  // a click where from and to are the same, else a drag
  };
  struct Edit {
    const char* what;
    Step step;
    const char* warning;  // of the calculation after it
  };
  const Edit edits[] = {
      {"opening dragged away from the column", {ID_GJEN_TOOL_SELECT, -900, 0, -1200, 0}, nullptr},
      {"opening added with its tool", {ID_GJEN_TOOL_RECT_OPENING, 0, 1000, 0, 1000}, nullptr},
      // A second edge 400 mm beside the column's face: a corner column, which crushes.
      {"edge placed with its tool", {ID_GJEN_TOOL_EDGE_X, 0, -600, 0, -600}, "Trykkbruddkapasiteten overskredet"},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.what);
    ASSERT_NE(Show<CGGeomAlfaView>(doc.GetRun()->GetOpenings()), nullptr);
    auto* editor = dynamic_cast<CGjenGrafiskFrame*>(Frame()->GetGraphicEditorFrame());
    ASSERT_NE(editor, nullptr);
    CGjenGrafiskView* view = editor->GetEditorView();
    CGjenFigure* figure = view->GetFigure();
    ASSERT_NE(figure, nullptr);
    auto send = [view](UINT message, POINT p, WPARAM keys) {
      view->SendMessage(message, keys, MAKELPARAM(p.x, p.y));
      QApplication::processEvents();
    };
    const Step& s = edit.step;
    const POINT from = figure->FigureToDevice({s.fromX, -s.fromZ});
    const POINT to = figure->FigureToDevice({s.toX, -s.toZ});
    editor->SendMessage(WM_COMMAND, s.tool, 0);
    if (s.tool == ID_GJEN_TOOL_SELECT) {  // select it first
      send(WM_LBUTTONDOWN, from, MK_LBUTTON);
      send(WM_LBUTTONUP, from, 0);
    }
    counter.paints = 0;
    send(WM_MOUSEMOVE, from, 0);
    send(WM_LBUTTONDOWN, from, MK_LBUTTON);
    send(WM_MOUSEMOVE, {(from.x + to.x) / 2, (from.y + to.y) / 2}, MK_LBUTTON);
    send(WM_MOUSEMOVE, to, MK_LBUTTON);
    send(WM_LBUTTONUP, to, 0);
    EXPECT_TRUE(doc.GetUndoList()->CanUndo());
    EXPECT_GT(counter.paints, 0);
    EXPECT_EQ(doc.GetCalcState() & kGjenResultsValid, 0);
    EXPECT_TRUE(PerimeterStrokes(*plan).empty());
    // Calculated again, the plan shows the perimeter the new geometry gives.
    counter.paints = 0;
    {
      tvxtest::ScriptedMessageBox boxes;
      if (edit.warning) boxes.ExpectText(edit.warning);
      ASSERT_TRUE(Calculate());
    }
    QApplication::processEvents();
    EXPECT_GT(counter.paints, 0);
    const std::vector<std::string> now = PerimeterStrokes(*plan);
    EXPECT_FALSE(now.empty());
    EXPECT_NE(now, perimeter);
    perimeter = now;
  }
  plan->GetWidget()->removeEventFilter(&counter);
}

// An opening added in the editor, taken back and brought again by the menu's
// Undo and Redo: the editor draws what the openings grid holds after each,
// the redone opening in its place and size (it used to stay away until the
// editor was opened again).
TEST_F(SlabpunchProgramTest, TheEditorFollowsUndoAndRedoOfAnOpening) {
  Start();
  CTvxTornaDoc& doc = Open("slabpunch-kantsoyle.tvxo");
  ASSERT_NE(Show<CGGeomAlfaView>(doc.GetRun()->GetOpenings()), nullptr);
  auto* editor = dynamic_cast<CGjenGrafiskFrame*>(Frame()->GetGraphicEditorFrame());
  ASSERT_NE(editor, nullptr);
  CGjenFigure* figure = editor->GetEditorView()->GetFigure();
  ASSERT_NE(figure, nullptr);
  ASSERT_EQ(figure->GetOpeningCount(), 1);
  // The rectangular opening's tool, one click at (600, 600), as a user adds it.
  CGjenGrafiskView* view = editor->GetEditorView();
  editor->SendMessage(WM_COMMAND, ID_GJEN_TOOL_RECT_OPENING, 0);
  const POINT at = figure->FigureToDevice({600, -600});
  for (auto [message, keys] :
       {std::pair<UINT, WPARAM>{WM_MOUSEMOVE, 0}, {WM_LBUTTONDOWN, MK_LBUTTON}, {WM_LBUTTONUP, 0}}) {
    view->SendMessage(message, keys, MAKELPARAM(at.x, at.y));
    QApplication::processEvents();
  }
  ASSERT_EQ(figure->GetOpeningCount(), 2);
  CTvxRecordList* openings = doc.GetRun()->GetOpenings();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(m_app->GetMainFrame()->ExecuteCommand(ID_EDIT_UNDO));
    EXPECT_EQ(openings->GetCount(), 1);
    EXPECT_EQ(figure->GetOpeningCount(), 1);
    ASSERT_TRUE(m_app->GetMainFrame()->ExecuteCommand(ID_EDIT_REDO));
    ASSERT_EQ(openings->GetCount(), 2);
    ASSERT_EQ(figure->GetOpeningCount(), 2);
    const CUtsparingDrawObject* drawn = figure->GetOpening(1);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->GetRecord(), openings->GetRecord(1));
    EXPECT_FLOAT_EQ(drawn->m_x, 600);
    EXPECT_FLOAT_EQ(drawn->m_z, 600);
    EXPECT_FLOAT_EQ(drawn->m_h, 200);
    EXPECT_FLOAT_EQ(drawn->m_b, 200);
  }
}

// A calculated inner column beside a rectangular and a circular opening,
// saved, closed and opened again: its plan draws the perimeter it was
// calculated with, both openings' gaps included.
TEST_F(SlabpunchProgramTest, AReopenedDocumentsPlanDrawsThePerimeterItWasCalculatedWith) {
  Start();
  const std::string saved = (m_work / "indre.tvxo").string();
  std::vector<std::string> before;
  {
    CTvxTornaDoc& doc = Open("slabpunch-innersoyle.tvxo");
    CBPlateUtsparing* round = CGjenBuilder(doc.GetRun()).AddOpening(300, 300, 0, 900);
    ASSERT_NE(round, nullptr);
    round->SetGeometry(PunSurface::kCircle, 300, 0, 0, 900);
    ASSERT_TRUE(Calculate());
    auto* plan = DynamicDowncast<CGjennomDekkGrafView>(Frame()->GetGraphicView());
    ASSERT_NE(plan, nullptr);
    before = PerimeterStrokes(*plan);
    ASSERT_FALSE(before.empty());
    ASSERT_TRUE(doc.DoSave(saved, true));
    ASSERT_TRUE(TvxCloseDocument(doc));
  }
  CHvnDocument* again = m_app->OpenDocumentFile(saved);
  ASSERT_NE(again, nullptr);
  ASSERT_TRUE(Frame()->ShowDataSource(DynamicDowncast<CTvxTornaDoc>(again)->GetRun()->GetResults(), 0));
  auto* plan = DynamicDowncast<CGjennomDekkGrafView>(Frame()->GetGraphicView());
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(PerimeterStrokes(*plan), before);
}

// A form of one grid under its label (the loads, the minimum shear
// reinforcement): when the window is resized, maximized or not, the grid
// keeps its place under the label and stretches only its right and bottom
// edges; it used to fill the whole form from its corner, over the label.
TEST_F(SlabpunchProgramTest, AGridUnderItsLabelKeepsItsPlaceWhenTheWindowIsResized) {
  Start();
  CTvxTornaDoc& doc = Open("slabpunch-kantsoyle.tvxo");
  ASSERT_TRUE(Calculate());
  struct Form {
    CTvxDataSource* source;
    int grid;
    const char* label;
  };
  const Form forms[] = {{doc.GetRun()->GetForces(), IDC_GJEN_FORCES_GRID, "Krefter"},
                        {doc.GetRun()->GetMinShearReinforcement(), IDC_GJEN_MIN_SHEAR_GRID, "Minimumsarmering"}};
  CGjen3WaySplitter* frame = Frame();
  ASSERT_NE(frame, nullptr);
  for (const Form& f : forms) {
    SCOPED_TRACE(f.label);
    ASSERT_TRUE(frame->ShowDataSource(f.source, 0));
    auto* form = DynamicDowncast<CGjenFormView>(frame->GetAlphaView());
    ASSERT_NE(form, nullptr);
    CWnd* label = nullptr;
    for (CWnd* child : form->GetChildren())
      if (child->GetWindowText() == f.label) label = child;
    ASSERT_NE(label, nullptr);
    CSpreadControl* grid = form->GetGrid(f.grid);
    ASSERT_NE(grid, nullptr);
    const CRect placed = grid->GetWindowRect();
    for (CSize size : {CSize{700, 420}, CSize{1400, 900}, CSize{600, 380}}) {
      frame->MoveWindow({0, 0, size.cx, size.cy});
      QApplication::processEvents();
      const CRect now = grid->GetWindowRect();
      EXPECT_GE(now.top, label->GetWindowRect().bottom) << size.cx;
      EXPECT_EQ(now.left, placed.left) << size.cx;
      EXPECT_EQ(now.top, placed.top) << size.cx;
      // It follows the form's right edge.
      EXPECT_EQ(now.right, form->GetClientRect().right) << size.cx;
    }
  }
}

// The preview of each calculated example shows what its PDF prints: the
// texts inside the geometry drawing too.
TEST_F(SlabpunchProgramTest, EachExamplesPreviewShowsWhatPrints) {
  if (!HavePdfTools()) GTEST_SKIP() << "pdftotext missing";
  Start();
  for (const char* name : {"slabpunch-innersoyle.tvxo", "slabpunch-kantsoyle.tvxo", "slabpunch-hjornesoyle.tvxo"}) {
    CTvxTornaDoc& doc = Open(name);
    {
      tvxtest::AnyMessageBox boxes;
      ASSERT_TRUE(Calculate()) << name;
    }
    const auto report = [&]() {
      std::unique_ptr<CTvxPrintFile> file;
      m_app->GetMainFrame()->CreatePrintFile(&doc, file);
      return file;
    };
    const std::vector<std::string> differences = tvxtest::PreviewDifferences(report, m_work);
    EXPECT_TRUE(differences.empty()) << name << ": " << ::testing::PrintToString(differences);
  }
}

// A value the material form shows is named in the input check's message as
// the form and its label show it; a field bound without a name fails here.
TEST_F(SlabpunchProgramTest, TheInputCheckNamesEveryShownMaterialFieldByTheFormAndItsLabel) {
  Start();
  CTvxTornaDoc& doc = Open("slabpunch-innersoyle.tvxo");
  auto* form = Show<CBMat2GjenView>(doc.GetRun()->GetMaterial());
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(tvxtest::UnnamedInputFields(form->GetFormData()), std::vector<std::string>());
  EXPECT_EQ(TvxInputNameOf(*doc.GetRun()->GetMaterial(), 33), "Materialdata: fcd");
}

// The geometry form of each column position (the slab, the column and its
// openings) names its shown values in the input check's message too.
TEST_F(SlabpunchProgramTest, TheInputCheckNamesEveryShownGeometryFieldByTheFormAndItsLabel) {
  Start();
  for (const char* name : {"slabpunch-innersoyle.tvxo", "slabpunch-kantsoyle.tvxo", "slabpunch-hjornesoyle.tvxo"}) {
    CTvxTornaDoc& doc = Open(name);
    auto* form = Show<CGGeomAlfaView>(doc.GetRun()->GetOpenings());
    ASSERT_NE(form, nullptr) << name;
    EXPECT_EQ(tvxtest::UnnamedInputFields(form->GetFormData()), std::vector<std::string>()) << name;
    EXPECT_EQ(TvxInputNameOf(*doc.GetRun()->GetPlateStatics(), CBStatikkEUPlate::colLeft),
              "Geometri: Kant i negativ X-retning, X1");
  }
}

namespace {

// The names and headings of the numeric columns of a form's grid.
std::vector<std::string> NamesAndHeadings(CGjenFormView& form, int gridId) {
  CSpreadControl* grid = form.GetGrid(gridId);
  EXPECT_NE(grid, nullptr) << gridId;
  return grid ? tvxtest::GridNamesAndHeadings(*grid) : std::vector<std::string>();
}

}  // namespace

// The forces on the loaded area, and the tension bars of both directions (one
// class in a list of each direction's section), are named in the input
// check's message by their form and the grid's headings.
TEST_F(SlabpunchProgramTest, TheInputCheckNamesTheForcesAndTheBarsByTheirFormAndHeadings) {
  Start();
  CTvxTornaDoc& doc = Open("slabpunch-innersoyle.tvxo");
  auto* forces = Show<CGjenKrefterView>(doc.GetRun()->GetForces());
  ASSERT_NE(forces, nullptr);
  EXPECT_EQ(NamesAndHeadings(*forces, IDC_GJEN_FORCES_GRID),
            (std::vector<std::string>{"Krefter: N = N", "Krefter: Mx = Mx", "Krefter: Mz = Mz", "Krefter: p = p"}));
  auto* bars = Show<CGjenStrekkArmView>(doc.GetRun()->GetTensionBars(0));
  ASSERT_NE(bars, nullptr);
  // The shear links' fields below the tables.
  EXPECT_EQ(tvxtest::UnnamedInputFields(bars->GetFormData()), std::vector<std::string>());
  EXPECT_EQ(TvxInputNameOf(*doc.GetRun()->GetMaterial()->GetReinforcementData(), CKGenArmSkjRec::colLinkAngle),
            "Armering: Helningsvinkel for skjærarmeringen (grader)");
  for (int grid : {IDC_GJEN_BARS_X_GRID, IDC_GJEN_BARS_Z_GRID})
    EXPECT_EQ(NamesAndHeadings(*bars, grid), (std::vector<std::string>{"Armering: Ø = Ø", "Armering: cc = cc",
                                                                       "Armering: c = c", "Armering: ccmin = ccmin"}))
        << grid;
}

// The limits dialog of a geometry field shows the fixed limit the field has
// and leaves blank the one it has not: the loaded area's h has a lower one
// (0) and no upper one, the slab edge X1 an upper one (0, the edge lies on
// the negative side) and no lower one.
TEST_F(SlabpunchProgramTest, TheLimitsDialogShowsNoFixedLimitAFieldDoesNotHave) {
  Start();
  CTvxTornaDoc& doc = Open("slabpunch-kantsoyle.tvxo");
  auto* form = Show<CGGeomAlfaView>(doc.GetRun()->GetOpenings());
  ASSERT_NE(form, nullptr);
  const struct {
    int control;
    int lowerChecked, upperChecked;
    const char* lower;
    const char* upper;
  } cases[] = {
      {IDC_GJEN_HEIGHT, 1, 0, "0", ""},
      {IDC_GJEN_X1, 0, 1, "", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    auto* edit = DynamicDowncast<CTvxEdit>(form->GetFormData().FindControl(c.control));
    ASSERT_NE(edit, nullptr);
    bool shown = false;
    tvxtest::DialogScript script([&](CDialog& d) {
      shown = true;
      EXPECT_EQ(d.GetWindowText(), "Endre grenser");
      EXPECT_EQ(d.GetControl(IDC_TVX_LIMITS_PROGRAM_MIN_ON)->GetCheck(), c.lowerChecked);
      EXPECT_EQ(d.GetControl(IDC_TVX_LIMITS_PROGRAM_MAX_ON)->GetCheck(), c.upperChecked);
      EXPECT_EQ(d.GetDlgItemText(IDC_TVX_LIMITS_PROGRAM_MIN), c.lower);
      EXPECT_EQ(d.GetDlgItemText(IDC_TVX_LIMITS_PROGRAM_MAX), c.upper);
      return IDCANCEL;
    });
    edit->OpenLimitsDialog();
    EXPECT_TRUE(shown);
  }
}

// Another concrete class shows its fck, fcd, Ecm and fctm at once, not only
// after the item is left and chosen again.
TEST_F(SlabpunchProgramTest, TheMaterialFormShowsTheNewClassesValuesAtOnce) {
  Start();
  CTvxTornaDoc& doc = Open("slabpunch-innersoyle.tvxo");
  auto* form = Show<CBMat2GjenView>(doc.GetRun()->GetMaterial());
  ASSERT_NE(form, nullptr);
  CWnd* list = form->GetDlgItem(IDC_GJEN_CONCRETE_CLASS);
  auto* classes = list ? qobject_cast<QComboBox*>(list->GetWidget()) : nullptr;
  ASSERT_NE(classes, nullptr);
  const auto derived = [form] {
    std::vector<std::string> texts;
    for (int id : {1012, 1604, 1612, 1616, 1084, 1088}) {
      CWnd* control = form->GetDlgItem(id);
      texts.push_back(control ? control->GetWindowText() : std::string("(none)"));
    }
    return texts;
  };
  const std::vector<std::string> before = derived();
  classes->setFocus();
  QTest::keyClick(classes, Qt::Key_Down);
  const std::vector<std::string> after = derived();
  EXPECT_NE(after, before);
  // What the form shows is what it shows when it reads the record again.
  form->SendMessage(TVX_MSG_SHOW_VALUES);
  EXPECT_EQ(derived(), after);
}
