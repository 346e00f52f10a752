// The help sketches of the concrete cross-sections: the dimension lines of
// the field being edited are drawn highlighted, the others not, and every
// sketch ends with the pens it started with.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "programs/rcgirder/ui/rcg_sketches.h"
#include "tests/beam_ui/sketch_recorder.h"

namespace rcgapp {
namespace {

using sketchtest::SketchRecorder;

struct SketchCase {
  const char* sketch;
  int group;
  int field;
  std::vector<std::string> highlighted;
};

TEST(RcgGeometrySketches, TheFocusedFieldsDimensionsAreHighlighted) {
  // A wide pane: the section's origin at (-400, 0), left of the elevation.
  const SketchCase cases[] = {
      {"CRudalTegneInfoTBGeom", 3160, 3160, {"dim -480,0 -480,200 h", "dim -80,0 -80,200 h"}},
      {"CRudalTegneInfoTBGeom", 3164, 3164, {"dim -300,-40 -200,-40 b"}},
      {"CRudalTegneInfoTBGeom", 3152, 3152, {"dim -440,150 -440,200 t", "dim -40,150 -40,200 t"}},
      {"CRudalTegneInfoTBGeom", 3172, 3172, {"dim -200,-40 -100,-40 bfh"}},
      {"CRudalTegneInfoRBGeom", 3160, 3160, {"dim -440,0 -440,200 h", "dim -40,0 -40,200 h"}},
      {"CRudalTegneInfoRBGeom", 3164, 3164, {"dim -400,-40 -300,-40 b"}},
      {"CRudalTegneInfoDekGeom", 3152, 3152, {"dim -440,50 -440,150 t", "dim -40,50 -40,150 t"}},
      {"CRudalTegneInfoVBGeom", 2053, 3180, {"ellipse -255,205 -245,195", "dim -360,-80 -250,-80 z"}},
      // A field no line explains highlights nothing.
      {"CRudalTegneInfoRBGeom", 3152, 3152, {}},
  };
  for (const SketchCase& c : cases) {
    const std::string where = std::string(c.sketch) + " " + std::to_string(c.field);
    const CRuntimeClass* cls = CRuntimeClass::FromName(c.sketch);
    ASSERT_NE(cls, nullptr) << where;
    std::unique_ptr<CRudalTegneInfo> sketch(DynamicDowncast<CRudalTegneInfo>(cls->CreateObject()));
    ASSERT_NE(sketch, nullptr) << where;
    sketch->SetCurrent(nullptr, 0, c.group, c.field);
    SketchRecorder r;
    sketch->DrawSketch(r, 400, 200);
    EXPECT_EQ(r.Highlighted(), c.highlighted) << where;
    EXPECT_EQ(r.OpenPens(), 0) << where;
    EXPECT_EQ(r.OpenTextColours(), 0) << where;
    EXPECT_EQ(r.unmatchedRestores, 0) << where;
    EXPECT_FALSE(sketch->m_bHighlighting) << where;
  }
}

TEST(RcgGeometrySketches, EachSectionShowsTheLettersOfItsFields) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"CRudalTegneInfoRBGeom", {"h", "h", "b"}},
      {"CRudalTegneInfoTBGeom", {"h", "h", "t", "t", "bfv", "b", "bfh"}},
      {"CRudalTegneInfoDekGeom", {"t", "t"}},
      {"CRudalTegneInfoVBGeom", {"bw", "z", "y", "z", "y"}},
  };
  for (const auto& [name, labels] : cases) {
    std::unique_ptr<CRudalTegneInfo> sketch(
        DynamicDowncast<CRudalTegneInfo>(CRuntimeClass::FromName(name)->CreateObject()));
    SketchRecorder r;
    sketch->DrawSketch(r, 400, 200);
    EXPECT_EQ(r.Labels(), labels) << name;
    EXPECT_TRUE(r.Highlighted().empty()) << name;
  }
}

