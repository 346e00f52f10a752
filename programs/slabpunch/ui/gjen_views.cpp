/*
 * Sets up the input and result forms and keeps them in step with the run record. Each view
 * attaches its presentation objects to that record, then binds controls and grid columns to
 * numbered view columns of those objects, and last has the rows shown. Sheet columns count from 1
 * and view columns from 0, and their orders often differ. After set-up, changes arrive as messages
 * or hints: the geometry and material forms let the base class handle them first and then adapt
 * lists and fields, while the tree's selection decides which kind of shear reinforcement is shown.
 */
#include "programs/slabpunch/ui/gjen_views.h"

#include "beam/concrete_ui/material_form.h"
#include "framework/records/change_view.h"
#include "framework/records/framework_messages.h"
#include "framework/shell/button_wrappers.h"
#include "framework/shell/choice_wrappers.h"
#include "platform/core/resources.h"
#include "programs/slabpunch/report/report.h"
#include "programs/slabpunch/calculation/run_record.h"
#include "programs/slabpunch/ui/gjen_sketches.h"
#include "programs/slabpunch/ui/gjen_ui_ids.h"

// The two classes whose constructors take arguments use the DYNAMIC macro; the others have the
// default constructor that creation by class needs.
TVX_IMPLEMENT_DYNAMIC(CGjenFormView, CHvnAlfaFormView)
TVX_IMPLEMENT_DYNCREATE(CGGeomAlfaView, CGjenFormView)
TVX_IMPLEMENT_DYNAMIC(CBMatGjenView, CGjenFormView)
TVX_IMPLEMENT_DYNCREATE(CBMat2GjenView, CBMatGjenView)
TVX_IMPLEMENT_DYNCREATE(CGjenStrekkArmView, CGjenFormView)
TVX_IMPLEMENT_DYNCREATE(CGjenKrefterView, CGjenFormView)
TVX_IMPLEMENT_DYNCREATE(CGjenSkjaerArmView, CGjenFormView)
TVX_IMPLEMENT_DYNCREATE(CGjenEUResultView, CGjenFormView)
TVX_IMPLEMENT_DYNCREATE(CGjenMinArmView, CGjenFormView)

namespace {

// The heading row's height (points).
constexpr float kHeadingHeight = 21;

// Heading texts of a label block: symbol at +2, unit at +3.
GjenGridColumn Labelled(int column, int viewColumn, UINT label, bool unit = true) {
  // A label block is four ids wide. Labelled(3, 2, s + 8) gives sheet column 3, prompt s + 8, view
  // column 2, heading s + 10 and unit s + 11. Without a unit the last id is 0, which SetupGrid
  // takes as a one-line heading.
  return {column, static_cast<int>(label), viewColumn, label + 2, unit ? label + 3 : 0};
}

}  // namespace

// ---------------------------------------------------------------- the base

CGjenFormView::CGjenFormView(UINT templateId, UINT helpTextId, UINT helpId) : CHvnAlfaFormView(templateId) {
  m_nHelpTextId = helpTextId;
  m_nHelpId = helpId;
  // A plain sketch to start with. Most forms replace it in their own constructor, which runs after
  // this one; the material form keeps it.
  m_pHelpObject = std::make_unique<CTegneInfo>();
}

CTvxGjennomKjor* CGjenFormView::GetRun() const {
  // Null means either no document or a root record of another type. The record is looked up on
  // each call and not kept, so a form that attaches again gets the current one.
  CHvnDocument* doc = GetDocument();
  return doc ? DynamicDowncast<CTvxGjennomKjor>(doc->GetRootRecord()) : nullptr;
}

CSpreadControl* CGjenFormView::GetGrid(int id) const {
  // A control that is missing or of another class gives null; callers test for it or pass the
  // pointer to ShowRows, which does.
  return dynamic_cast<CSpreadControl*>(m_formData.FindSpreadControl(id));
}

void CGjenFormView::OnInitialUpdate() {
  // Attaching comes first because the set-up code already reads the presentations: ApplyShape, for
  // instance, takes the shape from m_plate. The call is virtual and reaches the form's own
  // override.
  AttachInfos();
  CHvnAlfaFormView::OnInitialUpdate();
}

