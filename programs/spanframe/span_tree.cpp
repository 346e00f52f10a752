/*
 * Builds the record tree of a beam document and shows the record behind the selected item. The
 * input tree is built first, and its model item is the anchor under which the result tree is hung.
 * Items are bound to change views, found by source and key; they are made and linked on a first
 * build and looked up again on later ones. The tree view compares the calculation state with what
 * is on screen and adds or removes the result branch, while the record view refreshes its text
 * after value and state messages.
 */
#include "programs/spanframe/span_tree.h"

#include <cstdio>

#include "engine/statics/beam_solver.h"
#include "engine/statics/list_ids.h"
#include "framework/records/framework_messages.h"
#include "framework/records/record_list.h"
#include "framework/records/spread_info.h"
#include "platform/core/resources.h"
#include "programs/spanframe/span_document.h"
#include "programs/spanframe/span_view.h"

TVX_IMPLEMENT_DYNCREATE(CSpanFrame, C3WaySplitterFrame)
TVX_IMPLEMENT_DYNCREATE(CSpanTreeView, CTreeViewEx)
TVX_IMPLEMENT_DYNCREATE(CSpanRecordView, CHvnAlfaFormView)

namespace {

// Item kinds of the list nodes: input items may be renamed and bind the
// view, result items only bind it.
constexpr int kInputItems = 3;
constexpr int kResultItems = 2;
// The run record's change views: the model, the loads chapter, the results
// and the extremes.
constexpr int kViewModel = 0;
constexpr int kViewLoads = 1;
constexpr int kViewResults = 2;
// These four keys all belong to the run record, so they must stay distinct; equal keys would put
// two items on one change view.
constexpr int kViewExtremes = 3;

// Carries the tree and the build mode through a series of Add calls. On a first build each view
// gets its class and is linked under the parent's view; on a rebuild only the tree items are new.
struct Builder {
  CTreeCtrlEx& tree;
  bool create;  // the first build: change views made and linked

  // An item for a source's change view under a parent item; the view's
  // classes are set on the first build.
  CTreeItemRef Add(UINT textId, int selectedImage, CTvxDataSource* source, int key, const CTreeItemRef& parent,
                   bool record) {
    // With true the call only looks a view up, so a rebuild finds the views made earlier. Without
    // a source the item is still inserted, but with no view.
    CTvxChangeView* view = source ? source->GetChangeView(key, !create) : nullptr;
    if (view && create) {
      view->SetAlphaView(record ? RUNTIME_CLASS(CSpanRecordView) : RUNTIME_CLASS(CTvxEmptyView), 0);
      if (record) view->SetExtraFlags(TVX_EXTRA_BIND_VIEW);
      if (CTvxChangeView* parentView = parent.GetChangeView()) parentView->InsertChild(view, parentView);
    }
    // Images come in pairs with the plain one just before the selected one: 17 gives 16 and 17. An
    // empty parent puts the item at the root.
    return tree.InsertItem(textId, selectedImage - 1, selectedImage, view,
                           parent.IsEmpty() ? TVI_ROOT : parent.GetHandle(), TVI_LAST);
  }

  // A list chapter with an item per record.
  CTreeItemRef AddList(UINT textId, int selectedImage, CTvxRecordList* list, int key, const CTreeItemRef& parent,
                       int labelColumn, int childImage, int childKey, int kind) {
    CTreeItemRef item = Add(textId, selectedImage, list, key, parent, false);
    auto* node = DynamicDowncast<CHvnListNode>(item.GetNode());
    // Without a list the chapter stays as an item with no children.
    if (!node || !list) return item;
    node->CreateSpreadInfo(list);
    node->SetLabelColumn(labelColumn, 0);
    // Attach makes the child items, so the loop below can run only after it.
    node->Attach(childImage, create, childKey, kind);
    for (CTreeItemRef c = item.GetChild(); !c.IsEmpty(); c = c.GetNextSibling())
      if (CTvxChangeView* v = c.GetChangeView(); v && create) v->SetAlphaView(RUNTIME_CLASS(CSpanRecordView), 0);
    return item;
  }
};

CStatBjelkTvxRec* BeamOf(CSpanDocument& doc) { return doc.GetBeam(); }

}  // namespace

