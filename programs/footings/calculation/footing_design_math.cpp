#include "programs/footings/calculation/footing_design_math.h"

#include <algorithm>
#include <cmath>
#include <numbers>

double GeoContactPressure(double n, double e, double width, double length, double x) {
  if (!(n > 0) || !(width > 0) || !(length > 0) || std::fabs(e) >= width / 2) return 0;
  const double area = width * length / 1e6;  // m2
  if (std::fabs(e) <= width / 6) {
    const double p = n / area * (1 + 12 * e * (x - width / 2) / (width * width));
    return std::max(p, 0.0);
  }
  // The compressed length from the edge the force leans towards.
  const double contact = 3 * (width / 2 - std::fabs(e));
  const double largest = 2 * n / (contact * length / 1e6);
  const double fromEdge = e > 0 ? width - x : x;
  return fromEdge >= contact ? 0.0 : largest * (1 - fromEdge / contact);
}

GeoFaceActions GeoCantileverActions(double n, double e, double width, double length, double edge, double face,
                                    double shearAt, double w) {
  GeoFaceActions a;
  const double span = std::fabs(face - edge);
  if (!(span > 0)) return a;
  const double direction = edge < face ? 1.0 : -1.0;
  // The pressure is linear or has one kink: a fine trapezoidal sum is exact
  // to far below the rounding of the results.
  constexpr int kSteps = 2000;
  const double h = span / kSteps;
  const double shearEnd = std::max(span - shearAt, 0.0);
  for (int i = 0; i < kSteps; ++i) {
    const double s0 = i * h, s1 = s0 + h;  // distances from the edge
    const double q0 = GeoContactPressure(n, e, width, length, edge + direction * s0) - w;
    const double q1 = GeoContactPressure(n, e, width, length, edge + direction * s1) - w;
    const double force = (q0 + q1) / 2 * h / 1000;  // kN per m across
    const double lever = span - (s0 + s1) / 2;
    a.moment += force * lever / 1000;
    if (s1 <= shearEnd + 1e-9) {
      a.shear += force;
    } else if (s0 < shearEnd) {
      // The step the shear section cuts: its part up to the section.
      const double qEnd = GeoContactPressure(n, e, width, length, edge + direction * shearEnd) - w;
      a.shear += (q0 + qEnd) / 2 * (shearEnd - s0) / 1000;
    }
  }
  return a;
}

double GeoRequiredArea(const GeoStrip& s, double moment) {
  if (!(moment > 0)) return 0;
  const double b = 1000;
  const double m = moment * 1e6;
  const double root = 1 - 2 * m / (s.fcd * b * s.d * s.d);
  if (root < 0) return -1;
  const double lambdaX = s.d * (1 - std::sqrt(root));
  // The steel must yield: x no deeper than the balanced depth.
  const double xBalanced = s.d * s.epsCu / (s.epsCu + s.fyd / s.es);
  if (lambdaX / 0.8 > xBalanced) return -1;
  return s.fcd * b * lambdaX / s.fyd;
}

GeoMomentCapacity GeoCapacity(const GeoStrip& s, double area) {
  GeoMomentCapacity c;
  if (!(area > 0) || !(s.d > 0)) return c;
  const double b = 1000;
  double x = area * s.fyd / (0.8 * s.fcd * b);
  double sigma = s.fyd;
  const double yieldStrain = s.fyd / s.es;
  if (s.epsCu * (s.d - x) / x < yieldStrain) {
    // Elastic steel: 0.8 fcd b x = As Es epsCu (d - x) / x.
    const double a = 0.8 * s.fcd * b, bb = area * s.es * s.epsCu, cc = -area * s.es * s.epsCu * s.d;
    x = (-bb + std::sqrt(bb * bb - 4 * a * cc)) / (2 * a);
    sigma = s.es * s.epsCu * (s.d - x) / x;
  }
  c.x = x;
  c.moment = area * sigma * (s.d - 0.4 * x) / 1e6;
  c.epsC = -s.epsCu * 1000;
  c.epsS = s.epsCu * (s.d - x) / x * 1000;
  return c;
}

double GeoMinimumArea(double d, double fctm, double fyk) { return std::max(0.26 * fctm / fyk, 0.0013) * 1000 * d; }

GeoCrackedSection GeoCrackedElastic(double moment, double area, double d, double alphaE) {
  GeoCrackedSection c;
  if (!(area > 0) || !(d > 0) || !(moment > 0)) return c;
  const double rho = area / (1000 * d);
  const double ar = alphaE * rho;
  c.x = d * (std::sqrt(ar * ar + 2 * ar) - ar);
  const double lever = d - c.x / 3;
  c.sigmaS = moment * 1e6 / (area * lever);
  c.sigmaC = -2 * moment * 1e6 / (1000 * c.x * lever);
  return c;
}

double GeoMinimumClearSpacing(double diameter, double aggregate) { return std::max({diameter, aggregate + 5.0, 20.0}); }

double GeoBarSpacingFor(double diameter, double required, double largest) {
  const double area = std::numbers::pi / 4 * diameter * diameter;
  const double carries = required > 0 ? 1000 * area / required : largest;
  // Whole 10 mm below what carries the moment: the layer's own rounding
  // could raise a spacing by up to 0.8 mm and leave the bars short.
  return std::floor(std::min(carries, largest) / 10) * 10;
}
