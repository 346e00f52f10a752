/*
 * Extends the beam's printout dialog with the tick boxes of the concrete results. InitControls
 * lets the base build its tree, attaches three layouts and then hangs the concrete items into that
 * tree. Each box is tied to a layout, a view column and, for spans and reinforcement sections, a
 * row. The general options use the printout contents, the span choices use the run, and the
 * section boxes use the list of reinforcement sections.
 */
#include "programs/rcgirder/ui/rcg_print_dialog.h"

#include "framework/records/record_list.h"
#include "framework/records/tvx_helpers.h"
#include "platform/core/resources.h"
#include "programs/rcgirder/model/rcg_printout.h"
#include "programs/rcgirder/model/rcg_results.h"
#include "programs/rcgirder/model/rcg_root.h"

TVX_IMPLEMENT_DYNAMIC(CBetBjeUtsInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CBetBjeUtsDial, CStaBjeUtsDial)

namespace {

using R = CBetBjeUtsRec;
constexpr UINT IDS_ALL_DATA = 4098, IDS_DIAGRAMS = 4204, IDS_BARS_TEXT = 4102, IDS_BARS_GRAPHIC = 4106;
constexpr UINT IDS_OVERVIEW = 4110, IDS_MINIMUM = 4114, IDS_REQUIREMENTS = 4118, IDS_SPAN_SUMMARY = 4122;
constexpr UINT IDS_SECTION_SUMMARY = 4126, IDS_MOMENT = 4130, IDS_MOMENT_CURVES = 4134, IDS_SHEAR = 4138;
constexpr UINT IDS_SHEAR_CURVES = 4142, IDS_CRACK = 4146, IDS_CRACK_CURVES = 4150, IDS_QUANTITIES = 4154;
constexpr UINT IDS_CAPACITY = 3540;
// The span items, by span choice, and the reinforcement-section item.
constexpr UINT IDS_SPAN_CHOICE[] = {4890, 4891, 4892, 4893, 4894};
constexpr UINT IDS_SECTION = 4895;
// Pictures of the statics tree that the concrete items share.
constexpr int kMaterialImage = 9, kBarsImage = 18, kResultImage = 3, kCurveImage = 42, kTableImage = 39;

}  // namespace

void CBetBjeUtsInfo::AttachSource(CTvxDataSource* contents) {
  CTvxSpreadInfo::AttachSource(contents);
  SetMainSource(contents);
  // View column i stands for record column colAllData + i, so the concrete columns must stay
  // contiguous and begin with colAllData. InitControls subtracts the same offset to get back to
  // the view column.
  for (int i = 0; i < R::kConcreteColumns; ++i) SetColumn(i, R::colAllData + i);
}

CBetBjeUtsDial::CBetBjeUtsDial(CStatBjelkTvxRec* run, CWnd* parent)
    : CStaBjeUtsDial(run, parent), m_pRoot(DynamicDowncast<CBetBjelkeTvxRec>(run)) {}

void CBetBjeUtsDial::AddSpanChoices(HTREEITEM parent, UINT textId, int choice) {
  // Texts count spans from 1 and rows from 0: three spans give boxes 1 to 3 on rows 0 to 2. A
  // missing span list gives no boxes. m_pRoot is used unchecked, so callers must have made sure
  // that it is set.
  const int spans = m_pRoot->GetSpans() ? m_pRoot->GetSpans()->GetCount() : 0;
  for (int n = 1; n <= spans; ++n)
    AddCheck(TvxFormatC(TvxLoadString(textId).c_str(), n), parent, &m_spanInfo, choice,
             {.image = kTableImage, .row = n - 1});
}

