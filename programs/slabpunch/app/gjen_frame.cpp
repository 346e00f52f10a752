/*
 * Connects the menu commands and the record tree of the three-pane frame to the data of the run. A
 * show command is translated into a record of the run, which the frame then brings up; tool
 * commands are forwarded to the embedded editor. The tree view loads its pictures, lets the base
 * fill the tree and reports each new selection to the slab plan if that is in the graphic pane.
 * Both classes tolerate the absence of what they pass things on to.
 */
#include "programs/slabpunch/app/gjen_frame.h"

#include "framework/records/change_view.h"
#include "framework/shell/draw_frame.h"
#include "framework/shell/list_views.h"
#include "platform/ui/frame.h"
#include "programs/slabpunch/calculation/run_record.h"
#include "programs/slabpunch/ui/gjen_plan_views.h"
#include "programs/slabpunch/ui/gjen_print_dialog.h"
#include "programs/slabpunch/ui/gjen_ui_ids.h"

TVX_IMPLEMENT_DYNCREATE(CGjen3WaySplitter, C3WaySplitterFrame)
TVX_IMPLEMENT_DYNCREATE(CGjennomAlfaFrame, CTvxMDIChildWnd)
TVX_IMPLEMENT_DYNCREATE(CGjenTreeControlView, CTreeViewEx)

// ---------------------------------------------------------------- the frame

CGjen3WaySplitter::CGjen3WaySplitter() { EnterCommandRows(*this, Commands()); }

CTvxGjennomKjor* CGjen3WaySplitter::GetRun() const { return GjenRunOf(GetTreeDocument()); }

CWnd* CGjen3WaySplitter::GetGraphicEditorFrame() const { return GetEmbeddedFrame(); }

namespace {
// The data a "&Data" or "R&esultater" command shows.
CTvxDataSource* SourceOfCommand(CGjen3WaySplitter& frame, UINT id) {
  // Without a run, as for an id not listed below, the answer is null, and both callers pass that
  // null on to the frame.
  CTvxGjennomKjor* run = frame.GetRun();
  if (!run) return nullptr;
  // These are the same records that CTvxTornaDoc::BuildInputTree gives its items. A command
  // pointed at a record that has no item would have no chapter to select.
  switch (id) {
    case ID_GJEN_SHOW_MATERIAL: return run->GetMaterial();
    case ID_GJEN_SHOW_GEOMETRY: return run->GetOpenings();
    case ID_GJEN_SHOW_BARS: return run->GetTensionBars(0);
    case ID_GJEN_SHOW_FORCES: return run->GetForces();
    case ID_GJEN_SHOW_MIN_SHEAR: return run->GetMinShearReinforcement();
    case ID_GJEN_SHOW_RESULTS: return run->GetResults();
    default: return nullptr;
  }
}
// Running and updating a command share one lookup, so the menu state is judged on the very record
// the command would show.
void ShowCommand(CGjen3WaySplitter& frame, UINT id) { frame.ShowDataSource(SourceOfCommand(frame, id), 0); }
void UpdateShowCommand(CGjen3WaySplitter& frame, CCmdUI& ui) {
  frame.OnUpdateShowDataSource(ui, SourceOfCommand(frame, ui.m_nID), 0);
}
}  // namespace

