// Renders the pictures of docs/guide.md on SDL's dummy drivers and saves each
// back buffer as a BMP in the directory given on the command line. Each scene
// also checks the pixels that the guide describes, so a picture that no
// longer matches the text fails here instead of going stale in the docs.
#include <cstdio>
#include <string>

#include "platform/platform_testing.h"
#include "vantrel/controls.h"
#include "vantrel/platform.h"
#include "vantrel/theme.h"
#include "vantrel/vantrel.h"

namespace {

std::string outputDir;
int failures = 0;

void Check(bool ok, const char* scene, const char* what) {
  if (ok) return;
  std::printf("FAILED %s: %s\n", scene, what);
  ++failures;
}

uint32_t Pixel(int32_t x, int32_t y) { return GfxReadPixel(GfxScreenTarget(), x, y); }

constexpr uint32_t Background = 0x007D654F;  // GfxClear(79, 101, 125)

// One drawn frame, with a flip first as in a game's loop.
void Frame() {
  GfxFlip(0);
  GfxClear(79, 101, 125);
  UpdateScreenWindows();
}

// Brings the software cursor to (x, y) through relative motion, as the mouse does.
void MoveMouseTo(int32_t x, int32_t y) {
  Frame();
  TestMouseMotion(x - InputMouseX(), y - InputMouseY());
  Frame();
}

bool OpenScene(int32_t width, int32_t height) {
  GfxCloseScreen();
  return GfxOpenScreen(width, height, 32, "Vantrel guide") != 0;
}

void Save(const char* name) {
  const std::string path = outputDir + "/" + name + ".bmp";
  Check(TestSaveScreenBmp(path.c_str()) == 1, name, "saving the picture");
}

void Hide(ScreenWindow* const* windows, int count) {
  for (int i = 0; i < count; ++i) HideScreenWindow(windows[i], 1);
}

// A client painter that writes the window's label, kept per window in this
// table, over the client color.
struct Label {
  ScreenWindow* window;
  const char* text;
};
Label labels[8];
int labelCount = 0;

int32_t PaintLabel(ScreenWindow* window, int32_t event, int32_t clientX, int32_t clientY) {
  if (event != WindowEventPaint || GfxBeginDraw(GfxSpriteTarget(GetWindowSprite(window))) == 0)
    return 0;
  GfxFillRect(clientX, clientY, GetWindowClientWidth(window), GetWindowClientHeight(window),
              0x00B19983);
  for (int i = 0; i < labelCount; ++i) {
    if (labels[i].window != window) continue;
    GfxSetTextTransparent(1);
    GfxSetTextColor(20, 30, 40);
    GfxSetTextPos(clientX + 8, clientY + 6);
    GfxDrawText(labels[i].text);
  }
  GfxEndDraw();
  return 1;
}

ScreenWindow* OpenLabelled(int32_t x, int32_t y, int32_t w, int32_t h, int32_t flags,
                           const char* title, const char* label) {
  ScreenWindow* window = OpenScreenWindow(x, y, w, h, flags, title);
  if (window == nullptr) return nullptr;
  labels[labelCount++] = {window, label};
  SetWindowEventHandler(window, PaintLabel);
  RepaintWindowClient(window);
  return window;
}

// ---- Scenes -------------------------------------------------------------------

// Two framed windows with title bars: the one opened last is active.
void ActiveAndInactive() {
  const char* scene = "window";
  if (!OpenScene(480, 260)) return Check(false, scene, "opening the screen");
  ScreenWindow* back = OpenScreenWindow(24, 24, 240, 130, 0, "Inactive window");
  ScreenWindow* front = OpenScreenWindow(190, 90, 260, 130, 0, "Active window");
  if (back == nullptr || front == nullptr) return Check(false, scene, "opening the windows");
  MoveMouseTo(330, 170);
  Save(scene);

  // Outer size: client + 4 wide, + 22 high (two 2-pixel bevels and the bar).
  Check(GetWindowOuterWidth(front) == 264 && GetWindowOuterHeight(front) == 152, scene,
        "outer size of a framed window with a title bar");
  const int32_t right = 190 + 264 - 1;
  const int32_t bottom = 90 + 152 - 1;
  Check(Pixel(right, bottom) == 0x00000000, scene, "bottom-right bevel pixel is slot 11");
  Check(Pixel(right + 1, bottom) == Background, scene, "the window ends at its outer width");
  Check(Pixel(190, 90) == 0x00B19983, scene, "top-left bevel pixel is slot 8");
  Check(Pixel(200, 93 + 22) == 0x00B19983, scene, "client area is slot 0");
  // The bars' right ends come close to slot 3 (active) and slot 5 (inactive).
  Check(Pixel(right - 2, 100) != Pixel(24 + 244 - 3, 30), scene,
        "active and inactive title bars differ");
  Check(IsWindowActive(front) == 1 && IsWindowActive(back) == 0, scene,
        "the last window opened is active");
  ScreenWindow* all[] = {back, front};
  Hide(all, 2);
}

// The four looks the flags give.
void Styles() {
  const char* scene = "styles";
  if (!OpenScene(600, 340)) return Check(false, scene, "opening the screen");
  ScreenWindow* windows[] = {
      OpenLabelled(20, 20, 260, 120, 0, "Flags 0 (or 16)", "frame and title bar"),
      OpenLabelled(310, 20, 260, 120, FlagSizeable, nullptr, "4: sizeable frame"),
      OpenLabelled(20, 190, 260, 120, FlagTitleBar | FlagBorderless, "Flags 48", "title bar only"),
      OpenLabelled(310, 190, 260, 120, FlagBorderless, nullptr, "32: neither"),
  };
  for (ScreenWindow* w : windows) {
    if (w == nullptr) return Check(false, scene, "opening the windows");
  }
  MoveMouseTo(296, 170);
  Save(scene);

  Check(GetWindowOuterWidth(windows[1]) == 264 && GetWindowOuterHeight(windows[1]) == 124, scene,
        "sizeable without a title bar: client + 4 both ways");
  Check(GetWindowOuterWidth(windows[2]) == 260 && GetWindowOuterHeight(windows[2]) == 138, scene,
        "title bar without frame: client + 18 high");
  Check(GetWindowOuterWidth(windows[3]) == 260 && GetWindowOuterHeight(windows[3]) == 120, scene,
        "borderless: the client size");
  Check(Pixel(310 + 263, 20 + 123) == 0x00000000, scene, "the sizeable window has a bevel");
  Check(Pixel(310, 190) == 0x00B19983 && Pixel(310 + 259, 190 + 119) == 0x00B19983, scene,
        "the borderless window is client area up to its corners");
  Hide(windows, 4);
}

// A frame drag on a sizeable window: the right edge follows the mouse, the
// left edge stays, and the cursor is the horizontal double arrow.
void Resizing() {
  const char* scene = "resize";
  if (!OpenScene(480, 260)) return Check(false, scene, "opening the screen");
  ScreenWindow* window = OpenLabelled(30, 40, 220, 120, FlagTitleBar | FlagSizeable,
                                      "Sizeable (flags 20)", "drag the frame");
  if (window == nullptr) return Check(false, scene, "opening the window");
  const int32_t edge = 30 + GetWindowOuterWidth(window) - 1;
  MoveMouseTo(edge, 110);
  TestMouseButton(1, 1);
  Frame();
  for (int step = 0; step < 4; ++step) {
    TestMouseMotion(30, 0);
    Frame();
  }
  Save(scene);

  Check(GetWindowClientWidth(window) == 340, scene, "the client grew by the 120 pixels dragged");
  Check(GetWindowX(window) == 30, scene, "the left edge stayed");
  Check(GetWindowClientHeight(window) == 120, scene, "a side drag keeps the height");
  TestMouseButton(1, 0);
  Frame();
  HideScreenWindow(window, 1);
}

// The shared scheme set with SetWindowColors, and a window with colors of its own.
constexpr uint32_t Defaults[30] = {
    0x00B19983, 0x00FFFFFF, 0x007D654F, 0x00D0B480, 0x00808080, 0x00D0BCB0, 0x00FFFFFF, 0x00D9CCC1,
    0x00B19983, 0x00D9CCC1, 0x007D654F, 0x00000000, 0x00FFFFFF, 0x00FFF6EE, 0x00756C0C, 0x00FF0000,
    0x00000000, 0x00FFFFFF, 0x00B19983, 0x00000000, 0x00FF0000, 0x00B19983, 0x00FFF6EE, 0x00FF0000,
    0x00000000, 0x00FFFFFF, 0x00808080, 0x0000FFFF, 0x00000000, 0x00000000,
};

void OwnColors() {
  const char* scene = "colors";
  if (!OpenScene(480, 260)) return Check(false, scene, "opening the screen");
  uint32_t dark[30];
  uint32_t warm[30];
  for (int i = 0; i < 30; ++i) dark[i] = warm[i] = Defaults[i];
  // Slot: 0 client, 2/3 active bar, 4/5 inactive bar, 6/7 captions, 8-11 bevel.
  const uint32_t darkSlots[12] = {0x00302828, 0,          0x00604020, 0x00C09050,
                                  0x00403838, 0x00605858, 0x00FFFFFF, 0x00A0A0A0,
                                  0x00686060, 0x00504848, 0x00201818, 0x00000000};
  const uint32_t warmSlots[12] = {0x00D8E8F8, 0,          0x001830A0, 0x0060B0F0,
                                  0x00506070, 0x0090A0B0, 0x00FFFFFF, 0x00E0E0E0,
                                  0x0080C0F0, 0x00A0D0F8, 0x00103080, 0x00001050};
  for (int i = 0; i < 12; ++i) {
    if (i == 1) continue;
    dark[i] = darkSlots[i];
    warm[i] = warmSlots[i];
  }
  SetWindowColors(dark);
  ScreenWindow* shared = OpenScreenWindow(24, 24, 240, 130, 0, "SetWindowColors");
  ScreenWindow* own = OpenScreenWindow(190, 90, 260, 130, 0, "SetWindowOwnColors");
  if (shared == nullptr || own == nullptr) return Check(false, scene, "opening the windows");
  SetWindowOwnColors(own, warm);
  RaiseScreenWindow(own);    // the frame and bar take the table at the repaint
  RepaintWindowClient(own);  // and the default painter fills the client with its slot 0
  MoveMouseTo(330, 170);
  Save(scene);

  Check(Pixel(30, 60) == dark[0], scene, "the shared scheme's slot 0 fills the client");
  Check(Pixel(24, 24 + 151) == dark[11], scene, "the shared scheme's slot 11 on the bevel");
  Check(Pixel(200, 140) == warm[0], scene, "the own table's slot 0 fills the client");
  Check(Pixel(190 + 263, 90 + 151) == warm[11], scene, "the own table's slot 11 on the bevel");
  Check(Pixel(190, 90) == warm[8], scene, "the own table's slot 8 on the bevel");
  SetWindowColors(nullptr);
  ScreenWindow* all[] = {shared, own};
  Hide(all, 2);
}

// Windows a game works with: one rolled up to its title bar, one whose close
// box is held down, and one whose handler draws a button and counts clicks.
int clicks = 0;

int32_t PaintCounter(ScreenWindow* window, int32_t event, int32_t clientX, int32_t clientY) {
  if (event != WindowEventPaint || GfxBeginDraw(GfxSpriteTarget(GetWindowSprite(window))) == 0)
    return 0;
  GfxFillRect(clientX, clientY, GetWindowClientWidth(window), GetWindowClientHeight(window),
              0x00302820);
  GfxFillRect(clientX + 20, clientY + 20, 120, 30, 0x00806040);
  GfxLine(clientX + 20, clientY + 20, 120, 0, 0x00C0C8D0);
  GfxLine(clientX + 20, clientY + 20, 0, 30, 0x00C0C8D0);
  GfxLine(clientX + 20, clientY + 49, 120, 0, 0x00201810);
  GfxLine(clientX + 139, clientY + 20, 0, 30, 0x00201810);
  char text[32];
  std::snprintf(text, sizeof text, "Clicks: %d", clicks);
  GfxSetTextTransparent(1);
  GfxSetTextColor(240, 240, 230);
  GfxSetTextPos(clientX + 40, clientY + 27);
  GfxDrawText("Click me");
  GfxSetTextPos(clientX + 20, clientY + 70);
  GfxDrawText(text);
  GfxEndDraw();
  return 1;
}

int32_t CountClicks(ScreenWindow* window, const WindowInput* input, void*) {
  const bool onButton = input->x >= 20 && input->x < 140 && input->y >= 20 && input->y < 50;
  if (input->type != WindowEventPress || !onButton) return 0;
  ++clicks;
  RepaintWindowClient(window);
  return 1;
}

void Click(int32_t x, int32_t y) {
  MoveMouseTo(x, y);
  TestMouseButton(1, 1);
  Frame();
  TestMouseButton(1, 0);
  Frame();
}

void WindowsAtWork() {
  const char* scene = "at_work";
  if (!OpenScene(480, 260)) return Check(false, scene, "opening the screen");
  ScreenWindow* rolled =
      OpenLabelled(24, 20, 200, 90, FlagTitleBar | FlagCollapsible, "Double-clicked", "rolled up");
  ScreenWindow* closable = OpenLabelled(24, 80, 200, 90, FlagTitleBar | FlagCloseBox,
                                        "Close box held", "let go on the box to close");
  ScreenWindow* counter = OpenScreenWindow(250, 60, 200, 110, FlagTitleBar, "Input handler");
  if (rolled == nullptr || closable == nullptr || counter == nullptr)
    return Check(false, scene, "opening the windows");
  SetWindowEventHandler(counter, PaintCounter);
  SetWindowInputHandler(counter, CountClicks, nullptr);
  RepaintWindowClient(counter);
  Click(100, 30);
  Click(100, 30);
  Click(320, 110);
  Click(330, 115);
  MoveMouseTo(222, 96);  // the close box, 14 pixels from (210, 84): the cursor at its corner
  TestMouseButton(1, 1);
  Frame();
  Save(scene);

  Check(IsWindowCollapsed(rolled) == 1, scene, "a double click on the title bar rolls it up");
  Check(GetScreenWindowAtPoint(100, 60) == nullptr && Pixel(100, 60) == Background, scene,
        "rolled up, the window is its title bar");
  Check(clicks == 2, scene, "the handler counted two presses on its button");
  Check(Pixel(210, 84) == 0x00000000, scene, "the held close box is drawn sunk");
  Check(IsMouseOwnedByWindows() == 1, scene, "the windows own the mouse");
  MoveMouseTo(300, 240);
  TestMouseButton(1, 0);
  Frame();
  Check(IsWindowHidden(closable) == 0, scene, "let go away from the box, nothing closes");
  CloseScreenWindow(rolled);
  CloseScreenWindow(closable);
  CloseScreenWindow(counter);
}

// Text of several scripts in a window: every line measured, a caret placed
// by the measured width of its first bytes, a loaded font at a larger size,
// and a line too long for the window cut at its client area.
const char* const Scripts[] = {
    "Latin: Grüße, café, naïve",
    "Кириллица: Привет, мир",
    "Ελληνικά: Καλημέρα κόσμε",
    "Euro: € 12,50 · ½ ≤ ∞",
    "中文: 你好，世界",
    "日本語: こんにちは",
    "Too long: this line runs past the right edge of the client area",
};

int32_t PaintScripts(ScreenWindow* window, int32_t event, int32_t clientX, int32_t clientY) {
  if (event != WindowEventPaint || GfxBeginDraw(GfxSpriteTarget(GetWindowSprite(window))) == 0)
    return 0;
  GfxFillRect(clientX, clientY, GetWindowClientWidth(window), GetWindowClientHeight(window),
              0x00FFFFFF);
  GfxSetTextTransparent(1);
  GfxSetTextColor(20, 30, 60);
  const int32_t line = GfxTextLineHeight() + 2;
  int32_t y = clientY + 4;
  for (const char* text : Scripts) {
    GfxSetTextPos(clientX + 6, y);
    GfxDrawText(text);
    y += line;
  }
  // A caret after the first five characters of the Cyrillic line.
  const char* cyrillic = Scripts[1];
  const int32_t caret = GfxTextWidthBytes(cyrillic, 20);  // "Кириллица" is 18 bytes, then ": "
  GfxFillRect(clientX + 6 + caret, clientY + 4 + line, 1, GfxTextLineHeight(), 0x000000C0);
  GfxEndDraw();
  return 1;
}

void Text() {
  const char* scene = "text";
  if (!OpenScene(520, 250)) return Check(false, scene, "opening the screen");
  ScreenWindow* window = OpenScreenWindow(20, 20, 300, 170, FlagTitleBar, "Text: Привет 你好");
  if (window == nullptr) return Check(false, scene, "opening the window");
  SetWindowEventHandler(window, PaintScripts);
  RepaintWindowClient(window);
  const int32_t line = GfxTextLineHeight() + 2;  // the default font's
  GfxFont* big = GfxLoadFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 28);
  Frame();
  if (big != nullptr && GfxBeginDraw(GfxScreenTarget()) != 0) {
    GfxSetFont(big);
    GfxSetTextTransparent(0);
    GfxSetTextBackground(40, 40, 40);
    GfxSetTextColor(250, 220, 120);
    GfxSetTextPos(340, 40);
    GfxDrawText("HUD 42");
    Check(GfxTextLineHeight() > 28, scene, "the loaded font is larger");
    GfxEndDraw();
  }
  Check(big != nullptr, scene, "a TTF file of the system loads");
  Save(scene);
  // The frame's right side, two columns past the client area, along the rows
  // of the long line as above it.
  const int32_t longRow = 20 + 2 + 18 + 4 + 6 * line + 6;
  for (int32_t x = 322; x < 324; ++x)
    Check(Pixel(x, longRow) == Pixel(x, 60), scene, "the long line stops at the frame");
  Check(Pixel(330, longRow) == Background, scene, "nothing of it past the window");
  GfxFreeFont(big);
  CloseScreenWindow(window);
}

