#include "beam/statics_ui/beam_dialogs.h"

#include <climits>

#include "engine/statics/beam_solver.h"
#include "engine/statics/combinations.h"
#include "engine/statics/list_ids.h"
#include "framework/records/document.h"
#include "framework/shell/app_options.h"
#include "framework/shell/button_wrappers.h"
#include "framework/shell/spread_control.h"
#include "platform/core/resources.h"
#include "platform/ui/dialog.h"
#include "platform/ui/spread_sheet.h"

TVX_IMPLEMENT_DYNAMIC(CBjelkeDialog, CTvxDialog)
TVX_IMPLEMENT_DYNAMIC(CBjeBerDial, CBjelkeDialog)
TVX_IMPLEMENT_DYNAMIC(CStaBjeBerInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CStaBjeBerDial, CBjeBerDial)
TVX_IMPLEMENT_DYNAMIC(CPalitelighetInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CKombGenererInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CKombGenererDial, CBjelkeDialog)
TVX_IMPLEMENT_DYNAMIC(CVelgGeomDial, CBjelkeDialog)
TVX_IMPLEMENT_DYNAMIC(CKSnittDelKBDial, CBjelkeDialog)

namespace {

// The check mark a calculated choice shows in its field.
constexpr const char* kCheckMark = "\u2713";

// Section types of the radio buttons 2048-2052, in their order.
constexpr int kSectionTypes[] = {3, 5, 6, 7, 0};
constexpr int kSectionTypeCount = 5;

// Grid columns of the generator (column 0 holds the row headings).
constexpr int kGridName = 1, kGridCategory = 2, kGridDominant = 3;
constexpr int kCategoryCount = 13;
// How the grid's choices are written: validated, as the user's edit in a grid.
constexpr DWORD kGridSetFlags =
    TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL | TVX_SET_FROM_GRID;
constexpr UINT IDS_CATEGORY_FIRST = 2551;
constexpr UINT IDS_PROMPT_CASE_NAME = 1108, IDS_PROMPT_CATEGORY = 2548, IDS_PROMPT_DOMINANT = 2564;
constexpr UINT IDS_HEADING_NAME = 1110, IDS_HEADING_CATEGORY = 2550, IDS_HEADING_DOMINANT = 2566;

CStatBjelkTvxRec* RunOfSource(CTvxDataSource* source) {
  if (auto* run = CStatBjelkTvxRec::FromObject(source)) return run;
  if (auto* record = DynamicDowncast<CTvxRecord>(source)) return CStatBjelkTvxRec::FromObject(record->GetRootRecord());
  return nullptr;
}

CControlWnd* ControlOf(const CDialog& dialog, int id) { return dialog.GetControl(id); }

}  // namespace

// ---------------------------------------------------------------- the base

CBjelkeDialog::CBjelkeDialog(UINT templateId, bool ownData, CWnd* parent) : CTvxDialog(templateId, ownData, parent) {}

bool CBjelkeDialog::OnInitDialog() {
  CTvxDialog::OnInitDialog();
  InitControls();
  m_formData.RefreshControls();
  return true;
}

CStatBjelkTvxRec* CBjelkeDialog::RunOf(CTvxDocument* document) {
  return document ? CStatBjelkTvxRec::FromObject(document->GetRootRecord()) : nullptr;
}

bool CBjelkeDialog::StoreAndClose() {
  if (!m_formData.ValidateAll(false)) return false;
  CDialog::OnOK();
  return true;
}

// ---------------------------------------------------------------- calculation choice

CBjeBerDial::CBjeBerDial(UINT templateId, CWnd* parent) : CBjelkeDialog(templateId, true, parent) {
  m_formData.SetFlag(TVX_FORM_NO_STORE, true);
}

void CBjeBerDial::DrawCheckMark(int controlId, bool flag) {
  CControlWnd* field = ControlOf(*this, controlId);
  if (!field) return;
  // Only a change repaints the field, so that painting the dialog does not
  // start another paint.
  const std::string text = flag ? kCheckMark : "";
  if (field->GetWindowText() != text) field->SetWindowText(text);
}

bool CBjeBerDial::HasCheckMark(int controlId) const {
  CControlWnd* field = ControlOf(*this, controlId);
  return field && field->GetWindowText() == kCheckMark;
}

