/*
 * Ties the menu commands of a concrete beam program to the chapters of its record tree, and names
 * the window classes that display each chapter. A "Show" command runs through the frame's table to
 * ShownBy, which turns the id into a source and a change view key; the update handler asks the
 * same function, so enabling and running follow one rule. Tool commands go on to the lower pane's
 * frame and the new-section command to the tree view, which decide themselves whether they apply.
 * RcgChooseViews, handed over in the frame's constructor, maps a source and key to view class
 * names. The root record is looked up anew on every call, so the answers follow the current model.
 */
#include "programs/rcgirder/app/rcg_frame.h"

#include "engine/statics/list_ids.h"
#include "framework/records/undo.h"
#include "framework/shell/draw_frame.h"
#include "framework/shell/shell_ids.h"
#include "framework/shell/spread_control.h"
#include "framework/shell/tree_view.h"
#include "platform/ui/frame.h"
#include "programs/rcgirder/app/rcg_app_ids.h"
#include "programs/rcgirder/app/rcg_document.h"
#include "programs/rcgirder/model/rcg_requirements.h"
#include "programs/rcgirder/model/rcg_reinforcement.h"
#include "programs/rcgirder/model/rcg_results.h"
#include "programs/rcgirder/model/rcg_root.h"
#include "programs/rcgirder/ui/rcg_diagram_view.h"
#include "programs/rcgirder/ui/rcg_geometry_forms.h"
#include "programs/rcgirder/ui/rcg_geometry_view.h"
#include "programs/rcgirder/ui/rcg_input_forms.h"
#include "programs/rcgirder/ui/rcg_material_form.h"

TVX_IMPLEMENT_DYNCREATE(CBetBjelk3WaySplitter, CStatBjelk3WaySplitter)
TVX_IMPLEMENT_DYNCREATE(CTvxBetBjelkeTreeCView, CStatBjelkeTreeControlView)

// The tree's node of the reinforcement sections: an item per section, kept
// in step with the list however a section comes or goes (the drawing's tool
// included), each item with the section's views.
class CRcgSectionListNode : public CHvnListNode {
  TVX_DECLARE_DYNCREATE(CRcgSectionListNode)
 public:
  CTvxChangeView* GetChangeViewOf(CTvxRecord* record, int viewKey, bool existingOnly) override {
    // A call that only looks for an existing view gets it back untouched, or null. Otherwise the
    // views are chosen on every call, also for a change view that was there before.
    CTvxChangeView* view = CHvnListNode::GetChangeViewOf(record, viewKey, existingOnly);
    if (view && !existingOnly) BeamChooseViews(*view);
    return view;
  }
};
TVX_IMPLEMENT_DYNCREATE(CRcgSectionListNode, CHvnListNode)

