#pragma once
// The column layout through which a grid, form, tree item or figure shows a
// row source (a record list or one record). This base holds what the record
// model needs: the row source, view columns with their destinations, the own
// destination for row notices, and the routing of change notices.
#include <map>
#include <vector>

#include "framework/records/data_source.h"

class CTvxSpreadInfo : public CObject {
  TVX_DECLARE_DYNAMIC(CTvxSpreadInfo)
 public:
  CTvxSpreadInfo();
  ~CTvxSpreadInfo() override;
  CTvxSpreadInfo(const CTvxSpreadInfo&) = delete;
  CTvxSpreadInfo& operator=(const CTvxSpreadInfo&) = delete;

  virtual void AttachSource(CTvxDataSource* source) { m_pAttachedSource = source; }
  CTvxDataSource* GetSource() const { return m_pAttachedSource; }
  virtual CTvxDocument* GetDocument() const;
  CTvxDataSource* GetRowSource() const { return m_pRowSource; }

  // Follows the row source to another object, taking the registrations along.
  void SetMainSource(CTvxDataSource* source);
  void DetachMainSource();
  virtual void OnReplaceMainSource(CTvxRecord* newRecord, int key);
  virtual int OnDisconnect(CTvxDataSource* source);

  // View column n shows record column recordColumn of the row record.
  void SetColumn(int viewColumn, int recordColumn);
  void SetColumnDestination(int viewColumn, CTvxDataDestination* destination);
  void RemoveColumn(int viewColumn);
  void RemoveAllColumns();
  bool HasColumns() const { return !m_columns.empty(); }
  int GetRecordColumn(int viewColumn) const;
  CTvxDataDestination* GetColumnDestination(int viewColumn) const;
  // Receives row notices and, without view columns, cell notices; owned.
  void SetOwnDestination(CTvxDataDestination* destination);
  CTvxDataDestination* GetOwnDestination() const { return m_pOwnDestination; }

  // The record shown in a view column at a row, and its record column.
  virtual CTvxRecord* GetCellRecord(int viewColumn, int row, int& recordColumn);

  virtual void RouteCellChange(CTvxDataCell& cell, CTvxDataDestination* sendingDestination, int viewColumn);
  virtual void OnSourceDeleted(CTvxDataSource* source);
  virtual void OnRowInserted(CTvxRecordRow& row);
  virtual void OnRowsRemoved(CTvxRecordRange& range);
  virtual void OnRowsSelected(CTvxSelectRange& range);
  virtual void OnSorted(CTvxDataSource* list);
  virtual void OnListChanged(CTvxRecordList* list, bool inserted);

 protected:
  struct Column {
    int recordColumn = 0;
    CTvxDataDestination* destination = nullptr;  // owned
  };
  CTvxDataSource* m_pRowSource = nullptr;
  CTvxDataSource* m_pAttachedSource = nullptr;
  CTvxDataDestination* m_pOwnDestination = nullptr;
  std::map<int, Column> m_columns;
};

// Every spread info alive, in order of construction.
std::vector<CTvxSpreadInfo*>& TvxSpreadInfoList();
// Tells the spread infos of a document that showing a list's rows changed.
void TvxNotifyListChanged(CTvxDocument* document, CTvxRecordList* list, bool inserted);
// Makes the spread infos that show the old record show the new one.
void TvxReplaceRecordInViews(CTvxDocument* document, CTvxRecord* oldRecord, CTvxRecord* newRecord, int key);
