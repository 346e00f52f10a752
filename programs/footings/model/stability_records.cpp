/*
 * Collects the factored loads of a combination and keeps the governing results over the passes of
 * a run. Reset clears the sums and results, AddLoads or AddLoads2D fills the sums, the
 * CalcEccentricity methods turn them into an effective size, and UpdateEnvelope compares the pass
 * with what the columns already hold. The comparisons rely on Reset having set the columns to
 * zero. The vertical sum is negative downwards, and moments are summed about both edges of a
 * direction. FLT_MAX in a result column marks a check that gave no value for the pass type.
 */
#include "programs/footings/model/stability_records.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <iterator>

#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/geo_host.h"
#include "framework/records/record_list.h"
#include "framework/records/undo.h"
#include "programs/footings/model/load_cases.h"
#include "engine/geotechnics/bearing_capacity.h"

TVX_IMPLEMENT_SERIAL(CStabilEnveisRec, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CStabilToveisRec, CStabilEnveisRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_DYNAMIC(CStabilEnveisInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CStabilToveisInfo, CStabilEnveisInfo)

namespace {

// The overturning warning: "Ikke stå foran muren!".
constexpr int kWarnOverturning = 0x400;
// A result not computed: shown as such, and below any computed value.
constexpr float kNotComputed = 1e19f;

// One row per result column. The column number is also the index into m_values, so a new row needs
// a column within that array's 17 places.
struct ColumnFormat {
  int column;
  const char* format;
  WORD mask;
};

constexpr ColumnFormat kOneWay[] = {
    {CStabilEnveisRec::colEffectiveWidth, "%.0f", STABIL_MASK_BOTH},
    {CStabilEnveisRec::colEccentricity, "%.0f", STABIL_MASK_GEO},
    {CStabilEnveisRec::colPressure, "%.1f", STABIL_MASK_BOTH},
    {CStabilEnveisRec::colCapacity, "%.1f", STABIL_MASK_GEO},
    {CStabilEnveisRec::colOverturning, "%.2f", STABIL_MASK_EQU},
    {CStabilEnveisRec::colSliding, "%.2f", STABIL_MASK_GEO},
    {CStabilEnveisRec::colBearing, "%.2f", STABIL_MASK_GEO},
    {CStabilEnveisRec::colBoltForce, "%.0f", STABIL_MASK_EQU},
    {CStabilEnveisRec::colDestabilising, "%.1f", STABIL_MASK_EQU},
    {CStabilEnveisRec::colStabilising, "%.1f", STABIL_MASK_EQU},
};

// These columns continue the numbering at 11 and share the base record's m_values, which is why
// the base class already has room for them.
constexpr ColumnFormat kTwoWay[] = {
    {CStabilToveisRec::colEffectiveLength, "%.0f", STABIL_MASK_BOTH},
    {CStabilToveisRec::colEccentricityZ, "%.0f", STABIL_MASK_GEO},
    {CStabilToveisRec::colCapacityAlong, "%.1f", STABIL_MASK_GEO},
    {CStabilToveisRec::colOverturningZ, "%.2f", STABIL_MASK_EQU},
    {CStabilToveisRec::colDestabilisingZ, "%.1f", STABIL_MASK_EQU},
    {CStabilToveisRec::colStabilisingZ, "%.1f", STABIL_MASK_EQU},
};

bool IsRatio(int column) {
  return column == CStabilEnveisRec::colOverturning || column == CStabilEnveisRec::colSliding ||
         column == CStabilEnveisRec::colBearing || column == CStabilToveisRec::colOverturningZ;
}

// The overturning ratio about one edge; an edge without a stabilising
// moment has none to compare with and counts as not overturning.
double Ratio(double factor, double destabilising, double stabilising) {
  // The two moments normally have opposite signs, so the minus makes the ratio positive: 30
  // against -60 gives 0.5. With equal signs the result is negative and cannot beat a stored zero.
  return stabilising != 0 ? -(factor * destabilising / stabilising) : 0.0;
}

}  // namespace

void CStabilEnveisRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  AddPtrCol(dx, &m_combination, colCombination, 0);
  for (const ColumnFormat& c : kOneWay)
    AddFloatCol(dx, &m_values[c.column], c.column,
                {.flags = WORD(IsRatio(c.column) ? TVX_CF_RATIO : 0), .mask = c.mask, .format = c.format});
}

