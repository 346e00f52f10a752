/*
 * Accumulates beam results per section and condenses them per span. Combination records sum load
 * cases or other combinations into four groups, A to D, each led by a greatest or least moment or
 * shear with the values that go with it, plus a permanent moment and shear. Extreme records fold
 * those groups, and the span record scans a member's sections in order for its governing moments.
 * Deflection records turn the moments into curvatures, collect slopes and deflections by kind, and
 * are folded into span extremes. A record has to be reset before it collects, since its start
 * values take part in the result.
 */
#include "engine/statics/section_results.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/statics/beam_statics_math.h"
#include "engine/statics/elements.h"
#include "engine/statics/loads.h"
#include "framework/records/document.h"

TVX_IMPLEMENT_SERIAL(CTKombKBSnittRec, CTKombSnittRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTExtrKBSnittRec, CTExtrBDSnittRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CFeltKreftKBRec, CFeltKreftTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTverrForskyExtKBRec, CGenForskyRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTverrForskyKBRec, CTverrForskyExtKBRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CForskyFeltKBRec, CGenForskyFeltRec, VERSIONABLE_SCHEMA | 510)

namespace {

constexpr float kHuge = 1e20f;

// Offsets of the moment within each group (A, B: first; C, D: second).
bool IsMomentOffset(int offset) {
  // Twelve values form four groups of three. Offset 3 is group 1, place 0, a moment; offset 6 is
  // group 2, place 0, a shear. The test against 12 keeps out offset 13, which would come out as
  // group 4, place 1 and pass as a moment.
  const int group = offset / 3;
  const int k = offset % 3;
  return offset < 12 && ((group < 2 && k == 0) || (group >= 2 && k == 1));
}

// Adds factor x (a, b, c) into the three values of a group.
void AddGroup(float* values, int group, double factor, double a, double b, double c) {
  // Here `group` is the offset of the group's first value, not its number as in IsMomentOffset.
  values[group] = static_cast<float>(values[group] + factor * a);
  values[group + 1] = static_cast<float>(values[group + 1] + factor * b);
  values[group + 2] = static_cast<float>(values[group + 2] + factor * c);
}

void AddScaledGroup(float* values, int group, double factor, const float* other) {
  AddGroup(values, group, factor, other[group], other[group + 1], other[group + 2]);
}

void CopyGroup(float* values, int group, const float* other) {
  std::copy(other + group, other + group + 3, values + group);
}

// The unit-converted values of a load-case section record: moment in kNm,
// shear and third value in kN.
struct CaseValues {
  double m, v, t;
};
CaseValues ReadCase(CTLastSnittRec* source, double factor) {
  // A stored moment of 250000000 with factor 1 becomes 250. The factor goes in before any sign is
  // looked at, so a negative one changes which groups AddLoadCaseScaled picks in mode 1.
  return {factor * source->GetFloat(1) / 1000000.0, factor * source->GetFloat(2) / 1000.0,
          factor * source->GetFloat(3) / 1000.0};
}

void RowFactors(CEnkKombTvxRec* row, double& unfavourable, double& favourable) {
  // Psi scales both factors: gammas 1.5 and 0 with psi 0.7 give 1.05 and 0.
  const double psi = row->GetFloat(CEnkKombTvxRec::colPsi);
  unfavourable = row->GetFloat(CEnkKombTvxRec::colGammaMax) * psi;
  favourable = row->GetFloat(CEnkKombTvxRec::colGammaMin) * psi;
}

// Moments, and the permanent moment at offset 12, are shown negated.
WORD GroupColumnFlags(int offset) { return (IsMomentOffset(offset) || offset == 12) ? TVX_CF_NEGATED : 0; }

}  // namespace

// The pointer leads into the record itself and is valid only as long as the record lives. Both
// classes use the same group offsets, so callers can read either one alike.
const float* BeamSectionGroups(CTKombSnittRec* record) {
  if (auto* combination = DynamicDowncast<CTKombKBSnittRec>(record)) return combination->m_values;
  if (auto* extreme = DynamicDowncast<CTExtrKBSnittRec>(record)) return extreme->m_values;
  return nullptr;
}

// ---------------------------------------------------------------------------
// CTKombKBSnittRec

void CTKombKBSnittRec::DescribeColumns(CTvxDataExchange& dx) {
  CTKombSnittRec::DescribeColumns(dx);
  // Column numbers follow the array order, so moving a value within m_values also changes its
  // column.
  for (int i = 0; i < kValueCount; ++i)
    AddFloatCol(dx, &m_values[i], kFirstColumn + i,
                {.flags = GroupColumnFlags(i), .mask = BEAM_MASK_STATICS, .format = "%.1f"});
}

