// The layout's text form on its own: what reads, what is refused and where,
// and what is kept for a later version.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "platform/platform_testing.h"
#include "vantrel/layout_internal.h"

namespace {

struct Parsed {
  bool ok;
  LayoutStore store;
  LayoutError error;
};

class LayoutFormatTest : public ::testing::Test {
 protected:
  // The count of live allocations from before the test must be met again once the store is freed,
  // so a leak in ParseLayout or FormatLayout fails the test that caused it.
  void SetUp() override { live_ = TestLiveAllocations(); }
  void TearDown() override {
    FreeLayoutStore(parsed_.store);
    EXPECT_EQ(TestLiveAllocations(), live_);
  }

  // Returns a reference to the one shared result: the next Parse frees its entries and overwrites
  // it, so copy out what has to last.
  const Parsed& Parse(const std::string& text) {
    FreeLayoutStore(parsed_.store);
    parsed_.ok =
        ParseLayout(text.data(), static_cast<int64_t>(text.size()), parsed_.store, parsed_.error);
    return parsed_;
  }
  // The text comes with its size and belongs to the caller, hence the copy before SysFree. A
  // failed format gives an empty string.
  std::string Format() {
    int64_t size = 0;
    char* text = FormatLayout(parsed_.store, size);
    std::string formatted = text != nullptr ? std::string(text, static_cast<size_t>(size)) : "";
    SysFree(text);
    return formatted;
  }

