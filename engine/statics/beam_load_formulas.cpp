/*
 * Evaluates closed-form statics for one load on one span, from plain numbers and with no state
 * kept between calls. BeamFixedEndActions picks the end formulas by load kind and support code,
 * BeamActionsAt gives what the load left of a section contributes, and BeamSupportFaceReduction
 * gives the shear that goes straight into a near support. Distributed loads pass unscaled because
 * 1 kN/m equals 1 N/mm; point loads and moments are converted first. The end formulas expect a
 * trapezoid that ends on its span, which BeamSplitTrapezoid provides.
 */
#include "engine/statics/beam_load_formulas.h"

#include <algorithm>

#include "engine/statics/matrix.h"

namespace {

// The stored single-precision third that the trapezoid's end moments use.
constexpr double kThird = static_cast<double>(0.33333334f);

// A cantilever hands the whole load to its one supported end. The start is tested first, so a code
// without support at either end counts as held at the end. With q = 10 and L = 6000 a supported
// span gets moments of plus and minus 30e6 Nmm and 30000 N at each end.
BeamEndActions UniformEndActions(int code, double L, double q) {
  BeamEndActions r;
  if (!BeamStartSupported(code)) {
    r.endMoment = -q * L * L / 2.0;
    r.endShear = q * L;
  } else if (!BeamEndSupported(code)) {
    r.startMoment = q * L * L / 2.0;
    r.startShear = q * L;
  } else {
    r.startMoment = q * L * L / 12.0;
    r.startShear = q * L / 2.0;
    r.endMoment = -q * L * L / 12.0;
    r.endShear = q * L / 2.0;
  }
  return r;
}

// With a = L/4 on a supported span the start takes 0.84375 P and the end 0.15625 P, which add up
// to P.
BeamEndActions PointEndActions(int code, double L, double a, double P) {
  BeamEndActions r;
  if (!BeamStartSupported(code)) {
    r.endMoment = -P * (L - a);
    r.endShear = P;
  } else if (!BeamEndSupported(code)) {
    r.startMoment = P * a;
    r.startShear = P;
  } else {
    const double b = L - a;
    const double ra = a / L;
    r.startMoment = P * a * b * b / (L * L);
    r.startShear = P * (1.0 + 2.0 * ra) * (1.0 - ra) * (1.0 - ra);
    r.endMoment = -P * a * a * b / (L * L);
    r.endShear = P * (3.0 - 2.0 * ra) * ra * ra;
  }
  return r;
}

// A moment has no resultant force, so the end shears are equal and opposite and a cantilever gets
// none. Applied at midspan it gives M0/4 at both ends and shears of 1.5 M0/L.
BeamEndActions MomentEndActions(int code, double L, double a, double M0) {
  BeamEndActions r;
  if (!BeamStartSupported(code)) {
    r.endMoment = -M0;
  } else if (!BeamEndSupported(code)) {
    r.startMoment = -M0;
  } else {
    const double ra = a / L;
    r.startMoment = -M0 * (1.0 - 3.0 * ra) * (1.0 - ra);
    r.startShear = 6.0 * M0 * ra * (1.0 - ra) / L;
    r.endMoment = -M0 * (1.0 - 3.0 * (1.0 - ra)) * ra;
    r.endShear = -6.0 * M0 * ra * (1.0 - ra) / L;
  }
  return r;
}

BeamEndActions TrapezoidEndActions(int code, double L, const BeamLoadValues& load) {
  BeamEndActions r;
  const double a = load.x1;
  const double b = load.extent;
  if (b < kBeamMinExtent) return r;
  const double q1 = load.value1;
  const double dq = static_cast<double>(load.value2) - q1;
  const double resultant = dq * b / 2.0 + b * q1;
  if (!BeamStartSupported(code)) {
    r.endMoment = -(L - a - b / 2.0) * b * q1 - (L - a - 2.0 * b / 3.0) * dq * b / 2.0;
    r.endShear = resultant;
    return r;
  }
  if (!BeamEndSupported(code)) {
    r.startMoment = (a + 2.0 * b / 3.0) * dq * b / 2.0 + (a + b / 2.0) * b * q1;
    r.startShear = resultant;
    return r;
  }
  const double c = L - a - b;
  const double u = dq * b / (360.0 * L * L);
  // D and E carry the triangular part dq, combined below as 4D - 2E and 2D - 4E. Over the full
  // span (a = c = 0, b = L) they are 7/360 and 8/360 of dq L^2, which gives dq L^2/30 at the start
  // and -dq L^2/20 at the end.
  const double D = u * (b * b * (35.0 * c + 7.0 * b + 20.0 * a) + 80.0 * a * b * c + 10.0 * a * a * (3.0 * c + b) +
                        20.0 * c * c * (2.0 * b + 3.0 * a));
  const double E = u * (b * b * (40.0 * c + 8.0 * b + 25.0 * a) + 100.0 * a * b * c + 20.0 * a * a * (3.0 * c + b) +
                        10.0 * c * c * (2.0 * b + 3.0 * a));
  const double K = q1 / (L * L);
  const double la = L - a;
  const double ab = a + b;
  const double la3 = la * la * la, c3 = c * c * c, ab3 = ab * ab * ab, a3 = a * a * a;
  // Over the full span the q1 term becomes q1 L^2/12 as for a uniform load, but only to about
  // seven digits, because kThird is a single-precision third.
  r.startMoment = K * (L * (la3 - c3) * kThird - (la3 * la - c3 * c) / 4.0) + 4.0 * D - 2.0 * E;
  r.endMoment = 2.0 * D - 4.0 * E - K * (L * (ab3 - a3) * kThird - (ab3 * ab - a3 * a) / 4.0);
  // Moment equilibrium about the span end, so both end moments must be ready here. The end shear
  // is then what remains of the resultant.
  r.startShear =
      (dq * b / 2.0 * (L - a - 2.0 * b / 3.0) + q1 * b * (L - a - b / 2.0) + r.startMoment + r.endMoment) / L;
  r.endShear = resultant - r.startShear;
  return r;
}

// Integral of f(s) = p(s) (1 - s / 2d) from s0 to s1, with p linear in s:
// Simpson's rule, exact for the quadratic integrand.
template <class Intensity>
double FaceIntegral(double s0, double s1, double d, Intensity p) {
  auto f = [&](double s) { return p(s) * (1.0 - s / (2.0 * d)); };
  const double mean = (f(s0) + f(s1)) / 2.0;
  return (s1 - s0) * (mean + 2.0 / 3.0 * (f((s0 + s1) / 2.0) - mean));
}

// A section beyond the loaded part within 2d of the face gets no reduction,
// as for a point load on the far side of the section.
template <class Intensity>
double FaceShare(double c, double t, double e, double d, Intensity p) {
  // c is the section's distance from the face, t and e are the near and far edges of the load.
  // Only the load beyond the section counts, but a strip of 1 mm or less is taken whole.
  if (c >= t && e - t > 1.0) return c >= e ? 0.0 : FaceIntegral(c, e, d, p);
  return FaceIntegral(t, e, d, p);
}

double TrapezoidFaceReduction(int code, double x, const BeamLoadValues& load, const BeamSupportFaces& faces) {
  const double a = load.x1;
  const double b = load.extent;
  if (b < kBeamMinExtent) return 0.0;
  const double d = faces.depth;
  const double q1 = load.value1;
  const double dq = static_cast<double>(load.value2) - q1;
  const double sf = faces.startFace;
  const double ef = faces.endFace;
  auto intensityAt = [&](double position) { return q1 + dq * (position - a) / b; };
  const bool endCounts = BeamEndSupported(code) || !BeamStartSupported(code);
  if (a < sf + 2.0 * d && x < sf + 2.0 * d && BeamStartSupported(code)) {
    // Example: sf = 150, d = 500 and an even load of 10 from a = 650 over 2000 give t = 500 and e
    // = 1000. A section at x = 900 has c = 750, so the strip from 750 to 1000 yields -312.5 N.
    const double t = std::max(a - sf, 0.0);
    const double e = std::max(std::min(a + b - sf, 2.0 * d), 0.0);
    const double c = std::max(x - sf, 0.0);
    return -FaceShare(c, t, e, d, [&](double s) { return intensityAt(sf + s); });
  }
  if (ef - (a + b) < 2.0 * d && ef - x < 2.0 * d && endCounts) {
    // Distances now run leftwards from the end face, so the load's right edge is the near one and
    // the intensity is read at ef - s.
    const double t = std::max(ef - (a + b), 0.0);
    const double e = std::max(std::min(ef - a, 2.0 * d), 0.0);
    const double c = ef - std::min(x, ef);
    return FaceShare(c, t, e, d, [&](double s) { return intensityAt(ef - s); });
  }
  return 0.0;
}

}  // namespace

