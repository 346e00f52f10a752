/*
 * Turns the section forces of a load combination into rows for the section checks, and makes the
 * child records those forces live in. The administrators add a statics object to a member that has
 * none, and a force record for each calculated case it lacks. A caller then has the statics object
 * clear old rows and append new ones per combination; a footing or wall member writes moment rows
 * with a reduced shear companion, a column writes one bending and one axial row per section. The
 * rows are appended to the sections' own lists, so clearing must come before adding.
 */
#include "programs/footings/model/footing_members.h"

#include "programs/footings/calculation/footing_plate.h"

#include <algorithm>
#include <cmath>

#include "engine/concrete/rebar_lists.h"
#include "engine/concrete/reinforcement_input.h"
#include "engine/statics/loads.h"
#include "engine/statics/run_record.h"
#include "framework/records/document.h"
#include "platform/core/archive.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/calculation/section_forces.h"
#include "programs/footings/calculation/footing_parts.h"
#include "programs/footings/model/pad_problem.h"
#include "programs/footings/model/problem.h"
#include "programs/footings/model/footing_layers.h"
#include "programs/footings/model/footing_minimum.h"
#include "programs/footings/calculation/footing_plate.h"

TVX_IMPLEMENT_SERIAL(CGeoEndKreftRec, CTvxEndKreftRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CGeoEndKreft1Rec, CGeoEndKreftRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CGeoEndKreft2Rec, CGeoEndKreftRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CStatikkStavGeo, CStatikkStav, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CStatikkSoyleGeo, CStatikkStavGeo, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_DYNAMIC(CAAStavGeo, CAppAdministrator)
TVX_IMPLEMENT_DYNAMIC(CAATverrGeo, CAppAdministrator)

namespace {
// Member lists of bars entered along the member.
constexpr int kMemberBottomBars = 302, kMemberTopBars = 303;
// Section lists that came with file version 604, and the file version of the old section layout.
constexpr int kListsVersion = 604, kOldLayoutVersion = 603;
constexpr int kCrackResults = 276, kExtraResults = 274;
// The face lists, and the ring lists of a circular column.
constexpr int kReinforcementLists[] = {251, 252, 253, 254, 255, 256};
// Serves twice: as the id of the minimum list and, in CAATverrGeo::CreateList, as the lowest id
// from which a list counts as the engine's.
constexpr int kMinimumList = 261;
// Combination-record columns (list 134).
enum : int {
  // An extreme and the value that goes with it sit in neighbouring columns, so code that picks an
  // extreme must take the companion of the same one. Columns from kMaxM2 on are read for column
  // members only.
  kMaxM = 1,
  kMaxMN = 3,
  kMinM = 4,
  kMinMN = 6,
  kMaxV = 7,
  kMaxVW = 8,
  kMinV = 9,
  kMinVW = 10,
  kMaxN = 11,
  kMaxNM = 12,
  kMinN = 13,
  kMinNM = 14,
  kMaxM2 = 15,
  kMaxM2N = 16,
  kMinM2 = 17,
  kMinM2N = 18,
  kMaxNM2 = 19,
  kMinNM2 = 20
};
// Row columns: combination pointer 0, kind 1.
enum : int { kRowCombination = 0, kRowKind = 1 };

// A missing record or a column beyond the record's values reads as zero, so callers pass the
// result of CombinationRecord on without testing it.
float Col(CKombSnittGeoRec* r, int column) { return r && column <= r->ValueCount() ? r->Value(column) : 0.0f; }

CRarovaProblem* ProblemOf(CTvxRecord* record) { return FindProblem(record); }

// The problem's calculated cases and those of every combination, each
// offered to `add` (a member's or a section's AddLoadCase with -1).
template <class Add>
void AddCalculatedCases(CTvxRecord* record, Add add) {
  // A record that is not yet in a problem gets no cases here; a later update offers them again.
  CRarovaProblem* problem = ProblemOf(record);
  if (!problem) return;
  for (CLastTvxRec* c : TvxRecordsOf<CLastTvxRec>(problem->GetList(GEO_LIST_CALCULATED_CASES))) add(c);
  for (CKombGeoRec* k : TvxRecordsOf<CKombGeoRec>(problem->GetList(TEK_LIST_COMBINATIONS)))
    for (CLastTvxRec* c : TvxRecordsOf<CLastTvxRec>(k->GetCalculatedCases())) add(c);
}
}  // namespace

bool GeoIsPadColumn(CTvxRecord* element, int kind) {
  // The kind is tested first, so the search for the problem runs for column kinds only. An element
  // outside any problem counts as no pad column.
  if (kind != GEO_KIND_RECT_COLUMN && kind != GEO_KIND_CIRCLE_COLUMN) return false;
  return DynamicDowncast<CGFundProblem>(ProblemOf(element)) != nullptr;
}

CStatikkStavGeo* GeoMemberStatics(CStavTvxElem* member) {
  CTvxRecordList* list = member ? member->GetList(TEK_LIST_STATICS_OBJECT) : nullptr;
  if (!list) return nullptr;
  auto* statics = DynamicDowncast<CStatikkStavGeo>(member->GetStatikkObject());
  const bool column = GeoIsPadColumn(member, member->GetInt(CStavTvxElem::colKind));
  // The object is kept when being a CStatikkSoyleGeo agrees with the member being a pad column; a
  // mismatch either way leads to replacement.
  if (statics && (DynamicDowncast<CStatikkSoyleGeo>(statics) != nullptr) == column) return statics;
  // The old object goes before the new one is appended, so the list never holds two. A pointer
  // taken before this call may no longer be the member's object.
  list->RemoveAll(0, nullptr);
  list->Append(nullptr, 0, nullptr);
  return DynamicDowncast<CStatikkStavGeo>(member->GetStatikkObject());
}

// ---------------------------------------------------------------------------
// End forces

void CGeoEndKreftRec::Serialize(CArchive& ar) {
  CTvxEndKreftRec::Serialize(ar);
  if (ar.IsStoring()) {
    m_forces.Serialize(ar);
    return;
  }
  // Reading into a local matrix leaves m_forces with its own shape when the check below throws.
  CTvxMatrise read;
  read.Serialize(ar);
  // A matrix of another shape is not this record's: the file is damaged.
  if (read.GetRows() != 2 || read.GetColumns() != m_forces.GetColumns())
    TvxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
  m_forces = read;
}

// The width is kept, because Serialize and AddEndForces compare against it.
void CGeoEndKreftRec::Reset() { m_forces.SetSize(2, m_forces.GetColumns()); }

bool CGeoEndKreftRec::AddEndForces(int width, const CTvxMatrise& forces) {
  // All tests come before the first addition, so a refused matrix leaves no half-added forces. A
  // matrix larger than needed is accepted and its extra rows and columns are ignored.
  if (width != m_forces.GetColumns() || forces.GetRows() < 2 || forces.GetColumns() < width) return false;
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < width; ++c) m_forces.Element(r, c) += forces.Element(r, c);
  return true;
}

