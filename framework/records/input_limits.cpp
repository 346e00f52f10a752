#include "framework/records/input_limits.h"

#include <climits>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "framework/records/col_info.h"
#include "framework/records/country_settings.h"
#include "framework/records/record.h"
#include "framework/records/record_list.h"
#include "framework/records/tvx_helpers.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"

namespace {
constexpr UINT IDS_LIMITS_ARE = 27152;    // "Grensene for gyldige verdier er %s og %s."
constexpr UINT IDS_LIMITS_FIELD = 27160;  // "Verdien %s i felt %d av %s ligger utenfor grensene."

// The limits a value of a numeric column may have, as doubles: the program's
// on each side where it has one, else the bound. The user's limits narrow what
// the forms take only as long as the user keeps them (the limits dialog moves
// them within the program's or switches them off), and the program itself
// stores derived values between the two (the steel's design strain below the
// user's lower limit): neither is damage.
struct Range {
  double lower = -TVX_UNLIMITED_INPUT_BOUND, upper = TVX_UNLIMITED_INPUT_BOUND;
};

Range LimitsOf(const CTvxColInfo& info) {
  Range r;
  const WORD type = info.GetType();
  if (type != TVX_COL_FLOAT && type != TVX_COL_DOUBLE) r = {-TVX_UNLIMITED_COUNT_BOUND, TVX_UNLIMITED_COUNT_BOUND};
  auto take = [&](double lo, double hi) {
    if (info.HasProgramMin()) r.lower = lo;
    if (info.HasProgramMax()) r.upper = hi;
  };
  switch (type) {
    case TVX_COL_BYTE: take(info.GetByteProgramMin(), info.GetByteProgramMax()); break;
    case TVX_COL_INT: take(info.GetIntProgramMin(), info.GetIntProgramMax()); break;
    case TVX_COL_LONG: take(info.GetLongProgramMin(), info.GetLongProgramMax()); break;
    case TVX_COL_FLOAT: take(info.GetFloatProgramMin(), info.GetFloatProgramMax()); break;
    case TVX_COL_DOUBLE: take(info.GetDoubleProgramMin(), info.GetDoubleProgramMax()); break;
    default: break;
  }
  return r;
}

bool IsNumericInput(const CTvxColInfo* info) {
  if (!info || info->GetResultMask() != 0) return false;
  switch (info->GetType()) {
    case TVX_COL_BYTE:
    case TVX_COL_INT:
    case TVX_COL_LONG:
    case TVX_COL_FLOAT:
    case TVX_COL_DOUBLE: return true;
    default: return false;
  }
}

// The column's value as a double (exact for every int and float).
double ValueOf(CTvxRecord* record, const CTvxColInfo& info, int column) {
  const void* data = record->GetColumnData(column);
  switch (info.GetType()) {
    case TVX_COL_BYTE: return *static_cast<const BYTE*>(data);
    case TVX_COL_INT: return *static_cast<const int*>(data);
    case TVX_COL_LONG: return *static_cast<const LONG*>(data);
    case TVX_COL_FLOAT: return *static_cast<const float*>(data);
    case TVX_COL_DOUBLE: return *static_cast<const double*>(data);
    default: return 0.0;
  }
}

bool IsDefault(const CTvxColInfo& info, double value) {
  if (!info.HasDefault()) return false;
  switch (info.GetType()) {
    case TVX_COL_BYTE: return value == info.GetByteDefault();
    case TVX_COL_INT: return value == info.GetIntDefault();
    case TVX_COL_LONG: return value == info.GetLongDefault();
    case TVX_COL_FLOAT: return value == info.GetFloatDefault();
    case TVX_COL_DOUBLE: return value == info.GetDoubleDefault();
    default: return false;
  }
}

// The values programs store for "none" in a column without limits: the ends of
// the int range, and for a float the unset value and the start values of
// extremes (1e20) and envelopes (1e19).
bool IsMarker(WORD type, double value) {
  if (type == TVX_COL_INT || type == TVX_COL_LONG) return value == INT_MAX || value == INT_MIN;
  if (type != TVX_COL_FLOAT) return false;
  const float magnitude = static_cast<float>(std::fabs(value));
  return magnitude == TVX_FLOAT_UNSET || magnitude == 1e20f || magnitude == 1e19f;
}

// A number by the regional settings, in the column's format when it is one
// floating conversion, else in %g (as the value itself is shown).
std::string FormatNumber(const CTvxColInfo* info, double value) {
  std::string format = info ? info->GetFormat() : std::string();
  const bool floating = info && (info->GetType() == TVX_COL_FLOAT || info->GetType() == TVX_COL_DOUBLE);
  if (!floating || TvxCheckFormat(format.c_str(), true) != TvxFormatArg::Double) format = "%g";
  std::string text;
  TvxCountrySettings().FormatFloat(value, text, format.c_str(), false, 0);
  return text;
}
}  // namespace

