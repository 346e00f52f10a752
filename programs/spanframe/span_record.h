#pragma once
// The root record of a spanframe document until the beam model's run record
// takes its place: the page layout, one span with a uniform load, and the
// span moment as the result of a calculation.
#include "framework/records/page_layout.h"

// Calculation-state bits of the beam programs.
inline constexpr int SPAN_STATE_STATICS = 2;
inline constexpr int SPAN_STATE_DEFLECTIONS = 4;

class CSpanKjoringRec : public CKjoringRecord {
  TVX_DECLARE_SERIAL(CSpanKjoringRec)
 public:
  enum Column { colLength = 40, colLoad = 41, colMoment = 42, colDeflection = 43 };

  void DescribeColumns(CTvxDataExchange& dx) override;

  // Span length in mm, uniform load in kN/m (N/mm).
  float m_length = 6000.0f;
  float m_load = 10.0f;
  // Results: the mid-span moment in kNm and the deflection in mm.
  float m_moment = TVX_FLOAT_UNSET;
  float m_deflection = TVX_FLOAT_UNSET;
};