void CGjenFormView::SetupGrid(CSpreadControl& grid, std::initializer_list<GjenGridColumn> columns, bool results,
                              float width) {
  // Every grid here sits under its label: a form of one grid must not let
  // it fill the form from the corner, over the label, when the window is sized.
  grid.SetFillView(false);
  // Only columns and looks are set here, no data; ShowRows has to follow once the grid is
  // complete.
  for (const GjenGridColumn& c : columns) {
    grid.SetColumn(c.column, c.promptId, c.viewColumn);
    // A unit asks for a two-line heading, a heading alone for one line, and a heading id of 0
    // leaves the cell as it is. Row 0 is the heading row.
    if (c.unit)
      grid.SetCellText2Ids(c.heading, c.unit, c.column, 0);
    else if (c.heading)
      grid.SetCellTextId(c.heading, c.column, 0);
  }
  grid.SetSheetFont(nullptr, 8, 0, false, false, false, false);
  grid.SetRowHeight(0, kHeadingHeight);
  // The common width goes in first, so a form wanting other widths sets them after SetupGrid, as
  // the EN 1992 results do.
  grid.SetColumnWidth(-1, width);
  if (results) {
    grid.SetReadOnly(true);
    grid.SetRowsEditable(false);
    // Sheet columns start at 1, so the loop has to include the count itself.
    for (int c = 1; c <= grid.GetColumnCount(); ++c) grid.SetColumnCellType(SPR_TYPE_STATIC, c, false);
  }
}

void CGjenFormView::ShowRows(CSpreadControl* grid, CTvxSpreadInfo* info) {
  if (!grid) return;
  // The message carries no data, both parameters being 0, so the presentation must be attached
  // before it is sent. ShowKind repeats the whole sequence after turning the same presentations to
  // another kind.
  grid->AttachInfo(info);
  grid->SendMessage(TVX_MSG_SHOW_VALUES, 0, 0);
  grid->SyncRowCount();
}

// ---------------------------------------------------------------- geometry

CGGeomAlfaView::CGGeomAlfaView() : CGjenFormView(IDD_GJEN_GEOMETRY_VIEW, IDS_GJEN_HELP_GEOMETRY, GJEN_HID_GEOMETRY) {
  m_pHelpObject = std::make_unique<CGjenTegneInfoGeom>();
  // Kept beside the form's main sketch; ShowFieldHelp swaps it in while the openings grid has the
  // focus.
  m_pOpeningsSketch = std::make_unique<CGjenTegneInfoUtsp>();
  OnMessage(TVX_MSG_DATA_CHANGED, [this](WPARAM w, LPARAM l) -> LRESULT {
    auto* control = reinterpret_cast<CWnd*>(l);
    // The base handler has to run before the two rules, since they read the value from m_plate and
    // not from the control.
    const LRESULT answer = CallBaseHandler(w, l);
    // The message's second parameter is the changed control; without one the id becomes 0, which
    // matches none of the fields below.
    const int id = control ? control->GetDlgCtrlID() : 0;
    if (id == IDC_GJEN_SHAPE || id == IDC_GJEN_HAS_X1 || id == IDC_GJEN_HAS_X2 || id == IDC_GJEN_HAS_Z1 ||
        id == IDC_GJEN_HAS_Z2) {
      ApplyShape();
      ApplyEdges();
    }
    return answer;
  });
  // Undo and edits in the tree can change the records without passing through this form's
  // controls, so the same handler serves both. The base handler's answer is returned whether or
  // not the fields are reread.
  for (UINT hint : {TVX_HINT_UNDO, TVX_HINT_TREE_EDIT})
    OnMessage(hint, [this](WPARAM w, LPARAM l) -> LRESULT {
      const LRESULT answer = CallBaseHandler(w, l);
      if (w != 0) Reread();
      return answer;
    });
}

void CGGeomAlfaView::AttachInfos() {
  CTvxGjennomKjor* run = GetRun();
  m_plate.AttachSource(run);
  m_openings.AttachSource(run);
  // The member is held as a plain CObject, hence the cast; the sketch is bound to the whole
  // document, not to the run record.
  if (auto* sketch = DynamicDowncast<CTegneInfo>(m_pOpeningsSketch.get())) sketch->BindData(GetDocument());
}