  Parsed parsed_{};
  int64_t live_ = 0;
};

const std::string Map =
    "version = 1\n"
    "[window map]\n"
    "x = -2147483648\n"
    "y = 2147483647\n"
    "width = 1\n"
    "height = 2147483647\n"
    "collapsed = 1\n"
    "hidden = 0\n"
    "topmost = 1\n"
    "order = 7\n"
    "active = 1\n"
    "[window Чат €]\n"
    "x = 5\n"
    "[end]\n";

TEST_F(LayoutFormatTest, EveryFieldReadsBackAsWrittenAtItsExtremes) {
  ASSERT_TRUE(Parse(Map).ok) << parsed_.error.text;
  ASSERT_EQ(parsed_.store.count, 2);
  const LayoutEntry& map = parsed_.store.entries[0];
  EXPECT_STREQ(map.name, "map");
  // The bits tell a key that was given from one left out; hidden = 0 sets its bit although the
  // value is zero.
  EXPECT_EQ(map.present, uint32_t{LayoutAllFields});
  EXPECT_EQ(map.x, INT32_MIN);
  EXPECT_EQ(map.y, INT32_MAX);
  EXPECT_EQ(map.width, 1);
  EXPECT_EQ(map.height, INT32_MAX);
  EXPECT_EQ(map.collapsed, 1);
  EXPECT_EQ(map.hidden, 0);
  EXPECT_EQ(map.topmost, 1);
  EXPECT_EQ(map.order, 7);
  EXPECT_EQ(map.active, 1);
  const LayoutEntry& chat = parsed_.store.entries[1];
  EXPECT_STREQ(chat.name, "Чат €");
  EXPECT_EQ(chat.present, uint32_t{LayoutX});  // a partial section stays partial

  // Compared with the first output and not with Map, since the writer puts in blank lines that Map
  // lacks.
  const std::string once = Format();
  ASSERT_TRUE(Parse(once).ok) << parsed_.error.text;
  EXPECT_EQ(Format(), once);
  EXPECT_NE(once.find("[window Чат €]\nx = 5\n\n[end]\n"), std::string::npos) << once;
}

TEST_F(LayoutFormatTest, LinesOfALaterVersionAreKeptAndWrittenBack) {
  // Holds an unknown key before the first section, another inside a window, and a whole unknown
  // section whose line has no equals sign. None of them counts as a window or an error.
  const std::string later =
      "# written by version 2\r\n"
      "version = 2\r\n"
      "theme = dark\r\n"
      "[window map]\r\n"
      "x=10\r\n"
      "  dock\t=  left  \r\n"
      "[docking]\r\n"
      "left: map, chat\r\n"
      "; a comment\r\n"
      "[window chat]\r\n"
      "y = 3\r\n"
      "[end]\r\n";
  ASSERT_TRUE(Parse(later).ok) << parsed_.error.text;
  ASSERT_EQ(parsed_.store.count, 2);
  EXPECT_EQ(parsed_.store.entries[0].x, 10);
  const std::string written = Format();
  // Kept keys are respaced as known ones are, so the tabbed dock line comes back as dock = left,
  // without its carriage return. The line in [docking] returns as it stood.
  for (const char* kept : {"\ntheme = dark\n", "[window map]\nx = 10\ndock = left\n",
                           "\n[docking]\nleft: map, chat\n", "[window chat]\ny = 3\n"})
    EXPECT_NE(written.find(kept), std::string::npos) << kept << " missing from:\n" << written;
  EXPECT_EQ(written.find("comment"), std::string::npos);  // comments are not kept
  ASSERT_TRUE(Parse(written).ok) << parsed_.error.text;
  EXPECT_EQ(Format(), written);
}

TEST_F(LayoutFormatTest, HandWrittenSpacingAndShortcutsRead) {
  // Blank lines and comments may stand before the version, blanks just inside the brackets are
  // trimmed, a plus sign and a minus zero are numbers, and the last line needs no line feed.
  ASSERT_TRUE(Parse("\n\t# mine\nversion=1\n\n[ window   big map ]\n\twidth =  +300 \nx=-0\n"
                    "[ end ]")
                  .ok)
      << parsed_.error.text;
  ASSERT_EQ(parsed_.store.count, 1);
  EXPECT_STREQ(parsed_.store.entries[0].name, "big map");
  EXPECT_EQ(parsed_.store.entries[0].width, 300);
  EXPECT_EQ(parsed_.store.entries[0].present, uint32_t{LayoutWidth | LayoutX});
}

// A line of 0 means the refusal concerns the text as a whole, and the test then looks for no line
// prefix. The text is a std::string because some samples contain NUL bytes.
struct Malformed {
  const char* what;
  std::string text;
  int32_t line;
  const char* says;
};

std::string Windows(int32_t count) {
  std::string text = "version = 1\n";
  for (int32_t i = 0; i < count; ++i) text += "[window w" + std::to_string(i) + "]\n";
  return text + "[end]\n";
}

// Keys this library does not know, "a=b", which it keeps as "a = b".
std::string UnknownKeys(int64_t count) {
  std::string text = "version = 1\n";
  for (int64_t i = 0; i < count; ++i) text += "a=b\n";
  return text + "[end]\n";
}

const Malformed MalformedTexts[] = {
    {"empty", "", 1, "no \"version\" line"},
    {"only comments", "# nothing\n\n", 3, "no \"version\" line"},
    {"no version first", "[window a]\nx = 1\n[end]\n", 1, "not a window layout"},
    {"another key first", "x = 1\n", 1, "not a window layout"},
    {"version 0", "version = 0\n[end]\n", 1, "not a window layout"},
    {"cut short", "version = 1\n[window a]\nx = 1\n", 4, "cut short"},
    {"cut inside a number", "version = 1\n[window a]\nx = 12", 4, "cut short"},
    {"binary",
     std::string("\x7f"
                 "ELF\x02\x01\x01\0\0\0",
                 10),
     1, "not UTF-8"},
    {"a NUL in a line", std::string("version = 1\nx\0 = 1\n", 19), 2, "not UTF-8"},
    {"malformed UTF-8", "version = 1\nmotto = caf\xC3\n[end]\n", 2, "not UTF-8"},
    {"huge number", "version = 1\n[window a]\nx = 99999999999\n[end]\n", 3, "\"x\" must be"},
    {"just past int32", "version = 1\n[window a]\ny = 2147483648\n[end]\n", 3, "\"y\" must be"},
    {"many digits", "version = 1\n[window a]\nx = 00000000001\n[end]\n", 3, "\"x\" must be"},
    {"not a number", "version = 1\n[window a]\nx = 1.5\n[end]\n", 3, "\"x\" must be"},
    {"hex", "version = 1\n[window a]\nx = 0x10\n[end]\n", 3, "\"x\" must be"},
    {"empty value", "version = 1\n[window a]\nheight =\n[end]\n", 3, "\"height\" must be"},
    {"spaced sign", "version = 1\n[window a]\nx = - 1\n[end]\n", 3, "\"x\" must be"},
    {"zero width", "version = 1\n[window a]\nwidth = 0\n[end]\n", 3, "\"width\" must be"},
    {"flag of 2", "version = 1\n[window a]\nhidden = 2\n[end]\n", 3, "\"hidden\" must be"},
    {"negative order", "version = 1\n[window a]\norder = -1\n[end]\n", 3, "\"order\" must be"},
    {"a key twice", "version = 1\n[window a]\nx = 1\nx = 2\n[end]\n", 4, "given twice"},
    {"a window twice", "version = 1\n[window a]\n[window a]\n[end]\n", 3, "given twice"},
    {"no name", "version = 1\n[window ]\n[end]\n", 2, "not a window name"},
    {"name too long", "version = 1\n[window " + std::string(65, 'n') + "]\n[end]\n", 2,
     "at most 64 bytes"},
    {"unclosed section", "version = 1\n[window a\n[end]\n", 2, "[name]"},
    {"empty section", "version = 1\n[ ]\n[end]\n", 2, "[name]"},
    {"no equals sign", "version = 1\n[window a]\nx 5\n[end]\n", 3, "not a key = value"},
    {"bad key", "version = 1\n[window a]\nmy key = 5\n[end]\n", 3, "a key is made of"},
    {"text after the end", "version = 1\n[end]\nx = 1\n", 3, "after [end]"},
    {"long line", "version = 1\n#" + std::string(1024, 'c') + "\n[end]\n", 2, "longer than 1024"},
    {"too many windows", Windows(1025), 1026, "more than 1024 windows"},
    {"unknown lines that would pass the limit as written back",
     UnknownKeys(MaxLayoutKeptBytes / 6 + 1), static_cast<int32_t>(MaxLayoutKeptBytes / 6) + 2,
     "the lines this library does not know pass 785408 bytes"},
    {"a megabyte and more", "version = 1\n#" + std::string((1 << 20) - 12, 'c') + "\n[end]\n", 0,
     "larger than 1048576 bytes"},
};

TEST_F(LayoutFormatTest, MalformedTextsAreRefusedAtTheirLine) {
  for (const Malformed& bad : MalformedTexts) {
    SCOPED_TRACE(bad.what);
    const Parsed& p = Parse(bad.text);
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.store.count, 0);
    EXPECT_EQ(p.store.entries, nullptr);
    EXPECT_EQ(p.error.line, bad.line);
    EXPECT_NE(std::string(p.error.text).find(bad.says), std::string::npos) << p.error.text;
    const std::string prefix = "line " + std::to_string(bad.line) + ": ";
    if (bad.line > 0) {
      EXPECT_EQ(std::string(p.error.text).rfind(prefix, 0), 0u) << p.error.text;
    }
  }
}

