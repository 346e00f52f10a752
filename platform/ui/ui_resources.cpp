/*
 * Reads a line-numbered text format of menus, accelerators, tool bars, dialogs, icons and cursors,
 * and keeps the results for lookup by id. A lexer cuts the text into tokens, and a recursive
 * descent parser with one token of lookahead fills a resource set. Registration parses into a set
 * of its own first and moves it into the process-wide registry after the whole text has parsed, so
 * a text with an error registers nothing. The finders answer pointers into that registry, or null
 * for an unknown key, so a resource must be registered before it is looked up.
 */
#include "platform/ui/ui_resources.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

// The kind defaults to end, so a fresh token already stands for the end of the text. A numeric
// token fills both value (the spelling) and number; words and texts leave number at 0.
struct Token {
  enum Kind { word, numeric, text, end } kind = end;
  std::string value;
  unsigned long long number = 0;
  int line = 0;
};

// Holds a view, not a copy: the text must outlive the lexer. Blanks or an opening quote end a word
// or number, so 5"Open" gives the number 5 and then the text Open.
class Lexer {
 public:
  explicit Lexer(std::string_view text) : m_text(text) {}

  // The next token; false with an error text on a malformed one.
  bool Next(Token& token, std::string& error) {
    SkipBlanks();
    // Clears what the previous token left. Running out of text then needs no further step: the
    // result is true with kind end.
    token = Token{};
    token.line = m_line;
    if (m_pos >= m_text.size()) return true;
    const char c = m_text[m_pos];
    if (c == '"') return ReadText(token, error);
    const size_t start = m_pos;
    while (m_pos < m_text.size() && !IsSpace(m_text[m_pos]) && m_text[m_pos] != '"') ++m_pos;
    token.value = std::string(m_text.substr(start, m_pos - start));
    if ((c >= '0' && c <= '9') || c == '-') {
      char* endp = nullptr;
      // Base 0 lets the prefix choose the base: 0x10 is 16, 010 is 8, 10 is 10. The end pointer
      // must reach the terminator, so 12ab and a lone minus sign are refused.
      const long long v = std::strtoll(token.value.c_str(), &endp, 0);
      if (!endp || *endp != '\0') {
        error = "bad number '" + token.value + "'";
        return false;
      }
      token.kind = Token::numeric;
      // A negative value wraps here and comes back in Parser::Number: -1 is stored with all bits
      // set and is cast to -1 again.
      token.number = static_cast<unsigned long long>(v);
      return true;
    }
    token.kind = Token::word;
    return true;
  }

 private:
  static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

  // A '#' comment is skipped up to its newline but not past it, so the next pass counts that line.
  // A '#' within a word or number starts no comment, because blanks are skipped just between
  // tokens.
  void SkipBlanks() {
    while (m_pos < m_text.size()) {
      const char c = m_text[m_pos];
      if (c == '\n') {
        ++m_line;
        ++m_pos;
      } else if (IsSpace(c)) {
        ++m_pos;
      } else if (c == '#') {
        while (m_pos < m_text.size() && m_text[m_pos] != '\n') ++m_pos;
      } else {
        break;
      }
    }
  }

  // Entered with m_pos on the opening quote and left just past the closing one. The value holds
  // the text with its escapes resolved and without the quotes; an empty text is valid.
  bool ReadText(Token& token, std::string& error) {
    ++m_pos;
    std::string out;
    while (m_pos < m_text.size() && m_text[m_pos] != '"') {
      char c = m_text[m_pos++];
      if (c == '\n') break;
      if (c == '\\' && m_pos < m_text.size()) {
        const char e = m_text[m_pos++];
        switch (e) {
          case 'n': c = '\n'; break;
          case 't': c = '\t'; break;
          case 'r': c = '\r'; break;
          case '\\': c = '\\'; break;
          case '"': c = '"'; break;
          // An unknown escape fails the parse instead of passing through, so a literal backslash
          // has to be doubled.
          default: error = std::string("unknown escape \\") + e; return false;
        }
      }
      out.push_back(c);
    }
    if (m_pos >= m_text.size() || m_text[m_pos] != '"') {
      error = "text without closing quote";
      return false;
    }
    ++m_pos;
    token.kind = Token::text;
    token.value = std::move(out);
    return true;
  }

  std::string_view m_text;
  size_t m_pos = 0;
  int m_line = 1;
};

// Between calls m_tok is the next token not yet used. Each resource parser starts with it on the
// kind word and, on success, leaves it on the first token after the resource. Resources finished
// before an error stay in the output set, so a caller must look at the result before using the
// set.
class Parser {
 public:
  Parser(std::string_view text, TvxResourceSet& out) : m_lexer(text), m_out(out) {}

