/*
 * Fits a polynomial by solving one linear equation per condition, then evaluates it and its slope
 * and stores it in an archive. The order of calls is Init, exactly n calls of AddValue or
 * AddSlope, Solve, and then Evaluate or EvaluateSlope; a step taken too early answers with a
 * status code. The conditions gather in m_x, m_y and m_kinds under one shared index, and Solve
 * turns them into m_a.
 */
#include "engine/statics/spline.h"

#include <cstdint>
#include <utility>

#include "platform/core/archive.h"
#include "platform/core/exceptions.h"

TVX_IMPLEMENT_SERIAL(CTvxSpline, CObject, 510)

int CTvxSpline::Init(int n) {
  // A repeated Init with the same n is allowed and starts a new fit; another n is refused and
  // leaves the present fit untouched.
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
      // Column 0 is not written, as a0 has no slope, so the row relies on b starting at zero. With
      // n = 2, a value 2 and a slope 3, both at x = 1, give the rows (1, 1) and (0, 1), hence a1 =
      // 3 and a0 = -1.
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
    // The sum is rounded to float after each term while the power stays in double.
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
  // The power lags one step behind i, so term i is i a(i) x^(i-1).
  for (int i = 1; i < m_nConditions; ++i) {
    sum = static_cast<float>(sum + i * m_a.Element(i, 0) * power);
    power *= x;
  }
  slope = sum;
  return kDone;
}

void CTvxSpline::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<std::int32_t>(m_bSolved ? 1 : 0);
    if (!m_bSolved) return;
    ar << static_cast<std::int32_t>(m_nConditions) << static_cast<std::int32_t>(m_nAdded);
    m_a.Serialize(ar);
    m_x.Serialize(ar);
    m_y.Serialize(ar);
    ar.WriteCount(m_kinds.size());
    for (unsigned kind : m_kinds) ar << static_cast<std::uint32_t>(kind);
    return;
  }

  std::int32_t solved = 0;
  ar >> solved;
  if (!solved) {
    CTvxSpline fresh;
    *this = std::move(fresh);
    return;
  }
  std::int32_t n = 0;
  std::int32_t added = 0;
  ar >> n >> added;
  const auto damaged = [&ar] { TvxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName); };
  if (n < 0 || added < 0 || added > n) damaged();
  // The matrices and kinds are read into locals and checked against n first, so that a throw on
  // damage comes before any member changes.
  CTvxMatrise a, x, y;
  a.Serialize(ar);
  x.Serialize(ar);
  y.Serialize(ar);
  for (const CTvxMatrise* m : {&a, &x, &y}) {
    if (m->GetRows() != n || m->GetColumns() != 1) damaged();
  }
  const DWORD count = ar.ReadCount();
  if (count != static_cast<DWORD>(n)) damaged();
  std::vector<unsigned> kinds(count);
  for (unsigned& kind : kinds) {
    std::uint32_t k = 0;
    ar >> k;
    if (k != kValue && k != kSlope) damaged();
    kind = k;
  }

  m_nConditions = n;
  m_nAdded = added;
  m_bSolved = true;
  m_a = a;
  m_x = x;
  m_y = y;
  m_kinds = std::move(kinds);
}
