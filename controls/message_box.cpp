#include "controls/message_box.h"

#include <cstdint>

// A message box: a modal window centred on the screen holding the box's own
// control, which draws the text as a label does, and a row of buttons. A
// choice hides the window at once, so the input goes back to the windows
// under it, and reports the button on the box's control; the window closes
// at the start of the next frame, after the program read the choice.
//
// The window is laid out in these rules: a margin of 12 pixels inside the
// client area; the text from the top-left corner of the margin, wrapped to
// the longest line it has, at most 400 pixels (less when the screen is
// narrower), and at least as wide as the buttons; 12 pixels below it the
// buttons, each as wide as the widest caption and 24 more (at least 72),
// a line of text and 10 high, 8 apart, the row centred. Where that row
// would not fit the screen the buttons share what it leaves, down to the
// widest caption and 8, and then each takes its own caption and 8. The
// text is cut to whole lines where the window would not fit on the screen.
// A window wider or taller than the screen even so lies at its left or top
// edge, so that its start shows.

static constexpr int32_t Margin = 12;
static constexpr int32_t TextWidthLimit = 400;
static constexpr int32_t TextGap = 12;
static constexpr int32_t ButtonGap = 8;
static constexpr int32_t ButtonPadding = 24;
static constexpr int32_t ButtonMinWidth = 72;
static constexpr int32_t ButtonTightPadding = 8;  // what a narrow screen leaves
static constexpr int32_t ButtonExtraHeight = 10;

struct MessageBoxState {
  Control buttons[MaxMessageButtons];
  int32_t count;
  int32_t defaultButton;  // -1 none
  int32_t cancelButton;   // -1 none
  int32_t chosen;         // -1 until a choice
  int32_t closing;        // chosen: the window closes at the next frame
};

// Boxes chosen whose windows wait to close; 0 spares the frames a look.
static int32_t waitingBoxes = 0;

static ControlRecord* BoxRecord(Control box) {
  ControlRecord* record = FindControl(box);
  return record != nullptr && record->type == ControlMessageBox ? record : nullptr;
}

static MessageBoxState& StateOf(const ControlRecord& record) {
  return *static_cast<MessageBoxState*>(record.state);
}

static void* HandleData(Control box) { return reinterpret_cast<void*>(uintptr_t{box}); }
static Control DataHandle(void* data) {
  return static_cast<Control>(reinterpret_cast<uintptr_t>(data));
}

static void DrawBox(ControlRecord& control, const ControlCanvas& canvas) {
  LabelKind.draw(control, canvas);
}

static double ChosenButton(const ControlRecord& control) { return StateOf(control).chosen; }

// Whatever takes the box away takes its window too, unless the window is
// what is going: a closed window refuses the close.
static void FreeBox(ControlRecord& control) { CloseScreenWindow(control.window); }

const ControlKind MessageBoxKind = {
    .draw = DrawBox,
    .freeState = FreeBox,
    .getNumber = ChosenButton,
};

// The keys after the choice in the same frame wait for the next one, where
// they go to the window that has the input then.
static void Choose(Control box, int32_t button) {
  ControlRecord* record = BoxRecord(box);
  if (record == nullptr) return;
  MessageBoxState& state = StateOf(*record);
  if (state.chosen >= 0 || button < 0 || button >= state.count) return;
  state.chosen = button;
  state.closing = 1;
  ++waitingBoxes;
  PutOffFrameKeys();
  HideScreenWindow(record->window, 1);
  NotifyControl(box, ControlNotifySubmitted);
}

static void ButtonActed(Control button, int32_t event, void* data) {
  if (event != ControlEventSubmitted) return;
  const Control box = DataHandle(data);
  const ControlRecord* record = BoxRecord(box);
  if (record == nullptr) return;
  const MessageBoxState& state = StateOf(*record);
  for (int32_t i = 0; i < state.count; ++i) {
    if (state.buttons[i] == button) return Choose(box, i);
  }
}

static int32_t CancelOf(Control box) {
  const ControlRecord* record = BoxRecord(box);
  return record != nullptr ? StateOf(*record).cancelButton : -1;
}

// Escape and the close box cancel; Enter chooses the default while no
// button has the focus (a focused button takes Enter itself).
static int32_t BoxWindowInput(ScreenWindow* window, const WindowInput* input, void* data) {
  (void)window;
  const Control box = DataHandle(data);
  const ControlRecord* record = BoxRecord(box);
  if (record == nullptr) return 0;
  if (input->type == WindowEventClose) {
    Choose(box, CancelOf(box));
    return 1;
  }
  if (input->type != WindowEventKeyDown || input->repeat != 0) return 0;
  // A key the box answers by is used, so that a game asking ControlsUsedKeys
  // does not act on the Escape that said No.
  if (input->scanCode == KeyEscape) {
    Choose(box, CancelOf(box));
    Controls.usedKeys = 1;
    return 1;
  }
  if (input->scanCode == KeyEnter || input->scanCode == KeyPadEnter) {
    Choose(box, StateOf(*record).defaultButton);
    Controls.usedKeys = 1;
    return 1;
  }
  return 0;
}

