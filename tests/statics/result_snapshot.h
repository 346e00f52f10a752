#pragma once
// Every value a calculated record tree stores, in a form that can be written
// to a file and compared with another run: one line per record, naming it by
// its path of child-list and record indexes from the root and its class,
// then its columns in registration order (pointers as the path of their
// target) and, for the span's stiffness and end-force records, the matrices
// they write after their columns. Used to pin the statics results of
// generated beams against reference values captured once.
#include <string>
#include <vector>

class CTvxRecord;

namespace snapshot {

struct Line {
  std::string path;  // "" the root, "/1/0" the first record of its second list
  std::string cls;
  std::vector<std::string> values;  // numbers as text, or a quoted string, or "@path"
};

std::vector<Line> Take(CTvxRecord* root);

// The lines as text, and back; false on a damaged text.
std::string Write(const std::vector<Line>& lines);
bool Read(const std::string& text, std::vector<Line>& lines);

// The differences of `actual` from `expected`: a number differs when it
// departs from the expected one by more than `relative` of the larger
// magnitude, by more than `absolute` and by more than `ofRecord` of the
// largest magnitude among the expected record's numbers; text differs when
// not equal. Answers at most `limit` descriptions.
std::vector<std::string> Compare(const std::vector<Line>& expected, const std::vector<Line>& actual, double relative,
                                 double absolute, size_t limit = 20, double ofRecord = 0.0);

}  // namespace snapshot
