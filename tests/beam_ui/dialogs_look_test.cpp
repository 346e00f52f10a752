// The beam dialogs' templates as the user sees them: every text fits its
// control in the dialog font. TVX_DIALOG_PICTURES=<folder> saves a picture
// of each dialog there, to look at.
#include <gtest/gtest.h>

#include <QDir>
#include <QWidget>
#include <cstdlib>

#include "beam/statics_ui/beam_dialogs_ids.h"
#include "beam/statics_ui/beam_dialogs_props.h"
#include "platform/ui/dialog.h"
#include "tests/beam_ui/dialogs_fixture.h"

namespace {

using DialogLook = beamdlg::DialogTest;

TEST_F(DialogLook, EveryTextFitsItsControl) {
  const char* pictures = std::getenv("TVX_DIALOG_PICTURES");
  for (UINT id :
       {IDD_BEAM_CALCULATION, IDD_BEAM_GENERATE_COMBINATIONS, IDD_BEAM_SECTION_DIVISION, IDD_BEAM_SECTION_TYPE,
        IDD_BEAM_LOAD_PROPERTIES, IDD_BEAM_SPAN_PROPERTIES, IDD_BEAM_SUPPORT_PROPERTIES}) {
    CDialog dialog(id);
    ASSERT_TRUE(dialog.Create(nullptr)) << id;
    EXPECT_EQ(dialog.FindCutTexts(), std::vector<std::string>{}) << "dialog " << id;
    if (pictures)
      dialog.GetWidget()->grab().save(QDir(QString::fromUtf8(pictures)).filePath(QString("dialog-%1.png").arg(id)));
    dialog.DestroyWindow();
  }
}

}  // namespace

namespace {

// The dialogs as the program fills them, on a beam with loads and columns.
TEST_F(DialogLook, TheFilledDialogsShowEveryTextWhole) {
  const char* pictures = std::getenv("TVX_DIALOG_PICTURES");
  beamdlg::BeamDocument doc;
  doc.builder.UniformBeam(3, 6000.0f, 10.0f);
  doc.builder.AddColumnBelow(1, "Søyle 1", 3000.0f, 6.75e8f, 20000.0f, 1.0f);
  CLastKBRec* q = doc.builder.AddLoadCase("Nyttelast kontor", 3, true);
  CEnkLastKBRec* load = CBeamBuilder::AddLoad(q, BEAM_LOAD_TRAPEZOID, doc.builder.Span(1), 500.0f, 2000.0f, 5.0f, 8.0f);
  std::vector<std::string> cut;
  beamdlg::DialogScript script([&](CDialog& d) {
    d.GetWidget()->show();
    FlushUiEvents();
    for (const std::string& text : d.FindCutTexts()) cut.push_back(std::to_string(d.GetTemplateId()) + " " + text);
    if (pictures)
      d.GetWidget()->grab().save(
          QDir(QString::fromUtf8(pictures)).filePath(QString("filled-%1.png").arg(d.GetTemplateId())));
    return IDCANCEL;
  });
  BeamChooseCalculation(doc);
  BeamGenerateCombinations(doc);
  BeamRunPropertyDialog(load, false, {});
  BeamRunPropertyDialog(doc.builder.Span(1), false, {});
  BeamRunPropertyDialog(doc.builder.Support(1), false, {});
  CKSnittDelKBDial division(&doc);
  division.DoModal();
  EXPECT_EQ(cut, std::vector<std::string>{});
}

}  // namespace
