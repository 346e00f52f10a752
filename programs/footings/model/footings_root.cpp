/*
 * Keeps the state of a footings run, the chosen model, the national standard and three owned
 * lists, and answers the document's questions about it. Nearly all answers go through GetProblem,
 * the first record of the problem list, and from there to that problem's own lists, so they come
 * back null, 0, false or empty until SetModelType has made one. A change of standard travels
 * through PassStandardOn to the material, the annex object and the soil factors. Load and
 * combination calls are handed on to the problem unchanged, while RunCalculation hands the run to
 * the options record. SetColumnFormats adapts columns that shared record classes have described.
 */
#include "programs/footings/model/footings_root.h"

#include "engine/slabs/punching_records.h"
#include "framework/records/input_limits.h"
#include "framework/records/document.h"
#include "framework/records/undo.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/calculation/footing_parts.h"
#include "programs/footings/model/problem.h"
#include "programs/footings/model/soil_factors.h"
#include "programs/footings/model/footing_material.h"

TVX_IMPLEMENT_SERIAL(CTvxRarovaKjor, CTekKjoringRec, VERSIONABLE_SCHEMA | 510)

namespace {
// String ids indexed by m_annex, so their order must follow GeoStandard: 0 is EN, 1 is NS and 2 is
// SS. GetProgramName checks the range before it indexes.
constexpr int kStandardNames[3] = {5106, 27013, 5107};
}  // namespace

void CTvxRarovaKjor::DescribeColumns(CTvxDataExchange& dx) {
  CTekKjoringRec::DescribeColumns(dx);
  // A root starts without a model, so the first SetModelType with a real model finds a difference
  // and builds a problem.
  AddIntCol(dx, &m_model, colModel, {.flags = TVX_CF_DEFAULT, .initial = GEO_MODEL_NONE});
  AddIntCol(dx, &m_annex, colAnnex, {.flags = TVX_CF_DEFAULT, .initial = GEO_STANDARD_NS});
}

CTvxRecordList** CTvxRarovaKjor::GetListSlot(int listId) {
  // The problem's own lists come first.
  if (CRarovaProblem* p = GetProblem()) {
    // A slot that is known but still empty does not count, and the search goes on to the root's
    // own lists. CreateChildLists relies on the ids below being answered while no problem exists,
    // since it stores each new list through the returned slot.
    CTvxRecordList** slot = p->GetListSlot(listId);
    if (slot && *slot) return slot;
  }
  if (listId == GEO_LIST_CALC_OPTIONS) return &m_pOptions;
  if (listId == GEO_LIST_PRINT_CONTENTS) return &m_pPrint;
  if (listId == GEO_LIST_PROBLEM) return &m_pProblem;
  return CTekKjoringRec::GetListSlot(listId);
}

int CTvxRarovaKjor::GetListId(CTvxRecordList* child) {
  // The test for a null child matters because the three members are null before CreateChildLists
  // has run. Without it a null child would be reported as the options list.
  if (child && child == m_pOptions) return GEO_LIST_CALC_OPTIONS;
  if (child && child == m_pPrint) return GEO_LIST_PRINT_CONTENTS;
  if (child && child == m_pProblem) return GEO_LIST_PROBLEM;
  return CTekKjoringRec::GetListId(child);
}

bool CTvxRarovaKjor::OnFieldChanged(void* value, DWORD code, CObject* sender, int column) {
  // Both bits must be set before the standard is handed on. SetStandard with flags 0 does not rely
  // on this route and calls PassStandardOn itself. The value passed is the member m_annex, not the
  // value argument.
  if ((code & 0x1000) && (code & 0x2000) && column == colAnnex) PassStandardOn(m_annex, code);
  return CTekKjoringRec::OnFieldChanged(value, code, sender, column);
}

void CTvxRarovaKjor::OnUndo(CTvxUndoItem* item, int kind) {
  // The base class handles the item first, so that m_annex is read after the undo. Only the annex
  // object is set here; the material and the soil factors are not touched.
  CTekKjoringRec::OnUndo(item, kind);
  if (item && item->GetColumn() == colAnnex) SetNationalAnnexObject(m_annex);
}