namespace {

using Frame = CBetBjelk3WaySplitter;

// State bit of the reinforcement placed in the sections.
constexpr int kStatePlaced = 0x200;

// Null for a missing or an empty span list, which in turn disables the commands that show a
// chapter of the first span.
CTvxDataSource* FirstSpan(CBetBjelkeTvxRec* root) {
  CTvxRecordList* spans = root->GetSpans();
  return spans && spans->GetCount() > 0 ? spans->GetRecord(0) : nullptr;
}

// The source and change view a "Show" command of the concrete beam selects;
// null when the model does not have it.
struct Shown {
  CTvxDataSource* source = nullptr;
  // Keys count separately for a list and for its records: 3 on the span list is the summary, while
  // 3 on a single span is the moment check.
  int key = 0;
};

Shown ShownBy(Frame& f, UINT id) {
  CBetBjelkeTvxRec* root = f.GetGirder();
  if (!root) return {};
  const bool concrete = root->IsConcreteModel();
  const bool beam = root->GetModelType() == BEAM_MODEL_CONCRETE_BEAM;
  switch (id) {
    // These two are answered before the concrete test below: the drawn sections depend only on
    // their list being there, the stirrups on the model type being the concrete beam.
    case ID_RCG_SHOW_DRAWN_SECTIONS: return {root->GetReinforcementSections(), 0};
    case ID_RCG_SHOW_STIRRUPS: return beam ? Shown{root->GetStirrups(), 0} : Shown{};
    default: break;
  }
  // All ids from here on need a concrete model; the empty answer makes UpdateShown disable them.
  if (!concrete) return {};
  switch (id) {
    // Change view 1 is the general data's form; 0 is the "Armering" folder.
    case ID_RCG_SHOW_GENERAL_REINFORCEMENT: return {root->GetGeneralReinforcement(), 1};
    case ID_RCG_SHOW_BOTTOM_BARS: return {root->GetBottomBars(), 0};
    case ID_RCG_SHOW_TOP_BARS: return {root->GetTopBars(), 0};
    case ID_RCG_SHOW_FLANGE_WIDTHS: return {root->GetSpans(), 12};
    case ID_RCG_SHOW_REQUIRED: return {FirstSpan(root), 2};
    case ID_RCG_SHOW_MIN_MAIN: return {root->GetSpans(), 10};
    case ID_RCG_SHOW_MIN_STIRRUPS: return {root->GetSpans(), 11};
    case ID_RCG_SHOW_REQUIREMENTS: return {root->GetRequirements(), 0};
    case ID_RCG_SHOW_SUMMARY: return {root->GetSpans(), 3};
    case ID_RCG_SHOW_SECTION_SUMMARY: return {FirstSpan(root), 1};
    case ID_RCG_SHOW_MOMENT_CHECK: return {FirstSpan(root), 3};
    case ID_RCG_SHOW_SHEAR_CHECK: return {FirstSpan(root), 5};
    case ID_RCG_SHOW_CRACK_CHECK: return {FirstSpan(root), 6};
    case ID_RCG_SHOW_QUANTITIES: return {root->GetQuantities(), 0};
    default: return {};
  }
}

void RunShow(Frame& f, UINT id) {
  const Shown shown = ShownBy(f, id);
  f.Show(shown.source, shown.key);
}

void UpdateShown(Frame& f, CCmdUI& ui) {
  const Shown shown = ShownBy(f, ui.m_nID);
  // Leaving here keeps a null source away from UpdateShow.
  if (!shown.source) {
    ui.Enable(false);
    return;
  }
  f.UpdateShow(ui, shown.source, shown.key);
}

// The reinforcement drawing's tools go to it; the new point to the polygon
// editor. While the lower pane shows neither, the tools stay disabled.
const char* FrameClassOfTool(UINT id) { return id == ID_RCG_TOOL_NEW_POINT ? "CBVBjeTGB1GrafFrame" : "CArmGrafFrame"; }

void RunTool(Frame& f, UINT id) {
  // The tool does nothing when the lower pane holds another kind of frame, since the lookup then
  // gives null.
  if (CWnd* lower = f.GetLowerFrameOf(FrameClassOfTool(id))) lower->OnCmdMsg(id);
}

void UpdateTool(Frame& f, CCmdUI& ui) {
  CWnd* lower = f.GetLowerFrameOf(FrameClassOfTool(ui.m_nID));
  // Disabled both when the frame is absent and when it is there but does not answer for this id;
  // the null test has to come first.
  if (!lower || !lower->OnUpdateCmdUI(ui)) ui.Enable(false);
}

}  // namespace

CBetBjelk3WaySplitter::CBetBjelk3WaySplitter() {
  // The chooser is a free function that finds the model through the source it is given, so it
  // holds no pointer to this frame.
  BeamSetProgramViews(RcgChooseViews);
  EnterCommandRows(*this, Commands());
}

const CRuntimeClass* CBetBjelk3WaySplitter::GetAlphaViewClass() {
  CBetBjelkeTvxRec* root = GetGirder();
  // Without a document of this program, or with a model that is not concrete, the base class
  // decides.
  if (root && root->IsConcreteModel()) return RUNTIME_CLASS(CBetMat2View);
  return CStatBjelk3WaySplitter::GetAlphaViewClass();
}

bool CBetBjelk3WaySplitter::OnCmdMsg(UINT id) {
  // The base class must finish the undo or redo first, because the recalculation works on the
  // restored records. An id it did not handle triggers nothing.
  const bool done = CStatBjelk3WaySplitter::OnCmdMsg(id);
  if (done && (id == ID_EDIT_UNDO || id == ID_EDIT_REDO))
    if (CBetBjelkeTvxRec* root = GetGirder()) root->RecalcAfterUndo();
  return done;
}

// Null when the frame's record is not a concrete beam root; callers have to test for it.
CBetBjelkeTvxRec* CBetBjelk3WaySplitter::GetGirder() const { return CBetBjelkeTvxRec::FromObject(GetStatBjelkRec()); }

