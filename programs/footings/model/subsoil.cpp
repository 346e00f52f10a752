/*
 * Keeps the soil under a footing and checks a footing's resultant against it. CreateSubsoil picks
 * the class for a soil kind, and the class supplies the bearing formula. The checks of one pass
 * first find the effective sides, then go through BearingOnArea, which calls that formula and adds
 * the sliding resistance where the formula gives none, and last update the envelope in the
 * caller's record. A second group of methods gives least resistances over a whole box of loads,
 * for the search over load factors; these must follow the same formulas and design values as the
 * checks. Error codes in the low byte stop a check.
 */
#include "programs/footings/model/subsoil.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/records/input_names.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/input_name_ids.h"
#include "programs/footings/model/geo_host.h"
#include "programs/footings/model/soil_factors.h"
#include "programs/footings/model/stability_records.h"

TVX_IMPLEMENT_SERIAL(CGJordMatRec, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CGJordUnderRec, CGJordMatRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CGLeireUnderRec, CGJordUnderRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CGUdrenUnderRec, CGLeireUnderRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CGSandUnderRec, CGJordUnderRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CGDrenerUnderRec, CGSandUnderRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CGFjellUnderRec, CGJordUnderRec, VERSIONABLE_SCHEMA | 510)

namespace {
// The soil forms name each value of the soil under the footing by its
// prompt. The wall's form says "Kohesjon i materiale under sålen (kN/m2)"
// where the pad's and the strip's say the text entered here.
const TvxInputNames kSubsoilNames(RUNTIME_CLASS(CGJordUnderRec), IDS_GEO_FORM_SOIL,
                                  {{CGJordMatRec::colKind, IDS_GEO_LABEL_UNDER_KIND},
                                   {CGJordMatRec::colWeight, IDS_GEO_LABEL_UNDER_WEIGHT},
                                   {CGJordMatRec::colTanPhi, IDS_GEO_LABEL_UNDER_TANPHI},
                                   {CGJordMatRec::colAttraction, IDS_GEO_LABEL_UNDER_ATTRACTION},
                                   {CGJordMatRec::colUndrained, IDS_GEO_LABEL_UNDER_UNDRAINED},
                                   {CGJordUnderRec::colRoughness, IDS_GEO_LABEL_UNDER_ROUGHNESS},
                                   {CGJordMatRec::colCohesion, IDS_GEO_LABEL_UNDER_COHESION},
                                   {CGJordMatRec::colRockPressure, IDS_GEO_LABEL_ROCK_PRESSURE}});
}  // namespace

namespace {
constexpr WORD kAllLimits =
    TVX_CF_DEFAULT | TVX_CF_PROGRAM_MIN | TVX_CF_PROGRAM_MAX | TVX_CF_USER_MIN | TVX_CF_USER_MAX;
}  // namespace

// An unknown kind falls through to Janbu's sand, so a new kind needs its own case here. The caller
// owns the record.
CGJordUnderRec* CreateSubsoil(int kind) {
  switch (kind) {
    case SOIL_CLAY_JANBU: return new CGLeireUnderRec;
    case SOIL_ROCK: return new CGFjellUnderRec;
    case SOIL_UNDRAINED_D3: return new CGUdrenUnderRec;
    case SOIL_DRAINED_D4: return new CGDrenerUnderRec;
    default: return new CGSandUnderRec;
  }
}

