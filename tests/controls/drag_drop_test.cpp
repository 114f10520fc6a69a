// Drag and drop: the threshold that keeps a click a click, drops on targets
// that take the item and on ones that refuse it, on the world, every way a
// drag is canceled, sources, targets and windows that go mid-drag (from the
// program and from inside its callback), payloads of no bytes and of a
// mebibyte, the drag picture, highlight and cursor as the screen shows
// them, and the walk by keys and pad from one window to another.
#include "controls/drag_drop.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "controls_fixture.h"

namespace {

struct Heard {
  int32_t event;
  Control sourceControl;
  DragArea sourceArea;
  Control targetControl;
  DragArea targetArea;
  std::string type;
  std::string bytes;
  int32_t size;
  int32_t accepts;
  int32_t x, y;
};

// The fixture's window holds a sword button (a source), a belt that takes
// swords and potions and a bag that takes potions only; a chest window to
// the right has a rectangle that takes swords.
class DragDropTest : public ControlsTest {
 protected:
  static constexpr int32_t SwordX = ClientLeft + 50;  // the sword's middle on the screen
  static constexpr int32_t SwordY = ClientTop + 40;
  static constexpr int32_t BeltX = ClientLeft + 240;
  static constexpr int32_t BeltY = ClientTop + 50;
  static constexpr int32_t BagX = ClientLeft + 240;
  static constexpr int32_t BagY = ClientTop + 150;
  static constexpr int32_t ChestLeft = 462;  // the chest's client area on the screen
  static constexpr int32_t ChestTop = 320;

  void SetUp() override {
    ControlsTest::SetUp();
    sword = CreateButton(window, 20, 20, 60, 40, "Sword");
    belt = CreateLabel(window, 200, 20, 80, 60, "Belt", AlignCenter);
    bag = CreateLabel(window, 200, 120, 80, 60, "Bag", AlignCenter);
    ASSERT_EQ(SetControlDragSource(sword, "sword", "blade", 5), 1);
    ASSERT_EQ(SetControlDropTarget(belt, "potion,sword"), 1);
    ASSERT_EQ(SetControlDropTarget(bag, "potion"), 1);
    chest = OpenScreenWindow(460, 300, 160, 100, FlagTitleBar, "Chest");
    ASSERT_NE(chest, nullptr);
    const ControlRect slot = {10, 10, 60, 60};
    chestSlot = AddWindowDropTarget(chest, &slot, "sword");
    ASSERT_NE(chestSlot, 0u);
    ActivateScreenWindow(window);
    SetDragCallback(Record, this);
    Frame();
  }
  void TearDown() override {
    SetDragCallback(nullptr, nullptr);
    SetDragHoldTime(0);
    SetDragPickKey(KeyInsert);
    ControlsTest::TearDown();
  }

  static void Record(const DragEvent* event, void* data) {
    auto* test = static_cast<DragDropTest*>(data);
    const char* bytes = static_cast<const char*>(event->bytes);
    test->heard.push_back({event->event, event->sourceControl, event->sourceArea,
                           event->targetControl, event->targetArea, event->type,
                           bytes != nullptr ? std::string(bytes, event->size) : std::string(),
                           event->size, event->accepts, event->x, event->y});
    if (test->onEvent) test->onEvent(*event);
  }

  std::vector<int32_t> Events() const {
    std::vector<int32_t> events;
    for (const Heard& h : heard) events.push_back(h.event);
    return events;
  }

  // A press on the sword and a move past the threshold, each in a frame of its own.
  static void PickSwordUp() {
    PressAt(SwordX, SwordY);
    HoverAt(SwordX + 10, SwordY);
    ASSERT_EQ(GetDragState(), 1);
  }

