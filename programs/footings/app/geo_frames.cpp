/*
 * Ties the menu, the record tree and the panes of the footings window together. A menu command
 * becomes a data source in SourceOfCommand, and that one lookup both enables the command and shows
 * its chapter. A new selection in the tree gives the item its views first and then tells the
 * graphic pane which record is current. Adding and deleting change the document's lists inside an
 * undo scope, and the frame's menu rows call the same tree methods as the tree's own rows, so both
 * routes follow the same checks.
 */
#include "programs/footings/app/geo_frames.h"

#include <functional>

#include "framework/records/change_view.h"
#include "framework/records/framework_messages.h"
#include "framework/records/record_list.h"
#include "framework/shell/spread_control.h"
#include "framework/records/undo.h"
#include "framework/shell/app.h"
#include "framework/shell/control_source.h"
#include "framework/shell/list_views.h"
#include "platform/core/resources.h"
#include "platform/ui/frame.h"
#include "programs/footings/app/geo_app.h"
#include "programs/footings/app/geo_app_ids.h"
#include "programs/footings/app/geo_document.h"
#include "programs/footings/model/footing_material.h"
#include "programs/footings/model/footings_root.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/model/problem.h"
#include "programs/footings/ui/calc_case_view.h"
#include "programs/footings/ui/foundation_views.h"
#include "programs/footings/ui/geo_graphic_views.h"
#include "programs/footings/ui/geo_print_dialog.h"
#include "programs/footings/ui/load_list_views.h"
#include "programs/footings/ui/punching_view.h"
#include "programs/footings/ui/wall_views.h"

TVX_IMPLEMENT_DYNCREATE(CGeot3WaySplitter, C3WaySplitterFrame)
TVX_IMPLEMENT_DYNCREATE(CRarovaAlfaFrame, CTvxMDIChildWnd)
TVX_IMPLEMENT_DYNCREATE(CGeotTreeControlView, CTreeViewEx)
TVX_IMPLEMENT_DYNCREATE(CGeoKombItemNode, CHvnListNode)

namespace {

// A missing root or problem counts as no combinations, so callers need no null test of their own.
bool HasCombinations(CTvxRarovaKjor* root) {
  CRarovaProblem* problem = root ? root->GetProblem() : nullptr;
  return problem && problem->GetCombinationCount() > 0;
}

}  // namespace

// ---------------------------------------------------------------- the frame

CGeot3WaySplitter::CGeot3WaySplitter() { EnterCommandRows(*this, Commands()); }

const CRuntimeClass* CGeot3WaySplitter::GetAlphaViewClass() { return RUNTIME_CLASS(CBMat2GeotView); }

const CRuntimeClass* CGeot3WaySplitter::GetGraphicViewClass() { return RUNTIME_CLASS(CRarovaGrafView); }

CTvxRarovaKjor* CGeot3WaySplitter::GetRootRecord() const { return GeoRootOf(GetTreeDocument()); }

// Null is the one sign that a command has nothing to show: the update handler greys it and the run
// handler does nothing. The key stays 0 except for the minimum reinforcement, whose source is the
// root itself.
CTvxDataSource* CGeot3WaySplitter::SourceOfCommand(UINT id, int& key) const {
  key = 0;
  CTvxRarovaKjor* root = GetRootRecord();
  CRarovaProblem* problem = root ? root->GetProblem() : nullptr;
  if (!problem) return nullptr;
  // The column and punching results need both a pad and at least one combination; the other result
  // lists need only the combination.
  const bool pad = root->GetModelType() == GEO_MODEL_PAD;
  const bool combinations = HasCombinations(root);
  switch (id) {
    case ID_GEO_SHOW_MATERIAL: return root->GetMaterialRecord();
    case ID_GEO_SHOW_GEOMETRY: return problem;
    case ID_GEO_SHOW_SOIL: return root->GetSoilRecord();
    case ID_GEO_SHOW_LOAD_CASES: return problem->GetLoadCaseList();
    // A wall reaches its combinations even with no load cases entered; for the other models a load
    // case count of 0 makes this null and greys the command.
    case ID_GEO_SHOW_COMBINATIONS:
      return problem->GetLoadCaseCount() > 0 || root->GetModelType() == GEO_MODEL_WALL
                 ? problem->GetList(TEK_LIST_COMBINATIONS)
                 : nullptr;
    case ID_GEO_SHOW_GEN_ARM: return root->GetGenArmList();
    case ID_GEO_SHOW_BARS_ACROSS: return root->GetMainBarList(true);
    case ID_GEO_SHOW_BARS_ALONG: return root->GetMainBarList(false);
    case ID_GEO_SHOW_COLUMN_BARS: return root->GetColumnOrWallBarList();
    case ID_GEO_SHOW_STABILITY: return combinations ? problem->GetList(GEO_LIST_STABILITY) : nullptr;
    case ID_GEO_SHOW_BEARING: return combinations ? problem->GetList(GEO_LIST_BEARING) : nullptr;
    case ID_GEO_SHOW_CAPACITY: return combinations ? problem->GetList(GEO_LIST_CAPACITY) : nullptr;
    case ID_GEO_SHOW_CRACK: return combinations ? problem->GetList(GEO_LIST_CRACK) : nullptr;
    case ID_GEO_SHOW_COLUMN: return pad && combinations ? root->GetColumnResultList() : nullptr;
    case ID_GEO_SHOW_PUNCHING: return pad && combinations ? root->GetPunchingList() : nullptr;
    // This one depends on the section check bit of the document's calculation state, not on
    // combinations. Key 2 picks the item among the root's views; it is set even when the answer is
    // null, where the callers ignore it.
    case ID_GEO_SHOW_MINIMUM: {
      CHvnDocument* doc = GetTreeDocument();
      key = 2;
      return doc && (doc->GetCalcState() & FOOTING_STATE_SECTION_CHECK) ? root : nullptr;
    }
    default: return nullptr;
  }
}

