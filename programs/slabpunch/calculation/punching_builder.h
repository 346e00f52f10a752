#pragma once
// Builds the input of a slabpunch document as its forms enter it: slab
// thickness, concrete class, loaded area, loads, tension bars, openings and
// slab edges. The example writer and the tests use it.
#include "programs/slabpunch/calculation/run_record.h"

class CGjenBuilder {
 public:
  explicit CGjenBuilder(CTvxGjennomKjor* run) : m_run(run) {}

  void SetThickness(float h);
  // Strength class index of the material (5: C30/37).
  void SetStrengthClass(int index);
  // Rectangle `bx` (along X) by `hz` (along Z) at the origin.
  void SetLoadedArea(float bx, float hz);
  CTGPLastEURec* AddLoad(float n, float mx = 0, float mz = 0, float p = 0);
  // A layer of bars of direction 0 (X) or 3 (Z): diameter, cover, spacing, smallest spacing.
  CBTArmSGjRec* AddBars(int direction, float diameter, float cover, float spacing, float minSpacing = 0);
  // A rectangular opening `bx` by `hz` centred at (x, z).
  CBPlateUtsparing* AddOpening(float bx, float hz, float x, float z);
  // A slab edge on a side (kPunRight, kPunOver, kPunLeft, kPunUnder) at a coordinate.
  void SetEdge(int side, float at);
  // The punching formula of the form: 4 the inner column, 5 an edge or corner column.
  void SetFormula(int formula);

 private:
  CTvxGjennomKjor* m_run;
};
