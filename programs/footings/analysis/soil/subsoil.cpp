/*
 * Turns the stored data of a soil into base pressure, bearing capacity, sliding resistance and
 * rock bolt force. The base record describes the columns and gives values divided by their partial
 * factors, and the subclasses pass those values on to the formula for their kind of soil.
 * CheckFooting runs in a fixed order: effective widths, pressure, then capacity and the comparison
 * of the two. Errors gather as bits in the result, and Stopped() is asked between the steps so
 * that no later step works on a width that could not be found.
 */
#include "programs/footings/analysis/soil/subsoil.h"

#include <cmath>

#include "programs/footings/analysis/soil/soil_factors.h"

TVX_IMPLEMENT_SERIAL(CGJordMatRec, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CGJordUnderRec, CGJordMatRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CGLeireUnderRec, CGJordUnderRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CGUdrenUnderRec, CGLeireUnderRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CGSandUnderRec, CGJordUnderRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CGDrenerUnderRec, CGSandUnderRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CGFjellUnderRec, CGJordUnderRec, VERSIONABLE_SCHEMA | 510)

namespace {
constexpr WORD kAllLimits = TVX_CF_DEFAULT | TVX_CF_PROGRAM_MIN | TVX_CF_PROGRAM_MAX | TVX_CF_USER_MIN | TVX_CF_USER_MAX;
}  // namespace

// Any kind outside the four cases gives a sand record, so the caller gets an object even for an
// unknown number.
CGJordUnderRec* CreateSubsoil(int kind) {
  switch (kind) {
    case SOIL_CLAY_JANBU:
      return new CGLeireUnderRec;
    case SOIL_ROCK:
      return new CGFjellUnderRec;
    case SOIL_UNDRAINED_D3:
      return new CGUdrenUnderRec;
    case SOIL_DRAINED_D4:
      return new CGDrenerUnderRec;
    default:
      return new CGSandUnderRec;
  }
}

void CGJordMatRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  AddIntCol(dx, &m_kind, colKind, {.flags = TVX_CF_DEFAULT | TVX_CF_TYPE_SELECTOR});
  AddPtrCol(dx, &m_factors, colFactors, 0);
  AddFloatCol(dx, &m_weight, colWeight,
              {.flags = TVX_CF_DEFAULT | TVX_CF_PROGRAM_MIN | TVX_CF_USER_MIN | TVX_CF_USER_MAX,
               .format = "%.1f", .initial = 20.0f, .min = 1.0f, .userMin = 10.0f, .userMax = 30.0f});
  AddFloatCol(dx, &m_tanPhi, colTanPhi,
              {.flags = kAllLimits, .format = "%.2f", .initial = 0.8f, .min = 0.1f, .max = 10.0f, .userMin = 0.4f,
               .userMax = 2.0f});
  AddFloatCol(dx, &m_cohesion, colCohesion,
              {.flags = kAllLimits, .format = "%.1f", .initial = 0.0f, .min = 0.0f, .max = 100.0f, .userMin = 1.0f,
               .userMax = 100.0f});
  // Unlike the neighbouring columns this one has neither the default flag nor an initial value.
  AddFloatCol(dx, &m_undrained, colUndrained,
              {.flags = TVX_CF_PROGRAM_MIN | TVX_CF_PROGRAM_MAX | TVX_CF_USER_MIN | TVX_CF_USER_MAX, .format = "%.1f",
               .min = 0.0f, .max = 100.0f, .userMin = 1.0f, .userMax = 100.0f});
  AddFloatCol(dx, &m_attraction, colAttraction,
              {.flags = kAllLimits, .format = "%.1f", .initial = 0.0f, .min = 0.0f, .max = 1000.0f, .userMin = 0.0f,
               .userMax = 100.0f});
  AddFloatCol(dx, &m_rockPressure, colRockPressure,
              {.flags = kAllLimits, .format = "%.0f", .initial = 1000.0f, .min = 0.0f, .max = 1e6f,
               .userMin = 100.0f, .userMax = 1e6f});
}