void CBetBjeUtsDial::InitControls() {
  CStaBjeUtsDial::InitControls();
  auto* contents =
      m_pRoot && m_pRoot->IsConcreteModel() ? DynamicDowncast<CBetBjeUtsRec>(m_pRoot->GetPrintoutContents()) : nullptr;
  // For a run that is not a concrete model the dialog keeps just the base's items. Past this point
  // m_pRoot is known to be set, since contents can only come from it.
  if (!contents || !GetTree()) return;
  m_concreteInfo.AttachSource(contents);
  m_spanInfo.AttachSource(m_pRoot);
  auto option = [this](UINT textId, HTREEITEM parent, int column, int image, HTREEITEM after = nullptr) {
    return AddCheck(textId, parent, &m_concreteInfo, column - R::colAllData, {.image = image, .after = after});
  };
  option(IDS_ALL_DATA, m_hMaterialItem, R::colAllData, kMaterialImage);
  option(IDS_DIAGRAMS, m_hMaterialItem, R::colDiagrams, kMaterialImage);

  // The concrete items become siblings of the combination item: the bar texts are placed right
  // after it, and the capacity group further down after those.
  HTREEITEM top = GetTree()->GetParentItem(m_hCombinationItem);
  HTREEITEM barsText = option(IDS_BARS_TEXT, top, R::colBarsText, kBarsImage, m_hCombinationItem);
  HTREEITEM barsGraphic = option(IDS_BARS_GRAPHIC, barsText, R::colBarsGraphic, kBarsImage);
  if (CTvxRecordList* sections = m_pRoot->GetReinforcementSections()) {
    m_sectionInfo.AttachSource(sections);
    for (int row = 0; row < sections->GetCount(); ++row) {
      auto* section = DynamicDowncast<CArmSnittRec>(sections->GetRecord(row));
      // A skipped record still uses up its row number, so each box's row stays equal to the
      // record's index in the list.
      if (!section) continue;
      AddCheck(TvxFormatC(TvxLoadString(IDS_SECTION).c_str(), section->m_name.c_str()), barsGraphic, &m_sectionInfo,
               CArmSnittListInfo::vcInclude, {.image = kBarsImage, .row = row});
    }
  }

  HTREEITEM capacity = AddGroup(IDS_CAPACITY, top, kResultImage, barsText);
  HTREEITEM overview = AddGroup(IDS_OVERVIEW, capacity, kResultImage);
  AddSpanChoices(overview, IDS_SPAN_CHOICE[0], CDimFeltValgRec::colRequired);
  option(IDS_MINIMUM, capacity, R::colMinimum, kTableImage);
  option(IDS_REQUIREMENTS, capacity, R::colRequirements, kTableImage);
  HTREEITEM spanSummary = option(IDS_SPAN_SUMMARY, capacity, R::colSpanSummary, kTableImage);
  AddSpanChoices(AddGroup(IDS_SECTION_SUMMARY, spanSummary, kResultImage), IDS_SPAN_CHOICE[1],
                 CDimFeltValgRec::colSummary);
  // One row per check: its group and curve texts, the printout column of the curves and the span
  // choice column.
  const struct {
    UINT group, curves;
    int curveColumn, choice;
  } checks[] = {{IDS_MOMENT, IDS_MOMENT_CURVES, R::colMomentCurves, CDimFeltValgRec::colMoment},
                {IDS_SHEAR, IDS_SHEAR_CURVES, R::colShearCurves, CDimFeltValgRec::colShear},
                {IDS_CRACK, IDS_CRACK_CURVES, R::colCrackCurves, CDimFeltValgRec::colCrack}};
  for (const auto& check : checks) {
    HTREEITEM group = AddGroup(check.group, spanSummary, kResultImage);
    option(check.curves, group, check.curveColumn, kCurveImage);
    // The choice serves both as index into IDS_SPAN_CHOICE and as view column, so these
    // enumerators must stay within 0 to 4 and in the order of the texts.
    AddSpanChoices(group, IDS_SPAN_CHOICE[check.choice], check.choice);
  }
  option(IDS_QUANTITIES, capacity, R::colQuantities, kTableImage);
}
