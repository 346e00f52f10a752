// Every document in examples/ is one its program could have written: its
// dump, written back as a document and dumped again, is the same to the
// byte (no stored value that opening works out anew), and it calculates as
// the program's calculate command does, passing the program's input check
// before and after the run, with no box but the ones an engineer expects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "framework/records/input_limits.h"
#include "framework/records/record.h"
#include "tests/support/test_env.h"
#include "tests/tools/example_json.h"
#include "tools/tvxdump/tvxdump.h"

namespace {

const std::filesystem::path kExamples = TVX_EXAMPLES_DIR;

// Every example document: the files whose extension is ".tvx" and a letter.
std::vector<std::string> ExampleFiles() {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(kExamples)) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && ext.size() == 5 && ext.starts_with(".tvx"))
      files.push_back(entry.path().filename().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The boxes a calculation may show: a note of what the result is, never a
// check that fails. The retaining wall's base is loaded over part of its
// width only, which its result shows and the box tells.
const std::map<std::string, std::string> kExpectedBoxes = {
    {"footings-stottemur.tvxp", "Triangulært grunntrykk kun på en del av sålen."},
};

class EveryExample : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryExample, DumpWriteDumpIsTheSameToTheByte) {
  const std::string doc = (kExamples / GetParam()).string();
  std::string dumped, error;
  ASSERT_TRUE(TvxDumpDocument(doc, "", dumped, error)) << error;
  const std::string written = (tvxtest::MakeTempDir("examples-round-trip") / GetParam()).string();
  ASSERT_TRUE(TvxWriteDocument(dumped, written, error)) << error;
  std::string again;
  ASSERT_TRUE(TvxDumpDocument(written, "", again, error)) << error;
  EXPECT_EQ(again, dumped);
  // The readable form kept beside the document is its dump.
  EXPECT_EQ(tvxtest::ReadText(doc + ".json"), dumped) << "write the examples again: tvx_examples examples";
}

TEST_P(EveryExample, CalculatesCleanUnderItsOwnInputCheck) {
  const std::string doc = (kExamples / GetParam()).string();
  std::string before, after;
  const auto fault = [](CTvxRecord& root) {
    const TvxLimitsFault found = TvxFindValueOutsideLimits(&root);
    return found ? TvxLimitsFaultText(found) : std::string();
  };
  TvxCalcHooks hooks{[&](CTvxRecord& root) { before = fault(root); }, [&](CTvxRecord& root) { after = fault(root); }};
  std::string error;
  ASSERT_TRUE(TvxCalcDocumentWith(doc, hooks, error)) << error;
  EXPECT_EQ(before, "");
  EXPECT_EQ(after, "");
  // As `tvxdump --calc` calculates it, with every box it shows.
  std::string json;
  ::testing::internal::CaptureStderr();
  const bool ok = TvxCalcDocument(doc, "", json, error);
  const std::string boxes = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(ok) << error;
  const auto expected = kExpectedBoxes.find(GetParam());
  if (expected == kExpectedBoxes.end()) {
    EXPECT_EQ(boxes, "");
  } else {
    EXPECT_NE(boxes.find(expected->second), std::string::npos) << boxes;
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, EveryExample, ::testing::ValuesIn(ExampleFiles()), [](const auto& info) {
  std::string name = info.param;
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
});

// The table above is over the folder: an empty folder would check nothing.
TEST(ExampleFolder, HoldsTheExamplesOfEveryProgram) {
  const std::vector<std::string> files = ExampleFiles();
  for (const char* program : {"footings-", "rcgirder-", "sectlab-", "slabpunch-", "spanframe-"})
    EXPECT_TRUE(std::any_of(files.begin(), files.end(), [&](const std::string& f) { return f.starts_with(program); }))
        << program;
}

}  // namespace
