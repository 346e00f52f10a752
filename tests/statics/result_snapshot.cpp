/*
 * Turns a tree of records into lines of text values and compares two such sets within tolerances.
 * Take walks the tree twice: first to give each record a path, then to write its values, so that a
 * pointer column can name a record that comes later in the walk. Write and Read carry the lines to
 * and from text separated by spaces, and Compare pairs lines and values by position. The order of
 * walking and of columns is therefore part of the format.
 */
#include "tests/statics/result_snapshot.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

#include "engine/statics/beam_results.h"
#include "engine/statics/beam_solver.h"
#include "framework/records/col_info.h"
#include "framework/records/record.h"
#include "framework/records/record_list.h"

namespace snapshot {
namespace {

// A path is a chain of list index and position: "/2/0" is the first record of the root's child
// list 2, and the root itself has the empty path.
void MapPaths(CTvxRecord* record, const std::string& path, std::map<const CTvxRecord*, std::string>& out) {
  out[record] = path;
  const auto& lists = record->GetChildLists();
  for (size_t i = 0; i < lists.size(); ++i) {
    // An absent list is skipped but still counts in i, so the paths of later lists stay the same.
    if (!lists[i]) continue;
    int j = 0;
    for (TvxPosition pos = lists[i]->GetHeadPosition(); pos; ++j)
      MapPaths(lists[i]->GetNext(pos), path + "/" + std::to_string(i) + "/" + std::to_string(j), out);
  }
}

// Seven significant digits: 1234567.89 becomes "1234568". Smaller differences are gone before
// Compare sees them.
std::string Number(double value) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.7g", value);
  return buf;
}

void AddMatrix(const CTvxMatrise& m, std::vector<std::string>& out) {
  for (int r = 0; r < m.GetRows(); ++r)
    for (int c = 0; c < m.GetColumns(); ++c) out.push_back(Number(m.Element(r, c)));
}

class Taker {
 public:
  // Keeps a reference, so the map must outlive the Taker and already be filled.
  explicit Taker(const std::map<const CTvxRecord*, std::string>& paths) : m_paths(paths) {}

  void Record(CTvxRecord* record, const std::string& path, std::vector<Line>& out) {
    Line line{path, record->GetRuntimeClass()->m_lpszClassName, {}};
    CTvxRecordInfo* info = record->GetRecordInfo();
    for (WORD id : info->GetMapOrder()) line.values.push_back(Column(record, info, id));
    // These matrices are written after the mapped columns, flexibility first; changing the order
    // would shift the value positions that Compare relies on.
    if (auto* stiffness = DynamicDowncast<CTvxKStivhetRec>(record)) {
      AddMatrix(stiffness->GetFlexibility(), line.values);
      AddMatrix(stiffness->GetMatrix(), line.values);
    }
    if (auto* ends = DynamicDowncast<CTvxKEndKreftRec>(record)) AddMatrix(ends->GetMatrix(), line.values);
    // Added before the children are visited, so a parent's line precedes those of its subtree.
    out.push_back(std::move(line));
    const auto& lists = record->GetChildLists();
    for (size_t i = 0; i < lists.size(); ++i) {
      if (!lists[i]) continue;
      int j = 0;
      for (TvxPosition pos = lists[i]->GetHeadPosition(); pos; ++j)
        Record(lists[i]->GetNext(pos), path + "/" + std::to_string(i) + "/" + std::to_string(j), out);
    }
  }

 private:
  std::string Column(CTvxRecord* record, CTvxRecordInfo* info, int id) {
    const CTvxColInfo* col = info->FindColumn(id);
    void* data = TvxColumnAddress(record, info, id);
    switch (col->GetType()) {
      case TVX_COL_BYTE: return std::to_string(*static_cast<BYTE*>(data));
      case TVX_COL_BOOL:
      case TVX_COL_INT: return std::to_string(*static_cast<int*>(data));
      case TVX_COL_LONG: return std::to_string(*static_cast<LONG*>(data));
      case TVX_COL_FLOAT: return Number(*static_cast<float*>(data));
      case TVX_COL_DOUBLE: return Number(*static_cast<double*>(data));
      case TVX_COL_STRING: {
        std::string text = "\"";
        // A space would split the value in two when Read takes the row apart: span 2 is written as
        // "span_2", quotes included.
        for (char c : *static_cast<std::string*>(data)) text += (c == ' ' ? '_' : c);
        return text + "\"";
      }
      case TVX_COL_PTR: {
        auto* ptr = static_cast<CTvxRecordPtr*>(data);
        // A null pointer and a target outside the walked tree both come out as "@-"; addresses
        // would differ from run to run.
        auto it = ptr->m_pTarget ? m_paths.find(ptr->m_pTarget) : m_paths.end();
        return "@" + (it == m_paths.end() ? std::string("-") : it->second);
      }
      default: return "?";
    }
  }

