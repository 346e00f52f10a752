#include <cstdlib>
#include <gtest/gtest.h>

#include "tests/support/scripted_message_box.h"
#include "tests/support/test_env.h"

void tvx_strings_shared_link();

int main(int argc, char** argv) {
  tvx_strings_shared_link();
  // Per-user settings and the workplace configuration never touch the real
  // home directory in a test run.
  auto settings = tvxtest::MakeTempDir("settings");
  setenv("TVX_SETTINGS_DIR", settings.c_str(), 1);
  auto system = tvxtest::MakeTempDir("system");
  setenv("TVX_SYSTEM_DIR", system.c_str(), 1);
  // A message box that no test expected fails the test that caused it.
  tvxtest::InstallStrictMessageBoxes();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
