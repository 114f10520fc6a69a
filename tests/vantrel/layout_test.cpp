// Window names and saved layouts on real windows: what a save keeps, what a
// load puts back, that a bad layout changes nothing, that a failed write
// leaves the old file, and when the autosave writes.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frame_driver.h"

using namespace std::string_literals;

namespace {

constexpr int32_t Framed = FlagTitleBar | FlagSizeable | FlagCollapsible | FlagCloseBox;

// Everything a layout holds of one window, to compare before and after.
struct WindowState {
  // Width and height are those of the client area, and a higher slot is nearer the top of the
  // stack. Equality takes in the slot, so a test that compares across a restart sets it to 0 on
  // both sides.
  int32_t x, y, width, height, collapsed, hidden, topmost, slot, active;
  bool operator==(const WindowState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const WindowState& s) {
  return out << "{" << s.x << "," << s.y << " " << s.width << "x" << s.height << " c" << s.collapsed
             << " h" << s.hidden << " t" << s.topmost << " slot " << s.slot << " a" << s.active
             << "}";
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The stream is a temporary: it is closed at the end of the statement, so the next one can read
// the bytes back. Old contents are cut off first.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class LayoutTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // mkdtemp writes the real name over the six X characters, so this has to be a writable array
    // and not a pointer to a literal.
    char folder[] = "/tmp/vantrel-layout-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    folder_ = folder;
    path_ = folder_ + "/layout.ini";
  }
  void TearDown() override {
    // Comes before the rest, so that a late autosave cannot put a file into the folder while it is
    // being emptied; rmdir removes only an empty one.
    SetWindowLayoutAutosave(nullptr, 0);
    FrameTest::TearDown();
    for (const std::string& name : FilesInFolder()) unlink((folder_ + "/" + name).c_str());
    chmod(folder_.c_str(), 0700);
    rmdir(folder_.c_str());
  }

  // Leaves out just the two dot entries, so a temporary file left behind by a save shows up too.
  // The order is whatever readdir gives; the tests expect at most one name.
  std::vector<std::string> FilesInFolder() const {
    std::vector<std::string> names;
    DIR* dir = opendir(folder_.c_str());
    if (dir == nullptr) return names;
    while (const dirent* e = readdir(dir)) {
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
        names.push_back(e->d_name);
    }
    closedir(dir);
    return names;
  }

  // The name, not the title, puts a window into the layout. Naming also applies a state loaded
  // earlier under that name, so the window may come back somewhere other than x and y.
  static ScreenWindow* OpenNamed(const char* name, int32_t x, int32_t y, int32_t flags = Framed) {
    ScreenWindow* window = OpenScreenWindow(x, y, 200, 120, flags, name);
    EXPECT_EQ(SetWindowName(window, name), 1) << name;
    return window;
  }

  static WindowState StateOf(const ScreenWindow* window) {
    return {window->x,
            window->y,
            window->clientWidth,
            window->clientHeight,
            IsWindowCollapsed(window),
            IsWindowHidden(window),
            (window->state & StateTopmost) != 0 ? 1 : 0,
            SlotOf(window),
            IsWindowActive(window)};
  }

  // WindowLayoutBytes counts the closing NUL and the save returns the length without it, so the
  // text is cut to that length. A refused save returns 0 and gives an empty string, with the
  // reason in GetWindowLayoutError.
  static std::string LayoutText() {
    std::string text(static_cast<size_t>(WindowLayoutBytes()), '\0');
    const int32_t length = SaveWindowLayoutToBuffer(text.data(), static_cast<int32_t>(text.size()));
    text.resize(static_cast<size_t>(length));
    return text;
  }
  // The size goes along with the pointer, so a NUL inside the text reaches the parser and does not
  // end it.
  static int32_t Load(const std::string& text) {
    return LoadWindowLayoutFromBuffer(text.data(), static_cast<int32_t>(text.size()));
  }

