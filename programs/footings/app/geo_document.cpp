/*
 * Sets up new and opened footing documents and builds the tree that leads to their records and
 * results. A new document takes model, standard and title from the application, writes them to the
 * root record and only then gets its frame. BuildInputTree walks the chapters in display order and
 * inserts them through TreeBuilder; the first build also sets up the change views behind the
 * items, and later builds leave that setup alone. Which forms, formats and chapters appear depends
 * on the root's model type. Items for records are given their views by AddList or, one at a time,
 * by GeoConfigureRecordItem.
 */
#include "programs/footings/app/geo_document.h"

#include "framework/records/change_view.h"
#include "framework/records/record_list.h"
#include "framework/records/undo.h"
#include "framework/shell/alpha_views.h"
#include "framework/shell/app.h"
#include "framework/shell/doc_template.h"
#include "framework/shell/list_views.h"
#include "framework/shell/main_frame.h"
#include "framework/shell/splitter_frame.h"
#include "framework/shell/tree_view.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/model/problem.h"
#include "programs/footings/app/geo_app.h"
#include "programs/footings/model/footing_material.h"
#include "programs/footings/model/footings_root.h"
#include "programs/footings/report/print_contents.h"
#include "programs/footings/ui/calc_dialogs.h"

TVX_IMPLEMENT_DYNCREATE(CTvxHemsyWinDoc, CHvnDocument)

namespace {

// The tree's texts.
enum : UINT {
  IDS_GEO_TREE_MATERIAL = 1954,
  IDS_GEO_TREE_CONCRETE = 1001,
  IDS_GEO_TREE_SOIL = 3348,
  IDS_GEO_TREE_GEOMETRY = 3347,
  IDS_GEO_TREE_REINFORCEMENT = 1870,
  IDS_GEO_TREE_GEN_ARM = 1996,
  IDS_GEO_TREE_MINIMUM = 1990,
  IDS_GEO_TREE_LOADS = 3350,
  IDS_GEO_TREE_LOAD_CASES = 1501,
  IDS_GEO_TREE_COMBINATIONS = 1550,
  IDS_GEO_TREE_RESULTS = 3349,
  IDS_GEO_TREE_CALC_CASES = 1502,
  IDS_GEO_TREE_CALC_COMBINATIONS = 1503,
  IDS_GEO_TREE_STABILITY = 1866,
  IDS_GEO_TREE_BEARING = 1722,
  IDS_GEO_TREE_CAPACITY = 1994,
  IDS_GEO_TREE_CRACK = 3222,
  IDS_GEO_TREE_COLUMN = 1878,
  IDS_GEO_TREE_PUNCHING = 1783,
};

// The views of a tree item: alphanumeric (by class name, none while the
// program has no such form), graphic and the clipboard format.
struct Views {
  const char* alpha = nullptr;
  // The drawing shown for an item unless its caller names another one.
  const char* graphic = "CRarovaGrafView";
  const char* format = nullptr;
  DWORD alphaFlags = 0;
};

// The view classes are looked up by name at run time, so a renamed class must be renamed in these
// strings as well; the compiler will not notice a mismatch.
void Configure(CTvxChangeView& view, const Views& v) {
  view.SetAlphaView(v.alpha ? CRuntimeClass::FromName(v.alpha) : nullptr, v.alphaFlags);
  view.SetGraphicView(CRuntimeClass::FromName(v.graphic), 0);
  // The tree hands the selected record to the form.
  view.SetExtraFlags(view.GetExtraFlags() | TVX_EXTRA_BIND_VIEW);
  if (v.format) view.AddClipboardFormat(TvxRegisterClipboardFormat(v.format));
}

// Inserts the items of one build; only the first build configures the nodes.
struct TreeBuilder {
  CTreeCtrlEx& tree;
  // True during the first build only. It keeps later builds from configuring and linking the same
  // change views again.
  bool create;

