// What spanframe makes itself passes its own input check: beams made as File
// New makes them and entered as the forms take them (a seeded generator of
// spans, supports, loads of every kind and the generated combinations),
// calculated, calculated again, saved, opened again and calculated once
// more. No run is refused by the check, and after each run the tree holds
// no value the next check would refuse.
#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <string>

#include "framework/records/input_limits.h"
#include "framework/shell/shell_ids.h"
#include "programs/spanframe/app/span_document.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/calculation_verdict.h"
#include "tests/support/form_input_names.h"
#include "tests/support/generated_beam.h"
#include "tests/support/scripted_message_box.h"
#include "tests/support/typed_numbers.h"

namespace shelltest {
namespace {

class SpanframeOwnDocuments : public ShellTest {
 protected:
  CTvxPilvoDoc* Active() { return DynamicDowncast<CTvxPilvoDoc>(m_app->GetMainFrame()->GetActiveDocument()); }
  // File New with a beam drawn from `seed` into it: the new document and
  // its frame, or nulls.
  std::pair<CTvxPilvoDoc*, C3WaySplitterFrame*> NewDrawnBeam(CTvxPilvoApp& app, unsigned seed) {
    std::mt19937 rng(seed);
    if (!app.GetMainFrame()->ExecuteMenuCommand(ID_FILE_NEW)) return {nullptr, nullptr};
    CTvxPilvoDoc* doc = Active();
    if (!doc) return {nullptr, nullptr};
    CBeamBuilder builder(doc->GetBeam());
    if (!doc->GetBeam()->GetDefaultSection()) builder.AddSection("300x600", 180000.0f, 5.4e9f);
    tvxtest::DrawBeamInto(builder, rng);
    return {doc, DynamicDowncast<C3WaySplitterFrame>(app.GetMainFrame()->MDIGetActive())};
  }
  // F9 as the menu gives it, every box answered by its default; what a
  // refused run said or what the next check would refuse, else "".
  std::string Calculate(CTvxPilvoDoc& doc) {
    tvxtest::AnyMessageBox boxes;
    doc.OnCalculate();
    return tvxtest::CalculationVerdict(boxes.shown, doc.GetCalcState() != 0, doc.GetRootRecord());
  }
};

TEST_F(SpanframeOwnDocuments, GeneratedBeamsMadeNewCalculateAgainAndAfterReopening) {
  CTvxPilvoApp& app = Start();
  std::mt19937 rng(96);
  for (int index = 0; index < 12; ++index) {
    ASSERT_TRUE(app.GetMainFrame()->ExecuteMenuCommand(ID_FILE_NEW));
    CTvxPilvoDoc* doc = Active();
    ASSERT_NE(doc, nullptr);
    CBeamBuilder builder(doc->GetBeam());
    if (!doc->GetBeam()->GetDefaultSection()) builder.AddSection("300x600", 180000.0f, 5.4e9f);
    SCOPED_TRACE(tvxtest::DrawBeamInto(builder, rng));
    EXPECT_EQ(Calculate(*doc), "");
    EXPECT_EQ(Calculate(*doc), "") << "again";
    const std::string path = (m_work / ("ny" + std::to_string(index) + ".tvxj")).string();
    ASSERT_TRUE(doc->OnSaveDocument(path));
    doc->OnCloseDocument();
    auto* opened = DynamicDowncast<CTvxPilvoDoc>(app.OpenDocumentFile(path));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(Calculate(*opened), "") << "reopened";
    opened->SetModifiedFlag(false);
    opened->OnCloseDocument();
  }
}

// Every form the record tree shows of a drawn beam (its loads and generated
// combinations in the tables): the input check takes every value a field
// takes, and a field that offers a list holds the check to the list's least
// and largest choice (a combination row's kind of 9 is refused by name).
TEST_F(SpanframeOwnDocuments, EveryFormHoldsTheCheckToItsFieldsLimits) {
  CTvxPilvoApp& app = Start();
  const auto [doc, frame] = NewDrawnBeam(app, 96);
  ASSERT_NE(doc, nullptr);
  ASSERT_NE(frame, nullptr);
  int items = 0;
  EXPECT_EQ(tvxtest::TreeLimitMismatches(*frame, items), std::vector<std::string>());
  EXPECT_GT(items, 5);
  doc->SetModifiedFlag(false);
}

// What is typed into a number field of an edit and of a grid cell of the
// program's forms is the number stored: "7.5" and "7,5" 7.5, "1e3" 1000,
// and "12.5.3" a message with the value kept.
TEST_F(SpanframeOwnDocuments, ANumberTypedIntoAnEditAndAGridCellIsStoredAsTyped) {
  CTvxPilvoApp& app = Start();
  const auto [doc, frame] = NewDrawnBeam(app, 96);
  ASSERT_NE(doc, nullptr);
  ASSERT_NE(frame, nullptr);
  int found = 0;
  EXPECT_EQ(tvxtest::TypedNumbersOfTree(*frame, found), std::vector<std::string>());
  EXPECT_EQ(found, 2);
  doc->SetModifiedFlag(false);
}

}  // namespace
}  // namespace shelltest
