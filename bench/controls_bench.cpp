// What controls cost a game's frame and its memory. Whole frames as a
// program's loop runs them (flip, clear, UpdateScreenWindows) on a 1280 x
// 1024 screen, headless on SDL's dummy drivers:
//
//   still:  50 windows of 20 controls each (labels, sliders, check boxes,
//           buttons, a text field and a list box), nothing changing, against
//           50 plain windows of the same sizes at the same places;
//   menus:  the still windows, each with a closed menu bar of two menus
//           (one with a submenu), against the still frame;
//   popups: the still windows, each with a closed menu bar and a closed
//           combo box of twelve items, against the still frame;
//   typing: the same windows with one character typed into a focused text
//           field every frame, against the still frame;
//   tips:   the still windows, each client area and its first control with a
//           tooltip, the mouse resting on the top window's: waiting for it,
//           and with it shown, each against the still frame.
//   drag:   the same windows with an item of the top one carried to and fro
//           over the others, a few pixels a frame, against the still frame,
//           and against the program's own drag of the same picture: the
//           label cut out of its window on the press and drawn at the mouse
//           after UpdateScreenWindows each frame, the mouse moving the same.
//   themes: the still frame under the shipped parchment theme, against the
//           still frame in the built-in look; and a sizeable window of the
//           same controls on top of the still windows, its right border
//           dragged to and fro a few pixels a frame (resized, painted and
//           its controls drawn again every frame), under parchment against
//           the same drag in the built-in look;
//   scale:  the still frame at a UI scale of 2 on a 2560 x 2048 screen (the
//           same units), against the still frame at 1.
//
// Each sample opens its row's windows, warms up, times its frames and
// closes them again, so that every row runs with the same 50 windows and no
// others (the resizing rows with their sizeable window on top); the plain
// row runs without the controls' frame step, as a program without controls
// does. A themed row loads the theme before its windows open and goes back
// to the built-in look after. The rows run interleaved, each figure the
// median of several repetitions. A combo box's list of 10,000 items opened
// (and closed) each frame is set against one of 10 items: opening measures
// and draws only the rows shown. Then the heap each kind of control holds:
// many of one kind made in one window and drawn, against the heap before
// (glibc's count of bytes in use, so SysAlloc's header and malloc's own
// overhead are included) and the platform's count of live SysAlloc blocks.
// Last, one window of as many controls as a program can make, 65,534
// buttons heaped on one another, the one at the bottom changing every frame
// so that every one above it is drawn again, against a quarter as many: a
// frame that costs four times as much is linear in the controls, sixteen
// times quadratic.
// Usage: controls_bench [--quick]

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench_common.h"
#include "platform/platform_testing.h"
#include "vantrel/controls.h"
#include "vantrel/layer.h"
#include "vantrel/theme.h"

