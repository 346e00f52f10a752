#pragma once
// The concrete design of the retaining wall: the stem as a cantilever from
// the slab and the toe and heel as cantilevers from the stem's faces, per
// metre of wall. The section forces of each combination are those of its
// factored loads (self weight, soil, earth pressure, the user's loads and
// the terrain load at rest) together with the ground pressure that holds
// them in equilibrium. The sections are those of the wall's model: the toe
// at the stem's front face, the heel at its back face, the stem at up to
// four levels from the top of the slab with its thickness tapering. The
// design writes one bar layer per face (slab bottom 1047 and top 1048, stem
// back 1049 and front 1050); the checks fill per section the capacity
// result (bending by the stress block, shear at d by 6.2.2) and the crack
// result of the quasi-permanent combinations (7.3.4).
//
// Units: mm, kN/m, kNm/m, kN/m2.
#include <string>
#include <vector>

#include "platform/core/types.h"

class CTvxRarovaKjor;
class CGStotteProblem;
class CBMatGeotRec;
class CKombGeoRec;
class CTvxRecordList;

class GeoWallDesign {
 public:
  explicit GeoWallDesign(CTvxRarovaKjor& root);

  // A wall with a valid geometry and a material.
  bool IsReady() const { return m_wall && m_material && !m_sections.empty(); }
  // Writes the four faces' bars; false when a section needs compression
  // reinforcement (Failure() names it).
  bool DesignReinforcement();
  // The message of what stopped the design, 0 when nothing did: the design
  // only finds it, its caller tells the user.
  UINT Failure() const { return m_failure; }
  // The slab's bottom and the stem's back face have bars to check.
  bool HasBars() const;
  // Fills the wanted result lists; the result bits made.
  int MakeResults(bool capacity, bool crack);
  // The geometries of the slab ("Såle", its thickness) and the stem ("Mur",
  // its thickness at the foot) with their minimum values.
  bool UpdateMinimum();
  // The design sections on the wall's members: the toe at the stem's front
  // face, the heel at its back face and the stem at its foot, each with the
  // bars of its two faces, its forces of every ultimate and serviceability
  // combination, its member's rows and its minimum reinforcement.
  bool MakeSectionRows();

  // The parts of the wall.
  enum Part { PART_TOE = 0, PART_HEEL = 1, PART_STEM = 2 };
  // A face's bars: face 0 the slab's bottom or the stem's back, face 1 the
  // slab's top or the stem's front.
  struct Face {
    int list = 0;
    double diameter = 12, cover = 50, spacing = 0, area = 0;
  };
  // A result section: its part, its position along the part's member (the
  // toe from the front edge, the heel from the stem's axis, the stem from the
  // underside of the slab) and its thickness.
  struct Section {
    int part = PART_TOE;
    double position = 0;
    double thickness = 0;
    // The distance shown in the results (along the slab from the front
    // edge; on the stem from the underside of the slab).
    double distance = 0;
    double Depth(const Face& face) const { return thickness - face.cover - face.diameter / 2; }
  };
  // The forces of one combination at a section: the moment positive with
  // tension at face 0, the shear at d from the face (stem: above the level).
  struct Forces {
    double moment = 0, shear = 0;
  };
  struct Actions {
    CKombGeoRec* combination = nullptr;
    double n = 0;            // the ground's reaction (kN/m, upward)
    double e = 0;            // its eccentricity from the slab's middle, towards the back (mm)
    std::vector<Forces> at;  // per section
  };

  const std::vector<Section>& GetSections() const { return m_sections; }
  const Face& GetFace(int part, int face) const { return m_faces[part == PART_STEM ? 2 + face : face]; }
  // The actions of every combination of the type with each row at its
  // largest factor; with `variants` instead those of the mixes of its rows'
  // smallest and largest factors that give a section its largest or its
  // smallest moment or its largest shear (wall_variant_search.h), in the
  // order the mixes are tried (the all-largest first), one entry each: every
  // extreme the design takes over all mixes lies among them.
  std::vector<Actions> GetActions(int type, bool variants = false) const;
  // The name of a section's part ("Såle" or "Mur").
  static std::string PartName(int part);

 private:
  UINT m_failure = 0;
  void ReadFaces();
  void BuildSections();
  // The face's bar size of the general reinforcement data.
  double GeneralDiameter(int faceIndex) const;
  // The largest crack width over wmax (7.3.4) of the combinations `sls` at
  // the sections where face `faceIndex` is in tension, with the bars given.
  double CrackUtilisation(const std::vector<Actions>& sls, int faceIndex, double diameter, double spacing) const;
  bool MakeCapacity(CTvxRecordList* list);
  bool MakeCrack(CTvxRecordList* list);
  void Warn(unsigned bit) const;

  CTvxRarovaKjor& m_root;
  CGStotteProblem* m_wall = nullptr;
  CBMatGeotRec* m_material = nullptr;
  Face m_faces[4];
  std::vector<Section> m_sections;
};
