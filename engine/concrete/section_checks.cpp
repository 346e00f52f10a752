#include "engine/concrete/section_checks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/concrete/counts.h"
#include "engine/concrete/material.h"
#include "engine/statics/list_ids.h"

namespace {

constexpr float kZero = 1e-19f;

float SafeRatio(float a, float b) { return std::fabs(b) > kZero ? a / b : kBetNotComputed; }

}  // namespace

// ---------------------------------------------------------------------------
// Shear

float BetComputeVRdc(CBMatEuroRec& material, float nEd, float ac, float bw, float d, float asl) {
  if (!(bw > 0.0f) || !(d > 0.0f)) return 0.0f;
  const float k = std::min(1.0f + std::sqrt(200.0f / d), 2.0f);
  const float rho = std::min(asl / (bw * d), 0.02f);
  const float fcd = material.m_fcd;
  const float sigmaCp = ac > 0.0f ? std::min(-nEd / ac, 0.2f * fcd) : 0.0f;
  const float k1 = material.GetK1Shear();
  const float v = material.GetCRdc() * k * std::cbrt(100.0f * rho * material.GetShearFck()) + k1 * sigmaCp;
  const float vMin = material.GetVMin(k) + k1 * sigmaCp;
  return std::max(std::max(v, vMin) * bw * d, 0.0f);
}

int BetShearRequirement(CBMatEuroRec& material, const BetShearInput& in, BetShearResult& out) {
  out = {};
  const float z = 0.9f * in.d;
  // Vertical links: cot alpha = 0, sin alpha = 1.
  out.unitResistance = material.m_fywk / material.m_gammaS * in.cotTheta * z;
  if (!(in.bw > 0.0f) || !(z > 0.0f) || !(out.unitResistance > kZero)) return BET_STATUS_SINGULAR;
  out.vrdc = in.vrdc;
  out.needsReinforcement = in.vEd > out.vrdc;
  out.requiredAsw = out.needsReinforcement ? in.vEd / out.unitResistance : 0.0f;
  return BET_STATUS_OK;
}

void BetShearResistances(CBMatEuroRec& material, const BetShearInput& in, float asw, BetShearResult& out) {
  const float z = 0.9f * in.d;
  const float fcd = material.m_fcd;
  out.vrds = out.unitResistance * asw;
  if (out.needsReinforcement) {
    const float ratio = out.vrds > kZero ? in.vEd / (out.vrds * material.m_gammaS) : 0.0f;
    const float nu = in.plainNu ? material.GetNu() : material.GetNu1(ratio);
    const float cot = in.cotTheta;
    out.vrdmax = material.GetAlphaCW(1, 0.0f) * in.bw * z * nu * fcd * cot / (1.0f + cot * cot);
  } else {
    out.vrdmax = 0.5f * in.bw * in.d * material.GetNu() * fcd;
  }
  const float vrd = out.vrds > out.vrdc ? out.vrds : out.vrdc;
  out.utilisation = SafeRatio(in.vEd, vrd);
  out.strutUtilisation = SafeRatio(in.vStrut, out.vrdmax);
  out.ratioC = out.vrds == 0.0f || out.vrdc > in.vEd ? SafeRatio(in.vEd, out.vrdc) : kBetNotComputed;
  out.ratioS = out.vrds > 0.0f ? in.vEd / out.vrds : kBetNotComputed;
  out.strutExceeded = out.strutUtilisation > 1.0f + kBetUtilisationTolerance;
  out.shearExceeded = out.utilisation > 1.0f + kBetUtilisationTolerance;
}

// ---------------------------------------------------------------------------
// Torsion

