/*
 * Builds the tree of check boxes that decides what the statics printout holds, and ties the boxes
 * to cells of the output-contents record. Two column layouts do the tying: one for the contents
 * record itself, one with a row per combination choice, and both append a view column per span
 * whose cell lives in a sub-record. InitControls attaches the layouts first, then hangs refresh
 * destinations on their columns, and then adds the items that point into them. The preset buttons
 * work on the finished tree through the group number each item carries as its tag.
 */
#include "beam/statics_ui/beam_printout_dialog.h"

#include "beam/statics_ui/beam_printout_ids.h"
#include "engine/statics/beam_run_record.h"
#include "engine/statics/combinations.h"
#include "framework/records/framework_messages.h"
#include "framework/records/tvx_helpers.h"
#include "platform/core/resources.h"

TVX_IMPLEMENT_DYNAMIC(CStaBjeUtsDial, CTvxCheckTreeDialog)

namespace {

// Tag of the pure headings. It equals none of the preset groups 0 to 2, so no preset button
// matches them; GetItemGroup also answers it when an item has no binding.
constexpr int kNoGroup = -1;
// Combination type for which InitControls builds no branch.
constexpr int kNotCalculated = -2;

// A value of the printout changed (here or elsewhere): the check boxes show
// the record again.
class TreeRefresh : public CTvxDataDestination {
 public:
  // The tree is borrowed, not owned, so it must outlive this destination.
  explicit TreeRefresh(CTreeCtrlEx* tree) : m_pTree(tree) {}
  void* GetTarget() override { return m_pTree; }
  // The changed cell is not looked at: a change in any followed column asks the whole tree to show
  // its values again, and SendMessage returns only when the tree has handled that.
  void OnCellChanged(CTvxDataCell&) override { m_pTree->SendMessage(TVX_MSG_SHOW_VALUES, 0, 0); }
  // Row events are ignored, since the tree items hold row numbers fixed when InitControls ran and
  // a refresh of the ticks would not rebuild them.
  void OnRowInserted(CTvxRecordRow&) override {}
  void OnRowsRemoved(CTvxRecordRange&) override {}
  void OnRowsSelected(CTvxSelectRange&) override {}
  void OnSorted(CTvxDataSource*) override {}

 private:
  CTreeCtrlEx* m_pTree;
};

// Each column gets a destination of its own, handed to the layout. The count has to include the
// span columns: with 3 spans the contents layout needs 18 + 3 = 21.
void FollowColumns(CTvxSpreadInfo& info, int count, CTreeCtrlEx* tree) {
  for (int column = 0; column < count; ++column) info.SetColumnDestination(column, new TreeRefresh(tree));
}

}  // namespace

// ---------------------------------------------------------------- layouts

void CStaBjeUtsInfo::Attach(CStaBjeUtsRec* contents) {
  m_pContents = contents;
  CTvxSpreadInfo::AttachSource(contents);
  SetMainSource(contents);
  // View and record columns are equal here, which is why InitControls can pass the record's own
  // column constants as view columns.
  for (int column = 0; column < CStaBjeUtsRec::kColumnCount; ++column) SetColumn(column, column);
  const int spans = contents && contents->GetSpanChoices() ? contents->GetSpanChoices()->GetCount() : 0;
  // The -1 stands where a column of the row record would be; GetSubRecord supplies the span choice
  // whose colPrint is shown instead.
  for (int n = 0; n < spans; ++n) SetColumn(kFirstSpanColumn + n, -1, CFeltValgRec::colPrint);
}

CTvxRecord* CStaBjeUtsInfo::GetSubRecord(int viewColumn, CTvxRecord* rowRecord) {
  auto* contents = DynamicDowncast<CStaBjeUtsRec>(rowRecord);
  // View column 20 gives span choice 20 - 18 = 2, the third span. Ordinary columns, other record
  // types and a missing span list go to the base class.
  if (viewColumn < kFirstSpanColumn || !contents || !contents->GetSpanChoices())
    return CTvxSpreadInfo::GetSubRecord(viewColumn, rowRecord);
  return contents->GetSpanChoices()->GetRecord(viewColumn - kFirstSpanColumn);
}

