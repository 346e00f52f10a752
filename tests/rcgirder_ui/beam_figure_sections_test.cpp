// The concrete beam's figure of spans: each span shows the symbol of the
// cross-section it is given in the span table ("AI" while it has none), at
// once and without a rebuild of the figure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "beam/statics_ui/beam_figure.h"
#include "engine/statics/beam_layouts.h"
#include "tests/beam_ui/sketch_recorder.h"
#include "tests/rcgirder_ui/rcgui_fixture.h"

namespace {

using RcgBeamFigure = rcgui::WindowTest;

// What a span of the figure draws below the beam: "AI", a rectangle, a T
// or a polygon; and the texts it writes.
std::string SymbolOf(CBeamFigure& figure, int span, std::vector<std::string>* texts = nullptr) {
  sketchtest::SketchRecorder drawing;
  figure.GetSpan(span)->Draw(&drawing);
  std::string symbol;
  for (const sketchtest::Stroke& s : drawing.strokes) {
    const std::string kind = s.what.substr(0, s.what.find(' '));
    if (kind == "text") {
      if (texts) texts->push_back(s.text);
      if (s.text == "AI") symbol += "AI";
    }
    // The beam's own band is the first rectangle, at y 0 to -150.
    if (kind == "rect" && s.what.find(",-150") == std::string::npos) symbol += "rect";
    if (kind == "poly") symbol += "poly" + std::to_string(std::count(s.what.begin(), s.what.end(), ' '));
  }
  return symbol;
}

TEST_F(RcgBeamFigure, ASectionChosenInTheSpanTableShowsItsSymbolAtOnce) {
  rcgui::Girder g(1);
  g.AddSpan(6000);
  g.AddSpan(5000);
  // Sections made after the spans, as a user of a new document does.
  g.AddSection(BET_GEOM_RECTANGLE)->StoreString("R300x500", CTGeomTvxRec::colName);
  g.AddSection(BET_GEOM_TEE)->StoreString("T", CTGeomTvxRec::colName);
  CBeamFigure figure(5000.0f, 50000.0f, 500.0f, false);
  figure.m_pDocument = &g.doc;
  figure.BindData();
  figure.RebuildObjects();
  ASSERT_EQ(figure.GetSpanCount(), 2);
  EXPECT_EQ(SymbolOf(figure, 0), "AI");
  EXPECT_EQ(SymbolOf(figure, 1), "AI");

  CStavKBInfo table;
  table.AttachSource(g.run);
  struct Step {
    const char* section;
    int span;
    const char* symbol;  // of span 0, then of span 1
    const char* other;
  } steps[] = {
      {"R300x500", 0, "rect", "AI"},
      {"T", 0, "poly8", "AI"},  // the span's record is replaced by one of the new kind
      {"R300x500", 1, "poly8", "rect"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.section) + " on span " + std::to_string(s.span + 1));
    ASSERT_TRUE(table.SetString(s.section, TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER, nullptr,
                                CStavKBInfo::vcSectionName, s.span));
    std::vector<std::string> texts;
    EXPECT_EQ(SymbolOf(figure, s.span == 0 ? 0 : 1, &texts), s.span == 0 ? s.symbol : s.other);
    EXPECT_NE(std::find(texts.begin(), texts.end(), s.section), texts.end());
    EXPECT_EQ(SymbolOf(figure, s.span == 0 ? 1 : 0), s.span == 0 ? s.other : s.symbol);
  }
}

}  // namespace
