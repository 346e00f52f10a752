/*
 * Holds one cross-section: it creates the root record, fills it for a new document, shows it as a
 * tree and takes it through a calculation. A calculation has three steps: ChooseCalculation gets
 * the user's consent, RunCalculation runs the checks and merges their result bits into the state,
 * and AfterCalculation shows a result or reports failure. The dialog and the new-document values
 * come through two hooks that the application sets, so this code does not depend on the
 * application class.
 */
#include "programs/sectlab/app/sect_document.h"

#include <memory>

#include "framework/records/undo.h"
#include "framework/shell/alpha_views.h"
#include "framework/shell/doc_template.h"
#include "framework/shell/main_frame.h"
#include "framework/shell/splitter_frame.h"
#include "framework/shell/tree_view.h"
#include "platform/core/archive.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"
#include "programs/sectlab/app/sect_app_ids.h"
#include "programs/sectlab/app/sect_frames.h"
#include "programs/sectlab/calculation/calc_driver.h"
#include "programs/sectlab/model/bar_lists.h"
#include "programs/sectlab/model/root_record.h"
#include "programs/sectlab/model/sect_records.h"
#include "beam/statics_ui/beam_core_ids.h"

TVX_IMPLEMENT_DYNCREATE(CTvxKolm1Doc, CHvnDocument)

namespace {

// Both hooks are shared by all documents and may be null. Without the dialog hook a calculation
// goes ahead with the choices already stored; without the other, a new document gets the defaults
// in OnNewDocument.
SectCalcChoiceDialog g_choiceDialog = nullptr;
SectNewDocumentChoices g_newChoices = nullptr;

// The tree's pictures by selected image number (the normal one is one less).
enum TreeImage : int {
  kImageRoot = 2,
  kImageChapter = 5,
  kImageMinimum = 8,
  kImageMaterial = 11,
  kImageGeometry = 14,
  kImageBars = 17,
  kImageCapacity = 20,
  kImageTorsion = 23,
  kImageCrack = 26,
  kImageNM = 29,
  kImageStiffness = 32,
  kImageRequirements = 35,
};

// Inserts the tree items of one build. On the first build (no root change
// view yet) the change views are made, given their views and linked as the
// tree shows them; a rebuild only uses the change views that exist.
struct TreeBuilder {
  CTreeCtrlEx& tree;
  bool create;

  CTreeItemRef Add(UINT textId, int selectedImage, CTvxDataSource* source, int key, const CTreeItemRef& parent) {
    return Add(TvxLoadString(textId), selectedImage, source, key, parent);
  }

  // The key tells apart several items of one source, as with the bars, which appear as a chapter
  // under key 1 and as a list under key 0. An item without a source is still inserted, but has no
  // change view.
  CTreeItemRef Add(const std::string& text, int selectedImage, CTvxDataSource* source, int key,
                   const CTreeItemRef& parent) {
    CTvxChangeView* view = source ? source->GetChangeView(key, !create) : nullptr;
    // Views are chosen and linked on the first build alone; doing it again on a rebuild would
    // insert the same child a second time.
    if (view && create) {
      SectChooseViews(*view);
      if (CTvxChangeView* parentView = parent.GetChangeView()) parentView->InsertChild(view, parentView);
    }
    // An empty parent puts the item at the top level. TVI_LAST keeps the items in the order of the
    // calls.
    return tree.InsertItem(text, selectedImage - 1, selectedImage, view,
                           parent.IsEmpty() ? TVI_ROOT : parent.GetHandle(), TVI_LAST);
  }

