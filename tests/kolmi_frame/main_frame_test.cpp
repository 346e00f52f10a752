// The main window that sectlab and slabpunch share: its bars and help pane
// from the program's values, the bars' places kept between runs, and the
// report's print file handed over closed, or none when its writing fails.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDockWidget>
#include <QEvent>
#include <stdexcept>

#include "framework/graphics/print_file.h"
#include "framework/shell/help_pane.h"
#include "platform/core/exceptions.h"
#include "platform/core/profile.h"
#include "programs/sectlab/frame/kolmi_frame.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/test_env.h"

// SetUp calls these three before each test, ahead of any LoadFrame.
void tvx_resources_kolmi_frame_test_link();
void tvx_strings_kolmi_frame_test_link();
void tvx_resources_shared_link();

namespace {

// TestSetup hands this id to the frame; AMissingSecondBarFailsTheFrame replaces it with another to
// make the loading fail.
constexpr UINT kSecondBar = 50;

// Only the help pane's width varies between calls. The first test passes 260 and then 160, to show
// that the width follows the setup.
KolmiFrameSetup TestSetup(int helpWidth = 260) {
  return {.mainCaptionId = 9001,
          .secondBarId = kSecondBar,
          .secondCaptionId = 9002,
          .helpCaptionId = 9003,
          .helpPaneId = 16660,
          .helpPaneWidth = helpWidth,
          .barStateKeyId = 9004};
}

// Goes from the bar's widget to its parent, which must be a QDockWidget. A null bar, a missing
// widget or another kind of parent gives -1, so a comparison with a real width fails without a
// crash.
int DockWidth(CWnd* bar) {
  QWidget* inside = bar ? bar->GetWidget() : nullptr;
  auto* dock = inside ? qobject_cast<QDockWidget*>(inside->parentWidget()) : nullptr;
  return dock ? dock->width() : -1;
}

// Finds the dock as DockWidth does; without one the title is empty.
std::string DockTitle(CWnd* bar) {
  QWidget* inside = bar ? bar->GetWidget() : nullptr;
  auto* dock = inside ? qobject_cast<QDockWidget*>(inside->parentWidget()) : nullptr;
  return dock ? dock->windowTitle().toStdString() : std::string();
}

class KolmiFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tvx_resources_kolmi_frame_test_link();
    tvx_strings_kolmi_frame_test_link();
    tvx_resources_shared_link();
    // Qt frees objects passed to deleteLater only when their DeferredDelete events are delivered,
    // and no event loop runs here to do it. Leftovers of an earlier test are therefore cleared
    // before the settings change.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The settings directory is set anew for each test, so stored bar places do not pass from one
    // test to the next. Two frames within one test share it.
    setenv("TVX_SETTINGS_DIR", tvxtest::MakeTempDir("kolmi-frame-settings").c_str(), 1);
    TvxSetApplicationProfile("TQL\\KALVX\\Daduro\\KOLMITEST");
  }
  void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  // The setup must be in place before LoadFrame, which builds the bars from it. A failed load is
  // recorded, but the frame is still returned.
  std::unique_ptr<CMainFrame> Load(const KolmiFrameSetup& setup) {
    auto frame = std::make_unique<CMainFrame>();
    frame->SetSetup(setup);
    EXPECT_TRUE(frame->LoadFrame(2));
    return frame;
  }
};

TEST_F(KolmiFrameTest, TheFrameHasBothBarsFourPanesAndTheHelpPaneOfTheProgram) {
  for (int width : {260, 160}) {
    std::unique_ptr<CMainFrame> frame = Load(TestSetup(width));
    // Gives the docks room to take the width asked for; processEvents below lets the layout settle
    // before it is measured.
    frame->GetWidget()->resize(1200, 800);
    frame->ShowWindow(SW_SHOW);
    QApplication::processEvents();
    EXPECT_EQ(frame->GetToolBar().GetWindowText(), "Testprogram");
    EXPECT_EQ(frame->GetSecondBar().GetWindowText(), "Geometri grafisk");
    EXPECT_EQ(frame->GetSecondBar().GetButtonCount(), 2);
    // The main window's message area is the bar's own; the three lock keys follow it.
    EXPECT_EQ(frame->GetStatusBar().GetPaneCount(), 3);
    // The index is asked for, and the other two are checked relative to it, which fixes the order
    // CAPS, NUM, SCRL.
    const int caps = frame->GetStatusBar().CommandToIndex(ID_INDICATOR_CAPS);
    EXPECT_GE(caps, 0);
    EXPECT_EQ(frame->GetStatusBar().CommandToIndex(ID_INDICATOR_NUM), caps + 1);
    EXPECT_EQ(frame->GetStatusBar().CommandToIndex(ID_INDICATOR_SCRL), caps + 2);
    // Their texts come with the framework, not the program (slabpunch has none
    // of its own), so the panes are as wide as their indicators.
    EXPECT_EQ(frame->GetStatusBar().GetPaneText(caps), "CAP");
    EXPECT_EQ(frame->GetStatusBar().GetPaneText(caps + 1), "NUM");
    EXPECT_EQ(frame->GetStatusBar().GetPaneText(caps + 2), "SCRL");
    ASSERT_NE(frame->GetHelpBar(), nullptr);
    EXPECT_TRUE(frame->GetHelpBar()->IsKindOf(RUNTIME_CLASS(CHelpDockingWnd)));
    EXPECT_EQ(DockTitle(frame->GetHelpBar()), "Hjelpeinfo");
    EXPECT_EQ(DockWidth(frame->GetHelpBar()), width);
    // Every index names the second bar.
    for (int index : {0, 1, 7}) EXPECT_EQ(frame->GetToolBarByIndex(index), &frame->GetSecondBar());
  }
}

