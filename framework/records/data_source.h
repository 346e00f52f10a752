#pragma once
// The base of every data object of the record model: owning document, the
// listeners that want to hear about changed values, the tree nodes that show
// the object, and the operations with which views, the tree, the archive and
// undo treat records and lists alike.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/data_object.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/core/types.h"

class CArchive;
class CTvxChangeView;
class CTvxDataDestination;
class CTvxDataSource;
class CTvxDocument;
class CTvxRecord;
class CTvxRecordList;
class CTvxRecordPtr;
class CTvxSpreadInfo;
class CTvxTreeNodeLink;
class CTvxUndoItem;

// Opaque place of a record in its list (a list node; a record's own place is the record).
using TvxPosition = void*;

// Stored values and list changes mark the document modified, cut its
// calculation state and send list notices while this is on.
extern bool TvxChangeTracking;

// Sets the change tracking for a scope and puts the previous setting back.
class CTvxChangeTrackingScope {
 public:
  explicit CTvxChangeTrackingScope(bool tracking) : m_prev(TvxChangeTracking) { TvxChangeTracking = tracking; }
  ~CTvxChangeTrackingScope() { TvxChangeTracking = m_prev; }
  CTvxChangeTrackingScope(const CTvxChangeTrackingScope&) = delete;
  CTvxChangeTrackingScope& operator=(const CTvxChangeTrackingScope&) = delete;

 private:
  bool m_prev;
};

// What the document layer is doing at the moment.
enum TvxDocumentModeValue : int {
  TVX_MODE_NONE = 0,
  TVX_MODE_OPENING = 1,
  TVX_MODE_SAVING = 2,
  TVX_MODE_CLOSING = 3,
  TVX_MODE_RESTORING = 4,  // undo or redo puts values back
  TVX_MODE_SAVE_COMMAND = 5,
};
extern int TvxDocumentMode;

// Sets the mode for a scope and puts the previous one back.
class CTvxDocumentModeScope {
 public:
  explicit CTvxDocumentModeScope(int mode) : m_prev(TvxDocumentMode) { TvxDocumentMode = mode; }
  ~CTvxDocumentModeScope() { TvxDocumentMode = m_prev; }
  CTvxDocumentModeScope(const CTvxDocumentModeScope&) = delete;
  CTvxDocumentModeScope& operator=(const CTvxDocumentModeScope&) = delete;

 private:
  int m_prev;
};

// Column id under which a listener hears every column.
inline constexpr WORD TVX_ALL_COLUMNS = 0xffff;

// The address of one value: record, column id, row.
class CTvxDataCell : public CObject {
  TVX_DECLARE_DYNAMIC(CTvxDataCell)
 public:
  CTvxDataCell() = default;
  CTvxDataCell(CTvxRecord* record, int column, int row = -1) : m_pRecord(record), m_nColumn(column), m_nRow(row) {}
  CTvxDataCell(const CTvxDataCell& other)
      : CObject(), m_pRecord(other.m_pRecord), m_nColumn(other.m_nColumn), m_nRow(other.m_nRow) {}
  CTvxDataCell& operator=(const CTvxDataCell& other) {
    Copy(other);
    return *this;
  }

  void Copy(const CTvxDataCell& other);
  bool IsSameValue(const CTvxDataCell& other) const;
  // -1 until first asked; then the record's index in its list (0 without one).
  int GetRow();
  int GetType() const;
  bool IsRatioExceeded() const;
  WORD GetResultMask() const;
  int GetInt() const;
  float GetFloat() const;
  std::string GetString() const;
  bool SetInt(int value, DWORD flags, CObject* sender);
  bool SetLong(LONG value, DWORD flags, CObject* sender);
  bool SetFloat(float value, DWORD flags, CObject* sender);
  bool SetDouble(double value, DWORD flags, CObject* sender);
  bool SetString(const std::string& value, DWORD flags, CObject* sender);
  bool SetTime(const CTime& value, DWORD flags, CObject* sender);
  bool SetPtr(CTvxRecord* target, DWORD flags, CObject* sender);
  void GetText(std::string& text, int flags, int stringBase) const;

  CTvxRecord* m_pRecord = nullptr;
  int m_nColumn = 0;
  int m_nRow = -1;
};

// How a record came into a list (CTvxRecordRow::m_nHow).
enum TvxInsertHow : int { TVX_INSERTED_HEAD = 0, TVX_APPENDED = 1, TVX_INSERTED_BEFORE = 2, TVX_INSERTED_AFTER = 3 };

