#include "engine/statics/beam_statics_math.h"

#include <algorithm>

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
  const int n = BeamDofCount(nodes);
  CTvxMatrise k(n, n);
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
  return n > 0 ? k.InvertTridiagonal(inverse) : 0;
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
  for (size_t i = 0; i < spanCount; ++i) {
    // The case's loads on span i, divided again at the span's end as a case
    // of their own divides them.
    loads.clear();
    for (const BeamPlacedLoad& load : placed)
      if (load.span == static_cast<int>(i)) BeamPlaceLoad(load, model.spans, loads);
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

void BeamSuperposePieces(const BeamLayout& model, const BeamSpanPieces& pieces,
                         const std::vector<BeamRowFactors>& factors, BeamSpanCombination* out) {
  const size_t pieceCount = static_cast<size_t>(pieces.pieceCount);
  const size_t sectionCount = static_cast<size_t>(pieces.sectionCount);
  const size_t nodeCount = static_cast<size_t>(pieces.nodeCount);
  const size_t setCount = factors.size();
  constexpr size_t kWidth = CTKombKBSnittRec::kValueCount;
  for (size_t k = 0; k < setCount; ++k) {
    out[k].sections.resize(sectionCount * kWidth);
    out[k].nodes.assign(nodeCount * CKnutKForskyKBRec::kValueCount, 0.0f);
    out[k].reactions.assign(nodeCount * COpplKKreftKBRec::kValueCount, 0.0f);
  }
  // Section by section, each section's values summed over the pieces in
  // piece order, as the records would sum them; each piece's loaded entries
  // are met in section order.
  std::vector<int> entry(pieces.loadedFrom.begin(), pieces.loadedFrom.end() - 1);
  std::vector<float> targets(setCount * kWidth);
  for (size_t g = 0; g < sectionCount; ++g) {
    std::fill(targets.begin(), targets.end(), 0.0f);
    const BeamSection& section = model.sections[g];
    const double* starts = &pieces.starts[static_cast<size_t>(section.span) * pieceCount * 2];
    for (size_t i = 0; i < pieceCount; ++i, starts += 2) {
      int& e = entry[i];
      float values[3];
      if (e < pieces.loadedFrom[i + 1] && pieces.loadedSections[static_cast<size_t>(e)] == static_cast<int>(g)) {
        std::copy_n(&pieces.loaded[static_cast<size_t>(e) * 2], 2, values);
        ++e;
      } else {
        BeamSectionFromEnds(starts[0], starts[1], section.x, values);
      }
      const double m = 1.0 * values[0] / 1000000.0;
      const double v = 1.0 * values[1] / 1000.0;
      for (size_t k = 0; k < setCount; ++k)
        BeamCombinationAddMomentShear(&targets[k * kWidth], m, v, factors[k].unfavourable, factors[k].favourable);
    }
    for (size_t k = 0; k < setCount; ++k)
      std::copy_n(&targets[k * kWidth], kWidth, &out[k].sections[g * kWidth]);
  }
  for (size_t k = 0; k < setCount; ++k)
    for (size_t i = 0; i < pieceCount; ++i)
      for (size_t n = 0; n < nodeCount; ++n) {
        BeamNodeAddCaseByRow(&out[k].nodes[n * CKnutKForskyKBRec::kValueCount], pieces.rotations[i * nodeCount + n],
                             0.0f, factors[k].unfavourable, factors[k].favourable);
        BeamReactionsAddCaseByRow(&out[k].reactions[n * COpplKKreftKBRec::kValueCount],
                                  &pieces.reactions[(i * nodeCount + n) * 5], factors[k].unfavourable,
                                  factors[k].favourable);
      }
}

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
    for (size_t s = 0; s < n; ++s) {
      const double value = BeamConjugateMoment(length, xo, xu, x[s], ra, rb);
      if (value != 0.0) deflections[s] += static_cast<float>(value);
    }
  }
}
