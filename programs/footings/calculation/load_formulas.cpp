/*
 * Turns one load on a footing member into end forces, section actions, a shear reduction near
 * supports and a resultant. Axial parts are worked out here in closed form, while transverse parts
 * go component by component to the beam formulas and come back with their signs adjusted to the
 * footing's convention. The end code picks the support case, which decides both which end takes
 * the axial force and which signs apply. Nothing is kept between calls, so each result depends on
 * its arguments alone.
 */
#include "programs/footings/calculation/load_formulas.h"

#include <algorithm>

#include "engine/statics/beam_load_formulas.h"

namespace {

// One component of the load as the beam's formulas take it.
BeamLoadValues Component(const FootingLocalLoad& load, int index) {
  // The beam formulas work in float, so the load is narrowed here. Callers pass index 1 or 2; the
  // axial index 0 is handled in this file.
  BeamLoadValues v;
  v.x1 = static_cast<float>(load.x1);
  v.extent = static_cast<float>(load.extent);
  v.value1 = static_cast<float>(load.start[index]);
  v.value2 = static_cast<float>(load.end[index]);
  return v;
}

// The cantilevers are named by their held end.
enum EndCase { kCantileverFromEnd, kClamped, kCantileverFromStart };

// Code 257 gives kClamped, 1 gives kCantileverFromStart and 256 gives kCantileverFromEnd. Code 0,
// with neither end held, also falls into kCantileverFromEnd.
EndCase CaseOf(int endCode) {
  if (!FootingStartHeld(endCode)) return kCantileverFromEnd;
  return FootingEndHeld(endCode) ? kClamped : kCantileverFromStart;
}

// Axial fixed-end forces: the load's axial total shared between the ends
// that hold it, in inverse proportion to the distances of its centroid.
void AxialEnds(EndCase c, double total, double centroid, double length, double& start, double& end) {
  // Only a held end is written, so the caller must have zeroed both. Clamped example: a total of
  // 1000 N at 2000 mm on an 8000 mm member gives -250 N at the end and -750 N at the start. With
  // no length the start takes it all.
  switch (c) {
    case kCantileverFromEnd: end = -total; break;
    case kCantileverFromStart: start = -total; break;
    case kClamped:
      end = length > 0 ? -total * centroid / length : 0.0;
      start = -total - end;
      break;
  }
}

// Axial total and its centroid from the member start.
void AxialLoad(int kind, double length, const FootingLocalLoad& load, double& total, double& centroid) {
  total = 0;
  centroid = 0;
  switch (kind) {
    case FOOTING_LOAD_UNIFORM:
      total = load.start[0] * length;
      centroid = length / 2.0;
      break;
    case FOOTING_LOAD_POINT:
      total = 1000.0 * load.start[0];
      centroid = load.x1;
      break;
    case FOOTING_LOAD_TRAPEZOID: {
      const double c = load.extent;
      const double q1 = load.start[0];
      const double q2 = load.end[0];
      total = (q1 + q2) * c / 2.0;
      if (total != 0.0) {
        // The load is split into a rectangle q1 centred at g and a triangle q2 - q1 centred at h.
        // With q1 = 2, q2 = 4, x1 = 0 and c = 3000, the parts are 6000 N at 1500 mm and 3000 N at
        // 2000 mm, so the centroid is about 1667 mm.
        const double g = load.x1 + c / 2.0;
        const double h = load.x1 + 2.0 * c / 3.0;
        centroid = (q1 * c * g + (q2 - q1) * (c / 2.0) * h) / total;
      }
      break;
    }
    default: break;
  }
}

}  // namespace

int FootingActionColumns(int kind) { return kind == FOOTING_LOAD_POINT || kind == FOOTING_LOAD_MOMENT ? 6 : 4; }