std::span<const TvxCommand<CGeot3WaySplitter>> CGeot3WaySplitter::Commands() {
  using Frame = CGeot3WaySplitter;
  // The source is looked up again on each run, so a command that arrives while its chapter is
  // missing does no harm to the current view.
  auto show = [](Frame& f, UINT id) {
    int key = 0;
    if (CTvxDataSource* source = f.SourceOfCommand(id, key)) f.ShowDataSource(source, key);
  };
  auto update = [](Frame& f, CCmdUI& ui) {
    int key = 0;
    CTvxDataSource* source = f.SourceOfCommand(ui.m_nID, key);
    if (source)
      f.OnUpdateShowDataSource(ui, source, key);
    else
      ui.Enable(false);
  };
  // Static because the returned span only points at the rows. A row with lastId stands for a range
  // of ids, so its handlers tell the commands apart by the id they are given; renumbering the ids
  // changes what a range covers.
  static const TvxCommand<Frame> table[] = {
      {.id = ID_GEO_SHOW_MATERIAL, .run = show, .update = update},
      {.id = ID_GEO_SHOW_LOAD_CASES, .run = show, .update = update},
      {.id = ID_GEO_SHOW_GEOMETRY, .run = show, .update = update, .lastId = ID_GEO_SHOW_GEN_ARM},
      {.id = ID_GEO_SHOW_COLUMN_BARS, .run = show, .update = update, .lastId = ID_GEO_SHOW_PUNCHING},
      {.id = ID_GEO_SHOW_COLUMN, .run = show, .update = update},
      {.id = ID_GEO_SHOW_BARS_ACROSS, .run = show, .update = update, .lastId = ID_GEO_SHOW_BARS_ALONG},
      {.id = ID_GEO_SHOW_BEARING, .run = show, .update = update, .lastId = ID_GEO_SHOW_CRACK},
      // The tree's commands from the menu, whichever pane has the focus.
      {.id = ID_GEO_NEW_LOAD_CASE,
       .run =
           [](Frame& f, UINT id) {
             // Three ids share this handler: delete is tested first, and of the rest only
             // ID_GEO_NEW_COMBINATION passes true, so ID_GEO_NEW_LOAD_CASE adds a load case.
             if (auto* tree = DynamicDowncast<CGeotTreeControlView>(f.GetTreeView())) {
               if (id == ID_GEO_DELETE_CASE)
                 tree->DeleteSelected();
               else
                 tree->AddCase(id == ID_GEO_NEW_COMBINATION);
             }
           },
       .update =
           [](Frame& f, CCmdUI& ui) {
             // All three commands need the tree and a root record; deleting also needs a selected
             // record that can be cut.
             auto* tree = DynamicDowncast<CGeotTreeControlView>(f.GetTreeView());
             ui.Enable(tree && (ui.m_nID != ID_GEO_DELETE_CASE || tree->CanDeleteSelected()) &&
                       f.GetRootRecord() != nullptr);
           },
       .lastId = ID_GEO_DELETE_CASE},
      {.id = ID_TVX_PRINT_CONTENTS,
       .run =
           [](Frame& f, UINT) {
             CRarovaUtsDlg dialog(f.GetRootRecord(), &f);
             dialog.DoModal();
           },
       .update = [](Frame& f, CCmdUI& ui) { ui.Enable(f.GetRootRecord() != nullptr); }},
  };
  return table;
}

// ---------------------------------------------------------------- the tree

CGeotTreeControlView::CGeotTreeControlView() { EnterCommandRows(*this, Commands()); }

