/*
 * Sums section forces of load cases and combines them into envelope columns with their companion
 * values. End forces of a member become values at a distance x along it, gathered in the load-case
 * records; these are scaled, factored and added to a combination record. That record is filled in
 * one of two ways: by adding loads or other combinations straight into its columns, or by building
 * one variant at a time in running sums and letting the envelope keep the extremes. For the second
 * way the envelope is reset first, then the sums are cleared, filled and compared for each
 * variant. Values are kept as float, with the arithmetic in double.
 */
#include "programs/footings/calculation/section_forces.h"

#include <algorithm>
#include <cfloat>

#include "engine/statics/loads.h"
#include "framework/records/undo.h"

TVX_IMPLEMENT_SERIAL(CLastSnittGeoRec, CTLastSnittRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CLastSnitt2GeoRec, CLastSnittGeoRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CKombSnittGeoRec, CTKombSnittRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CKombSnitt2GeoRec, CKombSnittGeoRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CEndKreftGeoRec, CTvxEndKreftRec, VERSIONABLE_SCHEMA | 510)

namespace {

// The values of a section-forces record before a run wrote into them. The
// run writes them straight into the record, not through the stores: its
// first reset offers the undo list what they were, so that a run that does
// not complete puts them back.
template <size_t N>
class CSectionValuesItem : public CTvxUndoItem {
 public:
  CSectionValuesItem(CTvxRecord* record, float (&values)[N]) : m_pRecord(record), m_pValues(values) {
    std::copy(std::begin(values), std::end(values), std::begin(m_saved));
  }
  void Undo() override {
    // Writes through a pointer into the record's own array, so it may run only while the record
    // exists; once Forget has cleared m_pRecord nothing is restored.
    if (m_pRecord) std::copy(std::begin(m_saved), std::end(m_saved), m_pValues);
  }
  const CRuntimeClass* GetRecordClass() const override { return m_pRecord ? m_pRecord->GetRuntimeClass() : nullptr; }
  std::vector<const CObject*> GetNamedObjects() const override { return {m_pRecord}; }
  void Forget(const CObject* gone) override {
    if (m_pRecord == gone) m_pRecord = nullptr;
  }

 private:
  CTvxRecord* m_pRecord;
  float* m_pValues;
  float m_saved[N] = {};
};

template <size_t N>
void OfferValues(CTvxRecord* record, float (&values)[N]) {
  // Must be called before the first write, as the item copies the values when it is constructed.
  // Without undo recording no copy is made.
  if (record->IsUndoRecording()) record->GetUndoList()->AddItem(new CSectionValuesItem<N>(record, values));
}

}  // namespace

// ---------------------------------------------------------------------------
// Load-case records

void CLastSnittGeoRec::DescribeColumns(CTvxDataExchange& dx) {
  CTLastSnittRec::DescribeColumns(dx);
  // Column c lives in m_values[c - 1]; the rest of the code relies on this offset.
  for (int c = colN; c <= colW; ++c) AddFloatCol(dx, &m_values[c - 1], c, {});
}

void CLastSnitt2GeoRec::DescribeColumns(CTvxDataExchange& dx) {
  CLastSnittGeoRec::DescribeColumns(dx);
  AddFloatCol(dx, &m_values[colM2 - 1], colM2, {});
  AddFloatCol(dx, &m_values[colV2 - 1], colV2, {});
}

void CLastSnittGeoRec::Reset() {
  OfferValues(this, m_values);
  std::fill(std::begin(m_values), std::end(m_values), 0.0f);
}

// Adds the forces at distance x from the first row of the end forces: N and V are taken unchanged,
// while the moment changes by V times x. With M = 10, V = 4 and x = 2 it adds 10 - 8 = 2. A
// missing or too small matrix adds nothing.
void CLastSnittGeoRec::AddEndForces(CTvxEndKreftRec* endForces, float x) {
  const CTvxMatrise* m = endForces ? endForces->GetEndForceMatrix() : nullptr;
  if (!m || m->GetRows() < 1 || m->GetColumns() < 3) return;
  const double n = m->Element(0, 0), mo = m->Element(0, 1), v = m->Element(0, 2);
  m_values[0] = static_cast<float>(m_values[0] + n);
  m_values[1] = static_cast<float>(m_values[1] + mo - v * x);
  m_values[2] = static_cast<float>(m_values[2] + v);
  if (ValueCount() == 6 && m->GetColumns() >= 6) {
    // The second direction turns the other way.
    const double m2 = m->Element(0, 4), v2 = m->Element(0, 5);
    // With M2 = 10, V2 = 4 and x = 2 this adds 18, where the first direction would add 2.
    m_values[4] = static_cast<float>(m_values[4] + m2 + v2 * x);
    m_values[5] = static_cast<float>(m_values[5] + v2);
  }
}

