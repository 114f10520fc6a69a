// Controls through the kit: windows found by name or caption, controls by
// caption and clicked there, controls that do not show, typing and holding
// keys in a field, and the gamepad.
#include <string>

#include "kit_fixture.h"

namespace {

// A toggle as games make them: the caption tells what a click will do.
void Toggle(Control control, int32_t event, void* data) {
  // Other events must not count or change the caption, or the click totals in the tests would be
  // off.
  if (event != ControlEventSubmitted) return;
  // The data pointer is the int32_t whose address was given to SetControlCallback, so that counter
  // must outlive the control's use.
  auto* clicks = static_cast<int32_t*>(data);
  ++*clicks;
  // Wrapping the text in a std::string compares the characters; == on two char pointers would
  // compare addresses. Any caption other than "Pause" becomes "Pause".
  SetControlText(control, std::string(GetControlText(control)) == "Pause" ? "Resume" : "Pause");
}

// A window "Panel" (named "panel") at (40, 60) with a 400 x 300 client area.
class ControlsKitTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    panel = OpenScreenWindow(40, 60, 400, 300, FlagTitleBar | FlagCollapsible, "Panel");
    ASSERT_NE(panel, nullptr);
    // Name and caption differ only in the case of the first letter, which lets the tests tell a
    // match by name from one by caption.
    ASSERT_EQ(SetWindowName(panel, "panel"), 1);
    pause = CreateButton(panel, 10, 10, 100, 30, "Pause");
    ASSERT_NE(pause, 0u);
    SetControlCallback(pause, Toggle, &clicks);
    ASSERT_EQ(TestKitRunFrames(1), 1);
  }
  ScreenWindow* panel = nullptr;
  Control pause = 0;
  int32_t clicks = 0;
};

TEST_F(ControlsKitTest, AButtonClickedByItsCaptionActsAndTakesItsNewCaption) {
  ASSERT_EQ(TestKitClickCaption(nullptr, "Pause"), 1) << TestKitError();
  EXPECT_EQ(clicks, 1);
  EXPECT_STREQ(GetControlText(pause), "Resume");
  // The same control is found under its new caption, so the search reads the current text and not
  // the one given at creation.
  EXPECT_EQ(TestKitFindControl(panel, "Resume"), pause);
  EXPECT_EQ(TestKitFindControl(nullptr, "Pause"), 0u);
  EXPECT_TRUE(ErrorSays("no control of a shown window has the caption \"Pause\""));
  EXPECT_EQ(TestKitFindControl(panel, "Pause"), 0u);
  EXPECT_TRUE(ErrorSays("no control of the window \"Panel\""));
  ASSERT_EQ(TestKitClickCaption(panel, "Resume"), 1) << TestKitError();
  EXPECT_STREQ(GetControlText(pause), "Pause");
  int32_t x = 0, y = 0;
  ASSERT_EQ(TestKitControlPoint(pause, &x, &y), 1);
  // The client area starts 2 right of and 20 below the window's corner (40, 60), so at (42, 80).
  // The button adds its own 10, and the middle of 100 x 30 counted from 0 is (49, 14), which gives
  // (101, 104).
  EXPECT_EQ(x, 42 + 10 + 49) << "the middle of the button";
  EXPECT_EQ(y, 80 + 10 + 14);
}

