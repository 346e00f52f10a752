#include "programs/rcgirder/app/rcg_document.h"

#include <algorithm>

#include "beam/statics_ui/beam_tree.h"
#include "engine/statics/list_ids.h"
#include "framework/records/input_limits.h"
#include "framework/records/undo.h"
#include "framework/shell/app.h"
#include "framework/shell/doc_template.h"
#include "framework/shell/main_frame.h"
#include "framework/shell/shell_ids.h"
#include "framework/shell/tree_view.h"
#include "platform/core/archive.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"
#include "platform/core/time.h"
#include "platform/ui/dialog.h"
#include "programs/rcgirder/app/rcg_app_ids.h"
#include "programs/rcgirder/calculation/rcg_calc.h"
#include "programs/rcgirder/model/rcg_requirements.h"
#include "programs/rcgirder/model/rcg_reinforcement.h"
#include "programs/rcgirder/model/rcg_results.h"
#include "programs/rcgirder/ui/rcg_print_dialog.h"

TVX_IMPLEMENT_DYNCREATE(CTvxRudalDoc, CBjelkeDocument)

namespace {

RcgCalculationDialog g_calculationDialog = nullptr;
RcgScheduleDialog g_scheduleDialog = nullptr;
RcgExportNotice g_exportNotice = nullptr;

// Calculation-state bits of the concrete results.
constexpr int kStateMinimum = 0x08;
constexpr int kStateCapacity = 0x40;
constexpr int kStateQuantities = 0x80;
constexpr int kStateCracks = 0x100;
// Files before this version hold minimum results of another rule set.
constexpr int kMinimumResultsVersion = 613;

// Change views of the root record and of the span list that this program adds.
constexpr int kRootViewCapacity = 5;
constexpr int kSpanListRequired = 4;
constexpr int kSpanRequired = 2;

// Pictures of the tree, by the selected image of the beam's list.
constexpr int kImageFolder = 5;
constexpr int kImageData = 11;
constexpr int kImageBars = 20;
constexpr int kImageResults = 41;
constexpr int kImageServiceability = 44;
constexpr int kImageText = 2;

// One entry of "Kapasitetskontroll": its state bit, label, the change view
// of the span list (or of another source) and of its span children.
struct CapacityEntry {
  int bit;
  UINT label;
  int listView;
  int spanView;  // -1: no span children
  int image;
  enum Source { spans, requirements, quantities } source = spans;
};

const CapacityEntry kEntries[] = {
    {kStateCapacity, IDS_RCG_TREE_SUMMARY, 3, 1, kImageResults},
    {kStateCapacity, IDS_RCG_TREE_MOMENT_BOTTOM, 5, 3, kImageResults},
    {kStateCapacity, IDS_RCG_TREE_MOMENT_TOP, 6, 4, kImageResults},
    {kStateCapacity, IDS_RCG_TREE_SHEAR, 7, 5, kImageResults},
    {kStateCracks, IDS_RCG_TREE_CRACK, 8, 6, kImageServiceability},
    {kStateCracks, IDS_RCG_TREE_STRESS, 9, 7, kImageServiceability},
    {kStateMinimum, IDS_RCG_TREE_REQUIREMENTS, 0, -1, kImageText, CapacityEntry::requirements},
    {kStateCapacity, IDS_RCG_TREE_FLANGES, 12, -1, kImageBars},
    {kStateQuantities, IDS_RCG_TREE_QUANTITIES, 0, -1, kImageText, CapacityEntry::quantities},
};

CTvxDataSource* EntrySource(CBetBjelkeTvxRec* root, const CapacityEntry& entry) {
  switch (entry.source) {
    case CapacityEntry::requirements: return root->GetRequirements();
    case CapacityEntry::quantities: return root->GetQuantities();
    default: return root->GetSpans();
  }
}

// Inserts an item of a source's change view below a parent, making the
// change view (with its views) and linking it below the parent's when asked.
CTreeItemRef AddItem(CTreeCtrlEx& tree, const std::string& text, int image, CTvxDataSource* source, int key,
                     const CTreeItemRef& parent, HTREEITEM after = TVI_LAST) {
  CTvxChangeView* view = source ? source->GetChangeView(key, false) : nullptr;
  if (view) {
    BeamChooseViews(*view);
    CTvxChangeView* parentView = parent.GetChangeView();
    if (parentView && !view->GetParent()) parentView->InsertChild(view, nullptr);
  }
  return tree.InsertItem(text, image - 1, image, view, parent.IsEmpty() ? TVI_ROOT : parent.GetHandle(), after);
}

// One child per span, "Feltnummer: n", each the span's change view `key`.
void AddSpanChildren(CTreeCtrlEx& tree, CStatBjelkTvxRec* root, const CTreeItemRef& parent, int key, int image) {
  CTvxRecordList* spans = root->GetSpans();
  for (int i = 0; spans && i < spans->GetCount(); ++i)
    AddItem(tree, BeamSpanLabel(i), image, spans->GetRecord(i), key, parent);
}

// Deletes the items of a change view; unlinks it once no item shows it.
void RemoveItemsOf(CTreeCtrlEx& tree, CTvxChangeView* view) {
  if (!view) return;
  for (CTreeItemRef item = tree.FindItemOfChangeView(view); !item.IsEmpty(); item = tree.FindItemOfChangeView(view)) {
    if (HTREEITEM selected = tree.GetSelectedItem()) {
      CTreeItemRef sel(selected, &tree);
      for (CTreeItemRef p = sel; !p.IsEmpty(); p = p.GetParent())
        if (p == item) {
          item.GetParent().Select();
          break;
        }
    }
    item.Delete();
  }
  if (view->GetTreeNodeCount() == 0)
    if (CTvxChangeView* parent = view->GetParent()) parent->RemoveChild(view);
}

}  // namespace

