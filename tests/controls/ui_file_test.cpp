// UI files: the parser's good and bad files (a bad one refused at its line
// with nothing applied), the same windows from a file and from code giving
// the same screen, a watched file rebuilt while the player types, callbacks
// bound by name, names that collide and files too large.
#include "vantrel/ui_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "controls/ui_file.h"
#include "controls_fixture.h"
#include "platform/platform_testing.h"

namespace {

// The three windows of examples/three_windows.ui, as shipped.
std::string ReadThreeWindows() {
  FILE* file = std::fopen(VANTREL_EXAMPLES "/three_windows.ui", "rb");
  std::string text;
  if (file == nullptr) return text;
  char buffer[4096];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
    text.append(buffer, got);
  std::fclose(file);
  return text;
}
const std::string ThreeWindows = ReadThreeWindows();

// The same windows in code, as examples/three_windows.c makes them.
void ThreeWindowsInCode() {
  ScreenWindow* chat = OpenScreenWindow(20, 20, 320, 240, FlagTitleBar | FlagSizeable, "Chat");
  LayoutBox box = GetWindowBox(chat);
  AddToLayoutBox(box, CreateTextView(chat, 0, 0, 1, 1), CellFill | CellGrow);
  AddToLayoutBox(box, CreateTextField(chat, 0, 0, 1, 1, 200), CellFillAcross);
  ScreenWindow* inventory = OpenScreenWindow(360, 20, 1, 1, FlagTitleBar, "Inventory");
  const LayoutBox grid = AddLayoutBox(GetWindowBox(inventory), BoxGrid, 3, 0);
  for (int slot = 0; slot < 9; slot++) {
    const std::string name = "Slot " + std::to_string(slot + 1);
    AddToLayoutBox(grid, CreateButton(inventory, 0, 0, 1, 1, name.c_str()), CellFill);
  }
  FitWindowToContents(inventory);
  ScreenWindow* settings = OpenScreenWindow(360, 200, 1, 1, FlagTitleBar, "Settings");
  box = GetWindowBox(settings);
  AddToLayoutBox(box, CreateLabel(settings, 0, 0, 1, 1, "Volume", AlignLeft), 0);
  const Control volume = AddToLayoutBox(box, CreateSlider(settings, 0, 0, 1, 1), CellFillAcross);
  SetControlNumber(volume, 60);
  AddToLayoutBox(box, CreateCheckBox(settings, 0, 0, 1, 1, "Fullscreen"), 0);
  for (const char* level : {"Easy", "Normal", "Hard"})
    AddToLayoutBox(box, CreateRadioButton(settings, 0, 0, 1, 1, level, 1), 0);
  const Control list = AddToLayoutBox(box, CreateListBox(settings, 0, 0, 1, 1), CellFillAcross);
  for (const char* mode : {"Windowed", "Borderless", "Exclusive"}) AddControlLine(list, mode);
  FitWindowToContents(settings);
}

int32_t Load(const std::string& text) {
  return static_cast<int32_t>(LoadUiText(text.data(), static_cast<int32_t>(text.size())));
}

class UiFileTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // The fixture's own window would sit under the file's; these cases want the screen alone.
    CloseScreenWindow(window);
    window = nullptr;
    TestHoldClock(1, 1000);
    path = testing::TempDir() + "ui_file_test_" +
           testing::UnitTest::GetInstance()->current_test_info()->name() + ".ui";
  }
  void TearDown() override {
    std::remove(path.c_str());
    ForgetUiFiles();
    TestHoldClock(0, 0);
    ControlsTest::TearDown();
  }

  void Write(const std::string& text) const {
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
  }
  // Frames past the watch's interval, on the held clock.
  void FramesLater(uint32_t milliseconds) {
    clock += milliseconds;
    TestHoldClock(1, clock);
    Frame();
  }
  static std::vector<uint32_t> Screen() {
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < ScreenHeight; ++y)
      for (int32_t x = 0; x < ScreenWidth; ++x) pixels.push_back(ScreenPixel(x, y));
    return pixels;
  }
  static int32_t OpenWindows() {
    int32_t count = 0;
    while (GetOpenScreenWindow(count) != nullptr) ++count;
    return count;
  }

  std::string path;
  uint32_t clock = 1000;
};

