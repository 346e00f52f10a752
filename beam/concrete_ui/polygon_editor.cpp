/*
 * Runs a polygon editor in three layers: the frame creates the view, the view creates the figure,
 * and the figure owns the layout that binds the corner points. A grid's current-cell message may
 * reach the frame or the view, and both pass it down to the figure, which selects the point;
 * ConcreteShowChosenPoint carries a choice the other way, into the grid. Tool commands enter at
 * the frame, which sets the view's tool and remembers the mode. All editors read one shared
 * program description, which must be set before the first figure is built.
 */
#include "beam/concrete_ui/polygon_editor.h"

#include <algorithm>
#include <utility>

#include "engine/concrete/geometry_beam.h"
#include "framework/records/change_view.h"
#include "framework/records/framework_messages.h"
#include "framework/records/record.h"
#include "framework/records/record_list.h"
#include "framework/shell/ruler.h"
#include "framework/shell/shell_ids.h"
#include "framework/shell/spread_control.h"
#include "platform/ui/frame.h"

TVX_IMPLEMENT_DYNAMIC(CCoorFigureEx, CCoorFigure)
TVX_IMPLEMENT_DYNAMIC(CGrafVilkSelectTool, CSelectDrawTool)
TVX_IMPLEMENT_DYNAMIC(CBGeomGrafB1View, CTvxDrawView)
TVX_IMPLEMENT_DYNCREATE(CBVBjeTGB1GrafView, CBGeomGrafB1View)
TVX_IMPLEMENT_DYNCREATE(CBVBjeTGB1GrafFrame, CDrawMDIChildWnd)

namespace {

// Colour-table entries: points, outline, labels.
constexpr int kPointColour = 6, kOutlineColour = 8, kLabelColour = 7;

ConcretePolygonEditorProgram& Program() {
  static ConcretePolygonEditorProgram program;
  return program;
}

// Falls back to an empty layout when the program gives no factory or the factory returns null,
// because GetPointLayout dereferences the result unchecked.
std::unique_ptr<CTvxSpreadInfo> MakePointLayout() {
  const ConcretePolygonEditorProgram& program = Program();
  if (program.makePointLayout)
    if (std::unique_ptr<CTvxSpreadInfo> layout = program.makePointLayout()) return layout;
  return std::make_unique<CTvxSpreadInfo>();
}

}  // namespace

void ConcreteSetPolygonEditorProgram(ConcretePolygonEditorProgram program) { Program() = std::move(program); }

LRESULT ConcreteShowChosenPoint(CTvxRecord* record, CSpreadControl* pointsGrid) {
  if (!record) return 1;
  if (!DynamicDowncast<CBTGPunktTvxRec>(record)) return 0;
  // A point counts as answered even when there is no grid to move.
  if (pointsGrid) pointsGrid->GoToRecord(record);
  return 1;
}

// ---------------------------------------------------------------------------
// CCoorFigureEx

CCoorFigureEx::CCoorFigureEx()
    : CCoorFigure(kPointColour, kOutlineColour, kLabelColour, 0, 1), m_pPoints(MakePointLayout()) {}

void CCoorFigureEx::AttachSpreadInfo(CTvxSpreadInfo* info) {
  // A layout without a row source is ignored, which leaves the figure unattached until ShowPolygon
  // supplies a polygon.
  if (info && info->GetRowSource()) CCoorFigure::AttachSpreadInfo(info);
}

void CCoorFigureEx::PositionContent() {
  // A source that is not a record list is treated like a polygon without points.
  auto* points = DynamicDowncast<CTvxRecordList>(GetPointLayout().GetRowSource());
  if (points && points->GetCount() > 0)
    CenterContent();
  else
    ScrollToPoint(CTvxPoint(-100, -100), 0);
}

int CCoorFigureEx::SelectGridRecord(CTvxRecord* record, int gridId) {
  // Rows of other grids are reported as handled, and the selection stays as it was.
  if (gridId != Program().pointsGridId) return 1;
  // A null record passes this class check and goes on to SelectRecord; only a record of a foreign
  // class is refused.
  if (record && !record->IsKindOf(RUNTIME_CLASS(CBTGPunktTvxRec))) return 0;
  SelectRecord(record);
  return 1;
}

void CCoorFigureEx::PrepareInsertTool() {
  // Three selected points are dropped to none, while a single one stays selected for the tool to
  // continue from.
  if (GetSelection().size() > 1) Select(nullptr, false, false);
}

// ---------------------------------------------------------------------------
// CBVBjeTGB1GrafView

CBVBjeTGB1GrafView::CBVBjeTGB1GrafView() {
  m_fGridSpacing = 100.0f;
  m_bSnap = true;
  m_bGrid = true;
  m_nOptions = 63;
  m_fRulerMajor = 500.0f;
  m_fRulerMinor = 100.0f;
  // The message carries the record's pointer in its first parameter and the id of the sending grid
  // in its second.
  OnMessage(TVX_MSG_CURRENT_CELL, [this](WPARAM object, LPARAM sender) -> LRESULT {
    return SelectGridRecord(reinterpret_cast<CTvxRecord*>(object), static_cast<int>(sender));
  });
}