void CStaBjeBerInfo::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  CStatBjelkTvxRec* run = RunOfSource(source);
  CTvxRecordList* requests = run ? run->GetModelList(TEK_LIST_CALC_REQUEST) : nullptr;
  SetMainSource(requests ? requests->GetRecord(0) : nullptr);
  SetColumn(0, CStaBjeBerRec::colStatics);
  SetColumn(1, CStaBjeBerRec::colDeflections);
}

CStaBjeBerDial::CStaBjeBerDial(CTvxDocument* document, CWnd* parent)
    : CBjeBerDial(IDD_BEAM_CALCULATION, parent), m_pDocument(document) {}

void CStaBjeBerDial::InitControls() {
  CStatBjelkTvxRec* run = RunOf(m_pDocument);
  if (!run) return;
  m_pDataObject = run;
  m_info.AttachSource(run);
  m_formData.BindControl(IDC_BEAM_CALC_STATICS, &m_info, 0);
  m_formData.BindControl(IDC_BEAM_CALC_DEFLECTIONS, &m_info, 1);
}

void CStaBjeBerDial::OnPaint() {
  CBjeBerDial::OnPaint();
  const int state = m_pDocument ? m_pDocument->GetCalcState() : 0;
  DrawCheckMark(IDC_BEAM_CALC_STATICS_MARK, (state & BEAM_RESULT_STATICS) != 0);
  DrawCheckMark(IDC_BEAM_CALC_DEFLECTIONS_MARK, (state & BEAM_RESULT_DEFLECTIONS) != 0);
}

bool BeamChooseCalculation(CTvxDocument& document, CWnd* parent) {
  CStaBjeBerDial dialog(&document, parent);
  return dialog.DoModal() == IDOK;
}

// ---------------------------------------------------------------- combination generator

void CPalitelighetInfo::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  SetMainSource(RunOfSource(source));
  SetColumn(0, CStatBjelkTvxRec::colSetting);
}

void CKombGenererInfo::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  CStatBjelkTvxRec* run = RunOfSource(source);
  SetMainSource(run ? run->GetLoadCases() : nullptr);
  SetColumn(vcName, BEAM_CASE_NAME);
  SetColumn(vcCategory, BEAM_CASE_CATEGORY);
  SetColumn(vcDominant, BEAM_CASE_DOMINANT);
}

CKombGenererDial::CKombGenererDial(CTvxDocument* document, CWnd* parent)
    : CBjelkeDialog(IDD_BEAM_GENERATE_COMBINATIONS, true, parent), m_pDocument(document) {
  // The grid's edits wait for OK, which stores them inside the generator's action.
  m_formData.SetFlag(TVX_FORM_NO_STORE, true);
}

CSpreadControl* CKombGenererDial::GetGrid() const {
  return DynamicDowncast<CSpreadControl>(m_formData.FindSpreadControl(IDC_BEAM_GEN_CASES));
}