// These columns belong to the base class and so exist for all soil kinds, whether or not the
// kind's formula reads them. That is what lets CopyFrom carry values from one kind to another.
void CGJordMatRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  AddIntCol(dx, &m_kind, colKind, {.flags = TVX_CF_DEFAULT | TVX_CF_TYPE_SELECTOR});
  AddPtrCol(dx, &m_factors, colFactors, 0);
  AddFloatCol(dx, &m_weight, colWeight,
              {.flags = TVX_CF_DEFAULT | TVX_CF_PROGRAM_MIN | TVX_CF_USER_MIN | TVX_CF_USER_MAX,
               .format = "%.1f",
               .initial = 20.0f,
               .min = 1.0f,
               .userMin = 10.0f,
               .userMax = 30.0f});
  AddFloatCol(dx, &m_tanPhi, colTanPhi,
              {.flags = kAllLimits,
               .format = "%.2f",
               .initial = 0.8f,
               .min = 0.1f,
               .max = 10.0f,
               .userMin = 0.4f,
               .userMax = 2.0f});
  AddFloatCol(dx, &m_cohesion, colCohesion,
              {.flags = kAllLimits,
               .format = "%.1f",
               .initial = 0.0f,
               .min = 0.0f,
               .max = 100.0f,
               .userMin = 1.0f,
               .userMax = 100.0f});
  // The one value here without TVX_CF_DEFAULT and an initial value.
  AddFloatCol(dx, &m_undrained, colUndrained,
              {.flags = TVX_CF_PROGRAM_MIN | TVX_CF_PROGRAM_MAX | TVX_CF_USER_MIN | TVX_CF_USER_MAX,
               .format = "%.1f",
               .min = 0.0f,
               .max = 100.0f,
               .userMin = 1.0f,
               .userMax = 100.0f});
  AddFloatCol(dx, &m_attraction, colAttraction,
              {.flags = kAllLimits,
               .format = "%.1f",
               .initial = 0.0f,
               .min = 0.0f,
               .max = 1000.0f,
               .userMin = 0.0f,
               .userMax = 100.0f});
  AddFloatCol(dx, &m_rockPressure, colRockPressure,
              {.flags = kAllLimits,
               .format = "%.0f",
               .initial = 1000.0f,
               .min = 0.0f,
               .max = 1e6f,
               .userMin = 100.0f,
               .userMax = 1e6f});
}

// Copies as many columns as both classes share, so a change of kind keeps the common input without
// reaching a column that one of them lacks. A record that is not a soil is ignored.
void CGJordMatRec::CopyFrom(CTvxRecord* oldRecord) {
  if (auto* soil = DynamicDowncast<CGJordMatRec>(oldRecord))
    CopyColumns(soil, std::min(SharedColumnCount(), soil->SharedColumnCount()), true);
}

void CGJordMatRec::SetFactorRecord(CGJordMatFaktRec* factors) { SetPtr(factors, 0, nullptr, colFactors); }

// Only annex D's drained soil has a message. The advice is dropped when the factor record uses the
// recommended annex; a missing factor record counts as another annex and gives the advice.
UINT CGJordMatRec::GetSoilMessage() const {
  if (m_kind != SOIL_DRAINED_D4) return 0;
  auto* factors = DynamicDowncast<CGJordMatFaktRec>(m_factors.GetTarget());
  return factors && factors->GetInt(CGJordMatFaktRec::colAnnex) == GEO_ANNEX_RECOMMENDED ? 0 : IDS_SOIL_ANNEX_D_ADVICE;
}

CGJordMatFaktRec* CGJordMatRec::GetFactorRecord() { return DynamicDowncast<CGJordMatFaktRec>(m_factors.GetTarget()); }

// The factors are found by position, so the columns from colWeight to colRockPressure must stay in
// the same order as the factors: colWeight takes factor 0, the next column factor 1. A column
// outside that range, or a missing factor record, gives 1.0 and leaves the value unreduced.
float CGJordMatRec::GetPartialFactor(int column) {
  CGJordMatFaktRec* factors = GetFactorRecord();
  if (!factors || column < colWeight || column > colRockPressure) return 1.0f;
  return factors->Factor(column - colWeight);
}

// Divides the entered value by its partial factor: tan(phi) = 0.8 with a factor of 1.25 gives
// 0.64. With factored false the entered value comes back as it is, and a column not listed gives
// 0.
float CGJordMatRec::GetDesignValue(int column, bool factored) {
  float value = 0;
  switch (column) {
    case colWeight: value = m_weight; break;
    case colTanPhi: value = m_tanPhi; break;
    case colCohesion: value = m_cohesion; break;
    case colUndrained: value = m_undrained; break;
    case colAttraction: value = m_attraction; break;
    case colRockPressure: value = m_rockPressure; break;
    default: return 0.0f;
  }
  const float f = factored ? GetPartialFactor(column) : 1.0f;
  // A factor of 0 is allowed as input; it leaves the value as it is.
  return f > 0 ? value / f : value;
}

