#include "framework/records/record_archive.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "framework/records/col_info.h"
#include "framework/records/document.h"
#include "framework/records/input_limits.h"
#include "framework/records/record.h"
#include "framework/records/record_info_trees.h"
#include "framework/records/record_links.h"
#include "framework/records/record_list.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/oblist.h"
#include "platform/core/services.h"

// How a tree is read
//
// Records arrive in file order, and a record may be met first as the target
// of a pointer or as the holder of a back reference, before the list that
// owns it. While the tree is read nothing is linked: pointer targets and back
// references wait in the load below, and records read in full but not yet
// taken by a list wait as loose records. When the outermost read ends well, the links between
// records of the finished tree are made (a back reference only where its
// pointer points back, a missing one added), and loose records that never
// reached a list are deleted. When it fails, the loose records are deleted;
// with no links made, nothing that goes is still pointed at.

namespace {

struct PendingPtr {
  CTvxRecord* owner;
  int column;
  CTvxRecord* target;
};

struct PendingRef {
  CTvxRecord* holder;
  CTvxRecord* referrer;
  int column;
};

struct TreeLoad {
  CArchive* archive = nullptr;
  CObject* top = nullptr;
  std::vector<PendingPtr> ptrs;
  std::vector<PendingRef> refs;
  std::unordered_set<CTvxRecord*> loose;
  // Records whose reading has begun and not ended, outermost first: the list
  // that reads each as its element (none for a pointer's target), and whether
  // a list met it again and took it before its reading ended.
  struct Reading {
    CTvxRecord* record;
    CTvxRecordList* elementOf;
  };
  std::vector<Reading> reading;
  // Records a list took while they were still being read. Should their
  // reading fail, the archive deletes them: the list must let go first, and
  // a record that goes while one of them is in its tree must leave it alone.
  std::unordered_set<CTvxRecord*> takenReading;
  CTvxRecordList* nextElementOf = nullptr;  // the list whose element is read next
  TreeLoad* outer = nullptr;
};

TreeLoad::Reading* FindReading(TreeLoad* load, const CTvxRecord* record) {
  if (!load) return nullptr;
  for (TreeLoad::Reading& r : load->reading)
    if (r.record == record) return &r;
  return nullptr;
}

// Marks a record as being read for the length of its reading.
class CReadingMark {
 public:
  CReadingMark(TreeLoad* load, CTvxRecord* record) : m_pLoad(load) {
    if (!m_pLoad) return;
    m_pLoad->reading.push_back({record, m_pLoad->nextElementOf});
    m_pLoad->nextElementOf = nullptr;
  }
  ~CReadingMark() {
    if (m_pLoad) m_pLoad->reading.pop_back();
  }
  CReadingMark(const CReadingMark&) = delete;
  CReadingMark& operator=(const CReadingMark&) = delete;

