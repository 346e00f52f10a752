#pragma once
// The soil material base (kind, partial factors, unit weight, tan(fi),
// cohesion, undrained strength, attraction, largest pressure on rock) and
// the subsoil records under a footing (list 902), one class per soil kind
// with its bearing-capacity formula (bearing_capacity.h), and the soil
// check of a rectangular footing under one load variant.
#include <memory>

#include "framework/records/record.h"
#include "platform/core/data_object.h"
#include "engine/geotechnics/bearing_capacity.h"

class CGJordMatFaktRec;
class CStabilEnveisRec;
class CStabilToveisRec;

// Soil kinds of column 0 (texts from string 1612).
enum SoilKind : int {
  SOIL_SAND_JANBU = 0,
  SOIL_CLAY_JANBU = 1,
  SOIL_ROCK = 2,
  SOIL_BACKFILL_C1 = 3,
  SOIL_BACKFILL_C2 = 4,
  SOIL_UNDRAINED_D3 = 5,
  SOIL_DRAINED_D4 = 6,
};

// Text of the advice against annex D in the Norwegian annex.
inline constexpr UINT IDS_SOIL_ANNEX_D_ADVICE = 3425;
// Text of the refusal of a pad or strip on rock (only a wall's soil action
// knows rock).
inline constexpr UINT IDS_SOIL_ROCK_UNDER_FOOTING = 3437;

class CGJordMatRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CGJordMatRec)
 public:
  enum Column {
    colKind = 0,
    colFactors = 1,
    colWeight = 2,
    colTanPhi = 3,
    colCohesion = 4,
    colUndrained = 5,
    colAttraction = 6,
    colRockPressure = 7,
  };

  void DescribeColumns(CTvxDataExchange& dx) override;
  void CopyFrom(CTvxRecord* oldRecord) override;

  // 3425 for the drained kind under the Norwegian annex, which advises
  // against annex D (the recommended values use it as they are), else 0.
  virtual UINT GetSoilMessage() const;
  // The column's value, divided by its partial factor when factored.
  float GetDesignValue(int column, bool factored);
  // The factor of the partial-factor record that belongs to a column (1.0
  // for columns without one or without the record).
  float GetPartialFactor(int column);
  CGJordMatFaktRec* GetFactorRecord();
  void SetFactorRecord(CGJordMatFaktRec* factors);
  int GetKind() const { return m_kind; }

  int m_kind = 0;
  CTvxRecordPtr m_factors;
  float m_weight = 20.0f;
  float m_tanPhi = 0.8f;
  float m_cohesion = 0.0f;
  float m_undrained = 0.0f;
  float m_attraction = 0.0f;
  float m_rockPressure = 1000.0f;

 protected:
  // The number of leading columns a record of another kind takes over.
  virtual int SharedColumnCount() const { return 8; }
};

// The actions on a footing in one variant and its geometry.
struct FootingSoilActions {
  double n = 0;                  // kN (negative: compression)
  double hB = 0;                 // kN across (B direction)
  double hL = 0;                 // kN along (L direction)
  double mB = 0;                 // kNm about the centre turning in the B direction
  double mL = 0;                 // kNm about the centre turning in the L direction
  double width = 0;              // B (mm)
  double length = 0;             // L (mm); 0 for a strip per metre
  double depth = 0;              // D (mm)
  double waterAboveBase = -1e9;  // Dw (mm)
};

// What the check found: effective dimensions, ground pressure, capacity,
// sliding resistance and the warning bits (ORed).
struct FootingSoilResult {
  double effB = 0, effL = 0;
  double eB = 0, eL = 0;  // m
  double pressure = 0;    // kN/m2 on the effective area
  double capacity = 0;    // kN/m2
  double sliding = 0;     // kN
  double utilisation = 0;
  int errors = 0;
  // Errors (bits below 0x100) stop the soil step of the combination.
  bool Stopped() const { return (errors & 0xFF) != 0; }
};

// The effective width from an eccentricity: B - 2|e|, with the bits for an
// eccentricity at or beyond the half width and for no compression.
double FootingEffectiveWidth(double width, double moment, double n, double& e, int& errors);

class CGJordUnderRec : public CGJordMatRec {
  TVX_DECLARE_SERIAL(CGJordUnderRec)
 public:
  enum { colRoughness = 8 };

