// The load figure against a load case: bands scaled to the largest load, the
// trapezoid with a change of sign, loads added with their default magnitude,
// point loads stepping into the next span when moved, and the message when
// no load case is shown.
#include <gtest/gtest.h>

#include <memory>

#include "beam/statics_ui/load_figure.h"
#include "engine/statics/beam_layouts.h"
#include "engine/statics/beam_loads.h"
#include "platform/core/resources.h"
#include "tests/beam_ui/graphics_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace {

using beamgfx::BeamDocument;
using tvxtest::ScriptedMessageBox;

struct LoadBeam : BeamDocument {
  explicit LoadBeam(std::initializer_list<float> lengths = {6000, 6000, 6000}) {
    CBeamBuilder b(run);
    b.AddSection("300x600", 180000.0f, 5.4e9f);
    for (float l : lengths) b.AddSpan(l);
    loadCase = b.AddLoadCase("G");
    figure = std::make_unique<CLoadFigure>(5000.0f, 50000.0f, 500.0f);
    figure->m_pDocument = &doc;
    figure->BindData();
  }
  void Show() { figure->ShowLoadCase(loadCase); }
  CEnkLastKBRec* Add(int kind, int span, float x1, float extent, float v1, float v2 = 0) {
    return CBeamBuilder::AddLoad(loadCase, kind, Span(span), x1, extent, v1, v2);
  }
  CTvxRecord* Load(int row) { return loadCase->GetLoads()->GetRecord(row); }
  int LoadCount() { return loadCase->GetLoads()->GetCount(); }

  CLastKBRec* loadCase = nullptr;
  std::unique_ptr<CLoadFigure> figure;
};

TEST(LoadFigureLayout, BandsAreScaledToTheLargestLoadOfTheCase) {
  LoadBeam beam;
  beam.Add(BEAM_LOAD_POINT, 0, 1000, 0, 20);
  beam.Add(BEAM_LOAD_POINT, 1, 1000, 0, 1);
  beam.Show();
  float base = 0, top = 0;
  static_cast<CPunktLastDrawObject*>(beam.figure->GetLoad(0))->Arrow(base, top);
  EXPECT_NEAR(top - base, 1000, 0.01);
  // The small load is drawn at the least height, not 50.
  static_cast<CPunktLastDrawObject*>(beam.figure->GetLoad(1))->Arrow(base, top);
  EXPECT_NEAR(top - base, 150, 0.01);
}

