#pragma once
// Walls as the section program sees them: a strip of 1 m of wall, its height
// the wall thickness, reinforced per metre at both faces (double wall) or in
// the middle (single wall). The wall geometry bases give the thickness
// (column 10) and the values of a slab strip; the wall sections keep the
// column engine's lists and their own bar lists (double: 251, 252, 254, 255;
// single: 251, 254) without stirrups; the wall members make them.
#include <functional>

#include "engine/slabs/column_geometry.h"
#include "engine/slabs/column_section.h"

enum SectWallKind : int { SECT_WALL = 12, SECT_WALL_DOUBLE = 13, SECT_WALL_SINGLE = 14 };

class CTvxDrawing;
// The colour of a colour-table entry of the program.
using SectColourTable = std::function<COLORREF(int entry)>;

// Wall geometry base (type 12): column 10 the wall thickness t.
class CBVeggTGTvxRec : public CBSoyTGTvxRec {
  TVX_DECLARE_SERIAL(CBVeggTGTvxRec)
 public:
  enum Column { colThickness = 10 };

  CBVeggTGTvxRec();

  void DescribeColumns(CTvxDataExchange& dx) override;
  int ComputeSectionValues(DWORD flags) override;
  int ComputeProperties(int argument) override;
  // The wall's minimum values (list 295) by the document's first material.
  int ComputeMinimumReinforcement(CTvxRecord* material) override;

  float GetThickness() const { return m_thickness; }

  // The figure of a metre of wall seen in plan: the wall with margins of a
  // tenth of the larger of 1000 mm and t at the sides, 2.5 times that above
  // and below in mode 1 (room for the labels of a sketch).
  void SetSketchWindow(CTvxDrawing& drawing, int mode);
  // The two faces, the cut lines of the metre dashed and, unless left out,
  // the thickness as a dimension line below the wall.
  void DrawSketch(CTvxDrawing& drawing, const SectColourTable& colours, bool label);

  float m_thickness = 200;
};

class CBVeggDobbGTvxRec : public CBVeggTGTvxRec {
  TVX_DECLARE_SERIAL(CBVeggDobbGTvxRec)
 public:
  CBVeggDobbGTvxRec();

 protected:
  CTvxRecord* CreateMinimumDataRecord() override;
};

class CBVeggEnkGTvxRec : public CBVeggTGTvxRec {
  TVX_DECLARE_SERIAL(CBVeggEnkGTvxRec)
 public:
  CBVeggEnkGTvxRec();

 protected:
  CTvxRecord* CreateMinimumDataRecord() override;
};

// Wall section base (kind 12): the column engine without stirrup records.
class CBVeggTverr : public CBSoyleTverr {
  TVX_DECLARE_SERIAL(CBVeggTverr)
 public:
  CBVeggTverr() { m_nOwnKind = SECT_WALL; }
  void OnUpdate(bool restoring) override;
  int SelectReinforcementSet(int set) override;
  CBTArmBoyleRec* GetStirrupList() override { return nullptr; }
  // The wall's minimum for the faces in tension `signCase` (the single wall
  // takes none: its minimum does not depend on them); FALSE without a
  // minimum record, geometry or material.
  int ComputeMinimumReinforcement(int signCase) override;
  // The first record of list 261 (made when the list is empty), or null.
  CBTMinArmTvxRec* GetWallMinimumRecord();

  // Design from the minimum: one layer per face set to the minimum, then each
  // row solved, 50 mm² per metre added to the faces until it holds. A wall
  // must not be slender (20028); the single wall must stay in compression (20030).
  int DesignReinforcement(CTvxRecord* row, int a) override;
  int CheckUltimate(CTvxRecord* row, int a) override;
  int CheckServiceability(CTvxRecord* row, int mode) override;
  // Walls carry no stirrups: shear rows need no work.
  int DesignShearRows(CTvxRecord*, int) override { return 1; }
  int CheckShearRows(CTvxRecord*, int) override { return 1; }
  // A metre of wall: the layers' diameters weighted by the bars per metre
  // their spacings give.
  float GetCrackBarDiameter(CBTArmStrekk* bars) override;
  int SetupBarLists(int classes, bool reset) override;
  int FitBars(float area, int face) override;

  static constexpr int kSlender = 20028;        // "Slankhetskriteriene i 5.8.3.1 er ikke oppfylt. ..."
  static constexpr int kNotCompressed = 20030;  // "Programmet forutsetter trykk i hele tverrsnittet ..."

