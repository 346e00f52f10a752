#include "engine/statics/beam_statics_math.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <iterator>

#include "engine/statics/section_results.h"
#include "engine/statics/support_results.h"

namespace {

// The rest of a trapezoid carried onto span `piece.span` divides again at
// that span's end; the carried piece itself takes the part that stays.
void CarryOn(std::vector<BeamPlacedLoad>& out, size_t index, const std::vector<BeamSpan>& spans) {
  for (;;) {
    BeamPlacedLoad& piece = out[index];
    BeamLoadValues first, rest;
    const int split = BeamSplitTrapezoid(spans[piece.span].length, piece.values, first, rest);
    if (split == BEAM_SPLIT_NONE) return;
    const int next = piece.span + 1 < static_cast<int>(spans.size()) ? piece.span + 1 : -1;
    if (split == BEAM_SPLIT_MOVED) {
      if (next < 0) {
        rest.extent = 0.0f;
        piece.values = rest;
        return;
      }
      piece.values = rest;
      piece.span = next;
      continue;
    }
    piece.values = first;
    if (next < 0) return;
    out.push_back({next, BEAM_LOAD_TRAPEZOID, rest});
    index = out.size() - 1;
  }
}

}  // namespace

void BeamSectionFromEnds(double startMoment, double startShear, float x, float* values) {
  // As a load case's section record takes them onto its zeros.
  values[0] = static_cast<float>(0.0 + startMoment - startShear * x);
  values[1] = static_cast<float>(0.0 + startShear);
  values[2] = 0.0f;
}

int BeamDofCount(const std::vector<BeamNode>& nodes) {
  int n = 0;
  for (const BeamNode& node : nodes)
    if (node.type != BEAM_SUPPORT_CANTILEVER) ++n;
  return n;
}

int BeamInvertStiffness(const std::vector<BeamSpan>& spans, const std::vector<BeamNode>& nodes, CTvxMatrise& inverse) {
  BeamInversionMemory memory;
  return BeamInvertStiffness(spans, nodes, inverse, memory);
}

int BeamInvertStiffness(const std::vector<BeamSpan>& spans, const std::vector<BeamNode>& nodes, CTvxMatrise& inverse,
                        BeamInversionMemory& memory) {
  const int n = BeamDofCount(nodes);
  CTvxMatrise& k = memory.stiffness;
  k.SetSize(n, n);
  inverse.SetSize(n, n);
  int i = 0;
  for (const BeamSpan& span : spans) {
    if (!span.IsInternal()) continue;
    if (span.hasStiffness && i + 2 <= n)
      for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) k.Element(i + r, i + c) += span.k[r][c];
    ++i;
  }
  i = 0;
  for (const BeamNode& node : nodes) {
    if (node.type == BEAM_SUPPORT_CANTILEVER) continue;
    if (i < n) {
      k.Element(i, i) += node.spring;
      if (node.type == BEAM_SUPPORT_CLAMPED) {
        k.ZeroRow(i);
        k.ZeroColumn(i);
        k.Element(i, i) = 1.0;
      }
    }
    ++i;
  }
  return n > 0 ? k.InvertTridiagonal(inverse, memory.elimination) : 0;
}

void BeamLoadVector(const std::vector<BeamSpan>& spans, const std::vector<BeamNode>& nodes,
                    const std::vector<BeamSpanEnds>& fixedEnds, std::vector<double>& f) {
  const int n = BeamDofCount(nodes);
  f.assign(static_cast<size_t>(n), 0.0);
  auto add = [&](int row, double value) {
    if (row >= 0 && row < n) f[static_cast<size_t>(row)] += value;
  };
  int r = 0;
  for (size_t m = 0; m < spans.size(); ++m) {
    const double(*e)[3] = fixedEnds[m].e;
    const bool start = BeamStartSupported(spans[m].supportCode);
    const bool end = BeamEndSupported(spans[m].supportCode);
    if (start && end) {
      add(r, e[0][0]);
      add(r + 1, e[1][0]);
      ++r;
    } else if (start) {
      add(r, e[0][0]);
    } else {
      add(r, e[1][0]);
    }
  }
  int s = 0;
  for (const BeamNode& node : nodes) {
    if (node.type == BEAM_SUPPORT_CANTILEVER) continue;
    if (node.type == BEAM_SUPPORT_CLAMPED && s < n) f[static_cast<size_t>(s)] = 0.0;
    ++s;
  }
}

