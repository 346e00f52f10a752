#include "beam/statics_ui/beam_dialogs_props.h"

#include <algorithm>
#include <memory>

#include "beam/statics_ui/beam_sketch.h"
#include "engine/statics/beam_loads.h"
#include "engine/statics/beam_model.h"
#include "engine/statics/elements.h"
#include "engine/statics/list_ids.h"
#include "engine/statics/loads.h"
#include "framework/records/document.h"
#include "framework/records/framework_messages.h"
#include "framework/shell/choice_wrappers.h"
#include "framework/shell/tvx_edit.h"
#include "platform/ui/dialog.h"

TVX_IMPLEMENT_DYNAMIC(CBeamPropertyInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CBeamPropertyDialog, CBjelkeDialog)
TVX_IMPLEMENT_DYNAMIC(CEnkLastKBProp, CBeamPropertyDialog)
TVX_IMPLEMENT_DYNAMIC(CStavTvxProp, CBeamPropertyDialog)
TVX_IMPLEMENT_DYNAMIC(CKnuteOpplKBProp, CBeamPropertyDialog)

namespace {

// How OK and the copies to a selection write: validated before and after,
// as the user's edit, as the figures write.
constexpr DWORD kPropertySetFlags = 0x100000 | TVX_SET_FROM_CONTROL | TVX_SET_VALIDATE_AFTER | TVX_SET_VALIDATE_BEFORE;

constexpr UINT IDS_LOAD_TYPE_FIRST = 1127;
constexpr int kLoadTypeCount = 4;
constexpr UINT IDS_SUPPORT_TYPE_FIRST = 1043;
// The support types the support dialog offers (a spring is set in the table).
constexpr int kSupportTypes[] = {BEAM_SUPPORT_CANTILEVER,   BEAM_SUPPORT_FREE,    BEAM_SUPPORT_COLUMN_BELOW,
                                 BEAM_SUPPORT_COLUMN_ABOVE, BEAM_SUPPORT_COLUMNS, BEAM_SUPPORT_CLAMPED};
constexpr int kSpanNumberChars = 3;

CTvxRecordList* ListOf(CTvxRecord* record, int listId) {
  auto* element = DynamicDowncast<CTvxElemData>(record);
  return element ? element->GetList(listId) : nullptr;
}

// The names of a list's records (column 0) into a drop-down list, an empty
// item first for none; the item of `current` is selected.
void FillNames(CControlWnd* combo, CTvxRecordList* list, CTvxRecord* current) {
  if (!combo) return;
  combo->SendMessage(CB_RESETCONTENT);
  combo->AddString("");
  int selected = 0;
  const int count = list ? list->GetCount() : 0;
  for (int i = 0; i < count; ++i) {
    CTvxRecord* record = list->GetRecord(i);
    combo->AddString(record->GetString(0));
    if (record == current) selected = i + 1;
  }
  combo->SetCurSel(selected);
}

// The record of the list named by the combo box's selected item; null for
// the empty item or no selection.
CTvxRecord* SelectedByName(CControlWnd* combo, CTvxRecordList* list) {
  if (!combo || !list) return nullptr;
  const int index = combo->GetCurSel();
  if (index <= 0) return nullptr;
  std::string name;
  combo->SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&name));
  return BeamFindByName(list, 0, name);
}

}  // namespace

// ---------------------------------------------------------------- the common part

CBeamPropertyDialog::CBeamPropertyDialog(UINT templateId, CTvxRecord* record, bool multiple, CWnd* parent)
    : CBjelkeDialog(templateId, true, parent), m_pRecord(record), m_bMultiple(multiple) {
  m_pDataObject = record;
  // Fields are stored by OK, inside its action.
  m_formData.SetFlag(TVX_FORM_NO_STORE, true);
  m_info.SetMainSource(record);
  // A record replaced by one of another type (a changed load type) is shown on.
  OnMessage(TVX_MSG_REPLACE_MAIN_SOURCE, [this](WPARAM, LPARAM l) -> LRESULT {
    auto* data = reinterpret_cast<CTvxReplaceMainSourceData*>(l);
    if (!data || data->m_pInfo != &m_info) return CallBaseHandler(0, l);
    if (m_pRecord == m_pDataObject) m_pDataObject = data->m_pNewRecord;
    m_pRecord = data->m_pNewRecord;
    m_info.SetMainSource(m_pRecord);
    return 1;
  });
}

