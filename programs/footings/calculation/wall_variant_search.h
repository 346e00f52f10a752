#pragma once
// The factor variants of a retaining wall's combination that the concrete
// design needs: per design section the variant with the largest moment,
// the one with the smallest and the one with the largest shear (each the
// first of equal values in the order the variants are tried: every row at
// its largest factor first, the first differing row changing fastest).
// Every check of the design takes its extremes from those few variants, so
// they give what all 2^k variants give.
//
// The search needs no trial of every mix. A section's value is the sum of
// the rows' loads, linear in the factors, and for the slab the ground's
// reaction n g(e): n is linear in the factors, e = -M/n - B/2 a ratio of
// linear sums, and the unit pressure's value g(e) is linear in e while the
// resultant stays within the kern (|e| <= B/6) and monotone on either side
// beyond it. For any line l(e) = a + b e at or above g over a branch's range
// of e, n g(e) <= a n + b (n e), and n e = -M - n B/2 is linear in the
// factors: the branch's largest value is at most a linear sum's, found row by
// row by the sign of each row's term. Within the kern the line is g itself
// (the value is linear, each row takes the factor its effect's sign asks
// for); beyond it the lines are those of the upper hull of points above g
// sampled over the range, and the least of their sums is taken. The same
// below g bounds the least value. The shear is that of the moment's tension
// face: where the moment may take either sign within a branch, each face's
// shear is bounded over the variants whose moment's upper sum allows that
// face, by Lagrange's multiple of that sum. A branch is passed over when its
// bound cannot reach the value already kept, or one a probed variant (the
// vertices of those sums, improved row by row) reaches. The stem carries no
// ground pressure and is linear throughout. A row whose value changes with
// its factor at a rate of one sign over the whole branch (beyond the kern
// bounded from the unit terms, which are convex or concave in the inverse of
// the resultant's distance from the pressed edge) takes the factor that sign
// asks for without a branch at its other one.
#include <functional>
#include <vector>

// A section's values in one variant without the ground's reaction (or per
// kN of reaction): the moment (tension at face 0 positive) and the shear at
// d from the face with the depth of face 0 and of face 1.
struct WallSectionTerms {
  double moment = 0;
  double shear[2] = {0, 0};
};

// A variant's values at a section as the design takes them: the moment and
// the shear at d from the face of its tension side.
struct WallSectionForces {
  double moment = 0, shear = 0;
};

struct WallVariantProblem {
  // Per row: the factor every variant starts from and the one it may take instead.
  std::vector<double> unfavourable, favourable;
  // The rows tried at both factors, in the rows' order.
  std::vector<size_t> differing;
  // The slab's width (mm).
  double width = 0;
  // Per row at factor 1: the loads' vertical sum (kN, upwards), their moment
  // about the front edge (kN mm, counter-clockwise) and each section's terms.
  std::vector<double> vertical, moment;
  std::vector<std::vector<WallSectionTerms>> terms;
  // The sections the ground's reaction acts on, and its terms there per kN
  // of reaction at the eccentricity e (mm from the slab's middle, towards the back).
  std::vector<bool> grounded;
  std::function<std::vector<WallSectionTerms>(double e)> unitGround;
  // A variant's values at every section, from every row's factor.
  std::function<std::vector<WallSectionForces>(const std::vector<double>& factors)> evaluate;
};

// The factors of every row of the variants the design needs, in the order
// they are tried, each once. With `everyVariant` all 2^k are evaluated (a
// comparison for the bounded search).
std::vector<std::vector<double>> WallDesignVariants(const WallVariantProblem& problem, bool everyVariant);