CTvxRudalDoc* CBetBjelk3WaySplitter::GetRudalDocument() const {
  return DynamicDowncast<CTvxRudalDoc>(GetTreeDocument());
}

CWnd* CBetBjelk3WaySplitter::GetLowerFrameOf(const char* className) const {
  // The class is found by its registered name, so its header is not needed here. A name that is
  // not registered gives null and ends in the same answer as a frame of another class.
  const CRuntimeClass* cls = CRuntimeClass::FromName(className);
  CWnd* lower = GetEmbeddedFrame();
  return cls && lower && lower->IsKindOf(cls) ? lower : nullptr;
}

std::span<const TvxCommand<CBetBjelk3WaySplitter>> CBetBjelk3WaySplitter::Commands() {
  // Static because the returned span only points at the rows. A row with lastId takes every id
  // from id to lastId inclusive, so the numeric order of the ids matters: an id added inside a
  // "Show" range arrives at ShownBy and stays disabled until it has a case there.
  static const TvxCommand<Frame> table[] = {
      {.id = ID_RCG_SHOW_GENERAL_REINFORCEMENT, .run = RunShow, .update = UpdateShown, .lastId = ID_RCG_SHOW_STIRRUPS},
      {.id = ID_RCG_SHOW_DRAWN_SECTIONS, .run = RunShow, .update = UpdateShown},
      {.id = ID_RCG_SHOW_FLANGE_WIDTHS, .run = RunShow, .update = UpdateShown, .lastId = ID_RCG_SHOW_REQUIRED},
      {.id = ID_RCG_SHOW_MIN_MAIN, .run = RunShow, .update = UpdateShown, .lastId = ID_RCG_SHOW_SECTION_SUMMARY},
      {.id = ID_RCG_SHOW_MOMENT_CHECK, .run = RunShow, .update = UpdateShown, .lastId = ID_RCG_SHOW_CRACK_CHECK},
      {.id = ID_RCG_SHOW_QUANTITIES, .run = RunShow, .update = UpdateShown},
      {.id = ID_RCG_BENDING_SCHEDULE,
       .run =
           [](Frame& f, UINT) {
             if (CTvxRudalDoc* doc = f.GetRudalDocument()) doc->OnBendingSchedule();
           },
       .update =
           [](Frame& f, CCmdUI& ui) {
             CBetBjelkeTvxRec* root = f.GetGirder();
             // Depends on the kind of model alone, not on the calculation state.
             ui.Enable(root && root->IsConcreteModel());
           }},
      {.id = ID_RCG_TOOL_MAIN_BARS, .run = RunTool, .update = UpdateTool, .lastId = ID_RCG_TOOL_AUTO},
      {.id = ID_RCG_TOOL_NEW_POINT, .run = RunTool, .update = UpdateTool},
      {.id = ID_RCG_NEW_REINFORCEMENT_SECTION,
       .run =
           [](Frame& f, UINT id) {
             // The tree has its own row for this id. Passing both the command and its update on
             // keeps the condition in one place, CanAddReinforcementSection.
             if (CStatBjelkeTreeControlView* tree = f.GetBeamTree()) tree->OnCmdMsg(id);
           },
       .update =
           [](Frame& f, CCmdUI& ui) {
             CStatBjelkeTreeControlView* tree = f.GetBeamTree();
             if (!tree || !tree->OnUpdateCmdUI(ui)) ui.Enable(false);
           }},
  };
  return table;
}

// ---- the tree

CTvxBetBjelkeTreeCView::CTvxBetBjelkeTreeCView() { EnterCommandRows(*this, Commands()); }

std::span<const TvxCommand<CTvxBetBjelkeTreeCView>> CTvxBetBjelkeTreeCView::Commands() {
  using View = CTvxBetBjelkeTreeCView;
  static const TvxCommand<View> table[] = {
      {.id = ID_RCG_NEW_REINFORCEMENT_SECTION,
       .run = [](View& v, UINT) { v.OnNewReinforcementSection(); },
       .update = [](View& v, CCmdUI& ui) { ui.Enable(v.CanAddReinforcementSection()); }},
  };
  return table;
}

bool CTvxBetBjelkeTreeCView::LoadContextMenu(CMenu& menu) { return menu.LoadMenu(IDR_RCG_TREE_MENU); }

