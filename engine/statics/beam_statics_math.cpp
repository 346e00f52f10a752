#include "engine/statics/beam_statics_math.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <span>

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

namespace {

bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }
bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

}  // namespace

bool BeamSameSpans(const std::vector<BeamSpan>& a, const std::vector<BeamSpan>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const BeamSpan& x, const BeamSpan& y) {
    return x.supportCode == y.supportCode && SameBits(x.length, y.length) && x.startNode == y.startNode &&
           x.endNode == y.endNode && x.hasStiffness == y.hasStiffness && SameBits(x.k[0][0], y.k[0][0]) &&
           SameBits(x.k[0][1], y.k[0][1]) && SameBits(x.k[1][0], y.k[1][0]) && SameBits(x.k[1][1], y.k[1][1]);
  });
}

bool BeamSameNodes(const std::vector<BeamNode>& a, const std::vector<BeamNode>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const BeamNode& x, const BeamNode& y) {
    return x.type == y.type && SameBits(x.spring, y.spring) && SameBits(x.springShare, y.springShare) &&
           SameBits(x.belowShare, y.belowShare) && SameBits(x.aboveShare, y.aboveShare);
  });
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

namespace {

// A span's fixed-end moments into the load vector's rows from `r` on (its
// supported ends' rotations); answers whether the span is supported at both
// ends, so that the next span's rows start one further on.
template <class Add>
bool AddSpanEndMoments(const BeamSpan& span, const BeamSpanEnds& fixedEnds, int r, Add add) {
  const double(*e)[3] = fixedEnds.e;
  const bool start = BeamStartSupported(span.supportCode);
  const bool end = BeamEndSupported(span.supportCode);
  if (start && end) {
    add(r, e[0][0]);
    add(r + 1, e[1][0]);
  } else if (start) {
    add(r, e[0][0]);
  } else {
    add(r, e[1][0]);
  }
  return start && end;
}

}  // namespace

void BeamLoadVector(const std::vector<BeamSpan>& spans, const std::vector<BeamNode>& nodes,
                    const std::vector<BeamSpanEnds>& fixedEnds, std::vector<double>& f) {
  const int n = BeamDofCount(nodes);
  f.assign(static_cast<size_t>(n), 0.0);
  auto add = [&](int row, double value) {
    if (row >= 0 && row < n) f[static_cast<size_t>(row)] += value;
  };
  int r = 0;
  for (size_t m = 0; m < spans.size(); ++m)
    if (AddSpanEndMoments(spans[m], fixedEnds[m], r, add)) ++r;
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
  // Four rows at a time: each row's sum still adds its terms one after
  // another in the same order, but the four chains of extended-precision
  // additions overlap instead of each waiting on its last addition.
  int r = 0;
  for (; r + 4 <= n; r += 4) {
    long double s0 = 0.0L, s1 = 0.0L, s2 = 0.0L, s3 = 0.0L;
    for (int k : loaded) {
      const long double load = static_cast<long double>(f[static_cast<size_t>(k)]);
      s0 += static_cast<long double>(inverse.Element(r, k)) * load;
      s1 += static_cast<long double>(inverse.Element(r + 1, k)) * load;
      s2 += static_cast<long double>(inverse.Element(r + 2, k)) * load;
      s3 += static_cast<long double>(inverse.Element(r + 3, k)) * load;
    }
    theta[static_cast<size_t>(r)] = static_cast<double>(s0);
    theta[static_cast<size_t>(r) + 1] = static_cast<double>(s1);
    theta[static_cast<size_t>(r) + 2] = static_cast<double>(s2);
    theta[static_cast<size_t>(r) + 3] = static_cast<double>(s3);
  }
  for (; r < n; ++r) {
    long double sum = 0.0L;
    for (int k : loaded)
      sum += static_cast<long double>(inverse.Element(r, k)) * static_cast<long double>(f[static_cast<size_t>(k)]);
    theta[static_cast<size_t>(r)] = static_cast<double>(sum);
  }
}

namespace {

// One span supported at both ends: the moments of its end rotations t0 and
// t1 taken off its end actions, and the shears that balance them.
void CorrectSpanEnds(const BeamSpan& span, double t0, double t1, BeamSpanEnds& ends) {
  const double m0 = span.k[0][0] * t0 + span.k[0][1] * t1;
  const double m1 = span.k[1][0] * t0 + span.k[1][1] * t1;
  const double length = span.length;
  const double dv = length > 0 ? (m0 + m1) / length : 0.0;
  double(*e)[3] = ends.e;
  e[0][0] -= m0;
  e[1][0] -= m1;
  e[0][1] -= dv;
  e[0][2] = e[0][1];
  e[1][1] += dv;
  e[1][2] = -e[1][1];
  // The record takes them as a sum onto its zeros.
  for (auto& row : ends.e)
    for (double& value : row) value = 0.0 + value;
}

}  // namespace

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
      CorrectSpanEnds(span, t0, t1, ends[m]);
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

