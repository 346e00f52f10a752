/*
 * Holds the crack-width limit and minimum cover of a concrete material in two kinds of record, one
 * filled from fixed tables, the other from the national annex through the EN material. In both, a
 * computed fill writes the working columns under a busy flag, while a value typed into one of them
 * is also copied to the matching own column. The table record reads its own columns back when the
 * user-defined class is chosen, so typed values survive a change of class and return with it.
 * Callers fill a record first and then read it with GetValues or GetMinCover.
 */
#include "engine/concrete/crack_data.h"

#include <algorithm>

#include "engine/concrete/material_view.h"
#include "engine/concrete/national_annex.h"

TVX_IMPLEMENT_SERIAL(CRissdataTvxRec, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CRissdataEuroRec, CTvxRecord, VERSIONABLE_SCHEMA | 510)

namespace {

// A column with these flags has a default and both a program and a user range, so its initializer
// must give all five values.
constexpr WORD kAllLimits =
    TVX_CF_DEFAULT | TVX_CF_PROGRAM_MIN | TVX_CF_PROGRAM_MAX | TVX_CF_USER_MIN | TVX_CF_USER_MAX;

// A user's edit after the store, as opposed to the record filling itself.
bool IsUserEdit(DWORD code) { return (code & TVX_SET_VALIDATE_AFTER) && (code & TVX_SET_FROM_CONTROL); }

// Sets the busy flag for a scope.
class BusyScope {
 public:
  // The previous value is kept and put back, not simply false, so a scope opened inside another
  // leaves the flag set until the outer one ends.
  explicit BusyScope(bool& flag) : m_flag(flag), m_prev(flag) { m_flag = true; }
  ~BusyScope() { m_flag = m_prev; }
  // A copy would restore the flag a second time, possibly while the first scope is still running.
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  bool& m_flag;
  bool m_prev;
};

// Each pair is indexed by the k of SetByExposureClass: 0 for a structure not sensitive to
// corrosion, 1 for a sensitive one. Widths and covers are in mm.
struct CrackRow {
  float wk[2], factor[2], cover[2];
};

// The table by exposure class (index 0-18; 19 takes the own values), for a
// structure that is not (0) or is (1) sensitive to corrosion.
const CrackRow* ExposureRow(int exposure) {
  // The rows are static because the caller gets a pointer to one, which must outlive this call.
  static const CrackRow x0{{0.6f, 0.4f}, {1.0f, 1.0f}, {15, 15}};
  static const CrackRow xc1{{0.4f, 0.2f}, {1.0f, 1.0f}, {15, 25}};
  static const CrackRow moderate{{0.4f, 0.2f}, {1.0f, 1.5f}, {25, 35}};
  static const CrackRow chlorides{{0.3f, 0.2f}, {1.5f, 2.0f}, {40, 50}};
  // Differs from the chlorides row only in the width for a structure that is not sensitive: 0.4 in
  // place of 0.3.
  static const CrackRow xs2{{0.4f, 0.2f}, {1.5f, 2.0f}, {40, 50}};
  static const CrackRow severe{{0.3f, 0.2f}, {1.5f, 2.0f}, {50, 60}};
  switch (exposure) {
    case BET_EXPOSURE_X0: return &x0;
    case BET_EXPOSURE_XC1: return &xc1;
    case BET_EXPOSURE_XC2:
    case BET_EXPOSURE_XC3:
    case BET_EXPOSURE_XC4:
    case BET_EXPOSURE_XF1:
    case BET_EXPOSURE_XA1:
    case BET_EXPOSURE_XA2: return &moderate;
    case BET_EXPOSURE_XD1:
    case BET_EXPOSURE_XD2:
    case BET_EXPOSURE_XD3:
    case BET_EXPOSURE_XS1:
    case BET_EXPOSURE_XF2:
    case BET_EXPOSURE_XF3:
    case BET_EXPOSURE_XA3:
    case BET_EXPOSURE_XA4: return &chlorides;
    case BET_EXPOSURE_XS2: return &xs2;
    case BET_EXPOSURE_XS3:
    case BET_EXPOSURE_XF4: return &severe;
    // The user-defined class XSA also ends here, so the caller must deal with it before asking for
    // a row.
    default: return nullptr;
  }
}

// The table by environment class of the older rules (0-2; 3 takes the own values).
const CrackRow* EnvironmentRow(int environment) {
  static const CrackRow rows[3] = {
      {{0.6f, 0.4f}, {1.0f, 1.0f}, {15, 25}},
      {{0.4f, 0.2f}, {1.0f, 1.5f}, {25, 35}},
      {{0.3f, 0.2f}, {1.5f, 2.0f}, {40, 50}},
  };
  // The range test comes before the indexing; class 3 gives null as well, and the caller handles
  // it beforehand.
  return environment >= 0 && environment < 3 ? &rows[environment] : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// CRissdataTvxRec

void CRissdataTvxRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  AddFloatCol(dx, &m_wk, colWk,
              {.flags = kAllLimits,
               .format = "%.1f",
               .initial = 0.4f,
               .min = 0.01f,
               .max = 2.0f,
               .userMin = 0.01f,
               .userMax = 0.3f});
  AddFloatCol(dx, &m_factor, colFactor,
              {.flags = kAllLimits,
               .format = "%.1f",
               .initial = 1.0f,
               .min = 1.0f,
               .max = 10.0f,
               .userMin = 1.0f,
               .userMax = 5.0f});
  AddFloatCol(dx, &m_cover, colCover,
              {.flags = kAllLimits,
               .format = "%.0f",
               .initial = 25.0f,
               .min = 10.0f,
               .max = 500.0f,
               .userMin = 40.0f,
               .userMax = 150.0f});
  // The own columns repeat the limits of columns 0-2, so a value that fits there also fits here
  // when OnFieldChanged copies it. Change the limits of both together.
  AddFloatCol(dx, &m_ownWk, colOwnWk,
              {.flags = kAllLimits,
               .format = "%.1f",
               .initial = 0.2f,
               .min = 0.01f,
               .max = 2.0f,
               .userMin = 0.01f,
               .userMax = 0.3f});
  AddFloatCol(dx, &m_ownFactor, colOwnFactor,
              {.flags = kAllLimits,
               .format = "%.1f",
               .initial = 2.5f,
               .min = 1.0f,
               .max = 10.0f,
               .userMin = 1.0f,
               .userMax = 5.0f});
  AddFloatCol(dx, &m_ownCover, colOwnCover,
              {.flags = kAllLimits,
               .format = "%.0f",
               .initial = 60.0f,
               .min = 10.0f,
               .max = 500.0f,
               .userMin = 40.0f,
               .userMax = 150.0f});
}

bool CRissdataTvxRec::OnFieldChanged(void* value, DWORD code, CObject* sender, int column) {
  // Only columns 0-2 are copied. An edit of an own column must not pass, as the offset below would
  // lead beyond the last column: 3 + 3 = 6.
  if (IsUserEdit(code) && !m_bBusy && column >= colWk && column <= colCover) {
    const float v = *static_cast<float*>(value);
    // Relies on the own columns standing in the same order, three places on: a cover typed in
    // column 2 goes to column 5.
    StoreFloat(v, column + colOwnWk);  // the user-defined class takes the typed value
  }
  return CTvxRecord::OnFieldChanged(value, code, sender, column);
}

// These writes carry no control flag and run with the busy flag set, so OnFieldChanged does not
// take them for typed values and overwrite the user-defined class with table values.
void CRissdataTvxRec::Fill(float wk, float factor, float cover) {
  BusyScope busy(m_bBusy);
  SetFloat(wk, TVX_SET_VALIDATE_AFTER, nullptr, colWk);
  SetFloat(factor, TVX_SET_VALIDATE_AFTER, nullptr, colFactor);
  SetFloat(cover, TVX_SET_VALIDATE_AFTER, nullptr, colCover);
}

// Picks one row by exposure or environment class and writes it through Fill. For example, XC3 with
// a sensitive structure and a design life of 100 years takes the moderate row at k = 1: width 0.2,
// factor 1.5 and cover 35 + 10 = 45 mm.
bool CRissdataTvxRec::SetByExposureClass(int byExposure, int environment, int exposure, int corrosionSensitive,
                                         float designLife) {
  const int k = corrosionSensitive ? 1 : 0;
  if (byExposure) {
    // The own values go in as they stand, without the addition for a long design life.
    if (exposure == BET_EXPOSURE_XSA) {
      Fill(m_ownWk, m_ownFactor, m_ownCover);
      return true;
    }
    const CrackRow* row = ExposureRow(exposure);
    if (!row) {
      // An undefined class passes zeros, so the values of the class chosen before do not linger as
      // if they still applied.
      Fill(0, 0, 0);
      return false;
    }
    float cover = row->cover[k];
    // The limit is exclusive: a life of exactly 70 years adds nothing. X0 never gets the addition.
    if (exposure != BET_EXPOSURE_X0 && designLife > 70.0f) cover += 10.0f;
    Fill(row->wk[k], row->factor[k], cover);
    return true;
  }
  if (environment == kOwnEnvironmentClass) {
    Fill(m_ownWk, m_ownFactor, m_ownCover);
    return true;
  }
  const CrackRow* row = EnvironmentRow(environment);
  if (!row) {
    Fill(0, 0, 0);
    return false;
  }
  // The older rules take no account of the design life. Class 1 without sensitivity gives 0.4, 1.0
  // and 25 mm.
  Fill(row->wk[k], row->factor[k], row->cover[k]);
  return true;
}

// Mind the order: the arguments run width, cover, factor, while the columns run width, factor,
// cover.
int CRissdataTvxRec::GetValues(float& wk, float& cover, float& factor) {
  wk = m_wk;
  cover = m_cover;
  factor = m_factor;
  return 1;
}

// ---------------------------------------------------------------------------
// CRissdataEuroRec

void CRissdataEuroRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  AddFloatCol(dx, &m_wmax, colWmax,
              {.flags = kAllLimits,
               .format = "%.2f",
               .initial = 0.4f,
               .min = 0.01f,
               .max = 2.0f,
               .userMin = 0.01f,
               .userMax = 0.3f});
  AddFloatCol(dx, &m_cover, colCover,
              {.flags = kAllLimits,
               .format = "%.0f",
               .initial = 25.0f,
               .min = kBetLeastMinCover,
               .max = 500.0f,
               .userMin = kBetLeastMinCover,
               .userMax = 500.0f});
  AddFloatCol(dx, &m_ownWmax, colOwnWmax,
              {.flags = kAllLimits,
               .format = "%.2f",
               .initial = 0.2f,
               .min = 0.01f,
               .max = 2.0f,
               .userMin = 0.01f,
               .userMax = 0.3f});
  // Shares the program range of 10 to 500 mm with colCover, but its user range is narrower, 40 to
  // 150 mm.
  AddFloatCol(dx, &m_ownCover, colOwnCover,
              {.flags = kAllLimits,
               .format = "%.0f",
               .initial = 60.0f,
               .min = 10.0f,
               .max = 500.0f,
               .userMin = 40.0f,
               .userMax = 150.0f});
  // The two class names are integer codes without limits, and have no own column to copy to.
  AddIntCol(dx, &m_strengthClassName, colStrengthClassName, {.flags = TVX_CF_ENUM_TEXT});
  AddIntCol(dx, &m_durabilityClassName, colDurabilityClassName, {.flags = TVX_CF_ENUM_TEXT});
}

