/*
 * Turns JSON text into a tree of values and writes text out as JSON strings. Parse makes one
 * forward pass by recursive descent: the first character of a value decides whether it is read as
 * a string, a word, a number or a container, and containers call the same step for what they hold.
 * Malformed text throws ParseError, so the caller gets a whole tree or none. The tree is then
 * queried by member name and through accessors that throw when the kind is not the one asked for.
 */
#include "tools/tvxdump/json.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tvxjson {

Value::Value() = default;
Value::Value(const Value&) = default;
Value::Value(Value&&) noexcept = default;
Value& Value::operator=(const Value&) = default;
Value& Value::operator=(Value&&) noexcept = default;
Value::~Value() = default;

const Value* Value::Find(std::string_view name) const {
  if (kind != Kind::object) return nullptr;
  // The search does not stop at the first match: for {"a":1,"a":2} the second hit replaces the
  // first and 2 is found. The result points into `members`, so changing that vector can leave it
  // dangling.
  const Value* found = nullptr;
  for (const auto& [key, value] : members)
    if (key == name) found = &value;
  return found;
}

// Throws both for an absent name and for a value that is no object, since Find gives null for
// either. A member written as null is present and is returned.
const Value& Value::Member(std::string_view name, const char* what) const {
  const Value* v = Find(name);
  if (!v) throw ParseError(std::string("missing ") + what);
  return *v;
}

// Accepts 5 but not 5.0 or 5e0, nor an integer too large for 64 bits, because Number leaves
// `integral` false for these.
std::int64_t Value::AsInt(const char* what) const {
  if (kind != Kind::number || !integral) throw ParseError(std::string(what) + " is not an integer");
  return integer;
}

// Takes integers as well, since Number fills `number` for both forms; beyond 2^53 the double may
// be rounded.
double Value::AsNumber(const char* what) const {
  if (kind != Kind::number) throw ParseError(std::string(what) + " is not a number");
  return number;
}

const std::string& Value::AsString(const char* what) const {
  if (kind != Kind::string) throw ParseError(std::string(what) + " is not a string");
  return text;
}

namespace {

class Reader {
 public:
  explicit Reader(std::string_view text) : m_text(text) {}

  Value Document() {
    Value v = Read(0);
    Blanks();
    if (m_pos != m_text.size()) Fail("text after the value");
    return v;
  }

 private:
  // The offset is where reading stands, which may be just past the offending character, as String
  // and Hex4 step forward before they check.
  [[noreturn]] void Fail(const std::string& what) const {
    throw ParseError("JSON: " + what + " at offset " + std::to_string(m_pos));
  }
  void Blanks() {
    while (m_pos < m_text.size() &&
           (m_text[m_pos] == ' ' || m_text[m_pos] == '\t' || m_text[m_pos] == '\n' || m_text[m_pos] == '\r'))
      ++m_pos;
  }
  // Blanks are skipped even when the answer is false, so this belongs between tokens and not
  // inside a string.
  bool Eat(char c) {
    Blanks();
    if (m_pos < m_text.size() && m_text[m_pos] == c) {
      ++m_pos;
      return true;
    }
    return false;
  }
  void Expect(char c) {
    if (!Eat(c)) Fail(std::string("expected '") + c + "'");
  }
  // Skips no blanks, which the surrogate pair in String relies on. Only a prefix is compared:
  // "truex" passes here and fails at whatever the caller expects next.
  bool Word(std::string_view word) {
    if (m_text.substr(m_pos, word.size()) != word) return false;
    m_pos += word.size();
    return true;
  }

  Value Read(int depth) {
    // Bounds the recursion, and so the stack, whatever the input. The outermost value has depth 0.
    if (depth > 200) Fail("nesting too deep");
    Blanks();
    if (m_pos >= m_text.size()) Fail("unexpected end");
    Value v;
    const char c = m_text[m_pos];
    if (c == '{') {
      ++m_pos;
      v.kind = Value::Kind::object;
      // The empty object is settled before the loop, so after a comma a name is required and
      // {"a":1,} fails.
      if (Eat('}')) return v;
      do {
        Blanks();
        if (m_pos >= m_text.size() || m_text[m_pos] != '"') Fail("expected a member name");
        std::string name = String();
        Expect(':');
        v.members.emplace_back(std::move(name), Read(depth + 1));
      } while (Eat(','));
      Expect('}');
    } else if (c == '[') {
      ++m_pos;
      v.kind = Value::Kind::array;
      if (Eat(']')) return v;
      do {
        v.items.push_back(Read(depth + 1));
      } while (Eat(','));
      Expect(']');
    } else if (c == '"') {
      v.kind = Value::Kind::string;
      v.text = String();
    } else if (Word("true")) {
      v.kind = Value::Kind::boolean;
      v.boolean = true;
    } else if (Word("false")) {
      v.kind = Value::Kind::boolean;
    } else if (Word("null")) {
      v.kind = Value::Kind::null;
    } else {
      Number(v);
    }
    return v;
  }

