/*
 * Finds the plane strain state of a concrete section, cut into strips and steel layers, that
 * balances given forces, and from it the moment capacity. The plane is the strain m_eps0 at the
 * centroid level plus the curvature m_kappa; compression is negative and levels count from the
 * bottom edge. Init binds section and laws and sets a start plane, then integration and correction
 * alternate until the change is small, and the strain limits are checked last. Strips, edges and
 * layers store the stress and creep of load kind 0, and Restart builds load kind 1 on that store.
 * Release ends a run but leaves the plane readable.
 */
#include "engine/concrete/strain_solver.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/concrete/counts.h"
#include "engine/concrete/material.h"

TVX_IMPLEMENT_DYNCREATE(CBTToynTvxRec, CObject)

namespace {

constexpr float kZero = 1e-19f;
constexpr float kNoBound = 1e19f;
constexpr float kConvergence = 1e-6f;
constexpr int kMaxSteps = 21;
constexpr int kMaxCorrections = 5;
// Share of the governing strain limit one capacity step may change.
constexpr float kStepShare = 5.0f / 11.0f;
// Centre of the outermost strip, from the edge, as a share of h.
constexpr float kHalfStrip = 0.0125f;

bool HasLayers(const BetSolverLayers* layers) { return layers && !layers->empty(); }

// A missing or empty list answers `start`, so calls can be nested to take the least over two
// lists.
float LeastEdgeDistance(const BetSolverLayers* layers, float start) {
  float least = start;
  if (layers)
    for (const BetSolverLayer& layer : *layers) least = std::min(least, layer.edgeDistance);
  return least;
}

bool Converged(float deps, float dkappa, float h) {
  // Bounds the strain change at the edges of a section with its centroid at mid-height: for h =
  // 500, a curvature change of 2e-9 and a strain change of 3e-7 give 5e-7 + 3e-7 = 8e-7, which
  // counts as converged.
  return std::fabs(dkappa) * h / 2.0f + std::fabs(deps) < kConvergence;
}

}  // namespace

// ---------------------------------------------------------------------------
// Material laws

void BetMaterialLaws::ApplyCreep(float phi, bool design, float strainShift) {
  m_phi = phi;
  m_material.ApplyCreep(phi, design ? 1 : 0);
  m_material.SetStrainShift(strainShift);
}

void BetMaterialLaws::SetElasticConcrete(bool on) {
  m_elastic = on;
  // Every strip evaluation of the scope asks for the modulus: it is read once.
  if (on) m_ecm = m_material.GetFloat(CBMatTvxRec::colEcm);
}

BetElasticConcrete BetMaterialLaws::ElasticConcrete() const { return {.ecm = m_ecm, .phi = m_phi}; }

float BetMaterialLaws::ConcreteStrainLimit() { return m_material.GetConcreteStrainLimit(m_curve, 0); }
float BetMaterialLaws::MeanStrainLimit() { return m_material.GetMeanStrainLimit(m_curve, 0); }
float BetMaterialLaws::SteelStrainLimit() { return m_material.GetSteelStrainLimit(m_curve); }

float BetMaterialLaws::ConcreteStress(float eps, float phi, bool design, int loadKind, float& creepStrain,
                                      float& stress) {
  // Same contract as the material's answer: load kind 1 returns the increment over the stored
  // stress and leaves the store alone, otherwise stress and creep strain are written back through
  // the references.
  if (m_elastic) {
    const BetElasticConcrete law = ElasticConcrete();
    if (loadKind == 1) return law.Stress(eps - creepStrain) - stress;
    stress = law.Stress(eps);
    creepStrain = law.CreepStrain(stress);
    return stress;
  }
  int error = 0;
  return m_material.ConcreteStress(eps, phi, design ? 1 : 0, loadKind, creepStrain, stress, error, m_curve, 0);
}

float BetMaterialLaws::ConcreteTangent(float eps, bool design, int loadKind, float creepStrain) {
  if (m_elastic) return ElasticConcrete().Tangent(loadKind == 1 ? eps - creepStrain : eps);
  int error = 0;
  return m_material.ConcreteTangentModulus(eps, design ? 1 : 0, loadKind, creepStrain, error, m_curve);
}

float BetMaterialLaws::SteelStress(float eps, bool design) {
  int error = 0;
  return m_material.SteelStress(eps, design ? 1 : 0, error);
}

float BetMaterialLaws::SteelTangent(float eps, bool design) {
  int error = 0;
  return m_material.SteelTangentModulus(eps, design ? 1 : 0, error);
}

bool BetMaterialLaws::AllowsCompressionReinforcement() { return m_material.AllowsCompressionReinforcement() != 0; }

float BetMaterialLaws::ElasticModulus(bool design) {
  const float gamma = design ? m_material.GetFloat(CBMatTvxRec::colGammaC) : 1.0f;
  // A factor of zero gives modulus 0, which EstimateStrainState turns into a singular status
  // instead of dividing by it.
  return gamma != 0.0f ? m_material.GetFloat(CBMatTvxRec::colEcm) / gamma : 0.0f;
}

float BetMaterialLaws::TwiceYieldStrain() { return m_material.GetTwiceYieldStrain(); }

