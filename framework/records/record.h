#pragma once
// The base of every record class: typed columns described once per class,
// read, stored, validated, recorded for undo, notified and formatted by
// column id; parent list, child lists, pointer columns and back references.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/records/col_info.h"
#include "framework/records/data_source.h"
#include "framework/records/flat_hash.h"
#include "framework/records/record_links.h"
#include "framework/records/record_storage.h"

class CWnd;
class CTvxUndoList;

// Flags of the set operations.
enum TvxSetFlags : DWORD {
  TVX_SET_VALIDATE_BEFORE = 0x800,
  TVX_SET_VALIDATE_AFTER = 0x1000,
  TVX_SET_FROM_CONTROL = 0x2000,
  TVX_SET_FROM_GRID = 0x80000,  // a grid stores, inserts or removes
  TVX_SET_MORE_FOLLOW = 0x400000,
  TVX_SET_OWNER_INSERTED = 0x800000,
  TVX_SET_OWNER_REMOVED = 0x1000000,
  TVX_SET_OWNER_CHAIN = 0x2000000,
  TVX_SET_FROM_CLIPBOARD = 0x8000000,
  TVX_SET_RESTORING = 0x10000000,
};

// Type bits added to the code handed to OnFieldChanged.
enum TvxTypeBits : DWORD {
  TVX_TYPE_BYTE = 0x1,
  TVX_TYPE_BOOL = 0x2,
  TVX_TYPE_INT = 0x4,
  TVX_TYPE_LONG = 0x8,
  TVX_TYPE_FLOAT = 0x10,
  TVX_TYPE_DOUBLE = 0x20,
  TVX_TYPE_STRING = 0x40,
  TVX_TYPE_TIME = 0x80,
  TVX_TYPE_PTR = 0x100,
};

// Flags of GetColumnText.
enum TvxDisplayFlags : int {
  TVX_SHOW_THOUSANDS = 0x1,
  TVX_SHOW_SHORT_DATE = 0x2,
  TVX_SHOW_LONG_DATE = 0x4,
  TVX_SHOW_TIME = 0x8,
  TVX_SHOW_STRING_BASE = 0x10,
};

// The progress dialog's window while a calculation runs with it, else null.
extern CWnd* TvxProgressWindow;
// Set by the progress dialog when the user cancels.
extern bool TvxCancelRequested;
// Sets the progress window and clears the cancel request.
void TvxSetProgressWindow(CWnd* window);
// While a progress window is up: lets one waiting event through and ends the
// run (a user exception) when Cancel was pressed; answers false without a
// progress window. Every stored value calls it; long arithmetic between
// stores calls it too.
bool TvxKeepProgressAlive();
// The share of the calculation done (0 to 1), which the progress window
// shows the next time it takes its events.
void TvxSetCalcProgress(double done);
double TvxGetCalcProgress();

// A result value that was computed: a finite number below the size of the
// markers that results start from before a run (extremes at 1e20, envelopes at
// 1e19, a float 1e19 reading just below it) and of the unset value FLT_MAX.
inline constexpr double TVX_RESULT_MARKER_SIZE = 9.9e18;
bool TvxIsComputedResult(double value);

// A numeric column's registration by name: flags (TVX_CF_...), the mask of
// result bits, the display format, the initial (default) value, the program's
// limits and the user's limits. Fields left out are 0 or none.
template <class T>
struct TvxColumnOptions {
  WORD flags = 0;
  WORD mask = 0;
  const char* format = nullptr;
  T initial = 0;
  T min = 0;
  T max = 0;
  T userMin = 0;
  T userMax = 0;
};

class CTvxRecord : public CTvxDataSource {
  TVX_DECLARE_SERIAL(CTvxRecord)
 public:
  // Records of one size lie side by side, in the order they were made: a
  // run walks thousands of them.
  TVX_RECORD_STORAGE
  CTvxRecord() = default;
  ~CTvxRecord() override;

  // Column values, back references and child lists in the document's form.
  void Serialize(CArchive& ar) override;

  // Data-source answers of a record.
  bool IsRecord() const override { return true; }
  CTvxRecord* GetRecord(int index) override;
  int GetCount() const override { return 1; }
  int GetMaxCount() const override { return 1; }
  TvxPosition GetPosition(int index) override;
  CTvxRecord* GetNext(TvxPosition& position) override;
  void NotifyChange(CTvxDataSource* source, DWORD flags, CObject* sender, int column, int row, bool rejected) override;
  void DetachChildren() override;
  void RemoveChild(CTvxDataSource* child) override;
  // A record of a list is shown by a list-item node.
  CTvxTreeNodeLink* CreateTreeNode(CTvxChangeView* view) override;
  CTvxDataSource* GetParent() const override;