void FootingFixedEndActions(int kind, int endCode, double length, const FootingLocalLoad& load, FootingActionRow& start,
                            FootingActionRow& end) {
  start = FootingActionRow{};
  end = FootingActionRow{};
  start.columns = end.columns = FootingActionColumns(kind);
  // An unknown kind leaves both rows zero, with four columns.
  if (kind < FOOTING_LOAD_UNIFORM || kind > FOOTING_LOAD_TRAPEZOID) return;
  const EndCase c = CaseOf(endCode);
  if (kind == FOOTING_LOAD_MOMENT) {
    // The clamped member keeps the beam's sign; the cantilevers the opposite.
    const double s = c == kClamped ? 1.0 : -1.0;
    // Moments about z fill columns 1 and 2, those about y columns 4 and 5. The axial column stays
    // 0, as this branch returns before the axial step.
    const BeamEndActions z = BeamFixedEndActions(kind, endCode, length, Component(load, 2));
    const BeamEndActions y = BeamFixedEndActions(kind, endCode, length, Component(load, 1));
    start.v[1] = s * z.startMoment;
    start.v[2] = s * z.startShear;
    start.v[4] = s * y.startMoment;
    start.v[5] = s * y.startShear;
    end.v[1] = s * z.endMoment;
    end.v[2] = s * z.endShear;
    end.v[4] = s * y.endMoment;
    end.v[5] = s * y.endShear;
    return;
  }
  // Transverse: the beam's formulas with the footing's opposite sign.
  const BeamEndActions t = BeamFixedEndActions(kind, endCode, length, Component(load, 1));
  start.v[1] = -t.startMoment;
  start.v[2] = -t.startShear;
  end.v[1] = -t.endMoment;
  end.v[2] = -t.endShear;
  if (kind == FOOTING_LOAD_POINT) {
    // The second direction turns the moment of the cantilevers round.
    const double s = c == kClamped ? -1.0 : 1.0;
    const BeamEndActions z = BeamFixedEndActions(kind, endCode, length, Component(load, 2));
    start.v[4] = s * z.startMoment;
    // The shear is negated in every support case; only the moment's sign depends on the case.
    start.v[5] = -z.startShear;
    end.v[4] = s * z.endMoment;
    end.v[5] = -z.endShear;
  }
  double total = 0, centroid = 0;
  AxialLoad(kind, length, load, total, centroid);
  AxialEnds(c, total, centroid, length, start.v[0], end.v[0]);
}

FootingActionRow FootingActionsAt(int kind, double x, const FootingLocalLoad& load) {
  FootingActionRow r;
  r.columns = FootingActionColumns(kind);
  const double a = load.x1;
  switch (kind) {
    case FOOTING_LOAD_UNIFORM: r.v[0] = x * load.start[0]; break;
    case FOOTING_LOAD_POINT:
      // The comparison is strict: exactly at the load, its axial and second-direction parts are
      // not yet counted.
      if (x > a) {
        r.v[0] = 1000.0 * load.start[0];
        const BeamSectionActions z = BeamActionsAt(kind, x, Component(load, 2));
        r.v[4] = z.moment;
        r.v[5] = -z.shear;
      }
      break;
    case FOOTING_LOAD_MOMENT:
      r.v[1] = BeamActionsAt(kind, x, Component(load, 2)).moment;
      r.v[4] = BeamActionsAt(kind, x, Component(load, 1)).moment;
      return r;
    case FOOTING_LOAD_TRAPEZOID: {
      const double c = load.extent;
      if (x <= a || c <= 0) break;
      // Loaded length up to x, capped at the full extent. With x1 = 1000, c = 2000, q1 = 10, q2 =
      // 30 and x = 2000, r1 is 1000 and rise is 10, so N = 10000 + 5000 = 15000 N.
      const double r1 = std::min(x - a, c);
      const double q1 = load.start[0];
      const double rise = (load.end[0] - q1) * r1 / c;
      r.v[0] = r1 * q1 + rise * r1 / 2.0;
      break;
    }
    default: return r;
  }
  // Uniform, point and trapezoidal loads all arrive here, even when the axial part above found no
  // load before x.
  const BeamSectionActions t = BeamActionsAt(kind, x, Component(load, 1));
  r.v[1] = -t.moment;
  r.v[2] = -t.shear;
  return r;
}

