#include "engine/slabs/column_engine.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

#include "engine/concrete/material.h"

namespace {

constexpr float kTiny = 1e-19f;
constexpr float kQuarterPi = static_cast<float>(std::numbers::pi / 4.0);
constexpr int kBetWallKind = 14;

float LayersArea(const BetSolverLayers& layers) {
  float sum = 0.0f;
  for (const BetSolverLayer& layer : layers) sum += layer.area;
  return sum;
}

float MeanLevel(const BetSolverLayers& layers) {
  float area = 0.0f, moment = 0.0f;
  for (const BetSolverLayer& layer : layers) {
    area += layer.area;
    moment += layer.area * layer.level;
  }
  return area > 0.0f ? moment / area : 0.0f;
}

float LeastEdge(const BetSolverLayers& layers, float none) {
  float least = none;
  for (const BetSolverLayer& layer : layers) least = std::min(least, layer.edgeDistance);
  return least;
}

// a / b, the float maximum (not computed) when b is not positive.
float Ratio(float a, float b) { return b > 0.0f ? a / b : kBetNotComputed; }

// An ultimate plane may pass a strain limit by no more than this: the
// Newton iterations end within about 1e-6 of a plane, and the diagram's walk
// aims this much inside the limits, so that a cold solve of its point lands
// within them.
constexpr float kUltimateStrainTolerance = 1e-6f;
constexpr float kWalkStrainMargin = 2e-7f;
// A moment a little below the walk's plane may solve to a plane a little
// beyond it: the walk answers this share less.
constexpr float kWalkMomentMargin = 2e-5f;
// Steps back (2, 4, 8 ... times that share) of a point that does not solve
// from a cold start, before the search answers for it.
constexpr int kWalkVerifyRetreats = 5;
// Steps back from an axial capacity whose solve does not converge from its
// cold start (near the squash load the section has little stiffness left).
constexpr int kWalkAxialRetreats = 12;
// The walk's searches for the curvature of the largest moment and for the axial capacity end within these shares.
constexpr float kWalkCurvatureTolerance = 1e-5f;
constexpr float kWalkAxialTolerance = 1e-5f;
constexpr int kWalkSteps = 60;

bool OppositeAndComparable(float a, float b, float least) {
  if (!(a * b < 0.0f)) return false;
  const float fa = std::fabs(a), fb = std::fabs(b);
  return fa > least && fb > least && fa < 2.0f * fb && fb < 2.0f * fa;
}

}  // namespace

// ---------------------------------------------------------------------------
// Section

float BetColumnSection::AreaA() const { return circle ? 0.0f : LayersArea(faceA); }
float BetColumnSection::AreaB() const { return LayersArea(faceB); }

// The single-reinforced wall's one central layer is no pair of faces.
bool BetColumnSection::HasUnequalLayers() const {
  constexpr int kSingleWall = 14;
  return !circle && kind != kSingleWall && std::fabs(AreaA() - AreaB()) > 10.0f;
}

float BetColumnSection::EffectiveDepth(bool positive) const {
  const float h = Height();
  if (circle) return faceB.empty() ? h : h - LeastEdge(faceB, 0.0f);
  if (positive) return faceA.empty() ? h : MeanLevel(faceA);
  return faceB.empty() ? h : h - MeanLevel(faceB);
}

float BetColumnSection::TensionArea(bool positive) const {
  if (circle) return AreaB() / 2.0f;
  return positive ? AreaA() : AreaB();
}

BetSolverLayers BetRingLayers(float D, float edge, int n, float phi) {
  return BetRingBars(D, edge, n, kQuarterPi * phi * phi, 0.5f);
}

BetSolverLayers BetRingBars(float D, float edge, int n, float area, float turn) {
  BetSolverLayers layers;
  if (n <= 0) return layers;
  const float r = D / 2.0f - edge;
  for (int k = 0; k < n; ++k) {
    const double angle = 2.0 * std::numbers::pi * (k + turn) / n;
    const float level = D / 2.0f - r * static_cast<float>(std::cos(angle));
    layers.push_back({.level = level, .edgeDistance = std::min(level, D - level), .area = area});
  }
  return layers;
}

BetSolverLayer BetFaceLayer(float h, float edge, int n, float phi, bool bottom) {
  return {
      .level = bottom ? edge : h - edge, .edgeDistance = edge, .area = static_cast<float>(n) * kQuarterPi * phi * phi};
}

// ---------------------------------------------------------------------------
// Design moment of a row

float BetColumnShiftedDesignMoment(const BetColumnRowMoment& in, unsigned& warnings) {
  const float z = 0.9f * in.d;
  const float shift = in.vEd > in.vrdc ? z * in.cotTheta / 2.0f : z / 0.9f;
  const float dM = std::max(in.vEd * shift, 0.0f);
  const float M = in.loads.mg + in.loads.mq;
  const bool limited = !(std::fabs(in.limit) > 1e18f);
  const float L = limited ? in.limit * 1.0001f : 0.0f;

  float shifted = M;
  if (M < -kTiny) {
    if (limited && -kTiny > L && L > M)
      warnings |= BET_COLUMN_WARN_LIMIT_SMALLER;
    else if (limited && L > kTiny)
      warnings |= BET_COLUMN_WARN_LIMIT_SIGN;
    else
      shifted = M - dM;
  } else if (M > kTiny) {
    if (limited && kTiny < L && L < M)
      warnings |= BET_COLUMN_WARN_LIMIT_SMALLER;
    else if (limited && L < -kTiny)
      warnings |= BET_COLUMN_WARN_LIMIT_SIGN;
    else
      shifted = M + dM;
  } else {
    shifted = limited && L < -kTiny ? M - dM : M + dM;
  }
  if (limited && L > kTiny && L < shifted) shifted = L;
  if (limited && L < -kTiny && L > shifted) shifted = L;
  if (OppositeAndComparable(in.loads.mg, in.loads.mq, 0.0f)) warnings |= BET_COLUMN_WARN_OPPOSITE_LOADS;
  return shifted;
}

int BetColumnClassifyMomentSigns(const std::vector<BetColumnLoads>& rows, float h) {
  if (!(h > 0.0f)) return 0;
  bool faceA = false, faceB = false;
  for (const BetColumnLoads& row : rows) {
    const float n = row.ng + row.nq;
    const float c = 6.0f * (row.mg + row.mq) / h * 1000.0f;
    faceA = faceA || n + c > -kTiny;
    faceB = faceB || n - c > -kTiny;
  }
  return faceA && faceB ? 3 : faceB ? 1 : faceA ? 2 : 0;
}

void BetColumnDistributeMoment(float M, float& mg, float& mq) {
  if (mg * mq >= 0.0f) {
    const float sum = mg + mq;
    const float g = std::fabs(sum) <= kTiny ? 1.0f : std::max(M / sum, 1.0f);
    mg *= g;
    mq *= g;
  } else if (std::fabs(mq) > std::fabs(mg)) {
    mq += M - (mg + mq);
  } else {
    mg += M - (mg + mq);
  }
}

