// What slabpunch makes itself passes its own input check: documents made as
// File New makes them and filled in as the forms take input (a seeded
// generator over inner, edge and corner columns, with and without an
// opening, slabs, loaded areas, loads and bars of every size the forms
// take), calculated, calculated again, saved, opened again and calculated
// once more. No run is refused by the check, and after each run the tree
// holds no value the next check would refuse.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/slabs/punching_geometry.h"
#include "framework/records/input_limits.h"
#include "framework/shell/shell_ids.h"
#include "platform/core/profile.h"
#include "programs/slabpunch/app/gjen_app.h"
#include "programs/slabpunch/app/gjen_document.h"
#include "programs/slabpunch/app/gjen_frame.h"
#include "programs/slabpunch/calculation/punching_builder.h"
#include "programs/slabpunch/model/slab_ids.h"
#include "tests/support/calculation_verdict.h"
#include "tests/support/form_input_names.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/typed_numbers.h"
#include "tests/support/test_env.h"

namespace {

// Whole numbers in [lo, hi] from the generator's raw output, the same on
// every platform.
int Pick(std::mt19937& rng, int lo, int hi) {
  return lo + static_cast<int>(rng() % static_cast<uint32_t>(hi - lo + 1));
}

class SlabpunchOwnDocuments : public ::testing::Test {
 protected:
  void SetUp() override {
    [[maybe_unused]] static const bool linked = [] {
      GjenLinkResources();
      return true;
    }();
    setenv("TVX_SETTINGS_DIR", tvxtest::MakeTempDir("slabpunch-own-settings").c_str(), 1);
    setenv("TVX_SYSTEM_DIR", tvxtest::MakeTempDir("slabpunch-own-system").c_str(), 1);
    unsetenv("KALVXDIR");
    unsetenv("KALVXUSER");
    m_work = tvxtest::MakeTempDir("slabpunch-own-work");
    TvxSetApplicationProfile("TQL\\KALVX\\Daduro\\SLABPNCH_TEST");
    m_app = std::make_unique<CTvxTornaApp>();
    m_app->m_strExecutablePath = "/opt/kalvx/bin/slabpunch";
    m_app->SetCommandLine({});
    ASSERT_TRUE(m_app->InitInstance());
  }
  void TearDown() override {
    if (m_app) {
      m_app->ExitInstance();
      m_app.reset();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  CTvxTornaDoc* Active() const { return DynamicDowncast<CTvxTornaDoc>(m_app->GetMainFrame()->GetActiveDocument()); }

  // F9 as the menu gives it, every box answered by its default; what a
  // refused run said or what the next check would refuse, else "".
  std::string Calculate(CTvxTornaDoc& doc) {
    tvxtest::AnyMessageBox boxes;
    auto* frame = DynamicDowncast<CGjen3WaySplitter>(m_app->GetMainFrame()->MDIGetActive());
    if (!frame || !frame->ExecuteCommand(ID_TVX_CALCULATE)) return "the command did not run";
    return tvxtest::CalculationVerdict(boxes.shown, (doc.GetCalcState() & kGjenResultsValid) != 0, doc.GetRootRecord());
  }

  std::filesystem::path m_work;
  std::unique_ptr<CTvxTornaApp> m_app;
};

// One document of the generator: the column's position (0 inner, 1 edge,
// 2 corner), an opening or none, and the rest drawn within the forms'
// ordinary ranges.
std::string Fill(CGjenBuilder& b, std::mt19937& rng, int position, bool opening) {
  const float h = 10.0f * static_cast<float>(Pick(rng, 15, 80));
  const float bx = 50.0f * static_cast<float>(Pick(rng, 4, 20)), hz = 50.0f * static_cast<float>(Pick(rng, 4, 20));
  const float diameters[] = {8, 10, 12, 16, 20, 25, 32};
  const float dx = diameters[Pick(rng, 0, 6)], dz = diameters[Pick(rng, 0, 6)];
  const float cover = 5.0f * static_cast<float>(Pick(rng, 4, 10));
  b.SetStrengthClass(Pick(rng, 3, 9));
  b.SetThickness(h);
  b.SetLoadedArea(bx, hz);
  b.AddBars(0, dx, cover, 25.0f * static_cast<float>(Pick(rng, 3, 12)));
  b.AddBars(3, dz, cover + dx, 25.0f * static_cast<float>(Pick(rng, 3, 12)));
  if (position >= 1) b.SetEdge(kPunRight, bx / 2 + 50.0f * static_cast<float>(Pick(rng, 0, 6)));
  if (position == 2) b.SetEdge(kPunUnder, hz / 2 + 50.0f * static_cast<float>(Pick(rng, 0, 6)));
  b.SetFormula(position == 0 ? kGjenFormulaInner : kGjenFormulaEdgeOrCorner);
  if (opening) b.AddOpening(200, 200, -(bx / 2 + 100.0f * static_cast<float>(Pick(rng, 3, 12))), 0);
  const int loads = Pick(rng, 1, 3);
  for (int i = 0; i < loads; ++i)
    b.AddLoad(-100.0f * static_cast<float>(Pick(rng, 1, 30)), 10.0f * static_cast<float>(Pick(rng, -20, 20)),
              10.0f * static_cast<float>(Pick(rng, -20, 20)));
  return "h " + std::to_string(static_cast<int>(h)) + ", area " + std::to_string(static_cast<int>(bx)) + " x " +
         std::to_string(static_cast<int>(hz)) + ", bars " + std::to_string(static_cast<int>(dx)) + "/" +
         std::to_string(static_cast<int>(dz)) + ", " + std::to_string(loads) + " loads";
}

// File New as the menu gives it, filled in by the generator; the document
// and what was drawn (for the trace), or null.
CTvxTornaDoc* NewFilled(CTvxTornaApp& app, std::mt19937& rng, int position, bool opening, std::string& trace) {
  if (!app.GetMainFrame()->ExecuteMenuCommand(ID_FILE_NEW)) return nullptr;
  auto* doc = DynamicDowncast<CTvxTornaDoc>(app.GetMainFrame()->GetActiveDocument());
  if (!doc) return nullptr;
  CGjenBuilder builder(doc->GetRun());
  const std::string what = Fill(builder, rng, position, opening);
  trace = "position " + std::to_string(position) + (opening ? ", opening, " : ", ") + what;
  return doc;
}

TEST_F(SlabpunchOwnDocuments, EveryColumnPositionMadeNewCalculatesAgainAndAfterReopening) {
  std::mt19937 rng(96);
  int index = 0;
  for (int position = 0; position < 3; ++position)
    for (const bool opening : {false, true})
      for (int draw = 0; draw < 3; ++draw, ++index) {
        std::string trace;
        CTvxTornaDoc* doc = NewFilled(*m_app, rng, position, opening, trace);
        ASSERT_NE(doc, nullptr);
        SCOPED_TRACE(trace);
        ASSERT_TRUE(doc->HasInput());
        EXPECT_EQ(Calculate(*doc), "");
        EXPECT_EQ(Calculate(*doc), "") << "again";
        const std::string path = (m_work / ("ny" + std::to_string(index) + ".tvxo")).string();
        ASSERT_TRUE(doc->OnSaveDocument(path));
        doc->OnCloseDocument();
        auto* opened = DynamicDowncast<CTvxTornaDoc>(m_app->OpenDocumentFile(path));
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(Calculate(*opened), "") << "reopened";
        opened->SetModifiedFlag(false);
        opened->OnCloseDocument();
      }
}

// Every form the record tree shows, of each column position with and without
// an opening as File New makes it and filled in as the forms take input, and
// of each example, calculated so that the results show too: the input check
// takes every value a field takes, a field that offers a list holds the check
// to the list's least and largest choice, and the check names every field a
// user can change.
TEST_F(SlabpunchOwnDocuments, EveryFormHoldsTheCheckToItsFieldsLimits) {
  std::mt19937 rng(96);
  const auto check = [this](CTvxTornaDoc& doc) {
    EXPECT_EQ(Calculate(doc), "");
    EXPECT_NE(doc.GetCalcState() & kGjenResultsValid, 0);
    auto* frame = DynamicDowncast<CGjen3WaySplitter>(m_app->GetMainFrame()->MDIGetActive());
    ASSERT_NE(frame, nullptr);
    int items = 0;
    EXPECT_EQ(tvxtest::TreeLimitMismatches(*frame, items), std::vector<std::string>());
    EXPECT_GT(items, 5);
    doc.SetModifiedFlag(false);
    doc.OnCloseDocument();
  };
  for (int position = 0; position < 3; ++position)
    for (const bool opening : {false, true}) {
      std::string trace;
      CTvxTornaDoc* doc = NewFilled(*m_app, rng, position, opening, trace);
      ASSERT_NE(doc, nullptr);
      SCOPED_TRACE(trace);
      check(*doc);
    }
  for (const char* name : {"slabpunch-innersoyle.tvxo", "slabpunch-kantsoyle.tvxo", "slabpunch-hjornesoyle.tvxo"}) {
    SCOPED_TRACE(name);
    const std::filesystem::path path = m_work / name;
    std::filesystem::copy_file(std::filesystem::path(TVX_EXAMPLES_DIR) / name, path,
                               std::filesystem::copy_options::overwrite_existing);
    auto* doc = DynamicDowncast<CTvxTornaDoc>(m_app->OpenDocumentFile(path.string()));
    ASSERT_NE(doc, nullptr);
    check(*doc);
  }
}

// What is typed into a number field of an edit and of a grid cell of the
// program's forms is the number stored: "7.5" and "7,5" 7.5, "1e3" 1000,
// and "12.5.3" a message with the value kept.
TEST_F(SlabpunchOwnDocuments, ANumberTypedIntoAnEditAndAGridCellIsStoredAsTyped) {
  std::mt19937 rng(96);
  ASSERT_TRUE(m_app->GetMainFrame()->ExecuteMenuCommand(ID_FILE_NEW));
  CTvxTornaDoc* doc = Active();
  ASSERT_NE(doc, nullptr);
  CGjenBuilder builder(doc->GetRun());
  Fill(builder, rng, 0, false);
  auto* frame = DynamicDowncast<CGjen3WaySplitter>(m_app->GetMainFrame()->MDIGetActive());
  ASSERT_NE(frame, nullptr);
  int found = 0;
  EXPECT_EQ(tvxtest::TypedNumbersOfTree(*frame, found), std::vector<std::string>());
  EXPECT_EQ(found, 2);
  doc->SetModifiedFlag(false);
}

}  // namespace
