/*
 * Implements arithmetic, inversion and archive storage for a dense row-major matrix. Apart from
 * loading, sizes change only through SetSize, which clears the elements, so operations that build
 * a result size it first and then fill it, using a temporary when an operand is this matrix.
 * InvertTridiagonal eliminates on a work matrix twice as wide as the source, while Determinant and
 * InvertByCofactors both rest on the recursive Minor. The vector may hold more than rows x columns
 * elements, so loops must count from the sizes and not from its length.
 */
#include "engine/statics/matrix.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>

#include "framework/records/document.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"

TVX_IMPLEMENT_SERIAL(CTvxMatrise, CObject, 510)

namespace {
// Pivots smaller than this are treated as zero by the tridiagonal inverse.
constexpr double kPivotLimit = 1e-150;
// An elimination step whose two magnitudes differ by more than this ratio
// would wipe out the target row's digits, so it is refused.
constexpr double kRatioLimit = 1e-10;
// A row or column of a minor with no element above this is taken as zero.
constexpr double kZeroLimit = 1e-30;
// Load flag: integers of the file are 16 bits.
constexpr DWORD kLoadFlagShortInts = 0x1;
// Elements read ahead of their arrival when the file cannot tell its length.
constexpr std::size_t kReadChunk = 4096;
}  // namespace

CTvxMatrise::CTvxMatrise(int rows, int columns) { SetSize(rows, columns); }

CTvxMatrise::CTvxMatrise(const CTvxMatrise& m) : CObject(m) { Copy(m); }

CTvxMatrise& CTvxMatrise::operator=(const CTvxMatrise& m) {
  if (this != &m) Copy(m);
  return *this;
}

// Resizing discards the contents, and negative sizes become 0. The vector only grows: going from 3
// x 3 to 2 x 2 keeps nine elements of storage and uses the first four, now with a row length of 2.
bool CTvxMatrise::SetSize(int rows, int columns) {
  m_nRows = std::max(rows, 0);
  m_nColumns = std::max(columns, 0);
  const std::size_t needed = static_cast<std::size_t>(m_nRows) * static_cast<std::size_t>(m_nColumns);
  if (needed > m_data.size()) m_data.resize(needed);
  Zero();
  return true;
}

bool CTvxMatrise::SetSizeToCover(const CTvxMatrise& a, const CTvxMatrise& b) {
  return SetSize(std::max(a.m_nRows, b.m_nRows), std::max(a.m_nColumns, b.m_nColumns));
}

bool CTvxMatrise::SetSizeLike(const CTvxMatrise& m) { return SetSize(m.m_nRows, m.m_nColumns); }

bool CTvxMatrise::Combine(const CTvxMatrise& a, const CTvxMatrise& b, double sign) {
  if (this == &a || this == &b) {
    // Sizing would clear an operand that is this matrix: build aside.
    CTvxMatrise r;
    r.Combine(a, b, sign);
    return Copy(r);
  }
  SetSizeToCover(a, b);
  for (int i = 0; i < m_nRows; ++i) {
    for (int j = 0; j < m_nColumns; ++j) {
      const double x = (i < a.m_nRows && j < a.m_nColumns) ? a.Element(i, j) : 0.0;
      const double y = (i < b.m_nRows && j < b.m_nColumns) ? b.Element(i, j) : 0.0;
      Element(i, j) = x + sign * y;
    }
  }
  return true;
}

bool CTvxMatrise::SetSum(const CTvxMatrise& a, const CTvxMatrise& b) { return Combine(a, b, 1.0); }

bool CTvxMatrise::SetDifference(const CTvxMatrise& a, const CTvxMatrise& b) { return Combine(a, b, -1.0); }

bool CTvxMatrise::SetProduct(const CTvxMatrise& a, const CTvxMatrise& b) {
  if (a.m_nColumns != b.m_nRows) return false;
  if (this == &a || this == &b) {
    CTvxMatrise r;
    r.SetProduct(a, b);
    return Copy(r);
  }
  SetSize(a.m_nRows, b.m_nColumns);
  for (int i = 0; i < a.m_nRows; ++i) {
    for (int j = 0; j < b.m_nColumns; ++j) {
      long double sum = 0.0L;
      for (int k = 0; k < a.m_nColumns; ++k) {
        sum += static_cast<long double>(a.Element(i, k)) * static_cast<long double>(b.Element(k, j));
      }
      Element(i, j) = static_cast<double>(sum);
    }
  }
  return true;
}

