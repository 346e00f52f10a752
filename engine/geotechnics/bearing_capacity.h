#pragma once
// Bearing capacity of the soil under a footing: undrained and drained after
// EN 1997-1 annex D (D.3, D.4), undrained clay and sand after Janbu, and the
// largest ground pressure on rock with the bolt force that keeps the contact
// width. Lengths in mm, forces in kN (two-way) or kN/m (one-way, L' = 0),
// pressures in kN/m2, unit weights in kN/m3; N is negative in compression.
// The soil values are design values: the caller divides by the factors.
#include <cstddef>
#include <limits>
#include <vector>

// Soil warning bits (the document's soil warnings).
enum SoilWarningBits : int {
  SOIL_ERR_OVERTURNING = 2,   // effective width or length not positive
  SOIL_ERR_ROUGHNESS = 8,     // required roughness above the largest mobilised one
  SOIL_ERR_UPLIFT = 16,       // the vertical loads do not press on the soil
  SOIL_WARN_BEARING = 0x100,  // ground pressure above the capacity
  SOIL_WARN_SLIDING = 0x200,  // horizontal force above the sliding resistance
};

// Overburden at the base and the unit weight below it, with the water level
// Dw above the base (negative: below it).
struct SoilOverburden {
  double q = 0;
  double gammaBelow = 0;
};
// Undrained (D.3), in total stresses: q is the total overburden gamma D,
// the pore water being part of the soil's unit weight, whatever the level.
SoilOverburden UndrainedOverburden(double gamma, double depth);
// Drained (D.4, Janbu sand): water above the base counts up to the depth;
// water below the base within the width b lightens the soil below.
SoilOverburden DrainedOverburden(double gamma, double depth, double waterAboveBase, double width);

struct BearingResult {
  double capacity = 0;       // kN/m2 (in the B' direction for the sand family)
  double capacityAlong = 0;  // kN/m2 in the L' direction (sand family, two-way)
  double sliding = 0;        // sliding resistance (clay family)
  int errors = 0;
};

// EN 1997-1 D.3 with the design undrained strength cu and unit weight.
BearingResult BearingUndrainedD3(double cu, double gamma, double effB, double effL, double n, double h, double depth);

// Undrained clay after Janbu on the full footing B (x L).
BearingResult BearingClayJanbu(double cu, double gamma, double b, double l, double n, double h, double depth);

// Sand after Janbu for one direction, per metre: tan(rho) design, attraction
// and roughness limit unfactored. The N-gamma iteration is bounded; when it
// does not settle the capacity is 0 with the roughness bit.
struct JanbuSand {
  double tanRho = 0;
  double gamma = 0;
  double attraction = 0;
  double maxRoughness = 0;
};
BearingResult BearingSandJanbuOneWay(const JanbuSand& soil, double b, double n, double h, double depth,
                                     double waterAboveBase);
// Both directions of a rectangle (L' > 0) or one way (L' = 0).
BearingResult BearingSandJanbu(const JanbuSand& soil, double effB, double effL, double n, double hB, double hL,
                               double depth, double waterAboveBase);

// EN 1997-1 D.4 with design tan(phi), cohesion c' and unit weight. When the
// horizontal force reaches what the soil can take (the inclination base is
// not positive) the capacity is 0 with the bearing bit.
struct DrainedSoil {
  double tanPhi = 0;
  double cohesion = 0;
  double gamma = 0;
};
// The factors of one evaluation, for those who show or test them.
struct DrainedFactors {
  double nq = 0, nc = 0, ngamma = 0;
  double sq = 1, sgamma = 1, sc = 1;
  double iq = 1, igamma = 1, ic = 1;
  double m = 2;
};
BearingResult BearingDrainedD4(const DrainedSoil& soil, double effB, double effL, double n, double hB, double hL,
                               double depth, double waterAboveBase, DrainedFactors* factors = nullptr);