double BeamLeftOutShare(size_t pieceCount) {
  constexpr size_t kMostCounted = 32;
  return std::ldexp(1.0, -24) / static_cast<double>(std::clamp<size_t>(pieceCount, 1, kMostCounted));
}

void BeamSpanPieces::Whole(int pieces, int spans, int sections, int nodes) {
  pieceCount = pieces;
  sectionCount = sections;
  nodeCount = nodes;
  const size_t count = static_cast<size_t>(pieces);
  spanFrom.assign(count, 0);
  spanTo.assign(count, spans);
  nodeFrom.assign(count, 0);
  nodeTo.assign(count, nodes);
  startsAt.resize(count);
  nodesAt.resize(count);
  for (size_t i = 0; i < count; ++i) {
    startsAt[i] = static_cast<int>(i) * spans;
    nodesAt[i] = static_cast<int>(i) * nodes;
  }
  starts.assign(count * static_cast<size_t>(spans) * 2, 0.0);
  loadedFrom.assign(1, 0);
  loadedSections.clear();
  loaded.clear();
  rotations.assign(count * static_cast<size_t>(nodes), 0.0f);
  reactions.assign(count * static_cast<size_t>(nodes) * 5, 0.0f);
}

namespace {

// What a piece's ranges are decided by: the beam's own decay ratios and, per
// span, how small a piece's rotations there must be to be left out.
struct PieceReach {
  bool proven = false;
  // theta_j = left[j] theta_{j+1} left of every rotation a piece loads,
  // theta_j = right[j] theta_{j-1} right of them.
  std::vector<double> left, right;
  // Rotations at most these (the span's end rotation going left, its start
  // rotation going right) leave a piece out on this span and every span
  // further out.
  std::vector<double> leftLimit, rightLimit;
};

// Items grouped by a key in two passes over them, all in one array: the
// first pass counts each key's items, the second puts them in, each key's
// in the order they came.
template <class T>
class Buckets {
 public:
  explicit Buckets(size_t keys) : from_(keys + 1, 0) {}
  void Put(int pass, size_t key, const T& item) {
    if (pass == 0)
      ++from_[key + 1];
    else
      items_[next_[key]++] = item;
  }
  void Close(int pass) {
    if (pass != 0) return;
    for (size_t k = 1; k < from_.size(); ++k) from_[k] += from_[k - 1];
    items_.resize(from_.back());
    next_.assign(from_.begin(), from_.end() - 1);
  }
  std::span<const T> operator[](size_t key) const { return {items_.data() + from_[key], from_[key + 1] - from_[key]}; }

 private:
  std::vector<size_t> from_, next_;
  std::vector<T> items_;
};

// A piece's own work: its loads, the fixed-end actions of the spans it
// loads, its load vector and the rotations asked for.
struct PieceWork {
  std::vector<BeamPlacedLoad> loads;
  std::vector<int> spans;  // the spans it loads, ascending
  std::vector<BeamSpanEnds> fixed;
  std::vector<int> rows;  // its load vector's non-zero rows, ascending
  std::vector<double> f;
  std::vector<int> stamp;  // [dof]: this piece's mark where `theta` holds its rotation
  std::vector<double> theta;
  int mark = 0;
  int lowDof = 0, highDof = -1;  // the rotations it loads or its spans join
};

}  // namespace

