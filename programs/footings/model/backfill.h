#pragma once
// The backfill behind a retaining wall (list 903): the soil material base
// with the passive-pressure choice, the roughness between wall and backfill
// and the wall friction, one class per kind with its active, passive and
// at-rest earth-pressure coefficients.
#include "engine/geotechnics/earth_pressure.h"
#include "programs/footings/model/subsoil.h"

class CLastGeoRec;
class CStavTvxElem;
class CKnuteTvxElem;

// What the earth-pressure loads need of the retaining wall (mm, per metre
// of wall): its columns and the members and slab edge the loads go on.
struct WallGeometry {
  double H = 0, D = 0, hw = 0, B = 0, b = 0, c = 0, t = 0, tanBeta = 0;
  CStavTvxElem* stem = nullptr;
  CStavTvxElem* toe = nullptr;
  CStavTvxElem* heel = nullptr;
  CKnuteTvxElem* front = nullptr;  // the slab's front edge, about which the passive pressure balances

  double AxisX() const { return b + c / 2; }
  double HeelLength() const { return B - b - c; }
  // The height of the vertical plane through the slab's rear edge up to the backfill surface.
  double VirtualHeight() const { return H + HeelLength() * tanBeta; }
};

class CGJordBakRec : public CGJordMatRec {
  TVX_DECLARE_SERIAL(CGJordBakRec)
 public:
  enum { colPassive = 8, colRoughness = 9, colWallFriction = 10 };

  void DescribeColumns(CTvxDataExchange& dx) override;

  // Passive coefficient (0 with bit 128 where the kind has none).
  virtual double GetPassiveCoefficient(int& errors);
  // At-rest coefficient for the backfill slope tg beta.
  virtual double GetAtRestCoefficient(double tanBeta);
  virtual bool UsesCohesion() const { return false; }
  bool IsPassiveUsed() const { return m_passive == 1; }

  // The loads of the wall's calculated cases. `corrected` writes the
  // variant that stands in the correction case (active pressure negated);
  // error bits (the slope too steep) come back in `errors`.
  virtual bool AddActivePressure(CLastGeoRec* loadCase, const WallGeometry& wall, bool corrected, int& errors);
  // The soil on the slab, the water's uplift under it and the friction of the backfill on the wall.
  virtual bool AddSoilWeight(CLastGeoRec* loadCase, CLastGeoRec* activeCase, const WallGeometry& wall, bool corrected);
  // The at-rest pressure on the stem above the slab (the concrete's case);
  // `corrected` adds it instead over the height of the active pressure it
  // replaces (the virtual back from the slab's underside).
  bool AddAtRestPressure(CLastGeoRec* loadCase, const WallGeometry& wall, bool corrected);
  // The at-rest pressure of a terrain load `p` (kN/m2) on the stem above the
  // slab and the load itself on the heel; `corrected`: the pressure alone,
  // over the whole stem as the active pressure it replaces.
  bool AddTerrainLoadAtRest(CLastGeoRec* loadCase, double p, const WallGeometry& wall, bool corrected);
  // The active pressure of the combination's terrain load `p` (the whole
  // undrained pressure for clay) over the height `h`. `p` comes factored;
  // the soil's own part of the clay's pressure takes `soilFactor`.
  virtual bool AddCombinationPressure(CLastGeoRec* loadCase, double p, double h, const WallGeometry& wall,
                                      bool corrected, int& errors, double soilFactor);

  int m_passive = 0;
  float m_roughness = 0.0f;
  float m_wallFriction = 0.0f;

 protected:
  // The soil weights of every kind (not the uplift or friction).
  bool AddSoilColumns(CLastGeoRec* loadCase, const WallGeometry& wall);
  // Linear from nothing at the front edge to the full water pressure at the rear.
  void AddWaterUplift(CLastGeoRec* loadCase, const WallGeometry& wall);
  bool AddAtRestOnVirtualBack(CLastGeoRec* loadCase, const WallGeometry& wall);
  int SharedColumnCount() const override { return 11; }
};

class CGSandBakRec : public CGJordBakRec {
  TVX_DECLARE_SERIAL(CGSandBakRec)
 public:
  CGSandBakRec() { m_kind = SOIL_SAND_JANBU; }
  double GetPassiveCoefficient(int& errors) override;
  double GetAtRestCoefficient(double tanBeta) override;
  // Active coefficient with the record's roughness (0 with bit 1 when too steep).
  virtual double GetActiveCoefficient(double tanBeta, int& errors);
  bool AddActivePressure(CLastGeoRec* loadCase, const WallGeometry& wall, bool corrected, int& errors) override;
  bool AddSoilWeight(CLastGeoRec* loadCase, CLastGeoRec* activeCase, const WallGeometry& wall, bool corrected) override;
  bool AddCombinationPressure(CLastGeoRec* loadCase, double p, double h, const WallGeometry& wall, bool corrected,
                              int& errors, double soilFactor) override;

  // The friction force of the last calculation (kN/m, negative downward) and the heel length it acts at.
  double m_friction = 0;
  double m_frictionHeel = 0;

 protected:
  virtual double ActiveRoughness();
};

class CGLeireBakRec : public CGJordBakRec {
  TVX_DECLARE_SERIAL(CGLeireBakRec)
 public:
  CGLeireBakRec() { m_kind = SOIL_CLAY_JANBU; }
  double GetAtRestCoefficient(double tanBeta) override;
  bool UsesCohesion() const override { return true; }
  // The undrained active pressure is the combination's; the wall's own case stays empty.
  bool AddActivePressure(CLastGeoRec* loadCase, const WallGeometry& wall, bool corrected, int& errors) override;
  bool AddSoilWeight(CLastGeoRec* loadCase, CLastGeoRec* activeCase, const WallGeometry& wall, bool corrected) override;
  bool AddCombinationPressure(CLastGeoRec* loadCase, double p, double h, const WallGeometry& wall, bool corrected,
                              int& errors, double soilFactor) override;
};

// After the chart of EN 1997-1 C.1: the roughness from the wall friction.
class CGDiagramBakRec : public CGSandBakRec {
  TVX_DECLARE_SERIAL(CGDiagramBakRec)
 public:
  double GetAtRestCoefficient(double tanBeta) override;

 protected:
  double ActiveRoughness() override;
};

// After C.2: computes as sand.
class CGNumeriskBakRec : public CGSandBakRec {
  TVX_DECLARE_SERIAL(CGNumeriskBakRec)
};

// A new backfill record of the kind (sand for kind 2 and unknown ones).
CGJordBakRec* CreateBackfill(int kind);
