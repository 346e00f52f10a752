#include "framework/records/input_limits.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "framework/records/col_info.h"
#include "framework/records/country_settings.h"
#include "framework/records/document.h"
#include "framework/records/flat_hash.h"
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

struct ComputedColumn {
  const CRuntimeClass* recordClass;
  int column;
  double bound;
};
std::vector<ComputedColumn>& ComputedColumns() {
  static std::vector<ComputedColumn> columns;
  return columns;
}
// The bound of a column the record's class registered as computed; false
// where it did not.
bool ComputedBoundOf(const CTvxRecord& record, int column, double& bound) {
  for (const ComputedColumn& c : ComputedColumns())
    if (c.column == column && record.IsKindOf(c.recordClass)) {
      bound = c.bound;
      return true;
    }
  return false;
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
void TvxRegisterComputedBound(const CRuntimeClass* recordClass, int column, double bound) {
  ComputedColumns().push_back({recordClass, column, bound});
}

namespace {
bool IsWithinLimits(const CTvxRecord& record, const CTvxColInfo& info, int column, const Range& r) {
  const double value = ValueOf(record, info);
  if (!std::isfinite(value)) return false;
  if (IsMarker(info.GetType(), value)) return TakesMarker(info) || IsRegistered(UnsetForNone(), record, column);
  if (double bound = 0; ComputedBoundOf(record, column, bound)) return std::fabs(value) <= bound;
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
  // Each class asked for so far.
  template <class Fn>
  void EachClass(Fn fn) const {
    for (const auto& seen : m_seen) fn(seen.first);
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

std::atomic<unsigned long long> g_childListChanges{0};
std::atomic<unsigned long long> g_inputValueChanges{0};

// The lists whose records, and the records below them, have no numeric input
// column at all (the results of a run, lists left empty): a walk passes them
// without visiting their records. What a walk found of them holds while no
// list of the program changed its records or its owner (a record of another
// class can come in only so) and no class met gained columns; the values in
// such records are no input, whatever writes them. Beside them the tree the
// calculate command's check last found clean, which stays so while the lists
// hold and no input value was stored, copied or read since.
class InputFreeLists {
 public:
  // The changes of lists (their records, their owners) as of a walk.
  struct Stamp {
    bool valid = false;
    unsigned long long lists = 0, owners = 0;
    bool operator==(const Stamp&) const = default;
  };
  // Locked for a whole walk: the lists found hold for the walk that found them.
  std::unique_lock<std::mutex> Lock() { return std::unique_lock<std::mutex>(m_mutex); }
  // Forgets what no longer holds; the stamp to keep with what this walk finds.
  Stamp Begin() {
    const Stamp changes = Now();
    bool same = changes == m_changes;
    for (const auto& [info, count] : m_classes) same = same && info->GetColumnCount() == count;
    if (!same) {
      m_lists.clear();
      m_classes.clear();
      m_cleanRoot = nullptr;
      m_changes = changes;
    }
    return changes;
  }
  static unsigned long long ValueChanges() { return g_inputValueChanges.load(std::memory_order_relaxed); }
  // Whether `root` was found clean and nothing changed since; Begin first.
  bool StillClean(const CTvxRecord* root) const { return root == m_cleanRoot && ValueChanges() == m_cleanValues; }
  // The tree found clean (none) as of the value changes before the walk.
  void SetClean(const CTvxRecord* root, unsigned long long valueChanges) {
    m_cleanRoot = root;
    m_cleanValues = valueChanges;
  }
  // A record a calculation stored an input value in (results whose form has
  // none of their columns, mostly): looked at alone by the next check of a
  // tree found clean. Nothing is looked at after a record went: the walk
  // then takes the whole tree.
  // A run stores into the same few records again and again (a search
  // writes its best variant's values on every step): each is kept once, so
  // that what is kept is bounded by the tree, not by the run's length.
  void StoredByRun(CTvxRecord* record) {
    std::lock_guard<std::mutex> lock(m_storedMutex);
    if (!m_stored.empty() && m_stored.back() == record) return;
    if (m_storedOnce.Insert(record)) m_stored.push_back(record);
  }
  size_t StoredCount() {
    std::lock_guard<std::mutex> lock(m_storedMutex);
    return m_stored.size();
  }
  // The first of them below `root` with a value outside its limits; the rest
  // forgotten when there is none.
  template <class Check>
  TvxLimitsFault FirstStoredFault(const CTvxRecord* root, Check check) {
    std::lock_guard<std::mutex> lock(m_storedMutex);
    for (CTvxRecord* record : m_stored)
      if (IsBelow(record, root))
        if (const TvxLimitsFault fault = check(record)) return fault;
    m_stored.clear();
    m_storedOnce.Clear();
    return {};
  }
  void ForgetStored() {
    std::lock_guard<std::mutex> lock(m_storedMutex);
    m_stored.clear();
    m_storedOnce.Clear();
  }
  bool Holds(const CTvxRecordList* list) const { return m_lists.count(list) != 0; }
  template <class It>
  void Keep(It first, It last) {
    m_lists.insert(first, last);
  }
  void KeepClass(const CTvxRecordInfo* info) {
    for (const auto& seen : m_classes)
      if (seen.first == info) return;
    m_classes.emplace_back(info, info->GetColumnCount());
  }
  // A walk that saw lists change under it keeps nothing it found.
  void End(const Stamp& changes) {
    if (Now() != changes) m_changes = {};
  }

 private:
  static Stamp Now() {
    return {true, CTvxRecordList::ProgramChanges(), g_childListChanges.load(std::memory_order_relaxed)};
  }
  static bool IsBelow(const CTvxRecord* record, const CTvxRecord* root) {
    while (record && record != root) record = record->GetOwnerRecord();
    return record != nullptr;
  }
  std::mutex m_mutex;
  Stamp m_changes;
  std::mutex m_storedMutex;
  std::vector<CTvxRecord*> m_stored;  // in the order first stored, each record once
  // One array kept over runs: a run of a long beam stores into hundreds of
  // records, each of which a node-based set allocated and freed again.
  TvxFlatSet<const CTvxRecord*, TvxPointerHash> m_storedOnce;
  const CTvxRecord* m_cleanRoot = nullptr;
  unsigned long long m_cleanValues = 0;
  std::vector<std::pair<const CTvxRecordInfo*, int>> m_classes;
  std::unordered_set<const CTvxRecordList*> m_lists;
};

InputFreeLists& KnownInputFree() {
  static InputFreeLists lists;
  return lists;
}

// The tree in order with a stack of its own (a document's lists may nest
// deeply), walking each list in place: nothing is copied. Each level is a
// record's child lists; a list found free of input is kept as the highest
// such list, that is where its owner or a record beside the owner has input.
class InputWalk {
 public:
  // With `sinceClean`, a tree found clean with nothing changed since is
  // not walked again.
  TvxLimitsFault FirstFault(CTvxRecord* root, bool sinceClean) {
    InputFreeLists& known = KnownInputFree();
    const auto lock = known.Lock();
    const InputFreeLists::Stamp changes = known.Begin();
    if (sinceClean && known.StillClean(root))
      return known.FirstStoredFault(root, [&](CTvxRecord* record) { return FirstFaultOf(record, m_numeric); });
    const unsigned long long values = InputFreeLists::ValueChanges();
    known.ForgetStored();
    const TvxLimitsFault fault = Walk(root, known);
    m_numeric.EachClass([&](const CTvxRecordInfo* info) { known.KeepClass(info); });
    known.SetClean(fault ? nullptr : root, values);
    known.End(changes);
    return fault;
  }

 private:
  using Records = CTvxRecordList::Range::Iterator;
  // A record's child lists. The free lists found below the list walked
  // stand on a stack of their own from `inside` on, a free list of the
  // owner's in the place of what was found inside it.
  struct Level {
    const std::vector<CTvxRecordList*>* lists;
    bool ownerFree;  // the owner and everything below it so far without input
    size_t inside;
    size_t nextList = 0;
    const CTvxRecordList* list = nullptr;  // the list walked, none between lists
    Records next{nullptr}, end{nullptr};
    bool listFree = true;
  };

  // Whether `record` has numeric input columns; the first of them outside
  // its limits as the fault.
  bool Visit(CTvxRecord* record, TvxLimitsFault& fault) {
    fault = FirstFaultOf(record, m_numeric);
    return !m_numeric.Of(record->GetRecordInfo()).empty();
  }

  // A list whose records were all free stands for them; else the free lists
  // found inside it are the highest there are.
  void EndList(Level& level, InputFreeLists& known) {
    const auto from = m_free.begin() + static_cast<std::ptrdiff_t>(level.inside);
    if (!level.listFree) known.Keep(from, m_free.end());
    m_free.erase(from, m_free.end());
    if (level.listFree)
      m_free.push_back(level.list);
    else
      level.ownerFree = false;
    level.list = nullptr;
  }

  TvxLimitsFault Walk(CTvxRecord* root, InputFreeLists& known) {
    TvxLimitsFault fault;
    const bool rootHasInput = Visit(root, fault);
    if (fault) return fault;
    std::vector<Level> levels;
    levels.push_back({&root->GetChildLists(), !rootHasInput, 0});
    while (!levels.empty()) {
      Level& level = levels.back();
      if (level.next != level.end) {
        CTvxRecord* record = *level.next;
        ++level.next;
        const bool hasInput = Visit(record, fault);
        if (fault) return fault;
        levels.push_back({&record->GetChildLists(), !hasInput, m_free.size()});
      } else if (level.list) {
        EndList(level, known);
      } else if (level.nextList < level.lists->size()) {
        const CTvxRecordList* list = (*level.lists)[level.nextList++];
        if (!list || known.Holds(list)) continue;
        level.list = list;
        level.listFree = true;
        level.inside = m_free.size();
        level.next = list->Records().begin();
        level.end = list->Records().end();
      } else {
        const bool ownerFree = level.ownerFree;
        levels.pop_back();
        if (!levels.empty()) levels.back().listFree = levels.back().listFree && ownerFree;
      }
    }
    // The root is walked every time: its free lists are the highest.
    known.Keep(m_free.begin(), m_free.end());
    return {};
  }

  std::vector<const CTvxRecordList*> m_free;
  NumericColumns m_numeric;
};
}  // namespace

bool TvxIsValueWithinLimits(CTvxRecord* record, int column) {
  const CTvxColInfo* info = record ? record->GetColInfo(column) : nullptr;
  if (!IsNumericInput(info)) return true;
  return IsWithinLimits(*record, *info, column, LimitsOf(*info));
}

bool TvxInputLimitsOf(CTvxRecord* record, int column, double& lower, double& upper) {
  const CTvxColInfo* info = record ? record->GetColInfo(column) : nullptr;
  if (!IsNumericInput(info)) return false;
  if (double bound = 0; ComputedBoundOf(*record, column, bound)) {
    lower = -bound;
    upper = bound;
    return true;
  }
  const Range r = LimitsOf(*info);
  lower = r.lower;
  upper = r.upper;
  return true;
}

void TvxChildListsChanged() { g_childListChanges.fetch_add(1, std::memory_order_relaxed); }
void TvxInputValuesChanged() { g_inputValueChanges.fetch_add(1, std::memory_order_relaxed); }
void TvxInputValueStored(CTvxRecord* record) {
  const CTvxDocument* doc = record->GetDocument();
  if (doc && doc->IsCalculationRunning())
    KnownInputFree().StoredByRun(record);
  else
    TvxInputValuesChanged();
}

size_t TvxRecordsStoredByRun() { return KnownInputFree().StoredCount(); }

TvxLimitsFault TvxFindValueOutsideLimits(CTvxRecord* root) {
  if (!root) return {};
  return InputWalk().FirstFault(root, false);
}

TvxLimitsFault TvxFindValueOutsideLimitsSinceClean(CTvxRecord* root) {
  if (!root) return {};
  return InputWalk().FirstFault(root, true);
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

bool TvxFormLimitOf(const CTvxColInfo& info, bool upper, double& value) {
  if (upper ? !info.HasMax() : !info.HasMin()) return false;
  switch (info.GetType()) {
    case TVX_COL_BYTE: value = upper ? info.GetByteMax() : info.GetByteMin(); return true;
    case TVX_COL_INT: value = upper ? info.GetIntMax() : info.GetIntMin(); return true;
    case TVX_COL_LONG: value = upper ? info.GetLongMax() : info.GetLongMin(); return true;
    case TVX_COL_FLOAT: value = upper ? info.GetFloatMax() : info.GetFloatMin(); return true;
    case TVX_COL_DOUBLE: value = upper ? info.GetDoubleMax() : info.GetDoubleMin(); return true;
    default: return false;
  }
}

std::string TvxLimitsFaultText(const TvxLimitsFault& fault) {
  const CTvxColInfo* info = fault ? fault.record->GetColInfo(fault.column) : nullptr;
  if (!info) return {};
  return TvxLimitsTextFor(fault.record, fault.column, ValueOf(*fault.record, *info));
}

std::string TvxLimitsTextFor(CTvxRecord* record, int column, double value) {
  const CTvxColInfo* info = record ? record->GetColInfo(column) : nullptr;
  if (!info) return {};
  const TvxLimitsFault fault{record, column};
  // The limits the form enforces, in the column's format, where it has
  // them (the check holds a file's value to wider ones, which take every
  // value the form does); else the check's bound in %g. A value refused
  // lies outside both.
  const Range r = LimitsOf(*info);
  struct Side {
    double value;
    bool formatted;
  } lower{r.lower, info->HasProgramMin()}, upper{r.upper, info->HasProgramMax()};
  if (double v = 0; TvxFormLimitOf(*info, false, v)) lower = {v, true};
  if (double v = 0; TvxFormLimitOf(*info, true, v)) upper = {v, true};
  // A column stored with the opposite sign is shown, typed and limited by
  // its form with the user's sign.
  if (info->GetFlags() & TVX_CF_NEGATED) {
    value = -value;
    std::swap(lower, upper);
    lower.value = -lower.value;
    upper.value = -upper.value;
  }
  const std::string lowerText = FormatNumber(lower.formatted ? info : nullptr, lower.value);
  const std::string upperText = FormatNumber(upper.formatted ? info : nullptr, upper.value);
  std::string text = TvxFormatC(TvxLoadString(IDS_LIMITS_ARE).c_str(), lowerText.c_str(), upperText.c_str());
  const std::string shown = std::isfinite(value) ? FormatNumber(nullptr, value) : std::string("NaN");
  return text + "\n" + FieldText(fault, shown);
}

bool TvxCheckInputLimits(CTvxRecord* root) {
  const TvxLimitsFault fault = TvxFindValueOutsideLimitsSinceClean(root);
  if (!fault) return true;
  AfxMessageBox(TvxLimitsFaultText(fault), MB_OK | MB_ICONERROR, 0);
  return false;
}
