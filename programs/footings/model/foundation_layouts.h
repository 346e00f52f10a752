#pragma once
// Column layouts of the rectangular and the strip foundation: their
// geometry and one of their load cases, for the forms and the clipboard.
#include "programs/footings/model/geo_layouts.h"

inline constexpr const char* GEO_PAD_GEOMETRY_FORMAT = "HVNW Rarova Geometri Fundament";
inline constexpr const char* GEO_STRIP_GEOMETRY_FORMAT = "HVNW Rarova Geometri Stripe";

class CGFundProblem;
class CGStripeProblem;

// The pad's geometry: view column i shows the pad's column i + 1 (B, L, bx,
// bz, column kind, b, l, d, Lk, D, Dw, t, punching formula).
class CGFundProblemInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CGFundProblemInfo)
 public:
  static constexpr int kViewColumns = 13;
  void BindPad(CGFundProblem* pad);
};

// The strip's geometry: view columns 0 to 6 its columns 1 to 7 (B, bx,
// type, b, D, Dw, t).
class CGStripeProblemInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CGStripeProblemInfo)
 public:
  static constexpr int kViewColumns = 7;
  void BindStrip(CGStripeProblem* strip);
};

// A pad load case: view column 0 its name, 1 N, 2 Mx, 3 Mz, 4 Hx, 5 Hz.
class CLastFundInfo : public CLastGeoInfo {
  TVX_DECLARE_DYNCREATE(CLastFundInfo)
 public:
  void BindLoadCase(CTvxRecord* loadCase) override;
};

// A strip load case: view column 0 its name, 1 N, 2 Mz, 3 Hx.
class CLastStripeInfo : public CLastGeoInfo {
  TVX_DECLARE_DYNCREATE(CLastStripeInfo)
 public:
  void BindLoadCase(CTvxRecord* loadCase) override;
};