  void DescribeColumns(CTvxDataExchange& dx) override;
  // The subsoil data under the foundations' soil format.
  bool CanCopyData() override { return true; }
  std::unique_ptr<CTvxDataObject> CreateClipboardData() override;
  void Paste(const CTvxDataObject& data) override;

  // The bearing capacity on the effective footing B' x L' (L' = 0 one-way);
  // b and l are the full footing (Janbu clay uses them).
  struct Input {
    double n = 0, hB = 0, hL = 0;
    double b = 0, l = 0, effB = 0, effL = 0;
    double depth = 0, waterAboveBase = -1e9;
  };
  virtual bool HasBearingFormula() const { return false; }
  virtual BearingResult BearingCapacity(const Input&) { return {}; }
  // Whether the formula gives a sliding resistance (the clay family); the
  // drained soils (sand family) slide on V'd tan(phi'd), and the Janbu sand
  // also limits the mobilised roughness in its bearing formula.
  virtual bool GivesSlidingResistance() const { return false; }
  // Whether the formula is one-directional and takes each direction's
  // horizontal force on its own (Janbu's sand); the others take the
  // resultant of both.
  virtual bool SplitsHorizontalForce() const { return false; }
  // The drained sliding resistance of the vertical force n (kN or kN/m).
  double DrainedSlidingResistance(double n);
  // The roughness a bearing formula mobilises under (n, h) on a strip of the
  // width, as a share of the largest the soil allows (0 where the formula
  // has no such limit).
  virtual double RoughnessUse(double /*n*/, double /*h*/, double /*width*/) { return 0; }

  // The soil action of one pass of a combination on the record's sums:
  // effective width (and length), capacity for a geotechnical combination
  // (type 6), and the record's envelope update. Error bits below 0x100 end
  // the step with false; all bits are ORed into `errors`.
  virtual bool CalcSoilActionTwoWay(double depth, double width, double length, double waterAboveBase,
                                    CStabilToveisRec* record, int type, int& errors);
  // The one-way footing (per metre). `correction` is the wall's earth-
  // pressure correction factor: handed in as 0 under a retaining wall it may
  // be computed here; otherwise it is left as it came.
  virtual bool CalcSoilActionOneWay(double depth, double width, double waterAboveBase, CStabilEnveisRec* record,
                                    int type, int& errors, double& correction);
  // Whether the factors are the Eurocode's recommended ones (annex 0).
  bool UsesRecommendedValues();
  // The subsoil belongs to a retaining wall's problem.
  bool IsUnderRetainingWall();

  // The soil check of a footing under one variant: effective dimensions,
  // capacity (only for geotechnical combinations, type 6) and the
  // utilisation bits. Every warning of the pass is ORed into the result.
  virtual FootingSoilResult CheckFooting(const FootingSoilActions& actions, int combinationType);

