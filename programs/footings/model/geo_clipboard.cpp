/*
 * Turns load cases and combinations into byte strings and back, with the column layouts as the
 * only description of what an item holds. Copying binds one layout object to each record in turn
 * and streams its rows into a shared memory file. Pasting runs in two phases: the layouts, bound
 * to prototype records, parse the payload into data groups, and only then is the list emptied if
 * asked and each group applied to a newly appended record. Writer and reader must keep the same
 * order of items, since the stream carries no tags here.
 */
#include "programs/footings/model/geo_clipboard.h"

#include <climits>
#include <cstdint>
#include <vector>

#include "framework/records/clipboard_payload.h"
#include "framework/records/record.h"
#include "framework/records/record_list.h"
#include "framework/records/tvx_helpers.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/load_cases.h"

// Any model other than wall and rectangular gets the strip's name.
const char* GeoLoadCaseListFormat(int model) {
  switch (model) {
    case FOOTING_MODEL_WALL: return "HVNW-EU Rarova Laster Støttemur";
    case FOOTING_MODEL_RECTANGULAR: return "HVNW Rarova Laster Fundament";
    default: return "HVNW Rarova Laster Stripe";
  }
}

const char* GeoOneLoadCaseFormat(int model) {
  switch (model) {
    case FOOTING_MODEL_WALL: return "HVNW Rarova 1 Last Støttemur";
    case FOOTING_MODEL_RECTANGULAR: return "HVNW Rarova 1 Last Fundament";
    default: return "HVNW Rarova 1 Last Stripe";
  }
}

namespace {

std::string Bytes(CSharedFile& file) {
  const std::vector<BYTE> bytes = file.GetBytes();
  return std::string(bytes.begin(), bytes.end());
}

// Reads a payload whole through `read`; false after the box when it is damaged.
template <class Read>
bool ReadWhole(const std::string& bytes, Read read) {
  try {
    // The memory file takes its length as a UINT, so a longer payload would be cut by the cast
    // below.
    if (bytes.size() > UINT_MAX) TvxThrowArchiveException(CArchiveException::endOfFile);
    std::vector<BYTE> copy(bytes.begin(), bytes.end());
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    CArchive ar(&file, CArchive::load);
    std::int32_t count = 0;
    ar >> count;
    // Every item holds at least its int32 row count.
    if (count < 0) TvxThrowArchiveException(CArchiveException::badIndex);
    // Checked before `read` sizes its vectors by the count: a count of 1000 asks for 4000 bytes
    // still to come. Widening first keeps a count of 2^30 from overflowing the product.
    ar.CheckRemaining(static_cast<ULONGLONG>(count) * 4);
    read(ar, count);
  } catch (const CArchiveException&) {
    TvxMessageBox(true, TVX_PASTE_FAILED_TEXT);
    return false;
  } catch (const CMemoryException&) {
    TvxMessageBox(true, TVX_PASTE_FAILED_TEXT);
    return false;
  }
  return true;
}

// Goes up to the owning record and takes its load-case list; null if there is no owner, no slot or
// no list in it.
CTvxRecordList* LoadCasesBeside(CTvxRecordList& list) {
  CTvxRecord* owner = list.GetOwnerRecord();
  CTvxRecordList** slot = owner ? owner->GetListSlot(TEK_LIST_LOAD_CASES) : nullptr;
  return slot ? *slot : nullptr;
}

}  // namespace

std::string GeoCopyLoadCases(CLasterGeoList& list, CLastGeoRec* only) {
  CSharedFile file(GMEM_MOVEABLE | GMEM_SHARE, TVX_PAYLOAD_GROW_BYTES);
  {
    CArchive ar(&file, CArchive::store);
    const std::vector<CLastGeoRec*> cases = only ? std::vector<CLastGeoRec*>{only} : TvxRecordsOf<CLastGeoRec>(&list);
    ar << static_cast<std::int32_t>(cases.size());
    std::unique_ptr<CLastGeoInfo> info(list.CreateCaseInfo());
    for (CLastGeoRec* c : cases) {
      info->BindLoadCase(c);
      info->CopyRows(ar);
    }
    // The archive buffers its output, so it must be closed before Bytes reads the file.
    ar.Close();
  }
  return Bytes(file);
}