  std::string folder_;
  std::string path_;
};

// Three windows arranged by a player, the arrangement saved, the windows put
// back to the program's defaults, and the save loaded over them.
TEST_F(LayoutTest, ASavedArrangementComesBackWhole) {
  for (const bool throughFile : {false, true}) {
    SCOPED_TRACE(throughFile ? "a file" : "a buffer");
    ScreenWindow* hud = OpenScreenWindow(0, 0, 50, 20, FlagTitleBar, "unnamed");
    ScreenWindow* map = OpenNamed("map", 10, 10);
    ScreenWindow* chat = OpenNamed("chat", 20, 20);
    ScreenWindow* stats = OpenNamed("stats", 30, 30);
    // The windows get different changes, so a mixed-up or dropped field shows. Raising map last
    // makes it the active one, though it stays under chat, which is topmost.
    MoveScreenWindow(map, 400, 300);
    ResizeScreenWindow(map, 150, 90);
    CollapseScreenWindow(chat, 1);
    SetWindowTopmost(chat, 1);
    HideScreenWindow(stats, 1);
    RaiseScreenWindow(map);
    const WindowState saved[] = {StateOf(map), StateOf(chat), StateOf(stats)};
    std::string text;
    if (throughFile) {
      ASSERT_EQ(SaveWindowLayout(path_.c_str()), 1) << GetWindowLayoutError();
    } else {
      text = LayoutText();
      ASSERT_FALSE(text.empty()) << GetWindowLayoutError();
    }

    ResetManager();
    hud = OpenScreenWindow(0, 0, 50, 20, FlagTitleBar, "unnamed");
    map = OpenNamed("map", 10, 10);
    chat = OpenNamed("chat", 20, 20);
    stats = OpenNamed("stats", 30, 30);
    WindowState hudBefore = StateOf(hud);
    ASSERT_EQ(throughFile ? LoadWindowLayout(path_.c_str()) : Load(text), 1)
        << GetWindowLayoutError();
    EXPECT_STREQ(GetWindowLayoutError(), "");
    // The stack is restored among the named windows; the unnamed one is
    // none of the layout's.
    const WindowState now[] = {StateOf(map), StateOf(chat), StateOf(stats)};
    for (int i = 0; i < 3; ++i) {
      WindowState expected = saved[i];
      WindowState actual = now[i];
      // The slots count the unnamed window too, which the layout does not place, so the numbers
      // may differ. The order among the named ones is checked below instead.
      expected.slot = actual.slot = 0;
      EXPECT_EQ(actual, expected) << "window " << i;
    }
    // Saved from bottom to top as stats, map, chat: chat is topmost and map was raised over stats.
    // The windows were reopened as map, chat, stats, so the load has to restack them.
    EXPECT_LT(SlotOf(stats), SlotOf(map));
    EXPECT_LT(SlotOf(map), SlotOf(chat));  // topmost stays on top
    WindowState hudAfter = StateOf(hud);
    hudBefore.slot = hudAfter.slot = 0;
    EXPECT_EQ(hudAfter, hudBefore);
    EXPECT_TRUE(IsWindowActive(map));
    ResetManager();
  }
}

TEST_F(LayoutTest, NamesAreUniqueAndWellFormed) {
  ScreenWindow* a = OpenNamed("a", 0, 0);
  ScreenWindow* b = OpenScreenWindow(0, 0, 100, 50, 0, "b");
  ASSERT_EQ(SetWindowName(b, "b"), 1);
  EXPECT_EQ(SetWindowName(b, "a"), 0);  // taken: b keeps no name
  EXPECT_EQ(GetWindowName(b), nullptr);
  EXPECT_EQ(FindScreenWindow("a"), a);
  EXPECT_EQ(FindScreenWindow("b"), nullptr);
  // Naming the window ok before each attempt shows that a refused name also takes away the one it
  // had. The last sample has 65 bytes, one over the limit, and another ends in the middle of a
  // UTF-8 character.
  for (const char* bad : {"", " lead", "trail ", "tab\there", "new\nline", "caf\xC3", "\x7f",
                          "12345678901234567890123456789012345678901234567890123456789012345"}) {
    SCOPED_TRACE(bad);
    ASSERT_EQ(SetWindowName(b, "ok"), 1);
    EXPECT_EQ(SetWindowName(b, bad), 0);
    EXPECT_EQ(GetWindowName(b), nullptr);
  }
  EXPECT_EQ(SetWindowName(b, "Карта €"), 1);
  EXPECT_EQ(SetWindowName(b, "Карта €"), 1);  // its own name again
  EXPECT_EQ(SetWindowName(nullptr, "x"), 0);
  EXPECT_EQ(SetWindowName(a, nullptr), 1);
  EXPECT_EQ(FindScreenWindow("a"), nullptr);
  EXPECT_EQ(SetWindowName(b, "a"), 1);  // free again
  EXPECT_EQ(FindScreenWindow(nullptr), nullptr);
  EXPECT_EQ(GetWindowName(nullptr), nullptr);
}

// The player closed the stats window: its last state is saved, and at the
// next start the window opened later takes it.
TEST_F(LayoutTest, AWindowNamedLaterTakesItsSavedState) {
  ScreenWindow* stats = OpenNamed("stats", 10, 10);
  ScreenWindow* fixed = OpenNamed("fixed", 10, 10, FlagTitleBar);
  MoveScreenWindow(stats, 222, 111);
  ResizeScreenWindow(stats, 300, 200);
  ResizeScreenWindow(fixed, 300, 200);
  MoveScreenWindow(fixed, 5, 6);
  HideScreenWindow(stats, 1);
  CloseScreenWindow(stats);
  CloseScreenWindow(fixed);
  const std::string text = LayoutText();
  EXPECT_NE(text.find("[window stats]\nx = 222\ny = 111\nwidth = 300\nheight = 200\n"),
            std::string::npos)
      << text;

  ResetManager();
  ASSERT_EQ(Load(text), 1) << GetWindowLayoutError();
  // Not named in the text. It has to be open before stats, which is hidden as soon as it gets its
  // name and needs a window to pass the activation to.
  ScreenWindow* other = OpenNamed("other", 0, 0);
  stats = OpenNamed("stats", 10, 10);
  EXPECT_EQ(StateOf(stats), (WindowState{222, 111, 300, 200, 0, 1, 0, SlotOf(stats), 0}));
  EXPECT_TRUE(IsWindowActive(other)) << "hiding it handed the keys on";
  // Without FlagSizeable only part of the saved state applies: x becomes 5, while the client width
  // stays at the 200 that OpenNamed gave.
  fixed = OpenNamed("fixed", 10, 10, FlagTitleBar);
  EXPECT_EQ(GetWindowX(fixed), 5);
  EXPECT_EQ(GetWindowClientWidth(fixed), 200) << "a window that cannot be resized keeps its size";
}

// A size saved for a window whose picture cannot be made (a file edited by
// hand, a smaller machine) must not cost the window its name at every start.
TEST_F(LayoutTest, ANamingWhoseSavedSizeCannotBeMadeKeepsTheWindowsSize) {
  ASSERT_EQ(Load("version = 1\n[window big]\nx = 77\nwidth = 300\nheight = 250\n[end]\n"), 1)
      << GetWindowLayoutError();
  ScreenWindow* big = OpenScreenWindow(10, 10, 200, 120, Framed, "big");
  TestFailAlways(FaultCreateSprite, 1);
  EXPECT_EQ(SetWindowName(big, "big"), 1);
  TestFailAlways(FaultCreateSprite, 0);
  EXPECT_EQ(GetWindowX(big), 77) << "the rest of the entry applies";
  EXPECT_EQ(GetWindowClientWidth(big), 200);
  EXPECT_EQ(GetWindowClientHeight(big), 120);
  EXPECT_NE(LayoutText().find("[window big]\nx = 77\ny = 10\nwidth = 200\nheight = 120\n"),
            std::string::npos)
      << "its entry takes the size it has: " << LayoutText();
}

// The largest saved size with a frame round it passes what a picture may
// hold: the load is refused for that, not for memory, and applies nothing.
TEST_F(LayoutTest, ASavedSizeTooLargeForAPictureIsRefusedAsSuch) {
  ScreenWindow* map = OpenNamed("map", 10, 10);
  const WindowState before = StateOf(map);
  EXPECT_EQ(Load("version = 1\n[window map]\nx = 100\nwidth = 20000\nheight = 44441\n[end]\n"), 0);
  EXPECT_STREQ(GetWindowLayoutError(),
               "a window's picture cannot be made at its saved size: the layout is not applied");
  EXPECT_EQ(StateOf(map), before);
}

TEST_F(LayoutTest, AMissingFileIsNoErrorAndAppliesNothing) {
  ScreenWindow* map = OpenNamed("map", 10, 10);
  const WindowState before = StateOf(map);
  // A missing file counts as a success, as at a first start, even when its folders are missing
  // too; a null or empty path gives 0 and an error text.
  EXPECT_EQ(LoadWindowLayout((folder_ + "/none.ini").c_str()), 1);
  EXPECT_STREQ(GetWindowLayoutError(), "");
  EXPECT_EQ(StateOf(map), before);
  EXPECT_EQ(LoadWindowLayout((folder_ + "/no/folder/none.ini").c_str()), 1);
  for (const char* nothing : {static_cast<const char*>(nullptr), ""}) {
    EXPECT_EQ(LoadWindowLayout(nothing), 0);
    EXPECT_EQ(SaveWindowLayout(nothing), 0);
    EXPECT_STRNE(GetWindowLayoutError(), "");
  }
  EXPECT_EQ(LoadWindowLayoutFromBuffer(nullptr, 4), 0);
  EXPECT_EQ(LoadWindowLayoutFromBuffer("x", -1), 0);
  EXPECT_EQ(LoadWindowLayout(folder_.c_str()), 0) << "a folder is no layout";
  EXPECT_NE(std::string(GetWindowLayoutError()).find("cannot read"), std::string::npos);
}

// A file that is wrong anywhere, even in its last line, changes no window
// and no entry kept for later.
TEST_F(LayoutTest, ABadFileAppliesNothing) {
  ScreenWindow* map = OpenNamed("map", 10, 10);
  ScreenWindow* chat = OpenNamed("chat", 50, 50);
  // Leaves an entry with no window to take it, so kept covers waiting entries as well as the two
  // open windows.
  ASSERT_EQ(Load("version = 1\n[window later]\nx = 3\n[end]\n"), 1);
  const WindowState before[] = {StateOf(map), StateOf(chat)};
  const std::string kept = LayoutText();
  const std::string bads[] = {
      "version = 1\n[window map]\nx = 300\ny = 300\n[window chat]\nhidden = 1\nx = 1e9\n[end]\n",
      "version = 1\n[window map]\nx = 300\ny = 300\n[window chat]\nhidden = 1\n",
      "version = 1\n[window map]\nx = 300\n\0\n[end]\n"s,
  };
  for (const std::string& bad : bads) {
    EXPECT_EQ(Load(bad), 0);
    const int32_t line = GetWindowLayoutErrorLine();
    EXPECT_GT(line, 2);
    WriteFile(path_, bad);
    EXPECT_EQ(LoadWindowLayout(path_.c_str()), 0);
    EXPECT_EQ(GetWindowLayoutErrorLine(), line);
    EXPECT_EQ(StateOf(map), before[0]);
    EXPECT_EQ(StateOf(chat), before[1]);
    EXPECT_EQ(LayoutText(), kept);
  }
  EXPECT_EQ(LoadWindowLayout(path_.c_str()), 0);
  EXPECT_EQ(GetWindowLayoutErrorLine(), 4);
  EXPECT_STREQ(GetWindowLayoutError(), "line 4: not UTF-8 text");
  WriteFile(path_, std::string(size_t{1} << 21, 'x'));
  EXPECT_EQ(LoadWindowLayout(path_.c_str()), 0);
  EXPECT_EQ(StateOf(map), before[0]);
}

// Saved on a large screen with windows at its far edges, loaded on a
// smaller one: each comes back until 32 pixels of its title bar show.
TEST_F(LayoutTest, ALayoutFromALargerScreenComesBackOntoTheSmallerOne) {
  GfxCloseScreen();
  OpenScreen(1920, 1080);
  ScreenWindow* right = OpenNamed("right", 1800, 100);
  ScreenWindow* corner = OpenNamed("corner", 1700, 1000);
  ScreenWindow* inside = OpenNamed("inside", 100, 100);
  const std::string text = LayoutText();
  ResetManager();
  GfxCloseScreen();
  OpenScreen(1280, 1024);
  right = OpenNamed("right", 0, 0);
  corner = OpenNamed("corner", 0, 0);
  inside = OpenNamed("inside", 0, 0);
  ASSERT_EQ(Load(text), 1) << GetWindowLayoutError();
  // The largest x that leaves 32 pixels in view is 1280 - 32 = 1248, so both 1800 and 1700 end
  // there. The y of 1000 is less than 1024 and stays.
  EXPECT_EQ(GetWindowX(right), 1280 - 32);
  EXPECT_EQ(GetWindowY(right), 100);
  EXPECT_EQ(GetWindowX(corner), 1280 - 32);
  EXPECT_EQ(GetWindowY(corner), 1000) << "its title bar still shows";
  EXPECT_EQ(GetWindowX(inside), 100);
  Frame();
  EXPECT_EQ(IsScreenResized(), 0);
}

TEST_F(LayoutTest, SizesKeepToTheWindowsLimits) {
  ScreenWindow* limited = OpenNamed("limited", 0, 0);
  SetWindowSizeLimits(limited, 150, 100, 250, 0);
  ScreenWindow* free = OpenNamed("free", 0, 0);
  // The window limited asks for 999 x 5 and gets 250 x 100, its greatest width and least height.
  // The one called free is held to 16384 wide; its x and width together pass int32, yet it ends at
  // 640 - 32 = 608.
  ASSERT_EQ(Load("version = 1\n[window limited]\nwidth = 999\nheight = 5\n"
                 "[window free]\nwidth = 2000000000\nheight = 3\nx = 2147483647\n[end]\n"),
            1)
      << GetWindowLayoutError();
  EXPECT_EQ(GetWindowClientWidth(limited), 250);
  EXPECT_EQ(GetWindowClientHeight(limited), 100);
  EXPECT_EQ(GetWindowClientWidth(free), 16384);
  EXPECT_EQ(GetWindowClientHeight(free), 3);
  EXPECT_EQ(GetWindowX(free), 640 - 32) << "brought back within reach";
}

// Every step of the write failing in turn, then every allocation: each time
// 0, the old file byte for byte, and nothing left beside it.
TEST_F(LayoutTest, AFailedSaveLeavesTheOldFileAsItWas) {
  ScreenWindow* map = OpenNamed("map", 10, 10);
  ASSERT_EQ(SaveWindowLayout(path_.c_str()), 1) << GetWindowLayoutError();
  const std::string old = ReadFile(path_);
  MoveScreenWindow(map, 77, 88);
  for (const uint32_t fault : {uint32_t{FaultFile}, uint32_t{FaultAlloc | FaultRealloc}}) {
    int64_t n = 1;
    for (;; ++n) {
      // Step n fails and the ones before it succeed, so each round gets one step further, until no
      // step is left to fail and the save returns 1. The fault is switched off before the checks
      // read and write files.
      TestFailNth(fault, n);
      const int32_t saved = SaveWindowLayout(path_.c_str());
      TestFailNth(0, 0);
      if (saved == 1) break;
      SCOPED_TRACE(::testing::Message() << "fault " << fault << " at step " << n);
      EXPECT_STRNE(GetWindowLayoutError(), "");
      const std::string now = ReadFile(path_);
      // Only the folder's flush comes after the rename: the new file is whole then.
      if (now != old) {
        EXPECT_NE(now.find("x = 77"), std::string::npos);
        WriteFile(path_, old);
      }
      // The list has to hold the layout alone; a temporary file that a failed save left behind
      // would be a second name.
      EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"layout.ini"});
      ASSERT_LT(n, 100);
    }
    EXPECT_GT(n, 1) << "no step failed";
    EXPECT_NE(ReadFile(path_).find("x = 77"), std::string::npos);
    WriteFile(path_, old);
  }
  const std::string tooLong = folder_ + "/" + std::string(300, 'p');
  EXPECT_EQ(SaveWindowLayout(tooLong.c_str()), 0);
  EXPECT_EQ(SaveWindowLayout((folder_ + "/none/layout.ini").c_str()), 0);
  EXPECT_NE(std::string(GetWindowLayoutError()).find("cannot write"), std::string::npos);
}

