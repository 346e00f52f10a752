/*
 * Implements the base record of the document tree, whose values sit in ordinary members reached
 * through a column description shared by records of the same class and tree. A Set call runs the
 * checks its flags ask for and passes the value to a Store function, which writes the member,
 * offers the old value to the undo list and ends in OnStored. OnStored either serves the progress
 * window of a running calculation or marks the document modified. Pointer columns are mirrored by
 * back references on their targets, so a record that leaves can clear the pointers at it. Child
 * lists hang below a record, and replaced records that undo does not keep wait in a list for
 * deferred deletion.
 */
#include "framework/records/record.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "framework/records/change_view.h"
#include "framework/records/document.h"
#include "framework/records/input_limits.h"
#include "framework/records/program_document.h"
#include "framework/records/record_archive.h"
#include "framework/records/record_info_trees.h"
#include "framework/records/record_list.h"
#include "framework/records/undo.h"
#include "platform/core/exceptions.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"

TVX_IMPLEMENT_SERIAL(CTvxRecord, CTvxDataSource, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTvxRecordPtr, CObject, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTvxRecordRef, CObject, VERSIONABLE_SCHEMA | 510)

CWnd* TvxProgressWindow = nullptr;
// Read by both polling functions, which turn it into an exception. TvxSetProgressWindow clears it,
// so a cancelled run does not stop the next one.
bool TvxCancelRequested = false;

namespace {

// The share done as a fraction from 0 to 1; values outside are clamped only when shown.
double g_calcProgress = 0;
// The whole per cent the progress window shows (-1: none shown yet).
int g_shownPercent = -1;
std::chrono::steady_clock::time_point g_lastPoll;

// The window shows the share done when it has changed by a whole per cent.
void ShowCalcProgress() {
  // The fraction is cut, not rounded: 0.379 shows 37, and 100 appears only when the share reaches
  // 1. A share of 1.2 is clamped and shows 100 as well.
  const int percent = static_cast<int>(std::clamp(g_calcProgress, 0.0, 1.0) * 100.0);
  if (percent == g_shownPercent || TvxCancelRequested) return;
  g_shownPercent = percent;
  if (ITvxCalcProgressService* service = TvxGetCalcProgressService()) service->ShowProgress(TvxProgressWindow, percent);
}

// Arithmetic that runs long between stored values (a bound of a search)
// asks this however often; the window takes its waiting events at most
// every 20 ms, so that Cancel (and Esc) answer within a fraction of a
// second while the asking costs next to nothing.
void PollCalculation() {
  if (!TvxProgressWindow) return;
  // Tested before the time limit, so a cancel noticed by another call ends the run without waiting
  // for the next 20 ms.
  if (TvxCancelRequested) TvxThrowUserException();
  const auto now = std::chrono::steady_clock::now();
  if (now - g_lastPoll < std::chrono::milliseconds(20)) return;
  // The time is taken before the events are handled, so the 20 ms count from the start of this
  // poll and include the time the events take.
  g_lastPoll = now;
  ShowCalcProgress();
  TvxPumpOneMessage();
  // The message just handled may have been the Cancel button, so the flag is tested again.
  if (TvxCancelRequested) TvxThrowUserException();
}

}  // namespace

// Brackets a run: a window starts it, null ends it. Everything left by the previous run is reset,
// and the arithmetic gets its poll function only while a window exists.
void TvxSetProgressWindow(CWnd* window) {
  TvxProgressWindow = window;
  TvxCancelRequested = false;
  g_calcProgress = 0;
  g_shownPercent = -1;
  g_lastPoll = std::chrono::steady_clock::time_point();
  TvxSetCalculationPoll(window ? &PollCalculation : nullptr);
}

void TvxSetCalcProgress(double done) { g_calcProgress = done; }
double TvxGetCalcProgress() { return g_calcProgress; }

// Answers whether a calculation with a window is running, which OnStored uses to tell a run from
// an edit. Unlike PollCalculation it has no time limit and takes a message on every call. A cancel
// leaves it by exception.
bool TvxKeepProgressAlive() {
  if (!TvxProgressWindow) return false;
  ShowCalcProgress();
  TvxPumpOneMessage();
  if (TvxCancelRequested) TvxThrowUserException();
  return true;
}

namespace {
// Bool, int and long columns all live in an int member, so one reader and one copy case serve the
// three types.
bool IsIntSized(int type) { return type == TVX_COL_BOOL || type == TVX_COL_INT || type == TVX_COL_LONG; }

template <class T>
void Negate(T& value) {
  // A byte has no sign and wraps: 5 becomes 251. Strings, times and pointers fall through both
  // branches and stay as they are.
  if constexpr (std::is_same_v<T, BYTE>)
    value = static_cast<BYTE>(-static_cast<int>(value));
  else if constexpr (std::is_arithmetic_v<T>)
    value = -value;
}
}  // namespace

// Takes the back reference away with the pointer, so the target does not go on listing a record
// that no longer points at it.
CTvxRecordPtr::~CTvxRecordPtr() {
  if (m_pTarget && m_pOwner) m_pTarget->RemoveReference(m_pOwner, m_nOwnerColumn);
}

CTvxRecord::~CTvxRecord() {
  // The destroying flag stops the steps below from offering undo items that would name a dying
  // record. The replacing flag has to go, because DeleteOwnedChildren does nothing while it is
  // set.
  m_dwState = (m_dwState | stateDestroying) & ~DWORD{stateReplacing};
  TvxForgetRecordOfLoad(this);
  if (CTvxUndoList* undo = GetUndoList()) undo->ForgetObject(this);
  // Listeners are told while the column listeners still exist; these are deleted next.
  NotifySourceDeleted();
  DeleteColumnListeners();
  // The pointer members of the subclasses are gone already and have taken
  // their back references with them. The rest is released even while undo
  // restores: a record that goes away must not leave pointers at itself.
  DeleteOwnedChildren();
  // Called without keeping detached referrers: the pointers that ReleaseLinks left to records held
  // by undo must be cleared now, or they would point at freed memory.
  ClearReferencesToThis();
  m_pParentList = nullptr;
  // Another record may come where this one was.
  TvxInputValuesChanged();
}

// ---------------------------------------------------------------------------
// Data-source answers

CTvxRecord* CTvxRecord::GetRecord(int) { return this; }
// As a data source a record is a list of one: the position is the record itself, and GetNext
// answers it and ends the walk by setting the position to null.
TvxPosition CTvxRecord::GetPosition(int) { return this; }
CTvxRecord* CTvxRecord::GetNext(TvxPosition& position) {
  position = nullptr;
  return this;
}