  // The key tells several views of one source apart: the material record serves the materials
  // chapter with key 1 and the concrete item with key 0. Without a source the item is still
  // inserted, with its text but no view.
  CTreeItemRef Add(UINT textId, int image, int selectedImage, CTvxDataSource* source, int key,
                   const CTreeItemRef& parent, const Views& views) {
    CTvxChangeView* view = source ? source->GetChangeView(key, !create) : nullptr;
    if (view && create) {
      Configure(*view, views);
      // The view is linked under its parent's view, so a parent must be added before its children.
      // An empty parent has no view and the item goes to the top of the tree.
      if (CTvxChangeView* parentView = parent.GetChangeView()) parentView->InsertChild(view, parentView);
    }
    // Items are appended last, so the order of the calls is the order on the screen.
    return tree.InsertItem(TvxLoadString(textId), image, selectedImage, view,
                           parent.IsEmpty() ? TVI_ROOT : parent.GetHandle(), TVI_LAST);
  }

  // A list chapter with one child item per record, labelled by a column.
  CTreeItemRef AddList(UINT textId, int image, CTvxRecordList* list, int key, const CTreeItemRef& parent,
                       const Views& views, int labelColumn, int childImage, int childKey, const Views& childViews) {
    // The selected picture is the one after the plain picture: a chapter with image 28 uses 29
    // when selected.
    CTreeItemRef item = Add(textId, image, image + 1, list, key, parent, views);
    auto* node = DynamicDowncast<CHvnListNode>(item.GetNode());
    // With no list, or a node that is not a list node, the chapter stays as a plain item without
    // children.
    if (!node || !list) return item;
    node->CreateSpreadInfo(list);
    node->SetLabelColumn(labelColumn, 0);
    // Attach comes after the label column is set and before the loop, which walks the chapter's
    // child items.
    node->Attach(childImage, create, childKey, 3);
    if (create)
      for (CTreeItemRef c = item.GetChild(); !c.IsEmpty(); c = c.GetNextSibling())
        if (CTvxChangeView* v = c.GetChangeView()) Configure(*v, childViews);
    return item;
  }
};

// Any model other than wall and pad gets the strip form.
const char* LoadCaseView(int model) {
  return model == GEO_MODEL_WALL ? "CLastStotteView" : model == GEO_MODEL_PAD ? "CLastFundView" : "CLastStripeView";
}

// The views of one record's item under the load cases, the combinations or
// the calculated cases and combinations (`results`).
Views RecordViews(CTvxDataSource* source, int model, bool results) {
  // A load case whose kind is set is a calculated one and gets the result form whatever `results`
  // says. That argument decides only for combinations, which lie under both the loads and the
  // results; a plain load case gets the input form of the model.
  if (auto* loadCase = dynamic_cast<CLastGeoRec*>(source);
      loadCase && loadCase->GetInt(CLastGeoRec::colKind) != CALC_CASE_NONE)
    return {.alpha = "CBerLastGeoAlfaView", .graphic = "CRarovaStabilResultGrafView"};
  if (dynamic_cast<CKombTvxRec*>(source))
    return results ? Views{.alpha = "CKombGeoResultView", .graphic = "CRarovaStabilResultGrafView"}
                   : Views{.alpha = "CKombGeoAlfaView"};
  return {.alpha = LoadCaseView(model)};
}

}  // namespace

// Acts only on load cases and combinations whose item has no form yet. An item that already has
// one returns early and keeps its views.
void GeoConfigureRecordItem(CTvxChangeView& view, CTvxRarovaKjor* root, bool results) {
  CTvxDataSource* source = view.GetSource();
  const bool record = dynamic_cast<CLastGeoRec*>(source) || dynamic_cast<CKombTvxRec*>(source);
  // A new record's item takes over its chapter's graphic view, not its form.
  if (!record || view.GetAlphaViewClass() || !root) return;
  const Views views = RecordViews(view.GetSource(), root->GetModelType(), results);
  Configure(view, views);
}

