#pragma once
// Finishing a file written through Qt's QSaveFile (the PDF of a printout, a
// page picture): the file takes the place of an earlier one of its name only
// when every byte given to it is on the disk.
class QSaveFile;

// Flushes the file, checks that nothing failed and that the file on disk holds
// every byte written, and only then commits it. Returns 0 when committed, else
// the errno of the failure (ENOSPC for a full disk, EFBIG past a size limit, EIO
// when the cause is unknown); the temporary file is then discarded and an
// earlier file of the name is left as it was. QSaveFile::commit alone is not
// enough: the flush in its own close may fail after a short write, and it still
// renames the cut file into place and answers true.
int TvxCommitSaveFile(QSaveFile& file);

// Discards a file whose writer gave up; returns the errno of the write that
// failed, EIO when none did.
int TvxDiscardSaveFile(QSaveFile& file);
