#pragma once
// The retaining wall (model type 0): a cantilever stem of height H on a
// base slab of width B, with backfill behind it (sloping tg beta), terrain
// at D in front and an optional groundwater level, all per metre of wall.
// Its structural model is the toe, the heel and the stem; its calculated
// cases carry the self weight, the soil on the slab, the active and at-rest
// earth pressure and their correction; each combination is evaluated for
// overturning (EQU), bearing and sliding (GEO) and ground pressure (STR,
// SLS). When a stability or bearing combination puts the resultant behind
// the slab's centre, the earth pressure is raised from active towards
// at-rest by the fraction that brings it back to the centre.
#include "framework/records/spread_info.h"
#include "programs/footings/model/geo_layouts.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/model/problem.h"
#include "programs/footings/model/backfill.h"

class CGJordUnderRec;

// Lists of the wall.
enum WallListId : int {
  WALL_LIST_SLAB_BOTTOM_BARS = 1047,
  WALL_LIST_SLAB_TOP_BARS = 1048,
  WALL_LIST_BACK_BARS = 1049,
  WALL_LIST_FRONT_BARS = 1050,
  WALL_LIST_BACKFILL = 903,
};

// Messages of the wall's input check.
inline constexpr UINT IDS_WALL_OUTSIDE_SLAB = 3407;
inline constexpr UINT IDS_WALL_NO_STEM = 3414;
// The wall on rock has a bearing (GEO) combination that is not computed.
inline constexpr UINT IDS_WALL_ROCK_NO_BEARING = 3438;
// Names of the wall's parts (3148 + index).
inline constexpr UINT IDS_WALL_PART_FIRST = 3148;

// A load case of the wall: N (downward positive), M and H (positive
// overturns the wall) at the top of the wall, and p on the terrain behind it.
// H is stored negated, so that a positive entry acts towards the front.
class CLastStotteRec : public CLastGeoRec {
  TVX_DECLARE_SERIAL(CLastStotteRec)
 public:
  enum { colTerrain = 8 };

  void DescribeColumns(CTvxDataExchange& dx) override;
  // The resultants as point loads and a moment at the top of the stem, with
  // the moment sums about the slab's two edges.
  bool TransferToWallTop(CStavTvxElem* stem, CKnuteTvxElem* front, CKnuteTvxElem* rear, float height);

  float m_terrain = 0;
};

// A calculated load case of the wall (never copied, cut or pasted).
class CBerLastStotteRec : public CLastStotteRec {
  TVX_DECLARE_SERIAL(CBerLastStotteRec)
 public:
  bool CanCopyData() override { return false; }
  bool CanCutData() override { return false; }
};

// The wall's result lists: stability (911, 914), bearing (913), capacity (1025).
class CStotStabilGeoList : public CStabilGeoList {
  TVX_DECLARE_SERIAL(CStotStabilGeoList)
};

class CStotGrunnbrGeoList : public CStabilGeoList {
  TVX_DECLARE_SERIAL(CStotGrunnbrGeoList)
 public:
  // The bearing table shows while it holds records and the bearing results are valid.
  int GetViewCalcState(CObject* view) override;
};

class CStotKapasGeoList : public CKapasGeoList {
  TVX_DECLARE_SERIAL(CStotKapasGeoList)
};

class CGStotteProblem : public CRarovaProblem {
  TVX_DECLARE_SERIAL(CGStotteProblem)
 public:
  enum Column {
    colHeight = 1,
    colTerrainFront = 2,
    colWater = 3,
    colWidth = 4,
    colToe = 5,
    colFootThickness = 6,
    colTopThickness = 7,
    colSlabThickness = 8,
    colSlope = 9,
  };

  CGStotteProblem() { m_model = FOOTING_MODEL_WALL; }

  void DescribeColumns(CTvxDataExchange& dx) override;
  void CreateChildLists() override;
  CTvxRecord* CreateRecord(CTvxRecordList* list, int key, int column) override;
  CTvxRecordList** GetListSlot(int listId) override;
  int GetListId(CTvxRecordList* child) override;
  void OnUpdate(bool restoring) override;
  int GetCalcState() override { return IsGeometryValid() ? 1 : 0; }
  CTvxRecordList* CreateModelResultList(int listId) override;