TEST_F(UiFileTest, GoodFilesBuildWhatTheySay) {
  struct Case {
    const char* name;
    const char* text;
    const char* control;  // a control the file makes
    int32_t kind;
    const char* controlText;  // its GetControlText
    int32_t value;
  };
  const Case cases[] = {
      {"keys, comments and blank lines",
       "; a comment\n\nversion = 1\n# another\n[window w]\n"
       "caption = W\nbutton ok \"OK\"\n",
       "w/ok", ControlButton, "OK", 0},
      {"windows line ends",
       "version = 1\r\n[window w]\r\nplace = 10 10 200 100\r\n"
       "check-box c \"On\" value=1\r\n",
       "w/c", ControlCheckBox, "On", 1},
      {"quotes escaped",
       "version = 1\n[window w]\nlabel l \"say \\\"hi\\\" \\\\ o\" align=center\n", "w/l",
       ControlLabel, "say \"hi\" \\ o", 0},
      {"a slider's range and value", "version = 1\n[window w]\nslider s range=10,20,5 value=17\n",
       "w/s", ControlSlider, "", 15},
      {"a field's text", "version = 1\n[window w]\ntext-field f \"abc\" max=8\n", "w/f",
       ControlTextField, "abc", 0},
      {"a list's items and selection",
       "version = 1\n[window w]\nlist-box l items=\"a|b|c\" value=2\n", "w/l", ControlListBox, "",
       2},
      {"nested boxes",
       "version = 1\n[window w]\ncolumn fill\n row spacing=2 padding=0\n"
       "  grid 2 grow=3\n   radio r{n} \"R{n}\" count=4 group=7\n  end\n end\nend\n",
       "w/r4", ControlRadio, "R4", 0},
      {"a place and anchors",
       "version = 1\n[window w]\nplace = 0 0 200 100\n"
       "button b \"B\" at=10,10,50,20 anchors=right,bottom\n",
       "w/b", ControlButton, "B", 0},
      {"a table and a tree",
       "version = 1\n[window w]\ntable t columns=\"Name:90|Score\" items=\"x|y\"\n"
       "tree-view tree items=\"root\"\n",
       "w/t", ControlTable, "", -1},
      {"unknown keys and sections",
       "version = 1\nauthor = me\n[sound]\nvolume = 3\n[window w]\n"
       "music = calm\nbutton b \"B\" click=soft\n",
       "w/b", ControlButton, "B", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const UiFile file = static_cast<UiFile>(Load(c.text));
    ASSERT_NE(file, 0u) << GetUiError();
    EXPECT_STREQ(GetUiError(), "");
    const Control control = FindUiControl(c.control);
    ASSERT_NE(control, 0u);
    EXPECT_EQ(GetControlType(control), c.kind);
    EXPECT_STREQ(GetControlText(control), c.controlText);
    EXPECT_EQ(GetControlValue(control), c.value);
    EXPECT_EQ(CloseUiFile(file), 1);
    EXPECT_EQ(OpenWindows(), 0);
  }
  // What the library does not know is the program's to read.
  const UiFile file = static_cast<UiFile>(Load(cases[9].text));
  EXPECT_STREQ(GetUiValue("", "author"), "me");
  EXPECT_STREQ(GetUiValue("sound", "volume"), "3");
  EXPECT_STREQ(GetUiValue("w", "music"), "calm");
  EXPECT_STREQ(GetUiValue("w/b", "click"), "soft");
  EXPECT_EQ(GetUiValue("w/b", "sound"), nullptr);
  EXPECT_EQ(FindUiWindowControl("w", "b"), FindUiControl("w/b"));
  EXPECT_STREQ(GetWindowName(FindUiWindow("w")), "w");
  CloseUiFile(file);
}

TEST_F(UiFileTest, BadFilesAreRefusedAtTheirLineWithNothingApplied) {
  struct Case {
    const char* text;
    int32_t line;
    const char* says;  // a piece of the error
  };
  const Case cases[] = {
      {"", 0, "version = 1"},
      {"[window w]\n", 1, "version = 1"},
      {"version = 2\n", 1, "version 2"},
      {"version = 1\n[window w]\nbutton b \"B\"\nbutton b \"C\"\n", 4, "named \"b\""},
      {"version = 1\n[window w]\n[window w]\n", 3, "named \"w\""},
      {"version = 1\n[window w]\nbutton b \"B\" fil\n", 3, "\"fil\" is no option"},
      {"version = 1\n[window w]\nknob k\n", 3, "no kind"},
      {"version = 1\n[window w]\nlabel l \"open\n", 3, "not closed"},
      {"version = 1\n[window w]\nrow\nbutton b\n", 3, "not closed by \"end\""},
      {"version = 1\n[window w]\nend\n", 3, "closes no box"},
      {"version = 1\n[window w]\nslider s range=5,1\n", 3, "range"},
      {"version = 1\n[window w]\nplace = 1 2 3\n", 3, "place"},
      {"version = 1\n[window w]\nflags = title-bar wobbly\n", 3, "wobbly"},
      {"version = 1\n[window w]\ngrid\nend\n", 3, "columns"},
      {"version = 1\n[window w]\nbutton b at=1,1,0,5\n", 3, "place"},
      {"version = 1\n[window w]\nbutton b anchors=left\n", 3, "anchors need"},
      {"version = 1\n[window a/b]\n", 2, "name"},
      {"version = 1\nstray line\n", 2, "key = value"},
      {"version = 1\n[window w]\nbutton x{n} count=5000\n", 3, "count is 1 to 4096"},
      {"version = 1\n[window w]\nrow\nbutton in at=1,1,5,5\nend\n", 4, "no place"},
      {"version = 1\n[window w\n", 2, "ends with ]"},
      {"version = 1\n[window w]\nslider s items=\"a|b\"\n", 3, "have items"},
  };
  // A window of the program's, and one of an earlier file, stay as they are.
  ScreenWindow* own = OpenScreenWindow(5, 5, 50, 50, FlagTitleBar, "own");
  const UiFile earlier = static_cast<UiFile>(Load("version = 1\n[window kept]\nbutton b \"B\"\n"));
  ASSERT_NE(earlier, 0u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Load(c.text), 0);
    EXPECT_EQ(GetUiErrorLine(), c.line);
    EXPECT_NE(std::string(GetUiError()).find(c.says), std::string::npos) << GetUiError();
    if (c.line > 0) {
      EXPECT_EQ(std::string(GetUiError()).find("line " + std::to_string(c.line) + ": "), 0u);
    }
    EXPECT_EQ(OpenWindows(), 2);
    EXPECT_EQ(FindUiWindow("w"), nullptr);
  }
  // A reload refused keeps the file's windows and controls.
  const Control button = FindUiControl("kept/b");
  EXPECT_EQ(ReloadUiText(earlier, "version = 1\n[window kept]\nbutton b b\n", 37), 0);
  EXPECT_EQ(FindUiControl("kept/b"), button);
  EXPECT_EQ(GetUiErrorLine(), 3);
  EXPECT_EQ(GetWindowX(own), 5);
}