// The row's columns must stand in the order of m_values; columns beyond ValueCount are ignored.
void CLastSnittGeoRec::AddActions(CEnkLastTvxRec*, const CTvxMatrise& row) {
  const int n = std::min(row.GetColumns(), ValueCount());
  for (int i = 0; i < n; ++i) m_values[i] = static_cast<float>(m_values[i] + row.Element(0, i));
}

// Lets a row pull a value towards zero but not past it. For a value of 5, -3 leaves 2, -8 leaves 0
// and +3 changes nothing. A value of exactly 0 takes the row's value in full, whatever its sign,
// so the order of calls matters.
void CLastSnittGeoRec::AddReduction(CEnkLastTvxRec*, const CTvxMatrise& row) {
  const int n = std::min(row.GetColumns(), ValueCount());
  for (int i = 0; i < n; ++i) {
    const double b = m_values[i];
    const double e = row.Element(0, i);
    double change = 0;
    if (b > 0) {
      if (e <= 0) change = std::max(e, -b);
    } else if (b < 0) {
      if (e >= 0) change = std::min(e, -b);
    } else {
      change = e;
    }
    m_values[i] = static_cast<float>(b + change);
  }
}

// ---------------------------------------------------------------------------
// Combination records

namespace {

// Columns shown with the opposite sign: the moments.
bool IsMomentColumn(int column) { return column == 1 || column == 4 || column == 12 || column == 14; }

// Scales while converting: forces are divided by 1000 and moments by 1e6, so 250000 in colN with f
// = 1.2 gives 300.
CKombSnittGeoRec::Sums CaseSums(CTLastSnittRec* source, double f) {
  CKombSnittGeoRec::Sums s;
  auto* r = DynamicDowncast<CLastSnittGeoRec>(source);
  if (!r) return s;
  s.n = r->Value(CLastSnittGeoRec::colN) * f / 1000.0;
  s.m = r->Value(CLastSnittGeoRec::colM) * f / 1e6;
  s.v = r->Value(CLastSnittGeoRec::colV) * f / 1000.0;
  s.w = r->Value(CLastSnittGeoRec::colW) * f / 1000.0;
  if (r->ValueCount() == 6) s.m2 = r->Value(CLastSnittGeoRec::colM2) * f / 1e6;
  return s;
}

void Accumulate(float& target, double value) { target = static_cast<float>(target + value); }

void RowFactors(CEnkKombTvxRec* row, double& fmax, double& fmin) {
  // Psi reduces both ends: gammas of 1.35 and 1.0 with psi 0.7 give 0.945 and 0.7.
  fmax = double(row->m_gammaMax) * row->m_psi;
  fmin = double(row->m_gammaMin) * row->m_psi;
}

}  // namespace

void CKombSnittGeoRec::DescribeColumns(CTvxDataExchange& dx) {
  // Column 1 is a value here, not the base's int.
  CTekResultRec::DescribeColumns(dx);
  for (int c = 1; c <= 14; ++c)
    AddFloatCol(
        dx, &m_values[c - 1], c,
        {.flags = WORD(IsMomentColumn(c) ? TVX_CF_NEGATED : 0), .mask = FOOTING_MASK_SECTION_FORCES, .format = "%.1f"});
}

void CKombSnitt2GeoRec::DescribeColumns(CTvxDataExchange& dx) {
  CKombSnittGeoRec::DescribeColumns(dx);
  for (int c = 15; c <= 24; ++c)
    AddFloatCol(dx, &m_values[c - 1], c, {.mask = FOOTING_MASK_SECTION_FORCES, .format = "%.1f"});
}