void CTKombKBSnittRec::Reset() { std::fill(std::begin(m_values), std::end(m_values), 0.0f); }

int CTKombKBSnittRec::AddCombinationScaled(CTKombSnittRec* other, float factor) {
  auto* from = DynamicDowncast<CTKombKBSnittRec>(other);
  if (!from) return 0;
  for (int i = 0; i < kValueCount; ++i)
    m_values[i] = static_cast<float>(m_values[i] + double(factor) * from->m_values[i]);
  return 1;
}

int CTKombKBSnittRec::AddLoadCaseScaled(CTLastSnittRec* source, int mode, float factor) {
  if (!source || (mode != 0 && mode != 1)) return 0;
  const CaseValues c = ReadCase(source, factor);
  // Mode 0 adds the case everywhere, whatever its sign, and also to the permanent values at 12 and
  // 13. Groups C and D lead with the shear, hence the swapped order of v and m.
  if (mode == 0) {
    AddGroup(m_values, BEAM_GROUP_A, 1.0, c.m, c.v, c.t);
    AddGroup(m_values, BEAM_GROUP_B, 1.0, c.m, c.v, c.t);
    AddGroup(m_values, BEAM_GROUP_C, 1.0, c.v, c.m, c.t);
    AddGroup(m_values, BEAM_GROUP_D, 1.0, c.v, c.m, c.t);
    m_values[12] = static_cast<float>(m_values[12] + c.m);
    m_values[13] = static_cast<float>(m_values[13] + c.v);
    return 1;
  }
  // Mode 1 adds the case only where it worsens the leading value: m = -20 and v = 5 go to B and C,
  // while A and D stay as they are. A zero moment adds nothing to A or B, not even its shear.
  if (c.m > 0) AddGroup(m_values, BEAM_GROUP_A, 1.0, c.m, c.v, c.t);
  if (c.m < 0) AddGroup(m_values, BEAM_GROUP_B, 1.0, c.m, c.v, c.t);
  if (c.v > 0) AddGroup(m_values, BEAM_GROUP_C, 1.0, c.v, c.m, c.t);
  if (c.v < 0) AddGroup(m_values, BEAM_GROUP_D, 1.0, c.v, c.m, c.t);
  return 1;
}

int CTKombKBSnittRec::AddLoadCaseByRow(CTLastSnittRec* source, CEnkKombTvxRec* row) {
  if (!source || !row) return 0;
  double gu = 0, gf = 0;
  RowFactors(row, gu, gf);
  BeamCombinationAddCaseByRow(m_values, source->GetFloat(1), source->GetFloat(2), source->GetFloat(3), gu, gf);
  return 1;
}

// Makes RowFactors reachable from outside this file, so a caller can read a row once and pass the
// factors to the array functions below.
void BeamCaseRowFactors(CEnkKombTvxRec* row, double& unfavourable, double& favourable) {
  RowFactors(row, unfavourable, favourable);
}

void BeamCombinationAddCaseByRow(float* values, float moment, float shear, float third, double gu, double gf) {
  const CaseValues c{1.0 * moment / 1000000.0, 1.0 * shear / 1000.0, 1.0 * third / 1000.0};
  // A favourable factor of 0 marks a load that may be absent, so it leaves the permanent values
  // alone.
  if (gf > 0) {
    values[12] = static_cast<float>(values[12] + gf * c.m);
    values[13] = static_cast<float>(values[13] + gf * c.v);
  }
  // A zero moment counts as not positive: B takes gu and A takes gf, and the shear that goes with
  // it is still added, unlike in mode 1 of AddLoadCaseScaled.
  const int worseMoment = c.m > 0 ? BEAM_GROUP_A : BEAM_GROUP_B;
  const int otherMoment = c.m > 0 ? BEAM_GROUP_B : BEAM_GROUP_A;
  AddGroup(values, worseMoment, gu, c.m, c.v, c.t);
  if (gf != 0) AddGroup(values, otherMoment, gf, c.m, c.v, c.t);
  // Shear is judged separately from the moment, so a case with m > 0 and v < 0 has its worse
  // factor in A and D.
  const int worseShear = c.v > 0 ? BEAM_GROUP_C : BEAM_GROUP_D;
  const int otherShear = c.v > 0 ? BEAM_GROUP_D : BEAM_GROUP_C;
  AddGroup(values, worseShear, gu, c.v, c.m, c.t);
  if (gf != 0) AddGroup(values, otherShear, gf, c.v, c.m, c.t);
}

