#include "programs/footings/model/footings_root.h"

#include "engine/concrete/rebar_lists.h"
#include "engine/concrete/section.h"
#include "engine/statics/elements.h"
#include "engine/slabs/column_section.h"
#include "engine/slabs/punching_records.h"
#include "engine/statics/loads.h"
#include "framework/records/document.h"
#include "framework/records/undo.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/model/foundation_layouts.h"
#include "programs/footings/model/footing_parts.h"
#include "programs/footings/model/pad_problem.h"
#include "programs/footings/model/strip_problem.h"
#include "programs/footings/model/wall_problem.h"
#include "programs/footings/model/problem.h"
#include "programs/footings/model/soil_factors.h"
#include "programs/footings/model/bar_layers.h"
#include "programs/footings/model/footing_design.h"
#include "programs/footings/model/footing_material.h"
#include "programs/footings/model/footing_members.h"
#include "programs/footings/model/footing_minimum.h"
#include "programs/footings/model/footing_sections.h"
#include "programs/footings/model/footing_results.h"
#include "programs/footings/model/print_contents.h"
#include "programs/footings/model/wall_design.h"

TVX_IMPLEMENT_SERIAL(CTvxRarovaKjor, CTekKjoringRec, VERSIONABLE_SCHEMA | 510)

namespace {
constexpr int kStandardNames[3] = {5106, 27013, 5107};
}  // namespace

void CTvxRarovaKjor::DescribeColumns(CTvxDataExchange& dx) {
  CTekKjoringRec::DescribeColumns(dx);
  AddIntCol(dx, &m_model, colModel, {.flags = TVX_CF_DEFAULT, .initial = GEO_MODEL_NONE});
  AddIntCol(dx, &m_annex, colAnnex, {.flags = TVX_CF_DEFAULT, .initial = GEO_STANDARD_NS});
}

namespace {
// The models' load-case layouts, which the load-case list makes by class
// name for the clipboard: reading them keeps them in every program that has
// a document (an unread list the linker drops).
size_t LinkCaseLayouts() {
  static const CRuntimeClass* const layouts[] = {RUNTIME_CLASS(CLastStotteInfo), RUNTIME_CLASS(CLastFundInfo),
                                                 RUNTIME_CLASS(CLastStripeInfo)};
  size_t named = 0;
  for (const CRuntimeClass* c : layouts) named += c->m_lpszClassName != nullptr ? 1 : 0;
  return named;
}
}  // namespace

void CTvxRarovaKjor::CreateChildLists() {
  // Kept (volatile): an initialiser without effect would be dropped with its reads.
  static volatile size_t layouts = LinkCaseLayouts();
  (void)layouts;
  CTekKjoringRec::CreateChildLists();
  for (int id : {GEO_LIST_CALC_OPTIONS, GEO_LIST_PRINT_CONTENTS, GEO_LIST_PROBLEM}) {
    CTvxRecordList* list = CreateList(this, id);
    list->SetOwned(true);
    *GetListSlot(id) = list;
    AddChild(list);
  }
}

CTvxRecord* CTvxRarovaKjor::CreateRecord(CTvxRecordList* list, int key, int column) {
  if (!list) return CTekKjoringRec::CreateRecord(list, key, column);
  if (list == m_pOptions) return new CRarovaBerRec;
  if (list == m_pPrint) return new CRarovaUtsRec;
  if (list == m_pProblem) {
    switch (key) {
      case GEO_MODEL_PAD: return new CGFundProblem;
      case GEO_MODEL_STRIP: return new CGStripeProblem;
      case GEO_MODEL_WALL: return new CGStotteProblem;
      default: return nullptr;
    }
  }
  // The problem's bar lists ask here.
  if (dynamic_cast<CLArmFGeoListe*>(list)) return new CLArmFGeoRec;
  if (dynamic_cast<CLArmSGeoListe*>(list)) return new CLArmSGeoRec;
  if (dynamic_cast<CSArmSGeoListe*>(list)) return new CSArmSGeoRec;
  return CTekKjoringRec::CreateRecord(list, key, column);
}

