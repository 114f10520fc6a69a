// Frames driven the way the programs drive them, with injected mouse input
// and the back buffer read back, for the tests of the frame update, the mouse
// and the cursors.
#pragma once

#include <cstdint>
#include <optional>

#include "manager_fixture.h"

constexpr uint32_t Background = Rgb(79, 101, 125);  // what the programs clear to
constexpr uint32_t NearBlack = 0x080808;
constexpr uint32_t White = 0xFFFFFF;
// Last column of a 300-pixel title bar (client width 300 with a frame).
constexpr uint32_t ActiveBarEnd = Rgb(127, 180, 208);
constexpr uint32_t InactiveBarEnd = Rgb(176, 187, 207);

// The cursor pictures as they should look: '.' transparent, 'X' near-black,
// 'O' white.
struct CursorArt {
  const char* const* rows;
  int32_t width, height, hotspotX, hotspotY;
};

inline constexpr const char* ArrowRows[] = {
    "X...........", "XX..........", "XOX.........", "XOOX........", "XOOOX.......", "XOOOOX......",
    "XOOOOOX.....", "XOOOOOOX....", "XOOOOOOOX...", "XOOOOOOOOX..", "XOOOOOOOOOX.", "XOOOOOOXXXXX",
    "XOOOXOOX....", "XOOXXOOX....", "XOX..XOOX...", "XX...XOOX...", "X.....XOOX..", "......XOOX..",
    ".......XOOX.", ".......XOOX.", "........XX..",
};
inline constexpr const char* SizeWERows[] = {
    "....OO.........OO....", "...OXO.........OXO...", "..OXXO.........OXXO..",
    ".OXXXOOOOOOOOOOOXXXO.", "OXXXXXXXXXXXXXXXXXXXO", ".OXXXOOOOOOOOOOOXXXO.",
    "..OXXO.........OXXO..", "...OXO.........OXO...", "....OO.........OO....",
};
inline constexpr const char* SizeNSRows[] = {
    "....O....", "...OXO...", "..OXXXO..", ".OXXXXXO.", "OXXXXXXXO", "OOOOXOOOO", "...OXO...",
    "...OXO...", "...OXO...", "...OXO...", "...OXO...", "...OXO...", "...OXO...", "...OXO...",
    "...OXO...", "OOOOXOOOO", "OXXXXXXXO", ".OXXXXXO.", "..OXXXO..", "...OXO...", "....O....",
};
// The diagonals mirror each other; the shaft is a staircase two pixels wide.
inline constexpr const char* SizeNWSERows[] = {
    "OOOOOOO.........", "OXXXXO..........", "OXXXO...........", "OXXXXO..........",
    "OXOOXXO.........", "OO..OXXO........", "O....OXXO.......", "......OXXO......",
    ".......OXXO....O", "........OXXO..OO", ".........OXXOOXO", "..........OXXXXO",
    "...........OXXXO", "..........OXXXXO", ".........OOOOOOO",
};
inline constexpr const char* SizeNESWRows[] = {
    ".........OOOOOOO", "..........OXXXXO", "...........OXXXO", "..........OXXXXO",
    ".........OXXOOXO", "........OXXO..OO", ".......OXXO....O", "......OXXO......",
    "O....OXXO.......", "OO..OXXO........", "OXOOXXO.........", "OXXXXO..........",
    "OXXXO...........", "OXXXXO..........", "OOOOOOO.........",
};
inline constexpr const char* IBeamRows[] = {
    "OOOO.OOOO", "OXXXOXXXO", "OOOOXOOOO", "...OXO...", "...OXO...", "...OXO...", "...OXO...",
    "...OXO...", "...OXO...", "...OXO...", "...OXO...", "...OXO...", "...OXO...", "...OXO...",
    "...OXO...", "...OXO...", "OOOOXOOOO", "OXXXOXXXO", "OOOO.OOOO",
};
inline constexpr CursorArt ArrowArt = {ArrowRows, 12, 21, 0, 0};
inline constexpr CursorArt SizeWEArt = {SizeWERows, 21, 9, 11, 5};
inline constexpr CursorArt SizeNSArt = {SizeNSRows, 9, 21, 5, 11};
inline constexpr CursorArt SizeNWSEArt = {SizeNWSERows, 16, 15, 8, 7};
inline constexpr CursorArt SizeNESWArt = {SizeNESWRows, 16, 15, 7, 7};
inline constexpr CursorArt IBeamArt = {IBeamRows, 9, 19, 4, 9};
// A ring crossed from top left to bottom right, its hotspot in the middle.
inline constexpr const char* NoRows[] = {
    "........O........", ".....OOOXOOO.....", "...OOXXXXXXXOO...", "..OOXXOOOOOXXOO..",
    "..OXXOO....OXXO..", ".OXXOXXO....OXXO.", ".OXOOXXXO....OXO.", ".OXO.OXXXO...OXO.",
    "OXXO..OXXXO..OXXO", ".OXO...OXXXO.OXO.", ".OXO....OXXXOOXO.", ".OXXO....OXXOXXO.",
    "..OXXO....OOXXO..", "..OOXXOOOOOXXOO..", "...OOXXXXXXXOO...", ".....OOOXOOO.....",
    "........O........",
};
inline constexpr CursorArt NoArt = {NoRows, 17, 17, 8, 8};

