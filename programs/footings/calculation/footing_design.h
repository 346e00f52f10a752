#pragma once
// The concrete design of a footing slab under a column or wall: per plan
// direction the two cantilevers from the column (wall) faces to the edges,
// loaded by the contact pressure of each ultimate combination less the
// weight of the footing and the soil on it. It designs the bottom bars of
// each direction (bending by the stress block, at least the minimum of
// 9.2.1.1) and fills the results: per face the capacity result (moment,
// capacity, strains, one-way shear at d from the face) and the crack result
// of the quasi-permanent combinations (7.3.4), and per ultimate combination
// of the rectangular foundation the punching summary, which the footing's
// plate member checks from the column's section forces (footing_plate.h).
#include <string>
#include <vector>

#include "programs/footings/model/result_infos.h"

class CTvxRarovaKjor;
class CRarovaProblem;
class CGFundProblem;
class CBMatGeotRec;
class CKombGeoRec;
class CTvxRecordList;
struct BetColumnBarGroup;

// Concrete warnings of the design (the document's table, index 0): no bar
// size leaves the clear distance between the bars, and a check after the
// design that the designed bars do not meet.
inline constexpr unsigned GEO_WARN_NO_BUILDABLE_BARS = 0x80000;
inline constexpr unsigned GEO_WARN_DESIGN_CRACK = 0x100000;
// The bottom bars were raised above what bending needs for the slab to carry
// its shear without shear reinforcement.
inline constexpr unsigned GEO_WARN_DESIGN_SHEAR = 0x200000;

// The least bars (mm2/m, from `area` up) of a strip 1000 wide at depth d
// without shear reinforcement whose shear resistance (6.2.2(1)) carries
// `shear` (kN/m); at most rho_l = 0.02, answered also when even that does not.
double GeoShearCarryingArea(CBMatGeotRec& m, double d, double shear, double area);

class GeoFootingDesign {
 public:
  explicit GeoFootingDesign(CTvxRarovaKjor& root);

  // A pad or a strip with its material: what the design can work on.
  bool IsReady() const { return m_material && !m_directions.empty(); }
  // Writes the bottom bars of each direction; false when a direction needs
  // compression reinforcement (Failure() names it).
  bool DesignReinforcement();
  // The message of what stopped the design or the column check, 0 when
  // nothing did: the design only finds it, its caller tells the user.
  UINT Failure() const { return m_failure; }
  // Every direction has bottom bars to check.
  bool HasBars() const;
  // Fills the wanted result lists; the result bits made.
  int MakeResults(bool capacity, bool crack, bool punching, bool column = false);
  // The section geometry of each direction with its minimum values.
  bool UpdateMinimum();
  // The design sections on the footing members: one at each face with the
  // face actions of every ultimate and serviceability combination, the rows
  // of their members and their minimum reinforcement.
  bool MakeSectionRows(bool column = false);
  // The column's sections at its foot (member 4), when `column` (the column
  // check is chosen): a rectangle bent about z with the starter bars of list
  // 1052 and about x with those of 1053, a circle once with all its bars;
  // each on a column geometry of its own after the parts' ones, with the
  // foot actions of every ultimate and serviceability combination, the
  // column's rows and its minimum. Without the check the column holds none.
  bool MakeColumnSections(bool column);