void CTvxRarovaKjor::OnUpdate(bool restoring) {
  CTekKjoringRec::OnUpdate(restoring);
  // A loaded document computes with the EN 1990 factors of the annex it
  // stored; its material and soil factors keep their own stored annex.
  if (restoring) SetNationalAnnexObject(m_annex);
}

namespace {
// Result mask, format and the ratio mark of one column a shared class registered.
void Restyle(CTvxDataExchange& dx, int column, WORD mask, const char* format, bool ratio = false) {
  CTvxColInfo* col = dx.m_pInfo->FindColumn(column);
  // A column the shared class did not register is skipped, so a caller may name columns that are
  // not there.
  if (!col) return;
  col->SetResultMask(mask);
  // The ratio mark is added to the flags the column already has. The format goes only to numeric
  // columns, the result mask to any column found.
  if (ratio) col->SetFlags(static_cast<WORD>(col->GetFlags() | TVX_CF_RATIO));
  if (auto* numeric = DynamicDowncast<CTvxNumColInfo>(col)) numeric->SetFormat(format, format);
}

// The EN punching result as the footing's punching table shows it.
void PunchingResultFormats(CTvxDataExchange& dx) {
  constexpr WORD kMask = FOOTING_STATE_PUNCHING;
  for (int c = 1; c <= 31; ++c) {
    // The first matching test decides, and columns named by none of them, 7 and 11 to 17, get two
    // decimals. Column 14 is one of these and is also the only one given the ratio mark. Column 30
    // would match the last range of the first test, but the condition below leaves it as the
    // shared class described it.
    const char* format = (c >= 2 && c <= 6) || c == 9 || (c >= 18 && c <= 21) || c >= 26 ? "%.0f"
                         : c == 8 || c == 10                                             ? "%.3f"
                         : c == 1 || (c >= 22 && c <= 25)                                ? "%i"
                                                                                         : "%.2f";
    if (c != 30) Restyle(dx, c, kMask, format, c == 14);
  }
}
}  // namespace

void CTvxRarovaKjor::SetColumnFormats(CTvxDataExchange& dx, int recordType) {
  // Each record type is tested on its own, and a type not named here keeps the formats of its own
  // class.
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
        // The mask is set before the test for a numeric column, so a column of another kind gets
        // the mask without a format.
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
    // Described with them, so that the input check holds a file's factor
    // to what the form takes many times over: a factor of 1e15 made the
    // run's section forces pass every bound.
    for (const auto& f : factors)
      if (auto* numeric = DynamicDowncast<CTvxFloatColInfo>(dx.m_pInfo->FindColumn(f.column))) {
        numeric->SetFormat("%.2f", "%.2f");
        // The new flags are added to the existing ones. They belong with the default and the two
        // limits set next.
        numeric->SetFlags(static_cast<WORD>(numeric->GetFlags() | TVX_CF_DEFAULT | TVX_CF_USER_MIN | TVX_CF_USER_MAX));
        numeric->SetFloatDefault(1.0f);
        numeric->SetFloatUserMin(f.userMin);
        numeric->SetFloatUserMax(f.userMax);
        // Called last, when the default and both limits are already on the column it is given.
        TvxKeepDescribedFloatLimits(numeric);
      }
    // The combination table offers a permanent and a variable row; no
    // footing is loaded span by span.
    CEnkKombTvxRec::LimitKinds(dx, CEnkKombTvxRec::kindVariable);
  }
}

int CTvxRarovaKjor::GetViewCalcState(CObject* view) {
  (void)view;
  // All views share the document's state, so the view is not looked at; without a document the
  // state is 0.
  CTvxDocument* doc = GetDocument();
  return doc ? doc->GetCalcState() : 0;
}

// ---------------------------------------------------------------------------
// Model and standard