int CTKombKBSnittRec::AddCombinationByRow(CTKombSnittRec* other, CEnkKombTvxRec* row) {
  auto* from = DynamicDowncast<CTKombKBSnittRec>(other);
  if (!from || !row) return 0;
  double b = 1.0, a = 1.0;  // a per-span scratch combination already holds its factors
  if (row->GetInt(CEnkKombTvxRec::colKind) != CEnkKombTvxRec::kindVariableBySpan) RowFactors(row, b, a);
  BeamCombinationAddCombinationByRow(m_values, from->m_values, b, a);
  return 1;
}

// The sign of each leading value picks the factor for its whole group, b being the unfavourable
// one. With b = 1.5 and a = 0, a greatest moment of 40 adds 60 to A, one of -10 adds nothing, and
// a least moment of -30 adds -45 to B.
void BeamCombinationAddCombinationByRow(float* values, const float* o, double b, double a) {
  AddScaledGroup(values, BEAM_GROUP_A, o[BEAM_GROUP_A] > 0 ? b : a, o);
  AddScaledGroup(values, BEAM_GROUP_B, o[BEAM_GROUP_B] > 0 ? a : b, o);
  AddScaledGroup(values, BEAM_GROUP_C, o[BEAM_GROUP_C] > 0 ? b : a, o);
  AddScaledGroup(values, BEAM_GROUP_D, o[BEAM_GROUP_D] > 0 ? a : b, o);
  if (a > 0) {
    values[12] = static_cast<float>(values[12] + a * o[12]);
    values[13] = static_cast<float>(values[13] + a * o[13]);
  }
}

// ---------------------------------------------------------------------------
// CTExtrKBSnittRec

void CTExtrKBSnittRec::DescribeColumns(CTvxDataExchange& dx) {
  CTExtrBDSnittRec::DescribeColumns(dx);
  for (int i = 0; i < kValueCount; ++i)
    AddFloatCol(dx, &m_values[i], 2 + i, {.flags = GroupColumnFlags(i), .mask = BEAM_MASK_STATICS, .format = "%.1f"});
}

// Greatest values start far below and least values far above any real result, so the first fold
// replaces all four groups. Until then the leading values read plus or minus 1e20.
void CTExtrKBSnittRec::Reset() {
  std::fill(std::begin(m_values), std::end(m_values), 0.0f);
  m_values[BEAM_GROUP_A] = -kHuge;
  m_values[BEAM_GROUP_B] = kHuge;
  m_values[BEAM_GROUP_C] = -kHuge;
  m_values[BEAM_GROUP_D] = kHuge;
}

int CTExtrKBSnittRec::Fold(CTKombSnittRec* combination) {
  const float* o = BeamSectionGroups(combination);
  if (!o) return 0;
  FoldGroups(o);
  return 1;
}

// A group is copied whole, so its companions come from the same combination as the leading value.
// The comparisons are strict: on a tie the combination folded first stays.
void CTExtrKBSnittRec::FoldGroups(const float* o) {
  if (o[BEAM_GROUP_A] > m_values[BEAM_GROUP_A]) CopyGroup(m_values, BEAM_GROUP_A, o);
  if (o[BEAM_GROUP_B] < m_values[BEAM_GROUP_B]) CopyGroup(m_values, BEAM_GROUP_B, o);
  if (o[BEAM_GROUP_C] > m_values[BEAM_GROUP_C]) CopyGroup(m_values, BEAM_GROUP_C, o);
  if (o[BEAM_GROUP_D] < m_values[BEAM_GROUP_D]) CopyGroup(m_values, BEAM_GROUP_D, o);
}

// ---------------------------------------------------------------------------
// CFeltKreftKBRec

