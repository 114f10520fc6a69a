// Message boxes: the picture against a window built by hand by the layout
// rules, the choice by Enter, Escape, the mouse, the close box and the pad,
// the latch read after the frame that chose, presses elsewhere that change
// nothing, and callbacks that open another box or take the ground away.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "controls_fixture.h"

namespace {

const char* const YesNo[] = {"Yes", "No"};
const char* const Three[] = {"Save", "Discard", "Cancel"};

// The layout rules of a box, as its header states them.
struct Expected {
  int32_t clientWidth, clientHeight;
  ControlRect text;
  std::vector<ControlRect> buttons;
};

int32_t WidestLine(const std::string& text) {
  int32_t widest = 0;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    widest = std::max(widest, GfxTextWidth(text.substr(start, end - start).c_str()));
    start = end + 1;
  }
  return widest;
}

Expected LayOut(const char* text, const char* const* captions, int32_t count, int32_t rows) {
  const int32_t line = GfxTextLineHeight();
  int32_t caption = 0;
  for (int32_t i = 0; i < count; ++i) caption = std::max(caption, GfxTextWidth(captions[i]));
  const int32_t bw = std::max(72, caption + 24);
  const int32_t bh = line + 10;
  const int32_t row = count * bw + (count - 1) * 8;
  const int32_t tw = std::max(std::min(WidestLine(text), 400), row);
  Expected e;
  e.clientWidth = tw + 24;
  e.text = {12, 12, tw, rows * line};
  e.clientHeight = 12 + rows * line + 12 + bh + 12;
  for (int32_t i = 0; i < count; ++i)
    e.buttons.push_back({(e.clientWidth - row) / 2 + i * (bw + 8), 12 + rows * line + 12, bw, bh});
  return e;
}

