// Stirrups: legs from the web's free width, the area per length and the
// required list's spacing.
#include <gtest/gtest.h>

#include <limits>

#include "engine/concrete/counts.h"

#include "tests/concrete/rebar_fixture.h"

using namespace rebarfix;

namespace {
constexpr float kPi = 3.14159265f;

CBTArmBTvxRec* AddStirrup(CBTArmBoyleRec* list) {
  return static_cast<CBTArmBTvxRec*>(CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr)));
}
}  // namespace

TEST(Stirrups, LegsFromTheFreeWidthAndTheLegSpacingLimit) {
  struct Case {
    float freeWidth, limit;
    int legs;
  };
  for (Case c : {Case{600, 600, 2}, Case{500, 600, 2}, Case{1500, 600, 4}, Case{1200, 600, 4}, Case{1900, 600, 6}})
    EXPECT_EQ(CBTArmBTvxRec::LegsFor(c.freeWidth, c.limit), c.legs) << c.freeWidth << " / " << c.limit;
}

TEST(Stirrups, ANewStirrupTakesTheGeneralDataAndItsLegs) {
  Beam narrow;
  CBTArmBTvxRec* s = AddStirrup(narrow.Section(0)->Stirrups(BET_LIST_PROVIDED_STIRRUPS));
  EXPECT_FLOAT_EQ(s->m_diameter, 10.0f);
  EXPECT_FLOAT_EQ(s->m_cover, 25.0f);  // bottom cover 35 less the stirrup
  EXPECT_EQ(s->m_legs, 2);             // 300 - 50 - 10 = 240 free, limit h = 600

  // A 1600 wide web: 1600 - 50 - 10 = 1540 free over 600 gives 4 legs.
  Beam b;
  ASSERT_TRUE(geomfix::UserSetFloat(b.geometry, CBRBjeTGTvxRec::colWidth, 1600));
  EXPECT_EQ(AddStirrup(b.Section(0)->Stirrups(BET_LIST_PROVIDED_STIRRUPS))->m_legs, 4);
}

TEST(Stirrups, AreaPerLengthSpacingAndCover) {
  Beam b;
  CBTArmBoyleRec* provided = b.Section(0)->Stirrups(BET_LIST_PROVIDED_STIRRUPS);
  EXPECT_FLOAT_EQ(provided->GetAreaPerLength(), 0.0f);
  EXPECT_FLOAT_EQ(provided->GetSpacing(), 0.0f);
  CBTArmBTvxRec* s = AddStirrup(provided);
  EXPECT_FLOAT_EQ(provided->GetAreaPerLength(), 0.0f);  // no spacing yet
  s->StoreFloat(200, CBTArmBTvxRec::colSpacing);
  EXPECT_NEAR(provided->GetAreaPerLength(), 2 * kPi / 4 * 100 / 200, 1e-6);
  EXPECT_NEAR(CBTArmBoyleRec::GetStirrupAreaPerLength(s, 1000), 2 * kPi / 4 * 100 * 5, 1e-3);
  EXPECT_FLOAT_EQ(provided->GetSpacing(), 200.0f);
  EXPECT_FLOAT_EQ(provided->GetCover(), 25.0f);
  EXPECT_EQ(provided->AddStirrups(10.0f), 20006);  // a provided list does not change
  EXPECT_FLOAT_EQ(provided->GetSpacing(), 200.0f);
}

TEST(Stirrups, TheRequiredListShortensTheSpacing) {
  Beam b;
  CBTArmNodvBoyle* required = DynamicDowncast<CBTArmNodvBoyle>(b.Section(0)->Stirrups(BET_LIST_REQUIRED_STIRRUPS));
  ASSERT_NE(required, nullptr);
  EXPECT_EQ(required->AddStirrups(0.5f), 20006);  // no record
  CBTArmBTvxRec* s = AddStirrup(required);
  s->StoreFloat(300, CBTArmBTvxRec::colSpacing);
  const float legArea = 2 * kPi / 4 * 100;
  // Already enough: nothing changes.
  EXPECT_EQ(required->AddStirrups(legArea / 400), 0);
  EXPECT_FLOAT_EQ(s->m_spacing, 300.0f);
  // More: the spacing becomes A / a, not rounded.
  EXPECT_EQ(required->AddStirrups(1.0f), 0);
  EXPECT_NEAR(s->m_spacing, legArea, 1e-3);
  // Without a diameter no stirrup can be designed.
  s->StoreFloat(0, CBTArmBTvxRec::colDiameter);
  EXPECT_EQ(required->AddStirrups(2.0f), 20007);
}

TEST(Stirrups, EditsBecomeTheGeneralData) {
  Beam b;
  CBTArmBTvxRec* s = AddStirrup(b.Section(0)->Stirrups(BET_LIST_PROVIDED_STIRRUPS));
  CKGenArmTvxRec* data = b.material->Data();
  ASSERT_TRUE(geomfix::UserSetFloat(s, CBTArmBTvxRec::colDiameter, 12));
  EXPECT_FLOAT_EQ(data->m_stirrupDiameter, 12.0f);
  ASSERT_TRUE(geomfix::UserSetFloat(s, CBTArmBTvxRec::colCover, 30));
  EXPECT_FLOAT_EQ(data->m_bottomCover, 42.0f);
  EXPECT_FLOAT_EQ(data->m_topCover, 42.0f);
  EXPECT_FLOAT_EQ(data->m_sideCover, 42.0f);
}

TEST(Stirrups, LabelOfTheStirrups) {
  Beam b;
  CBTArmBoyleRec* list = b.Section(0)->Stirrups(BET_LIST_PROVIDED_STIRRUPS);
  EXPECT_EQ(list->GetStirrupText(5), "");
  CBTArmBTvxRec* s = AddStirrup(list);
  s->StoreFloat(200, CBTArmBTvxRec::colSpacing);
  EXPECT_EQ(list->GetStirrupText(5), "BØ10cc200");
  EXPECT_EQ(list->GetStirrupText(9), "BØ10");
  s->StoreInt(4, CBTArmBTvxRec::colLegs);
  EXPECT_EQ(list->GetStirrupText(5), "2xBØ10cc200");
}

// A leg spacing limit next to nothing (or a width of no size) would ask for
// more legs than an int holds: the count stays even and within the largest
// count, and a limit that is not a number gives two legs.
TEST(Stirrups, AbsurdWidthsAndLimitsGiveABoundedEvenLegCount) {
  struct Case {
    float freeWidth, limit;
    int legs;
  };
  for (Case c : {Case{1000, 1e-30f, kBetMaxCount}, Case{3e38f, 1, kBetMaxCount},
                 Case{1000, std::numeric_limits<float>::quiet_NaN(), 2}, Case{1e6f, 600, 1668}})
    EXPECT_EQ(CBTArmBTvxRec::LegsFor(c.freeWidth, c.limit), c.legs) << c.freeWidth << " / " << c.limit;
}