void CKombSnittGeoRec::InitEnvelope() {
  OfferValues(this, m_values);
  std::fill(std::begin(m_values), std::end(m_values), 0.0f);
  // The leading maxima start at the lowest float and the leading minima at the highest, so that
  // the first variant replaces them. Their companions start at 0.
  for (int c : {1, 7, 11, 15}) m_values[c - 1] = -FLT_MAX;
  for (int c : {4, 9, 13, 17}) m_values[c - 1] = FLT_MAX;
  // A one-way record does not update columns 15 and 17, so the start values must not remain there.
  if (!IsTwoWay()) m_values[14] = m_values[16] = 0.0f;
}

int CKombSnittGeoRec::AddCombinationScaled(CTKombSnittRec* other, float factor) {
  auto* from = DynamicDowncast<CKombSnittGeoRec>(other);
  if (!from) return 0;
  const int n = std::min(ValueCount(), from->ValueCount());
  for (int i = 0; i < n; ++i) Accumulate(m_values[i], double(factor) * from->m_values[i]);
  return 1;
}

// Adds the values to the groups their signs make worse with fmax and to the
// other groups with fmin (nothing there when fmin is 0).
void CKombSnittGeoRec::AddGrouped(const Sums& s, double fmax, double fmin) {
  // The three lists run in step and must be equally long. With s.m = 10 and factors 1.35 and 1.0,
  // column 1 gets 13.5 and column 4 gets 10; with s.m = -10 they get -10 and -13.5. Companions
  // take the factor of their leading value, and zero counts as not positive.
  auto pair = [&](bool positive, std::initializer_list<int> up, std::initializer_list<int> down,
                  std::initializer_list<double> values) {
    const double fUp = positive ? fmax : fmin;
    const double fDown = positive ? fmin : fmax;
    auto v = values.begin();
    for (auto u = up.begin(), d = down.begin(); u != up.end(); ++u, ++d, ++v) {
      if (fUp != 0) Accumulate(m_values[*u - 1], *v * fUp);
      if (fDown != 0) Accumulate(m_values[*d - 1], *v * fDown);
    }
  };
  pair(s.m > 0, {1, 2, 3}, {4, 5, 6}, {s.m, s.v, s.n});
  pair(s.v > 0, {7, 8}, {9, 10}, {s.v, s.w});
  pair(s.n > 0, {11, 12}, {13, 14}, {s.n, s.m});
  if (IsTwoWay()) {
    pair(s.m2 > 0, {15, 16, 23}, {17, 18, 24}, {s.m2, s.n, s.m});
    // Columns 19 to 22 hold the second moment belonging to columns 11, 13, 1 and 4, so they must
    // be chosen by the same signs as those.
    pair(s.n > 0, {19}, {20}, {s.m2});
    pair(s.m > 0, {21}, {22}, {s.m2});
  }
}

int CKombSnittGeoRec::AddLoadCaseScaled(CTLastSnittRec* source, int mode, float factor) {
  const Sums s = CaseSums(source, factor);
  if (mode == 0) {
    // One entry per column, 1 to 24, matching the groups in AddGrouped; a one-way record uses only
    // the front part.
    const double all[24] = {s.m, s.v, s.n,  s.m, s.v,  s.n, s.v,  s.w,  s.v,  s.w,  s.n, s.m,
                            s.n, s.m, s.m2, s.n, s.m2, s.n, s.m2, s.m2, s.m2, s.m2, s.m, s.m};
    for (int i = 0; i < ValueCount(); ++i) Accumulate(m_values[i], all[i]);
    return 1;
  }
  if (mode != 1) return 0;
  // Variable: only into the side the load makes worse.
  AddGrouped(s, 1.0, 0.0);
  return 1;
}

int CKombSnittGeoRec::AddLoadCaseByRow(CTLastSnittRec* source, CEnkKombTvxRec* row) {
  if (!row) return 0;
  double fmax = 0, fmin = 0;
  RowFactors(row, fmax, fmin);
  AddGrouped(CaseSums(source, 1.0), fmax, fmin);
  return 1;
}