void CBVBjeTGB1GrafView::OnInitialUpdate() {
  const ConcretePolygonEditorProgram& program = Program();
  m_pFigure = new CCoorFigureEx;
  AddFigure(m_pFigure);
  CTvxRecord* root = GetDocumentRoot();
  // The source must be bound before the layout is attached, since CCoorFigureEx::AttachSpreadInfo
  // ignores a layout without rows. Without a firstPolygon callback the document root itself is the
  // source.
  m_pFigure->GetPointLayout().AttachSource(program.firstPolygon ? program.firstPolygon(root) : root);
  m_pFigure->AttachSpreadInfo(&m_pFigure->GetPointLayout());
  m_pFigure->RebuildObjects();
  CBGeomGrafB1View::OnInitialUpdate();
  m_pFigure->UpdateExtents();
  // The points became figure objects in RebuildObjects above, so an empty polygon has a count of 0
  // and nothing is selected.
  if (program.selectsFirstPoint && m_pFigure->GetObjectCount() > 0)
    if (CTvxFigureObject* first = m_pFigure->GetFigureObject(0))
      m_pFigure->Select(first->GetFirstDrawObject(), false, false);
}

// Rebinds the existing layout instead of making a new one, then rebuilds the objects from it. The
// update bracket encloses the whole exchange, so every path past BeginUpdate must reach EndUpdate.
void CBVBjeTGB1GrafView::ShowPolygon(CTvxDataSource* polygon) {
  if (!m_pFigure) return;
  BeginUpdate();
  CTvxSpreadInfo& points = m_pFigure->GetPointLayout();
  points.AttachSource(polygon);
  // Needed when the editor opened without a polygon: the layout was refused then and is attached
  // with the first one that has rows.
  if (!m_pFigure->GetSpreadInfo()) m_pFigure->AttachSpreadInfo(&points);
  m_pFigure->RebuildObjects();
  EndUpdate();
}

bool CBVBjeTGB1GrafView::OnCurrentRecordChanged(CTvxChangeView* view) {
  // An editor that does not follow the tree leaves the change to the base class and keeps its
  // points.
  if (!Program().followsTreeSelection) return CBGeomGrafB1View::OnCurrentRecordChanged(view);
  CTvxDataSource* source = view ? view->GetSource() : nullptr;
  // An item without a source leaves the present polygon in place.
  if (!source) return false;
  ShowPolygon(source);
  return true;
}

void CBVBjeTGB1GrafView::PositionContent() {
  // The figure exists only from OnInitialUpdate on, so an earlier call does nothing.
  if (m_pFigure) m_pFigure->PositionContent();
}

CBVBjeTGB1GrafFrame* CBVBjeTGB1GrafView::GetEditorFrame() const {
  // Gives null when the view sits in some other kind of parent, and the focus handlers then skip
  // the notice.
  return DynamicDowncast<CBVBjeTGB1GrafFrame>(GetParent());
}

void CBVBjeTGB1GrafView::OnSetFocus(CWnd* oldWnd) {
  CBGeomGrafB1View::OnSetFocus(oldWnd);
  m_bActive = true;
  if (CBVBjeTGB1GrafFrame* frame = GetEditorFrame()) frame->OnViewActivated(true);
}

void CBVBjeTGB1GrafView::OnKillFocus(CWnd* newWnd) {
  CBGeomGrafB1View::OnKillFocus(newWnd);
  m_bActive = false;
  if (CBVBjeTGB1GrafFrame* frame = GetEditorFrame()) frame->OnViewActivated(false);
}

int CBVBjeTGB1GrafView::SelectGridRecord(CTvxRecord* record, int gridId) {
  return m_pFigure ? m_pFigure->SelectGridRecord(record, gridId) : 1;
}

// ---------------------------------------------------------------------------
// CBVBjeTGB1GrafFrame

std::vector<UINT> CBVBjeTGB1GrafFrame::PaneIds() {
  // The order matters: OnCreate treats even positions as labels and odd ones as read-outs, and
  // UpdateRulers writes z to position 1 and y to position 3.
  return {ID_CONCRETE_PANE_Z_LABEL, ID_CONCRETE_PANE_Z_VALUE, ID_CONCRETE_PANE_Y_LABEL, ID_CONCRETE_PANE_Y_VALUE};
}

CBVBjeTGB1GrafFrame::CBVBjeTGB1GrafFrame() {
  OnMessage(TVX_MSG_CURRENT_CELL, [this](WPARAM object, LPARAM sender) -> LRESULT {
    CBVBjeTGB1GrafView* view = GetPolygonView();
    return view ? view->SelectGridRecord(reinterpret_cast<CTvxRecord*>(object), static_cast<int>(sender)) : 1;
  });
}

bool CBVBjeTGB1GrafFrame::CreateFrame(CWnd* parent, const CRect& rect, UINT id, CTvxDocument* document,
                                      DWORD viewOptions) {
  if (!LoadFrame(document, parent, id, rect)) return false;
  InitialUpdateFrame(viewOptions);
  return true;
}