void CGGeomAlfaView::OnInitialUpdateHook() {
  m_formData.SetFlag(TVX_FORM_STRETCH_WIDTH, true);
  m_formData.SetFlag(TVX_FORM_STRETCH_HEIGHT, true);
  // The stored numbers are the ones ApplyShape tests: 0 shows height and width, 1 the diameter.
  if (CTvxChoiceWrapper* shape = m_formData.FindChoice(IDC_GJEN_SHAPE)) {
    shape->AddChoiceString(0, IDS_GJEN_SHAPE_FIRST);
    shape->AddChoiceString(1, IDS_GJEN_SHAPE_FIRST + 1);
    shape->SetIndexMode(true);
    shape->FillChoices();
  }
  if (CTvxChoiceWrapper* formula = m_formData.FindChoice(IDC_GJEN_FORMULA)) {
    formula->AddChoiceString(4, 21801);
    formula->AddChoiceString(5, 21802);
    // The column holds the choice's value (4 or 5), not a text to look up.
    formula->SetIndexMode(true);
    formula->FillChoices();
  }
  static constexpr int kControls[] = {IDC_GJEN_SHAPE,     IDC_GJEN_HEIGHT, IDC_GJEN_WIDTH,  IDC_GJEN_DIAMETER,
                                      IDC_GJEN_THICKNESS, IDC_GJEN_HAS_X1, IDC_GJEN_HAS_X2, IDC_GJEN_HAS_Z1,
                                      IDC_GJEN_HAS_Z2,    IDC_GJEN_X1,     IDC_GJEN_X2,     IDC_GJEN_Z1,
                                      IDC_GJEN_Z2,        IDC_GJEN_FORMULA};
  // The position in kControls is the view column: the check boxes take 5 to 8, the distances 9 to
  // 12 and the formula 13. The loop's bound comes from the presentation, so a view column added
  // there needs an entry in the table at the same place.
  for (int view = 0; view < CStatGjenPlateInfo::kViewColumns; ++view)
    m_formData.BindControl(kControls[view], &m_plate, view);
  if (CSpreadControl* grid = GetGrid(IDC_GJEN_OPENINGS_GRID)) {
    // Labelled gives columns 2 to 6 their label id as prompt; the SetColumn calls below put the
    // field prompt in its place and repeat the same view columns, 1 to 5.
    SetupGrid(*grid,
              {{1, IDS_GJEN_OPENING_SHAPE, 0, IDS_GJEN_LABELS_OPENINGS + 2},
               Labelled(2, 1, IDS_GJEN_LABELS_OPENINGS + 4),
               Labelled(3, 2, IDS_GJEN_LABELS_OPENINGS + 8),
               Labelled(4, 3, IDS_GJEN_LABELS_OPENINGS + 12),
               Labelled(5, 4, IDS_GJEN_LABELS_OPENINGS + 16),
               Labelled(6, 5, IDS_GJEN_LABELS_OPENINGS + 20)},
              false);
    // The prompts the sketch highlights by.
    grid->SetColumn(2, IDS_GJEN_OPENING_HU, 1);
    grid->SetColumn(3, IDS_GJEN_OPENING_BU, 2);
    grid->SetColumn(4, IDS_GJEN_OPENING_DU, 3);
    grid->SetColumn(5, IDS_GJEN_OPENING_XU, 4);
    grid->SetColumn(6, IDS_GJEN_OPENING_ZU, 5);
    // The form is chosen from its list, by a letter as by the mouse.
    grid->SetColumnCellType(SPR_TYPE_LIST, 1, false);
    grid->SetColumnChoiceMode(1, true);
    grid->AddColumnChoice(1, 0, IDS_GJEN_OPENING_SHAPE_FIRST);
    grid->AddColumnChoice(1, 1, IDS_GJEN_OPENING_SHAPE_FIRST + 1);
    // The choices take effect with this call, so it has to follow the last AddColumnChoice.
    grid->ApplyColumnChoices(1);
    // The current row selects its opening in the editor beside the form.
    grid->SetSyncSelection(true);
    ShowRows(grid, &m_openings);
  }
  // Both rules run once from the stored values, so the form opens in the right state before the
  // user changes anything.
  ApplyShape();
  ApplyEdges();
}