TEST_F(LayoutTest, ALoadThatRunsOutOfMemoryAppliesNothing) {
  ScreenWindow* map = OpenNamed("map", 10, 10);
  ScreenWindow* chat = OpenNamed("chat", 50, 50);
  // Both windows change width, which is what the sprite fault aims at, and gone has no window, so
  // its entry has to be kept. A failure for chat must leave map as it was too.
  const std::string text =
      "version = 1\n[window map]\nx = 300\nwidth = 333\n[window chat]\nwidth = 222\nhidden = 1\n"
      "[window gone]\nx = 1\n[end]\n";
  const WindowState before[] = {StateOf(map), StateOf(chat)};
  int64_t n = 1;
  for (;; ++n) {
    TestFailNth(FaultAlloc | FaultRealloc | FaultCreateSprite, n);
    const int32_t loaded = Load(text);
    TestFailNth(0, 0);
    if (loaded == 1) break;
    EXPECT_EQ(StateOf(map), before[0]) << n;
    EXPECT_EQ(StateOf(chat), before[1]) << n;
    ASSERT_LT(n, 100);
  }
  EXPECT_GT(n, 3);
  EXPECT_EQ(GetWindowClientWidth(map), 333);
  EXPECT_EQ(IsWindowHidden(chat), 1);
}