CBeamPropertyDialog::~CBeamPropertyDialog() { CloseUndoAction(); }

CStatBjelkTvxRec* CBeamPropertyDialog::Run() const {
  return m_pRecord ? CStatBjelkTvxRec::FromObject(m_pRecord->GetRootRecord()) : nullptr;
}

void CBeamPropertyDialog::Enable(int id, bool enable) {
  if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable);
}

CTvxComboBox* CBeamPropertyDialog::Combo(int id) const {
  return DynamicDowncast<CTvxComboBox>(m_formData.FindControl(id));
}

void CBeamPropertyDialog::OnOK() {
  CTvxUndoList* undo = m_pRecord ? m_pRecord->GetUndoList() : nullptr;
  CloseUndoAction();
  // The action first, then the lock: what OK changes joins this one action.
  m_action.emplace(undo, IDS_TVX_ACTION_PROPERTIES);
  m_lock.emplace(undo);
  try {
    if (!BeforeStore() || !StoreFields()) {
      // The dialog stays open with nothing of this attempt kept, so that
      // Cancel after it leaves the record as it was.
      RollBack();
      return;
    }
    AfterStore();
  } catch (...) {
    RollBack();
    throw;
  }
  CDialog::OnOK();
  // With several objects the caller copies the values inside the same action.
  if (!m_bMultiple) CloseUndoAction();
}

bool CBeamPropertyDialog::StoreFields() {
  if (!m_formData.ValidateAll(false)) return false;
  // A record replaced by one of a new type is the one shown from now on.
  if (auto* shown = DynamicDowncast<CTvxRecord>(m_info.GetRowSource()); shown && shown != m_pRecord) {
    if (m_pDataObject == m_pRecord) m_pDataObject = shown;
    m_pRecord = shown;
  }
  return true;
}

void CBeamPropertyDialog::RollBack() {
  if (m_action) m_action->Cancel();
  CloseUndoAction();
}

void CBeamPropertyDialog::CloseUndoAction() {
  // The lock goes first: a locked list does not close actions.
  m_lock.reset();
  m_action.reset();
}

// ---------------------------------------------------------------- a single load

CEnkLastKBProp::CEnkLastKBProp(CTvxRecord* load, bool multiple, CWnd* parent)
    : CBeamPropertyDialog(IDD_BEAM_LOAD_PROPERTIES, load, multiple, parent) {
  m_pHelpObject = std::make_unique<CHovedLastTegneInfo>();
  m_info.SetColumn(vcType, CEnkLastTvxRec::colType);
  m_info.SetColumn(vcDistance, CEnkLastTvxRec::colX1);
  m_info.SetColumn(vcExtent, CEnkLastTvxRec::colExtent);
  m_info.SetColumn(vcIntensity1, CEnkLastTvxRec::colValue1);
  m_info.SetColumn(vcIntensity2, CEnkLastTvxRec::colValue2);
}

void CEnkLastKBProp::InitControls() {
  if (CTvxComboBox* type = Combo(IDC_BEAM_LOAD_TYPE)) {
    for (int i = 0; i < kLoadTypeCount; ++i) type->AddChoiceString(i, IDS_LOAD_TYPE_FIRST + i);
    type->SetIndexMode(true);
    type->FillChoices();
  }
  m_formData.BindControl(IDC_BEAM_LOAD_TYPE, &m_info, vcType);
  m_formData.BindControl(IDC_BEAM_LOAD_DISTANCE, &m_info, vcDistance);
  m_formData.BindControl(IDC_BEAM_LOAD_EXTENT, &m_info, vcExtent);
  m_formData.BindControl(IDC_BEAM_LOAD_INTENSITY1, &m_info, vcIntensity1);
  m_formData.BindControl(IDC_BEAM_LOAD_INTENSITY2, &m_info, vcIntensity2);
  if (auto* span = DynamicDowncast<CTvxEdit>(m_formData.FindControl(IDC_BEAM_LOAD_SPAN))) {
    CStatBjelkTvxRec* run = Run();
    CTvxRecordList* spans = run ? run->GetSpans() : nullptr;
    span->SendMessage(EM_LIMITTEXT, kSpanNumberChars);
    span->GetEditData().SetFormat("%i");
    span->GetEditData().SetIntMin(1);
    span->GetEditData().SetIntMax(spans ? std::max(1, spans->GetCount()) : 1);
    CTvxRecord* target = m_pRecord ? m_pRecord->GetPtr(CEnkLastTvxRec::colMember) : nullptr;
    span->SetIntText(spans && target ? spans->IndexOf(target) + 1 : 0);
  }
  UpdateEnabling();
}

