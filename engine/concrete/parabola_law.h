#pragma once
// The EN parabola-rectangle law of concrete (EN 1992-1-1 3.1.7, curve 2) as
// plain numbers: the strip loops of the strain-state solver evaluate it
// inline, and the EN material computes its own curve through it, so both
// give the same stresses bit for bit. Strains plain, compression negative.
#include <cmath>

struct BetParabolaLaw {
  static constexpr float kTiny = 1e-19f;
  static constexpr float kStrainTolerance = 1e-7f;

  float f = 0;      // strength of the curve: fcd (design) or fck
  float epsC2 = 0;  // eps_c2 and eps_cu2 shifted by creep
  float epsCu2 = 0;
  float exponent = 2;  // n
  // The creep strain of a stress: phi, fck and Ecm.
  float phi = 0, fck = 0, ecm = 0;

  // (1 - eps/eps_c2)^n: n = 2 up to C50/60 is a product.
  static float Power(float base, float n) { return n == 2.0f ? base * base : std::pow(base, n); }

  // The stress of a strain at or below eps_c2 + tolerance is -f (the plateau).
  float CurveStress(float eps) const {
    if (eps > epsC2 + kStrainTolerance) return -f * (1.0f - Power(1.0f - eps / epsC2, exponent));
    return -f;
  }
  // No stress in tension.
  float Stress(float eps) const { return eps <= kTiny ? CurveStress(eps) : 0.0f; }
  float CurveTangent(float eps) const { return -exponent * f * Power(1.0f - eps / epsC2, exponent) / (epsC2 - eps); }
  // No stiffness in tension nor on the plateau.
  float Tangent(float eps) const {
    if (eps > kTiny || eps <= epsC2 + kStrainTolerance) return 0.0f;
    return CurveTangent(eps);
  }
  // Stress and Tangent of one strain at once: on the curve both take the
  // same (1 - eps/eps_c2)^n, so it is worked out once. Bit for bit the same
  // values as the two calls.
  float StressAndTangent(float eps, float& tangent) const {
    if (eps > kTiny) {
      tangent = 0.0f;
      return 0.0f;
    }
    if (eps > epsC2 + kStrainTolerance) {
      const float p = Power(1.0f - eps / epsC2, exponent);
      tangent = -exponent * f * p / (epsC2 - eps);
      return -f * (1.0f - p);
    }
    if (eps <= epsC2 + kStrainTolerance) {
      tangent = 0.0f;
      return -f;
    }
    tangent = Tangent(eps);  // not a number: as the two calls answer it
    return Stress(eps);
  }
  float CreepStrain(float stress) const {
    if (!(phi >= kTiny) || !(stress <= -kTiny) || ecm == 0.0f) return 0.0f;
    const float nonLinear = stress < -0.45f * fck ? std::exp(1.5f * (-stress / fck - 0.45f)) : 1.0f;
    return stress * phi * nonLinear / (1.05f * ecm);
  }
};
