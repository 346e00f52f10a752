// The data group of a spread info: rows of cell values without any type
// information, so writer and reader must use the same view columns. Reading
// happens in two halves: the whole group is read and checked first, and only
// then set into the records, so that a damaged payload changes nothing.
#include "framework/records/clipboard_payload.h"

#include <algorithm>
#include <climits>

#include "framework/records/record.h"
#include "framework/records/record_list.h"
#include "framework/records/tvx_helpers.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/services.h"

namespace {

ULONGLONG MinimumRowBytes(const std::vector<int>& kinds) {
  ULONGLONG sum = 0;
  for (int kind : kinds) sum += TvxValueMinimumBytes(kind);
  return sum;
}

// A value read from a payload, written again in the same form.
void WriteValue(CArchive& ar, const CTvxDataGroup::Value& value) {
  switch (value.kind) {
    case TVX_COL_BYTE: ar << static_cast<BYTE>(value.number); break;
    case TVX_COL_BOOL:
    case TVX_COL_INT:
    case TVX_COL_LONG:
    case TVX_COL_PTR: ar << static_cast<std::int32_t>(value.number); break;
    case TVX_COL_FLOAT: ar << value.floatValue; break;
    case TVX_COL_DOUBLE: ar << value.doubleValue; break;
    case TVX_COL_STRING: ar << value.text; break;
    case TVX_COL_TIME: ar << value.time; break;
    default: break;
  }
}

// Values set from the clipboard are validated before and after storing.
constexpr DWORD kPasteFlags = TVX_SET_FROM_CLIPBOARD | TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER;

}  // namespace

// ---------------------------------------------------------------------------
// Kinds of the cells

int CTvxSpreadInfo::KindOfCell(int viewColumn, CTvxRecord* record, int recordColumn) {
  return record ? record->GetColumnType(recordColumn) : FallbackKind(viewColumn);
}

int CTvxSpreadInfo::FallbackKind(int viewColumn) {
  if (CTvxRecord* temp = CreateTempRecord(viewColumn)) {
    temp->SetDocument(GetDocument());
    const int kind = temp->GetColumnType(GetRecordColumn(viewColumn));
    delete temp;
    return kind;
  }
  int column = 0;
  CTvxRecord* first = GetCellRecordFor(true, viewColumn, 0, column);
  return first ? first->GetColumnType(column) : -1;
}

int CTvxSpreadInfo::KindForNewRows(int viewColumn) {
  int column = 0;
  if (CTvxRecord* first = GetCellRecordFor(true, viewColumn, 0, column)) return first->GetColumnType(column);
  CTvxSpreadInfoColData* col = GetColumn(viewColumn);
  if (!col) return -1;
  if (col->m_nSubColumn >= 0 && col->m_pSubSource && col->m_pSubSource->IsRecord())
    return static_cast<CTvxRecord*>(col->m_pSubSource)->GetColumnType(col->m_nSubColumn);
  if (col->m_nSubColumn < 0 && m_pRowSource && m_pRowSource->IsRecordList()) {
    // An empty list: a record of the kind the list makes tells the kind.
    if (CTvxRecord* prototype = static_cast<CTvxRecordList*>(m_pRowSource)->CreateRecord(-1, -1)) {
      const int kind = prototype->GetColumnType(col->m_nRecordColumn);
      delete prototype;
      return kind;
    }
  }
  return FallbackKind(viewColumn);
}

// ---------------------------------------------------------------------------
// Writing

void CTvxSpreadInfo::WriteCell(CArchive& ar, int viewColumn, int row) {
  int column = 0;
  CTvxRecord* record = GetCellRecordFor(true, viewColumn, row, column);
  const int kind = KindOfCell(viewColumn, record, column);
  // A cell without a record holds the zero of its kind, so that the rows
  // keep their layout.
  switch (kind) {
    case TVX_COL_BYTE: ar << static_cast<BYTE>(record ? record->GetByte(column) : 0); break;
    case TVX_COL_BOOL:
    case TVX_COL_INT:
    case TVX_COL_LONG: ar << static_cast<std::int32_t>(record ? record->GetInt(column) : 0); break;
    case TVX_COL_FLOAT: ar << (record ? record->GetFloat(column) : 0.0f); break;
    case TVX_COL_DOUBLE: ar << (record ? record->GetDouble(column) : 0.0); break;
    case TVX_COL_STRING: ar << (record ? record->GetString(column) : std::string()); break;
    case TVX_COL_TIME: ar << (record ? record->GetTime(column) : CTime()); break;
    case TVX_COL_PTR: {
      CTvxRecord* target = record ? record->GetPtr(column) : nullptr;
      CTvxRecordList* list = GetSubList(viewColumn);
      ar << static_cast<std::int32_t>(target && list ? list->IndexOf(target) : -1);
      break;
    }
    default: break;  // a column the record does not have holds nothing
  }
}