bool CEnkLastKBProp::OnCommand(WPARAM wParam, LPARAM lParam) {
  const bool handled = CBeamPropertyDialog::OnCommand(wParam, lParam);
  if (LOWORD(wParam) == IDC_BEAM_LOAD_TYPE && HIWORD(wParam) == CBN_SELCHANGE) UpdateEnabling();
  return handled;
}

int CEnkLastKBProp::SelectedType() const {
  CTvxComboBox* type = Combo(IDC_BEAM_LOAD_TYPE);
  const int value = type ? type->GetSelectedValue() : -1;
  return value >= 0 ? value : (m_pRecord ? m_pRecord->GetInt(CEnkLastTvxRec::colType) : 0);
}

void CEnkLastKBProp::UpdateEnabling() {
  const int type = SelectedType();
  Enable(IDC_BEAM_LOAD_TYPE, !m_bMultiple);
  Enable(IDC_BEAM_LOAD_SPAN, !m_bMultiple);
  Enable(IDC_BEAM_LOAD_DISTANCE, !m_bMultiple && type != BEAM_LOAD_UNIFORM);
  Enable(IDC_BEAM_LOAD_EXTENT, type == BEAM_LOAD_TRAPEZOID);
  Enable(IDC_BEAM_LOAD_INTENSITY2, type == BEAM_LOAD_TRAPEZOID);
}

bool CEnkLastKBProp::BeforeStore() {
  auto* edit = DynamicDowncast<CTvxEdit>(m_formData.FindControl(IDC_BEAM_LOAD_SPAN));
  CStatBjelkTvxRec* run = Run();
  CTvxRecordList* spans = run ? run->GetSpans() : nullptr;
  int number = 0;
  // A span number that cannot be read keeps the dialog open (the edit says why).
  if (!edit || !edit->Validate(edit->GetText(), false) || !edit->GetIntValue(number)) return false;
  if (spans && spans->GetCount() > 0) {
    number = std::clamp(number, 1, spans->GetCount());
    m_pRecord->SetPtr(spans->GetRecord(number - 1), kPropertySetFlags, this, CEnkLastTvxRec::colMember);
  }
  // Fields a type does not use are stored as 0.
  const int type = SelectedType();
  if (type == BEAM_LOAD_UNIFORM) SetDlgItemText(IDC_BEAM_LOAD_DISTANCE, "0");
  if (type != BEAM_LOAD_TRAPEZOID) SetDlgItemText(IDC_BEAM_LOAD_INTENSITY2, "0");
  // A new type replaces the record by one of its class, which takes over the
  // values: the fields go into the record first and the type last.
  m_nNewType = type;
  if (CControlWnd* combo = GetControl(IDC_BEAM_LOAD_TYPE)) combo->SetCurSel(m_pRecord->GetInt(CEnkLastTvxRec::colType));
  return true;
}

void CEnkLastKBProp::AfterStore() {
  CControlWnd* combo = GetControl(IDC_BEAM_LOAD_TYPE);
  CTvxComboBox* type = Combo(IDC_BEAM_LOAD_TYPE);
  if (!combo || !type || m_nNewType == m_pRecord->GetInt(CEnkLastTvxRec::colType)) return;
  combo->SetCurSel(m_nNewType);
  type->StoreSelection();
  if (auto* shown = DynamicDowncast<CTvxRecord>(m_info.GetRowSource())) {
    m_pRecord = shown;
    m_pDataObject = shown;
  }
}

// ---------------------------------------------------------------- a span