void CStabilToveisRec::DescribeColumns(CTvxDataExchange& dx) {
  CStabilEnveisRec::DescribeColumns(dx);
  for (const ColumnFormat& c : kTwoWay)
    AddFloatCol(dx, &m_values[c.column], c.column,
                {.flags = WORD(IsRatio(c.column) ? TVX_CF_RATIO : 0), .mask = c.mask, .format = c.format});
}

bool CStabilEnveisRec::IsLoadableVersion(DWORD& loadFlags) {
  const bool loadable = CTvxRecord::IsLoadableVersion(loadFlags);
  const int version = GetFileVersion();
  // Files before version 604 lack the later columns; they still load if the base class agrees,
  // with bit 0x2 added to the caller's flags. Data newer than FOOTINGS_DATA_VERSION is refused.
  if (version < kNewColumnsVersion) {
    loadFlags |= 0x2;
    return loadable;
  }
  if (version > FOOTINGS_DATA_VERSION) return false;
  return loadable;
}

bool CStabilEnveisRec::IsColumnStored(int column) {
  if ((column == colDestabilising || column == colStabilising) && GetFileVersion() < kNewColumnsVersion) return false;
  return CTvxRecord::IsColumnStored(column);
}

bool CStabilToveisRec::IsColumnStored(int column) {
  // Relies on columns 14 to 16 being consecutive. The base class makes the same version test for
  // its own columns 9 and 10.
  if (column >= colOverturningZ && column <= colStabilisingZ && GetFileVersion() < kNewColumnsVersion) return false;
  return CStabilEnveisRec::IsColumnStored(column);
}

bool CStabilEnveisRec::TestMask(int column, WORD mask, int state) {
  // Width, pressure and length show with either result set.
  if (column == colEffectiveWidth || column == colPressure || column == CStabilToveisRec::colEffectiveLength)
    return (state & STABIL_MASK_BOTH) != 0;
  return CTvxRecord::TestMask(column, mask, state);
}

// What a soil-pressure record held before a search wrote into it.
class CStabilValuesItem : public CTvxUndoItem {
 public:
  // GetLoadSums is virtual, so for a two-way record the copy also holds the sums of the second
  // direction. The array copy covers the columns of both classes.
  explicit CStabilValuesItem(CStabilEnveisRec* record) : m_pRecord(record), m_sums(record->GetLoadSums()) {
    std::copy(std::begin(record->m_values), std::end(record->m_values), std::begin(m_values));
  }
  void Undo() override {
    // Forget clears the pointer when the record goes away, and the item then has nothing to put
    // back.
    if (!m_pRecord) return;
    std::copy(std::begin(m_values), std::end(m_values), std::begin(m_pRecord->m_values));
    m_pRecord->SetLoadSums(m_sums);
  }
  const CRuntimeClass* GetRecordClass() const override { return m_pRecord ? m_pRecord->GetRuntimeClass() : nullptr; }
  std::vector<const CObject*> GetNamedObjects() const override { return {m_pRecord}; }
  void Forget(const CObject* gone) override {
    if (m_pRecord == gone) m_pRecord = nullptr;
  }

 private:
  CStabilEnveisRec* m_pRecord;
  decltype(CStabilEnveisRec::m_values) m_values = {};
  CStabilEnveisRec::LoadSums m_sums;
};

bool CStabilEnveisRec::Reset() {
  // The snapshot has to be taken before the lines below clear the sums and results, or an undo
  // would bring back zeros.
  if (IsUndoRecording()) GetUndoList()->AddItem(new CStabilValuesItem(this));
  m_plusA = m_minusA = m_minusB = m_plusB = m_n = m_h = 0;
  m_c1 = m_c2 = m_c3 = 0;
  m_values[colEffectiveWidth] = 0;
  for (int c = colPressure; c <= colStabilising; ++c) m_values[c] = 0;
  return true;
}