void CTvxRecord::NotifyChange(CTvxDataSource* source, DWORD flags, CObject* sender, int column, int row,
                              bool rejected) {
  // A grid over the list hears about the record's values too.
  if (m_pParentList) m_pParentList->NotifyChange(source, flags, sender, column, row, rejected);
  CTvxDataSource::NotifyChange(source, flags, sender, column, row, rejected);
}

// The lists are detached but stay in the collection and are not deleted; DeleteOwnedChildren does
// that.
void CTvxRecord::DetachChildren() {
  for (CTvxRecordList* list : m_childLists) list->Detach();
}

// Only a record in a list gets the list-item node, which is created by its class name. When that
// yields null, the base class supplies the node.
CTvxTreeNodeLink* CTvxRecord::CreateTreeNode(CTvxChangeView* view) {
  if (!GetParentList()) return CTvxDataSource::CreateTreeNode(view);
  CTvxTreeNodeLink* node = TvxCreateTreeNodeOfClass("CHvnListItemNode");
  return node ? node : CTvxDataSource::CreateTreeNode(view);
}

// The cast depends on the IsRecordList test; other data sources are ignored.
void CTvxRecord::RemoveChild(CTvxDataSource* child) {
  if (child && child->IsRecordList()) DetachChild(static_cast<CTvxRecordList*>(child));
}

CTvxDataSource* CTvxRecord::GetParent() const { return m_pParentList; }

// ---------------------------------------------------------------------------
// Record info

void CTvxRecord::SetClassRecordInfo(CTvxRecordInfo*) {}
// Looks the description up by two classes, the record's own and that of its tree, since the same
// record class may be described differently under another root.
CTvxRecordInfo* CTvxRecord::GetClassRecordInfo() const {
  return TvxFindTreeRecordInfo(GetRuntimeClass(), TvxDescribingTreeClass(*this));
}
void CTvxRecord::DescribeColumns(CTvxDataExchange&) {}
void CTvxRecord::OnRecordInfoCreated(CTvxRecordInfo*) {}
// Clearing the flag keeps AttachToList from building the lists again at a second attach. An
// override that creates lists has to clear it too.
void CTvxRecord::CreateChildLists() { m_bNeedsChildLists = false; }
bool CTvxRecord::CanBeRemoved(int, DWORD, CObject*) { return true; }
CTvxRecord* CTvxRecord::CreateRecord(CTvxRecordList*, int, int) { return nullptr; }
// Gives the caller a valid address even though the base has no lists. The slot is shared and
// emptied at each call, so nothing written into it lasts.
CTvxRecordList** CTvxRecord::GetListSlot(int) {
  static CTvxRecordList* emptySlot = nullptr;
  emptySlot = nullptr;
  return &emptySlot;
}
int CTvxRecord::GetListId(CTvxRecordList*) { return 0; }
// All bits of the mask must be present: mask 6 passes with state 7 and fails with state 4.
bool CTvxRecord::TestMask(int, WORD mask, int state) { return (mask & state) == mask; }
int CTvxRecord::GetKeptCalcState(int column) { return m_pParentList ? m_pParentList->GetKeptCalcState(column) : 0; }
CTvxRecord* CTvxRecord::ResolvePointer(int, int) { return nullptr; }
bool CTvxRecord::OnFieldChanged(void*, DWORD, CObject*, int) { return true; }
void CTvxRecord::CopyFrom(CTvxRecord*) {}

namespace {
// The two maps are opposite views of the same registrations: one finds a description by record and
// tree class, the other tells which tree a description was made for. Both are touched only under
// the mutex.
struct TreeInfos {
  std::mutex mutex;
  std::map<std::pair<const CRuntimeClass*, const CRuntimeClass*>, CTvxRecordInfo*> byClass;
  std::unordered_map<const CTvxRecordInfo*, const CRuntimeClass*> treeOf;
};
// A static inside the function is built at first use, so it is ready even when called while other
// static objects are being constructed.
TreeInfos& Trees() {
  static TreeInfos trees;
  return trees;
}
}  // namespace

// Finds the class of the tree's topmost record by climbing the owners. A record without an owner
// is taken to belong under the document's root, and without a document or root its own class
// counts as the tree.
const CRuntimeClass* TvxDescribingTreeClass(const CTvxRecord& record) {
  const CTvxRecord* top = &record;
  while (const CTvxRecord* owner = top->GetOwnerRecord()) top = owner;
  if (top == &record)
    if (const CTvxDocument* doc = record.GetDocument())
      if (const CTvxRecord* root = doc->GetRootRecord()) top = root;
  return top->GetRuntimeClass();
}

CTvxRecordInfo* TvxFindTreeRecordInfo(const CRuntimeClass* recordClass, const CRuntimeClass* treeClass) {
  TreeInfos& trees = Trees();
  std::lock_guard<std::mutex> lock(trees.mutex);
  const auto it = trees.byClass.find({recordClass, treeClass});
  return it == trees.byClass.end() ? nullptr : it->second;
}

// The first description registered for a pair of classes wins, as emplace leaves an existing entry
// alone.
void TvxAddTreeRecordInfo(CTvxRecordInfo* info, const CRuntimeClass* treeClass) {
  TreeInfos& trees = Trees();
  std::lock_guard<std::mutex> lock(trees.mutex);
  trees.byClass.emplace(std::make_pair(info->GetRecordClass(), treeClass), info);
  trees.treeOf.emplace(info, treeClass);
}

// A description that was never registered here has no known tree and counts as fitting, so
// AttachToList does not discard it.
bool TvxRecordInfoFitsTree(const CTvxRecord& record, const CTvxRecordInfo* info) {
  const CRuntimeClass* tree = TvxDescribingTreeClass(record);
  TreeInfos& trees = Trees();
  std::lock_guard<std::mutex> lock(trees.mutex);
  const auto it = trees.treeOf.find(info);
  return it == trees.treeOf.end() || it->second == tree;
}

// Finds the shared description or builds it once, and caches it in the record. The cache can
// become outdated when the record moves under another root, which is why AttachToList checks it.
CTvxRecordInfo* CTvxRecord::DescribeRecordInfo() {
  CTvxRecordInfo* info = GetClassRecordInfo();
  if (!info) {
    info = new CTvxRecordInfo(GetRuntimeClass());
    CTvxDataExchange dx(info);
    DescribeColumns(dx);
    // Registered only after the columns are described, so a lookup does not meet a description
    // that is still empty.
    TvxAddTreeRecordInfo(info, TvxDescribingTreeClass(*this));
    info->LoadUserLimits();
    SetClassRecordInfo(info);
    OnRecordInfoCreated(info);
  }
  m_pRecordInfo = info;
  return m_pRecordInfo;
}