  const std::map<const CTvxRecord*, std::string>& m_paths;
};

// Quoted strings and pointer paths are refused even if they hold digits, so they must match
// exactly. Other text counts as a number only when strtod uses it to the end.
bool IsNumber(const std::string& text, double& value) {
  if (text.empty() || text[0] == '"' || text[0] == '@') return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return end && *end == '\0';
}

std::string Name(const Line& line) { return (line.path.empty() ? "/" : line.path) + " " + line.cls; }

}  // namespace

std::vector<Line> Take(CTvxRecord* root) {
  std::vector<Line> out;
  if (!root) return out;
  std::map<const CTvxRecord*, std::string> paths;
  MapPaths(root, "", paths);
  Taker(paths).Record(root, "", out);
  return out;
}

std::string Write(const std::vector<Line>& lines) {
  std::string text;
  for (const Line& line : lines) {
    // The root's empty path needs a visible sign, or Read would take the class name for the path.
    text += line.path.empty() ? "/" : line.path;
    text += ' ';
    text += line.cls;
    for (const std::string& value : line.values) {
      text += ' ';
      text += value;
    }
    text += '\n';
  }
  return text;
}

// Blank rows and rows starting with # are skipped. A row with fewer than two words returns false
// and leaves the lines read so far in the output.
bool Read(const std::string& text, std::vector<Line>& lines) {
  lines.clear();
  std::istringstream in(text);
  std::string row;
  while (std::getline(in, row)) {
    if (row.empty() || row[0] == '#') continue;
    std::istringstream words(row);
    Line line;
    if (!(words >> line.path >> line.cls)) return false;
    if (line.path == "/") line.path.clear();
    std::string value;
    while (words >> value) line.values.push_back(value);
    lines.push_back(std::move(line));
  }
  return true;
}

// An empty result means a match, provided limit is above 0. Lines are paired by index, so one
// missing record makes the following ones mismatch as well, until limit notes are collected.
std::vector<std::string> Compare(const std::vector<Line>& expected, const std::vector<Line>& actual, double relative,
                                 double absolute, size_t limit, double ofRecord) {
  std::vector<std::string> out;
  auto note = [&](const std::string& text) {
    if (out.size() < limit) out.push_back(text);
  };
  if (expected.size() != actual.size())
    note("record count " + std::to_string(actual.size()) + ", expected " + std::to_string(expected.size()));
  const size_t count = std::min(expected.size(), actual.size());
  for (size_t i = 0; i < count && out.size() < limit; ++i) {
    const Line& e = expected[i];
    const Line& a = actual[i];
    if (e.path != a.path || e.cls != a.cls) {
      note("record " + Name(a) + ", expected " + Name(e));
      continue;
    }
    if (e.values.size() != a.values.size()) {
      note(Name(a) + ": " + std::to_string(a.values.size()) + " values, expected " + std::to_string(e.values.size()));
      continue;
    }
    // Taken from the expected values alone. With ofRecord 1e-6 and a largest value of 2000, a
    // difference of 0.002 passes even on a value near zero, where the relative test would fail.
    double extreme = 0;
    for (const std::string& value : e.values) {
      double x = 0;
      if (IsNumber(value, x)) extreme = std::max(extreme, std::fabs(x));
    }
    for (size_t k = 0; k < e.values.size(); ++k) {
      double x = 0, y = 0;
      // Equal text settles it first, which also lets "nan" match "nan"; otherwise meeting one of
      // the three tolerances is enough.
      bool same = e.values[k] == a.values[k];
      if (!same && IsNumber(e.values[k], x) && IsNumber(a.values[k], y)) {
        const double diff = std::fabs(x - y);
        same =
            diff <= absolute || diff <= relative * std::max(std::fabs(x), std::fabs(y)) || diff <= ofRecord * extreme;
      }
      if (!same) note(Name(a) + " value " + std::to_string(k) + ": " + a.values[k] + ", expected " + e.values[k]);
    }
  }
  return out;
}

}  // namespace snapshot
