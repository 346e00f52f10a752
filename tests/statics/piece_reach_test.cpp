// A load case taken span by span keeps each piece only over the spans it
// reaches; on generated beams (varied spans, stiffnesses, supports,
// cantilevers, springs, clamped ends, loads of every kind) the superposed
// rows are those of the whole road: every section value bit for bit, every
// node value within a millionth of the largest value of its record or its
// neighbours' (a node may leave out a piece the whole road adds there), and
// on a long beam each piece holds a band of spans, not the beam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/statics/beam_statics_math.h"
#include "engine/statics/section_results.h"
#include "engine/statics/support_results.h"

namespace {

struct Random {
  uint64_t state;
  double Uniform() {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(state >> 11) * 0x1p-53;
  }
  double Between(double low, double high) { return low + (high - low) * Uniform(); }
  int Below(int n) { return static_cast<int>(Uniform() * n) % n; }
};

struct GeneratedBeam {
  BeamLayout model;
  std::vector<BeamPlacedLoad> placed;
};

// `spans` spans of 2 to 12 m, each with its own bending stiffness (over four
// orders of magnitude when `varied`), inner supports simple, sprung, on
// columns or clamped; an end may be a cantilever or clamped. Each span
// carries up to three loads of any kind; a trapezoid may run on over the
// following spans.
GeneratedBeam Generate(uint64_t seed, int spans, bool varied) {
  Random random{seed};
  GeneratedBeam beam;
  const bool leftCantilever = random.Uniform() < 0.3;
  const bool rightCantilever = random.Uniform() < 0.3;
  const int nodes = spans + 1;
  for (int k = 0; k < nodes; ++k) {
    BeamNode node;
    const double pick = random.Uniform();
    node.type = pick < 0.55   ? BEAM_SUPPORT_FREE
                : pick < 0.7  ? BEAM_SUPPORT_SPRING
                : pick < 0.85 ? BEAM_SUPPORT_COLUMNS
                : pick < 0.92 ? BEAM_SUPPORT_COLUMN_BELOW
                              : BEAM_SUPPORT_CLAMPED;
    if ((k == 0 && leftCantilever) || (k == nodes - 1 && rightCantilever)) node.type = BEAM_SUPPORT_CANTILEVER;
    if (node.type == BEAM_SUPPORT_SPRING || node.type == BEAM_SUPPORT_COLUMNS ||
        node.type == BEAM_SUPPORT_COLUMN_BELOW) {
      node.spring = std::pow(10.0, random.Between(8.0, 13.0));
      node.springShare = node.type == BEAM_SUPPORT_SPRING ? 1.0 : 0.0;
      node.belowShare = node.type == BEAM_SUPPORT_SPRING ? 0.0 : node.type == BEAM_SUPPORT_COLUMNS ? 0.6 : 1.0;
      node.aboveShare = node.type == BEAM_SUPPORT_COLUMNS ? 0.4 : 0.0;
    }
    beam.model.nodes.push_back(node);
  }
  for (int m = 0; m < spans; ++m) {
    BeamSpan span;
    span.length = static_cast<float>(random.Between(2000.0, 12000.0));
    span.startNode = m;
    span.endNode = m + 1;
    span.supportCode = beam.model.nodes[static_cast<size_t>(m)].type + 256 * beam.model.nodes[m + 1].type;
    span.hasStiffness = true;
    const double ei = (varied ? std::pow(10.0, random.Between(12.0, 16.0)) : 1e14) / span.length;
    span.k[0][0] = span.k[1][1] = 4.0 * ei;
    span.k[0][1] = span.k[1][0] = 2.0 * ei;
    beam.model.spans.push_back(span);
    const int sections = 3 + random.Below(19);
    for (int j = 0; j < sections; ++j)
      beam.model.sections.push_back(
          {m, static_cast<float>(span.length * static_cast<double>(j) / static_cast<double>(sections - 1))});
  }
  for (int m = 0; m < spans; ++m) {
    const double length = beam.model.spans[static_cast<size_t>(m)].length;
    const int loads = random.Below(4);
    for (int l = 0; l < loads; ++l) {
      BeamLoadValues values;
      const int kind = random.Below(4);
      values.x1 = static_cast<float>(random.Between(0.0, length));
      values.extent = static_cast<float>(kind == BEAM_LOAD_TRAPEZOID ? random.Between(0.0, 2.5 * length)
                                                                     : random.Between(0.0, length - values.x1));
      const double scale = kind == BEAM_LOAD_UNIFORM || kind == BEAM_LOAD_TRAPEZOID ? 30.0
                           : kind == BEAM_LOAD_POINT                                ? 1e5
                                                                                    : 1e8;
      values.value1 = static_cast<float>(scale * random.Between(-1.0, 2.0));
      values.value2 = static_cast<float>(scale * random.Between(-1.0, 2.0));
      BeamPlaceLoad({m, kind, values}, beam.model.spans, beam.placed);
    }
  }
  return beam;
}

struct Road {
  BeamSpanPieces pieces;
  std::vector<BeamSpanCombination> sums;
};

Road Superpose(const GeneratedBeam& beam, const CTvxMatrise& inverse, const std::vector<BeamRowFactors>& factors,
               bool wholeBeam) {
  Road road;
  BeamSolvePieces(beam.model, inverse, beam.placed, road.pieces, wholeBeam);
  road.sums.resize(factors.size());
  BeamSuperposePieces(beam.model, road.pieces, factors, road.sums.data());
  return road;
}

void ExpectSameBits(const std::vector<float>& expected, const std::vector<float>& actual, const char* what) {
  ASSERT_EQ(expected.size(), actual.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    uint32_t a = 0, b = 0;
    std::memcpy(&a, &expected[i], 4);
    std::memcpy(&b, &actual[i], 4);
    ASSERT_EQ(a, b) << what << " value " << i << ": " << expected[i] << " against " << actual[i];
  }
}

// Each node value within `relative` of the largest value of its record or
// of its neighbours' records, which take the same spans' end actions.
void ExpectNodesClose(const std::vector<float>& expected, const std::vector<float>& actual, size_t width,
                      double relative) {
  ASSERT_EQ(expected.size(), actual.size());
  const size_t count = expected.size() / width;
  std::vector<double> extreme(count, 0.0);
  for (size_t n = 0; n < count; ++n)
    for (size_t q = 0; q < width; ++q) extreme[n] = std::max(extreme[n], std::fabs(double(expected[n * width + q])));
  for (size_t n = 0; n < count; ++n) {
    double scale = extreme[n];
    if (n > 0) scale = std::max(scale, extreme[n - 1]);
    if (n + 1 < count) scale = std::max(scale, extreme[n + 1]);
    for (size_t q = 0; q < width; ++q)
      ASSERT_LE(std::fabs(double(expected[n * width + q]) - actual[n * width + q]), relative * scale)
          << "node " << n << " value " << q << ": " << expected[n * width + q] << " against " << actual[n * width + q];
  }
}

TEST(PieceReach, GeneratedBeamsSumAsTheWholeRoad) {
  const std::vector<BeamRowFactors> factors = {{1.5, 0.0}, {1.35, 1.0}, {1.5, -0.3}, {1.0, 1.0}};
  int banded = 0;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    Random pick{seed * 977};
    const int spans = seed % 5 == 0 ? 60 + pick.Below(60) : 1 + pick.Below(40);
    const bool varied = seed % 3 != 0;
    SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << spans << " spans");
    const GeneratedBeam beam = Generate(seed, spans, varied);
    CTvxMatrise inverse;
    if (BeamInvertStiffness(beam.model.spans, beam.model.nodes, inverse) != 0) continue;
    const Road whole = Superpose(beam, inverse, factors, true);
    const Road road = Superpose(beam, inverse, factors, false);
    if (road.pieces.starts.size() < whole.pieces.starts.size()) ++banded;
    for (size_t k = 0; k < factors.size(); ++k) {
      SCOPED_TRACE(k);
      ExpectSameBits(whole.sums[k].sections, road.sums[k].sections, "section");
      ExpectNodesClose(whole.sums[k].nodes, road.sums[k].nodes, CKnutKForskyKBRec::kValueCount, 1e-6);
      ExpectNodesClose(whole.sums[k].reactions, road.sums[k].reactions, COpplKKreftKBRec::kValueCount, 1e-6);
    }
  }
  // The long beams leave far pieces out.
  EXPECT_GE(banded, 10);
}