// Answers -1 for an unknown column, so callers can compare types without asking first whether the
// column exists.
int CTvxRecord::GetColumnType(int column) {
  CTvxColInfo* col = GetColInfo(column);
  return col ? col->GetType() : -1;
}
WORD CTvxRecord::GetColumnFlags(int column) {
  CTvxColInfo* col = GetColInfo(column);
  return col ? col->GetFlags() : 0;
}
// Zero marks an input column, and an unknown column answers zero as well.
WORD CTvxRecord::GetColumnResultMask(int column) {
  CTvxColInfo* col = GetColInfo(column);
  return col ? col->GetResultMask() : 0;
}

// An offset is stored instead of an address because the description serves many records. Member
// adds it to the same base pointer, so the two functions have to change together.
std::ptrdiff_t CTvxRecord::OffsetOf(const void* member) const {
  return static_cast<const char*>(member) - reinterpret_cast<const char*>(this);
}

// The column must exist and have type T; nothing is tested here. MemberOfType is the form for
// columns that may be missing or of another type.
template <class T>
T& CTvxRecord::Member(int column) {
  return Member<T>(GetColInfo(column));
}

template <class T>
T& CTvxRecord::Member(const CTvxColInfo* col) {
  return *reinterpret_cast<T*>(reinterpret_cast<char*>(this) + col->GetOffset());
}

template <class T>
T* CTvxRecord::MemberOfType(int column, int type) {
  const CTvxColInfo* col = GetColInfo(column);
  return col && col->GetType() == type ? &Member<T>(col) : nullptr;
}

// ---------------------------------------------------------------------------
// Registration helpers

void CTvxRecord::AddByteCol(CTvxDataExchange& dx, BYTE* member, int id, WORD flags, WORD mask, const char* format,
                            BYTE def, BYTE min, BYTE max, BYTE userMin, BYTE userMax) {
  dx.m_pInfo->DefineByte(id, OffsetOf(member), flags, mask, format, def, min, max, userMin, userMax);
}
void CTvxRecord::AddIntCol(CTvxDataExchange& dx, int* member, int id, WORD flags, WORD mask, const char* format,
                           int def, int min, int max, int userMin, int userMax) {
  dx.m_pInfo->DefineInt(id, OffsetOf(member), flags, mask, format, def, min, max, userMin, userMax);
}
void CTvxRecord::AddLongCol(CTvxDataExchange& dx, LONG* member, int id, WORD flags, WORD mask, const char* format,
                            LONG def, LONG min, LONG max, LONG userMin, LONG userMax) {
  dx.m_pInfo->DefineLong(id, OffsetOf(member), flags, mask, format, def, min, max, userMin, userMax);
}
void CTvxRecord::AddFloatCol(CTvxDataExchange& dx, float* member, int id, WORD flags, WORD mask, const char* format,
                             float def, float min, float max, float userMin, float userMax) {
  dx.m_pInfo->DefineFloat(id, OffsetOf(member), flags, mask, format, def, min, max, userMin, userMax);
}
void CTvxRecord::AddBoolCol(CTvxDataExchange& dx, int* member, int id, WORD flags, WORD mask, int def) {
  dx.m_pInfo->DefineBool(id, OffsetOf(member), flags, mask, def);
}
void CTvxRecord::AddStringCol(CTvxDataExchange& dx, std::string* member, int id, WORD flags, WORD mask,
                              const char* def) {
  dx.m_pInfo->DefineString(id, OffsetOf(member), flags, mask, def);
}
void CTvxRecord::AddPtrCol(CTvxDataExchange& dx, CTvxRecordPtr* member, int id, WORD flags) {
  dx.m_pInfo->DefinePtr(id, OffsetOf(member), flags);
}
void CTvxRecord::RedefineIntCol(CTvxDataExchange& dx, int id, WORD flags, WORD mask, const char* format, int def,
                                int min, int max, int userMin, int userMax) {
  // Takes the offset from the column already in the description, so the class that owns the member
  // has to describe the column before a subclass redefines it.
  dx.m_pInfo->DefineInt(id, TvxColumnOffset(dx.m_pInfo, id), flags, mask, format, def, min, max, userMin, userMax);
}
void CTvxRecord::RedefineFloatCol(CTvxDataExchange& dx, int id, WORD flags, WORD mask, const char* format, float def,
                                  float min, float max, float userMin, float userMax) {
  dx.m_pInfo->DefineFloat(id, TvxColumnOffset(dx.m_pInfo, id), flags, mask, format, def, min, max, userMin, userMax);
}
void CTvxRecord::RedefineStringCol(CTvxDataExchange& dx, int id, WORD flags, WORD mask, const char* def) {
  dx.m_pInfo->DefineString(id, TvxColumnOffset(dx.m_pInfo, id), flags, mask, def);
}

// ---------------------------------------------------------------------------
// Reading

// The readers below look the column up once: a calculation reads columns by
// the hundred thousand.
BYTE CTvxRecord::GetByte(int column) {
  const BYTE* value = MemberOfType<BYTE>(column, TVX_COL_BYTE);
  return value ? *value : 0;
}

// Also reads byte columns, widened to int. Any other type answers 0, as does an unknown column.
int CTvxRecord::GetInt(int column) {
  const CTvxColInfo* col = GetColInfo(column);
  const int type = col ? col->GetType() : -1;
  if (IsIntSized(type)) return Member<int>(col);
  if (type == TVX_COL_BYTE) return Member<BYTE>(col);
  return 0;
}

float CTvxRecord::GetFloat(int column) {
  const float* value = MemberOfType<float>(column, TVX_COL_FLOAT);
  return value ? *value : 0.0f;
}

double CTvxRecord::GetDouble(int column) {
  const double* value = MemberOfType<double>(column, TVX_COL_DOUBLE);
  return value ? *value : 0.0;
}

// For byte and int columns the value is taken as a string id and the table's text is answered, not
// the digits.
std::string CTvxRecord::GetString(int column) {
  const CTvxColInfo* col = GetColInfo(column);
  switch (col ? col->GetType() : -1) {
    case TVX_COL_STRING: return Member<std::string>(col);
    case TVX_COL_BYTE: return TvxLoadString(Member<BYTE>(col));
    case TVX_COL_INT: return TvxLoadString(static_cast<UINT>(Member<int>(col)));
    default: return {};
  }
}