  // A section-force chapter with one child item per row.
  CTreeItemRef AddRows(UINT textId, int selectedImage, CTvxRecordList* list, const CTreeItemRef& parent) {
    // If the item has no list node, or there is no list, it stays a plain item without rows.
    CTreeItemRef item = Add(textId, selectedImage, list, 0, parent);
    auto* node = DynamicDowncast<CHvnListNode>(item.GetNode());
    if (!node || !list) return item;
    node->CreateSpreadInfo(list);
    node->SetLabelColumn(0, 0);
    node->Attach(selectedImage, create, 0, 0);
    // The row items do not pass through Add, so their views are chosen here, once Attach has run.
    if (create)
      for (CTreeItemRef c = item.GetChild(); !c.IsEmpty(); c = c.GetNextSibling())
        if (CTvxChangeView* v = c.GetChangeView()) SectChooseViews(*v);
    return item;
  }
};

}  // namespace

void SectSetCalcChoiceDialog(SectCalcChoiceDialog dialog) { g_choiceDialog = dialog; }
void SectSetNewDocumentChoices(SectNewDocumentChoices choices) { g_newChoices = choices; }

// The root is handed to the document before its child lists are made, so they are created under a
// root that already has its document.
CTvxKolm1Doc::CTvxKolm1Doc() {
  auto* root = new CKolmiru1TvxRec;
  SetRootRecord(root);
  root->CreateChildLists();
}

CTvxKolm1Doc::~CTvxKolm1Doc() {
  // The closing mode has to be in force while the root is let go, so the scope is opened first and
  // ends after it.
  CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
  SetRootRecord(nullptr);
}

CKolmiru1TvxRec* CTvxKolm1Doc::GetRoot() const { return CKolmiru1TvxRec::FromObject(GetRootRecord()); }

// The base class must load first, since the file version is known only then. The mask clears the
// minimum reinforcement bit and keeps the other results, also for a file of exactly
// SECT_VERSION_GENERAL_DATA.
void CTvxKolm1Doc::Serialize(CArchive& ar) {
  CHvnDocument::Serialize(ar);
  // The minimum reinforcement of those files was worked out by older rules.
  if (ar.IsLoading() && GetFileVersion() <= SECT_VERSION_GENERAL_DATA) KeepCalcState(~SECT_RESULT_MINIMUM);
}

bool CTvxKolm1Doc::OnNewDocument() {
  if (!CHvnDocument::OnNewDocument()) return false;
  CKolmiru1TvxRec* root = GetRoot();
  if (root) {
    // These defaults hold where the hook is missing or leaves the choice alone. An empty contents
    // text is replaced by the model's title further down.
    SectNewDocumentChoice choice{SECT_MODEL_RECT_BEAM, TEK_ANNEX_NORWEGIAN, {}};
    if (g_newChoices) g_newChoices(choice);
    const int model = choice.model;
    root->SetModelType(model);
    root->SetNationalAnnex(choice.annex, 0);
    std::string contents = choice.contents;
    if (contents.empty()) contents = TvxLoadString(GetModelTitleId(model));
    m_strDocTitle = contents;
    SetContentText(contents.c_str());
    root->StoreString(contents, CKjoringRecord::colHeaderDocumentText);
  }
  // Setting up the model is no edit of the user's.
  if (CTvxUndoList* undo = GetUndoList()) undo->Clear();
  // Comes after all the writes above, so that a new document the user has not touched does not
  // count as changed. The frame is created last and finds a root that is already set up.
  SetModifiedFlag(false);
  return CreateFrame();
}

// The beam, slab and column titles run from 1121 to 1126, but the walls have 1116 and 1117, so the
// id cannot be computed from an offset. An unknown model gives 0.
UINT CTvxKolm1Doc::GetModelTitleId(int model) {
  switch (model) {
    case SECT_MODEL_SLAB: return 1121;
    case SECT_MODEL_RECT_BEAM: return 1122;
    case SECT_MODEL_TEE_BEAM: return 1123;
    case SECT_MODEL_POLYGON_BEAM: return 1124;
    case SECT_MODEL_RECT_COLUMN: return 1125;
    case SECT_MODEL_CIRCLE_COLUMN: return 1126;
    case SECT_MODEL_DOUBLE_WALL: return 1116;
    case SECT_MODEL_SINGLE_WALL: return 1117;
    default: return 0;
  }
}

