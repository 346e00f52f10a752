// The support symbols the beam figure draws for each support type, on screen
// and in print alike: a spring is drawn as a spring, a free end is only a hit
// area.
#include <gtest/gtest.h>

#include <memory>

#include "beam/statics_ui/beam_figure.h"
#include "engine/statics/beam_load_formulas.h"
#include "tests/beam_ui/graphics_fixture.h"
#include "tests/beam_ui/sketch_recorder.h"

namespace {

TEST(BeamFigureSupportSymbols, EachTypeDrawsItsOwnSymbolASpringToo) {
  struct Case {
    int type;
    bool drawn;
  } cases[] = {
      {BEAM_SUPPORT_FREE, true},         {BEAM_SUPPORT_SPRING, true},  {BEAM_SUPPORT_COLUMN_BELOW, true},
      {BEAM_SUPPORT_COLUMN_ABOVE, true}, {BEAM_SUPPORT_COLUMNS, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    beamgfx::BeamDocument doc;
    CBeamBuilder b(doc.run);
    b.AddSection("300x600", 180000.0f, 5.4e9f);
    b.AddSpan(6000);
    b.AddSpan(6000);
    b.SetSupport(1, c.type, 2.0e10f);
    CBeamFigure figure(5000.0f, 50000.0f, 500.0f, false);
    figure.m_pDocument = &doc.doc;
    figure.BindData();
    figure.RebuildObjects();
    ASSERT_EQ(figure.GetSupportCount(), 3);
    CSupportFigObj* support = figure.GetSupport(1);
    sketchtest::SketchRecorder drawing;
    support->Draw(&drawing);
    EXPECT_EQ(!drawing.strokes.empty(), c.drawn);
    // Every support keeps a hit area, so that it can be picked, dragged and deleted.
    ASSERT_NE(support->Symbol(), nullptr);
    EXPECT_GT(support->Symbol()->m_width, 0);
    EXPECT_GT(support->Symbol()->m_height, 0);
  }
}

TEST(BeamFigureSupportSymbols, ASpringOfAStoredDocumentShowsASpringInPlaceOfTheTriangle) {
  beamgfx::BeamDocument doc;
  CBeamBuilder b(doc.run);
  b.AddSection("300x600", 180000.0f, 5.4e9f);
  b.AddSpan(6000);
  b.AddSpan(6000);
  CBeamFigure figure(5000.0f, 50000.0f, 500.0f, false);
  figure.m_pDocument = &doc.doc;
  figure.BindData();
  figure.RebuildObjects();
  auto strokes = [&] {
    sketchtest::SketchRecorder drawing;
    figure.GetSupport(1)->Draw(&drawing);
    return drawing.strokes.size();
  };
  const size_t triangle = strokes();
  ASSERT_GT(triangle, 0u);
  doc.Node(1)->SetInt(BEAM_SUPPORT_SPRING, TVX_SET_FROM_CONTROL, nullptr, CKnuteOpplKBElem::colType);
  EXPECT_NE(dynamic_cast<CSpringSupportDrawObject*>(figure.GetSupport(1)->Symbol()), nullptr);
  EXPECT_GT(strokes(), 0u);
  EXPECT_NE(strokes(), triangle);
  doc.Node(1)->SetInt(BEAM_SUPPORT_FREE, TVX_SET_FROM_CONTROL, nullptr, CKnuteOpplKBElem::colType);
  EXPECT_NE(dynamic_cast<CSimpleSupportDrawObject*>(figure.GetSupport(1)->Symbol()), nullptr);
  EXPECT_EQ(strokes(), triangle);
}

}  // namespace
