/*
 * Calculates minimum and maximum reinforcement areas, bar counts and spacings for the result
 * records. The calculators take geometry and material, fill their public members and keep no link
 * to either, so a caller reads the members straight after Compute. The EN classes draw their
 * limits from the EN material, passing 1 for a slab and 0 for a beam, while the base-law classes
 * use the ratio of tensile strength to yield strength. The small helpers at the top turn areas
 * into spacings or counts and back, and BetComputeEuroBeamMinimum combines the EN tension rule for
 * both faces of a beam.
 */
#include "engine/concrete/min_rules.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

#include "engine/concrete/counts.h"
#include "engine/concrete/geometry.h"
#include "engine/concrete/material.h"

namespace {

float BarArea(float phi) { return static_cast<float>(std::numbers::pi / 4.0) * phi * phi; }

// Held within [0, kBetMaxCount]: a bar of no size or an absurd area gives no count an int can hold.
int TruncatedBarCount(float as, float phi) { return BetClampedCount(GetBarCount(as, phi), 0, kBetMaxCount); }

}  // namespace

float GetBarSpacingForArea(float as, float phi) {
  // The huge spacing lets callers take std::min with a limit and end up with the limit. It also
  // covers negative areas and avoids a division by zero.
  if (as < 1e-10f) return 1e10f;
  return BarArea(phi) * 1000.0f / as;
}

// Adding 0.995 and truncating rounds up, yet forgives an excess of up to about half a hundredth of
// a bar. An area of 3.54 bars gives 4.53, so 4 bars, while 3.004 bars gives 3.999 and stays at 3.
float GetBarCount(float as, float phi) {
  const float bar = BarArea(phi);
  return bar > 0.0f ? as / bar + 0.995f : 0.0f;
}

CBMatEuroRec* BetEuroMaterialOf(CBMatTvxRec* material) { return DynamicDowncast<CBMatEuroRec>(material); }

// With As,min = 187.5 and 2 bars of 16 mm (402.1 mm²) the bars govern and the answer is 401.8.
float BetBeamFaceMinimumArea(float asMin, int bars, float phi) {
  return std::max(asMin, static_cast<float>(bars) * BarArea(phi)) - 0.3f;
}

float BetSlabFaceMinimumArea(float asMin, float phi, float spacing) {
  // A spacing below 1 mm, including the 0 of a face without bars, counts as no spacing, which also
  // keeps the division finite.
  const float bySpacing = spacing >= 1.0f ? BarArea(phi) * 1000.0f / spacing : 0.0f;
  return std::max(asMin, bySpacing) - 0.3f;
}

// ---------------------------------------------------------------------------
// EN rules

int CMinEUStrekkDekke::Compute(CBetTGTvxRec* geometry, CBMatEuroRec* material, float d) {
  const float bt = geometry->GetWidthAtDepth(0.0f);
  // The area uses the width at depth 0 times d, whichever face is in tension; the callers share
  // this one value between the faces.
  m_asMin = material->GetAsMinBeam(bt * d, 1.0f);
  m_asMax = material->GetAsMaxBeam(geometry->GetArea(), 1.0f);
  return 1;
}

int CMinEUSkjaerDekke::Compute(CBetTGTvxRec* geometry, CBMatEuroRec* material, float d, float z, float alpha) {
  m_alpha = alpha;
  // A slab thinner than 200 mm cannot take shear reinforcement.
  if (geometry->GetHeight() < 200.0f) {
    // The angle is already set at this point, but the other members all become FLT_MAX, a minimum
    // no real reinforcement can reach.
    m_aswMin = m_linksShare = m_slMax = m_sbMax = m_stMax = FLT_MAX;
    return 1;
  }
  // The two factors of 1000 make it an area per square metre of slab: a ratio of 0.001 with
  // vertical links gives 1000 mm². The beam version uses the web width for one of them, so it is
  // per metre of beam.
  m_aswMin = std::sin(alpha) * material->GetRhoWMin(1.0f) * 1000.0f * 1000.0f;
  // Scales the minimum just computed, so it must come after it.
  m_linksShare = material->GetBeta3(1.0f) * m_aswMin;
  m_slMax = material->GetMaxLinkSpacing(d, z, alpha, 1);
  m_sbMax = material->GetMaxBentUpSpacing(d, z, alpha, 1);
  m_stMax = material->GetMaxLinkLegSpacing(d, z, 1);
  return 1;
}