void BeamRotations(const CTvxMatrise& inverse, const std::vector<double>& f, std::vector<double>& theta) {
  const int n = static_cast<int>(f.size());
  theta.assign(f.size(), 0.0);
  // A zero term adds nothing to the sum, so only the loaded rotations are
  // visited: the sums stay those of the whole product.
  std::vector<int> loaded;
  for (int k = 0; k < n; ++k)
    if (f[static_cast<size_t>(k)] != 0.0) loaded.push_back(k);
  for (int r = 0; r < n; ++r) {
    long double sum = 0.0L;
    for (int k : loaded)
      sum += static_cast<long double>(inverse.Element(r, k)) * static_cast<long double>(f[static_cast<size_t>(k)]);
    theta[static_cast<size_t>(r)] = static_cast<double>(sum);
  }
}

void BeamCorrectEndActions(const std::vector<BeamSpan>& spans, const std::vector<double>& theta,
                           std::vector<BeamSpanEnds>& ends) {
  const int n = static_cast<int>(theta.size());
  int r = 0;
  for (size_t m = 0; m < spans.size(); ++m) {
    const BeamSpan& span = spans[m];
    if (!span.IsInternal()) continue;
    if (span.hasStiffness) {
      const double t0 = r < n ? theta[static_cast<size_t>(r)] : 0.0;
      const double t1 = r + 1 < n ? theta[static_cast<size_t>(r) + 1] : 0.0;
      const double m0 = span.k[0][0] * t0 + span.k[0][1] * t1;
      const double m1 = span.k[1][0] * t0 + span.k[1][1] * t1;
      const double length = span.length;
      const double dv = length > 0 ? (m0 + m1) / length : 0.0;
      double(*e)[3] = ends[m].e;
      e[0][0] -= m0;
      e[1][0] -= m1;
      e[0][1] -= dv;
      e[0][2] = e[0][1];
      e[1][1] += dv;
      e[1][2] = -e[1][1];
      // The record takes them as a sum onto its zeros.
      for (auto& row : ends[m].e)
        for (double& value : row) value = 0.0 + value;
    }
    ++r;
  }
}

void BeamPlaceLoad(const BeamPlacedLoad& load, const std::vector<BeamSpan>& spans, std::vector<BeamPlacedLoad>& out) {
  if (load.kind != BEAM_LOAD_TRAPEZOID || load.span < 0 || load.span >= static_cast<int>(spans.size())) {
    out.push_back(load);
    return;
  }
  BeamLoadValues first, rest;
  const int split = BeamSplitTrapezoid(spans[load.span].length, load.values, first, rest);
  if (split == BEAM_SPLIT_NONE) {
    out.push_back(load);
    return;
  }
  const int next = load.span + 1 < static_cast<int>(spans.size()) ? load.span + 1 : -1;
  if (split == BEAM_SPLIT_MOVED) {
    if (next < 0) {
      // Wholly past the beam end: an empty piece stands in for it.
      rest.extent = 0.0f;
      out.push_back({load.span, BEAM_LOAD_TRAPEZOID, rest});
      return;
    }
    out.push_back({next, BEAM_LOAD_TRAPEZOID, rest});
  } else {
    out.push_back({load.span, BEAM_LOAD_TRAPEZOID, first});
    if (next < 0) return;
    out.push_back({next, BEAM_LOAD_TRAPEZOID, rest});
  }
  CarryOn(out, out.size() - 1, spans);
}

