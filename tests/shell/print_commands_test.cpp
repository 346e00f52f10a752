// Printing from spanframe: the print and preview commands are offered for a
// document, print its beam report into the file the print dialog names,
// show its pages in the preview (stepping, zoom, print from the preview),
// and leave no print file behind when the dialog is cancelled.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>

#include <QCoreApplication>
#include <QWidget>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "framework/shell/print_view.h"
#include "framework/shell/program_main_frame.h"
#include "platform/ui/dc.h"
#include "platform/ui/print_dialog.h"
#include "platform/core/resources.h"
#include "programs/spanframe/app/span_document.h"
#include "programs/spanframe/ui/span_ids.h"
#include "tests/support/scripted_message_box.h"
#include "tests/shell/shell_fixture.h"

namespace shelltest {
namespace {

// Takes the print dialog's place for as long as it lives: the constructor installs it and keeps
// the former service, which the destructor puts back. The test sets the answer beforehand. A
// chosenPrinter wins over an outputFile, and with both empty the dialog counts as cancelled.
// Scripts that overlap must end in reverse order of creation, or a destroyed one would be put
// back.
class PrintDialogScript : public ITvxPrintDialogService {
 public:
  PrintDialogScript() : m_prev(TvxSetPrintDialogService(this)) {}
  ~PrintDialogScript() override { TvxSetPrintDialogService(m_prev); }
  bool ChoosePrinter(const std::string&, CTvxPrintChoice& choice) override {
    // Noted before the answer is picked, so cancelled calls count too, and printer holds what the
    // caller proposed rather than what the script chooses.
    ++asked;
    maxPage = choice.maxPage;
    printer = choice.printerName;
    // This branch leaves outputFile out of the answer, so a test that goes on to print must clear
    // chosenPrinter first.
    if (!chosenPrinter.empty()) {
      choice.printerName = chosenPrinter;
      return true;
    }
    if (outputFile.empty()) return false;
    choice.outputFile = outputFile;
    return true;
  }
  std::string outputFile;
  std::string chosenPrinter;  // answered when set, as "Velg skriver..." does
  std::string printer;        // the printer the dialog was opened on
  int asked = 0;
  int maxPage = 0;