// ---- the record tree

void CTvxKolm1Doc::BuildInputTree(CObject* treeObject) {
  auto* tree = DynamicDowncast<CTreeCtrlEx>(treeObject);
  CKolmiru1TvxRec* root = GetRoot();
  if (!tree || !root) return;
  const int model = root->GetModelType();
  // Read before the top node is set below, because the builder keeps the answer for the whole
  // build. A rebuild finds a top node and reuses the existing change views.
  const bool create = GetTopTreeNode() == nullptr;
  TreeBuilder b{*tree, create};
  const UINT titleId = GetModelTitleId(model);
  CTreeItemRef top = b.Add(titleId, kImageRoot, root, 0, {});
  if (create)
    if (CTvxChangeView* view = top.GetChangeView()) {
      view->SetTreeOwner(true);
      SetTopTreeNode(view);
    }
  b.Add(IDS_BEAM_TREE_MATERIAL, kImageMaterial, root->GetMaterial(), 0, top);
  b.Add(titleId, kImageGeometry, root->GetGeometry(), 0, top);

  CTvxDataSource* bars = root->GetTensionBars(0);
  CTreeItemRef reinforcement = b.Add(IDS_SECT_BARS, kImageChapter, bars, 1, top);
  // The general data get an item only if there is an alpha view to show them in.
  if (CTvxDataSource* general = root->GetGeneralReinforcement())
    if (SectViewsOf(general, 0).alpha) b.Add(IDS_SECT_GENERAL_DATA, kImageBars, general, 0, reinforcement);
  b.Add(IDS_SECT_BARS, kImageBars, bars, 0, reinforcement);
  // Optional parts such as flange bars, torsion and column results depend on whether the root
  // returns a record for them, not on a test of the model type here.
  if (CTvxDataSource* flange = root->GetFlangeBars()) b.Add(IDS_SECT_FLANGE_BARS, kImageBars, flange, 0, reinforcement);
  b.Add(IDS_SECT_MINIMUM, kImageMinimum, root->GetMinReinforcement(), 0, reinforcement);

  CTreeItemRef checks = b.Add(IDS_SECT_CAPACITY, kImageChapter, root->GetMember(), 0, top);
  b.AddRows(IDS_SECT_CAPACITY, kImageCapacity, root->GetCapacitySections(), checks);
  if (CTvxRecordList* members = root->GetBeamMembers()) b.Add(IDS_SECT_TORSION, kImageTorsion, members, 0, checks);
  b.AddRows(IDS_SECT_CRACK, kImageCrack, root->GetCrackSections(), checks);
  b.Add(IDS_SECT_REQUIREMENTS, kImageRequirements, root->GetRequirementsList(), 0, checks);

  if (CTvxRecordList* nm = root->GetNMResults()) {
    CTreeItemRef columns = b.Add(IDS_SECT_COLUMN_RESULTS, kImageChapter, nm, 1, top);
    b.Add(IDS_SECT_NM, kImageNM, nm, 0, columns);
    b.Add(IDS_SECT_STIFFNESS, kImageStiffness, root->GetStiffnessResults(), 0, columns);
  }
  tree->Expand(top.GetHandle(), TVE_EXPAND);
}

// ---- the calculation road