// Rock: the bolt force Q (kN/m, 0 when none is needed) that keeps a footing
// of width B (mm) with the edge moments (kNm/m about the first edge, both
// parts) and N in contact at the design largest pressure qd; false with the
// bearing bit when the contact width needed without a bolt exceeds B.
bool RockBoltForce(double qd, double b, double edgeMoments, double n, double& boltForce, int& errors);

// The smaller real root of a x^2 + b x + c = 0; false without a real root.
bool SolveQuadratic(double a, double b, double c, double& root);

// A box of the loads on an effective area B' x L' (two-way) that a set of
// variants can give: |N| and the horizontal force |H| (the hypotenuse of
// the two directions; kN) and the effective width and length (mm). One way
// (a strip), N and H are per metre and only B' counts.
struct BearingBox {
  bool oneWay = false;
  double nMin = 0, nMax = 0, hMax = 0;
  double effBMin = 0, effBMax = 0, effLMin = 0, effLMax = 0;
  // The largest |H| / |N| within the box (infinite when not known).
  double slope = std::numeric_limits<double>::infinity();
  // Two-way: every horizontal force of the box lies along one side (B' or
  // L'), so that D.4's exponent m follows B'/L' alone.
  bool hAlongOneSide = false;
  // The least effective area (m2, or m2 per metre one way).
  double LeastArea() const { return oneWay ? effBMin / 1000.0 : effBMin * effLMin / 1e6; }
};
// The least capacity any load within the box can give, from the
// monotonicity of each factor of the formula (0 when none can be proven):
// D.4 with the inclination of the resultant |H| (D.4 takes it whole) and
// the exponent m at most m_B of the box's least B'/L'; D.3 with sc from the least
// B'/L' and ic >= 0.5. One way the shape factors are 1, D.4's m is 2 and
// its force is |H|.
double LeastBearingDrainedD4(const DrainedSoil& soil, const BearingBox& box, double depth, double waterAboveBase);
double LeastBearingUndrainedD3(double cu, double gamma, const BearingBox& box, double depth);
// D.3's least capacity as it falls with the load's own |H|: with h1 the
// smaller of |H|max and A'min cu, where h1 <= 0.4 |N|min, i_c = (1 + sqrt(1
// - |H| / (A' cu))) / 2 is at least (1 + sqrt(1 - |H| / (A'min cu))) / 2 up
// to h1, a concave function of |H| that lies above its chord from |H| = 0
// to h1; beyond A'min cu the chord lies below 0.5, the least i_c: every
// load of the box has a capacity of at least atZero - perH |H| (false where
// no load's ic is known).
bool LinearBearingUndrainedD3(double cu, double gamma, const BearingBox& box, double depth, double& atZero,
                              double& perH);

// D.3's least capacity as a polyline in the load's own |H|: with h1 the
// smaller of |H|max and A'min cu (h1 <= 0.4 |N|min as above), i_c of A'min
// is concave in |H| on [0, h1], so the polyline through its values at knots
// h_0 = hLeast < ... < h_n = h1 lies below it, and, concave itself, is the
// least of its pieces' lines extended. Every load of the box with |H| >=
// hLeast has a capacity of at least the least of atZero_j - perH_j |H| over
// the lines (beyond A'min cu the last line lies below 0.5). The knots lie
// evenly in sqrt(1 - |H| / (A'min cu)), where i_c is linear, so the pieces
// are shorter where i_c bends more. False where no load's i_c is known, or
// hLeast is not below h1.
struct BearingLine {
  double atZero = 0, perH = 0;
};
bool UndrainedD3BearingLines(double cu, double gamma, const BearingBox& box, double depth, double hLeast, int pieces,
                             std::vector<BearingLine>& lines);
