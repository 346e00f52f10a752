/*
 * Holds a punching calculation as a document, from its creation to the display of its results. The
 * constructor creates the run record, OnNewDocument fills it with default data, and BuildInputTree
 * turns its parts into tree items with a form and a graphic view each. RunCalculation hands the
 * document to the calculation, and AfterCalculation reads a result of 0 as failure. The run record
 * is the shared state: the tree, the calculation and the input check all work on it.
 */
#include "programs/slabpunch/app/gjen_document.h"

#include "framework/records/change_view.h"
#include "framework/records/undo.h"
#include "framework/shell/app.h"
#include "framework/shell/doc_template.h"
#include "framework/shell/main_frame.h"
#include "framework/shell/tree_view.h"
#include "framework/shell/view.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"
#include "programs/slabpunch/app/gjen_app.h"
#include "programs/slabpunch/model/model_document.h"
#include "programs/slabpunch/report/report.h"
#include "programs/slabpunch/ui/gjen_ui_ids.h"
#include "beam/statics_ui/beam_core_ids.h"

TVX_IMPLEMENT_DYNCREATE(CTvxTornaDoc, CHvnDocument)

namespace {

// Graphic flags of the input items (the editor frame embedded in the pane).
constexpr DWORD kEditorFlags = 63;
// The tree hands the selected node to the form (AttachChangeView).
constexpr DWORD kHandsNodeToForm = TVX_EXTRA_BIND_VIEW;

// Inserts the items of one build; only the first build configures the nodes.
struct TreeBuilder {
  CTreeCtrlEx& tree;
  bool create;

  // Adds one item and returns its reference, which later calls take as parent, so parents must be
  // added before their children. A null source still gives an item, but one with no change view
  // behind it. On a later build the existing configuration is left alone and just the tree item is
  // inserted.
  CTreeItemRef Add(UINT textId, int image, int selectedImage, CTvxDataSource* source, const CTreeItemRef& parent,
                   const char* alpha, const char* graphic, DWORD graphicFlags, DWORD extraFlags = 0,
                   const char* format = nullptr) {
    CTvxChangeView* view = source ? source->GetChangeView(0, !create) : nullptr;
    if (view && create) {
      view->SetAlphaView(CRuntimeClass::FromName(alpha), 0);
      view->SetExtraFlags(extraFlags);
      // Until the slab's graphic editor is there, the input items show the plan.
      const CRuntimeClass* graphicClass = CRuntimeClass::FromName(graphic);
      // The flags belong to the editor frame, so they are cleared with it; the plan then gets 0,
      // the same value the result items pass for it.
      if (!graphicClass) {
        graphicClass = CRuntimeClass::FromName("CGjennomDekkGrafView");
        graphicFlags = 0;
      }
      view->SetGraphicView(graphicClass, graphicFlags);
      if (format) view->AddClipboardFormat(TvxRegisterClipboardFormat(format));
      // The root item is added with an empty parent and is not linked here; its children are, in
      // the order of the calls.
      if (CTvxChangeView* parentView = parent.GetChangeView()) parentView->InsertChild(view, nullptr);
    }
    return tree.InsertItem(TvxLoadString(textId), image, selectedImage, view,
                           parent.IsEmpty() ? TVI_ROOT : parent.GetHandle(), TVI_LAST);
  }
};

}  // namespace

CTvxTornaDoc::CTvxTornaDoc() {
  auto* run = new CTvxGjennomKjor;
  // The record becomes the document's root before its child lists are created, so they are built
  // on a record already in place.
  SetRootRecord(run);
  run->CreateChildLists();
}

CTvxTornaDoc::~CTvxTornaDoc() {
  // The named scope lasts to the end of the body, so the root record is let go while the closing
  // mode is on. Left to the base destructor, that would happen after the mode had ended.
  CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
  SetRootRecord(nullptr);
}

bool CTvxTornaDoc::OnNewDocument() {
  if (!CHvnDocument::OnNewDocument()) return false;
  CTvxGjennomKjor* run = GetRun();
  if (run) {
    run->EnsureDefaultRecords();
    CTvxTornaApp* app = GjenGetApp();
    // Written with flags 0, unlike the menu command, which passes its validation and undo flags.
    // The fallback 1 equals the initial value of the application's m_nNewAnnex.
    run->SetAnnex(app ? app->GetNewAnnex() : 1, 0);
    m_strName = TvxLoadString(IDS_GJEN_TITLE);
    SetContentText(m_strName.c_str());
    run->StoreString(m_strName, CKjoringRecord::colHeaderDocumentText);
  }
  // Setting up the document is no edit of the user's.
  if (CTvxUndoList* undo = GetUndoList()) undo->Clear();
  SetModifiedFlag(false);
  // The frame comes last, so its views open on a filled record and an unmodified document.
  return CreateFrame();
}

