/*
 * Fills in the main frame's settings and routes the three-pane frame's commands. One static table,
 * entered by the splitter's constructor, pairs command ids with a run and an update function. A
 * show command's id is turned into a data source and a key, and the same lookup decides both the
 * menu state and what is displayed, so the two agree. Tree and graphic commands are handed on to
 * the pane that owns them. Main frame settings gather in m_setup, which has to be complete before
 * the base LoadFrame runs.
 */
#include "beam/statics_ui/beam_frames.h"

#include "beam/statics_ui/beam_dialogs.h"
#include "beam/statics_ui/beam_document.h"
#include "beam/statics_ui/beam_graphics.h"
#include "beam/statics_ui/beam_graphics_ids.h"
#include "beam/statics_ui/beam_printout.h"
#include "beam/statics_ui/beam_tables.h"
#include "beam/statics_ui/beam_tree.h"
#include "engine/statics/beam_run_record.h"
#include "framework/shell/alpha_views.h"
#include "framework/shell/app.h"
#include "framework/shell/draw_frame.h"
#include "framework/shell/doc_template.h"
#include "framework/shell/draw_view.h"
#include "framework/shell/tvx_edit.h"

TVX_IMPLEMENT_DYNCREATE(CBjelkeMainFrame, CMainFrame)
TVX_IMPLEMENT_DYNCREATE(CStatBjelk3WaySplitter, C3WaySplitterFrame)

// ---- the main frame

CBjelkeMainFrame::CBjelkeMainFrame() {
  // These are the settings of a frame without a graphics bar; SetGraphicsBar turns the key panes
  // on later.
  m_setup.helpCaptionId = IDS_BEAM_HELP_PANE;
  m_setup.helpPaneId = IDW_BEAM_HELP_PANE;
  m_setup.lockKeyPanes = false;
  // The beam document's report, by the program's writer.
  SetReportWriter([this](CHvnDocument& doc) -> std::unique_ptr<CTvxPrintFile> {
    // Another kind of document gives null here. WriteReport is virtual, so a derived frame's own
    // report is the one written.
    auto* beam = DynamicDowncast<CBjelkeDocument>(&doc);
    return beam ? WriteReport(*beam) : nullptr;
  });
}

CBjelkeMainFrame::~CBjelkeMainFrame() = default;

// A nonzero resourceId is what makes IsProgramFrame true, and with it GetToolBarByIndex(1) returns
// the second bar.
void CBjelkeMainFrame::SetGraphicsBar(UINT windowId, UINT resourceId) {
  m_setup.mainCaptionId = IDS_BEAM_TOOLBAR_TITLE;
  m_setup.secondBarId = resourceId;
  m_setup.secondBarWindowId = windowId;
  m_setup.secondCaptionId = IDS_BEAM_GRAPHICS_BAR_TITLE;
  m_setup.lockKeyPanes = true;
  m_setup.barStateKeyId = IDS_BEAM_TOOLBAR_STATE_KEY;
  m_setup.documentMenuId = IDR_BEAM_DOCUMENT;
}

bool CBjelkeMainFrame::LoadFrame(UINT resourceId, CWnd* parent) {
  // The width is read here and not in the constructor, because a virtual call made while the base
  // is being constructed would not reach a derived frame's GetHelpPaneWidth.
  m_setup.helpPaneWidth = GetHelpPaneWidth();
  return CMainFrame::LoadFrame(resourceId, parent);
}

CWnd* CBjelkeMainFrame::GetToolBarByIndex(int index) {
  // Any other index, and index 1 in a frame without a second bar, gives the main bar, so the
  // result is never null.
  return index == 1 && IsProgramFrame() ? static_cast<CWnd*>(&GetSecondBar()) : static_cast<CWnd*>(&GetToolBar());
}

bool CBjelkeMainFrame::CanPrint() const {
  auto* doc = DynamicDowncast<CBjelkeDocument>(GetActiveDocument());
  return doc && doc->GetBeam();
}

std::unique_ptr<CHvnPrintFile> CBjelkeMainFrame::WriteReport(CBjelkeDocument& doc) { return BeamPrintReport(doc); }

// ---- the three-pane document frame

CStatBjelk3WaySplitter::CStatBjelk3WaySplitter() { EnterCommandRows(*this, Commands()); }

const CRuntimeClass* CStatBjelk3WaySplitter::GetAlphaViewClass() { return RUNTIME_CLASS(CGenMatKBAlfaView); }

const CRuntimeClass* CStatBjelk3WaySplitter::GetGraphicViewClass() { return RUNTIME_CLASS(CTvxEmptyView); }