// The same polyline one way in the load's own share of its sliding
// resistance, s = |H| / (B' cu / 1000), for s within [sLeast, sMost] (sMost
// <= 1): every load of share s there with |H| <= 0.4 |N| has a capacity of
// at least the least of atZero_j - perH_j s over the lines (perH per unit of
// s). Beyond s = 1 (i_c 0.5) the last line lies below the capacity too.
bool UndrainedD3ShareLines(double cu, double gamma, double depth, double sLeast, double sMost, int pieces,
                           std::vector<BearingLine>& lines);
// D.3's capacity against the same area's without a horizontal force, as
// the polyline above in h = |H| / |H|max: where every load of the box lies
// within the sliding resistance (|H|max <= A'min cu and <= 0.4 |N|min), i_c
// >= the least over the pieces of a_j - b_j h (i_c of A'min, concave), so
// q(A', |H|) = P' i_c + q' >= (P' + q') min_j (rise_j - fall_j h), P' =
// (pi + 2) cu s_c' within [P, Pmax] (s_c from the box's least and largest
// B'/L'), rise_j = (P' a_j + q') / (P' + q') and fall_j = P' b_j / (P' + q')
// at their worst over it (both monotone in P': at one of its ends). False
// where a load may pass the resistance.
struct ForceFall {
  double rise = 1, fall = 0;
};
bool UndrainedD3ForceFalls(double cu, double gamma, const BearingBox& box, double depth, int pieces,
                           std::vector<ForceFall>& falls);
// The falls of pieces first .. first + count - 1 of the same polyline drawn
// in `pieces` pieces (from |H| = 0, knots evenly in sqrt(1 - |H| / (A'min
// cu))): with `pieces` a power of two times a coarser polyline's, its knots
// are among these, so one of its pieces may be drawn again finer and the
// other pieces' falls kept (the polyline through more knots of the concave
// i_c lies between it and i_c, and stays the least of its pieces' lines).
bool UndrainedD3ForceFallsOfPieces(double cu, double gamma, const BearingBox& box, double depth, int pieces, int first,
                                   int count, std::vector<ForceFall>& falls);