TEST_F(UiFileTest, NamesThatCollideAreRefused) {
  ScreenWindow* own = OpenScreenWindow(5, 5, 50, 50, FlagTitleBar, "own");
  SetWindowName(own, "chat");
  EXPECT_EQ(Load(ThreeWindows), 0);
  EXPECT_EQ(GetUiErrorLine(), 4);
  EXPECT_NE(std::string(GetUiError()).find("open already"), std::string::npos);
  EXPECT_EQ(OpenWindows(), 1);
  SetWindowName(own, nullptr);
  const UiFile first = static_cast<UiFile>(Load(ThreeWindows));
  ASSERT_NE(first, 0u) << GetUiError();
  // Another file may not take the first one's windows, nor the same file twice.
  EXPECT_EQ(Load(ThreeWindows), 0);
  EXPECT_EQ(OpenWindows(), 4);
  // The same control name in two windows is two controls.
  const UiFile other = static_cast<UiFile>(Load("version = 1\n[window two]\nslider volume\n"));
  ASSERT_NE(other, 0u);
  EXPECT_NE(FindUiControl("two/volume"), FindUiControl("settings/volume"));
  EXPECT_EQ(GetControlValue(FindUiControl("settings/volume")), 60);
  for (const char* path : {"settings", "/volume", "settings/", "a/b/c", "nowhere/volume"})
    EXPECT_EQ(FindUiControl(path), 0u) << path;
  EXPECT_EQ(FindUiControl(nullptr), 0u);
  EXPECT_EQ(SetUiCallback("settings", nullptr, nullptr), 0);
  EXPECT_EQ(LoadUiFile(nullptr), 0u);
  EXPECT_EQ(LoadUiText(nullptr, 3), 0u);
  EXPECT_EQ(ReloadUiFile(first), 0);  // made from text: no file to read
  EXPECT_EQ(WatchUiFile(first, 1), 0);
  EXPECT_EQ(CloseUiFile(first), 1);
  EXPECT_EQ(CloseUiFile(first), 0);
  EXPECT_EQ(FindUiControl("settings/volume"), 0u);
}

