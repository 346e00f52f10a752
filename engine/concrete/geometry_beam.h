#pragma once
// Beam cross-sections of the concrete engine: the beam base, which owns the
// beam's minimum-reinforcement values (lists 291 main bars, 292 stirrups), and
// its three shapes, the rectangle, the T-beam with two flange overhangs and the
// polygon given by its corner points (list 221). Each shape turns its
// dimensions into the uniform strip description of engine/concrete/geometry.h.
#include "engine/concrete/geometry.h"

// String ids of the beam geometries.
enum BetGeometryMessage : UINT {
  IDS_BET_FLANGE_THICKER_THAN_BEAM = 20060,  // "Bjelkehøyden er mindre enn flenstykkelsen. ..."
};

class CBBjeTGTvxRec : public CBDeBjTGTvxRec {
  TVX_DECLARE_SERIAL(CBBjeTGTvxRec)
 public:
  CBBjeTGTvxRec();

  void OnUpdate(bool restoring) override;
  int ComputeMinimumReinforcement(CTvxRecord* material) override;
  CTvxRecord* GetMinimumValues() override;
  CTvxRecord* GetStirrupMinimumValues() override;

 protected:
  const std::vector<int>& GetOwnListIds() const override;
  CTvxRecord* CreateOwnRecord(int listId) override;
  // The record classes of the minimum values (lists 291 and 292): the EN
  // records under a Eurocode run record, else the base-law ones.
  virtual CTvxRecord* CreateMinimumRecord(int listId);
  CTvxRecord* FirstOf(int listId) const;
};

// Rectangle: column 10 width b, 11 height h.
class CBRBjeTGTvxRec : public CBBjeTGTvxRec {
  TVX_DECLARE_SERIAL(CBRBjeTGTvxRec)
 public:
  enum Column { colWidth = 10, colHeight = 11 };

  CBRBjeTGTvxRec();

  void DescribeColumns(CTvxDataExchange& dx) override;
  int ComputeSectionValues(DWORD flags) override;
  int ComputeProperties(int argument) override;

  float m_width = 300;
  float m_height = 600;
};

// T-beam: web from the underside to h - t, flange overhangs from h - t to h.
class CBTBjeTGTvxRec : public CBBjeTGTvxRec {
  TVX_DECLARE_SERIAL(CBTBjeTGTvxRec)
 public:
  enum Column { colWeb = 10, colHeight = 11, colFlange = 12, colLeft = 13, colRight = 14 };
  // Files up to this version keep a plain beam record in list 291.
  static constexpr int kPlainMinimumRecordVersion = 612;

  CBTBjeTGTvxRec();

  void DescribeColumns(CTvxDataExchange& dx) override;
  int CheckInput() override;
  int ComputeSectionValues(DWORD flags) override;
  int ComputeProperties(int argument) override;
  float GetFlangeArea() override;
  float GetFlangeThickness() override;
  float GetHeightOrNarrowFlange(bool height) override;
  bool IsLoadableVersion(DWORD& loadFlags) override;
  void OnChildUpdate(CTvxRecordList* child) override;

 protected:
  CTvxRecord* CreateMinimumRecord(int listId) override;

 public:
  BetTeeDimensions GetDimensions() const { return {m_web, m_height, m_flange, m_left, m_right}; }

  float m_web = 300;
  float m_height = 600;
  float m_flange = 200;
  float m_left = 0;
  float m_right = 0;
};

// Polygon: column 10 the web width for shear and minimum rules; list 221 the
// corner points in order along the outline.
class CBVBjeTGTvxRec : public CBBjeTGTvxRec {
  TVX_DECLARE_SERIAL(CBVBjeTGTvxRec)
 public:
  enum Column { colWebWidth = 10 };

  CBVBjeTGTvxRec();

  void DescribeColumns(CTvxDataExchange& dx) override;
  int ComputeSectionValues(DWORD flags) override;
  int ComputeProperties(int argument) override;
  float GetEdgeWidth(bool bottom) override;
  bool HasOutline() override;

  std::vector<BetPoint> GetPoints() const;
  CTvxRecordList* GetPointList() const { return GetList(BET_LIST_POLYGON_POINTS); }

  float m_webWidth = 300;

 protected:
  const std::vector<int>& GetOwnListIds() const override;
  CTvxRecord* CreateOwnRecord(int listId) override;
};

// A corner point of a polygon section: 0 y (horizontal), 1 z (vertical).
// Its changes are validated through the owner chain.
class CBTGPunktTvxRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CBTGPunktTvxRec)
 public:
  enum Column { colY = 0, colZ = 1 };

  void DescribeColumns(CTvxDataExchange& dx) override;
  BetPoint GetPoint() const { return {m_y, m_z}; }

  float m_y = 0;
  float m_z = 0;
};