CStatBjelkTvxRec* CStatBjelk3WaySplitter::GetStatBjelkRec() const {
  CHvnDocument* doc = GetDocument();
  return doc ? CStatBjelkTvxRec::FromObject(doc->GetRootRecord()) : nullptr;
}

CStatBjelkeTreeControlView* CStatBjelk3WaySplitter::GetBeamTree() const {
  return DynamicDowncast<CStatBjelkeTreeControlView>(GetTreeView());
}

// A null source, which is how SourceOf reports an empty chapter, ends here as false without
// reaching the base.
bool CStatBjelk3WaySplitter::Show(CTvxDataSource* source, int key) { return source && ShowDataSource(source, key); }

void CStatBjelk3WaySplitter::UpdateShow(CCmdUI& ui, CTvxDataSource* source, int key) {
  OnUpdateShowDataSource(ui, source, key);
}

// Goes straight to the list without SourceOf's test for spans, so it can show load cases for a
// beam that has none yet.
void CStatBjelk3WaySplitter::ShowLoadCaseList() {
  if (CStatBjelkTvxRec* run = GetStatBjelkRec()) Show(run->GetLoadCases(), 0);
}

void CStatBjelk3WaySplitter::ShowCombinationList() {
  if (CStatBjelkTvxRec* run = GetStatBjelkRec()) Show(run->GetCombinations(), 0);
}

// The bottom pane may hold another frame, such as the curves frame, which has none of the input
// tools; the class test then gives null.
CWnd* CStatBjelk3WaySplitter::GetGraphicInputFrame() const {
  CWnd* graphic = GetEmbeddedFrame();
  return graphic && graphic->IsKindOf(RUNTIME_CLASS(CKnuteOpplKBGrafFrame)) ? graphic : nullptr;
}

namespace {

using Frame = CStatBjelk3WaySplitter;

// The data source a "Show" command shows, or null.
CTvxDataSource* SourceOf(Frame& f, UINT id) {
  CStatBjelkTvxRec* run = f.GetStatBjelkRec();
  if (!run) return nullptr;
  // For chapters that open on a single record: the first of the list, or null when the list is
  // missing or empty.
  auto first = [](CTvxRecordList* list) -> CTvxDataSource* {
    return list && list->GetCount() > 0 ? list->GetRecord(0) : nullptr;
  };
  switch (id) {
    case ID_BEAM_SHOW_MATERIAL: return first(run->GetMaterials());
    case ID_BEAM_SHOW_MAIN_GEOMETRY:
    // Both commands show the nodes; KeyOf tells them apart, with 0 for the main geometry and 1 for
    // the reactions.
    case ID_BEAM_SHOW_REACTIONS: return run->GetNodes();
    case ID_BEAM_SHOW_SECTIONS: return run->GetGeometries();
    case ID_BEAM_SHOW_COLUMNS: return run->GetColumnGeometries();
    case ID_BEAM_SHOW_LOAD_CASES:
      // Load cases need at least one span, and combinations below need at least one load case.
      // Null until then keeps the commands from showing anything.
      return run->GetSpans() && run->GetSpans()->GetCount() > 0 ? run->GetLoadCases() : nullptr;
    case ID_BEAM_SHOW_COMBINATIONS:
      return run->GetLoadCases() && run->GetLoadCases()->GetCount() > 0 ? run->GetCombinations() : nullptr;
    case ID_BEAM_SHOW_SECTION_FORCES:
    case ID_BEAM_SHOW_DEFLECTIONS: return run->GetSpans();
    case ID_BEAM_SHOW_MOMENT_SHEAR: return first(run->GetSpans());
    default: return nullptr;
  }
}

// Selects among the views of one source: the span list is shown with key 1 for section forces and
// key 2 for deflections. A new command that shares a source with another needs its own key here.
int KeyOf(UINT id) {
  switch (id) {
    case ID_BEAM_SHOW_SECTION_FORCES:
    case ID_BEAM_SHOW_REACTIONS: return 1;
    case ID_BEAM_SHOW_DEFLECTIONS: return 2;
    default: return 0;
  }
}

void RunShow(Frame& f, UINT id) { f.Show(SourceOf(f, id), KeyOf(id)); }
void UpdateShown(Frame& f, CCmdUI& ui) { f.UpdateShow(ui, SourceOf(f, ui.m_nID), KeyOf(ui.m_nID)); }

// The tree's commands (and the clipboard's, when no pane before it took
// them) reach the tree view from any pane.
void RunTree(Frame& f, UINT id) {
  if (CStatBjelkeTreeControlView* tree = f.GetBeamTree()) tree->OnCmdMsg(id);
}
void UpdateTree(Frame& f, CCmdUI& ui) {
  CStatBjelkeTreeControlView* tree = f.GetBeamTree();
  // Without a tree or a beam record the command is disabled. Otherwise the tree's own answer
  // stands, and a command it does not answer for is enabled, the opposite of UpdateGraphic.
  if (!tree || !f.GetStatBjelkRec())
    ui.Enable(false);
  else if (!tree->OnUpdateCmdUI(ui))
    ui.Enable(true);
}

// Graphic tools and panes belong to the graphic input frame.
void RunGraphic(Frame& f, UINT id) {
  if (CWnd* input = f.GetGraphicInputFrame()) input->OnCmdMsg(id);
}
void UpdateGraphic(Frame& f, CCmdUI& ui) {
  // A tool is disabled both when no input frame is open and when that frame does not know the
  // command.
  CWnd* input = f.GetGraphicInputFrame();
  if (!input || !input->OnUpdateCmdUI(ui)) ui.Enable(false);
}

constexpr UINT ID_NAVIGATION_FIRST = 26040;
constexpr UINT ID_NAVIGATION_LAST = 26046;

}  // namespace