// ---------------------------------------------------------------------------
// Engine

BetColumnEngine::BetColumnEngine(CBMatEuroRec& material, BetSectionLaws& laws, BetColumnSection& section)
    : m_material(material), m_laws(laws), m_section(section) {
  m_section.section.geometryType = section.kind ? section.kind : section.circle ? 10 : 9;
}

class BetColumnEngine::Orientation {
 public:
  Orientation(BetColumnEngine& engine, bool turned) : m_engine(engine), m_was(engine.m_turned) {
    engine.m_turned = turned;
  }
  ~Orientation() { m_engine.m_turned = m_was; }
  Orientation(const Orientation&) = delete;
  Orientation& operator=(const Orientation&) = delete;

 private:
  BetColumnEngine& m_engine;
  bool m_was;
};

BetSolverBinding BetColumnEngine::Binding() {
  BetSolverLayers* bars = m_turned ? &m_section.ringTurned : &m_section.faceB;
  BetSolverBinding binding{.laws = &m_laws, .section = &m_section.section, .bottom = bars};
  // The single-reinforced wall has face B only: no second layer for the solver.
  if (!m_section.circle && m_section.section.geometryType != kBetWallKind) binding.top = &m_section.faceA;
  return binding;
}

void BetColumnEngine::CalcImperfection(float N) {
  const float l0 = m_section.l0;
  if (!(l0 > 0.0f) || N > 0.0f) {
    m_me0 = m_mi = 0.0f;
    return;
  }
  const float alphaH = std::clamp(2.0f / std::sqrt(l0 / 1000.0f), 2.0f / 3.0f, 1.0f);
  const float e0 = std::max(m_section.Height() / 30.0f, 20.0f);
  m_me0 = -N * e0;
  m_mi = -N * alphaH * l0 * 0.0025f;
}

float BetColumnEngine::GetDesignMoment(float M1, float M2sign) const {
  const float s = std::fabs(M2sign) >= 1.0f ? M2sign : M1;
  if (s > 0.0f) return (M1 < -1.0f ? M1 : std::max(M1, m_me0)) + m_mi + m_m2;
  return (M1 > 1.0f ? M1 : std::min(M1, -m_me0)) - m_mi - m_m2;
}

int BetColumnEngine::CheckSlenderness(float N, float As, float phi) const {
  if (N >= 0.0f) return 0;
  const float ac = m_section.section.area;
  const float fcd = m_material.m_fcd;
  if (!(ac > 0.0f) || !(fcd > 0.0f) || !(m_material.m_gammaS > 0.0f)) return 0;
  const float n = std::fabs(N) / (ac * fcd);
  const float omega = As * m_material.m_fyk / (m_material.m_gammaS * ac * fcd);
  const float i = std::sqrt(m_section.section.secondMoment / ac);
  if (!(i > 0.0f)) return 0;
  const float lambda = m_section.l0 / i;
  return m_material.IsSlendernessExceeded(lambda, n, omega, phi, 1.0f) ? 1 : 0;
}

void BetColumnEngine::CalcSecondOrderMoment(float N, bool withReference) {
  if (!m_slender) {
    if (!withReference) m_refM2 = 0.0f;
    return;
  }
  const float l0 = m_section.l0;
  const float kappa = std::fabs(m_solver.GetCurvature());
  const float d = -0.1f * N * kappa * l0 * l0;
  m_m2 = d;
  if (!withReference) {
    m_refCurvature = kappa;
    m_refN = N;
    m_refM2 = d;
    return;
  }
  const float c = 0.1f * l0 * l0 * (kappa - m_refCurvature) * m_refN;
  if (c < 0.0f) m_m2 = d - c;
}

int BetColumnEngine::Iterate(float targetN, float targetM) {
  float moment = 0.0f, axial = 0.0f;
  m_solver.IntegrateForces(moment, axial);
  for (int step = 0;; ++step) {
    if (step > kBetColumnNewtonSteps) return BET_STATUS_NO_CONVERGENCE;
    int status = 0;
    const int stepped = m_solver.NewtonStep(targetN - axial, targetM - moment, status);
    if (status) return status;
    if (!stepped) return BET_STATUS_OK;
    m_solver.IntegrateForces(moment, axial);
    if (!std::isfinite(moment) || !std::isfinite(axial)) return BET_STATUS_SINGULAR;
  }
}

float BetColumnEngine::PivotDepth() const {
  const float shift = m_solver.GetInitialStrain();
  const float cu = m_solver.GetConcreteLimit() - shift;
  const float c2 = m_laws.MeanStrainLimit() - shift;
  const float share = cu < 0.0f ? std::clamp(1.0f - c2 / cu, 0.0f, 1.0f) : 0.5f;
  return share * m_section.Height();
}

int BetColumnEngine::CheckUltimateStrains() const {
  const float h = m_section.Height();
  const float bottom = m_solver.StrainAt(0.0f, false), top = m_solver.StrainAt(h, false);
  const bool bottomCompressed = bottom <= top;
  const float edge = std::min(bottom, top);
  if (edge < m_solver.GetConcreteLimit() - kUltimateStrainTolerance) return BET_STATUS_CONCRETE_STRAIN;
  const float depth = PivotDepth();
  const float pivot = m_solver.StrainAt(bottomCompressed ? depth : h - depth, false);
  if (pivot < m_laws.MeanStrainLimit() - kUltimateStrainTolerance) return BET_STATUS_MEAN_STRAIN;
  const float steel = std::max(m_solver.StrainAt(m_solver.GetBottomLayerLevel(), false),
                               m_solver.StrainAt(m_solver.GetTopLayerLevel(), false));
  if (steel > m_solver.GetSteelLimit() + kUltimateStrainTolerance) return BET_STATUS_STEEL_STRAIN;
  return BET_STATUS_OK;
}

int BetColumnEngine::SecondOrderPhase(float targetN, float m1, float mtot, bool withReference) {
  // The second-order moment of a plane is a rising function of the moment
  // that bends it; the fixed point is where the plane carries its own M2. The
  // step from one pass to the next shrinks by the slope of that function, so
  // a slope known from two passes gives the fixed point at once (a secant
  // step); without it the plain step would stop short of the fixed point by
  // several times the tolerance as the slope nears 1 (a column near buckling).
  float lastOld = 0.0f, lastNew = 0.0f;
  for (int pass = 0; pass < kBetColumnSecondOrderPasses; ++pass) {
    if (const int status = Iterate(targetN, GetDesignMoment(m1, mtot))) return status;
    if (const int status = m_solver.CheckStrainLimits()) return status;
    if (m_design)
      if (const int status = CheckUltimateStrains()) return status;
    const float old = m_m2;
    CalcSecondOrderMoment(targetN, withReference);
    const float plain = m_m2;
    if (pass > 0 && old != lastOld) {
      const float slope = (plain - lastNew) / (old - lastOld);
      if (slope >= 0.0f && slope < 1.0f) m_m2 = old + (plain - old) / (1.0f - slope);
    }
    lastOld = old;
    lastNew = plain;
    const float sum = std::fabs(old) + std::fabs(m_m2);
    if (!(sum >= kTiny && std::fabs(old - m_m2) / sum > 0.005f)) return BET_STATUS_OK;
  }
  // The second-order moment keeps growing: the column is unstable under this load.
  return BET_STATUS_NO_CONVERGENCE;
}

