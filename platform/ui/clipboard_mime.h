#pragma once
// Inside platform/ui only: a data object as Qt MIME data and back (clipboard
// and drag and drop).
#include "platform/ui/clipboard_formats.h"

class QMimeData;

// A new QMimeData (the caller or Qt takes it).
QMimeData* TvxMakeMimeData(const CTvxDataObject& data);
// Adds the formats of ours that the MIME data holds (CF_TEXT with CR-LF).
void TvxReadMimeData(const QMimeData& mime, CTvxDataObject& data);