bool CGeoEndKreft1Rec::AddEndForces(int width, const CTvxMatrise& forces) {
  // The base class compares the width with the record's 4 actions, so a 6-wide matrix is passed on
  // as width 4 and its last two columns are left out.
  if (width != 4 && width != 6) return false;
  return CGeoEndKreftRec::AddEndForces(4, forces);
}

bool CGeoEndKreft2Rec::AddEndForces(int width, const CTvxMatrise& forces) {
  if (width == 6) return CGeoEndKreftRec::AddEndForces(6, forces);
  if (width != 4 || forces.GetRows() < 2 || forces.GetColumns() < 4) return false;
  // The narrow matrix is copied into one of full width, since the base class accepts only the
  // record's own 6 columns. Columns 4 and 5 are not written here and must be zero from
  // construction.
  CTvxMatrise wide(2, 6);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 4; ++c) wide.Element(r, c) = forces.Element(r, c);
  return CGeoEndKreftRec::AddEndForces(6, wide);
}

// ---------------------------------------------------------------------------
// Member statics

std::vector<CTvxTverrElem*> CStatikkStavGeo::Sections() {
  CStavTvxElem* member = GetMember();
  // Without a member the list is empty, so the loops over it simply do nothing.
  return member ? TvxRecordsOf<CTvxTverrElem>(member->GetSections()) : std::vector<CTvxTverrElem*>{};
}

