#pragma once
// The minimum reinforcement of footings: one slab section geometry per
// concrete part of the footing (the problem's list 112, named by its part:
// "X", "Z", "Såle", "Mur", "Vegg"), whose minimum values (list 293) the
// engine's slab rules compute for the document's material; the values take
// their bar diameters from the part's first provided bar layer, else from
// the part's general reinforcement data. The table shows one row per part.
#include <string>
#include <vector>

#include "engine/concrete/geometry.h"
#include "engine/concrete/min_results.h"
#include "engine/concrete/min_values.h"
#include "engine/slabs/column_minimum.h"
#include "engine/slabs/punching_links.h"
#include "framework/records/change_view.h"
#include "framework/records/spread_info.h"

class CTvxRarovaKjor;

// The section geometry of a footing part: a slab strip 1000 mm wide with the
// part's thickness; column 11 the distance of its section from the top of
// the footing slab.
class CBDekkGeoGeoRec : public CBDekkTGTvxRec {
  TVX_DECLARE_SERIAL(CBDekkGeoGeoRec)
 public:
  enum Column { colDistance = 11 };
  void DescribeColumns(CTvxDataExchange& dx) override;
  // The bar-layer list that feeds the section's bottom (`first`) or top face,
  // by the part's name; 0 for a name of no part.
  int GetBarListId(bool first) const;
  // Section and material values worked out again for the thickness.
  void Refresh();

  float m_distance = 0;

 protected:
  CTvxRecord* CreateMinimumRecord() override;
};

// The minimum values of a footing part (record type 491) with the diameters
// the values are meant for.
class CMinArmGeoRec : public CMinArmDekEURec {
  TVX_DECLARE_SERIAL(CMinArmGeoRec)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override;
  // mm: the first layer of the part's bottom (top) bar list, else the
  // part's general reinforcement data; 0 without either.
  virtual float GetBottomBarDiameter();
  virtual float GetTopBarDiameter();

 private:
  float Diameter(bool bottom);
};

// The minimum table: one row per part of the root's geometries; view column
// 0 the part, 1 its distance, 2-9 the minimum values' columns 0-7.
class CMinArmInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CMinArmInfo)
 public:
  void AttachSource(CTvxDataSource* source) override;
  CTvxRecord* GetSubRecord(int viewColumn, CTvxRecord* rowRecord) override;
};

// Makes the geometries of the footing's parts (`parts`, each with its name
// and thickness) in the problem's list 112, keeping those already there
// under the same names, and lets each compute its minimum values with the
// document's material. False without a problem or material.
struct GeoPart {
  std::string name;
  double thickness = 0;
  double distance = 0;
};
bool GeoUpdateMinimum(CTvxRarovaKjor& root, const std::vector<GeoPart>& parts);

// The minimum-reinforcement results of the sections (list 261): the engine's
// EN rules, with the bar diameters of the section's own face lists, else of
// the general reinforcement data of the part's bar lists (a slab or plate
// part) or of the column.
class CKGenArmTvxRec;
class CBetongTverr;

// A section of another kind: the engine's base record, nothing taken over.
class CBTMinArmGeoRec : public CBTMinArmTvxRec {
  TVX_DECLARE_SERIAL(CBTMinArmGeoRec)
};

class CBTMinArmDekkeGeoRec : public CBTMinArmDekEURec {
  TVX_DECLARE_SERIAL(CBTMinArmDekkeGeoRec)
 public:
  // The general reinforcement record of the bar list of the section's bottom (1) or top (0) face.
  CKGenArmTvxRec* GetGenArmRecord(int side);
  void TakeBottomDiameter(CBetongTverr* section) override;
  void TakeTopDiameter(CBetongTverr* section) override;
};

class CBTMinArmPlateGeoRec : public CBTMinArmPlateEURec {
  TVX_DECLARE_SERIAL(CBTMinArmPlateGeoRec)
 public:
  CKGenArmTvxRec* GetGenArmRecord(int side);
  void TakeBottomDiameter(CBetongTverr* section) override;
  void TakeTopDiameter(CBetongTverr* section) override;
  // The link diameter: the section's first shear reinforcement, else the data's stirrup diameter.
  void TakeStirrupDiameter(CBetongTverr* section) override;
  void ComputeMinimum(CBetTGTvxRec* geometry, CBMatTvxRec* material, CBetongTverr* section, int tensionFaces) override;
};

// The column records take, in the engine's hook order, the stirrup, the
// side-1 and (rectangle only) the side-0 bar diameter.
class CBTMinArmRSoylGeoRec : public CBTMinArmR_SoyEURec {
  TVX_DECLARE_SERIAL(CBTMinArmRSoylGeoRec)
 public:
  CKGenArmTvxRec* GetGenArmRecord(int side);
  void TakeBottomDiameter(CBetongTverr* section) override;
  void TakeTopDiameter(CBetongTverr* section) override;
  void TakeStirrupDiameter(CBetongTverr* section) override;
};

class CBTMinArmSSoylGeoRec : public CBTMinArmS_SoyEURec {
  TVX_DECLARE_SERIAL(CBTMinArmSSoylGeoRec)
 public:
  CKGenArmTvxRec* GetGenArmRecord(int side);
  void TakeBottomDiameter(CBetongTverr* section) override;
  void TakeTopDiameter(CBetongTverr* section) override;
};

// The list-261 record of a section of `kind` (3 slab, 9 and 10 columns, 11 plate, any other the base).
CTvxRecord* GeoCreateSectionMinimum(int kind);

// The tree node of the minimum values (the root's node 2): its item shows the
// results image only while the minimum values of the last calculation hold,
// the section-check bit of the calculation state, not whenever anything was
// calculated.
class CGeoChangeViewMinArm : public CTvxChangeView {
  TVX_DECLARE_DYNAMIC(CGeoChangeViewMinArm)
 public:
  // The tree key under which the root record keeps it.
  static constexpr int kRootKey = 2;
  // 0 without a source, else the document's FOOTING_STATE_SECTION_CHECK bit.
  int GetCalcState() override;
};
