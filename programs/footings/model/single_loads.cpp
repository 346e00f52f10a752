/*
 * Turns the single loads on footing members into member actions, support-face terms and moments
 * for the load-case sums. GetLocalLoad converts the value columns to vectors in member axes, and
 * the action methods pass these with GetKind to the calculation functions and add the resulting
 * rows to the end-force or section record. The sums take another path: GetResultant gives a point
 * and a force in model coordinates, from which MomentAbout forms the moment. Derived classes
 * supply the kind, and moment loads answer the sums directly from their first value.
 */
#include "programs/footings/model/single_loads.h"

#include <cmath>

#include "engine/statics/matrix.h"
#include "framework/records/record_list.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/calculation/section_forces.h"

TVX_IMPLEMENT_SERIAL(CEnkLastGeoRec, CEnkLastTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CJevnLastGeoRec, CEnkLastGeoRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CPunktLastGeoRec, CEnkLastGeoRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CMomLastGeoRec, CEnkLastGeoRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTrapLastGeoRec, CEnkLastGeoRec, VERSIONABLE_SCHEMA | 510)

bool FootingMemberEnds(CStavTvxElem* member, float start[3], float end[3]) {
  if (!member) return false;
  // A statics object takes precedence: if it cannot give both points the result is false, and the
  // nodes are not tried. After false the arrays may be unset, so callers must test the result
  // before reading them.
  if (auto* statics = DynamicDowncast<CStatikkStav>(member->GetStatikkObject()))
    return statics->GetStartPoint(start) && statics->GetEndPoint(end);
  CKnuteTvxElem* a = member->GetStartNode();
  CKnuteTvxElem* b = member->GetEndNode();
  if (!a || !b) return false;
  a->GetCoordinates(start);
  b->GetCoordinates(end);
  return true;
}

CEnkLastGeoRec* CreateFootingLoad(int kind) {
  // The record comes from plain new and is not attached to anything here, so the caller has to
  // take charge of it.
  switch (kind) {
    case FOOTING_LOAD_UNIFORM: return new CJevnLastGeoRec;
    case FOOTING_LOAD_POINT: return new CPunktLastGeoRec;
    case FOOTING_LOAD_MOMENT: return new CMomLastGeoRec;
    case FOOTING_LOAD_TRAPEZOID: return new CTrapLastGeoRec;
    default: return nullptr;
  }
}

void CEnkLastGeoRec::CopyFrom(CTvxRecord* oldRecord) {
  CEnkLastTvxRec::CopyFrom(oldRecord);
  // Has to follow the base copy, which could otherwise bring the cleared values back. The call is
  // virtual, so the new class decides: a uniform load made from a trapezoidal one drops its start,
  // extent and second value.
  ClearUnusedColumns();
}

bool CEnkLastGeoRec::TestMask(int column, WORD mask, int state) {
  if (auto* owner = DynamicDowncast<CLastGeoRec>(GetOwnerRecord())) return owner->TestMask(column, mask, state);
  return CEnkLastTvxRec::TestMask(column, mask, state);
}

void CEnkLastGeoRec::GetColumnText(std::string& text, int column, int flags, int stringBase) {
  if (column != colMember) {
    CEnkLastTvxRec::GetColumnText(text, column, flags, stringBase);
    return;
  }
  CStavTvxElem* member = GetMember();
  // A missing member or parent list becomes index -1, which the host still gets to name; only a
  // missing host gives an empty text.
  CTvxRecordList* members = member ? member->GetParentList() : nullptr;
  IGeoProblemHost* host = FindGeoProblemHost(this);
  text = host ? host->GetPartName(members ? members->IndexOf(member) : -1) : std::string();
}

void CJevnLastGeoRec::ClearUnusedColumns() { m_x1 = m_extent = m_value2 = 0; }
// Unlike the uniform load, point and moment loads keep m_x1, since they act at a position along
// the member.
void CPunktLastGeoRec::ClearUnusedColumns() { m_extent = m_value2 = 0; }
void CMomLastGeoRec::ClearUnusedColumns() { m_extent = m_value2 = 0; }

