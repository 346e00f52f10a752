#include "programs/footings/app/geo_frames.h"

#include <functional>

#include "framework/graphics/gdi/dc_drawing.h"
#include "framework/records/change_view.h"
#include "framework/records/framework_messages.h"
#include "framework/records/record_list.h"
#include "framework/records/undo.h"
#include "framework/shell/app.h"
#include "framework/shell/control_source.h"
#include "framework/shell/list_views.h"
#include "platform/core/resources.h"
#include "platform/ui/frame.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/model/problem.h"
#include "programs/footings/model/stability_records.h"
#include "programs/footings/app/geo_app.h"
#include "programs/footings/app/geo_app_ids.h"
#include "programs/footings/app/geo_document.h"
#include "programs/footings/model/footing_material.h"
#include "programs/footings/model/footings_root.h"
#include "programs/footings/ui/calc_case_view.h"
#include "programs/footings/ui/foundation_views.h"
#include "programs/footings/ui/load_list_views.h"
#include "programs/footings/ui/punching_view.h"
#include "programs/footings/ui/wall_views.h"

TVX_IMPLEMENT_DYNCREATE(CGeot3WaySplitter, C3WaySplitterFrame)
TVX_IMPLEMENT_DYNCREATE(CRarovaAlfaFrame, CTvxMDIChildWnd)
TVX_IMPLEMENT_DYNCREATE(CGeotTreeControlView, CTreeViewEx)
TVX_IMPLEMENT_DYNCREATE(CGeoKombItemNode, CHvnListNode)
TVX_IMPLEMENT_DYNCREATE(CGeoBasGrafView, CTvxOutputView)
TVX_IMPLEMENT_DYNCREATE(CRarovaGrafView, CGeoBasGrafView)
TVX_IMPLEMENT_DYNCREATE(CRarovaGjennomGrafView, CGeoBasGrafView)
TVX_IMPLEMENT_DYNCREATE(CRarovaResultGrafView, CGeoBasGrafView)
TVX_IMPLEMENT_DYNCREATE(CRarovaResultRissGrafView, CGeoBasGrafView)
TVX_IMPLEMENT_DYNCREATE(CRarovaStabilResultGrafView, CGeoBasGrafView)
TVX_IMPLEMENT_DYNAMIC(CRarovaUtsDlg, CTvxCheckTreeDialog)

namespace {

CTvxRarovaKjor* RootOf(CHvnDocument* doc) {
  return doc ? DynamicDowncast<CTvxRarovaKjor>(doc->GetRootRecord()) : nullptr;
}

bool HasCombinations(CTvxRarovaKjor* root) {
  CRarovaProblem* problem = root ? root->GetProblem() : nullptr;
  return problem && problem->GetCombinationCount() > 0;
}

}  // namespace

// ---------------------------------------------------------------- the frame

CGeot3WaySplitter::CGeot3WaySplitter() { EnterCommandRows(*this, Commands()); }

const CRuntimeClass* CGeot3WaySplitter::GetAlphaViewClass() {
  const CRuntimeClass* material = CRuntimeClass::FromName("CBMat2GeotView");
  return material ? material : C3WaySplitterFrame::GetAlphaViewClass();
}

const CRuntimeClass* CGeot3WaySplitter::GetGraphicViewClass() { return RUNTIME_CLASS(CRarovaGrafView); }

CTvxRarovaKjor* CGeot3WaySplitter::GetRootRecord() const { return RootOf(GetTreeDocument()); }

