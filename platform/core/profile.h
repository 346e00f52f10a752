#pragma once
// Where per-user settings live, and the current-user registry and the
// application profile emulated over INI-format files in that folder.
//
// The settings folder is $TVX_SETTINGS_DIR when set, else
// $XDG_CONFIG_HOME/kalvx, else ~/.config/kalvx. The workplace folder that
// holds the family's KALVX.CFG is $TVX_SYSTEM_DIR when set, else /etc/kalvx.
//
// A registry key path ("Software\TQL\KALVX") names a key; the values of a key
// are kept in the file of its parent key, in the section named after the key:
// the values of "Software\TQL\KALVX\Bruker" are section [Bruker] of
// <settings>/registry/Software/TQL/KALVX.ini. Path components are matched
// without regard to ASCII case, as the registry does, and are encoded so that
// no key name can reach outside the settings folder.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

std::filesystem::path TvxSettingsDir();
std::filesystem::path TvxSystemDir();
// The regional settings ([Intl]), kept per user.
std::filesystem::path TvxWinIniPath();

// The program's application profile: registry key text (as the program's
// string table gives it, e.g. "TQL\KALVX\Daduro\RCGIRDER_32") and the profile
// name under it (empty: the key's last component). Tools and tests that set
// none use "TQL\KALVX\Daduro\TVX_32" and "tvx".
void TvxSetApplicationProfile(const std::string& registryKey, const std::string& profileName = {});
// The full current-user key path of the application profile.
std::string TvxApplicationProfileKey();

// The file that holds the values of the subkeys of a key, or nothing when the
// path names no key (empty, or only separators).
std::optional<std::filesystem::path> TvxRegistryKeyFile(std::string_view keyPath);

// Registry values as text. `subkey` may be empty (the key's own values) or a
// relative path. Reads answer nothing when the key or value is missing.
std::optional<std::string> TvxRegReadString(std::string_view keyPath, std::string_view subkey,
                                            std::string_view valueName);
bool TvxRegWriteString(std::string_view keyPath, std::string_view subkey, std::string_view valueName,
                       std::string_view value);
bool TvxRegDeleteValue(std::string_view keyPath, std::string_view subkey, std::string_view valueName);
// Makes sure the key can hold values (creates its folder); false when the path
// names no key or the folder cannot be made.
bool TvxRegCreateKey(std::string_view keyPath);
// Whether anything is stored under the key.
bool TvxRegKeyExists(std::string_view keyPath);

// The application profile: sections of named text values.
std::optional<std::string> TvxGetProfileString(std::string_view section, std::string_view key);
// One section of the application profile, its keys folded to ASCII lower case
// (names match without regard to case), each with the value it reads as.
// The profile's file is read once and kept in memory for every later section
// (the user limits of each record class ask for one section each): a write
// through these functions, another settings folder or profile key, or the
// file changed on disk (its time or size) reads it anew. A section name with
// a separator (a key further down) is read from its own file every time.
using TvxProfileSection = std::map<std::string, std::string>;
TvxProfileSection TvxGetProfileSection(std::string_view section);
// The value of a key of such a section, matched as TvxGetProfileString matches it.
std::optional<std::string> TvxFindProfileValue(const TvxProfileSection& section, std::string_view key);
std::string TvxFoldProfileName(std::string_view name);
// A value of nothing removes the key.
bool TvxWriteProfileString(std::string_view section, std::string_view key, std::optional<std::string_view> value);