// The base class has already described the kind; it is described again here to add the program's
// limits.
void CGJordUnderRec::DescribeColumns(CTvxDataExchange& dx) {
  CGJordMatRec::DescribeColumns(dx);
  // The kinds the soil forms offer under a footing, rock (a wall's only) to
  // annex D's drained soil.
  AddIntCol(dx, &m_kind, colKind,
            {.flags = TVX_CF_DEFAULT | TVX_CF_TYPE_SELECTOR | TVX_CF_PROGRAM_MIN | TVX_CF_PROGRAM_MAX,
             .min = SOIL_SAND_JANBU,
             .max = SOIL_DRAINED_D4});
  AddFloatCol(dx, &m_roughness, colRoughness,
              {.flags = kAllLimits,
               .format = "%.2f",
               .initial = 0.7f,
               .min = 0.1f,
               .max = 10.0f,
               .userMin = 0.2f,
               .userMax = 1.0f});
}

// Works on the full sides b and l, where the D3, sand and D4 formulas take the effective ones. The
// strength carries its partial factor while the weight goes in as entered. The two horizontal
// components are joined into one resultant.
BearingResult CGLeireUnderRec::BearingCapacity(const Input& in) {
  return BearingClayJanbu(GetDesignValue(colUndrained, true), m_weight, in.b, in.l, in.n, std::hypot(in.hB, in.hL),
                          in.depth);
}

// Here the weight is a design value too, unlike in Janbu's clay, and the sides are the effective
// ones.
BearingResult CGUdrenUnderRec::BearingCapacity(const Input& in) {
  return BearingUndrainedD3(GetDesignValue(colUndrained, true), GetDesignValue(colWeight, true), in.effB, in.effL, in.n,
                            std::hypot(in.hB, in.hL), in.depth);
}

// Only tan(rho) is reduced by a partial factor; weight, attraction and roughness are used as
// entered. The checks and the bounds both take their soil from here, which keeps them on the same
// values.
JanbuSand CGSandUnderRec::DesignSoil() {
  JanbuSand soil;
  soil.tanRho = GetDesignValue(colTanPhi, true);
  soil.gamma = m_weight;
  soil.attraction = m_attraction;
  soil.maxRoughness = m_roughness;
  return soil;
}

// Gives the share of the roughness limit that is used, above 1 when the limit is passed. With
// tan(rho) = 0.64, no attraction, N = -100 and H = 32 the hold is 64 and f = 0.5, which is 0.5 /
// 0.7 = 0.71 of a limit of 0.7.
double CGSandUnderRec::RoughnessUse(double n, double h, double width) {
  // Janbu's f = |H| / (tan(rho) (a B - N)), N negative downwards, against r.
  const JanbuSand soil = DesignSoil();
  const double hold = soil.tanRho * (soil.attraction * width / 1000.0 - n);
  // Without any hold, as under uplift with no attraction, or without a roughness limit, the use is
  // infinite instead of a division by zero.
  if (!(hold > 0) || !(soil.maxRoughness > 0)) return HUGE_VAL;
  return std::fabs(h) / hold / soil.maxRoughness;
}

BearingResult CGSandUnderRec::BearingCapacity(const Input& in) {
  const JanbuSand soil = DesignSoil();
  return BearingSandJanbu(soil, in.effB, in.effL, in.n, in.hB, in.hL, in.depth, in.waterAboveBase);
}

// Unlike DesignSoil, the weight is also divided by its partial factor here.
DrainedSoil CGDrenerUnderRec::DrainedDesignSoil() {
  DrainedSoil soil;
  soil.tanPhi = GetDesignValue(colTanPhi, true);
  soil.cohesion = GetDesignValue(colCohesion, true);
  soil.gamma = GetDesignValue(colWeight, true);
  return soil;
}

BearingResult CGDrenerUnderRec::BearingCapacity(const Input& in) {
  const DrainedSoil soil = DrainedDesignSoil();
  return BearingDrainedD4(soil, in.effB, in.effL, in.n, in.hB, in.hL, in.depth, in.waterAboveBase);
}

