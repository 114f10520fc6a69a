// Buttons, check boxes and radio buttons: acting on a release over them,
// cancelling elsewhere, keys, radio groups, and their pictures in each state.
#include <vector>

#include "controls_fixture.h"

namespace {

// The bevel's four colors from the window's scheme, raised.
struct Bevel {
  uint32_t outerLight, innerLight, innerDark, outerDark;
};
// Taken from the scheme at each call instead of fixed numbers, so the tests follow the scheme's
// colors. The null asks for them without naming a window.
Bevel Raised() {
  return {GetWindowSchemeColor(nullptr, 9), GetWindowSchemeColor(nullptr, 1),
          GetWindowSchemeColor(nullptr, 10), GetWindowSchemeColor(nullptr, 11)};
}

class ButtonsTest : public ControlsTest {
 protected:
  // A 80 x 24 button at (10, 10) of the client area, read from the screen:
  // its outer and inner bevel at the top-left and bottom-right, and the face
  // in a corner of the inside that no caption reaches.
  static void ExpectButton(const Bevel& bevel, uint32_t face, const char* state) {
    // Names the state in each failure below, as the same five pixels are checked for several
    // states.
    SCOPED_TRACE(state);
    EXPECT_EQ(ClientPixel(10, 10), bevel.outerLight);
    EXPECT_EQ(ClientPixel(11, 11), bevel.innerLight);
    // The button covers x 10 to 89 and y 10 to 33, so its last pixel is (89, 33) and the inner
    // bevel ends one pixel before it.
    EXPECT_EQ(ClientPixel(88, 32), bevel.innerDark);
    EXPECT_EQ(ClientPixel(89, 33), bevel.outerDark);
    EXPECT_EQ(ClientPixel(14, 14), face);
  }
};

TEST_F(ButtonsTest, AButtonLooksItsStateAndActsOnAReleaseOverIt) {
  const Control button = CreateButton(window, 10, 10, 80, 24, "OK");
  const Bevel raised = Raised();
  // The sunken look is the raised one with its four colors in reverse order, so light and dark
  // change sides.
  const Bevel sunken = {raised.outerDark, raised.innerDark, raised.innerLight, raised.outerLight};
  Frame();
  ExpectButton(raised, ControlColor(ControlColorFace), "normal");
  // HoverAt and PressAt take screen points, hence the client area's offset; ClickAt and
  // ClientPixel take client points.
  HoverAt(ClientLeft + 50, ClientTop + 20);
  ExpectButton(raised, ControlColor(ControlColorHotFace), "hot");
  PressAt(ClientLeft + 50, ClientTop + 20);
  ExpectButton(sunken, ControlColor(ControlColorHotFace), "pressed");
  // The button is still held here, yet it must look raised and no longer hot, which tells the user
  // that letting go now does nothing.
  HoverAt(ClientLeft + 200, ClientTop + 200);
  ExpectButton(raised, ControlColor(ControlColorFace), "held, the mouse away");
  ReleaseLeft();
  EXPECT_EQ(ControlSubmitted(button), 0) << "released elsewhere: cancelled";
  PressAt(ClientLeft + 50, ClientTop + 20);
  HoverAt(ClientLeft + 200, ClientTop + 200);
  // Coming back with the button still held makes the press count again; only the place of the
  // release decides.
  HoverAt(ClientLeft + 51, ClientTop + 21);
  ReleaseLeft();
  EXPECT_EQ(ControlSubmitted(button), 1) << "back over it before the release";
  EnableControl(button, 0);
  // The mouse is taken off first, so the picture is that of a disabled button with nothing over
  // it.
  HoverAt(ClientLeft + 200, ClientTop + 200);
  ExpectButton(raised, ControlColor(ControlColorDisabledFace), "disabled");
  ClickAt(50, 20);
  EXPECT_EQ(ControlSubmitted(button), 0);
}

// A new window scheme and new control colors, then one repaint of every
// window: the button shows both in the next frame, with no call of its own.
TEST_F(ButtonsTest, RepaintingEveryWindowRedrawsAButtonInTheNewColors) {
  CreateButton(window, 10, 10, 80, 24, "OK");
  Frame();
  uint32_t scheme[ColorCount];
  for (int32_t i = 0; i < ColorCount; ++i) scheme[i] = GetWindowSchemeColor(nullptr, i);
  scheme[1] = Rgb(1, 2, 3);
  scheme[9] = Rgb(4, 5, 6);
  scheme[10] = Rgb(7, 8, 9);
  scheme[11] = Rgb(10, 11, 12);
  uint32_t colors[ControlColorCount];
  for (int32_t i = 0; i < ControlColorCount; ++i) colors[i] = ControlColor(i);
  colors[ControlColorFace] = Rgb(200, 100, 50);
  SetWindowColors(scheme);
  SetControlColors(colors);
  Frame();
  EXPECT_NE(ClientPixel(14, 14), colors[ControlColorFace]) << "drawn before any repaint";
  EXPECT_EQ(RepaintScreenWindows(), 1);
  Frame();
  ExpectButton({scheme[9], scheme[1], scheme[10], scheme[11]}, colors[ControlColorFace],
               "after the repaint");
  SetWindowColors(nullptr);
}

TEST_F(ButtonsTest, APressAndReleaseInsideOneFrameActsOnceAndKeysActWhenFocused) {
  int32_t calls = 0;
  const Control button = CreateButton(window, 10, 10, 80, 24, "OK");
  // The callback adds up the event codes instead of counting calls, so one comparison shows both
  // that the submission came and that no other event with a code above zero did.
  SetControlCallback(
      button, [](Control, int32_t event, void* data) { *static_cast<int32_t*>(data) += event; },
      &calls);
  ClickAt(50, 20);
  EXPECT_EQ(calls, ControlEventSubmitted);
  const struct {
    int32_t scanCode;
    int32_t acts;
  } keys[] = {{KeySpace, 1}, {KeyEnter, 1}, {KeyPadEnter, 1}, {KeyA, 0}, {KeyEscape, 0}};
  // The click's submission has not been read when Space is tapped, and the read still gives 1: it
  // is a latch and not a count. Reading clears it, which is why A and Escape give 0 after the keys
  // that act.
  for (const auto& key : keys) {
    Tap(key.scanCode);
    EXPECT_EQ(ControlSubmitted(button), key.acts) << key.scanCode;
  }
  // The press, two repeats and the release all reach the same frame. A button that acted on
  // repeats would do so here.
  TestKey(KeySpace, 1);
  TestKeyRepeat(KeySpace);
  TestKeyRepeat(KeySpace);
  TestKey(KeySpace, 0);
  Frame();
  EXPECT_EQ(ControlSubmitted(button), 1);
  EXPECT_EQ(ControlSubmitted(button), 0) << "a held key acts once";
}

TEST_F(ButtonsTest, ACheckBoxTogglesAndShowsItsTick) {
  const Control box = CreateCheckBox(window, 10, 10, 150, 20, "Sound");
  Frame();
  // The box is 13 x 13, centred in the height: rows 13 to 25. The tick
  // passes through (17, 22).
  EXPECT_EQ(ClientPixel(16, 19), ControlColor(ControlColorField));
  // This pixel is part of the tick: it has the field's color while the box is off and the text's
  // color after the click below.
  EXPECT_EQ(ClientPixel(15, 22), ControlColor(ControlColorField));
  ClickAt(100, 20);
  EXPECT_EQ(GetControlValue(box), 1) << "the caption is part of it";
  EXPECT_EQ(ControlChanged(box), 1);
  EXPECT_EQ(ClientPixel(15, 22), ControlColor(ControlColorText));
  Tap(KeySpace);
  EXPECT_EQ(GetControlValue(box), 0);
  // Any value but 0 is meant to switch the box on, and it reads back as 1, not 7.
  SetControlValue(box, 7);
  EXPECT_EQ(GetControlValue(box), 1);
  // The Space changed the box and nobody has asked since, so the latch is still set after the
  // program's own change. The second read shows that this change did not set it.
  EXPECT_EQ(ControlChanged(box), 1) << "from the Space";
  EXPECT_EQ(ControlChanged(box), 0) << "the program's own change tells nothing";
}

TEST_F(ButtonsTest, RadioButtonsOfAGroupHoldOneChoiceAndArrowsMoveIt) {
  const Control a = CreateRadioButton(window, 10, 10, 100, 20, "A", 1);
  const Control b = CreateRadioButton(window, 10, 30, 100, 20, "B", 1);
  const Control c = CreateRadioButton(window, 10, 50, 100, 20, "C", 1);
  const Control other = CreateRadioButton(window, 10, 70, 100, 20, "Other", 2);
  // Chosen in group 2 before anything happens in group 1, so that the check near the end can show
  // it was left alone.
  SetControlValue(other, 1);
  // The point lies in B, which covers y 30 to 49. The click also gives B the focus, which the
  // arrow keys below need.
  ClickAt(40, 40);
  EXPECT_EQ(GetControlValue(b), 1);
  EXPECT_EQ(ControlChanged(b), 1);
  // Each move starts where the one before it ended: from B down to C, down past the end to A, up
  // past the start to C, left to B, right to C. The order of the rows is therefore part of the
  // test.
  const struct {
    int32_t scanCode;
    Control chosen;
  } moves[] = {{KeyDown, c}, {KeyDown, a}, {KeyUp, c}, {KeyLeft, b}, {KeyRight, c}};
  for (const auto& move : moves) {
    Tap(move.scanCode);
    EXPECT_EQ(GetControlValue(move.chosen), 1) << move.scanCode;
    EXPECT_EQ(GetFocusedControl(window), move.chosen);
    EXPECT_EQ(ControlChanged(move.chosen), 1);
    // The sum catches both a second choice left on and a group with none.
    EXPECT_EQ(GetControlValue(a) + GetControlValue(b) + GetControlValue(c), 1);
  }
  EXPECT_EQ(GetControlValue(other), 1) << "another group keeps its choice";
  // A choice made by the program must clear the old one just as a click does.
  SetControlValue(a, 1);
  EXPECT_EQ(GetControlValue(c), 0);
  Frame();
  // The chosen one shows its dot at the ring's centre (6, 6 into the box).
  EXPECT_EQ(ClientPixel(16, 20), ControlColor(ControlColorText));
  // C starts at y 50, so its ring's centre is at y 60; the field's color there shows that its dot
  // was wiped.
  EXPECT_EQ(ClientPixel(16, 60), ControlColor(ControlColorField));
}

// A control made later lies on top: the mouse finds it first, and a control
// below it drawn again leaves it whole.
TEST_F(ButtonsTest, AControlDrawnAgainStaysUnderTheOnesMadeAfterIt) {
  // The two share x 60 to 109. The point (100, 25) lies in both and must find the later one; (20,
  // 25) lies in the first alone.
  const Control lower = CreateButton(window, 10, 10, 100, 30, "Lower");
  const Control upper = CreateButton(window, 60, 10, 100, 30, "Upper");
  Frame();
  EXPECT_EQ(GetControlAt(window, 100, 25), upper);
  EXPECT_EQ(GetControlAt(window, 20, 25), lower);
  ASSERT_EQ(ClientPixel(60, 10), Raised().outerLight) << "the upper one's left edge";
  // A new text makes the lower button draw again, straight across the shared part. The pixels
  // below lie on the upper one's left edge and would be painted over if it were not drawn after.
  SetControlText(lower, "Lower!");
  Frame();
  EXPECT_EQ(ClientPixel(60, 10), Raised().outerLight);
  EXPECT_EQ(ClientPixel(61, 25), Raised().innerLight);
}

// What one frame draws of many changes among overlapping controls looks as
// the whole client area drawn again: the controls above each change are
// drawn over it, however many there are and however scattered.
TEST_F(ButtonsTest, ChangesAmongOverlappingControlsLookAsTheWholeWindowDrawnAgain) {
  struct Case {
    const char* name;
    void (*make)(ScreenWindow* window, std::vector<Control>& made);
    void (*change)(const std::vector<Control>& made);
  };
  const Case cases[] = {
      {"a heap of 300, the bottom one changing",
       [](ScreenWindow* w, std::vector<Control>& made) {
         for (int32_t i = 0; i < 300; ++i)
           made.push_back(CreateButton(w, i * 7 % 64, i * 3 % 16, 120, 28, "OK"));
       },
       [](const std::vector<Control>& made) { SetControlText(made[0], "Cancel"); }},
      {"a heap with one in the middle hidden, one removed and one moved",
       [](ScreenWindow* w, std::vector<Control>& made) {
         for (int32_t i = 0; i < 40; ++i)
           made.push_back(CreateCheckBox(w, i * 5 % 90, i * 3 % 40, 110, 24, "Box"));
       },
       [](const std::vector<Control>& made) {
         HideControl(made[10], 1);
         RemoveControl(made[20]);
         MoveControl(made[5], 200, 200, 110, 24);
       }},
      // More changes far apart than the frame keeps rectangles for, with
      // untouched controls between them and wide ones lying over them.
      {"twelve changes scattered under wide controls",
       [](ScreenWindow* w, std::vector<Control>& made) {
         for (int32_t i = 0; i < 24; ++i)
           made.push_back(CreateButton(w, i % 6 * 64, i / 6 * 70, 50, 30, "B"));
         for (int32_t row = 0; row < 4; ++row)
           made.push_back(CreateLabel(w, 30, row * 70 + 20, 300, 20, "over", AlignLeft));
       },
       [](const std::vector<Control>& made) {
         for (int32_t i = 0; i < 24; i += 2) SetControlText(made[i], "C");
         MoveControl(made[1], 20, 250, 50, 30);
       }},
  };
  const auto capture = [] {
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < 300; ++y) {
      for (int32_t x = 0; x < 400; ++x) pixels.push_back(ClientPixel(x, y));
    }
    return pixels;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Control> made;
    c.make(window, made);
    Frame();
    c.change(made);
    Frame();
    const std::vector<uint32_t> drawn = capture();
    ASSERT_EQ(RepaintWindowClient(window), 1);
    Frame();
    EXPECT_TRUE(drawn == capture()) << "the frame's drawing differs from the whole window's";
    for (const Control control : made) RemoveControl(control);
    Frame();
  }
}

