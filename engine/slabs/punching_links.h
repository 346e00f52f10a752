#pragma once
// Punching shear links: the link record of a plate section (diameter, angle,
// spacing or count, one or two legs) with its areas and the spacing that
// gives an area, and the EN minimum values of the links of a slab
// (EN 1992-1-1 9.4.3 and (9.11)).
#include "framework/records/record.h"

// The spacing that gives `area` (mm2/m) beside `existing` with bars of
// `barArea`: rounded down to 10 mm up to 205 mm, to 25 mm above, and never
// below phi + 40.
float PunLinkSpacingForArea(float barArea, float area, float existing, float phi);

// The EN minimum link values of a slab of thickness h at depth d; false (no
// values) for a slab thinner than 200 mm.
struct PunLinkMinimum {
  float areaPerSlabArea = 0;  // mm2 per m2
  float radialSpacing = 0, tangentialInside = 0, tangentialOutside = 0;
};
bool PunEnLinkMinimum(float h, float d, float fck, float fyk, float alphaDegrees, PunLinkMinimum& out);

class CBTArmSkjaerRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CBTArmSkjaerRec)
 public:
  enum Column {
    colDiameter = 0,
    colAngle = 1,
    colSpacing = 2,
    colCount = 3,
    colWeight = 4,
    colArrangement = 5,
    colSingleLeg = 6,
    colOption = 7
  };

  void DescribeColumns(CTvxDataExchange& dx) override;
  // pi/4 phi² per link: one leg when column 6 is set, else two.
  float GetBarArea() const;
  // count x bar area, else bar area x 1000 / spacing, else 0.
  float GetArea() const;
  float GetWeightedArea() const { return GetArea() * 1.0f; }
  int AddCount(int n);
  int SetSpacingForArea(float area);

  float m_diameter = 0, m_angle = 90, m_spacing = 0;
  int m_count = 0;
  float m_weight = 0, m_arrangement = 0;
  int m_singleLeg = 0, m_option = 0;
};
