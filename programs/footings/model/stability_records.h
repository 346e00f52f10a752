#pragma once
// The per-combination soil-pressure, stability and bearing records (lists
// 911, 913 and 914): the factored load sums of the combination, the
// eccentricity and effective width they give, and over the passes of a run
// the governing ground pressure, bearing, sliding and overturning results.
// One-way for the wall and the strip foundation, two-way for the
// rectangular foundation.
#include "framework/records/record.h"
#include "framework/records/spread_info.h"

// Result masks of the columns: stability, bearing, both.
inline constexpr WORD STABIL_MASK_EQU = 2;
inline constexpr WORD STABIL_MASK_GEO = 4;
inline constexpr WORD STABIL_MASK_BOTH = 6;

class CStabilEnveisRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CStabilEnveisRec)
 public:
  enum Column {
    colCombination = 0,
    colEffectiveWidth = 1,
    colEccentricity = 2,
    colPressure = 3,
    colCapacity = 4,
    colOverturning = 5,
    colSliding = 6,
    colBearing = 7,
    colBoltForce = 8,
    colDestabilising = 9,
    colStabilising = 10,
  };
  static constexpr int kNewColumnsVersion = 604;

  void DescribeColumns(CTvxDataExchange& dx) override;
  bool IsLoadableVersion(DWORD& loadFlags) override;
  bool IsColumnStored(int column) override;
  bool TestMask(int column, WORD mask, int state) override;

  // Clears the sums and the results of a new run (the eccentricity stays).
  virtual bool Reset();
  bool AddLoads(double plusA, double minusA, double minusB, double plusB, double n, double h, double factor);
  bool AddCorrectionLoads(double c1, double c2, double c3, double factor);
  void GetEdgeMoments(double& plusA, double& minusA) const {
    plusA = m_plusA;
    minusA = m_minusA;
  }
  void GetRearEdgeMoments(double& minusB, double& plusB) const {
    minusB = m_minusB;
    plusB = m_plusB;
  }
  void GetForces(double& n, double& h) const {
    n = m_n;
    h = m_h;
  }
  // The effective width B' (mm) and the eccentricity e (m) from the first
  // edge's moments; false with code 16 when nothing presses downwards.
  bool CalcEccentricity(double width, double& effWidth, double& e, double& n, double& h, int& code);
  bool CalcEccentricityWithBoltForce(double width, double& effWidth, double& e, double& n, double& h, int& code);
  bool CalcCorrectionFactor(double width, double& factor, int& code);
  // Keeps the pass when it governs; its warning bits are ORed into
  // `warning`, so that one pass's sliding warning never hides its bearing one.
  bool UpdateEnvelope(double effWidth, double e, double unused, double capacity, double slidingResistance,
                      double boltForce, int type, int& warning);
  // A geotechnical pass that fails in sliding before its bearing can be
  // computed (Janbu's formula ends at the soil's roughness limit): the
  // sliding ratio (above 1) is kept, and until a pass computes a bearing the
  // bearing shows as not computed beside this pass's pressure.
  bool KeepSlidingFailure(double effWidth, double e, double ratio);
  double UpdateOverturning(double unused, double factor);
  bool IsEccentricityNegative() const { return m_values[colEccentricity] < 0; }
  bool WasChanged() const { return m_changed; }

  float Value(int column) const { return m_values[column]; }

  // The factored sums as they stand. The search over factor variants keeps
  // them before it takes a row in and sets them back when it takes the row
  // out, so that a variant's sums hold the rounding of its own rows alone,
  // not that of every row taken in and out before it.
  struct LoadSums {
    double plusA = 0, minusA = 0, minusB = 0, plusB = 0, n = 0, h = 0, c1 = 0, c2 = 0, c3 = 0;
    // The two-way record's sums about the other direction.
    double plusNA = 0, minusNA = 0, plusNB = 0, minusNB = 0, hz = 0;
  };
  virtual LoadSums GetLoadSums() const;
  virtual void SetLoadSums(const LoadSums& sums);

 protected:
  // Keeps the larger overturning ratio of the two edges in the ratio column
  // with its destabilising and stabilising moments (columns in that order).
  double KeepOverturning(const int (&columns)[3], double factor, double destabilisingA, double stabilisingA,
                         double destabilisingB, double stabilisingB);
  // The sliding ratio of a geotechnical pass (not computed for other passes).
  void UpdateSliding(double force, double resistance, int type, int& warning);
  // Stores the values of a pass that governs its ground pressure.
  void TakePressure(double effWidth, double e, double pressure);

  // The search writes the values and sums straight into the record, not
  // through the stores: a run's first reset offers the undo list what they
  // were, so that a run that does not complete puts them back.
  friend class CStabilValuesItem;

  CTvxRecordPtr m_combination;
  float m_values[17] = {};
  double m_plusA = 0, m_minusA = 0, m_minusB = 0, m_plusB = 0, m_n = 0, m_h = 0;
  double m_c1 = 0, m_c2 = 0, m_c3 = 0;
  bool m_changed = false;
  double m_lastBolt = 0;
};

class CStabilToveisRec : public CStabilEnveisRec {
  TVX_DECLARE_SERIAL(CStabilToveisRec)
 public:
  enum Column {
    colEffectiveLength = 11,
    colEccentricityZ = 12,
    colCapacityAlong = 13,
    colOverturningZ = 14,
    colDestabilisingZ = 15,
    colStabilisingZ = 16,
  };

  void DescribeColumns(CTvxDataExchange& dx) override;
  bool IsColumnStored(int column) override;
  bool Reset() override;
  bool AddLoads2D(double plusA, double minusA, double minusB, double plusB, double n, double hx, double plusNA,
                  double minusNA, double plusNB, double minusNB, double hz, double factor);
  bool CalcEccentricityZ(double length, double& effLength, double& eZ, double& hz, int& code);
  bool UpdateEnvelope(double effWidth, double effLength, double eX, double eZ, double unused, double capacityAcross,
                      double capacityAlong, double slidingResistance, int type, int& warning);
  double UpdateOverturningZ(double unused, double factor);
  LoadSums GetLoadSums() const override;
  void SetLoadSums(const LoadSums& sums) override;
  // The sums a variant's soil check reads: N (kN, negative down), the moment
  // sums about the first edge of each direction (kNm) and the horizontal forces.
  struct Resultant {
    double n = 0, momentB = 0, momentL = 0, hB = 0, hL = 0;
  };
  Resultant GetResultant() const { return {m_n, m_plusA + m_minusA, m_minusNA + m_plusNA, m_h, m_hz}; }

 private:
  double m_plusNA = 0, m_minusNA = 0, m_plusNB = 0, m_minusNB = 0, m_hz = 0;
};

// The columns of the stability records for their tables: view column 0 the
// combination (shown through the combination list), 1-10 the record's
// columns 1-10; the two-way layout adds 11-16.
class CStabilEnveisInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CStabilEnveisInfo)
 public:
  // The list of the type: 914 for EQU, 913 for GEO, else 911, of `problem`.
  void AttachByType(CTvxRecord* problem, int type);

 protected:
  virtual int LastColumn() const { return CStabilEnveisRec::colStabilising; }
};

class CStabilToveisInfo : public CStabilEnveisInfo {
  TVX_DECLARE_DYNAMIC(CStabilToveisInfo)

 protected:
  int LastColumn() const override { return CStabilToveisRec::colStabilisingZ; }
};
