#pragma once
// The EN parabola-rectangle law of concrete (EN 1992-1-1 3.1.7, curve 2) as
// plain numbers: the strip loops of the strain-state solver evaluate it
// inline, and the EN material computes its own curve through it, so both
// give the same stresses bit for bit. Strains plain, compression negative.
#include <cmath>

class CTvxSpline;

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

// Curve 2 of the EN material under creep for a long-term load, as the fitted
// creep curve and the load strain's parabola give it (CBMatEuroRec's
// ConcreteStress and Curve2TangentModulus go through it, and the strip loops
// of the strain-state solver evaluate it without asking the material).
struct BetCreepCurveLaw {
  const CTvxSpline* curve = nullptr;  // the fitted creep curve
  BetParabolaLaw shifted;             // the parabola with the strains shifted by the creep
  BetParabolaLaw load;                // the parabola of the load strain: unshifted limits
  float appliedCreep = 0;             // the material's creep coefficient of the tangent

  // Between eps_c2 shifted and 0: the fitted curve's stress, refined by a
  // fixed-point iteration over the load strain; `error` set where the curve
  // cannot be evaluated.
  float CurveStress(float eps, int& error) const;
  // The stress of the long-term load (none in tension).
  float Stress(float eps) const {
    if (!(eps <= BetParabolaLaw::kTiny)) return 0.0f;
    if (eps > shifted.epsC2 + BetParabolaLaw::kStrainTolerance) {
      int error = 0;
      return CurveStress(eps, error);
    }
    return shifted.CurveStress(eps);
  }
  // The slope of Stress at eps for a fibre of creep strain `creepStrain`.
  float CreepTangent(float eps, float creepStrain) const;
  float Tangent(float eps, float creepStrain) const {
    if (eps > BetParabolaLaw::kTiny || eps <= shifted.epsC2 + BetParabolaLaw::kStrainTolerance) return 0.0f;
    if (creepStrain <= -BetParabolaLaw::kTiny) return CreepTangent(eps, creepStrain);
    return shifted.CurveTangent(eps);
  }
  float CreepStrain(float stress) const { return shifted.CreepStrain(stress); }
  // Stress and Tangent of one strain, the tangent at the creep strain of that stress.
  float StressAndTangent(float eps, float& tangent) const {
    const float stress = Stress(eps);
    tangent = Tangent(eps, CreepStrain(stress));
    return stress;
  }
};