// The three law queries below fill `law` when they answer true. With elastic concrete on, the
// other two refuse, so the elastic law cannot be displaced by the material's own curve.
bool BetMaterialLaws::ElasticConcreteLaw(BetElasticConcrete& law) {
  if (!m_elastic) return false;
  law = ElasticConcrete();
  return true;
}

bool BetMaterialLaws::CreepCurveLaw(float phi, bool design, int loadKind, BetCreepCurveLaw& law) {
  if (m_elastic || m_creepParabola) return false;
  auto* euro = DynamicDowncast<CBMatEuroRec>(&m_material);
  return euro && euro->GetCreepCurveLaw(m_curve, design ? 1 : 0, loadKind, phi, law);
}

bool BetMaterialLaws::PlainConcreteLaw(float phi, bool design, int loadKind, BetParabolaLaw& law) {
  if (m_elastic) return false;
  // With the creep parabola on, CreepCurveLaw refuses and a Eurocode material answers here with
  // its own parabola; other materials go on to the general query.
  if (m_creepParabola)
    if (auto* euro = DynamicDowncast<CBMatEuroRec>(&m_material))
      return euro->GetCreepParabola(m_curve, design ? 1 : 0, phi, law);
  return m_material.GetPlainConcreteLaw(m_curve, design ? 1 : 0, loadKind, phi, law);
}

// ---------------------------------------------------------------------------
// Binding

int CBTToynTvxRec::Init(const BetSolverBinding& binding, int loadKind, bool design, float M, float N, float phi,
                        float initialStrain, int startMode, float M2, int valueIndex) {
  m_binding = binding;
  // Cleared before the start values are set: EstimateStrainState adds to the plane of a bound
  // solver and replaces that of an unbound one. It also stays false when Init returns early with a
  // status.
  m_bound = false;
  m_edgeBoundSet = false;
  m_loadKind = loadKind;
  m_design = design;
  m_phi = phi;
  m_initialStrain = initialStrain;
  m_mode = startMode;
  m_valueIndex = valueIndex;
  m_corrections = 0;
  // Both load stages decide the compressed side together, and Restart does not choose it again. A
  // positive sum compresses the bottom edge, a sum of zero counts as top compressed.
  m_topCompressed = !(M + M2 > 0.0f);

  BetSectionLaws& laws = *binding.laws;
  // The creep factor and strain shift go to the laws first, because the strip law and the strain
  // limits are asked from them next.
  laws.ApplyCreep(phi, design, initialStrain);
  ChooseStripLaw();
  m_h = binding.section->strips.height;
  m_ref = binding.section->centroidLevel;
  m_steelLimit = laws.SteelStrainLimit();
  m_concreteLimit = laws.ConcreteStrainLimit();

  const int type = binding.section->geometryType;
  m_type14 = type == 14;
  m_circle = type == 10;
  m_alwaysActive = type == 8 || type == 9 || type == 10 || type == 12 || type == 13 || type == 14;
  m_compressionSteel = laws.AllowsCompressionReinforcement();

  // A missing bottom layer is an error when the bottom is the tension side. Otherwise level 0
  // marks it as absent, and the top layers supply the level further down.
  if (HasLayers(binding.bottom))
    m_bottomLevel = LeastEdgeDistance(binding.bottom, kNoBound);
  else if (m_topCompressed)
    return BET_STATUS_NO_TENSION_STEEL;
  else
    m_bottomLevel = 0.0f;

  const float strip = kHalfStrip * m_h;
  if (binding.top) {
    if (!HasLayers(binding.top) && !m_topCompressed) return BET_STATUS_NO_TENSION_STEEL;
    const float edge =
        HasLayers(binding.top) ? LeastEdgeDistance(binding.extra, LeastEdgeDistance(binding.top, kNoBound)) : 0.0f;
    if (edge == 0.0f) {
      // Without top steel the bottom distance is mirrored, so both levels are defined whichever
      // side is in tension.
      m_topLevel = m_h - m_bottomLevel;
      // Edge strain at which the steel is at its limit and the strain passes zero at the centre of
      // the outermost strip, plus a small margin. For h = 500, a bottom distance of 40 and a steel
      // limit of 0.01 the strip centre lies at 6.25, and 0.01 * 6.25 / 453.75 gives 0.000138, so
      // the bound is -0.000148. A less compressed edge would leave no strip centre in compression
      // to balance the steel.
      m_edgeBound = -(m_steelLimit * strip / ((m_h - m_bottomLevel) - strip)) - 1e-5f;
      m_edgeBoundSet = true;
    } else if (m_bottomLevel == 0.0f) {
      m_bottomLevel = edge;
      m_edgeBound = -(m_steelLimit * strip / ((m_h - edge) - strip)) - 1e-5f;
      m_edgeBoundSet = true;
      m_topLevel = m_h - edge;
    } else {
      m_topLevel = m_h - edge;
    }
  } else {
    if (!HasLayers(binding.bottom)) return BET_STATUS_NO_TENSION_STEEL;
    m_topLevel = m_h - m_bottomLevel;
  }
  // Also catches a steel distance greater than the section height, which makes the top level
  // negative.
  if (m_bottomLevel < 10.0f || m_topLevel < 10.0f) return BET_STATUS_STEEL_OUTSIDE;

  if (const int status = SetStartValues(M, N)) return status;
  m_stripStress.fill(0.0f);
  m_stripCreep.fill(0.0f);
  m_edgeStress.fill(0.0f);
  m_edgeCreep.fill(0.0f);
  // From here on an elastic estimate adds to the plane found so far.
  m_bound = true;
  m_longTerm.fill(0.0f);
  m_minConcreteStress = m_maxSteelStress = 0.0f;
  return BET_STATUS_OK;
}

