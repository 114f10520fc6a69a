// A UI file's plan made into windows and controls, with the same calls a
// program makes in code, in the same order, so that both give the same
// screen; and what the player made of them kept across a rebuild.
#include <cstring>

#include "controls/ui_file.h"

namespace {

Control CreateOfKind(ScreenWindow* window, const UiNode& node) {
  const ControlRect& r = node.rect;
  const char* text = node.text.c_str();
  switch (node.kind) {
    case ControlLabel:
      return CreateLabel(window, r.x, r.y, r.width, r.height, text, node.align);
    case ControlButton:
      return CreateButton(window, r.x, r.y, r.width, r.height, text);
    case ControlCheckBox:
      return CreateCheckBox(window, r.x, r.y, r.width, r.height, text);
    case ControlRadio:
      return CreateRadioButton(window, r.x, r.y, r.width, r.height, text, node.group);
    case ControlSlider:
      return CreateSlider(window, r.x, r.y, r.width, r.height);
    case ControlTextField:
      return CreateTextField(window, r.x, r.y, r.width, r.height,
                             node.maxCharacters > 0 ? node.maxCharacters : 256);
    case ControlTextArea:
      return CreateTextArea(window, r.x, r.y, r.width, r.height);
    case ControlTextView:
      return CreateTextView(window, r.x, r.y, r.width, r.height);
    case ControlListBox:
      return CreateListBox(window, r.x, r.y, r.width, r.height);
    case ControlComboBox:
      return CreateComboBox(window, r.x, r.y, r.width, r.height);
    case ControlProgress:
      return CreateProgressBar(window, r.x, r.y, r.width, r.height);
    case ControlScrollBar:
      return CreateScrollBar(window, r.x, r.y, r.width, r.height, node.vertical ? 1 : 0);
    case ControlTreeView:
      return CreateTreeView(window, r.x, r.y, r.width, r.height);
    case ControlTable:
      return CreateTable(window, r.x, r.y, r.width, r.height);
    default:
      return 0;
  }
}

bool IsNumberKind(int32_t kind) {
  return kind == ControlSlider || kind == ControlScrollBar || kind == ControlProgress;
}

bool IsTextKind(int32_t kind) { return kind == ControlTextField || kind == ControlTextArea; }

// A tree's items go at its top, a table's as rows of one cell, the others' as lines.
bool AddItem(Control control, int32_t kind, const std::string& item) {
  const char* text = item.c_str();
  if (kind == ControlTreeView) return AddTreeItem(control, 0, text) != 0;
  if (kind == ControlTable) return AddTableRow(control, &text, 1) != 0;
  return AddControlLine(control, text) != 0;
}

bool AddItems(Control control, const UiNode& node) {
  for (const std::pair<std::string, int32_t>& column : node.columnsOfTable) {
    if (AddTableColumn(control, column.first.c_str(), column.second) == 0) return false;
  }
  for (const std::string& item : node.items) {
    if (!AddItem(control, node.kind, item)) return false;
  }
  return true;
}

// Texts, items, range, value, tooltip and state; a failure is memory's.
bool ApplyContents(Control control, const UiNode& node) {
  if (IsTextKind(node.kind) && !node.text.empty() &&
      SetControlText(control, node.text.c_str()) == 0)
    return false;
  if (!AddItems(control, node)) return false;
  if (node.hasRange) SetControlRange(control, node.minimum, node.maximum, node.step);
  if (node.hasValue) {
    if (IsNumberKind(node.kind))
      SetControlNumber(control, node.value);
    else
      SetControlValue(control, static_cast<int32_t>(node.value));
  }
  if (!node.tooltip.empty() && SetControlTooltip(control, node.tooltip.c_str()) == 0) return false;
  if (node.disabled) EnableControl(control, 0);
  if (node.hidden) HideControl(control, 1);
  return true;
}

bool PlaceCell(Control control, LayoutBox box, const UiNode& node) {
  if (node.hasRect) return node.anchors == 0 || SetControlAnchors(control, node.anchors) != 0;
  if (AddToLayoutBox(box, control, node.cellFlags) == 0) return false;
  if (node.grow < 0 && node.span == 1) return true;
  return SetControlCell(control, node.cellFlags, node.grow < 0 ? 0 : node.grow, node.span) != 0;
}

struct Builder {
  ScreenWindow* window;
  const std::string& prefix;  // "window/"
  std::vector<UiBuilt>& built;
};

bool BuildCells(Builder& b, LayoutBox box, const std::vector<UiNode>& cells);

bool BuildBox(Builder& b, LayoutBox parent, const UiNode& node) {
  const LayoutBox box = AddLayoutBox(parent, node.boxKind, node.columns, node.cellFlags);
  if (box == 0) return false;
  if ((node.grow >= 0 || node.span > 1) &&
      SetLayoutBoxCell(box, node.cellFlags, node.grow < 0 ? 0 : node.grow, node.span) == 0)
    return false;
  if ((node.spacing >= 0 || node.padding >= 0) &&
      SetLayoutBoxSpacing(box, node.spacing, node.padding) == 0)
    return false;
  return BuildCells(b, box, node.cells);
}

bool BuildControl(Builder& b, LayoutBox box, const UiNode& node) {
  // The control made and placed first, as AddToLayoutBox(box, Create...) does in code.
  const Control control = CreateOfKind(b.window, node);
  if (control == 0 || !PlaceCell(control, box, node) || !ApplyContents(control, node)) return false;
  if (!node.name.empty()) b.built.push_back({b.prefix + node.name, control});
  return true;
}

bool BuildCells(Builder& b, LayoutBox box, const std::vector<UiNode>& cells) {
  for (const UiNode& cell : cells) {
    if (!(cell.kind == 0 ? BuildBox(b, box, cell) : BuildControl(b, box, cell))) return false;
  }
  return true;
}

bool HasBoxCells(const std::vector<UiNode>& cells) {
  for (const UiNode& cell : cells) {
    if (cell.kind == 0 || !cell.hasRect) return true;
  }
  return false;
}

// The window as the file last described it: its controls and boxes go, the
// window and what the program added to it stay.
void ClearWindow(ScreenWindow* window, const std::string& prefix, std::vector<UiBuilt>& old) {
  for (const UiBuilt& entry : old) {
    if (entry.path.compare(0, prefix.size(), prefix) == 0 &&
        GetControlWindow(entry.control) == window)
      RemoveControl(entry.control);
  }
  const LayoutBox box = GetWindowBox(window);
  if (box != 0) RemoveLayoutBox(box);
}

ScreenWindow* OpenPlanned(const UiWindowPlan& plan) {
  ScreenWindow* window = OpenScreenWindow(plan.x, plan.y, plan.width > 0 ? plan.width : 1,
                                          plan.height > 0 ? plan.height : 1, plan.flags,
                                          plan.hasCaption ? plan.caption.c_str() : nullptr);
  if (window != nullptr && SetWindowName(window, plan.name.c_str()) == 0) {
    CloseScreenWindow(window);
    return nullptr;
  }
  return window;
}

bool SameFlags(const UiWindowPlan& plan, const std::vector<UiWindowPlan>& before) {
  for (const UiWindowPlan& old : before) {
    if (old.name == plan.name) return old.flags == plan.flags;
  }
  return false;
}

// The window of the plan: the same one rebuilt when its flags stayed, else a new one.
ScreenWindow* TakeWindow(const UiWindowPlan& plan, const std::vector<UiWindowPlan>& before,
                         std::vector<UiBuilt>& old) {
  ScreenWindow* window = FindScreenWindow(plan.name.c_str());
  if (window != nullptr && SameFlags(plan, before)) {
    ClearWindow(window, plan.name + "/", old);
    if (SetWindowTitle(window, plan.hasCaption ? plan.caption.c_str() : nullptr) == 0)
      return nullptr;
    if (plan.width > 0 && ResizeScreenWindow(window, plan.width, plan.height) == 0) return nullptr;
    return window;
  }
  if (window != nullptr) CloseScreenWindow(window);
  return OpenPlanned(plan);
}

bool BuildWindow(const UiWindowPlan& plan, const std::vector<UiWindowPlan>& before,
                 std::vector<UiBuilt>& old, std::vector<UiBuilt>& built) {
  ScreenWindow* window = TakeWindow(plan, before, old);
  if (window == nullptr) return false;
  const std::string prefix = plan.name + "/";
  Builder b{window, prefix, built};
  const bool boxed = HasBoxCells(plan.cells);
  const LayoutBox box = boxed ? GetWindowBox(window) : 0;
  if (boxed && box == 0) return false;
  if (boxed && (plan.spacing >= 0 || plan.padding >= 0) &&
      SetLayoutBoxSpacing(box, plan.spacing, plan.padding) == 0)
    return false;
  if (!BuildCells(b, box, plan.cells)) return false;
  return plan.width > 0 || !boxed || FitWindowToContents(window) != 0;
}

}  // namespace