// The least capacity is taken at the least |N| together with the largest |H|, which no single
// variant needs to have. The length is passed as 0 for a strip, and a two-way box without a length
// is refused.
bool CGLeireUnderRec::LeastBearing(const BearingBox& box, double width, double length, double depth, double,
                                   double& capacity, double& strength, double& perN) {
  if (!(box.nMin > 0) || width <= 0 || (length <= 0 && !box.oneWay)) return false;
  const double cu = GetDesignValue(colUndrained, true);
  const double l = box.oneWay ? 0.0 : length;
  capacity = BearingClayJanbu(cu, m_weight, width, l, -box.nMin, box.hMax, depth).capacity;
  // The sliding strength is cu times the full area, per metre for a strip: cu = 50 kN/m2 on 1000
  // mm gives 50 kN/m. A pad has both sides in mm, hence 1e6.
  strength = box.oneWay ? cu * width / 1000.0 : cu * width * length / 1e6;
  perN = 0.4;
  return capacity > 0 && strength > 0;
}

// Differs from the clay in working on the least effective area of the box, since this formula's
// capacity also uses effective sides. The caller takes the smaller of strength and 0.4 |N| as the
// resistance.
bool CGUdrenUnderRec::LeastBearing(const BearingBox& box, double, double, double depth, double, double& capacity,
                                   double& strength, double& perN) {
  const double cu = GetDesignValue(colUndrained, true);
  capacity = LeastBearingUndrainedD3(cu, GetDesignValue(colWeight, true), box, depth);
  strength = box.LeastArea() * cu;
  perN = 0.4;
  return capacity > 0 && strength > 0;
}

// Gives a straight line below the capacity, atZero - perH * |H|, valid over the box. StripBound
// uses it to keep N and H tied to the same factors, which the single least capacity cannot do.
bool CGUdrenUnderRec::LinearLeastBearing(const BearingBox& box, double depth, double, double& atZero, double& perH) {
  return LinearBearingUndrainedD3(GetDesignValue(colUndrained, true), GetDesignValue(colWeight, true), box, depth,
                                  atZero, perH);
}

bool CGUdrenUnderRec::LeastBearingLines(const BearingBox& box, double depth, double, double hLeast,
                                        std::vector<BearingLine>& lines) {
  // Eight pieces put the polyline within about 0.05 % of i_c's least.
  return UndrainedD3BearingLines(GetDesignValue(colUndrained, true), GetDesignValue(colWeight, true), box, depth,
                                 hLeast, 8, lines);
}

bool CGUdrenUnderRec::LogBearingSlopes(const BearingBox& box, double depth, double, BearingLogSlopes& slopes) {
  return UndrainedD3LogSlopes(GetDesignValue(colUndrained, true), GetDesignValue(colWeight, true), box, depth, slopes);
}

// The count of 8 has to agree with LeastBearingLines, so that a piece means the same stretch in
// both.
bool CGUdrenUnderRec::ForceFalls(const BearingBox& box, double depth, double, std::vector<ForceFall>& falls) {
  // The pieces of LeastBearingLines.
  return UndrainedD3ForceFalls(GetDesignValue(colUndrained, true), GetDesignValue(colWeight, true), box, depth, 8,
                               falls);
}

// Cuts one stretch eight times finer. Piece 3 of 8 becomes pieces 24 to 31 of 64, which cover the
// same stretch, since 24 / 64 = 3 / 8 and 32 / 64 = 4 / 8. The piece index counts from 0.
bool CGUdrenUnderRec::FinerForceFalls(const BearingBox& box, double depth, double, int pieces, int piece,
                                      std::vector<ForceFall>& falls) {
  return UndrainedD3ForceFallsOfPieces(GetDesignValue(colUndrained, true), GetDesignValue(colWeight, true), box, depth,
                                       8 * pieces, 8 * piece, 8, falls);
}