  // The class-wide slot of the record info; the default keeps it in the
  // record-info map under the runtime class, so a class needs no slot of its own.
  virtual void SetClassRecordInfo(CTvxRecordInfo* info);
  virtual CTvxRecordInfo* GetClassRecordInfo() const;
  virtual void DescribeColumns(CTvxDataExchange& dx);
  virtual void OnRecordInfoCreated(CTvxRecordInfo* info);
  virtual void CreateChildLists();
  virtual bool CanBeRemoved(int index, DWORD flags, CObject* sender);
  virtual CTvxRecord* CreateRecord(CTvxRecordList* list, int key, int column);
  virtual CTvxRecordList** GetListSlot(int listId);
  virtual int GetListId(CTvxRecordList* child);
  virtual bool TestMask(int column, WORD mask, int state);
  virtual int GetKeptCalcState(int column);
  virtual CTvxRecord* ResolvePointer(int column, int storedIndex);
  virtual bool OnFieldChanged(void* value, DWORD code, CObject* sender, int column);
  virtual void CopyFrom(CTvxRecord* oldRecord);
  virtual void GetColumnText(std::string& text, int column, int flags, int stringBase);

  // Descriptor queries (the column id must be registered).
  // Asked for every column a record reads or stores: inline once described.
  CTvxRecordInfo* GetRecordInfo() { return m_pRecordInfo ? m_pRecordInfo : DescribeRecordInfo(); }
  int GetColumnCount() { return GetRecordInfo()->GetColumnCount(); }
  int GetInputColumnCount() { return GetRecordInfo()->GetInputColumnCount(); }
  WORD GetInfoFlags() { return GetRecordInfo()->GetInfoFlags(); }
  CTvxColInfo* GetColInfo(int column) { return GetRecordInfo()->FindColumn(column); }
  int GetColumnType(int column);
  bool IsPtrColumn(int column) { return GetColumnType(column) == TVX_COL_PTR; }
  bool IsWeakPtrColumn(int column) { return IsPtrColumn(column) && (GetColumnFlags(column) & TVX_CF_WEAK_PTR); }
  bool IsRatioColumn(int column) { return (GetColumnFlags(column) & TVX_CF_RATIO) != 0; }
  WORD GetColumnFlags(int column);
  WORD GetColumnResultMask(int column);
  std::string GetColumnFormat(int column) { return GetRecordInfo()->GetFormat(column); }
  int GetIntInitialValue(int column) { return GetRecordInfo()->GetIntInitialValue(column); }
  float GetFloatInitialValue(int column) { return GetRecordInfo()->GetFloatInitialValue(column); }
  std::string GetStringInitialValue(int column) { return GetRecordInfo()->GetStringInitialValue(column); }
  void* GetColumnData(int column) { return TvxColumnAddress(this, GetRecordInfo(), column); }

  // Reading.
  BYTE GetByte(int column);
  int GetInt(int column);
  float GetFloat(int column);
  double GetDouble(int column);
  std::string GetString(int column);
  CTime GetTime(int column);
  CTvxRecord* GetPtr(int column);

  // Storing without validation or notification (with undo).
  void StoreByte(BYTE value, int column);
  void StoreBool(int value, int column);
  void StoreInt(int value, int column);
  void StoreLong(LONG value, int column);
  void StoreFloat(float value, int column);
  void StoreDouble(double value, int column);
  void StoreString(const std::string& value, int column);
  void StoreString(const char* value, int column) { StoreString(std::string(value ? value : ""), column); }
  void StoreTime(const CTime& value, int column);
  void StorePtr(CTvxRecord* target, int column);

  // Setting with validation and notification; false when refused.
  bool SetByte(BYTE value, DWORD flags, CObject* sender, int column);
  bool SetInt(int value, DWORD flags, CObject* sender, int column);
  bool SetLong(LONG value, DWORD flags, CObject* sender, int column);
  bool SetFloat(float value, DWORD flags, CObject* sender, int column);
  bool SetDouble(double value, DWORD flags, CObject* sender, int column);
  bool SetString(const std::string& value, DWORD flags, CObject* sender, int column);
  bool SetTime(const CTime& value, DWORD flags, CObject* sender, int column);
  bool SetPtr(CTvxRecord* target, DWORD flags, CObject* sender, int column);

