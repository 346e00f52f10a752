/*
 * Keeps the load cases of a footing problem and turns their single loads into the sums that
 * combinations use. Single loads are appended to a case, then SumSingleLoads fills the moment
 * accumulators, the uplift share and the force columns, and the sum getters read these without
 * recalculating, so it has to run first and again after a load changes. The kind and the owner
 * combination of a case decide in which calculation states it shows. Cases and lists reach their
 * problem through the owner chain, which gives the model type for layouts and clipboard formats
 * and the combinations to search when a case is removed.
 */
#include "programs/footings/model/load_cases.h"

#include <cmath>
#include <utility>
#include <vector>

#include "framework/records/document.h"
#include "framework/records/undo.h"
#include "platform/core/services.h"
#include "programs/footings/model/geo_clipboard.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/single_loads.h"

TVX_IMPLEMENT_SERIAL(CLastGeoRec, CLastTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CLasterGeoList, CTvxRecordList, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBeregneteLasterGeoList, CLasterGeoList, VERSIONABLE_SCHEMA | 510)

IGeoProblemHost* FindGeoProblemHost(CTvxRecord* record) {
  // The walk starts at the record itself, so the problem may be passed directly, and the nearest
  // host wins. The host interface is separate from the record class, hence the dynamic_cast.
  for (CTvxRecord* r = record; r; r = r->GetOwnerRecord())
    if (auto* host = dynamic_cast<IGeoProblemHost*>(r)) return host;
  return nullptr;
}

int FootingStateOfCombinationType(int type) {
  switch (type) {
    case GEO_COMBINATION_EQU: return FOOTING_STATE_STABILITY;
    case GEO_COMBINATION_GEO: return FOOTING_STATE_BEARING;
    case GEO_COMBINATION_STR: return FOOTING_STATE_CAPACITY;
    case GEO_COMBINATION_SLS: return FOOTING_STATE_CRACK;
    default: return 0;
  }
}

void CLastGeoRec::DescribeColumns(CTvxDataExchange& dx) {
  CLastTvxRec::DescribeColumns(dx);
  const TvxColumnOptions<float> force{
      .flags = TVX_CF_USER_MIN | TVX_CF_USER_MAX, .format = "%.0f", .userMin = -100000.0f, .userMax = 100000.0f};
  AddFloatCol(dx, &m_vertical, colVertical, force);
  AddFloatCol(dx, &m_moment, colMoment, force);
  AddFloatCol(dx, &m_horizontal, colHorizontal, force);
  // The initial value equals the member's own default, so a case that never gets a kind counts as
  // the user's.
  AddIntCol(dx, &m_kind, colKind, {.flags = TVX_CF_DEFAULT, .format = "%i", .initial = CALC_CASE_NONE});
  AddPtrCol(dx, &m_ownerCombination, colOwnerCombination, 0);
}

bool CLastGeoRec::IsLoadableVersion(DWORD& loadFlags) {
  const bool loadable = CLastTvxRec::IsLoadableVersion(loadFlags);
  const int version = GetFileVersion();
  // Version 603 gets the flag and the base's answer, 604 to 624 the base's answer alone, and 625
  // is refused whatever the base says. IsColumnStored uses the same lower limit, so the two must
  // change together.
  if (version < FOOTINGS_CALCULATED_CASES_VERSION) {
    loadFlags |= 0x2;  // columns 6 and 7 are absent
    return loadable;
  }
  if (version > FOOTINGS_DATA_VERSION) return false;
  return loadable;
}

bool CLastGeoRec::IsColumnStored(int column) {
  if ((column == colKind || column == colOwnerCombination) && GetFileVersion() < FOOTINGS_CALCULATED_CASES_VERSION)
    return false;
  return CLastTvxRec::IsColumnStored(column);
}

CTvxRecord* CLastGeoRec::CreateRecord(CTvxRecordList* list, int key, int column) {
  // For the case's own loads the key is the load type, which picks the class to create. A type
  // without a class becomes a uniform load, so the list still gets a record.
  if (list && list == GetLoads()) {
    CEnkLastGeoRec* load = CreateFootingLoad(key);
    return load ? load : CreateFootingLoad(FOOTING_LOAD_UNIFORM);
  }
  return CLastTvxRec::CreateRecord(list, key, column);
}