CTvxRecordList** CTvxRarovaKjor::GetListSlot(int listId) {
  // The problem's own lists come first.
  if (CRarovaProblem* p = GetProblem()) {
    CTvxRecordList** slot = p->GetListSlot(listId);
    if (slot && *slot) return slot;
  }
  if (listId == GEO_LIST_CALC_OPTIONS) return &m_pOptions;
  if (listId == GEO_LIST_PRINT_CONTENTS) return &m_pPrint;
  if (listId == GEO_LIST_PROBLEM) return &m_pProblem;
  return CTekKjoringRec::GetListSlot(listId);
}

int CTvxRarovaKjor::GetListId(CTvxRecordList* child) {
  if (child && child == m_pOptions) return GEO_LIST_CALC_OPTIONS;
  if (child && child == m_pPrint) return GEO_LIST_PRINT_CONTENTS;
  if (child && child == m_pProblem) return GEO_LIST_PROBLEM;
  return CTekKjoringRec::GetListId(child);
}

bool CTvxRarovaKjor::OnFieldChanged(void* value, DWORD code, CObject* sender, int column) {
  if ((code & 0x1000) && (code & 0x2000) && column == colAnnex) PassStandardOn(m_annex, code);
  return CTekKjoringRec::OnFieldChanged(value, code, sender, column);
}

void CTvxRarovaKjor::OnUndo(CTvxUndoItem* item, int kind) {
  CTekKjoringRec::OnUndo(item, kind);
  if (item && item->GetColumn() == colAnnex) SetNationalAnnexObject(m_annex);
}

void CTvxRarovaKjor::OnUpdate(bool restoring) {
  CTekKjoringRec::OnUpdate(restoring);
  // A loaded document computes with the EN 1990 factors of the annex it
  // stored; its material and soil factors keep their own stored annex.
  if (restoring) SetNationalAnnexObject(m_annex);
}

CTvxRecordList* CTvxRarovaKjor::CreateList(CTvxRecord*, int listId) {
  // A model outside 0-2 counts as the strip for the model-dependent lists.
  const bool pad = m_model == GEO_MODEL_PAD;
  switch (listId) {
    case TEK_LIST_LOAD_CASES: return new CLasterGeoList;
    case TEK_LIST_COMBINATIONS: return new CKomberGeoList;
    case GEO_LIST_CALCULATED_CASES:
    case GEO_LIST_COMBINATION_CASES: return new CBeregneteLasterGeoList;
    case GEO_LIST_SOIL_PRESSURE:
    case GEO_LIST_BEARING:
    case GEO_LIST_STABILITY: return new CStabilGeoList;
    case GEO_LIST_CAPACITY: return new CKapasGeoList;
    case GEO_LIST_CRACK: return new CRisskonGeoList;
    case BET_LIST_REINFORCEMENT_DATA: return new CGeoGenArmListe;
    case GEO_LIST_BOTTOM_BARS:
    case GEO_LIST_TOP_BARS:
    case GEO_LIST_BOTTOM_BARS_Z:
    case GEO_LIST_TOP_BARS_Z:
      return pad ? static_cast<CTvxRecordList*>(new CLArmFGeoListe(listId)) : new CLArmSGeoListe(listId);
    case GEO_LIST_WALL_SLAB_BOTTOM:
    case GEO_LIST_WALL_SLAB_TOP:
    case GEO_LIST_WALL_STEM_BACK:
    case GEO_LIST_WALL_STEM_FRONT: return new CLArmSGeoListe(listId);
    case GEO_LIST_COLUMN_BARS:
    case GEO_LIST_COLUMN_BARS_LAST: return new CSArmSGeoListe;
    case GEO_LIST_PUNCHING: return new CFundGjennomGeoList;
    case GEO_LIST_PAD_COLUMN_RESULTS: return new CKapasGeoList;
    // The face lists of a concrete section, required and provided, and a
    // circular column's rings.
    case BET_LIST_REQUIRED_BOTTOM:
    case BET_LIST_REQUIRED_TOP:
    case BET_LIST_PROVIDED_BOTTOM:
    case BET_LIST_PROVIDED_TOP:
    case BET_LIST_COLUMN_RING_REQUIRED:
    case BET_LIST_COLUMN_RING_PROVIDED: return new CBTArmStrekk;
    default:
      // Every other list of the model, its loads and its results.
      return new CTvxRecordList;
  }
}