// Starts the next load on the state the last one left: plane, strip stresses and creep strains
// stay, and so do the compressed side and the design flag from Init. A startMode of 0 keeps the
// mode in use.
int CBTToynTvxRec::Restart(int loadKind, float M, float N, float phi, float initialStrain, int startMode) {
  if (startMode > 0) m_mode = startMode;
  m_initialStrain = initialStrain;
  m_phi = phi;
  m_loadKind = loadKind;
  BetSectionLaws& laws = *m_binding.laws;
  laws.ApplyCreep(phi, m_design, initialStrain);
  ChooseStripLaw();
  m_corrections = 0;
  const int compressed = m_topCompressed ? kBetStripCount - 1 : 0;
  const int tension = m_topCompressed ? 0 : kBetStripCount - 1;
  // The strain already crept at the compressed edge strip widens the limit: the creep strain there
  // is negative like the limit itself, so -0.0035 with -0.0005 of creep allows -0.004.
  m_concreteLimit = laws.ConcreteStrainLimit() + m_stripCreep[compressed];
  m_longTerm[0] = m_stripCreep[compressed];
  m_longTerm[1] = m_stripCreep[tension];
  const float stripHeight = kBetStripShare * m_h;
  // Looks for the level where the creep strain changes sign, from whichever side the strips start
  // on. The answer is the centre of the uncompressed strip next to the change: if strip 12 is the
  // first compressed one, (12 - 0.5) strip heights is the centre of strip 11. Without a change the
  // entry keeps its value.
  if (m_stripCreep[0] >= 0.0f) {
    for (int i = 0; i < kBetStripCount; ++i)
      if (m_stripCreep[i] < 0.0f) {
        m_longTerm[2] = (static_cast<float>(i) - 0.5f) * stripHeight;
        break;
      }
  } else if (m_stripCreep[kBetStripCount - 1] >= 0.0f) {
    for (int i = 0; i < kBetStripCount; ++i)
      if (m_stripCreep[i] >= 0.0f) {
        m_longTerm[2] = (static_cast<float>(i) + 0.5f) * stripHeight;
        break;
      }
  }
  return SetStartValues(M, N);
}

void CBTToynTvxRec::TakeRunOf(const CBTToynTvxRec& other, const BetSolverBinding& binding) {
  const float edgeBound = m_edgeBound;
  *this = other;
  // After the copy m_edgeBoundSet is the other solver's flag. If its run set no bound, this
  // solver's own bound is put back. The binding comes last because the copy has overwritten it
  // too.
  if (!m_edgeBoundSet) m_edgeBound = edgeBound;
  m_binding = binding;
}

// The plane, the long-term values and the extreme stresses are left in place, so results can still
// be read after a run. The strip and edge stores are cleared and would no longer serve a Restart.
void CBTToynTvxRec::Release() {
  m_bound = false;
  m_keptValid = false;
  m_stripStress.fill(0.0f);
  m_stripCreep.fill(0.0f);
  m_edgeStress.fill(0.0f);
  m_edgeCreep.fill(0.0f);
  m_mode = modeNone;
  m_corrections = 0;
}

int CBTToynTvxRec::SetStartValues(float M, float N) {
  // Other modes leave the plane as it stands.
  if (m_mode == modeElastic) return EstimateStrainState(M, N);
  if (m_mode == modeLimits) StartAtStrainLimits();
  return BET_STATUS_OK;
}

int CBTToynTvxRec::EstimateStrainState(float M, float N) {
  BetSectionLaws& laws = *m_binding.laws;
  const float e = laws.ElasticModulus(m_design);
  const float ei = e * m_binding.section->secondMoment;
  const float ea = e * m_binding.section->area;
  // A section without stiffness has no elastic start.
  if (std::fabs(ei) < kZero || std::fabs(ea) < kZero) return BET_STATUS_SINGULAR;
  const float dkappa = M / ei;
  const float deps = N / ea;
  if (m_bound) {
    // Read before the plane moves: the test below asks whether the edge was stretched in the
    // earlier state, not in the new one.
    const float edge = GetCompressionEdgeStrain(true);
    m_kappa += dkappa;
    m_eps0 += deps;
    if (N < 1.0f && m_eps0 > m_initialStrain && edge > 0.0f) m_eps0 = m_initialStrain;
  } else {
    m_kappa = dkappa;
    m_eps0 = deps + m_initialStrain;
  }
  // Where compressed steel does not count, the start plane must not put the tension steel in
  // compression, or it would begin without any force there. The curvature is then moved until the
  // tension edge has at least strain 0: with m_eps0 = -0.0003 and a lever of 250 it becomes at
  // least 0.0003 / 250 = 1.2e-6.
  if (m_alwaysActive || laws.AllowsCompressionReinforcement()) return BET_STATUS_OK;
  if (!(GetTensionSteelStrain(false) < kZero)) return BET_STATUS_OK;
  if (!m_topCompressed) {
    const float lever = m_h - m_ref;
    if (std::fabs(lever) >= kZero) m_kappa = std::max(m_kappa, -m_eps0 / lever);
  } else if (std::fabs(m_ref) >= kZero) {
    m_kappa = std::min(m_kappa, m_eps0 / m_ref);
  }
  return BET_STATUS_OK;
}

