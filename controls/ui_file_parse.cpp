// A UI file's text read into a plan: a version line, then sections.
//
//   version = 1
//   [window chat]
//   caption = Chat
//   flags = title-bar sizeable
//   place = 20 20 320 240
//   text-view log fill grow
//   row fill-across
//     text-field line grow max=200
//     button send "Send"
//   end
//
// A window's lines are its keys (key = value) and its cells: a control as
// "kind name "text" options", or a box (row, column, grid N) whose cells
// follow until its "end". Blank lines and comments (# or ;) are skipped.
// Keys, options and sections the library does not know are kept for the
// program, so that a file of a later version still loads.
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "controls/ui_file.h"

namespace {

struct KindName {
  const char* name;
  int32_t kind;
};
constexpr KindName Kinds[] = {
    {"label", ControlLabel},           {"button", ControlButton},
    {"check-box", ControlCheckBox},    {"radio", ControlRadio},
    {"slider", ControlSlider},         {"text-field", ControlTextField},
    {"text-area", ControlTextArea},    {"text-view", ControlTextView},
    {"list-box", ControlListBox},      {"combo-box", ControlComboBox},
    {"progress-bar", ControlProgress}, {"scroll-bar", ControlScrollBar},
    {"tree-view", ControlTreeView},    {"table", ControlTable},
};
constexpr KindName Boxes[] = {{"row", BoxRow}, {"column", BoxColumn}, {"grid", BoxGrid}};
constexpr KindName CellWords[] = {
    {"left", CellLeft}, {"center", CellCenter},          {"right", CellRight},
    {"top", CellTop},   {"middle", CellMiddle},          {"bottom", CellBottom},
    {"fill", CellFill}, {"fill-across", CellFillAcross}, {"fill-down", CellFillDown},
    {"grow", CellGrow},
};
constexpr KindName FlagWords[] = {
    {"title-bar", FlagTitleBar},
    {"sizeable", FlagSizeable},
    {"hidden", FlagHidden},
    {"borderless", FlagBorderless},
    {"close-box", FlagCloseBox},
    {"collapsible", FlagCollapsible},
    {"size-corners", FlagSizeCorners},
    {"modal", FlagModal},
};
constexpr KindName AnchorWords[] = {
    {"left", AnchorLeft}, {"top", AnchorTop}, {"right", AnchorRight}, {"bottom", AnchorBottom}};
constexpr KindName AlignWords[] = {
    {"left", AlignLeft}, {"center", AlignCenter}, {"right", AlignRight}};

template <size_t N>
int32_t Lookup(const KindName (&table)[N], std::string_view word) {
  for (const KindName& entry : table) {
    if (word == entry.name) return entry.kind;
  }
  return -1;
}

std::string_view View(TextSpan span) { return {span.bytes, static_cast<size_t>(span.size)}; }

// One word of a control's line: bare, "quoted" (its text), or key=value
// with the value bare or quoted.
struct Token {
  std::string key, value;
  bool quoted = false;  // a "text" standing alone
  bool hasValue = false;
};

struct Parser {
  TextLines lines;
  TextError& error;
  UiPlan& plan;
  int32_t controls = 0;
  bool versionSeen = false;
  UiWindowPlan* window = nullptr;
  UiSection* section = nullptr;
  std::vector<std::vector<UiNode>*> boxes;  // the open boxes' cells, the window's first
  std::vector<int32_t> boxLines;

