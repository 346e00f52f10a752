/*
 * Runs the tree beside the beam's forms and graphics: which views an item opens, how result items
 * are built and labelled, and the commands that add or delete data groups. BeamViewsOf decides the
 * view classes from a source's kind and a key, and BeamChooseViews writes them into the item's
 * change view, both when result items are made and when an item is selected. CStatKombItemNode
 * hangs the results of a combination under it, with CHvnFeltNode leading from a span to that
 * combination's forces. The tree view follows the calculation state by swapping its pictures and
 * rebuilding the result items, and edits the data inside undo actions.
 */
#include "beam/statics_ui/beam_tree.h"

#include <cstdio>

#include "beam/statics_ui/beam_dialogs.h"
#include "beam/statics_ui/beam_document.h"
#include "beam/statics_ui/beam_graphics_ids.h"
#include "engine/statics/beam_clipboard.h"
#include "engine/statics/beam_run_record.h"
#include "engine/statics/list_ids.h"
#include "framework/records/framework_messages.h"
#include "framework/records/record_list.h"
#include "framework/records/spread_info.h"
#include "framework/records/undo.h"
#include "framework/shell/alpha_views.h"
#include "framework/shell/splitter_frame.h"
#include "platform/core/resources.h"

TVX_IMPLEMENT_DYNCREATE(CHvnFeltNode, CHvnListNode)
TVX_IMPLEMENT_DYNCREATE(CStatKombItemNode, CHvnListNode)
TVX_IMPLEMENT_DYNCREATE(CStatBjelkeTreeControlView, CTreeViewEx)

namespace {

// Write flags of a record appended from the tree.
constexpr DWORD kAppendFlags = 0x12000;

// A list is identified by the slot it fills in its owner record; 0 means there is no list or no
// owner.
int ListIdOf(CTvxRecordList* list) {
  CTvxRecord* owner = list ? list->GetOwnerRecord() : nullptr;
  return owner ? owner->GetListId(list) : 0;
}

}  // namespace

// ---- the views of each item

namespace {
// Shared by the whole program: a later call of BeamSetProgramViews replaces the chooser, and null
// leaves just the built-in choices.
BeamProgramViews g_programViews = nullptr;
}  // namespace

void BeamSetProgramViews(BeamProgramViews chooser) { g_programViews = chooser; }