// Every kind of control in two windows, in the states the guide names: a
// check box on, a radio chosen, a slider and a progress bar part way, a
// disabled button, the focus ring on a button reached by Tab, a field with
// a selection, a list with an item chosen and a view of chat lines.
void ControlsScene() {
  const char* scene = "controls";
  if (!OpenScene(640, 300)) return Check(false, scene, "opening the screen");
  ScreenWindow* chat = OpenScreenWindow(340, 20, 280, 250, FlagTitleBar, "Chat");
  ScreenWindow* settings = OpenScreenWindow(20, 20, 300, 250, FlagTitleBar, "Settings");
  if (chat == nullptr || settings == nullptr) return Check(false, scene, "opening the windows");
  const Control view = CreateTextView(chat, 8, 8, 264, 100);
  for (const char* line : {"ana: ready?", "bo: one minute, fixing the mage's gear",
                           "ana: €5 says we win", "bo: Привет!"}) {
    AddControlLine(view, line);
  }
  const Control field = CreateTextField(chat, 8, 114, 264, 22, 64);
  SetControlText(field, "see you there");
  const Control list = CreateListBox(chat, 8, 144, 180, 78);
  for (const char* item : {"Sword", "Shield", "Potion", "Map", "Rope", "Lamp"}) {
    AddControlLine(list, item);
  }
  SetControlValue(list, 2);
  const Control bar = CreateScrollBar(chat, 196, 144, 16, 78, 1);
  SetControlValue(bar, 30);

  ControlLayout layout = ControlLayoutColumn(10, 8, 280, 20, 6);
  ControlRect r;
  ControlLayoutNext(&layout, &r);
  CreateLabel(settings, r.x, r.y, r.width, r.height, "Volume and effects", AlignLeft);
  ControlLayoutNext(&layout, &r);
  const Control volume = CreateSlider(settings, r.x, r.y, r.width, r.height);
  SetControlValue(volume, 70);
  ControlLayoutNext(&layout, &r);
  const Control sound = CreateCheckBox(settings, r.x, r.y, r.width, r.height, "Sound on");
  SetControlValue(sound, 1);
  ControlLayoutRow(&layout, 3, 20);
  const char* levels[] = {"Easy", "Normal", "Hard"};
  Control radios[3] = {};
  for (int i = 0; i < 3; ++i) {
    ControlLayoutNext(&layout, &r);
    radios[i] = CreateRadioButton(settings, r.x, r.y, r.width, r.height, levels[i], 1);
  }
  SetControlValue(radios[1], 1);
  ControlLayoutRow(&layout, 1, 16);
  ControlLayoutNext(&layout, &r);
  const Control progress = CreateProgressBar(settings, r.x, r.y, r.width, r.height);
  SetControlValue(progress, 40);
  ControlLayoutRow(&layout, 3, 26);
  ControlLayoutNext(&layout, &r);
  const Control ok = CreateButton(settings, r.x, r.y, r.width, r.height, "OK");
  ControlLayoutNext(&layout, &r);
  CreateButton(settings, r.x, r.y, r.width, r.height, "Cancel");
  ControlLayoutNext(&layout, &r);
  const Control apply = CreateButton(settings, r.x, r.y, r.width, r.height, "Apply");
  EnableControl(apply, 0);
  Frame();
  FocusControl(field);
  Frame();
  // Tab from the last radio reaches OK with the ring showing.
  FocusControl(radios[2]);
  SetControlValue(radios[1], 1);
  TestKey(KeyTab, 1);
  TestKey(KeyTab, 0);
  Frame();
  MoveMouseTo(630, 290);
  Save(scene);

  Check(GetFocusedControl(settings) == ok, scene, "Tab moved the focus to OK");
  Check(GetControlValue(sound) == 1 && GetControlValue(radios[1]) == 1, scene,
        "the check box and the middle radio are on");
  Check(GetControlLineCount(list) == 6 && GetControlValue(list) == 2, scene,
        "the list holds six items, the third chosen");
  Check(std::string(GetControlText(field)) == "see you there", scene, "the field's text");
  CloseScreenWindow(chat);
  CloseScreenWindow(settings);
}