void CStaBjeKombUtsInfo::Attach(CStatBjelkTvxRec* run, CStaBjeUtsRec* contents) {
  CTvxSpreadInfo::AttachSource(contents);
  // The rows come from the list of choices, although the attached source is the contents record
  // that holds it.
  SetMainSource(contents ? contents->GetCombinationChoices() : nullptr);
  CTvxRecordList* combinations = run ? run->GetCombinations() : nullptr;
  // Name and type are not stored in the choice: its combination column is looked up in the run's
  // combinations, and the value is taken from there.
  SetColumn(0, CKombValgRec::colCombination, CKombTvxRec::colName, combinations);
  SetColumn(1, CKombValgRec::colCombination, CKombTvxRec::colType, combinations);
  // Relies on five consecutive record columns starting at colSummary. InitControls addresses them
  // by number: 2 summary, 3 force curves, 4 reactions, 5 deflections, 6 deflection curves, so
  // reordering the record columns would bind the boxes to the wrong choices.
  for (int k = 0; k < 5; ++k) SetColumn(2 + k, CKombValgRec::colSummary + k);
  // Every row has its own span list, so the number of columns is taken from the run's spans.
  const int spans = run && run->GetSpans() ? run->GetSpans()->GetCount() : 0;
  for (int n = 0; n < spans; ++n) SetColumn(kFirstSpanColumn + n, -1, CFeltValgRec::colPrint);
}

CTvxRecord* CStaBjeKombUtsInfo::GetSubRecord(int viewColumn, CTvxRecord* rowRecord) {
  auto* choice = DynamicDowncast<CKombValgRec>(rowRecord);
  // The span choice comes from the row's own list: view column 9 gives index 9 - 7 = 2 of that
  // combination.
  if (viewColumn < kFirstSpanColumn || !choice || !choice->GetSpanChoices())
    return CTvxSpreadInfo::GetSubRecord(viewColumn, rowRecord);
  return choice->GetSpanChoices()->GetRecord(viewColumn - kFirstSpanColumn);
}

// ---------------------------------------------------------------- the dialog

CStaBjeUtsDial::CStaBjeUtsDial(CStatBjelkTvxRec* run, CWnd* parent)
    : CTvxCheckTreeDialog(IDD_STA_BJE_UTS, IDC_UTS_TREE, parent), m_pRun(run) {
  m_pDataObject = run ? run->GetPrintoutContents() : nullptr;
  // Each preset sets all three groups, on or off, so the result does not depend on what was ticked
  // before.
  OnCommand(IDC_UTS_HUGE, [this](UINT) {
    for (int group : {BEAM_PRINT_GROUP_SMALL, BEAM_PRINT_GROUP_FULL, BEAM_PRINT_GROUP_HUGE}) SetItemChecks(group, true);
  });
  OnCommand(IDC_UTS_FULL, [this](UINT) {
    SetItemChecks(BEAM_PRINT_GROUP_SMALL, true);
    SetItemChecks(BEAM_PRINT_GROUP_FULL, true);
    SetItemChecks(BEAM_PRINT_GROUP_HUGE, false);
  });
  OnCommand(IDC_UTS_SMALL, [this](UINT) {
    SetItemChecks(BEAM_PRINT_GROUP_SMALL, true);
    SetItemChecks(BEAM_PRINT_GROUP_FULL, false);
    SetItemChecks(BEAM_PRINT_GROUP_HUGE, false);
  });
  OnCommand(IDC_UTS_NONE, [this](UINT) {
    for (int group : {BEAM_PRINT_GROUP_SMALL, BEAM_PRINT_GROUP_FULL, BEAM_PRINT_GROUP_HUGE})
      SetItemChecks(group, false);
  });
}

CStaBjeUtsDial::~CStaBjeUtsDial() = default;

// Headings pass a null info and are tied to no cell; their column and row are then just zeros.
HTREEITEM CStaBjeUtsDial::AddItem(const std::string& text, int image, HTREEITEM parent, int group, CTvxSpreadInfo* info,
                                  int column, int row) {
  return AddCheck(text, parent, info, column, {.image = image, .row = row, .tag = group});
}