bool CStabilToveisRec::Reset() {
  // The base call comes first because it takes the undo snapshot, which must still see this
  // class's sums uncleared. Column 12, the eccentricity along the length, is left alone like its
  // one-way counterpart.
  CStabilEnveisRec::Reset();
  m_plusNA = m_minusNA = m_plusNB = m_minusNB = m_hz = 0;
  for (int c : {colEffectiveLength, colCapacityAlong, colOverturningZ, colDestabilisingZ, colStabilisingZ})
    m_values[c] = 0;
  return true;
}

// Adds to the running sums, so several load rows can be combined. Passing the same loads with the
// opposite factor takes them out again, apart from rounding.
bool CStabilEnveisRec::AddLoads(double plusA, double minusA, double minusB, double plusB, double n, double h,
                                double factor) {
  m_plusA += factor * plusA;
  m_minusA += factor * minusA;
  m_minusB += factor * minusB;
  m_plusB += factor * plusB;
  m_n += factor * n;
  m_h += factor * h;
  return true;
}

CStabilEnveisRec::LoadSums CStabilEnveisRec::GetLoadSums() const {
  LoadSums sums;
  sums.plusA = m_plusA, sums.minusA = m_minusA, sums.minusB = m_minusB, sums.plusB = m_plusB;
  sums.n = m_n, sums.h = m_h, sums.c1 = m_c1, sums.c2 = m_c2, sums.c3 = m_c3;
  return sums;
}

void CStabilEnveisRec::SetLoadSums(const LoadSums& sums) {
  m_plusA = sums.plusA, m_minusA = sums.minusA, m_minusB = sums.minusB, m_plusB = sums.plusB;
  m_n = sums.n, m_h = sums.h, m_c1 = sums.c1, m_c2 = sums.c2, m_c3 = sums.c3;
}

// The base part is filled first and the second direction added, so the one struct serves both
// classes; for a one-way record these extra fields stay zero.
CStabilEnveisRec::LoadSums CStabilToveisRec::GetLoadSums() const {
  LoadSums sums = CStabilEnveisRec::GetLoadSums();
  sums.plusNA = m_plusNA, sums.minusNA = m_minusNA, sums.plusNB = m_plusNB, sums.minusNB = m_minusNB;
  sums.hz = m_hz;
  return sums;
}

void CStabilToveisRec::SetLoadSums(const LoadSums& sums) {
  CStabilEnveisRec::SetLoadSums(sums);
  m_plusNA = sums.plusNA, m_minusNA = sums.minusNA, m_plusNB = sums.plusNB, m_minusNB = sums.minusNB;
  m_hz = sums.hz;
}

bool CStabilEnveisRec::AddCorrectionLoads(double c1, double c2, double c3, double factor) {
  m_c1 += factor * c1;
  m_c2 += factor * c2;
  m_c3 += factor * c3;
  return true;
}

// The vertical force goes in once, through AddLoads, and serves both directions; the remaining
// sums belong to the length direction.
bool CStabilToveisRec::AddLoads2D(double plusA, double minusA, double minusB, double plusB, double n, double hx,
                                  double plusNA, double minusNA, double plusNB, double minusNB, double hz,
                                  double factor) {
  AddLoads(plusA, minusA, minusB, plusB, n, hx, factor);
  m_plusNA += factor * plusNA;
  m_minusNA += factor * minusNA;
  m_plusNB += factor * plusNB;
  m_minusNB += factor * minusNB;
  m_hz += factor * hz;
  return true;
}

