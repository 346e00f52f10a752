#include "tests/shell/shell_fixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <cstdlib>

#include "platform/core/profile.h"
#include "programs/spanframe/app/span_document.h"
#include "engine/statics/beam_builder.h"
#include "tests/support/test_env.h"

namespace shelltest {

namespace {
// The beam layer's calculation-choice dialog.
constexpr UINT kCalculationChoiceDialog = 220;
[[maybe_unused]] const bool kLinked = (SpanLinkResources(), true);
}  // namespace

void ShellTest::SetUp() {
  // Windows an earlier test left to deferred deletes go before this test's
  // event loop could deliver their queued notices.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  setenv("TVX_SETTINGS_DIR", tvxtest::MakeTempDir("shell-settings").c_str(), 1);
  setenv("TVX_SYSTEM_DIR", tvxtest::MakeTempDir("shell-system").c_str(), 1);
  unsetenv("KALVXDIR");
  unsetenv("KALVXUSER");
  m_work = tvxtest::MakeTempDir("shell-work");
  TvxSetApplicationProfile(SPAN_REGISTRY_KEY);
  m_calculationChoice = std::make_unique<DialogScript>([](CDialog& d) {
    if (d.GetTemplateId() != kCalculationChoiceDialog) {
      ADD_FAILURE() << "dialog " << d.GetTemplateId() << " shown without a script";
      return static_cast<int>(IDCANCEL);
    }
    d.PressButton(IDOK);
    return d.GetResult();
  });
}

void ShellTest::TearDown() {
  Stop();
  m_calculationChoice.reset();
  // Windows that went with deferred deletes go now, before a later test's
  // event loop could deliver their queued notices.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

CTvxPilvoApp& ShellTest::Start(const std::vector<std::string>& args) {
  Stop();
  m_app = std::make_unique<CTvxPilvoApp>();
  m_app->m_strExecutablePath = "/opt/kalvx/bin/spanframe";
  m_app->SetCommandLine(args);
  EXPECT_TRUE(m_app->InitInstance());
  return *m_app;
}

void ShellTest::Stop() {
  if (!m_app) return;
  m_app->ExitInstance();
  m_app.reset();
}

std::string ShellTest::WriteDocument(const std::string& name, float length, int moduleId) {
  CTvxPilvoApp app;
  app.m_nModuleId = moduleId;
  CTvxPilvoDoc doc;
  EXPECT_TRUE(doc.OnNewDocument());
  CBeamBuilder(doc.GetBeam()).UniformBeam(1, length, 10.0f);
  const std::string path = (m_work / name).string();
  EXPECT_TRUE(doc.OnSaveDocument(path));
  return path;
}

}  // namespace shelltest
