// Input through the kit as a window and its controls hear it: presses,
// clicks within a frame, drags within one frame and across frames, a double
// click, the wheel, keys held with auto-repeat, typed text, the pad; the
// game's own frame function; and calls the kit refuses.
#include <string>

#include "kit_fixture.h"
#include "vantrel/layer.h"

namespace {

// Drives a headless screen through the test kit and checks what one window hears. InputTest opens
// the window and registers Hear, which stores each event in the fixture's Heard; a case makes a
// kit call, which runs its frames before it returns, and then looks at Heard, the window or the
// polled input state. A refused call returns 0, and its message has to be checked before the next
// kit call, since one that succeeds clears it. The last case does without the fixture, as it needs
// the kit with no screen.
struct Heard {
  std::vector<WindowInput> events;  // their text is only valid during the call
  std::vector<std::string> texts;
  int32_t moves = 0;
  int32_t Count(int32_t type) const {
    int32_t n = 0;
    for (const WindowInput& e : events) n += e.type == type;
    return n;
  }
  // Searches from the newest event back and gives null when none of that type came. The result
  // points into events, which the next event may reallocate, so use it before the next kit call.
  const WindowInput* Last(int32_t type) const {
    for (auto e = events.rbegin(); e != events.rend(); ++e)
      if (e->type == type) return &*e;
    return nullptr;
  }
};

// No piece of text begins or ends inside a character.
bool WholeCharacters(const std::string& piece) {
  for (size_t at = 0; at < piece.size();) {
    int32_t length = 0;
    // Relies on the decoder giving 0xFFFD for a cut sequence. A real U+FFFD would count as broken
    // too, so the texts typed here must not hold one.
    if (GfxNextCodePoint(piece.c_str() + at, static_cast<int32_t>(piece.size() - at), &length) ==
        0xFFFD)
      return false;
    at += static_cast<size_t>(length);
  }
  return true;
}

int32_t Hear(ScreenWindow*, const WindowInput* input, void* data) {
  auto* heard = static_cast<Heard*>(data);
  heard->events.push_back(*input);
  if (input->type == WindowEventMoved) ++heard->moves;
  if (input->type == WindowEventText) heard->texts.emplace_back(input->text);
  return 1;
}

// A framed window at (100, 80) with a 300 x 200 client area from (102, 100)
// on the screen, its title bar 2 to 20 pixels down, hearing its events.
class InputTest : public KitTest {
 protected:
  static constexpr int32_t ClientLeft = 102;
  static constexpr int32_t ClientTop = 100;
  static constexpr int32_t TitleY = 88;

