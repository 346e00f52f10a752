/*
 * Keeps the process-wide table of named clipboard formats and reads data back out of a data object
 * by format id. Looking up a name never registers it.
 */
#include "platform/core/data_object.h"

namespace {
std::map<std::string, UINT>& Formats() {
  static std::map<std::string, UINT> formats;
  return formats;
}
}  // namespace

UINT TvxRegisterClipboardFormat(const std::string& name) {
  if (name.empty()) return 0;
  auto& formats = Formats();
  auto it = formats.find(name);
  if (it != formats.end()) return it->second;
  // Entries are never removed, so the count is always an unused offset: the first name gets
  // 0xC000, the third 0xC002.
  const UINT id = 0xC000 + static_cast<UINT>(formats.size());
  formats.emplace(name, id);
  return id;
}

std::string TvxClipboardFormatName(UINT id) {
  for (const auto& [name, value] : Formats())
    if (value == id) return name;
  return {};
}

UINT TvxFindClipboardFormat(const std::string& name) {
  auto it = Formats().find(name);
  return it == Formats().end() ? 0 : it->second;
}

bool CTvxDataObject::GetData(UINT format, std::string& bytes) const {
  auto it = m_data.find(format);
  if (it == m_data.end()) return false;
  bytes = it->second;
  return true;
}

std::vector<UINT> CTvxDataObject::GetFormats() const {
  std::vector<UINT> out;
  for (const auto& [format, bytes] : m_data) out.push_back(format);
  return out;
}