// Janbu's sand over a box of loads. Both directions take the required
// roughness f = |H_dir| / (tan rho (|N| + a A')), A' = B'L' (the per-metre
// N and H share the factor 1000 / L'_other; one way A' = B' / 1000 per
// metre), and the family hands each direction at most |H|: with a >= 0
// every load of the box has
// f <= fMax = min(|H|max / (tan rho (|N|min + a A'min)), (|H|/|N|)max / tan rho).
// When fMax <= r_max (no roughness error) and fMax < 1 (Q = 1 - f > 0):
// - N_q: beta0 = f / (1 + sqrt(1 - f^2)) rises with f, omega = 2 atan(K
//   beta0) rises within [0, pi), and ((Np + 1) + (Np - 1) cos omega) / 2 x
//   exp((pi - omega) tan rho) falls with omega: N_q >= N_q(fMax). beta0 is
//   taken 5e-8 larger, which covers the rounding of 1 - sqrt(1 - f^2) for
//   every f (that error is below 3.4e-16 / f, and beta0 is 0 where f^2
//   rounds away).
// - N_gamma comes from passes R -> W that stop when |W - R| <= 0.001. With
//   d = R - tan rho, X = U exp(2 tan rho atan d) (1 + tan rho d) - 1 rises
//   with R wherever 1 + tan rho d > 0 (its derivative is U exp(..) tan rho
//   (2 (1 + tan rho d) / (1 + d^2) + 1)); where moreover X > 0, W = tan rho
//   (Q + sqrt(Q / X + Q^2)) falls with R and rises with Q, so the residual
//   W - R falls with R and rises with Q, and X W = tan rho (Q X + sqrt(Q X +
//   Q^2 X^2)) rises with R and with Q. For f within a cell [f0, f1] (Q within
//   [Qlo, Qhi] = [1 - f1, 1 - f0]) the passes are followed as intervals:
//   R0 lies within [2 Qlo tan rho, 2 Qhi tan rho]; when R of every f lies
//   within [Rlo, Rhi] with 1 + tan rho (Rlo - tan rho) > 0 and X(Rlo) > 0,
//   no f fails the pass (Q / X + Q^2 > 0), the residual lies within
//   [W(Rhi, Qlo) - Rhi, W(Rlo, Qhi) - Rlo] and the next R within
//   [W(Rhi, Qlo), W(Rlo, Qhi)]. Where the residual's range lies within
//   +-0.001 every f of the cell still running stops; where it meets +-0.001
//   some may stop, with N_gamma = (tan rho + 2 X W) / (1 + d^2) at least
//   (tan rho + 2 X(Rlo) W(Rlo, Qlo)) / (1 + the larger d^2 of the two ends)
//   and at most (tan rho + 2 X(Rhi) W(Rhi, Qhi)) / (1 + the least d^2 of
//   the range, 0 where it holds d = 0).
//   A cell is proven when every f stops within the iteration's pass limit
//   with no pass that may fail; its least N_gamma is the least over the
//   passes where some f may stop, whichever pass each f stops at (so the
//   bound holds for the iteration as it stops, not for its limit), and its
//   largest likewise. Cells are
//   2^-12 wide, halved down to 2^-20 where one is not proven; a cell still
//   not proven leaves every f from it on without a bound. Each interval end
//   is widened by 1e-12 of its size per pass and the result lowered by as
//   much, which covers the rounding of the same formulas in the capacity.
// - gamma' b (b = B' or L', the water lightening the soil within b below
//   the base) is gamma b above the water's reach and (gamma - 10) b - 10 Dw
//   within it: linear pieces meeting where Dw = -b, least at the ends of
//   the range or there. With gamma' b >= 0 and N_gamma > 0 the capacity
//   gamma' N_gamma b / 2000 + (q + a) N_q - a is at least the product of
//   the least values (N_q(0) instead where q + a < 0).
// Nothing is bounded (0) where tan rho <= 0, a < 0, gamma' b may be negative,
// fMax reaches 1 or r_max, or a cell is not proven.
// A convex polyline that does not rise, through vertices (f_j, v_j) with
// f_0 = 0: where it lies at or below a function at every f of [0,
// f_last], the function's value within an interval of f is enclosed from
// below by the polyline's, and the polyline's slopes over the interval (its
// generalised gradient) lie within those of the pieces at the interval's
// ends. Left of 0 it stays at v_0 (slope 0).
struct FallingConvexPolyline {
  std::vector<double> f, v;
  // The vertices lie on a grid of `grid` in f: the piece of each grid cell.
  double grid = 0;
  std::vector<unsigned> cellPiece;
  double End() const { return f.empty() ? 0.0 : f.back(); }
  // The piece that holds x (0 .. size - 2), the first for x < f_1.
  size_t PieceOf(double x) const;
  double At(double x) const;
  double Slope(size_t piece) const { return (v[piece + 1] - v[piece]) / (f[piece + 1] - f[piece]); }
};