CKombSnittGeoRec* CStatikkStavGeo::CombinationRecord(CTvxTverrElem* section, CKombTvxRec* combination) {
  return section ? DynamicDowncast<CKombSnittGeoRec>(section->FindCombinationRecord(combination)) : nullptr;
}

CTvxRecord* CStatikkStavGeo::AppendRow(CTvxTverrElem* section, int listId, CKombTvxRec* combination, int kind,
                                       std::initializer_list<std::pair<int, float>> values) {
  CTvxRecordList* rows = section->GetList(listId);
  // Append is given no record and makes one itself; a section without this list yields null, which
  // AddUlsCombination uses to skip the section.
  CTvxRecord* row = rows ? CTvxRecordList::GetAt(rows->Append(nullptr, 0, nullptr)) : nullptr;
  if (!row) return nullptr;
  row->StorePtr(combination, kRowCombination);
  row->StoreInt(kind, kRowKind);
  // Columns 0 and 1 already hold the combination and the kind, so the values passed in must use
  // higher columns.
  for (const auto& [column, value] : values) row->StoreFloat(value, column);
  return row;
}

bool CStatikkStavGeo::ComputeTransformation() {
  // The flag is cleared first, so a failed attempt does not leave an earlier rotation in use. The
  // getters reuse a finished rotation, so after a node has moved this method must be called again.
  m_transformed = false;
  float a[3] = {}, b[3] = {};
  if (!GetStartPoint(a) || !GetEndPoint(b)) return false;
  const double dx = double(b[0]) - a[0], dy = double(b[1]) - a[1], dz = double(b[2]) - a[2];
  // Coinciding nodes give no direction, and the angle below would mean nothing.
  if (std::fabs(dx) + std::fabs(dy) <= 1e-19 && std::fabs(dz) <= 1e-19) return false;
  // Rows (c, -s, 0), (s, c, 0), (0, 0, 1) in the plane of the member; a
  // member out of the first two axes' plane turns in that of the second and
  // third, the first axis standing in for the third.
  const bool flat = std::fabs(dz) < 1e-19;
  // A member along the first axis gets angle 0, one along the second 90 degrees. When the third
  // coordinate differs, dx is left out of the angle: a member straight up the third axis gets 0,
  // and its local axis is then that third axis.
  const double theta = flat ? std::atan2(dy, dx) : std::atan2(dy, dz);
  const double c = std::cos(theta), s = std::sin(theta);
  // Global rows standing for the first, second and third axes of the construction; local columns 0-2.
  const int gx = flat ? 0 : 2, gy = 1, gz = flat ? 2 : 0;
  // Five elements are written below; the other four must be zero after SetSize, also when the
  // rotation is computed again.
  m_globalToLocal.SetSize(3, 3);
  m_globalToLocal.Element(gx, 0) = c;
  m_globalToLocal.Element(gx, 1) = -s;
  m_globalToLocal.Element(gy, 0) = s;
  m_globalToLocal.Element(gy, 1) = c;
  m_globalToLocal.Element(gz, 2) = 1;
  // The inverse of a rotation is its transpose, so the rows and columns are just exchanged.
  m_localToGlobal.SetSize(3, 3);
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 3; ++k) m_localToGlobal.Element(r, k) = m_globalToLocal.Element(k, r);
  m_transformed = true;
  return true;
}

const CTvxMatrise* CStatikkStavGeo::GetLocalToGlobal() {
  return m_transformed || ComputeTransformation() ? &m_localToGlobal : nullptr;
}

const CTvxMatrise* CStatikkStavGeo::GetGlobalToLocal() {
  return m_transformed || ComputeTransformation() ? &m_globalToLocal : nullptr;
}