BeamEndActions BeamFixedEndActions(int kind, int supportCode, double length, const BeamLoadValues& load) {
  switch (kind) {
    case BEAM_LOAD_UNIFORM: return UniformEndActions(supportCode, length, load.value1);
    case BEAM_LOAD_POINT: return PointEndActions(supportCode, length, load.x1, BeamPointForce(load.value1));
    case BEAM_LOAD_MOMENT: return MomentEndActions(supportCode, length, load.x1, BeamMoment(load.value1));
    case BEAM_LOAD_TRAPEZOID: return TrapezoidEndActions(supportCode, length, load);
    default: return {};
  }
}

void BeamFixedEndMatrix(int kind, int supportCode, double length, const BeamLoadValues& load, CTvxMatrise& out) {
  const BeamEndActions r = BeamFixedEndActions(kind, supportCode, length, load);
  out.SetSize(2, 3);
  out.Element(0, 0) = r.startMoment;
  out.Element(0, 1) = r.startShear;
  out.Element(1, 0) = r.endMoment;
  out.Element(1, 1) = r.endShear;
}

BeamSectionActions BeamActionsAt(int kind, double x, const BeamLoadValues& load) {
  BeamSectionActions r;
  const double a = load.x1;
  switch (kind) {
    case BEAM_LOAD_UNIFORM: {
      const double q = load.value1;
      r.moment = q * x * x / 2.0;
      r.shear = -q * x;
      break;
    }
    case BEAM_LOAD_POINT:
      if (x > a) {
        const double P = BeamPointForce(load.value1);
        r.moment = (x - a) * P;
        r.shear = -P;
      }
      break;
    case BEAM_LOAD_MOMENT:
      if (x > a) r.moment = BeamMoment(load.value1);
      break;
    case BEAM_LOAD_TRAPEZOID: {
      const double b = load.extent;
      if (b < kBeamMinExtent || x <= a) break;
      const double q1 = load.value1;
      const double dq = static_cast<double>(load.value2) - q1;
      // Inside the load, the loaded length t and the intensity gained so far, dt, take the places
      // of b and dq in the branch below, so both agree at x = a + b.
      if (x < a + b) {
        const double t = x - a;
        const double dt = dq * t / b;
        r.moment = (x - (a + 2.0 * t / 3.0)) * dt * t / 2.0 + (x - (a + t / 2.0)) * t * q1;
        r.shear = -t * q1 - dt * t / 2.0;
      } else {
        r.moment = (x - (a + 2.0 * b / 3.0)) * dq * b / 2.0 + (x - (a + b / 2.0)) * b * q1;
        r.shear = -b * q1 - dq * b / 2.0;
      }
      break;
    }
    default: break;
  }
  return r;
}