int BetColumnEngine::SolveStrainState(bool design, bool noShortTerm, float mlt, float nlt, float mst, float nst,
                                      float phi, bool secondOrder) {
  if (const int status = SolveOne(design, noShortTerm, mlt, nlt, mst, nst, phi, secondOrder)) return status;
  if (!HasTwoOrientations()) return BET_STATUS_OK;
  // The ring holds the loads only where both orientations hold them.
  const Orientation turned(*this, true);
  return SolveOne(design, noShortTerm, mlt, nlt, mst, nst, phi, secondOrder);
}

int BetColumnEngine::SolveOne(bool design, bool noShortTerm, float mlt, float nlt, float mst, float nst, float phi,
                              bool secondOrder) {
  ++m_solves;
  m_design = design;
  const float s = m_section.shrinkage;
  const float mtot = mlt + mst;
  if (secondOrder) {
    const float phiEf = std::fabs(mtot) > 1.0f ? mlt * phi / mtot : phi;
    UpdateSlenderness(nlt + nst, phiEf);
    CalcImperfection(nlt);
  } else {
    m_slender = 0;
    m_me0 = m_mi = 0.0f;
  }
  m_m2 = 0.0f;
  m_refM2 = 0.0f;
  const BetSolverBinding binding = Binding();
  const float target = GetDesignMoment(mlt, mtot);
  // Without a long-term load nothing creeps (the long-term phase only
  // balances the shrinkage, on a plane that is not unique once the concrete
  // takes no tension).
  if (target == 0.0f && nlt == 0.0f) phi = 0.0f;
  int status = 0;
  if (m_warmStarts && m_warmPlane.valid) {
    // The solver's elastic start of the forces that give the warm plane.
    const float e = m_laws.ElasticModulus(design);
    const float m = m_warmPlane.kappa * e * m_section.section.secondMoment;
    const float n = (m_warmPlane.eps0 - s) * e * m_section.section.area;
    status = m_solver.Init(binding, 0, design, m, n, phi, s, CBTToynTvxRec::modeElastic, target + mst - m, 2);
  } else {
    status = m_solver.Init(binding, 0, design, target, nlt, phi, s, CBTToynTvxRec::modeElastic, mst, 2);
  }
  if (!status) status = SecondOrderPhase(nlt, mlt, mtot, false);
  if (!status && !noShortTerm) {
    CalcImperfection(nst);
    m_m2 = 0.0f;
    status = m_solver.Restart(1, GetDesignMoment(mst, mtot), nst, 0.0f, s, CBTToynTvxRec::modeElastic);
    if (!status) status = SecondOrderPhase(nst, mst, mtot, true);
  }
  m_solver.Release();
  return status;
}

// ---------------------------------------------------------------------------
// Capacity searches

int BetColumnEngine::Search(float phi, float start, float other, bool momentSearch, float& result) {
  const float bound = momentSearch ? 400000.0f : 400.0f;
  // The step grows the value by half the start until a solve fails; then the
  // search bisects between the largest value that solved and the smallest
  // that failed, and answers the one that solved.
  const float grow = start / 2.0f;
  float t = start, solved = 0.0f, failed = 0.0f;
  bool anySolved = false, anyFailed = false;
  int lastFailure = 0;
  m_warmPlane.valid = false;
  m_warmStarts = true;
  bool ended = false;
  struct {
    float me0, mi, m2, curvature;
    int slender;
  } answer{};
  for (int step = 0; step < kBetColumnSearchSteps && !ended; ++step) {
    const int status = momentSearch ? SolveOne(true, true, t, other, 0.0f, 0.0f, phi, true)
                                    : SolveOne(true, true, other, t, 0.0f, 0.0f, phi, true);
    if (status) {
      failed = t;
      anyFailed = true;
      lastFailure = status;
    } else {
      solved = t;
      anySolved = true;
      answer = {m_me0, m_mi, m_m2, std::fabs(m_solver.GetCurvature()), m_slender};
      m_warmPlane = {true, m_solver.GetReferenceStrain(), m_solver.GetCurvatureValue()};
    }
    ended = anySolved && anyFailed && std::fabs(failed - solved) <= kBetColumnSearchTolerance * std::fabs(solved);
    if (!ended) {
      t = !anyFailed ? t + grow : anySolved ? (solved + failed) / 2.0f : t / 2.0f;
      // A zero start (no strength) or a capacity this small ends the search.
      ended = std::fabs(t) <= bound;
    }
  }
  m_warmStarts = false;
  result = anySolved ? solved : t;
  // The state of the answer, not of a later solve that failed.
  if (anySolved) {
    m_me0 = answer.me0;
    m_mi = answer.mi;
    m_m2 = answer.m2;
    m_answerCurvature = answer.curvature;
    m_slender = answer.slender;
  }
  if (!anySolved) return lastFailure ? lastFailure : BET_STATUS_NO_CONVERGENCE;
  return ended ? 0 : BET_STATUS_NO_CONVERGENCE;
}

namespace {

// What a capacity search leaves besides its answer.
struct SearchState {
  float me0, mi, m2, curvature;
  int slender;
};

}  // namespace

int BetColumnEngine::FindMomentCapacity(float phi, float N, float sign, float& M) {
  const int status = MomentCapacityOne(phi, N, sign, M);
  if (!HasTwoOrientations()) return status;
  // The smaller moment of the two orientations, with the state of its search.
  const SearchState first{m_me0, m_mi, m_m2, m_answerCurvature, m_slender};
  float turnedM = 0.0f;
  int turnedStatus = 0;
  {
    const Orientation turned(*this, true);
    turnedStatus = MomentCapacityOne(phi, N, sign, turnedM);
  }
  if (std::fabs(turnedM) < std::fabs(M)) {
    M = turnedM;
  } else {
    m_me0 = first.me0, m_mi = first.mi, m_m2 = first.m2, m_answerCurvature = first.curvature;
    m_slender = first.slender;
  }
  return status ? status : turnedStatus;
}

