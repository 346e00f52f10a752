/*
 * Lets the user edit one loaded area, slab edge or opening in a modal dialog and stores the fields
 * together on OK. The base class drives the sequence: SetDocument must come before DoModal,
 * because OnInitDialog calls the derived Bind, which looks up the record through the document.
 * OnOK then stores the form list first and the other fields after it, under one undo action. The
 * derived classes supply the bindings and, where the shape can change, the form control and the
 * fields to preserve. A small adapter at the end offers the dialogs to the slab figure.
 */
#include "programs/slabpunch/ui/gjen_property_dialogs.h"

#include "framework/records/document.h"
#include "framework/records/framework_messages.h"
#include "framework/records/undo.h"
#include "framework/shell/choice_wrappers.h"
#include "programs/slabpunch/report/gjen_figure.h"
#include "programs/slabpunch/report/report.h"
#include "programs/slabpunch/calculation/run_record.h"
#include "programs/slabpunch/ui/gjen_sketches.h"
#include "programs/slabpunch/ui/gjen_ui_ids.h"

TVX_IMPLEMENT_DYNAMIC(CGjenPropertyDialog, CTvxDialog)
TVX_IMPLEMENT_DYNAMIC(CGjenLastflateProp, CGjenPropertyDialog)
TVX_IMPLEMENT_DYNAMIC(CGjenPlatekantProp, CGjenPropertyDialog)
TVX_IMPLEMENT_DYNAMIC(CGjenUtsparProp, CGjenPropertyDialog)

namespace {

// The plate presentation's coordinate column of each edge kind.
int CoordinateColumn(int edgeKind) { return GjenEdgeCoordinateCode(edgeKind); }

}  // namespace

// ---------------------------------------------------------------- the common part

CGjenPropertyDialog::CGjenPropertyDialog(UINT templateId, CWnd* parent) : CTvxDialog(templateId, true, parent) {
  // Values are stored by OK only.
  m_formData.SetFlag(TVX_FORM_NO_STORE, true);
  // A shape record replaced by one of the other form is shown on.
  OnMessage(TVX_MSG_REPLACE_MAIN_SOURCE, [this](WPARAM w, LPARAM l) -> LRESULT {
    auto* data = reinterpret_cast<CTvxReplaceMainSourceData*>(l);
    // Only a replacement aimed at this dialog's own presentation is taken here. The edge dialog
    // does not override OwnsInfo, so its messages go on to the base handler.
    if (!data || !data->m_pInfo || !OwnsInfo(data->m_pInfo)) return CallBaseHandler(w, l);
    data->m_pInfo->SetMainSource(data->m_pNewRecord);
    return 1;
  });
}

CTvxGjennomKjor* CGjenPropertyDialog::Run() const {
  return m_pDocument ? DynamicDowncast<CTvxGjennomKjor>(m_pDocument->GetRootRecord()) : nullptr;
}

// The order matters: the base call comes before Bind looks for controls, the refresh fills them
// from the record, and the enabling reads the form choice that the refresh has set.
bool CGjenPropertyDialog::OnInitDialog() {
  CTvxDialog::OnInitDialog();
  Bind();
  m_formData.RefreshControls();
  UpdateEnabling();
  return true;
}

// The two texts must have consecutive string ids. Entry 0 is the rectangle and entry 1 the circle,
// which is the index EnableBySelectedForm tests for.
void CGjenPropertyDialog::FillForms(int id, UINT firstText) {
  CTvxChoiceWrapper* form = m_formData.FindChoice(id);
  if (!form) return;
  form->AddChoiceString(0, firstText);
  form->AddChoiceString(1, firstText + 1);
  form->SetIndexMode(true);
  form->FillChoices();
}

void CGjenPropertyDialog::EnableBySelectedForm(int formId, int heightId, int widthId, int diameterId) {
  CWnd* form = GetDlgItem(formId);
  // With nothing selected CB_GETCURSEL gives CB_ERR, which is -1, so an empty list or a missing
  // control counts as a rectangle: height and width are enabled and the diameter is not.
  const bool circle = form && form->SendMessage(CB_GETCURSEL) == 1;
  for (int id : {heightId, widthId})
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(!circle);
  if (CWnd* w = GetDlgItem(diameterId)) w->EnableWindow(circle);
}

bool CGjenPropertyDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const bool handled = CTvxDialog::OnCommand(wParam, lParam);
  // The low word holds the control id and the high word the notification. The test for 0 keeps a
  // dialog without a form list from reacting to a command whose id happens to be 0.
  if (FormControl() != 0 && static_cast<int>(LOWORD(wParam)) == FormControl() && HIWORD(wParam) == CBN_SELCHANGE)
    UpdateEnabling();
  return handled;
}