void SpanBuildInputTree(CSpanDocument& doc, CTreeCtrlEx& tree) {
  CStatBjelkTvxRec* beam = BeamOf(doc);
  if (!beam) return;
  // A document that already has a top node has been through a first build, and its change views
  // are used again.
  const bool create = doc.GetTopTreeNode() == nullptr;
  Builder b{tree, create};
  // The type is added to the text id, so type 2 reads the second text after the first; a negative
  // type is raised to 0.
  CTreeItemRef model = b.Add(IDS_SPAN_TREE_MODEL + static_cast<UINT>(std::max(0, beam->GetModelType())), 2, beam,
                             kViewModel, {}, true);
  if (create)
    if (CTvxChangeView* top = model.GetChangeView()) {
      top->SetTreeOwner(true);
      // From here on the document has a top node, which makes the next build a rebuild.
      doc.SetTopTreeNode(top);
    }
  CTvxRecordList* materials = beam->GetMaterials();
  // Only the first material is shown; with an empty list the item stands without a view.
  b.Add(IDS_SPAN_TREE_MATERIAL, 11, materials && materials->GetCount() > 0 ? materials->GetRecord(0) : nullptr, 0,
        model, true);
  CTreeItemRef geometry = b.Add(IDS_SPAN_TREE_GEOMETRY, 5, beam->GetSpans(), 0, model, false);
  b.Add(IDS_SPAN_TREE_MAIN_GEOMETRY, 14, beam->GetNodes(), 0, geometry, false);
  b.AddList(IDS_SPAN_TREE_CROSS_SECTIONS, 17, beam->GetGeometries(), 0, geometry, 0, 20, 0, kInputItems);
  b.AddList(IDS_SPAN_TREE_COLUMNS, 23, beam->GetColumnGeometries(), 0, geometry, 0, 26, 0, kInputItems);
  CTreeItemRef loads = b.Add(IDS_SPAN_TREE_LOADS, 5, beam, kViewLoads, model, false);
  b.AddList(IDS_SPAN_TREE_LOAD_CASES, 29, beam->GetLoadCases(), 0, loads, 2, 32, 0, kInputItems);
  b.AddList(IDS_SPAN_TREE_COMBINATIONS, 35, beam->GetCombinations(), 0, loads, 1, 38, 0, kInputItems);
  tree.Expand(model.GetHandle(), TVE_EXPAND);
  tree.Expand(geometry.GetHandle(), TVE_EXPAND);
  tree.Expand(loads.GetHandle(), TVE_EXPAND);
}