// The moment about edge A divided by the vertical force is the resultant's distance from that
// edge, and e is its offset from the middle. For a width of 2000 mm, a moment of -80 and n = -100
// the distance is 0.8 m, e is 0.2 m and the effective width 1600 mm. On failure effWidth, n and h
// are left untouched.
bool CStabilEnveisRec::CalcEccentricity(double width, double& effWidth, double& e, double& n, double& h, int& code) {
  if (m_n >= 0) {
    e = 0;
    code = SOIL_ERR_UPLIFT;
    return false;
  }
  e = width / 2000.0 - (m_plusA + m_minusA) / m_n;
  // An offset below a hundredth of a millimetre is rounding noise and counts as central, which
  // also keeps its sign from mattering.
  if (std::fabs(e) < 1e-5) e = 0;
  // Becomes zero or negative when the resultant lies at or beyond an edge; UpdateEnvelope tests
  // for that before it divides.
  effWidth = width - 2.0 * 1000.0 * std::fabs(e);
  n = m_n;
  h = m_h;
  return true;
}

bool CStabilEnveisRec::CalcEccentricityWithBoltForce(double width, double& effWidth, double& e, double& n, double& h,
                                                     int& code) {
  // Uses the bolt force that the latest UpdateEnvelope call left behind, so the result depends on
  // the pass before. The force acts 0.1 m inside the far edge: with a width of 2000 mm the lever
  // is 1.9 m, and 50 adds -95 to the moment and -50 to the vertical sum.
  const double q = m_lastBolt;
  const double lever = width / 1000.0 - 0.1;
  if (q > 0) AddLoads(0, -lever * q, 0, 0, -q, 0, 1.0);
  const bool ok = CalcEccentricity(width, effWidth, e, n, h, code);
  // The bolt's share is taken out again whether or not the calculation succeeded, so the sums stay
  // those of the loads. The n already handed back still includes it.
  if (q > 0) AddLoads(0, -lever * q, 0, 0, -q, 0, -1.0);
  return ok;
}

bool CStabilToveisRec::CalcEccentricityZ(double length, double& effLength, double& eZ, double& hz, int& code) {
  if (m_n >= 0) {
    eZ = 0;
    code = SOIL_ERR_UPLIFT;
    return false;
  }
  // Moments of downward loads are positive in this direction, the reverse of the width direction,
  // hence the plus sign. For a length of 3000 mm, a moment of 120 and n = -100, eZ is -1.2 + 1.5 =
  // 0.3 m and the effective length 2400 mm.
  eZ = (m_minusNA + m_plusNA) / m_n + length / 2000.0;
  effLength = length - 2.0 * 1000.0 * std::fabs(eZ);
  hz = m_hz;
  return true;
}

// Finds the share of the correction loads that moves the resultant to the middle of the width, by
// solving e = 0 for the factor. With half = 1.0, n = -100, an edge moment of -80 and c1 = -40
// alone, it is (-100 + 80) / -40 = 0.5. A negative solution is returned as 0 with false; one above
// 1 is returned as it is, with true but code 4.
bool CStabilEnveisRec::CalcCorrectionFactor(double width, double& factor, int& code) {
  if (m_n >= 0) {
    factor = 0;
    code = SOIL_ERR_UPLIFT;
    return false;
  }
  const double half = width / 2000.0;
  const double m = m_c2 + m_c1 - half * m_c3;
  // Correction loads without a net moment about the middle cannot shift the resultant; 1000 stands
  // in for the division by zero and also sets code 4 below.
  factor = std::fabs(m) <= 1e-19 ? 1000.0 : (half * m_n - (m_plusA + m_minusA)) / m;
  if (factor < 0) {
    factor = 0;
    code = 4;
    return false;
  }
  if (factor > 1) code = 4;
  return true;
}

// Returns the ratio of this pass even when the stored one is larger, so a caller that wants to
// know whether it governed must read the column before the call. On a tie the moments of edge A
// are kept.
double CStabilEnveisRec::KeepOverturning(const int (&columns)[3], double factor, double destabilisingA,
                                         double stabilisingA, double destabilisingB, double stabilisingB) {
  const double r1 = Ratio(factor, destabilisingA, stabilisingA);
  const double r2 = Ratio(factor, destabilisingB, stabilisingB);
  const double r = std::max(r1, r2);
  if (r > m_values[columns[0]]) {
    m_values[columns[0]] = static_cast<float>(r);
    m_values[columns[1]] = static_cast<float>(r1 >= r2 ? destabilisingA : destabilisingB);
    m_values[columns[2]] = static_cast<float>(r1 >= r2 ? stabilisingA : stabilisingB);
  }
  return r;
}