  Control sword = 0, belt = 0, bag = 0;
  ScreenWindow* chest = nullptr;
  DragArea chestSlot = 0;
  std::vector<Heard> heard;
  std::function<void(const DragEvent&)> onEvent;
};

TEST_F(DragDropTest, AMoveOfFourPixelsOrLessStaysAClickAndMoreStartsADrag) {
  struct Case {
    int32_t dx, dy;
    bool drags;
  };
  const Case cases[] = {{3, 0, false}, {0, -3, false}, {4, 0, false}, {2, 2, false},
                        {5, 0, true},  {0, 5, true},   {-3, 4, true}, {3, 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
    heard.clear();
    PressAt(SwordX, SwordY);
    HoverAt(SwordX + c.dx, SwordY + c.dy);
    EXPECT_EQ(GetDragState(), c.drags ? 1 : 0);
    ReleaseLeft();
    EXPECT_EQ(ControlSubmitted(sword), c.drags ? 0 : 1) << "a click acts, a drag does not";
    // Let go over the sword, which is no target: the drag was canceled.
    EXPECT_EQ(Events(), c.drags ? std::vector<int32_t>{DragEventCanceled} : std::vector<int32_t>{});
    EXPECT_EQ(GetDragState(), 0);
    // The press of the next case is no double click.
    Controls.lastClick = 0;
  }
}

TEST_F(DragDropTest, ALetGoDropsOnATargetThatTakesTheTypeAndNowhereElse) {
  struct Case {
    const char* name;
    int32_t x, y;
    std::vector<int32_t> events;
    Control target;
  };
  const Case cases[] = {
      {"the belt takes swords",
       BeltX,
       BeltY,
       {DragEventEnter, DragEventDrop, DragEventDropped},
       belt},
      {"the bag takes potions only",
       BagX,
       BagY,
       {DragEventEnter, DragEventLeave, DragEventCanceled},
       0},
      {"a title bar is no target", 200, 70, {DragEventCanceled}, 0},
      {"a source is no target of its own", SwordX + 8, SwordY, {DragEventCanceled}, 0},
      {"the background is the world", 630, 20, {DragEventWorld}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    heard.clear();
    ASSERT_EQ(TestKitDrag(SwordX, SwordY, c.x, c.y, 4), 1) << TestKitError();
    EXPECT_EQ(Events(), c.events);
    EXPECT_EQ(GetDragState(), 0);
    EXPECT_EQ(ControlSubmitted(sword), 0);
    EXPECT_EQ(IsMouseOwnedByWindows(), 1) << "the let-go is no click of the game's";
    ASSERT_FALSE(heard.empty());
    const Heard& last = heard.back();
    EXPECT_EQ(last.sourceControl, sword);
    EXPECT_EQ(last.targetControl, c.target);
    EXPECT_EQ(last.type, "sword");
    EXPECT_EQ(last.bytes, "blade");
    EXPECT_EQ(last.x, c.x);
    EXPECT_EQ(last.y, c.y);
    if (c.target != 0) {
      EXPECT_EQ(heard[0].accepts, 1);
      EXPECT_EQ(heard[1].targetControl, belt) << "the target heard the drop first";
    }
  }
  EXPECT_TRUE(IsWindowActive(window)) << "windows under the drag were not activated";
  // Made a target too, it takes its own item: the drop and then the dropped.
  ASSERT_EQ(SetControlDropTarget(sword, "sword"), 1);
  heard.clear();
  ASSERT_EQ(TestKitDrag(SwordX, SwordY, SwordX + 8, SwordY, 4), 1) << TestKitError();
  ASSERT_EQ(Events(), (std::vector<int32_t>{DragEventEnter, DragEventDrop, DragEventDropped}));
  EXPECT_EQ(heard[1].targetControl, sword);
  EXPECT_EQ(heard[2].sourceControl, sword);
  EXPECT_EQ(heard[2].targetControl, sword);
}

TEST_F(DragDropTest, APressAndDragInOneFrameAndADropBetweenFramesCountAsSlowOnes) {
  // Press, move and let go all between two frames, onto the belt: it hears
  // its enter before the drop, as after a slow drag.
  ASSERT_EQ(TestKitDragInFrame(SwordX, SwordY, BeltX, BeltY), 1) << TestKitError();
  ASSERT_EQ(Events(), (std::vector<int32_t>{DragEventEnter, DragEventDrop, DragEventDropped}));
  EXPECT_EQ(heard[0].targetControl, belt);
  EXPECT_EQ(heard[0].accepts, 1);
  EXPECT_EQ(heard[0].x, BeltX);
  EXPECT_EQ(ControlSubmitted(sword), 0);
  // A press and a move in one frame, then the last move and the let-go in the next.
  heard.clear();
  MoveMouseTo(SwordX, SwordY);
  TestMouseButton(1, 1);
  MoveMouseTo(SwordX + 20, SwordY);
  Frame();
  EXPECT_EQ(GetDragState(), 1);
  MoveMouseTo(ChestLeft + 30, ChestTop + 30);
  TestMouseButton(1, 0);
  Frame();
  ASSERT_EQ(Events(), (std::vector<int32_t>{DragEventEnter, DragEventDrop, DragEventDropped}));
  EXPECT_EQ(heard[0].targetArea, chestSlot);
  EXPECT_EQ(heard[1].targetArea, chestSlot);
  EXPECT_EQ(heard[1].x, ChestLeft + 30);
  EXPECT_TRUE(IsWindowActive(window)) << "the chest under the drop did not rise";
}

TEST_F(DragDropTest, EveryWayOfCancelingTellsTheSourceAndKeepsTheLetGoFromTheWindows) {
  struct Case {
    const char* name;
    std::function<void()> cancel;
  };
  const Case cases[] = {
      {"Escape", [] { Tap(KeyEscape); }},
      {"the right button",
       [] {
         TestMouseButton(2, 1);
         Frame();
       }},
      {"the program", [] { EXPECT_EQ(CancelDrag(), 1); }},
      {"the source removed",
       [this] { EXPECT_EQ(SetControlDragSource(sword, nullptr, nullptr, 0), 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    heard.clear();
    PickSwordUp();
    HoverAt(BeltX, BeltY);
    c.cancel();
    Frame();
    EXPECT_EQ(GetDragState(), 0);
    EXPECT_EQ(Events(), (std::vector<int32_t>{DragEventEnter, DragEventLeave, DragEventCanceled}));
    // The let-go of the held button reaches nobody: no click, no rise of the chest.
    HoverAt(ChestLeft + 5, ChestTop + 5);
    TestMouseButton(2, 0);
    ReleaseLeft();
    EXPECT_EQ(ControlSubmitted(sword), 0);
    EXPECT_TRUE(IsWindowActive(window));
    EXPECT_EQ(heard.size(), 3u);
    ASSERT_EQ(SetControlDragSource(sword, "sword", "blade", 5), 1);
  }
}

TEST_F(DragDropTest, ASourceThatGoesMidDragEndsItAndATargetThatGoesOnlyLeaves) {
  struct Case {
    const char* name;
    std::function<void()> take;
    std::vector<int32_t> events;  // by the next frame
    int32_t carried;              // the item still carried then
    std::vector<int32_t> after;   // and after the let-go on the belt's place
  };
  ScreenWindow* pack = nullptr;
  bool packOpen = false;
  Control apple = 0;
  const std::vector<int32_t> canceled = {DragEventEnter, DragEventLeave, DragEventCanceled};
  const std::vector<int32_t> left = {DragEventEnter, DragEventLeave};
  const Case cases[] = {
      {"the source's window closed",
       [&] {
         CloseScreenWindow(pack);
         packOpen = false;
       },
       canceled, 0, canceled},
      {"the source's window hidden", [&] { HideScreenWindow(pack, 1); }, canceled, 0, canceled},
      {"the source's window rolled up", [&] { CollapseScreenWindow(pack, 1); }, canceled, 0,
       canceled},
      {"the source removed", [&] { RemoveControl(apple); }, canceled, 0, canceled},
      {"the source hidden", [&] { HideControl(apple, 1); }, canceled, 0, canceled},
      {"the source disabled", [&] { EnableControl(apple, 0); }, canceled, 0, canceled},
      {"the target under the mouse removed",
       [&] { RemoveControl(belt); },
       left,
       1,
       {DragEventEnter, DragEventLeave, DragEventCanceled}},
      {"the target under the mouse hidden",
       [&] { HideControl(belt, 1); },
       left,
       1,
       {DragEventEnter, DragEventLeave, DragEventCanceled}},
      {"the target under the mouse disabled",
       [&] { EnableControl(belt, 0); },
       left,
       1,
       {DragEventEnter, DragEventLeave, DragEventCanceled}},
      {"the target's window closed under the mouse",
       [&] { CloseScreenWindow(window); },
       left,
       1,
       {DragEventEnter, DragEventLeave, DragEventWorld}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    heard.clear();
    // The window stays until the last case closes it; a removed belt comes back.
    if (GetControlWindow(belt) == nullptr) belt = CreateLabel(window, 200, 20, 80, 60, "Belt", 0);
    HideControl(belt, 0);
    EnableControl(belt, 1);
    ASSERT_EQ(SetControlDropTarget(belt, "fruit"), 1);
    pack = OpenScreenWindow(300, 400, 120, 70, FlagTitleBar, "Pack");
    packOpen = true;
    apple = CreateImage(pack, 0, 0, 40, 40, nullptr);
    ASSERT_EQ(SetControlDragSource(apple, "fruit", "red", 3), 1);
    Frame();
    ASSERT_EQ(TestKitMouseDown(310, 430, 1), 1);
    HoverAt(BeltX, BeltY);
    ASSERT_EQ(GetDragState(), 1);
    c.take();
    Frame();
    EXPECT_EQ(GetDragState(), c.carried);
    EXPECT_EQ(Events(), c.events);
    ControlRect at = {};
    EXPECT_EQ(GetDragPictureRect(&at), c.carried);
    if (c.carried != 0) {
      // Nothing there takes it now but the world, once the window went.
      const bool world = c.after.back() == DragEventWorld;
      EXPECT_EQ(GetMouseCursor(), world ? CursorArrow : CursorNo);
      EXPECT_EQ(heard.back().targetControl, belt) << "the leave names the target";
      EXPECT_EQ(heard.back().x, BeltX);
    }
    ReleaseLeft();
    EXPECT_EQ(Events(), c.after) << "the let-go drops on nothing that went";
    EXPECT_EQ(GetDragState(), 0);
    if (packOpen) CloseScreenWindow(pack);
  }
}

// Closing the source's window ends the carry at once, so that nothing asks
// after it (the state, the keys, the picture); the program hears it at the
// next frame's drawing step, as every drag event.
TEST_F(DragDropTest, ACarryWhoseSourcesWindowClosesEndsAtOnceAndIsToldAtTheNextFrame) {
  ScreenWindow* pack = OpenScreenWindow(300, 400, 120, 70, FlagTitleBar, "Pack");
  const Control apple = CreateImage(pack, 0, 0, 40, 40, nullptr);
  ASSERT_EQ(SetControlDragSource(apple, "fruit", "red", 3), 1);
  Frame();
  ASSERT_EQ(TestKitMouseDown(310, 430, 1), 1);
  HoverAt(BeltX, BeltY);
  ASSERT_EQ(GetDragState(), 1);
  heard.clear();
  ASSERT_EQ(CloseScreenWindow(pack), 1);
  EXPECT_EQ(GetDragState(), 0);
  EXPECT_EQ(ControlsOwnKey(KeyEscape), 0);
  ControlRect at = {};
  EXPECT_EQ(GetDragPictureRect(&at), 0);
  EXPECT_TRUE(heard.empty()) << "told from the frame, not from the close";
  Frame();
  EXPECT_EQ(Events(), (std::vector<int32_t>{DragEventLeave, DragEventCanceled}));
  EXPECT_EQ(heard.back().type, "fruit");
  EXPECT_EQ(heard.back().bytes, "red") << "the payload outlived its source";
  heard.clear();
  ReleaseLeft();
  EXPECT_TRUE(Events().empty()) << "the let-go that followed is the drag's, and told nothing";
}

TEST_F(DragDropTest, CallbacksMayTakeEverythingAwayWhileTheyAreTold) {
  struct Case {
    const char* name;
    int32_t when;  // the event whose call acts
    std::function<void()> act;
  };
  bool open = true;
  const Case cases[] = {
      {"the drop removes the source", DragEventDrop, [this] { RemoveControl(sword); }},
      {"the drop closes both windows", DragEventDrop,
       [&] {
         CloseScreenWindow(chest);
         CloseScreenWindow(window);
         open = false;
       }},
      {"the drop gives the source a new payload", DragEventDrop,
       [this] { SetControlDragSource(sword, "potion", "x", 1); }},
      {"the enter cancels", DragEventEnter, [] { EXPECT_EQ(CancelDrag(), 1); }},
      {"the enter removes the area under it", DragEventEnter,
       [this] { RemoveDragArea(chestSlot); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    heard.clear();
    if (!open) {
      window = OpenScreenWindow(40, 60, 400, 300, FlagTitleBar, "Controls");
      chest = OpenScreenWindow(460, 300, 160, 100, FlagTitleBar, "Chest");
      open = true;
    }
    if (FindControl(sword) == nullptr) sword = CreateButton(window, 20, 20, 60, 40, "Sword");
    ASSERT_EQ(SetControlDragSource(sword, "sword", "blade", 5), 1);
    const ControlRect slot = {10, 10, 60, 60};
    RemoveDragArea(chestSlot);
    chestSlot = AddWindowDropTarget(chest, &slot, "sword");
    ActivateScreenWindow(window);
    Frame();
    bool acted = false;
    onEvent = [&](const DragEvent& event) {
      if (event.event != c.when || acted) return;
      acted = true;
      c.act();
    };
    ASSERT_EQ(TestKitDrag(SwordX, SwordY, ChestLeft + 30, ChestTop + 30, 3), 1) << TestKitError();
    onEvent = nullptr;
    EXPECT_TRUE(acted);
    EXPECT_EQ(GetDragState(), 0);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back().bytes, "blade") << "the carried bytes outlive their source";
    Frame();
  }
}

TEST_F(DragDropTest, PayloadsAreCopiedWithinTheirLimitsAndBadOnesAreRefused) {
  struct Case {
    const char* name;
    int32_t size;
  };
  const Case cases[] = {{"no bytes", 0}, {"a mebibyte", 1 << 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    heard.clear();
    std::string bytes(static_cast<size_t>(c.size), '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
    ASSERT_EQ(SetControlDragSource(sword, "sword", c.size > 0 ? bytes.data() : nullptr, c.size), 1);
    const std::string given = bytes;
    if (!bytes.empty()) bytes[0] = static_cast<char>(~bytes[0]);  // the copy is the library's
    ASSERT_EQ(TestKitDragInFrame(SwordX, SwordY, BeltX, BeltY), 1) << TestKitError();
    ASSERT_EQ(Events(), (std::vector<int32_t>{DragEventEnter, DragEventDrop, DragEventDropped}));
    EXPECT_EQ(heard[1].size, c.size);
    EXPECT_TRUE(heard[1].bytes == given);
  }
  const std::string type33(33, 't');
  const std::string type32(32, 't');
  EXPECT_EQ(SetControlDragSource(sword, type32.c_str(), nullptr, 0), 1);
  EXPECT_EQ(SetControlDragSource(sword, type33.c_str(), nullptr, 0), 0);
  EXPECT_EQ(SetControlDragSource(sword, "", nullptr, 0), 0);
  EXPECT_EQ(SetControlDragSource(sword, "a,b", nullptr, 0), 0);
  EXPECT_EQ(SetControlDragSource(sword, "sword", nullptr, 1), 0);
  EXPECT_EQ(SetControlDragSource(sword, "sword", "x", -1), 0);
  EXPECT_EQ(SetControlDragSource(sword, "sword", "x", DragMaxBytes + 1), 0);
  EXPECT_EQ(SetControlDragSource(0, "sword", "x", 1), 0);
  EXPECT_EQ(SetControlDropTarget(belt, "sword,,potion"), 0);
  EXPECT_EQ(SetControlDropTarget(belt, (type32 + "," + type33).c_str()), 0);
  EXPECT_EQ(SetControlDropTarget(0, "sword"), 0);
  const ControlRect empty = {0, 0, 0, 10};
  EXPECT_EQ(AddWindowDropTarget(chest, &empty, "sword"), 0u);
  EXPECT_EQ(AddWindowDropTarget(chest, nullptr, "sword"), 0u);
  EXPECT_EQ(AddWindowDropTarget(nullptr, &empty, "sword"), 0u);
  EXPECT_EQ(AddWindowDragSource(chest, &empty, nullptr, nullptr, 0), 0u);
  EXPECT_EQ(RemoveDragArea(0), 0);
  EXPECT_EQ(RemoveDragArea(chestSlot), 1);
  EXPECT_EQ(RemoveDragArea(chestSlot), 0) << "a removed area's handle stays dead";
  EXPECT_EQ(SetDragHoldTime(-1), 0);
  EXPECT_EQ(SetDragPickKey(0), 0);
  EXPECT_EQ(CancelDrag(), 0);
  // Memory that runs out leaves the old payload.
  TestFailAlways(FaultAlloc, 1);
  EXPECT_EQ(SetControlDragSource(sword, "potion", "abc", 3), 0);
  TestFailAlways(FaultAlloc, 0);
  heard.clear();
  ASSERT_EQ(TestKitDragInFrame(SwordX, SwordY, BeltX, BeltY), 1) << TestKitError();
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard[0].type, type32);
}

TEST_F(DragDropTest, ThePictureFollowsTheGrabOverEveryWindowWithTheHighlightAndCursor) {
  // The sword as the screen shows it before the drag, and a topmost window
  // over the belt's window for the picture to lie above.
  std::vector<uint32_t> look;
  std::vector<uint32_t> row22;  // just inside the belt's highlight
  for (int32_t x = 0; x < 280; ++x) row22.push_back(ClientPixel(x, 22));
  for (int32_t y = 0; y < 40; ++y) {
    for (int32_t x = 0; x < 60; ++x) look.push_back(ClientPixel(20 + x, 20 + y));
  }
  ScreenWindow* top = OpenScreenWindow(100, 150, 120, 100, FlagTitleBar, "Top");
  SetWindowTopmost(top, 1);
  ActivateScreenWindow(window);
  Frame();
  PressAt(SwordX - 20, SwordY - 10);  // grabbed 10 pixels in, 10 down
  HoverAt(150, 200);                  // over the topmost window: no target
  ControlRect at = {};
  ASSERT_EQ(GetDragPictureRect(&at), 1);
  EXPECT_EQ(at.x, 140);
  EXPECT_EQ(at.y, 190);
  EXPECT_EQ(at.width, 60);
  EXPECT_EQ(at.height, 40);
  for (int32_t y = 0; y < 40; ++y) {
    for (int32_t x = 0; x < 60; ++x) {
      if (x < 19 && y < 19) continue;  // the cursor lies over it
      ASSERT_EQ(ScreenPixel(140 + x, 190 + y), look[static_cast<size_t>(y * 60 + x)])
          << x << ", " << y;
    }
  }
  EXPECT_EQ(GetMouseCursor(), CursorNo);
  EXPECT_TRUE(CursorAt(NoArt, 150, 200));
  // Over the belt (client 200, 20, 80 x 60), the mouse at its (70, 52): a
  // frame two pixels wide in the selection color around it, its inside as
  // before, the picture from (260, 62) under the frame and the arrow over
  // both, from the first frame there.
  const uint32_t inside = ClientPixel(203, 75);
  HoverAt(ClientLeft + 270, ClientTop + 72);
  const uint32_t lit = ControlColor(ControlColorSelection);
  for (int32_t x = 200; x < 280; ++x) {
    ASSERT_EQ(ClientPixel(x, 20), lit) << x;
    ASSERT_EQ(ClientPixel(x, 21), lit) << x;
    if (x >= 202 && x < 278) {
      ASSERT_EQ(ClientPixel(x, 22), row22[static_cast<size_t>(x)]) << x;
    }
    if (x < 270) {
      ASSERT_EQ(ClientPixel(x, 79), lit) << x << ": the cursor lies from (270, 72)";
    }
  }
  for (int32_t y = 20; y < 80; ++y) {
    ASSERT_EQ(ClientPixel(200, y), lit) << y;
    ASSERT_EQ(ClientPixel(201, y), lit) << y;
    ASSERT_NE(ClientPixel(199, y), lit) << y;
    if (y < 72) {
      ASSERT_EQ(ClientPixel(278, y), lit) << y;
      ASSERT_EQ(ClientPixel(279, y), lit) << y;
    }
  }
  EXPECT_EQ(ClientPixel(203, 75), inside);
  EXPECT_EQ(ClientPixel(260, 62), look[0]);
  EXPECT_EQ(ClientPixel(277, 70), look[static_cast<size_t>(8 * 60 + 17)]);
  EXPECT_EQ(GetMouseCursor(), CursorArrow);
  EXPECT_TRUE(CursorAt(ArrowArt, ClientLeft + 270, ClientTop + 72));
  ReleaseLeft();
  EXPECT_EQ(GetDragPictureRect(&at), 0);
  // Gone from the screen with the drag: the belt's place shows as before.
  EXPECT_NE(ClientPixel(200, 50), lit);
  // A picture the program gives is drawn instead, keyed.
  GfxSprite icon = GfxCreateSprite(8, 8);
  ASSERT_NE(icon, nullptr);
  ASSERT_EQ(GfxBeginDraw(GfxSpriteTarget(icon)), 1);
  GfxFillRect(0, 0, 8, 8, 0x00FF00);
  GfxFillRect(0, 0, 4, 4, 0x000000);
  GfxEndDraw();
  ASSERT_EQ(SetControlDragPicture(sword, icon), 1);
  PressAt(SwordX, SwordY);
  HoverAt(300, 420);
  ASSERT_EQ(GetDragPictureRect(&at), 1);
  EXPECT_EQ(at.width, 8);
  EXPECT_EQ(ScreenPixel(at.x + 6, at.y + 6), 0x00FF00u);
  EXPECT_NE(ScreenPixel(at.x + 1, at.y + 1), 0x000000u) << "black is left out";
  CancelDrag();
  Frame();
  ReleaseLeft();
  GfxFreeSprite(icon);
  CloseScreenWindow(top);
}

// A rectangle of the screen by its edges, to put together what a frame may
// show anew.
struct Box {
  int32_t x0, y0, x1, y1;
  bool operator==(const Box&) const = default;
};

Box Around(const Box& a, const Box& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

Box BoxOf(const ControlRect& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }

// Where the cursor the last frame drew lies, its hotspot at (x, y).
Box CursorBox(int32_t x, int32_t y) {
  const CursorArt& art = GetMouseCursor() == CursorNo ? NoArt : ArrowArt;
  return {x - art.hotspotX, y - art.hotspotY, x - art.hotspotX + art.width,
          y - art.hotspotY + art.height};
}

std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "(" << b.x0 << ", " << b.y0 << ")-(" << b.x1 << ", " << b.y1 << ")";
}

// The picture's place and the cursor's in a frame shown.
struct Shown {
  Box picture, cursor;
};

// What the last flip showed anew, or nothing.
std::optional<Box> LastShown() {
  int32_t x = 0, y = 0, w = 0, h = 0;
  if (TestLastShownBox(&x, &y, &w, &h) == 0) return std::nullopt;
  return Box{x, y, x + w, y + h};
}

TEST_F(DragDropTest, ADragFrameShowsAnewOnlyThePicturesPlacesTheCursorAndAChangedHighlight) {
  // One frame with the mouse at (x, y), flipped.
  const auto ShowAt = [](int32_t x, int32_t y) {
    HoverAt(x, y);
    GfxFlip(0);
    ControlRect at = {};
    EXPECT_EQ(GetDragPictureRect(&at), 1);
    return Shown{BoxOf(at), CursorBox(x, y)};
  };
  // Over the background, well away from every window.
  PickSwordUp();
  const int32_t x = 540, y = 120;
  // The frames so far were never flipped and pile up in one record: the
  // first two flips show all.
  ShowAt(x, y);
  ShowAt(x, y);
  Shown before = ShowAt(x, y);
  EXPECT_EQ(GetMouseCursor(), CursorArrow) << "the world takes the item";
  EXPECT_EQ(LastShown(), std::nullopt) << "a still frame with an item carried shows nothing";
  Shown after = ShowAt(x + 3, y + 2);
  EXPECT_EQ(LastShown(),
            Around(Around(before.picture, after.picture), Around(before.cursor, after.cursor)));
  // Beside the belt over its window, then a few pixels onto it: its highlight comes.
  const int32_t beltLeft = ClientLeft + 200;
  ShowAt(beltLeft - 6, BeltY);
  before = ShowAt(beltLeft - 6, BeltY);
  EXPECT_EQ(LastShown(), std::nullopt) << "still over the window";
  after = ShowAt(beltLeft + 3, BeltY);
  const Box belt = {beltLeft, ClientTop + 20, beltLeft + 80, ClientTop + 80};
  const Box moved =
      Around(Around(before.picture, after.picture), Around(before.cursor, after.cursor));
  EXPECT_EQ(LastShown(), Around(moved, belt));
  EXPECT_EQ(GetMouseCursor(), CursorArrow) << "the arrow in the same frame as the highlight";
  before = ShowAt(beltLeft + 3, BeltY);
  EXPECT_EQ(LastShown(), std::nullopt) << "still on the target";
  // Off it again: the highlight goes.
  after = ShowAt(beltLeft - 3, BeltY);
  EXPECT_EQ(LastShown(), Around(Around(Around(before.picture, after.picture),
                                       Around(before.cursor, after.cursor)),
                                belt));
  CancelDrag();
  ReleaseLeft();
}

TEST_F(DragDropTest, KeysAndThePadCarryAnItemBetweenTargetsAndWindows) {
  // By keys: Insert picks the focused sword up, Right goes to the belt, Tab
  // to the bag (which refuses swords, so it is passed), Ctrl+Tab to the chest.
  // The mouse lies elsewhere: the keys' events carry the target's middle.
  HoverAt(600, 20);
  ASSERT_EQ(FocusControl(sword), 1);
  Tap(KeyInsert);
  EXPECT_EQ(GetDragState(), 2);
  Tap(KeyRight);
  ASSERT_EQ(Events(), (std::vector<int32_t>{DragEventEnter}));
  EXPECT_EQ(heard[0].targetControl, belt);
  EXPECT_EQ(heard[0].x, BeltX);
  EXPECT_EQ(heard[0].y, BeltY);
  ControlRect at = {};
  ASSERT_EQ(GetDragPictureRect(&at), 1);
  EXPECT_EQ(at.x, ClientLeft + 200 + 4);
  EXPECT_EQ(ClientPixel(200, 50), ControlColor(ControlColorSelection));
  Tap(KeyTab);
  EXPECT_EQ(heard.size(), 1u) << "the belt is its window's only target for swords";
  TestKey(KeyLeftCtrl, 1);
  Tap(KeyTab);
  TestKey(KeyLeftCtrl, 0);
  Frame();
  ASSERT_EQ(Events(), (std::vector<int32_t>{DragEventEnter, DragEventLeave, DragEventEnter}));
  EXPECT_EQ(heard[1].x, BeltX) << "the belt's leave lies at its middle";
  EXPECT_EQ(heard[1].y, BeltY);
  EXPECT_EQ(heard[2].targetArea, chestSlot);
  EXPECT_EQ(heard[2].x, ChestLeft + 40);
  EXPECT_EQ(heard[2].y, ChestTop + 40);
  EXPECT_TRUE(IsWindowActive(window)) << "the walk raises no window";
  Tap(KeyEscape);
  ASSERT_EQ(heard.size(), 5u);
  EXPECT_EQ(heard[3].event, DragEventLeave);
  EXPECT_EQ(heard[3].x, ChestLeft + 40);
  EXPECT_EQ(heard.back().event, DragEventCanceled);
  EXPECT_EQ(GetDragState(), 0);
  // By pad: Y picks up, the right shoulder goes to the chest, A drops there.
  heard.clear();
  ASSERT_EQ(TestKitAttachPad(), 1) << TestKitError();
  ActivateScreenWindow(window);
  ASSERT_EQ(FocusControl(sword), 1);
  EXPECT_EQ(TestKitTapPad(PadY), 1);
  EXPECT_EQ(GetDragState(), 2);
  EXPECT_EQ(TestKitTapPad(PadRightShoulder), 1);
  EXPECT_EQ(TestKitTapPad(PadA), 1);
  EXPECT_EQ(Events(), (std::vector<int32_t>{DragEventEnter, DragEventDrop, DragEventDropped}));
  EXPECT_EQ(heard.back().targetArea, chestSlot);
  EXPECT_EQ(heard.back().x, ChestLeft + 40) << "a drop by the pad lies at the target's middle";
  EXPECT_EQ(ControlSubmitted(sword), 0) << "A dropped and did not press the button";
  // B cancels; the program's own pick key works and Insert then types nothing.
  heard.clear();
  EXPECT_EQ(SetDragPickKey(KeyG), 1);
  Tap(KeyInsert);
  EXPECT_EQ(GetDragState(), 0);
  Tap(KeyG);
  EXPECT_EQ(GetDragState(), 2);
  EXPECT_EQ(TestKitTapPad(PadB), 1);
  EXPECT_EQ(Events(), (std::vector<int32_t>{DragEventCanceled}));
  // While the mouse carries the focused sword the controls leave Y alone.
  ASSERT_EQ(FocusControl(sword), 1);
  EXPECT_EQ(ControlsOwnPadButton(PadY), 1);
  PickSwordUp();
  EXPECT_EQ(ControlsOwnPadButton(PadY), 0);
  EXPECT_EQ(ControlsOwnPadButton(PadA), 1);
  EXPECT_EQ(TestKitTapPad(PadY), 1);
  EXPECT_EQ(GetDragState(), 1);
  EXPECT_EQ(CancelDrag(), 1);
  ReleaseLeft();
  EXPECT_EQ(TestKitDetachPad(), 1) << TestKitError();
}

TEST_F(DragDropTest, APopupOrModalWindowOpeningMidCarryCancelsItAndItsLetGoChoosesNothing) {
  const Control menu = CreateMenu(window);
  ASSERT_EQ(AddMenuItem(menu, 7, "Drop here", nullptr, 0), 1);
  const Control combo = CreateComboBox(window, 100, 200, 90, 20);
  ASSERT_EQ(AddControlLine(combo, "one"), 1);
  ASSERT_EQ(AddControlLine(combo, "two"), 1);
  ScreenWindow* question = OpenScreenWindow(300, 150, 120, 80, FlagTitleBar, "Question");
  ASSERT_EQ(HideScreenWindow(question, 1), 1);
  ASSERT_EQ(SetWindowModal(question, 1), 1);
  ActivateScreenWindow(window);
  Frame();
  struct Case {
    const char* name;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"a context menu", [&] { EXPECT_EQ(OpenContextMenu(menu, 200, 20), 1); }},
      {"a combo box's list", [&] { EXPECT_EQ(OpenComboBox(combo), 1); }},
      {"a modal window", [&] { EXPECT_EQ(HideScreenWindow(question, 0), 1); }},
  };
  for (const Case& c : cases) {
    for (const bool keys : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (keys ? ", the keys carrying" : ", the mouse carrying"));
      heard.clear();
      if (keys) {
        ASSERT_EQ(FocusControl(sword), 1);
        Tap(KeyInsert);
        Tap(KeyRight);
      } else {
        PickSwordUp();
        HoverAt(BeltX, BeltY);
      }
      ASSERT_EQ(Events(), (std::vector<int32_t>{DragEventEnter}));
      c.open();
      Frame();
      EXPECT_EQ(GetDragState(), 0);
      ASSERT_EQ(Events(),
                (std::vector<int32_t>{DragEventEnter, DragEventLeave, DragEventCanceled}));
      EXPECT_EQ(heard[1].targetControl, belt);
      // The let-go over the popup's first row is no click of its own there.
      ControlRect popup = {};
      if (GetPopupRect(0, &popup) != 0) MoveMouseTo(popup.x + 10, popup.y + 5);
      if (!keys) ReleaseLeft();
      EXPECT_EQ(GetControlValue(menu), 0) << "no menu item chosen";
      EXPECT_EQ(GetControlValue(combo), -1) << "no list item chosen";
      EXPECT_EQ(heard.size(), 3u);
      ClosePopups();
      HideScreenWindow(question, 1);
      ActivateScreenWindow(window);
      Frame();
    }
  }
  // A combo box that is a source opens its list on the press: the list keeps
  // the mouse, and no carry starts under it.
  ASSERT_EQ(SetControlDragSource(combo, "sword", "list", 4), 1);
  heard.clear();
  PressAt(ClientLeft + 140, ClientTop + 210);
  ASSERT_EQ(GetPopupCount(), 1);
  HoverAt(ClientLeft + 150, ClientTop + 210);
  EXPECT_EQ(GetDragState(), 0);
  EXPECT_EQ(GetPopupCount(), 1);
  EXPECT_TRUE(heard.empty());
  ReleaseLeft();
  ClosePopups();
  CloseScreenWindow(question);
}

TEST_F(DragDropTest, WhileAModalWindowShowsOnlyItsOwnSourcesAndTargetsTakePart) {
  ScreenWindow* dialog = OpenScreenWindow(460, 40, 170, 120, FlagTitleBar, "Dialog");
  const Control gem = CreateButton(dialog, 10, 10, 50, 30, "Gem");
  ASSERT_EQ(SetControlDragSource(gem, "sword", "gem", 3), 1);
  const ControlRect slot = {80, 10, 60, 60};
  const DragArea dialogSlot = AddWindowDropTarget(dialog, &slot, "sword");
  ASSERT_NE(dialogSlot, 0u);
  ASSERT_EQ(SetWindowModal(dialog, 1), 1);
  Frame();
  int32_t ox = 0, oy = 0;
  ASSERT_EQ(GetWindowClientOrigin(dialog, &ox, &oy), 1);
  const int32_t left = GetWindowX(dialog) + ox;
  const int32_t top = GetWindowY(dialog) + oy;
  const int32_t gemX = left + 35, gemY = top + 25;
  // The sword under the modal window is no source now.
  PressAt(SwordX, SwordY);
  HoverAt(SwordX + 20, SwordY);
  EXPECT_EQ(GetDragState(), 0);
  ReleaseLeft();
  // The gem goes nowhere under the modal window, nor onto the world.
  struct Case {
    const char* name;
    int32_t x, y;
    std::vector<int32_t> events;
  };
  const Case cases[] = {
      {"the belt under it", BeltX, BeltY, {DragEventCanceled}},
      {"the background", 300, 440, {DragEventCanceled}},
      {"its own slot", left + 110, top + 40, {DragEventEnter, DragEventDrop, DragEventDropped}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    heard.clear();
    PressAt(gemX, gemY);
    HoverAt(c.x, c.y);
    ASSERT_EQ(GetDragState(), 1);
    EXPECT_EQ(GetMouseCursor(), c.events.size() > 1 ? CursorArrow : CursorNo);
    ReleaseLeft();
    EXPECT_EQ(Events(), c.events);
  }
  // By keys: the walk stays in the modal window.
  heard.clear();
  ASSERT_EQ(FocusControl(gem), 1);
  Tap(KeyInsert);
  ASSERT_EQ(GetDragState(), 2);
  TestKey(KeyLeftCtrl, 1);
  Tap(KeyTab);
  TestKey(KeyLeftCtrl, 0);
  Frame();
  ASSERT_EQ(Events(), (std::vector<int32_t>{DragEventEnter}));
  EXPECT_EQ(heard[0].targetArea, dialogSlot);
  Tap(KeyTab);
  Tap(KeyLeft);
  EXPECT_EQ(heard.size(), 1u) << "no target under the modal window is walked to";
  Tap(KeyEscape);
  EXPECT_EQ(GetDragState(), 0);
  CloseScreenWindow(dialog);
}

TEST_F(DragDropTest, OnlyAYOfThisFrameAndNoKeyOrYUnderAHeldButtonPicksUp) {
  const Control other = CreateButton(window, 20, 200, 60, 30, "Other");
  ASSERT_EQ(TestKitAttachPad(), 1) << TestKitError();
  ActivateScreenWindow(window);
  struct Case {
    const char* name;
    std::function<void()> focusSword;
  };
  const Case cases[] = {
      {"the program", [&] { ASSERT_EQ(FocusControl(sword), 1); }},
      {"the D-pad", [] { EXPECT_EQ(TestKitTapPad(PadUp), 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(FocusControl(other), 1);
    Frame();
    // Y on a control that is no source is the game's; the game leaves it in the latch.
    EXPECT_EQ(ControlsOwnPadButton(PadY), 0);
    EXPECT_EQ(TestKitTapPad(PadY), 1);
    c.focusSword();
    Frame();
    EXPECT_EQ(GetDragState(), 0) << "the old Y picks nothing up";
    EXPECT_EQ(ControlSubmitted(sword), 0);
    EXPECT_EQ(TestKitTapPad(PadA), 1);
    EXPECT_EQ(GetDragState(), 0) << "and A then presses the button";
    EXPECT_EQ(ControlSubmitted(sword), 1);
    EXPECT_EQ(TestKitTapPad(PadY), 1);
    EXPECT_EQ(GetDragState(), 2) << "a Y of its own frame picks up";
    EXPECT_EQ(TestKitTapPad(PadB), 1);
    EXPECT_EQ(GetDragState(), 0);
  }
  // A Y held down as the focus comes to the sword picks nothing up; one
  // pressed in the frame after the program moved the focus does.
  ASSERT_EQ(FocusControl(other), 1);
  Frame();
  EXPECT_EQ(TestKitPadDown(PadY), 1);
  ASSERT_EQ(FocusControl(sword), 1);
  Frame();
  Frame();
  EXPECT_EQ(GetDragState(), 0) << "a Y held from before is no press";
  EXPECT_EQ(TestKitPadUp(PadY), 1);
  ASSERT_EQ(FocusControl(other), 1);
  Frame();
  ASSERT_EQ(FocusControl(sword), 1);
  EXPECT_EQ(TestKitTapPad(PadY), 1);
  EXPECT_EQ(GetDragState(), 2) << "a Y of the frame after the focus moved picks up";
  EXPECT_EQ(TestKitTapPad(PadB), 1);
  // Which keys are the drag's, held buttons aside.
  ASSERT_EQ(FocusControl(sword), 1);
  Frame();
  EXPECT_EQ(ControlsOwnKey(KeyInsert), 1);
  EXPECT_EQ(ControlsOwnKey(KeyEscape), 0);
  EXPECT_EQ(ControlsOwnKey(KeyG), 0);
  EXPECT_EQ(ControlsOwnKey(-1), 0);
  // A button held on the title bar (a move), on the sword itself, or on
  // the background: neither the pick key nor Y picks up, and both stay the game's.
  const int32_t holds[][2] = {{200, 70}, {SwordX, SwordY}, {600, 20}};
  for (const auto& hold : holds) {
    SCOPED_TRACE(std::to_string(hold[0]) + ", " + std::to_string(hold[1]));
    PressAt(hold[0], hold[1]);
    EXPECT_EQ(ControlsOwnKey(KeyInsert), 0);
    EXPECT_EQ(ControlsOwnPadButton(PadY), 0);
    Tap(KeyInsert);
    EXPECT_EQ(TestKitTapPad(PadY), 1);
    EXPECT_EQ(GetDragState(), 0);
    EXPECT_EQ(InputPadButtonPressed(PadY), 1) << "the game hears its Y";
    ReleaseLeft();
    ActivateScreenWindow(window);
    ASSERT_EQ(FocusControl(sword), 1);
    Frame();
  }
  EXPECT_EQ(ControlsOwnKey(KeyInsert), 1);
  // While the mouse carries the sword Escape is the drag's, the pick key not.
  PickSwordUp();
  EXPECT_EQ(ControlsOwnKey(KeyEscape), 1);
  EXPECT_EQ(ControlsOwnKey(KeyInsert), 0);
  CancelDrag();
  ReleaseLeft();
  // While the keys carry it every key is theirs.
  Tap(KeyInsert);
  ASSERT_EQ(GetDragState(), 2);
  EXPECT_EQ(ControlsOwnKey(KeyG), 1);
  EXPECT_EQ(ControlsOwnKey(0), 0) << "no key";
  EXPECT_EQ(ControlsOwnKey(0x100), 0);
  Tap(KeyEscape);
  EXPECT_EQ(TestKitDetachPad(), 1) << TestKitError();
}

TEST_F(DragDropTest, AHeldPressPicksUpAfterTheHoldTimeWithoutMoving) {
  ASSERT_EQ(SetDragHoldTime(1), 1);
  PressAt(SwordX, SwordY);
  const uint32_t start = SysMilliseconds();
  while (SysMilliseconds() - start < 3) {
  }
  Frame();
  EXPECT_EQ(GetDragState(), 1);
  HoverAt(BeltX, BeltY);
  ReleaseLeft();
  EXPECT_EQ(Events(), (std::vector<int32_t>{DragEventEnter, DragEventDrop, DragEventDropped}));
  EXPECT_EQ(ControlSubmitted(sword), 0);
}

}  // namespace