  bool MakeSelfWeightCases() override;
  void PrepareGroundPressureCase(CKombGeoRec* combination, int type) override;
  bool TransferLoadCases() override;
  bool AddCombinationLoads(CKombGeoRec* combination, int type) override;
  int ResetCombinationRecord(CTvxRecord* record) override;
  bool AddLoadToCombinationRecord(CLastGeoRec* loadCase, double factor, CTvxRecord* record) override;
  // The problem's correction case (the base hands no combination).
  bool AddCalculatedLoad(int textId, double factor, CTvxRecord* record, int) override;
  bool AddCalculatedLoad(int textId, double factor, CTvxRecord* record, CKombGeoRec* combination);
  bool CalcAtRestPressure(CKombGeoRec* combination) override;
  // The pressure combination's case of the terrain load at rest, made for
  // the terrain load `terrain` (kN/m2) with its statics.
  bool BuildAtRestTerrainCase(CKombGeoRec* combination, double terrain);
  // The stability combination's case of the active pressure from the
  // terrain load `terrain` (kN/m2); false with the backfill's error bits in
  // `errors` when its coefficient cannot be had.
  bool BuildActiveTerrainCase(CKombGeoRec* combination, double terrain, int& errors);
  // The stability combination's case of the correction towards at rest of
  // the terrain load `terrain` (kN/m2), with its sums.
  bool BuildCorrectedTerrainCase(CKombGeoRec* combination, double terrain);
  // The most a pressure combination's variant whose resultant lies behind
  // the centre may press its stem with (|w|, kN/m2) to move the resultant
  // to the centre under the terrain load `terrain`: the backfill's passive
  // resistance; `limited` false where the backfill gives none (no limit).
  double PassiveStemLimit(double terrain, bool& limited);
  // The factor of the undrained backfill's own pressure in the stability
  // combination's case (the unfavourable permanent factor of its type: that
  // pressure always overturns and pushes).
  double SoilPressureFactor(CKombGeoRec* combination);
  // For the bound of a pressure combination's search, over the searched
  // section records: the values of a ground pressure of 1 kN/m at the
  // eccentricity e >= 0 (m, towards the front), shown nowhere; false when
  // that pressure fails.
  bool UnitPressureSections(CKombGeoRec* combination, double e, std::vector<double>& values);
  std::unique_ptr<IGeoVariantBound> MakeVariantBound(CKombGeoRec* combination, CTvxRecord* record,
                                                     const std::vector<GeoOpenRow>& rows) override;
  bool CalcSoilAction(CTvxRecord* record, CKombGeoRec* combination) override;
  bool IterateGroundPressure(CTvxRecord* record, CKombGeoRec* combination) override;
  bool CalcGroundPressure(CTvxRecord* record, CKombGeoRec* combination, int fromRecord) override;
  bool KeepGoverningCases(CKombGeoRec* combination) override;
  bool BuildStructuralModel() override;
  int AddFootingSelfWeight(CLastGeoRec* loadCase) override;
  std::string GetPartName(int index) override;
  bool ValidateInput() override;
  UINT GetSoilMessage(bool* error) override;
  bool IsBearingSkipped() override;
  bool CanCheckReinforcement() override;

  // The wall foot on the slab and the slab no higher than the wall.
  bool IsGeometryValid() const;
  CGJordUnderRec* GetSubsoil();
  CGJordBakRec* GetBackfill();
  // The columns and members the earth-pressure loads need.
  WallGeometry Geometry();
  // The terrain load of the variant being evaluated (kN/m2).
  double GetTerrainLoad() const { return m_terrainLoad; }

  float m_height = 2000;
  float m_terrainFront = 500;
  float m_water = -10000;
  float m_width = 1000;
  float m_toe = 300;
  float m_footThickness = 300;
  float m_topThickness = 300;
  float m_slabThickness = 500;
  float m_slope = 0;

 private:
  CTvxRecordList* m_pLists[6] = {};
  double m_terrainLoad = 0;
  // The terrain load of the variant that governs the combination searched
  // (NaN from the search's start until one does).
  double m_governingTerrainLoad = 0;
};

// The wall's geometry for its form and clipboard: view columns 0 to 8 the
// wall's columns 1 to 9 (H, D, hw, B, b, c, ct, t, tg beta).
class CGStotteProblemInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CGStotteProblemInfo)
 public:
  void BindWall(CGStotteProblem* wall);
};

// A wall load case: view column 0 its name, 1 to 4 N, M, H and p.
// Made by class name for the clipboard, as the other models' layouts.
class CLastStotteInfo : public CLastGeoInfo {
  TVX_DECLARE_DYNCREATE(CLastStotteInfo)
 public:
  void BindLoadCase(CTvxRecord* loadCase) override;
};
