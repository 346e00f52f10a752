// An rcgirder document through the dump: read as JSON with its root class
// from the module id, written back as the same document, and calculated (the beam
// statics of the concrete beam).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/statics/beam_builder.h"
#include "framework/records/input_limits.h"
#include "framework/records/program_document.h"
#include "programs/rcgirder/model/rcg_geometry.h"
#include "programs/rcgirder/model/rcg_reinforcement.h"
#include "programs/rcgirder/model/rcg_root.h"
#include "tests/support/test_env.h"
#include "tools/tvxdump/json.h"
#include "tools/tvxdump/tvxdump.h"

namespace {

class GirderApp {
 public:
  GirderApp() {
    app.m_nModuleId = RCG_MODULE_ID;
    app.m_nNormId = 2;
    app.m_nDataVersion = RCG_DATA_VERSION;
    app.m_strUserId = "OLA";
    previous = TvxSetDocumentApp(&app);
  }
  ~GirderApp() { TvxSetDocumentApp(previous); }
  GirderApp(const GirderApp&) = delete;
  GirderApp& operator=(const GirderApp&) = delete;
  CTvxDocumentApp app;
  CTvxDocumentApp* previous;
};

class GirderDoc : public CHvnDocument {
 public:
  GirderDoc() {
    auto* root = new CBetBjelkeTvxRec;
    SetRootRecord(root);
    root->CreateChildLists();
    root->SetModelType(1);
  }
  ~GirderDoc() override {
    CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
    SetRootRecord(nullptr);
  }
  GirderDoc(const GirderDoc&) = delete;
  GirderDoc& operator=(const GirderDoc&) = delete;
  CBetBjelkeTvxRec* Root() const { return static_cast<CBetBjelkeTvxRec*>(GetRootRecord()); }
};

// A new girder of rectangular section: `spans` spans of 6 m under 20 kN/m.
CBetBjelkeTvxRec* NewGirder(GirderDoc& doc, int spans) {
  EXPECT_TRUE(doc.OnNewDocument());
  CBetBjelkeTvxRec* run = doc.Root();
  CTvxRecordList* geometries = run->GetGeometries();
  geometries->Append(geometries->CreateRecord(BET_GEOM_RECTANGLE, CTGeomTvxRec::colType), 0, nullptr);
  CBeamBuilder(run).UniformBeam(spans, 6000, 20);
  return run;
}

// Two spans, with bottom bars and stirrups entered.
std::string SaveGirder(const std::filesystem::path& dir) {
  GirderApp app;
  GirderDoc doc;
  CBetBjelkeTvxRec* run = NewGirder(doc, 2);
  auto* bar = DynamicDowncast<CKLArmSKBRec>(CTvxRecordList::GetAt(run->GetBottomBars()->Append(nullptr, 0, nullptr)));
  bar->SetBars(20, 3, 550, 0, 0, 12000, 0, 1, 1);
  const std::string path = (dir / "girder.tvxk").string();
  EXPECT_TRUE(doc.OnSaveDocument(path));
  return path;
}

}  // namespace

TEST(TvxDumpRcgirder, ReadsWritesBackAndCalculates) {
  auto dir = tvxtest::MakeTempDir("dump-rcgirder");
  const std::string path = SaveGirder(dir);
  int module = 0;
  ASSERT_TRUE(TvxReadModuleId(path, module));
  EXPECT_EQ(module, RCG_MODULE_ID);
  EXPECT_STREQ(TvxRootClassForModule(module), "CBetBjelkeTvxRec");

  std::string json, error;
  ASSERT_TRUE(TvxDumpDocument(path, "", json, error)) << error;
  const tvxjson::Value v = tvxjson::Parse(json);
  EXPECT_EQ(v.Member("root", "").Member("class", "").AsString(""), "CBetBjelkeTvxRec");
  EXPECT_NE(json.find("\"CKLArmSKBRec\""), std::string::npos);
  EXPECT_NE(json.find("\"CBMatKBRec\""), std::string::npos);

  const std::string again = (dir / "again.tvxk").string();
  ASSERT_TRUE(TvxWriteDocument(json, again, error)) << error;
  // The back references of a record built in a session come in the order
  // they were made; the file written from JSON holds them in tree order, and
  // reads back as the same document.
  std::string back;
  ASSERT_TRUE(TvxDumpDocument(again, "", back, error)) << error;
  EXPECT_TRUE(back == json) << "the document read back differs from the one written";

  std::string calculated;
  ASSERT_TRUE(TvxCalcDocument(path, "", calculated, error)) << error;
  EXPECT_EQ(tvxjson::Parse(calculated).Member("calcState", "").AsInt("") & 2, 2);
}

// A process that holds documents of two programs (the dump tool, the tests)
// describes a record class they share once per program: rcgirder gives a span
// at least 1 mm, while sectlab's beam is a span of length 0 (a section has
// none). Whichever program came first, the other's documents keep their own
// limits, in either order.
TEST(TvxDumpRcgirder, ASpanKeepsItsProgramsLimitsBesideASectlabBeam) {
  const std::string beam = (std::filesystem::path(TVX_EXAMPLES_DIR) / "sectlab-bjelke.tvxi").string();
  auto dir = tvxtest::MakeTempDir("dump-rcgirder-sectlab");
  std::string json, error;
  ASSERT_TRUE(TvxCalcDocument(beam, "", json, error)) << error;
  const std::string girder = SaveGirder(dir);
  ASSERT_TRUE(TvxCalcDocument(girder, "", json, error)) << error;
  EXPECT_TRUE(TvxCalcDocument(beam, "", json, error)) << error;

  GirderApp app;
  GirderDoc doc;
  CBetBjelkeTvxRec* run = NewGirder(doc, 1);
  ASSERT_GT(run->GetSpans()->GetCount(), 0);
  CTvxRecord* span = run->GetSpans()->GetRecord(0);
  ASSERT_STREQ(span->GetRuntimeClass()->m_lpszClassName, "CBRBjeStav");
  double lower = 0, upper = 0;
  ASSERT_TRUE(TvxInputLimitsOf(span, CStavTvxElem::colLength, lower, upper));
  EXPECT_EQ(lower, 1.0);  // rcgirder's least span, 1 mm
  span->StoreFloat(0.0f, CStavTvxElem::colLength);
  const TvxLimitsFault fault = TvxFindValueOutsideLimits(run);
  EXPECT_EQ(fault.record, span);
  EXPECT_EQ(fault.column, CStavTvxElem::colLength);
}
