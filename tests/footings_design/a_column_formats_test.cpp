// The column formats footings gives the shared EN punching result. The
// engine describes that class once per process, and its check describes it
// outside any document (a scratch record of the material's vRd,max), which
// would leave it without the program's formats: this file's tests run first.
#include <gtest/gtest.h>

#include "engine/slabs/punching_records.h"
#include "tests/footings_design/design_fixture.h"

using designfix::Document;

TEST(FootingsRoot, PunchingSummariesShowWhileThePunchingResultsHold) {
  Document d(GEO_MODEL_PAD);
  auto* summary = DynamicDowncast<CTGPResultEURec>(
      CTvxRecordList::GetAt(d.Root()->GetPunchingList()->Append(new CTGPResultEURec, 0, nullptr)));
  ASSERT_NE(summary, nullptr);
  d.doc.SetCalcState(0x7f);
  EXPECT_FALSE(summary->IsColumnActive(12));
  d.doc.SetCalcState(0x17f);
  EXPECT_TRUE(summary->IsColumnActive(12));
  const CTvxColInfo* ratio = summary->GetColInfo(14);
  ASSERT_NE(ratio, nullptr);
  EXPECT_NE(ratio->GetFlags() & TVX_CF_RATIO, 0);
  EXPECT_EQ(ratio->GetFormat(), "%.2f");
  EXPECT_EQ(summary->GetColInfo(8)->GetFormat(), "%.3f");
}