TEST_F(LayoutTest, ABufferTooSmallGetsNothingAndIsToldTheSize) {
  OpenNamed("map", 10, 10);
  const int32_t needed = WindowLayoutBytes();
  ASSERT_GT(needed, 1);
  // Filled with # so that the NUL found at the end must have been written by the save.
  std::vector<char> buffer(static_cast<size_t>(needed), '#');
  EXPECT_EQ(SaveWindowLayoutToBuffer(buffer.data(), needed - 1), 0);
  EXPECT_NE(std::string(GetWindowLayoutError()).find(std::to_string(needed)), std::string::npos);
  EXPECT_EQ(SaveWindowLayoutToBuffer(buffer.data(), needed), needed - 1);
  EXPECT_EQ(buffer.back(), '\0');
  EXPECT_EQ(SaveWindowLayoutToBuffer(nullptr, 100), 0);
  EXPECT_EQ(SaveWindowLayoutToBuffer(buffer.data(), 0), 0);
}

// Handlers told of the changes a load makes close windows, name others and
// ask for loads and saves of their own; the load still ends with every
// window it applied to in a sound state.
TEST_F(LayoutTest, HandlersThatActDuringALoad) {
  // Static because the handler is a lambda without captures, the kind that converts to a plain
  // function pointer, and it cannot reach the test's local variables.
  static ScreenWindow* victim;
  static int32_t nestedResults;
  ScreenWindow* map = OpenNamed("map", 10, 10);
  victim = OpenNamed("victim", 20, 20);
  SetWindowInputHandler(
      map,
      [](ScreenWindow* window, const WindowInput* input, void*) -> int32_t {
        if (input->type != WindowEventMoved && input->type != WindowEventResized) return 0;
        CloseScreenWindow(victim);
        // This text is well formed, 12 + 6 = 18 bytes, so the 0 it adds means that a load inside a
        // load is refused.
        nestedResults += LoadWindowLayoutFromBuffer("version = 1\n[end]\n", 18);
        nestedResults += SaveWindowLayoutToBuffer(nullptr, 0);
        SetWindowName(window, "renamed");
        return 1;
      },
      nullptr);
  ASSERT_EQ(Load("version = 1\n[window map]\nx = 300\nwidth = 300\n[window victim]\nx = 400\n"
                 "collapsed = 1\n[end]\n"),
            1);
  EXPECT_EQ(nestedResults, 0);
  EXPECT_EQ(GetWindowX(map), 300);
  EXPECT_STREQ(GetWindowName(map), "renamed");
  EXPECT_EQ(FindScreenWindow("victim"), nullptr);
  const std::string text = LayoutText();
  // Closed before its own section was applied, victim is kept at the 20 it had, and not at the 400
  // of the text.
  EXPECT_NE(text.find("[window victim]\nx = 20\n"), std::string::npos) << text;
}

