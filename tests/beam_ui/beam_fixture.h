#pragma once
// A started beam application under the offscreen platform with fresh
// per-user settings: a document class whose root is the beam run record, the
// beam layer's frame and tree, and helpers to build a beam (through
// engine/statics/beam_builder.h), calculate it, and read the record tree.
// The beam layer's parts test themselves against it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "beam/statics_ui/beam_app.h"
#include "beam/statics_ui/beam_document.h"
#include "beam/statics_ui/beam_frames.h"
#include "beam/statics_ui/beam_tree.h"
#include "engine/statics/beam_builder.h"
#include "platform/ui/dialog.h"

namespace beamtest {

// The document of the test program: a beam run record with its lists.
class BeamTestDoc : public CBjelkeDocument {
  TVX_DECLARE_DYNCREATE(BeamTestDoc)
 public:
  BeamTestDoc();
};

// The test program: module 19, data version 623, the beam layer's frame and
// tree; the main frame from the shared frame resource.
class BeamTestApp : public CBjelkeApp {
  TVX_DECLARE_DYNAMIC(BeamTestApp)
 public:
  BeamTestApp();
  UINT GetTemplateResourceId() override { return IDR_BEAM_DOCUMENT; }
  const CRuntimeClass* GetDocumentClass() override;
  const CRuntimeClass* GetTreeViewClass() override;
  std::unique_ptr<CTvxMDIFrameWnd> MakeMainFrame() override;
};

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

// Registers the beam layer's string tables and resources (once).
void LinkBeamResources();

class BeamUiTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the test program with the arguments; the test fails when the
  // start does.
  BeamTestApp& Start(const std::vector<std::string>& args = {});
  void Stop();
  // File New on the running program (started when it is not); the new
  // document, or a failed test.
  CBjelkeDocument& NewDocument();
  CBjelkeDocument* ActiveDocument() const;
  CStatBjelk3WaySplitter* ActiveFrame() const;
  CStatBjelkeTreeControlView* Tree() const;
  CStatBjelkTvxRec& Beam() const;
  CBeamBuilder Builder() const { return CBeamBuilder(&Beam()); }

  // A beam of equal spans of a length (mm) under a permanent uniform load
  // g and a variable uniform load q (kN/m) in load cases "G" and "Q", with
  // an ultimate combination "1,35 G + 1,5 Q" and a characteristic "G + Q".
  void BuildBeam(int spans = 3, float length = 6000.0f, float g = 10.0f, float q = 5.0f);
  // One user edit of a span's length (mm), as a grid cell makes it.
  bool EditSpanLength(int span, float length);
  // Runs the calculate command as the menu does; false when it did not run.
  bool Calculate();
  // Saves the active document under the work folder; its path.
  std::string SaveActive(const std::string& name);

  std::filesystem::path m_work;
  std::unique_ptr<BeamTestApp> m_app;
};

// ---- the record tree

// The item with the label, depth first, or an empty reference.
CTreeItemRef FindItem(CTreeCtrlEx& tree, const std::string& label);
// The labels of an item's children, in order.
std::vector<std::string> ChildLabels(const CTreeItemRef& item);
// The whole tree as lines "label" indented by two blanks per level.
std::vector<std::string> TreeOutline(CTreeCtrlEx& tree);

}  // namespace beamtest