int BetColumnEngine::FindAxialCapacity(float phi, float M, float& N) {
  const int status = AxialCapacityOne(phi, M, N);
  if (!HasTwoOrientations()) return status;
  // The smaller compression of the two orientations.
  const SearchState first{m_me0, m_mi, m_m2, m_answerCurvature, m_slender};
  float turnedN = 0.0f;
  int turnedStatus = 0;
  {
    const Orientation turned(*this, true);
    turnedStatus = AxialCapacityOne(phi, M, turnedN);
  }
  if (turnedN > N) {
    N = turnedN;
  } else {
    m_me0 = first.me0, m_mi = first.mi, m_m2 = first.m2, m_answerCurvature = first.curvature;
    m_slender = first.slender;
  }
  return status ? status : turnedStatus;
}

int BetColumnEngine::MomentCapacityOne(float phi, float N, float sign, float& M) {
  // An elastic start from the design strength.
  const float z = m_section.section.centroidLevel;
  float m = z > 0.0f ? m_section.section.secondMoment * m_material.m_fcd / z : 0.0f;
  if (sign < 0.0f) m = -m;
  return Search(phi, m, N, true, M);
}

int BetColumnEngine::AxialCapacityOne(float phi, float M, float& N) {
  return Search(phi, -(m_section.section.area * m_material.m_fcd), M, false, N);
}

int BetColumnEngine::FindDiagramAxialCapacity(float phiEf, float& nmax) {
  if (const int status = FindAxialCapacity(phiEf, 1.0f, nmax)) return status;
  if (m_section.HasUnequalLayers()) {
    float other = 0.0f;
    if (!FindAxialCapacity(phiEf, -1.0f, other)) nmax = std::max(nmax, other);
  }
  return 0;
}

int BetColumnEngine::BuildNMDiagram(float phi, std::vector<BetColumnNMPoint>& points) {
  // The EN materials give no creep ratio: half the creep coefficient.
  const float phiEf = phi / 2.0f;
  points.clear();
  // The walk over the strain planes gives what the searches would; a section
  // it cannot walk gets the searches (which answer the weaker orientation of
  // a ring themselves).
  float nmax = 0.0f;
  if (!HasTwoOrientations()) {
    if (WalkDiagramAxialCapacity(phiEf, nmax) && WalkDiagramLevels(phiEf, nmax, points)) return 1;
  } else {
    // Both orientations at the levels of the smaller axial capacity; each
    // point the smaller moment, and only where both carry the level.
    float turnedMax = 0.0f;
    std::vector<BetColumnNMPoint> turnedPoints;
    bool walked = WalkDiagramAxialCapacity(phiEf, nmax);
    if (walked) {
      const Orientation turned(*this, true);
      walked = WalkDiagramAxialCapacity(phiEf, turnedMax);
    }
    nmax = std::max(nmax, turnedMax);
    walked = walked && WalkDiagramLevels(phiEf, nmax, points);
    if (walked) {
      const Orientation turned(*this, true);
      walked = WalkDiagramLevels(phiEf, nmax, turnedPoints);
    }
    if (walked) {
      std::vector<BetColumnNMPoint> weaker;
      for (const BetColumnNMPoint& p : points)
        for (const BetColumnNMPoint& q : turnedPoints)
          if (q.n == p.n) weaker.push_back(std::fabs(q.mrd) < std::fabs(p.mrd) ? q : p);
      points = weaker;
      return 1;
    }
  }
  points.clear();
  nmax = 0.0f;
  if (FindDiagramAxialCapacity(phiEf, nmax)) return 0;
  const bool unequal = m_section.HasUnequalLayers();
  const float dN = 0.05f * nmax;
  for (const float sign : {1.0f, -1.0f}) {
    if (sign < 0.0f && !unequal) break;
    for (int i = 0; i <= 20; ++i) {
      const float n = i == 20 ? 0.0f : nmax - static_cast<float>(i) * dN;
      float m = 0.0f;
      if (FindMomentCapacity(phiEf, n, sign, m)) continue;
      points.push_back({.n = n,
                        .mrd = m,
                        .me0 = m_me0,
                        .m2 = m_m2,
                        .designMoment = GetDesignMoment(m, 0.0f),
                        .curvature = m_answerCurvature});
    }
  }
  return 1;
}

// ---------------------------------------------------------------------------
// The diagram's walk over the strain planes

int BetColumnEngine::BindWalk(float n, float sign, float phiEf) {
  // The elastic start of a solve under the moments of the minimum eccentricity.
  CalcImperfection(n);
  m_m2 = 0.0f;
  const float m = sign * (m_me0 + m_mi + 1.0f);
  return m_solver.Init(Binding(), 0, true, m, n, phiEf, m_section.shrinkage, CBTToynTvxRec::modeElastic, 0.0f, 2);
}

int BetColumnEngine::WalkPlane(float n, float a, float b, float target, float& moment) {
  for (int step = 0; step <= kBetColumnNewtonSteps; ++step) {
    float axial = 0.0f;
    m_solver.IntegrateForces(moment, axial);
    if (!std::isfinite(moment) || !std::isfinite(axial)) return BET_STATUS_SINGULAR;
    // The moment step that takes the Newton step of the axial force onto the condition.
    const CBTToynTvxRec::Stiffness k = m_solver.AssembleStiffness();
    const float denominator = b * k.ea - a * k.es;
    if (!(std::fabs(denominator) > kTiny)) return BET_STATUS_SINGULAR;
    const float dN = n - axial;
    const float r = target - (a * m_solver.GetReferenceStrain() + b * m_solver.GetCurvatureValue());
    const float dM = (r * (k.ea * k.ei - k.es * k.es) - dN * (a * k.ei - b * k.es)) / denominator;
    int status = 0;
    const int stepped = m_solver.NewtonStep(dN, dM, status);
    if (status) return status;
    if (!stepped) return BET_STATUS_OK;
  }
  return BET_STATUS_NO_CONVERGENCE;
}

int BetColumnEngine::WalkToStrainLimit(float n, float sign, float& moment) {
  // The plane at N whose compressed edge, pivot or tension bars reach
  // their limit first as the curvature grows: from the edge's plane on to
  // the plane of a limit it oversteps.
  const float h = m_section.Height(), ref = m_section.section.centroidLevel;
  struct Limit {
    float level, strain;
    bool compression;
  };
  const float pivot = PivotDepth();
  const Limit limits[] = {
      {sign > 0.0f ? 0.0f : h, m_solver.GetConcreteLimit() + kWalkStrainMargin, true},
      {sign > 0.0f ? pivot : h - pivot, m_laws.MeanStrainLimit() + kWalkStrainMargin, true},
      {sign > 0.0f ? m_solver.GetTopLayerLevel() : m_solver.GetBottomLayerLevel(),
       m_solver.GetSteelLimit() - kWalkStrainMargin, false},
  };
  const Limit* next = &limits[0];
  for (int pass = 0; pass < 3 && next; ++pass) {
    if (const int status = WalkPlane(n, 1.0f, next->level - ref, next->strain, moment)) return status;
    next = nullptr;
    float worst = 0.0f;
    for (const Limit& limit : limits) {
      const float beyond = (limit.compression ? -1.0f : 1.0f) * (m_solver.StrainAt(limit.level, false) - limit.strain);
      if (beyond > 1e-7f && beyond > worst) {
        worst = beyond;
        next = &limit;
      }
    }
  }
  return next ? BET_STATUS_NO_CONVERGENCE : BET_STATUS_OK;
}