void CFeltKreftKBRec::DescribeColumns(CTvxDataExchange& dx) {
  CFeltKreftTvxRec::DescribeColumns(dx);
  AddFloatCol(dx, &m_position, colPosition, {.mask = BEAM_MASK_STATICS, .format = "%.0f"});
  AddFloatCol(dx, &m_spanMoment, colSpanMoment, {.flags = TVX_CF_NEGATED, .mask = BEAM_MASK_STATICS, .format = "%.1f"});
  AddFloatCol(dx, &m_startMoment, colStartMoment,
              {.flags = TVX_CF_NEGATED, .mask = BEAM_MASK_STATICS, .format = "%.1f"});
  AddFloatCol(dx, &m_startShear, colStartShear, {.mask = BEAM_MASK_STATICS, .format = "%.1f"});
  AddFloatCol(dx, &m_endMoment, colEndMoment, {.flags = TVX_CF_NEGATED, .mask = BEAM_MASK_STATICS, .format = "%.1f"});
  AddFloatCol(dx, &m_endShear, colEndShear, {.mask = BEAM_MASK_STATICS, .format = "%.1f"});
  AddStringCol(dx, &m_marker, colMarker, 0, BEAM_MASK_STATICS, nullptr);
}

void CFeltKreftKBRec::Reset() { ResetFor(DynamicDowncast<CKombTvxRec>(GetPtr(0))); }

// A combination that is not calculated gets a span moment of 0 instead of the search value and
// then ignores its sections. A null combination is treated as a calculated one.
void CFeltKreftKBRec::ResetFor(const CKombTvxRec* combination) {
  m_stopped = combination && combination->GetType() == TEK_COMB_NOT_CALCULATED;
  m_spanMoment = m_stopped ? 0.0f : kHuge;
  m_tracker = -kHuge;
  m_previous = 0;
  m_rising = false;
  m_position = 0;
  m_startMoment = m_startShear = m_endMoment = m_endShear = 0;
}

int CFeltKreftKBRec::AddSection(CTKombSnittRec* section, int index, int count, float x, int) {
  if (m_stopped) return 1;
  const float* g = BeamSectionGroups(section);
  if (!g) return 0;
  AddGroups(g, index, count, x);
  return 1;
}

// Needs the sections once each in rising order, from index 0 to count - 1, because peaks are found
// by comparing with the previous section.
void CFeltKreftKBRec::AddGroups(const float* g, int index, int count, float x) {
  if (m_stopped) return;
  const float a = g[BEAM_GROUP_A];
  if (index == 0) {
    m_startMoment = a;
    m_startShear = g[BEAM_GROUP_C];
  } else if (a > m_previous) {
    // An equal value takes neither branch, so a flat top such as 4, 7, 7, 3 still records 7 as a
    // peak.
    m_rising = true;
  } else if (a < m_previous) {
    // The previous section was the top of a rise.
    if (m_rising && m_previous > m_tracker) m_tracker = m_previous;
    m_rising = false;
  }
  m_previous = a;
  if (g[BEAM_GROUP_B] < m_spanMoment) {
    m_spanMoment = g[BEAM_GROUP_B];
    m_position = x;
  }
  // The start takes the greatest shear and the end the least. With a single section both blocks
  // run and fill both ends from it.
  if (index == count - 1) {
    m_endMoment = a;
    m_endShear = g[BEAM_GROUP_D];
    // Marks a span whose highest inner peak exceeds an end moment. Moments 10, 4, 7, 3, 9 have the
    // peak 7 and stay blank; with 6 as the last value the mark is set. Without an inner peak the
    // tracker is still -1e20 and the mark stays blank.
    m_marker = (m_endMoment >= m_tracker && m_startMoment >= m_tracker) ? "  " : "**";
  }
}

int CFeltKreftKBRec::GetViewCalcState(CObject*) {
  auto* combination = DynamicDowncast<CKombTvxRec>(GetPtr(0));
  const int type = combination ? combination->GetType() : -1;
  if (!((type >= TEK_COMB_ULS && type <= TEK_COMB_QUASI_PERMANENT) || type == 8)) return 0;
  CTvxDocument* document = GetDocument();
  return document ? document->GetCalcState() & BEAM_MASK_STATICS : 0;
}

// ---------------------------------------------------------------------------
// CTverrForskyExtKBRec

void CTverrForskyExtKBRec::DescribeColumns(CTvxDataExchange& dx) {
  CGenForskyRec::DescribeColumns(dx);
  AddFloatCol(dx, &m_max, colMax, {.flags = TVX_CF_NEGATED, .mask = BEAM_MASK_DEFLECTIONS, .format = "%.1f"});
  AddFloatCol(dx, &m_min, colMin, {.flags = TVX_CF_NEGATED, .mask = BEAM_MASK_DEFLECTIONS, .format = "%.1f"});
}

void CTverrForskyExtKBRec::Reset() {
  m_max = -1e19f;
  m_min = 1e19f;
}