bool CTvxMatrise::Copy(const CTvxMatrise& m) {
  // SetSize below clears the elements, so without this test a self-copy would wipe the matrix.
  if (this == &m) return true;
  SetSize(m.m_nRows, m.m_nColumns);
  std::copy_n(m.m_data.begin(), static_cast<std::size_t>(m_nRows) * m_nColumns, m_data.begin());
  return true;
}

bool CTvxMatrise::IsEqual(const CTvxMatrise& m) const {
  if (m_nRows != m.m_nRows || m_nColumns != m.m_nColumns) return false;
  const std::size_t count = static_cast<std::size_t>(m_nRows) * m_nColumns;
  for (std::size_t i = 0; i < count; ++i) {
    // Signed values: a matrix and its negative are not equal.
    const double a = m_data[i];
    const double b = m.m_data[i];
    const double scale = std::max(std::fabs(a), std::fabs(b));
    // The absolute bound rules up to magnitudes of 1e4 and the relative one above: values near 1e6
    // may differ by 1e-4. The negated <= also makes a NaN unequal to everything, itself included.
    if (!(std::fabs(a - b) <= std::max(1e-10 * scale, 1e-6))) return false;
  }
  return true;
}

bool CTvxMatrise::AddBlock(int row, int column, const CTvxMatrise& m) {
  if (row < 0 || column < 0) return false;
  if (m_nRows < row + m.m_nRows || m_nColumns < column + m.m_nColumns) return false;
  // Read through a copy in case m is this matrix.
  const CTvxMatrise block(m);
  for (int i = 0; i < block.m_nRows; ++i) {
    for (int j = 0; j < block.m_nColumns; ++j) Element(row + i, column + j) += block.Element(i, j);
  }
  return true;
}

// With mismatched shapes SetProduct leaves r untouched, so the caller gets a 0 x 0 matrix and no
// other sign of the failure.
CTvxMatrise CTvxMatrise::operator*(const CTvxMatrise& b) const {
  CTvxMatrise r;
  r.SetProduct(*this, b);
  return r;
}

CTvxMatrise CTvxMatrise::operator+(const CTvxMatrise& b) const {
  CTvxMatrise r;
  r.SetSum(*this, b);
  return r;
}

void CTvxMatrise::Zero() { std::fill_n(m_data.begin(), static_cast<std::size_t>(m_nRows) * m_nColumns, 0.0); }

void CTvxMatrise::ZeroRow(int row) {
  for (int j = 0; j < m_nColumns; ++j) Element(row, j) = 0.0;
}

void CTvxMatrise::ZeroColumn(int column) {
  for (int i = 0; i < m_nRows; ++i) Element(i, column) = 0.0;
}

void CTvxMatrise::ScaleRow(int row, double factor) {
  for (int j = 0; j < m_nColumns; ++j) Element(row, j) *= factor;
}

// The elimination passes the element to clear divided by the source pivot as factor, so e is the
// magnitude of that element, weighed against the target's diagonal. With a diagonal of 1, an
// element of 1e-11 is refused and one of 1e-9 accepted. An exact 0.0 on either side passes, so
// uncoupled rows do not stop the work.
bool CTvxMatrise::SubtractScaledRow(int target, int source, double factor) {
  const double d = std::fabs(Element(target, target));
  const double e = std::fabs(factor * Element(source, source));
  const double smaller = std::min(d, e);
  if (smaller != 0.0 && smaller < kRatioLimit * std::max(d, e)) return false;
  for (int j = 0; j < m_nColumns; ++j) Element(target, j) -= factor * Element(source, j);
  return true;
}

int CTvxMatrise::InvertTridiagonal(CTvxMatrise& result) const {
  CTvxMatrise work;
  return InvertTridiagonal(result, work);
}

