/*
 * Exercises one file interface over two kinds of storage, disk and memory. The disk tests compare
 * CFile's work with what plain standard streams read or write, so a fault in CFile cannot hide
 * itself by being made twice. The memory tests follow the buffer as well as the contents: how it
 * grows, when it may not, and who holds it after a detach. Failures are checked both as a returned
 * false with a filled-in exception object and as a thrown exception.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/core/file.h"
#include "tests/support/test_env.h"

namespace {

std::string ReadWhole(const std::filesystem::path& p) {
  // Binary mode keeps the bytes exact, with no line-end translation; a file that cannot be opened
  // reads as an empty string.
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteWhole(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

}  // namespace

// ------------------------------------------------------------ disk files

TEST(DiskFile, CreatesWritesSeeksAndReadsBack) {
  auto path = (tvxtest::MakeTempDir("file") / "a.bin").string();
  CFile f;
  ASSERT_TRUE(f.Open(path, CFile::modeCreate | CFile::modeReadWrite));
  f.Write("hello world", 11);
  EXPECT_EQ(f.GetPosition(), 11u);
  EXPECT_EQ(f.GetLength(), 11u);
  EXPECT_EQ(f.Seek(6, CFile::begin), 6u);
  char buf[16] = {};
  EXPECT_EQ(f.Read(buf, 16), 5u);  // short read at the end is not an error
  EXPECT_STREQ(buf, "world");
  EXPECT_EQ(f.Read(buf, 16), 0u);
  // Offsets are signed and relative to the chosen origin: 11 - 5 = 6 from the end, then 6 - 1 = 5
  // from the current position, which leaves 11 - 5 = 6 bytes to read.
  EXPECT_EQ(f.Seek(-5, CFile::end), 6u);
  EXPECT_EQ(f.Seek(-1, CFile::current), 5u);
  EXPECT_EQ(f.GetRemainingLength(), std::optional<ULONGLONG>(6));
  f.SetLength(5);
  EXPECT_EQ(f.GetLength(), 5u);
  f.Close();
  EXPECT_FALSE(f.IsOpen());
  EXPECT_EQ(ReadWhole(path), "hello");
  // The name must still be available after Close.
  EXPECT_EQ(f.GetFileName(), "a.bin");
}

TEST(DiskFile, TruncatesOnCreateUnlessNoTruncate) {
  auto path = tvxtest::MakeTempDir("file") / "t.bin";
  WriteWhole(path, "abcdef");
  {
    // The inner scope destroys the file object, and so closes the file, before its contents are
    // read back. Without truncation only the first two bytes change.
    CFile f(path.string(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
    f.Write("XY", 2);
  }
  EXPECT_EQ(ReadWhole(path), "XYcdef");
  {
    CFile f(path.string(), CFile::modeCreate | CFile::modeWrite);
    f.Write("Z", 1);
  }
  EXPECT_EQ(ReadWhole(path), "Z");
}

TEST(DiskFile, OpenFailuresCarryTheCauseFromErrno) {
  auto dir = tvxtest::MakeTempDir("file");
  struct Case {
    std::string path;
    UINT flags;
    int cause;
  } cases[] = {
      {(dir / "missing.bin").string(), CFile::modeRead, CFileException::fileNotFound},
      {(dir / "no" / "such" / "dir.bin").string(), CFile::modeCreate | CFile::modeWrite, CFileException::fileNotFound},
      {dir.string(), CFile::modeWrite, CFileException::accessDenied},  // a directory
      {(dir / "x.bin").string(), 3u, CFileException::badPath},         // no such access mode
  };
  for (const auto& c : cases) {
    CFile f;
    CFileException e;
    // Given an exception object, Open reports failure through its return value and fills in the
    // cause and path; the constructor further down has no such return and throws instead.
    EXPECT_FALSE(f.Open(c.path, c.flags, &e)) << c.path;
    EXPECT_EQ(e.m_cause, c.cause) << c.path;
    EXPECT_EQ(e.m_strFileName, c.path);
    EXPECT_FALSE(f.IsOpen());
  }
  try {
    CFile f((dir / "missing.bin").string(), CFile::modeRead);
    // Reached only if the constructor did not throw; without it the test would pass silently when
    // no exception came.
    FAIL() << "no exception";
  } catch (const CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
  }
}

TEST(DiskFile, NegativeSeekIsABadSeek) {
  auto path = (tvxtest::MakeTempDir("file") / "s.bin").string();
  CFile f(path, CFile::modeCreate | CFile::modeReadWrite);
  try {
    f.Seek(-1, CFile::begin);
    FAIL() << "no exception";
  } catch (const CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::badSeek);
  }
}

TEST(DiskFile, WritingAReadOnlyFileThrows) {
  auto path = tvxtest::MakeTempDir("file") / "r.bin";
  WriteWhole(path, "abc");
  CFile f(path.string(), CFile::modeRead | CFile::shareDenyWrite);
  EXPECT_THROW(f.Write("x", 1), CFileException);
}

TEST(DiskFile, RemoveAndRename) {
  auto dir = tvxtest::MakeTempDir("file");
  WriteWhole(dir / "a", "1");
  CFile::Rename((dir / "a").string(), (dir / "b").string());
  EXPECT_FALSE(std::filesystem::exists(dir / "a"));
  CFile::Remove((dir / "b").string());
  EXPECT_FALSE(std::filesystem::exists(dir / "b"));
  try {
    // The file went away in the previous call, so a second removal must report that it was not
    // found.
    CFile::Remove((dir / "b").string());
    FAIL() << "no exception";
  } catch (const CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
  }
}

// ------------------------------------------------------------ memory files

TEST(MemFile, GrowsInStepsOfTheGrowSize) {
  struct Case {
    UINT grow;
    size_t written;
    size_t expectedBuffer;
  } cases[] = {
      {1024, 1, 1024}, {1024, 1024, 1024}, {1024, 1025, 2048}, {4096, 5000, 8192}, {100, 250, 300},
  };
  for (const auto& c : cases) {
    CMemFile f(c.grow);
    std::string data(c.written, 'q');
    f.Write(data.data(), static_cast<UINT>(data.size()));
    EXPECT_EQ(f.GetLength(), c.written);
    // The buffer is the written length rounded up to whole steps: 1025 bytes at 1024 need two
    // steps, 2048, while exactly 1024 still fits in one.
    EXPECT_EQ(f.GetBufferSize(), c.expectedBuffer) << c.grow << " " << c.written;
  }
}

TEST(MemFile, WritesReadsAndSeeksLikeADiskFile) {
  CMemFile f(16);
  f.Write("abcdef", 6);
  EXPECT_EQ(f.GetPosition(), 6u);
  f.SeekToBegin();
  char buf[8] = {};
  EXPECT_EQ(f.Read(buf, 4), 4u);
  EXPECT_EQ(std::string(buf, 4), "abcd");
  EXPECT_EQ(f.GetRemainingLength(), std::optional<ULONGLONG>(2));
  // Asks for eight bytes with two left: the short count is returned, and the next read gives 0.
  EXPECT_EQ(f.Read(buf, 8), 2u);
  EXPECT_EQ(f.Read(buf, 8), 0u);
  // Writing past the end fills the gap with zeros.
  f.Seek(8, CFile::begin);
  f.Write("Z", 1);
  std::vector<BYTE> want = {'a', 'b', 'c', 'd', 'e', 'f', 0, 0, 'Z'};
  EXPECT_EQ(f.GetBytes(), want);
  // Cutting the length below the position, which was 9 after the last write, pulls the position
  // back to the new end.
  f.SetLength(3);
  EXPECT_EQ(f.GetLength(), 3u);
  EXPECT_EQ(f.GetPosition(), 3u);
  // 3 - 4 would land before the start, so the seek throws.
  EXPECT_THROW(f.Seek(-4, CFile::current), CFileException);
}

TEST(MemFile, FixedAttachedBufferCannotGrow) {
  BYTE data[4] = {1, 2, 3, 4};
  // With no grow size, the array counts as existing content, so the length is 4 at once. Writes go
  // straight into it, as the check on data[0] shows, so the array must outlive its use by the
  // file.
  CMemFile f(data, sizeof data);
  EXPECT_EQ(f.GetLength(), 4u);
  BYTE b[4];
  EXPECT_EQ(f.Read(b, 4), 4u);
  EXPECT_EQ(b[3], 4);
  f.SeekToBegin();
  f.Write("xy", 2);
  EXPECT_EQ(data[0], 'x');
  f.SeekToEnd();
  // The position is 4, the end of the array, so even one more byte does not fit.
  EXPECT_THROW(f.Write("z", 1), CMemoryException);
}

TEST(MemFile, DetachHandsOverTheBufferAndAttachTakesAGrowableOne) {
  CMemFile f(8);
  f.Write("abc", 3);
  // After this the caller holds the buffer and the file counts as closed until another is
  // attached.
  BYTE* p = f.Detach();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(std::memcmp(p, "abc", 3), 0);
  EXPECT_FALSE(f.IsOpen());
  // A growable attached buffer starts empty and is reallocated as needed.
  f.Attach(p, 8, 8);
  EXPECT_TRUE(f.IsOpen());
  EXPECT_EQ(f.GetLength(), 0u);
  // Ten bytes exceed the attached eight, so the buffer grows one step to 16; p may no longer be
  // valid after this, as reallocation can move the block.
  f.Write("0123456789", 10);
  EXPECT_EQ(f.GetLength(), 10u);
  EXPECT_EQ(f.GetBufferSize(), 16u);
}

TEST(MemFile, IsAFileForCallersThatTakeOne) {
  CMemFile mem;
  CFile* f = &mem;
  // Called through the base pointer, the write must still reach the memory file's own
  // implementation.
  f->Write("xyz", 3);
  EXPECT_EQ(f->GetLength(), 3u);
  EXPECT_TRUE(mem.IsKindOf(RUNTIME_CLASS(CFile)));
}

TEST(MemFile, SharedFileGrowsBy4096UnlessTold) {
  CSharedFile clip;
  clip.Write("x", 1);
  EXPECT_EQ(clip.GetBufferSize(), 4096u);
  EXPECT_EQ(clip.GetAllocFlags(), 0x2002u);
  CSharedFile small(GMEM_MOVEABLE, 1024);
  small.Write("x", 1);
  EXPECT_EQ(small.GetBufferSize(), 1024u);
  EXPECT_TRUE(small.IsKindOf(RUNTIME_CLASS(CMemFile)));
}
