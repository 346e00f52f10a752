// The beam dialogs' templates as the user sees them: every text fits its
// control in the dialog font. TVX_DIALOG_PICTURES=<folder> saves a picture
// of each dialog there, to look at.
#include <gtest/gtest.h>

#include <QDir>
#include <QWidget>
#include <cstdlib>

#include "beam/statics_ui/beam_dialogs_ids.h"
#include "platform/ui/dialog.h"
#include "tests/beam_ui/dialogs_fixture.h"

namespace {

using DialogLook = beamdlg::DialogTest;

TEST_F(DialogLook, EveryTextFitsItsControl) {
  const char* pictures = std::getenv("TVX_DIALOG_PICTURES");
  for (UINT id : {IDD_BEAM_CALCULATION, IDD_BEAM_GENERATE_COMBINATIONS, IDD_BEAM_SECTION_DIVISION,
                  IDD_BEAM_SECTION_TYPE, IDD_BEAM_LOAD_PROPERTIES, IDD_BEAM_SPAN_PROPERTIES,
                  IDD_BEAM_SUPPORT_PROPERTIES}) {
    CDialog dialog(id);
    ASSERT_TRUE(dialog.Create(nullptr)) << id;
    EXPECT_EQ(dialog.FindCutTexts(), std::vector<std::string>{}) << "dialog " << id;
    if (pictures)
      dialog.GetWidget()->grab().save(QDir(QString::fromUtf8(pictures)).filePath(QString("dialog-%1.png").arg(id)));
    dialog.DestroyWindow();
  }
}

}  // namespace
