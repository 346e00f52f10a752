/*
 * Edits the display options, the colour table and the coordinates of one point of a drawing. The
 * options dialog works on public members that the caller fills beforehand and reads after OK. The
 * colours are changed in a copy that replaces the application's table on OK. The coordinates are
 * bound to the point's record through a two-column layout the dialog owns, which must outlast the
 * bound controls.
 */
#include "framework/shell/graphic_dialogs.h"

#include "framework/records/record.h"
#include "framework/records/record_list.h"
#include "framework/shell/app.h"
#include "framework/shell/tvx_edit.h"
#include "platform/core/resources.h"

TVX_IMPLEMENT_DYNAMIC(CGrafikkOpsjonerDialog, CTvxDialog)
TVX_IMPLEMENT_DYNAMIC(CGrafikkFargerDialog, CTvxDialog)
TVX_IMPLEMENT_DYNAMIC(CCoorPropDlg, CTvxDialog)

// ---- options

namespace {

// Ties a check box to the member it shows and to its index in m_bEnabled. OnInitDialog and OnOK
// both run over the table, so a new row is both shown and read back.
struct CheckItem {
  int id;
  bool CGrafikkOpsjonerDialog::*value;
  CGrafikkOpsjonerDialog::Item item;
};

constexpr CheckItem kChecks[] = {
    {IDC_TVX_SHOW_TOOLBAR, &CGrafikkOpsjonerDialog::m_bToolBar, CGrafikkOpsjonerDialog::kToolBar},
    {IDC_TVX_SHOW_STATUS_BAR, &CGrafikkOpsjonerDialog::m_bStatusBar, CGrafikkOpsjonerDialog::kStatusBar},
    {IDC_TVX_SHOW_RULERS, &CGrafikkOpsjonerDialog::m_bRulers, CGrafikkOpsjonerDialog::kRulers},
    {IDC_TVX_SHOW_CROSS_HAIR, &CGrafikkOpsjonerDialog::m_bCrossHair, CGrafikkOpsjonerDialog::kCrossHair},
    {IDC_TVX_SHOW_GRID, &CGrafikkOpsjonerDialog::m_bGrid, CGrafikkOpsjonerDialog::kGrid},
    {IDC_TVX_SNAP_TO_GRID, &CGrafikkOpsjonerDialog::m_bSnap, CGrafikkOpsjonerDialog::kSnap},
};

// Shows no decimals: 12.6 appears as 13.
constexpr char kNumberFormat[] = "%.0f";

}  // namespace

CGrafikkOpsjonerDialog::CGrafikkOpsjonerDialog(CWnd* parent) : CTvxDialog(IDD_TVX_GRAPHIC_OPTIONS, parent) {}

// Null before the controls are wrapped, or when the wrapper of that id is of another class; the
// callers then skip the field.
CTvxEdit* CGrafikkOpsjonerDialog::NumberEdit(int id) { return DynamicDowncast<CTvxEdit>(m_formData.FindControl(id)); }

bool CGrafikkOpsjonerDialog::OnInitDialog() {
  CTvxDialog::OnInitDialog();
  for (const CheckItem& c : kChecks)
    if (CControlWnd* box = GetControl(c.id)) {
      box->SetCheck(this->*c.value ? BST_CHECKED : BST_UNCHECKED);
      box->EnableWindow(m_bEnabled[c.item]);
    }
  struct Number {
    int id;
    float value, lower, upper;
    Item item;
  } numbers[] = {{IDC_TVX_GRID_SPACING, m_fGridSpacing, m_fGridSpacingMin, m_fGridSpacingMax, kGridSpacing},
                 {IDC_TVX_ZOOM_PERCENT, m_fZoom, m_fZoomMin, m_fZoomMax, kZoom}};
  for (const Number& n : numbers)
    if (CTvxEdit* edit = NumberEdit(n.id)) {
      // Format and limits are set before the value, so they already apply when it is shown.
      edit->GetEditData().SetFormat(kNumberFormat);
      edit->GetEditData().SetFloatMin(n.lower);
      edit->GetEditData().SetFloatMax(n.upper);
      if (CTvxMinMaxData* limits = edit->GetEditData().GetLimits())
        limits->m_wFlags |= TVX_LIMIT_LOWER | TVX_LIMIT_UPPER;
      edit->SetFloatValue(n.value);
      edit->EnableWindow(m_bEnabled[n.item]);
    }
  return true;
}

bool CGrafikkOpsjonerDialog::ReadNumber(int id, float& value) {
  CTvxEdit* edit = NumberEdit(id);
  // A missing or disabled field counts as read, and value keeps what the caller put there.
  if (!edit || !edit->IsWindowEnabled()) return true;
  float parsed = 0;
  // The text must pass validation, convert to a number and lie within the limits, in that order;
  // the first failure sends the user back to the field.
  if (!edit->Validate(edit->GetText(), false) || !edit->GetFloatValue(parsed) ||
      !edit->GetEditData().IsValidFloat(parsed)) {
    edit->SetFocus();
    return false;
  }
  value = parsed;
  return true;
}

void CGrafikkOpsjonerDialog::OnOK() {
  // Both numbers are read into locals first. If the zoom is refused, the accepted spacing is not
  // stored either, and the dialog stays open with its members unchanged.
  float spacing = m_fGridSpacing, zoom = m_fZoom;
  if (!ReadNumber(IDC_TVX_GRID_SPACING, spacing) || !ReadNumber(IDC_TVX_ZOOM_PERCENT, zoom)) return;
  m_fGridSpacing = spacing;
  m_fZoom = zoom;
  for (const CheckItem& c : kChecks)
    if (const CControlWnd* box = GetControl(c.id)) this->*c.value = box->GetCheck() == BST_CHECKED;
  CTvxDialog::OnOK();
}