 private:
  TreeLoad* m_pLoad;
};

thread_local TreeLoad* t_pLoad = nullptr;

// Stands in the archive's table for a back-reference list or a back
// reference, which are read by hand; lives for the program's life, so a
// damaged file that names one again meets a valid object of the wrong kind.
CObList& ListPlaceholder() {
  static CObList placeholder;
  return placeholder;
}
CTvxRecordRef& RefPlaceholder() {
  static CTvxRecordRef placeholder;
  return placeholder;
}

// A record read in full joins the loose records until a list takes it. A
// record still being read is not loose yet: if its reading fails, the archive
// deletes it.
void NoteLoose(TreeLoad* load, CTvxRecord* record) {
  if (!load || !record || record->GetParentList() || record == load->top) return;
  load->loose.insert(record);
}

void ForgetLoose(TreeLoad* load, CTvxRecord* record) {
  if (load) load->loose.erase(record);
}

// Every record owned, through child lists, by the record or list.
void CollectTree(CObject* top, std::unordered_set<CTvxRecord*>& out) {
  std::vector<CTvxRecordList*> lists;
  if (auto* record = DynamicDowncast<CTvxRecord>(top)) {
    out.insert(record);
    for (CTvxRecordList* child : record->GetChildLists())
      if (child) lists.push_back(child);
  } else if (auto* list = DynamicDowncast<CTvxRecordList>(top)) {
    lists.push_back(list);
  }
  while (!lists.empty()) {
    CTvxRecordList* list = lists.back();
    lists.pop_back();
    for (CTvxRecord* record : list->GetRecords()) {
      if (!out.insert(record).second) continue;
      for (CTvxRecordList* child : record->GetChildLists())
        if (child) lists.push_back(child);
    }
  }
}

template <class T, class Pred>
void EraseIf(std::vector<T>& items, Pred pred) {
  items.erase(std::remove_if(items.begin(), items.end(), pred), items.end());
}

CTvxRecordPtr* PtrMember(CTvxRecord* record, int column) {
  if (record->GetColumnType(column) != TVX_COL_PTR) return nullptr;
  return static_cast<CTvxRecordPtr*>(record->GetColumnData(column));
}

// Starts a tree load for the outermost record or list read from an archive;
// inner reads join it.
class CTreeLoadScope {
 public:
  CTreeLoadScope(CArchive& ar, CObject* top) {
    if (t_pLoad && t_pLoad->archive == &ar) return;
    m_load.archive = &ar;
    m_load.top = top;
    m_load.outer = t_pLoad;
    t_pLoad = &m_load;
    m_bOwner = true;
  }
  ~CTreeLoadScope() {
    if (!m_bOwner) return;
    t_pLoad = m_load.outer;
    if (!m_bDone) Abandon();
  }
  CTreeLoadScope(const CTreeLoadScope&) = delete;
  CTreeLoadScope& operator=(const CTreeLoadScope&) = delete;

  // The read ended well: links the finished tree.
  void Finish() {
    if (!m_bOwner) return;
    m_bDone = true;
    t_pLoad = m_load.outer;
    std::unordered_set<CTvxRecord*> tree;
    CollectTree(m_load.top, tree);
    std::vector<std::pair<CTvxRecord*, int>> linked;  // (owner, column) whose target is set
    for (const PendingPtr& p : m_load.ptrs) {
      if (!tree.count(p.owner) || !p.target || !tree.count(p.target)) continue;
      CTvxRecordPtr* member = PtrMember(p.owner, p.column);
      if (!member) continue;
      member->m_pTarget = p.target;
      member->SetOwner(p.owner, p.column);
    }
    for (const PendingRef& r : m_load.refs) {
      if (!tree.count(r.holder) || !r.referrer || !tree.count(r.referrer)) continue;
      CTvxRecordPtr* member = PtrMember(r.referrer, r.column);
      if (!member || member->m_pTarget != r.holder || r.holder->FindReference(r.referrer, r.column)) continue;
      r.holder->AddReference(r.referrer, r.column);
    }
    for (const PendingPtr& p : m_load.ptrs) {
      CTvxRecordPtr* member = tree.count(p.owner) ? PtrMember(p.owner, p.column) : nullptr;
      if (member && member->m_pTarget && !member->m_pTarget->FindReference(p.owner, p.column))
        member->m_pTarget->AddReference(p.owner, p.column);
    }
    // Records that never reached a list of this tree belong to nobody.
    std::unordered_set<CTvxRecord*> loose;
    loose.swap(m_load.loose);
    for (CTvxRecord* record : loose)
      if (!tree.count(record) && !record->GetParentList()) delete record;
  }

 private:
  void Abandon() {
    std::unordered_set<CTvxRecord*> loose;
    loose.swap(m_load.loose);
    for (CTvxRecord* record : loose)
      if (!record->GetParentList()) delete record;
  }

