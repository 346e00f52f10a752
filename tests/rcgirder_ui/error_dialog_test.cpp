// The error-information dialog: the six values where a section-engine error
// arose, rounded to whole numbers, in a dialog whose texts fit.
#include <gtest/gtest.h>

#include <QDir>
#include <QWidget>
#include <cstdlib>

#include "programs/rcgirder/ui/rcg_error_dialog.h"
#include "programs/rcgirder/ui/rcg_ui_ids.h"
#include "tests/rcgirder_ui/rcgui_fixture.h"

namespace {

using ErrorDialog = rcgui::WindowTest;

// What the script copies out of the dialog while it is open, so that the tests can compare it
// after the dialog has closed. The texts are in the order of the ids in ShowAndRead.
struct Shown {
  std::vector<std::string> texts;
  std::vector<std::string> cut;
  std::string caption;
};

Shown ShowAndRead(const RcgErrorInfo& info) {
  Shown shown;
  rcgui::DialogScript script([&](CDialog& d) {
    // The dialog is shown and its pending events handled before anything is read, so the check for
    // cut texts and the picture work on a displayed dialog.
    d.GetWidget()->show();
    FlushUiEvents();
    for (UINT id : {IDC_RCG_ERROR_SPAN, IDC_RCG_ERROR_DISTANCE, IDC_RCG_ERROR_BOTTOM_AREA, IDC_RCG_ERROR_BOTTOM_COVER,
                    IDC_RCG_ERROR_TOP_AREA, IDC_RCG_ERROR_TOP_COVER})
      shown.texts.push_back(d.GetDlgItemText(static_cast<int>(id)));
    shown.cut = d.FindCutTexts();
    shown.caption = d.GetWidget()->windowTitle().toStdString();
    // A picture is written only when the variable names a folder. The file name is fixed, so a
    // later call replaces the picture of an earlier one.
    if (const char* pictures = std::getenv("TVX_DIALOG_PICTURES"))
      d.GetWidget()->grab().save(QDir(QString::fromUtf8(pictures)).filePath("rcg-error-info.png"));
    // Closes the dialog and comes back as the result of RcgShowErrorInfo, which is checked below.
    return IDOK;
  });
  EXPECT_EQ(RcgShowErrorInfo(info), IDOK);
  return shown;
}

TEST_F(ErrorDialog, ShowsTheSpanAndWholeNumbers) {
  struct Case {
    RcgErrorInfo info;
    std::vector<std::string> texts;
  };
  // Values are rounded, not truncated: 1499.6 gives 1500, where cutting the decimals would give
  // 1499, and 0.49 gives 0 while 45.51 gives 46. No case lies exactly on a half.
  const Case cases[] = {
      {{2, 1499.6f, 942.48f, 35.0f, 402.1f, 44.4f}, {"2", "1500", "942", "35", "402", "44"}},
      {{1, 0.4f, 0.0f, 25.2f, 1256.7f, 30.0f}, {"1", "0", "0", "25", "1257", "30"}},
      {{12, 23750.2f, 3216.99f, 50.0f, 0.49f, 45.51f}, {"12", "23750", "3217", "50", "0", "46"}},
  };
  for (const Case& c : cases) {
    const Shown shown = ShowAndRead(c.info);
    EXPECT_EQ(shown.texts, c.texts);
    EXPECT_EQ(shown.caption, "Informasjon om feilmelding");
  }
}

TEST_F(ErrorDialog, EveryTextFitsItsControl) {
  EXPECT_EQ(ShowAndRead({3, 12000.0f, 12345.0f, 100.0f, 12345.0f, 100.0f}).cut, std::vector<std::string>{});
}

TEST_F(ErrorDialog, SetValuesFillsTheEditsWhenShown) {
  CFeilDialogRudal dialog;
  // The values are set before the window exists, so the dialog has to keep them until Create makes
  // the edits.
  dialog.SetValues(4, 2750.7f, 603.2f, 30.0f, 226.2f, 35.0f);
  ASSERT_TRUE(dialog.Create(nullptr));
  EXPECT_EQ(dialog.GetDlgItemText(static_cast<int>(IDC_RCG_ERROR_SPAN)), "4");
  EXPECT_EQ(dialog.GetDlgItemText(static_cast<int>(IDC_RCG_ERROR_DISTANCE)), "2751");
  EXPECT_EQ(dialog.GetDlgItemText(static_cast<int>(IDC_RCG_ERROR_TOP_AREA)), "226");
  dialog.DestroyWindow();
}

}  // namespace