void CGJordMatRec::CopyFrom(CTvxRecord* oldRecord) {
  // Lets a soil change kind and keep its data: only the columns both records share are copied, and
  // the smaller count keeps the copy inside both. A source that is no soil record changes nothing.
  if (auto* soil = DynamicDowncast<CGJordMatRec>(oldRecord))
    CopyColumns(soil, std::min(SharedColumnCount(), soil->SharedColumnCount()), true);
}

void CGJordMatRec::SetFactorRecord(CGJordMatFaktRec* factors) { SetPtr(factors, 0, nullptr, colFactors); }

CGJordMatFaktRec* CGJordMatRec::GetFactorRecord() { return DynamicDowncast<CGJordMatFaktRec>(m_factors.GetTarget()); }

// The factor index is the distance from colWeight, so the factors must stand in the same order as
// the columns from colWeight to colRockPressure. Without a factor record, or for a column outside
// that range, the factor is 1.
float CGJordMatRec::GetPartialFactor(int column) {
  CGJordMatFaktRec* factors = GetFactorRecord();
  if (!factors || column < colWeight || column > colRockPressure) return 1.0f;
  return factors->Factor(column - colWeight);
}

// Divides the stored value by its partial factor: a tanPhi of 0.8 with a factor of 1.25 gives
// 0.64. With factored false the stored value comes back unchanged, and a column not in the switch
// gives 0.
float CGJordMatRec::GetDesignValue(int column, bool factored) {
  float value = 0;
  switch (column) {
    case colWeight:
      value = m_weight;
      break;
    case colTanPhi:
      value = m_tanPhi;
      break;
    case colCohesion:
      value = m_cohesion;
      break;
    case colUndrained:
      value = m_undrained;
      break;
    case colAttraction:
      value = m_attraction;
      break;
    case colRockPressure:
      value = m_rockPressure;
      break;
    default:
      return 0.0f;
  }
  const float f = factored ? GetPartialFactor(column) : 1.0f;
  // A factor of 0 is allowed as input; it leaves the value as it is.
  return f > 0 ? value / f : value;
}

void CGJordUnderRec::DescribeColumns(CTvxDataExchange& dx) {
  CGJordMatRec::DescribeColumns(dx);
  AddFloatCol(dx, &m_roughness, colRoughness,
              {.flags = kAllLimits, .format = "%.2f", .initial = 0.7f, .min = 0.1f, .max = 10.0f, .userMin = 0.2f,
               .userMax = 1.0f});
}

// Only the strength is divided by its factor; the weight goes in as stored. This formula gets the
// full sides b and l, where the other soils pass the effective ones.
BearingResult CGLeireUnderRec::BearingCapacity(const Input& in) {
  return BearingClayJanbu(GetDesignValue(colUndrained, true), m_weight, in.b, in.l, in.n,
                          std::hypot(in.hB, in.hL), in.depth);
}

BearingResult CGUdrenUnderRec::BearingCapacity(const Input& in) {
  return BearingUndrainedD3(GetDesignValue(colUndrained, true), GetDesignValue(colWeight, true), in.effB, in.effL,
                            in.n, std::hypot(in.hB, in.hL), in.depth, in.waterAboveBase);
}

// Only tanPhi carries a partial factor here; weight, attraction and roughness go in as stored.
BearingResult CGSandUnderRec::BearingCapacity(const Input& in) {
  JanbuSand soil;
  soil.tanRho = GetDesignValue(colTanPhi, true);
  soil.gamma = m_weight;
  soil.attraction = m_attraction;
  soil.maxRoughness = m_roughness;
  return BearingSandJanbu(soil, in.effB, in.effL, in.n, in.hB, in.hL, in.depth, in.waterAboveBase);
}

