#pragma once
// The column layout through which a grid, form, tree item or figure shows a
// row source (a record list or one record): numbered view columns, each
// showing a column of the row record, of a record it points at or of a fixed
// record; typed cell access; listening to the sources and routing their change
// notices to the destinations of the view columns; and the rows as a binary
// data group for the clipboard.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/records/data_source.h"
#include "framework/records/framework_messages.h"
#include "platform/core/collections.h"
#include "platform/core/time.h"

class CWnd;
class CArchive;
class CTvxSpreadInfo;

// Parameter block of TVX_MSG_REPLACE_MAIN_SOURCE (lParam).
struct CTvxReplaceMainSourceData {
  CTvxSpreadInfo* m_pInfo;
  CTvxRecord* m_pNewRecord;
  int m_nKey;  // new value of the type-selector column
};

// Parameter block of TVX_MSG_DISCONNECT_SOURCE (lParam).
struct CTvxDisconnectSourceData {
  CTvxSpreadInfo* m_pInfo;
  CTvxDataSource* m_pSource;
};

// What a spread info needs of windows: which window owns a control's data, and
// sending that window a message. The user interface installs the real one;
// without it a window owns itself and every message answers 0.
class ITvxSpreadWindowService {
 public:
  virtual ~ITvxSpreadWindowService() = default;
  // The window's parent when that is a view, dialog, control bar, tree view or
  // frame window, else the window itself.
  virtual CWnd* GetOwningWindow(CWnd* window) = 0;
  virtual std::intptr_t SendMessage(CWnd* window, UINT message, std::uintptr_t wParam, std::intptr_t lParam) = 0;
};
// Installs the service (null: the built-in one); answers the previous one.
ITvxSpreadWindowService* TvxSetSpreadWindowService(ITvxSpreadWindowService* service);
ITvxSpreadWindowService* TvxGetSpreadWindowService();

// Sub-column codes of a view column.
inline constexpr int TVX_SUB_NONE = -1;           // the record column of the row record itself
inline constexpr int TVX_SUB_POINTER_INDEX = -2;  // a pointer column shown and set as an index into a list

// One view column: record column c, sub-column s, sub source and destination.
//   c, -1, none       column c of the row record
//   c, -2, list L     pointer column c of the row record as the 1-based index of its target in L
//   c, s >= 0         column s of the record that pointer column c points at
//                     (else the record GetSubRecord supplies)
//   -1, s, record R   column s of R, for every row
class CTvxSpreadInfoColData : public CObject {
  TVX_DECLARE_DYNAMIC(CTvxSpreadInfoColData)
 public:
  CTvxSpreadInfoColData(int recordColumn, int subColumn, CTvxDataSource* subSource)
      : m_nRecordColumn(recordColumn), m_nSubColumn(subColumn), m_pSubSource(subSource) {}
  ~CTvxSpreadInfoColData() override;
  CTvxSpreadInfoColData(const CTvxSpreadInfoColData&) = delete;
  CTvxSpreadInfoColData& operator=(const CTvxSpreadInfoColData&) = delete;

  // The column of the cell's record: s when s is 0 or more, else c.
  int GetCellColumn() const { return m_nSubColumn >= 0 ? m_nSubColumn : m_nRecordColumn; }

  int m_nRecordColumn;
  int m_nSubColumn;
  CTvxDataSource* m_pSubSource;
  CTvxDataDestination* m_pDestination = nullptr;  // owned
};

// The rows of a data-group payload, read and checked before anything changes.
class CTvxDataGroup {
 public:
  struct Value {
    int kind = -1;    // column kind; -1: the payload holds nothing for the cell
    LONG number = 0;  // byte, bool, int, long; pointer: index in the sub-source list
    float floatValue = 0;
    double doubleValue = 0;
    std::string text;
    CTime time;
  };
  bool m_bReplaceAll = false;
  int m_nRows = 0;
  // Per row, one value per view column in map order; rows that go nowhere
  // (beyond the rows of an overwrite) are read and not kept.
  std::vector<std::vector<Value>> m_rows;
};

class CTvxSpreadInfo : public CObject {
  TVX_DECLARE_DYNAMIC(CTvxSpreadInfo)
 public:
  CTvxSpreadInfo();
  ~CTvxSpreadInfo() override;
  CTvxSpreadInfo(const CTvxSpreadInfo&) = delete;
  CTvxSpreadInfo& operator=(const CTvxSpreadInfo&) = delete;

  // Stores nothing.
  void Serialize(CArchive& ar) override;

  // ---- sources
  // Overrides set the row source and define the view columns.
  virtual void AttachSource(CTvxDataSource* source) { m_pAttachedSource = source; }
  CTvxDataSource* GetSource() const { return m_pAttachedSource; }
  virtual CTvxDocument* GetDocument() const;
  CTvxDataSource* GetRowSource() const { return m_pRowSource; }
  // The number of rows: the row source's count, 0 without one.
  int GetRowCount() const;

  // Follows the row source to another object, taking the registrations along.
  void SetMainSource(CTvxDataSource* source);
  void DetachMainSource();
  // DeleteDestination, DetachMainSource and RemoveAllColumns.
  void DetachAll();
  virtual void OnReplaceMainSource(CTvxRecord* newRecord, int key);
  // Tells the owning window; answers its answer, 0 without window.
  virtual int OnDisconnect(CTvxDataSource* source);
  virtual void OnSourceDeleted(CTvxDataSource* source);

  // Expires when this info is destroyed: a grid that may outlive the info it
  // shows (a view's member info goes before the view's windows) asks it first.
  std::weak_ptr<const char> Lifetime() const { return m_lifetime; }

  // The window whose controls show the data (see ITvxSpreadWindowService).
  void SetWindow(CWnd* window);
  CWnd* GetWindow() const { return m_pWindow; }

  // ---- view columns
  // Defines view column n, or changes the three values of an existing one.
  void SetColumn(int viewColumn, int recordColumn, int subColumn = TVX_SUB_NONE, CTvxDataSource* subSource = nullptr);
  // View column n shows column `column` of a fixed record.
  void SetColumnOfSource(int viewColumn, int column, CTvxRecord* record);
  CTvxSpreadInfoColData* GetColumn(int viewColumn) const;
  CTvxDataSource* GetColumnSubSource(int viewColumn) const;
  // Gives view column n its destination (owned) and makes the info listen to
  // the source column the view column shows.
  void SetColumnDestination(int viewColumn, CTvxDataDestination* destination);
  CTvxDataDestination* GetColumnDestination(int viewColumn) const;
  // Listens to the source column of view column n, once.
  void ListenToColumn(int viewColumn);
  void RemoveColumn(int viewColumn);
  void RemoveAllColumns();
  bool HasColumns() const { return !m_columns.IsEmpty(); }
  // View column numbers in map order (0 to 15: newest definition first).
  std::vector<int> GetColumnOrder() const;
  // Record column of the cell: s when s is 0 or more, else c; -1 without the view column.
  int GetRecordColumn(int viewColumn) const;
  bool IsIndexPointerColumn(int viewColumn) const;

  // Receives row notices and, without view columns, cell notices; owned.
  void SetOwnDestination(CTvxDataDestination* destination);
  CTvxDataDestination* GetOwnDestination() const { return m_pOwnDestination; }
  void DeleteDestination();

  // ---- cells
  virtual CTvxRecord* GetSubRecord(int viewColumn, CTvxRecord* rowRecord);
  // A record that takes pasted values that have no row to go to; null in the base.
  virtual CTvxRecord* CreateTempRecord(int viewColumn);
  // The record shown in a view column at a row, and its record column.
  virtual CTvxRecord* GetCellRecord(int viewColumn, int row, int& recordColumn);
  virtual CTvxRecord* GetCellRecordFor(bool forWriting, int viewColumn, int row, int& recordColumn);
  // The row record, for view columns with a record column of 0 or more.
  CTvxRecord* GetRowRecordOnly(int viewColumn, int row, int& column);
  CTvxDataCell GetCell(int viewColumn, int row);
  CTvxDataCell GetRowCell(int viewColumn, int row);
  // The first row whose cell has a record; null when none has.
  CTvxRecord* FindLinkedRow(int viewColumn, int& row, int& recordColumn);
  CTvxDataCell FindLinkedCell(int viewColumn);
  bool IsWeakLink(int viewColumn, int row);
  bool WasSubRecordSupplied() const { return m_bSubRecord; }
  void ClearSubRecordFlag() { m_bSubRecord = false; }

  virtual bool CanInsertRow(int index);
  virtual bool CanRemoveRow(int index);
  // The record's index when it is the record shown in that view column at that row, else -1.
  virtual int RowOfRecord(CTvxRecord* record, int viewColumn);
  virtual void Refresh() {}
  virtual void GetColumnTextRange(int viewColumn, std::string& minText, std::string& maxText, int flags,
                                  int stringBase);
  virtual void OnListChanged(CTvxRecordList* list, bool inserted);
  virtual bool IsCellLocked(int viewColumn, int row);
  // A new record at the index, or appended when the index is at or beyond the
  // rows; asked from a view column (-1: none), whose layout may refuse.
  virtual bool InsertRow(int viewColumn, int index, DWORD flags, CObject* sender);
  virtual void OnSorted(CTvxDataSource* list);

  // ---- typed reads: false when the cell has no record
  virtual bool GetByte(BYTE& value, int viewColumn, int row);
  virtual bool GetBool(int& value, int viewColumn, int row);
  virtual bool GetInt(int& value, int viewColumn, int row);
  virtual bool GetLong(LONG& value, int viewColumn, int row);
  virtual bool GetFloat(float& value, int viewColumn, int row);
  virtual bool GetDouble(double& value, int viewColumn, int row);
  virtual bool GetString(std::string& value, int viewColumn, int row);
  virtual bool GetTime(CTime& value, int viewColumn, int row);
  virtual bool GetPtr(CTvxRecord*& value, int viewColumn, int row);
  virtual bool IsRatioExceeded(bool& value, int viewColumn, int row);

  // ---- typed writes: false when the cell has no record, else the record's
  // set operation and true
  virtual bool SetByte(BYTE value, DWORD flags, CObject* sender, int viewColumn, int row);
  virtual bool SetBool(int value, DWORD flags, CObject* sender, int viewColumn, int row);
  // On a pointer-by-index view column: 0 clears the pointer, 1..n points at
  // record n of the list, a larger or negative value is refused (false) and
  // the pointer kept.
  virtual bool SetInt(int value, DWORD flags, CObject* sender, int viewColumn, int row);
  virtual bool SetLong(LONG value, DWORD flags, CObject* sender, int viewColumn, int row);
  virtual bool SetFloat(float value, DWORD flags, CObject* sender, int viewColumn, int row);
  virtual bool SetDouble(double value, DWORD flags, CObject* sender, int viewColumn, int row);
  virtual bool SetString(const std::string& value, DWORD flags, CObject* sender, int viewColumn, int row);
  virtual bool SetTime(const CTime& value, DWORD flags, CObject* sender, int viewColumn, int row);
  virtual bool SetPtr(CTvxRecord* value, DWORD flags, CObject* sender, int viewColumn, int row);

  // The cell's display text; an empty text and false without a record.
  virtual bool GetCellText(std::string& text, int viewColumn, int row, int flags, int stringBase);