CTime CTvxRecord::GetTime(int column) {
  const CTime* value = MemberOfType<CTime>(column, TVX_COL_TIME);
  return value ? *value : CTime();
}

// Resolves lazily: while there is no target, ResolvePointer may turn the stored index into a
// record. StorePtr then keeps the result, so later calls skip the search, and registers the back
// reference.
CTvxRecord* CTvxRecord::GetPtr(int column) {
  CTvxColInfo* col = GetColInfo(column);
  if (!col || col->GetType() != TVX_COL_PTR) return nullptr;
  CTvxRecordPtr& ptr = Member<CTvxRecordPtr>(col);
  if (!ptr.m_pTarget) {
    CTvxRecord* resolved = ResolvePointer(column, ptr.m_nStoredIndex);
    // A weak pointer answers only a target that code set.
    if (resolved && !(col->GetFlags() & TVX_CF_WEAK_PTR)) StorePtr(resolved, column);
  }
  return ptr.m_pTarget;
}

// ---------------------------------------------------------------------------
// Storing

CTvxUndoList* CTvxRecord::GetUndoList() const {
  CTvxDocument* doc = GetDocument();
  return doc ? doc->GetUndoList() : nullptr;
}

// False without a document or undo list, and during destruction, when an item would refer to a
// record about to be freed.
bool CTvxRecord::IsUndoRecording() const {
  CTvxUndoList* undo = GetUndoList();
  return undo && undo->TakesItems() && !(m_dwState & stateDestroying);
}

// As IsUndoRecording, but also false once this column is journaled: going back needs only the
// first old value, so repeated stores create no further items.
bool CTvxRecord::OffersChangeOf(int column) const {
  CTvxUndoList* undo = GetUndoList();
  return undo && undo->TakesItems() && !(m_dwState & stateDestroying) && !undo->HasJournaled(this, column);
}

// Takes ownership of the item: it goes to the undo list, or is deleted here when there is none.
void CTvxRecord::Offer(CTvxUndoItem* item) {
  if (CTvxUndoList* undo = GetUndoList())
    undo->AddItem(item);
  else
    delete item;
}

namespace {
// Compares exactly, without a tolerance. A NaN is unequal to itself, so storing one over another
// counts as a change.
template <class T>
bool SameValue(const T& a, const T& b) {
  return a == b;
}
// Tells which column types a C++ type may be written to. One int type covers bool, int and long
// columns; a type not listed matches none.
template <class T>
constexpr bool KindMatches(int type) {
  if constexpr (std::is_same_v<T, BYTE>)
    return type == TVX_COL_BYTE;
  else if constexpr (std::is_same_v<T, int>)
    return type == TVX_COL_BOOL || type == TVX_COL_INT || type == TVX_COL_LONG;
  else if constexpr (std::is_same_v<T, float>)
    return type == TVX_COL_FLOAT;
  else if constexpr (std::is_same_v<T, double>)
    return type == TVX_COL_DOUBLE;
  else if constexpr (std::is_same_v<T, std::string>)
    return type == TVX_COL_STRING;
  else if constexpr (std::is_same_v<T, CTime>)
    return type == TVX_COL_TIME;
  else
    return false;
}
}  // namespace

// The common way of every store except pointers: write the member, then compare with the old
// value, and only on a difference report the input change and offer the undo item.
template <class T, class Item>
void CTvxRecord::StoreValue(T value, int column) {
  const CTvxColInfo* col = GetColInfo(column);
  // A value of another kind never goes into a member: the sizes differ.
  if (!col || !KindMatches<T>(col->GetType())) return;
  T& member = Member<T>(col);
  T old = member;
  member = value;
  if (!SameValue(old, value)) {
    // Result columns have a mask and do not count as input, so results written by a run are not
    // reported as changed input.
    if (col->GetResultMask() == 0) TvxInputValueStored(this);
    if (OffersChangeOf(column)) Offer(new Item(this, column, std::move(old)));
  }
  // Runs for an equal value too, so the progress window is served on every store.
  OnStored(column);
}

void CTvxRecord::StoreByte(BYTE value, int column) { StoreValue<BYTE, CTvxUndoChangeByte>(value, column); }
void CTvxRecord::StoreBool(int value, int column) { StoreValue<int, CTvxUndoChangeBool>(value, column); }
void CTvxRecord::StoreInt(int value, int column) { StoreValue<int, CTvxUndoChangeInt>(value, column); }
void CTvxRecord::StoreLong(LONG value, int column) { StoreValue<int, CTvxUndoChangeLong>(value, column); }
void CTvxRecord::StoreFloat(float value, int column) { StoreValue<float, CTvxUndoChangeFloat>(value, column); }
void CTvxRecord::StoreDouble(double value, int column) { StoreValue<double, CTvxUndoChangeDouble>(value, column); }
void CTvxRecord::StoreString(const std::string& value, int column) {
  StoreValue<std::string, CTvxUndoChangeString>(value, column);
}
void CTvxRecord::StoreTime(const CTime& value, int column) { StoreValue<CTime, CTvxUndoChangeTime>(value, column); }

// Moves the back reference from the old target to the new one along with the pointer. Without both
// halves a deleted target would leave pointers at itself, or would clear a pointer that had
// already moved on.
void CTvxRecord::StorePtr(CTvxRecord* target, int column) {
  const CTvxColInfo* col = GetColInfo(column);
  if (!col || col->GetType() != TVX_COL_PTR) return;
  CTvxRecordPtr& ptr = Member<CTvxRecordPtr>(col);
  CTvxRecord* old = ptr.m_pTarget;
  if (old) old->RemoveReference(this, column);
  // The index from before no longer describes the target.
  ptr.m_nStoredIndex = -1;
  ptr.m_pTarget = target;
  // The pointer learns its owner and column here, which its destructor needs to remove the back
  // reference.
  ptr.SetOwner(this, column);
  if (target) target->AddReference(this, column);
  if (old != target && OffersChangeOf(column)) Offer(new CTvxUndoChangePtr(this, column, old));
  OnStored(column);
}

void CTvxRecord::OnStored(int column) {
  // Keeps the progress dialog alive during a calculation; its Cancel ends the run.
  if (TvxKeepProgressAlive()) return;
  // With tracking off, stores outside a run leave the modified flag and the calculation state
  // alone.
  if (!TvxChangeTracking) return;
  CTvxDocument* doc = GetDocument();
  if (!doc) return;
  doc->SetModifiedFlag(true);
  // Changed input makes results outdated, so only the state bits this column keeps survive.
  // Results themselves and records flagged as keeping the state do not touch it.
  if (GetColumnResultMask(column) == 0 && !(GetInfoFlags() & TVX_IF_KEEPS_CALC_STATE))
    doc->KeepCalcState(GetKeptCalcState(column));
}

