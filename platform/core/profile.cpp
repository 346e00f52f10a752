/*
 * Maps registry-style key paths to INI files below the settings folder and reads, writes and
 * deletes text values there. Locate turns a key and subkey into a file and a section, and the
 * registry calls hand these to the INI backend. The profile calls do the same under one
 * process-wide profile key. TvxGetProfileSection instead answers from an in-memory snapshot of the
 * profile's file, which writes discard and which is checked against the file on disk at each use.
 * One mutex guards both the profile key and the snapshot.
 */
#include "platform/core/profile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "platform/core/inifile_backend.h"

namespace {

// Not recursive: code that holds it must not call TvxApplicationProfileKey or ForgetSnapshot,
// which lock it themselves.
std::mutex& ProfileMutex() {
  static std::mutex m;
  return m;
}
std::string& ProfileKey() {
  static std::string key = "Software\\TQL\\KALVX\\Daduro\\TVX_32\\tvx";
  return key;
}

// A variable that is set but empty counts as unset, so the caller falls through to its next
// choice.
const char* Env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}

// Folds only A to Z, whatever the locale; other bytes, such as those of UTF-8 letters, must match
// exactly.
bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// Blanks around a section or key name are not part of it (the reads trim them).
std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool EndsWithIni(std::string_view s) { return s.size() >= 4 && EqualNoCase(s.substr(s.size() - 4), ".ini"); }

// A key name as one file-name component: '/', '%' and control characters are
// %-encoded, and names that the file system would read as "here", "up" or as
// one of our value files are encoded too.
std::string EncodeComponent(std::string_view name) {
  std::string out;
  for (char c : name) {
    unsigned char u = static_cast<unsigned char>(c);
    // '%' is encoded so that a name holding a literal "%2F" cannot collide with an encoded '/': it
    // becomes "%252F". ']' is included because the last component also serves as a section name,
    // which ']' would close.
    if (c == '/' || c == '%' || c == ']' || u < 0x20 || u == 0x7F) {
      // Room for '%', two hex digits and the terminating null; u is unsigned so that bytes from
      // 0x80 up do not print as negative numbers.
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", u);
      out += buf;
    } else {
      out += c;
    }
  }
  if (out == "." || out == "..") return out == "." ? "%2E" : "%2E%2E";
  // Only the dot is replaced: "Plan.INI" becomes "Plan%2EINI", so a key's folder cannot take the
  // name of another key's value file.
  if (EndsWithIni(out)) out.replace(out.size() - 4, 1, "%2E");
  return out;
}

std::vector<std::string> SplitKey(std::string_view path) {
  std::vector<std::string> parts;
  size_t pos = 0;
  // Empty components are dropped, so "A\\B\" gives A and B, and a path of separators alone gives
  // an empty list.
  while (pos <= path.size()) {
    size_t end = path.find('\\', pos);
    if (end == std::string_view::npos) end = path.size();
    if (end > pos) parts.push_back(EncodeComponent(path.substr(pos, end - pos)));
    pos = end + 1;
  }
  return parts;
}

// An existing entry of the folder whose name matches without regard to case,
// else the name as given.
std::filesystem::path Resolve(const std::filesystem::path& dir, const std::string& name) {
  // The exact spelling wins over the folder scan. A missing folder only sets ec and ends the loop,
  // so a path not yet on disk comes back as spelled.
  std::error_code ec;
  if (std::filesystem::exists(dir / name, ec)) return dir / name;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (EqualNoCase(entry, name)) return it->path();
  }
  return dir / name;
}

std::filesystem::path FileOfParts(const std::vector<std::string>& parts, size_t count) {
  std::filesystem::path p = TvxSettingsDir();
  // No parent is left for a top-level key, so its values go to registry.ini beside the registry
  // folder. With count 1 and the part "Software" the result is registry/Software.ini.
  if (count == 0) return p / "registry.ini";
  p = Resolve(p, "registry");
  for (size_t i = 0; i + 1 < count; ++i) p = Resolve(p, parts[i]);
  return Resolve(p, parts[count - 1] + ".ini");
}

// The file and section of the values of key keyPath\subkey.
bool Locate(std::string_view keyPath, std::string_view subkey, std::filesystem::path& file, std::string& section) {
  // The last component names the section and the ones before it the file. Key "A\B" with subkey
  // "C" gives section C of registry/A/B.ini; with an empty subkey it gives section B of
  // registry/A.ini. An empty keyPath fails even when a subkey is given.
  std::vector<std::string> parts = SplitKey(keyPath);
  if (parts.empty()) return false;
  std::vector<std::string> sub = SplitKey(subkey);
  parts.insert(parts.end(), sub.begin(), sub.end());
  file = FileOfParts(parts, parts.size() - 1);
  section = parts.back();
  return true;
}

