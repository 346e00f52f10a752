#pragma once
// The face lists of a concrete section: the layers of longitudinal
// reinforcement of one face and one set (required or provided), and the
// flange list of a T-beam. They answer totals (area, bond perimeter, anchored
// area, bar count, mean diameter) and bar spacings; the required list chooses
// bars for a required area, opening new layers further in while the bars do
// not fit.
#include "engine/concrete/rebar_layer.h"
#include "engine/concrete/rebar_list_base.h"
#include "framework/records/record_list.h"

// String ids of the reinforcement operations.
enum BetReinforcementMessage : UINT {
  IDS_BET_REINFORCEMENT_DOES_NOT_FIT = 20006,  // "Nødvendig armering rommes ikke"
  IDS_BET_STIRRUP_WITHOUT_DIAMETER = 20007,    // "Programmet mangler diameter for bøylene"
  IDS_BET_LABEL_PER_METRE = 20107,             // "Ø%.0fcc%.0f"
  IDS_BET_LABEL_BARS = 20108,                  // "%iØ%.0f"
  IDS_BET_LABEL_BUNDLES_PER_METRE = 20109,     // "%ixØ%.0fcc%.0f"
  IDS_BET_LABEL_BUNDLES = 20110,               // "%ix%iØ%.0f"
  IDS_BET_LABEL_STIRRUP_LEGS = 20111,          // "%ixBØ%.0fcc%.0f"
  IDS_BET_LABEL_STIRRUP = 20112,               // "BØ%.0fcc%.0f"
  IDS_BET_LABEL_COLUMN_STIRRUP = 20113,        // "BØ%.0f"
};

// The label of a group of layers at one level of the section figure.
struct BetLayerLabel {
  float level = 0;
  std::string text;
};

// A provided face list (bottom unless its creator says otherwise).
class CBTArmStrekk : public CBTArmeringRec {
  TVX_DECLARE_SERIAL(CBTArmStrekk)
 public:
  CBTArmStrekk() { m_face = 1; }

  CTvxRecord* CreateRecord(int key, int column) override;
  float GetTotalArea() override;
  float GetTotalPerimeter() override;
  float GetTotalAnchoredArea() override;
  int CopyFrom(CBTArmeringRec* other) override;

  virtual int GetTotalBarCount(bool perMetre);
  virtual float GetMeanBarDiameter(bool perMetre);
  // Adds the area As: a provided list never grows (20006).
  virtual int AddArea(float area, CBetTGTvxRec* geometry, bool withCovers, CTvxRecord* material, bool byCount);
  // 0 when the list holds As (less 1 mm²), else as AddArea.
  virtual int EnsureArea(float area, CBetTGTvxRec* geometry, bool withCovers, CTvxRecord* material, bool byCount);
  virtual int SortByEdgeDistance();
  virtual float GetMinEdgeDistance();
  virtual float GetOuterLayerCentreDistance();
  // The largest area per metre the layers could hold at their smallest
  // spacing; 0 for a list that cannot be raised (every list but a program's).
  virtual float GetMaxAreaPerMetre() { return 0.0f; }
  // Multiplies the spacings of the layers by `factor` (below 1 raises the
  // bars); FALSE for a list that cannot be raised.
  virtual int ScaleSpacing(float /*factor*/) { return 0; }

  std::vector<CBTArmSTvxRec*> GetLayers() const { return TvxRecordsOf<CBTArmSTvxRec>(this); }
  // The layers walked in place, for a reader that leaves the list as it is.
  TvxTypedRange<CBTArmSTvxRec> EachLayer() const { return TvxEachOf<CBTArmSTvxRec>(this); }
  // The labels of the layers as the section figure writes them: layers whose
  // levels lie within one bar diameter of the first of a run share one label,
  // the later layer's text first.
  std::vector<BetLayerLabel> GetLayerLabels(CBetTGTvxRec* geometry);
  // The text of one layer: bars or bundles, counted or per metre.
  static std::string GetLayerText(CBTArmSTvxRec* layer, bool perMetre);
  float GetFirstLayerMinCentreDistance(CTvxRecord* material);

  // The bar spacing of a layer (the first of the list when null); 1e19 when
  // there is none.
  static float GetLayerBarSpacing(CBTArmeringRec* list, CBTArmSTvxRec* layer, CBetTGTvxRec* geometry, float sideCover,
                                  bool flange, bool atBottomEdge);
  // Bars of the layers whose level lies within `tolerance` of `level`: per
  // metre, or counted (from 0.002, so that the sum truncates safely).
  static float CountBarsNearDepth(CBTArmeringRec* list, CBetTGTvxRec* geometry, float level, float tolerance,
                                  bool perMetre);
};

// Face-list helpers of the sections (beam, slab and column alike).
// The list's total area; 0 for no list.
float BetListArea(CBTArmStrekk* list);
// Copies the layers of one reinforcement list into another; 0 unless both are ones.
int BetCopyReinforcementList(CTvxRecordList* from, CTvxRecordList* to);
// Empties a face list but for one layer (a new one for an empty list).
CBTArmSTvxRec* BetKeepOneLayer(CBTArmStrekk* list);

// The most layers a required face list opens: beyond them the bars are
// taken not to fit, however far mid-height lies.
inline constexpr size_t kBetMaxFaceLayers = 100;

// A required face list, the only one that adds bars.
class CBTArmNodvStrekk : public CBTArmStrekk {
  TVX_DECLARE_SERIAL(CBTArmNodvStrekk)
 public:
  int AddArea(float area, CBetTGTvxRec* geometry, bool withCovers, CTvxRecord* material, bool byCount) override;
  int EnsureArea(float area, CBetTGTvxRec* geometry, bool withCovers, CTvxRecord* material, bool byCount) override;
};
