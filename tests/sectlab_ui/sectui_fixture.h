#pragma once
// A started sectlab under the offscreen platform with fresh per-user
// settings, a script for modal dialogs, and helpers to read the document
// tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/shell/tree_view.h"
#include "platform/ui/dialog.h"
#include "programs/sectlab/app/sect_app.h"
#include "programs/sectlab/app/sect_document.h"
#include "programs/sectlab/app/sect_frames.h"

namespace sectui {

// Answers modal dialogs for its lifetime.
class DialogScript : public ITvxDialogScript {
 public:
  explicit DialogScript(std::function<int(CDialog&)> run) : m_run(std::move(run)), m_prev(TvxSetDialogScript(this)) {}
  ~DialogScript() override { TvxSetDialogScript(m_prev); }
  int RunModal(CDialog& d) override { return m_run(d); }

 private:
  std::function<int(CDialog&)> m_run;
  ITvxDialogScript* m_prev;
};

// The calculation's dialog answered as a user who picks the mode (design or
// check: the mode's button, where it is enabled) and presses OK.
class ModeChoice : public DialogScript {
 public:
  explicit ModeChoice(int mode);
};

// A tree item's label and its children, as the tree shows them.
struct TreeItem {
  std::string label;
  std::vector<TreeItem> children;
};

class SectUiTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  CTvxKolm1App& Start(const std::vector<std::string>& args = {});
  void Stop();
  // A new document of the model through its menu command (no chooser).
  CTvxKolm1Doc& NewDocument(int model);
  CTvxKolm1Doc* ActiveDocument() const;
  CKolmi3WaySplitter* ActiveFrame() const;
  CKolmiTreeControlView* Tree() const;
  // The tree of the active frame from its root item.
  TreeItem TreeOf() const;
  // Runs a command through the main frame as a menu choice.
  bool Command(UINT id);
  // Whether the main frame's route enables the command now.
  bool Enabled(UINT id);

  std::filesystem::path m_work;
  std::unique_ptr<CTvxKolm1App> m_app;
};

// The labels of an item's children.
std::vector<std::string> Labels(const TreeItem& item);
// The child of that label, or a failed test and an empty item.
const TreeItem& Child(const TreeItem& item, const std::string& label);

}  // namespace sectui