// ---------------------------------------------------------------------------
// Setting

bool CTvxRecord::ValidateAfter(void* value, DWORD code, CObject* sender, int column) {
  // The record's own check comes first; owners are asked only if it agrees and the flag calls for
  // them. Despite its name, SetValue uses it before the store as well.
  if (!OnFieldChanged(value, code, sender, column)) return false;
  if ((GetInfoFlags() & TVX_IF_OWNER_VALIDATES) &&
      !TvxValidateWithOwners(GetOwnerRecord(), value, code, sender, column))
    return false;
  return true;
}

// The frame shared by all Set functions: optional sign change, check before, store, check after,
// notification. The store function answers the record that holds the value afterwards, and
// everything later goes through that record.
template <class T, class StoreFn>
bool CTvxRecord::SetValue(T value, DWORD flags, CObject* sender, int column, DWORD typeBit, StoreFn store) {
  CTvxColInfo* col = GetColInfo(column);
  if (!col) return false;
  const DWORD code = flags | typeBit;
  // A negated column shows the opposite sign in its control, so an entry of 5 is stored as -5.
  // Values set by code are not turned.
  if ((flags & TVX_SET_FROM_CONTROL) && (col->GetFlags() & TVX_CF_NEGATED)) Negate(value);
  if (flags & TVX_SET_VALIDATE_BEFORE) {
    // The other phase's bit is removed, so the handler sees one phase at a time. It gets the
    // address of the local value, and a change made through it is what gets stored.
    const DWORD before = code & ~DWORD{TVX_SET_VALIDATE_AFTER};
    if (!ValidateAfter(&value, before, sender, column)) {
      // A refusal is still announced, marked as rejected, so listeners learn that the record kept
      // its old value.
      NotifyChange(this, flags, sender, column, -1, true);
      return false;
    }
  }
  // For a type-selector column the holder may be a new record that has taken this one's place.
  CTvxRecord* holder = store(value);
  if (flags & TVX_SET_VALIDATE_AFTER) {
    if (!holder->ValidateAfter(&value, code & ~DWORD{TVX_SET_VALIDATE_BEFORE}, sender, column)) return false;
  }
  holder->NotifyChange(holder, flags, sender, column, -1, false);
  return true;
}

bool CTvxRecord::SetByte(BYTE value, DWORD flags, CObject* sender, int column) {
  return SetValue(value, flags, sender, column, TVX_TYPE_BYTE, [&](BYTE v) {
    StoreByte(v, column);
    return this;
  });
}

bool CTvxRecord::SetInt(int value, DWORD flags, CObject* sender, int column) {
  const int type = GetColumnType(column);
  const DWORD typeBit = type == TVX_COL_BOOL ? TVX_TYPE_BOOL : TVX_TYPE_INT;
  return SetValue(value, flags, sender, column, typeBit, [&](int v) -> CTvxRecord* {
    // A type selector decides the class of the record, so a new value may need another object
    // instead of a plain store.
    if (type == TVX_COL_INT && (GetColumnFlags(column) & TVX_CF_TYPE_SELECTOR)) return ChangeTypeColumn(v, column);
    if (type == TVX_COL_BOOL)
      StoreBool(v, column);
    else
      StoreInt(v, column);
    return this;
  });
}

bool CTvxRecord::SetLong(LONG value, DWORD flags, CObject* sender, int column) {
  return SetValue(value, flags, sender, column, TVX_TYPE_LONG, [&](LONG v) {
    StoreLong(v, column);
    return this;
  });
}

bool CTvxRecord::SetFloat(float value, DWORD flags, CObject* sender, int column) {
  return SetValue(value, flags, sender, column, TVX_TYPE_FLOAT, [&](float v) {
    StoreFloat(v, column);
    return this;
  });
}

bool CTvxRecord::SetDouble(double value, DWORD flags, CObject* sender, int column) {
  return SetValue(value, flags, sender, column, TVX_TYPE_DOUBLE, [&](double v) {
    StoreDouble(v, column);
    return this;
  });
}

bool CTvxRecord::SetString(const std::string& value, DWORD flags, CObject* sender, int column) {
  return SetValue(value, flags, sender, column, TVX_TYPE_STRING, [&](const std::string& v) {
    StoreString(v, column);
    return this;
  });
}

bool CTvxRecord::SetTime(const CTime& value, DWORD flags, CObject* sender, int column) {
  return SetValue(value, flags, sender, column, TVX_TYPE_TIME, [&](const CTime& v) {
    StoreTime(v, column);
    return this;
  });
}

bool CTvxRecord::SetPtr(CTvxRecord* target, DWORD flags, CObject* sender, int column) {
  return SetValue(target, flags, sender, column, TVX_TYPE_PTR, [&](CTvxRecord* v) {
    StorePtr(v, column);
    return this;
  });
}

// Climbs from owner to owner with the owner-chain bit set. One refusal ends it with false; an
// owner without the validating flag is still asked but is the last one. No owner at all means
// agreement.
bool TvxValidateWithOwners(CTvxRecord* owner, void* value, DWORD code, CObject* sender, int column) {
  while (owner) {
    if (!owner->OnFieldChanged(value, code | TVX_SET_OWNER_CHAIN, sender, column)) return false;
    if (!(owner->GetInfoFlags() & TVX_IF_OWNER_VALIDATES)) return true;
    owner = owner->GetOwnerRecord();
  }
  return true;
}

// Answers the record that holds the column afterwards. In a list, a different value asks for a new
// record to take this one's place; when CreateRecord answers null or this same record, nothing is
// stored.
CTvxRecord* CTvxRecord::ChangeTypeColumn(int value, int column) {
  CTvxDocument* doc = GetDocument();
  // Views are told that a group of changes begins, and the matching message at the end closes it.
  // Any new way out of this function has to send that message too.
  if (doc) doc->SendToViews(TVX_MSG_BEGIN_BULK, 0, 8);
  CTvxRecord* holder = this;
  const int old = GetInt(column);
  if (value != old) {
    if (CTvxRecordList* list = m_pParentList) {
      CTvxRecord* created = list->CreateRecord(value, column);
      if (created && created != this) {
        const bool kept = list->ReplaceRecord(this, created, value, old, column);
        // If undo did not keep this record it has to be deleted, but not now: its own methods are
        // still on the call stack. The deferred list takes it until they have returned.
        if (!kept)
          TvxDeletedRecordList().AddTail(this);
        else
          m_pParentList = nullptr;
        // The value goes into the new record; the replaced one keeps its old type value.
        created->StoreInt(value, column);
        holder = created;
      }
    } else {
      StoreInt(value, column);
    }
  }
  if (doc) doc->SendToViews(TVX_MSG_END_BULK, 0, 8);
  return holder;
}