void CGGeomAlfaView::ApplyShape() {
  int shape = -1;
  // A shape that cannot be read becomes -1, which equals neither 0 nor 1 and so hides both groups
  // of fields.
  if (!m_plate.GetInt(shape, CStatGjenPlateInfo::vcShape, 0)) shape = -1;
  auto show = [this](std::initializer_list<int> ids, bool on) {
    for (int id : ids)
      if (CWnd* w = GetDlgItem(id)) w->ShowWindow(on ? SW_SHOW : SW_HIDE);
  };
  show({IDC_GJEN_HEIGHT, IDC_GJEN_WIDTH, IDC_GJEN_HEIGHT_LABEL, IDC_GJEN_HEIGHT_UNIT, IDC_GJEN_WIDTH_LABEL,
        IDC_GJEN_WIDTH_UNIT},
       shape == 0);
  show({IDC_GJEN_DIAMETER, IDC_GJEN_DIAMETER_LABEL, IDC_GJEN_DIAMETER_UNIT}, shape == 1);
}

void CGGeomAlfaView::ApplyEdges() {
  static constexpr int kPairs[4][2] = {{IDC_GJEN_HAS_X1, IDC_GJEN_X1},
                                       {IDC_GJEN_HAS_X2, IDC_GJEN_X2},
                                       {IDC_GJEN_HAS_Z1, IDC_GJEN_Z1},
                                       {IDC_GJEN_HAS_Z2, IDC_GJEN_Z2}};
  // The same index serves the presentation and the table: side 2 reads view column vcHasX1 + 2 and
  // switches the z1 field. The four check box columns therefore have to stay adjacent, in the
  // order x1, x2, z1, z2.
  for (int side = 0; side < 4; ++side) {
    int checked = 0;
    // An unreadable flag counts as unchecked. The field is then disabled but stays visible, unlike
    // the fields that ApplyShape hides.
    if (!m_plate.GetInt(checked, CStatGjenPlateInfo::vcHasX1 + side, 0)) checked = 0;
    if (CWnd* edit = GetDlgItem(kPairs[side][1])) edit->EnableWindow(checked != 0);
  }
}

void CGGeomAlfaView::Reread() {
  m_plate.AttachSource(GetRun());
  // This message is for the form's own fields; the openings grid is shown again separately by
  // ShowRows. The two rules come last because they depend on the values just read.
  SendMessage(TVX_MSG_SHOW_VALUES, 0, 0);
  if (CSpreadControl* grid = GetGrid(IDC_GJEN_OPENINGS_GRID)) ShowRows(grid, &m_openings);
  ApplyShape();
  ApplyEdges();
}

void CGGeomAlfaView::ShowFieldHelp(CObject* helpObject, UINT templateId, UINT helpTextId, int focusedId,
                                   int parameter) {
  if (focusedId == IDC_GJEN_OPENINGS_GRID)
    CGjenFormView::ShowFieldHelp(m_pOpeningsSketch.get(), templateId, IDS_GJEN_HELP_OPENINGS, focusedId, parameter);
  else
    CGjenFormView::ShowFieldHelp(helpObject, templateId, helpTextId, focusedId, parameter);
}

// ---------------------------------------------------------------- material

CBMatGjenView::CBMatGjenView(UINT templateId, UINT helpTextId, UINT helpId)
    : CGjenFormView(templateId, helpTextId, helpId) {}

void CBMatGjenView::AttachInfos() { m_material.AttachSource(GetRun()); }

void CBMatGjenView::OnInitialUpdateHook() {
  struct Binding {
    int control, view;
  };
  // Control and view column are paired by hand because the ids do not follow the column order:
  // 1016 shows column 2, but 1012 column 3. View columns 15 to 19 and 32 to 34 have no control
  // here.
  static constexpr Binding kBindings[] = {{1600, 0},  {1004, 1},  {1016, 2},  {1012, 3},  {1604, 4},  {1608, 5},
                                          {1068, 6},  {1080, 7},  {1092, 8},  {1096, 9},  {1084, 10}, {1088, 11},
                                          {1612, 12}, {1616, 13}, {1620, 14}, {1536, 20}, {1656, 35}, {1624, 21},
                                          {1008, 22}, {1020, 23}, {1024, 24}, {1112, 25}, {1632, 26}, {1636, 27},
                                          {1640, 28}, {1644, 29}, {1648, 30}, {1652, 31}};
  // Lists are filled before the controls are bound, as in the other forms, so that a stored value
  // meets a list that already has its entry.
  ConcreteFillChoiceRange(m_formData, 1536, 4472, 20);
  ConcreteFillChoiceRange(m_formData, 1624, IDS_GJEN_STEEL_CLASS_FIRST, 3);
  for (const Binding& b : kBindings) m_formData.BindControl(b.control, &m_material, b.view);
}

