#pragma once
// The records of punching input and results: a surface (`CTvxFlateRec`) with
// its geometry record (`CTvxGeoFlate`: rectangle or circle), the loaded areas
// `CTvxLastflateRec` and `CTvxLastflateEURec` with their punching loads
// (`CTGPLastRec`, `CTGPLastEURec`), and the EN result record that every EN
// load owns in its loaded area's result list (created and removed with the
// load). The arithmetic lives in punching_geometry.h; these records gather
// its inputs and keep its outputs.
#include "engine/slabs/punching_en.h"
#include "engine/statics/loads.h"

// Lists of the punching records.
enum PunListId : int {
  PUN_LIST_BASE_RESULTS = 314,  // base results of a plate section
  PUN_LIST_GEOMETRY = 156,      // the surface's geometry (one record)
  PUN_LIST_LOADS = 315,         // punching loads of a loaded area
  PUN_LIST_EN_RESULTS = 415,    // EN results of a loaded area
  PUN_LIST_LOAD_AREAS = 320,    // loaded areas of the plate's statics object
  PUN_LIST_OPENINGS = 312,      // openings of the plate
};

// Messages of the punching input.
enum PunInputMessage : int {
  PUN_MSG_SAME_SIGN = 20062,  // N and q act in the same direction
};

// Names of the base road's perimeter sides: 20078 + n "n * d", then 20082 +
// side (", høyre", ", over", ", venstre", ", under") or 20086 (", skrå").
enum PunSideNameId : UINT { IDS_PUN_PERIMETER_0D = 20078, IDS_PUN_SIDE_RIGHT = 20082, IDS_PUN_SIDE_OBLIQUE = 20086 };

// Record types under which the program's run record gives the punching
// records their formats, limits and result masks.
enum PunFormatType : int {
  PUN_FORMATS_GEOMETRY = 156,
  PUN_FORMATS_MINIMUM = 269,
  PUN_FORMATS_BASE_RESULT = 314,
  PUN_FORMATS_LOAD = 315,
  PUN_FORMATS_LINK = 318,
  PUN_FORMATS_STATICS = 319,
  PUN_FORMATS_BAR_LAYER = 321,
  PUN_FORMATS_LINK_DATA = 335,
  PUN_FORMATS_EN_RESULT = 415,
  PUN_FORMATS_EN_LOAD = 416,
  PUN_FORMATS_EN_STATICS = 419,
  PUN_FORMATS_EN_LINK = 435,
  PUN_FORMATS_EN_MINIMUM = 469,
};
// Lets the run record of the record's document set the formats of a record type.
void PunAskColumnFormats(CTvxRecord* record, CTvxDataExchange& dx, int type);

// Versions of the stored punching results.
enum PunVersion : int { PUN_VERSION_RESULT_SPLIT = 621, PUN_VERSION_LEG_AREA = 622 };

// The geometry of a surface; column 0 selects the class.
class CTvxGeoFlate : public CTvxElemData {
  TVX_DECLARE_SERIAL(CTvxGeoFlate)
 public:
  enum Column { colKind = 0, colSizeZ = 1, colSizeX = 2, colDiameter = 3, colX = 4, colZ = 5 };

  void DescribeColumns(CTvxDataExchange& dx) override;
  // A new form keeps the sizes and the position of the record it replaces.
  void CopyFrom(CTvxRecord* oldRecord) override;
  virtual float GetEdgeCoordinate(int side, int mode);
  virtual float GetDistance(CTvxGeoFlate* other);
  virtual bool GetTangentPoints(float x, float z, float& x1, float& z1, float& x2, float& z2);
  // The surface as the arithmetic sees it.
  PunSurface ToSurface() const;

  int m_kind = PunSurface::kRectangle;
  float m_sizeZ = 400, m_sizeX = 400, m_diameter = 400, m_x = 0, m_z = 0;
};

class CTvxGeoflateRekt : public CTvxGeoFlate {
  TVX_DECLARE_SERIAL(CTvxGeoflateRekt)
 public:
  float GetEdgeCoordinate(int side, int mode) override;
  float GetDistance(CTvxGeoFlate* other) override;
  bool GetTangentPoints(float x, float z, float& x1, float& z1, float& x2, float& z2) override;
};

class CTvxGeoflateSirk : public CTvxGeoflateRekt {
  TVX_DECLARE_SERIAL(CTvxGeoflateSirk)
 public:
  CTvxGeoflateSirk() { m_kind = PunSurface::kCircle; }
};

// A plane surface of the slab: a loaded area or an opening.
class CTvxFlateRec : public CTvxElemData {
  TVX_DECLARE_SERIAL(CTvxFlateRec)
 public:
  void CreateChildLists() override;
  CTvxRecord* CreateRecord(CTvxRecordList* list, int key, int column) override;
  void OnUpdate(bool restoring) override;
  void CopyFrom(CTvxRecord* oldRecord) override;