CStavTvxProp::CStavTvxProp(CTvxRecord* span, bool multiple, CWnd* parent)
    : CBeamPropertyDialog(IDD_BEAM_SPAN_PROPERTIES, span, multiple, parent) {
  m_pHelpObject = std::make_unique<CHovedGeomTegneInfo>();
  m_info.SetColumn(vcLength, CStavTvxElem::colLength);
  if (CTvxRecord* statics = StaticsObjectOf(span)) m_info.SetColumnOfSource(vcAxis, 0, statics);
  m_info.SetColumn(vcMaterial, CStavTvxElem::colMaterial);
}

CTvxRecord* CStavTvxProp::StaticsObjectOf(CTvxRecord* span) {
  CTvxRecordList* list = ListOf(span, TEK_LIST_STATICS_OBJECT);
  return list ? list->GetRecord(0) : nullptr;
}

CTvxRecord* CStavTvxProp::SectionOf(CTvxRecord* span) {
  CTvxRecordList* segments = ListOf(span, TEK_LIST_SEGMENTS);
  CTvxRecord* first = segments ? segments->GetRecord(0) : nullptr;
  return first ? first->GetPtr(0) : nullptr;
}

void CStavTvxProp::InitControls() {
  m_formData.BindControl(IDC_BEAM_SPAN_LENGTH, &m_info, vcLength);
  m_formData.BindControl(IDC_BEAM_SPAN_AXIS, &m_info, vcAxis);
  CStatBjelkTvxRec* run = Run();
  FillNames(GetControl(IDC_BEAM_SPAN_SECTION), run ? run->GetGeometries() : nullptr, SectionOf(m_pRecord));
}

void CStavTvxProp::AfterStore() {
  CStatBjelkTvxRec* run = Run();
  CTvxRecord* section = SelectedByName(GetControl(IDC_BEAM_SPAN_SECTION), run ? run->GetGeometries() : nullptr);
  CTvxRecordList* segments = ListOf(m_pRecord, TEK_LIST_SEGMENTS);
  CTvxRecord* first = segments ? segments->GetRecord(0) : nullptr;
  if (!first) return;
  first->SetPtr(section, kPropertySetFlags, this, 0);
  if (CTvxDocument* document = m_pRecord->GetDocument())
    document->SendToViews(TVX_MSG_ROWS_WRITTEN, 1, reinterpret_cast<std::intptr_t>(section));
}

// ---------------------------------------------------------------- a support

CKnuteOpplKBProp::CKnuteOpplKBProp(CTvxRecord* support, bool multiple, CWnd* parent)
    : CBeamPropertyDialog(IDD_BEAM_SUPPORT_PROPERTIES, support, multiple, parent) {
  m_pHelpObject = std::make_unique<CHovedGeomTegneInfo>();
  m_info.SetColumn(vcType, CKnuteOpplKBElem::colType);
  m_info.SetColumn(vcColumnBelow, CKnuteOpplKBElem::colColumnBelow);
  m_info.SetColumn(vcColumnAbove, CKnuteOpplKBElem::colColumnAbove);
  m_info.SetColumn(vcWidth, CKnuteOpplKBElem::colWidth);
  m_info.SetColumn(vcEccentricity, CKnuteOpplKBElem::colEccentricity);
}

void CKnuteOpplKBProp::InitControls() {
  if (CTvxComboBox* type = Combo(IDC_BEAM_SUPPORT_TYPE)) {
    for (int value : kSupportTypes) type->AddChoiceString(value, IDS_SUPPORT_TYPE_FIRST + value);
    type->SetIndexMode(true);
    type->FillChoices();
  }
  m_formData.BindControl(IDC_BEAM_SUPPORT_TYPE, &m_info, vcType);
  m_formData.BindControl(IDC_BEAM_SUPPORT_WIDTH, &m_info, vcWidth);
  m_formData.BindControl(IDC_BEAM_SUPPORT_ECCENTRICITY, &m_info, vcEccentricity);
  CStatBjelkTvxRec* run = Run();
  CTvxRecordList* columns = run ? run->GetColumnGeometries() : nullptr;
  FillNames(GetControl(IDC_BEAM_SUPPORT_COLUMN_BELOW), columns,
            m_pRecord ? m_pRecord->GetPtr(CKnuteOpplKBElem::colColumnBelow) : nullptr);
  FillNames(GetControl(IDC_BEAM_SUPPORT_COLUMN_ABOVE), columns,
            m_pRecord ? m_pRecord->GetPtr(CKnuteOpplKBElem::colColumnAbove) : nullptr);
  UpdateEnabling();
}