  void Number(Value& v) {
    const size_t start = m_pos;
    bool integral = true;
    if (m_pos < m_text.size() && m_text[m_pos] == '-') ++m_pos;
    // Counted anew for each part, so that "-", "1." and "1e" are refused.
    size_t digits = 0;
    while (m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9') ++m_pos, ++digits;
    if (digits == 0) Fail("not a value");
    if (m_pos < m_text.size() && m_text[m_pos] == '.') {
      integral = false;
      ++m_pos;
      digits = 0;
      while (m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9') ++m_pos, ++digits;
      if (digits == 0) Fail("digits expected after '.'");
    }
    if (m_pos < m_text.size() && (m_text[m_pos] == 'e' || m_text[m_pos] == 'E')) {
      integral = false;
      ++m_pos;
      if (m_pos < m_text.size() && (m_text[m_pos] == '+' || m_text[m_pos] == '-')) ++m_pos;
      digits = 0;
      while (m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9') ++m_pos, ++digits;
      if (digits == 0) Fail("digits expected in the exponent");
    }
    // The copy ends in a null, which strtod and strtoll need and a view does not promise.
    const std::string text(m_text.substr(start, m_pos - start));
    v.kind = Value::Kind::number;
    v.number = std::strtod(text.c_str(), nullptr);
    if (integral) {
      // strtoll reports overflow only through errno, so it must be cleared first.
      // 9223372036854775808 overflows and remains a plain double.
      errno = 0;
      char* end = nullptr;
      const long long n = std::strtoll(text.c_str(), &end, 10);
      if (errno == 0) {
        v.integral = true;
        v.integer = n;
      }
    }
  }

  unsigned Hex4() {
    if (m_pos + 4 > m_text.size()) Fail("short \\u escape");
    unsigned value = 0;
    for (int i = 0; i < 4; ++i) {
      const char h = m_text[m_pos++];
      value <<= 4;
      if (h >= '0' && h <= '9')
        value |= static_cast<unsigned>(h - '0');
      else if (h >= 'a' && h <= 'f')
        value |= static_cast<unsigned>(h - 'a' + 10);
      else if (h >= 'A' && h <= 'F')
        value |= static_cast<unsigned>(h - 'A' + 10);
      else
        Fail("bad \\u escape");
    }
    return value;
  }

  // Expects a code point that is no surrogate, as String ensures. Example: 0xE6 gives 0xC0 | 3 and
  // 0x80 | 0x26, the bytes C3 A6.
  static void PutUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  std::string String() {
    ++m_pos;  // the opening quote
    std::string out;
    while (true) {
      if (m_pos >= m_text.size()) Fail("unterminated string");
      const char c = m_text[m_pos++];
      if (c == '"') return out;
      // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and be
      // refused as control characters.
      if (static_cast<unsigned char>(c) < 0x20) Fail("control character in a string");
      if (c != '\\') {
        out += c;
        continue;
      }
      if (m_pos >= m_text.size()) Fail("unterminated escape");
      const char e = m_text[m_pos++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          unsigned cp = Hex4();
          if (cp >= 0xD800 && cp < 0xDC00) {
            if (!Word("\\u")) Fail("lone surrogate");
            const unsigned low = Hex4();
            if (low < 0xDC00 || low >= 0xE000) Fail("lone surrogate");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          } else if (cp >= 0xDC00 && cp < 0xE000) {
            Fail("lone surrogate");
          }
          PutUtf8(out, cp);
          break;
        }
        default: Fail("unknown escape");
      }
    }
  }

  std::string_view m_text;
  size_t m_pos = 0;
};

}  // namespace

// The reader only borrows `text` during this call; the returned tree owns its strings and may
// outlive it.
Value Parse(std::string_view text) { return Reader(text).Document(); }

std::string Quote(std::string_view utf8) {
  std::string out = "\"";
  for (char c : utf8) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

}  // namespace tvxjson