// The result sketches highlight the part of the focused result column.
TEST(RcgResultSketches, AResultColumnHighlightsItsPartOfTheSketch) {
  auto highlighted = [](const char* name, int table, int field) {
    std::unique_ptr<CHovedTegneInfo> sketch(
        DynamicDowncast<CHovedTegneInfo>(CRuntimeClass::FromName(name)->CreateObject()));
    sketch->SetCurrent(nullptr, 0, table, field);
    SketchRecorder r;
    sketch->DrawSketch(r);
    EXPECT_EQ(r.OpenPens(), 0) << name << " " << field;
    EXPECT_FALSE(sketch->m_bHighlighting) << name << " " << field;
    return r.Highlighted();
  };
  // The bottom-moment capacity and the crack table's permanent moment are both
  // the moments at the section; the shear utilisation is the shear part.
  const auto moments = highlighted("CBetKrefterTegneInfo", 2076, 3592);
  EXPECT_FALSE(moments.empty());
  EXPECT_EQ(highlighted("CBetKrefterTegneInfo", 2078, 3684), moments);
  const auto shear = highlighted("CBetKrefterTegneInfo", 2075, 3620);
  EXPECT_FALSE(shear.empty());
  EXPECT_NE(shear, moments);
  const auto place = highlighted("CBetKrefterTegneInfo", 2085, 3548);
  EXPECT_FALSE(place.empty());
  EXPECT_NE(place, moments);
  EXPECT_TRUE(highlighted("CBetKrefterTegneInfo", 2076, 4711).empty());
  const auto largest = highlighted("CForskyBetTegneInfo", 2079, 3744);
  const auto smallest = highlighted("CForskyBetTegneInfo", 2079, 3748);
  EXPECT_FALSE(largest.empty());
  EXPECT_FALSE(smallest.empty());
  EXPECT_NE(largest, smallest);
  EXPECT_EQ(highlighted("CForskyBetTegneInfo", 2085, 3568), largest);
}

TEST(RcgReinforcementSketches, TheStirrupTablesFieldsHighlightTheirOwnParts) {
  auto highlighted = [](CHovedTegneInfo& sketch, int table, int field) {
    sketch.SetCurrent(nullptr, 0, table, field);
    SketchRecorder r;
    sketch.DrawSketch(r);
    EXPECT_EQ(r.OpenPens(), 0) << field;
    EXPECT_EQ(r.OpenBrushes(), 0) << field;
    EXPECT_FALSE(sketch.m_bHighlighting) << field;
    return r.Highlighted();
  };
  CBoyleArmTegneInfo stirrupTable(1);
  // The spacing field: only the "cc" dimension; the span number: only the span's outline.
  const auto spacing = highlighted(stirrupTable, 2087, 3332);
  ASSERT_EQ(spacing.size(), 1u);
  EXPECT_NE(spacing.front().find("cc"), std::string::npos) << spacing.front();
  const auto span = highlighted(stirrupTable, 2087, 3324);
  ASSERT_EQ(span.size(), 1u);
  EXPECT_EQ(span.front().rfind("polyline", 0), 0u) << span.front();
  EXPECT_EQ(highlighted(stirrupTable, 2087, 3320).size(), 5u);  // the diameter: the five stirrups
  // The required bottom reinforcement of the proposal table lights the bottom bar alone.
  CBoyleArmTegneInfo proposals(0);
  const auto bottom = highlighted(proposals, 2084, 3380);
  ASSERT_EQ(bottom.size(), 1u);
  EXPECT_EQ(bottom.front().rfind("polyline", 0), 0u) << bottom.front();
  EXPECT_EQ(highlighted(proposals, 2084, 3388).size(), 3u);  // the three stirrups of the first span
  // With the stirrups hidden no stirrup line is drawn.
  CBoyleArmTegneInfo hidden(0, false);
  EXPECT_TRUE(highlighted(hidden, 2084, 3388).empty());
  // The bottom-bar table lights the lower bar's start dimension, the top-bar table nothing there.
  CStrekkArmTegneInfo bottomBars(1), topBars(0);
  const auto start = highlighted(bottomBars, 2066, 3284);
  ASSERT_EQ(start.size(), 1u);
  EXPECT_NE(start.front().find("X1"), std::string::npos);
  EXPECT_TRUE(highlighted(topBars, 2066, 3284).empty());
  EXPECT_EQ(highlighted(topBars, 2067, 3284).size(), 1u);
  // The general data: a lap joint of the top bars lights its two bars, the
  // curtailed span its span and nothing else.
  CGenArmerTegneInfo general;
  EXPECT_EQ(highlighted(general, 2080, 3984), (std::vector<std::string>{"polyline 0,515 20,525 520,525 540,515",
                                                                        "polyline 460,540 480,550 930,550 950,540"}));
  EXPECT_EQ(highlighted(general, 2071, 3962).size(), 1u);
  EXPECT_TRUE(highlighted(general, 2071, 4711).empty());
}

}  // namespace
}  // namespace rcgapp