void CTvxRarovaKjor::SetModelType(int model) {
  // Decided before the next line stores the model, because afterwards the comparison would always
  // find them equal. Choosing the pad again in a document that holds a pad problem keeps it, while
  // the same model with an empty problem list still builds one.
  const bool replace = !(model == m_model && m_pProblem && m_pProblem->GetCount() > 0);
  // The model must be stored before the problem is made, because CreateList reads m_model to
  // choose between the pad's bar lists and the others.
  SetInt(model, 0x1000, nullptr, colModel);
  // Options and print contents are filled only when empty, so they survive a change of model and a
  // repeated call adds no second record.
  if (m_pOptions && m_pOptions->GetCount() == 0) m_pOptions->Append(nullptr, 0, nullptr);
  if (m_pPrint && m_pPrint->GetCount() == 0)
    if (CTvxRecord* print = CreateRecord(m_pPrint, 0, 0)) m_pPrint->Append(print, 0, nullptr);
  if (!replace || !m_pProblem) return;
  // The old problem goes before the new one is made, which keeps the list at one record. For a
  // model outside 0 to 2, such as GEO_MODEL_NONE, CreateRecord answers null, the list stays empty
  // and GetProblem answers null from then on.
  m_pProblem->RemoveAll(0, nullptr);
  CTvxRecord* problem = CreateRecord(m_pProblem, model, 0);
  if (!problem) return;
  // The problem has to be in its list before the material is added, since ProblemList finds the
  // materials through GetProblem. A problem that already has a material keeps it.
  m_pProblem->Append(problem, 0, nullptr);
  // Every document has its one concrete material.
  if (CTvxRecordList* materials = ProblemList(TEK_LIST_MATERIALS); materials && materials->GetCount() == 0)
    materials->Append(new CBMatGeotRec, 0, nullptr);
}

void CTvxRarovaKjor::SetStandard(int standard, DWORD flags) {
  SetInt(standard, flags, nullptr, colAnnex);
  // With flags 0 the standard is handed on here; with other flags that is left to OnFieldChanged,
  // which looks at the code bits.
  if (flags == 0) PassStandardOn(standard, 0);
}

void CTvxRarovaKjor::PassStandardOn(int standard, DWORD flags) {
  // The material and the soil factors belong to the problem and are skipped while there is none.
  // The annex object is set in any case, so the standard can be chosen before the model.
  if (CBMatGeotRec* material = GetMaterialRecord()) material->SetNationalAnnex(standard, flags);
  SetNationalAnnexObject(standard);
  if (CGJordMatFaktRec* factors = GetSoilFactorRecord()) factors->SetAnnex(standard, flags);
}

std::string CTvxRarovaKjor::GetProgramName() const {
  // The guard protects the array index, because m_annex is a stored column and the class does not
  // limit its value here. Other values give an empty name.
  if (m_annex < 0 || m_annex > 2) return {};
  const std::string text = TvxLoadString(kStandardNames[m_annex]);
  const size_t lineBreak = text.find('\n');
  // A string "a\nb" gives "b", and one without a line break is used whole. With several breaks all
  // text after the first is kept.
  return lineBreak == std::string::npos ? text : text.substr(lineBreak + 1);
}

void CTvxRarovaKjor::OnOpenDocument(const std::string& path) {
  CTekKjoringRec::OnOpenDocument(path);
  CTvxDocument* doc = GetDocument();
  // The limit is inclusive: a file of version 603 is converted, one of 604 is not. The base class
  // has finished its own opening work by then.
  if (doc && doc->GetFileVersion() <= 603)
    if (CRarovaProblem* p = GetProblem()) p->UpgradeOldFile();
}

// ---------------------------------------------------------------------------
// What the document and the views ask

CRarovaProblem* CTvxRarovaKjor::GetProblem() {
  // Only record 0 counts. Null is a normal answer before a model is chosen, so every caller has to
  // test it.
  return m_pProblem && m_pProblem->GetCount() > 0 ? DynamicDowncast<CRarovaProblem>(m_pProblem->GetRecord(0)) : nullptr;
}