TEST_F(UiFileTest, FileAndCodeGiveTheSameScreen) {
  ThreeWindowsInCode();
  Frame();
  const std::vector<uint32_t> inCode = Screen();
  std::vector<ControlRect> rects;
  for (int32_t i = 0; GetOpenScreenWindow(i) != nullptr; ++i) {
    ScreenWindow* w = GetOpenScreenWindow(i);
    rects.push_back(
        {GetWindowX(w), GetWindowY(w), GetWindowOuterWidth(w), GetWindowOuterHeight(w)});
  }
  ResetManager();
  ASSERT_NE(Load(ThreeWindows), 0) << GetUiError();
  Frame();
  for (int32_t i = 0; GetOpenScreenWindow(i) != nullptr; ++i) {
    ScreenWindow* w = GetOpenScreenWindow(i);
    ASSERT_LT(static_cast<size_t>(i), rects.size());
    EXPECT_EQ(GetWindowX(w), rects[i].x);
    EXPECT_EQ(GetWindowY(w), rects[i].y);
    EXPECT_EQ(GetWindowOuterWidth(w), rects[i].width);
    EXPECT_EQ(GetWindowOuterHeight(w), rects[i].height);
  }
  const std::vector<uint32_t> fromFile = Screen();
  int32_t differ = 0;
  for (size_t i = 0; i < inCode.size(); ++i) differ += inCode[i] != fromFile[i] ? 1 : 0;
  EXPECT_EQ(differ, 0);
}

TEST_F(UiFileTest, AWatchedFileIsRebuiltWhileThePlayerTypes) {
  Write(ThreeWindows);
  const UiFile file = LoadUiFile(path.c_str());
  ASSERT_NE(file, 0u) << GetUiError();
  ASSERT_EQ(WatchUiFile(file, 1), 1);
  ScreenWindow* chat = FindUiWindow("chat");
  RaiseScreenWindow(chat);
  ASSERT_EQ(FocusControl(FindUiControl("chat/field")), 1);
  SetControlNumber(FindUiControl("settings/volume"), 25);
  SetControlValue(FindUiControl("settings/hard"), 1);
  SetControlValue(FindUiControl("settings/mode"), 1);
  AddControlLine(FindUiControl("chat/view"), "welcome");
  MoveScreenWindow(chat, 30, 40);
  ResizeScreenWindow(chat, 300, 200);
  Type("hel");
  // A good file: the chat gets a send button; the keys of the frame that takes it are kept.
  std::string changed = ThreeWindows;
  changed.replace(changed.find("text-field field fill-across max=200"), 36,
                  "row fill-across\n  text-field field grow max=200\n  button send \"Send\"\nend");
  changed.replace(changed.find("caption = Chat"), 14, "caption = Talk");
  Write(changed);
  TestText("lo");
  FramesLater(300);
  EXPECT_STREQ(GetUiError(), "");
  EXPECT_STREQ(GetWindowTitle(chat), "Talk");
  EXPECT_EQ(FindUiWindow("chat"), chat);
  ASSERT_NE(FindUiControl("chat/send"), 0u);
  EXPECT_STREQ(GetControlText(FindUiControl("chat/field")), "hello");
  EXPECT_EQ(GetFocusedControl(chat), FindUiControl("chat/field"));
  EXPECT_TRUE(IsWindowActive(chat));
  EXPECT_EQ(GetWindowX(chat), 30);
  EXPECT_EQ(GetWindowClientWidth(chat), 300);
  EXPECT_EQ(GetControlValue(FindUiControl("settings/volume")), 25);
  EXPECT_EQ(GetControlValue(FindUiControl("settings/hard")), 1);
  EXPECT_EQ(GetControlValue(FindUiControl("settings/easy")), 0);
  EXPECT_EQ(GetControlValue(FindUiControl("settings/mode")), 1);
  EXPECT_STREQ(GetControlText(FindUiControl("chat/view")), "welcome");
  // A bad one: nothing changes, its line is told and typing goes on.
  const std::string bad = changed + "button broken \"x\" fil\n";
  Write(bad);
  TestText(" wor");
  FramesLater(300);
  EXPECT_EQ(GetUiErrorLine(), std::count(bad.begin(), bad.end(), '\n'));
  Type("ld");
  EXPECT_STREQ(GetControlText(FindUiControl("chat/field")), "hello world");
  EXPECT_STREQ(GetWindowTitle(chat), "Talk");
  // Not looked at again before the interval, nor when the file is gone.
  Write(ThreeWindows);
  FramesLater(100);
  EXPECT_NE(FindUiControl("chat/send"), 0u);
  std::remove(path.c_str());
  FramesLater(300);
  EXPECT_NE(FindUiControl("chat/send"), 0u);
  EXPECT_STREQ(GetControlText(FindUiControl("chat/field")), "hello world");
  // Back again: taken, and a window the file leaves out closes.
  Write(
      "version = 1\n[window chat]\ncaption = Chat\nflags = title-bar sizeable\ntext-field field\n");
  FramesLater(300);
  EXPECT_STREQ(GetUiError(), "");
  EXPECT_EQ(FindUiWindow("settings"), nullptr);
  EXPECT_EQ(FindUiControl("chat/send"), 0u);
  EXPECT_STREQ(GetControlText(FindUiControl("chat/field")), "hello world");
  EXPECT_EQ(OpenWindows(), 1);
}

