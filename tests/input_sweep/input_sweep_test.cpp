// Every numeric input column of every example set, one at a time, to the
// values a damaged or hand-made file can hold: the markers programs store for
// "not set" (the unset value, the start of extremes, the ends of the int
// range) and the column's own limits, the largest and smallest value the input
// check lets through. Each calculation is refused by the check, or runs and
// leaves no value in the tree that is no number or infinite: whatever a value
// lets through reaches the engines as a number they can work with. Each
// example runs in a process of its own, as in its program: the shared record
// classes take their program's limits when they are first described.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/records/col_info.h"
#include "framework/records/input_limits.h"
#include "framework/records/input_names.h"
#include "framework/records/record.h"
#include "framework/records/record_list.h"
#include "tools/tvxdump/tvxdump.h"

namespace {

const std::filesystem::path kExamples = TVX_EXAMPLES_DIR;

// The records of the tree in order, the root first.
std::vector<CTvxRecord*> RecordsOf(CTvxRecord& root) {
  std::vector<CTvxRecord*> out{&root};
  for (size_t i = 0; i < out.size(); ++i) {
    std::vector<CTvxRecord*> children;
    for (CTvxRecordList* list : out[i]->GetChildLists())
      if (list)
        for (CTvxRecord* child : list->Records()) children.push_back(child);
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(i) + 1, children.begin(), children.end());
  }
  return out;
}

double ValueOf(CTvxRecord& record, const CTvxColInfo& info) {
  const void* data = reinterpret_cast<const char*>(&record) + info.GetOffset();
  switch (info.GetType()) {
    case TVX_COL_BYTE: return *static_cast<const BYTE*>(data);
    case TVX_COL_INT: return *static_cast<const int*>(data);
    case TVX_COL_LONG: return *static_cast<const LONG*>(data);
    case TVX_COL_FLOAT: return *static_cast<const float*>(data);
    case TVX_COL_DOUBLE: return *static_cast<const double*>(data);
    default: return 0.0;
  }
}

// Stores the value as a file would hold it in the column's type (whole
// numbers held to the type's range).
void Store(CTvxRecord& record, const CTvxColInfo& info, double value) {
  void* data = reinterpret_cast<char*>(&record) + info.GetOffset();
  const auto whole = [&](double lo, double hi) { return std::fmin(std::fmax(std::trunc(value), lo), hi); };
  switch (info.GetType()) {
    case TVX_COL_BYTE: *static_cast<BYTE*>(data) = static_cast<BYTE>(whole(0, 255)); break;
    case TVX_COL_INT: *static_cast<int*>(data) = static_cast<int>(whole(INT_MIN, INT_MAX)); break;
    case TVX_COL_LONG: *static_cast<LONG*>(data) = static_cast<LONG>(whole(INT_MIN, INT_MAX)); break;
    case TVX_COL_FLOAT: *static_cast<float*>(data) = static_cast<float>(value); break;
    case TVX_COL_DOUBLE: *static_cast<double*>(data) = value; break;
    default: break;
  }
}

struct Damage {
  size_t record;  // in the order of RecordsOf
  int column;
  double value;
};

// The damages of one example: each numeric input column with each marker of
// its kind and with its two limits.
std::vector<Damage> DamagesOf(const std::string& path) {
  std::vector<Damage> out;
  TvxCalcHooks look;
  look.before = [&](CTvxRecord& root) {
    const std::vector<CTvxRecord*> records = RecordsOf(root);
    for (size_t r = 0; r < records.size(); ++r) {
      for (WORD id : records[r]->GetRecordInfo()->GetMapOrder()) {
        double lower = 0, upper = 0;
        if (!TvxInputLimitsOf(records[r], id, lower, upper)) continue;
        const CTvxColInfo* info = records[r]->GetColInfo(id);
        std::vector<double> values{lower, upper};
        if (info->GetType() == TVX_COL_FLOAT || info->GetType() == TVX_COL_DOUBLE)
          values.insert(values.end(), {TVX_FLOAT_UNSET, -TVX_FLOAT_UNSET, 1e20f, -1e19f});
        else if (info->GetType() != TVX_COL_BYTE)
          values.insert(values.end(), {double(INT_MAX), double(INT_MIN)});
        for (double v : values) out.push_back({r, id, v});
      }
    }
  };
  std::string error;
  TvxCalcDocumentWith(path, look, error);
  return out;
}

// The first value of the tree that is no number or infinite, as "class
// column"; empty when there is none.
std::string FirstValueNotFinite(CTvxRecord& root) {
  for (CTvxRecord* record : RecordsOf(root))
    for (WORD id : record->GetRecordInfo()->GetMapOrder())
      if (const CTvxColInfo* info = record->GetColInfo(id); info && !std::isfinite(ValueOf(*record, *info)))
        return std::string(record->GetRuntimeClass()->m_lpszClassName) + " column " + std::to_string(id);
  return {};
}

class InputSweep : public testing::TestWithParam<const char*> {};