BetTorsionResult BetTorsionCheck(CBMatEuroRec& material, const BetTorsionInput& in) {
  BetTorsionResult r;
  const float h = in.h, bw = in.bw;
  const float tEd = std::fabs(in.tEd);
  if (!(h > 0.0f) || !(bw > 0.0f)) return r;
  // Thin-walled closed section (6.3.2(1)): t_ef = A/u, at least twice the
  // distance from the edge to the bar centres, but no more than half the web.
  const float u = 2.0f * (bw + h);
  r.tef = std::max(bw * h / u, std::min(std::min(h, bw) / 2.0f, 2.0f * in.edgeCentre));
  r.ak = (h - r.tef) * (bw - r.tef);
  r.uk = 2.0f * ((h - r.tef) + (bw - r.tef));
  const float cot = in.cotTheta > 0.0f ? in.cotTheta : 1.0f;
  const float sinCos = cot / (1.0f + cot * cot);
  // (6.30) with the shear check's nu, and (6.29) with its strut utilisation.
  r.trdmax = 2.0f * material.GetNu() * material.GetAlphaCW(1, 0.0f) * material.m_fcd * r.ak * r.tef * sinCos;
  r.crushing = SafeRatio(tEd, r.trdmax) + in.strutUtilisation;
  r.crushingExceeded = r.crushing > 1.0f + kBetUtilisationTolerance;
  // The cracking torsion moment: tau_t t_ef = fctd (6.26).
  r.trdc = 2.0f * r.ak * r.tef * material.m_fctd;
  const float uncracked = SafeRatio(std::fabs(in.vEd), in.vrdc) + SafeRatio(tEd, r.trdc);
  if (tEd < kBetLeastTorsion) {
    r.linkUtilisation = in.shearUtilisation;
    return r;
  }
  if (uncracked <= 1.0f) {
    // (6.31): the minimum reinforcement suffices.
    r.linkUtilisation = uncracked;
    return r;
  }
  r.designed = true;
  r.maxSpacing = std::min(u / 8.0f, std::min(h, bw));
  const float fywd = material.m_gammaS > 0.0f ? material.m_fywk / material.m_gammaS : 0.0f;
  const float fyd = material.m_gammaS > 0.0f ? material.m_fyk / material.m_gammaS : 0.0f;
  // Links of one wall: TEd = 2 Ak (Asw/s) fywd cot theta.
  const float asw = SafeRatio(tEd, 2.0f * r.ak * fywd * cot);
  r.aswPerMetre = asw < kBetNotComputed ? asw * 1000.0f : kBetNotComputed;
  const float leg = static_cast<float>(std::numbers::pi / 4.0) * in.linkDiameter * in.linkDiameter;
  r.spacing = leg > 0.0f && asw > kZero && asw < kBetNotComputed ? leg / asw : kBetNotComputed;
  // The outer legs carry their share of the shear and the torsion of their wall.
  const float provided = in.linkSpacing > 0.0f ? leg / in.linkSpacing : 0.0f;
  const float shearShare =
      in.vrds > 0.0f ? std::fabs(in.vEd) / in.vrds : (std::fabs(in.vEd) > 0.0f ? kBetNotComputed : 0.0f);
  const float torsionShare = SafeRatio(asw, provided);
  r.linkUtilisation =
      shearShare < kBetNotComputed && torsionShare < kBetNotComputed ? shearShare + torsionShare : kBetNotComputed;
  r.linksExceeded = r.linkUtilisation > 1.0f + kBetUtilisationTolerance;
  // Longitudinal bars (6.28): sum Asl fyd / uk = TEd cot theta / (2 Ak), spread over the walls.
  r.asl = SafeRatio(tEd * r.uk * cot, 2.0f * r.ak * fyd);
  if (!(r.asl < kBetNotComputed)) return r;
  r.sideArea = r.asl * (h - r.tef) / r.uk;
  const float chord = r.asl * (bw - r.tef) / r.uk;
  auto bars = [](float area, float phi) {
    const float bar = static_cast<float>(std::numbers::pi / 4.0) * phi * phi;
    return bar > 0.0f ? BetClampedCount(area / bar + 0.98, 0, kBetMaxCount) : 0;
  };
  // At least one bar every 350 mm along the sides (9.2.3(4)).
  r.sideBars = std::max(bars(r.sideArea, in.linkDiameter), BetClampedCount(in.z / 350.0f, 0, kBetMaxCount));
  // The compressive chord may lose what the bending compression carries (6.3.2(3)).
  r.topInTension = in.mEd > kZero;
  const float relief = std::min(std::fabs(0.7f * in.mEd / (h - r.tef)) / fyd, chord);
  r.tensionArea = chord;
  r.compressionArea = chord - relief;
  r.tensionBars = bars(r.tensionArea, in.tensionBar);
  r.compressionBars = bars(r.compressionArea, in.compressionBar);
  return r;
}

// ---------------------------------------------------------------------------
// Transformed section and crack control

BetTransformedSection BetTransformSection(float area, float centroidLevel, float secondMoment,
                                          const std::vector<BetBar>& bars, float n) {
  float added = 0.0f, moment = 0.0f;
  for (const BetBar& bar : bars) {
    added += (n - 1.0f) * bar.area;
    moment += (n - 1.0f) * bar.area * (bar.level - centroidLevel);
  }
  BetTransformedSection t;
  t.area = area + added;
  const float u = t.area > kZero ? moment / t.area : 0.0f;
  t.centroidLevel = centroidLevel + u;
  t.secondMoment = secondMoment + area * u * u;
  for (const BetBar& bar : bars) {
    const float e = centroidLevel + u - bar.level;
    t.secondMoment += (n - 1.0f) * bar.area * e * e;
  }
  return t;
}

float BetCrackSizeFactor(float height) { return std::clamp(1.0f - 0.7f * (height - 300.0f) / 1000.0f, 0.65f, 1.0f); }

float BetCrackKc(float x, float flangeThickness) {
  if (!(flangeThickness > 0.0f)) return 0.4f;
  if (!(x > kZero)) return 0.5f;
  return std::max(0.9f * (x - flangeThickness / 2.0f) / x, 0.5f);
}