void CGjenPropertyDialog::OnOK() {
  // Everything OK stores is one step; a refused value leaves the dialog
  // open, and what was stored before it stays, undoable with the step.
  // The action first, then the lock: the fields' own writes join it.
  CTvxUndoList* undo = m_pDocument ? m_pDocument->GetUndoList() : nullptr;
  CTvxUndoActionScope action(undo, IDS_TVX_ACTION_PROPERTIES);
  bool stored = false;
  {
    CTvxUndoLock lock(undo);
    // A refused form ends the evaluation here, so the other fields are not validated against a
    // shape record that was not replaced.
    stored = StoreFormFirst() && m_formData.ValidateAll(false);
  }
  // The lock has ended with its block, but the action scope is still open while the dialog closes.
  // The call goes straight to CDialog, past CTvxDialog.
  if (stored) CDialog::OnOK();
}

bool CGjenPropertyDialog::StoreFormFirst() {
  CWnd* form = FormControl() != 0 ? m_formData.FindControl(FormControl()) : nullptr;
  if (!form) return true;
  // A new form puts a new shape record in place of the old one, and the
  // fields show what that record holds: the sizes typed for the new form
  // in the same OK are kept and stored after it.
  std::vector<std::pair<int, std::string>> typed;
  // The texts are copied before the form is stored, since storing it may refill these same fields.
  // For example, choosing the circle and typing 400 as diameter leaves "400" here even if the new
  // record shows another value, and the loop below puts it back for ValidateAll to store.
  for (int id : SizeControls())
    if (CWnd* field = GetDlgItem(id)) typed.emplace_back(id, field->GetWindowText());
  if (form->SendMessage(TVX_MSG_VALIDATE_STORE, 0, 0) != 0) return false;
  // A field whose text survived is left alone, which avoids a needless change notification from
  // the control.
  for (const auto& [id, text] : typed)
    if (CWnd* field = GetDlgItem(id); field && field->GetWindowText() != text) field->SetWindowText(text);
  return true;
}

// ---------------------------------------------------------------- the loaded area

CGjenLastflateProp::CGjenLastflateProp(CWnd* parent) : CGjenPropertyDialog(IDD_GJEN_AREA_PROPERTIES, parent) {
  m_pHelpObject = std::make_unique<CGjenTegneInfoGeom>();
}

bool CGjenLastflateProp::OwnsInfo(const CTvxSpreadInfo* info) const { return info == &m_info; }

int CGjenLastflateProp::FormControl() const { return IDC_GJEN_SHAPE; }

std::vector<int> CGjenLastflateProp::SizeControls() const {
  return {IDC_GJEN_HEIGHT, IDC_GJEN_WIDTH, IDC_GJEN_DIAMETER};
}

void CGjenLastflateProp::Bind() {
  // The shape record itself is the row: a new form replaces it, and the
  // presentation follows the replacement to the new record.
  CTvxGjennomKjor* run = Run();
  CStatGjenPlate* statics = run ? run->GetPlateStatics() : nullptr;
  CTvxLastflateEURec* area = statics ? statics->GetFirstLoadedArea() : nullptr;
  m_info.AttachSource(area ? area->GetGeometry() : nullptr);
  m_info.SetMainSource(area ? area->GetGeometry() : nullptr);
  // Views and columns are numbered alike, so the order of the controls below is the column order
  // of the shape record: form, height, width, diameter. Reordering the array would bind fields to
  // the wrong values.
  for (int view = 0; view < 4; ++view) m_info.SetColumn(view, view);
  FillForms(IDC_GJEN_SHAPE, IDS_GJEN_SHAPE_FIRST);
  static constexpr int controls[] = {IDC_GJEN_SHAPE, IDC_GJEN_HEIGHT, IDC_GJEN_WIDTH, IDC_GJEN_DIAMETER};
  for (int view = 0; view < 4; ++view) m_formData.BindControl(controls[view], &m_info, view);
}

void CGjenLastflateProp::UpdateEnabling() {
  EnableBySelectedForm(IDC_GJEN_SHAPE, IDC_GJEN_HEIGHT, IDC_GJEN_WIDTH, IDC_GJEN_DIAMETER);
}

// ---------------------------------------------------------------- one edge

CGjenPlatekantProp::CGjenPlatekantProp(int edgeKind, CWnd* parent)
    : CGjenPropertyDialog(IDD_GJEN_EDGE_PROPERTIES, parent), m_nEdge(edgeKind) {
  m_pHelpObject = std::make_unique<CGjenTegneInfoGeom>();
}