TEST_F(KolmiFrameTest, AMissingSecondBarFailsTheFrame) {
  KolmiFrameSetup setup = TestSetup();
  // An id for which the test resources hold no toolbar. The frame is loaded by hand here because
  // Load expects success.
  setup.secondBarId = 4711;
  CMainFrame frame;
  frame.SetSetup(setup);
  EXPECT_FALSE(frame.LoadFrame(2));
}

TEST_F(KolmiFrameTest, TheBarsComeBackAsTheUserLeftThem) {
  {
    // The inner block destroys the first frame before the second is loaded, so the hidden status
    // bar can only be known from the stored settings.
    std::unique_ptr<CMainFrame> frame = Load(TestSetup());
    frame->ShowWindow(SW_SHOW);
    frame->ShowControlBar(&frame->GetStatusBar(), false);
    frame->OnClose();
  }
  std::unique_ptr<CMainFrame> frame = Load(TestSetup());
  frame->ShowWindow(SW_SHOW);
  QApplication::processEvents();
  EXPECT_FALSE(frame->IsControlBarVisible(&frame->GetStatusBar()));
  // The toolbar was not hidden, so its state must come back unchanged.
  EXPECT_TRUE(frame->IsControlBarVisible(&frame->GetToolBar()));
}

// A closed report of one text record, as a program's writer makes it.
std::unique_ptr<CTvxPrintFile> OpenReport() {
  // Kept in memory, so no file on disk is needed.
  auto file = std::make_unique<CTvxPrintFile>(CTvxPrintFile::kStorageMemory);
  EXPECT_TRUE(file->Open(nullptr, CTvxPrintFile::kMemoryFile));
  return file;
}

TEST_F(KolmiFrameTest, TheReportComesBackClosedForThePlayer) {
  std::unique_ptr<CMainFrame> frame = Load(TestSetup());
  // Records which document reaches the writer, to be compared with the one passed in.
  CHvnDocument* asked = nullptr;
  frame->SetReportWriter([&](CHvnDocument& doc) {
    asked = &doc;
    return OpenReport();
  });
  CHvnDocument doc;
  std::unique_ptr<CTvxPrintFile> file;
  EXPECT_TRUE(frame->CreatePrintFile(&doc, file));
  EXPECT_EQ(asked, &doc);
  ASSERT_NE(file, nullptr);
  // OpenReport makes no call to Close, so the closing happens in CreatePrintFile.
  EXPECT_TRUE(file->IsClosed());
}

TEST_F(KolmiFrameTest, AReportThatFailsIsShownAndLeavesNoFile) {
  std::unique_ptr<CMainFrame> frame = Load(TestSetup());
  frame->SetReportWriter([](CHvnDocument&) -> std::unique_ptr<CTvxPrintFile> { throw CMemoryException(); });
  CHvnDocument doc;
  // Starts with a report in the pointer, so that the null below shows that a failure clears what
  // the caller held.
  std::unique_ptr<CTvxPrintFile> file = OpenReport();
  tvxtest::ScriptedMessageBox boxes;
  // Announces the message box that the failed report brings up.
  boxes.Expect();
  EXPECT_FALSE(frame->CreatePrintFile(&doc, file));
  EXPECT_EQ(file, nullptr);
}

TEST_F(KolmiFrameTest, WithoutADocumentOrAWriterNothingPrints) {
  std::unique_ptr<CMainFrame> frame = Load(TestSetup());
  std::unique_ptr<CTvxPrintFile> file;
  // Three refusals: no printing in a frame just loaded, none for a null document, and none for a
  // real document while no writer is set.
  EXPECT_FALSE(frame->CanPrint());
  EXPECT_FALSE(frame->CreatePrintFile(nullptr, file));
  CHvnDocument doc;
  EXPECT_FALSE(frame->CreatePrintFile(&doc, file));
}

}  // namespace
