// Documents carrying values far beyond the forms' limits (which the input
// check refuses only when a calculation starts) open in their programs and
// are drawn: each program shows its windows with the figures of such a
// document and ends normally. Under the sanitizers an overflow while drawing
// ends the program and fails the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "tests/support/test_env.h"
#include "tests/tools/example_json.h"
#include "tools/tvxdump/tvxdump.h"

namespace {

const std::filesystem::path kExamples = TVX_EXAMPLES_DIR;

using tvxtest::Damaged;
using tvxtest::ReadText;

}  // namespace

#ifdef TVX_WITH_PROGRAMS
TEST(HugeValues, EachProgramOpensAndDrawsADocumentOfValuesBeyondItsForms) {
  struct Case {
    const char* program;
    const char* example;
    const char* what;
    const char* recordClass;
    int column;
    const char* value;
    int nth;
  };
  const Case cases[] = {
      {TVX_RCGIRDER_PATH, "rcgirder-tbjelke.tvxk", "a span of 1e30 mm", "CBTBjeStav", 2, "1e30", 0},
      {TVX_SPANFRAME_PATH, "spanframe-utkrager.tvxj", "a cantilever of 1e15 mm", "CStavTvxElem", 2, "1e15", 2},
      {TVX_SLABPUNCH_PATH, "slabpunch-innersoyle.tvxo", "a loaded area of 1e20 mm", "CTvxGeoflateRekt", 1, "1e20", 0},
      {TVX_SLABPUNCH_PATH, "slabpunch-innersoyle.tvxo", "a loaded area of 3.4e38 mm", "CTvxGeoflateRekt", 1, "3.4e38",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.example) + ": " + c.what);
    const auto dir = tvxtest::MakeTempDir("huge-values");
    const std::string json =
        Damaged(ReadText(kExamples / (std::string(c.example) + ".json")), c.recordClass, c.column, c.value, c.nth);
    ASSERT_FALSE(json.empty()) << "no column " << c.column << " in " << c.recordClass;
    const std::string path = (dir / c.example).string();
    std::string error;
    ASSERT_TRUE(TvxWriteDocument(json, path, error)) << error;
    const tvxtest::CommandResult r =
        tvxtest::RunCommand("TVX_SETTINGS_DIR=" + tvxtest::Quoted((dir / "oppsett").string()) +
                            " TVX_QUIT_WHEN_SHOWN=1 QT_QPA_PLATFORM=offscreen timeout 120 " +
                            tvxtest::Quoted(c.program) + " " + tvxtest::Quoted(path) + " 2>&1; echo \"status $?\"");
    EXPECT_NE(r.output.find("status 0\n"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("runtime error"), std::string::npos) << r.output;
  }
}
#endif
