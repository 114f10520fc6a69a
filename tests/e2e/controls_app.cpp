// The program of the end-to-end control tests: a full screen with two
// windows of controls. "Form" holds two text fields, a button and a check
// box; "Lists" a slider, a list box of 50 items and a text view. The second
// field is a chat line, read as the guide shows: after each frame, a line it
// submitted goes to the view and the field is emptied. Whenever
// anything a test may ask about changes, the whole state is written as one
// JSON object to the file VANTREL_CONTROLS_STATE names (beside it, then
// renamed over it, so a reader never sees half of it): where each control
// lies on the screen, the texts, values and counts of events, the focus, the
// mouse and the text widths a caret's place follows from. F12 ends it.
//
// A right press on the form's background opens a context menu there; each
// window counts the presses its own handler hears. The form's gem can be
// dragged into the view or onto the background; the state counts the drops,
// where the last one on the world fell, and the drags canceled.
//
// "Editor" has a menu bar (File: New, Open, Recent > Alpha, Beta; Edit:
// Undo, Redo), a button "Note" with a context menu of its own and a context
// menu on the rest of its client area, both asked of the controls. The
// button has a tooltip; the state tells where one shows.
//
// Keys play a game that changes its windows while the player uses them: F5
// raises "Lists", F6 opens (once) "Popup", a window that resizes by its
// frame and its corners, F7 asks "Quit the game?" in a message box, whose
// answers the state counts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "state_app.h"
#include "vantrel/controls.h"
#include "vantrel/platform.h"
#include "vantrel/vantrel.h"