TEST_F(ButtonsTest, ADrawingThatCouldNotBeginIsTriedAgainNextFrame) {
  CreateButton(window, 10, 10, 80, 24, "OK");
  // Makes the next attempt to begin drawing fail, once. The button is not touched between the two
  // frames, so it must remember by itself that it still has to be drawn.
  TestFailNth(FaultBeginDraw, 1);
  Frame();
  EXPECT_NE(ClientPixel(10, 10), Raised().outerLight) << "its drawing failed";
  Frame();
  EXPECT_EQ(ClientPixel(10, 10), Raised().outerLight);
}

TEST_F(ButtonsTest, ControlsComeBackAfterTheWindowRepaintsAndRemovedOnesLeaveBackground) {
  const Control button = CreateButton(window, 10, 10, 80, 24, "OK");
  Frame();
  ASSERT_EQ(ClientPixel(10, 10), Raised().outerLight);
  // The resize paints the client area afresh and wipes the button, which has not changed itself
  // and must be drawn again all the same.
  ResizeScreenWindow(window, 300, 200);
  Frame();
  EXPECT_EQ(ClientPixel(10, 10), Raised().outerLight) << "drawn again over the new client area";
  MoveControl(button, 100, 100, 80, 24);
  Frame();
  // The old place must get the window's background back, or the button would leave its picture
  // behind.
  EXPECT_EQ(ClientPixel(10, 10), GetWindowSchemeColor(window, 0));
  EXPECT_EQ(ClientPixel(100, 100), Raised().outerLight);
  HideControl(button, 1);
  Frame();
  EXPECT_EQ(ClientPixel(100, 100), GetWindowSchemeColor(window, 0));
  // Shown and removed with no frame in between, so the removal meets a button that is waiting to
  // be drawn. The background below shows that it never was.
  HideControl(button, 0);
  RemoveControl(button);
  Frame();
  EXPECT_EQ(ClientPixel(100, 100), GetWindowSchemeColor(window, 0));
}

