#include "engine/concrete/reinforcement_data.h"

#include <algorithm>
#include <cstdint>

#include "engine/statics/elements.h"
#include "framework/records/document.h"
#include "framework/records/input_limits.h"
#include "framework/records/record_archive.h"
#include "framework/records/record_list.h"
#include "platform/core/archive.h"

TVX_IMPLEMENT_SERIAL(CKGenArmTvxRec, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CKGenArmBjeTvxRec, CKGenArmTvxRec, VERSIONABLE_SCHEMA | 613)

// A slab, a footing or a wall without stirrups has a stirrup diameter of 0.
static const TvxZeroForNone kNoStirrups(RUNTIME_CLASS(CKGenArmTvxRec), CKGenArmTvxRec::colStirrupDiameter);

namespace {
constexpr WORD kDiameterFlags = 26;  // program minimum, user minimum and maximum
constexpr WORD kCoverFlags = 27;     // the same with a default
constexpr WORD kSpareFlags = 31;     // and a program maximum
}  // namespace

CKGenArmTvxRec* BetReinforcementDataOf(CTvxRecord* material) {
  if (!material) return nullptr;
  CTvxRecordList* list = *material->GetListSlot(BET_LIST_REINFORCEMENT_DATA);
  if (!list || list->GetCount() == 0) return nullptr;
  return DynamicDowncast<CKGenArmTvxRec>(list->GetRecord(0));
}

// ---------------------------------------------------------------------------
// CKGenArmTvxRec

void CKGenArmTvxRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  AddFloatCol(dx, &m_bottomDiameter, colBottomDiameter,
              {.flags = kDiameterFlags, .format = "%.1f", .initial = 12, .min = 1, .userMin = 3, .userMax = 40});
  AddFloatCol(dx, &m_topDiameter, colTopDiameter,
              {.flags = kDiameterFlags, .format = "%.1f", .initial = 12, .min = 1, .userMin = 3, .userMax = 40});
  AddFloatCol(dx, &m_stirrupDiameter, colStirrupDiameter,
              {.flags = kDiameterFlags, .format = "%.0f", .initial = 10, .min = 1, .userMin = 3, .userMax = 40});
  AddFloatCol(dx, &m_bottomCover, colBottomCover,
              {.flags = kCoverFlags, .format = "%.0f", .initial = 35, .min = 10, .userMin = 15, .userMax = 500});
  AddFloatCol(dx, &m_topCover, colTopCover,
              {.flags = kCoverFlags, .format = "%.0f", .initial = 35, .min = 10, .userMin = 15, .userMax = 500});
  AddFloatCol(dx, &m_sideCover, colSideCover,
              {.flags = kCoverFlags, .format = "%.0f", .initial = 35, .min = 10, .userMin = 15, .userMax = 500});
  AddFloatCol(dx, &m_spare, colSpare, {.flags = kSpareFlags, .format = "%.0f", .max = 15, .userMax = 15});
  AddBoolCol(dx, &m_compressionBars, colCompressionBars, TVX_CF_DEFAULT, 0, 1);
  TekAskColumnFormats(this, dx, BET_LIST_REINFORCEMENT_DATA);
}

// The slab flag follows the columns as a 32-bit value (16 bits in the oldest files).
void CKGenArmTvxRec::Serialize(CArchive& ar) {
  CTvxRecord::Serialize(ar);
  if (ar.IsStoring()) {
    ar << static_cast<std::int32_t>(m_slab);
    return;
  }
  DWORD flags = 0;
  IsLoadableVersion(flags);
  if (flags & TVX_LOAD_16BIT) {
    std::int16_t slab = 0;
    ar >> slab;
    m_slab = slab;
  } else {
    std::int32_t slab = 0;
    ar >> slab;
    m_slab = slab;
  }
}

void CKGenArmTvxRec::OnUpdate(bool restoring) {
  CTvxRecord::OnUpdate(restoring);
  if (restoring) return;
  SetDefaultDiameters();
  ComputeCovers(GetMaterial());
}