void CTvxSpreadInfo::CopyRows(CArchive& ar) {
  const int count = GetRowCount();
  ar << static_cast<std::int32_t>(count);
  const std::vector<int> order = GetColumnOrder();
  for (int row = 0; row < count; ++row)
    for (int viewColumn : order) WriteCell(ar, viewColumn, row);
}

// ---------------------------------------------------------------------------
// Reading

ULONGLONG TvxValueMinimumBytes(int kind) {
  switch (kind) {
    case TVX_COL_BYTE:
    case TVX_COL_STRING: return 1;
    case TVX_COL_BOOL:
    case TVX_COL_INT:
    case TVX_COL_LONG:
    case TVX_COL_FLOAT:
    case TVX_COL_TIME:
    case TVX_COL_PTR: return 4;
    case TVX_COL_DOUBLE: return 8;
    default: return 0;
  }
}

void TvxReadValue(CArchive& ar, CTvxDataGroup::Value& value) {
  switch (value.kind) {
    case TVX_COL_BYTE: {
      BYTE b = 0;
      ar >> b;
      value.number = b;
      break;
    }
    case TVX_COL_BOOL:
    case TVX_COL_INT:
    case TVX_COL_LONG:
    case TVX_COL_PTR: {
      std::int32_t v = 0;
      ar >> v;
      value.number = v;
      break;
    }
    case TVX_COL_FLOAT: ar >> value.floatValue; break;
    case TVX_COL_DOUBLE: ar >> value.doubleValue; break;
    case TVX_COL_STRING: ar >> value.text; break;
    case TVX_COL_TIME: ar >> value.time; break;
    default: break;
  }
}

void CTvxSpreadInfo::ReadValue(CArchive& ar, CTvxDataGroup::Value& value) { TvxReadValue(ar, value); }

void CTvxSpreadInfo::ReadDataGroup(CArchive& ar, bool replaceAll, CTvxDataGroup& group) {
  group = CTvxDataGroup();
  group.m_bReplaceAll = replaceAll;
  std::int32_t count = 0;
  ar >> count;
  if (count < 0) TvxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
  // A row takes a byte at the least, whatever its cells: rows of cells that
  // need none (kinds the records do not have) carry nothing to paste, and a
  // count of them must not make a paste add millions of records.
  ar.CheckRemaining(static_cast<ULONGLONG>(count));
  const bool intoList = m_pRowSource && m_pRowSource->IsRecordList();
  if (replaceAll && intoList && count > m_pRowSource->GetMaxCount())
    TvxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);

  const std::vector<int> order = GetColumnOrder();
  const int existing = GetRowCount();
  // Kinds of rows that have no record yet: new rows of a list, and surplus
  // rows of an overwrite; every other row is read by the kinds of its cells.
  std::vector<int> spareKinds;
  for (int viewColumn : order)
    spareKinds.push_back(replaceAll && intoList ? KindForNewRows(viewColumn) : FallbackKind(viewColumn));
  const int spareFrom = replaceAll ? (intoList ? 0 : count) : existing;
  // The rows that the payload claims must fit in what remains of it, before
  // anything is allocated for them.
  if (count > spareFrom) {
    const ULONGLONG spareRows = static_cast<ULONGLONG>(count - spareFrom);
    ar.CheckRemaining(spareRows * MinimumRowBytes(spareKinds));
  }

  group.m_nRows = count;
  if (order.empty()) return;  // rows without view columns hold nothing
  for (int row = 0; row < count; ++row) {
    // Rows beyond the existing ones of an overwrite are read and dropped.
    const bool dropped = !replaceAll && row >= existing;
    std::vector<CTvxDataGroup::Value> values(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
      CTvxDataGroup::Value& value = values[i];
      if (row >= spareFrom) {
        value.kind = spareKinds[i];
      } else {
        int column = 0;
        CTvxRecord* record = GetCellRecordFor(true, order[i], replaceAll ? 0 : row, column);
        value.kind = KindOfCell(order[i], record, column);
      }
      ReadValue(ar, value);
    }
    if (!dropped) group.m_rows.push_back(std::move(values));
  }
}