CBMat2GjenView::CBMat2GjenView() : CBMatGjenView(IDD_GJEN_MATERIAL_VIEW, IDS_GJEN_HELP_MATERIAL, GJEN_HID_MATERIAL) {
  OnMessage(TVX_MSG_DATA_CHANGED, [this](WPARAM w, LPARAM l) -> LRESULT {
    auto* control = reinterpret_cast<CWnd*>(l);
    // The base handler goes first, since FillClassList builds the list from the material record
    // and not from the edited control.
    const LRESULT answer = CallBaseHandler(w, l);
    const int id = control ? control->GetDlgCtrlID() : 0;
    if (id == IDC_GJEN_CONCRETE_FACTOR) FillClassList();
    return answer;
  });
}

void CBMat2GjenView::OnUpdate(CView* sender, std::intptr_t hint, CObject* hintObject) {
  CBMatGjenView::OnUpdate(sender, hint, hintObject);
  // The class list writes the material through the section's row, so the
  // record's notices reach no other field: after the class is stored, fck
  // and the values derived from it are shown at once, and the derived fields
  // open or close for writing.
  auto* control = dynamic_cast<CWnd*>(hintObject);
  // The cast gives null for a hint object that is no window, and the parent test keeps out a
  // control with the same id on another form.
  if (hint == TVX_MSG_VALUE_STORED && control && control->GetDlgCtrlID() == IDC_GJEN_CONCRETE_CLASS &&
      control->GetParent() == this) {
    m_formData.RefreshControls();
    ApplyReadOnly();
  }
}

void CBMat2GjenView::OnInitialUpdateHook() {
  // The class list must be filled before the base class binds the control to it. ApplyReadOnly
  // follows the binding and opens or closes the derived fields by the stored class.
  FillClassList();
  CBMatGjenView::OnInitialUpdateHook();
  ApplyReadOnly();
}

void CBMat2GjenView::FillClassList() {
  CTvxGjennomKjor* run = GetRun();
  // Without a run record or a material the list is left as it stands.
  if (CBMatGjenRec* material = run ? run->GetMaterial() : nullptr)
    ConcreteFillStrengthClasses(m_formData, IDC_GJEN_CONCRETE_CLASS, *material);
}

void CBMat2GjenView::ApplyReadOnly() {
  // Written only for an own strength class: fck and the values derived from it.
  static constexpr int kDerived[] = {1012, 1604, 1612, 1616, 1084, 1088, 1620, 1608, 1068, 1080, 1092, 1096};
  int concreteClass = 0;
  // View column 0 is the concrete class. One that cannot be read is passed on as 0, the number of
  // the own class.
  if (!m_material.GetInt(concreteClass, 0, 0)) concreteClass = 0;
  ConcreteApplyDerivedFields(*this, kDerived, concreteClass);
}

// ---------------------------------------------------------------- bars

CGjenStrekkArmView::CGjenStrekkArmView() : CGjenFormView(IDD_GJEN_BARS_VIEW, IDS_GJEN_HELP_BARS, GJEN_HID_BARS) {
  m_pHelpObject = std::make_unique<CGjenTegneInfoStarm>();
}

void CGjenStrekkArmView::AttachInfos() {
  CTvxGjennomKjor* run = GetRun();
  // Both grids read the same record; the kinds given to the members in the class, 0 for X and 3
  // for Z, tell them apart.
  m_barsX.AttachSource(run);
  m_barsZ.AttachSource(run);
  m_links.AttachSource(run);
}