namespace {

constexpr int32_t ScreenWidth = 1280;
constexpr int32_t ScreenHeight = 1024;
constexpr int32_t WindowCount = 50;
constexpr int32_t ClientWidth = 260;
constexpr int32_t ClientHeight = 276;
constexpr int32_t WarmFrames = 3;  // after a row's windows opened, before timing

// ---- The windows ----------------------------------------------------------------

std::vector<ScreenWindow*> windows;  // the row's, while it runs
Control typedInto = 0;               // the typing row's field

// Fixed places spread over the screen, overlapping as manywindows' do.
bool OpenWindows() {
  const int32_t outerWidth = ClientWidth + 4, outerHeight = ClientHeight + 22;
  for (int32_t i = 0; i < WindowCount; ++i) {
    const int32_t x = (i * 97) % (ScreenWidth - outerWidth);
    const int32_t y = (i * 61) % (ScreenHeight - outerHeight);
    const std::string title = "Window " + std::to_string(i + 1);
    ScreenWindow* window =
        OpenScreenWindow(x, y, ClientWidth, ClientHeight, FlagTitleBar, title.c_str());
    if (window == nullptr) return false;
    windows.push_back(window);
  }
  return true;
}

void CloseWindows() {
  for (ScreenWindow* window : windows) CloseScreenWindow(window);
  windows.clear();
  // Back to the real clock and the corner, after a row with tooltips.
  TestHoldClock(0, 0);
  TestMouseAt(ScreenWidth - 1, ScreenHeight - 1);
}

// Twenty controls: a name, four sliders with their labels, four check boxes,
// a list box of six items and a row of five buttons. Returns the name field.
Control FillWindow(ScreenWindow* window) {
  static const char* const sliders[] = {"Volume", "Music", "Speed", "Zoom"};
  static const char* const boxes[] = {"Sound", "Hints", "Grid", "Pause"};
  static const char* const buttons[] = {"OK", "Apply", "Undo", "Help", "Close"};
  ControlLayout layout = ControlLayoutColumn(8, 8, ClientWidth - 16, 20, 4);
  ControlRect c;
  ControlLayoutRow(&layout, 2, 20);
  ControlLayoutNext(&layout, &c);
  CreateLabel(window, c.x, c.y, c.width, c.height, "Name", AlignLeft);
  ControlLayoutNext(&layout, &c);
  const Control field = CreateTextField(window, c.x, c.y, c.width, c.height, 64);
  for (const char* name : sliders) {
    ControlLayoutNext(&layout, &c);
    CreateLabel(window, c.x, c.y, c.width, c.height, name, AlignLeft);
    ControlLayoutNext(&layout, &c);
    SetControlValue(CreateSlider(window, c.x, c.y, c.width, c.height), 40);
  }
  for (const char* name : boxes) {
    ControlLayoutNext(&layout, &c);
    CreateCheckBox(window, c.x, c.y, c.width, c.height, name);
  }
  ControlLayoutRow(&layout, 1, 64);
  ControlLayoutNext(&layout, &c);
  const Control list = CreateListBox(window, c.x, c.y, c.width, c.height);
  for (int32_t i = 1; i <= 6; ++i) AddControlLine(list, ("Item " + std::to_string(i)).c_str());
  ControlLayoutRow(&layout, 5, 24);
  for (const char* name : buttons) {
    ControlLayoutNext(&layout, &c);
    CreateButton(window, c.x, c.y, c.width, c.height, name);
  }
  return field;
}

// ---- The rows -----------------------------------------------------------------------

// The controls' frame step stays set once a window had controls; a program
// that never made one has none.
bool OpenPlain() {
  SetFrameLayerHook(nullptr);
  SetScreenLayer(nullptr, nullptr);
  if (!OpenWindows()) return false;
  DeactivateScreenWindows();
  return true;
}

bool OpenFilled() {
  if (!OpenWindows()) return false;
  for (ScreenWindow* window : windows) typedInto = FillWindow(window);
  DeactivateScreenWindows();
  return true;
}

// A bar along the top of each window: File (five items, a separator and a
// submenu of three) and Edit (three), all closed.
void AddMenuBar(ScreenWindow* window) {
  const Control file = CreateMenu(window);
  const Control recent = CreateMenu(window);
  const Control edit = CreateMenu(window);
  for (int32_t i = 1; i <= 3; ++i) AddMenuItem(recent, 10 + i, "Saved game", nullptr, 0);
  AddMenuItem(file, 1, "New", "Ctrl+N", 0);
  AddMenuItem(file, 2, "Open", "Ctrl+O", 0);
  AddMenuItem(file, 3, "Save", "Ctrl+S", 0);
  AddSubmenu(file, "Recent", recent);
  AddMenuSeparator(file);
  AddMenuItem(file, 4, "Quit", nullptr, 0);
  AddMenuItem(edit, 5, "Undo", "Ctrl+Z", 0);
  AddMenuItem(edit, 6, "Redo", "Ctrl+Y", 0);
  AddMenuItem(edit, 7, "Grid", nullptr, MenuItemCheck);
  const Control bar = CreateMenuBar(window);
  AddMenuBarMenu(bar, "File", file);
  AddMenuBarMenu(bar, "Edit", edit);
}

bool OpenWithMenus() {
  if (!OpenFilled()) return false;
  for (ScreenWindow* window : windows) AddMenuBar(window);
  return true;
}

// A combo box of twelve resolutions over the top right of each window, closed.
void AddCombo(ScreenWindow* window) {
  static const char* const sizes[] = {"640 x 480",   "800 x 600",   "1024 x 768",  "1280 x 720",
                                      "1280 x 1024", "1366 x 768",  "1440 x 900",  "1600 x 900",
                                      "1680 x 1050", "1920 x 1080", "2560 x 1440", "3840 x 2160"};
  const Control combo = CreateComboBox(window, ClientWidth - 128, 8, 120, 20);
  for (const char* size : sizes) AddControlLine(combo, size);
  SetControlValue(combo, 9);
}

bool OpenWithPopups() {
  if (!OpenWithMenus()) return false;
  for (ScreenWindow* window : windows) AddCombo(window);
  return true;
}

Control opened = 0;  // the opening rows' combo box

// One window with a combo box of that many items, the one at nine tenths chosen.
bool OpenComboOf(int32_t items) {
  ScreenWindow* window =
      OpenScreenWindow(100, 100, ClientWidth, ClientHeight, FlagTitleBar, "Combo");
  if (window == nullptr) return false;
  windows.push_back(window);
  opened = CreateComboBox(window, 8, 8, 160, 20);
  for (int32_t i = 0; i < items; ++i)
    if (AddControlLine(opened, ("Item " + std::to_string(i)).c_str()) == 0) return false;
  SetControlValue(opened, items * 9 / 10);
  return true;
}

bool OpenTenItems() { return OpenComboOf(10); }
bool OpenTenThousandItems() { return OpenComboOf(10000); }

void OpeningFrame() {
  OpenComboBox(opened);
  DesktopFrame();
  ClosePopups();
}

// The mouse rests on the top window's first control with the clock held:
// the tooltip waits as long as the row runs, or has appeared.
bool OpenWithTooltips(bool shown) {
  if (!OpenFilled()) return false;
  for (ScreenWindow* window : windows) {
    AddWindowTooltip(window, 0, 0, ClientWidth, ClientHeight, "The settings of this window");
    SetControlTooltip(GetControlAt(window, 12, 12), "The name other players see");
  }
  int32_t x = 0;
  int32_t y = 0;
  GetWindowClientOrigin(windows.back(), &x, &y);
  TestHoldClock(1, 1000);
  DesktopFrame();  // the mouse seen in its corner first, so that it comes to rest on the control
  TestMouseAt(GetWindowX(windows.back()) + x + 12, GetWindowY(windows.back()) + y + 12);
  DesktopFrame();
  if (shown) {
    TestHoldClock(1, 2000);
    DesktopFrame();
  }
  ControlRect rect;
  return GetTooltipRect(&rect) == (shown ? 1 : 0);
}

bool OpenTooltipWaiting() { return OpenWithTooltips(false); }
bool OpenTooltipShown() { return OpenWithTooltips(true); }

// The top window is active and its field has the focus.
bool OpenTyping() {
  if (!OpenFilled()) return false;
  RaiseScreenWindow(windows.back());
  return FocusControl(typedInto) != 0;
}

// One character a frame, as a player types; the line starts again when long.
void TypingFrame() {
  static int32_t typed = 0;
  if (std::strlen(GetControlText(typedInto)) >= 40) SetControlText(typedInto, "");
  const char text[2] = {static_cast<char>('a' + typed++ % 26), '\0'};
  TestText(text);
  DesktopFrame();
}

// The top window raised and the mouse on its name label, put there
// directly: the last row's return to the corner may still wait for a frame,
// so a motion reckoned from InputMouseX would go astray. The label, or 0.
Control PointAtName() {
  ScreenWindow* top = windows.back();
  RaiseScreenWindow(top);
  int32_t ox = 0;
  int32_t oy = 0;
  if (GetWindowClientOrigin(top, &ox, &oy) == 0) return 0;
  TestMouseAt(GetWindowX(top) + ox + 12, GetWindowY(top) + oy + 12);
  return GetControlAt(top, 10, 10);
}

// Three pixels a frame, 60 frames one way and 60 back.
int32_t ToAndFro(int32_t frame) { return frame % 120 < 60 ? 3 : -3; }

// The top window's name label is a drag source; a press on it and a move
// past the threshold pick its item up, carried from then on.
bool OpenDragging() {
  if (!OpenFilled()) return false;
  const Control name = PointAtName();
  if (name == 0 || SetControlDragSource(name, "name", "n", 1) == 0) return false;
  TestMouseButton(1, 1);
  DesktopFrame();
  TestMouseMotion(10, 0);
  DesktopFrame();
  return GetDragState() == 1;
}

void DragFrame() {
  static int32_t frame = 0;
  TestMouseMotion(ToAndFro(frame++), 0);
  DesktopFrame();
}

// The item put back and the mouse again still in the corner.
void EndDragging() {
  CancelDrag();
  TestMouseButton(1, 0);
  ParkMouse(ScreenWidth, ScreenHeight);
  DesktopFrame();
}

// The same drag as a program writes it without drag and drop: on the press
// it cuts the label out of its window's picture, as the drag does, and each
// frame draws it after UpdateScreenWindows where the mouse holds it.
struct HandDrag {
  GfxSprite picture;
  int32_t grabX, grabY;
};
HandDrag hand = {};

// The label's part of its window's picture, cut to the client area.
GfxSprite CutOut(Control control, int32_t* screenX, int32_t* screenY) {
  ScreenWindow* window = GetControlWindow(control);
  ControlRect rect;
  int32_t ox = 0;
  int32_t oy = 0;
  if (GetControlRect(control, &rect) == 0 || GetWindowClientOrigin(window, &ox, &oy) == 0)
    return nullptr;
  const int32_t width = std::min(rect.width, GetWindowClientWidth(window) - rect.x);
  const int32_t height = std::min(rect.height, GetWindowClientHeight(window) - rect.y);
  GfxSprite picture = GfxCreateSprite(width, height);
  if (picture == nullptr || GfxBeginDraw(GfxSpriteTarget(picture)) == 0) {
    GfxFreeSprite(picture);
    return nullptr;
  }
  GfxDrawSpriteOn(GetWindowSprite(window), -ox - rect.x, -oy - rect.y, 0);
  GfxEndDraw();
  *screenX = GetWindowX(window) + ox + rect.x;
  *screenY = GetWindowY(window) + oy + rect.y;
  return picture;
}

bool OpenHandDrag() {
  if (!OpenFilled()) return false;
  const Control name = PointAtName();
  if (name == 0) return false;
  TestMouseButton(1, 1);
  DesktopFrame();
  int32_t x = 0;
  int32_t y = 0;
  hand.picture = CutOut(name, &x, &y);
  hand.grabX = InputMouseX() - x;
  hand.grabY = InputMouseY() - y;
  TestMouseMotion(10, 0);
  DesktopFrame();
  return hand.picture != nullptr;
}

void HandDragFrame() {
  static int32_t frame = 0;
  TestMouseMotion(ToAndFro(frame++), 0);
  DesktopFrame();
  GfxDrawSprite(hand.picture, InputMouseX() - hand.grabX, InputMouseY() - hand.grabY);
}

void EndHandDrag() {
  GfxFreeSprite(hand.picture);
  hand = {};
  TestMouseButton(1, 0);
  ParkMouse(ScreenWidth, ScreenHeight);
  DesktopFrame();
}

// ---- Under a theme --------------------------------------------------------------------

constexpr const char* ParchmentPath = VANTREL_THEMES_DIR "/parchment/parchment.ini";

// The theme loaded before the windows open, so that they open in its look.
bool OpenThemedFilled() { return LoadTheme(ParchmentPath) != 0 && OpenFilled(); }

// Back to the built-in look before the next row.
void EndThemed() { ResetTheme(); }

int32_t resizeFrame = 0;  // from 0 in every sample: each starts the same motion

// A sizeable window of the twenty controls over the still windows, its right
// border pressed and pulled past the threshold: a resize is under way.
bool OpenResizing() {
  if (!OpenFilled()) return false;
  ScreenWindow* sized = OpenScreenWindow(400, 300, ClientWidth, ClientHeight,
                                         FlagTitleBar | FlagSizeable, "Sizeable");
  if (sized == nullptr) return false;
  windows.push_back(sized);
  FillWindow(sized);
  TestMouseAt(GetWindowX(sized) + GetWindowOuterWidth(sized) - 1,
              GetWindowY(sized) + GetWindowOuterHeight(sized) / 2);
  TestMouseButton(1, 1);
  DesktopFrame();
  TestMouseMotion(10, 0);
  DesktopFrame();
  resizeFrame = 0;
  return GetWindowClientWidth(sized) == ClientWidth + 10;
}

bool OpenThemedResizing() { return LoadTheme(ParchmentPath) != 0 && OpenResizing(); }

// The same windows at a UI scale of 2 on a screen twice as wide and high,
// as a player of a screen of four times the pixels sees them: the same
// units, four times the pixels of every picture, the mouse in the corner.
bool OpenScreenOf(int32_t width, int32_t height) {
  if (GfxOpenScreen(width, height, 32, "bench") == 0) return false;
  TestMouseAt(width - 1, height - 1);
  DesktopFrame();
  return true;
}

bool OpenScaledFilled() {
  return OpenScreenOf(2 * ScreenWidth, 2 * ScreenHeight) && SetUiScale(2) != 0 && OpenFilled();
}

void EndScaled() {
  SetUiScale(1);
  OpenScreenOf(ScreenWidth, ScreenHeight);
}

// Wider and narrower by three pixels a frame, never below the opening width.
void ResizeFrame() {
  TestMouseMotion(ToAndFro(resizeFrame++), 0);
  DesktopFrame();
}

// The border let go and the mouse again still in the corner.
void EndResizing() {
  TestMouseButton(1, 0);
  ParkMouse(ScreenWidth, ScreenHeight);
  DesktopFrame();
}

void EndThemedResizing() {
  EndResizing();
  EndThemed();
}

struct Row {
  Row(bool (*open)(), void (*frameStep)(), void (*close)() = nullptr)
      : begin(open), step(frameStep), end(close) {}
  bool (*begin)();
  void (*step)();
  void (*end)();
  int32_t frames = 0;
  std::vector<double> samples;
};

bool Sample(Row& row, double budgetMs) {
  if (!row.begin()) return false;
  for (int32_t i = 0; i < WarmFrames; ++i) row.step();
  if (row.frames == 0) {
    const double once = std::max(MsPerFrame(row.step, 20), 1e-4);
    row.frames = std::clamp(static_cast<int32_t>(budgetMs / once), 20, 200000);
  }
  row.samples.push_back(MsPerFrame(row.step, row.frames));
  if (row.end != nullptr) row.end();
  CloseWindows();
  return true;
}

void PrintRatio(const char* name, double ms, const char* against, double baseMs,
                const char* target) {
  std::printf("| %s | %.4f | %s | %.4f | %.3f | %s |\n", name, ms, against, baseMs, ms / baseMs,
              target);
}

bool MeasureFrames(int32_t repetitions, double budgetMs) {
  Row plain{OpenPlain, DesktopFrame};
  Row still{OpenFilled, DesktopFrame};
  Row menus{OpenWithMenus, DesktopFrame};
  Row typing{OpenTyping, TypingFrame};
  Row popups{OpenWithPopups, DesktopFrame};
  Row fewItems{OpenTenItems, OpeningFrame};
  Row manyItems{OpenTenThousandItems, OpeningFrame};
  Row waiting{OpenTooltipWaiting, DesktopFrame};
  Row shown{OpenTooltipShown, DesktopFrame};
  Row dragging{OpenDragging, DragFrame, EndDragging};
  Row byHand{OpenHandDrag, HandDragFrame, EndHandDrag};
  Row themed{OpenThemedFilled, DesktopFrame, EndThemed};
  Row resizing{OpenResizing, ResizeFrame, EndResizing};
  Row themedResizing{OpenThemedResizing, ResizeFrame, EndThemedResizing};
  Row scaled{OpenScaledFilled, DesktopFrame, EndScaled};
  for (int32_t r = 0; r < repetitions; ++r) {
    if (!Sample(plain, budgetMs) || !Sample(still, budgetMs) || !Sample(menus, budgetMs) ||
        !Sample(typing, budgetMs) || !Sample(popups, budgetMs) || !Sample(fewItems, budgetMs) ||
        !Sample(manyItems, budgetMs) || !Sample(waiting, budgetMs) || !Sample(shown, budgetMs) ||
        !Sample(dragging, budgetMs) || !Sample(byHand, budgetMs) || !Sample(themed, budgetMs) ||
        !Sample(resizing, budgetMs) || !Sample(themedResizing, budgetMs) ||
        !Sample(scaled, budgetMs))
      return false;
  }
  const double stillMs = Median(still.samples);
  std::printf("| frame | ms | against | ms | ratio | target |\n|---|---:|---|---:|---:|---|\n");
  PrintRatio("still, 50 windows of 20 controls", stillMs, "50 plain windows", Median(plain.samples),
             "<= 1.05");
  PrintRatio("still, each window with a closed menu bar", Median(menus.samples),
             "the still frame with controls", stillMs, "<= 1.05");
  PrintRatio("a character typed each frame into a focused field", Median(typing.samples),
             "the still frame with controls", stillMs, "<= 1.2");
  PrintRatio("still, each window with a closed menu bar and a closed combo box",
             Median(popups.samples), "the still frame with controls", stillMs, "<= 1.05");
  PrintRatio("a combo box's list of 10,000 items opened each frame", Median(manyItems.samples),
             "one of 10 items, the same", Median(fewItems.samples), "about 1");
  PrintRatio("still, the mouse waiting on a tooltip", Median(waiting.samples),
             "the still frame with controls", stillMs, "<= 1.05");
  PrintRatio("still, a tooltip shown", Median(shown.samples), "the still frame with controls",
             stillMs, "<= 1.05");
  PrintRatio("an item carried a few pixels each frame", Median(dragging.samples),
             "the still frame with controls", stillMs, "<= 1.5");
  PrintRatio("an item carried a few pixels each frame", Median(dragging.samples),
             "the same picture dragged by hand", Median(byHand.samples), "about 1");
  PrintRatio("still, 50 windows of 20 controls under the parchment theme", Median(themed.samples),
             "the still frame with controls in the built-in look", stillMs, "<= 1.05");
  PrintRatio("a themed window resized by dragging its border, every frame",
             Median(themedResizing.samples), "the same drag in the built-in look",
             Median(resizing.samples), "< 2");
  PrintRatio("still, 50 windows of 20 controls at a UI scale of 2 on 2560 x 2048",
             Median(scaled.samples), "the still frame with controls at 1 on 1280 x 1024", stillMs,
             "<= 1.05");
  return true;
}

// ---- Memory ---------------------------------------------------------------------------

constexpr int32_t PerKind = 500;

GfxSprite icon = nullptr;

int64_t HeapBytes() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<int64_t>(info.uordblks + info.hblkhd);
}

