#include "engine/geotechnics/ground_pressure.h"

#include <algorithm>
#include <cmath>

#include "engine/geotechnics/bearing_capacity.h"

GroundPressure SplitGroundPressure(double first, double second, double e, double n) {
  GroundPressure p;
  const double width = (first + second) / 1000.0;
  const double ae = std::fabs(e);
  // A resultant at the edge leaves no contact length: the triangle's
  // pressure would be infinite, so it fails like one beyond the edge.
  if (width <= 0 || ae >= width / 2) {
    p.warnings = SOIL_ERR_OVERTURNING;
    return p;
  }
  double contact = width;
  // A resultant on the kern's edge (within rounding) is still a trapezoid.
  if (ae > width / 6 * (1 + 1e-9)) {
    p.warnings = SOIL_WARN_TRIANGLE;
    contact = 3 * (width / 2 - ae);
    p.largest = 2 * n / contact;
    p.farEdge = -(width - contact) * p.largest / contact;
  } else {
    const double k = 6 * n * ae / (width * width);
    p.largest = n / width + k;
    p.farEdge = n / width - k;
  }
  const double ratio = (e >= 0 ? first : second) / (1000.0 * width);
  // Only compression is applied.
  p.atJoint = std::min(p.farEdge + (1 - ratio) * (p.largest - p.farEdge), 0.0);
  p.farEdge = std::min(p.farEdge, 0.0);
  p.contact = 1000.0 * contact;

  const double c = p.contact;
  auto add = [&](int member, double x1, double extent, double q1, double q2) {
    p.loads.push_back({member, x1, extent, q1, q2});
  };
  if (e > 0) {
    const double rest = c - first;
    if (rest < -1e-19) {
      add(0, 0, c, -p.largest, -p.farEdge);
    } else {
      add(0, 0, first, -p.largest, -p.atJoint);
      if (rest > 1e-19) add(1, 0, rest, -p.atJoint, -p.farEdge);
    }
  } else {
    const double rest = c - second;
    if (rest < -1e-19) {
      add(1, second - c, c, -p.farEdge, -p.largest);
    } else {
      add(1, 0, second, -p.atJoint, -p.largest);
      if (rest > 1e-19) add(0, first - rest, rest, -p.farEdge, -p.atJoint);
    }
  }
  return p;
}
