/*
 * Runs the whole footings program inside the test process and drives it as a user would, through
 * menu commands and scripted dialogs. Each test gets fresh settings, system and work directories
 * before the program starts, and the program is shut down again at the end. The helpers share the
 * running application: those that open, create or start need Start() first, while those that only
 * look things up give null or an empty result without it.
 */
#include "tests/footings_app/app_fixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <cstdlib>
#include <functional>
#include <stdexcept>

#include "framework/shell/shell_ids.h"
#include "platform/core/profile.h"
#include "platform/core/services.h"
#include "programs/footings/app/geo_app_ids.h"
#include "tests/support/dialog_script.h"
#include "tests/support/test_env.h"

void FootingsAppTest::SetUp() {
  // A function-local static runs its initialiser once per process, however many tests call SetUp.
  [[maybe_unused]] static const bool linked = [] {
    GeoLinkResources();
    return true;
  }();
  setenv("TVX_SETTINGS_DIR", tvxtest::MakeTempDir("footings-settings").c_str(), 1);
  setenv("TVX_SYSTEM_DIR", tvxtest::MakeTempDir("footings-system").c_str(), 1);
  // Values inherited from the shell must not reach the program under test.
  unsetenv("KALVXDIR");
  unsetenv("KALVXUSER");
  m_work = tvxtest::MakeTempDir("footings-work");
  TvxSetApplicationProfile("TQL\\KALVX\\Daduro\\FOOTINGS_TEST");
}

void FootingsAppTest::TearDown() { Stop(); }

void FootingsAppTest::Stop() {
  if (m_app) {
    m_app->ExitInstance();
    m_app.reset();
  }
  // Qt destroys objects given to deleteLater only when their DeferredDelete event is delivered, so
  // it is delivered here and they don't outlive the test.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

CTvxHemsyApp& FootingsAppTest::Start() {
  // A test that starts the program again ends the one before first, so that
  // its windows and documents go as they would at the end of the test.
  Stop();
  m_app = std::make_unique<CTvxHemsyApp>();
  m_app->m_strExecutablePath = "/opt/kalvx/bin/footings";
  m_app->SetCommandLine({});
  // EXPECT rather than ASSERT, because ASSERT returns without a value and this function must
  // return a reference.
  EXPECT_TRUE(m_app->InitInstance());
  return *m_app;
}

CTvxHemsyWinDoc* FootingsAppTest::Active() const {
  return m_app ? DynamicDowncast<CTvxHemsyWinDoc>(m_app->GetMainFrame()->GetActiveDocument()) : nullptr;
}

CGeot3WaySplitter* FootingsAppTest::Frame() const {
  return m_app ? DynamicDowncast<CGeot3WaySplitter>(m_app->GetMainFrame()->MDIGetActive()) : nullptr;
}

std::string FootingsAppTest::SelectedLabel() const {
  CGeot3WaySplitter* frame = Frame();
  CTreeViewEx* tree = frame ? frame->GetTreeView() : nullptr;
  HTREEITEM item = tree ? tree->GetTreeCtrl().GetSelectedItem() : nullptr;
  return item ? tree->GetTreeCtrl().GetItemText(item) : std::string();
}

std::vector<std::string> FootingsAppTest::TreeLabels() const {
  std::vector<std::string> labels;
  CGeot3WaySplitter* frame = Frame();
  CTreeViewEx* view = frame ? frame->GetTreeView() : nullptr;
  if (!view) return labels;
  CTreeCtrl& tree = view->GetTreeCtrl();
  // Depth first: the loop follows siblings and the recursion goes into children, so a root A with
  // children B and C and a sibling D gives A, B, C, D.
  std::function<void(HTREEITEM)> walk = [&](HTREEITEM item) {
    for (; item; item = tree.GetNextSiblingItem(item)) {
      labels.push_back(tree.GetItemText(item));
      walk(tree.GetChildItem(item));
    }
  };
  walk(tree.GetRootItem());
  return labels;
}

CTvxHemsyWinDoc& FootingsAppTest::Open(const std::string& example) {
  CHvnDocument* doc = m_app->OpenDocumentFile(std::string(TVX_EXAMPLES_DIR) + "/" + example);
  auto* footings = DynamicDowncast<CTvxHemsyWinDoc>(doc);
  if (!footings) throw std::runtime_error("the example did not open: " + example);
  return *footings;
}

CTvxHemsyWinDoc& FootingsAppTest::NewOfModel(int model) {
  // The model number is an offset from the wall's command, so the models' command ids must be
  // consecutive and in model order.
  m_app->GetMainFrame()->ExecuteMenuCommand(ID_GEO_MODEL_WALL + static_cast<UINT>(model));
  CTvxHemsyWinDoc* doc = Active();
  if (!doc) throw std::runtime_error("no new document");
  return *doc;
}

CTvxHemsyWinDoc& FootingsAppTest::NewFromChooser(int model) {
  {
    // The script must exist before the command that opens the dialog, and the block ends it before
    // the result is checked.
    tvxtest::DialogScript chooser([model](CDialog& d) {
      for (int other = 0; other < 3; ++other)
        d.GetControl(IDC_GEO_MODEL_FIRST + other)->SetCheck(other == model ? BST_CHECKED : BST_UNCHECKED);
      d.PressButton(IDC_GEO_MODEL_FIRST + model);
      d.PressButton(IDOK);
      return d.GetResult();
    });
    m_app->GetMainFrame()->ExecuteMenuCommand(ID_FILE_NEW);
  }
  CTvxHemsyWinDoc* doc = Active();
  if (!doc || doc->GetRoot()->GetModelType() != model) throw std::runtime_error("no new document of the model");
  return *doc;
}

namespace {

// The calculation's warnings and questions, answered as by default and kept.
class AnsweringBoxes : public ITvxMessageBoxService {
 public:
  // Installs itself and keeps the service it replaces, which the destructor puts back. The list
  // passed in must outlive this object.
  explicit AnsweringBoxes(std::vector<std::string>& shown)
      : m_shown(shown), m_previous(TvxSetMessageBoxService(this)) {}
  ~AnsweringBoxes() override { TvxSetMessageBoxService(m_previous); }
  // A copy's destructor would restore the previous service too early.
  AnsweringBoxes(const AnsweringBoxes&) = delete;
  AnsweringBoxes& operator=(const AnsweringBoxes&) = delete;
  int ShowMessageBox(const std::string& text, UINT type, UINT) override {
    m_shown.push_back(text);
    return TvxDefaultMessageBoxAnswer(type);
  }

 private:
  std::vector<std::string>& m_shown;
  ITvxMessageBoxService* m_previous;
};

}  // namespace

bool FootingsAppTest::Calculate() {
  // Cleared first, so that the list holds the texts of the latest run only.
  m_calcBoxes.clear();
  AnsweringBoxes boxes(m_calcBoxes);
  // OK pressed as a user does, so that what the dialog shows is stored.
  tvxtest::DialogScript options([](CDialog& d) {
    d.PressButton(IDOK);
    return d.GetResult();
  });
  CGeot3WaySplitter* frame = Frame();
  return frame && frame->ExecuteCommand(ID_TVX_CALCULATE);
}
