#include "tests/shell/shell_fixture.h"

#include <cstdlib>

#include "platform/core/profile.h"
#include "programs/spanframe/span_document.h"
#include "engine/statics/beam_builder.h"
#include "tests/support/test_env.h"

namespace shelltest {

namespace {
const bool kLinked = (SpanLinkResources(), true);
}

void ShellTest::SetUp() {
  (void)kLinked;
  setenv("TVX_SETTINGS_DIR", tvxtest::MakeTempDir("shell-settings").c_str(), 1);
  setenv("TVX_SYSTEM_DIR", tvxtest::MakeTempDir("shell-system").c_str(), 1);
  unsetenv("KALVXDIR");
  unsetenv("KALVXUSER");
  m_work = tvxtest::MakeTempDir("shell-work");
  TvxSetApplicationProfile(SPAN_REGISTRY_KEY);
}

void ShellTest::TearDown() { Stop(); }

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
