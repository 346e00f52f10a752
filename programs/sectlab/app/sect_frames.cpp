/*
 * Decides what the panes of a section document show and keeps the tree in step with it.
 * SectViewsOf maps a data source and its tree key to view class names, and SectChooseViews turns
 * those names into classes and stores them on a tree item's change view. The tree view does this
 * just before it handles a new selection, so rows added later are served as well. The frame's Show
 * commands go the other way: a command number becomes a data source, which the frame then shows.
 * The list node at the end relabels its rows after an insertion or removal.
 */
#include "programs/sectlab/app/sect_frames.h"

#include <cstdio>
#include <cstring>

#include "framework/shell/alpha_views.h"
#include "framework/shell/draw_frame.h"
#include "framework/shell/draw_view.h"
#include "framework/shell/list_views.h"
#include "framework/shell/output_view.h"
#include "framework/shell/tvx_edit.h"
#include "platform/core/resources.h"
#include "platform/ui/frame.h"
#include "platform/ui/image_list.h"
#include "programs/sectlab/app/sect_app_ids.h"
#include "programs/sectlab/app/sect_document.h"
#include "programs/sectlab/app/sect_report_dialog.h"
#include "programs/sectlab/model/root_record.h"
#include "programs/sectlab/model/sect_materials.h"
#include "programs/sectlab/ui/sect_material_view.h"
#include "programs/sectlab/ui/sect_views.h"

TVX_IMPLEMENT_DYNCREATE(CKolmi3WaySplitter, C3WaySplitterFrame)
TVX_IMPLEMENT_DYNCREATE(CKolmiTreeControlView, CTreeViewEx)
TVX_IMPLEMENT_DYNCREATE(CHvnSnittNode, CHvnListNode)

