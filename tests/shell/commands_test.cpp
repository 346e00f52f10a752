/*
 * Runs the spanframe application through its main frame and checks what its commands do to
 * documents, menus, status texts, dialogs and calculated results. A test typically starts the
 * application, runs a command and looks at the active document. Answers to dialogs and message
 * boxes have to be set up before the command that opens them, since the command returns only when
 * they are closed. The event pump, the cancel flag and the message box service are shared by the
 * whole process, so a test that changes one puts it back. Expected moments, reactions and
 * deflections are worked out by hand for a uniform load of 10 kN/m.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "framework/records/ini_file.h"
#include "framework/records/record.h"
#include "framework/records/undo.h"
#include "framework/shell/doc_template.h"
#include "framework/shell/framework_dialogs.h"
#include "framework/shell/shell_ids.h"
#include "framework/shell/splitter_frame.h"
#include "framework/shell/tree_view.h"
#include "framework/shell/view.h"
#include "platform/core/resources.h"
#include "programs/spanframe/app/span_document.h"
#include "engine/statics/beam_model.h"
#include "engine/statics/beam_solver.h"
#include "engine/statics/beam_builder.h"
#include "tests/shell/span_results.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace shelltest {
namespace {

// Gives null when no document is active or the active one is of another class, so callers check it
// before relying on it.
CTvxPilvoDoc* ActiveSpan(CTvxPilvoApp& app) {
  return DynamicDowncast<CTvxPilvoDoc>(app.GetMainFrame()->GetActiveDocument());
}

// Null for a beam without spans, which is how a new document starts. The cast is unchecked and
// relies on the span list holding this one record type.
CStavTvxElem* FirstSpan(CTvxPilvoDoc& doc) {
  CTvxRecordList* spans = doc.GetBeam()->GetSpans();
  return spans->GetCount() > 0 ? static_cast<CStavTvxElem*>(spans->GetRecord(0)) : nullptr;
}

// -1 stands for a beam without spans; it can never equal a length a test expects.
float FirstLength(CTvxPilvoDoc& doc) {
  CStavTvxElem* span = FirstSpan(doc);
  return span ? span->GetLength() : -1.0f;
}

// One user edit of the first span's length, as a control would make it; a
// new document gets its first span under 10 kN/m first.
void EditLength(CTvxPilvoDoc& doc, float length) {
  if (!FirstSpan(doc)) {
    CBeamBuilder(doc.GetBeam()).UniformBeam(1, 6000.0f, 10.0f);
    // Building the beam must not count as a user step: with the history emptied, one Undo after
    // EditLength takes the length back to 6000 and leaves nothing more to undo.
    doc.GetUndoList()->Clear();
  }
  CTvxUndoList* undo = doc.GetUndoList();
  // What is written between BeginAction and EndAction becomes one undo step. An ASSERT that fails
  // here leaves this helper only, and the calling test goes on.
  ASSERT_TRUE(undo->BeginAction(27446));
  ASSERT_TRUE(FirstSpan(doc)->SetFloat(length, TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL, nullptr,
                                       CStavTvxElem::colLength));
  undo->EndAction();
}

// Asks the main frame for the state of a command without opening a menu; the enabled flag and the
// text come back in the returned object.
CCmdUI Update(CTvxPilvoApp& app, UINT id) {
  CCmdUI ui;
  ui.m_nID = id;
  app.GetMainFrame()->UpdateCommand(ui);
  return ui;
}

// The span length and the content text have to survive a whole round through the file, and the
// modified flag has to follow: set by the edit, cleared by the save and still clear after opening.
TEST_F(ShellTest, NewEditSaveCloseOpenGivesTheSameDocument) {
  CTvxPilvoApp& app = Start();
  // Answers the file dialogs with the path in savePath or openPath, which is therefore set before
  // each command, and notes the filter each dialog was given.
  FileDialogScript files;
  CTvxMDIFrameWnd* frame = app.GetMainFrame();

  ASSERT_TRUE(frame->ExecuteMenuCommand(ID_FILE_NEW));
  CTvxPilvoDoc* doc = ActiveSpan(app);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetTitle(), "tvxdok1");
  EXPECT_EQ(doc->GetModuleId(), 19);
  EXPECT_FALSE(Update(app, ID_FILE_SAVE).m_bEnabled);

  EditLength(*doc, 8000.0f);
  doc->SetContentText("Bjelke over garasje");
  EXPECT_TRUE(doc->IsModified());
  EXPECT_TRUE(Update(app, ID_FILE_SAVE).m_bEnabled);

  // Given without an extension on purpose: the program adds ".tvxj" itself, as the name expected
  // below shows.
  files.savePath = (m_work / "garasje").string();
  ASSERT_TRUE(frame->ExecuteMenuCommand(ID_FILE_SAVE_AS));
  const std::string saved = (m_work / "garasje.tvxj").string();
  EXPECT_TRUE(std::filesystem::exists(saved));
  EXPECT_EQ(doc->GetPathName(), saved);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ((*app.GetRecentFileList())[0], saved);
  ASSERT_FALSE(files.filters.empty());
  EXPECT_EQ(files.filters.back(), "Dokument (*.tvxj)");

  ASSERT_TRUE(frame->ExecuteMenuCommand(ID_FILE_CLOSE));
  EXPECT_EQ(frame->GetActiveDocument(), nullptr);
  // With no document left in the template, what is opened next has to be read from the file and
  // cannot be the old object.
  EXPECT_TRUE(app.GetFirstDocTemplate()->GetDocuments().empty());

  files.openPath = saved;
  ASSERT_TRUE(frame->ExecuteMenuCommand(ID_FILE_OPEN));
  // Opening offers a wider pattern than saving: "*.tvx?" matches any last letter, "*.tvxj" just
  // the one that is written.
  EXPECT_EQ(files.filters.back(), "Dokument (*.tvx?)");
  CTvxPilvoDoc* opened = ActiveSpan(app);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->GetPathName(), saved);
  EXPECT_FLOAT_EQ(FirstLength(*opened), 8000.0f);
  // The end support follows the span's length.
  auto* end = static_cast<CKnuteOpplKBElem*>(opened->GetBeam()->GetNodes()->GetRecord(1));
  // Node 0 is the first support and node 1 the end of the only span, so its position equals the
  // edited length of 8000 and not the 6000 the beam was built with.
  EXPECT_FLOAT_EQ(end->m_x, 8000.0f);
  EXPECT_EQ(opened->GetContentText(), "Bjelke over garasje");
  EXPECT_FALSE(opened->IsModified());
}

// Cancel stops the close and the document stays active; No closes it without saving.
TEST_F(ShellTest, ClosingAModifiedDocumentAsksAndCancelKeepsIt) {
  CTvxPilvoApp& app = Start();
  CTvxMDIFrameWnd* frame = app.GetMainFrame();
  frame->ExecuteMenuCommand(ID_FILE_NEW);
  CTvxPilvoDoc* doc = ActiveSpan(app);
  EditLength(*doc, 7000.0f);
  {
    // Each script lives in its own block, so the second question is answered by the second script
    // and not by what is left of the first.
    tvxtest::ScriptedMessageBox boxes;
    boxes.ExpectText("Lagre endringer i tvxdok1?", IDCANCEL);
    frame->ExecuteMenuCommand(ID_FILE_CLOSE);
  }
  EXPECT_EQ(ActiveSpan(app), doc);
  // The undo history is gone even so.
  EXPECT_FALSE(doc->GetUndoList()->CanUndo());
  {
    tvxtest::ScriptedMessageBox boxes;
    boxes.ExpectText("Lagre endringer i tvxdok1?", IDNO);
    frame->ExecuteMenuCommand(ID_FILE_CLOSE);
  }
  EXPECT_EQ(frame->GetActiveDocument(), nullptr);
}

// Closing the program with several modified documents asks about each with
// its own window in front, the question naming that document; No to each
// closes the program.
TEST_F(ShellTest, ClosingTheProgramBringsEachModifiedDocumentToTheFrontAsItAsks) {
  const std::string first = WriteDocument("forste.tvxj", 6000.0f);
  const std::string second = WriteDocument("andre.tvxj", 5000.0f);
  const std::string third = WriteDocument("tredje.tvxj", 4000.0f);
  // The first file is opened by the start and the others after it, so the documents stand in the
  // template in the order first, second, third.
  CTvxPilvoApp& app = Start({first});
  CTvxMDIFrameWnd* frame = app.GetMainFrame();
  ASSERT_NE(app.GetDocTemplates()[0]->OpenDocumentFile(second), nullptr);
  ASSERT_NE(app.GetDocTemplates()[0]->OpenDocumentFile(third), nullptr);
  std::vector<CTvxPilvoDoc*> docs;
  for (CHvnDocument* doc : app.GetDocTemplates()[0]->GetDocuments()) docs.push_back(DynamicDowncast<CTvxPilvoDoc>(doc));
  ASSERT_EQ(docs.size(), 3u);
  // The first and the last are changed; the last one is in front.
  EditLength(*docs[0], 7000.0f);
  // The middle document stays unmodified, which is why two questions are expected and not three.
  EditLength(*docs[2], 3000.0f);
  ASSERT_EQ(ActiveSpan(app), docs[2]);
  // Each box: its text and the document in front while it is shown.
  struct Asked {
    std::string text;
    CHvnDocument* inFront;
  };
  // Takes the place of the message box service for as long as it lives and puts the earlier one
  // back when destroyed. It notes the active document at the moment of each question, which cannot
  // be found out after the windows have closed.
  class FrontRecorder : public ITvxMessageBoxService {
   public:
    explicit FrontRecorder(CTvxMDIFrameWnd* main) : m_main(main), m_prev(TvxSetMessageBoxService(this)) {}
    ~FrontRecorder() override { TvxSetMessageBoxService(m_prev); }
    int ShowMessageBox(const std::string& text, UINT, UINT) override {
      asked.push_back({text, m_main->GetActiveDocument()});
      // No lets the closing go on to the next document without writing a file; Cancel would end
      // it.
      return IDNO;
    }
    std::vector<Asked> asked;

   private:
    CTvxMDIFrameWnd* m_main;
    ITvxMessageBoxService* m_prev;
  };
  std::vector<Asked> asked;
  {
    FrontRecorder boxes(frame);
    frame->OnClose();
    // Copied out because the recorder, and its list with it, is gone before the checks below.
    asked = boxes.asked;
  }
  ASSERT_EQ(asked.size(), 2u);
  // A document that has a file is named by its full path, where a new one is named by its title,
  // such as tvxdok1.
  EXPECT_EQ(asked[0].text, "Lagre endringer i " + first + "?");
  EXPECT_EQ(asked[0].inFront, docs[0]);
  EXPECT_EQ(asked[1].text, "Lagre endringer i " + third + "?");
  EXPECT_EQ(asked[1].inFront, docs[2]);
  EXPECT_FALSE(frame->IsWindow());
}

// The texts name the step that would be undone or redone, and change to a "cannot" form when the
// stack is empty. The part after the tab is the key shown at the right of the menu item.
TEST_F(ShellTest, UndoAndRedoMenuTextsFollowTheStacks) {
  CTvxPilvoApp& app = Start();
  app.GetMainFrame()->ExecuteMenuCommand(ID_FILE_NEW);
  CTvxPilvoDoc* doc = ActiveSpan(app);

  CCmdUI undo = Update(app, ID_EDIT_UNDO);
  EXPECT_FALSE(undo.m_bEnabled);
  EXPECT_EQ(undo.m_strText, "Kan ikke Angre\tCtrl+Z");
  CCmdUI redo = Update(app, ID_EDIT_REDO);
  EXPECT_FALSE(redo.m_bEnabled);
  EXPECT_EQ(redo.m_strText, "Kan ikke Gjenopprett\tCtrl+Y");

  EditLength(*doc, 9000.0f);
  undo = Update(app, ID_EDIT_UNDO);
  EXPECT_TRUE(undo.m_bEnabled);
  EXPECT_EQ(undo.m_strText, "Angre Skrive data\tCtrl+Z");

  ASSERT_TRUE(app.GetMainFrame()->ExecuteMenuCommand(ID_EDIT_UNDO));
  EXPECT_FLOAT_EQ(FirstLength(*doc), 6000.0f);
  redo = Update(app, ID_EDIT_REDO);
  EXPECT_TRUE(redo.m_bEnabled);
  EXPECT_EQ(redo.m_strText, "Gjenopprett Skrive data\tCtrl+Y");
  // The edit was the only step, so undoing it moves everything to the redo side.
  EXPECT_FALSE(Update(app, ID_EDIT_UNDO).m_bEnabled);

  ASSERT_TRUE(app.GetMainFrame()->ExecuteMenuCommand(ID_EDIT_REDO));
  EXPECT_FLOAT_EQ(FirstLength(*doc), 9000.0f);

  // The menu item itself shows the text.
  CMenu* edit = app.GetMainFrame()->GetMenu()->GetSubMenu(1);
  // The items take their state from the same command update as above; without this call the menu
  // would still show the texts of its last update.
  edit->UpdateItems();
  EXPECT_EQ(edit->GetMenuString(edit->FindCommand(ID_EDIT_UNDO)), "Angre Skrive data\tCtrl+Z");
}

// ---- the calculate command

TEST_F(ShellTest, CalculationShowsRunningThenDoneAndSetsItsResultBits) {
  const std::string path = WriteDocument("eksempel.tvxj", 6000.0f);
  CTvxPilvoApp& app = Start({path});
  CTvxPilvoDoc* doc = ActiveSpan(app);
  ASSERT_NE(doc, nullptr);
  // A state of 0 means that no results are valid; a calculation sets one bit for each kind of
  // result it has made.
  EXPECT_EQ(doc->GetCalcState(), 0);
  EXPECT_TRUE(Update(app, ID_TVX_CALCULATE).m_bEnabled);

  // Has to exist before the command runs, because both texts are set while the command is running.
  StatusRecorder status;
  ASSERT_TRUE(app.GetMainFrame()->ExecuteMenuCommand(ID_TVX_CALCULATE));
  EXPECT_EQ(status.texts, (std::vector<std::string>{"Beregning pågår...", "Beregning ferdig!"}));
  EXPECT_EQ(doc->GetCalcState(), BEAM_RESULT_STATICS | BEAM_RESULT_DEFLECTIONS);
  // q L^2 / 8 = 10 N/mm * (6000 mm)^2 / 8 = 45e6 Nmm = 45 kNm, sagging; the
  // sections at every L/20 include mid-span.
  SpanMoments m;
  ASSERT_TRUE(SpanGetShownMoments(doc->GetBeam(), 0, m));
  // Compared without its sign, as just the size of the moment matters here.
  EXPECT_NEAR(std::fabs(m.field), 45.0f, 0.01f);
  EXPECT_NEAR(m.start, 0.0f, 0.01f);
  EXPECT_NEAR(m.end, 0.0f, 0.01f);
  // Reactions qL/2 = 30 kN.
  float reaction = 0;
  // Support 1 is the end support; by symmetry it carries the same half of the load as support 0.
  ASSERT_TRUE(SpanGetShownReaction(doc->GetBeam(), 1, reaction));
  EXPECT_NEAR(reaction, 30.0f, 0.01f);
  // 5 q L^4 / (384 E I) = 5 * 10 * 1.296e15 / (384 * 20000 * 5.4e9) = 1.5625 mm, downwards.
  float deflection = 0;
  ASSERT_TRUE(SpanGetMaxDeflection(doc->GetBeam(), deflection));
  EXPECT_NEAR(deflection, -1.5625f, 0.01f * 1.5625f);
  // The progress dialog is gone and the main window takes input again.
  EXPECT_EQ(TvxProgressWindow, nullptr);
  // The main window is disabled during the run so that the document cannot be edited under the
  // calculation, and it has to be enabled again afterwards.
  EXPECT_TRUE(app.GetMainFrame()->IsWindowEnabled());
}

// A beam that cannot be calculated yet keeps the command open and is told
// what it lacks: a greyed command said nothing about why.
TEST_F(ShellTest, ACalculationThatCannotStartNamesWhatIsMissing) {
  // Builds the beam up piece by piece and runs the command at each stage, so that each message is
  // tied to the first thing still lacking.
  CTvxPilvoApp& app = Start();
  app.GetMainFrame()->ExecuteMenuCommand(ID_FILE_NEW);
  CTvxPilvoDoc* doc = ActiveSpan(app);
  CBeamBuilder beam(doc->GetBeam());
  // Checks the three things a refusal consists of: the command is still enabled, the given message
  // is shown, and there is no result, neither from the menu command nor from RunCalculation called
  // directly.
  auto expectRefusal = [&](const char* text) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(Update(app, ID_TVX_CALCULATE).m_bEnabled);
    tvxtest::ScriptedMessageBox boxes;
    boxes.ExpectText(text);
    app.GetMainFrame()->ExecuteMenuCommand(ID_TVX_CALCULATE);
    EXPECT_EQ(boxes.Pending(), 0u);
    EXPECT_EQ(doc->GetCalcState(), 0);
    EXPECT_EQ(doc->RunCalculation(), 0);
  };
  // A new beam has its first support only; then a section, a span and a
  // loaded case: still no combination.
  expectRefusal(
      "Beregningen kan ikke starte: bjelken har ingen felt ennå. Legg inn opplegg og felt under Data > "
      "Hovedgeometri.");
  // The figures belong to a rectangle of 300 x 600 mm: area 300 * 600 = 180000 mm2 and second
  // moment of area 300 * 600^3 / 12 = 5.4e9 mm4.
  beam.AddSection("300x600", 180000.0f, 5.4e9f);
  CLastKBRec* g = beam.AddLoadCase("G");
  // The span is created inside the call, so the load is put on it straight away: 10 kN/m over 6 m.
  beam.AddLoad(g, BEAM_LOAD_UNIFORM, beam.AddSpan(6000.0f), 0, 0, 10.0f);
  expectRefusal(
      "Beregningen kan ikke starte: det er ikke gitt noen lastkombinasjon. Legg inn eller generer "
      "kombinasjoner under Data > Lastkombinasjoner.");
  // One combination with a row for the load case completes the input. All factors are 1, so the
  // load would enter unchanged.
  beam.AddRow(beam.AddCombination(TEK_COMB_ULS, "Brudd"), g,
              {.gammaMax = 1.0f, .gammaMin = 1.0f, .psi = 1.0f, .kind = CEnkKombTvxRec::kindPermanent});
  EXPECT_TRUE(Update(app, ID_TVX_CALCULATE).m_bEnabled);
  // 0 is the message number for "nothing is missing".
  EXPECT_EQ(BeamMissingInputMessage(*doc->GetBeam()), 0u);
}

TEST_F(ShellTest, CalculationRefusedByTheInputCheckSaysItCouldNotBeDone) {
  // The document could be calculated as it is written; the load added below is the reason for the
  // refusal, so it comes from the check of the input and not from missing input.
  const std::string path = WriteDocument("utenfor.tvxj", 6000.0f);
  CTvxPilvoApp& app = Start({path});
  CTvxPilvoDoc* doc = ActiveSpan(app);
  // A point load 3 m past the end of its 6 m span.
  CBeamBuilder beam(doc->GetBeam());
  beam.AddLoad(static_cast<CLastKBRec*>(doc->GetBeam()->GetLoadCases()->GetRecord(0)), BEAM_LOAD_POINT, beam.Span(0),
               9000.0f, 0, 10.0f);

  StatusRecorder status;
  tvxtest::ScriptedMessageBox boxes;
  // The check's message, then the document's report of the failure; the
  // status bar does not call the refused run finished.
  boxes.ExpectText("Noen laster ligger utenfor det felt de tilhører.");
  boxes.ExpectText("Kunne ikke utføre beregning.");
  app.GetMainFrame()->ExecuteMenuCommand(ID_TVX_CALCULATE);
  EXPECT_EQ(status.texts, (std::vector<std::string>{"Beregning pågår...", ""}));
  EXPECT_EQ(doc->GetCalcState(), 0);
  EXPECT_TRUE(app.GetMainFrame()->IsWindowEnabled());
}

// The text after the last newline is cut off and earlier newlines stay: "en\nto\ntre" shows
// "en\nto". With an empty text the one belonging to the given number is shown.
TEST_F(ShellTest, StatusBarShowsTextsBeforeTheirLastNewline) {
  CTvxPilvoApp& app = Start();
  CTvxMDIFrameWnd* frame = app.GetMainFrame();
  frame->SetMessageText(0, "en\nto\ntre", true);
  EXPECT_EQ(frame->GetStatusText(), "en\nto");
  frame->SetMessageText(0, "en\nto", true);
  EXPECT_EQ(frame->GetStatusText(), "en");
  frame->SetMessageText(27456, "", true);
  EXPECT_EQ(frame->GetStatusText(), "Beregning pågår...");
  EXPECT_EQ(frame->GetLastPromptId(), 27456u);
  // With the last argument true the remembered prompt number is left alone, so the earlier 27456
  // remains.
  frame->SetMessageText(27457, "", true, true);
  EXPECT_EQ(frame->GetLastPromptId(), 27456u);
}

// ---- the progress dialog

TEST_F(ShellTest, ProgressDialogCancelAsksWhenCancelIsNotAllowed) {
  Start();
  // The flag is shared by the whole program, so it is cleared before each part and again at the
  // end; a flag left set would look like a cancel to later tests.
  TvxCancelRequested = false;
  // Made with false, the dialog hides its Cancel button, but the cancel command can still arrive
  // and then has to be confirmed.
  CTvxCalcDialog without(false);
  ASSERT_TRUE(without.Create(nullptr));
  EXPECT_FALSE(without.GetDlgItem(IDCANCEL)->IsWindowVisible());
  EXPECT_EQ(without.GetDlgItemText(IDC_TVX_CALC_TEXT), "Beregning pågår...");
  {
    tvxtest::ScriptedMessageBox boxes;
    boxes.ExpectText(TvxLoadString(IDS_TVX_CALC_CANCEL_QUESTION), IDNO);
    // Sent as a command because the button is hidden and cannot be pressed. No leaves both the
    // flag and the dialog as they were.
    without.SendMessage(WM_COMMAND, IDCANCEL, 0);  // Escape
  }
  EXPECT_FALSE(TvxCancelRequested);
  EXPECT_TRUE(without.IsWindow());
  {
    tvxtest::ScriptedMessageBox boxes;
    boxes.Expect(IDYES);
    // Yes sets the flag and closes the dialog; the calculation learns of the cancel through the
    // flag.
    without.SendMessage(WM_COMMAND, IDCANCEL, 0);
  }
  EXPECT_TRUE(TvxCancelRequested);
  EXPECT_FALSE(without.IsWindow());

  TvxCancelRequested = false;
  CTvxCalcDialog with(true);
  ASSERT_TRUE(with.Create(nullptr));
  EXPECT_TRUE(with.GetDlgItem(IDCANCEL)->IsWindowVisible());
  // The application object is given no name of its own: its name is the
  // program title.
  EXPECT_EQ(with.GetWindowText(), "KALVX spanframe");
  // No message box script is in place here: with cancelling allowed, the button acts at once
  // without a question.
  with.PressButton(IDCANCEL);
  EXPECT_TRUE(TvxCancelRequested);
  TvxCancelRequested = false;
}

// ---- help, company data, document information, About

TEST_F(ShellTest, HelpCommandsAreOfferedOnlyWithTheirHelpFile) {
  CTvxPilvoApp& app = Start();
  // No help files: every help command is disabled and does nothing.
  for (UINT id : {ID_TVX_HELP_SEARCH, ID_TVX_HELP_CONTEXT0, ID_TVX_HELP_FAMILY, ID_HELP_INDEX})
    EXPECT_FALSE(Update(app, id).m_bEnabled) << id;
  // A disabled command is not run, and the result false says so.
  EXPECT_FALSE(app.GetMainFrame()->ExecuteMenuCommand(ID_TVX_HELP_FAMILY));
  // The help pane is no help file: its command shows and hides it.
  EXPECT_TRUE(Update(app, ID_TVX_HELP_WINDOW).m_bEnabled);
}

// With the help files in place the commands are enabled, and each one answers with a message that
// carries its own help context.
TEST_F(ShellTest, HelpCommandsSayHelpIsNotAvailableWithTheirContext) {
  const std::filesystem::path family = m_work / "kalvx";
  std::filesystem::create_directories(family);
  // The contents do not matter: an existing file with the right name is enough to enable the
  // commands.
  std::ofstream(family / "KALVX.HLP") << "x";
  std::ofstream(m_work / "spanframe.HLP") << "x";
  // Has to be set before InitInstance, which looks for the help file, and is removed straight
  // after so that other tests do not see it.
  setenv("KALVXDIR", family.c_str(), 1);
  // Made by hand instead of through Start, because the executable path has to be changed between
  // construction and InitInstance. The program's own help file is found beside that path.
  m_app = std::make_unique<CTvxPilvoApp>();
  m_app->m_strExecutablePath = (m_work / "spanframe").string();
  ASSERT_TRUE(m_app->InitInstance());
  unsetenv("KALVXDIR");
  EXPECT_EQ(m_app->m_strHelpPath, (family / "KALVX.HLP").string());
  for (UINT id : {ID_TVX_HELP_SEARCH, ID_TVX_HELP_CONTEXT0, ID_TVX_HELP_FAMILY, ID_HELP_INDEX}) {
    EXPECT_TRUE(Update(*m_app, id).m_bEnabled) << id;
    tvxtest::ScriptedMessageBox boxes;
    boxes.ExpectText(TvxLoadString(IDS_TVX_HELP_NOT_AVAILABLE));
    EXPECT_TRUE(m_app->GetMainFrame()->ExecuteMenuCommand(id));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    // The context is a fixed base plus the command number, so it tells which command asked.
    EXPECT_EQ(boxes.Shown()[0].helpId, TVX_HID_BASE_COMMAND + id);
  }
}

// F1 asks for help on what has the focus: a form view answers with its own
// context; the tree has none, so the main window's is shown.
TEST_F(ShellTest, F1GivesTheHelpOfTheFocusedViewElseOfTheMainWindow) {
  CTvxPilvoApp& app = Start();
  CTvxMDIFrameWnd* main = app.GetMainFrame();
  ASSERT_TRUE(main->ExecuteMenuCommand(ID_FILE_NEW));
  QWidget* top = main->GetWidget();
  // The key press is sent to the widget that has the keyboard focus, and Qt gives one only in an
  // active window; so the main window is shown and activated first.
  top->show();
  top->activateWindow();
  QApplication::setActiveWindow(top);
  (void)QTest::qWaitForWindowActive(top, 1000);
  auto* frame = DynamicDowncast<C3WaySplitterFrame>(main->MDIGetActive());
  ASSERT_NE(frame, nullptr);
  CView* form = frame->GetAlphaView();
  ASSERT_NE(form, nullptr);
  // Asked of the form itself rather than written as a number. It must not be 0, since a view
  // without a context is answered by the main window's, and the two cases would then look alike.
  const UINT formHelp = static_cast<UINT>(form->SendMessage(WM_HELPHITTEST, 0, 0));
  ASSERT_NE(formHelp, 0u);
  struct Case {
    const char* name;
    CWnd* focus;
    UINT help;
  };
  for (const Case& c :
       {Case{"form", form, formHelp}, Case{"tree", frame->GetTreeView(), TVX_HID_BASE_FORM + IDR_MAINFRAME}}) {
    SCOPED_TRACE(c.name);
    c.focus->SetFocus();
    // Lets the change of focus take effect before the focused widget is asked for.
    QApplication::processEvents();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    tvxtest::ScriptedMessageBox boxes;
    boxes.ExpectText(TvxLoadString(IDS_TVX_HELP_NOT_AVAILABLE));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].helpId, c.help);
  }
  top->hide();
}

// The fields reach the settings through OK only. Both halves type the same new name, so the button
// is the single difference between them.
TEST_F(ShellTest, CompanyDataOkWritesTheFieldsAndCancelWritesNothing) {
  CTvxPilvoApp& app = Start();
  CKalvxIniFile().SetUserName("Gammel AS");
  {
    // The function runs when the dialog opens and takes the user's place; what it returns becomes
    // the result of the dialog.
    DialogScript script([](CDialog& d) {
      EXPECT_EQ(d.GetDlgItemText(IDC_TVX_COMPANY_NAME), "Gammel AS");
      d.SetDlgItemText(IDC_TVX_COMPANY_NAME, "Ny AS");
      d.PressButton(IDCANCEL);
      return d.GetResult();
    });
    app.GetMainFrame()->ExecuteMenuCommand(ID_TVX_COMPANY_DATA);
  }
  std::string name;
  CKalvxIniFile().GetUserName(name);
  EXPECT_EQ(name, "Gammel AS");
  {
    DialogScript script([](CDialog& d) {
      d.SetDlgItemText(IDC_TVX_COMPANY_NAME, "Ny AS");
      d.SetDlgItemText(IDC_TVX_COMPANY_PHONE, "22 00 00 00");
      d.PressButton(IDOK);
      return d.GetResult();
    });
    app.GetMainFrame()->ExecuteMenuCommand(ID_TVX_COMPANY_DATA);
  }
  // Read back through a new object, which shows that the data went to the settings and not just to
  // the dialog.
  CKalvxIniFile family;
  family.GetUserName(name);
  EXPECT_EQ(name, "Ny AS");
  std::string phone;
  family.GetPhone(phone);
  EXPECT_EQ(phone, "22 00 00 00");
}

// OK counts as a change even when no field was touched; Cancel leaves the document unmodified.
TEST_F(ShellTest, DocumentInformationOkMarksTheDocumentModified) {
  CTvxPilvoApp& app = Start();
  app.GetMainFrame()->ExecuteMenuCommand(ID_FILE_NEW);
  CTvxPilvoDoc* doc = ActiveSpan(app);
  doc->SetModifiedFlag(false);
  // Set after the flag was cleared, so the check after Cancel also depends on SetContentText
  // leaving the flag alone.
  doc->SetContentText("innhold");
  {
    DialogScript script([](CDialog& d) {
      EXPECT_EQ(d.GetDlgItemText(IDC_TVX_DOC_CONTENT), "innhold");
      EXPECT_EQ(d.GetDlgItemText(IDC_TVX_DOC_MODULE), "spanframe");
      EXPECT_EQ(d.GetDlgItemText(IDC_TVX_DOC_LANGUAGE), "1043");
      d.PressButton(IDCANCEL);
      return d.GetResult();
    });
    app.GetMainFrame()->ExecuteMenuCommand(ID_TVX_DOCUMENT_INFO);
  }
  EXPECT_FALSE(doc->IsModified());
  {
    DialogScript script([](CDialog& d) {
      d.PressButton(IDOK);
      return d.GetResult();
    });
    app.GetMainFrame()->ExecuteMenuCommand(ID_TVX_DOCUMENT_INFO);
  }
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(doc->GetContentText(), "innhold");
}

// Counts the requests for the credits dialog instead of showing it, so the hidden gesture can be
// checked without a second dialog to answer.
class CreditsApp : public CTvxPilvoApp {
 public:
  void ShowCreditsDialog() override { ++credits; }
  int credits = 0;
};

TEST_F(ShellTest, AboutShowsTheProgramsIdentityAndTheHiddenGesture) {
  // Not initialised: the command is sent straight to the application object, and neither a main
  // window nor a document is needed for it.
  CreditsApp app;
  DialogScript script([](CDialog& d) {
    EXPECT_EQ(d.GetWindowText(), "Om KALVX spanframe");
    EXPECT_EQ(d.GetDlgItemText(IDC_TVX_ABOUT_LINE1), "KALVX");
    EXPECT_EQ(d.GetDlgItemText(IDC_TVX_ABOUT_LINE1 + 3), "Modul nummer 19");
    EXPECT_EQ(d.GetDlgItemText(IDC_TVX_ABOUT_LINE1 + 4), "Norsk");
    EXPECT_EQ(d.GetDlgItemText(IDC_TVX_ABOUT_LINE1 + 5),
              "Norsk Standard NS-EN 1990 med norsk nasjonalt tillegg NA:2007");
    // Ctrl + left double click arms, Ctrl + right double click fires;
    // a right double click without the arming does nothing.
    d.SendMessage(WM_RBUTTONDBLCLK, MK_CONTROL, 0);
    // Of the three right double clicks just the middle one counts: the first comes before the
    // arming, and the last after the arming has been used up. That gives the one request expected
    // at the end.
    d.SendMessage(WM_LBUTTONDBLCLK, MK_CONTROL, 0);
    d.SendMessage(WM_RBUTTONDBLCLK, MK_CONTROL, 0);
    d.SendMessage(WM_RBUTTONDBLCLK, MK_CONTROL, 0);
    d.PressButton(IDOK);
    return d.GetResult();
  });
  EXPECT_TRUE(app.ExecuteCommand(ID_APP_ABOUT));
  EXPECT_EQ(app.credits, 1);
}

}  // namespace
}  // namespace shelltest

namespace shelltest {
namespace {

// Cascading moves the frames but must not resize them, and sets each one 24 further to the right
// than the one before: 0, then 24.
TEST_F(ShellTest, CascadeLeavesEveryDocumentFrameAtItsSize) {
  CTvxPilvoApp& app = Start();
  CTvxMDIFrameWnd* frame = app.GetMainFrame();
  frame->ExecuteMenuCommand(ID_FILE_NEW);
  frame->ExecuteMenuCommand(ID_FILE_NEW);
  ASSERT_EQ(frame->GetChildFrames().size(), 2u);
  std::vector<CRect> before;
  for (CMDIChildWnd* child : frame->GetChildFrames()) {
    // The widths differ, 300 and 350, so that a cascade giving the frames one common size would be
    // noticed.
    child->MoveWindow({0, 0, 300 + 50 * static_cast<int>(before.size()), 200});
    before.push_back(child->GetWindowRect());
  }
  ASSERT_TRUE(frame->ExecuteMenuCommand(ID_WINDOW_CASCADE));
  for (size_t i = 0; i < before.size(); ++i) {
    const CRect after = frame->GetChildFrames()[i]->GetWindowRect();
    EXPECT_EQ(after.Width(), before[i].Width());
    EXPECT_EQ(after.Height(), before[i].Height());
    EXPECT_EQ(after.left, 24 * static_cast<int>(i));
  }
}

// The files are opened in the order they were dropped, and the last one ends up in front.
TEST_F(ShellTest, DroppedFilesAreOpened) {
  const std::string a = WriteDocument("a.tvxj", 3000.0f);
  const std::string b = WriteDocument("b.tvxj", 4000.0f);
  CTvxPilvoApp& app = Start();
  app.GetMainFrame()->OnDropFiles({a, b});
  const auto& docs = app.GetFirstDocTemplate()->GetDocuments();
  ASSERT_EQ(docs.size(), 2u);
  EXPECT_EQ(docs[0]->GetPathName(), a);
  EXPECT_EQ(docs[1]->GetPathName(), b);
  EXPECT_EQ(app.GetMainFrame()->GetActiveDocument(), docs[1]);
}

}  // namespace
}  // namespace shelltest

#include "framework/records/record_links.h"

namespace shelltest {
namespace {

TEST_F(ShellTest, IdleTimeDeletesTheRecordsLeftForIt) {
  CTvxPilvoApp& app = Start();
  // The list takes the record over, so nothing in this test deletes it; the idle call does.
  TvxDeletedRecordList().AddTail(new CKnuteOpplKBElem);
  ASSERT_FALSE(TvxDeletedRecordList().IsEmpty());
  // False says that no more idle time is wanted, so one call is enough to empty the list.
  EXPECT_FALSE(app.OnIdle(0));
  EXPECT_TRUE(TvxDeletedRecordList().IsEmpty());
}

}  // namespace
}  // namespace shelltest

#include "engine/statics/results.h"
#include "programs/spanframe/app/span_tree.h"

namespace shelltest {
namespace {

// Results come with the calculation and go with an edit; the result
// chapters of the tree follow them.
TEST_F(ShellTest, ResultsExistOnlyAfterTheCalculation) {
  const std::string path = WriteDocument("vis.tvxj", 6000.0f);
  CTvxPilvoApp& app = Start({path});
  CTvxPilvoDoc* doc = ActiveSpan(app);
  ASSERT_NE(doc, nullptr);
  auto* frame = DynamicDowncast<CStatBjelk3WaySplitter>(app.GetMainFrame()->MDIGetActive());
  ASSERT_NE(frame, nullptr);
  CTreeCtrlEx& tree = frame->GetTreeView()->GetTreeCtrl();
  // The chapter is looked up by its label, and an empty item means that it is not in the tree.
  EXPECT_TRUE(tree.FindItemByLabel("Statikkresultater").IsEmpty());
  app.GetMainFrame()->ExecuteMenuCommand(ID_TVX_CALCULATE);
  // Nothing refreshes the tree in between, so the calculation itself has to bring the chapter in.
  EXPECT_FALSE(tree.FindItemByLabel("Statikkresultater").IsEmpty());
  // qL^2/8 = 45 kNm sagging (stored negative), qL/2 = 30 kN,
  // 5qL^4/(384EI) = 1.5625 mm downwards.
  SpanMoments m;
  ASSERT_TRUE(SpanGetShownMoments(doc->GetBeam(), 0, m));
  EXPECT_NEAR(m.field, -45.0f, 0.01f);
  EXPECT_NEAR(m.start, 0.0f, 0.01f);
  EXPECT_NEAR(m.end, 0.0f, 0.01f);
  float reaction = 0, deflection = 0;
  ASSERT_TRUE(SpanGetShownReaction(doc->GetBeam(), 0, reaction));
  EXPECT_NEAR(reaction, 30.0f, 0.01f);
  ASSERT_TRUE(SpanGetMaxDeflection(doc->GetBeam(), deflection));
  EXPECT_NEAR(deflection, -1.5625f, 0.01f);
  // A shorter span makes the stored results untrue, so the edit clears the state, and the chapter
  // goes with it.
  EditLength(*doc, 5000.0f);
  EXPECT_EQ(doc->GetCalcState(), 0);
  EXPECT_TRUE(tree.FindItemByLabel("Statikkresultater").IsEmpty());
}

TEST_F(ShellTest, TwoSpansGiveSaggingMomentsInTheSpansAndHoggingOverTheMiddleSupport) {
  std::string path;
  {
    // A second application object that serves to write the file. The block ends it and its
    // document before Start makes the application under test.
    CTvxPilvoApp writer;
    CTvxPilvoDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    CBeamBuilder(doc.GetBeam()).UniformBeam(2, 6000.0f, 10.0f);
    path = (m_work / "to-felt.tvxj").string();
    ASSERT_TRUE(doc.OnSaveDocument(path));
  }
  CTvxPilvoApp& app = Start({path});
  CTvxPilvoDoc* doc = ActiveSpan(app);
  ASSERT_NE(doc, nullptr);
  app.GetMainFrame()->ExecuteMenuCommand(ID_TVX_CALCULATE);
  // Two equal spans of 6 m under 10 kN/m: qL^2/8 = 45 kNm hogging over the
  // middle support; the end reaction 3qL/8 = 22.5 kN gives the sagging
  // moment 22.5 * 2.4 - 10 * 2.4^2 / 2 = 25.2 kNm at the section 2.4 m from
  // the end (the peak 9qL^2/128 lies at 2.25 m, between sections).
  SpanMoments first, second;
  // The beam and its load are symmetric about the middle support, so the second span has to show
  // the values of the first in reverse.
  ASSERT_TRUE(SpanGetShownMoments(doc->GetBeam(), 0, first));
  ASSERT_TRUE(SpanGetShownMoments(doc->GetBeam(), 1, second));
  EXPECT_NEAR(first.start, 0.0f, 0.01f);
  // Sections lie 6000 / 20 = 300 mm apart. The peak of 25.31 kNm at 2.25 m falls halfway between
  // those at 2.1 m and 2.4 m, which both give 25.2.
  EXPECT_NEAR(first.field, -25.2f, 0.01f);
  EXPECT_NEAR(first.end, 45.0f, 0.01f);
  EXPECT_NEAR(second.start, 45.0f, 0.01f);
  EXPECT_NEAR(second.field, -25.2f, 0.01f);
  EXPECT_NEAR(second.end, 0.0f, 0.01f);
}

// Without an ultimate combination the statics use the serviceability ones
// (message 1854): here the characteristic combination with factor 1, so
// qL^2/8 = 45 kNm and qL/2 = 30 kN again.
TEST_F(ShellTest, ServiceabilityExtremesStandInWithoutAnUltimateCombination) {
  const std::string path = WriteDocument("bruks.tvxj", 6000.0f);
  CTvxPilvoApp& app = Start({path});
  CTvxPilvoDoc* doc = ActiveSpan(app);
  CTvxRecordList* combinations = doc->GetBeam()->GetCombinations();
  // The written document holds an ultimate and a serviceability combination; taking out the first
  // leaves just the one the statics have to fall back on.
  ASSERT_EQ(combinations->GetCount(), 2);
  combinations->RemoveIndex(0, 0, nullptr);  // "Brudd"
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Ingen bruddgrensekombinasjoner er definert. Statikkresultater bruker bruksgrensekombinasjoner.");
  app.GetMainFrame()->ExecuteMenuCommand(ID_TVX_CALCULATE);
  // The fallback is announced by the message and is no failure: both kinds of results are still
  // made.
  ASSERT_EQ(doc->GetCalcState(), BEAM_RESULT_STATICS | BEAM_RESULT_DEFLECTIONS);
  SpanMoments m;
  ASSERT_TRUE(SpanGetShownMoments(doc->GetBeam(), 0, m));
  EXPECT_NEAR(m.field, -45.0f, 0.01f);
  float reaction = 0;
  ASSERT_TRUE(SpanGetShownReaction(doc->GetBeam(), 1, reaction));
  EXPECT_NEAR(reaction, 30.0f, 0.01f);
}

// When no combination is calculated at all, the extremes keep their start
// values: not computed, never numbers.
TEST_F(ShellTest, ExtremesNoCombinationReachedStayNotComputed) {
  // The combinations stay in the document but are all marked as not calculated, so the run gets
  // past the check for missing combinations and finds nothing to work with.
  const std::string path = WriteDocument("ingen.tvxj", 6000.0f);
  CTvxPilvoApp& app = Start({path});
  CTvxPilvoDoc* doc = ActiveSpan(app);
  for (CKombTvxRec* combination : TvxRecordsOf<CKombTvxRec>(doc->GetBeam()->GetCombinations()))
    combination->StoreInt(TEK_COMB_NOT_CALCULATED, CKombTvxRec::colType);
  tvxtest::ScriptedMessageBox boxes;
  // One message for each kind of limit state, in the order in which the run comes to them.
  boxes.ExpectText("Ingen bruddgrensekombinasjoner er definert. Statikkresultater bruker bruksgrensekombinasjoner.");
  boxes.ExpectText("Ingen bruksgrensekombinasjoner er definert. Nedbøyninger kan ikke beregnes.");
  app.GetMainFrame()->ExecuteMenuCommand(ID_TVX_CALCULATE);
  // The statics bit is set even though no combination contributed, while the deflections bit is
  // not. A valid state alone therefore does not promise numbers, and the values have to be tested
  // with TvxIsComputedResult.
  ASSERT_EQ(doc->GetCalcState(), BEAM_RESULT_STATICS);
  SpanMoments m;
  ASSERT_TRUE(SpanGetShownMoments(doc->GetBeam(), 0, m));
  EXPECT_FALSE(TvxIsComputedResult(m.field));
  EXPECT_FALSE(TvxIsComputedResult(m.start));
  float reaction = 0;
  ASSERT_TRUE(SpanGetShownReaction(doc->GetBeam(), 0, reaction));
  EXPECT_FALSE(TvxIsComputedResult(reaction));
}

}  // namespace
}  // namespace shelltest

#include "platform/core/services.h"

namespace shelltest {
namespace {

// Stands in for the user pressing Cancel while the calculation pumps events.
bool g_progressUsable = false;
void PressCancelOnProgress() {
  // The pump may also run when no progress window is up; the cast then gives null and nothing
  // happens. What is seen goes into a global because the pump is a plain function without
  // arguments.
  if (auto* dialog = DynamicDowncast<CTvxCalcDialog>(TvxProgressWindow)) {
    // The main window is disabled; the dialog must still take input.
    g_progressUsable = dialog->IsWindowEnabled() && dialog->GetDlgItem(IDCANCEL)->IsWindowEnabled() &&
                       !AfxGetApp()->m_pMainWnd->IsWindowEnabled();
    dialog->PressButton(IDCANCEL);
  }
}

TEST_F(ShellTest, CancelInTheProgressDialogEndsTheCalculationWithoutResults) {
  const std::string path = WriteDocument("avbryt.tvxj", 6000.0f);
  // Has to be written before Start, since the application reads the setting as it starts; the
  // check below makes sure that it arrived.
  CUserIniFile().WriteInt("Oppsett", "AvbrytBeregning", 2);
  CTvxPilvoApp& app = Start({path});
  ASSERT_EQ(app.m_nCalcCancel, 2);
  CTvxPilvoDoc* doc = ActiveSpan(app);
  TvxSetEventPump(&PressCancelOnProgress);
  StatusRecorder status;
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Kunne ikke utføre beregning.");
  app.GetMainFrame()->ExecuteMenuCommand(ID_TVX_CALCULATE);
  // Taken out as soon as the command returns, so that no later event presses Cancel again.
  TvxSetEventPump(nullptr);
  EXPECT_TRUE(g_progressUsable);
  ASSERT_EQ(status.texts.size(), 2u);
  // A cancelled run is reported like a failed one: the message box above, no "finished" text in
  // the status bar and no valid results.
  EXPECT_NE(status.texts[1], "Beregning ferdig!");
  EXPECT_EQ(doc->GetCalcState(), 0);
  EXPECT_EQ(TvxProgressWindow, nullptr);
  EXPECT_TRUE(app.GetMainFrame()->IsWindowEnabled());
}

TEST_F(ShellTest, NoProgressDialogWhenTheSettingIsZero) {
  const std::string path = WriteDocument("uten.tvxj", 6000.0f);
  CUserIniFile().WriteInt("Oppsett", "AvbrytBeregning", 0);
  CTvxPilvoApp& app = Start({path});
  bool sawDialog = false;
  // The pump has to be a plain function, and a lambda converts to one only when it captures
  // nothing; so the local flag is reached through a static pointer.
  static bool* seen = nullptr;
  seen = &sawDialog;
  // The old value is kept in the expression, so one event with a progress window is enough, even
  // if later ones come without.
  TvxSetEventPump([] { *seen = *seen || TvxProgressWindow != nullptr; });
  app.GetMainFrame()->ExecuteMenuCommand(ID_TVX_CALCULATE);
  TvxSetEventPump(nullptr);
  EXPECT_FALSE(sawDialog);
  // The events were pumped during a run that really finished; a run that never started could not
  // have shown a dialog either.
  EXPECT_EQ(ActiveSpan(app)->GetCalcState(), BEAM_RESULT_STATICS | BEAM_RESULT_DEFLECTIONS);
}

}  // namespace
}  // namespace shelltest

namespace shelltest {
namespace {

// The command's text holds more than the prompt; just the part before the newline reaches the
// status bar, and the command number is remembered as the last prompt.
TEST_F(ShellTest, MenuPromptIsTheCommandsTextBeforeItsNewline) {
  CTvxPilvoApp& app = Start();
  app.GetMainFrame()->ShowCommandPrompt(ID_FILE_NEW);
  EXPECT_EQ(app.GetMainFrame()->GetStatusText(), "Lager et nytt dokument");
  EXPECT_EQ(app.GetMainFrame()->GetLastPromptId(), ID_FILE_NEW);
}

TEST_F(ShellTest, StatusBarShowsTheIdlePromptAtStartAndWhenAMenuCloses) {
  CTvxPilvoApp& app = Start();
  CTvxMDIFrameWnd* frame = app.GetMainFrame();
  EXPECT_EQ(frame->GetStatusText(), "Trykk F1 for hjelp");
  CMenu* file = frame->GetMenu()->GetSubMenu(0);
  ASSERT_NE(file, nullptr);
  frame->ShowCommandPrompt(ID_FILE_NEW);
  ASSERT_EQ(frame->GetStatusText(), "Lager et nytt dokument");
  // The menu closes without a command: its prompt does not stay behind.
  Q_EMIT file->GetQMenu()->aboutToHide();
  EXPECT_EQ(frame->GetStatusText(), "Trykk F1 for hjelp");
}

TEST_F(ShellTest, RecentFileThatCannotBeOpenedLeavesTheList) {
  const std::string a = WriteDocument("a.tvxj", 3000.0f);
  const std::string b = WriteDocument("b.tvxj", 4000.0f);
  {
    // The list is written before Start because the application reads it when it starts; the block
    // ends the settings object first.
    CAppUserFile settings;
    settings.WriteRecentFile(0, a);
    settings.WriteRecentFile(1, b);
  }
  CTvxPilvoApp& app = Start();
  // Deleted after the start, so the entry is in the list and fails only when it is chosen.
  std::filesystem::remove(b);
  tvxtest::ScriptedMessageBox boxes;
  boxes.Expect();  // the open failure
  // The recent file commands are numbered in sequence, so + 1 is the second entry, the deleted b.
  app.GetMainFrame()->ExecuteMenuCommand(ID_FILE_MRU_FILE1 + 1);
  EXPECT_EQ(app.GetRecentFileList()->GetCount(), 1);
  EXPECT_EQ((*app.GetRecentFileList())[0], a);
}

}  // namespace
}  // namespace shelltest

namespace shelltest {
namespace {

// The result tells whether a command was run: false both for a key whose command is disabled and
// for a key that has no command, such as Ctrl+Q.
TEST_F(ShellTest, AcceleratorsRunTheirCommands) {
  CTvxPilvoApp& app = Start();
  CTvxMDIFrameWnd* frame = app.GetMainFrame();
  EXPECT_TRUE(frame->TranslateAccelerator("Ctrl+N"));
  CTvxPilvoDoc* doc = ActiveSpan(app);
  ASSERT_NE(doc, nullptr);
  // Nothing to undo yet: the command is disabled and the key does nothing.
  EXPECT_FALSE(frame->TranslateAccelerator("Ctrl+Z"));
  EditLength(*doc, 7500.0f);
  EXPECT_TRUE(frame->TranslateAccelerator("Ctrl+Z"));
  EXPECT_FLOAT_EQ(FirstLength(*doc), 6000.0f);
  EXPECT_TRUE(frame->TranslateAccelerator("Ctrl+Y"));
  EXPECT_FLOAT_EQ(FirstLength(*doc), 7500.0f);
  EXPECT_FALSE(frame->TranslateAccelerator("Ctrl+Q"));
}

// Counts the idle calls and otherwise leaves the application's idle work as it is.
class IdleCountingApp : public CTvxPilvoApp {
 public:
  bool OnIdle(long count) override {
    ++idleCalls;
    return CTvxPilvoApp::OnIdle(count);
  }
  int idleCalls = 0;
};

TEST_F(ShellTest, MainLoopGivesIdleTimeAndEndsWhenTheMainWindowCloses) {
  IdleCountingApp app;
  app.m_strExecutablePath = "/opt/kalvx/bin/spanframe";
  ASSERT_TRUE(app.InitInstance());
  // Posted and not sent: the message waits in the queue until Run handles it, so the window closes
  // from inside the loop and the loop has to end by itself.
  app.GetMainFrame()->PostMessage(WM_CLOSE);
  EXPECT_EQ(app.Run(), 0);
  EXPECT_GT(app.idleCalls, 0);
  EXPECT_EQ(app.GetMainFrame(), nullptr);
}

// Counts the timer events the application delivers, but those of two timers,
// with their receivers' classes.
class TimerEventCounter : public QObject {
 public:
  // A filter on the application object sees the events of all receivers in its thread. The two
  // excepted objects are the test's own timers, which would otherwise be counted as activity of
  // the program.
  TimerEventCounter(const QObject* except, const QObject* except2) : m_except(except), m_except2(except2) {
    qApp->installEventFilter(this);
  }
  ~TimerEventCounter() override { qApp->removeEventFilter(this); }
  int count = 0;
  std::string names;

 protected:
  bool eventFilter(QObject* receiver, QEvent* e) override {
    if (e->type() == QEvent::Timer && receiver != m_except && receiver != m_except2) {
      ++count;
      names += std::string(receiver->metaObject()->className()) + " ";
    }
    // False passes the event on, so the timers that are counted still work as usual.
    return false;
  }

 private:
  const QObject* m_except;
  const QObject* m_except2;
};

// A program at rest, a document open, is woken by nothing: once what the
// start started has settled (the splash window gone after 2.5 s), no timer
// runs in its loop for a second and a half until the user acts (here a
// close), and the loop still ends when the main window goes.
TEST_F(ShellTest, TheMainLoopAtRestRunsNoTimer) {
  IdleCountingApp app;
  app.m_strExecutablePath = "/opt/kalvx/bin/spanframe";
  ASSERT_TRUE(app.InitInstance());
  ASSERT_TRUE(app.GetMainFrame()->ExecuteMenuCommand(ID_FILE_NEW));
  QTimer settled, user;
  settled.setSingleShot(true);
  user.setSingleShot(true);
  // Made after the two timers, since it needs their addresses, and before Run, so that it sees the
  // whole loop.
  TimerEventCounter timers(&settled, &user);
  // -1 means that the timer never fired, which is told apart from a count of 0 below.
  int atSettled = -1, atUser = -1;
  std::string namesAtSettled;
  QObject::connect(&settled, &QTimer::timeout, [&] {
    atSettled = timers.count;
    namesAtSettled = timers.names;
  });
  QObject::connect(&user, &QTimer::timeout, [&] {
    atUser = timers.count;
    app.GetMainFrame()->PostMessage(WM_CLOSE);
  });
  // 3000 ms leaves half a second after the splash window has gone, and 4500 - 3000 gives the
  // second and a half in which nothing may fire.
  settled.start(3000);
  user.start(4500);
  EXPECT_EQ(app.Run(), 0);
  ASSERT_GE(atSettled, 0);
  // On failure the message lists just the receivers seen after settling, by cutting off the names
  // collected until then.
  EXPECT_EQ(atUser - atSettled, 0) << timers.names.substr(namesAtSettled.size());
  EXPECT_EQ(app.GetMainFrame(), nullptr);
}

}  // namespace
}  // namespace shelltest

namespace shelltest {
namespace {

// A new document is filled in by the program, yet it counts as untouched: closing it asks nothing,
// and there is no step to undo.
TEST_F(ShellTest, NewDocumentIsAnUnmodifiedStaticsModel) {
  CTvxPilvoApp& app = Start();
  ASSERT_TRUE(app.GetMainFrame()->ExecuteMenuCommand(ID_FILE_NEW));
  CTvxPilvoDoc* doc = ActiveSpan(app);
  ASSERT_NE(doc, nullptr);
  CStatBjelkTvxRec* beam = doc->GetBeam();
  ASSERT_NE(beam, nullptr);
  EXPECT_EQ(beam->GetModelType(), BEAM_MODEL_STATICS);
  EXPECT_EQ(beam->GetNationalAnnex(), TEK_ANNEX_NORWEGIAN);
  // One calculation request, one printout-contents record, one material and
  // the first support.
  EXPECT_EQ(beam->GetModelList(TEK_LIST_CALC_REQUEST)->GetCount(), 1);
  EXPECT_EQ(beam->GetModelList(TEK_LIST_OUTPUT_CONTENTS)->GetCount(), 1);
  EXPECT_EQ(beam->GetMaterials()->GetCount(), 1);
  EXPECT_EQ(beam->GetNodes()->GetCount(), 1);
  EXPECT_EQ(beam->GetSpans()->GetCount(), 0);
  // The model title is the document's content and the printout's heading.
  EXPECT_EQ(doc->GetContentText(), "Statikk for kontinuerlig bjelke");
  EXPECT_EQ(beam->GetString(CKjoringRecord::colHeaderDocumentText), "Statikk for kontinuerlig bjelke");
  EXPECT_FALSE(doc->IsModified());
  EXPECT_FALSE(doc->GetUndoList()->CanUndo());
}

// The results and the state that marks them valid are stored with the document, so no new
// calculation is needed after opening.
TEST_F(ShellTest, SavedResultsAreThereWhenTheDocumentIsOpenedAgain) {
  const std::string path = WriteDocument("beregnet.tvxj", 5000.0f);
  {
    CTvxPilvoApp& app = Start({path});
    CTvxPilvoDoc* doc = ActiveSpan(app);
    ASSERT_TRUE(app.GetMainFrame()->ExecuteMenuCommand(ID_TVX_CALCULATE));
    ASSERT_EQ(doc->GetCalcState(), BEAM_RESULT_STATICS | BEAM_RESULT_DEFLECTIONS);
    ASSERT_TRUE(doc->OnSaveDocument(path));
    // Ends the first application before the second one starts, so the results can come from the
    // file alone. The references taken in this block are not used after it.
    Stop();
  }
  CTvxPilvoApp& app = Start({path});
  CTvxPilvoDoc* doc = ActiveSpan(app);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetCalcState(), BEAM_RESULT_STATICS | BEAM_RESULT_DEFLECTIONS);
  // q L^2 / 8 = 10 x 5000^2 / 8 Nmm = 31.25 kNm, read back from the file.
  SpanMoments m;
  ASSERT_TRUE(SpanGetShownMoments(doc->GetBeam(), 0, m));
  EXPECT_NEAR(std::fabs(m.field), 31.25f, 0.01f);
}

}  // namespace
}  // namespace shelltest

namespace shelltest {

// A spanframe document that counts the colour repaints sent to its views.
class ColourLogDocument : public CTvxPilvoDoc {
  TVX_DECLARE_DYNCREATE(ColourLogDocument)
 public:
  std::intptr_t SendToViews(UINT message, std::uintptr_t wParam, std::intptr_t lParam, CObject* skip) override {
    // Counted on the way through; the message still goes to the views as usual.
    if (message == 0x8015) ++repaints;
    return CTvxPilvoDoc::SendToViews(message, wParam, lParam, skip);
  }
  int repaints = 0;
};
// The templates below create their documents from the runtime class, which is what this line
// supplies for the counting document.
TVX_IMPLEMENT_DYNCREATE(ColourLogDocument, CTvxPilvoDoc)

namespace {

// spanframe with two document types, both of counting documents.
class TwoTemplateApp : public CTvxPilvoApp {
 public:
  TwoTemplateApp() { m_strExecutablePath = "/opt/kalvx/bin/spanframe"; }
  bool InitInstance() override {
    // Has to come first, because the base class registers the program's own templates here. They
    // are then removed and replaced by two that differ in their resource number but make the same
    // kind of document.
    if (!CTvxPilvoApp::InitInstance()) return false;
    DestroyDocTemplates();
    AddDocTemplate(
        new CTvxMultiDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(ColourLogDocument), nullptr, RUNTIME_CLASS(CTvxView)));
    AddDocTemplate(new CTvxMultiDocTemplate(3, RUNTIME_CLASS(ColourLogDocument), nullptr, RUNTIME_CLASS(CTvxView)));
    return true;
  }
};

TEST_F(ShellTest, ColourCommandRepaintsTheDocumentsOfTheFirstTemplateOnly) {
  auto* app = new TwoTemplateApp;
  // The fixture owns the application from here on; the plain pointer is kept to reach it by its
  // own type.
  m_app.reset(app);
  ASSERT_TRUE(app->InitInstance());
  auto* first = DynamicDowncast<ColourLogDocument>(app->GetDocTemplates()[0]->OpenDocumentFile(std::string(), true));
  auto* second = DynamicDowncast<ColourLogDocument>(app->GetDocTemplates()[1]->OpenDocumentFile(std::string(), true));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // The dialog is cancelled, and the document of the first template still gets its one repaint.
  // The 0 of the second shows that opening a document does not add to the count.
  DialogScript cancel([](CDialog&) { return IDCANCEL; });
  EXPECT_TRUE(app->GetMainFrame()->ExecuteMenuCommand(ID_TVX_COLOURS));
  EXPECT_EQ(first->repaints, 1);
  EXPECT_EQ(second->repaints, 0);
}

}  // namespace
}  // namespace shelltest

namespace shelltest {
namespace {

TEST_F(ShellTest, MessagesToTheViewsLeaveOutTheViewGiven) {
  CTvxPilvoApp& app = Start();
  ASSERT_TRUE(app.GetMainFrame()->ExecuteMenuCommand(ID_FILE_NEW));
  CTvxPilvoDoc* doc = ActiveSpan(app);
  ASSERT_NE(doc, nullptr);
  auto* frame = DynamicDowncast<C3WaySplitterFrame>(app.GetMainFrame()->MDIGetActive());
  ASSERT_NE(frame, nullptr);
  // The tree and the data pane; the graphic pane of the model item holds the
  // embedded graphic input frame, which is no view.
  const std::vector<CWnd*> views = frame->GetViews();
  // At least two are needed: one to leave out and one that answers.
  ASSERT_GE(views.size(), 2u);
  const char text[] = "tekst";
  // A window answers WM_SETTEXT with 1: the answer is that of the last view
  // sent to; the view left out hears nothing.
  views[0]->SetWindowText("før");
  EXPECT_EQ(doc->SendToViews(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text), views[0]), 1);
  EXPECT_EQ(views[0]->GetWindowText(), "før");
  // The text that arrived shows that each of the other views really got the message; the returned
  // 1 speaks for the last one only.
  for (size_t i = 1; i < views.size(); ++i) EXPECT_EQ(views[i]->GetWindowText(), "tekst") << i;
}

}  // namespace
}  // namespace shelltest