  TreeLoad m_load;
  bool m_bOwner = false;
  bool m_bDone = false;
};

// How a tree is written
//
// A record is written in full where the file first meets it, which may be at a
// pointer or in a back-reference list inside another record. Records that
// point forward along a chain (spans to nodes to spans ...) would so nest once
// per link: past the reader's depth limit and, for long chains, past the
// stack. Below kMaxWriteNesting records written inside one another, a pointer
// whose target its record finds again by the stored index (ResolvePointer) is
// written as the null tag and that index, and back references whose referrer
// is not written yet are left out (the reader makes them again from the
// pointers); the targets are then written where their own lists write them.
// Small trees nest far less and keep the bytes they always had.
constexpr int kMaxWriteNesting = 64;

// The indexes of the records in their lists while one tree is written: the
// lists do not change meanwhile, and a walk per pointer would make long
// lists slow to write.
struct TreeStore {
  CArchive* archive = nullptr;
  std::unordered_map<const CTvxRecordList*, std::unordered_map<const CTvxRecord*, int>> indexes;
};

thread_local TreeStore* t_pStore = nullptr;

class CTreeStoreScope {
 public:
  explicit CTreeStoreScope(CArchive& ar) {
    if (t_pStore && t_pStore->archive == &ar) return;
    m_store.archive = &ar;
    m_pOuter = t_pStore;
    t_pStore = &m_store;
    m_bOwner = true;
  }
  ~CTreeStoreScope() {
    if (m_bOwner) t_pStore = m_pOuter;
  }
  CTreeStoreScope(const CTreeStoreScope&) = delete;
  CTreeStoreScope& operator=(const CTreeStoreScope&) = delete;

 private:
  TreeStore m_store;
  TreeStore* m_pOuter = nullptr;
  bool m_bOwner = false;
};

// The record's index in its list as GetIndex gives it, from the write's table.
int StoredIndexOf(const CTvxRecord* record) {
  const CTvxRecordList* list = record->GetParentList();
  if (!list || !t_pStore) return record->GetIndex();
  auto [it, made] = t_pStore->indexes.try_emplace(list);
  if (made) {
    int i = 0;
    for (const CTvxRecord* r : const_cast<CTvxRecordList*>(list)->GetRecords()) it->second.emplace(r, i++);
  }
  auto found = it->second.find(record);
  return found == it->second.end() ? -1 : found->second;
}

bool NestedDeeply(const CArchive& ar) { return ar.GetObjectDepth() >= kMaxWriteNesting; }

// Whether the pointer goes to the file as its index alone: deep in a nesting,
// to a record not written yet, that the reader links again from the index (a
// weak pointer is never linked from the file, so its index is all it needs).
bool WritesIndexAlone(CArchive& ar, CTvxRecord* record, const CTvxColInfo* col, int id, const CTvxRecordPtr& ptr) {
  CTvxRecord* target = ptr.m_pTarget;
  if (!target || !NestedDeeply(ar) || ar.IsObjectMapped(target)) return false;
  if (col->GetFlags() & TVX_CF_WEAK_PTR) return true;
  return record->ResolvePointer(id, ptr.m_nStoredIndex) == target;
}

// A record goes while the tree is read. If a list took it while it was being
// read, it leaves that list (its failed reading deletes it). Records of its
// tree whose reading is still going on leave their lists too, since their own
// readings fail with this one and delete them.
void ReleaseTakenReadings(TreeLoad* load, CTvxRecord* going) {
  if (load->takenReading.erase(going) && going->GetParentList()) going->GetParentList()->ReleaseFailedRead(going);
  std::vector<CTvxRecord*> release;
  for (const TreeLoad::Reading& r : load->reading)
    if (r.record != going && load->takenReading.count(r.record)) release.push_back(r.record);
  if (release.empty()) return;
  std::unordered_set<CTvxRecord*> tree;
  CollectTree(going, tree);
  for (CTvxRecord* record : release) {
    if (!tree.count(record)) continue;
    load->takenReading.erase(record);
    if (CTvxRecordList* list = record->GetParentList()) list->ReleaseFailedRead(record);
  }
}

}  // namespace

