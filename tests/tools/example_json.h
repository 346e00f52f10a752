// The example documents' JSON form as the tools' tests read and damage it.
#pragma once

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace tvxtest {

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The JSON with the value of column `column` of the record of class
// `recordClass` that comes `nth` after the first (0: the first) replaced by
// `value` (a JSON number); empty when there is no such record or column.
inline std::string Damaged(const std::string& json, const std::string& recordClass, int column,
                           const std::string& value, int nth) {
  const std::string marker = "\"class\": \"" + recordClass + "\"";
  size_t record = json.find(marker);
  for (int i = 0; i < nth && record != std::string::npos; ++i) record = json.find(marker, record + 1);
  if (record == std::string::npos) return {};
  const std::regex cell("\\{\"id\": " + std::to_string(column) + ", \"kind\": \"\\w+\", \"value\": ([^}]*)\\}");
  std::smatch m;
  const std::string rest = json.substr(record);
  if (!std::regex_search(rest, m, cell)) return {};
  const size_t at = record + static_cast<size_t>(m.position(1));
  return json.substr(0, at) + value + json.substr(at + static_cast<size_t>(m.length(1)));
}

}  // namespace tvxtest
