#include "framework/records/input_limits.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/records/col_info.h"
#include "framework/records/country_settings.h"
#include "framework/records/input_names.h"
#include "framework/records/record.h"
#include "framework/records/record_list.h"
#include "framework/records/tvx_helpers.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"

namespace {
constexpr UINT IDS_LIMITS_ARE = 27152;    // "Grensene for gyldige verdier er %s og %s."
constexpr UINT IDS_LIMITS_FIELD = 27160;  // "Verdien %s i felt %d av %s ligger utenfor grensene."
constexpr UINT IDS_LIMITS_NAMED = 27161;  // "Verdien %s i %s ligger utenfor grensene."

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
  if (type != TVX_COL_FLOAT && type != TVX_COL_DOUBLE) {
    r = {-TVX_UNLIMITED_COUNT_BOUND, TVX_UNLIMITED_COUNT_BOUND};
  } else if (const double extent = TvxDescribedExtent(&info); extent > 0.0) {
    // A length, diameter, modulus or load whose form has user limits: what
    // its form takes as described, many times over, is far beyond any member
    // and still far from what the engines' powers and products overflow with.
    const double bound = std::min(TVX_UNLIMITED_INPUT_BOUND, TVX_DESCRIBED_EXTENT_FACTOR * extent);
    r = {-bound, bound};
  }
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
double ValueOf(const CTvxRecord& record, const CTvxColInfo& info) {
  const char* data = reinterpret_cast<const char*>(&record) + info.GetOffset();
  switch (info.GetType()) {
    case TVX_COL_BYTE: return *reinterpret_cast<const BYTE*>(data);
    case TVX_COL_INT: return *reinterpret_cast<const int*>(data);
    case TVX_COL_LONG: return *reinterpret_cast<const LONG*>(data);
    case TVX_COL_FLOAT: return *reinterpret_cast<const float*>(data);
    case TVX_COL_DOUBLE: return *reinterpret_cast<const double*>(data);
    default: return 0.0;
  }
}

// The column's registered default (its initial value as the column was
// described), whether or not the default is always accepted.
double DefaultOf(const CTvxColInfo& info) {
  switch (info.GetType()) {
    case TVX_COL_BYTE: return info.GetByteDefault();
    case TVX_COL_INT: return info.GetIntDefault();
    case TVX_COL_LONG: return info.GetLongDefault();
    case TVX_COL_FLOAT: return info.GetFloatDefault();
    case TVX_COL_DOUBLE: return info.GetDoubleDefault();
    default: return 0.0;
  }
}

bool IsDefault(const CTvxColInfo& info, double value) { return info.HasDefault() && value == DefaultOf(info); }

// The values programs store for "not set": the ends of the int range, and for
// a float or double the unset value (also what a save writes for a value that
// is no number) and the start values of extremes (1e20) and envelopes (1e19).
bool IsMarker(WORD type, double value) {
  if (type == TVX_COL_INT || type == TVX_COL_LONG) return value == INT_MAX || value == INT_MIN;
  if (type != TVX_COL_FLOAT && type != TVX_COL_DOUBLE) return false;
  const double magnitude = std::fabs(value);
  return magnitude == static_cast<double>(TVX_FLOAT_UNSET) || magnitude == TVX_DOUBLE_UNSET ||
         magnitude == static_cast<double>(1e20f) || magnitude == static_cast<double>(1e19f) || magnitude == 1e20 ||
         magnitude == 1e19;
}

// A column takes "not set" only where its meaning has it: it starts out not
// set (its registered initial value is a marker). Everywhere else a marker is
// a number no form lets in, and an engine would take it as one.
bool TakesMarker(const CTvxColInfo& info) { return IsMarker(info.GetType(), DefaultOf(info)); }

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
using ColumnsOfClasses = std::vector<std::pair<const CRuntimeClass*, int>>;
ColumnsOfClasses& ZeroForNone() {
  static ColumnsOfClasses columns;
  return columns;
}
ColumnsOfClasses& UnsetForNone() {
  static ColumnsOfClasses columns;
  return columns;
}

bool IsRegistered(const ColumnsOfClasses& columns, const CTvxRecord& record, int column) {
  for (const auto& [recordClass, id] : columns)
    if (id == column && record.IsKindOf(recordClass)) return true;
  return false;
}
bool TakesZeroForNone(const CTvxRecord& record, int column) { return IsRegistered(ZeroForNone(), record, column); }
}  // namespace

void TvxRegisterZeroForNone(const CRuntimeClass* recordClass, int column) {
  ZeroForNone().emplace_back(recordClass, column);
}
void TvxRegisterUnsetForNone(const CRuntimeClass* recordClass, int column) {
  UnsetForNone().emplace_back(recordClass, column);
}

