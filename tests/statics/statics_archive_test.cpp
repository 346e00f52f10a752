// Stored forms of the matrix and the polynomial fit, checked against byte
// buffers written out by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/statics/matrix.h"
#include "engine/statics/spline.h"
#include "framework/records/document.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"

namespace {

// Little-endian byte builder. Doubles are given as their IEEE bit patterns.
struct Bytes {
  // Each builder call returns the object itself, so calls chain from a temporary `Bytes()`. The
  // closing `.v` is copied out before that temporary dies.
  std::vector<BYTE> v;
  // The cast keeps the low 8 bits and the shift brings down the high ones: 0x0102 is appended as
  // 02 01.
  Bytes& I16(std::uint16_t x) {
    v.push_back(static_cast<BYTE>(x));
    v.push_back(static_cast<BYTE>(x >> 8));
    return *this;
  }
  Bytes& I32(std::uint32_t x) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<BYTE>(x >> (8 * i)));
    return *this;
  }
  Bytes& D(std::uint64_t bits) {
    for (int i = 0; i < 8; ++i) v.push_back(static_cast<BYTE>(bits >> (8 * i)));
    return *this;
  }
};

// The patterns are spelt out so that the expected bytes do not come from the code under test.
// Example: 0xBFE0... has the sign bit set, exponent 0x3FE (1022 - 1023 = -1) and an empty
// fraction, which gives -0.5. All these values are exact in binary, so the tests can compare with
// EXPECT_EQ.
constexpr std::uint64_t kZero = 0x0000000000000000;
constexpr std::uint64_t kOne = 0x3FF0000000000000;
constexpr std::uint64_t kTwo = 0x4000000000000000;
constexpr std::uint64_t kThree = 0x4008000000000000;
constexpr std::uint64_t kTen = 0x4024000000000000;
constexpr std::uint64_t kMinusHalf = 0xBFE0000000000000;
constexpr std::uint64_t kQuarter = 0x3FD0000000000000;

std::vector<BYTE> Store(const std::function<void(CArchive&)>& write) {
  CMemFile mem;
  {
    CArchive ar(&mem, CArchive::store);
    write(ar);
    // The archive is closed and destroyed before the bytes are taken, so nothing it still buffers
    // can be missing from the result.
    ar.Close();
  }
  return mem.GetBytes();
}

// Reads and answers whether every byte was used.
bool Load(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& read, CObject* document = nullptr) {
  CMemFile mem;
  mem.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  // Writing left the position at the end; without the seek the archive would find nothing to read.
  mem.SeekToBegin();
  CArchive ar(&mem, CArchive::load);
  // Must be set before `read` runs, because the document is what the loading code can ask about
  // the file's version.
  ar.m_pDocument = document;
  read(ar);
  return ar.IsBufferEmpty();
}

// Answers the cause of the archive exception, or -1 when the load went through, so a missing
// failure shows up as a wrong cause. Exceptions of other types pass on to the test.
int LoadCause(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& read, CObject* document = nullptr) {
  try {
    Load(bytes, read, document);
  } catch (const CArchiveException& e) {
    return e.m_cause;
  }
  return -1;
}

// Answers the load flags and verdict a document would give.
class FlaggedMatrix : public CTvxMatrise {
 public:
  FlaggedMatrix(bool loadable, DWORD flags) : m_loadable(loadable), m_flags(flags) {}
  bool IsLoadableVersion(CArchive&, DWORD& loadFlags) override {
    // The flags are added to those the caller passed in, not put in their place.
    loadFlags |= m_flags;
    return m_loadable;
  }

 private:
  bool m_loadable;
  DWORD m_flags;
};

CTvxMatrise Sample() {
  // [[1, 2, -0.5], [0.25, 3, 10]]
  CTvxMatrise m(2, 3);
  m.Element(0, 0) = 1;
  m.Element(0, 1) = 2;
  m.Element(0, 2) = -0.5;
  m.Element(1, 0) = 0.25;
  m.Element(1, 1) = 3;
  m.Element(1, 2) = 10;
  return m;
}

// 56 bytes: two 32-bit sizes, then six doubles, the first row's three before the second's.
const std::vector<BYTE> kSampleBytes =
    Bytes().I32(2).I32(3).D(kOne).D(kTwo).D(kMinusHalf).D(kQuarter).D(kThree).D(kTen).v;