// ---- Popups -----------------------------------------------------------------

enum { CmdNew = 1, CmdOpen, CmdAlpha, CmdBeta, CmdGrid, CmdQuit };

// A point of a window's client area on the screen: the frame is as wide on
// every side, and the title bar adds to the top.
void ClientToScreen(const ScreenWindow* window, int32_t* x, int32_t* y) {
  const int32_t inset = (GetWindowOuterWidth(window) - GetWindowClientWidth(window)) / 2;
  *x += GetWindowX(window) + inset;
  *y += GetWindowY(window) + GetWindowOuterHeight(window) - GetWindowClientHeight(window) - inset;
}

// A window's menu bar walked by the keys as a player does: F10, Down twice
// to "Recent" and Right into its submenu, its first item lit.
void MenusScene() {
  const char* scene = "menus";
  if (!OpenScene(480, 260)) return Check(false, scene, "opening the screen");
  ScreenWindow* editor = OpenScreenWindow(20, 20, 300, 200, FlagTitleBar, "Editor");
  if (editor == nullptr) return Check(false, scene, "opening the window");
  const Control file = CreateMenu(editor);
  const Control recent = CreateMenu(editor);
  const Control view = CreateMenu(editor);
  AddMenuItem(file, CmdNew, "New", "Ctrl+N", 0);
  AddMenuItem(file, CmdOpen, "Open...", "Ctrl+O", 0);
  AddSubmenu(file, "Recent", recent);
  AddMenuSeparator(file);
  AddMenuItem(file, CmdQuit, "Quit", "Ctrl+Q", 0);
  AddMenuItem(recent, CmdAlpha, "arena.map", nullptr, 0);
  AddMenuItem(recent, CmdBeta, "castle.map", nullptr, 0);
  AddMenuItem(view, CmdGrid, "Grid", nullptr, MenuItemCheck | MenuItemChecked);
  const Control bar = CreateMenuBar(editor);
  AddMenuBarMenu(bar, "File", file);
  AddMenuBarMenu(bar, "View", view);
  MoveMouseTo(470, 250);
  for (const int32_t key : {KeyF10, KeyDown, KeyDown, KeyRight}) {
    TestKey(key, 1);
    TestKey(key, 0);
    Frame();
  }
  Frame();
  Save(scene);
  Check(GetPopupCount() == 2, scene, "the File menu and its Recent submenu are open");
  ControlRect outer{}, inner{};
  GetPopupRect(0, &outer);
  GetPopupRect(1, &inner);
  Check(inner.x == outer.x + outer.width, scene, "the submenu opens beside its item");
  ClosePopups();
  CloseScreenWindow(editor);
}

