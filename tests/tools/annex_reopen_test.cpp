// Every program's document computes with the EN 1990 factors of the annex it
// stored, after it was opened and after it was saved and opened again: the
// factors that differ between the Norwegian annex and the recommended values
// (EN 1990 A1.2(A) and (B)): gamma_G,sup of static equilibrium 1.2 against
// 1.1 (gamma_G,inf 0.9 in both), and the permanent factor of (6.10b),
// xi gamma_G,sup = 0.89 x 1.35 = 1.2015 against 0.85 x 1.35 = 1.1475. A run
// record starts with the recommended values, so only a root that follows its
// stored annex passes under the Norwegian one.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "engine/statics/run_record.h"
#include "framework/records/program_document.h"
#include "platform/core/object.h"
#include "tests/support/test_env.h"
#include "tools/tvxdump/json.h"
#include "tools/tvxdump/tvxdump.h"

namespace {

const std::filesystem::path kExamples = TVX_EXAMPLES_DIR;

// The example's JSON with the root's annex column set to `annex`.
std::string WithAnnex(std::string json, int column, int annex) {
  const std::string key = "{\"id\": " + std::to_string(column) + ", \"kind\": \"int\", \"value\": ";
  const size_t at = json.find(key, json.find("\"root\""));
  if (at == std::string::npos) return {};
  const size_t value = at + key.size();
  json.replace(value, json.find('}', value) - value, std::to_string(annex));
  return json;
}

// The program of a module as the test's application.
class ProgramScope {
 public:
  explicit ProgramScope(const tvxjson::Value& header) {
    app.m_nModuleId = static_cast<int>(header.Member("module", "header").AsInt("module"));
    app.m_nNormId = static_cast<int>(header.Member("norm", "header").AsInt("norm"));
    app.m_nDataVersion = static_cast<int>(header.Member("dataVersion", "header").AsInt("dataVersion"));
    app.m_strUserId = "OLA";
    previous = TvxSetDocumentApp(&app);
  }
  ~ProgramScope() { TvxSetDocumentApp(previous); }
  ProgramScope(const ProgramScope&) = delete;
  ProgramScope& operator=(const ProgramScope&) = delete;
  CTvxDocumentApp app;
  CTvxDocumentApp* previous;
};

class OpenedDocument : public CHvnDocument {
 public:
  explicit OpenedDocument(const char* rootClass) {
    const CRuntimeClass* cls = CRuntimeClass::FromName(rootClass);
    if (cls) SetRootRecord(static_cast<CTvxRecord*>(cls->CreateObject()));
  }
  ~OpenedDocument() override {
    CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
    SetRootRecord(nullptr);
  }
  OpenedDocument(const OpenedDocument&) = delete;
  OpenedDocument& operator=(const OpenedDocument&) = delete;
};

// The root's factors against the annex's.
void ExpectFactorsOf(CTvxDocument& doc, int annex, const char* when) {
  SCOPED_TRACE(when);
  auto* run = DynamicDowncast<CTekKjoringRec>(doc.GetRootRecord());
  ASSERT_NE(run, nullptr);
  const bool norwegian = annex == TEK_ANNEX_NORWEGIAN;
  float gammaMax = 0, gammaMin = 0;
  ASSERT_EQ(run->GetPartialFactors(5, 1, 0, gammaMax, gammaMin), 1);  // EQU, permanent
  EXPECT_FLOAT_EQ(gammaMax, norwegian ? 1.2f : 1.1f);
  EXPECT_FLOAT_EQ(gammaMin, 0.9f);
  ASSERT_EQ(run->GetPartialFactors(0, 1, 1, gammaMax, gammaMin), 1);  // ULS (6.10b), permanent
  EXPECT_NEAR(gammaMax, norwegian ? 1.2015 : 1.1475, 1e-5);
  EXPECT_FLOAT_EQ(gammaMin, 1.0f);
}

struct Program {
  const char* example;
  int annexColumn;  // of the root record
};
void PrintTo(const Program& program, std::ostream* out) { *out << program.example; }

class AnnexAfterReopening : public ::testing::TestWithParam<Program> {};

TEST_P(AnnexAfterReopening, TheDocumentComputesWithTheFactorsOfItsStoredAnnex) {
  const Program program = GetParam();
  std::string kept, error;
  ASSERT_TRUE(TvxDumpDocument((kExamples / program.example).string(), "", kept, error)) << error;
  const tvxjson::Value header = tvxjson::Parse(kept).Member("header", "document");
  const auto folder = tvxtest::MakeTempDir("annex-reopen");
  for (int annex : {TEK_ANNEX_NORWEGIAN, TEK_ANNEX_RECOMMENDED}) {
    SCOPED_TRACE(annex);
    const std::string json = WithAnnex(kept, program.annexColumn, annex);
    ASSERT_FALSE(json.empty());
    const std::string written = (folder / ("written-" + std::to_string(annex) + program.example)).string();
    const std::string saved = (folder / ("saved-" + std::to_string(annex) + program.example)).string();
    ASSERT_TRUE(TvxWriteDocument(json, written, error)) << error;
    int module = 0;
    ASSERT_TRUE(TvxReadModuleId(written, module));
    const char* rootClass = TvxRootClassForModule(module);
    ASSERT_NE(rootClass, nullptr);
    ProgramScope scope(header);
    {
      OpenedDocument doc(rootClass);
      ASSERT_TRUE(doc.OnOpenDocument(written));
      ExpectFactorsOf(doc, annex, "opened");
      ASSERT_TRUE(doc.OnSaveDocument(saved));
    }
    OpenedDocument reopened(rootClass);
    ASSERT_TRUE(reopened.OnOpenDocument(saved));
    ExpectFactorsOf(reopened, annex, "saved and opened again");
  }
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, AnnexAfterReopening,
                         ::testing::Values(Program{"footings-fundament.tvxp", 15},
                                           Program{"footings-stottemur.tvxp", 15},
                                           Program{"footings-stripefundament.tvxp", 15},
                                           Program{"sectlab-bjelke.tvxi", 15}, Program{"slabpunch-innersoyle.tvxo", 14},
                                           Program{"rcgirder-tbjelke.tvxk", 16},
                                           Program{"spanframe-eksempel.tvxj", 16}),
                         [](const auto& info) {
                           std::string name = info.param.example;
                           std::string out;
                           for (char c : name.substr(0, name.find('.')))
                             if (std::isalnum(static_cast<unsigned char>(c))) out += c;
                           return out;
                         });

}  // namespace
