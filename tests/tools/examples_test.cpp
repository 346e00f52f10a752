// The example documents of the beam programs: each agrees with the readable
// JSON kept beside it, the JSON writes a document that reads back the same,
// program documents dump without naming their root class, and the dump's
// calculation gives the hand-worked values of the two-span beam.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/test_env.h"
#include "tools/tvxdump/json.h"
#include "tests/tools/example_json.h"
#include "tools/tvxdump/tvxdump.h"

namespace {

using tvxjson::Value;

const std::filesystem::path kExamples = TVX_EXAMPLES_DIR;

using tvxtest::ReadText;

class ExampleDocument : public ::testing::TestWithParam<const char*> {};

TEST_P(ExampleDocument, AgreesWithItsJson) {
  const std::filesystem::path doc = kExamples / GetParam();
  const std::string kept = ReadText(doc.string() + ".json");
  ASSERT_FALSE(kept.empty());
  std::string json, error;
  // No root class named: the module id of the header chooses it.
  ASSERT_TRUE(TvxDumpDocument(doc.string(), "", json, error)) << error;
  EXPECT_EQ(json, kept) << "after a change of the model's records, write the examples again: "
                           "tvx_examples examples";
}

TEST_P(ExampleDocument, JsonWritesADocumentThatReadsBackTheSame) {
  const std::string kept = ReadText(kExamples / (std::string(GetParam()) + ".json"));
  const std::string written = (tvxtest::MakeTempDir("examples") / GetParam()).string();
  std::string error;
  ASSERT_TRUE(TvxWriteDocument(kept, written, error)) << error;
  std::string json;
  ASSERT_TRUE(TvxDumpDocument(written, "", json, error)) << error;
  EXPECT_EQ(json, kept);
}

// The pointers' back references are made anew from the JSON; the written
// document calculates exactly as the example does.
TEST_P(ExampleDocument, WrittenDocumentCalculatesLikeTheExample) {
  const std::filesystem::path doc = kExamples / GetParam();
  const std::string written = (tvxtest::MakeTempDir("examples") / GetParam()).string();
  std::string error;
  ASSERT_TRUE(TvxWriteDocument(ReadText(doc.string() + ".json"), written, error)) << error;
  std::string fromExample, fromWritten;
  ASSERT_TRUE(TvxCalcDocument(doc.string(), "", fromExample, error)) << error;
  ASSERT_TRUE(TvxCalcDocument(written, "", fromWritten, error)) << error;
  // Statics and deflections of a beam; the punching results of a slab.
  const std::string file = GetParam();
  int state = file.ends_with(".tvxo") ? 1 : file.ends_with(".tvxp") ? 0x177 : 6;
  // The retaining wall has no column or punching check.
  if (file == "footings-stottemur.tvxp") state = 0x77;
  // A strip has no column or punching check: designed, capacity and crack.
  if (file == "footings-stripefundament.tvxp") state = 0x7f;
  EXPECT_EQ(tvxjson::Parse(fromWritten).Member("calcState", "state").AsInt("state"), state);
  EXPECT_EQ(fromWritten, fromExample);
}

INSTANTIATE_TEST_SUITE_P(Spanframe, ExampleDocument,
                         ::testing::Values("spanframe-eksempel.tvxj", "spanframe-utkrager.tvxj",
                                           "spanframe-laster.tvxj"),
                         [](const auto& info) {
                           std::string name = info.param;
                           name = name.substr(name.find('-') + 1);
                           return name.substr(0, name.find('.'));
                         });

INSTANTIATE_TEST_SUITE_P(Slabpunch, ExampleDocument,
                         ::testing::Values("slabpunch-innersoyle.tvxo", "slabpunch-kantsoyle.tvxo",
                                           "slabpunch-hjornesoyle.tvxo"),
                         [](const auto& info) {
                           std::string name = info.param;
                           name = name.substr(name.find('-') + 1);
                           return name.substr(0, name.find('.'));
                         });

INSTANTIATE_TEST_SUITE_P(Footings, ExampleDocument,
                         ::testing::Values("footings-fundament.tvxp", "footings-stripefundament.tvxp",
                                           "footings-stottemur.tvxp"),
                         [](const auto& info) {
                           std::string name = info.param;
                           name = name.substr(name.find('-') + 1);
                           return name.substr(0, name.find('.'));
                         });

TEST(TvxDumpModules, ProgramDocumentsHaveTheirRootClass) {
  ASSERT_NE(TvxRootClassForModule(19), nullptr);
  EXPECT_STREQ(TvxRootClassForModule(19), "CStatBjelkTvxRec");
  EXPECT_STREQ(TvxRootClassForModule(24), "CTvxGjennomKjor");
  EXPECT_STREQ(TvxRootClassForModule(25), "CTvxRarovaKjor");
  EXPECT_EQ(TvxRootClassForModule(0), nullptr);
  EXPECT_EQ(TvxRootClassForModule(99), nullptr);
  int module = 0;
  ASSERT_TRUE(TvxReadModuleId((kExamples / "spanframe-eksempel.tvxj").string(), module));
  EXPECT_EQ(module, 19);
  EXPECT_FALSE(TvxReadModuleId((kExamples / "no-such-file.tvxj").string(), module));
  const Value doc = tvxjson::Parse(ReadText(kExamples / "spanframe-eksempel.tvxj.json"));
  EXPECT_EQ(doc.Member("root", "root").Member("class", "class").text, "CStatBjelkTvxRec");
}

// ---- the calculation

// The records of the first child list of `record` whose records are of `cls`.
const std::vector<Value>* ListOf(const Value& record, const std::string& cls) {
  for (const Value& list : record.Member("lists", "lists").items) {
    const auto& records = list.Member("records", "records").items;
    if (!records.empty() && records[0].Member("class", "class").text == cls) return &records;
  }
  return nullptr;
}

double Column(const Value& record, int id) {
  for (const Value& c : record.Member("columns", "columns").items)
    if (c.Member("id", "id").AsInt("id") == id) return c.Member("value", "value").AsNumber("value");
  ADD_FAILURE() << "no column " << id;
  return 0;
}

TEST(TvxDumpCalc, TwoEqualSpansGiveTheThreeMomentValues) {
  std::string json, error;
  ASSERT_TRUE(TvxCalcDocument((kExamples / "spanframe-eksempel.tvxj").string(), "", json, error)) << error;
  const Value doc = tvxjson::Parse(json);
  // Statics and deflections.
  EXPECT_EQ(doc.Member("calcState", "state").AsInt("state"), 6);
  const Value& root = doc.Member("root", "root");
  // L = 6 m, q = 10 kN/m, factors 1. Over the middle support qL^2/8 = 45 kNm:
  // the ultimate summary (record 0) of the first span ends with it, the
  // second starts with it.
  const auto* spans = ListOf(root, "CStavTvxElem");
  ASSERT_TRUE(spans && spans->size() == 2);
  const auto* first = ListOf((*spans)[0], "CFeltKreftKBRec");
  const auto* second = ListOf((*spans)[1], "CFeltKreftKBRec");
  ASSERT_TRUE(first && second);
  EXPECT_NEAR(Column((*first)[0], 5), 45.0, 0.05);  // end moment
  EXPECT_NEAR(Column((*first)[0], 3), 0.0, 0.05);   // start moment
  EXPECT_NEAR(Column((*second)[0], 3), 45.0, 0.05);
  // Reactions 3/8, 10/8 and 3/8 qL = 22.5, 75 and 22.5 kN: the greatest
  // force of the ultimate extremes (columns 11-15, force first).
  const auto* nodes = ListOf(root, "CKnuteOpplKBElem");
  ASSERT_TRUE(nodes && nodes->size() == 3);
  const double expected[] = {22.5, 75.0, 22.5};
  for (size_t i = 0; i < 3; ++i) {
    const auto* extremes = ListOf((*nodes)[i], "COpplExtKreftKBRec");
    ASSERT_TRUE(extremes && !extremes->empty()) << i;
    EXPECT_NEAR(Column((*extremes)[0], 11), expected[i], 0.05) << "support " << i;
  }
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

TEST(TvxDumpCalc, EveryBoxGoesToStandardErrorWithItsAnswer) {
  // The two-span example with supports 20 m wide: they overlap.
  const std::string kept = ReadText(kExamples / "spanframe-eksempel.tvxj.json");
  const std::string wide = Replaced(kept, R"({"id": 7, "kind": "float", "value": 300.0})",
                                    R"({"id": 7, "kind": "float", "value": 20000.0})");
  ASSERT_NE(wide, kept);
  const std::string path = (tvxtest::MakeTempDir("calc") / "brede.tvxj").string();
  std::string json, error;
  ASSERT_TRUE(TvxWriteDocument(wide, path, error)) << error;
  ::testing::internal::CaptureStderr();
  const bool ok = TvxCalcDocument(path, "", json, error);
  const std::string boxes = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(ok);
  EXPECT_NE(error.find("the calculation gave no results"), std::string::npos) << error;
  EXPECT_EQ(boxes, "Noen opplegg overlapper hverandre [OK]\n");
  // The document as the run left it: without results.
  EXPECT_EQ(tvxjson::Parse(json).Member("calcState", "state").AsInt("state"), 0);
}

// A warning the program shows once per document goes to standard error like
// every other box, with the program's text: the inner column of the example
// under ten times its force crushes at u0 (vEd,0 far above vRd,max).
TEST(TvxDumpCalc, WarningsShownOncePerDocumentGoToStandardError) {
  const std::string kept = ReadText(kExamples / "slabpunch-innersoyle.tvxo.json");
  const std::string heavy = Replaced(kept, R"({"id": 1, "kind": "float", "value": -800.0})",
                                     R"({"id": 1, "kind": "float", "value": -8000.0})");
  ASSERT_NE(heavy, kept);
  const std::string path = (tvxtest::MakeTempDir("calc") / "tung.tvxo").string();
  std::string json, error;
  ASSERT_TRUE(TvxWriteDocument(heavy, path, error)) << error;
  ::testing::internal::CaptureStderr();
  const bool ok = TvxCalcDocument(path, "", json, error);
  const std::string boxes = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(ok) << error;
  EXPECT_NE(boxes.find("Trykkbruddkapasiteten overskredet [OK]\n"), std::string::npos) << boxes;
}

TEST(TvxDumpCalc, DocumentWithoutCompleteInputIsNotCalculated) {
  // A beam with a calculation request and a material, and nothing else.
  const std::string input = R"({
    "header": {"versionWord": 1234568513, "dataVersion": 623,
               "signature": "<This is a KALVX document>", "module": 19, "norm": 2,
               "language": 1043, "created": 0, "createdBy": "", "saved": 0, "savedBy": "", "content": ""},
    "calcState": 0,
    "root": {"class": "CStatBjelkTvxRec", "lists": [
      {"records": []}, {"records": []},
      {"records": [{"class": "CStaBjeBerRec"}]}, {"records": []},
      {"records": [{"class": "CGenMatKBRec"}]}]}
  })";
  const std::string path = (tvxtest::MakeTempDir("calc") / "tom.tvxj").string();
  std::string json, error;
  ASSERT_TRUE(TvxWriteDocument(input, path, error)) << error;
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(TvxCalcDocument(path, "", json, error));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_NE(error.find("lacks input"), std::string::npos) << error;
  EXPECT_EQ(tvxjson::Parse(json).Member("calcState", "state").AsInt("state"), 0);
}

