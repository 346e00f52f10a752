#pragma once
// Polynomial through n value and slope conditions: y(x) = a0 + a1 x + ...
// + a(n-1) x^(n-1). The concrete engine fits its material curves with it.
#include <vector>

#include "engine/statics/matrix.h"
#include "platform/core/object.h"

class CTvxSpline : public CObject {
  TVX_DECLARE_SERIAL(CTvxSpline)

 public:
  // Status codes of every operation.
  enum Status {
    kDone = 0,
    kNotInitialised = 1,  // Init was not called, or could not size the spline
    kOtherSize = 2,       // already initialised with another number of conditions
    kIncomplete = 3,      // fewer than n conditions added
    kFull = 4,            // n conditions are already there
    kSingular = 5,        // the conditions do not fix the polynomial
    kNotSolved = 6,
  };
  // Condition kinds.
  enum Kind : unsigned { kValue = 0, kSlope = 1 };

  CTvxSpline() = default;
  ~CTvxSpline() override = default;

  // int32 solved flag; a solved spline follows with int32 n, int32 conditions
  // added, the coefficient, position and value matrices and the kinds (a
  // count and 32-bit values). An unsolved spline reads back uninitialised.
  // A damaged record leaves the spline as it was.
  void Serialize(CArchive& ar) override;

  int Init(int n);
  int AddValue(float x, float y);
  int AddSlope(float x, float slope);
  int Solve();
  int Evaluate(float x, float& y) const;
  int EvaluateSlope(float x, float& slope) const;

  int GetConditionCount() const { return m_nConditions; }
  bool IsSolved() const { return m_bSolved; }
  // The fitted coefficients a0 .. a(n-1); meaningful once solved.
  const CTvxMatrise& GetCoefficients() const { return m_a; }

 private:
  int AddCondition(Kind kind, float x, float y);

  int m_nConditions = -1;  // n; -1 until Init
  int m_nAdded = 0;
  bool m_bSolved = false;
  CTvxMatrise m_a;  // coefficients, n x 1
  CTvxMatrise m_x;  // positions, n x 1
  CTvxMatrise m_y;  // values or slopes, n x 1
  std::vector<unsigned> m_kinds;
};
