/*
 * Translates errno values into the causes of CFileException and throws the framework's exceptions
 * through plain functions, so that callers need no throw expression of their own.
 */
#include "platform/core/exceptions.h"

#include <cerrno>

TVX_IMPLEMENT_DYNAMIC(CException, CObject)
TVX_IMPLEMENT_DYNAMIC(CArchiveException, CException)
TVX_IMPLEMENT_DYNAMIC(CFileException, CException)
TVX_IMPLEMENT_DYNAMIC(CUserException, CException)
TVX_IMPLEMENT_DYNAMIC(CMemoryException, CException)
TVX_IMPLEMENT_DYNAMIC(CNotSupportedException, CException)
TVX_IMPLEMENT_DYNAMIC(CResourceException, CException)

int CFileException::CauseFromErrno(int err) {
  // Several errno values share one cause, so the cause alone cannot tell them apart; the exception
  // carries the original number beside it in m_lOsError. Values not listed here, such as EFBIG,
  // become genericException.
  switch (err) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return accessDenied;
    case EBADF: return invalidFile;
    case EBUSY: return removeCurrentDir;
    case ESPIPE: return badSeek;
    case EIO: return hardIO;
    case ETXTBSY: return sharingViolation;
    case EDEADLK:
    case ENOLCK: return lockViolation;
    case ENOSPC:
    case EDQUOT: return diskFull;
    default: return genericException;
  }
}

void TvxThrowArchiveException(int cause, const std::string& fileName) { throw CArchiveException(cause, fileName); }

void TvxThrowFileException(int cause, long osError, const std::string& fileName) {
  throw CFileException(cause, osError, fileName);
}

void TvxThrowUserException() { throw CUserException(); }