int BetColumnEngine::WalkMomentCapacity(float n, float sign, float phiEf, float& m1, bool& inside) {
  CalcImperfection(n);
  UpdateSlenderness(n, phiEf);
  const float l0 = m_section.l0;
  // The second-order moment of a plane is c |kappa|.
  const float c = m_slender ? -0.1f * n * l0 * l0 : 0.0f;
  float moment = 0.0f;
  if (const int status = WalkToStrainLimit(n, sign, moment)) return status;
  // d(M - c kappa)/d kappa at N: the stiffness that is left once the axial force is held.
  auto slope = [&] {
    const CBTToynTvxRec::Stiffness k = m_solver.AssembleStiffness();
    return k.ea > kTiny ? k.ei - k.es * k.es / k.ea - c : -c;
  };
  float kOut = m_solver.GetCurvatureValue(), fOut = slope();
  inside = fOut < 0.0f;
  if (inside) {
    // The largest moment lies inside the strain limits (a slender column, or
    // the softening of a heavily compressed section): where the slope is 0.
    float kIn = 0.9f * kOut, fIn = 0.0f;
    int side = 0;
    for (int step = 0;; ++step) {
      if (step >= kWalkSteps) return BET_STATUS_NO_CONVERGENCE;
      if (const int status = WalkPlane(n, 0.0f, 1.0f, kIn, moment)) return status;
      fIn = slope();
      if (fIn >= 0.0f) break;
      kOut = kIn;
      fOut = fIn;
      kIn *= 0.8f;
    }
    // Regula falsi with the Illinois halving between the two sides, ending
    // on a slope of 0 or where the float curvature has no room left.
    for (int step = 0; fIn > 0.0f && std::fabs(kOut - kIn) > kWalkCurvatureTolerance * std::fabs(kOut); ++step) {
      if (step >= kWalkSteps) return BET_STATUS_NO_CONVERGENCE;
      float k = (kIn * fOut - kOut * fIn) / (fOut - fIn);
      if (!(k > std::min(kIn, kOut) && k < std::max(kIn, kOut))) k = (kIn + kOut) / 2.0f;
      if (k == kIn || k == kOut) break;
      if (const int status = WalkPlane(n, 0.0f, 1.0f, k, moment)) return status;
      const float f = slope();
      if (f >= 0.0f) {
        kIn = k;
        fIn = f;
        if (side == 1) fOut /= 2.0f;
        side = 1;
      } else {
        kOut = k;
        fOut = f;
        if (side == -1) fIn /= 2.0f;
        side = -1;
      }
    }
  }
  moment -= kWalkMomentMargin * moment;
  const float kappa = std::fabs(m_solver.GetCurvature());
  m_m2 = c * kappa;
  m_answerCurvature = kappa;
  m1 = sign > 0.0f ? moment - m_m2 - m_mi : moment + m_m2 + m_mi;
  return BET_STATUS_OK;
}

int BetColumnEngine::WalkAxialCapacity(float sign, float phiEf, float& nmax) {
  // The compression at which the first-order capacity falls to N e0: the
  // largest compression under which the smallest first-order moment solves.
  // Between a force that carries it (inner) and one that does not or has no
  // plane at all (outer, bisected until it has one).
  const float squash = -(m_section.section.area * m_material.m_fcd +
                         m_section.TotalArea() * m_material.m_fyk / std::max(m_material.m_gammaS, 1.0f));
  float inner = 0.5f * squash, outer = squash, hIn = 0.0f, hOut = 0.0f;
  bool outerKnown = false;
  auto excess = [&](float n, float& h) {
    float m1 = 0.0f;
    bool inside = false;
    int status = WalkMomentCapacity(n, sign, phiEf, m1, inside);
    if (status) BindWalk(n, sign, phiEf);  // a failed walk leaves no plane to go on from
    h = sign * m1 - m_me0;
    return status;
  };
  if (BindWalk(inner, sign, phiEf)) return BET_STATUS_SINGULAR;
  for (int step = 0;; ++step) {
    if (step >= kWalkSteps) return BET_STATUS_NO_CONVERGENCE;
    if (!excess(inner, hIn) && hIn >= 0.0f) break;
    outer = inner;
    inner /= 2.0f;
  }
  int side = 0;
  for (int step = 0; std::fabs(outer - inner) > kWalkAxialTolerance * std::fabs(inner); ++step) {
    if (step >= kWalkSteps) return BET_STATUS_NO_CONVERGENCE;
    float n = outerKnown ? (inner * hOut - outer * hIn) / (hOut - hIn) : (inner + outer) / 2.0f;
    if (!(n > std::min(inner, outer) && n < std::max(inner, outer))) n = (inner + outer) / 2.0f;
    if (n == inner || n == outer) break;
    float h = 0.0f;
    const int status = excess(n, h);
    if (status || h < 0.0f) {
      outer = n;
      outerKnown = !status;
      hOut = h;
      if (side == -1 && outerKnown) hIn /= 2.0f;
      side = -1;
    } else {
      inner = n;
      hIn = h;
      if (side == 1 && outerKnown) hOut /= 2.0f;
      side = 1;
    }
  }
  nmax = inner;
  return BET_STATUS_OK;
}

int BetColumnEngine::ColdMomentCapacity(float phiEf, float n, float sign, float& m1) {
  if (const int status = MomentCapacityOne(phiEf, n, sign, m1)) return status;
  // The search starts its solves from its last plane; its answer must solve
  // from a cold start too.
  for (int retreat = 0; retreat <= kWalkAxialRetreats; ++retreat) {
    if (!SolveOne(true, true, m1, n, 0.0f, 0.0f, phiEf, true)) {
      m_answerCurvature = std::fabs(m_solver.GetCurvature());
      return BET_STATUS_OK;
    }
    m1 *= 1.0f - kBetColumnSearchTolerance * static_cast<float>(1 << retreat);
  }
  return BET_STATUS_NO_CONVERGENCE;
}

