/*
 * Computes both coefficients in closed form from the friction tangent; only the active one reports
 * failure, OR-ing its bit into errors.
 */
#include "engine/geotechnics/earth_pressure.h"

#include <cmath>

double ActiveEarthPressureCoefficient(double t, double roughness, double tanBeta, int& errors) {
  // Without friction n becomes 1, so even level ground is rejected.
  const double n = t > 0 ? tanBeta / t : 1.0;
  if (n >= 1.0) {
    errors |= BACKFILL_ERR_TOO_STEEP;
    return 0.0;
  }
  const double d = t * std::sqrt((1.0 + roughness) * (1.0 - n)) + std::sqrt(1.0 + t * t);
  return 1.0 / (d * d);
}

double PassiveEarthPressureCoefficient(double t) {
  const double k = t + std::sqrt(t * t + 1.0);
  return k * k;
}