void CBTToynTvxRec::StartAtStrainLimits() {
  // Both branches put the concrete limit at the compressed edge and the steel limit at the tension
  // steel. With the top compressed, limits of -0.0035 and 0.01, h = 500 and a bottom level of 40,
  // the curvature is -0.0135 / 460 = -2.93e-5.
  if (!m_topCompressed) {
    SetPlane(0.0f, m_concreteLimit, m_topLevel, m_steelLimit);
  } else {
    float lever = m_h - m_bottomLevel;
    if (std::fabs(lever) <= kZero) lever = m_h;
    m_kappa = (m_concreteLimit - m_steelLimit) / lever;
    m_eps0 = m_steelLimit - (m_bottomLevel - m_ref) * m_kappa;
  }
}

void CBTToynTvxRec::SetPlane(float ya, float a, float yb, float b) {
  const float span = yb - ya;
  if (std::fabs(span) < kZero) return;  // two levels needed; the plane stays
  m_kappa = (b - a) / span;
  m_eps0 = a - (ya - m_ref) * m_kappa;
}

// ---------------------------------------------------------------------------
// Strains

float CBTToynTvxRec::StrainAt(float y, bool lessInitial) const {
  // The concrete laws take the strain less the initial strain, the steel laws the whole strain, so
  // the initial strain alone already stresses the bars.
  return (y - m_ref) * m_kappa + m_eps0 - (lessInitial ? m_initialStrain : 0.0f);
}

float CBTToynTvxRec::GetCompressionEdgeStrain(bool lessInitial) const {
  return StrainAt(CompressedEdgeLevel(), lessInitial);
}

float CBTToynTvxRec::GetTensionEdgeStrain(bool lessInitial) const {
  return StrainAt(m_topCompressed ? 0.0f : m_h, lessInitial);
}

float CBTToynTvxRec::GetTensionSteelStrain(bool lessInitial) const {
  return StrainAt(TensionSteelLevel(), lessInitial);
}

float CBTToynTvxRec::GetCurvature() const {
  return m_h != 0.0f ? (StrainAt(m_h, false) - StrainAt(0.0f, false)) / m_h : 0.0f;
}

// ---------------------------------------------------------------------------
// Forces and stiffness

void CBTToynTvxRec::ChooseStripLaw() {
  // The first law that answers is taken, in this order; if none does, each strip asks the material
  // for its stress. Has to follow ApplyCreep and the new load kind, since both go into the answer.
  m_stripLaw = stripLawAsked;
  if (m_binding.laws) {
    if (m_binding.laws->PlainConcreteLaw(m_phi, m_design, m_loadKind, m_law))
      m_stripLaw = stripLawParabola;
    else if (m_binding.laws->ElasticConcreteLaw(m_elasticLaw))
      m_stripLaw = stripLawElastic;
    else if (m_binding.laws->CreepCurveLaw(m_phi, m_design, m_loadKind, m_creepLaw))
      m_stripLaw = stripLawCreepCurve;
  }
  // Sums kept from the last integration belong to the old law and load kind, even if the plane is
  // unchanged.
  m_keptValid = false;
}

template <class Law>
inline float CBTToynTvxRec::PlainStripStress(const Law& law, int i, float eps) {
  // Load kind 1: the increment over the stored long-term state, at the strain less its creep.
  if (m_loadKind) return law.Stress(eps - m_stripCreep[i]) - m_stripStress[i];
  // Load kind 0 overwrites the store at each evaluation, so after the last integration it holds
  // the state of the final plane, which load kind 1 then starts from.
  const float stress = law.Stress(eps);
  m_stripStress[i] = stress;
  m_stripCreep[i] = law.CreepStrain(stress);
  return stress;
}

float CBTToynTvxRec::StripConcreteStress(int i) {
  const float eps = StrainAt(StripLevel(i), true);
  float stress = 0.0f;
  switch (m_stripLaw) {
    case stripLawParabola: stress = PlainStripStress(m_law, i, eps); break;
    case stripLawElastic: stress = PlainStripStress(m_elasticLaw, i, eps); break;
    case stripLawCreepCurve: stress = PlainStripStress(m_creepLaw, i, eps); break;
    default:
      stress = m_binding.laws->ConcreteStress(eps, m_phi, m_design, m_loadKind, m_stripCreep[i], m_stripStress[i]);
  }
  // The return value may be an increment, but the least stress is kept as a whole stress, so the
  // stored part is added back.
  const float total = m_loadKind == 1 ? stress + m_stripStress[i] : stress;
  m_minConcreteStress = std::min(m_minConcreteStress, total);
  return stress;
}

