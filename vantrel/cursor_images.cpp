#include <array>

#include "vantrel/vantrel_internal.h"

// The cursors are drawn here as pictures and turned into pixels at compile
// time: '.' transparent, 'X' near-black (not 0x000000, so the keyed copy keeps
// it), 'O' white.
namespace {

constexpr uint32_t PixelFor(char c) {
  // Any character besides 'X' and 'O', a mistyped one included, becomes transparent.
  return c == 'X' ? 0x080808u : (c == 'O' ? 0xFFFFFFu : 0x000000u);
}

// Width + 1 leaves room for the null that ends each string. Pixels are stored row by row: in the
// 12-wide arrow, row 1, column 2 lands at index 14.
template <int32_t Width, int32_t Height>
constexpr std::array<uint32_t, Width * Height> PixelsOf(const char (&rows)[Height][Width + 1]) {
  std::array<uint32_t, Width * Height> pixels{};
  for (int32_t row = 0; row < Height; ++row) {
    for (int32_t column = 0; column < Width; ++column) {
      pixels[row * Width + column] = PixelFor(rows[row][column]);
    }
  }
  return pixels;
}

constexpr char ArrowRows[21][13] = {
    "X...........", "XX..........", "XOX.........", "XOOX........", "XOOOX.......", "XOOOOX......",
    "XOOOOOX.....", "XOOOOOOX....", "XOOOOOOOX...", "XOOOOOOOOX..", "XOOOOOOOOOX.", "XOOOOOOXXXXX",
    "XOOOXOOX....", "XOOXXOOX....", "XOX..XOOX...", "XX...XOOX...", "X.....XOOX..", "......XOOX..",
    ".......XOOX.", ".......XOOX.", "........XX..",
};

constexpr char SizeWERows[9][22] = {
    "....OO.........OO....", "...OXO.........OXO...", "..OXXO.........OXXO..",
    ".OXXXOOOOOOOOOOOXXXO.", "OXXXXXXXXXXXXXXXXXXXO", ".OXXXOOOOOOOOOOOXXXO.",
    "..OXXO.........OXXO..", "...OXO.........OXO...", "....OO.........OO....",
};

constexpr char SizeNSRows[21][10] = {
    "....O....", "...OXO...", "..OXXXO..", ".OXXXXXO.", "OXXXXXXXO", "OOOOXOOOO", "...OXO...",
    "...OXO...", "...OXO...", "...OXO...", "...OXO...", "...OXO...", "...OXO...", "...OXO...",
    "...OXO...", "OOOOXOOOO", "OXXXXXXXO", ".OXXXXXO.", "..OXXXO..", "...OXO...", "....O....",
};

// The diagonals are each other's mirror image; their shaft is a staircase two
// pixels wide, which reads as a line as thin as the straight arrows' shafts.
constexpr char SizeNWSERows[15][17] = {
    "OOOOOOO.........", "OXXXXO..........", "OXXXO...........", "OXXXXO..........",
    "OXOOXXO.........", "OO..OXXO........", "O....OXXO.......", "......OXXO......",
    ".......OXXO....O", "........OXXO..OO", ".........OXXOOXO", "..........OXXXXO",
    "...........OXXXO", "..........OXXXXO", ".........OOOOOOO",
};

constexpr char SizeNESWRows[15][17] = {
    ".........OOOOOOO", "..........OXXXXO", "...........OXXXO", "..........OXXXXO",
    ".........OXXOOXO", "........OXXO..OO", ".......OXXO....O", "......OXXO......",
    "O....OXXO.......", "OO..OXXO........", "OXOOXXO.........", "OXXXXO..........",
    "OXXXO...........", "OXXXXO..........", "OOOOOOO.........",
};

constexpr char IBeamRows[19][10] = {
    "OOOO.OOOO", "OXXXOXXXO", "OOOOXOOOO", "...OXO...", "...OXO...", "...OXO...", "...OXO...",
    "...OXO...", "...OXO...", "...OXO...", "...OXO...", "...OXO...", "...OXO...", "...OXO...",
    "...OXO...", "...OXO...", "OOOOXOOOO", "OXXXOXXXO", "OOOO.OOOO",
};

// A ring crossed out: the item held would not be taken here.
constexpr char NoRows[17][18] = {
    "........O........", ".....OOOXOOO.....", "...OOXXXXXXXOO...", "..OOXXOOOOOXXOO..",
    "..OXXOO....OXXO..", ".OXXOXXO....OXXO.", ".OXOOXXXO....OXO.", ".OXO.OXXXO...OXO.",
    "OXXO..OXXXO..OXXO", ".OXO...OXXXO.OXO.", ".OXO....OXXXOOXO.", ".OXXO....OXXOXXO.",
    "..OXXO....OOXXO..", "..OOXXOOOOOXXOO..", "...OOXXXXXXXOO...", ".....OOOXOOO.....",
    "........O........",
};

constexpr auto ArrowPixels = PixelsOf<12, 21>(ArrowRows);
constexpr auto SizeWEPixels = PixelsOf<21, 9>(SizeWERows);
constexpr auto SizeNSPixels = PixelsOf<9, 21>(SizeNSRows);
constexpr auto SizeNWSEPixels = PixelsOf<16, 15>(SizeNWSERows);
constexpr auto SizeNESWPixels = PixelsOf<16, 15>(SizeNESWRows);
constexpr auto IBeamPixels = PixelsOf<9, 19>(IBeamRows);
constexpr auto NoPixels = PixelsOf<17, 17>(NoRows);

}  // namespace

const CursorImage ArrowCursorImage = {12, 21, 0, 0, ArrowPixels.data()};
const CursorImage SizeWECursorImage = {21, 9, 11, 5, SizeWEPixels.data()};
const CursorImage SizeNSCursorImage = {9, 21, 5, 11, SizeNSPixels.data()};
// Their hotspots lie on the middle of the shaft; the I-beam's on the middle
// of its stem, so that a press puts the caret where the beam stands.
const CursorImage SizeNWSECursorImage = {16, 15, 8, 7, SizeNWSEPixels.data()};
const CursorImage SizeNESWCursorImage = {16, 15, 7, 7, SizeNESWPixels.data()};
const CursorImage IBeamCursorImage = {9, 19, 4, 9, IBeamPixels.data()};
const CursorImage NoCursorImage = {17, 17, 8, 8, NoPixels.data()};
