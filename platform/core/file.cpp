/*
 * Reads and writes bytes either through a POSIX file descriptor or in a memory buffer that can
 * grow. CFile counts as open while m_fd is not negative, and it turns system errors into
 * CFileException carrying the path. CMemFile keeps a buffer, its capacity, the file length and a
 * position; writes make room through Grow before they touch any of the contents. Whether that
 * buffer is freed or reallocated here depends on the growth step given to Attach.
 */
#include "platform/core/file.h"

#include "platform/core/file_size_signal.h"

#include <algorithm>
#include <csignal>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

TVX_IMPLEMENT_DYNAMIC(CFile, CObject)
TVX_IMPLEMENT_DYNAMIC(CMemFile, CFile)
TVX_IMPLEMENT_DYNAMIC(CSharedFile, CMemFile)

// ---------------------------------------------------------------- CFile

CFile::CFile(const std::string& path, UINT openFlags) {
  CFileException error;
  if (!Open(path, openFlags, &error)) throw error;
}

CFile::~CFile() {
  // A failure to close is lost here; call Close first where it must be noticed.
  if (m_fd >= 0) ::close(m_fd);
}

bool CFile::Open(const std::string& path, UINT openFlags, CFileException* error) {
  // A file still open is dropped without reporting, even if the new open then fails.
  if (m_fd >= 0) Abort();
  int flags = O_CLOEXEC;
  // Two low bits choose the access; the one value left over is refused before the file system is
  // touched.
  switch (openFlags & 3u) {
    case modeRead: flags |= O_RDONLY; break;
    case modeWrite: flags |= O_WRONLY; break;
    case modeReadWrite: flags |= O_RDWR; break;
    default:
      if (error) *error = CFileException(CFileException::badPath, EINVAL, path);
      return false;
  }
  if (openFlags & modeCreate) {
    flags |= O_CREAT;
    // Creating over an existing file empties it unless modeNoTruncate is given.
    if (!(openFlags & modeNoTruncate)) flags |= O_TRUNC;
  }
  int fd;
  do {
    fd = ::open(path.c_str(), flags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    // Saved at once, because building the exception's strings may change errno.
    int err = errno;
    if (error) *error = CFileException(CFileException::CauseFromErrno(err), err, path);
    return false;
  }
  m_fd = fd;
  m_strFileName = path;
  return true;
}

void CFile::ThrowErrno(int err) const {
  TvxThrowFileException(CFileException::CauseFromErrno(err), err, m_strFileName);
}

UINT CFile::Read(void* buffer, UINT count) {
  if (m_fd < 0) TvxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
  auto* p = static_cast<char*>(buffer);
  UINT done = 0;
  while (done < count) {
    // One read may return less than asked, as from a pipe, so the loop goes on; a result below
    // count means the end was reached.
    ssize_t n = ::read(m_fd, p + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno);
    }
    if (n == 0) break;
    done += static_cast<UINT>(n);
  }
  return done;
}