BeamViewChoice BeamViewsOf(CTvxDataSource* source, int key) {
  // The program's chooser is asked first and may override any source, but it never sees a null
  // one. When it returns false, whatever it wrote to own is dropped.
  if (BeamViewChoice own; g_programViews && source && g_programViews(source, key, own)) return own;
  constexpr const char* kMainGeometry = "CKnuteOpplKBAlfaView";
  constexpr const char* kInputFrame = "CKnuteOpplKBGrafFrame";
  constexpr const char* kSpanForces = "CFeltKreftKBAlfaView";
  constexpr const char* kResultFrame = "CTKombKBSnittGrafFrame";
  constexpr const char* kDeflections = "CForskyFeltKBAlfaView";
  constexpr const char* kReactions = "COpplKKreftKBAlfaView";
  // The graphic input edits the beam with the main geometry and the loads with the load cases.
  constexpr DWORD kBeamEditing = BEAM_VIEW_BEAM_EDITABLE;
  constexpr DWORD kLoadEditing = BEAM_VIEW_LOADS_EDITABLE | BEAM_VIEW_LOADS_SHOWN;
  if (!source) return {};
  // The run record is tested before the general list and record cases because its keys mean
  // something else: any key besides the model and the loads opens the span forces.
  if (DynamicDowncast<CStatBjelkTvxRec>(source)) {
    if (key == BEAM_VIEW_MODEL) return {kMainGeometry, kInputFrame, true, kBeamEditing};
    if (key == BEAM_VIEW_LOADS) return {"CLasterKBListView", kInputFrame, true, kLoadEditing};
    return {kSpanForces, kResultFrame, true};
  }
  if (source->IsRecordList()) {
    switch (ListIdOf(static_cast<CTvxRecordList*>(source))) {
      case TEK_LIST_MEMBERS:
        // Key 0 of the spans is input and key 1 their forces; any other key opens the deflections.
        if (key == 0) return {kMainGeometry, kInputFrame, true, kBeamEditing};
        if (key == 1) return {kSpanForces, kResultFrame, true};
        return {kDeflections, nullptr, false};
      case TEK_LIST_NODES:
        if (key == 0) return {kMainGeometry, kInputFrame, true, kBeamEditing};
        return {kReactions, nullptr, false};
      case TEK_LIST_GEOMETRIES: return {"CGenGeomListView", nullptr, false};
      case TEK_LIST_COLUMN_SUPPORTS: return {"CSoylGeomListView", nullptr, false};
      case TEK_LIST_LOAD_CASES: return {"CLasterKBListView", kInputFrame, true, kLoadEditing};
      case TEK_LIST_COMBINATIONS:
        return key == 0 ? BeamViewChoice{"CKombinasjonerKBListView", nullptr, false}
                        : BeamViewChoice{"CKombResultKBListView", nullptr, false};
      default: return {};
    }
  }
  // Whatever isn't a list is cast to a record without a check, so the sources given here must be
  // one or the other. A record is then sorted by the list it lies in.
  auto* record = static_cast<CTvxRecord*>(source);
  switch (ListIdOf(record->GetParentList())) {
    case TEK_LIST_MATERIALS: return {"CGenMatKBAlfaView", nullptr, false};
    case TEK_LIST_GEOMETRIES: return {"CGenGeomView", nullptr, false};
    case TEK_LIST_COLUMN_SUPPORTS: return {"CSoylOpplTvxView", nullptr, false};
    case TEK_LIST_LOAD_CASES: return {"CLastKBAlfaView", kInputFrame, true, kLoadEditing};
    case TEK_LIST_MEMBERS:
    case TEK_LIST_SPAN_FORCES: return {"CTKombKBSnittAlfaView", kResultFrame, true};
    case TEK_LIST_COMBINATIONS:
      if (key == 0) return {"CKombKBAlfaView", nullptr, false};
      // Keys 3, 4 and 5 are the ones CStatKombItemNode::OnAttached uses for section forces,
      // displacements and reactions; 5 lands in the fallback below. A change to the numbers has to
      // be made in both places.
      if (key == 1 || key == 3) return {kSpanForces, kResultFrame, true};
      if (key == 4) return {kDeflections, nullptr, false};
      return {kReactions, nullptr, false};
    default: return {};
  }
}

// An embedded frame with its grid and cross-hair bits.
constexpr DWORD kEmbeddedFrameFlags = 63;

// May be called repeatedly for the same change view: the form and the graphic window are set only
// while missing, so a class chosen earlier is kept.
void BeamChooseViews(CTvxChangeView& view) {
  const BeamViewChoice choice = BeamViewsOf(view.GetSource(), view.GetViewIndex());
  // The input items take what their lists and records copy.
  if (view.GetFormatCount() == 0 && view.GetViewIndex() == 0)
    for (UINT format : BeamAcceptedClipboardFormats(view.GetSource())) view.AddClipboardFormat(format);
  // A node whose form was chosen already (by its record) still gets its graphic window.
  if (!view.GetGraphicViewClass())
    if (const CRuntimeClass* graphic = choice.graphic ? CRuntimeClass::FromName(choice.graphic) : nullptr)
      view.SetGraphicView(graphic, (choice.graphicIsFrame ? kEmbeddedFrameFlags : 0) | choice.graphicOptions);
  // Must stay below the graphic part, or a view with a ready form would never get its graphic
  // window.
  if (view.GetAlphaViewClass()) return;
  // A missing name or an unregistered class gives the empty view, so the form is set after the
  // first call and later calls stop above.
  const CRuntimeClass* alpha = choice.alpha ? CRuntimeClass::FromName(choice.alpha) : nullptr;
  view.SetAlphaView(alpha ? alpha : RUNTIME_CLASS(CTvxEmptyView), view.GetAlphaFlags());
  view.SetExtraFlags(TVX_EXTRA_BIND_VIEW, true);
}

