#include "platform/ui/clipboard_formats.h"

#include <map>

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
  const UINT id = 0xC000 + static_cast<UINT>(formats.size());
  formats.emplace(name, id);
  return id;
}

std::string TvxClipboardFormatName(UINT id) {
  for (const auto& [name, value] : Formats())
    if (value == id) return name;
  return {};
}