  bool Run(std::string& error) {
    if (!Advance()) return Fail(error);
    while (m_tok.kind != Token::end) {
      if (m_tok.kind != Token::word) {
        m_error = "resource kind expected";
        return Fail(error);
      }
      const std::string kind = m_tok.value;
      bool ok = false;
      if (kind == "MENU")
        ok = ParseMenu();
      else if (kind == "ACCELERATORS")
        ok = ParseAccelerators();
      else if (kind == "TOOLBAR")
        ok = ParseToolBar();
      else if (kind == "DIALOG")
        ok = ParseDialog();
      else if (kind == "ICON")
        ok = ParseIcon(m_out.icons);
      else if (kind == "CURSOR")
        ok = ParseIcon(m_out.cursors);
      else
        m_error = "unknown resource kind '" + kind + "'";
      if (!ok) return Fail(error);
    }
    return true;
  }

 private:
  // The readers check a token before moving on, so m_tok is still the offending one and its line
  // is the right one to report.
  bool Fail(std::string& error) {
    error = "line " + std::to_string(m_tok.line) + ": " + m_error;
    return false;
  }
  bool Advance() { return m_lexer.Next(m_tok, m_error); }
  // The kind is compared too, so a quoted "END" is ordinary text and closes no block.
  bool IsWord(const char* w) const { return m_tok.kind == Token::word && m_tok.value == w; }

  bool Number(long long& v, const char* what) {
    if (m_tok.kind != Token::numeric) {
      m_error = std::string(what) + " expected";
      return false;
    }
    v = static_cast<long long>(m_tok.number);
    return Advance();
  }
  // Keeps the low bits of the number: 0x80000000 passes unchanged, and -1 becomes 0xFFFFFFFF.
  bool Unsigned(UINT& v, const char* what) {
    long long n = 0;
    if (!Number(n, what)) return false;
    v = static_cast<UINT>(n);
    return true;
  }
  bool Int(int& v, const char* what) {
    long long n = 0;
    if (!Number(n, what)) return false;
    v = static_cast<int>(n);
    return true;
  }
  bool Text(std::string& v, const char* what) {
    if (m_tok.kind != Token::text) {
      m_error = std::string(what) + " expected";
      return false;
    }
    v = m_tok.value;
    return Advance();
  }
  // Called at the top of each block loop, so a text that stops early is reported as a missing END
  // and not as some missing field.
  bool EndOfBlock() {
    if (m_tok.kind == Token::end) {
      m_error = "END missing";
      return false;
    }
    return true;
  }

  // Reads items up to and including the END of its own level, calling itself for popups. In POPUP
  // "File" ITEM 1 "Open" END END the first END closes the popup and the second the menu.
  bool ParseMenuItems(std::vector<TvxMenuItem>& items) {
    while (!IsWord("END")) {
      if (!EndOfBlock()) return false;
      TvxMenuItem item;
      if (IsWord("ITEM")) {
        if (!Advance() || !Unsigned(item.id, "command id") || !Text(item.text, "menu text")) return false;
      } else if (IsWord("SEPARATOR")) {
        item.kind = TvxMenuItem::separator;
        if (!Advance()) return false;
      } else if (IsWord("POPUP")) {
        item.kind = TvxMenuItem::popup;
        if (!Advance() || !Text(item.text, "popup text") || !ParseMenuItems(item.items)) return false;
      } else {
        m_error = "ITEM, SEPARATOR, POPUP or END expected";
        return false;
      }
      items.push_back(std::move(item));
    }
    return Advance();
  }

  bool ParseMenu() {
    TvxMenuResource menu;
    // ParseMenuItems has already consumed the END, so no Advance follows here as it does in the
    // other block parsers.
    if (!Advance() || !Unsigned(menu.id, "menu id") || !ParseMenuItems(menu.items)) return false;
    m_out.menus.push_back(std::move(menu));
    return true;
  }

  bool ParseAccelerators() {
    TvxAcceleratorTable table;
    if (!Advance() || !Unsigned(table.id, "accelerator table id")) return false;
    while (!IsWord("END")) {
      if (!EndOfBlock()) return false;
      TvxAccelerator a;
      if (!Unsigned(a.command, "command id") || !Text(a.keys, "key text")) return false;
      table.entries.push_back(std::move(a));
    }
    m_out.accelerators.push_back(std::move(table));
    return Advance();
  }

  // Buttons and icons grow in step, so one index serves both. The icon name is optional, and a
  // separator is stored as id 0 with an empty icon: 100 "open" SEPARATOR 101 gives ids 100, 0, 101
  // and icons "open", "", "".
  bool ParseToolBar() {
    TvxToolBarResource bar;
    if (!Advance() || !Unsigned(bar.id, "tool bar id")) return false;
    while (!IsWord("END")) {
      if (!EndOfBlock()) return false;
      UINT id = 0;
      std::string icon;
      if (IsWord("SEPARATOR")) {
        if (!Advance()) return false;
      } else if (!Unsigned(id, "command id or SEPARATOR")) {
        return false;
      } else if (m_tok.kind == Token::text && !Text(icon, "icon name")) {
        return false;
      }
      bar.buttons.push_back(id);
      bar.icons.push_back(icon);
    }
    m_out.toolBars.push_back(std::move(bar));
    return Advance();
  }