bool CKGenArmTvxRec::OnFieldChanged(void* value, DWORD code, CObject* sender, int column) {
  if (!CTvxRecord::OnFieldChanged(value, code, sender, column)) return false;
  if ((code & TVX_SET_VALIDATE_AFTER) && column >= colBottomDiameter && column <= colStirrupDiameter)
    ComputeCovers(GetMaterial());
  return true;
}

void CKGenArmTvxRec::SetSlabKind(int slab) {
  m_slab = slab;
  SetDefaultDiameters();
  ComputeCovers(GetMaterial());
}

void CKGenArmTvxRec::SetDefaultDiameters() {
  const bool slab = IsSlab();
  StoreFloat(slab ? 12.0f : 16.0f, colBottomDiameter);
  StoreFloat(slab ? 12.0f : 16.0f, colTopDiameter);
  StoreFloat(slab ? 0.0f : 10.0f, colStirrupDiameter);
}

void CKGenArmTvxRec::StoreCover(float value, int column) { SetFloat(value, TVX_SET_VALIDATE_AFTER, nullptr, column); }

void CKGenArmTvxRec::ComputeCovers(CTvxRecord* material) {
  CBetRebarMaterial rules(material);
  if (!rules) return;
  const float cnom = rules->GetNominalCover();
  float a = cnom;
  // A beam's bars lie inside its stirrups.
  if (!IsSlab()) a = std::max(cnom, rules->GetBondCover(m_stirrupDiameter)) + m_stirrupDiameter;
  StoreCover(std::max(a, rules->GetBondCover(m_bottomDiameter)), colBottomCover);
  StoreCover(std::max(a, rules->GetBondCover(m_topDiameter)), colTopCover);
  StoreCover(a, colSideCover);
}

// ---------------------------------------------------------------------------
// CKGenArmBjeTvxRec

void CKGenArmBjeTvxRec::DescribeColumns(CTvxDataExchange& dx) {
  CKGenArmTvxRec::DescribeColumns(dx);
  AddFloatCol(dx, &m_flangeDiameter, colFlangeDiameter,
              {.flags = kDiameterFlags, .format = "%.1f", .initial = 12, .min = 1, .userMin = 3, .userMax = 40});
  AddFloatCol(dx, &m_flangeCover, colFlangeCover,
              {.flags = kCoverFlags, .format = "%.0f", .initial = 35, .min = 10, .userMin = 15, .userMax = 500});
  AddBoolCol(dx, &m_topInFlange, colTopInFlange, TVX_CF_DEFAULT, 0, 1);
  AddBoolCol(dx, &m_designFlange, colDesignFlange, TVX_CF_DEFAULT, 0, 0);
  AddBoolCol(dx, &m_flangeInSection, colFlangeInSection, TVX_CF_DEFAULT, 0, 0);
  TekAskColumnFormats(this, dx, kBeamDataRecordType);
}

bool CKGenArmBjeTvxRec::IsLoadableVersion(DWORD& loadFlags) {
  const bool loadable = CKGenArmTvxRec::IsLoadableVersion(loadFlags);
  const int version = GetFileVersion();
  if (version > 612 && version > TvxDocumentApp().GetDataVersion()) return false;
  loadFlags |= TVX_LOAD_COLUMN_STORED;
  return loadable;
}

bool CKGenArmBjeTvxRec::IsColumnStored(int column) {
  if (column >= colFlangeDiameter && column <= colFlangeInSection && GetFileVersion() < kFlangeColumnsVersion)
    return false;
  return CKGenArmTvxRec::IsColumnStored(column);
}

void CKGenArmBjeTvxRec::SetDefaultDiameters() {
  CKGenArmTvxRec::SetDefaultDiameters();
  StoreFloat(12.0f, colFlangeDiameter);
}

void CKGenArmBjeTvxRec::ComputeCovers(CTvxRecord* material) {
  CKGenArmTvxRec::ComputeCovers(material);
  if (CBetRebarMaterial rules(material); rules)
    StoreCover(std::max(rules->GetNominalCover(), m_flangeDiameter), colFlangeCover);
}
