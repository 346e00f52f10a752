// The base-law minimum-reinforcement results of a section against the rules
// worked by hand: which face takes the whole minimum, bar counts, stirrups,
// flange bars of a T-beam and the slab faces; and the retired values of old files.
#include "engine/concrete/min_results.h"

#include <cstdint>
#include <numbers>

#include <gtest/gtest.h>

#include "engine/concrete/geometry_beam.h"
#include "engine/concrete/material.h"
#include "framework/records/record_archive.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "tests/concrete/geometry_fixture.h"
#include "tests/concrete/material_fixture.h"
#include "tests/support/record_archive_util.h"

namespace {

constexpr double kPi = std::numbers::pi;
double Bar(double phi) { return kPi / 4 * phi * phi; }

// A material with ft = 3 MPa and fyk = 500 whose faces lie 41 mm inside the edges.
CBMatEuroRec* BaseLawMaterial(matfix::MaterialDocument& doc) {
  CBMatEuroRec* m = doc.AddMaterial(5, BET_ANNEX_RECOMMENDED);
  m->m_tensile1 = 3.0f;
  CTvxRecord* data = m->GetReinforcementData();
  for (int column : {3, 4}) data->StoreFloat(35, column);
  for (int column : {0, 1}) data->StoreFloat(12, column);
  return m;
}

TEST(BaseLawMinimumResult, TheFaceInTensionTakesTheWholeMinimum) {
  matfix::MaterialDocument doc;
  CBMatEuroRec* m = BaseLawMaterial(doc);
  geomfix::Document gdoc;
  auto* rect = gdoc.AddGeometry<CBRBjeTGTvxRec>();
  ASSERT_TRUE(geomfix::UserSetFloat(rect, CBRBjeTGTvxRec::colWidth, 400));
  ASSERT_TRUE(geomfix::UserSetFloat(rect, CBRBjeTGTvxRec::colHeight, 800));
  // kh = 1.0: As = 0.25 x 3/500 x 400 x 800 = 480 mm², half 240.
  // Ø16 (201.1): 480 -> 3 bars, 240 -> 2; Ø12 (113.1): 480 -> 5, 240 -> 3.
  struct Case {
    int faces;
    double bottom;
    int bottomBars;
    double top;
    int topBars;
  };
  for (Case c : {Case{1, 480, 3, 240, 3}, Case{2, 240, 2, 480, 5}, Case{3, 480, 3, 480, 5}}) {
    SCOPED_TRACE(c.faces);
    CBTMinArmBjelkeRec result;
    result.StoreFloat(16, 1);
    result.StoreFloat(12, 3);
    result.StoreFloat(8, 10);
    result.ComputeMinimum(rect, m, nullptr, c.faces);
    EXPECT_NEAR(result.m_asBottom, c.bottom, 0.01);
    EXPECT_EQ(result.m_barsBottom, c.bottomBars);
    EXPECT_NEAR(result.m_asTop, c.top, 0.01);
    EXPECT_EQ(result.m_barsTop, c.topBars);
    // Stirrups 0.2 x 3 x 400 x 1000/500 = 480 mm²/m; two legs of Ø8 every 209.4 mm,
    // below the largest spacing 0.6 (800 - 82) = 430.8.
    EXPECT_NEAR(result.m_aswMin, 480.0, 0.01);
    EXPECT_NEAR(result.m_maxStirrupSpacing, 2 * Bar(8) * 1000 / 480, 0.05);
    EXPECT_EQ(result.m_webSide, 0.0f);
  }
  // The design asks for the bars where they exceed As,min: 3 Ø16 = 603.2 mm².
  CBTMinArmBjelkeRec result;
  result.StoreFloat(16, 1);
  result.ComputeMinimum(rect, m, nullptr, 1);
  EXPECT_NEAR(result.GetMinimumArea(4, false), 3 * Bar(16) - 0.3, 0.01);
}

TEST(BaseLawMinimumResult, TeeBeamFlangeBarsTakeAQuarterWhenOnlyTheBottomIsInTension) {
  matfix::MaterialDocument doc;
  CBMatEuroRec* m = BaseLawMaterial(doc);
  geomfix::Document gdoc;
  auto* tee = gdoc.AddGeometry<CBTBjeTGTvxRec>();
  ASSERT_TRUE(geomfix::UserSetFloat(tee, CBTBjeTGTvxRec::colFlange, 150));
  ASSERT_TRUE(geomfix::UserSetFloat(tee, CBTBjeTGTvxRec::colLeft, 500));
  ASSERT_TRUE(geomfix::UserSetFloat(tee, CBTBjeTGTvxRec::colRight, 500));
  // t (bfv + bfh) ft/fyk = 150 x 1000 x 3/500 = 900 mm²; Ø10 = 78.54 mm².
  struct Case {
    int faces;
    double area;
    int bars;
  };
  for (Case c : {Case{2, 900, 12}, Case{3, 900, 12}, Case{1, 225, 3}}) {
    SCOPED_TRACE(c.faces);
    CBTMinArmT_BjeRec result;
    result.SetFlangeDiameter(10);
    result.ComputeMinimum(tee, m, nullptr, c.faces);
    EXPECT_NEAR(result.m_flangeArea, c.area, 0.01);
    EXPECT_EQ(result.m_flangeBars, c.bars);
    EXPECT_NEAR(result.GetFlangeMinimumArea(), std::max(c.area, c.bars * Bar(10)) - 0.3, 0.01);
  }
}

TEST(BaseLawMinimumResult, SlabFaces) {
  matfix::MaterialDocument doc;
  CBMatEuroRec* m = doc.AddMaterial(5, BET_ANNEX_RECOMMENDED);
  m->m_tensile1 = 2.0f;
  geomfix::Document gdoc;
  auto* slab = gdoc.AddGeometry<CBDekkTGTvxRec>();
  ASSERT_TRUE(geomfix::UserSetFloat(slab, CBDekkTGTvxRec::colThickness, 200));
  // kh = 1.3: As = 0.25 x 1.3 x 2/500 x 200000 = 260 mm²/m; each spacing for the whole As.
  const double spacing10 = Bar(10) * 1000 / 260, spacing8 = Bar(8) * 1000 / 260;
  struct Case {
    int faces;
    double bottom, top, topSpacing;
  };
  for (Case c : {Case{2, 130, 130, spacing8}, Case{1, 260, 0, 0}, Case{3, 260, 130, spacing8}}) {
    SCOPED_TRACE(c.faces);
    CBTMinArmDekkeRec result;
    result.StoreFloat(10, 1);
    result.StoreFloat(8, 3);
    result.ComputeMinimum(slab, m, nullptr, c.faces);
    EXPECT_NEAR(result.m_asBottom, c.bottom, 0.01);
    EXPECT_NEAR(result.m_spacingBottom, spacing10, 0.05);
    EXPECT_NEAR(result.m_asTop, c.top, 0.01);
    EXPECT_NEAR(result.m_spacingTop, c.topSpacing, 0.05);
    // min(2h, 250), min(3h, 400), min(3.5h, 450).
    EXPECT_NEAR(result.m_mainWith, 250.0, 1e-3);
    EXPECT_NEAR(result.m_mainWithout, 400.0, 1e-3);
    EXPECT_NEAR(result.m_secondaryWithout, 450.0, 1e-3);
  }
}

TEST(MinimumResultArchive, ABaseRecordOfAnOldFileSkipsElevenRetiredValues) {
  tvxtest::DataVersionScope program(622);
  geomfix::Document gdoc;
  gdoc.AddGeometry<CBRBjeTGTvxRec>();  // a record of the document, for the file version
  struct Case {
    int version;
    bool baseClass;
    bool skips;
  };
  for (Case c : {Case{612, true, true}, Case{612, false, false}, Case{613, true, false}}) {
    SCOPED_TRACE(testing::Message() << c.version << " " << c.baseClass);
    gdoc.doc.SetFileVersion(c.version);
    CBTMinArmTvxRec base;
    CBTMinArmBjelkeRec beam;
    CBTMinArmTvxRec* record = c.baseClass ? &base : static_cast<CBTMinArmTvxRec*>(&beam);
    record->SetDocument(&gdoc.doc);
    DWORD flags = 0;
    EXPECT_TRUE(record->IsLoadableVersion(flags));
    CMemFile file;
    {
      CArchive out(&file, CArchive::store);
      for (std::uint32_t i = 0; i < 11; ++i) out << i;
      out << 42.0f;
      out.Close();
    }
    std::vector<BYTE> bytes = file.GetBytes();
    CMemFile in(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&in, CArchive::load);
    record->AfterColumnRead(0xffff, ar);
    if (c.skips) {
      float next = 0;
      ar >> next;
      EXPECT_EQ(next, 42.0f);
    } else {
      std::uint32_t next = 99;
      ar >> next;
      EXPECT_EQ(next, 0u);
    }
  }
  gdoc.doc.SetFileVersion(623);
  CBTMinArmBjelkeRec newer;
  newer.SetDocument(&gdoc.doc);
  DWORD flags = 0;
  EXPECT_FALSE(newer.IsLoadableVersion(flags));
}

}  // namespace
