// The printed input figures of a beam of many short spans: the span numbers
// and lengths of the beam figure and the values of the load figure are
// never drawn over one another. Beams of 1 to 40 spans of 0.5 to 20 m with
// loads of every kind are drawn as the printout draws them onto a surface
// that measures text as the print file does (Arial advances at 8 pt over the
// figure's 170 mm); the boxes of the texts drawn are compared pairwise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "beam/statics_ui/beam_figure.h"
#include "beam/statics_ui/load_figure.h"
#include "tests/beam_ui/graphics_fixture.h"
#include "tests/beam_ui/sketch_recorder.h"

namespace {

struct TextBox {
  std::string text;
  float left, bottom, right, top;
};

// A recorder that measures text as a printed figure does and keeps the box
// of every text drawn, the dimension lines' values among them.
class MeasuringRecorder : public sketchtest::SketchRecorder {
 public:
  MeasuringRecorder(float worldWidth, float mmPerWorldY) : m_mmPerWorldY(mmPerWorldY) {
    // The figure's block: 170 mm less two 2 mm margins.
    m_mmPerWorldX = 166.0f / worldWidth;
  }
  std::vector<TextBox> boxes;

  float GetTextWidth(const char* text) override { return Em(text) * kEmMm / m_mmPerWorldX; }
  float GetTextHeight() override { return 1.15f * kEmMm / m_mmPerWorldY; }
  void SetTextAlign(UINT align, bool) override { m_align = align; }
  void TextOut(float x, float y, const char* text) override {
    Box(x, y, text, m_align);
    SketchRecorder::TextOut(x, y, text);
  }
  void DimensionLine(float x1, float y1, float x2, float y2, float value, const char* format, int flags) override {
    if (flags & 1) {
      char text[64];
      std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
      Box((x1 + x2) / 2, (y1 + y2) / 2, text, (flags & 0x10 ? TA_TOP : TA_BOTTOM) | TA_CENTER);
    }
    SketchRecorder::DimensionLine(x1, y1, x2, y2, value, format, flags);
  }

 private:
  static constexpr float kEmMm = 8.0f / 72.0f * 25.4f;
  // Arial's advances (thousandths of an em) of the characters labels use.
  static float Em(const char* text) {
    float em = 0;
    for (const char* p = text; *p; ++p) {
      const char c = *p;
      em += (c >= '0' && c <= '9')               ? 0.556f
            : (c == '(' || c == ')' || c == '-') ? 0.333f
            : (c == ',' || c == '.' || c == ' ') ? 0.278f
                                                 : 0.667f;
    }
    return em;
  }
  void Box(float x, float y, const char* text, UINT align) {
    const float w = GetTextWidth(text), h = GetTextHeight();
    float left = x;
    if ((align & TA_CENTER) == TA_CENTER)
      left = x - w / 2;
    else if (align & TA_RIGHT)
      left = x - w;
    const float bottom = (align & TA_BOTTOM) ? y : y - h;
    boxes.push_back({text, left, bottom, left + w, bottom + h});
  }
  float m_mmPerWorldX;
  float m_mmPerWorldY;
  UINT m_align = 0;
};

std::string Overlap(const std::vector<TextBox>& boxes) {
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      const TextBox& a = boxes[i];
      const TextBox& b = boxes[j];
      if (a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top)
        return "\"" + a.text + "\" at " + std::to_string(a.left) + " runs into \"" + b.text + "\" at " +
               std::to_string(b.left);
    }
  return {};
}