  // Marks the document after a stored value; pumps one message during a
  // calculation with the progress dialog (and ends it when cancelled).
  void OnStored(int column);
  CTvxRecord* ChangeTypeColumn(int value, int column);
  bool IsColumnActive(int column);
  bool IsRatioExceeded(int column);
  void SetInitialValues();
  void CopyColumns(CTvxRecord* source, int count, bool notify);

  // Display texts.
  void FormatByte(BYTE value, std::string& text, int column, bool thousands);
  void FormatIntValue(int value, std::string& text, int column, bool thousands);
  void FormatLongValue(LONG value, std::string& text, int column, bool thousands);
  void FormatFloatValue(float value, std::string& text, int column, bool thousands);
  void FormatDoubleValue(double value, std::string& text, int column, bool thousands);
  void FormatByteWith(BYTE value, std::string& text, int column, const char* format, bool thousands);
  void FormatIntValueWith(int value, std::string& text, int column, const char* format, bool thousands);
  void FormatLongValueWith(LONG value, std::string& text, int column, const char* format, bool thousands);
  void FormatFloatValueWith(float value, std::string& text, int column, const char* format, bool thousands);
  void FormatDoubleValueWith(double value, std::string& text, int column, const char* format, bool thousands);
  void FormatTimeValue(const CTime& value, std::string& text, int column, int flags);
  void FormatPtrValue(CTvxRecord* target, std::string& text, int column, int flags);

  // Position in the tree.
  CTvxRecordList* GetParentList() const { return m_pParentList; }
  void SetParentList(CTvxRecordList* list) { m_pParentList = list; }
  CTvxRecord* GetOwnerRecord() const;
  int GetIndex() const;
  void AttachToList(CTvxRecordList* list);
  void OnUpdateTree();
  bool NeedsChildLists() const { return m_bNeedsChildLists; }

  // Child lists.
  void AddChild(CTvxRecordList* list);
  void DetachChild(CTvxRecordList* list);
  bool ReplaceChild(CTvxRecordList* oldList, CTvxRecordList* newList, CTvxRecordList** slot, CTvxRecord* otherRecord,
                    CTvxRecordList** otherSlot);
  void DeleteOwnedChildren();
  const std::vector<CTvxRecordList*>& GetChildLists() const { return m_childLists; }

  // Pointers and back references.
  void ResolveAllPointers();
  void ReleasePointerColumns();
  void AddReference(CTvxRecord* record, int column);
  void RemoveReference(CTvxRecord* record, int column);
  CTvxRecordRef* FindReference(CTvxRecord* record, int column) const;
  // With keepDetachedReferrers, records that are out of the tree themselves
  // (kept by an undo item) keep pointing here: an item on them in a newer
  // action would outlive them once their own action leaves the history.
  void ClearReferencesToThis(bool keepDetachedReferrers = false);
  void TakeOverReferences(CTvxRecord* other);
  CTvxRecord* FindReferrer(CTvxDataSource* recordOrList) const;
  // The back references in the order they were added.
  const std::vector<std::unique_ptr<CTvxRecordRef>>& GetReferences() const;
  void ReleaseLinks();

  // Whether changes of this record are offered to the document's undo list.
  bool IsUndoRecording() const;
  CTvxUndoList* GetUndoList() const;

