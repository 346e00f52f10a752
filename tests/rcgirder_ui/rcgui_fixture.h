#pragma once
// The concrete beam windows' tests: the program's templates and texts linked
// in, and a script that answers each modal dialog.
#include <gtest/gtest.h>

#include <functional>

#include "framework/records/program_document.h"
#include "framework/records/undo.h"
#include "platform/ui/dialog.h"
#include "programs/rcgirder/model/rcg_ids.h"
#include "programs/rcgirder/model/rcg_root.h"
#include "tests/ui/ui_test_support.h"

void tvx_resources_rcgirder_link();
void tvx_strings_rcgirder_model_link();
void tvx_strings_rcgirder_ui_link();
void tvx_strings_beam_link();
void tvx_resources_beam_link();
void tvx_resources_shared_link();

namespace rcgui {

// Answers each modal dialog with the function's result.
class DialogScript : public ITvxDialogScript {
 public:
  explicit DialogScript(std::function<int(CDialog&)> run) : m_run(std::move(run)), m_prev(TvxSetDialogScript(this)) {}
  ~DialogScript() override { TvxSetDialogScript(m_prev); }
  DialogScript(const DialogScript&) = delete;
  DialogScript& operator=(const DialogScript&) = delete;
  int RunModal(CDialog& dialog) override { return m_run(dialog); }

 private:
  std::function<int(CDialog&)> m_run;
  ITvxDialogScript* m_prev;
};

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
struct Girder {
  explicit Girder(int kind = 1) : run(new CBetBjelkeTvxRec) {
    doc.SetFileVersion(RCG_DATA_VERSION);
    doc.SetRootRecord(run);
    run->CreateChildLists();
    run->SetModelType(kind);
  }
  ~Girder() {
    CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
    doc.SetRootRecord(nullptr);
  }
  Girder(const Girder&) = delete;
  Girder& operator=(const Girder&) = delete;

  CHvnDocument doc;
  CBetBjelkeTvxRec* run;
};

}  // namespace rcgui
