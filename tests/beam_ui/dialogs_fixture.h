#pragma once
// A beam document for the dialog tests: a program document whose root is the
// beam run record, built as the input views enter it, whose calculation
// command asks the calculation choice and runs the run record's request; and
// a dialog script that runs a function on the shown dialog.
#include <gtest/gtest.h>

#include <functional>

#include "engine/statics/beam_builder.h"
#include "engine/statics/beam_run_record.h"
#include "framework/records/program_document.h"
#include "framework/records/undo.h"
#include "platform/ui/dialog.h"
#include "tests/support/dialog_script.h"
#include "tests/ui/ui_test_support.h"

void tvx_resources_beam_link();
void tvx_strings_beam_link();

namespace beamdlg {

class BeamDocument : public CHvnDocument {
 public:
  BeamDocument() : run(new CStatBjelkTvxRec) {
    SetRootRecord(run);
    run->CreateChildLists();
    run->SetModelType(BEAM_MODEL_STATICS);
  }
  ~BeamDocument() override {
    CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
    SetRootRecord(nullptr);
  }
  BeamDocument(const BeamDocument&) = delete;
  BeamDocument& operator=(const BeamDocument&) = delete;

  bool ChooseCalculation() override;
  int RunCalculation() override;

  CStaBjeBerRec* Request() const;
  // Whether nothing of the undo list is left raised or open.
  bool UndoIsIdle() const;

  CStatBjelkTvxRec* run;
  CBeamBuilder builder{run};
};

// Answers each modal dialog with the function's result.
using DialogScript = tvxtest::DialogScript;

// Presses OK; when the dialog stays open (a refused value), presses Cancel.
int PressOkElseCancel(CDialog& dialog);
// Ticks or clears a check box of a shown dialog as a click would.
void SetTicked(CDialog& dialog, int id, bool ticked);

class DialogTest : public UiTest {
 protected:
  void SetUp() override {
    tvx_resources_beam_link();
    tvx_strings_beam_link();
  }
};

}  // namespace beamdlg