std::string BeamSpanLabel(int index) {
  char label[64];
  // The format comes from the string table and must take exactly one int. Index 0 is shown as 1,
  // and text beyond 63 characters is cut off.
  std::snprintf(label, sizeof label, TvxLoadString(IDS_BEAM_TREE_SPAN_NUMBER).c_str(), index + 1);
  return label;
}

// ---- numbered spans

bool CHvnFeltNode::ForwardToInfo(std::string& text, int, int row) {
  // The text depends on the row alone, not on the record, which is why Renumber is needed when
  // rows shift.
  text = BeamSpanLabel(row);
  return true;
}

// A key of 0 or more is left to the base class. A negative key asks for the span's results in this
// node's combination: the span's force records are searched for the one whose pointer 0 is that
// combination, and its view 0 is returned. Null means that the node has no combination or the span
// no matching record.
CTvxChangeView* CHvnFeltNode::GetChangeViewOf(CTvxRecord* record, int viewKey, bool existingOnly) {
  if (viewKey >= 0) return CHvnListNode::GetChangeViewOf(record, viewKey, existingOnly);
  CTvxRecord* combination = m_pChangeView ? DynamicDowncast<CTvxRecord>(m_pChangeView->GetSource()) : nullptr;
  CTvxRecordList** forces = record ? record->GetListSlot(TEK_LIST_SPAN_FORCES) : nullptr;
  if (!combination || !forces || !*forces) return nullptr;
  for (int i = 0; i < (*forces)->GetCount(); ++i)
    if (CTvxRecord* f = (*forces)->GetRecord(i); f && f->GetPtr(0) == combination) {
      CTvxChangeView* view = f->GetChangeView(0, existingOnly);
      // A pure lookup of an existing view leaves its classes untouched; they are chosen only when
      // the caller allows creation.
      if (view && !existingOnly) BeamChooseViews(*view);
      return view;
    }
  return nullptr;
}

// Rewrites the labels from the current rows. After an insert at row 1, the old rows 1 and 2 are
// rows 2 and 3 and read as spans 3 and 4.
void CHvnFeltNode::Renumber() {
  for (CTreeItemRef c = GetItem().GetChild(); !c.IsEmpty(); c = c.GetNextSibling())
    if (CHvnTreeNode* n = c.GetNode()) c.SetLabel(BeamSpanLabel(n->GetRow()));
}

void CHvnFeltNode::OnRecordInserted(CTvxRecordRow& row) {
  // The base class updates the child items first; renumbering before that would miss the new item.
  CHvnListNode::OnRecordInserted(row);
  Renumber();
}

void CHvnFeltNode::OnRecordsRemoved(CTvxRecordRange& range) {
  // Same order as for an insert: the removed items must be gone before the remaining ones are
  // numbered.
  CHvnListNode::OnRecordsRemoved(range);
  Renumber();
}

// ---- one combination's results