bool CTvxKolm1Doc::ChooseCalculation() {
  CKolmiru1TvxRec* root = GetRoot();
  const int model = root ? root->GetModelType() : 0;
  if (!SectIsModelType(model)) return false;
  // What is chosen in the dialog is no undoable edit.
  CTvxUndoList* undo = GetUndoList();
  // Both guards last until this function returns, so they cover the dialog and the question but
  // are gone when RunCalculation records its undo step.
  CTvxUndoLock lock(undo);
  CTvxUndoSuppression suppression(undo);
  if (g_choiceDialog && !g_choiceDialog(*this, model)) return false;
  // A design replaces the bars the user entered: only after asking.
  CBetBerRec* choices = root->GetCalcChoices();
  // Mode 0 is design. The question appears only when entered bars would be lost; a check, or a
  // design without entered bars, goes straight on. Answering No cancels the calculation.
  if (choices && !choices->m_mode && root->HasEnteredBars())
    return AfxMessageBox(IDS_SECT_ASK_REPLACE_BARS, MB_YESNO | MB_ICONQUESTION) == IDYES;
  return true;
}

// Returns the result bits of this run, or 0 if nothing was calculated, which AfterCalculation
// reports as a failure.
int CTvxKolm1Doc::RunCalculation() {
  CKolmiru1TvxRec* root = GetRoot();
  if (!root || !SectIsModelType(root->GetModelType())) return 0;
  // Annex 0 brings up a message, but the calculation continues.
  if (root->GetNationalAnnex() == 0) AfxMessageBox(1889, MB_OK | MB_ICONEXCLAMATION);
  CTvxUndoList* undo = GetUndoList();
  // A design replaces the entered bars and stirrups, so that no earlier
  // result stays valid; the run is one undo step that puts them back.
  std::unique_ptr<CTvxUndoAction> design;
  CBetBerRec* choices = root->GetCalcChoices();
  if (choices && !choices->m_mode) {
    SetCalcState(0);
    design = std::make_unique<CTvxUndoAction>(this, IDS_SECT_ACTION_DESIGN);
    // The item is made from the root before the run, while the entered bars are still there;
    // afterwards they would already be replaced.
    design->AddItem(new CSectEnteredBarsItem(*root));
  }
  const int result = SectRunCalculation(*root);
  // A check adds to what is there: a state with the capacity bit and a run that returns the crack
  // bit leave both set. After a design the state was cleared above, so just the new bits remain.
  SetCalcState(GetCalcState() | result);
  // The undo step is recorded only if the design bit came back, and release passes the action to
  // the undo list. Otherwise the unique_ptr deletes it and no step appears.
  if (design && (result & SECT_RESULT_DESIGN) && undo) undo->PushAction(design.release());
  return result;
}

void CTvxKolm1Doc::AfterCalculation(int result) {
  if (result == 0) {
    AfxMessageBox(IDS_SECT_CALC_FAILED, MB_OK);
    return;
  }
  if (CTvxMDIFrameWnd* main = GetMainFrame()) main->ExecuteMenuCommand(ChooseResultCommand());
}

// The design bit counts as a result here, next to the six checks.
int CTvxKolm1Doc::GetResultStateMask() {
  return SECT_RESULT_MINIMUM | SECT_RESULT_DESIGN | SECT_RESULT_CAPACITY | SECT_RESULT_TORSION | SECT_RESULT_CRACK |
         SECT_RESULT_NM | SECT_RESULT_STIFFNESS;
}

// Keeps the user on the kind of result already in view: with form 122 showing, the N-M command is
// chosen. Without a frame or form view the template counts as 0 and capacity is shown.
UINT CTvxKolm1Doc::ChooseResultCommand() {
  C3WaySplitterFrame* frame = TvxFindDocumentFrame(this);
  auto* view = frame ? DynamicDowncast<CTvxFormView>(frame->GetAlphaView()) : nullptr;
  switch (view ? view->GetTemplateId() : 0) {
    case 119: return ID_SECT_SHOW_TORSION;
    case 120:
    case 121: return ID_SECT_SHOW_CRACK;
    case 122: return ID_SECT_SHOW_NM;
    case 123: return ID_SECT_SHOW_STIFFNESS;
    default: return ID_SECT_SHOW_CAPACITY;
  }
}

UINT CTvxKolm1Doc::GetWarningMessageId(UINT bit, int index) { return SectWarningMessageId(bit, index); }