void RcgSetCalculationDialog(RcgCalculationDialog dialog) { g_calculationDialog = dialog; }
void RcgSetScheduleDialog(RcgScheduleDialog dialog) { g_scheduleDialog = dialog; }
void RcgSetExportNotice(RcgExportNotice notice) { g_exportNotice = notice; }

std::string RcgExportProposal(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
  return path.substr(0, dot);
}

CTvxRudalDoc::CTvxRudalDoc() {
  auto* root = new CBetBjelkeTvxRec;
  SetRootRecord(root);
  root->CreateChildLists();
}

void CTvxRudalDoc::Serialize(CArchive& ar) {
  if (m_nExport) {
    if (!ar.IsStoring()) return;
    std::string text;
    if (CBetBjelkeTvxRec* root = GetGirder()) root->WriteBendingSchedule(text, CTime::GetCurrentTime());
    // A schedule with a value no bending machine can make is not written:
    // the user is told which bar, and an earlier file of the name stays.
    if (const std::string fault = RcgScheduleFault(); !fault.empty()) {
      AfxMessageBox(fault, MB_OK | MB_ICONERROR, 0);
      throw CUserException();
    }
    ar.Write(text.data(), static_cast<UINT>(text.size()));
    return;
  }
  CBjelkeDocument::Serialize(ar);
  if (ar.IsLoading() && GetFileVersion() < kMinimumResultsVersion && (GetCalcState() & kStateMinimum))
    SetCalcState(GetCalcState() & ~kStateMinimum);
}

void CTvxRudalDoc::SetPathName(const std::string& path, bool addToRecent) {
  if (m_nExport) return;
  CBjelkeDocument::SetPathName(path, addToRecent);
}

bool CTvxRudalDoc::HasInput() { return GetGirder() != nullptr; }

bool CTvxRudalDoc::ChooseCalculation() {
  CBetBjelkeTvxRec* root = GetGirder();
  if (!root) return false;
  // The command stays open: a beam that cannot be calculated yet is told why.
  if (const UINT missing = BeamMissingInputMessage(*root)) {
    AfxMessageBox(missing, MB_OK | MB_ICONINFORMATION);
    return false;
  }
  if (root->GetNationalAnnex() == 0) AfxMessageBox(IDS_RCG_DEFAULT_ANNEX_WARNING, MB_OK | MB_ICONEXCLAMATION);
  if (root->GetModelType() == BEAM_MODEL_STATICS) return CBjelkeDocument::ChooseCalculation();
  // What is chosen in the dialog is no undoable edit.
  CTvxUndoList* undo = GetUndoList();
  CTvxUndoLock lock(undo);
  CTvxUndoSuppression suppression(undo);
  return g_calculationDialog ? g_calculationDialog(*this) : true;
}

void CTvxRudalDoc::AfterCalculation(int result) {
  if (result == 0) {
    AfxMessageBox(IDS_BEAM_CALC_FAILED, MB_OK);
    return;
  }
  CBetBjelkeTvxRec* root = GetGirder();
  CTvxRecordList* requests = root ? root->GetModelList(TEK_LIST_CALC_REQUEST) : nullptr;
  auto* request = requests ? DynamicDowncast<CBetBjeBerRec>(requests->GetRecord(0)) : nullptr;
  UINT command = ID_BEAM_SHOW_SECTION_FORCES;
  // A run shows a result first: the capacity summary when it checked, else
  // the section forces.
  if (root && root->IsConcreteModel() && request && (request->m_capacity || request->m_deflections))
    command = ID_RCG_SHOW_SUMMARY;
  if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd)
    if (auto* frame = DynamicDowncast<CFrameWnd>(app->m_pMainWnd)) frame->ExecuteMenuCommand(command);
}