void BeamSolvePieces(const BeamLayout& model, const CTvxMatrise& inverse, const std::vector<BeamPlacedLoad>& placed,
                     BeamSpanPieces& out) {
  const size_t spanCount = model.spans.size();
  const size_t sectionCount = model.sections.size();
  const size_t nodeCount = model.nodes.size();
  out.pieceCount = static_cast<int>(spanCount);
  out.sectionCount = static_cast<int>(sectionCount);
  out.nodeCount = static_cast<int>(nodeCount);
  out.starts.assign(spanCount * spanCount * 2, 0.0);
  out.loadedFrom.assign(1, 0);
  out.loadedSections.clear();
  out.loaded.clear();
  out.rotations.assign(spanCount * nodeCount, 0.0f);
  out.reactions.assign(spanCount * nodeCount * 5, 0.0f);
  // The sections of each span.
  std::vector<size_t> firstSection(spanCount, sectionCount);
  for (size_t g = sectionCount; g-- > 0;) firstSection[static_cast<size_t>(model.sections[g].span)] = g;
  std::vector<BeamPlacedLoad> loads;
  std::vector<BeamSpanEnds> ends;
  std::vector<double> f, theta;
  std::vector<char> loadedSpan(spanCount);
  CTvxMatrise actions;
  // The case's loads by the span they lie on, in load order: found once,
  // not by a walk over every load for every span.
  std::vector<std::vector<size_t>> loadsOn(spanCount);
  for (size_t j = 0; j < placed.size(); ++j)
    if (placed[j].span >= 0 && static_cast<size_t>(placed[j].span) < spanCount)
      loadsOn[static_cast<size_t>(placed[j].span)].push_back(j);
  for (size_t i = 0; i < spanCount; ++i) {
    // The case's loads on span i, divided again at the span's end as a case
    // of their own divides them.
    loads.clear();
    for (const size_t j : loadsOn[i]) BeamPlaceLoad(placed[j], model.spans, loads);
    ends.assign(spanCount, BeamSpanEnds{});
    std::fill(loadedSpan.begin(), loadedSpan.end(), 0);
    for (const BeamPlacedLoad& load : loads) {
      if (load.span < 0 || load.span >= static_cast<int>(spanCount)) continue;
      loadedSpan[static_cast<size_t>(load.span)] = 1;
      const BeamSpan& span = model.spans[static_cast<size_t>(load.span)];
      BeamFixedEndMatrix(load.kind, span.supportCode, span.length, load.values, actions);
      for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) ends[static_cast<size_t>(load.span)].e[r][c] += actions.Element(r, c);
    }
    BeamLoadVector(model.spans, model.nodes, ends, f);
    BeamRotations(inverse, f, theta);
    float* rotations = &out.rotations[i * nodeCount];
    size_t s = 0;
    for (size_t k = 0; k < nodeCount; ++k) {
      if (model.nodes[k].type == BEAM_SUPPORT_CANTILEVER) continue;
      if (s < theta.size()) rotations[k] = static_cast<float>(theta[s]);
      ++s;
    }
    BeamCorrectEndActions(model.spans, theta, ends);
    for (size_t m = 0; m < spanCount; ++m) {
      double* starts = &out.starts[(m * spanCount + i) * 2];
      starts[0] = ends[m].e[0][0];
      starts[1] = ends[m].e[0][1];
      if (!loadedSpan[m]) continue;
      for (size_t g = firstSection[m]; g < sectionCount && model.sections[g].span == static_cast<int>(m); ++g) {
        const float x = model.sections[g].x;
        float values[3];
        BeamSectionFromEnds(starts[0], starts[1], x, values);
        for (const BeamPlacedLoad& load : loads) {
          if (load.span != static_cast<int>(m)) continue;
          const BeamSectionActions r = BeamActionsAt(load.kind, x, load.values);
          values[0] = static_cast<float>(values[0] + r.moment);
          values[1] = static_cast<float>(values[1] + r.shear);
        }
        out.loadedSections.push_back(static_cast<int>(g));
        out.loaded.insert(out.loaded.end(), values, values + 2);
      }
    }
    out.loadedFrom.push_back(static_cast<int>(out.loadedSections.size()));
    float* reactions = &out.reactions[i * nodeCount * 5];
    for (size_t m = 0; m < spanCount; ++m) {
      const BeamSpan& span = model.spans[m];
      const int at[2] = {span.startNode, span.endNode};
      for (int end = 0; end < 2; ++end) {
        if (at[end] < 0) continue;
        const BeamNode& node = model.nodes[static_cast<size_t>(at[end])];
        const double factor = 1.0;
        BeamReactionAddEndAction(&reactions[static_cast<size_t>(at[end]) * 5], factor * ends[m].e[end][0],
                                 factor * ends[m].e[end][1], node.springShare, node.belowShare, node.aboveShare);
      }
    }
  }
}

