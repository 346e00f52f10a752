/*
 * Sets up a beam document, takes it through a calculation and mirrors its run record as tree
 * chapters. The calculation goes in three steps: the choice, the run and what is shown afterwards;
 * the run adds its result bits to the calculation state, and the result tree reads that state to
 * decide which chapters to insert. Input chapters must be built first, because the result chapters
 * hang under the model item that is found through its change view. Change views outlive a single
 * build: the first build makes and links them, later ones look them up by record and key.
 */
#include "beam/statics_ui/beam_document.h"

#include <algorithm>

#include "beam/statics_ui/beam_app.h"
#include "beam/statics_ui/beam_dialogs.h"
#include "beam/statics_ui/beam_printout_dialog.h"
#include "beam/statics_ui/beam_tree.h"
#include "engine/statics/beam_solver.h"
#include "engine/statics/list_ids.h"
#include "framework/records/undo.h"
#include "framework/shell/doc_template.h"
#include "framework/shell/main_frame.h"
#include "framework/shell/tree_view.h"
#include "platform/core/resources.h"
#include "platform/core/archive.h"
#include "platform/core/services.h"

TVX_IMPLEMENT_DYNAMIC(CBjelkeDocument, CHvnDocument)

namespace {

// Inserts the tree items of one build. On the first build (no root change
// view yet) the change views are made, given their views and linked as the
// tree shows them; a rebuild only uses the change views that exist.
struct TreeBuilder {
  CTreeCtrlEx& tree;
  // True while change views may be made; it is passed on inverted as the "existing only" argument
  // of GetChangeView.
  bool create;

  CTreeItemRef Add(UINT textId, int selectedImage, CTvxDataSource* source, int key, const CTreeItemRef& parent) {
    return Add(TvxLoadString(textId), selectedImage, source, key, parent);
  }

  CTreeItemRef Add(const std::string& text, int selectedImage, CTvxDataSource* source, int key,
                   const CTreeItemRef& parent) {
    // A null source gives an item without a change view, so a chapter can be shown before its
    // record exists.
    CTvxChangeView* view = source ? source->GetChangeView(key, !create) : nullptr;
    if (view && create) {
      BeamChooseViews(*view);
      // Links the view under the parent's view, so the change views get the same nesting as the
      // items. On a rebuild this is skipped, as the link is already there.
      if (CTvxChangeView* parentView = parent.GetChangeView()) parentView->InsertChild(view, parentView);
    }
    // The images come in pairs, the unselected one just before the selected: selectedImage 5 shows
    // 4 normally and 5 when selected. An empty parent puts the item at the root.
    return tree.InsertItem(text, selectedImage - 1, selectedImage, view,
                           parent.IsEmpty() ? TVI_ROOT : parent.GetHandle(), TVI_LAST);
  }

  // A list chapter with one child item per record.
  CTreeItemRef AddList(UINT textId, int selectedImage, CTvxRecordList* list, int key, const CTreeItemRef& parent,
                       int labelColumn, int childImage, int childKey, int kind) {
    CTreeItemRef item = Add(textId, selectedImage, list, key, parent);
    // Without a list node behind the item, or without a list, the chapter stays as a plain item
    // with no children.
    auto* node = DynamicDowncast<CHvnListNode>(item.GetNode());
    if (!node || !list) return item;
    node->CreateSpreadInfo(list);
    node->SetLabelColumn(labelColumn, 0);
    // Attach comes after the label column is set and before the loop below, which walks the child
    // items to give their change views their views.
    node->Attach(childImage, create, childKey, kind);
    if (create)
      for (CTreeItemRef c = item.GetChild(); !c.IsEmpty(); c = c.GetNextSibling())
        if (CTvxChangeView* v = c.GetChangeView()) BeamChooseViews(*v);
    return item;
  }
};

}  // namespace

CBjelkeDocument::CBjelkeDocument() = default;

CBjelkeDocument::~CBjelkeDocument() {
  // The root is let go inside this scope, so whatever reacts to its release sees the closing mode.
  CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
  SetRootRecord(nullptr);
}

