#pragma once
// The bound of the rectangular foundation's search over factor variants. A
// branch of the search fixes some rows' factors and leaves the others
// within [least, largest]; over that box of factors the bound proves, from
// the formulas, ranges of everything the search keeps:
// - N, the horizontal forces and each section's sums of the load cases are
//   linear in the factors: their ranges are exact (each row at its end);
// - the eccentricities e = B/2 - M/N are ratios of linear sums: their
//   extremes over the box come from Dinkelbach's iteration, with a proven
//   bound at every step;
// - the effective area B'L' falls with |e|, so the pressure N/(B'L') is at
//   most |N|max/(B'min L'min); where that does not stay, |N| is taken with
//   one side's eccentricity, and then with both, per sign of e_B and e_L, by
//   the mean value or below a linear sum in its logarithm (MaxPadPressure in
//   variant_bound_math.h), whose variant is probed at the search's start;
// - the bearing capacity is at least the subsoil's least capacity over the
//   box (CGJordUnderRec::LeastBearing; for Janbu's sand, whose N-gamma comes
//   from an iteration, JanbuSandBound in bearing_capacity.h proves that
//   every iteration of the box settles and bounds where it stops), with the
//   box's largest |H|/|N| for the sand's required roughness and, where the
//   bearing is not shown without it, for D.4's inclination;
// - on Janbu's sand with at most 64 rows open, whose sides each take their
//   own horizontal force (min(|H|, sqrt(2) |H_side|)) on their own B' or
//   L': the pressure with |N| taken together with either side's
//   eccentricity over the least of the sides' own least capacities, and
//   each side's 1/q as a line in its f (JanbuSandSideLine), so the ratio is
//   at most 1e6 (alpha |N| + perH h_side) / (B' L'), linear over the area,
//   its largest found row by row over B'min L'min or, where that does not
//   stay, with |N| and either side's eccentricity taken together;
// - on drained soil (D.4) with 5 to 64 rows open (beyond 32 while that
//   closes branches), the bearing ratio by the mean value: per sign of e_B
//   and e_L and arc of H's direction a smooth stand-in at least the ratio,
//   bounded over the box by its value at one variant and each open row's
//   derivative enclosed over the box of |N|, e and H/|N| (interval
//   arithmetic rounded outwards); a row whose derivative keeps its sign
//   there is fixed at the end it favours (each variant lies below its twin
//   there) and the rest bounded again over the smaller box; where that does
//   not stay, over the parts of the box split row by row, each fixed alike;
//   on undrained soil (D.3) with 5 to 64 rows open likewise, per sign of e_B
//   and e_L and quadrant of H's directions, |H|/|N| the largest u.H/|N| over
//   the quadrant's directions (whose gradient keeps its sign where hypot's
//   near H = 0 does not), where every variant of the box stays within 0.4
//   |N| and its sliding resistance (i_c smooth there);
//   on Janbu's sand likewise, per sign of e_B and e_L and quadrant of H's
//   directions, with N_gamma and N_q below falling convex polylines in f
//   (JanbuSandBound::FactorPolylines) and |H|/|N| the largest u.H/|N| over
//   the quadrant's directions, each side's capacity with its own B' or L'
//   and its own force, a stand-in of its own;
// - the ground pressure of a direction is its resultant per metre
//   (1000 |N|/L'_other) times a shape that depends on e alone; a section's
//   moment and shear take the pressure over the stretch between its
//   member's start and the section. Where that stretch reaches the edge
//   (members 0 and 2 run from the edge to the column) it is the pressure
//   outboard of the section, which grows (or falls) as the resultant moves
//   towards (or away from) that edge: from its values at the two ends of
//   the e range and the extremes of the resultant, each section's M and V
//   lie within proven ranges. On members 1 and 3, which start at the
//   column, the stretch lies between the column and the section, whose
//   pressure rises and falls again beyond the kern: no range there;
//   while the e range of a section's direction stays within the kern, that
//   shape is a line in e, the pressure's part is linear in the factors for
//   a given L'_other, and the whole value's extremes lie at the ends of
//   1000/L'_other's range, each found exactly row by row; where that does
//   not stay, by the mean value with 1000/L'_other taken with each variant's
//   own |N| and eccentricity (PressedLinearRange), whose variants are probed
//   at the search's start;
// - a component no row moves and that a pressure over the whole base does
//   not reach is the same in every variant (the stretch's weights, 1 or the
//   lever, keep their sign, so no other pressure reaches it either).
// A branch is passed over when every kept value is proven unable to change:
// a largest value whose upper bound does not exceed the kept one (or lies
// below a value some variant is known to reach), a smallest one likewise,
// and a value the branching row does not touch at all is decided by the
// row's other branch (its first one for a largest value, which the search
// keeps, its second for a smallest, which the search replaces). Branches
// that could show a warning not yet shown (a triangular pressure), fail
// (uplift, the resultant beyond the edge, no capacity) or that the
// formulas do not bound are tried. Values proven within 1e-6 of their range
// count as reaching it (the sums are of float values). Of a geotechnical
// combination the bearing and the sliding ratio are each bounded even where
// the other leaves the branch open: what one shows to stay for a branch's
// variants stays for every branch below it, which takes that over.
// The bound reads the load cases' section values as the search sums them
// (their records at the sections in place): the calculation's own load
// building computes them before its searches. After a calculation the
// concrete check has put new sections in place, whose load-case values are
// 0 until the loads are built again; a search made then without that step
// is bounded soundly but sums other loads (the self weights reach no section).
#include <memory>
#include <vector>

#include "programs/footings/model/geo_host.h"

class CGFundProblem;

// Null when the combination's type or the subsoil has no bound.
std::unique_ptr<IGeoVariantBound> MakePadVariantBound(CGFundProblem& pad, CKombGeoRec* combination, CTvxRecord* record,
                                                      const std::vector<GeoOpenRow>& rows);
