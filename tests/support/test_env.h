#pragma once
#include <filesystem>
#include <string>

namespace tvxtest {
// A fresh empty directory under the system's temporary folder, removed at exit.
std::filesystem::path MakeTempDir(const std::string& tag);
// The folder of the test data, from TVX_TEST_DATA (ctest sets it); throws a
// runtime_error that says so when it is not set.
std::filesystem::path TestDataDir();
// Contents of <test data>/<name> (binary); throws a runtime_error naming the
// file when the folder is not set or the file cannot be read.
std::string ReadTestData(const std::string& name);
}  // namespace tvxtest