namespace {

// The graphic pane's flags of an embedded frame (the polygon editor).
constexpr DWORD kEmbeddedFrameFlags = 0x20;
// The polygon editor's extra flags: every editing bit.
constexpr DWORD kPolygonEditorFlags = 63;
// The form view takes the node the tree hands over.
constexpr DWORD kAlphaTakesNode = 2;

// A class name that is not registered gives null instead of an error; SectChooseViews relies on
// this to fall back to the empty view.
const CRuntimeClass* ClassNamed(const char* name) { return name ? CRuntimeClass::FromName(name) : nullptr; }

// Finds the root from whatever a tree item may hold. The source is first tried as the root itself,
// then as a record that knows its root, and last as a list, which gets there through its owner
// record. A list without an owner, or a root of another kind, gives null.
CKolmiru1TvxRec* RootOf(CTvxDataSource* source) {
  if (auto* root = CKolmiru1TvxRec::FromObject(source)) return root;
  if (auto* record = DynamicDowncast<CTvxRecord>(source)) return CKolmiru1TvxRec::FromObject(record->GetRootRecord());
  if (auto* list = DynamicDowncast<CTvxRecordList>(source))
    if (CTvxRecord* owner = list->GetOwnerRecord()) return CKolmiru1TvxRec::FromObject(owner->GetRootRecord());
  return nullptr;
}

// Tests the class by its runtime name, so this code needs no declaration of it. An unregistered
// name or a null source answers false.
bool IsA(CTvxDataSource* source, const char* className) {
  const CRuntimeClass* cls = CRuntimeClass::FromName(className);
  return cls && source && source->IsKindOf(cls);
}

// The geometry form of each element type.
const char* GeometryViewOf(int model) {
  // Both wall types share one form. An unknown type gives null, which ends as the empty view.
  switch (model) {
    case SECT_MODEL_SLAB: return "CBDekkTGB1View";
    case SECT_MODEL_RECT_BEAM: return "CBRBjeTGB1View";
    case SECT_MODEL_TEE_BEAM: return "CBTBjeTGB1View";
    case SECT_MODEL_POLYGON_BEAM: return "CBVBjeTGB1View";
    case SECT_MODEL_RECT_COLUMN: return "CBRSoyTGB1View";
    case SECT_MODEL_CIRCLE_COLUMN: return "CBSSoyTGB1View";
    case SECT_MODEL_DOUBLE_WALL:
    case SECT_MODEL_SINGLE_WALL: return "CBVeggTGB1View";
    default: return nullptr;
  }
}

// The bar form of each element type (the flange bars have their own).
const char* BarViewOf(int model) {
  switch (model) {
    case SECT_MODEL_SLAB: return "CBTArmDekkOB1View";
    case SECT_MODEL_RECT_BEAM:
    case SECT_MODEL_TEE_BEAM:
    case SECT_MODEL_POLYGON_BEAM: return "CBTArmBjeOB1View";
    case SECT_MODEL_RECT_COLUMN: return "CBTArmRSoyOB1View";
    case SECT_MODEL_CIRCLE_COLUMN: return "CBTArmSSoyLB1View";
    case SECT_MODEL_DOUBLE_WALL: return "CBTArmDobbVeggView";
    case SECT_MODEL_SINGLE_WALL: return "CBTArmEnkVeggView";
    default: return nullptr;
  }
}

// The record's own class is tested before the model type, so a record of that class gets its form
// whatever the model says. The remaining beam types fall through to the default, which is why this
// function, unlike its neighbours, never returns null.
const char* GeneralDataViewOf(int model, CTvxDataSource* record) {
  if (IsA(record, "CKGenArmTBjeB1Rec")) return "CBjelkGenArmTBjeView";
  switch (model) {
    case SECT_MODEL_SLAB: return "CDekkGenArmView";
    case SECT_MODEL_RECT_COLUMN: return "CRSoylGenArmView";
    case SECT_MODEL_CIRCLE_COLUMN: return "CSSoylGenArmView";
    case SECT_MODEL_DOUBLE_WALL: return "CDVeggGenArmView";
    case SECT_MODEL_SINGLE_WALL: return "CEVeggGenArmView";
    default: return "CBjelkGenArmView";
  }
}

// The minimum-reinforcement form of each element type.
const char* MinimumViewOf(int model) {
  switch (model) {
    case SECT_MODEL_SLAB: return "CBTMinArmDekkB1View";
    case SECT_MODEL_RECT_BEAM:
    case SECT_MODEL_POLYGON_BEAM: return "CBTMinArmBjeB1View";
    case SECT_MODEL_TEE_BEAM: return "CBTMinArmTBjeB1View";
    case SECT_MODEL_RECT_COLUMN: return "CBTMinArmRSoyB1View";
    case SECT_MODEL_CIRCLE_COLUMN: return "CBTMinArmSSoyB1View";
    case SECT_MODEL_DOUBLE_WALL: return "CBTMinArmDVeggB1View";
    case SECT_MODEL_SINGLE_WALL: return "CBTMinArmEVeggB1View";
    default: return nullptr;
  }
}

// The pane of a capacity or crack case's figure; the list's node shows it empty.
const char* CaseFigurePaneOf(int model, bool crack) {
  // Crack cases have two figures, split by SectIsColumnLike. The other cases have three, because
  // walls get their own, and there the column test is SectIsColumn.
  if (crack) return SectIsColumnLike(model) ? "CSoyleRissningerGrafView" : "CBjelkeRissningerGrafView";
  if (SectIsColumn(model)) return "CSoyleToyningerGrafView";
  return SectIsWall(model) ? "CVeggToyningerGrafView" : "CBjelkeToyningerGrafView";
}

// The section drawing of the geometry: the polygon beam's is its editor.
SectViewChoice GeometryChoice(int model, const char* form) {
  SectViewChoice c{.alpha = form, .graphic = "CBDekkTGB1GrafView"};
  // graphicIsFrame makes SectChooseViews pass the embedded-frame flag together with the class. The
  // two must be set together, since the editor is a frame and not a plain view.
  if (model == SECT_MODEL_POLYGON_BEAM) {
    c.graphic = "CBVBjeTGB1GrafFrame";
    c.graphicIsFrame = true;
    c.extraFlags = kPolygonEditorFlags;
  }
  return c;
}

}  // namespace

// ---- the views of each tree item