namespace {

// The ten values of a combination's section record that a case without a
// third value adds to, each kept as one row over the sections of a span so
// that the sums run over contiguous values: the A, B, C and D groups'
// first two values and the two favourable sums (record columns 12 and 13).
constexpr int kSumColumns[] = {BEAM_GROUP_A, BEAM_GROUP_A + 1,
                               BEAM_GROUP_B, BEAM_GROUP_B + 1,
                               BEAM_GROUP_C, BEAM_GROUP_C + 1,
                               BEAM_GROUP_D, BEAM_GROUP_D + 1,
                               12,           13};
constexpr size_t kSumRows = std::size(kSumColumns);

// The loops over a span's sections run eight or four doubles at a time
// where the processor can (chosen when the program loads); the operations
// and their rounding are the same either way, and no multiply-add is formed
// (the build forbids contracting them).
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define TVX_SECTION_LOOP [[gnu::noinline, gnu::target_clones("arch=x86-64-v4", "avx2", "default")]]
#else
#define TVX_SECTION_LOOP [[gnu::noinline]]
#endif

// The four groups' sums of BeamCombinationAddMomentShear over n sections:
// the unfavourable factor goes to the group the effect points to, the
// favourable one to the other. Where the record function leaves a group
// alone (a zero favourable factor) this adds 0 x m, which leaves the value
// as it is for a finite m and a sum that started from +0 (a sum of such
// terms is never -0). Every value is rounded to float after each sum, as
// the records round it.
[[gnu::always_inline]] inline void AddGroupSums(float* __restrict a0, float* __restrict a1, float* __restrict b0,
                                                float* __restrict b1, float* __restrict c0, float* __restrict c1,
                                                float* __restrict d0, float* __restrict d1, const double* __restrict m,
                                                const double* __restrict v, size_t n, double unfavourable,
                                                double favourable) {
  for (size_t j = 0; j < n; ++j) {
    const double mj = m[j];
    const double vj = v[j];
    const double fa = mj > 0 ? unfavourable : favourable;
    const double fb = mj > 0 ? favourable : unfavourable;
    const double fc = vj > 0 ? unfavourable : favourable;
    const double fd = vj > 0 ? favourable : unfavourable;
    a0[j] = static_cast<float>(a0[j] + fa * mj);
    a1[j] = static_cast<float>(a1[j] + fa * vj);
    b0[j] = static_cast<float>(b0[j] + fb * mj);
    b1[j] = static_cast<float>(b1[j] + fb * vj);
    c0[j] = static_cast<float>(c0[j] + fc * vj);
    c1[j] = static_cast<float>(c1[j] + fc * mj);
    d0[j] = static_cast<float>(d0[j] + fd * vj);
    d1[j] = static_cast<float>(d1[j] + fd * mj);
  }
}

[[gnu::always_inline]] inline void AddFavourableSums(float* __restrict f0, float* __restrict f1,
                                                     const double* __restrict m, const double* __restrict v, size_t n,
                                                     double favourable) {
  for (size_t j = 0; j < n; ++j) {
    f0[j] = static_cast<float>(f0[j] + favourable * m[j]);
    f1[j] = static_cast<float>(f1[j] + favourable * v[j]);
  }
}

// Whether every M and V the pieces give at the sections is finite: the
// start actions and section positions are far below what could overflow a
// float moment, and the loaded values are finite.
bool PiecesGiveFiniteValues(const BeamLayout& model, const BeamSpanPieces& pieces) {
  for (const double value : pieces.starts)
    if (!(std::fabs(value) <= 1e20)) return false;
  for (const float value : pieces.loaded)
    if (!(std::fabs(value) <= FLT_MAX)) return false;
  for (const BeamSection& section : model.sections)
    if (!(std::fabs(section.x) <= 1e12f)) return false;
  for (const float value : pieces.rotations)
    if (!(std::fabs(value) <= FLT_MAX)) return false;
  for (const float value : pieces.reactions)
    if (!(std::fabs(value) <= FLT_MAX)) return false;
  return true;
}

// BeamCombinationAddMomentShear over n sections at once, for each set of
// factors: rows[(k * kSumRows + r) * n + j] is value kSumColumns[r] of
// section j for set k, each value summed and rounded exactly as the record
// function sums and rounds it, provided every m and v is finite.
TVX_SECTION_LOOP void AddPieceToRows(float* rows, const double* m, const double* v, size_t n,
                                     const BeamRowFactors* factors, size_t setCount) {
  for (size_t k = 0; k < setCount; ++k) {
    float* r = rows + k * kSumRows * n;
    const double unfavourable = factors[k].unfavourable;
    const double favourable = factors[k].favourable;
    if (favourable > 0) AddFavourableSums(r + 8 * n, r + 9 * n, m, v, n, favourable);
    AddGroupSums(r, r + n, r + 2 * n, r + 3 * n, r + 4 * n, r + 5 * n, r + 6 * n, r + 7 * n, m, v, n, unfavourable,
                 favourable);
  }
}

// One value of a pair of groups led by `lead` (the greatest group `high`, the
// least `low`), as the node and reaction records add a case by row: the
// unfavourable factor to the group the lead value grows, the favourable one
// to the other (a zero favourable factor adds 0 x t, as above).
[[gnu::always_inline]] inline void AddPairValue(float* __restrict high, float* __restrict low,
                                                const double* __restrict lead, const double* __restrict t, size_t n,
                                                double unfavourable, double favourable) {
  for (size_t j = 0; j < n; ++j) {
    const double fh = lead[j] > 0 ? unfavourable : favourable;
    const double fl = lead[j] > 0 ? favourable : unfavourable;
    high[j] = static_cast<float>(high[j] + fh * t[j]);
    low[j] = static_cast<float>(low[j] + fl * t[j]);
  }
}

// BeamNodeAddCaseByRow and BeamReactionsAddCaseByRow over n nodes at once,
// for each set of factors: `nodeRows` [set][8][n] and `reactionRows`
// [set][20][n] take the piece's rotation and its reaction values
// `reaction` [5][n] (kNm, kN), each value summed and rounded as the record
// functions sum and round it, provided every value is finite.
// The rows are `stride` apart; the n values summed start where the pointers
// point.
TVX_SECTION_LOOP void AddPieceToNodeRows(float* nodeRows, float* reactionRows, const double* rotation,
                                         const double* zero, const double* reaction, size_t n, size_t stride,
                                         const BeamRowFactors* factors, size_t setCount) {
  constexpr size_t kNode = CKnutKForskyKBRec::kValueCount;
  constexpr size_t kReaction = COpplKKreftKBRec::kValueCount;
  const size_t w = stride;
  const double* m = reaction;
  const double* v = reaction + w;
  for (size_t k = 0; k < setCount; ++k) {
    const double g1 = factors[k].unfavourable;
    const double g2 = factors[k].favourable;
    float* node = nodeRows + k * kNode * w;
    // The rotation's pair (rotation, 0) and its exchanged pair (0, rotation).
    AddPairValue(node, node + 2 * w, rotation, rotation, n, g1, g2);
    AddPairValue(node + w, node + 3 * w, rotation, zero, n, g1, g2);
    AddPairValue(node + 4 * w, node + 6 * w, zero, zero, n, g1, g2);
    AddPairValue(node + 5 * w, node + 7 * w, zero, rotation, n, g1, g2);
    float* r = reactionRows + k * kReaction * w;
    // Led by the moment (m, v, s, b, a), then by the force (v, m, s, b, a).
    const double* byMoment[5] = {m, v, reaction + 2 * w, reaction + 3 * w, reaction + 4 * w};
    const double* byForce[5] = {v, m, reaction + 2 * w, reaction + 3 * w, reaction + 4 * w};
    for (size_t q = 0; q < 5; ++q) {
      AddPairValue(r + (BEAM_REACTION_MAX_MOMENT + q) * w, r + (BEAM_REACTION_MIN_MOMENT + q) * w, m, byMoment[q], n,
                   g1, g2);
      AddPairValue(r + (BEAM_REACTION_MAX_FORCE + q) * w, r + (BEAM_REACTION_MIN_FORCE + q) * w, v, byForce[q], n, g1,
                   g2);
    }
  }
}

// The same one section at a time through the record function, which
// spreads values that are not finite exactly as the records do.
void AddPieceToRowsBySection(float* rows, const double* m, const double* v, size_t n, const BeamRowFactors* factors,
                             size_t setCount) {
  for (size_t k = 0; k < setCount; ++k) {
    float* r = rows + k * kSumRows * n;
    for (size_t j = 0; j < n; ++j) {
      float values[CTKombKBSnittRec::kValueCount] = {};
      for (size_t i = 0; i < kSumRows; ++i) values[kSumColumns[i]] = r[i * n + j];
      BeamCombinationAddMomentShear(values, m[j], v[j], factors[k].unfavourable, factors[k].favourable);
      for (size_t i = 0; i < kSumRows; ++i) r[i * n + j] = values[kSumColumns[i]];
    }
  }
}

// M and V (kNm, kN) of a piece at n sections at x of a span the piece does
// not load, from the span's start moment and shear: as BeamSectionFromEnds
// gives them and the superposition converts them.
TVX_SECTION_LOOP void PieceFromEnds(double startMoment, double startShear, const float* __restrict x, size_t n,
                                    double* __restrict m, double* __restrict v) {
  const double shear = 1.0 * static_cast<float>(0.0 + startShear) / 1000.0;
  for (size_t j = 0; j < n; ++j) {
    const float moment = static_cast<float>(0.0 + startMoment - startShear * x[j]);
    m[j] = 1.0 * moment / 1000000.0;
    v[j] = shear;
  }
}

}  // namespace

