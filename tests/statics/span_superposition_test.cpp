// The superposition of a load case taken span by span, run over whole spans
// of sections (and over all nodes) at once, gives every value bit for bit as
// the record functions give it when they add the pieces one section (one
// node) at a time in piece order:
// with and without a favourable factor, spans whose section count is no
// multiple of the vector width, loaded sections between unloaded ones, and
// values that are not finite. On a long beam, where the pieces far from a
// span are left out, within a millionth of each section's extreme.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/statics/beam_statics_math.h"
#include "engine/statics/section_results.h"
#include "engine/statics/support_results.h"

namespace {

// Repeatable values of both signs over several magnitudes, some of them zero.
struct Numbers {
  uint32_t state = 12345;
  double Next(double scale) {
    state = state * 1664525u + 1013904223u;
    const uint32_t r = state >> 8;
    if (r % 17 == 0) return 0.0;
    return scale * (static_cast<double>(r % 20001) - 10000.0) / 3333.0;
  }
};

struct Beam {
  BeamLayout model;
  BeamSpanPieces pieces;
};

// Spans with the given section counts; every piece loads its own span (and
// the piece of span 0 also span 1's middle sections, as a trapezoid carried
// over a span end would). A piece's values fall by `decay` per span (per
// node) away from the span it loads, as on a continuous beam.
Beam MakeBeam(const std::vector<int>& sectionsPerSpan, uint32_t seed, double decay = 1.0) {
  Beam beam;
  Numbers numbers{seed};
  const int spans = static_cast<int>(sectionsPerSpan.size());
  for (int s = 0; s < spans; ++s)
    for (int j = 0; j < sectionsPerSpan[static_cast<size_t>(s)]; ++j)
      beam.model.sections.push_back({s, 6000.0f * static_cast<float>(j) / static_cast<float>(sectionsPerSpan[s] - 1)});
  BeamSpanPieces& p = beam.pieces;
  p.Whole(spans, spans, static_cast<int>(beam.model.sections.size()), spans + 1);
  auto away = [decay](int distance) { return std::pow(decay, std::abs(distance)); };
  for (int span = 0; span < spans; ++span)
    for (int piece = 0; piece < spans; ++piece) {
      double* starts = p.StartsOf(static_cast<size_t>(piece), static_cast<size_t>(span));
      starts[0] = numbers.Next(1e8) * away(span - piece);
      starts[1] = numbers.Next(1e5) * away(span - piece);
    }
  p.loadedFrom.assign(1, 0);
  for (int piece = 0; piece < spans; ++piece) {
    for (int g = 0; g < p.sectionCount; ++g) {
      const BeamSection& section = beam.model.sections[static_cast<size_t>(g)];
      const bool carried = piece == 0 && section.span == 1 && section.x > 1000.0f && section.x < 5000.0f;
      if (section.span != piece && !carried) continue;
      p.loadedSections.push_back(g);
      p.loaded.push_back(static_cast<float>(numbers.Next(1e8)));
      p.loaded.push_back(static_cast<float>(numbers.Next(1e5)));
    }
    p.loadedFrom.push_back(static_cast<int>(p.loadedSections.size()));
    for (int node = 0; node < p.nodeCount; ++node) {
      const double f = away(std::min(std::abs(node - piece), std::abs(node - piece - 1)));
      p.RotationOf(static_cast<size_t>(piece), static_cast<size_t>(node)) = static_cast<float>(numbers.Next(1e-3) * f);
      float* reaction = p.ReactionsOf(static_cast<size_t>(piece), static_cast<size_t>(node));
      for (int q = 0; q < 5; ++q) reaction[q] = static_cast<float>(numbers.Next(q == 1 ? 1e5 : 1e8) * f);
    }
  }
  return beam;
}

// The record road: section by section, the pieces in order, each value
// converted as the solver converts it and added by the record function.
std::vector<float> SumBySection(const Beam& beam, const BeamRowFactors& factors) {
  const BeamSpanPieces& p = beam.pieces;
  constexpr size_t kWidth = CTKombKBSnittRec::kValueCount;
  std::vector<float> out(static_cast<size_t>(p.sectionCount) * kWidth, 0.0f);
  for (int g = 0; g < p.sectionCount; ++g) {
    const BeamSection& section = beam.model.sections[static_cast<size_t>(g)];
    for (int i = 0; i < p.pieceCount; ++i) {
      float values[3];
      bool loaded = false;
      for (int e = p.loadedFrom[static_cast<size_t>(i)]; e < p.loadedFrom[static_cast<size_t>(i) + 1]; ++e)
        if (p.loadedSections[static_cast<size_t>(e)] == g) {
          values[0] = p.loaded[static_cast<size_t>(e) * 2];
          values[1] = p.loaded[static_cast<size_t>(e) * 2 + 1];
          loaded = true;
        }
      if (!loaded) {
        const double* starts = p.StartsOf(static_cast<size_t>(i), static_cast<size_t>(section.span));
        BeamSectionFromEnds(starts[0], starts[1], section.x, values);
      }
      BeamCombinationAddMomentShear(&out[static_cast<size_t>(g) * kWidth], 1.0 * values[0] / 1000000.0,
                                    1.0 * values[1] / 1000.0, factors.unfavourable, factors.favourable);
    }
  }
  return out;
}

// The node and reaction records' road: node by node, the pieces in order.
void SumByNode(const Beam& beam, const BeamRowFactors& factors, std::vector<float>& nodes,
               std::vector<float>& reactions) {
  const BeamSpanPieces& p = beam.pieces;
  const size_t count = static_cast<size_t>(p.nodeCount);
  nodes.assign(count * CKnutKForskyKBRec::kValueCount, 0.0f);
  reactions.assign(count * COpplKKreftKBRec::kValueCount, 0.0f);
  for (size_t i = 0; i < static_cast<size_t>(p.pieceCount); ++i)
    for (size_t n = 0; n < count; ++n) {
      BeamNodeAddCaseByRow(&nodes[n * CKnutKForskyKBRec::kValueCount], p.RotationOf(i, n), 0.0f, factors.unfavourable,
                           factors.favourable);
      BeamReactionsAddCaseByRow(&reactions[n * COpplKKreftKBRec::kValueCount], p.ReactionsOf(i, n),
                                factors.unfavourable, factors.favourable);
    }
}

void ExpectSameBits(const std::vector<float>& expected, const std::vector<float>& actual) {
  ASSERT_EQ(expected.size(), actual.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    uint32_t a = 0, b = 0;
    std::memcpy(&a, &expected[i], 4);
    std::memcpy(&b, &actual[i], 4);
    ASSERT_EQ(a, b) << "value " << i % CTKombKBSnittRec::kValueCount << " of section "
                    << i / CTKombKBSnittRec::kValueCount << ": " << expected[i] << " against " << actual[i];
  }
}

// NaN's payload may differ; where it stands may not.
void ExpectSameOrBothNaN(const std::vector<float>& expected, const std::vector<float>& actual) {
  ASSERT_EQ(expected.size(), actual.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    if (std::isnan(expected[i])) {
      EXPECT_TRUE(std::isnan(actual[i])) << i;
      continue;
    }
    uint32_t a = 0, b = 0;
    std::memcpy(&a, &expected[i], 4);
    std::memcpy(&b, &actual[i], 4);
    EXPECT_EQ(a, b) << i << ": " << expected[i] << " against " << actual[i];
  }
}

TEST(SpanSuperposition, EveryValueIsTheRecordFunctionsSumBitForBit) {
  const std::vector<BeamRowFactors> factors = {{1.5, 0.0}, {1.35, 1.0}, {1.5, -0.3}, {1.0, 1.0}, {0.0, 0.0}};
  struct Case {
    const char* name;
    std::vector<int> sectionsPerSpan;
  };
  const Case cases[] = {
      {"one span of three sections", {3}},
      {"whole vectors", {8, 16}},
      {"spans of 21 and 23 sections", {21, 23, 21, 5}},
      {"many spans", {21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Beam beam = MakeBeam(c.sectionsPerSpan, 7u + static_cast<uint32_t>(c.sectionsPerSpan.size()));
    std::vector<BeamSpanCombination> sums(factors.size());
    BeamSuperposePieces(beam.model, beam.pieces, factors, sums.data());
    for (size_t k = 0; k < factors.size(); ++k) {
      SCOPED_TRACE(k);
      ExpectSameBits(SumBySection(beam, factors[k]), sums[k].sections);
      std::vector<float> nodes, reactions;
      SumByNode(beam, factors[k], nodes, reactions);
      ExpectSameBits(nodes, sums[k].nodes);
      ExpectSameBits(reactions, sums[k].reactions);
    }
  }
}

// Each group of `width` values (a section's, a node's record) within
// `relative` of the largest magnitude in the expected group.
void ExpectWithinGroupExtreme(const std::vector<float>& expected, const std::vector<float>& actual, size_t width,
                              double relative) {
  ASSERT_EQ(expected.size(), actual.size());
  for (size_t first = 0; first < expected.size(); first += width) {
    double extreme = 0;
    for (size_t i = first; i < first + width; ++i) extreme = std::max(extreme, std::fabs(double(expected[i])));
    for (size_t i = first; i < first + width; ++i)
      ASSERT_LE(std::fabs(double(expected[i]) - actual[i]), relative * extreme)
          << "value " << i - first << " of " << first / width << ": " << expected[i] << " against " << actual[i];
  }
}

// On a long beam the pieces far from a span fall below the float resolution
// of its sums and are left out; what that moves stays within 1e-6 of each
// section's (node's) largest value.
TEST(SpanSuperposition, FarPiecesLeftOutMoveNoValueBeyondAMillionthOfTheExtreme) {
  const std::vector<BeamRowFactors> factors = {{1.5, 0.0}, {1.35, 1.0}, {1.5, -0.3}};
  for (const double decay : {0.27, 0.5}) {
    SCOPED_TRACE(decay);
    const Beam beam = MakeBeam(std::vector<int>(120, 21), 11u, decay);
    std::vector<BeamSpanCombination> sums(factors.size());
    BeamSuperposePieces(beam.model, beam.pieces, factors, sums.data());
    for (size_t k = 0; k < factors.size(); ++k) {
      SCOPED_TRACE(k);
      ExpectWithinGroupExtreme(SumBySection(beam, factors[k]), sums[k].sections, CTKombKBSnittRec::kValueCount, 1e-6);
      std::vector<float> nodes, reactions;
      SumByNode(beam, factors[k], nodes, reactions);
      ExpectWithinGroupExtreme(nodes, sums[k].nodes, CKnutKForskyKBRec::kValueCount, 1e-6);
      ExpectWithinGroupExtreme(reactions, sums[k].reactions, COpplKKreftKBRec::kValueCount, 1e-6);
    }
  }
}

TEST(SpanSuperposition, ValuesThatAreNotFiniteSpreadAsTheRecordsSpreadThem) {
  const std::vector<BeamRowFactors> factors = {{1.5, 0.0}, {1.35, 1.0}};
  for (const double bad : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    Beam beam = MakeBeam({5, 9}, 3u);
    beam.pieces.StartsOf(1, 0)[0] = -bad;  // every section of span 0 that piece 1 does not load
    beam.pieces.loaded[3] = static_cast<float>(bad);
    beam.pieces.reactions[7] = static_cast<float>(bad);
    std::vector<BeamSpanCombination> sums(factors.size());
    BeamSuperposePieces(beam.model, beam.pieces, factors, sums.data());
    for (size_t k = 0; k < factors.size(); ++k) {
      std::vector<float> nodes, reactions;
      SumByNode(beam, factors[k], nodes, reactions);
      ExpectSameOrBothNaN(SumBySection(beam, factors[k]), sums[k].sections);
      ExpectSameOrBothNaN(nodes, sums[k].nodes);
      ExpectSameOrBothNaN(reactions, sums[k].reactions);
    }
  }
}

}  // namespace