struct Kind {
  const char* name;
  const char* content;
  Control (*make)(ScreenWindow* window);
};

Control MakeLines(Control control, const char* what) {
  for (int32_t i = 1; i <= 5; ++i) {
    AddControlLine(control, (std::string(what) + " " + std::to_string(i)).c_str());
  }
  return control;
}

const Kind kinds[] = {
    {"label", "\"Label\"",
     [](ScreenWindow* w) { return CreateLabel(w, 8, 8, 160, 24, "Label", AlignLeft); }},
    {"button", "\"OK\"", [](ScreenWindow* w) { return CreateButton(w, 8, 8, 160, 24, "OK"); }},
    {"check box", "\"Check\"",
     [](ScreenWindow* w) { return CreateCheckBox(w, 8, 8, 160, 24, "Check"); }},
    {"radio button", "\"Radio\"",
     [](ScreenWindow* w) { return CreateRadioButton(w, 8, 8, 160, 24, "Radio", 1); }},
    {"slider", "defaults", [](ScreenWindow* w) { return CreateSlider(w, 8, 8, 160, 24); }},
    {"text field", "64 at most, \"Player One\"",
     [](ScreenWindow* w) {
       const Control field = CreateTextField(w, 8, 8, 160, 24, 64);
       SetControlText(field, "Player One");
       return field;
     }},
    {"text view", "5 lines of 6 characters",
     [](ScreenWindow* w) { return MakeLines(CreateTextView(w, 8, 8, 160, 80), "Line"); }},
    {"list box", "5 items of 6 characters",
     [](ScreenWindow* w) { return MakeLines(CreateListBox(w, 8, 8, 160, 80), "Item"); }},
    {"combo box", "5 items of 6 characters",
     [](ScreenWindow* w) { return MakeLines(CreateComboBox(w, 8, 8, 160, 20), "Item"); }},
    {"scroll bar", "defaults", [](ScreenWindow* w) { return CreateScrollBar(w, 8, 8, 16, 80, 1); }},
    {"progress bar", "defaults",
     [](ScreenWindow* w) { return CreateProgressBar(w, 8, 8, 160, 24); }},
    {"image", "the program's 16 x 16 sprite",
     [](ScreenWindow* w) { return CreateImage(w, 8, 8, 16, 16, icon); }},
};