// A window that takes a saved place hears it moved; a handler that names it
// otherwise then is overruled by the naming it interrupted, and nothing of
// either name is lost.
TEST_F(LayoutTest, AHandlerThatRenamesTheWindowWhileItTakesItsPlace) {
  ASSERT_EQ(Load("version = 1\n[window saved]\nx = 300\n[end]\n"), 1);
  ScreenWindow* window = OpenScreenWindow(10, 10, 100, 50, FlagTitleBar, "w");
  SetWindowInputHandler(
      window,
      [](ScreenWindow* w, const WindowInput* input, void*) -> int32_t {
        // Runs inside the outer SetWindowName, at the move from 10 to 300. The outer call then
        // finishes and sets saved over meanwhile.
        if (input->type == WindowEventMoved) SetWindowName(w, "meanwhile");
        return 1;
      },
      nullptr);
  EXPECT_EQ(SetWindowName(window, "saved"), 1);
  EXPECT_EQ(GetWindowX(window), 300);
  EXPECT_STREQ(GetWindowName(window), "saved");
  EXPECT_EQ(FindScreenWindow("meanwhile"), nullptr);
  // The name given in between became an entry of its own when it was replaced, holding the place
  // the window had by then.
  EXPECT_NE(LayoutText().find("[window meanwhile]\nx = 300\n"), std::string::npos);
}

