// Bars a contractor can place: the design keeps EN 1992-1-1 8.2 (2)'s clear
// distance between bars (at least the bar size, dg + 5 mm and 20 mm) by
// taking a larger bar size where the spacing that carries the moment and
// the shear would leave less; where no size fits it says that the slab needs
// more thickness or shear reinforcement. The same holds for the wall's bars.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/concrete/reinforcement_data.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/calc_options.h"
#include "programs/footings/model/bar_layers.h"
#include "programs/footings/calculation/footing_design_math.h"
#include "programs/footings/model/footing_material.h"
#include "tests/footings_design/design_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr const char* kNoBuildableBars =
    "Dimensjonering: ingen stangdiameter gir fri avstand mellom stengene etter EN 1992-1-1 8.2(2). Fundamentet "
    "trenger større tykkelse eller skjærarmering.";

double Area(double diameter) { return kPi / 4 * diameter * diameter; }

// A pad 2000 x 3000 under a centric 400 x 400 column, bottom bars 12 mm in
// the general data (X at cover 50, Z at 62), one ultimate combination of N.
struct Pad : designfix::Document {
  Pad(float thickness, float n) : Document(GEO_MODEL_PAD) {
    SetTestPad(thickness);
    for (const auto& [list, cover] : {std::pair{GEO_LIST_BOTTOM_BARS, 50.f}, std::pair{GEO_LIST_BOTTOM_BARS_Z, 62.f}}) {
      auto* data = DynamicDowncast<CKGenArmTvxRec>(Root()->GetMaterialRecord()->GetGenArmRecord(list));
      data->StoreFloat(12, CKGenArmTvxRec::colBottomDiameter);
      data->StoreFloat(cover, CKGenArmTvxRec::colBottomCover);
    }
    AddTestCombination(GEO_COMBINATION_STR, n);
  }
  int Design() {
    CRarovaBerRec* options = Root()->GetCalcOptions();
    for (int c = CRarovaBerRec::colStability; c <= CRarovaBerRec::colPunching; ++c) options->m_options[c] = 0;
    options->m_options[CRarovaBerRec::colDesign] = 1;
    options->m_options[CRarovaBerRec::colCapacity] = 1;
    options->m_mode = GEO_MODE_DESIGN;
    return doc.RunCalculation();
  }
  std::vector<CLArmSGeoRec*> Layers() {
    std::vector<CLArmSGeoRec*> all;
    for (int list : {GEO_LIST_BOTTOM_BARS, GEO_LIST_BOTTOM_BARS_Z})
      for (CLArmSGeoRec* r : TvxRecordsOf<CLArmSGeoRec>(List(list))) all.push_back(r);
    return all;
  }
};

}  // namespace