static Control BoxOf(ScreenWindow* window) {
  const WindowControls* controls = ControlsOf(window);
  if (controls == nullptr) return 0;
  for (int32_t i = 0; i < controls->count; ++i) {
    if (controls->list[i]->type == ControlMessageBox) return controls->list[i]->id;
  }
  return 0;
}

bool MessageBoxPadBack(ScreenWindow* window) {
  const Control box = BoxOf(window);
  if (box == 0) return false;
  Choose(box, CancelOf(box));
  return true;
}

// A window closing changes the list of windows with controls, so the walk
// starts again after each.
static bool CloseOneChosen() {
  for (WindowControls* controls = Controls.windows; controls != nullptr;
       controls = controls->next) {
    for (int32_t i = 0; i < controls->count; ++i) {
      const ControlRecord* record = controls->list[i];
      if (record->type == ControlMessageBox && StateOf(*record).closing != 0) {
        CloseScreenWindow(controls->window);
        return true;
      }
    }
  }
  return false;
}

void CloseChosenMessageBoxes() {
  if (waitingBoxes == 0) return;
  waitingBoxes = 0;
  while (CloseOneChosen()) {
  }
}

// ---- Laying out ------------------------------------------------------------------

struct BoxLayout {
  int32_t clientWidth, clientHeight;
  int32_t textWidth, textHeight;
  int32_t buttonWidths[MaxMessageButtons];
  int32_t buttonHeight, buttonsLeft, buttonsTop;
};

// Past this many bytes a line is wider than the text may be in any font,
// so the rest of it is not measured.
static constexpr int64_t MeasuredBytes = 1024;
// A caption's width counts up to this, more than any screen shows.
static constexpr int32_t CaptionWidthLimit = 16384;

// The widest line the text has, each line up to a newline.
static int32_t WidestLine(const char* text) {
  int32_t widest = 0;
  while (*text != '\0') {
    int64_t bytes = 0;
    while (text[bytes] != '\0' && text[bytes] != '\n') ++bytes;
    const int32_t width = GfxTextWidthBytes(
        text, static_cast<int32_t>(bytes < MeasuredBytes ? bytes : MeasuredBytes));
    if (width > widest) widest = width;
    text += text[bytes] == '\n' ? bytes + 1 : bytes;
  }
  return widest;
}

// The rows the text takes wrapped to the width, as a label wraps it,
// counted up to most.
static int32_t WrappedRows(const char* text, int32_t width, int32_t most) {
  int32_t rows = 0;
  while (*text != '\0' && rows < most) {
    text += WrapLine(text, width);
    while (*text == ' ') ++text;
    if (*text == '\n') ++text;
    ++rows;
  }
  return rows > 0 ? rows : 1;
}

static int32_t Larger(int32_t a, int32_t b) { return a > b ? a : b; }
static int32_t Smaller(int32_t a, int32_t b) { return a < b ? a : b; }

static int32_t CaptionWidth(const char* caption) {
  return Smaller(GfxTextWidth(caption), CaptionWidthLimit);
}

// The buttons' widths in a row that should fit room pixels: all alike as
// wide as the widest caption wants; narrower and still alike where that
// does not fit; else each its own caption and 8. The row's width.
static int32_t SizeButtons(const char* const* captions, int32_t count, int32_t room,
                           int32_t* widths) {
  int32_t widest = 0;
  for (int32_t i = 0; i < count; ++i) widest = Larger(widest, CaptionWidth(captions[i]));
  const int32_t gaps = (count - 1) * ButtonGap;
  int32_t alike = Larger(ButtonMinWidth, widest + ButtonPadding);
  if (count * alike + gaps > room) alike = (room - gaps) / count;
  int32_t row = gaps;
  for (int32_t i = 0; i < count; ++i) {
    widths[i] = alike >= widest + ButtonTightPadding
                    ? alike
                    : CaptionWidth(captions[i]) + ButtonTightPadding;
    row += widths[i];
  }
  return row;
}