CAppAdministrator* CTvxRarovaKjor::CreateAdministrator(int elementListId) {
  if (elementListId == TEK_LIST_MEMBERS) return new CAAStavGeo;
  if (elementListId == TEK_LIST_SECTIONS) return new CAATverrGeo;
  return nullptr;
}

namespace {
// Result mask, format and the ratio mark of one column a shared class registered.
void Restyle(CTvxDataExchange& dx, int column, WORD mask, const char* format, bool ratio = false) {
  CTvxColInfo* col = dx.m_pInfo->FindColumn(column);
  if (!col) return;
  col->SetResultMask(mask);
  if (ratio) col->SetFlags(static_cast<WORD>(col->GetFlags() | TVX_CF_RATIO));
  if (auto* numeric = DynamicDowncast<CTvxNumColInfo>(col)) numeric->SetFormat(format, format);
}

// The EN punching result as the footing's punching table shows it.
void PunchingResultFormats(CTvxDataExchange& dx) {
  constexpr WORD kMask = FOOTING_STATE_PUNCHING;
  for (int c = 1; c <= 31; ++c) {
    const char* format = (c >= 2 && c <= 6) || c == 9 || (c >= 18 && c <= 21) || c >= 26 ? "%.0f"
                         : c == 8 || c == 10                                             ? "%.3f"
                         : c == 1 || (c >= 22 && c <= 25)                                ? "%i"
                                                                                         : "%.2f";
    if (c != 30) Restyle(dx, c, kMask, format, c == 14);
  }
}
}  // namespace

void CTvxRarovaKjor::SetColumnFormats(CTvxDataExchange& dx, int recordType) {
  if (!dx.m_pInfo) return;
  if (recordType == PUN_FORMATS_EN_RESULT) PunchingResultFormats(dx);
  if (recordType == TEK_LIST_LOADS) {
    // Shown while the results that made the loads are valid.
    constexpr WORD kLoadMask = 0x26;
    const struct {
      int column;
      const char* format;
    } formats[] = {{CEnkLastTvxRec::colType, "%s"},     {CEnkLastTvxRec::colInt2, "%s"},
                   {CEnkLastTvxRec::colX1, "%.0f"},     {CEnkLastTvxRec::colExtent, "%.0f"},
                   {CEnkLastTvxRec::colValue1, "%.1f"}, {CEnkLastTvxRec::colValue2, "%.1f"}};
    for (const auto& f : formats)
      if (CTvxColInfo* col = dx.m_pInfo->FindColumn(f.column)) {
        col->SetResultMask(kLoadMask);
        if (auto* numeric = DynamicDowncast<CTvxNumColInfo>(col)) numeric->SetFormat(f.format, f.format);
      }
  }
  if (recordType == TEK_LIST_COMBINATION_ROWS) {
    // The factors as the combination form and the printout show them; a new
    // row counts its case once (a psi of 0, locked on a permanent row, would
    // leave the case out of the combination).
    const struct {
      int column;
      float userMin, userMax;
    } factors[] = {{CEnkKombTvxRec::colGammaMax, -3.0f, 3.0f},
                   {CEnkKombTvxRec::colGammaMin, -3.0f, 3.0f},
                   {CEnkKombTvxRec::colPsi, -1.0f, 1.0f}};
    for (const auto& f : factors)
      if (auto* numeric = DynamicDowncast<CTvxFloatColInfo>(dx.m_pInfo->FindColumn(f.column))) {
        numeric->SetFormat("%.2f", "%.2f");
        numeric->SetFlags(static_cast<WORD>(numeric->GetFlags() | TVX_CF_DEFAULT | TVX_CF_USER_MIN | TVX_CF_USER_MAX));
        numeric->SetFloatDefault(1.0f);
        numeric->SetFloatUserMin(f.userMin);
        numeric->SetFloatUserMax(f.userMax);
      }
  }
}

CTvxChangeView* CTvxRarovaKjor::GetChangeView(int index, bool existingOnly) {
  if (index == CGeoChangeViewMinArm::kRootKey && !existingOnly && !CTekKjoringRec::GetChangeView(index, true))
    SetChangeView(new CGeoChangeViewMinArm, index);
  return CTekKjoringRec::GetChangeView(index, existingOnly);
}