// Answers the whole stress under both load kinds, unlike a strip, because it feeds the least
// stress and no force.
float CBTToynTvxRec::EdgeConcreteStress(int edge, float y) {
  const float eps = StrainAt(y, true);
  // The extreme fibre keeps its own long-term state: under a later load its
  // strain less its own creep strain gives the stress, as a strip's does at
  // its centre. Its strip's creep (0.0125 h inside) would overstate it.
  float& creep = m_edgeCreep[edge];
  float& stored = m_edgeStress[edge];
  if (m_stripLaw == stripLawParabola) {
    if (m_loadKind) return m_law.Stress(eps - creep);
    stored = m_law.Stress(eps);
    creep = m_law.CreepStrain(stored);
    return stored;
  }
  if (m_stripLaw == stripLawCreepCurve) {  // load kind 0 only
    stored = m_creepLaw.Stress(eps);
    creep = m_creepLaw.CreepStrain(stored);
    return stored;
  }
  if (m_stripLaw == stripLawElastic) {
    // The increment and the stored stress added again, as the laws answer it.
    if (m_loadKind) return (m_elasticLaw.Stress(eps - creep) - stored) + stored;
    stored = m_elasticLaw.Stress(eps);
    creep = m_elasticLaw.CreepStrain(stored);
    return stored;
  }
  const float stress = m_binding.laws->ConcreteStress(eps, m_phi, m_design, m_loadKind, creep, stored);
  return m_loadKind == 1 ? stress + stored : stress;
}

void CBTToynTvxRec::FoldEdgeStresses() {
  const BetStrips& strips = m_binding.section->strips;
  // The strips give the stress at their centres, 0.0125 h inside the edges;
  // the extreme fibre is more compressed (by 5 % in a cracked beam).
  if (strips.area[0] != 0.0f) m_minConcreteStress = std::min(m_minConcreteStress, EdgeConcreteStress(0, 0.0f));
  if (strips.area[kBetStripCount - 1] != 0.0f)
    m_minConcreteStress = std::min(m_minConcreteStress, EdgeConcreteStress(1, m_h));
}

float CBTToynTvxRec::StripForce(int i, int& status) {
  status = BET_STATUS_OK;
  return StripConcreteStress(i) * m_binding.section->strips.area[i];
}

bool CBTToynTvxRec::IsCompressedLayerActive(int faceFlag) const {
  if (m_alwaysActive || m_compressionSteel) return true;
  // faceFlag is 1 for the bottom list and 0 for the top and extra lists. A layer on the tension
  // side stays active even when compressed; one on the compressed side needs a section type or
  // material that counts compressed steel.
  return faceFlag == 1 ? m_topCompressed : !m_topCompressed;
}

float CBTToynTvxRec::LayerForce(BetSolverLayer& layer, int faceFlag, int& status) {
  status = BET_STATUS_OK;
  const float y = layer.level;
  const float sigma = m_binding.laws->SteelStress(StrainAt(y, false), m_design);
  m_maxSteelStress = std::max(m_maxSteelStress, sigma);
  float s = sigma;
  // The second load balances increments only, so the stress stored under load kind 0 is taken off.
  if (m_loadKind == 1)
    s = sigma - layer.storedStress;
  else
    layer.storedStress = sigma;
  if (sigma < 0.0f) {
    if (IsCompressedLayerActive(faceFlag)) {
      // The bar displaces the concrete of its strip.
      // A level outside the section (or none, for a section without height) lies in no strip.
      const std::optional<int> strip =
          m_h > 0.0f ? BetCountInRange(static_cast<float>(kBetStripCount) * y / m_h, 0, kBetStripCount - 1)
                     : std::nullopt;
      if (strip) s -= StripConcreteStress(*strip);
    } else {
      // The store is cleared as well, so that a bar that carried nothing under the first load
      // starts the second from zero.
      s = 0.0f;
      if (m_loadKind == 0) layer.storedStress = 0.0f;
    }
  }
  return layer.area * s;
}

float CBTToynTvxRec::LayerStiffness(const BetSolverLayer& layer, int faceFlag, int& status) {
  status = BET_STATUS_OK;
  const float eps = StrainAt(layer.level, false);
  // Matches LayerForce: a layer that carries no force adds no stiffness. The concrete displaced by
  // a compressed bar is not deducted here, which affects the path of the iteration and not the
  // forces being balanced.
  if (eps < 0.0f && !IsCompressedLayerActive(faceFlag)) return 0.0f;
  return m_binding.laws->SteelTangent(eps, m_design);
}