// Answers for a strip alone; for a two-way box it returns false and leaves force untouched.
bool CGUdrenUnderRec::ForceBelowCapacity(const BearingBox& box, double depth, double, double capacity, double& force) {
  if (!box.oneWay) return false;
  force =
      UndrainedD3ForceBelow(GetDesignValue(colUndrained, true), GetDesignValue(colWeight, true), box, depth, capacity);
  return true;
}

// Sliding depends on |N| alone here, so strength is infinite and perN carries the whole
// resistance. A zero tan(rho) gives no bound.
bool CGSandUnderRec::LeastBearing(const BearingBox& box, double, double, double depth, double waterAboveBase,
                                  double& capacity, double& strength, double& perN) {
  const JanbuSand soil = DesignSoil();
  capacity = LeastBearingSandJanbu(soil, CellsOf(soil), box, depth, waterAboveBase);
  // The family slides on |N| tan(rho) (DrainedSlidingResistance).
  strength = std::numeric_limits<double>::infinity();
  perN = soil.tanRho;
  return capacity > 0 && perN > 0;
}

// The sides are capped as in the real check, or the result would not be a bound on it. With hMax =
// 50 and a side force of 20, the side gets min(50, 28.3) = 28.3. The slopes |H|/|N| take the same
// cap.
double CGSandUnderRec::LeastBearingOfSides(const BearingBox& box, const double force[2], const double slope[2],
                                           double depth, double waterAboveBase) {
  // BearingOnArea hands each side min(|H|, sqrt(2) |H_side|).
  const double handed[2] = {std::min(box.hMax, std::sqrt(2.0) * force[0]),
                            std::min(box.hMax, std::sqrt(2.0) * force[1])};
  const double handedSlope[2] = {std::min(box.slope, std::sqrt(2.0) * slope[0]),
                                 std::min(box.slope, std::sqrt(2.0) * slope[1])};
  const JanbuSand soil = DesignSoil();
  return LeastBearingSandJanbuSides(soil, CellsOf(soil), box, handed, handedSlope, depth, waterAboveBase);
}

// One side at a time, with the same caps on force and slope as LeastBearingOfSides, so the line
// holds for what BearingOnArea hands that side.
bool CGSandUnderRec::SideLine(const BearingBox& box, int side, double force, double slope, double depth,
                              double waterAboveBase, int pieces, double& alpha, double& perH) {
  const JanbuSand soil = DesignSoil();
  return JanbuSandSideLine(soil, CellsOf(soil), box, side, std::min(box.hMax, std::sqrt(2.0) * force),
                           std::min(box.slope, std::sqrt(2.0) * slope), depth, waterAboveBase, pieces, alpha, perH);
}

bool CGSandUnderRec::FactorPolylines(double fMax, const FallingConvexPolyline*& ngamma,
                                     const FallingConvexPolyline*& nq) {
  const JanbuSand soil = DesignSoil();
  return CellsOf(soil).FactorPolylines(fMax, ngamma, nq);
}

// The bound's cells depend on tan(rho) alone and are kept between calls. A new design value, from
// the input or the partial factor, replaces them and destroys the old object, so a returned
// reference must not be kept across such a change.
JanbuSandBound& CGSandUnderRec::CellsOf(const JanbuSand& soil) {
  if (!m_janbuBound || m_janbuBound->TanRho() != soil.tanRho)
    m_janbuBound = std::make_unique<JanbuSandBound>(soil.tanRho);
  return *m_janbuBound;
}

bool CGSandUnderRec::LogBearingSlopes(const BearingBox& box, double depth, double waterAboveBase,
                                      BearingLogSlopes& slopes) {
  const JanbuSand soil = DesignSoil();
  return JanbuSandLogSlopes(soil, CellsOf(soil), box, depth, waterAboveBase, slopes);
}

// As for sand, sliding follows |N| alone, here with the design tan(phi) that
// DrainedSlidingResistance also uses. The infinite strength takes the other limit out of play.
bool CGDrenerUnderRec::LeastBearing(const BearingBox& box, double, double, double depth, double waterAboveBase,
                                    double& capacity, double& strength, double& perN) {
  const DrainedSoil soil = DrainedDesignSoil();
  capacity = LeastBearingDrainedD4(soil, box, depth, waterAboveBase);
  strength = std::numeric_limits<double>::infinity();
  perN = soil.tanPhi;
  return capacity > 0 && perN > 0;
}