UINT CTvxRudalDoc::GetWarningMessageId(UINT bit, int index) { return RcgWarningMessageId(bit, index); }

void CTvxRudalDoc::OnPrintContents() {
  // A statics model keeps the statics dialog; the concrete ones add their choices.
  CBetBjeUtsDial dialog(GetBeam(), GetMainFrame());
  dialog.DoModal();
}

// ---- the record tree

void CTvxRudalDoc::BuildInputTree(CObject* treeObject) {
  CBjelkeDocument::BuildInputTree(treeObject);
  auto* tree = DynamicDowncast<CTreeCtrlEx>(treeObject);
  CBetBjelkeTvxRec* root = GetGirder();
  if (!tree || !root || root->GetModelType() == BEAM_MODEL_STATICS) return;
  CTvxChangeView* loadsView = root->GetChangeView(BEAM_VIEW_LOADS, true);
  CTreeItemRef loads = loadsView ? tree->FindItemOfChangeView(loadsView) : CTreeItemRef();
  if (loads.IsEmpty()) return;
  CTreeItemRef model = loads.GetParent();
  CTvxRecord* general = root->GetGeneralReinforcement();
  // "Armering" directly after the loads chapter, linked after it too.
  CTvxChangeView* armView = general ? general->GetChangeView(0, false) : nullptr;
  if (armView && !armView->GetParent())
    if (CTvxChangeView* top = GetTopTreeNode()) top->InsertChild(armView, loadsView);
  if (armView) BeamChooseViews(*armView);
  CTreeItemRef arm = tree->InsertItem(TvxLoadString(IDS_RCG_TREE_REINFORCEMENT), kImageFolder - 1, kImageFolder,
                                      armView, model.GetHandle(), loads.GetHandle());
  const int kind = root->GetModelType();
  const bool beam = kind == BEAM_MODEL_CONCRETE_BEAM;
  AddItem(*tree, TvxLoadString(IDS_RCG_TREE_GENERAL), kImageData, general, 1, arm);
  AddItem(*tree, TvxLoadString(IDS_RCG_TREE_BOTTOM_BARS), kImageBars, root->GetBottomBars(), 0, arm);
  AddItem(*tree, TvxLoadString(IDS_RCG_TREE_TOP_BARS), kImageBars, root->GetTopBars(), 0, arm);
  if (beam) {
    AddItem(*tree, TvxLoadString(IDS_RCG_TREE_FLANGE_BARS), kImageBars, root->GetFlangeBars(), 0, arm);
    AddItem(*tree, TvxLoadString(IDS_RCG_TREE_STIRRUPS), kImageBars, root->GetStirrups(), 0, arm);
  }
  AddItem(*tree, TvxLoadString(IDS_RCG_TREE_MIN_MAIN), kImageBars, root->GetSpans(), 10, arm);
  if (beam) AddItem(*tree, TvxLoadString(IDS_RCG_TREE_MIN_STIRRUPS), kImageBars, root->GetSpans(), 11, arm);
  CTvxRecordList* sections = root->GetReinforcementSections();
  CTreeItemRef all = AddItem(*tree, TvxLoadString(IDS_RCG_TREE_ALL_SECTIONS), 17, sections, 0, arm);
  // The sections' node lists them by name and follows the list.
  if (auto* node = DynamicDowncast<CHvnListNode>(all.GetNode()); node && sections) {
    node->CreateSpreadInfo(sections);
    node->SetLabelColumn(CArmSnittRec::colName, 0);
    node->Attach(kImageBars, true, 0, 0);
  }
}