TEST(LoadFigureLayout, EachKindHasItsBandAboveTheOnesBelow) {
  struct Case {
    BeamLoadLayout maxima;
    float scale, trapezoidBase, pointBase, total;
  } cases[] = {
      // uniform 10 kN/m and point 30 kN: k = 1000/30, the uniform band 333.3 + 400
      {{.point = 30, .uniform = 10}, 1000.0f / 30, 733.33f, 733.33f, 733.33f + 1400},
      // a small uniform load still gets 150 + 400
      {{.point = 100, .uniform = 1}, 10, 550, 550, 550 + 1400},
      // only trapezoids: the point band starts above them
      {{.trapezoid = 8}, 125, 0, 1400, 1400},
      {{}, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    BeamLoadLayout l = c.maxima;
    l.Compute();
    EXPECT_NEAR(l.scale, c.scale, 0.01);
    EXPECT_NEAR(l.trapezoidBase, c.trapezoidBase, 0.01);
    EXPECT_NEAR(l.pointBase, c.pointBase, 0.01);
    EXPECT_NEAR(l.momentBase, c.pointBase, 0.01);
    EXPECT_NEAR(l.totalHeight, c.total, 0.01);
  }
}

TEST(LoadFigureTrapezoid, ASignChangeCrossesZeroWhereTheLoadDoes) {
  struct Case {
    float q1, q2, extent;
    float crossing, B, H, lift;  // lift: zero line above the band base
  } cases[] = {
      {5, -5, 2000, 1000, 500, -500, 500},
      // ends of 50 and -50 are drawn 75 and -75: both scaled by 150/100
      {0.5f, -0.5f, 2000, 1000, 75, -75, 75},
      // no change of sign: each end at least 150, the zero line stays
      {1, 3, 2000, -1, 150, 300, 0},
      // both ends below zero: the zero line is lifted by the larger
      {-2, -4, 2000, -1, -200, -400, 400},
  };
  for (const Case& c : cases) {
    LoadBeam beam;
    beam.Add(BEAM_LOAD_TRAPEZOID, 0, 1000, c.extent, c.q1, c.q2);
    beam.Show();
    BeamLoadLayout k100{.trapezoid = 10};
    beam.figure->Layout(k100, false);  // k = 100
    auto* load = static_cast<CTrapesLastDrawObject*>(beam.figure->GetLoad(0));
    const CTrapesLastDrawObject::Shape s = load->ComputeShape();
    ASSERT_TRUE(s.drawn);
    EXPECT_FLOAT_EQ(s.J, 1000);
    EXPECT_FLOAT_EQ(s.K, 1000 + c.extent);
    EXPECT_NEAR(s.F, c.crossing, 0.01) << c.q1 << " " << c.q2;
    EXPECT_NEAR(s.B, c.B, 0.01) << c.q1 << " " << c.q2;
    EXPECT_NEAR(s.H, c.H, 0.01) << c.q1 << " " << c.q2;
    EXPECT_NEAR(s.I - load->GetBandBase(), c.lift, 0.01) << c.q1 << " " << c.q2;
  }
}

TEST(LoadFigureTrapezoid, ArrowsEveryQuarterMetreOnLongRunsAndAtTheEndsOnShortOnes) {
  const std::vector<float> crossing = CTrapesLastDrawObject::ArrowPositions(1000, 1000, 500, 0);
  EXPECT_EQ(crossing, (std::vector<float>{1000, 1250, 1500, 1750}));
  const std::vector<float> shortRun = CTrapesLastDrawObject::ArrowPositions(0, 400, 150, 150);
  EXPECT_EQ(shortRun, (std::vector<float>{0, 400}));
}

TEST(LoadFigureAdd, WithoutALoadCaseNothingIsAdded) {
  LoadBeam beam;
  ScriptedMessageBox box;
  box.ExpectText("Har ikke noe lasttilfelle å legge lasten i.");
  EXPECT_FALSE(beam.figure->AddLoadAt(BEAM_LOAD_POINT, 3000, -1));
  EXPECT_EQ(beam.LoadCount(), 0);
}

TEST(LoadFigureAdd, APointLoadLandsInItsSpanWithTheMagnitudeOfTheFirst) {
  LoadBeam beam;
  beam.Show();
  ASSERT_TRUE(beam.figure->AddLoadAt(BEAM_LOAD_POINT, 8500, -1));
  ASSERT_EQ(beam.LoadCount(), 1);
  CTvxRecord* first = beam.Load(0);
  EXPECT_EQ(first->GetInt(CEnkLastTvxRec::colType), BEAM_LOAD_POINT);
  EXPECT_EQ(first->GetPtr(CEnkLastTvxRec::colMember), beam.Span(1));
  EXPECT_FLOAT_EQ(first->GetFloat(CEnkLastTvxRec::colX1), 2500);
  const float magnitude = first->GetFloat(CEnkLastTvxRec::colValue1);
  EXPECT_NE(magnitude, 0);
  // A second point load takes the magnitude of the first.
  first->SetFloat(42, TVX_SET_FROM_CONTROL, nullptr, CEnkLastTvxRec::colValue1);
  ASSERT_TRUE(beam.figure->AddLoadAt(BEAM_LOAD_POINT, 1000, -1));
  EXPECT_FLOAT_EQ(beam.Load(1)->GetFloat(CEnkLastTvxRec::colValue1), 42);
  EXPECT_EQ(beam.figure->GetLoadCount(), 2);
}

TEST(LoadFigureAdd, AClickWithTheTrapezoidToolCoversTheRestOfTheSpan) {
  LoadBeam beam;
  beam.Show();
  ASSERT_TRUE(beam.figure->AddLoadAt(BEAM_LOAD_TRAPEZOID, 7000, 7000.5f));
  ASSERT_EQ(beam.LoadCount(), 1);
  EXPECT_FLOAT_EQ(beam.Load(0)->GetFloat(CEnkLastTvxRec::colX1), 1000);
  EXPECT_FLOAT_EQ(beam.Load(0)->GetFloat(CEnkLastTvxRec::colExtent), 5000);
}

TEST(LoadFigureAdd, OutsideTheBeamNothingIsAdded) {
  LoadBeam beam;
  beam.Show();
  EXPECT_FALSE(beam.figure->AddLoadAt(BEAM_LOAD_POINT, 19000, -1));
  EXPECT_EQ(beam.LoadCount(), 0);
}

TEST(LoadFigureMove, APointLoadStepsIntoTheNextSpanAndStopsAtTheBeamEnd) {
  struct Case {
    int span;
    float x1, dx;
    int toSpan;
    float toX1;
  } cases[] = {
      {1, 5800, 500, 2, 300},   // 300 past the end of span 1 of 3
      {2, 5800, 500, 2, 6000},  // the last span: stops at its end
      {1, 200, -500, 0, 5700},  // back into span 0
      {0, 200, -500, 0, 0},     // the first span: stops at its start
  };
  for (const Case& c : cases) {
    LoadBeam beam;
    beam.Add(BEAM_LOAD_POINT, c.span, c.x1, 0, 10);
    beam.Show();
    beam.figure->GetLoad(0)->MoveAlong(c.dx);
    EXPECT_EQ(beam.Load(0)->GetPtr(CEnkLastTvxRec::colMember), beam.Span(c.toSpan)) << c.span << " " << c.dx;
    EXPECT_FLOAT_EQ(beam.Load(0)->GetFloat(CEnkLastTvxRec::colX1), c.toX1) << c.span << " " << c.dx;
    EXPECT_FLOAT_EQ(beam.figure->GetLoad(0)->m_x1, c.toX1);  // the symbol follows the row
  }
}

TEST(LoadFigureData, ARetypedRowGetsTheSymbolOfItsNewType) {
  LoadBeam beam;
  beam.Add(BEAM_LOAD_UNIFORM, 0, 0, 0, 10);
  beam.Show();
  beam.figure->ChangeLoadType(beam.figure->GetLoad(0), BEAM_LOAD_POINT);
  EXPECT_EQ(beam.Load(0)->GetInt(CEnkLastTvxRec::colType), BEAM_LOAD_POINT);
  EXPECT_TRUE(dynamic_cast<CPunktLastDrawObject*>(beam.figure->GetLoad(0)));
}

}  // namespace