void TvxForgetRecordOfLoad(CTvxRecord* record) {
  for (TreeLoad* load = t_pLoad; load; load = load->outer) {
    if (!load->takenReading.empty()) ReleaseTakenReadings(load, record);
    ForgetLoose(load, record);
    EraseIf(load->ptrs, [record](const PendingPtr& p) { return p.owner == record || p.target == record; });
    EraseIf(load->refs, [record](const PendingRef& r) { return r.holder == record || r.referrer == record; });
  }
}

namespace {

CTvxDocument* ArchiveDocument(CArchive& ar) { return DynamicDowncast<CTvxDocument>(ar.m_pDocument); }

// A 32-bit value, or a 16-bit one widened with its sign.
int ReadInt(CArchive& ar, DWORD loadFlags) {
  if (loadFlags & TVX_LOAD_16BIT) {
    std::int16_t v = 0;
    ar >> v;
    return v;
  }
  std::int32_t v = 0;
  ar >> v;
  return v;
}

void SetInitialValue(CTvxRecord* /*record*/, const CTvxColInfo* col, void* data) {
  switch (col->GetType()) {
    case TVX_COL_BYTE: *static_cast<BYTE*>(data) = col->GetByteInitialValue(); break;
    case TVX_COL_BOOL: *static_cast<int*>(data) = col->GetBoolInitialValue(); break;
    case TVX_COL_INT: *static_cast<int*>(data) = col->GetIntInitialValue(); break;
    case TVX_COL_LONG: *static_cast<LONG*>(data) = col->GetLongInitialValue(); break;
    case TVX_COL_FLOAT: *static_cast<float*>(data) = col->GetFloatInitialValue(); break;
    case TVX_COL_DOUBLE: *static_cast<double*>(data) = col->GetDoubleInitialValue(); break;
    case TVX_COL_STRING: *static_cast<std::string*>(data) = col->GetStringInitialValue(); break;
    case TVX_COL_TIME: *static_cast<CTime*>(data) = col->GetTimeInitialValue(); break;
    default: break;  // a pointer stays without target
  }
}

}  // namespace

namespace {
thread_local bool t_bOlderFormat = false;

// The load flags the reader of the source's version will have; none when
// the current format is written.
DWORD StoreFlags(CTvxDataSource* source) {
  DWORD flags = 0;
  if (t_bOlderFormat) source->IsLoadableVersion(flags);
  return flags;
}
}  // namespace

CTvxOlderFormatScope::CTvxOlderFormatScope() : m_bPrevious(t_bOlderFormat) { t_bOlderFormat = true; }
CTvxOlderFormatScope::~CTvxOlderFormatScope() { t_bOlderFormat = m_bPrevious; }
bool CTvxOlderFormatScope::IsActive() { return t_bOlderFormat; }

void TvxVersionGate(CTvxDataSource* source, DWORD& loadFlags) {
  loadFlags = 0;
  if (source->IsLoadableVersion(loadFlags)) return;
  if (source->GetFileVersion() > TvxDocumentApp().GetDataVersion())
    AfxMessageBox(IDS_TVX_NEWER_FILE, MB_OK | MB_ICONEXCLAMATION);
  throw CArchiveException(CArchiveException::badSchema);
}

// ---------------------------------------------------------------------------
// Column values

namespace {
// No form lets a value that is not a number in, and every engine takes one for
// a fault: a stored NaN or infinity is damage, refused as any damaged file is.
template <class T>
T ReadFiniteValue(CArchive& ar) {
  T value{};
  ar >> value;
  if (!std::isfinite(value)) throw CArchiveException(CArchiveException::badIndex);
  return value;
}

// A result left not a number is written as the unset value, which shows as not
// computed as well, so that a saved document can always be read again.
template <class T>
T StorableValue(T value, T unset) {
  if (std::isfinite(value)) return value;
  return std::signbit(value) && !std::isnan(value) ? -unset : unset;
}
}  // namespace

