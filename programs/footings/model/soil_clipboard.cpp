/*
 * Writes backfill and subsoil records to a byte string, reads them back, and puts the subsoil
 * record on the clipboard by itself. BindSoil ties a descriptor to a record with a fixed column
 * layout, which copying and pasting share. The backfill section precedes the subsoil section in
 * the bytes, so a paste must be given the same set of records as the copy was.
 */
#include "programs/footings/model/soil_clipboard.h"

#include <climits>
#include <vector>

#include "framework/records/clipboard_payload.h"
#include "framework/records/record_list.h"
#include "framework/records/tvx_helpers.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "programs/footings/model/backfill.h"
#include "programs/footings/model/soil_factors.h"
#include "programs/footings/model/subsoil.h"

TVX_IMPLEMENT_DYNAMIC(CGJordUnderInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CGJordBakInfo, CTvxSpreadInfo)

namespace {

// The position in the array is the view column. The kind must stay first, because KindIn looks for
// it in view column 0.
constexpr int kUnderColumns[] = {
    CGJordMatRec::colKind,      CGJordMatRec::colWeight,      CGJordMatRec::colTanPhi,   CGJordMatRec::colAttraction,
    CGJordMatRec::colUndrained, CGJordUnderRec::colRoughness, CGJordMatRec::colCohesion, CGJordMatRec::colRockPressure};
constexpr int kBackfillColumns[] = {CGJordMatRec::colKind,      CGJordMatRec::colWeight,      CGJordMatRec::colTanPhi,
                                    CGJordMatRec::colUndrained, CGJordBakRec::colRoughness,   CGJordBakRec::colPassive,
                                    CGJordMatRec::colCohesion,  CGJordBakRec::colWallFriction};

template <class Info, class Record>
void Bind(Info& info, Record* soil, const int (&columns)[8]) {
  // The qualified name calls the base class's attach directly, and a descriptor already on this
  // record is not attached again.
  if (info.GetSource() != soil) info.CTvxSpreadInfo::AttachSource(soil);
  info.SetMainSource(soil);
  for (int v = 0; v < 8; ++v) info.SetColumn(v, columns[v]);
}

// The kind the payload's row gives view column 0, or -1.
int KindIn(CTvxSpreadInfo& info, const CTvxDataGroup& group) {
  if (group.m_rows.empty()) return -1;
  // Payload cells follow the view's column order, not the column numbers: with the order 2, 0, 1
  // the kind is in cell 1. Only the first row is examined.
  const std::vector<int> order = info.GetColumnOrder();
  for (size_t i = 0; i < order.size() && i < group.m_rows[0].size(); ++i)
    if (order[i] == 0) return group.m_rows[0][i].number;
  return -1;
}

// Applies the group, replacing the record first when its kind changes.
template <class Record, class Info>
void Apply(Record*& record, Info& info, const CTvxDataGroup& group) {
  // The kind comes first because changing it can yield a new record. The descriptor is then bound
  // to that record before the values are applied, and the reference parameter passes the
  // replacement back to the caller.
  const int kind = KindIn(info, group);
  if (kind >= 0 && kind != record->GetKind())
    if (auto* replaced = DynamicDowncast<Record>(record->ChangeTypeColumn(kind, CGJordMatRec::colKind)))
      record = replaced;
  info.BindSoil(record);
  info.ApplyDataGroup(group);
}

}  // namespace

void CGJordUnderInfo::BindSoil(CGJordUnderRec* soil) {
  if (!soil) return;
  Bind(*this, soil, kUnderColumns);
  if (CGJordMatFaktRec* factors = soil->GetFactorRecord())
    for (int f = 0; f < CGJordMatFaktRec::kFactorCount; ++f) SetColumnOfSource(8 + f, f, factors);
}

void CGJordBakInfo::BindSoil(CGJordBakRec* soil) {
  if (soil) Bind(*this, soil, kBackfillColumns);
}

std::string GeoCopySoil(CGJordBakRec* backfill, CGJordUnderRec* subsoil) {
  CSharedFile file(GMEM_MOVEABLE | GMEM_SHARE, TVX_PAYLOAD_GROW_BYTES);
  {
    CArchive ar(&file, CArchive::store);
    if (backfill) {
      CGJordBakInfo info;
      info.BindSoil(backfill);
      info.CopyRows(ar);
    }
    if (subsoil) {
      CGJordUnderInfo info;
      info.BindSoil(subsoil);
      info.CopyRows(ar);
    }
    // Flushes the archive's buffer into the file; bytes fetched before this could lack the end of
    // the data.
    ar.Close();
  }
  const std::vector<BYTE> bytes = file.GetBytes();
  return std::string(bytes.begin(), bytes.end());
}

bool GeoPasteSoil(CGJordBakRec*& backfill, CGJordUnderRec*& subsoil, const std::string& bytes) {
  CGJordBakInfo fillInfo;
  CGJordUnderInfo underInfo;
  CTvxDataGroup fill, under;
  try {
    // CMemFile takes a UINT length, so a longer string would be cut by the cast below. Throwing
    // sends it down the same failure path as unreadable data.
    if (bytes.size() > UINT_MAX) TvxThrowArchiveException(CArchiveException::endOfFile);
    // The file works directly on this buffer, which therefore has to outlive both the file and the
    // archive.
    std::vector<BYTE> copy(bytes.begin(), bytes.end());
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    CArchive ar(&file, CArchive::load);
    if (backfill) {
      fillInfo.BindSoil(backfill);
      fillInfo.ReadDataGroup(ar, true, fill);
    }
    if (subsoil) {
      underInfo.BindSoil(subsoil);
      underInfo.ReadDataGroup(ar, true, under);
    }
  } catch (const CArchiveException&) {
    TvxMessageBox(true, TVX_PASTE_FAILED_TEXT);
    return false;
  } catch (const CMemoryException&) {
    TvxMessageBox(true, TVX_PASTE_FAILED_TEXT);
    return false;
  }
  // Applied only after both sections have been read, so an error in the second one does not leave
  // the first already pasted.
  if (backfill) Apply(backfill, fillInfo, fill);
  if (subsoil) Apply(subsoil, underInfo, under);
  return true;
}

std::unique_ptr<CTvxDataObject> CGJordUnderRec::CreateClipboardData() {
  const UINT format = TvxFindClipboardFormat(GEO_SOIL_FOUNDATION_FORMAT);
  if (format == 0) return nullptr;
  auto data = std::make_unique<CTvxDataObject>();
  data->SetData(format, GeoCopySoil(nullptr, this));
  return data;
}

void CGJordUnderRec::Paste(const CTvxDataObject& data) {
  const UINT format = TvxFindClipboardFormat(GEO_SOIL_FOUNDATION_FORMAT);
  std::string bytes;
  if (format == 0 || !data.GetData(format, bytes)) return;
  // A null backfill makes GeoPasteSoil expect the subsoil section alone, as CreateClipboardData
  // writes it. A change of kind may redirect self to a replacement record, so nothing after the
  // call relies on this object.
  CGJordBakRec* noBackfill = nullptr;
  CGJordUnderRec* self = this;
  GeoPasteSoil(noBackfill, self, bytes);
}