TEST(MatrixArchive, WritesSizesThenElementsRowByRow) {
  const CTvxMatrise m = Sample();
  EXPECT_EQ(Store([&](CArchive& ar) { const_cast<CTvxMatrise&>(m).Serialize(ar); }), kSampleBytes);
  CTvxMatrise empty;
  EXPECT_EQ(Store([&](CArchive& ar) { empty.Serialize(ar); }), Bytes().I32(0).I32(0).v);
}

TEST(MatrixArchive, ReadsTheStoredForm) {
  // Starts larger than the stored matrix in both directions, so the load has to replace the old
  // sizes too.
  CTvxMatrise m(5, 5);
  EXPECT_TRUE(Load(kSampleBytes, [&](CArchive& ar) { m.Serialize(ar); }));
  EXPECT_EQ(m.GetRows(), 2);
  EXPECT_EQ(m.GetColumns(), 3);
  EXPECT_TRUE(m.IsEqual(Sample()));
  // Pins the element order: the third double is -0.5, whereas a column-by-column reading would put
  // the fifth, 3, at this place.
  EXPECT_EQ(m.Element(0, 2), -0.5);
}

TEST(MatrixArchive, SixteenBitLoadFlagReadsShortSizes) {
  FlaggedMatrix m(true, 0x1);
  // The two sizes take 4 bytes instead of 8. Read at 32 bits they would merge into one row count
  // of 0x00020001, or 131073.
  const auto bytes = Bytes().I16(1).I16(2).D(kTwo).D(kMinusHalf).v;
  EXPECT_TRUE(Load(bytes, [&](CArchive& ar) { m.Serialize(ar); }));
  ASSERT_EQ(m.GetRows(), 1);
  ASSERT_EQ(m.GetColumns(), 2);
  EXPECT_EQ(m.Element(0, 0), 2.0);
  EXPECT_EQ(m.Element(0, 1), -0.5);

  // Other flags leave the sizes at 32 bits.
  FlaggedMatrix other(true, 0x2 | 0x40);
  EXPECT_TRUE(Load(kSampleBytes, [&](CArchive& ar) { other.Serialize(ar); }));
  EXPECT_TRUE(other.IsEqual(Sample()));
}

TEST(MatrixArchive, DocumentOfAVersionZeroFileAsksForShortSizes) {
  CTvxDocument oldFile;
  // Here the matrix is a plain one, so the short sizes can only be asked for by way of the
  // document attached to the archive.
  oldFile.SetFileVersion(0);
  CTvxMatrise m;
  EXPECT_TRUE(Load(
      Bytes().I16(2).I16(1).D(kTen).D(kQuarter).v, [&](CArchive& ar) { m.Serialize(ar); }, &oldFile));
  ASSERT_EQ(m.GetRows(), 2);
  ASSERT_EQ(m.GetColumns(), 1);
  EXPECT_EQ(m.Element(0, 0), 10.0);
  EXPECT_EQ(m.Element(1, 0), 0.25);

  CTvxDocument newFile;
  newFile.SetFileVersion(600);
  EXPECT_TRUE(Load(
      kSampleBytes, [&](CArchive& ar) { m.Serialize(ar); }, &newFile));
  EXPECT_TRUE(m.IsEqual(Sample()));
}

// A program that refuses every stored version.
class RefusingDocument : public CTvxDocument {
 public:
  bool IsLoadableVersion(DWORD&) override { return false; }
};

TEST(MatrixArchive, RefusedVersionIsABadSchema) {
  RefusingDocument document;
  CTvxMatrise plain(1, 1);
  EXPECT_EQ(LoadCause(
                kSampleBytes, [&](CArchive& ar) { plain.Serialize(ar); }, &document),
            CArchiveException::badSchema);
  // The refusal must come before the matrix is resized: the stored form has two rows, and the old
  // single row is still there.
  EXPECT_EQ(plain.GetRows(), 1);

  // The same refusal given by the matrix's own override, with no document on the archive.
  FlaggedMatrix m(false, 0);
  m.SetSize(1, 1);
  m.Element(0, 0) = 4.0;
  EXPECT_EQ(LoadCause(kSampleBytes, [&](CArchive& ar) { m.Serialize(ar); }), CArchiveException::badSchema);
  ASSERT_EQ(m.GetRows(), 1);
  EXPECT_EQ(m.Element(0, 0), 4.0);
}

