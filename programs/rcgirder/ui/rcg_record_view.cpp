/*
 * Ties a graphic pane to one record: ShowRecord makes the record the data source and sends its
 * column changes to this window, and null unties the pane.
 */
#include "programs/rcgirder/ui/rcg_record_view.h"

#include "framework/records/data_source.h"
#include "framework/records/record.h"
#include "framework/shell/control_source.h"

TVX_IMPLEMENT_DYNAMIC(CRcgRecordGraphView, CTvxOutputView)

namespace {
// The message the application sends its windows when the colour table changed.
constexpr UINT kColoursChanged = 0x8015;
}  // namespace

CRcgRecordGraphView::CRcgRecordGraphView() {
  OnMessage(kColoursChanged, [this](WPARAM, LPARAM) {
    Invalidate();
    UpdateWindow();
    return LRESULT{0};
  });
}

void CRcgRecordGraphView::ShowRecord(CTvxRecord* record) {
  m_pShown = record;
  if (!record) {
    SetDataSource(nullptr);
    Invalidate();
    return;
  }
  // A layout already present only gets the new source; without one, it is created on the record
  // and set to listen to all columns.
  CTvxSpreadInfo* info = GetSpreadInfo();
  if (info) {
    SetDataSource(record);
  } else {
    info = CreateSpreadInfo(nullptr, record);
    SetColumnInfo(0, TVX_ALL_COLUMNS);
  }
  info->SetColumnDestination(0, new CTvxWndDestination(this, -1));
  Invalidate();
}