double CStabilEnveisRec::UpdateOverturning(double, double factor) {
  // The roles swap between the edges: about A the plus sum overturns and the minus sum holds,
  // about B the other way round.
  return KeepOverturning({colOverturning, colDestabilising, colStabilising}, factor, m_plusA, m_minusA, m_minusB,
                         m_plusB);
}

double CStabilToveisRec::UpdateOverturningZ(double, double factor) {
  // About the X axis a load's moment is positive where it tips the footing
  // over towards z = L: about the edge z = L the positive moments overturn
  // and the negative ones (the weights') hold the footing down; about the
  // edge z = 0 the other way round.
  return KeepOverturning({colOverturningZ, colDestabilisingZ, colStabilisingZ}, factor, m_minusNA, m_plusNA, m_plusNB,
                         m_minusNB);
}

void CStabilEnveisRec::UpdateSliding(double force, double resistance, int type, int& warning) {
  if (resistance > 0 && type == GEO_COMBINATION_GEO) {
    const double s = force / resistance;
    // The warning is raised only by a pass that exceeds the stored ratio: 90 against a resistance
    // of 80 gives 1.125 and warns if nothing higher is stored.
    if (s > m_values[colSliding]) {
      m_values[colSliding] = static_cast<float>(s);
      if (s > 1) warning |= SOIL_WARN_SLIDING;
    }
  } else {
    // Once FLT_MAX is stored, no ordinary ratio exceeds it, so the column stays so marked until
    // Reset clears it.
    m_values[colSliding] = FLT_MAX;
  }
}

// Overwrites without comparing; the callers decide whether the pass governs. The eccentricity
// comes in metres and is stored in millimetres.
void CStabilEnveisRec::TakePressure(double effWidth, double e, double pressure) {
  m_values[colEffectiveWidth] = static_cast<float>(effWidth);
  m_values[colPressure] = static_cast<float>(pressure);
  m_values[colEccentricity] = static_cast<float>(1000.0 * e);
  m_changed = true;
}

bool CStabilEnveisRec::UpdateEnvelope(double effWidth, double e, double, double capacity, double slidingResistance,
                                      double boltForce, int type, int& warning) {
  m_changed = false;
  // The factor 1000 turns the width from millimetres to metres: n = -320 on 1600 mm gives 200.
  // Without an effective width the pressure counts as unlimited, so such a pass outranks those
  // with a finite one.
  const double qv = effWidth > 0 ? -(1000.0 * m_n / effWidth) : FLT_MAX;
  const double u = capacity > 0 ? qv / capacity : FLT_MAX;
  switch (type) {
    case GEO_COMBINATION_GEO:
      // A pass without capacity has no ratio to govern with.
      if (capacity > 0 && u > m_values[colBearing]) {
        // The highest utilisation governs here, not the highest pressure, and capacity, width and
        // pressure are stored from the same pass so that the row agrees with itself.
        m_values[colBearing] = static_cast<float>(u);
        m_values[colCapacity] = static_cast<float>(capacity);
        TakePressure(effWidth, e, qv);
        if (u > 1) warning |= SOIL_WARN_BEARING;
      } else if (capacity <= 0) {
        if (qv > m_values[colPressure]) TakePressure(effWidth, e, qv);
        m_values[colBearing] = FLT_MAX;
        m_values[colCapacity] = 0;
      }
      m_values[colOverturning] = FLT_MAX;
      break;
    case 0:
    case 1:
    case 2:
    case 3:
      // These types are compared by ground pressure alone; the ratio columns are marked as having
      // no value.
      if (qv > m_values[colPressure]) TakePressure(effWidth, e, qv);
      m_values[colBearing] = m_values[colCapacity] = m_values[colOverturning] = FLT_MAX;
      break;
    case GEO_COMBINATION_EQU: {
      // Read before UpdateOverturning, which may overwrite the column; afterwards a pass that
      // governs could not be told from one that does not.
      const double old = m_values[colOverturning];
      const double r = UpdateOverturning(0, 1.0);
      if (r > old) {
        TakePressure(effWidth, e, qv);
        if (m_values[colOverturning] > 1.00001) warning |= kWarnOverturning;
      } else if (m_values[colOverturning] == 0 && qv > m_values[colPressure]) {
        TakePressure(effWidth, e, qv);
        m_values[colDestabilising] = static_cast<float>(m_plusA);
        m_values[colStabilising] = static_cast<float>(m_minusA);
      }
      m_values[colBearing] = m_values[colCapacity] = FLT_MAX;
      break;
    }
    default: break;
  }
  UpdateSliding(std::fabs(m_h), slidingResistance, type, warning);
  m_values[colBoltForce] = static_cast<float>(std::max<double>(m_values[colBoltForce], boltForce));
  // The column above keeps the largest bolt force of the run, while this keeps the latest for
  // CalcEccentricityWithBoltForce.
  m_lastBolt = boltForce;
  return true;
}