constexpr uint32_t ArtColor(char c) { return c == 'X' ? NearBlack : c == 'O' ? White : 0; }

class FrameTest : public ManagerTest {
 protected:
  static constexpr int32_t ScreenWidth = 640;
  static constexpr int32_t ScreenHeight = 480;

  void SetUp() override {
    ManagerTest::SetUp();
    OpenScreen(ScreenWidth, ScreenHeight);
  }
  void TearDown() override {
    TestFailAlways(FaultAlloc | FaultRealloc | FaultCreateSprite | FaultBeginDraw | FaultReadMouse,
                   0);
    ManagerTest::TearDown();
  }

  // One drawn frame of a program's loop.
  static int32_t Frame() {
    GfxClear(79, 101, 125);
    return UpdateScreenWindows();
  }
  // Makes the next readable mouse snapshot land on (x, y), clamped to the screen.
  static void MoveMouseTo(int32_t x, int32_t y) {
    TestMouseMotion(x - InputMouseX(), y - InputMouseY());
  }
  static void HoverAt(int32_t x, int32_t y) {
    MoveMouseTo(x, y);
    Frame();
  }
  static void PressAt(int32_t x, int32_t y) {
    MoveMouseTo(x, y);
    TestMouseButton(1, 1);
    Frame();
  }
  static void ReleaseLeft() {
    TestMouseButton(1, 0);
    Frame();
  }

  // A window whose client area has a color of its own, so that the screen
  // tells the windows apart.
  static ScreenWindow* OpenColored(int32_t x, int32_t y, int32_t width, int32_t height,
                                   int32_t flags, uint32_t clientColor) {
    uint32_t colors[ColorCount];
    for (int32_t i = 0; i < ColorCount; ++i) colors[i] = DefaultColors()[i];
    colors[0] = clientColor;
    SetWindowColors(colors);
    ScreenWindow* window = OpenScreenWindow(x, y, width, height, flags, "Window");
    SetWindowColors(nullptr);
    return window;
  }

  // The cursor picture lies on the screen with its hotspot at (x, y): its
  // drawn pixels in their colors and, when under is given, that color where
  // the picture is transparent. Pixels off the screen are passed over.
  static ::testing::AssertionResult CursorAt(const CursorArt& art, int32_t x, int32_t y,
                                             std::optional<uint32_t> under = std::nullopt) {
    for (int32_t row = 0; row < art.height; ++row) {
      for (int32_t column = 0; column < art.width; ++column) {
        const int32_t sx = x - art.hotspotX + column;
        const int32_t sy = y - art.hotspotY + row;
        if (sx < 0 || sy < 0 || sx >= GfxScreenWidth() || sy >= GfxScreenHeight()) continue;
        const char c = art.rows[row][column];
        if (c == '.' && !under) continue;
        const uint32_t expected = c == '.' ? *under : ArtColor(c);
        const uint32_t actual = ScreenPixel(sx, sy);
        if (actual != expected) {
          return ::testing::AssertionFailure()
                 << "picture pixel (" << column << ", " << row << ") at screen (" << sx << ", "
                 << sy << ") is 0x" << std::hex << actual << ", not 0x" << expected;
        }
      }
    }
    return ::testing::AssertionSuccess();
  }
};