int CTvxRarovaKjor::GetViewCalcState(CObject* view) {
  (void)view;
  CTvxDocument* doc = GetDocument();
  return doc ? doc->GetCalcState() : 0;
}

// ---------------------------------------------------------------------------
// Model and standard

void CTvxRarovaKjor::SetModelType(int model) {
  const bool replace = !(model == m_model && m_pProblem && m_pProblem->GetCount() > 0);
  SetInt(model, 0x1000, nullptr, colModel);
  if (m_pOptions && m_pOptions->GetCount() == 0) m_pOptions->Append(nullptr, 0, nullptr);
  if (m_pPrint && m_pPrint->GetCount() == 0)
    if (CTvxRecord* print = CreateRecord(m_pPrint, 0, 0)) m_pPrint->Append(print, 0, nullptr);
  if (!replace || !m_pProblem) return;
  m_pProblem->RemoveAll(0, nullptr);
  CTvxRecord* problem = CreateRecord(m_pProblem, model, 0);
  if (!problem) return;
  m_pProblem->Append(problem, 0, nullptr);
  // Every document has its one concrete material.
  if (CTvxRecordList* materials = ProblemList(TEK_LIST_MATERIALS); materials && materials->GetCount() == 0)
    materials->Append(new CBMatGeotRec, 0, nullptr);
}

void CTvxRarovaKjor::SetStandard(int standard, DWORD flags) {
  SetInt(standard, flags, nullptr, colAnnex);
  if (flags == 0) PassStandardOn(standard, 0);
}

void CTvxRarovaKjor::PassStandardOn(int standard, DWORD flags) {
  if (CBMatGeotRec* material = GetMaterialRecord()) material->SetNationalAnnex(standard, flags);
  SetNationalAnnexObject(standard);
  if (CGJordMatFaktRec* factors = GetSoilFactorRecord()) factors->SetAnnex(standard, flags);
}

std::string CTvxRarovaKjor::GetProgramName() const {
  if (m_annex < 0 || m_annex > 2) return {};
  const std::string text = TvxLoadString(kStandardNames[m_annex]);
  const size_t lineBreak = text.find('\n');
  return lineBreak == std::string::npos ? text : text.substr(lineBreak + 1);
}

void CTvxRarovaKjor::OnOpenDocument(const std::string& path) {
  CTekKjoringRec::OnOpenDocument(path);
  CTvxDocument* doc = GetDocument();
  if (doc && doc->GetFileVersion() <= 603)
    if (CRarovaProblem* p = GetProblem()) p->UpgradeOldFile();
}

// ---------------------------------------------------------------------------
// What the document and the views ask

CRarovaProblem* CTvxRarovaKjor::GetProblem() {
  return m_pProblem && m_pProblem->GetCount() > 0 ? DynamicDowncast<CRarovaProblem>(m_pProblem->GetRecord(0)) : nullptr;
}

CTvxRecordList* CTvxRarovaKjor::ProblemList(int listId) {
  CRarovaProblem* p = GetProblem();
  return p ? p->GetList(listId) : nullptr;
}

CRarovaBerRec* CTvxRarovaKjor::GetCalcOptions() {
  return m_pOptions && m_pOptions->GetCount() > 0 ? DynamicDowncast<CRarovaBerRec>(m_pOptions->GetRecord(0)) : nullptr;
}

CBMatGeotRec* CTvxRarovaKjor::GetMaterialRecord() {
  CTvxRecordList* materials = ProblemList(TEK_LIST_MATERIALS);
  return materials && materials->GetCount() > 0 ? DynamicDowncast<CBMatGeotRec>(materials->GetRecord(0)) : nullptr;
}

CTvxRecord* CTvxRarovaKjor::GetSoilRecord(int model) {
  if (model < 0) model = m_model;
  CTvxRecordList* soils = ProblemList(model == GEO_MODEL_WALL ? 903 : GEO_LIST_SUBSOIL);
  return soils && soils->GetCount() > 0 ? soils->GetRecord(0) : nullptr;
}

CGJordMatFaktRec* CTvxRarovaKjor::GetSoilFactorRecord() {
  CRarovaProblem* p = GetProblem();
  return p ? p->GetSoilFactors() : nullptr;
}

CTvxRecordList* CTvxRarovaKjor::GetGenArmList() {
  CBMatGeotRec* material = GetMaterialRecord();
  return material ? *material->GetListSlot(BET_LIST_REINFORCEMENT_DATA) : nullptr;
}