void CTvxBetBjelkeTreeCView::FollowCalcState(int state) {
  CStatBjelkeTreeControlView::FollowCalcState(state);
  if (auto* doc = DynamicDowncast<CTvxRudalDoc>(GetBeamDocument()))
    doc->UpdateCapacityTree(GetTreeCtrl(), m_nShownState, state);
  // Stored last: UpdateCapacityTree compares the state shown so far with the new one, and storing
  // earlier would make the two equal.
  m_nShownState = state;
}

bool CTvxBetBjelkeTreeCView::CanAddReinforcementSection() {
  CBjelkeDocument* doc = GetBeamDocument();
  // A root implies a document, so the calculation state can be read below without another null
  // test. The state is a set of bits: 0x203 contains 0x200 and passes, 0x103 does not.
  CBetBjelkeTvxRec* root = doc ? CBetBjelkeTvxRec::FromObject(doc->GetRootRecord()) : nullptr;
  // Sections are drawn from the reinforcement a calculation placed.
  return root && root->IsConcreteModel() && root->GetReinforcementSections() && (doc->GetCalcState() & kStatePlaced);
}

void CTvxBetBjelkeTreeCView::OnNewReinforcementSection() {
  // Tested again because the method is public; the lines below use the document, the root and the
  // list without null tests.
  if (!CanAddReinforcementSection()) return;
  CBjelkeDocument* doc = GetBeamDocument();
  auto* root = CBetBjelkeTvxRec::FromObject(doc->GetRootRecord());
  CTvxRecordList* sections = root->GetReinforcementSections();
  CTvxRecord* section = nullptr;
  {
    // The inner block closes the undo action right after the insertion, so the tree work below
    // stays outside it.
    CTvxUndoActionScope action(doc->GetUndoList(), IDS_TVX_ACTION_INSERT);
    TvxPosition pos = sections->Append(nullptr, 0, nullptr);
    section = pos ? sections->GetAt(pos) : nullptr;
  }
  if (!section) return;
  // The section's item below "Presentasjon av alle snitt".
  CTvxChangeView* listView = sections->GetChangeView(0, true);
  // Looked up now as the parent for an item that may have to be inserted by hand further down.
  CTreeItemRef all = listView ? GetTreeCtrl().FindItemOfChangeView(listView) : CTreeItemRef();
  CTvxChangeView* view = section->GetChangeView(0, false);
  if (!view) return;
  BeamChooseViews(*view);
  // Only a view without a parent is hooked in, so one that the list's node has already placed is
  // not inserted twice.
  if (listView && !view->GetParent()) listView->InsertChild(view, nullptr);
  // The tree may have made the item itself when the section joined the list. One is inserted by
  // hand only if none is found and the parent item exists.
  CTreeItemRef item = GetTreeCtrl().FindItemOfChangeView(view);
  if (item.IsEmpty() && !all.IsEmpty())
    item = GetTreeCtrl().InsertItem(section->GetString(CArmSnittRec::colName), 19, 20, view, all.GetHandle(), TVI_LAST);
  // The section remains in the list even when no item could be made; only selecting and naming it
  // are skipped.
  if (item.IsEmpty()) return;
  item.Select();
  item.EditLabel();
}

// ---- the views of the program's chapters

