// What spanframe makes itself passes its own input check: beams made as File
// New makes them and entered as the forms take them (a seeded generator of
// spans, supports, loads of every kind and the generated combinations),
// calculated, calculated again, saved, opened again and calculated once
// more. No run is refused by the check, and after each run the tree holds
// no value the next check would refuse.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "framework/records/input_limits.h"
#include "framework/shell/shell_ids.h"
#include "programs/spanframe/app/span_document.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/calculation_verdict.h"
#include "tests/support/generated_beam.h"
#include "tests/support/scripted_message_box.h"

namespace shelltest {
namespace {

class SpanframeOwnDocuments : public ShellTest {
 protected:
  CTvxPilvoDoc* Active() { return DynamicDowncast<CTvxPilvoDoc>(m_app->GetMainFrame()->GetActiveDocument()); }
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

}  // namespace
}  // namespace shelltest
