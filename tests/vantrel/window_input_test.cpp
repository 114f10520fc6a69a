/*
 * Feeds simulated mouse, wheel and keyboard input to two open windows and compares what their
 * handlers logged with the expected events. The Test functions queue input and Frame delivers it,
 * so input queued before one Frame call tests the order within a frame. Handlers append to the
 * shared eventLog, which tests clear once the setting up is done; Only picks out the event types a
 * test is about. Client coordinates are screen coordinates less the client corner, which is (42,
 * 80) for a and (402, 80) for b.
 */
#include <string>
#include <utility>
#include <vector>

#include "event_log.h"

namespace {

// Two framed windows with title bars, side by side, b opened last and active:
// a at (40, 60), client 300 x 200 from (42, 80); b at (400, 60), sizeable,
// client 200 x 150 from (402, 80).
class InputTest : public EventTest {
 protected:
  void SetUp() override {
    EventTest::SetUp();
    a = OpenScreenWindow(40, 60, 300, 200, FlagTitleBar, "A");
    b = OpenScreenWindow(400, 60, 200, 150, FlagTitleBar | FlagSizeable, "B");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    Listen(a);
    Listen(b);
    // The mouse is parked on the background, right of b and below both windows, and the log
    // cleared after that, so a test starts with no window hovered and no events from the opening.
    HoverAt(620, 420);
    eventLog.clear();
  }

