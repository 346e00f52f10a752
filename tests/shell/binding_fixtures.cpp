/*
 * Supplies a record with columns of several types, limits and flags, and a guard that keeps
 * changes to some of those limits from outliving a test. The guard saves them when it is built and
 * writes them back when it is destroyed, each time through a short-lived record, so it relies on
 * column information that outlasts a single record. Build it before changing any limit.
 */
#include "tests/shell/binding_fixtures.h"

#include "platform/core/exceptions.h"

namespace bindfix {

TVX_IMPLEMENT_SERIAL(LimitRecord, CTvxRecord, VERSIONABLE_SCHEMA | 1)

void LimitRecord::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  const WORD programLimits = TVX_CF_PROGRAM_MIN | TVX_CF_PROGRAM_MAX;
  AddByteCol(dx, &m_byte, colByte, {.flags = programLimits, .max = 200});
  AddBoolCol(dx, &m_bool, colBool, 0, 0, 0);
  AddIntCol(dx, &m_int, colInt, {.flags = programLimits, .format = "%i", .max = 100});
  AddLongCol(dx, &m_long, colLong, {.flags = programLimits, .format = "%li", .min = -5, .max = 5});
  AddFloatCol(dx, &m_float, colFloat, {.flags = programLimits, .format = "%.2f", .max = 10});
  AddStringCol(dx, &m_string, colString, 0, 0, nullptr);
  AddPtrCol(dx, &m_ptr, colPtr, 0);
  // The initial value 500 lies above the maximum of 100, so this column's default is outside its
  // own range.
  AddIntCol(dx, &m_default, colDefault,
            {.flags = static_cast<WORD>(programLimits | TVX_CF_DEFAULT), .format = "%i", .initial = 500, .max = 100});
  AddIntCol(dx, &m_free, colFree, {.format = "%i"});
  AddIntCol(dx, &m_ratio, colRatio, {.flags = TVX_CF_RATIO, .format = "%i"});
  AddFloatCol(dx, &m_result, colResult, {.mask = 2, .format = "%.1f"});
}

bool LimitRecord::OnFieldChanged(void*, DWORD code, CObject*, int) {
  // Throws only when the switch is on and the code has the validate-after bit; every other change
  // is accepted.
  if (throwAfterStoring && (code & TVX_SET_VALIDATE_AFTER)) throw CUserException();
  return true;
}

LimitsGuard::LimitsGuard() {
  LimitRecord probe;
  CTvxRecordInfo* info = probe.GetRecordInfo();
  // Only these columns are saved and put back.
  for (int column : {LimitRecord::colInt, LimitRecord::colLong, LimitRecord::colFloat, LimitRecord::colDefault}) {
    CTvxColInfo* col = info->FindColumn(column);
    Saved saved{column, col->GetFlags(), {}};
    col->FormatLimits(saved.limits);
    m_saved.push_back(saved);
  }
}

LimitsGuard::~LimitsGuard() {
  LimitRecord probe;
  CTvxRecordInfo* info = probe.GetRecordInfo();
  for (const Saved& saved : m_saved) {
    CTvxColInfo* col = info->FindColumn(saved.column);
    col->ParseLimits(saved.limits);
    // Set last, so the saved flags stand whatever parsing the limits does to them.
    col->SetFlags(saved.flags);
  }
}

}  // namespace bindfix