int SpanBuildResultTree(CSpanDocument& doc, CTreeCtrlEx& tree) {
  CStatBjelkTvxRec* beam = BeamOf(doc);
  const int state = doc.GetCalcState();
  // The answer is 0 whenever no result branch was built, otherwise the calculation state.
  if (!beam || !(state & BEAM_RESULT_STATICS)) return 0;
  const bool uls = beam->HasUlsCombination() != 0;
  const bool sls = beam->HasSlsCombination() != 0;
  // The branch also needs at least one combination, ULS or SLS.
  if (!uls && !sls) return 0;
  CTvxChangeView* modelView = beam->GetChangeView(kViewModel, true);
  CTreeItemRef model = modelView ? tree.FindItemOfChangeView(modelView) : CTreeItemRef();
  // The input tree has to be in this control already, as the results go under its model item.
  if (model.IsEmpty()) return 0;
  // The change views are made on the first build after a calculation.
  Builder b{tree, beam->GetChangeView(kViewResults, true) == nullptr};
  // This call makes the very view whose absence was tested for the builder, so the test has to
  // stay ahead of it.
  CTreeItemRef results = b.Add(IDS_SPAN_TREE_RESULTS, 5, beam, kViewResults, model, false);
  CTreeItemRef extremes = b.Add(IDS_SPAN_TREE_EXTREMES, 5, beam, kViewExtremes, results, false);
  // The same list serves several items through its key: spans use 0 for geometry, 1 for section
  // forces and 2 for displacements; nodes use 0 for geometry, 1 for ULS and 2 for SLS reactions.
  CTreeItemRef forces = b.Add(IDS_SPAN_TREE_SECTION_FORCES, 41, beam->GetSpans(), 1, extremes, false);
  if (CStavKBList* spans = beam->GetSpans())
    for (int i = 0; i < spans->GetCount(); ++i) {
      char label[64];
      // Index 0 is shown as span 1. Labels longer than 63 characters are cut to fit the buffer.
      std::snprintf(label, sizeof label, TvxLoadString(IDS_SPAN_TREE_SPAN_NUMBER).c_str(), i + 1);
      // Span items have no change view; they only list the spans under the section forces.
      tree.InsertItem(label, 40, 41, nullptr, forces.GetHandle(), TVI_LAST);
    }
  // Displacements need both the deflection bit and an SLS combination, so a beam with ULS alone
  // gets none.
  if ((state & BEAM_RESULT_DEFLECTIONS) && sls)
    b.Add(IDS_SPAN_TREE_DISPLACEMENTS, 44, beam->GetSpans(), 2, extremes, false);
  if (uls) b.Add(IDS_SPAN_TREE_ULS_REACTIONS, 47, beam->GetNodes(), 1, extremes, false);
  if (sls) b.Add(IDS_SPAN_TREE_SLS_REACTIONS, 47, beam->GetNodes(), 2, extremes, false);
  b.AddList(IDS_SPAN_TREE_SINGLE_COMBINATIONS, 35, beam->GetCombinations(), 1, results, 1, 38, 1, kResultItems);
  tree.Expand(results.GetHandle(), TVE_EXPAND);
  return state;
}

void SpanRemoveResultTree(CSpanDocument& doc, CTreeCtrlEx& tree) {
  CStatBjelkTvxRec* beam = BeamOf(doc);
  CTvxChangeView* results = beam ? beam->GetChangeView(kViewResults, true) : nullptr;
  if (!results) return;
  CTreeItemRef item = tree.FindItemOfChangeView(results);
  if (!item.IsEmpty()) {
    // The selection moves to the parent while the item still exists, as the parent is reached
    // through it.
    if (!tree.GetSelectedItem() || item == CTreeItemRef(tree.GetSelectedItem(), &tree)) item.GetParent().Select();
    item.Delete();
  }
}

// ---- the tree view

CSpanTreeView::CSpanTreeView() {
  // The result branch is brought up to date before the base handles the message.
  OnMessage(TVX_MSG_CALC_STATE_CHANGED, [this](WPARAM w, LPARAM l) {
    FollowCalcState();
    return CallBaseHandler(w, l);
  });
}

void CSpanTreeView::OnInitialUpdate() {
  CTreeViewEx::OnInitialUpdate();
  // A document loaded with valid results gets its result branch here, without waiting for a state
  // message.
  FollowCalcState();
  // The model is shown first: the summary of the beam.
  if (HTREEITEM root = GetTreeCtrl().GetRootItem()) GetTreeCtrl().SelectItem(root);
}

