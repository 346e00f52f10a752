#pragma once
// Byte-stream files: CFile is a disk file and the base of every other file
// kind (memory files, growable shared-memory files). Errors are thrown as
// CFileException with the cause and the OS error; reading at the end of a file
// is not an error, it returns fewer bytes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/exceptions.h"
#include "platform/core/object.h"
#include "platform/core/types.h"

class CFile : public CObject {
  TVX_DECLARE_DYNAMIC(CFile)
 public:
  // Open flags. Access is the low two bits; the share flags are accepted for
  // the callers' sake but not enforced (POSIX files have no share modes), and
  // files are always binary whatever the type flags say.
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
  };
  enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

  CFile() = default;
  // Opens or throws CFileException.
  CFile(const std::string& path, UINT openFlags);
  ~CFile() override;  // closes an open file, ignoring errors
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // Opens a disk file; on failure answers false and fills *error when given.
  virtual bool Open(const std::string& path, UINT openFlags, CFileException* error = nullptr);

  // Reads up to count bytes; fewer only at the end of the file.
  virtual UINT Read(void* buffer, UINT count);
  // Writes all count bytes or throws.
  virtual void Write(const void* buffer, UINT count);
  virtual ULONGLONG Seek(LONGLONG offset, UINT from);
  void SeekToBegin() { Seek(0, begin); }
  ULONGLONG SeekToEnd() { return Seek(0, end); }
  virtual ULONGLONG GetPosition() const;
  virtual ULONGLONG GetLength() const;
  virtual void SetLength(ULONGLONG newLength);
  virtual void Flush();
  // Closes and throws when the close reports an error (data not written).
  virtual void Close();
  // Closes without throwing.
  virtual void Abort();
  virtual bool IsOpen() const { return m_fd >= 0; }

  // Bytes between the position and the end, or nothing when the file cannot
  // tell (a pipe, a closed file). Readers of untrusted data check lengths
  // against it before they allocate.
  virtual std::optional<ULONGLONG> GetRemainingLength() const;

  const std::string& GetFilePath() const { return m_strFileName; }
  // The last component of the path.
  std::string GetFileName() const;
  void SetFilePath(std::string path) { m_strFileName = std::move(path); }

  static void Remove(const std::string& path);
  static void Rename(const std::string& oldPath, const std::string& newPath);

 protected:
  [[noreturn]] void ThrowErrno(int err) const;

 private:
  int m_fd = -1;
  std::string m_strFileName;
};

// A file in memory. It grows in steps of the grow size given at construction;
// a file made over a caller's buffer with grow size 0 keeps that size.
class CMemFile : public CFile {
  TVX_DECLARE_DYNAMIC(CMemFile)
 public:
  explicit CMemFile(UINT growBytes = 1024);
  // Over a caller's buffer (not copied): with growBytes 0 the file holds
  // bufferSize bytes and cannot grow; otherwise it starts empty and the buffer,
  // which must come from malloc, is reallocated as it grows.
  CMemFile(BYTE* buffer, UINT bufferSize, UINT growBytes = 0);
  ~CMemFile() override;

  void Attach(BYTE* buffer, UINT bufferSize, UINT growBytes = 0);
  // Hands the buffer (malloc'ed; free it with std::free) to the caller and
  // leaves the file empty and closed.
  BYTE* Detach();

  UINT Read(void* buffer, UINT count) override;
  void Write(const void* buffer, UINT count) override;
  ULONGLONG Seek(LONGLONG offset, UINT from) override;
  ULONGLONG GetPosition() const override { return m_nPosition; }
  ULONGLONG GetLength() const override { return m_nFileSize; }
  void SetLength(ULONGLONG newLength) override;
  void Flush() override {}
  void Close() override;
  void Abort() override;
  bool IsOpen() const override { return m_bOpen; }
  std::optional<ULONGLONG> GetRemainingLength() const override;

  // The file's bytes: GetLength() of them from GetBuffer().
  const BYTE* GetBuffer() const { return m_lpBuffer; }
  std::vector<BYTE> GetBytes() const { return {m_lpBuffer, m_lpBuffer + m_nFileSize}; }
  // Allocated size of the buffer, always a multiple of the grow size.
  size_t GetBufferSize() const { return m_nBufferSize; }
  UINT GetGrowBytes() const { return m_nGrowBytes; }

 private:
  void Grow(size_t newLength);
  void FreeBuffer();

  BYTE* m_lpBuffer = nullptr;
  size_t m_nBufferSize = 0;
  size_t m_nFileSize = 0;
  size_t m_nPosition = 0;
  UINT m_nGrowBytes = 1024;
  bool m_bAutoDelete = true;  // the buffer is ours to free
  bool m_bOpen = true;
};

// Allocation flags of shared memory blocks (clipboard payloads).
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_SHARE = 0x2000;
inline constexpr UINT GMEM_DDESHARE = 0x2000;

// A memory file whose block can be handed to the clipboard (Detach). The
// allocation flags are kept for the caller; the memory itself is ordinary.
class CSharedFile : public CMemFile {
  TVX_DECLARE_DYNAMIC(CSharedFile)
 public:
  explicit CSharedFile(UINT allocFlags = GMEM_DDESHARE | GMEM_MOVEABLE, UINT growBytes = 4096)
      : CMemFile(growBytes), m_nAllocFlags(allocFlags) {}
  UINT GetAllocFlags() const { return m_nAllocFlags; }

 private:
  UINT m_nAllocFlags;
};
