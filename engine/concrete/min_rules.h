#pragma once
// The minimum-reinforcement rules: small calculators made on the stack by the
// minimum values of a geometry and the minimum results of a section. The EN
// family (CMinEU...) applies EN 1992-1-1 through the nationally determined
// values of the EN material's annex object; the base family (CMin...) the
// rules of the base material law. Each Compute fills the members and answers
// 1. Units: mm, mm² (per metre where stated), MPa.
class CBetTGTvxRec;
class CBMatTvxRec;
class CBMatEuroRec;

// Centre spacing of bars of diameter phi giving As per metre; 1e10 for no area.
float GetBarSpacingForArea(float as, float phi);
// As / (pi/4 phi²) + 0.995, for the caller to truncate.
float GetBarCount(float as, float phi);
// The EN material behind a material record, or null.
CBMatEuroRec* BetEuroMaterialOf(CBMatTvxRec* material);

// The minimum area of a beam face as the design uses it: the larger of As,min
// and the bars, less 0.3 mm² so that a face holding exactly the minimum never
// fails a comparison.
float BetBeamFaceMinimumArea(float asMin, int bars, float phi);
// The same for a slab face: the spacing term only for s >= 1.
float BetSlabFaceMinimumArea(float asMin, float phi, float spacing);

class CMinEUStrekkDekke {
 public:
  virtual ~CMinEUStrekkDekke() = default;
  int Compute(CBetTGTvxRec* geometry, CBMatEuroRec* material, float d);
  float m_asMin = 0, m_asMax = 0;
};

class CMinEUSkjaerDekke {
 public:
  virtual ~CMinEUSkjaerDekke() = default;
  int Compute(CBetTGTvxRec* geometry, CBMatEuroRec* material, float d, float z, float alpha);
  float m_aswMin = 0, m_linksShare = 0, m_alpha = 0, m_slMax = 0, m_sbMax = 0, m_stMax = 0;
};

class CMinEUFordelDekke {
 public:
  virtual ~CMinEUFordelDekke() = default;
  int Compute(CBetTGTvxRec* geometry, CBMatEuroRec* material);
  float m_mainWith = 0, m_mainWithout = 0, m_secondaryWith = 0, m_secondaryWithout = 0;
};

class CMinEUStrekkBjelke {
 public:
  virtual ~CMinEUStrekkBjelke() = default;
  // face 1: the edge y = 0, 0: the edge y = h.
  int Compute(CBetTGTvxRec* geometry, CBMatEuroRec* material, float d, int face);
  float m_asMin = 0, m_skin = 0, m_asMax = 0;
};

class CMinEUSkjaerBjelke {
 public:
  virtual ~CMinEUSkjaerBjelke() = default;
  int Compute(CBetTGTvxRec* geometry, CBMatEuroRec* material, float d, float compressionBar, float z, float alpha);
  float m_aswMin = 0, m_linksShare = 0, m_slMax = 0, m_sbMax = 0, m_stMax = 0, m_compressionSpacing = 0, m_alpha = 0;
};

class CMinEUFlensTBjelke {
 public:
  virtual ~CMinEUFlensTBjelke() = default;
  int Compute(CBetTGTvxRec* geometry, CBMatEuroRec* material);
  float m_spacingWithout = 0, m_spacingWith = 0;
};

// Base-law rules (kh = max(1.5 - h/1000, 1.0), ft = material column 20).
class CMinStrekkBjelke {
 public:
  virtual ~CMinStrekkBjelke() = default;
  int Compute(CBetTGTvxRec* geometry, CBMatTvxRec* material, float phi, bool whole);
  float m_phi = 0, m_asMin = 0;
  int m_bars = 0;
  float m_webSide = 0;
};

class CMinStrekkDekke {
 public:
  virtual ~CMinStrekkDekke() = default;
  int Compute(CBetTGTvxRec* geometry, CBMatTvxRec* material, float phi, bool whole, bool perFace);
  float m_phi = 0, m_asMin = 0, m_spacing = 0, m_unused = 0;
};

// Stirrups of the base law: Asw,min = 0.2 max(ft, 2.55) bw 1000 / fyk (mm²/m),
// the spacing of two legs of phi_w giving it, and the largest spacing.
class CMinSkjaerBjelke {
 public:
  virtual ~CMinSkjaerBjelke() = default;
  int Compute(CBetTGTvxRec* geometry, CBMatTvxRec* material, float phiW);
  float m_phi = 0, m_aswMin = 0, m_spacing = 0, m_maxSpacing = 0, m_height = 0;
};

// Flange bars of a T-beam by the base law: t (bfv + bfh) ft/fyk, or a quarter of it.
class CMinFlensTBjelke {
 public:
  virtual ~CMinFlensTBjelke() = default;
  int Compute(CBetTGTvxRec* geometry, CBMatTvxRec* material, float phi, bool full);
  float m_phi = 0, m_area = 0;
  int m_bars = 0;
};

// Slab bar spacings of the base law, worked out on construction. They come
// from the annex of an EN material; another material leaves them 0.
class CMinFordelDekke {
 public:
  CMinFordelDekke(CBetTGTvxRec* geometry, CBMatTvxRec* material);
  virtual ~CMinFordelDekke() = default;
  float m_mainWith = 0, m_mainWithout = 0, m_secondaryWithout = 0;
};

// The EN beam minimum of a section (the minimum-result columns it fills).
struct BetEuroBeamMinimum {
  float asBottom = 0, asTop = 0;    // columns 0, 2
  int barsBottom = 0, barsTop = 0;  // columns 6, 7
  float asMinFace = 0;              // column 5
  float asMax = 0;                  // column 4
  float skin = 0;                   // column 11
  float compressionBar = 0;
};
// Tension faces 1 (bottom), 2 (top) or 3 (both); d the effective depth of the
// face the value names.
BetEuroBeamMinimum BetComputeEuroBeamMinimum(CBetTGTvxRec* geometry, CBMatEuroRec* material, float d, int tensionFaces,
                                             float phiBottom, float phiTop);