// The application profile's file as last read, and what it was read for.
struct ProfileSnapshot {
  bool valid = false;
  std::string profileKey;
  std::filesystem::path settingsDir;
  std::filesystem::path file;
  // With time and size this forms the fingerprint that decides whether the sections are still
  // current. A missing file is a state like the others and is remembered as having no sections.
  bool exists = false;
  std::filesystem::file_time_type time{};
  std::uintmax_t size = 0;
  // Encoded section name, folded -> folded key -> value (the first of a name wins, as a read takes it).
  std::map<std::string, TvxProfileSection> sections;
};

ProfileSnapshot& Snapshot() {
  static ProfileSnapshot snapshot;
  return snapshot;
}

// Every write of a registry value may be one of the profile's.
void ForgetSnapshot() {
  // Takes the mutex itself, so the caller must not hold it.
  std::lock_guard<std::mutex> lock(ProfileMutex());
  Snapshot().valid = false;
}

void StatFile(const std::filesystem::path& file, bool& exists, std::filesystem::file_time_type& time,
              std::uintmax_t& size) {
  // The error_code overloads keep a missing file from throwing. A failed file_size answers the
  // largest value, which the last line turns into 0.
  std::error_code ec;
  time = std::filesystem::last_write_time(file, ec);
  exists = !ec;
  size = exists ? std::filesystem::file_size(file, ec) : 0;
  if (ec) size = 0;
}

}  // namespace

std::string TvxFoldProfileName(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return out;
}

namespace {
// A section of a file read as a whole, matched as a read of one value matches it.
TvxProfileSection ReadSection(const std::filesystem::path& file, std::string_view section) {
  // emplace leaves an existing entry alone, so the first of several equal names wins, also across
  // repeated sections of the same name.
  TvxProfileSection values;
  const std::string wanted = TvxFoldProfileName(TrimBlanks(section));
  for (tvx::IniSectionValues& read : tvx::IniReadAll(file, tvx::IniFlavour::Store))
    if (TvxFoldProfileName(read.section) == wanted)
      for (auto& [name, value] : read.values) values.emplace(TvxFoldProfileName(name), std::move(value));
  return values;
}
}  // namespace

TvxProfileSection TvxGetProfileSection(std::string_view section) {
  const std::vector<std::string> parts = SplitKey(section);
  // Fetched before the lock below, since this call locks the same mutex.
  const std::string key = TvxApplicationProfileKey();
  // A section name with a separator names a key further down, in a file of
  // its own: read as it is asked for, never kept.
  if (parts.size() != 1) {
    std::filesystem::path file;
    std::string name;
    return Locate(key, section, file, name) ? ReadSection(file, name) : TvxProfileSection{};
  }
  const std::filesystem::path dir = TvxSettingsDir();
  // Held through the parsing too, so callers arriving meanwhile wait and then share the result.
  std::lock_guard<std::mutex> lock(ProfileMutex());
  ProfileSnapshot& s = Snapshot();
  if (s.valid && s.profileKey == key && s.settingsDir == dir) {
    bool exists = false;
    std::filesystem::file_time_type time{};
    std::uintmax_t size = 0;
    StatFile(s.file, exists, time, size);
    s.valid = exists == s.exists && time == s.time && size == s.size;
  } else {
    s.valid = false;
  }
  if (!s.valid) {
    std::string unused;
    s.sections.clear();
    s.profileKey = key;
    s.settingsDir = dir;
    // All one-component sections share one file, so any such name finds it; "x" is a placeholder
    // and the section it yields is ignored.
    if (!Locate(key, "x", s.file, unused)) return {};
    // Taken before the reading: a change while it reads is read again next time.
    StatFile(s.file, s.exists, s.time, s.size);
    for (tvx::IniSectionValues& read : tvx::IniReadAll(s.file, tvx::IniFlavour::Store)) {
      TvxProfileSection& values = s.sections[TvxFoldProfileName(read.section)];
      for (auto& [name, value] : read.values) values.emplace(TvxFoldProfileName(name), std::move(value));
    }
    s.valid = true;
  }
  // parts[0] is already encoded, as are the section names that writes through Locate put in the
  // file.
  auto found = s.sections.find(TvxFoldProfileName(TrimBlanks(parts[0])));
  return found == s.sections.end() ? TvxProfileSection{} : found->second;
}

std::optional<std::string> TvxFindProfileValue(const TvxProfileSection& section, std::string_view key) {
  auto found = section.find(TvxFoldProfileName(TrimBlanks(key)));
  if (found == section.end()) return std::nullopt;
  return found->second;
}