struct Held {
  double bytes, blocks;
};

// PerKind controls of one kind made and drawn; what the heap and the
// platform's blocks grew by, per control.
Held MakeMany(ScreenWindow* window, const Kind& kind, std::vector<Control>& made) {
  const int64_t bytes = HeapBytes(), blocks = TestLiveAllocations();
  for (int32_t i = 0; i < PerKind; ++i) made.push_back(kind.make(window));
  DesktopFrame();
  DesktopFrame();
  return {static_cast<double>(HeapBytes() - bytes) / PerKind,
          static_cast<double>(TestLiveAllocations() - blocks) / PerKind};
}

void RemoveAll(std::vector<Control>& made) {
  for (Control control : made) RemoveControl(control);
  made.clear();
  DesktopFrame();
}

// A first round of each kind grows the handle table and the window's list
// and caches the glyphs, so that the measured round holds only the controls.
void MeasureMemory() {
  ScreenWindow* window = OpenScreenWindow(100, 100, 640, 480, FlagTitleBar, "Memory");
  icon = GfxCreateSprite(16, 16);
  if (window == nullptr || icon == nullptr) return;
  const bool counted = HeapBytes() > 0;
  std::printf("\n| control | content | heap bytes per control | SysAlloc blocks per control |\n");
  std::printf("|---|---|---:|---:|\n");
  std::vector<Control> made;
  double labelBytes = 0;
  for (const Kind& kind : kinds) {
    MakeMany(window, kind, made);
    RemoveAll(made);
    const Held held = MakeMany(window, kind, made);
    RemoveAll(made);
    if (&kind == &kinds[0]) labelBytes = held.bytes;
    if (counted) {
      std::printf("| %s | %s | %.0f | %.2f |\n", kind.name, kind.content, held.bytes, held.blocks);
    } else {
      std::printf("| %s | %s | n/a | %.2f |\n", kind.name, kind.content, held.blocks);
    }
  }
  // A window's first control also brings the window's record of controls.
  ScreenWindow* fresh = OpenScreenWindow(120, 120, 200, 100, FlagTitleBar, "Fresh");
  const int64_t bytes = HeapBytes();
  const Control first = kinds[0].make(fresh);
  DesktopFrame();
  if (first != 0 && counted) {
    std::printf("(a window's first control, a label, brings %.0f heap bytes more)\n",
                static_cast<double>(HeapBytes() - bytes) - labelBytes);
  }
  GfxFreeSprite(icon);
}