int CTvxTornaDoc::RunCalculation() {
  // Returns the same 0 that AfterCalculation reports as a failed calculation. Warnings of the
  // previous run are dropped only once there is input to calculate.
  if (!HasInput()) return 0;
  ForgetWarnings();
  return GjenRunCalculation(*this);
}

void CTvxTornaDoc::AfterCalculation(int result) {
  if (result == 0) {
    AfxMessageBox(IDS_GJEN_CALC_FAILED, MB_OK);
    return;
  }
  // The result command goes through the main frame, and CGjen3WaySplitter has the row that answers
  // it. Without a main window that is a frame, the results are simply not brought up.
  if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd)
    if (auto* frame = DynamicDowncast<CFrameWnd>(app->m_pMainWnd)) frame->ExecuteMenuCommand(ID_GJEN_SHOW_RESULTS);
}

bool CTvxTornaDoc::IsLoadableVersion(DWORD& loadFlags) {
  CHvnDocument::IsLoadableVersion(loadFlags);
  // Clearing the state also clears the kGjenResultsValid bits, so the report treats such results
  // as not valid. With the limit at 604, a file of version 603 is cleared and one of version 604
  // keeps its state.
  if (GetFileVersion() < GJEN_VERSION_SUMMARIES) SetCalcState(0);
  return true;
}

bool CTvxTornaDoc::HasInput() { return GjenHasInput(GetRun()); }

UINT CTvxTornaDoc::GetWarningMessageId(UINT bit, int index) { return GjenWarningMessageId(bit, index); }

void CTvxTornaDoc::BuildInputTree(CObject* treeObject) {
  auto* tree = DynamicDowncast<CTreeCtrlEx>(treeObject);
  CTvxGjennomKjor* run = GetRun();
  if (!tree || !run) return;
  // Must be read before the root is added, because the first build sets the top node a few lines
  // below. From then on create is false, and further builds reuse the configured views.
  const bool create = GetTopTreeNode() == nullptr;
  TreeBuilder b{*tree, create};
  CTreeItemRef root = b.Add(IDS_GJEN_TITLE, 1, 2, run, {}, "CGGeomAlfaView", "CGjenGrafiskFrame", kEditorFlags);
  if (create)
    if (CTvxChangeView* top = root.GetChangeView()) {
      top->SetTreeOwner(true);
      SetTopTreeNode(top);
    }
  // The two numbers are the normal and selected picture, indexes into the list
  // CGjenTreeControlView loads. Here 10 and 11 fall in its material group, 9 to 11, so reordering
  // that list changes the pictures of these items.
  b.Add(IDS_BEAM_TREE_MATERIAL, 10, 11, run->GetMaterial(), root, "CBMat2GjenView", "CGjenGrafiskFrame", kEditorFlags,
        0, GJEN_FORMAT_MATERIAL);
  b.Add(IDS_GJEN_GEOMETRY, 13, 14, run->GetOpenings(), root, "CGGeomAlfaView", "CGjenGrafiskFrame", kEditorFlags, 0,
        "HVNW-EU Gjennom Geometri");
  b.Add(IDS_GJEN_TREE_BARS, 19, 20, run->GetTensionBars(0), root, "CGjenStrekkArmView", "CGjenGrafiskFrame",
        kEditorFlags, 0, GJEN_FORMAT_BARS);
  b.Add(IDS_GJEN_FORCES, 22, 23, run->GetForces(), root, "CGjenKrefterView", "CGjenGrafiskFrame", kEditorFlags, 0,
        GJEN_FORMAT_LOADS);
  CTreeItemRef results = b.Add(IDS_GJEN_TREE_RESULTS, 4, 5, run->GetPlateStatics(), root, "CGjenSkjaerArmView",
                               "CGjennomDekkGrafView", 0, kHandsNodeToForm);
  b.Add(IDS_GJEN_MIN_SHEAR, 7, 8, run->GetMinShearReinforcement(), results, "CGjenMinArmView", "CGjennomDekkGrafView",
        0, kHandsNodeToForm);
  // Passes no extra flags, so unlike the two items above it does not hand its node to the form.
  b.Add(IDS_GJEN_RESULTS, 7, 8, run->GetResults(), results, "CGjenEUResultView", "CGjennomDekkGrafView", 0);
  // Expanded after the items are in, since a tree item without children has nothing to open.
  tree->Expand(root.GetHandle(), TVE_EXPAND);
}

void CTvxTornaDoc::UpdateAllViews(CObject* sender, std::intptr_t hint, CObject* object) {
  // A sender that is not a view becomes null here, while hint and object pass through unchanged.
  TvxUpdateAllViews(*this, DynamicDowncast<CView>(sender), hint, object);
}
