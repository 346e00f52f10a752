// The EN 1992-1-1 material: Table 3.1, the concrete curves with creep, the
// steel law, and the forwarding to the national-annex object.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/concrete/crack_data.h"
#include "engine/concrete/material.h"
#include "engine/concrete/material_values.h"
#include "engine/statics/elements.h"
#include "engine/statics/run_record.h"
#include "engine/statics/spline.h"
#include "framework/records/record_list.h"
#include "platform/core/archive.h"

// Turns a strength class, partial factors and steel grade into the stored strengths, strains and
// moduli of a reinforced concrete material, then evaluates stresses and tangents from them.
// Changes arrive through OnFieldChanged or SetNationalAnnex, which recompute the dependent columns
// that the evaluation methods read. Creep is shared state: ApplyCreep keeps the last coefficient
// and the shifted strain limits, and later stress and tangent calls use them, so call order
// matters. Fitted creep curves are borrowed from a provider record and dropped once a value
// changes. Parameters that differ between countries come from an annex object matched to the annex
// column.
TVX_IMPLEMENT_SERIAL(CBMatEuroRec, CBMatTvxRec, VERSIONABLE_SCHEMA | 510)

namespace {

constexpr WORD kAllLimits =
    TVX_CF_DEFAULT | TVX_CF_PROGRAM_MIN | TVX_CF_PROGRAM_MAX | TVX_CF_USER_MIN | TVX_CF_USER_MAX;
// For columns with bounds but no initial value, here the curve 1 strains, which
// ComputeCurve1Strains fills in.
constexpr WORD kLimitsOnly = kAllLimits & ~TVX_CF_DEFAULT;
constexpr DWORD kAfter = TVX_SET_VALIDATE_AFTER;
constexpr float kEs = 200000.0f;
// Zero threshold for strains and creep coefficients: a strain above it counts as tension and gives
// no concrete stress, and a coefficient below it counts as no creep.
constexpr float kTiny = 1e-19f;
// Slack on strain limits (0.0001 per mille), so that a section solved exactly to its limit strain
// is not reported as overstrained by float rounding.
constexpr float kStrainTolerance = 1e-7f;
constexpr float kLeastMinCover = 10.0f;  // mm

// True for a finished store that came from a form control. The recalculations below store with
// kAfter alone, so they do not pass this test and cannot start another round of recalculation.
bool IsUserStore(DWORD code) { return (code & kAfter) && (code & TVX_SET_FROM_CONTROL); }
bool IsUserOrPasteStore(DWORD code) {
  return (code & kAfter) && (code & (TVX_SET_FROM_CONTROL | TVX_SET_FROM_CLIPBOARD));
}

// Sets a flag for a scope.
class FlagScope {
 public:
  // Remembers the earlier value instead of assuming false, so nested scopes on one flag leave it
  // set until the outermost one ends. The flag is held by reference and must outlive the scope.
  explicit FlagScope(bool& flag) : m_flag(flag), m_prev(flag) { m_flag = true; }
  ~FlagScope() { m_flag = m_prev; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& m_flag;
  bool m_prev;
};

// Strength classes of Table 3.1: fck and fck,cube by class index 1-15.
struct StrengthClass {
  // Both in MPa.
  float fck, fckCube;
};
// The position is the value stored in the strength class column, so reordering the rows would
// change the meaning of stored materials. Row 0 stands for an own fck and its zeros are not read
// by ComputeConcreteValues.
constexpr StrengthClass kStrengthClasses[16] = {
    {0, 0},   {12, 15}, {16, 20}, {20, 25}, {25, 30}, {30, 37}, {35, 45},  {40, 50},
    {45, 55}, {50, 60}, {55, 67}, {60, 75}, {70, 85}, {80, 95}, {90, 105}, {95, 110},
};
// C25/30; also the fallback for a stored index outside the table.
constexpr int kDefaultStrengthClass = 4;

bool IsOneOf(int column, std::initializer_list<int> columns) {
  return std::find(columns.begin(), columns.end(), column) != columns.end();
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction, columns, life cycle

CBMatEuroRec::CBMatEuroRec() { CreateNationalAnnex(m_annex); }

CBMatEuroRec::~CBMatEuroRec() = default;

// Declares ranges and starting values for the columns added to the base material. Strengths are in
// MPa and strains in per mille, concrete strains being negative; the evaluation code divides
// strains by 1000 before use. The inner user limits are narrower than the program limits for most
// columns.
void CBMatEuroRec::DescribeColumns(CTvxDataExchange& dx) {
  CBMatTvxRec::DescribeColumns(dx);
  SetInfoFlags(dx, 0);
  // The choices the material forms offer: the strength classes of the
  // table (0 an own fck), and the cement and steel classes with the own one
  // the material computes with beside them.
  constexpr WORD choice = TVX_CF_DEFAULT | TVX_CF_PROGRAM_MIN | TVX_CF_PROGRAM_MAX;
  // The upper bound follows the table size, 16 rows giving 15, so a new row is selectable without
  // a change here. ComputeConcreteValues has its own fixed bound of 15, which must be kept in
  // step.
  AddIntCol(dx, &m_strengthClass, colStrengthClass,
            {.flags = choice,
             .initial = kDefaultStrengthClass,
             .min = 0,
             .max = static_cast<int>(std::size(kStrengthClasses)) - 1});
  // The starting strengths agree with class 4: fck 25 gives fcm 25 + 8 = 33, fctm 0.3 · 25^(2/3) =
  // 2.6, and with alpha 1 and gamma 1.5, fcd 16.7 and fctd 1.2.
  AddFloatCol(
      dx, &m_fcm, colFcm,
      {.flags = kAllLimits, .format = "%.1f", .initial = 33.0f, .min = 5, .max = 200, .userMin = 20, .userMax = 103});
  AddFloatCol(
      dx, &m_fcd, colFcd,
      {.flags = kAllLimits, .format = "%.1f", .initial = 16.7f, .min = 3, .max = 150, .userMin = 8, .userMax = 60});
  AddFloatCol(
      dx, &m_fctm, colFctm,
      {.flags = kAllLimits, .format = "%.2f", .initial = 2.6f, .min = 1, .max = 10, .userMin = 1.6f, .userMax = 5.2f});
  AddFloatCol(dx, &m_fctd, colFctd,
              {.flags = kAllLimits,
               .format = "%.2f",
               .initial = 1.2f,
               .min = 0.5f,
               .max = 5,
               .userMin = 0.73f,
               .userMax = 2.33f});
  AddFloatCol(
      dx, &m_exponent, colExponent,
      {.flags = kAllLimits, .format = "%.2f", .initial = 2.0f, .min = 1, .max = 5, .userMin = 1.4f, .userMax = 2.0f});
  AddIntCol(dx, &m_cementClass, colCementClass,
            {.flags = choice, .initial = cementN, .min = cementS, .max = cementOwn});
  AddIntCol(dx, &m_ductilityClass, colDuctilityClass,
            {.flags = choice, .initial = BET_DUCTILITY_A, .min = BET_DUCTILITY_A, .max = BET_DUCTILITY_OWN});
  AddFloatCol(
      dx, &m_ductilityRatio, colDuctilityRatio,
      {.flags = kAllLimits, .format = "%.2f", .initial = 1.05f, .min = 1, .max = 2, .userMin = 1, .userMax = 1.35f});
  AddFloatCol(
      dx, &m_epsLim, colEpsLim,
      {.flags = kAllLimits, .format = "%.1f", .initial = 100, .min = 5, .max = 100, .userMin = 5, .userMax = 100});
  AddFloatCol(
      dx, &m_ftk, colFtk,
      {.flags = kAllLimits, .format = "%.0f", .initial = 400, .min = 100, .max = 1600, .userMin = 400, .userMax = 850});
  AddFloatCol(
      dx, &m_epsUd, colEpsUd,
      {.flags = kAllLimits, .format = "%.1f", .initial = 25, .min = 5, .max = 100, .userMin = 5, .userMax = 75});
  AddFloatCol(dx, &m_epsC1, colEpsC1,
              {.flags = kLimitsOnly, .format = "%.2f", .min = -10, .max = -0.1f, .userMin = -5, .userMax = -0.5f});
  AddFloatCol(dx, &m_epsCu1, colEpsCu1,
              {.flags = kLimitsOnly, .format = "%.2f", .min = -20, .max = -0.1f, .userMin = -10, .userMax = -2});
  AddIntCol(dx, &m_curve, colCurve, {.flags = TVX_CF_DEFAULT, .initial = 2});
  AddIntCol(dx, &m_structuralClass, colStructuralClass, {.flags = TVX_CF_DEFAULT, .initial = 4});
  AddFloatCol(dx, &m_deltaCdur, colDeltaCdur,
              {.flags = kAllLimits, .format = "%.0f", .min = -100, .max = 100, .userMin = -100, .userMax = 100});
  AddIntCol(dx, &m_annex, colAnnex, {.flags = TVX_CF_DEFAULT, .initial = BET_ANNEX_NORWEGIAN});
  AddFloatCol(
      dx, &m_dmax, colDmax,
      {.flags = kAllLimits, .format = "%.0f", .initial = 20, .min = 1, .max = 150, .userMin = 10, .userMax = 64});
}

// The administrator is asked first and may supply its own record type for any list. Otherwise the
// crack data list gets the Eurocode record, which UpdateCrackData depends on for its downcast, and
// other lists fall to the base class.
CTvxRecord* CBMatEuroRec::CreateRecord(CTvxRecordList* list, int key, int column) {
  if (CAppAdministrator* admin = GetAdministrator())
    if (CTvxRecord* record = admin->CreateRecord(this, list, key, column)) return record;
  if (list && list == *GetListSlot(BET_LIST_CRACK_DATA)) return new CRissdataEuroRec;
  return CBMatTvxRec::CreateRecord(list, key, column);
}

void CBMatEuroRec::Serialize(CArchive& ar) {
  // A loaded material keeps the annex and the values it was stored with.
  if (ar.IsLoading()) m_bNew = false;
  CBMatTvxRec::Serialize(ar);
}

int CBMatEuroRec::GetDocumentAnnex() {
  // The document's annex choice is held by the program's root record, which
  // switches its EN 1990 annex object with it.
  CTekKjoringRec* run = TekGetRunRecord(this);
  // Without a root record there is no document choice to follow, so the material's own annex
  // stands.
  if (!run) return m_annex;
  return DynamicDowncast<CTekNasjonalNorwegian>(run->GetNationalAnnexObject()) ? BET_ANNEX_NORWEGIAN
                                                                               : BET_ANNEX_RECOMMENDED;
}

// Brings a new, loaded or restored record into a consistent state: annex object first, then crack
// data and covers that are worked out with it, and the creep-shifted limits last.
void CBMatEuroRec::OnUpdate(bool restoring) {
  CBMatTvxRec::OnUpdate(restoring);
  if (!restoring && m_bNew) {
    // A material appended to a document takes the document's annex, with its
    // partial factors and the values worked out with them (fcd, epsilon_ud, ...).
    SetNationalAnnex(GetDocumentAnnex(), 0);
  } else if (!m_pAnnex ||
             m_pAnnex->GetRuntimeClass() != (m_annex == BET_ANNEX_NORWEGIAN ? RUNTIME_CLASS(CBetNasjonalNorwegian)
                                                                            : RUNTIME_CLASS(CBetNasjonalDefault))) {
    // The annex object follows the stored annex number, so that no value is
    // worked out with another annex than the one the record shows.
    CreateNationalAnnex(m_annex);
  }
  // Cleared once the document's annex has been taken, so a later update cannot overwrite an annex
  // chosen for this material.
  m_bNew = false;
  CTvxRecordList* crack = *GetListSlot(BET_LIST_CRACK_DATA);
  // An empty list gets one crack record at once, filled from the annex, and the flag makes the
  // reinforcement covers follow in the next step. A list that already has a record is left as it
  // is.
  if (crack && crack->GetCount() == 0) {
    crack->Append(nullptr, 0, nullptr);
    m_bCoverUpdate = true;
    UpdateCrackData();
  }
  if (m_bCoverUpdate) {
    UpdateReinforcementCovers();
    m_bCoverUpdate = false;
  }
  // Loaded column strains: the shifted limits follow them.
  ApplyCreep(m_appliedCreep, m_bAppliedDesign ? 1 : 0);
}

// Replaces the annex object and destroys the former one, so a pointer obtained earlier from
// GetNationalAnnex is dangling after this call. Any number but the Norwegian one gives the default
// annex.
void CBMatEuroRec::CreateNationalAnnex(int annex) {
  if (annex == BET_ANNEX_NORWEGIAN)
    m_pAnnex = std::make_unique<CBetNasjonalNorwegian>();
  else
    m_pAnnex = std::make_unique<CBetNasjonalDefault>();
  m_pAnnex->SetMaterial(this, this);
}

// Checks the object's class against the annex column on each call and rebuilds it on a mismatch,
// so a column changed directly still takes effect. The material keeps ownership of the returned
// object. The const_cast is needed because this repair happens inside a const getter.
CBetNasjonalDefault* CBMatEuroRec::GetNationalAnnex() const {
  const CRuntimeClass* shown =
      m_annex == BET_ANNEX_NORWEGIAN ? RUNTIME_CLASS(CBetNasjonalNorwegian) : RUNTIME_CLASS(CBetNasjonalDefault);
  if (!m_pAnnex || m_pAnnex->GetRuntimeClass() != shown) {
    const_cast<CBMatEuroRec*>(this)->CreateNationalAnnex(m_annex);
  }
  return m_pAnnex.get();
}

// Switches the annex and everything derived from it. The object comes first because the partial
// factors are read from it, and the factors are stored before ComputeDerivedValues, which divides
// by the gamma column. Returns the crack data result, or 0 if there is no crack record.
int CBMatEuroRec::SetNationalAnnex(int annex, DWORD flags) {
  CreateNationalAnnex(annex);
  SetInt(annex, flags, nullptr, colAnnex);
  SetFloat(m_pAnnex->GetGammaC(), flags, nullptr, colGammaC);
  SetFloat(m_pAnnex->GetGammaS(), flags, nullptr, colGammaS);
  ComputeDerivedValues(0);
  return GetCrackData() ? UpdateCrackData() : 0;
}

// Reacts to a changed column in a fixed order: drop old creep curves, recompute dependent values,
// let the base class respond, refit the curves, then ask the administrator. A strength class
// picked in a form thus reaches the curve fitting with fck, fcd and the strains already updated.
bool CBMatEuroRec::OnFieldChanged(void* value, DWORD code, CObject* sender, int column) {
  // The curves were fitted to the former values, so any completed store drops them, including
  // those made by the program. Until a provider hands them over again, the stress methods use the
  // plain shifted curves.
  if (code & kAfter) ForgetCreepCurves();
  const bool user = IsUserStore(code);
  const bool userOrPaste = IsUserOrPasteStore(code);
  // The inputs to the durability cover; a change in one of them affects the crack data and covers
  // but not the strengths.
  const bool exposureData = IsOneOf(column, {colExposure, colDesignLife, colStructuralClass, colDeltaCdur});
  if (user) {
    // Each column recomputes only what lies downstream of it. The strength class passes force 1 to
    // the section values and gamma C passes 0, while the steel columns share one routine that
    // branches on the column.
    if (column == colGammaC)
      ComputeConcreteValues(0);
    else if (column == colStrengthClass)
      ComputeConcreteValues(1);
    else if (column == colCementClass)
      UpdateSectionMaterialValues(1);
    else if (IsOneOf(column, {colGammaS, colFyk, colEpsUk, colDuctilityClass, colDuctilityRatio, colEpsLim, colEpsUd}))
      ComputeSteelValues(column);
    else if (exposureData && GetCrackData())
      UpdateCrackData();
  }
  bool accepted = true;
  // Pasted values are handled here too, though the recalculation above runs for form input alone.
  // Exposure data and the aggregate size lead to new covers in place of the base class response.
  if (userOrPaste && (exposureData || column == colDmax))
    UpdateReinforcementCovers();
  else if (!(user && exposureData))
    accepted = CBMatTvxRec::OnFieldChanged(value, code, sender, column);
  // Held back while ComputeConcreteValues is storing its results, since a fit made then would mix
  // new and old values.
  if (userOrPaste && !m_bConcreteBusy &&
      IsOneOf(column, {colGammaC, colHumidity, colLoadingAge, colEpsC2, colEpsCu2, colFck, colStrengthClass, colFcm,
                       colFcd, colEpsC1, colEpsCu1, colCurve}))
    RebuildCreepCurves();
  // An answer of 0 leaves the result alone and a negative one rejects the change. A positive one
  // cannot overturn an earlier rejection, because both must agree.
  if (CAppAdministrator* admin = GetAdministrator())
    if (int answer = admin->OnFieldChanged(this, value, code, sender, column)) accepted = accepted && answer > 0;
  return accepted;
}

// Passes the exposure, structural class, allowance and design life to the Eurocode crack record.
// With no such record, or one of another type, the base class handles the update.
int CBMatEuroRec::UpdateCrackData() {
  auto* crack = DynamicDowncast<CRissdataEuroRec>(GetCrackData());
  if (!crack) return CBMatTvxRec::UpdateCrackData();
  return crack->SetFromAnnex(this, m_exposure, m_structuralClass, m_deltaCdur, m_designLife);
}

// ---------------------------------------------------------------------------
// Strength class, curve strains and steel

void CBMatEuroRec::ComputeDerivedValues(int force) {
  ComputeConcreteValues(force);
  ComputeSteelValues(0);
}

// Works out the concrete columns from the strength class, or from the stored fck when the class is
// 0. For C30/37: fcm = 38, fctm = 0.3 · 30^(2/3) = 2.90 and Ecm = 22000 · 3.8^0.3, about 32800
// MPa.
void CBMatEuroRec::ComputeConcreteValues(int force) {
  FlagScope busy(m_bConcreteBusy);
  int index = m_strengthClass;
  if (index != 0) {
    // A class number outside the table falls back to C25/30 for the calculation, while the stored
    // number stays unchanged.
    if (index < 1 || index > 15) index = kDefaultStrengthClass;
    StoreFloat(kStrengthClasses[index].fck, colFck);
    StoreFloat(kStrengthClasses[index].fckCube, colFckCube);
  }
  // Read after the table store, so it holds the class value for classes 1 to 15 and the user's own
  // value for class 0.
  const float fck = m_fck;
  const float fcm = fck + 8.0f;
  StoreFloat(fcm, colFcm);
  // The tensile strength grows more slowly above fck 50, hence the logarithm: fck 60 gives 2.12 ·
  // ln(7.8) = 4.35 MPa, where the power law would give 4.60.
  const float fctm = fck <= 50.0f ? 0.3f * std::pow(fck, 2.0f / 3.0f) : 2.12f * std::log(1.0f + fcm / 10.0f);
  StoreFloat(fctm, colFctm);
  const float gammaC = m_gammaC;
  // A zero partial factor yields zero design strengths instead of a division by zero.
  StoreFloat(gammaC != 0.0f ? GetAlphaCC() * fck / gammaC : 0.0f, colFcd);
  SetFloat(gammaC != 0.0f ? GetAlphaCT() * 0.7f * fctm / gammaC : 0.0f, kAfter, nullptr, colFctd);
  const float ecm = 22000.0f * std::pow(fcm / 10.0f, 0.3f);
  StoreFloat(ecm, colEcm);
  StoreFloat(ecm, colEc);
  StoreFloat(ecm, colModulus);
  // Must follow the stores above: the strains are computed from the fck and fcm columns, and the
  // creep shift applied with them reads fcd and Ecm.
  ComputeCurveStrains();
  UpdateSectionMaterialValues(force);
}

int CBMatEuroRec::ComputeCurveStrains() {
  const int ok = ComputeCurve1Strains() && ComputeCurve2Values();
  // The shifted limits follow the new column strains under the creep coefficient already applied.
  ApplyCreep(m_appliedCreep, m_bAppliedDesign ? 1 : 0);
  return ok;
}

// Strains of the nonlinear curve 1 in per mille, stored negative. For fcm 33 the peak is 0.7 ·
// 33^0.31 = 2.07; the cap of 2.8 takes over from about fcm 88. For fck 60 the ultimate strain is
// 2.8 + 27 · 0.3^4 = 3.02.
int CBMatEuroRec::ComputeCurve1Strains() {
  const float fcm = m_fcm;
  const float epsC1 = std::min(0.7f * std::pow(fcm, 0.31f), 2.8f);
  const float epsCu1 = m_fck <= 50.0f ? 3.5f : std::max(2.8f + 27.0f * std::pow((98.0f - fcm) / 100.0f, 4.0f), 2.8f);
  StoreFloat(-epsC1, colEpsC1);
  StoreFloat(-epsCu1, colEpsCu1);
  return 1;
}

int CBMatEuroRec::ComputeCurve2Values() {
  const float fck = m_fck;
  float epsC2 = 2.0f, epsCu2 = 3.5f, n = 2.0f;
  if (fck > 50.0f) {
    const float q = std::pow((90.0f - fck) / 100.0f, 4.0f);
    epsC2 = 2.0f + 0.085f * std::pow(fck - 50.0f, 0.53f);
    epsCu2 = 2.6f + 35.0f * q;
    n = 1.4f + 23.4f * q;
  }
  // The clamps keep the peak strain from passing the ultimate one at the top of the table: fck 95
  // gives 2.64 before the cap, beyond its ultimate strain of 2.60.
  SetFloat(-std::min(epsC2, 2.6f), kAfter, nullptr, colEpsC2);
  SetFloat(-std::max(epsCu2, 2.6f), kAfter, nullptr, colEpsCu2);
  SetFloat(n, kAfter, nullptr, colExponent);
  return 1;
}

// Updates the steel columns that depend on the given column; 0 means start again from the
// ductility class. Changing gamma S or epsilon_ud itself moves no other strain or strength here,
// because the factor is applied when a stress is evaluated and an entered epsilon_ud is kept.
void CBMatEuroRec::ComputeSteelValues(int column) {
  // A store below that leads back here returns at once, so the first caller's column decides what
  // is recomputed.
  if (m_bSteelBusy) return;
  FlagScope busy(m_bSteelBusy);
  float lowerBound = 0.0f;
  const float factor = GetUltimateStrainFactor(lowerBound);
  auto ultimate = [&](float epsUk) {
    // With hardening the design strain is the annex's share of the characteristic one, capped by
    // the limit column: a factor of 0.9 on 50 per mille gives 45. At a ratio of 1 the top branch
    // is flat and no reduction is made.
    return m_ductilityRatio > 1.0f ? std::min(factor * epsUk, m_epsLim) : std::min(epsUk, m_epsLim);
  };
  if (column == 0 || column == colDuctilityClass) {
    float epsUk = 25.0f;
    if (m_ductilityClass == BET_DUCTILITY_B)
      epsUk = 50.0f;
    else if (m_ductilityClass == BET_DUCTILITY_C)
      epsUk = 75.0f;
    // Read from the annex for the chosen class, and stored as the ratio column as well, so that
    // ftk, fyk and the ratio stay in agreement.
    const float k = GetDuctilityRatio(m_ductilityClass);
    StoreFloat(k * m_fyk, colFtk);
    StoreFloat(k, colDuctilityRatio);
    StoreFloat(std::min(factor * epsUk, m_epsLim), colEpsUd);
    StoreFloat(epsUk, colEpsUk);
  } else if (column == colFyk || column == colDuctilityRatio) {
    StoreFloat(m_ductilityRatio * m_fyk, colFtk);
    if (column == colDuctilityRatio) StoreFloat(ultimate(m_epsUk), colEpsUd);
  } else if (column == colEpsUk || column == colEpsLim) {
    // The annex gives its lower bound as a plain strain, while the column is in per mille, hence
    // the 1000. The bound is applied last and so wins over the limit column.
    StoreFloat(std::max(ultimate(m_epsUk), 1000.0f * lowerBound), colEpsUd);
  }
  SetFloat(kEs, kAfter, nullptr, colEs);
}

// ---------------------------------------------------------------------------
// Covers and limits

// EN 1992-1-1 (4.2): the minimum cover is never below 10 mm, however much the
// allowance ΔCdur takes off the durability cover.
float CBMatEuroRec::GetNominalCover() {
  // The floor is applied before the tolerance is added: a durability cover of 5 mm with a
  // tolerance of 10 gives 10 + 10 = 20 mm, not 15.
  return std::max(BetCrackDataMinCover(GetCrackData()), kLeastMinCover) + m_tolerance;
}

// Large aggregate needs 5 mm more. A 16 mm bar with tolerance 10 gives 26 mm at an aggregate size
// of 32, and 31 mm at 40.
float CBMatEuroRec::GetBondCover(float phi) { return phi + m_tolerance + (m_dmax > 32.0f ? 5.0f : 0.0f); }

// EN 1992-1-1 8.2(2): the largest of k1 φ, dg + k2 and 20 mm, within the annex's upper limit.
float CBMatEuroRec::GetMinClearBarDistance(float phi, int pairedBars) {
  // For a 16 mm bar, aggregate 20 mm, k1 = 1 and k2 = 5, the candidates are 16, 25 and 20, so 25
  // mm governs. The annex cap comes last and can bring the result below these three.
  const float distance = std::max({GetBarDistanceK1(pairedBars) * phi, m_dmax + GetBarDistanceK2(), 20.0f});
  return std::min(distance, GetBarDistanceCap(phi, pairedBars));
}

// Limit for the most compressed fibre, taken from the creep-shifted strains, so it depends on the
// last ApplyCreep. Curve 2 may go on to its ultimate strain; curve 1 is stopped at its peak.
float CBMatEuroRec::GetConcreteStrainLimit(int curve, int) {
  return (curve == 2 ? m_epsCu2s : m_epsC1s) + m_strainShift;
}

// The limit for uniform compression: curve 2 must stop at the start of its plateau instead of its
// ultimate strain. On curve 1 both limits are the same.
float CBMatEuroRec::GetMeanStrainLimit(int curve, int) { return (curve == 2 ? m_epsC2s : m_epsC1s) + m_strainShift; }

float CBMatEuroRec::GetSteelStrainLimit(int) { return m_epsUd / 1000.0f; }

// Returns 0 and leaves both output arguments untouched.
int CBMatEuroRec::GetLongTermLoadShare(float&, float&) { return 0; }

// ---------------------------------------------------------------------------
// Creep

void CBMatEuroRec::ApplyCreep(float phi, int design) {
  m_appliedCreep = phi;
  m_bAppliedDesign = design != 0;
  const float fck = m_fck;
  const float sigma = design ? m_fcd : fck;
  const float kSigma = fck != 0.0f ? sigma / fck : 0.0f;
  // Above 45 percent of fck creep grows faster than stress, which the exponential allows for. The
  // factor is 1 at the threshold itself, so there is no jump.
  const float phiNl = kSigma >= 0.45f ? phi * std::exp(1.5f * (kSigma - 0.45f)) : phi;
  const float epsCc = m_ecm != 0.0f ? -sigma / (1.05f * m_ecm) * phiNl : 0.0f;
  // The stored columns stay unshifted in per mille; the shifted copies are plain strains. Starting
  // from the columns each time keeps repeated calls from adding up.
  m_epsC1s = m_epsC1 / 1000.0f + epsCc;
  m_epsCu1s = m_epsCu1 / 1000.0f + epsCc;
  m_epsC2s = m_epsC2 / 1000.0f + epsCc;
  m_epsCu2s = m_epsCu2 / 1000.0f + epsCc;
}

float CBMatEuroRec::CreepStrainOf(float phi, float stress) {
  return BetParabolaLaw{.phi = phi, .fck = m_fck, .ecm = m_ecm}.CreepStrain(stress);
}

// Gives the closed-form law for curve 2, and refuses whenever the result would have to come from a
// fitted creep curve. For load kind 0 with creep, GetCreepCurveLaw takes over in exactly that
// case.
bool CBMatEuroRec::GetPlainConcreteLaw(int curve, int design, int loadKind, float phi, BetParabolaLaw& law) {
  if (curve == 0) curve = m_curve;
  if (curve != 2) return false;
  // The long-term evaluation under creep goes through the fitted creep curves.
  if (loadKind == 0 && phi >= kTiny && CreepCurve(2, design)) return false;
  return GetCreepParabola(curve, design, phi, law);
}

bool CBMatEuroRec::GetCreepParabola(int curve, int design, float phi, BetParabolaLaw& law) {
  if (curve == 0) curve = m_curve;
  if (curve != 2) return false;
  if (phi != m_appliedCreep) ApplyCreep(phi, design);
  // The limits include the creep shift. The last three fields serve the creep strain calculation,
  // which relates stress to the characteristic strength even when f is the design one.
  law = {.f = design ? m_fcd : m_fck,
         .epsC2 = m_epsC2s,
         .epsCu2 = m_epsCu2s,
         .exponent = m_exponent,
         .phi = phi,
         .fck = m_fck,
         .ecm = m_ecm};
  return true;
}

bool CBMatEuroRec::GetCreepCurveLaw(int curve, int design, int loadKind, float phi, BetCreepCurveLaw& law) {
  if (curve == 0) curve = m_curve;
  // Written as a negated comparison so that a coefficient that is not a number is refused as well.
  if (curve != 2 || loadKind != 0 || !(phi >= kTiny)) return false;
  const CTvxSpline* spline = CreepCurve(2, design);
  if (!spline) return false;
  if (phi != m_appliedCreep) ApplyCreep(phi, design);
  // Built after ApplyCreep, since the law copies the shifted limits and the applied coefficient at
  // this moment and does not follow later changes.
  law = CreepCurveLawOf(spline, design ? m_fcd : m_fck, phi);
  return true;
}

// Bundles two versions of one parabola: the shifted one works with total strains, and the load one
// uses the stored limits for strains with creep already removed. The spline is borrowed, so the
// law must not outlive the fitted curve.
BetCreepCurveLaw CBMatEuroRec::CreepCurveLawOf(const CTvxSpline* spline, float f, float phi) const {
  return {.curve = spline,
          .shifted = {.f = f,
                      .epsC2 = m_epsC2s,
                      .epsCu2 = m_epsCu2s,
                      .exponent = m_exponent,
                      .phi = phi,
                      .fck = m_fck,
                      .ecm = m_ecm},
          .load = {.f = f, .epsC2 = m_epsC2 / 1000.0f, .epsCu2 = m_epsCu2 / 1000.0f, .exponent = m_exponent},
          .appliedCreep = m_appliedCreep};
}

// Without a provider the slots are not read and the result is null, which callers take as a sign
// to use the closed-form curve.
const CTvxSpline* CBMatEuroRec::CreepCurve(int curve, int design) const {
  if (!m_pCurveProvider) return nullptr;
  const int index =
      design ? (curve == 1 ? curve1Design : curve2Design) : (curve == 1 ? curve1Characteristic : curve2Characteristic);
  return m_creepCurves[index];
}

// Only drops the references; the splines belong to the provider and are not deleted.
void CBMatEuroRec::ForgetCreepCurves() {
  m_pCurveProvider = nullptr;
  std::fill(std::begin(m_creepCurves), std::end(m_creepCurves), nullptr);
}

// Takes over four fitted curves from a material values record, all or none. Each must exist and be
// evaluable at zero strain before any slot is overwritten, so a failed call returns 0 and leaves
// the present curves in place.
int CBMatEuroRec::SetCreepCurves(CTvxRecord* provider) {
  auto* values = DynamicDowncast<CBMatSniRec>(provider);
  if (!values) return 0;
  // The order must agree with the indices CreepCurve uses: both design curves first, then both
  // characteristic ones.
  const CTvxSpline* curves[4] = {values->GetCreepCurve(1, 1), values->GetCreepCurve(2, 1), values->GetCreepCurve(1, 0),
                                 values->GetCreepCurve(2, 0)};
  for (const CTvxSpline* curve : curves) {
    float y = 0.0f;
    if (!curve || curve->Evaluate(0.0f, y) != CTvxSpline::kDone) return 0;
  }
  std::copy(std::begin(curves), std::end(curves), std::begin(m_creepCurves));
  m_pCurveProvider = provider;
  return 1;
}

// Refits both curves, design and characteristic, for each geometry that has values for this
// material. Geometries without them are skipped, and a failed fit gives a result of 0 but does not
// stop the others.
int CBMatEuroRec::RebuildCreepCurves() {
  int result = 1;
  for (CTvxRecord* geometry : GetGeometries()) {
    CBMatSniRec* values = BetFindMaterialValues(geometry, this);
    if (!values) continue;
    for (int curve : {1, 2})
      for (int design : {1, 0})
        if (!values->BuildCreepCurve(curve, design)) result = 0;
  }
  return result;
}

// True for the very record the curves came from, so a section can tell whether the present curves
// are its own or those of another section with the same material.
bool CBMatEuroRec::HasCreepCurves(CTvxRecord* provider) {
  if (!provider || provider != m_pCurveProvider) return false;
  return std::all_of(std::begin(m_creepCurves), std::end(m_creepCurves), [](const CTvxSpline* c) { return c; });
}

// ---------------------------------------------------------------------------
// Concrete stress-strain laws

float CBMatEuroRec::PlainCurve2(float eps, float f, int& error) const {
  if (eps <= m_epsC2s + kStrainTolerance && eps <= m_epsCu2s - kStrainTolerance) error = BET_MSG_CONCRETE_STRAIN;
  return BetParabolaLaw{.f = f, .epsC2 = m_epsC2s, .epsCu2 = m_epsCu2s, .exponent = m_exponent}.CurveStress(eps);
}

// The rising branch is the rational curve in eta = eps / peak strain, with k the initial stiffness
// relative to f / peak strain. At eta = 1 it reduces to (k - 1) / (k - 1), so it meets the
// constant -f used beyond the peak without a step.
float CBMatEuroRec::PlainCurve1(float eps, float f, float gamma, int& error) const {
  if (eps > m_epsC1s) {
    const float eta = eps / m_epsC1s;
    const float k = 1.05f * (m_ecm / gamma) * std::fabs(m_epsC1s) / f;
    return -f * (k * eta - eta * eta) / (1.0f + (k - 2.0f) * eta);
  }
  if (eps <= m_epsCu1s - kStrainTolerance) error = BET_MSG_CONCRETE_STRAIN;
  return -f;
}

// Pairs each curve with its strength. Curve 1 uses the mean strength for characteristic values,
// and in design fcd together with a factor that also reduces Ecm; the factor is returned through
// gamma and stays 1 otherwise.
float CBMatEuroRec::CurveStrength(int curve, int design, float& gamma) {
  gamma = 1.0f;
  if (curve == 2) return design ? m_fcd : m_fck;
  if (design) {
    gamma = GetGammaCE();
    return m_fcd;
  }
  return m_fcm;
}

// Curve 2 under creep: the fitted creep curve gives the first stress, which a
// fixed-point iteration over the load strain (total strain less the creep
// strain of the stress) then refines on the plain curve. The load strain
// takes the curve with its own limits: the creep strain is already taken off,
// and the shifted limits would count it twice, leaving the stress short of f
// at the shifted peak and jumping to f beyond it (a jump no plane of the
// strain-state solver can settle on).
float CBMatEuroRec::Curve2WithCreep(float eps, float phi, int design, float f, int& error) {
  // The caller must have checked that the fitted curve exists, since the law evaluates it without
  // a null test.
  return CreepCurveLawOf(CreepCurve(2, design), f, phi).CurveStress(eps, error);
}

float BetCreepCurveLaw::CurveStress(float eps, int& error) const {
  float first = 0.0f;
  // Outside the fitted range there is no starting stress, so the strain is reported as too large
  // and the stress is zero.
  if (curve->Evaluate(eps, first) != CTvxSpline::kDone) {
    error = BET_MSG_CONCRETE_STRAIN;
    return 0.0f;
  }
  float creep = CreepStrain(first);
  float previous = first;
  for (int evaluation = 1; evaluation <= 21; ++evaluation) {
    const float sigma = load.Stress(eps - creep);
    const float change = std::fabs(sigma - previous);
    const float size = std::max(std::fabs(sigma), std::fabs(previous));
    // Settled when the stress moves by less than 0.02 MPa or 0.2 percent. The absolute test serves
    // small stresses, where a relative one would be hard to meet.
    if (change < 0.02f || (size > 0.0f && change / size < 0.002f)) return sigma;
    const float next = CreepStrain(sigma);
    // Half steps damp the iteration, because more creep means less load strain and stress, which
    // in turn lowers the creep. From 0.4 per mille with 0.6 computed, the next try is 0.5.
    creep += (next - creep) / 2.0f;
    previous = sigma;
  }
  // Without convergence after 21 evaluations the fitted curve's own stress is returned, with no
  // error set.
  return first;
}

float BetCreepCurveLaw::CreepTangent(float eps, float creepStrain) const {
  // The slope of the stress the creep law gives (see CurveStress): with
  // sigma = P(eps - q(sigma)), d sigma / d eps = P' / (1 + P' q'). The fitted
  // curve's own slope belongs to the section's full creep number, not to the
  // one applied, and a tangent that disagrees with the stress makes the
  // solver's steps swing about the answer.
  const float strain = eps - creepStrain;
  const float slope = load.Tangent(strain);
  const float sigma = load.Stress(strain);
  const float phi = appliedCreep;
  const float ecm = shifted.ecm, fck = shifted.fck;
  float creepSlope = 0.0f;
  if (ecm != 0.0f && fck != 0.0f) {
    creepSlope = phi / (1.05f * ecm);
    // Derivative of the nonlinear creep term; the last factor arises because the exponent also
    // depends on the stress. At a stress of -0.6 fck the linear slope is multiplied by 1.25 · 1.9
    // = 2.38.
    if (sigma < -0.45f * fck) creepSlope *= std::exp(1.5f * (-sigma / fck - 0.45f)) * (1.0f - 1.5f * sigma / fck);
  }
  // Creep softens the response: a slope of 20000 MPa with phi 2 and Ecm 31476 gives 20000 / (1 +
  // 1.21), about 9050 MPa. With no creep slope the plain tangent comes back unchanged.
  return slope / (1.0f + slope * creepSlope);
}

// Has two modes. Normally eps is the total strain, and stress and creepStrain are outputs. In
// incremental mode both are inputs: the creep strain is taken off first, and the change from the
// given stress is returned with both left untouched.
float CBMatEuroRec::ConcreteStress(float eps, float phi, int design, int incremental, float& creepStrain, float& stress,
                                   int& error, int curve, int unshiftedLimits) {
  if (curve == 0) curve = m_curve;
  error = 0;
  if (curve != 1 && curve != 2) return 0.0f;
  // Removing the shift changes the material's shared state and lasts beyond this call, until a
  // later ApplyCreep sets another coefficient.
  if (unshiftedLimits) {
    if (m_appliedCreep != 0.0f) ApplyCreep(0.0f, design);
  } else if (phi != m_appliedCreep) {
    ApplyCreep(phi, design);
  }
  if (incremental) eps -= creepStrain;
  float sigma = 0.0f;
  // Concrete carries no tension, so a positive strain keeps the zero stress.
  if (eps <= kTiny) {
    float gamma = 1.0f;
    const float f = CurveStrength(curve, design, gamma);
    // Incremental calls have already removed the creep strain, so the fitted curve, which includes
    // creep, would count it again.
    const bool withCreepCurve = !incremental && phi >= kTiny && CreepCurve(curve, design);
    if (curve == 2) {
      // Before the shifted peak the stress is found by iteration; from the peak on, the plain
      // curve supplies its constant plateau and the ultimate strain check.
      if (withCreepCurve && eps > m_epsC2s + kStrainTolerance)
        sigma = Curve2WithCreep(eps, phi, design, f, error);
      else
        sigma = PlainCurve2(eps, f, error);
    } else if (withCreepCurve && eps > m_epsC1s) {
      // The curve 1 spline is read directly as the stress, without the refinement that curve 2
      // gets.
      if (CreepCurve(1, design)->Evaluate(eps, sigma) != CTvxSpline::kDone) {
        error = BET_MSG_CONCRETE_STRAIN;
        sigma = 0.0f;
      }
    } else {
      sigma = PlainCurve1(eps, f, gamma, error);
    }
  }
  if (incremental) return sigma - stress;
  stress = sigma;
  creepStrain = CreepStrainOf(phi, sigma);
  return sigma;
}

// Evaluates the curve on the unshifted column strains and reports the creep strain of that stress
// separately, so the curve keeps its short-term shape whatever phi is.
float CBMatEuroRec::ConcreteStressDiagram(float eps, float phi, int design, float& creepStrain, int& error, int curve) {
  if (curve == 0) curve = m_curve;
  error = 0;
  creepStrain = 0.0f;
  if (curve != 1 && curve != 2) return 0.0f;
  if (phi != m_appliedCreep) ApplyCreep(phi, design);
  float sigma = 0.0f;
  if (eps <= kTiny) {
    float gamma = 1.0f;
    const float f = CurveStrength(curve, design, gamma);
    if (curve == 2) {
      const float epsC2 = m_epsC2 / 1000.0f;
      if (eps > epsC2 + kStrainTolerance) {
        // With strain -1, peak -2 per mille and exponent 2, the stress is -f · (1 - 0.5²) = -0.75
        // f, or -12.5 MPa for f = 16.7.
        sigma = -f * (1.0f - BetParabolaLaw::Power(1.0f - eps / epsC2, m_exponent));
      } else {
        sigma = -f;
        if (eps <= m_epsCu2 / 1000.0f - kStrainTolerance) error = BET_MSG_CONCRETE_STRAIN;
      }
    } else {
      const float epsC1 = m_epsC1 / 1000.0f;
      // Follows curve 1 through its falling branch to the ultimate strain, whereas PlainCurve1
      // holds the stress constant after the peak.
      if (eps > m_epsCu1 / 1000.0f - kStrainTolerance) {
        const float eta = eps / epsC1;
        const float k = 1.05f * (m_ecm / gamma) * std::fabs(epsC1) / f;
        sigma = -f * (k * eta - eta * eta) / (1.0f + (k - 2.0f) * eta);
      } else {
        sigma = -f;
        error = BET_MSG_CONCRETE_STRAIN;
      }
    }
  }
  creepStrain = CreepStrainOf(phi, sigma);
  return sigma;
}

// Slope matching ConcreteStress. The meaning of reference depends on the mode: in incremental mode
// it is a strain to subtract, otherwise the creep strain, whose negative value signals that a
// fitted creep curve applies.
float CBMatEuroRec::ConcreteTangentModulus(float eps, int design, int incremental, float reference, int& error,
                                           int curve) {
  if (curve == 0) curve = m_curve;
  error = 0;
  if (curve == 2) {
    if (incremental) eps -= reference;
    // Zero is passed in incremental mode because the reference has already been subtracted and
    // must not select the creep curve.
    return Curve2TangentModulus(eps, design, incremental ? 0.0f : reference, error);
  }
  if (curve != 1) return 0.0f;
  if (incremental) eps -= reference;
  if (eps > kTiny) return 0.0f;
  if (eps <= m_epsC1s) {
    if (eps <= m_epsCu1s - kStrainTolerance) error = BET_MSG_CONCRETE_STRAIN;
    // The stress is constant past the peak, so the stiffness is zero there, also beyond the
    // ultimate strain.
    return 0.0f;
  }
  if (!incremental && reference <= -kTiny)
    if (const CTvxSpline* spline = CreepCurve(1, design)) {
      float slope = 0.0f;
      if (spline->EvaluateSlope(eps, slope) == CTvxSpline::kDone) return slope;
      error = BET_MSG_CONCRETE_STRAIN;
      return 0.0f;
    }
  float gamma = 1.0f;
  const float f = CurveStrength(1, design, gamma);
  const float eta = eps / m_epsC1s;
  const float k = 1.05f * (m_ecm / gamma) * std::fabs(m_epsC1s) / f;
  const float denominator = 1.0f + (k - 2.0f) * eta;
  // Derivative of the rational curve in PlainCurve1. At zero strain it becomes 1.05 Ecm / gamma,
  // and at the peak (eta = 1) the numerator vanishes, joining the flat part smoothly.
  return -f * (k - 2.0f * eta - (k - 2.0f) * eta * eta) / (m_epsC1s * denominator * denominator);
}

// Expects eps with any incremental reference already removed. Tension and the plateau give zero
// stiffness, and a strain past the ultimate one also sets the error.
float CBMatEuroRec::Curve2TangentModulus(float eps, int design, float reference, int& error) {
  error = 0;
  if (eps > kTiny) return 0.0f;
  if (eps <= m_epsC2s + kStrainTolerance) {
    if (eps <= m_epsCu2s - kStrainTolerance) error = BET_MSG_CONCRETE_STRAIN;
    return 0.0f;
  }
  const float f = design ? m_fcd : m_fck;
  if (reference <= -kTiny)
    if (const CTvxSpline* curve = CreepCurve(2, design))
      return CreepCurveLawOf(curve, f, m_appliedCreep).CreepTangent(eps, reference);
  return BetParabolaLaw{.f = f, .epsC2 = m_epsC2s, .epsCu2 = m_epsCu2s, .exponent = m_exponent}.CurveTangent(eps);
}

// ---------------------------------------------------------------------------
// Steel law with the inclined top branch

namespace {

// The branch points of the law: design (or characteristic) yield stress,
// yield and ultimate strains, and the slope of the inclined top branch.
struct SteelLaw {
  float fyd, epsYd, epsUd, slope;
};

// The top branch is drawn from yield to ftd at the characteristic strain, even though the law is
// limited at the smaller design strain. For fyk 500, ftk 525, gamma 1.15 and 25 per mille: fyd
// 434.8, yield strain 2.17 per mille and slope 21.7 / 0.0228, about 950 MPa.
SteelLaw MakeSteelLaw(float fyk, float ftk, float gamma, float epsUkPerMille, float epsUdPerMille) {
  const float fyd = fyk / gamma, ftd = ftk / gamma;
  const float epsYd = fyd / kEs;
  const float epsUk = epsUkPerMille / 1000.0f, epsUd = epsUdPerMille / 1000.0f;
  // If the characteristic strain does not lie beyond yield, the branch is made flat, which avoids
  // a zero or negative divisor.
  return {.fyd = fyd, .epsYd = epsYd, .epsUd = epsUd, .slope = epsUk > epsYd ? (ftd - fyd) / (epsUk - epsYd) : 0.0f};
}

}  // namespace

float CBMatEuroRec::SteelStress(float eps, int design, int& error) {
  const SteelLaw law = MakeSteelLaw(m_fyk, m_ftk, design ? m_gammaS : 1.0f, m_epsUk, m_epsUd);
  error = 0;
  const float magnitude = std::fabs(eps);
  float sigma = kEs * eps;
  // The law is symmetric, so it is worked out on the magnitude and the sign of the strain is put
  // back. The branch continues past the design strain, where the error is set but a stress is
  // still returned.
  if (magnitude > law.epsYd) sigma = std::copysign(law.fyd + law.slope * (magnitude - law.epsYd), eps);
  if (magnitude > law.epsUd + kStrainTolerance) error = BET_MSG_STEEL_STRAIN;
  return sigma;
}

float CBMatEuroRec::SteelTangentModulus(float eps, int design, int& error) {
  const SteelLaw law = MakeSteelLaw(m_fyk, m_ftk, design ? m_gammaS : 1.0f, m_epsUk, m_epsUd);
  error = 0;
  const float magnitude = std::fabs(eps);
  if (magnitude > law.epsUd + kStrainTolerance) error = BET_MSG_STEEL_STRAIN;
  // The yield point itself counts as elastic, in agreement with SteelStress.
  if (magnitude <= law.epsYd) return kEs;
  return law.slope;
}

// ---------------------------------------------------------------------------
// Other values

float CBMatEuroRec::GetBondTensileStrength() {
  const float gammaC = m_gammaC;
  if (gammaC == 0.0f) return 0.0f;
  // fctd no higher than for C60/75 (fcm 68).
  return std::min(m_fctd, GetAlphaCT() * 0.7f * 2.12f * std::log(1.0f + 68.0f / 10.0f) / gammaC);
}

// The normal cement value also serves the own class, as it does in GetShrinkageAlpha2; the two
// switches must treat the classes alike.
float CBMatEuroRec::GetShrinkageAlpha1() {
  switch (m_cementClass) {
    case cementS: return 3.0f;
    case cementR: return 6.0f;
    default: return 4.0f;
  }
}

float CBMatEuroRec::GetShrinkageAlpha2() {
  switch (m_cementClass) {
    case cementS: return 0.13f;
    case cementR: return 0.11f;
    default: return 0.12f;
  }
}

// Reduces creep with the square of the density ratio, and raises it for weak concrete. Density
// 1800 gives 0.669, and 0.870 when fck is below 20. Above 2200 nothing is changed.
float CBMatEuroRec::GetLightweightCreepFactor() {
  if (m_rho > 2200.0f) return 1.0f;
  const float ratio = m_rho / 2200.0f;
  return ratio * ratio * (m_fck < 20.0f ? 1.3f : 1.0f);
}

float CBMatEuroRec::GetLightweightShrinkageFactor() {
  if (m_rho > 2200.0f) return 1.0f;
  const float ratio = m_rho / 2200.0f;
  // Unlike the creep factor, this one has an increase for stronger concrete too: density 1800 with
  // fck 30 gives 0.669 · 1.2 = 0.80.
  return ratio * ratio * (m_fck < 20.0f ? 1.5f : 1.2f);
}

// ---------------------------------------------------------------------------
// Forwarding to the annex object

#define BET_FORWARD(expr) return GetNationalAnnex()->expr

// Returns the annex's factor, which can differ from the gamma column if the user has changed that;
// the strength and steel calculations use the column. Like the forwards below, it goes through
// GetNationalAnnex, so the annex object is brought into line with the annex number first.
float CBMatEuroRec::GetGammaC() { BET_FORWARD(GetGammaC()); }
float CBMatEuroRec::GetGammaS() { BET_FORWARD(GetGammaS()); }
float CBMatEuroRec::GetAlphaCC() { BET_FORWARD(GetAlphaCC()); }
float CBMatEuroRec::GetAlphaCT() { BET_FORWARD(GetAlphaCT()); }
float CBMatEuroRec::GetUltimateStrainFactor(float& lowerBound) { BET_FORWARD(GetUltimateStrainFactor(lowerBound)); }
float CBMatEuroRec::GetDuctilityRatio(int ductilityClass) { BET_FORWARD(GetDuctilityRatio(ductilityClass)); }
float CBMatEuroRec::GetGammaCE() { BET_FORWARD(GetGammaCE()); }
float CBMatEuroRec::GetCRdc() { BET_FORWARD(GetCRdc()); }
float CBMatEuroRec::GetVMin(float k) { BET_FORWARD(GetVMin(k)); }
float CBMatEuroRec::GetShearFck() { BET_FORWARD(GetShearFck()); }
float CBMatEuroRec::GetK1Shear() { BET_FORWARD(GetK1Shear()); }
float CBMatEuroRec::GetAlphaCW(int flag, float sigmaCp) { BET_FORWARD(GetAlphaCW(flag, sigmaCp)); }
float CBMatEuroRec::GetNu1(float stressRatio) { BET_FORWARD(GetNu1(stressRatio)); }
float CBMatEuroRec::GetNu() { BET_FORWARD(GetNu()); }
float CBMatEuroRec::GetAsMinBeam(float btd, float unused) { BET_FORWARD(GetAsMinBeam(btd, unused)); }
float CBMatEuroRec::GetAsMaxBeam(float ac, float unused) { BET_FORWARD(GetAsMaxBeam(ac, unused)); }
float CBMatEuroRec::GetSkinReinforcementMin(float a, float b, float unused) {
  BET_FORWARD(GetSkinReinforcementMin(a, b, unused));
}
float CBMatEuroRec::GetSlabMaxSpacingMain(float h, int load) { BET_FORWARD(GetSlabMaxSpacingMain(h, load)); }
float CBMatEuroRec::GetSlabMaxSpacingSecondary(float h, int load) { BET_FORWARD(GetSlabMaxSpacingSecondary(h, load)); }
float CBMatEuroRec::GetRhoWMin(float unused) { BET_FORWARD(GetRhoWMin(unused)); }
float CBMatEuroRec::GetSpareShare(float unused) { BET_FORWARD(GetSpareShare(unused)); }
float CBMatEuroRec::GetBeta3(float unused) { BET_FORWARD(GetBeta3(unused)); }
float CBMatEuroRec::GetMaxLinkSpacing(float d, float z, float alpha, int slab) {
  BET_FORWARD(GetMaxLinkSpacing(d, z, alpha, slab));
}
float CBMatEuroRec::GetMaxBentUpSpacing(float d, float z, float alpha, int slab) {
  BET_FORWARD(GetMaxBentUpSpacing(d, z, alpha, slab));
}
float CBMatEuroRec::GetMaxLinkLegSpacing(float d, float z, int slab) { BET_FORWARD(GetMaxLinkLegSpacing(d, z, slab)); }
float CBMatEuroRec::GetMinColumnBarDiameter(int longitudinal) { BET_FORWARD(GetMinColumnBarDiameter(longitudinal)); }
float CBMatEuroRec::GetAsMinColumn(float ac, float nEd) { BET_FORWARD(GetAsMinColumn(ac, nEd)); }
float CBMatEuroRec::GetAsMaxColumn(float ac) { BET_FORWARD(GetAsMaxColumn(ac)); }
float CBMatEuroRec::GetMaxColumnLinkSpacing(float b1, float b2, float phi) {
  BET_FORWARD(GetMaxColumnLinkSpacing(b1, b2, phi));
}
float CBMatEuroRec::GetMaxColumnLinkSpacingReduced(float b1, float b2, float phi) {
  BET_FORWARD(GetMaxColumnLinkSpacingReduced(b1, b2, phi));
}
float CBMatEuroRec::GetAsMinWallVertical(float ac) { BET_FORWARD(GetAsMinWallVertical(ac)); }
float CBMatEuroRec::GetMaxWallVerticalSpacing(float t) { BET_FORWARD(GetMaxWallVerticalSpacing(t)); }
float CBMatEuroRec::GetAsMaxWallVertical(float ac) { BET_FORWARD(GetAsMaxWallVertical(ac)); }
float CBMatEuroRec::GetAsMinWallHorizontal(float ac, float asVertical, int flag) {
  BET_FORWARD(GetAsMinWallHorizontal(ac, asVertical, flag));
}
float CBMatEuroRec::GetMaxWallHorizontalSpacing(float unused) { BET_FORWARD(GetMaxWallHorizontalSpacing(unused)); }
float CBMatEuroRec::GetBarDistanceK1(int pairedBars) { BET_FORWARD(GetBarDistanceK1(pairedBars)); }
float CBMatEuroRec::GetBarDistanceK2() { BET_FORWARD(GetBarDistanceK2()); }
float CBMatEuroRec::GetBarDistanceCap(float phi, int pairedBars) { BET_FORWARD(GetBarDistanceCap(phi, pairedBars)); }
float CBMatEuroRec::GetMaxCrackWidth(int exposure) { BET_FORWARD(GetMaxCrackWidth(exposure)); }
float CBMatEuroRec::AdjustMaxCrackWidth(float wmax, float unused, float cnom) {
  // The material's own exposure class is added here, since the caller does not supply it.
  BET_FORWARD(AdjustMaxCrackWidth(wmax, m_exposure, unused, cnom));
}
float CBMatEuroRec::GetMinCoverDurability(int exposure, int structuralClass, float designLife) {
  BET_FORWARD(GetMinCoverDurability(exposure, structuralClass, designLife));
}
// The durability cover for the stored exposure, structural class and design life, in contrast to
// the method above, which takes any combination.
float CBMatEuroRec::GetMaterialMinCover() { return GetMinCoverDurability(m_exposure, m_structuralClass, m_designLife); }
int CBMatEuroRec::GetIndicativeStrengthClassName(int exposure) {
  // Two steps: the annex first picks a class for the exposure, then that class number is turned
  // into a name identifier. GetDurabilityClassName works the same way.
  return GetStrengthClassNameId(GetNationalAnnex()->GetIndicativeStrengthClass(exposure));
}
int CBMatEuroRec::GetDurabilityClassName(int exposure) {
  return GetDurabilityClassNameId(GetNationalAnnex()->GetDurabilityClass(exposure));
}
int CBMatEuroRec::GetStrengthClassNameId(int strengthClass) { BET_FORWARD(GetStrengthClassNameId(strengthClass)); }
int CBMatEuroRec::GetDurabilityClassNameId(int durabilityClass) {
  BET_FORWARD(GetDurabilityClassNameId(durabilityClass));
}
int CBMatEuroRec::GetStrengthClassNameRange(int& first, int& last) {
  BET_FORWARD(GetStrengthClassNameRange(first, last));
}
int CBMatEuroRec::GetShownMaterialInputs(int& strengthClass, int& durability, int& structuralClass, int& designLife) {
  BET_FORWARD(GetShownMaterialInputs(strengthClass, durability, structuralClass, designLife));
}
// The annex is given the characteristic strength, not the design one, and the steel limit below is
// likewise based on fyk.
float CBMatEuroRec::GetConcreteStressLimit() { BET_FORWARD(GetConcreteStressLimit(m_fck)); }
float CBMatEuroRec::GetSteelStressLimit() { BET_FORWARD(GetSteelStressLimit(m_fyk)); }
float CBMatEuroRec::GetEffectiveTensionHeight(float h, float x, float d, float phi, float c2) {
  BET_FORWARD(GetEffectiveTensionHeight(h, x, d, phi, c2));
}
float CBMatEuroRec::GetCrackSpacingK3() { BET_FORWARD(GetCrackSpacingK3()); }
float CBMatEuroRec::GetCrackSpacingK4() { BET_FORWARD(GetCrackSpacingK4()); }
float CBMatEuroRec::GetKt(bool longTerm) { BET_FORWARD(GetKt(longTerm)); }
// Whether a load combination counts for the crack check depends on the exposure as well, so the
// stored one is passed along.
bool CBMatEuroRec::IsCrackCheckCombination(int kind) { BET_FORWARD(IsCrackCheckCombination(kind, m_exposure)); }
float CBMatEuroRec::GetEndSupportMomentShare() { BET_FORWARD(GetEndSupportMomentShare()); }
float CBMatEuroRec::GetEndSupportBottomShare() { BET_FORWARD(GetEndSupportBottomShare()); }
float CBMatEuroRec::GetPunchingVRdMax(CTvxRecord* punching) { BET_FORWARD(GetPunchingVRdMax(punching)); }
float CBMatEuroRec::GetPunchingFactor() { BET_FORWARD(GetPunchingFactor()); }
bool CBMatEuroRec::IsSlendernessExceeded(float lambda, float n, float omega, float phiEf, float rm) {
  BET_FORWARD(IsSlendernessExceeded(lambda, n, omega, phiEf, rm));
}

#undef BET_FORWARD