void CStatKombItemNode::OnAttached(bool create) {
  auto* combination = m_pChangeView ? DynamicDowncast<CKombTvxRec>(m_pChangeView->GetSource()) : nullptr;
  CStatBjelkTvxRec* run = combination ? CStatBjelkTvxRec::FromObject(combination->GetRootRecord()) : nullptr;
  if (!run || !m_pTree) return;
  const int type = combination->GetType();
  const bool calculated = (type >= TEK_COMB_ULS && type <= TEK_COMB_QUASI_PERMANENT) || type == 8;
  // Combinations of other types get no result items at all.
  if (!calculated) return;
  // With create false, existing change views are merely looked up and not linked again as
  // children. The normal picture lies one below the selected one, as BeamLoadTreeImages lays them
  // out.
  auto add = [&](UINT textId, int selectedImage, int key) {
    CTvxChangeView* view = combination->GetChangeView(key, !create);
    if (view && create) {
      BeamChooseViews(*view);
      m_pChangeView->InsertChild(view, nullptr);
    }
    return m_pTree->InsertItem(textId, selectedImage - 1, selectedImage, view, m_hItem, TVI_LAST);
  };
  CTreeItemRef forces = add(IDS_BEAM_TREE_SECTION_FORCES, 41, 3);
  if (auto* spans = DynamicDowncast<CHvnFeltNode>(forces.GetNode())) {
    // The rows are the beam's own spans, shared by the combinations; CHvnFeltNode::GetChangeViewOf
    // finds the forces that belong to this one.
    spans->CreateSpreadInfo(run->GetSpans());
    spans->SetLabelColumn(BEAM_SPAN_LABEL_COLUMN, 0);
    spans->Attach(41, create, -1, BEAM_ITEMS_RESULT);
  }
  // Displacements are listed for serviceability types only, so the number of items below a
  // combination varies.
  if (TekIsServiceabilityType(type)) add(IDS_BEAM_TREE_DISPLACEMENTS, 44, 4);
  add(IDS_BEAM_TREE_REACTIONS, 47, 5);
}

// ---- the tree view

CStatBjelkeTreeControlView::CStatBjelkeTreeControlView() {
  // The tree is brought up to date before the base handler passes the message on.
  OnMessage(TVX_MSG_CALC_STATE_CHANGED, [this](WPARAM w, LPARAM l) {
    FollowCalcState(static_cast<int>(w));
    return CallBaseHandler(w, l);
  });
  EnterCommandRows(*this, Commands());
}

std::span<const TvxCommand<CStatBjelkeTreeControlView>> CStatBjelkeTreeControlView::Commands() {
  using View = CStatBjelkeTreeControlView;
  // One table serves every instance, so its functions capture nothing and receive the view as an
  // argument. Only the delete command has an update function.
  static const TvxCommand<View> table[] = {
      {.id = ID_BEAM_NEW_SECTION, .run = [](View& v, UINT) { v.OnNewSection(); }},
      {.id = ID_BEAM_NEW_COLUMN, .run = [](View& v, UINT) { v.OnNewColumn(); }},
      {.id = ID_BEAM_NEW_LOAD_CASE, .run = [](View& v, UINT) { v.OnNewLoadCase(); }},
      {.id = ID_BEAM_NEW_COMBINATION, .run = [](View& v, UINT) { v.OnNewCombination(); }},
      {.id = ID_BEAM_DELETE_GROUP,
       .run = [](View& v, UINT) { v.OnDeleteGroup(); },
       .update = [](View& v, CCmdUI& ui) { ui.Enable(v.CanDeleteGroup()); }},
  };
  return table;
}

CBjelkeDocument* CStatBjelkeTreeControlView::GetBeamDocument() const {
  return DynamicDowncast<CBjelkeDocument>(GetDocument());
}

// The image lists are shared and outlive the view, so the control lets go of its list first.
CStatBjelkeTreeControlView::~CStatBjelkeTreeControlView() { GetTreeCtrl().SetImageList(nullptr); }