// m_images is destroyed after this body but before the base class, whose control would otherwise
// still hold a pointer to it.
CGeotTreeControlView::~CGeotTreeControlView() { GetTreeCtrl().SetImageList(nullptr); }

// The order of kKinds is a contract with the picture numbers used elsewhere: number = 3 x row + 0
// to 2. Load cases stand in row 9, hence 27 to 29; a row put in the middle would shift every later
// picture.
void CGeotTreeControlView::OnInitialUpdate() {
  // Pictures by the numbers the document's tree gives, three to a kind.
  static const char* const kKinds[] = {
      "text-x-generic",        // 0-2 the document
      "folder",                // 3-5 results and loads
      "x-office-spreadsheet",  // 6-8 minimum reinforcement
      "applications-science",  // 9-11 material
      "image-x-generic",       // 12-14 geometry
      "preferences-system",    // 15-17 general reinforcement
      "format-justify-fill",   // 18-20 bars
      "format-justify-fill",   // 21-23 bars along
      "format-justify-fill",   // 24-26 column or wall bars
      "go-down",               // 27-29 load cases
      "go-down",               // 30-32 one load case
      "view-sort-ascending",   // 33-35 combinations
      "view-sort-ascending",   // 36-38 one combination
      "go-bottom",             // 39-41 soil
      "dialog-information",    // 42-44 stability and bearing
      "x-office-spreadsheet",  // 45-47 capacity and cracks
      "x-office-spreadsheet",  // 48-50 column
      "x-office-spreadsheet",  // 51-53 punching
  };
  // Filled once: a second initial update would otherwise append the same pictures again.
  if (m_images.GetImageCount() == 0) {
    m_images.Create(16, 16);
    // Each name is added three times, so the three numbers of a kind show the same picture.
    for (const char* kind : kKinds)
      for (int i = 0; i < 3; ++i) m_images.Add(kind);
  }
  GetTreeCtrl().SetImageList(&m_images);
  CTreeViewEx::OnInitialUpdate();
  // The root item is asked for only after the base's update, and a selection that already exists
  // is kept.
  if (HTREEITEM root = GetTreeCtrl().GetRootItem()) {
    GetTreeCtrl().Expand(root, TVE_EXPAND);
    if (!GetTreeCtrl().GetSelectedItem()) GetTreeCtrl().SelectItem(root);
  }
}

void CGeotTreeControlView::OnSelectionChanged(HTREEITEM oldItem, HTREEITEM newItem) {
  // A record added since the tree was built gets its views before they show.
  CTreeItemRef item(newItem, &GetTreeCtrl());
  if (CTvxChangeView* view = item.GetChangeView()) {
    CTvxRarovaKjor* root = GeoRootOf(GetDocument());
    CRarovaProblem* problem = root ? root->GetProblem() : nullptr;
    CTvxRecordList* combinations = problem ? problem->GetList(TEK_LIST_COMBINATIONS) : nullptr;
    CTvxChangeView* parent = item.GetParent().GetChangeView();
    // The item counts as a result only when its parent carries the combination list's view of key
    // 1. Under another parent, or without a problem, it is configured with results false.
    const bool results = parent && combinations && parent == combinations->GetChangeView(1, true);
    GeoConfigureRecordItem(*view, root, results);
  }
  CTreeViewEx::OnSelectionChanged(oldItem, newItem);
  C3WaySplitterFrame* frame = TvxSplitterFrameOf(this);
  // The pane is told after the base has handled the change, and the item's view is looked up
  // afresh. A graphic view of another class is left alone.
  if (auto* view = frame ? DynamicDowncast<CGeoBasGrafView>(frame->GetGraphicView()) : nullptr) {
    view->OnCurrentRecordChanged(CTreeItemRef(newItem, &GetTreeCtrl()).GetChangeView());
    view->Invalidate();
  }
}

// Without a combination that has calculated cases the node returns before Attach. The list and the
// label column are set first, so they are in place when Attach runs.
void CGeoKombItemNode::OnAttached(bool create) {
  CTvxChangeView* view = GetItem().GetChangeView();
  auto* combination = view ? dynamic_cast<CKombGeoRec*>(view->GetSource()) : nullptr;
  CTvxRecordList* cases = combination ? combination->GetCalculatedCases() : nullptr;
  if (!cases) return;
  CreateSpreadInfo(cases);
  SetLabelColumn(CLastTvxRec::colName, 0);
  // The calculated-case picture of the results chapter.
  Attach(32, create, 0, 3);
}