SectViewChoice SectViewsOf(CTvxDataSource* source, int key) {
  // The branches below compare the source by identity with the objects the root hands out. The
  // null test matters for that: a chapter the root lacks may be null too, and a null source would
  // otherwise match it.
  CKolmiru1TvxRec* root = RootOf(source);
  if (!root || !source) return {};
  const int model = root->GetModelType();
  if (source == root) {
    // Only key 0 of the root has views; another key gives the empty choice.
    if (key != 0) return {};
    // Walls show only their section on the root node.
    SectViewChoice c = GeometryChoice(model, SectIsWall(model) ? nullptr : GeometryViewOf(model));
    c.alphaFlags = kAlphaTakesNode;
    return c;
  }
  if (source == root->GetMaterial()) return {.alpha = "CBUtvMatB1View", .graphic = "CArbetsDiagramGrafView"};
  if (source == root->GetGeometry()) return GeometryChoice(model, GeometryViewOf(model));
  if (source == root->GetGeneralReinforcement())
    return key == 0 ? SectViewChoice{.alpha = GeneralDataViewOf(model, source), .graphic = "CBArmTGB1GrafView"}
                    : SectViewChoice{};
  // The flange bars and the tension bars use the same views for their keys. Key 1 merely adds the
  // flag that lets the form take the node from the tree, and the N-M results below follow the same
  // pattern.
  if (source == root->GetFlangeBars())
    return {.alpha = "CBTArmBjeFB1View", .graphic = "CBArmTGB1GrafView", .alphaFlags = key == 1 ? kAlphaTakesNode : 0};
  if (source == root->GetTensionBars(0))
    return {.alpha = BarViewOf(model), .graphic = "CBArmTGB1GrafView", .alphaFlags = key == 1 ? kAlphaTakesNode : 0};
  if (source == root->GetMinReinforcement()) return {.alpha = MinimumViewOf(model), .graphic = "CBArmTGB1GrafView"};
  if (source == root->GetMember())
    return {.alpha = SectIsColumn(model) ? "CBKapSB1ResView" : "CBKapBDB1ResView",
            .graphic = "CBDekkTGB1GrafView",
            .alphaFlags = 2};
  if (source == root->GetBeamMembers()) return {.alpha = "CBTorBDB1ResView", .graphic = "CBArmTGB1GrafView"};
  // The list's own node pairs a result form with the case figure. Its rows, matched further down,
  // show the same figure with an input form instead.
  if (source == root->GetCapacitySections()) {
    const char* view = SectIsColumn(model) ? "CBKapSB1ResView"
                       : SectIsWall(model) ? "CBKapVB1ResView"
                                           : "CBKapBDB1ResView";
    return {.alpha = view, .graphic = CaseFigurePaneOf(model, false)};
  }
  if (source == root->GetCrackSections())
    return {.alpha = SectIsColumnLike(model) ? "CBRisSB1ResView" : "CBRisBDB1ResView",
            .graphic = CaseFigurePaneOf(model, true)};
  if (source == root->GetRequirementsList()) return {.alpha = "CMinMangelB1View", .graphic = "CBArmTGB1GrafView"};
  if (source == root->GetNMResults())
    return {.alpha = "CBNMB1ResView", .graphic = "CBNMGrafB1ResView", .alphaFlags = key == 1 ? 2u : 0u};
  if (source == root->GetStiffnessResults()) return {.alpha = "CBStivB1ResView", .graphic = "CBNMGrafB1ResView"};
  // A section-force row: the input form of the case over its strain figure.
  if (auto* row = DynamicDowncast<CTvxRecord>(source)) {
    // A single row is not one of the objects the root hands out, so it is recognised by the list
    // it belongs to. Rows of lists other than these two fall through to the empty choice.
    CTvxRecordList* list = row->GetParentList();
    if (list && list == root->GetCapacitySections()) {
      if (SectIsColumn(model)) return {.alpha = "CTKapSSnittView", .graphic = "CSoyleToyningerGrafView"};
      if (SectIsWall(model)) return {.alpha = "CTKapVSnittView", .graphic = "CVeggToyningerGrafView"};
      return {.alpha = "CTKapBDSnittView", .graphic = "CBjelkeToyningerGrafView"};
    }
    if (list && list == root->GetCrackSections())
      return {.alpha = SectIsColumnLike(model) ? "CTRissSSnittView" : "CTRissBDSnittView",
              .graphic = CaseFigurePaneOf(model, true)};
  }
  // Nothing matched: without class names the change view gets CTvxEmptyView as its form and no
  // graphic pane from here.
  return {};
}