// A settings window with its resolution combo box open by a click, the
// chosen item lit in the list under it.
void ComboScene() {
  const char* scene = "combo";
  if (!OpenScene(480, 260)) return Check(false, scene, "opening the screen");
  ScreenWindow* settings = OpenScreenWindow(20, 20, 300, 200, FlagTitleBar, "Settings");
  if (settings == nullptr) return Check(false, scene, "opening the window");
  CreateLabel(settings, 10, 12, 90, 22, "Resolution", AlignLeft);
  const Control size = CreateComboBox(settings, 100, 10, 160, 22);
  for (const char* item : {"800 x 600", "1024 x 768", "1280 x 720", "1280 x 960", "1920 x 1080"})
    AddControlLine(size, item);
  SetControlValue(size, 1);
  Frame();
  int32_t x = 180, y = 20;
  ClientToScreen(settings, &x, &y);
  MoveMouseTo(x, y);
  TestMouseButton(1, 1);
  TestMouseButton(1, 0);
  Frame();
  Frame();
  Save(scene);
  ControlRect list{};
  Check(GetPopupCount() == 1 && GetPopupRect(0, &list) == 1, scene, "the list is open");
  int32_t boxX = 100, boxBottom = 32;
  ClientToScreen(settings, &boxX, &boxBottom);
  Check(list.x == boxX && list.y == boxBottom, scene, "the list opens right under the box");
  ClosePopups();
  CloseScreenWindow(settings);
}