bool CGDrenerUnderRec::LogBearingSlopes(const BearingBox& box, double depth, double waterAboveBase,
                                        BearingLogSlopes& slopes) {
  return DrainedD4LogSlopes(DrainedDesignSoil(), box, depth, waterAboveBase, slopes);
}

bool CGFjellUnderRec::BoltForce(double width, double edgeMoments, double n, double& force, int& errors) {
  return RockBoltForce(GetDesignValue(colRockPressure, true), width, edgeMoments, n, force, errors);
}

// The moment is about the middle of the side, so e = M / N directly, in metres. A width of 1000 mm
// with M = 10 and N = -100 gives e = -0.1 m and 1000 - 2000 * 0.1 = 800 mm. Failure returns 0 and
// adds its code to errors without clearing earlier ones.
double FootingEffectiveWidth(double width, double moment, double n, double& e, int& errors) {
  e = 0;
  // Written as a negated test so that N = 0 and a value that is not a number both count as uplift,
  // before the division below.
  if (!(n < 0)) {
    errors |= SOIL_ERR_UPLIFT;
    return 0.0;
  }
  e = moment / n;
  // Rounding residue below 0.01 mm is taken as a centred load.
  if (std::fabs(e) < 1e-5) e = 0;
  const double eff = width - 2000.0 * std::fabs(e);
  // At or beyond the half width nothing is left to bear.
  if (eff <= 0) {
    errors |= SOIL_ERR_OVERTURNING;
    return 0.0;
  }
  return eff;
}

// Checks given actions without a record: effective sides, pressure, then capacity and sliding. A
// stopping error returns what has been found so far, so the caller has to look at the errors
// before using capacity or utilisation.
FootingSoilResult CGJordUnderRec::CheckFooting(const FootingSoilActions& a, int combinationType) {
  FootingSoilResult r;
  // A length of 0 marks a strip, whose forces are per metre.
  const bool twoWay = a.length > 1e-19;
  r.effB = FootingEffectiveWidth(a.width, a.mB, a.n, r.eB, r.errors);
  if (twoWay && !r.Stopped()) r.effL = FootingEffectiveWidth(a.length, a.mL, a.n, r.eL, r.errors);
  if (r.Stopped()) return r;
  // In m2 for a pad, and in m2 per metre for a strip. N = -120 on B' = 800 mm gives 120 / 0.8 =
  // 150 kN/m2.
  const double area = twoWay ? r.effB * r.effL / 1e6 : r.effB / 1000.0;
  r.pressure = -a.n / area;
  // The other combination types end with the pressure; capacity, sliding and utilisation are then
  // not worked out.
  if (combinationType != GEO_COMBINATION_GEO || !HasBearingFormula()) return r;
  const double h = std::hypot(a.hB, a.hL);
  const BearingResult b =
      BearingOnArea(a.n, a.hB, a.hL, a.width, a.length, r.effB, twoWay ? r.effL : 0.0, a.depth, a.waterAboveBase);
  r.errors |= b.errors;
  if (r.Stopped()) return r;
  // A pad has a capacity for each direction, and the weaker one governs.
  r.capacity = twoWay ? std::min(b.capacity, b.capacityAlong) : b.capacity;
  r.sliding = b.sliding;
  // No capacity gives an infinite utilisation, which also sets the bearing warning below.
  r.utilisation = r.capacity > 0 ? r.pressure / r.capacity : HUGE_VAL;
  if (r.utilisation > 1.0) r.errors |= SOIL_WARN_BEARING;
  if (r.sliding > 0 && h > r.sliding) r.errors |= SOIL_WARN_SLIDING;
  return r;
}

// ---------------------------------------------------------------------------
// Soil actions of one pass

namespace {
// Codes in the low byte end a check, while the bits above it are warnings that let it go on.
bool Stops(int errors) { return (errors & 0xFF) != 0; }
}  // namespace