void CBjelkeDocument::Serialize(CArchive& ar) {
  CHvnDocument::Serialize(ar);
  // Storing ends here; a loaded beam alone changes the application's model type for new documents.
  if (!ar.IsLoading()) return;
  if (CBjelkeApp* app = BjelkeGetApp())
    if (CStatBjelkTvxRec* run = GetBeam()) app->SetNewModelType(run->GetModelType());
}

bool CBjelkeDocument::OnNewDocument() {
  if (!CHvnDocument::OnNewDocument()) return false;
  CBjelkeApp* app = BjelkeGetApp();
  if (CStatBjelkTvxRec* run = GetBeam()) {
    const int model = app ? app->GetNewModelType() : BEAM_MODEL_STATICS;
    run->SetModelType(model);
    run->SetNationalAnnex(app ? app->GetNewAnnex() : TEK_ANNEX_NORWEGIAN, 0);
    std::string title = app ? app->GetModelTitleText() : std::string();
    if (app)
      app->GetModelTitle(model, title);
    else
      title = TvxLoadString(IDS_BEAM_MODEL_TITLE_FIRST + static_cast<UINT>(std::max(0, model)));
    // The title goes to four places: the application, the member, the content text and the header
    // column of the run record.
    if (app) app->SetModelTitleText(title);
    m_strDocTitle = title;
    SetContentText(title.c_str());
    run->StoreString(title, CKjoringRecord::colHeaderDocumentText);
  }
  // Setting up the model is no edit of the user's.
  if (CTvxUndoList* undo = GetUndoList()) undo->Clear();
  // Comes after the model has been filled in and before the frame opens, so a new document starts
  // out unmodified.
  SetModifiedFlag(false);
  return CreateFrame();
}

bool CBjelkeDocument::IsConcreteModel() {
  CStatBjelkTvxRec* run = GetBeam();
  return run && run->IsConcreteModel();
}

// The command stays open with a beam: one that cannot be calculated yet is
// told why instead of a greyed command that does not say.
bool CBjelkeDocument::HasInput() { return GetBeam() != nullptr; }

// Checks in a fixed order and stops at the first gap: with neither sections nor load cases the
// answer is IDS_BEAM_NO_SECTIONS. A missing list counts as empty, and missing nodes are reported
// with the message for spans.
UINT BeamMissingInputMessage(CStatBjelkTvxRec& run) {
  const auto empty = [](CTvxRecordList* list) { return !list || list->GetCount() == 0; };
  if (empty(run.GetSpans()) || empty(run.GetNodes())) return IDS_BEAM_NO_SPANS;
  if (empty(run.GetGeometries())) return IDS_BEAM_NO_SECTIONS;
  if (empty(run.GetLoadCases())) return IDS_BEAM_NO_LOAD_CASES;
  if (empty(run.GetCombinations())) return IDS_BEAM_NO_COMBINATIONS;
  return 0;
}

int CBjelkeDocument::GetResultStateMask() { return BEAM_RESULT_STATICS | BEAM_RESULT_DEFLECTIONS; }

// ---- the calculation road

bool CBjelkeDocument::ChooseCalculation() {
  CStatBjelkTvxRec* run = GetBeam();
  if (!run) return false;
  // The message is shown before the undo list is locked, so this early way out leaves the list
  // untouched.
  if (const UINT missing = BeamMissingInputMessage(*run)) {
    AfxMessageBox(missing, MB_OK | MB_ICONINFORMATION);
    return false;
  }
  CTvxUndoList* undo = GetUndoList();
  // Both guards last until the dialog has returned, also when a derived class overrides
  // RunCalculationDialog. They end in reverse order, the suppression before the lock.
  CTvxUndoLock lock(undo);
  CTvxUndoSuppression suppression(undo);
  return RunCalculationDialog();
}

bool CBjelkeDocument::RunCalculationDialog() { return BeamChooseCalculation(*this); }

void CBjelkeDocument::OnPrintContents() {
  CStaBjeUtsDial dialog(GetBeam(), GetMainFrame());
  dialog.DoModal();
}