  // ---- the pieces, for the tests and the results
  struct Direction {
    std::string name;    // "X" or "Z"
    int bottomList = 0;  // the bar list of its bottom bars
    double width = 0;    // along the direction (mm)
    double length = 0;   // across it (mm)
    double centre = 0;   // the column's (wall's) centre along it
    double extent = 0;   // the column's (wall's) size along it
    double d = 0;        // effective depth of its bottom bars
    double area = 0;     // provided bars (mm2/m)
    double diameter = 0, cover = 0, spacing = 0;
  };
  // The design actions of one combination: the column (wall) force, the
  // base eccentricity of each direction and the uniform downward load.
  struct Actions {
    CKombGeoRec* combination = nullptr;
    double n = 0;           // kN (per metre for the strip), downward
    double mx = 0, mz = 0;  // kNm at the footing's underside about x and z
    double e[2] = {0, 0};   // mm from the middle of each direction
    double total = 0;       // n with the weights
    double w = 0;           // kN/m2 of footing and soil
  };
  const std::vector<Direction>& GetDirections() const { return m_directions; }
  std::vector<Actions> GetActions(int type) const;
  // The face actions of direction `i` at its low (first) or high face.
  struct Face {
    double moment = 0, shear = 0;
  };
  Face FaceActions(const Actions& a, int direction, bool high) const;
  // The distance (mm) from the column face of the perimeter that governed
  // the last punching check over the ultimate combinations (the highest vEd
  // / vRd,c, kept by the footing's plate); 0 when none was checked.
  double GoverningPunchingDistance() const;
  double MeanDepth() const;

  // The actions at the column's foot (the footing's top) of one ultimate
  // combination, split into the permanent (g) and the variable (q) rows:
  // N downward (kN, the column's weight below ground with the permanent
  // part), and per bending direction (0 about z, 1 about x) the moment (kNm)
  // and the horizontal force (kN) at the foot.
  struct ColumnActions {
    CKombGeoRec* combination = nullptr;
    double ng = 0, nq = 0;
    double mg[2] = {0, 0}, mq[2] = {0, 0}, h[2] = {0, 0};
  };
  std::vector<ColumnActions> GetColumnActions(int type = 0) const;
  // The column's rows of one bending direction (0 about z with the bars of
  // the left and right faces, 1 about x with those of the upper and lower
  // faces, 2 the resultant of a circular column with all its bars), one per
  // ultimate combination (kN, kNm; N negative in compression); false when
  // the engine cannot check the section (the message has been shown).
  // `quiet`: a trial of the design, which shows no message and raises no
  // warning.
  bool CheckColumn(int direction, std::vector<GeoColumnRow>& rows, bool quiet = false) const;
  // The same with the bar groups given (a rectangle's on both faces alike).
  bool CheckColumnBars(int direction, const std::vector<BetColumnBarGroup>& groups, std::vector<GeoColumnRow>& rows,
                       bool quiet = false) const;
  // The starter bars of the column check in design mode: per bending
  // direction one group of the column's general diameter and cover, the
  // fewest bars on each face (around a circle) that carry every ultimate
  // combination and give the sections' minimum. The bars are designed in the
  // provided layers of the column's sections at its foot and then copied
  // into the starter bar lists (CopyColumnBarsFromSections); false without
  // the column's sections.
  bool DesignColumnBars();
  // The column's sections in list order into the starter bar lists: a
  // rectangle's last section into list 1053, every other into 1052; a
  // circle's into 1052.
  bool CopyColumnBarsFromSections();
  // The bending directions the column is checked in, by its shape.
  std::vector<int> ColumnDirections() const;

 private:
  mutable UINT m_failure = 0;
  // One pass of the bottom bars' design on the depths the directions hold.
  bool DesignBottomBars();
  // The largest crack width over wmax of the quasi-permanent combinations
  // at both faces of a direction with the bars given (0 without any).
  double CrackUtilisation(int direction, double diameter, double spacing, double d) const;
  // The bottom bar size of the general reinforcement data.
  double GeneralDiameter(const Direction& dir) const;
  void ReadBars(Direction& dir) const;
  bool MakeCapacity(CTvxRecordList* list);
  bool MakeCrack(CTvxRecordList* list);
  bool MakePunching(CTvxRecordList* list);
  bool MakeColumn(CTvxRecordList* list);
  void Warn(unsigned bit) const;

  CTvxRarovaKjor& m_root;
  CRarovaProblem* m_problem = nullptr;
  CGFundProblem* m_padProblem = nullptr;
  CBMatGeotRec* m_material = nullptr;
  std::vector<Direction> m_directions;
  double m_thickness = 0, m_depth = 0;
  double m_columnX = 0, m_columnZ = 0;  // the pad's column sizes
  int m_formula = 4;
  bool m_pad = false;
};