// ---- Overlapping controls --------------------------------------------------------------

constexpr int32_t MostControls = 65534;

ScreenWindow* heap = nullptr;  // the overlap rows' window
Control bottom = 0;            // its first control, under all the others

// Each lies within 64 x 16 pixels of the first and so overlaps it.
bool OpenHeap(int32_t count) {
  heap = OpenScreenWindow(100, 100, 640, 480, FlagTitleBar, "Heap");
  if (heap == nullptr) return false;
  for (int32_t i = 0; i < count; ++i) {
    const Control made = CreateButton(heap, i * 7 % 64, i * 3 % 16, 120, 28, "OK");
    if (made == 0) return false;
    if (i == 0) bottom = made;
  }
  return true;
}

void HeapFrame() {
  static int32_t turn = 0;
  SetControlText(bottom, ++turn % 2 != 0 ? "Cancel" : "OK");
  DesktopFrame();
}

// Few frames: before the drawing was one pass, a frame of the full heap took seconds.
double MeasureHeap(int32_t count, int32_t repetitions, double budgetMs) {
  if (!OpenHeap(count)) return -1;
  HeapFrame();
  const double once = std::max(MsPerFrame(HeapFrame, 1), 1e-4);
  const int32_t frames = std::clamp(static_cast<int32_t>(budgetMs / once), 1, 1000);
  std::vector<double> samples;
  for (int32_t r = 0; r < repetitions; ++r) samples.push_back(MsPerFrame(HeapFrame, frames));
  CloseScreenWindow(heap);
  DesktopFrame();
  return Median(samples);
}