// The autosave writes a while after the last change, never during a drag,
// once for many changes, and when the manager starts over.
TEST_F(LayoutTest, AutosaveWaitsForTheDelayAndTheEndOfADrag) {
  constexpr int32_t Delay = 200;
  ScreenWindow* map = OpenNamed("map", 100, 100);
  ASSERT_EQ(SetWindowLayoutAutosave(path_.c_str(), Delay), 1);
  // Refused without switching off the autosave set just before; the saves further down still go by
  // its delay.
  EXPECT_EQ(SetWindowLayoutAutosave(path_.c_str(), -1), 0);
  Frame();
  SysDelay(Delay + 50);
  Frame();
  EXPECT_TRUE(FilesInFolder().empty()) << "nothing changed, nothing saved";

  MoveScreenWindow(map, 150, 150);
  MoveScreenWindow(map, 160, 150);
  Frame();
  EXPECT_TRUE(FilesInFolder().empty()) << "saved before the delay";
  SysDelay(Delay + 50);
  // From here the count is of one save, a yardstick for later: the same number after another reset
  // means one save and not two.
  TestResetCounters();
  Frame();
  EXPECT_NE(ReadFile(path_).find("x = 160\n"), std::string::npos);
  const int64_t stepsOfOneSave = TestCallCount(FaultFile);
  EXPECT_GT(stepsOfOneSave, 0);

  PressAt(170, 155);  // on the title bar
  // The moves are 50 apart, less than the delay, and after the last the pointer rests for longer
  // than the delay with the button down. Holding the button alone must put off the save.
  for (int32_t i = 0; i < 6; ++i) {
    MoveMouseTo(180 + i * 10, 175);
    Frame();
    SysDelay(50);
  }
  SysDelay(Delay + 50);
  TestResetCounters();
  Frame();
  EXPECT_EQ(TestCallCount(FaultFile), 0) << "saved during the drag";
  ReleaseLeft();  // the last move was long enough ago
  EXPECT_NE(ReadFile(path_).find("x = " + std::to_string(GetWindowX(map)) + "\n"),
            std::string::npos);
  EXPECT_EQ(TestCallCount(FaultFile), stepsOfOneSave);
  SysDelay(Delay + 50);
  Frame();
  EXPECT_EQ(TestCallCount(FaultFile), stepsOfOneSave) << "saved again with nothing changed";

  // An unnamed window's changes are none of the layout's.
  ScreenWindow* plain = OpenScreenWindow(0, 0, 50, 50, 0, "plain");
  MoveScreenWindow(plain, 5, 5);
  SysDelay(Delay + 50);
  Frame();
  EXPECT_EQ(TestCallCount(FaultFile), stepsOfOneSave);
  // No Frame comes between this change and ResetManager, and nothing waits for the delay, so the
  // write can come from the restart alone.
  ResizeScreenWindow(map, 150, 100);
  ResetManager();  // starting over saves what is unsaved
  EXPECT_NE(ReadFile(path_).find("width = 150\n"), std::string::npos);
}