void BeamSolvePieces(const BeamLayout& model, const CTvxMatrise& inverse, const std::vector<BeamPlacedLoad>& placed,
                     BeamSpanPieces& out, bool wholeBeam) {
  const size_t spanCount = model.spans.size();
  const size_t sectionCount = model.sections.size();
  const size_t nodeCount = model.nodes.size();
  const int dofs = BeamDofCount(model.nodes);
  // The rotation of each node and the first rotation of each span, as the
  // load vector and the end actions count them.
  std::vector<int> nodeDof(nodeCount, -1), spanDof(spanCount, 0);
  {
    int s = 0;
    for (size_t k = 0; k < nodeCount; ++k)
      if (model.nodes[k].type != BEAM_SUPPORT_CANTILEVER) nodeDof[k] = s++;
    int r = 0;
    for (size_t m = 0; m < spanCount; ++m) {
      spanDof[m] = r;
      if (model.spans[m].IsInternal()) ++r;
    }
  }
  std::vector<char> clamped(static_cast<size_t>(dofs), 0);
  for (size_t k = 0; k < nodeCount; ++k)
    if (nodeDof[k] >= 0 && nodeDof[k] < dofs && model.nodes[k].type == BEAM_SUPPORT_CLAMPED)
      clamped[static_cast<size_t>(nodeDof[k])] = 1;
  auto joins = [&](size_t m) { return model.spans[m].IsInternal() && model.spans[m].hasStiffness; };
  // The span ends at each node, in the order the reactions take them.
  Buckets<std::pair<int, int>> endsAt(nodeCount);
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t m = 0; m < spanCount; ++m) {
      const int at[2] = {model.spans[m].startNode, model.spans[m].endNode};
      for (int end = 0; end < 2; ++end)
        if (at[end] >= 0 && static_cast<size_t>(at[end]) < nodeCount)
          endsAt.Put(pass, static_cast<size_t>(at[end]), {static_cast<int>(m), end});
    }
    endsAt.Close(pass);
  }
  std::vector<size_t> firstSection(spanCount, sectionCount);
  std::vector<double> longest(spanCount, 0.0);
  for (size_t g = sectionCount; g-- > 0;) {
    const size_t m = static_cast<size_t>(model.sections[g].span);
    firstSection[m] = g;
    longest[m] = std::max(longest[m], std::fabs(static_cast<double>(model.sections[g].x)));
  }
  Buckets<size_t> loadsOn(spanCount);
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t j = 0; j < placed.size(); ++j)
      if (placed[j].span >= 0 && static_cast<size_t>(placed[j].span) < spanCount)
        loadsOn.Put(pass, static_cast<size_t>(placed[j].span), j);
    loadsOn.Close(pass);
  }

  PieceWork work;
  work.stamp.assign(static_cast<size_t>(dofs), 0);
  work.theta.assign(static_cast<size_t>(dofs), 0.0);
  CTvxMatrise actions;
  // Piece i's loads, the fixed-end actions of its spans and its load vector,
  // each sum formed as the whole beam's load vector forms it (the spans it
  // does not load add zeros, which change no sum that is not itself zero).
  auto begin = [&](size_t i) {
    ++work.mark;
    work.loads.clear();
    for (const size_t j : loadsOn[i]) BeamPlaceLoad(placed[j], model.spans, work.loads);
    work.spans.clear();
    work.fixed.clear();
    for (const BeamPlacedLoad& load : work.loads) {
      if (load.span < 0 || load.span >= static_cast<int>(spanCount)) continue;
      const auto at = std::lower_bound(work.spans.begin(), work.spans.end(), load.span);
      const size_t q = static_cast<size_t>(at - work.spans.begin());
      if (at == work.spans.end() || *at != load.span) {
        work.spans.insert(at, load.span);
        work.fixed.insert(work.fixed.begin() + static_cast<std::ptrdiff_t>(q), BeamSpanEnds{});
      }
      const BeamSpan& span = model.spans[static_cast<size_t>(load.span)];
      BeamFixedEndMatrix(load.kind, span.supportCode, span.length, load.values, actions);
      for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) work.fixed[q].e[r][c] += actions.Element(r, c);
    }
    work.rows.clear();
    work.f.clear();
    work.lowDof = dofs;
    work.highDof = -1;
    auto add = [&](int row, double value) {
      if (row < 0 || row >= dofs) return;
      work.lowDof = std::min(work.lowDof, row);
      work.highDof = std::max(work.highDof, row);
      const auto at = std::lower_bound(work.rows.begin(), work.rows.end(), row);
      const auto q = at - work.rows.begin();
      if (at == work.rows.end() || *at != row) {
        work.rows.insert(at, row);
        work.f.insert(work.f.begin() + q, 0.0);
      }
      work.f[static_cast<size_t>(q)] += value;
    };
    for (size_t q = 0; q < work.spans.size(); ++q) {
      const size_t m = static_cast<size_t>(work.spans[q]);
      AddSpanEndMoments(model.spans[m], work.fixed[q], spanDof[m], add);
    }
    // A clamped node's rotation is held.
    for (size_t q = 0; q < work.rows.size(); ++q)
      if (clamped[static_cast<size_t>(work.rows[q])]) work.f[q] = 0.0;
  };
  // Its rotation j: the product of the inverse's row with the load vector,
  // over its non-zero terms in extended precision, as BeamRotations forms it.
  auto theta = [&](int j) {
    if (j < 0 || j >= dofs) return 0.0;
    const size_t at = static_cast<size_t>(j);
    if (work.stamp[at] == work.mark) return work.theta[at];
    long double sum = 0.0L;
    for (size_t q = 0; q < work.rows.size(); ++q)
      if (work.f[q] != 0.0)
        sum += static_cast<long double>(inverse.Element(j, work.rows[q])) * static_cast<long double>(work.f[q]);
    work.stamp[at] = work.mark;
    work.theta[at] = static_cast<double>(sum);
    return work.theta[at];
  };
  // Its end actions on span m.
  std::vector<int> endsStamp(spanCount, 0);
  std::vector<BeamSpanEnds> endsKept(spanCount);
  auto endsOf = [&](size_t m) -> const BeamSpanEnds& {
    BeamSpanEnds& ends = endsKept[m];
    if (endsStamp[m] == work.mark) return ends;
    endsStamp[m] = work.mark;
    ends = BeamSpanEnds{};
    const auto at = std::lower_bound(work.spans.begin(), work.spans.end(), static_cast<int>(m));
    if (at != work.spans.end() && *at == static_cast<int>(m))
      ends = work.fixed[static_cast<size_t>(at - work.spans.begin())];
    if (joins(m)) CorrectSpanEnds(model.spans[m], theta(spanDof[m]), theta(spanDof[m] + 1), ends);
    return ends;
  };

  PieceReach reach;
  if (!wholeBeam && dofs > 0 && inverse.GetRows() == dofs) {
    // The ratios, from the inverse's diagonal and its neighbours.
    const size_t n = static_cast<size_t>(dofs);
    reach.proven = true;
    reach.left.assign(n, 0.0);
    reach.right.assign(n, 0.0);
    for (int j = 0; j < dofs; ++j) {
      const double diagonal = inverse.Element(j, j);
      if (!(std::fabs(diagonal) > 0.0) || !std::isfinite(diagonal)) reach.proven = false;
      if (j > 0) reach.left[static_cast<size_t>(j) - 1] = inverse.Element(j - 1, j) / diagonal;
      if (j + 1 < dofs) reach.right[static_cast<size_t>(j) + 1] = inverse.Element(j + 1, j) / diagonal;
    }
    for (size_t j = 0; j < n; ++j)
      if (!(std::fabs(reach.left[j]) <= 1.0) || !(std::fabs(reach.right[j]) <= 1.0)) reach.proven = false;
  }
  // Rounding: a computed rotation may stand off the ratios' product by some
  // units of the last place per node; these margins hold far more.
  constexpr double kStep = 1.0 + 0x1p-30, kBound = 1.0 + 0x1p-20, kLower = 1.0 - 0x1p-10;
  const double kLeftOut = BeamLeftOutShare(spanCount);
  if (reach.proven) {
    // Lower bounds of the largest reach on each span (moment and shear, as
    // BeamSuperposePieces measures them): the pieces that load the span
    // exactly, the others from the largest rotation the pieces wholly left
    // (right) of it give at its start (end), which falls by the ratios.
    const size_t n = static_cast<size_t>(dofs);
    std::vector<double> moment(spanCount, 0.0), shear(spanCount, 0.0);
    std::vector<double> fromLeft(n, 0.0), fromRight(n, 0.0);
    for (size_t i = 0; i < spanCount && reach.proven; ++i) {
      begin(i);
      for (const int m : work.spans) {
        const BeamSpanEnds& ends = endsOf(static_cast<size_t>(m));
        const double s0 = ends.e[0][0], s1 = ends.e[0][1];
        const double r = std::fabs(s0) + std::fabs(s1) * longest[static_cast<size_t>(m)];
        if (!std::isfinite(r)) reach.proven = false;
        moment[static_cast<size_t>(m)] = std::max(moment[static_cast<size_t>(m)], r);
        shear[static_cast<size_t>(m)] = std::max(shear[static_cast<size_t>(m)], std::fabs(s1));
        const int d = spanDof[static_cast<size_t>(m)] + (model.spans[static_cast<size_t>(m)].IsInternal() ? 1 : 0);
        work.lowDof = std::min(work.lowDof, std::min(spanDof[static_cast<size_t>(m)], dofs - 1));
        work.highDof = std::max(work.highDof, std::min(d, dofs - 1));
      }
      if (work.highDof < 0) continue;
      const double low = std::fabs(theta(work.lowDof)), high = std::fabs(theta(work.highDof));
      if (!std::isfinite(low) || !std::isfinite(high)) reach.proven = false;
      fromLeft[static_cast<size_t>(work.highDof)] = std::max(fromLeft[static_cast<size_t>(work.highDof)], high);
      fromRight[static_cast<size_t>(work.lowDof)] = std::max(fromRight[static_cast<size_t>(work.lowDof)], low);
    }
    for (size_t j = 1; j < n; ++j)
      fromLeft[j] = std::max(fromLeft[j], fromLeft[j - 1] * std::fabs(reach.right[j]) * kLower);
    for (size_t j = n - 1; j-- > 0;)
      fromRight[j] = std::max(fromRight[j], fromRight[j + 1] * std::fabs(reach.left[j]) * kLower);
    // Per span joining rotations r and r + 1: the rotation at or below which
    // a piece is left out there.
    std::vector<double> endLimit(n, INFINITY), startLimit(n, INFINITY);
    for (size_t m = 0; m < spanCount && reach.proven; ++m) {
      if (!joins(m)) continue;
      const int r = spanDof[m];
      if (r + 1 >= dofs) continue;
      const BeamSpan& span = model.spans[m];
      const double(*k)[2] = span.k;
      const double length = span.length;
      const double sum = std::fabs(k[0][0]) + std::fabs(k[0][1]) + std::fabs(k[1][0]) + std::fabs(k[1][1]);
      // A piece's reach on the span is at most `a` and its shear at most
      // `b` times the larger of its two rotations.
      const double b = length > 0 ? sum / length * kBound : 0.0;
      const double a = (std::fabs(k[0][0]) + std::fabs(k[0][1])) * kBound + b * longest[m];
      // A piece wholly left of it reaches there with the rotation t0 at its
      // start and t1 = right x t0; one wholly right of it with t1 and
      // t0 = left x t1.
      auto shape = [&](double c0, double c1, double& shapeShear) {
        const double m0 = k[0][0] * c0 + k[0][1] * c1;
        const double m1 = k[1][0] * c0 + k[1][1] * c1;
        const double v = length > 0 ? std::fabs(m0 + m1) / length : 0.0;
        double reachOf = std::fabs(m0) + v * longest[m];
        // Where the two end moments nearly cancel, no bound is claimed.
        if (reachOf < 0x1p-8 * a) reachOf = 0.0;
        if (v < 0x1p-8 * b)
          shapeShear = 0.0;
        else
          shapeShear = v * kLower;
        return reachOf * kLower;
      };
      double shearLeft = 0, shearRight = 0;
      const double momentLeft = shape(1.0, reach.right[static_cast<size_t>(r) + 1], shearLeft);
      const double momentRight = shape(reach.left[static_cast<size_t>(r)], 1.0, shearRight);
      const double largestMoment = std::max({moment[m], fromLeft[static_cast<size_t>(r)] * momentLeft,
                                             fromRight[static_cast<size_t>(r) + 1] * momentRight});
      const double largestShear = std::max(
          {shear[m], fromLeft[static_cast<size_t>(r)] * shearLeft, fromRight[static_cast<size_t>(r) + 1] * shearRight});
      const double limit =
          std::min(a > 0 ? kLeftOut * largestMoment / a : INFINITY, b > 0 ? kLeftOut * largestShear / b : INFINITY);
      if (std::isnan(limit)) reach.proven = false;
      endLimit[static_cast<size_t>(r) + 1] = std::min(endLimit[static_cast<size_t>(r) + 1], limit);
      startLimit[static_cast<size_t>(r)] = std::min(startLimit[static_cast<size_t>(r)], limit);
    }
    // And on every span further out: the rotation there is at most this one
    // times the ratios between.
    reach.leftLimit = endLimit;
    reach.rightLimit = startLimit;
    auto further = [&](double limit, double ratio) {
      return ratio != 0.0 ? limit / (std::fabs(ratio) * kStep) : INFINITY;
    };
    for (size_t j = 1; j < n; ++j)
      reach.leftLimit[j] = std::min(reach.leftLimit[j], further(reach.leftLimit[j - 1], reach.left[j - 1]));
    for (size_t j = n - 1; j-- > 0;)
      reach.rightLimit[j] = std::min(reach.rightLimit[j], further(reach.rightLimit[j + 1], reach.right[j + 1]));
  }

  out.pieceCount = static_cast<int>(spanCount);
  out.sectionCount = static_cast<int>(sectionCount);
  out.nodeCount = static_cast<int>(nodeCount);
  out.spanFrom.clear();
  out.spanTo.clear();
  out.startsAt.clear();
  out.starts.clear();
  out.loadedFrom.assign(1, 0);
  out.loadedSections.clear();
  out.loaded.clear();
  out.nodeFrom.clear();
  out.nodeTo.clear();
  out.nodesAt.clear();
  out.rotations.clear();
  out.reactions.clear();
  for (size_t i = 0; i < spanCount; ++i) {
    begin(i);
    int from = 0, to = static_cast<int>(spanCount);
    if (reach.proven) {
      if (work.spans.empty()) {
        from = to = 0;
      } else {
        from = work.spans.front();
        to = work.spans.back() + 1;
        while (from > 0 && joins(static_cast<size_t>(from) - 1)) {
          const int j = spanDof[static_cast<size_t>(from) - 1] + 1;
          if (j >= dofs || std::fabs(theta(j)) * kBound <= reach.leftLimit[static_cast<size_t>(j)]) break;
          --from;
        }
        while (to < static_cast<int>(spanCount) && joins(static_cast<size_t>(to))) {
          const int r = spanDof[static_cast<size_t>(to)];
          if (r >= dofs || std::fabs(theta(r)) * kBound <= reach.rightLimit[static_cast<size_t>(r)]) break;
          ++to;
        }
      }
    }
    out.spanFrom.push_back(from);
    out.spanTo.push_back(to);
    out.startsAt.push_back(static_cast<int>(out.starts.size() / 2));
    for (int m = from; m < to; ++m) {
      const BeamSpanEnds& ends = endsOf(static_cast<size_t>(m));
      out.starts.push_back(ends.e[0][0]);
      out.starts.push_back(ends.e[0][1]);
    }
    for (const int span : work.spans) {
      const size_t m = static_cast<size_t>(span);
      const double* starts = out.StartsOf(i, m);
      for (size_t g = firstSection[m]; g < sectionCount && model.sections[g].span == span; ++g) {
        const float x = model.sections[g].x;
        float values[3];
        BeamSectionFromEnds(starts[0], starts[1], x, values);
        for (const BeamPlacedLoad& load : work.loads) {
          if (load.span != span) continue;
          const BeamSectionActions r = BeamActionsAt(load.kind, x, load.values);
          values[0] = static_cast<float>(values[0] + r.moment);
          values[1] = static_cast<float>(values[1] + r.shear);
        }
        out.loadedSections.push_back(static_cast<int>(g));
        out.loaded.insert(out.loaded.end(), values, values + 2);
      }
    }
    out.loadedFrom.push_back(static_cast<int>(out.loadedSections.size()));
    // Its nodes: those of its spans.
    int nodeFrom = 0, nodeTo = static_cast<int>(nodeCount);
    if (reach.proven) {
      nodeFrom = static_cast<int>(nodeCount);
      nodeTo = 0;
      for (int m = from; m < to; ++m)
        for (const int node :
             {model.spans[static_cast<size_t>(m)].startNode, model.spans[static_cast<size_t>(m)].endNode})
          if (node >= 0 && static_cast<size_t>(node) < nodeCount) {
            nodeFrom = std::min(nodeFrom, node);
            nodeTo = std::max(nodeTo, node + 1);
          }
      if (nodeFrom >= nodeTo) nodeFrom = nodeTo = 0;
    }
    out.nodeFrom.push_back(nodeFrom);
    out.nodeTo.push_back(nodeTo);
    out.nodesAt.push_back(static_cast<int>(out.rotations.size()));
    for (int k = nodeFrom; k < nodeTo; ++k) {
      const size_t node = static_cast<size_t>(k);
      out.rotations.push_back(nodeDof[node] >= 0 ? static_cast<float>(theta(nodeDof[node])) : 0.0f);
      float reaction[5] = {};
      const BeamNode& at = model.nodes[node];
      for (const auto& [m, end] : endsAt[node]) {
        const BeamSpanEnds& ends = endsOf(static_cast<size_t>(m));
        const double factor = 1.0;
        BeamReactionAddEndAction(reaction, factor * ends.e[end][0], factor * ends.e[end][1], at.springShare,
                                 at.belowShare, at.aboveShare);
      }
      out.reactions.insert(out.reactions.end(), reaction, reaction + 5);
    }
  }
  if (reach.proven) {
    // A value that is not finite spreads over the whole beam as the records
    // spread it: the whole road.
    bool finite = true;
    for (const double value : out.starts) finite = finite && std::isfinite(value);
    for (const float value : out.loaded) finite = finite && std::isfinite(value);
    for (const float value : out.rotations) finite = finite && std::isfinite(value);
    for (const float value : out.reactions) finite = finite && std::isfinite(value);
    if (!finite) BeamSolvePieces(model, inverse, placed, out, true);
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

void BeamSpanSuperposition::Begin(const BeamLayout& model, const BeamSpanPieces& pieces,
                                  const std::vector<BeamRowFactors>& factors) {
  m_model = &model;
  m_pieces = &pieces;
  m_factors = &factors;
  const size_t pieceCount = static_cast<size_t>(pieces.pieceCount);
  // Each piece's loaded entries are met in section order.
  m_entry.assign(pieces.loadedFrom.begin(), pieces.loadedFrom.end() - 1);
  m_finite = PiecesGiveFiniteValues(model, pieces);
  // The pieces whose ranges hold each span, in piece order.
  m_spanLimit = 0;
  for (size_t i = 0; i < pieceCount; ++i)
    m_spanLimit = std::max(m_spanLimit, static_cast<size_t>(std::max(pieces.spanTo[i], 0)));
  m_coverFrom.assign(m_spanLimit + 1, 0);
  for (size_t i = 0; i < pieceCount; ++i)
    for (int m = pieces.spanFrom[i]; m < pieces.spanTo[i]; ++m) ++m_coverFrom[static_cast<size_t>(m) + 1];
  for (size_t m = 0; m < m_spanLimit; ++m) m_coverFrom[m + 1] += m_coverFrom[m];
  m_cover.resize(static_cast<size_t>(m_coverFrom[m_spanLimit]));
  {
    std::vector<int> next(m_coverFrom.begin(), m_coverFrom.end() - 1);
    for (size_t i = 0; i < pieceCount; ++i)
      for (int m = pieces.spanFrom[i]; m < pieces.spanTo[i]; ++m)
        m_cover[static_cast<size_t>(next[static_cast<size_t>(m)]++)] = static_cast<int>(i);
  }
  // A piece's effect falls by a roughly constant factor per span away from
  // the span it loads (about 0.27 for equal spans). On a span a piece does
  // not load it adds at most |M0| + |V0| x and |V0|; the pieces whose reach
  // there stays below the share left out of the largest piece's are left out.
  m_leftOut = BeamLeftOutShare(pieceCount);
  m_reach.resize(m_cover.size() * 2);
}

void BeamSpanSuperposition::Span(size_t first, size_t end, float* const* out) {
  const BeamLayout& model = *m_model;
  const BeamSpanPieces& pieces = *m_pieces;
  const std::vector<BeamRowFactors>& factors = *m_factors;
  const size_t setCount = factors.size();
  constexpr size_t kWidth = CTKombKBSnittRec::kValueCount;
  const int span = model.sections[first].span;
  const size_t n = end - first;
  // Rows padded to whole vectors: the padding sums values of no section.
  const size_t stride = (n + 7) / 8 * 8;
  std::vector<float>& x = m_x;
  std::vector<double>& m = m_m;
  std::vector<double>& v = m_v;
  std::vector<float>& rows = m_rows;
  x.assign(stride, 0.0f);
  for (size_t j = 0; j < n; ++j) x[j] = model.sections[first + j].x;
  m.assign(stride, 0.0);
  v.assign(stride, 0.0);
  rows.assign(setCount * kSumRows * stride, 0.0f);
  const size_t coverBegin =
      static_cast<size_t>(span) < m_spanLimit ? static_cast<size_t>(m_coverFrom[static_cast<size_t>(span)]) : 0;
  const size_t coverEnd =
      static_cast<size_t>(span) < m_spanLimit ? static_cast<size_t>(m_coverFrom[static_cast<size_t>(span) + 1]) : 0;
  double longest = 0, largestMoment = 0, largestShear = 0;
  for (size_t j = 0; j < n; ++j) longest = std::max(longest, std::fabs(static_cast<double>(x[j])));
  for (size_t c = coverBegin; c < coverEnd; ++c) {
    const double* starts = pieces.StartsOf(static_cast<size_t>(m_cover[c]), static_cast<size_t>(span));
    m_reach[2 * c] = std::fabs(starts[0]) + std::fabs(starts[1]) * longest;
    m_reach[2 * c + 1] = std::fabs(starts[1]);
    largestMoment = std::max(largestMoment, m_reach[2 * c]);
    largestShear = std::max(largestShear, m_reach[2 * c + 1]);
  }
  const double momentCut = m_leftOut * largestMoment;
  const double shearCut = m_leftOut * largestShear;
  for (size_t c = coverBegin; c < coverEnd; ++c) {
    const size_t i = static_cast<size_t>(m_cover[c]);
    const double* starts = pieces.StartsOf(i, static_cast<size_t>(span));
    int& e = m_entry[i];
    const int entriesEnd = pieces.loadedFrom[i + 1];
    const bool loads = e < entriesEnd && pieces.loadedSections[static_cast<size_t>(e)] < static_cast<int>(end);
    if (!loads && m_finite && m_reach[2 * c] <= momentCut && m_reach[2 * c + 1] <= shearCut) continue;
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
    if (m_finite)
      AddPieceToRows(rows.data(), m.data(), v.data(), stride, factors.data(), setCount);
    else
      AddPieceToRowsBySection(rows.data(), m.data(), v.data(), stride, factors.data(), setCount);
  }
  for (size_t k = 0; k < setCount; ++k) {
    std::fill_n(out[k], n * kWidth, 0.0f);
    for (size_t r = 0; r < kSumRows; ++r) {
      const float* row = &rows[(k * kSumRows + r) * stride];
      float* to = out[k] + static_cast<size_t>(kSumColumns[r]);
      for (size_t j = 0; j < n; ++j) to[j * kWidth] = row[j];
    }
  }
}

void BeamSuperposePieces(const BeamLayout& model, const BeamSpanPieces& pieces,
                         const std::vector<BeamRowFactors>& factors, BeamSpanCombination* out) {
  BeamSuperposeSections(model, pieces, factors, out);
  BeamSuperposeNodes(model, pieces, factors, out);
}

void BeamSuperposeSections(const BeamLayout& model, const BeamSpanPieces& pieces,
                           const std::vector<BeamRowFactors>& factors, BeamSpanCombination* out) {
  const size_t sectionCount = static_cast<size_t>(pieces.sectionCount);
  const size_t setCount = factors.size();
  constexpr size_t kWidth = CTKombKBSnittRec::kValueCount;
  // Each span's block is cleared as its sums are written, while it is in the
  // cache: the third values stay zero, a case taken span by span has none.
  for (size_t k = 0; k < setCount; ++k) out[k].sections.resize(sectionCount * kWidth);
  // Span by span: each section's values summed over the pieces in piece
  // order, as the records would sum them, for all the span's sections at
  // once.
  BeamSpanSuperposition superposition;
  superposition.Begin(model, pieces, factors);
  std::vector<float*> to(setCount);
  for (size_t first = 0; first < sectionCount;) {
    size_t end = first + 1;
    while (end < sectionCount && model.sections[end].span == model.sections[first].span) ++end;
    for (size_t k = 0; k < setCount; ++k) to[k] = &out[k].sections[first * kWidth];
    superposition.Span(first, end, to.data());
    first = end;
  }
}

void BeamSuperposeNodes(const BeamLayout& model, const BeamSpanPieces& pieces,
                        const std::vector<BeamRowFactors>& factors, BeamSpanCombination* out) {
  const size_t pieceCount = static_cast<size_t>(pieces.pieceCount);
  const size_t nodeCount = static_cast<size_t>(pieces.nodeCount);
  const size_t setCount = factors.size();
  for (size_t k = 0; k < setCount; ++k) {
    out[k].nodes.assign(nodeCount * CKnutKForskyKBRec::kValueCount, 0.0f);
    out[k].reactions.assign(nodeCount * COpplKKreftKBRec::kValueCount, 0.0f);
  }
  const double kLeftOut = BeamLeftOutShare(pieceCount);
  const bool finite = PiecesGiveFiniteValues(model, pieces);
  auto rotationOf = [&](size_t i, size_t n) { return pieces.RotationOf(i, n); };
  auto reactionsOf = [&](size_t i, size_t n) { return pieces.ReactionsOf(i, n); };
  if (!finite) {
    // The record functions node by node, which spread values that are not
    // finite exactly as the records do.
    for (size_t k = 0; k < setCount; ++k)
      for (size_t i = 0; i < pieceCount; ++i)
        for (size_t n = static_cast<size_t>(pieces.nodeFrom[i]); n < static_cast<size_t>(pieces.nodeTo[i]); ++n) {
          BeamNodeAddCaseByRow(&out[k].nodes[n * CKnutKForskyKBRec::kValueCount], rotationOf(i, n), 0.0f,
                               factors[k].unfavourable, factors[k].favourable);
          BeamReactionsAddCaseByRow(&out[k].reactions[n * COpplKKreftKBRec::kValueCount], reactionsOf(i, n),
                                    factors[k].unfavourable, factors[k].favourable);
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
  // there; a piece is added over the nodes of its range from the first to
  // the last where one of its values reaches above kLeftOut of those.
  std::vector<double> largest(nodeCount * 3, 0.0);
  auto momentOf = [](const float* r) {
    return std::max({std::fabs(r[0]), std::fabs(r[2]), std::fabs(r[3]), std::fabs(r[4])});
  };
  for (size_t i = 0; i < pieceCount; ++i)
    for (size_t n = static_cast<size_t>(pieces.nodeFrom[i]); n < static_cast<size_t>(pieces.nodeTo[i]); ++n) {
      const float* r = reactionsOf(i, n);
      double* l = &largest[n * 3];
      l[0] = std::max(l[0], static_cast<double>(std::fabs(rotationOf(i, n))));
      l[1] = std::max(l[1], static_cast<double>(momentOf(r)));
      l[2] = std::max(l[2], static_cast<double>(std::fabs(r[1])));
    }
  auto counts = [&](size_t i, size_t n) {
    const float* r = reactionsOf(i, n);
    const double* l = &largest[n * 3];
    return std::fabs(rotationOf(i, n)) > kLeftOut * l[0] || momentOf(r) > kLeftOut * l[1] ||
           std::fabs(r[1]) > kLeftOut * l[2];
  };
  for (size_t i = 0; i < pieceCount; ++i) {
    size_t from = static_cast<size_t>(pieces.nodeFrom[i]), to = static_cast<size_t>(pieces.nodeTo[i]);
    while (from < to && !counts(i, from)) ++from;
    while (to > from && !counts(i, to - 1)) --to;
    if (from == to) continue;
    for (size_t n = from; n < to; ++n) {
      rotation[n] = rotationOf(i, n);
      // As the reaction record reads its values: kNm and kN.
      const float* r = reactionsOf(i, n);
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