struct GeneratedBeam : beamgfx::BeamDocument {
  explicit GeneratedBeam(std::mt19937& random) {
    CBeamBuilder b(run);
    b.AddSection("300x600", 180000.0f, 5.4e9f);
    const int spans = std::uniform_int_distribution<int>(1, 40)(random);
    std::uniform_real_distribution<float> length(500.0f, 20000.0f);
    for (int i = 0; i < spans; ++i) b.AddSpan(std::round(length(random) / 50.0f) * 50.0f);
    std::uniform_real_distribution<float> value(-50.0f, 150.0f), place(0.1f, 0.9f);
    loadCase = b.AddLoadCase("G");
    for (int i = 0; i < spans; ++i) {
      const float l = Length(i);
      CBeamBuilder::AddLoad(loadCase, BEAM_LOAD_UNIFORM, Span(i), 0, 0, value(random));
      switch (std::uniform_int_distribution<int>(0, 3)(random)) {
        case 0: CBeamBuilder::AddLoad(loadCase, BEAM_LOAD_POINT, Span(i), place(random) * l, 0, value(random)); break;
        case 1: CBeamBuilder::AddLoad(loadCase, BEAM_LOAD_MOMENT, Span(i), place(random) * l, 0, value(random)); break;
        case 2:
          CBeamBuilder::AddLoad(loadCase, BEAM_LOAD_TRAPEZOID, Span(i), 0.25f * l, 0.5f * l, value(random),
                                value(random));
          break;
        default: break;
      }
    }
  }
  CLastKBRec* loadCase = nullptr;
};

// Both figures as the printout draws them (beam_graphics_print.cpp): the
// world is 1.1 times the beam wide, 0.0125 mm a unit upward.
TEST(PrintedInputFigures, NoLabelRunsIntoAnotherOnBeamsOfOneToFortySpans) {
  std::mt19937 random(9801);
  int drawnWithSkips = 0;
  for (int n = 0; n < 60; ++n) {
    GeneratedBeam beam(random);
    const float length = beam.TotalLength();
    {
      CBeamFigure figure(5000, 50000, 500, true);
      figure.BindTo(beam.run);
      figure.RebuildObjects();
      MeasuringRecorder recorder(1.1f * length, 0.0125f);
      figure.Draw(&recorder);
      EXPECT_EQ(Overlap(recorder.boxes), "") << beam.SpanCount() << " spans, beam figure";
      // Span 1's number and length always show.
      ASSERT_GE(recorder.boxes.size(), 2u);
      EXPECT_TRUE(
          std::any_of(recorder.boxes.begin(), recorder.boxes.end(), [](const TextBox& b) { return b.text == "(1)"; }));
      if (static_cast<int>(recorder.boxes.size()) < 2 * beam.SpanCount()) ++drawnWithSkips;
    }
    {
      CLoadFigure figure(5000, 50000, 500);
      figure.BindTo(beam.run);
      figure.ShowLoadCase(beam.loadCase);
      BeamLoadLayout maxima;
      figure.GetLargestLoads(maxima.point, maxima.moment, maxima.uniform, maxima.trapezoid);
      figure.Layout(maxima, false);
      MeasuringRecorder recorder(1.1f * length, 0.0125f);
      figure.Draw(&recorder);
      EXPECT_EQ(Overlap(recorder.boxes), "") << beam.SpanCount() << " spans, load figure";
      EXPECT_FALSE(recorder.boxes.empty());
    }
  }
  // The generator reaches beams too short a span for every label.
  EXPECT_GT(drawnWithSkips, 5);
}

// A few wide spans keep every label: 3 spans of 6 m show (1) to (3), each
// span's section name and symbol text, 6000 three times, and each uniform
// load's value.
TEST(PrintedInputFigures, WideSpansKeepEveryLabel) {
  beamgfx::BeamDocument beam;
  CBeamBuilder b(beam.run);
  b.UniformBeam(3, 6000, 10);
  CBeamFigure figure(5000, 50000, 500, true);
  figure.BindTo(beam.run);
  figure.RebuildObjects();
  MeasuringRecorder recorder(1.1f * 18000, 0.0125f);
  figure.Draw(&recorder);
  std::vector<std::string> texts;
  for (const TextBox& box : recorder.boxes) texts.push_back(box.text);
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"(1)", "(2)", "(3)", "300x600", "300x600", "300x600", "6000", "6000",
                                             "6000", "AI", "AI", "AI"}));

  CLoadFigure loads(5000, 50000, 500);
  loads.BindTo(beam.run);
  loads.ShowLoadCase(beam.run->GetLoadCases()->GetRecord(0));
  BeamLoadLayout maxima;
  loads.GetLargestLoads(maxima.point, maxima.moment, maxima.uniform, maxima.trapezoid);
  loads.Layout(maxima, false);
  MeasuringRecorder loadRecorder(1.1f * 18000, 0.0125f);
  loads.Draw(&loadRecorder);
  EXPECT_EQ(loadRecorder.boxes.size(), 3u);
}

}  // namespace