// A file of as many windows as a layout holds, "w0" to "w1023", each at
// x = its number.
std::string FullLayout() {
  std::string text = "version = 1\n";
  for (int32_t i = 0; i < MaxLayoutWindows; ++i)
    text += "[window w" + std::to_string(i) + "]\nx = " + std::to_string(i) + "\n";
  return text + "[end]\n";
}

int32_t SectionCount(const std::string& text) {
  int32_t count = 0;
  for (size_t at = text.find("[window "); at != std::string::npos;
       at = text.find("[window ", at + 1))
    ++count;
  return count;
}

ScreenWindow* OpenSmall(const std::string& name) {
  ScreenWindow* window = OpenScreenWindow(0, 0, 8, 8, FlagBorderless, name.c_str());
  EXPECT_NE(window, nullptr);
  return window;
}

// The named windows always have their entries; the kept ones of windows not
// open make room for them, the oldest first, and whatever is saved loads.
TEST_F(LayoutTest, AFullLayoutLoadsBesideOtherNamedWindowsAndNamingGoesOn) {
  ScreenWindow* mine = OpenNamed("mine", 5, 5);
  ASSERT_EQ(Load(FullLayout()), 1) << GetWindowLayoutError();
  ScreenWindow* late = OpenSmall("late");
  ASSERT_EQ(SetWindowName(late, "late"), 1) << "a full store lets the oldest kept entry go";
  std::string saved = LayoutText();
  EXPECT_EQ(SectionCount(saved), MaxLayoutWindows);
  EXPECT_EQ(saved.find("[window w0]"), std::string::npos) << "the first to make room";
  EXPECT_EQ(saved.find("[window w1]"), std::string::npos) << "the second";
  EXPECT_NE(saved.find("[window w2]\nx = 2\n"), std::string::npos);
  EXPECT_NE(saved.find("[window mine]"), std::string::npos);
  EXPECT_NE(saved.find("[window late]"), std::string::npos);
  ScreenWindow* w2 = OpenSmall("w2");
  ASSERT_EQ(SetWindowName(w2, "w2"), 1);
  EXPECT_EQ(GetWindowX(w2), 2) << "a kept entry is still applied";
  ASSERT_EQ(Load(saved), 1) << "what is saved loads again: " << GetWindowLayoutError();
  EXPECT_EQ(GetWindowName(mine), "mine"s);
}