// Only a change to the combination's own record is passed on, and the call names CHvnListItemNode
// to go past CHvnListNode's handling; a change in a case's record leaves this label untouched.
bool CGeoKombItemNode::OnDataChanged(CTvxUpdateData& change) {
  CTvxChangeView* view = GetItem().GetChangeView();
  if (view && change.m_cell.m_pRecord == view->GetSource()) return CHvnListItemNode::OnDataChanged(change);
  return true;
}

bool CGeotTreeControlView::LoadContextMenu(CMenu& menu) { return menu.LoadMenu(IDR_GEO_TREE_MENU); }

// Works in a fixed order: create, configure, append, select, then bind the form. Failures before
// the append leave the document's list as it was; after it the record stays, even if no form can
// be shown.
void CGeotTreeControlView::AddCase(bool combination) {
  CHvnDocument* doc = GetDocument();
  CTvxRarovaKjor* root = GeoRootOf(doc);
  CRarovaProblem* problem = root ? root->GetProblem() : nullptr;
  CTvxRecordList* list = !problem      ? nullptr
                         : combination ? problem->GetList(TEK_LIST_COMBINATIONS)
                                       : problem->GetLoadCaseList();
  if (!list) return;
  // The record gets its views before the list shows it in the tree.
  CTvxRecord* record = problem->CreateRecord(list, 0, 0);
  if (!record) return;
  if (CTvxChangeView* view = record->GetChangeView(0, false)) GeoConfigureRecordItem(*view, root, false);
  {
    // The block ends the undo scope right after the append, so selecting the item and showing its
    // form stay outside the step.
    CTvxUndoActionScope action(doc->GetUndoList(), IDS_TVX_ACTION_INSERT);
    list->Append(record, 0x12000, nullptr);
  }
  C3WaySplitterFrame* frame = TvxSplitterFrameOf(this);
  if (!frame) return;
  frame->ShowDataSource(record, 0);
  // The list selected the item as it inserted it: its form is shown here.
  CTvxChangeView* view = record->GetChangeView(0, true);
  if (view) GeoConfigureRecordItem(*view, root, false);
  if (!view || !view->GetAlphaViewClass() || !frame->ShowAlphaView(view->GetAlphaViewClass(), false)) return;
  if (auto* form = DynamicDowncast<CTvxFormView>(frame->GetAlphaView())) {
    // The view is attached first because SendMessage runs the handler at once, and the values
    // shown are those of the attached view.
    form->AttachChangeView(view);
    form->SendMessage(TVX_MSG_SHOW_VALUES, 0, 0);
    // Posted: a command from the menu gets the focus back to where it was
    // when the menu closes, so the name is focused after that.
    form->PostMessage(TVX_MSG_TREE_ITEM_BOUND, 0, 0);
  }
}

// False with nothing selected or an item without a source. Both command tables use it for greying.
bool CGeotTreeControlView::CanDeleteSelected() {
  CTreeItemRef item(GetTreeCtrl().GetSelectedItem(), &GetTreeCtrl());
  CTvxChangeView* view = item.GetChangeView();
  CTvxDataSource* source = view ? view->GetSource() : nullptr;
  return source && source->CanCutData();
}

void CGeotTreeControlView::DeleteSelected() {
  CTreeItemRef item(GetTreeCtrl().GetSelectedItem(), &GetTreeCtrl());
  CTvxChangeView* view = item.GetChangeView();
  CTvxDataSource* source = view ? view->GetSource() : nullptr;
  CTvxDataSource* parent = source ? source->GetParent() : nullptr;
  auto* doc = GetDocument();
  // Checked again here, since the caller need not have asked CanDeleteSelected. The undo scope
  // opens only after this test, so a refused delete opens no step.
  if (!source || !parent || !doc || !source->CanCutData()) return;
  CTvxUndoActionScope action(doc->GetUndoList(), 27458);
  // The record goes out through its parent, and source is not used after this call.
  parent->RemoveChild(source);
}

std::span<const TvxCommand<CGeotTreeControlView>> CGeotTreeControlView::Commands() {
  using View = CGeotTreeControlView;
  // New records need only a root to be enabled; AddCase itself still returns quietly when the list
  // is missing.
  auto withDocument = [](View& v, CCmdUI& ui) { ui.Enable(GeoRootOf(v.GetDocument()) != nullptr); };
  static const TvxCommand<View> table[] = {
      {.id = ID_GEO_NEW_LOAD_CASE, .run = [](View& v, UINT) { v.AddCase(false); }, .update = withDocument},
      {.id = ID_GEO_NEW_COMBINATION, .run = [](View& v, UINT) { v.AddCase(true); }, .update = withDocument},
      {.id = ID_GEO_DELETE_CASE,
       .run = [](View& v, UINT) { v.DeleteSelected(); },
       .update = [](View& v, CCmdUI& ui) { ui.Enable(v.CanDeleteSelected()); }},
  };
  return table;
}
