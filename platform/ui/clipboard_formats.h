#pragma once
// Clipboard formats on the system clipboard and in drags. Named formats
// (platform/core/data_object.h) travel across programs as MIME types that
// carry the percent-encoded name, so two programs that register the same
// name understand each other. CF_TEXT is plain text:
// written as given, and read with every line ending turned into CR-LF (code
// that pastes rows splits them at CR-LF).
#include <string>

#include "platform/core/data_object.h"

// The MIME type a format travels as ("text/plain" for CF_TEXT), or empty for
// an id that is neither CF_TEXT nor registered; and the format of a MIME
// type, 0 when it is none of ours.
std::string TvxMimeTypeOfFormat(UINT format);
UINT TvxFormatOfMimeType(const std::string& mime);
// Every line ending (LF, CR, CR-LF) as CR-LF.
std::string TvxToCrLf(const std::string& text);

// The system clipboard. Putting replaces what it held; getting reads every
// format of ours that it holds (CF_TEXT with CR-LF line ends). On X11 the
// contents live as long as the program unless a clipboard manager keeps them.
bool TvxSetClipboardData(const CTvxDataObject& data);
bool TvxGetClipboardData(CTvxDataObject& data);
bool TvxIsClipboardFormatAvailable(UINT format);
