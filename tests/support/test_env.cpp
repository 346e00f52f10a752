#include "tests/support/test_env.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace tvxtest {
namespace {
struct Cleanup {
  std::vector<std::filesystem::path> dirs;
  ~Cleanup() {
    std::error_code ec;
    for (auto& d : dirs) std::filesystem::remove_all(d, ec);
  }
};
Cleanup& Dirs() {
  static Cleanup c;
  return c;
}
}  // namespace

std::filesystem::path MakeTempDir(const std::string& tag) {
  std::string templ = (std::filesystem::temp_directory_path() / ("tvxtest-" + tag + "-XXXXXX")).string();
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  char* made = mkdtemp(buf.data());
  std::filesystem::path p = made ? made : templ;
  Dirs().dirs.push_back(p);
  return p;
}

std::string ReadTestData(const std::string& name) {
  const char* root = std::getenv("TVX_TEST_DATA");
  std::filesystem::path p = root ? std::filesystem::path(root) / name
                                 : std::filesystem::path("tests/data") / name;
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace tvxtest