bool BuildUiPlan(const UiPlan& plan, const std::vector<UiWindowPlan>& before,
                 std::vector<UiBuilt>& old, std::vector<UiBuilt>& built) {
  for (const UiWindowPlan& window : plan.windows) {
    if (!BuildWindow(window, before, old, built)) return false;
  }
  return true;
}

void TakeDownUiWindows(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    ScreenWindow* window = FindScreenWindow(name.c_str());
    if (window != nullptr) CloseScreenWindow(window);
  }
}

// ---- Keeping what the player made ------------------------------------------------------

namespace {

const UiBuilt* FindBuilt(const std::vector<UiBuilt>& built, const std::string& path) {
  for (const UiBuilt& entry : built) {
    if (entry.path == path) return &entry;
  }
  return nullptr;
}

std::string PathOf(const std::vector<UiBuilt>& built, Control control) {
  for (const UiBuilt& entry : built) {
    if (entry.control == control && control != 0) return entry.path;
  }
  return "";
}

void KeepLines(Control control, std::vector<std::string>& lines) {
  // A view's lines are the program's (a chat's log): they stay with it.
  const char* text = GetControlText(control);
  size_t start = 0;
  const size_t length = std::strlen(text);
  if (length == 0) return;
  while (true) {
    const char* end = static_cast<const char*>(std::memchr(text + start, '\n', length - start));
    if (end == nullptr) {
      lines.emplace_back(text + start, length - start);
      return;
    }
    lines.emplace_back(text + start, static_cast<size_t>(end - text) - start);
    start = static_cast<size_t>(end - text) + 1;
  }
}

}  // namespace