  bool ParseDialog() {
    TvxDialogTemplate dlg;
    // The short-circuit chain runs left to right, so its order is the field order of the text;
    // swapping two calls changes the format.
    if (!Advance() || !Unsigned(dlg.id, "dialog id") || !Int(dlg.x, "x") || !Int(dlg.y, "y") || !Int(dlg.cx, "width") ||
        !Int(dlg.cy, "height") || !Text(dlg.caption, "caption"))
      return false;
    while (!IsWord("END")) {
      if (!EndOfBlock()) return false;
      if (!IsWord("CONTROL")) {
        m_error = "CONTROL or END expected";
        return false;
      }
      TvxDialogControl c;
      UINT style = 0;
      if (!Advance() || !Int(c.id, "control id") || !Text(c.className, "window class") || !Unsigned(style, "style") ||
          !Text(c.text, "control text") || !Int(c.x, "x") || !Int(c.y, "y") || !Int(c.cx, "width") ||
          !Int(c.cy, "height"))
        return false;
      c.style = style;
      dlg.controls.push_back(std::move(c));
    }
    m_out.dialogs.push_back(std::move(dlg));
    return Advance();
  }

  // Serves icons and cursors alike; the caller picks the list. There is no END, as the entry is
  // just an id and a file name.
  bool ParseIcon(std::vector<TvxIconResource>& into) {
    TvxIconResource icon;
    if (!Advance() || !Unsigned(icon.id, "id") || !Text(icon.file, "file name")) return false;
    into.push_back(std::move(icon));
    return true;
  }

  Lexer m_lexer;
  TvxResourceSet& m_out;
  Token m_tok;
  std::string m_error;
};

struct Registry {
  std::map<UINT, TvxMenuResource> menus;
  std::map<UINT, TvxAcceleratorTable> accelerators;
  std::map<UINT, TvxToolBarResource> toolBars;
  std::map<UINT, TvxDialogTemplate> dialogs;
  std::map<UINT, TvxIconResource> icons;
  std::map<UINT, TvxIconResource> cursors;
  std::map<std::string, std::string> files;
};

// Built on the first call, so registration works even from another file's static initialiser.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// The pointer leads into the map's own node and stays valid while other keys are added.
// Registering the same key again assigns over the object it points to.
template <class Map>
const typename Map::mapped_type* Find(const Map& map, const typename Map::key_type& key) {
  auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}

}  // namespace

// Where controls share an id, such as several with -1, the first in template order is found.
const TvxDialogControl* TvxDialogTemplate::FindControl(int controlId) const {
  for (const auto& c : controls)
    if (c.id == controlId) return &c;
  return nullptr;
}

bool TvxParseResources(std::string_view text, TvxResourceSet& out, std::string& error) {
  Parser parser(text, out);
  return parser.Run(error);
}

bool TvxRegisterResourceText(std::string_view text) {
  TvxResourceSet set;
  std::string error;
  if (!TvxParseResources(text, set, error)) {
    std::fprintf(stderr, "resource text: %s\n", error.c_str());
    return false;
  }
  Registry& r = TheRegistry();
  // A later resource replaces an earlier one of the same kind and id, within one text as well as
  // across calls. Menus, dialogs and the rest have separate maps, so they may share an id.
  for (auto& m : set.menus) r.menus[m.id] = std::move(m);
  for (auto& a : set.accelerators) r.accelerators[a.id] = std::move(a);
  for (auto& t : set.toolBars) r.toolBars[t.id] = std::move(t);
  for (auto& d : set.dialogs) r.dialogs[d.id] = std::move(d);
  for (auto& i : set.icons) r.icons[i.id] = std::move(i);
  for (auto& c : set.cursors) r.cursors[c.id] = std::move(c);
  return true;
}

// Copies the contents, so the caller's buffer may go afterwards. A name registered twice keeps the
// later contents.
void TvxRegisterResourceFile(const std::string& name, std::string_view contents) {
  TheRegistry().files[name] = std::string(contents);
}

const TvxMenuResource* TvxFindMenu(UINT id) { return Find(TheRegistry().menus, id); }
const TvxAcceleratorTable* TvxFindAccelerators(UINT id) { return Find(TheRegistry().accelerators, id); }
const TvxToolBarResource* TvxFindToolBar(UINT id) { return Find(TheRegistry().toolBars, id); }
const TvxDialogTemplate* TvxFindDialogTemplate(UINT id) { return Find(TheRegistry().dialogs, id); }
// The templates come in ascending id order, as the map keeps them, not in the order of
// registration.
std::vector<const TvxDialogTemplate*> TvxAllDialogTemplates() {
  std::vector<const TvxDialogTemplate*> out;
  for (const auto& [id, dialog] : TheRegistry().dialogs) out.push_back(&dialog);
  return out;
}

const TvxIconResource* TvxFindIcon(UINT id) { return Find(TheRegistry().icons, id); }
const TvxIconResource* TvxFindCursorResource(UINT id) { return Find(TheRegistry().cursors, id); }
const std::string* TvxFindResourceFile(const std::string& name) { return Find(TheRegistry().files, name); }