void CGjenStrekkArmView::OnInitialUpdateHook() {
  m_formData.SetFlag(TVX_FORM_STRETCH_WIDTH, true);
  for (auto [id, info] : {std::pair{IDC_GJEN_BARS_X_GRID, &m_barsX}, std::pair{IDC_GJEN_BARS_Z_GRID, &m_barsZ}}) {
    CSpreadControl* grid = GetGrid(id);
    if (!grid) continue;
    // The sheet's order is not the presentation's: spacing stands second but is view column 2,
    // cover stands third but is view column 1, and the minimum spacing is view column 5. The
    // prompts are separate ids, so the label blocks are written out: the third block starts at +
    // 8, with its heading at + 10 and unit at + 11.
    SetupGrid(*grid,
              {{1, IDS_GJEN_BAR_DIAMETER, 0, IDS_GJEN_LABELS_BARS + 2, IDS_GJEN_LABELS_BARS + 3},
               {2, IDS_GJEN_BAR_SPACING, 2, IDS_GJEN_LABELS_BARS + 6, IDS_GJEN_LABELS_BARS + 7},
               {3, IDS_GJEN_BAR_COVER, 1, IDS_GJEN_LABELS_BARS + 10, IDS_GJEN_LABELS_BARS + 11},
               {4, IDS_GJEN_BAR_MIN_SPACING, 5, IDS_GJEN_LABELS_BARS + 14, IDS_GJEN_LABELS_BARS + 15}},
              false);
    ShowRows(grid, info);
  }
  if (CTvxChoiceWrapper* diameter = m_formData.FindChoice(IDC_GJEN_LINK_DIAMETER)) {
    // The stored value is the diameter itself and its text is the same number, so index mode is
    // not set here as it is for the two lists below.
    for (int d : {6, 8, 10, 12, 14, 16, 20, 25, 32, 40}) diameter->AddChoice(d, std::to_string(d));
    diameter->FillChoices();
  }
  if (CTvxChoiceWrapper* kind = m_formData.FindChoice(IDC_GJEN_LINK_KIND)) {
    // Values 0 and 1 take texts 21810 and 21811; the placement list continues with 21812 and
    // 21813.
    for (int i = 0; i < 2; ++i) kind->AddChoiceString(i, static_cast<UINT>(21810 + i));
    kind->SetIndexMode(true);
    kind->FillChoices();
  }
  if (CTvxChoiceWrapper* placement = m_formData.FindChoice(IDC_GJEN_LINK_PLACEMENT)) {
    for (int i = 0; i < 2; ++i) placement->AddChoiceString(i, static_cast<UINT>(21812 + i));
    placement->SetIndexMode(true);
    placement->FillChoices();
  }
  const int links[] = {IDC_GJEN_LINK_DIAMETER, IDC_GJEN_LINK_ANGLE, IDC_GJEN_LINK_KIND, IDC_GJEN_LINK_PLACEMENT};
  // The position in links is the view column, so a reordered table would bind the fields to the
  // wrong values.
  for (int view = 0; view < 4; ++view) m_formData.BindControl(links[view], &m_links, view);
}

// ---------------------------------------------------------------- loads

CGjenKrefterView::CGjenKrefterView() : CGjenFormView(IDD_GJEN_FORCES_VIEW, IDS_GJEN_HELP_FORCES, GJEN_HID_FORCES) {
  m_pHelpObject = std::make_unique<CGjenTegneInfoKraf>();
}

void CGjenKrefterView::AttachInfos() { m_loads.AttachSource(GetRun()); }

void CGjenKrefterView::OnInitialUpdateHook() {
  m_formData.SetFlag(TVX_FORM_STRETCH_WIDTH, true);
  m_formData.SetFlag(TVX_FORM_STRETCH_HEIGHT, true);
  CSpreadControl* grid = GetGrid(IDC_GJEN_FORCES_GRID);
  if (!grid) return;
  const UINT l = IDS_GJEN_LABELS_LOADS;
  // The label blocks are four ids apart: the third force has its block at l + 8, so heading l + 10
  // and unit l + 11.
  SetupGrid(*grid,
            {{1, IDS_GJEN_FORCE_N, 0, l + 2, l + 3},
             {2, IDS_GJEN_FORCE_MX, 1, l + 6, l + 7},
             {3, IDS_GJEN_FORCE_MZ, 2, l + 10, l + 11},
             {4, IDS_GJEN_FORCE_P, 3, l + 14, l + 15}},
            false);
  ShowRows(grid, &m_loads);
}

// ---------------------------------------------------------------- shear reinforcement

CGjenSkjaerArmView::CGjenSkjaerArmView()
    : CGjenFormView(IDD_GJEN_RESULTS_VIEW, IDS_GJEN_HELP_RESULTS, GJEN_HID_RESULTS) {
  m_pHelpObject = std::make_unique<CGjenTegneInfoSkjarm>();
}

void CGjenSkjaerArmView::AttachInfos() {
  // The kind is set before the source, so that each presentation knows which reinforcement it
  // stands for when it is attached. ShowKind comes through here on each change of kind.
  m_summaries.SetKind(m_nKind);
  m_sections.SetKind(m_nKind);
  m_summaries.AttachSource(GetRun());
  m_sections.AttachSource(GetRun());
}

