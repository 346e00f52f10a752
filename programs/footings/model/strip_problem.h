#pragma once
// The strip foundation (model type 2): a long footing of width B carrying a
// wall of thickness b at bx from its left edge, founded at depth D, with an
// optional groundwater level; everything per metre of strip. Its structural
// model is the left and right footing parts and the wall; the user's loads
// act at the top of the wall, the footing and the soil above it weigh, and
// each combination's resultant gives the ground pressure under the footing
// and the subsoil's bearing, sliding and overturning checks.
#include "programs/footings/model/load_cases.h"
#include "programs/footings/model/problem.h"

class CGJordUnderRec;

// Message of a wall outside the footing.
inline constexpr UINT IDS_STRIP_WALL_OUTSIDE = 3407;
// Names of the strip's parts (3151 + index) and of its section geometries.
inline constexpr UINT IDS_STRIP_PART_FIRST = 3151;

// A load case of the strip: N (downward positive), Mz and Hx per metre at the top of the wall.
class CLastStripeRec : public CLastGeoRec {
  TVX_DECLARE_SERIAL(CLastStripeRec)
 public:
  // The case's loads as point loads at the top of the wall (x = D on the
  // wall member) and its edge moments about the two edges.
  bool TransferToWallTop(CStavTvxElem* wall, CKnuteTvxElem* left, CKnuteTvxElem* right, float depth);
};

// A calculated load case of the strip.
class CBerLastStripeRec : public CLastStripeRec {
  TVX_DECLARE_SERIAL(CBerLastStripeRec)
};

class CGStripeProblem : public CRarovaProblem {
  TVX_DECLARE_SERIAL(CGStripeProblem)
 public:
  enum Column {
    colWidth = 1,
    colWallPosition = 2,
    colType = 3,
    colWallThickness = 4,
    colDepth = 5,
    colWater = 6,
    colThickness = 7
  };

  CGStripeProblem() { m_model = FOOTING_MODEL_STRIP; }

  void DescribeColumns(CTvxDataExchange& dx) override;
  void CreateChildLists() override;
  CTvxRecord* CreateRecord(CTvxRecordList* list, int key, int column) override;
  CTvxRecordList** GetListSlot(int listId) override;
  int GetListId(CTvxRecordList* child) override;
  void OnUpdate(bool restoring) override;
  // The geometry on the clipboard through CGStripeProblemInfo.
  bool CanCopyData() override { return true; }
  std::unique_ptr<CTvxDataObject> CreateClipboardData() override;
  void Paste(const CTvxDataObject& data) override;
  int GetCalcState() override { return IsWallOnFooting() ? 1 : 0; }

  bool MakeSelfWeightCases() override;
  void PrepareGroundPressureCase(CKombGeoRec* combination, int type) override;
  bool TransferLoadCases() override;
  bool AddCombinationLoads(CKombGeoRec* combination, int type) override;
  int ResetCombinationRecord(CTvxRecord* record) override;
  bool AddLoadToCombinationRecord(CLastGeoRec* loadCase, double factor, CTvxRecord* record) override;
  bool CalcSoilAction(CTvxRecord* record, CKombGeoRec* combination) override;
  bool IterateGroundPressure(CTvxRecord* record, CKombGeoRec* combination) override;
  bool CalcGroundPressure(CTvxRecord* record, CKombGeoRec* combination, int fromRecord) override;
  bool BuildStructuralModel() override;
  int AddFootingSelfWeight(CLastGeoRec* loadCase) override;
  std::string GetPartName(int index) override;
  bool ValidateInput() override;
  UINT GetSoilMessage(bool* error) override;
  bool CanCheckReinforcement() override;
  // The search over a combination's factor variants passes over branches
  // that the strip's bound proves cannot change what it keeps
  // (strip_variant_bound.h).
  std::unique_ptr<IGeoVariantBound> MakeVariantBound(CKombGeoRec* combination, CTvxRecord* record,
                                                     const std::vector<GeoOpenRow>& rows) override;
  // For the bound of the capacity and section-force combinations: over the
  // searched combination's section records, the values of a ground pressure
  // of 1 kN/m at the eccentricity e (m), shown nowhere; false when that
  // pressure fails.
  bool UnitPressureSections(CKombGeoRec* combination, double e, std::vector<double>& values);

  // The soil over the footing beside the wall, and the water's uplift under
  // it for a drained subsoil below the groundwater level.
  bool AddSoilWeight(CLastGeoRec* loadCase, CStavTvxElem* left, CStavTvxElem* right);
  bool IsWallOnFooting() const;
  CGJordUnderRec* GetSubsoil();

  float m_width = 1000;
  float m_wallPosition = 500;
  int m_type = 2;
  float m_wallThickness = 300;
  float m_depth = 1000;
  float m_water = 0;
  float m_thickness = 500;

 private:
  CTvxRecordList* m_pBottomBars = nullptr;
  CTvxRecordList* m_pTopBars = nullptr;
  CTvxRecordList* m_pSubsoil = nullptr;
};