TEST(BarClearSpacing, TheLargestOfTheBarSizeTheAggregatePlusFiveAndTwentyMillimetres) {
  const struct {
    double diameter, aggregate, clear;
  } cases[] = {{12, 20, 25}, {32, 20, 32}, {10, 8, 20}, {20, 16, 21}, {25, 32, 37}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(GeoMinimumClearSpacing(c.diameter, c.aggregate), c.clear);
}

// A constant requirement (mm2/m), dg 20 (least clear 25 mm up to 25 mm bars):
// the smallest size from the given one up whose spacing, cut to whole 10 mm,
// leaves the clear distance where the bars lie closest.
TEST(BarChoice, ALargerSizeWhereTheSpacingLeavesNoRoomBetweenTheBars) {
  const struct {
    const char* name;
    double from, required, largest, closest;
    double diameter, spacing;
    bool buildable;
  } cases[] = {
      // 12 at 113.1 x 1000 / 1000 = 113 -> 110: clear 98.
      {"room enough", 12, 1000, 250, 1, 12, 110, true},
      // 5655 mm2/m: 12 at 20 (clear 8), 14 at 20, 16 at 30 (14) do not fit;
      // 20 at 314.16 / 5.655 = 55.6 -> 50 leaves 30.
      {"12 at 20 becomes 20 at 50", 12, 5655, 250, 1, 20, 50, true},
      // The largest spacing of 9.3.1.1 (3) holds: 16 at min(402, 250).
      {"at most the largest", 16, 500, 250, 1, 16, 250, true},
      // Bands where the bars lie at 0.75 times the spacing: 2300 mm2/m:
      // 12 at 49.2 -> 40 (0.75 x 40 - 12 = 18) fails, 14 at 66.9 -> 60 (31).
      {"a pad's band", 12, 2300, 250, 0.75, 14, 60, true},
      // 40000 mm2/m: even 40 at 1256.6 / 40 = 31.4 -> 30 leaves none.
      {"no size fits", 12, 40000, 250, 1, 40, 30, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const GeoBarChoice bars = GeoChooseBars(
        c.from, c.largest, 20, c.closest, [](double size) { return 500 - 50 - size / 2; },
        [&](double) { return c.required; });
    EXPECT_DOUBLE_EQ(bars.diameter, c.diameter);
    EXPECT_DOUBLE_EQ(bars.spacing, c.spacing);
    EXPECT_EQ(bars.buildable, c.buildable);
    if (bars.buildable) {
      EXPECT_GE(1000 * Area(bars.diameter) / bars.spacing, c.required);
    }
  }
}

// The requirement grows as a larger bar lies deeper: the choice asks it at
// each size's own depth. A moment's bars As = M / (0.9 d fyd): 5000 mm2/m at
// d = 444 (12 mm) is 5000 x 444 / 440 = 5045 at d = 440 (20 mm): 20 at
// 314.16 / 5.045 = 62.3 -> 60.
TEST(BarChoice, EachSizeIsAskedItsAreaAtItsOwnDepth) {
  const GeoBarChoice bars = GeoChooseBars(
      12, 250, 20, 1, [](double size) { return 450 - size / 2; }, [](double d) { return 5000 * 444 / d; });
  EXPECT_DOUBLE_EQ(bars.diameter, 20);
  EXPECT_DOUBLE_EQ(bars.spacing, 60);
}

// Designed pads under loads from light to heavy: every layer it lays keeps
// the clear distance, and the design says so where none can.
TEST(PadBarDesign, EveryDesignedLayerKeepsTheClearDistanceOrTheDesignSaysItCannot) {
  const struct {
    float thickness, n;
    bool buildable;
  } cases[] = {{600, 1410, true}, {500, 2500, true}, {350, 1500, true}, {450, 4000, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "t " << c.thickness << ", N " << c.n);
    Pad p(c.thickness, c.n);
    tvxtest::AnyMessageBox boxes;
    ASSERT_TRUE(p.Design() & FOOTING_STATE_CAPACITY);
    bool said = false;
    for (const std::string& text : boxes.shown) said |= text.find("ingen stangdiameter") != std::string::npos;
    EXPECT_EQ(said, !c.buildable);
    ASSERT_FALSE(p.Layers().empty());
    for (CLArmSGeoRec* layer : p.Layers()) {
      const double clear = layer->m_spacing - layer->m_diameter;
      if (c.buildable) {
        EXPECT_GE(clear, GeoMinimumClearSpacing(layer->m_diameter, 20)) << layer->m_diameter;
      }
    }
  }
}

// Where even the largest bar cannot give what the slab needs: 1100 mm under
// 15000 kN on 2 x 3 m, net 2500 kN/m2. The length direction's shear at d
// (about 1020 mm) from the face, 2500 x (1.3 - 1.02) = 700 kN/m, is above
// VRd,c even at rho_l = 0.02 (0.12 x 1.44 x 50^(1/3) x 1020 = 650 kN/m): the
// design lays 0.02 b d = 20400 mm2/m, and 40 mm bars at 1256.6 / 20.4 =
// 61.6 -> 60 leave 20 mm between them, less than 40. The design says that
// the slab needs more thickness or shear reinforcement, and the shear
// warning stays.
TEST(PadBarDesign, NoBarSizeFitsAndTheDesignSaysTheSlabNeedsMore) {
  Pad p(1100, 15000);
  tvxtest::AnyMessageBox boxes;
  ASSERT_TRUE(p.Design() & FOOTING_STATE_CAPACITY);
  auto shown = [&](const std::string& text) {
    for (const std::string& s : boxes.shown)
      if (s.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(shown(kNoBuildableBars));
  EXPECT_TRUE(shown("Skjærkapasiteten er overskredet"));
  CLArmSGeoRec* z = TvxRecordsOf<CLArmSGeoRec>(p.List(GEO_LIST_BOTTOM_BARS_Z)).front();
  EXPECT_FLOAT_EQ(z->m_diameter, 40);
  EXPECT_LT(z->m_spacing - z->m_diameter, 40);
}
