/*
 * Starts and stops a beam application for each test and drives it through its own commands. SetUp
 * prepares resources, environment and profile before an application exists; Start then creates it,
 * NewDocument starts it on demand, and TearDown stops it. The building, editing, calculating and
 * saving helpers work on whichever document or frame is active, so a document must be opened
 * before they are used. The free functions at the end turn the record tree into labels that tests
 * can compare.
 */
#include "tests/beam_ui/beam_fixture.h"

#include <cstdlib>
#include <functional>

#include "engine/statics/list_ids.h"
#include "framework/records/framework_messages.h"
#include "framework/records/program_document.h"
#include "framework/records/undo.h"
#include "framework/shell/control_source.h"
#include "framework/shell/doc_template.h"
#include "framework/shell/shell_ids.h"
#include "platform/core/profile.h"
#include "platform/core/resources.h"
#include "tests/support/test_env.h"

// Declared at global scope because inside beamtest these would name different functions.
void tvx_strings_beam_link();
void tvx_resources_shared_link();
void tvx_resources_beam_link();

namespace beamtest {

TVX_IMPLEMENT_DYNCREATE(BeamTestDoc, CBjelkeDocument)
TVX_IMPLEMENT_DYNAMIC(BeamTestApp, CBjelkeApp)

namespace {
// The registry key of the test program (a program names its own).
constexpr const char* kRegistryKey = "TQL\\KALVX\\Daduro\\BEAMTEST_32";
}  // namespace

void LinkBeamResources() {
  // The static's initializer runs once per process, so each test's SetUp can call this without
  // registering the tables again.
  [[maybe_unused]] static const bool linked = [] {
    tvx_strings_beam_link();
    tvx_resources_shared_link();
    tvx_resources_beam_link();
    // The same key as kRegistryKey, with its backslashes escaped once more for the string table;
    // the two must be changed together.
    tvx::RegisterStringTable("1866 \"TQL\\\\KALVX\\\\Daduro\\\\BEAMTEST_32\"\n");
    return true;
  }();
}

BeamTestDoc::BeamTestDoc() {
  auto* run = new CStatBjelkTvxRec;
  // The run becomes the document's root before its child lists are created.
  SetRootRecord(run);
  run->CreateChildLists();
}

BeamTestApp::BeamTestApp() : CBjelkeApp(19, 2, 4) { m_nDataVersion = 623; }

const CRuntimeClass* BeamTestApp::GetDocumentClass() { return RUNTIME_CLASS(BeamTestDoc); }
const CRuntimeClass* BeamTestApp::GetTreeViewClass() { return RUNTIME_CLASS(CStatBjelkeTreeControlView); }

std::unique_ptr<CTvxMDIFrameWnd> BeamTestApp::MakeMainFrame() { return std::make_unique<CBjelkeMainFrame>(); }

// ---- the fixture

void BeamUiTest::SetUp() {
  LinkBeamResources();
  // The settings folders are new for each test, so settings stored by one test are not found by
  // the next. They must be in the environment before Start creates the application.
  setenv("TVX_SETTINGS_DIR", tvxtest::MakeTempDir("beam-settings").c_str(), 1);
  setenv("TVX_SYSTEM_DIR", tvxtest::MakeTempDir("beam-system").c_str(), 1);
  // Values inherited from the developer's shell must not reach the program under test.
  unsetenv("KALVXDIR");
  unsetenv("KALVXUSER");
  m_work = tvxtest::MakeTempDir("beam-work");
  TvxSetApplicationProfile(kRegistryKey);
}

void BeamUiTest::TearDown() { Stop(); }

BeamTestApp& BeamUiTest::Start(const std::vector<std::string>& args) {
  // A second Start within a test replaces the running program but keeps the folders from SetUp, so
  // it acts as a restart with the same settings.
  Stop();
  m_app = std::make_unique<BeamTestApp>();
  m_app->m_strExecutablePath = "/opt/kalvx/bin/beamtest";
  m_app->SetCommandLine(args);
  // A failed start is recorded without ending the test, and the application is still returned.
  EXPECT_TRUE(m_app->InitInstance());
  return *m_app;
}

void BeamUiTest::Stop() {
  // With nothing running this does nothing, so TearDown may follow a test that has already called
  // Stop.
  if (!m_app) return;
  m_app->ExitInstance();
  m_app.reset();
}

CBjelkeDocument& BeamUiTest::NewDocument() {
  if (!m_app) Start();
  // If File New fails, the earlier document stays active; comparing with it keeps that one from
  // being passed off as new. The exception makes the test fail.
  CBjelkeDocument* before = ActiveDocument();
  m_app->OnCmdMsg(ID_FILE_NEW);
  CBjelkeDocument* doc = ActiveDocument();
  if (!doc || doc == before) throw std::runtime_error("File New made no document");
  return *doc;
}

CBjelkeDocument* BeamUiTest::ActiveDocument() const {
  if (!m_app || !m_app->GetMainFrame()) return nullptr;
  return DynamicDowncast<CBjelkeDocument>(m_app->GetMainFrame()->GetActiveDocument());
}

CStatBjelk3WaySplitter* BeamUiTest::ActiveFrame() const {
  if (!m_app || !m_app->GetMainFrame()) return nullptr;
  return DynamicDowncast<CStatBjelk3WaySplitter>(m_app->GetMainFrame()->MDIGetActive());
}

CStatBjelkeTreeControlView* BeamUiTest::Tree() const {
  CStatBjelk3WaySplitter* frame = ActiveFrame();
  return frame ? frame->GetBeamTree() : nullptr;
}

CStatBjelkTvxRec& BeamUiTest::Beam() const {
  CBjelkeDocument* doc = ActiveDocument();
  CStatBjelkTvxRec* run = doc ? doc->GetBeam() : nullptr;
  // Throws instead of returning null, which also covers Builder and the helpers that go through
  // it.
  if (!run) throw std::runtime_error("no active beam document");
  return *run;
}

void BeamUiTest::BuildBeam(int spans, float length, float g, float q) {
  CBeamBuilder b = Builder();
  // A default section that is already there is kept, so the fixed one is added only when needed.
  if (!Beam().GetDefaultSection()) b.AddSection("300x600", 180000.0f, 5.4e9f);
  for (int i = 0; i < spans; ++i) b.AddSpan(length);
  CLastKBRec* permanent = b.AddLoadCase("G", 1);
  CLastKBRec* variable = b.AddLoadCase("Q", 2, true);
  for (int i = 0; i < spans; ++i) {
    CBeamBuilder::AddLoad(permanent, BEAM_LOAD_UNIFORM, b.Span(i), 0, 0, g);
    CBeamBuilder::AddLoad(variable, BEAM_LOAD_UNIFORM, b.Span(i), 0, 0, q);
  }
  // The factors bound each load's share. With the default loads of 10 and 5 kN/m the ultimate
  // maximum is 1.35 * 10 + 1.5 * 5 = 21 kN/m and the minimum 1.0 * 10 + 0 * 5 = 10 kN/m, since a
  // variable load may be absent. The characteristic maximum below is 10 + 5 = 15 kN/m.
  const BeamCombinationRow gRow{
      .gammaMax = 1.35f, .gammaMin = 1.0f, .psi = 1.0f, .kind = CEnkKombTvxRec::kindPermanent};
  const BeamCombinationRow qRow{.gammaMax = 1.5f, .gammaMin = 0.0f, .psi = 1.0f, .kind = CEnkKombTvxRec::kindVariable};
  CKombKBRec* uls = b.AddCombination(TEK_COMB_ULS, "1,35 G + 1,5 Q");
  CBeamBuilder::AddRow(uls, permanent, gRow);
  CBeamBuilder::AddRow(uls, variable, qRow);
  CKombKBRec* sls = b.AddCombination(TEK_COMB_CHARACTERISTIC, "G + Q");
  CBeamBuilder::AddRow(sls, permanent,
                       {.gammaMax = 1.0f, .gammaMin = 1.0f, .psi = 1.0f, .kind = CEnkKombTvxRec::kindPermanent});
  CBeamBuilder::AddRow(sls, variable,
                       {.gammaMax = 1.0f, .gammaMin = 0.0f, .psi = 1.0f, .kind = CEnkKombTvxRec::kindVariable});
  // The builder names its records without telling anyone: the names are
  // announced as a typed name would be.
  auto announce = [](CTvxRecordList* list, int column) {
    // A list that does not exist is passed over.
    for (int i = 0; list && i < list->GetCount(); ++i) {
      CTvxRecord* record = list->GetRecord(i);
      record->NotifyChange(record, 0, nullptr, column, 0, false);
    }
  };
  announce(Beam().GetGeometries(), CTGeomTvxRec::colName);
  announce(Beam().GetLoadCases(), CLastTvxRec::colName);
}

bool BeamUiTest::EditSpanLength(int span, float length) {
  // Builder throws without an active beam document, so the document used below is not null.
  CStavTvxElem* record = Builder().Span(span);
  if (!record) return false;
  // The scope must stay open while the value is set, so that the edit is recorded as one undo
  // action.
  CTvxUndoActionScope action(ActiveDocument()->GetUndoList(), IDS_TVX_ACTION_WRITE_DATA);
  return record->SetFloat(length, TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL, nullptr, CStavTvxElem::colLength);
}

bool BeamUiTest::Calculate() {
  CStatBjelk3WaySplitter* frame = ActiveFrame();
  // The calculation choice is answered with the ticks the request holds.
  DialogScript choice([](CDialog& d) {
    d.PressButton(IDOK);
    return d.GetResult();
  });
  // The script above has to be alive during this call, because the dialog is answered from inside
  // the command. Without an active beam frame the answer is false.
  return frame && frame->ExecuteCommand(ID_TVX_CALCULATE);
}

std::string BeamUiTest::SaveActive(const std::string& name) {
  const std::string path = (m_work / name).string();
  CBjelkeDocument* doc = ActiveDocument();
  // A failed save fails the test but still returns the path.
  EXPECT_TRUE(doc && doc->OnSaveDocument(path));
  return path;
}

// ---- the record tree

CTreeItemRef FindItem(CTreeCtrlEx& tree, const std::string& label) { return tree.FindItemByLabel(label); }

std::vector<std::string> ChildLabels(const CTreeItemRef& item) {
  std::vector<std::string> labels;
  for (CTreeItemRef c = item.GetChild(); !c.IsEmpty(); c = c.GetNextSibling()) labels.push_back(c.GetLabel());
  return labels;
}

std::vector<std::string> TreeOutline(CTreeCtrlEx& tree) {
  std::vector<std::string> lines;
  // The lambda calls itself, which needs a named std::function captured by reference. The loop
  // follows siblings and the recursion goes down to children, so each item is followed by its
  // whole subtree; an item at depth 2 gets four blanks.
  std::function<void(const CTreeItemRef&, int)> walk = [&](const CTreeItemRef& item, int depth) {
    for (CTreeItemRef c = item; !c.IsEmpty(); c = c.GetNextSibling()) {
      lines.push_back(std::string(static_cast<size_t>(depth) * 2, ' ') + c.GetLabel());
      walk(c.GetChild(), depth + 1);
    }
  };
  walk(CTreeItemRef(tree.GetRootItem(), &tree), 0);
  return lines;
}

}  // namespace beamtest
