/*
 * Superposes the support reactions and node displacements of load cases into combinations, and
 * picks the extremes among those. Values run from a load-case record through the scaled or by-row
 * methods into a combination record, and from there through UpdateExtreme into an extreme record.
 * Combination and extreme records share one layout: groups that start with a lead value, followed
 * by the values that occur together with it. The lead value alone decides which group is changed
 * and by what factor; its companions follow. The record methods check classes and fetch factors,
 * while the free functions do the arithmetic on plain arrays.
 */
#include "engine/statics/support_results.h"

#include <algorithm>

#include "engine/statics/beam_model.h"
#include "engine/statics/matrix.h"
#include "engine/statics/section_results.h"

TVX_IMPLEMENT_SERIAL(COpplLKreftKBRec, COpplLKreftRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(COpplKKreftKBRec, COpplKKreftRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(COpplExtKreftKBRec, COpplExtKreftRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CKnutLForskyKBRec, CKnutLForskyRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CKnutKForskyKBRec, CKnutKForskyRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CKnutExtForskyKBRec, CKnutExtForskyRec, VERSIONABLE_SCHEMA | 510)

namespace {

// Start value for the extremes, far beyond any expected result, so that the first combination
// replaces it.
constexpr float kHuge = 1e20f;

// Adds factor x the tuple into the group of `width` values at `offset`.
void AddTuple(float* values, int offset, int width, double factor, const double* tuple) {
  // The product and sum are formed in double and rounded to float at each addition, so the order
  // in which cases are added can affect the last digits.
  for (int i = 0; i < width; ++i) values[offset + i] = static_cast<float>(values[offset + i] + factor * tuple[i]);
}

// The same offset is used in both arrays, so they must have the same layout. Offset 0 with the
// full width covers a whole record.
void AddScaledGroup(float* values, int offset, int width, double factor, const float* other) {
  for (int i = 0; i < width; ++i)
    values[offset + i] = static_cast<float>(values[offset + i] + factor * other[offset + i]);
}

// One pair of groups led by the same value: the greatest group at `high`,
// the least at `low`. By row: the unfavourable factor where the lead value
// grows the extreme, the favourable one (when not 0) on the other side.
void AddPairByRow(float* values, int high, int low, int width, double lead, double g1, double g2, const double* tuple) {
  // With g1 = 1.5 and g2 = 1, a lead of 10 adds 15 to the greatest group and 10 to the least; a
  // lead of -10 adds -15 to the least and -10 to the greatest. A lead of 0 counts as not positive,
  // so its companions go to the least group with g1.
  const int worse = lead > 0 ? high : low;
  const int other = lead > 0 ? low : high;
  AddTuple(values, worse, width, g1, tuple);
  if (g2 != 0) AddTuple(values, other, width, g2, tuple);
}

// Scaled: mode 0 to both groups, mode 1 by the sign of the lead value.
void AddPairScaled(float* values, int high, int low, int width, int mode, double lead, const double* tuple) {
  // The tuple already holds the factor, hence the 1.0. In mode 1 a lead of exactly 0 adds nothing,
  // not even its companions.
  if (mode == 0) {
    AddTuple(values, high, width, 1.0, tuple);
    AddTuple(values, low, width, 1.0, tuple);
  } else if (lead > 0) {
    AddTuple(values, high, width, 1.0, tuple);
  } else if (lead < 0) {
    AddTuple(values, low, width, 1.0, tuple);
  }
}

// Another combination's pair by row: the greatest group takes a for a
// positive lead value, else c; the least group c for a positive lead, else a.
void AddPairOfCombination(float* values, int high, int low, int width, double a, double c, const float* other) {
  // Each group is judged by its own lead, since the two may have the same sign. With a = 1.2 and c
  // = 0.9, a greatest value of 10 adds 12 and a least value of 3 adds 2.7, whereas a least value
  // of -4 adds -4.8.
  AddScaledGroup(values, high, width, other[high] > 0 ? a : c, other);
  AddScaledGroup(values, low, width, other[low] > 0 ? c : a, other);
}

// Copies the lead together with its companions, so that a group never mixes values from different
// combinations.
void CopyGroup(float* values, int offset, int width, const float* other) {
  std::copy(other + offset, other + offset + width, values + offset);
}

void RowFactors(CEnkKombTvxRec* row, double& unfavourable, double& favourable) {
  // Psi reduces both factors: gamma max 1.5 with psi 0.7 gives 1.05. A gamma min of 0 gives a
  // favourable factor of 0, which AddPairByRow takes as leaving the case out on the favourable
  // side.
  const double psi = row->GetFloat(CEnkKombTvxRec::colPsi);
  unfavourable = row->GetFloat(CEnkKombTvxRec::colGammaMax) * psi;
  favourable = row->GetFloat(CEnkKombTvxRec::colGammaMin) * psi;
}

void CombinationRowFactors(CEnkKombTvxRec* row, double& a, double& c) {
  a = c = 1.0;  // a per-span scratch combination already holds its factors
  if (row->GetInt(CEnkKombTvxRec::colKind) != CEnkKombTvxRec::kindVariableBySpan) RowFactors(row, a, c);
}

// A load-case reaction in kN and kNm, led by the moment and by the force.
struct Reaction {
  double byMoment[5];
  double byForce[5];
};
Reaction ReadReaction(const float* r, double factor) {
  // From Nmm to kNm and from N to kN: 25,000,000 Nmm becomes 25 kNm and 40,000 N becomes 40 kN.
  const double m = factor * r[0] / 1e6;
  const double v = factor * r[1] / 1000.0;
  const double s = factor * r[2] / 1e6, b = factor * r[3] / 1e6, a = factor * r[4] / 1e6;
  // Only moment and force change places between the two orders; the three parts of the moment keep
  // positions 2 to 4 in both.
  return {{m, v, s, b, a}, {v, m, s, b, a}};
}

// Moment columns of a combination's reactions are shown negated.
WORD ReactionFlags(int column) {
  // These four are the force columns: second in the two groups led by the moment (2 and 7), first
  // in the two led by the force (11 and 16).
  return (column == 2 || column == 7 || column == 11 || column == 16) ? 0 : TVX_CF_NEGATED;
}

}  // namespace

// ---------------------------------------------------------------------------
// Support reactions

void COpplLKreftKBRec::DescribeColumns(CTvxDataExchange& dx) {
  COpplLKreftRec::DescribeColumns(dx);
  for (int i = 0; i < kValueCount; ++i) AddFloatCol(dx, &m_values[i], 1 + i, {});
}

void COpplLKreftKBRec::Reset() { std::fill(std::begin(m_values), std::end(m_values), 0.0f); }

int COpplLKreftKBRec::AddEndAction(int, const CTvxMatrise& actions, const CTvxMatrise& factors) {
  // Matrices too small to hold a moment, a force and a factor add nothing, yet the answer is still
  // 1.
  if (actions.GetColumns() < 2 || factors.GetRows() < 1 || factors.GetColumns() < 1) return 1;
  const double f = factors.Element(0, 0);
  const double m = f * actions.Element(0, 0);
  // Unless the owner is a support node that supplies its own shares, the whole moment goes to the
  // column below.
  double spring = 0, below = 1, above = 0;
  if (auto* node = DynamicDowncast<CKnuteOpplKBElem>(GetOwnerRecord())) node->GetStiffnessShares(spring, below, above);
  BeamReactionAddEndAction(m_values, m, f * actions.Element(0, 1), spring, below, above);
  return 1;
}

// Accumulates, so several member ends at one node sum up. The three parts add up to the moment
// only if the shares add up to 1.
void BeamReactionAddEndAction(float* values, double moment, double shear, double spring, double below, double above) {
  values[0] = static_cast<float>(values[0] + moment);
  values[1] = static_cast<float>(values[1] + shear);
  values[2] = static_cast<float>(values[2] + moment * spring);
  values[3] = static_cast<float>(values[3] + moment * below);
  values[4] = static_cast<float>(values[4] + moment * above);
}

void COpplKKreftKBRec::DescribeColumns(CTvxDataExchange& dx) {
  COpplKKreftRec::DescribeColumns(dx);
  for (int i = 0; i < kValueCount; ++i)
    AddFloatCol(dx, &m_values[i], 1 + i, {.flags = ReactionFlags(1 + i), .mask = BEAM_MASK_STATICS, .format = "%.1f"});
}

void COpplKKreftKBRec::Reset() { std::fill(std::begin(m_values), std::end(m_values), 0.0f); }

int COpplKKreftKBRec::AddCombinationScaled(COpplKKreftRec* other, float factor) {
  auto* from = DynamicDowncast<COpplKKreftKBRec>(other);
  if (!from) return 0;
  // Each group is scaled in place, companions included; no group changes sides by the sign of the
  // factor, unlike in AddLoadCaseScaled.
  AddScaledGroup(m_values, 0, kValueCount, factor, from->m_values);
  return 1;
}

int COpplKKreftKBRec::AddLoadCaseScaled(COpplLKreftRec* source, int mode, float factor) {
  auto* from = DynamicDowncast<COpplLKreftKBRec>(source);
  if (!from || (mode != 0 && mode != 1)) return 0;
  // The factor is applied before the groups are chosen, so mode 1 goes by the sign of the factored
  // value: a moment of 4 with factor -1 lands in the least-moment group as -4.
  const Reaction r = ReadReaction(from->m_values, factor);
  AddPairScaled(m_values, BEAM_REACTION_MAX_MOMENT, BEAM_REACTION_MIN_MOMENT, 5, mode, r.byMoment[0], r.byMoment);
  AddPairScaled(m_values, BEAM_REACTION_MAX_FORCE, BEAM_REACTION_MIN_FORCE, 5, mode, r.byForce[0], r.byForce);
  return 1;
}

int COpplKKreftKBRec::AddLoadCaseByRow(COpplLKreftRec* source, CEnkKombTvxRec* row) {
  auto* from = DynamicDowncast<COpplLKreftKBRec>(source);
  if (!from || !row) return 0;
  double g1 = 0, g2 = 0;
  RowFactors(row, g1, g2);
  BeamReactionsAddCaseByRow(m_values, from->m_values, g1, g2);
  return 1;
}

void BeamReactionsAddCaseByRow(float* values, const float* reaction, double g1, double g2) {
  // Read with factor 1, because g1 and g2 are applied later, group by group. The moment and force
  // pairs are judged separately: with 20 kNm, -30 kN, g1 = 1.5 and g2 = 1, the greatest-moment
  // group gains (30, -45), the least-moment group (20, -30), the greatest-force group (-30, 20)
  // and the least-force group (-45, 30).
  const Reaction r = ReadReaction(reaction, 1.0);
  AddPairByRow(values, BEAM_REACTION_MAX_MOMENT, BEAM_REACTION_MIN_MOMENT, 5, r.byMoment[0], g1, g2, r.byMoment);
  AddPairByRow(values, BEAM_REACTION_MAX_FORCE, BEAM_REACTION_MIN_FORCE, 5, r.byForce[0], g1, g2, r.byForce);
}

int COpplKKreftKBRec::AddCombinationByRow(COpplKKreftRec* other, CEnkKombTvxRec* row) {
  auto* from = DynamicDowncast<COpplKKreftKBRec>(other);
  if (!from || !row) return 0;
  double a = 1, c = 1;
  // For a span-by-span row both factors stay 1, so that gamma and psi are not applied a second
  // time.
  CombinationRowFactors(row, a, c);
  BeamReactionsAddCombinationByRow(m_values, from->m_values, a, c);
  return 1;
}

void BeamReactionsAddCombinationByRow(float* values, const float* other, double a, double c) {
  AddPairOfCombination(values, BEAM_REACTION_MAX_MOMENT, BEAM_REACTION_MIN_MOMENT, 5, a, c, other);
  AddPairOfCombination(values, BEAM_REACTION_MAX_FORCE, BEAM_REACTION_MIN_FORCE, 5, a, c, other);
}

void COpplExtKreftKBRec::DescribeColumns(CTvxDataExchange& dx) {
  COpplExtKreftRec::DescribeColumns(dx);
  for (int i = 0; i < kValueCount; ++i)
    AddFloatCol(dx, &m_values[i], 1 + i, {.flags = ReactionFlags(1 + i), .mask = BEAM_MASK_STATICS, .format = "%.1f"});
}

void COpplExtKreftKBRec::Reset() {
  // Companions start at 0 and only the four leads at the huge values. A newly built record holds
  // zeros throughout, so without Reset a greatest moment of -5 would never be taken.
  std::fill(std::begin(m_values), std::end(m_values), 0.0f);
  m_values[BEAM_REACTION_MAX_MOMENT] = -kHuge;
  m_values[BEAM_REACTION_MIN_MOMENT] = kHuge;
  m_values[BEAM_REACTION_MAX_FORCE] = -kHuge;
  m_values[BEAM_REACTION_MIN_FORCE] = kHuge;
}

int COpplExtKreftKBRec::UpdateExtreme(COpplKKreftRec* combination) {
  auto* from = DynamicDowncast<COpplKKreftKBRec>(combination);
  if (!from) return 0;
  const float* o = from->m_values;
  // The four groups are compared independently and may come from four different combinations. The
  // comparison is strict, so on equal leads the companions of the earlier combination stay.
  if (o[BEAM_REACTION_MAX_MOMENT] > m_values[BEAM_REACTION_MAX_MOMENT])
    CopyGroup(m_values, BEAM_REACTION_MAX_MOMENT, 5, o);
  if (o[BEAM_REACTION_MIN_MOMENT] < m_values[BEAM_REACTION_MIN_MOMENT])
    CopyGroup(m_values, BEAM_REACTION_MIN_MOMENT, 5, o);
  if (o[BEAM_REACTION_MAX_FORCE] > m_values[BEAM_REACTION_MAX_FORCE])
    CopyGroup(m_values, BEAM_REACTION_MAX_FORCE, 5, o);
  if (o[BEAM_REACTION_MIN_FORCE] < m_values[BEAM_REACTION_MIN_FORCE])
    CopyGroup(m_values, BEAM_REACTION_MIN_FORCE, 5, o);
  return 1;
}

// ---------------------------------------------------------------------------
// Node displacements

void CKnutLForskyKBRec::DescribeColumns(CTvxDataExchange& dx) {
  CKnutLForskyRec::DescribeColumns(dx);
  AddFloatCol(dx, &m_rotation, colRotation, {});
  AddFloatCol(dx, &m_second, colSecond, {});
}

void CKnutLForskyKBRec::Reset() { m_rotation = m_second = 0; }

void CKnutKForskyKBRec::DescribeColumns(CTvxDataExchange& dx) {
  CKnutKForskyRec::DescribeColumns(dx);
  for (int i = 0; i < kValueCount; ++i)
    AddFloatCol(dx, &m_values[i], 1 + i, {.mask = BEAM_MASK_STATICS, .format = "%.1f"});
}

void CKnutKForskyKBRec::Reset() { std::fill(std::begin(m_values), std::end(m_values), 0.0f); }

int CKnutKForskyKBRec::AddCombinationScaled(CKnutKForskyRec* other, float factor) {
  auto* from = DynamicDowncast<CKnutKForskyKBRec>(other);
  if (!from) return 0;
  AddScaledGroup(m_values, 0, kValueCount, factor, from->m_values);
  return 1;
}

int CKnutKForskyKBRec::AddLoadCaseScaled(CKnutLForskyRec* source, int mode, float factor) {
  auto* from = DynamicDowncast<CKnutLForskyKBRec>(source);
  if (!from || (mode != 0 && mode != 1)) return 0;
  // Displacements are taken without a change of unit, unlike the reactions. The second array holds
  // the same two values swapped, so that value 2 leads its own pair of groups.
  const double first[2] = {double(factor) * from->m_rotation, double(factor) * from->m_second};
  const double second[2] = {first[1], first[0]};
  AddPairScaled(m_values, 0, 2, 2, mode, first[0], first);
  AddPairScaled(m_values, 4, 6, 2, mode, second[0], second);
  return 1;
}

int CKnutKForskyKBRec::AddLoadCaseByRow(CKnutLForskyRec* source, CEnkKombTvxRec* row) {
  auto* from = DynamicDowncast<CKnutLForskyKBRec>(source);
  if (!from || !row) return 0;
  double g1 = 0, g2 = 0;
  RowFactors(row, g1, g2);
  BeamNodeAddCaseByRow(m_values, from->m_rotation, from->m_second, g1, g2);
  return 1;
}

void BeamNodeAddCaseByRow(float* values, float rotation, float secondValue, double g1, double g2) {
  const double first[2] = {rotation, secondValue};
  const double second[2] = {first[1], first[0]};
  // Offsets 0 and 2 are the greatest and least rotation, 4 and 6 the greatest and least second
  // value. With rotation 2, second value 0, g1 = 1.5 and g2 = 1, values[0] gains 3 and values[2]
  // gains 2; the zero lead sends the companion rotation 3 to values[7] and 2 to values[5].
  AddPairByRow(values, 0, 2, 2, first[0], g1, g2, first);
  AddPairByRow(values, 4, 6, 2, second[0], g1, g2, second);
}

int CKnutKForskyKBRec::AddCombinationByRow(CKnutKForskyRec* other, CEnkKombTvxRec* row) {
  auto* from = DynamicDowncast<CKnutKForskyKBRec>(other);
  if (!from || !row) return 0;
  double a = 1, c = 1;
  CombinationRowFactors(row, a, c);
  BeamNodeAddCombinationByRow(m_values, from->m_values, a, c);
  return 1;
}

void BeamNodeAddCombinationByRow(float* values, const float* other, double a, double c) {
  // The factor is chosen anew for each of the four groups from the other combination's lead at
  // offsets 0, 2, 4 and 6.
  AddPairOfCombination(values, 0, 2, 2, a, c, other);
  AddPairOfCombination(values, 4, 6, 2, a, c, other);
}

void CKnutExtForskyKBRec::DescribeColumns(CTvxDataExchange& dx) {
  CKnutExtForskyRec::DescribeColumns(dx);
  for (int i = 0; i < kValueCount; ++i)
    AddFloatCol(dx, &m_values[i], 1 + i, {.mask = BEAM_MASK_STATICS, .format = "%.1f"});
}

void CKnutExtForskyKBRec::Reset() {
  std::fill(std::begin(m_values), std::end(m_values), 0.0f);
  // The leads sit at the even offsets, and the odd ones hold companions that stay 0 until their
  // group is taken.
  m_values[0] = -kHuge;
  m_values[2] = kHuge;
  m_values[4] = -kHuge;
  m_values[6] = kHuge;
}

int CKnutExtForskyKBRec::UpdateExtreme(CKnutKForskyRec* combination) {
  auto* from = DynamicDowncast<CKnutKForskyKBRec>(combination);
  if (!from) return 0;
  const float* o = from->m_values;
  // Each pair is copied whole, so the companion always belongs to the combination that gave the
  // extreme; Reset must come before the first combination.
  if (o[0] > m_values[0]) CopyGroup(m_values, 0, 2, o);
  if (o[2] < m_values[2]) CopyGroup(m_values, 2, 2, o);
  if (o[4] > m_values[4]) CopyGroup(m_values, 4, 2, o);
  if (o[6] < m_values[6]) CopyGroup(m_values, 6, 2, o);
  return 1;
}