// Without a window the top one that has the caption is found.
TEST_F(ControlsKitTest, WindowsAreFoundByNameOrCaptionAndControlsFromTheTopDown) {
  // This caption equals the name of the other window, so a search for "panel" matches both and the
  // order of the two lookups decides.
  ScreenWindow* dialog = OpenScreenWindow(300, 200, 200, 100, FlagTitleBar, "panel");
  ASSERT_NE(dialog, nullptr);
  const Control ok = CreateButton(dialog, 10, 10, 80, 24, "Pause");
  EXPECT_EQ(TestKitFindWindow("panel"), panel) << "the name comes before a caption";
  EXPECT_EQ(TestKitFindWindow("Panel"), panel);
  EXPECT_EQ(TestKitFindControl(nullptr, "Pause"), ok) << "the dialog is on top";
  RaiseScreenWindow(panel);
  EXPECT_EQ(TestKitFindControl(nullptr, "Pause"), pause);
  HideScreenWindow(panel, 1);
  EXPECT_EQ(TestKitFindWindow("Panel"), panel) << "hidden windows are found too";
  EXPECT_EQ(TestKitFindControl(nullptr, "Pause"), ok) << "but not their controls";
  // Now two windows share the caption. The hidden panel counts as well, and the search fails with
  // a message instead of picking one.
  ScreenWindow* twin = OpenScreenWindow(0, 0, 50, 50, FlagTitleBar, "Panel");
  EXPECT_EQ(TestKitFindWindow("Panel"), nullptr);
  EXPECT_TRUE(ErrorSays("2 windows have the caption \"Panel\""));
  CloseScreenWindow(twin);
  EXPECT_EQ(TestKitFindWindow("Nobody"), nullptr);
  EXPECT_TRUE(ErrorSays("no window has the name or caption \"Nobody\""));
  EXPECT_EQ(TestKitFindWindow(nullptr), nullptr);
}

