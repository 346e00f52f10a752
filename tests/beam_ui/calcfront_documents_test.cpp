// Two documents open: a calculation run in one of them, behind its dialog,
// leaves that document in front with its own span summary, whether the run
// succeeds or fails; the other document keeps its views and stays behind.
#include <QApplication>
#include <QTest>
#include <QWidget>

#include "beam/statics_ui/beam_core_ids.h"
#include "beam/statics_ui/beam_dialogs_ids.h"
#include "beam/statics_ui/beam_tables.h"
#include "framework/shell/shell_ids.h"
#include "tests/beam_ui/beam_fixture.h"
#include "tests/beam_ui/dialogs_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace beamtest {
namespace {

class CalculationInFront : public BeamUiTest {
 protected:
  static void Activate(QWidget* top) {
    top->show();
    top->activateWindow();
    QApplication::setActiveWindow(top);
    (void)QTest::qWaitForWindowActive(top, 1000);
  }
  static bool HoldsFocus(CWnd* frame) {
    QWidget* focus = QApplication::focusWidget();
    QWidget* w = frame ? frame->GetWidget() : nullptr;
    return focus && w && (focus == w || w->isAncestorOf(focus));
  }
};

TEST_F(CalculationInFront, TheCalculatedDocumentStaysActiveWithItsOwnSpanSummary) {
  struct Case {
    const char* name;
    bool statics;  // unticked, the deflections alone fail: no statics to build on
  };
  for (const Case& c : {Case{"a run that succeeds", true}, Case{"a run that fails", false}}) {
    SCOPED_TRACE(c.name);
    Start();
    CBjelkeDocument& first = NewDocument();
    BuildBeam(2);
    CStatBjelk3WaySplitter* firstFrame = ActiveFrame();
    CBjelkeDocument& second = NewDocument();
    BuildBeam(3);
    CStatBjelk3WaySplitter* secondFrame = ActiveFrame();
    ASSERT_NE(firstFrame, secondFrame);
    CTvxMDIFrameWnd* main = m_app->GetMainFrame();
    main->MoveWindow({0, 0, 1200, 800});
    Activate(main->GetWidget());
    ASSERT_TRUE(main->ExecuteMenuCommand(ID_BEAM_SHOW_MAIN_GEOMETRY));
    // The user works in the second document's main geometry.
    CWnd* geometry = secondFrame->GetAlphaView();
    ASSERT_NE(geometry, nullptr);
    geometry->SetFocus();
    QApplication::processEvents();
    ASSERT_TRUE(HoldsFocus(secondFrame));

    // The calculation dialog is a window of its own: the main window is
    // not active while the run swaps the views.
    QWidget dialog;
    tvxtest::ScriptedMessageBox boxes;
    if (!c.statics) boxes.Expect().Expect();
    DialogScript script([&](CDialog& d) {
      Activate(&dialog);
      beamdlg::SetTicked(d, IDC_BEAM_CALC_STATICS, c.statics);
      beamdlg::SetTicked(d, IDC_BEAM_CALC_DEFLECTIONS, true);
      d.PressButton(IDOK);
      return d.GetResult();
    });
    ASSERT_TRUE(secondFrame->ExecuteCommand(ID_TVX_CALCULATE));
    dialog.hide();
    Activate(main->GetWidget());
    QApplication::processEvents();

    EXPECT_EQ(second.GetCalcState() != 0, c.statics);
    EXPECT_EQ(ActiveFrame(), secondFrame);
    EXPECT_EQ(ActiveDocument(), &second);
    EXPECT_TRUE(HoldsFocus(secondFrame));
    EXPECT_FALSE(HoldsFocus(firstFrame));
    if (c.statics) {
      EXPECT_NE(DynamicDowncast<CFeltKreftKBAlfaView>(secondFrame->GetAlphaView()), nullptr);
    }
    EXPECT_EQ(DynamicDowncast<CFeltKreftKBAlfaView>(firstFrame->GetAlphaView()), nullptr);
    EXPECT_EQ(first.GetCalcState(), 0);
    Stop();
  }
}

}  // namespace
}  // namespace beamtest