float CStatikkStavGeo::NodeLocal(CKnuteTvxElem* node, int flags, bool start) {
  const CTvxMatrise* t = GetGlobalToLocal();
  auto* support = DynamicDowncast<CKnuteOpplGeoElem>(node);
  // A missing node or a member without direction gives 0, which a caller cannot tell from a node
  // that lies at 0.
  if (!t || !node) return 0.0f;
  // The first local component of a global row vector v is v . column 0.
  auto local = [&](const float v[3]) {
    return float(v[0] * t->Element(0, 0) + v[1] * t->Element(1, 0) + v[2] * t->Element(2, 0));
  };
  float position[3] = {};
  node->GetCoordinates(position);
  float offset[3] = {};
  if (support) support->GetSupportOffset(offset);
  const float o = local(offset);
  float value = 0.0f;
  // The flags are tried in this order, so kNoOffset wins over kOffsetInward and that over
  // kOffsetOutward. With none of them the offset is also left out.
  if (flags & kNoOffset)
    value = 0.0f;
  else if (flags & kOffsetInward)
    value = start ? -o : o;
  else if (flags & kOffsetOutward)
    value = start ? o : -o;
  // With the position flag the result is measured from the global origin along the member axis;
  // without it from the start node, so the start is 0 and the end is the length. An end node at
  // length 3 with offset component 0.1 and kOffsetInward gives 3.1.
  if (flags & kWithPosition)
    value += local(position);
  else if (!start)
    value += GetMember() ? GetMember()->GetLength() : 0.0f;
  return value;
}

float CStatikkStavGeo::GetStartNodeLocal(int flags) {
  CStavTvxElem* member = GetMember();
  return NodeLocal(member ? member->GetStartNode() : nullptr, flags, true);
}

float CStatikkStavGeo::GetEndNodeLocal(int flags) {
  CStavTvxElem* member = GetMember();
  return NodeLocal(member ? member->GetEndNode() : nullptr, flags, false);
}

CStatikkStavGeo::MomentExtremes CStatikkStavGeo::GetMomentExtremes(CKombTvxRec* combination) {
  MomentExtremes e;
  for (CTvxTverrElem* section : Sections()) {
    CKombSnittGeoRec* r = CombinationRecord(section, combination);
    if (!r) continue;
    // The comparison is strict, so of equal moments the first section in list order keeps the
    // position. When no section has a record, the start values of -1e19 and 1e19 remain.
    if (Col(r, kMaxM) > e.largest) {
      e.largest = Col(r, kMaxM);
      e.largestAt = section->GetX();
    }
    if (Col(r, kMinM) < e.smallest) {
      e.smallest = Col(r, kMinM);
      e.smallestAt = section->GetX();
    }
  }
  return e;
}

bool CStatikkStavGeo::ClearUlsRows() {
  // AddUlsCombination only appends, so without this step a new calculation would add its rows to
  // those of the last.
  for (CTvxTverrElem* section : Sections())
    if (CTvxRecordList* rows = section->GetList(TEK_LIST_CAPACITY)) rows->RemoveAll(0, nullptr);
  return true;
}

bool CStatikkStavGeo::ClearSlsRows() {
  for (CTvxTverrElem* section : Sections())
    if (CTvxRecordList* rows = section->GetList(TEK_LIST_CRACK)) rows->RemoveAll(0, nullptr);
  return true;
}

namespace {
// The companion of the shear V at a section, reduced where the support at
// the member's column (wall) end lets the shear of the other sign count.
float AdjustedCompanion(float v, float c, bool allowPositive, bool allowNegative) {
  // With V = 100 and reduction allowed, a companion of -30 gives 70, one of -150 stops at 0, and
  // one of 20 leaves 100. Negative shear mirrors this; without permission V is returned unreduced.
  if (v > 0) return allowPositive ? v + (c > 0 ? 0.0f : std::max(c, -v)) : v;
  if (v < 0) return allowNegative ? v + (c < 0 ? 0.0f : std::min(c, -v)) : v;
  return c;
}
}  // namespace

