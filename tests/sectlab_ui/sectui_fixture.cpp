/*
 * Runs the application inside the test process, drives it through its main frame and copies its
 * document tree into plain values. SetUp prepares the environment and profile that a later Start
 * works under, and NewDocument calls Start itself when no application is running. The lookups walk
 * from m_app to the main frame to its active child or document, and give null, false or an empty
 * item when a link is missing.
 */
#include "tests/sectlab_ui/sectui_fixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <cstdlib>

#include "platform/core/profile.h"
#include "platform/core/resources.h"
#include "programs/sectlab/model/root_record.h"
#include "tests/support/test_env.h"

namespace sectui {

namespace {
// The comma expression calls SectLinkResources for its effect during static initialization; the
// stored value is just true.
[[maybe_unused]] const bool kLinked = (SectLinkResources(), true);

// Copies depth first, siblings in order, so the result stays usable after the tree control changes
// or closes.
TreeItem ItemOf(const CTreeItemRef& item) {
  TreeItem out{item.GetLabel(), {}};
  for (CTreeItemRef c = item.GetChild(); !c.IsEmpty(); c = c.GetNextSibling()) out.children.push_back(ItemOf(c));
  return out;
}
}  // namespace

void SectUiTest::SetUp() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  setenv("TVX_SETTINGS_DIR", tvxtest::MakeTempDir("sectui-settings").c_str(), 1);
  setenv("TVX_SYSTEM_DIR", tvxtest::MakeTempDir("sectui-system").c_str(), 1);
  unsetenv("KALVXDIR");
  unsetenv("KALVXUSER");
  m_work = tvxtest::MakeTempDir("sectui-work");
  TvxSetApplicationProfile(TvxLoadString(IDS_SECT_REGISTRY_KEY));
}

void SectUiTest::TearDown() {
  Stop();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

CTvxKolm1App& SectUiTest::Start(const std::vector<std::string>& args) {
  // A second Start destroys the running application, so references from an earlier Start dangle.
  Stop();
  m_app = std::make_unique<CTvxKolm1App>();
  m_app->m_strExecutablePath = "/opt/kalvx/bin/sectlab";
  m_app->SetCommandLine(args);
  EXPECT_TRUE(m_app->InitInstance());
  return *m_app;
}

void SectUiTest::Stop() {
  if (!m_app) return;
  m_app->ExitInstance();
  m_app.reset();
}

CTvxKolm1Doc& SectUiTest::NewDocument(int model) {
  if (!m_app) Start();
  m_app->NewDocumentOfModel(model);
  CTvxKolm1Doc* doc = ActiveDocument();
  EXPECT_NE(doc, nullptr);
  static CTvxKolm1Doc none;
  return doc ? *doc : none;
}

CTvxKolm1Doc* SectUiTest::ActiveDocument() const {
  CMainFrame* frame = m_app ? m_app->GetKolmiFrame() : nullptr;
  return frame ? DynamicDowncast<CTvxKolm1Doc>(frame->GetActiveDocument()) : nullptr;
}

CKolmi3WaySplitter* SectUiTest::ActiveFrame() const {
  CMainFrame* frame = m_app ? m_app->GetKolmiFrame() : nullptr;
  return frame ? DynamicDowncast<CKolmi3WaySplitter>(frame->MDIGetActive()) : nullptr;
}

CKolmiTreeControlView* SectUiTest::Tree() const {
  CKolmi3WaySplitter* frame = ActiveFrame();
  return frame ? DynamicDowncast<CKolmiTreeControlView>(frame->GetTreeView()) : nullptr;
}

TreeItem SectUiTest::TreeOf() const {
  CKolmiTreeControlView* tree = Tree();
  if (!tree) return {};
  return ItemOf(CTreeItemRef(tree->GetTreeCtrl().GetRootItem(), &tree->GetTreeCtrl()));
}

ModeChoice::ModeChoice(int mode)
    : DialogScript([mode](CDialog& d) {
        // A missing or disabled button leaves the dialog's current mode, and OK is still pressed.
        if (CControlWnd* button = d.GetControl(mode); button && button->IsWindowEnabled()) {
          button->SetCheck(BST_CHECKED);
          button->Click();
        }
        d.PressButton(IDOK);
        return d.GetResult();
      }) {}

bool SectUiTest::Command(UINT id) {
  CMainFrame* frame = m_app ? m_app->GetKolmiFrame() : nullptr;
  return frame && frame->ExecuteMenuCommand(id);
}

bool SectUiTest::Enabled(UINT id) {
  CMainFrame* frame = m_app ? m_app->GetKolmiFrame() : nullptr;
  if (!frame) return false;
  CCmdUI ui;
  ui.m_nID = id;
  frame->UpdateCommand(ui);
  return ui.m_bEnabled;
}

std::vector<std::string> Labels(const TreeItem& item) {
  std::vector<std::string> labels;
  for (const TreeItem& c : item.children) labels.push_back(c.label);
  return labels;
}

// The result refers into item, so the tree must outlive it: keep TreeOf() in a variable first.
// With duplicate labels the first child wins.
const TreeItem& Child(const TreeItem& item, const std::string& label) {
  for (const TreeItem& c : item.children)
    if (c.label == label) return c;
  // The failure is not fatal; the shared empty item lets nested lookups carry on.
  ADD_FAILURE() << "no item " << label << " under " << item.label;
  static const TreeItem none;
  return none;
}

}  // namespace sectui