 protected:
  CTvxRecord* CreateOwnRecord(int listId) override;
  // The layers the design fills, in order, each with the face argument of
  // the minimum, the minimum column of its diameter and the general data's
  // column of its cover.
  struct WallLayer {
    CBTArmStrekk* list;
    bool face2;
    int diameterColumn;
    int coverColumn;
  };
  virtual std::vector<WallLayer> DesignLayers() { return {}; }
  // Which faces the rows put in tension (the single wall tests both states).
  virtual int ClassifyRows();
  // The single wall's test that a row keeps the whole section compressed.
  virtual bool KeepsCompression(CTvxRecord* /*row*/) { return true; }
  // The rows of a pass that are slender or leave tension in a single wall: the first fault, else 0.
  int CheckRows(CTvxRecordList* rows, CTvxRecord* row, int a, bool slenderness);
  int DesignRow(CTvxRecord* row);
  void GatherLayers(CBTArmStrekk* list, BetSolverLayers& layers);
};

// Double-reinforced wall: the face-0 lists 252/255 and the face-1 lists 251/254.
class CBVeggDobbelTverr : public CBVeggTverr {
  TVX_DECLARE_SERIAL(CBVeggDobbelTverr)
 public:
  CBVeggDobbelTverr() { m_nOwnKind = SECT_WALL_DOUBLE; }
  void OnUpdate(bool restoring) override;
  int SelectReinforcementSet(int set) override;
  int ClearRequiredReinforcement() override;
  int CopyProvidedToRequired() override;
  int CopyRequiredToProvided() override;
  CBTArmStrekk* GetFaceList(int face) override { return face ? m_pLayer2 : m_pLayer1; }
  float GetReinforcementArea(int face) override;
  int GatherSection(BetColumnSection& section) override;
  CBTArmStrekk* GetTensionBarList(bool positive) override { return positive ? m_pLayer1 : m_pLayer2; }

 protected:
  const std::vector<int>& GetOwnListIds() const override;
  CTvxRecord* CreateOwnRecord(int listId) override;
  std::vector<WallLayer> DesignLayers() override;
  CBTArmStrekk* m_pLayer1 = nullptr;
  CBTArmStrekk* m_pLayer2 = nullptr;
};

// Single-reinforced wall: one central layer, lists 251 and 254 (face flag 1).
class CBVeggEnkelTverr : public CBVeggTverr {
  TVX_DECLARE_SERIAL(CBVeggEnkelTverr)
 public:
  CBVeggEnkelTverr() { m_nOwnKind = SECT_WALL_SINGLE; }
  void OnUpdate(bool restoring) override;
  int SelectReinforcementSet(int set) override;
  int ClearRequiredReinforcement() override;
  int CopyProvidedToRequired() override;
  int CopyRequiredToProvided() override;
  CBTArmStrekk* GetFaceList(int) override { return m_pLayer; }
  float GetReinforcementArea(int face) override;
  int GatherSection(BetColumnSection& section) override;
  CBTArmStrekk* GetTensionBarList(bool) override { return m_pLayer; }

 protected:
  const std::vector<int>& GetOwnListIds() const override;
  CTvxRecord* CreateOwnRecord(int listId) override;
  std::vector<WallLayer> DesignLayers() override;
  int ClassifyRows() override;
  bool KeepsCompression(CTvxRecord* row) override;
  CBTArmStrekk* m_pLayer = nullptr;
};

class CBVeggStav : public CBSoyStavTvxElem {
  TVX_DECLARE_SERIAL(CBVeggStav)
 public:
  CBVeggStav() { m_nOwnKind = SECT_WALL; }
};

class CBVeggDobbelStav : public CBVeggStav {
  TVX_DECLARE_SERIAL(CBVeggDobbelStav)
 public:
  CBVeggDobbelStav() { m_nOwnKind = SECT_WALL_DOUBLE; }

 protected:
  CTvxRecord* CreateSection() override { return new CBVeggDobbelTverr; }
};

class CBVeggEnkelStav : public CBVeggStav {
  TVX_DECLARE_SERIAL(CBVeggEnkelStav)
 public:
  CBVeggEnkelStav() { m_nOwnKind = SECT_WALL_SINGLE; }

 protected:
  CTvxRecord* CreateSection() override { return new CBVeggEnkelTverr; }
};
