// Past the file-size limit (ulimit -f) a write fails instead of the signal
// ending the program: the document dump's write reports it, keeps the earlier
// document and leaves no temporary file; each program, whose end writes its
// settings, ends normally.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/test_env.h"

namespace {

using tvxtest::Quoted;

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> FilesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(FileSizeLimit, TheDumpsWriteFailsAndKeepsTheEarlierDocument) {
  const auto dir = tvxtest::MakeTempDir("size-limit-dump");
  const auto doc = dir / "bjelke.tvxk";
  std::ofstream(doc, std::ios::binary) << "forrige dokument";
  const std::string json = std::string(TVX_EXAMPLES_DIR) + "/rcgirder-tbjelke.tvxk.json";
  // 1 kB: the document is far larger.
  const tvxtest::CommandResult r =
      tvxtest::RunCommand("ulimit -f 1 && " + Quoted(TVX_TVXDUMP_PATH) + " --write " + Quoted(json) + " " +
                          Quoted(doc.string()) + " 2>&1; echo \"status $?\"");
  EXPECT_NE(r.output.find("status 1\n"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("tvxdump: "), std::string::npos) << r.output;
  EXPECT_EQ(ReadAll(doc), "forrige dokument");
  EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"bjelke.tvxk"}) << "a temporary file was left beside";
}

#ifdef TVX_WITH_PROGRAMS
// The shell's status of a command that a signal ended is 128 + the signal.
constexpr int kKilledByFileSize = 128 + SIGXFSZ;

TEST(FileSizeLimit, EachProgramEndsNormallyWhenItsSettingsCannotBeWritten) {
  for (const char* program :
       {TVX_RCGIRDER_PATH, TVX_SECTLAB_PATH, TVX_SLABPUNCH_PATH, TVX_FOOTINGS_PATH, TVX_SPANFRAME_PATH}) {
    SCOPED_TRACE(program);
    const auto settings = tvxtest::MakeTempDir("size-limit-settings");
    const tvxtest::CommandResult r = tvxtest::RunCommand(
        "ulimit -f 0 && TVX_SETTINGS_DIR=" + Quoted(settings.string()) +
        " TVX_QUIT_WHEN_SHOWN=1 QT_QPA_PLATFORM=offscreen " + Quoted(program) + " >/dev/null 2>&1; echo $?");
    ASSERT_FALSE(r.output.empty());
    EXPECT_NE(std::stoi(r.output), kKilledByFileSize) << "ended by SIGXFSZ";
  }
}
#endif