bool CKnuteOpplKBProp::OnCommand(WPARAM wParam, LPARAM lParam) {
  const bool handled = CBeamPropertyDialog::OnCommand(wParam, lParam);
  if (LOWORD(wParam) == IDC_BEAM_SUPPORT_TYPE && HIWORD(wParam) == CBN_SELCHANGE) UpdateEnabling();
  return handled;
}

int CKnuteOpplKBProp::SelectedType() const {
  CTvxComboBox* type = Combo(IDC_BEAM_SUPPORT_TYPE);
  const int value = type ? type->GetSelectedValue() : -1;
  return value >= 0 ? value : (m_pRecord ? m_pRecord->GetInt(CKnuteOpplKBElem::colType) : 0);
}

bool CKnuteOpplKBProp::IsEndSupport() const {
  CTvxRecordList* list = m_pRecord ? m_pRecord->GetParentList() : nullptr;
  if (!list) return false;
  const int index = list->IndexOf(m_pRecord);
  return index == 0 || index == list->GetCount() - 1;
}

void CKnuteOpplKBProp::UpdateEnabling() {
  if (m_bMultiple) {
    for (int id : {IDC_BEAM_SUPPORT_COLUMN_BELOW, IDC_BEAM_SUPPORT_COLUMN_ABOVE, IDC_BEAM_SUPPORT_WIDTH,
                   IDC_BEAM_SUPPORT_ECCENTRICITY})
      Enable(id, false);
    return;
  }
  const int type = SelectedType();
  // A spring is edited in the table: its fields stay as they are.
  if (type == BEAM_SUPPORT_SPRING) return;
  const bool below = type == BEAM_SUPPORT_COLUMN_BELOW || type == BEAM_SUPPORT_COLUMNS;
  const bool above = type == BEAM_SUPPORT_COLUMN_ABOVE || type == BEAM_SUPPORT_COLUMNS;
  const bool supported = type != BEAM_SUPPORT_CANTILEVER;
  Enable(IDC_BEAM_SUPPORT_COLUMN_BELOW, below);
  Enable(IDC_BEAM_SUPPORT_COLUMN_ABOVE, above);
  Enable(IDC_BEAM_SUPPORT_WIDTH, supported);
  // Only an end support may sit off the centre of its support.
  Enable(IDC_BEAM_SUPPORT_ECCENTRICITY, supported && IsEndSupport());
}

void CKnuteOpplKBProp::AfterStore() {
  CStatBjelkTvxRec* run = Run();
  CTvxRecordList* columns = run ? run->GetColumnGeometries() : nullptr;
  m_pRecord->SetPtr(SelectedByName(GetControl(IDC_BEAM_SUPPORT_COLUMN_BELOW), columns), kPropertySetFlags, this,
                    CKnuteOpplKBElem::colColumnBelow);
  m_pRecord->SetPtr(SelectedByName(GetControl(IDC_BEAM_SUPPORT_COLUMN_ABOVE), columns), kPropertySetFlags, this,
                    CKnuteOpplKBElem::colColumnAbove);
}

// ---------------------------------------------------------------- the figures' road

bool BeamRunPropertyDialog(CTvxRecord* record, bool severalSelected, const std::function<void()>& copy) {
  std::unique_ptr<CBeamPropertyDialog> dialog;
  if (DynamicDowncast<CEnkLastTvxRec>(record))
    dialog = std::make_unique<CEnkLastKBProp>(record, severalSelected);
  else if (DynamicDowncast<CStavTvxElem>(record))
    dialog = std::make_unique<CStavTvxProp>(record, severalSelected);
  else if (DynamicDowncast<CKnuteOpplKBElem>(record))
    dialog = std::make_unique<CKnuteOpplKBProp>(record, severalSelected);
  if (!dialog || dialog->DoModal() != IDOK) return false;
  // The copies join the action OK opened; an exception from them takes it
  // all back as the dialog goes.
  if (severalSelected && copy) copy();
  dialog->CloseUndoAction();
  return true;
}