  ScreenWindow* a = nullptr;
  ScreenWindow* b = nullptr;
};

// At (100, 150) the mouse is at 100 - 42 = 58 and 150 - 80 = 70 in a. The hover has a frame of its
// own before the press, so enter and motion come ahead of the change of activation, and b is told
// that it lost it before a is told that it got it.
TEST_F(InputTest, ClientEventsComeInClientCoordinatesWithTheUserData) {
  HoverAt(100, 150);
  PressAt(100, 150);
  ReleaseLeft();
  TestMouseButton(2, 1);
  Frame();
  TestMouseButton(2, 0);
  Frame();
  const std::vector<LoggedEvent> expected = {
      Ev(a, WindowEventMouseEnter, 58, 70), Ev(a, WindowEventMotion, 58, 70),
      Ev(b, WindowEventDeactivated),        Ev(a, WindowEventActivated),
      Ev(a, WindowEventPress, 58, 70, 1),   Ev(a, WindowEventRelease, 58, 70, 1),
      Ev(a, WindowEventPress, 58, 70, 2),   Ev(a, WindowEventRelease, 58, 70, 2),
  };
  EXPECT_EQ(eventLog, expected);
  for (const LoggedEvent& e : eventLog) EXPECT_EQ(e.userData, e.window) << e;
  EXPECT_EQ(Manager.windows.active, a) << "the press on the client area still activates";
  // The last slot is the top of the stacking.
  EXPECT_EQ(SlotOf(a), Manager.windows.capacity - 1) << "and raises";
}

TEST_F(InputTest, PressesAwayFromClientAreasGiveNoClientEvents) {
  // b's client ends before x = 402 + 200 = 602, so 603 is on its right frame; a's client starts at
  // x = 42, so 41 is on its left frame. Row 80 does belong to a's client area, yet a press there
  // takes hold of the window for a move.
  const struct {
    const char* where;
    int32_t x, y;
  } places[] = {
      {"a's title bar", 100, 70},   {"the client's top row, which moves the window", 100, 80},
      {"a's left frame", 41, 150},  {"b's sizeable right frame", 603, 150},
      {"the background", 620, 400},
  };
  for (const auto& p : places) {
    HoverAt(620, 470);
    eventLog.clear();
    HoverAt(p.x, p.y);
    Click(p.x, p.y);
    // Enter, leave and activation events are left out of the count, since a press on a title bar
    // or a frame may still cause them.
    EXPECT_EQ(Only({WindowEventPress, WindowEventRelease, WindowEventMotion}).size(), 0u)
        << p.where;
  }
}

// While captured, positions stay relative to a even outside it: (620, 470) gives 620 - 42 = 578
// and 470 - 80 = 390. Over b the motion and the release still go to a, and b hears its first
// motion with the move after the release.
TEST_F(InputTest, APressOnTheClientAreaCapturesTheMouseUntilItsRelease) {
  PressAt(100, 150);
  HoverAt(620, 470);  // the background
  EXPECT_EQ(IsMouseOwnedByWindows(), 1) << "held by the capture";
  HoverAt(450, 150);  // b's client area
  ReleaseLeft();
  HoverAt(460, 160);
  const std::vector<LoggedEvent> expected = {
      Ev(a, WindowEventMotion, 58, 70),      Ev(a, WindowEventPress, 58, 70, 1),
      Ev(a, WindowEventMotion, 578, 390),    Ev(a, WindowEventMotion, 408, 70),
      Ev(a, WindowEventRelease, 408, 70, 1), Ev(b, WindowEventMotion, 58, 80),
  };
  EXPECT_EQ(Only({WindowEventPress, WindowEventRelease, WindowEventMotion}), expected);
  EXPECT_EQ(Manager.events.capture, nullptr);
}

TEST_F(InputTest, TheEventsOfOneFrameComeInTheOrderOfTheInput) {
  // Three clicks wait in one frame, so each must be handled at its own position and not at the
  // last one. Here a press activates before the mouse enters the client area. A leave is told in
  // the coordinates of the window left behind: the third click is at 110 - 402 = -292 for b.
  ClicksInOneFrame({{100, 150}, {450, 150}, {110, 160}});
  // The mouse enters a client area before it moves there.
  const std::vector<LoggedEvent> expected = {
      Ev(b, WindowEventDeactivated),         Ev(a, WindowEventActivated),
      Ev(a, WindowEventMouseEnter, 58, 70),  Ev(a, WindowEventMotion, 58, 70),
      Ev(a, WindowEventPress, 58, 70, 1),    Ev(a, WindowEventRelease, 58, 70, 1),
      Ev(a, WindowEventDeactivated),         Ev(b, WindowEventActivated),
      Ev(a, WindowEventMouseLeave, 408, 70), Ev(b, WindowEventMouseEnter, 48, 70),
      Ev(b, WindowEventMotion, 48, 70),      Ev(b, WindowEventPress, 48, 70, 1),
      Ev(b, WindowEventRelease, 48, 70, 1),  Ev(b, WindowEventDeactivated),
      Ev(a, WindowEventActivated),           Ev(b, WindowEventMouseLeave, -292, 80),
      Ev(a, WindowEventMouseEnter, 68, 80),  Ev(a, WindowEventMotion, 68, 80),
      Ev(a, WindowEventPress, 68, 80, 1),    Ev(a, WindowEventRelease, 68, 80, 1),
  };
  EXPECT_EQ(eventLog, expected);
}

// b's right edge dragged left past its smallest width leaves the mouse over
// a's client area: the resize holds the mouse, so a sees nothing of it.
TEST_F(InputTest, AFrameDragHoldsTheMouseAwayFromTheWindows) {
  HoverAt(603, 150);
  PressAt(603, 150);
  // A drag by 303 to the left would take more than b's whole width, so the width stops at its
  // smallest while the mouse goes on to x = 300, which is over a.
  HoverAt(300, 150);
  ASSERT_EQ(b->outerWidth, 100) << "b at its smallest";
  EXPECT_EQ(IsMouseOwnedByWindows(), 1);
  ReleaseLeft();
  EXPECT_EQ(Only({WindowEventPress, WindowEventRelease, WindowEventMotion}).size(), 0u);
  // One more pixel of movement after the release is what gives a its first motion, at 301 - 42 =
  // 259.
  HoverAt(301, 150);
  EXPECT_EQ(Only({WindowEventMotion}), std::vector<LoggedEvent>{Ev(a, WindowEventMotion, 259, 70)});
}

TEST_F(InputTest, WheelNotchesGoToTheWindowUnderTheMouseAndUsedOnesDoNotBeep) {
  // A wheel event goes to the window under the mouse, title bar included, unlike presses and
  // motion. A notch that no handler answers with nonzero beeps, so three unused notches give three
  // beeps; over the background the answer of 1 is never asked for.
  const struct {
    const char* what;
    int32_t x, y;
    WindowInputHandler handler;
    int32_t answer;
    bool event;
    int64_t beeps;
  } cases[] = {
      {"used", 100, 150, LogEvent, 1, true, 0},
      {"not used", 100, 150, LogEvent, 0, true, 3},
      {"no handler", 100, 150, nullptr, 1, false, 3},
      {"over the title bar, used", 100, 70, LogEvent, 1, true, 0},
      {"the background", 620, 400, LogEvent, 1, false, 3},
  };
  for (const auto& c : cases) {
    SetWindowInputHandler(a, c.handler, a);
    handlerAnswer = c.answer;
    HoverAt(c.x, c.y);
    // Cleared after the hover, so that the wheel event stands apart from what the move caused.
    eventLog.clear();
    TestResetBeeps();
    TestMouseWheel(3);
    Frame();
    EXPECT_EQ(TestBeepCount(0), c.beeps) << c.what;
    const std::vector<LoggedEvent> wheel = Only({WindowEventWheel});
    ASSERT_EQ(wheel.size(), c.event ? 1u : 0u) << c.what;
    if (c.event) {
      EXPECT_EQ(wheel[0].notches, 3) << c.what;
      EXPECT_EQ(wheel[0].x, c.x - 42) << c.what;
      // Over the title bar y is negative: 70 - 80 = -10.
      EXPECT_EQ(wheel[0].y, c.y - 80) << c.what;
    }
  }
}

TEST_F(InputTest, KeysAndTextGoToTheActiveWindowThatAsksForThem) {
  SetWindowKeyInput(b, 1);
  EXPECT_EQ(IsKeyboardOwnedByWindows(), 1);
  TestKey(30, 1);
  TestKey(30, 0);
  TestKey(48, 1);
  // The second character takes two bytes in UTF-8, and the text must arrive whole in one event.
  TestText("h\xC3\xA9");
  Frame();
  std::vector<LoggedEvent> expected = {
      Key(b, WindowEventKeyDown, 30),
      Key(b, WindowEventKeyUp, 30),
      Key(b, WindowEventKeyDown, 48),
      {b, WindowEventText, 0, 0, 0, 0, 0, "h\xC3\xA9", nullptr},
  };
  EXPECT_EQ(eventLog, expected);
  EXPECT_EQ(InputKeyDown(48), 1) << "the program's own snapshot is kept";
  // This release waits for the first Frame below. By then a is active, so b does not hear it and
  // the first silent case stays empty.
  TestKey(48, 0);

  // The cases run in order and build on each other: b asks for keys throughout, is brought back to
  // the front by the second case, and is still hidden in the third.
  const struct {
    const char* why;
    void (*arrange)(ScreenWindow* a, ScreenWindow* b);
  } silent[] = {
      {"a, now active, does not ask", [](ScreenWindow* a, ScreenWindow*) { RaiseScreenWindow(a); }},
      {"b is active but hidden",
       [](ScreenWindow*, ScreenWindow* b) {
         RaiseScreenWindow(b);
         HideScreenWindow(b, 1);
       }},
      {"no window is active", [](ScreenWindow*, ScreenWindow*) { ActivateScreenWindow(nullptr); }},
  };
  for (const auto& s : silent) {
    s.arrange(a, b);
    eventLog.clear();
    TestKey(30, 1);
    TestText("x");
    Frame();
    TestKey(30, 0);
    Frame();
    EXPECT_EQ(Only({WindowEventKeyDown, WindowEventKeyUp, WindowEventText}).size(), 0u) << s.why;
    EXPECT_EQ(IsKeyboardOwnedByWindows(), 0) << s.why;
  }
}

TEST_F(InputTest, OwnershipFollowsTheMouseAcrossADragAndAPressOnTheBackground) {
  EXPECT_EQ(GetActiveScreenWindow(), b);
  EXPECT_EQ(GetScreenWindowAtPoint(100, 150), a);
  EXPECT_EQ(GetScreenWindowAtPoint(620, 420), nullptr);
  EXPECT_EQ(IsMouseOwnedByWindows(), 0) << "over the background";
  HoverAt(100, 150);
  EXPECT_EQ(IsMouseOwnedByWindows(), 1) << "over a";

  // A move by the title bar, let go off the screen's right edge.
  PressAt(100, 70);
  HoverAt(639, 479);
  EXPECT_EQ(IsMouseOwnedByWindows(), 1) << "during the move";
  EXPECT_EQ(GetActiveScreenWindow(), a);
  ReleaseLeft();
  HoverAt(10, 10);
  EXPECT_EQ(IsMouseOwnedByWindows(), 0) << "after the move, over the background";

  // A press on the background stays the game's, over windows or not.
  PressAt(10, 10);
  // A press on the background takes the activation from a and gives it to no window.
  EXPECT_EQ(GetActiveScreenWindow(), nullptr);
  EXPECT_EQ(IsMouseOwnedByWindows(), 0) << "held on the background";
  // Unlike a press on a client area, one on the background captures nothing, so ownership follows
  // whatever lies under the mouse while the button is still down.
  HoverAt(450, 150);
  EXPECT_EQ(IsMouseOwnedByWindows(), 1) << "over b, though the press began outside";
  HoverAt(10, 10);
  EXPECT_EQ(IsMouseOwnedByWindows(), 0);
  ReleaseLeft();

  // The same point over b counted as owned a few lines up; the failed read alone makes the
  // difference.
  TestFailAlways(FaultReadMouse, 1);
  HoverAt(450, 150);
  EXPECT_EQ(IsMouseOwnedByWindows(), 0) << "a mouse that cannot be read is over nothing";
}

// A chat line: text is added, Backspace takes the last character off, and
// Enter sends the line.
struct ChatLine {
  std::string line;
  std::vector<std::string> sent;
};

// Serves as a window's input handler, with the ChatLine passed as its user data. Anything but a
// key down returns before the scan code is looked at. A repeated key arrives as a key down too, so
// holding Backspace goes on deleting. The exchange hands the line over and leaves an empty one for
// the next text.
int32_t TypeInChat(ScreenWindow*, const WindowInput* input, void* userData) {
  auto* chat = static_cast<ChatLine*>(userData);
  if (input->type == WindowEventText) chat->line += input->text;
  if (input->type != WindowEventKeyDown) return 1;
  if (input->scanCode == KeyBackspace && !chat->line.empty()) chat->line.pop_back();
  if (input->scanCode == KeyEnter) chat->sent.push_back(std::exchange(chat->line, ""));
  return 1;
}

// A key typed as the desktop sends it: down, its text, up.
void Type(int32_t key, const char* text) {
  // Nothing is delivered until the caller runs Frame, so several calls can share one frame.
  TestKey(key, 1);
  TestText(text);
  TestKey(key, 0);
}

TEST_F(InputTest, TextAndKeysTypedInOneFrameComeInTheOrderTyped) {
  SetWindowKeyInput(b, 1);
  Type(KeyA, "a");
  Type(KeyB, "b");
  TestKey(KeyEnter, 1);
  TestKey(KeyEnter, 0);
  Frame();
  const std::vector<LoggedEvent> expected = {
      Key(b, WindowEventKeyDown, KeyA),
      Text(b, "a"),
      Key(b, WindowEventKeyUp, KeyA),
      Key(b, WindowEventKeyDown, KeyB),
      Text(b, "b"),
      Key(b, WindowEventKeyUp, KeyB),
      Key(b, WindowEventKeyDown, KeyEnter),
      Key(b, WindowEventKeyUp, KeyEnter),
  };
  EXPECT_EQ(eventLog, expected);

  ChatLine chat;
  SetWindowInputHandler(b, TypeInChat, &chat);
  Type(KeyH, "h");
  Type(KeyI, "i");
  TestKey(KeyEnter, 1);
  // If text came after the keys of its frame, Enter would send an empty line and "hix" would be
  // left over.
  Type(KeyX, "x");  // typed before Enter comes up: the next line
  TestKey(KeyEnter, 0);
  Frame();
  EXPECT_EQ(chat.sent, std::vector<std::string>{"hi"});
  EXPECT_EQ(chat.line, "x");
}

TEST_F(InputTest, AHeldKeyRepeatsForTheWindowButIsPressedOnce) {
  SetWindowKeyInput(b, 1);
  TestKey(KeyBackspace, 1);
  Frame();
  TestKeyRepeat(KeyBackspace);
  TestKeyRepeat(KeyBackspace);
  Frame();
  // Reading a press uses it up, so the second call answers 0. The press was made a frame earlier
  // and is still there to be read; the repeats since then have added none.
  EXPECT_EQ(InputKeyPressed(KeyBackspace), 1) << "the press, once";
  EXPECT_EQ(InputKeyPressed(KeyBackspace), 0);
  TestKeyRepeat(KeyBackspace);
  TestKey(KeyBackspace, 0);
  Frame();
  EXPECT_EQ(InputKeyPressed(KeyBackspace), 0) << "auto-repeat is no press";
  const std::vector<LoggedEvent> expected = {
      Key(b, WindowEventKeyDown, KeyBackspace),    Key(b, WindowEventKeyDown, KeyBackspace, 1),
      Key(b, WindowEventKeyDown, KeyBackspace, 1), Key(b, WindowEventKeyDown, KeyBackspace, 1),
      Key(b, WindowEventKeyUp, KeyBackspace),
  };
  EXPECT_EQ(eventLog, expected);

  // A text field deletes one character per repeat.
  ChatLine chat{"abcde", {}};
  SetWindowInputHandler(b, TypeInChat, &chat);
  TestKey(KeyBackspace, 1);
  // The key down and three repeats delete four of the five characters.
  for (int i = 0; i < 3; i++) TestKeyRepeat(KeyBackspace);
  Frame();
  EXPECT_EQ(chat.line, "a");
  TestKey(KeyBackspace, 0);
  Frame();
}

TEST_F(InputTest, AKeyHeldWhenTheFocusCameDoesNotRepeat) {
  SetWindowKeyInput(b, 1);
  // The key goes down while the focus is away, so the window never hears that press. Repeats alone
  // must not reach it as key downs.
  TestFocus(0);
  TestKey(KeyRight, 1);
  TestFocus(1);
  TestKeyRepeat(KeyRight);
  TestKeyRepeat(KeyRight);
  Frame();
  EXPECT_EQ(Only({WindowEventKeyDown, WindowEventKeyUp}).size(), 0u);
}

// Logs the client size in place of the mouse position, which shows that the window already has its
// new size when it paints. The default painter still does the painting.
int32_t LogPaint(ScreenWindow* window, int32_t event, int32_t clientX, int32_t clientY) {
  eventLog.push_back(
      Ev(window, event, GetWindowClientWidth(window), GetWindowClientHeight(window)));
  return DefaultClientPainter(window, event, clientX, clientY);
}

TEST_F(InputTest, ActivationAndResizingTellTheHandler) {
  RaiseScreenWindow(a);
  // Raising the window that is already active tells nobody anything.
  RaiseScreenWindow(a);
  PressAt(620, 420);
  ReleaseLeft();
  SetWindowEventHandler(a, LogPaint);
  // The resize repaints first and reports afterwards, and leaves a inactive.
  ResizeScreenWindow(a, 250, 120);
  PressAt(603, 150);  // b's right edge, by 20
  HoverAt(623, 150);
  ReleaseLeft();
  const std::vector<LoggedEvent> expected = {
      Ev(b, WindowEventDeactivated),       Ev(a, WindowEventActivated),
      Ev(a, WindowEventDeactivated),       Ev(a, WindowEventPaint, 250, 120),
      Ev(a, WindowEventResized, 250, 120), Ev(b, WindowEventActivated),
      Ev(b, WindowEventResized, 220, 150),
  };
  EXPECT_EQ(
      Only({WindowEventActivated, WindowEventDeactivated, WindowEventPaint, WindowEventResized}),
      expected);
}

}  // namespace