double BeamSupportFaceReduction(int kind, int supportCode, double x, const BeamLoadValues& load,
                                const BeamSupportFaces& faces) {
  const double d = faces.depth;
  if (d <= 0.0) return 0.0;
  const double sf = faces.startFace;
  const double ef = faces.endFace;
  switch (kind) {
    case BEAM_LOAD_UNIFORM: {
      const double q = load.value1;
      const bool endCounts = BeamEndSupported(supportCode) || !BeamStartSupported(supportCode);
      if (x < sf + 2.0 * d && BeamStartSupported(supportCode)) {
        const double m = std::max(x - sf, 0.0);
        // The integral of q (1 - s / 2d) from the section out to 2d. For q = 10 and d = 500 it is
        // 5000 N at the face, 1250 N at 500 mm and zero at 1000 mm.
        return -(q * m * m / (4.0 * d) + q * d - q * m);
      }
      if (ef - x < 2.0 * d && endCounts) {
        const double o = std::max(ef - x, 0.0);
        return q * o * o / (4.0 * d) + q * d - q * o;
      }
      return 0.0;
    }
    case BEAM_LOAD_POINT: {
      const double a = load.x1;
      const double P = BeamPointForce(load.value1);
      if (x <= a && a < sf + 2.0 * d && BeamStartSupported(supportCode)) {
        // A load over the support itself counts as standing at the face and is taken off in full;
        // at distance d it is half of P.
        const double l = std::max(a - sf, 0.0);
        return -P * (1.0 - l / (2.0 * d));
      }
      if (x > a && ef - a < 2.0 * d && BeamEndSupported(supportCode)) {
        const double o = std::max(ef - a, 0.0);
        return P * (1.0 - o / (2.0 * d));
      }
      return 0.0;
    }
    case BEAM_LOAD_TRAPEZOID: return TrapezoidFaceReduction(supportCode, x, load, faces);
    default: return 0.0;
  }
}

int BeamSplitTrapezoid(double length, const BeamLoadValues& load, BeamLoadValues& first, BeamLoadValues& rest) {
  const double a = load.x1;
  const double b = load.extent;
  if (b < kBeamMinExtent || a + b <= length) return BEAM_SPLIT_NONE;
  // A load that starts exactly at the span end is divided instead, with a first part of zero
  // extent. Here only rest is written.
  if (a > length) {
    rest = load;
    rest.x1 = static_cast<float>(a - length);
    return BEAM_SPLIT_MOVED;
  }
  const double dq = static_cast<double>(load.value2) - load.value1;
  // With length 5000, a load at 4000 over 3000 rising from 10 to 40 has 20 at the span end: 1000
  // mm stay and 2000 mm of 20 to 40 go on. That rest may overrun the next span too.
  const float atEnd = static_cast<float>(load.value1 + dq * (length - a) / b);
  first = load;
  first.extent = static_cast<float>(length - a);
  first.value2 = atEnd;
  rest.x1 = 0.0f;
  rest.extent = static_cast<float>(b - (length - a));
  rest.value1 = atEnd;
  rest.value2 = load.value2;
  return BEAM_SPLIT_DIVIDED;
}