void CTvxRecordInfo::WriteColumns(CArchive& ar, CTvxRecord* record) const {
  const DWORD flags = StoreFlags(record);
  // By index: a column entered meanwhile makes the order again.
  for (size_t i = 0; i < MapOrder().size(); ++i) {
    const WORD id = MapOrder()[i];
    if ((flags & TVX_LOAD_COLUMN_STORED) && !record->IsColumnStored(id)) continue;
    const CTvxColInfo* col = FindColumn(id);
    void* data = TvxColumnAddress(record, this, id);
    switch (col->GetType()) {
      case TVX_COL_BYTE: ar << *static_cast<BYTE*>(data); break;
      case TVX_COL_BOOL:
      case TVX_COL_INT: ar << static_cast<std::int32_t>(*static_cast<int*>(data)); break;
      case TVX_COL_LONG: ar << *static_cast<LONG*>(data); break;
      case TVX_COL_FLOAT: ar << StorableValue(*static_cast<float*>(data), TVX_FLOAT_UNSET); break;
      case TVX_COL_DOUBLE: ar << StorableValue(*static_cast<double*>(data), TVX_DOUBLE_UNSET); break;
      case TVX_COL_STRING: ar << std::string_view(*static_cast<std::string*>(data)); break;
      case TVX_COL_TIME: ar << *static_cast<CTime*>(data); break;
      case TVX_COL_PTR: {
        auto* ptr = static_cast<CTvxRecordPtr*>(data);
        if (ptr->m_pTarget) ptr->m_nStoredIndex = StoredIndexOf(ptr->m_pTarget);
        if (WritesIndexAlone(ar, record, col, id, *ptr)) {
          ar.WriteObject(nullptr);
          ar << static_cast<std::int32_t>(ptr->m_nStoredIndex);
        } else {
          ptr->Serialize(ar);
        }
        break;
      }
      default: break;
    }
  }
}

void CTvxRecordInfo::ReadColumns(CArchive& ar, CTvxRecord* record) const {
  DWORD flags = 0;
  TvxVersionGate(record, flags);
  const std::vector<WORD> order = GetMapOrder();
  for (WORD id : order) {
    const CTvxColInfo* col = FindColumn(id);
    void* data = TvxColumnAddress(record, this, id);
    if ((flags & TVX_LOAD_COLUMN_STORED) && !record->IsColumnStored(id)) {
      SetInitialValue(record, col, data);
    } else {
      switch (col->GetType()) {
        case TVX_COL_BYTE: ar >> *static_cast<BYTE*>(data); break;
        case TVX_COL_BOOL:
        case TVX_COL_INT: *static_cast<int*>(data) = ReadInt(ar, flags); break;
        case TVX_COL_LONG: ar >> *static_cast<LONG*>(data); break;
        case TVX_COL_FLOAT: *static_cast<float*>(data) = ReadFiniteValue<float>(ar); break;
        case TVX_COL_DOUBLE: *static_cast<double*>(data) = ReadFiniteValue<double>(ar); break;
        case TVX_COL_STRING: ar >> *static_cast<std::string*>(data); break;
        case TVX_COL_TIME: ar >> *static_cast<CTime*>(data); break;
        case TVX_COL_PTR: {
          auto* ptr = static_cast<CTvxRecordPtr*>(data);
          ptr->Serialize(ar);
          // The target is linked when the whole tree is there; a weak
          // pointer stays without one until code sets it.
          CTvxRecord* target = ptr->m_pTarget;
          ptr->m_pTarget = nullptr;
          if (target && t_pLoad && !(col->GetFlags() & TVX_CF_WEAK_PTR)) t_pLoad->ptrs.push_back({record, id, target});
          break;
        }
        default: break;
      }
    }
    if (flags & TVX_LOAD_AFTER_COLUMN) record->AfterColumnRead(id, ar);
  }
  if ((flags & TVX_LOAD_AFTER_COLUMN) && order.empty()) record->AfterColumnRead(0xffff, ar);
}

// ---------------------------------------------------------------------------
// Pointer values and back references

bool CTvxRecordPtr::IsLoadableVersion(CArchive& ar, DWORD& loadFlags) {
  CTvxDocument* doc = ArchiveDocument(ar);
  return doc ? doc->IsLoadableVersion(loadFlags) : true;
}