// One damaged input and the archive exception cause it must raise; the matrix and the spline
// suites share the type.
struct DamagedCase {
  const char* name;
  std::vector<BYTE> bytes;
  int cause;
};

// googletest finds this by the argument's type and prints the case name in place of the raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class MatrixArchiveDamage : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(MatrixArchiveDamage, FailsWithTheCauseAndKeepsTheMatrix) {
  // The 1 x 1 matrix holding 4 is a marker: a loader that resized or filled it before the whole
  // input was read and checked would be caught below.
  CTvxMatrise m(1, 1);
  m.Element(0, 0) = 4.0;
  EXPECT_EQ(LoadCause(GetParam().bytes, [&](CArchive& ar) { m.Serialize(ar); }), GetParam().cause);
  ASSERT_EQ(m.GetRows(), 1);
  ASSERT_EQ(m.GetColumns(), 1);
  EXPECT_EQ(m.Element(0, 0), 4.0);
}

// The huge sizes must end as endOfFile, not as a failed allocation or a wrapped product: 1000000 x
// 1000000 elements would need 8e12 bytes, and the largest sizes overflow 64 bits once multiplied
// by 8. The last case has zero rows, so the element count is 0 and only a check of each size on
// its own finds the negative column count.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatrixArchiveDamage,
    ::testing::Values(
        DamagedCase{"sizes cut short", Bytes().I32(2).I16(0).v, CArchiveException::endOfFile},
        DamagedCase{"one element missing", Bytes().I32(1).I32(2).D(kOne).v, CArchiveException::endOfFile},
        DamagedCase{"sizes far beyond the data", Bytes().I32(1000000).I32(1000000).D(kOne).v,
                    CArchiveException::endOfFile},
        DamagedCase{"largest sizes", Bytes().I32(0x7FFFFFFF).I32(0x7FFFFFFF).v, CArchiveException::endOfFile},
        DamagedCase{"negative rows", Bytes().I32(0xFFFFFFFF).I32(2).D(kOne).v, CArchiveException::genericException},
        DamagedCase{"negative columns", Bytes().I32(0).I32(0x80000000).v, CArchiveException::genericException}));

// The parabola y = x + x^2 through y(0) = 0, y'(0) = 1, y(1) = 2.
const std::vector<BYTE> kParabolaBytes = Bytes()
                                             .I32(1)  // solved
                                             .I32(3)  // n
                                             .I32(3)  // added
                                             .I32(3)
                                             .I32(1)
                                             .D(kZero)
                                             .D(kOne)
                                             .D(kOne)  // coefficients
                                             .I32(3)
                                             .I32(1)
                                             .D(kZero)
                                             .D(kZero)
                                             .D(kOne)  // positions
                                             .I32(3)
                                             .I32(1)
                                             .D(kZero)
                                             .D(kOne)
                                             .D(kTwo)  // values
                                             .I16(3)
                                             .I32(0)
                                             .I32(1)
                                             .I32(0)  // kinds
                                             .v;

// The conditions give c0 = 0, c1 = 1 and c0 + c1 + c2 = 2, so c2 = 1: coefficients are stored from
// the constant term upwards. The bytes are compared exactly, so the solver must hit these doubles
// without rounding. Kind 0 stands for a value, kind 1 for a slope.
TEST(SplineArchive, SolvedSplineWritesEverything) {
  CTvxSpline spline;
  spline.Init(3);
  spline.AddValue(0, 0);
  spline.AddSlope(0, 1);
  spline.AddValue(1, 2);
  ASSERT_EQ(spline.Solve(), CTvxSpline::kDone);
  EXPECT_EQ(Store([&](CArchive& ar) { spline.Serialize(ar); }), kParabolaBytes);
}

TEST(SplineArchive, UnsolvedSplineWritesTheFlagOnly) {
  CTvxSpline fresh;
  EXPECT_EQ(Store([&](CArchive& ar) { fresh.Serialize(ar); }), Bytes().I32(0).v);
  CTvxSpline collecting;
  collecting.Init(2);
  // One condition of two is collected, yet the stored form is the same four bytes as for a fresh
  // spline: conditions gathered before Solve are not kept.
  collecting.AddValue(1, 1);
  EXPECT_EQ(Store([&](CArchive& ar) { collecting.Serialize(ar); }), Bytes().I32(0).v);
}

