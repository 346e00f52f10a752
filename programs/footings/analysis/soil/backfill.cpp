/*
 * Computes earth-pressure coefficients from the design tangent of friction and the slope of the
 * backfill. Two free functions hold the active and passive formulas, and the record classes supply
 * their arguments, overriding the roughness or the at-rest value where a kind differs. Error bits
 * are OR-ed into the caller's variable, so they gather over several calls and the caller must
 * start from 0.
 */
#include "programs/footings/analysis/soil/backfill.h"

#include <algorithm>
#include <cmath>

TVX_IMPLEMENT_SERIAL(CGJordBakRec, CGJordMatRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CGSandBakRec, CGJordBakRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CGLeireBakRec, CGJordBakRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CGDiagramBakRec, CGSandBakRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CGNumeriskBakRec, CGSandBakRec, VERSIONABLE_SCHEMA | 510)

namespace {
constexpr WORD kAllLimits = TVX_CF_DEFAULT | TVX_CF_PROGRAM_MIN | TVX_CF_PROGRAM_MAX | TVX_CF_USER_MIN | TVX_CF_USER_MAX;
// The stored single-precision constants of the at-rest coefficients.
constexpr double kSandAtRest = 0.45f;
constexpr double kClayAtRest = 0.55f;

// Gives 1 for level ground. A slope tangent of 0.5 has sine 0.447, so the factor is 1.447 and
// sand's 0.45 becomes about 0.65.
double SlopeFactor(double tanBeta) { return 1.0 + std::sin(std::atan(tanBeta)); }
}  // namespace

double ActiveEarthPressureCoefficient(double t, double roughness, double tanBeta, int& errors) {
  // Setting n to 1 when t is zero or less avoids the division and takes the error exit, even for
  // level ground. That exit also keeps the root below from a negative argument.
  const double n = t > 0 ? tanBeta / t : 1.0;
  if (n >= 1.0) {
    errors |= BACKFILL_ERR_TOO_STEEP;
    return 0.0;
  }
  const double d = t * std::sqrt((1.0 + roughness) * (1.0 - n)) + std::sqrt(1.0 + t * t);
  return 1.0 / (d * d);
}

double PassiveEarthPressureCoefficient(double t) {
  // For t = 0.75 the root is 1.25, so k is 2 and the coefficient 4, the reciprocal of the active
  // 0.25 for zero roughness and level ground.
  const double k = t + std::sqrt(t * t + 1.0);
  return k * k;
}

CGJordBakRec* CreateBackfill(int kind) {
  switch (kind) {
    case SOIL_CLAY_JANBU:
      return new CGLeireBakRec;
    case SOIL_BACKFILL_C1:
      return new CGDiagramBakRec;
    case SOIL_BACKFILL_C2:
      return new CGNumeriskBakRec;
    default:
      return new CGSandBakRec;
  }
}

void CGJordBakRec::DescribeColumns(CTvxDataExchange& dx) {
  CGJordMatRec::DescribeColumns(dx);
  AddIntCol(dx, &m_passive, colPassive, {.flags = TVX_CF_DEFAULT | TVX_CF_ENUM_TEXT, .initial = 0});
  AddFloatCol(dx, &m_roughness, colRoughness,
              {.flags = kAllLimits, .format = "%.2f", .min = 0.0f, .max = 10.0f, .userMin = 0.0f, .userMax = 1.0f});
  AddFloatCol(dx, &m_wallFriction, colWallFriction,
              {.flags = kAllLimits, .format = "%.2f", .min = 0.0f, .max = 10.0f, .userMin = 0.0f, .userMax = 2.0f});
}

// CGLeireBakRec does not override this, so clay reports the bit whatever m_passive holds.
double CGJordBakRec::GetPassiveCoefficient(int& errors) {
  errors |= BACKFILL_ERR_NO_PASSIVE;
  return 0.0;
}

double CGJordBakRec::GetAtRestCoefficient(double) { return 0.0; }

double CGSandBakRec::GetPassiveCoefficient(int&) {
  return PassiveEarthPressureCoefficient(GetDesignValue(colTanPhi, true));
}

double CGSandBakRec::GetAtRestCoefficient(double tanBeta) { return kSandAtRest * SlopeFactor(tanBeta); }

double CGSandBakRec::ActiveRoughness() { return m_roughness; }

double CGSandBakRec::GetActiveCoefficient(double tanBeta, int& errors) {
  return ActiveEarthPressureCoefficient(GetDesignValue(colTanPhi, true), ActiveRoughness(), tanBeta, errors);
}

double CGLeireBakRec::GetAtRestCoefficient(double tanBeta) { return kClayAtRest * SlopeFactor(tanBeta); }

double CGDiagramBakRec::ActiveRoughness() {
  const double t = GetDesignValue(colTanPhi, true);
  // Wall friction 0.3 with t = 0.6 gives 0.5, and 0.9 is capped at 1. The stored m_roughness plays
  // no part for this kind.
  return t > 0 ? std::min(double(m_wallFriction) / t, 1.0) : 1.0;
}

double CGDiagramBakRec::GetAtRestCoefficient(double tanBeta) {
  // With a design tangent of 0.75 the sine is 0.6, so level ground gives 0.4.
  return (1.0 - std::sin(std::atan(GetDesignValue(colTanPhi, true)))) * SlopeFactor(tanBeta);
}