// Reduces the pair [this | identity] until the right half is the inverse. For [[2, 1], [1, 2]] the
// forward pass makes the second row 0, 1.5 | -0.5, 1, the backward pass makes the first 2, 0 |
// 4/3, -2/3, and scaling leaves 2/3, -1/3 and -1/3, 2/3. The result may be this matrix, since it
// is written last and from w alone; w must be separate from both, because sizing it clears it.
int CTvxMatrise::InvertTridiagonal(CTvxMatrise& result, CTvxMatrise& w) const {
  const int n = m_nRows;
  if (m_nColumns != n || result.m_nRows != n || result.m_nColumns != n) return kInvertBadShape;
  // The elimination below only clears the two neighbours of the diagonal; an
  // element further out would be left in place and give a wrong inverse.
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      if ((j < i - 1 || j > i + 1) && Element(i, j) != 0.0) return kInvertBadShape;
    }
  }

  w.SetSize(n, 2 * n);
  w.AddBlock(0, 0, *this);
  for (int i = 0; i < n; ++i) w.Element(i, n + i) = 1.0;

  // Clears the element below each pivot, top down. Rows are never exchanged, so a zero pivot ends
  // the work even where an inverse exists, as for [[0, 1], [1, 0]].
  for (int i = 0; i + 1 < n; ++i) {
    const double p = w.Element(i, i);
    if (std::fabs(p) < kPivotLimit) return kInvertZeroPivot;
    if (!w.SubtractScaledRow(i + 1, i, w.Element(i + 1, i) / p)) return kInvertRatioFailed;
  }
  // Clears the element above each pivot, bottom up. In this order row i has only its pivot left in
  // the left half, so subtracting it brings no new element into row i - 1 there.
  for (int i = n - 1; i >= 1; --i) {
    const double p = w.Element(i, i);
    if (std::fabs(p) < kPivotLimit) return kInvertZeroPivot;
    if (!w.SubtractScaledRow(i - 1, i, w.Element(i - 1, i) / p)) return kInvertRatioFailed;
  }
  // For a 1 x 1 matrix both passes above are skipped, and this is its only pivot test.
  for (int i = n - 1; i >= 0; --i) {
    const double p = w.Element(i, i);
    if (std::fabs(p) < kPivotLimit) return kInvertZeroPivot;
    w.ScaleRow(i, 1.0 / p);
  }

  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) result.Element(r, c) = w.Element(r, n + c);
  }
  return kInvertDone;
}

// Expands down the first unmarked column, marking a row and that column for each level and
// unmarking them afterwards, so the caller's vectors come back as they were. The argument
// remaining must equal the number of unmarked rows and of unmarked columns. The work grows
// factorially for a full matrix; zeros cut it short.
double CTvxMatrise::Minor(std::vector<bool>& rowUsed, std::vector<bool>& columnUsed, int remaining) const {
  // An empty minor counts as 1, which makes the determinant of a 1 x 1 matrix its element and its
  // inverse the reciprocal.
  if (remaining <= 0) return 1.0;
  if (remaining == 1) {
    const int r = static_cast<int>(std::find(rowUsed.begin(), rowUsed.end(), false) - rowUsed.begin());
    const int c = static_cast<int>(std::find(columnUsed.begin(), columnUsed.end(), false) - columnUsed.begin());
    return Element(r, c);
  }

  // A remaining row or column without a significant element makes the minor 0.
  for (int c = 0; c < m_nColumns; ++c) {
    if (columnUsed[c]) continue;
    bool any = false;
    for (int r = 0; r < m_nRows && !any; ++r) any = !rowUsed[r] && std::fabs(Element(r, c)) > kZeroLimit;
    if (!any) return 0.0;
  }
  for (int r = 0; r < m_nRows; ++r) {
    if (rowUsed[r]) continue;
    bool any = false;
    for (int c = 0; c < m_nColumns && !any; ++c) any = !columnUsed[c] && std::fabs(Element(r, c)) > kZeroLimit;
    if (!any) return 0.0;
  }

  const int column = static_cast<int>(std::find(columnUsed.begin(), columnUsed.end(), false) - columnUsed.begin());
  columnUsed[column] = true;
  double sum = 0.0;
  double sign = 1.0;
  for (int r = 0; r < m_nRows; ++r) {
    if (rowUsed[r]) continue;
    const double a = Element(r, column);
    if (a != 0.0) {
      rowUsed[r] = true;
      sum += sign * a * Minor(rowUsed, columnUsed, remaining - 1);
      rowUsed[r] = false;
    }
    // The sign alternates over the unmarked rows, zero elements included, and not by row number:
    // with rows 0, 2 and 3 left the signs are +, -, +.
    sign = -sign;
  }
  columnUsed[column] = false;
  return sum;
}