CKombGeoRec* CLastGeoRec::GetOwnerCombination() { return DynamicDowncast<CKombGeoRec>(m_ownerCombination.GetTarget()); }

// Both tests are needed, because a kind can be set on a case that has no owner combination.
bool CLastGeoRec::BelongsToCombination() { return m_kind > 0 && m_ownerCombination.GetTarget() != nullptr; }

// Column and mask play no part; only the case's kind and the state bits count. A ground-pressure
// case owned by a GEO combination gets the bearing bit 0x4, so it passes in state 0x4 and fails in
// 0x20. If the owner is gone the bits are 0 and no state matches.
bool CLastGeoRec::TestMask(int, WORD, int state) {
  int bits = 0;
  switch (m_kind) {
    case CALC_CASE_FOOTING_WEIGHT:
    case CALC_CASE_SOIL_WEIGHT:
    case CALC_CASE_AT_REST_WALL:
      bits = FOOTING_STATE_STABILITY | FOOTING_STATE_BEARING | FOOTING_STATE_CAPACITY | FOOTING_STATE_CRACK;
      break;
    case CALC_CASE_ACTIVE_WALL:
    case CALC_CASE_CORRECTED: bits = FOOTING_STATE_STABILITY | FOOTING_STATE_BEARING; break;
    case CALC_CASE_GROUND_PRESSURE:
    case CALC_CASE_ACTIVE_COMBINATION:
    case CALC_CASE_AT_REST_COMBINATION:
    case CALC_CASE_CORRECTED_COMBINATION: {
      auto* combination = DynamicDowncast<CKombTvxRec>(m_ownerCombination.GetTarget());
      bits = combination ? FootingStateOfCombinationType(combination->GetType()) : 0;
      break;
    }
    default: return false;
  }
  return (state & bits) != 0;
}

CEnkLastGeoRec* CLastGeoRec::AddSingleLoad(int type, CStavTvxElem* member, int direction, int system, float x1,
                                           float x2, float q1, float q2) {
  CTvxRecordList* loads = GetLoads();
  if (!loads) return nullptr;
  const bool trapezoid = type == FOOTING_LOAD_TRAPEZOID;
  // A trapezoid may start at zero as long as its other end carries load. Other types stand on q1
  // alone, so their x2 and q2 are cleared: a uniform load passed with q1 5, x1 1, x2 2 and q2 3 is
  // stored as 5 with three zeros.
  if (std::fabs(q1) < 1e-19f) {
    if (!trapezoid || std::fabs(q2) < 1e-19f) return nullptr;
  } else if (!trapezoid) {
    x2 = 0;
    q2 = 0;
  }
  if (type == FOOTING_LOAD_UNIFORM) x1 = 0;
  CEnkLastGeoRec* made = CreateFootingLoad(type);
  if (!made) made = CreateFootingLoad(FOOTING_LOAD_UNIFORM);
  // The values are stored after the append, through the record read back from the list; without
  // one the call ends before the first store.
  auto* load = DynamicDowncast<CEnkLastGeoRec>(CTvxRecordList::GetAt(loads->Append(made, 0, nullptr)));
  if (!load) return nullptr;
  load->StoreInt(type, CEnkLastTvxRec::colType);
  load->StorePtr(member, CEnkLastTvxRec::colMember);
  load->StoreInt(direction, CEnkLastTvxRec::colInt2);
  load->StoreInt(system, CEnkLastTvxRec::colInt3);
  load->StoreFloat(x1, CEnkLastTvxRec::colX1);
  load->StoreFloat(x2, CEnkLastTvxRec::colExtent);
  load->StoreFloat(q1, CEnkLastTvxRec::colValue1);
  load->StoreFloat(q2, CEnkLastTvxRec::colValue2);
  return load;
}