void CTvxRecordPtr::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteObject(m_pTarget);
    ar << static_cast<std::int32_t>(m_nStoredIndex);
    return;
  }
  m_nStoredSchema = static_cast<int>(ar.GetObjectSchema());
  CTvxRecord* target = ar.ReadObjectAs<CTvxRecord>();
  DWORD flags = 0;
  if (!IsLoadableVersion(ar, flags)) throw CArchiveException(CArchiveException::badSchema);
  m_nStoredIndex = ReadInt(ar, flags);
  m_pTarget = target;
}

void CTvxRecordRef::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteObject(m_pRecord);
    ar << static_cast<std::int16_t>(m_nColumn);
    return;
  }
  m_nStoredSchema = static_cast<int>(ar.GetObjectSchema());
  CTvxRecord* record = ar.ReadObjectAs<CTvxRecord>();
  std::int16_t column = 0;
  ar >> column;
  int id = column;
  if (record) {
    // A record the program cannot read refuses the file as every record does.
    DWORD flags = 0;
    TvxVersionGate(record, flags);
    if (flags & TVX_LOAD_SHIFT_COLUMN) id += record->GetColumnIdShift(id);
  }
  m_pRecord = record;
  m_nColumn = id;
}

// ---------------------------------------------------------------------------
// Records

void CTvxRecordList::ReleaseFailedRead(CTvxRecord* record) {
  for (CTvxRecordNode* n = m_pHead; n; n = n->next)
    if (n->record == record) {
      Unlink(n);
      break;
    }
  m_pCached = m_pHead;
  m_nCachedIndex = 0;
  record->SetParentList(nullptr);
}

void CTvxRecord::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    CTreeStoreScope store(ar);
    CTvxDataSource::Serialize(ar);
    // The reader makes the lists and reads them: they must be in the file,
    // even when this record never needed them.
    if (m_bNeedsChildLists) CreateChildLists();
    GetRecordInfo()->WriteColumns(ar, this);
    // The back references as a CObList object, or the null tag. The list
    // exists only in the file; the record's own vector gives it an address
    // that no other object of this archive has. Its index is rebuilt only
    // where references went, not on every write of the tree.
    if (m_nEmptyReferences > 0) CompactReferences();
    std::vector<const CTvxRecordRef*> refs;
    for (const auto& ref : m_references)
      if (!NestedDeeply(ar) || !ref->m_pRecord || ar.IsObjectMapped(ref->m_pRecord)) refs.push_back(ref.get());
    if (refs.empty()) {
      ar.WriteObject(nullptr);
    } else {
      ar.WriteClass(RUNTIME_CLASS(CObList));
      ar.MapObject(reinterpret_cast<const CObject*>(&m_references));
      ar.WriteCount(refs.size());
      for (const CTvxRecordRef* ref : refs) ar.WriteObject(ref);
    }
    const DWORD flags = m_childLists.empty() ? 0 : StoreFlags(this);
    for (CTvxRecordList* child : m_childLists)
      if (child && (flags == 0 || IsListStored(child))) child->Serialize(ar);
    return;
  }

  CTreeLoadScope load(ar, this);
  CReadingMark reading(t_pLoad, this);
  CTvxDataSource::Serialize(ar);
  if (CTvxDocument* doc = ArchiveDocument(ar)) SetDocument(doc);
  if (m_bNeedsChildLists) CreateChildLists();
  // Read as the document's tree describes the class.
  if (m_pRecordInfo && !TvxRecordInfoFitsTree(*this, m_pRecordInfo)) m_pRecordInfo = nullptr;
  GetRecordInfo()->ReadColumns(ar, this);
  TvxInputValuesChanged();

  // The back-reference list: the null tag, or a CObList of references that
  // belong to this record alone.
  DWORD objectTag = 0;
  UINT schema = 0;
  const CRuntimeClass* cls = ar.ReadClass(RUNTIME_CLASS(CObList), &schema, &objectTag);
  if (!cls && objectTag != 0) throw CArchiveException(CArchiveException::badIndex, ar.m_strFileName);
  if (cls) {
    ar.MapObject(&ListPlaceholder());
    const DWORD count = ar.ReadCount();
    for (DWORD i = 0; i < count; ++i) {
      const CRuntimeClass* refClass = ar.ReadClass(RUNTIME_CLASS(CTvxRecordRef), &schema, &objectTag);
      if (!refClass) throw CArchiveException(CArchiveException::badIndex, ar.m_strFileName);
      ar.MapObject(&RefPlaceholder());
      ar.SetObjectSchema(schema);
      CTvxRecordRef ref;
      ref.Serialize(ar);
      if (ref.m_pRecord && t_pLoad) t_pLoad->refs.push_back({this, ref.m_pRecord, ref.m_nColumn});
    }
  }

  if (!m_childLists.empty()) {
    DWORD flags = 0;
    TvxVersionGate(this, flags);
    const std::vector<CTvxRecordList*> children = m_childLists;
    for (CTvxRecordList* child : children) {
      if (!child) continue;
      if (flags != 0 && !IsListStored(child)) continue;
      child->Serialize(ar);
    }
  }
  NoteLoose(t_pLoad, this);
  load.Finish();
}

