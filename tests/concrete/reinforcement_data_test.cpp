// General reinforcement data: default diameters and the covers worked out
// from the material (cnom 25, bond cover phi + 10 in the fixture).
#include <gtest/gtest.h>

#include "tests/concrete/rebar_fixture.h"
#include "tests/support/record_archive_util.h"

using namespace rebarfix;

TEST(ReinforcementData, BeamDefaultsAndCoversIncludeTheStirrup) {
  Beam b;
  CKGenArmTvxRec* data = b.material->Data();
  ASSERT_NE(data, nullptr);
  EXPECT_FLOAT_EQ(data->m_bottomDiameter, 16.0f);
  EXPECT_FLOAT_EQ(data->m_topDiameter, 16.0f);
  EXPECT_FLOAT_EQ(data->m_stirrupDiameter, 10.0f);
  // a = max(25, 10 + 10) + 10 = 35; bottom and top max(35, 16 + 10)
  EXPECT_FLOAT_EQ(data->m_bottomCover, 35.0f);
  EXPECT_FLOAT_EQ(data->m_topCover, 35.0f);
  EXPECT_FLOAT_EQ(data->m_sideCover, 35.0f);
  EXPECT_GE(data->m_bottomCover, b.material->cnom + 10);
  EXPECT_FLOAT_EQ(data->GetStirrupCover(), 25.0f);
  EXPECT_FLOAT_EQ(data->GetLayerCentreDistance(true), 43.0f);
  EXPECT_TRUE(data->AllowsCompressionReinforcement());
  auto* beam = DynamicDowncast<CKGenArmBjeTvxRec>(data);
  ASSERT_NE(beam, nullptr);
  EXPECT_FLOAT_EQ(beam->m_flangeDiameter, 12.0f);
  EXPECT_FLOAT_EQ(beam->m_flangeCover, 25.0f);  // max(cnom, column 8)
  EXPECT_FALSE(beam->TopBarsInWebOnly());
}

TEST(ReinforcementData, SlabCoversHaveNoStirrup) {
  Beam b;
  CKGenArmTvxRec* data = b.material->Data();
  data->SetSlabKind(1);
  EXPECT_FLOAT_EQ(data->m_bottomDiameter, 12.0f);
  EXPECT_FLOAT_EQ(data->m_stirrupDiameter, 0.0f);
  EXPECT_FLOAT_EQ(data->m_bottomCover, 25.0f);  // max(cnom 25, 12 + 10)
  EXPECT_FLOAT_EQ(data->m_sideCover, 25.0f);
}

TEST(ReinforcementData, DiameterEditsMoveTheCovers) {
  Beam b;
  CKGenArmTvxRec* data = b.material->Data();
  // A 40 mm bottom bar needs 50 for bond: only the bottom cover rises.
  ASSERT_TRUE(geomfix::UserSetFloat(data, CKGenArmTvxRec::colBottomDiameter, 40));
  EXPECT_FLOAT_EQ(data->m_bottomCover, 50.0f);
  EXPECT_FLOAT_EQ(data->m_topCover, 35.0f);
  EXPECT_FLOAT_EQ(data->m_sideCover, 35.0f);
  ASSERT_TRUE(geomfix::UserSetFloat(data, CKGenArmTvxRec::colBottomDiameter, 16));
  // A 12 mm stirrup where the nominal cover governs: every cover 2 more.
  ASSERT_TRUE(geomfix::UserSetFloat(data, CKGenArmTvxRec::colStirrupDiameter, 12));
  EXPECT_FLOAT_EQ(data->m_bottomCover, 37.0f);
  EXPECT_FLOAT_EQ(data->m_topCover, 37.0f);
  EXPECT_FLOAT_EQ(data->m_sideCover, 37.0f);
}

TEST(ReinforcementData, StoredWithTheSlabFlagAndTheBeamColumnsByVersion) {
  tvxtest::DataVersionScope version(622);
  Beam b;
  b.doc.SetFileVersion(622);
  auto* data = DynamicDowncast<CKGenArmBjeTvxRec>(b.material->Data());
  data->SetSlabKind(1);
  data->StoreFloat(20, CKGenArmBjeTvxRec::colFlangeDiameter);
  data->StoreBool(1, CKGenArmBjeTvxRec::colDesignFlange);
  const std::vector<BYTE> bytes = tvxtest::StoreRecordTree(*b.run, b.doc);
  auto* fresh = tvxtest::ReloadRecordTree<RebarRunRecord>(b.doc, bytes);
  b.run = fresh;
  auto* material = DynamicDowncast<FakeConcrete>(fresh->materials->GetRecord(0));
  ASSERT_NE(material, nullptr);
  auto* loaded = DynamicDowncast<CKGenArmBjeTvxRec>(material->Data());
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(loaded->IsSlab());
  EXPECT_FLOAT_EQ(loaded->m_bottomDiameter, 12.0f);
  EXPECT_FLOAT_EQ(loaded->m_stirrupDiameter, 0.0f);
  EXPECT_FLOAT_EQ(loaded->m_flangeDiameter, 20.0f);
  EXPECT_TRUE(loaded->DesignsFlangeReinforcement());

  // Files before 613 have none of the beam columns; newer programs' files are refused.
  b.doc.SetFileVersion(612);
  EXPECT_FALSE(loaded->IsColumnStored(CKGenArmBjeTvxRec::colFlangeInSection));
  EXPECT_TRUE(loaded->IsColumnStored(CKGenArmTvxRec::colSideCover));
  DWORD flags = 0;
  EXPECT_TRUE(loaded->IsLoadableVersion(flags));
  EXPECT_TRUE(flags & 0x2);
  b.doc.SetFileVersion(623);
  EXPECT_FALSE(loaded->IsLoadableVersion(flags));
}

TEST(ReinforcementData, DisplayTextsFollowTheRegionalFormatting) {
  Beam b;
  std::string text;
  b.material->Data()->GetColumnText(text, CKGenArmTvxRec::colBottomDiameter, 0, 0);
  EXPECT_EQ(text, "16,0");  // Norwegian decimal comma
}