int BetColumnEngine::WalkDiagramAxialCapacity(float phiEf, float& nmax) {
  const bool unequal = m_section.HasUnequalLayers();
  nmax = 0.0f;
  for (const float sign : {1.0f, -1.0f}) {
    if (sign < 0.0f && !unequal) break;
    float n = 0.0f;
    const int status = WalkAxialCapacity(sign, phiEf, n);
    m_solver.Release();
    if (status) return 0;
    nmax = sign > 0.0f ? n : std::max(nmax, n);
  }
  // The axial capacity is a force under which the smallest moment solves, as
  // the axial search finds it.
  for (int retreat = 0;; ++retreat) {
    if (retreat > kWalkAxialRetreats) return 0;
    bool solves = true;
    for (const float sign : {1.0f, -1.0f})
      if ((sign > 0.0f || unequal) && SolveOne(true, true, sign, nmax, 0.0f, 0.0f, phiEf, true)) solves = false;
    if (solves) break;
    nmax *= 1.0f - kBetColumnSearchTolerance * static_cast<float>(1 << retreat);
  }
  return 1;
}

int BetColumnEngine::WalkDiagramLevels(float phiEf, float nmax, std::vector<BetColumnNMPoint>& points) {
  const bool unequal = m_section.HasUnequalLayers();
  const float dN = 0.05f * nmax;
  for (const float sign : {1.0f, -1.0f}) {
    if (sign < 0.0f && !unequal) break;
    bool bound = false;
    for (int i = 0; i <= 20; ++i) {
      const float n = i == 20 ? 0.0f : nmax - static_cast<float>(i) * dN;
      if (!bound && BindWalk(n, sign, phiEf)) return 0;
      bound = true;
      float m1 = 0.0f;
      bool inside = false;
      if (WalkMomentCapacity(n, sign, phiEf, m1, inside)) {
        m_solver.Release();
        return 0;
      }
      // At the axial capacity the first-order capacity is N e0 itself, to the walk's precision.
      if (sign * m1 < m_me0) {
        if (i > 0 || sign * m1 < m_me0 * (1.0f - 1e-4f)) continue;
        m1 = sign * m_me0;
      }
      // Every point must solve from a cold start at its own forces. Where the
      // moment hardly grows with the curvature (near pure bending, or where
      // the concrete of a compressed section is on its plateau) a cold solve
      // ends within its tolerance on a plane a little beyond the walk's, and
      // where the moment peaks inside the limits on another plane
      // altogether: the point steps back by growing shares until it solves,
      // and a point that still does not gets the search. The check solves
      // the plane under the point's whole design moment, the walk's M2 in it
      // (the fixed point a solve with second order converges to).
      const float me0 = m_me0, mi = m_mi, m2 = m_m2, curvature = m_answerCurvature;
      auto design = [&](float m) {
        m_me0 = me0;
        m_mi = mi;
        m_m2 = m2;
        return GetDesignMoment(m, 0.0f);
      };
      auto solves = [&](float m) {
        return SolveOne(true, true, design(m), n, 0.0f, 0.0f, phiEf, false) == BET_STATUS_OK;
      };
      const float walked = m1;
      bool solved = solves(m1);
      for (int retreat = 1; !solved && retreat <= kWalkVerifyRetreats; ++retreat) {
        m1 = walked - kWalkMomentMargin * static_cast<float>(1 << retreat) * walked;
        solved = solves(m1);
      }
      BetColumnNMPoint point{
          .n = n, .mrd = m1, .me0 = me0, .m2 = m2, .designMoment = design(m1), .curvature = curvature};
      if (m1 != walked) point.curvature = std::fabs(m_solver.GetCurvature());
      // The walk goes on from the plane of a solve that succeeded; after a
      // search it starts again.
      if (!solved) {
        bound = false;
        if (ColdMomentCapacity(phiEf, n, sign, m1)) {
          if (i > 0) continue;
          // The axial capacity solved under the smallest moment.
          SolveOne(true, true, sign, n, 0.0f, 0.0f, phiEf, true);
          m1 = sign * std::max(m_me0, 1.0f);
          m_answerCurvature = std::fabs(m_solver.GetCurvature());
        }
        point = {.n = n,
                 .mrd = m1,
                 .me0 = m_me0,
                 .m2 = m_m2,
                 .designMoment = GetDesignMoment(m1, 0.0f),
                 .curvature = m_answerCurvature};
      }
      points.push_back(point);
    }
    m_solver.Release();
  }
  return 1;
}

int BetColumnEngine::CalcNominalStiffness(float phi, std::vector<BetColumnStiffnessPoint>& points) {
  const float phiEf = phi / 2.0f;
  points.clear();
  float nmax = 0.0f;
  if (FindDiagramAxialCapacity(phiEf, nmax)) return 0;
  const bool unequal = m_section.HasUnequalLayers();
  float m0 = 0.0f;
  FindMomentCapacity(phiEf, 0.0f, 1.0f, m0);
  const float nd = nmax * 0.7142857f, md = m0 * 0.7142857f;
  const float dN = 0.2f * nd, dM = 0.2f * md;
  // The levels from the axial capacity to N = 0 in fifths, and one past it. A
  // step that stagnates beside n (a capacity of 1e-30 from a tiny fcd) or runs
  // away from 0 ends at the count, not at n.
  int level = 0;
  for (float n = nd; n <= 1.0f && level < kBetColumnStiffnessLevels; n -= dN, ++level) {
    float mPlus = 0.0f, mMinus = 0.0f;
    if (FindMomentCapacity(phiEf, 1.4f * n, 1.0f, mPlus)) mPlus = 0.0f;
    if (unequal && FindMomentCapacity(phiEf, 1.4f * n, -1.0f, mMinus)) mMinus = 0.0f;
    if (mPlus > mMinus) {
      mPlus /= 1.4f;
      mMinus /= 1.4f;
      int count = 0;
      for (float m = 2.0f * mMinus; m <= 2.0f * mPlus && count < kBetColumnCurvePoints; m += dM, ++count) {
        // The curve of the ring with a bar in the plane of bending (in the
        // elastic range both orientations are equally stiff).
        if (SolveOne(false, true, m, n, 0.0f, 0.0f, phiEf, false) == 0) {
          const float kappa = std::fabs(m_solver.GetCurvature());
          points.push_back({.n = n,
                            .m = m,
                            .steelStrain = m_solver.GetTensionSteelStrain(false),
                            .edgeStrain = m_solver.GetCompressionEdgeStrain(false),
                            .curvature = kappa,
                            .ei = kappa > 0.0f ? std::fabs(m / kappa) : 0.0f});
        }
        if (!(dM > 0.0f)) break;  // no moment step: one point per level
      }
    }
    if (!(dN < 0.0f)) break;  // no axial step: one level
  }
  return 1;
}

// ---------------------------------------------------------------------------
// Ultimate check of a row

