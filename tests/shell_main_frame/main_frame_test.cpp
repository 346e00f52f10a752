// The main window that the programs share: its bars and help pane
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
#include "framework/shell/program_main_frame.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/test_env.h"

// Loads a CMainFrame from a TvxMainFrameSetup and reads back what came of it: bars, status panes,
// help dock, remembered bar visibility and the print file. The fixture links the resources and
// strings and sets the settings directory before a test body runs, since loading a frame depends
// on them. Tests vary the frame by changing TestSetup's values before the load, or by installing a
// report writer after it.
void tvx_resources_shell_main_frame_test_link();
void tvx_strings_shell_main_frame_test_link();
void tvx_resources_shared_link();

namespace {

constexpr UINT kSecondBar = 50;

// Fields not named here keep the struct's defaults. The pane test relies on that: it finds the
// lock keys without setting lockKeyPanes.
TvxMainFrameSetup TestSetup(int helpWidth = 260) {
  return {.mainCaptionId = 9001,
          .secondBarId = kSecondBar,
          .secondCaptionId = 9002,
          .helpCaptionId = 9003,
          .helpPaneId = 16660,
          .helpPaneWidth = helpWidth,
          .barStateKeyId = 9004};
}

// The bar's widget sits directly inside its dock, so the dock is the widget's parent. A null bar,
// a missing widget or another kind of parent gives -1, which matches no expected width and fails
// the check without a crash.
int DockWidth(CWnd* bar) {
  QWidget* inside = bar ? bar->GetWidget() : nullptr;
  auto* dock = inside ? qobject_cast<QDockWidget*>(inside->parentWidget()) : nullptr;
  return dock ? dock->width() : -1;
}

std::string DockTitle(CWnd* bar) {
  QWidget* inside = bar ? bar->GetWidget() : nullptr;
  auto* dock = inside ? qobject_cast<QDockWidget*>(inside->parentWidget()) : nullptr;
  return dock ? dock->windowTitle().toStdString() : std::string();
}

class MainFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tvx_resources_shell_main_frame_test_link();
    tvx_strings_shell_main_frame_test_link();
    tvx_resources_shared_link();
    // Objects given to deleteLater wait for an event loop, and none runs between tests, so
    // leftovers are deleted here before the new settings apply.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The last argument 1 overwrites the value an earlier test set; with 0 the first test's
    // directory would stay in use.
    setenv("TVX_SETTINGS_DIR", tvxtest::MakeTempDir("main-frame-settings").c_str(), 1);
    TvxSetApplicationProfile("TQL\\KALVX\\Daduro\\FRAMETEST");
  }
  void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  std::unique_ptr<CMainFrame> Load(const TvxMainFrameSetup& setup) {
    auto frame = std::make_unique<CMainFrame>();
    // The setup must be in place before LoadFrame, which builds the bars from it.
    frame->SetSetup(setup);
    EXPECT_TRUE(frame->LoadFrame(2));
    return frame;
  }
};