bool CLastGeoRec::SumSingleLoads(CKnuteTvxElem* pointA, CKnuteTvxElem* pointB, bool moments, bool forces) {
  // The moment sums are cleared only when moments are asked for, so a run for forces alone keeps
  // the earlier ones. The uplift forces are cleared and summed again in every run.
  if (moments) m_plusA = m_minusA = m_plusB = m_minusB = 0;
  if (moments) m_uplift.momentPlusA = m_uplift.momentMinusA = m_uplift.momentMinusB = m_uplift.momentPlusB = 0;
  m_uplift.vertical = m_uplift.horizontal = 0;
  m_hasUplift = false;
  double vertical = forces ? 0.0 : m_vertical;
  double horizontal = forces ? 0.0 : m_horizontal;
  for (CEnkLastGeoRec* load : TvxRecordsOf<CEnkLastGeoRec>(GetLoads())) {
    const bool uplift = load->IsUplift();
    m_hasUplift = m_hasUplift || uplift;
    if (moments) {
      // Positive and negative moments are kept apart, not netted: 30 and -20 leave 30 in one sum
      // and -20 in the other, not 10. A moment of exactly zero goes to the negative sum, where it
      // changes nothing.
      const double a = load->MomentAboutZ(pointA);
      (a > 0 ? m_plusA : m_minusA) += a;
      if (uplift) (a > 0 ? m_uplift.momentPlusA : m_uplift.momentMinusA) += a;
      if (pointB) {
        const double b = load->MomentAboutZ(pointB);
        (b > 0 ? m_plusB : m_minusB) += b;
        if (uplift) (b > 0 ? m_uplift.momentPlusB : m_uplift.momentMinusB) += b;
      }
    }
    double x, y, z, force;
    int direction;
    if ((forces || uplift) && load->GetResultant(x, y, z, force, direction)) {
      const double p = load->GetScale2() * force;
      // The uplift share has the opposite sign to the columns because GetSingleLoadSums negates
      // them. An uplift p of 10 in direction 2 puts -10 in column 3, which reads back as +10, and
      // +10 in the share, so the two cancel in GetSumsWithoutUplift.
      if (forces && direction == 2) vertical -= p;
      if (forces && direction == 1) horizontal += p;
      if (uplift && direction == 2) m_uplift.vertical += p;
      if (uplift && direction == 1) m_uplift.horizontal -= p;
    }
  }
  if (forces) {
    // Written straight, not through the stores (a run sums every case):
    // the undo list is offered the values before, so that a run that does
    // not complete puts them back.
    if (IsUndoRecording()) {
      GetUndoList()->AddItem(new CTvxUndoChangeFloat(this, colVertical, m_vertical));
      GetUndoList()->AddItem(new CTvxUndoChangeFloat(this, colHorizontal, m_horizontal));
    }
    // The sums run in double and are narrowed once at the end. The moment column is not written
    // here.
    m_vertical = static_cast<float>(vertical);
    m_horizontal = static_cast<float>(horizontal);
  }
  return true;
}

CLastGeoRec::Sums CLastGeoRec::GetSingleLoadSums() const {
  Sums s;
  s.momentPlusA = m_plusA;
  s.momentMinusA = m_minusA;
  s.momentMinusB = m_minusB;
  s.momentPlusB = m_plusB;
  s.vertical = -m_vertical;
  s.horizontal = -m_horizontal;
  return s;
}

// The columns are float while the uplift share is double, so a case with nothing but uplift loads
// may leave a small rounding remainder instead of an exact zero.
CLastGeoRec::Sums CLastGeoRec::GetSumsWithoutUplift() const {
  Sums s = GetSingleLoadSums();
  s.momentPlusA -= m_uplift.momentPlusA;
  s.momentMinusA -= m_uplift.momentMinusA;
  s.momentMinusB -= m_uplift.momentMinusB;
  s.momentPlusB -= m_uplift.momentPlusB;
  s.vertical -= m_uplift.vertical;
  s.horizontal -= m_uplift.horizontal;
  return s;
}

bool CLasterGeoList::CanRemoveIndex(int index) {
  CTvxRecord* record = GetRecord(index);
  return record && record->CanCutData() && CanRemove(index);
}