BetColumnCapacityResult BetColumnEngine::CheckCapacity(const BetColumnLoads& loads, float phi) {
  BetColumnCapacityResult r = CheckCapacityOne(loads, phi);
  if (!HasTwoOrientations() || (r.status && r.status < 20040)) return r;
  // The larger utilisation of the two orientations, with its own state.
  BetColumnCapacityResult turned;
  {
    const Orientation orientation(*this, true);
    turned = CheckCapacityOne(loads, phi);
  }
  const unsigned warnings = r.warnings | turned.warnings;
  const int solves = r.solves + turned.solves;
  if ((turned.status && turned.status < 20040) || turned.utilisation > r.utilisation) r = turned;
  r.warnings = warnings;
  r.solves = solves;
  return r;
}

BetColumnCapacityResult BetColumnEngine::CheckCapacityOne(const BetColumnLoads& loads, float phi) {
  BetColumnCapacityResult r;
  const float mg = loads.mg, ng = loads.ng, mq = loads.mq, nq = loads.nq;
  const bool opposite = OppositeAndComparable(mg, mq, 1e5f) || OppositeAndComparable(ng, nq, 100.0f);
  if (opposite) r.warnings |= BET_COLUMN_WARN_OPPOSITE_LOADS;
  const int before = m_solves;

  float e = 1.0f, step = 1.0f, verified = 0.0f;
  bool success = false;
  int status = SolveOne(true, false, mg / e, ng / e, mq / e, nq / e, phi, true);
  for (;;) {
    if (status == BET_STATUS_NO_TENSION_STEEL) {
      r.status = status;
      return r;
    }
    // A wall with one face only has no balance once the loads left are small
    // beside the shrinkage: searching on to the last divisor would find nothing.
    if (status == BET_STATUS_SINGULAR && e > 20.0f && m_section.section.geometryType == kBetWallKind) {
      r.status = BET_STATUS_WALL_SHRINKAGE;
      r.utilisation = e;
      r.solves = m_solves - before;
      return r;
    }
    if (status) {
      if (success) step /= 2.0f;
      e += step;
      if (e > kBetColumnMaxDivisor) {
        r.status = status;
        r.utilisation = e;
        r.solves = m_solves - before;
        return r;
      }
    } else {
      verified = e;
      step /= 2.0f;
      success = true;
      e -= step;
    }
    if (!status && step <= 0.01f) break;
    status = SolveOne(true, false, mg / e, ng / e, mq / e, nq / e, phi, true);
  }

  const float M = mg + mq;
  r.designMoment = M;
  if (e <= 1.0f) {
    if (SolveOne(true, false, mg, ng, mq, nq, phi, true)) {
      // The full load fails although a slightly smaller one passed: exceeded.
      e = std::max(verified, 1.0f + 2.0f * kBetUtilisationTolerance);
    } else {
      CalcImperfection(ng + nq);
      r.me0 = m_me0;
      r.m2 = m_refM2 + m_m2;
      r.steelStrain = m_solver.GetTensionSteelStrain(false);
      r.edgeStrain = m_solver.GetCompressionEdgeStrain(false);
      r.tensionEdgeStrain = m_solver.GetTensionEdgeStrain(false);
      r.initialStrain = m_solver.GetInitialStrain();
      r.creepCompressed = m_solver.GetCreepStrainAtCompressedEdge();
      r.creepTension = m_solver.GetCreepStrainAtTensionEdge();
      r.neutralAxis = m_solver.GetLongTermNeutralAxisDepth();
      const float phiEf = std::fabs(M) > 1.0f ? phi * mg / M : phi;
      UpdateSlenderness(ng + nq, phiEf);
      // Far from failure the opposite parts may hide the governing state.
      const float yieldStrain = m_material.m_gammaS * m_material.m_es > 0.0f
                                    ? m_material.m_fyk / (m_material.m_gammaS * m_material.m_es)
                                    : 0.0f;
      const bool far = 2.0f * r.edgeStrain > m_material.m_epsC2 / 1000.0f && 2.0f * r.steelStrain < yieldStrain;
      if (far && opposite) r.warnings |= BET_COLUMN_WARN_OPPOSITE_LOADS;
    }
  }
  r.utilisation = e;
  if (e > 1.0f) {
    r.warnings |= BET_COLUMN_WARN_MOMENT;
    r.me0 = r.m2 = r.steelStrain = r.edgeStrain = kBetNotComputed;
  }
  if (m_section.HasUnequalLayers()) {
    const float a = m_section.AreaA(), b = m_section.AreaB();
    if ((a - b > 10.0f && M < -1000.0f) || (b - a > 10.0f && M > 1000.0f))
      r.warnings |= BET_COLUMN_WARN_COMPRESSION_SIDE;
  }
  r.solves = m_solves - before;
  return r;
}

// ---------------------------------------------------------------------------
// Shear

BetColumnShearResult BetColumnEngine::CheckShear(const BetColumnShearInput& in) {
  BetColumnShearResult r;
  const float vEd = std::fabs(in.vEd);
  const float nEd = in.loads.ng + in.loads.nq;
  const bool positive = in.loads.mg + in.loads.mq > 0.0f;
  const float d = m_section.EffectiveDepth(positive);
  const float bw = m_section.webWidth;
  const float cot = in.cotTheta;
  const float fcd = m_material.m_fcd;
  const float ac = m_section.section.area;
  r.vrdc = BetComputeVRdc(m_material, nEd, ac, bw, d, m_section.TensionArea(positive));
  r.needsReinforcement = vEd > r.vrdc || r.vrdc < kTiny;

  const float z = 0.9f * d;
  const float unit = m_material.m_gammaS > 0.0f ? m_material.m_fywk / m_material.m_gammaS * z * cot : 0.0f;
  r.requiredAsw = r.needsReinforcement ? (unit > 0.0f ? vEd / unit : kBetNotComputed) : 0.0f;
  r.providedAsw = in.providedAsw;
  if (in.mode == 1 && r.requiredAsw > r.providedAsw && r.requiredAsw < kBetNotComputed) r.providedAsw = r.requiredAsw;
  r.vrds = unit * r.providedAsw;

  if (r.needsReinforcement) {
    const float sigmaCp = -nEd / (ac + 10.0f * m_section.TotalArea());
    const float alphaCw = m_material.GetAlphaCW(0, sigmaCp);
    const float ratio = r.vrds > 0.0f ? vEd / r.vrds / m_material.m_gammaS : 0.0f;
    const float nu1 = m_material.GetNu1(ratio);
    r.vrdmax = bw * z * alphaCw * nu1 * fcd * cot / (cot * cot + 1.0f);
  } else {
    r.vrdmax = 0.5f * bw * d * m_material.GetNu() * fcd;
    r.vrds = 0.0f;
  }
  r.strutUtilisation = Ratio(vEd, r.vrdmax);
  r.utilisation = Ratio(vEd, std::max(r.vrdc, r.vrds));
  if (r.strutUtilisation > 1.0f + kBetUtilisationTolerance) r.warnings |= BET_COLUMN_WARN_STRUT;
  if (r.utilisation > 1.0f + kBetUtilisationTolerance) r.warnings |= BET_COLUMN_WARN_SHEAR;
  r.ratioC = r.vrds > 0.0f && vEd >= r.vrdc ? kBetNotComputed : Ratio(vEd, r.vrdc);
  r.ratioS = r.vrds == 0.0f ? kBetNotComputed : Ratio(vEd, r.vrds);
  return r;
}

