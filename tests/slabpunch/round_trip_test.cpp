// Every example document opened as the program opens it, calculated, saved
// and opened again: the record tree written the second time is the one
// written the first time, and the reopened document holds the calculated
// results and calculates them again alike.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "tests/slabpunch/slabpunch_fixture.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/test_env.h"
#include "tools/tvxdump/json.h"
#include "tools/tvxdump/tvxdump.h"

namespace {

using gjenfix::Document;

const std::filesystem::path kExamples = TVX_EXAMPLES_DIR;

// The calculation state and the record tree of a file as the dump writes
// them (the header's time and user of the save left out).
std::string Dump(const std::filesystem::path& file) {
  std::string json, error;
  EXPECT_TRUE(TvxDumpDocument(file.string(), "", json, error)) << error;
  if (json.empty()) return json;
  const tvxjson::Value doc = tvxjson::Parse(json);
  const size_t root = json.find("\"root\"");
  return std::to_string(doc.Member("calcState", "state").AsInt("state")) +
         (root == std::string::npos ? "" : json.substr(root));
}

// Columns 1-16 of the first EN result: formula, u0, u1, u1*, W1x, W1z, k,
// beta, d, rho, vEd,c, vEd, vRd,max, utilisation, vRd,c and vRd,cmax.
std::vector<float> Results(const Document& d) {
  std::vector<float> values;
  CTGPResultEURec* r = d.Result();
  if (!r) return values;
  for (int column = 1; column <= 16; ++column) values.push_back(r->GetFloat(column));
  return values;
}

struct Example {
  const char* file;
  const char* warning;  // the one box its calculation shows, or none
};

class SlabpunchRoundTrip : public testing::TestWithParam<Example> {
 protected:
  std::filesystem::path File() const { return kExamples / GetParam().file; }
  int Calculate(Document& d) const {
    tvxtest::ScriptedMessageBox boxes;
    if (GetParam().warning) boxes.ExpectText(GetParam().warning);
    return d.doc.RunCalculation();
  }
};

TEST_P(SlabpunchRoundTrip, CalculatedExampleIsSavedAndOpenedWhole) {
  const std::filesystem::path dir = tvxtest::MakeTempDir("slabpunch-roundtrip");
  const std::filesystem::path first = dir / "first.tvxo", second = dir / "second.tvxo";
  std::vector<float> calculated;
  {
    Document a;
    ASSERT_TRUE(a.doc.OnOpenDocument(File().string()));
    ASSERT_EQ(Calculate(a), kGjenResultsValid);
    calculated = Results(a);
    ASSERT_FALSE(calculated.empty());
    ASSERT_TRUE(a.doc.OnSaveDocument(first.string()));
  }
  Document b;
  ASSERT_TRUE(b.doc.OnOpenDocument(first.string()));
  EXPECT_EQ(b.doc.GetCalcState(), kGjenResultsValid);
  EXPECT_EQ(Results(b), calculated);
  ASSERT_TRUE(b.doc.OnSaveDocument(second.string()));
  const std::string written = Dump(first);
  ASSERT_FALSE(written.empty());
  EXPECT_EQ(Dump(second), written);
  // The reopened document is a whole input: calculated again it gives the same.
  ASSERT_EQ(Calculate(b), kGjenResultsValid);
  const std::vector<float> again = Results(b);
  ASSERT_EQ(again.size(), calculated.size());
  for (size_t i = 0; i < again.size(); ++i) EXPECT_NEAR(again[i], calculated[i], 1e-3f * (1 + std::abs(calculated[i])));
}

// The example as written, opened and saved without a calculation, keeps its tree.
TEST_P(SlabpunchRoundTrip, ExampleIsSavedAsItWasRead) {
  const std::filesystem::path copy = tvxtest::MakeTempDir("slabpunch-roundtrip") / "copy.tvxo";
  {
    Document a;
    ASSERT_TRUE(a.doc.OnOpenDocument(File().string()));
    ASSERT_TRUE(a.doc.OnSaveDocument(copy.string()));
  }
  EXPECT_EQ(Dump(copy), Dump(File()));
}

INSTANTIATE_TEST_SUITE_P(Examples, SlabpunchRoundTrip,
                         testing::Values(Example{"slabpunch-innersoyle.tvxo", nullptr},
                                         Example{"slabpunch-kantsoyle.tvxo", nullptr},
                                         Example{"slabpunch-hjornesoyle.tvxo", nullptr}));

}  // namespace