void BeamSuperposePieces(const BeamLayout& model, const BeamSpanPieces& pieces,
                         const std::vector<BeamRowFactors>& factors, BeamSpanCombination* out) {
  const size_t pieceCount = static_cast<size_t>(pieces.pieceCount);
  const size_t sectionCount = static_cast<size_t>(pieces.sectionCount);
  const size_t nodeCount = static_cast<size_t>(pieces.nodeCount);
  const size_t setCount = factors.size();
  constexpr size_t kWidth = CTKombKBSnittRec::kValueCount;
  for (size_t k = 0; k < setCount; ++k) {
    // The third values stay zero: a case taken span by span has none.
    out[k].sections.assign(sectionCount * kWidth, 0.0f);
    out[k].nodes.assign(nodeCount * CKnutKForskyKBRec::kValueCount, 0.0f);
    out[k].reactions.assign(nodeCount * COpplKKreftKBRec::kValueCount, 0.0f);
  }
  // Span by span: each section's values summed over the pieces in piece
  // order, as the records would sum them, for all the span's sections at
  // once; each piece's loaded entries are met in section order.
  std::vector<int> entry(pieces.loadedFrom.begin(), pieces.loadedFrom.end() - 1);
  const bool finite = PiecesGiveFiniteValues(model, pieces);
  // A piece's effect falls by a roughly constant factor per span away from
  // the span it loads (about 0.27 for equal spans). On a span a piece does
  // not load it adds at most |M0| + |V0| x and |V0|; the pieces whose reach
  // there stays below kLeftOut of the largest piece's are left out, so that
  // all of them together stay below the float resolution (2^-24) of the sums.
  const double kLeftOut = std::ldexp(1.0, -24) / static_cast<double>(std::max<size_t>(pieceCount, 1));
  std::vector<double> reach(pieceCount * 2);
  std::vector<float> x, rows;
  std::vector<double> m, v;
  for (size_t first = 0; first < sectionCount;) {
    const int span = model.sections[first].span;
    size_t end = first + 1;
    while (end < sectionCount && model.sections[end].span == span) ++end;
    const size_t n = end - first;
    // Rows padded to whole vectors: the padding sums values of no section.
    const size_t stride = (n + 7) / 8 * 8;
    x.assign(stride, 0.0f);
    for (size_t j = 0; j < n; ++j) x[j] = model.sections[first + j].x;
    m.assign(stride, 0.0);
    v.assign(stride, 0.0);
    rows.assign(setCount * kSumRows * stride, 0.0f);
    const double* starts = &pieces.starts[static_cast<size_t>(span) * pieceCount * 2];
    double longest = 0, largestMoment = 0, largestShear = 0;
    for (size_t j = 0; j < n; ++j) longest = std::max(longest, std::fabs(static_cast<double>(x[j])));
    for (size_t i = 0; i < pieceCount; ++i) {
      reach[2 * i] = std::fabs(starts[2 * i]) + std::fabs(starts[2 * i + 1]) * longest;
      reach[2 * i + 1] = std::fabs(starts[2 * i + 1]);
      largestMoment = std::max(largestMoment, reach[2 * i]);
      largestShear = std::max(largestShear, reach[2 * i + 1]);
    }
    const double momentCut = kLeftOut * largestMoment;
    const double shearCut = kLeftOut * largestShear;
    for (size_t i = 0; i < pieceCount; ++i, starts += 2) {
      int& e = entry[i];
      const int entriesEnd = pieces.loadedFrom[i + 1];
      const bool loads = e < entriesEnd && pieces.loadedSections[static_cast<size_t>(e)] < static_cast<int>(end);
      if (!loads && finite && reach[2 * i] <= momentCut && reach[2 * i + 1] <= shearCut) continue;
      if (loads) {
        for (size_t j = 0; j < n; ++j) {
          float values[3];
          if (e < entriesEnd && pieces.loadedSections[static_cast<size_t>(e)] == static_cast<int>(first + j)) {
            std::copy_n(&pieces.loaded[static_cast<size_t>(e) * 2], 2, values);
            ++e;
          } else {
            BeamSectionFromEnds(starts[0], starts[1], x[j], values);
          }
          m[j] = 1.0 * values[0] / 1000000.0;
          v[j] = 1.0 * values[1] / 1000.0;
        }
      } else {
        PieceFromEnds(starts[0], starts[1], x.data(), stride, m.data(), v.data());
      }
      if (finite)
        AddPieceToRows(rows.data(), m.data(), v.data(), stride, factors.data(), setCount);
      else
        AddPieceToRowsBySection(rows.data(), m.data(), v.data(), stride, factors.data(), setCount);
    }
    for (size_t k = 0; k < setCount; ++k)
      for (size_t r = 0; r < kSumRows; ++r) {
        const float* row = &rows[(k * kSumRows + r) * stride];
        float* to = &out[k].sections[first * kWidth + static_cast<size_t>(kSumColumns[r])];
        for (size_t j = 0; j < n; ++j) to[j * kWidth] = row[j];
      }
    first = end;
  }
  if (!finite) {
    // The record functions node by node, which spread values that are not
    // finite exactly as the records do.
    for (size_t k = 0; k < setCount; ++k)
      for (size_t i = 0; i < pieceCount; ++i)
        for (size_t n = 0; n < nodeCount; ++n) {
          BeamNodeAddCaseByRow(&out[k].nodes[n * CKnutKForskyKBRec::kValueCount], pieces.rotations[i * nodeCount + n],
                               0.0f, factors[k].unfavourable, factors[k].favourable);
          BeamReactionsAddCaseByRow(&out[k].reactions[n * COpplKKreftKBRec::kValueCount],
                                    &pieces.reactions[(i * nodeCount + n) * 5], factors[k].unfavourable,
                                    factors[k].favourable);
        }
    return;
  }
  // The nodes as rows over all nodes, the pieces in order.
  constexpr size_t kNode = CKnutKForskyKBRec::kValueCount;
  constexpr size_t kReaction = COpplKKreftKBRec::kValueCount;
  const size_t stride = (nodeCount + 7) / 8 * 8;
  std::vector<float> nodeRows(setCount * kNode * stride, 0.0f), reactionRows(setCount * kReaction * stride, 0.0f);
  std::vector<double> rotation(stride, 0.0), zero(stride, 0.0), reaction(5 * stride, 0.0);
  // Per node the largest rotation, reaction moment and force any piece gives
  // there; a piece is added over the nodes from the first to the last where
  // one of its values reaches above kLeftOut of those.
  std::vector<double> largest(nodeCount * 3, 0.0);
  auto momentOf = [](const float* r) {
    return std::max({std::fabs(r[0]), std::fabs(r[2]), std::fabs(r[3]), std::fabs(r[4])});
  };
  for (size_t i = 0; i < pieceCount; ++i)
    for (size_t n = 0; n < nodeCount; ++n) {
      const float* r = &pieces.reactions[(i * nodeCount + n) * 5];
      double* l = &largest[n * 3];
      l[0] = std::max(l[0], static_cast<double>(std::fabs(pieces.rotations[i * nodeCount + n])));
      l[1] = std::max(l[1], static_cast<double>(momentOf(r)));
      l[2] = std::max(l[2], static_cast<double>(std::fabs(r[1])));
    }
  auto counts = [&](size_t i, size_t n) {
    const float* r = &pieces.reactions[(i * nodeCount + n) * 5];
    const double* l = &largest[n * 3];
    return std::fabs(pieces.rotations[i * nodeCount + n]) > kLeftOut * l[0] || momentOf(r) > kLeftOut * l[1] ||
           std::fabs(r[1]) > kLeftOut * l[2];
  };
  for (size_t i = 0; i < pieceCount; ++i) {
    size_t from = 0, to = nodeCount;
    while (from < to && !counts(i, from)) ++from;
    while (to > from && !counts(i, to - 1)) --to;
    if (from == to) continue;
    for (size_t n = from; n < to; ++n) {
      rotation[n] = pieces.rotations[i * nodeCount + n];
      // As the reaction record reads its values: kNm and kN.
      const float* r = &pieces.reactions[(i * nodeCount + n) * 5];
      reaction[n] = 1.0 * r[0] / 1e6;
      reaction[stride + n] = 1.0 * r[1] / 1000.0;
      reaction[2 * stride + n] = 1.0 * r[2] / 1e6;
      reaction[3 * stride + n] = 1.0 * r[3] / 1e6;
      reaction[4 * stride + n] = 1.0 * r[4] / 1e6;
    }
    AddPieceToNodeRows(nodeRows.data() + from, reactionRows.data() + from, rotation.data() + from, zero.data() + from,
                       reaction.data() + from, to - from, stride, factors.data(), setCount);
  }
  for (size_t k = 0; k < setCount; ++k)
    for (size_t n = 0; n < nodeCount; ++n) {
      for (size_t q = 0; q < kNode; ++q) out[k].nodes[n * kNode + q] = nodeRows[(k * kNode + q) * stride + n];
      for (size_t q = 0; q < kReaction; ++q)
        out[k].reactions[n * kReaction + q] = reactionRows[(k * kReaction + q) * stride + n];
    }
}

