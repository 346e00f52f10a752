/*
 * Binds the fields of the general reinforcement forms to a single info object, led by a table per
 * form. It builds on the bar view for the root record, the sketches and the diameter lists, but
 * hands it no grids and no stirrups. On the T-beam form a rule also opens or closes two flange
 * fields, once after binding and again whenever a data change is reported for the flange bars
 * control.
 */
#include "programs/sectlab/ui/sect_general_views.h"

#include "framework/records/framework_messages.h"
#include "programs/sectlab/model/root_record.h"

TVX_IMPLEMENT_DYNAMIC(CSectGeneralDataView, CBArmB1View)

namespace {

constexpr UINT IDS_GENERAL_HELP = 1649;
constexpr int kFlangeDiameter = 1900, kFlangeCover = 1904, kFlangeBars = 1912;
constexpr int kViewFlangeBars = 10;

// Each row gives the control, the view column and whether the control lists the stirrup diameters.
// The column says which value is meant and the control only where it stands: 1600, 1608 and 1640
// all show column 0 on their own forms.
constexpr SectGeneralField kSlab[] = {
    {1600, 0, true}, {1604, 1, true}, {1620, 3, false}, {1624, 4, false}, {2664, 6, false}};
constexpr SectGeneralField kBeam[] = {{1600, 0, true},  {1604, 1, true},  {1616, 2, true}, {1620, 3, false},
                                      {1624, 4, false}, {1636, 5, false}, {2664, 6, false}};
// Columns 7 to 11 occur only in this table, whose form is the one created with the flange flag and
// so with a CKGenArmTBjeB1Info.
constexpr SectGeneralField kTeeBeam[] = {
    {1600, 0, true},          {1604, 1, true},  {1616, 2, true},  {1620, 3, false},         {1624, 4, false},
    {1636, 5, false},         {2664, 6, false}, {1908, 9, false}, {kFlangeBars, 10, false}, {kFlangeDiameter, 7, true},
    {kFlangeCover, 8, false}, {1916, 11, false}};
constexpr SectGeneralField kRectColumn[] = {{1608, 0, true},  {1612, 1, true},  {1616, 2, true},
                                            {1628, 3, false}, {1632, 4, false}, {1636, 5, false}};
constexpr SectGeneralField kCircleColumn[] = {{1640, 0, true}, {1616, 2, true}, {1644, 3, false}};
constexpr SectGeneralField kDoubleWall[] = {{1608, 0, true}, {1612, 1, true}, {1628, 3, false}, {1632, 4, false}};
constexpr SectGeneralField kSingleWall[] = {{1640, 0, true}, {1644, 3, false}};

constexpr SectSketchByModel kSlabSketch[] = {{0, "CKolmiTegneInfoDekArmer"}};
// A T-beam has a form of its own; the others of the beam form draw none.
constexpr SectSketchByModel kBeamSketch[] = {{SECT_MODEL_RECT_BEAM, "CKolmiTegneInfoRBArmer"},
                                             {SECT_MODEL_POLYGON_BEAM, "CKolmiTegneInfoVBArmer"}};
constexpr SectSketchByModel kTeeBeamSketch[] = {{0, "CKolmiTegneInfoTBArmer"}};
constexpr SectSketchByModel kRectColumnSketch[] = {{0, "CKolmiTegneInfoRSArmer"}};
constexpr SectSketchByModel kCircleColumnSketch[] = {{0, "CKolmiTegneInfoSSArmer"}};
constexpr SectSketchByModel kDoubleWallSketch[] = {{0, "CKolmiTegneInfoDVeggArmer"}};

}  // namespace

CSectGeneralDataView::CSectGeneralDataView(UINT templateId, std::span<const SectGeneralField> fields, bool flange)
    : CBArmB1View(templateId, {}, false, 0), m_fields(fields), m_bFlange(flange) {
  m_nHelpTextId = IDS_GENERAL_HELP;
  if (flange)
    m_info = std::make_unique<CKGenArmTBjeB1Info>();
  else
    m_info = std::make_unique<CKGenArmB1Info>();
  // A stored "Flensarmering?" opens or closes the flange fields.
  OnMessage(TVX_MSG_DATA_CHANGED, [this](WPARAM w, LPARAM l) -> LRESULT {
    // The base handler goes first, so that anything it does to the record is done before the rule
    // reads it. Its answer is passed on unchanged.
    const LRESULT answer = CallBaseHandler(w, l);
    auto* control = reinterpret_cast<CWnd*>(l);
    if (m_bFlange && control && control->GetDlgCtrlID() == kFlangeBars) ApplyFlangeRule();
    return answer;
  });
}

// Replaces the base hook without calling it, since there are no grids or stirrups to bind. The
// source is attached first because ApplyFlangeRule reaches the record through m_info.
void CSectGeneralDataView::OnInitialUpdateHook() {
  CKolmiru1TvxRec* root = GetRoot();
  if (!root) return;
  m_info->AttachSource(root);
  for (const SectGeneralField& f : m_fields) {
    m_formData.BindControl(f.control, m_info.get(), f.viewColumn);
    if (f.diameter) FillStirrupDiameterCombo(f.control);
  }
  ApplyFlangeRule();
}

void CSectGeneralDataView::ApplyFlangeRule() {
  if (!m_bFlange) return;
  // The fields stay closed when there is no row source or the record is not a CKGenArmBjeTvxRec.
  bool open = false;
  if (CTvxDataSource* source = m_info->GetRowSource())
    if (auto* record = DynamicDowncast<CKGenArmBjeTvxRec>(source)) open = record->DesignsFlangeReinforcement();
  // Only the diameter and cover are switched; control 1912 stays open so that the user can change
  // the choice back. Nothing is written to the record here.
  for (int id : {kFlangeDiameter, kFlangeCover})
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(open);
}

// The flange flag must go with kTeeBeam, as it selects both the info class and the rule.
#define SECT_GENERAL_VIEW_IMPL(Name, templateId, fields, flange, sketches) \
  TVX_IMPLEMENT_DYNCREATE(Name, CSectGeneralDataView)                      \
  Name::Name() : CSectGeneralDataView(templateId, fields, flange) { m_sketches = sketches; }
SECT_GENERAL_VIEW_IMPL(CDekkGenArmView, 185, kSlab, false, kSlabSketch)
SECT_GENERAL_VIEW_IMPL(CBjelkGenArmView, 187, kBeam, false, kBeamSketch)
SECT_GENERAL_VIEW_IMPL(CBjelkGenArmTBjeView, 191, kTeeBeam, true, kTeeBeamSketch)
SECT_GENERAL_VIEW_IMPL(CRSoylGenArmView, 188, kRectColumn, false, kRectColumnSketch)
SECT_GENERAL_VIEW_IMPL(CSSoylGenArmView, 189, kCircleColumn, false, kCircleColumnSketch)
SECT_GENERAL_VIEW_IMPL(CDVeggGenArmView, 197, kDoubleWall, false, kDoubleWallSketch)
SECT_GENERAL_VIEW_IMPL(CEVeggGenArmView, 198, kSingleWall, false, {})
#undef SECT_GENERAL_VIEW_IMPL
