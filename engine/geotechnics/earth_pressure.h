#pragma once
// Earth-pressure coefficients of a retaining wall's backfill (EN 1997-1
// annex C): the active coefficient of a rough wall behind a sloping
// backfill and the passive coefficient of a smooth wall and level ground.

// Error bits of the coefficients.
enum BackfillErrorBits : int {
  BACKFILL_ERR_TOO_STEEP = 1,     // the slope is at least as steep as the friction allows
  BACKFILL_ERR_NO_PASSIVE = 128,  // the kind has no passive coefficient
};

// Active coefficient of a rough wall behind a sloping backfill: KA =
// 1 / (t sqrt((1 + r)(1 - n)) + sqrt(1 + t^2))^2 with n = tg beta / t; 0 with
// the steepness bit when n >= 1.
double ActiveEarthPressureCoefficient(double tanPhiDesign, double roughness, double tanBeta, int& errors);
// Passive coefficient of a smooth wall and level ground: (t + sqrt(t^2 + 1))^2.
double PassiveEarthPressureCoefficient(double tanPhiDesign);