class JanbuSandBound {
 public:
  explicit JanbuSandBound(double tanRho) : m_tanRho(tanRho) {}
  double TanRho() const { return m_tanRho; }
  // The least N_gamma of any f within [0, fMax] whose iteration is proven
  // to settle; false when some f within it has no proof.
  bool LeastNgamma(double fMax, double& ngamma);
  // How many cells have been proven (those are kept for the next ask).
  size_t ProvenCells() const { return m_least.size(); }
  // How N_gamma and N_q may move over [0, fMax] (every cell up to it
  // proven, as LeastNgamma, and again in cells of CellWidth(fMax)), for
  // JanbuSandLogSlopes: the largest N_gamma of any f; for any f, f' within
  // it, N_gamma(f') - N_gamma(f) <= step + ngPerF (f - f')+; and the largest
  // |dN_q/df|.
  struct Moves {
    double most = 0, step = 0, ngPerF = 0, nqPerF = 0;
  };
  bool MovesUpTo(double fMax, Moves& moves);
  // The width of the moves' cells in f for a range [0, fMax]: 2^-16, and
  // 2^-20 below f = 2^-6 and 2^-24 below 2^-12 (the step, a cell's own
  // range of N_gamma, shrinks with the width, and a box of small f is one
  // of heavy loads whose light rows move ln q by little); each halved as
  // the least's where one is not proven.
  static double CellWidth(double fMax = 1.0);
  // N_gamma's and N_q's lower bounds over f within [0, fMax] as falling
  // convex polylines (for a smooth stand-in of the capacity over a box): on
  // each cell of LeastNgamma's, N_gamma of every f of the cell (as the
  // iteration stops) is at least the least up to the cell's end, and N_q,
  // which falls with f, at least its value at the cell's end (beta0 taken
  // 5e-8 larger, for its rounding); each polyline is the greatest convex
  // one that does not rise and lies at or below those least values at the
  // cells' starts, so at or below the factor at every f of each cell. The
  // polylines reach at least fMax (kept from one ask to the next); false
  // where some cell up to fMax is not proven.
  bool FactorPolylines(double fMax, const FallingConvexPolyline*& ngamma, const FallingConvexPolyline*& nq);

 private:
  // Proves the cell [f0, f1] (halved where not, down to 2^-20 or two levels
  // below `splitTo`), and splits a proven one where f may stop at more than
  // one pass down to `splitTo`.
  bool ProveCell(double f0, double f1, int level, double& least, double& most, int splitTo = 0) const;

  // The moves over [0, the end of cell i] of one cell width, the least
  // N_gamma of the last such cell (its own, for the next one's fall) and
  // the running terms of the step (MovesUpTo).
  struct MoveTable {
    std::vector<Moves> moves;
    double lastLeast = 0, lastFall = 0, decayedMost = 0, decayedStep = 0, risingStep = 0, leastBefore = 0;
    bool unproven = false;
  };
  static int MoveLevel(double fMax);

  double m_tanRho;
  // The least N_gamma over [0, the end of cell i] (running minimum).
  std::vector<double> m_least;
  // The moves' tables of 2^-16, 2^-20 and 2^-24 wide cells.
  MoveTable m_tables[3];
  bool m_unproven = false;
  FallingConvexPolyline m_ngammaLine, m_nqLine;
};
double LeastBearingSandJanbu(const JanbuSand& soil, JanbuSandBound& bound, const BearingBox& box, double depth,
                             double waterAboveBase);
// Two-way, each side's capacity on its own: the B' direction's f takes H_B
// alone, f_B = |H_B| / (tan rho (|N| + a A')), and its gamma' b B' alone (the
// L' direction likewise), so with force[s] at least the side's |H_s| and
// slope[s] at least its |H_s| / |N| over the box, each side's least follows
// LeastBearingSandJanbu's rules with its own fMax and weight; the smaller of
// the two is at most every load's min(q_B', q_L'). Where H turns between
// the sides, each side's force lies well below the box's |H|.
// Two-way, one side (0: B', 1: L'): a line alpha + beta f (beta >= 0) at
// or above 1 / q_side of every load of the box whose side's f = h /
// (tan rho (|N| + a A')) lies within [0, fTop], fTop = min(force / (tan rho
// (|N|min + a A'min)), slope / tan rho) (force and slope: the largest h and
// h / |N| the side is handed). With fTop cut in `pieces`, q of f within
// (f_(k-1), f_k] is at least LeastBearingSandJanbu's least up to f_k (the
// road's f widened alike), g_k its inverse: alpha = g_1 and beta the largest
// (g_k - alpha) / f_(k-1), so the line lies above g_k over each piece. Then
// a load's ratio 1e6 |N| / (A' q) is at most 1e6 (alpha |N| + perH h) / A',
// perH = beta / tan rho (|N| f <= h / tan rho where a >= 0): linear in the
// loads, where the box's least capacity pairs the largest |N| with the largest f.
bool JanbuSandSideLine(const JanbuSand& soil, JanbuSandBound& bound, const BearingBox& box, int side, double force,
                       double slope, double depth, double waterAboveBase, int pieces, double& alpha, double& perH);