std::filesystem::path TvxSettingsDir() {
  if (const char* d = Env("TVX_SETTINGS_DIR")) return d;
  if (const char* x = Env("XDG_CONFIG_HOME")) return std::filesystem::path(x) / "kalvx";
  if (const char* h = Env("HOME")) return std::filesystem::path(h) / ".config" / "kalvx";
  // Last resort, relative to the current working directory.
  return std::filesystem::path(".kalvx");
}

std::filesystem::path TvxSystemDir() {
  if (const char* d = Env("TVX_SYSTEM_DIR")) return d;
  return "/etc/kalvx";
}

std::filesystem::path TvxWinIniPath() { return TvxSettingsDir() / "win.ini"; }

void TvxSetApplicationProfile(const std::string& registryKey, const std::string& profileName) {
  std::string name = profileName;
  if (name.empty()) {
    std::vector<std::string> parts = SplitKey(registryKey);
    if (!parts.empty()) name = parts.back();
  }
  std::lock_guard<std::mutex> lock(ProfileMutex());
  // The snapshot needs no reset here: it records the key it was read for, and the next read
  // compares the two.
  ProfileKey() = "Software\\" + registryKey + "\\" + name;
}

std::string TvxApplicationProfileKey() {
  std::lock_guard<std::mutex> lock(ProfileMutex());
  return ProfileKey();
}

std::optional<std::filesystem::path> TvxRegistryKeyFile(std::string_view keyPath) {
  std::vector<std::string> parts = SplitKey(keyPath);
  if (parts.empty()) return std::nullopt;
  return FileOfParts(parts, parts.size());
}

std::optional<std::string> TvxRegReadString(std::string_view keyPath, std::string_view subkey,
                                            std::string_view valueName) {
  std::filesystem::path file;
  std::string section;
  if (!Locate(keyPath, subkey, file, section)) return std::nullopt;
  return tvx::IniReadValue(file, section, valueName, tvx::IniFlavour::Store);
}

bool TvxRegWriteString(std::string_view keyPath, std::string_view subkey, std::string_view valueName,
                       std::string_view value) {
  std::filesystem::path file;
  std::string section;
  if (!Locate(keyPath, subkey, file, section)) return false;
  // Forgotten again after the write because a reader in between may have rebuilt the snapshot from
  // the old contents. A change of equal size within the resolution of the file time would then go
  // unnoticed.
  ForgetSnapshot();
  const bool written = tvx::IniWriteValue(file, section, valueName, value, tvx::IniFlavour::Store);
  ForgetSnapshot();
  return written;
}

bool TvxRegDeleteValue(std::string_view keyPath, std::string_view subkey, std::string_view valueName) {
  std::filesystem::path file;
  std::string section;
  if (!Locate(keyPath, subkey, file, section)) return false;
  ForgetSnapshot();
  // Passing no value is what asks the backend to remove the entry.
  const bool written = tvx::IniWriteValue(file, section, valueName, std::nullopt, tvx::IniFlavour::Store);
  ForgetSnapshot();
  return written;
}

bool TvxRegCreateKey(std::string_view keyPath) {
  std::optional<std::filesystem::path> file = TvxRegistryKeyFile(keyPath);
  if (!file) return false;
  std::error_code ec;
  // Makes only the folder, without a file or section. The result is judged by ec because
  // create_directories also answers false when the folder already exists.
  std::filesystem::create_directories(file->parent_path(), ec);
  return !ec;
}

bool TvxRegKeyExists(std::string_view keyPath) {
  std::filesystem::path file;
  std::string section;
  if (!Locate(keyPath, {}, file, section)) return false;
  std::error_code ec;
  // A key exists when it holds subkeys (its file or folder) or values.
  std::optional<std::filesystem::path> own = TvxRegistryKeyFile(keyPath);
  // For "A\B" the places tried are the file registry/A/B.ini, the folder registry/A/B and section
  // B of registry/A.ini. stem() drops only the last extension, so "v1.2.ini" still leads to the
  // folder "v1.2".
  if (own && std::filesystem::exists(*own, ec)) return true;
  if (own && std::filesystem::is_directory(own->parent_path() / own->stem(), ec)) return true;
  return tvx::IniHasSection(file, section, tvx::IniFlavour::Store);
}

std::optional<std::string> TvxGetProfileString(std::string_view section, std::string_view key) {
  // Goes to the file through the backend and leaves the snapshot alone.
  return TvxRegReadString(TvxApplicationProfileKey(), section, key);
}

bool TvxWriteProfileString(std::string_view section, std::string_view key, std::optional<std::string_view> value) {
  if (value) return TvxRegWriteString(TvxApplicationProfileKey(), section, key, *value);
  return TvxRegDeleteValue(TvxApplicationProfileKey(), section, key);
}
