#pragma once
// Section forces of the footing members: per load case (N, M, V and the
// shear reduction near supports, in N and Nmm) and per combination (the
// envelope groups of largest and smallest M, V and N with their companions,
// in kN and kNm). A combination record is filled either by superposition
// with its rows' factors or as the envelope over the factor variants that
// the geotechnical search evaluates. The "2" classes add the second
// direction of members that carry forces both ways.
#include "engine/statics/matrix.h"
#include "engine/statics/results.h"

class CEnkKombTvxRec;

// Result mask of the combination columns.
inline constexpr WORD FOOTING_MASK_SECTION_FORCES = 2;

// Section forces of one load case (list 133): columns 1 N, 2 M, 3 V, 4 W
// [5 M2, 6 V2].
class CLastSnittGeoRec : public CTLastSnittRec {
  TVX_DECLARE_SERIAL(CLastSnittGeoRec)
 public:
  enum Column { colN = 1, colM = 2, colV = 3, colW = 4, colM2 = 5, colV2 = 6 };

  void DescribeColumns(CTvxDataExchange& dx) override;
  void Reset() override;
  // Adds the start row of the member's end forces carried to x.
  void AddEndForces(CTvxEndKreftRec* endForces, float x) override;
  // Adds a single load's actions at the section.
  void AddActions(CEnkLastTvxRec* load, const CTvxMatrise& row) override;
  // Lowers the magnitudes by the row without changing a sign.
  void AddReduction(CEnkLastTvxRec* load, const CTvxMatrise& row) override;

  // The number of value columns (4, or 6 in the two-way class).
  virtual int ValueCount() const { return 4; }
  float Value(int column) const { return m_values[column - 1]; }
  void SetValue(int column, float value) { m_values[column - 1] = value; }

 protected:
  float m_values[6] = {};
};

class CLastSnitt2GeoRec : public CLastSnittGeoRec {
  TVX_DECLARE_SERIAL(CLastSnitt2GeoRec)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override;
  int ValueCount() const override { return 6; }
};

// Section forces of one combination (list 134), columns 1-14 [15-24]:
// 1-3 M max with V, N; 4-6 M min with V, N; 7-8 V max with W; 9-10 V min
// with W; 11-12 N max with M; 13-14 N min with M; [15-16 M2 max with N;
// 17-18 M2 min with N; 19, 20 M2 with N max and min; 21, 22 M2 with M max
// and min; 23, 24 M with M2 max and min].
class CKombSnittGeoRec : public CTKombSnittRec {
  TVX_DECLARE_SERIAL(CKombSnittGeoRec)
 public:
  // The values of the variant being evaluated (kNm, kN).
  struct Sums {
    double m = 0, v = 0, w = 0, n = 0, m2 = 0;
  };

  void DescribeColumns(CTvxDataExchange& dx) override;
  void Reset() override { InitEnvelope(); }
  // Maxima to minus the float maximum, minima to the float maximum, the rest 0.
  virtual void InitEnvelope();
  int AddCombinationScaled(CTKombSnittRec* other, float factor) override;
  int AddLoadCaseScaled(CTLastSnittRec* source, int mode, float factor) override;
  int AddCombinationByRow(CTKombSnittRec* other, CEnkKombTvxRec* row) override;
  int AddLoadCaseByRow(CTLastSnittRec* source, CEnkKombTvxRec* row) override;
  // The envelope road: running sums cleared (with the flag also the extremes),
  // a load case added with a factor, the extremes updated from the sums.
  virtual int ResetEnvelope(int flag);
  virtual int AddToRunningSums(CTLastSnittRec* source, float factor);
  virtual int UpdateEnvelope();

  virtual int ValueCount() const { return 14; }
  bool IsTwoWay() const { return ValueCount() > 14; }
  float Value(int column) const { return m_values[column - 1]; }
  const Sums& RunningSums() const { return m_sums; }

 protected:
  float m_values[24] = {};
  Sums m_sums;

 private:
  void AddGrouped(const Sums& s, double fmax, double fmin);
};

class CKombSnitt2GeoRec : public CKombSnittGeoRec {
  TVX_DECLARE_SERIAL(CKombSnitt2GeoRec)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override;
  int ValueCount() const override { return 24; }
};

// The end forces of a footing member for one load case (list 132): the
// fixed-end actions of its loads, added up as rows 0 (start) and 1 (end) of
// 6 columns (N, M, V, 0, M2, V2).
class CEndKreftGeoRec : public CTvxEndKreftRec {
  TVX_DECLARE_SERIAL(CEndKreftGeoRec)
 public:
  void Reset() override;
  // Adds a 2-row matrix of 4 or 6 columns.
  void AddFixedEndActions(int columns, const CTvxMatrise& actions);
  const CTvxMatrise* GetEndForceMatrix() const override;

 private:
  CTvxMatrise m_forces{2, 6};
};