CTvxDataSource* CGeot3WaySplitter::SourceOfCommand(UINT id, int& key) const {
  key = 0;
  CTvxRarovaKjor* root = GetRootRecord();
  CRarovaProblem* problem = root ? root->GetProblem() : nullptr;
  if (!problem) return nullptr;
  const bool pad = root->GetModelType() == GEO_MODEL_PAD;
  const bool combinations = HasCombinations(root);
  switch (id) {
    case ID_GEO_SHOW_MATERIAL: return root->GetMaterialRecord();
    case ID_GEO_SHOW_GEOMETRY: return problem;
    case ID_GEO_SHOW_SOIL: return root->GetSoilRecord();
    case ID_GEO_SHOW_LOAD_CASES: return problem->GetLoadCaseList();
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
             if (auto* tree = DynamicDowncast<CGeotTreeControlView>(f.GetTreeView())) {
               if (id == ID_GEO_DELETE_CASE)
                 tree->DeleteSelected();
               else
                 tree->AddCase(id == ID_GEO_NEW_COMBINATION);
             }
           },
       .update =
           [](Frame& f, CCmdUI& ui) {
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

CGeotTreeControlView::~CGeotTreeControlView() { GetTreeCtrl().SetImageList(nullptr); }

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
  if (m_images.GetImageCount() == 0) {
    m_images.Create(16, 16);
    for (const char* kind : kKinds)
      for (int i = 0; i < 3; ++i) m_images.Add(kind);
  }
  GetTreeCtrl().SetImageList(&m_images);
  CTreeViewEx::OnInitialUpdate();
  if (HTREEITEM root = GetTreeCtrl().GetRootItem()) {
    GetTreeCtrl().Expand(root, TVE_EXPAND);
    if (!GetTreeCtrl().GetSelectedItem()) GetTreeCtrl().SelectItem(root);
  }
}

void CGeotTreeControlView::OnSelectionChanged(HTREEITEM oldItem, HTREEITEM newItem) {
  // A record added since the tree was built gets its views before they show.
  CTreeItemRef item(newItem, &GetTreeCtrl());
  if (CTvxChangeView* view = item.GetChangeView()) {
    CTvxRarovaKjor* root = RootOf(DynamicDowncast<CHvnDocument>(GetDocument()));
    CRarovaProblem* problem = root ? root->GetProblem() : nullptr;
    CTvxRecordList* combinations = problem ? problem->GetList(TEK_LIST_COMBINATIONS) : nullptr;
    CTvxChangeView* parent = item.GetParent().GetChangeView();
    const bool results = parent && combinations && parent == combinations->GetChangeView(1, true);
    GeoConfigureRecordItem(*view, root, results);
  }
  CTreeViewEx::OnSelectionChanged(oldItem, newItem);
  C3WaySplitterFrame* frame = TvxSplitterFrameOf(this);
  if (auto* view = frame ? DynamicDowncast<CGeoBasGrafView>(frame->GetGraphicView()) : nullptr) {
    view->OnCurrentRecordChanged(CTreeItemRef(newItem, &GetTreeCtrl()).GetChangeView());
    view->Invalidate();
  }
}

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

bool CGeoKombItemNode::OnDataChanged(CTvxUpdateData& change) {
  CTvxChangeView* view = GetItem().GetChangeView();
  if (view && change.m_cell.m_pRecord == view->GetSource()) return CHvnListItemNode::OnDataChanged(change);
  return true;
}

bool CGeotTreeControlView::LoadContextMenu(CMenu& menu) { return menu.LoadMenu(IDR_GEO_TREE_MENU); }

void CGeotTreeControlView::AddCase(bool combination) {
  CHvnDocument* doc = DynamicDowncast<CHvnDocument>(GetDocument());
  CTvxRarovaKjor* root = RootOf(doc);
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
    CTvxUndoActionScope action(doc->GetUndoList(), 27440);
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
    form->AttachChangeView(view);
    form->SendMessage(TVX_MSG_SHOW_VALUES, 0, 0);
    // Posted: a command from the menu gets the focus back to where it was
    // when the menu closes, so the name is focused after that.
    form->PostMessage(TVX_MSG_TREE_ITEM_BOUND, 0, 0);
  }
}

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
  auto* doc = DynamicDowncast<CHvnDocument>(GetDocument());
  if (!source || !parent || !doc || !source->CanCutData()) return;
  CTvxUndoActionScope action(doc->GetUndoList(), 27458);
  parent->RemoveChild(source);
}