CTvxRecordList* CTvxRarovaKjor::GetMainBarList(bool first) {
  if (first) return ProblemList(m_model == GEO_MODEL_WALL ? GEO_LIST_WALL_SLAB_BOTTOM : GEO_LIST_PAD_BOTTOM_X);
  return m_model == GEO_MODEL_PAD ? ProblemList(GEO_LIST_BOTTOM_BARS_Z) : nullptr;
}

CTvxRecordList* CTvxRarovaKjor::GetColumnOrWallBarList() {
  if (m_model == GEO_MODEL_PAD) return ProblemList(GEO_LIST_COLUMN_BARS);
  if (m_model == GEO_MODEL_WALL) return ProblemList(GEO_LIST_WALL_STEM_BACK);
  return nullptr;
}

CTvxRecordList* CTvxRarovaKjor::GetCombinationResultList(int combinationType) {
  if (combinationType == GEO_COMBINATION_EQU) return ProblemList(GEO_LIST_STABILITY);
  if (combinationType == GEO_COMBINATION_GEO) return ProblemList(GEO_LIST_BEARING);
  return ProblemList(GEO_LIST_SOIL_PRESSURE);
}

CTvxRecordList* CTvxRarovaKjor::GetConcreteResultList(int kind) {
  return ProblemList(kind == 3 ? GEO_LIST_CRACK : GEO_LIST_CAPACITY);
}

CTvxRecordList* CTvxRarovaKjor::GetColumnResultList() {
  return m_model == GEO_MODEL_PAD ? ProblemList(GEO_LIST_PAD_COLUMN_RESULTS) : nullptr;
}

CTvxRecordList* CTvxRarovaKjor::GetPunchingList() {
  return m_model == GEO_MODEL_PAD ? ProblemList(GEO_LIST_PUNCHING) : nullptr;
}

std::string CTvxRarovaKjor::GetPartName(int index) {
  CRarovaProblem* p = GetProblem();
  return p ? p->GetPartName(index) : std::string();
}

bool CTvxRarovaKjor::BuildProblemModel() {
  CRarovaProblem* p = GetProblem();
  return p && p->BuildStructuralModel();
}

CTvxRecord* CTvxRarovaKjor::GetGenArmRecord(int listId) {
  CBMatGeotRec* material = GetMaterialRecord();
  return material ? material->GetGenArmRecord(listId) : nullptr;
}

namespace {

// What stopped a design or a check, told once it has returned.
template <class Design>
void TellFailure(const Design& design) {
  if (design.Failure()) AfxMessageBox(design.Failure(), MB_OK | MB_ICONERROR);
}

}  // namespace

bool CTvxRarovaKjor::DesignReinforcement(CRarovaProblem&) {
  if (m_model == GEO_MODEL_WALL) {
    GeoWallDesign wall(*this);
    const bool designed = wall.IsReady() && wall.DesignReinforcement();
    TellFailure(wall);
    return designed;
  }
  GeoFootingDesign design(*this);
  const bool designed = design.IsReady() && design.DesignReinforcement();
  TellFailure(design);
  return designed;
}

bool CTvxRarovaKjor::CheckSectionCapacity(CRarovaProblem&) {
  if (m_model == GEO_MODEL_WALL) {
    GeoWallDesign wall(*this);
    return wall.HasBars() && wall.UpdateMinimum() && wall.MakeSectionRows();
  }
  GeoFootingDesign design(*this);
  CRarovaBerRec* options = GetCalcOptions();
  return design.HasBars() && design.UpdateMinimum() && design.MakeSectionRows(options && options->GetColumnCheck());
}