void CTvxRudalDoc::UpdateCapacityTree(CTreeCtrlEx& tree, int previous, int state) {
  CBetBjelkeTvxRec* root = GetGirder();
  if (!root || root->GetModelType() == BEAM_MODEL_STATICS) return;
  const bool was = previous >= kStateMinimum, is = state >= kStateMinimum;
  if (!was && !is) return;
  if (was && !is) {
    RemoveCapacityChapter(tree);
    return;
  }
  CTreeItemRef chapter = m_pCapacity ? tree.FindItemOfChangeView(m_pCapacity) : CTreeItemRef();
  if (!was || chapter.IsEmpty()) {
    CTvxChangeView* modelView = root->GetChangeView(BEAM_VIEW_MODEL, true);
    CTreeItemRef model = modelView ? tree.FindItemOfChangeView(modelView) : CTreeItemRef();
    if (model.IsEmpty()) return;
    m_pCapacity = root->GetChangeView(kRootViewCapacity, false);
    if (m_pCapacity && !m_pCapacity->GetParent()) modelView->InsertChild(m_pCapacity, nullptr);
    chapter = tree.InsertItem(TvxLoadString(IDS_RCG_TREE_CAPACITY), kImageFolder - 1, kImageFolder, m_pCapacity,
                              model.GetHandle(), TVI_LAST);
    CTreeItemRef required = AddItem(tree, TvxLoadString(IDS_RCG_TREE_REQUIRED), kImageResults, root->GetSpans(),
                                    kSpanListRequired, chapter);
    AddSpanChildren(tree, root, required, kSpanRequired, kImageResults);
    previous = 0;  // a new chapter gets every entry the state holds
  }
  for (int i = 0; i < static_cast<int>(std::size(kEntries)); ++i) {
    const bool had = (previous & kEntries[i].bit) != 0, has = (state & kEntries[i].bit) != 0;
    if (has && !had) AddCapacityEntry(tree, chapter, i);
    if (had && !has) RemoveCapacityEntry(tree, i);
  }
  tree.Expand(chapter.GetHandle(), TVE_EXPAND);
}

void CTvxRudalDoc::AddCapacityEntry(CTreeCtrlEx& tree, const CTreeItemRef& chapter, int index) {
  const CapacityEntry& entry = kEntries[index];
  CBetBjelkeTvxRec* root = GetGirder();
  CTvxDataSource* source = EntrySource(root, entry);
  // The quantities chapter only when the record exists.
  if (!source) return;
  CTreeItemRef item = AddItem(tree, TvxLoadString(entry.label), entry.image, source, entry.listView, chapter);
  if (entry.spanView >= 0) AddSpanChildren(tree, root, item, entry.spanView, entry.image);
}

void CTvxRudalDoc::RemoveCapacityEntry(CTreeCtrlEx& tree, int index) {
  const CapacityEntry& entry = kEntries[index];
  CTvxDataSource* source = EntrySource(GetGirder(), entry);
  RemoveItemsOf(tree, source ? source->GetChangeView(entry.listView, true) : nullptr);
}

void CTvxRudalDoc::RemoveCapacityChapter(CTreeCtrlEx& tree) {
  if (!m_pCapacity) return;
  RemoveItemsOf(tree, m_pCapacity);
  m_pCapacity = nullptr;
}

// ---- commands

bool CTvxRudalDoc::OnBendingSchedule() {
  CBetBjelkeTvxRec* root = GetGirder();
  if (!root) return false;
  // The export reads the beam as a calculation does: a value no form lets in
  // (one from a file) stops it with the limits message, before anything is
  // asked or written.
  if (!TvxCheckInputLimits(GetRootRecord())) return false;
  if (g_scheduleDialog && !g_scheduleDialog(*this, root->GetModelType() == BEAM_MODEL_CONCRETE_SLAB)) return false;
  root->EnsureScheduleSettings();
  // The export's extension and writer hold until the scope ends, however.
  struct ExportScope {
    CTvxRudalDoc& doc;
    explicit ExportScope(CTvxRudalDoc& d) : doc(d) {
      doc.m_nExport = 1;
      if (g_exportNotice) g_exportNotice(true);
    }
    ~ExportScope() {
      doc.m_nExport = 0;
      if (g_exportNotice) g_exportNotice(false);
    }
  } scope(*this);
  std::string filter, ext = ".qzv";
  if (auto* app = DynamicDowncast<CTvxWinApp>(AfxGetApp())) app->GetFilterName(filter, true);
  const std::string suggested = RcgExportProposal(GetPathName().empty() ? GetTitle() : GetPathName()) + ext;
  std::string target;
  if (!TvxFileDialogs().GetSaveFileName(TvxLoadString(IDS_APP_TITLE), filter, suggested, target) || target.empty())
    return false;
  if (target.size() < ext.size() || target.compare(target.size() - ext.size(), ext.size(), ext) != 0)
    if (RcgExportProposal(target) == target) target += ext;
  // The export is no save of the document: it stays as modified as it was.
  const bool modified = IsModified();
  const bool written = CTvxDocument::OnSaveDocument(target);
  SetModifiedFlag(modified);
  return written;
}