// On a long beam of equal spans every span loaded, a piece's range is a
// band of spans around its own, not the beam, and the band is as wide on a
// beam three times as long.
TEST(PieceReach, APieceHoldsABandOfSpansOnALongBeam) {
  std::vector<int> widths;
  for (const int spans : {100, 300}) {
    GeneratedBeam beam;
    beam.model.nodes.assign(static_cast<size_t>(spans) + 1, BeamNode{BEAM_SUPPORT_FREE});
    for (int m = 0; m < spans; ++m) {
      BeamSpan span;
      span.length = 6000.0f;
      span.startNode = m;
      span.endNode = m + 1;
      span.supportCode = BEAM_SUPPORT_FREE + 256 * BEAM_SUPPORT_FREE;
      span.hasStiffness = true;
      span.k[0][0] = span.k[1][1] = 4e10;
      span.k[0][1] = span.k[1][0] = 2e10;
      beam.model.spans.push_back(span);
      for (int j = 0; j < 21; ++j) beam.model.sections.push_back({m, 300.0f * static_cast<float>(j)});
      beam.placed.push_back({m, BEAM_LOAD_UNIFORM, {0.0f, 6000.0f, 20.0f, 0.0f}});
    }
    CTvxMatrise inverse;
    ASSERT_EQ(BeamInvertStiffness(beam.model.spans, beam.model.nodes, inverse), 0);
    BeamSpanPieces pieces;
    BeamSolvePieces(beam.model, inverse, beam.placed, pieces);
    int widest = 0;
    for (int i = 0; i < spans; ++i) {
      EXPECT_LE(pieces.spanFrom[static_cast<size_t>(i)], i);
      EXPECT_GT(pieces.spanTo[static_cast<size_t>(i)], i);
      widest = std::max(widest, pieces.spanTo[static_cast<size_t>(i)] - pieces.spanFrom[static_cast<size_t>(i)]);
    }
    // The effect falls by 2 - sqrt(3) per span; 2^-29 of it is reached
    // within some 15 spans each way.
    EXPECT_LE(widest, 2 * 17 + 1) << spans;
    widths.push_back(widest);
  }
  EXPECT_EQ(widths[0], widths[1]);
}

}  // namespace
