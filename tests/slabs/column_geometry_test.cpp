// Column geometries: section values and the 40 strips of the rectangle and
// the ring against hand values, the inner-diameter check and the minimum data
// of the bare geometry (list 295) through the annex.
#include "engine/slabs/column_geometry.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <numeric>

#include <gtest/gtest.h>

#include "engine/concrete/material.h"
#include "engine/slabs/column_minimum.h"
#include "tests/concrete/geometry_fixture.h"

namespace {

using geomfix::Document;
using geomfix::UserSetFloat;
constexpr double kPi = std::numbers::pi;

float StripSum(const BetStrips& strips) { return std::accumulate(strips.area.begin(), strips.area.end(), 0.0f); }

// Area of the band between the centre and the chord at distance a, both halves: 2 ∫0^a sqrt(R² - x²) dx.
double CentreBand(double R, double a) {
  return 2.0 * (a / 2.0 * std::sqrt(R * R - a * a) + R * R / 2.0 * std::asin(a / R));
}

}  // namespace

TEST(ColumnGeometry, RectangleOf300By300) {
  Document d;
  auto* rect = d.AddGeometry<CBRSoyTGTvxRec>();
  EXPECT_EQ(rect->GetGeometryType(), BET_GEOM_RECT_COLUMN);
  EXPECT_FLOAT_EQ(rect->GetFloat(CBetTGTvxRec::colArea), 90000.0f);
  EXPECT_NEAR(rect->GetFloat(CBetTGTvxRec::colSecondMoment) / 6.75e8, 1.0, 1e-6);
  EXPECT_FLOAT_EQ(rect->GetFloat(CBetTGTvxRec::colNotionalSize), 150.0f);
  EXPECT_FLOAT_EQ(rect->GetStripArea(0), 2250.0f);  // 300 x 7.5
  EXPECT_NEAR(StripSum(rect->GetStrips()), 90000.0f, 0.1f);
  EXPECT_FLOAT_EQ(rect->GetCentroidDepth(), 150.0f);
  EXPECT_FLOAT_EQ(rect->GetEdgeWidth(true), 300.0f);

  ASSERT_TRUE(UserSetFloat(rect, CBRSoyTGTvxRec::colDepth, 500));
  EXPECT_FLOAT_EQ(rect->GetArea(), 150000.0f);
  EXPECT_FLOAT_EQ(rect->GetHeight(), 500.0f);
  EXPECT_NEAR(rect->GetFloat(CBetTGTvxRec::colNotionalSize), 300.0f * 500.0f / 800.0f, 1e-3f);
}

TEST(ColumnGeometry, RingAndSolidCircleAgainstHandValues) {
  struct Case {
    float D, Di;
  };
  for (const Case c : {Case{400, 200}, Case{400, 0}, Case{300, 0}}) {
    SCOPED_TRACE(testing::Message() << c.D << "/" << c.Di);
    const double area = kPi / 4.0 * (c.D * c.D - c.Di * c.Di);
    const double inertia = kPi / 64.0 * (std::pow(c.D, 4.0) - std::pow(c.Di, 4.0));
    const BetSectionValues v = BetCircleValues(c.D, c.Di);
    EXPECT_NEAR(v.area / area, 1.0, 1e-6);
    EXPECT_NEAR(v.secondMoment / inertia, 1.0, 1e-6);
    EXPECT_FLOAT_EQ(v.notionalSize, (c.D - c.Di) / 2.0f);

    BetStrips strips;
    BetCircleStrips(c.D, c.Di, strips);
    EXPECT_FLOAT_EQ(strips.height, c.D);
    EXPECT_NEAR(StripSum(strips) / area, 1.0, 1e-5);
    for (int i = 0; i < kBetStripCount / 2; ++i) EXPECT_FLOAT_EQ(strips.area[i], strips.area[kBetStripCount - 1 - i]);
    // The two centre strips: the band 0.025 D either side of the centre, less the hole's band.
    const double a = 0.025 * c.D;
    const double centre = CentreBand(c.D / 2.0, a) - (c.Di > 0 ? CentreBand(c.Di / 2.0, a) : 0.0);
    EXPECT_NEAR(strips.area[19] / centre, 1.0, 1e-4);
    // Second moment of the strips about the centre, close to the exact one.
    double strI = 0;
    for (int i = 0; i < kBetStripCount; ++i) {
      const double y = (i + 0.5) * a - c.D / 2.0;
      strI += strips.area[i] * y * y;
    }
    EXPECT_NEAR(strI / inertia, 1.0, 0.01);
  }
}