bool CStatikkStavGeo::AddUlsCombination(CKombTvxRec* combination) {
  CStavTvxElem* member = GetMember();
  if (!member) return true;
  const MomentExtremes e = GetMomentExtremes(combination);
  // Flag 0x6 contains kWithPosition and no offset flag, so this is the start node's place along
  // the axis. A member from 0.2 to 1.5 gives 0.2 and uses its start; one from -1.5 to -0.2, or
  // from 1.5 to 0.2, gives -1.5 and uses its end.
  const bool atStart = GetStartNodeLocal(0x6) > 0.001f;
  CKnuteTvxElem* node = atStart ? member->GetStartNode() : member->GetEndNode();
  const int k = node ? node->GetSupportType() : 0;
  // Types 1 and 3 belong to g only, type 4 to h only, and 2, 5 and 6 to both. Without a node k is
  // 0 and neither holds, so the shear is not reduced.
  const bool g = k == 1 || k == 2 || k == 3 || k == 5 || k == 6;
  const bool h = k == 2 || k == 4 || k == 5 || k == 6;
  for (CTvxTverrElem* section : Sections()) {
    CKombSnittGeoRec* r = CombinationRecord(section, combination);
    const float m1 = Col(r, kMaxM), m2 = Col(r, kMinM);
    // The shear of larger size governs: 80 and -120 give -120 with the companion of the minimum.
    // At equal size the maximum is used.
    const bool second = std::fabs(Col(r, kMaxV)) < std::fabs(Col(r, kMinV));
    const float v = second ? Col(r, kMinV) : Col(r, kMaxV);
    const float c = second ? Col(r, kMinVW) : Col(r, kMaxVW);
    // The sign of the shear turns round between the two ends of a member, so g and h change places
    // with the end that is used.
    const float adjusted = AdjustedCompanion(v, c, atStart ? g : h, atStart ? h : g);
    // The moment's sign picks which extreme of the whole member stands beside the section's own
    // moment; zero goes with the smallest.
    auto limit = [&](float m) { return m > 0 ? e.largest : e.smallest; };
    if (!AppendRow(section, TEK_LIST_CAPACITY, combination, 0,
                   {{3, m1}, {4, limit(m1)}, {6, v}, {7, v}, {8, adjusted}}))
      continue;
    // Equal moments need one row only. Both rows carry the same shear and companion.
    if (m2 < m1)
      AppendRow(section, TEK_LIST_CAPACITY, combination, 1, {{3, m2}, {4, limit(m2)}, {6, v}, {7, v}, {8, adjusted}});
  }
  return true;
}

bool CStatikkStavGeo::AddSlsCombination(CKombTvxRec* combination) {
  for (CTvxTverrElem* section : Sections()) {
    // A section without the list is passed over before its forces are read.
    if (!section->GetList(TEK_LIST_CRACK)) continue;
    CKombSnittGeoRec* r = CombinationRecord(section, combination);
    // A moment is dropped when it is under a tenth of the other and also under 0.5 in size: 0.3
    // beside -40 goes, 3 beside -40 stays.
    float a = Col(r, kMaxM), b = Col(r, kMinM);
    // A small moment of the other sign does not make a row of its own.
    if (std::fabs(a) < 0.1f * std::fabs(b) && std::fabs(a) < 0.5f)
      a = 0;
    else if (std::fabs(b) < 0.1f * std::fabs(a) && std::fabs(b) < 0.5f)
      b = 0;
    if (a > 0) {
      // The part common to both extremes goes in column 3 and the rest in column 4, so they add up
      // to the extreme: 50 and 20 give 20 and 30. With 50 and -20 there is no common part, and two
      // rows arise, 0 and 50, then 0 and -20. Two zero moments give no row.
      const float part = b > 0 ? b : 0.0f;
      AppendRow(section, TEK_LIST_CRACK, combination, 0, {{3, part}, {4, a - part}});
    }
    if (b < 0) {
      const float part = a < 0 ? a : 0.0f;
      AppendRow(section, TEK_LIST_CRACK, combination, 1, {{3, part}, {4, b - part}});
    }
  }
  return true;
}

// ---------------------------------------------------------------------------
// Column statics

