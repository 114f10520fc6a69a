// The cursor over controls: an I-beam where the mouse hovers over a text
// field that takes typing, the manager's own cursors everywhere else, and
// while a button is held the cursor the press found.
#include "controls_fixture.h"

namespace {

class ControlCursorTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    field = CreateTextField(window, 20, 20, 200, 24, 40);
    view = CreateTextView(window, 20, 60, 200, 80);
    button = CreateButton(window, 20, 160, 100, 24, "OK");
    ASSERT_TRUE(field && view && button);
  }
  // Hovers at a point of the client area: the cursor the frame chose, which
  // is also the picture on the screen with its hotspot there.
  static ::testing::AssertionResult ShowsAt(int32_t x, int32_t y, int32_t cursor) {
    HoverAt(ClientLeft + x, ClientTop + y);
    if (GetMouseCursor() != cursor)
      return ::testing::AssertionFailure() << "cursor " << GetMouseCursor() << ", not " << cursor;
    return CursorAt(cursor == CursorIBeam ? IBeamArt : ArrowArt, ClientLeft + x, ClientTop + y);
  }

  Control field = 0, view = 0, button = 0;
};

TEST_F(ControlCursorTest, AnIBeamOverATextFieldAndTheArrowElsewhere) {
  const struct {
    const char* what;
    int32_t x, y, cursor;
  } spots[] = {
      {"the field's middle", 120, 32, CursorIBeam},
      {"its top-left pixel", 20, 20, CursorIBeam},
      {"its bottom-right pixel", 219, 43, CursorIBeam},
      {"just right of it", 220, 32, CursorArrow},
      {"just below it", 120, 44, CursorArrow},
      {"a text view, which is read only", 100, 100, CursorArrow},
      {"a button", 50, 170, CursorArrow},
      {"no control", 300, 250, CursorArrow},
  };
  for (const auto& spot : spots) {
    EXPECT_TRUE(ShowsAt(spot.x, spot.y, spot.cursor)) << spot.what;
  }
  HoverAt(620, 470);
  EXPECT_EQ(GetMouseCursor(), CursorArrow) << "the background";
}

TEST_F(ControlCursorTest, ADisabledHiddenOrCoveredFieldShowsTheArrow) {
  EnableControl(field, 0);
  EXPECT_TRUE(ShowsAt(120, 32, CursorArrow)) << "disabled";
  EnableControl(field, 1);
  HideControl(field, 1);
  EXPECT_TRUE(ShowsAt(120, 32, CursorArrow)) << "hidden";
  HideControl(field, 0);
  EXPECT_TRUE(ShowsAt(120, 32, CursorIBeam)) << "shown again";
  // A button over the field takes the point: the control drawn last.
  const Control over = CreateButton(window, 100, 20, 40, 24, "Over");
  EXPECT_TRUE(ShowsAt(120, 32, CursorArrow)) << "under a button";
  RemoveControl(over);
  // Another window over the field.
  ScreenWindow* cover = OpenScreenWindow(100, 90, 100, 50, FlagTitleBar, "Cover");
  EXPECT_TRUE(ShowsAt(120, 32, CursorArrow)) << "under another window";
  CloseScreenWindow(cover);
  EXPECT_TRUE(ShowsAt(120, 32, CursorIBeam)) << "an inactive window's field too";
}

// Hovering only: a press held keeps the cursor it found, into the field or
// out of it, and the release chooses again where it happens.
TEST_F(ControlCursorTest, WhileAButtonIsHeldTheCursorStaysAsThePressFoundIt) {
  ASSERT_TRUE(ShowsAt(120, 32, CursorIBeam));
  ASSERT_EQ(TestKitMouseDown(ClientLeft + 120, ClientTop + 32, 1), 1) << TestKitError();
  EXPECT_TRUE(ShowsAt(300, 250, CursorIBeam)) << "selecting past the field";
  ASSERT_EQ(TestKitMouseUp(ClientLeft + 300, ClientTop + 250, 1), 1) << TestKitError();
  EXPECT_EQ(GetMouseCursor(), CursorArrow);

  ASSERT_EQ(TestKitMouseDown(ClientLeft + 300, ClientTop + 250, 1), 1) << TestKitError();
  EXPECT_TRUE(ShowsAt(120, 32, CursorArrow)) << "held from elsewhere";
  ASSERT_EQ(TestKitMouseUp(ClientLeft + 120, ClientTop + 32, 1), 1) << TestKitError();
  EXPECT_EQ(GetMouseCursor(), CursorIBeam);
}

}  // namespace