void CGjenSkjaerArmView::OnInitialUpdateHook() {
  m_formData.SetFlag(TVX_FORM_STRETCH_WIDTH, true);
  const UINT s = IDS_GJEN_LABELS_SUMMARY, p = IDS_GJEN_LABELS_PER_SECTION;
  if (CSpreadControl* grid = GetGrid(IDC_GJEN_UPPER_GRID)) {
    SetupGrid(*grid,
              {Labelled(1, 0, s, false), Labelled(2, 1, s + 4), Labelled(3, 2, s + 8), Labelled(4, 3, s + 12),
               Labelled(5, 4, s + 16), Labelled(6, 5, s + 20), Labelled(7, 6, s + 24), Labelled(8, 7, s + 28, false),
               Labelled(9, 8, s + 32), Labelled(10, 9, s + 36)},
              true);
  }
  if (CSpreadControl* grid = GetGrid(IDC_GJEN_LOWER_GRID)) {
    // The first two columns trade places: sheet column 1 shows view column 1 and sheet column 2
    // shows view column 0. The label block goes with the view column, p + 4 times its number, so
    // the headings move along.
    SetupGrid(*grid,
              {Labelled(1, 1, p + 4, false), Labelled(2, 0, p), Labelled(3, 2, p + 8), Labelled(4, 3, p + 12),
               Labelled(5, 4, p + 16), Labelled(6, 5, p + 20, false), Labelled(7, 6, p + 24), Labelled(8, 7, p + 28)},
              true);
  }
  // No ShowRows follows the set-up above, because ShowKind fills both grids and sets the title as
  // well.
  ShowKind(m_nKind);
}

void CGjenSkjaerArmView::ShowKind(int kind) {
  // Has to be stored before AttachInfos, which reads the kind from the member.
  m_nKind = kind;
  AttachInfos();
  CTvxGjennomKjor* run = GetRun();
  // The count of links or of bent-up bars per side.
  if (CSpreadControl* lower = GetGrid(IDC_GJEN_LOWER_GRID))
    lower->SetColumn(3, run && run->UsesStirrups() ? IDS_GJEN_LABEL_LINKS_PER_SIDE : IDS_GJEN_LABELS_PER_SECTION + 8,
                     2);
  ShowRows(GetGrid(IDC_GJEN_UPPER_GRID), &m_summaries);
  ShowRows(GetGrid(IDC_GJEN_LOWER_GRID), &m_sections);
  // Kinds other than 3 and 4 get the X title.
  const UINT title = kind == 3 ? IDS_GJEN_SHEAR_Z : kind == 4 ? IDS_GJEN_SHEAR_OBLIQUE : IDS_GJEN_SHEAR_X;
  if (CWnd* text = GetDlgItem(IDC_GJEN_GRID_TITLE)) text->SetWindowText(TvxLoadString(title));
  // The sketch's flag is 1 for kind 0 alone; Z and oblique both give 0.
  if (auto* sketch = DynamicDowncast<CGjenTegneInfoSkjarm>(m_pHelpObject.get())) sketch->m_nXFlag = kind == 0 ? 1 : 0;
}

bool CGjenSkjaerArmView::AttachChangeView(CTvxChangeView* view) {
  if (!view) return false;
  auto* list = DynamicDowncast<CTvxRecordList>(view->GetSource());
  CTvxGjennomKjor* run = GetRun();
  // X is the fallback: it stays when the source is not a record list, when there is no run record,
  // or when the list is neither of the two compared below. The match is by address, so the tree's
  // item must hold the run record's own list; if that is the list of kind 4, the oblique bars are
  // shown.
  int kind = 0;
  if (list && run)
    for (int k : {3, 4})
      if (run->GetSectionShearList(k) == list) kind = k;
  ShowKind(kind);
  return true;
}

// ---------------------------------------------------------------- EN 1992 results

CGjenEUResultView::CGjenEUResultView() : CGjenFormView(IDD_GJEN_RESULTS_VIEW, IDS_GJEN_HELP_RESULTS, GJEN_HID_RESULTS) {
  m_pHelpObject = std::make_unique<CGjenTegneInfoSkjarm>();
}

void CGjenEUResultView::AttachInfos() {
  // Two presentations of one class on the same record, as each grid shows its own share of the
  // view columns.
  m_upper.AttachSource(GetRun());
  m_lower.AttachSource(GetRun());
}