TEST_F(UiFileTest, AReloadKeepsWhatThePlayerMadeOfEachKind) {
  const std::string text =
      "version = 1\n[window w]\nflags = title-bar\nplace = 50 60 300 400\n"
      "text-area area \"first\"\ncombo-box combo items=\"a|b|c\"\n"
      "table table columns=\"Name\" items=\"x|y|z\"\ntree-view tree items=\"one|two\"\n"
      "scroll-bar bar range=0,50,5\ncheck-box check \"C\"\nlist-box list items=\"p|q\"\n";
  const UiFile file = static_cast<UiFile>(Load(text));
  ASSERT_NE(file, 0u) << GetUiError();
  struct Kept {
    const char* path;
    int32_t value;
  };
  const Kept kept[] = {{"w/combo", 2}, {"w/table", 1}, {"w/tree", 2},
                       {"w/bar", 30},  {"w/check", 1}, {"w/list", 1}};
  for (const Kept& k : kept) SetControlValue(FindUiControl(k.path), k.value);
  SetControlText(FindUiControl("w/area"), "typed here");
  SetControlValue(FindUiControl("w/area"), 5);
  MoveScreenWindow(FindUiWindow("w"), 70, 80);
  // The same file with a new flag: the window opens again, where the player put it.
  std::string closable = text;
  closable.replace(closable.find("flags = title-bar"), 17, "flags = title-bar close-box");
  ASSERT_EQ(ReloadUiText(file, closable.data(), static_cast<int32_t>(closable.size())), 1)
      << GetUiError();
  for (const Kept& k : kept) EXPECT_EQ(GetControlValue(FindUiControl(k.path)), k.value) << k.path;
  EXPECT_STREQ(GetControlText(FindUiControl("w/area")), "typed here");
  EXPECT_EQ(GetControlValue(FindUiControl("w/area")), 5);
  EXPECT_EQ(GetWindowX(FindUiWindow("w")), 70);
  EXPECT_EQ(GetWindowY(FindUiWindow("w")), 80);
  EXPECT_EQ(OpenWindows(), 1);
  // A control whose kind changed starts as the file says.
  std::string other = closable;
  other.replace(other.find("check-box check"), 15, "radio check");
  ASSERT_EQ(ReloadUiText(file, other.data(), static_cast<int32_t>(other.size())), 1);
  EXPECT_EQ(GetControlType(FindUiControl("w/check")), ControlRadio);
}

// The callback of a check box closes the inventory and removes a radio button.
void TakeThingsAway(Control, int32_t event, void* userData) {
  if (event != ControlEventChanged) return;
  ++*static_cast<int32_t*>(userData);
  CloseScreenWindow(FindUiWindow("inventory"));
  RemoveControl(FindUiControl("settings/easy"));
}