TEST_P(InputSweep, EveryValueTheCheckLetsThroughGivesNumbers) {
  const std::string path = (kExamples / GetParam()).string();
  const std::vector<Damage> damages = DamagesOf(path);
  ASSERT_FALSE(damages.empty());
  RecordProperty("calculations", static_cast<int>(damages.size()));
  for (const Damage& d : damages) {
    std::string damaged, found;
    TvxCalcHooks hooks;
    hooks.before = [&](CTvxRecord& root) {
      CTvxRecord* record = RecordsOf(root).at(d.record);
      Store(*record, *record->GetColInfo(d.column), d.value);
      damaged = std::string(record->GetRuntimeClass()->m_lpszClassName) + " column " + std::to_string(d.column);
    };
    hooks.after = [&](CTvxRecord& root) { found = FirstValueNotFinite(root); };
    std::string error;
    TvxCalcDocumentWith(path, hooks, error);
    EXPECT_EQ(found, "") << damaged << " = " << d.value << (error.empty() ? "" : ": " + error);
  }
}

// A value just beyond the limits of a column, in the column's type; false
// where both limits are the ends of what the type holds.
bool BeyondLimits(const CTvxColInfo& info, double lower, double upper, double& value) {
  const bool whole = info.GetType() != TVX_COL_FLOAT && info.GetType() != TVX_COL_DOUBLE;
  const double top = info.GetType() == TVX_COL_BYTE ? 255.0 : whole ? double(INT_MAX) : 1e30;
  const double bottom = info.GetType() == TVX_COL_BYTE ? 0.0 : -top;
  if (upper < top) {
    value = upper + std::fmax(1.0, std::fabs(upper));
    value = std::fmin(value, top);
  } else if (lower > bottom) {
    value = lower - std::fmax(1.0, std::fabs(lower));
    value = std::fmax(value, bottom);
  } else {
    return false;
  }
  return true;
}

// A column the program's name tables do not name is one no form or table
// shows: each program's form tests select every item of its record tree and
// hold every field and table column the user can change to a name. Such a
// column the program works out or keeps for itself; a refusal of it is a
// fault of the program, with no field to name.
bool IsShownByForm(CTvxRecord& record, WORD column) { return !TvxInputNameOf(record, column).empty(); }

// Every numeric input column a form or table of the program shows, set alone
// beyond its limits, is refused by the input check in a message that names
// the form or table and the field's label or the column's header, never the
// record class and column number the user cannot see.
TEST_P(InputSweep, EveryRefusalNamesTheFormAndField) {
  const std::string path = (kExamples / GetParam()).string();
  std::vector<std::string> unnamed;
  int refusals = 0;
  TvxCalcHooks hooks;
  hooks.before = [&](CTvxRecord& root) {
    ASSERT_FALSE(TvxFindValueOutsideLimits(&root));
    for (CTvxRecord* record : RecordsOf(root)) {
      for (WORD id : record->GetRecordInfo()->GetMapOrder()) {
        double lower = 0, upper = 0, beyond = 0;
        if (!IsShownByForm(*record, id) || !TvxInputLimitsOf(record, id, lower, upper)) continue;
        const CTvxColInfo& info = *record->GetColInfo(id);
        if (!BeyondLimits(info, lower, upper, beyond)) continue;
        const double kept = ValueOf(*record, info);
        Store(*record, info, beyond);
        const TvxLimitsFault fault = TvxFindValueOutsideLimits(&root);
        const std::string text = TvxLimitsFaultText(fault);
        Store(*record, info, kept);
        if (!fault) continue;  // a value the check takes as "none" or "not set"
        ++refusals;
        // The value set is the one refused, by the name its form gives it.
        const std::string faultClass = fault.record->GetRuntimeClass()->m_lpszClassName;
        if (fault.record != record || fault.column != id || text.find(TvxInputNameOf(*record, id)) == std::string::npos)
          unnamed.push_back(faultClass + " column " + std::to_string(fault.column) + ": " + text);
      }
    }
  };
  std::string error;
  TvxCalcDocumentWith(path, hooks, error);
  EXPECT_GT(refusals, 0);
  std::sort(unnamed.begin(), unnamed.end());
  unnamed.erase(std::unique(unnamed.begin(), unnamed.end()), unnamed.end());
  std::string list;
  for (const std::string& line : unnamed) list += line + "\n";
  EXPECT_TRUE(unnamed.empty()) << list;
}

// Each example by its name with letters and digits only (the ctest entry of
// the example runs it in a process of its own).
std::string ExampleName(const testing::TestParamInfo<const char*>& info) {
  std::string name = info.param;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Examples, InputSweep,
                         testing::Values("spanframe-eksempel.tvxj", "spanframe-laster.tvxj", "spanframe-utkrager.tvxj",
                                         "rcgirder-tbjelke.tvxk", "sectlab-bjelke.tvxi", "sectlab-soyle.tvxi",
                                         "slabpunch-innersoyle.tvxo", "slabpunch-kantsoyle.tvxo",
                                         "slabpunch-hjornesoyle.tvxo", "footings-fundament.tvxp",
                                         "footings-stottemur.tvxp", "footings-stripefundament.tvxp"),
                         ExampleName);

}  // namespace