bool CRissdataEuroRec::OnFieldChanged(void* value, DWORD code, CObject* sender, int column) {
  // This record has two own columns, so the offset is two: width 0 goes to 2 and cover 1 to 3. The
  // class names must stay out, as they are integers and the value is read as a float.
  if (IsUserEdit(code) && !m_bBusy && (column == colWmax || column == colCover)) {
    const float v = *static_cast<float*>(value);
    StoreFloat(v, column + colOwnWmax);
  }
  return CTvxRecord::OnFieldChanged(value, code, sender, column);
}

// Without a material it returns 0 and leaves the columns as they were. The own columns are neither
// read nor written here.
int CRissdataEuroRec::SetFromAnnex(IBetEuroMaterial* material, int exposure, int structuralClass, float coverAddition,
                                   float designLife) {
  if (!material) return 0;
  BusyScope busy(m_bBusy);
  SetFloat(material->GetMaxCrackWidth(exposure), TVX_SET_VALIDATE_AFTER, nullptr, colWmax);
  const float cover = material->GetMinCoverDurability(exposure, structuralClass, designLife) + coverAddition;
  // The floor is applied to the sum, after the addition, which may be negative: 15 mm with an
  // addition of -10 gives 5, stored as 10.
  SetFloat(BetLeastMinCover(cover), TVX_SET_VALIDATE_AFTER, nullptr, colCover);
  SetInt(material->GetIndicativeStrengthClassName(exposure), TVX_SET_VALIDATE_AFTER, nullptr, colStrengthClassName);
  SetInt(material->GetDurabilityClassName(exposure), TVX_SET_VALIDATE_AFTER, nullptr, colDurabilityClassName);
  return 1;
}

int CRissdataEuroRec::GetValues(float& wmax, float& cover, int& strengthClassName) {
  wmax = m_wmax;
  cover = m_cover;
  strengthClassName = m_strengthClassName;
  return 1;
}

float BetLeastMinCover(float cover) { return std::max(cover, kBetLeastMinCover); }

// Neither record class derives from the other, so the order of the two tests does not matter. The
// stored cover is returned as it is, without applying the floor again.
float BetCrackDataMinCover(CTvxRecord* crackData) {
  if (auto* en = DynamicDowncast<CRissdataEuroRec>(crackData)) return en->GetMinCover();
  if (auto* base = DynamicDowncast<CRissdataTvxRec>(crackData)) return base->GetMinCover();
  return 0.0f;
}