std::span<const TvxCommand<CGeotTreeControlView>> CGeotTreeControlView::Commands() {
  using View = CGeotTreeControlView;
  auto withDocument = [](View& v, CCmdUI& ui) {
    ui.Enable(RootOf(DynamicDowncast<CHvnDocument>(v.GetDocument())) != nullptr);
  };
  static const TvxCommand<View> table[] = {
      {.id = ID_GEO_NEW_LOAD_CASE, .run = [](View& v, UINT) { v.AddCase(false); }, .update = withDocument},
      {.id = ID_GEO_NEW_COMBINATION, .run = [](View& v, UINT) { v.AddCase(true); }, .update = withDocument},
      {.id = ID_GEO_DELETE_CASE,
       .run = [](View& v, UINT) { v.DeleteSelected(); },
       .update = [](View& v, CCmdUI& ui) { ui.Enable(v.CanDeleteSelected()); }},
  };
  return table;
}

// ---------------------------------------------------------------- the graphic views

CGeoBasGrafView::CGeoBasGrafView() {
  OnMessage(TVX_MSG_COLOURS_REPAINT, [this](WPARAM, LPARAM) {
    Invalidate();
    UpdateWindow();
    return LRESULT{0};
  });
  for (UINT hint : {TVX_HINT_UNDO, TVX_HINT_TREE_EDIT})
    OnMessage(hint, [this](WPARAM w, LPARAM) {
      if (w != 0) Invalidate();
      return LRESULT{0};
    });
}

CTvxRarovaKjor* CGeoBasGrafView::GetRoot() const { return RootOf(DynamicDowncast<CHvnDocument>(GetDocument())); }

void CGeoBasGrafView::OnInitialUpdate() {
  CTvxOutputView::OnInitialUpdate();
  CTvxRarovaKjor* root = GetRoot();
  CRarovaProblem* problem = root ? root->GetProblem() : nullptr;
  CTvxSpreadInfo* info = CreateSpreadInfo(nullptr, root);
  if (!info || !problem) return;
  // Every change of the problem's data repaints.
  info->SetOwnDestination(new CTvxWndDestination(this, -1));
  info->SetColumnOfSource(0, TVX_ALL_COLUMNS, problem);
  info->SetColumnDestination(0, new CTvxWndDestination(this, -1));
}

void CGeoBasGrafView::OnPaint() {
  CTvxOutputView::OnPaint();
  CTvxRarovaKjor* root = GetRoot();
  if (!root) return;
  CClientDCDrawing drawing(this);
  GeoDrawProblem(root, drawing, m_nKind, GetDrawnRecord(), GeoColour);
}

CRarovaStabilResultGrafView::CRarovaStabilResultGrafView() {
  m_nKind = GEO_DRAW_STABILITY;
  OnMessage(TVX_MSG_CURRENT_CELL, [this](WPARAM object, LPARAM) -> LRESULT {
    OnCurrentRow(reinterpret_cast<CObject*>(object));
    return 0;
  });
}

bool CRarovaStabilResultGrafView::OnCurrentRecordChanged(CTvxChangeView* node) {
  m_pLoadCase = nullptr;
  CTvxDataSource* source = node ? node->GetSource() : nullptr;
  if (!source) return false;
  m_pRecord = nullptr;
  if (auto* loadCase = DynamicDowncast<CLastGeoRec>(source);
      loadCase && loadCase->GetInt(CLastGeoRec::colKind) == CALC_CASE_GROUND_PRESSURE)
    m_pLoadCase = loadCase;
  Invalidate();
  return true;
}

void CRarovaStabilResultGrafView::OnCurrentRow(CObject* row) {
  auto* record = DynamicDowncast<CTvxRecord>(row);
  if (!record) return;
  m_pLoadCase = nullptr;
  m_pRecord = nullptr;
  if (DynamicDowncast<CStabilEnveisRec>(record)) {
    m_pRecord = record;
  } else if (auto* combination = DynamicDowncast<CKombTvxRec>(record)) {
    CTvxRarovaKjor* root = GetRoot();
    CRarovaProblem* problem = root ? root->GetProblem() : nullptr;
    if (problem) m_pRecord = problem->FindCombinationRecord(combination);
  }
  Invalidate();
}

