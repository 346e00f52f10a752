/*
 * Edits the bar schedule settings of a beam or slab. Shapes and numbers are bound to the record
 * through the layout, while the steel grades are plain texts that InitControls shows and
 * AfterStore writes back. Two buttons work on the defaults in the record info instead: one fills
 * the controls from them, the other saves the controls' present contents as new defaults. The
 * tables below tie each record column to its controls and drive all of these steps.
 */
#include "programs/rcgirder/ui/rcg_schedule_dialog.h"

#include "framework/records/col_info.h"
#include "framework/records/document.h"
#include "framework/shell/tvx_edit.h"
#include "platform/core/resources.h"
#include "platform/ui/dialog.h"
#include "programs/rcgirder/model/rcg_results.h"
#include "programs/rcgirder/model/rcg_root.h"
#include "programs/rcgirder/ui/rcg_graphics_ids.h"

TVX_IMPLEMENT_DYNAMIC(CBoyeListeKonvDial, CBeamPropertyDialog)

namespace {

// Each grade list holds this many texts with consecutive string ids, so a list position plus the
// first id gives the text back.
constexpr int kGradeCount = 4;

// A group of option buttons with consecutive ids. The stored kind is the offset from firstId: the
// third button of a group is kind 2.
struct KindGroup {
  int column;
  int firstId;
  int count;
};
constexpr KindGroup kKinds[] = {{CBoyeListeKonvRec::colStirrupShape, IDC_RCG_SCHEDULE_STIRRUP_FIRST, 6},
                                {CBoyeListeKonvRec::colMainShape, IDC_RCG_SCHEDULE_MAIN_FIRST, 3},
                                {CBoyeListeKonvRec::colHairpinShape, IDC_RCG_SCHEDULE_HAIRPIN_FIRST, 4}};

struct GradeField {
  int column;
  int comboId;
};
constexpr GradeField kGrades[] = {{CBoyeListeKonvRec::colStirrupSteel, IDC_RCG_SCHEDULE_STIRRUP_GRADE},
                                  {CBoyeListeKonvRec::colMainSteel, IDC_RCG_SCHEDULE_MAIN_GRADE},
                                  {CBoyeListeKonvRec::colHairpinSteel, IDC_RCG_SCHEDULE_HAIRPIN_GRADE}};

struct ValueField {
  int column;
  int editId;
};
constexpr ValueField kValues[] = {{CBoyeListeKonvRec::colLimit, IDC_RCG_SCHEDULE_LIMIT},
                                  {CBoyeListeKonvRec::colSlabWidth, IDC_RCG_SCHEDULE_WIDTH}};

}  // namespace

// Because view and record columns have the same numbers, the tables' column values serve both for
// binding controls and for reading the record.
CBoyeListeKonvDial::CBoyeListeKonvDial(CTvxRecord* settings, bool slab, CWnd* parent)
    : CBeamPropertyDialog(IDD_RCG_SCHEDULE_SETTINGS, settings, false, parent), m_bSlab(slab) {
  // View columns 0-4 are the record's columns 0-4.
  for (int column = 0; column <= CBoyeListeKonvRec::colSlabWidth; ++column) m_info.SetColumn(column, column);
}

void CBoyeListeKonvDial::InitControls() {
  // Only the first button of a group is bound; it stands for the whole group.
  for (const KindGroup& g : kKinds) m_formData.BindControl(g.firstId, &m_info, g.column);
  for (const ValueField& v : kValues) m_formData.BindControl(v.editId, &m_info, v.column);
  for (const GradeField& g : kGrades) {
    // The lists are filled before ShowGrade, which can only select an entry that is there.
    if (CControlWnd* combo = GetControl(g.comboId))
      for (int i = 0; i < kGradeCount; ++i) combo->AddString(TvxLoadString(IDS_RCG_STEEL_GRADE_FIRST + i));
    ShowGrade(g.comboId, m_pRecord ? m_pRecord->GetString(g.column) : std::string());
  }
  // The width counts slab bars only.
  for (int id : {IDC_RCG_SCHEDULE_WIDTH, IDC_RCG_SCHEDULE_WIDTH_LABEL})
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(m_bSlab ? SW_SHOW : SW_HIDE);
}

// The two default buttons are handled here and end with true; all other commands go on to the base
// dialog.
bool CBoyeListeKonvDial::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case IDC_RCG_SCHEDULE_FETCH: OnFetchDefaults(); return true;
    case IDC_RCG_SCHEDULE_STORE: OnStoreDefaults(); return true;
    default: return CBeamPropertyDialog::OnCommand(wParam, lParam);
  }
}

