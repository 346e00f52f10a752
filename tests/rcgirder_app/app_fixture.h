#pragma once
// A started rcgirder under the offscreen platform: fresh per-user settings,
// a script for the modal dialogs (the model chooser answers with the model
// a test sets), the example document, and walks over the record tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/shell/tree_view.h"
#include "platform/ui/dialog.h"
#include "programs/rcgirder/app/rcg_app.h"
#include "programs/rcgirder/app/rcg_document.h"
#include "programs/rcgirder/app/rcg_frame.h"

namespace rcgapp {

class DialogScript : public ITvxDialogScript {
 public:
  explicit DialogScript(std::function<int(CDialog&)> run) : m_run(std::move(run)), m_prev(TvxSetDialogScript(this)) {}
  ~DialogScript() override { TvxSetDialogScript(m_prev); }
  int RunModal(CDialog& d) override { return m_run(d); }

 private:
  std::function<int(CDialog&)> m_run;
  ITvxDialogScript* m_prev;
};

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  CTvxRudalApp& Start(const std::vector<std::string>& args = {});
  void Stop();
  // File New through the chooser with a model (-1: Cancel).
  CTvxRudalDoc* NewDocument(int model);
  // A copy of the example T-beam in the work folder.
  std::string ExampleCopy();
  // A started program with the example opened and calculated (it passes its
  // checks: any message box fails the test); `wide` gives the main window room
  // for the graphic panes.
  CTvxRudalDoc* Calculated(bool wide = false);
  CTvxRudalDoc* Active();
  CBetBjelk3WaySplitter* ActiveFrame();
  CTreeCtrlEx& Tree();
  // The first item labelled so (depth first), empty when none.
  CTreeItemRef FindItem(const std::string& label);
  std::vector<std::string> ChildLabels(const CTreeItemRef& item);

  std::filesystem::path m_work;
  std::unique_ptr<CTvxRudalApp> m_app;
  std::unique_ptr<DialogScript> m_script;
  // What the chooser answers: the model index, or -1 for Cancel.
  int m_chosenModel = 1;
  std::vector<UINT> m_dialogs;
};

}  // namespace rcgapp