  // The least capacity (kN/m2) that any load within the box can give on a
  // footing B x L (mm), and the sliding resistance's least form min(strength,
  // perN |N|) (kN; strength infinite for the sand family); false where the
  // formula has no proven bound (then every variant must be tried).
  virtual bool BoundsBearing() const { return false; }
  // Whether LeastBearing reads the box's largest |H|/|N| (its slope): a
  // bound works that ratio out before the capacity only where it does.
  virtual bool LeastBearingUsesSlope() const { return false; }
  // Whether LeastBearing reads the slope at all: where it is not worked out
  // first, a bound may work it out when the bearing is not shown without it.
  virtual bool LeastBearingReadsSlope() const { return LeastBearingUsesSlope(); }
  virtual bool LeastBearing(const BearingBox&, double /*width*/, double /*length*/, double /*depth*/,
                            double /*waterAboveBase*/, double& /*capacity*/, double& /*strength*/, double& /*perN*/) {
    return false;
  }
  // A least capacity that falls linearly with the load's own |H| (kN):
  // capacity >= atZero - perH |H| for every load of the box; false where the
  // formula gives none.
  virtual bool LinearLeastBearing(const BearingBox&, double /*depth*/, double /*waterAboveBase*/, double& /*atZero*/,
                                  double& /*perH*/) {
    return false;
  }
  // Lines that bound the capacity together: every load of the box whose |H|
  // is at least `hLeast` has a capacity of at least the least of atZero -
  // perH |H| over them; false where the formula gives none. One line
  // (LinearLeastBearing) unless the formula gives closer ones.
  virtual bool LeastBearingLines(const BearingBox& box, double depth, double waterAboveBase, double /*hLeast*/,
                                 std::vector<BearingLine>& lines) {
    BearingLine line;
    if (!LinearLeastBearing(box, depth, waterAboveBase, line.atZero, line.perH)) return false;
    lines.assign(1, line);
    return true;
  }
  // How fast the capacity may change over the box (BearingLogSlopes);
  // false where the formula gives no proven slopes.
  virtual bool LogBearingSlopes(const BearingBox&, double /*depth*/, double /*waterAboveBase*/, BearingLogSlopes&) {
    return false;
  }
  // The capacity against the same area's without a horizontal force: q >=
  // q(|H| = 0) times the least over the pieces of rise - fall |H| / |H|max
  // for every load of the box; false where the formula gives none.
  virtual bool ForceFalls(const BearingBox&, double /*depth*/, double /*waterAboveBase*/,
                          std::vector<ForceFall>& /*falls*/) {
    return false;
  }
  // ForceFalls' piece `piece` (of `pieces`, its pieces first, 8 each time
  // finer) drawn again in eight: the falls that may stand for it.
  virtual bool FinerForceFalls(const BearingBox&, double /*depth*/, double /*waterAboveBase*/, int /*pieces*/,
                               int /*piece*/, std::vector<ForceFall>& /*falls*/) {
    return false;
  }
  // One way, where the capacity is a non-increasing function of |H| / B'
  // alone for every load with |H| <= 0.4 |N| (D.3): the least |H| (kN) of a
  // load of the box whose capacity lies below `capacity`; false where the
  // formula is not such.
  virtual bool ForceBelowCapacity(const BearingBox&, double /*depth*/, double /*waterAboveBase*/, double /*capacity*/,
                                  double& /*force*/) {
    return false;
  }
  // The capacity of one load as the check of a variant computes it.
  BearingResult BearingOf(double n, double hB, double hL, double width, double length, double effB, double effL,
                          double depth, double waterAboveBase) {
    return BearingOnArea(n, hB, hL, width, length, effB, effL, depth, waterAboveBase);
  }

  float m_roughness = 0.7f;

 protected:
  int SharedColumnCount() const override { return 9; }
  // The capacity on the effective area (L' = 0 one-way) with the forces as
  // the family takes them; the clay family's capacity stands for both directions.
  BearingResult BearingOnArea(double n, double hB, double hL, double width, double length, double effB, double effL,
                              double depth, double waterAboveBase);
};

class CGLeireUnderRec : public CGJordUnderRec {
  TVX_DECLARE_SERIAL(CGLeireUnderRec)
 public:
  CGLeireUnderRec() { m_kind = SOIL_CLAY_JANBU; }
  bool HasBearingFormula() const override { return true; }
  bool GivesSlidingResistance() const override { return true; }
  BearingResult BearingCapacity(const Input& in) override;
  // Janbu's capacity on the whole footing falls as |H| grows.
  bool BoundsBearing() const override { return true; }
  bool LeastBearing(const BearingBox& box, double width, double length, double depth, double waterAboveBase,
                    double& capacity, double& strength, double& perN) override;
};

class CGUdrenUnderRec : public CGLeireUnderRec {
  TVX_DECLARE_SERIAL(CGUdrenUnderRec)
 public:
  CGUdrenUnderRec() { m_kind = SOIL_UNDRAINED_D3; }
  BearingResult BearingCapacity(const Input& in) override;
  bool LeastBearing(const BearingBox& box, double width, double length, double depth, double waterAboveBase,
                    double& capacity, double& strength, double& perN) override;
  bool LinearLeastBearing(const BearingBox& box, double depth, double waterAboveBase, double& atZero,
                          double& perH) override;
  bool LeastBearingLines(const BearingBox& box, double depth, double waterAboveBase, double hLeast,
                         std::vector<BearingLine>& lines) override;
  bool LogBearingSlopes(const BearingBox& box, double depth, double waterAboveBase, BearingLogSlopes& slopes) override;
  bool ForceBelowCapacity(const BearingBox& box, double depth, double waterAboveBase, double capacity,
                          double& force) override;
  bool ForceFalls(const BearingBox& box, double depth, double waterAboveBase, std::vector<ForceFall>& falls) override;
  bool FinerForceFalls(const BearingBox& box, double depth, double waterAboveBase, int pieces, int piece,
                       std::vector<ForceFall>& falls) override;
};