double CTvxMatrise::Determinant() const {
  if (m_nRows != m_nColumns) return 0.0;
  const int n = m_nRows;
  std::vector<bool> rowUsed(n, false);
  std::vector<bool> columnUsed(n, false);
  double det = 0.0;
  double sign = 1.0;
  if (n > 0) columnUsed[0] = true;
  for (int i = 0; i < n; ++i) {
    const double a = Element(i, 0);
    if (a != 0.0) {
      rowUsed[i] = true;
      det += sign * a * Minor(rowUsed, columnUsed, n - 1);
      rowUsed[i] = false;
    }
    sign = -sign;
  }
  return det;
}

CTvxMatrise CTvxMatrise::InvertByCofactors(int& status) const {
  const double d = Determinant();
  if (m_nRows != m_nColumns || d == 0.0) {
    status = kCofactorSingular;
    return CTvxMatrise();
  }
  const int n = m_nRows;
  CTvxMatrise result(n, n);
  std::vector<bool> rowUsed(n, false);
  std::vector<bool> columnUsed(n, false);
  for (int j = 0; j < n; ++j) {
    rowUsed[j] = true;
    for (int i = 0; i < n; ++i) {
      columnUsed[i] = true;
      const double sign = ((i + j) % 2 == 0) ? 1.0 : -1.0;
      // Leaving out row j and column i gives the transposed cofactor that an inverse needs. For
      // [[1, 2], [3, 4]], element (0, 1) drops row 1 and column 0, which leaves 2, and becomes -2
      // / -2 = 1.
      result.Element(i, j) = sign * Minor(rowUsed, columnUsed, n - 1) / d;
      columnUsed[i] = false;
    }
    rowUsed[j] = false;
  }
  status = 0;
  return result;
}

bool CTvxMatrise::IsLoadableVersion(CArchive& ar, DWORD& loadFlags) {
  auto* document = DynamicDowncast<CTvxDocument>(ar.m_pDocument);
  return document ? document->IsLoadableVersion(loadFlags) : true;
}

void CTvxMatrise::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<std::int32_t>(m_nRows) << static_cast<std::int32_t>(m_nColumns);
    const std::size_t count = static_cast<std::size_t>(m_nRows) * m_nColumns;
    for (std::size_t i = 0; i < count; ++i) ar << m_data[i];
    return;
  }

  DWORD loadFlags = 0;
  if (!IsLoadableVersion(ar, loadFlags)) TvxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName);
  std::int32_t rows = 0;
  std::int32_t columns = 0;
  if (loadFlags & kLoadFlagShortInts) {
    std::int16_t r = 0;
    std::int16_t c = 0;
    ar >> r >> c;
    rows = r;
    columns = c;
  } else {
    ar >> rows >> columns;
  }
  if (rows < 0 || columns < 0) TvxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
  // Two int32 sizes multiply to less than 2^62, so the count fits in 64 bits, but eight times the
  // count may not. The limit test must therefore come before the byte count is formed.
  const std::uint64_t count = static_cast<std::uint64_t>(rows) * static_cast<std::uint64_t>(columns);
  // Sizes larger than the data that follows fail before anything is allocated.
  if (count > std::numeric_limits<std::uint64_t>::max() / sizeof(double))
    TvxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
  ar.CheckRemaining(count * sizeof(double));

  // The members change only after the last element is read, so an exception partway leaves the
  // matrix intact. Beyond the first 4096 elements the vector grows only as data is actually read.
  std::vector<double> data;
  data.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(count, kReadChunk)));
  for (std::uint64_t i = 0; i < count; ++i) {
    double v = 0.0;
    ar >> v;
    data.push_back(v);
  }
  m_data = std::move(data);
  m_nRows = rows;
  m_nColumns = columns;
}