TEST(ColumnGeometry, CircleRecordValuesEdgeWidthAndInnerDiameterCheck) {
  Document d;
  auto* circle = d.AddGeometry<CBSSoyTGTvxRec>();
  ASSERT_TRUE(UserSetFloat(circle, CBSSoyTGTvxRec::colDiameter, 400));
  ASSERT_TRUE(UserSetFloat(circle, CBSSoyTGTvxRec::colInnerDiameter, 200));
  EXPECT_EQ(circle->GetGeometryType(), BET_GEOM_CIRCLE_COLUMN);
  EXPECT_NEAR(circle->GetFloat(CBetTGTvxRec::colArea), 94247.8f, 0.1f);
  EXPECT_NEAR(circle->GetFloat(CBetTGTvxRec::colSecondMoment) / 1.178097e9, 1.0, 1e-5);
  EXPECT_FLOAT_EQ(circle->GetFloat(CBetTGTvxRec::colNotionalSize), 100.0f);
  EXPECT_FLOAT_EQ(circle->GetCentroidDepth(), 200.0f);
  EXPECT_NEAR(circle->GetWebWidth(), 94247.8f / 400.0f, 0.01f);
  // The widest strip of the solid circle lies at the centre: its band over its height.
  ASSERT_TRUE(UserSetFloat(circle, CBSSoyTGTvxRec::colInnerDiameter, 0));
  const float widest = static_cast<float>(CentreBand(200.0, 10.0) / 10.0);
  EXPECT_NEAR(circle->GetEdgeWidth(true), widest, 0.01f);
  EXPECT_NEAR(circle->GetEdgeWidth(false), widest, 0.01f);

  circle->StoreFloat(340, CBSSoyTGTvxRec::colInnerDiameter);
  EXPECT_EQ(circle->CheckInput(), 0);  // D - 60
  circle->StoreFloat(341, CBSSoyTGTvxRec::colInnerDiameter);
  EXPECT_EQ(circle->CheckInput(), int(IDS_BET_INNER_DIAMETER_TOO_LARGE));
}

