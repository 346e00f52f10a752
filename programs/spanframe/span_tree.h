#pragma once
// The record tree of a beam document and its frame: the input chapters
// (model, material, geometry, loads) and, while statics results are valid,
// the result chapters; the three-pane frame of spanframe and the view that
// shows the record of a selected item until the statics views exist.
#include "framework/shell/alpha_views.h"
#include "framework/shell/splitter_frame.h"
#include "framework/shell/tree_view.h"

class CSpanDocument;
class CTvxSpreadInfo;

// Texts of the tree.
inline constexpr UINT IDS_SPAN_TREE_MODEL = 5073;
inline constexpr UINT IDS_SPAN_TREE_MATERIAL = 1000;
inline constexpr UINT IDS_SPAN_TREE_GEOMETRY = 1024;
inline constexpr UINT IDS_SPAN_TREE_MAIN_GEOMETRY = 1025;
inline constexpr UINT IDS_SPAN_TREE_CROSS_SECTIONS = 5187;
inline constexpr UINT IDS_SPAN_TREE_COLUMNS = 5188;
inline constexpr UINT IDS_SPAN_TREE_LOADS = 1104;
inline constexpr UINT IDS_SPAN_TREE_LOAD_CASES = 1105;
inline constexpr UINT IDS_SPAN_TREE_COMBINATIONS = 1159;
inline constexpr UINT IDS_SPAN_TREE_RESULTS = 1300;
inline constexpr UINT IDS_SPAN_TREE_EXTREMES = 1271;
inline constexpr UINT IDS_SPAN_TREE_SECTION_FORCES = 5192;
inline constexpr UINT IDS_SPAN_TREE_DISPLACEMENTS = 5191;
inline constexpr UINT IDS_SPAN_TREE_ULS_REACTIONS = 1302;
inline constexpr UINT IDS_SPAN_TREE_SLS_REACTIONS = 1303;
inline constexpr UINT IDS_SPAN_TREE_SINGLE_COMBINATIONS = 1272;
inline constexpr UINT IDS_SPAN_TREE_SPAN_NUMBER = 1248;
// The record view's form and its text.
inline constexpr UINT IDD_SPAN_RECORD_VIEW = 30460;
inline constexpr int IDC_SPAN_RECORD_TITLE = 30461;
inline constexpr int IDC_SPAN_RECORD_VALUES = 30462;

// The input chapters; the change views are made and linked on the first
// build only.
void SpanBuildInputTree(CSpanDocument& doc, CTreeCtrlEx& tree);
// The result chapters under the model item while statics results are
// valid; answers the calculation state, 0 when nothing was built.
int SpanBuildResultTree(CSpanDocument& doc, CTreeCtrlEx& tree);
void SpanRemoveResultTree(CSpanDocument& doc, CTreeCtrlEx& tree);

class CSpanFrame : public C3WaySplitterFrame {
  TVX_DECLARE_DYNCREATE(CSpanFrame)
};

// The tree view: the result chapters come and go with the results.
class CSpanTreeView : public CTreeViewEx {
  TVX_DECLARE_DYNCREATE(CSpanTreeView)
 public:
  CSpanTreeView();
  void OnInitialUpdate() override;

 private:
  void FollowCalcState();
};

// The record of the selected item: its label and the texts of its values.
class CSpanRecordView : public CHvnAlfaFormView {
  TVX_DECLARE_DYNCREATE(CSpanRecordView)
 public:
  CSpanRecordView();
  ~CSpanRecordView() override;
  bool AttachChangeView(CTvxChangeView* view) override;
  void OnInitialUpdateHook() override;
  void OnSize(UINT nType, int cx, int cy) override;
  // Shows the record's values again.
  void ShowRecord();

 private:
  CTvxDataSource* m_pSource = nullptr;
  std::unique_ptr<CTvxSpreadInfo> m_pInfo;
};