bool CStabilEnveisRec::KeepSlidingFailure(double effWidth, double e, double ratio) {
  m_changed = false;
  m_values[colSliding] = static_cast<float>(std::max<double>(m_values[colSliding], ratio));
  // No pass has computed a bearing yet: marked so, so that the first that
  // does takes its place.
  if (m_values[colBearing] <= 0) {
    // The mark is a large negative number, so any computed utilisation beats it in UpdateEnvelope.
    // It also passes the test above again, which lets a later failing pass with a higher pressure
    // replace the pressure shown.
    m_values[colBearing] = m_values[colCapacity] = -kNotComputed;
    const double qv = effWidth > 0 ? -(1000.0 * m_n / effWidth) : 0.0;
    if (qv > m_values[colPressure]) TakePressure(effWidth, e, qv);
  }
  m_values[colOverturning] = FLT_MAX;
  return true;
}

bool CStabilToveisRec::UpdateEnvelope(double effWidth, double effLength, double eX, double eZ, double,
                                      double capacityAcross, double capacityAlong, double slidingResistance, int type,
                                      int& warning) {
  m_changed = false;
  // Sizes are in millimetres, hence 1e6: n = -480 on 1600 by 2400 mm gives 125. With capacities of
  // 250 across and 200 along, the utilisation is the larger of 0.5 and 0.625.
  const double qv = effWidth > 0 && effLength > 0 ? -(1e6 * m_n / (effWidth * effLength)) : FLT_MAX;
  const double u =
      capacityAcross > 0 && capacityAlong > 0 ? std::max(qv / capacityAcross, qv / capacityAlong) : FLT_MAX;
  auto takeAll = [&] {
    m_values[colEffectiveWidth] = static_cast<float>(effWidth);
    m_values[colEffectiveLength] = static_cast<float>(effLength);
    m_values[colEccentricity] = static_cast<float>(1000.0 * eX);
    m_values[colEccentricityZ] = static_cast<float>(1000.0 * eZ);
    m_values[colPressure] = static_cast<float>(qv);
    m_changed = true;
  };
  switch (type) {
    case GEO_COMBINATION_GEO:
      if (capacityAcross > 0 && capacityAlong > 0 && u > m_values[colBearing]) {
        m_values[colBearing] = static_cast<float>(u);
        takeAll();
        m_values[colCapacity] = static_cast<float>(capacityAcross);
        m_values[colCapacityAlong] = static_cast<float>(capacityAlong);
        if (u > 1) warning |= SOIL_WARN_BEARING;
      } else if (capacityAcross <= 0 || capacityAlong <= 0) {
        if (qv > m_values[colPressure]) takeAll();
        m_values[colBearing] = m_values[colCapacity] = m_values[colCapacityAlong] = FLT_MAX;
      }
      m_values[colOverturning] = FLT_MAX;
      break;
    case 0:
    case 1:
    case 2:
    case 3:
      if (qv > m_values[colPressure]) takeAll();
      m_values[colBearing] = m_values[colCapacity] = m_values[colCapacityAlong] = m_values[colOverturning] = FLT_MAX;
      break;
    case GEO_COMBINATION_EQU: {
      // Both old ratios are read before the update calls write to their columns. The directions
      // are judged separately, so the width and the length shown may come from different passes.
      const double oldX = m_values[colOverturning];
      const double oldZ = m_values[colOverturningZ];
      const double rX = UpdateOverturning(0, 1.0);
      if (rX > oldX) {
        m_values[colEffectiveWidth] = static_cast<float>(effWidth);
        m_values[colEccentricity] = static_cast<float>(1000.0 * eX);
      } else if (oldX == 0 && qv > m_values[colPressure]) {
        m_values[colEffectiveWidth] = static_cast<float>(effWidth);
        m_values[colDestabilising] = static_cast<float>(m_plusA);
        m_values[colStabilising] = static_cast<float>(m_minusA);
        m_values[colEccentricity] = static_cast<float>(1000.0 * eX);
      }
      const double rZ = UpdateOverturningZ(0, 1.0);
      if (rZ > oldZ) {
        m_values[colEffectiveLength] = static_cast<float>(effLength);
        m_values[colEccentricityZ] = static_cast<float>(1000.0 * eZ);
      } else if (oldZ == 0 && qv > m_values[colPressure]) {
        m_values[colEffectiveLength] = static_cast<float>(effLength);
        m_values[colDestabilisingZ] = static_cast<float>(m_minusNA);
        m_values[colStabilisingZ] = static_cast<float>(m_plusNA);
        m_values[colEccentricityZ] = static_cast<float>(1000.0 * eZ);
      }
      // The pressure follows the larger of the two ratios. With 0.6 and 0.4 stored, a pass giving
      // 0.5 along the length updates that direction's columns, but the larger stays 0.6, so the
      // pressure and m_changed do not follow.
      const double now = std::max<double>(m_values[colOverturning], m_values[colOverturningZ]);
      if (now > std::max(oldX, oldZ)) {
        m_changed = true;
        m_values[colPressure] = static_cast<float>(qv);
        if (now > 1.0) warning |= kWarnOverturning;
      } else if (now == 0 && qv > m_values[colPressure]) {
        m_changed = true;
        m_values[colPressure] = static_cast<float>(qv);
      }
      m_values[colBearing] = m_values[colCapacity] = m_values[colCapacityAlong] = FLT_MAX;
      break;
    }
    default: break;
  }
  // Sliding is checked along the resultant of the two horizontal forces: 30 and 40 act as 50.
  UpdateSliding(std::sqrt(m_hz * m_hz + m_h * m_h), slidingResistance, type, warning);
  return true;
}

void CStabilEnveisInfo::AttachByType(CTvxRecord* problem, int type) {
  const int id = type == GEO_COMBINATION_EQU ? 914 : type == GEO_COMBINATION_GEO ? 913 : 911;
  CTvxRecordList** slot = problem ? problem->GetListSlot(id) : nullptr;
  CTvxRecordList** combinations = problem ? problem->GetListSlot(TEK_LIST_COMBINATIONS) : nullptr;
  // Without a problem record or a list of the type nothing is attached. A missing combination list
  // does not stop it; column 0 is then set up with a null list.
  if (!slot || !*slot) return;
  CTvxSpreadInfo::AttachSource(*slot);
  SetMainSource(*slot);
  SetColumn(0, CStabilEnveisRec::colCombination, CKombTvxRec::colName, combinations ? *combinations : nullptr);
  // View and record columns share their numbers. LastColumn is virtual, so the same loop ends at
  // 10 for the one-way layout and at 16 for the two-way one.
  for (int c = CStabilEnveisRec::colEffectiveWidth; c <= LastColumn(); ++c) SetColumn(c, c);
}
