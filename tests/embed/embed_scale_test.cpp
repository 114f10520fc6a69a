// Vantrel's windows at a UI scale on a program's renderer: drawn at their
// scaled pixels over the scene, and the program's mouse, in the renderer's
// pixels, reaching them where they show.
#include "embed_fixture.h"
#include "vantrel/theme.h"

namespace {

class EmbedScaleTest : public EmbedTest {
 public:
  void TearDown() override {
    SetUiScale(1);
    EmbedTest::TearDown();
  }
};

// The picture's pixel at a pixel of the renderer, for a window placed at
// scale 2: its sprite's pixels start at twice its position.
uint32_t ShownPixel(ScreenWindow* w, int x, int y) {
  return SpritePixel(w, x - 2 * GetWindowX(w), y - 2 * GetWindowY(w));
}

}  // namespace

TEST_F(EmbedScaleTest, WindowsShowAtTheirScaledPixelsAndTakeThePresses) {
  ASSERT_EQ(SetUiScale(2), 1);
  EXPECT_EQ(GetUiScreenWidth(), Width / 2);
  ScreenWindow* a = OpenScreenWindow(20, 30, 60, 40, FlagTitleBar, "A");
  ASSERT_NE(a, nullptr);
  Frame();
  const int right = 2 * (GetWindowX(a) + GetWindowOuterWidth(a));
  const int bottom = 2 * (GetWindowY(a) + GetWindowOuterHeight(a));
  // The far edges' own units count as the window's, as they do at scale 1:
  // at 2 their pixels reach two past the picture.
  const struct {
    int x, y;
    bool shown, taken;
  } spots[] = {{40, 60, true, true},          {39, 60, false, false},
               {40, 59, false, false},        {right - 1, 100, true, true},
               {right, 100, false, true},     {right + 2, 100, false, false},
               {100, bottom - 1, true, true}, {100, bottom + 2, false, false},
               {70, 120, true, true}};
  for (const auto& spot : spots) {
    SCOPED_TRACE(::testing::Message() << spot.x << ", " << spot.y);
    EXPECT_EQ(Pixel(spot.x, spot.y), spot.shown ? ShownPixel(a, spot.x, spot.y) : 0x1E140Au);
  }
  for (const auto& spot : spots) {
    SCOPED_TRACE(::testing::Message() << spot.x << ", " << spot.y);
    EXPECT_EQ(Move(spot.x, spot.y), spot.taken ? 1 : 0);
    EXPECT_EQ(Button(spot.x, spot.y, true), spot.taken ? 1 : 0);
    EXPECT_EQ(Button(spot.x, spot.y, false), spot.taken ? 1 : 0);
    Frame();
  }
  // A drag of the title bar by 50 pixels moves the window by 25 units.
  EXPECT_EQ(Move(60, 70), 1);
  EXPECT_EQ(Button(60, 70, true), 1);
  EXPECT_EQ(Move(110, 70), 1);
  EXPECT_EQ(Button(110, 70, false), 1);
  Frame();
  EXPECT_EQ(GetWindowX(a), 45);
  EXPECT_EQ(GetWindowY(a), 30);
  EXPECT_EQ(Pixel(91, 61), ShownPixel(a, 91, 61));
}