TEST(ColumnGeometry, MinimumDataOfTheBareGeometryFollowTheAnnex) {
  struct Case {
    int annex;
    double asMin, asMax, minBar, spacing;  // rectangle 300 x 300, NEd = 0
  };
  // Recommended: 0.002 Ac, 0.04 Ac, 8 mm, min(300, 300, 400) without a known bar;
  // Norwegian: 0.01 Ac, 0.08 Ac, 10 mm, the same spacing.
  for (const Case c : {Case{BET_ANNEX_RECOMMENDED, 180, 3600, 8, 300}, Case{BET_ANNEX_NORWEGIAN, 900, 7200, 10, 300}}) {
    SCOPED_TRACE(c.annex);
    Document d;
    d.run->makeRecord = [](int id) -> CTvxRecord* { return id == TEK_LIST_MATERIALS ? new CBMatEuroRec : nullptr; };
    auto* material = d.Append(d.run->materials, new CBMatEuroRec);
    material->StoreInt(5, CBMatEuroRec::colStrengthClass);
    material->SetNationalAnnex(c.annex, 0);
    auto* rect = d.AddGeometry<CBRSoyTGTvxRec>();
    ASSERT_EQ(rect->ComputeMinimumReinforcement(0), 1);
    auto* data = DynamicDowncast<CMinArmRektSoyleEURec>(rect->GetMinimumValues());
    ASSERT_NE(data, nullptr);
    EXPECT_NEAR(data->GetFloat(CMinArmRektSoyleEURec::colAsMin), c.asMin, 0.5);
    EXPECT_NEAR(data->GetFloat(CMinArmRektSoyleEURec::colAsMax), c.asMax, 0.5);
    EXPECT_FLOAT_EQ(data->GetFloat(CMinArmRektSoyleEURec::colMinBarDiameter), static_cast<float>(c.minBar));
    EXPECT_FLOAT_EQ(data->GetFloat(CMinArmSoyleEURec::colMaxSpacing), static_cast<float>(c.spacing));
    EXPECT_FLOAT_EQ(data->GetFloat(CMinArmSoyleEURec::colReducedSpacing), static_cast<float>(0.6 * c.spacing));
    EXPECT_FLOAT_EQ(data->GetFloat(CMinArmSoyleEURec::colStirrupDiameter), 6.0f);
    EXPECT_FLOAT_EQ(data->GetFloat(CMinArmSoyleEURec::colBarDiameter), 0.0f);

    // The circle of 300 through the base kind's operation: Ac = 70686, the
    // smaller dimension its diameter (min(20 phi unknown, 300, 400) = 300).
    auto* circle = d.AddGeometry<CBSSoyTGTvxRec>();
    ASSERT_EQ(circle->ComputeMinimumReinforcement(0), 1);
    auto* ring = DynamicDowncast<CMinArmSirkSoyleEURec>(circle->GetMinimumValues());
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->IsKindOf(RUNTIME_CLASS(CMinArmSoyleRec)));
    const double ac = kPi / 4 * 300 * 300;
    EXPECT_NEAR(ring->m_asMin, c.asMin / 90000 * ac, 0.5);  // 141.4 or 706.9
    EXPECT_NEAR(ring->m_asMax, c.asMax / 90000 * ac, 0.5);  // 2827 or 5655
    EXPECT_FLOAT_EQ(ring->m_maxSpacing, 300.0f);
    EXPECT_FLOAT_EQ(ring->m_reducedSpacing, 180.0f);
    static_cast<CMinArmSoyleRec*>(ring)->Compute(circle, material);
    EXPECT_NEAR(ring->m_asMin, c.asMin / 90000 * ac, 0.5);
  }
}

// Under a run record that is not Eurocode the geometries take the base
// kinds, made by class name like every record; the base rules give no column
// limits, so their values stay 0 and Compute says so.
TEST(ColumnGeometry, BaseKindsOfTheMinimumDataUnderOtherRunRecords) {
  Document d;
  d.run->eurocode = false;
  d.run->makeRecord = [](int id) -> CTvxRecord* { return id == TEK_LIST_MATERIALS ? new CBMatEuroRec : nullptr; };
  d.Append(d.run->materials, new CBMatEuroRec)->StoreInt(5, CBMatEuroRec::colStrengthClass);
  auto* rect = d.AddGeometry<CBRSoyTGTvxRec>();
  auto* circle = d.AddGeometry<CBSSoyTGTvxRec>();
  const struct {
    CBSoyTGTvxRec* geometry;
    const char* name;
  } cases[] = {{rect, "CMinArmRektSoyleRec"}, {circle, "CMinArmSirkSoyleRec"}};
  for (const auto& c : cases) {
    CTvxRecord* data = c.geometry->GetMinimumValues();
    ASSERT_NE(data, nullptr);
    EXPECT_STREQ(data->GetRuntimeClass()->m_lpszClassName, c.name);
    EXPECT_FALSE(data->IsKindOf(RUNTIME_CLASS(CMinArmSoyleEURec)));
    EXPECT_EQ(c.geometry->ComputeMinimumReinforcement(0), 0);
    for (int column = 0; column < 3; ++column) {
      EXPECT_EQ(data->GetFloat(column), 0.0f);
      EXPECT_EQ(data->GetColumnFormat(column), "%.0f");
    }
    const CRuntimeClass* byName = CRuntimeClass::FromName(c.name);
    ASSERT_NE(byName, nullptr);
    std::unique_ptr<CObject> made(byName->CreateObject());
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CMinArmSoyleRec)));
  }
}

TEST(ColumnGeometry, WithoutAnEnMaterialTheMinimumDataStayUncomputed) {
  Document d;
  auto* rect = d.AddGeometry<CBRSoyTGTvxRec>();
  EXPECT_EQ(rect->ComputeMinimumReinforcement(0), 0);
  ASSERT_NE(rect->GetMinimumValues(), nullptr);  // one record all the same
}