CTvxHemsyWinDoc::CTvxHemsyWinDoc() {
  chooseCalculation = [](CTvxHemsyDoc& doc) {
    CTvxRarovaKjor* root = doc.GetRoot();
    CWinApp* app = AfxGetApp();
    // Without a root the pad model stands in, and without an application the dialog gets no parent
    // window.
    return FootingsChooseCalculation(doc, root ? root->GetModelType() : GEO_MODEL_PAD, app ? app->m_pMainWnd : nullptr);
  };
  // Gives the template id of the form now shown, or 0 when there is no frame or the view in it is
  // no form. The frame is looked up at each call, so no pointer to it is kept.
  activeViewDialog = [this]() {
    C3WaySplitterFrame* frame = TvxFindDocumentFrame(this);
    auto* form = frame ? DynamicDowncast<CHvnAlfaFormView>(frame->GetAlphaView()) : nullptr;
    return form ? static_cast<int>(form->GetTemplateId()) : 0;
  };
  sendCommand = [this](UINT command) {
    if (C3WaySplitterFrame* frame = TvxFindDocumentFrame(this)) frame->ExecuteCommand(command);
  };
}

bool CTvxHemsyWinDoc::OnNewDocument() {
  if (CTvxHemsyApp* app = GeoGetApp()) {
    // -1 means no model was chosen in this session; the wall is then used.
    m_newModel = app->m_nDefaultModel >= 0 ? app->m_nDefaultModel : GEO_MODEL_WALL;
    m_newStandard = app->m_nDefaultStandard;
    // The values are fetched before the base class sets up the document. Without a title from the
    // user the model's name is used.
    m_title = app->m_strNewTitle.empty() ? TvxLoadString(GeoModelNameId(m_newModel)) : app->m_strNewTitle;
  }
  if (!CHvnDocument::OnNewDocument()) return false;
  CTvxRarovaKjor* root = GetRoot();
  if (!root) return false;
  root->SetModelType(m_newModel);
  // Written with flags 0, where the menu command passes its own write flags for a change by the
  // user.
  root->SetStandard(m_newStandard, 0);
  if (!m_title.empty()) {
    // The title goes to two places: the document's own text and the header column of the root
    // record.
    SetContentText(m_title.c_str());
    root->StoreString(m_title, CKjoringRecord::colHeaderDocumentText);
  }
  // Setting up the document is no edit of the user's.
  if (CTvxUndoList* undo = GetUndoList()) undo->Clear();
  SetModifiedFlag(false);
  // The frame comes last, when model, standard and title are in place, the undo list is empty and
  // the document counts as unmodified.
  return CreateFrame();
}

bool CTvxHemsyWinDoc::OnOpenDocument(const std::string& path) {
  if (!CTvxHemsyDoc::OnOpenDocument(path)) return false;
  EnsurePrintContents();
  return true;
}

// The report writer of the main frame prints through record 0 of this list and gives no report
// when the list is empty. A list that already holds a record is left as it is, so repeated calls
// add nothing.
void CTvxHemsyWinDoc::EnsurePrintContents() {
  CTvxRarovaKjor* root = GetRoot();
  CTvxRecordList* list = root ? *root->GetListSlot(GEO_LIST_PRINT_CONTENTS) : nullptr;
  if (!list || list->GetCount() > 0) return;
  // Held until the function returns, so that both the creation and the append happen under the
  // lock.
  CTvxUndoLock lock(GetUndoList());
  if (CTvxRecord* contents = root->CreateRecord(list, 0, 0)) list->Append(contents, 0, nullptr);
}