namespace {

constexpr int32_t ScreenWidth = 1280;
constexpr int32_t ScreenHeight = 1024;
constexpr int32_t ListItems = 50;

// Colors the tests look for on the screen, as 0x00BBGGRR.
constexpr uint32_t FaceColor = 0x00C0B0A0;       // buttons and thumbs, unlike the client area
constexpr uint32_t SelectionColor = 0x0000A000;  // green
constexpr uint32_t CaretColor = 0x000000FF;      // red
constexpr uint32_t ControlColors[ControlColorCount] = {
    FaceColor,       // face
    0x00C1AD99,      // hot face
    0x00000000,      // text
    0x007D654F,      // disabled text
    0x00FFFFFF,      // field
    0x00000000,      // field text
    SelectionColor,  // selection
    0x00FFFFFF,      // selection text
    0x00000000,      // focus ring
    0x00800000,      // bar
    CaretColor,      // caret
    0x00A08870,      // disabled face
};

// A control with the name the state calls it by and what it told so far.
struct Named {
  const char* name;
  Control control;
  int32_t changes;
  int32_t submits;
};

Named field1 = {"field1", 0, 0, 0};
Named field2 = {"field2", 0, 0, 0};
Named button = {"button", 0, 0, 0};
Named check = {"check", 0, 0, 0};
Named slider = {"slider", 0, 0, 0};
Named list = {"list", 0, 0, 0};
Named view = {"view", 0, 0, 0};
Named gem = {"gem", 0, 0, 0};
Named* const all[] = {&field1, &field2, &button, &check, &slider, &list, &view, &gem};

ScreenWindow* form = nullptr;
ScreenWindow* lists = nullptr;
ScreenWindow* popup = nullptr;
Control contextMenu = 0;
int32_t menuSubmits = 0;
int32_t formPresses = 0;
int32_t listsPresses = 0;
Control quitBox = 0;
int32_t boxAnswers = 0;
int32_t boxChoice = -1;

ScreenWindow* editor = nullptr;
Control editorBar = 0;
Control noteButton = 0;
Control noteMenu = 0;
Control editorMenu = 0;
int32_t barSubmits = 0;
int32_t editorPresses = 0;
int32_t viewDrops = 0;
int32_t worldDrops = 0;
int32_t worldAt[2] = {-1, -1};
int32_t dragsCanceled = 0;
GfxSprite gemPicture = nullptr;

// What reaches a window's handler is what no control used.
int32_t CountPress(ScreenWindow* window, const WindowInput* input, void* userData) {
  if (input->type != WindowEventPress) return 0;
  ++*static_cast<int32_t*>(userData);
  if (window == form && input->button == 2) OpenContextMenu(contextMenu, input->x, input->y);
  return 1;
}

void CountMenu(Control, int32_t event, void*) {
  if (event == ControlEventSubmitted) ++menuSubmits;
}

bool MakeContextMenu() {
  contextMenu = CreateMenu(form);
  return contextMenu != 0 && AddMenuItem(contextMenu, 7, "Cut", "Ctrl+X", 0) != 0 &&
         AddMenuItem(contextMenu, 8, "Copy", "Ctrl+C", 0) != 0 &&
         SetControlCallback(contextMenu, CountMenu, nullptr) != 0 &&
         SetWindowInputHandler(form, CountPress, &formPresses) != 0 &&
         SetWindowInputHandler(lists, CountPress, &listsPresses) != 0;
}

void CountBar(Control, int32_t event, void*) {
  if (event == ControlEventSubmitted) ++barSubmits;
}

bool AddItems(Control menu, int32_t firstId, const char* first, const char* second) {
  return menu != 0 && AddMenuItem(menu, firstId, first, nullptr, 0) != 0 &&
         AddMenuItem(menu, firstId + 1, second, nullptr, 0) != 0;
}

bool MakeEditor() {
  editor = OpenScreenWindow(700, 560, 460, 300, FlagTitleBar, "Editor");
  if (editor == nullptr) return false;
  const Control file = CreateMenu(editor);
  const Control recent = CreateMenu(editor);
  const Control edit = CreateMenu(editor);
  editorBar = CreateMenuBar(editor);
  noteButton = CreateButton(editor, 20, 60, 120, 28, "Note");
  noteMenu = CreateMenu(editor);
  editorMenu = CreateMenu(editor);
  return AddItems(file, 21, "New", "Open") && AddItems(recent, 23, "Alpha", "Beta") &&
         AddSubmenu(file, "Recent", recent) != 0 && AddItems(edit, 25, "Undo", "Redo") &&
         AddMenuBarMenu(editorBar, "File", file) != 0 &&
         AddMenuBarMenu(editorBar, "Edit", edit) != 0 &&
         SetControlCallback(editorBar, CountBar, nullptr) != 0 &&
         AddItems(noteMenu, 31, "Copy note", "Pin note") &&
         AddItems(editorMenu, 41, "Clear", "Fill") &&
         SetControlContextMenu(noteButton, noteMenu) != 0 &&
         SetWindowContextMenu(editor, editorMenu) != 0 &&
         SetWindowInputHandler(editor, CountPress, &editorPresses) != 0;
}

void Count(Control, int32_t event, void* userData) {
  auto* named = static_cast<Named*>(userData);
  if (event == ControlEventChanged) ++named->changes;
  if (event == ControlEventSubmitted) ++named->submits;
}

bool Add(Named& named, Control control) {
  named.control = control;
  return control != 0 && SetControlCallback(control, Count, &named) != 0;
}

// ---- Start-up -------------------------------------------------------------------

void CountDrag(const DragEvent* event, void*) {
  if (event->event == DragEventDrop && event->targetControl == view.control) ++viewDrops;
  if (event->event == DragEventCanceled) ++dragsCanceled;
  if (event->event != DragEventWorld) return;
  ++worldDrops;
  worldAt[0] = event->x;
  worldAt[1] = event->y;
}

// A gold square, the item a test carries off the form.
bool MakeGem() {
  gemPicture = GfxCreateSprite(40, 40);
  if (gemPicture == nullptr || GfxBeginDraw(GfxSpriteTarget(gemPicture)) == 0) return false;
  GfxFillRect(0, 0, 40, 40, 0x0020C0E0);
  GfxEndDraw();
  return Add(gem, CreateImage(form, 20, 100, 40, 40, gemPicture)) &&
         SetControlDragSource(gem.control, "gem", "gold", 4) != 0 &&
         SetControlDropTarget(view.control, "gem") != 0 && SetDragCallback(CountDrag, nullptr) != 0;
}

bool MakeForm() {
  form = OpenScreenWindow(100, 100, 400, 160, FlagTitleBar, "Form");
  return form != nullptr && Add(field1, CreateTextField(form, 20, 20, 240, 26, 64)) &&
         Add(field2, CreateTextField(form, 20, 60, 240, 26, 64)) &&
         Add(button, CreateButton(form, 280, 20, 100, 28, "Send")) &&
         Add(check, CreateCheckBox(form, 280, 60, 110, 24, "Remember"));
}

bool MakeLists() {
  lists = OpenScreenWindow(600, 100, 440, 360, FlagTitleBar, "Lists");
  if (lists == nullptr || !Add(slider, CreateSlider(lists, 20, 20, 400, 24)) ||
      !Add(list, CreateListBox(lists, 20, 60, 200, 280)) ||
      !Add(view, CreateTextView(lists, 240, 60, 180, 280))) {
    return false;
  }
  char item[16];
  for (int32_t i = 1; i <= ListItems; ++i) {
    std::snprintf(item, sizeof item, "Item %d", i);
    if (AddControlLine(list.control, item) == 0) return false;
  }
  return AddControlLine(view.control, "Drag the slider, scroll the list.") != 0 &&
         AddControlLine(view.control, "The form takes text.") != 0;
}

// ---- The state --------------------------------------------------------------------

void AppendControl(std::string& out, const Named& named) {
  ControlRect rect = {};
  GetControlRect(named.control, &rect);
  int32_t x = 0;
  int32_t y = 0;
  ClientOrigin(GetControlWindow(named.control), &x, &y);
  out += '"';
  out += named.name;
  out += "\": {\"rect\": [" + std::to_string(x + rect.x) + ", " + std::to_string(y + rect.y) +
         ", " + std::to_string(rect.width) + ", " + std::to_string(rect.height) + "], ";
  out += "\"text\": ";
  AppendString(out, GetControlText(named.control));
  out += ", \"textWidth\": " + std::to_string(GfxTextWidth(GetControlText(named.control)));
  out += ", \"value\": " + std::to_string(GetControlValue(named.control));
  out += ", \"changes\": " + std::to_string(named.changes);
  out += ", \"submits\": " + std::to_string(named.submits) + "}, ";
}

// The window's outer rectangle on the screen.
void AppendWindow(std::string& out, const char* name, const ScreenWindow* window) {
  if (window == nullptr) return;
  const int32_t outer[] = {GetWindowX(window), GetWindowY(window), GetWindowOuterWidth(window),
                           GetWindowOuterHeight(window)};
  AppendNumbers(out, name, outer, 4);
}

// The editor's bar titles on the screen (from 4 pixels in, each its text's
// width and 12 more), its popups beyond the first, and what its menus heard.
void AppendEditor(std::string& out) {
  AppendWindow(out, "Editor", editor);
  int32_t x = 0;
  int32_t y = 0;
  ClientOrigin(editor, &x, &y);
  ControlRect bar = {};
  GetControlRect(editorBar, &bar);
  const int32_t fileWidth = GfxTextWidth("File") + 12;
  const int32_t titles[] = {x + bar.x + 4,
                            y + bar.y,
                            fileWidth,
                            bar.height,
                            x + bar.x + 4 + fileWidth,
                            y + bar.y,
                            GfxTextWidth("Edit") + 12,
                            bar.height};
  AppendNumbers(out, "barTitles", titles, 8);
  ControlRect note = {};
  GetControlRect(noteButton, &note);
  const int32_t noteRect[] = {x + note.x, y + note.y, note.width, note.height};
  AppendNumbers(out, "note", noteRect, 4);
  const int32_t client[] = {x, y};
  AppendNumbers(out, "editorClient", client, 2);
  ControlRect inner = {};
  GetPopupRect(1, &inner);
  const int32_t innerRect[] = {inner.x, inner.y, inner.width, inner.height};
  AppendNumbers(out, "popup2", innerRect, 4);
  out += "\"barChoice\": " + std::to_string(GetControlValue(editorBar)) + ", ";
  out += "\"barSubmits\": " + std::to_string(barSubmits) + ", ";
  out += "\"noteChoice\": " + std::to_string(GetControlValue(noteMenu)) + ", ";
  out += "\"editorMenuChoice\": " + std::to_string(GetControlValue(editorMenu)) + ", ";
  out +=
      "\"menuControl\": " + std::string(GetContextMenuControl() == noteButton ? "1" : "0") + ", ";
  out += "\"editorPresses\": " + std::to_string(editorPresses) + ", ";
}

const char* FocusName() {
  const Control focus = GetFocusedControl(GetActiveScreenWindow());
  for (const Named* named : all) {
    if (named->control == focus) return named->name;
  }
  return "";
}

std::string State() {
  std::string out = "{";
  for (const Named* named : all) AppendControl(out, *named);
  const int32_t mouse[] = {InputMouseX(), InputMouseY()};
  AppendNumbers(out, "mouse", mouse, 2);
  AppendWindow(out, "Form", form);
  AppendWindow(out, "Lists", lists);
  AppendWindow(out, "Popup", popup);
  const int32_t none[] = {0, 0, 0, 0};
  if (GetControlWindow(quitBox) != nullptr) {
    AppendWindow(out, "Box", GetControlWindow(quitBox));
  } else {
    AppendNumbers(out, "Box", none, 4);
  }
  out += "\"boxAnswers\": " + std::to_string(boxAnswers) + ", ";
  out += "\"boxChoice\": " + std::to_string(boxChoice) + ", ";
  ControlRect shown = {};
  GetPopupRect(0, &shown);
  const int32_t popupRect[] = {shown.x, shown.y, shown.width, shown.height};
  AppendNumbers(out, "popup", popupRect, 4);
  int32_t formX = 0;
  int32_t formY = 0;
  ClientOrigin(form, &formX, &formY);
  const int32_t formClient[] = {formX, formY};
  AppendNumbers(out, "formClient", formClient, 2);
  ControlRect tip = {};
  GetTooltipRect(&tip);
  const int32_t tooltipRect[] = {tip.x, tip.y, tip.width, tip.height};
  AppendNumbers(out, "tooltip", tooltipRect, 4);
  out += "\"popups\": " + std::to_string(GetPopupCount()) + ", ";
  out += "\"menuChoice\": " + std::to_string(GetControlValue(contextMenu)) + ", ";
  out += "\"menuSubmits\": " + std::to_string(menuSubmits) + ", ";
  out += "\"formPresses\": " + std::to_string(formPresses) + ", ";
  out += "\"listsPresses\": " + std::to_string(listsPresses) + ", ";
  AppendEditor(out);
  out += "\"viewDrops\": " + std::to_string(viewDrops) + ", ";
  out += "\"worldDrops\": " + std::to_string(worldDrops) + ", ";
  out += "\"dragsCanceled\": " + std::to_string(dragsCanceled) + ", ";
  out += "\"dragging\": " + std::to_string(GetDragState()) + ", ";
  AppendNumbers(out, "worldAt", worldAt, 2);
  out += "\"lineHeight\": " + std::to_string(GfxTextLineHeight()) + ", ";
  out += "\"focus\": ";
  AppendString(out, FocusName());
  out += ", \"active\": ";
  const ScreenWindow* active = GetActiveScreenWindow();
  AppendString(out, active == form                                             ? "Form"
                    : active == lists                                          ? "Lists"
                    : active == popup                                          ? "Popup"
                    : active == editor                                         ? "Editor"
                    : active != nullptr && active == GetControlWindow(quitBox) ? "Box"
                                                                               : "");
  out += "}";
  return out;
}

// The game's own keys, read from the frame's snapshot.
void PlayTheGame() {
  if (InputKeyPressed(KeyF5)) RaiseScreenWindow(lists);
  if (InputKeyPressed(KeyF6) && popup == nullptr)
    popup = OpenScreenWindow(300, 500, 300, 200, FlagTitleBar | FlagSizeable | FlagSizeCorners,
                             "Popup");
  static const char* const answers[] = {"Quit", "Stay"};
  if (InputKeyPressed(KeyF7) && GetControlWindow(quitBox) == nullptr)
    quitBox = OpenMessageBox("Quit?", "Quit the game?", answers, 2, 0, 1);
}

// The box's answer, read after the frame that chose, as the guide shows.
void ReadTheBox() {
  if (ControlSubmitted(quitBox) == 0) return;
  ++boxAnswers;
  boxChoice = GetControlValue(quitBox);
}

// The game's part of each frame: the box's answer, its own keys, and a line
// the chat field submitted going to the view.
void PlayFrame() {
  ReadTheBox();
  PlayTheGame();
  if (ControlSubmitted(field2.control) != 0) {
    AddControlLine(view.control, GetControlText(field2.control));
    SetControlText(field2.control, "");
  }
}

}  // namespace

int main() {
  const char* path = std::getenv("VANTREL_CONTROLS_STATE");
  if (path == nullptr) return 2;
  if (!InitScreenSystems() || !GfxOpenScreen(ScreenWidth, ScreenHeight, 32, "Controls App")) {
    return 1;
  }
  SetControlColors(ControlColors);
  // The editor opens first, so that the lists window is active as before.
  if (!MakeEditor() || !MakeForm() || !MakeLists() || !MakeContextMenu() || !MakeGem() ||
      !SetControlTooltip(button.control, "Sends the line to the chat")) {
    return 1;
  }
  RunWritingState(path, State, PlayFrame);
  GfxFreeSprite(gemPicture);
  SysShutdown();
  return 0;
}