class CGSandUnderRec : public CGJordUnderRec {
  TVX_DECLARE_SERIAL(CGSandUnderRec)
 public:
  CGSandUnderRec() { m_kind = SOIL_SAND_JANBU; }
  bool HasBearingFormula() const override { return true; }
  bool SplitsHorizontalForce() const override { return true; }
  BearingResult BearingCapacity(const Input& in) override;
  // Janbu's N-gamma iteration is bounded cell by cell (JanbuSandBound).
  bool BoundsBearing() const override { return true; }
  bool LeastBearingUsesSlope() const override { return true; }
  bool LeastBearing(const BearingBox& box, double width, double length, double depth, double waterAboveBase,
                    double& capacity, double& strength, double& perN) override;
  double RoughnessUse(double n, double h, double width) override;
  bool LogBearingSlopes(const BearingBox& box, double depth, double waterAboveBase, BearingLogSlopes& slopes) override;
  // Two-way, the least of each side's own least capacity
  // (LeastBearingSandJanbuSides) for the box whose largest |H_B| and |H_L|
  // are force[0] and force[1] and largest |H_B|/|N| and |H_L|/|N| slope[0]
  // and slope[1]: each side is handed at most sqrt(2) times its own (0 where not proven).
  double LeastBearingOfSides(const BearingBox& box, const double force[2], const double slope[2], double depth,
                             double waterAboveBase);
  // Two-way, the side's (0: B', 1: L') line of JanbuSandSideLine, each side
  // handed at most the box's |H| and sqrt(2) times its own force and slope.
  bool SideLine(const BearingBox& box, int side, double force, double slope, double depth, double waterAboveBase,
                int pieces, double& alpha, double& perH);
  // The design values the capacity is worked out with.
  JanbuSand DesignSoil();
  // N_gamma's and N_q's lower polylines over f within [0, fMax] at least
  // (JanbuSandBound::FactorPolylines), kept with the soil's proven cells.
  bool FactorPolylines(double fMax, const FallingConvexPolyline*& ngamma, const FallingConvexPolyline*& nq);

 private:
  JanbuSandBound& CellsOf(const JanbuSand& soil);
  // The proven cells of the soil's tan(rho), kept from one bound to the next.
  std::unique_ptr<JanbuSandBound> m_janbuBound;
};

class CGDrenerUnderRec : public CGSandUnderRec {
  TVX_DECLARE_SERIAL(CGDrenerUnderRec)
 public:
  CGDrenerUnderRec() { m_kind = SOIL_DRAINED_D4; }
  // D.4 takes the resultant H with m between m_B and m_L by its direction.
  bool SplitsHorizontalForce() const override { return false; }
  BearingResult BearingCapacity(const Input& in) override;
  bool LeastBearingUsesSlope() const override { return false; }
  bool LeastBearingReadsSlope() const override { return true; }
  bool LeastBearing(const BearingBox& box, double width, double length, double depth, double waterAboveBase,
                    double& capacity, double& strength, double& perN) override;
  bool LogBearingSlopes(const BearingBox& box, double depth, double waterAboveBase, BearingLogSlopes& slopes) override;
  // The design values the capacity is worked out with.
  DrainedSoil DrainedDesignSoil();
};

// Rock: no bearing formula; the largest ground pressure gives the contact
// width and the bolt force of a one-way footing.
class CGFjellUnderRec : public CGJordUnderRec {
  TVX_DECLARE_SERIAL(CGFjellUnderRec)
 public:
  CGFjellUnderRec() { m_kind = SOIL_ROCK; }
  // The bolt force (kN/m) for the edge moments (kNm/m about the first edge)
  // and N of a footing of width B; false with the bearing bit when the
  // needed contact width exceeds the footing.
  bool BoltForce(double width, double edgeMoments, double n, double& force, int& errors);
  // No bearing check on rock; the bolt force keeps the contact width.
  bool CalcSoilActionOneWay(double depth, double width, double waterAboveBase, CStabilEnveisRec* record, int type,
                            int& errors, double& correction) override;
};

// A new subsoil record of the kind (sand for the backfill kinds and unknown ones).
CGJordUnderRec* CreateSubsoil(int kind);