bool CStatikkSoyleGeo::CombineOppositeParts(float& a, float& b) {
  // Values of the same sign, or with a zero among them, stay as they are.
  if (!(a * b < 0)) return true;
  // The sizes and the sum are taken before a or b is changed, as the branches below overwrite
  // both. For example, 1 and -200 become 0 and -200; 100 and -99 become 0 and 100, the larger size
  // with the sign of a; 100 and -40 become -40 and 60.
  const float e = std::fabs(a), f = std::fabs(b), s = a + b, m = std::min(e, f);
  if (100 * e < f) {
    a = 0;
  } else if (100 * f < e) {
    b = 0;
  } else if (50 * std::fabs(s) < m) {
    // The two nearly cancel: the larger stands alone.
    if (e > f)
      b = a;
    else
      b = -b;
    a = 0;
  } else if (e > f) {
    a = b;
    b = s;
  } else {
    b = s + a;
    a = std::fabs(s) <= e ? -s : -a;
  }
  return false;
}

bool CStatikkSoyleGeo::AddUlsCombination(CKombTvxRec* combination) {
  return AddColumnRows(combination, TEK_LIST_CAPACITY);
}

bool CStatikkSoyleGeo::AddSlsCombination(CKombTvxRec* combination) {
  return AddColumnRows(combination, TEK_LIST_CRACK);
}

bool CStatikkSoyleGeo::AddColumnRows(CKombTvxRec* combination, int listId) {
  const std::vector<CTvxTverrElem*> sections = Sections();
  // The sections' order matters: the first supplies the moments of the first axis, the second
  // those of the second. These six values are therefore held outside the loop, while the normal
  // forces are read anew for each section.
  float A = 0, B = 0, C = 0, D = 0, E = 0, F = 0;
  for (size_t n = 1; n <= sections.size(); ++n) {
    CTvxTverrElem* section = sections[n - 1];
    CKombSnittGeoRec* r = CombinationRecord(section, combination);
    // Normal forces change sign on the way from the combination record to the row, as do the
    // companions C and D, so both rows use one sign rule.
    float p1 = -Col(r, kMaxN), p2 = -Col(r, kMinN);
    if (n == 1) {
      A = Col(r, kMaxM), B = Col(r, kMinM), C = -Col(r, kMaxMN), D = -Col(r, kMinMN), E = Col(r, kMaxNM),
      F = Col(r, kMinNM);
      if (sections.size() == 1) {
        // One section carries both axes as their resultants.
        A = std::hypot(A, Col(r, kMaxM2));
        // A resultant has no sign, so the branch below for moments of opposite signs is not
        // reached with a single section. Moments of 30 and 40 about the two axes give 50.
        B = std::hypot(B, Col(r, kMinM2));
        E = std::hypot(E, Col(r, kMaxNM2));
        F = std::hypot(F, Col(r, kMinNM2));
        // Taking resultants can reverse the order, for instance when the minimum was a large
        // negative moment; the larger must be A for the difference A - b to be positive.
        if (A < B) std::swap(A, B);
        if (E < 1e-6f && F > 1e-6f) std::swap(E, F);
      }
    } else if (n == 2) {
      A = Col(r, kMaxM2), B = Col(r, kMinM2), C = -Col(r, kMaxM2N), D = -Col(r, kMinM2N), E = Col(r, kMaxNM2),
      F = Col(r, kMinNM2);
    }
    float x1 = 0, y1 = 0, b = B, d = D;
    // Splits the moment into a base b and a remainder x1. Extremes 50 and 20 give 20 and 30, and
    // -20 and -50 give -20 and -30. With opposite signs the larger stands alone on a base of 0, so
    // 50 and -20 give 0 and 50.
    if (b < -1e-6f && A > 1e-6f) {
      if (std::fabs(b) < std::fabs(A)) {
        x1 = A, y1 = C - d, b = 0;
      } else {
        // The order of these assignments counts: x1 and y1 need the old b and d before those are
        // replaced.
        x1 = b, y1 = d - C, b = 0, d = C;
      }
    } else {
      x1 = A - b, y1 = C - d;
      if (b < -1e-19f) x1 = -x1, y1 = -y1, b = A, d = C;
    }
    // Without a base moment, a normal force remainder against its base is turned round: 100 and
    // -30 become 70 and 30, so both parts have one sign.
    if (std::fabs(b) < 1e-6f && y1 * d < 0 && std::fabs(y1) < std::fabs(d)) d = d + y1, y1 = -y1;
    float x2 = 0, y2 = 0, e = E, f = F;
    // The normal force is split in the same way: p1 = 200 and p2 = 500 give a base of 200 and a
    // remainder of 300, while -100 and 300 give 0 and 300.
    if (p2 > 1e-6f && p1 < -1e-6f) {
      if (std::fabs(p2) < std::fabs(p1)) {
        x2 = p1, y2 = e - f, p2 = 0;
      } else {
        x2 = p2, y2 = f - e, p2 = 0, f = e;
      }
    } else {
      x2 = p1 - p2, y2 = f - e;
      if (p2 > 1e-19f) x2 = -x2, y2 = -y2, p2 = p1, f = e;
    }
    // Only the moment parts are joined; the normal force parts go into the row as split above. The
    // returned flag is not needed, as the values are changed in place.
    CombineOppositeParts(b, x1);
    AppendRow(section, listId, combination, 0, {{3, b}, {4, d}, {5, x1}, {6, y1}});
    CombineOppositeParts(e, y2);
    // Both kinds share one layout: columns 3 and 4 hold the base moment and normal force, 5 and 6
    // their remainders. A section without a combination record still gets its two rows, filled
    // with zeros.
    AppendRow(section, listId, combination, 1, {{3, e}, {4, p2}, {5, y2}, {6, x2}});
  }
  return true;
}