int BeamRunCalculationRequest(CTvxDocument& doc) {
  CStatBjelkTvxRec* run = CStatBjelkTvxRec::FromObject(doc.GetRootRecord());
  CTvxRecordList* requests = run ? run->GetModelList(TEK_LIST_CALC_REQUEST) : nullptr;
  // The first record of the request list is the one that is run; an absent run, list or record all
  // end in 0.
  auto* request = requests ? DynamicDowncast<CStaBjeBerRec>(requests->GetRecord(0)) : nullptr;
  if (!request) return 0;
  const int result = request->RunCalculation();
  // A result of 0 adds no bits, so results already in the state remain there.
  doc.AddCalcState(result);
  return result;
}

int CBjelkeDocument::RunCalculation() {
  CStatBjelkTvxRec* run = GetBeam();
  if (!run || !run->HasCalculationInput()) return 0;
  // The request lets the undo history go once its input check has passed.
  return BeamRunCalculationRequest(*this);
}

void CBjelkeDocument::AfterCalculation(int result) {
  // 0 stands for missing input as well as for a failed run; both give the same message.
  if (result == 0) {
    AfxMessageBox(IDS_BEAM_CALC_FAILED, MB_OK);
    return;
  }
  if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd)
    if (auto* frame = DynamicDowncast<CFrameWnd>(app->m_pMainWnd))
      frame->ExecuteMenuCommand(ID_BEAM_SHOW_SECTION_FORCES);
}

// ---- the record tree

void CBjelkeDocument::BuildInputTree(CObject* treeObject) {
  auto* tree = DynamicDowncast<CTreeCtrlEx>(treeObject);
  CStatBjelkTvxRec* beam = GetBeam();
  if (!tree || !beam) return;
  // The top tree node tells a first build from a rebuild: it is set below once the model's view
  // exists, so the next call finds it and makes no new views.
  const bool create = GetTopTreeNode() == nullptr;
  TreeBuilder b{*tree, create};
  // The model type is an offset from the first title: type 2 gives the first id plus 2, and a
  // negative type falls back to the first.
  const UINT titleId = IDS_BEAM_MODEL_TITLE_FIRST + static_cast<UINT>(std::max(0, beam->GetModelType()));
  CTreeItemRef model = b.Add(titleId, 2, beam, BEAM_VIEW_MODEL, {});
  if (create)
    if (CTvxChangeView* top = model.GetChangeView()) {
      top->SetTreeOwner(true);
      SetTopTreeNode(top);
    }
  CTvxRecordList* materials = beam->GetMaterials();
  // The chapter stands for the first material record, not for the list; with no materials the item
  // has no source.
  b.Add(IDS_BEAM_TREE_MATERIAL, 11, materials && materials->GetCount() > 0 ? materials->GetRecord(0) : nullptr, 0,
        model);
  // The key separates several views of one list: the spans use 0 here, 1 for section forces and 2
  // for displacements.
  CTreeItemRef geometry = b.Add(IDS_BEAM_TREE_GEOMETRY, 5, beam->GetSpans(), 0, model);
  b.Add(IDS_BEAM_TREE_MAIN_GEOMETRY, 14, beam->GetNodes(), 0, geometry);
  b.AddList(IDS_BEAM_TREE_CROSS_SECTIONS, 17, beam->GetGeometries(), 0, geometry, 0, 20, 0, BEAM_ITEMS_INPUT);
  b.AddList(IDS_BEAM_TREE_COLUMNS, 23, beam->GetColumnGeometries(), 0, geometry, 0, 26, 0, BEAM_ITEMS_INPUT);
  CTreeItemRef loads = b.Add(IDS_BEAM_TREE_LOADS, 5, beam, BEAM_VIEW_LOADS, model);
  b.AddList(IDS_BEAM_TREE_LOAD_CASES, 29, beam->GetLoadCases(), 0, loads, 2, 32, 0, BEAM_ITEMS_INPUT);
  b.AddList(IDS_BEAM_TREE_COMBINATIONS, 35, beam->GetCombinations(), 0, loads, 1, 38, 0, BEAM_ITEMS_INPUT);
  tree->Expand(model.GetHandle(), TVE_EXPAND);
  tree->Expand(geometry.GetHandle(), TVE_EXPAND);
  tree->Expand(loads.GetHandle(), TVE_EXPAND);
}

