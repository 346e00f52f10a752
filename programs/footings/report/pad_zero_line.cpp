// The rectangular foundation's compressed zone for its drawing, and the
// agreement of the covers of its two bar directions.
#include <cmath>

#include "framework/graphics/geometry.h"
#include "programs/footings/model/pad_problem.h"

namespace {
constexpr double kTiny = 1e-19;

// One edge of the footing's plan, the gradient that runs along it, and
// which of its corners moves to a crossing for a positive and a negative gradient.
struct Edge {
  CTvxLine line;
  double gradient;
  bool moveSecondWhenPositive;
};
}  // namespace

bool CGFundProblem::CoversAgree(double d1, double c1, double d2, double c2) {
  return c1 >= c2 ? c2 + d2 <= c1 + 0.2 : c1 + d1 <= c2 + 0.2;
}

void CGFundProblem::CalcPressureZeroLine(double a, double b, double c, double d, CTvxPoint (&points)[9], int& count) {
  if (std::fabs(a) < kTiny && std::fabs(c) < kTiny) return;
  const double B = m_width, L = m_length;
  double x0 = 0, z0 = 0;
  if (a > kTiny) x0 = b / a;
  if (a < -kTiny) x0 = b / a + B;
  if (c > kTiny) z0 = d / c;
  if (c < -kTiny) z0 = d / c + L;
  // The zero points on the column's two lines.
  CTvxPoint p1(static_cast<float>(x0), static_cast<float>(L - m_columnZ));
  CTvxPoint p2(m_columnX, static_cast<float>(z0));
  if (std::fabs(a) <= kTiny)
    p1 = CTvxPoint(0, static_cast<float>(z0));
  else if (std::fabs(c) <= kTiny)
    p2 = CTvxPoint(static_cast<float>(x0), 0);
  else if (std::fabs(c) > std::fabs(a))
    std::swap(p1, p2);
  const CTvxLine zero(p1, p2);
  const auto fb = static_cast<float>(B), fl = static_cast<float>(L);
  Edge edges[4] = {{CTvxLine(0, fl, fb, fl), a, true},
                   {CTvxLine(fb, fl, fb, 0), c, false},
                   {CTvxLine(fb, 0, 0, 0), a, false},
                   {CTvxLine(0, 0, 0, fl), c, true}};
  int n = 0;
  for (int i = 0; i < 4; ++i) {
    Edge& e = edges[i];
    float x = 0, y = 0;
    int other = 0;
    const int code = e.line.Intersect(zero, x, y, other);
    const double g = e.gradient;
    if (code == 0) {
      // The uncompressed part of the edge is cut off at the crossing.
      if (g != 0) {
        const bool second = (g > 0) == e.moveSecondWhenPositive;
        (second ? e.line.second : e.line.first) = CTvxPoint(x, y);
      }
    } else {
      bool dropped = false;
      // An edge that lies wholly beyond the crossing, where the pressure has fallen to nothing.
      const bool plusDrops = i == 0 || i == 3 ? code == -1 : code == 1;
      if (g > 0 && plusDrops) dropped = true;
      if (g < 0 && !plusDrops && code != 2) dropped = true;
      if (code == 2) {
        const bool outside[4] = {p1.y<fl, p2.x<fb, p2.y> 0, p1.x> 0};
        dropped = outside[i];
      }
      if (dropped) continue;
    }
    points[n++] = e.line.first;
    points[n++] = e.line.second;
  }
  if (n > 0) points[n] = points[0];
  count = n + 1;
}