void SectChooseViews(CTvxChangeView& view) {
  const SectViewChoice choice = SectViewsOf(view.GetSource(), view.GetViewIndex());
  // The graphic and the form are settled separately, so a change view that came with one of them
  // can still receive the other.
  if (!view.GetGraphicViewClass())
    if (const CRuntimeClass* graphic = ClassNamed(choice.graphic))
      view.SetGraphicView(graphic, choice.graphicIsFrame ? kEmbeddedFrameFlags : 0);
  // Stands before the early return so that the extra flags also reach a change view that already
  // has its form.
  if (choice.extraFlags) view.SetExtraFlags(choice.extraFlags);
  // The tree calls this function on each selection, and an item that has been given its form, even
  // the empty one, stops here the next time.
  if (view.GetAlphaViewClass()) return;
  const CRuntimeClass* alpha = ClassNamed(choice.alpha);
  // The chosen flags are added to those the change view already carries; passing choice.alphaFlags
  // alone would drop the earlier ones.
  view.SetAlphaView(alpha ? alpha : RUNTIME_CLASS(CTvxEmptyView), view.GetAlphaFlags() | choice.alphaFlags);
  view.SetExtraFlags(TVX_EXTRA_BIND_VIEW, true);
}

void SectLoadTreeImages(CImageList& images) {
  // Normal and selected picture by selected image number.
  struct Kind {
    int selected;
    const char* normal;
    const char* open;
  };
  // Rows must stand in rising order of the selected number, because the pictures are appended one
  // after another. A gap is filled with blank places, but a number lower than its predecessor's
  // would land too far back.
  static const Kind kinds[] = {
      {2, "sect-rect-beam.xpm", "sect-rect-beam.xpm"},
      {5, "folder", "folder-open"},
      {8, "sect-bars.xpm", "sect-bars.xpm"},
      {11, "sect-material.xpm", "sect-material.xpm"},
      {14, "sect-geometry.xpm", "sect-geometry.xpm"},
      {17, "sect-bars.xpm", "sect-bars.xpm"},
      {20, "sect-forces.xpm", "sect-forces.xpm"},
      {23, "sect-torsion.xpm", "sect-torsion.xpm"},
      {26, "sect-crack.xpm", "sect-crack.xpm"},
      {29, "sect-nm.xpm", "sect-nm.xpm"},
      {32, "sect-stiffness.xpm", "sect-stiffness.xpm"},
      {35, "dialog-warning", "dialog-warning"},
  };
  images.Create(16, 16);
  // Each kind has three places: calculated, not calculated and selected; the
  // tree moves an item between the first two by its calculation state.
  for (const Kind& k : kinds) {
    while (images.GetImageCount() < k.selected - 2) images.Add({});
    // Selected number 5 means places 3 and 4 take the normal picture and place 5 the open one. The
    // next row, number 8, then starts at 6 without padding.
    images.Add(k.normal);
    images.Add(k.normal);
    images.Add(k.open);
  }
}

// ---- the three-pane frame

CKolmi3WaySplitter::CKolmi3WaySplitter() { EnterCommandRows(*this, Commands()); }

const CRuntimeClass* CKolmi3WaySplitter::GetAlphaViewClass() { return RUNTIME_CLASS(CBUtvMatB1View); }

const CRuntimeClass* CKolmi3WaySplitter::GetGraphicViewClass() { return RUNTIME_CLASS(CBDekkTGB1GrafView); }

// Null when the frame has no document or the document's root record is of another kind; TargetOf
// passes that on as a missing target.
CKolmiru1TvxRec* CKolmi3WaySplitter::GetRoot() const {
  CHvnDocument* doc = GetDocument();
  return doc ? CKolmiru1TvxRec::FromObject(doc->GetRootRecord()) : nullptr;
}

// Returns the same objects that SectViewsOf compares by identity, so a command and the tree item
// of a chapter lead to the same views. A new command needs a case here as well as a row in
// Commands().
CTvxDataSource* CKolmi3WaySplitter::TargetOf(UINT id) const {
  CKolmiru1TvxRec* root = GetRoot();
  if (!root) return nullptr;
  switch (id) {
    case ID_SECT_SHOW_MATERIAL: return root->GetMaterial();
    case ID_SECT_SHOW_GEOMETRY: return root->GetGeometry();
    // The bars command aims at list 0 of the tension bars; the flange bars have no command of
    // their own.
    case ID_SECT_SHOW_BARS: return root->GetTensionBars(0);
    case ID_SECT_SHOW_CAPACITY: return root->GetCapacitySections();
    case ID_SECT_SHOW_TORSION: return root->GetBeamMembers();
    case ID_SECT_SHOW_CRACK: return root->GetCrackSections();
    case ID_SECT_SHOW_MINIMUM: return root->GetMinReinforcement();
    case ID_SECT_SHOW_REQUIREMENTS: return root->GetRequirementsList();
    case ID_SECT_SHOW_NM: return root->GetNMResults();
    case ID_SECT_SHOW_STIFFNESS: return root->GetStiffnessResults();
    default: return nullptr;
  }
}