// Input columns have mask 0 and are always active; a result column only while the calculation
// state contains all its bits.
bool CTvxRecord::IsColumnActive(int column) {
  const WORD mask = GetColumnResultMask(column);
  return mask == 0 || TestMask(column, mask, GetCalcState());
}

// Only a valid ratio above 1 counts: 1.02 is exceeded, exactly 1.0 is not. The unset marks are
// excluded so that a missing value is not reported as an excess.
bool CTvxRecord::IsRatioExceeded(int column) {
  if (!IsColumnActive(column) || !IsRatioColumn(column)) return false;
  switch (GetColumnType(column)) {
    case TVX_COL_INT: {
      const int v = Member<int>(column);
      return v > 1 && v != TVX_INT_UNSET;
    }
    case TVX_COL_FLOAT: {
      const float v = Member<float>(column);
      return v > 1.0f && v != TVX_FLOAT_UNSET;
    }
    case TVX_COL_DOUBLE: {
      const double v = Member<double>(column);
      return v > 1.0 && v != TVX_DOUBLE_UNSET;
    }
    default: return false;
  }
}

void CTvxRecord::SetInitialValues() {
  GetRecordInfo()->SetInitialValues(this);
  TvxInputValuesChanged();
}

// Copies by position in the column order, not by id, and stops at the first pair of different
// types. Plain values go straight into the members without undo items or the modified flag; with
// notify, listeners hear of each copied column.
void CTvxRecord::CopyColumns(CTvxRecord* source, int count, bool notify) {
  if (!source) return;
  TvxInputValuesChanged();
  CTvxRecordInfo* to = GetRecordInfo();
  CTvxRecordInfo* from = source->GetRecordInfo();
  int n = std::min(to->GetColumnCount(), from->GetColumnCount());
  // The count is used only when both sides have that many columns. With 12 and 9 columns, a count
  // of 5 copies 5, while 10 or -1 falls back to the shared 9.
  if (count != -1 && count >= 0 && to->GetColumnCount() >= count && from->GetColumnCount() >= count) n = count;
  for (int i = 0; i < n; ++i) {
    const WORD toId = to->GetColumnOrder()[static_cast<size_t>(i)];
    const WORD fromId = from->GetColumnOrder()[static_cast<size_t>(i)];
    CTvxColInfo* toCol = to->FindColumn(toId);
    CTvxColInfo* fromCol = from->FindColumn(fromId);
    if (toCol->GetType() != fromCol->GetType()) break;
    // A type selector belongs to the object's class, so copying it alone would leave a record
    // whose type value contradicts its class.
    if ((toCol->GetFlags() | fromCol->GetFlags()) & TVX_CF_TYPE_SELECTOR) continue;
    switch (toCol->GetType()) {
      case TVX_COL_BYTE: Member<BYTE>(toId) = source->Member<BYTE>(fromId); break;
      case TVX_COL_BOOL:
      case TVX_COL_INT:
      case TVX_COL_LONG: Member<int>(toId) = source->Member<int>(fromId); break;
      case TVX_COL_FLOAT: Member<float>(toId) = source->Member<float>(fromId); break;
      case TVX_COL_DOUBLE: Member<double>(toId) = source->Member<double>(fromId); break;
      case TVX_COL_STRING: Member<std::string>(toId) = source->Member<std::string>(fromId); break;
      case TVX_COL_TIME: Member<CTime>(toId) = source->Member<CTime>(fromId); break;
      // Goes through StorePtr, since a bare copy would leave the target without a back reference
      // to this record.
      case TVX_COL_PTR: StorePtr(source->Member<CTvxRecordPtr>(fromId).m_pTarget, toId); break;
      default: break;
    }
    if (notify) NotifyChange(this, 0, nullptr, toId, -1, false);
  }
}

// ---------------------------------------------------------------------------
// Position in the tree

CTvxRecord* CTvxRecord::GetOwnerRecord() const { return m_pParentList ? m_pParentList->GetOwnerRecord() : nullptr; }

// A record outside any list answers 0, the same as the first of a list.
int CTvxRecord::GetIndex() const { return m_pParentList ? m_pParentList->IndexOf(this) : 0; }

// The order matters: the document comes first because finding the tree's class may need it, and
// the parent list is set before the description is checked, as the climb to the root goes through
// it.
void CTvxRecord::AttachToList(CTvxRecordList* list) {
  SetDocument(list->GetDocument());
  if (m_bNeedsChildLists) CreateChildLists();
  m_pParentList = list;
  // Described as the list's tree describes the class.
  if (m_pRecordInfo && !TvxRecordInfoFitsTree(*this, m_pRecordInfo)) m_pRecordInfo = nullptr;
  GetRecordInfo();
  // A record brought back by undo already has its values, and defaults would overwrite them.
  if (TvxDocumentMode != TVX_MODE_RESTORING) SetInitialValues();
  OnUpdate(TvxDocumentMode == TVX_MODE_OPENING || TvxDocumentMode == TVX_MODE_RESTORING);
}

void CTvxRecord::OnUpdateTree() {
  OnUpdate(TvxDocumentMode == TVX_MODE_OPENING);
  if (m_childLists.empty()) return;
  DWORD loadFlags = 0;
  IsLoadableVersion(loadFlags);
  // Works on a copy, because the updates called in the loop may add or remove child lists.
  std::vector<CTvxRecordList*> children = m_childLists;
  for (CTvxRecordList* child : children) {
    child->OnUpdateTree();
    // The record hears about a child only after the whole subtree below that child is updated.
    if (loadFlags & 0x40) OnChildUpdate(child);
  }
}

// ---------------------------------------------------------------------------
// Child lists

void CTvxRecord::AddChild(CTvxRecordList* list) {
  if (!list) return;
  m_childLists.push_back(list);
  TvxChildListsChanged();
  // A list that already has an owner only changes hands; one without is attached from the start.
  if (list->GetOwnerRecord())
    list->SetOwnerRecord(this);
  else
    list->AttachToRecord(this);
}

