#pragma once
// Reading and writing one value of an INI-format file. Two flavours:
// - Private: the Windows private profile files that users exchange (page-setup
//   templates, the workplace configuration): Windows-1252, CR LF, key names
//   and values trimmed, one pair of enclosing quotes dropped on reading.
// - Store: our own settings files (registry and application profile
//   emulation): UTF-8, and a value reads back exactly as it was written.
// Section and key names match without regard to ASCII case. Files are read as
// untrusted input: odd lines are skipped and kept, never fatal. Every write
// replaces the file in one step, so a reader never sees half a file.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tvx {

enum class IniFlavour { Private, Store };

// The value of the key, or nothing when the file, section or key is missing.
std::optional<std::string> IniReadValue(const std::filesystem::path& file, std::string_view section,
                                        std::string_view key, IniFlavour flavour);

// With a key and a value: sets the value. With a key and no value: removes the
// key. Without a key: removes the whole section. Answers false when the file
// cannot be written or the names or value cannot be stored in the flavour
// (line breaks, '=' in a key, ']' in a section name).
bool IniWriteValue(const std::filesystem::path& file, std::string_view section, std::optional<std::string_view> key,
                   std::optional<std::string_view> value, IniFlavour flavour);

// Every value of the file in one reading: section name, then key and value,
// in the file's order (a name may come twice; a reader takes the first).
struct IniSectionValues {
  std::string section;
  std::vector<std::pair<std::string, std::string>> values;
};
std::vector<IniSectionValues> IniReadAll(const std::filesystem::path& file, IniFlavour flavour);

// Whether the file holds the section.
bool IniHasSection(const std::filesystem::path& file, std::string_view section, IniFlavour flavour);

}  // namespace tvx