// ---------------------------------------------------------------- the print contents

CRarovaUtsDlg::CRarovaUtsDlg(CTvxRarovaKjor* root, CWnd* parent)
    : CTvxCheckTreeDialog(IDD_GEO_PRINT_CONTENTS, IDC_GEO_PRINT_TREE, parent), m_pRoot(root) {
  CTvxRecordList* list = root ? *root->GetListSlot(GEO_LIST_PRINT_CONTENTS) : nullptr;
  m_pDataObject = list && list->GetCount() > 0 ? list->GetRecord(0) : nullptr;
  OnCommand(IDC_GEO_PRINT_FULL, [this](UINT) { SetChecks(true, true); });
  OnCommand(IDC_GEO_PRINT_SHORT, [this](UINT) { SetChecks(true, false); });
  OnCommand(IDC_GEO_PRINT_NONE, [this](UINT) { SetChecks(false, false); });
}

CRarovaUtsDlg::~CRarovaUtsDlg() = default;

void CRarovaUtsDlg::BuildTree() {
  if (!m_pRoot) return;
  m_info.AttachSource(m_pRoot);
  using R = CRarovaUtsRec;
  auto item = [this](UINT textId, int image, HTREEITEM parent, int column) {
    return AddCheck(textId, parent, &m_info, column, {.image = image});
  };
  HTREEITEM root = AddGroup(GeoModelNameId(m_pRoot->GetModelType()), TVI_ROOT, 0);
  HTREEITEM material = item(IDS_GEO_PRINT_MATERIAL_INPUT, 9, root, R::colMaterialInput);
  item(IDS_GEO_PRINT_MATERIAL_COMPUTED, 9, material, R::colMaterialComputed);
  item(IDS_GEO_PRINT_SOIL, 39, material, R::colSoil);
  HTREEITEM geometry = item(IDS_GEO_PRINT_GEOMETRY_DRAWING, 12, root, R::colGeometryDrawing);
  item(IDS_GEO_PRINT_GEOMETRY_TEXT, 12, geometry, R::colGeometryText);
  item(IDS_GEO_PRINT_REINFORCEMENT, 18, root, R::colReinforcement);
  HTREEITEM loads = item(IDS_GEO_PRINT_LOADS, 33, root, R::colLoads);
  item(IDS_GEO_PRINT_CALCULATED_LOADS, 27, loads, R::colCalculatedLoads);
  HTREEITEM results = AddGroup(3349, root, 3);
  item(IDS_GEO_PRINT_MINIMUM, 18, results, R::colMinimum);
  item(IDS_GEO_PRINT_STABILITY, 42, results, R::colStability);
  item(IDS_GEO_PRINT_BEARING, 42, results, R::colBearing);
  HTREEITEM capacity = item(IDS_GEO_PRINT_CAPACITY_DRAWING, 45, results, R::colCapacityDrawing);
  item(IDS_GEO_PRINT_CAPACITY_TABLES, 45, capacity, R::colCapacityTables);
  if (m_pRoot->GetModelType() == GEO_MODEL_PAD) {
    item(IDS_GEO_PRINT_COLUMN, 48, results, R::colColumn);
    HTREEITEM punching = item(IDS_GEO_PRINT_PUNCHING_DRAWING, 51, results, R::colPunchingDrawing);
    item(IDS_GEO_PRINT_PUNCHING_RESULTS, 51, punching, R::colPunchingResults);
  }
  item(IDS_GEO_PRINT_CRACK, 45, results, R::colCrack);
}

void CRarovaUtsDlg::SetChecks(bool shortState, bool detailState) {
  CheckBoundItems([=](const BoundItem& bound) {
    return std::optional<bool>(CRarovaUtsRec::NodeOf(bound.column) == 0 ? shortState : detailState);
  });
}