// ---------------------------------------------------------------------------
// Record lists

void CTvxRecordList::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    CTreeStoreScope store(ar);
    CTvxDataSource::Serialize(ar);
    ar << static_cast<std::int32_t>(m_nMaxCount) << static_cast<std::int32_t>(m_nOwned);
    ar.WriteCount(static_cast<ULONGLONG>(m_nCount));
    for (CTvxRecordNode* node = m_pHead; node; node = node->next) ar.WriteObject(node->record);
    return;
  }

  CTreeLoadScope load(ar, this);
  CTvxDataSource::Serialize(ar);
  if (CTvxDocument* doc = ArchiveDocument(ar)) SetDocument(doc);
  DWORD flags = 0;
  TvxVersionGate(this, flags);
  m_nMaxCount = ReadInt(ar, flags);
  // Whether the list goes with its record is decided by the record that made
  // it (a list can be a member of its record, or made on the heap); a flag
  // read from the file must not make us delete the one or leak the other.
  ReadInt(ar, flags);
  const DWORD count = ar.ReadCount();
  for (DWORD i = 0; i < count; ++i) {
    if (t_pLoad) t_pLoad->nextElementOf = this;
    CTvxRecord* record = ar.ReadObjectAs<CTvxRecord>();
    if (t_pLoad) t_pLoad->nextElementOf = nullptr;
    // A record belongs to one list, and never to a list below itself. One
    // still being read may be met again here when its reading went on at a
    // pointer into the record that owns it (a calculated load case read from
    // a result reaches its combination, whose list holds the case); it is
    // taken unless it is the element of another list or an owner of this one.
    // Owners still being read are not linked yet: their readings say which
    // list reads each one.
    bool refused = !record || record->GetParentList() != nullptr;
    TreeLoad::Reading* reading = refused ? nullptr : FindReading(t_pLoad, record);
    if (reading && reading->elementOf) refused = true;
    for (CTvxRecord* owner = m_pOwner; owner && !refused;) {
      refused = owner == record;
      if (CTvxRecordList* parent = owner->GetParentList()) {
        owner = parent->GetOwnerRecord();
      } else {
        TreeLoad::Reading* read = FindReading(t_pLoad, owner);
        owner = read && read->elementOf ? read->elementOf->GetOwnerRecord() : nullptr;
      }
    }
    if (!refused && t_pLoad && t_pLoad->top == record) refused = true;
    if (refused) throw CArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    LinkAfter(m_pTail, record);
    record->SetParentList(this);
    ForgetLoose(t_pLoad, record);
    if (reading) t_pLoad->takenReading.insert(record);
  }
  m_pCached = m_pHead;
  m_nCachedIndex = 0;
  load.Finish();
}