namespace {
bool IsWithinLimits(const CTvxRecord& record, const CTvxColInfo& info, int column, const Range& r) {
  const double value = ValueOf(record, info);
  if (!std::isfinite(value)) return false;
  if (IsMarker(info.GetType(), value)) return TakesMarker(info) || IsRegistered(UnsetForNone(), record, column);
  if (value >= r.lower && value <= r.upper) return true;
  return IsDefault(info, value) || (value == 0.0 && TakesZeroForNone(record, column));
}

// The ids of a class's numeric input columns in map order with their limits
// (the program's and the described ones, fixed once the class has described
// its columns), made once per class (and anew when columns are added; a column's result mask is set as
// the class describes its columns): the walk asks the record info for nothing
// else, passes a record of results with no column to look at, and looks each
// descriptor up by id as it checks.
class NumericColumns {
 public:
  struct Column {
    WORD id;
    Range limits;
  };
  const std::vector<Column>& Of(const CTvxRecordInfo* info) {
    // A walk meets a few dozen classes, record after record in turn: it
    // keeps what it asked for, and asks the shared table once per class.
    for (const auto& [seen, ids] : m_seen)
      if (seen == info) return *ids;
    std::lock_guard<std::mutex> lock(Mutex());
    Entry& entry = Classes()[info];
    if (entry.columnCount != info->GetColumnCount()) {
      entry.ids.clear();
      for (WORD id : info->GetMapOrder())
        if (const CTvxColInfo* column = info->FindColumn(id); IsNumericInput(column))
          entry.ids.push_back({id, LimitsOf(*column)});
      entry.columnCount = info->GetColumnCount();
    }
    m_seen.emplace_back(info, &entry.ids);
    return entry.ids;
  }

 private:
  struct Entry {
    int columnCount = -1;
    std::vector<Column> ids;
  };
  static std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
  }
  static std::unordered_map<const CTvxRecordInfo*, Entry>& Classes() {
    static std::unordered_map<const CTvxRecordInfo*, Entry> classes;
    return classes;
  }
  std::vector<std::pair<const CTvxRecordInfo*, const std::vector<Column>*>> m_seen;
};

TvxLimitsFault FirstFaultOf(CTvxRecord* record, NumericColumns& numeric) {
  const CTvxRecordInfo* info = record->GetRecordInfo();
  for (const NumericColumns::Column& c : numeric.Of(info)) {
    const CTvxColInfo* column = info->FindColumn(c.id);
    if (IsNumericInput(column) && !IsWithinLimits(*record, *column, c.id, c.limits)) return {record, c.id};
  }
  return {};
}
}  // namespace

bool TvxIsValueWithinLimits(CTvxRecord* record, int column) {
  const CTvxColInfo* info = record ? record->GetColInfo(column) : nullptr;
  if (!IsNumericInput(info)) return true;
  return IsWithinLimits(*record, *info, column, LimitsOf(*info));
}

bool TvxInputLimitsOf(CTvxRecord* record, int column, double& lower, double& upper) {
  const CTvxColInfo* info = record ? record->GetColInfo(column) : nullptr;
  if (!IsNumericInput(info)) return false;
  const Range r = LimitsOf(*info);
  lower = r.lower;
  upper = r.upper;
  return true;
}

TvxLimitsFault TvxFindValueOutsideLimits(CTvxRecord* root) {
  if (!root) return {};
  NumericColumns numeric;
  if (const TvxLimitsFault fault = FirstFaultOf(root, numeric)) return fault;
  // The tree in order with a stack of its own (a document's lists may nest
  // deeply), walking each list in place: nothing is copied.
  using Records = CTvxRecordList::Range::Iterator;
  struct Level {
    const std::vector<CTvxRecordList*>* lists;
    size_t nextList;
    Records next, end;
  };
  std::vector<Level> levels{{&root->GetChildLists(), 0, Records(nullptr), Records(nullptr)}};
  while (!levels.empty()) {
    Level& level = levels.back();
    if (level.next != level.end) {
      CTvxRecord* record = *level.next;
      ++level.next;
      if (const TvxLimitsFault fault = FirstFaultOf(record, numeric)) return fault;
      levels.push_back({&record->GetChildLists(), 0, Records(nullptr), Records(nullptr)});
    } else if (level.nextList < level.lists->size()) {
      if (const CTvxRecordList* list = (*level.lists)[level.nextList++]) {
        level.next = list->Records().begin();
        level.end = list->Records().end();
      }
    } else {
      levels.pop_back();
    }
  }
  return {};
}

namespace {
// The value and the field it is in: by the form (or table) and the label the
// user knows it by; by class and column only where no form shows the column.
std::string FieldText(const TvxLimitsFault& fault, const std::string& shown) {
  if (const std::string name = TvxInputNameOf(*fault.record, fault.column); !name.empty())
    return TvxFormatC(TvxLoadString(IDS_LIMITS_NAMED).c_str(), shown.c_str(), name.c_str());
  return TvxFormatC(TvxLoadString(IDS_LIMITS_FIELD).c_str(), shown.c_str(), fault.column,
                    fault.record->GetRuntimeClass()->m_lpszClassName);
}
}  // namespace

std::string TvxLimitsFaultText(const TvxLimitsFault& fault) {
  const CTvxColInfo* info = fault ? fault.record->GetColInfo(fault.column) : nullptr;
  if (!info) return {};
  const Range r = LimitsOf(*info);
  // The program's limits in the column's format, the bound in %g.
  const std::string lower = FormatNumber(info->HasProgramMin() ? info : nullptr, r.lower);
  const std::string upper = FormatNumber(info->HasProgramMax() ? info : nullptr, r.upper);
  std::string text = TvxFormatC(TvxLoadString(IDS_LIMITS_ARE).c_str(), lower.c_str(), upper.c_str());
  const double value = ValueOf(*fault.record, *info);
  const std::string shown = std::isfinite(value) ? FormatNumber(nullptr, value) : std::string("NaN");
  return text + "\n" + FieldText(fault, shown);
}

bool TvxCheckInputLimits(CTvxRecord* root) {
  const TvxLimitsFault fault = TvxFindValueOutsideLimits(root);
  if (!fault) return true;
  AfxMessageBox(TvxLimitsFaultText(fault), MB_OK | MB_ICONERROR, 0);
  return false;
}
