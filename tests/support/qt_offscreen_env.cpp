// Window tests run under Qt's offscreen platform: no display is needed.
#include <cstdlib>
#include <gtest/gtest.h>

#include "platform/ui/application.h"

namespace {
struct OffscreenPlatform {
  OffscreenPlatform() { setenv("QT_QPA_PLATFORM", "offscreen", 1); }
} g_offscreen;

class UiEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { TvxEnsureUiApplication(); }
};
::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new UiEnvironment);
}  // namespace
