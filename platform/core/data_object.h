#pragma once
// Data that travels on the clipboard or in a drag, in one or more formats,
// and the registration of named formats. Named formats get one id each for
// the process's life, as the system's registration gives them (0xC000
// upward). The records make such data and read it; the window layer carries
// it to and from the system clipboard.
#include <map>
#include <string>
#include <vector>

#include "platform/core/types.h"

inline constexpr UINT CF_TEXT = 1;

UINT TvxRegisterClipboardFormat(const std::string& name);
// The name of a registered id, or empty.
std::string TvxClipboardFormatName(UINT id);
// The id of a registered name, 0 when it is not registered.
UINT TvxFindClipboardFormat(const std::string& name);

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