TEST_F(LayoutTest, AtMostAsManyWindowsAsALayoutHoldsHaveNames) {
  std::vector<ScreenWindow*> windows;
  for (int32_t i = 0; i < MaxLayoutWindows; ++i) {
    windows.push_back(OpenSmall("n" + std::to_string(i)));
    ASSERT_EQ(SetWindowName(windows.back(), ("n" + std::to_string(i)).c_str()), 1) << i;
  }
  ScreenWindow* one = OpenSmall("one more");
  EXPECT_EQ(SetWindowName(one, "one more"), 0);
  EXPECT_EQ(GetWindowName(one), nullptr);
  ASSERT_EQ(Load(FullLayout()), 1)
      << "every entry of the file makes room: " << GetWindowLayoutError();
  const std::string saved = LayoutText();
  EXPECT_EQ(SectionCount(saved), MaxLayoutWindows);
  EXPECT_EQ(saved.find("[window w"), std::string::npos);
  ASSERT_EQ(CloseScreenWindow(windows[7]), 1);
  ASSERT_EQ(SetWindowName(windows[9], nullptr), 1);
  EXPECT_NE(LayoutText().find("[window n7]"), std::string::npos) << "kept while there is room";
  EXPECT_EQ(SetWindowName(one, "one more"), 1) << "n7's entry, the oldest kept, makes room";
  const std::string after = LayoutText();
  EXPECT_EQ(after.find("[window n7]"), std::string::npos);
  EXPECT_NE(after.find("[window n8]"), std::string::npos);
  EXPECT_NE(after.find("[window n9]"), std::string::npos) << "the next to make room";
}

// Setting the autosave again loses no change that waited for it.
TEST_F(LayoutTest, SettingTheAutosaveAgainLosesNoWaitingChange) {
  const std::string other = folder_ + "/other.ini";
  const std::string unwritable = folder_ + "/missing/layout.ini";
  const struct {
    const char* what;
    std::string first, second;  // the autosave's paths before and after
    std::string holder;         // the file that holds the change in the end
  } cases[] = {
      {"the same path", path_, path_, path_},
      {"another path", path_, other, path_},
      {"turned off", path_, "", path_},
      {"from a path that cannot be written", unwritable, other, other},
  };
  int32_t x = 100;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetManager();
    unlink(path_.c_str());
    unlink(other.c_str());
    ScreenWindow* map = OpenNamed("map", 10, 10);
    ASSERT_EQ(SetWindowLayoutAutosave(c.first.c_str(), 60000), 1);
    ASSERT_EQ(MoveScreenWindow(map, ++x, 20), 1);
    ASSERT_EQ(SetWindowLayoutAutosave(c.second.empty() ? nullptr : c.second.c_str(), 60000), 1);
    ResetManager();  // the program's end
    EXPECT_NE(ReadFile(c.holder).find("x = " + std::to_string(x) + "\n"), std::string::npos);
    for (const std::string& path : {path_, other}) {
      if (path == c.holder) continue;
      EXPECT_TRUE(ReadFile(path).empty()) << path;
    }
  }
}

}  // namespace