int CBjelkeDocument::BuildResultTree(CTreeCtrlEx& tree) {
  CStatBjelkTvxRec* beam = GetBeam();
  const int state = GetCalcState();
  // Statics results are required for any chapter, and at least one ULS or SLS combination must
  // exist; otherwise 0 is returned and the tree is unchanged.
  if (!beam || !(state & BEAM_RESULT_STATICS)) return 0;
  const bool uls = beam->HasUlsCombination() != 0;
  const bool sls = beam->HasSlsCombination() != 0;
  if (!uls && !sls) return 0;
  CTvxChangeView* modelView = beam->GetChangeView(BEAM_VIEW_MODEL, true);
  CTreeItemRef model = modelView ? tree.FindItemOfChangeView(modelView) : CTreeItemRef();
  if (model.IsEmpty()) return 0;
  // The change views are made on the first build after a calculation.
  TreeBuilder b{tree, beam->GetChangeView(BEAM_VIEW_RESULTS, true) == nullptr};
  CTreeItemRef results = b.Add(IDS_BEAM_TREE_RESULTS, 5, beam, BEAM_VIEW_RESULTS, model);
  CTreeItemRef extremes = b.Add(IDS_BEAM_TREE_EXTREMES, 5, beam, BEAM_VIEW_EXTREMES, results);
  // One item per span under the section forces (the span list's node).
  b.AddList(IDS_BEAM_TREE_SECTION_FORCES, 41, beam->GetSpans(), 1, extremes, BEAM_SPAN_LABEL_COLUMN, 41, 0,
            BEAM_ITEMS_RESULT);
  // Displacements need the deflection bit as well as an SLS combination; a run with statics alone
  // gets no such chapter.
  if ((state & BEAM_RESULT_DEFLECTIONS) && sls) b.Add(IDS_BEAM_TREE_DISPLACEMENTS, 44, beam->GetSpans(), 2, extremes);
  if (uls) b.Add(IDS_BEAM_TREE_ULS_REACTIONS, 47, beam->GetNodes(), 1, extremes);
  if (sls) b.Add(IDS_BEAM_TREE_SLS_REACTIONS, 47, beam->GetNodes(), 2, extremes);
  CTreeItemRef single = b.AddList(IDS_BEAM_TREE_SINGLE_COMBINATIONS, 35, beam->GetCombinations(), 1, results, 1, 38, 1,
                                  BEAM_ITEMS_RESULT);
  single.SetCheck(1);
  tree.Expand(results.GetHandle(), TVE_EXPAND);
  tree.Expand(extremes.GetHandle(), TVE_EXPAND);
  // Remembered so that RemoveResultTree can find the chapter again without asking the beam.
  m_pResultRoot = results.GetChangeView();
  return state;
}

void CBjelkeDocument::RemoveResultTree(CTreeCtrlEx& tree) {
  CStatBjelkTvxRec* beam = GetBeam();
  // Without a remembered root the existing results view is looked up on the beam, and none is
  // created just to be removed.
  CTvxChangeView* results =
      m_pResultRoot ? m_pResultRoot : (beam ? beam->GetChangeView(BEAM_VIEW_RESULTS, true) : nullptr);
  if (!results) return;
  CTreeItemRef item = tree.FindItemOfChangeView(results);
  if (!item.IsEmpty()) {
    // The selection leaves the chapter before it goes.
    if (!tree.GetSelectedItem() || item == CTreeItemRef(tree.GetSelectedItem(), &tree)) item.GetParent().Select();
    item.Delete();
  }
  // Cleared even when the tree held no item for the view, so GetResultRoot no longer answers a
  // removed chapter.
  m_pResultRoot = nullptr;
}