bool GeoPasteLoadCases(CLasterGeoList& list, const std::string& bytes, bool wholeList) {
  std::unique_ptr<CLastGeoInfo> info(list.CreateCaseInfo());
  // Gives the layout a record to parse against while the list still stands untouched.
  std::unique_ptr<CTvxRecord> prototype(list.CreateRecord(-1, -1));
  if (!prototype) return false;
  std::vector<CTvxDataGroup> groups;
  const bool whole = ReadWhole(bytes, [&](CArchive& ar, int count) {
    info->BindLoadCase(prototype.get());
    groups.resize(static_cast<size_t>(count));
    for (CTvxDataGroup& g : groups) info->ReadDataGroup(ar, true, g);
  });
  // Runs after a failed read too; the layout outlives the prototype, which is destroyed first.
  info->DetachAll();
  if (!whole) return false;
  // A payload of three cases yields just its first here, and an empty one stays empty.
  if (!wholeList) groups.resize(std::min<size_t>(groups.size(), 1));
  // A whole-list payload with count 0 gets here as well: it clears the list and returns true.
  if (wholeList && list.GetCount() > 0) list.RemoveRange(0, list.GetCount(), 0, nullptr);
  for (const CTvxDataGroup& g : groups) {
    CTvxRecord* added = CTvxRecordList::GetAt(list.Append(nullptr, 0, nullptr));
    if (!added) return false;
    info->BindLoadCase(added);
    info->ApplyDataGroup(g);
  }
  return true;
}

std::string GeoCopyCombinations(CKomberGeoList& list, CKombGeoRec* only) {
  CSharedFile file(GMEM_MOVEABLE | GMEM_SHARE, TVX_PAYLOAD_GROW_BYTES);
  {
    CArchive ar(&file, CArchive::store);
    const std::vector<CKombGeoRec*> all = only ? std::vector<CKombGeoRec*>{only} : TvxRecordsOf<CKombGeoRec>(&list);
    ar << static_cast<std::int32_t>(all.size());
    // Two layouts alternate in the stream, head then rows for each combination, and the paste
    // reads them in that order.
    CKombGeoInfo head;
    CEnkKombGeoInfo rows;
    for (CKombGeoRec* c : all) {
      head.BindCombination(c);
      head.CopyRows(ar);
      rows.BindRows(c->GetRows(), LoadCasesBeside(list));
      rows.CopyRows(ar);
    }
    ar.Close();
  }
  return Bytes(file);
}

bool GeoPasteCombinations(CKomberGeoList& list, const std::string& bytes, bool wholeList) {
  // The rows' indices are resolved against the load cases beside the target list, not those of the
  // list copied from.
  CTvxRecordList* cases = LoadCasesBeside(list);
  std::unique_ptr<CTvxRecord> prototype(list.CreateRecord(-1, -1));
  CEnkKombTvxRec rowPrototype;
  if (!prototype) return false;
  CKombGeoInfo head;
  CEnkKombGeoInfo rows;
  std::vector<CTvxDataGroup> heads, bodies;
  const bool whole = ReadWhole(bytes, [&](CArchive& ar, int count) {
    head.BindCombination(prototype.get());
    rows.BindRows(&rowPrototype, cases);
    heads.resize(static_cast<size_t>(count));
    bodies.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      head.ReadDataGroup(ar, true, heads[static_cast<size_t>(i)]);
      rows.ReadDataGroup(ar, true, bodies[static_cast<size_t>(i)]);
    }
  });
  head.DetachAll();
  rows.DetachAll();
  if (!whole) return false;
  if (!wholeList) {
    heads.resize(std::min<size_t>(heads.size(), 1));
    // Both vectors are read by the same index below, so they are cut to the same length.
    bodies.resize(heads.size());
  }
  if (wholeList && list.GetCount() > 0) list.RemoveRange(0, list.GetCount(), 0, nullptr);
  for (size_t i = 0; i < heads.size(); ++i) {
    auto* added = DynamicDowncast<CKombGeoRec>(CTvxRecordList::GetAt(list.Append(nullptr, 0, nullptr)));
    if (!added) return false;
    head.BindCombination(added);
    // The head goes in before the rows, so that the rows are bound to whichever record stands last
    // in the list once the type is set.
    head.ApplyDataGroup(heads[i]);
    // The type may have made a record of another class.
    added = DynamicDowncast<CKombGeoRec>(list.GetRecord(list.GetCount() - 1));
    if (!added || !added->GetRows()) return false;
    rows.BindRows(added->GetRows(), cases);
    rows.ApplyDataGroup(bodies[i]);
  }
  return true;
}