bool BetIsLongTermCase(float longTermMoment, float longTermAxial, int combinationKind) {
  return longTermMoment != 0.0f || longTermAxial != 0.0f || combinationKind == TEK_COMB_QUASI_PERMANENT;
}

BetCrackResult BetCrackWidth(CBMatEuroRec& material, const BetCrackInput& in) {
  BetCrackResult r;
  // Equal edge strains: no strain gradient, no neutral axis, no crack.
  if (!(std::fabs(in.et - in.ec) > kZero)) return r;
  if (in.et > 0.0f) r.k2 = (in.et + std::max(in.ec, 0.0f)) / (2.0f * in.et);
  r.x = std::min((1.0f - in.et / (in.et - in.ec)) * in.h, in.h);
  const float hcEff = material.GetEffectiveTensionHeight(in.h, r.x, in.d, in.phi, in.c2);
  r.acEff = hcEff * in.b;
  // Without an effective tension area there is no tension chord to crack.
  if (!(r.acEff > kZero) || !(in.as > kZero)) return r;
  r.rhoPEff = in.as / r.acEff;
  if (5.0f * (in.c + in.phi / 2.0f) >= in.s)
    r.srMax = material.GetCrackSpacingK3() * in.c + 0.8f * r.k2 * material.GetCrackSpacingK4() * in.phi / r.rhoPEff;
  else
    r.srMax = 1.3f * (in.h - std::max(r.x, 0.0f));
  const float es = material.m_es, ecm = material.m_ecm;
  if (!(es > kZero) || !(ecm > kZero)) return r;
  const float fct = material.m_fctm;
  const float alphaE = es / ecm;
  const float mean = std::max(in.sigmaS - material.GetKt(in.longTerm) * fct / r.rhoPEff * (1.0f + alphaE * r.rhoPEff),
                              0.6f * in.sigmaS) /
                     es;
  r.wk = r.srMax * mean;
  r.cracked = true;
  return r;
}

// ---------------------------------------------------------------------------
// Design moment and bending design

float BetDesignMoment(const BetDesignMomentInput& in, unsigned& warnings) {
  const float c = in.vrdc >= std::fabs(in.vEd) ? 1.1111112f : in.cotTheta / 2.0f;
  const float shift = std::max(std::fabs(in.vShift) * c * in.z, 0.0f);
  const float m0 = in.m1 + in.m2;
  const float limit = std::fabs(in.limit) > 1e18f ? 0.0f : in.limit * 1.0001f;
  bool wrongSign = false, exceeded = false;
  float m = 0.0f;
  if (m0 < -kZero) {
    exceeded = limit < -kZero && limit > m0;
    wrongSign = limit > kZero;
    m = m0 - shift;
  } else if (m0 > kZero) {
    exceeded = limit > kZero && limit < m0;
    wrongSign = limit < -kZero;
    m = m0 + shift + in.extra;
  } else {
    m = limit >= 0.0f ? m0 + shift : m0 - shift;
  }
  if (in.m1 * in.m2 < 0.0f && std::fabs(in.m1) <= 2.0f * std::fabs(in.m2) &&
      std::fabs(in.m2) <= 2.0f * std::fabs(in.m1))
    warnings |= BET_WARN_OPPOSITE_PARTS;
  if (wrongSign || exceeded) {
    warnings |= wrongSign ? BET_WARN_LIMIT_WRONG_SIGN : BET_WARN_LIMIT_EXCEEDED;
    return m0;
  }
  if ((limit > kZero && limit < m) || (limit < -kZero && m < limit)) m = limit;
  return m;
}

bool BetIsUtilisationAcceptable(float mrd, float med) {
  if (!(std::fabs(mrd) >= 1.0f)) return false;
  const float u = med / mrd;
  return u >= 0.0f && u <= 1.0f;
}

float BetAreaForMoment(float dM, float h, float fyk) {
  const float denominator = h * fyk;
  return denominator > kZero ? std::fabs(dM) / denominator : 0.0f;
}

int BetDesignBendingRow(CBTToynTvxRec& solver, const BetSolverBinding& binding, float med,
                        const std::function<void()>& gather,
                        const std::function<int(float dM, float steelStrain)>& addReinforcement,
                        BetDesignRowResult& result) {
  result = {};
  auto capacity = [&]() {
    gather();
    unsigned warnings = 0;
    const int status = BetComputeMomentCapacity(solver, binding, med, result.mrd, warnings);
    result.warnings |= warnings;
    return status;
  };
  if (const int status = capacity()) return status;
  while (!BetIsUtilisationAcceptable(result.mrd, med)) {
    // A face that takes bars without gaining capacity would keep this loop going for ever.
    if (result.additions >= kBetMaxDesignAdditions) return BET_STATUS_NO_CONVERGENCE;
    ++result.additions;
    if (const int status = addReinforcement(med - result.mrd, solver.GetTensionSteelStrain(false))) return status;
    if (const int status = capacity()) return status;
  }
  return BET_STATUS_OK;
}
