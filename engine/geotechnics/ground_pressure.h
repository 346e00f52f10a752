#pragma once
// The linear ground pressure under a footing in one plan direction, and its
// split onto the two footing members that meet at the wall or column: a
// trapezoid while the resultant lies in the kern, beyond it a triangle over
// the compressed length. The strip, the rectangular footing (once per
// direction) and the retaining wall share it.
#include <vector>

// One pressure load on a footing member: positions in mm from the member's
// start, intensities positive upward (the soil pushes the footing up).
struct GroundPressureLoad {
  int member = 0;  // 0 the first member (from the edge where e > 0 puts the largest pressure), 1 the second
  double x1 = 0, extent = 0;
  double q1 = 0, q2 = 0;
};

struct GroundPressure {
  // Pressures (negative compression): largest, at the far edge, at the joint of the members.
  double largest = 0, farEdge = 0, atJoint = 0;
  double contact = 0;  // compressed length (mm)
  // SOIL_ERR_OVERTURNING when the resultant lies at or beyond the edge
  // (no pressure then), the triangle's information bit beyond the kern.
  int warnings = 0;
  std::vector<GroundPressureLoad> loads;
  bool Failed() const { return (warnings & 0xFF) != 0; }
};

// Information bit of a triangular pressure over part of the footing.
inline constexpr int SOIL_WARN_TRIANGLE = 0x800;

// The pressure of a force `n` (per metre of the other direction, negative
// downward) with eccentricity `e` (m, positive towards the start of the
// first member) on two members of lengths `first` and `second` (mm).
GroundPressure SplitGroundPressure(double first, double second, double e, double n);
