#pragma once
// The bound of the strip foundation's search over the factor variants of a
// geotechnical (bearing) combination, the pad's bound (pad_variant_bound.h)
// one way, per metre of strip. Over a branch's box of factors:
// - N and H are linear in the factors: their ranges are exact;
// - the eccentricity e = B/2 + M/|N| is a ratio of linear sums, bounded by
//   Dinkelbach's iteration, and B' = B - 2|e| falls with |e|, so the
//   pressure 1000 |N| / B' is at most 1000 |N|max / B'min;
// - the capacity is at least the subsoil's least capacity over the box
//   (CGJordUnderRec::LeastBearing one way; D.4's with the box's largest
//   |H|/|N|, a ratio of linear sums, where the bearing is not shown
//   without it), or for D.3 at least the least of lines falling with the
//   variant's own |H| (a polyline below the concave i_c; each ratio |N| /
//   (atZero - perH |H|) again a ratio of linear sums);
// - on D.3, where the box's |H| passes the least sliding resistance B'min
//   cu, the box is split there: within it the lines, beyond it the least
//   capacity, with |N| and B' taken together (|N| B' is linear for a sign
//   of e);
// - the box is split at |e| = eps where the bearing is not shown over the
//   least B' (with D.3's lines, or else the least capacity);
// - on D.3, before those splits, each variant's capacity at its own share
//   |H| / (B' cu) of its sliding resistance (D.3's lines in that share, |N|
//   B' linear for a sign of e), beyond the least resistance the least
//   capacity; each test linear where a half-space holds, asked of the
//   variants alone where the continuous box does not show it
//   (LinearBelowZeroWhereOnVariants);
// - a branch whose every variant has a smaller bearing ratio than its twin
//   (the same variant with the branching row at its other factor, or, where
//   no variant fails, with an earlier row taken in at its first factor at
//   its second) cannot hold the largest: from the row's own |N|, the move of e and the
//   capacity's proven slopes (BearingLogSlopes, D.3 and D.4), where the
//   kept ratio's warning cannot move (it is above 1, or the branch's bound
//   is not);
// - the sliding ratio |H| / min(strength, perN |N|) is at most the larger
//   of |H|max / strength and (|H|/|N|)max / perN.
// A branch is passed over when neither the bearing nor the sliding ratio
// can exceed the kept one (or one some variant is known to reach), or when
// the branching row moves nothing and its first branch decides it. Branches
// that may fail (uplift, B' not positive, a sand that may not bear) are tried.
// The capacity and section-force combinations (section_variant_bound.h, as
// the wall's) keep the largest pressure and each section record's extremes:
// the rows' section values are linear in the factors, and so is the ground
// pressure's part |N| h(e) while the resultant stays within the kern (h, the
// unit pressure's value, is a line in e there); beyond it the rest is bounded
// from h at the ends of the e range. A branch that may show the triangle's
// warning before it was shown is tried.
#include <memory>
#include <vector>

#include "programs/footings/model/geo_host.h"

class CGStripeProblem;

// Null for a stability combination, or a bearing one whose subsoil has no bound.
std::unique_ptr<IGeoVariantBound> MakeStripVariantBound(CGStripeProblem& strip, CKombGeoRec* combination,
                                                        CTvxRecord* record, const std::vector<GeoOpenRow>& rows);