// The commands all ask for key 0, so the key 1 variants of the bars and the N-M results are not
// chosen from here.
int CKolmi3WaySplitter::KeyOf(UINT) { return 0; }

namespace {

using Frame = CKolmi3WaySplitter;

// A command whose chapter the document lacks is dropped silently.
void RunShow(Frame& f, UINT id) {
  if (CTvxDataSource* target = f.TargetOf(id)) f.ShowDataSource(target, Frame::KeyOf(id));
}
// Unlike RunShow, this passes a null target on, so the frame still gets to set the state of the
// command.
void UpdateShown(Frame& f, CCmdUI& ui) { f.OnUpdateShowDataSource(ui, f.TargetOf(ui.m_nID), Frame::KeyOf(ui.m_nID)); }

// The tree's clipboard commands reach the tree view from any pane.
void RunTree(Frame& f, UINT id) {
  if (CTreeViewEx* tree = f.GetTreeView()) tree->OnCmdMsg(id);
}
// The command is enabled when the tree leaves the update unhandled; when the tree handles it, the
// state it set is kept.
void UpdateTree(Frame& f, CCmdUI& ui) {
  CTreeViewEx* tree = f.GetTreeView();
  if (!tree)
    ui.Enable(false);
  else if (!tree->OnUpdateCmdUI(ui))
    ui.Enable(true);
}

// The polygon editor's tools and status panes; disabled without the editor.
void RunEditor(Frame& f, UINT id) {
  if (CWnd* editor = f.GetEmbeddedFrame()) editor->OnCmdMsg(id);
}
// The default is the reverse of UpdateTree: a tool the editor does not answer for is disabled, as
// is the whole set without an editor.
void UpdateEditor(Frame& f, CCmdUI& ui) {
  CWnd* editor = f.GetEmbeddedFrame();
  if (!editor || !editor->OnUpdateCmdUI(ui)) ui.Enable(false);
}

constexpr UINT ID_EDITOR_PANE_FIRST = 5041;
constexpr UINT ID_EDITOR_PANE_LAST = 5045;

}  // namespace

// A row with lastId covers every number from id to lastId, so the commands of a range must keep
// adjacent numbers. Numbers inside a Show range also need a target in TargetOf, or the command
// does nothing.
std::span<const TvxCommand<CKolmi3WaySplitter>> CKolmi3WaySplitter::Commands() {
  static const TvxCommand<Frame> table[] = {
      {.id = ID_SECT_SHOW_MATERIAL, .run = RunShow, .update = UpdateShown, .lastId = ID_SECT_SHOW_GEOMETRY},
      {.id = ID_SECT_SHOW_CAPACITY, .run = RunShow, .update = UpdateShown, .lastId = ID_SECT_SHOW_CRACK},
      {.id = ID_SECT_SHOW_MINIMUM, .run = RunShow, .update = UpdateShown, .lastId = ID_SECT_SHOW_NM},
      {.id = ID_SECT_SHOW_STIFFNESS, .run = RunShow, .update = UpdateShown},
      {.id = ID_SECT_SHOW_BARS, .run = RunShow, .update = UpdateShown},
      {.id = ID_SECT_SHOW_REQUIREMENTS, .run = RunShow, .update = UpdateShown},
      {.id = ID_TVX_PRINT_CONTENTS, .run = SectRunReportContents, .update = SectUpdateReportContents},
      {.id = ID_EDIT_COPY, .run = RunTree, .update = UpdateTree, .lastId = ID_EDIT_CUT},
      {.id = ID_EDIT_PASTE, .run = RunTree, .update = UpdateTree},
      {.id = ID_SECT_TOOL_SELECT, .run = RunEditor, .update = UpdateEditor, .lastId = ID_SECT_TOOL_POINT},
      {.id = ID_EDITOR_PANE_FIRST, .run = RunEditor, .update = UpdateEditor, .lastId = ID_EDITOR_PANE_LAST},
      // Zoom, grid and snap of the bottom pane (the polygon editor when it is shown there).
      TvxBottomPaneRow<Frame>(ID_TVX_GRID, ID_TVX_ZOOM_OUT),
      TvxAlphaViewRow<Frame>(ID_TVX_NAV_PREVIOUS, ID_TVX_NAV_NEXT),
  };
  // The result is a span into the table, which therefore has to be static to outlive the call.
  return table;
}

