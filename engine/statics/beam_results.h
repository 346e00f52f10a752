#pragma once
// The two load-case result records that the beam's single loads add into:
// the end forces of a span and the section forces at one result section.
#include "engine/statics/matrix.h"
#include "engine/statics/results.h"

// End forces of a span for one load case (list 132): a 2 x 3 matrix, rows
// start and end, columns end moment, end shear, and the shear in the section
// sign convention. Stored after the record's columns.
class CTvxKEndKreftRec : public CTvxEndKreftRec {
  TVX_DECLARE_SERIAL(CTvxKEndKreftRec)
 public:
  // Kind of the actions AddActions accepts: fixed-end actions of the loads.
  static constexpr int kFixedEndActions = 3;

  CTvxKEndKreftRec();
  void Serialize(CArchive& ar) override;
  void Reset() override;
  const CTvxMatrise* GetEndForceMatrix() const override { return &m_matrix; }

  // Adds a 2 x 3 matrix for kind 3; other kinds and other sizes change nothing.
  virtual void AddActions(int kind, const CTvxMatrise& actions);
  const CTvxMatrise& GetMatrix() const { return m_matrix; }

 private:
  CTvxMatrise m_matrix;
};

// Section forces of one load case (list 133): 1 M (Nmm), 2 V (N), 3 the
// support-face reduction (N).
class CTLastKBSnittRec : public CTLastSnittRec {
  TVX_DECLARE_SERIAL(CTLastKBSnittRec)
 public:
  enum Column { colMoment = 1, colShear = 2, colReduction = 3 };

  void DescribeColumns(CTvxDataExchange& dx) override;
  // M += E(0,0) - E(0,1) x, V += E(0,1).
  void AddEndForces(CTvxEndKreftRec* endForces, float x) override;
  void Reset() override;
  // The three columns += the row.
  void AddActions(CEnkLastTvxRec* load, const CTvxMatrise& row) override;
  // Adds without changing sign: a positive value only falls towards 0 and a
  // negative one only rises towards 0; 0 takes the addition.
  void AddReduction(CEnkLastTvxRec* load, const CTvxMatrise& row) override;

  float m_moment = 0;
  float m_shear = 0;
  float m_reduction = 0;
};