// ---------------------------------------------------------------------------
// Applying

void CTvxSpreadInfo::ApplyRow(const std::vector<CTvxDataGroup::Value>& values, int row) {
  const std::vector<int> order = GetColumnOrder();
  const size_t n = std::min(order.size(), values.size());
  for (size_t i = 0; i < n; ++i) {
    const CTvxDataGroup::Value& value = values[i];
    int column = 0;
    CTvxRecord* record = GetCellRecordFor(true, order[i], row, column);
    // A record of another class than the payload was read for takes nothing.
    if (!record || value.kind < 0 || record->GetColumnType(column) != value.kind) continue;
    const DWORD flags = kPasteFlags | (i + 1 < order.size() ? DWORD{TVX_SET_MORE_FOLLOW} : 0);
    switch (value.kind) {
      case TVX_COL_BYTE: record->SetByte(static_cast<BYTE>(value.number), flags, nullptr, column); break;
      case TVX_COL_BOOL:
      case TVX_COL_INT: record->SetInt(value.number, flags, nullptr, column); break;
      case TVX_COL_LONG: record->SetLong(value.number, flags, nullptr, column); break;
      case TVX_COL_FLOAT: record->SetFloat(value.floatValue, flags, nullptr, column); break;
      case TVX_COL_DOUBLE: record->SetDouble(value.doubleValue, flags, nullptr, column); break;
      case TVX_COL_STRING: record->SetString(value.text, flags, nullptr, column); break;
      case TVX_COL_TIME: record->SetTime(value.time, flags, nullptr, column); break;
      case TVX_COL_PTR: {
        CTvxRecordList* list = GetSubList(order[i]);
        CTvxRecord* target = list && value.number >= 0 ? list->GetRecord(value.number) : nullptr;
        record->SetPtr(target, flags, nullptr, column);
        break;
      }
      default: break;
    }
  }
}

void CTvxSpreadInfo::ApplyDataGroup(const CTvxDataGroup& group) {
  static const std::vector<CTvxDataGroup::Value> kNoValues;
  auto valuesOf = [&](int row) -> const std::vector<CTvxDataGroup::Value>& {
    return static_cast<size_t>(row) < group.m_rows.size() ? group.m_rows[static_cast<size_t>(row)] : kNoValues;
  };
  if (!m_pRowSource) return;
  if (group.m_bReplaceAll) {
    if (m_pRowSource->IsRecordList()) {
      m_pRowSource->RemoveRange(0, m_pRowSource->GetCount(), 0, nullptr);
      for (int row = 0; row < group.m_nRows; ++row) {
        CTvxRecord* record = m_pRowSource->Add(true, 0, nullptr);
        if (!record) break;
        ApplyRow(valuesOf(row), m_pRowSource->GetCount() - 1);
      }
    } else {
      for (int row = 0; row < group.m_nRows; ++row) ApplyRow(valuesOf(row), 0);
    }
    return;
  }
  const int rows = std::min(group.m_nRows, GetRowCount());
  for (int row = 0; row < rows; ++row) ApplyRow(valuesOf(row), row);
}

void CTvxSpreadInfo::PasteReplaceAll(CArchive& ar) {
  CTvxDataGroup group;
  ReadDataGroup(ar, true, group);
  ApplyDataGroup(group);
}

void CTvxSpreadInfo::PasteOverwrite(CArchive& ar) {
  CTvxDataGroup group;
  ReadDataGroup(ar, false, group);
  ApplyDataGroup(group);
}

void CTvxSpreadInfo::PasteRow(CArchive& ar, int row, bool discard) {
  const std::vector<int> order = GetColumnOrder();
  std::vector<CTvxDataGroup::Value> values(order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    int column = 0;
    CTvxRecord* record = discard ? nullptr : GetCellRecordFor(true, order[i], row, column);
    values[i].kind = KindOfCell(order[i], record, column);
    ReadValue(ar, values[i]);
  }
  if (!discard) ApplyRow(values, row);
}

// ---------------------------------------------------------------------------
// Payloads

std::unique_ptr<CSharedFile> TvxCreateDataGroupFile(const std::vector<CTvxSpreadInfo*>& infos) {
  auto file = std::make_unique<CSharedFile>(GMEM_MOVEABLE | GMEM_SHARE, TVX_PAYLOAD_GROW_BYTES);
  CArchive ar(file.get(), CArchive::store);
  for (CTvxSpreadInfo* info : infos) info->CopyRows(ar);
  ar.Close();
  return file;
}

