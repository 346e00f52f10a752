// The column formats footings gives the shared EN punching result. A class
// is described once per process, by its first record: the engine's check,
// which asks the annex's vRd,max outside any document, must not be that first
// record. This file's tests run first.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/slabs/punching_plate.h"
#include "engine/slabs/punching_records.h"
#include "programs/footings/model/footing_material.h"
#include "tests/footings_design/design_fixture.h"

using designfix::Document;

TEST(FootingsRoot, TheEnginesVRdMaxLeavesThePunchingResultsFormatsToTheProgram) {
  Document d(GEO_MODEL_PAD);
  // Norwegian annex: min(0.4 nu fcd, 1.6 vRd,c u1 / (beta u0)); 1.6 x 0.5 x 4000 / (1.0 x 1600) = 2.0.
  const PunEnMaterial m = PunEnMaterialOf(d.Root()->GetMaterialRecord());
  CBMatGeotRec* material = d.Root()->GetMaterialRecord();
  const double nu = 0.6 * (1 - material->m_fck / 250);
  EXPECT_NEAR(m.vRdMax(0.5, 4000, 1.0, 1600), std::min(2.0, 0.4 * nu * material->m_fcd), 0.01);
  auto* summary = DynamicDowncast<CTGPResultEURec>(
      CTvxRecordList::GetAt(d.Root()->GetPunchingList()->Append(new CTGPResultEURec, 0, nullptr)));
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(summary->GetColInfo(8)->GetFormat(), "%.3f");
  EXPECT_NE(summary->GetColInfo(14)->GetFlags() & TVX_CF_RATIO, 0);
}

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