void CFile::Write(const void* buffer, UINT count) {
  if (m_fd < 0) TvxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
  auto* p = static_cast<const char*>(buffer);
  UINT done = 0;
  while (done < count) {
    // May write only a part. When a later round fails, the bytes already written stay in the file.
    ssize_t n = ::write(m_fd, p + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno);
    }
    // A write that moves nothing would loop for ever; treat it as a full disk.
    if (n == 0) TvxThrowFileException(CFileException::diskFull, ENOSPC, m_strFileName);
    done += static_cast<UINT>(n);
  }
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
  if (m_fd < 0) TvxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
  int whence = from == begin ? SEEK_SET : from == current ? SEEK_CUR : from == end ? SEEK_END : -1;
  if (whence < 0) TvxThrowFileException(CFileException::badSeek, EINVAL, m_strFileName);
  off_t pos = ::lseek(m_fd, static_cast<off_t>(offset), whence);
  if (pos < 0) {
    int err = errno;
    // A negative target is a bad seek, not a bad path.
    TvxThrowFileException(err == EINVAL ? CFileException::badSeek : CFileException::CauseFromErrno(err), err,
                          m_strFileName);
  }
  return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetPosition() const {
  if (m_fd < 0) TvxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
  off_t pos = ::lseek(m_fd, 0, SEEK_CUR);
  if (pos < 0) ThrowErrno(errno);
  return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetLength() const {
  if (m_fd < 0) TvxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
  struct stat st {};
  if (::fstat(m_fd, &st) != 0) ThrowErrno(errno);
  // Pipes and terminals have no meaningful st_size, so asking for their length is an error.
  if (!S_ISREG(st.st_mode) && !S_ISBLK(st.st_mode))
    TvxThrowFileException(CFileException::badSeek, ESPIPE, m_strFileName);
  return static_cast<ULONGLONG>(st.st_size);
}

// Answers nothing where GetLength would throw. A file of 100 bytes gives 70 at position 30, and 0
// at position 120.
std::optional<ULONGLONG> CFile::GetRemainingLength() const {
  if (m_fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  off_t pos = ::lseek(m_fd, 0, SEEK_CUR);
  if (pos < 0) return std::nullopt;
  return pos >= st.st_size ? 0 : static_cast<ULONGLONG>(st.st_size - pos);
}

void CFile::SetLength(ULONGLONG newLength) {
  if (m_fd < 0) TvxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
  // A larger value would turn negative in the cast to the signed off_t.
  if (newLength > static_cast<ULONGLONG>(std::numeric_limits<off_t>::max()))
    TvxThrowFileException(CFileException::badSeek, EINVAL, m_strFileName);
  int rc;
  do {
    rc = ::ftruncate(m_fd, static_cast<off_t>(newLength));
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) ThrowErrno(errno);
}

void CFile::Flush() {
  if (m_fd < 0) return;
  // Pipes and some special files cannot be synced; that is not a failure.
  if (::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS) ThrowErrno(errno);
}

void CFile::Close() {
  if (m_fd < 0) return;
  int fd = m_fd;
  // Cleared before closing, so that if the error is thrown the destructor does not close the same
  // number again, which may by then belong to another file.
  m_fd = -1;
  if (::close(fd) != 0 && errno != EINTR) ThrowErrno(errno);
}

void CFile::Abort() {
  if (m_fd < 0) return;
  ::close(m_fd);
  m_fd = -1;
}

std::string CFile::GetFileName() const {
  // Both kinds of separator count; a path that ends in one gives an empty name.
  auto cut = m_strFileName.find_last_of("/\\");
  return cut == std::string::npos ? m_strFileName : m_strFileName.substr(cut + 1);
}

void CFile::Remove(const std::string& path) {
  if (::unlink(path.c_str()) != 0) {
    int err = errno;
    TvxThrowFileException(CFileException::CauseFromErrno(err), err, path);
  }
}

void CFile::Rename(const std::string& oldPath, const std::string& newPath) {
  // An existing file at newPath is replaced, as POSIX rename does. The exception names the old
  // path.
  if (std::rename(oldPath.c_str(), newPath.c_str()) != 0) {
    int err = errno;
    TvxThrowFileException(CFileException::CauseFromErrno(err), err, oldPath);
  }
}

// ---------------------------------------------------------------- CMemFile

CMemFile::CMemFile(UINT growBytes) : m_nGrowBytes(growBytes ? growBytes : 1024) {}

CMemFile::CMemFile(BYTE* buffer, UINT bufferSize, UINT growBytes) { Attach(buffer, bufferSize, growBytes); }

CMemFile::~CMemFile() { FreeBuffer(); }

void CMemFile::FreeBuffer() {
  // A buffer attached with a growth step must therefore come from malloc.
  if (m_lpBuffer && m_bAutoDelete) std::free(m_lpBuffer);
  m_lpBuffer = nullptr;
  m_nBufferSize = m_nFileSize = m_nPosition = 0;
}

void CMemFile::Attach(BYTE* buffer, UINT bufferSize, UINT growBytes) {
  FreeBuffer();
  m_lpBuffer = buffer;
  m_nBufferSize = buffer ? bufferSize : 0;
  m_nGrowBytes = growBytes;
  // A growable buffer is reallocated, so it becomes ours; a fixed one stays the caller's.
  m_bAutoDelete = growBytes != 0;
  // A fixed buffer is all content, while a growable one starts empty: 100 bytes attached with step
  // 0 have length 100, with step 16 length 0.
  m_nFileSize = growBytes == 0 ? m_nBufferSize : 0;
  m_nPosition = 0;
  m_bOpen = true;
}

// Hands the buffer to the caller, who must free it if it was growable. The length is reset here,
// so read it beforehand; until the next Attach, reads and writes throw.
BYTE* CMemFile::Detach() {
  BYTE* out = m_lpBuffer;
  m_lpBuffer = nullptr;
  m_nBufferSize = m_nFileSize = m_nPosition = 0;
  m_bAutoDelete = true;
  if (m_nGrowBytes == 0) m_nGrowBytes = 1024;
  m_bOpen = false;
  return out;
}

void CMemFile::Grow(size_t newLength) {
  if (newLength <= m_nBufferSize) return;
  if (m_nGrowBytes == 0 || !m_bAutoDelete) throw CMemoryException();
  // Rounded up to whole steps: 2500 bytes with a step of 1024 need 3 steps, 3072 bytes.
  size_t steps = newLength / m_nGrowBytes + (newLength % m_nGrowBytes ? 1 : 0);
  if (steps > std::numeric_limits<size_t>::max() / m_nGrowBytes) throw CMemoryException();
  size_t newSize = steps * m_nGrowBytes;
  void* p = std::realloc(m_lpBuffer, newSize);
  if (!p) throw CMemoryException();
  // Assigned only after success, since a failed realloc leaves the old buffer valid and still
  // owned.
  m_lpBuffer = static_cast<BYTE*>(p);
  m_nBufferSize = newSize;
}

UINT CMemFile::Read(void* buffer, UINT count) {
  if (!m_bOpen) TvxThrowFileException(CFileException::invalidFile, EBADF, GetFilePath());
  if (m_nPosition >= m_nFileSize || count == 0) return 0;
  size_t n = std::min<size_t>(count, m_nFileSize - m_nPosition);
  std::memcpy(buffer, m_lpBuffer + m_nPosition, n);
  m_nPosition += n;
  return static_cast<UINT>(n);
}

void CMemFile::Write(const void* buffer, UINT count) {
  if (!m_bOpen) TvxThrowFileException(CFileException::invalidFile, EBADF, GetFilePath());
  if (count == 0) return;
  // Keeps the sum below from wrapping round to a small size that Grow would accept.
  if (m_nPosition > std::numeric_limits<size_t>::max() - count) throw CMemoryException();
  size_t endPos = m_nPosition + count;
  Grow(endPos);
  // Bytes between the old end and a position sought beyond it read as zeros.
  if (m_nPosition > m_nFileSize) std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
  std::memcpy(m_lpBuffer + m_nPosition, buffer, count);
  m_nPosition = endPos;
  if (endPos > m_nFileSize) m_nFileSize = endPos;
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from) {
  if (!m_bOpen) TvxThrowFileException(CFileException::invalidFile, EBADF, GetFilePath());
  LONGLONG base = from == begin     ? 0
                  : from == current ? static_cast<LONGLONG>(m_nPosition)
                  : from == end     ? static_cast<LONGLONG>(m_nFileSize)
                                    : -1;
  if (base < 0) TvxThrowFileException(CFileException::badSeek, EINVAL, GetFilePath());
  if ((offset < 0 && -offset > base) || (offset > 0 && offset > std::numeric_limits<LONGLONG>::max() - base))
    TvxThrowFileException(CFileException::badSeek, EINVAL, GetFilePath());
  // A position beyond the end is allowed and does not lengthen the file until something is
  // written: with length 10, 5 from the end gives 15.
  m_nPosition = static_cast<size_t>(base + offset);
  return m_nPosition;
}

void CMemFile::SetLength(ULONGLONG newLength) {
  if (!m_bOpen) TvxThrowFileException(CFileException::invalidFile, EBADF, GetFilePath());
  if (newLength > std::numeric_limits<size_t>::max()) throw CMemoryException();
  size_t n = static_cast<size_t>(newLength);
  Grow(n);
  // Clears memory fresh from realloc and also old bytes left by an earlier shortening, which keeps
  // the buffer.
  if (n > m_nFileSize) std::memset(m_lpBuffer + m_nFileSize, 0, n - m_nFileSize);
  m_nFileSize = n;
  if (m_nPosition > n) m_nPosition = n;
}

std::optional<ULONGLONG> CMemFile::GetRemainingLength() const {
  if (!m_bOpen) return std::nullopt;
  return m_nPosition >= m_nFileSize ? 0 : m_nFileSize - m_nPosition;
}

void CMemFile::Close() {
  // The contents are lost with an owned buffer; use Detach to keep them.
  FreeBuffer();
  m_bOpen = false;
}

void CMemFile::Abort() { Close(); }

// Applies to the whole process. A write beyond the file size limit then fails with EFBIG and
// reaches the caller as an exception instead of ending the program.
void TvxIgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }
