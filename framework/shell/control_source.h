#pragma once
// The binding of one control to one cell of a presentation descriptor (a view
// column and a row of a spread info), and the data destinations that turn the
// record model's change notices into the framework's messages to a window.
// A bound control reads and writes its value through its control source;
// every write is one undo action "Skrive data" in which the writing control
// is the sending destination, so that it hears of the stored value once, by
// its own destination, and is not told again through the spread info.
#include <functional>
#include <string>

#include "framework/records/data_source.h"
#include "framework/records/framework_messages.h"
#include "framework/records/spread_info.h"
#include "platform/core/object.h"
#include "platform/ui/window.h"

// Undo action of every value the user writes through a control.
inline constexpr UINT IDS_TVX_ACTION_WRITE_DATA = 27446;

// The lParam of TVX_MSG_VALUE_CHANGED: the changed cell and the destination
// that sent the message.
class CTvxUpdateData : public CObject {
  TVX_DECLARE_DYNCREATE(CTvxUpdateData)
 public:
  CTvxUpdateData() = default;
  CTvxUpdateData(const CTvxDataCell& cell, CTvxDataDestination* sender) : m_cell(cell), m_pSender(sender) {}
  CTvxDataCell m_cell;
  CTvxDataDestination* m_pSender = nullptr;
};

// Turns the notices of a data source into messages to one window. Its
// identity (the destination's int) is the view column it serves, the grid
// column index, or -1 for a whole spread info.
class CTvxWndDestination : public CTvxDataDestination {
  TVX_DECLARE_DYNAMIC(CTvxWndDestination)
 public:
  CTvxWndDestination(CWnd* window, int identity) : CTvxDataDestination(identity), m_pWnd(window) {}
  void* GetTarget() override { return m_pWnd; }
  // TVX_MSG_VALUE_CHANGED with a CTvxUpdateData built for the call.
  void OnCellChanged(CTvxDataCell& cell) override;
  // TVX_MSG_ROWS_INSERTED, _REMOVED, _SELECTED and _SORTED with the notice.
  void OnRowInserted(CTvxRecordRow& row) override;
  void OnRowsRemoved(CTvxRecordRange& range) override;
  void OnRowsSelected(CTvxSelectRange& range) override;
  void OnSorted(CTvxDataSource* list) override;
  CWnd* GetWindow() const { return m_pWnd; }

 private:
  CWnd* m_pWnd;  // not owned
};

// A grid row's destination: tells the grid the row of a changed value, so
// that it need not search for it (-1 leaves the row to be found on demand).
class CTvxSpreadDestination : public CTvxWndDestination {
  TVX_DECLARE_DYNAMIC(CTvxSpreadDestination)
 public:
  CTvxSpreadDestination(CWnd* window, int identity, int row = -1) : CTvxWndDestination(window, identity), m_nRow(row) {}
  void OnCellChanged(CTvxDataCell& cell) override;
  int m_nRow;
};

class CTvxControlSource : public CObject {
  TVX_DECLARE_DYNAMIC(CTvxControlSource)
 public:
  // Gives the spread info this owner window when it has none, then Connect.
  CTvxControlSource(CTvxSpreadInfo* info, int viewColumn, int row, CWnd* owner);
  // Removes the view column from the spread info when Connect registered it.
  ~CTvxControlSource() override;
  CTvxControlSource(const CTvxControlSource&) = delete;
  CTvxControlSource& operator=(const CTvxControlSource&) = delete;

  // Installs a window destination for the view column (unless it is a weak
  // link) and announces the cell's result mask to the owner's container;
  // answers the container's answer, 0 without a record or row source.
  virtual LRESULT Connect();

  // Typed reads and writes of the bound cell (the spread info's, with the
  // source's view column and row); false when the cell has no record.
  virtual bool GetByte(BYTE& value);
  virtual bool GetBool(int& value);
  virtual bool GetInt(int& value);
  virtual bool GetLong(LONG& value);
  virtual bool GetFloat(float& value);
  virtual bool GetDouble(double& value);
  virtual bool GetString(std::string& value);
  virtual bool GetTime(CTime& value);
  virtual bool GetPtr(CTvxRecord*& value);
  virtual bool IsRatioExceeded(bool& value);
  virtual bool SetByte(BYTE value, DWORD flags, CObject* sender);
  virtual bool SetBool(int value, DWORD flags, CObject* sender);
  virtual bool SetInt(int value, DWORD flags, CObject* sender);
  virtual bool SetLong(LONG value, DWORD flags, CObject* sender);
  virtual bool SetFloat(float value, DWORD flags, CObject* sender);
  virtual bool SetDouble(double value, DWORD flags, CObject* sender);
  virtual bool SetString(const std::string& value, DWORD flags, CObject* sender);
  virtual bool SetTime(const CTime& value, DWORD flags, CObject* sender);
  virtual bool SetPtr(CTvxRecord* value, DWORD flags, CObject* sender);

  CTvxDataCell GetCell();
  CTvxDataCell GetRowCell();
  // The bound cell's column type, -1 without a record.
  int GetColumnType();
  // The display text of the bound cell (empty without a record).
  std::string GetText();

  // One write of the user: inside the undo action "Skrive data", with a
  // window destination of (wrapper, view column) as the sending destination;
  // then AfterWrite. `set` gets the sending destination.
  bool Write(CWnd* wrapper, const std::function<void(CObject* sender)>& set);
  // After a write: every view of the document refreshes when the spread info
  // supplied a record of its own, then hears TVX_MSG_VALUE_STORED. True.
  bool AfterWrite(CWnd* wrapper);
  // TVX_MSG_DATA_CHANGED (1, owner) to the nearest view or dialog above the owner.
  void NotifyContainer();

  // Leaves the view column in the spread info when the source goes (a new
  // binding of the same view column has taken it over).
  void KeepColumn() { m_bRegistered = false; }

  CTvxSpreadInfo* GetSpreadInfo() const { return m_cell.m_pInfo; }
  int GetViewColumn() const { return m_cell.m_nViewColumn; }
  int GetRow() const { return m_cell.m_nRow; }
  CWnd* GetOwner() const { return m_pOwner; }
  bool IsRegistered() const { return m_bRegistered; }

 protected:
  // For bindings that connect in their own way: no Connect here.
  CTvxControlSource(CTvxSpreadInfo* info, int viewColumn, int row, CWnd* owner, bool connect);
  // The window that hears the owner's container messages.
  CWnd* GetContainer() const;

  CTvxSpreadInfoCell m_cell;
  CWnd* m_pOwner;
  bool m_bRegistered = false;
};

// The binding of a record-tree node: its tree control is the owner, and the
// tree delivers the node's notices itself (no destination of its own).
class CTvxTreeNodeSource : public CTvxControlSource {
  TVX_DECLARE_DYNAMIC(CTvxTreeNodeSource)
 public:
  CTvxTreeNodeSource(CTvxSpreadInfo* info, int viewColumn, int row, CObject* node, CWnd* treeControl);
  LRESULT Connect() override;
  CObject* GetNode() const { return m_pNode; }

 private:
  CObject* m_pNode;  // not owned
};

// Whether a window is a view (by its run-time class "CView") or a dialog.
bool TvxIsViewOrDialog(CWnd* window);