// A tree view with a group expanded, one a level deeper, and an item selected.
void TreeScene() {
  const char* scene = "tree";
  if (!OpenScene(480, 260)) return Check(false, scene, "opening the screen");
  ScreenWindow* garden = OpenScreenWindow(20, 20, 260, 200, FlagTitleBar, "Garden");
  if (garden == nullptr) return Check(false, scene, "opening the window");
  const Control tree = CreateTreeView(garden, 10, 10, 240, 180);
  const int32_t fruits = AddTreeItem(tree, 0, "Fruits");
  for (const char* name : {"Apple", "Pear", "Plum"}) AddTreeItem(tree, fruits, name);
  const int32_t vegetables = AddTreeItem(tree, 0, "Vegetables");
  AddTreeItem(tree, vegetables, "Carrot");
  const int32_t leek = AddTreeItem(tree, vegetables, "Leek");
  AddTreeItem(tree, leek, "Young leek");
  AddTreeItem(tree, 0, "Nuts");
  AddTreeItem(tree, AddTreeItem(tree, 0, "Herbs"), "Mint");
  SetTreeItemExpanded(tree, fruits, 1);
  SelectTreeItem(tree, AddTreeItem(tree, leek, "Old leek"));
  FocusControl(tree);
  Frame();
  Save(scene);
  Check(GetControlLineCount(tree) == 11, scene, "eleven rows shown");
  CloseScreenWindow(garden);
}