// ---- the tree

CKolmiTreeControlView::CKolmiTreeControlView() = default;

// The tree lets go of the pictures before they go.
CKolmiTreeControlView::~CKolmiTreeControlView() { GetTreeCtrl().SetImageList(nullptr); }

// The list is filled before the tree gets it, and pictures and styles are in place before the base
// call. Only after that call is a root item looked for; an empty tree is left as it is.
void CKolmiTreeControlView::OnInitialUpdate() {
  m_pImages = std::make_unique<CImageList>();
  SectLoadTreeImages(*m_pImages);
  GetTreeCtrl().SetImageList(m_pImages.get());
  // Buttons, lines, label editing, the selection always shown, one open branch at a time.
  GetTreeCtrl().ModifyStyle(
      0, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS | TVS_SHOWSELALWAYS | TVS_SINGLEEXPAND);
  CTreeViewEx::OnInitialUpdate();
  if (HTREEITEM root = GetTreeCtrl().GetRootItem()) {
    GetTreeCtrl().Expand(root, TVE_EXPAND);
    GetTreeCtrl().SelectItem(root);
  }
}

void CKolmiTreeControlView::OnSelectionChanged(HTREEITEM oldItem, HTREEITEM newItem) {
  // Rows a list added after the tree was built get their views when first selected.
  if (newItem)
    if (CTvxChangeView* view = CTreeItemRef(newItem, &GetTreeCtrl()).GetChangeView()) SectChooseViews(*view);
  // The base must run after SectChooseViews, so that it finds the views already on the change view
  // of the new item.
  CTreeViewEx::OnSelectionChanged(oldItem, newItem);
  // The result panes keep the case selected in the tree.
  C3WaySplitterFrame* frame = TvxSplitterFrameOf(this);
  // Only a graphic pane that is an output view is told about the record. The pane is fetched after
  // the base call, since the selection may have replaced it.
  if (auto* pane = frame ? DynamicDowncast<CTvxOutputView>(frame->GetGraphicView()) : nullptr)
    pane->OnCurrentRecordChanged(CTreeItemRef(newItem, &GetTreeCtrl()).GetChangeView());
}

bool CKolmiTreeControlView::LoadContextMenu(CMenu& menu) { return menu.LoadMenu(IDR_SECT_TREE_MENU); }

// ---- numbered section-force rows

std::string CHvnSnittNode::Label(int row) {
  // Row 0 is shown as number 1. The format comes from a string resource and must hold exactly one
  // integer conversion; a longer text is cut at 63 characters.
  char label[64];
  std::snprintf(label, sizeof label, TvxLoadString(IDS_SECT_SECTION_FORCES_ROW).c_str(), row + 1);
  return label;
}

// The row's text is its numbered label whatever the column asked for.
bool CHvnSnittNode::ForwardToInfo(std::string& text, int, int row) {
  text = Label(row);
  return true;
}

// Each label is made from the row its node reports, not from the item's position among its
// siblings. Child items without a node keep their text.
void CHvnSnittNode::Renumber() {
  for (CTreeItemRef c = GetItem().GetChild(); !c.IsEmpty(); c = c.GetNextSibling())
    if (CHvnTreeNode* n = c.GetNode()) c.SetLabel(Label(n->GetRow()));
}

void CHvnSnittNode::OnRecordInserted(CTvxRecordRow& row) {
  // The base comes first so that the new row has its item before the labels are rewritten.
  // Inserting ahead of row 1 turns the label with number 2 into number 3, so the later siblings
  // need relabelling too.
  CHvnListNode::OnRecordInserted(row);
  Renumber();
}

void CHvnSnittNode::OnRecordsRemoved(CTvxRecordRange& range) {
  // Here too the base goes first, so the walk meets only the remaining items. Removing row 0 makes
  // the old number 2 the new number 1.
  CHvnListNode::OnRecordsRemoved(range);
  Renumber();
}
