// The clipboard: text goes in and comes back whole or cut at a character,
// and calls without video or with bad buffers give 0 without writing past
// what they were given.
#include <SDL.h>

#include <climits>
#include <cstring>
#include <string>

#include "platform_fixture.h"

namespace {

using ClipboardTest = PlatformTest;

// One byte, then two, three and four bytes a character: 10 bytes in all.
constexpr const char* kMixed = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";

std::string Got(int32_t size) {
  std::string buffer(static_cast<size_t>(size) + 8, '#');
  int32_t copied = SysGetClipboardText(buffer.data(), size);
  EXPECT_EQ(buffer[static_cast<size_t>(size)], '#') << "wrote past size " << size;
  EXPECT_EQ(std::strlen(buffer.c_str()), static_cast<size_t>(copied));
  return buffer.substr(0, static_cast<size_t>(copied));
}

}  // namespace

TEST_F(ClipboardTest, TextComesBackAsItWasPut) {
  for (const char* text : {"hello", kMixed, "two\nlines\ttab"}) {
    ASSERT_EQ(SysSetClipboardText(text), 1);
    EXPECT_EQ(Got(256), text);
  }
}

TEST_F(ClipboardTest, ASmallBufferTakesOnlyWholeCharacters) {
  ASSERT_EQ(SysSetClipboardText(kMixed), 1);
  struct Case {
    int32_t size;
    size_t bytes;
  };
  const Case cases[] = {{1, 0}, {2, 1}, {3, 1}, {4, 3},  {5, 3},   {6, 3},
                        {7, 6}, {8, 6}, {9, 6}, {10, 6}, {11, 10}, {12, 10}};
  for (const Case& c : cases)
    EXPECT_EQ(Got(c.size), std::string(kMixed, c.bytes)) << "size " << c.size;
}

// Malformed bytes are copied as they are, each taken as the character the
// text decoder reads there.
TEST_F(ClipboardTest, MalformedTextIsCutWhereTheDecoderCutsIt) {
  ASSERT_EQ(SysSetClipboardText("ab\xFF\xE2\x82"), 1);
  EXPECT_EQ(Got(64), "ab\xFF\xE2\x82");
  EXPECT_EQ(Got(4), "ab\xFF");
  EXPECT_EQ(Got(5), "ab\xFF");
}

TEST_F(ClipboardTest, AnEmptyClipboardCopiesNothing) {
  ASSERT_EQ(SysSetClipboardText(""), 1);
  EXPECT_EQ(Got(16), "");
}

TEST_F(ClipboardTest, BadArgumentsGiveZeroAndLeaveTheBufferAlone) {
  ASSERT_EQ(SysSetClipboardText("kept"), 1);
  EXPECT_EQ(SysSetClipboardText(nullptr), 0);
  EXPECT_EQ(SysGetClipboardText(nullptr, 16), 0);
  for (int32_t size : {0, -1, INT32_MIN}) {
    char buffer[4] = {'#', '#', '#', '#'};
    EXPECT_EQ(SysGetClipboardText(buffer, size), 0);
    EXPECT_EQ(buffer[0], '#');
  }
  EXPECT_EQ(Got(16), "kept");
}

TEST_F(ClipboardTest, WithoutVideoNothingWorks) {
  SysShutdown();
  ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  EXPECT_EQ(SysSetClipboardText("x"), 0);
  char buffer[8] = "old";
  EXPECT_EQ(SysGetClipboardText(buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
}