// In contrast to the sand record, all three soil values are divided by their factors.
BearingResult CGDrenerUnderRec::BearingCapacity(const Input& in) {
  DrainedSoil soil;
  soil.tanPhi = GetDesignValue(colTanPhi, true);
  soil.cohesion = GetDesignValue(colCohesion, true);
  soil.gamma = GetDesignValue(colWeight, true);
  return BearingDrainedD4(soil, in.effB, in.effL, in.n, in.hB, in.hL, in.depth, in.waterAboveBase);
}

bool CGFjellUnderRec::BoltForce(double width, double edgeMoments, double n, double& force, int& errors) {
  return RockBoltForce(GetDesignValue(colRockPressure, true), width, edgeMoments, n, force, errors);
}

// Width is in mm and e in m, hence 2000 for twice the eccentricity. Compression is negative: width
// 1000, moment 30 and n -200 give e = -0.15 and an effective width of 1000 - 300 = 700. e keeps
// its sign for the caller.
double FootingEffectiveWidth(double width, double moment, double n, double& e, int& errors) {
  e = 0;
  // Written as a negation so that zero and NaN also count as uplift and never reach the division.
  if (!(n < 0)) {
    errors |= SOIL_ERR_UPLIFT;
    return 0.0;
  }
  e = moment / n;
  if (std::fabs(e) < 1e-5) e = 0;
  const double eff = width - 2000.0 * std::fabs(e);
  // At or beyond the half width nothing is left to bear.
  if (eff <= 0) {
    errors |= SOIL_ERR_OVERTURNING;
    return 0.0;
  }
  return eff;
}

FootingSoilResult CGJordUnderRec::CheckFooting(const FootingSoilActions& a, int combinationType) {
  FootingSoilResult r;
  // A length of zero means a strip, which is reckoned per metre.
  const bool twoWay = a.length > 1e-19;
  r.effB = FootingEffectiveWidth(a.width, a.mB, a.n, r.eB, r.errors);
  if (twoWay && !r.Stopped()) r.effL = FootingEffectiveWidth(a.length, a.mL, a.n, r.eL, r.errors);
  if (r.Stopped()) return r;
  // Square metres from mm: 700 by 1000 gives 0.7, and a strip of 700 also gives 0.7 for one metre
  // of length.
  const double area = twoWay ? r.effB * r.effL / 1e6 : r.effB / 1000.0;
  r.pressure = -a.n / area;
  // Other combination types, and soils without a bearing formula, end here with widths and
  // pressure only.
  if (combinationType != 6 || !HasBearingFormula()) return r;
  Input in;
  in.n = a.n;
  in.b = a.width;
  in.l = a.length;
  in.effB = r.effB;
  in.effL = twoWay ? r.effL : 0.0;
  in.depth = a.depth;
  in.waterAboveBase = a.waterAboveBase;
  const double h = std::hypot(a.hB, a.hL);
  if (GivesSlidingResistance()) {
    in.hB = a.hB;
    in.hL = a.hL;
  } else {
    // Each direction's force, limited as the two-way sand check takes it.
    in.hB = std::min(h, std::sqrt(2.0) * std::fabs(a.hB));
    in.hL = std::min(h, std::sqrt(2.0) * std::fabs(a.hL));
  }
  const BearingResult b = BearingCapacity(in);
  r.errors |= b.errors;
  if (r.Stopped()) return r;
  // The capacity along the length counts only for a two-way footing on soil that gives no sliding
  // resistance; otherwise b.capacity stands alone.
  r.capacity = twoWay ? std::min(b.capacity, GivesSlidingResistance() ? b.capacity : b.capacityAlong) : b.capacity;
  r.sliding = b.sliding;
  // A capacity of zero gives an infinite utilisation, which avoids the division and still sets the
  // bearing warning below.
  r.utilisation = r.capacity > 0 ? r.pressure / r.capacity : HUGE_VAL;
  if (r.utilisation > 1.0) r.errors |= SOIL_WARN_BEARING;
  if (GivesSlidingResistance() && h > r.sliding) r.errors |= SOIL_WARN_SLIDING;
  return r;
}