namespace {

// Integral of q(p) (1 - s / 2d) over s0 .. s1, where s is the distance from
// the face and p = face + dir s the position along the member, with q linear
// in p: Simpson's rule, exact for the quadratic integrand.
double FaceIntegral(double s0, double s1, double d, double face, double dir, double p0, double q0, double slope) {
  // Empty when the load lies wholly outside the zone or between the face and the section.
  if (s1 <= s0) return 0.0;
  auto f = [&](double s) { return (q0 + slope * (face + dir * s - p0)) * (1.0 - s / (2.0 * d)); };
  return (s1 - s0) * (f(s0) + 4.0 * f((s0 + s1) / 2.0) + f(s1)) / 6.0;
}

// The shear share of a line load q over [from, from + extent], linear from q1 to q2.
double LineFaceReduction(int endCode, double x, double from, double extent, double q1, double q2,
                         const FootingFaces& faces) {
  const double d = faces.depth;
  const double slope = extent > 0 ? (q2 - q1) / extent : 0.0;
  // The zone ends 2d from the face, or at the opposite face if that is nearer.
  const double zone = std::min(faces.end - faces.start, 2.0 * d);
  if (zone <= 0 || extent <= 0) return 0.0;
  // The start is tested first, so it wins where a short span puts x within 2d of both faces. Only
  // load beyond x counts: with the face at 200, d = 500, x = 500 and a uniform 10 N/mm, s runs
  // from 300 to 1000 and the result is 2450 N.
  if (x < faces.start + 2.0 * d && FootingStartHeld(endCode)) {
    const double o = std::max(x - faces.start, 0.0);
    const double s0 = std::max(o, from - faces.start);
    const double s1 = std::min(zone, from + extent - faces.start);
    return FaceIntegral(s0, s1, d, faces.start, 1.0, from, q1, slope);
  }
  if (faces.end - x < 2.0 * d && FootingEndHeld(endCode)) {
    // Mirror image of the start side, with distances measured back from the end face.
    const double o = std::max(faces.end - x, 0.0);
    const double s0 = std::max(o, faces.end - (from + extent));
    const double s1 = std::min(zone, faces.end - from);
    return -FaceIntegral(s0, s1, d, faces.end, -1.0, from, q1, slope);
  }
  return 0.0;
}

}  // namespace

double FootingFaceReduction(int kind, int endCode, double x, const FootingLocalLoad& load, const FootingFaces& faces) {
  // Also keeps FaceIntegral from dividing by a zero depth.
  if (faces.depth <= 0) return 0.0;
  switch (kind) {
    case FOOTING_LOAD_UNIFORM:
      // A uniform load is cut to the stretch between the faces, as load over the supports is not
      // part of the reduction.
      return LineFaceReduction(endCode, x, faces.start, faces.end - faces.start, load.start[1], load.start[1], faces);
    case FOOTING_LOAD_TRAPEZOID:
      return LineFaceReduction(endCode, x, load.x1, load.extent, load.start[1], load.end[1], faces);
    case FOOTING_LOAD_POINT: {
      BeamSupportFaces f;
      f.startFace = faces.start;
      f.endFace = faces.end;
      f.depth = faces.depth;
      return -BeamSupportFaceReduction(kind, endCode, x, Component(load, 1), f);
    }
    default: return 0.0;
  }
}

bool FootingResultantAlong(int kind, double length, double x1, double x2, double q1, double q2, FootingResultant& out) {
  out = FootingResultant{};
  // Guards the divisions below; a member without length gets fraction 0 for point loads.
  const bool hasLength = length >= 1e-19;
  switch (kind) {
    case FOOTING_LOAD_UNIFORM:
      out.fraction = 0.5;
      out.force = q1 * length / 1000.0;
      return true;
    case FOOTING_LOAD_POINT:
      out.fraction = hasLength ? x1 / length : 0.0;
      out.force = q1;
      return true;
    case FOOTING_LOAD_TRAPEZOID: {
      const double f1 = hasLength ? x1 / length : 0.0;
      // x2 is the loaded length, not the position of its end. With q1 = 10, q2 = 30, x1 = 0, x2 =
      // 3000 and length 6000, pu and pt are 30 kN each, so the force is 60 kN at fraction 0.292
      // (1750 mm).
      const double f2 = hasLength ? (x1 + x2) / length : 0.0;
      const double pu = q1 * x2 / 1000.0;
      const double pt = (q2 - q1) * x2 / 2000.0;
      out.force = pu + pt;
      out.fraction = out.force != 0.0 ? (pt * (2.0 * f2 + f1) / 3.0 + pu * (f1 + f2) / 2.0) / out.force : 0.0;
      return true;
    }
    default: return false;
  }
}
