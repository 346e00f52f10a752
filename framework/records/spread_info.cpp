#include "framework/records/spread_info.h"

#include <algorithm>

#include "framework/records/record.h"
#include "framework/records/record_list.h"

TVX_IMPLEMENT_DYNAMIC(CTvxSpreadInfo, CObject)

std::vector<CTvxSpreadInfo*>& TvxSpreadInfoList() {
  static std::vector<CTvxSpreadInfo*> list;
  return list;
}

CTvxSpreadInfo::CTvxSpreadInfo() { TvxSpreadInfoList().push_back(this); }

CTvxSpreadInfo::~CTvxSpreadInfo() {
  std::erase(TvxSpreadInfoList(), this);
  delete m_pOwnDestination;
  m_pOwnDestination = nullptr;
  DetachMainSource();
  RemoveAllColumns();
}

CTvxDocument* CTvxSpreadInfo::GetDocument() const {
  return m_pAttachedSource ? m_pAttachedSource->GetDocument() : (m_pRowSource ? m_pRowSource->GetDocument() : nullptr);
}

void CTvxSpreadInfo::SetMainSource(CTvxDataSource* source) {
  if (source == m_pRowSource) return;
  if (m_pRowSource)
    m_pRowSource->MoveListener(this, source);
  else if (source)
    source->AddListener(this);
  m_pRowSource = source;
}

void CTvxSpreadInfo::DetachMainSource() {
  if (m_pRowSource) m_pRowSource->RemoveListenerEverywhere(this);
  m_pRowSource = nullptr;
}

void CTvxSpreadInfo::OnReplaceMainSource(CTvxRecord* newRecord, int) { SetMainSource(newRecord); }

int CTvxSpreadInfo::OnDisconnect(CTvxDataSource*) { return 0; }

void CTvxSpreadInfo::SetColumn(int viewColumn, int recordColumn) { m_columns[viewColumn].recordColumn = recordColumn; }

void CTvxSpreadInfo::SetColumnDestination(int viewColumn, CTvxDataDestination* destination) {
  Column& column = m_columns[viewColumn];
  if (column.destination != destination) delete column.destination;
  column.destination = destination;
  if (m_pRowSource) m_pRowSource->AddColumnListenerOnce(column.recordColumn, this, viewColumn);
}

void CTvxSpreadInfo::RemoveColumn(int viewColumn) {
  auto it = m_columns.find(viewColumn);
  if (it == m_columns.end()) return;
  if (m_pRowSource) m_pRowSource->RemoveColumnListener(it->second.recordColumn, this);
  delete it->second.destination;
  m_columns.erase(it);
}

void CTvxSpreadInfo::RemoveAllColumns() {
  for (auto& [n, column] : m_columns) delete column.destination;
  m_columns.clear();
}

int CTvxSpreadInfo::GetRecordColumn(int viewColumn) const {
  auto it = m_columns.find(viewColumn);
  return it == m_columns.end() ? -1 : it->second.recordColumn;
}

CTvxDataDestination* CTvxSpreadInfo::GetColumnDestination(int viewColumn) const {
  auto it = m_columns.find(viewColumn);
  return it == m_columns.end() ? nullptr : it->second.destination;
}

void CTvxSpreadInfo::SetOwnDestination(CTvxDataDestination* destination) {
  if (m_pOwnDestination != destination) delete m_pOwnDestination;
  m_pOwnDestination = destination;
}

CTvxRecord* CTvxSpreadInfo::GetCellRecord(int viewColumn, int row, int& recordColumn) {
  auto it = m_columns.find(viewColumn);
  if (!m_pRowSource || it == m_columns.end()) return nullptr;
  recordColumn = it->second.recordColumn;
  return m_pRowSource->GetRecord(row);
}

void CTvxSpreadInfo::RouteCellChange(CTvxDataCell& cell, CTvxDataDestination* sendingDestination, int viewColumn) {
  CTvxDataDestination* destination = m_columns.empty() ? m_pOwnDestination : GetColumnDestination(viewColumn);
  if (!destination) return;
  // The control that made the change already shows it.
  if (sendingDestination && sendingDestination->GetTarget() == destination->GetTarget()) return;
  destination->OnCellChanged(cell);
}

void CTvxSpreadInfo::OnSourceDeleted(CTvxDataSource* source) {
  if (source == m_pRowSource) SetMainSource(nullptr);
  OnDisconnect(source);
}

void CTvxSpreadInfo::OnRowInserted(CTvxRecordRow& row) {
  if (m_pOwnDestination) m_pOwnDestination->OnRowInserted(row);
}
void CTvxSpreadInfo::OnRowsRemoved(CTvxRecordRange& range) {
  if (m_pOwnDestination) m_pOwnDestination->OnRowsRemoved(range);
}
void CTvxSpreadInfo::OnRowsSelected(CTvxSelectRange& range) {
  if (m_pOwnDestination) m_pOwnDestination->OnRowsSelected(range);
}
void CTvxSpreadInfo::OnSorted(CTvxDataSource* list) {
  if (m_pOwnDestination) m_pOwnDestination->OnSorted(list);
}
void CTvxSpreadInfo::OnListChanged(CTvxRecordList*, bool) {}

void TvxNotifyListChanged(CTvxDocument* document, CTvxRecordList* list, bool inserted) {
  std::vector<CTvxSpreadInfo*> infos = TvxSpreadInfoList();
  for (CTvxSpreadInfo* info : infos)
    if (info->GetRowSource() && info->HasColumns() && info->GetDocument() == document)
      info->OnListChanged(list, inserted);
}

void TvxReplaceRecordInViews(CTvxDocument* document, CTvxRecord* oldRecord, CTvxRecord* newRecord, int key) {
  std::vector<CTvxSpreadInfo*> infos = TvxSpreadInfoList();
  for (CTvxSpreadInfo* info : infos) {
    if (!info->GetRowSource() || !info->HasColumns() || info->GetDocument() != document) continue;
    if (info->GetRowSource() != oldRecord) continue;
    if (oldRecord->GetRuntimeClass() == newRecord->GetRuntimeClass())
      info->SetMainSource(newRecord);
    else
      info->OnReplaceMainSource(newRecord, key);
  }
}