int CTvxRarovaKjor::MakeConcreteResults(CRarovaProblem& problem) {
  CRarovaBerRec* options = GetCalcOptions();
  if (!options) return 0;
  // A check without a combination of its type has nothing to report: its
  // results would be rows of zeros shown as if computed.
  const bool uls = problem.HasCombinationOfType(GEO_COMBINATION_STR);
  const bool capacity = options->GetCapacityCheck() && uls;
  const bool crack = options->GetCrackCheck() && problem.HasCombinationOfType(GEO_COMBINATION_SLS);
  if (m_model == GEO_MODEL_WALL) {
    GeoWallDesign wall(*this);
    const int bits = wall.MakeResults(capacity, crack);
    // The sections' records again, as for the footing below.
    if (bits && wall.HasBars()) wall.MakeSectionRows();
    return bits;
  }
  GeoFootingDesign design(*this);
  const int bits =
      design.MakeResults(capacity, crack, options->GetPunchingCheck() && uls, options->GetColumnCheck() && uls);
  TellFailure(design);
  // The sections' records again: a model built in this run superposed its
  // combinations once more after the section checks.
  if (bits && design.HasBars()) design.MakeSectionRows(options->GetColumnCheck());
  return bits;
}

int CTvxRarovaKjor::RunCalculation() {
  CRarovaBerRec* options = GetCalcOptions();
  CTvxDocument* doc = GetDocument();
  return options ? options->RunCalculation(*this, doc ? doc->GetCalcState() : 0) : 0;
}

int CTvxRarovaKjor::ReportCalcError(UINT messageId, UINT style, CTvxRecord*, int, const TekSectionMessage* section) {
  const int part = section ? section->member : 0;
  const std::string name = part > 0 ? GetPartName(part - 1) : std::string();
  return AfxMessageBox(name + ": " + TvxLoadString(messageId), style, 0);
}

// ---------------------------------------------------------------------------
// Relays to the problem

void CTvxRarovaKjor::AddLoadCase(CLastTvxRec* c, int i) {
  if (CRarovaProblem* p = GetProblem()) p->AddLoadCase(c, i);
}
void CTvxRarovaKjor::RemoveLoadCase(CLastTvxRec* c, int i) {
  if (CRarovaProblem* p = GetProblem()) p->RemoveLoadCase(c, i);
}
void CTvxRarovaKjor::ClearLoadCases() {
  if (CRarovaProblem* p = GetProblem()) p->ClearLoadCases();
}
void CTvxRarovaKjor::AddCombination(CKombTvxRec* c, int i) {
  if (CRarovaProblem* p = GetProblem()) p->AddCombination(c, i);
}
void CTvxRarovaKjor::RemoveCombination(CKombTvxRec* c, int i) {
  if (CRarovaProblem* p = GetProblem()) p->RemoveCombination(c, i);
}
void CTvxRarovaKjor::ClearCombinations() {
  if (CRarovaProblem* p = GetProblem()) p->ClearCombinations();
}
void CTvxRarovaKjor::CalcSectionForces(CLastTvxRec* c) {
  if (CRarovaProblem* p = GetProblem()) p->CalcSectionForces(c);
}
void CTvxRarovaKjor::ResetEndForces(CLastTvxRec* c) {
  if (CRarovaProblem* p = GetProblem()) p->ResetEndForces(c);
}
void CTvxRarovaKjor::ResetSectionForces(CLastTvxRec* c) {
  if (CRarovaProblem* p = GetProblem()) p->ResetSectionForces(c);
}
void CTvxRarovaKjor::ResetCombination(CKombTvxRec* c, int i) {
  if (CRarovaProblem* p = GetProblem()) p->ResetCombination(c, i);
}
int CTvxRarovaKjor::AddCombinationScaled(CKombTvxRec* t, CKombTvxRec* s, float f, int a) {
  CRarovaProblem* p = GetProblem();
  return p ? p->AddCombinationScaled(t, s, f, a) : 0;
}
int CTvxRarovaKjor::AddLoadCaseScaled(CKombTvxRec* t, CLastTvxRec* s, int m, float f, int a) {
  CRarovaProblem* p = GetProblem();
  return p ? p->AddLoadCaseScaled(t, s, m, f, a) : 0;
}
int CTvxRarovaKjor::AddCombinationByRow(CKombTvxRec* t, CKombTvxRec* s, CEnkKombTvxRec* r, int a) {
  CRarovaProblem* p = GetProblem();
  return p ? p->AddCombinationByRow(t, s, r, a) : 0;
}
int CTvxRarovaKjor::AddLoadCaseByRow(CKombTvxRec* t, CLastTvxRec* s, CEnkKombTvxRec* r, int a) {
  CRarovaProblem* p = GetProblem();
  return p ? p->AddLoadCaseByRow(t, s, r, a) : 0;
}