void CStatBjelk3WaySplitter::OnSectionDivision() {
  CKSnittDelKBDial dialog(GetTreeDocument(), this);
  dialog.DoModal();
}

std::span<const TvxCommand<CStatBjelk3WaySplitter>> CStatBjelk3WaySplitter::Commands() {
  // Static because the returned span only points at the rows. A row with lastId covers a range of
  // ids, so the numeric order of the ids matters: one placed inside a show range without a case in
  // SourceOf gets a null source and shows nothing.
  static const TvxCommand<Frame> table[] = {
      {.id = ID_BEAM_SHOW_MATERIAL, .run = RunShow, .update = UpdateShown, .lastId = ID_BEAM_SHOW_COLUMNS},
      {.id = ID_BEAM_SHOW_LOAD_CASES, .run = RunShow, .update = UpdateShown, .lastId = ID_BEAM_SHOW_COMBINATIONS},
      {.id = ID_BEAM_SECTION_DIVISION,
       .run = [](Frame& f, UINT) { f.OnSectionDivision(); },
       .update =
           [](Frame& f, CCmdUI& ui) {
             // Dividing into sections needs at least one span, the same condition as for the load
             // cases.
             CStatBjelkTvxRec* run = f.GetStatBjelkRec();
             ui.Enable(run && run->GetSpans() && run->GetSpans()->GetCount() > 0);
           }},
      {.id = ID_BEAM_SHOW_SECTION_FORCES, .run = RunShow, .update = UpdateShown},
      {.id = ID_BEAM_SHOW_DEFLECTIONS, .run = RunShow, .update = UpdateShown, .lastId = ID_BEAM_SHOW_MOMENT_SHEAR},
      {.id = ID_BEAM_NEW_SECTION, .run = RunTree, .update = UpdateTree, .lastId = ID_BEAM_DELETE_GROUP},
      {.id = ID_EDIT_COPY, .run = RunTree, .update = UpdateTree, .lastId = ID_EDIT_CUT},
      {.id = ID_EDIT_PASTE, .run = RunTree, .update = UpdateTree},
      {.id = ID_BEAM_TOOL_SELECT, .run = RunGraphic, .update = UpdateGraphic, .lastId = ID_BEAM_TOOL_SECTION},
      {.id = ID_BEAM_TOOL_POINT_LOAD,
       .run = RunGraphic,
       .update = UpdateGraphic,
       .lastId = ID_BEAM_TOOL_TRAPEZOID_LOAD},
      {.id = ID_BEAM_PANE_SPAN_LABEL, .run = RunGraphic, .update = UpdateGraphic, .lastId = ID_BEAM_PANE_EXTENT_VALUE},
      TvxBottomPaneRow<Frame>(ID_TVX_ZOOM_IN, ID_TVX_GRAPHIC_OPTIONS),
      {.id = ID_TVX_PRINT_CONTENTS,
       .run =
           [](Frame& f, UINT) {
             // Does nothing when the tree's document is not a beam document.
             if (auto* doc = DynamicDowncast<CBjelkeDocument>(f.GetTreeDocument())) doc->OnPrintContents();
           },
       .update =
           [](Frame& f, CCmdUI& ui) {
             CStatBjelkTvxRec* run = f.GetStatBjelkRec();
             ui.Enable(run && run->GetPrintoutContents());
           }},
      TvxAlphaViewRow<Frame>(ID_NAVIGATION_FIRST, ID_NAVIGATION_LAST),
  };
  return table;
}