// ---------------------------------------------------------------------------
// Administrators

void CAAStavGeo::OnRecordUpdate(CTvxRecord* record, bool restoring) {
  CAppAdministrator::OnRecordUpdate(record, restoring);
  auto* member = DynamicDowncast<CStavTvxElem>(record);
  // Nothing is added during a restore; the children are then left as they are.
  if (restoring || !member) return;
  // The count is tested because updates recur and a member is to have a single statics object.
  if (CTvxRecordList* statics = member->GetList(TEK_LIST_STATICS_OBJECT); statics && statics->GetCount() == 0)
    statics->Append(nullptr, 0, nullptr);
  AddCalculatedCases(member, [&](CLastTvxRec* c) {
    // The search by owner keeps a case from getting a second end force record when the member is
    // updated again.
    if (!TekFindByOwner(member->GetList(TEK_LIST_END_FORCES), c)) member->AddLoadCase(c, -1);
  });
}

CTvxRecord* CAAStavGeo::CreateRecord(CTvxRecord* record, CTvxRecordList* list, int, int) {
  auto* member = DynamicDowncast<CStavTvxElem>(record);
  if (!member || !list) return nullptr;
  const int kind = member->GetInt(CStavTvxElem::colKind);
  // The answer depends on the problem the member stands in, not on its kind alone, so a column
  // made outside its problem gets the one-way classes.
  const bool padColumn = GeoIsPadColumn(member, kind);
  // The record class fixes the width of the end force matrix: 6 actions for a pad column, 4 for
  // other members.
  if (list == member->GetList(TEK_LIST_END_FORCES))
    return padColumn ? static_cast<CTvxRecord*>(new CGeoEndKreft2Rec) : new CGeoEndKreft1Rec;
  if (list == member->GetList(TEK_LIST_STATICS_OBJECT)) {
    if (kind == GEO_KIND_PLATE) return new CGeoPlateStatikk;
    if (padColumn) return new CStatikkSoyleGeo;
    return new CStatikkStavGeo;
  }
  return nullptr;
}

// Null means that this administrator has no list for the id.
CTvxRecordList* CAAStavGeo::CreateList(CTvxRecord*, int listId) {
  switch (listId) {
    case TEK_LIST_SECTIONS:
    case TEK_LIST_END_FORCES:
    case TEK_LIST_STATICS_OBJECT: return new CTvxRecordList;
    case kMemberBottomBars:
    case kMemberTopBars: return new CKLArmSTvxListe;
    default: return nullptr;
  }
}

