#pragma once
// The exception kinds the framework throws and reports. They are thrown by
// value and caught by reference; the class decides the text shown to the user.
#include <string>

#include "platform/core/object.h"

class CException : public CObject {
  TVX_DECLARE_DYNAMIC(CException)
 public:
  ~CException() override = default;
};

class CArchiveException : public CException {
  TVX_DECLARE_DYNAMIC(CArchiveException)
 public:
  enum Cause {
    none = 0,
    genericException = 1,
    readOnly = 2,
    endOfFile = 3,
    writeOnly = 4,
    badIndex = 5,
    badClass = 6,
    badSchema = 7,
  };
  explicit CArchiveException(int cause = none, std::string fileName = {})
      : m_cause(cause), m_strFileName(std::move(fileName)) {}
  int m_cause;
  std::string m_strFileName;
};

class CFileException : public CException {
  TVX_DECLARE_DYNAMIC(CFileException)
 public:
  enum Cause {
    none = 0,
    genericException = 1,
    fileNotFound = 2,
    badPath = 3,
    tooManyOpenFiles = 4,
    accessDenied = 5,
    invalidFile = 6,
    removeCurrentDir = 7,
    directoryFull = 8,
    badSeek = 9,
    hardIO = 10,
    sharingViolation = 11,
    lockViolation = 12,
    diskFull = 13,
    endOfFile = 14,
  };
  explicit CFileException(int cause = none, long osError = -1, std::string fileName = {})
      : m_cause(cause), m_lOsError(osError), m_strFileName(std::move(fileName)) {}
  // Maps an errno value to the nearest cause.
  static int CauseFromErrno(int err);
  int m_cause;
  long m_lOsError;
  std::string m_strFileName;
};

// Thrown after the user has been told, or has cancelled: reported silently.
class CUserException : public CException {
  TVX_DECLARE_DYNAMIC(CUserException)
};

class CMemoryException : public CException {
  TVX_DECLARE_DYNAMIC(CMemoryException)
};

class CNotSupportedException : public CException {
  TVX_DECLARE_DYNAMIC(CNotSupportedException)
};

class CResourceException : public CException {
  TVX_DECLARE_DYNAMIC(CResourceException)
};

[[noreturn]] void TvxThrowArchiveException(int cause, const std::string& fileName = {});
[[noreturn]] void TvxThrowFileException(int cause, long osError = -1, const std::string& fileName = {});
[[noreturn]] void TvxThrowUserException();