std::span<const TvxCommand<CGjen3WaySplitter>> CGjen3WaySplitter::Commands() {
  using Frame = CGjen3WaySplitter;
  constexpr auto show = &ShowCommand;
  constexpr auto update = &UpdateShowCommand;
  // A row with lastId covers the whole id range from id to lastId. Each id inside the show ranges
  // needs its own case in SourceOfCommand, otherwise it leads to a null source. The table is
  // static because the returned span points into it.
  static const TvxCommand<Frame> table[] = {
      {.id = ID_GJEN_SHOW_MATERIAL, .run = show, .update = update, .lastId = ID_GJEN_SHOW_GEOMETRY},
      {.id = ID_GJEN_SHOW_BARS, .run = show, .update = update, .lastId = ID_GJEN_SHOW_FORCES},
      {.id = ID_GJEN_SHOW_MIN_SHEAR, .run = show, .update = update},
      {.id = ID_GJEN_SHOW_RESULTS, .run = show, .update = update},
      {.id = ID_TVX_PRINT_CONTENTS,
       .run =
           [](Frame& f, UINT) {
             // The dialog works directly on the frame's run, and the update handler disables the
             // command while there is none.
             CGjenUtsDlg dialog(f.GetRun(), &f);
             dialog.DoModal();
           },
       .update = [](Frame& f, CCmdUI& ui) { ui.Enable(f.GetRun() != nullptr); }},
      // The graphic editor's tools go to its embedded frame; without one they are off.
      {.id = ID_GJEN_TOOL_FIRST,
       .run =
           [](Frame& f, UINT id) {
             // With the bare id as wParam and 0 as lParam, the message looks to the editor like a
             // menu choice. SendMessage returns only after the editor has handled it.
             if (CWnd* editor = f.GetGraphicEditorFrame()) editor->SendMessage(WM_COMMAND, id, 0);
           },
       .update = [](Frame& f, CCmdUI& ui) { ui.Enable(f.GetGraphicEditorFrame() != nullptr); },
       .lastId = ID_GJEN_TOOL_LAST},
  };
  return table;
}

// ---------------------------------------------------------------- the tree

CGjenTreeControlView::CGjenTreeControlView() = default;

// m_images is destroyed after this body but before the base class, so the tree control would
// otherwise be left for a while with a pointer to a list that is gone.
CGjenTreeControlView::~CGjenTreeControlView() { GetTreeCtrl().SetImageList(nullptr); }

void CGjenTreeControlView::OnInitialUpdate() {
  // Pictures by the numbers the document's tree gives: normal, then selected.
  static const char* const kPictures[] = {
      "text-x-generic",
      "text-x-generic",
      "text-x-generic",  // 0-2 the document
      "folder",
      "folder",
      "folder-open",  // 3-5 the results
      "x-office-spreadsheet",
      "x-office-spreadsheet",
      "x-office-spreadsheet",  // 6-8 result tables
      "applications-science",
      "applications-science",
      "applications-science",  // 9-11 material
      "image-x-generic",
      "image-x-generic",
      "image-x-generic",  // 12-14 geometry
      "view-list",
      "view-list",
      "view-list",  // 15-17
      "format-justify-fill",
      "format-justify-fill",
      "format-justify-fill",  // 18-20 bars
      "go-down",
      "go-down",
      "go-down",  // 21-23 loads
  };
  // The list is filled once; a repeated initial update would otherwise append the pictures again.
  // The order of kPictures sets the indexes: the results item asks for 4 and 5 and gets "folder",
  // and "folder-open" when selected.
  if (m_images.GetImageCount() == 0) {
    m_images.Create(16, 16);
    for (const char* picture : kPictures) m_images.Add(picture);
  }
  // The pictures are attached before the base update, so items inserted there find their images
  // ready.
  GetTreeCtrl().SetImageList(&m_images);
  CTreeViewEx::OnInitialUpdate();
  if (HTREEITEM root = GetTreeCtrl().GetRootItem()) {
    GetTreeCtrl().Expand(root, TVE_EXPAND);
    // A selection already made during the base update is kept; the root is chosen just when there
    // is none.
    if (!GetTreeCtrl().GetSelectedItem()) GetTreeCtrl().SelectItem(root);
  }
}

void CGjenTreeControlView::OnSelectionChanged(HTREEITEM oldItem, HTREEITEM newItem) {
  CTreeViewEx::OnSelectionChanged(oldItem, newItem);
  C3WaySplitterFrame* frame = TvxSplitterFrameOf(this);
  // The graphic pane can hold the editor frame instead of the plan. The cast then gives null and
  // the selection goes no further from here.
  if (auto* plan = frame ? DynamicDowncast<CGjennomDekkGrafView>(frame->GetGraphicView()) : nullptr)
    plan->OnCurrentRecordChanged(CTreeItemRef(newItem, &GetTreeCtrl()).GetChangeView());
}

bool CGjenTreeControlView::LoadContextMenu(CMenu& menu) { return menu.LoadMenu(IDR_GJEN_TREE_MENU); }
