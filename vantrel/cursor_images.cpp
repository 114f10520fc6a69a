/*
 * Holds three mouse cursors as rows of text, which PixelsOf flattens into pixel arrays by way of
 * PixelFor. The CursorImage records at the end pair each array with its size and hotspot. The
 * arrays have static storage, so the pointers in those records stay valid for the whole run.
 */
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

constexpr auto ArrowPixels = PixelsOf<12, 21>(ArrowRows);
constexpr auto SizeWEPixels = PixelsOf<21, 9>(SizeWERows);
constexpr auto SizeNSPixels = PixelsOf<9, 21>(SizeNSRows);

}  // namespace

// The sizes are repeated by hand and must match the PixelsOf arguments, because the bare pointer
// carries no length.
const CursorImage ArrowCursorImage = {12, 21, 0, 0, ArrowPixels.data()};
const CursorImage SizeWECursorImage = {21, 9, 11, 5, SizeWEPixels.data()};
const CursorImage SizeNSCursorImage = {9, 21, 5, 11, SizeNSPixels.data()};