// Captions are what a person reads: fields, views and lists hold text of
// another kind, and a window's own controls are the only ones looked at.
TEST_F(ButtonsTest, ACaptionFindsTheFirstCaptionedControlOfTheWindow) {
  // The field and the view come first and both hold "OK", so a search that looked at them would
  // return one of them instead of the label.
  const Control field = CreateTextField(window, 10, 100, 100, 24, 20);
  SetControlText(field, "OK");
  const Control view = CreateTextView(window, 10, 130, 100, 60);
  AddControlLine(view, "OK");
  const Control label = CreateLabel(window, 10, 10, 80, 20, "OK", AlignLeft);
  const Control button = CreateButton(window, 10, 40, 80, 24, "OK");
  const Control check = CreateCheckBox(window, 10, 70, 80, 20, "Sound");
  const Control radio = CreateRadioButton(window, 200, 70, 80, 20, "Left", 1);
  ScreenWindow* other = OpenScreenWindow(300, 300, 100, 60, FlagTitleBar, "Other");
  const Control elsewhere = CreateButton(other, 5, 5, 60, 24, "Elsewhere");
  EXPECT_EQ(FindControlByCaption(window, "OK"), label) << "the first in creation order";
  // With the label gone the same search must move on to the next one made, the button.
  RemoveControl(label);
  EXPECT_EQ(FindControlByCaption(window, "OK"), button);
  HideControl(button, 1);
  EnableControl(check, 0);
  EXPECT_EQ(FindControlByCaption(window, "OK"), button) << "hidden ones count";
  EXPECT_EQ(FindControlByCaption(window, "Sound"), check) << "and disabled ones";
  EXPECT_EQ(FindControlByCaption(window, "Left"), radio);
  // The caption exists, but in the other window; the next line finds it there.
  EXPECT_EQ(FindControlByCaption(window, "Elsewhere"), 0u);
  EXPECT_EQ(FindControlByCaption(other, "Elsewhere"), elsewhere);
  // The match is exact: another case or a trailing space finds nothing. An empty caption, a null
  // one and a null window also give 0.
  const struct {
    ScreenWindow* window;
    const char* caption;
  } none[] = {{window, "ok"}, {window, "OK "}, {window, ""}, {window, nullptr}, {nullptr, "OK"}};
  for (const auto& c : none) EXPECT_EQ(FindControlByCaption(c.window, c.caption), 0u);
}

}  // namespace
