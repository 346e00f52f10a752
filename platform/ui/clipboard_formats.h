#pragma once
// Clipboard formats and the data that travels on the clipboard or in a drag.
// Named formats get one id each for the process's life, as the system's
// registration gives them (0xC000 upward); across programs they travel as
// MIME types that carry the percent-encoded name, so two programs that
// register the same name understand each other. CF_TEXT is plain text:
// written as given, and read with every line ending turned into CR-LF (code
// that pastes rows splits them at CR-LF).
#include <map>
#include <string>
#include <vector>

#include "platform/core/types.h"

inline constexpr UINT CF_TEXT = 1;

UINT TvxRegisterClipboardFormat(const std::string& name);
// The name of a registered id, or empty.
std::string TvxClipboardFormatName(UINT id);
// The MIME type a format travels as ("text/plain" for CF_TEXT), or empty for
// an id that is neither CF_TEXT nor registered; and the format of a MIME
// type, 0 when it is none of ours.
std::string TvxMimeTypeOfFormat(UINT format);
UINT TvxFormatOfMimeType(const std::string& mime);
// Every line ending (LF, CR, CR-LF) as CR-LF.
std::string TvxToCrLf(const std::string& text);

// Data in one or more formats (bytes; CF_TEXT as UTF-8 text).
class CTvxDataObject {
 public:
  void SetData(UINT format, std::string bytes) { m_data[format] = std::move(bytes); }
  bool HasFormat(UINT format) const { return m_data.count(format) != 0; }
  // False when the format is not there.
  bool GetData(UINT format, std::string& bytes) const;
  std::vector<UINT> GetFormats() const;
  bool IsEmpty() const { return m_data.empty(); }

 private:
  std::map<UINT, std::string> m_data;
};

// The system clipboard. Putting replaces what it held; getting reads every
// format of ours that it holds (CF_TEXT with CR-LF line ends). On X11 the
// contents live as long as the program unless a clipboard manager keeps them.
bool TvxSetClipboardData(const CTvxDataObject& data);
bool TvxGetClipboardData(CTvxDataObject& data);
bool TvxIsClipboardFormatAvailable(UINT format);