bool SameRect(const ControlRect& a, const ControlRect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

struct Heard {
  std::vector<int32_t> events;
  Control box = 0;
};

class MessageBoxTest : public ControlsTest {
 protected:
  Control OpenYesNo(int32_t defaultButton = 0, int32_t cancelButton = 1) {
    const Control box =
        OpenMessageBox("Quit?", "Quit the game?", YesNo, 2, defaultButton, cancelButton);
    EXPECT_NE(box, 0);
    return box;
  }
  static ScreenWindow* BoxWindow(Control box) { return GetControlWindow(box); }
  static void ClickScreen(int32_t x, int32_t y) {
    EXPECT_EQ(TestKitClick(x, y, 1), 1) << TestKitError();
  }
  // The box was chosen in the frame just run: hidden at once, the owner
  // active again, the choice read once; gone after the next frame.
  void ExpectChosen(Control box, int32_t button, const char* why) {
    ScreenWindow* boxWindow = BoxWindow(box);
    EXPECT_EQ(IsWindowHidden(boxWindow), 1) << why;
    EXPECT_EQ(GetActiveScreenWindow(), window) << why;
    EXPECT_EQ(GetModalScreenWindow(), nullptr) << why;
    EXPECT_EQ(GetControlValue(box), button) << why;
    EXPECT_EQ(ControlSubmitted(box), 1) << why;
    EXPECT_EQ(ControlSubmitted(box), 0) << why << ": the latch reads once";
    Frame();
    EXPECT_EQ(GetControlType(box), 0) << why << ": the window closed at the next frame";
    EXPECT_EQ(GetOpenScreenWindow(1), nullptr) << why;
  }
};

TEST_F(MessageBoxTest, TheBoxIsCentredAndDrawnAsItsLayoutRulesSay) {
  const char* text =
      "Quit the game now? Everything since the last save point is lost, and the\n"
      "next start begins at the gate.";
  // The picture by hand: a window of the expected size with a label and
  // buttons at the expected places, the first button focused from the keys.
  const Expected e = LayOut(text, Three, 3, 3);
  ScreenWindow* hand =
      OpenScreenWindow(0, 0, e.clientWidth, e.clientHeight, FlagTitleBar | FlagCloseBox, "Save?");
  ASSERT_NE(hand, nullptr);
  CreateLabel(hand, e.text.x, e.text.y, e.text.width, e.text.height, text, AlignLeft);
  for (int32_t i = 0; i < 3; ++i) {
    const ControlRect& r = e.buttons[static_cast<size_t>(i)];
    CreateButton(hand, r.x, r.y, r.width, r.height, Three[i]);
  }
  Tap(KeyTab);
  Frame();
  const int32_t outerWidth = GetWindowOuterWidth(hand);
  const int32_t outerHeight = GetWindowOuterHeight(hand);
  std::vector<uint32_t> expected;
  for (int32_t y = 0; y < outerHeight; ++y)
    for (int32_t x = 0; x < outerWidth; ++x) expected.push_back(SpritePixel(hand, x, y));
  CloseScreenWindow(hand);

  const Control box = OpenMessageBox("Save?", text, Three, 3, 0, 2);
  ASSERT_NE(box, 0);
  Frame();
  ScreenWindow* boxWindow = BoxWindow(box);
  ASSERT_EQ(GetWindowOuterWidth(boxWindow), outerWidth);
  ASSERT_EQ(GetWindowOuterHeight(boxWindow), outerHeight);
  const int32_t left = (ScreenWidth - outerWidth) / 2;
  const int32_t top = (ScreenHeight - outerHeight) / 2;
  EXPECT_EQ(GetWindowX(boxWindow), left);
  EXPECT_EQ(GetWindowY(boxWindow), top);
  ControlRect r = {};
  ASSERT_EQ(GetControlRect(box, &r), 1);
  EXPECT_TRUE(SameRect(r, e.text));
  EXPECT_EQ(GetControlText(box), std::string(text));
  EXPECT_EQ(GetControlValue(box), -1) << "no choice yet";
  HoverAt(5, 5);  // the cursor away from the box
  int32_t wrong = 0;
  for (int32_t y = 0; y < outerHeight; ++y) {
    for (int32_t x = 0; x < outerWidth; ++x) {
      const uint32_t want = expected[static_cast<size_t>(y * outerWidth + x)];
      if (ScreenPixel(left + x, top + y) != want && wrong++ < 5)
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is 0x" << std::hex
                      << ScreenPixel(left + x, top + y) << ", not 0x" << want;
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(MessageBoxTest, TheKeysThePadTheMouseAndTheCloseBoxChoose) {
  ASSERT_EQ(TestKitAttachPad(), 1) << TestKitError();
  const struct {
    const char* what;
    int32_t defaultButton, cancelButton;
    void (*act)(Control box);
    int32_t chosen;
    bool boxTookKey = false;  // Escape or Enter answered by the box itself
  } cases[] = {
      {"Enter, the default focused", 0, 1, [](Control) { Tap(KeyEnter); }, 0, true},
      {"Enter, the second default", 1, 0, [](Control) { Tap(KeyEnter); }, 1, true},
      {"Escape", 0, 1, [](Control) { Tap(KeyEscape); }, 1, true},
      {"Right, then Space", 0, 1,
       [](Control) {
         Tap(KeyRight);
         Tap(KeySpace);
       },
       1},
      {"Tab, then Enter on the focused", 0, 1,
       [](Control) {
         Tap(KeyTab);
         Tap(KeyEnter);
       },
       1},
      {"pad A", 0, 1, [](Control) { EXPECT_EQ(TestKitTapPad(PadA), 1); }, 0},
      {"pad B", 0, 1, [](Control) { EXPECT_EQ(TestKitTapPad(PadB), 1); }, 1},
      {"a click on No", 0, 1,
       [](Control box) {
         EXPECT_EQ(TestKitClickCaption(GetControlWindow(box), "No"), 1) << TestKitError();
       },
       1},
      {"the close box", 0, 1,
       [](Control box) {
         ScreenWindow* w = GetControlWindow(box);
         ClickScreen(GetWindowX(w) + GetWindowOuterWidth(w) - 11, GetWindowY(w) + 11);
       },
       1},
  };
  for (const auto& c : cases) {
    const Control box = OpenYesNo(c.defaultButton, c.cancelButton);
    Frame();
    EXPECT_EQ(GetActiveScreenWindow(), BoxWindow(box)) << c.what;
    EXPECT_EQ(IsMouseOwnedByWindows(), 1) << c.what;
    EXPECT_EQ(IsKeyboardOwnedByWindows(), 1) << c.what;
    EXPECT_EQ(ControlsOwnPad(), 1) << c.what;
    c.act(box);
    // A game that acts on Escape or Enter unless the controls used it must
    // not act on the key that answered.
    if (c.boxTookKey) {
      EXPECT_EQ(ControlsUsedKeys(), 1) << c.what;
    }
    ExpectChosen(box, c.chosen, c.what);
  }
  TestKitDetachPad();
}

TEST_F(MessageBoxTest, WithoutACancelEscapeBAndTheCloseBoxDoNothing) {
  ASSERT_EQ(TestKitAttachPad(), 1) << TestKitError();
  const char* const ok[] = {"OK"};
  const Control box = OpenMessageBox("Note", "Saved.", ok, 1, 0, -1);
  ASSERT_NE(box, 0);
  Frame();
  ScreenWindow* w = BoxWindow(box);
  Tap(KeyEscape);
  EXPECT_EQ(TestKitTapPad(PadB), 1);
  ClickScreen(GetWindowX(w) + GetWindowOuterWidth(w) - 11, GetWindowY(w) + 11);
  EXPECT_EQ(IsWindowHidden(w), 0);
  EXPECT_EQ(ControlSubmitted(box), 0);
  EXPECT_EQ(GetControlValue(box), -1);
  Tap(KeyEnter);
  ExpectChosen(box, 0, "Enter on OK");
  TestKitDetachPad();
}

TEST_F(MessageBoxTest, PressesKeysAndThePadElsewhereChangeNothing) {
  ASSERT_EQ(TestKitAttachPad(), 1) << TestKitError();
  const Control under = CreateButton(window, 10, 10, 80, 24, "Under");
  ScreenWindow* other = OpenScreenWindow(500, 300, 120, 100, FlagTitleBar, "Other");
  const Control box = OpenYesNo();
  Frame();
  ScreenWindow* boxWindow = BoxWindow(box);
  ClickAt(20, 20);  // the button under the box
  EXPECT_EQ(ControlSubmitted(under), 0);
  EXPECT_EQ(TestKitDrag(520, 305, 560, 350, 3), 1) << TestKitError();
  EXPECT_EQ(GetWindowX(other), 500) << "a title drag of another window does nothing";
  const struct {
    const char* what;
    void (*turn)();
  } turns[] = {
      {"Ctrl+Tab",
       [] {
         EXPECT_EQ(TestKitKeyDown(KeyLeftCtrl), 1);
         Tap(KeyTab);
         EXPECT_EQ(TestKitKeyUp(KeyLeftCtrl), 1);
       }},
      {"the right shoulder", [] { EXPECT_EQ(TestKitTapPad(PadRightShoulder), 1); }},
      {"the left shoulder", [] { EXPECT_EQ(TestKitTapPad(PadLeftShoulder), 1); }},
  };
  for (const auto& t : turns) {
    t.turn();
    EXPECT_EQ(GetActiveScreenWindow(), boxWindow) << t.what << " stays with the box";
    EXPECT_EQ(GetOpenScreenWindow(0), window) << t.what << " turns no window under it";
    EXPECT_EQ(GetOpenScreenWindow(1), other) << t.what;
    EXPECT_EQ(GetOpenScreenWindow(2), boxWindow) << t.what;
  }
  EXPECT_EQ(ControlSubmitted(box), 0);
  Tap(KeyEnter);
  EXPECT_EQ(GetActiveScreenWindow(), other) << "the highest window below takes over";
  EXPECT_EQ(ControlSubmitted(box), 1);
  TestKitDetachPad();
}

TEST_F(MessageBoxTest, TheCallbackMayOpenAnotherBoxCloseTheOwnerOrEndTheScreen) {
  enum { OpenAnother, CloseOwner, CloseItsWindow, RemoveItself, EndScreen };
  for (int32_t action : {OpenAnother, CloseOwner, CloseItsWindow, RemoveItself, EndScreen}) {
    SCOPED_TRACE(action);
    if (window == nullptr) window = OpenScreenWindow(40, 60, 400, 300, FlagTitleBar, "Again");
    struct Ground {
      ScreenWindow* owner;
      int32_t action;
      Control next;
      std::vector<int32_t> events;
    } ground = {window, action, 0, {}};
    const Control box = OpenYesNo();
    SetControlCallback(
        box,
        [](Control control, int32_t event, void* data) {
          auto* g = static_cast<Ground*>(data);
          g->events.push_back(event);
          if (g->action == OpenAnother)
            g->next = OpenMessageBox("Sure?", "Really?", YesNo, 2, 1, 1);
          if (g->action == CloseOwner) CloseScreenWindow(g->owner);
          if (g->action == CloseItsWindow) CloseScreenWindow(GetControlWindow(control));
          if (g->action == RemoveItself) RemoveControl(control);
          if (g->action == EndScreen) GfxCloseScreen();
        },
        &ground);
    Frame();
    Tap(KeyEnter);
    EXPECT_EQ(ground.events, std::vector<int32_t>{ControlEventSubmitted});
    if (action == OpenAnother) {
      EXPECT_EQ(GetModalScreenWindow(), GetControlWindow(ground.next));
      Tap(KeyEnter);
      EXPECT_EQ(GetControlValue(ground.next), 1) << "the second box took the second Enter";
      EXPECT_EQ(GetActiveScreenWindow(), window);
    }
    if (action == EndScreen) OpenScreen(ScreenWidth, ScreenHeight);
    Frame();
    EXPECT_EQ(GetControlType(box), 0) << "the first box is gone";
    EXPECT_EQ(GetModalScreenWindow(), nullptr);
    if (action == CloseOwner) window = nullptr;
  }
}

// Small screens: the text wraps to what the screen leaves and is cut to
// whole lines at the bottom, the buttons shrink to keep the row on it, and
// the whole box lies on the screen, its buttons in a row inside the client
// area, each wide enough for its caption.
TEST_F(MessageBoxTest, TheWindowFitsTheScreenWithTheTextWrappedAndCutToWholeLines) {
  std::string many;
  for (int32_t i = 0; i < 60; ++i) many += "many words ";
  const char* const wide[] = {"Again", "Close all", "Back"};
  const char* const longer[] = {"Save and quit", "Quit without saving", "Cancel"};
  const struct {
    int32_t width, height;
    const char* text;
    const char* const* buttons;
    int32_t count;
    bool cut;
  } cases[] = {
      {320, 200, many.c_str(), YesNo, 2, true},
      {320, 240, "Opened from the first box's callback. Again?", wide, 3, false},
      {400, 300, "Opened from the first box's callback. Again?", wide, 3, false},
      {320, 240, many.c_str(), Three, 3, true},
      {240, 400, "A long line of text that must wrap to this narrow screen.", Three, 3, false},
      {320, 240, "Quit the game now? Everything since the last save is lost.", longer, 3, false},
      {120, 200, "Quit the game now?", YesNo, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + ", " +
                 std::to_string(c.count) + " buttons");
    OpenScreen(c.width, c.height);
    const Control box = OpenMessageBox("Second question", c.text, c.buttons, c.count, 0, 1);
    ASSERT_NE(box, 0);
    ScreenWindow* w = BoxWindow(box);
    EXPECT_GE(GetWindowX(w), 0);
    EXPECT_GE(GetWindowY(w), 0);
    EXPECT_LE(GetWindowX(w) + GetWindowOuterWidth(w), c.width);
    EXPECT_LE(GetWindowY(w) + GetWindowOuterHeight(w), c.height);
    ControlRect text = {};
    ASSERT_EQ(GetControlRect(box, &text), 1);
    EXPECT_EQ(text.height % GfxTextLineHeight(), 0);
    EXPECT_LE(text.width, 400);
    if (c.cut) {
      EXPECT_GT(text.height, GfxTextLineHeight()) << "the text wraps";
      EXPECT_LT(text.height, 60 * GfxTextLineHeight());
    }
    const WindowControls* controls = ControlsOf(w);
    ASSERT_NE(controls, nullptr);
    ASSERT_EQ(controls->count, 1 + c.count);
    int32_t right = 0;
    for (int32_t i = 0; i < c.count; ++i) {
      ControlRect r = {};
      ASSERT_EQ(GetControlRect(controls->list[1 + i]->id, &r), 1);
      EXPECT_GE(r.x, i == 0 ? 12 : right + 8) << "button " << i;
      EXPECT_GE(r.width, GfxTextWidth(c.buttons[i]) + 8) << "button " << i;
      EXPECT_EQ(r.y, text.y + text.height + 12) << "button " << i;
      right = r.x + r.width;
    }
    EXPECT_LE(right, GetWindowClientWidth(w) - 12);
    CloseScreenWindow(w);
  }
  // Too small even for the narrowest box: it starts at the screen's edge.
  const struct { int32_t width, height; } tiny[] = {{60, 400}, {320, 40}};
  for (const auto& t : tiny) {
    OpenScreen(t.width, t.height);
    const Control box = OpenMessageBox("Sure?", "Quit the game?", Three, 3, 0, 2);
    ASSERT_NE(box, 0);
    ScreenWindow* w = BoxWindow(box);
    EXPECT_EQ(GetWindowX(w),
              GetWindowOuterWidth(w) > t.width ? 0 : (t.width - GetWindowOuterWidth(w)) / 2);
    EXPECT_EQ(GetWindowY(w),
              GetWindowOuterHeight(w) > t.height ? 0 : (t.height - GetWindowOuterHeight(w)) / 2);
    CloseScreenWindow(w);
  }
}

TEST_F(MessageBoxTest, PopupsOfOtherWindowsCloseAndTheBoxOwnPopupsWork) {
  const Control menu = CreateMenu(window);
  AddMenuItem(menu, 7, "Item", nullptr, 0);
  ASSERT_EQ(OpenContextMenu(menu, 10, 10), 1);
  Frame();
  const Control box = OpenYesNo();
  Frame();
  EXPECT_EQ(GetPopupCount(), 0) << "the other window's menu closed";
  EXPECT_EQ(OpenContextMenu(menu, 10, 10), 0) << "and cannot open under the box";
  const Control boxMenu = CreateMenu(BoxWindow(box));
  AddMenuItem(boxMenu, 9, "Copy", nullptr, 0);
  ASSERT_EQ(OpenContextMenu(boxMenu, 5, 5), 1);
  Frame();
  Tap(KeyDown);
  Tap(KeyEnter);
  EXPECT_EQ(GetControlValue(boxMenu), 9) << "the box's own menu took the keys";
  EXPECT_EQ(ControlSubmitted(box), 0);
  // The box closed while a popup of it is open takes the popup along.
  ASSERT_EQ(OpenContextMenu(boxMenu, 5, 5), 1);
  CloseScreenWindow(BoxWindow(box));
  EXPECT_EQ(GetPopupCount(), 0);
  Frame();
  EXPECT_EQ(GetActiveScreenWindow(), window);
}

// Every allocation and picture failing in turn: the box opens whole or not
// at all, and then leaves no window and no memory behind.
TEST_F(MessageBoxTest, AnyFailureWhileOpeningLeavesNothingBehind) {
  CreateLabel(window, 0, 0, 10, 10, "", AlignLeft);  // the handle tables, which stay
  Frame();
  const int64_t live = TestLiveAllocations();
  int32_t opened = 0;
  for (int64_t n = 1; n < 64; ++n) {
    SCOPED_TRACE(n);
    TestFailNth(FaultAlloc | FaultCreateSprite, n);
    const Control box = OpenMessageBox("Quit?", "Quit the game?", YesNo, 2, 0, 1);
    TestFailNth(0, 0);
    if (box != 0) {
      ++opened;
      ScreenWindow* boxWindow = GetControlWindow(box);
      EXPECT_EQ(GetControlWindow(FindControlByCaption(boxWindow, "No")), boxWindow) << "whole";
      EXPECT_EQ(GetActiveScreenWindow(), boxWindow);
      Frame();
      Tap(KeyEscape);
      EXPECT_EQ(GetControlValue(box), 1);
      Frame();
    }
    EXPECT_EQ(GetOpenScreenWindow(1), nullptr);
    EXPECT_EQ(GetActiveScreenWindow(), window);
    EXPECT_EQ(TestLiveAllocations(), live);
  }
  EXPECT_GT(opened, 0);
}

TEST_F(MessageBoxTest, BadCallsOpenNothing) {
  const char* const withNull[] = {"OK", nullptr};
  const struct {
    const char* what;
    const char* const* buttons;
    int32_t count, defaultButton, cancelButton;
    bool opens;
  } cases[] = {
      {"no buttons", nullptr, 2, 0, 1, false},
      {"none counted", YesNo, 0, 0, 0, false},
      {"four", Three, 4, 0, 1, false},
      {"negative count", YesNo, -1, 0, 0, false},
      {"default past the last", YesNo, 2, 2, 1, false},
      {"cancel past the last", YesNo, 2, 0, 2, false},
      {"default below -1", YesNo, 2, -2, 1, false},
      {"no default, no cancel", YesNo, 2, -1, -1, true},
      {"a null caption is empty", withNull, 2, 0, 1, true},
  };
  for (const auto& c : cases) {
    const Control box =
        OpenMessageBox("T", "Text", c.buttons, c.count, c.defaultButton, c.cancelButton);
    EXPECT_EQ(box != 0, c.opens) << c.what;
    EXPECT_EQ(GetOpenScreenWindow(1) != nullptr, c.opens) << c.what;
    if (box != 0) CloseScreenWindow(GetControlWindow(box));
    EXPECT_EQ(GetControlType(box), 0) << c.what;
  }
  EXPECT_EQ(GetActiveScreenWindow(), window);
}

}  // namespace