void BeamLoadTreeImages(CImageList& images, bool resultsMark) {
  // The picture of each kind's normal and selected image, by selected
  // image number; its results image is the normal one with the results mark.
  struct Kind {
    int selected;
    const char* normal;
    const char* open;
  };
  static const Kind kinds[] = {
      {2, "text-x-generic", "text-x-generic"},
      {5, "folder", "folder-open"},
      {11, "beam-material.xpm", "beam-material.xpm"},
      {14, "beam-geometry.xpm", "beam-geometry.xpm"},
      {17, "folder", "folder-open"},
      {20, "beam-section.xpm", "beam-section.xpm"},
      {23, "folder", "folder-open"},
      {26, "tool_column_both.xpm", "tool_column_both.xpm"},
      {29, "folder", "folder-open"},
      {32, "beam-loads.xpm", "beam-loads.xpm"},
      {35, "folder", "folder-open"},
      {38, "beam-combinations.xpm", "beam-combinations.xpm"},
      {41, "beam-forces.xpm", "beam-forces.xpm"},
      {44, "beam-deflection.xpm", "beam-deflection.xpm"},
      {47, "beam-reactions.xpm", "beam-reactions.xpm"},
  };
  images.Create(16, 16);
  // Three images are added per kind: results, normal and selected. Selected number 41 thus has 40
  // as its normal and 39 as its results picture. The loop pads gaps with empty entries, such as 6
  // to 8 before the kind numbered 11, so the table must stay in ascending order with steps of at
  // least 3.
  for (const Kind& k : kinds) {
    while (images.GetImageCount() < k.selected - 2) images.Add({});
    images.Add(k.normal, resultsMark ? "tree-results.xpm" : "");
    images.Add(k.normal);
    images.Add(k.open);
  }
}

CImageList& BeamTreeImages(bool resultsMark) {
  auto make = [](bool mark) {
    auto* images = new CImageList;
    BeamLoadTreeImages(*images, mark);
    return images;
  };
  // Both lists are built on the first call and never freed, so the addresses handed to tree
  // controls stay valid until the program ends.
  static CImageList* const marked = make(true);
  static CImageList* const unmarked = make(false);
  return resultsMark ? *marked : *unmarked;
}

void CStatBjelkeTreeControlView::OnInitialUpdate() {
  // Buttons, lines, label editing, the selection always shown, one open
  // branch at a time; the pictures of the items.
  GetTreeCtrl().ModifyStyle(0, TVS_SINGLEEXPAND);
  GetTreeCtrl().SetImageList(&BeamTreeImages(false));
  CTreeViewEx::OnInitialUpdate();
  // A document may be opened with results already present, so the state is read once here instead
  // of waiting for a message. It comes after the base call, which sets up the tree.
  if (CBjelkeDocument* doc = GetBeamDocument()) FollowCalcState(doc->GetCalcState());
  // The items were made with their normal pictures; those with results show theirs.
  GetTreeCtrl().RefreshAll();
  if (HTREEITEM root = GetTreeCtrl().GetRootItem()) {
    GetTreeCtrl().Expand(root, TVE_EXPAND);
    GetTreeCtrl().SelectItem(root);
  }
}

void CStatBjelkeTreeControlView::OnSelectionChanged(HTREEITEM oldItem, HTREEITEM newItem) {
  // Items a list added after the tree was built get their views when first selected.
  if (CTvxChangeView* view = CTreeItemRef(newItem, &GetTreeCtrl()).GetChangeView()) BeamChooseViews(*view);
  CTreeViewEx::OnSelectionChanged(oldItem, newItem);
  if (auto* frame = DynamicDowncast<C3WaySplitterFrame>(GetParentFrame()))
    if (CView* graphic = frame->GetGraphicView()) {
      // UpdateWindow paints the invalidated pane at once instead of leaving it to a later paint
      // message.
      graphic->Invalidate();
      graphic->UpdateWindow();
    }
}

void CStatBjelkeTreeControlView::FollowCalcState(int state) {
  CBjelkeDocument* doc = GetBeamDocument();
  if (!doc) return;
  CTreeCtrlEx& tree = GetTreeCtrl();
  // Any state but 0 shows the pictures with the results mark; the image numbers are the same in
  // both lists, so the items need no change.
  tree.SetImageList(&BeamTreeImages(state != 0));
  const bool shown = doc->GetResultRoot() && !tree.FindItemOfChangeView(doc->GetResultRoot()).IsEmpty();
  // A new state rebuilds the chapters: the deflections may have come or gone.
  if (shown) doc->RemoveResultTree(tree);
  // The old handle belongs to a removed item, so it is cleared before the early return and set
  // again only after a successful build.
  m_hResultRoot = nullptr;
  if (state == 0) return;
  if (doc->BuildResultTree(tree) != 0 && doc->GetResultRoot())
    m_hResultRoot = tree.FindItemOfChangeView(doc->GetResultRoot()).GetHandle();
}

