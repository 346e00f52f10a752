/*
 * Treats a settings file as a list of text lines that is read afresh on each call, so nothing is
 * cached between calls. Lookups walk the lines, following the current section header, and decode
 * the value by flavour. A change edits only the lines concerned, then writes the whole list to a
 * temporary file that is renamed over the old one. One mutex serialises the threads; writers also
 * hold a lock on the folder from load to save, which readers do without because the rename swaps
 * whole files.
 */
#include "platform/core/inifile_backend.h"

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/core/codepage.h"

namespace tvx {
namespace {

// Settings files are small; anything larger is not one of ours and is not
// loaded (reads give defaults, writes are refused).
constexpr std::uintmax_t kMaxFileSize = 16u * 1024u * 1024u;

// Not recursive: the four public functions each take it, so none of them may call another while
// holding it.
std::mutex& FileMutex() {
  static std::mutex m;
  return m;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Folds only A to Z, whatever the locale; bytes of accented letters must match exactly.
bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// Serialises the read-modify-write of files in one folder between processes
// (two programs of the family saving settings at once): an advisory lock on
// the folder itself, so no lock file is left behind.
class CFolderLock {
 public:
  explicit CFolderLock(const std::filesystem::path& dir) {
    // The folder is locked rather than the file because a save replaces the file, and a lock on
    // the old one would not stop whoever opens the new one. If the folder cannot be opened, the
    // work goes on without the lock.
    m_fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd >= 0) ::flock(m_fd, LOCK_EX);
  }
  ~CFolderLock() {
    if (m_fd >= 0) ::close(m_fd);  // closing releases the lock
  }
  // A copy would close the same descriptor twice.
  CFolderLock(const CFolderLock&) = delete;
  CFolderLock& operator=(const CFolderLock&) = delete;

 private:
  int m_fd = -1;
};

// False for pure ASCII too, which reads the same either way. The lead byte tells how many
// continuation bytes must follow: C3 A9 gives n = 1 and passes, while a lone E9 wants two more and
// fails.
bool IsUtf8WithNonAscii(std::string_view s) {
  bool nonAscii = false;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    nonAscii = true;
    size_t n = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 0;
    // C0 and C1 could only start overlong forms, and bytes above F4 lie past the last code point.
    // The length test rejects a sequence cut off by the end and keeps s[i + k] in range.
    if (n == 0 || c == 0xC0 || c == 0xC1 || c > 0xF4 || i + n >= s.size()) return false;
    for (size_t k = 1; k <= n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n + 1;
  }
  return nonAscii;
}

struct Lines {
  bool ok = true;  // false when the file exists but cannot be used
  std::vector<std::string> lines;
};

// A missing file gives ok with no lines, so a write can create it. With ok false readers find
// nothing, and IniWriteValue must stop, or it would replace contents it never saw.
Lines Load(const std::filesystem::path& file, IniFlavour flavour) {
  Lines out;
  std::error_code ec;
  auto size = std::filesystem::file_size(file, ec);
  if (ec) return out;  // missing: an empty file
  if (size > kMaxFileSize) {
    out.ok = false;
    return out;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    out.ok = false;
    return out;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Windows wrote these files in Windows-1252. One edited here may be UTF-8,
  // which a Windows-1252 text with accented letters practically never is.
  if (flavour == IniFlavour::Private && !IsUtf8WithNonAscii(bytes)) bytes = TvxAnsiToUtf8(bytes);
  // A last line without a line feed still counts, and a final line feed adds no empty line:
  // "a\r\nb" and "a\r\nb\r\n" both give "a" and "b". Save ends each line anew.
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find('\n', pos);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.lines.push_back(std::move(line));
    pos = end + 1;
  }
  return out;
}

// A section header: '[' first (after blanks); the name runs to ']' or the end.
bool SectionOf(const std::string& line, std::string_view& name) {
  // The name is a view into the line, valid only while that string is unchanged. "[ Page ] x"
  // gives "Page".
  std::string_view s = Trim(line);
  if (s.empty() || s.front() != '[') return false;
  s.remove_prefix(1);
  size_t close = s.find(']');
  if (close != std::string_view::npos) s = s.substr(0, close);
  name = Trim(s);
  return true;
}

// A key line: the key before the first '='; lines without one are skipped.
bool KeyOf(const std::string& line, std::string_view& key, std::string_view& raw) {
  // Only the first '=' splits: "a=b=c" gives key "a" and raw "b=c". The raw part stays untrimmed
  // because blanks count in the Store flavour.
  size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  std::string_view l(line);
  key = Trim(l.substr(0, eq));
  raw = l.substr(eq + 1);
  return true;
}

// A value starting with a quote must be escaped, or reading could strip its own quotes; a line
// break would split the line. A backslash alone needs nothing, since escapes are decoded only
// inside quotes: C:\dir is stored as it is.
bool NeedsEscape(std::string_view v) {
  if (v.empty()) return false;
  if (v.front() == '"' || IsBlank(v.front()) || IsBlank(v.back())) return true;
  for (char c : v)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  return false;
}

std::string EscapeStoreValue(std::string_view v) {
  if (!NeedsEscape(v)) return std::string(v);
  std::string out = "\"";
  for (char c : v) {
    unsigned char u = static_cast<unsigned char>(c);
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (u < 0x20 || u == 0x7F) {
          // Room for the backslash, 'x', two digits and the NUL: byte 0x1B becomes \x1B.
          char buf[5];
          std::snprintf(buf, sizeof buf, "\\x%02X", u);
          out += buf;
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string UnescapeStoreValue(std::string_view raw) {
  // The size test keeps a lone quote from serving as both the opening and the closing one.
  if (raw.size() < 2 || raw.front() != '"' || raw.back() != '"') return std::string(raw);
  std::string_view s = raw.substr(1, raw.size() - 2);
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c != '\\' || i + 1 >= s.size()) {
      out += c;
      continue;
    }
    char e = s[++i];
    switch (e) {
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'x': {
        // Both digits must lie inside the quotes: \x41 gives 4 * 16 + 1 = 65, 'A'. Otherwise only
        // the backslash is dropped and the rest is read as plain text.
        int h = i + 2 < s.size() ? HexDigit(s[i + 1]) : -1;
        int l = h >= 0 ? HexDigit(s[i + 2]) : -1;
        if (l >= 0) {
          out += static_cast<char>(h * 16 + l);
          i += 2;
        } else {
          out += 'x';
        }
        break;
      }
      default: out += e; break;
    }
  }
  return out;
}

std::string DecodeValue(std::string_view raw, IniFlavour flavour) {
  if (flavour == IniFlavour::Store) return UnescapeStoreValue(raw);
  std::string_view v = Trim(raw);
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  return std::string(v);
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// Refuses names that SectionOf would read back differently: "A]B" would return as "A", and outer
// blanks would be trimmed.
bool ValidSection(std::string_view s) {
  return !s.empty() && Trim(s).size() == s.size() && s.find(']') == std::string_view::npos && !HasLineBreak(s);
}

// A leading '[' would turn the line into a section header, and an '=' would end the key early.
bool ValidKey(std::string_view k) {
  return !k.empty() && Trim(k).size() == k.size() && k.front() != '[' && k.find('=') == std::string_view::npos &&
         !HasLineBreak(k);
}

bool Save(const std::filesystem::path& file, const std::vector<std::string>& lines, IniFlavour flavour) {
  std::string text;
  const char* eol = flavour == IniFlavour::Private ? "\r\n" : "\n";
  for (const auto& l : lines) {
    text += l;
    text += eol;
  }
  if (flavour == IniFlavour::Private) text = TvxUtf8ToAnsi(text);

  std::error_code ec;
  std::filesystem::path dir = file.parent_path();
  if (flavour == IniFlavour::Store && !dir.empty()) std::filesystem::create_directories(dir, ec);
  mode_t mode = flavour == IniFlavour::Store ? 0600 : 0644;
  struct stat st {};
  // An existing file keeps its permission bits; the defaults above serve new files only.
  if (::stat(file.c_str(), &st) == 0) mode = st.st_mode & 07777;

  // The temporary file sits in the same folder because a rename cannot cross file systems.
  std::string templ = (dir.empty() ? std::filesystem::path(".") : dir) / (file.filename().string() + ".XXXXXX");
  std::vector<char> name(templ.begin(), templ.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) return false;
  bool ok = true;
  size_t done = 0;
  while (ok && done < text.size()) {
    // A write may take fewer bytes than asked, so the loop resumes at done.
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0)
      ok = false;
    else
      done += static_cast<size_t>(n);
  }
  // mkstemp creates the file for the owner alone, so the mode is set before the rename makes it
  // visible under the real name.
  ok = ok && ::fchmod(fd, mode) == 0;
  // Close comes first in the expression so that the descriptor is released even after a failure.
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(name.data(), file.c_str()) == 0;
  if (!ok) ::unlink(name.data());
  return ok;
}

}  // namespace

std::optional<std::string> IniReadValue(const std::filesystem::path& file, std::string_view section,
                                        std::string_view key, IniFlavour flavour) {
  std::lock_guard<std::mutex> lock(FileMutex());
  Lines f = Load(file, flavour);
  bool inSection = false;
  // The first match wins, and the search goes on into later sections of the same name.
  for (const auto& line : f.lines) {
    std::string_view name, k, raw;
    if (SectionOf(line, name)) {
      inSection = EqualNoCase(name, Trim(section));
      continue;
    }
    if (inSection && KeyOf(line, k, raw) && EqualNoCase(k, Trim(key))) return DecodeValue(raw, flavour);
  }
  return std::nullopt;
}

std::vector<IniSectionValues> IniReadAll(const std::filesystem::path& file, IniFlavour flavour) {
  std::lock_guard<std::mutex> lock(FileMutex());
  Lines f = Load(file, flavour);
  std::vector<IniSectionValues> out;
  for (const auto& line : f.lines) {
    std::string_view name, k, raw;
    if (SectionOf(line, name)) {
      // Names and values are copied, as the views point into lines that die with this call. A
      // repeated section gets an entry of its own.
      out.push_back({std::string(name), {}});
      continue;
    }
    // Keys before the first section belong to none and are never read.
    if (!out.empty() && KeyOf(line, k, raw)) out.back().values.emplace_back(std::string(k), DecodeValue(raw, flavour));
  }
  return out;
}

bool IniHasSection(const std::filesystem::path& file, std::string_view section, IniFlavour flavour) {
  std::lock_guard<std::mutex> lock(FileMutex());
  Lines f = Load(file, flavour);
  for (const auto& line : f.lines) {
    std::string_view name;
    if (SectionOf(line, name) && EqualNoCase(name, Trim(section))) return true;
  }
  return false;
}

bool IniWriteValue(const std::filesystem::path& file, std::string_view section, std::optional<std::string_view> key,
                   std::optional<std::string_view> value, IniFlavour flavour) {
  if (!ValidSection(section)) return false;
  if (key && !ValidKey(*key)) return false;
  if (key && value && flavour == IniFlavour::Private && HasLineBreak(*value)) return false;

  std::lock_guard<std::mutex> lock(FileMutex());
  // The folder must exist before the lock below, which is taken on the folder itself.
  if (flavour == IniFlavour::Store && !file.parent_path().empty()) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
  }
  // Held until after Save, so another process cannot change the file between our load and our
  // rename and have its change lost.
  CFolderLock folderLock(file.parent_path());
  Lines f = Load(file, flavour);
  if (!f.ok) return false;
  auto& lines = f.lines;

