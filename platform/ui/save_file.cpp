#include "platform/ui/save_file.h"

#include <QSaveFile>
#include <QString>
#include <cerrno>
#include <cstring>

namespace {

// The errno of a file's failed write. Qt keeps only its own error kind and the
// system's text: a full disk is a resource error (or, through a buffered write,
// a write error with the system's text), as are a quota and a size limit.
int WriteErrno(const QFileDevice& file) {
  const QString text = file.errorString();
  for (int code : {ENOSPC, EDQUOT, EFBIG, EACCES, EROFS})
    if (text == QString::fromLocal8Bit(std::strerror(code))) return code;
  switch (file.error()) {
    case QFileDevice::ResourceError: return ENOSPC;
    case QFileDevice::PermissionsError: return EACCES;
    default: return EIO;
  }
}

void Discard(QSaveFile& file) {
  file.cancelWriting();
  file.commit();  // refused after the cancel, and removes the temporary file
}

}  // namespace

int TvxDiscardSaveFile(QSaveFile& file) {
  const int error = file.error() == QFileDevice::NoError ? EIO : WriteErrno(file);
  if (file.isOpen()) Discard(file);
  return error;
}

int TvxCommitSaveFile(QSaveFile& file) {
  if (!file.isOpen()) return EIO;
  // What the writer handed over; it writes straight on, never back.
  const qint64 given = file.pos();
  int error = 0;
  if (!file.flush() || file.error() != QFileDevice::NoError) {
    error = WriteErrno(file);
  } else if (file.size() != given) {
    // Every write answered, yet the disk holds less: a short write that Qt
    // did not count as a failure.
    error = EIO;
  }
  if (error) {
    Discard(file);
    return error;
  }
  if (!file.commit()) return file.error() == QFileDevice::NoError ? EIO : WriteErrno(file);
  return 0;
}
