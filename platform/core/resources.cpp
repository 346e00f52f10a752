/*
 * Holds the program's texts in one map from id to string, filled from table texts or by single
 * calls and read by id. RegisterStringTable works line by line and passes quoted parts to
 * ReadQuoted; a line that does not fit is skipped and the rest still load. The map has no lock of
 * its own.
 */
#include "platform/core/resources.h"

#include <cctype>
#include <map>

namespace {
std::map<UINT, std::string>& Table() {
  static std::map<UINT, std::string> table;
  return table;
}

// Reads one quoted text starting at s[i] == '"'; answers false when unterminated.
bool ReadQuoted(std::string_view s, size_t& i, std::string& out) {
  ++i;
  while (i < s.size()) {
    char c = s[i++];
    if (c == '"') return true;
    if (c == '\\' && i < s.size()) {
      // Any other escaped character stands for itself, which covers \" and \\.
      char e = s[i++];
      switch (e) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        default: out += e; break;
      }
    } else {
      out += c;
    }
  }
  return false;
}
}  // namespace

namespace tvx {
void RegisterStringTable(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    // The last line may lack its newline.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    size_t i = 0;
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= line.size() || line[i] == '#') continue;
    UINT id = 0;
    bool digits = false;
    while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) {
      id = id * 10 + static_cast<UINT>(line[i] - '0');
      ++i;
      digits = true;
    }
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (!digits || i >= line.size() || line[i] != '"') continue;
    std::string value;
    // Stored only once the closing quote is found; assigning through the index lets a later line
    // replace an earlier text.
    if (ReadQuoted(line, i, value)) Table()[id] = std::move(value);
  }
}

void SetString(UINT id, std::string text) { Table()[id] = std::move(text); }
}  // namespace tvx

std::string TvxLoadString(UINT id) {
  auto& t = Table();
  auto it = t.find(id);
  return it == t.end() ? std::string() : it->second;
}

bool TvxHasString(UINT id) { return Table().count(id) != 0; }