  // The first header of the section and the end of its lines.
  size_t header = lines.size(), end = lines.size();
  // A header equal to lines.size() means not found. For "[A]", "x=1", "[B]", "y=2", section A
  // gives header 0 and end 2, section B header 2 and end 4.
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view name;
    if (!SectionOf(lines[i], name)) continue;
    if (header == lines.size()) {
      if (EqualNoCase(name, section)) header = i;
    } else {
      end = i;
      break;
    }
  }

  if (!key) {
    // Removing what is not there succeeds without touching the file.
    if (header == lines.size()) return true;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(header), lines.begin() + static_cast<std::ptrdiff_t>(end));
    return Save(file, lines, flavour);
  }

  std::string newLine;
  if (value) {
    newLine = std::string(*key) + "=" + (flavour == IniFlavour::Store ? EscapeStoreValue(*value) : std::string(*value));
  }
  if (header == lines.size()) {
    if (!value) return true;
    lines.push_back("[" + std::string(section) + "]");
    lines.push_back(newLine);
    return Save(file, lines, flavour);
  }
  // A new key goes after the last key line, ahead of blank lines that set off the next section; in
  // a section without keys it follows the header.
  size_t lastKey = header;
  for (size_t i = header + 1; i < end; ++i) {
    std::string_view k, raw;
    if (!KeyOf(lines[i], k, raw)) continue;
    lastKey = i;
    // Equal keys have equal length, so newLine can be cut at key->size(): writing "Key" = 5 over
    // "KEY=1" gives "KEY" + "=5".
    if (!EqualNoCase(k, *key)) continue;
    // The key keeps the spelling it has in the file.
    if (value)
      lines[i] = std::string(k) + newLine.substr(key->size());
    else
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
    // Return at once: after the edit k and raw may dangle, and after an erase end is out of date.
    return Save(file, lines, flavour);
  }
  if (!value) return true;
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(lastKey + 1), newLine);
  return Save(file, lines, flavour);
}

}  // namespace tvx