bool RcgChooseViews(CTvxDataSource* source, int key, BeamViewChoice& choice) {
  auto* root = CBetBjelkeTvxRec::FromObject(source->GetRootRecord());
  // Every false answer leaves the choice as the caller passed it.
  if (!root || !root->IsConcreteModel()) return false;
  const bool beam = root->GetModelType() == BEAM_MODEL_CONCRETE_BEAM;
  // The utilisation curves below the checks.
  constexpr const char* curves = "CSammenKBSnittGrafFrame";
  constexpr const char* kForces = "CTKombKBSnittGrafFrame";
  auto set = [&](const char* alpha, const char* graphic) {
    // The third member is true exactly when a graphic class is given; the cases that need both a
    // graphic and false fill in the choice directly.
    choice = {alpha, graphic, graphic != nullptr};
    return true;
  };
  // Chapters are recognised by comparing pointers with the root's own lists. A list the model
  // lacks is null and cannot match, as the source has already been used above.
  if (source == root->GetSpans()) {
    switch (key) {
      case 2: return set("CForskyFeltKBetView", kForces);
      case 3: return set("CSammenFeltKBResultView", curves);
      case 4: return set("CNodvKBResultView", curves);
      case 5:
      case 6: return set("CMomentKBAlfaView", curves);
      case 7: return set("CSkjaerKBAlfaView", curves);
      case 8: return set("CRissKBAlfaView", curves);
      case 9: return set("CSpenKBAlfaView", curves);
      case 10: return set(beam ? "CMinArBjeKBView" : "CMinArDekKBView", "CArmGrafFrame");
      case 11: return set("CMinArBoyKBView", "CArmGrafFrame");
      case 12: return set("CKFlensKBView", kForces);
      default: return false;
    }
  }
  // IsRecord has to be tested before the cast, which checks nothing itself. The check views of a
  // span lie two keys below those of the list: shear is 7 on the list and 5 on a span, cracks 8
  // and 6.
  if (source->IsRecord() && static_cast<CTvxRecord*>(source)->GetParentList() == root->GetSpans()) {
    switch (key) {
      case 1: return set("CSammenSnittKBAlfaView", curves);
      case 2: return set("CNodvKBResultView", "CArmGrafFrame");
      case 3:
      case 4: return set("CMomentKBAlfaView", curves);
      case 5: return set("CSkjaerKBAlfaView", curves);
      case 6: return set("CRissKBAlfaView", curves);
      case 7: return set("CSpenKBAlfaView", curves);
      default: return false;
    }
  }
  // A name taken from the runtime class fails to compile when the class is renamed; a literal
  // would go unnoticed until the lookup.
  const auto name = [](const CRuntimeClass* cls) { return cls->m_lpszClassName; };
  // The cross-sections each with the form of its kind, the polygon with its
  // editor; the material with its form and its stress-strain diagram.
  if (auto* record = source->IsRecord() ? static_cast<CTvxRecord*>(source) : nullptr) {
    if (record->GetParentList() == root->GetGeometries()) {
      const CRuntimeClass* form = RcgSectionFormOf(record);
      if (!form) return false;
      // FrameClassOfTool looks for this same class name to deliver the new-point tool, so the two
      // must change together.
      if (form == RUNTIME_CLASS(CBVilkAlfaView)) return set(name(form), "CBVBjeTGB1GrafFrame");
      // The key is not looked at for cross-sections and the material: each of their change views
      // gets the same pair.
      choice = {name(form), name(RUNTIME_CLASS(CGeomGraphView)), false};
      return true;
    }
    if (record == root->GetMaterial()) {
      choice = {name(RUNTIME_CLASS(CBetMat2View)), name(RUNTIME_CLASS(CArbetsDiagramGrafView)), false};
      return true;
    }
  }
  // The reinforcement input: the general data and the bars and stirrups
  // along the beam, each with its own form.
  if (source == root->GetGeneralReinforcement() && key == 1)
    return set(name(beam ? RUNTIME_CLASS(CKGenArmBjeKBView) : RUNTIME_CLASS(CKGenArmKBView)), "CArmGrafFrame");
  // Bars and stirrups get the same views for any key. Their lower frame is the class that the
  // reinforcement tools search for, which is what enables those tools in these chapters.
  if (source == root->GetBottomBars())
    return set(name(beam ? RUNTIME_CLASS(CKLArmSKBbuView) : RUNTIME_CLASS(CKLArmSKBduView)), "CArmGrafFrame");
  if (source == root->GetTopBars())
    return set(name(beam ? RUNTIME_CLASS(CKLArmSKBboView) : RUNTIME_CLASS(CKLArmSKBdoView)), "CArmGrafFrame");
  if (source == root->GetFlangeBars()) return set(name(RUNTIME_CLASS(CKLArmSKBflView)), "CArmGrafFrame");
  if (source == root->GetStirrups()) return set(name(RUNTIME_CLASS(CKLArmBKBView)), "CArmGrafFrame");
  // The only chapter here without a graphic.
  if (source == root->GetRequirements()) return set("CMinMangelKBView", nullptr);
  // The sections: their list above the working drawing, one section above its cross-section.
  if (source == root->GetReinforcementSections()) return set("CArmSnittListViewNy", "CArmGrafFrame");
  // A single section, including one just added through the tree, is recognised by its parent list,
  // so it must already be in the list when its views are chosen.
  if (source->IsRecord() && static_cast<CTvxRecord*>(source)->GetParentList() == root->GetReinforcementSections()) {
    choice = {"CArmSnittView", "CArmSnittGraphView", false};
    return true;
  }
  if (source == root->GetQuantities())
    return set(beam ? "CKMengdeBjeView" : "CKMengdeDekView", "CKnuteOpplKBGrafFrame");
  // Any other source is not a chapter of this program.
  return false;
}
