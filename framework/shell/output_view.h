#pragma once
// The base of the read-only graphic views (result graphs, sketches): a view
// with one column layout of its own over the record it shows.
#include <memory>

#include "framework/records/spread_info.h"
#include "framework/shell/view.h"

class CTvxChangeView;
class CTvxDataSource;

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

 private:
  std::unique_ptr<CTvxSpreadInfo> m_pInfo;
};