// Stress and tangent come from one evaluation per strip, and the stiffness sums are kept for
// AssembleStiffness on the same plane. The caller passes moment and axial as 0, because the totals
// are kept as the sums of the strips alone.
template <class Law>
void CBTToynTvxRec::IntegratePlainStrips(const Law& stripLaw, float& moment, float& axial) {
  const BetStrips& strips = m_binding.section->strips;
  // Local copies: the strip stores below would otherwise reload every member.
  const Law law = stripLaw;
  const float ref = m_ref, kappa = m_kappa, eps0 = m_eps0, initial = m_initialStrain;
  const int loadKind = m_loadKind;
  float n = axial, m = moment, least = m_minConcreteStress;
  Stiffness k;
  for (int i = 0; i < kBetStripCount; ++i) {
    const float area = strips.area[i];
    if (area == 0.0f) continue;
    const float y = StripLevel(i);
    const float eps = (y - ref) * kappa + eps0 - initial;  // StrainAt (y, less initial)
    float stress = 0.0f, tangent = 0.0f;
    if (loadKind) {
      stress = law.StressAndTangent(eps - m_stripCreep[i], tangent) - m_stripStress[i];
    } else {
      stress = law.StressAndTangent(eps, tangent);
      m_stripStress[i] = stress;
      m_stripCreep[i] = law.CreepStrain(stress);
    }
    least = std::min(least, loadKind == 1 ? stress + m_stripStress[i] : stress);
    const float force = stress * area;
    n += force;
    m += force * (y - ref);
    const float z = y - ref;
    const float e = tangent * area;
    k.ea += e;
    k.es += e * z;
    k.ei += e * z * z;
  }
  axial = n;
  moment = m;
  m_minConcreteStress = least;
  // Kept together with the plane they belong to; layers and edge stresses are not part of them and
  // are worked out at each integration.
  m_keptStrips = k;
  m_keptAxial = n;
  m_keptMoment = m;
  m_keptLeast = least;
  m_keptEps0 = m_eps0;
  m_keptKappa = m_kappa;
  m_keptValid = true;
}

int CBTToynTvxRec::IntegrateForces(float& moment, float& axial) {
  moment = axial = 0.0f;
  m_minConcreteStress = m_maxSteelStress = 0.0f;
  int status = 0;
  const BetStrips& strips = m_binding.section->strips;
  // Kinds that compute their own strip forces keep the general loop.
  if (m_stripLaw != stripLawAsked && typeid(*this) == typeid(CBTToynTvxRec)) {
    // A plane integrated last time (a new target on a converged state) gives the same strips again.
    if (IsKeptPlane()) {
      axial = m_keptAxial;
      moment = m_keptMoment;
      m_minConcreteStress = m_keptLeast;
    } else if (m_stripLaw == stripLawParabola) {
      IntegratePlainStrips(m_law, moment, axial);
    } else if (m_stripLaw == stripLawCreepCurve) {
      IntegratePlainStrips(m_creepLaw, moment, axial);
    } else {
      IntegratePlainStrips(m_elasticLaw, moment, axial);
    }
  } else {
    // The general loop gathers no stiffness, so AssembleStiffness has to sum the strips itself.
    m_keptValid = false;
    for (int i = 0; i < kBetStripCount; ++i) {
      if (strips.area[i] == 0.0f) continue;
      const float force = StripForce(i, status);
      axial += force;
      moment += force * (StripLevel(i) - m_ref);
    }
  }
  // Runs after a reused plane too, since the kept least stress covers the strip centres only.
  FoldEdgeStresses();
  auto addLayers = [&](BetSolverLayers* layers, int faceFlag) {
    if (!layers) return;
    for (BetSolverLayer& layer : *layers) {
      const float force = LayerForce(layer, faceFlag, status);
      axial += force;
      moment += force * (layer.level - m_ref);
    }
  };
  addLayers(m_binding.bottom, 1);
  if (!m_circle) {
    if (!m_type14) addLayers(m_binding.top, 0);
    addLayers(m_binding.extra, 0);
  }
  return BET_STATUS_OK;
}

float CBTToynTvxRec::StripTangent(int i) {
  const float eps = StrainAt(StripLevel(i), true);
  // The first two laws take the strain less the stored creep; the last two take both values and do
  // that themselves.
  const float load = m_loadKind ? eps - m_stripCreep[i] : eps;
  if (m_stripLaw == stripLawParabola) return m_law.Tangent(load);
  if (m_stripLaw == stripLawElastic) return m_elasticLaw.Tangent(load);
  if (m_stripLaw == stripLawCreepCurve) return m_creepLaw.Tangent(eps, m_stripCreep[i]);
  return m_binding.laws->ConcreteTangent(eps, m_design, m_loadKind, m_stripCreep[i]);
}

// Sums E A, E A z and E A z² about the centroid level. They tie the change of strain and curvature
// to the change of axial force and moment: dN = ea * deps + es * dkappa and dM = es * deps + ei *
// dkappa.
CBTToynTvxRec::Stiffness CBTToynTvxRec::AssembleStiffness() {
  Stiffness k;
  const BetStrips& strips = m_binding.section->strips;
  // The last integration of this plane summed the strips already.
  if (IsKeptPlane()) {
    k = m_keptStrips;
  } else {
    for (int i = 0; i < kBetStripCount; ++i) {
      if (strips.area[i] == 0.0f) continue;
      const float z = StripLevel(i) - m_ref;
      const float e = StripTangent(i) * strips.area[i];
      k.ea += e;
      k.es += e * z;
      k.ei += e * z * z;
    }
  }
  int status = 0;
  auto addLayers = [&](const BetSolverLayers* layers, int faceFlag) {
    if (!layers) return;
    for (const BetSolverLayer& layer : *layers) {
      const float z = layer.level - m_ref;
      const float e = LayerStiffness(layer, faceFlag, status) * layer.area;
      k.ea += e;
      k.es += e * z;
      k.ei += e * z * z;
    }
  };
  addLayers(m_binding.bottom, 1);
  addLayers(m_binding.top, 0);
  addLayers(m_binding.extra, 0);
  return k;
}

