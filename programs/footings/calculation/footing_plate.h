#pragma once
// The footing slab of the rectangular foundation as a punching plate: the
// plate member (kind 11) with its statics object. The column's section
// forces of each ultimate combination become punching loads, the footing
// members' bottom bars the plate's X and Z sections, and the plate checks
// the control perimeters from 0.5 d to 2 d around the column (EN 1992-1-1
// 6.4.4(2)): the force less the soil pressure inside each perimeter, vRd,c
// raised by 2d/a, the lowest resistance governing each load. The results
// of a combination are condensed into one summary of the punching list.
#include <vector>

#include "engine/slabs/punching_plate.h"

class CKombTvxRec;
class CGFundProblem;
class CTvxRarovaKjor;

// The warning of a column in tension (bit 0x1000 of table 1).
inline constexpr UINT GEO_WARN_COLUMN_TENSION = 0x1000;

class CGeoEUPlate : public CBEUPlate {
  TVX_DECLARE_SERIAL(CGeoEUPlate)
 public:
  // The general reinforcement of the footing's bars across the footing.
  CKGenArmTvxRec* GetGenArmRecord() override;
  // The rectangular foundation's choice of formula.
  int GetPunchingFormula() override;
  // The current multiple of d (1.0 outside the check), plus the loaded
  // area's edge coordinate of `side` with the flag.
  float GetControlPerimeterDistance(int flag, int side) override;
  // N plus the soil pressure over the area inside the current perimeter: the
  // rectangle of its extents less the corners its rounding leaves out; 0
  // where that would turn the force's sign.
  float GetPunchingForce(CTGPLastRec* load) override;
  // 2d/a within 2d of the face, else 1.
  float GetEnhancementFactor(float a, float d) override;
  // Keeps the perimeter the next force is asked for, at the current distance.
  void OnControlPerimeter(double extentX, double extentZ) override;
  // Every load checked at the perimeters from 0.5 d to 2 d; per load the
  // result of the highest vEd / vRd,c is kept, and the perimeter of the most
  // utilised load becomes the kept one. 0 or the message to show.
  int CheckControlPerimeters(int unused, float distance, int unused2) override;

  // The check of the current loaded area's loads at the one perimeter
  // `factor` d from its face.
  PunEnOutcome CheckAtFactor(float factor);

  // The perimeter the force is reduced over: its extents and its distance
  // from the loaded area's face (mm).
  void SetCurrentPerimeter(double extentX, double extentZ, double distance);
  void SetDistanceFactor(float factor) { m_distanceFactor = factor; }
  // The distance from the column face of the kept perimeter (mm); 0 without one.
  float GetKeptPerimeterDistance() const;

  // The perimeters looked at, as multiples of d.
  static constexpr float kFirstFactor = 0.5f, kLastFactor = 2.0f, kFactorStep = 0.05f;

 private:
  CGFundProblem* GetPad() const;
  float m_distanceFactor = 1.0f;
  double m_extentX = 0, m_extentZ = 0, m_perimeterDistance = 0;
};

class CGeoPlateStatikk : public CBStatikkEUPlate {
  TVX_DECLARE_SERIAL(CGeoPlateStatikk)
 public:
  void OnUpdate(bool restoring) override;
  bool ClearUlsRows();
  bool AddUlsCombination(CKombTvxRec* combination);
  // The footing's bottom bars count.
  int GetDepthLayerIndex() override { return 1; }
  void InitSection(CBPlateTverr* section, float position) override;
  void InitObliqueSection(CBPlateTverr* section, float position, float angle) override;

  // The loaded area: kind 0 a rectangle size1 (X) by size2 (Z), else a
  // circle of diameter size1, at (x, z).
  void SetLoadArea(int kind, float size1, float size2, float x, float z);
  CTvxLastflateEURec* GetLoadArea() const;
  CTvxRecordList* GetPunchingLoadList() const;
  // A new section in the Z list before the first one beyond x.
  CBPlateTverr* InsertSectionAt(float x, CTvxRecord* geometry);
  // A punching load (kN, kNm, kN/m2); none for a column in tension, which
  // warns once. False only without a load list.
  bool AddPunchingLoad(float n, float m1, float m2, float p, CKombTvxRec* combination);
  // One X and one Z section left, with the bottom bars of the last sections
  // of the footing members in X and Z; false when either has none.
  bool CopyReinforcement(CStavTvxElem* memberX, CStavTvxElem* memberZ);
  // One summary per combination of the area's results into `summaries`.
  bool SummarizePunchingResults(CTvxRecordList* summaries);

  // Two values differ when they are more than this apart.
  static constexpr float kDifferent = 0.1f;

 private:
  CGFundProblem* GetPad() const;
};

// The plate member of the pad (kind 11), made after the footing and column
// members when missing; null for another model.
CGeoEUPlate* GeoPadPlate(CGFundProblem* pad, bool make);

// The punching check of the pad through its plate: the plate's edges,
// loaded area, sections and loads anew, the check, and one summary per
// ultimate combination into `summaries`. False when a step failed (its
// message has been shown).
bool GeoCheckPadPunching(CTvxRarovaKjor& root, CGFundProblem* pad, const std::vector<CKombTvxRec*>& combinations,
                         CTvxRecordList* summaries);