TEST(TvxDumpCalc, ModuleWithoutCalculationIsRefused) {
  const std::string input = R"({
    "header": {"versionWord": 1234568513, "dataVersion": 624,
               "signature": "<This is a KALVX document>", "module": 26, "norm": 2,
               "language": 1043, "created": 0, "createdBy": "", "saved": 0, "savedBy": "", "content": ""},
    "calcState": 0, "root": {"class": "CKjoringRecord"}
  })";
  const std::string path = (tvxtest::MakeTempDir("calc") / "ukjent.tvxq").string();
  std::string json, error;
  ASSERT_TRUE(TvxWriteDocument(input, path, error)) << error;
  EXPECT_FALSE(TvxCalcDocument(path, "", json, error));
  EXPECT_NE(error.find("no calculation is known for module 26"), std::string::npos) << error;
}

}  // namespace

// rcgirder's example T-beam read from its file: every bar lies on its own
// face, so the checks of the entered reinforcement all succeed (statics,
// minimum, required and placed, both section forces, capacity, cracks,
// deflections and quantities), and its bars and stirrups meet every
// detailing rule: the calculated document holds no unmet requirement.
TEST(RcgirderExample, AgreesWithItsJsonAndCalculatesEveryStep) {
  const std::filesystem::path doc = kExamples / "rcgirder-tbjelke.tvxk";
  const std::string kept = ReadText(doc.string() + ".json");
  ASSERT_FALSE(kept.empty());
  std::string json, error;
  ASSERT_TRUE(TvxDumpDocument(doc.string(), "", json, error)) << error;
  EXPECT_EQ(json, kept) << "after a change of the model's records, write the example again: "
                           "tvx_examples examples rcgirder";
  // The T-section is stored with the values opening works out from its shape:
  // web 300 x 600, flanges 600 + 600 beside it, 200 thick. A = 300 x 600 +
  // 1200 x 200 = 420000 mm2; centroid 185.71 below the top; I = 1500 x 200^3
  // / 12 + 300000 x 85.71^2 + 300 x 400^3 / 12 + 120000 x 214.29^2 = 1.0314e10.
  const size_t tee = kept.find("CBTBjeTGKBRec");
  ASSERT_NE(tee, std::string::npos);
  auto column = [&](const char* id) {
    const std::string key = std::string(R"({"id": )") + id + R"(, "kind": "float", "value": )";
    const size_t at = kept.find(key, tee);
    return at == std::string::npos ? 0.0 : std::stod(kept.substr(at + key.size(), 24));
  };
  EXPECT_NEAR(column("2"), 420000, 1);
  EXPECT_NEAR(column("4"), 1.0314e10, 1e-4 * 1.0314e10);
  std::string calculated;
  ASSERT_TRUE(TvxCalcDocument(doc.string(), "", calculated, error)) << error;
  const Value result = tvxjson::Parse(calculated);
  EXPECT_EQ(result.Member("calcState", "state").AsInt("state"), 0xFDE);
  std::function<int(const Value&)> requirements = [&](const Value& record) {
    int count = record.Member("class", "class").text == "CEnkMinRec" ? 1 : 0;
    for (const Value& list : record.Member("lists", "lists").items)
      for (const Value& child : list.Member("records", "records").items) count += requirements(child);
    return count;
  };
  EXPECT_EQ(requirements(result.Member("root", "root")), 0);
}