// ---------------------------------------------------------------------------
// Iterations

int CBTToynTvxRec::NewtonStep(float dN, float dM, int& status) {
  const Stiffness k = AssembleStiffness();
  const float det = k.ea * k.ei - k.es * k.es;
  if (std::fabs(det) < kZero || std::fabs(k.ei) < kZero || !std::isfinite(det)) {
    status = BET_STATUS_SINGULAR;
    return 1;
  }
  // Solves the two equations of AssembleStiffness, the first unknown by the determinant and the
  // curvature from the moment row. A change small enough is not applied, so the forces last
  // integrated still belong to the plane.
  const float deps = (k.ei * dN - k.es * dM) / det;
  const float dkappa = (dM - k.es * deps) / k.ei;
  status = BET_STATUS_OK;
  if (Converged(deps, dkappa, m_h)) return 0;
  float factor = 1.0f;
  // A step that would reverse the curvature halves it instead.
  if (m_kappa * (m_kappa + dkappa) < 0.0f && std::fabs(m_kappa) * m_h > 1e-4f) factor = -m_kappa / (2.0f * dkappa);
  m_eps0 += factor * deps;
  m_kappa += factor * dkappa;
  return 1;
}

int CBTToynTvxRec::IterateUltimateState(float dN, float, int& status) {
  // The first residual picks the pivot for the whole run. A positive one means too much
  // compression, so the steel stays at its limit and the concrete edge eases; otherwise the edge
  // stays at its limit and the steel strain falls. The moment is not steered, it results from the
  // balance.
  if (m_mode == modeLimits) {
    if (dN > 0.0f) {
      m_mode = modeSteelPivot;
      m_stepLimit = kStepShare * m_concreteLimit;
      m_pivotLever = TensionSteelLevel() - m_ref;
    } else {
      m_mode = modeEdgePivot;
      m_stepLimit = kStepShare * m_steelLimit;
      m_pivotLever = CompressedEdgeLevel() - m_ref;
    }
  }
  const Stiffness k = AssembleStiffness();
  float deps = 0.0f, dkappa = 0.0f;
  // Turning about the pivot leaves its strain unchanged, so deps = -lever * dkappa, and the axial
  // equation gives the rest. A pivot at the centroid level has no lever, and the curvature alone
  // must close the force.
  if (std::fabs(m_pivotLever) < kZero) {
    if (std::fabs(k.es) < kZero) {
      status = BET_STATUS_SINGULAR;
      return 0;
    }
    dkappa = dN / k.es;
  } else {
    const float d = k.ea * m_pivotLever - k.es;
    if (std::fabs(d) < kZero || !std::isfinite(d)) {
      status = BET_STATUS_SINGULAR;
      return 0;
    }
    deps = dN * m_pivotLever / d;
    dkappa = -deps / m_pivotLever;
  }

  const float e0 = GetCompressionEdgeStrain(false);
  const float s0 = GetTensionSteelStrain(false);
  m_eps0 += deps;
  m_kappa += dkappa;
  const float e1 = GetCompressionEdgeStrain(false);
  const float s1 = GetTensionSteelStrain(false);
  const float limit = std::fabs(m_stepLimit);

  if (m_mode == modeSteelPivot) {
    if (e1 < m_concreteLimit) {
      const float next = m_corrections > 2 ? (e0 + m_concreteLimit) / 2.0f : m_concreteLimit;
      ++m_corrections;
      if (next > m_edgeBound) ++m_corrections;
    } else {
      // The edge may move by the step limit at most: with a concrete limit of -0.0035 that is
      // 0.00159, so a move from -0.0035 to -0.0010 stops at -0.00191. It is also held at
      // m_edgeBound, and each such stop counts as a correction.
      float target = e1;
      if (e1 - e0 > limit) target = e0 + limit;
      if (e1 - e0 < -limit) target = e0 - limit;
      if (target > m_edgeBound) {
        ++m_corrections;
        target = m_edgeBound;
      }
      if (target != e1) SetPlane(TensionSteelLevel(), m_steelLimit, CompressedEdgeLevel(), target);
    }
  } else if (m_mode == modeEdgePivot) {
    if (s1 > m_steelLimit) {
      ++m_corrections;
    } else {
      float target = s1;
      if (s1 - s0 > limit) target = s0 + limit;
      if (s1 - s0 < -limit) target = s0 - limit;
      if (target != s1) SetPlane(CompressedEdgeLevel(), m_concreteLimit, TensionSteelLevel(), target);
    }
  }

  if (m_corrections > kMaxCorrections) {
    status = BET_STATUS_NO_CONVERGENCE;
    return 0;
  }
  status = BET_STATUS_OK;
  // Judged by the computed step, not the shortened one, so a step cut by the limit does not pass
  // for convergence. The plane has moved even when this answers 0, and the forces must be
  // integrated again. Singular and failed steps answer 0 too, so the status has to be read first.
  return Converged(deps, dkappa, m_h) ? 0 : 1;
}