// Needs a run: m_pRun is used unchecked, and InitControls has returned before this point when
// there is none.
void CStaBjeUtsDial::AddSpanItems(HTREEITEM parent, int group, CTvxSpreadInfo* info, int firstColumn, int row,
                                  int image) {
  const int spans = m_pRun->GetSpans() ? m_pRun->GetSpans()->GetCount() : 0;
  // The text counts spans from 1, the columns from 0. With firstColumn 18, span 3 is bound to 18 +
  // 3 - 1 = 20.
  for (int n = 1; n <= spans; ++n)
    AddItem(TvxFormatC(TvxLoadString(IDS_UTS_SPAN_FORCES).c_str(), n), image, parent, group, info, firstColumn + n - 1,
            row);
}

void CStaBjeUtsDial::InitControls() {
  CStaBjeUtsRec* contents = m_pRun ? m_pRun->GetPrintoutContents() : nullptr;
  // Without a run, its contents record or the tree control, the dialog stays empty.
  if (!contents || !GetTree()) return;
  m_info.Attach(contents);
  m_combinationInfo.Attach(m_pRun, contents);
  const int spans = m_pRun->GetSpans() ? m_pRun->GetSpans()->GetCount() : 0;
  FollowColumns(m_info, CStaBjeUtsInfo::kFirstSpanColumn + spans, GetTree());
  FollowColumns(m_combinationInfo, CStaBjeKombUtsInfo::kFirstSpanColumn + spans, GetTree());
  using R = CStaBjeUtsRec;
  CTvxSpreadInfo* info = &m_info;
  HTREEITEM root = AddItem(IDS_UTS_BEAM, 0, TVI_ROOT, kNoGroup, nullptr, 0, 0);
  m_hMaterialItem = AddItem(IDS_UTS_MATERIAL, 9, root, BEAM_PRINT_GROUP_SMALL, info, R::colMaterial, 0);
  HTREEITEM geometry = AddItem(IDS_UTS_GEOMETRY_TABLES, 12, root, BEAM_PRINT_GROUP_FULL, info, R::colGeometryTables, 0);
  // The figure belongs to a smaller preset than the tables item above it, so the small preset asks
  // for the figure and clears its parent. The load items below work the same way.
  AddItem(IDS_UTS_GEOMETRY_FIGURE, 12, geometry, BEAM_PRINT_GROUP_SMALL, info, R::colGeometryFigure, 0);
  HTREEITEM loads = AddItem(IDS_UTS_LOAD_TABLES, 27, root, BEAM_PRINT_GROUP_FULL, info, R::colLoadTables, 0);
  AddItem(IDS_UTS_LOAD_FIGURES, 27, loads, BEAM_PRINT_GROUP_SMALL, info, R::colLoadFigures, 0);
  HTREEITEM combinations = m_hCombinationItem =
      AddItem(IDS_UTS_COMBINATION_TABLES, 33, root, BEAM_PRINT_GROUP_SMALL, info, R::colCombinationTables, 0);
  AddItem(IDS_UTS_COMBINATION_FIGURES, 33, combinations, BEAM_PRINT_GROUP_HUGE, info, R::colCombinationFigures, 0);

  HTREEITEM results = m_hResultsItem = AddItem(IDS_UTS_RESULTS, 3, root, kNoGroup, nullptr, 0, 0);
  // The limit state branches appear only when the run has a combination of that kind.
  if (m_pRun->HasUlsCombination()) {
    HTREEITEM uls = AddItem(IDS_UTS_ULS_EXTREMES, 3, results, kNoGroup, nullptr, 0, 0);
    HTREEITEM summary = AddItem(IDS_UTS_SUMMARY, 39, uls, BEAM_PRINT_GROUP_SMALL, info, R::colUlsSummary, 0);
    // The contents record's span choices are offered under the ULS summary only; the SLS summary
    // below has no span items.
    AddSpanItems(summary, BEAM_PRINT_GROUP_FULL, info, CStaBjeUtsInfo::kFirstSpanColumn, 0, 39);
    AddItem(IDS_UTS_REACTIONS, 45, uls, BEAM_PRINT_GROUP_SMALL, info, R::colUlsReactions, 0);
    AddItem(IDS_UTS_FORCE_CURVES, 42, uls, BEAM_PRINT_GROUP_SMALL, info, R::colUlsForceCurves, 0);
  }
  if (m_pRun->HasSlsCombination()) {
    HTREEITEM sls = AddItem(IDS_UTS_SLS_EXTREMES, 3, results, kNoGroup, nullptr, 0, 0);
    AddItem(IDS_UTS_SUMMARY, 39, sls, BEAM_PRINT_GROUP_FULL, info, R::colSlsSummary, 0);
    AddItem(IDS_UTS_REACTIONS, 45, sls, BEAM_PRINT_GROUP_SMALL, info, R::colSlsReactions, 0);
    AddItem(IDS_UTS_FORCE_CURVES, 42, sls, BEAM_PRINT_GROUP_FULL, info, R::colSlsForceCurves, 0);
    AddItem(IDS_UTS_DEFLECTIONS, 42, sls, BEAM_PRINT_GROUP_SMALL, info, R::colSlsDeflections, 0);
    AddItem(IDS_UTS_DEFLECTION_CURVES, 42, sls, BEAM_PRINT_GROUP_SMALL, info, R::colSlsDeflectionCurves, 0);
  }
  HTREEITEM single = AddItem(IDS_UTS_SINGLE_COMBINATIONS, 3, results, kNoGroup, nullptr, 0, 0);
  CTvxSpreadInfo* combinationInfo = &m_combinationInfo;
  const int rows = contents->GetCombinationChoices() ? contents->GetCombinationChoices()->GetCount() : 0;
  for (int row = 0; row < rows; ++row) {
    auto* choice = DynamicDowncast<CKombValgRec>(contents->GetCombinationChoices()->GetRecord(row));
    CKombTvxRec* combination = choice ? choice->GetCombination() : nullptr;
    // Skipped combinations do not shift the others: row stays the index in the choice list, so if
    // row 1 is left out, the next branch is still bound to row 2.
    if (!combination || combination->GetType() == kNotCalculated) continue;
    const std::string title = TvxFormatC(TvxLoadString(IDS_UTS_COMBINATION).c_str(), combination->m_name.c_str());
    HTREEITEM item = AddItem(title, 39, single, kNoGroup, nullptr, 0, 0);
    HTREEITEM summary = AddItem(IDS_UTS_SUMMARY, 39, item, BEAM_PRINT_GROUP_HUGE, combinationInfo, 2, row);
    AddSpanItems(summary, BEAM_PRINT_GROUP_HUGE, combinationInfo, CStaBjeKombUtsInfo::kFirstSpanColumn, row, 39);
    AddItem(IDS_UTS_REACTIONS, 45, item, BEAM_PRINT_GROUP_HUGE, combinationInfo, 4, row);
    AddItem(IDS_UTS_FORCE_CURVES, 42, item, BEAM_PRINT_GROUP_HUGE, combinationInfo, 3, row);
    const int type = combination->GetType();
    // Only types 1 to 3 get deflection items; other calculated types offer summary, reactions and
    // force curves.
    if (type >= 1 && type <= 3) {
      AddItem(IDS_UTS_DEFLECTIONS, 42, item, BEAM_PRINT_GROUP_HUGE, combinationInfo, 5, row);
      AddItem(IDS_UTS_DEFLECTION_CURVES, 42, item, BEAM_PRINT_GROUP_HUGE, combinationInfo, 6, row);
    }
  }
}

void CStaBjeUtsDial::SetItemChecks(int group, bool state) {
  // An empty optional leaves an item as it is, which lets the presets set one group after another
  // without undoing the previous one.
  CheckBoundItems(
      [=](const BoundItem& bound) { return bound.tag == group ? std::optional<bool>(state) : std::nullopt; });
}

int CStaBjeUtsDial::GetItemGroup(HTREEITEM item) const {
  const BoundItem* bound = FindBound(item);
  return bound ? bound->tag : kNoGroup;
}