void CAATverrGeo::OnRecordUpdate(CTvxRecord* record, bool restoring) {
  CAppAdministrator::OnRecordUpdate(record, restoring);
  auto* section = DynamicDowncast<CTvxTverrElem>(record);
  if (restoring || !section) return;
  AddCalculatedCases(section, [&](CLastTvxRec* c) {
    // As for members, a case that already has its section forces is skipped, so repeated updates
    // add no duplicates.
    if (!TekFindByOwner(section->GetList(TEK_LIST_CASE_SECTION_FORCES), c)) section->AddLoadCase(c, -1);
  });
}

CTvxRecord* CAATverrGeo::CreateRecord(CTvxRecord* record, CTvxRecordList* list, int, int) {
  auto* section = DynamicDowncast<CTvxTverrElem>(record);
  if (!section || !list) return nullptr;
  const int kind = section->GetInt(CTvxTverrElem::colKind);
  const bool padColumn = GeoIsPadColumn(section, kind);
  // Pad columns bend about two axes and need the wider records here and for the combinations;
  // CStatikkSoyleGeo reads the second axis from the latter.
  if (list == section->GetList(TEK_LIST_CASE_SECTION_FORCES))
    return padColumn ? static_cast<CTvxRecord*>(new CLastSnitt2GeoRec) : new CLastSnittGeoRec;
  if (list == section->GetList(TEK_LIST_COMBINATION_SECTION_FORCES))
    return padColumn ? static_cast<CTvxRecord*>(new CKombSnitt2GeoRec) : new CKombSnittGeoRec;
  if (list == section->GetList(kMinimumList)) return GeoCreateSectionMinimum(kind);
  // The layer test goes by list id, so one call serves all the section's layer lists, and the kind
  // decides the record.
  if (GeoIsSectionLayerList(section->GetListId(list))) return GeoCreateSectionLayer(kind);
  return nullptr;
}

CTvxRecordList* CAATverrGeo::CreateList(CTvxRecord* record, int listId) {
  if (listId == TEK_LIST_CASE_SECTION_FORCES || listId == TEK_LIST_COMBINATION_SECTION_FORCES)
    return new CTvxRecordList;
  // The engine's lists of a concrete section (reinforcement, minimum, results) are the root's.
  const bool engineList = std::find(std::begin(kReinforcementLists), std::end(kReinforcementLists), listId) !=
                              std::end(kReinforcementLists) ||
                          listId >= kMinimumList;
  // The run record is looked up for engine lists only. Without one the section gets no such list.
  CTekKjoringRec* run = engineList ? TekGetRunRecord(record) : nullptr;
  return run ? run->CreateList(record, listId) : nullptr;
}

bool CAATverrGeo::IsLoadableVersion(CTvxRecord* record, DWORD& loadFlags) {
  // The base class's refusal stands: the code below can turn the answer to false but never back to
  // true.
  bool loadable = CAppAdministrator::IsLoadableVersion(record, loadFlags);
  const int version = record ? record->GetFileVersion() : 0;
  if (version > kOldLayoutVersion) {
    if (version > TvxDocumentApp().GetDataVersion()) loadable = false;
  } else {
    // The flag is added to those already set. A null record counts as version 0 and so takes this
    // path too.
    loadFlags |= 0x10;
  }
  return loadable;
}

bool CAATverrGeo::IsListStored(CTvxRecord* record, CTvxRecordList* child) {
  auto* section = DynamicDowncast<CTvxElemData>(record);
  // Files before version 604 do not contain these three lists; reporting them as stored would make
  // the reader take the data that follows for a list.
  if (section && record->GetFileVersion() < kListsVersion) {
    const int id = section->GetListId(child);
    if (id == TEK_LIST_CRACK || id == kExtraResults || id == kCrackResults) return false;
  }
  return CAppAdministrator::IsListStored(record, child);
}