// With no button checked the answer is 0, the same as for the first kind.
int CBoyeListeKonvDial::CheckedKind(int first, int count) const {
  for (int i = 0; i < count; ++i)
    if (CControlWnd* button = GetControl(first + i); button && button->GetCheck() == BST_CHECKED) return i;
  return 0;
}

// Sets every button of the group, so the old choice is cleared; a kind outside 0 to count - 1
// leaves none checked.
void CBoyeListeKonvDial::CheckKind(int first, int count, int kind) {
  for (int i = 0; i < count; ++i)
    if (CControlWnd* button = GetControl(first + i)) button->SetCheck(i == kind ? BST_CHECKED : BST_UNCHECKED);
}

// No list or no selection (index -1) gives an empty text, which the callers take as "nothing to
// store".
std::string CBoyeListeKonvDial::GradeText(int comboId) const {
  CControlWnd* combo = GetControl(comboId);
  const int index = combo ? combo->GetCurSel() : -1;
  return index >= 0 && index < kGradeCount ? TvxLoadString(IDS_RCG_STEEL_GRADE_FIRST + index) : std::string();
}

// A grade that matches none of the texts leaves the selection unchanged.
void CBoyeListeKonvDial::ShowGrade(int comboId, const std::string& grade) {
  CControlWnd* combo = GetControl(comboId);
  if (!combo) return;
  for (int i = 0; i < kGradeCount; ++i)
    if (TvxLoadString(IDS_RCG_STEEL_GRADE_FIRST + i) == grade) combo->SetCurSel(i);
}

// Fills the controls and writes nothing to the record itself; the grades reach it later through
// AfterStore.
void CBoyeListeKonvDial::OnFetchDefaults() {
  CTvxRecordInfo* info = m_pRecord ? m_pRecord->GetRecordInfo() : nullptr;
  if (!info) return;
  for (const KindGroup& g : kKinds) CheckKind(g.firstId, g.count, info->GetIntInitialValue(g.column));
  for (const ValueField& v : kValues)
    if (auto* edit = DynamicDowncast<CTvxEdit>(m_formData.FindControl(v.editId)))
      edit->SetFloatValue(info->GetFloatInitialValue(v.column));
  for (const GradeField& g : kGrades) ShowGrade(g.comboId, info->GetStringInitialValue(g.column));
}

// Reads the controls rather than the record, so entries not yet confirmed with OK are saved as
// well. For each column the default is set first and SaveUserLimits called after it.
void CBoyeListeKonvDial::OnStoreDefaults() {
  CTvxRecordInfo* info = m_pRecord ? m_pRecord->GetRecordInfo() : nullptr;
  if (!info) return;
  for (const KindGroup& g : kKinds)
    if (CTvxColInfo* column = info->FindColumn(g.column)) {
      column->SetIntDefault(CheckedKind(g.firstId, g.count));
      info->SaveUserLimits(g.column);
    }
  for (const ValueField& v : kValues) {
    auto* edit = DynamicDowncast<CTvxEdit>(m_formData.FindControl(v.editId));
    float value = 0;
    // A value the edit cannot read stays as it was (the edit says why).
    if (!edit || !edit->GetFloatValue(value)) continue;
    if (CTvxColInfo* column = info->FindColumn(v.column)) {
      column->SetFloatDefault(value);
      info->SaveUserLimits(v.column);
    }
  }
  // Without a chosen grade the old default is kept rather than overwritten with an empty text.
  for (const GradeField& g : kGrades)
    if (CTvxColInfo* column = info->FindColumn(g.column); column && !GradeText(g.comboId).empty()) {
      column->SetStringDefault(GradeText(g.comboId));
      info->SaveUserLimits(g.column);
    }
}

void CBoyeListeKonvDial::AfterStore() {
  // The grades join the action of OK.
  for (const GradeField& g : kGrades) {
    // A grade is written only when one is chosen and it differs from the record's, so an unchanged
    // grade causes no new change.
    const std::string grade = GradeText(g.comboId);
    if (!grade.empty() && grade != m_pRecord->GetString(g.column))
      m_pRecord->SetString(grade, TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER, this, g.column);
  }
}

// Answers true without opening the dialog when there is no concrete root or no settings record;
// otherwise true means OK.
bool RcgRunScheduleDialog(CTvxDocument& doc, bool slab) {
  CBetBjelkeTvxRec* root = CBetBjelkeTvxRec::FromObject(doc.GetRootRecord());
  CBoyeListeKonvRec* settings = root ? root->EnsureScheduleSettings() : nullptr;
  if (!settings) return true;
  CBoyeListeKonvDial dialog(settings, slab);
  const bool ok = dialog.DoModal() == IDOK;
  // Called after OK and Cancel alike, before the result is returned.
  dialog.CloseUndoAction();
  return ok;
}