void CTvxRecord::DetachChild(CTvxRecordList* list) {
  auto it = std::find(m_childLists.begin(), m_childLists.end(), list);
  if (it == m_childLists.end()) return;
  m_childLists.erase(it);
  TvxChildListsChanged();
  // An owned list is deleted with its records' tree, so the caller's pointer is dead afterwards. A
  // list owned elsewhere merely loses its owner.
  if (list->IsOwned()) {
    list->Detach();
    delete list;
  } else {
    list->SetOwnerRecord(nullptr);
  }
}

// Puts the new list in the old one's place and answers whether an undo item kept the old list. If
// not, an owned old list is deleted here. With another record given, the two lists change places
// when undo keeps the old one; otherwise the other record just loses the new list.
bool CTvxRecord::ReplaceChild(CTvxRecordList* oldList, CTvxRecordList* newList, CTvxRecordList** slot,
                              CTvxRecord* otherRecord, CTvxRecordList** otherSlot) {
  bool kept = false;
  TvxChildListsChanged();
  if (IsUndoRecording())
    kept = GetUndoList()->AddItem(new CTvxUndoReplaceRecordList(this, oldList, newList, slot, otherRecord, otherSlot));
  auto it = std::find(m_childLists.begin(), m_childLists.end(), oldList);
  if (!kept && oldList) {
    oldList->SetOwnerRecord(nullptr);
    if (oldList->IsOwned()) {
      // Out of the collection before it goes, so nothing refers to it.
      if (it != m_childLists.end()) *it = nullptr;
      oldList->Detach();
      delete oldList;
      oldList = nullptr;
    }
  }
  if (it != m_childLists.end())
    *it = newList;
  else if (newList)
    m_childLists.push_back(newList);  // an old list that was no child: the new one joins
  if (otherRecord) {
    auto& others = otherRecord->m_childLists;
    auto ot = std::find(others.begin(), others.end(), newList);
    if (kept && oldList) {
      if (ot != others.end())
        *ot = oldList;
      else
        others.push_back(oldList);
      oldList->SetOwnerRecord(otherRecord);
      if (otherSlot) *otherSlot = oldList;
    } else if (ot != others.end()) {
      others.erase(ot);
      if (otherSlot) *otherSlot = nullptr;
    }
    // The new list already lived under the other record, so it only changes its owner; in the
    // branch below it is attached.
    if (newList) newList->SetOwnerRecord(this);
  } else {
    if (newList) newList->AttachToRecord(this);
    if (kept && oldList) oldList->SetOwnerRecord(nullptr);
  }
  if (slot) *slot = newList;
  return kept;
}

void CTvxRecord::DeleteOwnedChildren() {
  // A record in the middle of a replacement leaves its lists alone.
  if (m_dwState & stateReplacing) return;
  std::vector<CTvxRecordList*> children;
  // The collection is emptied before the first delete, so code running during the deletion does
  // not find lists that are half gone.
  children.swap(m_childLists);
  TvxChildListsChanged();
  for (CTvxRecordList* list : children) {
    if (list && list->IsOwned()) {
      list->Detach();
      delete list;
    }
  }
}

// ---------------------------------------------------------------------------
// Pointers and back references

void CTvxRecord::ResolveAllPointers() {
  // GetPtr is called for its effect: it resolves and registers the target. The walk then goes down
  // through all child lists.
  for (WORD column : GetRecordInfo()->GetPtrColumns()) GetPtr(column);
  std::vector<CTvxRecordList*> children = m_childLists;
  for (CTvxRecordList* list : children)
    for (CTvxRecord* record : list->GetRecords()) record->ResolveAllPointers();
}

void CTvxRecord::ReleasePointerColumns() {
  // Only a record that built its info can hold targets.
  if (!m_pRecordInfo) return;
  for (WORD column : m_pRecordInfo->GetPtrColumns()) {
    CTvxRecordPtr& ptr = Member<CTvxRecordPtr>(column);
    CTvxRecord* old = ptr.m_pTarget;
    if (!old) continue;
    // Clears the column directly instead of through StorePtr, so the release neither marks the
    // document modified nor serves the progress window. The undo item is still offered.
    old->RemoveReference(this, column);
    ptr.m_pTarget = nullptr;
    ptr.m_nStoredIndex = -1;
    if (OffersChangeOf(column)) Offer(new CTvxUndoChangePtr(this, column, old));
  }
}

namespace {
// Below this many references a walk is as quick as the index.
constexpr size_t kIndexedReferences = 16;

// Columns are compared as 16-bit values, matching the index key; both have to use the same width.
bool RefersAs(const CTvxRecordRef* ref, const CTvxRecord* record, int column) {
  return ref && ref->m_pRecord == record && static_cast<WORD>(ref->m_nColumn) == static_cast<WORD>(column);
}
}  // namespace

// Removes the empty places and rebuilds the index, whose positions have shifted. Below 16
// references the index is dropped, and searches walk the vector again.
void CTvxRecord::CompactReferences() const {
  if (m_nEmptyReferences > 0) {
    std::erase_if(m_references, [](const auto& ref) { return !ref; });
    m_nEmptyReferences = 0;
  }
  if (m_references.size() < kIndexedReferences) {
    m_pReferenceIndex.reset();
    return;
  }
  if (!m_pReferenceIndex) m_pReferenceIndex = std::make_unique<ReferenceIndex>();
  m_pReferenceIndex->map.Clear();
  for (size_t i = 0; i < m_references.size(); ++i) {
    const CTvxRecordRef* ref = m_references[i].get();
    // TryEmplace keeps the first position, and the count rises for each repeat. The same record
    // and column at places 3 and 7 give first 3 and count 2.
    ++m_pReferenceIndex->map
          .TryEmplace({ref->m_pRecord, static_cast<WORD>(ref->m_nColumn)},
                      ReferenceIndex::Entry{static_cast<std::uint32_t>(i), 0})
          .first->count;
  }
}

// Compacts first, so callers walk the result without meeting empty entries.
const std::vector<std::unique_ptr<CTvxRecordRef>>& CTvxRecord::GetReferences() const {
  if (m_nEmptyReferences > 0) CompactReferences();
  return m_references;
}

// Repeats of the same record and column are kept as separate entries, and each removal takes away
// one. The index is built when the sixteenth entry arrives.
void CTvxRecord::AddReference(CTvxRecord* record, int column) {
  m_references.push_back(std::make_unique<CTvxRecordRef>(record, column));
  if (m_pReferenceIndex) {
    ++m_pReferenceIndex->map
          .TryEmplace({record, static_cast<WORD>(column)},
                      ReferenceIndex::Entry{static_cast<std::uint32_t>(m_references.size() - 1), 0})
          .first->count;
  } else if (m_references.size() >= kIndexedReferences) {
    CompactReferences();
  }
}