// Both values of `other` enter both extremes because they need not be in order: -2 in m_max and 3
// in m_min give a greatest of 3 and a least of -2.
void CTverrForskyExtKBRec::Fold(CTverrForskyExtKBRec* other) {
  if (!other) return;
  m_max = std::max({m_max, other->m_max, other->m_min});
  m_min = std::min({m_min, other->m_max, other->m_min});
}

// ---------------------------------------------------------------------------
// CTverrForskyKBRec

void CTverrForskyKBRec::DescribeColumns(CTvxDataExchange& dx) {
  CTverrForskyExtKBRec::DescribeColumns(dx);
  // The base registered columns 1 and 2 with their display flags.
  AddFloatCol(dx, &m_curvature1, colCurvature1, {.mask = BEAM_MASK_DEFLECTIONS, .format = "%.1f"});
  AddFloatCol(dx, &m_slope1, colSlope1, {.mask = BEAM_MASK_DEFLECTIONS, .format = "%.1f"});
  AddFloatCol(dx, &m_curvature2, colCurvature2, {.mask = BEAM_MASK_DEFLECTIONS, .format = "%.1f"});
  AddFloatCol(dx, &m_slope2, colSlope2, {.mask = BEAM_MASK_DEFLECTIONS, .format = "%.1f"});
  AddFloatCol(dx, &m_deflection2, colDeflection2, {.mask = BEAM_MASK_DEFLECTIONS, .format = "%.1f"});
  AddFloatCol(dx, &m_curvature3, colCurvature3, {.mask = BEAM_MASK_DEFLECTIONS, .format = "%.1f"});
  AddFloatCol(dx, &m_slope3, colSlope3, {.mask = BEAM_MASK_DEFLECTIONS, .format = "%.1f"});
}

// Starts at zero, unlike the base record, because AddValue sums into these fields.
void CTverrForskyKBRec::Reset() {
  m_max = m_min = 0;
  m_curvature1 = m_slope1 = m_curvature2 = m_slope2 = m_deflection2 = m_curvature3 = m_slope3 = 0;
}

// `code` stays 1 until a result exists; callers must check it, since 0 is also a valid curvature.
float CTverrForskyKBRec::ComputeCurvatures(float modulus, int& code) {
  code = 1;
  auto* section = DynamicDowncast<CTvxTverrElem>(GetOwnerRecord());
  auto* combination = DynamicDowncast<CKombTvxRec>(GetPtr(0));
  if (!section || !combination) return 0.0f;
  CStavTvxElem* member = section->GetMember();
  const int support = member ? member->GetSupportCode() : -1;
  // The support code holds two parts, and a zero in either means a cantilever: 256 splits into 0
  // and 1 and is one, 257 splits into 1 and 1 and is not. The member test is needed because -1 /
  // 256 is 0 in C++, so a section without a member would count as a cantilever.
  const bool cantilever = member && (support % 256 == 0 || support / 256 == 0);
  return ComputeCurvaturesFrom(section, section->FindCombinationRecord(combination), cantilever, modulus, code);
}

float CTverrForskyKBRec::ComputeCurvaturesFrom(CTvxTverrElem* section, CTKombSnittRec* found, bool cantilever,
                                               float modulus, int& code) {
  code = 1;
  const float* g = BeamSectionGroups(found);
  auto* forces = DynamicDowncast<CTKombKBSnittRec>(found);
  CTGeomTvxRec* geometry = section->GetGeometry();
  if (!g || !forces || !geometry) return 0.0f;
  const float ei = modulus * geometry->GetFloat(4);
  // Written as a negation so that NaN is refused along with zero and negative stiffness before the
  // division.
  if (!(ei > 0.0f)) return 0.0f;
  code = 0;
  return SetCurvatures(*forces, ei, cantilever);
}

float CTverrForskyKBRec::SetCurvatures(const CTKombKBSnittRec& forces, float ei, bool cantilever) {
  const float moments[3] = {forces.m_values[BEAM_GROUP_A], forces.m_values[BEAM_GROUP_B], forces.GetPermanentMoment()};
  return SetCurvatures(moments, ei, cantilever);
}

