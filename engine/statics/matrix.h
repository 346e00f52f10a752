#pragma once
// Small dense matrix of doubles: the beam solver's stiffness and flexibility
// matrices, end actions and load vectors. Row-major storage; element (r, c)
// lives at r * columns + c.
#include <cassert>
#include <cstddef>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/types.h"

class CTvxMatrise : public CObject {
  TVX_DECLARE_SERIAL(CTvxMatrise)

 public:
  // Answers of InvertTridiagonal.
  enum InvertCode {
    kInvertDone = 0,
    kInvertZeroPivot = 1,    // a pivot below 1e-150 in magnitude
    kInvertRatioFailed = 2,  // an elimination step failed the ratio test
    kInvertBadShape = 3,     // not square, or the result has another size
  };
  // Status of InvertByCofactors when there is no inverse.
  static constexpr int kCofactorSingular = 6;

  CTvxMatrise() = default;
  CTvxMatrise(int rows, int columns);
  CTvxMatrise(const CTvxMatrise& m);
  CTvxMatrise& operator=(const CTvxMatrise& m);
  ~CTvxMatrise() override = default;

  int GetRows() const { return m_nRows; }
  int GetColumns() const { return m_nColumns; }

  // In place inside the owner's data, without a class tag: int32 rows, int32
  // columns, then the elements row by row as doubles. Files whose load flags
  // ask for 16-bit integers hold the sizes as int16. A failed read leaves the
  // matrix as it was.
  void Serialize(CArchive& ar) override;

  // Sizing never fails; each resize leaves every element 0.0. Storage grows
  // when needed and is never given back, so repeated resizing is cheap.
  virtual bool SetSize(int rows, int columns);
  virtual bool SetSizeToCover(const CTvxMatrise& a, const CTvxMatrise& b);
  virtual bool SetSizeLike(const CTvxMatrise& m);

  // this = a + b and this = a - b. An operand smaller than the other counts
  // 0.0 outside its own size. Either operand may be this matrix.
  virtual bool SetSum(const CTvxMatrise& a, const CTvxMatrise& b);
  virtual bool SetDifference(const CTvxMatrise& a, const CTvxMatrise& b);
  // this = a x b, accumulated in extended precision. Answers false and leaves
  // this matrix alone when a's columns differ from b's rows.
  virtual bool SetProduct(const CTvxMatrise& a, const CTvxMatrise& b);
  virtual bool Copy(const CTvxMatrise& m);
  // Same size, and equal signed values within a relative 1e-10 or an absolute 1e-6.
  virtual bool IsEqual(const CTvxMatrise& m) const;
  // Adds m at (row, column); false and unchanged when m does not fit there.
  virtual bool AddBlock(int row, int column, const CTvxMatrise& m);
  // Adjugate divided by the determinant; status 0, or kCofactorSingular with a
  // 0 x 0 result when the matrix is not square or its determinant is 0.
  virtual CTvxMatrise InvertByCofactors(int& status) const;
  // Whether a stored matrix can be read, and how (load flag 0x1: 16-bit
  // sizes); the document being read decides. Without a document: yes, 32-bit.
  virtual bool IsLoadableVersion(CArchive& ar, DWORD& loadFlags);

  CTvxMatrise operator*(const CTvxMatrise& b) const;
  CTvxMatrise operator+(const CTvxMatrise& b) const;

  void Zero();
  void ZeroRow(int row);
  void ZeroColumn(int column);
  void ScaleRow(int row, double factor);
  // Inline: the solvers and the fitted curves read elements in their innermost loops.
  double& Element(int row, int column) {
    assert(row >= 0 && row < m_nRows && column >= 0 && column < m_nColumns);
    return m_data[static_cast<std::size_t>(row) * m_nColumns + column];
  }
  double Element(int row, int column) const {
    assert(row >= 0 && row < m_nRows && column >= 0 && column < m_nColumns);
    return m_data[static_cast<std::size_t>(row) * m_nColumns + column];
  }

  // Inverse of a tridiagonal matrix by Gauss-Jordan elimination into result,
  // which must already be n x n. Answers an InvertCode; result is written only
  // on success.
  int InvertTridiagonal(CTvxMatrise& result) const;
  // The same with `work` as its working memory (sized here), for a caller
  // that inverts again and again.
  int InvertTridiagonal(CTvxMatrise& result, CTvxMatrise& work) const;
  // Laplace expansion along the first column; 0 for a non-square matrix.
  double Determinant() const;

 protected:
  // row target -= factor x row source, refused (false, unchanged) when the
  // target's diagonal and the eliminated magnitude differ by more than 1e10.
  bool SubtractScaledRow(int target, int source, double factor);
  // Determinant of the submatrix without the marked rows and columns.
  double Minor(std::vector<bool>& rowUsed, std::vector<bool>& columnUsed, int remaining) const;

 private:
  bool Combine(const CTvxMatrise& a, const CTvxMatrise& b, double sign);

  int m_nRows = 0;
  int m_nColumns = 0;
  std::vector<double> m_data;  // size() is the storage held, at least rows x columns
};
