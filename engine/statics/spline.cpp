#include "engine/statics/spline.h"

TVX_IMPLEMENT_SERIAL(CTvxSpline, CObject, 510)

int CTvxSpline::Init(int n) {
  if (m_nConditions != -1 && m_nConditions != n) return kOtherSize;
  if (n < 0) return kNotInitialised;
  m_nAdded = 0;
  m_bSolved = false;
  m_a.SetSize(n, 1);
  m_x.SetSize(n, 1);
  m_y.SetSize(n, 1);
  m_kinds.assign(static_cast<std::size_t>(n), kValue);
  m_nConditions = n;
  return kDone;
}

int CTvxSpline::AddCondition(Kind kind, float x, float y) {
  if (m_nConditions < 0) return kNotInitialised;
  if (m_nAdded >= m_nConditions) return kFull;
  m_x.Element(m_nAdded, 0) = x;
  m_y.Element(m_nAdded, 0) = y;
  m_kinds[static_cast<std::size_t>(m_nAdded)] = kind;
  ++m_nAdded;
  return kDone;
}

int CTvxSpline::AddValue(float x, float y) { return AddCondition(kValue, x, y); }

int CTvxSpline::AddSlope(float x, float slope) { return AddCondition(kSlope, x, slope); }

int CTvxSpline::Solve() {
  if (m_nConditions < 0) return kNotInitialised;
  if (m_nAdded < m_nConditions) return kIncomplete;
  const int n = m_nConditions;
  CTvxMatrise b(n, n);
  for (int i = 0; i < n; ++i) {
    const double x = m_x.Element(i, 0);
    if (m_kinds[static_cast<std::size_t>(i)] == kSlope) {
      // d/dx x^j = j x^(j-1)
      double power = 1.0;
      for (int j = 1; j < n; ++j) {
        b.Element(i, j) = j * power;
        power *= x;
      }
    } else {
      double power = 1.0;
      for (int j = 0; j < n; ++j) {
        b.Element(i, j) = power;
        power *= x;
      }
    }
  }
  int status = 0;
  const CTvxMatrise inverse = b.InvertByCofactors(status);
  if (status != 0) return kSingular;
  m_a.SetProduct(inverse, m_y);
  m_bSolved = true;
  return kDone;
}

int CTvxSpline::Evaluate(float x, float& y) const {
  if (m_nConditions < 0) return kNotInitialised;
  if (!m_bSolved) return kNotSolved;
  float sum = 0.0f;
  double power = 1.0;
  for (int i = 0; i < m_nConditions; ++i) {
    sum = static_cast<float>(sum + m_a.Element(i, 0) * power);
    power *= x;
  }
  y = sum;
  return kDone;
}

int CTvxSpline::EvaluateSlope(float x, float& slope) const {
  if (m_nConditions < 0) return kNotInitialised;
  if (!m_bSolved) return kNotSolved;
  float sum = 0.0f;
  double power = 1.0;
  for (int i = 1; i < m_nConditions; ++i) {
    sum = static_cast<float>(sum + i * m_a.Element(i, 0) * power);
    power *= x;
  }
  slope = sum;
  return kDone;
}
