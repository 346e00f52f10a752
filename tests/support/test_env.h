#pragma once
#include <filesystem>
#include <string>

namespace tvxtest {
// A fresh empty directory under the system's temporary folder, removed at exit.
std::filesystem::path MakeTempDir(const std::string& tag);
// Contents of tests/data/<name> (binary).
std::string ReadTestData(const std::string& name);
}  // namespace tvxtest