TEST_F(UiFileTest, CallbacksBoundByNameMayRemoveControlsAndCloseWindows) {
  int32_t calls = 0;
  // Bound before the file builds the control, and kept through a reload.
  ASSERT_EQ(SetUiCallback("settings/fullscreen", TakeThingsAway, &calls), 1);
  const UiFile file = static_cast<UiFile>(Load(ThreeWindows));
  ASSERT_NE(file, 0u);
  Frame();
  ASSERT_EQ(TestKitClickControl(FindUiControl("settings/fullscreen")), 1) << TestKitError();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(FindUiWindow("inventory"), nullptr);
  EXPECT_EQ(FindUiControl("settings/easy"), 0u);
  EXPECT_EQ(FindUiControl("inventory/slot1"), 0u);
  ASSERT_EQ(ReloadUiText(file, ThreeWindows.data(), static_cast<int32_t>(ThreeWindows.size())), 1)
      << GetUiError();
  EXPECT_NE(FindUiWindow("inventory"), nullptr);
  EXPECT_NE(FindUiControl("settings/easy"), 0u);
  EXPECT_EQ(GetControlValue(FindUiControl("settings/fullscreen")), 1);
  SetControlValue(FindUiControl("settings/fullscreen"), 0);
  Frame();
  ASSERT_EQ(TestKitClickControl(FindUiControl("settings/fullscreen")), 1) << TestKitError();
  EXPECT_EQ(calls, 2);
  // Unbound: the next click tells nothing.
  SetUiCallback("settings/fullscreen", nullptr, nullptr);
  ASSERT_EQ(TestKitClickControl(FindUiControl("settings/fullscreen")), 1) << TestKitError();
  EXPECT_EQ(calls, 2);
}

// A paint handler that tries to close and reload the file being rebuilt.
UiFile painting = 0;
int32_t refusedInPaint = 0;
int32_t CloseWhilePainting(ScreenWindow*, int32_t event, int32_t, int32_t) {
  if (event != WindowEventPaint || painting == 0) return 0;
  refusedInPaint += CloseUiFile(painting) == 0 &&
                            ReloadUiText(painting, "version = 1\n", 12) == 0 &&
                            LoadUiText("version = 1\n", 12) == 0
                        ? 1
                        : 0;
  FindUiControl("w/b");
  return 0;
}

TEST_F(UiFileTest, AHandlerCannotTakeTheFileAwayWhileItBuilds) {
  const std::string first =
      "version = 1\n[window w]\nflags = sizeable\nplace = 0 0 100 80\nbutton b\n";
  painting = static_cast<UiFile>(Load(first));
  ASSERT_NE(painting, 0u);
  SetWindowEventHandler(FindUiWindow("w"), CloseWhilePainting);
  refusedInPaint = 0;
  std::string second = first;
  second.replace(second.find("100 80"), 6, "150 90");
  ASSERT_EQ(ReloadUiText(painting, second.data(), static_cast<int32_t>(second.size())), 1);
  EXPECT_GT(refusedInPaint, 0);
  EXPECT_NE(FindUiControl("w/b"), 0u);
  SetWindowEventHandler(FindUiWindow("w"), nullptr);
  EXPECT_EQ(CloseUiFile(painting), 1);
  painting = 0;
}

TEST_F(UiFileTest, HugeFilesAreRefusedOrBuiltWhole) {
  std::string huge = "version = 1\n";
  while (huge.size() <= static_cast<size_t>(UiMostBytes)) huge += "# padding padding padding\n";
  EXPECT_EQ(Load(huge), 0);
  EXPECT_EQ(GetUiErrorLine(), 0);
  EXPECT_NE(std::string(GetUiError()).find("larger"), std::string::npos);
  EXPECT_EQ(Load("version = 1\n[window w]\nlabel \"" + std::string(5000, 'x') + "\"\n"), 0);
  EXPECT_EQ(GetUiErrorLine(), 3);
  // The most controls a file holds, in many windows.
  std::string many = "version = 1\n";
  for (int32_t w = 0; w < 16; ++w)
    many += "[window w" + std::to_string(w) + "]\nplace = 0 0 100 100\nbutton b{n} count=256\n";
  ASSERT_NE(Load(many), 0) << GetUiError();
  EXPECT_NE(FindUiControl("w15/b256"), 0u);
  EXPECT_EQ(Load(many + "[window more]\nlabel one\n"), 0);
}

}  // namespace