// chromeHeight: what the window's frame and title bar add to its client
// height on the screen.
static BoxLayout LayOut(const char* text, const char* const* captions, int32_t count,
                        int32_t chromeHeight) {
  BoxLayout layout = {};
  UseControlsFont();
  const int32_t lineHeight = GfxTextLineHeight();
  // The frame on both sides.
  const int32_t room = GetUiScreenWidth() - 2 * GetThemeMetric(ThemeFrameWidth) - 2 * Margin;
  const int32_t rowWidth = SizeButtons(captions, count, room, layout.buttonWidths);
  layout.buttonHeight = lineHeight + ButtonExtraHeight;
  const int32_t limit = Larger(1, Smaller(TextWidthLimit, room));
  layout.textWidth = Larger(Larger(Smaller(WidestLine(text), limit), rowWidth), 1);
  layout.clientWidth = layout.textWidth + 2 * Margin;
  const int32_t fixed = 2 * Margin + TextGap + layout.buttonHeight;
  const int32_t roomRows = (GetUiScreenHeight() - chromeHeight - fixed) / Larger(lineHeight, 1);
  const int32_t rows = WrappedRows(text, layout.textWidth, Larger(roomRows, 1));
  layout.textHeight = Larger(rows * lineHeight, 1);
  layout.clientHeight = fixed + layout.textHeight;
  layout.buttonsLeft = (layout.clientWidth - rowWidth) / 2;
  layout.buttonsTop = Margin + layout.textHeight + TextGap;
  return layout;
}

// ---- Opening ---------------------------------------------------------------------

static bool AddButtons(ScreenWindow* window, Control box, const BoxLayout& layout,
                       const char* const* captions, MessageBoxState& state) {
  int32_t x = layout.buttonsLeft;
  for (int32_t i = 0; i < state.count; ++i) {
    const Control button = CreateButton(window, x, layout.buttonsTop, layout.buttonWidths[i],
                                        layout.buttonHeight, captions[i]);
    if (button == 0) return false;
    SetControlCallback(button, ButtonActed, HandleData(box));
    state.buttons[i] = button;
    x += layout.buttonWidths[i] + ButtonGap;
  }
  return true;
}

// The box is built on a hidden window, so that it shows whole, centred and
// with the default button focused, in the same call that makes it modal.
static Control BuildBox(ScreenWindow* window, const char* text, const char* const* captions,
                        int32_t count, int32_t defaultButton, int32_t cancelButton,
                        const BoxLayout& layout) {
  auto* state = static_cast<MessageBoxState*>(SysAlloc(sizeof(MessageBoxState)));
  if (state == nullptr) return 0;
  *state = {{}, count, defaultButton, cancelButton, -1, 0};
  const Control box = AddControl(window, ControlMessageBox, Margin, Margin, layout.textWidth,
                                 layout.textHeight, text, state);
  if (box == 0 || !AddButtons(window, box, layout, captions, *state)) return 0;
  SetWindowInputHandler(window, BoxWindowInput, HandleData(box));
  SetWindowKeyInput(window, 1);
  WindowControls* controls = ControlsOf(window);
  if (defaultButton >= 0 && controls != nullptr)
    SetFocus(controls, state->buttons[defaultButton], 1);
  return box;
}

static bool ValidButtons(const char* const* captions, int32_t count, int32_t defaultButton,
                         int32_t cancelButton) {
  return captions != nullptr && count >= 1 && count <= MaxMessageButtons && defaultButton >= -1 &&
         defaultButton < count && cancelButton >= -1 && cancelButton < count;
}

Control OpenMessageBox(const char* title, const char* text, const char* const* buttons,
                       int32_t count, int32_t defaultButton, int32_t cancelButton) {
  if (!ValidButtons(buttons, count, defaultButton, cancelButton)) return 0;
  const char* captions[MaxMessageButtons];
  for (int32_t i = 0; i < count; ++i) captions[i] = buttons[i] != nullptr ? buttons[i] : "";
  if (text == nullptr) text = "";
  const int32_t flags =
      FlagTitleBar | FlagModal | FlagHidden | (cancelButton >= 0 ? FlagCloseBox : 0);
  ScreenWindow* window = OpenScreenWindow(0, 0, 1, 1, flags, title);
  if (window == nullptr) return 0;
  const int32_t chrome = GetWindowOuterHeight(window) - 1;
  const BoxLayout layout = LayOut(text, captions, count, chrome);
  Control box = 0;
  if (ResizeScreenWindow(window, layout.clientWidth, layout.clientHeight) != 0)
    box = BuildBox(window, text, captions, count, defaultButton, cancelButton, layout);
  if (box == 0) {
    CloseScreenWindow(window);
    return 0;
  }
  MoveScreenWindow(window, Larger(0, (GetUiScreenWidth() - GetWindowOuterWidth(window)) / 2),
                   Larger(0, (GetUiScreenHeight() - GetWindowOuterHeight(window)) / 2));
  // Handlers that froze the activation keep a modal window from showing;
  // a box nobody can see would never close.
  if (HideScreenWindow(window, 0) == 0) CloseScreenWindow(window);
  return BoxRecord(box) != nullptr ? box : 0;
}