void CGjenEUResultView::OnInitialUpdateHook() {
  m_formData.SetFlag(TVX_FORM_STRETCH_WIDTH, true);
  // The label block follows from the view column: column 17 starts at + 68, with its heading at +
  // 70 and its unit at + 71, wherever it stands in the sheet.
  auto label = [](int view) { return IDS_GJEN_LABELS_RESULTS + 4 * static_cast<UINT>(view); };
  auto column = [&label](int c, int view, bool unit = true) { return Labelled(c, view, label(view), unit); };
  if (CSpreadControl* grid = GetGrid(IDC_GJEN_UPPER_GRID)) {
    // The two grids together show view columns 0 to 29, each once; a column moved from one has to
    // be added to the other.
    SetupGrid(*grid,
              {column(1, 0, false), column(2, 2), column(3, 3), column(4, 4), column(5, 5), column(6, 6, false),
               column(7, 7, false), column(8, 8), column(9, 9), column(10, 17), column(11, 1), column(12, 10),
               column(13, 12), column(14, 13, false)},
              true);
    // These widths override the common one and so must come after SetupGrid.
    grid->SetColumnWidth(1, 11);
    grid->SetColumnWidth(11, 6);
    grid->SetColumnWidth(12, 6);
    grid->SetColumnWidth(13, 7);
    grid->SetColumnChoiceMode(1, true);
    // The range starts at -1, whose text is the id just before IDS_GJEN_FORMULA_FIRST; formula 0
    // has the first id itself. The last formula is included, so the texts have to run on without a
    // gap up to it.
    for (int formula = -1; formula <= kPunOutwardFormula; ++formula)
      grid->AddColumnChoice(1, formula, static_cast<UINT>(IDS_GJEN_FORMULA_FIRST + formula));
    grid->ApplyColumnChoices(1);
    ShowRows(grid, &m_upper);
  }
  if (CSpreadControl* grid = GetGrid(IDC_GJEN_LOWER_GRID)) {
    SetupGrid(*grid,
              {column(1, 11), column(2, 14), column(3, 15), column(4, 16), column(5, 18), column(6, 19), column(7, 20),
               column(8, 21), column(9, 22), column(10, 23), column(11, 24), column(12, 25), column(13, 26),
               column(14, 27), column(15, 28), column(16, 29)},
              true);
    for (int c = 8; c <= 11; ++c) grid->SetColumnWidth(c, 4.5f);
    ShowRows(grid, &m_lower);
  }
  if (CWnd* text = GetDlgItem(IDC_GJEN_GRID_TITLE)) text->SetWindowText(TvxLoadString(IDS_GJEN_RESULTS));
}

// ---------------------------------------------------------------- minimum shear reinforcement

CGjenMinArmView::CGjenMinArmView() : CGjenFormView(IDD_GJEN_MIN_SHEAR_VIEW, IDS_GJEN_HELP_RESULTS, GJEN_HID_MIN_SHEAR) {
  // The three result forms use the same class of sketch, but only the shear reinforcement form
  // sets its X flag.
  m_pHelpObject = std::make_unique<CGjenTegneInfoSkjarm>();
}

void CGjenMinArmView::AttachInfos() { m_minimum.AttachSource(GetRun()); }

void CGjenMinArmView::OnInitialUpdateHook() {
  m_formData.SetFlag(TVX_FORM_STRETCH_WIDTH, true);
  CSpreadControl* grid = GetGrid(IDC_GJEN_MIN_SHEAR_GRID);
  // The grid is all this hook still has to set up, so without it nothing is left to do.
  if (!grid) return;
  const UINT m = IDS_GJEN_LABELS_MIN_SHEAR;
  // Sheet and view columns run in parallel here, 1 to 10 against 0 to 9, and the label block is m
  // plus 4 times the view column.
  SetupGrid(*grid,
            {Labelled(1, 0, m, false), Labelled(2, 1, m + 4), Labelled(3, 2, m + 8), Labelled(4, 3, m + 12),
             Labelled(5, 4, m + 16), Labelled(6, 5, m + 20), Labelled(7, 6, m + 24), Labelled(8, 7, m + 28),
             Labelled(9, 8, m + 32), Labelled(10, 9, m + 36)},
            true);
  ShowRows(grid, &m_minimum);
}