CTvxDrawView* CBVBjeTGB1GrafFrame::CreateClientView() { return new CBVBjeTGB1GrafView; }

int CBVBjeTGB1GrafFrame::OnCreate() {
  // The view must exist by now, because the select command at the end puts its tool on it. Each
  // failed step returns -1, which reports the creation as failed.
  if (CDrawMDIChildWnd::OnCreate() != 0 || !m_pView) return -1;
  CStatusBar* bar = CreateStatusBar();
  if (!bar || !bar->SetIndicators(PaneIds())) return -1;
  // The labels read as labels; the read-outs start empty.
  for (int pane = 0; pane < bar->GetPaneCount(); ++pane) {
    if (pane % 2 == 0)
      bar->SetPaneBorder(pane, false);
    else
      bar->SetPaneText(pane, "");
  }
  if (!CreateHorzRuler() || !CreateVertRuler()) return -1;
  // Sent through the normal command path so that the tool and m_nToolMode are set together. An
  // unset command (0) matches no tool, and the mode stays 0.
  OnCmdMsg(Program().selectCommand);
  return 0;
}

void CBVBjeTGB1GrafFrame::InitialUpdateFrame(DWORD viewOptions) {
  CDrawMDIChildWnd::InitialUpdateFrame(viewOptions);
  RecalcLayout();
}

void CBVBjeTGB1GrafFrame::UpdateRulers(UINT flags, int x, int y) {
  CDrawMDIChildWnd::UpdateRulers(flags, x, y);
  CBVBjeTGB1GrafView* view = GetPolygonView();
  CCoorFigureEx* figure = view ? view->GetFigure() : nullptr;
  // The read-outs need a figure to convert the position and a visible status bar to show it; the
  // rulers have been updated already.
  if (!figure || !IsBarShown(ID_TVX_VIEW_STATUS_BAR)) return;
  // Figure x holds the section's z and figure y its y, hence at.x goes to the z pane.
  const CTvxPoint at = figure->DeviceToFigure({x, y});
  m_pStatusBar->SetPaneText(1, TvxPositionText(at.x));
  m_pStatusBar->SetPaneText(3, TvxPositionText(at.y));
}

std::string CBVBjeTGB1GrafFrame::GetPaneText(int pane) const {
  return m_pStatusBar ? m_pStatusBar->GetPaneText(pane) : std::string();
}

void CBVBjeTGB1GrafFrame::OnViewActivated(bool active) {
  // Once a tool is chosen this does nothing, so coming back from the corner grid keeps the insert
  // tool.
  if (m_nToolMode == 0 && active) OnCmdMsg(Program().selectCommand);
}

bool CBVBjeTGB1GrafFrame::OnCmdMsg(UINT id) {
  const ConcretePolygonEditorProgram& program = Program();
  CBVBjeTGB1GrafView* view = GetPolygonView();
  // The test for 0 keeps a command the program never set from matching an id of 0.
  if (id != 0 && id == program.selectCommand) {
    if (view) view->SetTool(new CGrafVilkSelectTool, true);
    m_nToolMode = 1;
    return true;
  }
  if (id != 0 && id == program.insertCommand) {
    CCoorFigureEx* figure = view ? view->GetFigure() : nullptr;
    // The command still counts as handled without a figure, but the tool and the mode stay
    // unchanged.
    if (!figure) return true;
    // The selection is reduced before the tool starts, so that it never begins with several points
    // selected.
    figure->PrepareInsertTool();
    view->SetTool(new CCoorDrawTool, true);
    m_nToolMode = 2;
    return true;
  }
  return CDrawMDIChildWnd::OnCmdMsg(id);
}

bool CBVBjeTGB1GrafFrame::OnUpdateCmdUI(CCmdUI& ui) {
  const ConcretePolygonEditorProgram& program = Program();
  const std::vector<UINT> panes = PaneIds();
  // The pane ids are answered here, so they do not reach the base class's command update.
  if (std::find(panes.begin(), panes.end(), ui.m_nID) != panes.end()) {
    ui.Enable(true);
    return true;
  }
  if (ui.m_nID != 0 && ui.m_nID == program.selectCommand) {
    ui.Enable(true);
    ui.SetCheck(m_nToolMode == 1 ? 1 : 0);
    return true;
  }
  if (ui.m_nID != 0 && ui.m_nID == program.insertCommand) {
    // Enabled while a polygon is shown.
    CBVBjeTGB1GrafView* view = GetPolygonView();
    CCoorFigureEx* figure = view ? view->GetFigure() : nullptr;
    ui.Enable(figure && figure->HasPointList());
    ui.SetCheck(m_nToolMode == 2 ? 1 : 0);
    return true;
  }
  return CDrawMDIChildWnd::OnUpdateCmdUI(ui);
}

bool CBVBjeTGB1GrafFrame::HasCommandHandler(UINT id) {
  const ConcretePolygonEditorProgram& program = Program();
  // Must name the same tool commands as OnCmdMsg, with the same test for 0; a new command belongs
  // in both.
  return (id != 0 && (id == program.selectCommand || id == program.insertCommand)) ||
         CDrawMDIChildWnd::HasCommandHandler(id);
}
