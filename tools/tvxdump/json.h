#pragma once
// A small JSON value with a strict reader and the text escaping of a writer;
// enough for the dump of a document and for reading one back.
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tvxjson {

class Value {
 public:
  enum class Kind { null, boolean, number, string, array, object };

  // Defined where a member is complete: the containers below hold Value itself.
  Value();
  Value(const Value&);
  Value(Value&&) noexcept;
  Value& operator=(const Value&);
  Value& operator=(Value&&) noexcept;
  ~Value();

  Kind kind = Kind::null;
  bool boolean = false;
  double number = 0;
  bool integral = false;  // the number was written without fraction or exponent
  std::int64_t integer = 0;
  std::string text;
  std::vector<Value> items;
  // Members in the order written; a name given twice keeps the last.
  // A member is a name-value pair; it is declared apart because a pair of an
  // incomplete class may not be named inside that class.
  struct Member;
  std::vector<Member> members;

  bool IsNull() const { return kind == Kind::null; }
  // The member of an object, or null when there is none.
  const Value* Find(std::string_view name) const;
  // Typed access that throws ParseError naming `what` on a wrong kind.
  const Value& Member(std::string_view name, const char* what) const;
  std::int64_t AsInt(const char* what) const;
  double AsNumber(const char* what) const;
  const std::string& AsString(const char* what) const;
};

struct Value::Member : std::pair<std::string, Value> {
  using std::pair<std::string, Value>::pair;
};

class ParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads one JSON text (and nothing after it but blanks). Nesting deeper than
// 200 levels is refused.
Value Parse(std::string_view text);

// The text as a JSON string with its quotes.
std::string Quote(std::string_view utf8);

}  // namespace tvxjson
