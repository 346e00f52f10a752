#pragma once
// The backfill behind a retaining wall (list 903): the soil material base
// with the passive-pressure choice, the roughness between wall and backfill
// and the wall friction, one class per kind with its active, passive and
// at-rest earth-pressure coefficients.
#include "programs/footings/analysis/soil/subsoil.h"

// Error bits of the coefficients.
enum BackfillErrorBits : int {
  BACKFILL_ERR_TOO_STEEP = 1,    // the slope is at least as steep as the friction allows
  BACKFILL_ERR_NO_PASSIVE = 128,  // the kind has no passive coefficient
};

// Active coefficient of a rough wall behind a sloping backfill: KA =
// 1 / (t sqrt((1 + r)(1 - n)) + sqrt(1 + t^2))^2 with n = tg beta / t; 0 with
// the steepness bit when n >= 1.
double ActiveEarthPressureCoefficient(double tanPhiDesign, double roughness, double tanBeta, int& errors);
// Passive coefficient of a smooth wall and level ground: (t + sqrt(t^2 + 1))^2.
double PassiveEarthPressureCoefficient(double tanPhiDesign);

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

  int m_passive = 0;
  float m_roughness = 0.0f;
  float m_wallFriction = 0.0f;

 protected:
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

 protected:
  virtual double ActiveRoughness();
};

class CGLeireBakRec : public CGJordBakRec {
  TVX_DECLARE_SERIAL(CGLeireBakRec)
 public:
  CGLeireBakRec() { m_kind = SOIL_CLAY_JANBU; }
  double GetAtRestCoefficient(double tanBeta) override;
  bool UsesCohesion() const override { return true; }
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