// ---- colours

CGrafikkFargerDialog::CGrafikkFargerDialog(CWnd* parent) : CTvxDialog(IDD_TVX_GRAPHIC_COLOURS, parent) {
  // The sample shows the selected colour as its background.
  OnMessage(WM_CTLCOLORSTATIC, [this](WPARAM colours, LPARAM control) -> LRESULT {
    auto* wnd = reinterpret_cast<CWnd*>(control);
    const int selected = GetSelected();
    // Any other static control, or a list without a selection, gets its colours from the base
    // class.
    if (wnd && colours && wnd->GetDlgCtrlID() == IDC_TVX_COLOUR_SAMPLE && selected >= 0) {
      reinterpret_cast<CTvxCtlColor*>(colours)->SetBkColor(m_colours[static_cast<size_t>(selected)]);
      return 1;
    }
    return CallBaseHandler(colours, control);
  });
}

bool CGrafikkFargerDialog::OnInitDialog() {
  CTvxDialog::OnInitDialog();
  CHvnWinApp* app = HvnGetApp();
  CControlWnd* list = GetControl(IDC_TVX_COLOUR_LIST);
  // With no colours to show, m_colours stays empty; GetSelected then answers -1 and OnOK saves
  // nothing.
  if (!app || !list || app->GetColours().empty()) return true;
  m_colours = app->GetColours();
  // One index serves the list, the colour and its name: the third colour is list entry 2 and
  // string GetColourNameId() + 2. The list must therefore keep the order of insertion.
  for (size_t i = 0; i < m_colours.size(); ++i)
    list->AddString(TvxLoadString(app->GetColourNameId() + static_cast<UINT>(i)));
  list->SetCurSel(0);
  return true;
}

int CGrafikkFargerDialog::GetSelected() const {
  const CControlWnd* list = GetControl(IDC_TVX_COLOUR_LIST);
  const int i = list ? list->GetCurSel() : -1;
  // Checked against the copy's size, so the callers can index m_colours with any answer that is
  // not negative.
  return i >= 0 && static_cast<size_t>(i) < m_colours.size() ? i : -1;
}

bool CGrafikkFargerDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The low word is the control id and the high word the notification: 0x000203E9 means control
  // 1001 and code 2.
  const int id = static_cast<int>(wParam & 0xFFFF);
  const UINT code = static_cast<UINT>(wParam >> 16);
  if ((id == IDC_TVX_COLOUR_EDIT && code == BN_CLICKED) || (id == IDC_TVX_COLOUR_LIST && code == LBN_DBLCLK)) {
    OnEdit();
    return true;
  }
  if (id == IDC_TVX_COLOUR_LIST && code == LBN_SELCHANGE) {
    // Repainting is enough, as the sample asks for its background through WM_CTLCOLORSTATIC and
    // gets the new selection's colour.
    if (CWnd* sample = GetDlgItem(IDC_TVX_COLOUR_SAMPLE)) sample->Invalidate();
    return true;
  }
  return CTvxDialog::OnCommand(wParam, lParam);
}

void CGrafikkFargerDialog::OnEdit() {
  const int selected = GetSelected();
  if (selected < 0) return;
  // The chooser works on a local value, so cancelling it leaves the table untouched.
  COLORREF colour = m_colours[static_cast<size_t>(selected)];
  if (!TvxColourDialogs().ChooseColour(this, colour)) return;
  m_colours[static_cast<size_t>(selected)] = colour;
  if (CWnd* sample = GetDlgItem(IDC_TVX_COLOUR_SAMPLE)) sample->Invalidate();
}

void CGrafikkFargerDialog::OnOK() {
  // The copy is stored only if the application's table still has the same number of entries, since
  // colours are matched by position.
  if (CHvnWinApp* app = HvnGetApp(); app && !m_colours.empty() && m_colours.size() == app->GetColours().size()) {
    app->SetColours(m_colours);
    app->SaveColours();
  }
  CTvxDialog::OnOK();
}

// ---- a point's coordinates

CCoorPropDlg::CCoorPropDlg(CTvxSpreadInfo& figureInfo, int row, int xColumn, int yColumn, CWnd* parent)
    : CTvxDialog(IDD_TVX_COORDINATE_PROPERTIES, parent) {
  auto* list = DynamicDowncast<CTvxRecordList>(figureInfo.GetRowSource());
  CTvxRecord* point = list ? list->GetRecord(row) : nullptr;
  const CTvxSpreadInfoColData* x = figureInfo.GetColumn(xColumn);
  const CTvxSpreadInfoColData* y = figureInfo.GetColumn(yColumn);
  // If the row or a column does not exist, m_info is left without columns and OnInitDialog binds
  // nothing.
  if (!point || !x || !y) return;
  m_info.SetMainSource(point);
  // Translates view columns to record columns: if the figure's x column shows record column 5,
  // column 0 here reads 5 as well.
  m_info.SetColumn(0, x->m_nRecordColumn);
  m_info.SetColumn(1, y->m_nRecordColumn);
}

CCoorPropDlg::~CCoorPropDlg() {
  // The controls' bindings go with the window, before the layout.
  if (IsWindow()) DestroyWindow();
  // Comes after the window is gone, so no control is still bound to the layout when it lets go of
  // the record.
  m_info.DetachAll();
}

bool CCoorPropDlg::OnInitDialog() {
  CTvxDialog::OnInitDialog();
  if (m_info.HasColumns()) {
    m_formData.BindControl(IDC_TVX_POINT_X, &m_info, 0);
    m_formData.BindControl(IDC_TVX_POINT_Y, &m_info, 1);
    // Binding comes first, so the refresh finds both fields connected to the point.
    m_formData.RefreshControls();
  }
  return true;
}