// A table of scores sorted by its Score column, high first, a row lit.
void TableScene() {
  const char* scene = "table";
  if (!OpenScene(480, 240)) return Check(false, scene, "opening the screen");
  ScreenWindow* scores = OpenScreenWindow(20, 20, 360, 180, FlagTitleBar, "High scores");
  if (scores == nullptr) return Check(false, scene, "opening the window");
  const Control table = CreateTable(scores, 8, 8, 344, 164);
  AddTableColumn(table, "Player", 140);
  AddTableColumn(table, "Score", 90);
  AddTableColumn(table, "Level", 90);
  const char* const rows[][3] = {{"Ada", "1200", "7"},   {"Brandt", "860", "5"},
                                 {"Chloe", "1540", "9"}, {"Dev", "420", "3"},
                                 {"Emeka", "990", "6"},  {"Fumiko", "1310", "8"}};
  for (const auto& row : rows) AddTableRow(table, row, 3);
  SortTable(table, 1, 1);
  SetControlValue(table, 2);
  FocusControl(table);
  MoveMouseTo(468, 228);
  Frame();
  Save(scene);
  Check(GetTableSortColumn(table) == 1 && IsTableSortDescending(table) == 1, scene, "sorted");
  CloseScreenWindow(scores);
}

// A multi-line field with a note wrapped at its words, a part of it selected.
void TextAreaScene() {
  const char* scene = "text_area";
  if (!OpenScene(480, 220)) return Check(false, scene, "opening the screen");
  ScreenWindow* notes = OpenScreenWindow(20, 20, 300, 160, FlagTitleBar, "Notes");
  if (notes == nullptr) return Check(false, scene, "opening the window");
  const Control area = CreateTextArea(notes, 8, 8, 284, 144);
  SetControlText(area,
                 "The old mill lies north of the river.\nAsk the miller about the key "
                 "before sunset, and bring the lantern: the cellar is dark and the "
                 "stairs are long.");
  FocusControl(area);
  MoveMouseTo(468, 208);
  Frame();
  Save(scene);
  Check(GetControlLineCount(area) > 2, scene, "the note wraps");
  CloseScreenWindow(notes);
}