namespace {
std::vector<std::pair<const CRuntimeClass*, int>>& ZeroForNone() {
  static std::vector<std::pair<const CRuntimeClass*, int>> columns;
  return columns;
}

bool TakesZeroForNone(const CTvxRecord& record, int column) {
  for (const auto& [recordClass, id] : ZeroForNone())
    if (id == column && record.IsKindOf(recordClass)) return true;
  return false;
}
}  // namespace

void TvxRegisterZeroForNone(const CRuntimeClass* recordClass, int column) {
  ZeroForNone().emplace_back(recordClass, column);
}

bool TvxIsValueWithinLimits(CTvxRecord* record, int column) {
  const CTvxColInfo* info = record ? record->GetColInfo(column) : nullptr;
  if (!IsNumericInput(info)) return true;
  const double value = ValueOf(record, *info, column);
  if (!std::isfinite(value)) return false;
  if (IsDefault(*info, value) || (value == 0.0 && TakesZeroForNone(*record, column))) return true;
  const Range r = LimitsOf(*info);
  if (value >= r.lower && value <= r.upper) return true;
  return !info->HasProgramMin() && !info->HasProgramMax() && IsMarker(info->GetType(), value);
}

TvxLimitsFault TvxFindValueOutsideLimits(CTvxRecord* root) {
  // A walk with a stack of its own: a document's lists may nest deeply.
  std::vector<CTvxRecord*> pending;
  if (root) pending.push_back(root);
  while (!pending.empty()) {
    CTvxRecord* record = pending.back();
    pending.pop_back();
    for (WORD id : record->GetRecordInfo()->GetMapOrder())
      if (!TvxIsValueWithinLimits(record, id)) return {record, id};
    const auto& lists = record->GetChildLists();
    for (auto list = lists.rbegin(); list != lists.rend(); ++list) {
      if (!*list) continue;
      const std::vector<CTvxRecord*> children = (*list)->GetRecords();
      pending.insert(pending.end(), children.rbegin(), children.rend());
    }
  }
  return {};
}

std::string TvxLimitsFaultText(const TvxLimitsFault& fault) {
  const CTvxColInfo* info = fault ? fault.record->GetColInfo(fault.column) : nullptr;
  if (!info) return {};
  const Range r = LimitsOf(*info);
  // The program's limits in the column's format, the bound in %g.
  const std::string lower = FormatNumber(info->HasProgramMin() ? info : nullptr, r.lower);
  const std::string upper = FormatNumber(info->HasProgramMax() ? info : nullptr, r.upper);
  std::string text = TvxFormatC(TvxLoadString(IDS_LIMITS_ARE).c_str(), lower.c_str(), upper.c_str());
  const double value = ValueOf(fault.record, *info, fault.column);
  const std::string shown = std::isfinite(value) ? FormatNumber(nullptr, value) : std::string("NaN");
  text += "\n" + TvxFormatC(TvxLoadString(IDS_LIMITS_FIELD).c_str(), shown.c_str(), fault.column,
                            fault.record->GetRuntimeClass()->m_lpszClassName);
  return text;
}

bool TvxCheckInputLimits(CTvxRecord* root) {
  const TvxLimitsFault fault = TvxFindValueOutsideLimits(root);
  if (!fault) return true;
  AfxMessageBox(TvxLimitsFaultText(fault), MB_OK | MB_ICONERROR, 0);
  return false;
}
