// A curve in utilisation mode: the stretches where the utilisation reaches
// 1.0 are filled in the colour of exceedances, between the curve and the
// level of 1.0, up to where the curve crosses that level.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "beam/statics_ui/beam_figure.h"
#include "beam/statics_ui/envelope.h"
#include "engine/statics/beam_solver.h"
#include "engine/statics/list_ids.h"
#include "tests/beam_ui/graphics_fixture.h"
#include "tests/beam_ui/sketch_recorder.h"

namespace {

using beamgfx::BeamDocument;

std::vector<CTvxPoint> Corners(const std::string& what) {
  std::vector<CTvxPoint> out;
  std::istringstream in(what.substr(what.find(' ') + 1));
  std::string pair;
  while (in >> pair) {
    float x = 0, y = 0;
    if (std::sscanf(pair.c_str(), "%f,%f", &x, &y) == 2) out.push_back({x, y});
  }
  return out;
}

TEST(UtilisationCurve, StretchesAtOrAboveOneAreFilledUpToTheCrossingOfOne) {
  BeamDocument beam;
  CBeamBuilder(beam.run).UniformBeam(1, 6000, 10);
  auto* request = static_cast<CStaBjeBerRec*>(beam.run->GetModelList(TEK_LIST_CALC_REQUEST)->GetRecord(0));
  ASSERT_NE(request->RunCalculation(), 0);
  CTvxRecordList* sections = beam.Span(0)->GetSections();
  ASSERT_GE(sections->GetCount(), 7);
  // Utilisations along the span: up through 1.0 at section 1, down through
  // it towards section 2, above it from section 4 to 5.
  const float values[] = {0.5f, 1.3f, 0.8f, 0.5f, 1.2f, 1.5f, 0.5f};
  std::vector<float> x;
  for (int j = 0; j < sections->GetCount(); ++j) {
    CTvxRecord* section = sections->GetRecord(j);
    x.push_back(section->GetFloat(0));
    BeamSectionResults(section, TEK_LIST_SECTION_EXTREMES)->GetRecord(0)->StoreFloat(j < 7 ? values[j] : 0.5f, 5);
  }
  CMinMaxFigure figure(5000, 50000, 500, TEK_LIST_SECTION_EXTREMES, 0, 5, -1, false, true, 0);
  figure.m_pDocument = &beam.doc;
  figure.BindData();
  sketchtest::SketchRecorder drawing;
  figure.Draw(&drawing);

  // The largest utilisation, 1.5, is drawn 1000 high: the level of 1.0 lies at 666.7.
  const float one = 1000.0f / 1.5f;
  std::vector<std::vector<CTvxPoint>> fills;
  for (const sketchtest::Stroke& s : drawing.strokes)
    if (s.what.rfind("poly ", 0) == 0 && s.brushColour == BeamColour(BEAM_COLOUR_EXCEEDED))
      fills.push_back(Corners(s.what));
  struct Expected {
    const char* what;
    std::vector<CTvxPoint> corners;
  } expected[] = {
      // 0.5 to 1.3: crosses 1.0 at 5/8 of the way.
      {"rising through one", {{x[1], 1.3f * one}, {x[0] + 0.625f * (x[1] - x[0]), one}, {x[1], one}}},
      // 1.3 to 0.8: crosses 1.0 at 60 % of the way.
      {"falling through one", {{x[1], 1.3f * one}, {x[1] + 0.6f * (x[2] - x[1]), one}, {x[1], one}}},
      {"rising again", {{x[4], 1.2f * one}, {x[3] + (0.5f / 0.7f) * (x[4] - x[3]), one}, {x[4], one}}},
      // Both ends above 1.0: the quadrilateral between the curve and the level of 1.0.
      {"above one", {{x[4], one}, {x[4], 1.2f * one}, {x[5], 1000.0f}, {x[5], one}}},
      {"falling again", {{x[5], 1000.0f}, {x[5] + 0.5f * (x[6] - x[5]), one}, {x[5], one}}},
  };
  ASSERT_EQ(fills.size(), std::size(expected)) << "nothing is filled between 0.8 and 0.5";
  for (size_t i = 0; i < fills.size(); ++i) {
    ASSERT_EQ(fills[i].size(), expected[i].corners.size()) << expected[i].what;
    for (size_t c = 0; c < fills[i].size(); ++c) {
      EXPECT_NEAR(fills[i][c].x, expected[i].corners[c].x, 0.5f) << expected[i].what << " corner " << c;
      EXPECT_NEAR(fills[i][c].y, expected[i].corners[c].y, 0.5f) << expected[i].what << " corner " << c;
    }
  }
  // Utilisations carry two decimals and no sign change.
  EXPECT_EQ(figure.LabelText(1.3f), "1,30");
}

}  // namespace
