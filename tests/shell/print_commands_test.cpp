// Printing from spanframe: the print and preview commands are offered for a
// document, print its beam report into the file the print dialog names,
// show its pages in the preview (stepping, zoom, print from the preview),
// and leave no print file behind when the dialog is cancelled.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "framework/shell/print_view.h"
#include "platform/ui/dc.h"
#include "platform/ui/print_dialog.h"
#include "programs/spanframe/span_document.h"
#include "tests/shell/shell_fixture.h"

namespace shelltest {
namespace {

class PrintDialogScript : public ITvxPrintDialogService {
 public:
  PrintDialogScript() : m_prev(TvxSetPrintDialogService(this)) {}
  ~PrintDialogScript() override { TvxSetPrintDialogService(m_prev); }
  bool ChoosePrinter(const std::string&, CTvxPrintChoice& choice) override {
    ++asked;
    maxPage = choice.maxPage;
    if (outputFile.empty()) return false;
    choice.outputFile = outputFile;
    return true;
  }
  std::string outputFile;
  int asked = 0;
  int maxPage = 0;

 private:
  ITvxPrintDialogService* m_prev;
};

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

bool HavePdfToText() { return std::system("command -v pdftotext >/dev/null 2>&1") == 0; }

CCmdUI Update(CSpanframeApp& app, UINT id) {
  CCmdUI ui;
  ui.m_nID = id;
  app.GetMainFrame()->UpdateCommand(ui);
  return ui;
}

TEST_F(ShellTest, PrintCommandWritesTheBeamReportWhereTheDialogSays) {
  CSpanframeApp& app = Start({WriteDocument("bjelke", 7500.0f)});
  CTvxMDIFrameWnd* frame = app.GetMainFrame();
  ASSERT_NE(frame->GetActiveDocument(), nullptr);
  EXPECT_TRUE(Update(app, ID_FILE_PRINT).m_bEnabled);
  EXPECT_TRUE(Update(app, ID_FILE_PRINT_PREVIEW).m_bEnabled);

  PrintDialogScript printers;
  // Cancelled: nothing printed, nothing kept.
  ASSERT_TRUE(frame->ExecuteMenuCommand(ID_FILE_PRINT));
  EXPECT_EQ(printers.asked, 1);
  EXPECT_GE(printers.maxPage, 2);
  EXPECT_EQ(frame->GetPrintView().GetPrintFile(), nullptr);
  EXPECT_EQ(frame->GetPrintView().GetPlayer(), nullptr);

  printers.outputFile = (m_work / "bjelke.pdf").string();
  ASSERT_TRUE(frame->ExecuteMenuCommand(ID_FILE_PRINT));
  ASSERT_TRUE(std::filesystem::exists(printers.outputFile));
  EXPECT_EQ(frame->GetPrintView().GetPrintFile(), nullptr);
  if (!HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  const std::string text = PdfText(printers.outputFile);
  const size_t chapter = text.find("Hovedgeometri");
  ASSERT_NE(chapter, std::string::npos) << text;
  EXPECT_NE(text.find("7 500", chapter), std::string::npos) << text;
}

TEST_F(ShellTest, PreviewStepsThroughThePagesZoomsAndPrints) {
  CSpanframeApp& app = Start({WriteDocument("bjelke", 7500.0f)});
  CTvxMDIFrameWnd* frame = app.GetMainFrame();
  PrintDialogScript printers;
  printers.outputFile = (m_work / "fra-forhandsvisning.pdf").string();
  int pages = 0;
  int widthAtFit = 0, widthZoomed = 0;
  std::string pageText;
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
  EXPECT_EQ(widthZoomed, widthAtFit * 3 / 2);
  // Print from the preview: the same report into the dialog's file.
  EXPECT_EQ(printers.asked, 1);
  EXPECT_TRUE(std::filesystem::exists(printers.outputFile));
  EXPECT_EQ(frame->GetPrintView().GetPrintFile(), nullptr);
}

}  // namespace
}  // namespace shelltest