// Each case puts a button of a window of its own where no click can reach it.
TEST_F(ControlsKitTest, AControlThatDoesNotShowIsNotClicked) {
  // Each entry hides the button in one way and gives a part of the expected error. The client area
  // is 400 wide, so a button moved to x = 400 starts just past its right edge. The cover opened at
  // (80, 80) lies over (101, 104), the middle of the button where the click would land.
  const struct {
    const char* what;
    void (*hide)(ScreenWindow* window, Control button);
    const char* says;
  } cases[] = {
      {"hidden", [](ScreenWindow*, Control b) { HideControl(b, 1); }, "\"Go\" is hidden"},
      {"window hidden", [](ScreenWindow* w, Control) { HideScreenWindow(w, 1); },
       "the window of the button \"Go\" is hidden"},
      {"rolled up", [](ScreenWindow* w, Control) { CollapseScreenWindow(w, 1); }, "rolled up"},
      {"outside the client area", [](ScreenWindow*, Control b) { MoveControl(b, 400, 10, 50, 30); },
       "nothing of the button \"Go\" shows"},
      {"off the screen", [](ScreenWindow* w, Control) { MoveScreenWindow(w, 700, 60); },
       "nothing of the button"},
      {"covered", [](ScreenWindow*, Control) { OpenScreenWindow(80, 80, 100, 60, 0, "Cover"); },
       "the window \"Cover\" covers the button \"Go\" at (101, 104)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // From here on each round works only with the window and button it opens itself, not with
    // panel and pause from SetUp.
    ASSERT_EQ(WindowManagerStartup(), 1);
    ScreenWindow* window = OpenScreenWindow(40, 60, 400, 300, FlagTitleBar | FlagCollapsible, "W");
    const Control go = CreateButton(window, 10, 10, 100, 30, "Go");
    int32_t goes = 0;
    SetControlCallback(go, Toggle, &goes);
    c.hide(window, go);
    // The change gets a frame to take effect before the click is tried.
    ASSERT_EQ(TestKitRunFrames(1), 1);
    EXPECT_EQ(TestKitClickControl(go), 0);
    EXPECT_TRUE(ErrorSays(c.says));
    // A refused click must not reach the button at all, so the callback has not run.
    EXPECT_EQ(goes, 0);
  }
  // 0 is the value that stands for no control, the same one a failed search returns.
  EXPECT_EQ(TestKitClickControl(0), 0);
  EXPECT_TRUE(ErrorSays("0 is no control"));
}

TEST_F(ControlsKitTest, TextTypedIntoAClickedFieldAndAHeldBackspace) {
  const Control field = CreateTextField(panel, 10, 60, 300, 24, 256);
  ASSERT_EQ(TestKitClickControl(field), 1) << TestKitError();
  // The click has to give the field the focus first, as the typing below names no control and goes
  // to whichever has it.
  ASSERT_EQ(GetFocusedControl(panel), field);
  const std::string text = "Ünïcödé names: Zoë, Łukasz, 山田 and a long tail of words";
  ASSERT_EQ(TestKitType(text.c_str()), 1) << TestKitError();
  EXPECT_EQ(GetControlText(field), text);
  ASSERT_EQ(TestKitHoldKey(KeyBackspace, 4), 1);
  // One press and 4 repeats delete five characters, exactly the final "words". These are ASCII, so
  // five characters are also five bytes and substr cuts at the right place.
  EXPECT_EQ(GetControlText(field), text.substr(0, text.size() - 5)) << "a press and 4 repeats";
  ASSERT_EQ(TestKitTapKey(KeyEscape), 1);
  EXPECT_EQ(GetFocusedControl(panel), 0u);
}

// The pad moves the focus and acts, as controls_test's own virtual pad shows.
TEST_F(ControlsKitTest, APadPluggedInMovesTheFocusAndActs) {
  // Placed in the same row as the first button, so that a tilt to the right leads to it and
  // PadLeft leads back.
  const Control right = CreateButton(panel, 200, 10, 100, 30, "Right");
  ASSERT_EQ(TestKitAttachPad(), 1) << TestKitError();
  EXPECT_EQ(InputPadCount(), 1);
  // Only one pad can be plugged in at a time; a second attempt is refused until TestKitDetachPad.
  EXPECT_EQ(TestKitAttachPad(), 0);
  EXPECT_TRUE(ErrorSays("plugged in already"));
  // With nothing focused, the first A only takes the focus and does not click. That is why clicks
  // is 1 further down although A is tapped twice.
  ASSERT_EQ(TestKitTapPad(PadA), 1) << TestKitError();
  EXPECT_EQ(GetFocusedControl(panel), pause) << "A takes the first control";
  ASSERT_EQ(TestKitPadStick(30000, 0), 1);
  // Lets the stick go back to the middle, so the tilt is over before the focus is checked and the
  // next button is tapped.
  ASSERT_EQ(TestKitPadStick(0, 0), 1);
  EXPECT_EQ(GetFocusedControl(panel), right) << "the stick tilted right";
  ASSERT_EQ(TestKitTapPad(PadLeft), 1);
  EXPECT_EQ(GetFocusedControl(panel), pause);
  ASSERT_EQ(TestKitTapPad(PadA), 1);
  EXPECT_EQ(clicks, 1);
  ASSERT_EQ(TestKitPadDown(PadB), 1);
  EXPECT_EQ(InputPadButtonDown(PadB), 1);
  ASSERT_EQ(TestKitPadUp(PadB), 1);
  EXPECT_EQ(InputPadButtonDown(PadB), 0);
  // The count is one past the last valid button, the smallest number that must be refused.
  EXPECT_EQ(TestKitTapPad(PadButtonCount), 0);
  EXPECT_TRUE(ErrorSays("no pad button"));
  // SDL stick axes are signed 16-bit values that end at 32767, so 40000 can't be passed on and
  // must be refused, not cut.
  EXPECT_EQ(TestKitPadStick(40000, 0), 0);
  EXPECT_TRUE(ErrorSays("beyond the stick"));
  ASSERT_EQ(TestKitDetachPad(), 1);
  EXPECT_EQ(InputPadCount(), 0);
  ASSERT_EQ(TestKitAttachPad(), 1) << "and plugged in again";
}

// A control the program changed after the last frame shows in every picture
// taken before the next one, as the next frame draws it: the window's, and
// the screen's, which takes the windows again and leaves the rest as it was.
TEST_F(ControlsKitTest, APictureTakenBetweenFramesShowsAControlChangedSince) {
  const struct {
    const char* what;
    int32_t (*save)(ScreenWindow* window, const char* path);
  } pictures[] = {
      {"window", TestKitSaveWindow},
      {"screen", [](ScreenWindow*, const char* path) { return TestKitSaveScreen(path); }},
  };
  for (const auto& picture : pictures) {
    SCOPED_TRACE(picture.what);
    const std::string before = File(std::string(picture.what) + "-before.png");
    const std::string now = File(std::string(picture.what) + "-now.png");
    ASSERT_EQ(SetControlText(pause, "Pause"), 1);
    ASSERT_EQ(TestKitRunFrames(1), 1);
    ASSERT_EQ(picture.save(panel, before.c_str()), 1) << TestKitError();
    ASSERT_EQ(SetControlText(pause, "Resume"), 1);
    ASSERT_EQ(picture.save(panel, now.c_str()), 1) << TestKitError();
    EXPECT_NE(ReadPng(now).at, ReadPng(before).at) << "the new caption shows";
    ASSERT_EQ(TestKitRunFrames(1), 1);
    const std::string next = File(std::string(picture.what) + "-next.png");
    ASSERT_EQ(picture.save(panel, next.c_str()), 1) << TestKitError();
    EXPECT_EQ(ReadPng(now).at, ReadPng(next).at) << "as the next frame shows it";
  }
  ASSERT_EQ(SetControlText(pause, "Pause"), 1);
  EXPECT_EQ(TestKitCompareWindow(panel, File("window-before.png").c_str(), 0), 1) << TestKitError();
  EXPECT_EQ(TestKitCompareScreen(File("screen-before.png").c_str(), 0), 1) << TestKitError();
  ASSERT_EQ(SetControlText(pause, "Resume"), 1);
  EXPECT_EQ(TestKitCompareWindow(panel, File("window-before.png").c_str(), 0), 0);
  EXPECT_EQ(TestKitCompareScreen(File("screen-before.png").c_str(), 0), 0);
  EXPECT_EQ(TestKitCompareScreen(File("screen-now.png").c_str(), 0), 1) << TestKitError();
}

// What the game drew over the windows after UpdateScreenWindows stays in the
// screen's picture while no control waits to be drawn.
TEST_F(ControlsKitTest, TheScreenIsAsTheFrameLeftItWhileNothingWaits) {
  constexpr uint32_t Mark = Rgb(250, 20, 200);
  ASSERT_EQ(TestKitSetFrame(
                [](void*) {
                  GfxClear(0, 0, 0);
                  UpdateScreenWindows();
                  GfxBeginDraw(GfxScreenTarget());
                  GfxFillRect(60, 80, 8, 8, Mark);  // over the panel, after the windows
                  GfxEndDraw();
                  return int32_t{1};
                },
                nullptr),
            1);
  ASSERT_EQ(TestKitRunFrames(1), 1);
  ASSERT_EQ(TestKitSaveWindow(panel, File("panel.png").c_str()), 1) << TestKitError();
  ASSERT_EQ(TestKitSaveScreen(File("marked.png").c_str()), 1) << TestKitError();
  EXPECT_EQ(ReadPng(File("marked.png"))(62, 82), Mark);
}

}  // namespace