void CGjenPlatekantProp::Bind() {
  m_info.AttachSource(Run());
  const int column = CoordinateColumn(m_nEdge);
  // An edge kind without a coordinate column gives a negative number and leaves the field unbound.
  if (column >= 0) m_formData.BindControl(IDC_GJEN_EDGE_COORDINATE, &m_info, column);
}

// ---------------------------------------------------------------- openings

CGjenUtsparProp::CGjenUtsparProp(int row, bool several, CWnd* parent)
    : CGjenPropertyDialog(IDD_GJEN_OPENING_PROPERTIES, parent), m_nRow(row), m_bSeveral(several) {
  m_pHelpObject = std::make_unique<CGjenTegneInfoUtsp>();
}

bool CGjenUtsparProp::OwnsInfo(const CTvxSpreadInfo* info) const { return info == &m_info; }

int CGjenUtsparProp::FormControl() const { return IDC_GJEN_OPENING_FORM; }

// The position is kept along with the sizes, since a new form replaces the whole shape record,
// centre included.
std::vector<int> CGjenUtsparProp::SizeControls() const {
  return {IDC_GJEN_OPENING_HEIGHT, IDC_GJEN_OPENING_WIDTH, IDC_GJEN_OPENING_DIAMETER, IDC_GJEN_OPENING_X,
          IDC_GJEN_OPENING_Z};
}

void CGjenUtsparProp::Bind() {
  CTvxGjennomKjor* run = Run();
  CTvxRecordList* openings = run ? run->GetOpenings() : nullptr;
  // The row is checked against both ends of the list: with two openings, rows 0 and 1 are
  // accepted, while -1 and 2 give no opening and hence no shape.
  auto* opening = openings && m_nRow >= 0 && m_nRow < openings->GetCount()
                      ? DynamicDowncast<CTvxFlateRec>(openings->GetRecord(m_nRow))
                      : nullptr;
  CTvxGeoFlate* shape = opening ? opening->GetGeometry() : nullptr;
  m_info.AttachSource(shape);
  m_info.SetMainSource(shape);
  for (int view = 0; view < 6; ++view) m_info.SetColumn(view, view);
  FillForms(IDC_GJEN_OPENING_FORM, IDS_GJEN_OPENING_SHAPE_FIRST);
  static constexpr int controls[] = {IDC_GJEN_OPENING_FORM,     IDC_GJEN_OPENING_HEIGHT, IDC_GJEN_OPENING_WIDTH,
                                     IDC_GJEN_OPENING_DIAMETER, IDC_GJEN_OPENING_X,      IDC_GJEN_OPENING_Z};
  // Without a shape no field is bound, so the dialog can still open but has nothing to show.
  if (shape)
    for (int view = 0; view < 6; ++view) m_formData.BindControl(controls[view], &m_info, view);
}

void CGjenUtsparProp::UpdateEnabling() {
  EnableBySelectedForm(IDC_GJEN_OPENING_FORM, IDC_GJEN_OPENING_HEIGHT, IDC_GJEN_OPENING_WIDTH,
                       IDC_GJEN_OPENING_DIAMETER);
  // For several openings the position fields are disabled, whatever the form, while the size
  // fields still follow the form list.
  for (int id : {IDC_GJEN_OPENING_X, IDC_GJEN_OPENING_Z})
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(!m_bSeveral);
}

// ---------------------------------------------------------------- the figure's entry

namespace {
// Each call builds a fresh dialog on the stack and returns true only when it was closed with OK;
// cancelling gives false.
class CGjenPropertyDialogs : public IGjenPropertyDialogs {
 public:
  bool RunLoadedArea(CTvxDocument* document) override {
    CGjenLastflateProp dialog;
    dialog.SetDocument(document);
    return dialog.DoModal() == IDOK;
  }
  bool RunEdge(CTvxDocument* document, int edgeKind) override {
    CGjenPlatekantProp dialog(edgeKind);
    dialog.SetDocument(document);
    return dialog.DoModal() == IDOK;
  }
  bool RunOpening(CTvxDocument* document, int row, bool several) override {
    CGjenUtsparProp dialog(row, several);
    dialog.SetDocument(document);
    return dialog.DoModal() == IDOK;
  }
};
}  // namespace

void GjenInstallPropertyDialogs() {
  // The object is static because the figure is handed its address; a local one would be gone when
  // this function returns.
  static CGjenPropertyDialogs dialogs;
  GjenSetPropertyDialogs(&dialogs);
}
