#pragma once
// The footing's design sections in the member road: a slab section of the
// part's geometry at each face of a footing member (the column or wall
// face), holding the bars the part was given, the section forces of every
// ultimate and serviceability combination in its combination records
// (list 134), the rows its member's statics object makes of them (lists 135
// and 136) and its minimum reinforcement (list 261).
#include <string>
#include <vector>

class CStavTvxElem;
class CTvxRecordList;
class CTvxTverrElem;
class CTGeomTvxRec;
class CKombTvxRec;
class CBDekkeTverr;
class CBMatTvxRec;

// The bottom bars of a section (mm): diameter, the distance of their centre
// from the bottom face, and spacing.
struct GeoSectionBars {
  float diameter = 0, centre = 0, spacing = 0;
};

// One combination's section forces at a section, kN and kNm per metre; the
// moment negative for tension at the bottom (the section tables' sign).
struct GeoSectionForce {
  CKombTvxRec* combination = nullptr;
  float mMax = 0, mMin = 0, vMax = 0, vMin = 0;
};

// Replaces the member's sections by one slab section at `x` (mm from the
// member's start) with the part's geometry and its provided bottom (and
// top) bars, the top bars' centre measured from the top face; null when the
// member cannot hold it.
CBDekkeTverr* GeoPlaceSlabSection(CStavTvxElem* member, float x, CTGeomTvxRec* geometry, const GeoSectionBars& bars,
                                  const GeoSectionBars& top = {});
// Writes the forces into the section's record of their combination (each
// extreme's companion the shear itself, no normal force); false without one.
bool GeoStoreSectionForce(CTvxTverrElem* section, const GeoSectionForce& force);
// The member's rows anew: its statics object's rows of every ultimate and
// every serviceability combination.
bool GeoMakeMemberRows(CStavTvxElem* member, const std::vector<CKombTvxRec*>& uls,
                       const std::vector<CKombTvxRec*>& sls);
// The section's minimum reinforcement (list 261) with the faces in tension
// (1 bottom, 2 top, 3 both).
bool GeoComputeSectionMinimum(CBDekkeTverr* section, CBMatTvxRec* material, int tensionFaces);
// The part's geometry of that name in the problem's geometry list (the last
// of the name), or null.
CTGeomTvxRec* GeoPartGeometry(CTvxRecordList* geometries, const std::string& name);
// The combinations of a design's actions, in their order.
template <class Actions>
std::vector<CKombTvxRec*> GeoCombinationsOf(const std::vector<Actions>& actions) {
  std::vector<CKombTvxRec*> combinations;
  for (const Actions& a : actions) combinations.push_back(a.combination);
  return combinations;
}