double LeastBearingSandJanbuSides(const JanbuSand& soil, JanbuSandBound& bound, const BearingBox& box,
                                  const double force[2], const double slope[2], double depth, double waterAboveBase);

// How fast the capacity q may change over a box of loads, one way: q rises
// with B' and |N| and falls with |H|, and the largest d ln q / dB' (per mm),
// -d ln q / d|H| and d ln q / d|N| (per kN) of any load within the box. A
// bound compares two variants that differ in one row by these: ln q rises
// between them by at most each slope times how far its argument moves its
// way (two-way: see below). False where it is not proven (no least capacity, a soil
// lighter than water for D.4, a load beyond D.3's sliding resistance, where
// i_c jumps to 0.5).
struct BearingLogSlopes {
  double perB = 0, perH = 0, perN = 0;
  // What ln q may rise by however little the loads move (Janbu's sand,
  // whose N-gamma iteration steps where its pass count changes); 0 for D.3
  // and D.4. The rise is at most step + the slopes' terms.
  double step = 0;
  // Two-way: the largest |d ln q / dL'| (per mm); perB is then |d ln q / dB'|
  // too (the shape factors and D.4's exponent need not rise with B').
  double perL = 0;
  // D.4, whose q moves with |N| and |H| only through t = 1 - |H| / hold,
  // hold = |N| + A' c / tan phi: the largest d ln q / dt (0 where not
  // given: the slopes above serve alone), the largest |d ln q / dB'| and
  // |d ln q / dL'| (per mm) at a given t, and hold's rise per unit of A'
  // (c / tan phi; A' in m one way, m2 two way).
  double perT = 0, perBAtT = 0, perLAtT = 0, holdPerArea = 0;
};
// D.4: q = c Nc ic + q' Nq iq + gamma' B' Ngamma igamma / 2 with iq = t^2,
// igamma = t^3, ic = iq - (1 - iq) / (Nc tan phi) and t = 1 - |H| / hold,
// hold = |N| + B' c / tan phi: |dq/dt| <= 2 |c Nc (1 + 1/(Nc tan phi)) +
// q' Nq| + 1.5 |gamma' B'| Ngamma for 0 < t <= 1; dt/d|H| = -1/hold, dt/d|N|
// = |H|/hold^2, dt/dB' = |H| c / (tan phi hold^2); gamma' B' rises with B'
// by at most gamma (gamma - 10 within the water's reach, gamma >= 10), and
// q' = gamma D - 10 Dw >= 0. Taken with t itself as the argument (perT =
// |dq/dt|max / qmin), ln q rises by at most perT (t' - t)+ plus perBAtT
// (the gamma' B' term's slope, per mm) times B''s rise: q rises with t and,
// at a given t, with B' alone. A light row barely moves t where it moves
// |N| and |H| alike, far less than perH and perN taken apart allow.
bool DrainedD4LogSlopes(const DrainedSoil& soil, const BearingBox& box, double depth, double waterAboveBase,
                        BearingLogSlopes& slopes);