// ---- data groups

void CStatBjelkeTreeControlView::SelectAndEdit(CTvxDataSource* source) {
  // A null source, as from a failed append, or one the tree can't select ends quietly without a
  // label edit.
  if (!source || !SelectDataSource(source, 0)) return;
  if (HTREEITEM item = GetTreeCtrl().GetSelectedItem()) CTreeItemRef(item, &GetTreeCtrl()).EditLabel();
}

void CStatBjelkeTreeControlView::AppendAndEdit(CTvxRecordList* list) {
  CBjelkeDocument* doc = GetBeamDocument();
  if (!doc || !list) return;
  CTvxRecord* record = nullptr;
  {
    // The inner block closes the undo action before label editing starts, so the action covers the
    // append alone.
    CTvxUndoActionScope action(doc->GetUndoList(), IDS_TVX_ACTION_INSERT);
    TvxPosition pos = list->Append(nullptr, kAppendFlags, nullptr);
    record = pos ? list->GetAt(pos) : nullptr;
  }
  SelectAndEdit(record);
}

void CStatBjelkeTreeControlView::OnNewSection() {
  CBjelkeDocument* doc = GetBeamDocument();
  CStatBjelkTvxRec* run = doc ? doc->GetBeam() : nullptr;
  CTverrGeomKBList* sections = run ? run->GetGeometries() : nullptr;
  if (!sections) return;
  // The concrete beam's sections come in kinds: the user picks one first.
  if (run->GetModelType() == BEAM_MODEL_CONCRETE_BEAM) {
    CVelgGeomDial choice(5, sections, this);
    // Cancelling leaves before NewGeometry, so no section is made.
    if (choice.DoModal() != IDOK) return;
  }
  SelectAndEdit(sections->NewGeometry());
}

void CStatBjelkeTreeControlView::OnNewColumn() {
  CBjelkeDocument* doc = GetBeamDocument();
  // A missing document or beam becomes a null list, which AppendAndEdit ignores; the two commands
  // below rely on the same check.
  AppendAndEdit(doc && doc->GetBeam() ? doc->GetBeam()->GetColumnGeometries() : nullptr);
}

void CStatBjelkeTreeControlView::OnNewLoadCase() {
  CBjelkeDocument* doc = GetBeamDocument();
  AppendAndEdit(doc && doc->GetBeam() ? doc->GetBeam()->GetLoadCases() : nullptr);
}

void CStatBjelkeTreeControlView::OnNewCombination() {
  CBjelkeDocument* doc = GetBeamDocument();
  AppendAndEdit(doc && doc->GetBeam() ? doc->GetBeam()->GetCombinations() : nullptr);
}

bool CStatBjelkeTreeControlView::CanDeleteGroup() {
  CTvxChangeView* view = GetSelectedChangeView();
  return view && view->GetSource() && view->GetSource()->CanCutData();
}

void CStatBjelkeTreeControlView::OnDeleteGroup() {
  CBjelkeDocument* doc = GetBeamDocument();
  CTvxChangeView* view = GetSelectedChangeView();
  CTvxDataSource* source = view ? view->GetSource() : nullptr;
  if (!doc || !source) return;
  // Opened before the removal, so that whatever RemoveChild changes falls within one undo action.
  CTvxUndoActionScope action(doc->GetUndoList(), IDS_TVX_ACTION_CUT);
  CTvxDataSource* parent = source->GetParent();
  auto* record = DynamicDowncast<CTvxRecord>(source);
  // A record goes only if its parent agrees; a source that isn't a record is removed without that
  // question, and one without a parent stays.
  if (parent && (!record || parent->CanRemoveRecord(record))) parent->RemoveChild(source);
}