// ---------------------------------------------------------------------------
// Stresses and cracks of a row

BetColumnCrackResult BetColumnEngine::CalcCrackWidth(const BetColumnCrackInput& in, float phi) {
  BetColumnCrackResult r = CrackWidthOne(in, phi);
  if (!HasTwoOrientations() || r.status) return r;
  // The orientation whose bars are the more stressed.
  BetColumnCrackResult turned;
  {
    const Orientation orientation(*this, true);
    turned = CrackWidthOne(in, phi);
  }
  return turned.status || turned.maxSteelStress > r.maxSteelStress ? turned : r;
}

BetColumnCrackResult BetColumnEngine::CrackWidthOne(const BetColumnCrackInput& in, float phi) {
  BetColumnCrackResult r;
  const BetColumnLoads& f = in.loads;
  {
    const BetElasticConcreteScope elastic(m_laws);
    r.status = SolveOne(false, false, f.mg, f.ng, f.mq, f.nq, phi, true);
  }
  if (r.status) return r;
  r.minConcreteStress = m_solver.GetMinConcreteStress();
  r.maxSteelStress = m_solver.GetMaxSteelStress();
  r.edgeStrain = m_solver.GetCompressionEdgeStrain(false);
  r.steelStrain = m_solver.GetTensionSteelStrain(false);
  r.tensionEdgeStrain = m_solver.GetTensionEdgeStrain(false);
  r.initialStrain = m_solver.GetInitialStrain();
  if (!in.crackCheck) return r;

  const float h = m_section.Height();
  const float ac = m_section.section.area;
  const bool positive = f.mg + f.mq > 0.0f;
  const float N = f.ng + f.nq;

  // Minimum reinforcement for crack control on the uncracked transformed section.
  std::vector<BetBar> bars;
  for (const BetSolverLayers* layers : {&RingOrFaceB(), static_cast<const BetSolverLayers*>(&m_section.faceA)}) {
    if (m_section.circle && layers == &m_section.faceA) continue;
    for (const BetSolverLayer& layer : *layers) bars.push_back({layer.level, layer.area});
  }
  const float n = m_material.m_ec > 0.0f ? m_material.m_es / m_material.m_ec : 0.0f;
  const float yc = m_section.section.centroidLevel;
  const BetTransformedSection tr =
      BetTransformSection(ac, yc, m_section.section.secondMoment, bars, n > 0.0f ? n : 1.0f);
  const float moment = f.mg + f.mq + N * (yc - tr.centroidLevel);
  const float top =
      tr.area > 0.0f && tr.secondMoment > 0.0f ? N / tr.area + moment * (h - tr.centroidLevel) / tr.secondMoment : 0.0f;
  const float bottom =
      tr.area > 0.0f && tr.secondMoment > 0.0f ? N / tr.area - moment * tr.centroidLevel / tr.secondMoment : 0.0f;
  float act = 0.0f;
  if (top > 0.0f && bottom > 0.0f) {
    act = ac;
  } else if (top > 0.0f || bottom > 0.0f) {
    const float zero = h * bottom / (bottom - top);  // level of zero stress
    act = top > 0.0f ? BetAreaBetween(m_section.section.strips, zero, h)
                     : BetAreaBetween(m_section.section.strips, 0.0f, zero);
  }
  const float k = BetCrackSizeFactor(h);
  const float hStar = std::min(h, 1000.0f);
  const float k1 = N <= 0.0f ? 1.5f : 2.0f * hStar / (3.0f * h);
  const float fct = m_material.m_fctm;
  const float sigmaC = ac > 0.0f ? -N / ac : 0.0f;
  const float kcDenominator = k1 * (h / hStar) * fct;
  r.kc = std::clamp(kcDenominator > 0.0f ? 0.4f * (1.0f - sigmaC / kcDenominator) : 0.0f, 0.0f, 1.0f);
  r.asMin = m_material.m_fyk > 0.0f ? r.kc * k * fct * act / m_material.m_fyk : kBetNotComputed;

  // Crack spacing and width.
  const float eps1 = m_solver.StrainAt(positive ? h : 0.0f, false);
  const float eps2 = m_solver.StrainAt(positive ? 0.0f : h, false);
  r.k2 = eps1 > 0.0f ? (eps1 + std::max(eps2, 0.0f)) / (2.0f * eps1) : 0.0f;
  float x = eps1 != eps2 ? h * (1.0f - eps1 / (eps1 - eps2)) : (eps1 > 0.0f ? 0.0f : h);
  if (x > h) x = h;
  if (eps2 > kTiny) x = 0.0f;
  const float d = m_section.EffectiveDepth(positive);
  const BetSolverLayers& compressed = m_section.circle ? RingOrFaceB() : (positive ? m_section.faceB : m_section.faceA);
  const float c2 = LeastEdge(compressed, h - d);
  const float hcef = m_material.GetEffectiveTensionHeight(h, x, d, in.phi, c2);
  r.acEff = hcef * m_section.webWidth;
  const float as = m_section.TensionArea(positive);
  const float rho = Ratio(as, r.acEff);
  if (as <= kTiny || eps1 < -kTiny || !(in.phi > 0.0f) || rho >= kBetNotComputed || !(rho > 0.0f)) {
    r.srMax = kBetNotComputed;
  } else if (in.spacing <= 5.0f * (in.cover + in.phi / 2.0f)) {
    r.srMax = m_material.GetCrackSpacingK3() * in.cover + 0.8f * r.k2 * m_material.GetCrackSpacingK4() * in.phi / rho;
  } else {
    r.srMax = 1.3f * (h - x);
  }
  if (r.srMax >= kBetNotComputed) {
    r.wk = r.ratio = kBetNotComputed;
    return r;
  }
  const float es = m_material.m_es;
  const float alphaE = m_material.m_ecm > 0.0f ? es / m_material.m_ecm : 0.0f;
  const float sigmaS = r.maxSteelStress;
  const float kt = m_material.GetKt(in.longTerm);
  const float strain =
      es > 0.0f ? std::max((sigmaS - kt * fct / rho * (1.0f + alphaE * rho)) / es, 0.6f * sigmaS / es) : 0.0f;
  r.wk = r.srMax * strain;
  r.ratio = Ratio(r.wk, in.wLimit);
  if (r.ratio > 1.0f && r.ratio < kBetNotComputed) r.warnings |= BET_COLUMN_WARN_CRACK;
  return r;
}