  bool Fail(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    va_list args;
    va_start(args, format);
    SetTextError(error, lines.line, format, args);
    va_end(args);
    return false;
  }
};

// Reads a quoted text from at (just past its opening quote) to its closing
// quote, \" and \\ taken as the quote and the backslash.
bool ReadQuoted(Parser& p, std::string_view line, size_t& at, std::string& out) {
  while (at < line.size()) {
    const char c = line[at++];
    if (c == '"') return true;
    if (c == '\\' && at < line.size() && (line[at] == '"' || line[at] == '\\')) {
      out += line[at++];
    } else {
      out += c;
    }
  }
  return p.Fail("a text is not closed by a quote");
}

bool Tokenize(Parser& p, std::string_view line, std::vector<Token>& tokens) {
  size_t at = 0;
  while (true) {
    while (at < line.size() && IsBlank(line[at])) ++at;
    if (at == line.size()) return true;
    Token token;
    if (line[at] == '"') {
      ++at;
      token.quoted = true;
      if (!ReadQuoted(p, line, at, token.value)) return false;
    } else {
      std::string* into = &token.key;
      while (at < line.size() && !IsBlank(line[at])) {
        const char c = line[at++];
        if (c == '=' && !token.hasValue) {
          token.hasValue = true;
          into = &token.value;
        } else if (c == '"' && token.hasValue && into->empty()) {
          if (!ReadQuoted(p, line, at, *into)) return false;
        } else {
          *into += c;
        }
      }
    }
    if (at < line.size() && !IsBlank(line[at]))
      return p.Fail("a quote is followed by \"%c\"", line[at]);
    tokens.push_back(std::move(token));
  }
}

bool ReadInt(std::string_view text, int64_t low, int64_t high, int32_t& out) {
  return ReadInteger({text.data(), static_cast<int32_t>(text.size())}, low, high, out);
}

// A decimal number, finite and within a million million either way.
bool ReadNumber(std::string_view text, double& out) {
  if (text.empty() || text.size() > 32) return false;
  char buffer[40];
  std::memcpy(buffer, text.data(), text.size());
  buffer[text.size()] = '\0';
  char* end = nullptr;
  const double value = std::strtod(buffer, &end);
  if (end != buffer + text.size() || !std::isfinite(value) || std::fabs(value) > 1e12) return false;
  out = value;
  return true;
}

// Parts of a list of values: "a,b,c" or "a|b|c".
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    parts.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

bool IsName(std::string_view name) {
  return !name.empty() && name.size() <= UiMostNameBytes &&
         IsKey({name.data(), static_cast<int32_t>(name.size())});
}

// ---- A control's options -------------------------------------------------------

bool ReadRange(Parser& p, UiNode& node, const std::string& text) {
  const std::vector<std::string> parts = Split(text, ',');
  if (parts.size() < 2 || parts.size() > 3 || !ReadNumber(parts[0], node.minimum) ||
      !ReadNumber(parts[1], node.maximum) ||
      (parts.size() == 3 && !ReadNumber(parts[2], node.step)) || node.maximum < node.minimum ||
      node.step < 0)
    return p.Fail("a range is minimum,maximum or minimum,maximum,step, not \"%s\"", text.c_str());
  node.hasRange = true;
  return true;
}

bool ReadRect(Parser& p, UiNode& node, const std::string& text) {
  const std::vector<std::string> parts = Split(text, ',');
  ControlRect& r = node.rect;
  if (parts.size() != 4 || !ReadInt(parts[0], -65536, 65536, r.x) ||
      !ReadInt(parts[1], -65536, 65536, r.y) || !ReadInt(parts[2], 1, 65536, r.width) ||
      !ReadInt(parts[3], 1, 65536, r.height))
    return p.Fail("a place is x,y,width,height, not \"%s\"", text.c_str());
  node.hasRect = true;
  return true;
}

bool ReadAnchors(Parser& p, UiNode& node, const std::string& text) {
  for (const std::string& word : Split(text, ',')) {
    const int32_t bit = Lookup(AnchorWords, word);
    if (bit < 0) return p.Fail("\"%s\" is no edge (left, top, right, bottom)", word.c_str());
    node.anchors |= bit;
  }
  return true;
}

bool TakesItems(int32_t kind) {
  return kind == ControlListBox || kind == ControlComboBox || kind == ControlTextView ||
         kind == ControlTreeView || kind == ControlTable;
}

bool ReadItems(Parser& p, UiNode& node, const std::string& text) {
  if (!TakesItems(node.kind))
    return p.Fail("only lists, combo boxes, views, trees and tables have items");
  node.items = Split(text, '|');
  if (node.items.size() > static_cast<size_t>(UiMostItems))
    return p.Fail("more than %d items", UiMostItems);
  return true;
}

bool ReadColumns(Parser& p, UiNode& node, const std::string& text) {
  for (const std::string& part : Split(text, '|')) {
    const size_t colon = part.rfind(':');
    int32_t width = 80;
    if (colon != std::string::npos && !ReadInt(std::string_view(part).substr(colon + 1),
                                               TableMinColumnWidth, TableMostColumnWidth, width))
      return p.Fail("a column's width is %d to %d", TableMinColumnWidth, TableMostColumnWidth);
    node.columnsOfTable.emplace_back(part.substr(0, colon), width);
  }
  if (node.columnsOfTable.size() > static_cast<size_t>(TableMostColumns))
    return p.Fail("more than %d columns", TableMostColumns);
  return true;
}

bool ReadWordOption(Parser& p, UiNode& node, const std::string& word) {
  const int32_t cell = Lookup(CellWords, word);
  if (cell >= 0) {
    node.cellFlags |= cell;
    return true;
  }
  if (word == "disabled") return node.disabled = true;
  if (word == "hidden") return node.hidden = true;
  if (word == "vertical" && node.kind == ControlScrollBar) return node.vertical = true;
  return p.Fail("\"%s\" is no option", word.c_str());
}

bool ReadValueOption(Parser& p, UiNode& node, const Token& t, int32_t& count) {
  const std::string& v = t.value;
  if (t.key == "value") {
    node.hasValue = ReadNumber(v, node.value);
    return node.hasValue || p.Fail("a value is a number, not \"%s\"", v.c_str());
  }
  if (t.key == "grow") return ReadInt(v, 0, 1000, node.grow) || p.Fail("grow is 0 to 1000");
  if (t.key == "span") return ReadInt(v, 1, 1000, node.span) || p.Fail("span is 1 to 1000");
  if (t.key == "count")
    return ReadInt(v, 1, UiMostControls, count) || p.Fail("count is 1 to %d", UiMostControls);
  if (t.key == "group") return ReadInt(v, 0, 1 << 30, node.group) || p.Fail("a group is a number");
  if (t.key == "max" && node.kind == ControlTextField)
    return ReadInt(v, 1, 256, node.maxCharacters) || p.Fail("max is 1 to 256 characters");
  if (t.key == "align") {
    node.align = Lookup(AlignWords, v);
    return node.align >= 0 || p.Fail("align is left, center or right");
  }
  if (t.key == "range") return ReadRange(p, node, v);
  if (t.key == "at") return ReadRect(p, node, v);
  if (t.key == "anchors") return ReadAnchors(p, node, v);
  if (t.key == "tooltip") return node.tooltip = v, true;
  if (t.key == "items") return ReadItems(p, node, v);
  if (t.key == "columns" && node.kind == ControlTable) return ReadColumns(p, node, v);
  if (!IsName(t.key)) return p.Fail("\"%s\" is no option", t.key.c_str());
  node.extra.push_back({t.key, v});
  return true;
}

// "{n}" in a repeated control's name and text becomes its number from 1.
std::string Numbered(const std::string& text, int32_t number) {
  std::string out = text;
  for (size_t at = out.find("{n}"); at != std::string::npos; at = out.find("{n}", at))
    out.replace(at, 3, std::to_string(number));
  return out;
}

bool HasName(const std::vector<UiNode>& cells, const std::string& name) {
  for (const UiNode& cell : cells) {
    if ((cell.kind != 0 && cell.name == name) || HasName(cell.cells, name)) return true;
  }
  return false;
}

bool AddRepeats(Parser& p, UiNode& node, int32_t count) {
  if (count > UiMostControls - p.controls) return p.Fail("more than %d controls", UiMostControls);
  p.controls += count;
  for (int32_t number = 1; number <= count; ++number) {
    UiNode copy = node;
    if (count > 1 || node.name.find("{n}") != std::string::npos) {
      copy.name = node.name.empty() ? "" : Numbered(node.name, number);
      copy.text = Numbered(node.text, number);
    }
    if (!copy.name.empty() && !IsName(copy.name))
      return p.Fail("\"%s\" is no name (letters, digits, _ - .)", copy.name.c_str());
    if (!copy.name.empty() && HasName(p.window->cells, copy.name))
      return p.Fail("the window has a control named \"%s\" already", copy.name.c_str());
    p.boxes.back()->push_back(std::move(copy));
  }
  return true;
}

bool ReadControl(Parser& p, int32_t kind, const std::vector<Token>& tokens) {
  UiNode node;
  node.kind = kind;
  size_t at = 1;
  if (at < tokens.size() && !tokens[at].quoted && !tokens[at].hasValue &&
      Lookup(CellWords, tokens[at].key) < 0 && tokens[at].key != "disabled" &&
      tokens[at].key != "hidden")
    node.name = tokens[at++].key;
  if (at < tokens.size() && tokens[at].quoted) node.text = tokens[at++].value;
  int32_t count = 1;
  for (; at < tokens.size(); ++at) {
    const Token& t = tokens[at];
    if (t.quoted) return p.Fail("a control has one text");
    if (!(t.hasValue ? ReadValueOption(p, node, t, count) : ReadWordOption(p, node, t.key)))
      return false;
  }
  if (node.hasRect && p.boxes.size() > 1)
    return p.Fail("a control inside a box has no place of its own");
  if (node.anchors != 0 && !node.hasRect)
    return p.Fail("anchors need a place (at=x,y,width,height)");
  return AddRepeats(p, node, count);
}

bool OpenBox(Parser& p, int32_t boxKind, const std::vector<Token>& tokens) {
  if (p.boxes.size() > LayoutMaxDepth) return p.Fail("boxes nested deeper than %d", LayoutMaxDepth);
  UiNode node;
  node.boxKind = boxKind;
  size_t at = 1;
  if (boxKind == BoxGrid) {
    if (at == tokens.size() || tokens[at].hasValue ||
        !ReadInt(tokens[at].key, 1, 1000, node.columns))
      return p.Fail("a grid tells its columns: grid 3");
    ++at;
  }
  int32_t count = 1;
  for (; at < tokens.size(); ++at) {
    const Token& t = tokens[at];
    bool taken = false;
    if (t.hasValue && t.key == "spacing")
      taken = ReadInt(t.value, 0, 1000, node.spacing);
    else if (t.hasValue && t.key == "padding")
      taken = ReadInt(t.value, 0, 1000, node.padding);
    else if (t.hasValue && (t.key == "grow" || t.key == "span"))
      taken = ReadValueOption(p, node, t, count);
    else if (!t.hasValue && !t.quoted)
      taken = Lookup(CellWords, t.key) >= 0 && ReadWordOption(p, node, t.key);
    if (!taken) return p.Fail("a box takes cell words, grow, span, spacing and padding");
  }
  p.boxes.back()->push_back(std::move(node));
  p.boxes.push_back(&p.boxes.back()->back().cells);
  p.boxLines.push_back(p.lines.line);
  return true;
}

bool ReadCellLine(Parser& p, std::string_view line) {
  std::vector<Token> tokens;
  if (!Tokenize(p, line, tokens)) return false;
  const std::string& word = tokens[0].key;
  if (word == "end" && tokens.size() == 1 && !tokens[0].hasValue) {
    if (p.boxes.size() == 1) return p.Fail("\"end\" closes no box");
    p.boxes.pop_back();
    p.boxLines.pop_back();
    return true;
  }
  const int32_t kind = tokens[0].hasValue ? -1 : Lookup(Kinds, word);
  if (kind > 0) return ReadControl(p, kind, tokens);
  const int32_t box = tokens[0].hasValue ? -1 : Lookup(Boxes, word);
  if (box > 0) return OpenBox(p, box, tokens);
  return p.Fail("\"%s\" is no kind of control or box", word.c_str());
}

// ---- A window's keys -------------------------------------------------------------

bool ReadFlags(Parser& p, TextSpan value) {
  int32_t flags = 0;
  TextSpan rest = value;
  while (rest.size > 0) {
    const TextSpan word = FirstWord(rest, rest);
    const int32_t bit = Lookup(FlagWords, View(word));
    if (bit < 0) return p.Fail("\"%.*s\" is no window flag", word.size, word.bytes);
    flags |= bit;
  }
  p.window->flags = flags;
  return true;
}

bool ReadPlace(Parser& p, TextSpan value) {
  int32_t numbers[4] = {0, 0, 0, 0};
  int32_t count = 0;
  TextSpan rest = value;
  while (rest.size > 0 && count < 5) {
    const TextSpan word = FirstWord(rest, rest);
    if (count == 4 || !ReadInteger(word, count < 2 ? -65536 : 1, 65536, numbers[count]))
      return p.Fail("a window's place is x y, or x y width height");
    ++count;
  }
  if (count != 2 && count != 4) return p.Fail("a window's place is x y, or x y width height");
  UiWindowPlan& w = *p.window;
  w.x = numbers[0], w.y = numbers[1], w.width = numbers[2], w.height = numbers[3];
  return true;
}

bool ReadWindowKey(Parser& p, TextSpan key, TextSpan value) {
  UiWindowPlan& w = *p.window;
  if (p.boxes.size() > 1) return p.Fail("a window's keys come before its boxes or after their end");
  if (Is(key, "caption")) return w.caption.assign(value.bytes, value.size), w.hasCaption = true;
  if (Is(key, "flags")) return ReadFlags(p, value);
  if (Is(key, "place")) return ReadPlace(p, value);
  if (Is(key, "spacing"))
    return ReadInteger(value, 0, 1000, w.spacing) || p.Fail("spacing is 0 to 1000");
  if (Is(key, "padding"))
    return ReadInteger(value, 0, 1000, w.padding) || p.Fail("padding is 0 to 1000");
  w.extra.push_back({std::string(View(key)), std::string(View(value))});
  return true;
}

// ---- Sections and lines --------------------------------------------------------------

bool CloseWindow(Parser& p) {
  if (p.boxes.size() > 1) {
    p.lines.line = p.boxLines.back();
    return p.Fail("the box is not closed by \"end\"");
  }
  p.boxes.clear();
  p.boxLines.clear();
  p.window = nullptr;
  return true;
}

bool OpenSection(Parser& p, TextSpan line) {
  if (line.bytes[line.size - 1] != ']') return p.Fail("a section's line ends with ]");
  TextSpan rest;
  const TextSpan inside = Trim({line.bytes + 1, line.size - 2});
  const TextSpan word = FirstWord(inside, rest);
  if (!CloseWindow(p)) return false;
  p.section = nullptr;
  if (!Is(word, "window")) {
    p.plan.sections.push_back({std::string(View(inside)), {}});
    p.section = &p.plan.sections.back();
    return true;
  }
  const std::string name(View(rest));
  if (!IsName(name)) return p.Fail("a window's name is 1 to 64 letters, digits, _ - and .");
  if (p.plan.windows.size() == static_cast<size_t>(UiMostWindows))
    return p.Fail("more than %d windows", UiMostWindows);
  for (const UiWindowPlan& other : p.plan.windows) {
    if (other.name == name) return p.Fail("a window named \"%s\" is here already", name.c_str());
  }
  p.plan.windows.emplace_back();
  p.window = &p.plan.windows.back();
  p.window->line = p.lines.line;
  p.window->name = name;
  p.boxes.push_back(&p.window->cells);
  return true;
}

// The text before the first '=' as a key, when it is a single word.
bool SplitKey(TextSpan line, TextSpan& key, TextSpan& value) {
  const auto* equals = static_cast<const char*>(std::memchr(line.bytes, '=', line.size));
  if (equals == nullptr) return false;
  key = Trim({line.bytes, static_cast<int32_t>(equals - line.bytes)});
  value = Trim({equals + 1, static_cast<int32_t>(line.bytes + line.size - equals - 1)});
  return IsKey(key);
}

bool ReadVersion(Parser& p, TextSpan line) {
  TextSpan key, value;
  int32_t version = 0;
  if (!SplitKey(line, key, value) || !Is(key, "version") ||
      !ReadInteger(value, 0, 1 << 30, version))
    return p.Fail("a UI file begins with \"version = 1\"");
  if (version != 1) return p.Fail("version %d is not known (1 is)", version);
  p.versionSeen = true;
  p.plan.sections.push_back({"", {}});
  p.section = &p.plan.sections.back();
  return true;
}

bool ReadLine(Parser& p, TextSpan line) {
  if (line.size > UiMostLineBytes) return p.Fail("a line is longer than %d bytes", UiMostLineBytes);
  line = Trim(line);
  if (line.size == 0 || line.bytes[0] == '#' || line.bytes[0] == ';') return true;
  if (!p.versionSeen) return ReadVersion(p, line);
  if (line.bytes[0] == '[') return OpenSection(p, line);
  TextSpan key, value;
  const bool isKey = SplitKey(line, key, value);
  if (p.window != nullptr)
    return isKey ? ReadWindowKey(p, key, value) : ReadCellLine(p, View(line));
  if (!isKey) return p.Fail("a line outside a window is key = value");
  // Sections point into the plan's list, which grows only at a section line.
  p.section->values.push_back({std::string(View(key)), std::string(View(value))});
  return true;
}

}  // namespace

bool ParseUiText(const char* text, int64_t size, UiPlan& plan, TextError& error) {
  plan = UiPlan{};
  error = TextError{0, ""};
  Parser p{{text, size, 0, 0}, error, plan, 0, false, nullptr, nullptr, {}, {}};
  if (text == nullptr || size < 0) return p.Fail("no text");
  if (size > UiMostBytes)
    return p.Fail("larger than %lld bytes", static_cast<long long>(UiMostBytes));
  p.plan.windows.reserve(UiMostWindows);  // windows are pointed at while their lines are read
  TextSpan line;
  while (NextLine(p.lines, line)) {
    if (!ReadLine(p, line)) return false;
  }
  if (!p.versionSeen) return p.Fail("a UI file begins with \"version = 1\"");
  return CloseWindow(p);
}