int CBTToynTvxRec::CheckStrainLimits() {
  // Compression is negative, so a value below the limit is past it. The limits get 1 % of
  // tolerance: -0.0035 allows down to -0.00353. The mean of the two edge strains, the strain at
  // mid-height, has a limit of its own.
  const float edge = GetCompressionEdgeStrain(false);
  if (edge < 1.01f * m_concreteLimit) return BET_STATUS_CONCRETE_STRAIN;
  if (GetTensionSteelStrain(false) > 1.01f * m_steelLimit) return BET_STATUS_STEEL_STRAIN;
  const float mean = (StrainAt(0.0f, false) + StrainAt(m_h, false)) / 2.0f;
  if (mean < 1.01f * m_binding.laws->MeanStrainLimit()) return BET_STATUS_MEAN_STRAIN;
  return BET_STATUS_OK;
}

// ---------------------------------------------------------------------------
// Runs

namespace {

// Newton on target (N = 0, M) until converged; `stepStatus` and `countStatus`
// replace the singular and unconverged statuses.
int RunNewton(CBTToynTvxRec& solver, float target, int singular, int unconverged) {
  float moment = 0.0f, axial = 0.0f;
  solver.IntegrateForces(moment, axial);
  for (int step = 0;; ++step) {
    if (step >= kMaxSteps) return unconverged;
    int status = 0;
    // The axial target is 0. Under load kind 1 the integrated forces are increments, so the target
    // is the added moment alone.
    const int stepped = solver.NewtonStep(-axial, target - moment, status);
    // Comes before the test of `stepped`, because a singular step also answers 1.
    if (status) return status == BET_STATUS_SINGULAR ? singular : status;
    if (!stepped) break;
    solver.IntegrateForces(moment, axial);
  }
  solver.IntegrateForces(moment, axial);
  return solver.CheckStrainLimits();
}

}  // namespace

int BetComputeStrainState(CBTToynTvxRec& solver, const BetSolverBinding& binding, float M1, float M2, bool design,
                          float phi, float initialStrain) {
  // Without a long-term load nothing creeps. The long-term stage then only
  // balances the shrinkage, whose plane is not unique once the concrete takes
  // no tension: a fibre it leaves compressed would keep a creep strain that
  // no load caused, and the short-term stress would fall as phi grows.
  const float longTermPhi = std::fabs(M1) > kZero ? phi : 0.0f;
  if (const int status =
          solver.Init(binding, 0, design, M1, 0.0f, longTermPhi, initialStrain, CBTToynTvxRec::modeElastic, M2, 2))
    return status;
  if (const int status = RunNewton(solver, M1, BET_STATUS_SINGULAR, BET_STATUS_NO_CONVERGENCE)) return status;
  // Taken from the long-term plane, so before Restart moves it: a section stretched at its
  // compressed edge, with a second moment less than ten times the first, gets statuses of its own.
  // The first condition also guards the division.
  const bool smallForces = std::fabs(M1) > kZero && solver.GetCompressionEdgeStrain(false) > initialStrain &&
                           std::fabs(M2) / std::fabs(M1) < 10.0f;
  // The creep factor is 0 for the second load; the creep of the first one is already in the strip
  // and edge stores.
  if (const int status = solver.Restart(1, M2, 0.0f, 0.0f, initialStrain, 0)) return status;
  if (const int status = RunNewton(solver, M2, smallForces ? BET_STATUS_SMALL_SINGULAR : BET_STATUS_SINGULAR,
                                   smallForces ? BET_STATUS_SMALL_NO_CONVERGENCE : BET_STATUS_NO_CONVERGENCE))
    return status;
  solver.Release();
  return BET_STATUS_OK;
}

// M only tells which side is compressed; its size does not enter the result. MRd is written on
// success alone, so on a status the caller's value is unchanged.
int BetComputeMomentCapacity(CBTToynTvxRec& solver, const BetSolverBinding& binding, float M, float& MRd,
                             unsigned& warnings) {
  warnings = 0;
  if (const int status = solver.Init(binding, 0, true, M, 0.0f, 0.0f, 0.0f, CBTToynTvxRec::modeLimits, 0.0f, 2))
    return status;
  float moment = 0.0f, axial = 0.0f;
  solver.IntegrateForces(moment, axial);
  for (int step = 0;; ++step) {
    if (step >= kMaxSteps) return BET_STATUS_NO_CONVERGENCE;
    int status = 0;
    const int stepped = solver.IterateUltimateState(-axial, 0.0f, status);
    if (status) return status;
    // Integrated before leaving the loop, since the last step moved the plane and the moment must
    // belong to it.
    solver.IntegrateForces(moment, axial);
    if (!stepped) break;
  }
  if (const int status = solver.CheckStrainLimits()) return status;
  BetSectionLaws& laws = *binding.laws;
  // Warns when the tension steel strain does not clear twice the yield strain by 1e-5. The text
  // depends on whether the material counts compressed steel already.
  if (solver.GetTensionSteelStrain(false) - laws.TwiceYieldStrain() < 1e-5f)
    warnings =
        laws.AllowsCompressionReinforcement() ? BET_WARN_MORE_COMPRESSION_STEEL : BET_WARN_NEEDS_COMPRESSION_STEEL;
  solver.Release();
  if (!std::isfinite(moment)) return BET_STATUS_SINGULAR;
  MRd = moment;
  return BET_STATUS_OK;
}