void CKombGenererDial::InitControls() {
  CStatBjelkTvxRec* run = RunOf(m_pDocument);
  if (!run) return;
  m_pDataObject = run;
  m_reliability.AttachSource(run);
  m_formData.BindControl(IDC_BEAM_GEN_RELIABILITY, &m_reliability, 0);
  CSpreadControl* grid = GetGrid();
  if (!grid) return;
  m_cases.AttachSource(run);
  grid->SetRowsEditable(false);
  grid->AttachInfo(&m_cases);
  grid->SetColumn(kGridName, static_cast<int>(IDS_PROMPT_CASE_NAME), CKombGenererInfo::vcName);
  grid->SetColumn(kGridCategory, static_cast<int>(IDS_PROMPT_CATEGORY), CKombGenererInfo::vcCategory);
  grid->SetColumn(kGridDominant, static_cast<int>(IDS_PROMPT_DOMINANT), CKombGenererInfo::vcDominant);
  grid->SetColumnReadOnly(kGridName, true);
  grid->SetCellTextId(IDS_HEADING_NAME, kGridName, 0);
  grid->SetCellTextId(IDS_HEADING_CATEGORY, kGridCategory, 0);
  grid->SetCellTextId(IDS_HEADING_DOMINANT, kGridDominant, 0);
  // The category and the dominant flag are chosen from lists, by mouse or by
  // the first letter of an item.
  for (int c : {kGridCategory, kGridDominant}) grid->SetColumnCellType(SPR_TYPE_LIST, c, false);
  grid->SetColumnChoiceMode(kGridCategory, true);
  for (int i = 0; i < kCategoryCount; ++i) grid->AddColumnChoice(kGridCategory, i, IDS_CATEGORY_FIRST + i);
  grid->ApplyColumnChoices(kGridCategory);
  grid->SetColumnChoiceMode(kGridDominant, true);
  grid->AddColumnChoice(kGridDominant, 0, IDS_TVX_NO);
  grid->AddColumnChoice(kGridDominant, 1, IDS_TVX_YES);
  grid->ApplyColumnChoices(kGridDominant);
  // The sizes are those of the desktop systems the program is made for,
  // whose grids widen cells by a quarter; a grid that does not is told so.
  const float scale = TvxGridWidensCells() ? 1.0f : 1.25f;
  // The dialog's own font, in which the sizes are counted.
  grid->SetSheetFont(nullptr, 8.0f, 0, false, false, false, false);
  const float widths[] = {4.27f, 12.54f, 16.54f, 8.54f};
  for (int column = 0; column < 4; ++column) grid->SetColumnWidth(column, widths[column] * scale);
  grid->SetRowHeight(-1, 12.5f * scale);
}

bool CKombGenererDial::IsTicked(int id) const {
  CControlWnd* box = ControlOf(*this, id);
  return box && box->GetCheck() == BST_CHECKED;
}

std::vector<CKombGenererDial::CaseChoice> CKombGenererDial::ReadGrid() const {
  std::vector<CaseChoice> choices;
  CSpreadControl* grid = GetGrid();
  if (!grid) return choices;
  auto valueAt = [grid](int column, int row) {
    CSpreadControlColData* col = grid->GetColData(column - 1);
    grid->SetLong(SPR_COL, column);
    grid->SetLong(SPR_ROW, row);
    const std::string text = grid->GetText(SPR_TEXT);
    return col && col->m_pChoices ? col->m_pChoices->ValueOfText(text) : INT_MIN;
  };
  const int rows = m_cases.GetRowCount();
  for (int row = 1; row <= rows; ++row) choices.push_back({valueAt(kGridCategory, row), valueAt(kGridDominant, row)});
  return choices;
}

void CKombGenererDial::OnOK() {
  CStatBjelkTvxRec* run = RunOf(m_pDocument);
  CTvxUndoList* undo = m_pDocument ? m_pDocument->GetUndoList() : nullptr;
  // The grid's choices are read before anything is stored: a stored cell
  // shows its row again from the records.
  const std::vector<CaseChoice> choices = ReadGrid();
  // One undo step: the stored values and everything the generators make.
  CTvxUndoActionScope action(undo, IDS_BEAM_ACTION_GENERATE);
  CTvxUndoLock lock(undo);
  if (!m_formData.ValidateAll(false)) {
    // The dialog stays open; nothing of this attempt is kept.
    action.Cancel();
    return;
  }
  for (size_t row = 0; row < choices.size(); ++row) {
    const int index = static_cast<int>(row);
    if (choices[row].category != INT_MIN)
      m_cases.SetInt(choices[row].category, kGridSetFlags, this, CKombGenererInfo::vcCategory, index);
    if (choices[row].dominant != INT_MIN)
      m_cases.SetInt(choices[row].dominant, kGridSetFlags, this, CKombGenererInfo::vcDominant, index);
  }
  const bool uls = IsTicked(IDC_BEAM_GEN_ULS), sls = IsTicked(IDC_BEAM_GEN_SLS);
  CDialog::OnOK();
  auto* list = run ? DynamicDowncast<CKombinasjonerKBList>(run->GetCombinations()) : nullptr;
  m_nGenerated = 0;
  if (!list) return;
  if (uls) m_nGenerated += list->GenerateUlsCombinations();
  if (sls) m_nGenerated += list->GenerateSlsCombinations();
  // The generators store some names without telling anyone (plain sets):
  // the tree, the title and the tables that show the combinations hear of
  // every generated name now.
  for (CKombKBRec* combination : TvxRecordsOf<CKombKBRec>(list))
    if (combination->IsGenerated()) combination->NotifyChange(combination, 0, nullptr, CKombTvxRec::colName, -1, false);
}