void CEnkLastGeoRec::GetLocalLoad(int valueColumn, double out[3]) {
  out[0] = out[1] = out[2] = 0;
  const double v = valueColumn == colValue2 ? m_value2 : m_value1;
  // Keeps the index m_int2 - 1 inside g. A direction outside 1 to 3, or an unknown coordinate
  // system further down, leaves the zero vector set above.
  if (m_int2 < FOOTING_DIR_X || m_int2 > FOOTING_DIR_Z) return;
  double g[3] = {0, 0, 0};
  g[m_int2 - 1] = v;
  if (m_int3 == FOOTING_SYSTEM_LOCAL) {
    for (int i = 0; i < 3; ++i) out[i] = g[i];
    return;
  }
  if (m_int3 != FOOTING_SYSTEM_GLOBAL) return;
  // Rows of the transformation: the member axis, the axis across it in the
  // plane of the model, and global Z. Without end points the axes are global.
  float a[3], b[3];
  double ex[3] = {1, 0, 0};
  if (FootingMemberEnds(GetMember(), a, b)) {
    const double d[3] = {double(b[0]) - a[0], double(b[1]) - a[1], double(b[2]) - a[2]};
    const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // Coinciding end points would divide by zero, so such a member keeps the global X axis as its
    // own.
    if (len > 1e-19)
      for (int i = 0; i < 3; ++i) ex[i] = d[i] / len;
  }
  const double ey[3] = {-ex[1], ex[0], 0};
  // Projects the global vector on the member's axes. For a member along global Y, ex is (0, 1, 0)
  // and ey is (-1, 0, 0), so a load of 10 in global X gives (0, -10, 0).
  out[0] = ex[0] * g[0] + ex[1] * g[1] + ex[2] * g[2];
  out[1] = ey[0] * g[0] + ey[1] * g[1];
  out[2] = g[2];
}

FootingLocalLoad CEnkLastGeoRec::GetLocalLoad() {
  FootingLocalLoad load;
  // Both ends share direction and system, so only the value column differs between the two calls.
  GetLocalLoad(colValue1, load.start);
  GetLocalLoad(colValue2, load.end);
  load.x1 = m_x1;
  load.extent = m_extent;
  return load;
}

namespace {

CTvxMatrise RowMatrix(const FootingActionRow& r) {
  CTvxMatrise m(1, r.columns);
  for (int c = 0; c < r.columns; ++c) m.Element(0, c) = r.v[c];
  return m;
}

}  // namespace

int CEnkLastGeoRec::GetFixedEndActions(int endCode, float length, CTvxEndKreftRec* endForces) {
  auto* target = DynamicDowncast<CEndKreftGeoRec>(endForces);
  // The base class's kind -1 and end-force records of another class add nothing, yet the return
  // value is still 1; callers cannot tell from it whether actions were added.
  if (GetKind() < 0 || !target) return 1;
  FootingActionRow start, end;
  FootingFixedEndActions(GetKind(), endCode, length, GetLocalLoad(), start, end);
  // Row 0 holds the actions at the start, row 1 those at the end. The width is taken from the
  // start row, so both rows must have the same number of columns.
  CTvxMatrise m(2, start.columns);
  for (int c = 0; c < start.columns; ++c) {
    m.Element(0, c) = start.v[c];
    m.Element(1, c) = end.v[c];
  }
  target->AddFixedEndActions(start.columns, m);
  return 1;
}

int CEnkLastGeoRec::GetActionsAt(int, float, float x, CTLastSnittRec* section) {
  if (GetKind() < 0 || !section) return 1;
  section->AddActions(this, RowMatrix(FootingActionsAt(GetKind(), x, GetLocalLoad())));
  return 1;
}

