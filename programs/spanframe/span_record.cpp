/*
 * Adds two input columns and two result columns after the base's; each result is tied to its own
 * calculation-state bit and starts unset.
 */
#include "programs/spanframe/span_record.h"

TVX_IMPLEMENT_SERIAL(CSpanKjoringRec, CKjoringRecord, VERSIONABLE_SCHEMA | 510)

void CSpanKjoringRec::DescribeColumns(CTvxDataExchange& dx) {
  CKjoringRecord::DescribeColumns(dx);
  // The defaults repeat the member initialisers in the header.
  AddFloatCol(dx, &m_length, colLength, 0x6, 0, "%.0f", 6000.0f, 1.0f, 100000.0f, 0, 0);
  AddFloatCol(dx, &m_load, colLoad, 0x6, 0, "%.2f", 10.0f, -1000.0f, 1000.0f, 0, 0);
  AddFloatCol(dx, &m_moment, colMoment, 0, SPAN_STATE_STATICS, "%.2f", TVX_FLOAT_UNSET, 0, 0, 0, 0);
  AddFloatCol(dx, &m_deflection, colDeflection, 0, SPAN_STATE_DEFLECTIONS, "%.2f", TVX_FLOAT_UNSET, 0, 0, 0, 0);
}