void KeepUiState(const std::vector<UiBuilt>& built, const std::vector<std::string>& windows,
                 UiKept& kept) {
  for (const UiBuilt& entry : built) {
    const int32_t kind = GetControlType(entry.control);
    if (kind == 0) continue;
    UiKeptControl c{entry.path, kind, "", 0, 0, GetControlScroll(entry.control), {}};
    if (IsTextKind(kind)) c.text = GetControlText(entry.control);
    c.number = GetControlNumber(entry.control);
    c.value = GetControlValue(entry.control);
    if (kind == ControlTextView) KeepLines(entry.control, c.lines);
    kept.controls.push_back(std::move(c));
  }
  ScreenWindow* active = GetActiveScreenWindow();
  for (const std::string& name : windows) {
    ScreenWindow* w = FindScreenWindow(name.c_str());
    if (w == nullptr) continue;
    if (w == active) kept.active = name;
    kept.windows.push_back({name, GetWindowX(w), GetWindowY(w), GetWindowClientWidth(w),
                            GetWindowClientHeight(w), IsWindowCollapsed(w),
                            PathOf(built, GetFocusedControl(w))});
  }
}

namespace {

void RestoreControl(const UiKeptControl& c, Control control) {
  if (IsTextKind(c.kind)) {
    SetControlText(control, c.text.c_str());
    if (c.kind == ControlTextArea) SetControlValue(control, c.value);
  } else if (IsNumberKind(c.kind)) {
    SetControlNumber(control, c.number);
  } else if (c.kind == ControlTextView) {
    ClearControlLines(control);
    for (const std::string& line : c.lines) AddControlLine(control, line.c_str());
  } else if (c.kind == ControlRadio) {
    if (c.value == 1) SetControlValue(control, 1);
  } else if (c.kind == ControlCheckBox || c.kind == ControlListBox || c.kind == ControlComboBox ||
             c.kind == ControlTable || c.kind == ControlTreeView) {
    SetControlValue(control, c.value);
  }
  SetControlScroll(control, c.scroll);
}

}  // namespace

void RestoreUiState(const UiKept& kept, const std::vector<UiBuilt>& built,
                    const std::vector<UiWindowPlan>& windows) {
  for (const UiKeptControl& c : kept.controls) {
    const UiBuilt* entry = FindBuilt(built, c.path);
    if (entry != nullptr && GetControlType(entry->control) == c.kind)
      RestoreControl(c, entry->control);
  }
  for (const UiKeptWindow& k : kept.windows) {
    ScreenWindow* w = FindScreenWindow(k.name.c_str());
    if (w == nullptr) continue;
    for (const UiWindowPlan& plan : windows) {
      if (plan.name == k.name && (plan.flags & FlagSizeable) != 0)
        ResizeScreenWindow(w, k.width, k.height);
    }
    MoveScreenWindow(w, k.x, k.y);
    if (k.collapsed != 0) CollapseScreenWindow(w, 1);
    const UiBuilt* focused = k.focused.empty() ? nullptr : FindBuilt(built, k.focused);
    if (focused != nullptr) FocusControl(focused->control);
  }
  ScreenWindow* active = kept.active.empty() ? nullptr : FindScreenWindow(kept.active.c_str());
  if (active != nullptr && IsWindowActive(active) == 0) RaiseScreenWindow(active);
}