CLastGeoInfo* CLasterGeoList::CreateCaseInfo() {
  // The model's layout carries the case's loads besides its name; the models
  // sit above this library, so their layouts are found by class name.
  static const char* const kModelLayouts[] = {"CLastStotteInfo", "CLastFundInfo", "CLastStripeInfo"};
  IGeoProblemHost* host = FindGeoProblemHost(GetOwnerRecord());
  const int model = host ? host->GetModelType() : -1;
  // The model type is the index into the names, so their order must follow FootingModel and the
  // limit their number. No host, or a class name that is not found, gives the plain layout. Each
  // call makes a new object that the list does not keep.
  if (model >= 0 && model < 3)
    if (const CRuntimeClass* layout = CRuntimeClass::FromName(kModelLayouts[model]))
      if (auto* info = dynamic_cast<CLastGeoInfo*>(layout->CreateObject())) return info;
  return new CLastGeoInfo;
}

namespace {
int ModelOf(CTvxRecord* owner) {
  IGeoProblemHost* host = FindGeoProblemHost(owner);
  // Without a host the list counts as a strip model here, whereas CreateCaseInfo then takes the
  // plain layout.
  return host ? host->GetModelType() : FOOTING_MODEL_STRIP;
}
}  // namespace

std::unique_ptr<CTvxDataObject> CLasterGeoList::CreateClipboardData() {
  const UINT format = TvxFindClipboardFormat(GeoLoadCaseListFormat(ModelOf(GetOwnerRecord())));
  if (format == 0) return nullptr;
  auto data = std::make_unique<CTvxDataObject>();
  data->SetData(format, GeoCopyLoadCases(*this));
  return data;
}

void CLasterGeoList::Paste(const CTvxDataObject& data) {
  const int model = ModelOf(GetOwnerRecord());
  std::string bytes;
  // The list format is tried first and ends the paste, so data that holds both formats replaces
  // the list and appends nothing more.
  if (const UINT whole = TvxFindClipboardFormat(GeoLoadCaseListFormat(model)); whole && data.GetData(whole, bytes)) {
    GeoPasteLoadCases(*this, bytes, true);
    return;
  }
  if (const UINT one = TvxFindClipboardFormat(GeoOneLoadCaseFormat(model)); one && data.GetData(one, bytes))
    GeoPasteLoadCases(*this, bytes, false);
}

bool CLasterGeoList::IsInputComplete() {
  IGeoProblemHost* host = FindGeoProblemHost(GetOwnerRecord());
  if (host && host->GetModelType() == FOOTING_MODEL_WALL) return true;
  return GetCount() > 0;
}

int CBeregneteLasterGeoList::GetViewCalcState(CObject*) {
  CTvxDocument* doc = GetDocument();
  return doc ? doc->GetCalcState() : 0;
}

bool CLastGeoRec::CanBeRemoved(int, DWORD, CObject*) {
  // Opening, closing and the calculation's own cases remove without asking.
  if (TvxDocumentMode == TVX_MODE_RESTORING || TvxDocumentMode == TVX_MODE_CLOSING || m_kind != CALC_CASE_NONE)
    return true;
  CTvxRecordList* parent = GetParentList();
  CTvxRecord* problem = parent ? parent->GetOwnerRecord() : nullptr;
  CTvxRecordList** slot = problem ? problem->GetListSlot(TEK_LIST_COMBINATIONS) : nullptr;
  CTvxRecordList* combinations = slot ? *slot : nullptr;
  // The rows are gathered before the question and removed after it, so Cancel leaves every
  // combination untouched and no list changes while it is being walked.
  std::vector<std::pair<CTvxRecordList*, CTvxRecord*>> uses;
  for (CKombGeoRec* combination : TvxRecordsOf<CKombGeoRec>(combinations))
    for (CEnkKombTvxRec* row : TvxRecordsOf<CEnkKombTvxRec>(combination->GetRows()))
      if (row->GetPtr(CEnkKombTvxRec::colLoadCase) == this) uses.emplace_back(combination->GetRows(), row);
  if (uses.empty()) return true;
  constexpr UINT kRemoveRowsOfCase = 2578;  // "Denne lasten inngår i kombinasjoner. Skal de fjernes fra disse?"
  const int answer = AfxMessageBox(kRemoveRowsOfCase, MB_YESNOCANCEL | MB_ICONQUESTION);
  if (answer == IDCANCEL) return false;
  if (answer == IDYES)
    for (const auto& [rows, row] : uses) rows->RemoveIndex(rows->IndexOf(row), 0, nullptr);
  return true;
}