TEST(SplineArchive, ReadSplineEvaluatesAtOnce) {
  CTvxSpline spline;
  EXPECT_TRUE(Load(kParabolaBytes, [&](CArchive& ar) { spline.Serialize(ar); }));
  EXPECT_TRUE(spline.IsSolved());
  // The count is restored along with the coefficients; with n also 3, this is why the further
  // condition below is refused.
  EXPECT_EQ(spline.GetConditionCount(), 3);
  float y = 0.0f;
  ASSERT_EQ(spline.Evaluate(2.0f, y), CTvxSpline::kDone);
  // 0 + 2 + 2 * 2 = 6, from the stored coefficients without a call of Solve.
  EXPECT_FLOAT_EQ(y, 6.0f);
  // Collection is complete: a further condition is refused.
  EXPECT_EQ(spline.AddValue(3, 12), CTvxSpline::kFull);
}

TEST(SplineArchive, UnsolvedFlagReadsBackUninitialised) {
  CTvxSpline spline;
  // A solved spline is loaded first, so the zero flag has to clear real contents and not merely
  // leave an empty object alone.
  ASSERT_TRUE(Load(kParabolaBytes, [&](CArchive& ar) { spline.Serialize(ar); }));
  EXPECT_TRUE(Load(Bytes().I32(0).v, [&](CArchive& ar) { spline.Serialize(ar); }));
  EXPECT_FALSE(spline.IsSolved());
  EXPECT_EQ(spline.GetConditionCount(), -1);
  float y = 0.0f;
  EXPECT_EQ(spline.Evaluate(1.0f, y), CTvxSpline::kNotInitialised);
  EXPECT_EQ(spline.Init(4), CTvxSpline::kDone);
}

// Damaged copies of the parabola's bytes.
std::vector<BYTE> Patched(size_t offset, std::vector<BYTE> with) {
  // Works on a copy and overwrites in place, so the length stays the same; `offset` plus the size
  // of `with` must not pass the end of the 122 bytes.
  std::vector<BYTE> bytes = kParabolaBytes;
  std::copy(with.begin(), with.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
  return bytes;
}

// Three 32-bit fields (12 bytes), then three matrices of 8 bytes of sizes and 24 of doubles: 12 +
// 3 * 32 = 108. The 16-bit kind count lies here and the first kind two bytes further on.
constexpr size_t kKindsOffset = 12 + 3 * (8 + 24);

class SplineArchiveDamage : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(SplineArchiveDamage, FailsAndKeepsTheSpline) {
  CTvxSpline spline;
  spline.Init(2);
  spline.AddValue(0, 4);
  spline.AddValue(2, 0);
  ASSERT_EQ(spline.Solve(), CTvxSpline::kDone);
  EXPECT_EQ(LoadCause(GetParam().bytes, [&](CArchive& ar) { spline.Serialize(ar); }), GetParam().cause);
  // The old line has two conditions and the stored parabola three, so a count taken over from a
  // damaged input shows here.
  EXPECT_EQ(spline.GetConditionCount(), 2);
  float y = 0.0f;
  ASSERT_EQ(spline.Evaluate(1, y), CTvxSpline::kDone);
  EXPECT_FLOAT_EQ(y, 2.0f);  // still 4 - 2x
}

// Offset 4 is n and offset 8 the added count. With n raised to 4 the added count of 3 is still in
// range, so only the comparison with the three-row matrices can refuse it. The cut in the kinds
// removes half of the last one, which makes the load fail after all three matrices have been read.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplineArchiveDamage,
    ::testing::Values(
        DamagedCase{"negative n", Patched(4, Bytes().I32(0xFFFFFFFF).v), CArchiveException::genericException},
        DamagedCase{"more added than n", Patched(8, Bytes().I32(4).v), CArchiveException::genericException},
        DamagedCase{"n larger than the matrices", Patched(4, Bytes().I32(4).v), CArchiveException::genericException},
        DamagedCase{"kind count differs", Patched(kKindsOffset, Bytes().I16(2).v), CArchiveException::genericException},
        DamagedCase{"unknown kind", Patched(kKindsOffset + 2, Bytes().I32(2).v), CArchiveException::genericException},
        DamagedCase{"cut in the kinds", std::vector<BYTE>(kParabolaBytes.begin(), kParabolaBytes.end() - 2),
                    CArchiveException::endOfFile},
        DamagedCase{"cut after the flag", Bytes().I32(1).I16(3).v, CArchiveException::endOfFile}));

}  // namespace
