#pragma once
// The concrete beam windows' tests: the program's templates and texts linked
// in, and a script that answers each modal dialog.
#include <gtest/gtest.h>

#include "framework/records/program_document.h"
#include "tests/beam_ui/dialogs_fixture.h"
#include "tests/rcgirder/rcg_fixture.h"
#include "tests/ui/ui_test_support.h"

void tvx_resources_rcgirder_link();
void tvx_strings_rcgirder_model_link();
void tvx_strings_rcgirder_ui_link();
void tvx_resources_shared_link();

namespace rcgui {

// Answers each modal dialog with the function's result.
using beamdlg::DialogScript;

class WindowTest : public UiTest {
 protected:
  void SetUp() override {
    tvx_resources_rcgirder_link();
    tvx_strings_rcgirder_model_link();
    tvx_strings_rcgirder_ui_link();
    tvx_strings_beam_link();
    tvx_resources_beam_link();
    tvx_resources_shared_link();
  }
};

// A concrete beam document of a model kind, for the views.
using Girder = rcgfix::GirderOf<CHvnDocument>;

}  // namespace rcgui
