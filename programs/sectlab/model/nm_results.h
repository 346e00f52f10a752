#pragma once
// The column results of sectlab: the N-M interaction diagram (list 271),
// each point an axial force with the applied moment and the moment capacity
// at that level, and the section stiffness (list 272), each row an axial
// force and total moment with its strains, curvature and E·I. The column
// section engine writes both lists; these classes show, print and draw them.
#include "framework/records/record_list.h"
#include "framework/records/spread_info.h"
#include "programs/sectlab/report/strain_figure.h"

class CHvnPrintFile;
class CKolmiru1TvxRec;

// Record columns of an N-M point.
enum SectNMColumn : int {
  SECT_NM_FORCE = 0,         // NEd, kN (compression negative)
  SECT_NM_MOMENT = 1,        // MEd, the applied first-order moment, kNm
  SECT_NM_ECCENTRICITY = 2,  // Me
  SECT_NM_SECOND_ORDER = 3,  // Mt
  SECT_NM_CAPACITY = 4,      // MRd, the total moment capacity
  SECT_NM_CURVATURE = 5,     // 1/r x 10^6, 1/mm
};

class CBNMB1ResultList : public CTvxRecordList {
  TVX_DECLARE_SERIAL(CBNMB1ResultList)
 public:
  int GetCalcState() override;
  int GetKeptCalcState(int) override { return 0; }
  CTvxChangeView* GetChangeView(int index, bool existingOnly) override;

  // Table 1520 "N/M-diagram".
  void PrintTable(CHvnPrintFile& file);
  // The moment scale (world units of the force axis per kNm) and the figure
  // begun; 0 (scale 0, nothing begun) when the moments span less than 0.01.
  int SetupDiagram(CTvxDrawing& drawing);
  // The capacity and applied-moment curves with their axes and scales.
  void DrawDiagram(CTvxDrawing& drawing, const SectFigureColours& colours);
  // Under the printed diagram: the creep its concrete law holds (phi_ef =
  // phi / 2 stretches the parabola-rectangle, which lifts the capacity near
  // pure compression above EN 1992-1-1 6.1 without creep); nothing without creep.
  void PrintCreepNote(CHvnPrintFile& file);
  float GetScale() const { return m_scale; }

 private:
  float m_scale = 0.0f;
};

class CBStiB1ResultList : public CTvxRecordList {
  TVX_DECLARE_SERIAL(CBStiB1ResultList)
 public:
  int GetCalcState() override;
  int GetKeptCalcState(int) override { return 0; }
  // Table 1560 "Søylestivheter".
  void PrintTable(CHvnPrintFile& file);
};

// The grids of the two lists: view columns 0-5 the record's columns 0-5.
class CBNMB1ResultInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CBNMB1ResultInfo)
 public:
  void Attach(CKolmiru1TvxRec* root);
};

class CBStiB1ResultInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CBStiB1ResultInfo)
 public:
  void Attach(CKolmiru1TvxRec* root);
};
