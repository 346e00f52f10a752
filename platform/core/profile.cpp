#include "platform/core/profile.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "platform/core/inifile_backend.h"

namespace {

std::mutex& ProfileMutex() {
  static std::mutex m;
  return m;
}
std::string& ProfileKey() {
  static std::string key = "Software\\TQL\\KALVX\\Daduro\\TVX_32\\tvx";
  return key;
}

const char* Env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}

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

bool EndsWithIni(std::string_view s) { return s.size() >= 4 && EqualNoCase(s.substr(s.size() - 4), ".ini"); }

// A key name as one file-name component: '/', '%' and control characters are
// %-encoded, and names that the file system would read as "here", "up" or as
// one of our value files are encoded too.
std::string EncodeComponent(std::string_view name) {
  std::string out;
  for (char c : name) {
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '/' || c == '%' || c == ']' || u < 0x20 || u == 0x7F) {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", u);
      out += buf;
    } else {
      out += c;
    }
  }
  if (out == "." || out == "..") return out == "." ? "%2E" : "%2E%2E";
  if (EndsWithIni(out)) out.replace(out.size() - 4, 1, "%2E");
  return out;
}

std::vector<std::string> SplitKey(std::string_view path) {
  std::vector<std::string> parts;
  size_t pos = 0;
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
  if (count == 0) return p / "registry.ini";
  p = Resolve(p, "registry");
  for (size_t i = 0; i + 1 < count; ++i) p = Resolve(p, parts[i]);
  return Resolve(p, parts[count - 1] + ".ini");
}

// The file and section of the values of key keyPath\subkey.
bool Locate(std::string_view keyPath, std::string_view subkey, std::filesystem::path& file, std::string& section) {
  std::vector<std::string> parts = SplitKey(keyPath);
  if (parts.empty()) return false;
  std::vector<std::string> sub = SplitKey(subkey);
  parts.insert(parts.end(), sub.begin(), sub.end());
  file = FileOfParts(parts, parts.size() - 1);
  section = parts.back();
  return true;
}

}  // namespace

std::filesystem::path TvxSettingsDir() {
  if (const char* d = Env("TVX_SETTINGS_DIR")) return d;
  if (const char* x = Env("XDG_CONFIG_HOME")) return std::filesystem::path(x) / "kalvx";
  if (const char* h = Env("HOME")) return std::filesystem::path(h) / ".config" / "kalvx";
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
  return tvx::IniWriteValue(file, section, valueName, value, tvx::IniFlavour::Store);
}

bool TvxRegDeleteValue(std::string_view keyPath, std::string_view subkey, std::string_view valueName) {
  std::filesystem::path file;
  std::string section;
  if (!Locate(keyPath, subkey, file, section)) return false;
  return tvx::IniWriteValue(file, section, valueName, std::nullopt, tvx::IniFlavour::Store);
}

bool TvxRegCreateKey(std::string_view keyPath) {
  std::optional<std::filesystem::path> file = TvxRegistryKeyFile(keyPath);
  if (!file) return false;
  std::error_code ec;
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
  if (own && std::filesystem::exists(*own, ec)) return true;
  if (own && std::filesystem::is_directory(own->parent_path() / own->stem(), ec)) return true;
  return tvx::IniHasSection(file, section, tvx::IniFlavour::Store);
}

std::optional<std::string> TvxGetProfileString(std::string_view section, std::string_view key) {
  return TvxRegReadString(TvxApplicationProfileKey(), section, key);
}

bool TvxWriteProfileString(std::string_view section, std::string_view key, std::optional<std::string_view> value) {
  if (value) return TvxRegWriteString(TvxApplicationProfileKey(), section, key, *value);
  return TvxRegDeleteValue(TvxApplicationProfileKey(), section, key);
}