void CTvxRecord::RemoveReference(CTvxRecord* record, int column) {
  if (!m_pReferenceIndex) {
    for (auto it = m_references.begin(); it != m_references.end(); ++it) {
      if (RefersAs(it->get(), record, column)) {
        m_references.erase(it);
        return;
      }
    }
    return;
  }
  const ReferenceIndex::Key key{record, static_cast<WORD>(column)};
  ReferenceIndex::Entry* entry = m_pReferenceIndex->map.Find(key);
  if (!entry) return;
  const size_t at = entry->first;
  // With an index the entry is only emptied: erasing it would shift every later position the index
  // holds.
  m_references[at].reset();
  ++m_nEmptyReferences;
  if (--entry->count == 0) {
    m_pReferenceIndex->map.Erase(key);
  } else {
    // Another entry of the same record and column follows: it becomes the first.
    size_t next = at + 1;
    while (next < m_references.size() && !RefersAs(m_references[next].get(), record, column)) ++next;
    entry->first = static_cast<std::uint32_t>(next);
  }
  // Compacting waits until more than 16 places and more than half are empty, which keeps removals
  // cheap on average. Of 40 places, 20 empty ones are left and the 21st triggers it.
  if (m_nEmptyReferences > kIndexedReferences && m_nEmptyReferences * 2 > m_references.size()) CompactReferences();
}

CTvxRecordRef* CTvxRecord::FindReference(CTvxRecord* record, int column) const {
  if (m_pReferenceIndex) {
    const ReferenceIndex::Entry* entry = m_pReferenceIndex->map.Find({record, static_cast<WORD>(column)});
    return entry ? m_references[entry->first].get() : nullptr;
  }
  for (const auto& ref : m_references)
    if (RefersAs(ref.get(), record, column)) return ref.get();
  return nullptr;
}

namespace {
// The detached state marks referrers that are out of the tree but still held, such as by an undo
// item.
bool IsDetachedReferrer(const CTvxRecord* record) {
  return record && (record->GetStateFlags() & CTvxDataSource::stateDetached);
}
}  // namespace

void CTvxRecord::ClearReferencesToThis(bool keepDetachedReferrers) {
  CompactReferences();
  // Copied first, because StorePtr below calls RemoveReference on this record and changes the
  // vector.
  std::vector<std::pair<CTvxRecord*, int>> refs;
  for (const auto& ref : m_references) refs.emplace_back(ref->m_pRecord, ref->m_nColumn);
  for (auto [record, column] : refs) {
    if (keepDetachedReferrers && IsDetachedReferrer(record)) continue;
    // A pointer is cleared only if it still points here.
    if (record && record->GetColumnType(column) == TVX_COL_PTR &&
        record->Member<CTvxRecordPtr>(column).m_pTarget == this)
      record->StorePtr(nullptr, column);
  }
  if (keepDetachedReferrers)
    std::erase_if(m_references, [](const auto& ref) { return !ref || !IsDetachedReferrer(ref->m_pRecord); });
  else
    m_references.clear();
  m_nEmptyReferences = 0;
  CompactReferences();
}

// Redirects the pointers at the other record to this one. StorePtr does the bookkeeping on both
// sides, so undo items are offered as for any other store.
void CTvxRecord::TakeOverReferences(CTvxRecord* other) {
  if (!other || other == this) return;
  other->CompactReferences();
  std::vector<std::pair<CTvxRecord*, int>> refs;
  for (const auto& ref : other->m_references) refs.emplace_back(ref->m_pRecord, ref->m_nColumn);
  // A referrer kept by an undo item stays with the record it pointed at (see
  // ClearReferencesToThis).
  for (auto [record, column] : refs)
    if (record && !IsDetachedReferrer(record)) record->StorePtr(this, column);
  std::erase_if(other->m_references, [](const auto& ref) { return !ref || !IsDetachedReferrer(ref->m_pRecord); });
  other->m_nEmptyReferences = 0;
  other->CompactReferences();
}

// Accepts a record or a list: answers the first referrer that is the given record or sits directly
// in the given list.
CTvxRecord* CTvxRecord::FindReferrer(CTvxDataSource* recordOrList) const {
  for (const auto& ref : GetReferences()) {
    CTvxRecord* record = ref->m_pRecord;
    if (record && (record == recordOrList || record->GetParentList() == recordOrList)) return record;
  }
  return nullptr;
}

// Frees a record that leaves the tree from its children and pointers in both directions, without
// deleting the record itself.
void CTvxRecord::ReleaseLinks() {
  // While undo restores, the undo items own what they put back.
  if (GetDocument() && TvxDocumentMode == TVX_MODE_RESTORING) return;
  DeleteOwnedChildren();
  ReleasePointerColumns();
  // Referrers kept by undo items are cleared when this record is deleted.
  ClearReferencesToThis(true);
}

// ---------------------------------------------------------------------------
// Deferred deletion

CTvxDeletedRecords::~CTvxDeletedRecords() { DeleteAll(); }

void CTvxDeletedRecords::AddTail(CTvxRecord* record) {
  // A record queued twice would be deleted twice, so repeats are ignored, as is null.
  if (record && !Contains(record)) m_records.push_back(record);
}

bool CTvxDeletedRecords::Contains(const CTvxRecord* record) const {
  return std::find(m_records.begin(), m_records.end(), record) != m_records.end();
}

void CTvxDeletedRecords::DeleteAll() {
  // Deleting may queue further records; they go in the next round.
  while (!m_records.empty()) {
    std::vector<CTvxRecord*> records;
    records.swap(m_records);
    for (CTvxRecord* record : records) {
      // Detached first, so its deletion starts from a record that is no longer attached.
      record->Detach();
      delete record;
    }
  }
}

void CTvxDeletedRecords::DeleteAllOf(const CTvxDocument* document) {
  // Searches from the start after each deletion, because deleting a record may queue others and
  // make the iterator invalid. The entry is erased before the record goes, so the list holds no
  // dead pointer meanwhile.
  for (;;) {
    auto it = std::find_if(m_records.begin(), m_records.end(),
                           [document](const CTvxRecord* record) { return record->GetDocument() == document; });
    if (it == m_records.end()) return;
    CTvxRecord* record = *it;
    m_records.erase(it);
    record->Detach();
    delete record;
  }
}

// One list serves all documents, which is why DeleteAllOf selects by document. Its destructor
// deletes whatever is still queued when the program ends.
CTvxDeletedRecords& TvxDeletedRecordList() {
  static CTvxDeletedRecords list;
  return list;
}