int BeamGenerateCombinations(CTvxDocument& document, CWnd* parent) {
  CKombGenererDial dialog(&document, parent);
  return dialog.DoModal() == IDOK ? dialog.GetGeneratedCount() : 0;
}

// ---------------------------------------------------------------- section type

CVelgGeomDial::CVelgGeomDial(int initialType, CTverrGeomKBList* target, CWnd* parent)
    : CBjelkeDialog(IDD_BEAM_SECTION_TYPE, true, parent), m_nIndex(IndexOfType(initialType)), m_pTarget(target) {}

int CVelgGeomDial::IndexOfType(int type) {
  for (int i = 0; i < kSectionTypeCount; ++i)
    if (kSectionTypes[i] == type) return i;
  return kSectionTypeCount - 1;
}

int CVelgGeomDial::TypeOfIndex(int index) {
  return index >= 0 && index < kSectionTypeCount ? kSectionTypes[index] : kSectionTypes[kSectionTypeCount - 1];
}

bool CVelgGeomDial::OnInitDialog() {
  CBjelkeDialog::OnInitDialog();
  CStatBjelkTvxRec* run = m_pTarget ? CStatBjelkTvxRec::FromObject(m_pTarget->GetOwnerRecord()) : nullptr;
  const int model = run ? run->GetModelType() : -1;
  // Which section types a model offers, by radio button.
  bool enabled[kSectionTypeCount] = {true, true, true, true, true};
  if (model == BEAM_MODEL_STATICS) {
    for (bool& e : enabled) e = false;
    enabled[4] = true;
  } else if (model == BEAM_MODEL_CONCRETE_BEAM) {
    enabled[0] = enabled[4] = false;
  } else if (model == BEAM_MODEL_CONCRETE_SLAB) {
    for (bool& e : enabled) e = false;
    enabled[0] = true;
  }
  for (int i = 0; i < kSectionTypeCount; ++i)
    if (CWnd* button = GetDlgItem(IDC_BEAM_SECTION_SLAB + i)) button->EnableWindow(enabled[i]);
  return true;
}

void CVelgGeomDial::DoDataExchange(CDataExchange* exchange) {
  // The group's index: the checked button counted from the first.
  if (exchange->m_bSaveAndValidate) {
    for (int i = 0; i < kSectionTypeCount; ++i)
      if (CControlWnd* button = GetControl(IDC_BEAM_SECTION_SLAB + i); button && button->GetCheck() == BST_CHECKED)
        m_nIndex = i;
    return;
  }
  for (int i = 0; i < kSectionTypeCount; ++i)
    if (CControlWnd* button = GetControl(IDC_BEAM_SECTION_SLAB + i))
      button->SetCheck(i == m_nIndex ? BST_CHECKED : BST_UNCHECKED);
}

void CVelgGeomDial::OnOK() {
  for (int i = 0; i < kSectionTypeCount; ++i)
    if (CWnd* button = GetDlgItem(IDC_BEAM_SECTION_SLAB + i)) button->EnableWindow(true);
  CDialog::OnOK();
}

int CVelgGeomDial::DoModal() {
  const int result = CBjelkeDialog::DoModal();
  if (result == IDOK && m_pTarget) m_pTarget->m_nPendingType = TypeOfIndex(m_nIndex);
  return result;
}

// ---------------------------------------------------------------- section division

CKSnittDelKBDial::CKSnittDelKBDial(CTvxDocument* document, CWnd* parent)
    : CBjelkeDialog(IDD_BEAM_SECTION_DIVISION, true, parent), m_pDocument(document) {
  // The choice is stored by OK, so that Cancel leaves the division as it was.
  m_formData.SetFlag(TVX_FORM_NO_STORE, true);
}

void CKSnittDelKBDial::InitControls() {
  CStatBjelkTvxRec* run = RunOf(m_pDocument);
  if (!run) return;
  m_pDataObject = run;
  m_info.AttachSource(run);
  m_formData.BindControl(IDC_BEAM_DIVISION_ALL, &m_info, 0);
}