void CSpanTreeView::FollowCalcState() {
  auto* doc = DynamicDowncast<CSpanDocument>(GetDocument());
  CStatBjelkTvxRec* beam = doc ? doc->GetBeam() : nullptr;
  if (!beam) return;
  CTvxChangeView* results = beam->GetChangeView(kViewResults, true);
  // Both tests are needed, since the change view can exist while its item is not in the tree.
  const bool shown = results && !GetTreeCtrl().FindItemOfChangeView(results).IsEmpty();
  const bool valid = (doc->GetCalcState() & BEAM_RESULT_STATICS) != 0;
  // Only a difference between state and tree leads to work, so repeated messages leave a matching
  // tree alone.
  if (valid && !shown) SpanBuildResultTree(*doc, GetTreeCtrl());
  if (!valid && shown) SpanRemoveResultTree(*doc, GetTreeCtrl());
}

// ---- the record view

CSpanRecordView::CSpanRecordView() : CHvnAlfaFormView(IDD_SPAN_RECORD_VIEW) {
  for (UINT message : {TVX_MSG_SHOW_VALUES, TVX_MSG_CALC_STATE_CHANGED})
    OnMessage(message, [this](WPARAM w, LPARAM l) {
      // The base handles the message first, the text is written from the state it leaves, and the
      // base's answer is passed on.
      const LRESULT answer = CallBaseHandler(w, l);
      ShowRecord();
      return answer;
    });
}

CSpanRecordView::~CSpanRecordView() = default;

bool CSpanRecordView::AttachChangeView(CTvxChangeView* view) {
  // A new info for each attached view drops the former source, so a view without a source does not
  // go on showing the old record.
  m_pInfo = std::make_unique<CTvxSpreadInfo>();
  if (view && view->GetSource()) m_pInfo->SetMainSource(view->GetSource());
  ShowRecord();
  return true;
}

void CSpanRecordView::OnInitialUpdateHook() { ShowRecord(); }

void CSpanRecordView::OnSize(UINT nType, int cx, int cy) {
  CHvnAlfaFormView::OnSize(nType, cx, cy);
  // The list of values takes the room below the title.
  if (CWnd* values = GetDlgItem(IDC_SPAN_RECORD_VALUES)) {
    const CRect r = values->GetWindowRect();
    // Leaves a margin of 8 at the right and bottom: cx 400 puts the right edge at 392. A window
    // too small for that keeps the old size, which avoids a negative width or height.
    if (cx > r.left + 8 && cy > r.top + 8) values->MoveWindow(CRect{r.left, r.top, cx - 8, cy - 8});
  }
}

void CSpanRecordView::ShowRecord() {
  auto* record = m_pInfo ? DynamicDowncast<CTvxRecord>(m_pInfo->GetRowSource()) : nullptr;
  std::string title, values;
  // Tested before the general case because the run record is a record too; without a document it
  // falls through to the plain column list.
  if (auto* beam = DynamicDowncast<CStatBjelkTvxRec>(record); beam && GetDocument()) {
    // The model shows the summary of the beam and its results.
    values = CSpanView::Describe(*GetDocument());
    if (C3WaySplitterFrame* frame = DynamicDowncast<C3WaySplitterFrame>(GetParentFrame()))
      if (CTreeViewEx* tree = frame->GetTreeView()) tree->GetSelectedLabel(title);
  } else if (record) {
    if (C3WaySplitterFrame* frame = DynamicDowncast<C3WaySplitterFrame>(GetParentFrame()))
      if (CTreeViewEx* tree = frame->GetTreeView()) tree->GetSelectedLabel(title);
    for (int column = 0; column < record->GetColumnCount(); ++column) {
      std::string text;
      record->GetColumnText(text, column, 0, 0);
      // One line per column, number and text parted by a tab: column 0 holding "A" gives "0:", a
      // tab and "A".
      values += std::to_string(column) + ":\t" + text + "\r\n";
    }
  }
  // Written even when no record was found; the empty strings then clear the old text.
  if (CWnd* t = GetDlgItem(IDC_SPAN_RECORD_TITLE)) t->SetWindowText(title);
  if (CWnd* v = GetDlgItem(IDC_SPAN_RECORD_VALUES)) v->SetWindowText(values);
}