 protected:
  // Registration helpers for DescribeColumns; member is this record's data member.
  void AddByteCol(CTvxDataExchange& dx, BYTE* member, int id, WORD flags, WORD mask, const char* format, BYTE def,
                  BYTE min, BYTE max, BYTE userMin, BYTE userMax);
  void AddIntCol(CTvxDataExchange& dx, int* member, int id, WORD flags, WORD mask, const char* format, int def, int min,
                 int max, int userMin, int userMax);
  void AddLongCol(CTvxDataExchange& dx, LONG* member, int id, WORD flags, WORD mask, const char* format, LONG def,
                  LONG min, LONG max, LONG userMin, LONG userMax);
  void AddFloatCol(CTvxDataExchange& dx, float* member, int id, WORD flags, WORD mask, const char* format, float def,
                   float min, float max, float userMin, float userMax);
  void AddBoolCol(CTvxDataExchange& dx, int* member, int id, WORD flags, WORD mask, int def);
  void AddStringCol(CTvxDataExchange& dx, std::string* member, int id, WORD flags, WORD mask, const char* def);
  void AddPtrCol(CTvxDataExchange& dx, CTvxRecordPtr* member, int id, WORD flags);
  void RedefineIntCol(CTvxDataExchange& dx, int id, WORD flags, WORD mask, const char* format, int def, int min,
                      int max, int userMin, int userMax);
  void RedefineFloatCol(CTvxDataExchange& dx, int id, WORD flags, WORD mask, const char* format, float def, float min,
                        float max, float userMin, float userMax);
  void RedefineStringCol(CTvxDataExchange& dx, int id, WORD flags, WORD mask, const char* def);
  // The same with named fields, for example
  //   AddFloatCol(dx, &m_width, colWidth, {.flags = kDefaultMinUser, .format = "%.0f", .initial = 300,
  //                                        .userMax = 10000});
  void AddByteCol(CTvxDataExchange& dx, BYTE* member, int id, const TvxColumnOptions<BYTE>& o) {
    AddByteCol(dx, member, id, o.flags, o.mask, o.format, o.initial, o.min, o.max, o.userMin, o.userMax);
  }
  void AddIntCol(CTvxDataExchange& dx, int* member, int id, const TvxColumnOptions<int>& o) {
    AddIntCol(dx, member, id, o.flags, o.mask, o.format, o.initial, o.min, o.max, o.userMin, o.userMax);
  }
  void AddLongCol(CTvxDataExchange& dx, LONG* member, int id, const TvxColumnOptions<LONG>& o) {
    AddLongCol(dx, member, id, o.flags, o.mask, o.format, o.initial, o.min, o.max, o.userMin, o.userMax);
  }
  void AddFloatCol(CTvxDataExchange& dx, float* member, int id, const TvxColumnOptions<float>& o) {
    AddFloatCol(dx, member, id, o.flags, o.mask, o.format, o.initial, o.min, o.max, o.userMin, o.userMax);
  }
  void RedefineIntCol(CTvxDataExchange& dx, int id, const TvxColumnOptions<int>& o) {
    RedefineIntCol(dx, id, o.flags, o.mask, o.format, o.initial, o.min, o.max, o.userMin, o.userMax);
  }
  void RedefineFloatCol(CTvxDataExchange& dx, int id, const TvxColumnOptions<float>& o) {
    RedefineFloatCol(dx, id, o.flags, o.mask, o.format, o.initial, o.min, o.max, o.userMin, o.userMax);
  }
  void SetInfoFlags(CTvxDataExchange& dx, WORD flags) { dx.m_pInfo->SetInfoFlags(flags); }

 private:
  template <class T>
  T& Member(int column);
  template <class T>
  T& Member(const CTvxColInfo* col);
  // The member of `column` where the column is of `type`, else null.
  template <class T>
  T* MemberOfType(int column, int type);
  // The class's record info, described when first asked for.
  CTvxRecordInfo* DescribeRecordInfo();
  std::ptrdiff_t OffsetOf(const void* member) const;
  template <class T, class Item>
  void StoreValue(T value, int column);
  template <class T, class StoreFn>
  bool SetValue(T value, DWORD flags, CObject* sender, int column, DWORD typeBit, StoreFn store);
  bool ValidateAfter(void* value, DWORD code, CObject* sender, int column);
  void Offer(CTvxUndoItem* item);
  // A change of the column makes an undo item: the list takes items and its
  // calculation journal does not keep the column's value already (a run
  // stores a result many times; only the first change is worth an item).
  bool OffersChangeOf(int column) const;

  bool m_bNeedsChildLists = true;
  CTvxRecordList* m_pParentList = nullptr;
  CTvxRecordInfo* m_pRecordInfo = nullptr;
  std::vector<CTvxRecordList*> m_childLists;
  // Back references in the order they were added. A removal leaves an empty
  // entry, dropped when the empties outnumber the rest or before a walk; with
  // many references an index finds an entry by its record and column.
  // The first live entry of each (record, column), and how many entries have it.
  struct ReferenceIndex {
    using Key = TvxColumnKey<CTvxRecord, WORD>;
    // Positions and counts of the references of one record (32 bits hold
    // any list a document can have).
    struct Entry {
      std::uint32_t first;
      std::uint32_t count;
    };
    TvxFlatMap<Key, Entry, TvxColumnKeyHash> map;
  };
  void CompactReferences() const;
  mutable std::vector<std::unique_ptr<CTvxRecordRef>> m_references;
  mutable size_t m_nEmptyReferences = 0;
  mutable std::unique_ptr<ReferenceIndex> m_pReferenceIndex;
};

// Asks the owner record, and on up while owners ask theirs, whether a change is
// acceptable; true without owner.
bool TvxValidateWithOwners(CTvxRecord* owner, void* value, DWORD code, CObject* sender, int column);
