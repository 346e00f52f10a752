#pragma once
// The rectangular foundation (model type 1): a footing B x L carrying one
// rectangular or circular column at (bx, bz), founded at depth D with a
// groundwater level. Its structural model is four footing strips meeting at
// the column foot and the column; the user's loads act at the column top,
// the footing, the column below ground and the soil above the footing
// weigh, each combination's resultant gives the subsoil's two-way bearing,
// sliding and overturning on the effective area B' x L', and the ground
// pressure of each direction loads the strips of that direction.
#include <memory>
#include <vector>

#include "programs/footings/model/problem.h"

class CTvxPoint;

// The question and warning of covers that disagree between the two directions.
inline constexpr UINT IDS_PAD_COVERS_DISAGREE = 3413;
inline constexpr UINT IDS_PAD_LAYERS_COVERS_DISAGREE = 20055;

class CGJordUnderRec;
class CEnkLastGeoRec;

inline constexpr UINT IDS_PAD_COLUMN_OUTSIDE = 3408;
inline constexpr UINT IDS_PAD_TOP_ABOVE_GROUND = 3412;
inline constexpr UINT IDS_PAD_PART_FIRST = 3154;

class CGFundProblem : public CRarovaProblem {
  TVX_DECLARE_SERIAL(CGFundProblem)
 public:
  enum Column {
    colWidth = 1,
    colLength = 2,
    colColumnX = 3,
    colColumnZ = 4,
    colColumnKind = 5,
    colColumnWidth = 6,
    colColumnThickness = 7,
    colDiameter = 8,
    colBucklingLength = 9,
    colDepth = 10,
    colWater = 11,
    colThickness = 12,
    colPunchingFormula = 13
  };
  enum { COLUMN_RECTANGULAR = 0, COLUMN_CIRCULAR = 1 };

  CGFundProblem() { m_model = FOOTING_MODEL_RECTANGULAR; }

  void DescribeColumns(CTvxDataExchange& dx) override;
  void CreateChildLists() override;
  CTvxRecord* CreateRecord(CTvxRecordList* list, int key, int column) override;
  CTvxRecordList** GetListSlot(int listId) override;
  int GetListId(CTvxRecordList* child) override;
  void OnUpdate(bool restoring) override;
  // The geometry on the clipboard through CGFundProblemInfo.
  bool CanCopyData() override { return true; }
  std::unique_ptr<CTvxDataObject> CreateClipboardData() override;
  void Paste(const CTvxDataObject& data) override;

  bool MakeSelfWeightCases() override;
  void PrepareGroundPressureCase(CKombGeoRec* combination, int type) override;
  bool TransferLoadCases() override;
  bool AddCombinationLoads(CKombGeoRec* combination, int type) override;
  int ResetCombinationRecord(CTvxRecord* record) override;
  bool AddLoadToCombinationRecord(CLastGeoRec* loadCase, double factor, CTvxRecord* record) override;
  bool AddUpliftToCombinationRecord(CLastGeoRec* loadCase, double factor, CTvxRecord* record) override;
  bool CalcSoilAction(CTvxRecord* record, CKombGeoRec* combination) override;
  bool IterateGroundPressure(CTvxRecord* record, CKombGeoRec* combination) override;
  bool CalcGroundPressure(CTvxRecord* record, CKombGeoRec* combination, int fromRecord) override;
  bool BuildStructuralModel() override;
  int AddFootingSelfWeight(CLastGeoRec* loadCase) override;
  std::string GetPartName(int index) override;
  bool ValidateInput() override;
  // One layer lies on the other within 0.2 mm: (diameter, cover) of each direction (mm).
  static bool CoversAgree(double d1, double c1, double d2, double c2);
  // The outline of the compressed zone under the footing in plan (x from
  // the edge x = 0, y = L - z): a and c the falls of the two directions'
  // pressures per mm along x and y, b and d their largest magnitudes. Up to
  // 9 points, the first repeated last; untouched when neither pressure falls.
  void CalcPressureZeroLine(double a, double b, double c, double d, CTvxPoint (&points)[9], int& count);
  // Designing: general-reinforcement covers of the two directions that
  // disagree may be set so that the shorter direction's bars lie on the
  // other's. Checking: the first bar layers' covers that disagree are told.
  void CheckDesignCovers(CTvxRecord* genX, CTvxRecord* genZ);
  void CheckLayerCovers();
  UINT GetSoilMessage(bool* error) override;
  // Both directions have bottom bars to check.
  bool CanCheckReinforcement() override;

  // The search over factor variants passes over branches that the pad's
  // bound proves cannot change what it keeps (pad_variant_bound.h).
  std::unique_ptr<IGeoVariantBound> MakeVariantBound(CKombGeoRec* combination, CTvxRecord* record,
                                                     const std::vector<GeoOpenRow>& rows) override;
  // For the bound, over the searched combination's section records (the
  // problem's SearchedSectionRecords): the values of a ground pressure of
  // 1 kN/m per metre of the other direction at the eccentricities (m) on the
  // strips of both directions, shown nowhere; false when that pressure fails.
  bool UnitPressureSections(CKombGeoRec* combination, double eB, double eL, std::vector<double>& values);

  bool AddSoilWeight(CLastGeoRec* loadCase);
  CGJordUnderRec* GetSubsoil();
  CStavTvxElem* GetColumnMember() { return GetMember(4); }
  // The column's extent across x (w) and along z (l').
  float ColumnWidth() const { return m_columnKind == COLUMN_CIRCULAR ? m_diameter : m_columnWidth; }
  float ColumnLength() const { return m_columnKind == COLUMN_CIRCULAR ? m_diameter : m_columnThickness; }

  float m_width = 1000, m_length = 1000;
  float m_columnX = 500, m_columnZ = 500;
  int m_columnKind = COLUMN_RECTANGULAR;
  float m_columnWidth = 300, m_columnThickness = 300, m_diameter = 300;
  float m_bucklingLength = 0;
  float m_depth = 1000, m_water = 0, m_thickness = 500;
  int m_punchingFormula = 4;

 protected:
  CTvxRecord* CreateSoilPressureRecord() override;

 private:
  // The scale factors of a load on strip `member`: the X strips stand for
  // the length L, the Z strips for the width B.
  void ScaleStripLoad(CEnkLastGeoRec* load, int member);
  // The pressures of the two directions (kN/m per metre across, negative
  // down) at their eccentricities as the loads of the case; false when one
  // fails. `warn` shows the triangle's and the failure's warnings.
  bool ApplyGroundPressure(CLastGeoRec* pressureCase, double eB, double nB, double eL, double nL, float scaleX,
                           float scaleZ, bool warn);

  CTvxRecordList* m_pLists[9] = {};
};