bool MeasureOverlap(int32_t repetitions, double budgetMs) {
  const double quarter = MeasureHeap(MostControls / 4, repetitions, budgetMs);
  const double full = MeasureHeap(MostControls, repetitions, budgetMs);
  if (quarter < 0 || full < 0) return false;
  std::printf("\n| frame | ms | against | ms | ratio | target |\n|---|---:|---|---:|---:|---|\n");
  PrintRatio("65,534 overlapping buttons, the bottom one changing", full,
             "16,383 of them, the same", quarter, "about 4 (linear)");
  std::printf("(ms per frame, flip included, medians)\n");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool quick = QuickRun(argc, argv);
  if (!OpenBenchScreen("controls_bench", ScreenWidth, ScreenHeight)) return 1;
  DesktopFrame();  // the first frame may allocate
  // The mouse stays still in the bottom-right corner through every row.
  ParkMouse(ScreenWidth, ScreenHeight);
  std::printf("%dx%d screen, renderer %s, %d windows of %d x %d\n\n", ScreenWidth, ScreenHeight,
              GfxRendererName(), WindowCount, ClientWidth, ClientHeight);
  if (!MeasureFrames(quick ? 3 : 9, quick ? 50 : 200)) {
    std::fprintf(stderr, "controls_bench: cannot open the windows\n");
    SysShutdown();
    return 1;
  }
  std::printf("(ms per frame, flip included, medians)\n");
  MeasureMemory();
  if (!MeasureOverlap(quick ? 3 : 5, quick ? 200 : 1000)) {
    std::fprintf(stderr, "controls_bench: cannot make the overlapping controls\n");
    SysShutdown();
    return 1;
  }
  SysShutdown();
  return 0;
}
