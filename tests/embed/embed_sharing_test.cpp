// Keys and mouse buttons a game shares with the windows: a press is used or
// not as it lands, and its release, its repeats and its motion go with it,
// wherever the focus or the mouse went between them.
#include "embed_fixture.h"
#include "vantrel/controls.h"
#include "vantrel/layer.h"

namespace {

// A chat window over the scene, its line a text field, and no window active:
// the keys are the game's.
class EmbedSharingTest : public EmbedTest {
 public:
  void SetUp() override {
    EmbedTest::SetUp();
    chat = OpenScreenWindow(20, 30, 200, 80, FlagTitleBar, "Chat");
    line = CreateTextField(chat, 10, 10, 150, 20, 64);
    ASSERT_NE(line, 0u);
    DeactivateScreenWindows();
    Frame();
    ASSERT_EQ(IsKeyboardOwnedByWindows(), 0);
  }
  // A point on the text field, on the screen.
  static constexpr int LineX = 60;
  static constexpr int LineY = 65;

  ScreenWindow* chat = nullptr;
  Control line = 0;
};

TEST_F(EmbedSharingTest, AKeyHeldAcrossAMoveOfTheFocusIsReleasedToTheSideThatHadItsPress) {
  // The game walks on Right; a click on the line gives the line the keys.
  EXPECT_EQ(Key(SDL_SCANCODE_RIGHT, true), 0);
  EXPECT_EQ(Click(LineX, LineY), 2);
  Frame();
  ASSERT_EQ(GetFocusedControl(chat), line);
  ASSERT_EQ(IsKeyboardOwnedByWindows(), 1);
  EXPECT_EQ(Key(SDL_SCANCODE_RIGHT, true, true), 0) << "a repeat of the game's press";
  EXPECT_EQ(Key(SDL_SCANCODE_A, true), 1) << "typed into the line";
  EXPECT_EQ(Key(SDL_SCANCODE_RIGHT, false), 0) << "the game stops walking";
  // The line gives the keys back while A is held: its release is the line's.
  DeactivateScreenWindows();
  Frame();
  ASSERT_EQ(IsKeyboardOwnedByWindows(), 0);
  EXPECT_EQ(Key(SDL_SCANCODE_A, true, true), 1);
  EXPECT_EQ(Key(SDL_SCANCODE_A, false), 1);
  // Releases of presses never handed in are the game's, whoever has the keys.
  EXPECT_EQ(Key(SDL_SCANCODE_B, false), 0);
  EXPECT_EQ(Click(LineX, LineY), 2);
  Frame();
  EXPECT_EQ(Key(SDL_SCANCODE_C, false), 0);
  EXPECT_EQ(Key(SDL_SCANCODE_C, true, true), 0);
  SDL_Event outside{};
  outside.type = SDL_KEYDOWN;
  outside.key.keysym.scancode = static_cast<SDL_Scancode>(SDL_NUM_SCANCODES);
  EXPECT_EQ(VantrelSdlProcessEvent(&outside), 0) << "no key of SDL's";
  outside.type = SDL_KEYUP;
  EXPECT_EQ(VantrelSdlProcessEvent(&outside), 0);
}

// A menu whose focused control moves its value with the arrows takes them,
// and only them; one that does not leaves them to the game.
TEST_F(EmbedSharingTest, TheArrowsAreTheWindowsWhileTheFocusedControlTakesThem) {
  ScreenWindow* menu = OpenScreenWindow(240, 30, 140, 120, FlagTitleBar, "Menu");
  const Control resume = CreateButton(menu, 10, 10, 100, 20, "Resume");
  const Control levels = CreateListBox(menu, 10, 40, 100, 60);
  AddControlLine(levels, "Easy");
  AddControlLine(levels, "Hard");
  ASSERT_EQ(FocusControl(resume), 1);
  Frame();
  ASSERT_EQ(GetActiveScreenWindow(), menu);
  EXPECT_EQ(ControlsOwnArrows(), 0);
  EXPECT_EQ(IsKeyboardOwnedByWindows(), 0);
  EXPECT_EQ(Key(SDL_SCANCODE_DOWN, true), 0);
  EXPECT_EQ(Key(SDL_SCANCODE_DOWN, false), 0);
  Frame();
  ASSERT_EQ(FocusControl(levels), 1);
  EXPECT_EQ(ControlsOwnArrows(), 1);
  EXPECT_EQ(Key(SDL_SCANCODE_DOWN, true), 1);
  EXPECT_EQ(Key(SDL_SCANCODE_W, true), 0) << "not an arrow";
  const int32_t chosen = GetControlValue(levels);
  Frame();
  EXPECT_EQ(GetControlValue(levels), chosen + 1) << "the list took Down";
  EXPECT_EQ(Key(SDL_SCANCODE_DOWN, false), 1);
  EXPECT_EQ(Key(SDL_SCANCODE_W, false), 0);
  DeactivateScreenWindows();
  EXPECT_EQ(ControlsOwnArrows(), 0);
  HideScreenWindow(menu, 1);
  EXPECT_EQ(ControlsOwnArrows(), 0);
}

// The drag's keys are the windows' beyond the typing ones: the pick key on
// a focused source of the active window, Escape while the mouse carries an
// item, every key while the keys carry one; each release with its press.
TEST_F(EmbedSharingTest, TheDragsKeysAreTheWindowsWhileItWouldActOnThem) {
  ScreenWindow* bag = OpenScreenWindow(240, 30, 220, 120, FlagTitleBar, "Bag");
  const Control sword = CreateButton(bag, 10, 10, 60, 40, "Sword");
  const Control close = CreateButton(bag, 10, 60, 60, 20, "Close");
  const Control belt = CreateLabel(bag, 120, 10, 80, 60, "Belt", AlignCenter);
  ASSERT_EQ(SetControlDragSource(sword, "sword", "blade", 5), 1);
  ASSERT_EQ(SetControlDropTarget(belt, "sword"), 1);
  int32_t ox = 0, oy = 0;
  ASSERT_EQ(GetWindowClientOrigin(bag, &ox, &oy), 1);
  const int swordX = GetWindowX(bag) + ox + 40, swordY = GetWindowY(bag) + oy + 30;
  // On a control that is no source the pick key is the game's.
  ASSERT_EQ(FocusControl(close), 1);
  Frame();
  ASSERT_EQ(IsKeyboardOwnedByWindows(), 0);
  EXPECT_EQ(Key(SDL_SCANCODE_INSERT, true), 0);
  EXPECT_EQ(Key(SDL_SCANCODE_INSERT, false), 0);
  EXPECT_EQ(Key(SDL_SCANCODE_ESCAPE, true), 0);
  EXPECT_EQ(Key(SDL_SCANCODE_ESCAPE, false), 0);
  Frame();
  EXPECT_EQ(GetDragState(), 0);
  // On the sword it picks the item up; then the keys are the walk's.
  ASSERT_EQ(FocusControl(sword), 1);
  EXPECT_EQ(Key(SDL_SCANCODE_INSERT, true), 1);
  EXPECT_EQ(Key(SDL_SCANCODE_W, true), 0) << "no key of the drag";
  Frame();
  EXPECT_EQ(GetDragState(), 2);
  EXPECT_EQ(Key(SDL_SCANCODE_INSERT, false), 1);
  EXPECT_EQ(Key(SDL_SCANCODE_ESCAPE, true), 1);
  Frame();
  EXPECT_EQ(GetDragState(), 0);
  EXPECT_EQ(Key(SDL_SCANCODE_ESCAPE, false), 1) << "the release goes with its press";
  EXPECT_EQ(Key(SDL_SCANCODE_W, false), 0);
  // A button held on the sword: the pick key picks nothing up and is the game's.
  Move(swordX, swordY);
  EXPECT_EQ(Button(swordX, swordY, true), 1);
  Frame();
  EXPECT_EQ(Key(SDL_SCANCODE_INSERT, true), 0);
  Frame();
  EXPECT_EQ(GetDragState(), 0);
  EXPECT_EQ(Key(SDL_SCANCODE_INSERT, false), 0);
  // Moved past the threshold the mouse carries it, and Escape is the drag's.
  EXPECT_EQ(Move(swordX + 10, swordY), 1);
  Frame();
  ASSERT_EQ(GetDragState(), 1);
  EXPECT_EQ(Key(SDL_SCANCODE_INSERT, true), 0);
  EXPECT_EQ(Key(SDL_SCANCODE_ESCAPE, true), 1);
  Frame();
  EXPECT_EQ(GetDragState(), 0);
  EXPECT_EQ(Key(SDL_SCANCODE_ESCAPE, false), 1);
  EXPECT_EQ(Key(SDL_SCANCODE_INSERT, false), 0);
  EXPECT_EQ(Button(swordX + 10, swordY, false), 1);
  Frame();
}

// Where a button goes down and comes up, and whether each was used.
const struct ButtonCase {
  const char* name;
  Uint8 button;
  bool pressed;  // false: the press was never handed in
  SDL_Point down, up;
  int32_t downUsed, upUsed;
} kButtonCases[] = {
    {"left on the scene, up over the window", SDL_BUTTON_LEFT, true, {300, 200}, {200, 95}, 0, 0},
    {"left on the window, up on the scene", SDL_BUTTON_LEFT, true, {200, 95}, {300, 200}, 1, 1},
    {"middle on the window, up on the scene", SDL_BUTTON_MIDDLE, true, {200, 95}, {300, 200}, 1, 1},
    {"middle on the scene, up over the window",
     SDL_BUTTON_MIDDLE,
     true,
     {300, 200},
     {200, 95},
     0,
     0},
    {"an extra button up over the window alone", SDL_BUTTON_X1, false, {}, {200, 95}, 0, 0},
    {"right up over the window alone", SDL_BUTTON_RIGHT, false, {}, {200, 95}, 0, 0},
};

TEST_F(EmbedSharingTest, AButtonsReleaseGoesWhereItsPressWent) {
  for (const ButtonCase& c : kButtonCases) {
    SCOPED_TRACE(c.name);
    if (c.pressed) {
      Move(c.down.x, c.down.y);
      EXPECT_EQ(Button(c.down.x, c.down.y, true, c.button), c.downUsed);
    }
    Move(c.up.x, c.up.y);
    EXPECT_EQ(Button(c.up.x, c.up.y, false, c.button), c.upUsed);
    Frame();
  }
}

// While a menu is open the mouse is the popups': a press on the scene closes
// the menu and is not the game's, nor its release; after it the scene's
// presses are the game's again.
TEST_F(EmbedSharingTest, APressOnTheSceneWhileAMenuIsOpenClosesItAndIsUsed) {
  const Control menu = CreateMenu(chat);
  ASSERT_EQ(AddMenuItem(menu, 1, "Whisper", nullptr, 0), 1);
  ASSERT_EQ(OpenContextMenu(menu, 20, 20), 1);
  Frame();
  ASSERT_EQ(GetPopupCount(), 1);
  EXPECT_EQ(Move(320, 240), 1);
  EXPECT_EQ(Button(320, 240, true), 1);
  EXPECT_EQ(Button(320, 240, false), 1);
  Frame();
  EXPECT_EQ(GetPopupCount(), 0);
  EXPECT_EQ(ControlSubmitted(menu), 0) << "no choice";
  EXPECT_EQ(Click(320, 240), 0);
}

// While a message box is shown the game waits for its answer: the mouse
// over the scene, its keys and its typing are the windows'; once it is
// answered they are the game's again.
TEST_F(EmbedSharingTest, WhileAMessageBoxIsShownTheSceneMouseAndKeysAreUsed) {
  static const char* const answers[] = {"Yes", "No"};
  const Control box = OpenMessageBox("Quit?", "Quit the game?", answers, 2, 0, 1);
  ASSERT_NE(box, 0u);
  Frame();
  EXPECT_EQ(Move(600, 450), 1);
  EXPECT_EQ(Button(600, 450, true), 1);
  EXPECT_EQ(Button(600, 450, false), 1);
  EXPECT_EQ(Key(SDL_SCANCODE_W, true), 1);
  EXPECT_EQ(Key(SDL_SCANCODE_W, false), 1);
  EXPECT_EQ(Key(SDL_SCANCODE_RETURN, true), 1);
  EXPECT_EQ(Key(SDL_SCANCODE_RETURN, false), 1);
  Frame();
  EXPECT_EQ(ControlSubmitted(box), 1);
  EXPECT_EQ(GetControlValue(box), 0);
  Frame();
  DeactivateScreenWindows();
  Frame();
  EXPECT_EQ(Click(600, 450), 0);
  EXPECT_EQ(Key(SDL_SCANCODE_W, true), 0);
  EXPECT_EQ(Key(SDL_SCANCODE_W, false), 0);
}

// An item carried off a window by the mouse takes every press and motion
// until it is let go, a drop on the scene included: the game hears of it
// as a drop on the world, never as its own click. The target under it shows
// its highlight through the program's renderer. Carried by the keys, the
// keys are the windows' until it is dropped or put back.
TEST_F(EmbedSharingTest, ACarriedItemTakesTheMouseOrTheKeysUntilItIsLetGo) {
  const Control gem = CreateImage(chat, 10, 40, 30, 30, nullptr);
  ASSERT_EQ(SetControlDragSource(gem, "gem", "g", 1), 1);
  const Control pouch = CreateImage(chat, 100, 40, 60, 30, nullptr);  // (122, 90) on the screen
  ASSERT_EQ(SetControlDropTarget(pouch, "gem"), 1);
  uint32_t colors[ControlColorCount] = {};
  colors[ControlColorSelection] = 0x00C040u;
  SetControlColors(colors);
  static int32_t worldDrops = 0;
  worldDrops = 0;
  SetDragCallback([](const DragEvent* e, void*) { worldDrops += e->event == DragEventWorld; },
                  nullptr);
  Frame();
  EXPECT_EQ(Button(40, 100, true), 1);
  Frame();
  EXPECT_EQ(Move(150, 105), 1);
  Frame();
  ASSERT_EQ(GetDragState(), 1);
  EXPECT_EQ(Pixel(122, 110), 0x00C040u) << "the pouch's highlight";
  EXPECT_EQ(Pixel(181, 91), 0x00C040u);
  EXPECT_EQ(Move(300, 240), 1);
  Frame();
  EXPECT_EQ(Button(300, 240, true, SDL_BUTTON_RIGHT), 1) << "the right button cancels";
  EXPECT_EQ(Button(300, 240, false, SDL_BUTTON_RIGHT), 1);
  Frame();
  EXPECT_EQ(GetDragState(), 0);
  EXPECT_EQ(Button(300, 240, false), 1);
  Frame();
  // Carried again and let go over the scene: a drop on the world.
  EXPECT_EQ(Button(40, 100, true), 1);
  Frame();
  EXPECT_EQ(Move(300, 240), 1);
  Frame();
  EXPECT_EQ(Button(300, 240, false), 1);
  Frame();
  EXPECT_EQ(worldDrops, 1);
  EXPECT_EQ(Click(300, 240), 0) << "the scene's clicks are the game's again";
  Frame();
  // By the keys.
  RaiseScreenWindow(chat);
  ASSERT_EQ(FocusControl(gem), 1);
  Frame();
  Key(SDL_SCANCODE_INSERT, true);
  Key(SDL_SCANCODE_INSERT, false);
  Frame();
  ASSERT_EQ(GetDragState(), 2);
  EXPECT_EQ(IsKeyboardOwnedByWindows(), 1);
  EXPECT_EQ(Key(SDL_SCANCODE_RIGHT, true), 1);
  EXPECT_EQ(Key(SDL_SCANCODE_RIGHT, false), 1);
  EXPECT_EQ(Key(SDL_SCANCODE_ESCAPE, true), 1);
  EXPECT_EQ(Key(SDL_SCANCODE_ESCAPE, false), 1);
  Frame();
  EXPECT_EQ(GetDragState(), 0);
  SetDragCallback(nullptr, nullptr);
  SetControlColors(nullptr);
}

}  // namespace
