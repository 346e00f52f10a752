/*
 * Runs a whole rcgirder inside a test, with one application at a time held in m_app. SetUp
 * prepares the folders, the settings and the dialog script before any application exists; Start
 * then creates one, and the document helpers drive it through its menu commands. Dialogs opened on
 * the way are answered by the script, which reads m_chosenModel at that moment. The tree helpers
 * work on the active frame, so they need a started application with an open document.
 */
#include "tests/rcgirder_app/app_fixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>
#include <cstdlib>

#include "framework/records/program_document.h"
#include "framework/shell/shell_ids.h"
#include "platform/core/profile.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/test_env.h"

namespace rcgapp {

namespace {
// The initializer is there for its call: it runs while static objects are set up, ahead of the
// tests, and the comma gives the constant its value.
[[maybe_unused]] const bool kLinked = (RcgLinkResources(), true);
constexpr UINT kStaticsChoice = 220;
// The bending-schedule settings, asked before every export.
constexpr UINT kScheduleSettings = 342;
// The concrete calculation choices, asked before every run of a concrete model.
constexpr UINT kConcreteChoice = 326;
}  // namespace

void AppTest::SetUp() {
  // Qt holds back deleteLater until an event loop handles it; sending these events by hand removes
  // widgets left by an earlier test.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  setenv("TVX_SETTINGS_DIR", tvxtest::MakeTempDir("rcgapp-settings").c_str(), 1);
  setenv("TVX_SYSTEM_DIR", tvxtest::MakeTempDir("rcgapp-system").c_str(), 1);
  unsetenv("KALVXDIR");
  unsetenv("KALVXUSER");
  m_work = tvxtest::MakeTempDir("rcgapp-work");
  TvxSetApplicationProfile(RCG_REGISTRY_KEY);
  m_script = std::make_unique<DialogScript>([this](CDialog& d) {
    m_dialogs.push_back(d.GetTemplateId());
    if (d.GetTemplateId() == IDD_RCG_MODEL) {
      // Tested before the cast below, where -1 would become a huge unsigned offset. Model 1 gives
      // IDC_RCG_MODEL_STATICS + 1, so the chooser's button ids must be consecutive.
      if (m_chosenModel < 0) return static_cast<int>(IDCANCEL);
      const UINT id = IDC_RCG_MODEL_STATICS + static_cast<UINT>(m_chosenModel);
      d.GetControl(id)->SetCheck(BST_CHECKED);
      d.PressButton(id);
      d.PressButton(IDOK);
      return d.GetResult();
    }
    if (d.GetTemplateId() == kStaticsChoice || d.GetTemplateId() == kScheduleSettings ||
        d.GetTemplateId() == kConcreteChoice) {
      d.PressButton(IDOK);
      return d.GetResult();
    }
    // Records the failure but still answers, so an unexpected dialog cannot leave the test
    // waiting.
    ADD_FAILURE() << "dialog " << d.GetTemplateId() << " shown without a script";
    return static_cast<int>(IDCANCEL);
  });
}

void AppTest::TearDown() {
  // The application goes first, as its exit may still show a dialog and the script must be there
  // to answer it.
  Stop();
  m_script.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

CTvxRudalApp& AppTest::Start(const std::vector<std::string>& args) {
  // The old application has to be gone before the new one is constructed; the assignment alone
  // would build the new one first.
  Stop();
  m_app = std::make_unique<CTvxRudalApp>();
  m_app->m_strExecutablePath = "/opt/kalvx/bin/rcgirder";
  m_app->SetCommandLine(args);
  EXPECT_TRUE(m_app->InitInstance());
  return *m_app;
}

void AppTest::Stop() {
  if (!m_app) return;
  m_app->ExitInstance();
  m_app.reset();
}

CTvxRudalDoc* AppTest::NewDocument(int model) {
  // Set before the command, because the chooser opens and is answered while the command runs.
  // After a Cancel the result is whatever document was active already, or null.
  m_chosenModel = model;
  EXPECT_TRUE(m_app->GetMainFrame()->ExecuteMenuCommand(ID_FILE_NEW));
  return Active();
}

std::string AppTest::ExampleCopy() {
  const char* data = std::getenv("TVX_TEST_DATA");
  // Without the variable this is tests/data/../../examples, the examples folder under the current
  // directory.
  const std::filesystem::path example =
      std::filesystem::path(data ? data : "tests/data") / ".." / ".." / "examples" / "rcgirder-tbjelke.tvxk";
  const std::filesystem::path copy = m_work / "rcgirder-tbjelke.tvxk";
  // Overwriting lets a test call this repeatedly and start from the unchanged example each time.
  std::filesystem::copy_file(example, copy, std::filesystem::copy_options::overwrite_existing);
  return copy.string();
}

CTvxRudalDoc* AppTest::Calculated(bool wide) {
  CTvxRudalApp& app = Start();
  tvxtest::ScriptedMessageBox boxes;
  if (!app.OpenDocumentFile(ExampleCopy())) return nullptr;
  if (wide) app.GetMainFrame()->MoveWindow({0, 0, 1500, 950});
  EXPECT_TRUE(app.GetMainFrame()->ExecuteMenuCommand(ID_TVX_CALCULATE));
  return Active();
}

CTvxRudalDoc* AppTest::Active() {
  return m_app ? DynamicDowncast<CTvxRudalDoc>(m_app->GetMainFrame()->GetActiveDocument()) : nullptr;
}

CBetBjelk3WaySplitter* AppTest::ActiveFrame() {
  // Unlike Active, this does not check for a missing application.
  return DynamicDowncast<CBetBjelk3WaySplitter>(m_app->GetMainFrame()->MDIGetActive());
}

CTreeCtrlEx& AppTest::Tree() {
  auto* view = DynamicDowncast<CTvxBetBjelkeTreeCView>(ActiveFrame()->GetTreeView());
  return view->GetTreeCtrl();
}

namespace {
CTreeItemRef Find(const CTreeItemRef& item, const std::string& label) {
  for (CTreeItemRef c = item; !c.IsEmpty(); c = c.GetNextSibling()) {
    if (c.GetLabel() == label) return c;
    // Children are searched before the next sibling, so a match deep under one item wins over a
    // later item on the same level.
    if (CTreeItemRef found = Find(c.GetChild(), label); !found.IsEmpty()) return found;
  }
  return {};
}
}  // namespace

CTreeItemRef AppTest::FindItem(const std::string& label) {
  return Find(CTreeItemRef(Tree().GetRootItem(), &Tree()), label);
}

std::vector<std::string> AppTest::ChildLabels(const CTreeItemRef& item) {
  std::vector<std::string> labels;
  for (CTreeItemRef c = item.GetChild(); !c.IsEmpty(); c = c.GetNextSibling()) labels.push_back(c.GetLabel());
  return labels;
}

}  // namespace rcgapp
