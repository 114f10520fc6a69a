// The program of the end-to-end tree view test: a full screen with one
// window, "Tree", that holds a tree view of a garden (Fruits: Apple, Pear;
// Vegetables: Carrot, Leek; Nuts), all collapsed. Whenever anything a test
// may ask about changes, the whole state is written as one JSON object to the
// file VANTREL_TREE_STATE names (beside it, then renamed over it, so a reader
// never sees half of it): where each item's part of its row lies on the
// screen (all 0 while it is not shown), whether it is expanded, the
// selected item's text, the counts of changes and submissions, and the
// mouse. F12 ends it.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "state_app.h"
#include "vantrel/controls.h"
#include "vantrel/platform.h"
#include "vantrel/vantrel.h"

namespace {

constexpr int32_t ScreenWidth = 1280;
constexpr int32_t ScreenHeight = 1024;

struct Item {
  const char* name;
  const char* parent;  // null at the top
  int32_t id;
};

Item items[] = {
    {"Fruits", nullptr, 0},     {"Apple", "Fruits", 0},      {"Pear", "Fruits", 0},
    {"Vegetables", nullptr, 0}, {"Carrot", "Vegetables", 0}, {"Leek", "Vegetables", 0},
    {"Nuts", nullptr, 0},
};

ScreenWindow* window = nullptr;
Control tree = 0;
int32_t changes = 0;
int32_t submits = 0;

void Count(Control, int32_t event, void*) {
  if (event == ControlEventChanged) ++changes;
  if (event == ControlEventSubmitted) ++submits;
}

int32_t IdOf(const char* name) {
  for (const Item& item : items) {
    if (name != nullptr && std::string(item.name) == name) return item.id;
  }
  return 0;
}

bool MakeTree() {
  window = OpenScreenWindow(200, 150, 360, 300, FlagTitleBar, "Tree");
  if (window == nullptr) return false;
  tree = CreateTreeView(window, 20, 20, 320, 260);
  if (tree == 0 || SetControlCallback(tree, Count, nullptr) == 0) return false;
  for (Item& item : items) {
    item.id = AddTreeItem(tree, IdOf(item.parent), item.name);
    if (item.id == 0) return false;
  }
  return FocusControl(tree) != 0;
}

void AppendItem(std::string& out, const Item& item) {
  ControlRect rect = {};
  int32_t x = 0;
  int32_t y = 0;
  ClientOrigin(window, &x, &y);
  if (GetTreeItemRect(tree, item.id, &rect) != 0) {
    rect.x += x;
    rect.y += y;
  }
  out += "\"" + std::string(item.name) + "\": {\"rect\": [" + std::to_string(rect.x) + ", " +
         std::to_string(rect.y) + ", " + std::to_string(rect.width) + ", " +
         std::to_string(rect.height) +
         "], \"expanded\": " + std::to_string(IsTreeItemExpanded(tree, item.id)) + "}, ";
}

std::string State() {
  std::string out = "{";
  for (const Item& item : items) AppendItem(out, item);
  out +=
      "\"mouse\": [" + std::to_string(InputMouseX()) + ", " + std::to_string(InputMouseY()) + "], ";
  out += "\"rows\": " + std::to_string(GetControlLineCount(tree)) + ", ";
  out += "\"changes\": " + std::to_string(changes) + ", ";
  out += "\"submits\": " + std::to_string(submits) + ", ";
  out += "\"selected\": \"" + std::string(GetControlText(tree)) + "\"}";
  return out;
}

}  // namespace

int main() {
  const char* path = std::getenv("VANTREL_TREE_STATE");
  if (path == nullptr) return 2;
  if (!InitScreenSystems() || !GfxOpenScreen(ScreenWidth, ScreenHeight, 32, "Tree App")) return 1;
  if (!MakeTree()) return 1;
  RunWritingState(path, State, nullptr);
  SysShutdown();
  return 0;
}