int CMinEUFordelDekke::Compute(CBetTGTvxRec* geometry, CBMatEuroRec* material) {
  const float h = geometry->GetHeight();
  m_mainWith = material->GetSlabMaxSpacingMain(h, 1);
  m_mainWithout = material->GetSlabMaxSpacingMain(h, 0);
  m_secondaryWith = material->GetSlabMaxSpacingSecondary(h, 1);
  m_secondaryWithout = material->GetSlabMaxSpacingSecondary(h, 0);
  return 1;
}

int CMinEUStrekkBjelke::Compute(CBetTGTvxRec* geometry, CBMatEuroRec* material, float d, int face) {
  // Only the width depends on the face; the maximum and the skin area below come out the same for
  // both edges.
  const float bt = geometry->GetEdgeWidth(face == 1);
  m_asMin = material->GetAsMinBeam(bt * d, 0.0f);
  m_asMax = material->GetAsMaxBeam(geometry->GetArea(), 0.0f);
  m_skin = material->GetSkinReinforcementMin(geometry->GetArea(), geometry->GetHeight(), 0.0f);
  return 1;
}

int CMinEUSkjaerBjelke::Compute(CBetTGTvxRec* geometry, CBMatEuroRec* material, float d, float compressionBar, float z,
                                float alpha) {
  m_alpha = alpha;
  m_aswMin = std::sin(alpha) * material->GetRhoWMin(0.0f) * geometry->GetWebWidth() * 1000.0f;
  m_linksShare = material->GetBeta3(0.0f) * m_aswMin;
  m_slMax = material->GetMaxLinkSpacing(d, z, alpha, 0);
  m_sbMax = material->GetMaxBentUpSpacing(d, z, alpha, 0);
  m_stMax = material->GetMaxLinkLegSpacing(d, z, 0);
  // 15 bar diameters, so 240 mm for a 16 mm bar. The 0 stands for no such limit and must not be
  // read as a spacing.
  m_compressionSpacing =
      compressionBar > 1.0f && material->AllowsCompressionReinforcement() ? 15.0f * compressionBar : 0.0f;
  return 1;
}

int CMinEUFlensTBjelke::Compute(CBetTGTvxRec* geometry, CBMatEuroRec* material) {
  const float h = geometry->GetHeight();
  m_spacingWithout = material->GetSlabMaxSpacingSecondary(h, 0);
  m_spacingWith = material->GetSlabMaxSpacingSecondary(h, 1);
  return 1;
}

// ---------------------------------------------------------------------------
// Base-law rules

namespace {

float BaseRatio(CBMatTvxRec* material) {
  const float fyk = material->m_fyk;
  // Without a yield strength the ratio is 0, so the areas built on it become 0 instead of
  // infinite.
  return fyk > 0.0f ? material->m_tensile1 / fyk : 0.0f;
}

// Falls from 1.5 towards 1.0 as the height grows: 1.2 at 300 mm, and 1.0 from 500 mm upwards.
float Kh(float h) { return std::max(1.5f - h / 1000.0f, 1.0f); }

}  // namespace

int CMinStrekkBjelke::Compute(CBetTGTvxRec* geometry, CBMatTvxRec* material, float phi, bool whole) {
  const float h = geometry->GetHeight();
  const float bw = geometry->GetWebWidth();
  m_phi = phi;
  m_asMin = 0.25f * Kh(h) * BaseRatio(material) * bw * h;
  if (!whole) m_asMin /= 2.0f;
  // With h = 500, bw = 300 and a ratio of 0.005 the area is 187.5 mm²; 16 mm bars give a count of
  // 1, raised to 2. The floor also holds for a missing diameter, whose count is 0.
  m_bars = std::max(TruncatedBarCount(m_asMin, phi), 2);
  m_webSide = h > 1200.0f ? 0.2f * bw * std::max(BaseRatio(material), 2.55f) : 0.0f;
  return 1;
}

int CMinStrekkDekke::Compute(CBetTGTvxRec* geometry, CBMatTvxRec* material, float phi, bool whole, bool perFace) {
  m_phi = phi;
  const float as = 0.25f * Kh(geometry->GetHeight()) * BaseRatio(material) * geometry->GetArea();
  if (!whole && !perFace) {
    // Zero in both members marks a face without bars.
    m_asMin = m_spacing = 0.0f;
    return 1;
  }
  m_spacing = GetBarSpacingForArea(as, phi);
  m_asMin = whole && perFace ? as : as / 2.0f;
  return 1;
}

