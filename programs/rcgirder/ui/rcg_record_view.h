#pragma once
// The base of the concrete beam's graphic panes that draw one record: the
// pane listens to every column of the record it shows, so any change of it
// repaints, and repaints at once when the colour table changes.
#include "framework/shell/output_view.h"

class CRcgRecordGraphView : public CTvxOutputView {
  TVX_DECLARE_DYNAMIC(CRcgRecordGraphView)
 public:
  CRcgRecordGraphView();

 protected:
  // Shows the record (none: null) and listens to all its columns.
  void ShowRecord(CTvxRecord* record);
  CTvxRecord* GetShownRecord() const { return m_pShown; }

 private:
  CTvxRecord* m_pShown = nullptr;
};