// Notice of an inserted record.
class CTvxRecordRow : public CObject {
  TVX_DECLARE_DYNAMIC(CTvxRecordRow)
 public:
  CTvxRecordRow(CTvxRecord* record, TvxPosition position, int row, int how)
      : m_pRecord(record), m_position(position), m_nRow(row), m_nHow(how) {}
  CTvxRecord* m_pRecord;
  TvxPosition m_position;
  int m_nRow;
  int m_nHow;
};

// Notice of removed rows.
class CTvxRecordRange : public CObject {
  TVX_DECLARE_DYNAMIC(CTvxRecordRange)
 public:
  CTvxRecordRange(CTvxDataSource* list, int first, int count) : m_pList(list), m_nFirst(first), m_nCount(count) {}
  CTvxDataSource* m_pList;
  int m_nFirst;
  int m_nCount;
};

// A view announcing a selection of rows to the others.
class CTvxSelectRange : public CTvxRecordRange {
  TVX_DECLARE_DYNAMIC(CTvxSelectRange)
 public:
  CTvxSelectRange(CTvxDataSource* list, int first, int count, WORD flags)
      : CTvxRecordRange(list, first, count), m_wFlags(flags) {}
  WORD m_wFlags;
};

// Receiver of value and row notices (window, tree node or figure).
class CTvxDataDestination : public CObject {
  TVX_DECLARE_DYNAMIC(CTvxDataDestination)
 public:
  explicit CTvxDataDestination(int kind = 0) : m_nKind(kind) {}
  // Two destinations with the same target are the same receiver.
  virtual void* GetTarget() = 0;
  virtual void OnCellChanged(CTvxDataCell& cell) = 0;
  virtual void OnRowInserted(CTvxRecordRow& row) = 0;
  virtual void OnRowsRemoved(CTvxRecordRange& range) = 0;
  virtual void OnRowsSelected(CTvxSelectRange& range) = 0;
  virtual void OnSorted(CTvxDataSource* list) = 0;
  int m_nKind;
};

// One registration of a spread info for a column of a source.
class CTvxSpreadInfoCol : public CObject {
  TVX_DECLARE_DYNAMIC(CTvxSpreadInfoCol)
 public:
  CTvxSpreadInfoCol(CTvxSpreadInfo* info, int viewColumn) : m_pInfo(info), m_nViewColumn(viewColumn) {}
  void Notify(CTvxDataCell& cell, CTvxDataDestination* sendingDestination);
  CTvxSpreadInfo* m_pInfo;
  int m_nViewColumn;
};

// Single-cell binding of a control.
class CTvxSpreadInfoCell : public CTvxSpreadInfoCol {
  TVX_DECLARE_DYNAMIC(CTvxSpreadInfoCell)
 public:
  CTvxSpreadInfoCell(CTvxSpreadInfo* info, int viewColumn) : CTvxSpreadInfoCol(info, viewColumn) {}
  int m_nRow = 0;
};

class CTvxDataSource : public CObject {
  TVX_DECLARE_SERIAL(CTvxDataSource)
 public:
  enum StateFlags : DWORD { stateDestroying = 0x1, stateDetached = 0x2, stateReplacing = 0x4 };
  using ListenerList = std::vector<std::unique_ptr<CTvxSpreadInfoCol>>;

  CTvxDataSource() = default;
  ~CTvxDataSource() override;
  CTvxDataSource(const CTvxDataSource&) = delete;
  CTvxDataSource& operator=(const CTvxDataSource&) = delete;

  // Writes nothing; on load remembers the schema the object was stored with.
  void Serialize(CArchive& ar) override;