namespace {

// The conjugate moments of one interval [start, end] added at every section
// (BeamConjugateMoment at each x): a float sum per section, as the record
// road forms it. A moment of zero adds +-0, which leaves a sum that started
// from +0 as it is.
TVX_SECTION_LOOP void AddConjugateMoments(float* __restrict deflections, const double* __restrict x, size_t n,
                                          double length, double start, double end, double startReaction,
                                          double endReaction) {
  for (size_t s = 0; s < n; ++s) {
    const double xs = x[s];
    const double value = xs <= start ? xs * startReaction : xs >= end ? (length - xs) * endReaction : 0.0;
    deflections[s] += static_cast<float>(value);
  }
}

}  // namespace

void BeamConjugateDeflections(double length, const std::vector<double>& x, const std::vector<float>& curvatures,
                              std::vector<float>& deflections, double& startSlope, double& endSlope) {
  const size_t n = x.size();
  deflections.assign(n, 0.0f);
  startSlope = endSlope = 0.0;
  for (size_t i = 0; i + 1 < n; ++i) {
    const double xo = x[i];
    const double xu = x[i + 1];
    double endO = 0, endU = 0;
    const double startO = BeamConjugateReactions(endO, length, curvatures[i], xo, xu);
    const double startU = BeamConjugateReactions(endU, length, curvatures[i + 1], xu, xo);
    const double ra = startO + startU;
    const double rb = endO + endU;
    startSlope += ra;
    endSlope += rb;
    AddConjugateMoments(deflections.data(), x.data(), n, length, xo, xu, ra, rb);
  }
}
