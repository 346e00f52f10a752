/*
 * Gathers the forces of one load case: a 2 x 3 matrix of span end forces and the moment, shear and
 * reduction at a section. Loads add into both records through their AddActions, and AddEndForces
 * carries the span's start moment and shear to a section. A matrix that is too small or of the
 * wrong size leaves the sums as they were.
 */
#include "engine/statics/beam_results.h"

#include <algorithm>

#include "platform/core/archive.h"

TVX_IMPLEMENT_SERIAL(CTvxKEndKreftRec, CTvxEndKreftRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTLastKBSnittRec, CTLastSnittRec, VERSIONABLE_SCHEMA | 510)

CTvxKEndKreftRec::CTvxKEndKreftRec() : m_matrix(2, 3) {}

void CTvxKEndKreftRec::Serialize(CArchive& ar) {
  CTvxEndKreftRec::Serialize(ar);
  // The matrix follows the base record's data both when storing and loading, so swapping these
  // calls would misread stored files.
  m_matrix.Serialize(ar);
}

void CTvxKEndKreftRec::Reset() { m_matrix.SetSize(2, 3); }

void CTvxKEndKreftRec::AddActions(int kind, const CTvxMatrise& actions) {
  if (kind != kFixedEndActions || actions.GetRows() != 2 || actions.GetColumns() != 3) return;
  if (m_matrix.GetRows() != 2 || m_matrix.GetColumns() != 3) m_matrix.SetSize(2, 3);
  m_matrix.SetSum(m_matrix, actions);
}

void CTLastKBSnittRec::DescribeColumns(CTvxDataExchange& dx) {
  CTLastSnittRec::DescribeColumns(dx);
  AddFloatCol(dx, &m_moment, colMoment, {});
  AddFloatCol(dx, &m_shear, colShear, {});
  AddFloatCol(dx, &m_reduction, colReduction, {});
}

void CTLastKBSnittRec::AddEndForces(CTvxEndKreftRec* endForces, float x) {
  const CTvxMatrise* e = endForces ? endForces->GetEndForceMatrix() : nullptr;
  if (!e || e->GetRows() < 1 || e->GetColumns() < 2) return;
  // Row 0 is the start of the span. With E(0,0) = 100, E(0,1) = 20 and x = 3, the moment grows by
  // 100 - 60 = 40.
  m_moment = static_cast<float>(m_moment + e->Element(0, 0) - e->Element(0, 1) * x);
  m_shear = static_cast<float>(m_shear + e->Element(0, 1));
}

void CTLastKBSnittRec::Reset() {
  m_moment = 0;
  m_shear = 0;
  m_reduction = 0;
}

void CTLastKBSnittRec::AddActions(CEnkLastTvxRec*, const CTvxMatrise& row) {
  if (row.GetRows() < 1 || row.GetColumns() < 3) return;
  m_moment = static_cast<float>(m_moment + row.Element(0, 0));
  m_shear = static_cast<float>(m_shear + row.Element(0, 1));
  m_reduction = static_cast<float>(m_reduction + row.Element(0, 2));
}

namespace {
// With b = 5, f = -3 gives 2, f = -8 stops at 0 and f = 3 leaves 5.
float AddKeepingSign(float b, double f) {
  if (b > 0) return f > 0 ? b : static_cast<float>(std::max(b + f, 0.0));
  if (b < 0) return f < 0 ? b : static_cast<float>(std::min(b + f, 0.0));
  return static_cast<float>(f);
}
}  // namespace

void CTLastKBSnittRec::AddReduction(CEnkLastTvxRec*, const CTvxMatrise& row) {
  if (row.GetRows() < 1 || row.GetColumns() < 3) return;
  m_moment = AddKeepingSign(m_moment, row.Element(0, 0));
  m_shear = AddKeepingSign(m_shear, row.Element(0, 1));
  m_reduction = AddKeepingSign(m_reduction, row.Element(0, 2));
}