 private:
  ITvxPrintDialogService* m_prev;
};

// Runs pdftotext through the shell and collects its standard output until the pipe ends. Error
// output is thrown away, so a failed conversion shows up only as missing text; a pipe that can't
// be opened gives an empty string.
std::string PdfText(const std::string& pdf) {
  std::string out;
  FILE* pipe = popen(("pdftotext -layout '" + pdf + "' - 2>/dev/null").c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

// The shell's "command -v" exits with 0 only when it finds the tool, which lets a test skip its
// text checks instead of failing on a machine without it.
bool HavePdfToText() { return std::system("command -v pdftotext >/dev/null 2>&1") == 0; }

// Has the main frame fill in the state of one command and hands it back, so that a test can read
// m_bEnabled without opening a menu.
CCmdUI Update(CTvxPilvoApp& app, UINT id) {
  CCmdUI ui;
  ui.m_nID = id;
  app.GetMainFrame()->UpdateCommand(ui);
  return ui;
}

TEST_F(ShellTest, PrintCommandWritesTheBeamReportWhereTheDialogSays) {
  CTvxPilvoApp& app = Start({WriteDocument("bjelke", 7500.0f)});
  CTvxMDIFrameWnd* frame = app.GetMainFrame();
  ASSERT_NE(frame->GetActiveDocument(), nullptr);
  EXPECT_TRUE(Update(app, ID_FILE_PRINT).m_bEnabled);
  EXPECT_TRUE(Update(app, ID_FILE_PRINT_PREVIEW).m_bEnabled);

  PrintDialogScript printers;
  // Cancelled: nothing printed, nothing kept.
  ASSERT_TRUE(frame->ExecuteMenuCommand(ID_FILE_PRINT));
  // The command returned true although the print was cancelled, so the count is what proves that
  // the dialog was reached.
  EXPECT_EQ(printers.asked, 1);
  // Read on the way into the dialog: the page count must be known before the user answers.
  EXPECT_GE(printers.maxPage, 2);
  EXPECT_EQ(frame->GetPrintView().GetPrintFile(), nullptr);
  EXPECT_EQ(frame->GetPrintView().GetPlayer(), nullptr);

  printers.outputFile = (m_work / "bjelke.pdf").string();
  ASSERT_TRUE(frame->ExecuteMenuCommand(ID_FILE_PRINT));
  ASSERT_TRUE(std::filesystem::exists(printers.outputFile));
  EXPECT_EQ(frame->GetPrintView().GetPrintFile(), nullptr);
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  const std::string text = PdfText(printers.outputFile);
  // The search for the length starts at this heading, so a "7 500" earlier in the report doesn't
  // satisfy the test. The 7500.0f given to the document is printed with a space between the
  // thousands.
  const size_t chapter = text.find("Hovedgeometri");
  ASSERT_NE(chapter, std::string::npos) << text;
  EXPECT_NE(text.find("7 500", chapter), std::string::npos) << text;
}

// "Velg skriver..." chooses the printer the print job's dialog starts on.
TEST_F(ShellTest, ThePrintJobStartsOnTheChosenPrinter) {
  CTvxPilvoApp& app = Start({WriteDocument("bjelke", 7500.0f)});
  CTvxMDIFrameWnd* frame = app.GetMainFrame();
  PrintDialogScript printers;
  printers.chosenPrinter = "Kontorskriver";
  ASSERT_TRUE(frame->ExecuteMenuCommand(ID_FRAME_PRINT_SETUP));
  // Nothing had been chosen before, so the setup dialog opens with no printer name.
  EXPECT_EQ(printers.printer, "");
  EXPECT_EQ(frame->GetChosenPrinter(), "Kontorskriver");
  // Left set, it would make the script answer with a printer again and never name the output file.
  printers.chosenPrinter.clear();
  printers.outputFile = (m_work / "skriver.pdf").string();
  ASSERT_TRUE(frame->ExecuteMenuCommand(ID_FILE_PRINT));
  EXPECT_EQ(printers.printer, "Kontorskriver");
  EXPECT_TRUE(std::filesystem::exists(printers.outputFile));
}

// A PDF carries the document's title, whole.
TEST_F(ShellTest, APrintedPdfIsTitledWithTheWholeDocumentTitle) {
  const std::string name = "Bjelke over Elva ved den gamle sagbruksdammen";
  CTvxPilvoApp& app = Start({WriteDocument(name, 7500.0f)});
  CTvxMDIFrameWnd* frame = app.GetMainFrame();
  CHvnDocument* doc = frame->GetActiveDocument();
  ASSERT_NE(doc, nullptr);
  // Guards the test itself: a shorter title would also come through whole if titles were cut at 31
  // characters. The name above has 45.
  ASSERT_GT(doc->GetTitle().size(), 31u);
  PrintDialogScript printers;
  printers.outputFile = (m_work / "tittel.pdf").string();
  ASSERT_TRUE(frame->ExecuteMenuCommand(ID_FILE_PRINT));
  ASSERT_TRUE(std::filesystem::exists(printers.outputFile));
  if (std::system("command -v pdfinfo >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
  std::string info;
  FILE* pipe = popen(("pdfinfo '" + printers.outputFile + "' 2>/dev/null").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) info.append(buffer, n);
  pclose(pipe);
  // The line break closes the match, so a title that is cut short or has something added fails.
  EXPECT_NE(info.find("Title:           " + doc->GetTitle() + "\n"), std::string::npos) << info;
}

TEST_F(ShellTest, APrintToAFileThatCannotBeWrittenWholeIsReportedAndKeepsTheEarlierFile) {
  CTvxPilvoApp& app = Start({WriteDocument("bjelke", 7500.0f)});
  CTvxMDIFrameWnd* frame = app.GetMainFrame();
  PrintDialogScript printers;
  printers.outputFile = (m_work / "bjelke.pdf").string();
  // The temporary stream closes at the end of this statement, so the earlier content is on disk
  // before the size limit applies.
  std::ofstream(printers.outputFile, std::ios::binary) << "forrige utskrift";
  tvxtest::ScriptedMessageBox boxes;
  boxes.Expect();
  {
    // A file-size limit of a few kilobytes stands in for a full disk.
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Once ignored, the
    // write fails with an error the program can report, so this must come before the limit is
    // lowered.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit goes down. The hard limit stays, which lets the process raise the soft
    // one again afterwards.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result isn't asserted here: a failing ASSERT would return with the limit still in force
    // for the whole process.
    frame->ExecuteMenuCommand(ID_FILE_PRINT);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
  }
  ASSERT_EQ(boxes.Shown().size(), 1u);
  // rfind from position 0 finds the text only at the very start, so the message must begin with
  // this string; what follows it is free.
  EXPECT_EQ(boxes.Shown()[0].text.rfind(TvxLoadString(27347), 0), 0u) << boxes.Shown()[0].text;
  // The cause is the size limit's, not a hardware fault's.
  EXPECT_EQ(boxes.Shown()[0].text.find(TvxLoadString(27178)), std::string::npos) << boxes.Shown()[0].text;
  std::ifstream in(printers.outputFile, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "forrige utskrift");
  // The target itself has no dot after "pdf" and doesn't match; a leftover named after it with a
  // further suffix does.
  for (const auto& entry : std::filesystem::directory_iterator(m_work))
    EXPECT_EQ(entry.path().filename().string().find("bjelke.pdf."), std::string::npos)
        << "left beside: " << entry.path();
}

TEST_F(ShellTest, PreviewStepsThroughThePagesZoomsAndPrints) {
  CTvxPilvoApp& app = Start({WriteDocument("bjelke", 7500.0f)});
  CTvxMDIFrameWnd* frame = app.GetMainFrame();
  PrintDialogScript printers;
  printers.outputFile = (m_work / "fra-forhandsvisning.pdf").string();
  int pages = 0;
  int widthAtFit = 0, widthZoomed = 0;
  std::string pageText;
  // Runs while ExecuteMenuCommand is still inside the preview, so the findings are copied to
  // locals and checked after it returns. For another kind of dialog it cancels, pages stays 0 and
  // the first check fails.
  DialogScript preview([&](CDialog& d) {
    auto* dialog = DynamicDowncast<CTvxPreviewDialog>(&d);
    if (!dialog) return IDCANCEL;
    pages = dialog->GetPageCount();
    CBitmap* first = dialog->GetPicture();
    widthAtFit = first ? first->GetSize().cx : 0;
    d.PressButton(IDC_TVX_PREVIEW_NEXT);
    pageText = d.GetDlgItemText(IDC_TVX_PREVIEW_PAGE_TEXT);
    d.PressButton(IDC_TVX_PREVIEW_ZOOM_IN);
    CBitmap* zoomed = dialog->GetPicture();
    widthZoomed = zoomed ? zoomed->GetSize().cx : 0;
    d.PressButton(IDC_TVX_PREVIEW_PRINT);
    return d.GetResult();
  });
  ASSERT_TRUE(frame->ExecuteMenuCommand(ID_FILE_PRINT_PREVIEW));
  ASSERT_GE(pages, 2);
  EXPECT_EQ(pageText, "Side 2 av " + std::to_string(pages));
  EXPECT_GT(widthAtFit, 0);
  // One zoom step is half as wide again, rounded down: 600 becomes 900 and 601 becomes 901.
  EXPECT_EQ(widthZoomed, widthAtFit * 3 / 2);
  // Print from the preview: the same report into the dialog's file.
  EXPECT_EQ(printers.asked, 1);
  EXPECT_TRUE(std::filesystem::exists(printers.outputFile));
  EXPECT_EQ(frame->GetPrintView().GetPrintFile(), nullptr);
}

// The preview opens over the whole main window, can be resized (not below
// its template) and maximised, and its page panel and page grow with it.
TEST_F(ShellTest, PreviewOpensOverTheMainWindowAndGrowsWithIt) {
  CTvxPilvoApp& app = Start({WriteDocument("bjelke", 7500.0f)});
  CTvxMDIFrameWnd* frame = app.GetMainFrame();
  frame->MoveWindow({0, 0, 1000, 760});
  QWidget* main = frame->GetWidget();
  main->show();
  QSize opened, least, most;
  int panelAtOpen = 0, panelGrown = 0, pictureAtOpen = 0, pictureGrown = 0;
  bool maximisable = false;
  DialogScript preview([&](CDialog& d) {
    auto* dialog = DynamicDowncast<CTvxPreviewDialog>(&d);
    if (!dialog) return IDCANCEL;
    QWidget* w = d.GetWidget();
    w->show();
    // Showing and resizing take effect through queued events, so they are handled before anything
    // is measured.
    QCoreApplication::processEvents();
    opened = w->size();
    least = w->minimumSize();
    most = w->maximumSize();
    maximisable = (w->windowFlags() & Qt::WindowMaximizeButtonHint) != 0;
    panelAtOpen = dialog->GetPagePanel()->GetClientRect().Height();
    pictureAtOpen = dialog->PictureWidth();
    w->resize(opened + QSize(200, 300));
    QCoreApplication::processEvents();
    panelGrown = dialog->GetPagePanel()->GetClientRect().Height();
    pictureGrown = dialog->PictureWidth();
    w->hide();
    d.PressButton(IDCANCEL);
    return d.GetResult();
  });
  ASSERT_TRUE(frame->ExecuteMenuCommand(ID_FILE_PRINT_PREVIEW));
  EXPECT_EQ(opened, main->size());
  EXPECT_LT(least.width(), opened.width());
  EXPECT_LT(least.height(), opened.height());
  EXPECT_GT(most.width(), opened.width());
  EXPECT_GT(most.height(), opened.height());
  EXPECT_TRUE(maximisable);
  // The panel takes up the whole added height, as from 500 to 800, while the rest of the dialog
  // keeps its own.
  EXPECT_EQ(panelGrown - panelAtOpen, 300);
  EXPECT_GT(pictureGrown, pictureAtOpen);
  main->hide();
}

// A zoomed page larger than the panel is dragged and wheeled about, never
// past its edges; a page that fits stays put, and a new page starts at its top.
TEST_F(ShellTest, PreviewPansAZoomedPage) {
  CTvxPilvoApp& app = Start({WriteDocument("bjelke", 7500.0f)});
  CTvxMDIFrameWnd* frame = app.GetMainFrame();
  // Starts off at a value no check accepts, so a script that never gets to the drag can't pass as
  // "did not move".
  CPoint atFit{-1, -1}, dragged, wheeled, pastEdge, afterNext;
  CSize picture, panel;
  DialogScript preview([&](CDialog& d) {
    auto* dialog = DynamicDowncast<CTvxPreviewDialog>(&d);
    CWnd* page = dialog ? dialog->GetPagePanel() : nullptr;
    if (!page) return IDCANCEL;
    // Sends press, move and release in the panel's own coordinates. The offset grows by from minus
    // to: (100,100) to (60,70) adds (40,30).
    auto drag = [&](CPoint from, CPoint to) {
      page->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
      page->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
      page->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    };
    drag({100, 100}, {60, 70});
    atFit = dialog->GetPanOffset();
    // Three steps make the page about 3.4 times its fitted width, as from 400 to 1350, which
    // leaves room to pan.
    for (int i = 0; i < 3; ++i) d.PressButton(IDC_TVX_PREVIEW_ZOOM_IN);
    picture = dialog->GetPicture()->GetSize();
    const CRect client = page->GetClientRect();
    panel = {client.Width(), client.Height()};
    drag({100, 100}, {60, 70});
    dragged = dialog->GetPanOffset();
    // -240 is two wheel notches of 120 towards the user, and each moves the page down by 60: 30 +
    // 120 = 150.
    page->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -240), 0);
    wheeled = dialog->GetPanOffset();
    // Far beyond any edge, yet still within the signed 16 bits that MAKELPARAM keeps for each
    // coordinate.
    drag({0, 0}, {-30000, -30000});
    pastEdge = dialog->GetPanOffset();
    // Pressed while the page stands at its lower edge, so an offset of 0 afterwards shows that the
    // step reset it.
    d.PressButton(IDC_TVX_PREVIEW_NEXT);
    afterNext = dialog->GetPanOffset();
    return IDCANCEL;
  });
  ASSERT_TRUE(frame->ExecuteMenuCommand(ID_FILE_PRINT_PREVIEW));
  EXPECT_EQ(atFit, CPoint(0, 0));
  ASSERT_GT(picture.cx, panel.cx);
  EXPECT_EQ(dragged, CPoint(40, 30));
  EXPECT_EQ(wheeled, CPoint(40, 30 + 2 * 60));
  // Downwards the limit lies 8 pixels beyond picture minus panel: a picture 1800 high in a panel
  // of 600 stops at 1208. Sideways there is no such extra.
  EXPECT_EQ(pastEdge, CPoint(picture.cx - panel.cx, picture.cy + 8 - panel.cy));
  EXPECT_EQ(afterNext.y, 0);
}

}  // namespace
}  // namespace shelltest
