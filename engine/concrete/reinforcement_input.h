#pragma once
// Reinforcement entered along a member rather than per section: longitudinal
// bars from a start point to an end point and stirrups over a range. These
// records belong to the member and write themselves into the layer and
// stirrup lists of every section of the member inside their range. Also the
// base of the effective flange widths of a T-beam member.
#include "engine/concrete/stirrup.h"

// Longitudinal bars along a member (record type 302).
class CKLArmSTvxRec : public CTvxElemData {
  TVX_DECLARE_SERIAL(CKLArmSTvxRec)
 public:
  enum Column {
    colDiameter = 0,
    colCount = 1,
    colEdgeDistance = 2,
    colSpacing = 3,
    colStart = 4,
    colEnd = 5,
    colStartFactor = 6,
    colEndFactor = 7,
  };
  // Anchorage reserve of a bar end, in units of this many bar diameters.
  static constexpr float kReserveDiameters = 80.0f;

  void DescribeColumns(CTvxDataExchange& dx) override;
  void OnUpdate(bool restoring) override;

  // Writes the bars into the sections of the owning member; 1.
  virtual int WriteToSections();

  CStavTvxElem* GetMember() const { return DynamicDowncast<CStavTvxElem>(GetOwnerRecord()); }

  float m_diameter = 0;
  int m_count = 0;
  float m_edgeDistance = 0;
  float m_spacing = 0;
  float m_start = 0;
  float m_end = 0;
  float m_startFactor = 0;
  float m_endFactor = 0;
  int m_face = 1;
  int m_flange = 0;
};

// The bar records of one face of a member.
class CKLArmSTvxListe : public CTvxRecordList {
  TVX_DECLARE_SERIAL(CKLArmSTvxListe)
 public:
  int GetFaceFlag() const { return m_face; }
  void SetFaceFlag(int face) { m_face = face; }
  int GetFlangeFlag() const { return m_flange; }
  void SetFlangeFlag(int flange) { m_flange = flange; }

 private:
  int m_face = 1;
  int m_flange = 0;
};

// Stirrups along a member (record type 301).
class CKLArmBTvxRec : public CTvxElemData {
  TVX_DECLARE_SERIAL(CKLArmBTvxRec)
 public:
  enum Column { colDiameter = 0, colLegs = 1, colCover = 2, colSpacing = 3, colStart = 4, colEnd = 5 };

  void DescribeColumns(CTvxDataExchange& dx) override;

  // Writes the stirrups into the sections of the owning member; 1.
  virtual int WriteToSections();

  CStavTvxElem* GetMember() const { return DynamicDowncast<CStavTvxElem>(GetOwnerRecord()); }

  float m_diameter = 0;
  int m_legs = 0;
  float m_cover = 0;
  float m_spacing = 0;
  float m_start = 0;
  float m_end = 0;
};

// Effective flange widths and lateral-stability lengths of a T-beam member
// (record type 333); the program's own record computes them.
class CKFlensTvxRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CKFlensTvxRec)
 public:
  enum Column { colEffectiveWidth = 0, colLeftWidth = 1, colRightWidth = 2, colStability1 = 3, colStability2 = 4 };

  void DescribeColumns(CTvxDataExchange& dx) override;
  virtual int ComputeEffectiveWidths() { return 0; }
  virtual int ComputeStabilityLengths() { return 0; }

  float m_values[5] = {0, 0, 0, 0, 0};
};