// Expects the greatest, least and permanent moment in that order and a nonzero `ei`, which is not
// tested here. The two factors of 1000 turn kNm back into Nmm: 50 kNm with an `ei` of 2e13 gives
// 2.5e-6.
float CTverrForskyKBRec::SetCurvatures(const float moments[3], float ei, bool cantilever) {
  auto curvature = [ei](float moment) { return static_cast<float>(1000.0 * (1000.0 * moment) / ei); };
  float greatest = curvature(moments[0]);
  float least = curvature(moments[1]);
  // On a cantilever the hogging extreme bends the other way round.
  if (cantilever) std::swap(greatest, least);
  // Numbers 1, 2 and 3 stand for greatest, permanent and least, as in the kinds of AddValue and
  // GetValue. After the cantilever swap, number 1 holds the curvature of the least moment.
  m_curvature1 = greatest;
  m_curvature3 = least;
  m_curvature2 = curvature(moments[2]);
  return m_curvature1;
}

// Positive kinds are deflections and negative kinds slopes. Values are added up, so a second pass
// without Reset would count on top of the first; an unknown kind changes nothing.
int CTverrForskyKBRec::AddValue(float value, int kind) {
  float* target = nullptr;
  switch (kind) {
    case 1: target = &m_max; break;
    case 2: target = &m_deflection2; break;
    case 3: target = &m_min; break;
    case -1: target = &m_slope1; break;
    case -2: target = &m_slope2; break;
    case -3: target = &m_slope3; break;
    default: return 0;
  }
  *target += value;
  return 1;
}

// Kinds 257 to 259 are the curvatures, 256 plus the usual number. `flag` is written only for a
// nonzero code, so for kind 2, -2 or 258 it keeps what the caller put there.
float CTverrForskyKBRec::GetValue(int kind, int* flag) {
  auto answer = [flag](float value, int flagValue) {
    if (flag && flagValue) *flag = flagValue;
    return value;
  };
  switch (kind) {
    case 1: return answer(m_max, 2);
    case 2: return answer(m_deflection2, 0);
    case 3: return answer(m_min, 1);
    case 257: return answer(m_curvature1, 8);
    case 258: return answer(m_curvature2, 0);
    case 259: return answer(m_curvature3, 3);
    case -1: return answer(m_slope1, 9);
    case -2: return answer(m_slope2, 0);
    case -3: return answer(m_slope3, 4);
    default: return 0.0f;
  }
}

// Uses the curvature as the load on a conjugate beam, whose reactions correspond to end slopes.
// `kind` is 1 to 3: 2 reads 258, the permanent curvature, while a number outside that range gives
// a load of 0.
double CTverrForskyKBRec::GetConjugateReactions(double& endReaction, double length, double x, double y, int kind) {
  return BeamConjugateReactions(endReaction, length, GetValue(256 + kind), x, y);
}

// Reads nothing from the record; the two reactions come from a GetConjugateReactions call made
// beforehand.
double CTverrForskyKBRec::GetConjugateMoment(double length, double intervalStart, double intervalEnd, double s,
                                             double startReaction, double endReaction) {
  return BeamConjugateMoment(length, intervalStart, intervalEnd, s, startReaction, endReaction);
}

// ---------------------------------------------------------------------------
// CForskyFeltKBRec

void CForskyFeltKBRec::DescribeColumns(CTvxDataExchange& dx) {
  CGenForskyFeltRec::DescribeColumns(dx);
  AddFloatCol(dx, &m_max, colMax, {.flags = TVX_CF_NEGATED, .mask = BEAM_MASK_DEFLECTIONS, .format = "%.1f"});
  AddFloatCol(dx, &m_permanentMin, colPermanentMin,
              {.flags = TVX_CF_NEGATED, .mask = BEAM_MASK_DEFLECTIONS, .format = "%.1f"});
  AddFloatCol(dx, &m_min, colMin, {.flags = TVX_CF_NEGATED, .mask = BEAM_MASK_DEFLECTIONS, .format = "%.1f"});
}

void CForskyFeltKBRec::Reset() {
  m_max = -kHuge;
  m_permanentMin = kHuge;
  m_min = kHuge;
}

// As in CTverrForskyExtKBRec::Fold, w1 and w3 may be in either order: -4 and 1 give a greatest of
// 1 and a least of -4. The permanent deflection w2 enters only its own minimum.
void CForskyFeltKBRec::Fold(CGenForskyRec* section) {
  auto* record = DynamicDowncast<CTverrForskyKBRec>(section);
  if (!record) return;
  const float w1 = record->GetValue(1);
  const float w2 = record->GetValue(2);
  const float w3 = record->GetValue(3);
  m_max = std::max({m_max, w1, w3});
  m_permanentMin = std::min(m_permanentMin, w2);
  m_min = std::min({m_min, w1, w3});
}