// The common way into the bearing formulas, for the checks and for StripBound's probes. It passes
// both the full and the effective sides, as the formulas differ in which they read. For a strip
// length, effL and hL are 0.
BearingResult CGJordUnderRec::BearingOnArea(double n, double hB, double hL, double width, double length, double effB,
                                            double effL, double depth, double waterAboveBase) {
  Input in;
  in.n = n;
  in.b = width;
  in.l = length;
  in.effB = effB;
  in.effL = effL;
  in.depth = depth;
  in.waterAboveBase = waterAboveBase;
  in.hB = hB;
  in.hL = hL;
  if (SplitsHorizontalForce()) {
    // Janbu's sand checks each direction as a strip of its own: each takes
    // the resultant, but no more than sqrt(2) times its own component.
    const double h = std::hypot(hB, hL);
    // With hB = 30 and hL = 40 the resultant is 50: the first side gets min(50, 42.4) = 42.4 and
    // the second min(50, 56.6) = 50. With hL = 0 the first side gets the whole force and the
    // second none.
    in.hB = std::min(h, std::sqrt(2.0) * std::fabs(hB));
    in.hL = std::min(h, std::sqrt(2.0) * std::fabs(hL));
  }
  BearingResult b = BearingCapacity(in);
  // A formula that gives its own sliding resistance has one capacity for both directions, copied
  // here so that the smaller of the two is still right. The others leave sliding to the drained
  // rule.
  if (GivesSlidingResistance())
    b.capacityAlong = b.capacity;
  else
    b.sliding = DrainedSlidingResistance(n);
  return b;
}

double CGJordUnderRec::DrainedSlidingResistance(double n) {
  // EN 1997-1 6.5.3 (8): Rd = V'd tan(delta d), with delta d = phi'd for
  // concrete cast against the soil; no cohesion or attraction (6.5.3 (10)).
  return std::fabs(n) * GetDesignValue(colTanPhi, true);
}

// A soil record without a host counts as not being under a wall.
bool CGJordUnderRec::IsUnderRetainingWall() {
  IGeoProblemHost* host = FindGeoProblemHost(this);
  return host && host->GetModelType() == FOOTING_MODEL_WALL;
}

bool CGJordUnderRec::UsesRecommendedValues() {
  CGJordMatFaktRec* factors = GetFactorRecord();
  return factors && factors->GetInt(CGJordMatFaktRec::colAnnex) == GEO_ANNEX_RECOMMENDED;
}

// The pad's pass: both eccentricities, then capacity, then the envelope. Codes are added to what
// the caller hands in and an earlier stopping code also ends the pass, so errors should start at
// 0.
bool CGJordUnderRec::CalcSoilActionTwoWay(double depth, double width, double length, double waterAboveBase,
                                          CStabilToveisRec* record, int type, int& errors) {
  if (!record || !HasBearingFormula()) return false;
  double effB = 0, eB = 0, n = 0, hB = 0, effL = 0, eL = 0, hL = 0;
  int code = 0;
  // When the first direction fails the second is not worked out, and code holds the reason from
  // the one that did.
  if (!record->CalcEccentricity(width, effB, eB, n, hB, code) ||
      !record->CalcEccentricityZ(length, effL, eL, hL, code)) {
    errors |= code;
    return false;
  }
  // At or beyond the half width or length nothing is left to bear.
  if ((effB <= 0 || effL <= 0) && type != GEO_COMBINATION_EQU) {
    errors |= SOIL_ERR_OVERTURNING;
    return false;
  }
  BearingResult b;
  if (type == GEO_COMBINATION_GEO) {
    b = BearingOnArea(n, hB, hL, width, length, effB, effL, depth, waterAboveBase);
    errors |= b.errors;
    if (Stops(errors)) return false;
  }
  return record->UpdateEnvelope(effB, effL, eB, eL, 0, b.capacity, b.capacityAlong, b.sliding, type, errors);
}

