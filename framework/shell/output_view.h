#pragma once
// The base of the read-only graphic views (result graphs, sketches): a view
// with one column layout of its own over the record it shows, drawn again
// whole when a value, rows or the written rows change.
#include <memory>

#include "framework/records/spread_info.h"
#include "framework/shell/view.h"

class CTvxChangeView;
class CTvxDataSource;

// The record hints that a graphic view's update passes on to the view
// itself as messages: 0x8011, 0x8029, 0x802A, 0x8031 and 0x8032.
bool TvxIsPassedOnHint(std::intptr_t hint);

class CTvxOutputView : public CView {
  TVX_DECLARE_DYNCREATE(CTvxOutputView)
 public:
  CTvxOutputView();
  ~CTvxOutputView() override;

  // A new layout of the class (a CTvxSpreadInfo when null or not one) over
  // the source, replacing the view's one.
  CTvxSpreadInfo* CreateSpreadInfo(const CRuntimeClass* infoClass, CTvxDataSource* source);
  // The layout shows another record.
  void SetDataSource(CTvxDataSource* source);
  // View column `column` shows the record's column `recordColumn`.
  void SetColumnInfo(int column, int recordColumn);
  CTvxSpreadInfo* GetSpreadInfo() const { return m_pInfo.get(); }
  // The tree selection changed; true when the view shows a record of it.
  virtual bool OnCurrentRecordChanged(CTvxChangeView*) { return false; }
  // The record hints go on to the view as messages (wParam 1, lParam the
  // hint object); any other update repaints.
  void OnUpdate(CView* sender, std::intptr_t hint, CObject* hintObject) override;

 protected:
  // For drawings that read their records on every paint: repaint at once
  // when the program's colours change, and after an undo or a tree edit.
  void RepaintOnColourChange();
  void RepaintOnUndoAndTreeEdits();

 private:
  std::unique_ptr<CTvxSpreadInfo> m_pInfo;
};