// D.3: q = (pi + 2) cu i_c + q' with i_c = (1 + sqrt(1 - s)) / 2, s = |H| /
// (B' cu), within the sliding resistance (|H|max < B'min cu and <= 0.4
// |N|min): |di_c/ds| = 1 / (4 sqrt(1 - s)), ds/d|H| = 1 / (B' cu) and
// |ds/dB'| = |H| / (B'^2 cu); |N| does not enter.
bool UndrainedD3LogSlopes(double cu, double gamma, const BearingBox& box, double depth, BearingLogSlopes& slopes);
// Janbu's sand, one way: q = gamma' B' N_gamma(f) / 2000 + (q' + a) N_q(f) -
// a with f = |H| / hold, hold = tan rho (|N| + a B' / 1000). Take two loads
// of the box, the second (') the twin. Where gamma >= 10 (gamma' B' rises
// with B' by at most gamma: slopes gamma above the water's reach, gamma - 10
// within it, which holds the whole range of B' where the water lies less
// than B'min below the base), a >= 0 and q' + a >= 0, the box's least
// capacity qmin > 0
// (LeastBearingSandJanbu, which proves every cell of f up to the box's fMax):
// - f falls by at most df = fallH / hold_min + (riseN + a riseB / 1000) p,
//   p = min(|H|max tan rho / hold_min^2, (|H|/|N|)max / hold_min), from
//   f - f' = (|H| - |H'|) / hold' + |H| (hold' - hold) / (hold hold');
// - N_q falls with f, by at most its largest |dN_q/df| over [0, fMax]
//   (JanbuSandBound::Moves::nqPerF, from each cell's factors) times df;
// - N_gamma of f in cell i (cells w = JanbuSandBound::CellWidth(fMax) wide) lies within [L_i, U_i]
//   (the cell's proof, as the iteration stops). With any P >= 0 and M_i =
//   max(U_i, M_(i-1) - P w) (M_0 = U_0), M_i >= U_j - P (i - j) w for every
//   j <= i. For f' in cell j <= i, f - f' >= (i - j - 1) w, so Ng' - Ng <=
//   U_j - L_i <= (M_i - L_i) + P (i - j) w <= E + P w + P df, E the largest
//   M_i - L_i over the cells up to fMax. For f' in a later cell j > i,
//   Ng' - Ng <= U_j - min over i < j of L_i, whose largest is G. So Ng' - Ng
//   <= max(E + P w, G) + P df. P is taken as the largest of two falls of L
//   in a row per w, which leaves a single step where the iteration's pass
//   count changes to E; growing P as the cells are added keeps the bound
//   (each cell's decay uses a P no larger than the last);
// - q' - q = [(gb' - gb) Ng' + gb (Ng' - Ng)] / 2000 + (q' + a)(N_q' - N_q)
//   <= gamma riseB Ng_max / 2000 (or gamma - 10) + gb_max (max(E + P w, G) + P df) / 2000 +
//   (q' + a) nqPerF df, and ln q' - ln q <= (q' - q) / q <= (q' - q)+ / qmin.
// So ln q rises by at most `step` (gb_max max(E + P w, G) / 2000 over
// qmin) plus the slopes times how far B' and |N| rise and |H| falls.
// The road's f lies within 1e-5 of the box's (as the least capacity
// allows), and beta0's rounding moves each load's N_q as f moving by 2 x
// 5e-8 would (dbeta0/df >= 1/2): both add to df; everything is widened by 1e-5. False where qmin is not
// proven or a condition above fails. A two-way box is handed to JanbuSandLogSlopesTwoWay.
bool JanbuSandLogSlopes(const JanbuSand& soil, JanbuSandBound& bound, const BearingBox& box, double depth,
                        double waterAboveBase, BearingLogSlopes& slopes);