  CTvxGeoFlate* GetGeometry() const;
  void GetPosition(float& x, float& z) const;
  float GetEdgeCoordinate(int side, int mode) const;
  // Kind 0 a rectangle size1 (X) by size2 (Z), else a circle of diameter size1.
  void SetGeometry(int kind, float size1, float size2, float x, float z);
  float GetDistance(CTvxFlateRec* other) const;
  int GetShapeKind() const;
  PunSurface ToSurface() const;

 protected:
  const std::vector<int>& GetOwnListIds() const override;
  CTvxRecord* CreateOwnRecord(int listId) override;
};

// A loaded area with its punching loads (list 315).
class CTvxLastflateRec : public CTvxFlateRec {
  TVX_DECLARE_SERIAL(CTvxLastflateRec)
 public:
  CTvxRecordList* GetLoads() const { return GetList(PUN_LIST_LOADS); }

 protected:
  const std::vector<int>& GetOwnListIds() const override;
  CTvxRecord* CreateOwnRecord(int listId) override;
};

// The EN loaded area: also its results (list 415), one per load.
class CTvxLastflateEURec : public CTvxLastflateRec {
  TVX_DECLARE_SERIAL(CTvxLastflateEURec)
 public:
  CTvxRecordList* GetResults() const { return GetList(PUN_LIST_EN_RESULTS); }
  float GetKFactor(int direction, int side) const;
  float GetLoadedPerimeter(int kind, int direction, float d) const;
  float GetEdgeReduction(float d, int sideX, int sideZ) const;

 protected:
  const std::vector<int>& GetOwnListIds() const override;
  CTvxRecord* CreateOwnRecord(int listId) override;
};

// A punching load: column 0 its combination, 1 N (kN), 2 M2, 3 M3 (kNm), 4 q (kN/m2).
class CTGPLastRec : public COpplKKreftRec {
  TVX_DECLARE_SERIAL(CTGPLastRec)
 public:
  enum Column { colN = 1, colM2 = 2, colM3 = 3, colQ = 4 };

  void DescribeColumns(CTvxDataExchange& dx) override;
  // 20062 when N and q act in the same direction, else 0.
  int CheckLoad() const;
  PunLoad ToLoad() const { return {m_n, m_m2, m_m3, m_q}; }

  float m_n = 0, m_m2 = 0, m_m3 = 0, m_q = 0;
};

class CTGPResultEURec;

// The EN punching load: column 5 points at its result.
class CTGPLastEURec : public CTGPLastRec {
  TVX_DECLARE_SERIAL(CTGPLastEURec)
 public:
  enum { colResult = 5 };

  void DescribeColumns(CTvxDataExchange& dx) override;
  void OnUpdate(bool restoring) override;
  void OnDetach(bool closing) override;
  CTvxRecord* ResolvePointer(int column, int storedIndex) override;
  CTGPResultEURec* GetResult();

  CTvxRecordPtr m_result;
};

// The EN result of one punching load (list 415 of the loaded area); column 0
// its load, columns 1-31 as the check writes them.
class CTGPResultEURec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CTGPResultEURec)
 public:
  static constexpr int kColumns = 32;
  static bool IsIntColumn(int column) { return column == 1 || (column >= 22 && column <= 25) || column == 30; }

  void DescribeColumns(CTvxDataExchange& dx) override;
  bool IsLoadableVersion(DWORD& loadFlags) override;
  bool IsColumnStored(int column) override;
  CTvxRecord* ResolvePointer(int column, int storedIndex) override;
  // Stores a result through the undoable store, in the order the check writes;
  // `namesOutwardFormula`: column 1 says kPunOutwardFormula where beta came
  // from (6.39) under an outward moment, instead of the edge or corner case.
  void StoreResult(const PunEnResult& r, bool namesOutwardFormula = false);

  CTvxRecordPtr m_load;
  int m_ints[kColumns] = {};
  float m_floats[kColumns] = {};
};

// The base road's result of one perimeter side and load (list 314 of the
// side's plate section): column 0 the load, 1-11 the side check's values,
// 12 the side's name ("1 * d, høyre"). Columns 6-12 came with version 604.
class CTGPResult : public CTvxRecord {
  TVX_DECLARE_SERIAL(CTGPResult)
 public:
  enum Column {
    colLoad = 0,
    colForcePerLength = 1,
    colLinkArea = 2,
    colUtilisation = 3,
    colFaceUtilisation = 4,
    colVc1 = 5,
    colVc2 = 6,
    colVmaxFace = 7,
    colMinimum = 8,
    colVmax = 9,
    colWidth = 10,
    colLinkAreaPerMetre = 11,
    colName = 12,
  };
  static constexpr int kSplitVersion = 604;

  void DescribeColumns(CTvxDataExchange& dx) override;
  bool IsColumnStored(int column) override;

  CTvxRecordPtr m_load;
  float m_values[12] = {};
  std::string m_name;
};
