/*
 * The constructor remembers the current values of two environment variables and replaces them, and
 * the destructor writes the remembered values back, so nested guards must end in reverse order.
 */
#pragma once
// Points the per-user settings and the workplace folder at fresh temporary
// folders for one test, and back afterwards.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/test_env.h"

class ScopedSettingsDirs {
 public:
  ScopedSettingsDirs() {
    // The assignment inside the argument stores the new path in the member that Settings()
    // returns.
    Swap("TVX_SETTINGS_DIR", m_oldSettings, m_settings = tvxtest::MakeTempDir("ini"));
    Swap("TVX_SYSTEM_DIR", m_oldSystem, m_system = tvxtest::MakeTempDir("sys"));
  }
  ~ScopedSettingsDirs() {
    setenv("TVX_SETTINGS_DIR", m_oldSettings.c_str(), 1);
    setenv("TVX_SYSTEM_DIR", m_oldSystem.c_str(), 1);
  }
  const std::filesystem::path& Settings() const { return m_settings; }
  const std::filesystem::path& System() const { return m_system; }

 private:
  static void Swap(const char* name, std::string& old, const std::filesystem::path& now) {
    const char* v = std::getenv(name);
    old = v ? v : "";
    setenv(name, now.c_str(), 1);
  }
  std::filesystem::path m_settings, m_system;
  std::string m_oldSettings, m_oldSystem;
};