  virtual bool IsRecord() const { return false; }
  virtual bool IsRecordList() const { return false; }
  virtual CTvxRecord* GetRecord(int index);
  virtual int GetCount() const { return 0; }
  virtual int GetMaxCount() const { return 1; }
  virtual bool CanInsert(int index);
  virtual bool CanRemove(int index);
  virtual bool CanRemoveAt(int index);
  virtual bool CanRemoveRecord(CTvxRecord* record);
  virtual bool CanRemoveIndex(int index) { return CanRemove(index); }
  virtual TvxPosition GetPosition(int index);
  virtual CTvxRecord* GetNext(TvxPosition& position);
  virtual CTvxRecord* InsertAt(int index, bool before, DWORD flags, CObject* sender);
  virtual CTvxRecord* Add(bool append, DWORD flags, CObject* sender);
  virtual void RemoveAt(int index, DWORD flags, CObject* sender);
  virtual void RemoveRange(int index, int count, DWORD flags, CObject* sender);
  virtual void Select(int first, int count, bool flag1, bool flag2, bool flag4, CObject* sender);
  virtual void NotifyChange(CTvxDataSource* source, DWORD flags, CObject* sender, int column, int row, bool rejected);
  virtual void OnChange(CTvxDataSource* source, DWORD flags, CObject* sender, int column, int row);
  virtual bool NeedsTreeRefresh() { return false; }
  virtual bool IsRowPrinted(int row, CTvxSpreadInfo* info);
  virtual void Detach();
  virtual void DetachChildren() {}
  virtual void OnUpdate(bool restoring);
  virtual void OnDetach(bool closing);
  virtual CTvxChangeView* GetChangeView(int index, bool existingOnly);
  virtual bool IsLoadableVersion(DWORD& loadFlags);
  virtual int GetColumnIdShift(int column);
  virtual bool IsColumnStored(int column);
  virtual void AfterColumnRead(int column, CArchive& ar);
  virtual bool IsListStored(CTvxRecordList* child);
  virtual void OnChildUpdate(CTvxRecordList* child);
  virtual CTvxRecord* GetRootRecord();
  virtual CTvxDocument* GetDocument() const { return m_pDocument; }
  virtual bool CanCopy(CObject* /*view*/) { return CanCopyData(); }
  virtual bool CanCopyData() { return false; }
  virtual bool CanCut(CObject* /*view*/) { return CanCutData(); }
  virtual bool CanCutData() { return false; }
  // A new node for a tree item that shows the source through the view; the
  // base makes a plain tree node.
  virtual CTvxTreeNodeLink* CreateTreeNode(CTvxChangeView* view);
  virtual bool CanPaste(CObject* view) { return CanCopy(view); }
  virtual bool IsCopyable() { return CanCopyData(); }
  virtual bool CanSelect(CObject* /*view*/) { return true; }
  virtual void RemoveChild(CTvxDataSource* child);
  // The source as a new clipboard data object; null: it has none.
  virtual std::unique_ptr<CTvxDataObject> CreateClipboardData();
  virtual void Paste(const CTvxDataObject& /*data*/) {}
  virtual CTvxDataSource* GetParent() const { return nullptr; }
  virtual int GetViewCalcState(CObject* /*view*/) { return GetCalcState(); }
  virtual int GetCalcState();
  virtual void OnUndo(CTvxUndoItem* item, int kind);

  // Listener bookkeeping.
  void AddListener(CTvxSpreadInfo* info);
  void RemoveListener(CTvxSpreadInfo* info);
  bool IsColumnListener(CTvxSpreadInfo* info) const;
  ListenerList* FindColumnListeners(int column);
  ListenerList* GetColumnListeners(int column);
  void AddColumnListener(int column, CTvxSpreadInfo* info, int viewColumn);
  void AddColumnListenerOnce(int column, CTvxSpreadInfo* info, int viewColumn);
  static bool HasColumnListener(const ListenerList* list, CTvxSpreadInfo* info, int viewColumn);
  void RemoveColumnListener(int column, CTvxSpreadInfo* info);
  void DeleteColumnListeners();
  void MoveListener(CTvxSpreadInfo* info, CTvxDataSource* newSource);
  void RemoveListenerEverywhere(CTvxSpreadInfo* info) { MoveListener(info, nullptr); }
  void NotifySourceDeleted();
  const std::vector<CTvxSpreadInfo*>& GetListeners() const;
  bool HasListeners() const { return m_pListeners != nullptr; }

  // Presentation nodes.
  void SetChangeView(CTvxChangeView* view, int index);
  int FindChangeView(CTvxChangeView* view) const;
  bool ReleaseChangeView(CTvxChangeView* view, bool deleteIt);
  bool ReleaseChangeViews(bool deleteThem);
  void MoveChangeViewsTo(CTvxDataSource* other);
  void RefreshChangeViews(int flag);
  const std::vector<CTvxChangeView*>& GetChangeViews() const { return m_changeViews; }

  int GetFileVersion() const;
  void SetDocument(CTvxDocument* document) { m_pDocument = document; }
  DWORD GetStateFlags() const { return m_dwState; }
  void SetStateFlags(DWORD flags) { m_dwState |= flags; }
  void ClearStateFlags(DWORD flags) { m_dwState &= ~flags; }
  bool IsBeingDestroyed() const { return (m_dwState & stateDestroying) != 0; }
  bool IsBeingReplaced() const { return (m_dwState & stateReplacing) != 0; }
  int GetStoredSchema() const { return m_nStoredSchema; }

 protected:
  DWORD m_dwState = 0;
  std::unique_ptr<std::map<WORD, ListenerList>> m_pColumnListeners;
  std::unique_ptr<std::vector<CTvxSpreadInfo*>> m_pListeners;
  int m_nStoredSchema = -1;
  CTvxDocument* m_pDocument = nullptr;
  std::vector<CTvxChangeView*> m_changeViews;
};