// The widest layout a file may give, every window at its widest and the
// unknown lines at their limit, is written back within what a load takes,
// and loads again.
TEST_F(LayoutFormatTest, TheLimitsHoldTogether) {
  const std::string fields =
      "x = -2147483648\ny = -2147483648\nwidth = 2147483647\nheight = 2147483647\n"
      "collapsed = 1\nhidden = 1\ntopmost = 1\norder = 2147483647\nactive = 1\n";
  ASSERT_TRUE(
      Parse("version = 1\n[window " + std::string(64, 'n') + "]\n" + fields + "[end]\n").ok);
  const std::string one = Format();
  ASSERT_TRUE(Parse("version = 1\n[end]\n").ok);
  EXPECT_LE(one.size() - Format().size(), size_t{MaxLayoutEntryBytes}) << "the widest entry";

  std::string text = "version = 1\n";
  for (int64_t kept = 0, i = 0; kept < MaxLayoutKeptBytes; ++i) {
    std::string line = "k" + std::to_string(i) + " = ";
    line += std::string(
        static_cast<size_t>(std::min<int64_t>(1001, MaxLayoutKeptBytes - kept)) - line.size() - 1,
        'v');
    text += line + "\n";
    kept += static_cast<int64_t>(line.size()) + 1;
  }
  for (int32_t i = 0; i < MaxLayoutWindows; ++i) {
    const std::string number = std::to_string(i);
    text += "[window " + std::string(64 - number.size(), 'n') + number + "]\n" + fields;
  }
  text += "[end]\n";
  ASSERT_TRUE(Parse(text).ok) << parsed_.error.text;
  const std::string written = Format();
  ASSERT_FALSE(written.empty()) << "within the limit";
  EXPECT_LE(static_cast<int64_t>(written.size()), MaxLayoutBytes);
  EXPECT_TRUE(Parse(written).ok) << parsed_.error.text;
  EXPECT_EQ(Format(), written);
}

TEST_F(LayoutFormatTest, TheLimitsThemselvesRead) {
  EXPECT_TRUE(Parse(Windows(1024)).ok) << parsed_.error.text;
  EXPECT_TRUE(Parse("version = 1\n#" + std::string(1023, 'c') + "\n[end]\n").ok)
      << parsed_.error.text;
  EXPECT_TRUE(Parse("version = 1\n[window " + std::string(64, 'n') + "]\n[end]\n").ok)
      << parsed_.error.text;
}

TEST_F(LayoutFormatTest, RunningOutOfMemoryAnywhereLeavesNothing) {
  // The first 12 characters of Windows are its version line, cut off so the text has one version.
  // The unknown keys and section bring the memory for kept lines into the test as well.
  const std::string text = "version = 3\nsky = blue\n[window a]\nx = 1\nfoo = bar\n[other]\nz\n" +
                           Windows(20).substr(12);
  // Fails the first allocation, then the second, and so on until n is past the last one and the
  // parse succeeds. The limit of 200 stops a loop that would not end.
  for (int64_t n = 1;; ++n) {
    TestFailNth(FaultAlloc | FaultRealloc, n);
    const bool ok = Parse(text).ok;
    TestFailNth(FaultAlloc | FaultRealloc, 0);
    if (ok) break;
    EXPECT_STREQ(parsed_.error.text, "out of memory");
    EXPECT_EQ(parsed_.store.entries, nullptr);
    ASSERT_LT(n, 200);
  }
  // Formats the store left by the parse that succeeded. A partial buffer not freed on failure
  // would show in TearDown's count.
  for (int64_t n = 1;; ++n) {
    TestFailNth(FaultAlloc | FaultRealloc, n);
    int64_t size = 0;
    char* formatted = FormatLayout(parsed_.store, size);
    TestFailNth(FaultAlloc | FaultRealloc, 0);
    if (formatted != nullptr) {
      SysFree(formatted);
      break;
    }
    ASSERT_LT(n, 50);
  }
}

}  // namespace