  void SetUp() override {
    KitTest::SetUp();
    window = OpenScreenWindow(100, 80, 300, 200, FlagTitleBar | FlagCollapsible, "Input");
    ASSERT_NE(window, nullptr);
    // The window is handed a pointer to a member of the fixture. That holds because TearDown stops
    // the kit before the fixture, and heard with it, is destroyed.
    SetWindowInputHandler(window, Hear, &heard);
    ASSERT_EQ(GetWindowClientOrigin(window, &originX, &originY), 1);
    // The cases build their positions on these constants, so they are checked against the real
    // frame first: 100 + 2 = 102 and 80 + 20 = 100. A frame of another thickness stops the setup
    // here.
    ASSERT_EQ(ClientLeft, GetWindowX(window) + originX);
    ASSERT_EQ(ClientTop, GetWindowY(window) + originY);
  }
  ScreenWindow* window = nullptr;
  Heard heard;
  int32_t originX = 0, originY = 0;
};

TEST_F(InputTest, PressesAndReleasesComeWhereTheyWereMadeEachInItsFrame) {
  ASSERT_EQ(TestKitMouseDown(ClientLeft + 30, ClientTop + 40, 2), 1) << TestKitError();
  const WindowInput* press = heard.Last(WindowEventPress);
  ASSERT_NE(press, nullptr);
  EXPECT_EQ(press->button, 2);
  // The handler gets client coordinates: the press at (132, 140) on the screen less the client
  // corner (102, 100) is (30, 40). InputMouseX below gives screen coordinates.
  EXPECT_EQ(press->x, 30);
  EXPECT_EQ(press->y, 40);
  EXPECT_EQ(heard.Count(WindowEventRelease), 0) << "held until its own call";
  ASSERT_EQ(TestKitMouseUp(ClientLeft + 50, ClientTop + 60, 2), 1);
  const WindowInput* release = heard.Last(WindowEventRelease);
  ASSERT_NE(release, nullptr);
  EXPECT_EQ(release->x, 50);
  EXPECT_EQ(release->y, 60);
  ASSERT_EQ(TestKitMouseMove(ClientLeft + 5, ClientTop + 6), 1);
  EXPECT_EQ(heard.Last(WindowEventMotion)->x, 5);
  EXPECT_EQ(InputMouseX(), ClientLeft + 5);
}

TEST_F(InputTest, AClickPressesAndReleasesWithinOneFrame) {
  int32_t frames = 0;
  // The lambda captures nothing, so it converts to a plain function pointer and reaches the
  // counter through data. It replaces the kit's own frame and therefore has to update the windows
  // itself.
  ASSERT_EQ(TestKitSetFrame(
                [](void* data) {
                  ++*static_cast<int32_t*>(data);
                  GfxClear(0, 0, 0);
                  return UpdateScreenWindows();
                },
                &frames),
            1);
  ASSERT_EQ(TestKitClick(ClientLeft + 10, ClientTop + 10, 1), 1) << TestKitError();
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(heard.Count(WindowEventPress), 1);
  EXPECT_EQ(heard.Count(WindowEventRelease), 1);
  EXPECT_EQ(InputMouseButton(1), 0) << "the frame's snapshot has it up again";
}

TEST_F(InputTest, ADragWithinOneFrameAndOneAcrossFramesMoveTheWindowByTheTitleBar) {
  // From (150, 88) to (200, 118) is a shift of (50, 30), which takes the window from (100, 80) to
  // (150, 110). The second drag starts where the first ended, still on the title bar, and shifts
  // it by (-80, -20) to (70, 90).
  ASSERT_EQ(TestKitDragInFrame(150, TitleY, 200, TitleY + 30), 1) << TestKitError();
  EXPECT_EQ(GetWindowX(window), 150);
  EXPECT_EQ(GetWindowY(window), 110);
  heard.moves = 0;
  ASSERT_EQ(TestKitDrag(200, TitleY + 30, 120, TitleY + 10, 4), 1) << TestKitError();
  EXPECT_EQ(GetWindowX(window), 70);
  EXPECT_EQ(GetWindowY(window), 90);
  EXPECT_EQ(heard.moves, 4) << "a step a frame";
  EXPECT_EQ(TestKitDrag(120, TitleY, 130, TitleY, 0), 0);
  EXPECT_TRUE(ErrorSays("0 steps"));
}

// The game raises one window and opens another on frames of its own while
// the player drags the input window by its title bar, as a chat message or a
// popup would: the dragged window follows to the end, the others stay.
TEST_F(InputTest, ADragKeepsItsWindowWhileTheGameRaisesAndOpensOthers) {
  struct Game {
    int32_t frames = 0;
    ScreenWindow* chat = nullptr;
    ScreenWindow* popup = nullptr;
  } game;
  game.chat = OpenScreenWindow(300, 200, 200, 150, FlagTitleBar, "Chat");
  ASSERT_NE(game.chat, nullptr);
  ASSERT_EQ(RaiseScreenWindow(window), 1);
  auto frame = [](void* data) {
    auto* g = static_cast<Game*>(data);
    ++g->frames;
    if (g->frames == 3) RaiseScreenWindow(g->chat);
    if (g->frames == 5) g->popup = OpenScreenWindow(150, 60, 200, 100, FlagTitleBar, "Popup");
    GfxClear(79, 101, 125);
    UpdateScreenWindows();
    GfxFlip(0);
    return 1;
  };
  ASSERT_EQ(TestKitSetFrame(frame, &game), 1);
  ASSERT_EQ(TestKitDrag(200, TitleY, 280, TitleY + 60, 8), 1) << TestKitError();
  EXPECT_EQ(GetWindowX(window), 180);
  EXPECT_EQ(GetWindowY(window), 140);
  EXPECT_EQ(GetWindowX(game.chat), 300);
  EXPECT_EQ(GetWindowY(game.chat), 200);
  ASSERT_NE(game.popup, nullptr);
  EXPECT_EQ(GetWindowX(game.popup), 150);
  EXPECT_EQ(GetWindowY(game.popup), 60);
  EXPECT_EQ(GetActiveScreenWindow(), game.popup) << "the game's raises stand";
  ASSERT_EQ(TestKitSetFrame(nullptr, nullptr), 1);
}

TEST_F(InputTest, ADoubleClickOnTheTitleBarRollsTheWindowUpAndBack) {
  ASSERT_EQ(TestKitDoubleClick(200, TitleY), 1) << TestKitError();
  EXPECT_EQ(IsWindowCollapsed(window), 1);
  ASSERT_EQ(TestKitDoubleClick(200, TitleY), 1);
  EXPECT_EQ(IsWindowCollapsed(window), 0);
  ASSERT_EQ(TestKitClick(200, TitleY, 1), 1);
  ASSERT_EQ(TestKitClick(300, TitleY, 1), 1);
  EXPECT_EQ(IsWindowCollapsed(window), 0) << "two clicks far apart are no double click";
}

TEST_F(InputTest, WheelNotchesComeWhereThePointerIs) {
  ASSERT_EQ(TestKitWheel(ClientLeft + 20, ClientTop + 20, -3), 1);
  const WindowInput* wheel = heard.Last(WindowEventWheel);
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(wheel->notches, -3);
}

TEST_F(InputTest, KeysTapsAndHoldsReachTheWindowWithTheirRepeats) {
  SetWindowKeyInput(window, 1);
  ASSERT_EQ(TestKitTapKey(KeyA), 1) << TestKitError();
  EXPECT_EQ(heard.Count(WindowEventKeyDown), 1);
  EXPECT_EQ(heard.Count(WindowEventKeyUp), 1);
  // Drops the tap's events, so the counts below belong to the hold: one first press and 3 repeats
  // make 4 key-downs.
  heard.events.clear();
  ASSERT_EQ(TestKitHoldKey(KeyRight, 3), 1);
  int32_t repeats = 0;
  for (const WindowInput& e : heard.events) repeats += e.type == WindowEventKeyDown && e.repeat;
  EXPECT_EQ(heard.Count(WindowEventKeyDown), 4);
  EXPECT_EQ(repeats, 3);
  EXPECT_EQ(heard.Count(WindowEventKeyUp), 1);
  ASSERT_EQ(TestKitKeyDown(KeyLeftShift), 1);
  EXPECT_EQ(InputKeyDown(KeyLeftShift), 1);
  ASSERT_EQ(TestKitKeyUp(KeyLeftShift), 1);
  EXPECT_EQ(InputKeyDown(KeyLeftShift), 0);
}

// Text in pieces no longer than a desktop's event, cut between characters,
// and spread over frames when a frame would drop it.
TEST_F(InputTest, TypedTextComesWholeInPiecesThatEndAtCharacters) {
  SetWindowKeyInput(window, 1);
  std::string text = "Grüße aus Köln, €€€ und 😀 dazu!";
  // Four doublings turn the 43 bytes of UTF-8 into 688. At 31 bytes a piece or fewer that takes at
  // least 23 pieces, and with characters of one to four bytes a cut made by byte count alone could
  // split one.
  for (int i = 0; i < 4; ++i) text += text;
  ASSERT_GT(text.size(), 255u);
  ASSERT_EQ(TestKitType(text.c_str()), 1) << TestKitError();
  std::string typed;
  for (const std::string& piece : heard.texts) {
    EXPECT_LE(piece.size(), 31u);
    EXPECT_TRUE(WholeCharacters(piece)) << piece;
    typed += piece;
  }
  EXPECT_EQ(typed, text);
  EXPECT_EQ(TestKitType(""), 1);
  EXPECT_EQ(TestKitType(nullptr), 0);
}

TEST_F(InputTest, TheGamesFrameRunsForEveryFrameAndEndingItFailsTheCall) {
  struct Game {
    int32_t frames = 0;
    int32_t endAt = 3;
  } game;
  // The result depends on the count alone: frames 1 and 2 go on, frame 3 ends the run. The first
  // call uses up two, so the end falls in frame 1 of the next call's 5, and the count staying at 3
  // shows that the other four did not run.
  auto frame = [](void* data) {
    auto* g = static_cast<Game*>(data);
    ++g->frames;
    UpdateScreenWindows();
    return g->frames == g->endAt ? 0 : 1;
  };
  ASSERT_EQ(TestKitSetFrame(frame, &game), 1);
  EXPECT_EQ(TestKitRunFrames(2), 1);
  EXPECT_EQ(TestKitRunFrames(5), 0);
  EXPECT_TRUE(ErrorSays("frame 1 of 5"));
  EXPECT_EQ(game.frames, 3);
  EXPECT_EQ(TestKitRunFrames(-1), 0);
  ASSERT_EQ(TestKitSetFrame(nullptr, nullptr), 1);
  ASSERT_EQ(TestKitSetBackground(Rgb(1, 2, 3)), 1);
  ASSERT_EQ(TestKitRunFrames(1), 1);
  EXPECT_EQ(GfxReadPixel(GfxScreenTarget(), 630, 470), Rgb(1, 2, 3)) << "the kit's own frame";
  EXPECT_EQ(game.frames, 3);
}

// What a person cannot do, and calls made from inside a frame.
TEST_F(InputTest, InputThatCannotBeMadeFailsAndSaysWhy) {
  // Positions run from 0 to 639 and from 0 to 479, so 640 and 480 are the first ones refused. The
  // drag starts on the screen and only ends off it, which is enough to refuse the whole call.
  const struct {
    const char* says;
    int32_t (*call)();
  } cases[] = {
      {"(640, 10) is off the 640 x 480 screen", [] { return TestKitClick(640, 10, 1); }},
      {"(-1, 0) is off the", [] { return TestKitMouseMove(-1, 0); }},
      {"(10, 480) is off the", [] { return TestKitDragInFrame(10, 10, 10, 480); }},
      {"(0, -5) is off the", [] { return TestKitWheel(0, -5, 1); }},
      {"3 is no mouse button", [] { return TestKitMouseDown(10, 10, 3); }},
      {"0 is no mouse button", [] { return TestKitClick(10, 10, 0); }},
      {"0x7F is no scan code", [] { return TestKitTapKey(0x7F); }},
      {"-1 repeats", [] { return TestKitHoldKey(KeyA, -1); }},
      {"no pad is plugged in", [] { return TestKitTapPad(PadA); }},
      {"no pad is plugged in", [] { return TestKitDetachPad(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    EXPECT_EQ(c.call(), 0);
    EXPECT_TRUE(ErrorSays(c.says));
  }
  EXPECT_EQ(heard.events.size(), 0u) << "nothing reached the window";
  EXPECT_EQ(TestKitRunFrames(1), 1);
  EXPECT_STREQ(TestKitError(), "") << "a call that succeeds clears the message";

  // Static, so that the lambda can reach it without a capture. The message is copied inside the
  // frame, because the outer call succeeds and clears it.
  static std::string nested;
  ASSERT_EQ(TestKitSetFrame(
                [](void*) {
                  if (TestKitClick(10, 10, 1) == 0) nested = TestKitError();
                  return UpdateScreenWindows();
                },
                nullptr),
            1);
  EXPECT_EQ(TestKitRunFrames(1), 1);
  EXPECT_NE(nested.find("inside a frame"), std::string::npos) << nested;
}

// Plain TEST leaves out KitTest's SetUp, so no screen is open. The refused start opens none
// either, and stopping then still returns 1.
TEST(KitWithoutScreenTest, CallsThatNeedAScreenSaySoAndStopIsHarmless) {
  EXPECT_EQ(TestKitClick(10, 10, 1), 0);
  EXPECT_TRUE(ErrorSays("no screen is open"));
  EXPECT_EQ(TestKitRunFrames(1), 0);
  EXPECT_EQ(TestKitStart(0, 10), 0);
  EXPECT_TRUE(ErrorSays("0 x 10"));
  EXPECT_EQ(TestKitStop(), 1);
}

}  // namespace