// The pass for a strip or a retaining wall, per metre. It may end early in two ways that are not
// plain failures: a wall may ask for a new run with corrected earth pressure, and sand beyond its
// roughness limit may have its sliding failure kept in the record.
bool CGJordUnderRec::CalcSoilActionOneWay(double depth, double width, double waterAboveBase, CStabilEnveisRec* record,
                                          int type, int& errors, double& correction) {
  if (!record || !HasBearingFormula()) return false;
  double eff = 0, e = 0, n = 0, h = 0;
  int code = 0;
  if (!record->CalcEccentricity(width, eff, e, n, h, code)) {
    errors |= code;
    return false;
  }
  if (eff <= 0 && type != GEO_COMBINATION_EQU) {
    errors |= SOIL_ERR_OVERTURNING;
    return false;
  }
  // Only the retaining wall corrects its earth pressure, whatever the annex.
  if (e < -0.001 && IsUnderRetainingWall() && (type == GEO_COMBINATION_EQU || type == GEO_COMBINATION_GEO) &&
      correction == 0) {
    // The wall runs again with its earth pressure corrected by this factor.
    code = 0;
    // Returns before the envelope is touched, since these loads are to be replaced. The test that
    // correction is still 0 lets the second run pass on to the checks.
    const bool ok = record->CalcCorrectionFactor(width, correction, code);
    errors |= code;
    return ok;
  }
  BearingResult b;
  if (type == GEO_COMBINATION_GEO) {
    b = BearingOnArea(n, h, 0, width, 0, eff, 0, depth, waterAboveBase);
    errors |= b.errors;
    // Beyond the roughness limit Janbu's formula gives no capacity: the pass
    // fails in sliding, which the table keeps and marks, and the other
    // checks of the run stand.
    if ((errors & 0xFF) == SOIL_ERR_ROUGHNESS && !GivesSlidingResistance()) {
      // The larger of two uses is kept: H against the drained resistance, and the roughness used
      // on the effective width. No resistance gives 0 for the first, and the second then decides.
      const double drained = b.sliding > 0 ? std::fabs(h) / b.sliding : 0.0;
      return record->KeepSlidingFailure(eff, e, std::max(drained, RoughnessUse(n, h, eff)));
    }
    // For soils with their own sliding resistance this returns true without updating the envelope,
    // so the caller must read errors as well as the result.
    if (Stops(errors)) return GivesSlidingResistance();
  }
  // The correction factor stays as handed in: the wall reads any value
  // above 0 as a correction to apply.
  return record->UpdateEnvelope(eff, e, 0, b.capacity, b.sliding, 0, type, errors);
}

// Rock has no bearing check, so a GEO combination is refused. For the others the bolt force is
// found first, and the eccentricity is then taken with the bolt acting.
bool CGFjellUnderRec::CalcSoilActionOneWay(double, double width, double, CStabilEnveisRec* record, int type,
                                           int& errors, double&) {
  if (type == GEO_COMBINATION_GEO || !record) return false;
  double plusA = 0, minusA = 0, n = 0, h = 0;
  record->GetEdgeMoments(plusA, minusA);
  record->GetForces(n, h);
  double q = 0;
  if (!BoltForce(width, plusA + minusA, n, q, errors)) return false;
  // A needed bolt gets 0.1 added to its force. It pulls down 0.1 m inside the far edge: width 1000
  // mm and q = 20 give a bolt of 20.1, a lever of 0.9 m and a moment of -0.9 * 20.1 = -18.09 about
  // edge A.
  const double bolt = q > 0 ? q + 0.1 : 0.0;
  const double lever = width / 1000.0 - 0.1;
  // The bolt is put among the record's loads for the time of the check. No return may come between
  // this line and the matching one below.
  if (bolt > 0) record->AddLoads(0, -lever * bolt, 0, 0, -bolt, 0, 1.0);
  double eff = 0, e = 0;
  int code = 0;
  bool ok = record->CalcEccentricity(width, eff, e, n, h, code);
  errors |= code;
  if (ok) ok = record->UpdateEnvelope(eff, e, 0, -1, 0, bolt, type, errors);
  // Takes the bolt out again with factor -1, also when the check failed, so the record's sums hold
  // the combination's own loads and a later pass does not count the bolt twice.
  if (bolt > 0) record->AddLoads(0, -lever * bolt, 0, 0, -bolt, 0, -1.0);
  return ok;
}