// Janbu's sand, two-way: the ratio takes the smaller of the two directions'
// capacities, and ln min(q_B', q_L') - ln min(q_B, q_L) is at most the larger
// of the directions' own rises (the side whose q was the smaller). Direction
// B is the one-way formula with b = B' and f_B = h_B / (tan rho (|N| + a
// A')), A' = B' L' / 1e6 (the per-metre N and H share the factor 1000 / L',
// which cancels in f), h_B = min(|H|, sqrt(2) |H_B|); direction L likewise
// with b = L'. So the one-way bounds hold for each with:
// - the least capacity, fMax and the cells as LeastBearingSandJanbu gives
//   them two-way (the least of both sides' gamma' b, A'min in the hold);
// - gamma' b's largest over both sides' ranges in perF and the step;
// - h_B moves by at most sqrt(2) times how far H moves (each of |H| and
//   |H_B| by at most that far): perH carries sqrt(2) unless every force lies
//   along one side (then h_B = |H|, h_L = 0 and perH is per kN of |H|'s fall);
// - the hold rises with B' by a L' / 1e6 per mm and with L' by a B' / 1e6:
//   perB = (gamma-slope of B' Ngamma_max / 2000 + perF p a L'max / 1e6) /
//   qmin, perL the same with the sides swapped (each direction's weight
//   rises only with its own b, and both with A'); B' and L' need not stay on
//   one side of each other (no shape factors).
bool JanbuSandLogSlopesTwoWay(const JanbuSand& soil, JanbuSandBound& bound, const BearingBox& box, double depth,
                              double waterAboveBase, BearingLogSlopes& slopes);
// Two-way (a box whose B' stays on one side of its L': b the smaller, l the
// larger, rho = b / l within [b_min / l_max, b_max / l_min]), the slopes of
// each side are bounds of |d ln q| in both directions:
// - D.4 (every force along one side): q = c Nc sc ic + q' Nq sq iq + gamma'
//   b Ngamma sgamma igamma / 2 with sq = 1 + rho sin phi, sgamma = 1 - 0.3
//   rho, sc = (sq Nq - 1) / (Nq - 1) and m = (2 + rho) / (1 + rho) (force
//   along b) or (1 + 2 rho) / (1 + rho) (along l), |dm/drho| <= 1 / (1 +
//   rho)^2; |d t^m / dm| = t^m |ln t| <= -ln t_min, t_min = 1 - |H|max /
//   hold_min; dt/dA' = |H| c / (tan phi hold^2) with A' = b l. So |dq/drho|
//   <= c Nc sin phi Nq / (Nq - 1) (1 + 1/(Nc tan phi)) + q' Nq sin phi + 0.15
//   |gamma' b| Ngamma + (|c Nc sc (1 + 1/(Nc tan phi))| + q' Nq sq + |gamma'
//   b| Ngamma sgamma / 2) (-ln t_min) / (1 + rho_min)^2, and d/db = d/drho /
//   l + gamma'-slope Ngamma sgamma / 2 + |dq/dt| |H| c l / (tan phi hold^2),
//   d/dl = d/drho b / l^2 + |dq/dt| |H| c b / (tan phi hold^2);
// - D.3: q = (pi + 2) cu sc ic + q' with sc = 1 + 0.2 rho and s = |H| / (A'
//   cu): |d/db| <= (pi + 2) cu 0.2 / l + |di_c/ds| |H| l / (A'^2 cu) and
//   |d/dl| <= (pi + 2) cu 0.2 b / l^2 + |di_c/ds| |H| b / (A'^2 cu).
// D.3: the least |H| of a load of the box whose capacity lies below
// `capacity` (infinite where none can, 0 where every load may): q = (pi +
// 2) cu sc i_c + q' below it needs i_c < ic_cap = (capacity - q') / ((pi + 2)
// cu sc_min); i_c >= 0.5, and i_c < ic_cap <= 1 needs either s = |H| / (A'
// cu) > 1 - (2 ic_cap - 1)^2 or |H| beyond the sliding resistance min(A' cu,
// 0.4 |N|): |H| > min((1 - (2 ic_cap - 1)^2) A'min cu, 0.4 |N|min).
double UndrainedD3ForceBelow(double cu, double gamma, const BearingBox& box, double depth, double capacity);
bool DrainedD4LogSlopesTwoWay(const DrainedSoil& soil, const BearingBox& box, double depth, double waterAboveBase,
                              BearingLogSlopes& slopes);
bool UndrainedD3LogSlopesTwoWay(double cu, double gamma, const BearingBox& box, double depth, BearingLogSlopes& slopes);