// The three small windows laid out by boxes: the chat's view and field
// fill its client area, the inventory and the settings fit their contents.
void BoxesScene() {
  const char* scene = "boxes";
  if (!OpenScene(640, 360)) return Check(false, scene, "opening the screen");
  ScreenWindow* chat = OpenScreenWindow(12, 12, 260, 200, FlagTitleBar | FlagSizeable, "Chat");
  ScreenWindow* inventory = OpenScreenWindow(290, 12, 1, 1, FlagTitleBar, "Inventory");
  ScreenWindow* settings = OpenScreenWindow(290, 150, 1, 1, FlagTitleBar, "Settings");
  if (chat == nullptr || inventory == nullptr || settings == nullptr)
    return Check(false, scene, "opening the windows");
  LayoutBox box = GetWindowBox(chat);
  const Control view = AddToLayoutBox(box, CreateTextView(chat, 0, 0, 1, 1), CellFill | CellGrow);
  AddControlLine(view, "Mira: the bridge is out");
  AddControlLine(view, "Tom: take the ford then");
  SetControlText(AddToLayoutBox(box, CreateTextField(chat, 0, 0, 1, 1, 200), CellFillAcross),
                 "On my way");
  const LayoutBox grid = AddLayoutBox(GetWindowBox(inventory), BoxGrid, 3, 0);
  const char* items[] = {"Sword", "Shield", "Bow", "Potion", "Map", "Rope", "Key", "Lamp", "Coin"};
  for (const char* item : items)
    AddToLayoutBox(grid, CreateButton(inventory, 0, 0, 1, 1, item), CellFill);
  FitWindowToContents(inventory);
  box = GetWindowBox(settings);
  const LayoutBox row = AddLayoutBox(box, BoxRow, 0, CellFillAcross);
  AddToLayoutBox(row, CreateLabel(settings, 0, 0, 1, 1, "Volume", AlignLeft), CellMiddle);
  SetControlValue(AddToLayoutBox(row, CreateSlider(settings, 0, 0, 1, 1), CellGrow), 60);
  SetControlValue(AddToLayoutBox(box, CreateCheckBox(settings, 0, 0, 1, 1, "Subtitles"), 0), 1);
  const LayoutBox levels = AddLayoutBox(box, BoxRow, 0, 0);
  for (const char* level : {"Easy", "Normal", "Hard"})
    AddToLayoutBox(levels, CreateRadioButton(settings, 0, 0, 1, 1, level, 1), 0);
  FitWindowToContents(settings);
  MoveMouseTo(628, 348);
  Frame();
  Save(scene);
  Check(GetWindowOuterWidth(inventory) > 1 && GetWindowOuterHeight(settings) > 1, scene,
        "the windows fit their contents");
  CloseScreenWindow(settings);
  CloseScreenWindow(inventory);
  CloseScreenWindow(chat);
}

// The mouse resting on a slider for half a second brings its tooltip,
// below and right of the pointer.
void TooltipScene() {
  const char* scene = "tooltip";
  if (!OpenScene(480, 200)) return Check(false, scene, "opening the screen");
  ScreenWindow* settings = OpenScreenWindow(20, 20, 300, 100, FlagTitleBar, "Settings");
  if (settings == nullptr) return Check(false, scene, "opening the window");
  CreateLabel(settings, 10, 12, 80, 22, "Volume", AlignLeft);
  const Control volume = CreateSlider(settings, 90, 12, 190, 22);
  SetControlValue(volume, 60);
  SetControlTooltip(volume, "How loud the game's sounds are, from silent to full");
  int32_t x = 150, y = 22;
  ClientToScreen(settings, &x, &y);
  TestHoldClock(1, 1000);
  MoveMouseTo(x, y);
  TestHoldClock(1, 1600);
  Frame();
  Save(scene);
  TestHoldClock(0, 0);
  ControlRect tip{};
  Check(GetTooltipRect(&tip) == 1, scene, "the tooltip shows after the rest");
  Check(tip.x >= InputMouseX() && tip.y > InputMouseY(), scene, "below and right of the pointer");
  CloseScreenWindow(settings);
}

// "Quit the game?" in a message box centred over the game's windows.
void MessageBoxScene() {
  const char* scene = "message_box";
  if (!OpenScene(480, 260)) return Check(false, scene, "opening the screen");
  ScreenWindow* below = OpenScreenWindow(20, 20, 220, 120, FlagTitleBar, "Inventory");
  const char* const buttons[] = {"Yes", "No"};
  const Control box = OpenMessageBox("Quit", "Quit the game?", buttons, 2, 0, 1);
  if (below == nullptr || box == 0) return Check(false, scene, "opening the windows");
  MoveMouseTo(470, 250);
  Frame();
  Save(scene);
  ScreenWindow* window = GetControlWindow(box);
  Check(GetActiveScreenWindow() == window, scene, "the box is the active window");
  Check(GetWindowX(window) * 2 + GetWindowOuterWidth(window) == 480, scene,
        "centred across the screen");
  CloseScreenWindow(window);
  CloseScreenWindow(below);
}

// A sword carried from the chest over an empty slot of the inventory, which
// takes it and shows its frame; the sword's slot stays where it was.
void DragScene() {
  const char* scene = "drag";
  if (!OpenScene(480, 200)) return Check(false, scene, "opening the screen");
  ScreenWindow* chest = OpenScreenWindow(20, 20, 200, 56, FlagTitleBar, "Chest");
  ScreenWindow* inventory = OpenScreenWindow(250, 20, 200, 56, FlagTitleBar, "Inventory");
  if (chest == nullptr || inventory == nullptr) return Check(false, scene, "opening the windows");
  const char* const chestItems[] = {"Sword", "Rope", "Torch"};
  const char* const inventoryItems[] = {"Shield", "", "Potion"};
  Control sword = 0;
  Control emptySlot = 0;
  for (int32_t i = 0; i < 3; ++i) {
    const Control fromChest = CreateButton(chest, 6 + i * 64, 8, 60, 40, chestItems[i]);
    const Control fromBag = CreateButton(inventory, 6 + i * 64, 8, 60, 40, inventoryItems[i]);
    SetControlDropTarget(fromChest, "item");
    SetControlDropTarget(fromBag, "item");
    if (i == 0) sword = fromChest;
    if (i == 1) emptySlot = fromBag;
  }
  Check(SetControlDragSource(sword, "item", "sword", 5) == 1, scene, "the sword is a source");
  int32_t x = 36, y = 28;
  ClientToScreen(chest, &x, &y);
  MoveMouseTo(x, y);
  TestMouseButton(1, 1);
  Frame();
  int32_t toX = 100, toY = 28;  // the picture right on the slot, its frame drawn over it
  ClientToScreen(inventory, &toX, &toY);
  for (int32_t step = 1; step <= 4; ++step) {
    TestMouseMotion((toX - x) * step / 4 - (toX - x) * (step - 1) / 4,
                    (toY - y) * step / 4 - (toY - y) * (step - 1) / 4);
    Frame();
  }
  Frame();
  Save(scene);
  Check(GetDragState() == 1, scene, "the sword is carried");
  Check(GetControlAt(inventory, 100, 28) == emptySlot, scene, "over the empty slot");
  CancelDrag();
  TestMouseButton(1, 0);
  Frame();
  CloseScreenWindow(inventory);
  CloseScreenWindow(chest);
}

