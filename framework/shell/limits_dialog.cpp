// The limits dialog of a numeric column.
#include "framework/shell/limits_dialog.h"

#include <algorithm>

#include "framework/records/col_info.h"
#include "framework/records/record.h"
#include "framework/records/tvx_helpers.h"
#include "framework/shell/tvx_edit.h"

TVX_IMPLEMENT_DYNAMIC(CEndreGrenserDialog, CTvxDialog)

namespace {
// The five values of the dialog, in the order of its edits.
template <class T>
struct LimitsValues {
  T programMin{}, programMax{}, userMin{}, userMax{}, def{};
};

// How the dialog reaches the values of one numeric type.
template <class T>
struct LimitsAccess;

#define TVX_LIMITS_ACCESS(Name, T)                                                             \
  template <>                                                                                  \
  struct LimitsAccess<T> {                                                                     \
    static LimitsValues<T> Read(const CTvxColInfo* c) {                                        \
      return {c->Get##Name##ProgramMin(), c->Get##Name##ProgramMax(), c->Get##Name##UserMin(), \
              c->Get##Name##UserMax(), c->Get##Name##Default()};                               \
    }                                                                                          \
    static void Write(CTvxColInfo* c, const LimitsValues<T>& v) {                              \
      c->Set##Name##UserMin(v.userMin);                                                        \
      c->Set##Name##UserMax(v.userMax);                                                        \
      c->Set##Name##Default(v.def);                                                            \
    }                                                                                          \
    static bool Parse(CTvxEdit& e, T& v) { return e.Get##Name##Value(v); }                     \
  };

TVX_LIMITS_ACCESS(Int, int)
TVX_LIMITS_ACCESS(Float, float)
TVX_LIMITS_ACCESS(Double, double)
#undef TVX_LIMITS_ACCESS

// LONG and int are the same 32-bit type here; a long column reads its own group.
struct LongAccess {
  static LimitsValues<LONG> Read(const CTvxColInfo* c) {
    return {c->GetLongProgramMin(), c->GetLongProgramMax(), c->GetLongUserMin(), c->GetLongUserMax(),
            c->GetLongDefault()};
  }
  static void Write(CTvxColInfo* c, const LimitsValues<LONG>& v) {
    c->SetLongUserMin(v.userMin);
    c->SetLongUserMax(v.userMax);
    c->SetLongDefault(v.def);
  }
  static bool Parse(CTvxEdit& e, LONG& v) { return e.GetLongValue(v); }
};

// The first check that the values fail: its message and the edit that gets
// the focus; 0 when they agree. "Not at or above" makes a value that is not a
// number fail against a lower limit and pass the other tests.
template <class T>
UINT FirstFailure(WORD flags, const LimitsValues<T>& v, int& focus) {
  auto has = [flags](WORD bits) { return (flags & bits) == bits; };
  if (has(TVX_CF_PROGRAM_MIN | TVX_CF_PROGRAM_MAX) && v.programMax < v.programMin) {
    focus = IDC_TVX_LIMITS_PROGRAM_MIN;
    return IDS_TVX_PROGRAM_MIN_ABOVE_MAX;
  }
  if (has(TVX_CF_USER_MIN | TVX_CF_USER_MAX) && v.userMax < v.userMin) {
    focus = IDC_TVX_LIMITS_USER_MIN;
    return IDS_TVX_USER_MIN_ABOVE_MAX;
  }
  if (has(TVX_CF_USER_MIN | TVX_CF_PROGRAM_MIN) && !(v.userMin >= v.programMin)) {
    focus = IDC_TVX_LIMITS_USER_MIN;
    return IDS_TVX_USER_MIN_BELOW_PROGRAM;
  }
  if (has(TVX_CF_USER_MAX | TVX_CF_PROGRAM_MAX) && v.userMax > v.programMax) {
    focus = IDC_TVX_LIMITS_USER_MAX;
    return IDS_TVX_USER_MAX_ABOVE_PROGRAM;
  }
  if (has(TVX_CF_DEFAULT)) {
    const bool outside = (has(TVX_CF_PROGRAM_MIN) && !(v.def >= v.programMin)) ||
                         (has(TVX_CF_PROGRAM_MAX) && v.def > v.programMax) ||
                         (has(TVX_CF_USER_MIN) && !(v.def >= v.userMin)) || (has(TVX_CF_USER_MAX) && v.def > v.userMax);
    if (outside) {
      focus = IDC_TVX_LIMITS_DEFAULT;
      return IDS_TVX_DEFAULT_OUTSIDE;
    }
  }
  return 0;
}

template <class T>
T ValueAt(const LimitsValues<T>& v, int index) {
  const T all[] = {v.programMin, v.programMax, v.userMin, v.userMax, v.def};
  return all[index];
}

struct CheckRow {
  int check;
  WORD flag;
};
// The check boxes and the column flag each shows.
constexpr CheckRow kChecks[] = {
    {IDC_TVX_LIMITS_DEFAULT_ON, TVX_CF_DEFAULT},         {IDC_TVX_LIMITS_PROGRAM_MIN_ON, TVX_CF_PROGRAM_MIN},
    {IDC_TVX_LIMITS_PROGRAM_MAX_ON, TVX_CF_PROGRAM_MAX}, {IDC_TVX_LIMITS_USER_MIN_ON, TVX_CF_USER_MIN},
    {IDC_TVX_LIMITS_USER_MAX_ON, TVX_CF_USER_MAX},
};
}  // namespace

CEndreGrenserDialog::CEndreGrenserDialog(const CTvxDataCell& cell) : CTvxDialog(IDD_TVX_LIMITS, nullptr), m_cell(cell) {
  m_pColInfo = cell.m_pRecord ? cell.m_pRecord->GetRecordInfo()->FindColumn(cell.m_nColumn) : nullptr;
  OnMessage(TVX_MSG_CREATE_WRAPPER, [this](WPARAM id, LPARAM child) -> LRESULT {
    const LRESULT wrapper = CallBaseHandler(id, child);
    const auto at = std::find(kEdits.begin(), kEdits.end(), static_cast<int>(id));
    if (auto* edit = DynamicDowncast<CTvxEdit>(reinterpret_cast<CWnd*>(wrapper)); edit && at != kEdits.end())
      SetUpEdit(*edit, static_cast<int>(at - kEdits.begin()));
    return wrapper;
  });
  OnCommand(IDC_TVX_LIMITS_USER_MIN_ON,
            [this](UINT) { EnableByCheck(IDC_TVX_LIMITS_USER_MIN_ON, IDC_TVX_LIMITS_USER_MIN); });
  OnCommand(IDC_TVX_LIMITS_USER_MAX_ON,
            [this](UINT) { EnableByCheck(IDC_TVX_LIMITS_USER_MAX_ON, IDC_TVX_LIMITS_USER_MAX); });
  OnCommand(IDC_TVX_LIMITS_DEFAULT_ON,
            [this](UINT) { EnableByCheck(IDC_TVX_LIMITS_DEFAULT_ON, IDC_TVX_LIMITS_DEFAULT); });
}

bool CEndreGrenserDialog::OnInitDialog() {
  CTvxDialog::OnInitDialog();
  for (int id : {IDC_TVX_LIMITS_PROGRAM_MIN_ON, IDC_TVX_LIMITS_PROGRAM_MIN, IDC_TVX_LIMITS_PROGRAM_MAX_ON,
                 IDC_TVX_LIMITS_PROGRAM_MAX})
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(false);
  const WORD flags = m_pColInfo ? m_pColInfo->GetFlags() : 0;
  for (const CheckRow& row : kChecks)
    if (CControlWnd* c = GetControl(row.check)) c->SetCheck((flags & row.flag) ? 1 : 0);
  EnableByCheck(IDC_TVX_LIMITS_USER_MIN_ON, IDC_TVX_LIMITS_USER_MIN);
  EnableByCheck(IDC_TVX_LIMITS_USER_MAX_ON, IDC_TVX_LIMITS_USER_MAX);
  EnableByCheck(IDC_TVX_LIMITS_DEFAULT_ON, IDC_TVX_LIMITS_DEFAULT);
  return true;
}

bool CEndreGrenserDialog::IsUnsetFixedLimit(int index) const {
  if (!m_pColInfo || index < 0 || static_cast<size_t>(index) >= kFixedEdits) return false;
  const WORD flag = index == 0 ? TVX_CF_PROGRAM_MIN : TVX_CF_PROGRAM_MAX;
  return (m_pColInfo->GetFlags() & flag) == 0;
}

void CEndreGrenserDialog::EnableByCheck(int checkId, int editId) {
  CControlWnd* check = GetControl(checkId);
  if (CWnd* edit = GetDlgItem(editId)) edit->EnableWindow(check && check->GetCheck() == 1);
}

void CEndreGrenserDialog::SetUpEdit(CTvxEdit& edit, int index) {
  if (!m_pColInfo) return;
  edit.GetEditData().SetFormat(m_pColInfo->GetFormat());
  // A fixed limit the column does not have is no value at all: its edit
  // stays blank rather than show the 0 the descriptor keeps unused, below as
  // above. A user limit or default not ticked shows its value, which the user
  // may switch on and change.
  if (IsUnsetFixedLimit(index)) {
    edit.SetText("");
    return;
  }
  switch (m_cell.GetType()) {
    case TVX_COL_INT: edit.SetIntText(ValueAt(LimitsAccess<int>::Read(m_pColInfo), index)); break;
    case TVX_COL_LONG: edit.SetLongText(ValueAt(LongAccess::Read(m_pColInfo), index)); break;
    case TVX_COL_FLOAT: edit.SetFloatValue(ValueAt(LimitsAccess<float>::Read(m_pColInfo), index)); break;
    case TVX_COL_DOUBLE: edit.SetDoubleText(ValueAt(LimitsAccess<double>::Read(m_pColInfo), index)); break;
    default: break;
  }
}

void CEndreGrenserDialog::OnOK() {
  if (!m_pColInfo) return;
  WORD flags = 0;
  for (const CheckRow& row : kChecks)
    if (CControlWnd* c = GetControl(row.check); c && c->GetCheck() == 1) flags |= row.flag;
  auto accept = [&](auto access, auto values) {
    using Access = decltype(access);
    decltype(values.def)* slots[] = {&values.programMin, &values.programMax, &values.userMin, &values.userMax,
                                     &values.def};
    // A fixed limit the column does not have shows blank and keeps the
    // descriptor's unused value.
    values = Access::Read(m_pColInfo);
    for (size_t i = 0; i < kEdits.size(); ++i) {
      if (IsUnsetFixedLimit(static_cast<int>(i))) continue;
      auto* edit = DynamicDowncast<CTvxEdit>(m_formData.FindControl(kEdits[i]));
      if (!edit) return false;
      if (!Access::Parse(*edit, *slots[i])) {
        edit->SetFocus();
        return false;
      }
    }
    int focus = 0;
    if (const UINT message = FirstFailure(flags, values, focus)) {
      TvxMessageBoxId(true, message);
      if (CWnd* w = GetDlgItem(focus)) w->SetFocus();
      return false;
    }
    Access::Write(m_pColInfo, values);
    return true;
  };
  bool stored = false;
  switch (m_cell.GetType()) {
    case TVX_COL_INT: stored = accept(LimitsAccess<int>{}, LimitsValues<int>{}); break;
    case TVX_COL_LONG: stored = accept(LongAccess{}, LimitsValues<LONG>{}); break;
    case TVX_COL_FLOAT: stored = accept(LimitsAccess<float>{}, LimitsValues<float>{}); break;
    case TVX_COL_DOUBLE: stored = accept(LimitsAccess<double>{}, LimitsValues<double>{}); break;
    default: return;  // a column without limits keeps the dialog open
  }
  if (!stored) return;
  // The fixed limits are shown only; the user switches default and user limits.
  m_pColInfo->SetUserFlags(flags);
  m_cell.m_pRecord->GetRecordInfo()->SaveUserLimits(m_cell.m_nColumn);
  CTvxDialog::OnOK();
}

// ---- the dialog opened from a field (CTvxEditData::EditLimits)

namespace {

int g_limitsDialogOpen = 0;

// Raises the limits-dialog flag for a scope.
class CLimitsDialogOpenScope {
 public:
  CLimitsDialogOpenScope() { ++g_limitsDialogOpen; }
  ~CLimitsDialogOpenScope() { --g_limitsDialogOpen; }
  CLimitsDialogOpenScope(const CLimitsDialogOpenScope&) = delete;
  CLimitsDialogOpenScope& operator=(const CLimitsDialogOpenScope&) = delete;
};

}  // namespace

bool CTvxEditData::EditLimits(const CTvxDataCell& cell) {
  const int type = cell.GetType();
  const bool hasLimits = type == TVX_COL_INT || type == TVX_COL_LONG || type == TVX_COL_FLOAT || type == TVX_COL_DOUBLE;
  if (!cell.m_pRecord || g_limitsDialogOpen || !hasLimits) {
    TvxMessageBoxId(true, IDS_TVX_NO_LIMITS);
    return false;
  }
  CLimitsDialogOpenScope open;
  CEndreGrenserDialog dialog(cell);
  return dialog.DoModal() == IDOK;
}

bool TvxIsLimitsDialogOpen() { return g_limitsDialogOpen != 0; }
