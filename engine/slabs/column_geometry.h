#pragma once
// Cross-section geometries of columns: the column base (kind 8), which owns
// the geometry's minimum-reinforcement data (list 295), the rectangle (kind 9:
// column 10 width b, 11 depth h) and the circle or ring (kind 10: column 10
// outer diameter D, 11 inner diameter Di). Each turns its dimensions into the
// 40-strip description the section engine integrates over.
#include "engine/concrete/geometry.h"

enum ColumnGeometryListId : int { BET_LIST_COLUMN_MIN_DATA = 295 };
enum ColumnGeometryType : int { BET_GEOM_COLUMN = 8, BET_GEOM_RECT_COLUMN = 9, BET_GEOM_CIRCLE_COLUMN = 10 };

enum ColumnGeometryMessage : UINT {
  IDS_BET_INNER_DIAMETER_TOO_LARGE = 20059,  // "Indre diameter er større enn ytre diameter for søylen. ..."
};

// Section values of a ring of outer diameter D and inner diameter Di (0: a
// solid circle); the notional size counts the outer and the inner perimeter.
BetSectionValues BetCircleValues(float D, float Di);
// 40 strips of 0.025 D: each the circular segment beyond its chord less the
// strips before it (and less the hole's segment where the chord cuts the
// hole), mirrored about the centre.
void BetCircleStrips(float D, float Di, BetStrips& strips);

class CBSoyTGTvxRec : public CBetTGTvxRec {
  TVX_DECLARE_SERIAL(CBSoyTGTvxRec)
 public:
  // Files before this version have no list 295.
  static constexpr int kMinimumDataVersion = 613;

  CBSoyTGTvxRec();

  void OnUpdate(bool restoring) override;
  bool IsLoadableVersion(DWORD& loadFlags) override;
  bool IsListStored(CTvxRecordList* child) override;
  int ComputeMinimumReinforcement(CTvxRecord* material) override;
  CTvxRecord* GetMinimumValues() override;

 protected:
  const std::vector<int>& GetOwnListIds() const override;
  CTvxRecord* CreateOwnRecord(int listId) override;
  // The record class of list 295, the EN kind under a Eurocode run record;
  // null for the plain column base.
  virtual CTvxRecord* CreateMinimumDataRecord() { return nullptr; }
  bool IsEurocodeRun();
};

class CBRSoyTGTvxRec : public CBSoyTGTvxRec {
  TVX_DECLARE_SERIAL(CBRSoyTGTvxRec)
 public:
  enum Column { colWidth = 10, colDepth = 11 };

  CBRSoyTGTvxRec();

  void DescribeColumns(CTvxDataExchange& dx) override;
  int ComputeSectionValues(DWORD flags) override;
  int ComputeProperties(int argument) override;

  float m_width = 300;
  float m_depth = 300;

 protected:
  CTvxRecord* CreateMinimumDataRecord() override;
};

class CBSSoyTGTvxRec : public CBSoyTGTvxRec {
  TVX_DECLARE_SERIAL(CBSSoyTGTvxRec)
 public:
  enum Column { colDiameter = 10, colInnerDiameter = 11 };

  CBSSoyTGTvxRec();

  void DescribeColumns(CTvxDataExchange& dx) override;
  int CheckInput() override;
  int ComputeSectionValues(DWORD flags) override;
  int ComputeProperties(int argument) override;
  // The widest strip above the centre (bottom false) or below it.
  float GetEdgeWidth(bool bottom) override;

  float m_diameter = 300;
  float m_innerDiameter = 0;

 protected:
  CTvxRecord* CreateMinimumDataRecord() override;
};