  // ---- ranges over all rows (column widths and limits); 0 without values
  void GetByteRange(int viewColumn, BYTE& min, BYTE& max);
  void GetIntRange(int viewColumn, int& min, int& max);
  void GetLongRange(int viewColumn, LONG& min, LONG& max);
  void GetFloatRange(int viewColumn, float& min, float& max);
  void GetDoubleRange(int viewColumn, double& min, double& max);
  void GetTimeRange(int viewColumn, CTime& min, CTime& max);
  // The targets with the lowest and the highest index in their list.
  void GetPtrRange(int viewColumn, CTvxRecord*& low, CTvxRecord*& high);
  // The shortest and the longest cell text (the first found wins a tie).
  void GetTextRange(int viewColumn, std::string& shortest, std::string& longest, int stringBase);

  // ---- notices
  void SelectRows(int first, int count, bool flag1, bool flag2, bool flag4);
  // Tells the view column's destination, unless it is the control that made the change.
  virtual void RouteCellChange(CTvxDataCell& cell, CTvxDataDestination* sendingDestination, int viewColumn);
  virtual void OnRowInserted(CTvxRecordRow& row);
  virtual void OnRowsRemoved(CTvxRecordRange& range);
  virtual void OnRowsSelected(CTvxSelectRange& range);

  // ---- the data-group payload
  // The row count, then for each row each view column's value in map order.
  virtual void CopyRows(CArchive& ar);
  // Every row of the payload replaces the rows of a list (or goes into the one
  // record). The payload is read and checked before anything changes: a
  // damaged one throws CArchiveException and leaves the data as it was.
  virtual void PasteReplaceAll(CArchive& ar);
  // The payload's rows over the existing rows; surplus rows are read and dropped.
  virtual void PasteOverwrite(CArchive& ar);
  // One row from the archive into row `row`, or read and dropped.
  void PasteRow(CArchive& ar, int row, bool discard);
  // The two halves of a paste, for payloads of several blocks that must all be
  // read before any is applied.
  void ReadDataGroup(CArchive& ar, bool replaceAll, CTvxDataGroup& group);
  void ApplyDataGroup(const CTvxDataGroup& group);

 protected:
  CTvxRecord* CellRecordOf(CTvxSpreadInfoColData* col, int viewColumn, CTvxRecord* rowRecord, int& recordColumn);
  // The sub-source list of a view column, or null.
  CTvxRecordList* GetSubList(int viewColumn) const;

  CWnd* m_pWindow = nullptr;
  CTvxDataSource* m_pRowSource = nullptr;
  CTvxDataSource* m_pAttachedSource = nullptr;
  CTvxDataDestination* m_pOwnDestination = nullptr;
  CTvxWordMap<CTvxSpreadInfoColData*> m_columns;  // owned
  bool m_bSubRecord = false;

 private:
  std::shared_ptr<const char> m_lifetime = std::make_shared<const char>('\0');
  struct Registration {
    CTvxDataSource* source;
    int column;
  };
  std::vector<Registration> SourceColumnsOf(const CTvxSpreadInfoColData* col) const;
  void Unregister(int viewColumn, const CTvxSpreadInfoColData* col);
  void Forget(CTvxDataSource* source);
  int KindOfCell(int viewColumn, CTvxRecord* record, int recordColumn);
  int FallbackKind(int viewColumn);
  int KindForNewRows(int viewColumn);
  void ReadValue(CArchive& ar, CTvxDataGroup::Value& value);
  void WriteCell(CArchive& ar, int viewColumn, int row);
  void ApplyRow(const std::vector<CTvxDataGroup::Value>& values, int row);
  template <class T, class Read>
  void Range(int viewColumn, T& min, T& max, Read read, bool (*skip)(T));

  // Sources other than the row source that hold registrations of this info.
  std::vector<CTvxDataSource*> m_otherSources;
};

// Every spread info alive, in order of construction.
std::vector<CTvxSpreadInfo*>& TvxSpreadInfoList();
// Tells the spread infos of a document that showing a list's rows changed.
void TvxNotifyListChanged(CTvxDocument* document, CTvxRecordList* list, bool inserted);
// Makes the spread infos that show the old record show the new one.
void TvxReplaceRecordInViews(CTvxDocument* document, CTvxRecord* oldRecord, CTvxRecord* newRecord, int key);