CTvxRecordList* CTvxRarovaKjor::ProblemList(int listId) {
  CRarovaProblem* p = GetProblem();
  // Null can mean that there is no problem or that the problem has no such list; callers treat
  // both alike.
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
  // A negative model, the default argument, stands for the document's own. The wall keeps its soil
  // under list id 903, the other models under GEO_LIST_SUBSOIL, and the list is always sought in
  // the present problem.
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
  // The strip shares the pad's id for the first direction. Only the pad has a second direction, so
  // a strip or a wall answers null when first is false.
  if (first) return ProblemList(m_model == GEO_MODEL_WALL ? GEO_LIST_WALL_SLAB_BOTTOM : GEO_LIST_PAD_BOTTOM_X);
  return m_model == GEO_MODEL_PAD ? ProblemList(GEO_LIST_BOTTOM_BARS_Z) : nullptr;
}

CTvxRecordList* CTvxRarovaKjor::GetColumnOrWallBarList() {
  if (m_model == GEO_MODEL_PAD) return ProblemList(GEO_LIST_COLUMN_BARS);
  if (m_model == GEO_MODEL_WALL) return ProblemList(GEO_LIST_WALL_STEM_BACK);
  // The strip has neither column bars nor wall stem bars to offer here, so callers must accept
  // null.
  return nullptr;
}

CTvxRecordList* CTvxRarovaKjor::GetCombinationResultList(int combinationType) {
  if (combinationType == GEO_COMBINATION_EQU) return ProblemList(GEO_LIST_STABILITY);
  if (combinationType == GEO_COMBINATION_GEO) return ProblemList(GEO_LIST_BEARING);
  // Any type other than EQU and GEO ends here, so a new combination type would be given the soil
  // pressure list unless it gets its own case.
  return ProblemList(GEO_LIST_SOIL_PRESSURE);
}

CTvxRecordList* CTvxRarovaKjor::GetConcreteResultList(int kind) {
  // SLS leads to the crack results, and every other kind to the capacity results.
  return ProblemList(kind == GEO_COMBINATION_SLS ? GEO_LIST_CRACK : GEO_LIST_CAPACITY);
}

CTvxRecordList* CTvxRarovaKjor::GetColumnResultList() {
  // Only the pad has column results; the model is tested first, so the list is not even sought for
  // a wall or a strip. GetPunchingList works the same way.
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

int CTvxRarovaKjor::RunCalculation() {
  CRarovaBerRec* options = GetCalcOptions();
  CTvxDocument* doc = GetDocument();
  // The driver receives the calculation state as it was before the run, with 0 when there is no
  // document. Without an options record nothing runs and the answer is 0.
  return options ? options->RunCalculation(*this, doc ? doc->GetCalcState() : 0) : 0;
}

int CTvxRarovaKjor::ReportCalcError(UINT messageId, UINT style, CTvxRecord*, int, const TekSectionMessage* section) {
  // Members count from 1 and GetPartName from 0, so member 2 asks for part 1. Member 0, or no
  // section at all, leaves the name empty. The answer is the button pressed in the message box.
  const int part = section ? section->member : 0;
  const std::string name = part > 0 ? GetPartName(part - 1) : std::string();
  return AfxMessageBox(name + ": " + TvxLoadString(messageId), style, 0);
}

// ---------------------------------------------------------------------------
// Relays to the problem

void CTvxRarovaKjor::AddLoadCase(CLastTvxRec* c, int i) {
  // This relay and the ones below drop the call when there is no problem, as is the case in
  // SetModelType between emptying the list and filling it.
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
  // The four relays with a result answer 0 when there is no problem to ask.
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

CTvxRarovaKjor* GeoRootOf(CTvxDocument* doc) {
  return doc ? DynamicDowncast<CTvxRarovaKjor>(doc->GetRootRecord()) : nullptr;
}