FootingFaces CEnkLastGeoRec::GetFaces(CTLastSnittRec* section) {
  FootingFaces faces;
  CStavTvxElem* member = GetMember();
  // Without a member or an owning cross-section the face position and depth are zero rather than
  // an error.
  faces.end = member ? member->GetLength() : 0.0;
  auto* owner = section ? DynamicDowncast<CTvxTverrElem>(section->GetOwnerRecord()) : nullptr;
  faces.depth = owner ? owner->GetEffectiveDepth() : 0.0;
  return faces;
}

int CEnkLastGeoRec::GetActionsAtSupportFace(int endCode, float, float x, CTLastSnittRec* section) {
  // Moment loads get no face term. For the other kinds only element 3 of the row is filled here,
  // and it is added to the section as a row of its own.
  if (GetKind() < 0 || GetKind() == FOOTING_LOAD_MOMENT || !section) return 1;
  FootingActionRow row;
  row.columns = FootingActionColumns(GetKind());
  row.v[3] = FootingFaceReduction(GetKind(), endCode, x, GetLocalLoad(), GetFaces(section));
  section->AddActions(this, RowMatrix(row));
  return 1;
}

bool CEnkLastGeoRec::GetResultant(double& x, double& y, double& z, double& force, int& direction) {
  // Set before the checks, so the direction is valid even when the method returns false; the other
  // outputs are then untouched.
  direction = m_int2;
  CStavTvxElem* member = GetMember();
  float a[3], b[3];
  if (!member || !FootingMemberEnds(member, a, b)) return false;
  FootingResultant r;
  if (!FootingResultantAlong(GetKind(), member->GetLength(), m_x1, m_extent, m_value1, m_value2, r)) return false;
  // The fraction runs from the start point to the end point: 0.25 between x = 0 and x = 4000 gives
  // x = 1000.
  x = a[0] + r.fraction * (double(b[0]) - a[0]);
  y = a[1] + r.fraction * (double(b[1]) - a[1]);
  z = a[2] + r.fraction * (double(b[2]) - a[2]);
  force = r.force;
  return true;
}

double CEnkLastGeoRec::MomentAbout(CKnuteTvxElem* point, bool aboutZ) {
  double x = 0, y = 0, z = 0, force = 0;
  int direction = 0;
  if (!point || !GetResultant(x, y, z, force, direction)) return 0.0;
  float p[3];
  point->GetCoordinates(p);
  // Right-handed moments, force times lever arm, with 1000 taking kN mm to kNm. With scale 1, a Y
  // force of 10 kN at x = 1500 about a point at x = 500 gives 10 * 1000 / 1000 = 10 kNm. A force
  // parallel to the axis gives zero.
  if (aboutZ) {
    if (direction == FOOTING_DIR_X) return m_scale2 * force * (p[1] - y) / 1000.0;
    if (direction == FOOTING_DIR_Y) return m_scale2 * force * (x - p[0]) / 1000.0;
    return 0.0;
  }
  if (direction == FOOTING_DIR_Y) return m_scale1 * force * (p[2] - z) / 1000.0;
  if (direction == FOOTING_DIR_Z) return m_scale1 * force * (y - p[1]) / 1000.0;
  return 0.0;
}

double CEnkLastGeoRec::MomentAboutZ(CKnuteTvxElem* point) { return MomentAbout(point, true); }
double CEnkLastGeoRec::MomentAboutX(CKnuteTvxElem* point) { return MomentAbout(point, false); }

// A pure moment is the same about every point, so the point is ignored, and the scale factors are
// not applied either. Once MarkTurningAsHx has been called, a value of 25 counts as -25 here.
double CMomLastGeoRec::MomentAboutZ(CKnuteTvxElem*) { return m_int2 == FOOTING_DIR_Z ? m_signAboutZ * m_value1 : 0.0; }
double CMomLastGeoRec::MomentAboutX(CKnuteTvxElem*) { return m_int2 == FOOTING_DIR_X ? m_value1 : 0.0; }