// A carry under way when the kit stops is gone at the next start: no state,
// no cancel told to the callback of the session before.
TEST_F(ControlsKitTest, AStopLeavesNoCarryForTheNextStart) {
  static int32_t told = 0;
  told = 0;
  ASSERT_EQ(SetControlDragSource(pause, "button", nullptr, 0), 1);
  SetDragCallback([](const DragEvent*, void*) { ++told; }, nullptr);
  int32_t x = 0, y = 0;
  ASSERT_EQ(TestKitControlPoint(pause, &x, &y), 1);
  ASSERT_EQ(TestKitMouseDown(x, y, 1), 1);
  ASSERT_EQ(TestKitMouseMove(x + 20, y), 1);
  ASSERT_EQ(GetDragState(), 1);
  const int32_t before = told;
  ASSERT_EQ(TestKitStop(), 1);
  ASSERT_EQ(TestKitStart(640, 480), 1);
  EXPECT_EQ(GetDragState(), 0);
  ScreenWindow* again = OpenScreenWindow(10, 10, 200, 100, FlagTitleBar, "Again");
  ASSERT_NE(CreateButton(again, 10, 10, 80, 24, "OK"), 0u);
  ASSERT_EQ(TestKitRunFrames(3), 1);
  EXPECT_EQ(told, before) << "the session before's cancel is not told";
  EXPECT_EQ(ControlsOwnKey(KeyEscape), 0);
}
