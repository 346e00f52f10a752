#pragma once
// A seeded generator of continuous beams as the beam forms take them: one
// to five spans of 1 to 15 m, end supports simple, clamped, on springs or
// (beside another span) a free cantilever end, inner supports simple or on
// springs, a permanent and a variable load case each with
// uniform, point, moment and trapezoidal loads anywhere on the spans, and
// the EN 1990 combinations the program generates. The cross-sections are
// the caller's (each program has its own).
#include <cstdint>
#include <random>
#include <string>

#include "engine/statics/beam_builder.h"
#include "engine/statics/beam_load_formulas.h"

namespace tvxtest {

// Whole numbers in [lo, hi] from the generator's raw output, the same on
// every platform.
inline int DrawInt(std::mt19937& rng, int lo, int hi) {
  return lo + static_cast<int>(rng() % static_cast<uint32_t>(hi - lo + 1));
}

// Spans, supports, loads and combinations of one drawn beam; what was drawn,
// for the failure message.
inline std::string DrawBeamInto(CBeamBuilder& b, std::mt19937& rng) {
  const int spans = DrawInt(rng, 1, 5);
  std::string what = std::to_string(spans) + " spans";
  for (int i = 0; i < spans; ++i) {
    b.AddSpan(250.0f * static_cast<float>(DrawInt(rng, 4, 60)));
    what += " " + std::to_string(static_cast<int>(b.Span(i)->GetLength()));
  }
  what += ", supports";
  for (int i = 0; i <= spans; ++i) {
    const bool end = i == 0 || i == spans;
    int type = BEAM_SUPPORT_FREE;
    switch (DrawInt(rng, 0, 5)) {
      // Only an end may be clamped: the support form refuses it inside.
      case 1: type = end ? BEAM_SUPPORT_CLAMPED : BEAM_SUPPORT_FREE; break;
      case 2: type = BEAM_SUPPORT_SPRING; break;
      // A free end needs the span beside it held at its other end twice over.
      case 3: type = end && spans >= 2 && i == spans ? BEAM_SUPPORT_CANTILEVER : BEAM_SUPPORT_FREE; break;
      default: break;
    }
    b.SetSupport(i, type, type == BEAM_SUPPORT_SPRING ? 1e9f * static_cast<float>(DrawInt(rng, 1, 1000)) : 0.0f);
    what += " " + std::to_string(type);
  }
  CLastKBRec* permanent = b.AddLoadCase("Egenlast", 1);
  CLastKBRec* variable = b.AddLoadCase("Nyttelast", 2, true);
  for (CLastKBRec* loadCase : {permanent, variable})
    for (int i = 0; i < spans; ++i) {
      CStavTvxElem* span = b.Span(i);
      const int length = static_cast<int>(span->GetLength());
      CBeamBuilder::AddLoad(loadCase, BEAM_LOAD_UNIFORM, span, 0, 0, static_cast<float>(DrawInt(rng, 1, 60)));
      if (DrawInt(rng, 0, 1)) {
        const float x = static_cast<float>(DrawInt(rng, 0, length / 100) * 100);
        CBeamBuilder::AddLoad(loadCase, BEAM_LOAD_POINT, span, x, 0, static_cast<float>(DrawInt(rng, 1, 300)));
      }
      if (DrawInt(rng, 0, 2) == 0) {
        const float x = static_cast<float>(DrawInt(rng, 0, length / 100) * 100);
        CBeamBuilder::AddLoad(loadCase, BEAM_LOAD_MOMENT, span, x, 0, static_cast<float>(DrawInt(rng, -100, 100)));
      }
      if (DrawInt(rng, 0, 1)) {
        const int x1 = DrawInt(rng, 0, length / 100 - 1) * 100;
        const float extent = static_cast<float>(DrawInt(rng, 1, (length - x1) / 100) * 100);
        CBeamBuilder::AddLoad(loadCase, BEAM_LOAD_TRAPEZOID, span, static_cast<float>(x1), extent,
                              static_cast<float>(DrawInt(rng, 0, 40)), static_cast<float>(DrawInt(rng, 0, 40)));
      }
    }
  b.GenerateCombinations();
  return what;
}

}  // namespace tvxtest