// Factors another combination group by group, the sign of the group's leading column in the source
// choosing the factor. A maximum of -20 gets fmin, since that keeps it largest, while a minimum of
// -20 gets fmax. Companions follow even if their own sign differs.
int CKombSnittGeoRec::AddCombinationByRow(CTKombSnittRec* other, CEnkKombTvxRec* row) {
  auto* from = DynamicDowncast<CKombSnittGeoRec>(other);
  if (!from || !row) return 0;
  double fmax = 0, fmin = 0;
  RowFactors(row, fmax, fmin);
  const float* o = from->m_values;
  auto group = [&](std::initializer_list<int> columns, int lead, bool isMax) {
    const bool positive = o[lead - 1] > 0;
    const double f = isMax == positive ? fmax : fmin;
    for (int c : columns) Accumulate(m_values[c - 1], o[c - 1] * f);
  };
  group({1, 2, 3}, 1, true);
  group({4, 5, 6}, 4, false);
  group({7, 8}, 7, true);
  group({9, 10}, 9, false);
  group({11, 12}, 11, true);
  group({13, 14}, 13, false);
  if (IsTwoWay() && from->IsTwoWay()) {
    group({15, 16, 23}, 15, true);
    group({17, 18, 24}, 17, false);
    group({19}, 11, true);
    group({20}, 13, false);
    group({21}, 1, true);
    group({22}, 4, false);
  }
  return 1;
}

// Clears the running sums for a new variant; only a nonzero flag also restarts the extremes. The
// values are offered to undo in both cases, because UpdateEnvelope writes them without offering.
int CKombSnittGeoRec::ResetEnvelope(int flag) {
  OfferValues(this, m_values);
  m_sums = Sums{};
  if (flag) InitEnvelope();
  return 1;
}

int CKombSnittGeoRec::AddToRunningSums(CTLastSnittRec* source, float factor) {
  const Sums s = CaseSums(source, factor);
  m_sums.m += s.m;
  m_sums.v += s.v;
  m_sums.w += s.w;
  m_sums.n += s.n;
  m_sums.m2 += s.m2;
  return 1;
}

int CKombSnittGeoRec::UpdateEnvelope() {
  // Compared as the columns keep them, so that equal variants tie.
  struct {
    // A double such as 0.7 is slightly larger than the float it is stored as, so an equal variant
    // would otherwise pass as a new maximum.
    float m, v, w, n, m2;
  } s = {float(m_sums.m), float(m_sums.v), float(m_sums.w), float(m_sums.n), float(m_sums.m2)};
  auto set = [&](std::initializer_list<int> columns, std::initializer_list<float> values) {
    auto v = values.begin();
    for (int c : columns) m_values[c - 1] = *v++;
  };
  // A maximum takes a strictly larger value, a minimum a smaller or equal
  // one, so that of equal extremes the first maximum and the last minimum
  // keep their companions.
  if (IsTwoWay()) {
    // This block must stay ahead of the updates below: it tests columns 1, 4, 11 and 13 while they
    // still hold the previous extremes.
    if (m_values[14] < s.m2) set({15, 16, 23}, {s.m2, s.n, s.m});
    if (m_values[16] >= s.m2) set({17, 18, 24}, {s.m2, s.n, s.m});
    if (m_values[10] < s.n) {
      set({19}, {s.m2});
    } else if (m_values[12] >= s.n) {
      set({20}, {s.m2});
    }
    if (m_values[0] < s.m) {
      set({21}, {s.m2});
    } else if (m_values[3] >= s.m) {
      set({22}, {s.m2});
    }
  }
  if (m_values[0] < s.m) set({1, 2, 3}, {s.m, s.v, s.n});
  if (m_values[3] >= s.m) set({4, 5, 6}, {s.m, s.v, s.n});
  if (m_values[6] < s.v) set({7, 8}, {s.v, s.w});
  if (m_values[8] >= s.v) set({9, 10}, {s.v, s.w});
  if (m_values[10] < s.n) set({11, 12}, {s.n, s.m});
  if (m_values[12] >= s.n) set({13, 14}, {s.n, s.m});
  return 1;
}

// ---------------------------------------------------------------------------
// End forces

void CEndKreftGeoRec::Reset() { m_forces.SetSize(2, 6); }

// Relies on the 2 by 6 size that Reset gives m_forces; larger input is cut to it. Row 0 is the one
// AddEndForces reads.
void CEndKreftGeoRec::AddFixedEndActions(int columns, const CTvxMatrise& actions) {
  const int n = std::min({columns, actions.GetColumns(), 6});
  for (int r = 0; r < 2 && r < actions.GetRows(); ++r)
    for (int c = 0; c < n; ++c) m_forces.Element(r, c) += actions.Element(r, c);
}

// Hands out the member itself, so later additions show through the pointer.
const CTvxMatrise* CEndKreftGeoRec::GetEndForceMatrix() const { return &m_forces; }