int CMinSkjaerBjelke::Compute(CBetTGTvxRec* geometry, CBMatTvxRec* material, float phiW) {
  const float h = geometry->GetHeight();
  const float fyk = material->m_fyk;
  m_phi = phiW;
  m_height = h;
  // Strengths below 2.55 are raised to it. With bw = 300 and fyk = 500 that gives 306 mm²/m, so
  // each of two legs has to supply 153.
  m_aswMin = fyk > 0.0f ? 0.2f * std::max(material->m_tensile1, 2.55f) * geometry->GetWebWidth() * 1000.0f / fyk : 0.0f;
  // Two legs share the area.
  m_spacing = GetBarSpacingForArea(m_aswMin / 2.0f, phiW);
  const float c = material->GetFaceCentreDistanceSum();
  // Without a distance between the face centres the limit falls back on the height alone: h = 500
  // gives 250 mm. With c = 100 and no extra it is 0.6 · 400 = 240 mm.
  m_maxSpacing = c > 0.0f ? std::min(0.6f * (1.0f + material->GetReinforcementDataExtra()) * (h - c), 500.0f)
                          : std::min(h / 2.0f, 300.0f);
  return 1;
}

int CMinFlensTBjelke::Compute(CBetTGTvxRec* geometry, CBMatTvxRec* material, float phi, bool full) {
  m_phi = phi;
  // A flange without a bar diameter gets no minimum at all, neither area nor bars.
  if (phi <= 1e-19f) {
    m_area = 0.0f;
    m_bars = 0;
    return 1;
  }
  // Flange thickness and the two overhangs.
  const float area = geometry->GetFloat(12) * (geometry->GetFloat(13) + geometry->GetFloat(14)) * BaseRatio(material);
  // A thickness of 100, overhangs of 600 together and a ratio of 0.005 give 300 mm², or 75 when
  // not full. With 12 mm bars that is 3 bars or 1, since the floor of two used for beam faces does
  // not apply here.
  m_area = full ? area : 0.25f * area;
  m_bars = TruncatedBarCount(m_area, phi);
  return 1;
}

CMinFordelDekke::CMinFordelDekke(CBetTGTvxRec* geometry, CBMatTvxRec* material) {
  CBMatEuroRec* euro = BetEuroMaterialOf(material);
  if (!geometry || !euro) return;
  const float h = geometry->GetHeight();
  m_mainWith = euro->GetSlabMaxSpacingMain(h, 1);
  m_mainWithout = euro->GetSlabMaxSpacingMain(h, 0);
  m_secondaryWithout = euro->GetSlabMaxSpacingSecondary(h, 0);
}

// ---------------------------------------------------------------------------
// EN beam minimum of a section

BetEuroBeamMinimum BetComputeEuroBeamMinimum(CBetTGTvxRec* geometry, CBMatEuroRec* material, float d, int tensionFaces,
                                             float phiBottom, float phiTop) {
  BetEuroBeamMinimum m;
  CMinEUStrekkBjelke a, b;
  // With one face in tension both calculators look at that same edge. With both, a takes y = 0 and
  // b takes y = h, so the larger of the two edge widths sets the minimum.
  a.Compute(geometry, material, d, tensionFaces == 2 ? 0 : 1);
  b.Compute(geometry, material, d, tensionFaces == 1 ? 1 : 0);
  m.asMinFace = std::max(a.m_asMin, b.m_asMin);
  m.asMax = a.m_asMax;
  m.skin = a.m_skin;
  const float as = m.asMinFace;
  // The clamp handles the case where the two bars of the other face already cover the minimum and
  // the remainder is negative; two bars are still kept.
  auto count = [](float area, float phi) { return std::max(TruncatedBarCount(std::max(area, 0.0f), phi), 2); };
  if (tensionFaces == 1) {
    m.barsTop = 2;
    // The two top bars count towards the minimum. For 500 mm² and 12 mm bars above, 273.8 mm²
    // remain, which 16 mm bars meet with 2.
    m.barsBottom = count(as - 2.0f * BarArea(phiTop), phiBottom);
    m.compressionBar = phiTop;
  } else if (tensionFaces == 2) {
    m.barsBottom = 2;
    m.barsTop = count(as - 2.0f * BarArea(phiBottom), phiTop);
    m.compressionBar = phiBottom;
  } else {
    m.barsBottom = count(as / 2.0f, phiBottom);
    m.barsTop = count(as / 2.0f, phiTop);
    // The smaller bar gives the tighter link spacing, as either face may be in compression.
    m.compressionBar = std::min(phiBottom, phiTop);
  }
  // The stored areas are those of the whole bars chosen, not the calculated need; that need is
  // kept in asMinFace.
  m.asBottom = static_cast<float>(m.barsBottom) * BarArea(phiBottom);
  m.asTop = static_cast<float>(m.barsTop) * BarArea(phiTop);
  return m;
}