TEST_F(MainFrameTest, TheFrameHasBothBarsFourPanesAndTheHelpPaneOfTheProgram) {
  // Two widths show that the pane follows the setup: a fixed 260 would pass the first round and
  // fail at 160.
  for (int width : {260, 160}) {
    std::unique_ptr<CMainFrame> frame = Load(TestSetup(width));
    frame->GetWidget()->resize(1200, 800);
    frame->ShowWindow(SW_SHOW);
    // Showing and resizing post layout work; it must run before the dock's width is read below.
    QApplication::processEvents();
    EXPECT_EQ(frame->GetToolBar().GetWindowText(), "Testprogram");
    EXPECT_EQ(frame->GetSecondBar().GetWindowText(), "Geometri grafisk");
    EXPECT_EQ(frame->GetSecondBar().GetButtonCount(), 2);
    // The main window's message area is the bar's own; the three lock keys follow it.
    EXPECT_EQ(frame->GetStatusBar().GetPaneCount(), 3);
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

TEST_F(MainFrameTest, TheSecondBarTakesTheProgramsWindowIdAndTheLockKeysCanStayAway) {
  // The cases are a bar with its own window id and lock keys, a bar without lock keys, and no
  // second bar at all (id 0). In the last case the frame still loads, but the bar has no window
  // whose id could be checked.
  const struct {
    UINT secondBarId;
    UINT windowId;
    bool lockKeys;
  } cases[] = {{kSecondBar, 0xE801, true}, {kSecondBar, IDW_FRAME_SECOND_BAR, false}, {0, IDW_FRAME_SECOND_BAR, false}};
  for (const auto& c : cases) {
    TvxMainFrameSetup setup = TestSetup();
    setup.secondBarId = c.secondBarId;
    setup.secondBarWindowId = c.windowId;
    setup.lockKeyPanes = c.lockKeys;
    std::unique_ptr<CMainFrame> frame = Load(setup);
    EXPECT_EQ(frame->GetSecondBar().IsWindow(), c.secondBarId != 0) << c.windowId;
    if (c.secondBarId) {
      EXPECT_EQ(frame->GetSecondBar().GetDlgCtrlID(), static_cast<int>(c.windowId));
    }
    EXPECT_EQ(frame->GetStatusBar().CommandToIndex(ID_INDICATOR_CAPS) >= 0, c.lockKeys) << c.windowId;
    // The help pane is there in every kind of frame.
    EXPECT_NE(frame->GetHelpBar(), nullptr);
  }
}

TEST_F(MainFrameTest, AMissingSecondBarFailsTheFrame) {
  TvxMainFrameSetup setup = TestSetup();
  setup.secondBarId = 4711;
  // Built by hand because Load expects success. Unlike 0, an id whose bar cannot be loaded makes
  // LoadFrame return false.
  CMainFrame frame;
  frame.SetSetup(setup);
  EXPECT_FALSE(frame.LoadFrame(2));
}

TEST_F(MainFrameTest, TheBarsComeBackAsTheUserLeftThem) {
  {
    std::unique_ptr<CMainFrame> frame = Load(TestSetup());
    frame->ShowWindow(SW_SHOW);
    frame->ShowControlBar(&frame->GetStatusBar(), false);
    // The block's end destroys this frame, so the next one can learn of the hidden status bar only
    // from what was stored.
    frame->OnClose();
  }
  std::unique_ptr<CMainFrame> frame = Load(TestSetup());
  frame->ShowWindow(SW_SHOW);
  QApplication::processEvents();
  EXPECT_FALSE(frame->IsControlBarVisible(&frame->GetStatusBar()));
  // The tool bar was not hidden, so visibility must be restored for each bar separately.
  EXPECT_TRUE(frame->IsControlBarVisible(&frame->GetToolBar()));
}

// A closed report of one text record, as a program's writer makes it.
std::unique_ptr<CTvxPrintFile> OpenReport() {
  auto file = std::make_unique<CTvxPrintFile>(CTvxPrintFile::kStorageMemory);
  EXPECT_TRUE(file->Open(nullptr, CTvxPrintFile::kMemoryFile));
  return file;
}

TEST_F(MainFrameTest, TheReportComesBackClosedForThePlayer) {
  std::unique_ptr<CMainFrame> frame = Load(TestSetup());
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
  // OpenReport does not close the file, so CreatePrintFile has to.
  EXPECT_TRUE(file->IsClosed());
}

TEST_F(MainFrameTest, AReportThatFailsIsShownAndLeavesNoFile) {
  std::unique_ptr<CMainFrame> frame = Load(TestSetup());
  // The return type is spelled out because a body that only throws would be deduced as void and
  // not fit the writer's type.
  frame->SetReportWriter([](CHvnDocument&) -> std::unique_ptr<CTvxPrintFile> { throw CMemoryException(); });
  CHvnDocument doc;
  // Starts non-null, so the null check at the end proves that the failed call cleared it.
  std::unique_ptr<CTvxPrintFile> file = OpenReport();
  tvxtest::ScriptedMessageBox boxes;
  boxes.Expect();
  EXPECT_FALSE(frame->CreatePrintFile(&doc, file));
  EXPECT_EQ(file, nullptr);
}

TEST_F(MainFrameTest, WithoutADocumentOrAWriterNothingPrints) {
  std::unique_ptr<CMainFrame> frame = Load(TestSetup());
  std::unique_ptr<CTvxPrintFile> file;
  EXPECT_FALSE(frame->CanPrint());
  EXPECT_FALSE(frame->CreatePrintFile(nullptr, file));
  CHvnDocument doc;
  // A document alone is not enough: no report writer was set on this frame.
  EXPECT_FALSE(frame->CreatePrintFile(&doc, file));
}

}  // namespace