// The same two windows in each look: settings in front, an inventory behind.
void ThemesScene() {
  const struct {
    const char* scene;
    const char* theme;  // under the themes folder; null for the built-in look
    float scale;
  } looks[] = {{"theme_builtin", nullptr, 1},
               {"theme_parchment", "parchment/parchment.ini", 1},
               {"theme_high_contrast", "high_contrast/high_contrast.ini", 1},
               {"theme_parchment_scale_2", "parchment/parchment.ini", 2},
               {"theme_builtin_scale_1_5", nullptr, 1.5f}};
  for (const auto& look : looks) {
    // The same scene in units, on a screen as many times larger.
    const auto grown = [&look](int32_t units) { return static_cast<int32_t>(units * look.scale); };
    if (!OpenScene(grown(560), grown(240)) || SetUiScale(look.scale) == 0)
      return Check(false, look.scene, "opening the screen");
    const std::string path = std::string(VANTREL_THEMES_DIR) + "/" + (look.theme ? look.theme : "");
    if (look.theme != nullptr && LoadTheme(path.c_str()) == 0)
      return Check(false, look.scene, GetThemeError());
    ScreenWindow* inventory =
        OpenScreenWindow(20, 20, 206, 100, FlagTitleBar | FlagCloseBox, "Inventory");
    ScreenWindow* settings = OpenScreenWindow(250, 40, 280, 160, FlagTitleBar, "Settings");
    if (inventory == nullptr || settings == nullptr)
      return Check(false, look.scene, "opening the windows");
    const char* items[] = {"Sword", "Shield", "Potion 3", "Bow", "", ""};
    for (int32_t i = 0; i < 6; ++i)
      CreateButton(inventory, 6 + i % 3 * 66, 6 + i / 3 * 46, 62, 42, items[i]);
    ControlLayout layout = ControlLayoutColumn(10, 8, 260, 22, 6);
    ControlRect r;
    ControlLayoutRow(&layout, 2, 22);
    ControlLayoutNext(&layout, &r);
    CreateLabel(settings, r.x, r.y, r.width, r.height, "Volume", AlignLeft);
    ControlLayoutNext(&layout, &r);
    SetControlValue(CreateSlider(settings, r.x, r.y, r.width, r.height), 60);
    ControlLayoutRow(&layout, 1, 22);
    ControlLayoutNext(&layout, &r);
    const Control sound = CreateCheckBox(settings, r.x, r.y, r.width, r.height, "Sound on");
    SetControlValue(sound, 1);
    ControlLayoutNext(&layout, &r);
    const Control name = CreateTextField(settings, r.x, r.y, r.width, r.height, 32);
    SetControlText(name, "Player One");
    ControlLayoutRow(&layout, 2, 26);
    ControlLayoutNext(&layout, &r);
    const Control ok = CreateButton(settings, r.x, r.y, r.width, r.height, "OK");
    ControlLayoutNext(&layout, &r);
    EnableControl(CreateButton(settings, r.x, r.y, r.width, r.height, "Apply"), 0);
    FocusControl(ok);
    Frame();
    MoveMouseTo(grown(550), grown(230));
    Save(look.scene);
    Check(GetActiveScreenWindow() == settings, look.scene, "the settings are active");
    CloseScreenWindow(settings);
    CloseScreenWindow(inventory);
    ResetTheme();
    SetUiScale(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  outputDir = argc > 1 ? argv[1] : ".";
  TestUseHeadless();
  TestCountBeeps(1);
  if (InitScreenSystems() != 1) {
    std::printf("FAILED: InitScreenSystems\n");
    return 1;
  }
  ActiveAndInactive();
  Styles();
  Resizing();
  OwnColors();
  WindowsAtWork();
  Text();
  ControlsScene();
  MenusScene();
  ComboScene();
  TreeScene();
  TableScene();
  TextAreaScene();
  BoxesScene();
  TooltipScene();
  MessageBoxScene();
  DragScene();
  ThemesScene();
  SysShutdown();
  if (failures != 0) return 1;
  std::printf("guide pictures saved in %s\n", outputDir.c_str());
  return 0;
}