std::vector<BYTE> TvxCopyRowsToPayload(CTvxSpreadInfo& info) { return TvxCreateDataGroupFile({&info})->GetBytes(); }

bool TvxPastePayload(const BYTE* data, size_t size, const std::vector<CTvxPasteBlock>& blocks) {
  std::vector<CTvxDataGroup> groups(blocks.size());
  try {
    if ((!data && size) || size > UINT_MAX) TvxThrowArchiveException(CArchiveException::endOfFile);
    std::vector<BYTE> copy(data, data + size);
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    CArchive ar(&file, CArchive::load);
    for (size_t i = 0; i < blocks.size(); ++i)
      blocks[i].info->ReadDataGroup(ar, blocks[i].mode == TVX_PASTE_REPLACE_ALL, groups[i]);
  } catch (const CArchiveException&) {
    TvxMessageBox(true, TVX_PASTE_FAILED_TEXT);
    return false;
  } catch (const CMemoryException&) {
    TvxMessageBox(true, TVX_PASTE_FAILED_TEXT);
    return false;
  }
  for (size_t i = 0; i < blocks.size(); ++i) blocks[i].info->ApplyDataGroup(groups[i]);
  return true;
}

std::vector<BYTE> TvxCopyRowRangeToPayload(CTvxSpreadInfo& info, int first, int count) {
  // The whole group is read back and the rows asked for written again: the
  // rows keep exactly the form the info gives them.
  const std::vector<BYTE> all = TvxCopyRowsToPayload(info);
  CTvxDataGroup group;
  {
    std::vector<BYTE> copy = all;
    CMemFile in(copy.data(), static_cast<UINT>(copy.size()));
    CArchive ar(&in, CArchive::load);
    info.ReadDataGroup(ar, false, group);
  }
  first = std::max(first, 0);
  count = std::max(0, std::min(count, static_cast<int>(group.m_rows.size()) - first));
  CSharedFile file(GMEM_MOVEABLE | GMEM_SHARE, TVX_PAYLOAD_GROW_BYTES);
  CArchive ar(&file, CArchive::store);
  ar << static_cast<std::int32_t>(count);
  for (int row = first; row < first + count; ++row)
    for (const CTvxDataGroup::Value& value : group.m_rows[static_cast<size_t>(row)]) WriteValue(ar, value);
  ar.Close();
  return file.GetBytes();
}

void TvxApplyRowsAt(CTvxSpreadInfo& info, const CTvxDataGroup& group, int firstRow) {
  // Rows of values that hold nothing go before the group's rows: they set
  // no cell.
  CTvxDataGroup at;
  at.m_bReplaceAll = false;
  at.m_rows.resize(static_cast<size_t>(std::max(firstRow, 0)));
  for (auto& empty : at.m_rows) empty.resize(group.m_rows.empty() ? 0 : group.m_rows.front().size());
  at.m_rows.insert(at.m_rows.end(), group.m_rows.begin(), group.m_rows.end());
  at.m_nRows = static_cast<int>(at.m_rows.size());
  info.ApplyDataGroup(at);
}

bool TvxReadRowsPayload(const BYTE* data, size_t size, CTvxSpreadInfo& info, CTvxDataGroup& group) {
  try {
    if ((!data && size) || size > UINT_MAX) TvxThrowArchiveException(CArchiveException::endOfFile);
    std::vector<BYTE> copy(data, data + size);
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    CArchive ar(&file, CArchive::load);
    // Every row read by the kinds of the rows a list makes.
    info.ReadDataGroup(ar, true, group);
    // Bytes left over: rows of other columns than these.
    if (auto rest = ar.GetBytesRemaining(); rest && *rest != 0) TvxThrowArchiveException(CArchiveException::badIndex);
  } catch (const CArchiveException&) {
    group = CTvxDataGroup();
    TvxMessageBox(true, TVX_PASTE_FAILED_TEXT);
    return false;
  } catch (const CMemoryException&) {
    group = CTvxDataGroup();
    TvxMessageBox(true, TVX_PASTE_FAILED_TEXT);
    return false;
  }
  return true;
}

bool TvxPastePayload(const BYTE* data, size_t size, CTvxSpreadInfo& info, TvxPasteMode mode) {
  return TvxPastePayload(data, size, {CTvxPasteBlock{&info, mode}});
}