void CTvxHemsyWinDoc::BuildInputTree(CObject* treeObject) {
  auto* tree = DynamicDowncast<CTreeCtrlEx>(treeObject);
  CTvxRarovaKjor* root = GetRoot();
  CRarovaProblem* problem = GetProblem();
  if (!tree || !root || !problem) return;
  const int model = root->GetModelType();
  const bool wall = model == GEO_MODEL_WALL, pad = model == GEO_MODEL_PAD;
  // A stored top node means the views were set up by an earlier build. The node is stored below,
  // once the top item has its view, and from then on each build only inserts items.
  const bool create = GetTopTreeNode() == nullptr;
  TreeBuilder b{*tree, create};

  CTreeItemRef top = b.Add(GeoModelNameId(model), 1, 2, root, 0, {}, {.alpha = "CBMat2GeotView"});
  if (create)
    if (CTvxChangeView* node = top.GetChangeView()) {
      node->SetTreeOwner(true);
      SetTopTreeNode(node);
    }
  CTvxRecord* material = root->GetMaterialRecord();
  const Views materialViews{.alpha = "CBMat2GeotView", .format = "HVNW-EU Rarova Materialdata", .alphaFlags = 2};
  // Chapter and concrete item open the same form on the same record; the chapter differs by its
  // key and by its form flags of 2, and it holds the soil item as well.
  CTreeItemRef materials = b.Add(IDS_GEO_TREE_MATERIAL, 10, 11, material, 1, top, materialViews);
  b.Add(IDS_GEO_TREE_CONCRETE, 10, 11, material, 0, materials,
        {.alpha = "CBMat2GeotView", .format = "HVNW-EU Rarova Materialdata"});
  // Pad and strip share one soil form and one clipboard format; only the wall has its own.
  b.Add(IDS_GEO_TREE_SOIL, 40, 41, root->GetSoilRecord(), 0, materials,
        wall ? Views{.alpha = "CGJordStotteView", .format = "HVNW-EU Rarova Jorddata Støttemur"}
             : Views{.alpha = "CGJordFundView", .format = "HVNW-EU Rarova Jorddata Fundament"});
  const char* geometryView = wall ? "CGStotteProblemView" : pad ? "CGFundamentProblemView" : "CGStripeProblemView";
  // The wall has no format here, and Configure then adds none to the view.
  const char* geometryFormat = wall ? nullptr : pad ? "HVNW Rarova Geometri Fundament" : "HVNW Rarova Geometri Stripe";
  b.Add(IDS_GEO_TREE_GEOMETRY, 13, 14, problem, 0, top, {.alpha = geometryView, .format = geometryFormat});

  // The reinforcement chapter.
  struct BarViews {
    UINT text;
    const char* view;
    const char* format;
  };
  const BarViews main = wall  ? BarViews{1483, "CLArmSGeoStotSalView", "HVNW Rarova StrekkArmering StøttemurSal"}
                        : pad ? BarViews{1482, "CLArmSGeoFundBreView", "HVNW Rarova StrekkArmering FundamentBre"}
                              : BarViews{1485, "CLArmSGeoStriView", "HVNW Rarova StrekkArmering Stripe"};
  // One bar list feeds both the chapter, with key 1, and its item below, with key 0.
  CTvxRecordList* mainBars = root->GetMainBarList(true);
  CTreeItemRef bars =
      b.Add(IDS_GEO_TREE_REINFORCEMENT, 19, 20, mainBars, 1, top, {.alpha = main.view, .alphaFlags = 2});
  const Views genArm = wall  ? Views{.alpha = "CGStotArmView", .format = "HVNW-EU Rarova Generell Armering Støttemur"}
                       : pad ? Views{.alpha = "CGFundArmView", .format = "HVNW-EU Rarova Generell Armering Fundament"}
                             : Views{.alpha = "CGStriArmView", .format = "HVNW-EU Rarova Generell Armering Stripe"};
  b.Add(IDS_GEO_TREE_GEN_ARM, 16, 17, root->GetGenArmList(), 0, bars, genArm);
  b.Add(main.text, 19, 20, mainBars, 0, bars, {.alpha = main.view, .format = main.format});
  // The list itself decides whether the item appears: a null list leaves it out, with no test of
  // the model.
  if (CTvxRecordList* along = root->GetMainBarList(false))
    b.Add(1484, 22, 23, along, 0, bars,
          {.alpha = "CLArmSGeoFundLenView", .format = "HVNW Rarova StrekkArmering FundamentLen"});
  // Also shown only when the list exists. It is labelled and viewed as wall bars for the wall and
  // as column bars otherwise.
  if (CTvxRecordList* wallBars = root->GetColumnOrWallBarList())
    b.Add(wall ? 1481 : 1486, 25, 26, wallBars, 0, bars,
          wall ? Views{.alpha = "CLArmSGeoStotMurView", .format = "HVNW Rarova StrekkArmering StøttemurMur"}
               : Views{.alpha = "CSArmSGeoView", .format = "HVNW Rarova SøyleArmering"});
  // The root is the source of three items, told apart by key: 0 for the top, 1 for the loads
  // chapter and 2 here.
  b.Add(IDS_GEO_TREE_MINIMUM, 7, 8, root, 2, bars, {.alpha = wall ? "CGMinArmStotteView" : "CGMinArmFundamView"});

  // Loads: the cases and the combinations, one item each.
  const char* const loadFormat = wall  ? "HVNW-EU Rarova Laster Støttemur"
                                 : pad ? "HVNW Rarova Laster Fundament"
                                       : "HVNW Rarova Laster Stripe";
  CTreeItemRef loads = b.Add(IDS_GEO_TREE_LOADS, 4, 5, root, 1, top, {.alpha = "CLastListView"});
  // Load cases take their label from column 2 and combinations from column 1.
  b.AddList(IDS_GEO_TREE_LOAD_CASES, 28, problem->GetLoadCaseList(), 0, loads,
            {.alpha = "CLastListView", .format = loadFormat}, 2, 32, 0, {.alpha = LoadCaseView(model)});
  // This list appears twice, under the loads with key 0 and under the results with key 1, for the
  // chapter and its children alike. The separate keys let the same combination have an input form
  // in one place and a result form in the other.
  CTvxRecordList* combinations = problem->GetList(TEK_LIST_COMBINATIONS);
  b.AddList(IDS_GEO_TREE_COMBINATIONS, 34, combinations, 0, loads,
            {.alpha = "CKombListView", .format = "HVNW Rarova Kombinasjoner"}, 1, 38, 0, {.alpha = "CKombGeoAlfaView"});

  // The results.
  CTreeItemRef results = b.Add(IDS_GEO_TREE_RESULTS, 4, 5, problem->GetList(GEO_LIST_SOIL_PRESSURE), 1, top,
                               {.graphic = "CRarovaStabilResultGrafView"});
  // Calculated cases use one form for all three models, while the input cases above choose theirs
  // by model.
  b.AddList(IDS_GEO_TREE_CALC_CASES, 28, problem->GetList(GEO_LIST_CALCULATED_CASES), 0, results,
            {.alpha = "CBerLastListView", .graphic = "CRarovaStabilResultGrafView"}, 2, 32, 0,
            {.alpha = "CBerLastGeoAlfaView", .graphic = "CRarovaStabilResultGrafView"});
  b.AddList(IDS_GEO_TREE_CALC_COMBINATIONS, 34, combinations, 1, results,
            {.alpha = "CBerKombListView", .graphic = "CRarovaStabilResultGrafView"}, 1, 38, 1,
            {.alpha = "CKombGeoResultView", .graphic = "CRarovaStabilResultGrafView"});
  // The strip uses the wall's forms for stability and bearing; only the pad has its own.
  b.Add(IDS_GEO_TREE_STABILITY, 43, 44, problem->GetList(GEO_LIST_STABILITY), 0, results,
        {.alpha = pad ? "CGStabilFundamView" : "CGStabilStotteView", .graphic = "CRarovaStabilResultGrafView"});
  b.Add(IDS_GEO_TREE_BEARING, 43, 44, problem->GetList(GEO_LIST_BEARING), 0, results,
        {.alpha = pad ? "CGGrunnbrFundamView" : "CGGrunnbrStotteView", .graphic = "CRarovaStabilResultGrafView"});
  b.Add(IDS_GEO_TREE_CAPACITY, 46, 47, problem->GetList(GEO_LIST_CAPACITY), 0, results,
        {.alpha = "CGeoKapBDResultView", .graphic = "CRarovaResultGrafView"});
  b.Add(IDS_GEO_TREE_CRACK, 46, 47, problem->GetList(GEO_LIST_CRACK), 0, results,
        {.alpha = "CGeoRisBDResultView", .graphic = "CRarovaResultRissGrafView"});
  // Column and punching results are listed for the pad only.
  if (pad) {
    b.Add(IDS_GEO_TREE_COLUMN, 49, 50, root->GetColumnResultList(), 0, results,
          {.alpha = "CGeoKapSResultView", .graphic = "CRarovaResultGrafView"});
    b.Add(IDS_GEO_TREE_PUNCHING, 52, 53, root->GetPunchingList(), 0, results,
          {.alpha = "CBTArmSkGeoView", .graphic = "CRarovaGjennomGrafView"});
  }
  // Done after the children are in, as a tree item without children has nothing to expand.
  tree->Expand(top.GetHandle(), TVE_EXPAND);
}
