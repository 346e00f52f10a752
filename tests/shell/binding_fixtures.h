#pragma once
// A record with numeric columns that have limits, and a guard that puts a
// column's limits back after a test moved them (the descriptors are per class
// and live for the whole test binary).
#include <string>
#include <vector>

#include "framework/records/record.h"

namespace bindfix {

class LimitRecord : public CTvxRecord {
  TVX_DECLARE_SERIAL(LimitRecord)
 public:
  enum Column {
    colByte = 0,
    colBool = 1,
    colInt = 2,    // program limits 0 and 100
    colLong = 3,   // program limits -5 and 5
    colFloat = 4,  // "%.2f", program limits 0 and 10
    colString = 5,
    colPtr = 6,
    colDefault = 7,  // program limits 0 and 100, default 500 always accepted
    colFree = 8,     // no limits
    colRatio = 9,    // a ratio: exceeded above 1
    colResult = 10,  // a result of calculation state 2
  };
  void DescribeColumns(CTvxDataExchange& dx) override;
  // Throws from the check after storing when asked to (a failing hook).
  bool OnFieldChanged(void* value, DWORD code, CObject* sender, int column) override;

  bool throwAfterStoring = false;
  BYTE m_byte = 0;
  int m_bool = 0;
  int m_int = 0;
  LONG m_long = 0;
  float m_float = 0;
  std::string m_string;
  CTvxRecordPtr m_ptr;
  int m_default = 0;
  int m_free = 0;
  int m_ratio = 0;
  float m_result = 0;
};

// Restores flags, user limits and default of the record class's columns.
class LimitsGuard {
 public:
  LimitsGuard();
  ~LimitsGuard();
  LimitsGuard(const LimitsGuard&) = delete;
  LimitsGuard& operator=(const LimitsGuard&) = delete;

 private:
  struct Saved {
    int column;
    WORD flags;
    std::string limits;
  };
  std::vector<Saved> m_saved;
};

}  // namespace bindfix
